// The openings an offset line leaves where other streets start or end on
// it, and the corner arcs shortened to them. The landing points and the
// segments they land on are those the joining streets found for their
// junctions; they are read here, never written, and so is the list of the
// joining streets: an entry whose street no longer joins this one is passed
// over (its search takes it out of the list). While the street draws
// itself they are gathered once (tqcvstreetlandings.h): a piece looks at
// the streets whose landing spans it, an arc at the points near it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "../internal/tqcvstreetgaps.h"
#include "../internal/tqcvstreetlandings.h"
#include "../internal/tqcvstreetplan.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

using tqcvstreet::coincide;
using tqcvstreet::lifted;
using tqcvstreet::plan;
using tqcvstreet::tolerance;

namespace {

template <class T>
T entryAt(const std::vector<T>& list, int index) {
    if (list.empty() || index < 0) return T();
    return list[static_cast<std::size_t>(index) < list.size() ? index : list.size() - 1];
}

// A landing point against the ray from x through y: refused only on the
// line of the ray behind its start.
bool onRay(const ZcGePoint2d& p, const ZcGePoint2d& x, const ZcGePoint2d& y) {
    const ZcGeVector2d ray = y - x, to = p - x;
    if (ray.isZeroLength() || to.length() < tolerance()) return true;
    const double across = std::fabs(ray.x * to.y - ray.y * to.x) / ray.length();
    if (across >= tolerance()) return true;
    return ray.x * to.x + ray.y * to.y >= 0.0;
}

// The street at an adjoining entry: the street itself, or the other one
// open for read while it is looked at.
class Adjoining {
public:
    Adjoining(const TqDbStreet* self, bool itself, const ZcDbObjectId& id) {
        if (itself) {
            m_street = self;
            return;
        }
        m_pointer.emplace(id, ZcDb::kForRead);
        if (m_pointer->openStatus() == Zcad::eOk) m_street = m_pointer->object();
    }
    const TqDbStreet* get() const { return m_street; }

private:
    std::optional<ZcDbObjectPointer<TqDbStreet>> m_pointer;
    const TqDbStreet* m_street = nullptr;
};

}  // namespace

bool TqDbStreet::intersectSpan(int side, int index, int entry, int atEnd, int& lo, int& hi) const {
    if (entry < 0 || entry >= static_cast<int>(m_beside.softPtrIdStreets.size())) return false;
    const ZcDbObjectId id = m_beside.softPtrIdStreets[entry];
    const Adjoining t(this, id == objectId(), id);
    if (!t.get()) return false;
    const TqDbStreet& s = *t.get();
    if ((atEnd ? s.m_f->end.direction : s.m_f->start.direction) != side) return false;
    const int l = atEnd ? s.getLeftEndVertex(index) : s.getLeftStartVertex(index);
    const int r = atEnd ? s.getRightEndVertex(index) : s.getRightStartVertex(index);
    return tqcvstreet::landingSpan(side, atEnd != 0, l, r, lo, hi);
}

int TqDbStreet::localIntersectCheck(int vertex, int side, int index, int entry, int atEnd) const {
    int lo = 0, hi = 0;
    return intersectSpan(side, index, entry, atEnd, lo, hi) && lo <= vertex && vertex <= hi ? 1 : 0;
}

// What the passes find for a piece: whether it lies wholly inside an
// opening, whether its start and end are free, the openings in it, and its
// ends (which a street continued into may replace).
struct TqDbStreet::PieceCut {
    ZcGePoint3d a, b;
    int startFree = 1, endFree = 1;
    bool inside = false, found = false, replaced = false;
    std::vector<Opening> openings;
};

void TqDbStreet::cutWalked(int vertex, int side, int index, PieceCut& cut) const {
    int& startFree = cut.startFree;
    int& endFree = cut.endFree;
    ZcGePoint3d& a = cut.a;
    ZcGePoint3d& b = cut.b;
    const ZcGePoint2d a0 = plan(a), b0 = plan(b);
    // A landing point that bounds an opening at the piece's start lies on
    // the ray from the start through the end; one at its end, from the end.
    auto alongThePiece = [&](const ZcGePoint2d& p, bool atStart) {
        return atStart ? onRay(p, a0, b0) : onRay(p, b0, a0);
    };
    std::vector<Opening>& openings = cut.openings;
    bool& found = cut.found;
    bool& replaced = cut.replaced;
    const int o = std::abs(index);
    const CString name = getNameOffset(o);
    const int count = static_cast<int>(m_f->vertices.size());
    const ZcDbObjectId self = m_f->lastJunctionId;
    const ZcGePoint2d first = plan(m_f->vertices[0]->getVertex());
    const ZcGePoint2d last =
        plan(m_f->vertices[count - 1 - (m_f->end.continued ? 1 : 0)]->getVertex());
    const bool lastPiece = count + (m_f->end.continued ? 0 : 1) == std::abs(vertex) + 2;
    const int outermost = getWidthNum() - 1;
    auto matches = [&](const TqDbStreet& t) {
        return t.getWidthNum() >= o && (t.hasNameCoupling(name) || o >= outermost);
    };
    auto onAxis = [&](const ZcGePoint2d& p) {
        const double d = distanceTo(p);
        return d >= 0.0 && d < tolerance();
    };
    const std::vector<ZcDbObjectId>& adjoining = m_beside.softPtrIdStreets;

    // Streets that end on this one, then streets that start on it: their
    // landing points, or the end of a street continued into.
    for (const bool atEnd : {true, false})
        for (int i = 0; i < static_cast<int>(adjoining.size()); ++i) {
            const ZcDbObjectId entry = adjoining[i];
            const bool itself = entry == self;
            if (itself && !(atEnd ? m_f->end.join == kJoinSelf || m_f->end.continued
                                  : m_f->start.join == kJoinSelf))
                continue;
            const Adjoining held(this, itself, entry);
            const TqDbStreet* t = held.get();
            if (!t || !matches(*t)) continue;
            const auto& theirs = atEnd ? t->m_f->end : t->m_f->start;
            // A start not joined (refused) lands nowhere; an end that lies
            // elsewhere has its landing points elsewhere.
            if (!atEnd && theirs.join == kJoinFree) continue;
            if (theirs.id != self) continue;
            if (theirs.direction != 0 && theirs.direction != side) continue;
            const int q = t->getIndexNeedOffsetByName(name);
            const int tCount = static_cast<int>(t->m_f->vertices.size());
            const ZcGePoint2d tPoint =
                plan(atEnd ? t->m_f->vertices[std::abs(tCount - 1 - (theirs.continued ? 1 : 0))]
                                 ->getVertex()
                           : t->m_f->vertices.front()->getVertex());
            const ZcGePoint2d leftPoint = entryAt(theirs.leftPoints, q);
            const ZcGePoint2d rightPoint = entryAt(theirs.rightPoints, q);
            // This street's start continued from T's end (or start), or its
            // end continued into T.
            if (std::abs(vertex) == 1 && coincide(first, tPoint) && (atEnd || !itself) &&
                m_f->start.continuationId == entry && !m_f->start.continued) {
                a = lifted(side == -1 ? rightPoint : leftPoint);
                replaced = true;
                continue;
            }
            if (lastPiece && coincide(last, tPoint) && (!atEnd || !itself) &&
                m_f->end.continuationId == entry && !m_f->end.continued) {
                b = lifted(side == -1 ? leftPoint : rightPoint);
                replaced = true;
                continue;
            }
            if (localIntersectCheck(vertex, side, index, i, atEnd ? 1 : 0) != 1 || !onAxis(tPoint))
                continue;
            int v = 0, u = 0;
            const double dF = distanceToOffset(leftPoint, side, index, v);
            const double dT = distanceToOffset(rightPoint, side, index, u);
            if (std::fabs(dF + dT) > tolerance()) continue;
            // A start's landing points bound an opening only along the piece.
            auto accepted = [&](const ZcGePoint2d& p, bool atStart) {
                return atEnd || alongThePiece(p, atStart);
            };
            Opening record;
            if (!tqcvstreet::landingCut(side, vertex, v, u, leftPoint, rightPoint, accepted,
                                        startFree, endFree, record)) {
                cut.inside = true;
                return;
            }
            if (atEnd ? vertex == v || vertex == u : record.hasFrom || record.hasTo) {
                openings.push_back(record);
                found = true;
            }
        }
}

bool TqDbStreet::landingsUsable() const {
    return m_drawn != nullptr;
}

const tqcvstreet::OffsetLandings* TqDbStreet::pieceLandings(int side, int index) const {
    if (!landingsUsable()) return nullptr;
    std::unique_ptr<tqcvstreet::OffsetLandings>& slot = m_drawn->pieces[{index, side}];
    if (slot) return slot.get();
    slot = std::make_unique<tqcvstreet::OffsetLandings>();
    tqcvstreet::OffsetLandings& made = *slot;
    // The passes of cutWalked, less what depends on the piece: which
    // vertices a street's landing spans and where the piece lies.
    const int o = std::abs(index);
    const CString name = getNameOffset(o);
    const ZcDbObjectId self = m_f->lastJunctionId;
    const int outermost = getWidthNum() - 1;
    auto matches = [&](const TqDbStreet& t) {
        return t.getWidthNum() >= o && (t.hasNameCoupling(name) || o >= outermost);
    };
    auto onAxis = [&](const ZcGePoint2d& p) {
        const double d = distanceTo(p);
        return d >= 0.0 && d < tolerance();
    };
    const std::vector<ZcDbObjectId>& adjoining = m_beside.softPtrIdStreets;
    for (const bool atEnd : {true, false}) {
        for (int i = 0; i < static_cast<int>(adjoining.size()); ++i) {
            const ZcDbObjectId entry = adjoining[i];
            const bool itself = entry == self;
            if (itself && (atEnd ? !(m_f->end.join == kJoinSelf || m_f->end.continued)
                                 : m_f->start.join != kJoinSelf))
                continue;
            const Adjoining held(this, itself, entry);
            const TqDbStreet* t = held.get();
            if (!t || !matches(*t)) continue;
            if ((atEnd ? t->m_f->end.id : t->m_f->start.id) != self) continue;
            if (!atEnd && t->m_f->start.join == kJoinFree) continue;
            const int direction = atEnd ? t->m_f->end.direction : t->m_f->start.direction;
            if (direction != 0 && direction != side) continue;
            const int q = t->getIndexNeedOffsetByName(name);
            const int tCount = static_cast<int>(t->m_f->vertices.size());
            const ZcGePoint2d landed =
                atEnd
                    ? plan(t->m_f->vertices[std::abs(tCount - 1 - (t->m_f->end.continued ? 1 : 0))]
                               ->getVertex())
                    : plan(t->m_f->vertices.front()->getVertex());
            int lo = 0, hi = 0;
            if (!intersectSpan(side, index, i, atEnd ? 1 : 0, lo, hi) || !onAxis(landed)) continue;
            tqcvstreet::Landing landing;
            landing.atEnd = atEnd;
            landing.left = entryAt(atEnd ? t->m_f->end.leftPoints : t->m_f->start.leftPoints, q);
            landing.right = entryAt(atEnd ? t->m_f->end.rightPoints : t->m_f->start.rightPoints, q);
            const double dF = distanceToOffset(landing.left, side, index, landing.v);
            const double dT = distanceToOffset(landing.right, side, index, landing.u);
            if (std::fabs(dF + dT) > tolerance()) continue;
            made.landings.push_back(landing);
            made.spans.add(lo, hi);
        }
    }
    made.spans.build();
    return slot.get();
}

bool TqDbStreet::cutGathered(int vertex, int side, int index, PieceCut& cut) const {
    // A piece at either end may have an end replaced: walked.
    const int count = static_cast<int>(m_f->vertices.size());
    const bool lastPiece = count + (m_f->end.continued ? 0 : 1) == std::abs(vertex) + 2;
    if (std::abs(vertex) == 1 || lastPiece) return false;
    const tqcvstreet::OffsetLandings* gathered = pieceLandings(side, index);
    if (!gathered) return false;
    std::vector<int> holding;
    gathered->spans.holding(vertex, holding);
    const ZcGePoint2d a0 = plan(cut.a), b0 = plan(cut.b);
    // A landing point that bounds an opening at the piece's start lies on
    // the ray from the start through the end; one at its end, from the end.
    auto alongThePiece = [&](const ZcGePoint2d& p, bool atStart) {
        return atStart ? onRay(p, a0, b0) : onRay(p, b0, a0);
    };
    int& startFree = cut.startFree;
    int& endFree = cut.endFree;
    // Each street as its pass takes it (see cutWalked).
    for (const int k : holding) {
        const tqcvstreet::Landing& l = gathered->landings[k];
        const int v = l.v, u = l.u;
        const ZcGePoint2d& leftPoint = l.left;
        const ZcGePoint2d& rightPoint = l.right;
        Opening record;
        auto accepted = [&](const ZcGePoint2d& p, bool atStart) {
            return l.atEnd || alongThePiece(p, atStart);
        };
        if (!tqcvstreet::landingCut(side, vertex, v, u, leftPoint, rightPoint, accepted, startFree,
                                    endFree, record)) {
            cut.inside = true;
            return true;
        }
        // A street ending here opens the piece where one of its points
        // lies on it; one starting here where one of its points was taken.
        if (l.atEnd ? vertex == v || vertex == u : record.hasFrom || record.hasTo) {
            cut.openings.push_back(record);
            cut.found = true;
        }
    }
    return true;
}

int TqDbStreet::findIntersectionPoints(int vertex, int side, int index, int& startFree,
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
    const int count = static_cast<int>(m_f->vertices.size());
    if (count < 2) return 0;
    PieceCut cut;
    cut.a = start;
    cut.b = end;
    if (!cutGathered(vertex, side, index, cut)) cutWalked(vertex, side, index, cut);
    if (cut.inside) {
        startFree = endFree = 0;
        return 1;
    }
    startFree = cut.startFree;
    endFree = cut.endFree;
    const ZcGePoint3d& a = cut.a;
    const ZcGePoint3d& b = cut.b;
    std::vector<Opening>& openings = cut.openings;
    const bool found = cut.found, replaced = cut.replaced;
    const int o = std::abs(index);
    if (!draw) return found || replaced ? 1 : 0;
    const TqRsStreetVertex* at =
        m_f->vertices[std::abs(vertex) < count ? std::abs(vertex) : count - 1].get();
    const auto weight = static_cast<ZcDb::LineWeight>(at->getThickness(o));
    if (found && !openings.empty()) {
        // The piece with the corner arc that follows it.
        ZcGeLineSeg2d line;
        ZcGeCircArc2d arc;
        ZcGePoint3d running = a;
        if (calcStreet(vertex, running, index, side, nullptr, &line, &arc) != 1) return 0;
        ZcDbPolyline piece;
        piece.addVertexAt(0, plan(a));
        piece.addVertexAt(1, plan(b));
        if (arc.radius() > 1e-10) {
            ZcGePoint2dArray points;
            arc.getSamplePoints(3, points);
            double bulge = 0.0;
            tqutGetBulgeFrom3Point(points[0], points[1], points[2], &bulge);
            piece.addVertexAt(2, points[2]);
            piece.setBulgeAt(1, bulge);
        }
        localDrawPLineIntersected(std::move(openings), &piece, draw, weight);
        return 1;
    }
    if (replaced) {
        localDrawLine(a, b, draw, weight, ZcDbObjectId(), 1.0);
        return 1;
    }
    return 0;
}

int TqDbStreet::localDrawPLineIntersected(std::vector<Opening> openings, const ZcDbPolyline* piece,
                                          ZcGiWorldDraw* draw, ZcDb::LineWeight weight) const {
    if (openings.empty()) {
        localDrawPline(piece, draw, weight, ZcDbObjectId(), 1.0);
        return 1;
    }
    auto along = [&](const ZcGePoint2d& point) {
        ZcGePoint3d closest;
        double distance = 0.0;
        if (piece->getClosestPointTo(lifted(point), closest) != Zcad::eOk ||
            piece->getDistAtPoint(closest, distance) != Zcad::eOk)
            return 0.0;
        return distance;
    };
    // The opening that begins first; one that begins before the piece at
    // once (the last such).
    int chosen = -1;
    double best = 0.0;
    bool beforePiece = false;
    for (int i = 0; i < static_cast<int>(openings.size()); ++i) {
        if (!openings[i].hasFrom) {
            chosen = i;
            beforePiece = true;
            continue;
        }
        if (beforePiece) continue;
        const double d = along(openings[i].from);
        if (chosen < 0 || d < best) {
            chosen = i;
            best = d;
        }
    }
    Opening opening = openings[chosen];
    if (opening.hasTo) {
        // Openings ending inside this one are swallowed by it.
        const double end = along(opening.to);
        std::vector<Opening> kept;
        for (int i = 0; i < static_cast<int>(openings.size()); ++i) {
            if (i != chosen && openings[i].hasTo && along(openings[i].to) < end) {
                if (i < chosen) --chosen;
                continue;
            }
            kept.push_back(openings[i]);
        }
        openings.swap(kept);
    }
    auto split = [&](const ZcGePoint2d& at, ZcDbVoidPtrArray& parts) {
        ZcGePoint3dArray points;
        points.append(lifted(at));
        return piece->getSplitCurves(points, parts) == Zcad::eOk;
    };
    auto release = [](ZcDbVoidPtrArray& parts, int from) {
        for (int i = from; i < parts.length(); ++i) delete static_cast<ZcDbEntity*>(parts[i]);
    };
    if (opening.hasFrom && along(opening.from) > 0.0) {
        openings[chosen].hasFrom = 0;
        ZcDbVoidPtrArray parts;
        if (!split(opening.from, parts) || parts.length() == 0) return 1;
        localDrawPline(ZcDbPolyline::cast(static_cast<ZcDbEntity*>(parts[0])), draw, weight,
                       ZcDbObjectId(), 1.0);
        if (parts.length() > 1)
            localDrawPLineIntersected(
                openings, ZcDbPolyline::cast(static_cast<ZcDbEntity*>(parts[1])), draw, weight);
        release(parts, 0);
        return 1;
    }
    openings.erase(openings.begin() + chosen);
    if (!opening.hasTo) return 1;
    ZcDbVoidPtrArray parts;
    if (!split(opening.to, parts)) return 1;
    if (parts.length() > 1)
        localDrawPLineIntersected(openings, ZcDbPolyline::cast(static_cast<ZcDbEntity*>(parts[1])),
                                  draw, weight);
    release(parts, 0);
    return 1;
}

int TqDbStreet::localDrawLineIntersected(std::vector<Opening> openings, int& startOpen,
                                         int& endOpen, ZcGePoint3d start, ZcGePoint3d end,
                                         ZcGiWorldDraw* draw, ZcDb::LineWeight weight) const {
    return tqcvstreet::drawBetweenOpenings(
        std::move(openings), startOpen, endOpen, lifted(plan(start)), lifted(plan(end)),
        [](const ZcGePoint2d& p) { return lifted(p); },
        [&](const ZcGePoint3d& a, const ZcGePoint3d& b) {
            localDrawLine(a, b, draw, weight, ZcDbObjectId(), 1.0);
        });
}

int TqDbStreet::trimArcByFindingIntersectionPoints(int index, ZcGeCircArc2d& arc,
                                                   int keepEnd) const {
    // The point the arc is shortened at, if it lies on the arc inside.
    auto cutAt = [&arc, keepEnd](const ZcGePoint2d& p) {
        if (tqcvstreet::isPointArc(arc) || !arc.isOn(p)) return;
        const ZcGePoint2d s = arc.startPoint(), e = arc.endPoint();
        if (coincide(p, s) || coincide(p, e)) return;
        // The part on the kept side of the point.
        const double from = arc.paramOf(s), to = arc.paramOf(e), at = arc.paramOf(p);
        ZcGeCircArc2d part;
        if (keepEnd)
            part.set(p, arc.evalPoint((at + to) / 2.0), e);
        else
            part.set(s, arc.evalPoint((from + at) / 2.0), p);
        arc = part;
    };
    const CString name = getNameOffsetCoupling(index);
    const ZcDbObjectId self = m_f->lastJunctionId;
    const int outermost = getWidthNum() - 1;
    const std::vector<ZcDbObjectId>& adjoining = m_beside.softPtrIdStreets;
    // Whether the street at the entry is one whose points may cut the arc;
    // one that neither starts nor ends here is passed over.
    auto takes = [&](const TqDbStreet* t) {
        return t && t->getWidthNum() >= index && (t->hasNameCoupling(name) || index >= outermost);
    };
    if (const tqcvstreet::ArcLandings* gathered = arcLandings(index)) {
        // The points near the arc's circle, in their order; looked for
        // again around the arc as each cut leaves it.
        const int n = static_cast<int>(gathered->points.size());
        for (int from = 0; from < n && !tqcvstreet::isPointArc(arc);) {
            const ZcGePoint2d c = arc.center();
            const double r = arc.radius();
            const double reach =
                r + tolerance() + 1e-9 * (1.0 + r + std::fabs(c.x) + std::fabs(c.y));
            const int k = gathered->tree.firstBelow(
                c.x, c.y, from, n, reach, [&](int i) { return c.distanceTo(gathered->points[i]); });
            if (k < 0) break;
            cutAt(gathered->points[k]);
            from = k + 1;
        }
        return 1;
    }
    for (int i = 0; i < static_cast<int>(adjoining.size());) {
        const ZcDbObjectId entry = adjoining[i];
        const Adjoining held(this, entry == self, entry);
        const TqDbStreet* t = held.get();
        if (!takes(t)) {
            ++i;
            continue;
        }
        const bool starts = t->m_f->start.join != kJoinFree && t->m_f->start.id == self;
        const bool ends = t->m_f->end.id == self;
        if (!starts && !ends) {
            ++i;
            continue;
        }
        ++i;
        const int q = t->getIndexNeedOffsetByName(name);
        std::vector<ZcGePoint2d> points;
        if (ends) {
            points.push_back(entryAt(t->m_f->end.rightPoints, q));
            points.push_back(entryAt(t->m_f->end.leftPoints, q));
        }
        if (starts) {
            points.push_back(entryAt(t->m_f->start.rightPoints, q));
            points.push_back(entryAt(t->m_f->start.leftPoints, q));
        }
        for (const ZcGePoint2d& p : points) cutAt(p);
    }
    return 1;
}

const tqcvstreet::ArcLandings* TqDbStreet::arcLandings(int index) const {
    if (!landingsUsable()) return nullptr;
    std::unique_ptr<tqcvstreet::ArcLandings>& slot = m_drawn->arcs[index];
    if (slot) return slot.get();
    slot = std::make_unique<tqcvstreet::ArcLandings>();
    tqcvstreet::ArcLandings& made = *slot;
    // The points of trimArcByFindingIntersectionPoints's pass, in its order.
    const CString name = getNameOffsetCoupling(index);
    const ZcDbObjectId self = m_f->lastJunctionId;
    const int outermost = getWidthNum() - 1;
    for (const ZcDbObjectId& entry : m_beside.softPtrIdStreets) {
        const Adjoining held(this, entry == self, entry);
        const TqDbStreet* t = held.get();
        if (!t || t->getWidthNum() < index || !(t->hasNameCoupling(name) || index >= outermost))
            continue;
        const bool starts = t->m_f->start.join != kJoinFree && t->m_f->start.id == self;
        const bool ends = t->m_f->end.id == self;
        const int q = t->getIndexNeedOffsetByName(name);
        if (ends) {
            made.points.push_back(entryAt(t->m_f->end.rightPoints, q));
            made.points.push_back(entryAt(t->m_f->end.leftPoints, q));
        }
        if (starts) {
            made.points.push_back(entryAt(t->m_f->start.rightPoints, q));
            made.points.push_back(entryAt(t->m_f->start.leftPoints, q));
        }
    }
    std::vector<TqGeBoxTree::Box> boxes;
    boxes.reserve(made.points.size());
    for (const ZcGePoint2d& p : made.points) boxes.push_back({p.x, p.y, p.x, p.y});
    made.tree = tqcvstreet::pieceTree(std::move(boxes));
    return slot.get();
}
