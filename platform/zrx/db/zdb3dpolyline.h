#pragma once
// The host's 3D polyline: vertex entities with world positions, owned by the
// polyline, joined by straight segments. Spline control vertices are not part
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
    // The shape vertices (not owned).
    std::vector<ZcDb3dPolylineVertex*> shapeVertices() const;

    std::vector<std::unique_ptr<ZcDb3dPolylineVertex>> m_vertices;
    ZcDb::Poly3dType m_type = ZcDb::k3dSimplePoly;
    bool m_closed = false;
};
