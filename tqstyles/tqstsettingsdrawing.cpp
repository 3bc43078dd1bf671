/*
 * Loads a drawing's common settings from its settings dictionary when constructed and writes them
 * back only when saveSettings is called. Both directions use the same section and the same list of
 * switches. The output scale isn't among these members: it is passed straight through to the
 * drawing's TqObSettingsDrawing.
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
    return L"\\" + TqSt::g_strRootKey + L"\\Common";
}

}  // namespace

// The first switches of the section, in its order, stored as decimal texts.
template <class Settings, class Visit>
void visitSwitches(Settings& s, Visit visit) {
    // Loading and saving both run through this list, so a key and its member can't drift apart
    // between them.
    visit(L"VisibleOsnapByLayer", s.m_nVisibleOsnapByLayer);
    visit(L"VisibleIsolationObject", s.m_nVisibleIsolationObject);
    visit(L"UseRoundProfileElevation", s.m_nUseRoundProfileElevation);
    visit(L"UseRoundProfileGrade", s.m_nUseRoundProfileGrade);
}

TqStSettingsDrawing::TqStSettingsDrawing(ZcDbDatabase* database)
    : m_pDatabase(database ? database : zcdbHostApplicationServices()->workingDatabase()) {
    loadSettings();
}

void TqStSettingsDrawing::loadSettings() {
    if (!m_pDatabase) return;
    TqBsSettingsDictionary dict(m_pDatabase);
    // If the section can't be set, the members keep the values they had before.
    if (dict.setSection(commonSection(), false) != Zcad::eOk) return;
    auto readSwitch = [&dict](const wchar_t* key, int& member) {
        CString text;
        if (!dict.read(key, text)) return;
        // INT_MIN stands in memory for the unset text. Any other text that isn't a number leaves
        // the member unchanged.
        if (text == TqSt::g_strUnset) {
            member = INT_MIN;
            return;
        }
        int value = 0;
        if (tqutStrToInt(text, value)) member = value;
    };
    visitSwitches(*this, readSwitch);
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
    auto writeSwitch = [&dict](const wchar_t* key, int member) {
        CString text;
        // The reverse of readSwitch; without this case an unset switch would be saved as the text
        // -2147483648.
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

double TqStSettingsDrawing::outputScale() const {
    const TqObSettingsDrawing* settings = tqobSettingsDrawing(m_pDatabase);
    // Without a settings object the scale is 1.0, and setOutputScale then does nothing.
    return settings ? settings->outputScale() : 1.0;
}

void TqStSettingsDrawing::setOutputScale(double scale) {
    if (TqObSettingsDrawing* settings = tqobSettingsDrawing(m_pDatabase))
        settings->setOutputScale(scale);
}
