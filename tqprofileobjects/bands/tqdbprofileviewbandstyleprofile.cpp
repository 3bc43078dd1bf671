/*
 * Implements a profile band style that adds its own display components, eighteen label layouts and
 * a block of settings to the base band style. Fixed tables at the top give the order of components
 * and layouts, and the rest of the code addresses both by that position. Construction and
 * assignment go through bindAll, which registers each layout and gives it the fields and anchor
 * points its labels may use. While labels are placed, the location callback turns an anchor code
 * into a point from the shared static layout_data. Filing writes one current record, but reading
 * accepts older ones, spreads their shorter layout lists over the present places and then rebuilds
 * the component list to the present order.
 */
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"

#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqpfbandprofiletexts.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbresbuf.h"

namespace {

// Row r describes component position r + 3, so the order of the rows is part of the stored format
// and new rows belong at the end. The first eighteen rows run parallel to kBpfLayouts: layout
// place 1 and component position 4 are both "Километры".
struct BpfComponentRow {
    const wchar_t* name;
    // Start value for a new style, also used when repairComponents fills missing positions at the
    // end of a list. The version upgrade steps there pass their own values, which differ for some
    // components: "Расстояния" is hidden here but shown when a version 1 list gains it.
    bool visible;
};
// Positions 3 to 28; the base band style holds 0 to 2.
constexpr BpfComponentRow kBpfComponents[TqDbProfileViewBandStyleProfile::kComponentCount -
                                         TqDbProfileViewBandStyle::kComponentCount] = {
    {L"Точка начала", true},
    {L"Километры", true},
    {L"Пикеты", true},
    {L"Дополнительные точки", false},
    {L"Резаные пикеты", true},
    {L"Неправильные пикеты", false},
    {L"Точка конца", true},
    {L"Вершины Профиля 1", false},
    {L"Вершины Профиля 2", false},
    {L"Точки ВГ Профиля 1", false},
    {L"Точки ВГ Профиля 2", false},
    {L"Точки нулевых работ", false},
    {L"Экстремумы кривых Профиля 1 (+)", false},
    {L"Экстремумы кривых Профиля 1 (-)", false},
    {L"Экстремумы кривых Профиля 2 (+)", false},
    {L"Экстремумы кривых Профиля 2 (-)", false},
    {L"Пикетажные данные", false},
    {L"Расстояния", false},
    {L"Проектная графика – Километры", true},
    {L"Проектная графика – Пикеты", true},
    {L"Проектная графика – Отметки", true},
    {L"Проектная графика – Рабочие отметки", true},
    {L"Проектная графика – Расстояния – Подписи", true},
    {L"Проектная графика – Расстояния – Границы", true},
    {L"Проектная графика – Резаные пикеты – Подписи", true},
    {L"Проектная графика – Резаные пикеты – Границы", true},
};

// These names serve componentName, and through it the repair of a list too short to hold even the
// base positions.
constexpr const wchar_t* kBpfBaseComponentNames[TqDbProfileViewBandStyle::kComponentCount] = {
    L"Граница полоски", L"Граница заголовка", L"Текст заголовка"};

}  // namespace

// What a layout's feature set offers; each layout place has one.
enum class TqDbProfileViewBandStyleProfile::Binding {
    // The numeric order matters: kBpfLayouts stores these as plain numbers and bindAll uses them
    // to index its method table. A new kind needs an entry at the same position in that table and
    // a case in bind.
    kPlain,
    kStation,
    kKilometre,
    kEquation,
    kIrregular,
    kPVI,
    kDistance,
};

namespace {

// The row index is the layout place, the same index that m_layouts, layoutAt and the stored
// version lists use. The number 2 in the "Километры" row, for example, makes bindAll call
// connectToLayoutKilometre for place 1.
struct BpfLayoutRow {
    const wchar_t* name;
    int binding;  // TqDbProfileViewBandStyleProfile::Binding
};
constexpr BpfLayoutRow kBpfLayouts[TqDbProfileViewBandStyleProfile::kLayoutCount] = {
    {L"Точка начала", 1},
    {L"Километры", 2},
    {L"Пикеты", 1},
    {L"Дополнительные точки", 0},
    {L"Резаные пикеты", 3},
    {L"Неправильные пикеты", 4},
    {L"Точка конца", 1},
    {L"Вершины Профиля 1", 5},
    {L"Вершины Профиля 2", 5},
    {L"Точки ВГ Профиля 1", 0},
    {L"Точки ВГ Профиля 2", 0},
    {L"Точки нулевых работ", 0},
    {L"Экстремумы кривых Профиля 1 (+)", 0},
    {L"Экстремумы кривых Профиля 1 (-)", 0},
    {L"Экстремумы кривых Профиля 2 (+)", 0},
    {L"Экстремумы кривых Профиля 2 (-)", 0},
    {L"Пикетажные данные", 0},
    {L"Расстояния", 6},
};

// The layout places each stored version holds, in stored order.
constexpr int kBpfLayoutsV1[] = {2, 3, 9, 10};
// Also serves version 3, whose record differs from version 2 only in the settings. These lists
// describe records already saved in drawings, so a new layout needs a new list and version rather
// than a change to an old one.
constexpr int kBpfLayoutsV2[] = {1, 2, 3, 4, 9, 10, 16, 17};
constexpr int kBpfLayoutsV4[] = {1, 2, 3, 4, 7, 8, 9, 10, 16, 17};
constexpr int kBpfLayoutsV5[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 16, 17};
constexpr int kBpfLayoutsV7[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17};
constexpr int kBpfLayoutsV8[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};

// N is taken from the array itself, so lists of different lengths share one return type. The list
// starts without storage and grows by N, which lets the first append make room for all the places.
template <std::size_t N>
ZcArray<int> bpfPlaces(const int (&places)[N]) {
    ZcArray<int> list(0, static_cast<int>(N));
    for (int place : places) list.append(place);
    return list;
}

// Expects a version of at least 1, since 0 would fall into the branch for versions 2 and 3;
// dwgInFields returns before this call for version 0. Anything above 7 gets the full list, which
// matches dwgOutFields writing every layout in place order.
ZcArray<int> bpfStoredLayouts(std::uint32_t version) {
    if (version == 1) return bpfPlaces(kBpfLayoutsV1);
    if (version <= 3) return bpfPlaces(kBpfLayoutsV2);
    if (version == 4) return bpfPlaces(kBpfLayoutsV4);
    if (version <= 6) return bpfPlaces(kBpfLayoutsV5);
    if (version == 7) return bpfPlaces(kBpfLayoutsV7);
    return bpfPlaces(kBpfLayoutsV8);
}

// The format of the working drawing's template of a value kind, only while
// the host has a current document.
CString bpfTemplateFormat(int type) {
    // An empty string means that no format is known. The constructor stores it as it comes.
    if (!zcDocManager || !zcDocManager->curDocument()) return CString();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    const TqStValue* value = tqstSettingsValue(type, database);
    return value ? value->formatString() : CString();
}

// Replaces the text only after a successful read with a buffer, so otherwise the caller's value
// stays. The filer allocates the buffer and the caller has to release it, which happens here on
// both paths once the text has been copied.
void bpfReadText(ZcDbDwgFiler* filer, CString& text) {
    ZCHAR* buffer = nullptr;
    if (filer->readString(&buffer) == Zcad::eOk && buffer) text = CString(buffer);
    zcutDelBuffer(buffer);
}

// The filer wants a std::int32_t, so the number passes through a local one. It starts with the
// present value, so a read that leaves it untouched changes nothing.
void bpfReadInt(ZcDbDwgFiler* filer, int& value) {
    std::int32_t read = value;
    filer->readInt32(&read);
    value = read;
}

}  // namespace

// The location callback receives only a code and a label, so the extents of the segment being
// labelled have to be set here before locations are asked for. There is one copy for all styles,
// so it describes one segment at a time and must be refilled for the next.
TqDbProfileViewBandStyleProfile::LayoutData TqDbProfileViewBandStyleProfile::layout_data;

TQBS_DEFINE_RX_CLASS(TqDbProfileViewBandStyleProfile, L"TqDbProfileViewBandStyle", 0,
                     L"TQDBPROFILEVIEWBANDSTYLEPROFILE",
                     {TqPf::kModuleName, L"Стиль полоски данных профиля", TqPf::kFillerTabsBlank})

TqDbProfileViewBandStyleProfile::TqDbProfileViewBandStyleProfile() {
    setHeight(10.0);
    setTitleTextContent(L"Данные профиля");
    // Appending relies on the base constructor having put its three components in the list first;
    // only then does the first row land at position 3, where componentName and the accessors
    // expect it.
    for (const BpfComponentRow& row : kBpfComponents)
        m_arrDisplayStyles2d.append(
            new TqRsDisplayStyle(CString(row.name), this, row.visible, false));
    // The layouts are members and already exist, but have no name, owner or fields until this
    // call.
    bindAll();
    // These formats are taken from the working drawing once, at creation. Differences start with
    // the elevation format and equations with the distance format, but each is a setting of its
    // own and can change separately afterwards.
    m_settings.projKilometreFormat = bpfTemplateFormat(TqSt::kValueInteger);
    m_settings.projElevationFormat = bpfTemplateFormat(TqSt::kValueElevation);
    m_settings.projElevationDifferenceFormat = m_settings.projElevationFormat;
    m_settings.projDistanceFormat = bpfTemplateFormat(TqSt::kValueDistance);
    m_settings.projEquationFormat = m_settings.projDistanceFormat;
}

TqDbProfileViewBandStyleProfile::TqDbProfileViewBandStyleProfile(
    const TqDbProfileViewBandStyleProfile& other)
    : TqDbProfileViewBandStyle(other) {
    *this = other;
}

TqDbProfileViewBandStyleProfile& TqDbProfileViewBandStyleProfile::operator=(
    const TqDbProfileViewBandStyleProfile& other) {
    // Must come first, because the base assignment below empties the layout registry.
    if (this == &other) return *this;
    assertWriteEnabled();
    // The base empties its registry, so each layout is registered once.
    TqDbProfileViewBandStyle::operator=(other);
    for (int i = 0; i < kLayoutCount; ++i) m_layouts[i] = other.m_layouts[i];
    // The copied layouts came from the other style, so they are bound again to make this style
    // their owner and to fill the registry that the base assignment emptied.
    bindAll();
    m_settings = other.m_settings;
    return *this;
}

TqDbProfileViewBandStyleProfile::~TqDbProfileViewBandStyleProfile() = default;

ZcRxObject* TqDbProfileViewBandStyleProfile::clone() const {
    assertReadEnabled();
    return new TqDbProfileViewBandStyleProfile(*this);
}

Zcad::ErrorStatus TqDbProfileViewBandStyleProfile::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    const TqDbProfileViewBandStyleProfile* style = TqDbProfileViewBandStyleProfile::cast(other);
    if (!style) return Zcad::eNotThatKindOfClass;
    // Reached only after both checks, so a null or foreign source leaves the object without a
    // write access or a change.
    assertWriteEnabled();
    *this = *style;
    return Zcad::eOk;
}

const wchar_t* TqDbProfileViewBandStyleProfile::componentName(int index) {
    // Index 21, for example, is past the three base names and reads row 18 of the table,
    // "Проектная графика – Километры". Callers get null outside the range and have to test for it
    // if their index is not bounded.
    if (index < 0 || index >= kComponentCount) return nullptr;
    if (index < TqDbProfileViewBandStyle::kComponentCount) return kBpfBaseComponentNames[index];
    return kBpfComponents[index - TqDbProfileViewBandStyle::kComponentCount].name;
}

const wchar_t* TqDbProfileViewBandStyleProfile::layoutName(int index) {
    return index >= 0 && index < kLayoutCount ? kBpfLayouts[index].name : nullptr;
}

// ---- Accessors

#define TQPF_BAND_PROFILE_COMPONENT_DEFINE(NAME, INDEX)               \
    TqRsDisplayStyle* TqDbProfileViewBandStyleProfile::NAME() const { \
        return component(INDEX);                                      \
    }
// The header's list supplies a method name and a position for each component, so a position there
// has to agree with the order of kBpfComponents.
TQPF_BAND_PROFILE_COMPONENTS(TQPF_BAND_PROFILE_COMPONENT_DEFINE)
#undef TQPF_BAND_PROFILE_COMPONENT_DEFINE

#define TQPF_BAND_PROFILE_LAYOUT_DEFINE(NAME, INDEX)                       \
    TqRsLabelLayout& TqDbProfileViewBandStyleProfile::NAME() {             \
        assertReadEnabled();                                               \
        return m_layouts[INDEX];                                           \
    }                                                                      \
    const TqRsLabelLayout& TqDbProfileViewBandStyleProfile::NAME() const { \
        assertReadEnabled();                                               \
        return m_layouts[INDEX];                                           \
    }
TQPF_BAND_PROFILE_LAYOUTS(TQPF_BAND_PROFILE_LAYOUT_DEFINE)
#undef TQPF_BAND_PROFILE_LAYOUT_DEFINE

TqRsLabelLayout* TqDbProfileViewBandStyleProfile::layoutAt(int index) {
    assertReadEnabled();
    return index >= 0 && index < kLayoutCount ? &m_layouts[index] : nullptr;
}

// Defines a getter and a setter for each entry in the header's settings list. ACCEPT is an
// expression over value: when it is false the setter returns silently and the old setting stays,
// so a caller who must know has to read it back. The trailing return type lets TYPE name a type
// nested in the class, which would not be found unqualified in front of the method name.
#define TQPF_BAND_PROFILE_SETTING_DEFINE(TYPE, NAME, UPPER, DEFAULT, ACCEPT) \
    auto TqDbProfileViewBandStyleProfile::NAME() const->TYPE {               \
        assertReadEnabled();                                                 \
        return m_settings.NAME;                                              \
    }                                                                        \
    void TqDbProfileViewBandStyleProfile::set##UPPER(TYPE value) {           \
        assertWriteEnabled();                                                \
        if (!(ACCEPT)) return;                                               \
        m_settings.NAME = value;                                             \
    }
TQPF_BAND_PROFILE_SETTINGS(TQPF_BAND_PROFILE_SETTING_DEFINE)
#undef TQPF_BAND_PROFILE_SETTING_DEFINE

// ---- Bindings

void TqDbProfileViewBandStyleProfile::bind(TqRsLabelLayout* layout, const CString& name,
                                           Binding binding) {
    // Each call adds an entry to the registry, so binding again is right only after the registry
    // has been emptied, as in operator=. The lines below then overwrite the layout's scale use,
    // owner, text style and feature set, whatever it held before.
    layoutAppend(layout, name, TqPf::kBandDrawLabelModeBoth);
    layout->useScale() = false;
    layout->setOwnerStyle(this);
    layout->textStyle() = textStyle();
    TqStFeatureData& data = layout->featureData();
    // A copied layout may bring a feature set along; without clearing it the fields and locations
    // below would be added a second time.
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    // Profile vertices have their own set of fields, such as grades in and out, so their values
    // come from a separate callback. The other bindings share one.
    data.setFeatureGetValueFunc(binding == Binding::kPVI ? &layout_FeatureGetValuePVI
                                                         : &layout_FeatureGetValue);
    const auto value = [&data](int type, const wchar_t* caption) {
        data.valueAppend(tqstDefaultValue(type, caption), 1, 0, 0);
    };
    const auto elevations = [&value] {
        value(TqSt::kValueElevation, TqPf::kBandFeatureElevation1);
        value(TqSt::kValueElevation, TqPf::kBandFeatureElevation2);
        value(TqSt::kValueElevation, TqPf::kBandFeatureElevationDifference12);
        value(TqSt::kValueElevation, TqPf::kBandFeatureElevationDifference21);
    };
    // Set by the bindings whose fields include a start and an end station. Their labels describe a
    // stretch, so they may also be anchored at its two ends.
    bool allLocations = false;
    switch (binding) {
        case Binding::kPlain:
        case Binding::kStation:
            value(TqSt::kValueStation, TqPf::kBandFeatureStation);
            elevations();
            // A station layout is a plain one plus the length difference, which gives six fields
            // instead of five.
            if (binding == Binding::kStation)
                value(TqSt::kValueDistance, TqPf::kBandFeatureLengthDifference);
            break;
        case Binding::kKilometre:
            value(TqSt::kValueStation, TqPf::kBandFeatureStation);
            value(TqSt::kValueInteger, TqPf::kBandFeatureKilometreNumber);
            elevations();
            value(TqSt::kValueDistance, TqPf::kBandFeatureLengthDifference);
            break;
        case Binding::kEquation:
            value(TqSt::kValueStation, TqPf::kBandFeatureStartStation);
            value(TqSt::kValueStation, TqPf::kBandFeatureEndStation);
            value(TqSt::kValueDistance, TqPf::kBandFeatureEquationLength);
            allLocations = true;
            break;
        case Binding::kIrregular:
            value(TqSt::kValueStation, TqPf::kBandFeatureStartStation);
            value(TqSt::kValueStation, TqPf::kBandFeatureEndStation);
            value(TqSt::kValueDistance, TqPf::kBandFeatureIrregularLength);
            value(TqSt::kValueDistance, TqPf::kBandFeatureIrregularDifference);
            value(TqSt::kValueDistance, TqPf::kBandFeatureMainStationLength);
            allLocations = true;
            break;
        case Binding::kDistance:
            value(TqSt::kValueStation, TqPf::kBandFeatureStartStation);
            value(TqSt::kValueStation, TqPf::kBandFeatureEndStation);
            value(TqSt::kValueDistance, TqPf::kBandFeatureDistance);
            value(TqSt::kValueDouble, TqPf::kBandFeatureArea1);
            value(TqSt::kValueDouble, TqPf::kBandFeatureArea2);
            value(TqSt::kValueDouble, TqPf::kBandFeatureAreaDifference12);
            value(TqSt::kValueDouble, TqPf::kBandFeatureAreaDifference21);
            allLocations = true;
            break;
        case Binding::kPVI:
            value(TqSt::kValueInteger, TqPf::kBandFeaturePVINumber);
            value(TqSt::kValueStation, TqPf::kBandFeaturePVIStation);
            value(TqSt::kValueElevation, TqPf::kBandFeaturePVIElevation);
            value(TqSt::kValueElevation, TqPf::kBandFeatureCurveElevation);
            value(TqSt::kValueGrade, TqPf::kBandFeatureGradeIn);
            value(TqSt::kValueGrade, TqPf::kBandFeatureGradeOut);
            value(TqSt::kValueGrade, TqPf::kBandFeatureGradeChange);
            value(TqSt::kValueElevation, TqPf::kBandFeatureOtherElevation);
            value(TqSt::kValueElevation, TqPf::kBandFeatureThisMinusOther);
            value(TqSt::kValueElevation, TqPf::kBandFeatureOtherMinusThis);
            break;
    }
    for (unsigned int number = TqPf::kBandLocationFirst; number <= TqPf::kBandLocationLast;
         ++number) {
        // Codes count along rows of three, from the start column over the middle to the end
        // column. Offsets 0 and 2 are therefore skipped for a narrow binding, while 1 and 4 are
        // kept. layout_FeatureGetLocation decodes the same numbering, so the two must change
        // together.
        const unsigned int offset = number - TqPf::kBandLocationFirst;
        // The narrow bindings offer only the middle column.
        if (!allLocations && offset % 3 != 1) continue;
        data.locationAppend(TqPf::kBandLocationCaptions[offset], number, false);
    }
}

void TqDbProfileViewBandStyleProfile::connectToLayout(TqRsLabelLayout* layout,
                                                      const CString& name) {
    // This and the following connect methods share one signature so that bindAll can call them
    // through a table of method pointers; each adds nothing but its binding.
    bind(layout, name, Binding::kPlain);
}

void TqDbProfileViewBandStyleProfile::connectToLayoutStation(TqRsLabelLayout* layout,
                                                             const CString& name) {
    bind(layout, name, Binding::kStation);
}

void TqDbProfileViewBandStyleProfile::connectToLayoutKilometre(TqRsLabelLayout* layout,
                                                               const CString& name) {
    bind(layout, name, Binding::kKilometre);
}

void TqDbProfileViewBandStyleProfile::connectToLayoutEquation(TqRsLabelLayout* layout,
                                                              const CString& name) {
    bind(layout, name, Binding::kEquation);
}

void TqDbProfileViewBandStyleProfile::connectToLayoutIrregular(TqRsLabelLayout* layout,
                                                               const CString& name) {
    bind(layout, name, Binding::kIrregular);
}

void TqDbProfileViewBandStyleProfile::connectToLayoutPVI(TqRsLabelLayout* layout,
                                                         const CString& name) {
    bind(layout, name, Binding::kPVI);
}

void TqDbProfileViewBandStyleProfile::connectToLayoutDistance(TqRsLabelLayout* layout,
                                                              const CString& name) {
    bind(layout, name, Binding::kDistance);
}

void TqDbProfileViewBandStyleProfile::bindAll() {
    using Connect = void (TqDbProfileViewBandStyleProfile::*)(TqRsLabelLayout*, const CString&);
    // The entries follow the order of Binding, because the number in kBpfLayouts is used directly
    // as the index and nothing checks it. Moving an entry would give layouts the wrong fields
    // without any error.
    static constexpr Connect kConnects[] = {
        &TqDbProfileViewBandStyleProfile::connectToLayout,
        &TqDbProfileViewBandStyleProfile::connectToLayoutStation,
        &TqDbProfileViewBandStyleProfile::connectToLayoutKilometre,
        &TqDbProfileViewBandStyleProfile::connectToLayoutEquation,
        &TqDbProfileViewBandStyleProfile::connectToLayoutIrregular,
        &TqDbProfileViewBandStyleProfile::connectToLayoutPVI,
        &TqDbProfileViewBandStyleProfile::connectToLayoutDistance,
    };
    for (int i = 0; i < kLayoutCount; ++i)
        (this->*kConnects[kBpfLayouts[i].binding])(&m_layouts[i], CString(kBpfLayouts[i].name));
}

int TqDbProfileViewBandStyleProfile::layout_FeatureGetLocation(unsigned int code,
                                                               ZcGePoint2d& point,
                                                               const TqRsLabelEntity*) {
    // Returning 0 leaves the point untouched, so the caller may use it only after a result of 1.
    if (code < TqPf::kBandLocationFirst || code > TqPf::kBandLocationLast) return 0;
    const unsigned int offset = code - TqPf::kBandLocationFirst;
    const LayoutData& d = layout_data;
    // Offset 5 splits into column 2 and row 1, which is the end of the segment at half the band's
    // height. Rows run from the top of the band to the bottom.
    const unsigned int column = offset % 3;
    const unsigned int row = offset / 3;
    // The middle is measured from the start by half the width: 100 and 140 give 120. This expects
    // the end not to lie before the start, and the same holds below for the band's bottom and top.
    point.x = column == 0   ? d.segmentStartX
              : column == 2 ? d.segmentEndX
                            : d.segmentStartX + std::fabs(d.segmentEndX - d.segmentStartX) * 0.5;
    point.y = row == 0   ? d.bandTopY
              : row == 2 ? d.bandBottomY
                         : d.bandBottomY + std::fabs(d.bandTopY - d.bandBottomY) * 0.5;
    return 1;
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileViewBandStyleProfile::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version precedes everything of this class so that reading can choose the layout list and
    // the settings it expects. Adding, dropping or moving an item below needs a new version and a
    // matching condition in dwgInFields.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // All places are written in order, as kBpfLayoutsV8 lists them. The results of the single
    // writes are not looked at; the filer's status at the end reports for all of them.
    for (const TqRsLabelLayout& layout : m_layouts) layout.dwgOutFields(filer);
    const Settings& s = m_settings;
    filer->writeInt32(s.precision);
    filer->writeInt32(s.kilometreRatio);
    filer->writeBool(s.kilometreShift);
    filer->writeInt32(s.stationDigit);
    filer->writeBool(s.stationShift);
    filer->writeDouble(s.pointInterval);
    filer->writeBool(s.stationUse);
    filer->writeBool(s.pointUse);
    filer->writeBool(s.profile1UsePVI);
    filer->writeBool(s.profile2UsePVI);
    filer->writeBool(s.profile1UseVGP);
    filer->writeBool(s.profile2UseVGP);
    filer->writeBool(s.stationDataUse);
    // Written as it stands; only versions 2 to 8 hold the opposite value, and dwgInFields turns it
    // back.
    filer->writeBool(s.equationUse);
    filer->writeDouble(s.muteDistance);
    filer->writeDouble(s.distanceSDPercent);
    filer->writeBool(s.roundDistance);
    filer->writeInt32(s.roundDistancePrecision);
    filer->writeBool(s.useProjectGraphic);
    filer->writeInt32(s.projectGraphicMode);
    filer->writeDouble(s.projMinTextDist);
    filer->writeDouble(s.projKilometreTextHeight);
    filer->writeDouble(s.projStationTextHeight);
    filer->writeString(s.projKilometreFormat.GetString());
    filer->writeString(s.projStationFormat.GetString());
    filer->writeDouble(s.projElevationTextHeight);
    filer->writeString(s.projElevationFormat.GetString());
    filer->writeDouble(s.projElevationDifferenceTextHeight);
    filer->writeString(s.projElevationDifferenceFormat.GetString());
    filer->writeBool(s.projPointStart);
    filer->writeBool(s.projPointEnd);
    filer->writeBool(s.projPointKilometre);
    filer->writeBool(s.projPointStationMajor);
    filer->writeBool(s.projPointStationMinor);
    filer->writeDouble(s.projPointStationMinorStep);
    filer->writeBool(s.projPointPVIProfile1);
    filer->writeBool(s.projPointPVIProfile2);
    filer->writeBool(s.projPointVGProfile1);
    filer->writeBool(s.projPointVGProfile2);
    filer->writeBool(s.projPointIntersect);
    filer->writeBool(s.projPointStationData);
    filer->writeBool(s.projPointExtremumProfile1);
    filer->writeBool(s.projPointExtremumProfile2);
    filer->writeDouble(s.projDistanceTextHeight);
    filer->writeDouble(s.projEquationTextHeight);
    filer->writeString(s.projDistanceFormat.GetString());
    filer->writeString(s.projEquationFormat.GetString());
    filer->writeDouble(s.projMinTextHeight);
    filer->writeDouble(s.irregularPrecision);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileViewBandStyleProfile::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version == 0) {
        // Never written; whatever list it left is made usable by index.
        repairComponents(version);
        return filer->filerStatus();
    }

    // Read apart, so that a damaged record keeps the style as it was.
    TqRsLabelLayout read[kLayoutCount];
    for (TqRsLabelLayout& layout : read) layout.setOwnerStyle(this);
    const ZcArray<int> places = bpfStoredLayouts(version);
    // The i-th stored layout goes to the place the list names. In a version 1 record the third one
    // is read into place 9, "Точки ВГ Профиля 1", and places the list lacks are never copied to
    // the style.
    for (int i = 0; i < places.length(); ++i) read[places[i]].dwgInFields(filer);

    // Starting from the present settings means that items an older version did not store keep the
    // values the style has now.
    Settings s = m_settings;
    if (version == 1) {
        // Version 1 has a number in front of the interval that no setting takes; it must still be
        // read, or the interval would receive it.
        double dropped = 0.0;
        filer->readDouble(&dropped);
        filer->readDouble(&s.pointInterval);
    } else if (version <= 3) {
        bpfReadInt(filer, s.precision);
        bpfReadInt(filer, s.kilometreRatio);
        // The two shift flags came with version 3. Reading them from a version 2 record would take
        // the bytes of the next item and displace everything after it.
        if (version == 3) filer->readBool(&s.kilometreShift);
        bpfReadInt(filer, s.stationDigit);
        if (version == 3) filer->readBool(&s.stationShift);
        filer->readDouble(&s.pointInterval);
        // These versions keep the two flags of each profile together, in the order VGP then PVI.
        // Later ones store both PVI flags first, so the two lists of flags must not be merged.
        for (bool* flag : {&s.stationUse, &s.pointUse, &s.profile1UseVGP, &s.profile1UsePVI,
                           &s.profile2UseVGP, &s.profile2UsePVI, &s.stationDataUse, &s.equationUse})
            filer->readBool(flag);
        filer->readDouble(&s.muteDistance);
    } else {
        // Items 20 to 34 of the current record.
        bpfReadInt(filer, s.precision);
        bpfReadInt(filer, s.kilometreRatio);
        filer->readBool(&s.kilometreShift);
        bpfReadInt(filer, s.stationDigit);
        filer->readBool(&s.stationShift);
        filer->readDouble(&s.pointInterval);
        for (bool* flag : {&s.stationUse, &s.pointUse, &s.profile1UsePVI, &s.profile2UsePVI,
                           &s.profile1UseVGP, &s.profile2UseVGP, &s.stationDataUse, &s.equationUse})
            filer->readBool(flag);
        filer->readDouble(&s.muteDistance);
        // The conditions follow the position of the items in the record, not the age of the
        // versions, which is why they do not rise. A version 8 record goes from the mute distance
        // straight to the project graphic items.
        if (version >= 9) filer->readDouble(&s.distanceSDPercent);
        if (version >= 10) {
            filer->readBool(&s.roundDistance);
            bpfReadInt(filer, s.roundDistancePrecision);
        }
        if (version >= 6) {
            filer->readBool(&s.useProjectGraphic);
            // The enumeration is read through a std::int32_t, the type dwgOutFields wrote it as.
            std::int32_t mode = s.projectGraphicMode;
            filer->readInt32(&mode);
            s.projectGraphicMode = static_cast<ProjectGraphicMode>(mode);
            filer->readDouble(&s.projMinTextDist);
            filer->readDouble(&s.projKilometreTextHeight);
            filer->readDouble(&s.projStationTextHeight);
            bpfReadText(filer, s.projKilometreFormat);
            bpfReadText(filer, s.projStationFormat);
            filer->readDouble(&s.projElevationTextHeight);
            bpfReadText(filer, s.projElevationFormat);
            filer->readDouble(&s.projElevationDifferenceTextHeight);
            bpfReadText(filer, s.projElevationDifferenceFormat);
        }
        if (version >= 8) {
            for (bool* flag : {&s.projPointStart, &s.projPointEnd, &s.projPointKilometre,
                               &s.projPointStationMajor, &s.projPointStationMinor})
                filer->readBool(flag);
            filer->readDouble(&s.projPointStationMinorStep);
            for (bool* flag :
                 {&s.projPointPVIProfile1, &s.projPointPVIProfile2, &s.projPointVGProfile1,
                  &s.projPointVGProfile2, &s.projPointIntersect, &s.projPointStationData,
                  &s.projPointExtremumProfile1, &s.projPointExtremumProfile2})
                filer->readBool(flag);
        }
        // The version 6 items are split in two because version 8 placed its point flags between
        // them. A version 6 or 7 record continues here directly after the elevation difference
        // format.
        if (version >= 6) {
            filer->readDouble(&s.projDistanceTextHeight);
            filer->readDouble(&s.projEquationTextHeight);
            bpfReadText(filer, s.projDistanceFormat);
            bpfReadText(filer, s.projEquationFormat);
            filer->readDouble(&s.projMinTextHeight);
        }
        if (version >= 7) filer->readDouble(&s.irregularPrecision);
    }
    // Versions 2 to 8 stored the flag the other way round.
    if (version >= 2 && version <= 8) s.equationUse = !s.equationUse;

    // The reads above ignore their own results, so this single test decides whether the layouts
    // and settings just read are taken over.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    for (int i = 0; i < places.length(); ++i) {
        TqRsLabelLayout& layout = m_layouts[places[i]];
        // The feature set is this style's binding, not part of the record.
        const TqStFeatureData features = layout.featureData();
        layout = read[places[i]];
        layout.featureData() = features;
        layout.setOwnerStyle(this);
    }
    m_settings = s;
    // Runs last and needs the stored version, not the current one, because that tells which
    // components the list just read can contain.
    repairComponents(version);
    return es;
}

// Brings a component list read from an older record to the present order. The steps run from the
// oldest version to the newest, and each position given below is valid only after the steps before
// it, so neither the steps nor the inserts within them can be reordered.
void TqDbProfileViewBandStyleProfile::repairComponents(std::uint32_t version) {
    ZcArray<TqRsDisplayStyle*>& list = m_arrDisplayStyles2d;
    // A version-0 list is taken for a version-1 one.
    const std::uint32_t v = version == 0 ? 1 : version;
    // A position past the end becomes an append, so a list shorter than expected still receives
    // the component.
    const auto insert = [&](int at, const wchar_t* name, bool visible) {
        auto* component = new TqRsDisplayStyle(CString(name), this, visible, false);
        if (at < list.length())
            list.insertAt(at, component);
        else
            list.append(component);
    };
    // Only the name changes, so the component keeps its saved display settings. Missing and null
    // entries are passed over.
    const auto rename = [&](int at, const wchar_t* name) {
        if (at < list.length() && list[at]) list[at]->setName(CString(name));
    };
    if (v < 8) {
        // A version 1 list with seven entries holds stations, additional points and the two sets
        // of vertical geometry points at 3 to 6. Inserting kilometres at 3 and equations at 6
        // moves them to 4, 5, 7 and 8, which are the positions renamed here.
        if (v == 1) {
            insert(3, L"Километры", true);
            rename(4, L"Пикеты");
            rename(5, L"Дополнительные точки");
            insert(6, L"Резаные пикеты", true);
            rename(7, L"Точки ВГ Профиля 1");
            rename(8, L"Точки ВГ Профиля 2");
            insert(list.length(), L"Пикетажные данные", true);
            insert(list.length(), L"Расстояния", true);
        }
        if (v <= 3) {
            insert(7, L"Вершины Профиля 1", false);
            insert(8, L"Вершины Профиля 2", false);
        }
        // The start goes in front of the kilometres and pushes the equations from 6 to 7, so the
        // end point belongs at 8, right behind them.
        if (v <= 4) {
            insert(3, L"Точка начала", true);
            insert(8, L"Точка конца", true);
        }
        // Lands between the equations at 7 and the end point, which moves on to 9.
        insert(8, L"Неправильные пикеты", true);
        // The names are those of the final positions 21 to 28, although the components are
        // appended earlier in the list. For a version 1 list of seven entries they land at 16 to
        // 23, and the five inserts that follow move them into place.
        if (v <= 5)
            for (int index = 21; index < kComponentCount; ++index)
                insert(list.length(), componentName(index), false);
        // Goes behind the vertical geometry points at 12 and 13. The four extremum components then
        // take 15 to 18, leaving the station data at 19 and the distances at 20.
        insert(14, L"Точки нулевых работ", false);
        for (int index = 15; index <= 18; ++index) insert(index, componentName(index), false);
    }
    // A list shorter than its version explains gets the missing positions
    // as a new style has them.
    for (int index = list.length(); index < kComponentCount; ++index) {
        const bool visible =
            index < TqDbProfileViewBandStyle::kComponentCount ||
            kBpfComponents[index - TqDbProfileViewBandStyle::kComponentCount].visible;
        insert(index, componentName(index), visible);
    }
}
