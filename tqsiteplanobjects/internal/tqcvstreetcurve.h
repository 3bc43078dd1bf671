#pragma once
// What the plan and the 3D street share as host curves: a query answered on
// the axis polyline built for the call, the clean-up of split parameters,
// and the street line a selection marker names.
#include <algorithm>
#include <memory>
#include <vector>

#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/db/zdbsubentid.h"
#include "zrx/ge/zcgearrays.h"

namespace tqcvstreet {

// Runs the query on the street's axis polyline and deletes the polyline;
// without an axis (fewer than two vertices) it reports success and leaves
// the outputs as they were.
template <class Street, class Query>
Zcad::ErrorStatus onAxis(const Street& street, Query query) {
    ZcDbPolyline* raw = nullptr;
    if (street.CreateAxesPoly(raw) != 1) {
        delete raw;
        return Zcad::eOk;
    }
    const std::unique_ptr<ZcDbPolyline> axis(raw);
    return query(*axis);
}

// The axis polyline, null when there is none.
template <class Street>
std::unique_ptr<ZcDbPolyline> axisOf(const Street& street) {
    ZcDbPolyline* raw = nullptr;
    if (street.CreateAxesPoly(raw) != 1) {
        delete raw;
        return nullptr;
    }
    return std::unique_ptr<ZcDbPolyline>(raw);
}

// Split parameters as a piece walk can use them: inside (start, end),
// ascending, each once. Parameters at or beyond an end split nothing off.
inline std::vector<double> splitParameters(const ZcGeDoubleArray& given, double start, double end) {
    const double tol = ZcGeContext::gTol.equalPoint();
    std::vector<double> inside;
    for (const double t : given) {
        if (!(t == t)) continue;  // NaN names no place on the curve
        const double clamped = std::clamp(t, start, end);
        if (clamped - start > tol && end - clamped > tol) inside.push_back(clamped);
    }
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end(),
                             [tol](double a, double b) { return b - a <= tol; }),
                 inside.end());
    return inside;
}

// Removes vertex `index` of a split piece, which lies outside the drawing,
// without a junction search that would touch the streets of the drawing:
// the last vertex goes by itself (nothing is left to join).
template <class Street>
void dropPieceVertex(Street& piece, int index) {
    if (piece.numVerts() == 1)
        piece.removeFirstVertex();
    else
        piece.removeVertexAt(index);
}

// The street line under a selection marker of the plan street: 1 the axis,
// k + 1 left offset k, offsets + k right offset k; null for any other marker
// or a line that cannot be made.
template <class Street>
std::unique_ptr<ZcDbPolyline> pickedLine(const Street& street, ZcGsMarker marker) {
    const int offsets = street.getWidthNum();
    if (marker < 1 || marker > 2 * offsets - 1) return nullptr;
    if (marker == 1) return axisOf(street);
    ZcDbPolyline* raw = nullptr;
    const int made = marker > offsets
                         ? street.CreateOffsetPoly(raw, static_cast<int>(marker - offsets), -1)
                         : street.CreateOffsetPoly(raw, static_cast<int>(marker - 1), 1);
    if (made != 1) {
        delete raw;
        return nullptr;
    }
    return std::unique_ptr<ZcDbPolyline>(raw);
}

}  // namespace tqcvstreet
