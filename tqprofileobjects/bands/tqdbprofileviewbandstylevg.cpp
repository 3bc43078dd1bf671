/*
 * Builds, copies, binds and files the style of a vertical-geometry band: its display components,
 * its label layouts and its settings. The tables below tie these together by position, and bindAll
 * walks them to give each layout its name, mode, owner, callbacks and feature values, both on
 * construction and after an assignment. Reading takes the base's fields, then a version, lets
 * repairComponents bring an older component list to the present positions, and reads layouts and
 * settings into temporaries that replace the members only if the filer reports no error. The draw
 * label mode decides which curve label components are hidden.
 */
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"

#include <cmath>

#include "../internal/tqpfbandvgtexts.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// Positions 0 to 26; the base band style holds 0 to 2. The dash of 3 to 23
// is a hyphen-minus, that of 24 to 26 an en dash.
constexpr const wchar_t* kBvgComponentNames[TqDbProfileViewBandStyleVG::kComponentCount] = {
    L"Граница полоски",
    L"Граница заголовка",
    L"Текст заголовка",
    L"Границы элементов",
    L"Диаграмма - Восходящая прямая",
    L"Диаграмма - Нисходящая прямая",
    L"Диаграмма - Горизонтальная прямая",
    L"Диаграмма - Выпуклая кривая",
    L"Диаграмма - Вогнутая кривая",
    L"Подпись - Восходящая прямая",
    L"Подпись - Нисходящая прямая",
    L"Подпись - Горизонтальная прямая",
    L"Подпись - Выпуклая кривая",
    L"Подпись - Вогнутая кривая",
    L"Подпись - Выпуклая кривая ( + - )",
    L"Подпись - Выпуклая кривая ( + + )",
    L"Подпись - Выпуклая кривая ( - - )",
    L"Подпись - Выпуклая кривая ( 0 - )",
    L"Подпись - Выпуклая кривая ( + 0 )",
    L"Подпись - Вогнутая кривая ( - + )",
    L"Подпись - Вогнутая кривая ( - - )",
    L"Подпись - Вогнутая кривая ( + + )",
    L"Подпись - Вогнутая кривая ( 0 + )",
    L"Подпись - Вогнутая кривая ( - 0 )",
    L"Проектная графика – Подписи пикетажа",
    L"Проектная графика – Подписи прямых",
    L"Проектная графика – Подписи кривых",
};

// One label layout: the name and mode it is registered under in the base, and whether it gets the
// curve or the tangent feature values.
struct BvgLayoutRow {
    const wchar_t* name;
    TqPf::ViewBandDrawLabelMode mode;
    bool curve;
};
// The row index is the layout's place in m_layouts and in the filed record, so rows must keep
// their order. The matching label component lies nine positions further on: row 3, the plain crest
// curve, goes with component 12, and row 5, the crest ( + - ), with component 14. The plain curve
// rows and the rows split by grade signs carry different modes, while the tangent rows carry the
// one for both.
constexpr BvgLayoutRow kBvgLayouts[TqDbProfileViewBandStyleVG::kLayoutCount] = {
    {L"Восходящая прямая", TqPf::kBandDrawLabelModeBoth, false},
    {L"Нисходящая прямая", TqPf::kBandDrawLabelModeBoth, false},
    {L"Горизонтальная прямая", TqPf::kBandDrawLabelModeBoth, false},
    {L"Выпуклая кривая", TqPf::kBandDrawLabelMode0, true},
    {L"Вогнутая кривая", TqPf::kBandDrawLabelMode0, true},
    {L"Выпуклая кривая ( + - )", TqPf::kBandDrawLabelMode1, true},
    {L"Выпуклая кривая ( + + )", TqPf::kBandDrawLabelMode1, true},
    {L"Выпуклая кривая ( - - )", TqPf::kBandDrawLabelMode1, true},
    {L"Выпуклая кривая ( 0 - )", TqPf::kBandDrawLabelMode1, true},
    {L"Выпуклая кривая ( + 0 )", TqPf::kBandDrawLabelMode1, true},
    {L"Вогнутая кривая ( - + )", TqPf::kBandDrawLabelMode1, true},
    {L"Вогнутая кривая ( - - )", TqPf::kBandDrawLabelMode1, true},
    {L"Вогнутая кривая ( + + )", TqPf::kBandDrawLabelMode1, true},
    {L"Вогнутая кривая ( 0 + )", TqPf::kBandDrawLabelMode1, true},
    {L"Вогнутая кривая ( - 0 )", TqPf::kBandDrawLabelMode1, true},
};

// One feature value: type and name go to tqstDefaultValue to make the value, and editor is handed
// on to valueAppend.
struct BvgValueRow {
    const wchar_t* name;
    int type;
    int editor;
};
// Values a tangent label can show. kHorizontalLength also stands in the curve table, but with a
// different editor number, so the two tables cannot share that row.
constexpr BvgValueRow kBvgTangentValues[] = {
    {TqPfVG::kHorizontalLength, TqSt::kValueDistance, 1},
    {TqPfVG::kGradeLength, TqSt::kValueDistance, 1},
    {TqPfVG::kGrade, TqSt::kValueGrade, 1},
    {TqPfVG::kStartStation, TqSt::kValueStation, 1},
    {TqPfVG::kStartElevation, TqSt::kValueElevation, 1},
    {TqPfVG::kEndStation, TqSt::kValueStation, 1},
    {TqPfVG::kEndElevation, TqSt::kValueElevation, 1},
    {TqPfVG::kElevationChange, TqSt::kValueElevation, 1},
};
// Values a curve label can show, offered alike by the plain and the sign-split curve layouts.
constexpr BvgValueRow kBvgCurveValues[] = {
    {TqPfVG::kPVINumber, TqSt::kValueInteger, 1},
    {TqPfVG::kPVIStation, TqSt::kValueStation, 1},
    {TqPfVG::kPVIElevation, TqSt::kValueElevation, 1},
    {TqPfVG::kCurveElevation, TqSt::kValueElevation, 1},
    {TqPfVG::kGradeIn, TqSt::kValueGrade, 1},
    {TqPfVG::kGradeOut, TqSt::kValueGrade, 1},
    {TqPfVG::kGradeChange, TqSt::kValueGrade, 1},
    {TqPfVG::kCurveType, TqSt::kValueString, 1},
    {TqPfVG::kCurveRadius, TqSt::kValueDistance, 1},
    {TqPfVG::kCurveFullLength, TqSt::kValueDistance, 1},
    {TqPfVG::kCurveLength, TqSt::kValueDistance, 0},
    {TqPfVG::kCurveProjectionLength, TqSt::kValueDistance, 1},
    {TqPfVG::kHorizontalLength, TqSt::kValueDistance, 0},
    {TqPfVG::kCurveAngle, TqSt::kValueAngle, 1},
    {TqPfVG::kCurvature, TqSt::kValueDouble, 1},
    {TqPfVG::kCurveTangent, TqSt::kValueDistance, 1},
    {TqPfVG::kTangent, TqSt::kValueDistance, 0},
    {TqPfVG::kChord, TqSt::kValueDistance, 1},
    {TqPfVG::kDomer, TqSt::kValueDistance, 1},
    {TqPfVG::kBisector, TqSt::kValueDistance, 1},
    {TqPfVG::kAsymmetricProjection1, TqSt::kValueDistance, 1},
    {TqPfVG::kAsymmetricProjection2, TqSt::kValueDistance, 1},
    {TqPfVG::kAsymmetricLength1, TqSt::kValueDistance, 0},
    {TqPfVG::kAsymmetricLength2, TqSt::kValueDistance, 0},
    {TqPfVG::kCurveStartStation, TqSt::kValueStation, 1},
    {TqPfVG::kCurveStartElevation, TqSt::kValueElevation, 1},
    {TqPfVG::kCurveEndStation, TqSt::kValueStation, 1},
    {TqPfVG::kCurveEndElevation, TqSt::kValueElevation, 1},
    {TqPfVG::kExtremumStation, TqSt::kValueStation, 1},
    {TqPfVG::kExtremumElevation, TqSt::kValueElevation, 1},
};

// One anchor a label can be attached to: the number under which it is registered and the caption
// that goes with it.
struct BvgLocationRow {
    unsigned number;
    const wchar_t* caption;
};
// Numbers 80 to 88 run line by line (top, middle, bottom) and within a line by start, middle and
// end of the segment, so a number is 80 + 3 * line + position: the end of the middle line is 80 +
// 3 * 1 + 2 = 85. The three anchors on the graph have a separate run from 1090.
constexpr BvgLocationRow kBvgLocations[] = {
    {80, L"Верхняя линия - начало сегмента"},   {81, L"Верхняя линия - середина сегмента"},
    {82, L"Верхняя линия - конец сегмента"},    {83, L"Средняя линия - начало сегмента"},
    {84, L"Средняя линия - середина сегмента"}, {85, L"Средняя линия - конец сегмента"},
    {86, L"Нижняя линия - начало сегмента"},    {87, L"Нижняя линия - середина сегмента"},
    {88, L"Нижняя линия - конец сегмента"},     {1090, L"Диаграмма - начало сегмента"},
    {1091, L"Диаграмма - середина сегмента"},   {1092, L"Диаграмма - конец сегмента"},
};
// Kept out of the table above because bind offers it to curve layouts only; tangent layouts go
// without an extremum anchor.
constexpr BvgLocationRow kBvgExtremumLocation = {89, L"Диаграмма - точка экстремума"};

// The layout places each stored version holds, in stored order.
constexpr int kBvgLayoutsV1[] = {0, 1, 2, 5, 8, 9, 10, 13, 14};
// Adds 6 and 11, the crest ( + + ) and the sag ( - - ), to the places of version 1.
constexpr int kBvgLayoutsV2[] = {0, 1, 2, 5, 6, 8, 9, 10, 11, 13, 14};
// Adds 7 and 12, the crest ( - - ) and the sag ( + + ), which completes the ten sign-split curves.
constexpr int kBvgLayoutsV3[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// Adds 3 and 4, the plain crest and sag curves. With them the stored order is simply 0 to 14, the
// order in which dwgOutFields writes m_layouts.
constexpr int kBvgLayoutsV7[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// Taking the array by reference lets N be deduced, so a table's length never has to be given apart
// from the table.
template <std::size_t N>
ZcArray<int> bvgPlaces(const int (&places)[N]) {
    // The first argument is the initial capacity and the second the growth step, so the list
    // starts empty and makes room for all N places at the first append.
    ZcArray<int> list(0, static_cast<int>(N));
    for (int place : places) list.append(place);
    return list;
}

// Maps a record version to the layouts it contains. The list must match the stream exactly: one
// place too many or too few would shift every field read after the layouts. Version 0 holds none,
// versions 3 to 6 share one list, and 7 and later use the full one.
ZcArray<int> bvgStoredLayouts(std::uint32_t version) {
    if (version == 0) return ZcArray<int>();
    if (version == 1) return bvgPlaces(kBvgLayoutsV1);
    if (version == 2) return bvgPlaces(kBvgLayoutsV2);
    if (version <= 6) return bvgPlaces(kBvgLayoutsV3);
    return bvgPlaces(kBvgLayoutsV7);
}

// Reads a string into text, leaving text as it was if the read fails or gives no buffer. The filer
// allocates the buffer and the caller has to free it, hence the release on every path.
void bvgReadText(ZcDbDwgFiler* filer, CString& text) {
    ZCHAR* buffer = nullptr;
    if (filer->readString(&buffer) == Zcad::eOk && buffer) text = CString(buffer);
    zcutDelBuffer(buffer);
}

// Goes through a 32-bit variable because the filer wants a pointer to exactly that type. It is
// preloaded with the present value, so a read that stores nothing leaves the setting unchanged.
void bvgReadInt(ZcDbDwgFiler* filer, int& value) {
    std::int32_t read = value;
    filer->readInt32(&read);
    value = read;
}

}  // namespace

// The class has this single record, so it is shared by every style of this kind and not tied to
// one instance.
TqDbProfileViewBandStyleVG::LayoutData TqDbProfileViewBandStyleVG::layout_data;

TQBS_DEFINE_RX_CLASS(TqDbProfileViewBandStyleVG, L"TqDbProfileViewBandStyle", 0,
                     L"TQDBPROFILEVIEWBANDSTYLEVG",
                     {TqPf::kModuleName, L"Стиль полоски вертикальной геометрии",
                      TqPf::kFillerTabsBlank})

TqDbProfileViewBandStyleVG::TqDbProfileViewBandStyleVG() {
    setHeight(10.0);
    setTitleTextContent(L"Вертикальная геометрия");
    bindAll();
    // Starts where the base's own components end, so that each component lands at the index of its
    // name in kBvgComponentNames. The accessors and the hiding below address components by that
    // index alone.
    for (int index = TqDbProfileViewBandStyle::kComponentCount; index < kComponentCount; ++index)
        m_arrDisplayStyles2d.append(
            new TqRsDisplayStyle(CString(kBvgComponentNames[index]), this, true, false));
    // The grade format is the default for grades; the tangent length, curve radius and curve
    // length all start from the one default for distances and can be changed separately
    // afterwards.
    m_settings.projTangentGradeFormat = tqstDefaultValueFormatString(TqSt::kValueGrade);
    m_settings.projTangentLengthFormat = tqstDefaultValueFormatString(TqSt::kValueDistance);
    m_settings.projCurveRadiusFormat = m_settings.projTangentLengthFormat;
    m_settings.projCurveLengthFormat = m_settings.projTangentLengthFormat;
    // Must come after the loop above, as it hides components by position and skips positions that
    // do not exist yet.
    updateDisplayStyleForDrawLabelMode();
}

// Default-constructs the base and leaves all copying to the assignment, so that copying and
// assigning follow one path and the new layouts are bound to the new object.
TqDbProfileViewBandStyleVG::TqDbProfileViewBandStyleVG(const TqDbProfileViewBandStyleVG& other)
    : TqDbProfileViewBandStyle() {
    *this = other;
}

TqDbProfileViewBandStyleVG& TqDbProfileViewBandStyleVG::operator=(
    const TqDbProfileViewBandStyleVG& other) {
    // Self-assignment has to stop here: the base empties its registry during the assignment, and
    // nothing should be touched when source and target are the same.
    if (this == &other) return *this;
    assertWriteEnabled();
    // The base empties its registry, so each layout is registered once.
    TqDbProfileViewBandStyle::operator=(other);
    for (int i = 0; i < kLayoutCount; ++i) m_layouts[i] = other.m_layouts[i];
    m_settings = other.m_settings;
    // Follows the copying of the layouts so that owner, name, text style and callbacks are those
    // of this style, whatever the copied layouts brought along.
    bindAll();
    return *this;
}

TqDbProfileViewBandStyleVG::~TqDbProfileViewBandStyleVG() = default;

// Returns a new object that the caller owns.
ZcRxObject* TqDbProfileViewBandStyleVG::clone() const {
    assertReadEnabled();
    return new TqDbProfileViewBandStyleVG(*this);
}

// Both refusals, for null and for an object of another class, come before anything is changed, so
// a failed call leaves the style as it was.
Zcad::ErrorStatus TqDbProfileViewBandStyleVG::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    const TqDbProfileViewBandStyleVG* style = TqDbProfileViewBandStyleVG::cast(other);
    if (!style) return Zcad::eNotThatKindOfClass;
    assertWriteEnabled();
    *this = *style;
    return Zcad::eOk;
}

// Gives nullptr for an index outside the table, so callers must check before using the name.
const wchar_t* TqDbProfileViewBandStyleVG::componentName(int index) {
    return index >= 0 && index < kComponentCount ? kBvgComponentNames[index] : nullptr;
}

const wchar_t* TqDbProfileViewBandStyleVG::layoutName(int index) {
    return index >= 0 && index < kLayoutCount ? kBvgLayouts[index].name : nullptr;
}

void TqDbProfileViewBandStyleVG::createDefault() {
    assertWriteEnabled();
    createDefaultFG();
}

// Sets the hidden flags from the present draw label mode. In mode 0 the plain curve labels 12 and
// 13 show and the sign-split labels 14 to 23 are hidden; in any other mode it is the other way
// round. It has to run again whenever the mode or the component list changes.
void TqDbProfileViewBandStyleVG::updateDisplayStyleForDrawLabelMode() {
    const bool simple = drawLabelMode() == TqPf::kBandDrawLabelMode0;
    // Skips a missing or null component, so the method can also run on a list that is shorter than
    // usual.
    const auto hide = [this](int index, bool hidden) {
        if (index < m_arrDisplayStyles2d.length() && m_arrDisplayStyles2d[index])
            m_arrDisplayStyles2d[index]->setHidden(hidden);
    };
    hide(12, !simple);
    hide(13, !simple);
    for (int index = 14; index <= 23; ++index) hide(index, simple);
    // The project-graphics labels are hidden in every mode.
    for (int index = 24; index <= 26; ++index) hide(index, true);
}

// ---- Accessors

#define TQPF_BAND_VG_COMPONENT_DEFINE(NAME, INDEX)               \
    TqRsDisplayStyle* TqDbProfileViewBandStyleVG::NAME() const { \
        return component(INDEX);                                 \
    }
// Expands to one accessor per listed component; each is a lookup by fixed index, so the list and
// the name table must agree on positions.
TQPF_BAND_VG_COMPONENTS(TQPF_BAND_VG_COMPONENT_DEFINE)
#undef TQPF_BAND_VG_COMPONENT_DEFINE

#define TQPF_BAND_VG_LAYOUT_DEFINE(NAME, INDEX)                       \
    TqRsLabelLayout& TqDbProfileViewBandStyleVG::NAME() {             \
        assertReadEnabled();                                          \
        return m_layouts[INDEX];                                      \
    }                                                                 \
    const TqRsLabelLayout& TqDbProfileViewBandStyleVG::NAME() const { \
        assertReadEnabled();                                          \
        return m_layouts[INDEX];                                      \
    }
TQPF_BAND_VG_LAYOUTS(TQPF_BAND_VG_LAYOUT_DEFINE)
#undef TQPF_BAND_VG_LAYOUT_DEFINE

TqRsLabelLayout* TqDbProfileViewBandStyleVG::layoutAt(int index) {
    // Bounds-checked access for callers that loop over the layouts; an index out of range gives
    // nullptr. The pointer refers to a member and lives only as long as the style.
    assertReadEnabled();
    return index >= 0 && index < kLayoutCount ? &m_layouts[index] : nullptr;
}

#define TQPF_BAND_VG_SETTING_DEFINE(TYPE, NAME, UPPER, DEFAULT) \
    auto TqDbProfileViewBandStyleVG::NAME() const->TYPE {       \
        assertReadEnabled();                                    \
        return m_settings.NAME;                                 \
    }                                                           \
    void TqDbProfileViewBandStyleVG::set##UPPER(TYPE value) {   \
        assertWriteEnabled();                                   \
        m_settings.NAME = value;                                \
    }
// Expands to a getter and a setter per setting. These setters store the value unchecked; the
// minimum text height is written out by hand below because its setter can refuse a value.
TQPF_BAND_VG_SETTINGS(TQPF_BAND_VG_SETTING_DEFINE)
#undef TQPF_BAND_VG_SETTING_DEFINE

double TqDbProfileViewBandStyleVG::projMinTextHeight() const {
    assertReadEnabled();
    return m_settings.projMinTextHeight;
}

// A height that tqutDblCmp ranks below zero is refused with false and the old one stays; zero is
// accepted. The write check comes first, so even a refused call needs the style open for write.
bool TqDbProfileViewBandStyleVG::setProjMinTextHeight(double height) {
    assertWriteEnabled();
    if (tqutDblCmp(height, 0.0) < 0) return false;
    m_settings.projMinTextHeight = height;
    return true;
}

// True only for circular, parabolic and asymmetric curves; a null PVI or any other curve type
// counts as having no curve.
bool TqDbProfileViewBandStyleVG::pviHasCurveType(const TqRsProfilePVI* pvi) {
    if (!pvi) return false;
    const int type = pvi->curveType();
    return type == TqRsProfilePVI::kCurveCircular || type == TqRsProfilePVI::kCurveParabolic ||
           type == TqRsProfilePVI::kCurveAsymmetric;
}

// The mirrorInX overloads flip the horizontal sense for a reversed graph and pass the value
// through otherwise. Offsets change the sign of x only: (2, 3) becomes (-2, 3).
double TqDbProfileViewBandStyleVG::mirrorInX(bool reversed, double value) {
    return reversed ? -value : value;
}

ZcGeVector2d TqDbProfileViewBandStyleVG::mirrorInX(bool reversed, const ZcGeVector2d& value) {
    return reversed ? ZcGeVector2d(-value.x, value.y) : value;
}

ZcGeVector3d TqDbProfileViewBandStyleVG::mirrorInX(bool reversed, const ZcGeVector3d& value) {
    return reversed ? ZcGeVector3d(-value.x, value.y, value.z) : value;
}

// Swaps left and right and keeps the row, so kTopLeft becomes kTopRight and text grows to the
// other side of its point. Centred and other attachments have no mirrored partner here and stay as
// they are.
ZcDbMText::AttachmentPoint TqDbProfileViewBandStyleVG::mirrorInX(bool reversed,
                                                                 ZcDbMText::AttachmentPoint value) {
    if (!reversed) return value;
    switch (value) {
        case ZcDbMText::kTopLeft:
            return ZcDbMText::kTopRight;
        case ZcDbMText::kTopRight:
            return ZcDbMText::kTopLeft;
        case ZcDbMText::kMiddleLeft:
            return ZcDbMText::kMiddleRight;
        case ZcDbMText::kMiddleRight:
            return ZcDbMText::kMiddleLeft;
        case ZcDbMText::kBottomLeft:
            return ZcDbMText::kBottomRight;
        case ZcDbMText::kBottomRight:
            return ZcDbMText::kBottomLeft;
        default:
            return value;
    }
}

// ---- Bindings

void TqDbProfileViewBandStyleVG::bind(TqRsLabelLayout* layout, const CString& name,
                                      TqPf::ViewBandDrawLabelMode mode, bool curve) {
    // Registers the layout with the base under its name and mode. It adds an entry on each call,
    // so binding again relies on the registry having been emptied first.
    layoutAppend(layout, name, mode);
    layout->useScale() = false;
    layout->setOwnerStyle(this);
    layout->textStyle() = textStyle();
    // A reference, not a copy: everything below changes the layout's own feature set.
    TqStFeatureData& data = layout->featureData();
    // Clearing first lets a layout be bound repeatedly. After an assignment the set may already be
    // filled, and without this the values and locations would be appended a second time.
    data.removeAll();
    // The callbacks are given as plain function pointers with no instance passed here, which is
    // why the row being labelled has to be reachable through the static layout_data.
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDirectionOnLocationFunc(&layout_FeatureGetDirectionOnLocation);
    data.setFeatureGetIsGraphReversedFunc(&layout_FeatureGetIsGraphReversed);
    // Generic because the two value tables are arrays of different length and therefore of
    // different type.
    const auto values = [&data](const auto& rows) {
        for (const BvgValueRow& row : rows)
            data.valueAppend(tqstDefaultValue(row.type, row.name), row.editor, 0, 0);
    };
    if (curve)
        values(kBvgCurveValues);
    else
        values(kBvgTangentValues);
    // Tangent and curve layouts share these anchors; the curve layouts get the extremum point in
    // addition.
    for (const BvgLocationRow& row : kBvgLocations)
        data.locationAppend(CString(row.caption), row.number, false);
    if (curve)
        data.locationAppend(CString(kBvgExtremumLocation.caption), kBvgExtremumLocation.number,
                            false);
}

// Binds a layout with the tangent values and without the extremum anchor.
void TqDbProfileViewBandStyleVG::connectToTangentLayout(TqRsLabelLayout* layout,
                                                        const CString& name,
                                                        TqPf::ViewBandDrawLabelMode mode) {
    bind(layout, name, mode, false);
}

// Binds a layout with the curve values and the extremum anchor.
void TqDbProfileViewBandStyleVG::connectToCurveLayout(TqRsLabelLayout* layout, const CString& name,
                                                      TqPf::ViewBandDrawLabelMode mode) {
    bind(layout, name, mode, true);
}

// Goes through the table in index order, so m_layouts[i] is always bound as row i, which is also
// the place it is filed under.
void TqDbProfileViewBandStyleVG::bindAll() {
    for (int i = 0; i < kLayoutCount; ++i) {
        const BvgLayoutRow& row = kBvgLayouts[i];
        if (row.curve)
            connectToCurveLayout(&m_layouts[i], CString(row.name), row.mode);
        else
            connectToTangentLayout(&m_layouts[i], CString(row.name), row.mode);
    }
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileViewBandStyleVG::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version follows the base's fields and precedes everything this class writes; the reader
    // needs it before it can tell which layouts and settings come next.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Writes all layouts from 0 to 14 without their names or places, so the order alone identifies
    // them on reading.
    for (const TqRsLabelLayout& layout : m_layouts) layout.dwgOutFields(filer);
    const Settings& s = m_settings;
    // From here the order must match the reader's path for the current version field by field. A
    // new setting needs a new version number and a version check at the same position in
    // dwgInFields.
    filer->writeInt32(s.gradePrecision);
    filer->writeBool(s.curveVisibility);
    filer->writeBool(s.useProjectGraphic);
    filer->writeDouble(s.projTangentTextHeight);
    filer->writeDouble(s.projStationTextHeight);
    filer->writeDouble(s.projMinTextHeight);
    filer->writeString(s.projTangentGradeFormat.GetString());
    filer->writeString(s.projTangentLengthFormat.GetString());
    filer->writeString(s.projStationFormat.GetString());
    filer->writeDouble(s.projCurveTextHeight);
    filer->writeString(s.projCurveRadiusFormat.GetString());
    filer->writeString(s.projCurveLengthFormat.GetString());
    filer->writeDouble(s.graphTangentShift);
    filer->writeDouble(s.graphCurveCrestShiftBottom);
    filer->writeDouble(s.graphCurveSagShiftTop);
    filer->writeDouble(s.graphCurveCrestShiftMiddle);
    filer->writeDouble(s.graphCurveSagShiftMiddle);
    filer->writeDouble(s.graphCurveAngle);
    filer->writeBool(s.graphCurveSplitSameSign);
    filer->writeBool(s.graphAutoSmallSegmentLength);
    filer->writeDouble(s.graphSmallSegmentLength);
    // Results of the single writes are not looked at; the filer's status at the end answers for
    // all of them.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileViewBandStyleVG::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Runs straight after the base has read its fields, since it works on the component list alone
    // and takes nothing from the filer.
    repairComponents(version);

    // Read apart, so that a damaged record keeps the layouts and settings.
    TqRsLabelLayout read[kLayoutCount];
    for (TqRsLabelLayout& layout : read) layout.setOwnerStyle(this);
    // Only the listed places are read; the other temporaries stay unused and the matching members
    // keep their present content.
    const ZcArray<int> places = bvgStoredLayouts(version);
    for (int i = 0; i < places.length(); ++i) read[places[i]].dwgInFields(filer);

    // Starts from the present settings, so a field that an older version lacks keeps its value
    // instead of being cleared.
    Settings s = m_settings;
    if (version >= 1) {
        bvgReadInt(filer, s.gradePrecision);
        filer->readBool(&s.curveVisibility);
    }
    // Versions 4 and 5 have their own field order, with one extra number after the tangent text
    // height and no curve length format. Versions 1 to 3 hold no project-graphics settings and
    // skip both branches.
    if (version == 4 || version == 5) {
        filer->readBool(&s.useProjectGraphic);
        filer->readDouble(&s.projTangentTextHeight);
        // This number has no setting any more, but it must still be read, or every later field
        // would be taken from the wrong position.
        double dropped = 0.0;
        filer->readDouble(&dropped);
        filer->readDouble(&s.projStationTextHeight);
        filer->readDouble(&s.projMinTextHeight);
        bvgReadText(filer, s.projTangentGradeFormat);
        bvgReadText(filer, s.projTangentLengthFormat);
        bvgReadText(filer, s.projStationFormat);
        // Version 5 added the curve text height and the radius format at the end of the block;
        // version 4 stops before them.
        if (version == 5) {
            filer->readDouble(&s.projCurveTextHeight);
            bvgReadText(filer, s.projCurveRadiusFormat);
        }
    } else if (version >= 6) {
        // From version 6 the dropped number is gone and the curve length format closes the block.
        filer->readBool(&s.useProjectGraphic);
        filer->readDouble(&s.projTangentTextHeight);
        filer->readDouble(&s.projStationTextHeight);
        filer->readDouble(&s.projMinTextHeight);
        bvgReadText(filer, s.projTangentGradeFormat);
        bvgReadText(filer, s.projTangentLengthFormat);
        bvgReadText(filer, s.projStationFormat);
        filer->readDouble(&s.projCurveTextHeight);
        bvgReadText(filer, s.projCurveRadiusFormat);
        bvgReadText(filer, s.projCurveLengthFormat);
    }
    // The graph settings begin with version 7.
    if (version >= 7) {
        for (double* value :
             {&s.graphTangentShift, &s.graphCurveCrestShiftBottom, &s.graphCurveSagShiftTop,
              &s.graphCurveCrestShiftMiddle, &s.graphCurveSagShiftMiddle, &s.graphCurveAngle})
            filer->readDouble(value);
        // Version 8 put this flag between the angle and the two small-segment fields, so the check
        // has to stay at this point; for version 7 the flag keeps its present value.
        if (version >= 8) filer->readBool(&s.graphCurveSplitSameSign);
        filer->readBool(&s.graphAutoSmallSegmentLength);
        filer->readDouble(&s.graphSmallSegmentLength);
    }

    // One check stands for all the reads above. Until here the layouts and settings are untouched,
    // though the base's fields and the component list have already been updated.
    es = filer->filerStatus();
    if (es == Zcad::eOk) {
        // Takes over just the places that were stored. A version 1 record, for instance, leaves
        // layouts 3, 4, 6, 7, 11 and 12 as they were bound.
        for (int i = 0; i < places.length(); ++i) {
            TqRsLabelLayout& layout = m_layouts[places[i]];
            // The feature set is this style's binding, not part of the record.
            const TqStFeatureData features = layout.featureData();
            // Replaces the whole layout, feature set included, which is why the set was saved
            // before and is put back after.
            layout = read[places[i]];
            layout.featureData() = features;
            layout.setOwnerStyle(this);
        }
        m_settings = s;
        if (version < 7) updateDisplayStyleForDrawLabelMode();
    }
    // The project-graphics form lasts until the style is next read, by any
    // filer: it is filed with the style but never comes back on.
    m_settings.useProjectGraphic = false;
    return es;
}

// Brings a component list from an older record to the present positions. The steps go by the
// list's length and run in sequence, each leaving the length the next one expects: 12 grows to 14,
// then to 16, then to 19, and the pre-graph step makes that 27. Changing their order would break
// the chain.
void TqDbProfileViewBandStyleVG::repairComponents(std::uint32_t version) {
    ZcArray<TqRsDisplayStyle*>& list = m_arrDisplayStyles2d;
    // The new component belongs to this style and, once placed, is held by the list as a raw
    // pointer.
    const auto make = [this](const wchar_t* name, bool visible) {
        return new TqRsDisplayStyle(CString(name), this, visible, false);
    };
    // A position at or past the end appends instead, so the list never gets a gap.
    const auto insert = [&](int at, const wchar_t* name, bool visible = true) {
        TqRsDisplayStyle* c = make(name, visible);
        if (at >= 0 && at < list.length())
            list.insertAt(at, c);
        else
            list.append(c);
    };
    const auto rename = [&](int at, const wchar_t* name) {
        if (at >= 0 && at < list.length() && list[at]) list[at]->setName(CString(name));
    };
    // Twelve entries are the base's three, three tangent labels and three labels each for crest
    // and sag. One crest label goes in at 7, which moves the first sag label from 9 to 10; that is
    // why the rename uses 10 and the second insertion 11.
    if (list.length() == 12) {
        rename(6, L"Выпуклая кривая ( + - )");
        insert(7, L"Выпуклая кривая ( + + )");
        rename(10, L"Вогнутая кривая ( - + )");
        insert(11, L"Вогнутая кривая ( - - )");
    }
    // Inserting at 8 moves the later entries up by one, so the sag label goes in at 13 and not 12.
    // The renames use the positions after both insertions: crest labels now fill 6 to 10 and sag
    // labels 11 to 15.
    if (list.length() == 14) {
        insert(8, L"Выпуклая кривая ( - - )");
        insert(13, L"Вогнутая кривая ( + + )");
        rename(9, L"Выпуклая кривая ( 0 - )");
        rename(10, L"Выпуклая кривая ( + 0 )");
        rename(14, L"Вогнутая кривая ( 0 + )");
        rename(15, L"Вогнутая кривая ( - 0 )");
    }
    if (list.length() == 16) {
        // The position given is always the current length, so each of the three names is appended,
        // at 16, 17 and 18.
        for (int index = 24; index <= 26; ++index) insert(list.length(), kBvgComponentNames[index]);
    } else if ((version == 4 && list.length() >= 19) || (version == 5 && list.length() >= 20)) {
        if (version == 4) insert(19, L"Проектная графика – Подписи радиусов");
        // These records keep tangent labels at 16 and station labels at 18, while the present
        // order is stations, tangents, curves. The pointers are taken out first because the slots
        // are overwritten below.
        TqRsDisplayStyle* tangent = list[16];
        // The component at 17 has no counterpart in the present order. It is deleted here, and its
        // slot is refilled with the tangent component a few lines on.
        delete list[17];
        TqRsDisplayStyle* station = list[18];
        list[16] = station;
        list[17] = tangent;
        if (tangent) tangent->setName(CString(kBvgComponentNames[25]));
        if (station) station->setName(CString(kBvgComponentNames[24]));
        if (version == 4) {
            // The station component that stood here has already moved to 16, so the slot can be
            // overwritten without deleting anything.
            list[18] = make(kBvgComponentNames[26], true);
        } else {
            TqRsDisplayStyle* curve = list[19];
            if (curve) curve->setName(CString(kBvgComponentNames[26]));
            list[18] = curve;
            // Removes the slot only; the component lives on at 18. Without this the list would
            // hold the same pointer twice.
            list.removeAt(19);
        }
    }
    // The pre-graph list: the base's three, three tangent and ten curve
    // labels, the three project-graphics components.
    if (version < 7 && list.length() >= 16) {
        // Inserted invisible, unlike the labels at 12 and 13. The six insertions move the tangent
        // labels from 3 to 5 up to 9 to 11 and the first curve label from 6 to 12.
        for (int index = 3; index <= 8; ++index) insert(index, kBvgComponentNames[index], false);
        for (int index = 9; index <= 11; ++index) rename(index, kBvgComponentNames[index]);
        // With the plain crest and sag labels put in here, the ten sign-split labels move to 14 to
        // 23 and the project-graphics components from 16 to 18 end at 24 to 26. A list of 19 thus
        // becomes 19 + 6 + 2 = 27.
        insert(12, kBvgComponentNames[12]);
        insert(13, kBvgComponentNames[13]);
        for (int index = 14; index <= 23; ++index) rename(index, kBvgComponentNames[index]);
        updateDisplayStyleForDrawLabelMode();
    }
    // A list shorter than its version explains gets the missing positions
    // as a new style has them, so that no accessor reads past it.
    if (list.length() >= kComponentCount) return;
    // The start index is taken once, before the list grows, so each pass appends exactly the name
    // that belongs to the next free position.
    for (int index = list.length(); index < kComponentCount; ++index)
        list.append(make(kBvgComponentNames[index], true));
    updateDisplayStyleForDrawLabelMode();
}
