/*
 * Checks the TqGeParabola fillets that lead from a tangent to a circular arc, from an arc to a
 * tangent, and from one arc to another. Two tables supply the elements, and for each entry a
 * reference curve is computed first; its start, length, vertex radius or a point on it is then
 * handed to the other searches. Those searches should find the reference again or, between two
 * arcs, curves that meet the same condition. Arc-to-tangent members are checked by mirroring the
 * tangent-to-arc problem, and the helpers behind the searches are reached through
 * TqGeParabolaFilletProbe. The last test repeats the round trip on generated curves, without the
 * tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <string>

#include "filletfixtures.h"
#include "tqprofileobjects/tqgeparabola.h"

namespace {

using filletfixture::arcGradeAt;
using filletfixture::circlePointAt;
using filletfixture::expectLeavesArc;
using filletfixture::expectLeavesSeg;
using filletfixture::expectMirrorImages;
using filletfixture::expectReachesArc;
using filletfixture::expectReachesSeg;
using filletfixture::filledList;
using filletfixture::listHolds;
using filletfixture::mirrored;
using filletfixture::missAt;
using filletfixture::pointTol;
using filletfixture::profileArc;
using filletfixture::vertexRadius;
using Probe = TqGeParabolaFilletProbe;

// A tangent followed by a circular curve, with the station on the circle
// where a known fillet between them touches it.
struct TangentArc {
    const char* what;
    ZcGeLineSeg2d seg;
    // The centre lies far below a crest and far above a sag, so the arc is a shallow piece of a
    // large circle. In the first case -1880 + 2000 puts the top at height 120.
    ZcGePoint2d centre;
    double radius;
    // Stations that bound the arc. Its grade changes along them, so they also limit the grades at
    // which a fillet can arrive.
    double fromX, toX;
    // Picks the upper half of the circle when true and the lower half when false, since one
    // station meets both halves.
    bool crest;
    // Must lie between fromX and toX, and the tangent's segment must contain the start of the
    // resulting fillet. First case: at 680 the circle has height 119.9 and grade 0.01, the tangent
    // has grade 0.04 and height 127.2, so the length is 2 * 7.3 / 0.03, about 487, and the start
    // is near station 193, inside 0 to 300.
    double touchX;
    // The search through a point walks half circles by halving their chords;
    // it finds the curve where its test points the right way from the first
    // halving on, and finds nothing elsewhere.
    bool pointOnFinds;

    ZcGeCircArc2d arc() const { return profileArc(centre, radius, fromX, toX, crest); }
    // Computed from the same centre, radius and side as arc(), so the point lies on that arc as
    // long as touchX is within its stations.
    ZcGePoint2d touch() const { return circlePointAt(centre, radius, touchX, crest); }
};

// Rising tangents lead into crest curves, falling ones into sags; the
// circle may turn the same way or the other way.
const TangentArc kTangentArcs[] = {
    {"crest into crest", ZcGeLineSeg2d(ZcGePoint2d(0.0, 100.0), ZcGePoint2d(300.0, 112.0)),
     ZcGePoint2d(700.0, -1880.0), 2000.0, 600.0, 900.0, true, 680.0, true},
    {"crest into sag", ZcGeLineSeg2d(ZcGePoint2d(0.0, 100.0), ZcGePoint2d(300.0, 112.0)),
     ZcGePoint2d(700.0, 2110.0), 2000.0, 550.0, 850.0, false, 660.0, false},
    {"sag into sag", ZcGeLineSeg2d(ZcGePoint2d(0.0, 150.0), ZcGePoint2d(600.0, 126.0)),
     ZcGePoint2d(700.0, 2130.0), 2000.0, 640.0, 900.0, false, 680.0, true},
    {"sag into crest", ZcGeLineSeg2d(ZcGePoint2d(0.0, 150.0), ZcGePoint2d(600.0, 126.0)),
     ZcGePoint2d(800.0, -1870.0), 2000.0, 700.0, 950.0, true, 760.0, false},
    {"steep crest into small crest", ZcGeLineSeg2d(ZcGePoint2d(0.0, 10.0), ZcGePoint2d(80.0, 16.0)),
     ZcGePoint2d(150.0, -485.0), 500.0, 110.0, 220.0, true, 160.0, true},
};

// The fillet that touches the circle at the case's station, from the
// tangent's segment.
TqGeParabola knownFillet(const TangentArc& c) {
    TqGeParabola known;
    // The final 0 keeps the start on the segment itself. A failure is recorded without stopping,
    // because the fatal ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(TqGeParabola::fillet_TC_PointEnd(c.seg, c.arc(), c.touch(), known, 0), 1);
    return known;
}

// Joins the two end conditions of a tangent-to-circle fillet. Direction matters: the curve has to
// leave the segment and arrive at the arc, not the reverse.
void expectTangentToArc(const TqGeParabola& curve, const TangentArc& c) {
    expectLeavesSeg(curve, c.seg);
    expectReachesArc(curve, c.arc());
}

// The reverse of expectTangentToArc. It takes the elements themselves rather than a table entry,
// because its callers pass mirrored ones.
void expectArcToTangent(const TqGeParabola& curve, const ZcGeCircArc2d& arc,
                        const ZcGeLineSeg2d& seg) {
    expectLeavesArc(curve, arc);
    expectReachesSeg(curve, seg);
}

}  // namespace

// The other tests take knownFillet as their reference, so a failure here makes their results on
// the same case meaningless. Both ends are pinned: the start to the segment and the end to the
// chosen touching point.
TEST(TqGeParabolaFilletsArcs, KnownFilletsOfTheTableTouchTheirElements) {
    for (const TangentArc& c : kTangentArcs) {
        SCOPED_TRACE(c.what);
        const TqGeParabola known = knownFillet(c);
        expectTangentToArc(known, c);
        EXPECT_TRUE(c.seg.isOn(known.basePoint(), ZcGeTol(1e-9, 1e-9)));
        parabolatest::expectPointNear(known.endPoint(), c.touch(), 1e-9);
    }
}

TEST(TqGeParabolaFilletsArcs, TangentToCircleFromAStartFindsTheKnownFillet) {
    for (const TangentArc& c : kTangentArcs) {
        SCOPED_TRACE(c.what);
        const TqGeParabola known = knownFillet(c);
        TqGeParabolaArray list = filledList();
        // Turns the problem round: the reference was found from its end, and now only its start is
        // given.
        EXPECT_EQ(TqGeParabola::fillet_TC_PointStart(c.seg, c.arc(), known.basePoint(), list), 1);
        // Without this check an empty list would skip the loop below and leave its conditions
        // untested.
        ASSERT_GT(list.length(), 0);
        // The list may hold further curves from the same start, so the reference only has to be
        // among them; the loop then holds each one to the same conditions.
        EXPECT_TRUE(listHolds(list, known, 1e-6));
        for (int i = 0; i < list.length(); ++i) {
            SCOPED_TRACE(i);
            expectTangentToArc(list[i], c);
            parabolatest::expectPointNear(list[i].basePoint(), known.basePoint(), pointTol());
        }
    }
}

TEST(TqGeParabolaFilletsArcs, TangentToCircleFromAStartOffTheTangentFindsNothing) {
    const TangentArc& c = kTangentArcs[0];
    TqGeParabolaArray list = filledList();
    // At station 100 the tangent has height 104, so this point is 6 above it.
    EXPECT_EQ(TqGeParabola::fillet_TC_PointStart(c.seg, c.arc(), ZcGePoint2d(100.0, 110.0), list),
              0);
    EXPECT_TRUE(list.isEmpty());
    // A start beyond the segment on its line is off it as well.
    EXPECT_EQ(TqGeParabola::fillet_TC_PointStart(c.seg, c.arc(), ZcGePoint2d(-100.0, 96.0), list),
              0);
    EXPECT_TRUE(list.isEmpty());
}

TEST(TqGeParabolaFilletsArcs, TangentToCircleByItsEndAndByItsLength) {
    for (const TangentArc& c : kTangentArcs) {
        SCOPED_TRACE(c.what);
        const TqGeParabola known = knownFillet(c);
        TqGeParabolaArray list = filledList();
        // Only the projected length is given, so both the start and the touching point have to be
        // found.
        EXPECT_EQ(TqGeParabola::fillet_TC_LenProj(c.seg, c.arc(), known.lengthProj(), list), 1);
        ASSERT_GT(list.length(), 0);
        EXPECT_TRUE(listHolds(list, known, 1e-6));
        for (int i = 0; i < list.length(); ++i) {
            SCOPED_TRACE(i);
            expectTangentToArc(list[i], c);
            // Compared exactly: the requested length has to come back unchanged, not as a value
            // recomputed from the end points.
            EXPECT_EQ(list[i].lengthProj(), known.lengthProj());
            EXPECT_TRUE(c.seg.isOn(list[i].basePoint(), ZcGeContext::gTol));
        }
    }
}

TEST(TqGeParabolaFilletsArcs, TangentToCircleByLengthOffTheSegmentOnlyWhenExtended) {
    const TangentArc& c = kTangentArcs[0];
    // Long enough to start before the segment's start.
    const double longer = 900.0;
    TqGeParabolaArray list = filledList();
    // With length 900 the curve would touch the circle near station 649 and start near -251,
    // before the segment begins at 0. The final argument decides: 0 rejects such a start, 1
    // accepts it on the extended line.
    EXPECT_EQ(TqGeParabola::fillet_TC_LenProj(c.seg, c.arc(), longer, list, 0), 0);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(TqGeParabola::fillet_TC_LenProj(c.seg, c.arc(), longer, list, 1), 1);
    ASSERT_GT(list.length(), 0);
    for (int i = 0; i < list.length(); ++i) {
        expectTangentToArc(list[i], c);
        // Shows that the curves come from the extension. If one started on the segment, the call
        // with 0 above should have found it too.
        EXPECT_FALSE(c.seg.isOn(list[i].basePoint(), ZcGeContext::gTol));
    }
}

TEST(TqGeParabolaFilletsArcs, TangentToCircleThroughAPointOfTheKnownFillet) {
    for (const TangentArc& c : kTangentArcs) {
        SCOPED_TRACE(c.what);
        const TqGeParabola known = knownFillet(c);
        // A point off the middle, at 0.4 of the projected length, is on the reference but is
        // neither its start nor its end.
        const ZcGePoint2d through = known.pointAtLengthProj(known.lengthProj() * 0.4);
        TqGeParabolaArray list = filledList();
        const int res = TqGeParabola::fillet_TC_PointOn(c.seg, c.arc(), through, list);
        // For this search the result follows the list: 0 when it is empty, 1 otherwise. The search
        // by radius differs, as it can return 1 with an empty list.
        EXPECT_EQ(res, list.isEmpty() ? 0 : 1);
        if (c.pointOnFinds) {
            EXPECT_EQ(res, 1);
            // The tolerance is looser than the 1e-6 used for starts and lengths, because this
            // curve is approached step by step.
            EXPECT_TRUE(listHolds(list, known, 1e-5));
        }
        // These conditions also hold the cases where pointOnFinds is false: nothing has to be
        // found there, but whatever is found must be a proper fillet through the point.
        for (int i = 0; i < list.length(); ++i) {
            SCOPED_TRACE(i);
            expectTangentToArc(list[i], c);
            EXPECT_LT(missAt(list[i], through), pointTol());
        }
    }
}

TEST(TqGeParabolaFilletsArcs, TangentToCircleOfARadiusSearchesFromCircularSeeds) {
    for (const TangentArc& c : kTangentArcs) {
        SCOPED_TRACE(c.what);
        const TqGeParabola known = knownFillet(c);
        const double radius = vertexRadius(known);
        TqGeParabolaArray list = filledList();
        EXPECT_EQ(TqGeParabola::fillet_TC_Radius(c.seg, c.arc(), radius, list), 1);
        ASSERT_GT(list.length(), 0);
        // The radius is met only approximately, to 1e-4 below, and that leaves the position of the
        // curve less certain; hence the wide 1e-3 here.
        EXPECT_TRUE(listHolds(list, known, 1e-3));
        for (int i = 0; i < list.length(); ++i) {
            SCOPED_TRACE(i);
            expectTangentToArc(list[i], c);
            EXPECT_NEAR(vertexRadius(list[i]), radius, 1e-4);
            EXPECT_TRUE(c.seg.isOn(list[i].basePoint(), ZcGeContext::gTol));
        }
    }
}

TEST(TqGeParabolaFilletsArcs, TangentToCircleOfAnUnreachableRadiusFindsNothing) {
    // Every grade of this crest is below the tangent's, so every fillet is a
    // crest: a sag radius is out of reach.
    const ZcGeLineSeg2d seg(ZcGePoint2d(0.0, 100.0), ZcGePoint2d(300.0, 112.0));
    // The arc starts at 650, not at 600 as in the table. At 600 its grade is about 0.05, above the
    // tangent's 0.04, and a sag could still join them; at 650 it is down to about 0.025.
    const ZcGeCircArc2d arc = profileArc(ZcGePoint2d(700.0, -1880.0), 2000.0, 650.0, 900.0, true);
    TqGeParabolaArray list = filledList();
    // A result of 1 only says that the search ran. Whether anything was found has to be read from
    // the list.
    EXPECT_EQ(TqGeParabola::fillet_TC_Radius(seg, arc, -3000.0, list), 1);
    EXPECT_TRUE(list.isEmpty());
}

// A vertical tangent has no finite grade for a parabola to start with. All the tangent members
// tried here must answer 0, including the search by radius, which returns 1 for an ordinary
// tangent even when it finds nothing.
TEST(TqGeParabolaFilletsArcs, VerticalTangentsAreRefused) {
    const ZcGeLineSeg2d vertical(ZcGePoint2d(0.0, 100.0), ZcGePoint2d(0.0, 112.0));
    const ZcGeCircArc2d arc = kTangentArcs[0].arc();
    TqGeParabolaArray list = filledList();
    EXPECT_EQ(TqGeParabola::fillet_TC_PointStart(vertical, arc, ZcGePoint2d(0.0, 105.0), list), 0);
    EXPECT_TRUE(list.isEmpty());
    // The list is set up again before each call, because the call before should have emptied it
    // and the next check would otherwise prove nothing.
    list = filledList();
    EXPECT_EQ(TqGeParabola::fillet_TC_LenProj(vertical, arc, 100.0, list), 0);
    EXPECT_TRUE(list.isEmpty());
    list = filledList();
    EXPECT_EQ(TqGeParabola::fillet_TC_PointOn(vertical, arc, ZcGePoint2d(300.0, 120.0), list), 0);
    EXPECT_TRUE(list.isEmpty());
    list = filledList();
    EXPECT_EQ(TqGeParabola::fillet_TC_Radius(vertical, arc, 5000.0, list), 0);
    EXPECT_TRUE(list.isEmpty());
    // PointEnd and CT_PointStart write to a single curve instead of a list. Giving that curve
    // unusual values beforehand shows that a refusal leaves the caller's object untouched.
    const TqGeParabola sentinel(ZcGePoint2d(-3.0, 7.0), 0.3, -0.2, 11.0);
    TqGeParabola out = sentinel;
    EXPECT_EQ(TqGeParabola::fillet_TC_PointEnd(vertical, arc, arc.startPoint(), out), 0);
    parabolatest::expectSameCurve(out, sentinel);
    // Mirroring about a vertical keeps a vertical tangent vertical, so the circle-to-tangent
    // member has to refuse it as well.
    EXPECT_EQ(TqGeParabola::fillet_CT_PointStart(mirrored(arc, arc.center()),
                                                 mirrored(vertical, arc.center()),
                                                 mirrored(arc.startPoint(), arc.center()), out),
              0);
    parabolatest::expectSameCurve(out, sentinel);
}

// The circle-to-tangent members mirror the tangent-to-circle problem about
// the vertical through the circle's centre: on the mirrored table they give
// the mirror images of what their counterparts give on the table.
TEST(TqGeParabolaFilletsArcs, CircleToTangentMembersGiveMirrorImages) {
    for (const TangentArc& c : kTangentArcs) {
        SCOPED_TRACE(c.what);
        const ZcGeCircArc2d arc = c.arc();
        // Mirroring about its own centre leaves the circle in place and moves only the stations.
        // In the first case the touching point goes from 680 to 720, and the tangent from 0..300
        // to 1100..1400, so it now follows the circle.
        const ZcGePoint2d about = arc.center();
        const ZcGeCircArc2d mArc = mirrored(arc, about);
        const ZcGeLineSeg2d mSeg = mirrored(c.seg, about);
        const TqGeParabola known = knownFillet(c);
        const ZcGePoint2d through = known.pointAtLengthProj(known.lengthProj() * 0.4);

        TqGeParabola fromTC;
        TqGeParabola fromCT;
        // Mirroring swaps the ends of a curve, so the end given here becomes the start in the
        // circle-to-tangent call. For the same reason PointStart is paired with PointEnd further
        // down.
        const int resTC = TqGeParabola::fillet_TC_PointEnd(c.seg, arc, c.touch(), fromTC, 0);
        const int resCT =
            TqGeParabola::fillet_CT_PointStart(mArc, mSeg, mirrored(c.touch(), about), fromCT, 0);
        EXPECT_EQ(resCT, resTC);
        EXPECT_TRUE(
            filletfixture::sameCurve(fromCT, filletfixture::mirroredCurve(fromTC, about), 1e-9));
        expectArcToTangent(fromCT, mArc, mSeg);

        TqGeParabolaArray tc;
        TqGeParabolaArray ct;
        TqGeParabola::fillet_TC_PointStart(c.seg, arc, known.basePoint(), tc);
        // The result of the tangent-to-circle call is not kept, so the expected value is derived
        // from whether its list is empty.
        EXPECT_EQ(
            TqGeParabola::fillet_CT_PointEnd(mArc, mSeg, mirrored(known.basePoint(), about), ct),
            tc.isEmpty() ? 0 : 1);
        expectMirrorImages(ct, tc, about, 1e-9);

        TqGeParabola::fillet_TC_LenProj(c.seg, arc, known.lengthProj(), tc, 0);
        // The last argument is 1 here and 0 in the counterpart, and the lists still have to match.
        // The searches by point and by radius below are paired in the same way.
        TqGeParabola::fillet_CT_LenProj(mArc, mSeg, known.lengthProj(), ct, 1);
        expectMirrorImages(ct, tc, about, 1e-9);

        TqGeParabola::fillet_TC_PointOn(c.seg, arc, through, tc, 0);
        TqGeParabola::fillet_CT_PointOn(mArc, mSeg, mirrored(through, about), ct, 1);
        expectMirrorImages(ct, tc, about, 1e-6);

        TqGeParabola::fillet_TC_Radius(c.seg, arc, vertexRadius(known), tc, 0);
        TqGeParabola::fillet_CT_Radius(mArc, mSeg, vertexRadius(known), ct, 1);
        expectMirrorImages(ct, tc, about, 1e-6);
        // Matching the mirror image only ties the two members to each other; this loop checks the
        // curves against the mirrored elements directly.
        for (int i = 0; i < ct.length(); ++i) {
            expectArcToTangent(ct[i], mArc, mSeg);
            EXPECT_NEAR(vertexRadius(ct[i]), vertexRadius(known), 1e-4);
        }
    }
}

// ---- Circle and circle --------------------------------------------------

namespace {

struct ArcArc {
    const char* what;
    ZcGeCircArc2d arc1;
    ZcGeCircArc2d arc2;
    // Has to lie on arc1, and arc1 has to have a grade there from which arc2 can be reached.
    double startX;  // where the known fillet leaves the first arc
};

// Two arcs that a known curve joins: it leaves the first at startX with the
// first's grade and reaches a circle of the given radius at the second's grade,
// which is then built around its end.
ArcArc joinedArcs(const char* what, const ZcGeCircArc2d& arc1, double startX, double gradeOut,
                  double lengthProj, double radius2, bool crest2) {
    // Tells the side of the circle from the arc itself: a start point above the centre means the
    // upper half.
    const bool crest1 = arc1.startPoint().y > arc1.center().y;
    const ZcGePoint2d start = circlePointAt(arc1.center(), arc1.radius(), startX, crest1);
    const TqGeParabola curve(start, filletfixture::arcGradeAt(arc1, start), gradeOut, lengthProj);
    const ZcGePoint2d end = curve.endPoint();
    // The unit normal to the direction (1, gradeOut), pointing upwards. Stepping radius2 along it,
    // down for a crest and up for a sag, gives the circle that passes through the end at exactly
    // gradeOut.
    const ZcGeVector2d up = ZcGeVector2d(-gradeOut, 1.0).normal();
    const ZcGePoint2d centre2 = crest2 ? end - up * radius2 : end + up * radius2;
    // The end sits in the middle of a stretch of 300, so the known touching point is well inside
    // the second arc.
    return {what, arc1, profileArc(centre2, radius2, end.x - 150.0, end.x + 150.0, crest2), startX};
}

// This arc and kSagArc must stay above kArcArcs: objects in one source file are initialised in the
// order of their definition, and the table is built from both.
const ZcGeCircArc2d kCrestArc = profileArc(ZcGePoint2d(200.0, -1900.0), 2000.0, 100.0, 400.0, true);
const ZcGeCircArc2d kSagArc = profileArc(ZcGePoint2d(200.0, 2100.0), 2000.0, 100.0, 400.0, false);

// The first two entries give both arcs outright, while the joined ones start from a curve. For
// "crest into flatter crest" the grade at station 250 is about -0.025, and it falls to -0.06 over
// 200, a vertex radius of about 5700.
const ArcArc kArcArcs[] = {
    {"crest into sag", kCrestArc,
     profileArc(ZcGePoint2d(900.0, 2070.0), 2000.0, 700.0, 1000.0, false), 300.0},
    {"sag into crest", kSagArc,
     profileArc(ZcGePoint2d(900.0, -1870.0), 2000.0, 700.0, 1000.0, true), 300.0},
    joinedArcs("crest into flatter crest", kCrestArc, 250.0, -0.06, 200.0, 5000.0, true),
    joinedArcs("sag into sharper sag", kSagArc, 250.0, 0.07, 250.0, 1500.0, false),
    joinedArcs("crest into sag, joined", kCrestArc, 280.0, -0.01, 300.0, 3000.0, false),
};

// Returns all curves from the start, in the order the search gives them. The list can be empty
// when the search fails, so callers check its length before they take known[0].
TqGeParabolaArray knownCircleFillets(const ArcArc& c) {
    TqGeParabolaArray known;
    const ZcGePoint2d start = circlePointAt(c.arc1.center(), c.arc1.radius(), c.startX,
                                            c.arc1.center().y < c.arc1.startPoint().y);
    EXPECT_GT(TqGeParabola::fillet_CC_PointStart(c.arc1, c.arc2, start, known), 0);
    return known;
}

}  // namespace

TEST(TqGeParabolaFilletsArcs, CircleToCircleFromAStartLeavesAndReachesBoth) {
    for (const ArcArc& c : kArcArcs) {
        SCOPED_TRACE(c.what);
        const TqGeParabolaArray known = knownCircleFillets(c);
        ASSERT_GT(known.length(), 0);
        for (int i = 0; i < known.length(); ++i) {
            SCOPED_TRACE(i);
            expectLeavesArc(known[i], c.arc1);
            expectReachesArc(known[i], c.arc2);
            // Touching the circle is not enough: the end also has to lie within the stations that
            // the second arc covers.
            EXPECT_TRUE(c.arc2.isOn(known[i].endPoint(), ZcGeContext::gTol));
        }
    }
}

TEST(TqGeParabolaFilletsArcs, CircleToCircleFromAPointOffTheFirstArcFindsNothing) {
    const ArcArc& c = kArcArcs[0];
    TqGeParabolaArray list = filledList();
    // At station 300 the crest has height 97.5, so this point is more than 47 below the arc.
    EXPECT_EQ(TqGeParabola::fillet_CC_PointStart(c.arc1, c.arc2, ZcGePoint2d(300.0, 50.0), list),
              0);
    EXPECT_TRUE(list.isEmpty());
}

TEST(TqGeParabolaFilletsArcs, CircleToCircleByProjectedLengthHasNoSeedsAndFindsNothing) {
    const ArcArc& c = kArcArcs[0];
    const TqGeParabolaArray known = knownCircleFillets(c);
    ASSERT_GT(known.length(), 0);
    TqGeParabolaArray list = filledList();
    // The length is taken from a curve that does join these arcs, so the empty list is not due to
    // an impossible length. As with the search by radius, 1 does not mean that a curve was found.
    EXPECT_EQ(TqGeParabola::fillet_CC_LenProj(c.arc1, c.arc2, known[0].lengthProj(), list), 1);
    EXPECT_TRUE(list.isEmpty());
}

TEST(TqGeParabolaFilletsArcs, CircleToCircleSearchesMeetTheirConditions) {
    for (const ArcArc& c : kArcArcs) {
        SCOPED_TRACE(c.what);
        const TqGeParabolaArray known = knownCircleFillets(c);
        ASSERT_GT(known.length(), 0);
        const TqGeParabola& k = known[0];
        // The sign, which tells crest from sag, is dropped here and again when the miss is
        // measured, so a curve of either kind may satisfy the search.
        const double radius = std::fabs(vertexRadius(k));
        const double length = std::fabs(k.length());
        const ZcGePoint2d through = k.pointAtLengthProj(k.lengthProj() * 0.5);
        struct Search {
            const char* what;
            int res;
            TqGeParabolaArray list;
            // Measures how far a curve is from the condition searched for. The lambdas refer to
            // radius, length and through by reference, so they must not outlive this pass of the
            // table loop.
            std::function<double(const TqGeParabola&)> miss;
        };
        Search searches[3] = {
            {"radius", 0, filledList(),
             [&](const TqGeParabola& p) { return std::fabs(std::fabs(vertexRadius(p)) - radius); }},
            {"length", 0, filledList(),
             [&](const TqGeParabola& p) { return std::fabs(std::fabs(p.length()) - length); }},
            {"point on", 0, filledList(),
             [&](const TqGeParabola& p) { return p.distanceTo(through); }},
        };
        searches[0].res = TqGeParabola::fillet_CC_Radius(c.arc1, c.arc2, radius, searches[0].list);
        searches[1].res = TqGeParabola::fillet_CC_Length(c.arc1, c.arc2, length, searches[1].list);
        searches[2].res =
            TqGeParabola::fillet_CC_PointOn(c.arc1, c.arc2, through, searches[2].list);
        for (Search& s : searches) {
            SCOPED_TRACE(s.what);
            EXPECT_EQ(s.res, 1);
            // Several curves can meet one of these conditions, so the reference itself is not
            // required; at least one curve must be found, and each must join the arcs and meet the
            // condition.
            EXPECT_GT(s.list.length(), 0);
            for (int i = 0; i < s.list.length(); ++i) {
                SCOPED_TRACE(i);
                expectLeavesArc(s.list[i], c.arc1);
                expectReachesArc(s.list[i], c.arc2);
                EXPECT_LT(s.miss(s.list[i]), 1e-4);
            }
        }
    }
}

TEST(TqGeParabolaFilletsArcs, ConditionsMeasureHowFarACurveMissesAndPickTheClosest) {
    const TqGeParabola crest(ZcGePoint2d(0.0, 0.0), 0.04, -0.04, 100.0);  // vertex radius 1250
    // At station 50 the curve peaks at 0.04 * 50 - 0.0004 * 2500 = 1, so the point at height 3
    // misses it by 2. Straight above the peak, the vertical and the shortest distance are the
    // same.
    EXPECT_NEAR(Probe::diff(crest, Probe::kPointOn, 50.0, 3.0), 2.0, 1e-9);
    // Negative targets check that only sizes are compared, here and for the next two conditions: a
    // radius of 1250 against -1200 misses by 50, not by 2450.
    EXPECT_NEAR(Probe::diff(crest, Probe::kLength, -crest.length() - 2.5, 0.0), 2.5, 1e-9);
    EXPECT_NEAR(Probe::diff(crest, Probe::kLenProj, -90.0, 0.0), 10.0, 0.0);
    EXPECT_NEAR(Probe::diff(crest, Probe::kRadius, -1200.0, 0.0), 50.0, 1e-9);
    // A condition that is not known gives a huge miss instead of an error.
    EXPECT_EQ(Probe::diff(crest, 7, 1.0, 1.0), 1e20);

    TqGeParabolaArray list;
    list.append(TqGeParabola(ZcGePoint2d(0.0, 0.0), 0.04, -0.04, 80.0));
    list.append(TqGeParabola(ZcGePoint2d(1.0, 0.0), 0.04, -0.04, 99.0));
    list.append(TqGeParabola(ZcGePoint2d(2.0, 0.0), 0.04, -0.04, 101.0));
    // 99 and 101 miss 100 equally: the first of them is taken.
    EXPECT_EQ(Probe::closest(list, Probe::kLenProj, 100.0, 0.0).basePoint().x, 1.0);
    // An empty list still yields a curve, recognisable by its start at -1e20, so a caller can tell
    // it from a real result.
    const TqGeParabola none = Probe::closest(TqGeParabolaArray(), Probe::kRadius, 5.0, 0.0);
    EXPECT_EQ(none.basePoint().x, -1e20);
    EXPECT_EQ(none.basePoint().y, -1e20);
    EXPECT_EQ(none.gradeIn(), 0.0);
    EXPECT_EQ(none.gradeOut(), 1.0);
    EXPECT_EQ(none.lengthProj(), 1.0);
}

// ---- The half circles of the point searches ------------------------------

TEST(TqGeParabolaFilletsArcs, CreateArcFollowsItsTable) {
    const ZcGePoint2d centre(10.0, 20.0);
    const double r = 5.0;
    const double s = r / std::sqrt(2.0);
    const double a = 20.0 * std::numbers::pi / 180.0;
    // No radius is passed to createArc: it follows from the distance between the centre and this
    // end. At 20 degrees the end coincides with none of the starts below.
    const ZcGePoint2d end(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
    // Where the arc starts: the point of the table's half circle whose
    // tangent runs along the direction.
    struct Case {
        ZcGeVector2d dir;
        int flip;
        ZcGePoint2d start;
    };
    // In these rows flip 0 gives the clockwise arc along the direction and flip 1 the
    // counter-clockwise one. For (1, 1) the first starts at 135 degrees and the second at -45
    // degrees, both heading up and to the right.
    const Case cases[] = {
        {ZcGeVector2d(1.0, 1.0), 0, ZcGePoint2d(centre.x - s, centre.y + s)},
        {ZcGeVector2d(1.0, 1.0), 1, ZcGePoint2d(centre.x + s, centre.y - s)},
        {ZcGeVector2d(1.0, -1.0), 0, ZcGePoint2d(centre.x + s, centre.y + s)},
        {ZcGeVector2d(1.0, -1.0), 1, ZcGePoint2d(centre.x - s, centre.y - s)},
        {ZcGeVector2d(1.0, 0.0), 0, ZcGePoint2d(centre.x, centre.y + r)},
        {ZcGeVector2d(1.0, 0.0), 1, ZcGePoint2d(centre.x, centre.y - r)},
        {ZcGeVector2d(-1.0, 0.0), 0, ZcGePoint2d(centre.x, centre.y - r)},
        {ZcGeVector2d(-1.0, 0.0), 1, ZcGePoint2d(centre.x, centre.y + r)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dir.x) + "," + std::to_string(c.dir.y) + " flip " +
                     std::to_string(c.flip));
        const ZcGeCircArc2d arc = Probe::createArc(centre, c.dir, end, c.flip);
        parabolatest::expectPointNear(arc.center(), centre, 1e-9);
        EXPECT_NEAR(arc.radius(), r, 1e-9);
        parabolatest::expectPointNear(arc.startPoint(), c.start, 1e-9);
        parabolatest::expectPointNear(arc.endPoint(), end, 1e-9);
        // It leaves its start along the direction.
        ZcGeLine2d tangent;
        ASSERT_TRUE(arc.tangent(arc.startPoint(), tangent));
        // The dot product is 1 only for the same direction. An arc run the wrong way round would
        // give -1, although its tangent line is the same.
        EXPECT_NEAR(tangent.direction().dotProduct(c.dir.normal()), 1.0, 1e-9);
    }
    // A zero direction fits no starting point, so the outcome is a full unit circle about the
    // origin, which does not even keep the centre passed in.
    const ZcGeCircArc2d none = Probe::createArc(centre, ZcGeVector2d(0.0, 0.0), end, 0);
    parabolatest::expectPointNear(none.center(), ZcGePoint2d(0.0, 0.0), 0.0);
    EXPECT_EQ(none.radius(), 1.0);
    EXPECT_EQ(none.startAng(), 0.0);
    EXPECT_NEAR(none.endAng(), 2.0 * std::numbers::pi, 1e-15);
}

TEST(TqGeParabolaFilletsArcs, CircleToCircleFromAStartTakesCurvesFromTheSecondArcWhenNoneLeads) {
    // The first arc's point is where a known curve from the crest ends on
    // the sag; asked the other way round, nothing leads on from the sag, and
    // the curves that come from the crest to the point are taken.
    const ArcArc& c = kArcArcs[0];
    const TqGeParabolaArray known = knownCircleFillets(c);
    ASSERT_GT(known.length(), 0);
    const ZcGePoint2d end = known[0].endPoint();
    TqGeParabolaArray list = filledList();
    // Here the result is the number of curves, whereas the tangent-to-circle search from a start
    // answers just 0 or 1.
    const int count = TqGeParabola::fillet_CC_PointStart(c.arc2, c.arc1, end, list);
    EXPECT_EQ(count, list.length());
    ASSERT_GT(count, 0);
    EXPECT_TRUE(listHolds(list, known[0], 1e-6));
    for (int i = 0; i < list.length(); ++i) {
        SCOPED_TRACE(i);
        // The elements keep their original roles although the call names them in reverse: the
        // curves run from the crest to the sag, and the given point is their end.
        expectLeavesArc(list[i], c.arc1);
        expectReachesArc(list[i], c.arc2);
        parabolatest::expectPointNear(list[i].endPoint(), end, 1e-8);
    }
}

// The fixed seed repeats the same cases from run to run on one build. Another standard library may
// turn it into other values, because the distributions are not specified bit for bit.
TEST(TqGeParabolaFilletsArcs, RandomCurvesIntoCirclesAreFoundAgainFromTheirStartsAndLengths) {
    // Each case: a curve leaving a tangent at a random start, and a crest or
    // sag circle built around its end at its end grade.
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> grade(-0.06, 0.06);
    std::uniform_real_distribution<double> length(40.0, 400.0);
    std::uniform_real_distribution<double> radius(500.0, 8000.0);
    std::uniform_real_distribution<double> station(-300.0, 900.0);
    std::bernoulli_distribution crestCircle(0.5);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const double g1 = grade(rng);
        double g2 = grade(rng);
        // Keeps the curve from becoming nearly straight, where its vertex radius would grow
        // without limit. With g1 = 0.020 and g2 = 0.022, g2 becomes 0.025; the sign of the
        // difference is kept, so a sag stays a sag.
        if (std::fabs(g2 - g1) < 0.005) g2 = g1 + (g2 >= g1 ? 0.005 : -0.005);
        const ZcGePoint2d start(station(rng), 100.0 + 20.0 * grade(rng));
        const TqGeParabola known(start, g1, g2, length(rng));
        // The segment runs at grade g1 from 200 before the start to 50 beyond it, so the start is
        // well inside and the searches need no extension.
        const ZcGeLineSeg2d seg(start - ZcGeVector2d(200.0, 200.0 * g1),
                                start + ZcGeVector2d(50.0, 50.0 * g1));
        const ZcGePoint2d end = known.endPoint();
        const double r = radius(rng);
        const bool crest = crestCircle(rng);
        // Builds the circle as joinedArcs does, so the known curve is a fillet by construction and
        // not the result of another search.
        const ZcGeVector2d up = ZcGeVector2d(-g2, 1.0).normal();
        const ZcGePoint2d centre = crest ? end - up * r : end + up * r;
        const ZcGeCircArc2d arc = profileArc(centre, r, end.x - 100.0, end.x + 100.0, crest);

        TqGeParabolaArray list;
        EXPECT_EQ(TqGeParabola::fillet_TC_PointStart(seg, arc, start, list), 1);
        EXPECT_TRUE(listHolds(list, known, 1e-6));
        for (int k = 0; k < list.length(); ++k) {
            expectLeavesSeg(list[k], seg);
            expectReachesArc(list[k], arc);
        }
        // The list from the search by start is reused here; its contents have been checked by now.
        EXPECT_EQ(TqGeParabola::fillet_TC_LenProj(seg, arc, known.lengthProj(), list), 1);
        EXPECT_TRUE(listHolds(list, known, 1e-6));
        TqGeParabola byEnd;
        EXPECT_EQ(TqGeParabola::fillet_TC_PointEnd(seg, arc, end, byEnd), 1);
        EXPECT_TRUE(filletfixture::sameCurve(byEnd, known, 1e-6));
        // The same found from the arc's side of the mirrored problem.
        const ZcGePoint2d about = arc.center();
        TqGeParabolaArray mirroredList;
        // The start of the known curve becomes the end once mirrored, so this search gets the
        // mirrored start as its end point and should return the mirrored curve.
        EXPECT_EQ(TqGeParabola::fillet_CT_PointEnd(mirrored(arc, about), mirrored(seg, about),
                                                   mirrored(start, about), mirroredList),
                  1);
        EXPECT_TRUE(listHolds(mirroredList, filletfixture::mirroredCurve(known, about), 1e-6));
    }
}
