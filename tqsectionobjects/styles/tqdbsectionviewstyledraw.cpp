// The frame of a section view as its style draws it: the four axes with
// their ticks, tick texts and grid lines, the title with its border and the
// centreline; and the fields the texts of all of them take their values from.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfunctions.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstviewaxis.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/gi/zgiclipboundary.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// ---- Fields: name, value kind (tqstDefaultValue) and what answers it.
enum class SvFeature {
    kViewName,
    kViewDescription,
    kLineName,
    kLineDescription,
    kLineStation,
    kDatum,
    kScaleHorizontal,
    kScaleVertical,
    kWidth,
    kLeftOffset,
    kRightOffset,
    kElevationRange,
    kLowerElevation,
    kUpperElevation,
    // The four tick features are answered from layout_data alone, without a view; the features
    // above need the view being drawn.
    kTickOffset,
    kTickX,
    kTickElevation,
    kTickY,
};
// One row ties the text shown to the user to the enumerator the code switches on. The kind goes to
// tqstDefaultValue and plays no part in the lookup.
struct SvFeatureRow {
    const wchar_t* name;
    int kind;
    SvFeature what;
};
// Each enumerator has one row. The row order carries no meaning, since svConnect searches by
// enumerator and layout_FeatureGetValue by exact name. The name is the lookup key, so after a
// change to one, a request under the old name matches no row and leaves its value as it was.
constexpr SvFeatureRow kSvFeatures[] = {
    {L"Название окна сечения", 1, SvFeature::kViewName},
    {L"Описание окна сечения", 1, SvFeature::kViewDescription},
    {L"Название линии сечения", 1, SvFeature::kLineName},
    {L"Описание линии сечения", 1, SvFeature::kLineDescription},
    {L"Пикет линии сечения", 11, SvFeature::kLineStation},
    {L"Базовая отметка окна", 5, SvFeature::kDatum},
    {L"Масштаб горизонтальный", 0, SvFeature::kScaleHorizontal},
    {L"Масштаб вертикальный", 0, SvFeature::kScaleVertical},
    {L"Ширина окна смещений", 3, SvFeature::kWidth},
    {L"Левое смещение", 3, SvFeature::kLeftOffset},
    {L"Правое смещение", 3, SvFeature::kRightOffset},
    {L"Диапазон отметок", 5, SvFeature::kElevationRange},
    {L"Нижняя отметка", 5, SvFeature::kLowerElevation},
    {L"Верхняя отметка", 5, SvFeature::kUpperElevation},
    {L"Значение смещения", 3, SvFeature::kTickOffset},
    {L"Значение по оси абсцисс", 2, SvFeature::kTickX},
    {L"Значение отметки", 5, SvFeature::kTickElevation},
    {L"Значение по оси ординат", 2, SvFeature::kTickY},
};

// Refills `data` from scratch: earlier entries go first, then the shared callback is set and one
// default value is appended per feature. The entries follow the order of `features`, not that of
// the table.
void svConnect(TqStFeatureData& data, std::initializer_list<SvFeature> features) {
    data.removeAll();
    data.setFeatureGetValueFunc(&TqDbSectionViewStyle::layout_FeatureGetValue);
    for (SvFeature feature : features)
        for (const SvFeatureRow& row : kSvFeatures)
            if (row.what == feature)
                data.valueAppend(tqstDefaultValue(row.kind, row.name), 1, 0, 0);
}

// 1000 divided by a scale, truncated; false for a scale of 0 and wherever
// no 32-bit number holds it.
bool svScaleNumber(double scale, int& number) {
    // Tested before the division, which would otherwise give infinity. On every false return
    // `number` stays as the caller left it.
    if (scale == 0.0) return false;
    // Truncation drops the fraction: a scale of 2 gives 500, and a scale of 0.3 gives 3333 from
    // 3333.33.
    const double q = std::trunc(1000.0 / scale);
    // Converting a double outside the range of int is undefined, so the range is tested while the
    // quotient is still a double. A NaN scale also ends here, because its quotient is not finite.
    if (!std::isfinite(q) || std::fabs(q) > std::numeric_limits<std::int32_t>::max()) return false;
    number = static_cast<int>(q);
    return true;
}

// The values of the view's sample line: 0 when the line, its container or
// its alignment cannot be reached.
int svLineValue(TqDbSectionView* view, SvFeature what, COleVariant& value,
                const TqStValue* format) {
    // The smart pointer closes the line on every return below, whereas the alignment has to be
    // closed by hand.
    ZcDbObjectPointer<TqDbSampleLine> line(view->sampleLineId(), ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) return 0;
    switch (what) {
        case SvFeature::kLineName:
            value = line->name();
            return 1;
        case SvFeature::kLineDescription:
            value = line->description();
            return 1;
        default:
            break;
    }
    // The name and description are answered before this point, so they work for a line without a
    // container; the station needs the alignment reached through it.
    if (line->sectionsId().isNull()) return 0;
    TqDbAlignment* alignment = line->alignment(ZcDb::kForRead);
    if (!alignment) return 0;
    // The station text depends on the alignment, so the string is built while it is still open.
    // The const_cast is there because the function takes a non-const format.
    value = tqdbStationToString(line->station(), alignment, 0, const_cast<TqStValue*>(format));
    // line->alignment() hands back a plain pointer opened for read; without this close it would
    // stay open after the field is answered.
    alignment->close();
    return 1;
}

// ---- Drawing helpers

bool svVisible(TqRsDisplayStyle* component, TqDbSectionView* view) {
    // Covers both a missing component and a hidden one. svTraits dereferences its component
    // unchecked, so callers ask this first.
    return component && component->visibleForDraw(view);
}

void svTraits(ZcGiWorldDraw* draw, TqRsDisplayStyle* component, TqDbSectionView* view) {
    component->setSubEntityTraits(&draw->subEntityTraits(), view);
}

ZcGePoint2d svFlat(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// Takes a point in section terms, offset across and elevation up, to drawing coordinates and drops
// its z. The centreline, tick points and grid ends of the axes all go through here, so they share
// one mapping.
ZcGePoint2d svPoint(TqDbSectionView* view, double offset, double elevation) {
    return svFlat(view->transToAcad(offset, elevation, false));
}

// Draws at z 0 with whatever traits are set at the moment, so colour, layer and marker must be set
// before the call.
void svSegment(ZcGiWorldDraw* draw, const ZcGePoint2d& a, const ZcGePoint2d& b) {
    const ZcGePoint3d points[2] = {ZcGePoint3d(a.x, a.y, 0.0), ZcGePoint3d(b.x, b.y, 0.0)};
    draw->geometry().polyline(2, points, nullptr, -1);
}

// A line the view finds again by its selection marker.
struct SvMarked {
    // The references are the caller's own counter and arrays, so a temporary SvMarked can add a
    // line and the caller sees the result. Marker m matches entry m - 1 as long as the counter is
    // one more than the array length on entry.
    ZcGiWorldDraw* draw;
    int& marker;
    ZcGePoint2dArray& starts;
    ZcGePoint2dArray& ends;

    void line(const ZcGePoint2d& a, const ZcGePoint2d& b, ZcGiClipBoundary* clip = nullptr) {
        // The marker has to be set before the segment is drawn to apply to it. Marker, start and
        // end advance together; adding to one alone would shift every later line against its
        // marker. With marker 5 and four entries, this line gets marker 5 and lands at index 4.
        draw->subEntityTraits().setSelectionMarker(marker++);
        starts.append(a);
        ends.append(b);
        // The push needs its matching pop below, or the clip would stay in force for geometry
        // drawn later. The stored ends are those of the unclipped line.
        if (clip) draw->geometry().pushClipBoundary(clip);
        svSegment(draw, a, b);
        if (clip) draw->geometry().popClipBoundary();
    }
};

// Makes a text that belongs to no database and is freed with the pointer. It has neither position
// nor contents until svPlaceText is called.
std::unique_ptr<ZcDbMText> svText(const ZcDbObjectId& style, double height,
                                  const ZcGeVector3d& direction,
                                  ZcDbMText::AttachmentPoint attachment) {
    auto text = std::make_unique<ZcDbMText>();
    text->setTextStyle(style);
    text->setTextHeight(height);
    text->setDirection(direction);
    text->setAttachment(attachment);
    return text;
}

// The contents are resolved here, through the callback in `data`, so layout_data must already
// describe the view being drawn.
void svPlaceText(ZcDbMText& text, const ZcGePoint2d& at, const CString& content,
                 const TqStFeatureData& data) {
    text.setLocation(ZcGePoint3d(at.x, at.y, 0.0));
    text.setContents(tqstContentToDisplay(content, &data).GetString());
}

// Whether a run by the interval can be drawn at all.
bool svIntervalUsable(double interval) {
    // A zero interval would never advance the run and a negative one would move it away from its
    // limit, both ending only at the tick cap. NaN fails the comparison, and infinity is refused
    // by the second test.
    return interval > 0.0 && std::isfinite(interval);
}

// ---- What differs between the axes

enum SvAxis { kSvLeft = 0, kSvRight = 1, kSvTop = 2, kSvBottom = 3 };
// Offsets inside one axis block of display components. They are added to a position in the style's
// stored list, so their order is bound to that list and must not change on its own.
enum SvWord {
    kSvLine = 0,
    kSvTitle = 1,
    kSvMajorText = 2,
    kSvMinorText = 3,
    kSvMajorTick = 4,
    kSvMinorTick = 5,
    kSvMajorGrid = 6,
    kSvMinorGrid = 7,
};
// Two components come before the axis blocks. Four blocks of eight then fill positions 2 to 33, in
// the order of SvAxis.
constexpr int kSvFirstAxisComponent = 2;
constexpr int kSvAxisBlock = 8;

struct SvAxisRow {
    // The vertical axes run from bottom to top and the horizontal ones from left to right.
    TqSt::AnchorLocationType lineFrom, lineTo;
    // The title's direction along x or y, and its attachment.
    ZcGeVector3d titleDirection;
    // The sign is -1 for left and below, 1 for right and above. The tick attachment is the text
    // edge facing the axis, so the text grows away from it: on the left axis the text is held by
    // its right edge.
    ZcDbMText::AttachmentPoint titleAttachment;
    // Which way the tick texts stand off the axis, and their attachment.
    double textSide;
    ZcDbMText::AttachmentPoint tickAttachment;
};
// The rows are in the order of SvAxis and the index is not checked, so `axis` must be 0 to 3. As a
// local static the table is built on the first call, and so does not depend on the library's
// constant vectors being initialised before this file's globals.
const SvAxisRow& svAxisRow(int axis) {
    static const SvAxisRow rows[4] = {
        {TqSt::kAnchorBottomLeft, TqSt::kAnchorTopLeft, ZcGeVector3d::kYAxis,
         ZcDbMText::kBottomCenter, -1.0, ZcDbMText::kMiddleRight},
        {TqSt::kAnchorBottomRight, TqSt::kAnchorTopRight, -ZcGeVector3d::kYAxis,
         ZcDbMText::kBottomCenter, 1.0, ZcDbMText::kMiddleLeft},
        {TqSt::kAnchorTopLeft, TqSt::kAnchorTopRight, ZcGeVector3d::kXAxis,
         ZcDbMText::kBottomCenter, 1.0, ZcDbMText::kBottomCenter},
        {TqSt::kAnchorBottomLeft, TqSt::kAnchorBottomRight, ZcGeVector3d::kXAxis,
         ZcDbMText::kTopCenter, -1.0, ZcDbMText::kTopCenter},
    };
    return rows[axis];
}

// The bottom axis is the default branch, so it also answers any value outside SvAxis.
ZcGeLineSeg2d svAxisSegment(TqDbSectionView* view, int axis) {
    switch (axis) {
        case kSvLeft:
            return view->acadLeftAxe();
        case kSvRight:
            return view->acadRightAxe();
        case kSvTop:
            return view->acadTopAxe();
        default:
            return view->acadBottomAxe();
    }
}

// One kind of tick (major or minor) of one axis.
struct SvTickKind {
    double interval, tickSize, textHeight;
    // Points into the style's own axis record, which must outlive this struct. svSharedAxis copies
    // the string out.
    const CString* content;
    // Each of these can be null when the style's list is shorter than expected.
    TqRsDisplayStyle *text, *tick, *grid;
};

// The line, title and tick kinds every axis has.
struct SvAxisParts {
    TqRsDisplayStyle* line;
    TqRsDisplayStyle* title;
    SvTickKind major, minor;
};

// Pairs one axis record with its eight components. The lookup comes in as a function pointer,
// since svComponentAt is defined further down.
SvAxisParts svAxisParts(const TqDbSectionViewStyle::Axe& axe,
                        TqRsDisplayStyle* (*component)(const TqDbSectionViewStyle&, int),
                        const TqDbSectionViewStyle& style, int axis) {
    // Top is axis 2, so its block starts at 2 + 8 * 2 = 18 and its major tick is at 18 + 4 = 22.
    // The last one used is the minor grid of the bottom axis, at 2 + 24 + 7 = 33.
    const int first = kSvFirstAxisComponent + kSvAxisBlock * axis;
    auto at = [&](int word) { return component(style, first + word); };
    return {at(kSvLine),
            at(kSvTitle),
            {axe.majorInterval, axe.majorTickSize, axe.majorTextHeight, &axe.majorTextContent,
             at(kSvMajorText), at(kSvMajorTick), at(kSvMajorGrid)},
            {axe.minorInterval, axe.minorTickSize, axe.minorTextHeight, &axe.minorTextContent,
             at(kSvMinorText), at(kSvMinorTick), at(kSvMinorGrid)}};
}

}  // namespace

// ---- Fields

void TqDbSectionViewStyle::connectToTitleData(TqStFeatureData& data) {
    svConnect(data, {SvFeature::kViewName, SvFeature::kViewDescription, SvFeature::kLineName,
                     SvFeature::kLineDescription, SvFeature::kLineStation, SvFeature::kDatum,
                     SvFeature::kScaleHorizontal, SvFeature::kScaleVertical, SvFeature::kWidth,
                     SvFeature::kLeftOffset, SvFeature::kRightOffset, SvFeature::kElevationRange,
                     SvFeature::kLowerElevation, SvFeature::kUpperElevation});
}

// Offers the window's extents and scales but neither names nor sample line values. Any feature
// added here must also be handled in layout_FeatureGetValue.
void TqDbSectionViewStyle::connectToAxeTitleData(TqStFeatureData& data) {
    svConnect(data,
              {SvFeature::kWidth, SvFeature::kLeftOffset, SvFeature::kRightOffset,
               SvFeature::kScaleHorizontal, SvFeature::kScaleVertical, SvFeature::kElevationRange,
               SvFeature::kLowerElevation, SvFeature::kUpperElevation});
}

// The pair is the offset itself and its distance from the first value of its run, read from
// tickValue and axisValue.
void TqDbSectionViewStyle::connectToTickHorizontalData(TqStFeatureData& data) {
    svConnect(data, {SvFeature::kTickOffset, SvFeature::kTickX});
}

void TqDbSectionViewStyle::connectToTickVerticalData(TqStFeatureData& data) {
    svConnect(data, {SvFeature::kTickElevation, SvFeature::kTickY});
}

// Called back while a text is resolved. It finds the row by exact name, then answers tick features
// from layout_data, sample line features through svLineValue and the rest from the view. It
// depends on the drawing methods having filled layout_data first.
int TqDbSectionViewStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                 const TqStValue* format) {
    const SvFeatureRow* found = nullptr;
    for (const SvFeatureRow& row : kSvFeatures)
        if (name == row.name) {
            found = &row;
            break;
        }
    TqDbSectionView* view = layout_data.view;
    // Tested before the view, so an unknown name returns 1 even when no view is set.
    if (!found) return 1;
    // Tick features return from this switch, which is why the second switch has no case for them.
    switch (found->what) {
        case SvFeature::kTickOffset:
        case SvFeature::kTickElevation:
            value = COleVariant(layout_data.tickValue);
            return 1;
        case SvFeature::kTickX:
        case SvFeature::kTickY:
            value = COleVariant(layout_data.axisValue);
            return 1;
        default:
            break;
    }
    // The view's own values need the view being drawn.
    if (!view) return 0;
    int number = 0;
    switch (found->what) {
        case SvFeature::kViewName:
            value = view->name();
            break;
        case SvFeature::kViewDescription:
            value = view->description();
            break;
        case SvFeature::kLineName:
        case SvFeature::kLineDescription:
        case SvFeature::kLineStation:
            return svLineValue(view, found->what, value, format);
        // Both names give the same number, because the window's lower edge is its datum.
        case SvFeature::kDatum:
        case SvFeature::kLowerElevation:
            value = COleVariant(view->datumElevation());
            break;
        case SvFeature::kUpperElevation:
            value = COleVariant(view->maximumElevation());
            break;
        case SvFeature::kScaleHorizontal:
            // A scale of 0 has no ratio to show.
            if (!svScaleNumber(view->scaleHorizontal(), number)) return 0;
            value = COleVariant(number);
            break;
        case SvFeature::kScaleVertical:
            if (!svScaleNumber(view->scaleVertical(), number)) return 0;
            value = COleVariant(number);
            break;
        case SvFeature::kWidth:
            // Offsets left of the centreline are negative, so the difference is the full width:
            // -20 and 30 give 50.
            value = COleVariant(view->rightOffset() - view->leftOffset());
            break;
        case SvFeature::kLeftOffset:
            value = COleVariant(view->leftOffset());
            break;
        case SvFeature::kRightOffset:
            value = COleVariant(view->rightOffset());
            break;
        case SvFeature::kElevationRange:
            value = COleVariant(view->maximumElevation() - view->datumElevation());
            break;
        default:
            break;
    }
    return 1;
}

// ---- The first tick of an elevation axis

double TqDbSectionViewStyle::firstVerticalTick(double datum, double interval, bool skip) {
    // Truncation rounds towards zero, so the multiple lies below a positive datum and above a
    // negative one. With interval 10, a datum of 103 gives 100 and then 110, while -103 gives
    // -100, which is already inside the window. The interval must not be zero; callers check it
    // with svIntervalUsable.
    const double q = std::trunc(datum / interval);
    // Beyond a 32-bit count the window is no place for ticks anyway; the
    // caller's cap ends the run.
    const double whole = std::fabs(q) <= std::numeric_limits<std::int32_t>::max()
                             ? static_cast<double>(static_cast<std::int32_t>(q)) * interval
                             : q * interval;
    // The tolerance catches a datum that is a multiple except for rounding. A datum of 100 with
    // interval 10 gives 100, or 110 when `skip` is set.
    if (isEqual(datum, whole, ZcGeContext::gTol)) return skip ? whole + interval : whole;
    // Only a positive datum needs the step up; a negative one was already rounded up by the
    // truncation.
    return datum > 0.0 ? whole + interval : whole;
}

// ---- The view

void TqDbSectionViewStyle::drawView(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                                    ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                    ZcGePolyline2d* clipLine) {
    assertReadEnabled();
    if (!draw || !view || !isView2D(draw)) return;

    std::unique_ptr<ZcGiClipBoundary> clip;
    // One boundary serves all four axes and is built if either flag is set; each axis then applies
    // its own flag. The axes borrow the raw pointer, which is freed when this method returns.
    if ((m_clipHorizontalGrid || m_clipVerticalGrid) && clipLine) {
        clip = std::make_unique<ZcGiClipBoundary>();
        clip->m_vNormal = ZcGeVector3d::kZAxis;
        clip->m_ptPoint = ZcGePoint3d::kOrigin;
        for (int i = 0; i < clipLine->numFitPoints(); ++i)
            clip->m_aptPoints.append(clipLine->fitPointAt(i));
        // Both transforms are identity, so the outline's points are taken in the coordinates the
        // grids are drawn in.
        clip->m_xToClipSpace.setToIdentity();
        clip->m_xInverseBlockRefXForm.setToIdentity();
        // Depth clipping is off, so the outline alone limits the grids.
        clip->m_bClippingFront = false;
        clip->m_bClippingBack = false;
        clip->m_dFrontClipZ = 0.0;
        clip->m_dBackClipZ = 0.0;
        clip->m_bDrawBoundary = false;
    }
    // The order of the four calls fixes which markers each axis receives. Changing it renumbers
    // the lines for the same view.
    drawAxeLeft(draw, view, marker, starts, ends, clip.get());
    drawAxeRight(draw, view, marker, starts, ends, clip.get());
    drawAxeTop(draw, view, marker, starts, ends, clip.get());
    drawAxeBottom(draw, view, marker, starts, ends, clip.get());
    // A drag ends here, so neither the title nor the centreline is drawn and no marker is used for
    // them.
    if (draw->isDragging()) return;

    drawTitle(draw, view);
    TqRsDisplayStyle* centreline = displayCenterline();
    if (svVisible(centreline, view)) {
        svTraits(draw, centreline, view);
        // The centreline is drawn last and so takes the final marker. No clip is passed, so it
        // runs from the datum to the maximum elevation even when the grids are clipped.
        SvMarked{draw, marker, starts, ends}.line(svPoint(view, 0.0, view->datumElevation()),
                                                  svPoint(view, 0.0, view->maximumElevation()));
    }
    // The view may be gone before anything asks the fields again.
    layout_data.view = nullptr;
}

// The text is built and placed even when it is hidden and the border alone is visible, because the
// border is measured from it.
void TqDbSectionViewStyle::drawTitle(ZcGiWorldDraw* draw, TqDbSectionView* view) {
    TqRsDisplayStyle* textComponent = displayTitleText();
    TqRsDisplayStyle* borderComponent = displayTitleBorder();
    const bool showText = svVisible(textComponent, view);
    const bool showBorder = svVisible(borderComponent, view);
    if (!showText && !showBorder) return;
    layout_data.view = view;
    // The stored attachment counts from 0 while the attachment points of ZcDbMText start at 1,
    // hence the added one: a stored 0 becomes 1, the top left.
    auto text = svText(m_titleTextStyle, m_titleTextHeight, ZcGeVector3d::kXAxis,
                       static_cast<ZcDbMText::AttachmentPoint>(m_titleAttachment + 1));
    TqStFeatureData data;
    connectToTitleData(data);
    const ZcGePoint2d anchor =
        view->acadLocationPoint(static_cast<TqSt::AnchorLocationType>(m_titleLocation));
    svPlaceText(*text, anchor + ZcGeVector2d(m_titleOffsetX, m_titleOffsetY), m_titleContent, data);
    if (showText) {
        svTraits(draw, textComponent, view);
        tqstDrawMText(draw, text.get());
    }
    if (!showBorder) return;
    ZcDbExtents extents;
    // Without extents there is nothing to put a border around; the text itself has been drawn by
    // then if it is visible.
    if (text->getGeomExtents(extents) != Zcad::eOk) return;
    // The gap is added on all four sides. With a gap of 3.75, a text box from (0, 0) to (40, 5)
    // gets a border from (-3.75, -3.75) to (43.75, 8.75).
    const double gap = m_titleBorderGap;
    const double x0 = extents.minPoint().x - gap, y0 = extents.minPoint().y - gap;
    const double x1 = extents.maxPoint().x + gap, y1 = extents.maxPoint().y + gap;
    svTraits(draw, borderComponent, view);
    // Left side up, top to the right, right side down, bottom to the left.
    const ZcGePoint2d corners[5] = {ZcGePoint2d(x0, y0), ZcGePoint2d(x0, y1), ZcGePoint2d(x1, y1),
                                    ZcGePoint2d(x1, y0), ZcGePoint2d(x0, y0)};
    // The fifth corner repeats the first, so side + 1 stays within the array and the frame closes.
    // These segments take no marker and leave the arrays untouched.
    for (int side = 0; side < 4; ++side) svSegment(draw, corners[side], corners[side + 1]);
}

// ---- The axes

void TqDbSectionViewStyle::drawAxeLeft(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                                       ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                       ZcGiClipBoundary* clip) {
    drawVerticalAxe(kSvLeft, draw, view, marker, starts, ends, clip);
}

void TqDbSectionViewStyle::drawAxeRight(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                                        ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                        ZcGiClipBoundary* clip) {
    drawVerticalAxe(kSvRight, draw, view, marker, starts, ends, clip);
}

void TqDbSectionViewStyle::drawAxeTop(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                                      ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                      ZcGiClipBoundary* clip) {
    drawHorizontalAxe(kSvTop, draw, view, marker, starts, ends, clip);
}

void TqDbSectionViewStyle::drawAxeBottom(ZcGiWorldDraw* draw, TqDbSectionView* view, int& marker,
                                         ZcGePoint2dArray& starts, ZcGePoint2dArray& ends,
                                         ZcGiClipBoundary* clip) {
    drawHorizontalAxe(kSvBottom, draw, view, marker, starts, ends, clip);
}

namespace {

// The bounds test covers a list read from a drawing that is shorter than the positions svAxisParts
// asks for.
TqRsDisplayStyle* svComponentAt(const TqDbSectionViewStyle& style, int index) {
    return index >= 0 && index < style.displayStyle2dCount() ? style.displayStyle2dAt(index)
                                                             : nullptr;
}

}  // namespace

namespace {

// What both kinds of axis hand to the shared drawing: line, title, texts.
TqStViewAxis svSharedAxis(TqDbSectionView* view, const TqDbSectionViewStyle::Axe& axe,
                          const SvAxisParts& parts, const SvAxisRow& row, int axis) {
    // The result is incomplete on return: the caller still sets the tick points, grid lines, grid
    // clip, direction flag and tick fields, and fills the ticks of both runs.
    TqStViewAxis shared;
    shared.lineFrom = view->acadLocationPoint(row.lineFrom);
    shared.lineTo = view->acadLocationPoint(row.lineTo);
    shared.line = parts.line;
    shared.title = parts.title;
    shared.titleContent = axe.title;
    shared.textStyle = axe.textStyleId;
    shared.titleHeight = axe.titleHeight;
    shared.titlePosition = axe.titlePosition;
    shared.titleOffsetX = axe.titleOffsetX;
    shared.titleOffsetY = axe.titleOffsetY;
    shared.edge = svAxisSegment(view, axis);
    shared.titleDirection = row.titleDirection;
    shared.titleAttachment = row.titleAttachment;
    shared.connectTitle = &TqDbSectionViewStyle::connectToAxeTitleData;
    shared.textSide = row.textSide;
    shared.tickAttachment = row.tickAttachment;
    // Captures nothing and writes straight to the static record, from which layout_FeatureGetValue
    // answers the tick features. A tick's text therefore has to be resolved after this is called
    // for that tick and before it is called for the next.
    shared.setTickValue = [](double value, double offset) {
        TqDbSectionViewStyle::layout_data.tickValue = value;
        TqDbSectionViewStyle::layout_data.axisValue = offset;
    };
    // The address tells major from minor, which works because the list holds pointers into `parts`
    // itself.
    for (const SvTickKind* kind : {&parts.major, &parts.minor}) {
        TqStAxisTickRun& run = kind == &parts.major ? shared.major : shared.minor;
        run.tickSize = kind->tickSize;
        run.textHeight = kind->textHeight;
        run.textContent = *kind->content;
        run.tick = kind->tick;
        run.text = kind->text;
        run.grid = kind->grid;
    }
    return shared;
}

}  // namespace

// Draws the left or right axis. It adds the elevation side to the shared description, collects the
// ticks and leaves the drawing to tqstDrawViewAxis.
void TqDbSectionViewStyle::drawVerticalAxe(int axis, ZcGiWorldDraw* draw, TqDbSectionView* view,
                                           int& marker, ZcGePoint2dArray& starts,
                                           ZcGePoint2dArray& ends, ZcGiClipBoundary* clip) {
    assertReadEnabled();
    if (!draw || !view) return;
    // Set before any text is resolved, because the axis title's fields read the view from here.
    layout_data.view = view;
    const Axe& axe = axis == kSvLeft ? m_axeLeft : m_axeRight;
    const SvAxisParts parts = svAxisParts(axe, &svComponentAt, *this, axis);
    TqStViewAxis shared = svSharedAxis(view, axe, parts, svAxisRow(axis), axis);
    // The ticks' side follows the record's kind, while the line and texts follow `axis`. The two
    // must agree, or the ticks would stand on the opposite edge.
    const double offset = axe.kind == 0 ? view->leftOffset() : view->rightOffset();
    // The lambdas hold the view as a plain pointer. `shared` is local and ends with this call, so
    // they do not outlive it.
    shared.tickPoint = [view, offset](double t) { return svPoint(view, offset, t); };
    shared.gridLine = [view](double t, ZcGePoint2d& a, ZcGePoint2d& b) {
        a = svPoint(view, view->leftOffset(), t);
        b = svPoint(view, view->rightOffset(), t);
    };
    // Grid lines of an elevation axis run across the window, so the horizontal flag governs them.
    // A null clip means unclipped.
    shared.gridClip = m_clipHorizontalGrid ? clip : nullptr;
    shared.ticksAlongX = true;
    shared.connectTick = &connectToTickVerticalData;
    // Elevation ticks from the first whole multiple of the interval.
    const double maximum = view->maximumElevation();
    for (const SvTickKind* kind : {&parts.major, &parts.minor}) {
        if (!svIntervalUsable(kind->interval)) continue;
        TqStAxisTickRun& run = kind == &parts.major ? shared.major : shared.minor;
        // An interval of 10, a datum of 103 and a maximum of 125 give ticks at 110 and 120, with
        // axis values 0 and 10. The axis value counts from the first tick, not from the datum.
        const double first =
            firstVerticalTick(view->datumElevation(), kind->interval, axe.skipStartTick);
        double t = first;
        // A tick exactly on the maximum is included. The count also ends a run whose interval is
        // too small to change `t` when added.
        for (int n = 0; t <= maximum && n < kMaxTickCount; ++n, t += kind->interval)
            run.ticks.push_back({t, t - first});
    }
    tqstDrawViewAxis(draw, view, shared, marker, starts, ends);
}

void TqDbSectionViewStyle::drawHorizontalAxe(int axis, ZcGiWorldDraw* draw, TqDbSectionView* view,
                                             int& marker, ZcGePoint2dArray& starts,
                                             ZcGePoint2dArray& ends, ZcGiClipBoundary* clip) {
    assertReadEnabled();
    if (!draw || !view) return;
    layout_data.view = view;
    const Axe& axe = axis == kSvTop ? m_axeTop : m_axeBottom;
    const SvAxisParts parts = svAxisParts(axe, &svComponentAt, *this, axis);
    TqStViewAxis shared = svSharedAxis(view, axe, parts, svAxisRow(axis), axis);
    // As with the vertical axes, the record's kind chooses the edge: 2 is the top, any other value
    // the datum.
    const double elevation = axe.kind == 2 ? view->maximumElevation() : view->datumElevation();
    shared.tickPoint = [view, elevation](double s) { return svPoint(view, s, elevation); };
    shared.gridLine = [view](double s, ZcGePoint2d& a, ZcGePoint2d& b) {
        a = svPoint(view, s, view->datumElevation());
        b = svPoint(view, s, view->maximumElevation());
    };
    // Grid lines of an offset axis run upwards, so the vertical flag governs them.
    shared.gridClip = m_clipVerticalGrid ? clip : nullptr;
    shared.ticksAlongX = false;
    shared.connectTick = &connectToTickHorizontalData;
    // Offsets run from the centreline: rightwards from 0, then leftwards
    // from one interval left of it.
    const double left = view->leftOffset(), right = view->rightOffset();
    for (const SvTickKind* kind : {&parts.major, &parts.minor}) {
        if (!svIntervalUsable(kind->interval)) continue;
        TqStAxisTickRun& run = kind == &parts.major ? shared.major : shared.minor;
        const double interval = kind->interval;
        if (right >= 0.0) {
            double s = 0.0;
            // This run starts at 0, so the axis value equals the offset. A right edge of 25 with
            // interval 10 gives 0, 10 and 20.
            for (int n = 0; s <= right && n < kMaxTickCount; ++n, s += interval)
                run.ticks.push_back({s, s});
        }
        // With the flag set, a tick must stay at least one whole interval from the left edge. For
        // a left edge of -30 and interval 10 the limit is -20, so -10 and -20 are kept and -30 is
        // dropped.
        const double limit = axe.skipStartTick ? left + interval : left;
        double s = -interval;
        // Starting one interval left of 0 keeps the centreline tick from appearing twice. Axis
        // values count from this run's own first tick: -10 gets 0 and -20 gets -10.
        for (int n = 0; s >= limit && n < kMaxTickCount; ++n, s -= interval)
            run.ticks.push_back({s, s + interval});
    }
    tqstDrawViewAxis(draw, view, shared, marker, starts, ends);
}
