/*
 * Checks the fillet curves that join a direction, a tangent, a circle arc or a parabola to a
 * parabola, together with the common tangents and the arc helpers behind them. For a table of
 * pairs, one member builds a known fillet, and its start, its end, a point 40 % along it and its
 * radius are then handed to the sibling members, which must find the curve again or at least meet
 * the same touching conditions. Members that run the other way are compared with mirrored input. A
 * result of 1 means found and 0 refused, and several tests also pin what a refusal does to the
 * output argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "filletfixtures.h"
#include "parabolatesting.h"
#include "tqprofileobjects/tqgeparabola.h"

namespace {

using filletfixture::circlePointAt;
using filletfixture::expectLeavesArc;
using filletfixture::expectLeavesParabola;
using filletfixture::expectLeavesSeg;
using filletfixture::expectMirrorImages;
using filletfixture::expectReachesArc;
using filletfixture::expectReachesParabola;
using filletfixture::expectReachesSeg;
using filletfixture::filledList;
using filletfixture::listHolds;
using filletfixture::mirrored;
using filletfixture::mirroredCurve;
using filletfixture::missAt;
using filletfixture::pointTol;
using filletfixture::profileArc;
using filletfixture::sameCurve;
using filletfixture::vertexRadius;
using parabolatest::expectPointNear;
using parabolatest::expectSameCurve;
using Probe = TqGeParabolaFilletProbe;

// Handed in as the output argument where a refusal is expected, so that a member which writes to
// it before returning 0 is noticed.
const TqGeParabola kSentinel = filletfixture::sentinelCurve();

// The vertical line the mirror tests mirror about: away from every element.
const ZcGePoint2d kMirror(1500.0, 0.0);

// ---- Tangent and parabola --------------------------------------------------

// A tangent followed by a parabola, and the parameter on the parabola where a
// known fillet between them touches it.
struct TangentParabola {
    const char* what;
    ZcGeLineSeg2d seg;
    TqGeParabola par;
    double touchParam;

    // The parameter is a horizontal distance from the base point. In the first case 60 gives x =
    // 560 and y = 118 + 0.02 * 60 - 0.0001 * 60 * 60 = 118.84, where the grade has fallen from
    // 0.02 to 0.008.
    ZcGePoint2d touch() const { return par.pointAtLengthProj(touchParam); }
};

// The grades and heights are chosen so that the fillet leaves within the segment and touches
// within the parabola. In the first case the tangent climbs at 0.04 and the touch is (560, 118.84)
// with grade 0.008, so the fillet is 222.5 long and starts at (337.5, 113.5), inside the segment's
// 0 to 400. Changed values need the same check, because the calls without the extend argument
// expect 1.
const TangentParabola kTangentParabolas[] = {
    {"crest into crest", ZcGeLineSeg2d(ZcGePoint2d(0.0, 100.0), ZcGePoint2d(400.0, 116.0)),
     TqGeParabola(ZcGePoint2d(500.0, 118.0), 0.02, -0.04, 300.0), 60.0},
    {"sag into sag", ZcGeLineSeg2d(ZcGePoint2d(0.0, 150.0), ZcGePoint2d(400.0, 134.0)),
     TqGeParabola(ZcGePoint2d(500.0, 132.0), -0.02, 0.04, 300.0), 60.0},
    {"crest into sag", ZcGeLineSeg2d(ZcGePoint2d(0.0, 100.0), ZcGePoint2d(400.0, 116.0)),
     TqGeParabola(ZcGePoint2d(500.0, 115.0), -0.03, 0.03, 300.0), 60.0},
    {"sag into crest", ZcGeLineSeg2d(ZcGePoint2d(0.0, 150.0), ZcGePoint2d(400.0, 134.0)),
     TqGeParabola(ZcGePoint2d(500.0, 135.0), 0.03, -0.03, 300.0), 60.0},
};

// Builds the reference curve from its end point. The check is an EXPECT because an ASSERT can't be
// used in a function that returns a value, so after a failure the caller goes on with a default
// curve.
TqGeParabola knownTangentFillet(const TangentParabola& c) {
    TqGeParabola known;
    EXPECT_EQ(TqGeParabola::fillet_TP_PointEnd(c.seg, c.par, c.touch(), known), 1);
    return known;
}

// Holds a curve to its two tangency conditions without comparing it with the known one, which
// suits members that may answer with a different valid curve.
void expectTangentToParabola(const TqGeParabola& curve, const TangentParabola& c) {
    expectLeavesSeg(curve, c.seg);
    expectReachesParabola(curve, c.par);
}

}  // namespace

TEST(TqGeParabolaFilletsParabolas, TangentToParabolaMeetsEveryCondition) {
    for (const TangentParabola& c : kTangentParabolas) {
        SCOPED_TRACE(c.what);
        // The known curve comes from the end-point member, so its own conditions are checked
        // first. The checks that follow feed its measurements back and would mean little if it
        // were wrong.
        const TqGeParabola known = knownTangentFillet(c);
        expectTangentToParabola(known, c);
        EXPECT_TRUE(c.seg.isOn(known.basePoint(), ZcGeContext::gTol));
        expectPointNear(known.endPoint(), c.touch(), pointTol());

        TqGeParabola out;
        EXPECT_EQ(TqGeParabola::fillet_TP_PointStart(c.seg, c.par, known.basePoint(), out), 1);
        EXPECT_TRUE(sameCurve(out, known, 1e-8));
        // The tolerance is zero: the start point given must come back as the base point unchanged,
        // not recomputed.
        expectPointNear(out.basePoint(), known.basePoint(), 0.0);

        const ZcGePoint2d through = known.pointAtLengthProj(known.lengthProj() * 0.4);
        // The curve left in out by the previous call already runs through this point, so without
        // the reset a member that wrote nothing could still pass the checks below.
        out = TqGeParabola();
        EXPECT_EQ(TqGeParabola::fillet_TP_PointOn(c.seg, c.par, through, out), 1);
        expectTangentToParabola(out, c);
        EXPECT_TRUE(c.seg.isOn(out.basePoint(), ZcGeContext::gTol));
        EXPECT_LT(missAt(out, through), 1e-8);

        TqGeParabolaArray list = filledList();
        // The radius goes in with its sign, and the results are compared with the sign kept. The
        // arc and parabola pairs further down pass its size instead.
        EXPECT_EQ(TqGeParabola::fillet_TP_Radius(c.seg, c.par, vertexRadius(known), list), 1);
        // ASSERT leaves the whole test, so an empty list here also skips the remaining rows of the
        // table.
        ASSERT_GT(list.length(), 0);
        EXPECT_TRUE(listHolds(list, known, 1e-6));
        for (int i = 0; i < list.length(); ++i) {
            expectTangentToParabola(list[i], c);
            EXPECT_NEAR(vertexRadius(list[i]), vertexRadius(known), 1e-4);
        }
    }
}

// Runs the parabola-to-tangent members on mirrored elements and expects the mirror image of what
// the tangent-to-parabola members give. Mirroring swaps the ends of a curve, so PointStart on one
// side pairs with PointEnd on the other.
TEST(TqGeParabolaFilletsParabolas, ParabolaToTangentMembersGiveMirrorImages) {
    for (const TangentParabola& c : kTangentParabolas) {
        SCOPED_TRACE(c.what);
        const TqGeParabola known = knownTangentFillet(c);
        const ZcGePoint2d through = known.pointAtLengthProj(known.lengthProj() * 0.4);
        const TqGeParabola mPar = mirroredCurve(c.par, kMirror);
        const ZcGeLineSeg2d mSeg = mirrored(c.seg, kMirror);
        // Reflection about x = 1500 takes x to 3000 - x and keeps y, so the first case's touch at
        // x = 560 lands at x = 2440.
        const auto m = [](const ZcGePoint2d& p) { return mirrored(p, kMirror); };

        TqGeParabola tp;
        TqGeParabola pt;
        // Both calls run as arguments of the comparison and fill pt and tp, which the next check
        // needs. Their order doesn't matter, as they write to different curves. Equal results
        // alone would also hold for two refusals, so the curves are compared as well.
        EXPECT_EQ(TqGeParabola::fillet_PT_PointStart(mPar, mSeg, m(c.touch()), pt),
                  TqGeParabola::fillet_TP_PointEnd(c.seg, c.par, c.touch(), tp));
        EXPECT_TRUE(sameCurve(pt, mirroredCurve(tp, kMirror), 1e-8));
        expectLeavesParabola(pt, mPar);
        expectReachesSeg(pt, mSeg);

        EXPECT_EQ(TqGeParabola::fillet_PT_PointEnd(mPar, mSeg, m(known.basePoint()), pt),
                  TqGeParabola::fillet_TP_PointStart(c.seg, c.par, known.basePoint(), tp));
        EXPECT_TRUE(sameCurve(pt, mirroredCurve(tp, kMirror), 1e-8));
        expectPointNear(pt.endPoint(), m(known.basePoint()), 1e-8);

        EXPECT_EQ(TqGeParabola::fillet_PT_PointOn(mPar, mSeg, m(through), pt),
                  TqGeParabola::fillet_TP_PointOn(c.seg, c.par, through, tp));
        EXPECT_TRUE(sameCurve(pt, mirroredCurve(tp, kMirror), 1e-6));
        EXPECT_LT(missAt(pt, m(through)), 1e-8);

        TqGeParabolaArray tps;
        TqGeParabolaArray pts;
        EXPECT_EQ(TqGeParabola::fillet_PT_Radius(mPar, mSeg, vertexRadius(known), pts),
                  TqGeParabola::fillet_TP_Radius(c.seg, c.par, vertexRadius(known), tps));
        // Fillets for a given radius come as lists, so the whole lists are compared rather than
        // one curve with one curve.
        expectMirrorImages(pts, tps, kMirror, 1e-6);
        for (int i = 0; i < pts.length(); ++i) {
            expectLeavesParabola(pts[i], mPar);
            expectReachesSeg(pts[i], mSeg);
        }

        // From a direction at a point: the same mirrored.
        const ZcGeVector2d dir = c.seg.endPoint() - c.seg.startPoint();
        ZcGeVector2d mDir = dir;
        // Mirroring in the vertical direction turns (400, 16) into (-400, 16). The vector now
        // points left, but the line it gives has the grade -0.04 that the mirrored tangent has.
        mDir.mirror(ZcGeVector2d(0.0, 1.0));
        EXPECT_EQ(TqGeParabola::fillet_PV_PointEnd(mPar, mDir, m(known.basePoint()), pt),
                  TqGeParabola::fillet_VP_PointStart(dir, c.par, known.basePoint(), tp));
        EXPECT_TRUE(sameCurve(pt, mirroredCurve(tp, kMirror), 1e-8));
        // Ties the direction form to the tangent form: the same start and the same grade must give
        // the known curve, whether a segment or only its direction is passed.
        EXPECT_TRUE(sameCurve(tp, known, 1e-8));
    }
}

TEST(TqGeParabolaFilletsParabolas, FromADirectionTheEndIsTestedUnlessExtended) {
    const TangentParabola& c = kTangentParabolas[0];
    const ZcGeVector2d dir = c.seg.endPoint() - c.seg.startPoint();
    // From the segment's start the curve touches the parabola's line before its start.
    TqGeParabola out;
    const ZcGePoint2d start = c.seg.startPoint();
    EXPECT_EQ(TqGeParabola::fillet_VP_PointStart(dir, c.par, start, out, 0), 0);
    // With the start at (0, 100) and grade 0.04, the squared terms of the two curves cancel and
    // leave 0.04 * t = -3. The touch is at t = -75, that is x = 425, short of the parabola's start
    // at 500, which is why the call without extend returns 0.
    const double before = out.endPoint().x - c.par.basePoint().x;
    EXPECT_TRUE(before < 0.0 || before > c.par.lengthProj());
    // Written all the same, and accepted with extend wherever the end falls.
    EXPECT_EQ(TqGeParabola::fillet_VP_PointStart(dir, c.par, start, out, 1), 1);
    expectLeavesSeg(out, c.seg);
    // The parabola is evaluated outside its own length here, so the height and grade of its
    // continued curve are what the fillet has to match.
    EXPECT_NEAR(c.par.pointAtLengthProj(before).y, out.endPoint().y, 1e-9);
    EXPECT_NEAR(c.par.gradeAtParam(before), out.gradeOut(), 1e-12);
    // The starts lie on the segment's line y = 100 + 0.04x, well outside the segment as well as on
    // it. For x = 2000 the touch works out at x = 393.75, behind the start, and the result must
    // still be 1.
    for (const double x : {-500.0, 100.0, 450.0, 2000.0}) {
        SCOPED_TRACE(x);
        const ZcGePoint2d anywhere(x, 100.0 + 0.04 * x);
        EXPECT_EQ(TqGeParabola::fillet_VP_PointStart(dir, c.par, anywhere, out, 1), 1);
    }
}

// A vertical line has no finite grade, so there is nothing for a curve to leave or reach with. The
// single curve must stay as it was, while a list must come back empty.
TEST(TqGeParabolaFilletsParabolas, VerticalDirectionsAndTangentsAreRefused) {
    const TangentParabola& c = kTangentParabolas[0];
    TqGeParabola out = kSentinel;
    // The same point (100, 104) is accepted in the test above with the sloping direction, so only
    // the vertical direction can cause the refusal.
    EXPECT_EQ(TqGeParabola::fillet_VP_PointStart(ZcGeVector2d(0.0, 1.0), c.par,
                                                 ZcGePoint2d(100.0, 104.0), out, 1),
              0);
    expectSameCurve(out, kSentinel);
    EXPECT_EQ(TqGeParabola::fillet_PV_PointEnd(c.par, ZcGeVector2d(0.0, -2.0),
                                               ZcGePoint2d(900.0, 104.0), out, 1),
              0);
    expectSameCurve(out, kSentinel);
    const ZcGeLineSeg2d vertical(ZcGePoint2d(100.0, 100.0), ZcGePoint2d(100.0, 120.0));
    // The point lies on the vertical segment and the last argument is 1, so neither its place nor
    // the segment's extent explains the 0.
    EXPECT_EQ(
        TqGeParabola::fillet_TP_PointStart(vertical, c.par, ZcGePoint2d(100.0, 110.0), out, 1), 0);
    expectSameCurve(out, kSentinel);
    EXPECT_EQ(TqGeParabola::fillet_TP_PointOn(vertical, c.par, ZcGePoint2d(300.0, 110.0), out), 0);
    expectSameCurve(out, kSentinel);
    // The list starts with entries, so finding it empty afterwards shows that the member clears it
    // even when it refuses.
    TqGeParabolaArray list = filledList();
    EXPECT_EQ(TqGeParabola::fillet_TP_Radius(vertical, c.par, 5000.0, list, 1), 0);
    EXPECT_TRUE(list.isEmpty());
    // A zero radius leaves no curve either.
    list = filledList();
    EXPECT_EQ(TqGeParabola::fillet_TP_Radius(c.seg, c.par, 0.0, list, 1), 0);
    EXPECT_TRUE(list.isEmpty());
}

// ---- Circle and parabola ---------------------------------------------------

namespace {

struct ArcParabola {
    const char* what;
    ZcGeCircArc2d arc;
    TqGeParabola par;
    double startX;  // where the known fillet leaves the arc
    bool crest;
    // The search through a point halves the chords of quarter circles; it
    // finds the curve where its test points the right way from the first
    // halving on, and finds nothing elsewhere.
    bool pointOnFinds;

    // A vertical line cuts the circle twice, and the crest flag picks the upper or lower point.
    // For centre (200, -1900), radius 2000 and startX 240 the upper one is at y of about 99.6,
    // where the grade is about -0.02.
    ZcGePoint2d start() const { return circlePointAt(arc.center(), arc.radius(), startX, crest); }
};

// Each pair must let a fillet run from startX to within the parabola. In the first row the start
// is the arc's top at (200, 100) with grade 0, and the touch falls 53.33 along the parabola, at x
// = 553.33 with grade -0.044. The last flag records what the search through a point is expected to
// do, so changing a shape may mean changing that flag too.
const ArcParabola kArcParabolas[] = {
    {"crest arc into sag", profileArc(ZcGePoint2d(200.0, -1900.0), 2000.0, 100.0, 400.0, true),
     TqGeParabola(ZcGePoint2d(500.0, 95.0), -0.06, 0.03, 300.0), 200.0, true, true},
    {"sag arc into crest", profileArc(ZcGePoint2d(200.0, 2100.0), 2000.0, 100.0, 400.0, false),
     TqGeParabola(ZcGePoint2d(500.0, 105.0), 0.06, -0.03, 300.0), 200.0, false, true},
    {"crest arc into crest", profileArc(ZcGePoint2d(200.0, -1900.0), 2000.0, 100.0, 400.0, true),
     TqGeParabola(ZcGePoint2d(500.0, 90.0), -0.04, -0.1, 300.0), 240.0, true, false},
    {"sag arc into sag", profileArc(ZcGePoint2d(200.0, 2100.0), 2000.0, 100.0, 400.0, false),
     TqGeParabola(ZcGePoint2d(500.0, 110.0), 0.04, 0.1, 300.0), 240.0, false, false},
};

TqGeParabola knownArcFillet(const ArcParabola& c) {
    TqGeParabola known;
    EXPECT_EQ(TqGeParabola::fillet_CP_PointStart(c.arc, c.par, c.start(), known), 1);
    return known;
}

}  // namespace

TEST(TqGeParabolaFilletsParabolas, CircleToParabolaMeetsEveryCondition) {
    for (const ArcParabola& c : kArcParabolas) {
        SCOPED_TRACE(c.what);
        const TqGeParabola known = knownArcFillet(c);
        expectLeavesArc(known, c.arc);
        expectReachesParabola(known, c.par);
        // Zero tolerance again: the leaving point passed in has to be the base point exactly.
        expectPointNear(known.basePoint(), c.start(), 0.0);

        TqGeParabolaArray list = filledList();
        // Here the end is fixed and the leaving point on the arc is sought, so the answer is a
        // list. The known curve must be in it, and every other entry has to meet the same
        // conditions.
        EXPECT_EQ(TqGeParabola::fillet_CP_PointEnd(c.arc, c.par, known.endPoint(), list), 1);
        EXPECT_TRUE(listHolds(list, known, 1e-6));
        for (int i = 0; i < list.length(); ++i) {
            expectLeavesArc(list[i], c.arc);
            expectReachesParabola(list[i], c.par);
            expectPointNear(list[i].endPoint(), known.endPoint(), 1e-8);
        }

        const ZcGePoint2d through = known.pointAtLengthProj(known.lengthProj() * 0.4);
        list = filledList();
        const int res = TqGeParabola::fillet_CP_PointOn(c.arc, c.par, through, list);
        // Whatever the search finds, its result code has to agree with the list: 0 with an empty
        // one, 1 otherwise. This holds for the rows where nothing is required to be found too.
        EXPECT_EQ(res, list.isEmpty() ? 0 : 1);
        if (c.pointOnFinds) {
            EXPECT_EQ(res, 1);
            EXPECT_TRUE(listHolds(list, known, 1e-5));
        }
        for (int i = 0; i < list.length(); ++i) {
            expectLeavesArc(list[i], c.arc);
            expectReachesParabola(list[i], c.par);
            EXPECT_LT(missAt(list[i], through), pointTol());
        }

        // The radius is asked for as a size: crest or sag, the curve is
        // measured by the size of its radius.
        const double radius = std::fabs(vertexRadius(known));
        list = filledList();
        EXPECT_EQ(TqGeParabola::fillet_CP_Radius(c.arc, c.par, radius, list), 1);
        EXPECT_GT(list.length(), 0);
        for (int i = 0; i < list.length(); ++i) {
            expectLeavesArc(list[i], c.arc);
            expectReachesParabola(list[i], c.par);
            EXPECT_NEAR(std::fabs(vertexRadius(list[i])), std::fabs(radius), 1e-4);
        }
    }
}

// Compares the parabola-to-circle members with their circle-to-parabola partners on mirrored
// elements. The end-point members are compared with the known curve itself, so they don't depend
// on a second call being right.
TEST(TqGeParabolaFilletsParabolas, ParabolaToCircleMembersGiveMirrorImages) {
    for (const ArcParabola& c : kArcParabolas) {
        SCOPED_TRACE(c.what);
        const TqGeParabola known = knownArcFillet(c);
        const ZcGePoint2d through = known.pointAtLengthProj(known.lengthProj() * 0.4);
        const ZcGeCircArc2d mArc = mirrored(c.arc, kMirror);
        const TqGeParabola mPar = mirroredCurve(c.par, kMirror);
        const auto m = [](const ZcGePoint2d& p) { return mirrored(p, kMirror); };

        TqGeParabolaArray cp;
        TqGeParabolaArray pc;
        // Both searches may come back empty for rows whose pointOnFinds is false. They then have
        // to agree on that, and the loop below has nothing to check.
        EXPECT_EQ(TqGeParabola::fillet_PC_PointOn(mPar, mArc, m(through), pc),
                  TqGeParabola::fillet_CP_PointOn(c.arc, c.par, through, cp));
        expectMirrorImages(pc, cp, kMirror, 1e-6);
        for (int i = 0; i < pc.length(); ++i) {
            expectLeavesParabola(pc[i], mPar);
            expectReachesArc(pc[i], mArc);
        }

        const double radius = std::fabs(vertexRadius(known));
        EXPECT_EQ(TqGeParabola::fillet_PC_Radius(mPar, mArc, radius, pc),
                  TqGeParabola::fillet_CP_Radius(c.arc, c.par, radius, cp));
        expectMirrorImages(pc, cp, kMirror, 1e-6);

        // The ends: a curve from the mirrored parabola that ends where the
        // known one starts, and one that starts where it ends.
        TqGeParabola pcOut;
        EXPECT_EQ(TqGeParabola::fillet_PC_PointEnd(mPar, mArc, m(known.basePoint()), pcOut), 1);
        EXPECT_TRUE(sameCurve(pcOut, mirroredCurve(known, kMirror), 1e-6));
        expectLeavesParabola(pcOut, mPar);
        expectReachesArc(pcOut, mArc);
        EXPECT_EQ(TqGeParabola::fillet_PC_PointStart(mPar, mArc, m(known.endPoint()), pc), 1);
        EXPECT_TRUE(listHolds(pc, mirroredCurve(known, kMirror), 1e-6));
    }
}

TEST(TqGeParabolaFilletsParabolas, PointsOffTheirParabolaAreRefused) {
    const TangentParabola& t = kTangentParabolas[0];
    const ArcParabola& a = kArcParabolas[0];
    // Just farther than gTol above a point of each parabola.
    const ZcGePoint2d offT = t.par.pointAtLengthProj(60.0) + ZcGeVector2d(0.0, 3.0 * pointTol());
    const ZcGePoint2d offA = a.par.pointAtLengthProj(60.0) + ZcGeVector2d(0.0, 3.0 * pointTol());
    TqGeParabola out = kSentinel;
    // The last argument is 1, so the refusal comes from the point being off the parabola and not
    // from a test of the extents.
    EXPECT_EQ(TqGeParabola::fillet_TP_PointEnd(t.seg, t.par, offT, out, 1), 0);
    expectSameCurve(out, kSentinel);
    TqGeParabolaArray list = filledList();
    EXPECT_EQ(TqGeParabola::fillet_CP_PointEnd(a.arc, a.par, offA, list), 0);
    EXPECT_TRUE(list.isEmpty());
    const TqGeParabola mPar = mirroredCurve(a.par, kMirror);
    const ZcGePoint2d offM = mPar.pointAtLengthProj(60.0) + ZcGeVector2d(0.0, 3.0 * pointTol());
    list = filledList();
    EXPECT_EQ(TqGeParabola::fillet_PC_PointStart(mPar, mirrored(a.arc, kMirror), offM, list), 0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(TqGeParabola::fillet_PP_PointStart(t.par, a.par, offT, out, 1), 0);
    expectSameCurve(out, kSentinel);
    // The parabolas change places, because the end has to lie on the second one and offT belongs
    // to t.par.
    EXPECT_EQ(TqGeParabola::fillet_PP_PointEnd(a.par, t.par, offT, out, 1), 0);
    expectSameCurve(out, kSentinel);
    // On the parabola the same members answer.
    EXPECT_EQ(TqGeParabola::fillet_TP_PointEnd(t.seg, t.par, t.par.pointAtLengthProj(60.0), out),
              1);
}

// ---- Parabola and parabola -------------------------------------------------

namespace {

struct ParabolaParabola {
    const char* what;
    TqGeParabola par1;
    TqGeParabola par2;
    // A horizontal distance along par1. In the first pair 250 gives (250, 101.67) with grade
    // -0.0267, and the fillet from there touches par2 about 26.09 along it, at x of about 476.09.
    double startParam;  // where the known fillet leaves the first parabola
};

const ParabolaParabola kParabolaPairs[] = {
    {"crest into sag", TqGeParabola(ZcGePoint2d(0.0, 100.0), 0.04, -0.04, 300.0),
     TqGeParabola(ZcGePoint2d(450.0, 95.0), -0.05, 0.03, 300.0), 250.0},
    {"sag into crest", TqGeParabola(ZcGePoint2d(0.0, 100.0), -0.04, 0.04, 300.0),
     TqGeParabola(ZcGePoint2d(450.0, 105.0), 0.05, -0.03, 300.0), 250.0},
    {"crest into crest", TqGeParabola(ZcGePoint2d(0.0, 100.0), 0.05, -0.01, 300.0),
     TqGeParabola(ZcGePoint2d(400.0, 106.0), 0.02, -0.04, 400.0), 150.0},
    {"sag into sag", TqGeParabola(ZcGePoint2d(0.0, 100.0), -0.05, 0.01, 300.0),
     TqGeParabola(ZcGePoint2d(400.0, 94.0), -0.02, 0.04, 400.0), 150.0},
};

TqGeParabola knownParabolaFillet(const ParabolaParabola& c) {
    TqGeParabola known;
    EXPECT_EQ(TqGeParabola::fillet_PP_PointStart(c.par1, c.par2,
                                                 c.par1.pointAtLengthProj(c.startParam), known),
              1);
    return known;
}

void expectParabolaToParabola(const TqGeParabola& curve, const ParabolaParabola& c) {
    expectLeavesParabola(curve, c.par1);
    expectReachesParabola(curve, c.par2);
}

}  // namespace

TEST(TqGeParabolaFilletsParabolas, ParabolaToParabolaMeetsEveryCondition) {
    for (const ParabolaParabola& c : kParabolaPairs) {
        SCOPED_TRACE(c.what);
        const TqGeParabola known = knownParabolaFillet(c);
        expectParabolaToParabola(known, c);

        TqGeParabola out;
        EXPECT_EQ(TqGeParabola::fillet_PP_PointEnd(c.par1, c.par2, known.endPoint(), out), 1);
        EXPECT_TRUE(sameCurve(out, known, 1e-6));
        expectPointNear(out.endPoint(), known.endPoint(), 1e-9);

        const ZcGePoint2d through = known.pointAtLengthProj(known.lengthProj() * 0.4);
        out = TqGeParabola();
        EXPECT_EQ(TqGeParabola::fillet_PP_PointOn(c.par1, c.par2, through, out), 1);
        // The curve through a point is held to the conditions and to the point, not compared with
        // the known one.
        expectParabolaToParabola(out, c);
        EXPECT_LT(missAt(out, through), pointTol());

        TqGeParabolaArray list = filledList();
        // The radius goes in as a size, so the results are compared by size as well, whichever way
        // they bend.
        EXPECT_EQ(
            TqGeParabola::fillet_PP_Radius(c.par1, c.par2, std::fabs(vertexRadius(known)), list),
            1);
        EXPECT_GT(list.length(), 0);
        for (int i = 0; i < list.length(); ++i) {
            expectParabolaToParabola(list[i], c);
            EXPECT_NEAR(std::fabs(vertexRadius(list[i])), std::fabs(vertexRadius(known)), 1e-4);
        }
    }
}

// ---- Common tangents -------------------------------------------------------

namespace {

// The line of the segment touches the curve at one of the segment's ends:
// the end lies on the curve and the curve's grade there is the line's.
void expectTouchesParabola(const ZcGeLineSeg2d& seg, const TqGeParabola& par) {
    const ZcGeVector2d d = seg.endPoint() - seg.startPoint();
    bool touched = false;
    for (const ZcGePoint2d& p : {seg.startPoint(), seg.endPoint()}) {
        const double t = p.x - par.basePoint().x;
        // An end that is off the curve is skipped, since it may be the touch on the other element.
        // The parameter isn't limited to the parabola's length, so touching its continuation
        // counts as well.
        if (std::fabs(par.pointAtLengthProj(t).y - p.y) > 1e-7) continue;
        // The segment's grade is its rise over its run, so this needs a segment that isn't
        // vertical.
        EXPECT_NEAR(par.gradeAtParam(t), d.y / d.x, 1e-7);
        touched = true;
    }
    // Without this a segment that misses the parabola at both ends would skip both checks and
    // pass.
    EXPECT_TRUE(touched);
}

// A line is tangent to a circle exactly when its distance from the centre equals the radius. That
// covers the full circle, so the caller checks the half separately.
void expectTouchesArc(const ZcGeLineSeg2d& seg, const ZcGeCircArc2d& arc) {
    const ZcGeLine2d line(seg.startPoint(), seg.endPoint());
    EXPECT_NEAR(line.distanceTo(arc.center()), arc.radius(), 1e-7);
}

}  // namespace

TEST(TqGeParabolaFilletsParabolas, CommonTangentsTouchBothCurves) {
    struct Pair {
        const char* what;
        TqGeParabola par1;
        TqGeParabola par2;
    };
    // In the first pair the tangent has a grade of about -0.036 and touches at x of about 285 and
    // 502.5, inside both curves. The other line tangent to both parabolas, at a grade of about
    // -0.094, touches the first near x = 502.5, beyond its end at 300.
    const Pair pairs[] = {
        {"crest then sag", TqGeParabola(ZcGePoint2d(0.0, 100.0), 0.04, -0.04, 300.0),
         TqGeParabola(ZcGePoint2d(450.0, 95.0), -0.05, 0.03, 300.0)},
        {"sag then crest", TqGeParabola(ZcGePoint2d(0.0, 100.0), -0.04, 0.04, 300.0),
         TqGeParabola(ZcGePoint2d(450.0, 105.0), 0.05, -0.03, 300.0)},
        {"two crests", TqGeParabola(ZcGePoint2d(0.0, 100.0), 0.04, -0.04, 300.0),
         TqGeParabola(ZcGePoint2d(350.0, 98.0), 0.03, -0.05, 300.0)},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        ZcGeLineSeg2d seg;
        ASSERT_EQ(TqGeParabola::fillet_Tangent_PP(p.par1, p.par2, seg), 1);
        EXPECT_LT(seg.startPoint().x, seg.endPoint().x);
        expectTouchesParabola(seg, p.par1);
        expectTouchesParabola(seg, p.par2);
    }
    struct ArcPair {
        const char* what;
        TqGeParabola par;
        ZcGeCircArc2d arc;
    };
    const ArcPair arcPairs[] = {
        {"crest then sag arc", TqGeParabola(ZcGePoint2d(0.0, 100.0), 0.04, -0.04, 300.0),
         profileArc(ZcGePoint2d(600.0, 2090.0), 2000.0, 450.0, 750.0, false)},
        {"sag then crest arc", TqGeParabola(ZcGePoint2d(0.0, 100.0), -0.04, 0.04, 300.0),
         profileArc(ZcGePoint2d(600.0, -1890.0), 2000.0, 450.0, 750.0, true)},
    };
    for (const ArcPair& p : arcPairs) {
        SCOPED_TRACE(p.what);
        ZcGeLineSeg2d seg;
        ASSERT_EQ(TqGeParabola::fillet_Tangent_PC(p.par, p.arc, seg), 1);
        expectTouchesParabola(seg, p.par);
        expectTouchesArc(seg, p.arc);
        // It touches the arc on the half the arc runs on.
        const ZcGePoint2d onArc =
            p.arc.distanceTo(seg.startPoint()) < p.arc.distanceTo(seg.endPoint()) ? seg.startPoint()
                                                                                  : seg.endPoint();
        EXPECT_EQ(onArc.y > p.arc.center().y, p.arc.startPoint().y > p.arc.center().y);
    }
}

TEST(TqGeParabolaFilletsParabolas, ParabolasWithoutACommonTangentLeaveTheSegment) {
    const TqGeParabola lower(ZcGePoint2d(0.0, 100.0), 0.04, -0.04, 300.0);
    // Lifting a copy by 5 keeps the grades equal at equal x. Points with the same grade then lie
    // directly above each other, so no sloping line can touch both curves.
    TqGeParabola upper = lower;
    upper.setBasePoint(ZcGePoint2d(0.0, 105.0));
    const ZcGeLineSeg2d before(ZcGePoint2d(-1.0, 2.0), ZcGePoint2d(3.0, 4.0));
    ZcGeLineSeg2d seg = before;
    EXPECT_EQ(TqGeParabola::fillet_Tangent_PP(lower, upper, seg), 0);
    expectPointNear(seg.startPoint(), before.startPoint(), 0.0);
    expectPointNear(seg.endPoint(), before.endPoint(), 0.0);
    // A curve without length has nothing to walk along.
    TqGeParabola none = lower;
    none.setLengthProj(0.0);
    EXPECT_EQ(TqGeParabola::fillet_Tangent_PP(none, upper, seg), 0);
    expectPointNear(seg.startPoint(), before.startPoint(), 0.0);
}

TEST(TqGeParabolaFilletsParabolas, PointByGradeLiesOnTheHalfTheArcRunsOn) {
    const ZcGePoint2d centre(100.0, 50.0);
    const double r = 10.0;
    struct Case {
        const char* what;
        ZcGeCircArc2d arc;
        bool upper;
    };
    // A circle has each grade at two opposite points, so the arc has to decide which is meant. The
    // backward rows show that its half counts and not the direction it runs in.
    const Case cases[] = {
        {"crest, clockwise", profileArc(centre, r, 92.0, 108.0, true), true},
        {"sag, counter-clockwise", profileArc(centre, r, 92.0, 108.0, false), false},
        {"crest run backwards", profileArc(centre, r, 108.0, 92.0, true), true},
        {"sag run backwards", profileArc(centre, r, 108.0, 92.0, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const double grade : {-0.3, 0.0, 0.5}) {
            // For grade 0.5 the offset from the centre is 10 / sqrt(1.25) = 8.944 up and 4.472 to
            // the left, giving (95.528, 58.944) on a crest. On a sag it is the opposite point
            // (104.472, 41.056).
            const ZcGePoint2d p = TqGeParabolaFilletProbe::pointByGrade(c.arc, grade);
            EXPECT_NEAR(p.distanceTo(centre), r, 1e-12);
            EXPECT_EQ(p.y > centre.y, c.upper);
            EXPECT_NEAR(filletfixture::arcGradeAt(c.arc, p), grade, 1e-12);
        }
    }
    const ZcGeCircArc2d flat(centre, 0.0);
    // With zero radius there is no point to give, and both coordinates come back as -1e20, which
    // callers can test for.
    const ZcGePoint2d none = TqGeParabolaFilletProbe::pointByGrade(flat, 0.1);
    EXPECT_EQ(none.x, -1e20);
    EXPECT_EQ(none.y, -1e20);
}

TEST(TqGeParabolaFilletsParabolas, TrimKeepsTheOverlapOfTwoArcs) {
    const ZcGePoint2d centre(0.0, 0.0);
    const double deg = std::numbers::pi / 180.0;
    // Takes degrees, so the table reads easily, and converts them to the radians the arc is built
    // with.
    const auto arc = [&](double from, double to) {
        return ZcGeCircArc2d(centre, 10.0, from * deg, to * deg);
    };
    struct Case {
        const char* what;
        ZcGeCircArc2d arc1;
        ZcGeCircArc2d arc2;
        double from, to;  // the overlap in degrees; from == to: none
    };
    // The second arc is the one that gets cut down. For 60 to 120 against 0 to 90 it must end up
    // as 60 to 90, and where the arcs are apart or share just an end its sweep must be 0.
    const Case cases[] = {
        {"inside", arc(30, 60), arc(0, 90), 30, 60},
        {"around", arc(0, 90), arc(30, 60), 30, 60},
        {"overlapping its end", arc(60, 120), arc(0, 90), 60, 90},
        {"overlapping its start", arc(-30, 30), arc(0, 90), 0, 30},
        {"apart", arc(100, 150), arc(0, 90), 0, 0},
        {"sharing an end only", arc(90, 120), arc(0, 90), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcGeCircArc2d trimmed = c.arc2;
        TqGeParabolaFilletProbe::trim(c.arc1, trimmed);
        EXPECT_NEAR(trimmed.sweep(), (c.to - c.from) * deg, 1e-9);
        if (c.to > c.from) {
            // Ends are compared as points, so a start angle that differs by a full turn is still
            // accepted. With no overlap just the sweep is checked, as the place of an empty arc is
            // left open.
            expectPointNear(trimmed.startPoint(), arc(c.from, c.to).startPoint(), 1e-9);
            expectPointNear(trimmed.endPoint(), arc(c.from, c.to).endPoint(), 1e-9);
        }
    }
    // Arcs of different circles are left alone.
    ZcGeCircArc2d other(ZcGePoint2d(1.0, 0.0), 10.0, 0.0, 1.0);
    const ZcGeCircArc2d kept = other;
    TqGeParabolaFilletProbe::trim(arc(0, 90), other);
    EXPECT_EQ(other.startAng(), kept.startAng());
    EXPECT_EQ(other.endAng(), kept.endAng());
}

TEST(TqGeParabolaFilletsParabolas, RandomCurvesIntoParabolasAreFoundAgainByEveryClosedForm) {
    // Each case: a random parabola, a curve that reaches it at a random
    // parameter with its grade there, and the tangent that curve leaves.
    std::mt19937 rng(2718);
    // The seed above is fixed, so a failure traced to some i can be repeated with the same
    // library.
    std::uniform_real_distribution<double> grade(-0.06, 0.06);
    std::uniform_real_distribution<double> fraction(0.2, 0.8);
    std::uniform_real_distribution<double> length(40.0, 400.0);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const TqGeParabola par = parabolatest::randomCurve(rng);
        // Staying between 20 and 80 % of the length keeps the touch clear of the parabola's ends,
        // so the calls without extend are expected to accept it.
        const double b = par.lengthProj() * fraction(rng);
        const ZcGePoint2d end = par.pointAtLengthProj(b);
        const double g2 = par.gradeAtParam(b);
        double g1 = grade(rng);
        // Nearly equal grades would make the curve almost straight and its radius huge. They are
        // pushed 0.005 apart, so g2 = 0.020 with g1 = 0.021 gives g1 = 0.025, and the radius stays
        // within 400 / 0.005 = 80000.
        if (std::fabs(g1 - g2) < 0.005) g1 = g2 + (g1 >= g2 ? 0.005 : -0.005);
        const double l = length(rng);
        // A parabola rises by its length times the mean of its end grades, so the start follows
        // from the end. With l = 200, g1 = 0.04 and g2 = 0.02 it lies 200 back and 6 lower.
        const ZcGePoint2d start = end - ZcGeVector2d(l, l * (g1 + g2) * 0.5);
        const TqGeParabola known(start, g1, g2, l);
        // The segment follows grade g1 from 100 before the start to 20 past it, so the start lies
        // well inside and passes a test of the segment's extent.
        const ZcGeLineSeg2d seg(start - ZcGeVector2d(100.0, 100.0 * g1),
                                start + ZcGeVector2d(20.0, 20.0 * g1));

        TqGeParabola out;
        EXPECT_EQ(TqGeParabola::fillet_VP_PointStart(ZcGeVector2d(1.0, g1), par, start, out), 1);
        EXPECT_TRUE(sameCurve(out, known, 1e-8));
        EXPECT_EQ(TqGeParabola::fillet_TP_PointStart(seg, par, start, out), 1);
        EXPECT_TRUE(sameCurve(out, known, 1e-8));
        EXPECT_EQ(TqGeParabola::fillet_TP_PointEnd(seg, par, end, out), 1);
        EXPECT_TRUE(sameCurve(out, known, 1e-6));
        TqGeParabolaArray list;
        EXPECT_EQ(TqGeParabola::fillet_TP_Radius(seg, par, vertexRadius(known), list), 1);
        EXPECT_TRUE(listHolds(list, known, 1e-6));

        const TqGeParabola mPar = mirroredCurve(par, kMirror);
        const ZcGeLineSeg2d mSeg = mirrored(seg, kMirror);
        const TqGeParabola mKnown = mirroredCurve(known, kMirror);
        // (-1, g1) is the mirror image of the (1, g1) used above, and the start of the known curve
        // becomes the end of its mirror image.
        EXPECT_EQ(TqGeParabola::fillet_PV_PointEnd(mPar, ZcGeVector2d(-1.0, g1),
                                                   mirrored(start, kMirror), out),
                  1);
        EXPECT_TRUE(sameCurve(out, mKnown, 1e-8));
        EXPECT_EQ(TqGeParabola::fillet_PT_PointStart(mPar, mSeg, mirrored(end, kMirror), out), 1);
        EXPECT_TRUE(sameCurve(out, mKnown, 1e-6));
        // The list still holds the unmirrored results from above, and the member has to put the
        // mirrored curve in it.
        EXPECT_EQ(TqGeParabola::fillet_PT_Radius(mPar, mSeg, vertexRadius(known), list), 1);
        EXPECT_TRUE(listHolds(list, mKnown, 1e-6));
    }
}
