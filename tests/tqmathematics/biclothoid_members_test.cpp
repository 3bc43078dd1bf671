// TqGeFillet's biclothoid and clothoid-arc-clothoid members with the real
// routines: on corners of 10 to 170 degrees turning either way, the spirals
// start and end on the tangent segments, the curvature is continuous at every
// junction, the arc has the requested radius and the whole transition is G1
// from tangent to tangent. The spirals are evaluated by TqGeSpiral itself.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqnativebiclothoid.h"
#include "zrx/ge.h"
#include "zrx/ge/zcgecircarc2d.h"

namespace {

// Used bare as an absolute distance or as a limit on the difference between unit vectors, and
// multiplied by the radius where two radii are compared. At radius 75 that relative form allows
// 7.5e-7.
constexpr double kTol = 1e-8;
constexpr double kDeg = std::numbers::pi / 180.0;

// The path runs p1 to p2 to p3 with the vertex at p2. d1 points towards the vertex and d2 away
// from it, both in the direction of travel, so the angle between them is the turn and not the
// interior angle of the corner.
struct Corner {
    ZcGePoint2d p1, p2, p3;
    ZcGeVector2d d1() const { return (p2 - p1).normal(); }
    ZcGeVector2d d2() const { return (p3 - p2).normal(); }
    // The z component of d1 x d2 is positive when the path turns counterclockwise. Collinear legs
    // give zero and count as not left.
    bool left() const { return d1().x * d2().y - d1().y * d2().x > 0; }
    // In radians and without a sign; the side of the turn comes only from left().
    double deflection() const { return std::fabs(d1().angleTo(d2())); }
    // Distances are measured back from the vertex: 0 gives p2 and the first leg's length gives p1.
    // Larger values run past p1, which the refusal tests use on purpose.
    ZcGePoint2d onFirst(double fromVertex) const { return p2 - d1() * fromVertex; }
    ZcGePoint2d onSecond(double fromVertex) const { return p2 + d2() * fromVertex; }
};

// Both outer points are laid out from the vertex v, so v is exact and the leg lengths are
// independent. A turn of 1 bends left and -1 right: 40 degrees left gives b2 = 2.1 + 0.698 =
// 2.798. The first leg is oblique and the default vertex is away from the origin, so a formula
// that only holds for a horizontal tangent or a corner at the origin would fail.
Corner makeCorner(double deflectionDeg, int turn, double len1 = 3000, double len2 = 3000,
                  const ZcGePoint2d& v = ZcGePoint2d(-4321.5, 987.25)) {
    const double b1 = 2.1;
    const double b2 = b1 + turn * deflectionDeg * kDeg;
    return {v - ZcGeVector2d(std::cos(b1), std::sin(b1)) * len1, v,
            v + ZcGeVector2d(std::cos(b2), std::sin(b2)) * len2};
}

double cross(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    return a.x * b.y - a.y * b.x;
}

// Distance from the line a-b and the parameter along the segment.
void onSegment(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& q,
               const std::string& what) {
    // d stays unnormalised because t below divides by its squared length; only the distance check
    // needs the unit vector.
    const ZcGeVector2d d = b - a;
    EXPECT_LT(std::fabs(cross(d.normal(), q - a)), kTol) << what;
    // t is 0 at a and 1 at b. The slack of 1e-12 is a fraction of the segment, about 3e-9 units on
    // a 3000 leg, and lets a point at the very end pass despite rounding.
    const double t = (q - a).dotProduct(d) / d.dotProduct(d);
    EXPECT_GE(t, -1e-12) << what;
    EXPECT_LE(t, 1 + 1e-12) << what;
}

void expectSame(const ZcGePoint2d& a, const ZcGePoint2d& b, const std::string& what) {
    EXPECT_LT(a.distanceTo(b), kTol) << what;
}
void expectSameDir(const ZcGeVector2d& a, const ZcGeVector2d& b, const std::string& what) {
    // Comparing unit vectors by their difference also rejects opposite directions, which differ by
    // 2, while a cross product would accept them. For small angles the difference is close to the
    // angle in radians.
    EXPECT_LT((a.normal() - b.normal()).length(), kTol) << what;
}

// The transition's facts; the arc (when there is one) runs between the end of
// the first spiral and the start of the second. Returns the junction radius.
double checkTransition(const Corner& c, const TqGeSpiral& first, const TqGeSpiral& second,
                       const ZcGeCircArc2d* arc, const std::string& what) {
    // Adds the case to every failure reported below, also those raised inside the helpers, whose
    // own text names only the fact checked.
    SCOPED_TRACE(what);
    // Straights at the tangents, turning the corner's way (positive: clockwise).
    EXPECT_GE(std::fabs(first.startRadius()), 1e20);
    EXPECT_GE(std::fabs(second.endRadius()), 1e20);
    // The huge radius at the straight end still carries a sign, so the side of the turn can be
    // read there. On a left corner both radii must be negative; on a right corner neither may be.
    EXPECT_EQ(first.startRadius() < 0, c.left());
    EXPECT_EQ(second.startRadius() < 0, c.left());
    // On the segments, along them.
    onSegment(c.p1, c.p2, first.evalPoint(0), "first start");
    // The spiral parameter runs from 0 at the start to 1 at the end, so together with the check
    // above this covers the outer ends of the transition.
    onSegment(c.p2, c.p3, second.evalPoint(1), "second end");
    expectSameDir(first.tangent(0.0), c.d1(), "leaves the first tangent");
    expectSameDir(second.tangent(1.0), c.d2(), "joins the second tangent");
    // Curvature continuous.
    const double radius = std::fabs(first.endRadius());
    // Holds with or without an arc, since the two inner ends either meet each other or touch the
    // same circle. The tolerance scales with the radius.
    EXPECT_NEAR(std::fabs(second.startRadius()), radius, kTol * radius);
    const ZcGePoint2d t1 = first.evalPoint(1), t2 = second.evalPoint(0);
    expectSame(t2, second.basePoint(), "second base point is its start");
    // A null arc means a plain biclothoid, whose spirals must meet directly in point and
    // direction. With an arc, T1 and T2 are apart and each is compared with an arc end instead.
    if (!arc) {
        expectSame(t1, t2, "junction");
        expectSameDir(first.tangent(1.0), second.tangent(0.0), "junction direction");
        return radius;
    }
    EXPECT_NEAR(arc->radius(), radius, kTol * radius);
    // The arc's two ends are T1 and T2 (in either order of its parameters).
    const ZcGePoint2d a = arc->startPoint(), b = arc->endPoint();
    // The arc end nearer to T1 is paired with T1 and the other with T2. A wrong pairing cannot
    // hide an error, because both distances are then held to kTol.
    const bool direct = a.distanceTo(t1) < b.distanceTo(t1);
    expectSame(direct ? a : b, t1, "arc at T1");
    expectSame(direct ? b : a, t2, "arc at T2");
    EXPECT_NEAR(arc->center().distanceTo(t1), radius, kTol);
    // G1 at both ends: the radius to each end is normal to the clothoid there.
    EXPECT_LT(std::fabs((t1 - arc->center()).normal().dotProduct(first.tangent(1.0))), kTol);
    EXPECT_LT(std::fabs((t2 - arc->center()).normal().dotProduct(second.tangent(0.0))), kTol);
    // The arc covers what the clothoids leave of the deflection (not its complement).
    const double alpha =
        c.deflection() - first.baseLength() / (2 * radius) - second.baseLength() / (2 * radius);
    // A clothoid that goes from straight to radius R over length L turns by L / (2R). With R 75 on
    // a 90 degree corner, lengths 70.69 and 94.25 turn 0.471 and 0.628, so the arc must sweep
    // 1.571 - 1.099 = 0.471. The complementary arc would pass the end point checks but sweeps
    // 5.81.
    EXPECT_NEAR(arc->sweep(), alpha, 1e-9);
    return radius;
}

// deflection is in degrees here, as makeCorner takes it, while Corner::deflection() returns
// radians. turn must be 1 or -1.
struct CornerCase {
    double deflection;
    int turn;
    std::string name() const {
        return std::to_string(int(deflection)) + (turn > 0 ? " left" : " right");
    }
};
// Nine deflections, each turning both ways, give 18 cases. 0 and 180 degrees are left out because
// the two tangents would be parallel there and have no single intersection.
std::vector<CornerCase> corners() {
    std::vector<CornerCase> out;
    for (double d : {10.0, 30.0, 50.0, 70.0, 90.0, 110.0, 130.0, 150.0, 170.0})
        for (int t : {1, -1}) out.push_back({d, t});
    return out;
}

using BiclothoidMember = std::function<int(const Corner&, TqGeSpiral&, TqGeSpiral&, int*)>;
// call binds one member to the input that row prescribes and returns the member's status.
// condition then checks that this input was honoured, which checkTransition cannot know.
struct BiclothoidRow {
    std::string name;
    BiclothoidMember call;
    std::function<void(const Corner&, const TqGeSpiral&, const TqGeSpiral&)> condition;
};

// Yields the same eight rows for the plain or the fix members. Each conditional picks between two
// function pointers, so the members of a pair must keep identical signatures. Default arguments do
// not survive in a function pointer, so the lambdas pass the code pointer explicitly.
std::vector<BiclothoidRow> biclothoidRows(bool fix) {
    using F = TqGeFillet;
    const auto symR = fix ? &F::math_fillet_fix_TT_symmetrical_biclothoid_radius
                          : &F::math_fillet_TT_symmetrical_biclothoid_radius;
    const auto symS = fix ? &F::math_fillet_fix_TT_symmetrical_biclothoid_point_start
                          : &F::math_fillet_TT_symmetrical_biclothoid_point_start;
    const auto symE = fix ? &F::math_fillet_fix_TT_symmetrical_biclothoid_point_end
                          : &F::math_fillet_TT_symmetrical_biclothoid_point_end;
    const auto symL = fix ? &F::math_fillet_fix_TT_symmetrical_biclothoid_length
                          : &F::math_fillet_TT_symmetrical_biclothoid_length;
    const auto unS = fix ? &F::math_fillet_fix_TT_unsymmetrical_biclothoid_point_start
                         : &F::math_fillet_TT_unsymmetrical_biclothoid_point_start;
    const auto unR = fix ? &F::math_fillet_fix_TT_unsymmetrical_biclothoid_radius
                         : &F::math_fillet_TT_unsymmetrical_biclothoid_radius;
    const auto unL = fix ? &F::math_fillet_fix_TT_unsymmetrical_biclothoid_length
                         : &F::math_fillet_TT_unsymmetrical_biclothoid_length;
    const auto unE = fix ? &F::math_fillet_fix_TT_unsymmetrical_biclothoid_point_end
                         : &F::math_fillet_TT_unsymmetrical_biclothoid_point_end;
    // The lambdas capture by value because they outlive this function: the chosen pointers are
    // locals that are gone once the rows are returned.
    return {
        {"symmetrical radius",
         [=](const Corner& c, TqGeSpiral& a, TqGeSpiral& b, int* code) {
             // The length follows from the radius. Without an arc each of two equal clothoids
             // turns half the deflection, L / (2R) = deflection / 2, so L = R * deflection, or
             // 70.69 for radius 45 at 90 degrees.
             return symR(c.p1, c.p2, c.p3, 45.0, a, b, code);
         },
         [](const Corner&, const TqGeSpiral& a, const TqGeSpiral& b) {
             EXPECT_NEAR(std::fabs(a.endRadius()), 45.0, 1e-9);
             EXPECT_NEAR(a.baseLength(), b.baseLength(), 1e-9);
         }},
        {"symmetrical point_start",
         [=](const Corner& c, TqGeSpiral& a, TqGeSpiral& b, int* code) {
             return symS(c.p1, c.p2, c.p3, c.onFirst(420), a, b, code);
         },
         [](const Corner& c, const TqGeSpiral& a, const TqGeSpiral& b) {
             expectSame(a.evalPoint(0), c.onFirst(420), "starts at S");
             EXPECT_NEAR(a.baseLength(), b.baseLength(), 1e-9);
         }},
        {"symmetrical point_end",
         [=](const Corner& c, TqGeSpiral& a, TqGeSpiral& b, int* code) {
             return symE(c.p1, c.p2, c.p3, c.onSecond(380), a, b, code);
         },
         [](const Corner& c, const TqGeSpiral&, const TqGeSpiral& b) {
             expectSame(b.evalPoint(1), c.onSecond(380), "ends at E");
         }},
        {"symmetrical length",
         [=](const Corner& c, TqGeSpiral& a, TqGeSpiral& b, int* code) {
             // The reverse of the radius row: length 110 at 90 degrees forces a radius of 110 /
             // 1.571 = 70.03.
             return symL(c.p1, c.p2, c.p3, 110.0, a, b, code);
         },
         [](const Corner&, const TqGeSpiral& a, const TqGeSpiral& b) {
             EXPECT_NEAR(a.baseLength(), 110.0, 1e-9);
             EXPECT_NEAR(b.baseLength(), 110.0, 1e-9);
         }},
        {"unsymmetrical point_start",
         [=](const Corner& c, TqGeSpiral& a, TqGeSpiral& b, int* code) {
             // The factor is first length over second length, as the condition below confirms, so
             // 1.8 makes the first clothoid the longer one.
             return unS(c.p1, c.p2, c.p3, c.onFirst(500), 1.8, a, b, code);
         },
         [](const Corner& c, const TqGeSpiral& a, const TqGeSpiral& b) {
             expectSame(a.evalPoint(0), c.onFirst(500), "starts at S");
             EXPECT_NEAR(a.baseLength() / b.baseLength(), 1.8, 1e-9);
         }},
        {"unsymmetrical radius",
         [=](const Corner& c, TqGeSpiral& a, TqGeSpiral& b, int* code) {
             // The clothoid lengths must add up to 2 * R * deflection. For radius 55 at 90 degrees
             // that is 172.79, which the ratio 0.6 splits into 64.80 and 107.99.
             return unR(c.p1, c.p2, c.p3, 55.0, 0.6, a, b, code);
         },
         [](const Corner&, const TqGeSpiral& a, const TqGeSpiral& b) {
             EXPECT_NEAR(std::fabs(a.endRadius()), 55.0, 1e-9);
             EXPECT_NEAR(a.baseLength() / b.baseLength(), 0.6, 1e-9);
         }},
        {"unsymmetrical length",
         [=](const Corner& c, TqGeSpiral& a, TqGeSpiral& b, int* code) {
             // Both lengths are given, so the radius is the unknown: (70 + 130) / (2 * 1.571) =
             // 63.66 at 90 degrees.
             return unL(c.p1, c.p2, c.p3, 70.0, 130.0, a, b, code);
         },
         [](const Corner&, const TqGeSpiral& a, const TqGeSpiral& b) {
             EXPECT_NEAR(a.baseLength(), 70.0, 1e-9);
             EXPECT_NEAR(b.baseLength(), 130.0, 1e-9);
         }},
        {"unsymmetrical point_end",
         [=](const Corner& c, TqGeSpiral& a, TqGeSpiral& b, int* code) {
             return unE(c.p1, c.p2, c.p3, c.onSecond(350), 0.7, a, b, code);
         },
         [](const Corner& c, const TqGeSpiral& a, const TqGeSpiral& b) {
             expectSame(b.evalPoint(1), c.onSecond(350), "ends at E");
             EXPECT_NEAR(a.baseLength() / b.baseLength(), 0.7, 1e-9);
         }},
    };
}

// Runs 2 variants by 8 rows by 18 corners, 288 calls. The general geometry is checked first and
// then the row's own condition.
TEST(BiclothoidMembers, EveryBiclothoidMemberJoinsTheTangentsSmoothly) {
    for (bool fix : {false, true})
        for (const BiclothoidRow& row : biclothoidRows(fix))
            for (const CornerCase& cc : corners()) {
                const std::string what = (fix ? "fix " : "") + row.name + ", " + cc.name();
                const Corner c = makeCorner(cc.deflection, cc.turn);
                TqGeSpiral first, second;
                // Starts at -1 so that the 0 expected after the call proves the member wrote it.
                int code = -1;
                ASSERT_EQ(row.call(c, first, second, &code), 1) << what;
                EXPECT_EQ(code, 0) << what;
                checkTransition(c, first, second, nullptr, what);
                row.condition(c, first, second);
            }
}

// The code is an optional output, and callers that only want the 1 or 0 status may pass null. The
// geometry is not checked again here.
TEST(BiclothoidMembers, ANullCodePointerIsAccepted) {
    const Corner c = makeCorner(40, 1);
    for (bool fix : {false, true})
        for (const BiclothoidRow& row : biclothoidRows(fix)) {
            TqGeSpiral first, second;
            EXPECT_EQ(row.call(c, first, second, nullptr), 1) << row.name;
        }
}

TEST(BiclothoidMembers, TheSpiralsKeepTheCallersOffset) {
    const Corner c = makeCorner(60, -1);
    TqGeSpiral first, second;
    // The offset belongs to the caller and is set before the call. Different values with different
    // signs show up an overwrite, a reset to zero or a swap of the two spirals.
    first.setOffset(1.25);
    second.setOffset(-3.5);
    ASSERT_EQ(TqGeFillet::math_fillet_TT_symmetrical_biclothoid_radius(c.p1, c.p2, c.p3, 50.0,
                                                                       first, second),
              1);
    EXPECT_EQ(first.offset(), 1.25);
    EXPECT_EQ(second.offset(), -3.5);
}

// Spirals with recognisable values, to see that a refused call leaves them.
void markMembers(TqGeSpiral& s, double v) {
    // Each property gets its own value: 7 gives radii 7 and 8, length 9 and base point (10, 11).
    // Marking the second spiral from 70 keeps the two sets apart, so a partial or swapped write is
    // noticed.
    s.setStartRadius(v);
    s.setEndRadius(v + 1);
    s.setBaseLength(v + 2);
    s.setBasePoint(ZcGePoint2d(v + 3, v + 4));
    s.setStartDirection(ZcGeVector2d(0, 1));
}
void expectMarked(const TqGeSpiral& s, double v, const std::string& what) {
    EXPECT_EQ(s.startRadius(), v) << what;
    EXPECT_EQ(s.endRadius(), v + 1) << what;
    EXPECT_EQ(s.baseLength(), v + 2) << what;
    EXPECT_EQ(s.basePoint(), ZcGePoint2d(v + 3, v + 4)) << what;
}

// The legs are only 250 long. A biclothoid is convex and lies inside the triangle of its tangents,
// so its length must stay below the 500 that both legs offer together; several cases break that
// bound.
TEST(BiclothoidMembers, ImpossibleBiclothoidsAreRefusedWithTheirCode) {
    using F = TqGeFillet;
    const Corner c = makeCorner(90, 1, 250, 250);
    struct Case {
        std::string name;
        std::function<int(TqGeSpiral&, TqGeSpiral&, int*)> call;
        int code;
    };
    const std::vector<Case> cases = {
        {"radius larger than the tangents allow",
         [&](TqGeSpiral& a, TqGeSpiral& b, int* k) {
             // Radius 400 needs 2 * 400 * 1.571 = 1257 of curve, far more than 500.
             return F::math_fillet_TT_symmetrical_biclothoid_radius(c.p1, c.p2, c.p3, 400, a, b, k);
         },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"fix: clothoids too long",
         [&](TqGeSpiral& a, TqGeSpiral& b, int* k) {
             return F::math_fillet_fix_TT_symmetrical_biclothoid_length(c.p1, c.p2, c.p3, 800, a, b,
                                                                        k);
         },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"start beyond P1",
         [&](TqGeSpiral& a, TqGeSpiral& b, int* k) {
             // 260 from the vertex on a leg of 250 puts the start on the tangent's line but 10
             // before P1, so being on the line is not enough.
             return F::math_fillet_TT_unsymmetrical_biclothoid_point_start(
                 c.p1, c.p2, c.p3, c.onFirst(260), 1.0, a, b, k);
         },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"unsymmetrical lengths too long",
         [&](TqGeSpiral& a, TqGeSpiral& b, int* k) {
             return F::math_fillet_TT_unsymmetrical_biclothoid_length(c.p1, c.p2, c.p3, 400, 500, a,
                                                                      b, k);
         },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"unsymmetrical radius too large",
         [&](TqGeSpiral& a, TqGeSpiral& b, int* k) {
             // Radius 300 asks for 942 of curve in total, again above 500.
             return F::math_fillet_fix_TT_unsymmetrical_biclothoid_radius(c.p1, c.p2, c.p3, 300,
                                                                          1.0, a, b, k);
         },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT},
        {"end off the second tangent",
         [&](TqGeSpiral& a, TqGeSpiral& b, int* k) {
             // The shift by (2, 2) leaves the point about 47 along the second leg but some 0.72
             // beside it, so the distance from the line is what gets it refused.
             return F::math_fillet_TT_unsymmetrical_biclothoid_point_end(
                 c.p1, c.p2, c.p3, c.onSecond(50) + ZcGeVector2d(2, 2), 1.0, a, b, k);
         },
         TQ_BICLOTHOID_POINT_OFF},
        {"collinear tangents",
         [&](TqGeSpiral& a, TqGeSpiral& b, int* k) {
             // P3 continues the first leg straight on, so the deflection is zero and there is no
             // corner to round.
             return F::math_fillet_TT_symmetrical_biclothoid_radius(
                 c.p1, c.p2, c.p2 + (c.p2 - c.p1), 40, a, b, k);
         },
         TQ_BICLOTHOID_BAD_INPUT},
    };
    for (const Case& cs : cases) {
        // Fresh marked spirals for each case, so a write by one refused call cannot be mistaken
        // for the result of the next.
        TqGeSpiral first, second;
        markMembers(first, 7);
        markMembers(second, 70);
        int code = -1;
        EXPECT_EQ(cs.call(first, second, &code), 0) << cs.name;
        EXPECT_EQ(code, cs.code) << cs.name;
        expectMarked(first, 7, cs.name);
        expectMarked(second, 70, cs.name);
    }
}

// ---- clothoid-arc-clothoid --------------------------------------------------

using TransitionMember =
    std::function<int(const Corner&, TqGeSpiral&, ZcGeCircArc2d&, TqGeSpiral&, int*)>;

// The reverse members are held to the same checks as the plain ones. For each corner the four ways
// of posing the problem run in turn, and the lengths found first supply the input for the other
// three.
TEST(BiclothoidMembers, ClothoidArcClothoidMembersJoinTheTangentsSmoothly) {
    using F = TqGeFillet;
    for (bool rev : {false, true}) {
        const auto byLengths =
            rev ? &F::math_fillet_TT_clothoid_curve_clothoid_radius_length_reverse
                : &F::math_fillet_TT_clothoid_curve_clothoid_radius_length;
        const auto byCentre = rev ? &F::math_fillet_TT_clothoid_curve_clothoid_radius_center_reverse
                                  : &F::math_fillet_TT_clothoid_curve_clothoid_radius_center;
        const auto byStart = rev ? &F::math_fillet_TT_clothoid_curve_clothoid_point_start_reverse
                                 : &F::math_fillet_TT_clothoid_curve_clothoid_point_start;
        const auto byEnd = rev ? &F::math_fillet_TT_clothoid_curve_clothoid_point_end_reverse
                               : &F::math_fillet_TT_clothoid_curve_clothoid_point_end;
        for (const CornerCase& cc : corners()) {
            const Corner c = makeCorner(cc.deflection, cc.turn);
            const std::string name = (rev ? "reverse " : "") + cc.name();
            // The legs have room for this radius even at 170 degrees, where a bare arc already
            // takes 75 * tan(85) = 857 from the vertex. The clothoid lengths below scale with the
            // deflection, so the arc keeps 30% of the turn at every corner.
            const double radius = 75.0;
            // The clothoids turn 30% and 40% of the deflection.
            const double l1 = 0.6 * c.deflection() * radius, l2 = 0.8 * c.deflection() * radius;
            TqGeSpiral first, second;
            ZcGeCircArc2d arc;
            int code = -1;
            ASSERT_EQ(byLengths(c.p1, c.p2, c.p3, l1, radius, l2, first, arc, second, &code), 1)
                << name;
            EXPECT_EQ(code, 0);
            EXPECT_NEAR(checkTransition(c, first, second, &arc, name + " lengths"), radius, 1e-9);
            EXPECT_NEAR(first.baseLength(), l1, 1e-9);
            EXPECT_NEAR(second.baseLength(), l2, 1e-9);

            // The centre found, handed back with the arc just built.
            const ZcGePoint2d centre = arc.center();
            TqGeSpiral f2, s2;
            code = -1;
            // This member gets no lengths and has to recover them from the centre's position,
            // which is why f2 is compared with l1 below. The centre was copied beforehand because
            // arc is passed by reference and its centre is compared with that copy after the call.
            ASSERT_EQ(byCentre(c.p1, c.p2, c.p3, radius, centre, f2, arc, s2, &code), 1) << name;
            EXPECT_EQ(code, 0);
            checkTransition(c, f2, s2, &arc, name + " centre");
            EXPECT_LT(arc.center().distanceTo(centre), kTol);
            // The centre comes back through the three-point arc of the first
            // call, whose centre is ill-conditioned on short arcs.
            EXPECT_NEAR(f2.baseLength(), l1, 1e-6 * l1);

            // Length over radius fixes the turning, k / 2 for each clothoid, and so the shape of
            // the transition but not its size. The given start or end point then sets the scale,
            // which is why the next two calls receive no radius and the result is checked as a
            // ratio.
            const double k1 = l1 / radius, k2 = l2 / radius;
            TqGeSpiral f3, s3;
            ZcGeCircArc2d arc3;
            ASSERT_EQ(byStart(c.p1, c.p2, c.p3, c.onFirst(600), k1, k2, 1.0, f3, arc3, s3, &code),
                      1)
                << name;
            const double r3 = checkTransition(c, f3, s3, &arc3, name + " start");
            expectSame(f3.evalPoint(0), c.onFirst(600), "starts at S");
            EXPECT_NEAR(f3.baseLength() / r3, k1, 1e-12);
            TqGeSpiral f4, s4;
            ZcGeCircArc2d arc4;
            ASSERT_EQ(byEnd(c.p1, c.p2, c.p3, c.onSecond(600), k1, k2, 1.0, f4, arc4, s4, &code), 1)
                << name;
            // The radius found here generally differs from the one for the start point, since
            // unequal clothoids reach different distances along the two tangents.
            const double r4 = checkTransition(c, f4, s4, &arc4, name + " end");
            expectSame(s4.evalPoint(1), c.onSecond(600), "ends at E");
            EXPECT_NEAR(s4.baseLength() / r4, k2, 1e-12);
        }
    }
}

TEST(BiclothoidMembers, RadiusLengthWithoutClothoidsKeepsTheArcsOwnEnds) {
    const Corner c = makeCorner(80, 1);
    TqGeSpiral first, second;
    ZcGeCircArc2d arc;
    ASSERT_EQ(TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
                  c.p1, c.p2, c.p3, 0.0, 100.0, 0.0, first, arc, second),
              1);
    // Compared exactly, as a requested length of zero should come back without any rounding.
    EXPECT_EQ(first.baseLength(), 0.0);
    EXPECT_NEAR(arc.radius(), 100.0, 1e-9);
    // The tangent points of a plain circular curve: R tan(deflection / 2) from the vertex.
    const double t = 100.0 * std::tan(40 * kDeg);
    // With R 100 and half the deflection at 40 degrees, t is 83.91. Both ends are measured from
    // the vertex, so the direction in which the arc runs does not matter.
    EXPECT_NEAR(arc.startPoint().distanceTo(c.p2), t, 1e-9);
    EXPECT_NEAR(arc.endPoint().distanceTo(c.p2), t, 1e-9);
}

// A short arc between the clothoids at survey coordinates: snapping its ends
// onto the clothoids keeps its circle (the radius asked for, the centre at
// that radius from both junctions) and its turning.
TEST(BiclothoidMembers, RadiusLengthKeepsTheCircleOfAShortArcAtSurveyCoordinates) {
    for (int turn : {1, -1}) {
        // Near 6,000,000 neighbouring doubles are about 9.3e-10 apart, while an arc of 0.1 at
        // radius 5000 bulges only 0.01 / 40000 = 2.5e-7 from its chord. A circle derived from
        // three such points would get its radius wrong by far more than the 1e-9 relative error
        // allowed here.
        for (double radius : {500.0, 5000.0}) {
            for (double arcLength : {0.1, 1.0}) {
                const std::string name = std::to_string(turn) + " R " + std::to_string(radius) +
                                         " arc " + std::to_string(arcLength);
                const Corner c =
                    makeCorner(20, turn, 6000, 6000, ZcGePoint2d(6000123.25, 5999922.5));
                // Equal clothoids turning what the arc leaves of the deflection.
                const double l = radius * (c.deflection() - arcLength / radius);
                TqGeSpiral first, second;
                ZcGeCircArc2d arc;
                // For radius 500 and arc 0.1 the clothoids are 174.533 - 0.1 = 174.433 long.
                // Together they turn l / R, which leaves the arc just 0.0002 radians.
                ASSERT_EQ(TqGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
                              c.p1, c.p2, c.p3, l, radius, l, first, arc, second),
                          1)
                    << name;
                SCOPED_TRACE(name);
                EXPECT_NEAR(arc.radius(), radius, 1e-9 * radius);
                EXPECT_NEAR(arc.length(arc.startAng(), arc.endAng()), arcLength, 1e-6 * arcLength);
                const ZcGePoint2d t1 = first.evalPoint(1), t2 = second.evalPoint(0);
                EXPECT_NEAR(arc.center().distanceTo(t1), radius, 1e-9 * radius);
                EXPECT_NEAR(arc.center().distanceTo(t2), radius, 1e-9 * radius);
                // The centre lies on the normal of the first clothoid's end.
                EXPECT_LT(std::fabs((t1 - arc.center()).normal().dotProduct(first.tangent(1.0))),
                          1e-9);
                // Even the shortest arc has its ends 0.1 apart, so picking the nearer end is
                // unambiguous at these coordinates.
                const bool direct = arc.startPoint().distanceTo(t1) < arc.endPoint().distanceTo(t1);
                EXPECT_LT((direct ? arc.startPoint() : arc.endPoint()).distanceTo(t1), 1e-8);
                EXPECT_LT((direct ? arc.endPoint() : arc.startPoint()).distanceTo(t2), 1e-8);
            }
        }
    }
}

TEST(BiclothoidMembers, ImpossibleTransitionsAreRefusedWithoutOutput) {
    using F = TqGeFillet;
    const Corner c = makeCorner(90, -1, 250, 250);
    // An arbitrary arc unrelated to the corner, so that a result written by a refused call would
    // stand out.
    const ZcGeCircArc2d before(ZcGePoint2d(1, 2), 3, 0.1, 0.2);
    struct Case {
        std::string name;
        std::function<int(TqGeSpiral&, ZcGeCircArc2d&, TqGeSpiral&, int*)> call;
        int code;
        // Tells whether the member reports its reason on refusal. The two radius and length
        // members do; the centre, start and end members leave the caller's value alone, although
        // the centre member does store 0 on success.
        bool storesCode;
    };
    const std::vector<Case> cases = {
        {"radius larger than the tangents allow",
         [&](TqGeSpiral& a, ZcGeCircArc2d& arc, TqGeSpiral& b, int* k) {
             // The clothoids turn only 0.025 radians, so the turning is fine; the arc alone needs
             // 400 * tan(45) = 400 of tangent where 250 exist.
             return F::math_fillet_TT_clothoid_curve_clothoid_radius_length(c.p1, c.p2, c.p3, 10,
                                                                            400, 10, a, arc, b, k);
         },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT, true},
        {"clothoids turn more than the corner",
         [&](TqGeSpiral& a, ZcGeCircArc2d& arc, TqGeSpiral& b, int* k) {
             // Each clothoid turns 80 / 100 = 0.8, together 1.6 against a deflection of 1.571, so
             // nothing would be left for the arc.
             return F::math_fillet_TT_clothoid_curve_clothoid_radius_length_reverse(
                 c.p1, c.p2, c.p3, 80, 50, 80, a, arc, b, k);
         },
         TQ_BICLOTHOID_NO_SOLUTION, true},
        {"radius larger than the centre allows",
         [&](TqGeSpiral& a, ZcGeCircArc2d& arc, TqGeSpiral& b, int* k) {
             // On a right-angled corner this centre is 50 from both tangents. A circle of radius
             // 200 around it would cross them, while a clothoid needs the circle to stay clear of
             // its tangent.
             return F::math_fillet_TT_clothoid_curve_clothoid_radius_center(
                 c.p1, c.p2, c.p3, 200, c.p2 + (c.d2() - c.d1()) * 50, a, arc, b, k);
         },
         TQ_BICLOTHOID_NO_SOLUTION, false},
        {"start beyond P1",
         [&](TqGeSpiral& a, ZcGeCircArc2d& arc, TqGeSpiral& b, int* k) {
             return F::math_fillet_TT_clothoid_curve_clothoid_point_start(
                 c.p1, c.p2, c.p3, c.onFirst(251), 0.5, 0.5, 1, a, arc, b, k);
         },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT, false},
        {"end too far for the first tangent",
         [&](TqGeSpiral& a, ZcGeCircArc2d& arc, TqGeSpiral& b, int* k) {
             // The end point itself fits, 240 on a leg of 250. With these ratios the radius comes
             // out near 219, and the long first clothoid then needs about 380 on the first leg.
             return F::math_fillet_TT_clothoid_curve_clothoid_point_end_reverse(
                 c.p1, c.p2, c.p3, c.onSecond(240), 1.5, 0.01, 1, a, arc, b, k);
         },
         TQ_BICLOTHOID_TANGENT_TOO_SHORT, false},
    };
    for (const Case& cs : cases) {
        TqGeSpiral first, second;
        markMembers(first, 7);
        markMembers(second, 70);
        ZcGeCircArc2d arc = before;
        int code = -1;
        EXPECT_EQ(cs.call(first, arc, second, &code), 0) << cs.name;
        // When storesCode is false the code must still be the -1 set above, and the table's reason
        // is not compared.
        EXPECT_EQ(code, cs.storesCode ? cs.code : -1) << cs.name;
        expectMarked(first, 7, cs.name);
        expectMarked(second, 70, cs.name);
        EXPECT_EQ(arc.center(), before.center()) << cs.name;
        EXPECT_EQ(arc.radius(), before.radius()) << cs.name;
        EXPECT_EQ(arc.startAng(), before.startAng()) << cs.name;
    }
}

}  // namespace
