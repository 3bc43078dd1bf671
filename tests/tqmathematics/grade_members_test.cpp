// The grading service: capacities, packing and unpacking of surfaces and
// polylines, and the geometric facts of its answers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "internal/tqmt3dgradeframe.h"
#include "tqmathematics/tqmt3dgrade.h"
#include "math_testing.h"

namespace {

// Largest accepted gap in z between an answered vertex and the height interpolated in the face
// under it.
constexpr double kOnSurface = 1e-8;

// The answers come back as untyped pointers that the caller owns, so each needs the cast before
// delete. A null entry is harmless here, and emptying the array lets a test reuse it without stale
// pointers.
void deleteLines(ZcArray<void*>& lines) {
    for (int i = 0; i < lines.length(); ++i) delete static_cast<ZcGePolyline3d*>(lines[i]);
    lines.setLogicalLength(0);
}

// Exact values rather than lower bounds, so a changed capacity formula has to be matched here.
TEST(GradeMembers, CapacitiesFollowTheInputs) {
    struct Case {
        int got, want;
    } cases[] = {
        {tqgrade::surfaceSurfacePointCapacity(3, 3), 6018},
        {tqgrade::surfaceSurfaceTriangleCapacity(1, 1), 6006},
        {tqgrade::xlineCapacity(6), 16},
        {tqgrade::xlineArcCapacity(6), 22},
        {tqgrade::boundaryCapacity(4), 2040},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(GradeMembers, IndexLineListsBecomePolylines) {
    // Six points along the x axis. The lists number them from 1, because 0 separates lines: entry
    // 6 is the last point, at x = 5.
    double pts[] = {0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0};
    struct Case {
        std::vector<int> list;
        std::vector<int> lengths;
    } cases[] = {
        {{1, 2, 3, 0, 4, 0, 5, 6}, {3, 2}},
        {{4, 5, 0, 0, 6}, {2}},
        {{1, 7, 2}, {}},  // an entry past the points ends the line
    };
    // In the first list 1, 2, 3 gives three points, the lone 4 is dropped, and 5, 6 counts
    // although no 0 closes it. In the second, the doubled 0 adds no empty line and the trailing 6
    // is dropped.
    for (const Case& c : cases) {
        ZcArray<void*> lines;
        tqgrade::appendIndexLines(c.list.data(), int(c.list.size()), pts, 6, lines);
        ASSERT_EQ(lines.length(), int(c.lengths.size()));
        for (int i = 0; i < lines.length(); ++i)
            EXPECT_EQ(static_cast<ZcGePolyline3d*>(lines[i])->numFitPoints(), c.lengths[i]);
        deleteLines(lines);
    }
}

TEST(GradeMembers, SurfacesMeetAlongLinesOnBoth) {
    TqGeSurface bowl(L"Bowl"), level(L"Level");
    // By the formulas the surfaces meet where x² + y² = 20 + 0.5x, a circle of radius about 4.48
    // round (0.25, 0). It lies well inside both grids, hence one closed line.
    mathtest::gridSurface(bowl, 12, -8, 8, -8, 8,
                          [](double x, double y) { return 0.1 * (x * x + y * y); });
    mathtest::gridSurface(level, 3, -9, 9, -9, 9, [](double x, double) { return 2.0 + 0.05 * x; });
    ZcArray<void*> lines;
    lines.append(nullptr);  // emptied, not deleted
    ASSERT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithSurface(bowl, level, lines), 1);
    ASSERT_EQ(lines.length(), 1);
    auto* line = static_cast<ZcGePolyline3d*>(lines[0]);
    ASSERT_GT(line->numFitPoints(), 8);
    EXPECT_TRUE(line->fitPointAt(0).isEqualTo(line->fitPointAt(line->numFitPoints() - 1)));
    for (int i = 0; i < line->numFitPoints(); ++i) {
        ZcGePoint3d p = line->fitPointAt(i);
        // Heights are taken from the faces, not the formula, since the triangles only approximate
        // the bowl. A vertex off the surface gives NaN, which also fails the comparison.
        EXPECT_NEAR(mathtest::surfaceHeightAt(bowl, p.x, p.y), p.z, kOnSurface);
        EXPECT_NEAR(mathtest::surfaceHeightAt(level, p.x, p.y), p.z, kOnSurface);
    }
    deleteLines(lines);
}

TEST(GradeMembers, ShortSurfacesGiveNothing) {
    TqGeSurface two(L"Two"), grid(L"Grid");
    // Two points and no face: too little to intersect or outline, yet enough for the elevation
    // range, which needs points only.
    two.GetSurfacePoints().Add(0, 0, 1);
    two.GetSurfacePoints().Add(1, 0, 4);
    mathtest::gridSurface(grid, 2, 0, 1, 0, 1, [](double, double) { return 0.0; });
    ZcArray<void*> lines;
    lines.append(nullptr);
    // Even a refused intersection empties the list.
    EXPECT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithSurface(two, grid, lines), 0);
    EXPECT_EQ(lines.length(), 0);
    lines.append(nullptr);
    EXPECT_EQ(TqMt3dGrade::tqutGetSurfaceBoundaries(two, lines), 0);
    EXPECT_EQ(lines.length(), 1);  // the boundary operation adds, never empties
    EXPECT_EQ(TqMt3dGrade::GetMaxElevation(two), 4.0);
    EXPECT_EQ(TqMt3dGrade::GetMinElevation(two), 1.0);
}

TEST(GradeMembers, FacesNamingMissingPointsAreRefused) {
    TqGeSurface bad(L"Bad"), grid(L"Grid");
    mathtest::gridSurface(bad, 1, 0, 1, 0, 1, [](double, double) { return 0.0; });
    TqGeFace f;
    f.Set(0, 1, 99, -1, -1, -1);
    bad.GetSurfaceFaces().Add(f);
    // This plane crosses z = 0 at x = 0.5, so the two sound faces of the other surface would yield
    // a line. The 0 below therefore comes from the face naming point 99, which refuses the whole
    // surface.
    mathtest::gridSurface(grid, 1, 0, 1, 0, 1, [](double x, double) { return x - 0.5; });
    ZcArray<void*> lines;
    EXPECT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithSurface(bad, grid, lines), 0);
    EXPECT_EQ(TqMt3dGrade::tqutGetSurfaceBoundaries(bad, lines), 0);
    EXPECT_EQ(lines.length(), 0);
}

TEST(GradeMembers, BoundaryAndElevationRange) {
    TqGeSurface s(L"S");
    mathtest::gridSurface(s, 2, 0, 2, 0, 2,
                          [](double x, double y) { return x == 1 && y == 1 ? -2.0 : x + y; });
    ZcArray<void*> lines;
    ASSERT_EQ(TqMt3dGrade::tqutGetSurfaceBoundaries(s, lines), 1);
    ASSERT_EQ(lines.length(), 1);
    auto* loop = static_cast<ZcGePolyline3d*>(lines[0]);
    // Eight border points, the first repeated at the end; the centre is not on it.
    EXPECT_EQ(loop->numFitPoints(), 9);
    for (int i = 0; i < loop->numFitPoints(); ++i) {
        ZcGePoint3d p = loop->fitPointAt(i);
        EXPECT_TRUE(p.x == 0 || p.x == 2 || p.y == 0 || p.y == 2);
    }
    deleteLines(lines);
    EXPECT_EQ(TqMt3dGrade::GetMaxElevation(s), 4.0);
    // The lowest point is the centre, so interior points count; the border alone would give 0.
    EXPECT_EQ(TqMt3dGrade::GetMinElevation(s), -2.0);
    TqGeSurface empty(L"E");
    EXPECT_EQ(TqMt3dGrade::GetMaxElevation(empty), 0.0);
    EXPECT_EQ(TqMt3dGrade::GetMinElevation(empty), 0.0);
}

std::unique_ptr<ZcDbXline> xline(double x, double y, double dx, double dy) {
    auto l = std::make_unique<ZcDbXline>();
    l->setBasePoint(ZcGePoint3d(x, y, 0));
    l->setUnitDir(ZcGeVector3d(dx, dy, 0));
    return l;
}

TEST(GradeMembers, XlineCrossingsLieOnBoth) {
    ZcDbPolyline zig;
    // The line meets the first two segments, at (0.5, 1) and (7/6, 5/3), and passes the other two
    // by.
    double pts[][2] = {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}};
    for (unsigned i = 0; i < 5; ++i) zig.addVertexAt(i, ZcGePoint2d(pts[i][0], pts[i][1]));
    auto line = xline(0, 0.5, 1, 1);  // y = x + 0.5
    ZcArray<ZcGePoint3d> out;
    // A leftover that would be caught below: its y - x is 0, not 0.5.
    out.append(ZcGePoint3d(9, 9, 9));
    ASSERT_EQ(TqMt3dGrade::tqutGetIntersPointsPolyXLine(&zig, line.get(), out, 1, 0, 0.0), 1);
    ASSERT_GE(out.length(), 1);
    for (int i = 0; i < out.length(); ++i) {
        const ZcGePoint3d& p = out[i];
        EXPECT_NEAR(p.y - p.x, 0.5, 1e-12);  // on the line
        bool found = false;
        for (int k = 0; k + 1 < 5; ++k) {
            double ax = pts[k][0], ay = pts[k][1], bx = pts[k + 1][0], by = pts[k + 1][1];
            // Zero when p is on the segment's carrier line. No segment is vertical, so the x range
            // then settles whether p is within its ends.
            double cr = (bx - ax) * (p.y - ay) - (by - ay) * (p.x - ax);
            if (std::fabs(cr) < 1e-9 && p.x >= std::min(ax, bx) - 1e-12 &&
                p.x <= std::max(ax, bx) + 1e-12)
                found = true;
        }
        EXPECT_TRUE(found) << p.x << " " << p.y;
    }
    // A bulged polyline through the arc form: crossings on the arc's circle.
    ZcDbPolyline arc;
    // Bulge 1 is a half circle, counterclockwise from (-1, 0) through (0, -1), so y = -0.5 cuts it
    // twice, at x = ±0.866.
    arc.addVertexAt(0, ZcGePoint2d(-1, 0), 1.0);
    arc.addVertexAt(1, ZcGePoint2d(1, 0));
    auto chord = xline(0, -0.5, 1, 0);
    // The array still holds the zigzag's crossings, which must be replaced: (0.5, 1), for one, is
    // not on the unit circle.
    ASSERT_EQ(TqMt3dGrade::tqutGetIntersPointsPolyArcXLine(&arc, chord.get(), out), 1);
    ASSERT_EQ(out.length(), 2);
    for (int i = 0; i < out.length(); ++i) {
        EXPECT_NEAR(std::hypot(out[i].x, out[i].y), 1.0, 1e-12);
        EXPECT_NEAR(out[i].y, -0.5, 1e-12);
    }
}

TEST(GradeMembers, XlineChecksLeaveTheOutputAlone) {
    ZcDbPolyline one;
    one.addVertexAt(0, ZcGePoint2d(0, 0));
    ZcDbPolyline two;
    two.addVertexAt(0, ZcGePoint2d(0, 0));
    two.addVertexAt(1, ZcGePoint2d(1, 1));
    auto line = xline(0, 0.5, 1, 0);
    ZcArray<ZcGePoint3d> out;
    out.append(ZcGePoint3d(9, 9, 9));
    EXPECT_EQ(TqMt3dGrade::tqutGetIntersPointsPolyXLine(&one, line.get(), out, 1, 0, 0.0), 0);
    EXPECT_EQ(TqMt3dGrade::tqutGetIntersPointsPolyXLine(&two, nullptr, out, 1, 0, 0.0), 0);
    EXPECT_EQ(TqMt3dGrade::tqutGetIntersPointsPolyXLine(nullptr, line.get(), out, 1, 0, 0.0), 0);
    EXPECT_EQ(TqMt3dGrade::tqutGetIntersPointsPolyArcXLine(&one, line.get(), out), 0);
    EXPECT_EQ(TqMt3dGrade::tqutGetIntersPointsPolyArcXLine(&two, nullptr, out), 0);
    // Checked once for all five refusals: unlike a successful call, none of them may empty the
    // array or add to it.
    EXPECT_EQ(out.length(), 1);
}

}  // namespace
