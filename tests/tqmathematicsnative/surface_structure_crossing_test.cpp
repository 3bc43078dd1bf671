// Structure lines that cross each other and run through stored points: every
// line ends up as a chain of triangle sides, every other side is locally
// Delaunay and the splitting leaves no slivers. The checks use the exact
// predicates and the lines as given, not the routine's own bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "surface_support.h"

using namespace surfacetest;

namespace {

using Polyline = std::vector<Pt>;

// Distance from (x, y) to the segment p-q, and the parameter of the foot.
double segmentDistance(const Pt& p, const Pt& q, double x, double y, double* param = nullptr) {
    double dx = q.x - p.x, dy = q.y - p.y, l2 = dx * dx + dy * dy;
    double s = l2 > 0 ? std::clamp(((x - p.x) * dx + (y - p.y) * dy) / l2, 0.0, 1.0) : 0.0;
    if (param) *param = ((x - p.x) * dx + (y - p.y) * dy) / l2;
    return std::hypot(p.x + s * dx - x, p.y + s * dy - y);
}

std::set<std::pair<int, int>> triangleSides(const Tin& t) {
    std::set<std::pair<int, int>> s;
    for (int i = 0; i < t.triCount; ++i)
        for (int k = 0; k < 3; ++k) s.insert(edge(t.tris[3 * i + k], t.tris[3 * i + (k + 1) % 3]));
    return s;
}

// The parts of segment p-q covered by triangle sides lying on it (both ends
// within `near` of it); 0 when the sides cover it from end to end, else the
// longest uncovered stretch. Also collects those sides.
double uncovered(const Tin& t, const std::set<std::pair<int, int>>& sides, const Pt& p, const Pt& q,
                 double near, std::set<std::pair<int, int>>& on) {
    std::vector<std::pair<double, double>> spans;
    for (auto [a, b] : sides) {
        double sa, sb;
        if (segmentDistance(p, q, t.xy(a)[0], t.xy(a)[1], &sa) > near ||
            segmentDistance(p, q, t.xy(b)[0], t.xy(b)[1], &sb) > near)
            continue;
        on.insert(edge(a, b));
        spans.push_back({std::min(sa, sb), std::max(sa, sb)});
    }
    std::sort(spans.begin(), spans.end());
    double reach = 0, gap = 0;
    for (auto [lo, hi] : spans) {
        if (lo > reach) gap = std::max(gap, lo - reach);
        reach = std::max(reach, hi);
    }
    gap = std::max(gap, 1 - reach);
    return gap * std::hypot(q.x - p.x, q.y - p.y);
}

// Smallest height of any triangle (twice the area over the longest side).
double smallestHeight(const Tin& t) {
    double h = 1e300;
    for (int i = 0; i < t.triCount; ++i) {
        const double *a = t.xy(t.tris[3 * i]), *b = t.xy(t.tris[3 * i + 1]),
                     *c = t.xy(t.tris[3 * i + 2]);
        double l =
            std::max({std::hypot(a[0] - b[0], a[1] - b[1]), std::hypot(b[0] - c[0], b[1] - c[1]),
                      std::hypot(c[0] - a[0], c[1] - a[1])});
        h = std::min(h, tqn::orient2d(a, b, c) / l);
    }
    return h;
}

// Area of the convex hull of the given points (monotone chain).
double hullArea(std::vector<Pt> p) {
    std::sort(p.begin(), p.end(),
              [](const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Pt> h(2 * p.size());
    size_t k = 0;
    auto turn = [](const Pt& o, const Pt& a, const Pt& b) {
        double oo[2] = {o.x, o.y}, aa[2] = {a.x, a.y}, bb[2] = {b.x, b.y};
        return tqn::orient2d(oo, aa, bb);
    };
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, lo = k + 1; i > 0; --i) {
        while (k >= lo && turn(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    double area = 0;
    for (size_t i = 0; i + 1 < k; ++i) area += h[i].x * h[i + 1].y - h[i + 1].x * h[i].y;
    return area / 2;
}

struct CrossingCase {
    const char* name;
    std::vector<Pt> points;
    std::vector<Polyline> lines;
    bool latticeOnly;  // every given point on the 2.5 lattice: no legitimately thin triangle
};

std::vector<Pt> grid(double x0, double x1, double y0, double y1, double step) {
    std::vector<Pt> p;
    for (double x = x0; x <= x1 + 1e-9; x += step)
        for (double y = y0; y <= y1 + 1e-9; y += step) p.push_back({x, y, 0.1 * x + 0.05 * y});
    return p;
}

Polyline polyline(std::initializer_list<std::pair<double, double>> xy, double z) {
    Polyline l;
    for (auto [x, y] : xy) l.push_back({x, y, z++});
    return l;
}

CrossingCase reportedCase() {
    return {"reported grid and five polylines",
            grid(170, 245, 20, 190, 2.5),
            {polyline({{110, 77.5}, {222.5, 202.5}, {5, 150}}, 10),
             polyline({{210, 247.5}, {217.5, 77.5}, {122.5, 17.5}}, 20),
             polyline({{205, 175}, {142.5, 95}, {242.5, 55}}, 30),
             polyline({{240, 60}, {232.5, 62.5}, {82.5, 222.5}}, 40),
             polyline({{237.5, 185}, {177.5, 25}}, 50)},
            true};
}

// Grids of that kind with random polylines whose vertices lie on the same
// 2.5 lattice: lines through many grid points, crossings near them.
CrossingCase latticeCase(unsigned seed) {
    std::mt19937_64 rng(seed);
    auto lattice = [&](int lo, int hi) { return 2.5 * (lo + int(rng() % unsigned(hi - lo + 1))); };
    CrossingCase c{"lattice lines", grid(170, 245, 20, 190, 2.5), {}, true};
    int lines = 4 + int(rng() % 6);
    for (int l = 0; l < lines; ++l) {
        Polyline p;
        int n = 2 + int(rng() % 3);
        for (int k = 0; k < n; ++k) p.push_back({lattice(40, 110), lattice(0, 90), double(l)});
        c.lines.push_back(p);
    }
    return c;
}

// Random points and lines in general position, many crossings.
CrossingCase randomCase(unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0, 100);
    CrossingCase c{"random lines", randomPoints(3000, seed, 100), {}, false};
    for (int l = 0; l < 12; ++l) {
        Polyline p;
        for (int k = 0; k < 4; ++k) p.push_back({u(rng), u(rng), double(l)});
        c.lines.push_back(p);
    }
    return c;
}

// Lines along grid rows and columns and diagonals, crossing at grid points
// and in the middle of cells.
CrossingCase axisCase() {
    CrossingCase c{"rows, columns and diagonals", grid(0, 50, 0, 50, 2.5), {}, true};
    for (double v = 5; v < 50; v += 7.5) {
        c.lines.push_back(polyline({{0, v}, {50, v}}, 1));
        c.lines.push_back(polyline({{v, 0}, {v, 50}}, 2));
    }
    c.lines.push_back(polyline({{0, 0}, {50, 50}}, 3));
    c.lines.push_back(polyline({{0, 50}, {50, 0}}, 4));
    c.lines.push_back(polyline({{0, 1.25}, {50, 48.75}}, 5));
    return c;
}

std::vector<CrossingCase> crossingCases() {
    std::vector<CrossingCase> cases{reportedCase(), axisCase()};
    for (unsigned s = 1; s <= 12; ++s) cases.push_back(latticeCase(s));
    for (unsigned s = 1; s <= 6; ++s) cases.push_back(randomCase(100 + s));
    return cases;
}

}  // namespace

TEST(SurfaceStructureCrossings, EveryLineIsAChainOfSidesAndEveryOtherSideIsDelaunay) {
    int index = 0;
    for (const CrossingCase& cc : crossingCases()) {
        SCOPED_TRACE(std::string(cc.name) + " #" + std::to_string(index++));
        Tin t = triangulate(cc.points, {}, cc.lines);
        ASSERT_EQ(t.code, 0);
        auto sides = triangleSides(t);
        // Sides lying on a line (within the crossing snap of 0.001) are its
        // pieces; each segment of each line must be covered by them.
        std::set<std::pair<int, int>> onLines;
        for (const Polyline& l : cc.lines)
            for (size_t k = 0; k + 1 < l.size(); ++k) {
                if (l[k].x == l[k + 1].x && l[k].y == l[k + 1].y) continue;
                EXPECT_LT(uncovered(t, sides, l[k], l[k + 1], 2e-3, onLines), 1e-9)
                    << "segment (" << l[k].x << "," << l[k].y << ")-(" << l[k + 1].x << ","
                    << l[k + 1].y << ") is not a chain of sides";
            }
        Check c = check(t, onLines);
        EXPECT_EQ(c.notCounterClockwise, 0);
        EXPECT_EQ(c.brokenLinks, 0);
        EXPECT_EQ(c.notDelaunay, 0) << "a side neither on a line nor locally Delaunay";
        // A triangulation of the hull: the triangles fill it exactly once.
        std::vector<Pt> all = cc.points;
        for (const Polyline& l : cc.lines) all.insert(all.end(), l.begin(), l.end());
        double area = 0;
        for (int i = 0; i < t.triCount; ++i)
            area += tqn::orient2d(t.xy(t.tris[3 * i]), t.xy(t.tris[3 * i + 1]),
                                  t.xy(t.tris[3 * i + 2])) /
                    2;
        EXPECT_NEAR(area, hullArea(all), 1e-9 * hullArea(all));
        // The chain the routine reports names sides of the triangulation.
        for (auto [a, b] : chainEdges(t)) EXPECT_TRUE(sides.count(edge(a, b))) << a << "-" << b;
        if (cc.latticeOnly) {
            EXPECT_GT(smallestHeight(t), 1e-6) << "a near-degenerate triangle along a line";
        }
    }
}

TEST(SurfaceStructureCrossings, ReportedLineRunsThroughItsCrossingWithTheFourthLine) {
    CrossingCase cc = reportedCase();
    Tin t = triangulate(cc.points, {}, cc.lines);
    ASSERT_EQ(t.code, 0);
    // The crossing of (237.5,185)-(177.5,25) with (232.5,62.5)-(82.5,222.5):
    // 237.5 - 60 s = 232.5 - 150 u and 185 - 160 s = 62.5 + 160 u give
    // s = 119.84375 / 210; a vertex must sit there.
    double s = 119.84375 / 210, x = 237.5 - 60 * s, y = 185 - 160 * s;
    ASSERT_NEAR(x, 203.26, 5e-3);
    ASSERT_NEAR(y, 93.69, 5e-3);
    double best = 1e300;
    for (int v = 1; v <= t.count; ++v)
        best = std::min(best, std::hypot(t.xy(v)[0] - x, t.xy(v)[1] - y));
    EXPECT_LT(best, 1e-9);
    // (215,125) is a grid point on the last line: the line passes through it.
    auto sides = triangleSides(t);
    std::set<std::pair<int, int>> on;
    EXPECT_LT(uncovered(t, sides, {215, 125, 0}, {177.5, 25, 0}, 1e-9, on), 1e-9);
}

TEST(SurfaceStructureCrossings, ManyCrossingSegmentsAmongManyPointsKeepTheInvariants) {
    // 1e5 points with 1,000 segments in 200 lines, crossing each other.
    const int n = 100000;
    std::vector<Pt> pts = randomPoints(n, 17);
    std::mt19937_64 rng(23);
    std::uniform_real_distribution<double> u(20, 980), a(0, 6.283185307179586);
    std::vector<Polyline> lines;
    for (int l = 0; l < 200; ++l) {
        Polyline p{{u(rng), u(rng), 60}};
        for (int k = 0; k < 5; ++k) {
            double d = a(rng);
            p.push_back({std::clamp(p.back().x + 40 * std::cos(d), 0.0, 1000.0),
                         std::clamp(p.back().y + 40 * std::sin(d), 0.0, 1000.0), 60});
        }
        lines.push_back(p);
    }
    Tin t = triangulate(pts, {}, lines);
    ASSERT_EQ(t.code, 0);
    auto sides = triangleSides(t);
    // Each line's reported path: consecutive vertices joined by a side, all
    // on the line, together as long as the line.
    std::set<std::pair<int, int>> onLines;
    int pos = 0;
    for (const Polyline& l : lines) {
        std::vector<int> path;
        while (t.chain[pos] != 0) path.push_back(t.chain[pos++]);
        ++pos;
        double along = 0, length = 0;
        for (size_t k = 0; k + 1 < l.size(); ++k)
            length += std::hypot(l[k + 1].x - l[k].x, l[k + 1].y - l[k].y);
        for (size_t k = 0; k + 1 < path.size(); ++k) {
            ASSERT_TRUE(sides.count(edge(path[k], path[k + 1])));
            onLines.insert(edge(path[k], path[k + 1]));
            along += std::hypot(t.xy(path[k + 1])[0] - t.xy(path[k])[0],
                                t.xy(path[k + 1])[1] - t.xy(path[k])[1]);
        }
        for (int v : path) {
            double d = 1e300;
            for (size_t k = 0; k + 1 < l.size(); ++k)
                d = std::min(d, segmentDistance(l[k], l[k + 1], t.xy(v)[0], t.xy(v)[1]));
            EXPECT_LT(d, 2e-3);
        }
        EXPECT_NEAR(along, length, 1e-6 * length);
    }
    Check c = check(t, onLines);
    EXPECT_EQ(c.notCounterClockwise, 0);
    EXPECT_EQ(c.brokenLinks, 0);
    EXPECT_EQ(c.notDelaunay, 0);
}

TEST(SurfaceStructureCrossings, RunningOutOfPointRoomIsReportedAsNoRoom) {
    // Two bundles of lines crossing each other need many crossing points; a
    // point capacity that only just holds the given points cannot take them.
    std::vector<Pt> pts = grid(0, 100, 0, 100, 10);
    std::vector<Polyline> lines;
    for (int i = 0; i < 10; ++i) {
        lines.push_back(polyline({{1, 3.0 + 9.3 * i}, {99, 7.0 + 9.1 * i}}, 1));
        lines.push_back(polyline({{3.0 + 9.3 * i, 1}, {7.0 + 9.1 * i, 99}}, 2));
    }
    Tin roomy = triangulate(pts, {}, lines);
    ASSERT_EQ(roomy.code, 0);
    Tin tight = triangulate(pts, {}, lines, -1, int(pts.size()) + 40 + 5);
    EXPECT_EQ(tight.code, TQ_NATIVE_NO_ROOM);
    // The triangulation handed in stands as it was.
    std::vector<Pt> all = pts;
    for (const Polyline& l : lines) all.insert(all.end(), l.begin(), l.end());
    Tin plain = triangulate(all);
    ASSERT_EQ(plain.code, 0);
    EXPECT_EQ(tight.count, int(all.size()));
    EXPECT_EQ(tight.triCount, plain.triCount);
    EXPECT_TRUE(std::equal(plain.tris.begin(), plain.tris.begin() + 3 * plain.triCount,
                           tight.tris.begin()));
}

TEST(SurfaceStructureCrossings, LinesWithNewPointsReachingOutsideAreCutAtTheBorder) {
    // A grid triangulated alone, then lines whose points are not stored yet:
    // one inside, one leaving the grid and one crossing both; the parts
    // outside the grid's border are not triangulated.
    Tin t = triangulate(grid(0, 50, 0, 50, 2.5));
    ASSERT_EQ(t.code, 0);
    int before = t.triCount;
    std::vector<Polyline> lines{
        polyline({{3.1, 4.2}, {40.3, 20.7}}, 1), polyline({{10.05, 30.3}, {70.2, 35.1}}, 2),
        polyline({{20.2, 1.1}, {25.3, 45.6}}, 3), polyline({{50, 11.3}, {30.2, 12.9}}, 4)};
    std::vector<double> recs = records(lines, -999999.0);
    int lineCount = int(recs.size() / 3), cap = int(t.buf.size() / 3),
        triCap = int(t.tris.size() / 3);
    int chainCap = int(t.chain.size()), stride = 3, xc = 1, yc = 2, zc = 3, wc = 0, wcap = 1;
    std::vector<int> w(triCap + 16);
    double tol = 0.001;
    int code =
        TQ_IV_STR(t.tris.data(), t.nbrs.data(), &t.triCount, &triCap, t.buf.data(), &stride, &xc,
                  &yc, &zc, &t.count, &cap, t.chain.data(), &t.chainCount, &chainCap, &tol,
                  t.flags.data(), recs.data(), &lineCount, w.data(), &wc, &wcap, w.data());
    ASSERT_EQ(code, 0);
    EXPECT_GT(t.triCount, before);
    Check c = check(t, chainEdges(t));
    EXPECT_EQ(c.notCounterClockwise, 0);
    EXPECT_EQ(c.brokenLinks, 0);
    EXPECT_EQ(c.notDelaunay, 0);
    double area = 0;
    for (int i = 0; i < t.triCount; ++i)
        area +=
            tqn::orient2d(t.xy(t.tris[3 * i]), t.xy(t.tris[3 * i + 1]), t.xy(t.tris[3 * i + 2])) /
            2;
    EXPECT_NEAR(area, 50.0 * 50.0, 1e-9) << "the surface keeps the grid's extent";
    auto sides = triangleSides(t);
    std::set<std::pair<int, int>> on;
    EXPECT_LT(uncovered(t, sides, lines[0][0], lines[0][1], 1e-9, on), 1e-9);
    EXPECT_LT(uncovered(t, sides, lines[2][0], lines[2][1], 1e-9, on), 1e-9);
    // A line starting on the border between two grid points splits it there.
    EXPECT_LT(uncovered(t, sides, lines[3][0], lines[3][1], 1e-9, on), 1e-9);
    EXPECT_LT(uncovered(t, sides, {50, 10, 0}, {50, 12.5, 0}, 1e-9, on), 1e-9);
    // The leaving line runs as sides up to the border x = 50.
    Pt cut{50, 30.3 + (50 - 10.05) * (35.1 - 30.3) / (70.2 - 10.05), 0};
    EXPECT_LT(uncovered(t, sides, lines[1][0], cut, 1e-9, on), 1e-9);
}
