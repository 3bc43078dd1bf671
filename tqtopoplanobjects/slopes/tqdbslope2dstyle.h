#pragma once
// The named style of 2D slopes: the same settings block as a slope (with
// defaults of its own: longer strokes, background filled) and four plan
// display components for the crest, the toe, the short and the long
// strokes. A slope naming a style takes every setting from it.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtopoplanobjects/tqdbslope2dsettings.h"
#include "wincore/cstring.h"

class TqDbSlope2dStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSlope2dStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The display components' places.
    enum Component : int {
        kUpperBorder = 0,
        kBottomBorder = 1,
        kShortTouches = 2,
        kLongTouches = 3,
    };

    TqDbSlope2dStyle();
    TqDbSlope2dStyle(const TqDbSlope2dStyle& other);
    // The base's name and components, every setting; the linetype names
    // from the linetype records (a record that cannot be read keeps the name).
    TqDbSlope2dStyle& operator=(const TqDbSlope2dStyle& other);
    ~TqDbSlope2dStyle() override;

    ZcRxObject* clone() const override;
    // Another class: "Class mismatch" through the host's abort and status 3.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    TqRsDisplayStyle* display2dUpperBorder() const;
    TqRsDisplayStyle* display2dBottomBorder() const;
    TqRsDisplayStyle* display2dShortTouches() const;
    TqRsDisplayStyle* display2dLongTouches() const;
    // The plan component in a plan view; elsewhere the 3D component of that
    // place, or the plan one while the style has no 3D components.
    TqRsDisplayStyle* displayUpperBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBottomBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayShortTouches(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayLongTouches(ZcGiWorldDraw* draw) const;

    // The accessors of the slope's settings, with the same checks.
    TqDbSlope2d::SlopeType slopeType() const;
    [[nodiscard]] Zcad::ErrorStatus setSlopeType(TqDbSlope2d::SlopeType type);
    TqDbSlope2d::BuildMethod buildMethod() const;
    [[nodiscard]] Zcad::ErrorStatus setBuildMethod(TqDbSlope2d::BuildMethod method);
    TqDbSlope2d::ShadeDirection shadeDirection() const;
    [[nodiscard]] Zcad::ErrorStatus setShadeDirection(TqDbSlope2d::ShadeDirection direction);
    TqDbSlope2d::ShadeDeadMethod shadeDeadMethod() const;
    [[nodiscard]] Zcad::ErrorStatus setShadeDeadMethod(TqDbSlope2d::ShadeDeadMethod method);
    TqDbSlope2d::PercentMethod percentMethodLong() const;
    [[nodiscard]] Zcad::ErrorStatus setPercentMethodLong(TqDbSlope2d::PercentMethod method);
    TqDbSlope2d::PercentMethod percentMethodShort() const;
    [[nodiscard]] Zcad::ErrorStatus setPercentMethodShort(TqDbSlope2d::PercentMethod method);
    double stepShading() const;
    [[nodiscard]] Zcad::ErrorStatus setStepShading(double step);
    double lengthLong() const;
    Zcad::ErrorStatus setLengthLong(double length);
    double lengthShort() const;
    Zcad::ErrorStatus setLengthShort(double length);
    ZcDb::LineWeight lineWeightUp() const;
    [[nodiscard]] Zcad::ErrorStatus setLineWeightUp(ZcDb::LineWeight weight);
    ZcDb::LineWeight lineWeightDown() const;
    [[nodiscard]] Zcad::ErrorStatus setLineWeightDown(ZcDb::LineWeight weight);
    ZcDb::LineWeight lineWeightLong() const;
    [[nodiscard]] Zcad::ErrorStatus setLineWeightLong(ZcDb::LineWeight weight);
    ZcDb::LineWeight lineWeightShort() const;
    [[nodiscard]] Zcad::ErrorStatus setLineWeightShort(ZcDb::LineWeight weight);
    ZcDbObjectId linetypeUp() const;
    [[nodiscard]] Zcad::ErrorStatus setLinetypeUp(ZcDbObjectId id);
    [[nodiscard]] Zcad::ErrorStatus setLinetypeUp(const wchar_t* name);
    ZcDbObjectId linetypeDown() const;
    [[nodiscard]] Zcad::ErrorStatus setLinetypeDown(ZcDbObjectId id);
    [[nodiscard]] Zcad::ErrorStatus setLinetypeDown(const wchar_t* name);
    int backgroundFill() const;
    void setBackgroundFill(int fill);
    double weedAngle() const;
    void setWeedAngle(const double& angle);
    // The whole block, as a slope takes it.
    const TqDbSlope2dSettings& settings() const;
    // The names of the two linetypes (not filed).
    CString linetypeUpName() const;
    CString linetypeDownName() const;

    // Every referencing slope takes the settings again and recomputes its
    // strokes; every referencing entity is redrawn (one whose id has no name
    // any more, an erased slope say, is passed over); then the display.
    void referenceUpdate() const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    TqRsDisplayStyle* displayAt(ZcGiWorldDraw* draw, Component component) const;

    TqDbSlope2dSettings m_settings;
    CString m_linetypeUpName;
    CString m_linetypeDownName;
};
