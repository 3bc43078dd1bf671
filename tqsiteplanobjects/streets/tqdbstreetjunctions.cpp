// The junction arcs of a street's outline: where the start or the end of
// the street lies on another street (or on the street itself), each offset
// line turns into the offset of the street met whose name is its coupling
// name, through an arc of the street's junction radius for that side.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "../internal/tqcvstreetplan.h"
#include "tqmathematics/tqgefillet.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

using tqcvstreet::angleBetween;
using tqcvstreet::isPointArc;
using tqcvstreet::kPi;
using tqcvstreet::leftNormal;
using tqcvstreet::lifted;
using tqcvstreet::plan;
using tqcvstreet::pointArc;

namespace {

// The street met at a joined end: the street itself, or the other street
// open for read while the junction is made.
class Partner {
public:
    Partner(const TqDbStreet* self, bool onItself, const ZcDbObjectId& id) {
        if (onItself) {
            m_street = self;
            return;
        }
        m_pointer = std::make_unique<ZcDbObjectPointer<TqDbStreet>>(id, ZcDb::kForRead);
        if (m_pointer->openStatus() == Zcad::eOk) m_street = m_pointer->object();
    }
    const TqDbStreet* get() const { return m_street; }
    const TqDbStreet* operator->() const { return m_street; }

private:
    std::unique_ptr<ZcDbObjectPointer<TqDbStreet>> m_pointer;
    const TqDbStreet* m_street = nullptr;
};

// The offset of the street met that an offset continues into; without
// names the offset of the same number, as far as the street met has one.
int partnerOffset(const TqDbStreet& street, const TqDbStreet& partner, int offset) {
    const int named = partner.getIndexOffsetByName(street.getNameOffsetCoupling(offset));
    if (named >= 0) return named;
    const int outermost = partner.getWidthNum() - 1;
    return offset < outermost ? offset : outermost;
}

// The segment of the street met that the point lies on, as a vertex entry
// (a borrowed start vertex counted), from the segment given on.
int segmentEntry(const TqDbStreet& partner, const ZcGePoint2d& point, int from) {
    int segment = from;
    partner.distanceTo(point, segment);
    return segment + (partner.getStartContinued() ? 1 : 0);
}

// The copy a repeated search runs on: the street met with both of its own
// joins cleared, outside the drawing. None when they are clear already: the
// copy would answer as the street met did, after copying all its vertices.
std::unique_ptr<TqDbStreet> unjoinedCopy(const TqDbStreet& partner) {
    if (partner.getStartJoin() == TqDbStreet::kJoinFree &&
        partner.getEndJoin() == TqDbStreet::kJoinFree)
        return nullptr;
    std::unique_ptr<TqDbStreet> copy(TqDbStreet::cast(partner.clone()));
    if (copy) {
        copy->setStartJoin(TqDbStreet::kJoinFree);
        copy->setEndJoin(TqDbStreet::kJoinFree);
    }
    return copy;
}

}  // namespace

int TqDbStreet::startJunction(int& vertexIndex, ZcGePoint3d& running, int offset, int side,
                              int& resultSide, ZcGiWorldDraw* draw, ZcGeCircArc2d* arc,
                              const ZcGePoint3d& firstEnd) const {
    const bool onItself = m_f->start.join == kJoinSelf;
    const Partner partner(this, onItself, m_f->start.id);
    if (!partner.get()) return 0;
    const int o = std::abs(offset);
    const int met = partnerOffset(*this, *partner.get(), o);
    const TqRsStreetVertex* v0 = m_f->vertices[0].get();
    const TqRsStreetVertex* v1 = m_f->vertices[1].get();
    const ZcGePoint2d p0 = plan(v0->getVertex()), p1 = plan(v1->getVertex());
    // The first offset segment taken backwards, toward the junction.
    const ZcGeLineSeg2d joining(plan(firstEnd), plan(running));
    const ZcGeLineSeg2d axis(p0, p1);

    // The segment met (the street's own first segment passed over on a loop)
    // and the side of it the street arrives from.
    const int entry = segmentEntry(*partner.get(), p0, onItself ? 1 : 0);
    const int partnerCount = static_cast<int>(partner->m_f->vertices.size());
    if (entry < 1 || entry >= partnerCount) return 0;
    const ZcGePoint2d a = plan(partner->m_f->vertices[entry - 1]->getVertex());
    const TqRsStreetVertex* bVertex = partner->m_f->vertices[entry].get();
    const ZcGePoint2d b = plan(bVertex->getVertex());
    ZcGeVector2d normal = leftNormal(a, b);
    const int outermost = getWidthNum() - 1;
    const double sideRadius = side > 0 ? m_f->start.leftRadius : m_f->start.rightRadius;
    const int lastUsable = partnerCount - 1 - (partner->m_f->end.continued ? 1 : 0);
    if (entry < lastUsable && bVertex->getJoinType() == kTqJoinRounded) {
        // Near a rounded corner of the street met the side is taken on its
        // axis with the corner arc.
        const ZcGePoint2d c = plan(partner->m_f->vertices[entry + 1]->getVertex());
        ZcGeCircArc2d corner;
        if (tqcvstreet::filletTT(a, b, c, sideRadius + v0->getWidth(outermost, side), corner) ==
            1) {
            ZcGePoint2d s0, s1, s2;
            tqcvstreet::cornerSamples(corner, s0, s1, s2);
            double bulge = 0.0;
            tqutGetBulgeFrom3Point(s0, s1, s2, &bulge);
            ZcDbPolyline around;
            around.addVertexAt(0, a);
            around.addVertexAt(1, b, bulge);
            around.addVertexAt(2, c);
            ZcGePoint3d closest;
            double param = 0.0;
            ZcGeVector3d derivative;
            if (around.getClosestPointTo(lifted(p1), closest, false) == Zcad::eOk &&
                around.getParamAtPoint(closest, param) == Zcad::eOk &&
                around.getFirstDeriv(param, derivative) == Zcad::eOk)
                normal = ZcGeVector2d(-derivative.y, derivative.x);
        }
    }
    const double radius = sideRadius + v0->getWidth(outermost, side) - v0->getWidth(o, side);
    const ZcGeVector2d ahead = p1 - p0;
    if (!onItself && (normal.isZeroLength() || ahead.isZeroLength())) return 0;
    const int direction = angleBetween(ahead, normal) < kPi / 2 ? 1 : -1;

    // On a loop the search starts past the street's own first segment; a
    // search that finds nothing leaves that hint, so success is told by the
    // arc it sets.
    int found = onItself ? 1 : -1;
    ZcGeLineSeg2d piece;
    // A sharp junction (radius 0) is a point arc too, at a point of the
    // drawing: the arc left unset lies far beyond any.
    const ZcGePoint2d unset(1e300, 1e300);
    ZcGeCircArc2d junction = pointArc(unset);
    const int segmentCount = partnerCount - (partner->m_f->end.continued ? 1 : 0);
    partner->closestArcOffsetTo(axis, p0, joining, -side, radius, met, found, piece, junction,
                                direction, segmentCount);
    if (!onItself && found < 0) {
        if (const auto copy = unjoinedCopy(*partner.get()))
            copy->closestArcOffsetTo(axis, p0, joining, -side, radius, met, found, piece, junction,
                                     direction, segmentCount);
    }
    if (onItself && isPointArc(junction) && junction.center().x == unset.x) {
        // No junction found on the loop: the start stays free.
        vertexIndex = -1;
        resultSide = 0;
        return 1;
    }
    if (found < 0) return 0;

    ZcGePoint2d start, middle, end;
    tqcvstreet::cornerSamples(junction, start, middle, end);
    if (arc) *arc = junction;
    if (draw && !isPointArc(junction))
        localDrawArc(lifted(start), lifted(middle), lifted(end), draw,
                     static_cast<ZcDb::LineWeight>(v1->getThickness(o)), v1->getLineType(o), 1.0);
    running = lifted(offset > 0 ? start : end);
    vertexIndex = found;
    resultSide = direction;
    return 1;
}

int TqDbStreet::endJunction(int& vertexIndex, ZcGePoint3d& running, int offset, int side,
                            int& resultSide, ZcGiWorldDraw* draw, ZcGeLineSeg2d* line,
                            ZcGeCircArc2d* arc, const ZcGePoint3d& from,
                            const ZcGePoint3d& end) const {
    const bool onItself = m_f->end.join == kJoinSelf;
    const Partner partner(this, onItself, m_f->end.id);
    if (!partner.get()) return 0;
    const int o = std::abs(offset);
    const int met = partnerOffset(*this, *partner.get(), o);
    const int count = static_cast<int>(m_f->vertices.size());
    const TqRsStreetVertex* last = m_f->vertices[count - 1].get();
    const ZcGePoint2d p = plan(m_f->vertices[count - 2]->getVertex());
    const ZcGePoint2d l = plan(last->getVertex());
    const ZcGeLineSeg2d joining(plan(from), plan(end));
    const ZcGeLineSeg2d axis(p, l);

    const int entry = segmentEntry(*partner.get(), l, 0);
    const int partnerCount = static_cast<int>(partner->m_f->vertices.size());
    if (entry < 1 || entry >= partnerCount) return 0;
    const ZcGeVector2d normal = leftNormal(plan(partner->m_f->vertices[entry - 1]->getVertex()),
                                           plan(partner->m_f->vertices[entry]->getVertex()));
    const ZcGeVector2d back = p - l;
    const int outermost = getWidthNum() - 1;
    const double radius = (side > 0 ? m_f->end.leftRadius : m_f->end.rightRadius) +
                          last->getWidth(outermost, side) - last->getWidth(o, side);
    const bool toward = angleBetween(back, normal) < kPi / 2;

    int found = -1;
    int direction = toward ? 1 : -1;
    bool withArc = true;
    ZcGeLineSeg2d piece;
    ZcGeCircArc2d junction = pointArc(ZcGePoint2d::kOrigin);
    if (onItself) {
        const int segments = numVerts() - 2;
        const bool closed =
            l.distanceTo(plan(m_f->vertices[0]->getVertex())) < ZcGeContext::gTol.equalPoint();
        if (closed && side == -direction) {
            // The end of a ring meets its own start offset straight on.
            withArc = false;
            direction = side;
            closestOffsetTo(l, joining, met, found, piece, side, segments);
        } else {
            closestArcOffsetTo(axis, l, joining, side, radius, met, found, piece, junction,
                               direction, segments);
        }
    } else {
        partner->closestArcOffsetTo(axis, l, joining, side, radius, met, found, piece, junction,
                                    direction, partner->numVerts());
        if (found < 0) {
            if (const auto copy = unjoinedCopy(*partner.get()))
                copy->closestArcOffsetTo(axis, l, joining, side, radius, met, found, piece,
                                         junction, direction, partner->numVerts());
        }
    }
    if (found < 0) return 0;

    // J on this street's offset, Z on the offset met; without an arc both
    // are where the offset line meets the piece met.
    ZcGePoint2d j, m, z;
    if (withArc) {
        tqcvstreet::cornerSamples(junction, j, m, z);
    } else {
        if (!tqcvstreet::meet(joining.startPoint(), joining.endPoint(), piece.startPoint(),
                              piece.endPoint(), j))
            j = plan(end);
        m = z = j;
        junction = pointArc(j);
    }

    if (draw) {
        const auto weight = static_cast<ZcDb::LineWeight>(last->getThickness(o));
        const ZcDbObjectId lineType = last->getLineType(o);
        const double scale = last->getScale(o);
        auto drawArc = [&] {
            if (j.distanceTo(z) <= ZcGeContext::gTol.equalPoint()) return;
            if (!isPointArc(junction) && junction.isOn(m))
                localDrawArc(lifted(j), lifted(m), lifted(z), draw, weight, lineType, scale);
            else
                localDrawLine(lifted(j), lifted(z), draw, weight, lineType, scale);
        };
        int startFree = 1, endFree = 1;
        if (findIntersectionPoints(count - 1, side, offset, startFree, endFree, from, lifted(j),
                                   draw) != 0) {
            if (endFree) drawArc();
        } else {
            drawArc();
            localDrawLine(from, lifted(j), draw, weight, lineType, scale);
        }
    }
    running = lifted(offset > 0 ? z : j);
    if (line) line->set(plan(from), j);
    if (arc) *arc = junction;
    vertexIndex = found;
    resultSide = direction;
    return 1;
}
