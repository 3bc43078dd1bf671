#pragma once
// TqDbSectionStylePoint: the style of a single cross-section point: a
// marker and a line down to the view's datum, each with a hidden copy for
// views that are not plan views. A change of a point style in use redraws
// the cross sections of the drawing, which draw its points.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class ZcGiWorldDraw;

class TqDbSectionStylePoint : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionStylePoint, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr int kComponentCount = 2;

    TqDbSectionStylePoint();
    TqDbSectionStylePoint(const TqDbSectionStylePoint& other);
    TqDbSectionStylePoint& operator=(const TqDbSectionStylePoint& other);
    ~TqDbSectionStylePoint() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The plan component in a plan view, the other views' copy elsewhere;
    // null where a style read from a drawing lacks it.
    TqRsDisplayStyle* displayPoint(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayLineDown(ZcGiWorldDraw* draw) const;

    // While anything refers to the style: has the cross sections of the
    // style's drawing redrawn. Nothing otherwise.
    void referenceUpdate() const override;

    // Version 1: the object style and the version; a newer version answers
    // eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
};
