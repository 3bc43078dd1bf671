/*
 * Turns points, structure lines and boundaries into a triangle mesh and its contours, packed as
 * polyline batches in one Result. Control runs straight down: the steps are checked, the input
 * lines become curves, the mathematics module triangulates them, the mesh's height range limits
 * the number of contour levels, and only then are contours traced. An early exit returns a Result
 * with just its error text. Batches share one scheme: a flat array plus running end positions that
 * divide it into polylines.
 */
#include "dozuvdemosurface.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "tqmathematics/tqmtsurface.h"
#include "wincore/codepage.h"
#include "zrx/ge.h"

namespace dozuv::demo {

namespace {

// More contour levels than this is a step too small for the heights.
constexpr double kMaxLevels = 5000;

// Values that would round to zero are printed as plain zero, so -0.0004 gives "0.000" and not
// "-0.000".
std::wstring surfaceNumber(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3f", std::abs(v) < 5e-4 ? 0.0 : v);
    return wc::fromUtf8(buf);
}

Result surfaceFailure(const std::wstring& error) {
    Result r;
    r.error = error;
    return r;
}

// Each line's points as the curve the mathematics module takes.
void surfaceCurves(const std::vector<std::vector<ZcGePoint3d>>& lines,
                   std::vector<std::unique_ptr<ZcGePolyline3d>>& owned,
                   ZcArray<ZcGePolyline3d*>& curves) {
    for (const auto& l : lines) {
        ZcGePoint3dArray pts;
        for (const auto& p : l) pts.append(p);
        owned.push_back(std::make_unique<ZcGePolyline3d>(pts));
        // The raw pointer stays good while `owned` grows, since the vector moves its unique_ptrs
        // and not the curves; `owned` must outlive `curves`.
        curves.append(owned.back().get());
    }
}

}  // namespace

Result triangulatedSurface(const DemoRun& run, const SurfaceInput& in, const std::wstring& shown,
                           double step, double majorStep, const SurfaceLayers& layers) {
    // Written as negated comparisons so that NaN, which fails every comparison, is refused too.
    if (!(step > 0.0) || !std::isfinite(step) || !(majorStep >= 0.0) || !std::isfinite(majorStep))
        return surfaceFailure(L"the contour steps must be positive numbers");
    std::size_t given = in.points.length();
    for (const auto& l : in.lines) given += l.size();
    for (const auto& b : in.boundaries) given += b.size();
    run.say(L"triangulating " + std::to_wstring(given) + L" points");

    ZcArray<ZcGePolyline3d*> structure, boundaries;
    std::vector<std::unique_ptr<ZcGePolyline3d>> owned;
    surfaceCurves(in.lines, owned, structure);
    surfaceCurves(in.boundaries, owned, boundaries);
    ZcArray<ZcGePoint3d> points;
    ZcArray<int> v1, v2, v3, n1, n2, n3;
    // Success needs both the return value 1 and at least one triangle; the read of points[0] below
    // relies on there being points.
    if (TqMtSurface::rebuildSurfase(in.points, structure, boundaries, points, v1, v2, v3, n1, n2,
                                    n3) != 1 ||
        v1.length() == 0)
        return surfaceFailure(L"the points of " + shown +
                              L" make no surface (too few points off one straight line?)");

    double low = points[0].z, high = points[0].z;
    for (int i = 0; i < points.length(); ++i)
        low = std::min(low, points[i].z), high = std::max(high, points[i].z);
    // Checked before contouring, so a tiny step costs no tracing: heights 0 to 100 at step 0.01
    // would be 10000 levels and are refused, at 0.1 they are 1000 and pass.
    if ((high - low) / step > kMaxLevels)
        return surfaceFailure(L"the contour step " + surfaceNumber(step) +
                              L" is too small for heights from " + surfaceNumber(low) + L" to " +
                              surfaceNumber(high));

    ZcArray<void*> ordinary, major;
    run.say(L"contouring " + std::to_wstring(v1.length()) + L" triangles");
    int built =
        TqMtSurface::buildNoSmoothContours(points, v1, v2, v3, ordinary, major, step, majorStep);
    // Each contour's points go straight into its layer's batch.
    auto take = [](ZcArray<void*>& list, const wchar_t* layer) {
        Polyline3dBatch out;
        out.layer = layer;
        for (int i = 0; i < list.length(); ++i) {
            // Takes ownership of the list's curve, so it is freed at the end of this pass, also
            // when skipped below.
            std::unique_ptr<ZcGePolyline3d> pl(static_cast<ZcGePolyline3d*>(list[i]));
            if (!pl || pl->numFitPoints() < 2) continue;
            const ZcGePoint3dArray& fit = pl->fitPoints();
            out.points.insert(out.points.end(), fit.begin(), fit.end());
            // The end is the running point count: contours of 4 and 3 points give ends 4 and 7.
            out.ends.push_back(out.points.size());
        }
        // The pointers left in the list are dangling by now, so it is emptied.
        list.setLogicalLength(0);
        return out;
    };
    // Both lists are taken before `built` is tested, so that curves handed out by a failed run are
    // freed as well.
    Polyline3dBatch ordinaryLines = take(ordinary, layers.contours),
                    majorLines = take(major, layers.majorContours);
    if (built < 0) return surfaceFailure(L"the contours of " + shown + L" could not be built");

    Result r;
    r.ok = true;
    r.layers = {
        {layers.triangles, 8, 9}, {layers.contours, 32, 18}, {layers.majorContours, 32, 50}};
    // Second place matches the order in which the batches are pushed below; a null name leaves out
    // both layer and batch.
    if (layers.structure) r.layers.insert(r.layers.begin() + 1, {layers.structure, 1, 50});
    // The triangles by their corners' numbers into the surface's points.
    Polyline3dBatch triangles;
    triangles.layer = layers.triangles;
    triangles.closed = true;
    triangles.points.assign(points.begin(), points.end());
    triangles.indexes.resize(3 * std::size_t(v1.length()));
    triangles.ends.resize(std::size_t(v1.length()));
    for (int t = 0; t < v1.length(); ++t) {
        int* corner = &triangles.indexes[3 * std::size_t(t)];
        corner[0] = v1[t], corner[1] = v2[t], corner[2] = v3[t];
        // Ends count indexes here, not points: triangle 1 fills slots 3 to 5 and ends at 6.
        triangles.ends[std::size_t(t)] = 3 * std::size_t(t) + 3;
    }
    // Counted now because the batches are moved into the result before the report is written.
    const std::size_t ordinaryCount = ordinaryLines.ends.size(),
                      majorCount = majorLines.ends.size();
    r.batches.push_back(std::move(triangles));
    if (layers.structure) {
        Polyline3dBatch structureLines;
        structureLines.layer = layers.structure;
        for (const auto& l : in.lines) {
            structureLines.points.insert(structureLines.points.end(), l.begin(), l.end());
            structureLines.ends.push_back(structureLines.points.size());
        }
        r.batches.push_back(std::move(structureLines));
    }
    r.batches.push_back(std::move(ordinaryLines));
    r.batches.push_back(std::move(majorLines));
    std::size_t boundaryPoints = 0;
    for (const auto& b : in.boundaries) boundaryPoints += b.size();
    r.report.push_back(L"Surface " + shown + L": " + std::to_wstring(points.length()) +
                       L" points, " + std::to_wstring(in.lines.size()) + L" structure line(s), " +
                       (in.boundaries.empty()
                            ? std::wstring()
                            : std::to_wstring(in.boundaries.size()) + L" boundary(ies) of " +
                                  std::to_wstring(boundaryPoints) + L" point(s), ") +
                       std::to_wstring(v1.length()) + L" triangles, heights " + surfaceNumber(low) +
                       L" to " + surfaceNumber(high));
    r.report.push_back(
        L"Contours every " + surfaceNumber(step) + L": " + std::to_wstring(ordinaryCount) +
        L" ordinary, " + std::to_wstring(majorCount) + L" thicker" +
        (majorStep > 0 ? L" (every " + surfaceNumber(majorStep) + L")" : std::wstring()));
    return r;
}

}  // namespace dozuv::demo
