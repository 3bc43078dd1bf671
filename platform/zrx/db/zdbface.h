/*
 * Declares a database entity that keeps its whole shape by value in two parallel arrays of four,
 * so there is nothing to own or free beyond the base class. Public calls reach single corners and
 * edges by an index from 0 to 3 and report a bad index through the status. The protected overrides
 * supply the geometry behind the general entity operations.
 */
#pragma once
// The host's 3D face: four corners (a triangle repeats its third) and the
// visibility of its four edges.
#include "zrx/db/zdbentity.h"

class ZcDbFace : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbFace);
    ZcDbFace();
    ZcDbFace(const ZcGePoint3d& pt0, const ZcGePoint3d& pt1, const ZcGePoint3d& pt2,
             const ZcGePoint3d& pt3, bool e0vis = true, bool e1vis = true, bool e2vis = true,
             bool e3vis = true);
    // A triangle.
    ZcDbFace(const ZcGePoint3d& pt0, const ZcGePoint3d& pt1, const ZcGePoint3d& pt2,
             bool e0vis = true, bool e1vis = true, bool e2vis = true, bool e3vis = true);
    ~ZcDbFace() override;

    Zcad::ErrorStatus getVertexAt(int index, ZcGePoint3d& point) const;
    Zcad::ErrorStatus setVertexAt(int index, const ZcGePoint3d& point);
    Zcad::ErrorStatus isEdgeVisibleAt(int index, bool& visible) const;
    Zcad::ErrorStatus makeEdgeVisibleAt(int index);
    Zcad::ErrorStatus makeEdgeInvisibleAt(int index);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    using ZcDbEntity::subGetGripPoints;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    using ZcDbEntity::subIntersectWith;

private:
    // Indexed 0 to 3; a triangle fills the last slot as well.
    ZcGePoint3d m_v[4];
    // The initialisers make all edges of a default-constructed face visible.
    bool m_visible[4] = {true, true, true, true};
};
