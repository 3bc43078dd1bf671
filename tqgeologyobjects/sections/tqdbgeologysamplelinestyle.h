#pragma once
// The style of geological sample lines: which parts of a line are drawn
// (its segments, the ticks across its ends, its interior vertices and the
// direction arrows), with which traits, and how far the end ticks reach on
// either side of the line.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class ZcGiWorldDraw;

class TqDbGeologySampleLineStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySampleLineStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr double kDefaultStroke = 10.0;

    // The components' places in both lists; the last two only in styles of
    // the older layout.
    static constexpr int kSegment = 0;
    static constexpr int kStroke = 1;
    static constexpr int kVertex = 2;
    static constexpr int kArrow = 3;
    static constexpr int kBoreholeProjection = 4;
    static constexpr int kBoreholeProjectionLine = 5;

    TqDbGeologySampleLineStyle();
    TqDbGeologySampleLineStyle(const TqDbGeologySampleLineStyle& other);
    TqDbGeologySampleLineStyle& operator=(const TqDbGeologySampleLineStyle& other);
    ~TqDbGeologySampleLineStyle() override;

    ZcRxObject* clone() const override;
    // Null gives eNullObjectPointer; any class but this one is refused.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The component of the 2D list in a plan view, else of the 3D list;
    // null when the list lacks it.
    TqRsDisplayStyle* displaySegment(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayStroke(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayVertex(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayArrow(ZcGiWorldDraw* draw) const;
    // Components of the older layout; reading removes them, so these answer
    // null for any style that was read or made here.
    TqRsDisplayStyle* displayBoreholeProjection(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayBoreholeProjectionLine(ZcGiWorldDraw* draw) const;

    double stroke() const;
    void setStroke(const double& stroke);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    TqRsDisplayStyle* componentOf(ZcGiWorldDraw* draw, int index) const;

    double m_stroke = kDefaultStroke;
};
