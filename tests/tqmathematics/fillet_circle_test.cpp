// The circle-circle arc members of TqGeFillet: every arc they append touches
// both circles, starts on the first and ends on the second, and meets the
// member's radius, point or length.
#include <cmath>

#include "fillet_testing.h"

namespace {

using namespace fillettest;

// One input for all members under test. The point serves the members that take a point; the others
// ignore it.
struct Pair {
    const char* what;
    ZcGeCircArc2d c1, c2;
    ZcGePoint2d point;  // a point the arcs through a point must pass
};

// The circles' own angles are ignored: each is given as a short arc.
const Pair kPairs[] = {
    {"apart", {{0, 0}, 10, 0.1, 0.7}, {{50, 0}, 10, 2.0, 3.0}, {25, 30}},
    {"overlapping", {{0, 0}, 20, 1.0, 2.0}, {{25, 5}, 12, 0.0, 1.0}, {-12, 3}},
    {"nested", {{0, 0}, 50, 0.0, 0.5}, {{10, 5}, 8, 4.0, 5.0}, {-30, 0}},
};

// Says which quantity a member is given, and so which check its arcs get in the main test.
enum class Condition { Radius, Length, Point };

struct Member {
    const char* name;
    Condition condition;
    // One signature for all members: it carries both the pair and a number, and each adapter
    // passes on the one its member needs. The adapters capture nothing, which is what lets them
    // convert to a plain function pointer.
    int (*call)(const ZcGeCircArc2d&, const ZcGeCircArc2d&, const Pair&, double, ZcArray<void*>&);
};

const Member kMembers[] = {
    {"math_fillet_CC_arc_radius", Condition::Radius,
     [](auto& a, auto& b, auto&, double v, auto& arcs) {
         return TqGeFillet::math_fillet_CC_arc_radius(a, b, v, arcs);
     }},
    {"math_fillet_CC_arc_radius_new", Condition::Radius,
     [](auto& a, auto& b, auto&, double v, auto& arcs) {
         return TqGeFillet::math_fillet_CC_arc_radius_new(a, b, v, arcs);
     }},
    {"math_fillet_CC_arc_length", Condition::Length,
     [](auto& a, auto& b, auto&, double v, auto& arcs) {
         return TqGeFillet::math_fillet_CC_arc_length(a, b, v, arcs);
     }},
    {"math_fillet_CC_arc_length_new", Condition::Length,
     [](auto& a, auto& b, auto&, double v, auto& arcs) {
         return TqGeFillet::math_fillet_CC_arc_length_new(a, b, v, arcs);
     }},
    {"math_fillet_CC_arc_point_old", Condition::Point,
     [](auto& a, auto& b, const Pair& p, double, auto& arcs) {
         return TqGeFillet::math_fillet_CC_arc_point_old(a, b, p.point, arcs);
     }},
    {"math_fillet_CC_arc_point", Condition::Point,
     [](auto& a, auto& b, const Pair& p, double, auto& arcs) {
         return TqGeFillet::math_fillet_CC_arc_point(a, b, p.point, arcs);
     }},
};

// The tolerance grows with the size of the figure: for the "apart" pair it is 1e-9 * (50 + 10 +
// 10) = 7e-8. Tangency alone says nothing about direction, so the distances of the two ends from
// the circle centres check that the arc starts on the first circle and ends on the second.
void expectTouchesBothFromFirstToSecond(const ZcGeCircArc2d& arc, const Pair& p) {
    const double tol =
        1e-9 * (p.c1.center().distanceTo(p.c2.center()) + p.c1.radius() + p.c2.radius());
    EXPECT_TRUE(touches(arc, p.c1, tol));
    EXPECT_TRUE(touches(arc, p.c2, tol));
    EXPECT_NEAR(arc.startPoint().distanceTo(p.c1.center()), p.c1.radius(), tol);
    EXPECT_NEAR(arc.endPoint().distanceTo(p.c2.center()), p.c2.radius(), tol);
}

TEST(FilletCircleArcs, EveryArcTouchesBothCirclesAndMeetsItsCondition) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.what);
        for (const Member& m : kMembers) {
            SCOPED_TRACE(m.name);
            // Lengths that arcs really have: those of the radius-17 arcs.
            std::vector<double> values{17.0};
            if (m.condition == Condition::Length) {
                ZcArray<void*> known;
                // The length cases rest on this member: its arcs supply lengths that are known to
                // have an answer. Should it find none, the assertion below stops the test instead
                // of letting the loop run over nothing.
                TqGeFillet::math_fillet_CC_arc_radius_new(p.c1, p.c2, 17.0, known);
                values.clear();
                for (const auto& arc : takeArcs(known))
                    values.push_back(arc->length(arc->startAng(), arc->endAng()));
                ASSERT_FALSE(values.empty());
            }
            for (double v : values) {
                ZcArray<void*> arcs;
                const int n = m.call(p.c1, p.c2, p, v, arcs);
                // Without this the loop over the arcs could pass with nothing checked.
                ASSERT_GT(n, 0);
                ASSERT_EQ(arcs.length(), n);
                for (const auto& arc : takeArcs(arcs)) {
                    expectTouchesBothFromFirstToSecond(*arc, p);
                    switch (m.condition) {
                        case Condition::Radius:
                            EXPECT_NEAR(arc->radius(), v, kTol);
                            break;
                        case Condition::Length:
                            // The lengths are measured from other arcs and differ in size, so the
                            // tolerance is relative to the length asked for.
                            EXPECT_NEAR(arc->length(arc->startAng(), arc->endAng()), v, 1e-9 * v);
                            break;
                        case Condition::Point:
                            EXPECT_TRUE(arc->isOn(p.point, ZcGeTol(1e-8, 1e-8)));
                            break;
                    }
                }
            }
        }
    }
}

TEST(FilletCircleArcs, ArcsTangentAtAPointTouchThere) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.what);
        // The point at angle 2.0 on the first circle. In the "apart" pair the circle is given as
        // the arc from 0.1 to 0.7, so the point, near (-4.16, 9.09), lies off that arc and is
        // still a valid tangent point.
        const ZcGePoint2d onFirst =
            p.c1.center() + ZcGeVector2d(std::cos(2.0), std::sin(2.0)) * p.c1.radius();
        ZcArray<void*> arcs;
        const int n = TqGeFillet::math_fillet_CC_arc_point_on_arc(p.c1, p.c2, onFirst, arcs);
        ASSERT_GT(n, 0);
        for (const auto& arc : takeArcs(arcs)) {
            expectTouchesBothFromFirstToSecond(*arc, p);
            expectNear(arc->startPoint(), onFirst, 1e-9);
        }
    }
}

TEST(FilletCircleArcs, ExistingElementsAreKeptAndNewArcsFollow) {
    const Pair& p = kPairs[0];
    ZcGeCircArc2d keepA, keepB;
    ZcArray<void*> arcs;
    // Addresses of local arcs mark the existing elements, so a later comparison of pointers shows
    // that they kept their places.
    arcs.append(&keepA);
    arcs.append(&keepB);
    const int n = TqGeFillet::math_fillet_CC_arc_point(p.c1, p.c2, p.point, arcs);
    ASSERT_GT(n, 0);
    ASSERT_EQ(arcs.length(), 2 + n);
    EXPECT_EQ(arcs[0], &keepA);
    EXPECT_EQ(arcs[1], &keepB);
    // Starting at index 2 takes the appended arcs and leaves out the two local ones, which must
    // not be handed over as owned objects.
    for (const auto& arc : takeArcs(arcs, 2)) EXPECT_TRUE(arc->isOn(p.point, ZcGeTol(1e-8, 1e-8)));
}

TEST(FilletCircleArcs, NoAnswerLeavesTheListAsItWas) {
    // Concentric circles have no arc of radius 5 between them.
    const ZcGeCircArc2d c1({0, 0}, 10), c2({0, 0}, 30);
    ZcGeCircArc2d keep;
    ZcArray<void*> arcs;
    arcs.append(&keep);
    // A circle touching both needs radius (30 - 10) / 2 = 10 or (30 + 10) / 2 = 20, so 5 has no
    // answer.
    EXPECT_EQ(TqGeFillet::math_fillet_CC_arc_radius_new(c1, c2, 5, arcs), 0);
    EXPECT_EQ(TqGeFillet::math_fillet_CC_arc_radius(c1, c2, 5, arcs), 0);
    // Between its two touching points such an arc runs half a turn, so its length is 10π or 20π,
    // about 31.4 or 62.8, and 5 cannot be met either.
    EXPECT_EQ(TqGeFillet::math_fillet_CC_arc_length_new(c1, c2, 5, arcs), 0);
    EXPECT_EQ(arcs.length(), 1);
}

}  // namespace
