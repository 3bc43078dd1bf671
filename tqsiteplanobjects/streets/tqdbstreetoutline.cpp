// The outline of a street, one piece at a time. Offset 0 is the axis; the
// offset lines lie at the cumulative widths of the vertices, side +1 on the
// left of the centre line's direction, -1 on the right. A caller walks the
// vertices 0, 1, ... and carries the running point from piece to piece;
// each call computes the straight run that ends at the vertex and the
// corner arc there (or the street's start or end), and draws them when a
// drawing context is given.
//
// A joined start or end turns into the street met through its junction arc
// (tqdbstreetjunctions.cpp); a piece that other streets join is drawn with
// openings between their landing points (tqdbstreetopenings.cpp).
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "../internal/tqcvstreetplan.h"
#include "tqmathematics/tqgefillet.h"
#include "tqobjects/tqdbarc.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/gi/zgiworlddraw.h"

using tqcvstreet::angleBetween;
using tqcvstreet::kPi;
using tqcvstreet::leftNormal;
using tqcvstreet::lifted;
using tqcvstreet::plan;
using tqcvstreet::pointArc;

ZcGePoint3d TqDbStreet::offsetPoint(int vertex, const ZcGeVector2d& normal, int offset,
                                    int side) const {
    const TqRsStreetVertex* v = m_f->vertices[vertex].get();
    return v->getVertexOffset(ZcGeVector3d(normal.x * side, normal.y * side, 0.0),
                              v->getWidth(offset, side));
}

int TqDbStreet::calcStreet(int vertexIndex, ZcGePoint3d& running, int offset, int side,
                           ZcGiWorldDraw* draw, ZcGeLineSeg2d* line, ZcGeCircArc2d* arc) const {
    return localCalcStreet(vertexIndex, running, offset, side, draw, line, arc);
}

int TqDbStreet::localCalcStreet(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                                ZcGiWorldDraw* draw, ZcGeLineSeg2d* line,
                                ZcGeCircArc2d* arc) const {
    return outlinePiece(vertexIndex, running, offset, side, draw, line, arc, false);
}

int TqDbStreet::outlinePiece(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                             ZcGiWorldDraw* draw, ZcGeLineSeg2d* line, ZcGeCircArc2d* arc,
                             bool freeEnd) const {
    assertReadEnabled();
    if (arc) *arc = pointArc(ZcGePoint2d::kOrigin);
    const int s = side > 0 ? 1 : -1;
    side = -1;
    const int o = std::abs(offset);
    if (draw) draw->subEntityTraits().setTrueColor(getBorderColor(o));
    const int count = static_cast<int>(m_f->vertices.size());
    const bool dragging = draw && draw->isDragging();
    const int k = vertexIndex;
    if (k < 0 || k >= count) return 0;

    if (k == 0) {
        if (count < 2) return 1;
        const ZcGeVector2d n =
            leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex()));
        running = offsetPoint(0, n, o, s);
        if (dragging || m_f->start.join == kJoinFree || m_f->start.continued) {
            vertexIndex = -1;
            side = 0;
            return 1;
        }
        return startJunction(vertexIndex, running, offset, s, side, draw, arc,
                             offsetPoint(1, n, o, s));
    }

    const TqRsStreetVertex* vk = m_f->vertices[k].get();
    const ZcDb::LineWeight weight = static_cast<ZcDb::LineWeight>(vk->getThickness(o));
    const ZcDbObjectId lineType = vk->getLineType(o);
    const double scale = vk->getScale(o);

    if (k == count - 1) {
        const std::uint8_t endJoin = freeEnd ? kJoinFree : m_f->end.join;
        const ZcGePoint2d p = plan(m_f->vertices[k - 1]->getVertex());
        const ZcGePoint3d from = running;
        const ZcGePoint3d end = offsetPoint(k, leftNormal(p, plan(vk->getVertex())), o, s);
        running = end;
        if (!dragging && endJoin == kJoinOther) {
            ZcDbObjectPointer<TqDbStreet> met(m_f->end.id, ZcDb::kForRead);
            if (met.openStatus() != Zcad::eOk) {
                if (line) line->set(plan(from), plan(end));
                vertexIndex = -1;
                side = 0;
                return 0;
            }
        }
        if (dragging || endJoin == kJoinFree) {
            if (draw) {
                int startFree = 1, endFree = 1;
                if (findIntersectionPoints(k, s, offset, startFree, endFree, from, end, draw) == 0)
                    localDrawLine(from, end, draw, weight, lineType, scale);
            }
            if (line) line->set(plan(from), plan(end));
            vertexIndex = -1;
            side = 0;
            return 1;
        }
        return endJunction(vertexIndex, running, offset, s, side, draw, line, arc, from, end);
    }

    const ZcGePoint2d p = plan(m_f->vertices[k - 1]->getVertex());
    const ZcGePoint2d kp = plan(vk->getVertex());
    const ZcGePoint2d r = plan(m_f->vertices[k + 1]->getVertex());
    const ZcGeVector2d n1 = leftNormal(p, kp), n2 = leftNormal(kp, r);
    const ZcGePoint2d start = plan(running);
    const ZcGePoint2d e1 = plan(offsetPoint(k, n1, o, s));
    const ZcGeVector2d u = e1 - kp;
    const ZcGePoint2d a2 = plan(offsetPoint(k, n2, o, s));
    const ZcGePoint2d b2 = plan(offsetPoint(k + 1, n2, o, s));
    ZcGePoint2d x;
    bool straight = false;
    if (!tqcvstreet::cornerPoint(start, e1, a2, b2, false, x, straight)) return 0;
    const ZcGeVector2d next = r - kp;
    if (u.isZeroLength() || next.isZeroLength()) return 0;

    // The corner: an arc on the inside of the turn always, on the outside
    // for a rounded vertex; the arcs of one corner share their centre.
    const int outermost = getWidthNum() - 1;
    const bool onLine = ZcGeLine2d(p, r).isOn(kp);
    const bool inner = angleBetween(u, next) <= kPi / 2;
    bool hasArc = true;
    double radius = vk->getRadius();
    if (inner) {
        if (!onLine) radius += vk->getWidth(outermost, s) - vk->getWidth(o, s);
    } else if (vk->getJoinType() == kTqJoinRounded) {
        if (!onLine) radius += vk->getWidth(outermost, -s) + vk->getWidth(o, s);
    } else {
        hasArc = false;
    }
    ZcGePoint2d arcStart = x, arcMiddle = x, arcEnd = x;
    ZcGeCircArc2d fitted = pointArc(x);
    // A corner of no radius is sharp: the fitting would fail and lose the
    // whole line.
    if (hasArc && !straight && radius > ZcGeContext::gTol.equalPoint()) {
        if (!tqcvstreet::offsetCorner(start, x, b2, radius, fitted)) return 0;
        ZcGePoint2dArray samples;
        fitted.getSamplePoints(3, samples);
        arcStart = samples[0];
        arcMiddle = samples[1];
        arcEnd = samples[2];
    }

    if (draw) {
        int startFree = 1, endFree = 1;
        const int handled = findIntersectionPoints(k, s, offset, startFree, endFree, running,
                                                   lifted(arcStart), draw);
        if (!handled) localDrawLine(running, lifted(arcStart), draw, weight, lineType, scale);
        if (hasArc && (!handled || endFree) &&
            arcStart.distanceTo(arcEnd) > ZcGeContext::gTol.equalPoint()) {
            // What an opening leaves of the arc.
            ZcGeCircArc2d shown = fitted;
            trimArcByFindingIntersectionPoints(o, shown, handled ? 1 : 0);
            ZcGePoint2dArray points;
            shown.getSamplePoints(3, points);
            const TqDbArc drawn(lifted(points[0]), lifted(points[1]), lifted(points[2]));
            if (drawn.totalAngle() < kPi)
                localDrawArc(lifted(points[0]), lifted(points[1]), lifted(points[2]), draw, weight,
                             lineType, scale);
            else
                localDrawLine(lifted(points[0]), lifted(points[2]), draw, weight, lineType, scale);
        }
    }
    if (line) line->set(start, arcStart);
    if (arc && hasArc) *arc = straight ? pointArc(x) : fitted;
    running = lifted(!hasArc ? x : offset < 0 ? arcStart : arcEnd);
    vertexIndex = -1;
    side = 0;
    return 1;
}
