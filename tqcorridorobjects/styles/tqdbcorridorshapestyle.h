#pragma once
// TqDbCorridorShapeStyle: how a corridor shape (a closed area bounded by
// corridor points) is drawn: its border, and its area hatched, in plan and
// in section views, the line type and the pattern scaled by the view's
// horizontal or vertical scale as the drawing's corridor settings say. The
// volumes module draws material areas through a style of its own making.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/ge/zcgearrays.h"

class TqDbSectionView;
class TqDbSettingsCorridor;
class ZcDbEntity;
class ZcGiWorldDraw;

class TqDbCorridorShapeStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorShapeStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 0;

    // The border shown, the area and its hatch "Площадь фигуры" not.
    TqDbCorridorShapeStyle();
    TqDbCorridorShapeStyle(const TqDbCorridorShapeStyle& other);
    TqDbCorridorShapeStyle& operator=(const TqDbCorridorShapeStyle& other);
    ~TqDbCorridorShapeStyle() override;

    ZcRxObject* clone() const override;
    // eNullObjectPointer for null, nothing for itself, 46 for another class.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The plan list's components in a plan view, the other lists' elsewhere;
    // null where a style read from a drawing lacks them.
    TqRsDisplayStyle* displayBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayArea(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* displayHatchArea(ZcGiWorldDraw* draw) const;

    // The shape whose outline the caller closed (last point the first): the
    // border, then the area's hatch at elevation 0, each when its component
    // shows for the entity. The view and the settings may be null (no
    // scaling then).
    void drawShape(ZcGiWorldDraw* draw, ZcDbEntity* entity, const ZcGePoint3dArray& points,
                   const TqDbSectionView* view, const TqDbSettingsCorridor* settings) const;

    // Version 0: the object style and the version; a newer version answers
    // eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
};
