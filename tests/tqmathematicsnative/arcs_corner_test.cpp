// Corner arcs of the numeric library against closed-form geometry.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "arcs_support.h"
#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

// These tests fit a circular arc into the corner P1-P2-P3, touching both legs, and check the
// result against plane geometry worked out here on its own. A Corner and an Answer go through call
// or callThrough to a library routine, which reads its given value from one slot of the Answer and
// writes the whole arc back over the slots. The given slot must therefore be filled before each
// call and may hold something else afterwards. expectCornerArc then checks the arc from the corner
// alone, and later tests compare routines with one another. A positive radius means clockwise
// throughout.
constexpr double kTolCorner = 1e-9;

using arcstest::ccwAngle;
using arcstest::dist;
using arcstest::P;
using arcstest::Records;

// Distance from q to the line through a and b.
double lineDistance(P q, P a, P b) {
    // The cross product of q - a with b - a is divided by the length of b - a, so a and b must
    // differ. For q (-10, 10) and the line from (-100, 0) to (0, 0) it gives |90·0 - 10·100| / 100
    // = 10.
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::abs((q.x - a.x) * dy - (q.y - a.y) * dx) / std::hypot(dx, dy);
}

// Whether q lies on the arc from t1 to t2 about o in the turning of the
// signed radius (r > 0 clockwise).
bool onArc(P o, double r, P t1, P t2, P q) {
    // Angles are measured from t1 in the direction of travel, so q is on the arc when its angle
    // does not exceed that of t2. The clockwise case swaps the arguments because ccwAngle measures
    // one way only. The tolerance, in radians here, widens the t2 end alone: a point just before
    // t1 measures nearly a full turn.
    if (r < 0) return ccwAngle(o, t1, q) <= ccwAngle(o, t1, t2) + kTolCorner;
    return ccwAngle(o, q, t1) <= ccwAngle(o, t2, t1) + kTolCorner;
}

// Slots serve as both input and output. They start at zero, so a test sets just the one its
// routine reads.
struct Answer {
    double r = 0, ox = 0, oy = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0, len = 0;
    P o() const { return {ox, oy}; }
    P t1() const { return {t1x, t1y}; }
    P t2() const { return {t2x, t2y}; }
};

using OneArc = int (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                       double*, double*, double*, double*, double*, double*);

struct Corner {
    P p1, p2, p3;
};

// The corner is taken by value because the routines want non-const pointers; they get the address
// of a copy, and the shared constants stay as they are. The Answer is a reference so that results
// reach the caller.
int call(OneArc f, Corner k, Answer& a) {
    return f(&k.p1.x, &k.p1.y, &k.p2.x, &k.p2.y, &k.p3.x, &k.p3.y, &a.r, &a.ox, &a.oy, &a.t1x,
             &a.t1y, &a.t2x, &a.t2y, &a.len);
}
// The type comes from TQ_JCL_C5, so its twin TQ_JCS_C5 can be passed as well. The point is a
// separate input, and no slot of the Answer has to be set first.
int callThrough(decltype(&TQ_JCL_C5) f, Corner k, P q, Answer& a) {
    return f(&k.p1.x, &k.p1.y, &k.p2.x, &k.p2.y, &k.p3.x, &k.p3.y, &q.x, &q.y, &a.r, &a.ox, &a.oy,
             &a.t1x, &a.t1y, &a.t2x, &a.t2y, &a.len);
}

// The facts every corner arc answer must meet.
void expectCornerArc(Corner k, const Answer& a) {
    // The sign carries the turning only, so distances use the magnitude. The tolerances below
    // scale with it, as rounding error grows with the size of the figure.
    const double rad = std::abs(a.r);
    EXPECT_NEAR(lineDistance(a.o(), k.p1, k.p2), rad, kTolCorner * rad);
    EXPECT_NEAR(lineDistance(a.o(), k.p2, k.p3), rad, kTolCorner * rad);
    EXPECT_NEAR(lineDistance(a.t1(), k.p1, k.p2), 0, kTolCorner * rad);
    EXPECT_NEAR(lineDistance(a.t2(), k.p2, k.p3), 0, kTolCorner * rad);
    EXPECT_NEAR(dist(a.o(), a.t1()), rad, kTolCorner * rad);
    EXPECT_NEAR(dist(a.o(), a.t2()), rad, kTolCorner * rad);
    // The tangent points lie on the half-lines that leave the vertex.
    EXPECT_GT((k.p1.x - k.p2.x) * (a.t1x - k.p2.x) + (k.p1.y - k.p2.y) * (a.t1y - k.p2.y), 0);
    // Both points are already known to lie on their lines, so the sign of the dot product is
    // enough to tell the side of the vertex. A tangent point at the vertex itself gives 0 and
    // fails.
    EXPECT_GT((k.p3.x - k.p2.x) * (a.t2x - k.p2.x) + (k.p3.y - k.p2.y) * (a.t2y - k.p2.y), 0);
    // The route turns right (clockwise) exactly when the radius is positive.
    const double turn =
        (k.p2.x - k.p1.x) * (k.p3.y - k.p2.y) - (k.p2.y - k.p1.y) * (k.p3.x - k.p2.x);
    // For the left corner (-100, 0), (0, 0), (0, 100) the cross product is 100·100 - 0 = 10000, so
    // the radius must not be positive.
    EXPECT_EQ(a.r > 0, turn < 0);
    // The length is the radius times the deflection.
    const double deflection =
        std::acos(((k.p2.x - k.p1.x) * (k.p3.x - k.p2.x) + (k.p2.y - k.p1.y) * (k.p3.y - k.p2.y)) /
                  (dist(k.p1, k.p2) * dist(k.p2, k.p3)));
    // At a right angle the dot product is 0 and the deflection pi/2, so radius 10 gives length
    // 5·pi.
    EXPECT_NEAR(a.len, rad * deflection, kTolCorner * rad);
}

// A symmetric right-angle corner turning left: radius 10 gives tangent
// length 10·tan 45° = 10, centre (-10, 10), tangent points (-10, 0), (0, 10).
const Corner kLeft90{{-100, 0}, {0, 0}, {0, 100}};
// The mirror image of kLeft90 in the x axis: radius 10 now has its centre at (-10, -10) and its
// second tangent point at (0, -10).
const Corner kRight90{{-100, 0}, {0, 0}, {0, -100}};

TEST(CornerArcs, RadiusOnASymmetricLeftCornerMatchesHandComputation) {
    Answer a;
    // The radius goes in as a positive magnitude and comes back signed in the same slot, here as
    // -10.
    a.r = 10;
    ASSERT_EQ(call(TQ_JCL_C1, kLeft90, a), TQ_ARC_OK);
    EXPECT_NEAR(a.ox, -10, kTolCorner);
    EXPECT_NEAR(a.oy, 10, kTolCorner);
    EXPECT_NEAR(a.r, -10, kTolCorner);  // counter-clockwise
    EXPECT_NEAR(a.t1x, -10, kTolCorner);
    EXPECT_NEAR(a.t1y, 0, kTolCorner);
    EXPECT_NEAR(a.t2x, 0, kTolCorner);
    EXPECT_NEAR(a.t2y, 10, kTolCorner);
    EXPECT_NEAR(a.len, 5 * M_PI, kTolCorner);
    expectCornerArc(kLeft90, a);
}

TEST(CornerArcs, RadiusOnASymmetricRightCornerIsClockwise) {
    Answer a;
    a.r = 10;
    ASSERT_EQ(call(TQ_JCL_C1, kRight90, a), TQ_ARC_OK);
    EXPECT_NEAR(a.ox, -10, kTolCorner);
    EXPECT_NEAR(a.oy, -10, kTolCorner);
    EXPECT_NEAR(a.r, 10, kTolCorner);
    EXPECT_NEAR(a.t2x, 0, kTolCorner);
    EXPECT_NEAR(a.t2y, -10, kTolCorner);
    expectCornerArc(kRight90, a);
}

TEST(CornerArcs, SixtyDegreeDeflectionMatchesTangentLengthFormula) {
    // Deflection 60°: tangent length r·tan 30°.
    const Corner k{{-100, 0}, {0, 0}, {50, 50 * std::sqrt(3.0)}};
    Answer a;
    a.r = 12;
    ASSERT_EQ(call(TQ_JCL_C1, k, a), TQ_ARC_OK);
    // t is about 6.928. The second leg points along (0.5, 0.866), which puts the second tangent
    // point at about (3.464, 6), and the centre stands 12 straight above the first.
    const double t = 12 * std::tan(M_PI / 6);
    EXPECT_NEAR(a.t1x, -t, kTolCorner);
    EXPECT_NEAR(a.t2x, t * 0.5, kTolCorner);
    EXPECT_NEAR(a.t2y, t * std::sqrt(3.0) / 2, kTolCorner);
    EXPECT_NEAR(a.ox, -t, kTolCorner);
    EXPECT_NEAR(a.oy, 12, kTolCorner);
    EXPECT_NEAR(a.len, 12 * M_PI / 3, kTolCorner);
}

// Three corners turn left and two, the second and the last, turn right; the last is nearly
// straight, at about 3°. In the sharp one, radius 7.5 needs tangents of about 15.6, longer than
// both legs, so the set also covers arcs that run past their segments.
const std::array<Corner, 5> kCorners{{
    {{-100, 0}, {0, 0}, {0, 100}},
    {{3, 7}, {120, 40}, {150, -80}},
    {{0, 0}, {1000, 10}, {1900, 700}},
    {{-5, -5}, {5, 5}, {-4, 6}},  // a sharp corner, about 129° of deflection
    {{10, 0}, {0, 0}, {-10, 0.5}},
}};

TEST(CornerArcs, EveryConditionYieldsTheSameArcFamily) {
    for (const Corner& k : kCorners) {
        SCOPED_TRACE(k.p2.x);
        Answer byRadius;
        byRadius.r = 7.5;
        ASSERT_EQ(call(TQ_JCL_C1, k, byRadius), TQ_ARC_OK);
        expectCornerArc(k, byRadius);
        EXPECT_NEAR(std::abs(byRadius.r), 7.5, kTolCorner);

        // Only the length is given and r stays 0, so the sign of the radius has to come from the
        // corner itself.
        Answer byLength;
        byLength.len = byRadius.len;
        ASSERT_EQ(call(TQ_JCL_C2, k, byLength), TQ_ARC_OK);
        EXPECT_NEAR(byLength.r, byRadius.r, 1e-9);
        EXPECT_NEAR(byLength.ox, byRadius.ox, 1e-9);
        EXPECT_NEAR(byLength.oy, byRadius.oy, 1e-9);

        Answer byStart;
        byStart.t1x = byRadius.t1x;
        byStart.t1y = byRadius.t1y;
        ASSERT_EQ(call(TQ_JCL_C3, k, byStart), TQ_ARC_OK);
        EXPECT_NEAR(byStart.r, byRadius.r, 1e-9);
        EXPECT_NEAR(byStart.t2x, byRadius.t2x, 1e-9);

        Answer byEnd;
        byEnd.t2x = byRadius.t2x;
        byEnd.t2y = byRadius.t2y;
        ASSERT_EQ(call(TQ_JCL_C4, k, byEnd), TQ_ARC_OK);
        EXPECT_NEAR(byEnd.r, byRadius.r, 1e-9);
        EXPECT_NEAR(byEnd.t1y, byRadius.t1y, 1e-9);

        // A point a third of the way along the arc.
        const double a1 = std::atan2(byRadius.t1y - byRadius.oy, byRadius.t1x - byRadius.ox);
        // Length over radius is the angle swept, negated for clockwise arcs. On the first corner
        // it runs from -90° through +90°, and a third of the way is -60°, so q is about (-3.75,
        // 1.005), off the symmetric midpoint.
        const double sweep = byRadius.len / std::abs(byRadius.r) * (byRadius.r > 0 ? -1 : 1);
        const P q{byRadius.ox + 7.5 * std::cos(a1 + sweep / 3),
                  byRadius.oy + 7.5 * std::sin(a1 + sweep / 3)};
        Answer through;
        ASSERT_EQ(callThrough(TQ_JCL_C5, k, q, through), TQ_ARC_OK);
        EXPECT_NEAR(through.r, byRadius.r, 1e-9);
        EXPECT_NEAR(through.ox, byRadius.ox, 1e-9);
        EXPECT_NEAR(through.oy, byRadius.oy, 1e-9);
    }
}

TEST(CornerArcs, StartPointOffTheTangentIsTakenAtItsFoot) {
    Answer a;
    a.t1x = -20;
    a.t1y = 3;  // off the first tangent (the x axis)
    ASSERT_EQ(call(TQ_JCL_C3, kLeft90, a), TQ_ARC_OK);
    // (-20, 3) drops to (-20, 0). The tangent length is then 20, which at a right angle is also
    // the radius, negative for the left turn.
    EXPECT_NEAR(a.t1x, -20, kTolCorner);
    EXPECT_NEAR(a.t1y, 0, kTolCorner);
    EXPECT_NEAR(a.r, -20, kTolCorner);
    expectCornerArc(kLeft90, a);
}

TEST(CornerArcs, PointOnArcPicksTheCircleWhoseCornerArcHoldsIt) {
    // Q on the bisector 5 from the vertex of the right-angle corner: the
    // corner arc's midpoint is at s - r = s(1 - sin 45°) from the vertex.
    const P q{-5 / std::sqrt(2.0), 5 / std::sqrt(2.0)};
    Answer a;
    ASSERT_EQ(callThrough(TQ_JCL_C5, kLeft90, q, a), TQ_ARC_OK);
    // s is the distance from vertex to centre, about 17.07, and r about 12.07. A second circle,
    // with s + r = 5 and r about 2.07, also passes through q, but on its far side, outside its
    // corner arc; onArc tells the two apart.
    const double s = 5 / (1 - std::sqrt(0.5));
    const double r = s * std::sqrt(0.5);
    EXPECT_NEAR(a.r, -r, 1e-9);
    EXPECT_NEAR(dist(a.o(), q), r, 1e-9);
    EXPECT_TRUE(onArc(a.o(), a.r, a.t1(), a.t2(), q));
    expectCornerArc(kLeft90, a);
}

TEST(CornerArcs, RefusalsLeaveTheSlotsUntouched) {
    struct Case {
        const char* what;
        Corner k;
        double radius;
        int code;
    };
    const Case cases[] = {
        {"straight", {{0, 0}, {1, 0}, {5, 0}}, 5, TQ_ARC_STRAIGHT_CORNER},
        {"reversal", {{0, 0}, {1, 0}, {-5, 0}}, 5, TQ_ARC_STRAIGHT_CORNER},
        {"vertex on P1", {{1, 1}, {1, 1}, {5, 0}}, 5, TQ_ARC_DEGENERATE_CORNER},
        {"vertex on P3", {{0, 0}, {1, 1}, {1, 1}}, 5, TQ_ARC_DEGENERATE_CORNER},
        {"zero radius", kLeft90, 0, TQ_ARC_BAD_VALUE},
        {"negative radius", kLeft90, -3, TQ_ARC_BAD_VALUE},
        {"NaN radius", kLeft90, std::nan(""), TQ_ARC_BAD_VALUE},
        {"infinite radius", kLeft90, INFINITY, TQ_ARC_BAD_VALUE},
        {"NaN corner", {{0, std::nan("")}, {1, 0}, {5, 3}}, 5, TQ_ARC_BAD_VALUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer a;
        a.r = c.radius;
        // Marker values go into slots that are pure outputs for this routine, so any write before
        // a refusal shows up in the exact comparisons below.
        a.ox = 77;
        a.t2y = 88;
        a.len = 99;
        EXPECT_EQ(call(TQ_JCL_C1, c.k, a), c.code);
        EXPECT_EQ(a.ox, 77);
        EXPECT_EQ(a.t2y, 88);
        EXPECT_EQ(a.len, 99);
    }
    Answer beyond;
    beyond.t1x = 5;  // S past the vertex on the first tangent
    EXPECT_EQ(call(TQ_JCL_C3, kLeft90, beyond), TQ_ARC_NO_SOLUTION);
    Answer outside;
    // The corner opens towards negative x and positive y, so (5, -5) is outside it. The vertex is
    // refused too, since an arc of non-zero radius stays clear of it.
    EXPECT_EQ(callThrough(TQ_JCL_C5, kLeft90, P{5, -5}, outside), TQ_ARC_NO_SOLUTION);
    EXPECT_EQ(callThrough(TQ_JCL_C5, kLeft90, P{0, 0}, outside), TQ_ARC_NO_SOLUTION);
}

TEST(CornerArcs, FixedTwinsAnswerAlikeWhileTheArcFitsItsSegments) {
    const std::array<OneArc, 4> plain{TQ_JCL_C1, TQ_JCL_C2, TQ_JCL_C3, TQ_JCL_C4};
    const std::array<OneArc, 4> fixed{TQ_JCS_C1, TQ_JCS_C2, TQ_JCS_C3, TQ_JCS_C4};
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        // One input serves all four routines, each reading its own slot. The tangent lengths come
        // to 10, about 9.55, 30 and 30, well within the 100 long segments, and the twins must then
        // agree exactly.
        Answer in;
        in.r = 10;
        in.len = 15;
        in.t1x = -30;
        in.t2y = 30;
        Answer a = in, b = in;
        ASSERT_EQ(call(plain[i], kLeft90, a), TQ_ARC_OK);
        ASSERT_EQ(call(fixed[i], kLeft90, b), TQ_ARC_OK);
        EXPECT_EQ(a.r, b.r);
        EXPECT_EQ(a.ox, b.ox);
        EXPECT_EQ(a.t2y, b.t2y);
    }
    // Radius 150 on a right angle needs tangents 150 long; the segments are 100.
    Answer big;
    big.r = 150;
    EXPECT_EQ(call(TQ_JCS_C1, kLeft90, big), TQ_ARC_DOES_NOT_FIT);
    // Set again so that this call does not depend on what the previous one left in the slot.
    big.r = 150;
    EXPECT_EQ(call(TQ_JCL_C1, kLeft90, big), TQ_ARC_OK);
    Answer through;
    EXPECT_EQ(callThrough(TQ_JCS_C5, kLeft90, P{-1, 1}, through), TQ_ARC_OK);
    // On the bisector the radius is about 2.41 times the distance from the vertex: (-1, 1) gives
    // about 3.41, which fits, while (-90, 90) gives about 307.
    EXPECT_EQ(callThrough(TQ_JCS_C5, kLeft90, P{-90, 90}, through), TQ_ARC_DOES_NOT_FIT);
}

TEST(CornerArcs, EveryArcThroughAPointTouchesBothTangentsAndHoldsThePoint) {
    for (const Corner& k : kCorners) {
        SCOPED_TRACE(k.p2.x);
        // A point inside the corner: the vertex moved a little along the bisector and sideways.
        const double ax = k.p1.x - k.p2.x, ay = k.p1.y - k.p2.y, bx = k.p3.x - k.p2.x,
                     by = k.p3.y - k.p2.y;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        // Positive steps along both legs keep q strictly inside the corner, and unequal ones keep
        // it off the bisector.
        const P q{k.p2.x + 0.2 * ax / la + 0.1 * bx / lb, k.p2.y + 0.2 * ay / la + 0.1 * by / lb};
        Corner kk = k;
        P qq = q;
        Records rec;
        // Starting at -1 shows that the routine itself wrote the count.
        int count = -1;
        double d = 0;
        ASSERT_EQ(TQ_JCL_C5S(&kk.p1.x, &kk.p1.y, &kk.p2.x, &kk.p2.y, &kk.p3.x, &kk.p3.y, &qq.x,
                             &qq.y, rec.buf.data(), &count, &d),
                  TQ_ARC_OK);
        ASSERT_EQ(count, 2);
        for (int i = 0; i < count; ++i) {
            const double rad = std::abs(rec.r(i));
            EXPECT_NEAR(lineDistance(rec.o(i), k.p1, k.p2), rad, kTolCorner * rad);
            EXPECT_NEAR(lineDistance(rec.o(i), k.p2, k.p3), rad, kTolCorner * rad);
            EXPECT_NEAR(dist(rec.o(i), q), rad, kTolCorner * rad);
            EXPECT_TRUE(onArc(rec.o(i), rec.r(i), rec.t1(i), rec.t2(i), q));
        }
        // The first is the corner arc of the single-answer routine.
        Answer one;
        ASSERT_EQ(callThrough(TQ_JCL_C5, k, q, one), TQ_ARC_OK);
        EXPECT_NEAR(rec.r(0), one.r, 1e-9);
        EXPECT_NE(rec.r(0) > 0, rec.r(1) > 0);  // the second runs the long way round
        // Index 16 is the radius slot of a third record, still zero from the buffer's
        // construction.
        EXPECT_EQ(rec.buf[7 * 2 + 2], 0);       // nothing past the count
    }
}

TEST(CornerArcs, PointOnATangentGivesOneArcTouchingThere) {
    Corner k = kLeft90;
    P q{-30, 0};
    Records rec;
    int count = -1;
    ASSERT_EQ(TQ_JCL_C6(&k.p1.x, &k.p1.y, &k.p2.x, &k.p2.y, &k.p3.x, &k.p3.y, &q.x, &q.y,
                        rec.buf.data(), &count),
              TQ_ARC_OK);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(rec.t1(0).x, -30, 1e-9);
    // The tangent length is 30, and at a right angle the radius equals it.
    EXPECT_NEAR(rec.r(0), -30, 1e-9);

    P outside{10, -1};
    count = -1;
    EXPECT_EQ(TQ_JCL_C6(&k.p1.x, &k.p1.y, &k.p2.x, &k.p2.y, &k.p3.x, &k.p3.y, &outside.x,
                        &outside.y, rec.buf.data(), &count),
              TQ_ARC_NO_SOLUTION);
    // On this refusal the count is written as 0, replacing the -1 set before the call.
    EXPECT_EQ(count, 0);
}

}  // namespace
