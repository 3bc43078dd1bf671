// Triangulation of slope polylines: the triangles cover the region between
// the crest and the slope lines, contain every vertex and every segment of
// the chains, and report crossings, room and degenerate input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativesurface.h"

namespace {

using P3 = std::array<double, 3>;
// Three of these in a row form the entry that closes a chain in the flat buffers, so no chain may
// hold a point with these coordinates.
constexpr double kSepSlopes = -999999.0;

// Triangle corners are point numbers from 1. nbrs runs parallel to tris: slot k names the triangle
// across the side from corner k to the next corner, or 0 where there is none. Only trs5 fills
// `list`.
struct AnswerSlopes {
    int code = 0;
    std::vector<P3> pts;
    std::vector<int> tris, nbrs, list;
};

// The closing entry is left out for trs5's boundary, which is a single chain given by its point
// count.
void append(std::vector<double>& buf, const std::vector<P3>& chain, bool separator = true) {
    for (const P3& p : chain) buf.insert(buf.end(), p.begin(), p.end());
    if (separator) buf.insert(buf.end(), {kSepSlopes, kSepSlopes, kSepSlopes});
}

AnswerSlopes collect(int code, const std::vector<double>& res, int n, const std::vector<int>& tris,
                     const std::vector<int>& nbrs, int m) {
    AnswerSlopes a;
    a.code = code;
    // Codes above 0 carry no answer. Zero and negative ones do, such as the -5 for crossing
    // structure lines, so the arrays are still read for them.
    if (code > 0) return a;
    for (int i = 0; i < n; ++i) a.pts.push_back({res[3 * i], res[3 * i + 1], res[3 * i + 2]});
    a.tris.assign(tris.begin(), tris.begin() + 3 * m);
    a.nbrs.assign(nbrs.begin(), nbrs.begin() + 3 * m);
    return a;
}

// g1 is the crest, g2 the slope lines and g3 the structure lines. They are taken by value because
// their buffers are enlarged here before the call.
AnswerSlopes trs4(std::vector<double> g1, std::vector<double> g2, std::vector<double> g3,
                  int cap = 500, double tol = 1e-5) {
    // The counts must be taken before the buffers grow, and they include the closing entries: a
    // crest of three points gives 4.
    int n1 = int(g1.size() / 3), n2 = int(g2.size() / 3), n3 = int(g3.size() / 3);
    g1.resize(3 * size_t(cap) + g1.size()), g2.resize(3 * size_t(cap) + g2.size());
    g3.resize(3 * size_t(cap) + g3.size());
    std::vector<double> res(3 * size_t(cap), 0.0);
    // One `cap` serves as the room for points, triangles and work lists alike, with three ints for
    // each triangle in tris and nbrs.
    std::vector<int> w1(cap), w2(cap), w3(cap), w4(cap), w5(cap), tris(3 * cap), nbrs(3 * cap);
    int stride = 3, xc = 1, yc = 2, zc = 3, count = 0, c = cap, k1 = 0, k2 = 0, k3 = 0, k4 = 0,
        m = 0;
    int code =
        TQ_J_TRS4T(g1.data(), &n1, g2.data(), &n2, g3.data(), &n3, &tol, res.data(), &stride, &xc,
                   &yc, &zc, &count, &c, w1.data(), &k1, &c, w2.data(), &k2, &c, w3.data(), &k3, &c,
                   tris.data(), nbrs.data(), &m, &c, w4.data(), &k4, &c, w5.data());
    return collect(code, res, count, tris, nbrs, m);
}

AnswerSlopes trs5(const std::vector<P3>& boundary, std::vector<double> lines, int cap = 500,
                  double tol = 1e-5) {
    std::vector<double> b;
    append(b, boundary, false);
    int nb = int(boundary.size()), nl = int(lines.size() / 3);
    // The boundary is resized to exactly `cap` points, so `cap` must not be below its length,
    // whereas the lines keep their input and gain `cap` points of room.
    b.resize(3 * size_t(cap)), lines.resize(3 * size_t(cap) + lines.size());
    std::vector<double> res(3 * size_t(cap), 0.0);
    std::vector<int> w1(cap), w2(cap), w3(cap), tris(3 * cap), nbrs(3 * cap), list(cap);
    int stride = 3, xc = 1, yc = 2, zc = 3, count = 0, c = cap, k1 = 0, k2 = 0, m = 0, nlist = 0;
    int code = TQ_J_TRS5T(b.data(), &nb, lines.data(), &nl, &tol, res.data(), &stride, &xc, &yc,
                          &zc, &count, &c, w1.data(), &k1, &c, w2.data(), &k2, &c, tris.data(),
                          nbrs.data(), &m, &c, list.data(), &nlist, &c, w3.data());
    AnswerSlopes a = collect(code, res, count, tris, nbrs, m);
    if (code <= 0) a.list.assign(list.begin(), list.begin() + nlist);
    return a;
}

// Twice the signed plan area of the triangle, positive when a, b, c run counter-clockwise.
// Elevations play no part.
double cross(const P3& a, const P3& b, const P3& c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

// A signed sum: a clockwise triangle lowers it, and a gap or an overlap moves it away from the
// area of the expected region.
double area(const AnswerSlopes& a) {
    double s = 0;
    for (size_t t = 0; t < a.tris.size() / 3; ++t)
        s += 0.5 * cross(a.pts[a.tris[3 * t] - 1], a.pts[a.tris[3 * t + 1] - 1],
                         a.pts[a.tris[3 * t + 2] - 1]);
    return s;
}

// Signed like area(). The modulo joins the last point to the first, so a ring can be given without
// repeating its start.
double shoelace(const std::vector<P3>& poly) {
    double s = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P3& p = poly[i];
        const P3& q = poly[(i + 1) % poly.size()];
        s += p[0] * q[1] - q[0] * p[1];
    }
    return 0.5 * s;
}

// Returns a number from 1, or 0 when no point matches. Only the plan position is compared, which
// lets the tests look a point up without knowing its z and check that separately.
int find(const AnswerSlopes& a, const P3& p) {
    for (size_t i = 0; i < a.pts.size(); ++i)
        if (std::hypot(a.pts[i][0] - p[0], a.pts[i][1] - p[1]) < 1e-9) return int(i) + 1;
    return 0;
}

// Facts every answer keeps: counter-clockwise triangles over valid points,
// neighbour links that are mutual and share the side.
void checkTopology(const AnswerSlopes& a) {
    int m = int(a.tris.size() / 3), n = int(a.pts.size());
    for (int t = 0; t < m; ++t) {
        // This has to stop the check on failure, since the numbers are used as indexes right
        // below.
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(a.tris[3 * t + k] >= 1 && a.tris[3 * t + k] <= n);
        EXPECT_GT(cross(a.pts[a.tris[3 * t] - 1], a.pts[a.tris[3 * t + 1] - 1],
                        a.pts[a.tris[3 * t + 2] - 1]),
                  0.0);
        for (int k = 0; k < 3; ++k) {
            int o = a.nbrs[3 * t + k];
            if (o == 0) continue;
            // Both triangles run counter-clockwise, so they pass their common side in opposite
            // directions: if one has 2 to 3, its neighbour must have 3 to 2, with the link back in
            // that same slot.
            int u = a.tris[3 * t + k], w = a.tris[3 * t + (k + 1) % 3];
            bool back = false;
            for (int j = 0; j < 3; ++j)
                if (a.nbrs[3 * (o - 1) + j] == t + 1 && a.tris[3 * (o - 1) + j] == w &&
                    a.tris[3 * (o - 1) + (j + 1) % 3] == u)
                    back = true;
            EXPECT_TRUE(back) << "triangle " << t + 1 << " slot " << k;
        }
    }
}

// True when the segment p-q is a side of some triangle, or a run of sides
// through result points lying on it.
bool hasEdge(const AnswerSlopes& a, const P3& p, const P3& q) {
    std::set<std::pair<int, int>> sides;
    for (size_t t = 0; t < a.tris.size() / 3; ++t)
        for (int k = 0; k < 3; ++k) sides.insert({a.tris[3 * t + k], a.tris[3 * t + (k + 1) % 3]});
    int from = find(a, p), to = find(a, q);
    if (!from || !to) return false;
    // Walk along points on the segment, nearest first.
    std::vector<std::pair<double, int>> on;
    double dx = q[0] - p[0], dy = q[1] - p[1], l2 = dx * dx + dy * dy;
    for (size_t i = 0; i < a.pts.size(); ++i) {
        // Position along the segment, 0 at p and 1 at q. The two must differ in plan, or l2 is
        // zero.
        double t = ((a.pts[i][0] - p[0]) * dx + (a.pts[i][1] - p[1]) * dy) / l2;
        if (t < -1e-12 || t > 1 + 1e-12) continue;
        // The cross product divided by the segment's length is the point's distance from the line.
        if (std::fabs(cross(p, q, a.pts[i])) / std::sqrt(l2) < 1e-9) on.push_back({t, int(i) + 1});
    }
    std::sort(on.begin(), on.end());
    for (size_t i = 0; i + 1 < on.size(); ++i) {
        int u = on[i].second, w = on[i + 1].second;
        // Both directions are tried because a side on the border belongs to one triangle and is
        // stored one way only.
        if (!sides.count({u, w}) && !sides.count({w, u})) return false;
    }
    // The run must begin at p and end at q. For (2, 2) to (8, 8) with a result point at (5, 5),
    // that means the two sides either side of it.
    return on.size() >= 2 && on.front().second == from && on.back().second == to;
}

void checkChain(const AnswerSlopes& a, const std::vector<P3>& chain) {
    // Vertices are checked on their own first, so that a missing point is reported by its
    // coordinates and not just as a broken segment.
    for (const P3& p : chain) EXPECT_NE(find(a, p), 0) << p[0] << " " << p[1];
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        EXPECT_TRUE(hasEdge(a, chain[i], chain[i + 1])) << "segment " << i;
}

TEST(GradeSlopes, OpenCrestAndSlopeLineGiveTheStripBetween) {
    std::vector<P3> crest{{0, 0, 0}, {10, 0, 1}, {20, 0, 0}};
    std::vector<P3> toe{{0, 5, -5}, {10, 6, -4}, {20, 5, -5}};
    std::vector<double> g1, g2;
    append(g1, crest);
    append(g2, toe);
    AnswerSlopes a = trs4(g1, g2, {});
    ASSERT_EQ(a.code, 0);
    checkTopology(a);
    checkChain(a, crest);
    checkChain(a, toe);
    EXPECT_EQ(a.pts.size(), 6u);  // no point added, none left out
    // The toe is taken backwards so that the outline goes round without crossing itself. Its area
    // is two trapezoids of 10 * (5 + 6) / 2, together 110.
    std::vector<P3> outline{crest[0], crest[1], crest[2], toe[2], toe[1], toe[0]};
    EXPECT_NEAR(area(a), std::fabs(shoelace(outline)), 1e-9);
    // Exact equality: the elevation of an input vertex must be passed on untouched.
    for (const P3& p : toe) EXPECT_EQ(a.pts[find(a, p) - 1][2], p[2]);
}

TEST(GradeSlopes, ClosedCrestInsideAClosedSlopeLineGivesTheRing) {
    std::vector<P3> crest{{0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}, {0, 0, 10}};
    std::vector<P3> toe{{-10, -10, 0}, {20, -10, 0}, {20, 20, 0}, {-10, 20, 0}, {-10, -10, 0}};
    std::vector<double> g1, g2;
    append(g1, crest);
    append(g2, toe);
    AnswerSlopes a = trs4(g1, g2, {});
    ASSERT_EQ(a.code, 0);
    checkTopology(a);
    checkChain(a, crest);
    checkChain(a, toe);
    EXPECT_EQ(a.pts.size(), 8u);  // the repeated ends count once
    // The crest's inside has to stay empty; if it were filled, the sum would be 900.
    EXPECT_NEAR(area(a), 900.0 - 100.0, 1e-9);
}

TEST(GradeSlopes, CrossingStructureLinesAddTheirCrossingAndAnswerMinusFive) {
    std::vector<P3> crest{{0, 0, 0}, {10, 0, 0}};
    std::vector<P3> toe{{0, 10, 0}, {10, 10, 0}};
    std::vector<P3> s1{{2, 2, 0}, {8, 8, 6}}, s2{{2, 8, 0}, {8, 2, 2}};
    std::vector<double> g1, g2, g3;
    append(g1, crest);
    append(g2, toe);
    append(g3, s1);
    append(g3, s2);
    AnswerSlopes a = trs4(g1, g2, g3);
    ASSERT_EQ(a.code, -5);
    checkTopology(a);
    // Two crest points, two toe points, four ends of structure lines and the one crossing.
    ASSERT_EQ(a.pts.size(), 9u);
    int x = find(a, {5, 5, 0});
    ASSERT_NE(x, 0);
    // Halfway along, the first line has climbed to 3 and the second to 1, so the new point must
    // lie at 2.
    EXPECT_NEAR(a.pts[x - 1][2], 0.5 * (3.0 + 1.0), 1e-12);  // mean of the two lines' z
    checkChain(a, s1);
    checkChain(a, s2);
    EXPECT_NEAR(area(a), 100.0, 1e-9);
}

// Two crest points 1e-6 apart, one on the border of the region, one just
// inside: in either order they are one point, the first with its own z.
TEST(GradeSlopes, PointsWithinTheToleranceCountOnce) {
    // The gap of 1e-6 is below the tolerance of 1e-5, so the points merge, yet above the 1e-9 of
    // find(), which can still tell them apart. The different z values show which one was kept.
    const P3 onBorder{5, 0, 0}, inside{5, 0.000001, 7};
    for (const bool borderFirst : {true, false}) {
        SCOPED_TRACE(borderFirst);
        const P3 first = borderFirst ? onBorder : inside, second = borderFirst ? inside : onBorder;
        std::vector<P3> crest{{0, 0, 0}, first, second, {10, 0, 0}};
        std::vector<P3> toe{{0, 4, 0}, {10, 4, 0}};
        std::vector<double> g1, g2;
        append(g1, crest);
        append(g2, toe);
        AnswerSlopes a = trs4(g1, g2, {});
        ASSERT_EQ(a.code, 0);
        // Three distinct crest points are left of four, plus two on the toe.
        EXPECT_EQ(a.pts.size(), 5u);
        const int kept = find(a, first);
        ASSERT_NE(kept, 0);
        EXPECT_EQ(a.pts[kept - 1][2], first[2]);
        EXPECT_EQ(find(a, second), 0);
    }
}

TEST(GradeSlopes, CodesForBadInputDegenerateInputAndRoom) {
    std::vector<double> g1, g2, line;
    append(g1, {{0, 0, 0}, {10, 0, 0}});
    append(g2, {{0, 5, 0}, {10, 5, 0}});
    append(line, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}});
    struct Case {
        const char* name;
        AnswerSlopes got;
        // The calls run while the table is built, and only their codes are compared. The case with
        // room for three fails because crest and toe have four vertices.
        int want;
    } cases[] = {
        {"collinear", trs4(line, {}, {}), TQ_NATIVE_DEGENERATE},
        {"too few points", trs4({0, 0, 0, 1, 1, 1}, {}, {}), TQ_NATIVE_DEGENERATE},
        {"room for three points", trs4(g1, g2, {}, 3), TQ_NATIVE_NO_ROOM},
        {"non-finite", trs4({0, 0, NAN, 1, 0, 0, 0, 1, 0}, {}, {}), TQ_NATIVE_BAD_INPUT},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.code, c.want) << c.name;
    std::vector<double> res(30), g(30);
    std::vector<int> t(30), nb(30);
    // `bad` is passed as the stride: two values per point cannot hold a z in column 3. trs4 fixes
    // the stride at 3, so this case needs a direct call.
    int bad = 2, one = 1, two = 2, three = 3, zero = 0, cap = 10, n = 1, cnt = 0, m = 0;
    double tol = 0;
    EXPECT_EQ(
        TQ_J_TRS4T(g.data(), &n, g.data(), &zero, g.data(), &zero, &tol, res.data(), &bad, &one,
                   &two, &three, &cnt, &cap, t.data(), &cnt, &cap, t.data(), &cnt, &cap, t.data(),
                   &cnt, &cap, t.data(), nb.data(), &m, &cap, t.data(), &cnt, &cap, t.data()),
        TQ_NATIVE_BAD_INPUT);
}

TEST(GradeSlopes, BoundaryFormReturnsTheOutlineOfTheSlope) {
    std::vector<P3> crest{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    std::vector<P3> toe{{0, -4, -2}, {10, -5, -2}, {20, -4, -2}};
    std::vector<double> lines;
    append(lines, toe);
    AnswerSlopes a = trs5(crest, lines);
    ASSERT_EQ(a.code, 0);
    checkTopology(a);
    checkChain(a, crest);
    checkChain(a, toe);
    // One closed loop counter-clockwise around the whole slope, then 0.
    ASSERT_GE(a.list.size(), 3u);
    EXPECT_EQ(a.list.back(), 0);
    EXPECT_EQ(std::count(a.list.begin(), a.list.end(), 0), 1);
    // The loop repeats its first number just before the closing 0.
    EXPECT_EQ(a.list.front(), a.list[a.list.size() - 2]);
    std::vector<P3> loop;
    // Leaves out the repeated number and the closing 0, so that each outline point enters once.
    for (size_t i = 0; i + 2 < a.list.size(); ++i) loop.push_back(a.pts[a.list[i] - 1]);
    EXPECT_EQ(loop.size(), 6u);
    EXPECT_NEAR(shoelace(loop), area(a), 1e-9);
    EXPECT_GT(shoelace(loop), 0.0);
}

TEST(GradeSlopes, APieceBesideAClosedCrestCoversOnlyTheStretchItFaces) {
    // A square crest; a daylight piece outside its lower side only.
    std::vector<P3> crest{{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}, {0, 0, 5}};
    std::vector<P3> toe{{2, -3, 2}, {5, -4, 1}, {8, -3, 2}};
    std::vector<double> lines;
    append(lines, toe);
    AnswerSlopes a = trs5(crest, lines);
    ASSERT_EQ(a.code, 0);
    checkTopology(a);
    // The piece's ends meet the crest at (2, 0) and (8, 0), new points with
    // the crest's z.
    int pa = find(a, {2, 0, 0}), pb = find(a, {8, 0, 0});
    ASSERT_NE(pa, 0);
    ASSERT_NE(pb, 0);
    EXPECT_EQ(a.pts[pa - 1][2], 5.0);
    // The piece and the stretch of crest it faces, from x = 2 to 8: two trapezoids of 3 * (3 + 4)
    // / 2, together 21.
    std::vector<P3> region{toe[0], toe[1], toe[2], {8, 0, 5}, {2, 0, 5}};
    EXPECT_NEAR(area(a), std::fabs(shoelace(region)), 1e-9);
    // Nothing of the crest's inside.
    for (size_t t = 0; t < a.tris.size() / 3; ++t) {
        // Mean y of the three corners. The square lies above y = 0, so a triangle within it would
        // give a positive value.
        double cy = (a.pts[a.tris[3 * t] - 1][1] + a.pts[a.tris[3 * t + 1] - 1][1] +
                     a.pts[a.tris[3 * t + 2] - 1][1]) /
                    3;
        EXPECT_LT(cy, 0.0);
    }
}

TEST(GradeSlopes, WithoutSlopeLinesTheClosedBoundaryIsFilled) {
    std::vector<P3> crest{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {2, 1, 0}, {0, 3, 0}, {0, 0, 0}};
    AnswerSlopes a = trs5(crest, {});
    ASSERT_EQ(a.code, 0);
    std::vector<P3> poly(crest.begin(), crest.end() - 1);
    // The 4 by 3 rectangle less the notch of 4 * 2 / 2 leaves 8; filling out to the convex outline
    // would give 12.
    EXPECT_NEAR(area(a), shoelace(poly), 1e-12);  // the notch stays open
}

}  // namespace
