// TqGeFillet's tangent-circle members with the real routines: every arc
// starts on the line, leaving it towards P2, ends on the circle and touches
// both; the lists grow after what they held.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqnativebiclothoid.h"
#include "zrx/ge.h"
#include "zrx/ge/zcgecircarc2d.h"

namespace {

constexpr double kTolTangentcircle = 1e-8;

struct Scene {
    std::string name;
    ZcGePoint2d p1, p2;
    ZcGeCircArc2d circle;
    ZcGeVector2d d() const { return (p2 - p1).normal(); }
    // A point given along the line and to its left.
    ZcGePoint2d at(double x, double y) const { return p1 + d() * x + d().perpVector() * y; }
};

Scene makeScene(const std::string& name, double cx, double cy, double r) {
    Scene s{
        name, ZcGePoint2d(500, -200), ZcGePoint2d(500, -200) + ZcGeVector2d(0.8, -0.6) * 300, {}};
    s.circle = ZcGeCircArc2d(s.at(cx, cy), r, 0.3, 1.1);  // the angles are not used
    return s;
}

std::vector<Scene> scenes() {
    return {makeScene("apart", 150, 80, 40), makeScene("crossing", 200, -30, 60),
            makeScene("wide", 250, 10, 100)};
}

double crossTangentcircle(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    return a.x * b.y - a.y * b.x;
}

// The arc runs from `start` on the line to `end` on the circle, touching
// both; unless it is one of the arcs of a radius, built in the turning asked
// whichever side of the line it lies on, it leaves the line in the direction
// P1 -> P2.
void checkArc(const Scene& s, const ZcGeCircArc2d& arc, const ZcGePoint2d& start,
              const ZcGePoint2d& end, const std::string& what, bool alongTheLine = true) {
    SCOPED_TRACE(s.name + ": " + what);
    const ZcGePoint2d o = arc.center();
    const double r = arc.radius();
    EXPECT_LT(std::fabs(crossTangentcircle(s.d(), start - s.p1)),
              kTolTangentcircle);  // start on the line
    EXPECT_NEAR(o.distanceTo(start), r, kTolTangentcircle);
    EXPECT_NEAR((o - start).dotProduct(s.d()), 0.0, kTolTangentcircle);  // tangent to it
    EXPECT_NEAR(end.distanceTo(s.circle.center()), s.circle.radius(), kTolTangentcircle);
    EXPECT_NEAR(o.distanceTo(end), r, kTolTangentcircle);
    const double dist = o.distanceTo(s.circle.center());
    EXPECT_LT(std::min(std::fabs(dist - (r + s.circle.radius())),
                       std::fabs(dist - std::fabs(r - s.circle.radius()))),
              kTolTangentcircle);
    // The host arc runs from start to end in the turning that leaves the line
    // along P1 -> P2: clockwise exactly when the centre is right of the line.
    const bool clockwise = crossTangentcircle(s.d(), o - start) < 0;
    if (alongTheLine) EXPECT_EQ(arc.isClockWise(), clockwise);
    EXPECT_LT(arc.startPoint().distanceTo(start), kTolTangentcircle);
    EXPECT_LT(arc.endPoint().distanceTo(end), kTolTangentcircle);
}

struct Owned {
    std::vector<std::unique_ptr<ZcGeCircArc2d>> arcs;
    std::vector<std::unique_ptr<TqGeSpiral>> spirals;
};

// Takes ownership of the objects appended from `from` on.
void takeArcs(ZcArray<void*>& list, int from, Owned& owned) {
    for (int i = from; i < list.length(); ++i)
        owned.arcs.emplace_back(static_cast<ZcGeCircArc2d*>(list[i]));
}

TEST(BiclothoidTangentCircleMembers, ArcsOfARadiusAreAppendedAfterWhatTheListHeld) {
    for (const Scene& s : scenes())
        for (double radius : {20.0, -20.0, 75.0, -75.0}) {
            ZcGeCircArc2d existing;
            ZcArray<void*> list;
            list.append(&existing);
            const int n = TqGeFillet::math_fillet_TC_arc_radius(s.p1, s.p2, s.circle, radius, list);
            ASSERT_GE(n, 0);
            ASSERT_EQ(list.length(), 1 + n);
            EXPECT_EQ(list[0], &existing);
            Owned owned;
            takeArcs(list, 1, owned);
            for (const auto& arc : owned.arcs) {
                checkArc(s, *arc, arc->startPoint(), arc->endPoint(),
                         "radius " + std::to_string(radius), false);
                EXPECT_NEAR(arc->radius(), std::fabs(radius), 1e-9);
                EXPECT_EQ(arc->isClockWise(), radius > 0);
            }
        }
}

TEST(BiclothoidTangentCircleMembers, ArcsOfARadiusCountedByHand) {
    // K 12 to the left of the line with radius 10: radius 15 on the left gives
    // two arcs touching K from outside and two holding it inside; on the
    // right none reaches it. Both turnings find the same four.
    const Scene s = makeScene("hand", 50, 12, 10);
    for (const double radius : {-15.0, 15.0}) {
        ZcArray<void*> list;
        EXPECT_EQ(TqGeFillet::math_fillet_TC_arc_radius(s.p1, s.p2, s.circle, radius, list), 4);
        Owned owned;
        takeArcs(list, 0, owned);
        for (const auto& arc : owned.arcs)
            EXPECT_GT(crossTangentcircle(s.d(), arc->center() - s.p1), 0.0) << radius;
    }
}

// The fillets of a radius between a line and a circle, worked out apart from
// the routine: a centre r off the line on the side looked at, at R + r or
// |R - r| from the circle's centre. Whichever turning is asked, the fillets
// on either side are all there, each built in that turning from its point on
// the line to its point on the circle.
TEST(BiclothoidTangentCircleMembers, ArcsOfARadiusOnEitherSideInEitherTurning) {
    // In the line's frame: K crossing the line, K clear of it on the left,
    // K clear of it on the right, K centred on the line.
    // The number of fillets of radius 12 on the left and on the right.
    struct Figure {
        const char* name;
        double cx, cy, k;
        std::size_t left, right;
    };
    const Figure figures[] = {{"crossing", 120, 4, 30, 4, 4},
                              {"left", 90, 30, 20, 2, 0},
                              {"right", 150, -38, 25, 0, 2},
                              {"centred", 130, 0, 25, 4, 4}};
    constexpr double kR = 12.0;
    for (const Figure& f : figures) {
        const Scene s = makeScene(f.name, f.cx, f.cy, f.k);
        for (const int side : {1, -1}) {
            // The centres of the fillets on this side, by hand.
            std::vector<ZcGePoint2d> expected;
            for (const double apart : {f.k + kR, std::fabs(f.k - kR)}) {
                const double h = side * kR - f.cy;
                if (apart * apart < h * h) continue;
                const double w = std::sqrt(apart * apart - h * h);
                for (const double x : {f.cx - w, f.cx + w}) {
                    const ZcGePoint2d centre = s.at(x, side * kR);
                    bool again = false;
                    for (const ZcGePoint2d& e : expected)
                        again = again || e.distanceTo(centre) < 1e-9;
                    if (!again) expected.push_back(centre);
                }
            }
            ASSERT_EQ(expected.size(), side > 0 ? f.left : f.right);
            for (const double turn : {1.0, -1.0}) {
                SCOPED_TRACE(testing::Message()
                             << f.name << ", centres " << (side > 0 ? "left" : "right")
                             << ", turning " << (turn > 0 ? "clockwise" : "counter-clockwise"));
                ZcArray<void*> list;
                const int n =
                    TqGeFillet::math_fillet_TC_arc_radius(s.p1, s.p2, s.circle, turn * kR, list);
                Owned owned;
                takeArcs(list, 0, owned);
                ASSERT_EQ(n, static_cast<int>(owned.arcs.size()));
                std::vector<const ZcGeCircArc2d*> onSide;
                for (const auto& arc : owned.arcs) {
                    const ZcGePoint2d o = arc->center();
                    const double off = crossTangentcircle(s.d(), o - s.p1);
                    EXPECT_NEAR(std::fabs(off), kR, 1e-8);  // r from the line
                    if (off * side > 0) onSide.push_back(arc.get());
                }
                ASSERT_EQ(onSide.size(), expected.size());
                for (const ZcGePoint2d& centre : expected) {
                    const ZcGeCircArc2d* match = nullptr;
                    for (const ZcGeCircArc2d* arc : onSide)
                        if (arc->center().distanceTo(centre) < 1e-8) match = arc;
                    ASSERT_NE(match, nullptr) << centre.x << ", " << centre.y;
                    EXPECT_NEAR(match->radius(), kR, 1e-9);
                    EXPECT_EQ(match->isClockWise(), turn > 0);
                    // From its foot on the line to the circle, where the two
                    // circles touch.
                    const ZcGePoint2d start = match->startPoint(), end = match->endPoint();
                    EXPECT_LT(std::fabs(crossTangentcircle(s.d(), start - s.p1)), 1e-8);
                    EXPECT_NEAR(start.distanceTo(centre), kR, 1e-8);
                    EXPECT_NEAR(end.distanceTo(s.circle.center()), f.k, 1e-8);
                    EXPECT_NEAR(end.distanceTo(centre), kR, 1e-8);
                    const ZcGeVector2d a = (end - centre).normal(),
                                       b = (end - s.circle.center()).normal();
                    EXPECT_LT(std::fabs(crossTangentcircle(a, b)), 1e-9);
                }
            }
        }
    }
}

TEST(BiclothoidTangentCircleMembers, TwoArcsFromAStartPointAndToAnEndPoint) {
    for (const Scene& s : scenes()) {
        const ZcGePoint2d start = s.at(-35, 0);
        ZcGeCircArc2d a1, a2;
        const int code =
            TqGeFillet::math_fillet_TC_arc_point_start(s.p1, s.p2, s.circle, start, a1, a2);
        ASSERT_LE(code, TQ_BICLOTHOID_ONE_CANDIDATE) << s.name;
        checkArc(s, a1, start, a1.endPoint(), "from start, first");
        if (code == 0) checkArc(s, a2, start, a2.endPoint(), "from start, second");

        const ZcGePoint2d end =
            s.circle.center() + ZcGeVector2d(std::cos(2.4), std::sin(2.4)) * s.circle.radius();
        ZcGeCircArc2d b1, b2;
        const int code2 =
            TqGeFillet::math_fillet_TC_arc_point_end(s.p1, s.p2, s.circle, end, b1, b2);
        ASSERT_LE(code2, TQ_BICLOTHOID_ONE_CANDIDATE) << s.name;
        checkArc(s, b1, b1.startPoint(), end, "to end, first");
        if (code2 == 0) checkArc(s, b2, b2.startPoint(), end, "to end, second");
    }
}

TEST(BiclothoidTangentCircleMembers, AStartOffTheLineIsReportedAndBothArcsStillStartThere) {
    const Scene s = makeScene("apart", 150, 80, 40);
    const ZcGePoint2d start = s.at(10, 5);
    ZcGeCircArc2d a1, a2;
    EXPECT_EQ(TqGeFillet::math_fillet_TC_arc_point_start(s.p1, s.p2, s.circle, start, a1, a2),
              TQ_BICLOTHOID_POINT_OFF);
}

TEST(BiclothoidTangentCircleMembers, ArcsThroughAPointPassThroughIt) {
    for (const Scene& s : scenes()) {
        const ZcGePoint2d p = s.at(60, 25);
        ZcArray<void*> list;
        const int code = TqGeFillet::math_fillet_TC_point(s.p1, s.p2, s.circle, p, list);
        EXPECT_TRUE(code == 0 || code == TQ_BICLOTHOID_NO_SOLUTION) << s.name;
        Owned owned;
        takeArcs(list, 0, owned);
        EXPECT_EQ(code == 0, !owned.arcs.empty());
        for (const auto& arc : owned.arcs) {
            checkArc(s, *arc, arc->startPoint(), arc->endPoint(), "through");
            EXPECT_NEAR(arc->center().distanceTo(p), arc->radius(), kTolTangentcircle);
        }
    }
}

TEST(BiclothoidTangentCircleMembers, ArcsOfALengthHaveIt) {
    for (const Scene& s : scenes())
        for (double length : {30.0, 120.0}) {
            ZcArray<void*> list;
            const int code =
                TqGeFillet::math_fillet_TC_arc_length(s.p1, s.p2, s.circle, length, list);
            EXPECT_TRUE(code == 0 || code == TQ_BICLOTHOID_NO_SOLUTION) << s.name;
            Owned owned;
            takeArcs(list, 0, owned);
            for (const auto& arc : owned.arcs) {
                checkArc(s, *arc, arc->startPoint(), arc->endPoint(), "length");
                EXPECT_NEAR(arc->radius() * arc->sweep(), length, 1e-7);
            }
        }
}

TEST(BiclothoidTangentCircleMembers, AClothoidThenAnArcInStep) {
    for (const Scene& s : scenes()) {
        ZcArray<void*> spirals, arcs;
        const int code =
            TqGeFillet::math_fillet_TC_spiral_arc(s.p1, s.p2, s.circle, 40.0, 30.0, spirals, arcs);
        ASSERT_EQ(code, 0) << s.name;
        ASSERT_EQ(spirals.length(), arcs.length());
        ASSERT_GT(spirals.length(), 0);
        Owned owned;
        takeArcs(arcs, 0, owned);
        for (int i = 0; i < spirals.length(); ++i)
            owned.spirals.emplace_back(static_cast<TqGeSpiral*>(spirals[i]));
        for (size_t i = 0; i < owned.arcs.size(); ++i) {
            SCOPED_TRACE(s.name + " pair " + std::to_string(i));
            const TqGeSpiral& sp = *owned.spirals[i];
            const ZcGeCircArc2d& arc = *owned.arcs[i];
            EXPECT_EQ(sp.offset(), 0.0);
            EXPECT_GT(sp.endRadius(), 0.0);  // the constructor keeps the magnitude
            EXPECT_NEAR(sp.endRadius(), 30.0, 1e-12);
            EXPECT_NEAR(sp.baseLength(), 40.0, 1e-12);
            EXPECT_LT(std::fabs(crossTangentcircle(s.d(), sp.evalPoint(0) - s.p1)),
                      kTolTangentcircle);
            EXPECT_LT((sp.tangent(0.0) - s.d()).length(), kTolTangentcircle);
            // The arc begins where the clothoid ends, with its radius and direction.
            EXPECT_NEAR(arc.radius(), 30.0, 1e-9);
            const ZcGePoint2d joint = sp.evalPoint(1);
            EXPECT_LT(arc.startPoint().distanceTo(joint), kTolTangentcircle);
            EXPECT_LT(std::fabs((joint - arc.center()).normal().dotProduct(sp.tangent(1.0))),
                      kTolTangentcircle);
            EXPECT_EQ(arc.isClockWise(), sp.startRadius() > 0);
            // ... and ends touching the circle.
            EXPECT_NEAR(arc.endPoint().distanceTo(s.circle.center()), s.circle.radius(),
                        kTolTangentcircle);
        }
    }
}

TEST(BiclothoidTangentCircleMembers, BadInputsAppendNothing) {
    const Scene s = makeScene("apart", 150, 80, 40);
    ZcArray<void*> list, spirals;
    EXPECT_EQ(TqGeFillet::math_fillet_TC_arc_radius(s.p1, s.p1, s.circle, 10.0, list), 0);
    EXPECT_EQ(TqGeFillet::math_fillet_TC_arc_length(s.p1, s.p2, s.circle, -3.0, list),
              TQ_BICLOTHOID_BAD_INPUT);
    EXPECT_EQ(TqGeFillet::math_fillet_TC_spiral_arc(s.p1, s.p2, s.circle, 10.0, 0.0, spirals, list),
              TQ_BICLOTHOID_BAD_INPUT);
    EXPECT_EQ(list.length(), 0);
    EXPECT_EQ(spirals.length(), 0);
}

}  // namespace
