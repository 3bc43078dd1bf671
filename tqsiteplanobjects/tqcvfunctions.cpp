/*
 * Turns numbers into text through the value templates in the working drawing's settings, and
 * forwards to the object and style managers. The formatters of measured values pick a template
 * code and go through format(), which looks the template up again on each call, so the text
 * follows whichever drawing is the working one at that moment. The Ex variants change the
 * precision of that template, run the plain formatter and put the precision back, which works
 * because both lookups use the same code.
 */
#include "tqsiteplanobjects/tqcvfunctions.h"

#include "tqsiteplanobjects/tqcvobjectmanager.h"
#include "tqsiteplanobjects/tqcvstylemanager.h"
#include "tqsiteplanobjects/tqdbsettingscivil.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"

namespace {

// The unset number of the system.
constexpr double kUnsetNumber = -1e20;

ZcDbDatabase* workingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

// The working drawing's template of the code as a floating-point value; null
// without drawing settings or for a kind that is not one.
TqStValueDouble* templateDouble(int code) {
    TqStValue* value = tqstSettingsValue(code, workingDatabase());
    // The const is cast away because withPrecision() has to call setPrecision() on the template
    // itself, not on a copy.
    return value ? const_cast<TqStValueDouble*>(value->asDouble()) : nullptr;
}

CString format(int code, double value, int prompt) {
    const TqStValueDouble* kind = templateDouble(code);
    // Without a template the caller gets an empty string, not an unformatted number.
    if (!kind) return CString();
    return prompt ? kind->valueToPrompt(value) : kind->valueString(value);
}

// Runs `print` with the template's precision set to `precision`, then sets
// the template's own precision back.
template <class Print>
CString withPrecision(TqStValueDouble* kind, TqSt::PrecisionType precision, Print print) {
    // With no template there is no precision to change; print() still runs and comes back with the
    // empty string from format().
    if (!kind) return print();
    const TqSt::PrecisionType kept = kind->precision();
    kind->setPrecision(precision);
    // print() takes no template argument: it finds it again by its code, so the new precision must
    // already be set here and the old one may return only after the text is built.
    const CString text = print();
    kind->setPrecision(kept);
    return text;
}

}  // namespace

CString tqcvDoubleToString(double value) {
    // This formatter has no prompt parameter and uses the prompt form throughout.
    return format(TqSt::kValueDouble, value, 1);
}
CString tqcvDistanceToString(double value, int prompt) {
    return format(TqSt::kValueDistance, value, prompt);
}
CString tqcvCoordinateToString(double value, int prompt) {
    return format(TqSt::kValueCoordinate, value, prompt);
}
CString tqcvElevationToString(double value, int prompt) {
    return format(TqSt::kValueElevation, value, prompt);
}
CString tqcvAngleToString(double value, int prompt) {
    return format(TqSt::kValueAngle, value, prompt);
}
CString tqcvDirectionToString(double value, int prompt) {
    return format(TqSt::kValueDirection, value, prompt);
}
CString tqcvAreaToString(double value, int prompt) {
    return format(TqSt::kValueArea, value, prompt);
}
CString tqcvVolumeToString(double value, int prompt) {
    return format(TqSt::kValueVolume, value, prompt);
}
CString tqcvGradeToString(double value, int prompt) {
    return format(TqSt::kValueGrade, value, prompt);
}
CString tqcvPaperToString(double value, int prompt) {
    return format(TqSt::kValuePaper, value, prompt);
}

CString tqcvOffsetToString(double value, int prompt) {
    // Tested before the template lookup, so an unset offset shows its text even in a drawing
    // without settings. The match is exact: -1e20 is unset, while -2e20 would be formatted as a
    // distance.
    if (value == kUnsetNumber) return TqCv::kUnsetText;
    return format(TqSt::kValueDistance, value, prompt);
}

CString tqcvStationToString(double value, int prompt) {
    if (value == kUnsetNumber) return TqCv::kUnsetText;
    // The switch is read from the settings on each call. An unset number has already returned, so
    // it does not cause the message about missing settings.
    const int code = tqcvUseStationFormatForDistance() ? TqSt::kValueStation : TqSt::kValueDistance;
    return format(code, value, prompt);
}

CString tqcvAngleToStringEx(double value, TqSt::PrecisionType precision) {
    // The lambda asks for the prompt form, so the result differs from tqcvAngleToString(value, 1)
    // in precision alone.
    return withPrecision(templateDouble(TqSt::kValueAngle), precision,
                         [&] { return tqcvAngleToString(value, 1); });
}

CString tqcvDistanceToStringEx(double value, TqSt::PrecisionType precision) {
    return withPrecision(templateDouble(TqSt::kValueDistance), precision,
                         [&] { return tqcvDistanceToString(value, 1); });
}

CString tqcvDoubleToStringEx(double value, TqSt::PrecisionType precision) {
    return withPrecision(templateDouble(TqSt::kValueDouble), precision,
                         [&] { return tqcvDoubleToString(value); });
}

CString tqcvIntegerToString(int value) {
    return tqstIntegerToString(value, 0, L'0');
}

CString tqcvVariantToString(const COleVariant& value) {
    return tqstVariantToString(value, nullptr);
}

CString tqcvPoint2dToString(const ZcGePoint2d& point, int prompt) {
    CString text;
    // The temporary strings live until the end of the whole statement, so the pointers from
    // GetString() stay valid while Format() copies from them. Without a coordinate template both
    // parts are empty and the text is "X: , Y: ".
    text.Format(L"X: %s, Y: %s", tqcvCoordinateToString(point.x, prompt).GetString(),
                tqcvCoordinateToString(point.y, prompt).GetString());
    return text;
}

CString tqcvPoint3dToString(const ZcGePoint3d& point, int prompt) {
    CString text;
    // Z goes through the elevation template, so it can be printed with another precision than X
    // and Y.
    text.Format(L"X: %s, Y: %s, Z: %s", tqcvCoordinateToString(point.x, prompt).GetString(),
                tqcvCoordinateToString(point.y, prompt).GetString(),
                tqcvElevationToString(point.z, prompt).GetString());
    return text;
}

TqStValue* tqcvSettingsValue(TqSt::ValueType type) {
    return tqstSettingsValue(type, workingDatabase());
}

int tqcvUseStationFormatForDistance() {
    ZcDbDatabase* working = workingDatabase();
    // The smart pointer closes the settings when the function returns, on the failure path as well
    // as on the normal one.
    ZcDbObjectPointer<TqDbSettingsCivil> settings(TqCvStyleManager::instance().settings(working),
                                                  ZcDb::kForRead);
    if (settings.openStatus() != Zcad::eOk) {
        // A drawing the module never set up prints stations as distances.
        zcutPrintf(L"\nНет установок модуля ГЕНПЛАН в чертеже: пикеты выводятся как расстояния.");
        return 0;
    }
    return settings->useStationFormatForDistance();
}

ZcDbObjectId tqcvObjectsRoot(ZcDbDatabase* database) {
    return TqCvObjectManager::instance().root(database);
}

TqCvObjectManager* tqcvObjectManager() {
    return &TqCvObjectManager::instance();
}

ZcDbObjectId tqcvStylesRoot(TqCv::StyleType type, ZcDbDatabase* database) {
    return TqCvStyleManager::instance().styleRoot(type, database);
}

TqCvStyleManager* tqcvStyleManager() {
    return &TqCvStyleManager::instance();
}
