/*
 * Gives callers plain functions over the module's application object, which is looked up afresh on
 * each call that needs it. Without that object, setters drop their argument and getters answer
 * null. The number-to-text functions pick a formatter by its settings code, and a missing
 * formatter gives an empty text. The two reactor switches are plain module globals, which the
 * database reactor reads before it updates labels.
 */
#include "tqnetworkobjects/tqntfunctions.h"

#include <memory>

#include "tqnetworkobjects/tqntobjectsapp.h"
#include "tqstyles/tqstconversions.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

constexpr const wchar_t* kNtFunctionsUnsetText = L"?????";

// Both switches live as long as the module; on at load.
bool gNtNetworkReactorActive = true;
// Gates only the reaction to a modified label. The network switch is tested first and gates both
// reactions, so with this one off a modified network still updates its labels.
bool gNtNetworkLabelReactorActive = true;

// Returns the module's live formatter, not a copy, with its constness cast away. Whatever a caller
// changes on it shows in every later text of that code, so it must be put back or made on a clone.
// Null when the application, the value or its double form is absent.
TqStValueDouble* ntFunctionsDouble(int code) {
    TqNtObjectsApp* app = tqntGetApplication();
    TqStValue* value = app ? app->settingsValue(code) : nullptr;
    return value ? const_cast<TqStValueDouble*>(value->asDouble()) : nullptr;
}

CString ntFunctionsText(int code, double value, int prompt) {
    const TqStValueDouble* format = ntFunctionsDouble(code);
    if (!format) return CString();
    return prompt ? format->valueToPrompt(value) : format->valueString(value);
}

// The prompt text by the formatter with another precision for the call.
CString ntFunctionsWithPrecision(int code, double value, int precision) {
    // The shared formatter itself is altered here, so the text has to be made between the two
    // setPrecision calls. The precision is cast unchecked: callers must pass a number that
    // PrecisionType defines.
    TqStValueDouble* format = ntFunctionsDouble(code);
    if (!format) return CString();
    const TqSt::PrecisionType before = format->precision();
    format->setPrecision(static_cast<TqSt::PrecisionType>(precision));
    const CString text = format->valueToPrompt(value);
    format->setPrecision(before);
    return text;
}

// A copy of the distance formatter in millimetres with one decimal.
std::unique_ptr<TqStValueDistance> ntFunctionsMillimetres() {
    const TqStValueDouble* format = ntFunctionsDouble(3);
    const TqStValueDistance* distance = format ? format->asDistance() : nullptr;
    if (!distance) return nullptr;
    // The caller owns the clone, so unit and precision can be changed without restoring anything.
    // The cast relies on a distance formatter cloning to another distance formatter.
    std::unique_ptr<TqStValueDistance> copy(static_cast<TqStValueDistance*>(distance->clone()));
    copy->setUnit(TqSt::kDistanceMillimetre);
    copy->setPrecision(TqSt::kPrecision1);
    return copy;
}

}  // namespace

// ---- Hooks

void tqntSetRtClkHandler(GripRtClkHandler handler) {
    // With no application object the handler is not kept for later; it has to be set again once
    // the object exists.
    if (TqNtObjectsApp* app = tqntGetApplication()) app->setRtClkHandler(handler);
}

GripRtClkHandler tqntRtClkHandler() {
    const TqNtObjectsApp* app = tqntGetApplication();
    return app ? app->rtClkHandler() : nullptr;
}

void tqntSetElevationAtPointPtr(TqNtElevationAtPointFunc function) {
    if (TqNtObjectsApp* app = tqntGetApplication()) app->setElevationAtPoint(function);
}

TqNtElevationAtPointFunc tqntElevationAtPointPtr() {
    const TqNtObjectsApp* app = tqntGetApplication();
    return app ? app->elevationAtPoint() : nullptr;
}

void tqntSetGripFixTypeGetFunc(TqNtGripFixTypeGetFunc function) {
    if (TqNtObjectsApp* app = tqntGetApplication()) app->setGripFixTypeGet(function);
}

TqNtGripFixTypeGetFunc tqntGripFixTypeGetFunc() {
    const TqNtObjectsApp* app = tqntGetApplication();
    return app ? app->gripFixTypeGet() : nullptr;
}

void tqntSetGripFixTypeSetFunc(TqNtGripFixTypeSetFunc function) {
    if (TqNtObjectsApp* app = tqntGetApplication()) app->setGripFixTypeSet(function);
}

TqNtGripFixTypeSetFunc tqntGripFixTypeSetFunc() {
    const TqNtObjectsApp* app = tqntGetApplication();
    return app ? app->gripFixTypeSet() : nullptr;
}

void tqntSetTableDataWellGetItemInfoFunc(TqDbTableDataNetworkWell::GetItemInfoFunc function) {
    // Stored in a static member of the table class, so unlike the hooks above it takes effect even
    // without the application object.
    TqDbTableDataNetworkWell::feature_get_ItemInfo = function;
}

// ---- Managers and roots

ZcDbObjectId tqntGetNetTrenchTableStyle(int kind) {
    TqNtObjectsApp* app = tqntGetApplication();
    if (!app || kind < 0 || kind > 2) return ZcDbObjectId::kNull;
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    // The kind is an offset from kStyleTrenchTableSegment: kind 2 asks for the style type two
    // places after it. The three trench table types must therefore stay consecutive and in this
    // order. Without host services a null database is passed on.
    return app->styleManager()->styleStandard(
        static_cast<TqNt::StyleType>(TqNt::kStyleTrenchTableSegment + kind),
        services ? services->workingDatabase() : nullptr);
}

ZcDbObjectId tqntObjectsRoot() {
    return ZcDbObjectId::kNull;
}

TqNtObjectManager* tqntObjectManager() {
    TqNtObjectsApp* app = tqntGetApplication();
    return app ? app->objectManager() : nullptr;
}

TqNtStyleManager* tqntStyleManager() {
    TqNtObjectsApp* app = tqntGetApplication();
    return app ? app->styleManager() : nullptr;
}

ZcDbObjectId tqntStylesRoot(TqNt::StyleType type, ZcDbDatabase* database) {
    TqNtStyleManager* manager = tqntStyleManager();
    return manager ? manager->styleRoot(type, database) : ZcDbObjectId::kNull;
}

// ---- Values

TqStValue* tqntSettingsValue(int code) {
    TqNtObjectsApp* app = tqntGetApplication();
    return app ? app->settingsValue(code) : nullptr;
}

CString tqntDoubleToString(double value) {
    // The fixed 1 selects the prompt text; this function offers no display form.
    return ntFunctionsText(2, value, 1);
}

CString tqntDistanceToString(double value, int prompt) {
    return ntFunctionsText(3, value, prompt);
}

CString tqntDirectionToString(double value, int prompt) {
    return ntFunctionsText(7, value, prompt);
}

CString tqntAreaToString(double value, int prompt) {
    return ntFunctionsText(8, value, prompt);
}

CString tqntVolumeToString(double value, int prompt) {
    return ntFunctionsText(9, value, prompt);
}

CString tqntPaperToString(double value, int prompt) {
    return ntFunctionsText(12, value, prompt);
}

CString tqntOffsetToString(double value, int prompt) {
    // An exact comparison, made before formatting: only the marker value itself gives the question
    // marks, and any other number, however large, is formatted.
    if (value == TqNt::kNoValue) return kNtFunctionsUnsetText;
    return tqntDistanceToString(value, prompt);
}

CString tqntStationToString(double value, int prompt) {
    // Tested here as well because stations use formatter 11 and do not pass through the offset
    // function.
    if (value == TqNt::kNoValue) return kNtFunctionsUnsetText;
    return ntFunctionsText(11, value, prompt);
}

CString tqntVariantToString(const VARIANT& value) {
    return tqstVariantToString(value, nullptr);
}

CString tqntIntegerToString(int value) {
    return tqstIntegerToString(value, 0, L'0');
}

CString tqntDistanceInMillimeterToString(double value) {
    const std::unique_ptr<TqStValueDistance> format = ntFunctionsMillimetres();
    return format ? format->valueToPrompt(value) : CString();
}

int tqntStringToDistanceInMillimeter(const CString& text, double& value) {
    const std::unique_ptr<TqStValueDistance> format = ntFunctionsMillimetres();
    // Answers 0 and leaves the value untouched when there is no distance formatter; otherwise the
    // result is the parser's own.
    return format ? format->promptToValue(text, value) : 0;
}

CString tqntDistanceToStringEx(double value, int precision) {
    return ntFunctionsWithPrecision(3, value, precision);
}

CString tqntDoubleToStringEx(double value, int precision) {
    return ntFunctionsWithPrecision(2, value, precision);
}

// ---- Reactor switches

bool tqntIsNetworkRactorActive() {
    return gNtNetworkReactorActive;
}

void tqntSetNetworkRactorActive(bool on) {
    gNtNetworkReactorActive = on;
}

bool tqntIsNetworkLabelRactorActive() {
    return gNtNetworkLabelReactorActive;
}

void tqntSetNetworkLabelRactorActive(bool on) {
    // No nesting count is kept: after two calls with false, a single call with true turns the
    // switch on again.
    gNtNetworkLabelReactorActive = on;
}
