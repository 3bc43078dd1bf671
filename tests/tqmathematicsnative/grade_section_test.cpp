// Elevation crossings of two polylines and the section polygon on them: the
// crossings lie on both polylines at one elevation, and the signed sequence
// splits the second polyline into cut and fill stretches at them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativesurface.h"

namespace {

using P3 = std::array<double, 3>;

// Packs the points as x, y, z and pads with zeros up to `room` points. It never shortens: two
// points with room 50 give 150 doubles, while four points with room 2 still give all 12.
std::vector<double> flat(const std::vector<P3>& pts, size_t room) {
    std::vector<double> v;
    for (const P3& p : pts) v.insert(v.end(), p.begin(), p.end());
    v.resize(std::max(v.size(), 3 * room), 0.0);
    return v;
}

// One record of five doubles in the order the calls use: s is the fraction of the first polyline's
// plan length, from 0 to 1, then come the plan points on the first and the second polyline.
struct Crossing {
    double s, ax, ay, bx, by;
};

// `room` limits the number of crossings the call may return; the inputs are kept whole by flat()
// even when they are longer. On a nonzero code `out` is left empty, so nothing from an earlier
// call survives.
int pr1(const std::vector<P3>& a, const std::vector<P3>& b, std::vector<Crossing>& out,
        int room = 50) {
    std::vector<double> fa = flat(a, room), fb = flat(b, room), r(5 * size_t(room));
    int na = int(a.size()), nb = int(b.size()), n = 0, cap = room;
    int code = TQ_IG_PR1(fa.data(), &na, fb.data(), &nb, r.data(), &n, &cap);
    out.clear();
    if (code == 0)
        for (int j = 0; j < n; ++j)
            out.push_back({r[5 * j], r[5 * j + 1], r[5 * j + 2], r[5 * j + 3], r[5 * j + 4]});
    return code;
}

// Elevation of a polyline at the plan point (which lies on it).
double elevationAt(const std::vector<P3>& l, double x, double y) {
    for (size_t i = 0; i + 1 < l.size(); ++i) {
        double dx = l[i + 1][0] - l[i][0], dy = l[i + 1][1] - l[i][1];
        // Projects the point on the segment: t is 0 at its start and 1 at its end. Each segment
        // needs some plan length, since a zero one would divide by zero.
        double t = ((x - l[i][0]) * dx + (y - l[i][1]) * dy) / (dx * dx + dy * dy);
        // The slack keeps rounding from losing a point at a segment's end. A shared vertex is
        // answered by the earlier segment.
        if (t < -1e-12 || t > 1 + 1e-12) continue;
        if (std::hypot(l[i][0] + t * dx - x, l[i][1] + t * dy - y) > 1e-9) continue;
        return l[i][2] + t * (l[i + 1][2] - l[i][2]);
    }
    // NAN compares as not near anything, so a point off the polyline fails the caller's
    // EXPECT_NEAR.
    return NAN;
}

TEST(GradeSection, CrossingsLieOnBothPolylinesAtOneElevation) {
    // A footprint climbing and falling against a level contour at 5.
    std::vector<P3> a{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {30, 0, 8}};
    std::vector<P3> b{{0, 6, 5}, {15, 7, 5}, {30, 6, 5}};
    std::vector<Crossing> c;
    ASSERT_EQ(pr1(a, b, c), 0);
    ASSERT_EQ(c.size(), 3u);
    for (size_t j = 0; j < c.size(); ++j) {
        // The crossing record carries no elevation, so it is worked out again from each polyline
        // on its own.
        double za = elevationAt(a, c[j].ax, c[j].ay), zb = elevationAt(b, c[j].bx, c[j].by);
        EXPECT_NEAR(za, 5.0, 1e-9);
        EXPECT_NEAR(zb, 5.0, 1e-9);
        if (j > 0) {
            EXPECT_GT(c[j].s, c[j - 1].s);
        }
        EXPECT_NEAR(c[j].ax / 30.0, c[j].s, 1e-12);  // A runs evenly along x
    }
    EXPECT_NEAR(c[0].ax, 5.0, 1e-12);
    EXPECT_NEAR(c[1].ax, 15.0, 1e-12);
    // The last segment climbs 8 over a run of 10 and so reaches 5 at 20 + 6.25 = 26.25.
    EXPECT_NEAR(c[2].ax, 20.0 + 10.0 * 5.0 / 8.0, 1e-12);
}

TEST(GradeSection, TouchingIsNoCrossingAndALevelRunCrossesAtItsStart) {
    std::vector<P3> b{{0, 5, 5}, {10, 5, 5}};
    struct Case {
        const char* name;
        std::vector<P3> a;
        // Expected s values. In the "across" case the line reaches 5 at x = 2 of 10 and leaves it
        // at x = 6; the crossing counts at 0.2, not at 0.6.
        std::vector<double> want;
    } cases[] = {
        {"touching", {{0, 0, 0}, {5, 0, 5}, {10, 0, 0}}, {}},
        {"level run then across", {{0, 0, 0}, {2, 0, 5}, {6, 0, 5}, {10, 0, 9}}, {0.2}},
        {"level run then back", {{0, 0, 0}, {2, 0, 5}, {6, 0, 5}, {10, 0, 1}}, {}},
        {"no crossing", {{0, 0, 6}, {10, 0, 7}}, {}},
    };
    for (const Case& k : cases) {
        std::vector<Crossing> c;
        ASSERT_EQ(pr1(k.a, b, c), 0) << k.name;
        ASSERT_EQ(c.size(), k.want.size()) << k.name;
        for (size_t j = 0; j < c.size(); ++j) EXPECT_NEAR(c[j].s, k.want[j], 1e-12) << k.name;
    }
}

TEST(GradeSection, CrossingCodes) {
    std::vector<Crossing> c;
    std::vector<P3> a{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {30, 0, 10}};
    std::vector<P3> b{{0, 1, 5}, {30, 1, 5}};
    EXPECT_EQ(pr1({{0, 0, 0}}, b, c), TQ_NATIVE_BAD_INPUT);
    // The two points differ only in z, so the plan length is zero and no fraction along it can be
    // formed.
    EXPECT_EQ(pr1({{1, 1, 0}, {1, 1, 4}}, b, c), TQ_NATIVE_DEGENERATE);
    // The first polyline passes 5 at x = 5, 15 and 25, three crossings for a room of two.
    EXPECT_EQ(pr1(a, b, c, 2), TQ_NATIVE_NO_ROOM);
}

// The polygon holds the first polyline with its crossings, then the second with its own. o1 and o2
// list those points by numbers from 1, with a minus in o2 for fill. o3 holds pairs of indexes from
// 0: the crossing on the second polyline, then its partner on the first.
struct Section {
    int code = 0;
    std::vector<P3> polygon;
    std::vector<int> o1, o2, o3;
};

// Hands over both polylines twice: joined in p, where the call builds the polygon and raises np,
// and separately as the lines to measure on. On a nonzero code the returned lists stay empty.
Section pr2(const std::vector<P3>& a, const std::vector<P3>& b, const std::vector<Crossing>& d,
            int room = 100) {
    std::vector<P3> joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    std::vector<double> p = flat(joined, room), fa = flat(a, room), fb = flat(b, room);
    std::vector<double> fd;
    for (const Crossing& c : d) fd.insert(fd.end(), {c.s, c.ax, c.ay, c.bx, c.by});
    // This also cuts the records when there are more than `room`, so `room` must be at least
    // d.size().
    fd.resize(5 * size_t(room));
    // o3 takes two ints per pair while its room and count are in pairs, hence 2 * room here and 2
    // * n3 below.
    std::vector<int> o1(room), o2(room), o3(2 * room);
    int stride = 3, xc = 1, yc = 2, zc = 3, np = int(joined.size()), cap = room, na = int(a.size()),
        nb = int(b.size()), nd = int(d.size()), n1 = 0, n2 = 0, n3 = 0;
    Section s;
    s.code =
        TQ_IG_PR2(p.data(), &stride, &xc, &yc, &zc, &np, &cap, fa.data(), &na, fb.data(), &nb,
                  fd.data(), &nd, o1.data(), &n1, &cap, o2.data(), &n2, &cap, o3.data(), &n3, &cap);
    if (s.code) return s;
    for (int i = 0; i < np; ++i) s.polygon.push_back({p[3 * i], p[3 * i + 1], p[3 * i + 2]});
    s.o1.assign(o1.begin(), o1.begin() + n1);
    s.o2.assign(o2.begin(), o2.begin() + n2);
    s.o3.assign(o3.begin(), o3.begin() + 2 * n3);
    return s;
}

// The walk the grading calculation makes over the answer: pieces of points
// with their side (true for cut).
struct Piece {
    std::vector<P3> pts;
    bool cut;
};
// Follows the second polyline through o2. At each crossing it closes the current piece over the
// partner on the footprint and opens the next one from that partner, so every piece starts and
// ends on the footprint. The crossing point itself is entered twice in the piece it closes.
std::vector<Piece> walk(const Section& s, const P3& footFirst, const P3& footLast) {
    std::vector<Piece> pieces;
    Piece cur{{footFirst}, false};
    // Zero means no contour point has been passed yet; a crossing that comes first then decides by
    // its own sign.
    int before = 0;
    for (int e : s.o2) {
        // The sign only tells the side, so it is stripped before the number from 1 is turned into
        // an index.
        const P3& p = s.polygon[std::abs(e) - 1];
        cur.pts.push_back(p);
        for (size_t j = 0; j < s.o3.size(); j += 2)
            if (s.o3[j] == std::abs(e) - 1) {
                const P3& partner = s.polygon[s.o3[j + 1]];
                cur.pts.push_back(p);
                cur.pts.push_back(partner);
                // The side is that of the point before the crossing, because the piece being
                // closed lies behind it. With o2 = {4, 5, -6} and a crossing at 5, the first piece
                // takes the sign of 4 and the last one that of -6.
                cur.cut = (before != 0 ? before : e) > 0;
                pieces.push_back(cur);
                cur = Piece{{partner, p}, false};
            }
        before = e;
    }
    cur.pts.push_back(footLast);
    cur.cut = before > 0;
    pieces.push_back(cur);
    return pieces;
}

TEST(GradeSection, HandMadeSectionSplitsTheContourIntoCutAndFill) {
    // Footprint rising from 0 to 10; contour level at 5 beside it: the
    // contour is above the footprint (cut) up to the middle, below after.
    std::vector<P3> a{{0, 0, 0}, {10, 0, 10}};
    std::vector<P3> b{{0, 5, 5}, {10, 5, 5}};
    std::vector<Crossing> d;
    ASSERT_EQ(pr1(a, b, d), 0);
    ASSERT_EQ(d.size(), 1u);
    Section s = pr2(a, b, d);
    ASSERT_EQ(s.code, 0);
    // Footprint, its crossing, end; contour, its crossing, end.
    ASSERT_EQ(s.polygon.size(), 6u);
    EXPECT_EQ(s.polygon[1], (P3{5, 0, 5}));
    EXPECT_EQ(s.polygon[4], (P3{5, 5, 5}));
    EXPECT_EQ(s.o1, (std::vector<int>{1, 2, 3}));
    // Point 4 is at elevation 5 over a footprint at 0, so positive; point 6 is at 5 where the
    // footprint has reached 10, so negative.
    EXPECT_EQ(s.o2, (std::vector<int>{4, 5, -6}));
    // Index 4 is the crossing (5, 5, 5) on the contour and index 1 its partner (5, 0, 5) on the
    // footprint.
    EXPECT_EQ(s.o3, (std::vector<int>{4, 1}));
    std::vector<Piece> pieces = walk(s, a.front(), a.back());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_TRUE(pieces[0].cut);
    EXPECT_FALSE(pieces[1].cut);
    // Each piece runs from the footprint to the footprint through contour points.
    EXPECT_EQ(pieces[0].pts.front(), a.front());
    EXPECT_EQ(pieces[0].pts.back(), (P3{5, 0, 5}));
    EXPECT_EQ(pieces[1].pts.front(), (P3{5, 0, 5}));
    EXPECT_EQ(pieces[1].pts.back(), a.back());
}

TEST(GradeSection, SignsFollowTheStretchesBetweenSeveralCrossings) {
    std::vector<P3> a{{0, 0, 0}, {10, 0, 10}, {20, 0, 0}, {30, 0, 10}};
    std::vector<P3> b{{0, 3, 5}, {10, 3, 5}, {20, 3, 5}, {30, 3, 5}};
    std::vector<Crossing> d;
    ASSERT_EQ(pr1(a, b, d), 0);
    ASSERT_EQ(d.size(), 3u);
    Section s = pr2(a, b, d);
    ASSERT_EQ(s.code, 0);
    // Four vertices and three crossings on each polyline make 7, and three pairs make the 6
    // entries of o3.
    ASSERT_EQ(s.o1.size(), 7u);
    ASSERT_EQ(s.o2.size(), 7u);
    ASSERT_EQ(s.o3.size(), 6u);
    // Every contour point sits on the side its sign says.
    for (int e : s.o2) {
        const P3& p = s.polygon[std::abs(e) - 1];
        // The footprint runs along y = 0 at the same x values, so the point opposite a contour
        // point is found by its x alone.
        double foot = elevationAt(a, p[0], 0.0);
        // At a crossing the two heights agree and neither side is the right one, so those points
        // are passed over.
        if (p[2] != foot) {
            EXPECT_EQ(e > 0, p[2] > foot) << p[0];
        }
    }
    // Crossing pairs join points of one elevation on the two polylines.
    for (size_t j = 0; j < s.o3.size(); j += 2) {
        // The footprint's points fill the polygon first, at indexes 0 to 6, so the first of a pair
        // must lie beyond them and the second among them.
        EXPECT_GT(s.o3[j], int(s.o1.size()) - 1);
        EXPECT_LT(s.o3[j + 1], int(s.o1.size()));
        EXPECT_NEAR(s.polygon[s.o3[j]][2], s.polygon[s.o3[j + 1]][2], 1e-12);
    }
    std::vector<Piece> pieces = walk(s, a.front(), a.back());
    // The footprint is below 5 up to x = 5, above it to 15, below to 25 and above after that, so
    // the sides alternate starting with cut.
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_TRUE(pieces[0].cut);
    EXPECT_FALSE(pieces[1].cut);
    EXPECT_TRUE(pieces[2].cut);
    EXPECT_FALSE(pieces[3].cut);
}

TEST(GradeSection, SectionCodes) {
    std::vector<P3> a{{0, 0, 0}, {10, 0, 10}}, b{{0, 5, 5}, {10, 5, 5}};
    EXPECT_EQ(pr2(a, b, {{1.5, 0, 0, 0, 0}}).code, TQ_NATIVE_BAD_INPUT);
    // NAN is neither below 0 nor above 1, so a check for values outside the range has to catch it
    // separately.
    EXPECT_EQ(pr2(a, b, {{NAN, 0, 0, 0, 0}}).code, TQ_NATIVE_BAD_INPUT);
    // Four vertices and one crossing on each polyline need six points, one more than the room.
    EXPECT_EQ(pr2(a, b, {{0.5, 0, 0, 0, 0}}, 5).code, TQ_NATIVE_NO_ROOM);
    Section none = pr2(a, b, {});
    ASSERT_EQ(none.code, 0);
    // One stretch, one sign: where the two differ most the contour is above.
    EXPECT_EQ(none.o2, (std::vector<int>{3, 4}));
    EXPECT_TRUE(none.o3.empty());
}

}  // namespace
