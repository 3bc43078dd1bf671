/*
 * Gives the corridors module its free functions: text for values and values from text, the
 * registry of subassembly calculators, and access to the managers and callbacks that the
 * application object keeps. Formatting and parsing meet in settingsValue, which builds the value
 * kind from the format in the working database's corridor settings, so text is read by the same
 * format it is written in. If the settings do not open, default formats stand in. Managers,
 * registry and callbacks need the application object; without it these functions answer null or 0
 * or do nothing.
 */
#include "tqcorridorobjects/tqcrfunctions.h"

#include <cmath>
#include <iterator>
#include <type_traits>

#include "tqcorridorobjects/tqcrobjectsapp.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluevolume.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// Where the formatters and parsers stood in the module's own source; the
// missing-settings report names them.
constexpr const wchar_t* kSource = L"tqcorridorobjects/tqcorridorobjects";
// These numbers only travel through settingsValue into the report's text; no format or value
// depends on them.
enum Line : int {
    kIntegerLine = 105,
    kDoubleLine = 114,
    kDistanceLine = 125,
    kCoordinateLine = 142,
    kElevationLine = 155,
    kAngleLine = 168,
    kDirectionLine = 181,
    kAreaLine = 194,
    kVolumeLine = 207,
    kGradeLine = 220,
    kSlopeLine = 239,
    kParseDoubleLine = 261,
    kParseDistanceLine = 275,
    kParseCoordinateLine = 284,
    kParseElevationLine = 293,
    kParseAngleLine = 302,
    kParseDirectionLine = 311,
    kParseAreaLine = 320,
    kParseVolumeLine = 329,
    kParseGradeLine = 338,
    kParseSlopeLine = 347,
};
// The value type that selects the slope format in the corridor settings.
constexpr int kValueSlope = 13;

ZcDbDatabase* workingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Opens the corridor settings of the working database, found through the
// style manager.
Zcad::ErrorStatus openCorridorSettings(ZcDb::OpenMode mode, TqDbSettingsCorridor*& settings) {
    // Cleared first, so a failure before the open leaves null and not the caller's old pointer.
    settings = nullptr;
    TqCrStyleManager* manager = tqcrStyleManager();
    ZcDbDatabase* db = workingDatabase();
    // A missing manager or database gives the null id, which is answered as an error below without
    // trying to open anything. After a successful open the caller has to close the settings.
    const ZcDbObjectId id = manager && db ? manager->settings(db) : ZcDbObjectId::kNull;
    if (id.isNull()) return Zcad::eNullObjectId;
    return zcdbOpenObject(settings, id, mode);
}

// The format string the drawing's corridor settings keep for the value type.
Zcad::ErrorStatus corridorValueFormat(int valueType, CString& format) {
    TqDbSettingsCorridor* settings = nullptr;
    const Zcad::ErrorStatus es = openCorridorSettings(ZcDb::kForRead, settings);
    if (es != Zcad::eOk) return es;
    // The format is copied out before the close, since the settings may not be used afterwards.
    format = settings->valueFormat(static_cast<TqSt::ValueType>(valueType));
    settings->close();
    return Zcad::eOk;
}

// A drawing whose settings do not open formats by the default formats (a
// new drawing's settings hold the same), and says so once.
void reportMissingSettings(int line, Zcad::ErrorStatus es) {
    TqCrObjectsApp* app = tqcrGetApplication();
    // The application object remembers the report for each database, so one drawing's message does
    // not silence another's. Without an application object nothing can be remembered and the
    // message is printed each time.
    if (app && !app->firstMissingSettingsReport(workingDatabase())) return;
    zcutPrintf(
        L"\nУстановки коридора не открываются, значения по форматам по умолчанию "
        L"(!%s@%d: %s)\n",
        kSource, line, zcadErrorStatusText(es));
}

// The value kind as the drawing's settings format it: grades with their
// sign in per mille, slopes as 1:n, elevations as distances.
template <class Value>
Value defaultValue(int valueType) {
    Value value;
    // Grades and slopes share one class and differ only in format, so the value type must choose
    // it here. Other value classes skip this at compile time and keep the format they are
    // constructed with.
    if constexpr (std::is_same_v<Value, TqStValueGrade>)
        value.setFormat(valueType == kValueSlope ? TqSt::kGradeRise : TqSt::kGradePerMilleSign);
    return value;
}

// The settings are opened anew for each call and nothing is cached, so a format changed in the
// settings holds from the next value on.
template <class Value>
Value settingsValue(int valueType, int line) {
    CString format;
    const Zcad::ErrorStatus es = corridorValueFormat(valueType, format);
    if (es == Zcad::eOk) return Value(format);
    reportMissingSettings(line, es);
    return defaultValue<Value>(valueType);
}

// A nonzero prompt gives the text form for command prompts, 0 the form for display.
template <class Value>
CString formatted(double value, int prompt, int valueType, int line) {
    const Value kind = settingsValue<Value>(valueType, line);
    return prompt ? kind.valueToPrompt(value) : kind.valueString(value);
}

// The result is the parser's own answer, passed on unchanged.
template <class Value>
int parsed(const CString& text, double& value, int valueType, int line) {
    return settingsValue<Value>(valueType, line).promptToValue(text, value);
}

// Grades past 1e20 are unset; those within the point tolerance are 0.
double adjustedGrade(double value) {
    // The test is strict: 2e20 and -2e20 become the unset value, 1e20 itself stays.
    if (std::fabs(value) > 1e20) value = TqStValue::kUnsetDouble;
    // Clears calculation noise: with a tolerance of 1e-10, a grade of -3e-12 becomes plain 0 and
    // cannot show a minus sign.
    if (std::fabs(value) < ZcGeContext::gTol.equalPoint()) value = 0.0;
    return value;
}

}  // namespace

TqCrStyleManager* tqcrStyleManager() {
    TqCrObjectsApp* app = tqcrGetApplication();
    return app ? app->styleManager() : nullptr;
}

TqCrObjectManager* tqcrObjectManager() {
    TqCrObjectsApp* app = tqcrGetApplication();
    return app ? app->objectManager() : nullptr;
}

// The registry takes ownership of the calculator and files it under its class name. A second
// calculator of the same name replaces the first and deletes it, so pointers got earlier from
// tqcrSubassemblyBaseClass must not be kept across a registration.
void tqcrRegisterSubassemblyBaseClass(TqCrSubassembly* calculator) {
    TqCrObjectsApp* app = tqcrGetApplication();
    if (!calculator || !app) return;
    // Indexing creates an empty slot for a new name. The reference lets the code below replace its
    // content, and deleting the null of a new slot does nothing.
    TqCrSubassembly*& slot = app->registry()[calculator->className()];
    // The very instance registered again stays; deleting it would leave the
    // registry holding a freed calculator.
    if (slot == calculator) return;
    delete slot;
    slot = calculator;
}

void tqcrUnregisterSubassemblyBaseClasses() {
    TqCrObjectsApp* app = tqcrGetApplication();
    if (!app) return;
    TqCrObjectsApp::Registry calculators;
    // The registry is emptied before the first delete, so a lookup made while the calculators are
    // being destroyed finds nothing instead of a freed one.
    calculators.swap(app->registry());
    for (auto& entry : calculators) delete entry.second;
}

TqCrSubassembly* tqcrSubassemblyBaseClass(const CString& className) {
    TqCrObjectsApp* app = tqcrGetApplication();
    if (!app) return nullptr;
    // Looked up with find, because indexing would add a null entry for an unknown name and raise
    // the registered count.
    const auto found = app->registry().find(className);
    return found == app->registry().end() ? nullptr : found->second;
}

// The index is a position in the registry's own order, not a lasting number: another registration
// can shift it. With three calculators 0 to 2 are valid, and other values answer null.
TqCrSubassembly* tqcrSubassemblyBaseClass(int index) {
    TqCrObjectsApp* app = tqcrGetApplication();
    if (!app || index < 0 || index >= static_cast<int>(app->registry().size())) return nullptr;
    auto at = app->registry().begin();
    std::advance(at, index);
    return at->second;
}

int tqcrSubassembliesRegisteredCount() {
    TqCrObjectsApp* app = tqcrGetApplication();
    return app ? static_cast<int>(app->registry().size()) : 0;
}

int tqcrEraseEntity(const ZcDbObjectId& id) {
    // Restored on every way out: the switch is module-wide.
    struct EraseSwitch {
        // Read when restore is constructed, so it must be declared before the switch is turned on;
        // otherwise the changed state would be the one restored.
        const int was = tqobIsEraseEnabled();
        ~EraseSwitch() { tqobSetEraseEnabled(was); }
    } restore;
    tqobSetEraseEnabled(1);
    // The erase runs while the switch is still on, as restore is destroyed only after the result
    // has been worked out.
    return tqdbEraseEntity(id) ? 1 : 0;
}

CString tqcrIntegerToString(int value) {
    // An unset integer is shown as a dot without opening the settings.
    if (value == TqStValue::kUnsetInteger) return L".";
    return settingsValue<TqStValueInteger>(TqSt::kValueInteger, kIntegerLine).valueString(value);
}

// Has no prompt argument and uses the prompt form.
CString tqcrDoubleToString(double value) {
    return formatted<TqStValueDouble>(value, 1, TqSt::kValueDouble, kDoubleLine);
}

// A format given by the caller is used directly and the settings are not opened; an empty one
// means the format from the settings.
CString tqcrDistanceToString(double value, int prompt, CString format) {
    if (!format.IsEmpty()) {
        const TqStValueDistance kind(format);
        return prompt ? kind.valueToPrompt(value) : kind.valueString(value);
    }
    return formatted<TqStValueDistance>(value, prompt, TqSt::kValueDistance, kDistanceLine);
}

CString tqcrCoordinateToString(double value, int prompt) {
    return formatted<TqStValueCoordinate>(value, prompt, TqSt::kValueCoordinate, kCoordinateLine);
}

CString tqcrElevationToString(double value, int prompt) {
    return formatted<TqStValueElevation>(value, prompt, TqSt::kValueElevation, kElevationLine);
}

CString tqcrAngleToString(double value, int prompt) {
    return formatted<TqStValueAngle>(value, prompt, TqSt::kValueAngle, kAngleLine);
}

CString tqcrDirectionToString(double value, int prompt) {
    return formatted<TqStValueDirection>(value, prompt, TqSt::kValueDirection, kDirectionLine);
}

CString tqcrAreaToString(double value, int prompt) {
    return formatted<TqStValueArea>(value, prompt, TqSt::kValueArea, kAreaLine);
}

CString tqcrVolumeToString(double value, int prompt) {
    return formatted<TqStValueVolume>(value, prompt, TqSt::kValueVolume, kVolumeLine);
}

// The grade is adjusted before formatting, so huge values show as unset and tiny ones as zero.
// Parsing below makes no such adjustment.
CString tqcrGradeToString(double value, int prompt) {
    return formatted<TqStValueGrade>(adjustedGrade(value), prompt, TqSt::kValueGrade, kGradeLine);
}

// The same number as a grade, written by the format kept under the slope value type; by default
// that is 1:n instead of per mille.
CString tqcrSlopeToString(double value, int prompt) {
    return formatted<TqStValueGrade>(adjustedGrade(value), prompt, kValueSlope, kSlopeLine);
}

int tqcrStringToDouble(const CString& text, double& value) {
    return parsed<TqStValueDouble>(text, value, TqSt::kValueDouble, kParseDoubleLine);
}

// Goes past the corridor settings, so it needs no open drawing settings and cannot cause the
// missing-settings report.
int tqcrStringToInteger(const CString& text, int& value) {
    return tqstStringToInteger(text, value);
}

int tqcrStringToDistance(const CString& text, double& value) {
    return parsed<TqStValueDistance>(text, value, TqSt::kValueDistance, kParseDistanceLine);
}

int tqcrStringToCoordinate(const CString& text, double& value) {
    return parsed<TqStValueCoordinate>(text, value, TqSt::kValueCoordinate, kParseCoordinateLine);
}

int tqcrStringToElevation(const CString& text, double& value) {
    return parsed<TqStValueElevation>(text, value, TqSt::kValueElevation, kParseElevationLine);
}

int tqcrStringToAngle(const CString& text, double& value) {
    return parsed<TqStValueAngle>(text, value, TqSt::kValueAngle, kParseAngleLine);
}

int tqcrStringToDirection(const CString& text, double& value) {
    return parsed<TqStValueDirection>(text, value, TqSt::kValueDirection, kParseDirectionLine);
}

int tqcrStringToArea(const CString& text, double& value) {
    return parsed<TqStValueArea>(text, value, TqSt::kValueArea, kParseAreaLine);
}

int tqcrStringToVolume(const CString& text, double& value) {
    return parsed<TqStValueVolume>(text, value, TqSt::kValueVolume, kParseVolumeLine);
}

int tqcrStringToGrade(const CString& text, double& value) {
    return parsed<TqStValueGrade>(text, value, TqSt::kValueGrade, kParseGradeLine);
}

int tqcrStringToSlope(const CString& text, double& value) {
    return parsed<TqStValueGrade>(text, value, kValueSlope, kParseSlopeLine);
}

// Passing null switches the callback off: tqcrGetSurfaceSectionPtr then answers 0.
void tqcrSetCorridorGetSurfaceSectionFunc(TqCrGetSurfaceSectionFunc function) {
    if (TqCrObjectsApp* app = tqcrGetApplication()) app->setSurfaceSectionFunc(function);
}

// Without a callback the answer is 0 and both arrays are left untouched, so a caller should look
// at the result before using them.
int tqcrGetSurfaceSectionPtr(const CString& surfaceName, ZcGePolyline2d* planLine,
                             ZcArray<void*>& polylines3d, ZcArray<void*>& polylines2d) {
    TqCrObjectsApp* app = tqcrGetApplication();
    if (!app || !app->surfaceSectionFunc()) return 0;
    return app->surfaceSectionFunc()(surfaceName, planLine, polylines3d, polylines2d);
}

void tqcrSetRiseEventFunc(TqCrRiseEventFunc function) {
    if (TqCrObjectsApp* app = tqcrGetApplication()) app->setRiseEventFunc(function);
}

// The caller owns the open and must close the settings. The status is dropped, so null stands for
// every reason they did not open.
TqDbSettingsCorridor* tqcrOpenCorridorSettings(ZcDb::OpenMode mode) {
    TqDbSettingsCorridor* settings = nullptr;
    return openCorridorSettings(mode, settings) == Zcad::eOk ? settings : nullptr;
}

int tqcrUseAutomaticalUpdate() {
    // The settings' switch; a drawing whose settings do not open does not
    // follow.
    TqDbSettingsCorridor* settings = nullptr;
    if (openCorridorSettings(ZcDb::kForRead, settings) != Zcad::eOk) return 0;
    // Taken before the close and returned as the settings keep it, so callers test it for nonzero.
    const int update = settings->updateAutomatically();
    settings->close();
    return update;
}
