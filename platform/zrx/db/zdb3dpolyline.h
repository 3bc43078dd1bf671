#pragma once
// The host's 3D polyline: vertices with world positions, owned by the
// polyline (as positions until a vertex entity is asked for), joined by
// straight segments. Spline control vertices are not part
// of its shape; its parameter is the index of a shape vertex plus the
// fraction along the segment.
#include <memory>
#include <vector>

#include "zrx/db/zdb3dpolylinevertex.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbobjectiterator.h"

class ZcDb3dPolyline : public ZcDbCurve {
public:
    ZCRX_DECLARE_MEMBERS(ZcDb3dPolyline);
    ZcDb3dPolyline();
    ZcDb3dPolyline(ZcDb::Poly3dType type, const ZcGePoint3dArray& vertices, bool closed = false);
    ~ZcDb3dPolyline() override;

    // Takes ownership of the vertex.
    Zcad::ErrorStatus appendVertex(ZcDb3dPolylineVertex* vertex);
    Zcad::ErrorStatus appendVertex(ZcDbObjectId& id, ZcDb3dPolylineVertex* vertex);
    // A new iterator over the vertices (owned by the caller).
    ZcDbObjectIterator* vertexIterator() const;
    // The positions that make its shape (control vertices left out).
    void getShapePoints(ZcGePoint3dArray& points) const;

    ZcDb::Poly3dType polyType() const;
    Zcad::ErrorStatus setPolyType(ZcDb::Poly3dType type);
    Zcad::ErrorStatus makeClosed();
    Zcad::ErrorStatus makeOpen();

    bool isClosed() const override;
    // A quadratic or cubic spline polyline gives the B-spline of its control
    // vertices (of all its vertices when none is marked as one); other types
    // give the spline of their shape.
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
    // Only a polyline that lies in one plane has offsets (as a lightweight polyline's, in 3D).
    Zcad::ErrorStatus getOffsetCurves(double offsetDist,
                                      ZcDbVoidPtrArray& offsetCurves) const override;
    Zcad::ErrorStatus extend(double newParam) override;
    Zcad::ErrorStatus extend(bool extendStart, const ZcGePoint3d& toPoint) override;
    Zcad::ErrorStatus reverseCurve() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subCurvePath(zdbi::CurvePath& path) const override;
    ZcDbCurve* subPieceBetween(double from, double to) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // Lines, one per segment of non-zero length.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    using ZcDbCurve::subGetGripPoints;

private:
    // While no vertex entity was asked for, the polyline keeps its vertices
    // as positions: a million contour vertices are then a million positions,
    // not a million entities. The vertex entities are made when a caller
    // wants them (an iterator, an appended entity) and are the polyline's
    // vertices from then on.
    void makeVertexEntities() const;
    // The vertices, whichever way they are kept.
    int vertexCount() const;
    ZcGePoint3d positionAt(int i) const;
    ZcDb::Vertex3dType typeAt(int i) const;
    bool erasedAt(int i) const;
    void setPositionAt(int i, const ZcGePoint3d& position);
    void appendPlain(const ZcGePoint3d& position);
    // The indices of the shape vertices.
    std::vector<int> shapeVertices() const;

    // The positions and, once a vertex is not a simple one, every vertex's type.
    mutable std::vector<ZcGePoint3d> m_positions;
    mutable std::vector<ZcDb::Vertex3dType> m_types;
    mutable std::vector<std::unique_ptr<ZcDb3dPolylineVertex>> m_vertices;
    mutable bool m_entities = false;  // the vertices are m_vertices (no positions kept)
    ZcDb::Poly3dType m_type = ZcDb::k3dSimplePoly;
    bool m_closed = false;
};
