#pragma once
// The highest and the lowest point of a PVI's vertical curve over its own
// stations, for what a profile spans and where a curve's label stands.
// The record's curveHighPoint and curveLowPoint also take a parabola's
// vertex or the top of an arc's circle that lies beyond the curve: with
// nearly equal grades on one side of level that point is kilometres away
// and hundreds of metres above or below anything the profile reaches. Here
// a summit or a bottom counts only where the curve passes through it;
// otherwise the curve is highest and lowest at its ends.
#include <algorithm>

#include "tqprofileobjects/tqgeparabola.h"
#include "tqprofileobjects/tqrsprofilepvi.h"

namespace tqpf {

// Where the piece's grade is zero, when that lies within its stations;
// false for equal grades (a straight piece has no vertex) and for a vertex
// beyond the piece.
inline bool curveVertexWithin(const TqGeParabola& piece, ZcGePoint2d& vertex) {
    const double g1 = piece.gradeIn();
    const double g2 = piece.gradeOut();
    if (!(g1 != g2)) return false;
    const double length = piece.lengthProj();
    const double t = g1 * length / (g1 - g2);
    if (!(t >= std::min(0.0, length) && t <= std::max(0.0, length))) return false;
    vertex = piece.pointAtLengthProj(t);
    return true;
}

// The curve's point that is better than every other by `better` (strictly:
// the start wins a tie with the end, as the record's own points do); the
// PVI's position without a curve.
template <class Better>
ZcGePoint2d curveExtremeWithin(const TqRsProfilePVI& pvi, Better better) {
    if (pvi.curveType() == TqRsProfilePVI::kCurveNone) return pvi.position();
    const ZcGePoint2d start = pvi.curveStartPoint();
    const ZcGePoint2d end = pvi.curveEndPoint();
    ZcGePoint2d best = start;
    const auto consider = [&](const ZcGePoint2d& p) {
        if (better(p.y, best.y)) best = p;
    };
    consider(end);
    // A curve not computed (or reset) starts and ends at the PVI; what its
    // records hold is no geometry.
    if (start.isEqualTo(end)) return best;
    ZcGePoint2d vertex;
    switch (pvi.curveType()) {
        case TqRsProfilePVI::kCurveCircular: {
            // The top (crest) or the bottom (sag) of the arc's circle lies
            // on the arc exactly when its station is within the arc's: a
            // profile's arc is less than a half circle over its stations.
            const ZcGePoint2d extremum = pvi.curveExtremumPoint();
            if (extremum.x >= std::min(start.x, end.x) && extremum.x <= std::max(start.x, end.x))
                consider(extremum);
            break;
        }
        case TqRsProfilePVI::kCurveParabolic:
            if (curveVertexWithin(pvi.curveParabolic(), vertex)) consider(vertex);
            break;
        case TqRsProfilePVI::kCurveAsymmetric: {
            const TqGeParabola first = pvi.curveAsymmetric1();
            const TqGeParabola second = pvi.curveAsymmetric2();
            consider(first.endPoint());
            if (curveVertexWithin(first, vertex)) consider(vertex);
            if (curveVertexWithin(second, vertex)) consider(vertex);
            break;
        }
        default:
            break;
    }
    return best;
}

inline ZcGePoint2d curveHighestPoint(const TqRsProfilePVI& pvi) {
    return curveExtremeWithin(pvi, [](double candidate, double best) { return candidate > best; });
}

inline ZcGePoint2d curveLowestPoint(const TqRsProfilePVI& pvi) {
    return curveExtremeWithin(pvi, [](double candidate, double best) { return candidate < best; });
}

}  // namespace tqpf
