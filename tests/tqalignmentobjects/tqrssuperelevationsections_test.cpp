// The cross-section queries and the refreshing of an alignment's
// superelevation.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagtablesuperelevation.h"
#include "tqalignmentobjects/tqagtablesuperelevationmanager.h"
#include "tqalignmentobjects/tqrssuperelevation.h"
#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "wincore/winpath.h"

namespace {

using Section = TqRsSuperElevationCriticalStation;

// Keeps just the first text of each event, which is where the messages counted in these tests
// stand.
std::vector<CString> g_sectionEvents;

void sectionCollectEvent(int, const CString&, const CString& first, const CString&,
                         const ZcGePoint2d*, const ZcDbObjectId&) {
    g_sectionEvents.push_back(first);
}

// Right curve of 600 after a tangent of 500, a tangent south of `between`,
// a second curve of 600 turning left, a tangent of 500.
void sectionBuildPlan(TqRsAlignmentPlan& plan, double between) {
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 500, 0)), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(500, 0), ZcGePoint2d(500, -600),
                                                  ZcGePoint2d(1100, -600), 1)),
              1);
    // The first curve ends at (1100, -600) heading south. With between 150 the second starts at
    // (1100, -750) and turns left around (1700, -750), so the two curves have opposite directions
    // and the plan ends heading east.
    const double y = -600 - between;
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(1100, -600, 1100, y)), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(1100, y), ZcGePoint2d(1700, y),
                                                  ZcGePoint2d(1700, y - 600), 0)),
              1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(1700, y - 600, 2200, y - 600)), 1);
}

struct SuperElevationSections : aligntest::AlignmentDrawing {
    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        g_sectionEvents.clear();
        tqagSetRiseEventFunc(sectionCollectEvent);
        table = tqagTableSuperElevationManager()->createTable(L"Норма");
        // The parameters name the fixture's table, so the records that refresh and calculate make
        // from them can be calculated. Their other values stay at the defaults.
        params.setTableSuperElevationName(L"Норма");
    }
    void TearDown() override {
        // Deletes whatever the pointer refers to at the end of the test. A test that makes the
        // manager read its tables again has to point it at the new one first.
        tqagTableSuperElevationManager()->deleteTable(table, 0);
        tqagSetRiseEventFunc(nullptr);
        aligntest::AlignmentDrawing::TearDown();
    }
    // Counts instead of only finding, because several tests need a message to be raised exactly
    // once.
    int eventsWith(const CString& text) const {
        return static_cast<int>(std::count_if(g_sectionEvents.begin(), g_sectionEvents.end(),
                                              [&](const CString& e) { return e.Find(text) >= 0; }));
    }
    // The numbers of both curves of the test plan.
    static ZcArray<int> curvesOneAndThree() {
        // These are the numbers of the plan elements, not of the curves: tangents are counted too,
        // so the second curve has number 3 although its record is named "Кривая 2".
        ZcArray<int> both;
        both.append(1);
        both.append(3);
        return both;
    }
    // A record of the plan curve at `index` with the normal lane grade and
    // two stations at the curve's ends.
    TqRsSuperElevationCurve* manual(TqDbAlignment& a, int index, double laneGrade) {
        // The record is filled by hand and not calculated, which gives it known values at two
        // known stations. The differing outer left grades, 0.05 and 0.07, tell which end a section
        // was taken from.
        auto* record = new TqRsSuperElevationCurve();
        record->setAlignCurveNumber(a.plan().at(index)->number());
        // Grades are given as positive falls: 0.02 here reads as -0.02 in the sections that the
        // record produces.
        record->setLaneLeftNormalGrade(laneGrade);
        record->setLaneRightNormalGrade(laneGrade);
        // Stations first: the superelevation orders records by them.
        record->setSuperElevation(&a.superElevation());
        Section start = record->createDefaultCriticalStation();
        start.setStationType(Section::kFullBefore);
        start.setStation(a.plan().at(index)->startStation());
        start.setGradeLaneOutsideLeft(0.05);
        record->append(start);
        Section end = record->createDefaultCriticalStation();
        end.setStationType(Section::kFullAfter);
        end.setStation(a.plan().at(index)->endStation());
        end.setGradeLaneOutsideLeft(0.07);
        record->append(end);
        a.superElevation().append(record);
        return record;
    }
    TqAgTableSuperElevation* table = nullptr;
    TqRsSuperElevationCurve params;
};

TEST_F(SuperElevationSections, WithoutRecordsTheBlankNormalSection) {
    TqDbAlignment a;
    sectionBuildPlan(a.plan(), 150);
    // Both queries must agree where there is no record: they give the default section with no
    // curve, no direction and the normal type instead of failing.
    for (const Section& s : {a.superElevation().criticalInterpolatedAt(700),
                             a.superElevation().criticalDefaultAt(700)}) {
        EXPECT_EQ(s.gradeLaneInsideLeft(), -0.02);
        EXPECT_EQ(s.gradeLaneOutsideRight(), -0.02);
        EXPECT_EQ(s.gradeShoulderOutsideLeft(), -0.04);
        EXPECT_EQ(s.widthLaneInsideRight(), 10.0);
        EXPECT_EQ(s.widthShoulderOutsideRight(), 5.0);
        EXPECT_EQ(s.superElevationCurve(), nullptr);
        EXPECT_EQ(s.direction(), 0);
        EXPECT_EQ(s.stationType(), Section::kNormal);
    }
    // With no records there is no first station, which is reported as -1, and no record to add a
    // station to, so the append returns 0.
    EXPECT_EQ(a.superElevation().stationStart(), -1.0);
    EXPECT_EQ(a.superElevation().appendInterpolatedCriticalStation(700), 0);
}

TEST_F(SuperElevationSections, InsideRecordsAndBetweenThem) {
    TqDbAlignment a;
    sectionBuildPlan(a.plan(), 150);
    TqRsSuperElevationCurve* first = manual(a, 1, 0.02);
    TqRsSuperElevationCurve* second = manual(a, 3, 0.03);
    TqRsSuperElevation& se = a.superElevation();

    const double end1 = a.plan().at(1)->endStation();
    // At the last station of the record the answer is that station's own value, 0.07, so the end
    // still belongs to the record and not to the gap after it.
    const Section at = se.criticalInterpolatedAt(end1);
    EXPECT_DOUBLE_EQ(at.gradeLaneOutsideLeft(), 0.07);
    EXPECT_DOUBLE_EQ(at.station(), end1);
    EXPECT_EQ(at.direction(), 1) << "the first curve turns right";
    EXPECT_EQ(at.superElevationCurve(), first);
    // Inside a record the default query gives the normal section at the asked station and ignores
    // the superelevated values around it.
    const Section normal = se.criticalDefaultAt(end1 - 1);
    EXPECT_EQ(normal.gradeLaneOutsideLeft(), -0.02);
    EXPECT_DOUBLE_EQ(normal.station(), end1 - 1);

    // Halfway through the gap the lane grades are the mean of the two records: (-0.02 - 0.03) / 2
    // = -0.025. Both records have the same shoulders, so these stay at -0.04.
    const double middle = (end1 + a.plan().at(3)->startStation()) / 2.0;
    for (const Section& s : {se.criticalInterpolatedAt(middle), se.criticalDefaultAt(middle)}) {
        EXPECT_NEAR(s.gradeLaneInsideLeft(), -0.025, 1e-12);
        EXPECT_NEAR(s.gradeLaneOutsideRight(), -0.025, 1e-12);
        EXPECT_EQ(s.gradeShoulderOutsideLeft(), -0.04) << "shoulders of the earlier record";
    }
    // The blend's station lies between the two curves' starts, here on the
    // first curve, whose turn it takes.
    const Section between = se.criticalInterpolatedAt(middle);
    // The curves start at 500 and at about 1592, which puts the blend at about 1046. The first
    // curve runs from 500 to about 1442, so this station is on it.
    EXPECT_NEAR(between.station(),
                (a.plan().at(1)->startStation() + a.plan().at(3)->startStation()) / 2.0, 1e-9);
    EXPECT_EQ(between.direction(), 1);
    // Before the first record and beyond the last: that record's normal section.
    EXPECT_EQ(se.criticalInterpolatedAt(100).gradeLaneOutsideLeft(), -0.02);
    // Ten before the plan's end is on the last tangent, past the second record, so that record's
    // normal lane grade of -0.03 applies.
    EXPECT_EQ(se.criticalInterpolatedAt(a.plan().endStation() - 10).gradeLaneOutsideLeft(), -0.03);

    // The type of an added station depends on the half of the curve it falls in. Ten after the
    // start belongs to the first half, ten before the end to the second, and each is inserted in
    // the order of the stations.
    ASSERT_EQ(se.appendInterpolatedCriticalStation(a.plan().at(3)->startStation() + 10), 1);
    EXPECT_EQ(second->count(), 3);
    EXPECT_EQ(second->at(1).stationType(), Section::kAddedFirstHalf);
    EXPECT_EQ(se.appendInterpolatedCriticalStation(a.plan().at(3)->endStation() - 10), 1);
    EXPECT_EQ(second->at(2).stationType(), Section::kAddedSecondHalf);

    // An unknown number must leave the records alone. Removing a real one also brings the
    // remaining records up to date, which the last check of this test shows.
    se.removeAtNumber(424242);
    EXPECT_EQ(se.count(), 2);
    se.removeAtNumber(a.plan().at(1)->number());
    ASSERT_EQ(se.count(), 1);
    EXPECT_EQ(se.first(), second);
    EXPECT_EQ(second->at(0).stationType(), Section::kAlignmentStart)
        << "the first record now gets the alignment's start";
}

TEST_F(SuperElevationSections, RefreshCalculatesAndReportsOverlapsOnce) {
    TqDbAlignment a;
    sectionBuildPlan(a.plan(), 40);
    TqRsSuperElevation& se = a.superElevation();
    // The second argument lets existing records be replaced. Here there are none yet, so both
    // curves get new records made from the parameters and calculated at once.
    se.refresh(curvesOneAndThree(), 1, &params);
    ASSERT_EQ(se.count(), 2);
    EXPECT_EQ(se.atIndex(0)->name(), CString(L"Кривая 1"));
    EXPECT_EQ(se.atIndex(1)->name(), CString(L"Кривая 2"));
    EXPECT_TRUE(se.atIndex(0)->isCalculated());
    // With 40 between the curves the two runoffs run into each other. Both records are refreshed
    // and both take part in the overlap, but the pair is reported once, with the earlier curve
    // named first.
    EXPECT_EQ(eventsWith(L"Наложение виражей"), 1);
    EXPECT_EQ(eventsWith(L"Наложение виражей Кривая 1 и Кривая 2"), 1);

    g_sectionEvents.clear();
    ZcArray<int> later;
    later.append(3);
    // Refreshing the second curve alone still compares it with its neighbour, so the overlap is
    // reported again. The existing record is kept and no second one is made for the same curve.
    se.refresh(later, 0, nullptr);
    EXPECT_EQ(eventsWith(L"Наложение виражей"), 1);
    EXPECT_EQ(se.count(), 2);

    // Replace without parameters keeps the record's values.
    se.atIndex(1)->setLaneLeftCount(3);
    se.refresh(later, 1, nullptr);
    EXPECT_EQ(se.atIndex(1)->laneLeftCount(), 3u);
    const int number = se.atIndex(1)->number();
    // With parameters the count goes back to their 2, but name and number stay with the record:
    // they tie it to its curve and must not be overwritten by those of the parameters.
    se.refresh(later, 1, &params);
    EXPECT_EQ(se.atIndex(1)->laneLeftCount(), 2u);
    EXPECT_EQ(se.atIndex(1)->name(), CString(L"Кривая 2"));
    EXPECT_EQ(se.atIndex(1)->number(), number);
}

TEST_F(SuperElevationSections, GoneAndFlatCurvesLoseTheirRecords) {
    TqDbAlignment a;
    sectionBuildPlan(a.plan(), 150);
    TqRsSuperElevation& se = a.superElevation();
    se.refresh(curvesOneAndThree(), 1, &params);
    ASSERT_EQ(se.count(), 2);

    // Index 3 is the second curve. Its record stays behind until the next refresh finds that the
    // curve has gone.
    a.plan().removeAt(3);
    g_sectionEvents.clear();
    // Even an empty list of curves makes the refresh look through the existing records and drop
    // those without a curve.
    se.refresh(ZcArray<int>(), 0, nullptr);
    ASSERT_EQ(se.count(), 1);
    // The word is doubled because the message puts "Кривая" before the name, which is itself
    // "Кривая 2".
    EXPECT_EQ(eventsWith(L"Кривая Кривая 2 удалена из виража"), 1);
    EXPECT_EQ(eventsWith(L"Кривая Кривая 1"), 0);
    // The first record is now also the last one, so it takes over the station at the alignment's
    // end.
    EXPECT_EQ(se.last()->findCriticalStationByType(Section::kAlignmentEnd) >= 0, true);

    // The table's largest radius falls below the curve's.
    auto& grades = table->superElevationGradeArray();
    grades.setLogicalLength(0);
    // The one row left ends at radius 500. The curve of 600 is flatter than that and needs no
    // superelevation, so its record has no reason to stay.
    grades.append(TqAgTableSuperElevation::SuperElevationGrade(500, 0.06));
    ZcArray<int> first;
    first.append(1);
    g_sectionEvents.clear();
    se.clearEmpty();
    EXPECT_EQ(se.count(), 0);
    EXPECT_EQ(eventsWith(L"Кривая Кривая 1 удалена из виража"), 1);
    // Asking for this curve by its number does not bring the record back: the same condition that
    // removed it also keeps a new one from being made.
    se.refresh(first, 1, &params);
    EXPECT_EQ(se.count(), 0) << "no record is made for it";
}

TEST_F(SuperElevationSections, CalculateReadsTheFolderAgain) {
    namespace fs = std::filesystem;
    // mkdtemp replaces the six X in place, so it needs a writable string, and t holds the real
    // folder name afterwards.
    std::string t = (fs::temp_directory_path() / "tqagsections-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(t.data()));
    // The manager works with Windows paths. Mapping drive R to the temporary folder lets it save
    // and read there under "R:\".
    wc::setDriveRoot(L'R', wc::pathText(t));
    TqAgTableSuperElevationManager* manager = tqagTableSuperElevationManager();
    manager->setPath(L"R:\\");
    // The table must be in the folder before the calculation, which reads the folder again and
    // would otherwise not find "Норма" for the parameters.
    ASSERT_EQ(manager->save(table), 1);
    TqDbAlignment a;
    sectionBuildPlan(a.plan(), 150);
    a.superElevation().calculate(&params);
    EXPECT_EQ(a.superElevation().count(), 2);
    EXPECT_TRUE(a.superElevation().atIndex(1)->isCalculated());
    // The table read from the file takes the place of the one in memory; with both kept the count
    // would be 2.
    EXPECT_EQ(manager->getTableCount(), 1);
    table = manager->getTable(0);  // the fixture's table was replaced by the file's
    // The path and the drive are reset before the folder is removed, so later tests do not look
    // for tables there. Passing an error code keeps a failed removal from throwing.
    manager->setPath(L"");
    wc::setDriveRoot(L'R', L"");
    std::error_code ec;
    fs::remove_all(t, ec);
}

// Records with no gap to blend over: the first starts at the plan's start,
// the second follows the first at once and ends at the plan's end. Sections
// before, between and beyond them are numbers, the normal section of the
// nearest record where they blend.
TEST_F(SuperElevationSections, BlendsWithoutALengthStayNumbers) {
    TqDbAlignment a;
    TqRsAlignmentPlan& plan = a.plan();
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(0, 0), ZcGePoint2d(0, -600),
                                                  ZcGePoint2d(600, -600), 1)),
              1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(600, -600), ZcGePoint2d(1200, -600),
                                                  ZcGePoint2d(1200, -1200), 0)),
              1);
    // Index 0 is a curve here, since the plan has no tangents. The gaps before, between and after
    // the records all have length zero, so a blend that divides by the gap's length would give no
    // number.
    manual(a, 0, 0.02);
    manual(a, 1, 0.03);
    TqRsSuperElevation& se = a.superElevation();
    ASSERT_EQ(se.count(), 2);
    ASSERT_EQ(se.atIndex(0)->stationStart(), 0.0);
    // An exact comparison on purpose: even a tiny gap between the records would leave something to
    // divide by, and the test would no longer cover the joint.
    ASSERT_EQ(se.atIndex(0)->stationEnd(), se.atIndex(1)->stationStart());
    const double joint = plan.at(1)->startStation();
    const double end = plan.endStation();
    struct Case {
        double x;
        double laneGrade;  // inner left lane grade of the section; 1e20: any
    };
    const Case cases[] = {
        {-5.0, -0.02},        {0.0, 1e20}, {joint - 1e-9, 1e20}, {joint, 1e20},
        {joint + 1e-9, 1e20}, {end, 1e20}, {end + 5.0, -0.03},
    };
    for (const Case& c : cases) {
        for (const Section& s : {se.criticalInterpolatedAt(c.x), se.criticalDefaultAt(c.x)}) {
            SCOPED_TRACE(testing::Message() << "at " << c.x);
            EXPECT_TRUE(std::isfinite(s.station()));
            for (int v = 0; v < Section::kValueCount; ++v)
                EXPECT_TRUE(std::isfinite(s.valueAt(v))) << v;
            if (c.laneGrade != 1e20) EXPECT_EQ(s.gradeLaneInsideLeft(), c.laneGrade);
        }
    }
}

}  // namespace
