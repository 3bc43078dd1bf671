#pragma once
// Surfaces shared by the grading tests: a regular triangulated grid and the
// height of a triangulated surface at a plan point.
#include <cmath>
#include <functional>
#include <vector>

namespace gradetest {

struct Grid {
    std::vector<double> pts;  // stride 3
    std::vector<int> tris;    // 1-based
    int n = 0, f = 0;
};

// A regular grid over [x0, x1] x [y0, y1], split along alternating diagonals
// (the other way round with `flip`), with z from the given function.
inline Grid makeGrid(int cells, double x0, double x1, double y0, double y1, bool flip,
                     const std::function<double(double, double)>& z) {
    Grid g;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            double x = x0 + (x1 - x0) * i / cells, y = y0 + (y1 - y0) * j / cells;
            g.pts.insert(g.pts.end(), {x, y, z(x, y)});
        }
    g.n = (cells + 1) * (cells + 1);
    auto id = [&](int i, int j) { return j * (cells + 1) + i + 1; };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            int a = id(i, j), b = id(i + 1, j), c = id(i + 1, j + 1), d = id(i, j + 1);
            if (((i + j) % 2 == 0) != flip)
                g.tris.insert(g.tris.end(), {a, b, c, a, c, d});
            else
                g.tris.insert(g.tris.end(), {a, b, d, b, c, d});
        }
    g.f = int(g.tris.size() / 3);
    return g;
}

// Height of the triangulated surface at a plan point (linear in the
// triangle that holds it); NaN outside.
inline double heightAt(const std::vector<double>& pts, const std::vector<int>& tris, double x,
                       double y) {
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const double* a = &pts[3 * size_t(tris[t] - 1)];
        const double* b = &pts[3 * size_t(tris[t + 1] - 1)];
        const double* c = &pts[3 * size_t(tris[t + 2] - 1)];
        double det = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
        double u = ((x - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (y - a[1])) / det;
        double v = ((b[0] - a[0]) * (y - a[1]) - (x - a[0]) * (b[1] - a[1])) / det;
        if (u >= -1e-12 && v >= -1e-12 && u + v <= 1 + 1e-12)
            return a[2] + u * (b[2] - a[2]) + v * (c[2] - a[2]);
    }
    return NAN;
}

}  // namespace gradetest
