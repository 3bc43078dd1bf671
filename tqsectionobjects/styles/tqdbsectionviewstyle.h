#pragma once
// TqDbSectionViewStyle ("Стиль окна сечения"): how the frame of a section
// view is drawn: the title with its border, the four axes (left and right
// carry elevations, top and bottom offsets from the sample line) with their
// major and minor ticks, tick texts and grid lines, the clipping of the grids
// by a cross section, and the centreline at offset 0. 36 display components
// in fixed positions; the last one is only filed.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"

class COleVariant;
class TqDbSectionView;
class TqStFeatureData;
class TqStValue;
class ZcGePolyline2d;
class ZcGiWorldDraw;
struct ZcGiClipBoundary;

class TqDbSectionViewStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionViewStyle, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr int kComponentCount = 36;
    // A run of ticks stops after this many: an interval far too small for
    // the window would only stall drawing.
    static constexpr int kMaxTickCount = 100000;

    // One axis: its title, its major and minor ticks and their texts.
    struct Axe {
        Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
        // `styleVersion` 1 lacks skipStartTick; 1 and 2 read the record,
        // any other nothing.
        Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer, std::uint32_t styleVersion);

        // 0 left, 1 right, 2 top, 3 bottom.
        std::uint8_t kind = 0;
        ZcDbObjectId textStyleId;
        CString title;
        double titleHeight = 5.0;
        // 0 the start of the axis, 1 its middle, 2 its end; else (0, 0).
        std::uint8_t titlePosition = 1;
        double titleOffsetX = 0.0;
        double titleOffsetY = 0.0;
        double majorInterval = 10.0;
        double majorTickSize = 2.5;
        double majorTextHeight = 2.5;
        double majorReserved = 0.0;
        CString majorTextContent;
        // The first tick keeps off the start of the axis.
        bool skipStartTick = false;
        double minorInterval = 2.5;
        double minorTickSize = 1.6;
        double minorTextHeight = 1.6;
        double minorReserved = 0.0;
        CString minorTextContent;
    };

    // The view whose frame is being drawn and the tick being written, read by
    // the fields of the texts. One record for the module: drawing is not
    // reentrant.
    struct LayoutData {
        TqDbSectionView* view = nullptr;
        double tickValue = 0.0;
        // The tick's value less the first value of its run.
        double axisValue = 0.0;
    };
    static LayoutData layout_data;

    TqDbSectionViewStyle();
    TqDbSectionViewStyle(const TqDbSectionViewStyle& other);
    TqDbSectionViewStyle& operator=(const TqDbSectionViewStyle& other);
    ~TqDbSectionViewStyle() override;
    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    // The name of a component position; null outside 0 to 35.
    static const wchar_t* componentName(int index);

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

    // ---- Display components (the style keeps them); null where a list
    // read from a drawing lacks the position.
    TqRsDisplayStyle* displayTitleText() const;
    TqRsDisplayStyle* displayTitleBorder() const;
#define TQSC_VIEW_STYLE_AXIS_ACCESSORS(SIDE)               \
    TqRsDisplayStyle* display##SIDE##AxeLine() const;      \
    TqRsDisplayStyle* display##SIDE##AxeTitle() const;     \
    TqRsDisplayStyle* display##SIDE##AxeMajorText() const; \
    TqRsDisplayStyle* display##SIDE##AxeMinorText() const; \
    TqRsDisplayStyle* display##SIDE##AxeMajorTick() const; \
    TqRsDisplayStyle* display##SIDE##AxeMinorTick() const; \
    TqRsDisplayStyle* display##SIDE##AxeMajorGrid() const; \
    TqRsDisplayStyle* display##SIDE##AxeMinorGrid() const;
    TQSC_VIEW_STYLE_AXIS_ACCESSORS(Left)
    TQSC_VIEW_STYLE_AXIS_ACCESSORS(Right)
    TQSC_VIEW_STYLE_AXIS_ACCESSORS(Top)
    TQSC_VIEW_STYLE_AXIS_ACCESSORS(Bottom)
#undef TQSC_VIEW_STYLE_AXIS_ACCESSORS
    TqRsDisplayStyle* displayCenterline() const;

    // ---- Drawing. Every line that takes a selection marker takes the
    // counter's value (then increments it) and has its ends appended to
    // `starts` and `ends`, so that marker m is entry m - 1 of both.

    // The four axes (only their lines while the host drags), the title with
    // its border and the centreline; grid lines are clipped by the outline's
    // fit points when the style clips them. Nothing outside a plan view.
    void drawView(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker, ZcGePoint2dArray& starts,
                  ZcGePoint2dArray& ends, ZcGePolyline2d* clipLine);
    // One axis: its line, title, ticks, tick texts and grid lines. An
    // interval that is not positive and finite draws no run of its kind.
    void drawAxeLeft(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                     ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawAxeRight(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                      ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawAxeTop(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                    ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawAxeBottom(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                       ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);

    // The first tick of an elevation axis: the smallest multiple of the
    // interval at or above the datum; one on the datum itself is left out
    // when `skip` is set.
    static double firstVerticalTick(double datum, double interval, bool skip);

    // ---- Fields of the texts.
    static void connectToTitleData(TqStFeatureData& data);
    static void connectToAxeTitleData(TqStFeatureData& data);
    static void connectToTickHorizontalData(TqStFeatureData& data);
    static void connectToTickVerticalData(TqStFeatureData& data);
    // 1 when filled, and for a name it does not know (the value unchanged);
    // 0 for the sample line's values it cannot reach.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

    // Version 2: the object style, the title fields, the clip flags and the
    // four axes. A stored list of 35 components gets the 36th; version 1
    // lacks skipStartTick; a newer version answers eMakeMeProxy (301).
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    void drawVerticalAxe(int axis, ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                         ZcGePoint2dArray& starts, ZcGePoint2dArray& ends, ZcGiClipBoundary* clip);
    void drawHorizontalAxe(int axis, ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                           ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                           ZcGiClipBoundary* clip);
    void drawTitle(ZcGiWorldDraw* draw, TqDbSectionView* view);
    TqRsDisplayStyle* component(int index) const;

    ZcDbObjectId m_titleTextStyle;
    double m_titleTextHeight = 5.0;
    CString m_titleContent;
    std::uint8_t m_titleLocation = TqSt::kAnchorTopCenter;
    std::uint8_t m_titleAttachment = TqSt::kTextAttachmentBottomCenter;
    double m_titleOffsetX = 0.0;
    double m_titleOffsetY = 25.0;
    double m_titleBorderGap = 3.75;
    bool m_clipHorizontalGrid = true;
    bool m_clipVerticalGrid = true;
    mutable Axe m_axeLeft;
    mutable Axe m_axeRight;
    mutable Axe m_axeTop;
    mutable Axe m_axeBottom;
};
