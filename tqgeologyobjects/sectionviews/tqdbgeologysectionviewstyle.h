#pragma once
// The style of geological section views: the title with its border, the
// four axes of stations and elevations with their ticks and texts, and the
// fault lines. Only the 2D display components are used.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"

class COleVariant;
class TqDbGeologySectionView;
class TqRsDisplayStyle;
class TqStFeatureData;
class TqStValue;
class ZcGePolyline2d;
struct ZcGiClipBoundary;
class ZcGiWorldDraw;

class TqDbGeologySectionViewStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionViewStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // One axis of the view: its line, title, major and minor ticks and their
    // texts. Sizes are in drawing units, intervals in stations or
    // elevations.
    struct Axe {
        enum Side : std::uint8_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };
        std::uint8_t side = kLeft;
        ZcDbObjectId textStyle;
        CString title;
        double titleTextHeight = 5.0;
        // 0 start, 1 middle, 2 end of the axis.
        std::uint8_t titleLocation = 1;
        double titleOffsetX = 0.0;
        double titleOffsetY = 0.0;
        double majorInterval = 0.0;
        double majorTickSize = 2.5;
        double majorTextHeight = 2.5;
        double majorReserved = 0.0;
        CString majorTextFormat;
        double minorInterval = 0.0;
        double minorTickSize = 1.6;
        double minorTextHeight = 1.6;
        double minorReserved = 0.0;
        CString minorTextFormat;

        bool operator==(const Axe& other) const;
        bool operator!=(const Axe& other) const { return !(*this == other); }
    };

    // What the title and tick texts read while the view draws.
    struct LayoutData {
        TqDbGeologySectionView* view = nullptr;
        double value = 0.0;
        double offset = 0.0;
    };
    static LayoutData layout_data;

    enum Component : int {
        kTitleText = 0,
        kTitleBorder,
        kLeftAxeLine,
        kLeftAxeTitle,
        kLeftAxeMajorText,
        kLeftAxeMinorText,
        kLeftAxeMajorTick,
        kLeftAxeMinorTick,
        kRightAxeLine,
        kRightAxeTitle,
        kRightAxeMajorText,
        kRightAxeMinorText,
        kRightAxeMajorTick,
        kRightAxeMinorTick,
        kTopAxeLine,
        kTopAxeTitle,
        kTopAxeMajorText,
        kTopAxeMinorText,
        kTopAxeMajorTick,
        kTopAxeMinorTick,
        kBottomAxeLine,
        kBottomAxeTitle,
        kBottomAxeMajorText,
        kBottomAxeMinorText,
        kBottomAxeMajorTick,
        kBottomAxeMinorTick,
        kFaultGrid,
        kComponentCount
    };

    TqDbGeologySectionViewStyle();
    TqDbGeologySectionViewStyle(const TqDbGeologySectionViewStyle& other);
    TqDbGeologySectionViewStyle& operator=(const TqDbGeologySectionViewStyle& other);
    ~TqDbGeologySectionViewStyle() override;

    ZcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const ZcDbObjectId& id);
    double titleTextHeight() const;
    void setTitleTextHeight(double value);
    CString titleContent() const;
    void setTitleContent(const CString& value);
    TqSt::AnchorLocationType titleLocation() const;
    void setTitleLocation(TqSt::AnchorLocationType value);
    TqSt::TextAttachmentType titleAttachment() const;
    void setTitleAttachment(TqSt::TextAttachmentType value);
    double titleOffsetX() const;
    void setTitleOffsetX(double value);
    double titleOffsetY() const;
    void setTitleOffsetY(double value);
    double titleBorderGap() const;
    void setTitleBorderGap(double value);

    // The axis records themselves; a caller that changes one opens the
    // style for write first.
    Axe& axeLeft() const;
    Axe& axeRight() const;
    Axe& axeTop() const;
    Axe& axeBottom() const;

    TqRsDisplayStyle* displayTitleText() const;
    TqRsDisplayStyle* displayTitleBorder() const;
    TqRsDisplayStyle* displayLeftAxeLine() const;
    TqRsDisplayStyle* displayLeftAxeTitle() const;
    TqRsDisplayStyle* displayLeftAxeMajorText() const;
    TqRsDisplayStyle* displayLeftAxeMinorText() const;
    TqRsDisplayStyle* displayLeftAxeMajorTick() const;
    TqRsDisplayStyle* displayLeftAxeMinorTick() const;
    TqRsDisplayStyle* displayRightAxeLine() const;
    TqRsDisplayStyle* displayRightAxeTitle() const;
    TqRsDisplayStyle* displayRightAxeMajorText() const;
    TqRsDisplayStyle* displayRightAxeMinorText() const;
    TqRsDisplayStyle* displayRightAxeMajorTick() const;
    TqRsDisplayStyle* displayRightAxeMinorTick() const;
    TqRsDisplayStyle* displayTopAxeLine() const;
    TqRsDisplayStyle* displayTopAxeTitle() const;
    TqRsDisplayStyle* displayTopAxeMajorText() const;
    TqRsDisplayStyle* displayTopAxeMinorText() const;
    TqRsDisplayStyle* displayTopAxeMajorTick() const;
    TqRsDisplayStyle* displayTopAxeMinorTick() const;
    TqRsDisplayStyle* displayBottomAxeLine() const;
    TqRsDisplayStyle* displayBottomAxeTitle() const;
    TqRsDisplayStyle* displayBottomAxeMajorText() const;
    TqRsDisplayStyle* displayBottomAxeMinorText() const;
    TqRsDisplayStyle* displayBottomAxeMajorTick() const;
    TqRsDisplayStyle* displayBottomAxeMinorTick() const;
    TqRsDisplayStyle* displayFaultGrid() const;

    // Draws the view's frame in a plan view: the four axes (only their
    // lines while the host drags), the title with its border and the fault
    // lines. Axis lines and ticks take the next markers, their ends going to
    // `starts` and `ends`. The polyline is not used.
    void drawView(ZcGiWorldDraw* draw, TqDbGeologySectionView* view, int& marker,
                  ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGePolyline2d* clip);
    // One axis each; the clip boundary is not used.
    void drawAxeLeft(ZcGiWorldDraw* draw, TqDbGeologySectionView* view, int& marker,
                     ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawAxeRight(ZcGiWorldDraw* draw, TqDbGeologySectionView* view, int& marker,
                      ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawAxeTop(ZcGiWorldDraw* draw, TqDbGeologySectionView* view, int& marker,
                    ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawAxeBottom(ZcGiWorldDraw* draw, TqDbGeologySectionView* view, int& marker,
                       ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);

    // The value fields of the title, the axis titles and the tick texts.
    static void connectToTitleData(TqStFeatureData& data);
    static void connectToAxeTitleData(TqStFeatureData& data);
    static void connectToTickHorizontalData(TqStFeatureData& data);
    static void connectToTickVerticalData(TqStFeatureData& data);
    // The value of a field for the view being drawn; an unknown name leaves
    // the value alone. Always 1.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    void drawAxe(int side, ZcGiWorldDraw* draw, TqDbGeologySectionView* view, int& marker,
                 ZcGePoint2dArray& starts, ZcGePoint2dArray& ends);
    void drawTitle(ZcGiWorldDraw* draw, TqDbGeologySectionView* view);
    TqRsDisplayStyle* component(int index) const;

    ZcDbObjectId m_titleTextStyle;
    double m_titleTextHeight = 5.0;
    CString m_titleContent;
    TqSt::AnchorLocationType m_titleLocation = TqSt::kAnchorTopCenter;
    TqSt::TextAttachmentType m_titleAttachment = TqSt::kTextAttachmentBottomCenter;
    double m_titleOffsetX = 0.0;
    double m_titleOffsetY = 25.0;
    double m_titleBorderGap = 3.75;
    bool m_reservedFlag = false;
    double m_reserved1 = 0.0;
    double m_reserved2 = 0.0;
    mutable Axe m_axeTop;
    mutable Axe m_axeBottom;
    mutable Axe m_axeLeft;
    mutable Axe m_axeRight;
};
