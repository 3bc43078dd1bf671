// TqMtMathematics: clipping by boxes and contours, point location and the
// cartogram topology, with their result code tables.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "tqmathematics/tqmtcontourlocation.h"
#include "tqmathematics/tqmtmathematics.h"

namespace {

// Points are appended in the order given and nothing is closed, so a caller that wants a closed
// contour repeats its first point.
ZcGePolyline3d poly3(std::initializer_list<ZcGePoint3d> pts) {
    ZcGePolyline3d p;
    for (const auto& q : pts) p.appendFitPoint(q);
    return p;
}

// The corners run counter-clockwise and the first is repeated at the end, which gives five points
// and a positive areaOf().
ZcGePolyline3d square(double x0, double y0, double size, double z = 0) {
    return poly3({{x0, y0, z},
                  {x0 + size, y0, z},
                  {x0 + size, y0 + size, z},
                  {x0, y0 + size, z},
                  {x0, y0, z}});
}

// The clipping routines hand over heap objects as void pointers, and the caller has to delete
// them. T must be the type the routine created, ZcGePolyline3d or ZcGePolyline2d, as the cast
// cannot check it. The array itself keeps its pointers, so taking from it twice without a new call
// in between would delete the pieces twice.
template <class T>
std::vector<std::unique_ptr<T>> takeSurfaceClipping(ZcArray<void*>& a) {
    std::vector<std::unique_ptr<T>> v;
    for (int i = 0; i < a.length(); ++i) v.emplace_back(static_cast<T*>(a[i]));
    return v;
}

// Shoelace sum over consecutive points. No closing side is added, so the polyline must repeat its
// first point. For square(0, 0, 10) two sides give 100 each and the others 0, hence 200 / 2 = 100;
// clockwise order would give -100.
double areaOf(const ZcGePolyline3d& p) {
    double a = 0;
    for (int i = 0; i + 1 < p.numFitPoints(); ++i) {
        ZcGePoint3d u = p.fitPointAt(i), w = p.fitPointAt(i + 1);
        a += u.x * w.y - w.x * u.y;
    }
    return a / 2;
}

// The tolerance of 0.0001 is what the point location table below relies on when it probes just
// inside and just outside of it.
TEST(SurfaceClipping, NewInstanceCarriesTheTolerance) {
    TqMtMathematics m, n;
    EXPECT_EQ(m.tolerance(), 0.0001);
    n = m;
    EXPECT_EQ(n.tolerance(), 0.0001);
}

TEST(SurfaceClipping, ClippingObjectCodeTable) {
    TqMtMathematics m;
    ZcArray<void*> pieces;
    // Code 1 refuses the contour, 2 refuses the object, 3 means that nothing lies inside, and 0
    // comes with pieces. The refused cases must stay first: pieces is shared by all cases and
    // still holds old pointers after a case that gave some, so a later refusal would find more
    // than the single dummy. The line going in and out twice is cut at (0, 2), (5, 10) and (8, 10)
    // and ends inside, which makes two pieces.
    struct Case {
        const char* name;
        ZcGePolyline3d contour, object;
        int code, pieces;
    } cases[] = {
        {"contour under 3 points", poly3({{0, 0, 0}, {1, 0, 0}}), poly3({{0, 0, 0}, {1, 1, 0}}), 1,
         0},
        {"object under 2 points", square(0, 0, 10), poly3({{1, 1, 0}}), 2, 0},
        {"wholly inside", square(0, 0, 10), poly3({{1, 1, 1}, {5, 2, 2}, {8, 8, 3}}), 0, 1},
        {"wholly outside", square(0, 0, 10), poly3({{20, 1, 0}, {30, 5, 0}}), 3, 0},
        {"crossing twice", square(0, 0, 10), poly3({{-5, 5, 0}, {15, 5, 20}}), 0, 1},
        {"in and out twice", square(0, 0, 10),
         poly3({{-5, 2, 0}, {5, 2, 0}, {5, 20, 0}, {8, 20, 0}, {8, 5, 0}}), 0, 2},
        {"touching a corner from outside", square(0, 0, 10),
         poly3({{-5, 5, 0}, {0, 0, 0}, {-5, -5, 0}}), 3, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int dummy = 0;
        pieces.append(&dummy);  // emptied once the input checks pass
        int code = m.tqmtClippingObject(c.contour, c.object, pieces);
        EXPECT_EQ(code, c.code);
        // A refused call leaves the dummy in the array. It is the address of a local variable, so
        // it is dropped here by resetting the length and must not reach takeSurfaceClipping(),
        // which would delete it.
        if (code == 1 || code == 2) {
            EXPECT_EQ(pieces.length(), 1) << "untouched before the checks pass";
            pieces.setLogicalLength(0);
            continue;
        }
        auto owned = takeSurfaceClipping<ZcGePolyline3d>(pieces);
        EXPECT_EQ(int(owned.size()), c.pieces);
    }
}

TEST(SurfaceClipping, ObjectWhollyInsideComesBackWithAllItsPointsAndHeights) {
    TqMtMathematics m;
    ZcArray<void*> pieces;
    ZcGePolyline3d obj = poly3({{1, 1, 1}, {5, 2, 2}, {8, 8, 3}});
    ASSERT_EQ(m.tqmtClippingObject(square(0, 0, 10), obj, pieces), 0);
    auto owned = takeSurfaceClipping<ZcGePolyline3d>(pieces);
    ASSERT_EQ(owned.size(), 1u);
    ASSERT_EQ(owned[0]->numFitPoints(), 3);
    // Exact equality: an object that crosses no side is handed back with its coordinates
    // unchanged, not recomputed.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(owned[0]->fitPointAt(i), obj.fitPointAt(i));
}

TEST(SurfaceClipping, CrossingPointsCarryTheObjectsHeight) {
    TqMtMathematics m;
    ZcArray<void*> pieces;
    // Height is interpolated along the segment. It rises by 20 over 20 in x, so the cut at x = 0
    // is a quarter of the way with z = 5, and the cut at x = 10 is three quarters of the way with
    // z = 15.
    ASSERT_EQ(m.tqmtClippingObject(square(0, 0, 10), poly3({{-5, 5, 0}, {15, 5, 20}}), pieces), 0);
    auto owned = takeSurfaceClipping<ZcGePolyline3d>(pieces);
    ASSERT_EQ(owned.size(), 1u);
    ASSERT_EQ(owned[0]->numFitPoints(), 2);
    EXPECT_NEAR(owned[0]->fitPointAt(0).x, 0, 1e-12);
    EXPECT_NEAR(owned[0]->fitPointAt(0).z, 5, 1e-12);
    EXPECT_NEAR(owned[0]->fitPointAt(1).x, 10, 1e-12);
    EXPECT_NEAR(owned[0]->fitPointAt(1).z, 15, 1e-12);
}

TEST(SurfaceClipping, ClippingContourCodeTable) {
    TqMtMathematics m;
    // Codes 1 and 2 name the contour that is too short, and 3 means no common area. Contact along
    // an edge or at a corner counts as 3, not as a piece of zero area. The overlapping squares
    // share 5 to 10 in both x and y, hence 25.
    struct Case {
        const char* name;
        ZcGePolyline3d first, second;
        int code;
        double area;
    } cases[] = {
        {"first under 3 points", poly3({{0, 0, 0}, {1, 0, 0}}), square(0, 0, 1), 1, 0},
        {"second under 3 points", square(0, 0, 1), poly3({{0, 0, 0}, {1, 0, 0}}), 2, 0},
        {"overlapping", square(0, 0, 10, 7), square(5, 5, 10, 3), 0, 25},
        {"second inside first", square(0, 0, 10), square(2, 2, 3, 4), 0, 9},
        {"first inside second", square(2, 2, 3), square(0, 0, 10), 0, 9},
        {"disjoint", square(0, 0, 1), square(5, 5, 1), 3, 0},
        {"touching along an edge", square(0, 0, 10), square(10, 0, 10), 3, 0},
        {"sharing a corner only", square(0, 0, 10), square(10, 10, 10), 3, 0},
        {"equal", square(0, 0, 10), square(0, 0, 10), 0, 100},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new array for each case, so unlike in the object table the order of the cases does not
        // matter.
        ZcArray<void*> pieces;
        int code = m.tqmtClippingContour(c.first, c.second, pieces);
        EXPECT_EQ(code, c.code);
        auto owned = takeSurfaceClipping<ZcGePolyline3d>(pieces);
        double area = 0;
        for (auto& p : owned) {
            // The direction in which a piece runs is left open, so its area is taken without sign.
            // The closure checked next is also what areaOf() needs to be right.
            area += std::fabs(areaOf(*p));
            EXPECT_EQ(p->fitPointAt(0), p->fitPointAt(p->numFitPoints() - 1)) << "closed";
            // Heights are dropped: the inputs at z 7, 3 and 4 all give pieces at 0.
            for (int i = 0; i < p->numFitPoints(); ++i) EXPECT_EQ(p->fitPointAt(i).z, 0.0);
        }
        EXPECT_NEAR(area, c.area, 1e-9);
    }
}

TEST(SurfaceClipping, SecondContourInsideComesBackAsItself) {
    TqMtMathematics m;
    ZcArray<void*> pieces;
    ZcGePolyline3d inner = square(2, 2, 3, 4);
    ASSERT_EQ(m.tqmtClippingContour(square(0, 0, 10), inner, pieces), 0);
    auto owned = takeSurfaceClipping<ZcGePolyline3d>(pieces);
    ASSERT_EQ(owned.size(), 1u);
    ASSERT_EQ(owned[0]->numFitPoints(), 5);
    // The piece may start at another corner or run the other way, so each corner is looked up
    // instead of being compared by index. Only x and y can match, because the height 4 of the
    // inner contour becomes 0.
    for (int i = 0; i < 4; ++i) {
        ZcGePoint3d p = owned[0]->fitPointAt(i);
        bool found = false;
        for (int k = 0; k < 4; ++k)
            found |= p.x == inner.fitPointAt(k).x && p.y == inner.fitPointAt(k).y;
        EXPECT_TRUE(found);
    }
}

TEST(SurfaceClipping, PointLocationCodeTable) {
    TqMtMathematics m;
    // Locations are 0 for outside, 1 for inside and 2 for on the border; -1 is the starting value,
    // which a refused contour leaves in place. The border is a band: 10.00005 is 0.00005 from the
    // edge x = 10 and counts as on it, while 10.001 is ten tolerances away and is outside. An open
    // contour is located as if its last point were joined to its first.
    struct Case {
        const char* name;
        ZcGePolyline3d contour;
        ZcGePoint3d point;
        int code, location;
    } cases[] = {
        {"short contour", poly3({{0, 0, 0}, {1, 1, 0}}), {0, 0, 0}, 1, -1},
        {"inside", square(0, 0, 10), {5, 5, 0}, 0, 1},
        {"inside, z ignored", square(0, 0, 10), {5, 5, 1e6}, 0, 1},
        {"outside", square(0, 0, 10), {15, 5, 0}, 0, 0},
        {"on an edge", square(0, 0, 10), {10, 5, 0}, 0, 2},
        {"on a corner", square(0, 0, 10), {0, 0, 0}, 0, 2},
        {"within the tolerance of an edge", square(0, 0, 10), {10.00005, 5, 0}, 0, 2},
        {"just beyond the tolerance", square(0, 0, 10), {10.001, 5, 0}, 0, 0},
        {"open contour", poly3({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), {5, 5, 0}, 0, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int location = -1;
        EXPECT_EQ(m.tqmtPointLocationContour(c.contour, c.point, location), c.code);
        EXPECT_EQ(location, c.location);
    }
}

// A contour made ready once answers every point as the location of the
// contour and the point together: random contours, open and closed, some
// crossing themselves, some with repeated and collinear points, against
// random points, the corners, points on the edges and the edges' middles
// shifted by about the tolerance.
TEST(SurfaceClipping, APreparedContourLocatesAsTheWholeCall) {
    // The seed is fixed so that a failing round, named by the trace, comes up again on the next
    // run.
    std::mt19937 random(2055);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TqMtMathematics m;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        ZcGePolyline3d contour;
        // One to nine corners. The smallest counts are wanted: they reach the code for a contour
        // that is too short, which both ways must return alike.
        const int n = 1 + static_cast<int>(unit(random) * 9);
        std::vector<ZcGePoint3d> corners;
        for (int i = 0; i < n; ++i) {
            // Rounding to whole numbers from 0 to 20 makes collinear corners and edges through
            // other corners frequent, which full random doubles would hardly ever give.
            ZcGePoint3d p(std::round(unit(random) * 20.0), std::round(unit(random) * 20.0),
                          unit(random));
            if (i > 0 && unit(random) < 0.1) p = corners.back();
            corners.push_back(p);
            contour.appendFitPoint(p);
        }
        if (unit(random) < 0.6) contour.appendFitPoint(corners.front());
        const TqMtContourLocation prepared(contour, m.tolerance());
        std::vector<ZcGePoint3d> probes;
        for (int k = 0; k < 30; ++k)
            probes.emplace_back(unit(random) * 24.0 - 2.0, unit(random) * 24.0 - 2.0, 0.0);
        for (std::size_t i = 0; i < corners.size(); ++i) {
            // The index wraps round to the first corner, so the closing side is probed as well,
            // whether or not the contour repeats its first point.
            const ZcGePoint3d a = corners[i], b = corners[(i + 1) % corners.size()];
            probes.push_back(a);
            // The shift goes to x and, negated, to y. Against a horizontal or vertical edge 0.5e-4
            // stays within the tolerance of 1e-4 and 2e-4 leaves it, so the probes fall on both
            // sides of the limit.
            for (double t : {0.5, 0.25})
                for (double shift : {0.0, 0.5e-4, 2e-4, -0.5e-4, -2e-4})
                    probes.emplace_back(a.x + t * (b.x - a.x) + shift,
                                        a.y + t * (b.y - a.y) - shift, 0.0);
        }
        for (const ZcGePoint3d& p : probes) {
            // Both outputs start at -1, so a case where one way writes a location and the other
            // does not is caught too.
            int whole = -1, ready = -1;
            const int wholeCode = m.tqmtPointLocationContour(contour, p, whole);
            EXPECT_EQ(prepared.locate(p, ready), wholeCode) << p.x << " " << p.y;
            EXPECT_EQ(ready, whole) << p.x << " " << p.y;
        }
    }
}

TEST(SurfaceClipping, ClipLineTable) {
    const ZcGeBoundBlock2d box({0, 0}, {10, 10});
    // The end points are both input and output. When the result is false they must come back as
    // given, so those rows repeat their input. The line from (-2, 9) to (1, 12) misses the box
    // although its x and y ranges both overlap it: at x = 0 it is already at y = 11. Touching a
    // corner counts as a hit and shrinks the segment to one point.
    struct Case {
        const char* name;
        ZcGePoint3d a, b;
        bool result;
        ZcGePoint3d ea, eb;
    } cases[] = {
        {"crossing keeps its direction", {-5, 5, 1}, {15, 5, 2}, true, {0, 5, 1}, {10, 5, 2}},
        {"crossing the other way", {15, 5, 1}, {-5, 5, 2}, true, {10, 5, 1}, {0, 5, 2}},
        {"wholly inside", {1, 1, 3}, {9, 2, 4}, true, {1, 1, 3}, {9, 2, 4}},
        {"wholly outside", {11, 1, 3}, {19, 2, 4}, false, {11, 1, 3}, {19, 2, 4}},
        {"passing a corner outside", {-2, 9, 0}, {1, 12, 0}, false, {-2, 9, 0}, {1, 12, 0}},
        {"touching a corner", {-5, 5, 0}, {5, -5, 0}, true, {0, 0, 0}, {0, 0, 0}},
        {"along an edge", {-5, 10, 0}, {5, 10, 0}, true, {0, 10, 0}, {5, 10, 0}},
        {"diagonal", {-1, -1, 0}, {11, 11, 0}, true, {0, 0, 0}, {10, 10, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZcGePoint3d a = c.a, b = c.b;
        EXPECT_EQ(TqMtMathematics::tqmtClipLine(box, a, b), c.result);
        EXPECT_NEAR(a.x, c.ea.x, 1e-12);
        EXPECT_NEAR(a.y, c.ea.y, 1e-12);
        // Heights are compared exactly, since an end moved onto the box keeps its old z: (-5, 5,
        // 1) becomes (0, 5, 1). This differs from tqmtClippingObject, which interpolates.
        EXPECT_EQ(a.z, c.ea.z);
        EXPECT_NEAR(b.x, c.eb.x, 1e-12);
        EXPECT_NEAR(b.y, c.eb.y, 1e-12);
        EXPECT_EQ(b.z, c.eb.z);
    }
}

TEST(SurfaceClipping, ClipPlinesInsideAndOutside) {
    ZcArray<ZcGePoint2d> contour{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ZcArray<ZcGePoint2d> line{{-5, 5}, {15, 5}};
    ZcArray<void*> pieces;
    // The last argument chooses the part that is returned: true for what lies inside the contour,
    // false for what lies outside.
    ASSERT_TRUE(TqMtMathematics::tqmtClipPlines(contour, line, pieces, true));
    {
        auto owned = takeSurfaceClipping<ZcGePolyline2d>(pieces);
        ASSERT_EQ(owned.size(), 1u);
        EXPECT_EQ(owned[0]->fitPointAt(0), ZcGePoint2d(0, 5));
        EXPECT_EQ(owned[0]->fitPointAt(1), ZcGePoint2d(10, 5));
    }
    // The array is reused without being cleared. Its old piece was deleted at the end of the block
    // above, so the call has to empty the array before adding the two outer parts, (-5, 5) to (0,
    // 5) and (10, 5) to (15, 5), in the order of the line.
    ASSERT_TRUE(TqMtMathematics::tqmtClipPlines(contour, line, pieces, false));
    {
        auto owned = takeSurfaceClipping<ZcGePolyline2d>(pieces);
        ASSERT_EQ(owned.size(), 2u);
        EXPECT_EQ(owned[0]->fitPointAt(0), ZcGePoint2d(-5, 5));
        EXPECT_EQ(owned[1]->fitPointAt(1), ZcGePoint2d(15, 5));
    }
    ZcArray<ZcGePoint2d> inner{{2, 2}, {8, 8}};
    EXPECT_FALSE(TqMtMathematics::tqmtClipPlines(contour, inner, pieces, false))
        << "nothing outside";
    // The array still held the two deleted pieces before the call, so a length of 0 shows that it
    // is emptied even when the result is false.
    EXPECT_EQ(pieces.length(), 0);
    ZcArray<ZcGePoint2d> shortContour{{0, 0}, {1, 1}};
    EXPECT_FALSE(TqMtMathematics::tqmtClipPlines(shortContour, line, pieces, true));
}

TEST(SurfaceClipping, ClipPlinesOnPolylinesClosesTheContour) {
    ZcGePolyline2d contour, line;
    // Four corners without a repeat of the first; the side from (0, 10) back to (0, 0) is left for
    // the routine to supply.
    for (ZcGePoint2d p :
         {ZcGePoint2d(0, 0), ZcGePoint2d(10, 0), ZcGePoint2d(10, 10), ZcGePoint2d(0, 10)})
        contour.appendFitPoint(p);
    line.appendFitPoint({5, -5});
    line.appendFitPoint({5, 15});
    ZcArray<void*> pieces;
    ASSERT_TRUE(TqMtMathematics::tqmtClipPlines(contour, line, pieces, true));
    auto owned = takeSurfaceClipping<ZcGePolyline2d>(pieces);
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0]->fitPointAt(0), ZcGePoint2d(5, 0));
    EXPECT_EQ(owned[0]->fitPointAt(1), ZcGePoint2d(5, 10));
}

TEST(SurfaceCartogram, SharedVerticesWithinTheToleranceGetOneIndex) {
    ZcArray<ZcGePolyline3d> polys;
    polys.append(poly3({{0, 0, 1}, {10, 0, 2}, {10, 10, 3}, {0, 0, 1}}));
    // The first and third vertices are 0.00001 off (10, 0) and (10, 10), within the tolerance of
    // 0.001, so they reuse indexes 1 and 2. The vertex (20, 0) is new and becomes 3.
    polys.append(poly3({{10.00001, -0.00001, 9}, {20, 0, 0}, {10, 9.99999, 7}}));
    ZcArray<ZcGePoint3d> points;
    ZcArray<int> indexes;
    TqMtMathematics::tqmtGetCartogramPolygonsTopologyIndexes(polys, points, indexes, 0.001);
    ASSERT_EQ(points.length(), 4);
    // INT_MIN ends the run of each polygon. The length is therefore the vertex count plus the
    // polygon count: 7 + 2 = 9.
    ZcArray<int> expected{0, 1, 2, 0, INT_MIN, 1, 3, 2, INT_MIN};
    ASSERT_EQ(indexes.length(), expected.length());
    for (int i = 0; i < expected.length(); ++i) EXPECT_EQ(indexes[i], expected[i]) << i;
    EXPECT_EQ(points[1].z, 2.0) << "the first occurrence's z is kept";
}

TEST(SurfaceCartogram, ToleranceAppliesToXAndYSeparately) {
    ZcArray<ZcGePolyline3d> polys;
    // The second vertex is close to the first in x but 0.5 away in y, so it stays separate. The
    // third is 0.0005 away in both and takes index 0.
    polys.append(poly3({{0, 0, 0}, {0.0005, 0.5, 0}, {0.0005, 0.0005, 0}}));
    polys.append(ZcGePolyline3d());
    ZcArray<ZcGePoint3d> points;
    ZcArray<int> indexes;
    TqMtMathematics::tqmtGetCartogramPolygonsTopologyIndexes(polys, points, indexes, 0.001);
    // The second INT_MIN belongs to the empty polygon, which adds no index but still gets its end
    // mark, so runs can be matched to polygons by counting marks.
    ZcArray<int> expected{0, 1, 0, INT_MIN, INT_MIN};
    ASSERT_EQ(indexes.length(), expected.length());
    for (int i = 0; i < expected.length(); ++i) EXPECT_EQ(indexes[i], expected[i]) << i;
    indexes.setLogicalLength(0);
    points.setLogicalLength(0);
    TqMtMathematics::tqmtGetCartogramPolygonsTopologyIndexes(polys, points, indexes, 0.0);
    EXPECT_EQ(points.length(), 3) << "a tolerance of 0 welds only equal points";
    ZcArray<ZcGePolyline3d> none;
    points.setLogicalLength(0);
    indexes.setLogicalLength(0);
    TqMtMathematics::tqmtGetCartogramPolygonsTopologyIndexes(none, points, indexes, 0.1);
    EXPECT_EQ(points.length(), 0);
    EXPECT_EQ(indexes.length(), 0);
}

TEST(SurfaceCartogram, ManyPolygonsWeldEveryRepeatedVertex) {
    // A grid of unit squares drawn independently with small jitter: the
    // (n+1)^2 grid nodes are the only distinct points.
    const int n = 12;
    ZcArray<ZcGePolyline3d> polys;
    unsigned seed = 1;
    auto jitter = [&]() {
        seed = seed * 1103515245u + 12345u;
        // The jitter runs from 0 to 0.0000999. Copies of one grid node thus differ by less than
        // 0.0001 in x and y, well below the tolerance of 0.001, while different nodes stay about 1
        // apart. The unsigned product wraps round by definition, so the sequence is repeatable.
        return ((seed >> 8) % 1000) * 1e-7;
    };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            polys.append(poly3({{i + jitter(), j + jitter(), 0},
                                {i + 1 + jitter(), j + jitter(), 0},
                                {i + 1 + jitter(), j + 1 + jitter(), 0},
                                {i + jitter(), j + 1 + jitter(), 0}}));
    ZcArray<ZcGePoint3d> points;
    ZcArray<int> indexes;
    TqMtMathematics::tqmtGetCartogramPolygonsTopologyIndexes(polys, points, indexes, 0.001);
    // The 144 squares have 576 corners, which must weld down to 13 * 13 = 169 points. Each square
    // still writes its four indexes and an end mark, hence 144 * 5 = 720 entries.
    EXPECT_EQ(points.length(), (n + 1) * (n + 1));
    EXPECT_EQ(indexes.length(), n * n * 5);
}

}  // namespace
