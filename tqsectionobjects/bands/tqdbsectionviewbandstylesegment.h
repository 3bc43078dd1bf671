#pragma once
// TqDbSectionViewBandStyleSegment ("Стиль полоски сегменты сечения"): the
// band style of segment bands. For one cross section it marks every segment
// between two consecutive visible points with a box between the segment's
// offsets, drawn by the uphill, downhill or horizontal layout as the
// segment's grade (rounded to the grade precision) rises, falls or is level.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqsectionobjects/tqdbsectionviewbandstyle.h"
#include "tqstyles/tqrslabellayout.h"
#include "zrx/ge/zcgelineseg2d.h"

class TqDbCrossSection;
class TqRsStyleSelector;

class TqDbSectionViewBandStyleSegment : public TqDbSectionViewBandStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionViewBandStyleSegment, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr int kComponentCount = 6;
    // A grade precision that keeps grades unrounded.
    static constexpr int kGradeUnrounded = -1;

    // What the location and value callbacks read while a band is drawn:
    // the view, the segment from (offset, elevation) to (offset,
    // elevation), and the band's top and bottom y.
    struct LayoutData {
        TqDbSectionView* view = nullptr;
        ZcGeLineSeg2d segment;
        double topY = 0.0;
        double bottomY = 0.0;
    };
    static LayoutData layout_data;

    // Height 10, title "Сегменты сечения", the three segment components and
    // the three layouts registered (empty until createDefault).
    TqDbSectionViewBandStyleSegment();
    TqDbSectionViewBandStyleSegment(const TqDbSectionViewBandStyleSegment& other);
    TqDbSectionViewBandStyleSegment& operator=(const TqDbSectionViewBandStyleSegment& other);
    ~TqDbSectionViewBandStyleSegment() override;
    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // Empties the three layouts and fills them with their boxes, strokes,
    // grade and length texts.
    void createDefault() override;

    // Version 1: the three layouts and the grade precision. A newer record
    // answers eMakeMeProxy.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    TqRsLabelLayout& layoutUphillSegment() { return m_uphill; }
    TqRsLabelLayout& layoutDownhillSegment() { return m_downhill; }
    TqRsLabelLayout& layoutHorizontalSegment() { return m_horizontal; }
    int gradePrecision() const;
    void setGradePrecision(int precision);
    TqRsDisplayStyle* displayUphillSegment() const;
    TqRsDisplayStyle* displayDownhillSegment() const;
    TqRsDisplayStyle* displayHorizontalSegment() const;

    // Draws an item for every segment between consecutive visible points of
    // the section that lies in the view and spans more than 0.001 across
    // the drawing; a selector style for the span's width draws instead (none
    // when it is no segment style). 0 outside a plan view or without
    // visible points, else 1.
    int drawBand(ZcGiWorldDraw* draw, double bandBottom, TqDbSectionView* view,
                 TqDbCrossSection* section, const TqRsStyleSelector* selector);

    static int layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    enum SegmentKind { kUphill = 0, kDownhill = 1, kHorizontal = 2 };
    void connectLayouts();
    void connectToSegmentLayout(TqRsLabelLayout* layout, const CString& name);
    TqRsLabelLayout& layoutOf(SegmentKind kind);

    TqRsLabelLayout m_uphill;
    TqRsLabelLayout m_downhill;
    TqRsLabelLayout m_horizontal;
    std::int32_t m_gradePrecision = 4;
};
