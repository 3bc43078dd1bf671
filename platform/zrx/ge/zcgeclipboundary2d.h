#pragma once
// A convex clip boundary of the plane (a rectangle from two corners, or a
// convex polygon of three or more points in either turning sense) that clips
// polygons and polylines.
//
// Clipped vertices come with labels, one per vertex. A polyline's clip is
// the list of its runs inside the boundary, one after another; the first
// vertex of each run carries the index of the boundary edge it enters
// through (edge i joins boundary point i to i + 1; a run that starts at the
// polyline's own first vertex inside the boundary carries the index of the
// edge nearest that vertex), every other vertex -1. A polygon's clip is one
// polygon; vertices that the boundary made carry their edge's index, the
// polygon's own vertices -1.
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgeentity2d.h"

class ZcGeClipBoundary2d : public ZcGeEntity2d {
public:
    ZcGeClipBoundary2d() = default;
    ZcGeClipBoundary2d(const ZcGePoint2d& cornerA, const ZcGePoint2d& cornerB);
    explicit ZcGeClipBoundary2d(const ZcGePoint2dArray& clipBoundary);

    ZcGe::ClipError set(const ZcGePoint2d& cornerA, const ZcGePoint2d& cornerB);
    // eInvalidClipBoundary for fewer than three points, a non-convex or a degenerate polygon.
    ZcGe::ClipError set(const ZcGePoint2dArray& clipBoundary);

    ZcGe::ClipError clipPolygon(const ZcGePoint2dArray& rawVertices,
                                ZcGePoint2dArray& clippedVertices,
                                ZcGe::ClipCondition& clipCondition,
                                ZcGeIntArray* pClippedSegmentSourceLabel = nullptr) const;
    ZcGe::ClipError clipPolyline(const ZcGePoint2dArray& rawVertices,
                                 ZcGePoint2dArray& clippedVertices,
                                 ZcGe::ClipCondition& clipCondition,
                                 ZcGeIntArray* pClippedSegmentSourceLabel = nullptr) const;

    ZcGe::EntityId type() const override { return ZcGe::kClipBoundary2d; }
    ZcGeEntity2d* copy() const override { return new ZcGeClipBoundary2d(*this); }
    // Inside or on the boundary.
    bool isOn(const ZcGePoint2d& point, const ZcGeTol& tol = ZcGeContext::gTol) const override;
    ZcGeEntity2d& transformBy(const ZcGeMatrix2d& m) override;

private:
    // Signed distance inside edge i (positive inside).
    double inside(int edge, const ZcGePoint2d& p) const;
    // How often a closed run of vertices winds about the boundary's centre.
    int windingAbout(const ZcGePoint2dArray& vertices, bool closed) const;

    ZcGePoint2dArray mPoints;  // counter-clockwise
    bool mValid = false;
};
