#pragma once
// The host's polygon mesh: M rows of N vertices, row after row, open or
// closed in each direction. Only the simple kind (no surface fit) is built;
// the vertices are kept in the mesh itself.
#include "zrx/db/zdbentity.h"

class ZcDbPolygonMesh : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbPolygonMesh);
    ZcDbPolygonMesh();
    // M × N vertices row after row; any other count (or a size under 2, or
    // a size over 32767) leaves the mesh empty.
    ZcDbPolygonMesh(ZcDb::PolyMeshType type, std::int16_t mSize, std::int16_t nSize,
                    const ZcGePoint3dArray& vertices, bool mClosed = false, bool nClosed = false);
    ~ZcDbPolygonMesh() override;

    ZcDb::PolyMeshType polyMeshType() const;
    std::int16_t mSize() const;
    std::int16_t nSize() const;
    bool isMClosed() const;
    bool isNClosed() const;
    Zcad::ErrorStatus makeMClosed();
    Zcad::ErrorStatus makeMOpen();
    Zcad::ErrorStatus makeNClosed();
    Zcad::ErrorStatus makeNOpen();
    // The vertex of row m, column n (0-based); the origin outside the grid.
    ZcGePoint3d vertexAt(int m, int n) const;
    Zcad::ErrorStatus setVertexAt(int m, int n, const ZcGePoint3d& point);
    const ZcGePoint3dArray& vertices() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // One 3D face per cell.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;

private:
    ZcDb::PolyMeshType m_type = ZcDb::kSimpleMesh;
    std::int16_t m_m = 0, m_n = 0;
    bool m_mClosed = false, m_nClosed = false;
    ZcGePoint3dArray m_vertices;
};
