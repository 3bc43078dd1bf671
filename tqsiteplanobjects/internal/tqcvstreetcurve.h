#pragma once
// What the plan and the 3D street share as host curves: a query answered on
// the axis polyline built for the call, the clean-up of split parameters,
// the walk that cuts a street into pieces, and the street line a selection
// marker names.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tqsiteplanobjects/tqrsstreetvertex.h"
#include "tqcvstreetplan.h"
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

// What a split does to a piece it makes, through the members both streets
// keep for copies of themselves (each befriends it).
struct SplitPiece {
    // The record taken as the street it is cut from holds it, unjudged.
    template <class Piece>
    static void hold(Piece& piece, TqRsStreetVertex* copy) {
        piece.holdVertex(copy);
    }
    // The end points of the records the piece holds.
    template <class Piece>
    static void settle(Piece& piece) {
        piece.storeHeldEndPoints();
    }
    // Record `index` taken out without the judgement of a removal: what is
    // left is an outline the piece had, or one the next append judges; the
    // last record goes by itself, nothing left to join.
    template <class Piece>
    static void drop(Piece& piece, int index) {
        if (piece.numVerts() == 1) {
            piece.removeFirstVertex();
            return;
        }
        auto& vertices = piece.m_f.write().vertices;
        vertices.erase(vertices.begin() + index);
        piece.storeHeldEndPoints();
    }
};

// The pieces a split cuts a street into at the axis parameters `cuts`
// (ascending, inside the street, the street's end parameter `end`), walking
// `count` vertices: the same walk for the plan and the 3D street. `cut`
// tells what differs:
//   std::unique_ptr<Piece> piece(): a new piece with what every piece takes;
//   const TqRsStreetVertex* record(int i): vertex i of the walk, held to the
//     last;
//   TqRsStreetVertex* copy(Piece&, int i): a copy of it for the piece;
//   bool rounded(int i): vertex i is a rounded corner, two parameters long.
// Each piece checks every vertex it is given: a vertex of the street that
// is refused costs the piece its first vertex and is appended again (a cut
// point within a corner's reach goes so), as streets have always been cut;
// the street's last vertex is kept so too, never lost to a cut point
// before it. Where that would still lose a vertex of the street (a corner
// of it that cannot be made, as an older build could file one, whatever
// else the street cannot make), the pieces are cut again holding every
// vertex as the street holds it, unjudged.
template <class Cut>
auto splitPieces(const ZcDbPolyline& axis, const Cut& cut, const std::vector<double>& cuts,
                 double end, int count) {
    using Piece = typename decltype(cut.piece())::element_type;
    // The copy at the axis point of the parameter (the vertex itself at a
    // whole parameter), null when the point cannot be made.
    auto placed = [&](Piece& piece, int i, double t) -> TqRsStreetVertex* {
        ZcGePoint3d at;
        if (t == std::floor(t))
            at = lifted(plan(cut.record(i)->getVertex()));
        else if (axis.getPointAtParam(t, at) != Zcad::eOk)
            return nullptr;
        TqRsStreetVertex* copy = cut.copy(piece, i);
        copy->setVertex(lifted(plan(at)));
        return copy;
    };
    auto onLast = [](Piece& piece, const TqRsStreetVertex* copy) {
        const int have = piece.numVerts();
        return have > 0 &&
               coincide(plan(piece.getVertexAt(have - 1)->getVertex()), plan(copy->getVertex()));
    };
    // `refused` tells that a piece refused a vertex, `lost` that a vertex
    // of the street went into no piece.
    auto walk = [&](bool held, bool& refused, bool& lost) {
        std::vector<std::unique_ptr<Piece>> made;
        // The piece's first vertex is the copy at its cut point, not a
        // vertex of the street.
        bool cutFirst = false;
        auto take = [&](Piece& piece, TqRsStreetVertex* copy) {
            if (held) {
                SplitPiece::hold(piece, copy);
                return true;
            }
            if (piece.appendVertex(copy) == 1) return true;
            refused = true;
            return false;
        };
        // A vertex of the street itself that the piece refuses costs the
        // piece its first vertex instead, and is appended again.
        auto takeOwn = [&](Piece& piece, TqRsStreetVertex* copy) {
            if (take(piece, copy)) return true;
            if (piece.numVerts() > 0 && !cutFirst) lost = true;
            cutFirst = false;
            SplitPiece::drop(piece, 0);
            if (piece.appendVertex(copy) == 1) return true;
            lost = true;
            return false;
        };
        int i = 0;
        double n = 0.0;
        const int pieces = static_cast<int>(cuts.size()) + 1;
        for (int p = 0; p < pieces; ++p) {
            std::unique_ptr<Piece> piece = cut.piece();
            const double upper = p < pieces - 1 ? cuts[p] : end;
            bool any = false;
            cutFirst = false;
            if (p >= 1) {
                if (TqRsStreetVertex* copy = placed(*piece, i, cuts[p - 1])) {
                    if (take(*piece, copy))
                        any = cutFirst = true;
                    else
                        delete copy;
                }
            }
            while (i < count && n < upper) {
                TqRsStreetVertex* copy = cut.copy(*piece, i);
                // A vertex on the split point itself takes the place of the
                // copy made there.
                if (onLast(*piece, copy)) {
                    if (piece->numVerts() == 1) cutFirst = false;
                    SplitPiece::drop(*piece, piece->numVerts() - 1);
                }
                if (takeOwn(*piece, copy))
                    any = true;
                else
                    delete copy;
                ++i;
                n += cut.rounded(i) ? 2.0 : 1.0;
            }
            if (!any) continue;
            // The end of the street is the last vertex taken already. The
            // last piece ends on the street's own last vertex, which it keeps
            // as it keeps every vertex of the street.
            if (TqRsStreetVertex* copy = placed(*piece, i, upper)) {
                const bool taken = !onLast(*piece, copy) &&
                                   (p == pieces - 1 ? takeOwn(*piece, copy) : take(*piece, copy));
                if (!taken) delete copy;
            }
            if (held) SplitPiece::settle(*piece);
            made.push_back(std::move(piece));
        }
        return made;
    };
    // Whether a piece of the street's own vertices, whole, refuses one: the
    // street holds a corner that cannot be made.
    auto ownRefused = [&] {
        std::unique_ptr<Piece> whole = cut.piece();
        for (int i = 0; i < count; ++i) {
            TqRsStreetVertex* copy = cut.copy(*whole, i);
            if (whole->appendVertex(copy) != 1) {
                delete copy;
                return true;
            }
        }
        return false;
    };
    bool refused = false, lost = false;
    auto made = walk(false, refused, lost);
    if (lost || (refused && ownRefused())) made = walk(true, refused, lost);
    return made;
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
