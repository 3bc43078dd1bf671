/*
 * Exercises the bands stacked above and below the grid of a profile view: where they sit, what
 * they draw, which objects and names they refer to and how they are filed. A band joins a view
 * through its band set, which gives it its location and its preceding neighbour; its height comes
 * from its style. Placing and drawing need these links, so the fixture supplies a database for the
 * styles and a view of known size from which the expected coordinates follow. The filing tests pin
 * the field order of version 5, then read records of versions 1 to 4, a newer one and a damaged
 * one.
 */
#include "tqprofileobjects/tqrsprofileviewband.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/scriptedsession.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "support/recordtesting.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using PvbBand = TqRsProfileViewBand;
using PvbTag = ZcDbDwgFiler::Tag;

// A drawing with band styles of the heights a test needs, and a view whose
// grid spans y 100 to 200 (elevations 0 to 20 at 5 units each) and x 10 to 410.
struct ProfileViewBand : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        // The working database is shared by the whole process. It is remembered here and put back
        // in TearDown, or later tests would find a pointer to a destroyed member.
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        view.setPosition(ZcGePoint3d(10, 100, 0));
        // The second factor stretches elevations: 20 units of elevation become 100 drawing units,
        // so the grid's top edge is at y = 100 + 20 * 5 = 200.
        EXPECT_TRUE(view.setScale(1.0, 5.0, 1.0));
        view.setStationElevation(0, 0, 400, 20);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    // The database takes over the style, and callers go on with its id. A test that wants to
    // change the style later has to open it by that id.
    ZcDbObjectId addBandStyle(double height, const wchar_t* name = L"Полоска") {
        auto* style = new TqDbProfileViewBandStyle();
        style->setHeight(height);
        style->setName(name);
        return tqtest::addObject(&database, style);
    }
    // Returns a band that nobody owns yet; appending it to a band set hands it over. The height
    // goes into a new style, since a band has no height of its own, and only the gap is kept in
    // the band.
    PvbBand* newBand(double height, double gap,
                     PvbBand::BandType type = PvbBand::kBandTypeProfile) {
        auto* band = new PvbBand(type);
        band->setStyle(addBandStyle(height));
        band->setGap(gap);
        return band;
    }

    // Members are destroyed in reverse order, so the view and its bands go before the database
    // that holds their styles.
    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    TqDbProfileView view;
};

// Takes the lower left corner and then the upper right one. The tolerance absorbs rounding in the
// sums and scales.
void expectSpan(const ZcGeBoundBlock2d& box, double x0, double y0, double x1, double y1) {
    EXPECT_NEAR(box.minPoint().x, x0, 1e-9);
    EXPECT_NEAR(box.minPoint().y, y0, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, x1, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, y1, 1e-9);
}

TEST_F(ProfileViewBand, BandsStackOffTheGridByTheirGapsAndHeights) {
    TqDbProfileViewBandSet* set = view.bandSet();
    // The gap is measured from the grid's lower edge and the band hangs under it: its top is 100 -
    // 5 = 95 and its bottom 95 - 8 = 87.
    PvbBand* below = newBand(8.0, 5.0);
    set->bandBottomAppend(below);
    EXPECT_EQ(below->location(), PvbBand::kBandLocationBottom);
    EXPECT_EQ(below->ownerProfileView(), &view);
    EXPECT_EQ(below->ownerBandSet(), set);
    expectSpan(below->acadBound(), 10, 87, 410, 95);
    EXPECT_NEAR(below->bottom(), 87.0, 1e-9);

    // Top bands grow upward from y = 200. The first spans 202 to 210; the second leaves its gap
    // above the first and not above the grid, so it spans 213 to 223.
    PvbBand* first = newBand(8.0, 2.0);
    PvbBand* second = newBand(10.0, 3.0);
    set->bandTopAppend(first);
    set->bandTopAppend(second);
    EXPECT_EQ(second->prevBand(), first);
    expectSpan(first->acadBound(), 10, 202, 410, 210);
    expectSpan(second->acadBound(), 10, 213, 410, 223);

    // A second bottom band hangs below the first.
    PvbBand* lower = newBand(6.0, 1.0);
    // Its top is 87 - 1 = 86 and its bottom 86 - 6 = 80, counted from the lower edge of the band
    // above it.
    set->bandBottomAppend(lower);
    expectSpan(lower->acadBound(), 10, 80, 410, 86);
}

TEST_F(ProfileViewBand, AReversedViewKeepsTheFullGridWidth) {
    auto* style = new TqDbProfileViewStyle();
    style->setGraphDirection(TqPf::kGraphRightToLeft);
    view.setStyleId(tqtest::addObject(&database, style));
    PvbBand* band = newBand(8.0, 5.0);
    view.bandSet()->bandBottomAppend(band);
    const ZcGeBoundBlock2d box = band->acadBound();
    // The width is checked as a difference, so the test does not depend on which side the reversed
    // grid extends to.
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 400.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 95.0, 1e-9);
}

TEST_F(ProfileViewBand, FrameAndTitleAreDrawnAlsoForAnInvisibleBand) {
    tqheadless::ScopedDocument doc;
    for (bool visible : {true, false}) {
        PvbBand* band = newBand(8.0, 5.0, PvbBand::kBandTypeVerticalGeometry);
        band->setVisibility(visible);
        band->setDescription(L"Проектная линия");
        ZcDbObjectId styleId = band->style();
        {
            TqDbProfileViewBandStyle* style = nullptr;
            ASSERT_EQ(zcdbOpenObject(style, styleId, ZcDb::kForWrite), Zcad::eOk);
            // The parts in <[ ]> are placeholders that drawing replaces with the band's type text
            // and its description.
            style->setTitleTextContent(L"<[Тип полоски]>: <[Описание полоски]>");
            // Closed before drawing, because an object open for write cannot be opened again for
            // reading.
            style->close();
        }
        // Removes the band of the previous pass, so that the new one hangs directly under the
        // grid.
        view.bandSet()->bandBottomRemoveAll();
        view.bandSet()->bandBottomAppend(band);
        RecordingWorldDraw wd;
        // The marker is passed in and moved on by the drawing: from 3 to 7, as many steps as there
        // are start points collected.
        int marker = 3;
        ZcArray<ZcGePoint2d> starts, ends;
        band->worldDraw(&wd, marker, starts, ends);
        EXPECT_EQ(marker, 7) << visible;
        EXPECT_EQ(starts.length(), 4);
        // The texts are joined before searching, so it does not matter how the title is split into
        // primitives.
        std::wstring all;
        for (const std::wstring& t : wd.texts()) all += t;
        EXPECT_NE(all.find(L"Вертикальная геометрия"), std::wstring::npos) << all;
        EXPECT_NE(all.find(L"Проектная линия"), std::wstring::npos) << all;
    }
}

TEST_F(ProfileViewBand, ABandWithoutAStyleDrawsNothing) {
    tqheadless::ScopedDocument doc;
    auto* band = new PvbBand(PvbBand::kBandTypeProfile);
    view.bandSet()->bandTopAppend(band);
    EXPECT_EQ(band->height(), 0.0);
    RecordingWorldDraw wd;
    int marker = 1;
    ZcArray<ZcGePoint2d> starts, ends;
    band->worldDraw(&wd, marker, starts, ends);
    // A band that draws nothing must not use up markers, or the numbering of whatever is drawn
    // next would shift.
    EXPECT_EQ(marker, 1);
    EXPECT_TRUE(wd.primitives().empty());
    // Nor does a band outside a view.
    PvbBand loose(PvbBand::kBandTypeProfile);
    loose.setStyle(addBandStyle(8.0));
    // This band has a style, and so a height of 8, but no view to give it a position.
    loose.worldDraw(&wd, marker, starts, ends);
    EXPECT_TRUE(wd.primitives().empty());
    EXPECT_EQ(loose.height(), 8.0);
}

TEST_F(ProfileViewBand, TypeTextsAndStationDataNames) {
    // Each text stands at the numeric value of its band type, so reordering the types breaks the
    // test. The value 5 gives an empty text.
    const wchar_t* texts[] = {L"Данные профиля",           L"Вертикальная геометрия",
                              L"Горизонтальная геометрия", L"Пикетажные данные",
                              L"Контроль нарушений",       L""};
    for (int t = 0; t < 6; ++t)
        EXPECT_EQ(PvbBand(static_cast<PvbBand::BandType>(t)).typeString(), texts[t]) << t;

    PvbBand profileData(PvbBand::kBandTypeProfile);
    EXPECT_EQ(profileData.stationDataNameString(), L"<НЕТ ЗНАЧЕНИЯ>");
    profileData.stationDataNameArray().append(L"a");
    profileData.stationDataNameArray().append(L"b");
    EXPECT_EQ(profileData.stationDataNameString(), L"a; b");
    // With two names stored there is no single name to give, so the answer is empty and not the
    // first of them.
    EXPECT_EQ(profileData.stationDataName(), L"");
    PvbBand stationData(PvbBand::kBandTypeStationData);
    stationData.stationDataNameArray() = profileData.stationDataNameArray();
    // A station-data band shows its one name instead of a joined list. Two names do not count as
    // one, and it shows nothing.
    EXPECT_EQ(stationData.stationDataNameString(), L"");
    stationData.setStationDataName(L"Колодцы");
    EXPECT_EQ(stationData.stationDataNameString(), L"Колодцы");
    // An empty name empties the list; it is not stored as an empty entry.
    stationData.setStationDataName(L"");
    EXPECT_EQ(stationData.stationDataNameArray().length(), 0);
}

TEST_F(ProfileViewBand, IdsAreValidatedAndAliasesGoThroughTheSet) {
    const ZcDbObjectId profile =
        tqtest::addToModelSpace(&database, proftest::profileOf({{0, 10}, {100, 12}}).release());
    const ZcDbObjectId alignment = tqtest::addToModelSpace(&database, new TqDbAlignment());
    PvbBand* band = newBand(8.0, 0.0);
    view.bandSet()->bandTopAppend(band);
    band->setProfile1(profile);
    // The setters check what kind of object an id names. An alignment is refused as a profile, a
    // profile is refused as an alignment, and the fields stay null.
    band->setProfile2(alignment);
    band->setAlignment(profile);
    EXPECT_EQ(band->profile1(), profile);
    EXPECT_TRUE(band->profile2().isNull());
    EXPECT_TRUE(band->alignment().isNull());
    band->setAlignment(alignment);
    EXPECT_EQ(band->alignment(), alignment);

    // With the alias switched on, the band's own profile1 no longer counts. The name is looked up
    // in the band set, so the result is null until the set knows "Проект".
    band->setUseAliasProfile1(true);
    band->setAliasProfile1(L"Проект");
    EXPECT_TRUE(band->profile1Work().isNull());
    ASSERT_TRUE(view.bandSet()->aliasAppend(L"Проект", profile));
    EXPECT_EQ(band->profile1Work(), profile);
    EXPECT_TRUE(PvbBand(PvbBand::kBandTypeProfile).profile1Work().isNull());
}

TEST_F(ProfileViewBand, ACopyTakesEverythingButOwnerAndNeighbours) {
    // Two bands are needed so that b has a preceding neighbour, which the copy must then lose.
    PvbBand* a = newBand(8.0, 1.0);
    PvbBand* b = newBand(8.0, 2.0, PvbBand::kBandTypeError);
    view.bandSet()->bandBottomAppend(a);
    view.bandSet()->bandBottomAppend(b);
    b->setDescription(L"Контроль");
    b->setUseStartStation(true);
    b->setStartStation(50.0);
    b->setStationDataName(L"Колодцы");
    b->styleSelector().append(0.0, 100.0, proftest::idOf(77));
    b->errorGsMarkerArray().append(5);
    const PvbBand copy(*b);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    // The copy is in no band set, so a link to a neighbour would be false. Its location is an
    // ordinary value and is kept.
    EXPECT_EQ(copy.prevBand(), nullptr);
    EXPECT_EQ(copy.type(), PvbBand::kBandTypeError);
    EXPECT_EQ(copy.location(), PvbBand::kBandLocationBottom);
    EXPECT_EQ(copy.description(), L"Контроль");
    EXPECT_EQ(copy.gap(), 2.0);
    EXPECT_TRUE(copy.useStartStation());
    EXPECT_EQ(copy.startStation(), 50.0);
    EXPECT_EQ(copy.stationDataName(), L"Колодцы");
    // The copy is const and the cast is there only to call these accessors; nothing is changed
    // through it.
    EXPECT_EQ(const_cast<PvbBand&>(copy).styleSelector().count(), 1);
    EXPECT_EQ(const_cast<PvbBand&>(copy).errorGsMarkerArray().length(), 1);
}

TEST_F(ProfileViewBand, StationRangesComeFromTheBandOrItsView) {
    PvbBand* band = newBand(8.0, 0.0);
    view.bandSet()->bandTopAppend(band);
    // Without limits of its own the band takes the view's range of 0 to 400, and both ends belong
    // to it.
    EXPECT_EQ(TqDbProfileViewBandStyle::inRange(0.0, band), 1);
    EXPECT_EQ(TqDbProfileViewBandStyle::inRange(400.0, band), 1);
    EXPECT_EQ(TqDbProfileViewBandStyle::inRange(401.0, band), 0);
    band->setUseStartStation(true);
    band->setStartStation(100.0);
    band->setUseEndStation(true);
    band->setEndStation(200.0);
    // Station 99 lies inside the view but before the band's own start of 100, so the band's limits
    // win once they are switched on.
    EXPECT_EQ(TqDbProfileViewBandStyle::inRange(99.0, band), 0);
    EXPECT_EQ(TqDbProfileViewBandStyle::inRange(150.0, band), 1);
    EXPECT_EQ(TqDbProfileViewBandStyle::inRange(300.0, band), 0);
    EXPECT_EQ(TqDbProfileViewBandStyle::inRange(1.0, nullptr), 0);
}

// ---- Filing

PvbBand pvbFullBand() {
    // The values differ from a new band's, so that a field lost in filing shows. The start 10.0,
    // the end 90.0, the gap 4.5 and the selector's range from 0.0 are also expected by the tests
    // below as the values that stay when a record does not supply them.
    PvbBand band(PvbBand::kBandTypeHorizontalGeometry);
    band.setVisibility(false);
    band.setStyle(proftest::idOf(11));
    band.setDescription(L"План");
    band.setGap(4.5);
    band.setAlignment(proftest::idOf(12));
    band.setProfile1(proftest::idOf(13));
    band.setUseAliasProfile1(true);
    band.setAliasProfile1(L"Земля");
    band.setProfile2(proftest::idOf(14));
    band.setUseAliasProfile2(true);
    band.setAliasProfile2(L"Проект");
    band.setUseStartStation(true);
    band.setStartStation(10.0);
    band.setUseEndStation(true);
    band.setEndStation(90.0);
    band.setWeeding(2.5);
    band.stationDataNameArray().append(L"a");
    band.stationDataNameArray().append(L"b");
    band.styleSelector().append(0.0, 1.0, proftest::idOf(15));
    return band;
}

TEST_F(ProfileViewBand, Version5IsWrittenInItsOrderAndReadBack) {
    const PvbBand band = pvbFullBand();
    ZcDbRecordingFiler selector;
    // The selector is filed by itself to learn how many items it takes, so the total can be
    // checked without fixing its layout here.
    ASSERT_EQ(const_cast<PvbBand&>(band).styleSelector().dwgOutFields(&selector), Zcad::eOk);
    ZcDbRecordingFiler whole;
    ASSERT_EQ(band.dwgOutFields(&whole), Zcad::eOk);
    // The order after the version is location, type, visibility, style, description, gap,
    // alignment, then each profile with its alias switch and alias, the two station limits with
    // their switches, and the weeding. The final integer is the number of names, and two strings
    // follow because the band has two; the selector comes after them.
    const std::vector<PvbTag> expected = {
        PvbTag::kInt32,         PvbTag::kInt8,   PvbTag::kInt8,   PvbTag::kBool,
        PvbTag::kHardPointerId, PvbTag::kString, PvbTag::kDouble, PvbTag::kSoftPointerId,
        PvbTag::kSoftPointerId, PvbTag::kBool,   PvbTag::kString, PvbTag::kSoftPointerId,
        PvbTag::kBool,          PvbTag::kString, PvbTag::kBool,   PvbTag::kDouble,
        PvbTag::kBool,          PvbTag::kDouble, PvbTag::kDouble, PvbTag::kInt32,
        PvbTag::kString,        PvbTag::kString};
    // Has to stop the test when it fails, since the loop below indexes the items without checking
    // their number.
    ASSERT_EQ(whole.items().size(), expected.size() + selector.items().size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(whole.items()[i].tag, expected[i]) << i;

    // Built with another type than the filed band, so the right type can only have come from the
    // record.
    PvbBand back(PvbBand::kBandTypeProfile);
    ASSERT_EQ(proftest::readBack(back, proftest::filedBytes(band)), Zcad::eOk);
    EXPECT_SAME_RECORD(proftest::filedBytes(back), proftest::filedBytes(band));
    EXPECT_EQ(back.type(), PvbBand::kBandTypeHorizontalGeometry);
    EXPECT_EQ(back.stationDataNameString(), L"a; b");
}

// The fields of a version 1 record, with the one station-data name.
void pvbWriteV1(ZcDbDwgFiler& f, std::uint32_t version, const wchar_t* name) {
    // Covers versions 1 to 4: the alignment is added from version 2, the selector from 3 and the
    // station limits from 4. The first byte is the location, 1 for bottom, and the second the
    // type, 3 for station data.
    f.writeUInt32(version);
    f.writeUInt8(1);
    f.writeUInt8(3);
    f.writeBool(true);
    f.writeHardPointerId(proftest::idOf(21));
    f.writeString(L"Старая");
    f.writeDouble(6.0);
    if (version >= 2) f.writeSoftPointerId(proftest::idOf(22));
    f.writeSoftPointerId(proftest::idOf(23));
    f.writeBool(false);
    f.writeString(L"");
    f.writeSoftPointerId(proftest::idOf(24));
    f.writeBool(false);
    f.writeString(L"");
    if (version >= 4) {
        f.writeBool(true);
        f.writeDouble(5.0);
        f.writeBool(true);
        f.writeDouble(15.0);
    }
    f.writeDouble(1.5);
    // One string with no count before it; version 5 writes a count and then the names.
    f.writeString(name);
    if (version >= 3) {
        TqRsStyleSelector selector;
        selector.append(2.0, 3.0, proftest::idOf(25));
        selector.dwgOutFields(&f);
    }
}

TEST_F(ProfileViewBand, OlderRecordsKeepWhatTheyLackAndOneName) {
    // A real alignment, so that there is something to keep when a version 1 record, which holds
    // none, is read.
    const ZcDbObjectId alignment = tqtest::addToModelSpace(&database, new TqDbAlignment());
    for (std::uint32_t version = 1; version <= 4; ++version) {
        PvbBand band = pvbFullBand();
        band.setAlignment(alignment);
        ZcDbDwgFiler filer;
        // Version 2 gets an empty name, which still has to become one entry, whereas
        // setStationDataName with an empty text clears the list.
        pvbWriteV1(filer, version, version == 2 ? L"" : L"Колодцы");
        ASSERT_EQ(proftest::readBack(band, filer.bytes()), Zcad::eOk) << version;
        EXPECT_EQ(band.stationDataNameArray().length(), 1) << version;
        EXPECT_EQ(band.type(), PvbBand::kBandTypeStationData);
        EXPECT_EQ(band.location(), PvbBand::kBandLocationBottom);
        EXPECT_EQ(band.gap(), 6.0);
        EXPECT_EQ(band.weeding(), 1.5);
        // What the version lacks stays (an id that names nothing reads as null).
        EXPECT_EQ(band.alignment(), version >= 2 ? ZcDbObjectId() : alignment) << version;
        EXPECT_EQ(band.useStartStation(), true);
        // 10.0 and 90.0 are what pvbFullBand set, and only version 4 replaces them with 5.0 and
        // 15.0. The switch checked above is true either way, so it tells nothing about the
        // version.
        EXPECT_EQ(band.startStation(), version >= 4 ? 5.0 : 10.0) << version;
        EXPECT_EQ(band.endStation(), version >= 4 ? 15.0 : 90.0) << version;
        const TqRsStyleSelector::Range range = band.styleSelector().at(0);
        EXPECT_EQ(range.from, version >= 3 ? 2.0 : 0.0) << version;
    }
}

TEST_F(ProfileViewBand, ANewerOrDamagedRecordIsRefused) {
    PvbBand band = pvbFullBand();
    const std::vector<std::uint8_t> before = proftest::filedBytes(band);
    ZcDbDwgFiler newer;
    // One above the newest version a band reads. Comparing the filed bytes shows that the refusal
    // left each filed field as it was.
    newer.writeUInt32(6);
    EXPECT_EQ(proftest::readBack(band, newer.bytes()), Zcad::eMakeMeProxy);
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    EXPECT_SAME_RECORD(proftest::filedBytes(band), before);

    // A name count beyond the record: the read fails, nothing else changes.
    std::vector<std::uint8_t> damaged;
    {
        ZcDbDwgFiler f;
        // Everything up to the count, then a count the record cannot hold.
        f.writeUInt32(5);
        f.writeUInt8(0);
        f.writeUInt8(0);
        f.writeBool(true);
        f.writeHardPointerId(proftest::idOf(1));
        f.writeString(L"");
        f.writeDouble(0);
        for (int i = 0; i < 2; ++i) f.writeSoftPointerId(proftest::idOf(1));
        f.writeBool(false);
        f.writeString(L"");
        f.writeSoftPointerId(proftest::idOf(1));
        f.writeBool(false);
        f.writeString(L"");
        f.writeBool(false);
        f.writeDouble(0);
        f.writeBool(false);
        f.writeDouble(0);
        f.writeDouble(0);
        // Claims 1000 names where one string follows, so the count has to be checked against the
        // data left.
        f.writeInt32(1000);
        f.writeString(L"a");
        damaged = f.bytes();
    }
    PvbBand target = pvbFullBand();
    EXPECT_EQ(proftest::readBack(target, damaged), Zcad::eInvalidInput);
    // The record's empty description and gap of 0 come before the bad count, so they have been
    // passed by the time the read fails. They may reach the band only after the count is accepted.
    // This differs from the station-data table, which keeps the rows read before a failure.
    EXPECT_EQ(target.description(), L"План");
    EXPECT_EQ(target.gap(), 4.5);
}

}  // namespace
