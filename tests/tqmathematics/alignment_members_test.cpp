// TqGeAlignment: route sorting, arc fragments, corner arcs, preliminary
// alignments and their lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tqmathematics/tqgealignment.h"
#include "zrx/ge.h"

namespace {

// Builds a polyline with the three points as its fit points. The caller owns the result and has to
// delete it, here mostly through freeFragments.
ZcGePolyline2d* fragment(ZcGePoint2d a, ZcGePoint2d b, ZcGePoint2d c) {
    ZcGePoint2dArray p;
    p.append(a);
    p.append(b);
    p.append(c);
    return new ZcGePolyline2d(p);
}

// The lists hold void pointers, so each is cast back to its real type before delete. Null entries
// do no harm, as deleting null does nothing. Emptying the list afterwards keeps the freed pointers
// from being used or freed again.
void freeFragments(ZcArray<void*>& f) {
    for (int i = 0; i < f.length(); ++i) delete static_cast<ZcGePolyline2d*>(f[i]);
    f.setLogicalLength(0);
}

TEST(AlignmentMembers, LengthIsTheChainageAtTheEnd) {
    ZcArray<ZcGePoint2d> a, b, c;
    // Entry i of a, b and c is the first, middle and last point of element i, and kinds[i] tells
    // how to measure it: 0 as a straight, 1 as an arc through the three points. The four lists
    // have to stay equally long.
    ZcArray<int> kinds;
    // A straight of 100 and a half circle of radius 50.
    a.append(ZcGePoint2d(0, 0));
    b.append(ZcGePoint2d(50, 0));
    c.append(ZcGePoint2d(100, 0));
    kinds.append(0);
    // These three points lie on a circle around (150, 0) with radius 50, half of it, so the arc
    // adds 50 pi, about 157.08.
    a.append(ZcGePoint2d(100, 0));
    b.append(ZcGePoint2d(150, 50));
    c.append(ZcGePoint2d(200, 0));
    kinds.append(1);
    double length = -1;
    // The last argument is the chainage at the start and is part of the result: 1000 + 100 +
    // 157.08 is about 1257.08.
    ASSERT_EQ(TqGeAlignment::service_getAlignmentLength(a, b, c, kinds, length, 1000.0), 1);
    EXPECT_NEAR(length, 1000.0 + 100.0 + 50.0 * std::numbers::pi, 1e-9);
    // A third kind without points puts the lists out of step. The member answers 0 and leaves the
    // caller's length as it was.
    kinds.append(0);
    double kept = 7;
    EXPECT_EQ(TqGeAlignment::service_getAlignmentLength(a, b, c, kinds, kept, 0.0), 0);
    EXPECT_EQ(kept, 7.0);
}

TEST(AlignmentMembers, SortMarksGapsAndTurns) {
    // An L-shaped route given out of order, with a gap and a duplicate.
    ZcArray<ZcGePoint2d> pts;
    ZcArray<int> ids;
    // Ids 101 to 107 follow this order. The last point is 0.001 from (10, 0), inside the tolerance
    // of 0.01 passed below, so 107 is the one dropped.
    const double xy[][2] = {{20, 0}, {0, 0}, {10, 0}, {30, 0}, {30, 10}, {30, 60}, {10.001, 0}};
    for (int i = 0; i < 7; ++i) {
        pts.append(ZcGePoint2d(xy[i][0], xy[i][1]));
        ids.append(101 + i);
    }
    ZcArray<ZcGePoint2d> first, second;
    ZcArray<int> outIds, kinds;
    // The sort starts from the point nearest (-5, 0), which is (0, 0) with id 102, and goes on
    // along the route to 106. Steps of 10 stay below the limit of 25 and the step of 50 exceeds
    // it; the right-angled turn at (30, 0) exceeds 45 degrees.
    ASSERT_EQ(TqGeAlignment::sortAlignmentPoints(pts, ids, ZcGePoint3d(-5, 0, 0), first, second,
                                                 outIds, kinds, 25.0, 45.0, 0.01),
              1);
    ASSERT_EQ(outIds.length(), 6);  // the duplicate is dropped
    const int order[] = {102, 103, 101, 104, 105, 106};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(outIds[i], order[i]);
    // The outputs describe segments: second holds the point that follows the one in first, so each
    // segment ends where the next begins.
    EXPECT_EQ(second[0], first[1]);
    EXPECT_EQ(kinds[3], 2);  // the corner at (30, 0)
    EXPECT_EQ(kinds[4], 1);  // the 50-unit gap after (30, 10)
    EXPECT_EQ(kinds[0], 0);
    ZcArray<ZcGePoint2d> none;
    EXPECT_EQ(TqGeAlignment::sortAlignmentPoints(none, ids, ZcGePoint3d::kOrigin, first, second,
                                                 outIds, kinds, 1, 1, 1),
              0);
}

TEST(AlignmentMembers, ArcFragmentsFitTheSurveyedRuns) {
    ZcGePoint2dArray p;
    // Nine points in steps of 11.25 degrees cover a quarter of a circle of radius 200 around the
    // origin. The stray point added next is 400 from the centre and fits no such arc.
    for (int i = 0; i <= 8; ++i) {
        const double t = i * std::numbers::pi / 16;
        p.append(ZcGePoint2d(200 * std::cos(t), 200 * std::sin(t)));
    }
    p.append(ZcGePoint2d(0, 400));  // a stray point
    ZcGePolyline2d poly(p);
    ZcArray<ZcGePoint2d> pairs;
    // The pairs count points from 1: (1, 9) means p[0] to p[8], and (7, 10) takes in p[9], the
    // stray point.
    pairs.append(ZcGePoint2d(1, 9));   // the arc
    pairs.append(ZcGePoint2d(7, 10));  // reaches the stray point: refused
    ZcArray<void*> fragments;
    ASSERT_EQ(TqGeAlignment::getSpiralAlignment(poly, pairs, fragments, 1e-6), 1);
    ASSERT_EQ(fragments.length(), 1);
    const auto* f = static_cast<ZcGePolyline2d*>(fragments[0]);
    // A fragment keeps three fit points of its run, the first and last being the surveyed ends.
    EXPECT_EQ(f->numFitPoints(), 3);
    EXPECT_EQ(f->fitPointAt(0), p[0]);
    EXPECT_EQ(f->fitPointAt(2), p[8]);
    freeFragments(fragments);
}

TEST(AlignmentMembers, CornerArcTouchesBothTangents) {
    ZcGeCircArc2d arc;
    double t = 0, l = 0;
    const ZcGePoint2d p1(0, 0), p2(200, 0), p3(200, 200);
    // The legs meet at a right angle, so the tangent length is 50 * tan(45°) = 50. The centre is
    // then 50 from both legs, at (150, 50), and the quarter circle is 50 * pi / 2 long, which is
    // 25 pi.
    ASSERT_EQ(TqGeAlignment::filletTangentAlignment(p1, p2, p3, 50, 30, arc, t, l, 0, 0, 0), 0);
    EXPECT_NEAR(arc.radius(), 50.0, 1e-9);
    EXPECT_NEAR(arc.center().x, 150.0, 1e-9);
    EXPECT_NEAR(arc.center().y, 50.0, 1e-9);
    EXPECT_NEAR(t, 50.0, 1e-9);
    EXPECT_NEAR(l, 25.0 * std::numbers::pi, 1e-9);
    // No arc where the tangents are too short: 1, the arc untouched.
    const ZcGeCircArc2d before = arc;
    // A radius of 500 would need tangents of 500, but the legs are only 200 long.
    EXPECT_EQ(TqGeAlignment::filletTangentAlignment(p1, p2, p3, 500, 30, arc, t, l, 0, 0, 0), 1);
    EXPECT_EQ(arc.center(), before.center());
    // Below the design minimum: 3, the arc still set.
    EXPECT_EQ(TqGeAlignment::filletTangentAlignment(p1, p2, p3, 20, 30, arc, t, l, 0, 0, 0), 3);
    // The 30 passed after the radius is the minimum. Result 3 is a warning, not a refusal: the arc
    // carries the radius asked for, 20.
    EXPECT_NEAR(arc.radius(), 20.0, 1e-9);
}

TEST(AlignmentMembers, PreliminaryAlignmentOrdersFragmentsAndSkipsNulls) {
    ZcArray<ZcGePoint2d> pts;
    for (int i = 0; i < 10; ++i) pts.append(ZcGePoint2d(10 * i, 0));
    ZcArray<ZcGePoint2d> b, c, e;
    b.append(ZcGePoint2d(1, 4));
    c.append(ZcGePoint2d(6, 9));
    ZcArray<void*> d, f, out;
    d.append(nullptr);
    // Runs from (50, 0) to (80, 0), the sixth and ninth points, and so belongs to the pair (6, 9)
    // in c. The null entry before it must not use up that pair.
    d.append(fragment(pts[5], ZcGePoint2d(70, 5), pts[8]));
    ZcArray<ZcGePoint3d> triples;
    ASSERT_EQ(TqGeAlignment::createPreviouslyAlignment(pts, b, c, d, e, f, triples, out, 0.0), 0);
    ASSERT_EQ(out.length(), 2);
    // Triples and out run in step, one record per fragment. In a triple, x and y are the first and
    // last point counted from 1, and z tells the source: 0 for a pair from b, 1 for a fragment
    // from d.
    ASSERT_EQ(triples.length(), 2);
    EXPECT_EQ(triples[0], ZcGePoint3d(1, 4, 0));
    EXPECT_EQ(triples[1], ZcGePoint3d(6, 9, 1));
    // Attaching: a fragment whose ends sit on its points stays, one off them goes.
    triples.append(ZcGePoint3d(2, 3, 2));
    // The record names points 2 and 3, yet the fragment starts at (10, 50) while point 2 is (10,
    // 0). Being 50 off with a tolerance of 1e-6, it is dropped together with its triple, which
    // keeps the lists in step.
    out.append(fragment(ZcGePoint2d(10, 50), ZcGePoint2d(15, 0), pts[2]));
    ASSERT_EQ(TqGeAlignment::attachmentFragmentsPreviouslyAlignment(pts, triples, out, 1e-6), 0);
    EXPECT_EQ(out.length(), 2);
    EXPECT_EQ(triples.length(), 2);
    // A single point: 0 and nothing touched.
    ZcArray<ZcGePoint2d> one;
    one.append(ZcGePoint2d(0, 0));
    EXPECT_EQ(TqGeAlignment::attachmentFragmentsPreviouslyAlignment(one, triples, out, 1.0), 0);
    EXPECT_EQ(out.length(), 2);
    // Both lists are freed, so the fragments in out must be objects of their own and not the ones
    // handed in through d.
    freeFragments(out);
    freeFragments(d);
}

// Every fragment handed in takes a record, however few points and pairs
// come with it: none is dropped while the member reports success.
TEST(AlignmentMembers, PreliminaryAlignmentKeepsEveryFragment) {
    ZcArray<ZcGePoint2d> pts, none;
    pts.append(ZcGePoint2d(0, 0));
    pts.append(ZcGePoint2d(1000, 0));
    for (bool asF : {false, true}) {
        SCOPED_TRACE(asF ? "second fragment list" : "first fragment list");
        ZcArray<void*> given, empty, out;
        // 150 fragments against two points and no pairs, so room for the results cannot be worked
        // out from the points or pairs alone.
        for (int i = 0; i < 150; ++i)
            given.append(
                fragment(ZcGePoint2d(i, 0), ZcGePoint2d(i + 0.5, 0.25), ZcGePoint2d(i + 1, 0)));
        ZcArray<ZcGePoint3d> triples;
        ASSERT_EQ(
            TqGeAlignment::createPreviouslyAlignment(pts, none, none, asF ? empty : given, none,
                                                     asF ? given : empty, triples, out, 0.0),
            0);
        // The lengths are asserted before the loop below reads out and triples by index.
        ASSERT_EQ(out.length(), 150);
        ASSERT_EQ(triples.length(), 150);
        for (int i = 0; i < 150; ++i) {
            const auto* f = static_cast<const ZcGePolyline2d*>(out[i]);
            ASSERT_EQ(f->numFitPoints(), 3);
            EXPECT_EQ(f->fitPointAt(0), ZcGePoint2d(i, 0)) << i;
            EXPECT_EQ(f->fitPointAt(2), ZcGePoint2d(i + 1, 0)) << i;
            // Fragments from the first list are marked 1 and those from the second 2, which shows
            // the source is kept.
            EXPECT_EQ(triples[i].z, asF ? 2 : 1) << i;
        }
        // The lists are local to each pass, so they have to be freed before the pass ends.
        freeFragments(out);
        freeFragments(given);
    }
}

// Each point needs its id: a shorter id list is refused, the outputs untouched.
TEST(AlignmentMembers, SortRefusesPointsWithoutIds) {
    ZcArray<ZcGePoint2d> pts;
    ZcArray<int> ids;
    for (int i = 0; i < 5; ++i) {
        pts.append(ZcGePoint2d(10 * i, 0));
        ids.append(201 + i);
    }
    ZcArray<ZcGePoint2d> first, second;
    ZcArray<int> outIds, kinds;
    // A marker in the output: if the refused call cleared or filled the list, the -7 would be
    // gone.
    outIds.append(-7);
    // Leaves four ids for five points.
    ids.setLogicalLength(4);
    EXPECT_EQ(TqGeAlignment::sortAlignmentPoints(pts, ids, ZcGePoint3d(-5, 0, 0), first, second,
                                                 outIds, kinds, 25.0, 45.0, 0.01),
              0);
    ASSERT_EQ(outIds.length(), 1);
    EXPECT_EQ(outIds[0], -7);
    EXPECT_EQ(first.length(), 0);
    ids.append(205);
    ids.append(999);  // a longer list is read only as far as the points go
    ASSERT_EQ(TqGeAlignment::sortAlignmentPoints(pts, ids, ZcGePoint3d(-5, 0, 0), first, second,
                                                 outIds, kinds, 25.0, 45.0, 0.01),
              1);
    // Five entries and no -7 among them: a successful call replaces what the list held.
    ASSERT_EQ(outIds.length(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(outIds[i], 201 + i);
}

}  // namespace
