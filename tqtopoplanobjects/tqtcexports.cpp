/*
 * Formats numbers and points as text through the value templates of the working drawing, and hands
 * out the module's managers and tree roots. Each named formatter picks a template by its kind
 * number and goes through exportsFormat, or exportsFormatAt when a precision is given. The manager
 * and root functions start from the application object and answer null when there is none. The
 * templates are shared objects looked up on each call, so a change of working drawing changes the
 * texts that follow.
 */
#include "tqtopoplanobjects/tqtcexports.h"

#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqtopoplanobjects/tqdbsettingsgeneral.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Compared for exact equality, so only this very number counts as no value; one merely close to it
// is formatted like any other.
constexpr double kExportsNoValue = -1e20;
constexpr const wchar_t* kExportsNoValueText = L"?????";

ZcDbDatabase* exportsWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The cast gives null both for a missing value and for one that is not a double, so callers have a
// single pointer to test.
TqStValueDouble* exportsTemplate(int kind) {
    return dynamic_cast<TqStValueDouble*>(tqstSettingsValue(kind, exportsWorkingDatabase()));
}

CString exportsFormat(double x, int kind, int prompt) {
    const TqStValueDouble* value = exportsTemplate(kind);
    if (!value) return CString();
    return prompt != 0 ? value->valueToPrompt(x) : value->valueString(x);
}

// The prompt form at a precision, the template's own put back after.
CString exportsFormatAt(double x, int kind, int precision) {
    TqStValueDouble* value = exportsTemplate(kind);
    if (!value) return CString();
    const TqSt::PrecisionType kept = value->precision();
    // The template is shared, so a return added before the second setPrecision would leave the
    // changed precision for every later text. With a template at 3 and a precision of 1, the text
    // is made at 1 and the template ends at 3 again.
    value->setPrecision(static_cast<TqSt::PrecisionType>(precision));
    const CString text = value->valueToPrompt(x);
    value->setPrecision(kept);
    return text;
}

}  // namespace

TqTcEventLineTypeManager* tqtcEventLineTypeManagerPtr() {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app ? app->lineTypeEventManager() : nullptr;
}

TqTcObjectManager* tqtcObjectManager() {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app ? &app->objectManager() : nullptr;
}

TqTcStyleManager* tqtcStyleManager() {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app ? &app->styleManager() : nullptr;
}

ZcDbObjectId tqtcObjectsRoot(ZcDbDatabase* database) {
    TqTcObjectManager* manager = tqtcObjectManager();
    return manager ? manager->root(database) : ZcDbObjectId::kNull;
}

ZcDbObjectId tqtcStylesRoot(int styleType, ZcDbDatabase* database) {
    TqTcStyleManager* manager = tqtcStyleManager();
    return manager ? manager->styleRoot(styleType, database) : ZcDbObjectId::kNull;
}

// No cast is made here, so values that are not doubles come back too.
TqStValue* tqtcSettingsValue(int kind) {
    return tqstSettingsValue(kind, exportsWorkingDatabase());
}

CString tqtcDoubleToString(double x) {
    return exportsFormat(x, 2, 1);
}
CString tqtcDistanceToString(double x, int prompt) {
    return exportsFormat(x, 3, prompt);
}
CString tqtcCoordinateToString(double x, int prompt) {
    return exportsFormat(x, 4, prompt);
}
CString tqtcElevationToString(double x, int prompt) {
    return exportsFormat(x, 5, prompt);
}
CString tqtcAngleToString(double x, int prompt) {
    return exportsFormat(x, 6, prompt);
}
CString tqtcDirectionToString(double x, int prompt) {
    return exportsFormat(x, 7, prompt);
}
CString tqtcAreaToString(double x, int prompt) {
    return exportsFormat(x, 8, prompt);
}
CString tqtcVolumeToString(double x, int prompt) {
    return exportsFormat(x, 9, prompt);
}
CString tqtcGradeToString(double x, int prompt) {
    return exportsFormat(x, 10, prompt);
}
CString tqtcPaperToString(double x, int prompt) {
    return exportsFormat(x, 12, prompt);
}

CString tqtcOffsetToString(double x, int prompt) {
    return x == kExportsNoValue ? CString(kExportsNoValueText) : exportsFormat(x, 3, prompt);
}

// The no-value test comes first, so the general settings are not opened for it. Any other number
// takes template 11 when the setting is non-zero and template 3, that of distances, when it is 0.
CString tqtcStationToString(double x, int prompt) {
    if (x == kExportsNoValue) return kExportsNoValueText;
    return exportsFormat(x, tqtcUseStationFormatForDistance() != 0 ? 11 : 3, prompt);
}

// The no-value number gets no special text here; -1e20 goes to the template like any other number.
CString tqtcValueToString(double x, int kind, int prompt) {
    return exportsFormat(x, kind, prompt);
}

int tqtcStringToValue(const CString& text, double& x, int kind) {
    const TqStValueDouble* value = exportsTemplate(kind);
    return value ? value->promptToValue(text, x) : 0;
}

CString tqtcIntegerToString(int n) {
    return tqstIntegerToString(n, 0, L'0');
}

// Without a coordinate template both parts are empty and the text reads "X: , Y: ".
CString tqtcPoint2dToString(const ZcGePoint2d& point, int prompt) {
    const CString y = tqtcCoordinateToString(point.y, prompt);
    const CString x = tqtcCoordinateToString(point.x, prompt);
    CString text;
    text.Format(L"X: %s, Y: %s", x.GetString(), y.GetString());
    return text;
}

// Z takes the elevation template and X and Y the coordinate one, so their precisions may differ.
CString tqtcPoint3dToString(const ZcGePoint3d& point, int prompt) {
    const CString z = tqtcElevationToString(point.z, prompt);
    const CString y = tqtcCoordinateToString(point.y, prompt);
    const CString x = tqtcCoordinateToString(point.x, prompt);
    CString text;
    text.Format(L"X: %s, Y: %s, Z: %s", x.GetString(), y.GetString(), z.GetString());
    return text;
}

CString tqtcAngleToStringEx(double x, int precision) {
    return exportsFormatAt(x, 6, precision);
}
CString tqtcDistanceToStringEx(double x, int precision) {
    return exportsFormatAt(x, 3, precision);
}
CString tqtcDoubleToStringEx(double x, int precision) {
    return exportsFormatAt(x, 2, precision);
}

int tqtcUseStationFormatForDistance() {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    ZcDbDatabase* database = exportsWorkingDatabase();
    if (!app || !database) return 0;
    // A drawing without its general settings formats distances as such
    // rather than stopping the host over a number's text.
    ZcDbObjectPointer<TqDbSettingsGeneral> settings(app->styleManager().settingsGeneral(database),
                                                    ZcDb::kForRead);
    // The status is tested before the pointer is used, as a failed open leaves no object behind
    // it.
    return settings.openStatus() == Zcad::eOk ? settings->useStationFormatForDistance() : 0;
}
