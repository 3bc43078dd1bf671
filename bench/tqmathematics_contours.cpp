// Whole contours of a surface of 3e5 and 1e6 points, level by level: the
// time per triangle should stay nearly flat as the surface grows. The
// surface is a tilted plane on a square grid, so every level is one open
// straight contour across it, checked on every run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "tqmathematics/tqmtsurface.h"

namespace {

struct Grid {
    ZcArray<ZcGePoint3d> points;
    ZcArray<int> v1, v2, v3;
};

// side x side points one unit apart; z rises 10 across X and 5 across Y.
Grid gridOf(int side) {
    Grid g;
    const double span = side - 1;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            g.points.append(ZcGePoint3d(i, j, 10.0 * i / span + 5.0 * j / span));
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
            g.v1.append(a), g.v2.append(b), g.v3.append(d);
            g.v1.append(a), g.v2.append(d), g.v3.append(c);
        }
    return g;
}

// Levels 1, 2, ..., 14 lie strictly inside the height range 0 to 15.
bool oneStraightContourPerLevel(const ZcArray<void*>& ordinary, const ZcArray<void*>& major) {
    if (ordinary.length() + major.length() != 14) return false;
    for (const ZcArray<void*>* list : {&ordinary, &major})
        for (int k = 0; k < list->length(); ++k) {
            const auto* p = static_cast<const ZcGePolyline3d*>((*list)[k]);
            const ZcGePoint3d a = p->fitPointAt(0);
            const ZcGePoint3d b = p->fitPointAt(p->numFitPoints() - 1);
            if (a == b || std::fabs(a.z - b.z) > 1e-12) return false;
        }
    return true;
}

void BM_NoSmoothContours(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Grid g = gridOf(side);
    for (auto _ : state) {
        ZcArray<void*> ordinary, major;
        const int built = TqMtSurface::buildNoSmoothContours(g.points, g.v1, g.v2, g.v3, ordinary,
                                                             major, 1.0, 5.0);
        const bool ok = built == 1 && oneStraightContourPerLevel(ordinary, major);
        for (int k = 0; k < ordinary.length(); ++k)
            delete static_cast<ZcGePolyline3d*>(ordinary[k]);
        for (int k = 0; k < major.length(); ++k) delete static_cast<ZcGePolyline3d*>(major[k]);
        if (!ok) {
            state.SkipWithError("not one straight contour per level");
            break;
        }
    }
    state.counters["triangles"] = g.v1.length();
    state.counters["time_per_triangle"] = benchmark::Counter(
        g.v1.length(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// 548^2 is about 3e5 points, 1000^2 is 1e6.
BENCHMARK(BM_NoSmoothContours)->Arg(548)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
