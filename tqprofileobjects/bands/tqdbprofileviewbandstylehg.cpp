/*
 * Defines a band style for horizontal geometry from two fixed tables: 33 display components and 21
 * label layouts. Construction and assignment both end up in bindAll, which registers each layout
 * and fills it with the values, locations and callbacks of its feature set. Filing writes the
 * current format but reads older ones: component lists are first brought up to the present
 * positions, then the layouts and settings that the stored version holds are read aside and taken
 * over if the record is sound. The table positions are thus shared by accessors, visibility rules
 * and stored drawings.
 */
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"

#include <initializer_list>
#include <vector>

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// Name and initial visibility of one display component; its row number is its position in the
// style's component list.
struct BhgComponentRow {
    const wchar_t* name;
    bool visible;
};
// Positions 0 to 32; the base band style holds 0 to 2. The projection
// names take an en dash, the others a hyphen-minus.
constexpr BhgComponentRow kBhgComponents[TqDbProfileViewBandStyleHG::kComponentCount] = {
    {L"Граница полоски", true},
    {L"Граница заголовка", true},
    {L"Текст заголовка", true},
    {L"Границы элементов", false},
    {L"Диаграмма - Прямая", true},
    {L"Диаграмма - Кривая", true},
    {L"Диаграмма - Клотоида", true},
    {L"Подпись - Прямая", true},
    {L"Подпись - Клотоида (П_К+)", true},
    {L"Подпись - Кривая (+)", true},
    {L"Подпись - Клотоида (К_П+)", true},
    {L"Подпись - Клотоида (П_К-)", true},
    {L"Подпись - Кривая (-)", true},
    {L"Подпись - Клотоида (К_П-)", true},
    {L"Подпись - Клотоида (К_К+)", true},
    {L"Подпись - Клотоида (К_К-)", true},
    {L"Подпись - Комбинация Клотоида-Дуга-Клотоида (+)", false},
    {L"Подпись - Комбинация Клотоида-Дуга-Клотоида (-)", false},
    {L"Подпись - Комбинация Клотоида-Клотоида (+)", false},
    {L"Подпись - Комбинация Клотоида-Клотоида (-)", false},
    {L"Подпись - Составная кривая", false},
    {L"Подпись - Клотоида (начало комбинации)", true},
    {L"Подпись - Клотоида (середина комбинации)", true},
    {L"Подпись - Клотоида (конец комбинации)", true},
    {L"Подпись - Излом", false},
    {L"Подпись - Вершина угла (поворот влево)", false},
    {L"Подпись - Вершина угла (поворот вправо)", false},
    {L"Проектная графика – Прямые", true},
    {L"Проектная графика – Кривые", true},
    {L"Проектная графика – Подписи прямых", true},
    {L"Проектная графика – Подписи кривых", true},
    {L"Проектная графика – Подписи клотоид", true},
    {L"Проектная графика – Подписи границ элементов", true},
};

using Set = TqDbProfileViewBandStyleHG::FeatureSet;
// Name, label mode and feature set of one layout. The set selects through bindAll which values and
// locations the layout offers.
struct BhgLayoutRow {
    const wchar_t* name;
    TqPf::ViewBandDrawLabelMode mode;
    Set set;
};
// The row number is the layout's place in m_layouts and also the number used by bhgStoredLayouts.
// Moving a row would attach stored layouts to the wrong names and feature sets.
constexpr BhgLayoutRow kBhgLayouts[TqDbProfileViewBandStyleHG::kLayoutCount] = {
    {L"Прямая", TqPf::kBandDrawLabelModeBoth, Set::kSetTangent},
    {L"Клотоида (П_К+)", TqPf::kBandDrawLabelMode1, Set::kSetSpiral},
    {L"Кривая (+)", TqPf::kBandDrawLabelModeBoth, Set::kSetCurve},
    {L"Клотоида (К_П+)", TqPf::kBandDrawLabelMode1, Set::kSetSpiral},
    {L"Клотоида (П_К-)", TqPf::kBandDrawLabelMode1, Set::kSetSpiral},
    {L"Кривая (-)", TqPf::kBandDrawLabelModeBoth, Set::kSetCurve},
    {L"Клотоида (К_П-)", TqPf::kBandDrawLabelMode1, Set::kSetSpiral},
    {L"Клотоида (К_К+)", TqPf::kBandDrawLabelMode1, Set::kSetSpiral},
    {L"Клотоида (К_К-)", TqPf::kBandDrawLabelMode1, Set::kSetSpiral},
    {L"Комбинация Клотоида-Дуга-Клотоида (+)", TqPf::kBandDrawLabelMode1, Set::kSetComboSpiCurSpi},
    {L"Комбинация Клотоида-Дуга-Клотоида (-)", TqPf::kBandDrawLabelMode1, Set::kSetComboSpiCurSpi},
    {L"Комбинация Клотоида-Клотоида (+)", TqPf::kBandDrawLabelMode1, Set::kSetComboSpiSpi},
    {L"Комбинация Клотоида-Клотоида (-)", TqPf::kBandDrawLabelMode1, Set::kSetComboSpiSpi},
    {L"Составная кривая", TqPf::kBandDrawLabelMode1, Set::kSetMultiCurve},
    {L"Клотоида (от прямой)", TqPf::kBandDrawLabelMode0, Set::kSetSpiral},
    {L"Клотоида (между кривыми)", TqPf::kBandDrawLabelMode0, Set::kSetSpiral},
    {L"Клотоида (от кривой)", TqPf::kBandDrawLabelMode0, Set::kSetSpiral},
    {L"Излом (поворот влево)", TqPf::kBandDrawLabelMode1, Set::kSetBreak},
    {L"Излом (поворот вправо)", TqPf::kBandDrawLabelMode1, Set::kSetBreak},
    {L"Вершина угла (поворот влево)", TqPf::kBandDrawLabelModeBoth, Set::kSetPI},
    {L"Вершина угла (поворот вправо)", TqPf::kBandDrawLabelModeBoth, Set::kSetPI},
};

// ---- Captions of the feature sets, in the order the editor lists them.

const std::vector<const wchar_t*> kBhgProfileElevations = {
    L"Начало - Отметка - Профиль 1",   L"Середина - Отметка - Профиль 1",
    L"Конец - Отметка - Профиль 1",    L"Начало - Отметка - Профиль 2",
    L"Середина - Отметка - Профиль 2", L"Конец - Отметка - Профиль 2"};

// The wording of these captions matters beyond display: bhgKind derives the value kind from words
// in them, so a reworded caption may change how its value is treated.
const std::vector<const wchar_t*> kBhgTangent = {
    L"Длина",          L"Направление",   L"Начало - Пикет", L"Начало - Восток",
    L"Начало - Север", L"Конец - Пикет", L"Конец - Восток", L"Конец - Север"};

// Holds data of the curve itself, of its neighbouring spirals and of the alignment's "ВУ" point,
// which is why radius, length and others occur twice, told apart by the "ВУ - " prefix.
const std::vector<const wchar_t*> kBhgCurve = {
    L"Радиус",
    L"Длина",
    L"Угол кривой",
    L"Кривизна",
    L"Тангенс",
    L"Длина хорды",
    L"Домер",
    L"Биссектриса",
    L"Длина предыдущей клотоиды",
    L"Длина следующей клотоиды",
    L"ВУ кривой - Пикет",
    L"ВУ кривой - Восток",
    L"ВУ кривой - Север",
    L"ВУ - Номер",
    L"ВУ - Пикет",
    L"ВУ - Восток",
    L"ВУ - Север",
    L"ВУ - Входное направление",
    L"ВУ - Выходное направление",
    L"ВУ - Угол поворота",
    L"ВУ - Сторона поворота",
    L"ВУ - Описание",
    L"ВУ - Радиус",
    L"ВУ - Длина",
    L"ВУ - Кривизна",
    L"ВУ - Тангенс",
    L"ВУ - Длина хорды",
    L"ВУ - Домер",
    L"ВУ - Биссектриса",
    L"Центр - Восток",
    L"Центр - Север",
    L"Начало - Пикет",
    L"Начало - Восток",
    L"Начало - Север",
    L"Начало - Направление",
    L"Конец - Пикет",
    L"Конец - Восток",
    L"Конец - Север",
    L"Конец - Направление",
};

// The spiral block, also behind "Клотоида 1 - " and "Клотоида 2 - ".
const std::vector<const wchar_t*> kBhgSpiral = {
    L"Длина",           L"Угол поворота",     L"Смещение",
    L"Начало - Пикет",  L"Начало - Восток",   L"Начало - Север",
    L"Начала - Радиус", L"Начала - Кривизна", L"Начало - Направление",
    L"Конец - Пикет",   L"Конец - Восток",    L"Конец - Север",
    L"Конец - Радиус",  L"Конец - Кривизна",  L"Конец - Направление",
    L"ВУ - Пикет",      L"ВУ - Восток",       L"ВУ - Север"};

// Elevations of both profiles are part of this list, so the break layouts do not add
// kBhgProfileElevations as tangents, curves and spirals do.
const std::vector<const wchar_t*> kBhgBreak = {L"Пикет",
                                               L"Восток",
                                               L"Север",
                                               L"Угол поворота",
                                               L"Начальное направление",
                                               L"Конечное направление",
                                               L"Отметка - Профиль 1",
                                               L"Отметка - Профиль 2"};

// Seventeen captions, used whole by the PI layouts. The combination and compound-curve layouts
// take it without radius and curvature, fifteen in all, through pi15 in bind, which finds those
// two by their exact text.
const std::vector<const wchar_t*> kBhgPIFull = {L"ВУ - Номер",
                                                L"ВУ - Пикет",
                                                L"ВУ - Восток",
                                                L"ВУ - Север",
                                                L"ВУ - Входное направление",
                                                L"ВУ - Выходное направление",
                                                L"ВУ - Угол поворота",
                                                L"ВУ - Сторона поворота",
                                                L"ВУ - Описание",
                                                L"ВУ - Радиус",
                                                L"ВУ - Длина",
                                                L"ВУ - Кривизна",
                                                L"ВУ - Входной тангенс",
                                                L"ВУ - Выходной тангенс",
                                                L"ВУ - Длина хорды",
                                                L"ВУ - Домер",
                                                L"ВУ - Биссектриса"};

// Both directions of the difference are offered as separate values.
const std::vector<const wchar_t*> kBhgPIElevations = {L"Отметка Профиля 1", L"Отметка Профиля 2",
                                                      L"Разность отметок Профиль 1 - Профиль 2",
                                                      L"Разность отметок Профиль 2 - Профиль 1"};

// The curve part of a PI layout, placed behind the prefix "Кривая - ". kBhgComboCurve below is the
// shorter list that the combination layouts use behind the same prefix.
const std::vector<const wchar_t*> kBhgCurveBlock = {L"Радиус",
                                                    L"Длина",
                                                    L"Угол поворота",
                                                    L"Кривизна",
                                                    L"Тангенс",
                                                    L"Длина хорды",
                                                    L"Домер",
                                                    L"Биссектриса",
                                                    L"ВУ - Пикет",
                                                    L"ВУ - Восток",
                                                    L"ВУ - Север",
                                                    L"Центр - Восток",
                                                    L"Центр - Север",
                                                    L"Начало - Пикет",
                                                    L"Начало - Восток",
                                                    L"Начало - Север",
                                                    L"Начало - Направление",
                                                    L"Конец - Пикет",
                                                    L"Конец - Восток",
                                                    L"Конец - Север",
                                                    L"Конец - Направление"};

// The first spiral of a combination is described by its start and the second, in kBhgComboSpiral2,
// by its end. The points between them come from the curve or the joint.
const std::vector<const wchar_t*> kBhgComboSpiral1 = {
    L"Длина",          L"Угол поворота",        L"Начало - Пикет", L"Начало - Восток",
    L"Начало - Север", L"Начало - Направление", L"ВУ - Восток",    L"ВУ - Север"};

const std::vector<const wchar_t*> kBhgComboCurve = {
    L"Радиус",      L"Длина",       L"Угол поворота",  L"Кривизна",
    L"Тангенс",     L"Длина хорды", L"Домер",          L"Биссектриса",
    L"ВУ - Восток", L"ВУ - Север",  L"Центр - Восток", L"Центр - Север"};

const std::vector<const wchar_t*> kBhgComboSpiral2 = {
    L"Длина",         L"Угол поворота",       L"Конец - Пикет", L"Конец - Восток",
    L"Конец - Север", L"Конец - Направление", L"ВУ - Восток",   L"ВУ - Север"};

// The point where two spirals meet without a curve between them, placed behind "Точка стыка - ".
const std::vector<const wchar_t*> kBhgJoint = {L"Пикет",  L"Восток",   L"Север",
                                               L"Радиус", L"Кривизна", L"Направление"};

// For a compound curve: stations, coordinates and directions of its two ends, next to the PI
// values.
const std::vector<const wchar_t*> kBhgMultiEnds = {
    L"Начало - Пикет", L"Начало - Восток", L"Начало - Север", L"Начало - Направление",
    L"Конец - Пикет",  L"Конец - Восток",  L"Конец - Север",  L"Конец - Направление"};

// A location is registered by its number together with its caption, so the numbers must stay
// distinct within a layout: 80 to 88 for the band, 1090 to 1092 for the diagram and 110 to 138 for
// the parts of combinations.
struct BhgLocationRow {
    unsigned number;
    const wchar_t* caption;
};
// Three lines by three positions, row by row. bind picks rows 1, 4 and 7, the middle of each line,
// by index, so this order has to stay.
constexpr BhgLocationRow kBhgBandLocations[] = {
    {80, L"Верхняя линия - начало сегмента"},   {81, L"Верхняя линия - середина сегмента"},
    {82, L"Верхняя линия - конец сегмента"},    {83, L"Средняя линия - начало сегмента"},
    {84, L"Средняя линия - середина сегмента"}, {85, L"Средняя линия - конец сегмента"},
    {86, L"Нижняя линия - начало сегмента"},    {87, L"Нижняя линия - середина сегмента"},
    {88, L"Нижняя линия - конец сегмента"},
};
constexpr BhgLocationRow kBhgGraphLocations[] = {
    {1090, L"Диаграмма - начало сегмента"},
    {1091, L"Диаграмма - середина сегмента"},
    {1092, L"Диаграмма - конец сегмента"},
};
// Also three by three, row by row: a suffix's index is added to the part's base number, so the
// last one behind base 110 gives 118.
constexpr const wchar_t* kBhgPartSuffixes[9] = {
    L"Вверх влево",    L"Вверх по центру",    L"Вверх вправо",
    L"Середина влево", L"Середина по центру", L"Середина вправо",
    L"Вниз влево",     L"Вниз по центру",     L"Вниз вправо"};

// The value kind a caption implies.
int bhgKind(const CString& caption) {
    // A case-sensitive search for part of the caption. This is why "направление" is looked for in
    // both spellings and prefixed captions such as "Клотоида 1 - Начало - Пикет" still match.
    const auto has = [&caption](const wchar_t* part) { return caption.Find(part) >= 0; };
    // The first match wins. "ВУ - Сторона поворота" passes the test for "Угол" and ends as a
    // string, while "ВУ - Угол поворота" becomes an angle.
    if (has(L"Пикет")) return TqSt::kValueStation;
    if (has(L"Восток") || has(L"Север")) return TqSt::kValueCoordinate;
    if (has(L"Направление") || has(L"направление")) return TqSt::kValueDirection;
    if (has(L"Отметка") || has(L"отметок")) return TqSt::kValueElevation;
    if (has(L"Угол")) return TqSt::kValueAngle;
    if (has(L"Кривизна")) return TqSt::kValueDouble;
    if (has(L"Номер")) return TqSt::kValueInteger;
    if (has(L"Сторона поворота") || has(L"Описание")) return TqSt::kValueString;
    // Captions without a key word are lengths: radius, tangent, chord and the like. A new caption
    // of another kind needs its own test above.
    return TqSt::kValueDistance;
}

// Keeps the present text when the read fails or gives no buffer. The buffer belongs to the caller
// and is released in either case.
void bhgReadText(ZcDbDwgFiler* filer, CString& text) {
    ZCHAR* buffer = nullptr;
    if (filer->readString(&buffer) == Zcad::eOk && buffer) text = CString(buffer);
    zcutDelBuffer(buffer);
}

}  // namespace

TqDbProfileViewBandStyleHG::LayoutData::LayoutData() {
    piInfo.piPoint = ZcGePoint2d(0.0, 0.0);
    piInfo.piStation = 0.0;
}

// One instance for the whole class rather than one per style object, so whatever is stored in it
// is shared by all of them.
TqDbProfileViewBandStyleHG::LayoutData TqDbProfileViewBandStyleHG::layout_data;

TQBS_DEFINE_RX_CLASS(TqDbProfileViewBandStyleHG, L"TqDbProfileViewBandStyle", 0,
                     L"TQDBPROFILEVIEWBANDSTYLEHG",
                     {TqPf::kModuleName, L"Стиль полоски горизонтальной геометрии",
                      TqPf::kFillerTabsBlank})

TqDbProfileViewBandStyleHG::TqDbProfileViewBandStyleHG() {
    setHeight(25.0);
    setTitleTextContent(L"Горизонтальная геометрия");
    // Registers the 21 layouts with their names and modes; the component list that follows does
    // not depend on it.
    bindAll();
    // The base has already made its own components, so this loop starts at its count and fills the
    // list up to position 32.
    for (int index = TqDbProfileViewBandStyle::kComponentCount; index < kComponentCount; ++index)
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(kBhgComponents[index].name), this,
                                                         kBhgComponents[index].visible, false));
    // The tangent, spiral and curve-length texts share the default distance format, while the
    // curve angle takes that for angles. The station format is not set here and keeps its default
    // from Settings.
    m_settings.projTangentFormat = tqstDefaultValueFormatString(TqSt::kValueDistance);
    m_settings.projSpiralFormat = m_settings.projTangentFormat;
    m_settings.projCurveLenFormat = m_settings.projTangentFormat;
    m_settings.projCurveAngFormat = tqstDefaultValueFormatString(TqSt::kValueAngle);
}

// Starts from a default base and lets operator= fill in layouts, settings and bindings. The
// components of this class come over with the base's assignment, which is why none are made here.
TqDbProfileViewBandStyleHG::TqDbProfileViewBandStyleHG(const TqDbProfileViewBandStyleHG& other)
    : TqDbProfileViewBandStyle() {
    *this = other;
}

TqDbProfileViewBandStyleHG& TqDbProfileViewBandStyleHG::operator=(
    const TqDbProfileViewBandStyleHG& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // The base empties its registry, so each layout is registered once.
    TqDbProfileViewBandStyle::operator=(other);
    // The copied layouts may still carry the other style's owner and feature data until bindAll
    // has run below.
    for (int i = 0; i < kLayoutCount; ++i) m_layouts[i] = other.m_layouts[i];
    m_settings = other.m_settings;
    // Has to come last: it makes this style the owner of the copied layouts, gives them this
    // style's text style and enters them in the registry.
    bindAll();
    return *this;
}

TqDbProfileViewBandStyleHG::~TqDbProfileViewBandStyleHG() = default;

ZcRxObject* TqDbProfileViewBandStyleHG::clone() const {
    assertReadEnabled();
    return new TqDbProfileViewBandStyleHG(*this);
}

// A null source and a source of another class are refused with different errors before anything is
// changed.
Zcad::ErrorStatus TqDbProfileViewBandStyleHG::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    const TqDbProfileViewBandStyleHG* style = TqDbProfileViewBandStyleHG::cast(other);
    if (!style) return Zcad::eNotThatKindOfClass;
    assertWriteEnabled();
    *this = *style;
    return Zcad::eOk;
}

// Null for a position outside 0 to 32, so callers must test the result before using it as text.
const wchar_t* TqDbProfileViewBandStyleHG::componentName(int index) {
    return index >= 0 && index < kComponentCount ? kBhgComponents[index].name : nullptr;
}

bool TqDbProfileViewBandStyleHG::componentVisible(int index) {
    return index >= 0 && index < kComponentCount && kBhgComponents[index].visible;
}

const wchar_t* TqDbProfileViewBandStyleHG::layoutName(int index) {
    return index >= 0 && index < kLayoutCount ? kBhgLayouts[index].name : nullptr;
}

// An index outside the table answers the mode that belongs to both kinds of label drawing.
TqPf::ViewBandDrawLabelMode TqDbProfileViewBandStyleHG::layoutMode(int index) {
    return index >= 0 && index < kLayoutCount ? kBhgLayouts[index].mode
                                              : TqPf::kBandDrawLabelModeBoth;
}

TqDbProfileViewBandStyleHG::FeatureSet TqDbProfileViewBandStyleHG::layoutSet(int index) {
    return index >= 0 && index < kLayoutCount ? kBhgLayouts[index].set : kSetTangent;
}

// ---- Accessors

#define TQPF_BAND_HG_COMPONENT_DEFINE(NAME, INDEX)               \
    TqRsDisplayStyle* TqDbProfileViewBandStyleHG::NAME() const { \
        return component(INDEX);                                 \
    }
// Each accessor returns the component at a fixed position. This works for old drawings because
// dwgInFields moves their components to the present positions.
TQPF_BAND_HG_COMPONENTS(TQPF_BAND_HG_COMPONENT_DEFINE)
#undef TQPF_BAND_HG_COMPONENT_DEFINE

#define TQPF_BAND_HG_LAYOUT_DEFINE(NAME, INDEX)                       \
    TqRsLabelLayout& TqDbProfileViewBandStyleHG::NAME() {             \
        assertReadEnabled();                                          \
        return m_layouts[INDEX];                                      \
    }                                                                 \
    const TqRsLabelLayout& TqDbProfileViewBandStyleHG::NAME() const { \
        assertReadEnabled();                                          \
        return m_layouts[INDEX];                                      \
    }
TQPF_BAND_HG_LAYOUTS(TQPF_BAND_HG_LAYOUT_DEFINE)
#undef TQPF_BAND_HG_LAYOUT_DEFINE

TqRsLabelLayout* TqDbProfileViewBandStyleHG::layoutAt(int index) {
    assertReadEnabled();
    // Points into the style's own array, so the pointer is valid as long as the style is; null
    // outside 0 to 20.
    return index >= 0 && index < kLayoutCount ? &m_layouts[index] : nullptr;
}

// The return type stands after the parameter list, where class scope applies, so that a TYPE
// nested in the class would need no qualification.
#define TQPF_BAND_HG_SETTING_DEFINE(TYPE, NAME, UPPER, DEFAULT) \
    auto TqDbProfileViewBandStyleHG::NAME() const->TYPE {       \
        assertReadEnabled();                                    \
        return m_settings.NAME;                                 \
    }                                                           \
    void TqDbProfileViewBandStyleHG::set##UPPER(TYPE value) {   \
        assertWriteEnabled();                                   \
        m_settings.NAME = value;                                \
    }
TQPF_BAND_HG_SETTINGS(TQPF_BAND_HG_SETTING_DEFINE)
#undef TQPF_BAND_HG_SETTING_DEFINE

std::int32_t TqDbProfileViewBandStyleHG::reservedOption() const {
    // Filled from the record: version 5 holds it as a bool, giving 0 or 1, and version 6 and later
    // as a 32-bit integer.
    assertReadEnabled();
    return m_settings.reservedOption;
}

// ---- Bindings

void TqDbProfileViewBandStyleHG::bind(TqRsLabelLayout* layout, const CString& name,
                                      TqPf::ViewBandDrawLabelMode mode, FeatureSet set) {
    // Adds the layout to the base's registry. Binding the same layout again without emptying the
    // registry would enter it twice.
    layoutAppend(layout, name, mode);
    layout->useScale() = false;
    layout->setOwnerStyle(this);
    layout->textStyle() = textStyle();
    TqStFeatureData& data = layout->featureData();
    // Clears values and locations from an earlier binding; the appends below would otherwise
    // double them when a style is assigned.
    data.removeAll();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetIsGraphReversedFunc(&layout_FeatureGetIsGraphReversed);
    // The combinations take their location numbers from the part ranges 110 to 138 instead of the
    // band rows, so they have a location function of their own.
    const bool combo = set == kSetComboSpiCurSpi || set == kSetComboSpiSpi;
    data.setFeatureGetLocationFunc(combo ? &layout_FeatureGetLocationCombo
                                         : &layout_FeatureGetLocation);
    // Curves and spirals are the two sets that also offer the diagram locations 1090 to 1092, and
    // they alone get the function for the direction at a location.
    if (set == kSetCurve || set == kSetSpiral)
        data.setFeatureGetDirectionOnLocationFunc(&layout_FeatureGetDirectionOnLocation);

    // Appends one value per caption, in list order. The kind is derived from the prefixed name;
    // the prefixes in use contain none of bhgKind's key words, so they do not change it.
    const auto values = [&data](const std::vector<const wchar_t*>& captions,
                                const wchar_t* prefix = L"") {
        for (const wchar_t* caption : captions) {
            const CString name = CString(prefix) + caption;
            data.valueAppend(tqstDefaultValue(bhgKind(name), name.GetString()), 1, 0, 0);
        }
    };
    const auto band = [&data] {
        for (const BhgLocationRow& row : kBhgBandLocations)
            data.locationAppend(CString(row.caption), row.number, false);
    };
    const auto graph = [&data] {
        for (const BhgLocationRow& row : kBhgGraphLocations)
            data.locationAppend(CString(row.caption), row.number, false);
    };
    // Rows 1, 4 and 7 are the numbers 81, 84 and 87. Breaks and PIs are offered these alone,
    // without the start and end positions of a segment.
    const auto middles = [&data] {
        for (int i : {1, 4, 7})
            data.locationAppend(CString(kBhgBandLocations[i].caption), kBhgBandLocations[i].number,
                                false);
    };
    // Numbers run from the base to base + 8, so bases 110, 120 and 130 give three ranges that do
    // not overlap.
    const auto part = [&data](unsigned base, const wchar_t* prefix) {
        for (unsigned i = 0; i < 9; ++i)
            data.locationAppend(CString(prefix) + kBhgPartSuffixes[i], base + i, false);
    };
    const auto pi15 = [&values] {
        std::vector<const wchar_t*> captions;
        // The captions are wrapped in CString to compare their text; comparing the bare pointers
        // would not. Changing either caption in kBhgPIFull would let it slip through this filter.
        for (const wchar_t* caption : kBhgPIFull)
            if (CString(caption) != L"ВУ - Радиус" && CString(caption) != L"ВУ - Кривизна")
                captions.push_back(caption);
        values(captions);
    };
    // The order of the calls is the order in which the editor lists the values. A set without a
    // case here would get callbacks but no values or locations.
    switch (set) {
        case kSetTangent:
            values(kBhgTangent);
            values(kBhgProfileElevations);
            band();
            break;
        case kSetCurve:
            values(kBhgCurve);
            values(kBhgProfileElevations);
            band();
            graph();
            break;
        case kSetSpiral:
            values(kBhgSpiral);
            values(kBhgProfileElevations);
            band();
            graph();
            break;
        case kSetBreak:
            values(kBhgBreak);
            middles();
            break;
        case kSetPI:
            // The largest set: 17 PI values, 4 elevations, 18 for the first spiral, 21 for the
            // curve and 18 for the second spiral, 78 together.
            values(kBhgPIFull);
            values(kBhgPIElevations);
            values(kBhgSpiral, L"Клотоида 1 - ");
            values(kBhgCurveBlock, L"Кривая - ");
            values(kBhgSpiral, L"Клотоида 2 - ");
            middles();
            break;
        case kSetComboSpiCurSpi:
            // 15 PI values, 8 for the first spiral, 12 for the curve and 8 for the second spiral
            // make 43, with 27 locations in three groups of nine.
            pi15();
            values(kBhgComboSpiral1, L"Клотоида 1 - ");
            values(kBhgComboCurve, L"Кривая - ");
            values(kBhgComboSpiral2, L"Клотоида 2 - ");
            part(110, L"Клотоида 1 - ");
            part(120, L"Кривая - ");
            part(130, L"Клотоида 2 - ");
            break;
        case kSetComboSpiSpi:
            // Two spirals without a curve between them: the joint takes the curve's place among
            // the values, and base 120 is left out of the locations.
            pi15();
            values(kBhgComboSpiral1, L"Клотоида 1 - ");
            values(kBhgJoint, L"Точка стыка - ");
            values(kBhgComboSpiral2, L"Клотоида 2 - ");
            part(110, L"Клотоида 1 - ");
            part(130, L"Клотоида 2 - ");
            break;
        case kSetMultiCurve:
            pi15();
            values(kBhgMultiEnds);
            band();
            break;
    }
}

#define TQPF_BAND_HG_CONNECT(NAME, SET)                                                 \
    void TqDbProfileViewBandStyleHG::NAME(TqRsLabelLayout* layout, const CString& name, \
                                          TqPf::ViewBandDrawLabelMode mode) {           \
        bind(layout, name, mode, SET);                                                  \
    }
// Each function fixes the feature set and passes the rest to bind, so that a layout can be
// connected by function as well as through bindAll's table.
TQPF_BAND_HG_CONNECT(connectToTangentLayout, kSetTangent)
TQPF_BAND_HG_CONNECT(connectToCurveLayout, kSetCurve)
TQPF_BAND_HG_CONNECT(connectToSpiralLayout, kSetSpiral)
TQPF_BAND_HG_CONNECT(connectToBreakLayout, kSetBreak)
TQPF_BAND_HG_CONNECT(connectToPILayout, kSetPI)
TQPF_BAND_HG_CONNECT(connectToComboSpiCurSpi, kSetComboSpiCurSpi)
TQPF_BAND_HG_CONNECT(connectToComboSpiSpi, kSetComboSpiSpi)
TQPF_BAND_HG_CONNECT(connectToMultiCurve, kSetMultiCurve)
#undef TQPF_BAND_HG_CONNECT

void TqDbProfileViewBandStyleHG::bindAll() {
    using Connect = void (TqDbProfileViewBandStyleHG::*)(TqRsLabelLayout*, const CString&,
                                                         TqPf::ViewBandDrawLabelMode);
    // Indexed by the feature set of a layout row, so the order must follow the numeric values of
    // FeatureSet. A set added to the enum needs an entry at the same position.
    static constexpr Connect kConnects[] = {
        &TqDbProfileViewBandStyleHG::connectToTangentLayout,
        &TqDbProfileViewBandStyleHG::connectToCurveLayout,
        &TqDbProfileViewBandStyleHG::connectToSpiralLayout,
        &TqDbProfileViewBandStyleHG::connectToBreakLayout,
        &TqDbProfileViewBandStyleHG::connectToPILayout,
        &TqDbProfileViewBandStyleHG::connectToComboSpiCurSpi,
        &TqDbProfileViewBandStyleHG::connectToComboSpiSpi,
        &TqDbProfileViewBandStyleHG::connectToMultiCurve,
    };
    // Binds the layouts in table order, which also becomes their order in the registry.
    for (int i = 0; i < kLayoutCount; ++i)
        (this->*kConnects[kBhgLayouts[i].set])(&m_layouts[i], CString(kBhgLayouts[i].name),
                                               kBhgLayouts[i].mode);
}

// Hides the components that do not belong to the current label mode. It changes the hidden flag
// and not the visibility, so the user's own choice is not overwritten. Mode 0 is the simple form.
void TqDbProfileViewBandStyleHG::updateDisplayStyleForDrawLabelMode() {
    assertWriteEnabled();
    const bool simple = drawLabelMode() == TqPf::kBandDrawLabelMode0;
    // Tolerates a list that is too short and empty entries, since it also runs on lists just read
    // from old drawings.
    const auto hide = [this](int index, bool hidden) {
        if (index < m_arrDisplayStyles2d.length() && m_arrDisplayStyles2d[index])
            m_arrDisplayStyles2d[index]->setHidden(hidden);
    };
    // Detailed labels, hidden in the simple form: the spirals by direction of turn, the
    // combinations, the compound curve and the break. Positions for tangents, curves and PIs are
    // missing here because their layouts serve both modes.
    for (int index : {8, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 24}) hide(index, simple);
    // The three general spiral labels for start, middle and end of a combination. They stand in
    // for the detailed ones, so exactly one of the two groups is hidden.
    for (int index : {21, 22, 23}) hide(index, !simple);
    // The project-graphics components are hidden in either mode.
    for (int index = 27; index <= 32; ++index) hide(index, true);
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileViewBandStyleHG::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Written in place order 0 to 20 without a count. The reader knows from the version which
    // places to expect, so a change in kLayoutCount needs a new version and a new branch in
    // bhgStoredLayouts.
    for (const TqRsLabelLayout& layout : m_layouts) layout.dwgOutFields(filer);
    const Settings& s = m_settings;
    // From here on the order mirrors the branch for version 10 in dwgInFields. The single results
    // are not looked at; the filer's status at the end reports for all of them.
    filer->writeInt32(s.reservedOption);
    filer->writeBool(s.curvePIVisibility);
    filer->writeBool(s.drawComboOnly);
    filer->writeBoolean(s.useProjectGraphic);
    for (const CString* text : {&s.projTangentFormat, &s.projStationFormat, &s.projSpiralFormat,
                                &s.projCurveAngFormat, &s.projCurveLenFormat})
        filer->writeString(text->GetString());
    for (double value : {s.projTangentTextHeight, s.projSpiralTextHeight, s.projStationTextHeight,
                         s.projCurveTextHeight, s.projMinTextHeight, s.graphCurveShift})
        filer->writeDouble(value);
    filer->writeBool(s.graphRoundCurve);
    filer->writeBool(s.graphRoundSpiral);
    return filer->filerStatus();
}

namespace {

// The layout places each stored version holds, in stored order.
std::vector<int> bhgStoredLayouts(std::uint32_t version) {
    // The first nine places, the tangent to the spirals between curves, are present in each
    // version from 2 on.
    std::vector<int> places = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const auto add = [&places](std::initializer_list<int> more) {
        places.insert(places.end(), more.begin(), more.end());
    };
    // Versions below 2 hold no layouts, so the style keeps those it has.
    if (version < 2) return {};
    // Later versions put new places between old ones. Version 2 holds 11 layouts, 3 and 4 hold 12,
    // 5 to 8 hold 13, version 9 holds 18, and from version 10 all 21 are stored in plain order.
    if (version == 2)
        add({19, 20});
    else if (version <= 4)
        add({17, 19, 20});
    else if (version <= 8)
        add({17, 18, 19, 20});
    else if (version == 9)
        add({9, 10, 11, 12, 13, 17, 18, 19, 20});
    else
        add({9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    return places;
}

}  // namespace

Zcad::ErrorStatus TqDbProfileViewBandStyleHG::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Goes by the list the base has just read and not by the version, which is still unread. It
    // must come before the repair for versions below 10, which expects at least 26 components.
    repairComponentsByCount();
    std::uint32_t version = 0;
    // Even when the version cannot be used, the component list is filled up first, so that the
    // accessors find all 33 positions.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) {
        completeComponents();
        return es;
    }
    // Moves an old list to the present positions. completeComponents has to follow it: filling up
    // first would append components at the end and shift the old ones wrongly.
    if (version < 10) repairComponentsBeforeVersion10();
    completeComponents();

    // Read apart, so that a damaged record keeps the layouts and settings.
    TqRsLabelLayout read[kLayoutCount];
    // The temporary layouts get this style as owner before they are read.
    for (TqRsLabelLayout& layout : read) layout.setOwnerStyle(this);
    const std::vector<int> places = bhgStoredLayouts(version);
    // Reads exactly the layouts that the version holds, in stored order. One too many or too few
    // would shift all the settings after them.
    for (int place : places) read[place].dwgInFields(filer);

    // Starts from the present settings, so those that an older version does not hold keep their
    // values.
    Settings s = m_settings;
    // The order of strings and numbers repeats that of dwgOutFields; a text that fails to read
    // keeps its present value.
    const auto formatsAndHeights = [&] {
        for (CString* text : {&s.projTangentFormat, &s.projStationFormat, &s.projSpiralFormat,
                              &s.projCurveAngFormat, &s.projCurveLenFormat})
            bhgReadText(filer, *text);
        for (double* value :
             {&s.projTangentTextHeight, &s.projSpiralTextHeight, &s.projStationTextHeight,
              &s.projCurveTextHeight, &s.projMinTextHeight})
            filer->readDouble(value);
    };
    if (version == 3 || version == 4) {
        // Versions 3 and 4 hold a flag that is no longer used. It still has to be read to reach
        // the data behind it.
        bool dropped = false;
        filer->readBool(&dropped);
        if (version == 4) filer->readBool(&s.curvePIVisibility);
    } else if (version == 5) {
        // Version 5 files this option as a bool; it becomes 0 or 1 in the integer that later
        // versions store.
        bool reserved = false;
        filer->readBool(&reserved);
        s.reservedOption = reserved ? 1 : 0;
        filer->readBool(&s.curvePIVisibility);
    } else if (version >= 6) {
        filer->readInt32(&s.reservedOption);
        filer->readBool(&s.curvePIVisibility);
        // These tests follow the order of the fields in the record, not that of the versions: the
        // flag added in version 9 stands before the one added in version 8. Sorting them by
        // version would swap the two.
        if (version >= 9) filer->readBool(&s.drawComboOnly);
        if (version >= 8) filer->readBoolean(&s.useProjectGraphic);
        if (version >= 7) formatsAndHeights();
        if (version >= 10) {
            filer->readDouble(&s.graphCurveShift);
            filer->readBool(&s.graphRoundCurve);
            filer->readBool(&s.graphRoundSpiral);
        }
    }

    // One check for all the reads above; nothing is taken over unless they all succeeded.
    es = filer->filerStatus();
    if (es == Zcad::eOk) {
        // Places that the version does not hold are not touched and keep their present layouts.
        // For version 2, for instance, places 9 to 18 stay as they are.
        for (int place : places) {
            TqRsLabelLayout& layout = m_layouts[place];
            // The feature set is this style's binding, not part of the record.
            const TqStFeatureData features = layout.featureData();
            layout = read[place];
            layout.featureData() = features;
            layout.setOwnerStyle(this);
        }
        m_settings = s;
    }
    // The project-graphics form lasts until the style is next read, by any
    // filer: it is filed with the style but never comes back on.
    m_settings.useProjectGraphic = false;
    return es;
}

// Recognises old lists by their length and brings them up step by step, each step producing the
// length that the next one looks for: 3 becomes 14, then 15, 21 and 26. A list of 15 enters in the
// middle, and one with any other length passes unchanged. The order of the tests is therefore
// essential.
void TqDbProfileViewBandStyleHG::repairComponentsByCount() {
    ZcArray<TqRsDisplayStyle*>& list = m_arrDisplayStyles2d;
    const auto make = [this](const wchar_t* name, bool visible) {
        return new TqRsDisplayStyle(CString(name), this, visible, false);
    };
    if (list.length() == 3) {
        for (const wchar_t* name :
             {L"Прямая", L"Клотоида (П_К+)", L"Кривая (+)", L"Клотоида (К_П+)", L"Клотоида (П_К-)",
              L"Кривая (-)", L"Клотоида (К_П-)", L"Клотоида (К_К+)", L"Клотоида (К_К-)"})
            list.append(make(name, true));
        list.append(make(L"Вершина угла (поворот влево)", false));
        list.append(make(L"Вершина угла (поворот вправо)", false));
    }
    // Positions 12 and 13 hold the two PI labels at this stage; the break goes in front of them.
    if (list.length() == 14) list.insertAt(12, make(L"Излом", false));
    if (list.length() == 15)
        for (int index = 27; index <= 32; ++index)
            list.append(make(kBhgComponents[index].name, true));
    if (list.length() == 21) {
        const wchar_t* combos[] = {L"Комбинация Клотоида-Дуга-Клотоида (+)",
                                   L"Комбинация Клотоида-Дуга-Клотоида (-)",
                                   L"Комбинация Клотоида-Клотоида (+)",
                                   L"Комбинация Клотоида-Клотоида (-)", L"Составная кривая"};
        // Five entries at 12 to 16 push the break to 17, the PIs to 18 and 19 and the project
        // graphics to 20 to 25. This is the arrangement that repairComponentsBeforeVersion10
        // starts from.
        for (int i = 0; i < 5; ++i) list.insertAt(12 + i, make(combos[i], false));
    }
}

void TqDbProfileViewBandStyleHG::repairComponentsBeforeVersion10() {
    ZcArray<TqRsDisplayStyle*>& list = m_arrDisplayStyles2d;
    // The version-9 list: the base's three, nine element labels, five
    // combination labels, the break, two PIs and six projection parts.
    if (list.length() < 26) return;
    // Components added to an old drawing start invisible, so that it does not show parts it never
    // had.
    const auto make = [this](int index) {
        return new TqRsDisplayStyle(CString(kBhgComponents[index].name), this, false, false);
    };
    // Inserting in rising order puts each component at its final position. The four additions move
    // the tangent label from 3 to 7 and the break from 17 to 21.
    for (int index = 3; index <= 6; ++index) list.insertAt(index, make(index));
    // The older names lack the prefix: "Прямая" becomes "Подпись - Прямая". Renaming keeps the
    // component and its settings, where a new one would lose them.
    for (int index = 7; index <= 20; ++index)
        if (list[index]) list[index]->setName(CString(kBhgComponents[index].name));
    // Three more insertions move the break to 24, the PIs to 25 and 26 and the project graphics to
    // 27 to 32, so a list of 26 ends with 33.
    for (int index = 21; index <= 23; ++index) list.insertAt(index, make(index));
    for (int index = 24; index <= 26; ++index)
        if (list[index]) list[index]->setName(CString(kBhgComponents[index].name));
    // Runs once the positions are final, because it addresses the components by their present
    // numbers.
    updateDisplayStyleForDrawLabelMode();
}

void TqDbProfileViewBandStyleHG::completeComponents() {
    // A list shorter than its version explains gets the missing positions
    // as a new style has them, so that no accessor reads past it.
    ZcArray<TqRsDisplayStyle*>& list = m_arrDisplayStyles2d;
    // Starts at the present length, so existing components stay as they are and a complete list is
    // not changed.
    for (int index = list.length(); index < kComponentCount; ++index)
        list.append(new TqRsDisplayStyle(CString(kBhgComponents[index].name), this,
                                         kBhgComponents[index].visible, false));
}
