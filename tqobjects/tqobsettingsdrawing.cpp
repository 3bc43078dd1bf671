/*
 * Moves one drawing's settings between the members and the drawing's settings dictionary. Each
 * section has one list of key and member pairs that takes a visitor; loading passes a visitor that
 * reads and saving one that writes, so both directions use the same keys. The constructor fixes
 * the database and loads at once, laying the defaults down first so that a key not found still has
 * a usable value.
 */
#include "tqobjects/tqobsettingsdrawing.h"

#include "tqbase/tqbssettingsdictionary.h"
#include "wincore/format.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// Both sections hang under this name, so changing it would cut off the settings already stored in
// drawings.
constexpr const wchar_t* kSettingsRoot = L"VELMORA";

// The format holds one %s for the root: "\%s\Common" becomes "\VELMORA\Common".
CString sectionPath(const wchar_t* format) {
    return CString(wc::format(format, kSettingsRoot).c_str());
}

// Reads or writes every key of a section, in the order of the section.
template <class Visit>
void commonKeys(TqObSettingsDrawing& s, Visit visit) {
    visit(L"OutputScale", s.m_dOutputScale);
    visit(L"ShowDimension", s.m_bShowDimension);
}

// The strings are the stored key names: after a rename, existing drawings fall back to the default
// for that key.
template <class Visit>
void reliefKeys(TqObSettingsDrawing& s, Visit visit) {
    visit(L"bBrkUsePlanOsnap", s.m_bBrkUsePlanOsnap);
    visit(L"bBrkShowText", s.m_bBrkShowText);
    visit(L"strBrkTextStyle", s.m_strBrkTextStyle);
    visit(L"dBrkTextHeight", s.m_dBrkTextHeight);
    visit(L"strBrkTextColor", s.m_strBrkTextColor);
    visit(L"dBrkTextSpaceX", s.m_dBrkTextSpaceX);
    visit(L"dBrkTextSpaceY", s.m_dBrkTextSpaceY);
    visit(L"dBrkFaultOffset", s.m_dBrkFaultOffset);
    visit(L"bBrkFaultShowSide", s.m_bBrkFaultShowSide);
    visit(L"dBrkFaultSideOffset", s.m_dBrkFaultSideOffset);
    visit(L"strBrkFaultSideColor", s.m_strBrkFaultSideColor);
    visit(L"bBndUsePlanOsnap", s.m_bBndUsePlanOsnap);
    visit(L"bBndShowText", s.m_bBndShowText);
    visit(L"strBndTextStyle", s.m_strBndTextStyle);
    visit(L"dBndTextHeight", s.m_dBndTextHeight);
    visit(L"strBndTextColor", s.m_strBndTextColor);
    visit(L"dBndTextSpaceX", s.m_dBndTextSpaceX);
    visit(L"dBndTextSpaceY", s.m_dBndTextSpaceY);
    visit(L"nGradePrecision", s.m_nGradePrecision);
    visit(L"nGradeUntType", s.m_nGradeUntType);
}

}  // namespace

// Without a working database the pointer stays null and the object holds only defaults.
TqObSettingsDrawing::TqObSettingsDrawing(ZcDbDatabase* pDb)
    : m_pDb(pDb ? pDb : zcdbHostApplicationServices()->workingDatabase()) {
    loadSettings();
}

// Nothing is written here, so unsaved changes are lost; the database is not owned.
TqObSettingsDrawing::~TqObSettingsDrawing() {
    m_pDb = nullptr;
}

// The text members get their first values only here, as the header gives them none.
void TqObSettingsDrawing::setDefaults() {
    m_dOutputScale = 1.0;
    m_bShowDimension = 1;
    m_bBrkUsePlanOsnap = 1;
    m_bBrkShowText = 1;
    m_strBrkTextStyle = L"ESKD1";
    m_dBrkTextHeight = 0.1;
    m_strBrkTextColor = L"105";
    m_dBrkTextSpaceX = 0.0;
    m_dBrkTextSpaceY = 0.0;
    m_dBrkFaultOffset = 0.001;
    m_bBrkFaultShowSide = 1;
    m_dBrkFaultSideOffset = 0.1;
    m_strBrkFaultSideColor = L"1";
    m_bBndUsePlanOsnap = 1;
    m_bBndShowText = 1;
    m_strBndTextStyle = L"ESKD1";
    m_dBndTextHeight = 0.1;
    m_strBndTextColor = L"170";
    m_dBndTextSpaceX = 0.0;
    m_dBndTextSpaceY = 0.0;
    m_nGradePrecision = 0;
    m_nGradeUntType = 1;
}

void TqObSettingsDrawing::loadSettings() {
    // A reload therefore drops unsaved changes, even when there is no database.
    setDefaults();
    if (!m_pDb) return;
    TqBsSettingsDictionary dict(m_pDb);
    auto read = [&dict](const wchar_t* key, auto& value) { dict.read(key, value); };
    if (dict.setSection(sectionPath(L"\\%s\\Common"), false) == Zcad::eOk) commonKeys(*this, read);
    if (dict.setSection(sectionPath(L"\\%s\\Relief"), false) == Zcad::eOk) reliefKeys(*this, read);
}

void TqObSettingsDrawing::saveSettings() {
    if (!m_pDb) return;
    TqBsSettingsDictionary dict(m_pDb);
    auto write = [&dict](const wchar_t* key, const auto& value) { dict.write(key, value); };
    // A section that cannot be made is skipped: its keys must not land in
    // the section selected before.
    if (dict.setSection(sectionPath(L"\\%s\\Common"), true) == Zcad::eOk) commonKeys(*this, write);
    if (dict.setSection(sectionPath(L"\\%s\\Relief"), true) == Zcad::eOk) reliefKeys(*this, write);
}
