#pragma once
// A wipeout: a polygon that hides what lies behind it. Its boundary is kept
// in image coordinates (a unit image, y running down from the top) and
// placed in the world by its orientation: the image's lower-left corner at
// the origin, its x along u and its y along v.
#include "zrx/db/zdbentity.h"
#include "zrx/ge/zcgearrays.h"

class ZcDbWipeout : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbWipeout);
    // Boundary kinds as the host numbers them.
    enum ClipBoundaryType { kInvalid = 0, kRect = 1, kPoly = 2 };

    ZcDbWipeout();
    ~ZcDbWipeout() override;

    // Rewrites world points into the image coordinates of their bounding
    // square: x from the least x, y from the least y (from the top with
    // `bFlipY`), both divided by `scale`, the larger side. False for fewer
    // than two points or points that all coincide.
    static bool fitPointsToImage(ZcGePoint2dArray& points, ZcGePoint2d& minPoint, double& scale,
                                 bool bFlipY = false);

    // Two corners for kRect, three or more points for kPoly; anything else
    // is refused with eInvalidInput and keeps the boundary.
    Zcad::ErrorStatus setClipBoundary(ClipBoundaryType type, const ZcGePoint2dArray& points);
    ClipBoundaryType clipBoundaryType() const;
    const ZcGePoint2dArray& clipBoundary() const;
    void getOrientation(ZcGePoint3d& origin, ZcGeVector3d& u, ZcGeVector3d& v) const;
    // Parallel or zero vectors are refused.
    Zcad::ErrorStatus setOrientation(const ZcGePoint3d& origin, const ZcGeVector3d& u,
                                     const ZcGeVector3d& v);
    // The boundary in the world (a polygon; a rectangle gives its four corners).
    ZcGePoint3dArray worldBoundary() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // A filled polygon in the background colour, then its frame.
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

private:
    ZcGePoint3d m_origin;
    ZcGeVector3d m_u = ZcGeVector3d::kXAxis, m_v = ZcGeVector3d::kYAxis;
    ClipBoundaryType m_type = kInvalid;
    ZcGePoint2dArray m_boundary;
};
