// The frame of a geological section view as its style draws it: the four
// axes of stations and elevations with their ticks and tick texts, the
// title with its border and the fault lines; and the fields their texts
// take their values from.
#include <cmath>
#include <limits>

#include "com/colevariant.h"
#include "tqbase/tqbsfunctions.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstviewaxis.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

using Style = TqDbGeologySectionViewStyle;

// ---- Fields: name, value kind (tqstDefaultValue) and what answers it.
enum class GvFeature {
    // The values up to kUpperElevation are read from the view itself; the four kTick ones come
    // from the tick being drawn, as setTickValue left it in layout_data.
    kViewName,
    kScaleHorizontal,
    kScaleVertical,
    kStationRange,
    kStartStation,
    kEndStation,
    kElevationRange,
    kLowerElevation,
    kUpperElevation,
    kTickStation,
    kTickX,
    kTickElevation,
    kTickY,
};
struct GvFeatureRow {
    const wchar_t* name;
    int kind;
    GvFeature what;
};
// Each GvFeature needs exactly one row here: without one gvConnect would silently skip it, and
// with two it would be offered twice. The names must differ too, since the lookup by name settles
// on one row.
constexpr GvFeatureRow kGvFeatures[] = {
    {L"Название", 1, GvFeature::kViewName},
    {L"Масштаб горизонтальный", 0, GvFeature::kScaleHorizontal},
    {L"Масштаб вертикальный грунтов", 0, GvFeature::kScaleVertical},
    {L"Диапазон пикетов", 3, GvFeature::kStationRange},
    {L"Начальный пикет", 11, GvFeature::kStartStation},
    {L"Конечный пикет", 11, GvFeature::kEndStation},
    {L"Диапазон отметок", 5, GvFeature::kElevationRange},
    {L"Нижняя отметка", 5, GvFeature::kLowerElevation},
    {L"Верхняя отметка", 5, GvFeature::kUpperElevation},
    {L"Значение пикета", 11, GvFeature::kTickStation},
    {L"Значение по оси абсцисс", 2, GvFeature::kTickX},
    {L"Значение отметки", 5, GvFeature::kTickElevation},
    {L"Значение по оси ординат", 2, GvFeature::kTickY},
};
// The prompt form of the station text.
constexpr int kGvStationPrompt = 1;

// Refills the field list in the order the caller names the features, because the outer loop runs
// over features and not over the table. The list is emptied first, so connecting the same data
// again does not double its fields.
void gvConnect(TqStFeatureData& data, std::initializer_list<GvFeature> features) {
    data.removeAll();
    data.setFeatureGetValueFunc(&Style::layout_FeatureGetValue);
    for (GvFeature feature : features)
        for (const GvFeatureRow& row : kGvFeatures)
            if (row.what == feature)
                data.valueAppend(tqstDefaultValue(row.kind, row.name), 1, 0, 0);
}

// 1000 divided by a scale, truncated; 0 where no 32-bit number holds it
// (a view's scales are positive).
int gvScaleNumber(double scale) {
    // A scale of 2.0 gives 500, and 0.3 gives 3333 from 3333.33. The range is tested before the
    // cast, because converting a double that does not fit an int is undefined: 0.0000001 gives
    // 10000000000, above 2147483647, and so returns 0.
    const double q = std::trunc(1000.0 / scale);
    if (!std::isfinite(q) || std::fabs(q) > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<int>(q);
}

bool gvShown(TqRsDisplayStyle* component, TqDbGeologySectionView* view) {
    return component && component->visibleForDraw(view);
}

ZcGePoint2d gvFlat(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

void gvLine(ZcGiWorldDraw* draw, const ZcGePoint2d& a, const ZcGePoint2d& b) {
    const ZcGePoint3d points[2] = {ZcGePoint3d(a.x, a.y, 0.0), ZcGePoint3d(b.x, b.y, 0.0)};
    draw->geometry().polyline(2, points, nullptr, -1);
}

// What differs between the four axes.
struct GvAxisRow {
    TqSt::AnchorLocationType lineFrom, lineTo;
    ZcGeVector3d titleDirection;
    ZcDbMText::AttachmentPoint titleAttachment;
    bool vertical;
    // Sign of the side on which the tick texts stand: negative for left and bottom, positive for
    // right and top. It goes together with tickAttachment, which holds the text by the edge facing
    // the axis; changing one alone could push the texts over the axis.
    double textSide;
    ZcDbMText::AttachmentPoint tickAttachment;
    // Number of the axis line component; drawAxe adds a GvAxisWord to reach the other five, so the
    // style must number the six components of an axis in a row.
    int firstComponent;
};
// Indexed directly by the side number in drawAxe, so the rows must stand in the order of
// Axe::kLeft, kRight, kTop and kBottom. Titles of the vertical axes read along y, those of the
// horizontal ones along x.
const GvAxisRow kGvAxes[4] = {
    {TqSt::kAnchorBottomLeft, TqSt::kAnchorTopLeft, ZcGeVector3d::kYAxis, ZcDbMText::kBottomCenter,
     true, -1.0, ZcDbMText::kMiddleRight, Style::kLeftAxeLine},
    {TqSt::kAnchorBottomRight, TqSt::kAnchorTopRight, ZcGeVector3d::kYAxis,
     ZcDbMText::kBottomCenter, true, 1.0, ZcDbMText::kMiddleLeft, Style::kRightAxeLine},
    {TqSt::kAnchorTopLeft, TqSt::kAnchorTopRight, ZcGeVector3d::kXAxis, ZcDbMText::kBottomCenter,
     false, 1.0, ZcDbMText::kBottomCenter, Style::kTopAxeLine},
    {TqSt::kAnchorBottomLeft, TqSt::kAnchorBottomRight, ZcGeVector3d::kXAxis, ZcDbMText::kTopCenter,
     false, -1.0, ZcDbMText::kTopCenter, Style::kBottomAxeLine},
};
// The most ticks of one run of an axis.
constexpr int kGvMaxTicks = 10000;
// The components of an axis after its line, in their order.
enum GvAxisWord {
    // These are offsets from firstComponent, not component numbers: the major tick of the left
    // axis is Style::kLeftAxeLine + 4. Offset 0 is the line itself.
    kGvTitle = 1,
    kGvMajorText = 2,
    kGvMinorText = 3,
    kGvMajorTick = 4,
    kGvMinorTick = 5
};

}  // namespace

// ---- Fields

void TqDbGeologySectionViewStyle::connectToTitleData(TqStFeatureData& data) {
    gvConnect(data,
              {GvFeature::kViewName, GvFeature::kScaleHorizontal, GvFeature::kScaleVertical,
               GvFeature::kStationRange, GvFeature::kStartStation, GvFeature::kEndStation,
               GvFeature::kElevationRange, GvFeature::kLowerElevation, GvFeature::kUpperElevation});
}

void TqDbGeologySectionViewStyle::connectToAxeTitleData(TqStFeatureData& data) {
    gvConnect(data,
              {GvFeature::kStationRange, GvFeature::kStartStation, GvFeature::kEndStation,
               GvFeature::kElevationRange, GvFeature::kLowerElevation, GvFeature::kUpperElevation});
}

void TqDbGeologySectionViewStyle::connectToTickHorizontalData(TqStFeatureData& data) {
    gvConnect(data, {GvFeature::kTickStation, GvFeature::kTickX});
}

void TqDbGeologySectionViewStyle::connectToTickVerticalData(TqStFeatureData& data) {
    gvConnect(data, {GvFeature::kTickElevation, GvFeature::kTickY});
}

// Answers a field in three steps: the name finds its row, tick fields come from the static
// layout_data, and the rest come from the view stored there. It is static and gets no style or
// view, so drawAxe or drawView must have filled layout_data before a text is resolved.
int TqDbGeologySectionViewStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                        const TqStValue* format) {
    const GvFeatureRow* found = nullptr;
    for (const GvFeatureRow& row : kGvFeatures)
        if (name == row.name) found = &row;
    // A name the table does not know leaves value as it was and still answers 1, as does each
    // other path, so the return value does not tell whether the field was filled.
    if (!found) return 1;
    switch (found->what) {
        case GvFeature::kTickStation:
            value = tqgoStationToString(layout_data.value, kGvStationPrompt, format);
            return 1;
        case GvFeature::kTickElevation:
            value = COleVariant(layout_data.value);
            return 1;
        case GvFeature::kTickX:
        case GvFeature::kTickY:
            // Both names share offset, for only one axis is drawn at a time and its connect
            // function offers just the name that fits.
            value = COleVariant(layout_data.offset);
            return 1;
        default:
            break;
    }
    // The view's own values need a view; before any is drawn they stay
    // unanswered.
    TqDbGeologySectionView* view = layout_data.view;
    if (!view) return 1;
    switch (found->what) {
        case GvFeature::kViewName:
            value = view->name();
            break;
        case GvFeature::kScaleHorizontal:
            value = COleVariant(gvScaleNumber(view->scaleHorizontal()));
            break;
        case GvFeature::kScaleVertical:
            value = COleVariant(gvScaleNumber(view->scaleVertical()));
            break;
        case GvFeature::kStationRange:
            value = COleVariant(view->endStation() - view->startStation());
            break;
        case GvFeature::kStartStation:
            value = tqgoStationToString(view->startStation(), kGvStationPrompt, format);
            break;
        case GvFeature::kEndStation:
            value = tqgoStationToString(view->endStation(), kGvStationPrompt, format);
            break;
        case GvFeature::kElevationRange:
            value = COleVariant(view->endElevation() - view->startElevation());
            break;
        case GvFeature::kLowerElevation:
            value = COleVariant(view->startElevation());
            break;
        case GvFeature::kUpperElevation:
            value = COleVariant(view->endElevation());
            break;
        default:
            break;
    }
    return 1;
}

// ---- The frame

void TqDbGeologySectionViewStyle::drawView(ZcGiWorldDraw* draw, TqDbGeologySectionView* view,
                                           int& marker, ZcGePoint2dArray& starts,
                                           ZcGePoint2dArray& ends, ZcGePolyline2d*) {
    assertReadEnabled();
    if (!draw || !view || !isView2D(draw)) return;
    // drawTitle relies on the view being in layout_data, as it does not store it itself; drawAxe
    // does, so an axis can also be drawn on its own.
    layout_data.view = view;
    // The axes pass one marker and one pair of arrays along by reference, so their order decides
    // what each finds there from the ones before it.
    drawAxeLeft(draw, view, marker, starts, ends, nullptr);
    drawAxeRight(draw, view, marker, starts, ends, nullptr);
    drawAxeTop(draw, view, marker, starts, ends, nullptr);
    drawAxeBottom(draw, view, marker, starts, ends, nullptr);
    if (draw->isDragging()) return;
    drawTitle(draw, view);

    TqRsDisplayStyle* faults = displayFaultGrid();
    if (!gvShown(faults, view)) return;
    faults->setSubEntityTraits(&draw->subEntityTraits(), view);
    const double s0 = view->startStation(), s1 = view->endStation();
    for (int i = 0; i < view->faultCount(); ++i) {
        const double x = view->faultAt(i).x;
        // The ends are compared with a tolerance so that a fault lying on the edge is not lost to
        // rounding. With stations 0 to 100, faults at 0, 40 and 100 are drawn and one at 120 is
        // skipped.
        const bool inside = isEqual(x, s0, ZcGeContext::gTol) ||
                            isEqual(x, s1, ZcGeContext::gTol) || (x > s0 && x < s1);
        if (!inside) continue;
        gvLine(draw, gvFlat(view->transToAcadForGeology(x, view->startElevation())),
               gvFlat(view->transToAcadForGeology(x, view->endElevation())));
    }
}

// Builds the title as a local ZcDbMText, draws it, and then measures the same object for the
// border, so the border fits the text with its fields resolved. The text is therefore built even
// when only the border shows.
void TqDbGeologySectionViewStyle::drawTitle(ZcGiWorldDraw* draw, TqDbGeologySectionView* view) {
    TqRsDisplayStyle* textComponent = displayTitleText();
    TqRsDisplayStyle* borderComponent = displayTitleBorder();
    const bool showText = gvShown(textComponent, view);
    const bool showBorder = gvShown(borderComponent, view);
    if (!showText && !showBorder) return;
    ZcDbMText text;
    text.setTextStyle(m_titleTextStyle);
    text.setTextHeight(m_titleTextHeight);
    text.setDirection(ZcGeVector3d::kXAxis);
    const ZcGePoint2d at =
        view->acadLocationPoint(m_titleLocation) + ZcGeVector2d(m_titleOffsetX, m_titleOffsetY);
    text.setLocation(ZcGePoint3d(at.x, at.y, 0.0));
    // The setting is stored from 0 while the attachment points of ZcDbMText start at 1, so 0 means
    // kTopLeft.
    text.setAttachment(static_cast<ZcDbMText::AttachmentPoint>(m_titleAttachment + 1));
    TqStFeatureData data;
    // Must come before the contents are resolved, as it installs the callback that answers the
    // fields in them.
    connectToTitleData(data);
    text.setContents(tqstContentToDisplay(m_titleContent, &data).GetString());
    if (showText) {
        textComponent->setSubEntityTraits(&draw->subEntityTraits(), view);
        tqstDrawMText(draw, &text);
    }
    if (!showBorder) return;
    ZcDbExtents extents;
    // If the text has no extents to give, the border is left out but the text drawn above stays.
    if (text.getGeomExtents(extents) != Zcad::eOk) return;
    // The gap is added on all four sides: extents from (0, 0) to (40, 5) with a gap of 1 give a
    // border from (-1, -1) to (41, 6).
    const double gap = m_titleBorderGap;
    const double x0 = extents.minPoint().x - gap, y0 = extents.minPoint().y - gap;
    const double x1 = extents.maxPoint().x + gap, y1 = extents.maxPoint().y + gap;
    borderComponent->setSubEntityTraits(&draw->subEntityTraits(), view);
    const ZcGePoint2d corners[5] = {ZcGePoint2d(x0, y0), ZcGePoint2d(x0, y1), ZcGePoint2d(x1, y1),
                                    ZcGePoint2d(x1, y0), ZcGePoint2d(x0, y0)};
    for (int side = 0; side < 4; ++side) gvLine(draw, corners[side], corners[side + 1]);
}

// The four entries by side differ only in the number they hand to drawAxe; their clip boundary is
// not used.
void TqDbGeologySectionViewStyle::drawAxeLeft(ZcGiWorldDraw* draw, TqDbGeologySectionView* view,
                                              int& marker, ZcGePoint2dArray& starts,
                                              ZcGePoint2dArray& ends, ZcGiClipBoundary*) {
    drawAxe(Axe::kLeft, draw, view, marker, starts, ends);
}

void TqDbGeologySectionViewStyle::drawAxeRight(ZcGiWorldDraw* draw, TqDbGeologySectionView* view,
                                               int& marker, ZcGePoint2dArray& starts,
                                               ZcGePoint2dArray& ends, ZcGiClipBoundary*) {
    drawAxe(Axe::kRight, draw, view, marker, starts, ends);
}

void TqDbGeologySectionViewStyle::drawAxeTop(ZcGiWorldDraw* draw, TqDbGeologySectionView* view,
                                             int& marker, ZcGePoint2dArray& starts,
                                             ZcGePoint2dArray& ends, ZcGiClipBoundary*) {
    drawAxe(Axe::kTop, draw, view, marker, starts, ends);
}

void TqDbGeologySectionViewStyle::drawAxeBottom(ZcGiWorldDraw* draw, TqDbGeologySectionView* view,
                                                int& marker, ZcGePoint2dArray& starts,
                                                ZcGePoint2dArray& ends, ZcGiClipBoundary*) {
    drawAxe(Axe::kBottom, draw, view, marker, starts, ends);
}

// Fills one TqStViewAxis from three sources: kGvAxes for what depends on the side, the style's
// record for sizes, intervals and texts, and the view for positions and ranges. tqstDrawViewAxis
// then draws from it, so a new setting of the record has to be copied here to take effect.
void TqDbGeologySectionViewStyle::drawAxe(int side, ZcGiWorldDraw* draw,
                                          TqDbGeologySectionView* view, int& marker,
                                          ZcGePoint2dArray& starts, ZcGePoint2dArray& ends) {
    assertReadEnabled();
    if (!draw || !view || side < 0 || side > 3) return;
    layout_data.view = view;
    const GvAxisRow& row = kGvAxes[side];
    const Axe& record = side == Axe::kLeft    ? m_axeLeft
                        : side == Axe::kRight ? m_axeRight
                        : side == Axe::kTop   ? m_axeTop
                                              : m_axeBottom;
    const auto at = [&](int word) { return component(row.firstComponent + word); };
    TqStViewAxis axis;
    axis.lineFrom = view->acadLocationPoint(row.lineFrom);
    axis.lineTo = view->acadLocationPoint(row.lineTo);
    axis.line = at(0);
    axis.title = at(kGvTitle);
    axis.titleContent = record.title;
    axis.textStyle = record.textStyle;
    axis.titleHeight = record.titleTextHeight;
    axis.titlePosition = record.titleLocation;
    axis.titleOffsetX = record.titleOffsetX;
    axis.titleOffsetY = record.titleOffsetY;
    axis.edge = side == Axe::kLeft    ? view->acadLeftAxe()
                : side == Axe::kRight ? view->acadRightAxe()
                : side == Axe::kTop   ? view->acadTopAxe()
                                      : view->acadBottomAxe();
    axis.titleDirection = row.titleDirection;
    axis.titleAttachment = row.titleAttachment;
    axis.connectTitle = &connectToAxeTitleData;
    double first = 0.0, last = 0.0;
    if (row.vertical) {
        first = view->startElevation();
        last = view->endElevation();
        const double station = side == Axe::kLeft ? view->startStation() : view->endStation();
        // The station is captured by value because this function is called after the block, when
        // the local is gone; the view is captured as a pointer and has to outlive the draw.
        axis.tickPoint = [view, station](double v) {
            return gvFlat(view->transToAcadForGeology(station, v));
        };
        axis.connectTick = &connectToTickVerticalData;
    } else {
        first = view->startStation();
        last = view->endStation();
        const double elevation = side == Axe::kTop ? view->endElevation() : view->startElevation();
        axis.tickPoint = [view, elevation](double v) {
            return gvFlat(view->transToAcadForGeology(v, elevation));
        };
        axis.connectTick = &connectToTickHorizontalData;
    }
    // An interval that is not positive gives no ticks; a run stops at the
    // cap.
    axis.major.ticks = tqstAxisTicksByAddition(first, last, record.majorInterval, kGvMaxTicks);
    axis.major.tickSize = record.majorTickSize;
    axis.major.textHeight = record.majorTextHeight;
    axis.major.textContent = record.majorTextFormat;
    axis.major.tick = at(kGvMajorTick);
    axis.major.text = at(kGvMajorText);
    axis.minor.ticks = tqstAxisTicksByAddition(first, last, record.minorInterval, kGvMaxTicks);
    axis.minor.tickSize = record.minorTickSize;
    axis.minor.textHeight = record.minorTextHeight;
    axis.minor.textContent = record.minorTextFormat;
    axis.minor.tick = at(kGvMinorTick);
    axis.minor.text = at(kGvMinorText);
    axis.ticksAlongX = row.vertical;
    axis.textSide = row.textSide;
    axis.tickAttachment = row.tickAttachment;
    // Writes to the static layout_data that layout_FeatureGetValue reads, so it has to be called
    // for a tick before its text is resolved; otherwise the text would show the previous tick's
    // value.
    axis.setTickValue = [](double value, double offset) {
        layout_data.value = value;
        layout_data.offset = offset;
    };
    tqstDrawViewAxis(draw, view, axis, marker, starts, ends);
}
