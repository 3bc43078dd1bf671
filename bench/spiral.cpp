// Clothoid spiral evaluation: point at a distance and closest point, through
// the numeric routines and through TqGeSpiral. Argument 0 is the road
// transition, 1 the 4 rad spiral; the second argument of the point routine
// is the offset (0 none, 1 an offset of 1.5). The ratios that matter are read
// in one run: the spiral's point against the transition's, and each curve's
// closest point against its own point.
#include <benchmark/benchmark.h>

#include <cmath>

#include "tqmathematics/tqgespiral.h"
#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

// A road transition at survey coordinates: from a straight to radius 300
// over 120 (turning 0.2 rad), and a long spiral turning 4 rad.
struct Shape {
    double r0, r1, len;
};
const Shape kShapes[] = {{1e20, 300.0, 120.0}, {-1e20, 25.0, 200.0}};

struct Block {
    double r0, r1, len, bx = 4512345.5, by = 6123456.25, dx = 0.6, dy = 0.8, off;
};

Block blockOf(int i, double off) {
    Block b;
    b.r0 = kShapes[i].r0;
    b.r1 = kShapes[i].r1;
    b.len = kShapes[i].len;
    b.off = off;
    return b;
}

void BM_RoutinePointAtDist(benchmark::State& state) {
    Block b = blockOf(static_cast<int>(state.range(0)), state.range(1) ? 1.5 : 0.0);
    double d = 0.0, x, y;
    const double step = b.len / 97.0;
    for (auto _ : state) {
        d += step;
        if (d > b.len) d -= b.len;
        TQ_JCL_F3(&b.r0, &b.r1, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
    // A point of the curve lies within its length of the start (plus the offset).
    d = b.len / 2;
    TQ_JCL_F3(&b.r0, &b.r1, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y);
    if (!(std::hypot(x - b.bx, y - b.by) <= b.len / 2 + std::fabs(b.off) + 1e-9))
        return state.SkipWithError("the point lies farther than the curve reaches");
}
BENCHMARK(BM_RoutinePointAtDist)->ArgsProduct({{0, 1}, {0, 1}});

void BM_RoutineClosestPoint(benchmark::State& state) {
    Block b = blockOf(static_cast<int>(state.range(0)), 0.0);
    // Query points scattered around the curve.
    double qs[16][2];
    for (int i = 0; i < 16; ++i) {
        double d = b.len * i / 15.0, px, py;
        TQ_JCL_F3(&b.r0, &b.r1, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &px, &py);
        qs[i][0] = px + 7.0 * std::cos(i * 1.3);
        qs[i][1] = py + 7.0 * std::sin(i * 1.3);
    }
    int i = 0;
    double cx, cy;
    for (auto _ : state) {
        double* q = qs[i++ & 15];
        TQ_JCL_F7(&b.r0, &b.r1, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &q[0], &q[1], &cx, &cy);
        benchmark::DoNotOptimize(cx);
    }
    // A point of the curve is its own closest point.
    double d = b.len * 0.4, px = 0, py = 0;
    TQ_JCL_F3(&b.r0, &b.r1, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &px, &py);
    TQ_JCL_F7(&b.r0, &b.r1, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, &cx, &cy);
    if (!(std::hypot(cx - px, cy - py) < 1e-6))
        return state.SkipWithError("a point of the curve is not its own closest point");
}
BENCHMARK(BM_RoutineClosestPoint)->Arg(0)->Arg(1);

TqGeSpiral spiralOf(int shape) {
    return TqGeSpiral(ZcGePoint2d(4512345.5, 6123456.25), ZcGeVector2d(0.6, 0.8), kShapes[shape].r0,
                      kShapes[shape].r1, kShapes[shape].len, 0.0);
}

void BM_SpiralEvalPoint(benchmark::State& state) {
    const TqGeSpiral s = spiralOf(static_cast<int>(state.range(0)));
    double p = 0.0;
    for (auto _ : state) {
        p += 0.0103;
        if (p > 1.0) p -= 1.0;
        benchmark::DoNotOptimize(s.evalPoint(p));
    }
    const ZcGePoint2d start = s.evalPoint(0.0);
    if (!(start.distanceTo(ZcGePoint2d(4512345.5, 6123456.25)) < 1e-9))
        return state.SkipWithError("the spiral does not start at its start point");
}
BENCHMARK(BM_SpiralEvalPoint)->Arg(0)->Arg(1);

void BM_SpiralClosestPoint(benchmark::State& state) {
    const TqGeSpiral s = spiralOf(static_cast<int>(state.range(0)));
    const ZcGePoint2d q = s.evalPoint(0.37) + ZcGeVector2d(3.0, -4.0);
    for (auto _ : state) benchmark::DoNotOptimize(s.closestPointTo(q));
    const ZcGePoint2d on = s.evalPoint(0.37);
    if (!(s.closestPointTo(on).distanceTo(on) < 1e-6))
        return state.SkipWithError("a point of the spiral is not its own closest point");
}
BENCHMARK(BM_SpiralClosestPoint)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
