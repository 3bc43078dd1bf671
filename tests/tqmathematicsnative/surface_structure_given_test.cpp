// Structure lines go into the triangulation handed in. Its answer must be the
// one a fresh triangulation of every point with the same border and lines
// gives (the constrained Delaunay triangulation is unique for points in
// general position): triangle for triangle, neighbour for neighbour, with the
// same crossing points, once both lists are put in one order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "surface_support.h"

using namespace surfacetest;

namespace {

using Polyline = std::vector<Pt>;
using Triple = std::array<int, 3>;

// Each triangle (from its lowest vertex number) with the triangles across
// its three sides (none: all zero), keyed so that the order of the lists
// does not matter.
std::map<Triple, std::array<Triple, 3>> canonical(const Tin& t) {
    auto triple = [&](int i) {
        const int* v = &t.tris[3 * size_t(i)];
        int r = std::min_element(v, v + 3) - v;
        return Triple{v[r], v[(r + 1) % 3], v[(r + 2) % 3]};
    };
    std::map<Triple, std::array<Triple, 3>> out;
    for (int i = 0; i < t.triCount; ++i) {
        const int* v = &t.tris[3 * size_t(i)];
        int r = std::min_element(v, v + 3) - v;
        std::array<Triple, 3> across{};
        for (int k = 0; k < 3; ++k) {
            int nb = t.nbrs[3 * size_t(i) + (r + k) % 3];
            if (nb > 0) across[k] = triple(nb - 1);
        }
        out[triple(i)] = across;
    }
    return out;
}

std::vector<Polyline> randomLines(int count, unsigned seed, const std::vector<Pt>& pts) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(260, 740), a(0, 6.283185307179586);
    std::vector<Polyline> lines;
    for (int l = 0; l < count; ++l) {
        Polyline p{{u(rng), u(rng), 60}};
        for (int k = 0; k < 4; ++k) {
            double d = a(rng);
            p.push_back({p.back().x + 60 * std::cos(d), p.back().y + 60 * std::sin(d), 61});
        }
        lines.push_back(p);
    }
    // One line through stored points, crossing others on its way.
    Polyline through;
    for (int k = 0; k < 6; ++k) through.push_back(pts[size_t(k) * 97 % pts.size()]);
    lines.push_back(through);
    return lines;
}

void expectSame(const Tin& given, const Tin& fresh) {
    ASSERT_EQ(given.count, fresh.count) << "the same crossing points";
    for (size_t i = 0; i < 3 * size_t(given.count); ++i) ASSERT_EQ(given.buf[i], fresh.buf[i]);
    ASSERT_EQ(given.triCount, fresh.triCount);
    EXPECT_TRUE(canonical(given) == canonical(fresh));
    EXPECT_TRUE(std::equal(given.flags.begin(), given.flags.end(), fresh.flags.begin()));
}

struct Case {
    int points;
    unsigned seed;
    int lines;
};

class SurfaceStructureGiven : public ::testing::TestWithParam<Case> {};

TEST_P(SurfaceStructureGiven, LinesInTheGivenTriangulationEqualAFreshTriangulation) {
    const Case& c = GetParam();
    std::vector<Pt> pts = randomPoints(c.points, c.seed);
    Tin base = triangulate(pts);
    ASSERT_EQ(base.code, 0);
    std::vector<Polyline> lines = randomLines(c.lines, c.seed + 1, pts);
    Tin given = base;
    ASSERT_EQ(insertLines(given, lines), 0);
    Tin fresh = retriangulated(base);
    ASSERT_EQ(insertLines(fresh, lines), 0);
    ASSERT_GT(given.count, base.count + 5 * c.lines) << "some lines cross";
    // Every new point lies inside the hull: two triangles more for each.
    EXPECT_EQ(given.triCount, base.triCount + 2 * (given.count - base.count));
    expectSame(given, fresh);
    // Taken over, not made again: the triangles the lines left alone keep
    // their places in the lists (a fresh triangulation numbers them anew).
    int kept = 0;
    for (int i = 0; i < base.triCount; ++i)
        kept += std::equal(&base.tris[3 * size_t(i)], &base.tris[3 * size_t(i)] + 3,
                           &given.tris[3 * size_t(i)]);
    EXPECT_GT(kept, base.triCount / 2);
    // Both are sound on their own: counter-clockwise, linked both ways and
    // Delaunay away from the lines.
    Check k = check(given, chainEdges(given));
    EXPECT_EQ(k.notCounterClockwise, 0);
    EXPECT_EQ(k.brokenLinks, 0);
    EXPECT_EQ(k.notDelaunay, 0);
}

// Inside the given triangles only: those whose centroid `inside` accepts,
// sides to the others counting as border.
Tin restricted(const Tin& t, bool (*inside)(double, double)) {
    std::vector<int> number(size_t(t.triCount) + 1, 0);
    Tin r = t;
    r.triCount = 0;
    for (int i = 0; i < t.triCount; ++i) {
        const int* v = &t.tris[3 * size_t(i)];
        double x = (t.xy(v[0])[0] + t.xy(v[1])[0] + t.xy(v[2])[0]) / 3,
               y = (t.xy(v[0])[1] + t.xy(v[1])[1] + t.xy(v[2])[1]) / 3;
        if (!inside(x, y)) continue;
        number[i + 1] = ++r.triCount;
        std::copy(v, v + 3, &r.tris[3 * size_t(r.triCount - 1)]);
    }
    for (int i = 0; i < t.triCount; ++i)
        if (int own = number[i + 1])
            for (int k = 0; k < 3; ++k)
                r.nbrs[3 * size_t(own - 1) + k] = number[t.nbrs[3 * size_t(i) + k]];
    return r;
}

bool insideL(double x, double y) {
    return x > 0 && y > 0 && x < 1000 && y < 1000 && (x < 500 || y < 500);
}

TEST(SurfaceStructureGivenBorder, LinesInsideAConcaveBorderEqualLinesWithTheBorderAsALine) {
    // An L-shaped border (its inner corner concave) around random points;
    // lines cross each other, the border and the corner. The triangles
    // inside must be those of the whole point set with the border inserted
    // as a line first: constraints hide the points beyond them.
    std::vector<Pt> pts = randomPoints(3000, 41);
    Polyline border{{0, 0, 50},     {1000, 0, 50},   {1000, 500, 50},
                    {500, 500, 50}, {500, 1000, 50}, {0, 1000, 50}};
    std::vector<Polyline> lines{{{200, 450, 60}, {700, 580, 60}},
                                {{450, 200, 60}, {580, 700, 60}},
                                {{100, 300, 60}, {900, 250, 60}, {950, 420, 60}},
                                {{300, 100, 60}, {250, 900, 60}}};
    std::vector<Pt> all = pts;
    all.insert(all.end(), border.begin(), border.end());
    Tin concave = triangulate(pts, {border});
    ASSERT_EQ(concave.code, 0);
    ASSERT_EQ(insertLines(concave, lines), 0);
    Tin whole = triangulate(all);
    ASSERT_EQ(whole.code, 0);
    Polyline closed = border;
    closed.push_back(border.front());
    std::vector<Polyline> withBorder{closed};
    withBorder.insert(withBorder.end(), lines.begin(), lines.end());
    ASSERT_EQ(insertLines(whole, withBorder), 0);
    ASSERT_EQ(whole.count, concave.count) << "the same crossing points";
    for (size_t i = 0; i < 3 * size_t(whole.count); ++i) ASSERT_EQ(whole.buf[i], concave.buf[i]);
    Tin inside = restricted(whole, insideL);
    ASSERT_EQ(inside.triCount, concave.triCount);
    EXPECT_TRUE(canonical(inside) == canonical(concave));
}

INSTANTIATE_TEST_SUITE_P(FixedInputs, SurfaceStructureGiven,
                         ::testing::Values(Case{300, 3, 6}, Case{2000, 11, 25},
                                           Case{5000, 29, 60}));

}  // namespace

namespace {

TEST(SurfaceStructureGivenLinks, NeighbourListWithLinksMissingInsideIsRefusedAndLeftAsItWas) {
    std::vector<Pt> pts = randomPoints(400, 53);
    Tin base = triangulate(pts);
    ASSERT_EQ(base.code, 0);
    std::vector<Polyline> lines{{{200, 300, 60}, {800, 700, 60}}};
    // An inner side whose link is dropped on one side, then on both: the
    // sides without neighbour are then no border of the surface.
    int inner = -1;
    for (int i = 0; i < base.triCount && inner < 0; ++i)
        if (base.nbrs[3 * i] && base.nbrs[3 * i + 1] && base.nbrs[3 * i + 2]) inner = i;
    ASSERT_GE(inner, 0);
    const int across = base.nbrs[3 * inner] - 1;
    for (bool both : {false, true}) {
        SCOPED_TRACE(both ? "dropped on both sides" : "dropped on one side");
        Tin t = base;
        t.nbrs[3 * inner] = 0;
        if (both)
            for (int k = 0; k < 3; ++k)
                if (t.nbrs[3 * across + k] == inner + 1) t.nbrs[3 * across + k] = 0;
        const Tin before = t;
        EXPECT_EQ(insertLines(t, lines), TQ_NATIVE_BAD_INPUT);
        EXPECT_EQ(t.triCount, before.triCount);
        EXPECT_EQ(t.count, before.count);
        EXPECT_TRUE(t.tris == before.tris && t.nbrs == before.nbrs && t.flags == before.flags);
    }
}

}  // namespace
