#pragma once
// The style of a plan corridor's surface strips: the boundaries, the
// triangle shell, the slope strokes between the boundaries (long and short
// in turn, each by a fraction of the distance between the boundaries or by
// a length, with its own line weight and line type) and the hatch between
// the boundaries, one set of components for plan views and one for the
// others.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbCorridorStyleSurface : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorStyleSurface, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // The display components' fixed indexes in both sets.
    enum Component : int {
        kBorder = 0,
        kSurface = 1,
        kSlope = 2,
        kHatch = 3,
    };
    static constexpr int kComponentCount = 4;

    TqDbCorridorStyleSurface();
    TqDbCorridorStyleSurface(const TqDbCorridorStyleSurface& other);
    TqDbCorridorStyleSurface& operator=(const TqDbCorridorStyleSurface& other);
    ~TqDbCorridorStyleSurface() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // A style filed before the hatch component gets it, hidden. A line
    // weight is filed as its low byte and read back as the host's weight
    // (255, 254 and 253 are -1, -2 and -3).
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A referenced style's change redraws the project's plan corridors.
    void referenceUpdate() const override;

    TqRsDisplayStyle* display2dBorder() const;
    TqRsDisplayStyle* display2dSurface() const;
    TqRsDisplayStyle* display2dSlope() const;
    TqRsDisplayStyle* display2dHatch() const;
    TqRsDisplayHatchStyle* display2dHatchSurface() const;
    TqRsDisplayStyle* display3dBorder() const;
    TqRsDisplayStyle* display3dSurface() const;
    TqRsDisplayStyle* display3dSlope() const;
    TqRsDisplayStyle* display3dHatch() const;
    TqRsDisplayHatchStyle* display3dHatchSurface() const;
    // The component of the set the drawing context asks for.
    TqRsDisplayStyle* displayBorder(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displaySurface(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displaySlope(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayHatch(ZcGiWorldDraw* draw) const;
    TqRsDisplayHatchStyle* displayHatchSurface(ZcGiWorldDraw* draw) const;

    // ---- The slope strokes (values are not checked)
    bool slopeFromStart() const;
    void setSlopeFromStart(bool value);
    bool slopeLongLengthByPercent() const;
    void setSlopeLongLengthByPercent(bool value);
    double slopeLongLength() const;
    void setSlopeLongLength(double value);
    // A fraction: 0.95 is 95 %.
    double slopeLongPercent() const;
    void setSlopeLongPercent(double value);
    ZcDb::LineWeight slopeLongLineWeight() const;
    void setSlopeLongLineWeigth(ZcDb::LineWeight value);
    ZcDbObjectId slopeLongLineTypeId() const;
    void setSlopeLongLineTypeId(const ZcDbObjectId& value);
    bool slopeShortLengthByPercent() const;
    void setSlopeShortLengthByPercent(bool value);
    double slopeShortLength() const;
    void setSlopeShortLength(double value);
    double slopeShortPercent() const;
    void setSlopeShortPercent(double value);
    ZcDb::LineWeight slopeShortLineWeight() const;
    void setSlopeShortLineWeigth(ZcDb::LineWeight value);
    ZcDbObjectId slopeShortLineTypeId() const;
    void setSlopeShortLineTypeId(const ZcDbObjectId& value);

    // The line weight a filed byte stands for.
    static ZcDb::LineWeight lineWeightOfByte(std::uint8_t stored);

private:
    struct Fields {
        bool slopeFromStart = true;
        bool slopeLongLengthByPercent = true;
        double slopeLongLength = 10.0;
        double slopeLongPercent = 0.95;
        ZcDb::LineWeight slopeLongLineWeight = ZcDb::kLnWtByLayer;
        ZcDbObjectId slopeLongLineTypeId;
        bool slopeShortLengthByPercent = true;
        double slopeShortLength = 2.0;
        double slopeShortPercent = 0.33;
        ZcDb::LineWeight slopeShortLineWeight = ZcDb::kLnWtByLayer;
        ZcDbObjectId slopeShortLineTypeId;
    };
    Fields m_fields;
};
