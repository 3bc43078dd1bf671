// The earliest kept of near points, which the duplicate marks and the slope
// triangulation share: the literal rule on every kind of point set, and a
// time that does not grow with the number of points sharing an x or a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"

namespace {

struct DuplicateShape {
    std::string name;
    std::vector<double> xy;
    double tol;
    std::vector<char> marks;  // as given: -9 leaves a point out of those kept
};

// The rule read literally, point after point: a point within the tolerance
// (each coordinate and the distance, rounded, within it) of an earlier kept
// point gives way to the lowest-numbered such; a point marked -9 beforehand
// is kept by nobody.
std::vector<int> literalEarliestKept(const DuplicateShape& s) {
    const double t = std::max(s.tol, 0.0);
    const size_t n = s.xy.size() / 2;
    std::vector<int> kept(n, -1);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < i && kept[i] < 0; ++j) {
            const double dx = s.xy[2 * j] - s.xy[2 * i], dy = s.xy[2 * j + 1] - s.xy[2 * i + 1];
            if (kept[j] < 0 && s.marks[j] != -9 && std::fabs(dx) <= t && std::fabs(dy) <= t &&
                std::hypot(dx, dy) <= t)
                kept[i] = int(j);
        }
    return kept;
}

DuplicateShape duplicateShape(std::string name, double tol) {
    return {std::move(name), {}, tol, {}};
}

void addShapePoint(DuplicateShape& s, double x, double y) {
    s.xy.push_back(x);
    s.xy.push_back(y);
}

// Every kind of point set the rule meets, each a few thousand points.
std::vector<DuplicateShape> duplicateShapes() {
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> unit(0, 1);
    auto turn = [&] { return 2 * M_PI * unit(rng); };
    std::vector<DuplicateShape> shapes;
    {
        // Random points dense enough for chance neighbours, some read twice.
        DuplicateShape s = duplicateShape("random", 0.01);
        for (int i = 0; i < 3000; ++i) addShapePoint(s, unit(rng), unit(rng));
        for (int i = 0; i < 300; ++i) {
            const size_t k = size_t(unit(rng) * 3000);
            const double a = turn(), d = 0.012 * unit(rng);
            addShapePoint(s, s.xy[2 * k] + d * std::cos(a), s.xy[2 * k + 1] + d * std::sin(a));
        }
        shapes.push_back(s);
    }
    {
        // A grid read twice, the second readings scattered among the first.
        DuplicateShape s = duplicateShape("grid read twice", 0.001);
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 50; ++j) {
                addShapePoint(s, 500000.0 + i, 6000000.0 + j);
                if (unit(rng) < 0.3) {
                    const double a = turn(), d = 0.0011 * unit(rng);
                    addShapePoint(s, 500000.0 + i + d * std::cos(a),
                                  6000000.0 + j + d * std::sin(a));
                }
            }
        shapes.push_back(s);
    }
    {
        // A lattice as wide as the tolerance (a binary fraction, so that
        // neighbours lie exactly at it), with points half and a quarter of
        // it off and (3, 4, 5) diagonals: neighbours on cell borders.
        DuplicateShape s = duplicateShape("on cell borders", 0.3125);
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j) {
                const double x = -6.25 + 0.3125 * i, y = 3.125 - 0.3125 * j;
                addShapePoint(s, x, y);
                if ((i + j) % 3 == 0) addShapePoint(s, x + 0.1875, y + 0.25);
                if ((i * j) % 5 == 1) addShapePoint(s, x - 0.15625, y - 0.078125);
            }
        std::vector<double> shuffled = s.xy;
        std::vector<size_t> order(s.xy.size() / 2);
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::shuffle(order.begin(), order.end(), rng);
        for (size_t k = 0; k < order.size(); ++k) {
            shuffled[2 * k] = s.xy[2 * order[k]];
            shuffled[2 * k + 1] = s.xy[2 * order[k] + 1];
        }
        s.xy = shuffled;
        shapes.push_back(s);
    }
    for (double tol : {0.0, -1.0}) {
        // Small whole coordinates: many points exactly alike (-0 and 0 too).
        DuplicateShape s = duplicateShape(
            tol == 0 ? "equal points, tolerance 0" : "equal points, negative tolerance", tol);
        for (int i = 0; i < 3000; ++i)
            addShapePoint(s, std::floor(unit(rng) * 30) - 15, std::floor(unit(rng) * 3) * 0.5);
        for (int i = 0; i < 100; ++i) addShapePoint(s, -0.0, i % 2 ? 0.0 : -0.0);
        shapes.push_back(s);
    }
    {
        // Chains 0.6 tolerances a step along random directions, in random
        // order: which link is kept depends on which came first.
        DuplicateShape s = duplicateShape("chains", 0.05);
        for (int c = 0; c < 300; ++c) {
            const double x = 1000 * unit(rng), y = 1000 * unit(rng), a = turn();
            std::vector<int> links{0, 1, 2, 3, 4, 5, 6};
            std::shuffle(links.begin(), links.end(), rng);
            for (int k : links)
                addShapePoint(s, x + 0.03 * k * std::cos(a), y + 0.03 * k * std::sin(a));
        }
        shapes.push_back(s);
    }
    {
        // Map coordinates of 10^15 (a rounding unit of 0.125) and of 10^300.
        DuplicateShape s = duplicateShape("huge coordinates", 0.2);
        for (int i = 0; i < 2000; ++i)
            addShapePoint(s, 1e15 + std::floor(unit(rng) * 40) * 0.125, -1e15 - (i % 9) * 0.125);
        shapes.push_back(s);
        DuplicateShape t = duplicateShape("coordinates of 1e300", 3e299);
        for (int i = 0; i < 2000; ++i)
            addShapePoint(t, 1e300 * unit(rng), -1e301 * unit(rng) * 0.1);
        shapes.push_back(t);
    }
    {
        // Coordinates and tolerances far below a unit, subnormal ones too.
        DuplicateShape s = duplicateShape("tiny coordinates", 1e-300);
        for (int i = 0; i < 2000; ++i) addShapePoint(s, 1e-298 * unit(rng), 5e-299 * unit(rng));
        shapes.push_back(s);
        DuplicateShape t = duplicateShape("subnormal tolerance", 2e-323);
        for (int i = 0; i < 2000; ++i) addShapePoint(t, (i % 13) * 5e-324, (i % 3) * 1e-323);
        shapes.push_back(t);
        // A tolerance far below the coordinates' rounding unit, over a site
        // of every size: the cells are many more than any table could hold.
        DuplicateShape u = duplicateShape("tolerance below the rounding unit", 1e-12);
        for (int i = 0; i < 2000; ++i) {
            const double x = std::ldexp(1.0 + unit(rng), int(unit(rng) * 60) - 10);
            addShapePoint(u, x, std::nextafter(x, 0.0));
            // Within the tolerance where the coordinates are small, the
            // same point where a unit of them is larger.
            if (i % 3 == 0) addShapePoint(u, x + 1e-13, x);
        }
        shapes.push_back(u);
    }
    {
        // Near points on either side of where the cells of the tolerance
        // stop being exact (2^48 of them, four tolerances wide) and of the
        // doublings beyond: each side may be searched with cells of its own.
        DuplicateShape s = duplicateShape("across the doublings of 2^48 cells", 0.001);
        auto border = [&](int doubling) {
            const double b = std::ldexp(0.004, 48 + doubling) + 0.004 * (unit(rng) - 0.5);
            return (unit(rng) < 0.5 ? -b : b) + 0.0002 * std::floor(unit(rng) * 9 - 4);
        };
        for (int i = 0; i < 3000; ++i) {
            const int doubling = int(unit(rng) * 4);
            const double x = border(doubling);
            addShapePoint(s, x, unit(rng) < 0.5 ? border(doubling) : 1000 * unit(rng));
        }
        shapes.push_back(s);
    }
    for (double tol :
         {1e9, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()}) {
        // A tolerance that holds every point in one cell; the largest
        // coordinates, whose differences overflow; infinite and NaN ones.
        DuplicateShape s = duplicateShape("large tolerance " + std::to_string(tol), tol);
        const double big = std::numeric_limits<double>::max(),
                     inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
        const double odd[] = {big, -big, inf, -inf, nan, 0.0, 1e308};
        for (int i = 0; i < 2000; ++i) {
            if (i % 5 == 0)
                addShapePoint(s, odd[size_t(unit(rng) * 7)], odd[size_t(unit(rng) * 7)]);
            else
                addShapePoint(s, 1e6 * unit(rng), 1e6 * unit(rng));
        }
        shapes.push_back(s);
    }
    {
        DuplicateShape s = duplicateShape("NaN tolerance", std::nan(""));
        for (int i = 0; i < 100; ++i) addShapePoint(s, i % 3, 0);
        shapes.push_back(s);
    }
    // Marks given in: a point marked -9 beforehand keeps no other; other
    // marks count for nothing.
    for (DuplicateShape& s : shapes) {
        s.marks.assign(s.xy.size() / 2, 0);
        for (char& m : s.marks) {
            const double r = unit(rng);
            m = r < 0.1 ? -9 : r < 0.15 ? 1 : 0;
        }
    }
    return shapes;
}

TEST(SurfaceDuplicates, EachPointGivesWayToTheEarliestKeptNearOne) {
    for (const DuplicateShape& s : duplicateShapes()) {
        SCOPED_TRACE(s.name);
        const std::vector<int> expected = literalEarliestKept(s);
        const int n = int(s.xy.size() / 2);
        int givenWay = 0;
        for (int k : expected) givenWay += k >= 0;
        if (s.name != "NaN tolerance") EXPECT_GT(givenWay, n / 50) << "near points to settle";
        const tqn::Layout l{s.xy.data(), 2, 1, 2, 0};
        EXPECT_EQ(tqn::earlierKeptWithin(l, n, s.tol, s.marks.data()), expected);
        // The point-set routine marks exactly those, leaving the others'
        // marks as they were, and counts them.
        std::vector<char> marks = s.marks;
        std::vector<double> buf = s.xy;
        std::vector<int> work(size_t(n) + 1);
        int stride = 2, xc = 1, yc = 2, count = n;
        double tol = s.tol;
        EXPECT_EQ(
            TQ_II_DENT(buf.data(), &stride, &xc, &yc, &count, &tol, marks.data(), work.data()),
            givenWay);
        int wrong = 0;
        for (int i = 0; i < n; ++i)
            wrong += marks[size_t(i)] != (expected[size_t(i)] >= 0 ? -9 : s.marks[size_t(i)]);
        EXPECT_EQ(wrong, 0);
    }
}

// Fifty thousand points on one x (a surveyed line), and as many within one
// tolerance: each point was compared with every other.
TEST(SurfaceDuplicates, PointsSharingAnXOrAToleranceAreMarkedInLinearTime) {
    const int n = 50000;
    struct Case {
        const char* name;
        double tol;
        int marked;
    };
    for (const Case& c :
         {Case{"on one x", 0.001, n / 10}, Case{"within one tolerance", 1e9, n - 1}}) {
        SCOPED_TRACE(c.name);
        std::vector<double> buf;
        for (int i = 0; i < n; ++i) {
            // Every tenth point a second reading of the one before.
            const double y = i % 10 == 9 ? i - 1 + 0.0005 : i;
            buf.insert(buf.end(), {712345.25, 6000000.0 + y, 100.0});
        }
        std::vector<char> marks(static_cast<size_t>(n), 0);
        std::vector<int> work(static_cast<size_t>(n));
        int stride = 3, xc = 1, yc = 2, count = n;
        double tol = c.tol;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(
            TQ_II_DENT(buf.data(), &stride, &xc, &yc, &count, &tol, marks.data(), work.data()),
            c.marked);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
}

// The same rule with the candidates taken from an x-ordered list (only those
// within the tolerance in x can be near): fast enough for tens of thousands
// of points, and independent of the cells the finder keeps.
std::vector<int> sweptEarliestKept(const DuplicateShape& s) {
    const double t = std::max(s.tol, 0.0);
    const int n = int(s.xy.size() / 2);
    std::vector<int> byX(static_cast<size_t>(n)), kept(static_cast<size_t>(n), -1);
    for (int i = 0; i < n; ++i) byX[size_t(i)] = i;
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return s.xy[2 * a] < s.xy[2 * b]; });
    for (int i = 0; i < n; ++i) {
        const double x = s.xy[2 * size_t(i)], y = s.xy[2 * size_t(i) + 1];
        auto p = std::lower_bound(byX.begin(), byX.end(), x - 2 * t,
                                  [&](int v, double key) { return s.xy[2 * v] < key; });
        for (; p != byX.end() && s.xy[2 * size_t(*p)] <= x + 2 * t; ++p) {
            const int j = *p;
            const double dx = s.xy[2 * size_t(j)] - x, dy = s.xy[2 * size_t(j) + 1] - y;
            if (j < i && kept[size_t(j)] < 0 && s.marks[size_t(j)] != -9 &&
                (kept[size_t(i)] < 0 || j < kept[size_t(i)]) && std::fabs(dx) <= t &&
                std::fabs(dy) <= t && std::hypot(dx, dy) <= t)
                kept[size_t(i)] = j;
        }
    }
    return kept;
}

// A site of fifty thousand points with a blanking value (1.70141e38) or a
// "no data" one (-1e30) among them: the far points must not widen the search
// of the others. Far points repeated are duplicates of each other only.
TEST(SurfaceDuplicates, FarPointsLeaveTheOthersInLinearTime) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> far;  // each put in at a random place
    };
    const double blank = 1.70141e38;
    for (const Case& c :
         {Case{"one blanking point", {{blank, blank}}}, Case{"a few far points",
                                                             {{blank, blank},
                                                              {1.7e38, 712.5},
                                                              {-1e30, -1e30},
                                                              {-1e30, -1e30},
                                                              {blank, blank},
                                                              {712.5, -1e30},
                                                              {std::nextafter(-1e30, 0.0), -1e30},
                                                              {-1e30, 1.7e38}}}}) {
        SCOPED_TRACE(c.name);
        std::mt19937_64 rng(31);
        std::uniform_real_distribution<double> unit(0, 1);
        DuplicateShape s = duplicateShape(c.name, 0.001);
        for (int i = 0; i < 50000; ++i) {
            if (i % 50 == 49) {
                // A second reading of an earlier point, within the tolerance.
                const size_t k = size_t(unit(rng) * i);
                const double a = 2 * M_PI * unit(rng), d = 0.0009 * unit(rng);
                addShapePoint(s, s.xy[2 * k] + d * std::cos(a), s.xy[2 * k + 1] + d * std::sin(a));
            } else {
                addShapePoint(s, 1000 * unit(rng), 1000 * unit(rng));
            }
        }
        for (const auto& p : c.far) {
            const size_t at = 2 * size_t(unit(rng) * double(s.xy.size() / 2));
            s.xy.insert(s.xy.begin() + std::ptrdiff_t(at), p.begin(), p.end());
        }
        const int n = int(s.xy.size() / 2);
        s.marks.assign(size_t(n), 0);
        const std::vector<int> expected = sweptEarliestKept(s);
        int givenWay = 0;
        for (int k : expected) givenWay += k >= 0;
        EXPECT_GE(givenWay, 50000 / 50 - 10) << "second readings to settle";
        std::vector<char> marks = s.marks;
        std::vector<int> work(static_cast<size_t>(n));
        int stride = 2, xc = 1, yc = 2, count = n;
        double tol = s.tol;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(
            TQ_II_DENT(s.xy.data(), &stride, &xc, &yc, &count, &tol, marks.data(), work.data()),
            givenWay);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(tqn::earlierKeptWithin({s.xy.data(), 2, 1, 2, 0}, n, s.tol), expected);
        int wrong = 0;
        for (int i = 0; i < n; ++i) wrong += (marks[size_t(i)] == -9) != (expected[size_t(i)] >= 0);
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
