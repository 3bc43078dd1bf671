/*
 * Checks that the drawing settings survive a trip through the drawing's settings dictionary and
 * that the settings manager tracks the right drawings. The first tests build the settings object
 * directly on a bare database: constructing it loads, saveSettings writes, and a second object or
 * a key count shows what was stored. The later ones run with the module loaded and go through the
 * manager, which pairs a document and a database with one settings object. There the order of
 * calls matters, since a pair made for a side database belongs to the document current at that
 * moment.
 */
#include "tqobjects/tqobsettingsdrawing.h"

#include "tqbase/tqbssettingsdictionary.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjectstesting.h"

namespace {

using tqobjectstest::LoadedObjects;

// Every persistent member of the settings, with a value other than its default.
void changeAll(TqObSettingsDrawing& s) {
    // Each value has to differ from the one in expectDefaults, such as 500 against 1.0 here; an
    // equal value would let the round trip pass even if the member were never stored.
    s.setOutputScale(500);
    s.m_bShowDimension = 0;
    s.m_bBrkUsePlanOsnap = 0;
    s.m_bBrkShowText = 0;
    s.m_strBrkTextStyle = L"Стиль1";
    s.m_dBrkTextHeight = 2.5;
    s.m_strBrkTextColor = L"7";
    s.m_dBrkTextSpaceX = 1.25;
    s.m_dBrkTextSpaceY = -1.5;
    s.m_dBrkFaultOffset = 0.02;
    s.m_bBrkFaultShowSide = 0;
    s.m_dBrkFaultSideOffset = 0.3;
    s.m_strBrkFaultSideColor = L"2";
    s.m_bBndUsePlanOsnap = 0;
    s.m_bBndShowText = 0;
    s.m_strBndTextStyle = L"Стиль2";
    s.m_dBndTextHeight = 3.5;
    s.m_strBndTextColor = L"30";
    s.m_dBndTextSpaceX = 4.5;
    s.m_dBndTextSpaceY = 5.5;
    s.m_nGradePrecision = 3;
    s.m_nGradeUntType = 2;
}

// Pass false for withOutputScale when the drawing stores a scale of its own, so that the remaining
// 21 values can still be checked. The doubles are compared exactly.
void expectDefaults(const TqObSettingsDrawing& s, bool withOutputScale = true) {
    if (withOutputScale) {
        EXPECT_EQ(s.outputScale(), 1.0);
    }
    EXPECT_EQ(s.m_bShowDimension, 1);
    EXPECT_EQ(s.m_bBrkUsePlanOsnap, 1);
    EXPECT_EQ(s.m_bBrkShowText, 1);
    EXPECT_EQ(s.m_strBrkTextStyle, CString(L"ESKD1"));
    EXPECT_EQ(s.m_dBrkTextHeight, 0.1);
    EXPECT_EQ(s.m_strBrkTextColor, CString(L"105"));
    EXPECT_EQ(s.m_dBrkTextSpaceX, 0.0);
    EXPECT_EQ(s.m_dBrkTextSpaceY, 0.0);
    EXPECT_EQ(s.m_dBrkFaultOffset, 0.001);
    EXPECT_EQ(s.m_bBrkFaultShowSide, 1);
    EXPECT_EQ(s.m_dBrkFaultSideOffset, 0.1);
    EXPECT_EQ(s.m_strBrkFaultSideColor, CString(L"1"));
    EXPECT_EQ(s.m_bBndUsePlanOsnap, 1);
    EXPECT_EQ(s.m_bBndShowText, 1);
    EXPECT_EQ(s.m_strBndTextStyle, CString(L"ESKD1"));
    EXPECT_EQ(s.m_dBndTextHeight, 0.1);
    EXPECT_EQ(s.m_strBndTextColor, CString(L"170"));
    EXPECT_EQ(s.m_dBndTextSpaceX, 0.0);
    EXPECT_EQ(s.m_dBndTextSpaceY, 0.0);
    EXPECT_EQ(s.m_nGradePrecision, 0);
    EXPECT_EQ(s.m_nGradeUntType, 1);
}

// The keys a section of the drawing holds, as the settings dictionary reads them.
int keysIn(ZcDbDatabase* db, const wchar_t* section) {
    TqBsSettingsDictionary dict(db);
    // With false a missing section is not created, so counting leaves the drawing as it was. The
    // result -1 means there is no such section, which differs from 0 for a section without keys.
    if (dict.setSection(section, false) != Zcad::eOk) return -1;
    ZcDbObjectPointer<ZcDbXrecord> record(dict.keyId(), ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return -1;
    resbuf* chain = record->rbChain();  // a copy, ours to release
    int n = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) ++n;
    zcutRelRb(chain);
    // Two keys make a chain of four buffers, giving 2. An unpaired buffer would be lost in the
    // integer division.
    return n / 2;  // a name and a value per key
}

// GoogleTest builds a new fixture for each test, so no settings carry over from one test to the
// next.
struct Settings : ::testing::Test {
    ZcDbDatabase db;
};

TEST_F(Settings, ADrawingWithoutSettingsGivesTheDefaults) {
    TqObSettingsDrawing s(&db);
    EXPECT_EQ(s.database(), &db);
    expectDefaults(s);
    // Loading must not create the section: reading a drawing leaves it without settings.
    EXPECT_EQ(keysIn(&db, L"\\VELMORA\\Common"), -1);
}

TEST_F(Settings, AllTwentyTwoKeysRoundTrip) {
    TqObSettingsDrawing s(&db);
    changeAll(s);
    s.saveSettings();
    EXPECT_EQ(keysIn(&db, L"\\VELMORA\\Common"), 2);
    EXPECT_EQ(keysIn(&db, L"\\VELMORA\\Relief"), 20);

    TqObSettingsDrawing back(&db);
    // Filled by changeAll and never saved, so the comparison is with values set in code, not with
    // anything read from the drawing.
    TqObSettingsDrawing expected(nullptr);
    changeAll(expected);
    EXPECT_EQ(back.outputScale(), expected.outputScale());
    EXPECT_EQ(back.m_bShowDimension, expected.m_bShowDimension);
    EXPECT_EQ(back.m_bBrkUsePlanOsnap, expected.m_bBrkUsePlanOsnap);
    EXPECT_EQ(back.m_bBrkShowText, expected.m_bBrkShowText);
    EXPECT_EQ(back.m_strBrkTextStyle, expected.m_strBrkTextStyle);
    EXPECT_EQ(back.m_dBrkTextHeight, expected.m_dBrkTextHeight);
    EXPECT_EQ(back.m_strBrkTextColor, expected.m_strBrkTextColor);
    EXPECT_EQ(back.m_dBrkTextSpaceX, expected.m_dBrkTextSpaceX);
    EXPECT_EQ(back.m_dBrkTextSpaceY, expected.m_dBrkTextSpaceY);
    EXPECT_EQ(back.m_dBrkFaultOffset, expected.m_dBrkFaultOffset);
    EXPECT_EQ(back.m_bBrkFaultShowSide, expected.m_bBrkFaultShowSide);
    EXPECT_EQ(back.m_dBrkFaultSideOffset, expected.m_dBrkFaultSideOffset);
    EXPECT_EQ(back.m_strBrkFaultSideColor, expected.m_strBrkFaultSideColor);
    EXPECT_EQ(back.m_bBndUsePlanOsnap, expected.m_bBndUsePlanOsnap);
    EXPECT_EQ(back.m_bBndShowText, expected.m_bBndShowText);
    EXPECT_EQ(back.m_strBndTextStyle, expected.m_strBndTextStyle);
    EXPECT_EQ(back.m_dBndTextHeight, expected.m_dBndTextHeight);
    EXPECT_EQ(back.m_strBndTextColor, expected.m_strBndTextColor);
    EXPECT_EQ(back.m_dBndTextSpaceX, expected.m_dBndTextSpaceX);
    EXPECT_EQ(back.m_dBndTextSpaceY, expected.m_dBndTextSpaceY);
    EXPECT_EQ(back.m_nGradePrecision, expected.m_nGradePrecision);
    EXPECT_EQ(back.m_nGradeUntType, expected.m_nGradeUntType);

    // Saved again, the keys are replaced, not added.
    back.saveSettings();
    // Appended keys would have doubled the counts to 4 and 40.
    EXPECT_EQ(keysIn(&db, L"\\VELMORA\\Common"), 2);
    EXPECT_EQ(keysIn(&db, L"\\VELMORA\\Relief"), 20);
}

TEST_F(Settings, AnOutputScaleWithoutAReliefSectionKeepsTheOtherDefaults) {
    TqBsSettingsDictionary dict(&db);
    ASSERT_EQ(dict.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    // The literal must be a double: the test below shows that a scale written as the integer 200
    // is ignored.
    ASSERT_TRUE(dict.write(L"OutputScale", 500.0));
    TqObSettingsDrawing s(&db);
    EXPECT_EQ(s.outputScale(), 500.0);
    expectDefaults(s, false);
}

// Each key is stored with a type other than its member's: a real for a flag, an integer for a
// real, an integer for a text. The numbers also differ from the defaults, so a converted read
// would show, as 200 against 1.0.
TEST_F(Settings, KeysOfAnotherTypeAreNotRead) {
    TqBsSettingsDictionary dict(&db);
    ASSERT_EQ(dict.setSection(L"\\VELMORA\\Common", true), Zcad::eOk);
    ASSERT_TRUE(dict.write(L"ShowDimension", 0.0));
    ASSERT_TRUE(dict.write(L"OutputScale", 200));
    ASSERT_EQ(dict.setSection(L"\\VELMORA\\Relief", true), Zcad::eOk);
    ASSERT_TRUE(dict.write(L"strBrkTextStyle", 5));
    TqObSettingsDrawing s(&db);
    expectDefaults(s);
}

TEST(SettingsWithoutDatabase, LoadGivesDefaultsAndSaveWritesNothing) {
    // No document: the host has no working database.
    ASSERT_EQ(zcdbHostApplicationServices()->workingDatabase(), nullptr);
    TqObSettingsDrawing s;
    EXPECT_EQ(s.database(), nullptr);
    expectDefaults(s);
    changeAll(s);
    s.saveSettings();  // must not crash, nowhere to write
    // Loading with no database has to put the defaults back over the changed members, not leave
    // them as they are.
    s.loadSettings();
    expectDefaults(s);
}

using SettingsManager = LoadedObjects;

TEST_F(SettingsManager, ASaveWritesOnlyADrawingWhoseSettingsWereAskedFor) {
    // A drawing that was open before the module loaded is not tracked.
    ASSERT_TRUE(zcrxUnloadModule(L"TqObjects23.zrx"));
    ASSERT_TRUE(zcrxLoadModule(L"TqObjects23.zrx", false));
    // Taken only after the reload, because a pointer fetched earlier would belong to the unloaded
    // module.
    TqObSettingsManager* manager = tqobApplication()->m_pSettingsManager;
    ASSERT_NE(manager, nullptr);
    // dbData only looks a database up and gives null for an untracked one, while
    // tqobSettingsDrawing below starts tracking it.
    EXPECT_EQ(manager->dbData(db()), nullptr);
    EXPECT_EQ(tqobApplication()->OnkSaveMsg(), ZcRx::kRetOK);
    EXPECT_EQ(keysIn(db(), L"\\VELMORA\\Common"), -1);

    tqobSettingsDrawing(db())->setOutputScale(250);
    EXPECT_EQ(tqobApplication()->OnkSaveMsg(), ZcRx::kRetOK);
    EXPECT_EQ(keysIn(db(), L"\\VELMORA\\Common"), 2);
    EXPECT_EQ(keysIn(db(), L"\\VELMORA\\Relief"), 20);
    // A separate object loads from the drawing itself, so 250 proves the value was written and not
    // just held by the manager.
    EXPECT_EQ(TqObSettingsDrawing(db()).outputScale(), 250.0);
}

TEST_F(SettingsManager, ANewDocumentIsTrackedOnceAndMadeCurrent) {
    TqObSettingsManager* manager = tqobApplication()->m_pSettingsManager;
    ASSERT_EQ(manager->count(), 1);
    EXPECT_EQ(manager->documentAt(0), doc);
    EXPECT_EQ(manager->databaseAt(0), db());
    EXPECT_EQ(manager->curData(), manager->dataAt(0));
    // Repeated notices for a tracked document, and a null one, must add no second pair.
    manager->documentBecameCurrent(doc);
    manager->documentCreated(doc);
    manager->documentBecameCurrent(nullptr);
    EXPECT_EQ(manager->count(), 1);
    EXPECT_EQ(tqobSettingsDrawing(db()), manager->dataAt(0));
    // Undo recording is as it was around the creation.
    EXPECT_TRUE(db()->undoRecording());
}

TEST_F(SettingsManager, ASideDatabaseIsPairedWithTheCurrentDocumentOnce) {
    TqObSettingsManager* manager = tqobApplication()->m_pSettingsManager;
    ZcDbDatabase side;
    TqObSettingsDrawing* first = tqobSettingsDrawing(&side);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->database(), &side);
    EXPECT_EQ(tqobSettingsDrawing(&side), first);
    ASSERT_EQ(manager->count(), 2);
    EXPECT_EQ(manager->documentAt(1), doc);
    // Asking for the side database's settings also makes them the current ones.
    EXPECT_EQ(manager->curData(), first);
    zcDocManager->closeDocument(doc);
    doc = nullptr;
    // Closing the document drops both pairs, its own and the side database's.
    EXPECT_EQ(manager->count(), 0);
    EXPECT_EQ(manager->curData(), nullptr);
}

TEST_F(SettingsManager, DestroyingADocumentDropsOnlyItsOwnPairs) {
    TqObSettingsManager* manager = tqobApplication()->m_pSettingsManager;
    ZcApDocument* other = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(other), Zcad::eOk);
    // The first document must be current before the side database is asked for; paired with the
    // other one, its settings would go when that document closes.
    ASSERT_EQ(zcDocManager->setCurDocument(doc), Zcad::eOk);
    ZcDbDatabase side;
    TqObSettingsDrawing* sideSettings = tqobSettingsDrawing(&side);
    // One pair for each of the two documents and one for the side database.
    ASSERT_EQ(manager->count(), 3);

    ASSERT_EQ(zcDocManager->closeDocument(other), Zcad::eOk);
    ASSERT_EQ(manager->count(), 2);
    EXPECT_EQ(manager->documentAt(0), doc);
    EXPECT_EQ(manager->dbData(&side), sideSettings);
    EXPECT_NE(manager->dbData(db()), nullptr);
}

}  // namespace
