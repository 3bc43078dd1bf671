#pragma once
// A vertex of a 2D polyline: its position in the polyline's plane (z is the
// polyline's elevation), the bulge and widths of the segment that starts there.
#include "zrx/db/zdbvertex.h"

class ZcDb2dVertex : public ZcDbVertex {
public:
    ZCRX_DECLARE_MEMBERS(ZcDb2dVertex);
    ZcDb2dVertex();
    ZcDb2dVertex(const ZcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                 double endWidth = 0.0, double tangent = 0.0);
    ~ZcDb2dVertex() override;

    ZcDb::Vertex2dType vertexType() const;
    void setVertexType(ZcDb::Vertex2dType type);
    ZcGePoint3d position() const;
    Zcad::ErrorStatus setPosition(const ZcGePoint3d& position);
    double bulge() const;
    Zcad::ErrorStatus setBulge(double bulge);
    double startWidth() const;
    Zcad::ErrorStatus setStartWidth(double width);
    double endWidth() const;
    Zcad::ErrorStatus setEndWidth(double width);
    double tangent() const;
    Zcad::ErrorStatus setTangent(double tangent);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcGePoint3d m_position;
    double m_bulge = 0.0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    double m_tangent = 0.0;
    ZcDb::Vertex2dType m_type = ZcDb::k2dVertex;
};
