// Dense structure lines: random polylines across the whole area crossing
// thousands of times, at survey coordinates and among duplicate points. Each
// answer is checked with the exact predicates and the lines as given: every
// segment a chain of sides through every vertex on it (the crossing points
// within rounding of both their lines), every other side locally Delaunay,
// no near-flat triangle at a crossing, triangles counter-clockwise and linked
// both ways. Lines go both into the given triangulation and, with it
// refused, into a fresh one of the same points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "surface_support.h"

namespace {

using surfacetest::Pt;
using surfacetest::Tin;
using DensePolyline = std::vector<Pt>;

struct DenseFamily {
    const char* name;
    std::vector<Pt> points;
    std::vector<DensePolyline> lines;
};

// `count` polylines of 2 to 4 segments whose vertices are spread over the
// square [x0, x0 + side] x [y0, y0 + side], or taken from `from` where given.
std::vector<DensePolyline> densePolylines(int count, unsigned seed, double x0, double y0,
                                          double side, const std::vector<Pt>* from = nullptr) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0, side);
    std::vector<DensePolyline> lines;
    for (int l = 0; l < count; ++l) {
        DensePolyline p;
        int segments = 2 + int(rng() % 3);
        for (int k = 0; k <= segments; ++k) {
            if (from && rng() % 2 == 0) {
                p.push_back((*from)[rng() % from->size()]);
                continue;
            }
            double x = x0 + u(rng), y = y0 + u(rng);
            p.push_back({x, y, 100 + 0.01 * (x - x0)});
        }
        lines.push_back(p);
    }
    return lines;
}

std::vector<Pt> denseShifted(int n, unsigned seed, double x0, double y0, double side) {
    std::vector<Pt> p = surfacetest::randomPoints(n, seed, side);
    for (Pt& q : p) q.x += x0, q.y += y0;
    return p;
}

DenseFamily surveyFamily() {
    const double x0 = 4510000, y0 = 6120000;
    DenseFamily f{"survey coordinates", denseShifted(4000, 71, x0, y0, 1000), {}};
    f.lines = densePolylines(110, 72, x0, y0, 1000);
    return f;
}

DenseFamily squareFamily() {
    DenseFamily f{"3 km square", denseShifted(12000, 81, 0, 0, 3000), {}};
    f.lines = densePolylines(100, 82, 0, 0, 3000);
    return f;
}

DenseFamily duplicateFamily() {
    DenseFamily f{"duplicates", denseShifted(5000, 91, 0, 0, 1000), {}};
    std::mt19937_64 rng(92);
    std::uniform_real_distribution<double> offset(-1, 1);
    for (int i = 0; i < 500; ++i) f.points.push_back(f.points[rng() % 5000]);
    // Near duplicates from well inside the merging tolerances to well outside.
    const double scales[] = {1e-9, 1e-6, 1e-4, 1e-2};
    for (int i = 0; i < 200; ++i) {
        Pt p = f.points[rng() % 5000];
        double s = scales[i % 4];
        p.x += s * offset(rng);
        p.y += s * offset(rng);
        f.points.push_back(p);
    }
    f.lines = densePolylines(150, 93, 0, 0, 1000, &f.points);
    return f;
}

struct DenseCheck {
    int segments = 0, missing = 0, slivers = 0;
    std::string firstMissing;
    surfacetest::Check sound;  // orientation, links and Delaunay away from the lines
};

// Vertices in square cells, for finding those near a segment.
class DenseGrid {
public:
    explicit DenseGrid(const Tin& t) {
        lo_[0] = lo_[1] = DBL_MAX;
        double hi[2] = {-DBL_MAX, -DBL_MAX};
        for (int v = 1; v <= t.count; ++v)
            for (int k = 0; k < 2; ++k) {
                lo_[k] = std::min(lo_[k], t.xy(v)[k]);
                hi[k] = std::max(hi[k], t.xy(v)[k]);
            }
        side_ = int(std::sqrt(t.count / 4.0)) + 1;
        cell_ = std::max(hi[0] - lo_[0], hi[1] - lo_[1]) / side_ * (1 + 1e-9);
        cells_.resize(size_t(side_) * side_);
        for (int v = 1; v <= t.count; ++v) cells_[index(t.xy(v))].push_back(v);
    }
    // Vertices in the cells the segment p-q passes, widened by one cell.
    template <class F>
    void near(const double* p, const double* q, F&& f) const {
        int c0 = cellOf(std::min(p[0], q[0]), 0), c1 = cellOf(std::max(p[0], q[0]), 0);
        for (int cx = std::max(c0 - 1, 0); cx <= std::min(c1 + 1, side_ - 1); ++cx) {
            // The segment's y over this column.
            double xa = lo_[0] + cx * cell_, xb = xa + cell_;
            double ya, yb;
            if (p[0] == q[0]) {
                ya = std::min(p[1], q[1]);
                yb = std::max(p[1], q[1]);
            } else {
                auto yAt = [&](double x) {
                    double s = std::clamp((x - p[0]) / (q[0] - p[0]), 0.0, 1.0);
                    return p[1] + s * (q[1] - p[1]);
                };
                ya = std::min(yAt(xa), yAt(xb));
                yb = std::max(yAt(xa), yAt(xb));
            }
            int r0 = std::max(cellOf(ya, 1) - 1, 0), r1 = std::min(cellOf(yb, 1) + 1, side_ - 1);
            for (int cy = r0; cy <= r1; ++cy)
                for (int v : cells_[size_t(cx) * side_ + cy]) f(v);
        }
    }

private:
    int cellOf(double x, int k) const {
        return std::clamp(int((x - lo_[k]) / cell_), 0, side_ - 1);
    }
    size_t index(const double* p) const {
        return size_t(cellOf(p[0], 0)) * side_ + cellOf(p[1], 1);
    }
    double lo_[2], cell_;
    int side_;
    std::vector<std::vector<int>> cells_;
};

uint64_t denseKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return uint64_t(uint32_t(a)) << 32 | uint32_t(b);
}

// `given` is the number of points before the lines went in: later points
// are crossings, on their lines within rounding; earlier ones are on a line
// only exactly.
DenseCheck denseCheck(const Tin& t, int given, const std::vector<DensePolyline>& lines) {
    DenseCheck c;
    std::unordered_set<uint64_t> sides;
    for (int i = 0; i < t.triCount; ++i)
        for (int k = 0; k < 3; ++k)
            sides.insert(denseKey(t.tris[3 * i + k], t.tris[3 * i + (k + 1) % 3]));
    std::vector<char> used(size_t(t.count) + 1, 0);
    for (int i = 0; i < 3 * t.triCount; ++i) used[t.tris[i]] = 1;
    // The vertex standing for a line point: the first used one with its
    // coordinates, else the nearest within the merging tolerance.
    std::unordered_map<uint64_t, int> byPlace;
    auto place = [](double x, double y) {
        uint64_t a, b;
        std::memcpy(&a, &x, 8);
        std::memcpy(&b, &y, 8);
        return a * 0x9E3779B97F4A7C15ull ^ b;
    };
    for (int v = t.count; v >= 1; --v)
        if (used[v]) byPlace[place(t.xy(v)[0], t.xy(v)[1])] = v;
    DenseGrid grid(t);
    auto vertexOf = [&](const Pt& p) {
        auto it = byPlace.find(place(p.x, p.y));
        if (it != byPlace.end()) return it->second;
        double pp[2] = {p.x, p.y};
        int best = 0;
        double bestD = 0.0011;
        grid.near(pp, pp, [&](int v) {
            double d = std::hypot(t.xy(v)[0] - p.x, t.xy(v)[1] - p.y);
            if (used[v] && d < bestD) best = v, bestD = d;
        });
        return best;
    };
    std::set<std::pair<int, int>> onLines;
    for (const DensePolyline& l : lines)
        for (size_t k = 0; k + 1 < l.size(); ++k) {
            int a = vertexOf(l[k]), b = vertexOf(l[k + 1]);
            if (a == b) continue;
            ++c.segments;
            // Points closer than the tolerance are one: the segment runs
            // between the vertices standing for its ends.
            const double *p = t.xy(a), *q = t.xy(b);
            double dx = q[0] - p[0], dy = q[1] - p[1], len = std::hypot(dx, dy);
            // A few rounding units of the coordinates' size.
            double rounding =
                16 * DBL_EPSILON *
                std::max({std::fabs(p[0]), std::fabs(p[1]), std::fabs(q[0]), std::fabs(q[1])});
            std::vector<std::pair<double, int>> on{{-1.0, a}, {2.0, b}};
            grid.near(p, q, [&](int v) {
                if (!used[v] || v == a || v == b) return;
                const double* r = t.xy(v);
                double s = ((r[0] - p[0]) * dx + (r[1] - p[1]) * dy) / (len * len);
                if (!(s > 0 && s < 1)) return;
                double o = tqn::orient2d(p, q, r);
                if (o == 0 || (v > given && std::fabs(o) / len <= rounding)) on.push_back({s, v});
            });
            std::sort(on.begin(), on.end());
            bool whole = true;
            for (size_t i = 0; i + 1 < on.size(); ++i) {
                if (!sides.count(denseKey(on[i].second, on[i + 1].second))) whole = false;
                onLines.insert(surfacetest::edge(on[i].second, on[i + 1].second));
            }
            if (!whole && c.missing++ == 0)
                c.firstMissing = "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + ")-(" +
                                 std::to_string(q[0]) + "," + std::to_string(q[1]) + ") with " +
                                 std::to_string(on.size()) + " vertices on it";
        }
    for (int i = 0; i < t.triCount; ++i) {
        const int* v = &t.tris[3 * i];
        const double *a = t.xy(v[0]), *b = t.xy(v[1]), *d = t.xy(v[2]);
        double area2 = tqn::orient2d(a, b, d);
        // A triangle at a crossing point flatter than some tens of rounding
        // units is an artefact of rounding (three lines that nearly meet in
        // one point make real ones a thousand times higher).
        if (v[0] > given || v[1] > given || v[2] > given) {
            double longest = std::max({std::hypot(a[0] - b[0], a[1] - b[1]),
                                       std::hypot(b[0] - d[0], b[1] - d[1]),
                                       std::hypot(d[0] - a[0], d[1] - a[1])});
            double size = std::max({std::fabs(a[0]), std::fabs(a[1]), 1.0});
            if (area2 / longest < 1e-14 * size) ++c.slivers;
        }
    }
    c.sound = surfacetest::check(t, onLines);
    return c;
}

void expectDenseSound(const Tin& t, int given, const std::vector<DensePolyline>& lines) {
    DenseCheck c = denseCheck(t, given, lines);
    EXPECT_GT(c.segments, 0);
    EXPECT_EQ(c.missing, 0) << "of " << c.segments << " segments; first: " << c.firstMissing;
    EXPECT_EQ(c.sound.notDelaunay, 0);
    EXPECT_EQ(c.sound.notCounterClockwise, 0);
    EXPECT_EQ(c.sound.brokenLinks, 0);
    EXPECT_EQ(c.slivers, 0);
}

class SurfaceStructureDense : public ::testing::TestWithParam<DenseFamily (*)()> {};

TEST_P(SurfaceStructureDense, EveryLineIsAChainThroughItsCrossingsAndTheRestIsDelaunay) {
    DenseFamily f = GetParam()();
    std::vector<Pt> all = f.points;
    for (const DensePolyline& l : f.lines) all.insert(all.end(), l.begin(), l.end());
    Tin base = surfacetest::triangulate(all);
    ASSERT_EQ(base.code, 0);
    {
        SCOPED_TRACE("lines into the given triangulation");
        Tin t = base;
        ASSERT_EQ(surfacetest::insertLines(t, f.lines), 0);
        EXPECT_GT(t.count, base.count + 1000) << "the lines cross";
        expectDenseSound(t, base.count, f.lines);
    }
    {
        SCOPED_TRACE("lines into a fresh triangulation");
        Tin t = surfacetest::retriangulated(base);
        ASSERT_EQ(surfacetest::insertLines(t, f.lines), 0);
        expectDenseSound(t, base.count, f.lines);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, SurfaceStructureDense,
                         ::testing::Values(&surveyFamily, &squareFamily, &duplicateFamily));

}  // namespace
