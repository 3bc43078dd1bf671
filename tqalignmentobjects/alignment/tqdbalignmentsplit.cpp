// New alignments made of this one: the pieces between parameters or points,
// and the parallel alignment at an offset. They are of this alignment's
// class, carry its properties, style and station settings, and belong to
// the caller, in no drawing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace {

// When a piece cannot be built or taken by its plan.
constexpr Zcad::ErrorStatus kAlignmentPieceFailed = Zcad::eDwgNeedsRecovery;

// Emptying the array after the deletes leaves no dangling pointers for a caller who goes on using
// it.
void deleteSplitElements(ZcArray<TqRsPlanEntity*>& elements) {
    for (int i = 0; i < elements.length(); ++i) delete elements[i];
    elements.removeAll();
}

// The first curve the host's trimmed offset gives at the distance (positive
// to the right of travel, as the plan's offsets and a clothoid's own offset
// run); null when there is none. The caller owns it.
template <class Curve>
std::unique_ptr<Curve> alignmentTrimmedOffset(const Curve& curve, double distance) {
    // The host returns newly made curves as void pointers, which are this function's to free. The
    // first is kept and the rest deleted. The cast to Curve relies on a line segment's offset
    // being a line segment and an arc's being an arc.
    ZcGeVoidPointerArray made;
    curve.getTrimmedOffset(distance, made, ZcGe::kFillet);
    std::unique_ptr<Curve> first;
    for (int i = 0; i < made.length(); ++i) {
        auto* piece = static_cast<ZcGeCurve2d*>(made[i]);
        if (i == 0)
            first.reset(static_cast<Curve*>(piece));
        else
            delete piece;
    }
    return first;
}

// Owns the entries of an offset plan until they are handed on.
struct AlignmentOffsetEntries {
    // Entry i stands for element i of the plan, and null means that element has no offset copy.
    // Whoever takes an entry must set it to null, or the destructor deletes it a second time.
    std::vector<TqRsPlanEntity*> entries;
    ~AlignmentOffsetEntries() {
        for (TqRsPlanEntity* entry : entries) delete entry;
    }
    // The index of the next entry after `index` that holds an element; -1.
    int nextFilled(int index) const {
        for (int i = index + 1; i < static_cast<int>(entries.size()); ++i)
            if (entries[static_cast<std::size_t>(i)]) return i;
        return -1;
    }
    // The index of the last entry before `index` that holds an element; -1.
    int previousFilled(int index) const {
        for (int i = index - 1; i >= 0; --i)
            if (entries[static_cast<std::size_t>(i)]) return i;
        return -1;
    }
};

}  // namespace

// Compares rather than subtracts, because a difference such as 0.4 would become 0 as an int and
// make unequal values look equal.
int TqDbAlignment::compareDbl(const void* first, const void* second) {
    const double a = *static_cast<const double*>(first);
    const double b = *static_cast<const double*>(second);
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}

// Cuts out the stretch between two lengths along the plan and appends the pieces to `elements`,
// where they belong to the caller. If `from` is the larger, the stretch comes out running
// backwards. On 0 the caller's array is untouched.
int TqDbAlignment::getObjectsSplitCurves(double from, double to,
                                         ZcArray<TqRsPlanEntity*>& elements) const {
    assertReadEnabled();
    // An interval of no length within tolerance is a success that appends nothing, so callers must
    // check for an empty result as well as for failure.
    if (isEqual(from, to, ZcGeContext::gTol)) return 1;
    const bool reversed = from > to;
    // The cutting below needs first <= last, so the ends are put in ascending order here and the
    // direction is restored at the end.
    if (reversed) std::swap(from, to);
    const int first = m_plan.findEntity(from);
    const int last = m_plan.findEntity(to);
    if (first < 0 || last < 0) return 0;
    const ZcGePoint2d fromPoint = m_plan.pointLocation(from, 0.0);
    const ZcGePoint2d toPoint = m_plan.pointLocation(to, 0.0);
    ZcArray<TqRsPlanEntity*> parts;
    // Both cuts fall in one element, so it is cut at the two points in one call; the loop below
    // makes a single cut per element.
    if (first == last) {
        TqRsPlanEntity* piece = nullptr;
        if (!m_plan.at(first)->getObjectSplitCurve(fromPoint, toPoint, piece)) return 0;
        if (piece) parts.append(piece);
    } else {
        for (int i = first; i <= last; ++i) {
            // Elements between the first and the last are passed the unset point, as no cut falls
            // in them, and their `before` part is the one taken.
            ZcGePoint2d at = TqRsPlanEntity::unsetPoint();
            if (i == first) at = fromPoint;
            if (i == last) at = toPoint;
            TqRsPlanEntity* before = nullptr;
            TqRsPlanEntity* after = nullptr;
            if (!m_plan.at(i)->getObjectSplitCurves(at, before, after)) {
                delete before;
                delete after;
                deleteSplitElements(parts);
                return 0;
            }
            // The first element gives what lies after its cut, the others what lies before theirs.
            // The half not wanted is deleted at once; a null half, where nothing is left on that
            // side, is skipped.
            TqRsPlanEntity* kept = i == first ? after : before;
            delete (kept == after ? before : after);
            if (kept) parts.append(kept);
        }
    }
    // Turning the chain round takes both steps: for A, B, C the order becomes C, B, A, and each
    // piece is flipped so that its end meets the next one's start.
    if (reversed) {
        parts.reverse();
        for (int i = 0; i < parts.length(); ++i) parts[i]->flip();
    }
    elements.append(parts);
    return 1;
}

// Takes over the elements on success and on failure alike and leaves the array empty, so the
// caller must not delete them. The result is in no database and belongs to the caller.
TqDbAlignment* TqDbAlignment::makeDerived(double startStation, TqSt::StationOrderType order,
                                          ZcArray<TqRsPlanEntity*>& elements) const {
    // The object is created through the runtime class of this one, so an alignment of a derived
    // class yields pieces of that class.
    auto* made = static_cast<TqDbAlignment*>(isA()->create());
    made->setPropertiesFrom(this, true);
    made->setStyleId(styleId());
    made->setShowTooltip(m_showTooltip);
    made->setNegativeSymbol(m_negativeSymbol);
    made->m_plan.setUseFullLength(m_plan.useFullLength());
    made->m_plan.setUseFullLengthExcludeLast(m_plan.useFullLengthExcludeLast());
    made->setStartInternalStation(startStation);
    made->setStationOrder(order);
    for (int i = 0; i < elements.length(); ++i) {
        if (made->m_plan.append(elements[i])) continue;
        // The refused element and those after it are still ours.
        for (int k = i; k < elements.length(); ++k) delete elements[k];
        elements.removeAll();
        // Elements appended before the refused one already belong to the new alignment's plan and
        // go with it.
        delete made;
        return nullptr;
    }
    elements.removeAll();
    return made;
}

// Cuts at n parameters into up to n + 1 pieces, from the start through each parameter in the order
// given to the end. On a plan of 3 elements, {1, 2} gives three pieces of one element each. Pieces
// made before a later failure stay in the array and are the caller's.
Zcad::ErrorStatus TqDbAlignment::getAlignmentSplitCurves(const ZcArray<double>& params,
                                                         ZcArray<TqDbAlignment*>& pieces) const {
    assertReadEnabled();
    // Pointers already in the array are forgotten, not deleted: the caller must have dealt with
    // them before.
    pieces.setLogicalLength(0);
    if (params.isEmpty()) return Zcad::eInvalidInput;
    // Nothing is made when any parameter lies off the alignment.
    const double endParam = m_plan.count();
    // Written as a negated range test so that a NaN parameter, which fails both comparisons, is
    // refused too.
    for (int i = 0; i < params.length(); ++i)
        if (!(params[i] >= 0.0 && params[i] <= endParam)) return Zcad::eInvalidInput;
    const int n = params.length();
    double a = m_plan.startStation();
    for (int i = 0; i <= n; ++i) {
        double b = m_plan.endStation();
        if (i < n) {
            const Zcad::ErrorStatus es = getDistAtParam(params[i], b);
            if (es != Zcad::eOk) return es;
        }
        ZcArray<TqRsPlanEntity*> elements;
        if (!getObjectsSplitCurves(a, b, elements)) return kAlignmentPieceFailed;
        // A stretch of no length, as from a parameter of 0 or a repeated one, makes no alignment,
        // so there may be fewer pieces than stretches.
        if (!elements.isEmpty()) {
            const bool descending = m_stationOrder == TqSt::kStationDecreasing;
            // The piece starts at the station its first point has here. With a start of 1000 and a
            // cut at 50 that is 1050, or 950 when stations decrease.
            const double start = m_startInternalStation + (descending ? -a : a);
            TqSt::StationOrderType order = m_stationOrder;
            // Parameters need not ascend. A piece cut from 80 back to 30 on an increasing
            // alignment starting at 1000 runs from 1080 down to 1030, so its order is the opposite
            // of this one's.
            if (!(a < b)) order = descending ? TqSt::kStationIncreasing : TqSt::kStationDecreasing;
            TqDbAlignment* piece = makeDerived(start, order, elements);
            if (!piece) return kAlignmentPieceFailed;
            pieces.append(piece);
        }
        a = b;
    }
    return Zcad::eOk;
}

// Turns the points into parameters in the given order, without sorting, and cuts there. One point
// without a parameter refuses the whole call, and an empty list is refused by the other overload.
Zcad::ErrorStatus TqDbAlignment::getAlignmentSplitCurves(const ZcArray<ZcGePoint3d>& points,
                                                         ZcArray<TqDbAlignment*>& pieces) const {
    assertReadEnabled();
    pieces.setLogicalLength(0);
    ZcArray<double> params;
    for (int i = 0; i < points.length(); ++i) {
        double param = 0.0;
        if (getParamAtPoint(points[i], param) != Zcad::eOk) return Zcad::eInvalidInput;
        params.append(param);
    }
    return getAlignmentSplitCurves(params, pieces);
}

// Works in three passes over entries that match the plan by index: offset tangents, curves and
// spirals, join neighbouring straights, then place the breaks. Positive distances lie to the right
// of travel. An empty plan gives eOk with a null result, so check the pointer too.
Zcad::ErrorStatus TqDbAlignment::getAlignmentOffsetCurves(double distance,
                                                          TqDbAlignment*& result) const {
    assertReadEnabled();
    result = nullptr;
    const int n = m_plan.count();
    if (n == 0) return Zcad::eOk;
    // Below the tolerance tangents and arcs are cloned unmoved. The negation makes a NaN distance
    // count as a move.
    const bool moved = !(std::fabs(distance) < ZcGeContext::gTol.equalPoint());
    AlignmentOffsetEntries offset;
    offset.entries.assign(static_cast<std::size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        TqRsPlanEntity* element = m_plan.at(i);
        TqRsPlanEntity*& entry = offset.entries[static_cast<std::size_t>(i)];
        if (TqRsPlanEntityTangent* tangent = element->asTangent()) {
            // A tangent of no length has no direction to offset along; its entry stays null and
            // the later passes step over it.
            if (tangent->startPoint().isEqualTo(tangent->endPoint())) continue;
            ZcGeLineSeg2d segment = tangent->tangent();
            if (moved) {
                const std::unique_ptr<ZcGeLineSeg2d> line =
                    alignmentTrimmedOffset(segment, distance);
                if (!line) return Zcad::eInvalidInput;
                segment = *line;
            }
            auto* copy = static_cast<TqRsPlanEntityTangent*>(tangent->clone());
            copy->set(segment.startPoint(), segment.endPoint());
            entry = copy;
        } else if (TqRsPlanEntityCurve* curve = element->asCurve()) {
            ZcGeCircArc2d arc = curve->curve();
            if (moved) {
                const std::unique_ptr<ZcGeCircArc2d> shifted =
                    alignmentTrimmedOffset(arc, distance);
                if (!shifted) return Zcad::eInvalidInput;
                arc = *shifted;
            }
            auto* copy = static_cast<TqRsPlanEntityCurve*>(curve->clone());
            copy->set(arc);
            entry = copy;
        } else if (TqRsPlanEntitySpiral* spiral = element->asSpiral()) {
            if (spiral->startPoint().isEqualTo(spiral->endPoint())) continue;
            auto* copy = static_cast<TqRsPlanEntitySpiral*>(spiral->clone());
            // A spiral's curve is not offset itself: the distance is added to the offset it
            // already has, so 2 moved by 3 gives 5.
            copy->setOffset(copy->offset() + distance);
            // The copy is stored before its validity is tested, so that the early return frees it
            // with the other entries.
            entry = copy;
            if (!copy->spiral().isValid()) return Zcad::eInvalidInput;
        }
    }
    // Neighbouring straights meet where their offsets cross.
    for (int i = 0; i < n; ++i) {
        auto* tangent = offset.entries[static_cast<std::size_t>(i)]
                            ? offset.entries[static_cast<std::size_t>(i)]->asTangent()
                            : nullptr;
        if (!tangent) continue;
        // Break entries are still null in this pass, so two straights with a break between them
        // are found as neighbours. Placing the breaks earlier would hide such corners.
        const int j = offset.nextFilled(i);
        if (j < 0) continue;
        auto* next = offset.entries[static_cast<std::size_t>(j)]->asTangent();
        if (!next) continue;
        // Straights that already touch (no turn between them) stay as they are.
        if (tangent->endPoint().isEqualTo(next->startPoint())) continue;
        ZcGePoint2d cross;
        const ZcGeLine2d first(tangent->startPoint(), tangent->endPoint());
        const ZcGeLine2d second(next->startPoint(), next->endPoint());
        if (!first.intersectWith(second, cross)) return Zcad::eInvalidInput;
        // For (0,0)-(10,0) followed by (10,0)-(10,10) and a distance of 1, the offsets lie on y =
        // -1 and x = 11, and both ends move to (11,-1).
        tangent->setEndPoint(cross);
        next->setStartPoint(cross);
        // A straight shorter than the corner takes away would turn round. For (0,0)-(10,0) turning
        // down to (10,-10), a distance of 12 puts the crossing at (-2,-12), behind the start at
        // (0,-12), and the offset is refused.
        const ZcGeVector2d now = tangent->endPoint() - tangent->startPoint();
        const ZcGeVector2d was = m_plan.at(i)->endPoint() - m_plan.at(i)->startPoint();
        if (!now.isCodirectionalTo(was)) return Zcad::eInvalidInput;
    }
    // Breaks go to the end of the element before them; past empty entries
    // (degenerate elements, switches) to the last element that is there.
    for (int j = 1; j < n; ++j) {
        TqRsPlanEntityBreak* source = m_plan.at(j)->asBreak();
        if (!source) continue;
        const int before = offset.previousFilled(j);
        if (before < 0) continue;
        auto* copy = static_cast<TqRsPlanEntityBreak*>(source->clone());
        copy->setPosition(offset.entries[static_cast<std::size_t>(before)]->endPoint());
        offset.entries[static_cast<std::size_t>(j)] = copy;
    }
    ZcArray<TqRsPlanEntity*> elements;
    // The entries are cleared as they move to the array, so the destructor has nothing left to
    // delete; makeDerived() owns them from there on.
    for (TqRsPlanEntity*& entry : offset.entries) {
        if (entry) elements.append(entry);
        entry = nullptr;
    }
    result = makeDerived(m_startInternalStation, m_stationOrder, elements);
    return result ? Zcad::eOk : kAlignmentPieceFailed;
}
