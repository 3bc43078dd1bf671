/*
 * Checks corridor surface descriptions: defaults and code list on a free-standing object, then
 * naming, interval order, sample lines, interpolation and filing against a corridor cut at station
 * 40. The fixture puts an alignment and its corridor into the database and keeps only their ids
 * and the two interval numbers. Tests that need the corridor open it for write and hold that
 * pointer as long as they use references to its descriptions. The last two tests go through the
 * object manager, which builds surface names from the drawing's settings and adds description
 * objects to a database.
 */
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbcorridorsurfacedesc.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::LoadedCorridor;
using tqcrtest::numbersOf;
using tqcrtest::switchesOf;

// A straight alignment from (0, 0) to (100, 0) named "Ось" and its corridor,
// cut into the intervals [0, 40] and [40, 100].
struct Surfaces : LoadedCorridor {
    ZcDbObjectId alignmentId, corridorId;
    // Interval numbers, not indices: a description lists intervals by number, and the tests use 77
    // and 99 as numbers the corridor does not have.
    int early = 0, late = 0;

    // The base SetUp comes first because db() is needed for everything below. The alignment must
    // be in the database before the corridor, which is built from its id.
    void SetUp() override {
        LoadedCorridor::SetUp();
        auto* axis = new TqDbAlignment();
        axis->setName(L"Ось");
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {100, 0}})));
        alignmentId = tqtest::addToModelSpace(db(), axis);
        corridorId = tqcrtest::addCorridorCutAt40(db(), alignmentId, early, late);
        auto open = corridor();
        // Later tests take index 0 for the early interval and index 1 for the late one, with 40
        // belonging to both, so a wrong cut stops here.
        ASSERT_EQ(open->intervalAt(0).stationEnd(), 40.0);
        ASSERT_EQ(open->intervalAt(1).stationStart(), 40.0);
    }
    // The corridor stays open for write until the returned pointer goes away; the one used in
    // SetUp is released at its end, which lets a test open the corridor again.
    ZcDbObjectPointer<TqDbCorridorData> corridor() {
        return ZcDbObjectPointer<TqDbCorridorData>(corridorId, ZcDb::kForWrite);
    }
};

// firstSwitch follows the kind: false for 0, true otherwise. Codes of kinds 0 and 1 together
// therefore cover both values of it in the filing test.
TqCrSelectedCode makeCode(const wchar_t* text, int kind, int extra) {
    TqCrSelectedCode code;
    code.code = text;
    code.codeKind = kind;
    code.firstSwitch = kind != 0;
    code.secondSwitch = true;
    code.extraValue = extra;
    return code;
}

TEST(TqRsCorridorSurfaceDescription, DefaultsCodesAndSwitches) {
    TqRsCorridorSurfaceDescription d;
    EXPECT_EQ(d.corridorData(), nullptr);
    EXPECT_TRUE(d.name().IsEmpty());
    EXPECT_TRUE(d.description().IsEmpty());
    EXPECT_FALSE(d.drawBreaklines());
    EXPECT_TRUE(d.styleId().isNull());
    EXPECT_EQ(d.boundaryType(), 0);
    EXPECT_EQ(d.directionType(), 0);
    EXPECT_EQ(d.priorityLink(), 0);
    EXPECT_TRUE(d.autoUpdate());
    EXPECT_EQ(d.useDifferentTypeLinks(), 1);
    EXPECT_EQ(d.intervalCount(), 0);
    EXPECT_EQ(d.numCodes(), 0);
    d.setUseDifferentTypeLinks(0);
    EXPECT_EQ(d.useDifferentTypeLinks(), 0);
    // Any nonzero value is reduced to 1, so 7 reads back as 1.
    d.setUseDifferentTypeLinks(7);
    EXPECT_EQ(d.useDifferentTypeLinks(), 1);
    // Without corridor data a name is stored as given.
    d.setName(L"Road");
    EXPECT_EQ(d.name(), CString(L"Road"));

    d.appendCode(makeCode(L"A", 0, 0));
    ZcArray<TqCrSelectedCode> more;
    more.append(makeCode(L"B", 1, 0));
    more.append(makeCode(L"C", 1, 0));
    d.appendCode(more);
    ASSERT_EQ(d.numCodes(), 3);
    // With three codes the valid indices are 0 to 2; one past the end and a negative index are
    // both ignored.
    d.removeCodeAt(3);
    d.removeCodeAt(-1);
    EXPECT_EQ(d.numCodes(), 3);
    // Removing "A" leaves "B", "C", so index 1 now means "C" and it is "C" that "D" replaces.
    d.removeCodeAt(0);
    d.setCodeAt(1, makeCode(L"D", 0, 0));
    ZcArray<TqCrSelectedCode> codes;
    // The array starts non-empty to show that getCodes replaces its content: two codes come back,
    // not three.
    codes.append(makeCode(L"old", 0, 0));
    d.getCodes(codes);
    ASSERT_EQ(codes.length(), 2);
    EXPECT_EQ(codes[0].code, CString(L"B"));
    EXPECT_EQ(codes[1].code, CString(L"D"));
    EXPECT_EQ(codes[1].codeKind, 0);
    d.removeAllCodes();
    EXPECT_EQ(d.numCodes(), 0);
}

TEST_F(Surfaces, NamesAreUniqueAmongTheCorridorsDescriptions) {
    auto open = corridor();
    // All three are created before any reference is taken, so no reference is held across a
    // creation.
    for (int i = 0; i < 3; ++i) open->createSurfaceDescription();
    TqRsCorridorSurfaceDescription& a = open->surfaceDescriptionAt(0);
    TqRsCorridorSurfaceDescription& b = open->surfaceDescriptionAt(1);
    TqRsCorridorSurfaceDescription& c = open->surfaceDescriptionAt(2);
    EXPECT_EQ(c.corridorData(), open.object());
    EXPECT_EQ(c.ownerDbObject(), open.object());
    // setNameNoCheck skips the uniqueness search and so can set up the clash. "Road" and "Road
    // (1)" are both taken, and the search goes on to "Road (2)".
    a.setNameNoCheck(L"Road");
    b.setNameNoCheck(L"Road (1)");
    c.setName(L"Road");
    EXPECT_EQ(c.name(), CString(L"Road (2)"));
    // Its own name again: nothing, even when another one bears it.
    c.setNameNoCheck(L"Road");
    c.setName(L"Road");
    EXPECT_EQ(c.name(), CString(L"Road"));
    // The record's own name takes part in the comparison.
    c.setNameNoCheck(L"Other");
    // Here "Road" belongs to a and "Road (1)" to b itself. Its own name counts as taken too, so b
    // moves on to "Road (2)" instead of keeping what it has.
    b.setName(L"Road");
    EXPECT_EQ(b.name(), CString(L"Road (2)"));
    // Compared case-sensitively.
    c.setName(L"road");
    EXPECT_EQ(c.name(), CString(L"road"));
}

TEST_F(Surfaces, IntervalsAreKeptInStationOrderOnceEach) {
    auto open = corridor();
    TqRsCorridorSurfaceDescription& d =
        open->surfaceDescriptionAt(open->createSurfaceDescription());
    // The late interval is added first so that the early one has to be inserted, not merely
    // appended. The switch must move along with its number: the lists end as early/false,
    // late/true.
    d.addInterval(late, true);
    // Ending where the listed one starts: in front of it.
    d.addInterval(early, false);
    EXPECT_EQ(numbersOf(d), (std::vector<int>{early, late}));
    EXPECT_EQ(switchesOf(d), (std::vector<bool>{false, true}));
    // Listed once, the switch kept.
    d.addInterval(early, true);
    EXPECT_EQ(numbersOf(d), (std::vector<int>{early, late}));
    EXPECT_FALSE(d.useImplicitStationsAtNumber(early));
    // Unknown numbers go to the end; removing an unlisted one or a bad
    // index changes nothing.
    d.addInterval(77, true);
    // Neither 99 nor the indices 3 and -1 match one of the three entries, which occupy 0 to 2.
    d.removeIntervalAtNumber(99);
    d.removeIntervalAt(3);
    d.removeIntervalAt(-1);
    EXPECT_EQ(numbersOf(d), (std::vector<int>{early, late, 77}));
    EXPECT_TRUE(d.isIntervalExists(77));
    EXPECT_FALSE(d.isIntervalExists(99));
    // An unlisted number reads as false, the same as a listed one whose switch is off;
    // isIntervalExists tells the two apart.
    EXPECT_FALSE(d.useImplicitStationsAtNumber(99));
    d.setUseImplicitStationsAtNumber(early, true);
    d.setUseImplicitStationsAtNumber(late, false);
    EXPECT_EQ(switchesOf(d), (std::vector<bool>{true, false, true}));

    // The corridor loses the early interval: it and 77 go with their
    // switches.
    open->removeIntervalAt(0);
    // Entries 0 and 2 of {early, late, 77} leave, and the switches {true, false, true} shrink to
    // the false that belonged to late.
    d.updateIntervals();
    EXPECT_EQ(numbersOf(d), (std::vector<int>{late}));
    EXPECT_EQ(switchesOf(d), (std::vector<bool>{false}));
    d.removeIntervalAtNumber(late);
    EXPECT_EQ(d.intervalCount(), 0);
    EXPECT_EQ(d.getSampleLines().length(), 0);
}

TEST_F(Surfaces, SampleLinesOfTheListedIntervalsTheCorridorKnows) {
    const ZcDbObjectId sectionsId = tqtest::addToModelSpace(db(), new TqDbSections());
    // The link is set in both directions, sections to alignment and alignment to sections. Each
    // temporary pointer closes its object at the end of the statement, so the next one can open
    // it.
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->setAlignmentId(alignmentId);
    ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setSectionsId(sectionsId);
    std::vector<ZcDbObjectId> lines;
    // Stations 10 and 30 fall into [0, 40], 70 into [40, 100]: two lines for the early interval,
    // three once both are listed.
    for (double station : {10.0, 30.0, 70.0}) {
        auto* line = new TqDbSampleLine();
        line->setSectionsId(sectionsId);
        line->setStation(station);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), line);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
        ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
        lines.push_back(id);
    }
    auto open = corridor();
    TqRsCorridorSurfaceDescription& d =
        open->surfaceDescriptionAt(open->createSurfaceDescription());
    d.addInterval(early, false);
    // 77 names no interval of the corridor and so contributes no lines.
    d.addInterval(77, true);
    ZcArray<ZcDbObjectId> got = d.getSampleLines();
    ASSERT_EQ(got.length(), 2);
    EXPECT_EQ(got[0], lines[0]);
    EXPECT_EQ(got[1], lines[1]);
    d.addInterval(late, false);
    EXPECT_EQ(d.getSampleLines().length(), 3);
}

// Opens the protected interpolation test.
struct InterpolationProbe : TqRsCorridorSurfaceDescription {
    using TqRsCorridorSurfaceDescription::isInterpolated;
    using TqRsCorridorSurfaceDescription::TqRsCorridorSurfaceDescription;
};

TEST_F(Surfaces, InterpolationFollowsTheCorridorsFirstIntervalsByPosition) {
    auto open = corridor();
    // Only the second interval interpolates, so a result of 1 means that [40, 100] was examined
    // and contains the station.
    open->intervalAt(0).intervalSampleData().setInterpolate(false);
    open->intervalAt(1).intervalSampleData().setInterpolate(true);
    InterpolationProbe probe(open.object());
    // Nothing listed: no interval is examined.
    EXPECT_EQ(probe.isInterpolated(50), 0);
    // One listed (whichever): only the corridor's first interval counts.
    probe.addInterval(late, false);
    // The list's length sets how many corridor intervals are examined, counted from the first.
    // With one listed, only [0, 40] is looked at, and 50 lies outside it although the listed
    // interval covers it.
    EXPECT_EQ(probe.isInterpolated(50), 0);
    probe.addInterval(early, false);
    struct Case {
        double station;
        int expected;
    };
    // With two listed, both are examined: 20 lies only in the first, 40 also in the second, whose
    // start counts as inside, as does its end at 100; 100.5 lies in neither.
    for (const Case& c : {Case{20, 0}, Case{40, 1}, Case{100, 1}, Case{100.5, 0}})
        EXPECT_EQ(probe.isInterpolated(c.station), c.expected) << c.station;
    // More listed than the corridor has: no reading past its intervals.
    probe.addInterval(77, false);
    // Three are listed but the corridor has two intervals; 70 is still found in the second.
    EXPECT_EQ(probe.isInterpolated(70), 1);
}

TEST_F(Surfaces, FilingKeepsEveryFieldButTheExtraValueAndRefusesDamage) {
    auto open = corridor();
    TqRsCorridorSurfaceDescription& d =
        open->surfaceDescriptionAt(open->createSurfaceDescription());
    d.setNameNoCheck(L"Верх");
    d.setDescription(L"по бровкам");
    // Added in reverse, so the filed lists are early/false, late/true and hold both switch values.
    d.addInterval(late, true);
    d.addInterval(early, false);
    // The extra values 5 and 6 are nonzero so that their loss shows: both read back as 0.
    d.appendCode(makeCode(L"Бровка", 0, 5));
    d.appendCode(makeCode(L"Верх", 1, 6));
    d.setDrawBreaklines(true);
    d.setStyleId(alignmentId);
    d.setAutoUpdate(false);
    // The three integers differ, so two fields swapped between writing and reading would be
    // noticed.
    d.setBoundaryType(1);
    d.setDirectionType(2);
    d.setPriorityLink(3);
    d.setUseDifferentTypeLinks(0);
    ZcDbDwgFiler filer;
    ASSERT_EQ(d.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsCorridorSurfaceDescription back(open.object());
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // Reading must consume exactly what was written; anything left over would shift whatever is
    // filed next.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.name(), d.name());
    EXPECT_EQ(back.description(), d.description());
    EXPECT_EQ(numbersOf(back), numbersOf(d));
    EXPECT_EQ(switchesOf(back), switchesOf(d));
    ASSERT_EQ(back.numCodes(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back.getCodeAt(i).code, d.getCodeAt(i).code);
        EXPECT_EQ(back.getCodeAt(i).codeKind, d.getCodeAt(i).codeKind);
        EXPECT_EQ(back.getCodeAt(i).firstSwitch, d.getCodeAt(i).firstSwitch);
        EXPECT_EQ(back.getCodeAt(i).secondSwitch, d.getCodeAt(i).secondSwitch);
        EXPECT_EQ(back.getCodeAt(i).extraValue, 0);
    }
    EXPECT_TRUE(back.drawBreaklines());
    EXPECT_EQ(back.styleId(), alignmentId);
    EXPECT_FALSE(back.autoUpdate());
    EXPECT_EQ(back.boundaryType(), 1);
    EXPECT_EQ(back.directionType(), 2);
    EXPECT_EQ(back.priorityLink(), 3);
    EXPECT_EQ(back.useDifferentTypeLinks(), 0);

    // A newer version, unequal interval arrays and a cut record: refused,
    // the record as it was.
    struct Case {
        const char* what;
        std::uint32_t version, numbers, switches;
        bool whole;
        Zcad::ErrorStatus expected;
    };
    // The same object is read into for all cases, so each refusal must leave it intact for the
    // next. The last case announces 100000 numbers and supplies none.
    const Case cases[] = {
        {"newer", 2, 1, 1, true, Zcad::eMakeMeProxy},
        {"unequal", 1, 2, 1, true, Zcad::eInvalidInput},
        {"count past the end", 1, 100000, 0, false, Zcad::eInvalidInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbDwgFiler bad;
        bad.writeUInt32(c.version);
        bad.writeString(L"Другое");
        bad.writeString(L"");
        bad.writeUInt32(c.numbers);
        // Apart from the fault under test the record is complete, so nothing but the version or
        // the unequal counts can cause the refusal.
        if (c.whole) {
            for (std::uint32_t i = 0; i < c.numbers; ++i) bad.writeUInt32(i + 1);
            bad.writeUInt32(c.switches);
            for (std::uint32_t i = 0; i < c.switches; ++i) bad.writeUInt32(1);
            bad.writeUInt32(0);
            bad.writeBool(false);
            bad.writeHardPointerId(ZcDbHardPointerId());
            bad.writeBool(true);
            for (int i = 0; i < 3; ++i) bad.writeInt32(0);
            bad.writeBool(true);
        }
        bad.rewind();
        EXPECT_EQ(back.dwgInFields(&bad), c.expected);
        // The bad record's name precedes its faulty arrays. Finding the old name shows that fields
        // are not taken over before the whole record has been accepted.
        EXPECT_EQ(back.name(), CString(L"Верх"));
        EXPECT_EQ(numbersOf(back), numbersOf(d));
        EXPECT_EQ(back.numCodes(), 2);
    }
    // Cut after the codes.
    ZcDbDwgFiler cut;
    ASSERT_EQ(d.dwgOutFields(&cut), Zcad::eOk);
    ZcDbDwgFiler shorter;
    // Three zero counts for numbers, switches and codes and one flag follow the two strings; the
    // record ends where the style id is due. What was read so far is valid, yet none of it may
    // reach the object.
    shorter.writeUInt32(1);
    shorter.writeString(L"Другое");
    shorter.writeString(L"");
    shorter.writeUInt32(0);
    shorter.writeUInt32(0);
    shorter.writeUInt32(0);
    shorter.writeBool(true);
    shorter.rewind();
    EXPECT_NE(back.dwgInFields(&shorter), Zcad::eOk);
    EXPECT_EQ(back.name(), CString(L"Верх"));
    EXPECT_EQ(back.numCodes(), 2);
}

TEST_F(Surfaces, SurfaceNamesJoinPrefixAlignmentAndName) {
    TqCrObjectManager* manager = tqcrObjectManager();
    ASSERT_NE(manager, nullptr);
    auto open = corridor();
    TqRsCorridorSurfaceDescription& d =
        open->surfaceDescriptionAt(open->createSurfaceDescription());
    d.setNameNoCheck(L"Верх");
    // Without settings: the bare name.
    EXPECT_EQ(manager->formatSurfaceName(&d), CString(L"Верх"));
    ASSERT_NE(tqcrStyleManager(), nullptr);
    // Creates the settings that formatSurfaceName consults; from here on the same call returns the
    // joined name.
    tqcrStyleManager()->createDatabase(db());
    struct Case {
        const wchar_t *prefix, *separator, *expected;
    };
    // The separator is placed even after an empty prefix, hence the leading "_" in "_Ось_Верх".
    const Case cases[] = {
        {L"Пов", L"-", L"Пов-Ось-Верх"},
        {L"", L"_", L"_Ось_Верх"},
        {L"П", L"", L"ПОсьВерх"},
        {L"", L"", L"ОсьВерх"},
    };
    for (const Case& c : cases) {
        {
            // The settings are closed again before the name is formatted, since an object still
            // open for write could not be opened for reading.
            TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForWrite);
            ASSERT_NE(settings, nullptr);
            settings->setSurfaceNamePrefix(c.prefix);
            settings->setSurfaceNameSeparator(c.separator);
            settings->close();
        }
        EXPECT_EQ(manager->formatSurfaceName(&d), CString(c.expected));
    }
    // An alignment that does not open: the bare name.
    open->setAlignmentId(ZcDbObjectId::kNull);
    EXPECT_EQ(manager->formatSurfaceName(&d), CString(L"Верх"));
}

TEST_F(Surfaces, DescriptionObjectsAreAddedOnlyBesideTheCorridorTree) {
    TqCrObjectManager* manager = tqcrObjectManager();
    ASSERT_NE(manager, nullptr);
    // No "Corridor" dictionary: null, the object still the caller's.
    auto* loose = new TqDbCorridorSurfaceDesc();
    // The failed call leaves the object out of the database, so the same pointer can be passed
    // again below. After the successful call the database owns it, and the test does not delete
    // it.
    EXPECT_TRUE(manager->tqdbAppendSurfaceDescription(loose, db()).isNull());
    EXPECT_TRUE(loose->objectId().isNull());
    // Makes the "Corridor" dictionary whose absence caused the null id above.
    manager->createDatabase(db());
    const ZcDbObjectId id = manager->tqdbAppendSurfaceDescription(loose, db());
    ASSERT_FALSE(id.isNull());
    ZcDbObjectPointer<TqDbCorridorSurfaceDesc> reopened(id, ZcDb::kForRead);
    EXPECT_EQ(reopened.openStatus(), Zcad::eOk);
    // The object is in the database and can be opened by id, but no owner has been set for it.
    EXPECT_TRUE(reopened->ownerId().isNull());
}

}  // namespace
