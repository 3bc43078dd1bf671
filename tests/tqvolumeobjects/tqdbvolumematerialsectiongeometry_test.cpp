// The area geometry of material sections: joining boundary lines, their
// envelopes, the polygons between them, cutting a polyline at an offset
// and the elevation of a polyline at an offset.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "vlsectiontesting.h"
#include "zrx/db/zdbpolyline.h"

namespace {

using tqvltest::isClosedRing;
using tqvltest::line;
using tqvltest::Probe;
using tqvltest::samePoints;
using tqvltest::shoelace;
using PointLists = TqDbVolumeMaterialSection::PointLists;

// The y of a boundary line at x, linear between its points; the first of
// two points at the same x answers there.
double yOn(const ZcGePoint2dArray& points, double x) {
    for (int i = 0; i + 1 < points.length(); ++i) {
        const ZcGePoint2d& p = points[i];
        const ZcGePoint2d& q = points[i + 1];
        if (x < p.x || x > q.x) continue;
        if (q.x == p.x) return p.y;
        return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
    }
    return NAN;
}

// ---- Two lines joined

TEST(MaterialAreaJoin, ALowerLineWhollyBelowTheUpperOneGivesOnePolygonInTheFirstArea) {
    const ZcGePoint2dArray lower = line({{0, 0}, {5, -1}, {10, 0}});
    const ZcGePoint2dArray upper = line({{0, 3}, {10, 3}});
    PointLists out, first, second;
    ASSERT_TRUE(Probe::joinSurfacePolyline(lower, upper, out, true, &first, &second));
    ASSERT_EQ(first.length(), 1);
    EXPECT_TRUE(second.isEmpty());
    EXPECT_TRUE(isClosedRing(first[0]));
    // 10 × 3 above zero and the dip's triangle 10 × 1 / 2 below it.
    EXPECT_NEAR(shoelace(first[0]), 35.0, 1e-9);
    // The upper envelope is the upper line.
    ASSERT_EQ(out.length(), 1);
    for (double x : {0.0, 2.5, 5.0, 7.5, 10.0}) EXPECT_NEAR(yOn(out[0], x), 3.0, 1e-9) << x;
    // The lower envelope is the lower line; without lists no polygon is kept.
    PointLists low;
    ASSERT_TRUE(Probe::joinSurfacePolyline(lower, upper, low, false, nullptr, nullptr));
    for (double x : {0.0, 2.5, 5.0, 7.5, 10.0})
        EXPECT_NEAR(yOn(low[0], x), yOn(lower, x), 1e-9) << x;
}

// A road's top starts where its side slope meets the ground: on the ground
// line, a hair off it by rounding (the figures of a section of a road's
// surface far out from the drawing's origin). The crossing found there
// splits a sliver off the one line only; the area between the lines is
// still the top's height over the ground, summed along it.
TEST(MaterialAreaJoin, ALineStartingOnTheOtherAHairOffStillGivesTheAreaBetweenThem) {
    const ZcGePoint2dArray lower =
        line({{-15.0, 103.500000099597}, {15.00000000002786, 97.500000073667834}});
    const ZcGePoint2dArray upper = line({{-3.828571302882668, 101.2657143503194},
                                         {-3.500000000108782, 101.43000000125903},
                                         {0.00000000001393, 101.50000000125902},
                                         {3.50000000013177, 101.43000000125903},
                                         {8.933333075226454, 98.713333464346817}});
    // The top's height over the ground, exact between the top's points (the
    // ground is straight).
    double expected = 0.0;
    for (int i = 0; i + 1 < upper.length(); ++i) {
        const double h0 = upper[i].y - yOn(lower, upper[i].x);
        const double h1 = upper[i + 1].y - yOn(lower, upper[i + 1].x);
        expected += (h0 + h1) / 2 * (upper[i + 1].x - upper[i].x);
    }
    ASSERT_GT(expected, 10.0);
    PointLists out, first, second;
    ASSERT_TRUE(Probe::joinSurfacePolyline(lower, upper, out, true, &first, &second));
    double area = 0.0;
    for (const ZcGePoint2dArray& polygon : first) area += shoelace(polygon);
    EXPECT_NEAR(area, expected, 1e-6);
    for (const ZcGePoint2dArray& polygon : second) EXPECT_NEAR(shoelace(polygon), 0.0, 1e-6);
}

TEST(MaterialAreaJoin, LinesCrossingOnceGiveOnePolygonOnEachSide) {
    const ZcGePoint2dArray lower = line({{0, 0}, {10, 4}});
    const ZcGePoint2dArray upper = line({{0, 2}, {10, 2}});
    PointLists out, first, second;
    ASSERT_TRUE(Probe::joinSurfacePolyline(lower, upper, out, true, &first, &second));
    ASSERT_EQ(first.length(), 1);
    ASSERT_EQ(second.length(), 1);
    // They cross at x = 5: two triangles of 5 × 2 / 2.
    EXPECT_NEAR(shoelace(first[0]), 5.0, 1e-9);
    EXPECT_NEAR(shoelace(second[0]), 5.0, 1e-9);
    for (const ZcGePoint2d& p : first[0]) EXPECT_LE(p.x, 5.0 + 1e-9);
    for (const ZcGePoint2d& p : second[0]) EXPECT_GE(p.x, 5.0 - 1e-9);
    // The upper envelope: the level line, then the rising one.
    ASSERT_EQ(out.length(), 1);
    for (double x : {0.0, 2.0, 5.0, 7.0, 10.0})
        EXPECT_NEAR(yOn(out[0], x), std::max(0.4 * x, 2.0), 1e-9) << x;
}

TEST(MaterialAreaJoin, LinesOneAfterTheOtherJoinOnlyWhereTheyMeet) {
    struct Case {
        const char* what;
        ZcGePoint2dArray a, b;
        bool joined;
        int lines;   // in `out`
        int points;  // of its first line
    };
    const Case cases[] = {
        {"apart", line({{0, 0}, {5, 1}}), line({{6, 0}, {10, 1}}), false, 2, 2},
        {"meeting", line({{0, 0}, {5, 1}}), line({{5, 1}, {10, 0}}), true, 1, 3},
        {"meeting, b first", line({{5, 1}, {10, 0}}), line({{0, 0}, {5, 1}}), true, 1, 3},
        {"same offset, other elevation", line({{0, 0}, {5, 1}}), line({{5, 2}, {10, 0}}), false, 1,
         4},
    };
    for (const Case& c : cases) {
        PointLists out, first, second;
        EXPECT_EQ(Probe::joinSurfacePolyline(c.a, c.b, out, true, &first, &second), c.joined)
            << c.what;
        ASSERT_EQ(out.length(), c.lines) << c.what;
        EXPECT_EQ(out[0].length(), c.points) << c.what;
        EXPECT_TRUE(first.isEmpty() && second.isEmpty()) << c.what;
        // A joined line runs by increasing offset from the one that starts first.
        if (c.joined) {
            EXPECT_EQ(out[0].first(), ZcGePoint2d(0, 0)) << c.what;
            EXPECT_EQ(out[0].last(), ZcGePoint2d(10, 0)) << c.what;
        }
    }
}

TEST(MaterialAreaJoin, OverlappingLinesKeepTheOverhangsOfEither) {
    const ZcGePoint2dArray a = line({{0, 0}, {10, 0}});
    const ZcGePoint2dArray b = line({{5, 1}, {15, 1}});
    PointLists upper, lower, first, second;
    ASSERT_TRUE(Probe::joinSurfacePolyline(a, b, upper, true, &first, &second));
    ASSERT_TRUE(Probe::joinSurfacePolyline(a, b, lower, false, nullptr, nullptr));
    // Upper: a alone, the step up to b where both are, b alone.
    EXPECT_TRUE(samePoints(upper[0], line({{0, 0}, {5, 0}, {5, 1}, {10, 1}, {15, 1}})));
    // Lower: a wherever it is, then the step up to b's overhang.
    EXPECT_TRUE(samePoints(lower[0], line({{0, 0}, {5, 0}, {10, 0}, {10, 1}, {15, 1}})));
    // Between them where both are: 5 × 1, a below b.
    ASSERT_EQ(first.length(), 1);
    EXPECT_TRUE(second.isEmpty());
    EXPECT_NEAR(shoelace(first[0]), 5.0, 1e-9);
}

TEST(MaterialAreaJoin, LinesWithinTheToleranceJoinWithoutAPolygon) {
    const ZcGePoint2dArray a = line({{0, 0}, {4, 1}, {10, 0}});
    PointLists out, first, second;
    ASSERT_TRUE(Probe::joinSurfacePolyline(a, a, out, true, &first, &second));
    EXPECT_TRUE(first.isEmpty());
    EXPECT_TRUE(second.isEmpty());
    EXPECT_TRUE(samePoints(out[0], a));
    const ZcGePoint2dArray near = line({{0, 1e-12}, {4, 1 + 1e-12}, {10, 1e-12}});
    out.removeAll();
    ASSERT_TRUE(Probe::joinSurfacePolyline(a, near, out, false, &first, &second));
    EXPECT_TRUE(first.isEmpty());
    EXPECT_TRUE(second.isEmpty());
}

// ---- Envelopes of many lines

TEST(MaterialAreaEnvelope, LinesMeetingEndToEndBecomeOneInAnyOrder) {
    PointLists lines;
    lines.append(line({{10, 0}, {20, 0}}));
    lines.append(line({{40, 0}, {50, 0}}));
    lines.append(line({{0, 0}, {10, 0}}));
    lines.append(line({{20, 0}, {30, 1}}));
    PointLists out;
    Probe::createSurfacePolyline(lines, out, true);
    ASSERT_EQ(out.length(), 2);
    const ZcGePoint2dArray& joined = out[0].length() > out[1].length() ? out[0] : out[1];
    EXPECT_TRUE(samePoints(joined, line({{0, 0}, {10, 0}, {20, 0}, {30, 1}})));
    // The same offset at another elevation stays apart.
    PointLists stepped;
    stepped.append(line({{0, 0}, {5, 1}}));
    stepped.append(line({{5, 2}, {10, 0}}));
    Probe::createSurfacePolyline(stepped, out, true);
    EXPECT_EQ(out.length(), 2);
}

TEST(MaterialAreaEnvelope, OverlappingLinesGiveTheirUpperOrLowerEnvelope) {
    PointLists lines;
    lines.append(line({{0, 0}, {10, 4}}));
    lines.append(line({{0, 2}, {10, 2}}));
    lines.append(line({{8, 3}, {20, 3}}));
    PointLists upper, lower;
    Probe::createSurfacePolyline(lines, upper, true);
    Probe::createSurfacePolyline(lines, lower, false);
    ASSERT_EQ(upper.length(), 1);
    ASSERT_EQ(lower.length(), 1);
    auto highest = [&](double x) {
        double best = -1e300;
        for (const ZcGePoint2dArray& l : lines)
            if (x >= l.first().x && x <= l.last().x) best = std::max(best, yOn(l, x));
        return best;
    };
    auto lowest = [&](double x) {
        double best = 1e300;
        for (const ZcGePoint2dArray& l : lines)
            if (x >= l.first().x && x <= l.last().x) best = std::min(best, yOn(l, x));
        return best;
    };
    // Away from the steps at the overhangs' starts and ends.
    for (double x : {0.5, 3.0, 5.0, 7.0, 8.5, 9.0, 9.5, 12.0, 19.5}) {
        EXPECT_NEAR(yOn(upper[0], x), highest(x), 1e-9) << x;
        EXPECT_NEAR(yOn(lower[0], x), lowest(x), 1e-9) << x;
    }
    for (const PointLists* envelope : {&upper, &lower}) {
        EXPECT_EQ((*envelope)[0].first().x, 0.0);
        EXPECT_EQ((*envelope)[0].last().x, 20.0);
    }
}

// ---- Cutting and elevations

std::unique_ptr<ZcDbPolyline> polyline(std::initializer_list<ZcGePoint2d> points) {
    auto made = std::make_unique<ZcDbPolyline>();
    for (const ZcGePoint2d& p : points) made->addVertexAt(made->numVerts(), p);
    return made;
}

ZcGePoint2dArray verticesOf(const ZcDbPolyline* p) {
    ZcGePoint2dArray out;
    for (unsigned int i = 0; i < p->numVerts(); ++i) {
        ZcGePoint2d v;
        p->getPointAt(i, v);
        out.append(v);
    }
    return out;
}

TEST(MaterialAreaCut, APolylineCutAtAnOffset) {
    const auto bent = polyline({{0, 0}, {4, 4}, {10, 4}});
    struct Case {
        double x;
        ZcGePoint2dArray left, right;
    };
    const Case cases[] = {
        {2, line({{0, 0}, {2, 2}}), line({{2, 2}, {4, 4}, {10, 4}})},
        {4, line({{0, 0}, {4, 4}}), line({{4, 4}, {10, 4}})},
        {7, line({{0, 0}, {4, 4}, {7, 4}}), line({{7, 4}, {10, 4}})},
        // At the start all lies right, at the end all left; outside nothing.
        {0, ZcGePoint2dArray(), line({{0, 0}, {4, 4}, {10, 4}})},
        {10, line({{0, 0}, {4, 4}, {10, 4}}), ZcGePoint2dArray()},
        {-3, ZcGePoint2dArray(), ZcGePoint2dArray()},
        {12, ZcGePoint2dArray(), ZcGePoint2dArray()},
    };
    for (const Case& c : cases) {
        ZcDbPolyline* left = nullptr;
        ZcDbPolyline* right = nullptr;
        Probe::trimPolyAt(bent.get(), c.x, left, right);
        const std::unique_ptr<ZcDbPolyline> ownLeft(left), ownRight(right);
        ASSERT_TRUE(left && right) << c.x;
        const ZcGePoint2dArray l = verticesOf(left), r = verticesOf(right);
        ASSERT_EQ(l.length(), c.left.length()) << c.x;
        ASSERT_EQ(r.length(), c.right.length()) << c.x;
        for (int i = 0; i < l.length(); ++i) EXPECT_TRUE(l[i].isEqualTo(c.left[i])) << c.x;
        for (int i = 0; i < r.length(); ++i) EXPECT_TRUE(r[i].isEqualTo(c.right[i])) << c.x;
    }
}

TEST(MaterialAreaCut, ALineMetSeveralTimesKeepsTheRestOnTheRight) {
    // A zigzag the vertical at 5 meets three times.
    const auto zigzag = polyline({{0, 0}, {10, 0}, {2, 2}, {10, 4}});
    ZcDbPolyline* left = nullptr;
    ZcDbPolyline* right = nullptr;
    Probe::trimPolyAt(zigzag.get(), 5, left, right);
    const std::unique_ptr<ZcDbPolyline> ownLeft(left), ownRight(right);
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(samePoints(verticesOf(left), line({{0, 0}, {5, 0}})));
    const ZcGePoint2dArray r = verticesOf(right);
    ASSERT_GE(r.length(), 2);
    EXPECT_TRUE(r.first().isEqualTo(ZcGePoint2d(5, 0)));
    EXPECT_TRUE(r.last().isEqualTo(ZcGePoint2d(10, 4)));
    // Every vertex of the zigzag after the first cut is kept, in order.
    for (const ZcGePoint2d& v : {ZcGePoint2d(10, 0), ZcGePoint2d(2, 2)}) {
        bool found = false;
        for (const ZcGePoint2d& p : r) found = found || p.isEqualTo(v);
        EXPECT_TRUE(found) << v.x << "," << v.y;
    }
}

TEST(MaterialAreaCut, TheElevationOfAPolylineAtAnOffset) {
    const auto slope = polyline({{0, 0}, {10, 5}, {20, 5}});
    EXPECT_NEAR(Probe::elevationAt(slope.get(), 4), 2.0, 1e-12);
    EXPECT_NEAR(Probe::elevationAt(slope.get(), 10), 5.0, 1e-12);
    EXPECT_NEAR(Probe::elevationAt(slope.get(), 0), 0.0, 1e-12);
    EXPECT_NEAR(Probe::elevationAt(slope.get(), 15), 5.0, 1e-12);
    // Outside its offsets, or for nothing: the missing elevation, +1e20.
    EXPECT_EQ(Probe::elevationAt(slope.get(), -1), 1e20);
    EXPECT_EQ(Probe::elevationAt(slope.get(), 21), 1e20);
    EXPECT_EQ(Probe::elevationAt(nullptr, 1), 1e20);
    const ZcDbPolyline empty;
    EXPECT_EQ(Probe::elevationAt(&empty, 1), 1e20);
}

}  // namespace
