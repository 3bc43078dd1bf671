// Clipping and point location routines on flat point buffers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

// A flat buffer (stride 3) with point-number lists, as the module packs it.
struct Flat {
    // The buffer gets its full size here and add() doesn't grow it, so pointers from at() stay
    // valid while routines append points behind count. Neither add() nor at() checks cap, so a
    // test must choose it large enough for its own points and the computed ones.
    explicit Flat(int cap) : cap(cap), buf(3 * size_t(cap), 0.0) {}
    int cap, count = 0;
    std::vector<double> buf;
    // Numbers run on across calls: after five contour points, the next list starts at 6. With
    // close set, the first number is repeated at the end while its coordinates are stored once, so
    // a square gives five entries for four points. Closing needs at least one point.
    std::vector<int> add(std::initializer_list<std::array<double, 3>> pts, bool close = false) {
        std::vector<int> list;
        for (auto& p : pts) {
            buf[3 * count] = p[0], buf[3 * count + 1] = p[1], buf[3 * count + 2] = p[2];
            list.push_back(++count);
        }
        if (close) list.push_back(list.front());
        return list;
    }
    // Point numbers start at 1, so number 1 sits at offset 0 and number 5 at offset 12.
    const double* at(int number) const { return &buf[3 * size_t(number - 1)]; }
};

// Splits the first n entries into runs, taking an entry below 1 as a separator. A separator at the
// very end opens an empty run that is dropped again, and n = 0 gives no runs. Two separators in a
// row inside the list do leave an empty run, which counts towards size().
std::vector<std::vector<int>> pieces(const std::vector<int>& list, int n) {
    std::vector<std::vector<int>> out(1);
    for (int i = 0; i < n; ++i) {
        if (list[i] < 1) {
            out.emplace_back();
            continue;
        }
        out.back().push_back(list[i]);
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

TEST(SurfaceClippingRoutines, PointInContourWithItsBoundary) {
    Flat f(100);
    auto c =
        f.add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 3, 0}, {0, 10, 0}}, true);  // not convex
    int n = int(c.size()), stride = 3, xc = 1, yc = 2;
    // The expected code is 1 inside, 0 outside and 2 on the boundary. The vertex (5,3) cuts a
    // notch into the top: (5,6) lies in the notch and is outside, while (9,8) is inside because
    // the side from (5,3) to (10,10) passes x = 9 at y = 8.6. (7.5,6.5) is the midpoint of that
    // slanting side.
    struct Case {
        double x, y;
        int where;
    } cases[] = {{2, 2, 1}, {5, 6, 0},  {5, 3, 2}, {10, 5, 2},
                 {0, 0, 2}, {20, 5, 0}, {9, 8, 1}, {7.5, 6.5, 2}};
    double tol = 1e-9;
    for (auto& k : cases) {
        double x = k.x, y = k.y;
        EXPECT_EQ(TQ_MM_KKKA(c.data(), &n, f.buf.data(), &stride, &xc, &yc, &x, &y, &tol), k.where)
            << k.x << "," << k.y;
    }
}

TEST(SurfaceClippingRoutines, SelfCrossingsAreNodedAtEachPassage) {
    Flat f(100);
    // Segments 1-2 and 3-4 meet at (5,5), where the first has height 5 and the second 25. One new
    // point, number 5, serves both passages and is entered in the list twice.
    auto l = f.add({{0, 0, 0}, {10, 10, 10}, {10, 0, 20}, {0, 10, 30}});  // a figure eight
    std::vector<int> list(l);
    // The routine lengthens the list in place, so the vector needs spare entries beyond the four
    // in use.
    list.resize(20, 0);
    int n = 4, lcap = 20, stride = 3, xc = 1, yc = 2, zc = 3;
    double tol = 1e-6;
    ASSERT_EQ(TQ_JJ_CRLI(f.buf.data(), &stride, &xc, &yc, &zc, &f.count, &f.cap, list.data(), &n,
                         &lcap, &tol),
              0);
    ASSERT_EQ(f.count, 5);
    ASSERT_EQ(n, 6);
    EXPECT_EQ((std::vector<int>(list.begin(), list.begin() + 6)),
              (std::vector<int>{1, 5, 2, 3, 5, 4}));
    EXPECT_DOUBLE_EQ(f.at(5)[0], 5);
    EXPECT_DOUBLE_EQ(f.at(5)[1], 5);
    EXPECT_DOUBLE_EQ(f.at(5)[2], 5) << "z of the first passage";
    // The noded list takes six entries, so room for five must be refused. The first call changed n
    // and count, and both go back to their starting values to repeat the same input.
    lcap = 5;
    n = 4;
    f.count = 4;
    EXPECT_EQ(TQ_JJ_CRLI(f.buf.data(), &stride, &xc, &yc, &zc, &f.count, &f.cap, l.data(), &n,
                         &lcap, &tol),
              TQ_NATIVE_NO_ROOM);
}

TEST(SurfaceClippingRoutines, ContourPreparationTurnsItCounterClockwise) {
    Flat f(100);
    // Points 2 and 3 coincide and the order is clockwise. Preparation drops number 3, shortening
    // the list from six entries to five, and reverses the rest while still starting and ending at
    // 1.
    auto c = f.add({{0, 0, 0}, {0, 10, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, true);
    int n = int(c.size()), stride = 3, xc = 1, yc = 2;
    ASSERT_EQ(TQ_JJ_CRI(f.buf.data(), &stride, &xc, &yc, c.data(), &n), 0);
    EXPECT_EQ(n, 5);
    EXPECT_EQ((std::vector<int>(c.begin(), c.begin() + n)), (std::vector<int>{1, 5, 4, 2, 1}));
}

TEST(SurfaceClippingRoutines, StructureClippingKeepsRunsInsideWithTheirHeights) {
    Flat f(100);
    auto c = f.add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    // The line enters at (0,5), halfway between heights 0 and 10, hence 5. It leaves at (5,10)
    // with height 15, passes above the square, and comes back in at (8,10) with height 25, halfway
    // from 20 to 30.
    auto o = f.add({{-5, 5, 0}, {5, 5, 10}, {5, 15, 20}, {8, 15, 20}, {8, 5, 30}});
    std::vector<int> obj(o);
    // The runs replace the object's own list, so it needs room for the crossing points and the
    // separators between runs.
    obj.resize(100, 0);
    std::vector<char> work(100);
    int cn = int(c.size()), ccap = cn, on = int(o.size()), ocap = 100, stride = 3, xc = 1, yc = 2,
        zc = 3;
    double tol = 1e-4;
    ASSERT_EQ(TQ_J_STRL(f.buf.data(), &stride, &xc, &yc, &zc, &f.count, &f.cap, work.data(), &tol,
                        c.data(), &cn, &ccap, obj.data(), &on, &ocap),
              0);
    auto runs = pieces(obj, on);
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].size(), 3u);  // (0,5) - (5,5) - (5,10)
    EXPECT_DOUBLE_EQ(f.at(runs[0][0])[0], 0);
    EXPECT_DOUBLE_EQ(f.at(runs[0][0])[2], 5);
    EXPECT_DOUBLE_EQ(f.at(runs[0][2])[1], 10);
    EXPECT_DOUBLE_EQ(f.at(runs[0][2])[2], 15);
    ASSERT_EQ(runs[1].size(), 2u);  // (8,10) - (8,5)
    EXPECT_DOUBLE_EQ(f.at(runs[1][0])[2], 25);
}

TEST(SurfaceClippingRoutines, LineSplitIntoInsideAndOutsideRuns) {
    Flat f(100);
    auto c = f.add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    auto l = f.add({{-5, 5, 0}, {15, 5, 0}});
    std::vector<int> in(50), out(50);
    // Columns are counted from 1, so zc = 0 names no height column and the split is made in plan
    // only.
    int cn = int(c.size()), ln = 2, ni = 0, no = 0, cap = 50, stride = 3, xc = 1, yc = 2, zc = 0;
    ASSERT_EQ(TQ_J_CLP3(f.buf.data(), &stride, &xc, &yc, &zc, &f.count, &f.cap, c.data(), &cn,
                        l.data(), &ln, in.data(), &ni, &cap, out.data(), &no, &cap),
              0);
    EXPECT_EQ(pieces(in, ni).size(), 1u);
    EXPECT_EQ(pieces(out, no).size(), 2u);
    // A line along a side counts as inside.
    auto along = f.add({{2, 0, 0}, {8, 0, 0}});
    // The result lists are used again without clearing. Counts of 2 and 0 therefore also show that
    // the call starts both lists afresh instead of appending to the earlier runs.
    ln = 2;
    ASSERT_EQ(TQ_J_CLP3(f.buf.data(), &stride, &xc, &yc, &zc, &f.count, &f.cap, c.data(), &cn,
                        along.data(), &ln, in.data(), &ni, &cap, out.data(), &no, &cap),
              0);
    EXPECT_EQ(ni, 2);
    EXPECT_EQ(no, 0);
}

TEST(SurfaceClippingRoutines, CommonAreaOfTwoContours) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> a, b;
        // The C shape keeps two bars of 10 by 1 and a web of 5 by 5 within the square, joined in
        // one loop. The U meets the bar only in its two legs, 3 by 1 each, so an area of 6 comes
        // in two loops. Contours sharing just a side have no common area and must give no loop.
        double area;
        size_t loops;
    } cases[] = {
        {"overlap",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{5, 5}, {15, 5}, {15, 15}, {5, 15}},
         25,
         1},
        {"clockwise input",
         {{0, 0}, {0, 10}, {10, 10}, {10, 0}},
         {{5, 5}, {5, 15}, {15, 15}, {15, 5}},
         25,
         1},
        {"cross shape",
         {{0, 4}, {10, 4}, {10, 6}, {0, 6}},
         {{4, 0}, {6, 0}, {6, 10}, {4, 10}},
         4,
         1},
        {"a C shape",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{-1, 2}, {11, 2}, {11, 3}, {5, 3}, {5, 8}, {11, 8}, {11, 9}, {-1, 9}},
         10 + 10 + 25,
         1},
        {"U over a bar",
         {{0, 0}, {3, 0}, {3, 5}, {7, 5}, {7, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{-1, 1}, {11, 1}, {11, 2}, {-1, 2}},
         6,
         2},
        {"disjoint", {{0, 0}, {1, 0}, {1, 1}}, {{5, 5}, {6, 5}, {6, 6}}, 0, 0},
        {"touching sides",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{10, 0}, {20, 0}, {20, 10}, {10, 10}},
         0,
         0},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        Flat f(200);
        std::vector<int> la, lb;
        // The comma operator fixes the order: both coordinates go to the slot at the old count,
        // then the raised count becomes the point's number.
        for (auto& p : k.a)
            la.push_back((f.buf[3 * f.count] = p[0], f.buf[3 * f.count + 1] = p[1], ++f.count));
        la.push_back(la.front());
        for (auto& p : k.b)
            lb.push_back((f.buf[3 * f.count] = p[0], f.buf[3 * f.count + 1] = p[1], ++f.count));
        lb.push_back(lb.front());
        std::vector<int> res(200), work(400);
        int na = int(la.size()), nb = int(lb.size()), nr = 0, cap = 200, wcap = 200, stride = 3,
            xc = 1, yc = 2;
        double tol = 1e-7;
        ASSERT_EQ(
            TQ_JJ_CR1S(f.buf.data(), &stride, &xc, &yc, &f.count, &f.cap, la.data(), &na, &cap,
                       lb.data(), &nb, &cap, res.data(), &nr, &cap, &tol, work.data(), &wcap),
            0);
        auto loops = pieces(res, nr);
        EXPECT_EQ(loops.size(), k.loops);
        double area = 0;
        for (auto& loop : loops) {
            // Because a loop repeats its first number at the end, the sum over neighbouring
            // entries below includes the closing side.
            EXPECT_EQ(loop.front(), loop.back());
            // Collects twice the signed area, positive for a counter-clockwise loop. The plain
            // overlap gives 50, so 25 after halving. Requiring more than zero also rules out loops
            // without area.
            double a = 0;
            for (size_t i = 0; i + 1 < loop.size(); ++i) {
                const double *p = f.at(loop[i]), *q = f.at(loop[i + 1]);
                a += p[0] * q[1] - q[0] * p[1];
            }
            EXPECT_GT(a, 0) << "counter-clockwise";
            area += a / 2;
        }
        EXPECT_NEAR(area, k.area, 1e-9);
    }
}

TEST(SurfaceClippingRoutines, SegmentAndBoxGiveThePartsBeforeInAndAfter) {
    double x0 = 0, y0 = 0, x1 = 10, y1 = 10, sx = -5, sy = 5, ex = 20, ey = 5;
    // Starting from -1, a flag that the call leaves unwritten cannot pass for a 0 or a 1.
    int before = -1, in = -1, after = -1;
    double b[4], c[4], a[4];
    ASSERT_EQ(TQ_J_CLP1(&x0, &y0, &x1, &y1, &sx, &sy, &ex, &ey, &before, &b[0], &b[1], &b[2], &b[3],
                        &in, &c[0], &c[1], &c[2], &c[3], &after, &a[0], &a[1], &a[2], &a[3]),
              0);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(in, 1);
    EXPECT_EQ(after, 1);
    // A part is stored as start x, start y, end x, end y. The segment along y = 5 splits at the
    // box sides into x from -5 to 0, 0 to 10 and 10 to 20.
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[2], 10);
    EXPECT_EQ(b[0], -5);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(a[0], 10);
    EXPECT_EQ(a[2], 20);
    // A point segment inside the box is in it.
    sx = ex = 3;
    sy = ey = 4;
    ASSERT_EQ(TQ_J_CLP1(&x0, &y0, &x1, &y1, &sx, &sy, &ex, &ey, &before, &b[0], &b[1], &b[2], &b[3],
                        &in, &c[0], &c[1], &c[2], &c[3], &after, &a[0], &a[1], &a[2], &a[3]),
              0);
    EXPECT_EQ(in, 1);
    // Both flags still hold 1 from the first call, so the routine has to write 0 for parts that
    // don't exist.
    EXPECT_EQ(before + after, 0);
}

}  // namespace
