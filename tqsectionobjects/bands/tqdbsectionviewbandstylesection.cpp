/*
 * Keeps seven item layouts in step with seven display components and files both sides' settings
 * with the style. The constructor appends the components after the base's three and registers the
 * layouts; createDefault later puts texts and lines into them, and its elevation and distance
 * variants then choose a height and the visible components. The layouts are members while the
 * base's register points at them, so an assignment ends by registering the object's own layouts
 * again. In a drawing the base's record comes first, then a version number of this class, from
 * which dwgInFields tells what an older record lacks.
 */
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"

#include "../internal/tqscbandlayouts.h"
#include "../internal/tqscfieldaccessors.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionViewBandStyleSection, L"TqDbSectionViewBandStyle", 0,
                     L"TQDBSECTIONVIEWBANDSTYLESECTION",
                     {TqSc::kModuleName, L"Стиль полоски данных сечения", TqSc::kFillerTabsBlank})

namespace {

// The item components after the base's three, with whether a new style
// shows them; also the captions of the seven layouts, in the same order.
struct SdsComponentRow {
    // Serves as the caption of the component and as the name its layout is registered under, so
    // the two agree as long as both are taken from this row.
    const wchar_t* name;
    // Read by the constructor alone. The components dwgInFields adds to an older style start
    // hidden whatever stands here.
    bool visible;
};
// The row order is fixed by three users: row i is component 3 + i and layout i. Row 4, for
// example, is the distance item: displayDistance() asks for component 7 and layoutDistance()
// returns m_layouts[4]. Moving a row would put captions on the wrong items.
constexpr SdsComponentRow kSdsComponents[7] = {
    {L"Главные смещения", true}, {L"Дополнительные смещения", true},
    {L"Точки Сечения 1", false}, {L"Точки Сечения 2", false},
    {L"Расстояния", false},      {L"Проекции", false},
    {L"Оси трасс", false},
};
// Components 8 and 9 came with version 3.
constexpr int kSdsComponentsBeforeVersion3 = 8;

// These five names are what connectToLayout offers for the offset and point layouts. createDefault
// builds its fields from the same constants, so a default text names a value its layout knows.
constexpr const wchar_t* kSdsOffsetValue = L"Значение смещения";
constexpr const wchar_t* kSdsElevation1 = L"Отметка Сечения 1";
constexpr const wchar_t* kSdsElevation2 = L"Отметка Сечения 2";
constexpr const wchar_t* kSdsDifference12 = L"Разность отметок Сечение 1 - Сечение 2";
constexpr const wchar_t* kSdsDifference21 = L"Разность отметок Сечение 2 - Сечение 1";

// Paired by index with kSdsColumnCaptions; the two arrays have to be reordered together.
constexpr tqsc::BandBoxPoint kSdsColumn[3] = {tqsc::kBoxTopCentre, tqsc::kBoxMiddleCentre,
                                              tqsc::kBoxBottomCentre};
constexpr const wchar_t* kSdsColumnCaptions[3] = {L"Вверх по центру", L"Середина по центру",
                                                  L"Вниз по центру"};
// Row by row from the top, left to right within a row. connectToLayoutDistance numbers its places
// in this same order.
constexpr const wchar_t* kSdsBoxCaptions[9] = {
    L"Вверх влево",    L"Вверх по центру",    L"Вверх вправо",
    L"Середина влево", L"Середина по центру", L"Середина вправо",
    L"Вниз влево",     L"Вниз по центру",     L"Вниз вправо"};

constexpr double kSdsTextHeight = 2.0;

}  // namespace

// The seven components are appended in table order because component() finds them by position
// behind the base's three. The layouts are registered last, still without items; a caller who
// wants a usable style runs one of the createDefault methods afterwards.
TqDbSectionViewBandStyleSection::TqDbSectionViewBandStyleSection() {
    setHeight(10.0);
    setTitleTextContent(L"Данные сечения");
    for (const SdsComponentRow& row : kSdsComponents)
        m_arrDisplayStyles2d.append(
            new TqRsDisplayStyle(CString(row.name), this, row.visible, false));
    connectLayouts();
}

// Does not append the seven components itself: the base's assignment brings over the whole
// component list, and appending here as well would be redundant work. The assignment also
// registers the layouts of the new object.
TqDbSectionViewBandStyleSection::TqDbSectionViewBandStyleSection(
    const TqDbSectionViewBandStyleSection& other)
    : TqDbSectionViewBandStyle() {
    *this = other;
}

// The order matters. The base's part goes first, since it empties the layout register and brings
// the text style the layouts are to take. The layouts are copied next, and connectLayouts comes
// after them, because registering sets their owner, text style and callbacks for this style.
TqDbSectionViewBandStyleSection& TqDbSectionViewBandStyleSection::operator=(
    const TqDbSectionViewBandStyleSection& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbSectionViewBandStyle::operator=(other);
    for (int i = 0; i < 7; ++i) m_layouts[i] = other.m_layouts[i];
    connectLayouts();
    m_precision = other.m_precision;
    m_majorOffsetInterval = other.m_majorOffsetInterval;
    m_minorOffsetInterval = other.m_minorOffsetInterval;
    m_centerlineUse = other.m_centerlineUse;
    m_alignmentExistingUse = other.m_alignmentExistingUse;
    m_alignmentDesignedUse = other.m_alignmentDesignedUse;
    m_majorOffsetUse = other.m_majorOffsetUse;
    m_minorOffsetUse = other.m_minorOffsetUse;
    m_surface1UsePoint = other.m_surface1UsePoint;
    m_surface2UsePoint = other.m_surface2UsePoint;
    m_projectionUse = other.m_projectionUse;
    m_muteDistance = other.m_muteDistance;
    return *this;
}

TqDbSectionViewBandStyleSection::~TqDbSectionViewBandStyleSection() = default;

// Returns a new object made through the copy constructor, with its own seven layouts; the caller
// takes it over.
ZcRxObject* TqDbSectionViewBandStyleSection::clone() const {
    assertReadEnabled();
    return new TqDbSectionViewBandStyleSection(*this);
}

Zcad::ErrorStatus TqDbSectionViewBandStyleSection::copyFrom(const ZcRxObject* other) {
    // An object of another class is turned down here, before anything in this style has changed.
    const TqDbSectionViewBandStyleSection* style = TqDbSectionViewBandStyleSection::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

// ---- Layouts

void TqDbSectionViewBandStyleSection::connectLayouts() {
    // Expects an empty register: a new style has one, and operator= gets here after the base has
    // emptied it. Registering in index order keeps the register's positions equal to those of
    // m_layouts. The first four layouts, the major and minor offsets and the two point items,
    // offer the same values and places and so share one method.
    for (int i = 0; i < 4; ++i) connectToLayout(&m_layouts[i], kSdsComponents[i].name);
    connectToLayoutDistance(&m_layouts[4], kSdsComponents[4].name);
    connectToLayoutProjection(&m_layouts[5], kSdsComponents[5].name);
    connectToLayoutAlignment(&m_layouts[6], kSdsComponents[6].name);
}

// One value list serves both offset and point items, so an offset label may also show elevations.
// The names are the keys handed to layout_FeatureGetValue, and the place numbers are the codes
// handed to layout_FeatureGetLocation; a change to either has to be made in the callback too.
void TqDbSectionViewBandStyleSection::connectToLayout(TqRsLabelLayout* layout,
                                                      const CString& name) {
    layoutRegister(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue,
                   {{TqSt::kValueDistance, kSdsOffsetValue},
                    {TqSt::kValueElevation, kSdsElevation1},
                    {TqSt::kValueElevation, kSdsElevation2},
                    {TqSt::kValueElevation, kSdsDifference12},
                    {TqSt::kValueElevation, kSdsDifference21}},
                   {{kSdsColumnCaptions[0], kSdsColumn[0]},
                    {kSdsColumnCaptions[1], kSdsColumn[1]},
                    {kSdsColumnCaptions[2], kSdsColumn[2]}});
}

// A distance item spans an interval, so it offers nine places instead of the three of a centre
// column. Their numbers are 50 + 3 * row + column, counted from 0: bottom centre is row 2, column
// 1, which gives 57 and the caption at index 7.
void TqDbSectionViewBandStyleSection::connectToLayoutDistance(TqRsLabelLayout* layout,
                                                              const CString& name) {
    layoutRegister(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue,
                   {{TqSt::kValueDistance, L"Смещение начала"},
                    {TqSt::kValueDistance, L"Смещение конца"},
                    {TqSt::kValueDistance, L"Расстояние"}},
                   {{kSdsBoxCaptions[0], 50},
                    {kSdsBoxCaptions[1], 51},
                    {kSdsBoxCaptions[2], 52},
                    {kSdsBoxCaptions[3], 53},
                    {kSdsBoxCaptions[4], 54},
                    {kSdsBoxCaptions[5], 55},
                    {kSdsBoxCaptions[6], 56},
                    {kSdsBoxCaptions[7], 57},
                    {kSdsBoxCaptions[8], 58}});
}

// Besides offset and elevation, these values describe the projected object itself. The quantity is
// offered as an integer and the diameter as a distance, so each gets the formatting of its own
// value type.
void TqDbSectionViewBandStyleSection::connectToLayoutProjection(TqRsLabelLayout* layout,
                                                                const CString& name) {
    layoutRegister(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue,
                   {{TqSt::kValueDistance, L"Смещение"},
                    {TqSt::kValueElevation, L"Отметка"},
                    {TqSt::kValueString, L"Название проекции"},
                    {TqSt::kValueString, L"Описание проекции"},
                    {TqSt::kValueString, TqSc::kFeatureProjectedObjectType},
                    {TqSt::kValueString, L"Семантика - Материал"},
                    {TqSt::kValueDistance, L"Семантика - Диаметр"},
                    {TqSt::kValueInteger, L"Семантика - Количество"},
                    {TqSt::kValueString, L"Семантика - Примечание"},
                    {TqSt::kValueString, L"Название слоя"}},
                   {{kSdsColumnCaptions[0], kSdsColumn[0]},
                    {kSdsColumnCaptions[1], kSdsColumn[1]},
                    {kSdsColumnCaptions[2], kSdsColumn[2]}});
}

// Offers two profiles side by side, with their elevations, the difference and both names, so that
// one mark can compare them.
void TqDbSectionViewBandStyleSection::connectToLayoutAlignment(TqRsLabelLayout* layout,
                                                               const CString& name) {
    layoutRegister(layout, name, &layout_FeatureGetLocation, &layout_FeatureGetValue,
                   {{TqSt::kValueDistance, L"Смещение оси"},
                    {TqSt::kValueElevation, L"Отметка профиля"},
                    {TqSt::kValueElevation, L"Отметка другого профиля"},
                    {TqSt::kValueElevation, L"Разность отметок"},
                    {TqSt::kValueString, L"Трасса - Название"},
                    {TqSt::kValueString, L"Трасса - Описание"},
                    {TqSt::kValueString, L"Профиль - Название"},
                    {TqSt::kValueString, L"Другой профиль - Название"}},
                   {{kSdsColumnCaptions[0], kSdsColumn[0]},
                    {kSdsColumnCaptions[1], kSdsColumn[1]},
                    {kSdsColumnCaptions[2], kSdsColumn[2]}});
}

// ---- Plain members

TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, int, int, precision, setPrecision,
                     m_precision)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, double, double, majorOffsetInterval,
                     setMajorOffsetInterval, m_majorOffsetInterval)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, double, double, minorOffsetInterval,
                     setMinorOffsetInterval, m_minorOffsetInterval)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, bool, bool, centerlineUse, setCenterlineUse,
                     m_centerlineUse)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, bool, bool, alignmentExistingUse,
                     setAlignmentExistingUse, m_alignmentExistingUse)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, bool, bool, alignmentDesignedUse,
                     setAlignmentDesignedUse, m_alignmentDesignedUse)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, bool, bool, majorOffsetUse, setMajorOffsetUse,
                     m_majorOffsetUse)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, bool, bool, minorOffsetUse, setMinorOffsetUse,
                     m_minorOffsetUse)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, bool, bool, surface1UsePoint,
                     setSurface1UsePoint, m_surface1UsePoint)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, bool, bool, surface2UsePoint,
                     setSurface2UsePoint, m_surface2UsePoint)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, bool, bool, projectionUse, setProjectionUse,
                     m_projectionUse)
TQSC_FIELD_ACCESSORS(TqDbSectionViewBandStyleSection, double, double, muteDistance, setMuteDistance,
                     m_muteDistance)

bool TqDbSectionViewBandStyleSection::shows(int index, TqDbSectionView* view) const {
    // The index counts the base's three components first, so 3 is the major offsets. A component
    // lacking because a damaged record left the list short counts as hidden.
    TqRsDisplayStyle* c = component(index);
    return c && c->visibleForDraw(view);
}

// ---- Defaults

void TqDbSectionViewBandStyleSection::createDefault() {
    // Fills the layouts but leaves height, component visibility and the settings as they are; the
    // two variants below set the first two.
    assertWriteEnabled();
    // Emptying first lets the method run again on a filled style without doubling its items. Items
    // edited by the user are lost with the rest.
    for (TqRsLabelLayout& layout : m_layouts) layout.removeAll();
    // The type and name have to repeat a pair that connectToLayout registered.
    const CString offset = tqsc::bandValueField(TqSt::kValueDistance, kSdsOffsetValue);
    const CString elevation1 = tqsc::bandValueField(TqSt::kValueElevation, kSdsElevation1);
    tqsc::appendBandText(layoutMajorOffset(), {kSdsOffsetValue, offset, tqsc::kBoxMiddleCentre,
                                               kSdsTextHeight, 0.0, 0.0, 4, 0.0});
    tqsc::appendBandText(layoutMinorOffset(), {kSdsOffsetValue, offset, tqsc::kBoxMiddleCentre,
                                               kSdsTextHeight, 0.0, 0.0, 5, 0.0});
    // Both point layouts show the first section's elevation, as drawings
    // have always had them.
    for (TqRsLabelLayout* layout : {&layoutSurface1Point(), &layoutSurface2Point()})
        tqsc::appendBandText(*layout, {L"Отметка (Сечение 1)", elevation1, tqsc::kBoxBottomCentre,
                                       kSdsTextHeight, 0.0, 1.5, 3, 90.0});
    tqsc::appendBandLine(layoutDistance(), L"Левая граница", tqsc::kBoxTopLeft,
                         tqsc::kBoxBottomLeft);
    tqsc::appendBandLine(layoutDistance(), L"Правая граница", tqsc::kBoxTopRight,
                         tqsc::kBoxBottomRight);
    // Here and in the two items below, the value name is written out a second time. It must stay
    // equal to the name in the matching connect method, or the field would ask for a value the
    // layout does not offer.
    tqsc::appendBandText(layoutDistance(),
                         {L"Расстояние", tqsc::bandValueField(TqSt::kValueDistance, L"Расстояние"),
                          tqsc::kBoxMiddleCentre, kSdsTextHeight, 0.0, 0.0, 4, 0.0});
    tqsc::appendBandText(
        layoutProjection(),
        {L"Отметка (Проекция)", tqsc::bandValueField(TqSt::kValueElevation, L"Отметка"),
         tqsc::kBoxBottomCentre, kSdsTextHeight, 0.0, 1.5, 3, 90.0});
    tqsc::appendBandText(layoutAlignment(),
                         {L"Отметка профиля (Ось трассы)",
                          tqsc::bandValueField(TqSt::kValueElevation, L"Отметка профиля"),
                          tqsc::kBoxBottomCentre, kSdsTextHeight, 0.0, 1.5, 3, 90.0});
}

// Runs createDefault first, which replaces the items of the seven layouts, and then changes height
// and visibility on top of it.
void TqDbSectionViewBandStyleSection::createDefaultElevation() {
    assertWriteEnabled();
    createDefault();
    setHeight(15.0);
    // Entry i belongs to component 3 + i, so the two true entries, i = 2 and i = 3, show
    // components 5 and 6, the points of the two sections. Components 8 and 9, projections and
    // alignments, lie past the loop and keep their visibility.
    const bool shown[5] = {false, false, true, true, false};
    for (int i = 0; i < 5; ++i)
        if (TqRsDisplayStyle* c = component(3 + i)) c->setVisible(shown[i]);
}

void TqDbSectionViewBandStyleSection::createDefaultDistance() {
    assertWriteEnabled();
    createDefault();
    setHeight(10.0);
    // The last entry, i = 4, shows component 7, the distances, and the other four are hidden. The
    // flags that choose the bounding offsets are not touched, so they keep whatever the style had.
    const bool shown[5] = {false, false, false, false, true};
    for (int i = 0; i < 5; ++i)
        if (TqRsDisplayStyle* c = component(3 + i)) c->setVisible(shown[i]);
}

// ---- Filing

Zcad::ErrorStatus TqDbSectionViewBandStyleSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The order of the writes is the file format: dwgInFields reads the same sequence back. A new
    // field needs a higher kCurrentVersionNumber and a matching version test on reading.
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbSectionViewBandStyle::dwgOutFields(filer); es != Zcad::eOk)
        return es;
    // A second version number, independent of the one in the base's record, so that either class
    // can extend its part alone.
    filer->writeUInt32(kCurrentVersionNumber);
    for (const TqRsLabelLayout& layout : m_layouts)
        if (Zcad::ErrorStatus es = layout.dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeInt32(m_precision);
    filer->writeDouble(m_majorOffsetInterval);
    filer->writeDouble(m_minorOffsetInterval);
    for (bool flag :
         {m_centerlineUse, m_alignmentExistingUse, m_alignmentDesignedUse, m_majorOffsetUse,
          m_minorOffsetUse, m_surface1UsePoint, m_surface2UsePoint, m_projectionUse})
        filer->writeBool(flag);
    // The plain writes above are not checked one by one; the filer's status, returned next,
    // reports for them together.
    filer->writeDouble(m_muteDistance);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionViewBandStyleSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The base's part must be read first, both because it stands first in the record and because a
    // failure there ends the reading before this class changes anything.
    if (Zcad::ErrorStatus es = TqDbSectionViewBandStyle::dwgInFields(filer); es != Zcad::eOk)
        return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Older records knew neither projection nor alignment items.
    if (version < 3 && m_arrDisplayStyles2d.length() == kSdsComponentsBeforeVersion3)
        for (int i = kSdsComponentsBeforeVersion3; i < kComponentCount; ++i)
            m_arrDisplayStyles2d.append(
                new TqRsDisplayStyle(CString(kSdsComponents[i - 3].name), this, false, false));
    // A record of version 0 holds nothing further of this class, so layouts and settings keep
    // their present values. The components have been completed by then.
    if (version == 0) return filer->filerStatus();
    // Before version 3 the record held the first five layouts, up to the distances. The projection
    // and alignment layouts then keep the items they have.
    const int layouts = version >= 3 ? 7 : 5;
    for (int i = 0; i < layouts; ++i)
        if (Zcad::ErrorStatus es = m_layouts[i].dwgInFields(filer); es != Zcad::eOk) return es;
    // The locals start from the present values, so a field that the record's version lacks keeps
    // its value. Reading into them also holds the members back until the whole group has arrived.
    std::int32_t precision = m_precision;
    double major = m_majorOffsetInterval, minor = m_minorOffsetInterval, mute = m_muteDistance;
    bool centre = m_centerlineUse, existing = m_alignmentExistingUse,
         designed = m_alignmentDesignedUse, majorUse = m_majorOffsetUse,
         minorUse = m_minorOffsetUse, point1 = m_surface1UsePoint, point2 = m_surface2UsePoint,
         projection = m_projectionUse;
    filer->readInt32(&precision);
    filer->readDouble(&major);
    filer->readDouble(&minor);
    filer->readBool(&centre);
    // The number of flags depends on the version: version 1 has five, version 2 adds these two for
    // seven, and version 3 adds the projection flag for eight. Reading one too many or too few
    // would shift the fields after it.
    if (version >= 2) {
        filer->readBool(&existing);
        filer->readBool(&designed);
    }
    filer->readBool(&majorUse);
    filer->readBool(&minorUse);
    filer->readBool(&point1);
    filer->readBool(&point2);
    if (version >= 3) filer->readBool(&projection);
    filer->readDouble(&mute);
    // One check covers the reads since the layouts. On failure the settings below stay as they
    // were, though the layouts have already been read into their members.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_precision = precision;
    m_majorOffsetInterval = major;
    m_minorOffsetInterval = minor;
    m_centerlineUse = centre;
    m_alignmentExistingUse = existing;
    m_alignmentDesignedUse = designed;
    m_majorOffsetUse = majorUse;
    m_minorOffsetUse = minorUse;
    m_surface1UsePoint = point1;
    m_surface2UsePoint = point2;
    m_projectionUse = projection;
    m_muteDistance = mute;
    return Zcad::eOk;
}
