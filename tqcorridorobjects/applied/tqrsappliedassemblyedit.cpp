// The edit mode: the calculated cross section frozen into the additional
// record, one point per position, and the hand edits on it.
#include <algorithm>
#include <memory>

#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// Numbers for hand-made elements run from 100 to 9999, which keeps them below the fallback point
// number 10000.
constexpr int kFirstHandNumber = 100;
constexpr int kLastHandNumber = 9999;

}  // namespace

// Compares within the geometry tolerance and fills both arrays in parallel, in ascending index
// order. A position taken from the list itself finds at least that point, which is why
// setModeCalculated may read same[0] unchecked.
void TqRsAppliedAssembly::getPointsByOffsetElevation(const ZcGePoint2d& position,
                                                     const ZcArray<TqRsCorridorPoint*>& points,
                                                     ZcArray<TqRsCorridorPoint*>& samePoints,
                                                     ZcArray<int>& indexes) const {
    samePoints.setLogicalLength(0);
    indexes.setLogicalLength(0);
    for (int i = 0; i < points.length(); ++i) {
        if (!points[i]->asPoint2d().isEqualTo(position)) continue;
        samePoints.append(points[i]);
        indexes.append(i);
    }
}

void TqRsAppliedAssembly::clearAppliedSubassAdditionalForNoncalculatedMode() {
    assertWriteEnabled();
    newAdditional();
}

// Entering edit mode copies the calculated elements into a new additional record; going back to
// calculated mode starts a new one too, so the hand edits are not carried over. Asking for the
// mode already set changes nothing.
void TqRsAppliedAssembly::setModeCalculated(int calculated) {
    assertWriteEnabled();
    const int wanted = calculated ? 1 : 0;
    if (wanted == (m_modeCalculated ? 1 : 0)) return;
    newAdditional();
    if (wanted) {
        m_modeCalculated = true;
        return;
    }
    m_modeCalculated = true;
    ZcArray<TqRsCorridorPoint*> points;
    ZcArray<TqRsCorridorLink*> links;
    ZcArray<TqRsCorridorShape*> shapes;
    getPoints(points);
    getLinks(links);
    getShapes(shapes);
    // Switched off only now, after the three arrays have been filled from the calculated section.
    m_modeCalculated = false;

    // Links and shapes are copied first and still refer to the calculated points; the point loop
    // below redirects them. They are renumbered by index because elements of different
    // subassemblies can share a number.
    for (int i = 0; i < links.length(); ++i) {
        auto* copy = new TqRsCorridorLink(*links[i]);
        copy->setNumber(i);
        m_additional->addLink(copy, 1);
    }
    for (int i = 0; i < shapes.length(); ++i) {
        auto* copy = new TqRsCorridorShape(*shapes[i]);
        copy->setNumber(i);
        m_additional->addShape(copy, 1);
    }
    // Merges the points that share a position. For positions A, B, A, C the first turn collects
    // indexes 0 and 2, makes one copy and drops index 2, so the copies get the numbers 0, 1 and 2.
    for (int i = 0; i < points.length(); ++i) {
        ZcArray<TqRsCorridorPoint*> same;
        ZcArray<int> indexes;
        getPointsByOffsetElevation(points[i]->asPoint2d(), points, same, indexes);
        auto* copy = new TqRsCorridorPoint(*same[0]);
        ZcArray<CString> codes;
        same[0]->getCodes(codes);
        for (int k = 1; k < same.length(); ++k) {
            for (int c = 0; c < same[k]->codesCount(); ++c) {
                const CString code = same[k]->codeAt(c);
                bool known = false;
                // Codes are united without regard to case: EOP joined with eop and Crown gives
                // EOP, Crown.
                for (const CString& held : codes) known = known || held.CompareNoCase(code) == 0;
                if (!known) codes.append(code);
            }
        }
        copy->setCodes(codes);
        copy->setNumber(i);
        m_additional->addPoint(copy, 1);
        // Matched by pointer against the calculated points, so an end already redirected to a copy
        // is not touched again.
        for (TqRsCorridorLink* link : m_additional->links()) {
            if (same.contains(link->startPoint())) link->setStartPoint(copy);
            if (same.contains(link->endPoint())) link->setEndPoint(copy);
        }
        for (TqRsCorridorShape* shape : m_additional->shapes())
            for (int e = 0; e < shape->points().length(); ++e)
                if (same.contains(shape->points()[e])) shape->setPointAt(e, copy);
        // Removed from the back so that the remaining indexes stay valid; index i itself stays, as
        // the loop is standing on it.
        std::sort(indexes.begin(), indexes.end());
        for (int k = indexes.length() - 1; k >= 0; --k)
            if (indexes[k] > i) points.removeAt(indexes[k]);
    }
}

namespace {

// The record a hand-made element goes to: the one it names when this
// assembly holds that record, else the additional one.
template <class Element>
TqRsAppliedSubassembly* targetRecord(const TqRsAppliedAssembly& assembly, const Element* element) {
    const TqRsAppliedSubassembly* named = element->ownerAppliedSubassembly();
    if (named && !named->idBaseSubassembly().isNull()) {
        if (TqRsAppliedSubassembly* held = assembly.appliedSubassembly(named->idBaseSubassembly()))
            return held;
    }
    return assembly.appliedSubassembly(ZcDbObjectId::kNull);
}

}  // namespace

// Takes ownership of the point and gives it the lowest free hand number: with 100 and 101 in use
// it becomes 102.
void TqRsAppliedAssembly::addPoint(TqRsCorridorPoint* point) {
    assertWriteEnabled();
    if (!point) return;
    TqRsAppliedSubassembly* record = targetRecord(*this, point);
    for (int number = kFirstHandNumber; number <= kLastHandNumber; ++number) {
        const TqRsCorridorPoint* held = record->pointByNumber(number);
        if (held && held->number() == number) continue;
        // The 10000 fallback of the lookup does not hold the number.
        point->setNumber(number);
        record->addPoint(point, 1);
        return;
    }
    // No number was free. The point is deleted, so the caller must not use it after this call.
    delete point;
}

void TqRsAppliedAssembly::addLink(TqRsCorridorLink* link) {
    assertWriteEnabled();
    if (!link) return;
    TqRsAppliedSubassembly* record = targetRecord(*this, link);
    // Links have no fallback element, so finding one is enough to know that the number is taken.
    for (int number = kFirstHandNumber; number <= kLastHandNumber; ++number) {
        if (record->linkByNumber(number)) continue;
        link->setNumber(number);
        record->addLink(link, 1);
        return;
    }
    delete link;
}

// Works in edit mode only. The link keeps its start and now ends at the split point, and a new
// link with the same codes runs on to the old end. A fraction of 0.25 on a link from (0, 0) to (8,
// 2) splits it at (2, 0.5).
void TqRsAppliedAssembly::breakLink(int linkNumber, double fraction) {
    assertWriteEnabled();
    assertReadEnabled();
    if (m_modeCalculated) return;
    TqRsCorridorLink* link = m_additional->linkByNumber(linkNumber);
    if (!link || !link->startPoint() || !link->endPoint()) return;
    // Kept because the link's end is changed below, while the tail and the shape edges still need
    // the old pair.
    TqRsCorridorPoint* oldStart = link->startPoint();
    TqRsCorridorPoint* oldEnd = link->endPoint();
    const double offset = oldStart->offset() + (oldEnd->offset() - oldStart->offset()) * fraction;
    const double elevation =
        oldStart->elevation() + (oldEnd->elevation() - oldStart->elevation()) * fraction;

    // A point already at exactly these coordinates is reused, so that no second point arises at
    // one position.
    TqRsCorridorPoint* split = m_additional->pointByOffsetElevation(offset, elevation);
    if (!split) {
        const ZcArray<TqRsCorridorPoint*>& points = m_additional->points();
        int number = points.isEmpty() ? 0 : points.last()->number() + 1;
        while (number <= kLastHandNumber) {
            // The lookup may answer with the fallback point, hence the comparison of the number.
            const TqRsCorridorPoint* held = m_additional->pointByNumber(number);
            if (!held || held->number() != number) break;
            ++number;
        }
        split = new TqRsCorridorPoint();
        split->set(offset, elevation);
        split->setNumber(number);
        m_additional->addPoint(split, 1);
    }
    link->setEndPoint(split);

    auto* tail = new TqRsCorridorLink();
    tail->setStartPoint(split);
    tail->setEndPoint(oldEnd);
    ZcArray<CString> codes;
    link->getCodes(codes);
    tail->setCodes(codes);
    const ZcArray<TqRsCorridorLink*>& links = m_additional->links();
    // The list holds at least the link being broken, so last() is valid.
    int number = links.last()->number() + 1;
    while (number <= kLastHandNumber && m_additional->linkByNumber(number)) ++number;
    tail->setNumber(number);
    m_additional->addLink(tail, 1);

    // A shape may run along the link in either direction.
    auto isEdge = [oldStart, oldEnd](const TqRsCorridorPoint* a, const TqRsCorridorPoint* b) {
        return (a == oldStart && b == oldEnd) || (a == oldEnd && b == oldStart);
    };
    for (TqRsCorridorShape* shape : m_additional->shapes()) {
        const ZcArray<TqRsCorridorPoint*>& ring = shape->points();
        for (int e = 0; e + 1 < ring.length(); ++e) {
            if (isEdge(ring[e], ring[e + 1])) {
                // Keeps the ring in order: P1, P2, P3 broken between P1 and P2 becomes P1, split,
                // P2, P3.
                shape->insertPointAt(e + 1, split);
                break;
            }
        }
        if (ring.length() >= 2 && isEdge(ring.first(), ring.last())) {
            shape->addPoint(split);
            break;
        }
    }
}

// Links and shapes hold plain pointers to the point, so those using it are removed before the
// point is deleted. The loops run backwards because each removal shifts the later indexes.
void TqRsAppliedAssembly::removePoint(TqRsCorridorPoint* point) {
    assertWriteEnabled();
    if (m_modeCalculated || !point) return;
    for (int i = m_additional->links().length() - 1; i >= 0; --i) {
        const TqRsCorridorLink* link = m_additional->links()[i];
        if (link->startPoint() == point || link->endPoint() == point)
            m_additional->removeLink(i, 1);
    }
    for (int i = m_additional->shapes().length() - 1; i >= 0; --i)
        if (m_additional->shapes()[i]->points().contains(point)) m_additional->removeShape(i, 1);
    int at = -1;
    if (m_additional->points().find(point, at)) m_additional->removePoint(at, 1);
}

// Deletes the link but leaves its end points, even if no other link uses them.
void TqRsAppliedAssembly::removeLink(TqRsCorridorLink* link) {
    int at = -1;
    if (!link || !m_additional->links().find(link, at)) return;
    assertWriteEnabled();
    m_additional->removeLink(at, 1);
}
