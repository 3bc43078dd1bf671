// A trench run in plan: the outline of the trench's top edges, the axis
// along its middle, the point test and the meeting test by which the trench
// picks and joins runs, and the clipping of contours for its drawing.
#include <cmath>
#include <memory>
#include <numbers>

#include "tqmathematics/tqmtmathematics.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

using SegmentParams = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

// Both run ends get their plan width from the stored section outlines: the least and greatest
// section x are laid off from the first pipe's end points, which gives a four-cornered contour.
// The axis, the drawing, the point test and the meeting test each build that contour afresh
// through upContour and treat null as nothing to work on. The sections must therefore have been
// calculated since the pipes last changed, and the order of the pipes matters, as the first one is
// the origin of section x. The two static polyline functions use no run at all.
ZcGePoint2d contourPlan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// The least and greatest x of an outline's vertices; false for no vertices.
bool outlineXRange(const ZcDbPolyline& outline, double& least, double& greatest) {
    if (outline.numVerts() == 0) return false;
    least = 1e10;
    greatest = -1e10;
    for (unsigned i = 0; i < outline.numVerts(); ++i) {
        ZcGePoint2d p;
        outline.getPointAt(i, p);
        least = std::min(least, p.x);
        greatest = std::max(greatest, p.x);
    }
    return true;
}

// Takes the vertices only: arcs become straight edges, and the last point joins the first only
// where the polyline repeats it as a vertex, as upContour does.
ZcGePoint2dArray contourVertices(const ZcDbPolyline* polyline) {
    ZcGePoint2dArray points;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        ZcGePoint2d p;
        polyline->getPointAt(i, p);
        points.append(p);
    }
    return points;
}

}  // namespace

// The angle runs from w to v and is brought into 0 to 2 pi before the comparison. For v = (1, 0)
// and w = (0, 1) it is 3/2 pi, so the result is 1; for w = (0, -1) it is pi/2 and the result is
// -1. Equal directions give -1, opposite ones 1.
int TqRsNetTrenchSegment::signByVectors(ZcGeVector2d v, ZcGeVector2d w) {
    double angle = std::atan2(w.x * v.y - w.y * v.x, w.x * v.x + w.y * v.y);
    if (angle < 0) angle += 2 * std::numbers::pi;
    return angle >= std::numbers::pi ? 1 : -1;
}

ZcDbPolyline* TqRsNetTrenchSegment::upContour() const {
    assertReadEnabled();
    // A run never calculated has no outlines: it has no contour either,
    // rather than one at 1e10 that would be drawn and clipped.
    double startLeast = 0, startGreatest = 0, endLeast = 0, endGreatest = 0;
    if (m_pipes.empty() || !outlineXRange(m_startSection, startLeast, startGreatest) ||
        !outlineXRange(m_endSection, endLeast, endGreatest))
        return nullptr;
    const SegmentParams* first = m_pipes.front();
    const ZcGePoint2d s = contourPlan(first->m_startPipeCoordinate);
    const ZcGePoint2d e = contourPlan(first->m_endPipeCoordinate);
    // A pipe without length in plan has no direction to lay the widths off from.
    if (s.distanceTo(e) <= 0) return nullptr;
    const ZcGeVector2d u = (e - s).normal();
    ZcGeVector2d a = u.perpVector(), b = a;
    // With two or more pipes the ends follow the line from the first pipe to the second, so they
    // can be skew to the run. Further pipes count only through the section's x range. A single
    // pipe keeps ends square to it.
    if (m_pipes.size() >= 2) {
        const SegmentParams* second = m_pipes[1];
        // Both across vectors point to the left of the first pipe, the side
        // of positive section x.
        auto across = [&](const ZcGePoint2d& from, const ZcGePoint2d& to) {
            ZcGeVector2d v = to - from;
            if (v.length() <= 0) return u.perpVector();
            v = v.normal();
            return signByVectors(u, v) == 1 ? v : -v;
        };
        a = across(s, contourPlan(second->m_startPipeCoordinate));
        b = across(e, contourPlan(second->m_endPipeCoordinate));
    }
    // A pipe from (0, 0) to (10, 0) with section x from -1 to 2 at both ends gives the corners (0,
    // 2), (0, -1), (10, -1) and (10, 2).
    const ZcGePoint2d c0 = s + a * startGreatest;
    const ZcGePoint2d c1 = s + a * startLeast;
    ZcGePoint2d c2 = e + b * endLeast;
    ZcGePoint2d c3 = e + b * endGreatest;
    ZcGePoint2d crossing;
    // In a simple four-sided outline the diagonals c0-c2 and c1-c3 cross. When they don't, the two
    // end corners change places so that the long sides do not cross each other.
    if (!ZcGeLineSeg2d(c0, c2).intersectWith(ZcGeLineSeg2d(c1, c3), crossing)) std::swap(c2, c3);
    auto* contour = new ZcDbPolyline();
    // The first corner is repeated to close the outline. Parameters 0 to 1 are the start edge and
    // 2 to 3 the end edge, also after the swap; upAx relies on this.
    const ZcGePoint2d corners[5] = {c0, c1, c2, c3, c0};
    for (unsigned i = 0; i < 5; ++i) contour->addVertexAt(i, corners[i]);
    return contour;
}

ZcDbPolyline* TqRsNetTrenchSegment::upAx() const {
    std::unique_ptr<ZcDbPolyline> contour(upContour());
    if (!contour) return nullptr;
    ZcGePoint3d from, to;
    // The parameters 0.5 and 2.5 are the middles of the start and end edges, so the axis always
    // runs from the run's start to its end.
    contour->getPointAtParam(0.5, from);
    contour->getPointAtParam(2.5, to);
    auto* axis = new ZcDbPolyline();
    axis->addVertexAt(0, contourPlan(from));
    axis->addVertexAt(1, contourPlan(to));
    return axis;
}

bool TqRsNetTrenchSegment::subWorldDraw(ZcGiWorldDraw* draw) {
    std::unique_ptr<ZcDbPolyline> contour(upContour());
    if (contour) draw->geometry().draw(contour.get());
    return true;
}

int TqRsNetTrenchSegment::isPointInside(const ZcGePoint3d& point, double tolerance) const {
    std::unique_ptr<ZcDbPolyline> contour(upContour());
    if (!contour) return 0;
    // The contour lies at z 0, so the point is flattened too; otherwise its elevation would count
    // in the distance below.
    const ZcGePoint3d flat(point.x, point.y, 0);
    ZcGePoint3dArray vertices;
    for (const ZcGePoint2d& p : contourVertices(contour.get()))
        vertices.append(ZcGePoint3d(p.x, p.y, 0));
    const ZcGePolyline3d outline(vertices);
    TqMtMathematics maths;
    int location = 0;
    if (maths.tqmtPointLocationContour(outline, flat, location) == 0 &&
        (location == 1 || location == 2))
        return 1;
    // The distance test takes in points just outside: with an edge at y = 2 and a tolerance of
    // 0.1, the point y = 2.05 is accepted. A tolerance of zero leaves only the location test.
    if (tolerance > 1e-10 && outline.closestPointTo(flat).distanceTo(flat) <= tolerance) return 1;
    return 0;
}

int TqRsNetTrenchSegment::isCanJoinTo(const TqRsNetTrenchSegment* other) const {
    if (!other) return 0;
    std::unique_ptr<ZcDbPolyline> mine(upContour());
    std::unique_ptr<ZcDbPolyline> theirs(other->upContour());
    if (!mine || !theirs) return 0;
    ZcGePoint3dArray points;
    // Neither outline is extended, so only points where the drawn edges themselves meet count.
    if (mine->intersectWith(theirs.get(), ZcDb::kOnBothOperands, points) != Zcad::eOk) return 0;
    return points.length() > 0 ? 1 : 0;
}

// Works on endless lines through the edges, so 1 only says that a real intersection is worth
// computing. Edges shorter than 1e-10 are skipped because they define no line.
int TqRsNetTrenchSegment::isProbablyIntersects(const ZcDbPolyline* a, const ZcDbPolyline* b) {
    if (!a || !b) return 0;
    const ZcGePoint2dArray pa = contourVertices(a), pb = contourVertices(b);
    for (int i = 0; i + 1 < pa.length(); ++i) {
        if (pa[i].distanceTo(pa[i + 1]) < 1e-10) continue;
        const ZcGeLine2d la(pa[i], pa[i + 1]);
        for (int k = 0; k + 1 < pb.length(); ++k) {
            if (pb[k].distanceTo(pb[k + 1]) < 1e-10) continue;
            const ZcGeLine2d lb(pb[k], pb[k + 1]);
            // Lines in a plane meet unless parallel; parallel ones must lie
            // on each other.
            if (!la.isParallelTo(lb)) return 1;
            // One point is enough here, as parallel lines keep the same distance everywhere.
            if (la.closestPointTo(pb[k]).distanceTo(pb[k]) < 1e-10) return 1;
        }
    }
    return 0;
}

void TqRsNetTrenchSegment::getPolylinesPartsOutsidePolyline(const ZcDbPolyline* contour,
                                                            const ZcDbPolyline* polyline,
                                                            ZcArray<void*>& parts) {
    if (!contour || !polyline) return;
    ZcArray<void*> pieces;
    TqMtMathematics::tqmtClipPlines(contourVertices(contour), contourVertices(polyline), pieces,
                                    false);
    for (int i = 0; i < pieces.length(); ++i) {
        // The clipped pieces are owned here: each is freed once its points are copied into a
        // database polyline.
        std::unique_ptr<ZcGePolyline2d> piece(static_cast<ZcGePolyline2d*>(pieces[i]));
        auto* part = new ZcDbPolyline();
        for (int k = 0; k < piece->numFitPoints(); ++k)
            part->addVertexAt(static_cast<unsigned>(k), piece->fitPointAt(k));
        // A void pointer loses its type, so the conversion to ZcDbEntity happens first; whoever
        // reads the array must cast back to that same type.
        parts.append(static_cast<ZcDbEntity*>(part));
    }
}
