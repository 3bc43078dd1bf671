#pragma once
// TqDbCorridorLinkStyle: how a corridor link (a straight piece between two
// corridor points) is drawn, in plan and in section views, its line type
// scaled by the view's horizontal or vertical scale as the drawing's
// corridor settings say. One display component "Звено" in each list.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/ge/zcgepoint3d.h"

class TqDbSectionView;
class TqDbSettingsCorridor;
class ZcGiWorldDraw;

class TqDbCorridorLinkStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorLinkStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 0;

    TqDbCorridorLinkStyle();
    TqDbCorridorLinkStyle(const TqDbCorridorLinkStyle& other);
    TqDbCorridorLinkStyle& operator=(const TqDbCorridorLinkStyle& other);
    ~TqDbCorridorLinkStyle() override;

    ZcRxObject* clone() const override;
    // eNullObjectPointer for null, nothing for itself, 46 for another class.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The plan list's component in a plan view, the other list's elsewhere;
    // null where a style read from a drawing lacks it.
    TqRsDisplayStyle* displayView3d(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* display2dView3d() const;
    TqRsDisplayStyle* display3dView3d() const;

    // The factor a scale type selects in the view: its horizontal scale
    // (1), its vertical scale (2), else 1; 1 without a view.
    static double viewScaleFactor(TqCr::ScaleType type, const TqDbSectionView* view);

    // The link from start to end in the traits the caller has set; in a
    // section view with settings, their line type scale times the factor
    // of the settings' line scale type.
    void drawLink(ZcGiWorldDraw* draw, const ZcGePoint3d& start, const ZcGePoint3d& end,
                  const TqDbSectionView* view, const TqDbSettingsCorridor* settings) const;

    // Version 0: the object style and the version; a newer version answers
    // eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
};
