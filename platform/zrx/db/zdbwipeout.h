#pragma once
// The host's wipeout: a polygon that hides what lies beneath it, drawn as a
// filled outline in the entity's colour.
#include "zrx/db/zdbentity.h"

class ZcDbWipeout : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbWipeout);
    ZcDbWipeout();
    ~ZcDbWipeout() override;

    // Boundary kind 2 (a polygon) only; the outline is closed by its caller.
    Zcad::ErrorStatus setClipBoundary(int kind, const ZcGePoint2dArray& points);
    const ZcGePoint2dArray& clipBoundary() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

private:
    ZcGePoint2dArray m_boundary;
};
