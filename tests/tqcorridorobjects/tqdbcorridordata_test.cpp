/*
 * Google Test cases for corridor data: the sampling rules of an interval, the intervals
 * themselves, the corridor holding them, and the filing of all three. A fixture builds a straight
 * alignment with a corridor on it, and small helpers add the sample lines, profiles, assemblies
 * and calculators a case needs. Tests of behaviour drive the corridor through its methods and
 * compare station lists, numbers, names and targets. Filing tests write a record, rewind it and
 * read it into another object, then feed in hand-built damaged records and check that the reader
 * refuses them and keeps its old state. Objects are opened through smart pointers, so a case has
 * to close one before it opens the same object for write again.
 */
#include "tqcorridorobjects/tqdbcorridordata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "tqcorridorobjects/tqrscorridorintervalsampledata.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "support/recordtesting.h"

namespace {

using tqcrtest::LoadedCorridor;
using tqcrtest::StepCalculator;

// Copies the array into a standard vector, so that a whole list can be compared with a braced list
// of expected values in one check, order and duplicates included.
std::vector<double> cdList(const ZcArray<double>& values) {
    return std::vector<double>(values.begin(), values.end());
}

// A calculator whose target request is the list given.
class AskingCalculator : public StepCalculator {
public:
    // One target to ask for. The name and key are unowned pointers; the tests fill them with
    // string literals, which outlive the calculator.
    struct Wanted {
        const wchar_t* name;
        const wchar_t* key;
        TqRsTarget::TargetType type;
    };
    // Each instance has the same single step, so a subassembly of this class adds one point when a
    // section is calculated. The design section test counts on that.
    explicit AskingCalculator(const wchar_t* className) : StepCalculator(className, {{1, -0.5}}) {}
    void GetTargets(ZcArray<TqRsTarget*>& targets, const TqCrCalculatedState&) const override {
        // A fresh set of targets is allocated on each call and handed over through the array. The
        // list is read at call time, so a test can change it after the calculator is registered
        // and see the change at the next update.
        for (const Wanted& w : wanted) targets.append(new TqRsTarget(w.name, L"", w.type, w.key));
    }
    std::vector<Wanted> wanted;
};

// A straight alignment from (0, 0) to (100, 0) with its sections container,
// and a corridor of it.
struct Corridors : LoadedCorridor {
    // Set afresh by SetUp for each test. Ids are held rather than open pointers, so that each test
    // decides when an object is open and for what.
    ZcDbObjectId alignmentId, sectionsId, corridorId;

    // The base set-up runs first, since the lines after it already use the database. The alignment
    // comes before the corridor, whose constructor takes the alignment's id. The 0 passed with it
    // makes checkDrawingVersion() return 0.
    void SetUp() override {
        LoadedCorridor::SetUp();
        const tqcrtest::StraightAlignment axis = tqcrtest::addStraightAlignment(db(), 100, L"Ось");
        alignmentId = axis.alignmentId;
        sectionsId = axis.sectionsId;
        corridorId = tqtest::addToModelSpace(db(), new TqDbCorridorData(alignmentId, 0));
    }
    ZcDbObjectId addLine(double station) {
        return tqcrtest::addSampleLine(db(), sectionsId, station);
    }
    // A profile through (0, 10), (50, 20) and (100, 10); the middle point
    // with a parabolic curve of the length given (none for 0).
    ZcDbObjectId addProfile(double curveLength) {
        // The profile is built in memory in the order points, curve, calculation, and only then
        // added to the drawing. The curve has to be set before calculate() for the calculated
        // profile to contain it.
        auto* profile = new TqDbProfile();
        profile->setAlignmentId(alignmentId);
        profile->pviAppend(0, 10);
        TqRsProfilePVI* middle = profile->pviAppend(50, 20);
        profile->pviAppend(100, 10);
        if (curveLength > 0)
            EXPECT_TRUE(middle->setCurveParabolic(TqRsProfilePVI::kConditionLengthProjection,
                                                  curveLength, 0));
        EXPECT_TRUE(profile->calculate());
        return tqtest::addToModelSpace(db(), profile);
    }
    // Puts all the subassemblies into one group on the first offset, which a new assembly already
    // has. An empty list is allowed and gives an assembly whose intervals get just the two targets
    // O0 and E0.
    ZcDbObjectId addAssembly(const std::vector<ZcDbObjectId>& subassemblies) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbAssembly());
        ZcDbObjectPointer<TqDbAssembly> assembly(id, ZcDb::kForWrite);
        auto* group = new TqRsAssemblyGroup();
        for (const ZcDbObjectId& sub : subassemblies) group->addSubassemblyId(sub);
        assembly->offsetAt(0)->addGroup(group);
        return id;
    }
    // The class name is what ties the subassembly to a calculator, so the tests register a
    // calculator under the same name before an interval asks for its targets.
    ZcDbObjectId addSubassembly(const wchar_t* className) {
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(className);
        return tqtest::addToModelSpace(db(), sub);
    }
    // Opens the corridor for write until the returned pointer is closed or destroyed. Used as a
    // temporary, as in corridor()->updateRedSections(), it closes at the end of the statement.
    ZcDbObjectPointer<TqDbCorridorData> corridor() {
        return ZcDbObjectPointer<TqDbCorridorData>(corridorId, ZcDb::kForWrite);
    }
};

// ---- Sampling rules

TEST(TqRsCorridorIntervalSampleData, DefaultsAndAdditionalStations) {
    TqRsCorridorInterval interval(0, 100);
    TqRsCorridorIntervalSampleData& rules = interval.intervalSampleData();
    EXPECT_EQ(rules.parentInterval(), &interval);
    EXPECT_EQ(rules.curveStep(), 25.0);
    EXPECT_EQ(rules.tangentStep(), 25.0);
    EXPECT_EQ(rules.spiralStep(), 25.0);
    EXPECT_EQ(rules.vericalCurveStep(), 25.0);
    EXPECT_TRUE(rules.usePlanGeomPoints());
    EXPECT_TRUE(rules.useProfileGeomPoints());
    EXPECT_FALSE(rules.usePVIPoints());
    EXPECT_FALSE(rules.useHorisontalTargetGeomPoints());
    EXPECT_FALSE(rules.useVerticalTargetGeomPoints());
    EXPECT_TRUE(rules.interpolate());

    // The return value is the index at which the station was inserted in ascending order: 30 goes
    // to 0 in an empty list, 10 goes to 0 in front of it, and 20 goes to 1 between them.
    EXPECT_EQ(rules.addAdditionalStaion(30, L"тридцать"), 0);
    EXPECT_EQ(rules.addAdditionalStaion(10, L"десять"), 0);
    EXPECT_EQ(rules.addAdditionalStaion(20, L"двадцать"), 1);
    // Held, outside, not a number: refused, nothing changed.
    for (double refused : {20.0, -0.5, 100.5, std::nan("")})
        EXPECT_EQ(rules.addAdditionalStaion(refused, L"x"), -1) << refused;
    // The ends belong to the interval.
    EXPECT_EQ(rules.addAdditionalStaion(0, L"начало"), 0);
    // The list is now 0, 10, 20, 30, so the far end lands at index 4. The refused values above
    // would have shifted this index had one of them been stored.
    EXPECT_EQ(rules.addAdditionalStaion(100, L"конец"), 4);
    ASSERT_EQ(rules.additionalStaionCount(), 5);
    const double stations[] = {0, 10, 20, 30, 100};
    const wchar_t* texts[] = {L"начало", L"десять", L"двадцать", L"тридцать", L"конец"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rules.additionalStation(i), stations[i]);
        EXPECT_EQ(rules.additionalStationDesctription(i), CString(texts[i]));
    }
    // A double argument looks the description up by station, while the int in the loop above is an
    // index. A station that is not held gives an empty string rather than a failure.
    EXPECT_EQ(rules.additionalStationDesctription(30.0), CString(L"тридцать"));
    EXPECT_EQ(rules.additionalStationDesctription(31.0), CString());

    // The interval shrinks: the ends and what lies outside go, each with
    // its description.
    interval.setStationStart(5);
    // With the interval now 5 to 30, stations 0 and 100 lie outside and 30 sits exactly on the new
    // end, so only 10 and 20 survive. Setting the ends does not prune the list; the call below
    // does.
    interval.setStationEnd(30);
    rules.removeOutsideAdditionalStations();
    ASSERT_EQ(rules.additionalStaionCount(), 2);
    EXPECT_EQ(rules.additionalStation(0), 10.0);
    EXPECT_EQ(rules.additionalStationDesctription(0), CString(L"десять"));
    EXPECT_EQ(rules.additionalStation(1), 20.0);
    EXPECT_EQ(rules.additionalStationDesctription(1), CString(L"двадцать"));

    rules.setAdditionalStationSedDescription(1, L"новое");
    // Index 7 is past the end of a list of two, and the call must leave the list alone.
    rules.setAdditionalStationSedDescription(7, L"мимо");
    EXPECT_EQ(rules.additionalStationDesctription(20.0), CString(L"новое"));
    // The argument type picks the overload: 10.0 removes the station with that value, whereas the
    // int 5 below is an index, out of range here, and removes nothing. The plain 0 further down is
    // an index too.
    rules.removeAdditionalStationAt(10.0);
    rules.removeAdditionalStationAt(5);
    ASSERT_EQ(rules.additionalStaionCount(), 1);
    EXPECT_EQ(rules.additionalStation(0), 20.0);
    rules.removeAdditionalStationAt(0);
    EXPECT_EQ(rules.additionalStaionCount(), 0);
    rules.addAdditionalStaion(15, L"");
    rules.clearAdditionalStations();
    EXPECT_EQ(rules.additionalStaionCount(), 0);
}

// Writes rules that differ from the defaults, reads them into a second object, then feeds that
// same object damaged records. Reading must be all or nothing: a refused record may not leave some
// fields changed.
TEST(TqRsCorridorIntervalSampleData, FilingRoundTripsAndRefusesDamage) {
    TqRsCorridorInterval interval(0, 100);
    TqRsCorridorIntervalSampleData& rules = interval.intervalSampleData();
    rules.setCurveStep(5);
    rules.setTangentStep(0);
    rules.setSpiralStep(7.5);
    rules.setVerticalCurveStep(2);
    rules.setUsePlanGeomPoints(false);
    rules.setUsePVIPoints(true);
    rules.setUseVerticalTargetGeomPoints(true);
    rules.setInterpolate(false);
    rules.addAdditionalStaion(40, L"мост");
    rules.addAdditionalStaion(60, L"");
    ZcDbDwgFiler filer;
    ASSERT_EQ(rules.dwgOutFields(&filer), Zcad::eOk);
    // The filer has one position for writing and reading, so it must go back to the start before
    // the record is read.
    filer.rewind();
    TqRsCorridorInterval other(0, 100);
    TqRsCorridorIntervalSampleData& back = other.intervalSampleData();
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // Reaching the end shows that the reader took as many fields as the writer put out. A field
    // left over here would shift whatever is filed after the rules.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.curveStep(), 5.0);
    EXPECT_EQ(back.tangentStep(), 0.0);
    EXPECT_EQ(back.spiralStep(), 7.5);
    EXPECT_EQ(back.vericalCurveStep(), 2.0);
    EXPECT_FALSE(back.usePlanGeomPoints());
    // This flag and the horizontal target flag were never set above, so they must come back as
    // their defaults, true and false. Together with the changed flags this shows up two flags read
    // in the wrong order.
    EXPECT_TRUE(back.useProfileGeomPoints());
    EXPECT_TRUE(back.usePVIPoints());
    EXPECT_FALSE(back.useHorisontalTargetGeomPoints());
    EXPECT_TRUE(back.useVerticalTargetGeomPoints());
    EXPECT_FALSE(back.interpolate());
    ASSERT_EQ(back.additionalStaionCount(), 2);
    EXPECT_EQ(back.additionalStationDesctription(0), CString(L"мост"));
    // The parent is not taken from the record: it stays the interval whose rules did the reading.
    EXPECT_EQ(back.parentInterval(), &other);

    // A newer version; a negative count; a count past the end; a cut
    // record: refused, the rules as they were.
    auto layout = [](std::uint32_t version, std::int32_t count, bool cut) {
        auto filer = std::make_unique<ZcDbDwgFiler>();
        // The fields follow the order of the rules' record: version, four steps, six flags, the
        // number of additional stations, then a station and a text for each. The cut form stops
        // straight after the count.
        filer->writeUInt32(version);
        for (int i = 0; i < 4; ++i) filer->writeDouble(1.0);
        for (int i = 0; i < 6; ++i) filer->writeBool(false);
        filer->writeInt32(count);
        if (!cut) {
            filer->writeDouble(50);
            filer->writeString(L"x");
        }
        filer->rewind();
        return filer;
    };
    struct Case {
        const char* what;
        std::uint32_t version;
        std::int32_t count;
        bool cut;
        Zcad::ErrorStatus expected;
    };
    for (const Case& c : {Case{"newer", 2, 1, false, Zcad::eMakeMeProxy},
                          Case{"negative", 1, -1, false, Zcad::eInvalidInput},
                          Case{"too many", 1, 1000, false, Zcad::eInvalidInput},
                          Case{"cut", 1, 1, true, Zcad::eInvalidInput}}) {
        auto damaged = layout(c.version, c.count, c.cut);
        EXPECT_EQ(back.dwgInFields(damaged.get()), c.expected) << c.what;
        // The damaged records carry 1.0 for each step, so a reader that assigned fields as it went
        // would leave 1.0 here instead of 5.0.
        EXPECT_EQ(back.curveStep(), 5.0) << c.what;
        EXPECT_EQ(back.additionalStaionCount(), 2) << c.what;
    }
    // The same layout whole reads.
    auto whole = layout(1, 1, false);
    // Proves that the hand-written layout is a valid one, so that the refusals above came from the
    // damage and not from a wrong field order.
    ASSERT_EQ(back.dwgInFields(whole.get()), Zcad::eOk);
    EXPECT_EQ(back.curveStep(), 1.0);
    EXPECT_EQ(back.additionalStaionCount(), 1);
}

// ---- Intervals

TEST_F(Corridors, IntervalNamesAreMadeUniqueWithACounter) {
    auto open = corridor();
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    std::vector<CString> names;
    for (int i = 0; i < 3; ++i) {
        TqRsCorridorInterval* interval = open->appendInterval();
        ASSERT_NE(interval, nullptr);
        // The name is kept as a copy, since a later append may change where the intervals are
        // stored.
        names.push_back(interval->name());
    }
    EXPECT_EQ(names, (std::vector<CString>{L"Интервал", L"Интервал (1)", L"Интервал (2)"}));
    // Renaming to a held name counts from 1 on the name given.
    open->intervalAt(0).setName(L"Интервал (1)");
    // The second interval already holds the name "Интервал (1)". The counter is appended to the
    // whole requested name, and the number already in it is not raised to 2.
    EXPECT_EQ(open->intervalAt(0).name(), CString(L"Интервал (1) (1)"));
    open->intervalAt(0).setName(L"Свой");
    EXPECT_EQ(open->intervalAt(0).name(), CString(L"Свой"));
}

// Checks the raw plan stations of one interval. They come out as produced, the stepped ones first
// and the element ends after them, so the list may be unsorted and hold a station twice.
TEST_F(Corridors, PlanStationsStepAlongElementsWithinTheInterval) {
    auto open = corridor();
    // In the first case steps of 25 give 0, 25, 50 and 75, stopping short of the element's end,
    // and then the ends 0 and 100 are added. With an interval end of 60 the steps give 0, 25 and
    // 50, and only the end 0 lies inside. Starting at 30, the steps count from 30 and not from the
    // element's start.
    struct Case {
        const char* what;
        double start, end, step;
        bool ends;
        std::vector<double> expected;
    };
    for (const Case& c : {
             Case{"whole tangent", 0, 100, 25, true, {0, 25, 50, 75, 0, 100}},
             Case{"ends inside", 0, 60, 25, true, {0, 25, 50, 0}},
             Case{"starts inside", 30, 100, 25, true, {30, 55, 80, 100}},
             Case{"no step", 0, 100, 0, true, {0, 100}},
             Case{"negative step", 0, 100, -5, false, {}},
             Case{"not a number", 0, 100, std::nan(""), false, {}},
         }) {
        // The corridor given as the owner is the interval's only link to the alignment whose
        // elements are stepped. The interval itself is never added to the corridor.
        TqRsCorridorInterval interval(c.start, c.end, open.object());
        interval.intervalSampleData().setTangentStep(c.step);
        // The two cases with an invalid step turn the element ends off, so that an empty list
        // shows the step alone adds nothing. A zero step with the ends on gives just 0 and 100.
        interval.intervalSampleData().setUsePlanGeomPoints(c.ends);
        ZcArray<double> stations;
        interval.getStationsForImaginaryRedSectionsByAligPlan(stations);
        EXPECT_EQ(cdList(stations), c.expected) << c.what;
    }
    // Appended: the list is not emptied.
    TqRsCorridorInterval interval(0, 100, open.object());
    ZcArray<double> stations;
    // A value that no station of this interval can have, so it is easy to recognise afterwards.
    stations.append(-1);
    interval.getStationsForImaginaryRedSectionsByAligPlan(stations);
    EXPECT_EQ(stations.first(), -1.0);
    // The marker plus the six stations of the whole tangent case, which the default step of 25 and
    // the default element ends produce again.
    EXPECT_EQ(stations.length(), 7);
}

// Covers the two sources of profile stations: stepping along vertical curves with their ends, and
// the points of intersection, each with its own switch in the sampling rules.
TEST_F(Corridors, ProfileStationsComeFromCurvesAndPoints) {
    // Without a curve only the points of intersection count, and only when
    // asked for.
    const ZcDbObjectId plain = addProfile(0);
    auto open = corridor();
    open->setProfileId(plain);
    TqRsCorridorInterval interval(0, 100, open.object());
    TqRsCorridorIntervalSampleData& rules = interval.intervalSampleData();
    ZcArray<double> stations;
    // The default rules have a vertical curve step of 25 and the profile geometry points on, yet
    // nothing is found, because this profile has straight grades only.
    interval.getStationsForImaginaryRedSectionsByAligProfile(stations);
    EXPECT_TRUE(stations.isEmpty());
    rules.setUsePVIPoints(true);
    interval.getStationsForImaginaryRedSectionsByAligProfile(stations);
    EXPECT_EQ(cdList(stations), (std::vector<double>{0, 50, 100}));

    // A curve from 40 to 60 stepped by 5, its ends, and the middle point.
    open.close();
    const ZcDbObjectId curved = addProfile(20);
    {
        ZcDbObjectPointer<TqDbProfile> profile(curved, ZcDb::kForRead);
        // A curve of length 20 centred on the point at 50 reaches 10 to either side. The expected
        // stations below hold only if these two are right, so a difference ends the test here.
        ASSERT_NEAR(profile->pviAt(1)->curveStartStation(), 40, 1e-9);
        ASSERT_NEAR(profile->pviAt(1)->curveEndStation(), 60, 1e-9);
    }
    // Opening for write again relies on the close above; the first pointer would otherwise still
    // hold the corridor.
    auto again = corridor();
    again->setProfileId(curved);
    TqRsCorridorInterval stepped(45, 100, again.object());
    stepped.intervalSampleData().setVerticalCurveStep(5);
    // The station methods append to the list, so it has to be emptied before each new run.
    stations.setLogicalLength(0);
    stepped.getStationsForImaginaryRedSectionsByAligProfile(stations);
    // From 45 (the interval's start) by 5 below 60; the curve start lies
    // outside the interval.
    std::vector<double> got = cdList(stations);
    // Rounding to six decimals removes floating-point noise from the computed curve stations, so
    // that the list can be compared exactly. The final 60 is the curve's end, since the steps stop
    // below it.
    for (double& value : got) value = std::round(value * 1e6) / 1e6;
    EXPECT_EQ(got, (std::vector<double>{45, 50, 55, 60}));
    // With a negative step, the geometry points off and the points of intersection off by default,
    // no source of stations is left.
    stepped.intervalSampleData().setVerticalCurveStep(-5);
    stepped.intervalSampleData().setUseProfileGeomPoints(false);
    stations.setLogicalLength(0);
    stepped.getStationsForImaginaryRedSectionsByAligProfile(stations);
    EXPECT_TRUE(stations.isEmpty());
}

// Uses an offset target on a polyline whose vertices fall before, inside and after the interval,
// two of them at the same x. It shows that the right switch is needed and that the result is
// filtered, sorted and free of duplicates.
TEST_F(Corridors, TargetStationsAreSortedWithinTheIntervalAndOnce) {
    tqcrRegisterSubassemblyBaseClass(new AskingCalculator(L"A"));
    auto* polyline = new ZcDbPolyline();
    // The axis runs along x from 0 to 100, so the vertices at -10 and 120 fall outside it, and the
    // two at x 30 share one station.
    const ZcGePoint2d vertices[] = {{-10, 5}, {30, 5}, {30, 8}, {70, 8}, {120, 8}};
    for (unsigned int i = 0; i < 5; ++i) polyline->addVertexAt(i, vertices[i]);
    const ZcDbObjectId edge = tqtest::addToModelSpace(db(), polyline);
    auto open = corridor();
    TqRsCorridorInterval interval(0, 100, open.object());
    auto* target = new TqRsTarget(L"Край", L"", TqRsTarget::kTargetOffset, L"K");
    target->addObjectId(edge);
    interval.targets().append(target);
    ZcArray<double> stations;
    interval.getStationsForImaginaryRedSectionsByTarget(stations);
    EXPECT_TRUE(stations.isEmpty());
    // The vertical switch concerns elevation targets, so it must not bring in stations from this
    // offset target. Only the horizontal switch below does.
    interval.intervalSampleData().setUseVerticalTargetGeomPoints(true);
    interval.getStationsForImaginaryRedSectionsByTarget(stations);
    EXPECT_TRUE(stations.isEmpty());
    interval.intervalSampleData().setUseHorisontalTargetGeomPoints(true);
    interval.getStationsForImaginaryRedSectionsByTarget(stations);
    // The vertices' stations inside 0..100, each once, ascending.
    ZcArray<double> expected;
    // The unfiltered points come from the target class itself, and the test then applies the
    // interval's limits, the sorting and the removal of duplicates on its own. It therefore checks
    // those steps and not the geometry.
    TqRsTarget::getTargetGeometryPoints(
        TqRsTarget::kTargetOffset,
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForRead)->plan(), edge, expected);
    std::vector<double> inside;
    for (double station : expected)
        if (station >= 0 && station <= 100) inside.push_back(station);
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    // Without this, two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(cdList(stations), inside);
}

// Follows an interval's targets through a change in what the calculator asks for, through cloning
// and copying, and through the loss of the assembly. Targets are matched by key, so the settings
// made on one survive an update as long as its key is still wanted.
TEST_F(Corridors, IntervalTargetsFollowTheAssemblyKeepingSettings) {
    // The pointer is kept because the list of wanted targets is replaced halfway through the test,
    // after the calculator has been registered.
    auto* calculator = new AskingCalculator(L"A");
    calculator->wanted = {{L"Ширина", L"W", TqRsTarget::kTargetOffset},
                          {L"Отметка", L"H", TqRsTarget::kTargetElevation}};
    tqcrRegisterSubassemblyBaseClass(calculator);
    const ZcDbObjectId sub = addSubassembly(L"A");
    const ZcDbObjectId assembly = addAssembly({sub});
    const ZcDbObjectId edge = tqtest::addToModelSpace(db(), new ZcDbPolyline());
    auto open = corridor();
    TqRsCorridorInterval* interval = open->appendInterval();
    interval->setAssemblyId(assembly);
    // Reads the keys anew on each call, since an update may replace the target objects.
    auto keys = [&] {
        std::vector<CString> out;
        for (const TqRsTarget* target : interval->targets()) out.push_back(target->key());
        return out;
    };
    // The assembly's own offset and elevation targets O0 and E0 come first, followed by those of
    // the subassembly in the order asked for. The W target is therefore at index 2.
    ASSERT_EQ(keys(), (std::vector<CString>{L"O0", L"E0", L"W", L"H"}));
    for (const TqRsTarget* target : interval->targets())
        EXPECT_EQ(target->ownerDbObject(), open.object());
    // Settings made by the user of the interval, which the update below must not lose.
    interval->targets()[2]->addObjectId(edge);
    interval->targets()[2]->setSelectionType(TqRsTarget::kSelectMaxOffset);

    calculator->wanted = {{L"Уклон", L"V", TqRsTarget::kTargetOffset},
                          {L"Ширина", L"W", TqRsTarget::kTargetOffset}};
    open->updateTargetData();
    // V is asked for before W this time, yet W keeps its place and V goes to the end. H is no
    // longer wanted and is dropped.
    ASSERT_EQ(keys(), (std::vector<CString>{L"O0", L"E0", L"W", L"V"}));
    EXPECT_EQ(interval->targets()[2]->objectIdAt(0), edge);
    EXPECT_EQ(interval->targets()[2]->selectionType(), TqRsTarget::kSelectMaxOffset);
    // The new target starts without objects and must not inherit the polyline that was set on W.
    EXPECT_EQ(interval->targets()[3]->objectIdCount(), 0);

    // Clones for another owner; copies of the interval copy deeply.
    ZcArray<TqRsTarget*> clones;
    interval->getTargetClones(clones, nullptr);
    ASSERT_EQ(clones.length(), 4);
    EXPECT_NE(clones[2], interval->targets()[2]);
    EXPECT_EQ(clones[2]->objectIdAt(0), edge);
    EXPECT_EQ(clones[2]->ownerDbObject(), nullptr);
    // The caller owns the clones and has to delete them. The interval's own targets are separate
    // objects and stay untouched.
    for (TqRsTarget* clone : clones) delete clone;
    const TqRsCorridorInterval copy(*interval);
    EXPECT_NE(copy.targets()[0], interval->targets()[0]);
    // The rules hold a pointer back to their interval. A copy that kept the old pointer would
    // refer to the source, and would dangle once that was gone.
    EXPECT_EQ(copy.intervalSampleData().parentInterval(), &copy);

    // An assembly that does not open: updating keeps, setting empties.
    ZcDbObjectPointer<TqDbAssembly>(assembly, ZcDb::kForWrite)->erase();
    // The corridor-wide update leaves the four targets alone when the assembly cannot be opened,
    // so settings are not lost. Setting the same assembly id below rebuilds the list from nothing
    // and leaves it empty.
    open->updateTargetData();
    EXPECT_EQ(interval->targets().length(), 4);
    interval->setAssemblyId(assembly);
    EXPECT_TRUE(interval->targets().isEmpty());
}

// A round trip of one interval with non-default values, followed by a record whose target count
// cannot be true.
TEST_F(Corridors, IntervalsFileEveryField) {
    tqcrRegisterSubassemblyBaseClass(new AskingCalculator(L"A"));
    const ZcDbObjectId assembly = addAssembly({});
    auto open = corridor();
    TqRsCorridorInterval* interval = open->appendInterval();
    interval->setAssemblyId(assembly);
    interval->setIsTransition(true);
    interval->setStationStart(12.5);
    interval->intervalSampleData().setSpiralStep(3);
    interval->intervalSampleData().addAdditionalStaion(50, L"ось");
    ZcDbDwgFiler filer;
    ASSERT_EQ(interval->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // Starts with empty limits, so that the stations checked below can only have come from the
    // record. The corridor is passed because the targets read are bound to the reader's owner.
    TqRsCorridorInterval back(0, 0, open.object());
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.number(), 1u);
    EXPECT_EQ(back.name(), CString(L"Интервал"));
    EXPECT_EQ(back.stationStart(), 12.5);
    EXPECT_EQ(back.stationEnd(), 100.0);
    EXPECT_TRUE(back.isTransition());
    EXPECT_EQ(back.assemblyId(), assembly);
    // The assembly has no subassemblies, so only O0 and E0 were filed.
    ASSERT_EQ(back.targets().length(), 2);
    EXPECT_EQ(back.targets()[1]->key(), CString(L"E0"));
    EXPECT_EQ(back.targets()[1]->ownerDbObject(), open.object());
    EXPECT_EQ(back.intervalSampleData().spiralStep(), 3.0);
    EXPECT_EQ(back.intervalSampleData().additionalStationDesctription(50.0), CString(L"ось"));

    // A target count past the end of the stream: refused, nothing changed.
    ZcDbDwgFiler damaged;
    // The fields of an interval in filing order: version, number, name, start, end, transition
    // flag, assembly and target count. The record ends there, although it announces 100000
    // targets.
    damaged.writeUInt32(1);
    damaged.writeUInt32(9);
    damaged.writeString(L"Другой");
    damaged.writeDouble(0);
    damaged.writeDouble(1);
    damaged.writeBool(false);
    damaged.writeHardPointerId(ZcDbHardPointerId());
    damaged.writeUInt32(100000);
    damaged.rewind();
    EXPECT_EQ(back.dwgInFields(&damaged), Zcad::eInvalidInput);
    // The damaged record says number 9, and it was read before the bad count. Finding 1 here shows
    // that the values are taken over only once the whole record has been accepted.
    EXPECT_EQ(back.number(), 1u);
    EXPECT_EQ(back.targets().length(), 2);
}

// ---- Corridor data

TEST_F(Corridors, AppendingInsertingBreakingAndRemovingIntervals) {
    auto open = corridor();
    // Asking for the next number does not use it up: the first interval appended below still gets
    // 1.
    EXPECT_EQ(open->nextIntervalNumber(), 1u);
    TqRsCorridorInterval* first = open->appendInterval();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->number(), 1u);
    EXPECT_EQ(first->name(), CString(L"Интервал"));
    // The first interval covers the whole alignment. A later one starts where the last one ends,
    // so the second is empty at 100.
    EXPECT_EQ(first->stationStart(), 0.0);
    EXPECT_EQ(first->stationEnd(), 100.0);
    EXPECT_EQ(first->ownerDbObject(), open.object());
    TqRsCorridorInterval* second = open->appendInterval();
    EXPECT_EQ(second->number(), 2u);
    EXPECT_EQ(second->name(), CString(L"Интервал (1)"));
    EXPECT_EQ(second->stationStart(), 100.0);
    EXPECT_EQ(second->stationEnd(), 100.0);

    // Breaking the first at its start leaves a zero-length interval before it;
    // outside it nothing changes.
    EXPECT_FALSE(open->breakInterval(0, 100.5));
    EXPECT_FALSE(open->breakInterval(0, -1));
    EXPECT_EQ(open->intervalCount(), 2);
    // A station on the boundary counts as inside. The new interval goes in front with the next
    // number, 3, and the first free name, while the original moves to index 1 and keeps its number
    // 1.
    ASSERT_TRUE(open->breakInterval(0, 0));
    ASSERT_EQ(open->intervalCount(), 3);
    EXPECT_EQ(open->intervalAt(0).stationStart(), 0.0);
    EXPECT_EQ(open->intervalAt(0).stationEnd(), 0.0);
    EXPECT_EQ(open->intervalAt(0).number(), 3u);
    EXPECT_EQ(open->intervalAt(0).name(), CString(L"Интервал (2)"));
    EXPECT_EQ(open->intervalAt(1).number(), 1u);
    EXPECT_EQ(open->intervalAt(1).stationStart(), 0.0);
    // Breaking 0 to 100 at 40 leaves 0 to 40 at index 1 and 40 to 100 at index 2, with no gap or
    // overlap between them.
    ASSERT_TRUE(open->breakInterval(1, 40));
    EXPECT_EQ(open->intervalAt(1).stationEnd(), 40.0);
    EXPECT_EQ(open->intervalAt(2).stationStart(), 40.0);
    EXPECT_EQ(open->intervalAt(2).stationEnd(), 100.0);

    // Inserted copies have zero length at the start or the end.
    open->intervalAt(2).intervalSampleData().setCurveStep(7);
    // The copy takes over the sampling rules, here the curve step of 7, but they must point to the
    // copy as their parent and not to the interval copied.
    TqRsCorridorInterval* before = open->insertIntervalBefore(2);
    EXPECT_EQ(before->stationStart(), 40.0);
    EXPECT_EQ(before->stationEnd(), 40.0);
    EXPECT_EQ(before->intervalSampleData().curveStep(), 7.0);
    EXPECT_EQ(before->intervalSampleData().parentInterval(), before);
    // Index 3 is the interval from 40 to 100, pushed up by the insertion before it. Its empty copy
    // therefore sits at 100 and gets index 4.
    TqRsCorridorInterval* after = open->insertIntervalAfter(3);
    EXPECT_EQ(after->stationStart(), 100.0);
    EXPECT_EQ(after->stationEnd(), 100.0);
    EXPECT_EQ(open->intervalIndexByNumber(after->number()), 4);
    // An unknown number gives a null pointer, and its index below is -1. Callers have to test for
    // both before use.
    EXPECT_EQ(open->intervalByNumber(99), nullptr);
    for (int i = 0; i < open->intervalCount(); ++i)
        EXPECT_EQ(open->intervalAt(i).intervalSampleData().parentInterval(), &open->intervalAt(i));

    // Removing never gives a number again.
    const std::uint32_t next = open->nextIntervalNumber();
    open->removeIntervalAt(open->intervalIndexByNumber(2));
    EXPECT_EQ(open->intervalIndexByNumber(2), -1);
    // The new interval takes the number that was next before the removal, so a stored number never
    // comes to mean a different interval.
    EXPECT_EQ(open->appendInterval()->number(), next);
    EXPECT_EQ(open->nextIntervalNumber(), next + 1);
}

// Removes an interval from the middle, to show that the others keep their numbers and names and
// that the gap is not filled.
TEST_F(Corridors, RemovingTheSecondOfThreeLeavesItsNumberUnused) {
    auto open = corridor();
    for (int i = 0; i < 3; ++i) open->appendInterval();
    open->removeIntervalAt(open->intervalIndexByNumber(2));
    ASSERT_EQ(open->intervalCount(), 2);
    EXPECT_EQ(open->intervalAt(0).number(), 1u);
    EXPECT_EQ(open->intervalAt(1).number(), 3u);
    // The counter in the name was fixed when the interval was made. It is not counted again,
    // although only two intervals are left.
    EXPECT_EQ(open->intervalAt(1).name(), CString(L"Интервал (2)"));
    EXPECT_EQ(open->appendInterval()->number(), 4u);
}

// A corridor made without an alignment has no stations to place an interval on, so appending
// returns null and adds nothing. Callers of appendInterval() must expect that.
TEST_F(Corridors, WithoutAnAlignmentNothingIsAppended) {
    const ZcDbObjectId lone = tqtest::addToModelSpace(db(), new TqDbCorridorData());
    ZcDbObjectPointer<TqDbCorridorData> open(lone, ZcDb::kForWrite);
    EXPECT_EQ(open->alignment(ZcDb::kForRead), nullptr);
    EXPECT_EQ(open->appendInterval(), nullptr);
    EXPECT_EQ(open->intervalCount(), 0);
    EXPECT_TRUE(open->formatSampleLineIds(0).isEmpty());
}

// Two intervals that meet at 50 both contain the sample line there. The list for both must still
// name it once.
TEST_F(Corridors, SampleLinesOfIntervalsAreListedOnce) {
    const ZcDbObjectId at20 = addLine(20), at50 = addLine(50), at80 = addLine(80);
    auto open = corridor();
    open->appendInterval();
    ASSERT_TRUE(open->breakInterval(0, 50));
    // Takes interval indexes, not interval numbers, and turns the result into a vector for
    // comparison.
    auto list = [&](std::initializer_list<int> indexes) {
        ZcArray<int> given;
        for (int index : indexes) given.append(index);
        const ZcArray<ZcDbObjectId> ids = open->formatSampleLineIds(given);
        return std::vector<ZcDbObjectId>(ids.begin(), ids.end());
    };
    // The ids come in station order. The line at 50 belongs to either interval when asked for
    // alone, as the two checks below show, because both ends of an interval are inclusive.
    EXPECT_EQ(list({0, 1}), (std::vector<ZcDbObjectId>{at20, at50, at80}));
    EXPECT_EQ(list({0}), (std::vector<ZcDbObjectId>{at20, at50}));
    EXPECT_EQ(list({1}), (std::vector<ZcDbObjectId>{at50, at80}));
    EXPECT_TRUE(list({}).empty());
    // No design sections yet: null ids, one per line.
    ZcArray<int> both;
    both.append(0);
    both.append(1);
    // The result runs parallel to the list of sample lines, so a line without a section holds its
    // place with a null id instead of being left out.
    const ZcArray<ZcDbObjectId> sections = open->formatRedSectionIds(both);
    ASSERT_EQ(sections.length(), 3);
    EXPECT_TRUE(sections[1].isNull());
}

// Implicit stations are the merged result for the intervals given. Unlike the raw lists of a
// single interval, they are sorted, and stations closer than the tolerance count as one.
TEST_F(Corridors, ImplicitStationsAreSortedAndKeptOnceWithinTheTolerance) {
    auto open = corridor();
    TqRsCorridorInterval* interval = open->appendInterval();
    TqRsCorridorIntervalSampleData& rules = interval->intervalSampleData();
    for (auto set : {&TqRsCorridorIntervalSampleData::setCurveStep,
                     &TqRsCorridorIntervalSampleData::setTangentStep,
                     &TqRsCorridorIntervalSampleData::setSpiralStep,
                     &TqRsCorridorIntervalSampleData::setVerticalCurveStep})
        (rules.*set)(0);
    rules.setUsePlanGeomPoints(false);
    rules.setUseProfileGeomPoints(false);
    ZcArray<int> numbers;
    // The list holds interval numbers, not indexes: the first interval has number 1 and index 0.
    numbers.append(1);
    // With each step at zero and the geometry points off, the start and end of the interval are
    // still given.
    EXPECT_EQ(cdList(open->implicitStations(numbers)), (std::vector<double>{0, 100}));
    // Additional stations, one a hair from another; plan points again.
    rules.addAdditionalStaion(60, L"");
    // This differs from 60 as a double, but lies far inside the tolerance, so only one of the two
    // may appear in the result.
    rules.addAdditionalStaion(60 + 1e-12, L"");
    rules.addAdditionalStaion(30, L"");
    rules.setUsePlanGeomPoints(true);
    // No interval has the number 42, and it must be passed over without disturbing the rest. The
    // plan points 0 and 100 switched on above coincide with the interval's ends and do not appear
    // twice.
    numbers.append(42);
    EXPECT_EQ(cdList(open->implicitStations(numbers)), (std::vector<double>{0, 30, 60, 100}));
}

// Follows the design sections of two sample lines through creation, a second update, replacement
// when one is busy, and removal along with the interval. The link to a section is the id stored in
// its sample line.
TEST_F(Corridors, DesignSectionsAreMadeOnceAndKeptInStep) {
    auto* calculator = new AskingCalculator(L"A");
    calculator->wanted = {{L"Ширина", L"W", TqRsTarget::kTargetOffset}};
    tqcrRegisterSubassemblyBaseClass(calculator);
    const ZcDbObjectId sub = addSubassembly(L"A");
    const ZcDbObjectId assembly = addAssembly({sub});
    // This profile rises from 10 at station 0 to 20 at station 50, so at station 20 it gives 10 +
    // 20 * 10 / 50 = 14, the origin height expected of the first section.
    const ZcDbObjectId profile = addProfile(0);
    const ZcDbObjectId at20 = addLine(20), at80 = addLine(80);
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Коридор");
    {
        auto open = corridor();
        open->setProfileId(profile);
        open->setCorridorStyleSet(ZcDbObjectId::kNull);
        open->setLayer(layer);
        TqRsCorridorInterval* interval = open->appendInterval();
        interval->setAssemblyId(assembly);
        // Index 2 is the calculator's W target, after O0 and E0. The calculator gives an empty
        // description, so finding this text in a section shows that the section's targets came
        // from the interval.
        interval->targets()[2]->setDescription(L"по интервалу");
        // Makes the sections for the sample lines inside the intervals. The block then ends and
        // closes the corridor, which later statements open again.
        open->updateRedSections();
    }
    // Reads the id from the sample line each time, since an update may have stored a different
    // one.
    auto sectionOf = [&](const ZcDbObjectId& line) {
        return ZcDbObjectPointer<TqDbSampleLine>(line, ZcDb::kForRead)->redSectionId();
    };
    const ZcDbObjectId first = sectionOf(at20);
    // The checks below open the section by this id, so the test stops here if none was made.
    ASSERT_FALSE(first.isNull());
    {
        ZcDbObjectPointer<TqDbRedSection> section(first, ZcDb::kForRead);
        // The section carries its own references to the line, the assembly and the profile, and
        // takes the corridor's layer. It is owned by the current space, not by the corridor.
        EXPECT_EQ(section->sampleLineId(), at20);
        EXPECT_EQ(section->assemblyId(), assembly);
        EXPECT_EQ(section->profileId(), profile);
        EXPECT_EQ(section->layerId(), layer);
        EXPECT_EQ(section->ownerId(), db()->currentSpaceId());
        ZcArray<TqRsTarget*> targets;
        section->getTargets(targets);
        ASSERT_EQ(targets.length(), 3);
        EXPECT_EQ(targets[2]->description(), CString(L"по интервалу"));
        // Calculated: the profile gives 14 at station 20 and the
        // calculator one point.
        EXPECT_NEAR(section->originPoint().z, 14.0, 1e-9);
        ZcArray<TqRsCorridorPoint*> points;
        section->appliedAssembly().getPoints(points);
        EXPECT_EQ(points.length(), 1);
    }
    // A second run brings the same section up to date.
    corridor()->updateRedSections();
    EXPECT_EQ(sectionOf(at20), first);

    // A section that cannot be opened for write is replaced by a second
    // one; the first is left as it was.
    {
        // Keeps the section open for write during the update, which makes it unavailable to the
        // corridor. The block ends before the section is opened for read again further down.
        ZcDbObjectPointer<TqDbRedSection> busy(first, ZcDb::kForWrite);
        corridor()->updateRedSections();
    }
    const ZcDbObjectId second = sectionOf(at20);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second.isNull());
    // The replaced section is no longer named by the sample line, but it has not been erased and
    // still opens.
    EXPECT_EQ(ZcDbObjectPointer<TqDbRedSection>(first, ZcDb::kForRead).openStatus(), Zcad::eOk);

    // Removing the interval erases the sections of its lines.
    const ZcDbObjectId other = sectionOf(at80);
    corridor()->removeIntervalAt(0);
    EXPECT_EQ(corridor()->intervalCount(), 0);
    // An erased object cannot be opened normally, so a status other than eOk is the sign of
    // erasure. The line's reference must be cleared as well, or it would name an erased section.
    EXPECT_NE(ZcDbObjectPointer<TqDbRedSection>(second, ZcDb::kForRead).openStatus(), Zcad::eOk);
    EXPECT_NE(ZcDbObjectPointer<TqDbRedSection>(other, ZcDb::kForRead).openStatus(), Zcad::eOk);
    EXPECT_TRUE(sectionOf(at80).isNull());
}

// ---- Filing

// What a round trip must keep of a surface or slope description, bound
// after it to the object holding it.
template <class Description>
void cdExpectSameDescription(const Description& x, const Description& y,
                             const TqDbCorridorData& holder) {
    EXPECT_EQ(y.name(), x.name());
    // A fatal check, because the loop below indexes both objects by the count of the first. It
    // returns from this helper only, and the calling test goes on.
    ASSERT_EQ(y.intervalCount(), x.intervalCount());
    for (int k = 0; k < x.intervalCount(); ++k) {
        EXPECT_EQ(y.intervalNumberAt(k), x.intervalNumberAt(k));
        EXPECT_EQ(y.useImplicitStationsAt(k), x.useImplicitStationsAt(k));
    }
    // Every record is bound to the object holding it.
    EXPECT_EQ(y.ownerDbObject(), &holder);
    EXPECT_EQ(y.corridorData(), &holder);
}

// The data a round trip must keep.
void cdExpectSame(const TqDbCorridorData& a, const TqDbCorridorData& b) {
    // Takes the source first and the object read second; failure messages then show the value read
    // on the left.
    EXPECT_EQ(b.alignmentId(), a.alignmentId());
    EXPECT_EQ(b.profileId(), a.profileId());
    EXPECT_EQ(b.nextIntervalNumber(), a.nextIntervalNumber());
    ASSERT_EQ(b.intervalCount(), a.intervalCount());
    for (int i = 0; i < a.intervalCount(); ++i) {
        EXPECT_EQ(b.intervalAt(i).number(), a.intervalAt(i).number());
        EXPECT_EQ(b.intervalAt(i).name(), a.intervalAt(i).name());
        EXPECT_EQ(b.intervalAt(i).stationEnd(), a.intervalAt(i).stationEnd());
        // Ownership is not part of the record, so each interval read must belong to the new
        // corridor and not to the source.
        EXPECT_EQ(b.intervalAt(i).ownerDbObject(), &b);
    }
    ASSERT_EQ(b.surfaceDescriptionsCount(), a.surfaceDescriptionsCount());
    for (int i = 0; i < a.surfaceDescriptionsCount(); ++i) {
        const TqRsCorridorSurfaceDescription& x = a.surfaceDescriptionAt(i);
        const TqRsCorridorSurfaceDescription& y = b.surfaceDescriptionAt(i);
        EXPECT_EQ(y.directionType(), x.directionType());
        cdExpectSameDescription(x, y, b);
    }
    ASSERT_EQ(b.slopeDescriptionsCount(), a.slopeDescriptionsCount());
    for (int i = 0; i < a.slopeDescriptionsCount(); ++i) {
        const TqRsCorridorSlopeDescription& x = a.slopeDescriptionAt(i);
        const TqRsCorridorSlopeDescription& y = b.slopeDescriptionAt(i);
        EXPECT_EQ(y.slopeLineNumberMax(), x.slopeLineNumberMax());
        ASSERT_EQ(y.numSlopeCodesMin(), x.numSlopeCodesMin());
        cdExpectSameDescription(x, y, b);
    }
}

// Tries the filing of the corridor for drawing versions 30 and 43, for objects with and without
// the check flag, and for both places the class version can take. The reader has to recognise
// either order by itself.
TEST_F(Corridors, FilingMatchesInEveryOrderAndDrawingVersion) {
    const ZcDbObjectId profile = addProfile(0);
    // Made without the 0 that the fixture passes to the constructor, so that the two corridors can
    // differ in checkDrawingVersion() while holding the same data.
    const ZcDbObjectId checking = tqtest::addToModelSpace(db(), new TqDbCorridorData(alignmentId));
    for (const ZcDbObjectId& id : {corridorId, checking}) {
        ZcDbObjectPointer<TqDbCorridorData> open(id, ZcDb::kForWrite);
        open->setProfileId(profile);
        open->appendInterval();
        open->appendInterval();
        // Gives three intervals, one of them neither first nor last in number order, so the order
        // of the records matters as well as their contents.
        open->breakInterval(0, 30);
        for (const wchar_t* name : {L"Верх", L"Низ"}) {
            TqRsCorridorSurfaceDescription& surface =
                open->surfaceDescriptionAt(open->createSurfaceDescription());
            surface.setName(name);
            surface.setDirectionType(2);
            // Interval 2 is added before 1 and with the other flag. A round trip that sorted the
            // entries or paired the flags with the wrong intervals would fail the comparison.
            surface.addInterval(2, true);
            surface.addInterval(1, false);
            TqRsCorridorSlopeDescription& slope =
                open->slopeDescriptionAt(open->createSlopeDescription());
            slope.setName(name);
            slope.appendSlopeCodeMin(L"Бровка");
            slope.setSlopeLineNumberMax(3);
            slope.addInterval(2, false);
            slope.addInterval(1, true);
        }
    }
    // One version on each side of the limit: up to 30 the drawing file has the class version
    // first, after 30 it follows the base fields.
    for (int version : {30, 43}) {
        tqtest::setDrawingVersion(db(), version);
        for (const ZcDbObjectId& id : {corridorId, checking}) {
            ZcDbObjectPointer<TqDbCorridorData> source(id, ZcDb::kForRead);
            const bool checks = source->checkDrawingVersion() != 0;
            SCOPED_TRACE(testing::Message() << "version " << version << " checks " << checks);
            // In the drawing file of an old drawing the class version comes
            // before the base fields, whichever object writes it; elsewhere,
            // and in copies, after them.
            ZcDbRecordingFiler base;
            // The qualified call writes the base class fields alone. Their count then tells where
            // in the whole record the class version has to stand.
            source->TqDbStyleEntity::dwgOutFields(&base);
            for (ZcDb::FilerType type : {ZcDb::kFileFiler, ZcDb::kCopyFiler}) {
                ZcDbRecordingFiler whole(type);
                ASSERT_EQ(source->dwgOutFields(&whole), Zcad::eOk);
                const bool versionFirst = type == ZcDb::kFileFiler && version <= 30;
                // When the version comes first, each base field lies one place further on. With 5
                // base items, for example, they would be items 1 to 5 and the version item 0;
                // otherwise they are 0 to 4 and the version is item 5.
                const std::size_t shift = versionFirst ? 1 : 0;
                // The checks below index the record up to the position right after the base
                // fields, so a shorter record must end the test first.
                ASSERT_GT(whole.items().size(), base.items().size() + 1);
                for (std::size_t i = 0; i < base.items().size(); ++i)
                    EXPECT_EQ(whole.items()[i + shift].tag, base.items()[i].tag) << i;
                EXPECT_EQ(whole.items()[versionFirst ? 0 : base.items().size()].tag,
                          ZcDbDwgFiler::Tag::kInt32);
            }

            // Read back by an object of either kind, which writes it again
            // the same way.
            ZcDbDwgFiler file;
            ASSERT_EQ(source->dwgOutFields(&file), Zcad::eOk);
            // A record of the other order in the drawing file (as a build
            // that chose the order by the object's check flag left it) reads
            // too.
            ZcDbDwgFiler otherOrder(version <= 30 ? ZcDb::kCopyFiler : ZcDb::kFileFiler);
            // Either way the record gets the order that is wrong for this version. For 30 a copy
            // filer puts the version after the base fields; for 43 the drawing is set to 30 for a
            // moment so that a file filer puts it first.
            if (version > 30) tqtest::setDrawingVersion(db(), 30);
            ASSERT_EQ(source->dwgOutFields(&otherOrder), Zcad::eOk);
            tqtest::setDrawingVersion(db(), version);
            // From here on the reader is told that this is a drawing file, so the filer type no
            // longer hints at the order used.
            otherOrder.setFilerType(ZcDb::kFileFiler);
            // If both records were equal, the other order would not have been tested at all.
            ASSERT_FALSE(otherOrder.bytes() == file.bytes());
            for (int targetChecks : {0, 1}) {
                // The target starts without an alignment, intervals or descriptions, so what is
                // compared afterwards can only come from the record.
                const ZcDbObjectId targetId = tqtest::addToModelSpace(
                    db(), new TqDbCorridorData(ZcDbObjectId::kNull, targetChecks));
                ZcDbObjectPointer<TqDbCorridorData> target(targetId, ZcDb::kForWrite);
                // Both records are read once for each kind of target, so they must be rewound each
                // time.
                otherOrder.rewind();
                ASSERT_EQ(target->dwgInFields(&otherOrder), Zcad::eOk) << targetChecks;
                EXPECT_TRUE(otherOrder.atEnd());
                cdExpectSame(*source.object(), *target.object());
                file.rewind();
                // This second read goes into an object that is already filled. Intervals and
                // descriptions have to be replaced, since adding to them would double the counts.
                ASSERT_EQ(target->dwgInFields(&file), Zcad::eOk) << targetChecks;
                EXPECT_TRUE(file.atEnd());
                cdExpectSame(*source.object(), *target.object());
                ZcDbDwgFiler again;
                ASSERT_EQ(target->dwgOutFields(&again), Zcad::eOk);
                // Whatever order was read and whatever the target's flag, writing must give the
                // same bytes as the source did. The order read must not be remembered.
                EXPECT_SAME_RECORD(again.bytes(), file.bytes()) << targetChecks;
            }

            // Clones and undo go through other filers: always read back.
            std::unique_ptr<TqDbCorridorData> clone(
                static_cast<TqDbCorridorData*>(source->clone()));
            ASSERT_NE(clone, nullptr);
            // A clone has the check flag set even when the source does not, whereas the copy
            // constructor below leaves it at 0. The data is the same in both.
            EXPECT_NE(clone->checkDrawingVersion(), 0);
            cdExpectSame(*source.object(), *clone);
            TqDbCorridorData copy(*source.object());
            EXPECT_EQ(copy.checkDrawingVersion(), 0);
            cdExpectSame(*source.object(), copy);
        }
    }
}

// Feeds hand-built records to a corridor that already holds data. It checks the next interval
// number derived from what is read, and that a refused record changes nothing.
TEST_F(Corridors, ReadingTakesTheNextNumberPastTheGreatestAndRefusesDamage) {
    auto open = corridor();
    open->appendInterval();
    // Above version 30 the class version follows the base fields, which is the order the records
    // below are written in.
    tqtest::setDrawingVersion(db(), 43);
    // Builds a whole corridor record: base fields, class version 2, three ids beginning with the
    // alignment, the intervals with the numbers given, then the surface and the slope
    // descriptions, each list behind its count.
    auto record = [&](std::vector<std::uint32_t> numbers, std::uint32_t surfaces,
                      std::uint32_t slopes = 0) {
        auto filer = std::make_unique<ZcDbDwgFiler>();
        open->TqDbStyleEntity::dwgOutFields(filer.get());
        filer->writeUInt32(2);
        filer->writeHardPointerId(ZcDbHardPointerId(alignmentId));
        filer->writeHardPointerId(ZcDbHardPointerId());
        filer->writeHardPointerId(ZcDbHardPointerId());
        filer->writeUInt32(static_cast<std::uint32_t>(numbers.size()));
        for (std::uint32_t number : numbers) {
            filer->writeUInt32(1);
            filer->writeUInt32(number);
            filer->writeString(L"И");
            filer->writeDouble(0);
            filer->writeDouble(10);
            filer->writeBool(false);
            filer->writeHardPointerId(ZcDbHardPointerId());
            // No targets follow, so the sampling rules come next, written by their own class from
            // default values.
            filer->writeUInt32(0);
            TqRsCorridorIntervalSampleData().dwgOutFields(filer.get());
        }
        filer->writeUInt32(surfaces);
        for (std::uint32_t i = 0; i < surfaces; ++i) {
            TqRsCorridorSurfaceDescription surface;
            surface.setNameNoCheck(L"S");
            surface.dwgOutFields(filer.get());
        }
        filer->writeUInt32(slopes);
        for (std::uint32_t i = 0; i < slopes; ++i) {
            TqRsCorridorSlopeDescription slope;
            slope.setName(L"O");
            slope.appendSlopeCodeMax(L"Низ");
            slope.dwgOutFields(filer.get());
        }
        filer->rewind();
        return filer;
    };
    // The greatest number is deliberately not the last, so the next number 8 can only come from
    // looking at each of them.
    auto read = record({3, 7, 5}, 0);
    ASSERT_EQ(open->dwgInFields(read.get()), Zcad::eOk);
    EXPECT_EQ(open->intervalCount(), 3);
    EXPECT_EQ(open->nextIntervalNumber(), 8u);
    EXPECT_EQ(open->intervalAt(1).ownerDbObject(), open.object());
    // Brings the corridor to four intervals. The refused records below must leave exactly these
    // four.
    EXPECT_EQ(open->appendInterval()->number(), 8u);

    // A slope description of a newer layout keeps it a proxy; a surface or
    // slope count past the end of the stream is damage. Nothing of the
    // object changes either way.
    {
        // The slope record's version is the first item after the count.
        ZcDbDwgFiler bumped;
        open->TqDbStyleEntity::dwgOutFields(&bumped);
        bumped.writeUInt32(2);
        for (int i = 0; i < 3; ++i) bumped.writeHardPointerId(ZcDbHardPointerId());
        bumped.writeUInt32(0);
        bumped.writeUInt32(0);
        bumped.writeUInt32(1);
        bumped.writeUInt32(2);
        // Filler behind the slope's version, so that the record is not refused for being too short
        // before that version is looked at.
        for (int i = 0; i < 20; ++i) bumped.writeUInt32(0);
        bumped.rewind();
        EXPECT_EQ(open->dwgInFields(&bumped), Zcad::eMakeMeProxy);
        // The refused record announced no intervals, so a partial read would have left 0 here.
        EXPECT_EQ(open->intervalCount(), 4);
        ZcDbDwgFiler tooMany;
        open->TqDbStyleEntity::dwgOutFields(&tooMany);
        tooMany.writeUInt32(2);
        for (int i = 0; i < 3; ++i) tooMany.writeHardPointerId(ZcDbHardPointerId());
        tooMany.writeUInt32(0);
        tooMany.writeUInt32(0);
        // Announces 1000 slope descriptions with nothing behind the count. Such a count must be
        // refused before it is used to read or reserve anything.
        tooMany.writeUInt32(1000);
        tooMany.rewind();
        EXPECT_EQ(open->dwgInFields(&tooMany), Zcad::eInvalidInput);
        EXPECT_EQ(open->intervalCount(), 4);
        EXPECT_EQ(open->surfaceDescriptionsCount(), 0);
        EXPECT_EQ(open->slopeDescriptionsCount(), 0);
    }
    {
        ZcDbDwgFiler cut;
        open->TqDbStyleEntity::dwgOutFields(&cut);
        cut.writeUInt32(2);
        for (int i = 0; i < 3; ++i) cut.writeHardPointerId(ZcDbHardPointerId());
        cut.writeUInt32(0);
        // The same for the surface count: a single word follows it, too little for 1000
        // descriptions.
        cut.writeUInt32(1000);
        cut.writeUInt32(0);
        cut.rewind();
        EXPECT_EQ(open->dwgInFields(&cut), Zcad::eInvalidInput);
        EXPECT_EQ(open->intervalCount(), 4);
    }
    auto newer = record({}, 0);
    {
        // The version word right after the base fields.
        ZcDbDwgFiler bumped;
        open->TqDbStyleEntity::dwgOutFields(&bumped);
        bumped.writeUInt32(3);
        bumped.rewind();
        // The record stops right after the version 3, yet the answer is the proxy status and not
        // damage. The version must therefore be judged before any later field is read.
        EXPECT_EQ(open->dwgInFields(&bumped), Zcad::eMakeMeProxy);
    }
    EXPECT_EQ(open->intervalCount(), 4);
    EXPECT_EQ(open->dwgInFields(newer.get()), Zcad::eOk);
    // A sound record without intervals replaces the four that were there, and with none left the
    // numbering starts again at 1.
    EXPECT_EQ(open->intervalCount(), 0);
    EXPECT_EQ(open->nextIntervalNumber(), 1u);

    // Surface descriptions are read with the rest and bound to the object.
    auto withSurfaces = record({1}, 2);
    ASSERT_EQ(open->dwgInFields(withSurfaces.get()), Zcad::eOk);
    ASSERT_EQ(open->surfaceDescriptionsCount(), 2);
    EXPECT_EQ(open->surfaceDescriptionAt(1).name(), CString(L"S"));
    EXPECT_EQ(open->surfaceDescriptionAt(1).corridorData(), open.object());
    EXPECT_EQ(open->intervalCount(), 1);

    // So are slope descriptions.
    auto withSlopes = record({1}, 0, 2);
    ASSERT_EQ(open->dwgInFields(withSlopes.get()), Zcad::eOk);
    EXPECT_TRUE(withSlopes->atEnd());
    // The two surface descriptions of the previous read are gone, because a record without any
    // empties that list.
    EXPECT_EQ(open->surfaceDescriptionsCount(), 0);
    ASSERT_EQ(open->slopeDescriptionsCount(), 2);
    EXPECT_EQ(open->slopeDescriptionAt(1).name(), CString(L"O"));
    EXPECT_EQ(open->slopeDescriptionAt(1).slopeCodeMaxAt(0), CString(L"Низ"));
    EXPECT_EQ(open->slopeDescriptionAt(1).corridorData(), open.object());
    EXPECT_EQ(open->slopeDescriptionAt(1).ownerDbObject(), open.object());
}

// Checks the starting values of objects outside a drawing: no alignment, no intervals, numbering
// from 1, and a check flag of 1 unless the constructor is given another value.
TEST(TqDbCorridorData, ANewObjectAndItsCopies) {
    TqDbCorridorData made;
    EXPECT_TRUE(made.alignmentId().isNull());
    EXPECT_EQ(made.checkDrawingVersion(), 1);
    EXPECT_EQ(made.nextIntervalNumber(), 1u);
    EXPECT_EQ(made.intervalCount(), 0);
    made.resetCheckDrawingVersion();
    EXPECT_EQ(made.checkDrawingVersion(), 0);
    ZcDbObjectId id;
    // Makes an id that is not null without needing a database. It is only stored and compared,
    // never opened.
    id.setFromOldId(12);
    TqDbCorridorData forAlignment(id, 0);
    EXPECT_EQ(forAlignment.alignmentId(), id);
    EXPECT_EQ(forAlignment.checkDrawingVersion(), 0);
}

}  // namespace
