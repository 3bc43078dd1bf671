/*
 * Checks that drawing settings survive a trip through the drawing, and that a manager keeps the
 * settings object belonging to each document. In the single-drawing tests, raw entries are put
 * into a dictionary section first, a settings object then loads them in its constructor, and
 * saveSettings writes them back for a helper or a second object to read. The document tests open
 * documents through the host's document manager and ask the settings manager for objects by
 * database, by document or as the current one. Some of them also call its notification methods by
 * hand, to see the state between two host messages.
 */
#include "tqstyles/tqstsettingsdrawing.h"

#include <climits>

#include "tqbase/tqbssettingsdictionary.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"

namespace {

// Keys written into a drawing's common section as another program left them.
void store(ZcDbDatabase* db, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> texts,
           std::initializer_list<std::pair<const wchar_t*, int>> integers = {}) {
    // A failed ASSERT here returns from store only, since a fatal gtest assertion leaves just the
    // function it is in; the calling test goes on.
    TqBsSettingsDictionary dict(db);
    ASSERT_EQ(dict.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    for (const auto& [key, text] : texts) ASSERT_TRUE(dict.write(key, CString(text)));
    // The overload chosen by the value type decides whether the entry is text or an integer, and
    // the loader tells the two apart.
    for (const auto& [key, value] : integers) ASSERT_TRUE(dict.write(key, value));
}

// The section is opened with false, so reading back does not create it. A missing section gives an
// empty string.
CString storedText(ZcDbDatabase* db, const wchar_t* key) {
    TqBsSettingsDictionary dict(db);
    CString text;
    if (dict.setSection(L"\\VELMORA\\Common", false) == Zcad::eOk) dict.read(key, text);
    return text;
}

struct DrawingSettings : tqstylestest::Drawing {};

TEST_F(DrawingSettings, ADrawingWithoutTheSectionHasTheDefaults) {
    // Construction alone loads the settings; there is no separate load call, so entries must be
    // stored before this point.
    TqStSettingsDrawing s(db());
    EXPECT_EQ(s.database(), db());
    EXPECT_EQ(s.roundProfilePrecision(), 2);
    EXPECT_EQ(s.emptyValueString(), CString(L"????"));
    EXPECT_EQ(s.useRoundProfileElevation(), 1);
    EXPECT_EQ(s.useRoundProfileGrade(), 1);
    EXPECT_EQ(s.showBrokenPropertyName(), 1);
    EXPECT_EQ(s.visibleOsnapByLayer(), 0);
    EXPECT_EQ(s.visibleIsolationObject(), 0);
    EXPECT_EQ(s.updateDrawingOnRegenAll(), 0);
    // Loading creates no section.
    TqBsSettingsDictionary dict(db());
    // Passing false matters: with true, as in store, the check would itself create the section it
    // expects to be absent.
    EXPECT_NE(dict.setSection(L"\\VELMORA\\Common", false), Zcad::eOk);
}

TEST_F(DrawingSettings, StoredSwitchesReadAsTheyMayBeWritten) {
    // Each text tries one rule of reading a switch. "." gives INT_MIN, the unset state; "-7" is
    // kept and not reduced to 0 or 1; "+1" gives 1. "1x" and the empty text leave the defaults, 0
    // and 1, where a lenient conversion such as atoi would give 1 and 0.
    store(db(), {{L"VisibleOsnapByLayer", L"."},
                 {L"VisibleIsolationObject", L"1x"},
                 {L"UseRoundProfileElevation", L"-7"},
                 {L"UseRoundProfileGrade", L"0"},
                 {L"RoundProfileElevationPrecision", L"5"},
                 {L"EmptyValueString", L"нет"},
                 {L"ShowBrokenPropertyName", L""},
                 {L"UpdateDrawingOnRegenAll", L"+1"}});
    TqStSettingsDrawing s(db());
    EXPECT_EQ(s.visibleOsnapByLayer(), INT_MIN);
    EXPECT_EQ(s.visibleIsolationObject(), 0);
    EXPECT_EQ(s.useRoundProfileElevation(), -7);
    EXPECT_EQ(s.useRoundProfileGrade(), 0);
    // A precision stored as text is not the integer entry it must be.
    EXPECT_EQ(s.roundProfilePrecision(), 2);
    EXPECT_EQ(s.emptyValueString(), CString(L"нет"));
    EXPECT_EQ(s.showBrokenPropertyName(), 1);
    EXPECT_EQ(s.updateDrawingOnRegenAll(), 1);
    // Written back: the unset switch as ".", the integer entry as an integer.
    s.setRoundProfileElevationPrecision(4);
    s.saveSettings();
    EXPECT_EQ(storedText(db(), L"VisibleOsnapByLayer"), CString(L"."));
    EXPECT_EQ(storedText(db(), L"UseRoundProfileElevation"), CString(L"-7"));
    // A second object sees only what was saved. Its precision of 4, not the default 2, shows that
    // the integer entry took the place of the text "5".
    TqStSettingsDrawing again(db());
    EXPECT_EQ(again.visibleOsnapByLayer(), INT_MIN);
    EXPECT_EQ(again.roundProfilePrecision(), 4);
    EXPECT_EQ(again.emptyValueString(), CString(L"нет"));
}

TEST_F(DrawingSettings, TemplatesStartAsNewValuesOfTheirKinds) {
    TqStSettingsDrawing s(db());
    // The order must follow the codes of TqSt::ValueType from 0 to 12, because the loop below uses
    // the code as the index. A new kind changes this list, the loop bounds, the refused codes and
    // the key list in the next test.
    const std::vector<CString> fresh = {
        TqStValueInteger().formatString(),    TqStValueString().formatString(),
        TqStValueDouble().formatString(),     TqStValueDistance().formatString(),
        TqStValueCoordinate().formatString(), TqStValueElevation().formatString(),
        TqStValueAngle().formatString(),      TqStValueDirection().formatString(),
        TqStValueArea().formatString(),       TqStValueVolume().formatString(),
        TqStValueGrade().formatString(),      TqStValueStation().formatString(),
        TqStValuePaper().formatString()};
    for (int code = 0; code < 13; ++code) {
        TqStValue* value = s.settingsValue(static_cast<TqSt::ValueType>(code));
        // Stops the test before a null template is dereferenced.
        ASSERT_NE(value, nullptr) << code;
        EXPECT_EQ(value->formatString(), fresh[code]) << code;
        EXPECT_EQ(value->name(), CString()) << code;
    }
    // Two kinds may share a format string, so the class is checked as well.
    EXPECT_NE(dynamic_cast<TqStValueElevation*>(s.settingsValue(TqSt::kValueElevation)), nullptr);
    EXPECT_NE(dynamic_cast<TqStValuePaper*>(s.settingsValue(TqSt::kValuePaper)), nullptr);
    EXPECT_NE(dynamic_cast<TqStValueStation*>(s.settingsValue(TqSt::kValueStation)), nullptr);
    // The name is applied to the template itself; other codes answer null and name nothing.
    EXPECT_EQ(s.settingsValue(TqSt::kValueDistance, L"L")->name(), CString(L"L"));
    // Asking without a name keeps the earlier one, so a name given by one caller is seen by the
    // next.
    EXPECT_EQ(s.settingsValue(TqSt::kValueDistance)->name(), CString(L"L"));
    // 13 is one past the last code and -1 is below the first.
    for (int code : {13, -1, 14, 15})
        EXPECT_EQ(s.settingsValue(static_cast<TqSt::ValueType>(code), L"X"), nullptr) << code;
    // A copy holds its own templates.
    TqStSettingsDrawing copy(s);
    // Different pointers with equal names show a deep copy: the name travels, the template object
    // is not shared.
    EXPECT_NE(copy.settingsValue(TqSt::kValueDistance), s.settingsValue(TqSt::kValueDistance));
    EXPECT_EQ(copy.settingsValue(TqSt::kValueDistance)->name(), CString(L"L"));
}

TEST_F(DrawingSettings, FormatsAreReadAndWrittenUnderTheirKeys) {
    TqStValueDistance distance;
    ASSERT_NE(distance.setFormatString(L"<[(P3)]>"), 0);
    // If the chosen format equalled the initial one, the test would pass even when the stored
    // entry was ignored.
    ASSERT_NE(distance.formatString(), TqStValueDistance().formatString());
    store(db(), {{L"ValueDistance", distance.formatString()}, {L"ValueDouble", L"junk"}});
    TqStSettingsDrawing s(db());
    EXPECT_EQ(s.settingsValue(TqSt::kValueDistance)->formatString(), distance.formatString());
    // A refused format keeps the kind's own.
    EXPECT_EQ(s.settingsValue(TqSt::kValueDouble)->formatString(),
              TqStValueDouble().formatString());
    // Saving writes all thirteen formats, each as its template shows it.
    s.saveSettings();
    // Listed in code order, since the loop pairs keys[code] with the template of that code.
    const wchar_t* keys[] = {
        L"ValueInteger",   L"ValueString",  L"ValueDouble",    L"ValueDistance", L"ValueCoordinate",
        L"ValueElevation", L"ValueAngle",   L"ValueDirection", L"ValueArea",     L"ValueVolume",
        L"ValueGrade",     L"ValueStation", L"ValuePaper"};
    for (int code = 0; code < 13; ++code)
        EXPECT_EQ(storedText(db(), keys[code]),
                  s.settingsValue(static_cast<TqSt::ValueType>(code))->formatString())
            << code;
    // The loop compares with the templates only; this ties the saved text to the format first
    // stored.
    EXPECT_EQ(storedText(db(), L"ValueDistance"), distance.formatString());
}

// Documents made and closed as the host's NEW and CLOSE make them.
struct DocumentSettings : tqstylestest::Drawing {
    // Runs after the test body, also after a fatal failure. The managers are locals of the body,
    // so they are destroyed before the documents are closed.
    void TearDown() override { zcDocManager->closeAll(); }
};

TEST_F(DocumentSettings, OneObjectPerDocumentFollowsTheCurrentDocument) {
    TqStSettingsDrawingManager manager;
    ZcApDocument* first = nullptr;
    ZcApDocument* second = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(first), Zcad::eOk);
    ASSERT_EQ(zcDocManager->newDocument(second), Zcad::eOk);
    // Nothing here told the manager about the documents; it learns of them as the host creates
    // them, and so must be constructed first.
    ASSERT_EQ(manager.count(), 2);
    TqStSettingsDrawing* ofFirst = manager.dbData(first->database());
    TqStSettingsDrawing* ofSecond = manager.dbData(second->database());
    ASSERT_NE(ofFirst, nullptr);
    ASSERT_NE(ofSecond, nullptr);
    EXPECT_NE(ofFirst, ofSecond);
    EXPECT_EQ(ofFirst->database(), first->database());
    ASSERT_EQ(zcDocManager->setCurDocument(first), Zcad::eOk);
    EXPECT_EQ(manager.curData(), ofFirst);
    // The host's messages in its order: the closing document goes (the
    // current settings with it), then another document becomes current.
    manager.documentToBeDestroyed(first);
    EXPECT_EQ(manager.count(), 1);
    EXPECT_EQ(manager.curData(), nullptr);
    manager.documentBecameCurrent(second);
    EXPECT_EQ(manager.curData(), ofSecond);
    // The real close comes after the settings were already dropped by hand, and must neither
    // remove a second entry nor disturb the current one.
    ASSERT_EQ(zcDocManager->closeDocument(first), Zcad::eOk);
    EXPECT_EQ(manager.count(), 1);
    EXPECT_EQ(manager.curData(), ofSecond);
    // A document the manager has not seen gets its settings when it becomes current.
    ZcApDocument* third = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(third), Zcad::eOk);
    // Creation has already made settings for the third document, so they are dropped first to make
    // it unknown. The count then goes from 1 to 2 when it becomes current.
    manager.documentToBeDestroyed(third);
    manager.documentBecameCurrent(third);
    EXPECT_EQ(manager.count(), 2);
    ASSERT_NE(manager.curData(), nullptr);
    EXPECT_EQ(manager.curData()->database(), third->database());
}

TEST_F(DocumentSettings, ADocumentsSettingsAreFoundByTheDocumentAndMadeWhenMissing) {
    TqStSettingsDrawingManager manager;
    ZcApDocument* first = nullptr;
    ZcApDocument* second = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(first), Zcad::eOk);
    ASSERT_EQ(zcDocManager->newDocument(second), Zcad::eOk);
    ASSERT_EQ(manager.count(), 2);
    TqStSettingsDrawing* ofFirst = manager.docData(first);
    ASSERT_NE(ofFirst, nullptr);
    EXPECT_EQ(ofFirst->database(), first->database());
    EXPECT_EQ(manager.dbData(first->database()), ofFirst);
    ASSERT_NE(manager.docData(second), nullptr);
    EXPECT_EQ(manager.docData(second)->database(), second->database());
    EXPECT_NE(manager.docData(second), ofFirst);
    manager.createDocData(first);
    EXPECT_EQ(manager.count(), 2) << "a tracked document gets nothing new";
    EXPECT_EQ(manager.docData(first), ofFirst);
    EXPECT_EQ(manager.docData(nullptr), nullptr);
    manager.createDocData(nullptr);
    EXPECT_EQ(manager.count(), 2);

    // Removing a document drops its settings only, and the current ones with them.
    ofFirst->setEmptyValueString(L"первый");
    // Saved before the removal below, because the object made later can learn this text only from
    // the drawing.
    ofFirst->saveSettings();
    manager.documentBecameCurrent(first);
    ASSERT_EQ(manager.curData(), ofFirst);
    manager.removeDocData(first);
    EXPECT_EQ(manager.count(), 1);
    // dbData must be used for this check: it answers null for an untracked database, while docData
    // would make the settings again.
    EXPECT_EQ(manager.dbData(first->database()), nullptr);
    EXPECT_EQ(manager.curData(), nullptr);
    EXPECT_NE(manager.dbData(second->database()), nullptr);
    manager.removeDocData(first);
    manager.removeDocData(nullptr);
    EXPECT_EQ(manager.count(), 1) << "an untracked document changes nothing";

    // Asked for again, the document's settings are made anew from its drawing
    // and become current.
    TqStSettingsDrawing* again = manager.docData(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(manager.count(), 2);
    EXPECT_EQ(again->database(), first->database());
    EXPECT_EQ(again->emptyValueString(), CString(L"первый"));
    EXPECT_EQ(manager.curData(), again);
    EXPECT_EQ(manager.dbData(first->database()), again);
    manager.removeDocData(second);
    manager.removeDocData(first);
    EXPECT_EQ(manager.count(), 0);
    EXPECT_EQ(manager.curData(), nullptr);
}

TEST_F(DocumentSettings, ASideDatabasePairedWithADocumentDoesNotStandForIt) {
    TqStSettingsDrawingManager manager;
    ZcApDocument* doc = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    ASSERT_EQ(zcDocManager->curDocument(), doc);
    // As when the module came after the document: the first settings asked
    // for are those of another drawing, paired with the current document.
    manager.removeDocData(doc);
    ZcDbDatabase side;
    TqStSettingsDrawing* ofSide = manager.dataForDatabase(&side);
    ASSERT_NE(ofSide, nullptr);
    ASSERT_EQ(manager.count(), 1);
    EXPECT_EQ(manager.documentAt(0), doc);
    // An entry paired with this document already exists, but its database is the side one. The
    // lookup must therefore compare databases too, and adds a second entry, taking the count from
    // 1 to 2.
    manager.documentBecameCurrent(doc);
    ASSERT_NE(manager.curData(), nullptr);
    EXPECT_EQ(manager.curData()->database(), doc->database());
    EXPECT_EQ(manager.count(), 2);
    EXPECT_EQ(manager.docData(doc), manager.curData());
    EXPECT_EQ(manager.dbData(&side), ofSide);
    // Both entries are paired with the document, so one call takes the count from 2 to 0.
    manager.removeDocData(doc);
    EXPECT_EQ(manager.count(), 0) << "the side database goes with the document";
}

TEST_F(DocumentSettings, TheOutputScaleIsTheObjectsModulesOne) {
    ZcApDocument* doc = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    TqStSettingsDrawing s(doc->database());
    EXPECT_EQ(s.outputScale(), 1.0);
    // No saveSettings follows: the value reaches the objects module's data for this database at
    // once, and a new settings object reads it from there.
    s.setOutputScale(500);
    ASSERT_NE(tqobSettingsDrawing(doc->database()), nullptr);
    EXPECT_EQ(tqobSettingsDrawing(doc->database())->outputScale(), 500.0);
    EXPECT_EQ(TqStSettingsDrawing(doc->database()).outputScale(), 500.0);
}

TEST_F(DocumentSettings, EachDrawingSavesItsOwnSettings) {
    TqStSettingsDrawingManager manager;
    ZcApDocument* first = nullptr;
    ZcApDocument* second = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(first), Zcad::eOk);
    ASSERT_EQ(zcDocManager->newDocument(second), Zcad::eOk);
    manager.dbData(first->database())->setEmptyValueString(L"первый");
    manager.dbData(second->database())->setEmptyValueString(L"второй");
    // The working drawing is the second; each drawing's save takes the
    // settings of the drawing being saved.
    for (ZcApDocument* doc : {first, second}) manager.dbData(doc->database())->saveSettings();
    // Fresh objects read what each drawing holds. Had saving used the current drawing's settings,
    // the first would show the second's text.
    EXPECT_EQ(TqStSettingsDrawing(first->database()).emptyValueString(), CString(L"первый"));
    EXPECT_EQ(TqStSettingsDrawing(second->database()).emptyValueString(), CString(L"второй"));
}

}  // namespace
