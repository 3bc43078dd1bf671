// The openings a 3D street's offset line leaves where other 3D streets
// start or end on it. The landing points are those the joining streets
// found for their junctions, with their elevations; they are read here,
// never written, and so is the list of the joining streets: an entry whose
// street neither starts nor ends here is passed over (its search takes it
// out of the list).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "../internal/tqcvstreetgaps.h"
#include "../internal/tqcvstreetplan.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"

using tqcvstreet::coincide;
using tqcvstreet::plan;
using tqcvstreet::tolerance;

namespace {

constexpr const wchar_t* kOpeningLineType = L"Continuous";

ZcGePoint3d pointAt(const std::vector<ZcGePoint3d>& list, int index) {
    if (list.empty() || index < 0) return ZcGePoint3d();
    return list[static_cast<std::size_t>(index) < list.size() ? index : list.size() - 1];
}

// The 3D street at an adjoining entry, open for read while it is looked
// at; the street itself is read in place. Null for a street of another
// class or one that does not open.
class Adjoining3d {
public:
    Adjoining3d(const TqDbStreet3D* self, const ZcDbObjectId& id) {
        if (self->objectId() == id && !id.isNull()) {
            m_street = self;
            return;
        }
        m_pointer.emplace(id, ZcDb::kForRead);
        if (m_pointer->openStatus() == Zcad::eOk) m_street = m_pointer->object();
    }
    const TqDbStreet3D* get() const { return m_street; }

private:
    std::optional<ZcDbObjectPointer<TqDbStreet3D>> m_pointer;
    const TqDbStreet3D* m_street = nullptr;
};

double planDistance(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    return plan(a).distanceTo(plan(b));
}

}  // namespace

int TqDbStreet3D::localIntersectCheck(int vertex, int side, int index, int entry, int atEnd) const {
    if (entry < 0 || entry >= static_cast<int>(m_beside.softPtrIdStreets.size())) return 0;
    const Adjoining3d held(this, m_beside.softPtrIdStreets[entry]);
    const TqDbStreet3D* s = held.get();
    if (!s) return 0;
    if ((atEnd ? s->m_f->end.direction : s->m_f->start.direction) != side) return 0;
    const int l = atEnd ? s->getLeftEndVertex(index) : s->getLeftStartVertex(index);
    const int r = atEnd ? s->getRightEndVertex(index) : s->getRightStartVertex(index);
    int lo = 0, hi = 0;
    return tqcvstreet::landingSpan(side, atEnd != 0, l, r, lo, hi) && lo <= vertex && vertex <= hi
               ? 1
               : 0;
}

int TqDbStreet3D::findIntersectionPoints(int vertex, int side, int index, int& startFree,
                                         int& endFree, const ZcGePoint3d& start,
                                         const ZcGePoint3d& end, ZcGiWorldDraw* draw) const {
    assertReadEnabled();
    if (m_f->start.continued && vertex == 1) {
        // The piece from the borrowed vertex belongs to the street continued.
        endFree = 1;
        return 1;
    }
    startFree = 1;
    endFree = 1;
    ZcGePoint3d a = start, b = end;
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return 0;
    std::vector<Opening> openings;
    int result = 0;
    bool replaced = false;
    const int o = std::abs(index);
    const ZcDbObjectId self = m_f->lastJunctionId;
    const ZcGePoint2d first = plan(m_f->vertices[0]->getVertex());
    const ZcGePoint2d last =
        plan(m_f->vertices[std::abs(count - 1 - (m_f->end.continued ? 1 : 0))]->getVertex());
    const bool lastPiece = count + (m_f->end.continued ? 0 : 1) == std::abs(vertex) + 2;
    const double spaceLength = start.distanceTo(end), planLength = planDistance(start, end);
    auto onAxis = [&](const ZcGePoint2d& p) {
        const double d = distanceTo(p);
        return d >= 0.0 && d < tolerance();
    };
    // The landing points of a street met around this piece: the openings
    // they leave, or the piece hidden whole (true).
    auto land = [&](const ZcGePoint3d& leftPoint, const ZcGePoint3d& rightPoint,
                    bool toInPlan) -> bool {
        int v = 0, u = 0;
        const double dF = distanceToOffset(leftPoint, side, index, v);
        const double dT = distanceToOffset(rightPoint, side, index, u);
        if (std::fabs(dF + dT) > tolerance()) return false;
        // A point bounding the opening at the piece's start lies nearer the
        // start than the piece is long; one at its end nearer the end.
        auto accepted = [&](const ZcGePoint3d& p, bool atStart) {
            if (atStart) return planDistance(p, start) < (toInPlan ? planLength : spaceLength);
            return planDistance(p, end) < (toInPlan || side == -1 ? planLength : spaceLength);
        };
        Opening record;
        if (!tqcvstreet::landingCut(side, vertex, v, u, leftPoint, rightPoint, accepted, startFree,
                                    endFree, record))
            return true;
        if (record.hasFrom || record.hasTo) {
            openings.push_back(record);
            result = 1;
        }
        return false;
    };
    auto hidden = [&]() {
        startFree = endFree = 0;
        return 1;
    };
    const std::vector<ZcDbObjectId>& adjoining = m_beside.softPtrIdStreets;

    // Streets that end on this one, then streets that start on it: their
    // landing points, or the end of a street continued into.
    for (const bool atEnd : {true, false})
        for (int i = 0; i < static_cast<int>(adjoining.size()); ++i) {
            const ZcDbObjectId entry = adjoining[i];
            if (entry == self && !(atEnd ? m_f->end.join == kJoinSelf || m_f->end.continued
                                         : m_f->start.join == kJoinSelf))
                continue;
            const Adjoining3d held(this, entry);
            const TqDbStreet3D* t = held.get();
            if (!t || o >= t->getWidthNum() || t->m_f->vertices.empty()) continue;
            // Passed over when its start (for the ends: neither of its ends)
            // lies here any more.
            if (t->m_f->start.id != self && (!atEnd || t->m_f->end.id != self)) continue;
            const auto& theirs = atEnd ? t->m_f->end : t->m_f->start;
            const int tCount = static_cast<int>(t->m_f->vertices.size());
            const ZcGePoint2d tPoint =
                plan(atEnd ? t->m_f->vertices[std::abs(tCount - 1 - (theirs.continued ? 1 : 0))]
                                 ->getVertex()
                           : t->m_f->vertices.front()->getVertex());
            if (std::abs(vertex) == 1 && coincide(first, tPoint) && (atEnd || t != this) &&
                m_f->start.continuationId == entry && !m_f->start.continued) {
                a = pointAt(side == -1 ? theirs.rightPoints : theirs.leftPoints, o);
                replaced = true;
            } else if (lastPiece && coincide(last, tPoint) && (!atEnd || t != this) &&
                       m_f->end.continuationId == entry && !m_f->end.continued) {
                b = pointAt(side == -1 ? theirs.leftPoints : theirs.rightPoints, o);
                replaced = true;
            } else if (localIntersectCheck(vertex, side, index, i, atEnd ? 1 : 0) == 1 &&
                       onAxis(tPoint)) {
                if (land(pointAt(theirs.leftPoints, o), pointAt(theirs.rightPoints, o), !atEnd))
                    return hidden();
            }
        }

    const TqRsStreetVertex* at = m_f->vertices[std::min(std::abs(vertex), count - 1)].get();
    const double weight = at ? at->getThickness(o) : 0.0;
    if (result == 1 && !openings.empty()) {
        // The caller's flags are not changed by the drawing.
        int startOpen = startFree, endOpen = endFree;
        localDrawLineIntersected(openings, startOpen, endOpen, a, b, draw, weight);
    } else if (replaced) {
        localDrawLine(a, b, draw, weight, kOpeningLineType);
        result = 1;
    }
    return result;
}

int TqDbStreet3D::localDrawLineIntersected(std::vector<Opening> openings, int& startOpen,
                                           int& endOpen, ZcGePoint3d s, ZcGePoint3d e,
                                           ZcGiWorldDraw* draw, double weight) const {
    return tqcvstreet::drawBetweenOpenings(
        std::move(openings), startOpen, endOpen, s, e, [](const ZcGePoint3d& p) { return p; },
        [&](const ZcGePoint3d& a, const ZcGePoint3d& b) {
            localDrawLine(a, b, draw, weight, kOpeningLineType);
        });
}
