/*
 * Defines what an entity can draw with and leaves the drawing itself to the contexts. An entity
 * pushes transforms, calls primitives in the coordinates of the innermost one and pops what it
 * pushed. A primitive answers true to have the drawing aborted and false to go on. The helpers for
 * world lines and points go through the virtual polyline, so the context's own polyline decides
 * how they appear.
 */
#pragma once
// The primitives of a drawing context, in model coordinates: the context
// maps them to world coordinates through its stack of model transforms.
#include <cstdint>

#include "wincore/wintypes.h"
#include "zrx/db/zdbsubentid.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/gi/zgiclipboundary.h"
#include "zrx/gi/zgidrawable.h"
#include "zrx/gi/zgienums.h"
#include "zrx/gi/zgipolyline.h"
#include "zrx/rx/zrxobject.h"

class ZcDbPolyline;
class ZcGiTextStyle;
struct resbuf;

// The primitives are const although they draw, so an implementer keeps its changing state behind a
// reference, as the view's geometry does with its Painter.
class ZcGiGeometry : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcGiGeometry);

    // This is the whole stack combined, not the last push alone. getWorldToModelTransform has to
    // answer its inverse, or worldLine would miss its two points.
    virtual void getModelToWorldTransform(ZcGeMatrix3d& xform) const = 0;
    virtual void getWorldToModelTransform(ZcGeMatrix3d& xform) const = 0;
    // The normal stands for a plane whose frame becomes the model frame; the view's geometry turns
    // it into a matrix and calls the other overload.
    virtual bool pushModelTransform(const ZcGeVector3d& normal) = 0;
    virtual bool pushModelTransform(const ZcGeMatrix3d& xform) = 0;
    // One call undoes one push, and the position, scale and orientation pushes count like the
    // others. The view's geometry answers false when only its base transform is left.
    virtual bool popModelTransform() = 0;
    virtual ZcGeMatrix3d pushPositionTransform(ZcGiPositionTransformBehavior behavior,
                                               const ZcGePoint3d& offset) = 0;
    virtual ZcGeMatrix3d pushPositionTransform(ZcGiPositionTransformBehavior behavior,
                                               const ZcGePoint2d& offset) = 0;
    virtual ZcGeMatrix3d pushScaleTransform(ZcGiScaleTransformBehavior behavior,
                                            const ZcGePoint3d& extents) = 0;
    virtual ZcGeMatrix3d pushScaleTransform(ZcGiScaleTransformBehavior behavior,
                                            const ZcGePoint2d& extents) = 0;
    virtual ZcGeMatrix3d pushOrientationTransform(ZcGiOrientationTransformBehavior behavior) = 0;

    virtual bool circle(const ZcGePoint3d& center, double radius,
                        const ZcGeVector3d& normal) const = 0;
    virtual bool circle(const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                        const ZcGePoint3d& p3) const = 0;
    // The sweep is in radians, counted from `startVector` about `normal`: pi / 2 draws a quarter
    // circle. The length of `startVector` does not matter to the view's geometry, since `radius`
    // sets the size.
    virtual bool circularArc(const ZcGePoint3d& center, double radius, const ZcGeVector3d& normal,
                             const ZcGeVector3d& startVector, double sweepAngle,
                             ZcGiArcType arcType = kZcGiArcSimple) const = 0;
    virtual bool circularArc(const ZcGePoint3d& start, const ZcGePoint3d& point,
                             const ZcGePoint3d& end,
                             ZcGiArcType arcType = kZcGiArcSimple) const = 0;
    virtual bool polyline(const ZcGiPolyline& polylineObj) const = 0;
    // The marker's default of -1 is also what polypoint passes when it is given no markers.
    virtual bool polyline(std::uint32_t nbPoints, const ZcGePoint3d* vertexList,
                          const ZcGeVector3d* normal = nullptr,
                          ZcGsMarker baseSubEntMarker = -1) const = 0;
    virtual bool polyPolyline(std::uint32_t nbPolylines, const ZcGiPolyline* polylines) const = 0;
    virtual bool polygon(std::uint32_t nbPoints, const ZcGePoint3d* vertexList) const = 0;
    // `polygonPoints` holds the polygons one after another and `numPolygonPoints` the size of
    // each: sizes 4 and 3 take points 0 to 3 and 4 to 6.
    virtual bool polyPolygon(std::uint32_t numPolygonIndices,
                             const std::uint32_t* numPolygonPositions,
                             const ZcGePoint3d* polygonPositions,
                             const std::uint32_t* numPolygonPoints,
                             const ZcGePoint3d* polygonPoints) const = 0;
    // The vertices lie row by row, so the one at row r and column c is at r * columns + c, and the
    // list must hold rows * columns of them.
    virtual bool mesh(std::uint32_t rows, std::uint32_t columns, const ZcGePoint3d* vertexList,
                      const ZcGiEdgeData* edgeData = nullptr,
                      const ZcGiFaceData* faceData = nullptr,
                      const ZcGiVertexData* vertexData = nullptr,
                      bool autoGenerateNormals = true) const = 0;
    // `faceList` holds, for each face, its vertex count and then the
    // indexes of its vertices; a negative count starts a hole.
    virtual bool shell(std::uint32_t nbVertex, const ZcGePoint3d* vertexList,
                       std::uint32_t faceListSize, const std::int32_t* faceList,
                       const ZcGiEdgeData* edgeData = nullptr,
                       const ZcGiFaceData* faceData = nullptr,
                       const ZcGiVertexData* vertexData = nullptr, const resbuf* resBuf = nullptr,
                       bool autoGenerateNormals = true) const = 0;
    // In the view's geometry a negative `length` reads `msg` up to its terminating null.
    virtual bool text(const ZcGePoint3d& position, const ZcGeVector3d& normal,
                      const ZcGeVector3d& direction, const ZCHAR* msg, std::int32_t length,
                      bool raw, const ZcGiTextStyle& textStyle) const = 0;
    virtual bool text(const ZcGePoint3d& position, const ZcGeVector3d& normal,
                      const ZcGeVector3d& direction, double height, double width, double oblique,
                      const ZCHAR* msg) const = 0;
    virtual bool xline(const ZcGePoint3d& p1, const ZcGePoint3d& p2) const = 0;
    virtual bool ray(const ZcGePoint3d& base, const ZcGePoint3d& through) const = 0;
    // A `numSegs` of 0 asks for all segments instead of none.
    virtual bool pline(const ZcDbPolyline& lwBuf, std::uint32_t fromIndex = 0,
                       std::uint32_t numSegs = 0) const = 0;
    virtual bool draw(ZcGiDrawable* drawable) const = 0;
    virtual bool image(const void*, const ZcGePoint3d&, const ZcGeVector3d&,
                       const ZcGeVector3d&) const {
        return true;
    }
    virtual bool rowOfDots(int count, const ZcGePoint3d& start, const ZcGeVector3d& step) const = 0;
    // The angles are radians in spite of their names; `tiltDegreeInRads` turns the major axis
    // within the plane of the ellipse.
    virtual bool ellipticalArc(const ZcGePoint3d& center, const ZcGeVector3d& normal,
                               double majorAxisLength, double minorAxisLength,
                               double startDegreeInRads, double endDegreeInRads,
                               double tiltDegreeInRads,
                               ZcGiArcType arcType = kZcGiArcSimple) const = 0;
    virtual bool pushClipBoundary(ZcGiClipBoundary* boundary) = 0;
    virtual void popClipBoundary() = 0;
    // A line between two world points: drawn as a model polyline through
    // the world-to-model transform.
    virtual bool worldLine(const ZcGePoint3d points[2]);
    // Each point as a polyline from the point to itself, with its normal and
    // marker; the first true answer (drawing aborted) ends it.
    virtual bool polypoint(std::uint32_t nbPoints, const ZcGePoint3d* vertexList,
                           const ZcGeVector3d* normals = nullptr,
                           const ZcGsMarker* subEntMarkers = nullptr) const;
};
