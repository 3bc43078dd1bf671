/*
 * Draws one band of a section view: a label layout at each borehole and a second one across each
 * gap between neighbouring boreholes. drawBand walks the boreholes by index, fills the static
 * layout_data with the cell and the objects to label, then draws a layout, whose callbacks read
 * their anchor points and field values from that record. Because all styles share this one record,
 * it must be filled just before each drawLayout and must not outlive the opened objects. The
 * callbacks and field lists are wired in by the connectToLayout methods and are not stored in the
 * drawing, so code that replaces a layout has to wire them again or carry them over.
 */
#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"

#include <cmath>

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqrsgeologyboreholeaquifer.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionViewBandStyleSection, L"TqDbGeologySectionViewBandStyle", 0,
                     L"TQDBGEOLOGYSECTIONVIEWBANDSTYLESECTION",
                     {TqGo::kModuleName, L"Стиль полоски данных разреза", TqGo::kFillerTabsBlank})

TqDbGeologySectionViewBandStyleSection::LayoutData
    TqDbGeologySectionViewBandStyleSection::layout_data;

namespace {

using BandSection = TqDbGeologySectionViewBandStyleSection;

constexpr const wchar_t* kLayoutBoreholeName = L"Выработка";
constexpr const wchar_t* kLayoutDistanceName = L"Расстояния";
// Stands in for a water level when the borehole has no aquifer; the field still counts as
// answered.
constexpr double kNoValue = -1e20;

// Ties a table row to its case in layout_FeatureGetValueBorehole. A new field needs an enumerator,
// a row in kBoreholeFields and a case there.
enum class BoreholeField {
    kElevation,
    kDepth,
    kStartDate,
    kEndDate,
    kNumber,
    kDescription,
    kType,
    kWater
};
struct BoreholeFieldRow {
    const wchar_t* name;
    int kind;
    BoreholeField what;
};
// One table serves both ends: connectToLayoutBorehole offers these names to the label layout, and
// the value callback compares against the same names. Renaming an entry breaks labels that already
// refer to the old text.
constexpr BoreholeFieldRow kBoreholeFields[] = {
    {L"Абсолютная отметка", 5, BoreholeField::kElevation},
    {L"Глубина", 3, BoreholeField::kDepth},
    {L"Дата начала бурения", 1, BoreholeField::kStartDate},
    {L"Дата окончания бурения", 1, BoreholeField::kEndDate},
    {L"Номер выработки", 1, BoreholeField::kNumber},
    {L"Описание", 1, BoreholeField::kDescription},
    {L"Тип выработки", 1, BoreholeField::kType},
    {L"Уровень грунтовых вод", 5, BoreholeField::kWater},
};

// "Start" means the borehole at layout_data.previous and "end" the one at layout_data.current, so
// the pair follows the order of the extended data.
enum class DistanceField {
    kDistance,
    kStartStation,
    kEndStation,
    kStartCollar,
    kEndCollar,
    kStartBottom,
    kEndBottom,
    kStartDepth,
    kEndDepth
};
struct DistanceFieldRow {
    const wchar_t* name;
    int kind;
    DistanceField what;
};
// The names as the drawings know them, misspelling included.
constexpr DistanceFieldRow kDistanceFields[] = {
    {L"Расстояние", 3, DistanceField::kDistance},
    {L"Пикет начала", 11, DistanceField::kStartStation},
    {L"Пикет конца", 11, DistanceField::kEndStation},
    {L"Абсолютная отметка устья начала", 5, DistanceField::kStartCollar},
    {L"Абсолютная отметка устья коцна", 5, DistanceField::kEndCollar},
    {L"Абсолютная отметка подошвы начала", 5, DistanceField::kStartBottom},
    {L"Абсолютная отметка подошвы коцна", 5, DistanceField::kEndBottom},
    {L"Глубина начала", 3, DistanceField::kStartDepth},
    {L"Глубина конца", 3, DistanceField::kEndDepth},
};

// The code is what a label entity keeps as its anchor point and what layout_FeatureGetLocation
// switches on; a code with no case there gives no point.
struct AnchorRow {
    const wchar_t* caption;
    unsigned int code;
};
constexpr AnchorRow kBoreholeAnchors[] = {{L"Верх", 50}, {L"Середина", 51}, {L"Низ", 52}};
// The codes run row by row from the top, left to right within a row: 10 to 12 along the top edge,
// 13 to 15 at mid height, 16 to 18 along the bottom.
constexpr AnchorRow kDistanceAnchors[] = {
    {L"Вверх влево", 10},    {L"Вверх по центру", 11},    {L"Вверх вправо", 12},
    {L"Середина влево", 13}, {L"Середина по центру", 14}, {L"Середина вправо", 15},
    {L"Вниз влево", 16},     {L"Вниз по центру", 17},     {L"Вниз вправо", 18},
};

// Builds a text that shows one field, anchored to the labelled object itself with no offset. The
// caller owns the result until a layout accepts it.
TqRsLabelEntityText* defaultText(const wchar_t* name, int kind, const wchar_t* field,
                                 unsigned int anchor) {
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(name);
    // The kind and field should match a row of the field table, because the value callback finds
    // the field by its exact name. createDefault passes 5 with the elevation and 3 with the
    // distance, as the tables do.
    text->contents() = tqstDefaultValueFormatString(kind, field);
    text->anchorEntity() = CString(L"<ОБЪЕКТ>");
    text->anchorPoint() = anchor;
    text->angle() = 0.0;
    text->height() = 2.0;
    text->offsetX() = 0.0;
    text->offsetY() = 0.0;
    text->attachment() = 4u;
    text->color() = tqedStringToColor(L"7");
    return text;
}

// Builds a line whose two ends both follow anchors of the labelled object, so it stretches with
// the band height and the borehole spacing. Ownership is as for defaultText.
TqRsLabelEntityLine* defaultLine(const wchar_t* name, unsigned int start, unsigned int end) {
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity() = CString(L"<ОБЪЕКТ>");
    line->startPointAnchorPoint() = start;
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(L"<ОБЪЕКТ>");
    line->endPointAnchorPoint() = end;
    line->color() = tqedStringToColor(L"7");
    return line;
}

}  // namespace

// The layouts start with no owner and are attached in the body, once the display styles exist. No
// label entities are added here; createDefault does that.
TqDbGeologySectionViewBandStyleSection::TqDbGeologySectionViewBandStyleSection()
    : m_layoutBorehole(nullptr), m_layoutDistance(nullptr) {
    setHeight(10.0);
    setTitleTextContent(L"Данные разреза");
    // The order of these two appends matters: displayBorehole and displayDistance look the styles
    // up by fixed index, 3 and 4. That works when exactly three styles stand in the array before
    // them.
    auto* borehole = new TqRsDisplayStyle(CString(kLayoutBoreholeName), this, true, false);
    m_arrDisplayStyles2d.append(borehole);
    auto* distance = new TqRsDisplayStyle(CString(kLayoutDistanceName), this, false, false);
    m_arrDisplayStyles2d.append(distance);
    connectToLayoutBorehole(m_layoutBorehole, kLayoutBoreholeName);
    connectToLayoutDistance(m_layoutDistance, kLayoutDistanceName);
}

// Default-constructs the base and leaves all copying to operator=, so the wiring of the layouts is
// written in one place.
TqDbGeologySectionViewBandStyleSection::TqDbGeologySectionViewBandStyleSection(
    const TqDbGeologySectionViewBandStyleSection& other)
    : TqDbGeologySectionViewBandStyle(), m_layoutBorehole(nullptr), m_layoutDistance(nullptr) {
    *this = other;
}

// Copies the base and both layouts, then connects the layouts again under this object. Without
// that step a copied layout could still refer to the style it came from.
TqDbGeologySectionViewBandStyleSection& TqDbGeologySectionViewBandStyleSection::operator=(
    const TqDbGeologySectionViewBandStyleSection& other) {
    if (this == &other) return *this;
    TqDbGeologySectionViewBandStyle::operator=(other);
    m_layoutBorehole = other.m_layoutBorehole;
    m_layoutDistance = other.m_layoutDistance;
    connectToLayoutBorehole(m_layoutBorehole, kLayoutBoreholeName);
    connectToLayoutDistance(m_layoutDistance, kLayoutDistanceName);
    return *this;
}

TqDbGeologySectionViewBandStyleSection::~TqDbGeologySectionViewBandStyleSection() = default;

// Returns a new object that the caller owns, made through the copy constructor and thus already
// connected to itself.
ZcRxObject* TqDbGeologySectionViewBandStyleSection::clone() const {
    assertReadEnabled();
    return new TqDbGeologySectionViewBandStyleSection(*this);
}

// Refuses an object of another class before anything is changed; otherwise operator= does the copy
// and the reconnection.
Zcad::ErrorStatus TqDbGeologySectionViewBandStyleSection::copyFrom(const ZcRxObject* other) {
    const auto* style = TqDbGeologySectionViewBandStyleSection::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

TqRsLabelLayout& TqDbGeologySectionViewBandStyleSection::layoutBorehole() {
    return m_layoutBorehole;
}

TqRsLabelLayout& TqDbGeologySectionViewBandStyleSection::layoutDistance() {
    return m_layoutDistance;
}

// Gives null when the array is too short to hold the index, so callers test the result before use.
TqRsDisplayStyle* TqDbGeologySectionViewBandStyleSection::displayBorehole() const {
    return kBorehole < displayStyle2dCount() ? displayStyle2dAt(kBorehole) : nullptr;
}

TqRsDisplayStyle* TqDbGeologySectionViewBandStyleSection::displayDistance() const {
    return kDistance < displayStyle2dCount() ? displayStyle2dAt(kDistance) : nullptr;
}

// Makes a layout answer for boreholes: sets its owner and name, then its callbacks, value fields
// and anchor choices. It can be called repeatedly on the same layout.
void TqDbGeologySectionViewBandStyleSection::connectToLayoutBorehole(TqRsLabelLayout& layout,
                                                                     const CString& name) {
    connectToLayout(&layout, name);
    TqStFeatureData& data = layout.featureData();
    // Clears the lists first; a layout that was copied or connected before would otherwise list
    // every field and anchor twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValueBorehole);
    for (const BoreholeFieldRow& row : kBoreholeFields)
        data.valueAppend(tqstDefaultValue(row.kind, row.name), 1, 0, 0);
    for (const AnchorRow& row : kBoreholeAnchors)
        data.locationAppend(CString(row.caption), row.code, false);
}

// The same wiring for a pair of boreholes. The location callback is shared with the borehole
// layout, which works because the two sets of anchor codes do not overlap.
void TqDbGeologySectionViewBandStyleSection::connectToLayoutDistance(TqRsLabelLayout& layout,
                                                                     const CString& name) {
    connectToLayout(&layout, name);
    TqStFeatureData& data = layout.featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValueDistance);
    for (const DistanceFieldRow& row : kDistanceFields)
        data.valueAppend(tqstDefaultValue(row.kind, row.name), 1, 0, 0);
    for (const AnchorRow& row : kDistanceAnchors)
        data.locationAppend(CString(row.caption), row.code, false);
}

// Turns an anchor code into a point of the current cell. It is static and gets no style or view,
// so the cell has to be in layout_data before a layout is drawn.
int TqDbGeologySectionViewBandStyleSection::layout_FeatureGetLocation(unsigned int code,
                                                                      ZcGePoint2d& point,
                                                                      const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    // Half the width is added to the left edge: with leftX 20 and rightX 50 the centre is 20 + 30
    // / 2 = 35. For a single borehole both edges are equal and the centre falls on the same x.
    const double c = d.leftX + std::fabs(d.rightX - d.leftX) / 2.0;
    // With a bottom of 100 and a height of 10, topY is 110 and the middle is 105.
    const double m = d.bottomY + std::fabs(d.topY - d.bottomY) / 2.0;
    switch (code) {
        case 10:
        case 50:
            point.set(d.leftX, d.topY);
            return 1;
        case 11:
            point.set(c, d.topY);
            return 1;
        case 12:
            point.set(d.rightX, d.topY);
            return 1;
        case 13:
        case 51:
            point.set(d.leftX, m);
            return 1;
        case 14:
            point.set(c, m);
            return 1;
        case 15:
            point.set(d.rightX, m);
            return 1;
        case 16:
        case 52:
            point.set(d.leftX, d.bottomY);
            return 1;
        case 17:
            point.set(c, d.bottomY);
            return 1;
        case 18:
            point.set(d.rightX, d.bottomY);
            return 1;
        // An unknown code leaves the point untouched and reports 0.
        default:
            return 0;
    }
}

// Finds the field by name and reads it from the borehole that drawBand holds open at the moment.
// With no borehole set, or a name not in the table, it returns 0 and leaves the value as it was.
int TqDbGeologySectionViewBandStyleSection::layout_FeatureGetValueBorehole(const CString& name,
                                                                           COleVariant& value,
                                                                           const TqStValue*) {
    const TqDbGeologyBorehole* borehole = layout_data.borehole;
    if (!borehole) return 0;
    for (const BoreholeFieldRow& row : kBoreholeFields) {
        if (name != row.name) continue;
        switch (row.what) {
            case BoreholeField::kElevation:
                value = COleVariant(borehole->elevation());
                break;
            case BoreholeField::kDepth:
                value = COleVariant(borehole->depth());
                break;
            case BoreholeField::kStartDate:
                value = borehole->startDateString();
                break;
            case BoreholeField::kEndDate:
                value = borehole->endDateString();
                break;
            case BoreholeField::kNumber:
                value = borehole->name();
                break;
            case BoreholeField::kDescription:
                value = borehole->description();
                break;
            case BoreholeField::kType:
                value = tqgoBoreholeTypeString(static_cast<int>(borehole->boreholeType()));
                break;
            case BoreholeField::kWater:
                // Takes the first aquifer in the list when there are several; the count is tested
                // first because aquiferAt(0) needs an entry.
                value = COleVariant(borehole->aquiferCount() > 0
                                        ? borehole->aquiferAt(0)->elevationAbsolute()
                                        : kNoValue);
                break;
        }
        return 1;
    }
    return 0;
}

// Answers for the gap between two boreholes, given as indexes into the extended data. Both
// boreholes are opened anew for each field asked for and closed again when the pointers go out of
// scope.
int TqDbGeologySectionViewBandStyleSection::layout_FeatureGetValueDistance(const CString& name,
                                                                           COleVariant& value,
                                                                           const TqStValue*) {
    const LayoutData& d = layout_data;
    if (!d.data) return 0;
    const int count = d.data->boreholeCount();
    // Catches the -1 that a fresh LayoutData holds as well as indexes past the end, before they
    // are used to fetch ids and stations.
    if (d.previous < 0 || d.current < 0 || d.previous >= count || d.current >= count) return 0;
    ZcDbObjectPointer<TqDbGeologyBorehole> previous(d.data->boreholeId(d.previous), ZcDb::kForRead);
    ZcDbObjectPointer<TqDbGeologyBorehole> current(d.data->boreholeId(d.current), ZcDb::kForRead);
    if (previous.openStatus() != Zcad::eOk || current.openStatus() != Zcad::eOk) return 0;
    const double sp = d.data->boreholeStation(d.previous);
    const double sc = d.data->boreholeStation(d.current);
    for (const DistanceFieldRow& row : kDistanceFields) {
        if (name != row.name) continue;
        double number = 0.0;
        switch (row.what) {
            case DistanceField::kDistance:
                // The absolute value keeps the distance positive whichever station is larger:
                // stations 20 and 50 give 30, and so do 50 and 20.
                number = std::fabs(sc - sp);
                break;
            case DistanceField::kStartStation:
                number = sp;
                break;
            case DistanceField::kEndStation:
                number = sc;
                break;
            case DistanceField::kStartCollar:
                number = previous->elevation();
                break;
            case DistanceField::kEndCollar:
                number = current->elevation();
                break;
            case DistanceField::kStartBottom:
                number = previous->bottomElevation();
                break;
            case DistanceField::kEndBottom:
                number = current->bottomElevation();
                break;
            case DistanceField::kStartDepth:
                number = previous->depth();
                break;
            case DistanceField::kEndDepth:
                number = current->depth();
                break;
        }
        value = COleVariant(number);
        return 1;
    }
    return 0;
}

// Returns 0 before anything is drawn if the view is not a 2D one, the sample line is missing or
// its data does not open or belongs to another kind of object. Past those checks it returns 1,
// even if there are no boreholes or both display styles are hidden.
int TqDbGeologySectionViewBandStyleSection::drawBand(ZcGiWorldDraw* draw, double bottom,
                                                     TqDbGeologySectionView* view) {
    assertReadEnabled();
    if (!draw || !view || !isView2D(draw)) return 0;
    ZcDbObjectId dataId;
    {
        // The sample line is needed just for the id of its data, so it is closed again before that
        // data is opened.
        TqDbGeologySampleLine* line = view->sampleLine();
        if (!line) return 0;
        dataId = line->geologyExtendedDataId();
        line->close();
    }
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForRead);
    if (data.openStatus() != Zcad::eOk ||
        data->sampleObjectType() != TqDbGeologyExtendedData::kSampleObjectGeologySampleLine)
        return 0;
    const double top = bottom + height();
    // Maps a borehole's station to an x in the drawing. The start elevation is merely a valid
    // second coordinate, as the y of the result is dropped.
    const auto stationX = [&](int i) {
        return view->transToAcadForGeology(data->boreholeStation(i), view->startElevation()).x;
    };
    TqRsDisplayStyle* boreholes = displayBorehole();
    TqRsDisplayStyle* distances = displayDistance();
    // Each pass can draw two things: the label of borehole i and the label of the gap between i -
    // 1 and i. Three boreholes therefore give up to three borehole labels and two distance labels.
    for (int i = 0; i < data->boreholeCount(); ++i) {
        if (boreholes && boreholes->visibleForDraw(view)) {
            ZcDbObjectPointer<TqDbGeologyBorehole> borehole(data->boreholeId(i), ZcDb::kForRead);
            if (borehole.openStatus() == Zcad::eOk) {
                // Starts from an empty record so that no pair indexes or data from the previous
                // pass remain visible to the callbacks.
                layout_data = LayoutData{};
                layout_data.borehole = borehole.object();
                layout_data.bottomY = bottom;
                layout_data.topY = top;
                // A borehole has a position but no width, so both edges get the same x and the
                // anchors 50 to 52 differ in height alone.
                layout_data.leftX = layout_data.rightX = stationX(i);
                m_layoutBorehole.drawLayout(draw, view);
                // The borehole is closed at the end of this block, so the shared pointer must be
                // dropped before then.
                layout_data.borehole = nullptr;
            }
        }
        // The first borehole has no left neighbour, hence the test on i. A gap is drawn even when
        // the borehole label is hidden or its borehole did not open.
        if (distances && distances->visibleForDraw(view) && i > 0) {
            layout_data = LayoutData{};
            // This pointer may stay set between passes because the data is held open until the
            // function returns.
            layout_data.data = data.object();
            layout_data.previous = i - 1;
            layout_data.current = i;
            layout_data.bottomY = bottom;
            layout_data.topY = top;
            layout_data.leftX = stationX(i - 1);
            layout_data.rightX = stationX(i);
            m_layoutDistance.drawLayout(draw, view);
        }
    }
    // Nothing drawn later may read a closed borehole or data.
    layout_data.borehole = nullptr;
    layout_data.data = nullptr;
    return 1;
}

// Replaces whatever both layouts held, so calling it again does not pile up entities. The
// visibility of the display styles is left as it is.
void TqDbGeologySectionViewBandStyleSection::createDefault() {
    assertWriteEnabled();
    m_layoutBorehole.removeAll();
    m_layoutDistance.removeAll();
    TqRsLabelEntityText* elevation = defaultText(L"Отметка (Текст)", 5, L"Абсолютная отметка", 51);
    // A layout that accepts the entity takes it over; one that is refused is still ours and has to
    // be deleted.
    if (!m_layoutBorehole.append(elevation)) delete elevation;
    TqRsLabelEntityText* distance = defaultText(L"Расстояние (Текст)", 3, L"Расстояние", 14);
    if (!m_layoutDistance.append(distance)) delete distance;
    // Anchors 10 to 16 and 12 to 18 give vertical lines at the left and right borehole over the
    // full height of the band, with the distance text at its centre.
    for (TqRsLabelEntityLine* line :
         {defaultLine(L"Начало (Отрезок)", 10, 16), defaultLine(L"Конец (Отрезок)", 12, 18)})
        if (!m_layoutDistance.append(line)) delete line;
}

void TqDbGeologySectionViewBandStyleSection::createDefaultElevation() {
    createDefault();
}

// Builds the same content as createDefault and then switches the two display styles, each of which
// may be null.
void TqDbGeologySectionViewBandStyleSection::createDefaultDistance() {
    createDefault();
    if (TqRsDisplayStyle* boreholes = displayBorehole()) boreholes->setVisible(false);
    if (TqRsDisplayStyle* distances = displayDistance()) distances->setVisible(true);
}

// The order is base fields, version, borehole layout, distance layout. dwgInFields reads in
// exactly this order, so a change here needs the same change there and a new version number.
Zcad::ErrorStatus TqDbGeologySectionViewBandStyleSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbGeologySectionViewBandStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    if ((es = m_layoutBorehole.dwgOutFields(filer)) != Zcad::eOk) return es;
    if ((es = m_layoutDistance.dwgOutFields(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySectionViewBandStyleSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbGeologySectionViewBandStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A record of another version has no layouts read from it; the present ones stay and the
    // filer's status is the answer.
    if (version != 2) return filer->filerStatus();
    // Read aside: a damaged record keeps the layouts; the callbacks and
    // fields are this style's own, not filed.
    TqRsLabelLayout borehole(nullptr), distance(nullptr);
    borehole.setOwnerStyle(this);
    distance.setOwnerStyle(this);
    if ((es = borehole.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = distance.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The temporary layouts were never connected, so their feature data lacks our callbacks and
    // field lists. The connected data is set aside here and put back after the assignments below,
    // which run once both layouts have been read without error.
    const TqStFeatureData boreholeFeatures = m_layoutBorehole.featureData();
    const TqStFeatureData distanceFeatures = m_layoutDistance.featureData();
    m_layoutBorehole = borehole;
    m_layoutDistance = distance;
    m_layoutBorehole.featureData() = boreholeFeatures;
    m_layoutDistance.featureData() = distanceFeatures;
    m_layoutBorehole.setOwnerStyle(this);
    m_layoutDistance.setOwnerStyle(this);
    return Zcad::eOk;
}
