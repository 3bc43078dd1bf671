/*
 * Draws the rows of a station data table as labels in a profile view band, one layout serving
 * single stations and another serving station ranges. drawBand writes the view, profile, table,
 * band edges and current row into the static layout_data and then draws a layout; the two static
 * callbacks read that context to place the label and fill its fields. The context is shared by all
 * instances, so it must be filled before a layout is drawn, and a style picked by a selector draws
 * with the row set by another instance. Binding attaches the callbacks and the offered fields to
 * both layouts on construction and assignment, and reading from a drawing keeps that binding.
 */
#include "tqprofileobjects/tqdbprofileviewbandstylesd.h"

#include <cmath>

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqprofileobjects/tqrsprofilestationdatavalue.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstconversions.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Component numbers given to component() and shows(): 3 for single-station rows, 4 for range rows.
constexpr int kBsdStation = 3;
constexpr int kBsdRangeStation = 4;
// Stations and elevations at or below this count as unset; see bsdUnset.
constexpr double kBsdNoValue = -1e20;
// Ranges drawn no longer than this (drawing units) are left out.
constexpr double kBsdShortestRange = 0.001;
constexpr const wchar_t* kBsdColour = L"7";
constexpr const wchar_t* kBsdAnchor = L"<ОБЪЕКТ>";
// A data cell displaying exactly this text is treated as empty, so its field gets no value.
constexpr const wchar_t* kBsdUnsetText = L".";
// Name of the field for the first data column. The numbered fields are this text, a space and a
// number, and bsdDataColumn depends on that form.
constexpr const wchar_t* kBsdDataValue = L"Значение данных";
constexpr int kBsdNumberedDataValues = 20;

// These two captions name both the display styles and the layouts registered in bindBoth.
constexpr const wchar_t* kBsdPointLayout = L"Точечные значения";
constexpr const wchar_t* kBsdRangeLayout = L"Диапазонные значения";

constexpr const wchar_t* kBsdStationValue = L"Пикет - значение";
constexpr const wchar_t* kBsdStationElevation = L"Пикет - отметка на профиле";
constexpr const wchar_t* kBsdStartValue = L"Пикет начала - значение";
constexpr const wchar_t* kBsdStartElevation = L"Пикет начала - отметка на профиле";
constexpr const wchar_t* kBsdEndValue = L"Пикет конца - значение";
constexpr const wchar_t* kBsdEndElevation = L"Пикет конца - отметка на профиле";
constexpr const wchar_t* kBsdElevation = L"Отметка";
constexpr const wchar_t* kBsdElevationStart = L"Отметка начала";
constexpr const wchar_t* kBsdElevationEnd = L"Отметка конца";

// One offered field: the name that layout_FeatureGetValue compares against, and the value type
// whose default supplies its format.
struct BsdValueRow {
    const wchar_t* name;
    int type;
};
constexpr BsdValueRow kBsdPointValues[] = {
    {kBsdStationValue, TqSt::kValueStation},   {kBsdStationElevation, TqSt::kValueElevation},
    {kBsdElevation, TqSt::kValueElevation},    {kBsdElevationStart, TqSt::kValueElevation},
    {kBsdElevationEnd, TqSt::kValueElevation},
};
// The range fields replace the single station by a start and an end. The three stored elevations
// are offered for both kinds of row.
constexpr BsdValueRow kBsdRangeValues[] = {
    {kBsdStartValue, TqSt::kValueStation},     {kBsdStartElevation, TqSt::kValueElevation},
    {kBsdEndValue, TqSt::kValueStation},       {kBsdEndElevation, TqSt::kValueElevation},
    {kBsdElevation, TqSt::kValueElevation},    {kBsdElevationStart, TqSt::kValueElevation},
    {kBsdElevationEnd, TqSt::kValueElevation},
};

// One anchor position: the code stored in a label component and the caption it is offered under.
struct BsdLocationRow {
    unsigned code;
    const wchar_t* caption;
};
// Codes run in threes: top, middle and bottom line, and within each line start, middle and end.
// layout_FeatureGetLocation computes with this order, so a code cannot be moved without changing
// the arithmetic there.
constexpr BsdLocationRow kBsdLocations[] = {
    {80, L"Верхняя линия - начало сегмента"},   {81, L"Верхняя линия - середина сегмента"},
    {82, L"Верхняя линия - конец сегмента"},    {83, L"Средняя линия - начало сегмента"},
    {84, L"Средняя линия - середина сегмента"}, {85, L"Средняя линия - конец сегмента"},
    {86, L"Нижняя линия - начало сегмента"},    {87, L"Нижняя линия - середина сегмента"},
    {88, L"Нижняя линия - конец сегмента"},
};
// A point row offers the middle of each line only.
constexpr unsigned kBsdPointLocations[] = {81, 84, 87};

// The row the callbacks answer for; null when the context names none.
TqRsProfileStationDataValue* bsdValue() {
    const auto& d = TqDbProfileViewBandStyleSD::layout_data;
    // The index is checked on each call, because the static context outlives the drawing that set
    // it and the table may hold fewer rows than the index.
    if (!d.stationData || d.valueIndex < 0 || d.valueIndex >= d.stationData->count())
        return nullptr;
    return d.stationData->at(d.valueIndex);
}

// Horizontal drawing position of a station; the view must not be null.
double bsdX(TqDbProfileView* view, double station) {
    return view->transToAcad(station, 0.0, false).x;
}

// An inequality and not an exact match, so anything below the marker is unset too.
bool bsdUnset(double value) {
    return value <= kBsdNoValue;
}

// Returns the field's format string, which a text component holds as its contents. The temporary
// value belongs to this function, so the string is copied before the delete; a name without a
// default value gives an empty string.
CString bsdField(const wchar_t* name) {
    TqStValue* value = tqstDefaultValue(TqSt::kValueString, name);
    if (!value) return CString();
    const CString field = value->formatString();
    delete value;
    return field;
}

// Builds a text component showing the first data column, anchored to the labelled object at a code
// from kBsdLocations. The caller owns the result until it is passed to bsdAppend.
TqRsLabelEntityText* bsdText(const wchar_t* name, unsigned anchor, double height, double offsetX,
                             double offsetY, unsigned attachment) {
    auto* text = new TqRsLabelEntityText(nullptr);
    text->setName(name);
    text->contents() = bsdField(kBsdDataValue);
    text->anchorEntity() = CString(kBsdAnchor);
    text->anchorPoint() = anchor;
    text->height() = height;
    text->offsetX() = offsetX;
    text->offsetY() = offsetY;
    text->attachment() = attachment;
    text->color() = tqedStringToColor(kBsdColour);
    return text;
}

TqRsLabelEntityLine* bsdLine(const wchar_t* name, unsigned from, unsigned to) {
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity() = CString(kBsdAnchor);
    line->startPointAnchorPoint() = from;
    // Ties the second end to its own anchor as well, so that the line spans from one location code
    // to the other.
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(kBsdAnchor);
    line->endPointAnchorPoint() = to;
    line->color() = tqedStringToColor(kBsdColour);
    return line;
}

// Takes over the component whether or not it is accepted. The caller must finish setting it up
// before the call and not touch it afterwards, since it may already be deleted.
void bsdAppend(TqRsLabelLayout& layout, TqRsLabelEntity* component) {
    // A name the layout already holds is refused; the component is not leaked.
    if (!layout.append(component)) delete component;
}

// The data column a "Значение данных" field names: 0 for the plain name,
// n - 1 for "… n"; -1 when the name is not such a field or the number is
// not one.
int bsdDataColumn(const CString& name) {
    const CString plain(kBsdDataValue);
    if (name == plain) return 0;
    // Assumes the name begins with the plain text, which layout_FeatureGetValue checks before
    // calling.
    CString rest = name.Mid(plain.GetLength());
    rest.Trim();
    if (rest.IsEmpty()) return 0;
    int number = 0;
    if (!tqstStringToInteger(rest, number)) return -1;
    // "Значение данных 3" leaves "3" and gives column 2. The plain name and number 1 both give
    // column 0, while number 0 gives -1, which the caller rejects like a bad number.
    return number - 1;
}

}  // namespace

// One context for the whole class, as the callbacks are static and get no style object.
TqDbProfileViewBandStyleSD::LayoutData TqDbProfileViewBandStyleSD::layout_data;

TQBS_DEFINE_RX_CLASS(TqDbProfileViewBandStyleSD, L"TqDbProfileViewBandStyle", 0,
                     L"TQDBPROFILEVIEWBANDSTYLESD",
                     {TqPf::kModuleName, L"Стиль полоски пикетажных данных",
                      TqPf::kFillerTabsBlank})

TqDbProfileViewBandStyleSD::TqDbProfileViewBandStyleSD() {
    setHeight(8.0);
    setTitleTextContent(L"Пикетажные данные");
    bindBoth();
    // The single-station style is appended before the range style, the same order as component
    // numbers 3 and 4.
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(kBsdPointLayout), this, true, false));
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(CString(kBsdRangeLayout), this, true, false));
}

// The base is default-constructed and the assignment does the rest, so copying and binding follow
// one path for both operations.
TqDbProfileViewBandStyleSD::TqDbProfileViewBandStyleSD(const TqDbProfileViewBandStyleSD& other)
    : TqDbProfileViewBandStyle() {
    *this = other;
}

TqDbProfileViewBandStyleSD& TqDbProfileViewBandStyleSD::operator=(
    const TqDbProfileViewBandStyleSD& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // The base empties its registry, so each layout is registered once.
    TqDbProfileViewBandStyle::operator=(other);
    m_layoutStation = other.m_layoutStation;
    m_layoutRangeStation = other.m_layoutRangeStation;
    // Has to come after the layouts are copied: bind sets the owner, text style and feature set
    // for this object, whatever the copies brought along.
    bindBoth();
    return *this;
}

TqDbProfileViewBandStyleSD::~TqDbProfileViewBandStyleSD() = default;

// The caller owns the returned copy.
ZcRxObject* TqDbProfileViewBandStyleSD::clone() const {
    assertReadEnabled();
    return new TqDbProfileViewBandStyleSD(*this);
}

// A null or foreign object is refused with its own error code before anything in this style is
// changed.
Zcad::ErrorStatus TqDbProfileViewBandStyleSD::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    const auto* style = TqDbProfileViewBandStyleSD::cast(other);
    if (!style) return Zcad::eNotThatKindOfClass;
    assertWriteEnabled();
    *this = *style;
    return Zcad::eOk;
}

TqRsLabelLayout& TqDbProfileViewBandStyleSD::layoutStation() {
    assertReadEnabled();
    return m_layoutStation;
}

TqRsLabelLayout& TqDbProfileViewBandStyleSD::layoutRangeStation() {
    assertReadEnabled();
    return m_layoutRangeStation;
}

TqRsDisplayStyle* TqDbProfileViewBandStyleSD::displayStation() const {
    assertReadEnabled();
    return component(kBsdStation);
}

TqRsDisplayStyle* TqDbProfileViewBandStyleSD::displayRangeStation() const {
    assertReadEnabled();
    return component(kBsdRangeStation);
}

// ---- Bindings

void TqDbProfileViewBandStyleSD::bind(TqRsLabelLayout* layout, const CString& name, bool range) {
    // Registers the layout under its name and then rebuilds its whole feature set. Called again on
    // assignment, so it must give the same result when repeated.
    layoutAppend(layout, name, TqPf::kBandDrawLabelModeBoth);
    layout->useScale() = false;
    layout->setOwnerStyle(this);
    layout->textStyle() = textStyle();
    TqStFeatureData& data = layout->featureData();
    // Emptied first, otherwise a second binding would append each field and location again.
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    const auto values = [&data](const auto& rows) {
        for (const BsdValueRow& row : rows)
            data.valueAppend(tqstDefaultValue(row.type, row.name), 1, 0, 0);
    };
    if (range)
        values(kBsdRangeValues);
    else
        values(kBsdPointValues);
    data.valueAppend(tqstDefaultValue(TqSt::kValueString, kBsdDataValue), 1, 0, 0);
    // Offers numbers 1 to 20 beside the plain name. The limit concerns only what is offered: the
    // value callback accepts any number up to the table's column count.
    for (int n = 1; n <= kBsdNumberedDataValues; ++n) {
        const CString numbered = CString(kBsdDataValue) + L" " + tqstIntegerToString(n);
        data.valueAppend(tqstDefaultValue(TqSt::kValueString, numbered.GetString()), 1, 0, 0);
    }
    for (const BsdLocationRow& row : kBsdLocations) {
        // A range row starts as offered for all nine locations. For a single station only 81, 84
        // and 87 turn this true, since it has no start or end.
        bool offered = range;
        for (unsigned code : kBsdPointLocations) offered = offered || code == row.code;
        if (offered) data.locationAppend(CString(row.caption), row.code, false);
    }
}

void TqDbProfileViewBandStyleSD::connectToStationLayout(TqRsLabelLayout* layout,
                                                        const CString& name) {
    bind(layout, name, false);
}

void TqDbProfileViewBandStyleSD::connectToRangeStationLayout(TqRsLabelLayout* layout,
                                                             const CString& name) {
    bind(layout, name, true);
}

void TqDbProfileViewBandStyleSD::bindBoth() {
    connectToStationLayout(&m_layoutStation, CString(kBsdPointLayout));
    connectToRangeStationLayout(&m_layoutRangeStation, CString(kBsdRangeLayout));
}

// ---- Defaults

void TqDbProfileViewBandStyleSD::createDefault() {
    assertWriteEnabled();
    // Cleared before the defaults are added, because a component whose name is already present
    // would be refused.
    m_layoutStation.removeAll();
    m_layoutRangeStation.removeAll();
    // Single-station text hung from the middle of the top line (81) and turned by 90 degrees,
    // given in radians.
    TqRsLabelEntityText* point = bsdText(L"Значение", 81, 2.0, 0.0, -1.5, 5);
    point->angle() = tqutDegToRad(90.0);
    bsdAppend(m_layoutStation, point);
    // The two lines run from top to bottom at the start (80 to 86) and at the end (82 to 88), so
    // each range is bounded on both sides.
    bsdAppend(m_layoutRangeStation, bsdLine(L"Левая граница", 80, 86));
    bsdAppend(m_layoutRangeStation, bsdLine(L"Правая граница", 82, 88));
    bsdAppend(m_layoutRangeStation, bsdText(L"Значение", 84, 1.5, 1.0, -0.5, 4));
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileViewBandStyleSD::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The record is the base fields, this version number, the single-station layout and then the
    // range layout. dwgInFields reads in the same order, so a change here needs one there.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    m_layoutStation.dwgOutFields(filer);
    m_layoutRangeStation.dwgOutFields(filer);
    // The results of the two layout writes are not looked at singly; the filer's status reports a
    // failure of either.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileViewBandStyleSD::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A record with version 0 carries no layouts for this class, so the present ones stay.
    if (version < 1) return filer->filerStatus();
    // Read apart, so that a damaged record keeps the layouts.
    TqRsLabelLayout point, range;
    // The owner is set before reading, so the temporary layouts already belong to this style while
    // they are filled.
    point.setOwnerStyle(this);
    range.setOwnerStyle(this);
    point.dwgInFields(filer);
    range.dwgInFields(filer);
    es = filer->filerStatus();
    // On a failed read the temporaries are dropped and the members keep their contents, although
    // the base fields have been read by then.
    if (es != Zcad::eOk) return es;
    for (auto [layout, read] :
         {std::pair{&m_layoutStation, &point}, std::pair{&m_layoutRangeStation, &range}}) {
        // The feature set is this style's binding, not part of the record.
        const TqStFeatureData features = layout->featureData();
        *layout = *read;
        // Restores the features saved before the assignment. Without this the layout would carry
        // the feature data of the temporary, which was never bound to the callbacks.
        layout->featureData() = features;
        layout->setOwnerStyle(this);
    }
    return es;
}

// ---- Drawing

int TqDbProfileViewBandStyleSD::drawBand(ZcGiWorldDraw* draw, double bandBottom,
                                         TqDbProfileView* view, TqDbProfile* profile, double from,
                                         double to, TqRsProfileStationData* data,
                                         TqRsStyleSelector* selector, int index) {
    assertReadEnabled();
    // Returns 0 when this style has nothing to do: no draw object, a view that is not 2D, no
    // profile or a superimposed one. A missing view or table returns 1, like a finished band.
    if (!draw || !isView2D(draw)) return 0;
    if (!profile || profile->profileType() == TqPf::kProfileSuperimposed) return 0;
    if (!view || !data) return 1;
    // Filled before any layout is drawn, since the callbacks know the view, profile and band edges
    // only from here.
    LayoutData& d = layout_data;
    d.view = view;
    d.profile = profile;
    d.stationData = data;
    d.bandTopY = bandBottom + height();
    d.bandBottomY = bandBottom;
    // A negative index draws the whole table, otherwise just that row. With 10 rows, -1 covers 0
    // to 9 and 4 covers only row 4; an index past the end draws nothing because the loop also
    // checks the count.
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? data->count() - 1 : index;
    const bool range = data->isValueRange();
    for (int i = first; i <= last && i < data->count(); ++i) {
        TqRsProfileStationDataValue* row = data->at(i);
        if (!row || !row->visibility()) continue;
        // Must be set before drawLayout, as bsdValue finds the row through it.
        d.valueIndex = i;
        if (range) {
            const double s = row->realStartStation(profile);
            const double e = row->realEndStation(profile);
            if (bsdUnset(s) || bsdUnset(e)) continue;
            // Width of the range on the drawing, taken as an absolute value so that a view running
            // right to left works too. The selector below chooses by this width, not by the
            // station difference.
            const double length = std::fabs(bsdX(view, e) - bsdX(view, s));
            // Written as a negated comparison so that a width that is not a number is left out as
            // well.
            if (!(length > kBsdShortestRange)) continue;
            if (!view->isStationValid(s) || !view->isStationValid(e)) continue;
            // Both ends must lie within the drawn stretch; a range crossing its edge is dropped,
            // not clipped. For 100 to 200, a range from 190 to 210 is not drawn.
            if (!inRange(s, from, to) || !inRange(e, from, to)) continue;
            if (!shows(kBsdRangeStation, view)) continue;
            ZcDbObjectId chosen;
            // Without an active selector, or when it finds no style for this width, the row falls
            // through to this style's own range layout.
            if (selector && selector->useSelector() && selector->getStyleId(length, chosen)) {
                // The chosen style draws with this row's context; one that
                // does not open leaves the row undrawn.
                if (chosen == objectId()) {
                    // When the selector names this very style, its layout is used directly instead
                    // of opening the object again.
                    m_layoutRangeStation.drawLayout(draw, view);
                    continue;
                }
                ZcDbObjectPointer<TqDbProfileViewBandStyleSD> other(chosen, ZcDb::kForRead);
                if (other.openStatus() == Zcad::eOk)
                    other->m_layoutRangeStation.drawLayout(draw, view);
                // Skips the row's own layout below, so a row handed to the selector is not drawn
                // twice.
                continue;
            }
            m_layoutRangeStation.drawLayout(draw, view);
        } else {
            const double station = row->realStation(profile);
            // The unset test comes first, so the view is not asked about a station that was never
            // given.
            if (bsdUnset(station) || !view->isStationValid(station)) continue;
            if (!inRange(station, from, to) || !shows(kBsdStation, view)) continue;
            m_layoutStation.drawLayout(draw, view);
        }
    }
    return 1;
}

// ---- Feature callbacks

int TqDbProfileViewBandStyleSD::layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                                          const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    TqRsProfileStationDataValue* row = bsdValue();
    if (!row || !d.view) return 0;
    // Halfway up the band: with the bottom at 50 and the default height of 8 the middle line is at
    // 54.
    const double middleY = d.bandBottomY + std::fabs(d.bandTopY - d.bandBottomY) * 0.5;
    const auto lineY = [&](unsigned line) {
        return line == 0 ? d.bandTopY : line == 1 ? middleY : d.bandBottomY;
    };
    TqRsProfileStationData* parent = row->parentData();
    // The kind of row is asked of its parent table; a row without a parent is placed as a single
    // station.
    if (parent && parent->isValueRange()) {
        // Also protects the unsigned subtraction below, which would wrap to a huge number for a
        // code under 80.
        if (code < 80 || code > 88) return 0;
        const double s = row->realStartStation(d.profile);
        const double e = row->realEndStation(d.profile);
        if (bsdUnset(s) || bsdUnset(e)) return 0;
        const double xs = bsdX(d.view, s), xe = bsdX(d.view, e);
        // The remainder picks the column and the quotient the line. Code 85 gives 5 % 3 = 2 and 5
        // / 3 = 1, the end of the range on the middle line.
        const unsigned column = (code - 80) % 3;
        const double x = column == 0 ? xs : column == 2 ? xe : xs + std::fabs(xe - xs) * 0.5;
        point.set(x, lineY((code - 80) / 3));
        return 1;
    }
    if (code != 81 && code != 84 && code != 87) return 0;
    const double station = row->realStation(d.profile);
    if (bsdUnset(station)) return 0;
    // 81, 84 and 87 become 0, 1 and 2, the top, middle and bottom line, at the station itself.
    point.set(bsdX(d.view, station), lineY((code - 81) / 3));
    return 1;
}

// Tries the station fields first, then the stored elevations, then the data columns. Returns 0
// when the row or its value is missing.
int TqDbProfileViewBandStyleSD::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                       const TqStValue* format) {
    const LayoutData& d = layout_data;
    TqRsProfileStationDataValue* row = bsdValue();
    if (!row) return 0;
    TqRsProfileStationData* data = d.stationData;
    // Finds the station a field refers to. The value field and the profile elevation field of one
    // station share a branch, and false means the name is not tied to a station.
    const auto station = [&](const CString& key, double& at) {
        if (key == kBsdStationValue || key == kBsdStationElevation) {
            at = row->realStation(d.profile);
            return true;
        }
        if (key == kBsdStartValue || key == kBsdStartElevation) {
            at = row->realStartStation(d.profile);
            return true;
        }
        if (key == kBsdEndValue || key == kBsdEndElevation) {
            at = row->realEndStation(d.profile);
            return true;
        }
        return false;
    };
    double at = kBsdNoValue;
    if (station(name, at)) {
        if (name == kBsdStationValue || name == kBsdStartValue || name == kBsdEndValue) {
            // The station text clones the format; it is not changed.
            value = TqMtProfile::stationToStringProfile(at, const_cast<TqStValue*>(format));
            return 1;
        }
        // An unset station is stopped here, before the profile is asked for an elevation at -1e20.
        if (!d.profile || bsdUnset(at)) return 0;
        const double elevation = d.profile->elevationAt(at);
        if (bsdUnset(elevation)) return 0;
        value = elevation;
        return 1;
    }
    // An elevation never set is no value: the label would print -1e20.
    const auto stored = [&](bool used, double number) {
        if (!used || bsdUnset(number)) return 0;
        value = number;
        return 1;
    };
    // These elevations are stored in the row; the fields handled above compute theirs from the
    // profile.
    if (name == kBsdElevation) return stored(data->useElevation(), row->elevation());
    if (name == kBsdElevationStart) return stored(data->useStartElevation(), row->startElevation());
    if (name == kBsdElevationEnd) return stored(data->useEndElevation(), row->endElevation());
    const int found = name.Find(kBsdDataValue);
    // A name without the data text is not one of these fields: it returns 1 with value unchanged.
    // The text further inside a name gives 0, so only names beginning with it go on to
    // bsdDataColumn.
    if (found < 0) return 1;
    if (found > 0) return 0;
    const int column = bsdDataColumn(name);
    // Fields are offered up to number 20 whatever the table holds, so a number beyond its columns
    // ends here without a value.
    if (column < 0 || column >= data->columnCount()) return 0;
    const CString text = row->valueDisplay(column);
    if (text == kBsdUnsetText) return 0;
    value = text;
    return 1;
}
