// How a cross-section label generator labels its section in a section view:
// offsets at a step (with the minor items' offsets between them), the
// section's points or the segments between them, and the feature data and
// callbacks through which its label styles read the section, the view and
// the point or segment being labelled.
#include <algorithm>
#include <cmath>

#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfunctions.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrscrosssectiongenerator.h"
#include "tqsectionobjects/tqrscrosssectionpoint.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi.h"

// State of the label pass in progress: the generate methods fill it and the layout_ callbacks read
// it. The callbacks receive no pointer to the generator, section or view they serve, so this
// static is how those reach them. The pointers are borrowed for the length of one generateLabels
// call, and only one pass can use the state at a time.
TqRsCrossSectionGenerator::LayoutData TqRsCrossSectionGenerator::layout_data;

namespace {

// Marks a coordinate or elevation that is not there. drawOffsetLabels compares the section's
// answer with it exactly, not within a tolerance, so it must remain the very number that
// elevationAt returns.
constexpr double kNoValue = -1e20;
constexpr double kWindowSlack = 1e-10;

// The value kinds of the feature data.
constexpr int kKindText = 1;
constexpr int kKindDistance = 3;
constexpr int kKindElevation = 5;
constexpr int kKindGrade = 10;
constexpr int kKindStation = 11;

// The style-tree kinds whose expression storages the labels read.
constexpr int kStylePointLabels = 52;
constexpr int kStyleTangentLabels = 53;
constexpr int kStyleOffsetLabels = 55;

// The feature names, as label styles in drawings refer to them.
constexpr const wchar_t* kPointCode = L"Код точки";
constexpr const wchar_t* kPointDescription = L"Описание точки";
constexpr const wchar_t* kLineName = L"Название линии сечения";
constexpr const wchar_t* kLineDescription = L"Описание линии сечения";
constexpr const wchar_t* kLineStation = L"Пикет линии сечения";
constexpr const wchar_t* kSurfaceCode = L"Код поверхности";
constexpr const wchar_t* kSurfaceDescription = L"Описание поверхности";
constexpr const wchar_t* kHorizontalLength = L"Длина горизонтальной проекции";
constexpr const wchar_t* kSlopeLength = L"Длина уклона";
constexpr const wchar_t* kStartOffset = L"Смещение начала";
constexpr const wchar_t* kStartElevation = L"Отметка начала";
constexpr const wchar_t* kEndOffset = L"Смещение конца";
constexpr const wchar_t* kEndElevation = L"Отметка конца";
constexpr const wchar_t* kElevationChange = L"Изменение отметки";

using Generator = TqRsCrossSectionGenerator;

// The id, not the name, comes back to layout_FeatureGetLocation, so a new row also needs a case in
// that switch. An id without a case answers 0 and gives no place.
struct LocationName {
    const wchar_t* name;
    unsigned int id;
};

constexpr LocationName kPointLocations[] = {
    {L"Точка вставки", Generator::kLocationInsertion},
    {L"Точка вставки - размер", Generator::kLocationInsertionDimension},
    {L"Верх окна сечения", Generator::kLocationViewTop},
    {L"Низ окна сечения", Generator::kLocationViewBottom},
};

// The ends and the middle of a segment are each offered four ways: on the segment, moved by the
// generator's dimension settings, and projected to the section's highest and to its lowest
// elevation.
constexpr LocationName kTangentLocations[] = {
    {L"Начало сегмента", Generator::kLocationSegmentStart},
    {L"Середина сегмента", Generator::kLocationSegmentMiddle},
    {L"Конец сегмента", Generator::kLocationSegmentEnd},
    {L"Начало сегмента - размер", Generator::kLocationStartDimension},
    {L"Середина сегмента - размер", Generator::kLocationMiddleDimension},
    {L"Конец сегмента - размер", Generator::kLocationEndDimension},
    {L"Верх - Начало сегмента", Generator::kLocationTopStart},
    {L"Верх - Середина сегмента", Generator::kLocationTopMiddle},
    {L"Верх - Конец сегмента", Generator::kLocationTopEnd},
    {L"Низ - Начало сегмента", Generator::kLocationBottomStart},
    {L"Низ - Середина сегмента", Generator::kLocationBottomMiddle},
    {L"Низ - Конец сегмента", Generator::kLocationBottomEnd},
};

// The name is also the key: layout_FeatureGetValue is asked by name and compares the whole text,
// so each name in the tables of the connect methods needs a branch there with the same spelling.
struct ValueName {
    const wchar_t* name;
    int kind;
};

// Replaces whatever the style was connected to: the old entries go first, so connecting the same
// style again does not pile up duplicates. The callbacks are the same for all three label kinds;
// they tell the kinds apart by the generator in layout_data, while the tables decide what a style
// is offered.
void connectFeatureData(TqStFeatureData& data, const ValueName* values, int valueCount,
                        const LocationName* locations, int locationCount, int styleType) {
    data.removeAll();
    data.setFeatureGetLocationFunc(&Generator::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&Generator::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&Generator::layout_FeatureGetDirection);
    for (int i = 0; i < valueCount; ++i)
        data.valueAppend(tqstDefaultValue(values[i].kind, values[i].name), 1, 0, 0);
    for (int i = 0; i < locationCount; ++i)
        data.locationAppend(locations[i].name, locations[i].id, false);
    TqScObjectsApp* app = tqscGetApplication();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    // Expressions are an extra. Without an application or a working database the values and
    // locations registered above stay connected, and only the expression storage is left out.
    if (!app || !database) return;
    const ZcDbObjectId storage = app->styleManager()->styleExpressionStorage(styleType, database);
    if (!storage.isNull()) data.expressionStorageAttach(storage);
}

ZcDbDatabase* workingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The label style opened for read when it opens and is shown; null (nothing
// open) otherwise. A style that does not open leaves its pass undrawn.
TqDbLabelStyle* openShownStyle(const ZcDbObjectId& id) {
    TqDbLabelStyle* style = nullptr;
    if (id.isNull() || zcdbOpenObject(style, id, ZcDb::kForRead) != Zcad::eOk || !style)
        return nullptr;
    // A hidden style is already open at this point, so it has to be closed before null is
    // returned. When the answer is not null, closing the style falls to the caller.
    if (!style->visibility().value()) {
        style->close();
        return nullptr;
    }
    return style;
}

// The slack on both sides keeps a label that belongs exactly on the view's edge from being lost to
// rounding.
bool insideView(TqDbSectionView* view, double offset) {
    return offset >= view->leftOffset() - kWindowSlack &&
           offset <= view->rightOffset() + kWindowSlack;
}

// The offsets of the major labels for a section from `first` to `last`:
// the multiples of the step from 0 outwards within the section, an end
// taking the place of the multiple it equals within the global tolerance.
// Ascending; at most the pass's limit of values.
std::vector<double> majorOffsets(double first, double last, double step) {
    const std::size_t limit = Generator::kMaxLabelsPerPass;
    std::vector<double> offsets;
    if (first <= 0.0) {
        double value = 0.0;
        // Walks left from 0. Each value is computed as k times the step instead of being summed
        // up, so rounding errors do not grow along a wide section. With first = -25 and step = 10
        // the walk stores 0, -10 and -20 and stops at -30; the reversal below makes that -20, -10,
        // 0.
        for (long long k = 1; value >= first && offsets.size() < limit; ++k) {
            offsets.push_back(value);
            value = -static_cast<double>(k) * step;
        }
        // The walk stopped at the first multiple beyond the section. If that multiple overshot the
        // end by no more than the tolerance, it was meant to be the end, so the end itself is
        // stored and its label is not lost.
        if (isEqual(value, first, ZcGeContext::gTol)) offsets.push_back(first);
    } else if (isEqual(0.0, first, ZcGeContext::gTol)) {
        // The section starts a hair to the right of zero, so its start takes the place of the zero
        // label.
        offsets.push_back(first);
    }
    std::reverse(offsets.begin(), offsets.end());
    double value = step;
    // The first value is the step itself, so the multiples go on from k = 2. With step = 10 and
    // last = 30 this adds 10, 20 and 30 behind the values from the left side, which keeps the list
    // ascending.
    for (long long k = 2; value <= last && offsets.size() < limit; ++k) {
        offsets.push_back(value);
        value = static_cast<double>(k) * step;
    }
    if (isEqual(value, last, ZcGeContext::gTol)) offsets.push_back(last);
    return offsets;
}

// The offsets of a minor item of step `step` between the majors, extended
// by one major step at each end: each span is walked outward from zero and
// the walk stops at the major at its far end.
std::vector<double> minorOffsets(const std::vector<double>& extended, double step) {
    const std::size_t limit = Generator::kMaxLabelsPerPass;
    std::vector<double> offsets;
    for (std::size_t i = 0; i + 1 < extended.size() && offsets.size() < limit; ++i) {
        const double a = extended[i], b = extended[i + 1];
        // The walk starts at the end nearer to zero, so the labels left of zero mirror those on
        // the right. With a step of 4, the span from 10 to 20 gives 14 and 18, and the span from
        // -20 to -10 gives -14 and -18. Offsets left of zero therefore come out descending within
        // their span.
        const double from = a < 0.0 ? b : a;
        const double to = a < 0.0 ? a : b;
        const double direction = a < 0.0 ? -1.0 : 1.0;
        for (long long k = 1; offsets.size() < limit; ++k) {
            const double w = from + direction * static_cast<double>(k) * step;
            // Comparing magnitudes lets one test serve both directions. The equality test comes
            // into play when the step divides the span: with a step of 5 between 10 and 20, 15 is
            // kept and 20 is left to the major label, even if rounding puts it slightly short.
            if (isEqual(std::fabs(w), std::fabs(to), ZcGeContext::gTol) ||
                std::fabs(w) > std::fabs(to))
                break;
            offsets.push_back(w);
        }
    }
    return offsets;
}

// Every label gets the same marker, so a selection can tell that a label was picked but not which
// one.
void setLabelMarker(ZcGiWorldDraw* draw) {
    draw->subEntityTraits().setSelectionMarker(Generator::kLabelMarker);
}

}  // namespace

// ---- Feature data

void TqRsCrossSectionGenerator::connectToLabelStyleDataOffset(TqStFeatureData& data) {
    static constexpr ValueName kValues[] = {
        {TqSc::kFeaturePointOffset, kKindDistance},
        {TqSc::kFeaturePointElevation, kKindElevation},
        {TqSc::kFeatureGrade, kKindGrade},
    };
    // The row counts are passed by hand here and in the two methods below. A row added to a table
    // without raising its count would not be offered to styles.
    connectFeatureData(data, kValues, 3, kPointLocations, 4, kStyleOffsetLabels);
}

void TqRsCrossSectionGenerator::connectToLabelStyleDataPoint(TqStFeatureData& data) {
    static constexpr ValueName kValues[] = {
        {kPointCode, kKindText},
        {kPointDescription, kKindText},
        {TqSc::kFeaturePointOffset, kKindDistance},
        {TqSc::kFeaturePointElevation, kKindElevation},
        {kLineName, kKindText},
        {kLineDescription, kKindText},
        {kLineStation, kKindStation},
    };
    connectFeatureData(data, kValues, 7, kPointLocations, 4, kStylePointLabels);
}

void TqRsCrossSectionGenerator::connectToLabelStyleDataTangent(TqStFeatureData& data) {
    static constexpr ValueName kValues[] = {
        {kSurfaceCode, kKindText},
        {kSurfaceDescription, kKindText},
        {kHorizontalLength, kKindDistance},
        {kSlopeLength, kKindDistance},
        {TqSc::kFeatureGrade, kKindGrade},
        {kStartOffset, kKindDistance},
        {kStartElevation, kKindElevation},
        {kEndOffset, kKindDistance},
        {kEndElevation, kKindElevation},
        {kElevationChange, kKindElevation},
        {kLineName, kKindText},
        {kLineDescription, kKindText},
        {kLineStation, kKindStation},
    };
    connectFeatureData(data, kValues, 13, kTangentLocations, 12, kStyleTangentLabels);
}

// Major and minor offset labels share one set of features. A generator of any other type leaves
// the style's feature data as it was.
void TqRsCrossSectionGenerator::connectToLabelStyle(TqDbLabelStyle* style) const {
    if (!style) return;
    switch (generatorType()) {
        case kOffsetMajor:
        case kOffsetMinor:
            connectToLabelStyleDataOffset(style->featureData());
            break;
        case kBreakPoints:
            connectToLabelStyleDataPoint(style->featureData());
            break;
        case kStraights:
            connectToLabelStyleDataTangent(style->featureData());
            break;
        default:
            break;
    }
}

// Each pass calls this before it closes the style. The style lives on after the pass, while the
// layout_data its callbacks read is emptied.
void TqRsCrossSectionGenerator::disconnectFromLabelStyle(TqDbLabelStyle* style) const {
    if (style) style->disconnectFeatureData();
}

// ---- Feature callbacks

int TqRsCrossSectionGenerator::layout_FeatureGetLocation(unsigned int id, ZcGePoint2d& point,
                                                         const TqRsLabelEntity*) {
    // Works in section coordinates first, offset as x and elevation as y, then converts to the
    // drawing and applies the dimension shift. An answer of 0 means the location has no place for
    // the current label.
    const LayoutData& data = layout_data;
    if (!data.section || !data.view) return 0;
    const Generator* generator = data.generator;
    // Only a break-point generator reads its position from the point. Offset labels, major and
    // minor, use the offset and elevation that drawOffsetLabels stored.
    const bool atPoint = generator && generator->m_type == kBreakPoints && data.point;
    const double offset = atPoint ? data.point->offset() : data.offset;
    const double elevation = atPoint ? data.point->elevation() : data.elevation;
    const ZcGePoint2d start = data.segment.startPoint();
    const ZcGePoint2d middle = data.segment.midPoint();
    const ZcGePoint2d end = data.segment.endPoint();
    ZcGePoint2d chosen(kNoValue, kNoValue);
    switch (id) {
        case kLocationInsertion:
        case kLocationInsertionDimension:
            chosen.set(offset, elevation);
            break;
        case kLocationViewTop:
            // Top and bottom mean the view's own limits here. The top and bottom locations of a
            // segment use the section's extents instead, which generateSegmentLabels puts into
            // layout_data.
            chosen.set(offset, data.view->maximumElevation());
            break;
        case kLocationViewBottom:
            chosen.set(offset, data.view->datumElevation());
            break;
        case kLocationSegmentStart:
        case kLocationStartDimension:
            chosen = start;
            break;
        case kLocationSegmentMiddle:
        case kLocationMiddleDimension:
            chosen = middle;
            break;
        case kLocationSegmentEnd:
        case kLocationEndDimension:
            chosen = end;
            break;
        case kLocationTopStart:
            chosen.set(start.x, data.maxElevation);
            break;
        case kLocationTopMiddle:
            chosen.set(middle.x, data.maxElevation);
            break;
        case kLocationTopEnd:
            chosen.set(end.x, data.maxElevation);
            break;
        case kLocationBottomStart:
            chosen.set(start.x, data.minElevation);
            break;
        case kLocationBottomMiddle:
            chosen.set(middle.x, data.minElevation);
            break;
        case kLocationBottomEnd:
            chosen.set(end.x, data.minElevation);
            break;
        default:
            break;
    }
    // An id that matched no case still holds the marker value, so it is turned away before the
    // conversion to the drawing.
    if (chosen.isEqualTo(ZcGePoint2d(kNoValue, kNoValue), ZcGeContext::gTol)) return 0;
    // The test relies on the dimension ids forming one unbroken run from the insertion dimension
    // to the end dimension. An id added inside that run would be shifted as well.
    const bool dimension = id >= kLocationInsertionDimension && id <= kLocationEndDimension;
    const DimensionType type = generator ? generator->m_dimensionType : kDimensionAbove;
    const double value = generator ? generator->m_dimensionValue : 0.0;
    // In this mode the value is an elevation, so it replaces y before the conversion and follows
    // the view's scale. Above and below are distances on the drawing and are applied after it:
    // with a value of 5, a point drawn at y = 120 moves to 125 or 115.
    if (dimension && type == kDimensionElevation) chosen.y = value;
    const ZcGePoint3d drawn = data.view->transToAcad(chosen.x, chosen.y, false);
    point.set(drawn.x, drawn.y);
    if (dimension && type == kDimensionAbove) point.y += value;
    if (dimension && type == kDimensionBelow) point.y -= value;
    // The check comes after the shift, so a location whose dimension value pushes it out of the
    // view's frame is dropped too.
    return data.view->acadBound().contains(point) ? 1 : 0;
}

int TqRsCrossSectionGenerator::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                      const TqStValue* valueObject) {
    // Answers 0 when the object a value comes from is missing: the point for code and description,
    // the sample line or its alignment for the line's values. The surface code and description are
    // taken from the section itself.
    const LayoutData& data = layout_data;
    if (!data.section) return 0;
    const Generator* generator = data.generator;
    const bool atPoint = generator && generator->m_type == kBreakPoints && data.point;
    const bool onSegment = generator && generator->m_type == kStraights;
    const ZcGePoint2d start = data.segment.startPoint();
    const ZcGePoint2d end = data.segment.endPoint();
    if (name == kPointCode) {
        if (!data.point) return 0;
        value = data.point->code();
    } else if (name == kPointDescription) {
        if (!data.point) return 0;
        value = data.point->description();
    } else if (name == TqSc::kFeaturePointOffset) {
        value = atPoint ? data.point->offset() : data.offset;
    } else if (name == TqSc::kFeaturePointElevation) {
        value = atPoint ? data.point->elevation() : data.elevation;
    } else if (name == kLineName) {
        if (!data.sampleLine) return 0;
        value = data.sampleLine->name();
    } else if (name == kLineDescription) {
        if (!data.sampleLine) return 0;
        value = data.sampleLine->description();
    } else if (name == kLineStation) {
        if (!data.sampleLine) return 0;
        // The alignment is opened for read here and must be closed again on the path that uses it;
        // the text is built while it is still open.
        TqDbAlignment* alignment = data.sampleLine->alignment(ZcDb::kForRead);
        if (!alignment) return 0;
        value = tqdbStationToString(data.sampleLine->station(), alignment, 0,
                                    const_cast<TqStValue*>(valueObject));
        alignment->close();
    } else if (name == kSurfaceCode) {
        value = data.section->name();
    } else if (name == kSurfaceDescription) {
        value = data.section->description();
    } else if (name == kHorizontalLength) {
        value = end.x - start.x;
    } else if (name == kSlopeLength) {
        value = data.segment.length();
    } else if (name == TqSc::kFeatureGrade) {
        if (onSegment) {
            // A vertical step has no grade.
            const double run = end.x - start.x;
            if (isEqual(run, 0.0, ZcGeContext::gTol)) return 0;
            ZcDbDatabase* database = workingDatabase();
            // Both elevations are rounded before they are subtracted, so the grade follows from
            // the rounded figures and not from the raw ones. Ends at 10.0 and 10.1 over a run of 4
            // give 0.025.
            value = (tqstRoundSectionGradeElevation(end.y, database) -
                     tqstRoundSectionGradeElevation(start.y, database)) /
                    run;
        } else {
            // Labels that do not belong to a segment have no two ends to compare, so the section
            // is asked for its grade at the labelled offset.
            value = data.section->gradeAt(data.offset);
        }
    } else if (name == kStartOffset) {
        value = start.x;
    } else if (name == kStartElevation) {
        value = start.y;
    } else if (name == kEndOffset) {
        value = end.x;
    } else if (name == kEndElevation) {
        value = end.y;
    } else if (name == kElevationChange) {
        ZcDbDatabase* database = workingDatabase();
        value = tqstRoundSectionElevation(start.y, database) -
                tqstRoundSectionElevation(end.y, database);
    }
    return 1;
}

// Text follows the segment as it is drawn, so both ends are converted before the direction is
// taken. If the view draws heights ten times larger, a segment with a run of 10 and a rise of 1 is
// followed at 45 degrees. Other label kinds, and segments drawn with no length, keep the X axis.
int TqRsCrossSectionGenerator::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& data = layout_data;
    direction = ZcGeVector2d::kXAxis;
    if (!data.generator || data.generator->m_type != kStraights || !data.view) return 1;
    const ZcGePoint3d from = data.view->transToAcad(data.segment.startPoint(), false);
    const ZcGePoint3d to = data.view->transToAcad(data.segment.endPoint(), false);
    const ZcGeVector2d along(to.x - from.x, to.y - from.y);
    if (!along.isZeroLength()) direction = along.normal();
    return 1;
}

// ---- Generation

void TqRsCrossSectionGenerator::generateLabels(ZcGiWorldDraw* draw, TqDbCrossSection* section,
                                               TqDbSampleLine* sampleLine,
                                               TqDbSectionView* view) const {
    if (!draw || !section || !view || !visibility()) return;
    // Starting from an empty state keeps the point, segment or elevations of an earlier pass from
    // showing up in this one. A minor-offset generator falls to the default case below, because
    // its labels are drawn by the major generator that holds it.
    layout_data = LayoutData{};
    layout_data.generator = this;
    layout_data.section = section;
    layout_data.sampleLine = sampleLine;
    layout_data.view = view;
    switch (generatorType()) {
        case kOffsetMajor:
            generateOffsetLabels(draw);
            break;
        case kBreakPoints:
            generatePointLabels(draw);
            break;
        case kStraights:
            generateSegmentLabels(draw);
            break;
        default:
            break;
    }
    // Drops the borrowed pointers. A location or value callback that runs later finds no section
    // and answers 0 instead of reading objects that may be closed by then.
    layout_data = LayoutData{};
}

void TqRsCrossSectionGenerator::generatePointLabels(ZcGiWorldDraw* draw) const {
    TqDbCrossSection* section = layout_data.section;
    TqDbSectionView* view = layout_data.view;
    TqDbLabelStyle* style = openShownStyle(styleId());
    if (!style) return;
    connectToLabelStyle(style);
    TqRsLabel label(nullptr);
    int drawn = 0;
    // Only labels actually drawn count towards the limit, so hidden points and points outside the
    // view or the range do not use it up.
    for (int i = 0; i < section->pointCount() && drawn < kMaxLabelsPerPass; ++i) {
        const TqRsCrossSectionPoint* point = section->pointAt(i);
        if (!point || !point->visibility()) continue;
        const double offset = point->offset();
        if (!insideView(view, offset)) continue;
        // start() and end() are limits only while useStart() and useEnd() are false; when they are
        // true, that side is bounded by the view alone.
        if (!useStart() && offset < start()) continue;
        if (!useEnd() && offset > end()) continue;
        // The callbacks read the point first and fall back on the stored offset and elevation when
        // there is none, so all three are set together before drawing.
        layout_data.point = point;
        layout_data.offset = offset;
        layout_data.elevation = point->elevation();
        setLabelMarker(draw);
        label.drawLabel(draw, style, section);
        ++drawn;
    }
    layout_data.point = nullptr;
    disconnectFromLabelStyle(style);
    style->close();
}

void TqRsCrossSectionGenerator::generateSegmentLabels(ZcGiWorldDraw* draw) const {
    TqDbCrossSection* section = layout_data.section;
    std::vector<ZcGePoint2d> points;
    // The positions are copied without regard to a point's visibility, so hiding a point removes
    // its own label but does not merge the two segments that meet at it.
    for (int i = 0; i < section->pointCount(); ++i)
        if (const TqRsCrossSectionPoint* point = section->pointAt(i))
            points.push_back(point->position());
    if (points.empty()) return;
    double left = 0.0, right = 0.0, lowest = 0.0, highest = 20.0;
    section->getBoundaries(left, right, lowest, highest);
    layout_data.minElevation = lowest;
    layout_data.maxElevation = highest;
    TqDbLabelStyle* style = openShownStyle(styleId());
    if (!style) return;
    connectToLabelStyle(style);
    TqRsLabel label(nullptr);
    setLabelMarker(draw);
    int drawn = 0;
    for (std::size_t i = 0; i + 1 < points.size() && drawn < kMaxLabelsPerPass; ++i) {
        const ZcGeLineSeg2d segment(points[i], points[i + 1]);
        const double middle = segment.midPoint().x;
        // A segment is in or out as a whole, judged by its middle. With a start of 6, the segment
        // from 0 to 10 has its middle at 5 and gets no label, although part of it lies past the
        // start.
        if (!useStart() && middle < start()) continue;
        if (!useEnd() && middle > end()) continue;
        layout_data.segment = segment;
        label.drawLabel(draw, style, section);
        ++drawn;
    }
    disconnectFromLabelStyle(style);
    style->close();
}

// Serves the majors and each minor item in turn, so the label limit applies to each call
// separately. The caller sets layout_data.generator first, because the callbacks take the
// dimension settings from there.
void TqRsCrossSectionGenerator::drawOffsetLabels(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                                 const std::vector<double>& offsets) const {
    TqDbCrossSection* section = layout_data.section;
    TqDbSectionView* view = layout_data.view;
    TqRsLabel label(nullptr);
    int drawn = 0;
    for (double offset : offsets) {
        if (drawn >= kMaxLabelsPerPass) break;
        if (!insideView(view, offset)) continue;
        const double elevation = section->elevationAt(offset);
        // The section has no elevation at this offset, so there is nothing to label. This also
        // drops those minor offsets that the extra step at each end carries past the section.
        if (elevation == kNoValue) continue;
        layout_data.offset = offset;
        layout_data.elevation = elevation;
        setLabelMarker(draw);
        label.drawLabel(draw, style, section);
        ++drawn;
    }
}

void TqRsCrossSectionGenerator::generateOffsetLabels(ZcGiWorldDraw* draw) const {
    // A step of 0 or less would never leave the section.
    const double majorStep = step();
    // Written as a negated comparison so that a step that is not a number is turned away together
    // with zero and negative ones.
    if (!(majorStep > 0.0)) return;
    TqDbCrossSection* section = layout_data.section;
    const int count = section->pointCount();
    const double first = count > 0 ? section->pointAt(0)->offset() : 0.0;
    const double last = count > 0 ? section->pointAt(count - 1)->offset() : 0.0;
    // The majors are worked out even when their own style does not draw:
    // the minor items stop at them.
    const std::vector<double> majors = majorOffsets(first, last, majorStep);
    if (TqDbLabelStyle* style = openShownStyle(styleId())) {
        connectToLabelStyle(style);
        drawOffsetLabels(draw, style, majors);
        disconnectFromLabelStyle(style);
        style->close();
    }
    if (m_minors.isEmpty()) return;
    std::vector<double> extended;
    if (majors.empty()) {
        // The whole section lies within the first step right of zero.
        extended = {0.0, majorStep};
    } else {
        // The extra step on each side covers the stretch between the outermost major and the
        // section's end. For majors from -20 to 30 with a step of 10 the list runs from -30 to 40,
        // so a section reaching 36 still gets its minor labels beyond 30.
        extended.push_back(majors.front() - majorStep);
        extended.insert(extended.end(), majors.begin(), majors.end());
        extended.push_back(majors.back() + majorStep);
    }
    for (int i = 0; i < m_minors.length(); ++i) {
        const TqRsCrossSectionGenerator* minor = m_minors[i];
        const double minorStep = minor->step();
        if (!(minorStep > 0.0)) continue;
        TqDbLabelStyle* style = openShownStyle(minor->styleId());
        if (!style) continue;
        // The minor item's own dimension settings place its labels.
        layout_data.generator = minor;
        connectToLabelStyleDataOffset(style->featureData());
        drawOffsetLabels(draw, style, minorOffsets(extended, minorStep));
        disconnectFromLabelStyle(style);
        style->close();
        // Hands the callbacks back to the major generator, so the minor item's settings do not
        // outlast its own labels.
        layout_data.generator = this;
    }
}
