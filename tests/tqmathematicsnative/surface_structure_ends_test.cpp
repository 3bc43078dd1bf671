// Structure-line ends within the routine's tolerance of a vertex: each joins
// the vertex given first of those near it, wherever it falls (inside a
// triangle of that vertex, across a constrained side or a side of the
// triangles handed in, in the thin triangles along the hull or beyond it),
// the way a fresh triangulation of every point keeps the first of near
// points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "surface_support.h"

using namespace surfacetest;

namespace {

using EndLine = std::vector<Pt>;

// The routine's tolerance for line ends.
constexpr double kEndTolerance = 0.001;

// Random terrain over [0, 1000]^2 with its corners; vertices a few tenths
// of the tolerance inside each side of the square (the thin triangles along
// the hull); and pairs of vertices 1.5 tolerances apart.
struct EndTerrain {
    std::vector<Pt> points;
    int terrain = 0;              // the random points come first
    std::vector<int> besideHull;  // numbers of the vertices just inside
    std::vector<std::pair<int, int>> pairs;
};

EndTerrain endTerrain(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> along(50, 950), unit(0, 1);
    EndTerrain e;
    e.points = randomPoints(1500, 61);
    e.terrain = int(e.points.size());
    for (const Pt corner : {Pt{0, 0, 40}, Pt{1000, 0, 41}, Pt{1000, 1000, 42}, Pt{0, 1000, 43}})
        e.points.push_back(corner);
    for (int i = 0; i < 48; ++i) {
        const double s = along(rng), d = kEndTolerance * (0.1 + 0.4 * unit(rng));
        const Pt sides[4] = {{s, d, 45}, {1000 - d, s, 46}, {s, 1000 - d, 47}, {d, s, 48}};
        e.besideHull.push_back(int(e.points.size()));
        e.points.push_back(sides[i % 4]);
    }
    for (int i = 0; i < 40; ++i) {
        const double a = 2 * M_PI * unit(rng);
        const Pt q{along(rng), along(rng), 55};
        e.pairs.push_back({int(e.points.size()), int(e.points.size()) + 1});
        e.points.push_back(q);
        e.points.push_back(
            {q.x + 1.5 * kEndTolerance * std::cos(a), q.y + 1.5 * kEndTolerance * std::sin(a), 56});
    }
    return e;
}

// The rule read literally: the points the triangles use are kept; each
// line point in turn gives way to the lowest-numbered point kept within the
// tolerance, or is kept. Numbers from 0, the line points after the `count`
// stored.
std::vector<int> literalEnds(const Tin& t, const std::vector<EndLine>& lines) {
    std::vector<Pt> kept;
    std::vector<int> keptNumber, standsFor(size_t(t.count), -1);
    for (int i = 0; i < t.count; ++i)
        if (t.flags[size_t(i)]) {
            kept.push_back({t.buf[3 * size_t(i)], t.buf[3 * size_t(i) + 1], 0});
            keptNumber.push_back(i);
        }
    for (const EndLine& line : lines)
        for (const Pt& q : line) {
            int first = -1;
            for (size_t k = 0; k < kept.size(); ++k) {
                const double dx = kept[k].x - q.x, dy = kept[k].y - q.y;
                if (dx * dx + dy * dy <= kEndTolerance * kEndTolerance &&
                    (first < 0 || keptNumber[k] < first))
                    first = keptNumber[k];
            }
            if (first < 0) {
                first = int(standsFor.size());
                kept.push_back(q);
                keptNumber.push_back(first);
            }
            standsFor.push_back(first);
        }
    return standsFor;
}

// The vertex paths of the last `count` lines in the edge chain (1-based,
// each ended by 0).
std::vector<std::vector<int>> lastPaths(const Tin& t, size_t count) {
    std::vector<std::vector<int>> paths(1);
    for (int i = 0; i < t.chainCount; ++i) {
        if (t.chain[size_t(i)] == 0) {
            paths.emplace_back();
            continue;
        }
        paths.back().push_back(t.chain[size_t(i)]);
    }
    paths.pop_back();
    if (paths.size() < count) return {};
    return std::vector<std::vector<int>>(paths.end() - long(count), paths.end());
}

struct EndCase {
    std::string name;
    std::vector<EndLine> before;  // inserted by an earlier call
    std::vector<EndLine> lines;
};

std::vector<EndCase> endCases(const EndTerrain& e, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0, 1), inner(100, 900);
    auto turn = [&] { return 2 * M_PI * unit(rng); };
    auto terrainPoint = [&] {
        for (;;) {
            const Pt& q = e.points[size_t(unit(rng) * e.terrain)];
            if (q.x > 60 && q.x < 940 && q.y > 60 && q.y < 940) return q;
        }
    };
    auto within = [&](const Pt& q) {
        const double a = turn(), d = 0.95 * kEndTolerance * unit(rng);
        return Pt{q.x + d * std::cos(a), q.y + d * std::sin(a), 70};
    };
    auto far = [&] { return Pt{inner(rng), inner(rng), 71}; };
    std::vector<EndCase> cases(5);
    cases[0].name = "inside a triangle of the vertex";
    for (int i = 0; i < 40; ++i)
        cases[0].lines.push_back({within(terrainPoint()), within(terrainPoint())});
    cases[1].name = "between two vertices, the later one nearer or not";
    for (size_t i = 0; i < e.pairs.size(); ++i) {
        const Pt &a = e.points[size_t(e.pairs[i].first)], &b = e.points[size_t(e.pairs[i].second)];
        const double f = i % 2 ? 0.6 : 0.4, side = (unit(rng) - 0.5) * 2e-4;
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        cases[1].lines.push_back({{a.x + f * (b.x - a.x) - side * (b.y - a.y) / len,
                                   a.y + f * (b.y - a.y) + side * (b.x - a.x) / len, 72},
                                  far()});
    }
    cases[2].name = "by the hull, the vertex just inside it";
    for (size_t i = 0; i < e.besideHull.size(); ++i) {
        // Towards the nearest side: beyond it, mirrored and a little
        // further, or between the vertex and the side (in the thin
        // triangles along the hull), within the tolerance.
        const Pt& h = e.points[size_t(e.besideHull[i])];
        const double toSide[4] = {h.y, 1000 - h.x, 1000 - h.y, h.x};
        const int s = int(std::min_element(toSide, toSide + 4) - toSide);
        const double nx[4] = {0, 1, 0, -1}, ny[4] = {-1, 0, 1, 0};
        const double out = i % 2
                               ? toSide[s] * (0.2 + 0.7 * unit(rng))
                               : toSide[s] + (0.85 * kEndTolerance - toSide[s]) * unit(rng) + 1e-5;
        const double slide = 0.3 * kEndTolerance * (unit(rng) - 0.5);
        cases[2].lines.push_back(
            {{h.x + out * nx[s] - slide * ny[s], h.y + out * ny[s] + slide * nx[s], 73}, far()});
    }
    // A line passing 0.3 tolerances from a vertex; the end of another 0.6
    // tolerances from it on the far side, that line leading away from the
    // first on the vertex's side: constrained in the same call, or a side
    // of the triangles handed in after an earlier one.
    cases[3].name = "across a constrained side";
    cases[4].name = "across a side of the triangles handed in";
    for (int i = 0; i < 30; ++i) {
        const Pt v = terrainPoint();
        const double a = turn(), dx = std::cos(a), dy = std::sin(a);
        const double off = 0.3 * kEndTolerance, end = 0.6 * kEndTolerance,
                     slide = 0.2 * kEndTolerance * (unit(rng) - 0.5);
        const EndLine guard{{v.x - 30 * dx - off * dy, v.y - 30 * dy + off * dx, 74},
                            {v.x + 30 * dx - off * dy, v.y + 30 * dy + off * dx, 74}};
        const EndLine across{{v.x - end * dy + slide * dx, v.y + end * dx + slide * dy, 75},
                             {v.x + 40 * dy, v.y - 40 * dx, 75}};
        cases[3].lines.push_back(guard);
        cases[3].lines.push_back(across);
        cases[4].before.push_back(guard);
        cases[4].lines.push_back(across);
    }
    return cases;
}

TEST(SurfaceStructureEnds, LineEndsJoinTheFirstVertexNearThemWhereverTheyFall) {
    std::mt19937_64 rng(62);
    const EndTerrain e = endTerrain(rng);
    const Tin base = triangulate(e.points);
    ASSERT_EQ(base.code, 0);
    for (const EndCase& c : endCases(e, rng))
        for (const bool fresh : {false, true}) {
            SCOPED_TRACE(c.name + (fresh ? ", triangulated afresh" : ", given"));
            Tin before = base;
            if (!c.before.empty()) ASSERT_EQ(insertLines(before, c.before), 0);
            Tin t = fresh ? retriangulated(before) : before;
            const std::vector<int> standsFor = literalEnds(t, c.lines);
            ASSERT_EQ(insertLines(t, c.lines), 0);
            // Each line runs from the point its first point stands for to
            // the one its last stands for; a point that gave way is unused.
            const std::vector<std::vector<int>> paths = lastPaths(t, c.lines.size());
            ASSERT_EQ(paths.size(), c.lines.size());
            int number = before.count, wrongEnds = 0, twice = 0, joined = 0;
            for (size_t l = 0; l < c.lines.size(); ++l) {
                const int first = number, last = number + int(c.lines[l].size()) - 1;
                number = last + 1;
                wrongEnds += paths[l].front() != standsFor[size_t(first)] + 1;
                wrongEnds += paths[l].back() != standsFor[size_t(last)] + 1;
                for (int p : {first, last}) {
                    joined += standsFor[size_t(p)] != p;
                    twice += standsFor[size_t(p)] != p && t.flags[size_t(p)] != 0;
                }
            }
            EXPECT_GE(joined, 30);
            EXPECT_EQ(wrongEnds, 0);
            EXPECT_EQ(twice, 0) << "ends used beside the vertex they stand for";
            // A sound triangulation: counter-clockwise, linked both ways,
            // every side of the lines present, Delaunay away from the
            // constrained sides (those of the earlier call among them), and
            // Euler's count of triangles for its vertices and border sides.
            const Check k = check(t, chainEdges(t));
            EXPECT_EQ(k.notCounterClockwise, 0);
            EXPECT_EQ(k.brokenLinks, 0);
            EXPECT_EQ(k.notDelaunay, 0);
            int missing = 0;
            for (const std::vector<int>& path : paths)
                for (size_t i = 0; i + 1 < path.size(); ++i)
                    missing += !hasEdge(t, path[i], path[i + 1]);
            EXPECT_EQ(missing, 0);
            int used = 0, border = 0;
            for (int i = 0; i < t.count; ++i) used += t.flags[size_t(i)] != 0;
            for (int i = 0; i < 3 * t.triCount; ++i) border += t.nbrs[size_t(i)] == 0;
            EXPECT_EQ(t.triCount, 2 * used - border - 2);
        }
}

}  // namespace
