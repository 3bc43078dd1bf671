// Lines where two triangulated surfaces meet: every line point lies on both
// surfaces, lines close where the meeting curve closes, and the room is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "grade_support.h"
#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

// A thousand times tighter than the tolerance of 0.00001 that intersect() hands to the call, so a
// line point has to be computed on the surfaces and not merely land within that tolerance of them.
constexpr double kOnSurfaceIntersect = 1e-8;

using gradetest::Grid;
using gradetest::heightAt;
using gradetest::makeGrid;

// The answer in one place: p1 holds the first surface's coordinates, three doubles a point, with
// the new points behind them. It keeps its full room, so only the first `points` entries count.
// The numbers in `lines` start at 1.
struct Result {
    int code;
    std::vector<double> p1;
    int points;
    std::vector<std::vector<int>> lines;
};

// Copies both grids, because the call takes every argument by non-const address and writes into
// the first point buffer. pointRoom must be at least a.n, or the copy of a's points runs past the
// end of p1.
Result intersect(const Grid& a, const Grid& b, int pointRoom, int lineRoom) {
    Result r;
    r.p1.assign(3 * size_t(pointRoom), 0.0);
    std::copy(a.pts.begin(), a.pts.end(), r.p1.begin());
    std::vector<int> t1 = a.tris, t2 = b.tris, lines(size_t(lineRoom), 0), work(8, 0);
    std::vector<double> p2 = b.pts;
    int s = 3, x = 1, y = 2, z = 3, p = a.n, f = a.f, g = b.f, count = 0;
    double tol = 0.00001;
    r.code =
        TQ_J_CRTR4(r.p1.data(), &s, &x, &y, &z, &p, &pointRoom, t1.data(), &f, p2.data(), &s, &x,
                   &y, &z, t2.data(), &g, lines.data(), &count, &lineRoom, work.data(), &tol);
    // p goes in as a.n and comes back as the total with the new points, so a result equal to a.n
    // means nothing was added.
    r.points = p;
    std::vector<int> cur;
    // The lines come as one flat list in which an entry below 1 ends a line: 10, 11, 12, 0, 14,
    // 15, 0 becomes {10, 11, 12} and {14, 15}.
    for (int i = 0; i < count; ++i) {
        if (lines[i] >= 1) {
            cur.push_back(lines[i]);
        } else {
            r.lines.push_back(cur);
            cur.clear();
        }
    }
    // Keeps a last line that has no closing entry, which would otherwise be dropped.
    if (!cur.empty()) r.lines.push_back(cur);
    return r;
}

TEST(GradeIntersect, BowlAndLevelPlaneMeetInOneClosedLineOnBoth) {
    Grid bowl =
        makeGrid(16, -8, 8, -8, 8, false, [](double x, double y) { return 0.1 * (x * x + y * y); });
    // The level grid reaches 9 while the bowl stops at 8, and 0.1 * r^2 = 3 gives r of about 5.48,
    // so the curve stays clear of both borders and must close.
    Grid level = makeGrid(5, -9, 9, -9, 9, true, [](double, double) { return 3.0; });
    Result r = intersect(bowl, level, 3 * (bowl.n + level.n + 2000), 3 * (bowl.n + level.n + 2000));
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    const auto& line = r.lines[0];
    ASSERT_GE(line.size(), 10u);
    EXPECT_EQ(line.front(), line.back());  // closed: the meeting curve is a ring
    for (int num : line) {
        ASSERT_GT(num, bowl.n);  // new points are appended after the surface's
        ASSERT_LE(num, r.points);
        const double* q = &r.p1[3 * size_t(num - 1)];
        EXPECT_NEAR(q[2], 3.0, kOnSurfaceIntersect);
        // The height is read from the triangles and not from the formula: the facets of a convex
        // bowl lie on or above it, so the formula would be off by far more than the bound.
        EXPECT_NEAR(heightAt(bowl.pts, bowl.tris, q[0], q[1]), q[2], kOnSurfaceIntersect);
        EXPECT_NEAR(heightAt(level.pts, level.tris, q[0], q[1]), q[2], kOnSurfaceIntersect);
        // The ring follows the circle r^2 = 30 up to the grid's chord error.
        EXPECT_NEAR(std::hypot(q[0], q[1]), std::sqrt(30.0), 0.2);
    }
}

TEST(GradeIntersect, CrossingPlanesGiveOneOpenLineAcrossTheOverlap) {
    Grid a = makeGrid(4, 0, 10, 0, 10, false, [](double x, double y) { return 0.3 * x + 0.1 * y; });
    // Setting the two heights equal gives x = 10 - 0.2 * y, so the line runs from (10, 0) at
    // height 3 to (8, 10) at height 3.4. This grid reaches one unit further on each side, which
    // leaves the border of a to end the line.
    Grid b = makeGrid(3, -1, 11, -1, 11, true, [](double x, double) { return 5.0 - 0.2 * x; });
    Result r = intersect(a, b, 3 * (a.n + b.n + 2000), 3 * (a.n + b.n + 2000));
    ASSERT_EQ(r.code, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    const auto& line = r.lines[0];
    EXPECT_NE(line.front(), line.back());
    for (int num : line) {
        const double* q = &r.p1[3 * size_t(num - 1)];
        EXPECT_NEAR(0.3 * q[0] + 0.1 * q[1], q[2], kOnSurfaceIntersect);
        EXPECT_NEAR(5.0 - 0.2 * q[0], q[2], kOnSurfaceIntersect);
    }
    // The line runs over the whole overlap: from y = 0 to y = 10.
    const double* s = &r.p1[3 * size_t(line.front() - 1)];
    const double* e = &r.p1[3 * size_t(line.back() - 1)];
    // The direction of the line is left open, hence the absolute difference.
    EXPECT_NEAR(std::fabs(s[1] - e[1]), 10.0, 1e-9);
}

TEST(GradeIntersect, ApartOrCoplanarSurfacesGiveNoLine) {
    Grid a = makeGrid(2, 0, 1, 0, 1, false, [](double, double) { return 0.0; });
    Grid above = makeGrid(2, 0, 1, 0, 1, false, [](double, double) { return 1.0; });
    Grid same = makeGrid(2, 0, 1, 0, 1, true, [](double, double) { return 0.0; });
    // Parallel planes share no point and coplanar ones share a whole area; neither may yield a
    // line, nor leave stray points behind a's own.
    for (const Grid* b : {&above, &same}) {
        Result r = intersect(a, *b, 3 * (a.n + b->n + 2000), 100);
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(r.lines.empty());
        EXPECT_EQ(r.points, a.n);
    }
}

TEST(GradeIntersect, RoomIsKept) {
    Grid bowl =
        makeGrid(16, -8, 8, -8, 8, false, [](double x, double y) { return 0.1 * (x * x + y * y); });
    Grid level = makeGrid(2, -9, 9, -9, 9, true, [](double, double) { return 3.0; });
    // Room for the surface's points and five more only.
    Result r = intersect(bowl, level, bowl.n + 5, 1000);
    EXPECT_EQ(r.code, TQ_NATIVE_NO_ROOM);
    // Even when the call fails, the reported point count must stay within the room.
    EXPECT_LE(r.points, bowl.n + 5);
    // Now the points have ample room and the line list is the short one: the ring on this bowl
    // needs far more than 4 entries.
    Result few = intersect(bowl, level, 3 * (bowl.n + 2000), 4);
    EXPECT_EQ(few.code, TQ_NATIVE_NO_ROOM);
}

TEST(GradeIntersect, CornerNumbersOutsideTheFirstSurfaceAreRefused) {
    Grid a = makeGrid(1, 0, 1, 0, 1, false, [](double, double) { return 0.0; });
    // One past the last valid number, the smallest value above the range.
    a.tris[0] = a.n + 1;
    Result r = intersect(a, a, 100, 100);
    EXPECT_EQ(r.code, TQ_NATIVE_BAD_INPUT);
}

}  // namespace
