// The design check of an alignment's plan: turning angles, runs of curves of
// one turning, radii, lengths, curvature jumps and spiral lengths, in the
// separate and the combined report, sorted by station.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"

namespace {

using PlanCheck = aligntest::AlignmentDrawing;

// A plan walked from (0, 0) heading east: straights and curves appended
// where the last element ended.
struct PlanWalk {
    // The walk only refers to the plan, so the alignment that holds it must outlive the walk.
    TqRsAlignmentPlan& plan;
    ZcGePoint2d at{0, 0};
    // In radians, counterclockwise from east. A test may change it between two elements to make a
    // corner, since the next element starts at the same point in the new direction.
    double heading = 0.0;

    void straight(double length) {
        const ZcGePoint2d end = at + length * ZcGeVector2d(std::cos(heading), std::sin(heading));
        EXPECT_EQ(plan.append(new TqRsPlanEntityTangent(at, end)), 1);
        at = end;
    }
    // A curve of the radius turning by the angle (degrees), right when
    // clockwise.
    void curve(double radius, double degrees, bool clockwise) {
        // The side is +1 for a left turn and -1 for a right one, and it turns the left-hand normal
        // towards the centre. Heading east from (0, 0) with radius 1000, turning right by 5
        // degrees: the normal is (0, -1), the centre (0, -1000), the new heading -5 degrees and
        // the end about (87.16, -3.81).
        const double turn = degrees * M_PI / 180.0;
        const double side = clockwise ? -1.0 : 1.0;
        const ZcGeVector2d normal(-std::sin(heading) * side, std::cos(heading) * side);
        const ZcGePoint2d centre = at + radius * normal;
        // The heading changes only after the centre has been found from the old one, and before
        // the end point, which needs the new one.
        heading += side * turn;
        const ZcGePoint2d end =
            centre - radius * ZcGeVector2d(-std::sin(heading) * side, std::cos(heading) * side);
        EXPECT_EQ(plan.append(new TqRsPlanEntityCurve(at, centre, end, clockwise ? 1 : 0)), 1);
        at = end;
    }
    // An entry spiral of the length into the radius, turning right.
    void spiral(double length, double radius) {
        // The huge start radius makes the curvature practically zero where the spiral leaves the
        // straight.
        auto* s = new TqRsPlanEntitySpiral(at, 1e20, heading, radius, length, 0);
        EXPECT_EQ(plan.append(s), 1);
        // The end point and direction come from the element itself rather than from a formula
        // here. This reads the object after it was appended, so the plan must have kept that same
        // object.
        at = s->endPoint();
        heading = s->endDirection();
    }
};

// A style with every check off.
void planCheckNothing(TqDbAlignmentErrorStyle& style) {
    // The angle check is on in a new style and would add entries of its own to a case about
    // something else. Cases call this before their own setup, which then switches on just what it
    // needs.
    style.setTangentCheckAngle(false);
    style.setTangentCheckMinLength(false);
    style.setTangentCheckMaxLength(false);
    style.setCurveCheckMinRadius(false);
    style.setCurveCheckMaxRadius(false);
    style.setCurveCheckMinLength(false);
    style.setCurveCheckMaxLength(false);
    style.setCurveCheckSameDegreeCount(false);
    style.setCurveCheckMaxDeltaSameDegree(false);
    style.setSpiralCheckMinLength(false);
    style.setSpiralCheckMaxLength(false);
    style.setSpiralCheckSamplingStep(false);
    style.setSpiralUseSpiralLengthArray(false);
}

bool planCheckStartsWith(const CString& text, const wchar_t* start) {
    // Find gives the position of the first match, so 0 means the text begins with it; a later
    // match is positive and a missing one negative.
    return text.Find(start) == 0;
}

// The messages are compared only at their beginning and end, which leaves the measured numbers
// between them free to differ in rounding and format.
struct PlanCheckEntry {
    // In the cases below a radius violation has kind 4, a length violation 5, and both in one
    // combined entry 6. Angles, runs of curves, curvature jumps and the spiral step have kind 1.
    int kind;
    const wchar_t* start;  // the message begins so
    const wchar_t* end;    // and ends so (null: ")")
};

struct PlanCheckCase {
    const char* what;
    std::function<void(PlanWalk&)> build;
    // When this is empty the style keeps its defaults, with nothing switched off.
    std::function<void(TqDbAlignmentErrorStyle&)> setUp;  // after every check was switched off
    bool combined;
    std::vector<PlanCheckEntry> expected;
    // An index into the plan's elements, counted from 0; -1 leaves the station unchecked.
    int atEndOf = -1;  // when set, the first entry stands at that element's end
};

TEST_F(PlanCheck, ViolationsByCase) {
    const wchar_t* const kAngle = L"Угол поворота больше допустимого (угол: ";
    const wchar_t* const kRadii = L"Слишком много радиусов в составной кривой (радиусов: ";
    const wchar_t* const kRadius = L"Радиус кривой меньше допустимого (радиус: ";
    const wchar_t* const kLength = L"Длина кривой меньше допустимой (длина: ";
    const wchar_t* const kDelta = L"Разность кривизны больше допустимой (первая кривая: ";
    const wchar_t* const kStep = L"Длина переходной кривой не кратна заданной (переходная кривая: ";
    // The helpers return closures that run later, in the loop over the cases, so they capture
    // their arguments by value.
    auto curveOf = [](double radius, double degrees) {
        return [=](PlanWalk& w) {
            w.straight(200);
            w.curve(radius, degrees, true);
            w.straight(200);
        };
    };
    auto curves = [](std::vector<bool> turnings) {
        return [=](PlanWalk& w) {
            w.straight(200);
            // The radii grow by 100 from 1000, so every curve of the run has a radius of its own.
            for (std::size_t i = 0; i < turnings.size(); ++i)
                w.curve(1000.0 + 100.0 * static_cast<double>(i), 5, turnings[i]);
            w.straight(200);
        };
    };
    auto spiralOf = [](double length) {
        return [=](PlanWalk& w) {
            w.straight(200);
            w.spiral(length, 600);
        };
    };
    // The permitted number stays at its default of 3: four curves turning one way exceed it, and
    // three just meet it. With alternating turns no run is longer than one curve.
    auto sameRuns = [](TqDbAlignmentErrorStyle& s) { s.setCurveCheckSameDegreeCount(true); };
    auto minRadius = [](TqDbAlignmentErrorStyle& s) { s.setCurveCheckMinRadius(true); };
    // A curve of radius 1000 turning by 5 degrees is about 87.27 long. It breaks the default
    // minimum radius of 1200 and also the default minimum length.
    auto radiusAndLength = [](TqDbAlignmentErrorStyle& s) {
        s.setCurveCheckMinRadius(true);
        s.setCurveCheckMinLength(true);
    };
    // The limit applies to the difference in curvature, not in radius. Between 1000 and 500 that
    // is 1/500 - 1/1000 = 0.001, which is over 0.0005 but would pass the default limit of 0.01.
    auto delta = [](TqDbAlignmentErrorStyle& s) {
        s.setCurveCheckMaxDeltaSameDegree(true);
        s.setCurveMaxDeltaSameDegree(0.0005);
    };
    // With the default step of 5 the lengths 50 and 55 are whole multiples, while 52 leaves a
    // remainder of 2.
    auto step = [](TqDbAlignmentErrorStyle& s) { s.setSpiralCheckSamplingStep(true); };
    const PlanCheckCase cases[] = {
        {"the defaults: a bent PI and a straight one",
         [](PlanWalk& w) {
             // The first two straights share one direction, so the PI between them turns by 0 and
             // does not exceed the default limit of 0. Only the 45 degree corner before the third
             // straight is reported.
             w.straight(100);
             w.straight(100);
             w.heading = M_PI / 4;
             w.straight(100);
         },
         nullptr,
         false,
         {{1, kAngle, nullptr}}},
        {"radius 1200 at the minimum 1200", curveOf(1200, 10), minRadius, false, {}},
        {"radius 1199.9 below the minimum 1200",
         curveOf(1199.9, 10),
         minRadius,
         false,
         {{4, kRadius, nullptr}}},
        {"four curves of one turning against three",
         curves({true, true, true, true}),
         sameRuns,
         false,
         {{1, kRadii, L"4)"}}},
        {"three curves of one turning", curves({true, true, true}), sameRuns, false, {}},
        {"four curves turning alternately",
         curves({true, false, true, false}),
         sameRuns,
         false,
         {}},
        {"radius and length, combined",
         curveOf(1000, 5),
         radiusAndLength,
         true,
         {{6, kRadius, nullptr}}},
        {"radius and length, separate",
         curveOf(1000, 5),
         radiusAndLength,
         false,
         {{4, kRadius, nullptr}, {5, kLength, nullptr}}},
        {"a curvature jump, combined",
         [](PlanWalk& w) {
             // The curves are elements 1 and 2. The jump is reported where they meet, at the end
             // of element 1, which is what the last value of this case checks.
             w.straight(200);
             w.curve(1000, 5, true);
             w.curve(500, 5, true);
             w.straight(200);
         },
         delta,
         true,
         {{1, kDelta, nullptr}},
         1},
        {"spiral of 52 with the step 5", spiralOf(52), step, false, {{1, kStep, nullptr}}},
        {"spiral of 50 with the step 5", spiralOf(50), step, false, {}},
        {"spiral of 55 with the step 5", spiralOf(55), step, false, {}},
        {"the step 0",
         spiralOf(52),
         [](TqDbAlignmentErrorStyle& s) {
             // The check is on, but a step of 0 sets no condition on the length, and it must not
             // end in a division by zero either.
             s.setSpiralCheckSamplingStep(true);
             s.setSpiralSamplingStep(0);
         },
         false,
         {}},
        {"an empty spiral table gives no bounds",
         spiralOf(52),
         [](TqDbAlignmentErrorStyle& s) {
             s.setSpiralUseSpiralLengthArray(true);
             // Without rows the lookup answers that there is no bound, and that answer must not
             // turn into a violation.
             s.spiralLengthArray().setLogicalLength(0);
         },
         false,
         {}},
    };
    for (const PlanCheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        TqDbAlignment alignment;
        PlanWalk walk{alignment.plan()};
        c.build(walk);
        TqDbAlignmentErrorStyle style;
        if (c.setUp) {
            planCheckNothing(style);
            c.setUp(style);
        }
        ZcArray<int> kinds;
        ZcArray<double> stations;
        ZcArray<CString> messages;
        // A leftover entry from before the call. The check has to clear the list, otherwise every
        // case would find one entry too many.
        kinds.append(99);
        // The return value says whether anything was reported, so it must agree with the lists
        // being empty or not.
        EXPECT_EQ(style.validatePlan(&alignment, kinds, stations, messages, c.combined),
                  !c.expected.empty());
        // The lists are parallel: entry i of each describes the same violation. Their lengths are
        // asserted first because the loop indexes all of them.
        ASSERT_EQ(kinds.length(), static_cast<int>(c.expected.size()));
        ASSERT_EQ(stations.length(), kinds.length());
        ASSERT_EQ(messages.length(), kinds.length());
        for (int i = 0; i < kinds.length(); ++i) {
            const PlanCheckEntry& e = c.expected[static_cast<std::size_t>(i)];
            EXPECT_EQ(kinds[i], e.kind) << i;
            EXPECT_TRUE(planCheckStartsWith(messages[i], e.start)) << i;
            const CString end = e.end ? e.end : L")";
            EXPECT_EQ(messages[i].Right(end.GetLength()), end) << i;
        }
        if (c.atEndOf >= 0 && !stations.isEmpty())
            EXPECT_NEAR(stations[0], alignment.plan().at(c.atEndOf)->endStation(), 1e-9);
    }
}

TEST_F(PlanCheck, EntriesStandWhereTheyAreShown) {
    // The defaults, and the radius and length checks: PIs report at their
    // stations, curves at their middles or, for a curvature jump alone,
    // at their ends.
    TqDbAlignment alignment;
    PlanWalk walk{alignment.plan()};
    walk.straight(200);
    walk.curve(1000, 5, true);
    walk.curve(500, 5, true);
    walk.straight(200);
    // The walk turns by 60 degrees without an element, which leaves a corner between the last two
    // straights.
    walk.heading += M_PI / 3;
    walk.straight(200);
    const TqRsAlignmentPlan& plan = alignment.plan();
    const double middle1 = (plan.at(1)->startStation() + plan.at(1)->endStation()) / 2.0;
    const double end1 = plan.at(1)->endStation();

    TqDbAlignmentErrorStyle style;
    // The angle check is already on by default, so PIs are reported along with the curves.
    style.setCurveCheckMinRadius(true);
    style.setCurveCheckMinLength(true);
    style.setCurveCheckMaxDeltaSameDegree(true);
    style.setCurveMaxDeltaSameDegree(0.0005);
    ZcArray<int> kinds;
    ZcArray<double> stations;
    ZcArray<CString> messages;
    ASSERT_TRUE(style.validatePlan(&alignment, kinds, stations, messages, false));
    // Equal neighbours are allowed, because the radius and length entries of one curve both stand
    // at its middle.
    for (int i = 1; i < stations.length(); ++i) EXPECT_LE(stations[i - 1], stations[i]) << i;
    int angles = 0;
    // The entries are recognised by their text rather than by position, as entries at equal
    // stations have no fixed order to rely on.
    for (int i = 0; i < kinds.length(); ++i) {
        if (planCheckStartsWith(messages[i], L"Угол поворота")) {
            ++angles;
            EXPECT_EQ(kinds[i], 1);
        } else if (planCheckStartsWith(messages[i], L"Радиус кривой меньше")) {
            EXPECT_EQ(kinds[i], 4);
            EXPECT_TRUE(std::fabs(stations[i] - middle1) < 1e-9 ||
                        std::fabs(stations[i] -
                                  (plan.at(2)->startStation() + plan.at(2)->endStation()) / 2.0) <
                            1e-9);
        } else if (planCheckStartsWith(messages[i], L"Разность кривизны")) {
            EXPECT_EQ(kinds[i], 1);
            EXPECT_NEAR(stations[i], end1, 1e-9);
        }
    }
    // The two curves join without a straight between them and count as one compound curve with one
    // PI.
    EXPECT_EQ(angles, 2) << "the compound curve's PI and the corner";

    // Combined: the second curve has a radius and a length violation (kind
    // 6, two lines); the first also its curvature jump, three lines.
    ASSERT_TRUE(style.validatePlan(&alignment, kinds, stations, messages, true));
    for (int i = 1; i < stations.length(); ++i) EXPECT_LE(stations[i - 1], stations[i]) << i;
    int curvesSeen = 0;
    for (int i = 0; i < kinds.length(); ++i) {
        if (!planCheckStartsWith(messages[i], L"Радиус кривой меньше")) continue;
        ++curvesSeen;
        EXPECT_EQ(kinds[i], 6);
        // The combined entry keeps both messages in one string, the length on a new line after the
        // radius.
        EXPECT_GE(messages[i].Find(L"\nДлина кривой меньше допустимой (длина: "), 0);
    }
    EXPECT_EQ(curvesSeen, 2);
}

TEST_F(PlanCheck, APlanOfStraightsReportsNoTangent) {
    TqDbAlignment alignment;
    PlanWalk walk{alignment.plan()};
    walk.straight(10);
    walk.heading = 1.0;
    walk.straight(10);
    TqDbAlignmentErrorStyle style;
    // The corner of 1 radian would otherwise be reported, hiding whether the length check adds an
    // entry.
    style.setTangentCheckAngle(false);
    style.setTangentCheckMinLength(true);
    ZcArray<int> kinds;
    ZcArray<double> stations;
    ZcArray<CString> messages;
    EXPECT_FALSE(style.validatePlan(&alignment, kinds, stations, messages, false));
    EXPECT_TRUE(kinds.isEmpty());
    // Without an alignment there is nothing to check, and the answer is the same as for a plan
    // without violations.
    EXPECT_FALSE(style.validatePlan(nullptr, kinds, stations, messages, true));
}

}  // namespace
