// How a label generator draws: it finds the places of its kind along the
// alignment (its ends, the major stations with the minor ones of its minor
// generators, the joints of the plan's elements, the station equations),
// writes each place into the layout record and draws one label there
// through its label style, whose fields and anchors read the record back
// through the callbacks below.
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "com/colevariant.h"
#include "../internal/tqaglabelfeatures.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqrsalignmentgenerator.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgiworlddraw.h"

// One record shared by all generators, because the feature callbacks are static and get no
// generator or alignment passed in. Only one generation can use it at a time: generateLabels()
// fills it, the drawing methods rewrite the place before each label, and it is cleared at the end.
TqRsAlignmentGenerator::LayoutData TqRsAlignmentGenerator::layout_data;

namespace {

// Numbers at or below this are the no value -1e20.
constexpr double kGeneratorUnsetBelow = -1e19;

// One value a label style can show. The name is also the key the value callbacks compare with, so
// a name changed in a table must be changed in the callback that answers it; the type goes to
// tqstDefaultValue().
struct GeneratorFeature {
    const wchar_t* name;
    int type;
};

// The station set; the profile geometry point set leaves out the
// kilometre number and the two differences.
constexpr GeneratorFeature kGeneratorStationFeatures[] = {
    {L"Номер километра", 0},
    {L"Значение пикета", 11},
    {L"Координата - Восток", 4},
    {L"Координата - Север", 4},
    {L"Направление", 7},
    {L"Перпендикуляр", 7},
    {L"Название Профиля 1", 1},
    {L"Отметка Профиля 1", 5},
    {L"Уклон Профиля 1", 10},
    {L"Название Профиля 2", 1},
    {L"Отметка Профиля 2", 5},
    {L"Уклон Профиля 2", 10},
    {L"Разность отметок Профиль 1 - Профиль 2", 5},
    {L"Разность отметок Профиль 2 - Профиль 1", 5},
};

// Names from the PVI's elevation onward, and the profile's name and description, are answered only
// while a kProfilePVI generator is drawing; station, coordinates and directions go through the
// common path at the end of layout_FeatureGetValue().
constexpr GeneratorFeature kGeneratorPVIFeatures[] = {
    {L"Значение пикета", 11},
    {L"Координата - Восток", 4},
    {L"Координата - Север", 4},
    {L"Направление", 7},
    {L"Перпендикуляр", 7},
    {L"Название профиля", 1},
    {L"Описание профиля", 1},
    {L"Отметка точки перелома", 5},
    {L"Входной уклон", 10},
    {L"Выходной уклон", 10},
    {L"Разность уклонов", 10},
    {L"Длина входного уклона", 3},
    {L"Длина выходного уклона", 3},
    {L"Расстояние до предыдущего пикета", 3},
    {L"Расстояние до следующего пикета", 3},
    {L"Отметка на кривой", 5},
    {L"Радиус кривой", 3},
    {L"Длина кривой", 3},
    {L"Угол кривой", 6},
    {L"Кривизна", 2},
    {L"Тангенс", 3},
    {L"Длина хорды", 3},
    {L"Домер", 3},
    {L"Биссектриса", 3},
};

// The spelling of these names is what layout_FeatureGetValue() compares with, so both places must
// keep it letter for letter.
constexpr GeneratorFeature kGeneratorEquationFeatures[] = {
    {L"Номер пикета начала", 0}, {L"Растояние до точки начала", 3},
    {L"Номер пикета конца", 0},  {L"Растояние до точки конца", 3},
    {L"Длина пикета", 3},
};

// An anchor offered to label styles. The number is what layout_FeatureGetLocation() switches on.
struct GeneratorLocation {
    const wchar_t* caption;
    unsigned int number;
};

constexpr GeneratorLocation kGeneratorStationLocations[] = {{L"Точка пикета", 10}};
constexpr GeneratorLocation kGeneratorEquationLocations[] = {
    {L"Начало резаного пикета", 30},
    {L"Середина резаного пикета", 31},
    {L"Конец резаного пикета", 32},
};

// Null when there are no host application services.
ZcDbDatabase* generatorWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Empties the features, installs the generator's callbacks, appends the
// values and locations and attaches the expression storage of the kind.
template <std::size_t Values, std::size_t Locations>
void generatorConnect(TqStFeatureData& data, const GeneratorFeature (&values)[Values],
                      const GeneratorLocation (&locations)[Locations], TqAg::StyleType storage,
                      bool skipStationOnly = false) {
    // Emptying first lets a style be connected again and again without its values and locations
    // piling up.
    data.removeAll();
    data.setFeatureGetLocationFunc(&TqRsAlignmentGenerator::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&TqRsAlignmentGenerator::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&TqRsAlignmentGenerator::layout_FeatureGetDirection);
    for (const GeneratorFeature& feature : values) {
        const CString name(feature.name);
        // Find() returning 0 means the name begins with this text, so one test drops both
        // elevation differences. With the kilometre number, 3 of the 14 station values go and 11
        // remain.
        if (skipStationOnly && (name == L"Номер километра" || name.Find(L"Разность отметок") == 0))
            continue;
        data.valueAppend(tqstDefaultValue(feature.type, feature.name), 1, 0, 0);
    }
    for (const GeneratorLocation& location : locations)
        data.locationAppend(location.caption, location.number, false);
    data.expressionStorageAttach(
        TqAgStyleManager::styleExpressionStorage(storage, generatorWorkingDatabase()));
}

// A style or marker style of the generator opened for read; null when it
// does not open. A label style that does not open is said once, rather
// than stopping every regeneration of the drawing.
template <class Style>
Style* generatorOpen(const ZcDbObjectId& id, bool report) {
    // A style that is returned is open for read, and the caller must close it on every path.
    Style* style = nullptr;
    if (!id.isNull() && zcdbOpenObject(style, id, ZcDb::kForRead) == Zcad::eOk && style)
        return style;
    // The flag is static in the template, so there is one per style class, and it stays set for
    // the life of the module. After the first message, other label styles that fail to open are
    // skipped silently. A null id counts as a failure too.
    static bool reported = false;
    if (report && !reported) {
        reported = true;
        zcutPrintf(
            L"\nTqAlignmentObjects: a label style of an alignment's label generator "
            L"cannot be opened; its labels are left out\n");
    }
    return nullptr;
}

// One label at the place the layout record holds, through an empty label
// record, with the marker of generated labels.
void generatorDrawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, TqDbAlignment* alignment) {
    // The marker has to be set before the label is drawn, since the traits apply to the geometry
    // that follows them.
    draw->subEntityTraits().setSelectionMarker(
        static_cast<ZcGsMarker>(TqRsAlignmentGenerator::kLabelMarker));
    TqRsLabel label(nullptr);
    label.drawLabel(draw, style, alignment);
}

// The marker of the marker style at a point of the plan, turned to the
// direction there; nothing when the style does not open.
void generatorDrawMarker(ZcGiWorldDraw* draw, const ZcDbObjectId& markerStyle,
                         const ZcGePoint2d& point, double angle) {
    TqDbMarkerStyle* marker = generatorOpen<TqDbMarkerStyle>(markerStyle, false);
    if (!marker) return;
    marker->drawMarkerAtPosition(draw, ZcGePoint3d(point.x, point.y, 0.0), angle);
    marker->close();
}

// The marker stands on the alignment itself, at offset 0, and turns with the plan's tangent. For a
// direction of (0, 1) the angle is atan2(1, 0), a quarter turn.
void generatorMarkerAt(ZcGiWorldDraw* draw, const ZcDbObjectId& markerStyle,
                       TqDbAlignment* alignment, double station) {
    if (markerStyle.isNull()) return;
    const ZcGeVector2d along = alignment->plan().direction(station);
    generatorDrawMarker(draw, markerStyle, alignment->pointLocation(station, 0.0),
                        std::atan2(along.y, along.x));
}

// The profiles the labels show, open while the kind draws.
struct GeneratorProfiles {
    // Opens the profiles straight into the shared layout record, where the callbacks look for
    // them. An id that is null or does not open leaves a null pointer, and the callers decide
    // whether the kind can do without it.
    GeneratorProfiles(const ZcDbObjectId& first, const ZcDbObjectId& second) {
        TqRsAlignmentGenerator::layout_data.profile1 = open(first);
        TqRsAlignmentGenerator::layout_data.profile2 = open(second);
    }
    // Runs when the drawing method returns, on its early returns too, and so before
    // generateLabels() clears the record. If the record were cleared first, the pointers would be
    // lost and the profiles would stay open.
    ~GeneratorProfiles() {
        for (TqDbStyleEntity** profile : {&TqRsAlignmentGenerator::layout_data.profile1,
                                          &TqRsAlignmentGenerator::layout_data.profile2}) {
            if (*profile) (*profile)->close();
            *profile = nullptr;
        }
    }
    // The open profiles belong to the shared record, so the end of a copy would close them while
    // the first holder still draws with them.
    GeneratorProfiles(const GeneratorProfiles&) = delete;
    GeneratorProfiles& operator=(const GeneratorProfiles&) = delete;
    static TqDbStyleEntity* open(const ZcDbObjectId& id) {
        TqDbStyleEntity* profile = nullptr;
        if (id.isNull() || zcdbOpenObject(profile, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
        return profile;
    }
};

// The station number the alignment's stationing gives a station; false
// when it gives none.
bool generatorStationNumber(TqDbAlignment* alignment, double station, int& number) {
    // Filled by externalStation() but not used; only the whole station number matters here.
    double plus = 0.0;
    const bool borrowed = alignment->useStationAlignment();
    // With a borrowed stationing the length is first converted to the station alignment, and
    // equations, index switch and index must then all come from that alignment as well. Mixing the
    // two sources would number a length by the wrong stationing.
    const double length = borrowed ? alignment->convertLength(station, true) : station;
    // The conversion can give the no value; it must not be numbered as a station.
    if (length <= kGeneratorUnsetBelow) return false;
    const TqStStationEquations& equations =
        borrowed ? alignment->stationAlignmentEquations() : alignment->equations();
    const bool byIndex =
        borrowed ? alignment->stationAlignmentUseStationIndex() : alignment->useStationIndex();
    if (byIndex) {
        const double index =
            borrowed ? alignment->stationAlignmentStationIndex() : alignment->stationIndex();
        return equations.externalStation(length, number, plus, index, ZcGeContext::gTol);
    }
    // The same delimiter type 1 is passed to getStationLength() when the stations are gathered, so
    // that numbers and stations follow one division.
    return equations[static_cast<TqSt::StationDelimiterDigitType>(1)].externalStation(
        length, number, plus, ZcGeContext::gTol);
}

bool generatorStyleVisible(TqDbLabelStyle* style) {
    return style->visibility().value();
}

// The values of the PI being labelled, as the PI label records compute them.
tqag::LabelDrawContext& generatorPIContext() {
    // Static because layout_FeatureGetValuePI() gets no context passed in. generateLabelPI() fills
    // it for each PI and resets it before and after its run.
    static tqag::LabelDrawContext context;
    return context;
}

// The sixteen arrays the profiles module fills per PVI, in its order.
struct GeneratorPVIArrays {
    // Array 0 holds the stations, and arrays 1 to 15 hold the values in the order of the field
    // list in generatorFillPVI(). Index i is the same PVI in each array.
    static constexpr int kCount = 16;
    ZcArray<double> a[kCount];
    bool fill(ZcDbObject* profile) {
        const TqAgObjectsApp* app = tqagApplication();
        // Without the application object or the registered function there is no PVI data, and the
        // caller draws nothing.
        if (!app || !app->getProfileDataPVIFunc) return false;
        if (!app->getProfileDataPVI(profile, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7],
                                    &a[8], &a[9], &a[10], &a[11], &a[12], &a[13], &a[14], &a[15]))
            return false;
        // at() does not check its index, and the callers count by array 0 alone, so a set of
        // arrays with differing lengths is refused as a whole.
        for (const ZcArray<double>& array : a)
            if (array.length() != a[0].length()) return false;
        return true;
    }
    double at(int array, int i) const { return a[array][i]; }
};

// The PVI's values into the layout record; the distances to the major
// stations around it, none on a major station or outside them.
void generatorFillPVI(const GeneratorPVIArrays& pvi, int i, const ZcArray<double>& majors) {
    TqRsAlignmentGenerator::LayoutData& d = TqRsAlignmentGenerator::layout_data;
    const double station = pvi.at(0, i);
    d.station = station;
    // The order must match the arrays, shifted by one because array 0 is the station: array 1 goes
    // to pviElevation, array 2 to pviGradeIn, and array 15 to pviExternal. A field put in the
    // wrong place would show another field's value without any error.
    double* fields[] = {&d.pviElevation,       &d.pviGradeIn,        &d.pviGradeOut,
                        &d.pviGradeDifference, &d.pviLengthIn,       &d.pviLengthOut,
                        &d.pviCurveElevation,  &d.pviCurveRadius,    &d.pviCurveLength,
                        &d.pviCurveAngle,      &d.pviCurvature,      &d.pviTangent,
                        &d.pviChord,           &d.pviMiddleOrdinate, &d.pviExternal};
    for (int k = 0; k < 15; ++k) *fields[k] = pvi.at(k + 1, i);
    // The record still holds the distances of the PVI before this one, so they are set to no value
    // first, and the early return below leaves them that way.
    d.pviDistancePrevious = -1e20;
    d.pviDistanceNext = -1e20;
    for (int k = 0; k < majors.length(); ++k)
        if (majors[k] == station) return;
    // Looks for the neighbouring pair of major stations around the PVI. With majors at 0, 100 and
    // 200, a PVI at 130 gets 30 back and 70 ahead; one at exactly 100 has already returned, and
    // one at 250 finds no pair and has neither distance.
    for (int k = 0; k + 1 < majors.length(); ++k) {
        if (majors[k] < station && station < majors[k + 1]) {
            d.pviDistancePrevious = station - majors[k];
            d.pviDistanceNext = majors[k + 1] - station;
            return;
        }
    }
}

// The PVI case of a grade: 0 horizontal, 1 uphill, 2 downhill.
int generatorGradeKind(double grade) {
    // Only a grade of exactly 0 is horizontal, with no tolerance: 0.0001 is already uphill.
    return grade == 0.0 ? 0 : grade > 0.0 ? 1 : 2;
}

}  // namespace

// ---- Connection of label styles

void TqRsAlignmentGenerator::connectToLabelStyleDataStation(TqStFeatureData& data) {
    generatorConnect(data, kGeneratorStationFeatures, kGeneratorStationLocations,
                     TqAg::kStyleLabelStation);
}

void TqRsAlignmentGenerator::connectToLabelStyleDataHGP(TqStFeatureData& data) {
    // Geometry points offer the same values and the same single anchor as stations, and share
    // their expression storage.
    connectToLabelStyleDataStation(data);
}

void TqRsAlignmentGenerator::connectToLabelStyleDataEquation(TqStFeatureData& data) {
    generatorConnect(data, kGeneratorEquationFeatures, kGeneratorEquationLocations,
                     TqAg::kStyleLabelEquation);
}

void TqRsAlignmentGenerator::connectToLabelStyleDataProfileVGP(TqStFeatureData& data) {
    // The last argument leaves out the values that belong to stations only.
    generatorConnect(data, kGeneratorStationFeatures, kGeneratorStationLocations,
                     TqAg::kStyleLabelProfileVGP, true);
}

void TqRsAlignmentGenerator::connectToLabelStyleDataProfilePVI(TqStFeatureData& data) {
    generatorConnect(data, kGeneratorPVIFeatures, kGeneratorStationLocations,
                     TqAg::kStyleLabelProfilePVI);
}

void TqRsAlignmentGenerator::connectToLabelStyleDataPI(TqStFeatureData& data) {
    data.removeAll();
    data.setFeatureGetLocationFunc(&TqRsAlignmentGenerator::layout_FeatureGetLocation);
    // The one kind with a value callback of its own; its values come from the PI context and not
    // from the layout record.
    data.setFeatureGetValueFunc(&TqRsAlignmentGenerator::layout_FeatureGetValuePI);
    data.setFeatureGetDirectionFunc(&TqRsAlignmentGenerator::layout_FeatureGetDirection);
    // The PI records' table without the point's own name and description,
    // the alignment's name and description first.
    for (const wchar_t* name :
         {L"Название трассы", L"Описание трассы", L"Значение пикета", L"Значение смещения"}) {
        // The type follows the name: 11 for the station value, 3 for the offset and 1 for the two
        // texts.
        const int type = CString(name) == L"Значение пикета"     ? 11
                         : CString(name) == L"Значение смещения" ? 3
                                                                 : 1;
        data.valueAppend(tqstDefaultValue(type, name), 1, 0, 0);
    }
    const ZcArray<tqag::LabelFeature> table = tqag::labelFeatureTable(TqAg::kStyleLabelPI);
    // Rows 0 to 5 of the shared table are skipped, as the four values above stand at the head
    // instead. A change to the first rows of that table has to be matched by this start index.
    for (int i = 6; i < table.length(); ++i)
        data.valueAppend(tqstDefaultValue(table[i].valueKind, table[i].key.GetString()), 1, 0, 0);
    // Anchor 20 is the PI itself; 21 is the point on the alignment at the PI's station.
    data.locationAppend(L"Вершина угла", 20, false);
    data.locationAppend(L"Точка на трассе", 21, false);
    data.expressionStorageAttach(
        TqAgStyleManager::styleExpressionStorage(TqAg::kStyleLabelPI, generatorWorkingDatabase()));
}

// Must run before a label is drawn with the style, because the style gets its values, anchors and
// direction from the callbacks installed here. The drawing methods pair it with
// disconnectFromLabelStyle() before they close the style.
void TqRsAlignmentGenerator::connectToLabelStyle(TqDbLabelStyle* style) const {
    if (!style) return;
    TqStFeatureData::coordinateReferenceInit(style->layout().coordinateReference(),
                                             style->layout().coordinateUCSName());
    TqStFeatureData& data = style->featureData();
    switch (m_type) {
        case kStartEnd:
        case kStationMajor:
        case kStationMinor:
        case kHGP:
            connectToLabelStyleDataStation(data);
            break;
        case kEquation:
            connectToLabelStyleDataEquation(data);
            break;
        case kPI:
            connectToLabelStyleDataPI(data);
            break;
        case kProfilePVI:
            connectToLabelStyleDataProfilePVI(data);
            break;
        case kProfileVGP:
        case kProfileExtremum:
            connectToLabelStyleDataProfileVGP(data);
            break;
        // An unknown kind leaves the style's features as they were.
        default:
            break;
    }
}

void TqRsAlignmentGenerator::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

// ---- Generation

void TqRsAlignmentGenerator::generateLabels(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const {
    assertReadEnabled();
    // Nothing has been written to the layout record yet, so these cases need no clearing.
    if (!draw || !alignment || !visibility()) return;
    // The callbacks ask this generator for its kind, to choose the direction and to answer the PVI
    // values.
    layout_data.generator = this;
    layout_data.alignment = alignment;
    switch (m_type) {
        case kStartEnd:
        case kStationMajor:
            generateLabelStation(draw, alignment);
            break;
        case kHGP:
            generateLabelHGP(draw, alignment);
            break;
        case kPI:
            generateLabelPI(draw, alignment);
            break;
        case kEquation:
            generateLabelEquation(draw, alignment);
            break;
        case kProfilePVI:
            generateLabelProfilePVI(draw, alignment);
            break;
        case kProfileVGP:
            generateLabelProfileVGP(draw, alignment);
            break;
        case kProfileExtremum:
            generateLabelProfileExtremum(draw, alignment);
            break;
        // Minor stations end up here and draw nothing by themselves; their major generator draws
        // them in generateLabelStation().
        default:
            break;
    }
    // The method called above has returned by now, so its GeneratorProfiles has already closed the
    // profiles. Clearing also makes the value and location callbacks answer 0 outside a
    // generation.
    layout_data.clear();
}

// Serves two kinds. The start-end kind labels the two ends and returns; the major kind labels the
// whole stations, some with the kilometre style, and then the stations of each minor generator.
void TqRsAlignmentGenerator::generateLabelStation(ZcGiWorldDraw* draw,
                                                  TqDbAlignment* alignment) const {
    const TqRsAlignmentPlan& plan = alignment->plan();
    const double s0 = plan.startStation();
    const double s1 = plan.endStation();
    const GeneratorProfiles profiles(profile1Work(), profile2Work());
    TqDbLabelStyle* style = generatorOpen<TqDbLabelStyle>(styleId(), true);
    // Without this style the minor stations are not drawn either.
    if (!style) return;
    if (m_type == kStartEnd) {
        if (generatorStyleVisible(style)) {
            connectToLabelStyle(style);
            for (double station : {s0, s1}) {
                // An end outside the generator's range gets no label.
                if (!isValueValid(station)) continue;
                layout_data.station = station;
                generatorDrawLabel(draw, style, alignment);
            }
            disconnectFromLabelStyle(style);
            if (!m_markerStyle.isNull()) {
                generatorDrawMarker(draw, m_markerStyle, plan.startPoint(), plan.startDirection());
                generatorDrawMarker(draw, m_markerStyle, plan.endPoint(), plan.endDirection());
            }
        }
        style->close();
        return;
    }
    TqDbLabelStyle* kilometreStyle = nullptr;
    if (m_useKilometreStyle && !m_kilometreStyle.isNull()) {
        kilometreStyle = generatorOpen<TqDbLabelStyle>(m_kilometreStyle, true);
        if (!kilometreStyle) {
            style->close();
            return;
        }
        // Both styles stay connected while the stations are drawn, as the loop changes from one to
        // the other station by station.
        connectToLabelStyle(kilometreStyle);
    }
    if (generatorStyleVisible(style)) {
        connectToLabelStyle(style);
        // The whole stations of the stationing, whatever this generator's step.
        ZcArray<double> stations;
        alignment->getStationLength(stations, 0, 0, 5.0,
                                    static_cast<TqSt::StationDelimiterDigitType>(1));
        for (double station : stations) {
            // The plan's two ends are left out because they are the stations a start-end generator
            // labels. The no value is tested as well, so that it is never taken for a place.
            if (station <= kGeneratorUnsetBelow || station == s0 || station == s1 ||
                !isValueValid(station))
                continue;
            bool kilometre = false;
            int number = 0;
            // A ratio of 0 gives no kilometres at all.
            if (generatorStationNumber(alignment, station, number) && m_kilometreRatio != 0) {
                // With a ratio of 10, station number 25 gives kilometre 2 and remainder 5, so it
                // takes the ordinary style; number 30 gives kilometre 3 with no remainder and
                // takes the kilometre style, if that is in use. The ratio is tested for 0 first
                // because it divides here.
                layout_data.kilometreNumber = number / m_kilometreRatio;
                kilometre = m_useKilometreStyle && number % m_kilometreRatio == 0;
            }
            layout_data.station = station;
            generatorDrawLabel(draw, kilometre && kilometreStyle ? kilometreStyle : style,
                               alignment);
            generatorMarkerAt(draw, m_markerStyle, alignment, station);
        }
        disconnectFromLabelStyle(style);
    }
    // Outside the visibility test because the kilometre style was connected before it; a hidden
    // major style must still release it.
    if (kilometreStyle) {
        disconnectFromLabelStyle(kilometreStyle);
        kilometreStyle->close();
    }
    style->close();
    // Reached with a hidden major style too: a minor generator depends on its own visibility and
    // its own style's. The layout record still names the major generator, so the callbacks see the
    // major kind here.
    for (int i = 0; i < m_minors.length(); ++i) {
        const TqRsAlignmentGenerator* minor = m_minors[i];
        ZcArray<double> stations;
        alignment->getStationLength(stations, 0, 1, minor->step(),
                                    static_cast<TqSt::StationDelimiterDigitType>(1));
        TqDbLabelStyle* minorStyle = generatorOpen<TqDbLabelStyle>(minor->styleId(), true);
        // One minor whose style does not open does not stop the others.
        if (!minorStyle) continue;
        connectToLabelStyle(minorStyle);
        if (generatorStyleVisible(minorStyle) && minor->visibility()) {
            for (double value : stations) {
                // Only negative entries are taken as minor stations here, and the sign is then
                // dropped: -120 is drawn at 120, while 100 is passed over. The no value -1e20 is
                // negative as well, hence the second test.
                if (!(value < 0.0) || value <= kGeneratorUnsetBelow) continue;
                const double station = std::fabs(value);
                // The major generator's range bounds its minor stations.
                if (station == s0 || station == s1 || !isValueValid(station)) continue;
                layout_data.station = station;
                generatorDrawLabel(draw, minorStyle, alignment);
                generatorMarkerAt(draw, minor->markerStyleId(), alignment, station);
            }
        }
        disconnectFromLabelStyle(minorStyle);
        minorStyle->close();
    }
}

// Labels the joints between plan elements, either with one style for all or with a style chosen by
// the kinds of the elements on both sides. Directions are stored with each point, since at these
// points the direction callback answers the stored angle and not the plan's tangent.
void TqRsAlignmentGenerator::generateLabelHGP(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const {
    ZcArray<double> stations, directions;
    ZcArray<int> kinds;
    if (!alignment->plan().getHorizontalGeometryPoints(stations, &directions, &kinds,
                                                       m_flipDirectionForHGP ? 1 : 0))
        return;
    // Two ends and at least one joint are needed, and each station needs its direction, because
    // both lists are trimmed and read by the same index.
    if (stations.length() < 3 || directions.length() != stations.length()) return;
    // The plan's ends are not geometry points.
    stations.removeAt(stations.length() - 1);
    // Stations 0, 50, 120 and 200 become 50 and 120. The list of kinds is not trimmed: it is read
    // per element, so after the trimming joint i lies between kinds[i] and kinds[i + 1].
    stations.removeAt(0);
    directions.removeAt(directions.length() - 1);
    directions.removeAt(0);
    const GeneratorProfiles profiles(profile1Work(), profile2Work());
    auto drawPoint = [&](TqDbLabelStyle* style, int i) {
        layout_data.station = stations[i];
        layout_data.direction = directions[i];
        generatorDrawLabel(draw, style, alignment);
        generatorMarkerAt(draw, m_markerStyle, alignment, stations[i]);
    };
    if (m_useStyleCaseHGP) {
        for (int i = 0; i < stations.length(); ++i) {
            // Skips a joint that is out of range or has no kind recorded for the element after it.
            if (!isValueValid(stations[i]) || i + 1 >= kinds.length()) continue;
            const int before = kinds[i];
            const int after = kinds[i + 1];
            // Other kinds would give an index of some other case: 0 and 4 would make 4, which is
            // curve to curve.
            if (before < 0 || before > 2 || after < 0 || after > 2) continue;
            // A list shorter than its nine cases answers null for the missing ones.
            TqDbLabelStyle* style =
                generatorOpen<TqDbLabelStyle>(styleIdHGPAt(3 * before + after), false);
            if (!style) continue;
            if (generatorStyleVisible(style)) {
                // Connected for each point, as the next joint may use another style, and
                // disconnected before the style is closed.
                connectToLabelStyle(style);
                drawPoint(style, i);
                disconnectFromLabelStyle(style);
            }
            style->close();
        }
        return;
    }
    TqDbLabelStyle* style = generatorOpen<TqDbLabelStyle>(styleId(), true);
    if (!style) return;
    if (generatorStyleVisible(style)) {
        connectToLabelStyle(style);
        for (int i = 0; i < stations.length(); ++i)
            if (isValueValid(stations[i])) drawPoint(style, i);
        disconnectFromLabelStyle(style);
    }
    style->close();
}

// Draws one label for each station equation. No profiles are opened and no markers drawn; the
// labels take their anchors and values from the two ends written into the layout record.
void TqRsAlignmentGenerator::generateLabelEquation(ZcGiWorldDraw* draw,
                                                   TqDbAlignment* alignment) const {
    TqDbLabelStyle* style = generatorOpen<TqDbLabelStyle>(styleId(), true);
    if (!style) return;
    if (generatorStyleVisible(style)) {
        connectToLabelStyle(style);
        // Equations of a borrowed stationing are the station alignment's.
        if (!(alignment->useEquations() && alignment->useStationAlignment())) {
            const TqStStationEquation& equation =
                alignment->equations()[static_cast<TqSt::StationDelimiterDigitType>(1)];
            for (int i = 0; i < equation.count(); ++i) {
                const TqStStationEquation::Value entry = equation.at(i);
                // An entry is drawn only if it is not implicit and both of its ends are in the
                // generator's range, so one that is cut by the range is left out.
                if (entry.isImplicit || !isValueValid(entry.startLength) ||
                    !isValueValid(entry.endLength))
                    continue;
                // These four fields feed anchors 30 to 32 and the equation values; the start
                // station also decides the label's direction.
                layout_data.equationStartNumber = entry.startNumber;
                layout_data.equationStartStation = entry.startLength;
                layout_data.equationEndNumber = entry.endNumber;
                layout_data.equationEndStation = entry.endLength;
                generatorDrawLabel(draw, style, alignment);
            }
        }
        disconnectFromLabelStyle(style);
    }
    style->close();
}

// Labels each PI from two places that must agree: the layout record serves anchors and direction,
// and the static PI context serves the values. Both are filled before the label is drawn.
void TqRsAlignmentGenerator::generateLabelPI(ZcGiWorldDraw* draw, TqDbAlignment* alignment) const {
    const TqRsAlignmentPlan& plan = alignment->plan();
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    if (!plan.isValid() || !plan.getTangentIntersectionPoints(records, 1, 0, 0)) return;
    const GeneratorProfiles profiles(profile1Work(), profile2Work());
    tqag::LabelDrawContext& pi = generatorPIContext();
    // Done before the style is opened, so nothing of an earlier run is left whichever way this
    // method returns.
    pi.reset();
    TqDbLabelStyle* style = generatorOpen<TqDbLabelStyle>(styleId(), true);
    if (!style) return;
    if (generatorStyleVisible(style)) {
        connectToLabelStyle(style);
        for (int i = 0; i < records.length(); ++i) {
            const TqRsAlignmentPlan::PIInfo& record = records[i];
            if (!isValueValid(record.piStation)) continue;
            pi.alignment = alignment;
            pi.kind = TqAg::kStyleLabelPI;
            pi.profile1 = layout_data.profile1;
            pi.profile2 = layout_data.profile2;
            // The numbers follow the PI's place in the list, skipped PIs included.
            tqag::computePIData(pi, alignment, records, i, false);
            // Writes the station and offset of the PI point into the context; the PI seldom lies
            // on the alignment, so the offset is usually not 0.
            alignment->stationOffset(record.piPoint, pi.station, pi.offset);
            layout_data.piNumber = pi.piNumber;
            layout_data.piPoint = record.piPoint;
            layout_data.piStation = record.piStation;
            layout_data.station = record.piStation;
            // The angle of the line from the record's start point to its end point.
            // layout_FeatureGetDirection() returns it for this kind, and the marker is turned by
            // it as well.
            layout_data.direction = (record.endPoint - record.startPoint).angle();
            generatorDrawLabel(draw, style, alignment);
            if (!m_markerStyle.isNull())
                generatorDrawMarker(draw, m_markerStyle, record.piPoint, layout_data.direction);
        }
        disconnectFromLabelStyle(style);
    }
    style->close();
    // The context outlives this call, while the profiles put into it are closed when the method
    // returns.
    pi.reset();
}

void TqRsAlignmentGenerator::generateLabelProfilePVI(ZcGiWorldDraw* draw,
                                                     TqDbAlignment* alignment) const {
    // Only profile 1 has its PVIs labelled.
    const GeneratorProfiles profiles(profile1Work(), ZcDbObjectId());
    // The PVIs come from this profile, so without it there is nothing to place.
    if (!layout_data.profile1) return;
    GeneratorPVIArrays pvi;
    if (!pvi.fill(layout_data.profile1)) return;
    ZcArray<double> majors;
    // The major stations serve only for the distances that generatorFillPVI() works out; they are
    // not labelled here. They are gathered once for all PVIs.
    alignment->getStationLength(majors, 0, 0, 5.0, static_cast<TqSt::StationDelimiterDigitType>(1));
    const int count = pvi.a[0].length();
    if (m_useStyleCasePVI) {
        // Each PVI by the case of its grades, without markers.
        for (int i = 0; i < count; ++i) {
            if (!isValueValid(pvi.at(0, i))) continue;
            // Arrays 2 and 3 are the grades in and out. A grade of 0.02 followed by -0.01 gives 3
            // × 1 + 2 = 5, the index of styleIdPVIUphillDownhill().
            const int index =
                3 * generatorGradeKind(pvi.at(2, i)) + generatorGradeKind(pvi.at(3, i));
            TqDbLabelStyle* style = generatorOpen<TqDbLabelStyle>(styleIdPVIAt(index), false);
            if (!style) continue;
            if (generatorStyleVisible(style)) {
                connectToLabelStyle(style);
                // The whole record is refilled before each label, so no value of the last PVI
                // shows in this one.
                generatorFillPVI(pvi, i, majors);
                generatorDrawLabel(draw, style, alignment);
                disconnectFromLabelStyle(style);
            }
            style->close();
        }
        return;
    }
    TqDbLabelStyle* style = generatorOpen<TqDbLabelStyle>(styleId(), true);
    if (!style) return;
    if (generatorStyleVisible(style)) {
        connectToLabelStyle(style);
        for (int i = 0; i < count; ++i) {
            if (!isValueValid(pvi.at(0, i))) continue;
            generatorFillPVI(pvi, i, majors);
            generatorDrawLabel(draw, style, alignment);
            generatorMarkerAt(draw, m_markerStyle, alignment, pvi.at(0, i));
        }
        disconnectFromLabelStyle(style);
    }
    style->close();
}

// The common end of the two profile kinds that need only stations. The caller must keep its
// GeneratorProfiles alive during the call, since the labels read the profiles' values. The lists
// are drawn one after the other without merging, so a station found in both is labelled twice.
void TqRsAlignmentGenerator::generateLabelsAtStations(
    ZcGiWorldDraw* draw, TqDbAlignment* alignment,
    std::initializer_list<const ZcArray<double>*> lists) const {
    TqDbLabelStyle* style = generatorOpen<TqDbLabelStyle>(styleId(), true);
    if (!style) return;
    if (generatorStyleVisible(style)) {
        connectToLabelStyle(style);
        for (const ZcArray<double>* list : lists) {
            for (double station : *list) {
                if (!isValueValid(station)) continue;
                layout_data.station = station;
                generatorDrawLabel(draw, style, alignment);
                generatorMarkerAt(draw, m_markerStyle, alignment, station);
            }
        }
        disconnectFromLabelStyle(style);
    }
    style->close();
}

void TqRsAlignmentGenerator::generateLabelProfileVGP(ZcGiWorldDraw* draw,
                                                     TqDbAlignment* alignment) const {
    const GeneratorProfiles profiles(profile1Work(), profile2Work());
    // One profile is enough here; only with neither is there nothing to label.
    if (!layout_data.profile1 && !layout_data.profile2) return;
    // Either profile that opens has its points labelled, the other's missing.
    ZcArray<double> first, second;
    const TqAgObjectsApp* app = tqagApplication();
    // A list stays empty when its profile or the application is missing, and an empty list draws
    // nothing.
    if (app && layout_data.profile1) app->getProfileDataVGP(layout_data.profile1, first);
    if (app && layout_data.profile2) app->getProfileDataVGP(layout_data.profile2, second);
    generateLabelsAtStations(draw, alignment, {&first, &second});
}

void TqRsAlignmentGenerator::generateLabelProfileExtremum(ZcGiWorldDraw* draw,
                                                          TqDbAlignment* alignment) const {
    // Only profile 1 supplies the extremum points; profile 2 is opened so that the labels can show
    // its values at the same stations.
    const GeneratorProfiles profiles(profile1Work(), profile2Work());
    if (!layout_data.profile1) return;
    ZcArray<double> stations;
    const TqAgObjectsApp* app = tqagApplication();
    if (!app || !app->getProfileDataExtremum(layout_data.profile1, stations)) return;
    generateLabelsAtStations(draw, alignment, {&stations});
}

// ---- Callbacks

int TqRsAlignmentGenerator::layout_FeatureGetValuePI(const CString& name, COleVariant& value,
                                                     const TqStValue* format) {
    // Nothing is being generated, so the static context must not be used.
    if (!layout_data.alignment) return 0;
    const tqag::LabelDrawContext& pi = generatorPIContext();
    // The PI records' answers; the set does not offer the tangent alone but
    // it is answered as well.
    if (name == L"ВУ - Тангенс") {
        // A PI without a tangent answers no value instead of showing -1e20.
        if (pi.piTangent <= kGeneratorUnsetBelow) return 0;
        value = pi.piTangent;
        return 1;
    }
    return tqag::labelFeatureValue(pi, name, value, format);
}

// Turns an anchor number into a plan point. Which fields must be filled depends on the number: 10
// needs the station, 20 and 21 the PI fields, and 30 to 32 the equation's ends.
int TqRsAlignmentGenerator::layout_FeatureGetLocation(unsigned int locationNumber,
                                                      ZcGePoint2d& point, const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    if (!d.alignment) return 0;
    const double start = d.equationStartStation;
    switch (locationNumber) {
        case 10:
            point = d.alignment->pointLocation(d.station, 0.0);
            break;
        case 21:
            point = d.alignment->pointLocation(d.piStation, 0.0);
            break;
        case 30:
            point = d.alignment->pointLocation(start, 0.0);
            break;
        case 31:
            // Half the length of the equation measured on from its start: for 480 and 520 it is
            // 480 + 20 = 500. The point is then taken on the alignment, so on a curve it lies on
            // the curve and not on the chord.
            point = d.alignment->pointLocation(
                start + std::fabs(d.equationEndStation - start) / 2.0, 0.0);
            break;
        case 32:
            point = d.alignment->pointLocation(d.equationEndStation, 0.0);
            break;
        case 20:
        case 41:
            point = d.piPoint;
            break;
        // An unknown number leaves the caller's point as it was, and the test below decides on
        // that point.
        default:
            break;
    }
    return tqag::isNoLabelPoint(point) ? 0 : 1;
}

int TqRsAlignmentGenerator::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& d = layout_data;
    // The kind is kept as an int so that -1 can stand for no generator; that matches no kind, and
    // the direction is then taken at the station.
    const int type = d.generator ? d.generator->generatorType() : -1;
    if (type == kHGP || type == kPI) {
        // Geometry points and PIs carry their own angle, applied to the X axis: an angle of π/2
        // gives (0, 1).
        direction = ZcGeVector2d::kXAxis;
        direction.rotateBy(d.direction);
    } else if (d.alignment) {
        // The other kinds follow the plan's tangent at their place. For an equation this is its
        // start, because the station field is not filled for that kind.
        direction =
            d.alignment->plan().direction(type == kEquation ? d.equationStartStation : d.station);
    }
    return 1;
}

// Answers a value by its name in three steps: the kilometre and equation values straight from the
// record, then the PVI values if that kind is drawing, and the rest through a context built for
// the station. Each step returns once it has recognised the name, so the order decides who
// answers.
int TqRsAlignmentGenerator::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                   const TqStValue* format) {
    const LayoutData& d = layout_data;
    if (!d.alignment) return 0;
    if (name == L"Номер километра") {
        value = static_cast<long>(d.kilometreNumber);
        return 1;
    }
    if (name == L"Номер пикета начала" || name == L"Номер пикета конца") {
        value = static_cast<long>(name == L"Номер пикета начала" ? d.equationStartNumber
                                                                 : d.equationEndNumber);
        return 1;
    }
    if (name == L"Растояние до точки начала") {
        value = d.equationStartStation;
        return 1;
    }
    // The second spelling names the end as well.
    if (name == L"Растояние до точки конца" || name == L"Растояние точки конца") {
        value = d.equationEndStation;
        return 1;
    }
    if (name == L"Длина пикета") {
        value = std::fabs(d.equationEndStation - d.equationStartStation);
        return 1;
    }
    // The test of the kind matters because the PVI fields are filled for this kind alone. Names
    // not found in this block, such as the station value, fall through to the context below.
    if (d.generator && d.generator->generatorType() == kProfilePVI) {
        if (name == L"Название профиля" || name == L"Описание профиля") {
            if (!d.profile1) return 0;
            value = name == L"Название профиля" ? d.profile1->name() : d.profile1->description();
            return 1;
        }
        // Built anew at each call, since it copies the values of the PVI being labelled at this
        // moment.
        const std::pair<const wchar_t*, double> pviFields[] = {
            {L"Отметка точки перелома", d.pviElevation},
            {L"Входной уклон", d.pviGradeIn},
            {L"Выходной уклон", d.pviGradeOut},
            {L"Разность уклонов", d.pviGradeDifference},
            {L"Длина входного уклона", d.pviLengthIn},
            {L"Длина выходного уклона", d.pviLengthOut},
            {L"Расстояние до предыдущего пикета", d.pviDistancePrevious},
            {L"Расстояние до следующего пикета", d.pviDistanceNext},
            {L"Отметка на кривой", d.pviCurveElevation},
            {L"Радиус кривой", d.pviCurveRadius},
            {L"Длина кривой", d.pviCurveLength},
            {L"Угол кривой", d.pviCurveAngle},
            {L"Кривизна", d.pviCurvature},
            {L"Тангенс", d.pviTangent},
            {L"Длина хорды", d.pviChord},
            {L"Домер", d.pviMiddleOrdinate},
            {L"Биссектриса", d.pviExternal},
        };
        for (const auto& field : pviFields) {
            if (name != field.first) continue;
            // A value the PVI does not have, such as the distances of one standing on a major
            // station, is answered with 0, so that -1e20 never reaches the label.
            if (field.second <= kGeneratorUnsetBelow) return 0;
            value = field.second;
            return 1;
        }
    }
    // The station, coordinate, direction and profile values are those of a
    // label at a station of the alignment.
    tqag::LabelDrawContext context;
    context.alignment = d.alignment;
    context.kind = TqAg::kStyleLabelSO;
    context.station = d.station;
    context.offset = 0.0;
    // The point is the one on the alignment at this station, in keeping with the offset of 0 set
    // above; both must describe the same place.
    context.point = d.alignment->pointLocation(d.station, 0.0);
    context.profile1 = d.profile1;
    context.profile2 = d.profile2;
    return tqag::labelFeatureValue(context, name, value, format);
}

// ---- Grips and clean-up

ZcGePoint3d TqRsAlignmentGenerator::gripPoint(int, double, const TqDbAlignment*) const {
    // The origin is returned whatever the arguments; it is no place on the alignment.
    return ZcGePoint3d(0.0, 0.0, 0.0);
}

bool TqRsAlignmentGenerator::moveGripPoint(int, double, const ZcGeVector2d&, const TqDbAlignment*) {
    // Answers true although nothing is moved or changed.
    return true;
}

void TqRsAlignmentGenerator::cleanUp() {
    // Only the write check is made; no data is touched.
    assertWriteEnabled();
}
