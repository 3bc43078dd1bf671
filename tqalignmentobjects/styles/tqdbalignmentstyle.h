#pragma once
// The display style of an alignment: how each kind of plan element is drawn
// (eight display components, one set for plan views and one for the other
// views), which grips the alignment offers and how its grip edits behave,
// with how many segments spirals are drawn and approximated, and two tooltip
// offsets kept for the modules that show tooltips.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbAlignmentStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbAlignmentStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    // The components' fixed indexes in both sets.
    enum Component : int {
        kTangent = 0,
        kCurve = 1,
        kSpiral = 2,
        kBreak = 3,
        kArrow = 4,
        kExtension = 5,
        kPI = 6,
        kSolidLine = 7,
    };
    static constexpr int kComponentCount = 8;
    // The component's name, by index; null outside 0..7.
    static const wchar_t* componentName(int index);

    TqDbAlignmentStyle();
    TqDbAlignmentStyle(const TqDbAlignmentStyle& other);
    TqDbAlignmentStyle& operator=(const TqDbAlignmentStyle& other);
    ~TqDbAlignmentStyle() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // ---- Components of the plan-view set, of the other views' set, and of
    // the set the drawing context asks for.
    TqRsDisplayStyle* display2dTangent() const;
    TqRsDisplayStyle* display2dCurve() const;
    TqRsDisplayStyle* display2dSpiral() const;
    TqRsDisplayStyle* display2dBreak() const;
    TqRsDisplayStyle* display2dArrow() const;
    TqRsDisplayStyle* display2dExtension() const;
    TqRsDisplayStyle* display2dPI() const;
    TqRsDisplayStyle* display2dSolidLine() const;
    TqRsDisplayStyle* display3dTangent() const;
    TqRsDisplayStyle* display3dCurve() const;
    TqRsDisplayStyle* display3dSpiral() const;
    TqRsDisplayStyle* display3dBreak() const;
    TqRsDisplayStyle* display3dArrow() const;
    TqRsDisplayStyle* display3dExtension() const;
    TqRsDisplayStyle* display3dPI() const;
    TqRsDisplayStyle* display3dSolidLine() const;
    TqRsDisplayStyle* displayTangent(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayCurve(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displaySpiral(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBreak(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayArrow(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayExtension(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayPI(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displaySolidLine(ZcGiWorldDraw* draw) const;
    // The component of that index from the set the context asks for.
    TqRsDisplayStyle* displayComponent(ZcGiWorldDraw* draw, int index) const;

    // ---- Grips and grip edits
    bool gripPI() const;
    void setGripPI(bool on);
    bool gripTangentMid() const;
    void setGripTangentMid(bool on);
    bool gripCurveMid() const;
    void setGripCurveMid(bool on);
    bool gripCurveStartEnd() const;
    void setGripCurveStartEnd(bool on);
    bool gripPIOnTangent() const;
    void setGripPIOnTangent(bool on);
    bool gripPIImplicit() const;
    void setGripPIImplicit(bool on);
    // As stored; 0 is kept, and whoever samples by it takes at least one segment.
    std::uint32_t spiralSegmentCount() const;
    void setSpiralSegmentCount(std::uint32_t count);
    bool showDimRadius() const;
    void setShowDimRadius(bool on);
    bool useSnapRadius() const;
    void setUseSnapRadius(bool on);
    double snapRadius() const;
    void setSnapRadius(double step);
    bool enableEntCountChanging() const;
    void setEnableEntCountChanging(bool on);
    bool useLeftTooltipOffset() const;
    void setUseLeftTooltipOffset(bool on);
    double leftTooltipOffset() const;
    void setLeftTooltipOffset(double offset);
    bool useRightTooltipOffset() const;
    void setUseRightTooltipOffset(bool on);
    double rightTooltipOffset() const;
    void setRightTooltipOffset(double offset);

private:
    // The own fields with their defaults, filed in this order.
    struct Fields {
        bool gripPI = true;
        bool gripTangentMid = true;
        bool gripCurveMid = true;
        bool gripCurveStartEnd = true;
        bool gripPIOnTangent = true;
        bool gripPIImplicit = true;
        std::uint32_t spiralSegmentCount = 20;
        bool showDimRadius = true;
        bool useSnapRadius = true;
        double snapRadius = 10.0;
        bool enableEntCountChanging = true;
        bool useLeftTooltipOffset = false;
        double leftTooltipOffset = 100.0;
        bool useRightTooltipOffset = false;
        double rightTooltipOffset = 100.0;
    };
    Fields m_fields;
};
