// Draping a polyline on a surface: every point lies on the surface, the
// added points are exactly the crossings with triangle sides, parts off the
// surface are left out and closed polylines stay closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "grade_support.h"
#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativesurface.h"

namespace {

using P3 = std::array<double, 3>;
// Markers put in all three fields of a record. An input polyline ends with kSep when open and
// kClosed when closed, while split() looks only for kSep in the results.
constexpr double kSep = -999999.0, kClosed = -999998.0;
constexpr double kOnSurface = 1e-8;

// Corner numbers in tris count from 1, so corner k starts at pts[3 * (k - 1)]. n and f hold the
// point and triangle counts that the call takes by address.
struct Surface {
    std::vector<double> pts;
    std::vector<int> tris;
    int n = 0, f = 0;
};

// Points are stored row by row with x running fastest. With cells = 5 this gives 36 points and 50
// triangles.
Surface grid(int cells, double size, const std::function<double(double, double)>& z) {
    Surface s;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            double x = size * i / cells, y = size * j / cells;
            s.pts.insert(s.pts.end(), {x, y, z(x, y)});
        }
    s.n = (cells + 1) * (cells + 1);
    // Turns a column and row into a corner number counted from 1. With cells = 5, id(0, 1) is 7,
    // the first point of the second row.
    auto id = [&](int i, int j) { return j * (cells + 1) + i + 1; };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
            s.tris.insert(s.tris.end(), {id(i, j), id(i + 1, j), id(i + 1, j + 1), id(i, j),
                                         id(i + 1, j + 1), id(i, j + 1)});
    s.f = 2 * cells * cells;
    return s;
}

// a comes from ra, the full line with added points, and b from rb, the coarse line. Both stay
// empty when code is not 0.
struct Draped {
    int code = 0;
    std::vector<std::vector<P3>> a, b;
    std::vector<P3> c;  // rc records, separators included
};

// Starts a new line after each separator, so the list being filled is empty once the last
// separator has been read.
std::vector<std::vector<P3>> split(const std::vector<double>& r, int count) {
    std::vector<std::vector<P3>> lines(1);
    for (int i = 0; i < count; ++i) {
        P3 p{r[3 * i], r[3 * i + 1], r[3 * i + 2]};
        if (p[0] == kSep && p[1] == kSep && p[2] == kSep)
            lines.emplace_back();
        else
            lines.back().push_back(p);
    }
    // With count = 0 this drops the one empty starting list, so a polyline off the surface yields
    // no lines at all.
    lines.pop_back();  // after the last separator
    return lines;
}

// Appends the end marker as one more record, and qn counts it. The same room is announced for ra,
// rb and rc, so a small value limits all three.
Draped drape(const Surface& s, const std::vector<P3>& poly, bool closed, int room = 400) {
    std::vector<double> q;
    for (const P3& p : poly) q.insert(q.end(), p.begin(), p.end());
    double m = closed ? kClosed : kSep;
    q.insert(q.end(), {m, m, m});
    int qn = int(q.size() / 3);
    std::vector<int> tris = s.tris, nbrs(tris.size(), 0), b(10), i1(10), i2(10);
    std::vector<double> pts = s.pts, d(10), ra(3 * room), rb(3 * room), rc(3 * room);
    int f = s.f, n = s.n, stride = 3, xc = 1, yc = 2, zc = 3, cap = 10, bn = 0, na = 0, nb = 0,
        nc = 0, r = room;
    Draped out;
    out.code = TQ_JV_PRZZ(tris.data(), nbrs.data(), &f, pts.data(), &stride, &xc, &yc, &zc, &n,
                          &cap, b.data(), &bn, q.data(), &qn, i1.data(), i2.data(), d.data(),
                          ra.data(), &na, &r, rb.data(), &nb, &r, rc.data(), &nc, &r);
    // The counts and buffers are decoded only after success, so a refused call is judged by its
    // code alone.
    if (out.code != 0) return out;
    out.a = split(ra, na);
    out.b = split(rb, nb);
    // Each record in rc belongs to the point at the same position in ra, separators included, so
    // the counts must match.
    EXPECT_EQ(nc, na);
    for (int i = 0; i < nc; ++i) out.c.push_back({rc[3 * i], rc[3 * i + 1], rc[3 * i + 2]});
    return out;
}

// Height of the surface under (x, y) from whichever triangle holds it.
double heightAt(const Surface& s, double x, double y) {
    return gradetest::heightAt(s.pts, s.tris, x, y);
}

// Distinct points where the plan segment p-q crosses a side of the triangles
// (ends of the segment excluded), found side by side.
std::vector<std::array<double, 2>> sideCrossings(const Surface& s, const P3& p, const P3& q) {
    // Storing the smaller corner number first makes a side shared by two triangles appear once.
    std::set<std::pair<int, int>> sides;
    for (int t = 0; t < s.f; ++t)
        for (int k = 0; k < 3; ++k) {
            int u = s.tris[3 * t + k], w = s.tris[3 * t + (k + 1) % 3];
            sides.insert({std::min(u, w), std::max(u, w)});
        }
    std::vector<std::array<double, 2>> out;
    for (auto [u, w] : sides) {
        const double* a = &s.pts[3 * (u - 1)];
        const double* b = &s.pts[3 * (w - 1)];
        double rx = q[0] - p[0], ry = q[1] - p[1], sx = b[0] - a[0], sy = b[1] - a[1];
        // Cross product of the two directions. Zero means parallel, so a segment running along a
        // side adds no crossing with that side.
        double den = rx * sy - ry * sx;
        if (den == 0) continue;
        // Solves p + t * r = a + v * s. Here t is the position along p-q and v the position along
        // the side, each from 0 to 1.
        double t = ((a[0] - p[0]) * sy - (a[1] - p[1]) * sx) / den;
        double v = ((a[0] - p[0]) * ry - (a[1] - p[1]) * rx) / den;
        // The segment's own ends are left out, but the side's ends are kept with a small margin,
        // so a crossing through a corner is not lost.
        if (t <= 1e-12 || t >= 1 - 1e-12 || v < -1e-12 || v > 1 + 1e-12) continue;
        std::array<double, 2> x{p[0] + t * rx, p[1] + t * ry};
        bool seen = false;
        // A crossing through a corner is found on several sides. Points closer than 1e-9 count as
        // one.
        for (const auto& o : out) seen |= std::hypot(o[0] - x[0], o[1] - x[1]) < 1e-9;
        if (!seen) out.push_back(x);
    }
    return out;
}

double planDistanceToSegment(const P3& x, const P3& p, const P3& q) {
    double dx = q[0] - p[0], dy = q[1] - p[1];
    // The clamp keeps the nearest point between p and q. The two must differ in plan, or the
    // division is by zero.
    double t =
        std::clamp(((x[0] - p[0]) * dx + (x[1] - p[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x[0] - p[0] - t * dx, x[1] - p[1] - t * dy);
}

// The quadratic terms make the hill curved, so a flat triangle departs from the formula between
// corners. Expected heights therefore come from the triangles, not from this function.
const auto kHill = [](double x, double y) { return 0.05 * x * x - 0.3 * y + 0.01 * x * y; };

TEST(GradeDrape, APolylineInsideLiesOnTheSurfaceWithItsSideCrossingsAdded) {
    Surface s = grid(5, 10.0, kHill);
    // The height 99 is far from the hill, so input heights carried through to the result would
    // fail the checks.
    std::vector<P3> poly{{0.7, 1.3, 99}, {8.9, 2.2, 99}, {6.1, 9.3, 99}, {1.7, 6.6, 99}};
    Draped d = drape(s, poly, false);
    ASSERT_EQ(d.code, 0);
    ASSERT_EQ(d.a.size(), 1u);
    const std::vector<P3>& line = d.a[0];
    size_t crossings = 0;
    for (size_t i = 0; i + 1 < poly.size(); ++i)
        crossings += sideCrossings(s, poly[i], poly[i + 1]).size();
    // The sum works because no vertex lies on a triangle side. A vertex there would be both a
    // vertex and a possible crossing.
    EXPECT_EQ(line.size(), poly.size() + crossings);
    for (const P3& p : line) EXPECT_NEAR(p[2], heightAt(s, p[0], p[1]), kOnSurface);
    // Every point lies on the polyline; every added one on a side crossing.
    for (const P3& p : line) {
        double best = HUGE_VAL;
        for (size_t i = 0; i + 1 < poly.size(); ++i)
            best = std::min(best, planDistanceToSegment(p, poly[i], poly[i + 1]));
        EXPECT_LT(best, 1e-9);
    }
    for (size_t i = 0; i + 1 < poly.size(); ++i)
        for (const auto& x : sideCrossings(s, poly[i], poly[i + 1])) {
            bool found = false;
            for (const P3& p : line) found |= std::hypot(p[0] - x[0], p[1] - x[1]) < 1e-9;
            EXPECT_TRUE(found) << x[0] << " " << x[1];
        }
    // The coarse list keeps the polyline's own vertices only.
    ASSERT_EQ(d.b.size(), 1u);
    // Unlike the full line, this one gains no points at triangle sides, yet its heights must still
    // come from the surface.
    ASSERT_EQ(d.b[0].size(), poly.size());
    for (size_t i = 0; i < poly.size(); ++i) {
        EXPECT_EQ(d.b[0][i][0], poly[i][0]);
        EXPECT_NEAR(d.b[0][i][2], heightAt(s, poly[i][0], poly[i][1]), kOnSurface);
    }
}

TEST(GradeDrape, RecordsNameTheTriangleSegmentAndParameter) {
    Surface s = grid(3, 9.0, kHill);
    std::vector<P3> poly{{1, 1, 0}, {8, 4, 0}};
    Draped d = drape(s, poly, false);
    ASSERT_EQ(d.code, 0);
    // The extra record is the separator that closes the single line.
    ASSERT_EQ(d.c.size(), d.a[0].size() + 1);
    EXPECT_EQ(d.c.back()[0], kSep);
    for (size_t i = 0; i < d.a[0].size(); ++i) {
        const P3& r = d.c[i];
        EXPECT_EQ(r[1], 1.0);
        // The segment runs from x = 1 to x = 8, so parameter t gives x = 1 + 7t. For example, t =
        // 0.5 is x = 4.5.
        EXPECT_NEAR(d.a[0][i][0], 1 + r[2] * 7, 1e-12);
        int t = int(r[0]) - 1;
        ASSERT_TRUE(t >= 0 && t < s.f);
        // The point lies in (or on) that triangle.
        const double* a = &s.pts[3 * (s.tris[3 * t] - 1)];
        const double* b = &s.pts[3 * (s.tris[3 * t + 1] - 1)];
        const double* c = &s.pts[3 * (s.tris[3 * t + 2] - 1)];
        // Twice the signed area of u, w and the point. It is positive when the point is left of
        // u-w, and the -1e-9 limit admits points on a side.
        auto side = [&](const double* u, const double* w) {
            return (w[0] - u[0]) * (d.a[0][i][1] - u[1]) - (w[1] - u[1]) * (d.a[0][i][0] - u[0]);
        };
        EXPECT_GE(side(a, b), -1e-9);
        EXPECT_GE(side(b, c), -1e-9);
        EXPECT_GE(side(c, a), -1e-9);
    }
    EXPECT_EQ(d.c.front()[2], 0.0);
    EXPECT_EQ(d.c[d.a[0].size() - 1][2], 1.0);
}

TEST(GradeDrape, PartsOffTheSurfaceAreLeftOut) {
    // Cells are 2 wide, so the runs at y = 2 and y = 6 follow grid lines and test travel along
    // triangle sides.
    Surface s = grid(4, 8.0, kHill);
    // Starts outside, runs across, leaves, comes back and ends inside.
    std::vector<P3> poly{{-3, 2, 0}, {11, 2, 0}, {11, 6, 0}, {4, 6, 0}};
    Draped d = drape(s, poly, false);
    ASSERT_EQ(d.code, 0);
    ASSERT_EQ(d.a.size(), 2u);
    EXPECT_NEAR(d.a[0].front()[0], 0.0, 1e-12);  // enters on the border
    EXPECT_NEAR(d.a[0].back()[0], 8.0, 1e-12);   // leaves on it
    EXPECT_NEAR(d.a[1].front()[0], 8.0, 1e-12);
    EXPECT_EQ(d.a[1].back()[0], 4.0);
    for (const auto& l : d.a)
        for (const P3& p : l) EXPECT_NEAR(p[2], heightAt(s, p[0], p[1]), kOnSurface);
    // A polyline entirely off the surface gives nothing.
    Draped none = drape(s, {{20, 20, 0}, {30, 25, 0}}, false);
    ASSERT_EQ(none.code, 0);
    EXPECT_TRUE(none.a.empty());
}

TEST(GradeDrape, ClosedPolylinesStayClosedOrJoinAcrossTheirStart) {
    Surface s = grid(4, 8.0, kHill);
    Draped inside = drape(s, {{1, 1, 0}, {7, 1, 0}, {7, 7, 0}, {1, 7, 0}}, true);
    ASSERT_EQ(inside.code, 0);
    ASSERT_EQ(inside.a.size(), 1u);
    // The start point is repeated at the end with identical coordinates, which is how closure
    // shows in the result.
    EXPECT_EQ(inside.a[0].front(), inside.a[0].back());
    // Starts inside, leaves across x = 8, returns: the piece through the
    // start is one line.
    Draped out = drape(s, {{4, 4, 0}, {12, 4, 0}, {12, 6, 0}, {4, 6, 0}}, true);
    ASSERT_EQ(out.code, 0);
    ASSERT_EQ(out.a.size(), 1u);
    EXPECT_NEAR(out.a[0].front()[0], 8.0, 1e-12);
    EXPECT_NEAR(out.a[0].front()[1], 6.0, 1e-12);
    EXPECT_NEAR(out.a[0].back()[0], 8.0, 1e-12);
    EXPECT_NEAR(out.a[0].back()[1], 4.0, 1e-12);
}

TEST(GradeDrape, RoomAndBadCornersAreRefused) {
    Surface s = grid(4, 8.0, kHill);
    // Three records cannot hold the two ends plus the crossings at x = 2, 4 and 6.
    EXPECT_EQ(drape(s, {{0.5, 0.5, 0}, {7.5, 7.1, 0}}, false, 3).code, TQ_NATIVE_NO_ROOM);
    Surface bad = s;
    // The grid has 25 points, so corner number 26 names none of them.
    bad.tris[4] = bad.n + 1;
    EXPECT_EQ(drape(bad, {{0.5, 0.5, 0}, {7.5, 7.1, 0}}, false).code, TQ_NATIVE_BAD_INPUT);
}

}  // namespace
