/*
 * Exercises helpers that find, create or revive records in a drawing's symbol tables and
 * dictionaries, addressing them by name and getting back object ids, open objects or status codes.
 * The calls take no database, so they depend on the fixture's document being the host's working
 * one, which the first test asserts. Results are then read back by opening the record itself. A
 * test closes what it opened before the next helper has to open the same object.
 */
#include "tqutilities/tqutsymboltables.h"

#include <cmath>

#include "headless/scriptedsession.h"

namespace {

struct SymbolTables : ::testing::Test {
    tqheadless::ScopedDocument doc;
    ZcDbDatabase* db() { return doc.database(); }
    // Counts by walking the whole table. The iterator belongs to the caller and is deleted here,
    // and the table is closed so that later calls can open it for write.
    int textStyleCount() {
        ZcDbTextStyleTable* table = nullptr;
        EXPECT_EQ(db()->getTextStyleTable(table, ZcDb::kForRead), Zcad::eOk);
        ZcDbTextStyleTableIterator* it = nullptr;
        table->newIterator(it);
        int n = 0;
        for (; !it->done(); it->step()) ++n;
        delete it;
        table->close();
        return n;
    }
};

TEST_F(SymbolTables, LookupStatuses) {
    ASSERT_EQ(zcdbHostApplicationServices()->workingDatabase(), db());
    ZcDbObjectId id;
    // A null name has a status of its own, 33, while an empty name and an unknown one share 22.
    EXPECT_EQ(tqdbGetTextStyleIdFromString(nullptr, id), 33);
    EXPECT_EQ(tqdbGetTextStyleIdFromString(L"", id), 22);
    EXPECT_EQ(tqdbGetTextStyleIdFromString(L"Missing", id), 22);
    // None of the three failed lookups may have written to the id.
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(tqdbGetTextStyleIdFromString(L"Standard", id), Zcad::eOk);
    EXPECT_FALSE(id.isNull());
    ZcDbObjectId layer;
    EXPECT_EQ(tqdbGetLayerIdFromString(L"0", layer), Zcad::eOk);
    EXPECT_NE(tqdbGetLayerIdFromString(L"Nowhere", layer), Zcad::eOk);
    ZcDbObjectId dim;
    EXPECT_EQ(tqdbGetDimStyleIdFromString(L"Standard", dim), Zcad::eOk);
    EXPECT_FALSE(tqdbGetTableStyleIdFromString(L"Missing", id));
    EXPECT_EQ(tqdbGetLayerObject(L"Nowhere", ZcDb::kForRead), nullptr);
    // The record comes back open, so the caller has to close it.
    ZcDbLayerTableRecord* zero = tqdbGetLayerObject(L"0", ZcDb::kForRead);
    ASSERT_NE(zero, nullptr);
    zero->close();
}

TEST_F(SymbolTables, AddLayerMakesOrRevivesALayer) {
    ZcDbObjectId blank;
    // A name made only of blanks yields the existing layer 0 and its id, not a new layer.
    ASSERT_EQ(tqdbAddLayer(L"   ", blank, 3, ZcDb::kLnWt025), Zcad::eOk);
    ZcDbObjectId zero;
    tqdbGetLayerIdFromString(L"0", zero);
    EXPECT_EQ(blank, zero);

    // The name goes to the table as given, both blanks kept, never trimmed.
    ZcDbObjectId spaced;
    ASSERT_EQ(tqdbAddLayer(L" A ", spaced, 3, ZcDb::kLnWt025), Zcad::eOk);
    ZcDbObjectId found;
    EXPECT_NE(tqdbGetLayerIdFromString(L"A", found), Zcad::eOk) << "never trimmed";
    ASSERT_EQ(tqdbGetLayerIdFromString(L" A ", found), Zcad::eOk);
    EXPECT_EQ(found, spaced);

    ZcDbObjectId id;
    ASSERT_EQ(tqdbAddLayer(L"Roads", id, 5, ZcDb::kLnWt050), Zcad::eOk);
    ZcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(zcdbOpenObject(layer, id, ZcDb::kForWrite), Zcad::eOk);
    layer->setIsOff(true);
    layer->setIsFrozen(true);
    layer->setIsLocked(true);
    // Closed first, because the next helpers must open this same record.
    layer->close();
    EXPECT_TRUE(tqdbIsLayerLocked(id));

    ZcDbObjectId again;
    // Adding an existing name returns the old id and switches the layer on, thawed and unlocked.
    // The colour and line weight passed are ignored: 5 and kLnWt050 stay, not 1 and kLnWt100.
    ASSERT_EQ(tqdbAddLayer(L"Roads", again, 1, ZcDb::kLnWt100), Zcad::eOk);
    EXPECT_EQ(again, id);
    ASSERT_EQ(zcdbOpenObject(layer, id, ZcDb::kForRead), Zcad::eOk);
    EXPECT_FALSE(layer->isOff());
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_FALSE(layer->isLocked());
    EXPECT_EQ(layer->color().colorIndex(), 5);
    EXPECT_EQ(layer->lineWeight(), ZcDb::kLnWt050);
    layer->close();
    EXPECT_FALSE(tqdbIsLayerLocked(id));
    // A null id counts as not locked.
    EXPECT_FALSE(tqdbIsLayerLocked(ZcDbObjectId()));
}

TEST_F(SymbolTables, TheStandardTextStylesAreAddedOnce) {
    const int before = textStyleCount();
    ASSERT_EQ(tqutCreateTextStyleESKD1(), Zcad::eOk);
    ASSERT_EQ(tqutCreateTextStyleESKD1(), Zcad::eOk);
    ASSERT_EQ(tqutCreateTextStyleGost2304(), Zcad::eOk);
    // Two styles for three calls: the repeated ESKD1 call succeeds but adds nothing.
    EXPECT_EQ(textStyleCount(), before + 2);

    ZcDbObjectId id;
    ASSERT_EQ(tqdbGetTextStyleIdFromString(L"ESKD1", id), Zcad::eOk);
    ZcDbTextStyleTableRecord* style = nullptr;
    ASSERT_EQ(zcdbOpenObject(style, id, ZcDb::kForRead), Zcad::eOk);
    // Compared exactly, so the angle must be stored as the literal 0.2617 radians. Converting 15
    // degrees would give 0.261799 and fail.
    EXPECT_EQ(style->obliquingAngle(), 0.2617);
    EXPECT_EQ(style->xScale(), 1.2);
    EXPECT_EQ(style->textSize(), 0.0);
    const ZCHAR* font = nullptr;
    style->fileName(font);
    EXPECT_STREQ(font, L"eskd1.shx");
    style->close();

    ASSERT_EQ(tqdbGetTextStyleIdFromString(L"ГОСТ 2.304", id), Zcad::eOk);
    ASSERT_EQ(zcdbOpenObject(style, id, ZcDb::kForRead), Zcad::eOk);
    EXPECT_EQ(style->obliquingAngle(), 0.0);
    EXPECT_EQ(style->xScale(), 1.0);
    style->fileName(font);
    EXPECT_STREQ(font, L"CS_Gost2304.shx");
    style->close();
}

TEST_F(SymbolTables, AddTextStyleConvertsDegreesAndKeepsAnExistingStyle) {
    ZcDbObjectId id;
    ASSERT_EQ(tqdbAddTextStyle(id, L"Slanted", L"txt.shx", 3.0, 0.8, 15.0, 0), Zcad::eOk);
    ZcDbObjectId again;
    // An existing name succeeds and returns the first id, and every other argument is dropped, so
    // the size read below is 3.0 and not 9.0.
    ASSERT_EQ(tqdbAddTextStyle(again, L"Slanted", L"other.shx", 9.0, 2.0, 45.0, 0), Zcad::eOk);
    EXPECT_EQ(again, id);
    ZcDbTextStyleTableRecord* style = nullptr;
    ASSERT_EQ(zcdbOpenObject(style, id, ZcDb::kForRead), Zcad::eOk);
    // The angle goes in as degrees and is stored as radians: 15 becomes about 0.2618.
    EXPECT_NEAR(style->obliquingAngle(), 15.0 * M_PI / 180, 1e-15);
    EXPECT_EQ(style->textSize(), 3.0);
    style->close();
}

TEST_F(SymbolTables, CurrentDimStyleTakesTheStylesValues) {
    ZcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db()->getDimStyleTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* style = new ZcDbDimStyleTableRecord();
    style->setName(L"Roads");
    style->setDimtxt(3.5);
    ZcDbObjectId id;
    ASSERT_EQ(table->add(id, style), Zcad::eOk);
    // Both the record and its table must be closed before the helper looks the style up.
    style->close();
    table->close();
    EXPECT_EQ(tqedSetCurrentDimStyle(L"Roads"), Zcad::eOk);
    EXPECT_EQ(db()->dimstyle(), id);
    // Setting the style must also copy its values into the database's own dimension variables, not
    // just change the current id.
    EXPECT_EQ(db()->dimtxt(), 3.5);
    // A failed call leaves the current style as it was.
    EXPECT_NE(tqedSetCurrentDimStyle(L"Missing"), Zcad::eOk);
    EXPECT_EQ(db()->dimstyle(), id);
}

TEST_F(SymbolTables, TheDictionaryIsFoundAgainOnTheSecondCall) {
    ZcDbDictionary* first = tqutGetDictionary(L"TQ_TEST");
    ASSERT_NE(first, nullptr);
    const ZcDbObjectId id = first->objectId();
    EXPECT_EQ(first->numEntries(), 0);
    // The dictionary is returned open, so it is closed before the second call opens it again.
    first->close();
    ZcDbDictionary* second = tqutGetDictionary(L"TQ_TEST");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->objectId(), id);
    second->close();
}

TEST_F(SymbolTables, AnEntityOnALockedLayerIsLocked) {
    ZcDbObjectId layerId;
    ASSERT_EQ(tqdbAddLayer(L"Fixed", layerId, 1, ZcDb::kLnWtByLayer), Zcad::eOk);
    ZcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(zcdbOpenObject(layer, layerId, ZcDb::kForWrite), Zcad::eOk);
    layer->setIsLocked(true);
    layer->close();
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    line->setLayer(layerId);
    ZcDbBlockTableRecord* ms = tqdbGetBlockDefinition(L"*Model_Space", ZcDb::kForWrite);
    ASSERT_NE(ms, nullptr);
    ZcDbObjectId lineId;
    // Once appended, the line belongs to the database, so it is closed and not deleted.
    ASSERT_EQ(ms->appendZcDbEntity(lineId, line), Zcad::eOk);
    line->close();
    ms->close();
    EXPECT_TRUE(tqdbIsEntityLayerLocked(lineId));
    EXPECT_FALSE(tqdbIsEntityLayerLocked(ZcDbObjectId()));
}

}  // namespace
