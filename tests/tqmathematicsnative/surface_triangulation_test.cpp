// The constrained triangulation: Delaunay property, constraint edges,
// neighbour links, duplicates, collinear points, boundaries and crossings.
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <unordered_set>

#include "surface_support.h"
#include "triangulation/internal/triangulation.h"

using namespace surfacetest;

TEST(SurfaceTriangulation, ThreeCounterClockwisePointsGiveOneTriangleWithoutNeighbours) {
    Tin t = triangulate({{0, 0, 1}, {10, 0, 2}, {0, 10, 3}});
    ASSERT_EQ(t.code, 0);
    ASSERT_EQ(t.triCount, 1);
    EXPECT_EQ((std::vector<int>{t.tris[0], t.tris[1], t.tris[2]}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((std::vector<int>{t.nbrs[0], t.nbrs[1], t.nbrs[2]}), (std::vector<int>{0, 0, 0}));
}

TEST(SurfaceTriangulation, TwoPointsOrCollinearPointsAreRefused) {
    EXPECT_EQ(triangulate({{0, 0, 0}, {1, 1, 0}}).code, TQ_NATIVE_DEGENERATE);
    EXPECT_EQ(triangulate({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}, {1, 1, 0}}).code,
              TQ_NATIVE_DEGENERATE);
}

TEST(SurfaceTriangulation, RandomPointsGiveADelaunayTriangulationOfTheHull) {
    const int n = 10000;
    Tin t = triangulate(randomPoints(n, 7));
    ASSERT_EQ(t.code, 0);
    Check c = check(t, {});
    EXPECT_EQ(c.notCounterClockwise, 0);
    EXPECT_EQ(c.brokenLinks, 0);
    EXPECT_EQ(c.notDelaunay, 0);
    // Euler: a triangulation of n points with h on the hull has 2n - 2 - h triangles.
    int border = 0;
    for (int i = 0; i < 3 * t.triCount; ++i) border += t.nbrs[i] == 0;
    EXPECT_EQ(t.triCount, 2 * n - 2 - border);
    EXPECT_EQ(std::count(t.flags.begin(), t.flags.begin() + n, 1), n);
}

// The points alone are inserted without checking each cavity: on random
// points and on shapes full of equal, collinear and cocircular points the
// triangulation, slot by slot, is the one the checked insertion makes.
TEST(SurfaceTriangulation, PlainInsertionMakesTheCheckedInsertionsTriangulation) {
    auto grid = [](int side, double step) {
        std::vector<Pt> p;
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) p.push_back({i * step, j * step, 0});
        return p;
    };
    std::vector<std::pair<const char*, std::vector<Pt>>> cases;
    cases.push_back({"random", randomPoints(20000, 5)});
    cases.push_back({"few", randomPoints(7, 8)});
    cases.push_back({"grid", grid(60, 1.0)});
    std::vector<Pt> twice = grid(25, 0.5), line, ring, cluster = randomPoints(3000, 6, 1e-6);
    twice.insert(twice.end(), twice.begin(), twice.begin() + 300);
    cases.push_back({"grid given twice", twice});
    // Collinear points with a few off the line: long thin cavities on the hull.
    for (int i = 0; i < 500; ++i) line.push_back({double(i), 0.5 * i, 0});
    line.push_back({100, 300, 0});
    line.push_back({300, 10, 0});
    cases.push_back({"line", line});
    // Cocircular points and the centre: one cavity holds every triangle.
    for (int i = 0; i < 400; ++i)
        ring.push_back({1000 * std::cos(i * M_PI / 200), 1000 * std::sin(i * M_PI / 200), 0});
    ring.push_back({0, 0, 0});
    cases.push_back({"ring", ring});
    cluster.push_back({500, 500, 0});
    cases.push_back({"cluster and a far point", cluster});
    // A road's corridor: 50 km long, 40 m wide.
    std::vector<Pt> corridor = randomPoints(5000, 12);
    for (Pt& q : corridor) q = {q.x * 50, q.y * 0.04, 0};
    cases.push_back({"corridor", corridor});
    // Points within the tolerance of others (0.01 here) are merged into the
    // first: twins, either one given first, and groups of three within the
    // tolerance of one another or in a chain, some on the hull.
    const std::vector<Pt> base = randomPoints(2000, 9);
    auto twinOf = [&base](int i) {
        return Pt{base[size_t(i)].x + 0.004 * (i % 3), base[size_t(i)].y - 0.003, 0};
    };
    std::vector<Pt> twins;
    for (int i = 0; i < 2000; ++i) {
        if (i < 500 && i % 2 == 0) twins.push_back(twinOf(i));
        twins.push_back(base[size_t(i)]);
    }
    for (int i = 1; i < 500; i += 2) twins.push_back(twinOf(i));
    cases.push_back({"twins within the tolerance", twins});
    std::vector<Pt> groups = randomPoints(2000, 10);
    for (int i = 0; i < 300; ++i) {
        const double x = groups[size_t(i)].x, y = i % 5 ? groups[size_t(i)].y : 0.0;
        const double step = i % 2 ? 0.004 : 0.007;
        for (int k : {1, 0, 2})
            groups.push_back({x + step * k * (i % 3 == 0 ? 1 : 0.6), y + step * k * 0.5, 0});
    }
    cases.push_back({"groups within the tolerance", groups});
    for (const auto& [name, pts] : cases) {
        SCOPED_TRACE(name);
        const bool near = std::string(name).find("within the tolerance") != std::string::npos;
        const double tolerance = near ? 0.01 : 0.0;
        auto made = [&pts = pts, tolerance](bool plain) {
            tqn::WorkArray<double> xy, z;
            for (const Pt& q : pts) {
                xy.push_back(q.x);
                xy.push_back(q.y);
            }
            auto cdt = std::make_unique<tqn::Cdt>(std::move(xy), std::move(z), tolerance);
            EXPECT_TRUE(cdt->triangulate(plain));
            return cdt;
        };
        auto plain = made(true), checked = made(false);
        ASSERT_EQ(plain->triangleSlots(), checked->triangleSlots());
        int real = 0;
        for (int t = 0; t < plain->triangleSlots(); ++t) {
            for (int k = 0; k < 3; ++k) {
                ASSERT_EQ(plain->tri(t)[k], checked->tri(t)[k]) << "slot " << t;
                ASSERT_EQ(plain->nbr(t)[k], checked->nbr(t)[k]) << "slot " << t;
            }
            real += plain->isReal(t);
        }
        EXPECT_GT(real, 0);
        int merged = 0;
        // Of equal or near points, the first stands for the others (checked
        // where the literal rule, quadratic, is quick).
        const bool literal = pts.size() <= 4000;
        const std::vector<int> kept = literal ? keptInPlaceOf(pts, tolerance) : std::vector<int>();
        for (int v = 0; v < int(pts.size()); ++v) {
            ASSERT_EQ(plain->canonical(v), checked->canonical(v)) << "vertex " << v;
            merged += plain->canonical(v) != v;
            if (literal)
                EXPECT_EQ(plain->canonical(v), kept[size_t(v)] < 0 ? v : kept[size_t(v)])
                    << "vertex " << v;
        }
        if (name == std::string("twins within the tolerance")) EXPECT_EQ(merged, 500);
    }
}

TEST(SurfaceTriangulation, DuplicatesCountOnceAndGridPointsStayValid) {
    // A grid is full of collinear and cocircular points; every point is given twice.
    std::vector<Pt> p;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) p.push_back({double(i), double(j), double(i + j)});
    std::vector<Pt> twice = p;
    twice.insert(twice.end(), p.begin(), p.end());
    Tin t = triangulate(twice);
    ASSERT_EQ(t.code, 0);
    Check c = check(t, {});
    EXPECT_EQ(c.notCounterClockwise, 0);
    EXPECT_EQ(c.brokenLinks, 0);
    EXPECT_EQ(c.notDelaunay, 0);
    EXPECT_EQ(t.triCount, 2 * 29 * 29);
    EXPECT_EQ(t.block[1], 900);  // duplicates
    for (int i = 0; i < 3 * t.triCount; ++i)
        EXPECT_LE(t.tris[i], 900) << "the first of two equal points is used";
}

// A point within the tolerance of a vertex is that vertex wherever it falls,
// also on a side of the hull with its twin just inside, where the triangle
// it falls in need not hold the twin; the order of insertion is random, so
// each pair is tried with either point given first.
TEST(SurfaceTriangulation, PointsWithinTheToleranceCountOnceWhereverTheyFall) {
    std::vector<Pt> p = randomPoints(3000, 11);
    p.push_back({0, 0, 0});
    p.push_back({1000, 0, 0});
    p.push_back({1000, 1000, 0});
    p.push_back({0, 1000, 0});
    const int apart = int(p.size());
    std::mt19937_64 rng(4);
    std::uniform_real_distribution<double> along(1, 999), turn(0, 2 * M_PI);
    int twins = 0;
    for (int i = 0; i < 200; ++i) {
        // On the bottom side of the hull and 4e-6 inside it, either first.
        const double x = along(rng);
        Pt onSide{x, 0, 0}, inside{x, 4e-6, 0};
        if (i % 2) std::swap(onSide, inside);
        p.push_back(onSide);
        p.push_back(inside);
        ++twins;
        // Anywhere: 6e-6 away from a point in a random direction.
        const Pt& at = p[size_t(i * 7)];
        const double a = turn(rng);
        p.push_back({at.x + 6e-6 * std::cos(a), at.y + 6e-6 * std::sin(a), 0});
        ++twins;
    }
    ASSERT_EQ(int(p.size()), apart + 3 * 200);
    Tin t = triangulate(p);  // tolerance 1e-5
    ASSERT_EQ(t.code, 0);
    Check c = check(t, {});
    EXPECT_EQ(c.notCounterClockwise, 0);
    EXPECT_EQ(c.brokenLinks, 0);
    EXPECT_EQ(c.notDelaunay, 0);
    EXPECT_EQ(t.block[0], apart + 200);
    EXPECT_EQ(t.block[1], twins);
    // No two points the triangles use lie within the tolerance.
    std::vector<std::pair<double, double>> used;
    for (int i = 0; i < int(p.size()); ++i)
        if (t.flags[i]) used.push_back({p[i].x, p[i].y});
    std::sort(used.begin(), used.end());
    int close = 0;
    for (size_t i = 0; i < used.size(); ++i)
        for (size_t j = i + 1; j < used.size() && used[j].first - used[i].first <= 1e-5; ++j)
            close +=
                std::hypot(used[j].first - used[i].first, used[j].second - used[i].second) <= 1e-5;
    EXPECT_EQ(close, 0);
    EXPECT_EQ(int(used.size()), t.block[0]);
    // Three corners and the twin of one: the first triangle is made of
    // points that are not twins, so these give one triangle.
    for (int i = 0; i < 50; ++i) {
        std::vector<Pt> q = randomPoints(3, 100 + i);
        const double a = turn(rng);
        q.insert(q.begin() + i % 4,
                 {q[i % 3].x + 6e-6 * std::cos(a), q[i % 3].y + 6e-6 * std::sin(a), 0});
        Tin small = triangulate(q);
        ASSERT_EQ(small.code, 0) << i;
        EXPECT_EQ(small.triCount, 1) << i;
        EXPECT_EQ(small.block[1], 1) << i;
    }
}

TEST(SurfaceTriangulation, BoundaryKeepsOnlyTrianglesInsideAndItsEdges) {
    std::vector<Pt> pts = randomPoints(2000, 11);
    // An outer square with a square hole; the points lie on both sides.
    std::vector<Pt> outer{{200, 200, 0}, {800, 200, 0}, {800, 800, 0}, {200, 800, 0}};
    std::vector<Pt> hole{{400, 400, 0}, {400, 600, 0}, {600, 600, 0}, {600, 400, 0}};
    Tin t = triangulate(pts, {outer, hole});
    ASSERT_EQ(t.code, 0);
    auto cons = chainEdges(t);
    Check c = check(t, cons);
    EXPECT_EQ(c.notCounterClockwise, 0);
    EXPECT_EQ(c.brokenLinks, 0);
    EXPECT_EQ(c.notDelaunay, 0);
    double area = 0;
    for (int i = 0; i < t.triCount; ++i) {
        const double *a = t.xy(t.tris[3 * i]), *b = t.xy(t.tris[3 * i + 1]),
                     *d = t.xy(t.tris[3 * i + 2]);
        double cx = (a[0] + b[0] + d[0]) / 3, cy = (a[1] + b[1] + d[1]) / 3;
        EXPECT_TRUE(cx > 200 && cx < 800 && cy > 200 && cy < 800) << "outside the outer contour";
        EXPECT_FALSE(cx > 400 && cx < 600 && cy > 400 && cy < 600) << "inside the hole";
        area += tqn::orient2d(a, b, d) / 2;
    }
    EXPECT_NEAR(area, 600.0 * 600 - 200.0 * 200, 1e-6);
    // Every chain edge is a triangle edge, and the chain walks each contour.
    for (auto [a, b] : cons) EXPECT_TRUE(hasEdge(t, a, b));
    double chainLength = 0;
    for (auto [a, b] : cons)
        chainLength += std::hypot(t.xy(a)[0] - t.xy(b)[0], t.xy(a)[1] - t.xy(b)[1]);
    EXPECT_NEAR(chainLength, 4 * 600 + 4 * 200, 1e-6);
}

TEST(SurfaceTriangulation, PointsOnTheBoundarySplitItsEdges) {
    std::vector<Pt> pts{{0, 0, 0},  {5, 0, 0}, {10, 0, 0}, {10, 10, 0},
                        {0, 10, 0}, {5, 5, 1}, {20, 5, 0}};
    Tin t = triangulate(pts, {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}});
    ASSERT_EQ(t.code, 0);
    EXPECT_TRUE(hasEdge(t, 1, 2));  // (0,0)-(5,0): the bottom side runs through (5,0)
    EXPECT_TRUE(hasEdge(t, 2, 3));
    EXPECT_EQ(t.flags[6], 0) << "the point outside the boundary is not used";
    double area = 0;
    for (int i = 0; i < t.triCount; ++i)
        area +=
            tqn::orient2d(t.xy(t.tris[3 * i]), t.xy(t.tris[3 * i + 1]), t.xy(t.tris[3 * i + 2])) /
            2;
    EXPECT_DOUBLE_EQ(area, 100.0);
}

TEST(SurfaceTriangulation, StructureLinesBecomeEdgesAndCrossingsSplitThem) {
    const int n = 10000;
    std::vector<Pt> pts = randomPoints(n, 3);
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(50, 950);
    std::vector<std::vector<Pt>> lines;
    for (int i = 0; i < 40; ++i) {
        std::vector<Pt> line;
        for (int k = 0; k < 3; ++k) line.push_back({u(rng), u(rng), 40.0 + k});
        lines.push_back(line);
    }
    Tin t = triangulate(pts, {}, lines);
    ASSERT_EQ(t.code, 0);
    auto cons = chainEdges(t);
    Check c = check(t, cons);
    EXPECT_EQ(c.notCounterClockwise, 0);
    EXPECT_EQ(c.brokenLinks, 0);
    EXPECT_EQ(c.notDelaunay, 0) << "Delaunay except across constraint edges";
    for (auto [a, b] : cons) EXPECT_TRUE(hasEdge(t, a, b)) << a << "-" << b;
    int given = n + 40 * 3;
    EXPECT_GT(t.count, given) << "crossing lines add points";
    // Every line is covered by chain edges lying on it: the chain of each
    // line runs from its first to its last point along the line's segments.
    int pos = 0;
    for (const auto& line : lines) {
        std::vector<int> path;
        while (t.chain[pos] != 0) path.push_back(t.chain[pos++]);
        ++pos;
        ASSERT_GE(path.size(), 3u);
        EXPECT_EQ(t.xy(path.front())[0], line.front().x);
        EXPECT_EQ(t.xy(path.back())[0], line.back().x);
        double along = 0, straight = 0;
        for (size_t k = 0; k + 1 < path.size(); ++k)
            along += std::hypot(t.xy(path[k + 1])[0] - t.xy(path[k])[0],
                                t.xy(path[k + 1])[1] - t.xy(path[k])[1]);
        for (size_t k = 0; k + 1 < line.size(); ++k)
            straight += std::hypot(line[k + 1].x - line[k].x, line[k + 1].y - line[k].y);
        EXPECT_NEAR(along, straight, 1e-6 * straight);
    }
    // A crossing point carries a height between those of the lines there.
    for (int i = given; i < t.count; ++i) {
        EXPECT_GE(t.buf[3 * i + 2], 40.0 - 1e-9);
        EXPECT_LE(t.buf[3 * i + 2], 42.0 + 1e-9);
    }
}

TEST(SurfaceTriangulation, ATooSmallTriangleCapacityIsReportedNotOverrun) {
    Tin t = triangulate(randomPoints(100, 1), {}, {}, 10);
    EXPECT_EQ(t.code, TQ_NATIVE_NO_ROOM);
}

TEST(SurfaceTriangulation, NeighbourLinksFromTheListAgreeWithTheTriangulation) {
    Tin t = triangulate(randomPoints(500, 9));
    ASSERT_EQ(t.code, 0);
    std::vector<int> nb(t.nbrs.size(), -7);
    int pc = t.count, cap = t.triCount;
    std::vector<int> work(3 * cap);
    ASSERT_EQ(TQ_J_TS1(t.tris.data(), &t.triCount, &pc, nb.data(), work.data(), &cap), 0);
    EXPECT_TRUE(std::equal(nb.begin(), nb.begin() + 3 * t.triCount, t.nbrs.begin()));
    std::vector<int> nb2(t.nbrs.size(), -7);
    ASSERT_EQ(TQ_J_TS2(t.tris.data(), &t.triCount, nb2.data()), 0);
    EXPECT_TRUE(std::equal(nb2.begin(), nb2.begin() + 3 * t.triCount, t.nbrs.begin()));
}

TEST(SurfaceTriangulation, BorderLoopsFollowTheHull) {
    Tin t = triangulate({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}});
    ASSERT_EQ(t.code, 0);
    std::vector<int> loops(20, -1), work(40);
    int count = 0, room = 20;
    ASSERT_EQ(TQ_J_LIMMI(t.tris.data(), t.nbrs.data(), &t.triCount, loops.data(), &count, &room,
                         work.data()),
              0);
    ASSERT_EQ(count, 6);
    EXPECT_EQ(loops[0], loops[4]);
    EXPECT_EQ(loops[5], 0);
    std::set<int> corners(loops.begin(), loops.begin() + 4);
    EXPECT_EQ(corners, (std::set<int>{1, 2, 3, 4}));
    room = 3;
    EXPECT_EQ(TQ_J_LIMMI(t.tris.data(), t.nbrs.data(), &t.triCount, loops.data(), &count, &room,
                         work.data()),
              TQ_NATIVE_NO_ROOM);
}

TEST(SurfaceTriangulation, GridsWithBoundaryAndLinesThroughVerticesStayConstrainedDelaunay) {
    // Grid points are collinear and cocircular everywhere; lines run along
    // grid rows, through grid vertices and across each other; every point is
    // given twice.
    for (unsigned seed : {3u, 9u, 15u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        std::uniform_real_distribution<double> u(0, 100);
        std::vector<Pt> pts;
        for (int i = 0; i <= 30; ++i)
            for (int j = 0; j <= 30; ++j)
                pts.push_back({i * 10.0 / 3, j * 10.0 / 3, double(i ^ j)});
        std::vector<Pt> twice = pts;
        twice.insert(twice.end(), pts.begin(), pts.end());
        std::vector<std::vector<Pt>> lines{{{0, 50, 1}, {100, 50, 1}}};
        for (int l = 0; l < 8; ++l) {
            std::vector<Pt> line;
            for (int k = 0; k < 4; ++k) {
                int i = int(rng() % 31), j = int(rng() % 31);
                line.push_back(k % 2 ? Pt{i * 10.0 / 3, j * 10.0 / 3, 7} : Pt{u(rng), u(rng), 7});
            }
            lines.push_back(line);
        }
        std::vector<Pt> outline{{5, 5, 0}, {95, 5, 0}, {95, 95, 0}, {50, 60, 0}, {5, 95, 0}};
        Tin t = triangulate(twice, {outline}, lines);
        ASSERT_EQ(t.code, 0);
        Check c = check(t, chainEdges(t));
        EXPECT_EQ(c.notCounterClockwise, 0);
        EXPECT_EQ(c.brokenLinks, 0);
        EXPECT_EQ(c.notDelaunay, 0);
    }
}

TEST(SurfaceTriangulation, ALineEndingJustAcrossTheBoundarySplitsItThere) {
    std::vector<Pt> pts = randomPoints(300, 2, 10);
    std::vector<Pt> outline{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // The line starts 0.0005 outside the bottom side, within the 0.001 of
    // the structure-line tolerance.
    Tin t = triangulate(pts, {outline}, {{{5, -0.0005, 1}, {5, 5, 2}, {2, 9, 3}}});
    ASSERT_EQ(t.code, 0);
    Check c = check(t, chainEdges(t));
    EXPECT_EQ(c.notCounterClockwise, 0);
    EXPECT_EQ(c.brokenLinks, 0);
    EXPECT_EQ(c.notDelaunay, 0);
    double area = 0;
    for (int i = 0; i < t.triCount; ++i)
        area +=
            tqn::orient2d(t.xy(t.tris[3 * i]), t.xy(t.tris[3 * i + 1]), t.xy(t.tris[3 * i + 2])) /
            2;
    EXPECT_NEAR(area, 100.0 + 10 * 0.0005 / 2, 1e-9)
        << "the bottom side now bends through the line's end";
}

namespace {

// Bytes the program holds from the allocator.
size_t heldBytes() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

}  // namespace

TEST(SurfaceTriangulation, WorkMemoryBeyondTheResultIsReleasedWhenTheCallEnds) {
    // Large enough that the work arrays of one call are tens of megabytes.
    const int n = 200000;
    std::vector<Pt> pts = randomPoints(n, 61, 4000);
    std::vector<std::vector<Pt>> lines;
    std::mt19937_64 rng(62);
    std::uniform_real_distribution<double> u(0, 4000);
    for (int l = 0; l < 50; ++l) lines.push_back({{u(rng), u(rng), 70}, {u(rng), u(rng), 70}});
    const size_t before = heldBytes();
    Tin t = triangulate(pts, {}, lines, 3 * n, n + 5000);
    ASSERT_EQ(t.code, 0);
    const size_t result =
        t.buf.capacity() * sizeof(double) +
        (t.tris.capacity() + t.nbrs.capacity() + t.chain.capacity()) * sizeof(int) +
        t.flags.capacity();
    const size_t after = heldBytes();
    EXPECT_LT(double(after) - double(before) - double(result), 10e6)
        << "held after the call: " << (after - before) / 1e6 << " MB, of it the result "
        << result / 1e6 << " MB";
}
