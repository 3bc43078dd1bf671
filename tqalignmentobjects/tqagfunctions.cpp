/*
 * Free functions that give other code short access to the module's managers, value formatting,
 * style roots and hooks. Formatting looks up the settings value for a type in the current working
 * database, then asks it for display or prompt text; without a usable format the text is empty.
 * Manager access and most hook setters go through tqagApplication() and do nothing, or return
 * null, while there is no application object, so hooks have to be set after it exists.
 */
#include "tqalignmentobjects/tqagfunctions.h"

#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "wincore/format.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// The value types of the drawing's templates.
enum FunctionsValueType : int {
    // These numbers go unchanged to tqstSettingsValue as the type to look up, so they must keep
    // matching what it expects; renumbering them would select other formats.
    kFunctionsDouble = 2,
    kFunctionsDistance = 3,
    kFunctionsCoordinate = 4,
    kFunctionsElevation = 5,
    kFunctionsAngle = 6,
    kFunctionsDirection = 7,
    kFunctionsArea = 8,
    kFunctionsVolume = 9,
    kFunctionsGrade = 10,
    kFunctionsPaper = 12,
};

// Marks an offset that has no value. It is tested with exact equality, so it must reach
// tqagOffsetToString unscaled and unrounded.
constexpr double kFunctionsUnset = -1e20;

ZcDbDatabase* functionsWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// A nonzero prompt selects the prompt form of the text, zero the display form. A null format gives
// an empty string, which spares the callers their own check.
CString functionsFormat(const TqStValueDouble* format, double value, int prompt) {
    if (!format) return CString();
    return prompt ? format->valueToPrompt(value) : format->valueString(value);
}

// Two steps can fail, finding the settings value and viewing it as a double; both end in a null
// format and so in empty text.
CString functionsValueText(int type, double value, int prompt) {
    const TqStValue* format = tqagSettingsValue(type);
    return functionsFormat(format ? format->asDouble() : nullptr, value, prompt);
}

}  // namespace

TqAgObjectManager* tqagObjectManager() {
    TqAgObjectsApp* app = tqagApplication();
    return app ? app->objectManager() : nullptr;
}

TqAgStyleManager* tqagStyleManager() {
    TqAgObjectsApp* app = tqagApplication();
    return app ? app->styleManager() : nullptr;
}

TqAgTableSuperElevationManager* tqagTableSuperElevationManager() {
    TqAgObjectsApp* app = tqagApplication();
    return app ? app->tableSuperElevationManager() : nullptr;
}

// Looks the value up afresh on each call, so the result follows a change of working database. That
// database may be null when there are no host services.
TqStValue* tqagSettingsValue(int type) {
    return tqstSettingsValue(type, functionsWorkingDatabase(), nullptr);
}

// Has no prompt parameter, unlike its neighbours, and uses the prompt form throughout.
CString tqagDoubleToString(double value) {
    return functionsValueText(kFunctionsDouble, value, 1);
}
CString tqagDistanceToString(double value, int prompt) {
    return functionsValueText(kFunctionsDistance, value, prompt);
}
CString tqagCoordinateToString(double value, int prompt) {
    return functionsValueText(kFunctionsCoordinate, value, prompt);
}
CString tqagElevationToString(double value, int prompt) {
    return functionsValueText(kFunctionsElevation, value, prompt);
}
CString tqagAngleToString(double value, int prompt) {
    return functionsValueText(kFunctionsAngle, value, prompt);
}
CString tqagDirectionToString(double value, int prompt) {
    return functionsValueText(kFunctionsDirection, value, prompt);
}
CString tqagAreaToString(double value, int prompt) {
    return functionsValueText(kFunctionsArea, value, prompt);
}
CString tqagVolumeToString(double value, int prompt) {
    return functionsValueText(kFunctionsVolume, value, prompt);
}
CString tqagGradeToString(double value, int prompt) {
    return functionsValueText(kFunctionsGrade, value, prompt);
}
CString tqagOffsetToString(double value, int prompt) {
    // Tested before the settings lookup, so the marker text appears even when no format is
    // available. tqagDistanceToString has no such test and would format -1e20 as an ordinary
    // number.
    if (value == kFunctionsUnset) return L"?????";
    const TqStValue* format = tqagSettingsValue(kFunctionsDistance);
    return functionsFormat(format ? format->asDistance() : nullptr, value, prompt);
}
CString tqagPaperToString(double value, int prompt) {
    return functionsValueText(kFunctionsPaper, value, prompt);
}

CString tqagVariantToString(const COleVariant& value) {
    return tqstVariantToString(value, nullptr);
}

CString tqagIntegerToString(int value) {
    return tqstIntegerToString(value, 0, L'0');
}

CString tqagPoint2dToString(const ZcGePoint2d& point, int prompt) {
    const CString x = tqagCoordinateToString(point.x, prompt);
    const CString y = tqagCoordinateToString(point.y, prompt);
    return CString(wc::format(L"X: %s, Y: %s", x.GetString(), y.GetString()).c_str());
}

CString tqagPoint3dToString(const ZcGePoint3d& point, int prompt) {
    const CString x = tqagCoordinateToString(point.x, prompt);
    const CString y = tqagCoordinateToString(point.y, prompt);
    // Z uses the elevation format while X and Y use the coordinate one, so their precision can
    // differ within one string.
    const CString z = tqagElevationToString(point.z, prompt);
    return CString(
        wc::format(L"X: %s, Y: %s, Z: %s", x.GetString(), y.GetString(), z.GetString()).c_str());
}

// Returns 0 and leaves value untouched when there is no distance format; otherwise the result is
// that of promptToValue.
int tqagStringToOffset(const CString& text, double& value) {
    const TqStValue* format = tqagSettingsValue(kFunctionsDistance);
    const TqStValueDouble* distance = format ? format->asDouble() : nullptr;
    return distance ? distance->promptToValue(text, value) : 0;
}

ZcDbObjectId tqagModuleStylesRoot(ZcDbDatabase* database) {
    return TqAgStyleManager::root(database);
}
ZcDbObjectId tqagStylesRoot(TqAg::StyleType type, ZcDbDatabase* database) {
    return TqAgStyleManager::styleRoot(type, database);
}
ZcDbObjectId tqagAlignmentStylesRoot(ZcDbDatabase* database) {
    return TqAgStyleManager::alignmentRoot(database);
}
// Unlike the style roots above, this needs a live object manager, and it returns the null id
// without one.
ZcDbObjectId tqagAlignmentObjectsRoot(ZcDbDatabase* database) {
    TqAgObjectManager* manager = tqagObjectManager();
    return manager ? manager->root(TqAg::kObjectAlignment, database) : ZcDbObjectId::kNull;
}

// ---- Hooks and switches

namespace {

// Stores func in the application member that the pointer names. Each hook is a single slot, so a
// later call replaces the earlier function. Without an application object the call is dropped
// silently.
template <class Member, class Func>
void functionsSetHook(Member member, Func func) {
    if (TqAgObjectsApp* app = tqagApplication()) app->*member = func;
}

}  // namespace

void tqagSetRiseEventFunc(TqAgObjectsApp::RiseEventFunc func) {
    functionsSetHook(&TqAgObjectsApp::riseEventFunc, func);
}
void tqagSetAlignmentRactorActive(bool active) {
    // A global flag and not a member of the application, so it can be set before the application
    // object exists.
    alignmentRactorActive = active ? 1 : 0;
}
void tqagAppendAlignmentRactorModifiedFunc(TqAgObjectsApp::ModifiedFunc func) {
    // Appends to a list instead of filling a slot, so several functions can be registered side by
    // side.
    if (TqAgObjectsApp* app = tqagApplication()) app->ractorModifiedFuncs.append(func);
}
void tqagAppendAlignmentRactorErasedFunc(TqAgObjectsApp::ErasedFunc func) {
    if (TqAgObjectsApp* app = tqagApplication()) app->ractorErasedFuncs.append(func);
}
void tqagSetAlignmentGetProfileDataAtStationFunc(TqAgObjectsApp::ProfileDataAtStationFunc func) {
    functionsSetHook(&TqAgObjectsApp::getProfileDataAtStationFunc, func);
}
void tqagSetAlignmentGetProfileSegmentAtStationFunc(
    TqAgObjectsApp::ProfileSegmentAtStationFunc func) {
    functionsSetHook(&TqAgObjectsApp::getProfileSegmentAtStationFunc, func);
}
void tqagSetAlignmentGetProfileDataVGPFunc(TqAgObjectsApp::ProfileStationsFunc func) {
    functionsSetHook(&TqAgObjectsApp::getProfileDataVGPFunc, func);
}
void tqagSetAlignmentGetProfileDataExtremumFunc(TqAgObjectsApp::ProfileStationsFunc func) {
    functionsSetHook(&TqAgObjectsApp::getProfileDataExtremumFunc, func);
}
void tqagSetAlignmentGetProfileDataPVIFunc(TqAgObjectsApp::ProfileDataPVIFunc func) {
    functionsSetHook(&TqAgObjectsApp::getProfileDataPVIFunc, func);
}
void tqagSetAlignmentGetProfileErrorDataFunc(TqAgObjectsApp::ProfileErrorDataFunc func) {
    functionsSetHook(&TqAgObjectsApp::getProfileErrorDataFunc, func);
}
void tqagSetAlignmentGetBorderErrorDataFunc(TqAgObjectsApp::BorderErrorDataFunc func) {
    functionsSetHook(&TqAgObjectsApp::getBorderErrorDataFunc, func);
}
void tqagSetAlignmentSubEraseFunc(TqAgObjectsApp::SubEraseFunc func) {
    functionsSetHook(&TqAgObjectsApp::subEraseFunc, func);
}

int tqagIsAlignmentExist() {
    return 0;
}
