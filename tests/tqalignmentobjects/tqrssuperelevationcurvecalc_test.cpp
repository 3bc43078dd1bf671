// The two-side one-lane road calculation of superelevation curve records.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagtablesuperelevation.h"
#include "tqalignmentobjects/tqagtablesuperelevationmanager.h"
#include "tqalignmentobjects/tqrssuperelevation.h"
#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"

namespace {

using CalcStation = TqRsSuperElevationCriticalStation;

// One reported event as the tests see it. The point and the object id that the callback also
// receives are dropped, so no test here can check them.
struct SeEvent {
    int type;
    CString title, first, second;
};
// The callback is a free function with no fixture to write to, so the events gather at namespace
// level. SetUp empties the list, and a test that calculates several times clears it again before
// the step whose messages it checks.
std::vector<SeEvent> g_seEvents;

// Copies the texts into the list, so they can be searched after the calculation that raised them
// has returned.
void seCollectEvent(int type, const CString& title, const CString& first, const CString& second,
                    const ZcGePoint2d*, const ZcDbObjectId&) {
    g_seEvents.push_back({type, title, first, second});
}

// The default norm table "Норма" in the module's manager, and the events.
struct SuperElevationCalculation : aligntest::AlignmentDrawing {
    // The base fixture is set up first, then the collector is installed before the table is
    // created. The list starts empty, so each test sees events of its own run.
    void SetUp() override {
        aligntest::AlignmentDrawing::SetUp();
        g_seEvents.clear();
        tqagSetRiseEventFunc(seCollectEvent);
        table = tqagTableSuperElevationManager()->createTable(L"Норма");
    }
    // Undoes SetUp in reverse order. Deleting the table matters because some tests edit its rows
    // or distances: the next test creates "Норма" anew instead of inheriting the edits.
    void TearDown() override {
        tqagTableSuperElevationManager()->deleteTable(table, 0);
        tqagSetRiseEventFunc(nullptr);
        aligntest::AlignmentDrawing::TearDown();
    }
    // Searches for a part of the text, in the first and the second string but not in the title.
    // Callers can therefore pass a fragment such as "вращение внутренней обочины" and need not
    // repeat the whole message.
    bool hasEvent(const CString& text) const {
        return std::any_of(g_seEvents.begin(), g_seEvents.end(), [&](const SeEvent& e) {
            return e.first.Find(text) >= 0 || e.second.Find(text) >= 0;
        });
    }
    // A record of the plan element at `index`, in the alignment's
    // superelevation, calculated on both sides.
    TqRsSuperElevationCurve* calculated(
        TqDbAlignment& a, int index,
        const std::function<void(TqRsSuperElevationCurve&)>& edit = nullptr) {
        // The record is appended before it is calculated, since the calculation needs the plan of
        // the alignment it belongs to. The tests go on using the returned pointer while the
        // alignment lives and never delete it themselves.
        auto* record = new TqRsSuperElevationCurve();
        record->setAlignCurveNumber(a.plan().at(index)->number());
        // Upper case on purpose: the table was created as "Норма", so every test that gets
        // stations through this helper also shows that the name is matched without regard to case.
        record->setTableSuperElevationName(L"НОРМА");
        a.superElevation().append(record);
        // The edit runs after the defaults and the table name are set and before the calculation,
        // so it can override either of them, as the test with the unknown table name does.
        if (edit) edit(*record);
        record->calculate(1, 1);
        return record;
    }
    TqAgTableSuperElevation* table = nullptr;
};

// The set hides repeated types. A test that must notice duplicates compares count() or counts the
// stations itself, as OneSideKeepsTheOtherOnce does.
std::set<int> seTypes(const TqRsSuperElevationCurve& record) {
    std::set<int> types;
    for (int i = 0; i < record.count(); ++i) types.insert(record.at(i).stationType());
    return types;
}

// A type that is not in the record gives -1e20, far from any real station, so a comparison with an
// expected station fails instead of passing by chance.
double seStationOf(const TqRsSuperElevationCurve& record, int type) {
    const int i = record.findCriticalStationByType(type);
    return i < 0 ? -1e20 : record.at(i).station();
}

// A tangent east of `before`, a quarter turn of `radius` (right when
// clockwise) and a tangent of `after` south or north.
void seBuildSingleCurve(TqRsAlignmentPlan& plan, double before, double radius, bool clockwise,
                        double after) {
    // The plan runs east along y = 0, so a centre below the line makes a right turn and one above
    // it a left turn. With before 500 and radius 600 clockwise, the centre is (500, -600) and the
    // arc ends at (1100, -600), heading south.
    const double side = clockwise ? -1.0 : 1.0;
    // A length of zero leaves the tangent out, and the curve then starts the plan. The ASSERT
    // macros need a function returning void, which is why the builders return nothing and the
    // tests index the plan themselves.
    if (before > 0) ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, before, 0)), 1);
    const ZcGePoint2d end(before + radius, side * radius);
    ASSERT_EQ(
        plan.append(new TqRsPlanEntityCurve(
            ZcGePoint2d(before, 0), ZcGePoint2d(before, side * radius), end, clockwise ? 1 : 0)),
        1);
    if (after > 0)
        ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(end.x, end.y, end.x, end.y + side * after)),
                  1);
}

// Right curve of 600, a tangent south of `between`, a second curve of 600
// turning right (same) or left, and a tangent of 500.
void seBuildTwoCurves(TqRsAlignmentPlan& plan, double between, bool sameDirected) {
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 500, 0)), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(500, 0), ZcGePoint2d(500, -600),
                                                  ZcGePoint2d(1100, -600), 1)),
              1);
    // The first curve ends heading south at (1100, -600), so the tangent only lowers y. With
    // between 40 the second curve starts at (1100, -640).
    const double y = -600 - between;
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(1100, -600, 1100, y)), 1);
    // Heading south, a right turn has its centre to the west and a left turn to the east, each 600
    // from x = 1100: 500 or 1700. The second arc ends below its centre, heading west or east, and
    // the last tangent goes on that way.
    const double cx = sameDirected ? 500 : 1700;
    ASSERT_EQ(plan.append(new TqRsPlanEntityCurve(ZcGePoint2d(1100, y), ZcGePoint2d(cx, y),
                                                  ZcGePoint2d(cx, y - 600), sameDirected ? 1 : 0)),
              1);
    const double tx = sameDirected ? -500 : 500;
    ASSERT_EQ(
        plan.append(new TqRsPlanEntityTangent(cx, y - 600, cx + (sameDirected ? tx : tx), y - 600)),
        1);
}

// The reference case: both tangents are long enough for a full runoff on each side, so all
// fourteen station types appear. The other tests change one condition and look at what differs
// from this one.
TEST_F(SuperElevationCalculation, RightCurveOf600BetweenLongTangents) {
    TqDbAlignment a;
    seBuildSingleCurve(a.plan(), 500, 600, true, 500);
    TqRsSuperElevationCurve* record = calculated(a, 1);
    EXPECT_TRUE(record->isCalculated());
    EXPECT_EQ(record->name(), CString(L"Кривая 1"));
    // Types 1 to 7 belong to the start side and 101 to 107 to the end side. Types 8 and 108 are
    // absent because the default shoulders are wide enough to give up the widening of the inner
    // lane.
    const std::set<int> expected = {1, 2, 3, 4, 5, 6, 7, 101, 102, 103, 104, 105, 106, 107};
    EXPECT_EQ(seTypes(*record), expected);
    // Strictly increasing stations rule out both a wrong order and two stations at the same place.
    for (int i = 1; i < record->count(); ++i)
        EXPECT_LT(record->at(i - 1).station(), record->at(i).station()) << i;
    // The expected grade is interpolated between 0.06 and 0.05, two thirds of the way down, which
    // gives about 0.0533 for radius 600.
    const double e = 0.06 - (100.0 / 150.0) * 0.01;
    // The runoff is 50 long and ends where the curve starts, at 500, so type 3 lies at 450. Type 2
    // comes 10 earlier.
    EXPECT_DOUBLE_EQ(seStationOf(*record, 3), 450.0);
    EXPECT_DOUBLE_EQ(seStationOf(*record, 2), 440.0);
    EXPECT_DOUBLE_EQ(seStationOf(*record, 7), 500.0);
    // Outer lane level after n_out × L / (e + n_out).
    EXPECT_NEAR(seStationOf(*record, 4), 450.0 + 0.02 * 50 / (e + 0.02), 1e-9);
    // At full superelevation both lanes and shoulders form one plane of grade e across the road:
    // plus on the outer left side, minus on the inner right side.
    const CalcStation& full = record->at(record->findCriticalStationByType(7));
    EXPECT_NEAR(full.gradeLaneOutsideLeft(), e, 1e-12) << "a right turn lifts the left side";
    EXPECT_NEAR(full.gradeShoulderOutsideLeft(), e, 1e-12);
    EXPECT_NEAR(full.gradeLaneOutsideRight(), -e, 1e-12);
    EXPECT_NEAR(full.gradeShoulderOutsideRight(), -e, 1e-12);
    EXPECT_EQ(full.gradeLaneInsideLeft(), -0.02) << "inside values keep the normal section";
    EXPECT_NEAR(full.widthLaneOutsideRight(), 10.4, 1e-12) << "the inner lane widened by 0.4";
    // The shoulder pays for the widened lane: 5.0 - 0.4 = 4.6, so lane and shoulder together stay
    // 15.0 wide.
    EXPECT_NEAR(full.widthShoulderOutsideRight(), 4.6, 1e-12);
    EXPECT_EQ(full.widthLaneOutsideLeft(), 10.0);
    // At the start of the runoff the outer shoulder has already left its normal -0.04 and lies at
    // the lane's -0.02, so from here on the two can turn together.
    const CalcStation& runoff = record->at(record->findCriticalStationByType(3));
    EXPECT_EQ(runoff.gradeShoulderOutsideLeft(), -0.02);
    EXPECT_EQ(seStationOf(*record, 1), 0.0);
    EXPECT_NEAR(seStationOf(*record, 107), a.plan().endStation(), 1e-9);
    EXPECT_TRUE(hasEvent(L"Добавлено вращение внутренней обочины"));
    EXPECT_TRUE(hasEvent(L"Кривая 1: полный отгон виража в начале"));
    EXPECT_TRUE(hasEvent(L"Кривая 1: полный отгон виража в конце"));
    EXPECT_TRUE(hasEvent(L"Расчет кривой \"Кривая 1\""));
    // The list is known not to be empty at this point, because the checks above found texts in it,
    // so the loop does test titles.
    for (const SeEvent& event : g_seEvents) EXPECT_EQ(event.title, CString(L"Вираж"));
}

// Radius 2000 calls for a full grade of 0.025, which is flatter than the normal 0.04 of the inner
// shoulder. The shoulder need not turn, so types 6 and 102 have nothing to mark and the message
// about the rotation is not raised.
TEST_F(SuperElevationCalculation, FlatCurveHasNoInnerShoulderRotation) {
    TqDbAlignment a;
    seBuildSingleCurve(a.plan(), 500, 2000, false, 500);
    TqRsSuperElevationCurve* record = calculated(a, 1);
    const std::set<int> types = seTypes(*record);
    EXPECT_EQ(types.count(6), 0u);
    EXPECT_EQ(types.count(102), 0u);
    EXPECT_EQ(types.count(7), 1u);
    EXPECT_EQ(types.count(105), 1u);
    EXPECT_FALSE(hasEvent(L"вращение внутренней обочины"));
    const CalcStation& full = record->at(record->findCriticalStationByType(7));
    EXPECT_NEAR(full.gradeLaneOutsideRight(), 0.025, 1e-12) << "a left turn lifts the right side";
    EXPECT_EQ(full.gradeShoulderOutsideLeft(), -0.04) << "the inner shoulder keeps its grade";
}

TEST_F(SuperElevationCalculation, ShortTangentBeforeTheCurveShortensTheRunoff) {
    TqDbAlignment a;
    seBuildSingleCurve(a.plan(), 30, 600, true, 500);
    TqRsSuperElevationCurve* record = calculated(a, 1);
    EXPECT_EQ(seTypes(*record).count(2), 0u) << "its station would lie at -10";
    // The tangent offers 30 where the runoff wants 50. The runoff is cut to those 30 and starts
    // exactly at the alignment's start; type 7 stays at the curve.
    EXPECT_DOUBLE_EQ(seStationOf(*record, 3), 0.0);
    EXPECT_DOUBLE_EQ(seStationOf(*record, 7) - seStationOf(*record, 3), 30.0);
}

TEST_F(SuperElevationCalculation, EntrySpiralGivesTheRunoffLength) {
    // The first pass takes the runoff length from the spiral, the second from the user's length.
    // With 25 the user's value wins over the 80 of the spiral.
    for (const bool user : {false, true}) {
        TqDbAlignment a;
        TqRsAlignmentPlan& plan = a.plan();
        ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 500, 0)), 1);
        // The radius 1e20 stands for a straight start, so the spiral bends from the tangent's
        // direction to radius 600 over a length of 80.
        auto* in = new TqRsPlanEntitySpiral(ZcGePoint2d(500, 0), 1e20, 0, 600, 80, 0);
        ASSERT_EQ(plan.append(in), 1);
        const double d = in->endDirection();
        // The centre lies 600 to the right of the spiral's end direction d: the direction (cos d,
        // sin d) turned clockwise by a quarter is (sin d, -cos d). The curve then continues the
        // spiral without a kink.
        const ZcGePoint2d centre = in->endPoint() + 600 * ZcGeVector2d(std::sin(d), -std::cos(d));
        ZcGeVector2d radial = in->endPoint() - centre;
        // Turning the radius clockwise by 0.5 radians gives an arc of 0.5 × 600 = 300.
        radial.rotateBy(-0.5);
        auto* curve = new TqRsPlanEntityCurve(in->endPoint(), centre, centre + radial, 1);
        ASSERT_EQ(plan.append(curve), 1);
        const double c = curve->endDirection();
        ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(
                      curve->endPoint(),
                      curve->endPoint() + 500 * ZcGeVector2d(std::cos(c), std::sin(c)))),
                  1);
        ASSERT_NEAR(in->length(), 80, 1e-6);
        // Index 2 is the curve: the tangent and the spiral come before it.
        TqRsSuperElevationCurve* record =
            calculated(a, 2, user ? [](TqRsSuperElevationCurve& r) {
                r.setUseUserLengthOnStart(true);
                r.setStartUserLength(25);
            } : nullptr);
        EXPECT_NEAR(seStationOf(*record, 7) - seStationOf(*record, 3), user ? 25.0 : 80.0, 1e-6);
        // Full superelevation is reached at the start of the curve and not somewhere on the
        // spiral, whichever length is used.
        EXPECT_NEAR(seStationOf(*record, 7), curve->startStation(), 1e-9);
    }
}

TEST_F(SuperElevationCalculation, TransitionsBetweenNeighbouringCurves) {
    struct Case {
        double between;
        bool same;
        const wchar_t* start;
        const wchar_t* end;
    };
    // With 40 between the curves two runoffs of 50 do not fit, so the turn directions decide what
    // is built: a transition for the same direction, an incomplete runoff for opposite ones. With
    // 150 both runoffs fit and each curve gets a full one.
    const Case cases[] = {
        {40, true, L"Кривая 2: переходной участок виража в начале (однонаправленные кривые)",
         L"Кривая 1: переходной участок виража в конце (однонаправленные кривые)"},
        {150, true, L"Кривая 2: полный отгон виража в начале",
         L"Кривая 1: полный отгон виража в конце"},
        {40, false, L"Кривая 2: неполный отгон виража в начале (разнонаправленные кривые)",
         L"Кривая 1: неполный отгон виража в конце (разнонаправленные кривые)"},
    };
    for (const Case& c : cases) {
        g_seEvents.clear();
        TqDbAlignment a;
        seBuildTwoCurves(a.plan(), c.between, c.same);
        // The first record is calculated while the second does not exist yet, but its end must
        // still be built for the neighbour. The kind of transition therefore comes from the plan's
        // curves and not from the records.
        TqRsSuperElevationCurve* first = calculated(a, 1);
        TqRsSuperElevationCurve* second = calculated(a, 3);
        EXPECT_TRUE(hasEvent(c.start)) << c.between << " " << c.same;
        EXPECT_TRUE(hasEvent(c.end)) << c.between << " " << c.same;
        if (!c.same) {
            // Level sections at the runout end and the runoff start (L 50).
            const int level = first->findCriticalStationByType(106);
            ASSERT_GE(level, 0);
            EXPECT_EQ(first->at(level).gradeLaneOutsideLeft(), 0.0);
            // The two level sections cross over: with 40 between the curves, the first lies 50
            // after the first curve and the second 50 before the next, which is 10 before the
            // first curve's end.
            EXPECT_NEAR(first->at(level).station(), a.plan().at(1)->endStation() + 50.0, 1e-9);
            EXPECT_NEAR(seStationOf(*second, 2), a.plan().at(3)->startStation() - 50.0, 1e-9);
        }
        // The stations at the alignment's ends belong to the outermost curves: type 1 to the first
        // record and type 107 to the last.
        EXPECT_EQ(seTypes(*first).count(1), 1u);
        EXPECT_EQ(seTypes(*first).count(107), 0u) << "not the last curve";
        EXPECT_EQ(seTypes(*second).count(107), 1u);
    }
}

TEST_F(SuperElevationCalculation, NarrowShouldersAddWideningControls) {
    TqDbAlignment a;
    seBuildSingleCurve(a.plan(), 500, 100, true, 500);
    // With the default shoulder of 5.0 the widening of 1.0 leaves 4.0, which is above the
    // narrowest width, so the extra control stations are not needed.
    TqRsSuperElevationCurve* plain = calculated(a, 1);
    EXPECT_EQ(seTypes(*plain).count(8), 0u);
    EXPECT_EQ(seTypes(*plain).count(108), 0u);
    TqDbAlignment b;
    seBuildSingleCurve(b.plan(), 500, 100, true, 500);
    // A shoulder of 2.0 would shrink to 1.0 under the widening of 1.0. It stops at 1.5, so lane
    // and shoulder together grow from 12.0 to 12.5, and types 8 and 108 mark this change of the
    // total width.
    TqRsSuperElevationCurve* narrow = calculated(b, 1, [](TqRsSuperElevationCurve& r) {
        r.setShoulderLeftNormalWidth(2.0);
        r.setShoulderRightNormalWidth(2.0);
    });
    const std::set<int> types = seTypes(*narrow);
    EXPECT_EQ(types.count(8), 1u);
    EXPECT_EQ(types.count(108), 1u);
    EXPECT_TRUE(hasEvent(L"Добавлено изменение общей ширины внутренней полосы"));
    const CalcStation& full = narrow->at(narrow->findCriticalStationByType(7));
    EXPECT_NEAR(full.widthLaneOutsideRight(), 11.0, 1e-12) << "w = 1.0 at radius 100";
    EXPECT_NEAR(full.widthShoulderOutsideRight(), 1.5, 1e-12) << "not below the narrowest";
    const CalcStation& control = narrow->at(narrow->findCriticalStationByType(8));
    EXPECT_NEAR(control.widthShoulderOutsideRight(), 1.5, 1e-12);
}

TEST_F(SuperElevationCalculation, OneSideKeepsTheOtherOnce) {
    TqDbAlignment a;
    seBuildSingleCurve(a.plan(), 500, 600, true, 500);
    TqRsSuperElevationCurve* record = calculated(a, 1);
    const int before = record->count();
    // Calculates the start side alone. The new start stations must replace the old ones, and the
    // end stations must stay as they were: an unchanged count shows that neither side was doubled
    // or lost.
    record->calculate(1, 0);
    EXPECT_EQ(record->count(), before);
    EXPECT_EQ(seTypes(*record).count(105), 1u);
    int ends = 0;
    // Counts stations instead of types, since a set would not show an end station that appears
    // twice. The seven are types 101 to 107.
    for (int i = 0; i < record->count(); ++i) ends += record->at(i).stationType() > 100;
    EXPECT_EQ(ends, 7);
}

TEST_F(SuperElevationCalculation, MissingTableAndOtherTypesChangeNothing) {
    TqDbAlignment a;
    seBuildSingleCurve(a.plan(), 500, 600, true, 500);
    // The edit replaces the name set by the helper, so the lookup fails before any station is
    // made.
    TqRsSuperElevationCurve* record = calculated(
        a, 1, [](TqRsSuperElevationCurve& r) { r.setTableSuperElevationName(L"нет такой"); });
    EXPECT_EQ(record->count(), 0);
    EXPECT_FALSE(record->isCalculated());
    EXPECT_TRUE(hasEvent(L"Не задана таблица виражей для кривой \"Кривая 1\""));

    // A table of another version has no grade rows: it counts as missing.
    table->superElevationGradeArray().setLogicalLength(0);
    g_seEvents.clear();
    record->setTableSuperElevationName(L"Норма");
    record->calculate(1, 1);
    EXPECT_EQ(record->count(), 0);
    EXPECT_TRUE(hasEvent(L"не задана или не может быть найдена"));

    g_seEvents.clear();
    // A station placed by hand shows whether the record is touched: it must survive the
    // calculation of a type that is not supported.
    record->append(CalcStation());
    record->setAlignType(static_cast<TqAg::SuperElevationType>(1));
    record->calculate(1, 1);
    EXPECT_EQ(record->count(), 1);
    // The table still has no rows, yet just one event is raised. The type of the record is turned
    // down before the table is reported as missing.
    ASSERT_EQ(g_seEvents.size(), 1u);
    EXPECT_EQ(g_seEvents[0].type, 2);
    EXPECT_TRUE(hasEvent(L"Указанный тип виража не реализован! Создайте вираж заново."));
}

TEST_F(SuperElevationCalculation, RunoffLeavingTheAlignmentIsReported) {
    TqDbAlignment a;
    seBuildSingleCurve(a.plan(), 500, 600, true, 500);
    TqRsSuperElevationCurve* record = calculated(a, 1, [](TqRsSuperElevationCurve& r) {
        r.setUseUserLengthOnStart(true);
        // A runoff of 800 before a curve that starts at 500 would begin at -300. A length given by
        // the user is not cut to fit, unlike the table's length on a short tangent; the start side
        // is reported and left out.
        r.setStartUserLength(800);
    });
    EXPECT_TRUE(hasEvent(L"Выход отгона виража начала за пределы трассы"));
    EXPECT_EQ(seTypes(*record).count(3), 0u);
    EXPECT_EQ(seTypes(*record).count(105), 1u) << "the other side is built";
    EXPECT_TRUE(record->isCalculated());
}

// Every value and the station of every critical station is a number.
bool seAllFinite(const TqRsSuperElevationCurve& record) {
    for (int i = 0; i < record.count(); ++i) {
        const CalcStation& c = record.at(i);
        if (!std::isfinite(c.station())) return false;
        for (int v = 0; v < CalcStation::kValueCount; ++v)
            if (!std::isfinite(c.valueAt(v))) return false;
    }
    return true;
}

// Steps whose divisor is zero make no station and leave the others as they
// were: the grade of full superelevation e meeting the normal grades, no
// transition length, no length to widen over.
TEST_F(SuperElevationCalculation, ZeroDivisorsMakeNoStationAndNoNonNumber) {
    double e = 0.0;
    // The grade is read from the table so that the cases below can cancel it exactly. A rounded
    // 0.0533 would leave a tiny divisor other than zero and miss the branch under test.
    table->getSuperElevationGrade(600, e, 1);
    ASSERT_GT(e, 0.04) << "steeper than the inner shoulder: its rotation is due";
    struct Case {
        const char* what;
        bool opposite;  // two opposite curves 40 apart, else one right curve of 600
        std::function<void(TqAgTableSuperElevation&)> editTable;
        std::function<void(TqRsSuperElevationCurve&)> editRecord;
        // Types in neither list are not checked, so a case names just the stations that its
        // divisor decides.
        std::set<int> missing;
        std::set<int> present;
        bool widened;
    };
    // A normal grade n appears in the section as -n, so giving the outer left lane -e puts it at
    // +e from the start: it has nothing to rotate. Giving the inner right lane e puts it at -e,
    // its full grade, so only the inner rotation drops out.
    const Case cases[] = {
        {"e + n_out = 0",
         false,
         nullptr,
         [e](TqRsSuperElevationCurve& r) { r.setLaneLeftNormalGrade(-e); },
         {4, 5, 6, 102, 103, 104},
         {2, 3, 7, 101, 105, 106},
         true},
        {"e - n_in = 0",
         false,
         nullptr,
         [e](TqRsSuperElevationCurve& r) { r.setLaneRightNormalGrade(e); },
         {6, 102},
         {2, 3, 4, 5, 7, 101, 103, 104, 105, 106},
         true},
        {"L = 0 between opposite curves",
         true,
         nullptr,
         [](TqRsSuperElevationCurve& r) {
             // Zero is a length the user asked for here, so it must not be taken as "not set" and
             // replaced by the table's length.
             r.setUseUserLengthOnStart(true);
             r.setStartUserLength(0);
             r.setUseUserLengthOnEnd(true);
             r.setEndUserLength(0);
         },
         {6, 102},
         {7, 101},
         false},
        {"D = 0: no runoff and no shoulder distance",
         false,
         [](TqAgTableSuperElevation& t) {
             // Without the minimum distance the runoff has no length, and without the shoulder
             // distance type 2 has no distance to keep from it. Types 2 and 7 must still be there,
             // once each.
             t.setMinSuperElevationDist(0);
             t.setShoulderElevationDistSameDir(0);
         },
         nullptr,
         {},
         {2, 7, 101, 106},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is shared by all cases of the loop, so its distances are kept here and put
        // back once the records are calculated. Otherwise the last case would leave its zeros
        // behind for any case added after it.
        const double sameDir = table->shoulderElevationDistSameDir();
        const double minDist = table->minSuperElevationDist();
        if (c.editTable) c.editTable(*table);
        TqDbAlignment a;
        std::vector<TqRsSuperElevationCurve*> records;
        if (c.opposite) {
            seBuildTwoCurves(a.plan(), 40, false);
            records = {calculated(a, 1, c.editRecord), calculated(a, 3, c.editRecord)};
        } else {
            seBuildSingleCurve(a.plan(), 500, 600, true, 500);
            records = {calculated(a, 1, c.editRecord)};
        }
        table->setShoulderElevationDistSameDir(sameDir);
        table->setMinSuperElevationDist(minDist);
        // The types of the sides the case concerns: between opposite curves
        // the end of the first and the start of the second.
        std::set<int> types;
        for (std::size_t r = 0; r < records.size(); ++r) {
            EXPECT_TRUE(records[r]->isCalculated());
            EXPECT_TRUE(seAllFinite(*records[r]));
            // Between opposite curves this keeps types above 100 from the first record and the
            // others from the second, so type 105 of record 0 counts and its type 7 does not. The
            // outer sides have normal runoffs and would hide a missing station.
            for (int type : seTypes(*records[r]))
                if (!c.opposite || (r == 0) == (type > 100)) types.insert(type);
        }
        // The inner lane at full superelevation on the sides the case
        // concerns (between opposite curves: the sides facing each other):
        // widened by 0.4 over a length, left at its normal width without one.
        const std::vector<std::pair<const TqRsSuperElevationCurve*, int>> fulls =
            c.opposite ? std::vector<std::pair<const TqRsSuperElevationCurve*,
                                               int>>{{records[0], CalcStation::kFullAfter},
                                                     {records[1], CalcStation::kFullBefore}}
                       : std::vector<std::pair<const TqRsSuperElevationCurve*, int>>{
                             {records[0], CalcStation::kFullBefore},
                             {records[0], CalcStation::kFullAfter}};
        for (const auto& [record, type] : fulls) {
            const int full = record->findCriticalStationByType(type);
            ASSERT_GE(full, 0) << type;
            const CalcStation& at = record->at(full);
            // The inner lane lies on the side the curve turns to, and the second of the opposite
            // curves turns left, so the side is chosen for each record.
            const double inner = record->curve()->isClockWise() ? at.widthLaneOutsideRight()
                                                                : at.widthLaneOutsideLeft();
            EXPECT_NEAR(inner, c.widened ? 10.4 : 10.0, 1e-12) << type;
        }
        for (int type : c.missing) EXPECT_EQ(types.count(type), 0u) << type;
        // Exactly once in the set means present; the list of missing types above is checked for
        // absence in the same way.
        for (int type : c.present) EXPECT_EQ(types.count(type), 1u) << type;
    }
}

}  // namespace
