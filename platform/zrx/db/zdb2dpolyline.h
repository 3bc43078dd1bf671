#pragma once
// The host's 2D polyline: vertex entities (positions in the plane of its
// normal at its elevation, bulges, widths) owned by the polyline. Spline
// control vertices are not part of its shape; its parameter is the index of
// a shape vertex plus the fraction along the segment, as for the lightweight
// polyline, which answers its curve questions.
#include <memory>
#include <vector>

#include "zrx/db/zdb2dvertex.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbobjectiterator.h"

class ZcDbPolyline;

class ZcDb2dPolyline : public ZcDbCurve {
public:
    ZCRX_DECLARE_MEMBERS(ZcDb2dPolyline);
    struct ShapeVertex {
        ZcGePoint3d position;
        double bulge = 0.0;
        double startWidth = 0.0;
        double endWidth = 0.0;
    };
    using VertexList = std::vector<ShapeVertex>;

    ZcDb2dPolyline();
    // Vertices in the polyline's plane; bulges optional (one per vertex).
    ZcDb2dPolyline(ZcDb::Poly2dType type, const ZcGePoint3dArray& vertices, double elevation = 0.0,
                   bool closed = false, double defStartWidth = 0.0, double defEndWidth = 0.0,
                   const ZcGeDoubleArray* bulges = nullptr);
    ~ZcDb2dPolyline() override;

    // Takes ownership of the vertex.
    Zcad::ErrorStatus appendVertex(ZcDb2dVertex* vertex);
    Zcad::ErrorStatus appendVertex(ZcDbObjectId& id, ZcDb2dVertex* vertex);
    // A new iterator over the vertices (owned by the caller).
    ZcDbObjectIterator* vertexIterator() const;
    // The world position of one of this polyline's vertices.
    ZcGePoint3d vertexPosition(const ZcDb2dVertex& vertex) const;
    // The vertices that make its shape (spline control vertices left out).
    void getShapeVertices(VertexList& list) const;

    ZcDb::Poly2dType polyType() const;
    Zcad::ErrorStatus setPolyType(ZcDb::Poly2dType type);
    Zcad::ErrorStatus makeClosed();
    Zcad::ErrorStatus makeOpen();
    double elevation() const;
    Zcad::ErrorStatus setElevation(double elevation);
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);
    double thickness() const;
    Zcad::ErrorStatus setThickness(double thickness);
    double defaultStartWidth() const;
    double defaultEndWidth() const;
    Zcad::ErrorStatus setDefaultStartWidth(double width);
    Zcad::ErrorStatus setDefaultEndWidth(double width);

    bool isClosed() const override;
    // A quadratic or cubic spline polyline gives the B-spline of its control
    // vertices (of all its vertices when none is marked as one), in world
    // coordinates; other types give the spline of their shape.
    Zcad::ErrorStatus getSpline(ZcDbSpline*& spline) const override;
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
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    // The shape vertices.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    using ZcDbCurve::subGetGripPoints;

private:
    // The same shape as a lightweight polyline (the answers come from it).
    void toLightweight(ZcDbPolyline& lw) const;
    // Replaces the vertices by those of a lightweight polyline; only a simple polyline can.
    Zcad::ErrorStatus fromLightweight(const ZcDbPolyline& lw);

    std::vector<std::unique_ptr<ZcDb2dVertex>> m_vertices;
    ZcDb::Poly2dType m_type = ZcDb::k2dSimplePoly;
    bool m_closed = false;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    double m_defStartWidth = 0.0;
    double m_defEndWidth = 0.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
};
