/*
 * Covers the conversion of polylines to point and bulge arrays, including thinning, densifying and
 * replacing arcs by chords, along with vertex access, duplicate removal, bulge arithmetic and
 * curve sampling. The conversion tests build a polyline, switch on the stages they need through
 * one helper and compare the points, bulges and counters it returns. A bulge is the tangent of a
 * quarter of an arc's swept angle, positive when counterclockwise, and the arc tests go back and
 * forth between bulges, arcs and three points. Expected numbers come from plain geometry, mostly
 * with small tolerances.
 */
#include "tqutilities/tqutpolyline.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

#include "headless/recordingworlddraw.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The caller owns the returned object. Vertices go in before bulges because setBulgeAt needs an
// existing index. Bulge i shapes the segment that leaves vertex i, and vertices without a listed
// bulge start straight segments.
ZcDbPolyline* lightweight(std::initializer_list<ZcGePoint2d> points,
                          std::initializer_list<double> bulges = {}, bool closed = false) {
    auto* pl = new ZcDbPolyline();
    unsigned i = 0;
    for (const ZcGePoint2d& p : points) pl->addVertexAt(i++, p);
    i = 0;
    for (double b : bulges) pl->setBulgeAt(i++, b);
    pl->setClosed(closed);
    return pl;
}

struct Converted {
    ZcGePoint3dArray points;
    ZcArray<double> bulges;
    // No count can be -7, so a counter the conversion did not write to remains recognisable.
    int read = -7, removed = -7, added = -7;
};

// The last four arguments switch the stages on separately: thinning by length, thinning by angle,
// densifying, and turning arcs into chords. The limits are passed in even for stages that are off,
// since bad ones stop the whole conversion.
Converted convert(ZcDbEntity* e, double minLength, double maxAngle, double maxSegment,
                  double maxChord, int byLength, int byAngle, int densify, int approx) {
    Converted c;
    tqutConvertPoly(e, c.points, c.bulges, minLength, maxAngle, maxSegment, maxChord, &c.read,
                    &c.removed, &c.added, byLength, byAngle, densify, approx);
    return c;
}

TEST(ConvertPoly, BadParametersDoNothingAndLeaveTheCounters) {
    std::unique_ptr<ZcDbPolyline> pl(lightweight({{0, 0}, {10, 0}}));
    struct Case {
        double minLength, maxAngle, maxSegment, maxChord;
    };
    // Each row spoils one limit with zero, a negative number or NaN. For the angle the bad value
    // is -1 and not 0, because zero is a valid angle and is used by later tests.
    const Case cases[] = {{0, 1, 1, 1}, {1, -1, 1, 1}, {1, 1, 0, 1},
                          {1, 1, 1, 0}, {-1, 1, 1, 1}, {1, 1, 1, std::nan("")}};
    for (const Case& c : cases) {
        Converted r =
            convert(pl.get(), c.minLength, c.maxAngle, c.maxSegment, c.maxChord, 1, 1, 1, 1);
        EXPECT_TRUE(r.points.isEmpty());
        EXPECT_EQ(r.read, -7);
        EXPECT_EQ(r.removed, -7);
        EXPECT_EQ(r.added, -7);
    }
}

TEST(ConvertPoly, ASegmentOfTenWithMaximumThreeGetsThreeInsertedPoints) {
    std::unique_ptr<ZcDbPolyline> pl(lightweight({{0, 0}, {10, 0}}));
    // 10 / 3 rounds up to 4 equal pieces of 2.5, which takes three new points. No piece may exceed
    // the maximum, so the division has to round up.
    Converted r = convert(pl.get(), 1, 1, 3, 1, 0, 0, 1, 0);
    EXPECT_EQ(r.read, 2);
    EXPECT_EQ(r.added, 3);
    ASSERT_EQ(r.points.length(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(r.points[i].x, 2.5 * i, 1e-12);
    // Inserted points get bulges too, which keeps the two arrays parallel.
    EXPECT_EQ(r.bulges.length(), 5);
}

TEST(ConvertPoly, AClosedPolylineComesBackWithoutTheRepeatedFirstPoint) {
    std::unique_ptr<ZcDbPolyline> pl(lightweight({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {}, true));
    Converted plain = convert(pl.get(), 1, 1, 100, 1, 0, 0, 0, 0);
    EXPECT_EQ(plain.points.length(), 4);
    // The closing segment is densified like the others.
    Converted dense = convert(pl.get(), 1, 1, 2, 1, 0, 0, 1, 0);
    // Each side of 4 gets a midpoint under the maximum of 2. The closing side from (0,4) to (0,0)
    // adds its own at (0,2), which ends up last because the first point is not repeated.
    EXPECT_EQ(dense.added, 4);
    ASSERT_EQ(dense.points.length(), 8);
    EXPECT_TRUE(dense.points.last().isEqualTo(ZcGePoint3d(0, 2, 0)));
}

TEST(ConvertPoly, OfTwoEqualVerticesTheFirstGoes) {
    std::unique_ptr<ZcDbPolyline> pl(lightweight({{0, 0}, {5, 0}, {5, 0}, {5, 5}}));
    // At both equal vertices the adjoining legs add up to 5, far above the limit of 0.001. The
    // vertex therefore goes for being a duplicate and not because its legs are short.
    Converted r = convert(pl.get(), 0.001, 0, 100, 1, 1, 0, 0, 0);
    EXPECT_EQ(r.removed, 1);
    ASSERT_EQ(r.points.length(), 3);
    EXPECT_TRUE(r.points[1].isEqualTo(ZcGePoint3d(5, 0, 0)));
}

TEST(ConvertPoly, ThinningByLengthAndByAngle) {
    // Each row switches on one thinning rule and places its limit just either side of the deciding
    // value. By length, the sum of the two legs at a vertex counts. By angle, the legs at vertex 1
    // slope up and down by about 0.573 degrees, so the turn is 1.146 degrees, below 2 but above 1.
    struct Case {
        int byLength, byAngle;
        double minLength, maxAngle;
        int removed;
    };
    // (0,0) (1,0.01) (2,0) (2,10): vertex 1 lies on a short, nearly straight
    // stretch; vertex 2 turns a right angle after a long leg.
    const Case cases[] = {
        {1, 0, 3.0, 0, 1},  // 1 + 1 <= 3
        {1, 0, 1.5, 0, 0},  // 2 > 1.5
        {0, 1, 1, 2.0, 1},  // the turn is about 1.15 degrees
        {0, 1, 1, 1.0, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ZcDbPolyline> pl(lightweight({{0, 0}, {1, 0.01}, {2, 0}, {2, 10}}));
        Converted r =
            convert(pl.get(), c.minLength, c.maxAngle, 100, 1, c.byLength, c.byAngle, 0, 0);
        EXPECT_EQ(r.removed, c.removed) << c.minLength << " " << c.maxAngle;
        EXPECT_EQ(r.points.length(), 4 - c.removed);
    }
}

TEST(ConvertPoly, AVertexBesideAnArcStays) {
    std::unique_ptr<ZcDbPolyline> pl(lightweight({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {0, 0.5, 0, 0}));
    // The limits of 100 and 90 are wide enough to take both inner vertices of this straight row.
    // The bulge of 0.5 on the middle segment is what protects them, since dropping either end
    // would change the arc.
    Converted r = convert(pl.get(), 100, 90, 100, 1, 1, 1, 0, 0);
    // Vertex 1 starts the arc and vertex 2 follows it: neither goes.
    EXPECT_EQ(r.removed, 0);
    EXPECT_EQ(r.points.length(), 4);
}

TEST(ConvertPoly, ArcsBecomeChordsUnlessTheChordIsLongerThanTheDiameter) {
    // A half circle of radius 5 from (0,0) to (10,0).
    std::unique_ptr<ZcDbPolyline> pl(lightweight({{0, 0}, {10, 0}}, {1.0}));
    // No chord of this circle is longer than its diameter of 10, so a maximum of 11 leaves the arc
    // as it is, with its two points and its bulge.
    Converted kept = convert(pl.get(), 1, 1, 100, 11, 0, 0, 0, 1);
    ASSERT_EQ(kept.points.length(), 2);
    EXPECT_EQ(kept.bulges[0], 1.0);
    EXPECT_EQ(kept.added, 0);

    Converted chords = convert(pl.get(), 1, 1, 100, 2, 0, 0, 0, 1);
    // Chords of at most 2 on a half circle of radius 5: n = ceil(5 pi / (10 asin 0.2)) = 8.
    const int n = static_cast<int>(std::ceil(5 * kPi / (10 * std::asin(0.2))));
    // A chord of length 2 spans 2 asin(0.2), about 0.403 radians. The half circle's pi divided by
    // that is 7.8, hence 8 chords and 7 inserted points.
    EXPECT_EQ(chords.added, n - 1);
    ASSERT_EQ(chords.points.length(), n + 1);
    for (int i = 0; i < chords.points.length(); ++i) {
        // The new points lie on the circle itself, 5 away from its centre, and their bulges are
        // cleared because the pieces are now straight.
        EXPECT_NEAR(chords.points[i].distanceTo(ZcGePoint3d(5, 0, 0)), 5.0, 1e-9);
        EXPECT_EQ(chords.bulges[i], 0.0);
        if (i > 0) {
            EXPECT_LE(chords.points[i].distanceTo(chords.points[i - 1]), 2.0 + 1e-9);
        }
    }
    // The counterclockwise half circle runs below the chord.
    EXPECT_LT(chords.points[n / 2].y, 0.0);
}

TEST(ConvertPoly, ReadsTwoAndThreeDimensionalPolylines) {
    ZcDb3dPolyline p3(ZcDb::k3dSimplePoly, {ZcGePoint3d(0, 0, 1), ZcGePoint3d(10, 0, 2)});
    // The segment is about 10.05 long, so a maximum of 4 gives three pieces and two inserted
    // points. Height is interpolated along with x: from 1 to 2 in thirds, the first new point is
    // at 1 + 1/3.
    Converted r3 = convert(&p3, 1, 1, 4, 1, 0, 0, 1, 0);
    EXPECT_EQ(r3.read, 2);
    EXPECT_EQ(r3.points.length(), 4);
    EXPECT_NEAR(r3.points[1].z, 1 + 1.0 / 3, 1e-12);

    ZcDb2dPolyline p2;
    p2.appendVertex(new ZcDb2dVertex(ZcGePoint3d(0, 0, 0), 1.0));
    p2.appendVertex(new ZcDb2dVertex(ZcGePoint3d(2, 0, 0)));
    Converted r2 = convert(&p2, 1, 1, 100, 100, 0, 0, 0, 0);
    EXPECT_EQ(r2.read, 2);
    ASSERT_EQ(r2.bulges.length(), 2);
    // With the chord stage off, the bulge stored on the first vertex comes through unchanged.
    EXPECT_EQ(r2.bulges[0], 1.0);

    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    // A line is no polyline, so the arrays stay empty although all limits are valid.
    Converted none = convert(&line, 1, 1, 1, 1, 0, 0, 0, 0);
    EXPECT_TRUE(none.points.isEmpty());
}

TEST(LoadPoly, TakesTheVerticesOfEachKind) {
    std::unique_ptr<ZcDbPolyline> pl(lightweight({{1, 2}, {3, 4}}));
    // The point already in the array tells replacing from appending: a lightweight polyline clears
    // it, while a 3D polyline adds to what is there, giving 2 + 2 = 4 below. Reusing an array
    // across kinds therefore needs care.
    ZcGePoint3dArray points{ZcGePoint3d(9, 9, 9)};
    tqutLoadPoly(pl.get(), points);
    ASSERT_EQ(points.length(), 2);  // replaced
    EXPECT_TRUE(points[1].isEqualTo(ZcGePoint3d(3, 4, 0)));

    ZcDb3dPolyline p3(ZcDb::k3dSimplePoly, {ZcGePoint3d(0, 0, 1), ZcGePoint3d(1, 0, 2)});
    tqutLoadPoly(&p3, points);
    EXPECT_EQ(points.length(), 4);  // appended
    tqutLoadPoly(nullptr, points);
    EXPECT_EQ(points.length(), 4);
}

TEST(Polyline3d, VerticesByIndexAndTheConversionToTwoDimensions) {
    ZcDb3dPolyline p3(ZcDb::k3dSimplePoly,
                      {ZcGePoint3d(0, 0, 1), ZcGePoint3d(1, 0, 2), ZcGePoint3d(1, 1, 3)}, true);
    EXPECT_TRUE(tqutAcDb3dPolylineGetAt(&p3, 1).isEqualTo(ZcGePoint3d(1, 0, 2)));
    // Index 3 is one past the last vertex. An index out of range gives the origin and no error, so
    // the result looks the same as that of a vertex at the origin.
    EXPECT_TRUE(tqutAcDb3dPolylineGetAt(&p3, 3).isEqualTo(ZcGePoint3d::kOrigin));
    EXPECT_TRUE(
        tqutAcDb3dPolylineSetAt(&p3, 2, ZcGePoint3d(5, 5, 5)).isEqualTo(ZcGePoint3d(5, 5, 5)));
    EXPECT_TRUE(tqutAcDb3dPolylineGetAt(&p3, 2).isEqualTo(ZcGePoint3d(5, 5, 5)));
    EXPECT_TRUE(
        tqutAcDb3dPolylineSetAt(&p3, -1, ZcGePoint3d(5, 5, 5)).isEqualTo(ZcGePoint3d::kOrigin));

    // The conversion creates a new object that the caller must delete, hence the unique_ptr.
    // Heights are dropped, so the vertex set to (5,5,5) comes back as (5,5,0), and the closed
    // state carries over.
    std::unique_ptr<ZcDbPolyline> flat(tqutAcDb3dPolylineConvertTo2d(&p3));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->numVerts(), 3u);
    EXPECT_TRUE(flat->isClosed());
    ZcGePoint3d p;
    flat->getPointAt(2, p);
    EXPECT_TRUE(p.isEqualTo(ZcGePoint3d(5, 5, 0)));
    double w0 = 0, w1 = 0;
    flat->getWidthsAt(0, w0, w1);
    EXPECT_EQ(w0, -1.0);

    ZcDb3dPolyline controls;
    auto* v = new ZcDb3dPolylineVertex(ZcGePoint3d(1, 1, 1));
    // Control vertices shape a spline but do not lie on the drawn curve. A polyline that holds
    // nothing else converts to null, so callers must check the result.
    v->setVertexType(ZcDb::k3dControlVertex);
    controls.appendVertex(v);
    EXPECT_EQ(tqutAcDb3dPolylineConvertTo2d(&controls), nullptr);
}

TEST(PointArrays, ReductionKeepsTheFirstOfEqualPlanPoints) {
    ZcGePoint3dArray points{ZcGePoint3d(0, 0, 1), ZcGePoint3d(1, 0, 0), ZcGePoint3d(0, 0, 5),
                            ZcGePoint3d(1, 0, 0), ZcGePoint3d(2, 2, 2)};
    // Equality looks at x and y alone: (0,0,5) goes because of (0,0,1), and the second (1,0,0)
    // goes as well. The first of each group keeps its place and its height, so z stays 1.
    EXPECT_EQ(tqutReductPoint3dArray(points), 2);
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[0].z, 1.0);
    EXPECT_TRUE(points[2].isEqualTo(ZcGePoint3d(2, 2, 2)));
}

TEST(PointArrays, DuplicateRemovalThroughTheNumericLibrary) {
    ZcGePoint3dArray one{ZcGePoint3d(1, 1, 1)};
    EXPECT_EQ(tqutRemoveDuplicatesPoints3D(one), 0);
    ZcGePoint3dArray points{ZcGePoint3d(0, 0, 0), ZcGePoint3d(3, 0, 0), ZcGePoint3d(0, 0, 7),
                            ZcGePoint3d(3, 4, 0)};
    // Here too (0,0,7) is a duplicate of (0,0,0) despite the three-dimensional type. A single
    // point is returned as it is, with a count of 0.
    EXPECT_EQ(tqutRemoveDuplicatesPoints3D(points), 1);
    EXPECT_EQ(points.length(), 3);
    ZcGePoint2dArray flat{ZcGePoint2d(0, 0), ZcGePoint2d(0, 0), ZcGePoint2d(1, 0)};
    EXPECT_EQ(tqutRemoveDuplicatesPoints2D(flat), 1);
    EXPECT_EQ(flat.length(), 2);
}

TEST(Bulges, FromThreePoints) {
    struct Case {
        ZcGePoint2d a, b, c;
        double bulge;
        int result;
    };
    // The return value is the bulge's sign: -1 for a clockwise arc, 1 for a counterclockwise one,
    // 0 for points in line. A half circle has the bulge tan(180/4 degrees) = 1. Points that
    // coincide define no circle, and the rows fix what happens then: -1 when the first two are
    // equal, 1 when the ends are equal.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {2, 0}, -1.0, -1},
        {{0, 0}, {1, -1}, {2, 0}, 1.0, 1},
        {{0, 0}, {1, 0}, {2, 0}, 0.0, 0},
        {{0, 0}, {0, 0}, {2, 0}, -1.0, -1},
        {{0, 0}, {1, 1}, {0, 0}, 1.0, 1},
        // A quarter circle about the origin, counterclockwise.
        {{1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, std::tan(kPi / 8), 1},
    };
    for (const Case& c : cases) {
        double b = 99;
        EXPECT_EQ(tqutGetBulgeFrom3Point(c.a, c.b, c.c, &b), c.result);
        EXPECT_NEAR(b, c.bulge, 1e-12);
    }
}

TEST(Bulges, FromCurvesAndBackToArcs) {
    double b = 99;
    EXPECT_TRUE(
        tqutGetBulgeFromCurve3d(ZcGeLineSeg3d(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)), &b));
    EXPECT_EQ(b, 0.0);
    // Sizes above 1 are arcs longer than a half circle: a bulge of 2 sweeps 4 atan 2, about 254
    // degrees. Both signs are tried because a clockwise arc must still start and end at the given
    // points.
    for (double bulge : {0.25, -0.25, 1.0, -1.0, 2.0, -3.0}) {
        ZcGeCircArc3d arc;
        ASSERT_TRUE(tqutGetArcByBulge(
            arc, ZcGeLineSeg3d(ZcGePoint3d(1, 1, 0), ZcGePoint3d(5, 2, 0)), bulge));
        EXPECT_TRUE(arc.startPoint().isEqualTo(ZcGePoint3d(1, 1, 0))) << bulge;
        EXPECT_TRUE(arc.endPoint().isEqualTo(ZcGePoint3d(5, 2, 0))) << bulge;
        double back = 0;
        tqutGetBulgeFromCurve3d(arc, &back);
        EXPECT_NEAR(back, bulge, 1e-9);
        // The arc's middle agrees with the three-point bulge.
        const ZcGePoint3d m = arc.evalPoint((arc.startAng() + arc.endAng()) / 2);
        double three = 0;
        // Recomputes the bulge from the start, middle and end, so an arc that bends to the wrong
        // side fails even if its ends are right.
        tqutGetBulgeFrom3Point({1, 1}, {m.x, m.y}, {5, 2}, &three);
        EXPECT_NEAR(three, bulge, 1e-9);
    }
    ZcGeCircArc3d arc;
    // A chord of zero length has no direction and gives no arc.
    EXPECT_FALSE(
        tqutGetArcByBulge(arc, ZcGeLineSeg3d(ZcGePoint3d(1, 1, 0), ZcGePoint3d(1, 1, 0)), 1));
}

TEST(Bulges, ArcByTangentLeavesAlongTheTangent) {
    ZcGeCircArc3d arc;
    // The centre lies on the chord's perpendicular bisector, x = 1, and on the normal to the
    // tangent at the start, y = 0. That gives (1,0) and a radius of 1.
    ASSERT_TRUE(tqutGetArcByTangent(arc, ZcGeVector3d(0, 1, 0),
                                    ZcGeLineSeg3d(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0))));
    // A half circle about (1,0) that leaves upwards.
    EXPECT_TRUE(arc.center().isEqualTo(ZcGePoint3d(1, 0, 0)));
    EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
    EXPECT_NEAR(arc.evalPoint((arc.startAng() + arc.endAng()) / 2).y, 1.0, 1e-9);
    // A tangent along the chord would need an infinite radius, and a zero vector below has no
    // direction, so both are refused.
    EXPECT_FALSE(tqutGetArcByTangent(arc, ZcGeVector3d(1, 0, 0),
                                     ZcGeLineSeg3d(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0))));
    EXPECT_FALSE(tqutGetArcByTangent(arc, ZcGeVector3d(0, 0, 0),
                                     ZcGeLineSeg3d(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0))));
}

TEST(Bulges, SplittingAnArcGivesTheBulgesOfItsParts) {
    // A counterclockwise half circle about the origin split at the top.
    const ZcGeCircArc2d arc(ZcGePoint2d(0, 0), 1.0, 0.0, kPi);
    double b1 = 0, b2 = 0;
    // Each part sweeps a quarter circle, so each bulge is tan(pi / 8), about 0.414. The bulges of
    // the parts do not add up to the whole arc's 1, because the tangent is not linear.
    EXPECT_EQ(tqutSplitArc(arc, ZcGePoint2d(0, 1), &b1, &b2), 1);
    EXPECT_NEAR(b1, std::tan(kPi / 8), 1e-9);
    EXPECT_NEAR(b2, std::tan(kPi / 8), 1e-9);
    // An arc that does not start at angle 0: the first part is still its own.
    const ZcGeCircArc2d turned(ZcGePoint2d(0, 0), 1.0, kPi / 2, 3 * kPi / 2);
    EXPECT_EQ(tqutSplitArc(turned, ZcGePoint2d(-1, 0), &b1, &b2), 1);
    EXPECT_NEAR(b1, std::tan(kPi / 8), 1e-9);
    EXPECT_NEAR(b2, std::tan(kPi / 8), 1e-9);
}

TEST(Sampling, ALineGivesItsEndsByChordHeight) {
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 5, 0));
    ZcGePoint2dArray points;
    // A line never leaves its chord, so its two ends satisfy any positive height.
    EXPECT_TRUE(tqutGetPointsByChordHeight(&line, 0.1, points));
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint2d(0, 0)));
    EXPECT_TRUE(points[1].isEqualTo(ZcGePoint2d(10, 5)));
}

TEST(Sampling, AnArcIsSampledWithinTheChordHeight) {
    ZcDbArc arc(ZcGePoint3d(0, 0, 0), 10.0, 0.0, kPi);
    ZcGePoint2dArray points;
    const double h = 0.1;
    ASSERT_TRUE(tqutGetPointsByChordHeight(&arc, h, points));
    // Each chord's sagitta on a circle: r - sqrt(r^2 - (c/2)^2).
    ASSERT_GE(points.length(), 3);
    // With radius 10 and height 0.1, a chord may be at most 2 sqrt(100 - 9.9^2), about 2.82 long.
    // The small slack in the check allows for rounding in the sampling.
    for (int i = 1; i < points.length(); ++i) {
        const double c = points[i].distanceTo(points[i - 1]);
        EXPECT_LE(10 - std::sqrt(100 - c * c / 4), h + 1e-6);
    }
    // The far end must be among the points even when the spacing does not divide the arc evenly.
    EXPECT_TRUE(points.last().isEqualTo(ZcGePoint2d(-10, 0)));
}

TEST(Sampling, StepsThatDoNotMoveOnProduceNothing) {
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(30, 0, 0));
    struct Case {
        double step, start;
        bool ok;
        int count;
    };
    // The step is a distance along the curve and the start an offset into it. Steps of 10 on a
    // length of 30 give 0, 10 and 20 without the end, and an offset of 5 gives 5, 15 and 25. A
    // zero, negative or NaN step could not advance to the end, so such values are refused with no
    // points.
    const Case cases[] = {{10, 0, true, 3},
                          {10, 5, true, 3},
                          {0, 0, false, 0},
                          {-10, 0, false, 0},
                          {std::nan(""), 0, false, 0},
                          {INFINITY, 0, false, 0},
                          {10, std::nan(""), false, 0}};
    for (const Case& c : cases) {
        ZcGePoint3dArray points;
        EXPECT_EQ(tqutDivideCurve(points, &line, c.step, c.start), c.ok) << c.step;
        ASSERT_EQ(points.length(), c.count) << c.step;
        for (int i = 0; i < c.count; ++i) EXPECT_NEAR(points[i].x, c.start + c.step * i, 1e-12);
    }
    ZcGePoint2dArray heights;
    EXPECT_FALSE(tqutGetPointsByChordHeight(&line, 0.0, heights));
    EXPECT_FALSE(tqutGetPointsByChordHeight(&line, -1.0, heights));
    EXPECT_TRUE(heights.isEmpty());
    ZcDbPoint point;
    ZcGePoint3dArray none;
    // A point entity is not a curve, so there is nothing to divide.
    EXPECT_FALSE(tqutDivideCurve(none, &point, 1.0, 0.0));
}

TEST(EllipticalArc, IsDrawnWithItsLongerAxisAndNothingForAZeroRadius) {
    tqheadless::RecordingWorldDraw draw;
    tqutDrawEllipticalArc(&draw, ZcGePoint3d(0, 0, 0), 0.0, 2.0, 0, kPi);
    EXPECT_TRUE(draw.primitives().empty());
    // The negative x radius counts by its size, 1. The y radius of 2 is the larger, so the long
    // axis of the drawn ellipse runs along y.
    tqutDrawEllipticalArc(&draw, ZcGePoint3d(0, 0, 0), -1.0, 2.0, 0, kPi);
    ASSERT_EQ(draw.primitives().size(), 1u);
    // Every drawn point lies on x^2 + (y/2)^2 = 1.
    for (const ZcGePoint3d& p : draw.primitives()[0].points)
        EXPECT_NEAR(p.x * p.x + p.y * p.y / 4, 1.0, 1e-9);
}

}  // namespace
