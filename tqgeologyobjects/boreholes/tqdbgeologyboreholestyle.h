#pragma once
// The style of boreholes ("Стиль выработки"): the display components of a
// borehole's plan symbol (its marker) and of its 3D body, and the marker's
// form, base shape, additional frame, size, scale, rotation and block. It
// computes the marker's size and draws the marker's shapes at a point and
// angle the borehole gives it.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/ge/zcgescale3d.h"

class ZcGiWorldDraw;
class TqDbGeologyBorehole;

class TqDbGeologyBoreholeStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // Flags of the additional marker shapes.
    static constexpr std::uint8_t kAdditionalRectangle = 1;
    static constexpr std::uint8_t kAdditionalEllipse = 2;

    // The components' places in both lists.
    static constexpr int kMarker = 0;
    static constexpr int kView3d = 1;

    TqDbGeologyBoreholeStyle();
    TqDbGeologyBoreholeStyle(const TqDbGeologyBoreholeStyle& other);
    TqDbGeologyBoreholeStyle& operator=(const TqDbGeologyBoreholeStyle& other);
    ~TqDbGeologyBoreholeStyle() override;

    ZcRxObject* clone() const override;
    // Null gives eNullObjectPointer; itself changes nothing; a borehole style
    // (or a derived one) is assigned; any other class is refused with 46.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The component of the plan list in a plan view, of the 3D list elsewhere.
    TqRsDisplayStyle* displayMarker(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayView3d(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* display2dMarker() const;
    TqRsDisplayStyle* display2dView3d() const;
    TqRsDisplayStyle* display3dMarker() const;
    TqRsDisplayStyle* display3dView3d() const;

    TqGo::MarkerType markerType() const;
    void setMarkerType(TqGo::MarkerType type);
    std::uint8_t additionalMarkerType() const;
    void setAdditionalMarkerType(std::uint8_t flags);
    TqGo::MarkerRotationType markerRotationType() const;
    bool setMarkerRotationType(TqGo::MarkerRotationType type);
    double markerRotation() const;
    void setMarkerRotation(double rotation);
    bool useIndividualMarkerRotation() const;
    void setUseIndividualMarkerRotation(bool use);
    double markerSize() const;
    // A negative size is refused; 0 draws no shape.
    [[nodiscard]] bool setMarkerSize(double size);
    TqGo::MarkerSizeType markerSizeType() const;
    void setMarkerSizeType(TqGo::MarkerSizeType type);
    ZcGeScale3d markerScale() const;
    void setMarkerScale(double x, double y, double z);
    TqGo::MarkerFormType markerForm() const;
    void setMarkerForm(TqGo::MarkerFormType form);
    ZcDbObjectId markerBlock() const;
    // Only a block the working drawing's block table holds.
    bool setMarkerBlock(const ZcDbObjectId& block);
    bool useClassColor() const;
    void setUseClassColor(bool use);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    virtual bool drawBaseMarker(const ZcGePoint3d& point, double angle, ZcGiWorldDraw* draw) const;
    virtual bool drawAdditionalMarker(const ZcGePoint3d& point, double angle,
                                      ZcGiWorldDraw* draw) const;

private:
    friend class TqDbGeologyBorehole;
    friend struct TqGoBoreholeStyleAccess;

    // Half height and half width of the marker by its size type; false when
    // the view's size cannot be read for type 2.
    bool getMarkerSize(double& halfHeight, double& halfWidth) const;
    // The marker at the point turned by the angle: the host's point, or the
    // base and additional shapes.
    bool drawMarker(const ZcGePoint3d& point, double angle, ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* componentOf(ZcGiWorldDraw* draw, int index) const;

    TqGo::MarkerType m_markerType = TqGo::kMarkerCross;
    std::uint8_t m_additionalMarkerType = kAdditionalEllipse;
    TqGo::MarkerRotationType m_markerRotationType = TqGo::kMarkerRotationWorld;
    double m_markerRotation = 0.0;
    bool m_useIndividualRotation = false;
    TqGo::MarkerSizeType m_markerSizeType = TqGo::kMarkerSizeAbsolute;
    double m_markerSize = 0.3;
    ZcGeScale3d m_markerScale;
    TqGo::MarkerFormType m_markerForm = TqGo::kMarkerFormShapes;
    ZcDbObjectId m_markerBlock;
    bool m_useClassColor = true;
};
