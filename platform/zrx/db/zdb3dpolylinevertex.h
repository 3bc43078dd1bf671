/*
 * Declares the database entity for a vertex, with checked access to its point and type, its filing
 * and its transform.
 */
#pragma once
// A vertex of a 3D polyline: a world position and its kind.
#include "zrx/db/zdbvertex.h"

class ZcDb3dPolylineVertex : public ZcDbVertex {
public:
    ZCRX_DECLARE_MEMBERS(ZcDb3dPolylineVertex);
    ZcDb3dPolylineVertex();
    // Explicit, so a point is not turned into a vertex by an implicit conversion.
    explicit ZcDb3dPolylineVertex(const ZcGePoint3d& position);
    ~ZcDb3dPolylineVertex() override;

    ZcDb::Vertex3dType vertexType() const;
    void setVertexType(ZcDb::Vertex3dType type);
    ZcGePoint3d position() const;
    Zcad::ErrorStatus setPosition(const ZcGePoint3d& position);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;

private:
    ZcGePoint3d m_position;
    // Either constructor leaves a vertex simple until setVertexType or a read changes it.
    ZcDb::Vertex3dType m_type = ZcDb::k3dSimpleVertex;
};
