#pragma once
// TqDbCorridorPointStyle: how a corridor point of a design section or a
// subassembly is marked: a host point, a drawn figure (dot, upright or
// diagonal cross, tick) in an optional rectangle and circle, or a block;
// sized in output units, drawing units, percent of the view height or per
// axis, and turned in the world or the user's system. The code style sets
// map point codes to these styles and draw their points through them.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqcrmarker.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/ge/zcgescale3d.h"

class TqDbCorridorCodeStyleSet;
class ZcGiWorldDraw;

class TqDbCorridorPointStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorPointStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 0;

    // One component "Точка" in each list; a dot in a circle 0.02 output
    // units across.
    TqDbCorridorPointStyle();
    TqDbCorridorPointStyle(const TqDbCorridorPointStyle& other);
    TqDbCorridorPointStyle& operator=(const TqDbCorridorPointStyle& other);
    ~TqDbCorridorPointStyle() override;

    ZcRxObject* clone() const override;
    // eNullObjectPointer for null, nothing for itself, 46 for another class.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // ---- Marker
    TqCr::MarkerType markerType() const;
    void setMarkerType(TqCr::MarkerType type);
    unsigned char additionalMarkerType() const;
    void setAdditionalMarkerType(unsigned char bits);
    TqCr::MarkerRotationType markerRotationType() const;
    bool setMarkerRotationType(TqCr::MarkerRotationType type);
    double markerRotation() const;
    void setMarkerRotation(double rotation);
    bool useIndividualMarkerRotation() const;
    void setUseIndividualMarkerRotation(bool use);
    TqCr::MarkerSizeType markerSizeType() const;
    void setMarkerSizeType(TqCr::MarkerSizeType type);
    double markerSize() const;
    // A negative size is refused (false, nothing changed); 0 is taken.
    [[nodiscard]] bool setMarkerSize(double size);
    ZcGeScale3d markerScale() const;
    void setMarkerScale(double x, double y, double z);
    TqCr::MarkerFormType markerForm() const;
    void setMarkerForm(TqCr::MarkerFormType form);
    ZcDbObjectId markerBlock() const;
    // Only a block of the working drawing's block table is taken.
    bool setMarkerBlock(const ZcDbObjectId& id);

    // ---- Display components: the plan list's in a plan view
    TqRsDisplayStyle* displayMarker(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayView3d(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* display2dMarker() const;
    TqRsDisplayStyle* display2dView3d() const;
    TqRsDisplayStyle* display3dMarker() const;
    TqRsDisplayStyle* display3dView3d() const;

    // The marker at the position with the style's rotation, in the traits
    // the caller has set.
    void drawPoint(ZcGiWorldDraw* draw, const ZcGePoint3d& position);

    // Version 0: the object style, the version and the marker; a newer
    // version answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    virtual bool drawBaseMarker(const ZcGePoint3d& position, double rotation,
                                ZcGiWorldDraw* draw) const;
    virtual bool drawAdditionalMarker(const ZcGePoint3d& position, double rotation,
                                      ZcGiWorldDraw* draw) const;

private:
    friend class TqDbCorridorCodeStyleSet;

    // By the form; true whatever the parts answer.
    bool drawMarker(const ZcGePoint3d& position, double rotation, ZcGiWorldDraw* draw) const;
    bool getMarkerSize(double& halfHeight, double& halfWidth) const;

    TqCrMarker m_marker;
};
