// The drawing of a profile view by its style: the window title, the four
// axes with their ticks, texts and grid lines, the regions of the plan
// elements and the lines at the horizontal-geometry points; and the features
// the texts of all of them take their values from.
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfunctions.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstviewaxis.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/gi/zgiclipboundary.h"
#include "zrx/gi/zgiworlddraw.h"

// The feature callback layout_FeatureGetValue receives a name, a result and a format, so the view
// and the current tick reach it through this one shared record. PvsdViewSlot sets and clears the
// view, and the setTickValue lambda of drawAxe writes the tick. Because there is a single record,
// two drawings cannot use it at the same time.
TqDbProfileViewStyle::LayoutData TqDbProfileViewStyle::layout_data;

namespace {

// ---- Features: name, value kind (tqstDefaultValue), and what answers it.
enum class PvsdFeature {
    kViewName,
    kScaleHorizontal,
    kScaleVertical,
    kScaleGround,
    kStationRange,
    kStartStation,
    kEndStation,
    kElevationRange,
    kStartElevation,
    kEndElevation,
    kTickStation,
    kTickDistanceX,
    kTickElevation,
    kTickDistanceY,
};
// Ties a feature to the text it is known by. pvsdConnect hands that text out, and
// layout_FeatureGetValue later gets it back and compares the whole string, so both must go through
// the same row.
struct PvsdFeatureRow {
    const wchar_t* name;
    int kind;
    PvsdFeature what;
};
// Each enumerator needs a row here, since pvsdConnect silently passes over one it cannot find. The
// kind has to suit what layout_FeatureGetValue returns: the rows with kind 11 are answered with a
// ready station text, while the ranges, elevations, distances and scales are answered with
// numbers.
constexpr PvsdFeatureRow kPvsdFeatures[] = {
    {L"Название окна профиля", 1, PvsdFeature::kViewName},
    {L"Масштаб горизонтальный", 0, PvsdFeature::kScaleHorizontal},
    {L"Масштаб вертикальный", 0, PvsdFeature::kScaleVertical},
    {L"Масштаб вертикальный грунтов", 0, PvsdFeature::kScaleGround},
    {L"Диапазон пикетов", 3, PvsdFeature::kStationRange},
    {L"Начальный пикет", 11, PvsdFeature::kStartStation},
    {L"Конечный пикет", 11, PvsdFeature::kEndStation},
    {L"Диапазон отметок", 5, PvsdFeature::kElevationRange},
    {L"Нижняя отметка", 5, PvsdFeature::kStartElevation},
    {L"Верхняя отметка", 5, PvsdFeature::kEndElevation},
    {L"Значение пикета", 11, PvsdFeature::kTickStation},
    {L"Значение по оси абсцисс", 2, PvsdFeature::kTickDistanceX},
    {L"Значение отметки", 5, PvsdFeature::kTickElevation},
    {L"Значение по оси ординат", 2, PvsdFeature::kTickDistanceY},
};

// The values end up in the order of the feature list and not of the table, as the outer loop runs
// over the list. Clearing first lets the same data object be connected again without doubling its
// entries.
void pvsdConnect(TqStFeatureData& data, std::initializer_list<PvsdFeature> features) {
    data.removeAll();
    data.setFeatureGetValueFunc(&TqDbProfileViewStyle::layout_FeatureGetValue);
    for (PvsdFeature feature : features)
        for (const PvsdFeatureRow& row : kPvsdFeatures)
            if (row.what == feature)
                data.valueAppend(tqstDefaultValue(row.kind, row.name), 1, 0, 0);
}

// 1000 divided by a scale, truncated; false where no 32-bit number holds it.
bool pvsdScaleNumber(double scale, int& number) {
    // A scale of 2.0 gives 500 and one of 0.3 gives 3333, the fraction of 3333.33 being cut off. A
    // scale of zero makes the quotient infinite, which the next test rejects.
    const double q = std::trunc(1000.0 / scale);
    // The range is tested while the value is still a double, because casting one that does not fit
    // an int is undefined. On false the number keeps what the caller put there.
    if (!std::isfinite(q) || std::fabs(q) > std::numeric_limits<std::int32_t>::max()) return false;
    number = static_cast<int>(q);
    return true;
}

// The view pointer of the layout record serves one operation only: a
// feature asked for afterwards must not reach a view that may be gone.
struct PvsdViewSlot {
    explicit PvsdViewSlot(TqDbProfileView* view) { TqDbProfileViewStyle::layout_data.view = view; }
    // Clears the record instead of restoring an earlier view, so slots must not be nested: the
    // inner one would leave the outer without a view.
    ~PvsdViewSlot() { TqDbProfileViewStyle::layout_data.view = nullptr; }
    PvsdViewSlot(const PvsdViewSlot&) = delete;
    PvsdViewSlot& operator=(const PvsdViewSlot&) = delete;
};

// ---- Drawing helpers

// The plan answers -1e20 for a station it cannot find.
constexpr double kPvsdNoStation = -1e19;
bool pvsdNoStation(double station) {
    return !std::isfinite(station) || station <= kPvsdNoStation;
}

// A null component counts as hidden, so a true answer also tells the caller that the pointer may
// be used.
bool pvsdVisible(TqRsDisplayStyle* component, TqDbProfileView* view) {
    return component && component->visibleForDraw(view);
}

// Dereferences the component untested; call it only after pvsdVisible has answered true. The
// traits hold for the primitives drawn after it, hence it comes before them.
void pvsdTraits(ZcGiWorldDraw* draw, TqRsDisplayStyle* component, TqDbProfileView* view) {
    component->setSubEntityTraits(&draw->subEntityTraits(), view);
}

ZcGePoint2d pvsdPoint(TqDbProfileView* view, double station, double elevation) {
    const ZcGePoint3d p = view->transToAcad(station, elevation, false);
    return ZcGePoint2d(p.x, p.y);
}

void pvsdSegment(ZcGiWorldDraw* draw, const ZcGePoint2d& a, const ZcGePoint2d& b) {
    const ZcGePoint3d points[2] = {ZcGePoint3d(a.x, a.y, 0.0), ZcGePoint3d(b.x, b.y, 0.0)};
    draw->geometry().polyline(2, points, nullptr, -1);
}

// A line the view can find again by its selection marker.
struct PvsdCounted {
    // Borrows the caller's counter and arrays, so it must not outlive them. One line advances the
    // marker by one and adds one entry to each array; that equal step is what lets a marker be
    // turned back into a pair of end points.
    ZcGiWorldDraw* draw;
    int& marker;
    ZcGePoint2dArray& starts;
    ZcGePoint2dArray& ends;

    void line(const ZcGePoint2d& a, const ZcGePoint2d& b, ZcGiClipBoundary* clip = nullptr) {
        draw->subEntityTraits().setSelectionMarker(marker++);
        starts.append(a);
        ends.append(b);
        const bool clipped = clip && !tqbsIsDrawPreview();
        if (clipped) draw->geometry().pushClipBoundary(clip);
        pvsdSegment(draw, a, b);
        if (clipped) draw->geometry().popClipBoundary();
    }
};

// The polygon is already in drawing coordinates, so both transformations stay identity. Front and
// back clipping are off, which leaves the depth limits without effect. The drawing calls take the
// address of the result, so the caller must keep it alive until the matching pop.
ZcGiClipBoundary pvsdClipBoundary(const ZcGePoint2dArray& polygon, bool drawBoundary) {
    ZcGiClipBoundary clip;
    clip.m_vNormal = ZcGeVector3d::kZAxis;
    clip.m_ptPoint = ZcGePoint3d::kOrigin;
    clip.m_aptPoints = polygon;
    clip.m_xToClipSpace.setToIdentity();
    clip.m_xInverseBlockRefXForm.setToIdentity();
    clip.m_bClippingFront = false;
    clip.m_bClippingBack = false;
    clip.m_bDrawBoundary = drawBoundary;
    return clip;
}

std::unique_ptr<ZcDbMText> pvsdText(const ZcDbObjectId& style, double height,
                                    const ZcGeVector3d& direction,
                                    ZcDbMText::AttachmentPoint attachment) {
    auto text = std::make_unique<ZcDbMText>();
    text->setTextStyle(style);
    text->setTextHeight(height);
    text->setDirection(direction);
    text->setAttachment(attachment);
    return text;
}

// Turning the content into display text can ask the callback in data for feature values, so a
// PvsdViewSlot has to be alive during the call.
void pvsdPlaceText(ZcDbMText& text, const ZcGePoint2d& at, const CString& content,
                   const TqStFeatureData& data) {
    text.setLocation(ZcGePoint3d(at.x, at.y, 0.0));
    text.setContents(tqstContentToDisplay(content, &data).GetString());
}

// ---- The first tick of a range

// Elevation ticks fall on whole multiples of the interval; station ticks
// count from the start of the range.
double pvsdFirstTick(double start, double interval, bool skipFirst, bool elevationRule) {
    // With a start of 100 and an interval of 50, station ticks begin at 100, or at 150 when the
    // first is skipped.
    if (!elevationRule) return skipFirst ? start + interval : start;
    // Truncation goes toward zero, so the sign of the start matters. From 103 with interval 5 it
    // gives 100, below the range, and the last line moves it up to 105; from -12 it gives -10,
    // which is already inside.
    const double whole = interval * std::trunc(start / interval);
    // Under the elevation rule skipFirst removes only a tick standing on the edge itself. Off the
    // edge the setting has no effect, because the first multiple then lies inside the range
    // anyway.
    if (isEqual(start, whole, ZcGeContext::gTol)) return skipFirst ? whole + interval : whole;
    return start > 0.0 ? whole + interval : whole;
}

// The number of ticks from `first` up to `end`, -1 when the interval or the
// range cannot give a drawable count.
long long pvsdTickCount(double first, double end, double interval) {
    // Written as a negated comparison so that a NaN interval fails as well. The interval reaches
    // pvsdFirstTick unchecked, so this is where a zero or negative one is stopped.
    if (!(interval > 0.0) || !std::isfinite(interval) || !std::isfinite(first) ||
        !std::isfinite(end))
        return -1;
    // Happens for example when the skipped first tick takes the start past the end: 0 to 30 with
    // interval 50 starts at 50. An empty axis is a valid answer, unlike -1, though the caller's
    // loop runs zero times for both.
    if (first > end && !isEqual(first, end, ZcGeContext::gTol)) return 0;
    const double span = std::floor((end - first) / interval);
    if (!std::isfinite(span) || span >= TqDbProfileViewStyle::kMaxTickCount) return -1;
    // From 105 to 120 by 5 the span is 3, giving the four ticks 105, 110, 115 and 120. The lower
    // bound of 0 is for a first tick above the end by less than the tolerance, where the floor
    // gives -1.
    long long count = static_cast<long long>(std::max(span, 0.0)) + 1;
    // The last tick may stand on the end within the tolerance.
    const double next = first + static_cast<double>(count) * interval;
    // Rounding can turn a quotient of 3 into 2.9999999, whose floor loses the tick on the end;
    // this test puts it back.
    if (next <= end || isEqual(next, end, ZcGeContext::gTol)) ++count;
    return count > TqDbProfileViewStyle::kMaxTickCount ? -1 : count;
}

// ---- What differs between the four axes

enum PvsdAxis { kPvsdLeft = 0, kPvsdRight = 1, kPvsdTop = 2, kPvsdBottom = 3 };
enum PvsdComponentWord {
    // The values are offsets inside an axis's block of eight components, so their order must
    // follow the numbering that component() uses.
    kPvsdLine = 0,
    kPvsdTitle = 1,
    kPvsdMajorText = 2,
    kPvsdMinorText = 3,
    kPvsdMajorTick = 4,
    kPvsdMinorTick = 5,
    kPvsdMajorGrid = 6,
    kPvsdMinorGrid = 7,
};
constexpr int kPvsdFirstAxisComponent = 2;

struct PvsdAxisRow {
    TqSt::AnchorLocationType lineFrom, lineTo;
    // +1 / -1 along y for the title (0: along x).
    double titleAlongY;
    ZcDbMText::AttachmentPoint titleAttachment;
    // Elevation axes run along y and tick along x; station axes the reverse.
    bool elevations;
    // Which way the tick texts stand off the axis (+1 or -1 along the tick direction).
    double textSide;
    ZcDbMText::AttachmentPoint tickAttachment;
};
// Indexed by the PvsdAxis value, so the rows must keep the order left, right, top, bottom.
constexpr PvsdAxisRow kPvsdAxes[4] = {
    {TqSt::kAnchorBottomLeft, TqSt::kAnchorTopLeft, 1.0, ZcDbMText::kBottomCenter, true, -1.0,
     ZcDbMText::kMiddleRight},
    {TqSt::kAnchorBottomRight, TqSt::kAnchorTopRight, -1.0, ZcDbMText::kBottomCenter, true, 1.0,
     ZcDbMText::kMiddleLeft},
    {TqSt::kAnchorTopLeft, TqSt::kAnchorTopRight, 0.0, ZcDbMText::kBottomCenter, false, 1.0,
     ZcDbMText::kBottomCenter},
    {TqSt::kAnchorBottomLeft, TqSt::kAnchorBottomRight, 0.0, ZcDbMText::kTopCenter, false, -1.0,
     ZcDbMText::kTopCenter},
};

ZcGeLineSeg2d pvsdAxisSegment(TqDbProfileView* view, int axis) {
    switch (axis) {
        case kPvsdLeft:
            return view->acadLeftAxe();
        case kPvsdRight:
            return view->acadRightAxe();
        case kPvsdTop:
            return view->acadTopAxe();
        default:
            return view->acadBottomAxe();
    }
}

// One kind of tick (major or minor) of one axis.
struct PvsdTickKind {
    double interval, tickSize, textHeight;
    const CString* textFormat;
    TqRsDisplayStyle *text, *tick, *grid;
};

}  // namespace

// ---- Features

void TqDbProfileViewStyle::connectToTitleData(TqStFeatureData& data) {
    // Leaves out the four tick features, since the window title belongs to no tick and would show
    // whatever tick was drawn last.
    pvsdConnect(
        data, {PvsdFeature::kViewName, PvsdFeature::kScaleHorizontal, PvsdFeature::kScaleVertical,
               PvsdFeature::kScaleGround, PvsdFeature::kStationRange, PvsdFeature::kStartStation,
               PvsdFeature::kEndStation, PvsdFeature::kElevationRange, PvsdFeature::kStartElevation,
               PvsdFeature::kEndElevation});
}

void TqDbProfileViewStyle::connectToAxeTitleData(TqStFeatureData& data) {
    pvsdConnect(
        data,
        {PvsdFeature::kStationRange, PvsdFeature::kStartStation, PvsdFeature::kEndStation,
         PvsdFeature::kScaleHorizontal, PvsdFeature::kScaleVertical, PvsdFeature::kScaleGround,
         PvsdFeature::kElevationRange, PvsdFeature::kStartElevation, PvsdFeature::kEndElevation});
}

void TqDbProfileViewStyle::connectToTickHorizontalData(TqStFeatureData& data) {
    pvsdConnect(data, {PvsdFeature::kTickStation, PvsdFeature::kTickDistanceX});
}

void TqDbProfileViewStyle::connectToTickVerticalData(TqStFeatureData& data) {
    pvsdConnect(data, {PvsdFeature::kTickElevation, PvsdFeature::kTickDistanceY});
}

// Answers 1 on each path, also for an unknown name or a missing view; the result is then left as
// the caller passed it. Whether a value was found can thus not be read from the return value.
int TqDbProfileViewStyle::layout_FeatureGetValue(const CString& name, COleVariant& result,
                                                 const TqStValue* format) {
    const PvsdFeatureRow* found = nullptr;
    for (const PvsdFeatureRow& row : kPvsdFeatures)
        if (name == row.name) {
            found = &row;
            break;
        }
    TqDbProfileView* view = layout_data.view;
    if (!found || !view) return 1;
    // The station texts take the format the caller passes; formatting does
    // not change it.
    auto* stationFormat = const_cast<TqStValue*>(format);
    int number = 0;
    switch (found->what) {
        case PvsdFeature::kViewName:
            result = view->name();
            break;
        case PvsdFeature::kScaleHorizontal:
            if (pvsdScaleNumber(view->scaleHorizontal(), number)) result = COleVariant(number);
            break;
        case PvsdFeature::kScaleVertical:
            if (pvsdScaleNumber(view->scaleVertical(), number)) result = COleVariant(number);
            break;
        case PvsdFeature::kScaleGround:
            if (pvsdScaleNumber(view->scaleGround(), number)) result = COleVariant(number);
            break;
        case PvsdFeature::kStationRange:
            result = COleVariant(view->endStation() - view->startStation());
            break;
        case PvsdFeature::kStartStation:
            // Formats with the alignment that TqMtProfile holds for the view, not with this view
            // pointer; without openAlignmentView beforehand the text is question marks.
            result = TqMtProfile::stationToStringView(view->startStation(), stationFormat);
            break;
        case PvsdFeature::kEndStation:
            result = TqMtProfile::stationToStringView(view->endStation(), stationFormat);
            break;
        case PvsdFeature::kElevationRange:
            result = COleVariant(view->endElevation() - view->startElevation());
            break;
        case PvsdFeature::kStartElevation:
            result = COleVariant(view->startElevation());
            break;
        case PvsdFeature::kEndElevation:
            result = COleVariant(view->endElevation());
            break;
        case PvsdFeature::kTickStation:
            result = TqMtProfile::stationToStringView(layout_data.tickValue, stationFormat);
            break;
        case PvsdFeature::kTickElevation:
            result = COleVariant(layout_data.tickValue);
            break;
        // Both names share one stored distance, measured from the first tick and not from the edge
        // of the view. The axis being drawn decides whether it runs along x or y.
        case PvsdFeature::kTickDistanceX:
        case PvsdFeature::kTickDistanceY:
            result = COleVariant(layout_data.tickDistance);
            break;
    }
    return 1;
}

// ---- The window title

void TqDbProfileViewStyle::drawViewTitle(ZcGiWorldDraw* draw, TqDbProfileView* view, int&) {
    assertReadEnabled();
    if (!draw || !view) return;
    const PvsdViewSlot slot(view);
    TqRsDisplayStyle* textComponent = displayTitleText();
    TqRsDisplayStyle* borderComponent = displayTitleBorder();
    const bool showText = pvsdVisible(textComponent, view);
    const bool showBorder = pvsdVisible(borderComponent, view);
    if (!showText && !showBorder) return;

    // The text is built even when only the border is visible, because the border takes its size
    // from it. The stored attachment counts from zero and AttachmentPoint from one, hence the
    // added 1.
    auto text = pvsdText(m_titleTextStyle, m_titleTextHeight, ZcGeVector3d::kXAxis,
                         static_cast<ZcDbMText::AttachmentPoint>(m_titleAttachment + 1));
    TqStFeatureData data;
    connectToTitleData(data);
    const ZcGePoint2d anchor =
        view->acadLocationPoint(static_cast<TqSt::AnchorLocationType>(m_titleLocation));
    pvsdPlaceText(*text, anchor + ZcGeVector2d(m_titleOffsetX, m_titleOffsetY), m_titleContent,
                  data);
    if (showText) {
        pvsdTraits(draw, textComponent, view);
        tqstDrawMText(draw, text.get());
    }
    if (!showBorder) return;
    ZcDbExtents extents;
    if (text->getGeomExtents(extents) != Zcad::eOk) return;
    const double gap = m_titleBorderGap;
    const double x0 = extents.minPoint().x - gap, y0 = extents.minPoint().y - gap;
    const double x1 = extents.maxPoint().x + gap, y1 = extents.maxPoint().y + gap;
    pvsdTraits(draw, borderComponent, view);
    const ZcGePoint2d corners[5] = {ZcGePoint2d(x0, y0), ZcGePoint2d(x0, y1), ZcGePoint2d(x1, y1),
                                    ZcGePoint2d(x1, y0), ZcGePoint2d(x0, y0)};
    for (int side = 0; side < 4; ++side) pvsdSegment(draw, corners[side], corners[side + 1]);
}

// ---- The view: regions, axes, horizontal-geometry points

void TqDbProfileViewStyle::drawRegions(ZcGiWorldDraw* draw, TqDbProfileView* view) {
    struct Region {
        TqRsDisplayStyle* plain;
        TqRsDisplayHatchStyle* hatch;
    };
    // Indexed by the element type below, so the rows must follow the values of the type constants
    // from tangent to spiral.
    const Region regions[3] = {{displayRegionTangent(), displayHatchRegionTangent()},
                               {displayRegionCurve(), displayHatchRegionCurve()},
                               {displayRegionSpiral(), displayHatchRegionSpiral()}};
    bool any = false;
    for (const Region& r : regions) any = any || pvsdVisible(r.plain, view);
    if (!any) return;

    // The frame, up the left axis and down the right one, so that a region
    // reaching past the view's stations is cut at its edges.
    const ZcGeLineSeg2d left = view->acadLeftAxe();
    const ZcGeLineSeg2d right = view->acadRightAxe();
    ZcGePoint2dArray frame;
    frame.append(left.startPoint());
    frame.append(left.endPoint());
    frame.append(right.endPoint());
    frame.append(right.startPoint());
    ZcGiClipBoundary clip = pvsdClipBoundary(frame, true);
    // The smallest integer keeps the regions apart from the lines, whose markers are counted
    // upward by PvsdCounted.
    draw->subEntityTraits().setSelectionMarker(std::numeric_limits<std::int32_t>::min());
    const bool preview = tqbsIsDrawPreview();
    if (!preview) draw->geometry().pushClipBoundary(&clip);

    // A view without an alignment has no plan to show.
    TqDbAlignment* alignment = view->alignmentId().isNull() ? nullptr : view->alignment();
    if (alignment) {
        const TqRsAlignmentPlan& plan = alignment->plan();
        const double e0 = view->startElevation(), e1 = view->endElevation();
        for (int i = 0; i < plan.count(); ++i) {
            const TqRsPlanEntity* element = plan.at(i);
            if (!element) continue;
            const int type = element->type();
            if (type < TqSt::kPlanEntityTangent || type > TqSt::kPlanEntitySpiral) continue;
            const double s0 = element->startStation(0), s1 = element->endStation(0);
            // An element whose station the plan cannot give has no region
            // to show (it would reach to the no-value mark).
            if (pvsdNoStation(s0) || pvsdNoStation(s1)) continue;
            // One end inside the view is enough. In a view from 100 to 200 an element from 150 to
            // 300 is hatched at full length and the clip cuts it at 200.
            if (!view->isStationValid(s0) && !view->isStationValid(s1)) continue;
            const Region& region = regions[type];
            if (!pvsdVisible(region.plain, view) || !region.hatch) continue;

            ZcGePoint2dArray outline;
            for (const auto& [s, e] : {std::pair{s0, e0}, std::pair{s0, e1}, std::pair{s1, e1},
                                       std::pair{s1, e0}, std::pair{s0, e0}})
                outline.append(pvsdPoint(view, s, e));
            ZcGeDoubleArray bulges;
            for (int k = 0; k < outline.length(); ++k) bulges.append(0.0);
            auto hatch = std::make_unique<ZcDbHatch>();
            hatch->setAssociative(false);
            hatch->setElevation(0.0);
            hatch->appendLoop(ZcDbHatch::kPolyline, outline, bulges);
            // Angle and scale go in before the pattern, because setPattern builds the hatch lines
            // from the values set at that moment.
            hatch->setPatternAngle(region.hatch->angle());
            hatch->setPatternScale(region.hatch->scale());
            hatch->setPattern(region.hatch->type(), region.hatch->hatchName().GetString());
            pvsdTraits(draw, region.plain, view);
            region.plain->setEntityProperties(hatch.get(), view);
            hatch->evaluateHatch();
            if (preview)
                hatch->worldDraw(draw);
            else
                tqstDrawHatch(draw, hatch.get());
        }
        // view->alignment() handed out an opened object, so it is closed here. The loop skips
        // elements with continue and does not return, otherwise the alignment would stay open and
        // the clip pushed.
        alignment->close();
    }
    if (!preview) draw->geometry().popClipBoundary();
}

void TqDbProfileViewStyle::drawView(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                                    ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                    ZcGePolyline2d* clipOutline) {
    assertReadEnabled();
    if (!draw || !view || !isView2D(draw)) return;
    // During a drag only the axes are redrawn; the hatches and the lines at the geometry points
    // are left out.
    const bool dragging = draw->isDragging();
    if (!dragging) drawRegions(draw, view);

    std::unique_ptr<ZcGiClipBoundary> clip;
    // One boundary is made if either direction is clipped. drawAxe decides for its own grid lines
    // whether to use it, so all four axes are given it.
    if ((m_clipHorizontalGrid || m_clipVerticalGrid) && clipOutline) {
        ZcGePoint2dArray polygon;
        for (int i = 0; i < clipOutline->numFitPoints(); ++i)
            polygon.append(clipOutline->fitPointAt(i));
        clip = std::make_unique<ZcGiClipBoundary>(pvsdClipBoundary(polygon, false));
    }
    // The order of these calls and of the point lines after them decides which marker each line
    // gets, as all draw from the same counter.
    drawAxeLeft(draw, view, marker, starts, ends, clip.get());
    drawAxeRight(draw, view, marker, starts, ends, clip.get());
    drawAxeTop(draw, view, marker, starts, ends, clip.get());
    drawAxeBottom(draw, view, marker, starts, ends, clip.get());
    if (dragging) return;

    // The point lines are vertical like the station grid, so they follow the vertical setting. The
    // clip is pushed once around all of them, and counted.line is therefore called without one.
    const bool pushed = m_clipVerticalGrid && clip && !tqbsIsDrawPreview();
    if (pushed) draw->geometry().pushClipBoundary(clip.get());
    TqRsDisplayStyle* points = displayHGPGrid();
    ZcArray<double> stations;
    // The last condition also fills the list of stations. It needs the view's alignment cached in
    // TqMtProfile; without it no lines are drawn.
    if (pvsdVisible(points, view) && TqMtProfile::alignmentView() &&
        TqMtProfile::getAlignmentViewHGP(stations) > 0) {
        pvsdTraits(draw, points, view);
        PvsdCounted counted{draw, marker, starts, ends};
        const double e0 = view->startElevation(), e1 = view->endElevation();
        for (int i = 0; i < stations.length(); ++i)
            if (view->isStationValid(stations[i]))
                counted.line(pvsdPoint(view, stations[i], e0), pvsdPoint(view, stations[i], e1));
    }
    if (pushed) draw->geometry().popClipBoundary();
}

// ---- The axes

void TqDbProfileViewStyle::drawAxeLeft(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                                       ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                       ZcGiClipBoundary* clip) {
    drawAxe(kPvsdLeft, draw, view, marker, starts, ends, clip);
}

void TqDbProfileViewStyle::drawAxeRight(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                                        ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                        ZcGiClipBoundary* clip) {
    drawAxe(kPvsdRight, draw, view, marker, starts, ends, clip);
}

void TqDbProfileViewStyle::drawAxeTop(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                                      ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                      ZcGiClipBoundary* clip) {
    drawAxe(kPvsdTop, draw, view, marker, starts, ends, clip);
}

void TqDbProfileViewStyle::drawAxeBottom(ZcGiWorldDraw* draw, TqDbProfileView* view, int& marker,
                                         ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                         ZcGiClipBoundary* clip) {
    drawAxe(kPvsdBottom, draw, view, marker, starts, ends, clip);
}

void TqDbProfileViewStyle::drawAxe(int axis, ZcGiWorldDraw* draw, TqDbProfileView* view,
                                   int& marker, ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                   ZcGiClipBoundary* clip) {
    assertReadEnabled();
    if (!draw || !view || axis < kPvsdLeft || axis > kPvsdBottom) return;
    // drawView sets no view itself, so each axis does. The slot must last through
    // tqstDrawViewAxis, where the titles and tick texts ask for their features.
    const PvsdViewSlot slot(view);
    const PvsdAxisRow& row = kPvsdAxes[axis];
    const Axe* axes[4] = {&m_axeLeft, &m_axeRight, &m_axeTop, &m_axeBottom};
    const Axe& axe = *axes[axis];
    // The grid of the major ticks on the right axis is component 2 + 8 * 1 + 6 = 16.
    const int base = kPvsdFirstAxisComponent + 8 * axis;
    auto part = [&](int word) { return component(base + word); };
    TqStViewAxis shared;
    shared.lineFrom = view->acadLocationPoint(row.lineFrom);
    shared.lineTo = view->acadLocationPoint(row.lineTo);
    shared.line = part(kPvsdLine);
    shared.title = part(kPvsdTitle);
    shared.titleContent = axe.titleContent;
    shared.textStyle = axe.textStyle;
    shared.titleHeight = axe.titleTextHeight;
    shared.titlePosition = axe.titlePosition;
    shared.titleOffsetX = axe.titleOffsetX;
    shared.titleOffsetY = axe.titleOffsetY;
    shared.edge = pvsdAxisSegment(view, axis);
    shared.titleDirection =
        row.titleAlongY == 0.0 ? ZcGeVector3d::kXAxis : ZcGeVector3d(0, row.titleAlongY, 0);
    shared.titleAttachment = row.titleAttachment;
    shared.connectTitle = &connectToAxeTitleData;

    const double rangeStart = row.elevations ? view->startElevation() : view->startStation();
    const double rangeEnd = row.elevations ? view->endElevation() : view->endStation();
    // The functions below capture these locals and shared itself by reference. They are valid only
    // until this method returns, so shared must not be kept or copied for later use.
    const double leftStation = view->leftStation(), rightStation = view->rightStation();
    // The grid line of a value runs from the left (or bottom) edge to the
    // right (or top) edge; its tick stands on the end where the axis is.
    shared.gridLine = [&](double v, ZcGePoint2d& a, ZcGePoint2d& b) {
        if (row.elevations) {
            a = pvsdPoint(view, leftStation, v);
            b = pvsdPoint(view, rightStation, v);
        } else {
            a = pvsdPoint(view, v, view->startElevation());
            b = pvsdPoint(view, v, view->endElevation());
        }
    };
    // gridLine gives the left or bottom end first, so the right and top axes take the second.
    const bool tickAtEnd = axis == kPvsdRight || axis == kPvsdTop;
    shared.tickPoint = [&](double v) {
        ZcGePoint2d a, b;
        shared.gridLine(v, a, b);
        return tickAtEnd ? b : a;
    };
    const bool clipGrid = row.elevations ? m_clipHorizontalGrid : m_clipVerticalGrid;
    // A preview draws without clips.
    shared.gridClip = clipGrid && !tqbsIsDrawPreview() ? clip : nullptr;
    shared.ticksAlongX = row.elevations;
    shared.textSide = row.textSide;
    shared.tickAttachment = row.tickAttachment;
    if (row.elevations)
        shared.connectTick = &connectToTickVerticalData;
    else
        shared.connectTick = &connectToTickHorizontalData;
    // To be called with a tick before its text is built, as the callback reads both values from
    // layout_data.
    shared.setTickValue = [](double value, double offset) {
        layout_data.tickValue = value;
        layout_data.tickDistance = offset;
    };

    const PvsdTickKind kinds[2] = {
        {axe.majorInterval, axe.majorTickSize, axe.majorTextHeight, &axe.majorTextFormat,
         part(kPvsdMajorText), part(kPvsdMajorTick), part(kPvsdMajorGrid)},
        {axe.minorInterval, axe.minorTickSize, axe.minorTextHeight, &axe.minorTextFormat,
         part(kPvsdMinorText), part(kPvsdMinorTick), part(kPvsdMinorGrid)},
    };
    // Each run starts from its own first tick, so with intervals 10 and 5 the minor list also
    // holds the major positions.
    for (int k = 0; k < 2; ++k) {
        const PvsdTickKind& kind = kinds[k];
        TqStAxisTickRun& run = k == 0 ? shared.major : shared.minor;
        run.tickSize = kind.tickSize;
        run.textHeight = kind.textHeight;
        run.textContent = *kind.textFormat;
        run.tick = kind.tick;
        run.text = kind.text;
        run.grid = kind.grid;
        const double first =
            pvsdFirstTick(rangeStart, kind.interval, axe.skipFirstTick, row.elevations);
        const long long count = pvsdTickCount(first, rangeEnd, kind.interval);
        for (long long n = 0; n < count; ++n) {
            // Multiplied instead of added up, so that rounding errors do not grow with the number
            // of ticks.
            const double v = first + static_cast<double>(n) * kind.interval;
            // Elevations from 103 to 120 by 5 give 105, 110, 115 and 120 with the distances 0, 5,
            // 10 and 15.
            run.ticks.push_back({v, v - first});
        }
    }
    tqstDrawViewAxis(draw, view, shared, marker, starts, ends);
}
