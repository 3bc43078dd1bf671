/*
 * Gives plain functions over the module's application object, the drawing's value formats and a
 * profile view's mapping. Conversions of doubles share two helpers, which look up the working
 * drawing's template for a value kind, so the same value can read differently in two drawings. The
 * view functions take an id, open the view for read through ZcDbObjectPointer, which closes it on
 * return, and leave the mapping to TqDbProfileView. Nothing here reports an error message: a
 * missing application object, template or view shows only as a neutral result, such as an empty
 * text, 0 or a null pointer.
 */
#include "tqprofileobjects/tqpffunctions.h"

#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The drawing's value kinds the functions format with.
enum PffKind : int {
    // These numbers go to tqstSettingsValue as they stand, gaps at 1 and 11 included, so an entry
    // must not be renumbered.
    kPffInteger = 0,
    kPffDouble = 2,
    kPffDistance = 3,
    kPffCoordinate = 4,
    kPffElevation = 5,
    kPffAngle = 6,
    kPffDirection = 7,
    kPffArea = 8,
    kPffVolume = 9,
    kPffGrade = 10,
    kPffPaper = 12,
};

TqStValue* pffTemplate(int kind) {
    // The working database decides the format, even when the value belongs to an object in another
    // drawing.
    return tqstSettingsValue(kind, zcdbHostApplicationServices()->workingDatabase(), nullptr);
}

const TqStValueDouble* pffNumberTemplate(int kind) {
    // The cast gives null both for a missing template and for one that is not a TqStValueDouble,
    // so callers need a single test.
    return dynamic_cast<const TqStValueDouble*>(pffTemplate(kind));
}

CString pffNumberText(int kind, double value, int prompt) {
    const TqStValueDouble* format = pffNumberTemplate(kind);
    if (!format) return CString();
    // Any non-zero prompt picks valueToPrompt, the counterpart of the promptToValue that
    // pffTextNumber reads with, so pass it for text that is to be read back.
    return prompt != 0 ? format->valueToPrompt(value) : format->valueString(value);
}

int pffTextNumber(int kind, const CString& text, double& value) {
    const TqStValueDouble* format = pffNumberTemplate(kind);
    // Without a template the answer is 0 and value keeps what the caller put in it.
    return format ? format->promptToValue(text, value) : 0;
}

}  // namespace

// ---- Style manager, settings and style roots

TqPfStyleManager* tqpfStyleManager() {
    TqPfObjectsApp* app = tqpfGetApplication();
    // Points into the application object, so the caller must not delete it.
    return app ? &app->styleManager : nullptr;
}

TqStValue* tqpfSettingsValue(int kind) {
    return pffTemplate(kind);
}

ZcDbObjectId tqpfStylesRoot(int kind, ZcDbDatabase* database) {
    return TqPfStyleManager::styleRoot(kind, database);
}

ZcDbObjectId tqpfProfileStylesRoot(ZcDbDatabase* database) {
    return TqPfStyleManager::profileRoot(database);
}

ZcDbObjectId tqpfViewStylesRoot(ZcDbDatabase* database) {
    return TqPfStyleManager::viewRoot(database);
}

// ---- Reactor and geology hooks

void tqpfSetProfileRactorModifiedFunc(TqPfObjectsApp::ProfileModifiedFunc func) {
    // Replaces the function set before; without an application object the call has no effect and
    // must be repeated once there is one.
    if (TqPfObjectsApp* app = tqpfGetApplication()) app->profileModifiedFunc = func;
}

void tqpfSetProfileRactorErasedFunc(TqPfObjectsApp::ProfileErasedFunc func) {
    if (TqPfObjectsApp* app = tqpfGetApplication()) app->profileErasedFunc = func;
}

void tqpfSetProfileGetGeologyElementNameFunc(TqPfObjectsApp::GeologyElementNameFunc func) {
    if (TqPfObjectsApp* app = tqpfGetApplication()) app->geologyElementNameFunc = func;
}

void tqpfSetProfileGetGeologySectionBorderFunc(TqPfObjectsApp::GeologySectionBorderFunc func) {
    if (TqPfObjectsApp* app = tqpfGetApplication()) app->geologySectionBorderFunc = func;
}

void tqpfSetProfileGetGeologyProfileByViewFunc(TqPfObjectsApp::GeologyProfileByViewFunc func) {
    if (TqPfObjectsApp* app = tqpfGetApplication()) app->geologyProfileByViewFunc = func;
}

CString tqpfGeologyElementNameByPointForSection(const ZcDbObjectId& geologyData,
                                                const ZcGePoint2d& point, ZcDbEntity* view) {
    const TqPfObjectsApp* app = tqpfGetApplication();
    return app ? app->geologyElementName(geologyData, point, view) : CString();
}

// ---- Values as texts

CString tqpfIntegerToString(int value) {
    const TqStValue* format = pffTemplate(kPffInteger);
    return format ? format->valueString(value) : CString();
}

CString tqpfDoubleToString(double value) {
    // Without drawing settings the number's own shortest text, which every
    // plain number format reads back.
    if (!pffNumberTemplate(kPffDouble)) {
        CString text;
        // 15 significant digits keep 0.1 as 0.1, where 17 would give 0.10000000000000001, and %g
        // drops trailing zeros, so 2.0 becomes 2.
        text.Format(L"%.15g", value);
        return text;
    }
    return pffNumberText(kPffDouble, value, 1);
}

CString tqpfDistanceToString(double value, int prompt) {
    return pffNumberText(kPffDistance, value, prompt);
}

CString tqpfCoordinateToString(double value, int prompt) {
    return pffNumberText(kPffCoordinate, value, prompt);
}

CString tqpfElevationToString(double value, int prompt) {
    return pffNumberText(kPffElevation, value, prompt);
}

CString tqpfAngleToString(double value, int prompt) {
    return pffNumberText(kPffAngle, value, prompt);
}

CString tqpfDirectionToString(double value, int prompt) {
    return pffNumberText(kPffDirection, value, prompt);
}

CString tqpfAreaToString(double value, int prompt) {
    return pffNumberText(kPffArea, value, prompt);
}

CString tqpfVolumeToString(double value, int prompt) {
    return pffNumberText(kPffVolume, value, prompt);
}

CString tqpfGradeToString(double value, int prompt) {
    return pffNumberText(kPffGrade, value, prompt);
}

CString tqpfPaperToString(double value, int prompt) {
    return pffNumberText(kPffPaper, value, prompt);
}

int tqpfStringToInteger(const CString& text, int& value) {
    // Integers go straight to the styles module, not through pffTextNumber, which handles doubles.
    return tqstStringToInteger(text, value);
}

int tqpfStringToDouble(const CString& text, double& value) {
    return pffTextNumber(kPffDouble, text, value);
}

int tqpfStringToDistance(const CString& text, double& value) {
    return pffTextNumber(kPffDistance, text, value);
}

int tqpfStringToCoordinate(const CString& text, double& value) {
    return pffTextNumber(kPffCoordinate, text, value);
}

int tqpfStringToElevation(const CString& text, double& value) {
    return pffTextNumber(kPffElevation, text, value);
}

int tqpfStringToAngle(const CString& text, double& value) {
    return pffTextNumber(kPffAngle, text, value);
}

int tqpfStringToDirection(const CString& text, double& value) {
    return pffTextNumber(kPffDirection, text, value);
}

int tqpfStringToArea(const CString& text, double& value) {
    return pffTextNumber(kPffArea, text, value);
}

int tqpfStringToVolume(const CString& text, double& value) {
    return pffTextNumber(kPffVolume, text, value);
}

int tqpfStringToGrade(const CString& text, double& value) {
    return pffTextNumber(kPffGrade, text, value);
}

int tqpfStringToPaper(const CString& text, double& value) {
    return pffTextNumber(kPffPaper, text, value);
}

// ---- Profile view transforms

ZcGePoint3d tqpfGetAcadPoint(const ZcGePoint2d& stationElevation, const ZcDbObjectId& viewId) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    // The origin stands for failure here, and a real point can have the same coordinates, so a
    // caller that must tell them apart has to check the id itself.
    if (view.openStatus() != Zcad::eOk) return ZcGePoint3d(0.0, 0.0, 0.0);
    return view->transToAcad(stationElevation, true);
}

ZcGePoint2d tqpfGetStElPoint(const ZcGePoint3d& point, const ZcDbObjectId& viewId) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return ZcGePoint2d(0.0, 0.0);
    return view->transToStEl(point, true);
}

ZcGeVector3d tqpfGetAcadVector(const ZcGeVector2d& vector, const ZcDbObjectId& viewId) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return ZcGeVector3d(0.0, 0.0, 0.0);
    // Subtracting the image of (0, 0) cancels the view's position and range starts and leaves only
    // the scale: at vertical scale 10 the vector (10, 2) becomes (10, 20, 0).
    return view->transToAcad(ZcGePoint2d(vector.x, vector.y), false) -
           view->transToAcad(0.0, 0.0, false);
}

ZcGeVector2d tqpfGetStElVector(const ZcGeVector3d& vector, const ZcDbObjectId& viewId) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return ZcGeVector2d(0.0, 0.0);
    // The vector is laid off from the drawing point of station 0, elevation 0. For a non-zero
    // scale that point maps back to (0, 0), so the mapped end is the vector itself: at scale 10,
    // (10, 20, 0) gives (10, 2). The z of the vector has no part in the result.
    const ZcGePoint2d moved = view->transToStEl(view->transToAcad(0.0, 0.0, false) + vector, false);
    return ZcGeVector2d(moved.x, moved.y);
}
