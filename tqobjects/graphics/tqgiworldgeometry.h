#pragma once
// The geometry of the recording drawing context: each primitive becomes the
// matching host entity (line work, arcs, circles, texts, meshes, or a clone
// of a whole entity), carried to world coordinates by the accumulated model
// transform, given the recorder's traits and appended to its list. Pushed
// clip boundaries cut polylines, polygons and the faces of meshes and shells,
// and filter circles and text characters; clipping works in model
// coordinates, seen along the Z axis.
//
// Circles against a boundary: one whose centre lies inside or on the
// boundary is dropped when it meets the boundary's edges; one whose centre
// lies outside is kept whole when it crosses the edges and dropped when it
// does not (it then lies wholly outside).
//
// Meshes and shells against boundaries: one that lies inside them is
// captured whole as without boundaries. Otherwise each face (a grid cell, or
// a shell face of three or four corners) becomes 3D faces: a face inside
// stays whole, one across a boundary is cut to the part inside, its cut
// points taking their height from the face's plane; the pieces show only
// the edges that were the face's own, not the cut or their diagonals.
#include <vector>

#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/gi/zgiclipboundary.h"
#include "zrx/gi/zgiworldgeometry.h"
#include "zrx/rx/zcarray.h"

class TqGiWorldDraw;
class ZcDbEntity;
class ZcDbPolyline;

class TqGiWorldGeometry : public ZcGiWorldGeometry {
public:
    explicit TqGiWorldGeometry(TqGiWorldDraw* pOwner);
    TqGiWorldGeometry(const TqGiWorldGeometry&) = delete;
    TqGiWorldGeometry& operator=(const TqGiWorldGeometry&) = delete;
    ~TqGiWorldGeometry() override;

    void getModelToWorldTransform(ZcGeMatrix3d& xform) const override;
    void getWorldToModelTransform(ZcGeMatrix3d& xform) const override;
    // The translation by the vector; a zero vector is refused.
    bool pushModelTransform(const ZcGeVector3d& vector) override;
    bool pushModelTransform(const ZcGeMatrix3d& xform) override;
    bool popModelTransform() override;
    ZcGeMatrix3d pushPositionTransform(ZcGiPositionTransformBehavior behavior,
                                       const ZcGePoint3d& offset) override;
    ZcGeMatrix3d pushPositionTransform(ZcGiPositionTransformBehavior behavior,
                                       const ZcGePoint2d& offset) override;
    ZcGeMatrix3d pushScaleTransform(ZcGiScaleTransformBehavior behavior,
                                    const ZcGePoint3d& extents) override;
    ZcGeMatrix3d pushScaleTransform(ZcGiScaleTransformBehavior behavior,
                                    const ZcGePoint2d& extents) override;
    ZcGeMatrix3d pushOrientationTransform(ZcGiOrientationTransformBehavior behavior) override;

    bool circle(const ZcGePoint3d& center, double radius,
                const ZcGeVector3d& normal) const override;
    bool circle(const ZcGePoint3d& p1, const ZcGePoint3d& p2, const ZcGePoint3d& p3) const override;
    bool circularArc(const ZcGePoint3d& center, double radius, const ZcGeVector3d& normal,
                     const ZcGeVector3d& startVector, double sweepAngle,
                     ZcGiArcType arcType = kZcGiArcSimple) const override;
    bool circularArc(const ZcGePoint3d& start, const ZcGePoint3d& point, const ZcGePoint3d& end,
                     ZcGiArcType arcType = kZcGiArcSimple) const override;
    bool polyline(const ZcGiPolyline& polylineObj) const override;
    bool polyline(std::uint32_t nbPoints, const ZcGePoint3d* vertexList,
                  const ZcGeVector3d* normal = nullptr,
                  ZcGsMarker baseSubEntMarker = -1) const override;
    bool polyPolyline(std::uint32_t nbPolylines, const ZcGiPolyline* polylines) const override;
    bool polygon(std::uint32_t nbPoints, const ZcGePoint3d* vertexList) const override;
    bool polyPolygon(std::uint32_t numPolygonIndices, const std::uint32_t* numPolygonPositions,
                     const ZcGePoint3d* polygonPositions, const std::uint32_t* numPolygonPoints,
                     const ZcGePoint3d* polygonPoints) const override;
    bool mesh(std::uint32_t rows, std::uint32_t columns, const ZcGePoint3d* vertexList,
              const ZcGiEdgeData* edgeData = nullptr, const ZcGiFaceData* faceData = nullptr,
              const ZcGiVertexData* vertexData = nullptr,
              bool autoGenerateNormals = true) const override;
    bool shell(std::uint32_t nbVertex, const ZcGePoint3d* vertexList, std::uint32_t faceListSize,
               const std::int32_t* faceList, const ZcGiEdgeData* edgeData = nullptr,
               const ZcGiFaceData* faceData = nullptr, const ZcGiVertexData* vertexData = nullptr,
               const resbuf* resBuf = nullptr, bool autoGenerateNormals = true) const override;
    bool text(const ZcGePoint3d& position, const ZcGeVector3d& normal,
              const ZcGeVector3d& direction, const ZCHAR* msg, std::int32_t length, bool raw,
              const ZcGiTextStyle& textStyle) const override;
    bool text(const ZcGePoint3d& position, const ZcGeVector3d& normal,
              const ZcGeVector3d& direction, double height, double width, double oblique,
              const ZCHAR* msg) const override;
    bool xline(const ZcGePoint3d& p1, const ZcGePoint3d& p2) const override;
    // The ray runs from the base point through the second point.
    bool ray(const ZcGePoint3d& base, const ZcGePoint3d& through) const override;
    bool pline(const ZcDbPolyline& lwBuf, std::uint32_t fromIndex = 0,
               std::uint32_t numSegs = 0) const override;
    bool draw(ZcGiDrawable* drawable) const override;
    bool image(const void*, const ZcGePoint3d&, const ZcGeVector3d&,
               const ZcGeVector3d&) const override {
        return true;
    }
    bool rowOfDots(int, const ZcGePoint3d&, const ZcGeVector3d&) const override { return true; }
    // Captured as a polyline of sampled points (clipped as polylines are).
    bool ellipticalArc(const ZcGePoint3d& center, const ZcGeVector3d& normal, double majorRadius,
                       double minorRadius, double startAngle, double endAngle, double tiltAngle,
                       ZcGiArcType arcType = kZcGiArcSimple) const override;
    // Refused for a zero normal or fewer than two points; a copy is kept.
    bool pushClipBoundary(ZcGiClipBoundary* boundary) override;
    void popClipBoundary() override;
    void setExtents(ZcGePoint3d*) const override {}
    void startAttributesSegment() override {}

    // Replaces the model transform and empties the transform stack.
    virtual void setModelTransform(const ZcGeMatrix3d& xform);

    int clipBoundaryCount() const { return m_clips.length(); }
    // The closed contour of a boundary in model coordinates.
    static ZcGePolyline3d clipContour(const ZcGiClipBoundary& boundary);

private:
    using Points = ZcArray<ZcGePoint3d>;

    // Transforms, gives the traits and appends.
    void finish(ZcDbEntity* pEnt) const;
    // Colour, layer, linetype, linetype scale and lineweight of the traits.
    void giveTraits(ZcDbEntity* pEnt) const;
    // Location against every boundary: true when inside or on all of them.
    bool insideAll(const ZcGePoint3d& point) const;
    std::vector<Points> clipPolyline(const Points& points) const;
    std::vector<Points> clipPolygon(const Points& points) const;
    // A face of a mesh or shell against the clip boundaries (see above).
    void captureFace(const Points& corners) const;
    void buildLightweight(const Points& points, const ZcArray<double>& bulges) const;
    void build3d(const Points& points) const;
    void buildSolid(const Points& points, const ZcArray<double>& bulges) const;
    bool captureCircle(const ZcGePoint3d& centre, double radius,
                       const class ZcGeCircArc3d& test) const;
    bool captureArc(const class ZcGeCircArc3d& arc, ZcGiArcType arcType) const;
    bool captureText(const ZcGePoint3d& position, const ZcGeVector3d& normal,
                     const ZcGeVector3d& direction, const ZCHAR* msg, const ZcGiTextStyle& measure,
                     ZcDbObjectId style) const;

    TqGiWorldDraw* m_pOwner;
    ZcGeMatrix3d m_model;
    std::vector<ZcGeMatrix3d> m_transforms;
    ZcArray<ZcGiClipBoundary*> m_clips;
};
