// Points within the tolerance of one another: of each group, the surface
// keeps the one given first, with its z, whatever order the triangulation
// inserts them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "surface_support.h"

using namespace surfacetest;

namespace {

// The surface's tolerance for points (the service's).
constexpr double kNearTolerance = 0.00001;

// The surface's height at (x, y): the plane of a triangle that holds it, or
// NaN outside every triangle.
double heightAt(const Tin& t, double x, double y) {
    const double p[2] = {x, y};
    for (int i = 0; i < t.triCount; ++i) {
        const double *a = t.xy(t.tris[3 * i]), *b = t.xy(t.tris[3 * i + 1]),
                     *c = t.xy(t.tris[3 * i + 2]);
        const double wa = tqn::orient2d(b, c, p), wb = tqn::orient2d(c, a, p),
                     wc = tqn::orient2d(a, b, p);
        if (wa >= 0 && wb >= 0 && wc >= 0)
            return (wa * a[2] + wb * b[2] + wc * c[2]) / (wa + wb + wc);
    }
    return std::nan("");
}

// Checks a surface of the points against the literal rule: the triangles use
// exactly the points it keeps, and the height at each point kept in place of
// a near one is that point's own z.
void expectFirstsKept(const std::vector<Pt>& p, const Tin& t) {
    ASSERT_EQ(t.code, 0);
    const Check c = check(t, {});
    EXPECT_EQ(c.notCounterClockwise, 0);
    EXPECT_EQ(c.brokenLinks, 0);
    EXPECT_EQ(c.notDelaunay, 0);
    const std::vector<int> kept = keptInPlaceOf(p, kNearTolerance);
    std::vector<char> standsFor(p.size(), 0);
    int wrong = 0, givenWay = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        wrong += t.flags[i] != (kept[i] < 0);
        if (kept[i] >= 0) {
            standsFor[size_t(kept[i])] = 1;
            ++givenWay;
        }
    }
    EXPECT_EQ(wrong, 0) << "points used by the triangles other than the firsts";
    EXPECT_EQ(t.block[1], givenWay);
    int heightsOff = 0, groups = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (!standsFor[i]) continue;
        ++groups;
        heightsOff += !(std::fabs(heightAt(t, p[i].x, p[i].y) - p[i].z) <= 1e-9);
    }
    EXPECT_GT(groups, 0);
    EXPECT_EQ(heightsOff, 0) << "of " << groups << " points given first";
}

// Random terrain points over [0, 1000]^2 with the square's corners.
std::vector<Pt> nearPointsTerrain(unsigned seed) {
    std::vector<Pt> p = randomPoints(2000, seed);
    for (const Pt corner : {Pt{0, 0, 40}, Pt{1000, 0, 41}, Pt{1000, 1000, 42}, Pt{0, 1000, 43}})
        p.push_back(corner);
    return p;
}

}  // namespace

// Pairs 6e-6 apart (the second 5 m higher or lower): new pairs anywhere, a
// second reading of a terrain point, pairs on the square's bottom side with
// the twin just inside or just outside it, pairs straddling a side of the
// triangulation of the terrain alone, and pairs three tolerances from a
// terrain point. Each case is given with the pairs in both orders.
TEST(SurfaceNearPoints, OfTwoNearPointsTheFirstIsKeptWithItsZ) {
    const std::vector<Pt> terrain = nearPointsTerrain(21);
    const Tin alone = triangulate(terrain);
    ASSERT_EQ(alone.code, 0);
    std::mt19937_64 rng(22);
    std::uniform_real_distribution<double> u(1, 999), turn(0, 2 * M_PI), unit(0, 1);
    auto twinOf = [&](const Pt& q, double d) {
        const double a = turn(rng);
        return Pt{q.x + d * std::cos(a), q.y + d * std::sin(a), q.z + (unit(rng) < 0.5 ? 5 : -5)};
    };
    using Pairs = std::vector<std::pair<Pt, Pt>>;
    std::vector<std::pair<std::string, Pairs>> cases(5);
    cases[0].first = "anywhere";
    cases[1].first = "a terrain point read twice";
    cases[2].first = "on the hull";
    cases[3].first = "across a side";
    cases[4].first = "beside a terrain point";
    for (int i = 0; i < 150; ++i) {
        const Pt q{u(rng), u(rng), 50 + 10 * unit(rng)};
        cases[0].second.push_back({q, twinOf(q, 6e-6)});
        const Pt& r = terrain[size_t(i * 13)];
        cases[1].second.push_back({r, twinOf(r, 6e-6)});
        const Pt s{u(rng), 0, 45}, inside{s.x, 6e-6, 50}, outside{s.x, -6e-6, 40};
        cases[2].second.push_back({s, i % 2 ? inside : outside});
        // The middle of a triangle's side, the pair 3e-6 to either side of it.
        const int* v = &alone.tris[3 * size_t(i * 11 % alone.triCount)];
        const double *a = alone.xy(v[0]), *b = alone.xy(v[1]);
        const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
        const double nx = -(b[1] - a[1]) / len * 3e-6, ny = (b[0] - a[0]) / len * 3e-6;
        const double mx = 0.5 * (a[0] + b[0]), my = 0.5 * (a[1] + b[1]);
        cases[3].second.push_back({{mx + nx, my + ny, 60}, {mx - nx, my - ny, 55}});
        const Pt& w = terrain[size_t(i * 13 + 5)];
        const Pt near = twinOf(w, 3e-5);
        cases[4].second.push_back({near, twinOf(near, 6e-6)});
    }
    for (const auto& [name, pairs] : cases)
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(name + (swapped ? ", second given first" : ""));
            std::vector<Pt> p = terrain;
            const bool reading = name == "a terrain point read twice";
            for (const auto& [first, second] : pairs) {
                if (!reading) {
                    p.push_back(swapped ? second : first);
                    p.push_back(swapped ? first : second);
                } else if (swapped) {
                    p.insert(p.begin(), second);  // before the terrain point
                } else {
                    p.push_back(second);
                }
            }
            expectFirstsKept(p, triangulate(p));
        }
}

// Three to five points all within the tolerance of one another, in random
// order; chains of points each within the tolerance of the next but not of
// the one after (the third is kept again unless the middle came first); and
// points within the tolerance of two earlier points that are kept.
TEST(SurfaceNearPoints, ClustersAndChainsKeepTheFirstOfEachGroup) {
    std::mt19937_64 rng(31);
    std::uniform_real_distribution<double> u(1, 999), turn(0, 2 * M_PI), unit(0, 1);
    std::vector<Pt> p = nearPointsTerrain(32);
    for (int i = 0; i < 120; ++i) {
        const Pt c{u(rng), i % 10 == 0 ? 0.0 : u(rng), 50 + 10 * unit(rng)};
        const int size = 3 + i % 3;
        for (int k = 0; k < size; ++k) {
            const double a = turn(rng), d = 4e-6 * unit(rng);
            p.push_back({c.x + d * std::cos(a), std::max(0.0, c.y + d * std::sin(a)), c.z + k});
        }
        // A chain along a random direction, 7e-6 between neighbours, in one
        // of its six orders.
        const Pt s{u(rng), u(rng), 50};
        const double a = turn(rng), dx = 7e-6 * std::cos(a), dy = 7e-6 * std::sin(a);
        std::vector<Pt> chain{s, {s.x + dx, s.y + dy, 53}, {s.x + 2 * dx, s.y + 2 * dy, 56}};
        for (int k = 0; k < i % 6; ++k)
            std::next_permutation(chain.begin(), chain.end(),
                                  [](const Pt& l, const Pt& r) { return l.z < r.z; });
        p.insert(p.end(), chain.begin(), chain.end());
        // Two points 1.6e-5 apart, then one 8e-6 from each.
        const Pt e{u(rng), u(rng), 50};
        p.push_back(e);
        p.push_back({e.x + 1.6e-5, e.y, 54});
        p.push_back({e.x + 8e-6, e.y, 58});
    }
    expectFirstsKept(p, triangulate(p));
}

// The triangulation takes points in the order of a curve through a grid of
// 65535 cells a side over the points' extent: over a square 65535 m a side
// the cells are a metre wide, their sides at whole metres. Near points in
// one cell far from its sides, near points astride a side or close by it
// in one cell, and groups of three and chains across a side, each in either
// order: the first given of each group is kept all the same.
TEST(SurfaceNearPoints, NearPointsAstrideTheCellsOfTheInsertionOrderKeepTheFirst) {
    constexpr double kSide = 65535.0;
    std::mt19937_64 rng(51);
    std::uniform_real_distribution<double> cell(10, kSide - 10), unit(0, 1);
    std::vector<Pt> p = randomPoints(3000, 52, kSide);
    for (const Pt corner : {Pt{0, 0, 40}, Pt{kSide, 0, 41}, Pt{kSide, kSide, 42}, Pt{0, kSide, 43}})
        p.push_back(corner);
    for (int i = 0; i < 400; ++i) {
        // A whole metre: a side of the cells.
        const double x = std::floor(cell(rng)), y = std::floor(cell(rng)) + 0.5, z = 50 + i % 7;
        std::vector<Pt> group;
        switch (i % 5) {
            case 0:  // far inside one cell
                group = {{x + 0.5, y, z}, {x + 0.5 + 6e-6, y, z + 5}};
                break;
            case 1:  // astride the side
                group = {{x - 3e-6, y, z}, {x + 3e-6, y + 1e-6, z + 5}};
                break;
            case 2:  // in one cell, within the tolerance of its side
                group = {{x + 2e-6, y, z}, {x + 8e-6, y, z + 5}};
                break;
            case 3:  // three near one another, one across the side
                group = {
                    {x - 2e-6, y, z}, {x + 2e-6, y + 2e-6, z + 5}, {x + 3e-6, y - 2e-6, z + 9}};
                break;
            default:  // a chain across the side, 7e-6 between neighbours
                group = {{x - 3e-6, y, z}, {x + 4e-6, y, z + 5}, {x + 11e-6, y, z + 9}};
                break;
        }
        // Across a side of y too, every other time.
        if (i % 2)
            for (Pt& q : group) std::swap(q.x, q.y);
        std::shuffle(group.begin(), group.end(), rng);
        // Somewhere in the input, or the points of the group apart.
        for (const Pt& q : group) p.insert(p.begin() + long(unit(rng) * double(p.size())), q);
    }
    expectFirstsKept(p, triangulate(p));
}

// A triangulation handed back without being taken over (one inner triangle
// listed clockwise) is made again from every point before structure lines
// go in: again of the first of each pair.
TEST(SurfaceNearPoints, ATriangulationMadeAgainForLinesKeepsTheSameFirsts) {
    std::mt19937_64 rng(41);
    std::uniform_real_distribution<double> u(1, 999), turn(0, 2 * M_PI);
    std::vector<Pt> p = nearPointsTerrain(42);
    for (int i = 0; i < 100; ++i) {
        const Pt q{u(rng), u(rng), 60};
        const double a = turn(rng);
        const Pt twin{q.x + 6e-6 * std::cos(a), q.y + 6e-6 * std::sin(a), 65};
        p.push_back(i % 2 ? q : twin);
        p.push_back(i % 2 ? twin : q);
    }
    Tin t = triangulate(p);
    expectFirstsKept(p, t);
    Tin again = retriangulated(t);
    ASSERT_EQ(insertLines(again, {{{100, 100, 70}, {900, 850, 70}}}), 0);
    // The line's own points follow the given ones; of these the routine's
    // tolerance (0.001) still only joins the pairs.
    const std::vector<int> kept = keptInPlaceOf(p, 0.001);
    int wrong = 0;
    for (size_t i = 0; i < p.size(); ++i) wrong += again.flags[i] != (kept[i] < 0);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(check(again, chainEdges(again)).notCounterClockwise, 0);
}

// Points on a line and a second reading of one of them just off it: given
// after, the reading does not make a surface, whichever of the two the
// triangulation met first; given first, it is kept and makes one, also
// where the triangulation starts from the point it stands for.
TEST(SurfaceNearPoints, OnlyAFirstReadingOffALineMakesASurfaceOfIt) {
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        std::vector<Pt> p;
        for (int k = 0; k <= 4 + i % 5; ++k) p.push_back({10.0 * k, 5.0 * k, double(k)});
        // 6e-6 across the line from one of its points.
        const Pt on = p[size_t(1 + i % 3)];
        const double off = (i % 2 ? 6e-6 : -6e-6) / std::sqrt(5.0);
        p.push_back({on.x - off, on.y + 2 * off, 20});
        std::rotate(p.begin(), p.begin() + i % int(p.size() - 1), p.end() - 1);
        EXPECT_EQ(triangulate(p).code, TQ_NATIVE_DEGENERATE);
        // The reading given first.
        std::rotate(p.rbegin(), p.rbegin() + 1, p.rend());
        const Tin t = triangulate(p);
        ASSERT_EQ(t.code, 0);
        EXPECT_GE(t.triCount, 1);
        EXPECT_EQ(t.flags[0], 1);
    }
}
