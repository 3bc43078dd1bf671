#pragma once
// The host's polyface mesh: a list of vertices and a list of face records,
// each naming three or four vertices by their 1-based number (0 as the
// fourth of a triangle; a negative number hides the edge that starts at the
// vertex). The vertices and faces are kept in the mesh itself.
#include <array>
#include <vector>

#include "zrx/db/zdbentity.h"

class ZcDbPolyFaceMesh : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbPolyFaceMesh);
    ZcDbPolyFaceMesh();
    ~ZcDbPolyFaceMesh() override;

    using FaceRecord = std::array<std::int16_t, 4>;

    // Vertices beyond 32767 cannot be named by a face: refused.
    Zcad::ErrorStatus appendVertex(const ZcGePoint3d& position);
    // The first three numbers must name vertices (their absolute values 1..count);
    // the fourth names one too, or is 0 for a triangle.
    Zcad::ErrorStatus appendFaceRecord(std::int16_t v1, std::int16_t v2, std::int16_t v3,
                                       std::int16_t v4 = 0);
    std::int16_t numVertices() const;
    std::int16_t numFaces() const;
    ZcGePoint3d vertexAt(int index) const;
    // Moves the vertex at the 0-based index; eInvalidIndex outside the list.
    Zcad::ErrorStatus setVertexAt(int index, const ZcGePoint3d& position);
    FaceRecord faceAt(int index) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // One 3D face per face record.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;

private:
    bool validFace(const FaceRecord& f, int vertexCount) const;

    ZcGePoint3dArray m_vertices;
    std::vector<FaceRecord> m_faces;
};
