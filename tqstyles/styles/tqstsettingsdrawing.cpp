/*
 * Moves one drawing's presentation settings between memory and the common section of its settings
 * dictionary. The constructor picks the database and loads at once; saving happens only when
 * saveSettings is called. Loading and saving walk the same two key lists, so a key and its member
 * stay paired in both directions, while the precision, the empty-value text and the last two
 * switches are named separately in each method. The output scale is not part of the section and is
 * passed through to the objects module's settings.
 */
#include "tqstyles/tqstsettingsdrawing.h"

#include <climits>

#include "tqbase/tqbssettingsdictionary.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

CString commonSection() {
    // Built anew at each call from the current root key: a key of X gives \X\Common.
    return L"\\" + TqSt::g_strRootKey + L"\\Common";
}

}  // namespace

// The first switches of the section, in its order, stored as decimal texts.
template <class Settings, class Visit>
void visitSwitches(Settings& s, Visit visit) {
    // Loading and saving both take their keys from here, so a renamed key no longer finds what
    // drawings stored under the old one.
    visit(L"VisibleOsnapByLayer", s.m_nVisibleOsnapByLayer);
    visit(L"VisibleIsolationObject", s.m_nVisibleIsolationObject);
    visit(L"UseRoundProfileElevation", s.m_nUseRoundProfileElevation);
    visit(L"UseRoundProfileGrade", s.m_nUseRoundProfileGrade);
}

// The thirteen templates, in the order of their value-type codes and keys.
template <class Settings, class Visit>
void visitTemplates(Settings& s, Visit visit) {
    // The order matters beyond storage: settingsValue counts these calls to turn a type code into
    // a member, so a line moved or inserted here shifts the codes after it.
    visit(L"ValueInteger", s.m_valueInteger);
    visit(L"ValueString", s.m_valueString);
    visit(L"ValueDouble", s.m_valueDouble);
    visit(L"ValueDistance", s.m_valueDistance);
    visit(L"ValueCoordinate", s.m_valueCoordinate);
    visit(L"ValueElevation", s.m_valueElevation);
    visit(L"ValueAngle", s.m_valueAngle);
    visit(L"ValueDirection", s.m_valueDirection);
    visit(L"ValueArea", s.m_valueArea);
    visit(L"ValueVolume", s.m_valueVolume);
    visit(L"ValueGrade", s.m_valueGrade);
    visit(L"ValueStation", s.m_valueStation);
    visit(L"ValuePaper", s.m_valuePaper);
}

TqStSettingsDrawing::TqStSettingsDrawing(ZcDbDatabase* database)
    : m_pDatabase(database ? database : zcdbHostApplicationServices()->workingDatabase()) {
    loadSettings();
}

void TqStSettingsDrawing::loadSettings() {
    if (!m_pDatabase) return;
    TqBsSettingsDictionary dict(m_pDatabase);
    if (dict.setSection(commonSection(), false) != Zcad::eOk) return;
    // A refused format keeps the template's previous one.
    visitTemplates(*this, [&dict](const wchar_t* key, TqStValue& value) {
        CString format;
        if (dict.read(key, format)) value.setFormatString(format);
    });
    auto readSwitch = [&dict](const wchar_t* key, int& member) {
        CString text;
        if (!dict.read(key, text)) return;
        // Tested before the number conversion, because the unset text stands for INT_MIN and not
        // for a number to parse.
        if (text == TqSt::g_strUnset) {
            member = INT_MIN;
            return;
        }
        int value = 0;
        // Assigned only after a successful conversion, so a text that is not a number leaves the
        // member as it was.
        if (tqutStrToInt(text, value)) member = value;
    };
    visitSwitches(*this, readSwitch);
    // Read as an integer, not as a switch text, so it has no unset form; saveSettings writes it
    // the same way.
    int precision = 0;
    if (dict.read(L"RoundProfileElevationPrecision", precision))
        m_nRoundProfileElevationPrecision = precision;
    CString empty;
    if (dict.read(L"EmptyValueString", empty)) m_strEmptyValueString = empty;
    readSwitch(L"ShowBrokenPropertyName", m_nShowBrokenPropertyName);
    readSwitch(L"UpdateDrawingOnRegenAll", m_nUpdateDrawingOnRegenAll);
}

void TqStSettingsDrawing::saveSettings() {
    if (!m_pDatabase) return;
    TqBsSettingsDictionary dict(m_pDatabase);
    if (dict.setSection(commonSection(), true) != Zcad::eOk) return;
    visitTemplates(*this, [&dict](const wchar_t* key, const TqStValue& value) {
        dict.write(key, value.formatString());
    });
    auto writeSwitch = [&dict](const wchar_t* key, int member) {
        CString text;
        // INT_MIN is reserved as the unset mark and is never written as digits, which lets
        // readSwitch restore it.
        if (member == INT_MIN)
            text = TqSt::g_strUnset;
        else
            text.Format(L"%d", member);
        dict.write(key, text);
    };
    visitSwitches(*this, writeSwitch);
    dict.write(L"RoundProfileElevationPrecision", m_nRoundProfileElevationPrecision);
    dict.write(L"EmptyValueString", m_strEmptyValueString);
    writeSwitch(L"ShowBrokenPropertyName", m_nShowBrokenPropertyName);
    writeSwitch(L"UpdateDrawingOnRegenAll", m_nUpdateDrawingOnRegenAll);
}

TqStValue* TqStSettingsDrawing::settingsValue(TqSt::ValueType type, const wchar_t* name) {
    TqStValue* value = nullptr;
    int code = 0;
    visitTemplates(*this, [&](const wchar_t*, TqStValue& candidate) {
        // The counter rises at each template, so type 3 matches on the fourth call and yields
        // m_valueDistance.
        if (code++ == type) value = &candidate;
    });
    // The name is set on the shared template itself and stays there after the call.
    if (value && name) value->setName(name);
    return value;
}

double TqStSettingsDrawing::outputScale() const {
    const TqObSettingsDrawing* settings = tqobSettingsDrawing(m_pDatabase);
    // Without drawing settings the scale reads as 1.0, and setOutputScale does nothing.
    return settings ? settings->outputScale() : 1.0;
}

void TqStSettingsDrawing::setOutputScale(double scale) {
    if (TqObSettingsDrawing* settings = tqobSettingsDrawing(m_pDatabase))
        settings->setOutputScale(scale);
}
