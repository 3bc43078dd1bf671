/*
 * Draws a band that labels the stretches between neighbouring visible points of one cross section
 * with their slope and length. The constructor and assignment register three layouts, one each for
 * rising, falling and level segments, with two static callbacks, and createDefault fills them with
 * lines and texts. drawBand puts each segment into the static layout_data, picks a layout by the
 * sign of the rounded grade and draws it; the layout then gets its places and values through the
 * callbacks. Since layout_data is shared by all styles of the class, a style chosen by the
 * selector draws the same segment. Filing writes and reads the base part, a version, the layouts
 * and the grade precision in one fixed order.
 */
#include "tqsectionobjects/tqdbsectionviewbandstylesegment.h"

#include <cmath>

#include "com/colevariant.h"
#include "../internal/tqscbandlayouts.h"
#include "../internal/tqscfieldaccessors.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrscrosssectionpoint.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluegrade.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionViewBandStyleSegment, L"TqDbSectionViewBandStyle", 0,
                     L"TQDBSECTIONVIEWBANDSTYLESEGMENT",
                     {TqSc::kModuleName, L"Стиль полоски сегменты сечения", TqSc::kFillerTabsBlank})

TqDbSectionViewBandStyleSegment::LayoutData TqDbSectionViewBandStyleSegment::layout_data;

namespace {

// Indexed by SegmentKind, so the order must match that enum. The same names serve the display
// components and the layouts.
constexpr const wchar_t* kSegComponents[3] = {L"Восходящий сегмент", L"Нисходящий сегмент",
                                              L"Горизонтальный сегмент"};

// These names are used both to register the fields and to look them up in layout_FeatureGetValue,
// so the two sides cannot drift apart.
constexpr const wchar_t* kSegHorizontalLength = L"Длина горизонтальной проекции";
constexpr const wchar_t* kSegSlopeLength = L"Длина уклона";
constexpr const wchar_t* kSegGrade = L"Уклон";
constexpr const wchar_t* kSegStartOffset = L"Смещение начала";
constexpr const wchar_t* kSegStartElevation = L"Отметка начала";
constexpr const wchar_t* kSegEndOffset = L"Смещение конца";
constexpr const wchar_t* kSegEndElevation = L"Отметка конца";
constexpr const wchar_t* kSegElevationChange = L"Изменение отметки";

// An offset inside the view, its ends within this much.
constexpr double kSegOffsetSlack = 1e-10;
// A span narrower than this in the drawing gets no item.
constexpr double kSegNarrowest = 0.001;
constexpr double kSegTextHeight = 1.6;

// Shows a grade in per mille without decimals, so 0.025 reads as 25. Values of another type are
// left as they are.
void segGradeFormat(TqStValue* value) {
    if (auto* grade = dynamic_cast<TqStValueGrade*>(value)) {
        grade->setFormat(TqSt::kGradePerMille);
        grade->setPrecision(TqSt::kPrecision0);
    }
}

// The default look of one segment kind: the two box places its stroke joins, then the place, shift
// and attachment of the grade text and of the length text. The sloping strokes run from corner to
// corner, so the texts take the two corners left free: top left and bottom right for uphill, the
// mirror image for downhill. The level stroke has one text above it and one below.
struct SegLayoutRow {
    unsigned int strokeFrom, strokeTo;
    unsigned int gradeAnchor;
    double gradeX, gradeY;
    unsigned int gradeAttachment;
    unsigned int lengthAnchor;
    double lengthX, lengthY;
    unsigned int lengthAttachment;
};
// Uphill, downhill, horizontal.
constexpr SegLayoutRow kSegLayouts[3] = {
    {tqsc::kBoxBottomLeft, tqsc::kBoxTopRight, tqsc::kBoxTopLeft, 0.5, -0.5, 0,
     tqsc::kBoxBottomRight, -0.5, 0.5, 8},
    {tqsc::kBoxTopLeft, tqsc::kBoxBottomRight, tqsc::kBoxTopRight, -0.5, -0.5, 2,
     tqsc::kBoxBottomLeft, 0.5, 0.5, 6},
    {tqsc::kBoxMiddleLeft, tqsc::kBoxMiddleRight, tqsc::kBoxMiddleCentre, 0.0, 0.5, 7,
     tqsc::kBoxMiddleCentre, 0.0, -0.5, 1},
};

// The slack lets a segment that ends exactly on the view's edge pass in spite of rounding in its
// offset.
bool segInsideView(TqDbSectionView* view, double offset) {
    return offset >= view->leftOffset() - kSegOffsetSlack &&
           offset <= view->rightOffset() + kSegOffsetSlack;
}

}  // namespace

// The accessors and drawBand read the three components as numbers 3, 4 and 5, so they must be
// appended in SegmentKind order, straight after those of the base class.
TqDbSectionViewBandStyleSegment::TqDbSectionViewBandStyleSegment() {
    setHeight(10.0);
    setTitleTextContent(L"Сегменты сечения");
    for (const wchar_t* name : kSegComponents)
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(name), this, true, false));
    connectLayouts();
}

// Starts from a default base and leaves the copying to the assignment operator. No segment
// components are appended here, so they have to come from the base class assignment.
TqDbSectionViewBandStyleSegment::TqDbSectionViewBandStyleSegment(
    const TqDbSectionViewBandStyleSegment& other)
    : TqDbSectionViewBandStyle() {
    *this = other;
}

TqDbSectionViewBandStyleSegment& TqDbSectionViewBandStyleSegment::operator=(
    const TqDbSectionViewBandStyleSegment& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbSectionViewBandStyle::operator=(other);
    m_uphill = other.m_uphill;
    m_downhill = other.m_downhill;
    m_horizontal = other.m_horizontal;
    m_gradePrecision = other.m_gradePrecision;
    // The layouts have just been overwritten from the other style, so they are registered again
    // with this one.
    connectLayouts();
    return *this;
}

TqDbSectionViewBandStyleSegment::~TqDbSectionViewBandStyleSegment() = default;

ZcRxObject* TqDbSectionViewBandStyleSegment::clone() const {
    assertReadEnabled();
    return new TqDbSectionViewBandStyleSegment(*this);
}

Zcad::ErrorStatus TqDbSectionViewBandStyleSegment::copyFrom(const ZcRxObject* other) {
    const TqDbSectionViewBandStyleSegment* style = TqDbSectionViewBandStyleSegment::cast(other);
    // An object of another class is refused before anything is changed.
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

void TqDbSectionViewBandStyleSegment::connectLayouts() {
    connectToSegmentLayout(&m_uphill, kSegComponents[kUphill]);
    connectToSegmentLayout(&m_downhill, kSegComponents[kDownhill]);
    connectToSegmentLayout(&m_horizontal, kSegComponents[kHorizontal]);
}

// Gives a layout its name, its callbacks and two lists: the fields its texts may show, each with
// its value type, and the nine box places its items may be tied to. Those nine codes are the ones
// layout_FeatureGetLocation decodes, so the two must be changed together.
void TqDbSectionViewBandStyleSegment::connectToSegmentLayout(TqRsLabelLayout* layout,
                                                             const CString& name) {
    layoutRegister(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue,
                   {{TqSt::kValueDistance, kSegHorizontalLength},
                    {TqSt::kValueDistance, kSegSlopeLength},
                    {TqSt::kValueGrade, kSegGrade},
                    {TqSt::kValueDistance, kSegStartOffset},
                    {TqSt::kValueElevation, kSegStartElevation},
                    {TqSt::kValueDistance, kSegEndOffset},
                    {TqSt::kValueElevation, kSegEndElevation},
                    {TqSt::kValueElevation, kSegElevationChange}},
                   {{L"Вверх влево", tqsc::kBoxTopLeft},
                    {L"Вверх по центру", tqsc::kBoxTopCentre},
                    {L"Вверх вправо", tqsc::kBoxTopRight},
                    {L"Середина влево", tqsc::kBoxMiddleLeft},
                    {L"Середина по центру", tqsc::kBoxMiddleCentre},
                    {L"Середина вправо", tqsc::kBoxMiddleRight},
                    {L"Вниз влево", tqsc::kBoxBottomLeft},
                    {L"Вниз по центру", tqsc::kBoxBottomCentre},
                    {L"Вниз вправо", tqsc::kBoxBottomRight}});
}

TqRsLabelLayout& TqDbSectionViewBandStyleSegment::layoutOf(SegmentKind kind) {
    return kind == kUphill ? m_uphill : kind == kDownhill ? m_downhill : m_horizontal;
}

TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSegment, int, int, gradePrecision, setGradePrecision,
                     m_gradePrecision)

TqRsDisplayStyle* TqDbSectionViewBandStyleSegment::displayUphillSegment() const {
    // Component numbers are 3 plus the SegmentKind, the sum drawBand uses as well.
    return component(3);
}

TqRsDisplayStyle* TqDbSectionViewBandStyleSegment::displayDownhillSegment() const {
    return component(4);
}

TqRsDisplayStyle* TqDbSectionViewBandStyleSegment::displayHorizontalSegment() const {
    return component(5);
}

void TqDbSectionViewBandStyleSegment::createDefault() {
    assertWriteEnabled();
    // The field texts do not depend on the segment kind, so they are built once and used for all
    // three layouts.
    const CString grade = tqsc::bandValueField(TqSt::kValueGrade, kSegGrade, &segGradeFormat);
    const CString length = tqsc::bandValueField(TqSt::kValueDistance, kSegHorizontalLength);
    for (int kind = kUphill; kind <= kHorizontal; ++kind) {
        TqRsLabelLayout& layout = layoutOf(static_cast<SegmentKind>(kind));
        const SegLayoutRow& row = kSegLayouts[kind];
        // Emptying the layout first keeps a second call from doubling its lines and texts.
        layout.removeAll();
        tqsc::appendBandLine(layout, L"Левая граница", tqsc::kBoxTopLeft, tqsc::kBoxBottomLeft);
        tqsc::appendBandLine(layout, L"Правая граница", tqsc::kBoxTopRight, tqsc::kBoxBottomRight);
        tqsc::appendBandLine(layout, L"Уклон (Направление)", row.strokeFrom, row.strokeTo);
        tqsc::appendBandText(layout, {L"Уклон (Текст)", grade, row.gradeAnchor, kSegTextHeight,
                                      row.gradeX, row.gradeY, row.gradeAttachment});
        tqsc::appendBandText(
            layout, {L"Расстояние (Текст)", length, row.lengthAnchor, kSegTextHeight, row.lengthX,
                     row.lengthY, row.lengthAttachment});
    }
}

// ---- Filing

Zcad::ErrorStatus TqDbSectionViewBandStyleSegment::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The base class part goes first, and dwgInFields has to read everything back in exactly this
    // order.
    if (Zcad::ErrorStatus es = TqDbSectionViewBandStyle::dwgOutFields(filer); es != Zcad::eOk)
        return es;
    // A version of its own, written after the base part, lets this class change its fields
    // independently of the base class.
    filer->writeUInt32(kCurrentVersionNumber);
    for (const TqRsLabelLayout* layout : {&m_uphill, &m_downhill, &m_horizontal})
        if (Zcad::ErrorStatus es = layout->dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeInt32(m_gradePrecision);
    // The plain writes above are not checked one by one; a failure in them is reported through the
    // filer's status here.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionViewBandStyleSegment::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbSectionViewBandStyle::dwgInFields(filer); es != Zcad::eOk)
        return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // A version 0 record holds no fields of this class, so the current layouts and precision are
    // kept.
    if (version == 0) return filer->filerStatus();
    for (TqRsLabelLayout* layout : {&m_uphill, &m_downhill, &m_horizontal})
        if (Zcad::ErrorStatus es = layout->dwgInFields(filer); es != Zcad::eOk) return es;
    // Read into a local first, so that a failed read leaves the precision as it was. The layouts
    // have already been read by then.
    std::int32_t precision = m_gradePrecision;
    filer->readInt32(&precision);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_gradePrecision = precision;
    return Zcad::eOk;
}

// ---- Drawing

int TqDbSectionViewBandStyleSegment::drawBand(ZcGiWorldDraw* draw, double bandBottom,
                                              TqDbSectionView* view, TqDbCrossSection* section,
                                              const TqRsStyleSelector* selector) {
    assertReadEnabled();
    if (!draw || !view || !isView2D(draw)) return 0;
    ZcArray<ZcGePoint2d> points;
    if (section)
        for (int i = 0; i < section->pointCount(); ++i) {
            const TqRsCrossSectionPoint* point = section->pointAt(i);
            // Hidden points are dropped before the segments are formed, so a segment bridges them:
            // with points at 0, 5 and 10 and the middle one hidden, a single segment runs from 0
            // to 10.
            if (point && point->visibility())
                points.append(ZcGePoint2d(point->offset(), point->elevation()));
        }
    // Without visible points the answer is 0. A single point forms no segment, but the method
    // still returns 1.
    if (points.isEmpty()) return 0;
    // The view and the band's height hold for the whole band; only the segment changes from turn
    // to turn.
    layout_data.view = view;
    layout_data.topY = bandBottom + height();
    layout_data.bottomY = bandBottom;
    for (int i = 0; i + 1 < points.length(); ++i) {
        const ZcGePoint2d& start = points[i];
        const ZcGePoint2d& end = points[i + 1];
        layout_data.segment = ZcGeLineSeg2d(start, end);
        const double width = std::fabs(view->transToAcad(end.x, 0.0, false).x -
                                       view->transToAcad(start.x, 0.0, false).x);
        // This also protects the divisions by end.x - start.x here and in the value callback: a
        // vertical segment has no width and is skipped before its grade is worked out.
        if (width <= kSegNarrowest) continue;
        // Both ends must be in view. A segment that crosses the edge is left out whole and not
        // clipped.
        if (!segInsideView(view, start.x) || !segInsideView(view, end.x)) continue;
        double grade = (end.y - start.y) / (end.x - start.x);
        // Rounds the grade by way of its text, so that a tiny slope counts as level: at four
        // decimals 0.00004 becomes 0. A small negative grade may come back as -0.0, which is
        // neither above nor below 0 and so is level too.
        if (m_gradePrecision != kGradeUnrounded)
            tqstStringToDouble(tqstDoubleToString(grade, m_gradePrecision), grade);
        // The rounded grade only decides the kind; the grade in the label is worked out afresh in
        // layout_FeatureGetValue.
        const SegmentKind kind = grade > 0.0 ? kUphill : grade < 0.0 ? kDownhill : kHorizontal;
        TqRsDisplayStyle* shown = component(3 + kind);
        if (!shown || !shown->visibleForDraw(view)) continue;
        ZcDbObjectId chosen;
        // The selector chooses by the segment's width in the drawing. The kind stays the one found
        // with this style's precision, even if another style draws it.
        if (selector && selector->useSelector() && selector->getStyleId(width, chosen)) {
            // The selector's style draws its layout of the same kind; one
            // that is no segment style leaves the segment unmarked.
            ZcDbObjectPointer<TqDbSectionViewBandStyleSegment> other(chosen, ZcDb::kForRead);
            if (other.openStatus() == Zcad::eOk) other->layoutOf(kind).drawLayout(draw, view);
            continue;
        }
        layoutOf(kind).drawLayout(draw, view);
    }
    return 1;
}

// Finds a place on the box around the current segment: x comes from the segment's ends, y from the
// band and not from the elevations. The nine codes run row by row from the top left, so
// kBoxTopLeft + 4 has column 1 and row 1, the centre of the box.
int TqDbSectionViewBandStyleSegment::layout_FeatureGetLocation(unsigned int code,
                                                               ZcGePoint2d& point,
                                                               const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    // The view is null until a first band has been drawn, and then no place can be worked out. The
    // range test also keeps the unsigned subtraction below from wrapping.
    if (!d.view || code < tqsc::kBoxTopLeft || code > tqsc::kBoxBottomRight) return 0;
    const double xs = d.view->transToAcad(d.segment.startPoint(), false).x;
    const double xe = d.view->transToAcad(d.segment.endPoint(), false).x;
    const unsigned int column = (code - tqsc::kBoxTopLeft) % 3;
    const unsigned int row = (code - tqsc::kBoxTopLeft) / 3;
    // The centre lies half the width to the right of the start, which relies on the end not being
    // left of the start.
    const double x = column == 0 ? xs : column == 1 ? xs + std::fabs(xe - xs) * 0.5 : xe;
    const double y = row == 0   ? d.topY
                     : row == 1 ? d.bottomY + std::fabs(d.topY - d.bottomY) * 0.5
                                : d.bottomY;
    point.set(x, y);
    return 1;
}

// Picks a value of the segment in layout_data by its registered name. Offsets and end elevations
// are given unrounded, while the grade and the elevation change start from rounded elevations.
int TqDbSectionViewBandStyleSegment::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                            const TqStValue*) {
    const ZcGePoint2d start = layout_data.segment.startPoint();
    const ZcGePoint2d end = layout_data.segment.endPoint();
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    if (name == kSegHorizontalLength) {
        value = end.x - start.x;
    } else if (name == kSegSlopeLength) {
        // The length along the slope, from offset and elevation together: 4 across and 3 up give
        // 5.
        value = layout_data.segment.length();
    } else if (name == kSegGrade) {
        // Elevations are rounded before the division, but offsets are not. If rounding keeps one
        // decimal, 100.04 and 101.06 over a width of 10 become 100.0 and 101.1 and give 0.11,
        // where the raw values would give 0.102.
        value = (tqstRoundSectionGradeElevation(end.y, database) -
                 tqstRoundSectionGradeElevation(start.y, database)) /
                (end.x - start.x);
    } else if (name == kSegStartOffset) {
        value = start.x;
    } else if (name == kSegStartElevation) {
        value = start.y;
    } else if (name == kSegEndOffset) {
        value = end.x;
    } else if (name == kSegEndElevation) {
        value = end.y;
    } else if (name == kSegElevationChange) {
        // Taking the difference of the rounded elevations keeps the change in step with end
        // elevations that are shown rounded the same way.
        value = tqstRoundSectionElevation(end.y, database) -
                tqstRoundSectionElevation(start.y, database);
    }
    return 1;
}
