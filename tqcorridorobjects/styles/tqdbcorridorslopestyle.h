#pragma once
// TqDbCorridorSlopeStyle: how a corridor slope is drawn: the components of
// its short and long hachure strokes and of its boundary lines, how long
// the strokes are (a share of the slope's width or a length), and where the
// drawn entities go (the layer named by the slope's name and a prefix,
// emptied first when asked, strokes at elevation 0 in 2D mode). The slope
// drawing reads it; the style draws nothing itself.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "wincore/cstring.h"

class TqDbCorridorSlopeStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbCorridorSlopeStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbCorridorSlopeStyle();
    TqDbCorridorSlopeStyle(const TqDbCorridorSlopeStyle& other);
    TqDbCorridorSlopeStyle& operator=(const TqDbCorridorSlopeStyle& other);
    ~TqDbCorridorSlopeStyle() override;

    ZcRxObject* clone() const override;
    // eNullObjectPointer for null, nothing for itself, 46 for another class.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    TqCr::SlopeLinesLengthType longLinesLengthType() const;
    void setLongLinesLengthType(TqCr::SlopeLinesLengthType type);
    double longLinesLength() const;
    void setLongLinesLength(double length);
    double longLinesPercent() const;
    void setLongLinesPercent(double percent);
    TqCr::SlopeLinesLengthType shortLinesLengthType() const;
    void setShortLinesLengthType(TqCr::SlopeLinesLengthType type);
    double shortLinesLength() const;
    void setShortLinesLength(double length);
    double shortLinesPercent() const;
    void setShortLinesPercent(double percent);
    TqCr::SlopeDirectionType slopeDirectionType() const;
    void setSlopeDirectionType(TqCr::SlopeDirectionType type);
    // 0 or 1; the setters store whether the value is not 0.
    int clearLayer() const;
    void setClearLayer(int clear);
    int createIn2DMode() const;
    void setCreateIn2DMode(int in2d);
    CString layerNamePrefix() const;
    void setLayerNamePrefix(const CString& prefix);

    // The plan list's components 0, 1 and 2; null where a style read from a
    // drawing lacks them.
    TqRsDisplayStyle* displayShortLines() const;
    TqRsDisplayStyle* displayLongLines() const;
    TqRsDisplayStyle* displayBoundaries() const;

    // Version 1; version 0 lacks the boundaries' components, which reading
    // appends to both lists. A newer version answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Fields {
        std::int32_t longLinesLengthType = 1;
        double longLinesLength = 10.0;
        double longLinesPercent = 0.95;
        std::int32_t shortLinesLengthType = 1;
        double shortLinesLength = 2.0;
        double shortLinesPercent = 0.33;
        std::int32_t slopeDirectionType = 0;
        bool clearLayer = true;
        bool createIn2DMode = false;
        CString layerNamePrefix = L"_Откос";
    };
    TqRsDisplayStyle* component(int index) const;

    Fields m_f;
};
