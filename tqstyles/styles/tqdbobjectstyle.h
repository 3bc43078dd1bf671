#pragma once
// The display style of one kind of design object: ordered lists of display
// components and hatch components, one pair for plan views and one for the
// other views, addressed by index by the drawing code of the derived style;
// and the direction arrows and crosses several object modules draw.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcDbLine;
class ZcDbPolyline;
class ZcGiWorldDraw;

class TqDbObjectStyle : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbObjectStyle);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    ~TqDbObjectStyle() override;

    void deleteDisplayStyles();
    void deleteDisplayHatchStyles();

    int displayStyle2dCount() const;
    int displayStyle3dCount() const;
    int displayHatchStyle2dCount() const;
    int displayHatchStyle3dCount() const;
    TqRsDisplayStyle* displayStyle2dAt(int index) const;
    TqRsDisplayStyle* displayStyle3dAt(int index) const;
    TqRsDisplayHatchStyle* displayHatchStyle2dAt(int index) const;
    TqRsDisplayHatchStyle* displayHatchStyle3dAt(int index) const;

    bool isView2D(ZcGiWorldDraw* draw) const;

    // Direction arrows standing on the points that divide the curve into
    // count + 1 equal parts; length and half width in percent of the curve.
    static void worldDrawArrow(ZcGiWorldDraw* draw, ZcDbLine& line, ZcGeBoundBlock2d* clip,
                               int count, double lengthPercent, double halfWidthPercent);
    static void worldDrawArrow(ZcGiWorldDraw* draw, ZcDbPolyline& polyline, ZcGeBoundBlock2d* clip,
                               int count, double lengthPercent, double halfWidthPercent);
    // A diagonal cross; size 0 follows PDSIZE, a negative size the view height.
    static void worldDrawCross(ZcGiWorldDraw* draw, const ZcGePoint3d& point,
                               ZcGeBoundBlock2d* clip, double size);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    TqDbObjectStyle();
    TqDbObjectStyle(const TqDbObjectStyle& other);
    TqDbObjectStyle& operator=(const TqDbObjectStyle& other);

    ZcArray<TqRsDisplayStyle*> m_arrDisplayStyles2d;
    ZcArray<TqRsDisplayStyle*> m_arrDisplayStyles3d;
    ZcArray<TqRsDisplayHatchStyle*> m_arrDisplayHatchStyles2d;
    ZcArray<TqRsDisplayHatchStyle*> m_arrDisplayHatchStyles3d;
};
