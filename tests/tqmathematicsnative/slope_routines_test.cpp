// The slope routines: regions, outlines and joining lines of a slope, and the
// hachure strokes of a region: where they lie, how long they are, and how
// long and short strokes alternate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqnativeslope.h"

namespace {

// Calls the slope preparation and stroke routines through wrappers and checks their output against
// hand-computed slopes. prepare() fills a Prepared, whose arrays strokes() hands back to the
// library to draw one region, so a region can be stroked only from a finished preparation. Arrays
// are allocated to full capacity and the matching counts tell how much is filled. Points are named
// by numbers from 1, crest points before toe points, and 0 ends a loop in the list. A test can
// copy a Prepared and spoil the copy to check refusals.
struct Prepared {
    int code = 0, cap = 0;
    std::vector<double> points, bulges, vertexData;
    std::vector<int> k1, k2, k3, list, pairs, joins;
    int k1Count = 0, pointCount = 0, k2Count = 0, k3Count = 0, listCount = 0, pairCount = 0,
        joinCount = 0;

    // Cuts the list at listCount, because the vector behind it keeps its full allocated length and
    // the rest is zero filling.
    std::vector<int> listed() const { return {list.begin(), list.begin() + listCount}; }
    // Takes a point number from 1, not an index: point 3 has its x at offset 6 and its y at offset
    // 7. The 0 that ends a loop must not be passed, since no - 1 would wrap to a huge offset.
    double x(int no) const { return points[3 * size_t(no - 1)]; }
    double y(int no) const { return points[3 * size_t(no - 1) + 1]; }
};

// Capacities told to the preparation; a negative value means the point capacity, while 0 is a real
// capacity of nothing. Test tables fill this by position, so the order of the fields matters.
struct Caps {
    int list = -1, pairs = -1, joins = -1, k2 = -1, k3 = -1;
};

// Crest and toe are flat triples of x, y and bulge; flags go with the crest vertices in order.
// Results and the return code come back together, so a refused preparation can be inspected too.
inline Prepared prepare(std::vector<double> crest, std::vector<double> toe, int cap,
                        std::vector<char> flags = {}, Caps caps = {}) {
    Prepared p;
    p.cap = cap;
    // At least one element is allocated even for a capacity of 0, while the routine is still told
    // the true cap.
    size_t n = size_t(std::max(cap, 1));
    std::vector<double> cb(crest), tb(toe);
    // The copies are padded with zeros to the full capacity. The vertex counts below are therefore
    // taken from crest and toe themselves; taken from the copies they would count the padding as
    // vertices at the origin.
    cb.resize(std::max(cb.size(), 3 * n)), tb.resize(std::max(tb.size(), 3 * n));
    p.points.assign(3 * n, 0.0), p.bulges.assign(n, 0.0), p.vertexData.assign(4 * n, 0.0);
    p.k1.assign(n, 0), p.k2.assign(n, 0), p.k3.assign(n, 0), p.list.assign(n, 0);
    p.pairs.assign(2 * n, 0), p.joins.assign(2 * n, 0);
    // Work arrays that end with this call; nothing in them is carried over to the stroke routine.
    std::vector<int> w1(n, 0), w2(2 * n, 0);
    // Flags not given are 0, so an empty vector means no breaks, and {0, 1, 0} marks only the
    // second crest vertex.
    flags.resize(n, 0);
    int nc = int(crest.size() / 3), nt = int(toe.size() / 3);
    // Only the capacities reported to the routine shrink; the arrays keep their full size, so the
    // refusal tests exercise the check itself.
    int k2Cap = caps.k2 < 0 ? cap : caps.k2, k3Cap = caps.k3 < 0 ? cap : caps.k3;
    int listCap = caps.list < 0 ? cap : caps.list, pairCap = caps.pairs < 0 ? cap : caps.pairs;
    int joinCap = caps.joins < 0 ? cap : caps.joins;
    double tol = 0.0001;
    p.code = TQ_JS_F05W(cb.data(), &nc, tb.data(), &nt, p.k1.data(), &p.k1Count, p.points.data(),
                        &p.pointCount, &cap, p.k2.data(), &p.k2Count, &k2Cap, p.bulges.data(),
                        p.k3.data(), &p.k3Count, &k3Cap, &tol, p.list.data(), &p.listCount,
                        &listCap, p.pairs.data(), &p.pairCount, &pairCap, p.vertexData.data(),
                        w1.data(), w2.data(), flags.data(), p.joins.data(), &p.joinCount, &joinCap);
    return p;
}

// The direction differs by kind: a long stroke has its second end on the crest, a short stroke its
// first.
struct Stroke {
    double x1, y1, x2, y2;
    double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// The defaults give alternating strokes at a step of 1. With method1 at 0 the length is absolute
// and is cut at the full stroke, so 1e10 makes long strokes run from crest to toe. Short strokes
// get a length of 1.5.
struct StrokeArgs {
    double step = 1.0;
    int mode = 2;
    double length1 = 1e10;
    int method1 = 0;
    double length2 = 1.5;
    int method2 = 0;
    int dead = 0;
    double reach = 1.0;
    int halfStep = 0;
    int cap = -1;  // stroke buffer capacity; -1: the preparation's
};

struct Strokes {
    int code = 0;
    std::vector<Stroke> longs, shorts;
};

// Draws one region, numbered from 1 to pairCount. Prepared is taken by non-const reference because
// its arrays are passed as plain pointers.
inline Strokes strokes(Prepared& p, int region, StrokeArgs a = {}) {
    Strokes s;
    // These describe the layout of the points array: three values per point, with x in column 1
    // and y in column 2, counted from 1.
    int stride = 3, xc = 1, yc = 2, regions = p.pairCount;
    int cap1 = a.cap < 0 ? p.cap : a.cap, cap2 = cap1, n1 = 0, n2 = 0;
    // Four doubles per stroke, x1, y1, x2, y2, with separate buffers for long and short strokes.
    // The minimum of one keeps a buffer behind a capacity of 0.
    std::vector<double> b1(4 * size_t(std::max(cap1, 1)), 0.0), b2(b1);
    s.code = TQ_JS_F9FS(p.points.data(), &stride, &xc, &yc, &p.pointCount, &p.cap, &a.step, &a.mode,
                        &a.length1, &a.method1, &a.length2, &a.method2, &a.dead, &a.reach,
                        &a.halfStep, p.list.data(), p.pairs.data(), p.vertexData.data(), &region,
                        &regions, p.k2.data(), &p.k2Count, p.k3.data(), &p.k3Count, p.k1.data(),
                        &p.k1Count, p.bulges.data(), b1.data(), &n1, &cap1, b2.data(), &n2, &cap2);
    // The strokes written are copied whatever the code, so a test can also see how many were
    // delivered before a refusal.
    for (int i = 0; i < n1; ++i)
        s.longs.push_back({b1[4 * i], b1[4 * i + 1], b1[4 * i + 2], b1[4 * i + 3]});
    for (int i = 0; i < n2; ++i)
        s.shorts.push_back({b2[4 * i], b2[4 * i + 1], b2[4 * i + 2], b2[4 * i + 3]});
    return s;
}

// Plan distance from (px, py) to an edge given as edge records (x, y, bulge).
inline double distanceToEdge(const std::vector<double>& e, double px, double py) {
    // Stays at this value if the edge has fewer than two vertices, which makes any closeness check
    // fail.
    double best = 1e300;
    // One segment fewer than vertices; the bulge of the last vertex is not used. Writing i + 1 on
    // the left avoids an unsigned wrap for an empty edge.
    for (size_t i = 0; i + 1 < e.size() / 3; ++i) {
        double x0 = e[3 * i], y0 = e[3 * i + 1], b = e[3 * i + 2];
        double x1 = e[3 * i + 3], y1 = e[3 * i + 4];
        double dx = x1 - x0, dy = y1 - y0, l2 = dx * dx + dy * dy;
        // A bulge near 0 is handled as a straight line, which also keeps the division by b below
        // from blowing up.
        if (std::fabs(b) < 1e-12) {
            // Projects the point on the segment and clamps to its ends; a segment of no length
            // counts as its start point.
            double f = l2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / l2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(x0 + f * dx - px, y0 + f * dy - py));
            continue;
        }
        // Arc: centre from the bulge; points inside the sweep measure to the circle.
        double off = (1 - b * b) / (4 * b);
        // For a bulge of 1 from (10, 0) to (-10, 0), off is 0, the centre is the chord's middle
        // (0, 0), the radius 10 and the sweep 4 atan(1) = pi, counterclockwise.
        double cx = (x0 + x1) / 2 - dy * off, cy = (y0 + y1) / 2 + dx * off;
        double r = std::hypot(x0 - cx, y0 - cy), sweep = 4 * std::atan(b);
        // Angle from the arc's start to the point, measured in the direction the arc turns; a
        // negative bulge turns clockwise and flips the sign.
        double rel =
            (sweep > 0 ? 1 : -1) * (std::atan2(py - cy, px - cx) - std::atan2(y0 - cy, x0 - cx));
        rel = std::fmod(rel, 2 * M_PI);
        // fmod keeps the sign of its argument, so a negative angle is lifted into 0 to 2 pi. On
        // the half ring above, a point at (0, -10) gives -pi/2, becomes 3 pi/2, exceeds the sweep
        // of pi and is left to the end points.
        if (rel < 0) rel += 2 * M_PI;
        if (rel <= std::fabs(sweep))
            best = std::min(best, std::fabs(std::hypot(px - cx, py - cy) - r));
        // The ends count in either case: they are nearest for points outside the sweep, and they
        // catch a point at the start whose angle rounds to just under 2 pi.
        best = std::min({best, std::hypot(px - x0, py - y0), std::hypot(px - x1, py - y1)});
    }
    return best;
}

}  // namespace

namespace {

constexpr double kOn = 1e-9;     // computed points on exact lines and circles
constexpr double kOnArc = 1e-7;  // points reached through arc-length pairing

// Collects the x of the crest ends: pass true for long strokes and false for short ones. Sorting
// frees the checks from the order in which strokes are delivered.
std::vector<double> xs(const std::vector<Stroke>& s, bool crestAtEnd) {
    std::vector<double> v;
    for (const Stroke& k : s) v.push_back(crestAtEnd ? k.x2 : k.x1);
    std::sort(v.begin(), v.end());
    return v;
}

// The size assertion leaves only this helper, not the calling test, and keeps the loop from
// reading past the shorter vector.
void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kOn) << i;
}

// The plain slope of many tests: a crest 10 long on y = 0 and a parallel toe 5 below, so a full
// stroke is 5 long and its x is the distance along the crest.
const std::vector<double> kCrest{0, 0, 0, 10, 0, 0};
const std::vector<double> kToe{0, -5, 0, 10, -5, 0};

TEST(SlopeRoutines, StraightSlopeHasOneRegionOutlinedAndTwoJoiningLines) {
    Prepared p = prepare(kCrest, kToe, 100);
    ASSERT_EQ(p.code, 0);
    ASSERT_EQ(p.pointCount, 4);
    const double want[4][2] = {{0, 0}, {10, 0}, {0, -5}, {10, -5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.x(i + 1), want[i][0]);
        EXPECT_EQ(p.y(i + 1), want[i][1]);
    }
    // The outline runs along the crest, 1 to 2, crosses to the toe, comes back along it from 4 to
    // 3 and repeats point 1 to close; 0 ends it.
    EXPECT_EQ(p.listed(), (std::vector<int>{1, 2, 4, 3, 1, 0}));
    ASSERT_EQ(p.pairCount, 1);
    // A pair holds the first and last positions of a region in the list, counted from 1. Position
    // 5 is the closing point, so the final 0 at position 6 is outside.
    EXPECT_EQ(p.pairs[0], 1);
    EXPECT_EQ(p.pairs[1], 5);
    // A joining line is stored as two point numbers, the toe point first and the crest point
    // second.
    ASSERT_EQ(p.joinCount, 2);
    EXPECT_EQ(std::vector<int>(p.joins.begin(), p.joins.begin() + 4),
              (std::vector<int>{3, 1, 4, 2}));
    EXPECT_EQ(std::vector<int>(p.k3.begin(), p.k3.begin() + p.k3Count),
              (std::vector<int>{0, 1, 1}));
}

TEST(SlopeRoutines, ToeRunningAgainstTheCrestIsTakenReversed) {
    Prepared p = prepare(kCrest, {10, -5, 0, 0, -5, 0}, 100);
    // This code reports a finished preparation, not a refusal: the toe points are numbered in the
    // crest's direction and the strokes below come out as usual.
    ASSERT_EQ(p.code, TQ_NATIVE_SLOPE_TOE_REVERSED);
    EXPECT_EQ(p.x(3), 0.0);
    EXPECT_EQ(p.x(4), 10.0);
    Strokes s = strokes(p, 1);
    ASSERT_EQ(s.code, 0);
    expectNear(xs(s.longs, true), {2, 4, 6, 8});
}

TEST(SlopeRoutines, PatternFollowsTheModeFromTheRunStart) {
    // Modes 2 and -2 make every second position long, 20 and -20 every third. Positive modes count
    // from x = 0, negative ones match a count from x = 10: for -20 the long strokes at 7, 4 and 1
    // lie 3, 6 and 9 from that end. For 2 and -2 the results agree because the length of 10 is
    // even. Positions 0 and 10 carry joining lines and get no stroke.
    struct Case {
        int mode;
        std::vector<double> longs, shorts;
    } cases[] = {
        {2, {2, 4, 6, 8}, {1, 3, 5, 7, 9}},
        {20, {3, 6, 9}, {1, 2, 4, 5, 7, 8}},
        {-2, {2, 4, 6, 8}, {1, 3, 5, 7, 9}},
        {-20, {1, 4, 7}, {2, 3, 5, 6, 8, 9}},
    };
    Prepared p = prepare(kCrest, kToe, 100);
    for (const Case& c : cases) {
        StrokeArgs a;
        a.mode = c.mode;
        Strokes s = strokes(p, 1, a);
        ASSERT_EQ(s.code, 0);
        expectNear(xs(s.longs, true), c.longs);
        expectNear(xs(s.shorts, false), c.shorts);
        // Long strokes reach the toe from the crest; short ones leave the
        // crest towards the toe with their own length.
        for (const Stroke& k : s.longs) {
            EXPECT_NEAR(k.y1, -5.0, kOn);
            EXPECT_NEAR(k.y2, 0.0, kOn);
            EXPECT_NEAR(k.x1, k.x2, kOn);
        }
        for (const Stroke& k : s.shorts) {
            EXPECT_NEAR(k.y1, 0.0, kOn);
            EXPECT_NEAR(k.y2, -1.5, kOn);
        }
    }
}

TEST(SlopeRoutines, StrokesOfAnArcSlopeAreRadialAtOneStepOfCrestArc) {
    // Half rings about the origin: crest radius 10, toe radius 15.
    Prepared p = prepare({10, 0, 1, -10, 0, 0}, {15, 0, 1, -15, 0, 0}, 200);
    ASSERT_EQ(p.code, 0);
    Strokes s = strokes(p, 1);
    ASSERT_EQ(s.code, 0);
    ASSERT_EQ(s.longs.size() + s.shorts.size(), 31u);  // 10 pi long, the first on the joining line
    // Crest angles of both kinds go into one list, since only together do the strokes lie one step
    // apart.
    std::vector<double> angles;
    for (const Stroke& k : s.longs) {
        EXPECT_NEAR(std::hypot(k.x2, k.y2), 10.0, kOnArc);
        EXPECT_NEAR(std::hypot(k.x1, k.y1), 15.0, kOnArc);
        EXPECT_NEAR(k.x1 * k.y2 - k.y1 * k.x2, 0.0, kOnArc);  // along the radius
        angles.push_back(std::atan2(k.y2, k.x2));
    }
    for (const Stroke& k : s.shorts) {
        EXPECT_NEAR(std::hypot(k.x1, k.y1), 10.0, kOnArc);
        EXPECT_NEAR(std::hypot(k.x2, k.y2), 11.5, kOnArc);
        angles.push_back(std::atan2(k.y1, k.x1));
    }
    std::sort(angles.begin(), angles.end());
    // An angle difference times the crest radius of 10 is the arc length between neighbours, which
    // must be the step of 1.
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR((angles[i] - angles[i - 1]) * 10, 1.0, kOnArc);
    EXPECT_NEAR(angles.front() * 10, 1.0, kOnArc);
    // The outline traces both arcs by chords of at most pi / 36.
    int chordPoints = p.listCount - 1;
    // A half ring in chords of at most pi / 36 takes at least 36 chords, hence 37 points, and the
    // two arcs together at least 74.
    EXPECT_GE(chordPoints, 2 * 36 + 2);
    // Stops before the last entry, the closing 0, which names no point.
    for (int i = 0; i + 1 < p.listCount; ++i) {
        int no = p.list[size_t(i)];
        double r = std::hypot(p.x(no), p.y(no));
        EXPECT_TRUE(std::fabs(r - 10) < kOnArc || std::fabs(r - 15) < kOnArc) << i;
    }
}

const std::vector<double> kSquare{0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 0, 0, 0};
const std::vector<double> kOuter{-5, -5, 0, 15, -5, 0, 15, 15, 0, -5, 15, 0, -5, -5, 0};

TEST(SlopeRoutines, RingHasOneRegionOfTwoLoopsAndNoJoiningLine) {
    Prepared p = prepare(kSquare, kOuter, 200);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(p.joinCount, 0);
    ASSERT_EQ(p.pairCount, 1);
    EXPECT_EQ(std::vector<int>(p.k3.begin(), p.k3.begin() + 3), (std::vector<int>{0, 4, 0}));
    // Crest loop, 0, toe loop starting at the toe point nearest to the
    // crest's first vertex (split in, so the toe has 6 points).
    std::vector<int> l = p.listed();
    // Five crest entries and a 0, then six toe entries and a 0, make 13. The closing corner is
    // listed again in each loop.
    ASSERT_EQ(l.size(), 13u);
    EXPECT_EQ(std::vector<int>(l.begin(), l.begin() + 6), (std::vector<int>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(p.x(l[6]), 0.0);
    EXPECT_EQ(p.y(l[6]), -5.0);
    // The toe loop's six points are numbered in sequence, so its last number is 5 above its first.
    EXPECT_EQ(l[6], l[11] - 5);
    EXPECT_EQ(p.pairs[1], 12);
    Strokes s = strokes(p, 1);
    ASSERT_EQ(s.code, 0);
    // The crest is 40 long, giving 40 positions at a step of 1, half of them long. With no joining
    // line none is dropped.
    EXPECT_EQ(s.longs.size(), 20u);
    EXPECT_EQ(s.shorts.size(), 20u);
    for (const Stroke& k : s.longs) {
        EXPECT_LT(distanceToEdge(kSquare, k.x2, k.y2), kOn);
        EXPECT_LT(distanceToEdge(kOuter, k.x1, k.y1), kOn);
    }
    // A toe turning the other way is taken reversed.
    std::vector<double> cw{-5, -5, 0, -5, 15, 0, 15, 15, 0, 15, -5, 0, -5, -5, 0};
    EXPECT_EQ(prepare(kSquare, cw, 200).code, TQ_NATIVE_SLOPE_TOE_REVERSED);
}

TEST(SlopeRoutines, RingOfArcsStartsItsToeAtTheCrestsFirstVertex) {
    // Circles about the origin: the crest of radius 10 from (10, 0), the toe
    // of radius 15 from (0, 15): the toe is split where (15, 0) lies.
    Prepared p = prepare({10, 0, 1, -10, 0, 1, 10, 0, 0}, {0, 15, 1, 0, -15, 1, 0, 15, 0}, 400);
    ASSERT_EQ(p.code, 0);
    // The split toe has its new start at (15, 0), the two vertices (0, 15) and (0, -15), and the
    // start again as its closing point.
    ASSERT_EQ(p.k2Count, 4);
    EXPECT_NEAR(p.x(p.k2[0]), 15.0, kOn);
    EXPECT_NEAR(p.y(p.k2[0]), 0.0, kOn);
    // The crest is 62.8 long, so positions 0 to 62 fit. Position 0 counts here, unlike on the open
    // half ring, and the total must not depend on the mode.
    for (int mode : {2, -2, 20}) {
        StrokeArgs a;
        a.mode = mode;
        Strokes s = strokes(p, 1, a);
        ASSERT_EQ(s.code, 0);
        // 20 pi of crest at a step of 1: 63 positions, none on a joining line.
        EXPECT_EQ(s.longs.size() + s.shorts.size(), 63u) << mode;
        for (const Stroke& k : s.longs) {
            EXPECT_NEAR(std::hypot(k.x2, k.y2), 10.0, kOnArc);
            EXPECT_NEAR(std::hypot(k.x1, k.y1), 15.0, kOnArc);
            EXPECT_NEAR(k.x1 * k.y2 - k.y1 * k.x2, 0.0, kOnArc);
        }
    }
}

TEST(SlopeRoutines, RingWithABreakStartsThereAndIsJoinedOnce) {
    // The flag marks the third crest vertex, (10, 10), so the ring is cut at a corner other than
    // its given start.
    Prepared p = prepare(kSquare, kOuter, 200, {0, 0, 1, 0, 0});
    ASSERT_EQ(p.code, 0);
    ASSERT_EQ(p.pairCount, 1);
    EXPECT_EQ(std::vector<int>(p.k3.begin(), p.k3.begin() + 3), (std::vector<int>{0, 4, 1}));
    // The crest now starts at (10, 10); one joining line at that seam.
    EXPECT_EQ(p.x(1), 10.0);
    EXPECT_EQ(p.y(1), 10.0);
    ASSERT_EQ(p.joinCount, 1);
    // The joining line runs from the toe's first point to crest point 1, which is the seam.
    EXPECT_EQ(p.joins[1], 1);
    EXPECT_EQ(p.joins[0], p.k2[0]);
    Strokes s = strokes(p, 1);
    ASSERT_EQ(s.code, 0);
    EXPECT_EQ(s.longs.size() + s.shorts.size(), 39u);  // 40 positions, the first on the seam
}

TEST(SlopeRoutines, FlagsBreakTheSlopeIntoRegionsJoinedAtTheBreak) {
    Prepared p = prepare({0, 0, 0, 10, 0, 0, 20, 0, 0}, {0, -5, 0, 20, -5, 0}, 100, {0, 1, 0});
    ASSERT_EQ(p.code, 0);
    ASSERT_EQ(p.pairCount, 2);
    // Three crest points, two toe points and the point split into the toe opposite the break. The
    // split point gets the last number, 6, although it lies between 4 and 5 along the toe, so
    // numbers do not give the order along an edge.
    ASSERT_EQ(p.pointCount, 6);
    EXPECT_EQ(p.x(6), 10.0);
    EXPECT_EQ(p.y(6), -5.0);
    // Both regions use the line between 2 and 6, the first going down it and the second coming
    // back up.
    EXPECT_EQ(p.listed(), (std::vector<int>{1, 2, 6, 4, 1, 0, 2, 3, 5, 6, 2, 0}));
    EXPECT_EQ(std::vector<int>(p.joins.begin(), p.joins.begin() + 6),
              (std::vector<int>{4, 1, 6, 2, 5, 3}));
    Strokes second = strokes(p, 2);
    ASSERT_EQ(second.code, 0);
    // The second region runs from x = 10 to x = 20, and both ends lie on joining lines, so the
    // strokes stay strictly between.
    expectNear(xs(second.longs, true), {12, 14, 16, 18});
    // Flags at the ends of an open crest break nothing.
    EXPECT_EQ(prepare(kCrest, kToe, 100, {1, 1}).pairCount, 1);
}

TEST(SlopeRoutines, EdgesMeetingAtTheirEndsNeedNoJoiningLine) {
    Prepared p = prepare({0, 0, 0, 10, 0, 0, 20, 0, 0}, {0, 0, 0, 10, -5, 0, 20, 0, 0}, 100);
    ASSERT_EQ(p.code, 0);
    EXPECT_EQ(p.joinCount, 0);
    // The outline closes on the common points without zero-length sides.
    EXPECT_EQ(p.listed(), (std::vector<int>{1, 2, 3, 5, 4, 0}));
    Strokes s = strokes(p, 1);
    ASSERT_EQ(s.code, 0);
    // The toe is a V with its tip at (10, -5), so its depth is half the distance to the nearer
    // end.
    for (const Stroke& k : s.longs) EXPECT_NEAR(k.y1, -0.5 * std::min(k.x1, 20 - k.x1), kOn);
    // Positions 1 to 19 of a crest 20 long; at 0 and 20 the edges meet and a stroke would have no
    // length.
    EXPECT_EQ(s.longs.size() + s.shorts.size(), 19u);
}

TEST(SlopeRoutines, PreparationRefusesWhatItCannotHold) {
    // The plain slope needs 6 list entries, 1 pair, 2 joining lines, 2 toe numbers and 3 entries
    // in k3; the first five rows each offer too little of one of them. A total capacity of 1
    // counts as bad input instead, as do a single vertex and a NaN, while a crest of no length
    // fails.
    struct Case {
        std::vector<double> crest, toe;
        int cap;
        Caps caps;
        int code;
    } cases[] = {
        {kCrest, kToe, 100, {3, -1, -1, -1, -1}, TQ_NATIVE_NO_ROOM},
        {kCrest, kToe, 100, {-1, 0, -1, -1, -1}, TQ_NATIVE_NO_ROOM},
        {kCrest, kToe, 100, {-1, -1, 1, -1, -1}, TQ_NATIVE_NO_ROOM},
        {kCrest, kToe, 100, {-1, -1, -1, 1, -1}, TQ_NATIVE_NO_ROOM},
        {kCrest, kToe, 100, {-1, -1, -1, -1, 2}, TQ_NATIVE_NO_ROOM},
        {kCrest, kToe, 1, {}, TQ_NATIVE_BAD_INPUT},
        {{0, 0, 0}, kToe, 100, {}, TQ_NATIVE_BAD_INPUT},
        {{0, 0, 0, NAN, 0, 0}, kToe, 100, {}, TQ_NATIVE_BAD_INPUT},
        {{1, 1, 0, 1, 1, 0}, kToe, 100, {}, TQ_NATIVE_FAILED},
    };
    for (const Case& c : cases) EXPECT_EQ(prepare(c.crest, c.toe, c.cap, {}, c.caps).code, c.code);
}

TEST(SlopeRoutines, StrokeRoutineRefusesBadArgumentsAndFullBuffers) {
    Prepared p = prepare(kCrest, kToe, 100);
    ASSERT_EQ(p.code, 0);
    // Builds the default arguments with one change, so a row differs from a working call in just
    // that setting.
    auto with = [](auto change) {
        StrokeArgs a;
        change(a);
        return a;
    };
    struct Case {
        StrokeArgs args;
        int region, code;
    } cases[] = {
        {with([](StrokeArgs& a) { a.mode = 3; }), 1, TQ_NATIVE_BAD_INPUT},
        {with([](StrokeArgs& a) { a.method1 = 5; }), 1, TQ_NATIVE_BAD_INPUT},
        {with([](StrokeArgs& a) { a.step = 0; }), 1, TQ_NATIVE_BAD_INPUT},
        {with([](StrokeArgs& a) { a.step = -1; }), 1, TQ_NATIVE_BAD_INPUT},
        {with([](StrokeArgs& a) { a.reach = 0; }), 1, TQ_NATIVE_BAD_INPUT},
        {with([](StrokeArgs& a) { a.dead = 3; }), 1, TQ_NATIVE_BAD_INPUT},
        {StrokeArgs{}, 0, TQ_NATIVE_BAD_INPUT},
        {StrokeArgs{}, 2, TQ_NATIVE_BAD_INPUT},
        {with([](StrokeArgs& a) { a.cap = 2; }), 1, TQ_NATIVE_NO_ROOM},
        {with([](StrokeArgs& a) { a.step = 1e-12; }), 1, TQ_NATIVE_NO_ROOM},
    };
    for (const Case& c : cases) {
        Strokes s = strokes(p, c.region, c.args);
        EXPECT_EQ(s.code, c.code);
        // Ten units of crest give 4 long and 5 short strokes, so a capacity of 2 overflows; what
        // was delivered must still fit the buffers.
        if (c.args.cap >= 0) {
            EXPECT_LE(s.longs.size(), size_t(c.args.cap));
            EXPECT_LE(s.shorts.size(), size_t(c.args.cap));
        }
    }
    // Damage is done to a copy, and the copy is renewed before the second case so that only one
    // fault is present at a time.
    Prepared bad = p;
    bad.k1[1] = 99;  // names no point
    EXPECT_EQ(strokes(bad, 1).code, TQ_NATIVE_BAD_INPUT);
    bad = p;
    // Offsets 1 and 5 are the same field in the first two records of four values; it falls from 3
    // to 1 where it must not run back.
    bad.vertexData[1] = 3.0, bad.vertexData[5] = 1.0;  // pairing running back
    EXPECT_EQ(strokes(bad, 1).code, TQ_NATIVE_BAD_INPUT);
}

TEST(SlopeRoutines, DeadZoneDropsCrowdedStrokesAndKeepsThePatternItsWay) {
    // The toe is a fifth of the crest: toe points 0.2 apart at a step of 1.
    Prepared p = prepare({0, 0, 0, 20, 0, 0}, {8, -5, 0, 12, -5, 0}, 100);
    ASSERT_EQ(p.code, 0);
    // With dead at 0 all 19 positions are drawn, 9 long and 10 short. Otherwise six remain.
    // Counted by position, 3 to 18 are all multiples of 3 and so long; counted one by one, only
    // the third and sixth are long, leaving 4 short.
    struct Case {
        int dead, mode;
        size_t longs, shorts;
    } cases[] = {
        {0, 2, 9, 10},
        {1, 20, 6, 0},  // kept positions 3, 6, ..., 18 counted by position
        {2, 20, 2, 4},  // the same strokes counted one by one
    };
    for (const Case& c : cases) {
        StrokeArgs a;
        a.dead = c.dead, a.mode = c.mode;
        Strokes s = strokes(p, 1, a);
        ASSERT_EQ(s.code, 0);
        EXPECT_EQ(s.longs.size(), c.longs) << c.dead;
        EXPECT_EQ(s.shorts.size(), c.shorts) << c.dead;
        if (c.dead == 0) continue;
        // Long and short strokes are merged, because the two ways of counting share out the same
        // six crest positions differently.
        std::vector<double> crest = xs(s.longs, true), more = xs(s.shorts, false);
        crest.insert(crest.end(), more.begin(), more.end());
        std::sort(crest.begin(), crest.end());
        expectNear(crest, {3, 6, 9, 12, 15, 18});
    }
}

TEST(SlopeRoutines, PercentLengthsTakeTheirReference) {
    // Two crest segments; the toe falls away under the second: full strokes
    // 2 under the first and 2 + 0.4 (x - 10) under the second.
    const std::vector<double> crest{0, 0, 0, 10, 0, 0, 20, 0, 0},
        toe{0, -2, 0, 10, -2, 0, 20, -6, 0};
    auto full = [](double x) { return x <= 10 ? 2.0 : 2.0 + 0.4 * (x - 10); };
    // Negative lengths are percentages of a reference chosen by the method, and the result is cut
    // at the stroke's own full length. Method 3 at -100 asks for 5.6, but at x = 18 the full
    // stroke is 2 + 0.4 * 8 = 5.2. The longest is 5.6, not 6, because the last position is x = 19.
    // A want18 of -1 means region 1 ends at the break and has no stroke there.
    struct Case {
        int method;
        double length;
        bool broken;  // a break at the middle vertex
        int region;
        double want18, want4;  // long stroke length at x = 18 and x = 4
    } cases[] = {
        {1, -50, false, 1, 0.5 * full(18), 0.5 * full(4)},
        {3, -100, false, 1, full(18), 2.0},
        {4, -100, false, 1, 3.8, 2.0},  // mean of the segments' longest, 2 and 5.6
        {3, -25, true, 1, -1, 0.5},     // the region's longest is 2
        {2, -25, true, 1, -1, 1.4},     // the slope's longest is 5.6
        {0, 3.0, false, 1, 3.0, 2.0},
    };
    for (const Case& c : cases) {
        Prepared p =
            prepare(crest, toe, 100, c.broken ? std::vector<char>{0, 1, 0} : std::vector<char>{});
        ASSERT_EQ(p.code, 0);
        StrokeArgs a;
        a.method1 = c.method, a.length1 = c.length;
        Strokes s = strokes(p, c.region, a);
        ASSERT_EQ(s.code, 0);
        // Counts the strokes actually compared, so the test cannot pass merely because no stroke
        // lies at 18 or 4.
        int met = 0;
        for (const Stroke& k : s.longs) {
            if (std::fabs(k.x2 - 18) < kOn && c.want18 >= 0) {
                EXPECT_NEAR(k.length(), c.want18, 1e-9) << c.method;
                ++met;
            }
            if (std::fabs(k.x2 - 4) < kOn) {
                EXPECT_NEAR(k.length(), c.want4, 1e-9) << c.method;
                ++met;
            }
        }
        EXPECT_EQ(met, c.want18 >= 0 ? 2 : 1) << c.method;
    }
}

TEST(SlopeRoutines, ReachAndHalfStepShapeTheRun) {
    Prepared p = prepare(kCrest, kToe, 100);
    StrokeArgs a;
    // Halves the long strokes from 5 to 2.5.
    a.reach = 0.5;
    // Shifts the positions to 0.5, 1.5 and so on to 9.5. None falls on a joining line, so the long
    // stroke that starts the pattern is now drawn.
    a.halfStep = 1;
    Strokes s = strokes(p, 1, a);
    ASSERT_EQ(s.code, 0);
    expectNear(xs(s.longs, true), {0.5, 2.5, 4.5, 6.5, 8.5});
    expectNear(xs(s.shorts, false), {1.5, 3.5, 5.5, 7.5, 9.5});
    for (const Stroke& k : s.longs) EXPECT_NEAR(k.length(), 2.5, kOn);
}

TEST(SlopeRoutines, LongWavyEdgesKeepEveryStrokeBetweenCrestAndToe) {
    std::vector<double> crest, toe;
    const int n = 1500;
    for (int i = 0; i < n; ++i) {
        double x = 0.2 * i, y = 3.0 * std::sin(x / 7.0);
        crest.insert(crest.end(), {x, y, 0.0});
        toe.insert(toe.end(), {x, y - 6.0, 0.0});
    }
    // The capacity must hold the 3000 points of both edges and also serves as the limit for the
    // outline list and the other arrays.
    Prepared p = prepare(crest, toe, 5 * (2 * n + 200));
    ASSERT_EQ(p.code, 0);
    StrokeArgs a;
    a.step = 0.7;
    Strokes s = strokes(p, 1, a);
    ASSERT_EQ(s.code, 0);
    // The crest is at least 299.8 long, so a step of 0.7 gives at least 428 positions, about half
    // of them long.
    EXPECT_GT(s.longs.size(), 200u);
    for (const Stroke& k : s.longs) {
        EXPECT_LT(distanceToEdge(crest, k.x2, k.y2), kOnArc);
        EXPECT_LT(distanceToEdge(toe, k.x1, k.y1), kOnArc);
    }
    for (const Stroke& k : s.shorts) {
        EXPECT_LT(distanceToEdge(crest, k.x1, k.y1), kOnArc);
        EXPECT_NEAR(k.length(), 1.5, kOn);
    }
}

}  // namespace
