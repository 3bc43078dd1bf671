#pragma once
// A paper-space viewport: a window on the sheet (centre, width, height) that
// shows model space around a view centre at a view height, turned by the
// twist angle. The custom scale is the sheet height over the view height.
#include "zrx/db/zdbentity.h"
#include "zrx/ge/zcgepoint2d.h"

class ZcDbViewport : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbViewport);
    ZcDbViewport();
    ~ZcDbViewport() override;

    ZcGePoint3d centerPoint() const;
    Zcad::ErrorStatus setCenterPoint(const ZcGePoint3d& centre);
    double width() const;
    // Sizes that are not positive and finite are refused.
    Zcad::ErrorStatus setWidth(double width);
    double height() const;
    Zcad::ErrorStatus setHeight(double height);
    ZcGePoint2d viewCenter() const;
    Zcad::ErrorStatus setViewCenter(const ZcGePoint2d& centre);
    double viewHeight() const;
    Zcad::ErrorStatus setViewHeight(double height);
    double twistAngle() const;
    Zcad::ErrorStatus setTwistAngle(double angle);
    double customScale() const;
    // Keeps the sheet height and changes the view height.
    Zcad::ErrorStatus setCustomScale(double scale);
    // The host's viewport number: 1 for the first viewport of its layout (the
    // sheet itself), then 2, 3 ... in the order they were added; -1 outside
    // a database.
    int number() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Its border on the sheet.
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

private:
    ZcGePoint3d m_centre;
    double m_width = 1.0, m_height = 1.0;
    ZcGePoint2d m_viewCentre;
    double m_viewHeight = 1.0, m_twist = 0.0;
};
