// A trench run's preview: a small three-dimensional sketch of the trench
// near one end of the run, the outline at that end and one a little inside,
// the pipes between them and the dimensions of the pipes' clearances,
// bedding and backfill, for the editor of a run to show.
#include <algorithm>
#include <cmath>
#include <memory>

#include "../internal/tqnttrenchsketch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbextents.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace {

using SegmentParams = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

// Values below this are not dimensioned.
constexpr double kPreviewTolerance = 1e-10;
// The inner outline stands this far from the end, or halfway along a
// shorter run.
constexpr double kPreviewDepth = 2.0;
constexpr double kLabelGap = 0.1;

ZcGePoint2d previewPlan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// The middle of an outline's x-extents; 0 for an outline without any.
double middleX(const ZcDbPolyline& outline) {
    ZcDbExtents extents;
    if (outline.numVerts() == 0 || outline.getGeomExtents(extents) != Zcad::eOk) return 0;
    return (extents.minPoint().x + extents.maxPoint().x) / 2;
}

// Moves the outline by -shift in its own x and stands it across world X:
// its x along world Y, its elevations along world Z.
void standAcross(ZcDbPolyline& outline, double shift) {
    for (unsigned i = 0; i < outline.numVerts(); ++i) {
        ZcGePoint2d p;
        outline.getPointAt(i, p);
        outline.setPointAt(i, ZcGePoint2d(p.x - shift, p.y));
    }
    outline.setNormal(ZcGeVector3d::kXAxis);
}

// A pipe's place across the trench: its plan distance from the reference,
// signed by the side of the first pipe's direction.
double across(const ZcGeVector2d& direction, const ZcGeVector2d& offset) {
    return TqRsNetTrenchSegment::signByVectors(direction, offset) * offset.length();
}

}  // namespace

void TqRsNetTrenchSegment::getPreviewEntities(ZcArray<void*>& entities, int fromStart,
                                              int highlighted) const {
    assertReadEnabled();
    const ZcDbPolyline& end = fromStart ? m_startSection : m_endSection;
    // A run never calculated has nothing to show.
    if (m_pipes.empty() || end.numVerts() == 0) return;
    std::unique_ptr<ZcDbPolyline> a(static_cast<ZcDbPolyline*>(end.clone()));
    const double d = m_length < kPreviewDepth ? m_length / 2 : kPreviewDepth;
    const double inner = fromStart ? d : -d;
    ZcArray<void*> offset;
    getOffsetSection(offset, d, fromStart);
    std::unique_ptr<ZcDbPolyline> b(
        offset.length() > 0 ? static_cast<ZcDbPolyline*>(static_cast<ZcDbEntity*>(offset[0]))
                            : new ZcDbPolyline());
    const double fA = middleX(*a), fB = middleX(*b);
    standAcross(*a, fA);
    standAcross(*b, fB);

    // The edges between the outlines' top corners and outer bottom corners.
    double aEnd = 0, bEnd = 0;
    a->getEndParam(aEnd);
    const bool bHasPoints = b->numVerts() > 0 && b->getEndParam(bEnd) == Zcad::eOk;
    ZcArray<void*> edges;
    for (double m = 0; m <= aEnd; m += 1.0) {
        if (m > 1 && m < aEnd - 2) continue;
        ZcGePoint3d p1, p2;
        if (a->getPointAtParam(m, p1) != Zcad::eOk || !bHasPoints) continue;
        const Zcad::ErrorStatus es =
            m <= 1 ? b->getPointAtParam(m, p2) : b->getPointAtParam(bEnd - (aEnd - m), p2);
        if (es != Zcad::eOk && b->getClosestPointTo(p1, p2) != Zcad::eOk) continue;
        p2.x = inner;
        tqnt::appendSketchLine(edges, p1, p2);
    }
    b->setElevation(inner);
    entities.append(edges);
    entities.append(static_cast<ZcDbEntity*>(a.release()));
    entities.append(static_cast<ZcDbEntity*>(b.release()));

    // Where each pipe crosses the line across the axis at the inner outline.
    const double along = fromStart ? d : m_length - d;
    std::unique_ptr<ZcDbPolyline> axis(upAx());
    ZcGePoint3d at;
    ZcGeVector3d axisDirection;
    const bool haveCut = axis && axis->getPointAtDist(along, at) == Zcad::eOk &&
                         axis->getFirstDeriv(at, axisDirection) == Zcad::eOk;
    const SegmentParams* first = m_pipes.front();
    const ZcGeVector2d u =
        previewPlan(first->m_endPipeCoordinate) - previewPlan(first->m_startPipeCoordinate);
    std::vector<bool> crosses(m_pipes.size(), false);
    std::vector<ZcGePoint3d> crossings(m_pipes.size());
    int reference = -1;
    if (haveCut) {
        const ZcGeLine2d cut(previewPlan(at),
                             ZcGeVector2d(axisDirection.x, axisDirection.y).perpVector());
        for (std::size_t n = 0; n < m_pipes.size(); ++n) {
            const SegmentParams* p = m_pipes[n];
            const ZcGeLineSeg2d line(previewPlan(p->m_startPipeCoordinate),
                                     previewPlan(p->m_endPipeCoordinate));
            ZcGePoint2d c;
            if (!line.intersectWith(cut, c)) continue;
            ZcGePoint3d x(c.x, c.y, 0);
            calculateZInPoint(p->m_startPipeCoordinate, p->m_endPipeCoordinate, x);
            crossings[n] = x;
            crosses[n] = true;
            if (reference < 0) reference = static_cast<int>(n);
        }
    }

    // The pipes: a cylinder each from the end outline to the inner one. A
    // pipe that does not reach the inner outline gets none.
    const ZcGePoint3d firstEnd =
        fromStart ? first->m_startPipeCoordinate : first->m_endPipeCoordinate;
    std::vector<ZcGePoint3d> near(m_pipes.size());
    for (std::size_t n = 0; n < m_pipes.size(); ++n) {
        const SegmentParams* p = m_pipes[n];
        const ZcGePoint3d own = fromStart ? p->m_startPipeCoordinate : p->m_endPipeCoordinate;
        const double r = p->m_pipeDiameter / 2;
        near[n] =
            ZcGePoint3d(0, across(u, previewPlan(own) - previewPlan(firstEnd)) - fA, own.z + r);
        if (!crosses[n] || r <= 0) continue;
        const ZcGePoint3d& x = crossings[n];
        const ZcGePoint3d farCentre(
            inner,
            across(u,
                   previewPlan(x) - previewPlan(crossings[static_cast<std::size_t>(reference)])) -
                fB,
            x.z + r);
        const ZcGeVector3d toFar = farCentre - near[n];
        if (toFar.isZeroLength()) continue;
        auto* cylinder = new ZcDbCircle(near[n], toFar.normal(), r);
        cylinder->setThickness(toFar.length());
        if (static_cast<int>(n) == highlighted) cylinder->setColor(m_highlightColor);
        entities.append(static_cast<ZcDbEntity*>(cylinder));
    }

    // The dimensions: working clearances, then beddings, then backfills.
    using P = ZcGePoint3d;
    const ZcGeVector3d X = ZcGeVector3d::kXAxis, Y = ZcGeVector3d::kYAxis, Z = ZcGeVector3d::kZAxis;
    const double g = fromStart ? -1.0 : 1.0;
    const double e = tqnt::kSketchExtensionReach, o = tqnt::kSketchDimensionOffset, gap = kLabelGap;
    for (std::size_t n = 0; n < m_pipes.size(); ++n) {
        const double w = m_pipes[n]->m_workZone;
        if (w < kPreviewTolerance) continue;
        const double r = m_pipes[n]->m_pipeDiameter / 2, y = near[n].y, z = near[n].z;
        tqnt::appendSketchDimension(entities,
                                    {{{P(0, y - r, z - r), P(e * g, y - r, z - r)},
                                      {P(0, y - r - w, z - r), P(e * g, y - r - w, z - r)}},
                                     {P(o * g, y - r, z - r), P(o * g, y - r - w, z - r)},
                                     {P(o * g, y - r, z - r), P(o * g, y - r - w, z - r)},
                                     Z,
                                     w,
                                     P(o * g, y - r - w / 2, z - r),
                                     Z,
                                     fromStart ? -Y : Y,
                                     ZcDbMText::kBottomCenter});
    }
    for (std::size_t n = 0; n < m_pipes.size(); ++n) {
        const double b = m_pipes[n]->m_pouringHeight;
        if (b < kPreviewTolerance) continue;
        const double r = m_pipes[n]->m_pipeDiameter / 2, y = near[n].y, z = near[n].z;
        const double v = y - m_pipes[n]->m_workZone - o;
        tqnt::appendSketchDimension(entities, {{{P(0, y, z - r), P(0, v - gap, z - r)},
                                                {P(0, y, z - r - b), P(0, v - gap, z - r - b)}},
                                               {P(0, v, z - r), P(0, v, z - r - b - e)},
                                               {P(0, v, z - r), P(0, v, z - r - b)},
                                               X,
                                               b,
                                               P(0, v, z - r - b - gap),
                                               fromStart ? -X : X,
                                               Z,
                                               ZcDbMText::kBottomRight});
    }
    for (std::size_t n = 0; n < m_pipes.size(); ++n) {
        const double f = m_pipes[n]->m_filingUpHeight;
        if (f < kPreviewTolerance) continue;
        const double r = m_pipes[n]->m_pipeDiameter / 2, y = near[n].y, z = near[n].z;
        const double v = y - m_pipes[n]->m_workZone - o;
        tqnt::appendSketchDimension(entities, {{{P(0, y, z + r), P(0, v - gap, z + r)},
                                                {P(0, y, z + r + f), P(0, v - gap, z + r + f)}},
                                               {P(0, v, z + r), P(0, v, z + r + f + e)},
                                               {P(0, v, z + r), P(0, v, z + r + f)},
                                               X,
                                               f,
                                               P(0, v, z + r + f + gap),
                                               fromStart ? -X : X,
                                               Z,
                                               ZcDbMText::kBottomLeft});
    }
}
