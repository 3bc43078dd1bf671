#pragma once
// TqDbProfileViewStyle: how a profile view is drawn: the direction of the
// graph, the title of the view, the four axes of its grid (left and right
// carry elevations, top and bottom stations) and the display components of
// all of them, of the horizontal-geometry points and of the regions of the
// plan elements. 38 plain components and 3 hatch components, in fixed
// positions; records of older layouts are brought up to this one on reading.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"

class COleVariant;
class TqDbProfileView;
class TqStFeatureData;
class TqStValue;
class ZcGePolyline2d;
class ZcGiWorldDraw;
struct ZcGiClipBoundary;

class TqDbProfileViewStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;
    static constexpr int kComponentCount = 38;
    static constexpr int kHatchComponentCount = 3;
    // More ticks of one kind than this on one axis are not drawn at all:
    // an interval far too small for the range would only stall drawing.
    static constexpr int kMaxTickCount = 10000;

    // One axis of the grid; its members are public, the style's accessors
    // hand out the record.
    struct Axe {
        Axe();
        Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
        // `styleVersion` 1 keeps skipFirstTick; 2 and 3 read everything;
        // any other reads nothing.
        Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer, std::uint32_t styleVersion);

        std::uint8_t type = 0;
        ZcDbObjectId textStyle;
        CString titleContent;
        double titleTextHeight = 5.0;
        // 0 the axis line's start, 1 its middle, 2 its end.
        std::uint8_t titlePosition = 1;
        double titleOffsetX = 0.0;
        double titleOffsetY = 0.0;
        double majorInterval = 10.0;
        double majorTickSize = 2.5;
        double majorTextHeight = 2.5;
        double majorReserved = 0.0;
        CString majorTextFormat;
        bool skipFirstTick = false;
        double minorInterval = 2.5;
        double minorTickSize = 1.6;
        double minorTextHeight = 1.6;
        double minorReserved = 0.0;
        CString minorTextFormat;
    };

    TqDbProfileViewStyle();
    TqDbProfileViewStyle(const TqDbProfileViewStyle& other);
    // The reserved members are not copied.
    TqDbProfileViewStyle& operator=(const TqDbProfileViewStyle& other);
    ~TqDbProfileViewStyle() override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // The name of a plain component position, null outside 0 to 37.
    static const wchar_t* componentName(int index);

    TqPf::GraphDirectionType graphDirection() const;
    void setGraphDirection(TqPf::GraphDirectionType direction);
    bool isGraphReversed() const;
    bool useNegateOffset() const;
    void setUseNegateOffset(bool use);

    ZcDbObjectId titleTextStyle() const;
    void setTitleTextStyle(const ZcDbObjectId& id);
    double titleTextHeight() const;
    void setTitleTextHeight(double height);
    CString titleContent() const;
    void setTitleContent(const CString& content);
    TqSt::AnchorLocationType titleLocation() const;
    void setTitleLocation(TqSt::AnchorLocationType location);
    TqSt::TextAttachmentType titleAttachment() const;
    void setTitleAttachment(TqSt::TextAttachmentType attachment);
    double titleOffsetX() const;
    void setTitleOffsetX(double offset);
    double titleOffsetY() const;
    void setTitleOffsetY(double offset);
    double titleBorderGap() const;
    void setTitleBorderGap(double gap);
    bool clipHorizontalGrid() const;
    void setClipHorizontalGrid(bool clip);
    bool clipVerticalGrid() const;
    void setClipVerticalGrid(bool clip);

    // A caller that changes an axis opens the style for write first.
    Axe& axeLeft() const;
    Axe& axeRight() const;
    Axe& axeTop() const;
    Axe& axeBottom() const;

    // ---- Display components (the style keeps them)
    TqRsDisplayStyle* displayTitleText() const;
    TqRsDisplayStyle* displayTitleBorder() const;
#define TQPF_VIEW_STYLE_AXIS_ACCESSORS(SIDE)               \
    TqRsDisplayStyle* display##SIDE##AxeLine() const;      \
    TqRsDisplayStyle* display##SIDE##AxeTitle() const;     \
    TqRsDisplayStyle* display##SIDE##AxeMajorText() const; \
    TqRsDisplayStyle* display##SIDE##AxeMinorText() const; \
    TqRsDisplayStyle* display##SIDE##AxeMajorTick() const; \
    TqRsDisplayStyle* display##SIDE##AxeMinorTick() const; \
    TqRsDisplayStyle* display##SIDE##AxeMajorGrid() const; \
    TqRsDisplayStyle* display##SIDE##AxeMinorGrid() const;
    TQPF_VIEW_STYLE_AXIS_ACCESSORS(Left)
    TQPF_VIEW_STYLE_AXIS_ACCESSORS(Right)
    TQPF_VIEW_STYLE_AXIS_ACCESSORS(Top)
    TQPF_VIEW_STYLE_AXIS_ACCESSORS(Bottom)
#undef TQPF_VIEW_STYLE_AXIS_ACCESSORS
    TqRsDisplayStyle* displayHGPGrid() const;
    TqRsDisplayStyle* displayRegionTangent() const;
    TqRsDisplayStyle* displayRegionCurve() const;
    TqRsDisplayStyle* displayRegionSpiral() const;
    TqRsDisplayHatchStyle* displayHatchRegionTangent() const;
    TqRsDisplayHatchStyle* displayHatchRegionCurve() const;
    TqRsDisplayHatchStyle* displayHatchRegionSpiral() const;

    // ---- Drawing. Every line that takes a selection marker takes the
    // counter's value (then increments it) and has its ends appended to
    // `starts` and `ends`, so that marker m is entry m - 1 of both.

    // The view being drawn and the tick being written, read by the features
    // of the texts. One record for every style: drawing is not reentrant.
    // The view is set only while an operation runs.
    struct LayoutData {
        TqDbProfileView* view = nullptr;
        double tickValue = 0.0;
        double tickDistance = 0.0;
    };
    static LayoutData layout_data;

    // The window title and its border; the counter is not used.
    void drawViewTitle(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker);
    // The plan regions, the four axes and the horizontal-geometry point
    // lines; grid lines are clipped by the outline's fit points when the
    // style clips them. Nothing outside a plan view.
    void drawView(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker, ZcGePoint2dArray& starts,
                  ZcGePoint2dArray& ends, ZcGePolyline2d* clipOutline);
    // One axis: its line, title, ticks, tick texts and grid lines. An
    // interval that is not positive and finite draws no ticks of its kind.
    void drawAxeLeft(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                     ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawAxeRight(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                      ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawAxeTop(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                    ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawAxeBottom(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                       ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);

    // ---- Features of the texts
    static void connectToTitleData(TqStFeatureData& data);
    static void connectToAxeTitleData(TqStFeatureData& data);
    static void connectToTickHorizontalData(TqStFeatureData& data);
    static void connectToTickVerticalData(TqStFeatureData& data);
    // Always 1; a name it does not know, or no view being drawn, leaves
    // `result` as it was.
    static int layout_FeatureGetValue(const CString& name, COleVariant& result,
                                      const TqStValue* format);

private:
    void drawAxe(int axis, ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                 ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawRegions(ZcGiWorldDraw* draw, TqDbProfileView* view);

    TqRsDisplayStyle* component(int index) const;
    TqRsDisplayHatchStyle* hatchComponent(int index) const;
    // Brings the component lists a record held up to the current layout.
    void upgradeComponents();
    void padComponents();

    std::uint8_t m_graphDirection = TqPf::kGraphLeftToRight;
    bool m_useNegateOffset = true;
    ZcDbObjectId m_titleTextStyle;
    double m_titleTextHeight = 5.0;
    CString m_titleContent;
    std::uint8_t m_titleLocation = TqSt::kAnchorTopCenter;
    std::uint8_t m_titleAttachment = TqSt::kTextAttachmentBottomCenter;
    double m_titleOffsetX = 0.0;
    double m_titleOffsetY = 25.0;
    double m_titleBorderGap = 3.75;
    bool m_clipHorizontalGrid = false;
    bool m_clipVerticalGrid = false;
    // Kept only for the file record.
    bool m_reservedFlag = false;
    double m_reservedValue1 = 0.0;
    double m_reservedValue2 = 0.0;
    mutable Axe m_axeTop;
    mutable Axe m_axeBottom;
    mutable Axe m_axeLeft;
    mutable Axe m_axeRight;
};
