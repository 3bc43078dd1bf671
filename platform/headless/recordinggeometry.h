/*
 * Stands in for a display's geometry: entities draw through the ZcGiWorldGeometry interface, and
 * what they draw is handed to the owning RecordingWorldDraw as primitives. The object keeps the
 * state that depends on nesting, namely the current transform, the clip boundaries and the depth
 * of nested drawables, while colours and other traits are read from the owner. A drawing call
 * combines both at the moment it is made, so transforms, clips and traits must be set before it.
 */
#pragma once
// The geometry of the recording context: each primitive is captured with
// world points, the traits in force, the selection marker and the innermost
// clip boundary.
#include <vector>

#include "headless/recordedprimitive.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace tqheadless {

// A forward declaration is enough because only a reference is held here; the source file includes
// the full class.
class RecordingWorldDraw;

// Drawing methods are const in the interface, yet they record: the result goes into the owner
// through a reference, which constness does not cover. Transform and clip changes are not const
// and alter this object.
class RecordingGeometry : public ZcGiWorldGeometry {
public:
    // Only binds the reference. The owner passes itself from its own initialiser list, when it is
    // not yet fully built, so nothing may be called on it here.
    explicit RecordingGeometry(RecordingWorldDraw& owner) : m_owner(owner) {}

    void getModelToWorldTransform(ZcGeMatrix3d& xform) const override { xform = m_xform; }
    // The inverse is worked out on each call and not kept, so there is no second matrix to update
    // on push and pop.
    void getWorldToModelTransform(ZcGeMatrix3d& xform) const override { xform = m_xform.inverse(); }
    bool pushModelTransform(const ZcGeVector3d& normal) override;
    bool pushModelTransform(const ZcGeMatrix3d& xform) override;
    bool popModelTransform() override;
    ZcGeMatrix3d pushPositionTransform(ZcGiPositionTransformBehavior,
                                       const ZcGePoint3d& offset) override;
    ZcGeMatrix3d pushPositionTransform(ZcGiPositionTransformBehavior,
                                       const ZcGePoint2d& offset) override;
    ZcGeMatrix3d pushScaleTransform(ZcGiScaleTransformBehavior,
                                    const ZcGePoint3d& extents) override;
    ZcGeMatrix3d pushScaleTransform(ZcGiScaleTransformBehavior,
                                    const ZcGePoint2d& extents) override;
    ZcGeMatrix3d pushOrientationTransform(ZcGiOrientationTransformBehavior) override;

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
    bool ray(const ZcGePoint3d& base, const ZcGePoint3d& through) const override;
    bool pline(const ZcDbPolyline& lwBuf, std::uint32_t fromIndex = 0,
               std::uint32_t numSegs = 0) const override;
    bool draw(ZcGiDrawable* drawable) const override;
    bool rowOfDots(int count, const ZcGePoint3d& start, const ZcGeVector3d& step) const override;
    bool ellipticalArc(const ZcGePoint3d& center, const ZcGeVector3d& normal,
                       double majorAxisLength, double minorAxisLength, double startDegreeInRads,
                       double endDegreeInRads, double tiltDegreeInRads,
                       ZcGiArcType arcType = kZcGiArcSimple) const override;
    bool pushClipBoundary(ZcGiClipBoundary* boundary) override;
    void popClipBoundary() override;
    // Extents given by the caller are ignored and leave no trace in the recording.
    void setExtents(ZcGePoint3d*) const override {}

    // Counts the pushes not yet popped. Comparing the value before and after a draw shows whether
    // its pushes and pops balanced; clipDepth() does the same for clips.
    int transformDepth() const { return static_cast<int>(m_stack.size()); }
    int clipDepth() const { return static_cast<int>(m_clips.size()); }

private:
    // Every recorder begins with start() and ends with finish(), so a new one that does the same
    // gets traits, marker, clip and depth without further code.
    RecordedPrimitive start(RecordedPrimitive::Kind kind) const;
    void finish(RecordedPrimitive&& p) const;
    ZcGePoint3d world(const ZcGePoint3d& p) const { return m_xform * p; }
    // A vector takes the rotation and scale but not the shift. Its length may change, so callers
    // normalise the result for a direction, or use the length as a scale.
    ZcGeVector3d worldVector(const ZcGeVector3d& v) const { return m_xform * v; }
    bool recordArc(const ZcGePoint3d& center, double radius, const ZcGeVector3d& normal,
                   const ZcGeVector3d& startVector, double sweep, ZcGiArcType type,
                   bool circle) const;

    // The owner must outlive this object.
    RecordingWorldDraw& m_owner;
    // The product of all pushed transforms, from model to world; identity until the first push.
    ZcGeMatrix3d m_xform;
    // The earlier values of m_xform, the latest at the back; the current one is not in the list.
    std::vector<ZcGeMatrix3d> m_stack;
    // The innermost boundary is at the back, already in world coordinates.
    std::vector<RecordedClip> m_clips;
    // Mutable because draw() is const but has to count its nesting; 0 while the outermost entity
    // draws.
    mutable int m_depth = 0;
};

}  // namespace tqheadless
