#pragma once
// Test support shared by the mathematics module's tests: where a source
// guards a routine call, the unexpected-error text naming it, and a small
// triangulated grid with its heights.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tqmathematics/tqgesurface.h"

namespace mathtest {

// Lines of `file` (relative to the checkout) on which a guarded call of
// `routine` starts (the guard macro or a guarded lambda), in source order.
inline std::vector<int> guardedCallLines(const std::string& file, const std::string& routine) {
    const char* data = std::getenv("TQ_TEST_DATA");
    const std::string root = data ? std::string(data) + "/../.." : std::string(".");
    std::ifstream src(root + "/" + file);
    std::vector<std::string> lines;
    for (std::string t; std::getline(src, t);) lines.push_back(t);
    std::vector<int> found;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("TQ_GUARDED(") == std::string::npos &&
            lines[i].find("guarded<") == std::string::npos)
            continue;
        for (size_t j = i; j < lines.size() && j < i + 4; ++j)
            if (lines[j].find(routine + "(") != std::string::npos) {
                found.push_back(int(i) + 1);
                break;
            }
    }
    return found;
}

// The unexpected-error report for a guarded call at `line` of `stem`.
inline std::wstring unexpectedErrorReport(const std::wstring& stem, int line) {
    return L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - " +
           stem + L", строка - " + std::to_wstring(line);
}

// A regular grid surface over [x0, x1] x [y0, y1], two faces per cell,
// heights from `z`; link slot k holds the face across the side from corner
// k to k + 1 (-1 on the border).
inline void gridSurface(TqGeSurface& s, int cells, double x0, double x1, double y0, double y1,
                        const std::function<double(double, double)>& z) {
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            double x = x0 + (x1 - x0) * i / cells, y = y0 + (y1 - y0) * j / cells;
            s.GetSurfacePoints().Add(x, y, z(x, y));
        }
    auto id = [&](int i, int j) { return j * (cells + 1) + i; };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            TqGeFace a, b;
            a.Set(id(i, j), id(i + 1, j), id(i + 1, j + 1), -1, -1, -1);
            b.Set(id(i, j), id(i + 1, j + 1), id(i, j + 1), -1, -1, -1);
            s.GetSurfaceFaces().Add(a);
            s.GetSurfaceFaces().Add(b);
        }
    auto& faces = s.GetSurfaceFaces();
    std::map<std::pair<int, int>, int> sideOwner;
    for (int t = 0; t < faces.GetCount(); ++t)
        for (int k = 0; k < 3; ++k)
            sideOwner[{faces[t].GetIndex(k), faces[t].GetIndex((k + 1) % 3)}] = t;
    for (int t = 0; t < faces.GetCount(); ++t) {
        int l[3];
        for (int k = 0; k < 3; ++k) {
            auto it = sideOwner.find({faces[t].GetIndex((k + 1) % 3), faces[t].GetIndex(k)});
            l[k] = it == sideOwner.end() ? -1 : it->second;
        }
        faces[t].SetLinks(l[0], l[1], l[2]);
    }
}

// Height of the surface's plane at (x, y) in the first face holding it;
// NaN off the surface.
inline double surfaceHeightAt(const TqGeSurface& s, double x, double y) {
    const auto& pts = s.GetSurfacePoints();
    const auto& faces = s.GetSurfaceFaces();
    for (int t = 0; t < faces.GetCount(); ++t) {
        const TqGePoint3d& a = pts[faces[t].GetIndex(0)];
        const TqGePoint3d& b = pts[faces[t].GetIndex(1)];
        const TqGePoint3d& c = pts[faces[t].GetIndex(2)];
        double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        double u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
        double v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
        if (u >= -1e-12 && v >= -1e-12 && u + v <= 1 + 1e-12)
            return a.z + u * (b.z - a.z) + v * (c.z - a.z);
    }
    return NAN;
}

}  // namespace mathtest
