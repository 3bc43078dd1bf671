/*
 * Exercises the set of bands a profile view carries: one list above the grid (kind 0), one below
 * it (kind 1), and a list of named profile aliases. Bands get short descriptions, so a list's
 * order reads back as a string and can be compared together with the neighbour links. Fixtures
 * make a drawing the working database, because a default band looks up its style there. The filing
 * test reads a written set into one that already holds a band, then feeds in hand-made records
 * with an unknown version or a bad count.
 */
#include "tqprofileobjects/tqdbprofileviewbandset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"
#include "zrx/ap.h"
#include "support/recordtesting.h"

namespace {

using PvbsetBand = TqRsProfileViewBand;

// Makes its own database the working one for the length of a test. TearDown gives the previous one
// back before the member database is destroyed, so the host application is not left with a pointer
// to a dead object.
struct ProfileViewBandSet : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
};

// Hands back a raw pointer that the tests never delete: a set that accepts the band takes it over.
PvbsetBand* pvbsetBand(const wchar_t* description) {
    auto* band = new PvbsetBand(PvbsetBand::kBandTypeProfile);
    band->setDescription(description);
    return band;
}

// Joins the descriptions from index 0 upward, so with one-letter bands a list reads as a word,
// such as nab.
std::wstring pvbsetOrder(const TqDbProfileViewBandSet& set, unsigned short kind) {
    std::wstring order;
    for (int i = 0; i < set.count(kind); ++i) order += set.at(i, kind)->description().GetString();
    return order;
}

// Every band's links agree with its place in its list.
void expectLinked(const TqDbProfileViewBandSet& set, unsigned short kind) {
    const int n = set.count(kind);
    for (int i = 0; i < n; ++i) {
        PvbsetBand* band = set.at(i, kind);
        // At either end the missing neighbour must be null. With three bands, band 1 is expected
        // between at(0) and at(2), and band 2 has no next.
        EXPECT_EQ(band->prevBand(), i > 0 ? set.at(i - 1, kind) : nullptr) << i;
        EXPECT_EQ(band->nextBand(), i + 1 < n ? set.at(i + 1, kind) : nullptr) << i;
        EXPECT_EQ(band->location(),
                  kind == 0 ? PvbsetBand::kBandLocationTop : PvbsetBand::kBandLocationBottom);
    }
}

using LoadedBandSet = proftest::LoadedDrawingTest;

TEST_F(LoadedBandSet, ANewSetIsEmptyAndTheDefaultIsOneVerticalGeometryBand) {
    ZcDbDatabase* database = db();
    // The standard vertical-geometry band style of the working drawing.
    auto* style = new TqDbProfileViewBandStyle();
    style->setName(TqPf::kStandardStyleName);
    const ZcDbObjectId styleId = addStandard(TqPfStyleManager::kStyleBandVG, style);
    ASSERT_FALSE(styleId.isNull());
    TqDbProfileViewBandSet set;
    EXPECT_EQ(set.bandTopCount(), 0);
    EXPECT_EQ(set.bandBottomCount(), 0);
    EXPECT_EQ(set.aliasCount(), 0);
    set.bandTopAppend(pvbsetBand(L"t"));
    set.createDefault();
    EXPECT_EQ(set.bandTopCount(), 1);
    ASSERT_EQ(set.bandBottomCount(), 1);
    PvbsetBand* band = set.bandBottomFirst();
    EXPECT_EQ(band->type(), PvbsetBand::kBandTypeVerticalGeometry);
    EXPECT_EQ(band->gap(), 5.0);
    EXPECT_EQ(band->style(), styleId);
    EXPECT_EQ(band->ownerBandSet(), &set);

    // A drawing without the module's nodes: the band has no style.
    TqDbProfileViewBandSet bare;
    ZcDbDatabase empty;
    zcdbHostApplicationServices()->setWorkingDatabase(&empty);
    // The working database is switched just around this call and put back before the next ASSERT.
    // A failed ASSERT leaves the test at once, which would otherwise keep the host on a local
    // database about to be destroyed.
    bare.createDefault();
    zcdbHostApplicationServices()->setWorkingDatabase(database);
    ASSERT_EQ(bare.bandBottomCount(), 1);
    EXPECT_TRUE(bare.bandBottomFirst()->style().isNull());
}

TEST_F(ProfileViewBandSet, InsertingAndRemovingKeepTheLinks) {
    TqDbProfileViewBandSet set;
    PvbsetBand* alone = pvbsetBand(L"x");
    EXPECT_TRUE(set.bandTopInsertAt(0, alone));
    EXPECT_EQ(alone->prevBand(), nullptr);
    EXPECT_EQ(alone->nextBand(), nullptr);
    set.bandTopRemoveAll();

    set.bandTopAppend(pvbsetBand(L"a"));
    set.bandTopAppend(pvbsetBand(L"b"));
    PvbsetBand* former = set.bandTopFirst();
    PvbsetBand* first = pvbsetBand(L"n");
    ASSERT_TRUE(set.bandTopInsertAt(0, first));
    EXPECT_EQ(former->prevBand(), first);
    EXPECT_EQ(first->nextBand(), former);
    EXPECT_EQ(pvbsetOrder(set, 0), L"nab");
    expectLinked(set, 0);
    // Index 3 equals the count, so this insert appends: nab becomes nabz. Putting m at 2 then
    // gives nambz.
    ASSERT_TRUE(set.bandTopInsertAt(3, pvbsetBand(L"z")));
    ASSERT_TRUE(set.bandTopInsertAt(2, pvbsetBand(L"m")));
    EXPECT_EQ(pvbsetOrder(set, 0), L"nambz");
    expectLinked(set, 0);
    // A refused band stays the caller's.
    PvbsetBand outside(PvbsetBand::kBandTypeProfile);
    // Index 9 lies beyond the count of 5. The band is on the stack, so a set that kept it would
    // later hold a dangling pointer.
    EXPECT_FALSE(set.bandTopInsertAt(9, &outside));
    EXPECT_EQ(set.bandTopCount(), 5);

    set.bandBottomAppend(pvbsetBand(L"1"));
    set.bandBottomAppend(pvbsetBand(L"2"));
    set.bandBottomAppend(pvbsetBand(L"3"));
    ASSERT_TRUE(set.bandBottomRemoveAt(1));
    EXPECT_EQ(pvbsetOrder(set, 1), L"13");
    EXPECT_EQ(set.bandBottomFirst()->nextBand(), set.bandBottomLast());
    EXPECT_EQ(set.bandBottomLast()->prevBand(), set.bandBottomFirst());
    expectLinked(set, 1);
    // Indexes outside a list change nothing.
    EXPECT_FALSE(set.removeAt(2, 1));
    EXPECT_FALSE(set.removeAt(-1, 0));
    EXPECT_EQ(set.at(7, 1), nullptr);
    EXPECT_EQ(set.bandBottomAt(-1), nullptr);
    set.removeAt(0, 1);
    set.removeAt(0, 1);
    EXPECT_EQ(set.bandBottomCount(), 0);
    EXPECT_EQ(set.bandBottomFirst(), nullptr);
}

TEST_F(ProfileViewBandSet, AnInsertedFirstBandStacksNearestTheGrid) {
    auto* style = new TqDbProfileViewBandStyle();
    style->setHeight(10.0);
    const ZcDbObjectId styleId = tqtest::addObject(&database, style);
    TqDbProfileView view;
    view.setPosition(ZcGePoint3d(0, 0, 0));
    EXPECT_TRUE(view.setScale(1.0, 1.0, 1.0));
    view.setStationElevation(0, 0, 100, 50);
    TqDbProfileViewBandSet* set = view.bandSet();
    // The band n comes last in time but goes in at index 0, so a and b, already placed, must move
    // outward.
    for (const wchar_t* d : {L"a", L"b", L"n"}) {
        PvbsetBand* band = pvbsetBand(d);
        band->setStyle(styleId);
        band->setGap(2.0);
        if (*d == L'n')
            set->bandTopInsertAt(0, band);
        else
            set->bandTopAppend(band);
    }
    // The view's elevations run from 0 to 50 at scale 1, so the grid's top is at y 50. The bands
    // are 10 high with a gap of 2: n starts at 50 + 2 = 52, a at 52 + 10 + 2 = 64 and b at 76.
    EXPECT_NEAR(set->bandTopAt(0)->acadBound().minPoint().y, 52.0, 1e-9);
    EXPECT_NEAR(set->bandTopAt(1)->acadBound().minPoint().y, 64.0, 1e-9);
    EXPECT_NEAR(set->bandTopAt(2)->acadBound().minPoint().y, 76.0, 1e-9);
}

TEST_F(ProfileViewBandSet, MovesReplaceTheBandAndStopAtTheEnds) {
    TqDbProfileViewBandSet set;
    for (const wchar_t* d : {L"a", L"b", L"c"}) set.bandBottomAppend(pvbsetBand(d));
    // Up leads toward index 0 and down toward the end, so the first band cannot go up, the last
    // cannot go down, and index 5 names no band.
    EXPECT_FALSE(set.moveBandUp(0, 1));
    EXPECT_FALSE(set.moveBandDown(2, 1));
    EXPECT_FALSE(set.moveBandDown(5, 1));
    EXPECT_EQ(pvbsetOrder(set, 1), L"abc");
    // Band c at 2 changes places with b, giving acb; then a at 0 goes down past c, giving cab.
    EXPECT_TRUE(set.moveBandUp(2, 1));
    EXPECT_EQ(pvbsetOrder(set, 1), L"acb");
    EXPECT_TRUE(set.moveBandDown(0, 1));
    EXPECT_EQ(pvbsetOrder(set, 1), L"cab");
    expectLinked(set, 1);
}

TEST_F(ProfileViewBandSet, AliasesAreUniqueAndNamed) {
    const ZcDbObjectId profile =
        tqtest::addToModelSpace(&database, proftest::profileOf({{0, 1}, {10, 2}}).release());
    TqDbProfileViewBandSet set;
    EXPECT_TRUE(set.aliasAppend(L"Земля", profile));
    EXPECT_FALSE(set.aliasAppend(L"Земля", ZcDbObjectId()));
    EXPECT_FALSE(set.aliasAppend(L"", profile));
    // Appending does not check that the id names a profile; that shows when the alias is read.
    EXPECT_TRUE(set.aliasAppend(L"Проект", proftest::idOf(4242)));
    // An alias's own present name counts as taken too, so renaming it to itself fails.
    EXPECT_FALSE(set.aliasSetNameAt(0, L"Земля"));
    EXPECT_FALSE(set.aliasSetNameAt(0, L"Проект"));
    EXPECT_FALSE(set.aliasSetNameAt(0, L""));
    EXPECT_FALSE(set.aliasSetNameAt(5, L"Новое"));
    EXPECT_TRUE(set.aliasSetNameAt(0, L"Поверхность"));
    EXPECT_EQ(set.aliasProfileAt(L"Поверхность"), profile);
    // An id that names no profile reads as null.
    EXPECT_TRUE(set.aliasProfileAt(1).isNull());
    EXPECT_TRUE(set.aliasProfileAt(L"Нет").isNull());
    EXPECT_FALSE(set.aliasSetProfileAt(L"Нет", profile));
    EXPECT_TRUE(set.aliasSetProfileAt(L"Проект", profile));
    EXPECT_EQ(set.aliasProfileAt(1), profile);
    EXPECT_TRUE(set.aliasRemoveAt(0));
    EXPECT_FALSE(set.aliasRemoveAt(3));
    EXPECT_EQ(set.aliasNameAt(0), L"Проект");
    set.aliasRemoveAll();
    EXPECT_EQ(set.aliasCount(), 0);
}

// The target belongs to a view and the source stands alone. Copied bands must be new objects owned
// by the target's view, and the target's three bottom bands must go, since the source has none.
TEST_F(ProfileViewBandSet, AssignmentCopiesTheBandsAndAliases) {
    TqDbProfileView view;
    TqDbProfileViewBandSet* target = view.bandSet();
    for (const wchar_t* d : {L"1", L"2", L"3"}) target->bandBottomAppend(pvbsetBand(d));
    TqDbProfileViewBandSet source;
    source.bandTopAppend(pvbsetBand(L"a"));
    source.bandTopAppend(pvbsetBand(L"b"));
    source.aliasAppend(L"Проект", ZcDbObjectId());
    source.setBlockName(L"Блок");
    *target = source;
    EXPECT_EQ(target->bandBottomCount(), 0);
    EXPECT_EQ(pvbsetOrder(*target, 0), L"ab");
    EXPECT_NE(target->bandTopFirst(), source.bandTopFirst());
    EXPECT_EQ(target->bandTopFirst()->ownerProfileView(), &view);
    EXPECT_EQ(target->aliasNameAt(0), L"Проект");
    EXPECT_EQ(target->blockName(), L"Блок");
    expectLinked(*target, 0);
}

TEST_F(ProfileViewBandSet, FilingRoundTripsAndABadBandKeepsThoseBeforeIt) {
    TqDbProfileViewBandSet set;
    set.setInsertBlock(true);
    set.setBlockName(L"Полосы");
    set.bandTopAppend(pvbsetBand(L"a"));
    set.bandBottomAppend(pvbsetBand(L"b"));
    set.bandBottomAppend(pvbsetBand(L"c"));
    set.aliasAppend(L"Земля", proftest::idOf(31));
    const std::vector<std::uint8_t> bytes = proftest::filedBytes(set);
    TqDbProfileViewBandSet back;
    // This band has to vanish, because reading replaces the content instead of adding to it.
    back.bandTopAppend(pvbsetBand(L"old"));
    ASSERT_EQ(proftest::readBack(back, bytes), Zcad::eOk);
    EXPECT_TRUE(back.insertBlock());
    EXPECT_EQ(back.blockName(), L"Полосы");
    EXPECT_EQ(pvbsetOrder(back, 0), L"a");
    EXPECT_EQ(pvbsetOrder(back, 1), L"bc");
    expectLinked(back, 1);
    EXPECT_EQ(back.aliasNameAt(0), L"Земля");
    EXPECT_SAME_RECORD(proftest::filedBytes(back), bytes);

    // Two top bands, the second of a version this build does not know.
    ZcDbDwgFiler filer;
    // The record is built by hand in the order the set reads it: the base class's part, the
    // version 1, the insert flag, the block name and the count of top bands.
    ASSERT_EQ(set.TqDbLabelSet::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(1);
    filer.writeBool(false);
    filer.writeString(L"");
    filer.writeInt32(2);
    PvbsetBand kept(PvbsetBand::kBandTypeProfile);
    kept.setDescription(L"kept");
    kept.dwgOutFields(&filer);
    // The second band's record is no more than this version number, and reading must stop there
    // with the first band already in the list.
    filer.writeUInt32(6);
    TqDbProfileViewBandSet partial;
    EXPECT_EQ(proftest::readBack(partial, filer.bytes()), Zcad::eMakeMeProxy);
    EXPECT_EQ(pvbsetOrder(partial, 0), L"kept");

    // A band count the record cannot hold.
    ZcDbDwgFiler damaged;
    ASSERT_EQ(set.TqDbLabelSet::dwgOutFields(&damaged), Zcad::eOk);
    damaged.writeUInt32(1);
    damaged.writeBool(false);
    damaged.writeString(L"");
    damaged.writeInt32(-3);
    TqDbProfileViewBandSet refused;
    EXPECT_EQ(proftest::readBack(refused, damaged.bytes()), Zcad::eInvalidInput);
    EXPECT_EQ(refused.bandTopCount(), 0);

    ZcDbDwgFiler newer;
    ASSERT_EQ(set.TqDbLabelSet::dwgOutFields(&newer), Zcad::eOk);
    // Nothing follows the version 2, so the refusal can rest on that number alone.
    newer.writeUInt32(2);
    EXPECT_EQ(proftest::readBack(refused, newer.bytes()), Zcad::eMakeMeProxy);
}

}  // namespace
