// What a profile label's style is given to show: the values and anchor
// locations of each kind of generator, and the callbacks that compute them
// for the label being drawn from the generator's drawing context.
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>

#include "com/colevariant.h"
#include "internal/tqpfprofileelevation.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstanglefunctions.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace {

using Gen = TqRsProfileGenerator;

// The no value of stations and elevations.
constexpr double kFeatureNone = -1e20;

// Null when there are no host services; the callers pass the result on without a test.
ZcDbDatabase* featureWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The values of a kind, each a new value of its value type made under its
// name; `hidden` lists the values not offered in the editor.
void featureAppendValues(TqStFeatureData& data, Gen::LabelKind kind,
                         std::initializer_list<int> hidden = {}) {
    // The numbers in `hidden` are positions in this list, so a name inserted or moved there shifts
    // which values are hidden. A hidden value is still appended, only with its editor flag at 0.
    const auto values = Gen::featureValueNames(kind);
    for (std::size_t i = 0; i < values.size(); ++i) {
        int useInEditor = 1;
        for (int h : hidden)
            if (static_cast<std::size_t>(h) == i) useInEditor = 0;
        data.valueAppend(tqstDefaultValue(values[i].valueType, values[i].name.GetString(), nullptr),
                         useInEditor, 0, 0);
    }
}

void featureAppendLocations(TqStFeatureData& data, Gen::LabelKind kind) {
    for (const Gen::FeatureLocationName& location : Gen::featureLocationNames(kind))
        data.locationAppend(location.name, static_cast<unsigned>(location.code), false);
}

void featureAttachStorage(TqStFeatureData& data, int styleKind) {
    data.expressionStorageAttach(
        TqPfStyleManager::styleExpressionStorage(styleKind, featureWorkingDatabase()));
}

// Emptied, with the value callback of the kind and the shared location and
// direction callbacks.
void featureStart(TqStFeatureData& data, TqStFeatureData::ValueFunc value) {
    // Has to run before any value or location is appended, since it empties the data. Clearing
    // first also keeps a style that is connected a second time from listing its values twice.
    data.removeAll();
    data.setFeatureGetValueFunc(value);
    data.setFeatureGetLocationFunc(&Gen::layout_FeatureGetLocation);
    data.setFeatureGetDirectionFunc(&Gen::layout_FeatureGetDirection);
}

// The PVI of the drawing context, or null.
TqRsProfilePVI* featurePVI() {
    const Gen::LayoutData& d = Gen::layout_data;
    // The index is checked against the profile as it is now, so an index left at a negative number
    // or past the last PVI gives null instead of a bad access. Callers test for null only.
    if (!d.profile || d.pviIndex < 0 || d.pviIndex >= d.profile->pviCount()) return nullptr;
    return d.profile->pviAt(d.pviIndex);
}

// In the stationing of the alignment being drawn; without one (a profile
// outside a project draws without it) the station as the value shows it.
CString featureStationText(double station, const TqStValue* format) {
    // One alignment, the profile's or the view's, is enough to take this branch. The cast only
    // meets the parameter type of the function called.
    if (TqMtProfile::alignmentProfile() || TqMtProfile::alignmentView())
        return TqMtProfile::stationToStringProfile(station, const_cast<TqStValue*>(format));
    if (format) return format->valueString(station);
    // With no format at hand a default station value is made for this one call and freed on
    // return; if even that fails the text is empty.
    const std::unique_ptr<TqStValue> plain(tqstDefaultValue(TqSt::kValueStation));
    return plain ? plain->valueString(station) : CString();
}

double featureElevation(const TqDbProfile* profile, double station) {
    // A missing profile gives the same marker as a missing elevation, so callers need a single
    // test, the one in featureNumber.
    return profile ? tqpf::profileElevationAt(profile, station) : kFeatureNone;
}

// This profile's and the other profile's elevations at the station as the
// drawing rounds them; false when a profile or an elevation is missing.
bool featureDifference(double station, double& mine, double& other) {
    const Gen::LayoutData& d = Gen::layout_data;
    if (!d.profile || !d.otherProfile) return false;
    mine = tqpf::profileElevationAt(d.profile, station);
    other = tqpf::profileElevationAt(d.otherProfile, station);
    // Tested before rounding, because a rounded marker might no longer be equal to kFeatureNone.
    if (mine == kFeatureNone || other == kFeatureNone) return false;
    // Both elevations are rounded before they are subtracted, so the difference agrees with the
    // elevations printed beside it. Rounded to two places, 101.126 and 100.004 become 101.13 and
    // 100.00 and differ by 1.13, while the unrounded difference of 1.122 would show as 1.12.
    mine = tqstRoundProfileElevation(mine, featureWorkingDatabase());
    other = tqstRoundProfileElevation(other, featureWorkingDatabase());
    return true;
}

// The two differences of elevations, by name; 0 without a value, -1 for
// another name.
int featureDifferenceValue(const CString& name, double station, COleVariant& value) {
    // The sign follows the name: with this profile at 12.50 and the other at 12.00, the first name
    // gives 0.50 and the second -0.50.
    const bool mineFirst = name == L"Разность отметок Этот - Другой";
    if (!mineFirst && name != L"Разность отметок Другой - Этот") return -1;
    double mine = 0.0, other = 0.0;
    if (!featureDifference(station, mine, other)) return 0;
    value = mineFirst ? mine - other : other - mine;
    return 1;
}

// A number that is no value gives none.
int featureNumber(double number, COleVariant& value) {
    // Only the exact marker is caught. A sum or difference that contains the marker would pass as
    // a real number, so operands have to be tested before any arithmetic, as featureDifference
    // does.
    if (number == kFeatureNone) return 0;
    value = number;
    return 1;
}

}  // namespace

// ---- Feature sets

void TqRsProfileGenerator::connectToLabelStyle(TqDbLabelStyle* style) const {
    assertReadEnabled();
    if (!style) return;
    TqStFeatureData& data = style->featureData();
    // The kind of generator decides which values, locations and callback the style gets. Crest and
    // sag curves share one set, and so do major, minor and end stations, as the callbacks find
    // what differs in the drawing context.
    switch (generatorType()) {
        case kPVI:
            connectToLabelStyleDataPVI(data);
            break;
        case kTangent:
            connectToLabelStyleDataTangent(data, false);
            break;
        case kCurveCrest:
        case kCurveSag:
            connectToLabelStyleDataCurve(data, false);
            break;
        case kHGP:
            connectToLabelStyleDataHGP(data);
            break;
        case kVGPPositive:
        case kVGPNegative:
        // Work elevations compare two profiles at one station, which is what the set of the
        // vertical geometry points offers.
        case kWorkElevation:
            connectToLabelStyleDataVGP(data);
            break;
        case kStationMajor:
        case kStationMinor:
        case kStartEnd:
            connectToLabelStyleDataStation(data);
            break;
        default:
            // Station data fills its own feature data; other kinds none.
            break;
    }
}

void TqRsProfileGenerator::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

void TqRsProfileGenerator::connectToLabelStyleDataStation(TqStFeatureData& data) {
    // The same order holds in all the connect methods: start, which empties the data, then values
    // and locations, then the expressions stored for this kind of style.
    featureStart(data, &layout_FeatureGetValueStation);
    featureAppendValues(data, kLabelStation);
    featureAppendLocations(data, kLabelStation);
    featureAttachStorage(data, TqPf::kStyleLabelStation);
}

void TqRsProfileGenerator::connectToLabelStyleDataPVI(TqStFeatureData& data) {
    featureStart(data, &layout_FeatureGetValuePVI);
    featureAppendValues(data, kLabelPVI);
    featureAppendLocations(data, kLabelPVI);
    featureAttachStorage(data, TqPf::kStyleLabelPVI);
}

void TqRsProfileGenerator::connectToLabelStyleDataTangent(TqStFeatureData& data, bool append) {
    // With append set, the data already belongs to another kind. Its callbacks and locations stay,
    // and only the tangent's values and expressions are added, so the callback in place has to
    // answer the tangent names as well, for which the overload that takes a PVI can be used.
    if (!append) featureStart(data, &layout_FeatureGetValueTangent);
    featureAppendValues(data, kLabelTangent);
    if (!append) featureAppendLocations(data, kLabelTangent);
    featureAttachStorage(data, TqPf::kStyleLabelTangent);
}

void TqRsProfileGenerator::connectToLabelStyleDataCurve(TqStFeatureData& data, bool append) {
    // Append works as it does for tangents: the callback already set must also answer the curve
    // names.
    if (!append) featureStart(data, &layout_FeatureGetValueCurve);
    // The curve's length, horizontal projection, tangent and the two
    // asymmetric lengths repeat other values under a second name.
    featureAppendValues(data, kLabelCurve, {10, 12, 16, 22, 23});
    if (!append) featureAppendLocations(data, kLabelCurve);
    featureAttachStorage(data, TqPf::kStyleLabelCurve);
}

void TqRsProfileGenerator::connectToLabelStyleDataHGP(TqStFeatureData& data) {
    featureStart(data, &layout_FeatureGetValueHGP);
    featureAppendValues(data, kLabelHGP);
    featureAppendLocations(data, kLabelHGP);
    featureAttachStorage(data, TqPf::kStyleLabelHGP);
}

void TqRsProfileGenerator::connectToLabelStyleDataVGP(TqStFeatureData& data) {
    featureStart(data, &layout_FeatureGetValueVGP);
    featureAppendValues(data, kLabelVGP);
    featureAppendLocations(data, kLabelVGP);
    featureAttachStorage(data, TqPf::kStyleLabelVGP);
}

// ---- Locations and direction

int TqRsProfileGenerator::layout_FeatureGetLocation(unsigned number, ZcGePoint2d& point,
                                                    const TqRsLabelEntity*) {
    // Works in two stages. The switch finds a point in station and elevation, x being the station;
    // the end of the method turns it into drawing coordinates and applies the dimension settings.
    // The result is 1 only for a point that was found and lies inside the view.
    const LayoutData& d = layout_data;
    TqRsProfilePVI* pvi = featurePVI();
    // Starts as the marker, so a case that finds nothing simply leaves it and the test after the
    // switch returns 0.
    ZcGePoint2d se(kFeatureNone, kFeatureNone);
    bool dimension = false;
    const double station = d.station;
    auto onSegment = [&](const ZcGeLineSeg2d& segment, unsigned first) {
        // Three numbers in a row stand for the start, middle and end of a segment: with first =
        // 33, number 34 gives 1, the middle point.
        const unsigned which = (number - first) % 3;
        se = which == 0   ? segment.startPoint()
             : which == 1 ? segment.midPoint()
                          : segment.endPoint();
    };
    // False without a PVI as well, so the cases that test `curve` can use the pointer with no
    // further check.
    const bool curve = pvi && pvi->curveType() != TqRsProfilePVI::kCurveNone;
    switch (number) {
        // The same point as number 10, but subject to the dimension placement below. Numbers 21,
        // 51 and 161 relate to 20, 50 and 160 in the same way.
        case 11:
            dimension = true;
            [[fallthrough]];
        case 10:
            if (pvi) se = pvi->position();
            break;
        // Numbers 12 and 13 keep the station of the PVI and take the end and the start elevation
        // of the view.
        case 12:
            if (pvi && d.view) se.set(pvi->station(), d.view->endElevation());
            break;
        case 13:
            if (pvi && d.view) se.set(pvi->station(), d.view->startElevation());
            break;
        case 14:
            // If the other profile has no elevation at this station, y becomes the marker and the
            // location counts as not found.
            if (pvi && d.otherProfile)
                se.set(pvi->station(), tqpf::profileElevationAt(d.otherProfile, pvi->station()));
            break;
        case 21:
        case 51:
        case 161:
            dimension = true;
            [[fallthrough]];
        case 20:
        case 50:
        case 160:
            se.set(station, featureElevation(d.profile, station));
            break;
        case 22:
        case 54:
        case 163:
            if (d.view) se.set(station, d.view->startElevation());
            break;
        case 52:
            if (d.otherProfile) se.set(station, tqpf::profileElevationAt(d.otherProfile, station));
            break;
        case 53:
        case 162:
            if (d.view) se.set(station, d.view->endElevation());
            break;
        case 30:
        case 31:
        case 32:
            // The first PVI has no tangent before it, so these locations are not found there.
            if (pvi && pvi->prevPVI()) onSegment(pvi->tangentBefore(false), 30);
            break;
        case 33:
        case 34:
        case 35:
            dimension = true;
            if (pvi && pvi->prevPVI()) onSegment(pvi->tangentBeforeDimension(false), 33);
            break;
        case 40:
            if (curve) se = pvi->curveStartPoint();
            break;
        case 41:
            if (curve) se = pvi->curveEndPoint();
            break;
        case 42:
        case 43:
        case 49:
            // The three numbers give the same point: the low point of a sag or the high point of a
            // crest. A curve that is neither leaves the marker in place.
            if (curve && pvi->curveSide() == TqRsProfilePVI::kSideSag) se = pvi->curveLowPoint();
            if (curve && pvi->curveSide() == TqRsProfilePVI::kSideCrest) se = pvi->curveHighPoint();
            break;
        case 44:
        case 45:
        case 46:
            dimension = true;
            // The dimension segment follows the rule of three as well: 44 is its start, 45 its
            // middle and 46 its end.
            if (curve) onSegment(pvi->curveDimension(), 44);
            break;
        case 47:
            if (curve && d.view) se.set(pvi->curveStartStation(), d.view->startElevation());
            break;
        case 48:
            if (curve && d.view) se.set(pvi->curveEndStation(), d.view->startElevation());
            break;
        default:
            break;
    }
    // Testing y is enough, because every case that sets the point sets both coordinates. Without a
    // view there is nothing to convert with.
    if (se.y == kFeatureNone || !d.view) return 0;
    // A minor generator places its dimensions as its major one says.
    const TqRsProfileGenerator* g = d.generator;
    if (g && g->majorGenerator()) g = g->majorGenerator();
    // A fixed elevation replaces y before the conversion, so it is a value in the profile's
    // elevations: 120 puts the point at elevation 120 at every station.
    if (dimension && g && g->dimensionType() == kDimensionFixedElevation)
        se.y = g->dimensionValue();
    const ZcGePoint3d drawn = d.view->transToAcad(se, true);
    point.set(drawn.x, drawn.y);
    // Offsets are applied after the conversion and so are drawing units: a value of 5 moves the
    // point by 5 in the drawing, whatever the vertical scale of the view.
    if (dimension && g && g->dimensionType() == kDimensionOffsetUp) point.y += g->dimensionValue();
    if (dimension && g && g->dimensionType() == kDimensionOffsetDown)
        point.y -= g->dimensionValue();
    // The point has been set even when it lies outside the view; the result alone tells the caller
    // not to use it.
    return d.view->acadBound().contains(point) ? 1 : 0;
}

int TqRsProfileGenerator::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& d = layout_data;
    // Here and for the kinds not listed below, the direction keeps the value the caller passed in,
    // and the result is still 1.
    if (!d.generator) return 1;
    switch (d.generator->generatorType()) {
        case kStationMajor:
        case kStationMinor:
        case kStartEnd:
            if (d.profile) direction = d.profile->directionAt(d.station, d.view);
            break;
        case kPVI:
        case kCurveCrest:
        case kCurveSag:
        case kStationData:
            direction.set(1.0, 0.0);
            break;
        case kTangent:
            if (const TqRsProfilePVI* pvi = featurePVI(); pvi && d.view) {
                const ZcGeLineSeg2d tangent = pvi->tangentBefore(false);
                // The ends are converted first and subtracted afterwards, so the direction follows
                // the line as drawn. A tangent 100 long and 1 high, in a view that draws heights
                // ten times larger, gives (100, 10) and not (100, 1).
                const ZcGePoint3d from = d.view->transToAcad(tangent.startPoint(), true);
                const ZcGePoint3d to = d.view->transToAcad(tangent.endPoint(), true);
                direction.set(to.x - from.x, to.y - from.y);
            }
            break;
        default:
            break;
    }
    return 1;
}

// ---- Values

int TqRsProfileGenerator::layout_FeatureGetValueStation(const CString& name, COleVariant& value,
                                                        const TqStValue* format) {
    // In all the value callbacks 0 means that a known value has nothing to show here. A name that
    // is not known returns 1 and leaves the value untouched. The names must match those in
    // featureValueNames letter for letter.
    const LayoutData& d = layout_data;
    if (name == L"Значение пикета") {
        value = featureStationText(d.station, format);
        return 1;
    }
    if (name == L"Отметка на пикете")
        return featureNumber(featureElevation(d.profile, d.station), value);
    if (name == L"Уклон на пикете") {
        if (!d.profile) return 0;
        // The grade is computed with the rounding precision set for the working database, and the
        // marker among its results becomes 0.
        return featureNumber(
            d.profile->gradeAt(d.station, tqstRoundProfileGradePrecision(featureWorkingDatabase())),
            value);
    }
    return 1;
}

int TqRsProfileGenerator::layout_FeatureGetValuePVI(const CString& name, COleVariant& value,
                                                    const TqStValue* format) {
    const LayoutData& d = layout_data;
    // The names of the alignment, profile and view are answered first, since they need no PVI.
    if (name == L"Название трассы") {
        value = d.alignmentName;
        return 1;
    }
    if (name == L"Название профиля") {
        if (!d.profile) return 0;
        value = d.profile->name();
        return 1;
    }
    if (name == L"Название окна профиля") {
        if (!d.view) return 0;
        value = d.view->name();
        return 1;
    }
    TqRsProfilePVI* pvi = featurePVI();
    // The list separates two results: a name that is not in it returns 1 whether or not there is a
    // PVI, while a listed name without a PVI returns 0. A new PVI value has to be added here too,
    // or the tests below are never reached.
    const bool known =
        name == L"Номер точки перелома" || name == L"Описание точки перелома" ||
        name == L"Пикет точки перелома" || name == L"Отметка точки перелома" ||
        name == L"Отметка на кривой" || name == L"Входной уклон" || name == L"Выходной уклон" ||
        name == L"Разность уклонов" || name == L"Отметка другого профиля" ||
        name == L"Разность отметок Этот - Другой" || name == L"Разность отметок Другой - Этот";
    if (!known) return 1;
    if (!pvi) return 0;
    const double station = pvi->station();
    if (name == L"Номер точки перелома") {
        // The index counts from 0 and the label from 1, so the first PVI is shown as 1. The type
        // is given explicitly so that the variant holds a 32-bit integer.
        value = COleVariant(d.pviIndex + 1, VT_I4);
        return 1;
    }
    if (name == L"Описание точки перелома") {
        value = pvi->description();
        return 1;
    }
    if (name == L"Пикет точки перелома") {
        value = featureStationText(station, format);
        return 1;
    }
    if (name == L"Отметка точки перелома") return featureNumber(pvi->elevation(), value);
    if (name == L"Отметка на кривой") {
        // The elevation of the PVI is where the tangents meet; this one is read from the profile
        // line itself at the same station, and is offered only where there is a curve.
        if (pvi->curveType() == TqRsProfilePVI::kCurveNone) return 0;
        return featureNumber(featureElevation(d.profile, station), value);
    }
    if (name == L"Входной уклон") return featureNumber(pvi->gradeIn(1), value);
    if (name == L"Выходной уклон") return featureNumber(pvi->gradeOut(1), value);
    if (name == L"Разность уклонов") return featureNumber(pvi->gradeChange(1), value);
    if (name == L"Отметка другого профиля")
        return featureNumber(featureElevation(d.otherProfile, station), value);
    // Only the two difference names get this far, so the -1 for another name cannot come back from
    // here.
    return featureDifferenceValue(name, station, value);
}

int TqRsProfileGenerator::layout_FeatureGetValueTangent(const CString& name, COleVariant& value,
                                                        const TqStValue* format) {
    // Answers for the PVI of the drawing context; the overload does the work and can also be given
    // a PVI from elsewhere.
    return layout_FeatureGetValueTangent(featurePVI(), name, value, format);
}

int TqRsProfileGenerator::layout_FeatureGetValueTangent(TqRsProfilePVI* pvi, const CString& name,
                                                        COleVariant& value,
                                                        const TqStValue* format) {
    if (!pvi) return 0;
    // The segment lies in station and elevation, so x differences are horizontal lengths and y
    // differences are heights. From (100, 50) to (200, 52) the projection is 100, the elevation
    // change 2 and the length along the slope about 100.02.
    const ZcGeLineSeg2d tangent = pvi->tangentBefore(false);
    const ZcGePoint2d start = tangent.startPoint();
    const ZcGePoint2d end = tangent.endPoint();
    if (name == L"Длина горизонтальной проекции") return featureNumber(end.x - start.x, value);
    if (name == L"Длина уклона") return featureNumber(tangent.length(), value);
    if (name == L"Уклон") return featureNumber(pvi->gradeIn(1), value);
    if (name == L"Пикет начала") {
        value = featureStationText(start.x, format);
        return 1;
    }
    if (name == L"Отметка начала") return featureNumber(start.y, value);
    if (name == L"Пикет конца") {
        value = featureStationText(end.x, format);
        return 1;
    }
    if (name == L"Отметка конца") return featureNumber(end.y, value);
    if (name == L"Изменение отметки") return featureNumber(end.y - start.y, value);
    const bool previous =
        name == L"Пикет предыдущей точки перелома" || name == L"Отметка предыдущей точки перелома";
    const bool next =
        name == L"Пикет следующей точки перелома" || name == L"Отметка следующей точки перелома";
    if (!previous && !next) return 1;
    // At either end of the profile the neighbour is missing, and the value then has nothing to
    // show.
    const TqRsProfilePVI* other = previous ? pvi->prevPVI() : pvi->nextPVI();
    if (!other) return 0;
    // Only four names come this far; the first word tells the two stations from the two
    // elevations.
    if (name.Find(L"Пикет") == 0) {
        value = featureStationText(other->station(), format);
        return 1;
    }
    return featureNumber(other->elevation(), value);
}

int TqRsProfileGenerator::layout_FeatureGetValueCurve(const CString& name, COleVariant& value,
                                                      const TqStValue* format) {
    return layout_FeatureGetValueCurve(featurePVI(), name, value, format);
}

int TqRsProfileGenerator::layout_FeatureGetValueCurve(TqRsProfilePVI* pvi, const CString& name,
                                                      COleVariant& value, const TqStValue* format) {
    if (!pvi) return 0;
    const int type = pvi->curveType();
    const bool curve = type != TqRsProfilePVI::kCurveNone;
    const double station = pvi->station();
    // The argument is computed before the call, so the PVI is asked for its measure even without a
    // curve; the number is then dropped and 0 returned.
    auto measure = [&](double number) { return curve ? featureNumber(number, value) : 0; };
    auto stationText = [&](double at) {
        value = featureStationText(at, format);
        return 1;
    };
    if (name == L"Номер точки перелома") {
        // The number comes from the drawing context and not from the PVI passed in, so the two
        // have to refer to the same point.
        value = COleVariant(layout_data.pviIndex + 1, VT_I4);
        return 1;
    }
    if (name == L"Пикет точки перелома") return stationText(station);
    if (name == L"Отметка точки перелома") return featureNumber(pvi->elevation(), value);
    if (name == L"Отметка на кривой") {
        // The PVI's own profile comes first, as a PVI passed in need not belong to the profile
        // being drawn; the context serves only when it has no owner.
        const TqDbProfile* profile = pvi->ownerProfile();
        if (!profile) profile = layout_data.profile;
        return measure(featureElevation(profile, station));
    }
    if (name == L"Входной уклон") return featureNumber(pvi->gradeIn(1), value);
    if (name == L"Выходной уклон") return featureNumber(pvi->gradeOut(1), value);
    if (name == L"Разность уклонов") return featureNumber(pvi->gradeChange(1), value);
    if (name == L"Тип кривой") {
        value = curveTypeName(type);
        return 1;
    }
    // The radius is shown without its sign, whereas the curvature below keeps it: a radius of
    // -2000 is shown as 2000 and its curvature as -0.0005.
    if (name == L"Радиус кривой") return measure(std::fabs(pvi->curveRadius()));
    if (name == L"Полная длина кривой" || name == L"Длина кривой")
        return measure(pvi->lengthFull());
    if (name == L"Длина проекции кривой" || name == L"Длина горизонтальной проекции")
        return measure(pvi->lengthProjection());
    const bool first =
        name == L"Длина проекции асимметричной кривой 1" || name == L"Длина асимметричный кривой 1";
    const bool second =
        name == L"Длина проекции асимметричной кривой 2" || name == L"Длина асимметричный кривой 2";
    // The length and the projection of a half share one result: both names give the projection
    // length.
    if (first || second) {
        if (!curve) return 0;
        // Other curves have no halves: the no value.
        value = type != TqRsProfilePVI::kCurveAsymmetric ? kFeatureNone
                : first                                  ? pvi->lengthProjectionAsymmetric1()
                                                         : pvi->lengthProjectionAsymmetric2();
        return 1;
    }
    if (name == L"Угол поворота круговой кривой" || name == L"Угол поворота") {
        ZcGeCircArc2d arc;
        // The turning angle is the difference of the arc's end angles, in radians; the absolute
        // value makes it independent of the arc's sense.
        if (type == TqRsProfilePVI::kCurveCircular && pvi->getCurveCircular(arc))
            value = std::fabs(arc.endAng() - arc.startAng());
        return 1;
    }
    if (name == L"Кривизна") {
        if (!curve) return 0;
        const double radius = pvi->curveRadius();
        // Guards the division: a radius of 0 gives a curvature of 0.
        value = radius == 0.0 ? 0.0 : 1.0 / radius;
        return 1;
    }
    if (name == L"Тангенс кривой" || name == L"Тангенс") return measure(pvi->curveTangent());
    if (name == L"Длина хорды") return measure(pvi->curveChord());
    if (name == L"Домер") return measure(pvi->curveDomer());
    if (name == L"Биссектриса") return measure(pvi->curveBisector());
    if (name == L"Пикет начала кривой") return stationText(pvi->curveStartPoint().x);
    if (name == L"Отметка начала кривой") return featureNumber(pvi->curveStartPoint().y, value);
    if (name == L"Пикет конца кривой") return stationText(pvi->curveEndPoint().x);
    if (name == L"Отметка конца кривой") return featureNumber(pvi->curveEndPoint().y, value);
    if (name == L"Пикет экстремума кривой") return stationText(pvi->curveExtremumPoint().x);
    if (name == L"Отметка экстремума кривой")
        return featureNumber(pvi->curveExtremumPoint().y, value);
    return 1;
}

int TqRsProfileGenerator::layout_FeatureGetValueHGP(const CString& name, COleVariant& value,
                                                    const TqStValue* format) {
    const LayoutData& d = layout_data;
    if (name == L"Значение пикета") {
        value = featureStationText(d.station, format);
        return 1;
    }
    if (name == L"Отметка на пикете")
        return featureNumber(featureElevation(d.profile, d.station), value);
    if (name == L"Уклон на пикете") {
        if (!d.profile) return 0;
        return featureNumber(
            d.profile->gradeAt(d.station, tqstRoundProfileGradePrecision(featureWorkingDatabase())),
            value);
    }
    const bool east = name == L"Координата - Восток";
    const bool north = name == L"Координата - Север";
    const bool along = name == L"Направление";
    const bool across = name == L"Перпендикуляр";
    // Only these four names need the alignment, so the others leave before its absence could turn
    // their result into 0.
    if (!east && !north && !along && !across) return 1;
    const TqDbAlignment* alignment = TqMtProfile::alignmentProfile();
    if (!alignment) return 0;
    if (east || north) {
        // An offset of 0 takes the point on the alignment itself.
        const ZcGePoint2d at = alignment->pointLocation(d.station, 0.0);
        value = east ? at.x : at.y;
        return 1;
    }
    ZcGeVector2d direction = alignment->direction(d.station);
    // A quarter turn counter-clockwise, so the perpendicular points to the left of the direction
    // of travel: (1, 0) becomes (0, 1).
    if (across) direction.set(-direction.y, direction.x);
    // atan2 gives the angle counter-clockwise from the x axis in radians, whatever the length of
    // the vector; the azimuth is made from that.
    value = tqgeDirectionToAzimuth(std::atan2(direction.y, direction.x), false,
                                   std::numbers::pi / 2, true);
    return 1;
}

int TqRsProfileGenerator::layout_FeatureGetValueVGP(const CString& name, COleVariant& value,
                                                    const TqStValue* format) {
    const LayoutData& d = layout_data;
    if (name == L"Значение пикета") {
        value = featureStationText(d.station, format);
        return 1;
    }
    // Unlike the differences further down, the two elevations are passed on here without rounding.
    if (name == L"Отметка этого профиля")
        return featureNumber(featureElevation(d.profile, d.station), value);
    if (name == L"Отметка другого профиля")
        return featureNumber(featureElevation(d.otherProfile, d.station), value);
    const int difference = featureDifferenceValue(name, d.station, value);
    // Turns the -1 for an unknown name into the 1 that the callbacks return for it; 0 and 1 pass
    // through unchanged.
    return difference < 0 ? 1 : difference;
}
