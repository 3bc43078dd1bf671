// What a profile label's style is given to show: the values and anchor
// locations of each kind of generator, and the callbacks that compute them
// for the label being drawn from the generator's drawing context.
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>

#include "com/colevariant.h"
#include "../internal/tqpfcurveextremes.h"
#include "../internal/tqpfprofileelevation.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqprofileobjects/tqrsprofilestationdatavalue.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstanglefunctions.h"
#include "tqstyles/tqstconversions.h"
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

// The database whose settings round elevations and grades and whose expression storage the styles
// attach to; null when there are no host services.
ZcDbDatabase* featureWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// The values of a kind, each a new value of its value type made under its
// name; `hidden` lists the values not offered in the editor.
void featureAppendValues(TqStFeatureData& data, Gen::LabelKind kind,
                         std::initializer_list<int> hidden = {}) {
    // The position in this list is what `hidden` refers to, so inserting or moving a name in the
    // kind's table shifts which values are kept out of the editor.
    const auto values = Gen::featureValueNames(kind);
    for (std::size_t i = 0; i < values.size(); ++i) {
        int useInEditor = 1;
        for (int h : hidden)
            if (static_cast<std::size_t>(h) == i) useInEditor = 0;
        // The value callbacks below tell values apart by their name text alone, so the names in
        // the table and the literals in the callbacks have to stay identical, down to letter case.
        data.valueAppend(tqstDefaultValue(values[i].valueType, values[i].name.GetString(), nullptr),
                         useInEditor, 0, 0);
    }
}

// The codes appended here are the numbers that layout_FeatureGetLocation switches on, so a new
// location needs both an entry in the kind's table and a case there.
void featureAppendLocations(TqStFeatureData& data, Gen::LabelKind kind) {
    for (const Gen::FeatureLocationName& location : Gen::featureLocationNames(kind))
        data.locationAppend(location.name, static_cast<unsigned>(location.code), false);
}

// The storage is picked by the label style kind together with the working database, so the kind
// passed has to match the label kind whose values were appended.
void featureAttachStorage(TqStFeatureData& data, int styleKind) {
    data.expressionStorageAttach(
        TqPfStyleManager::styleExpressionStorage(styleKind, featureWorkingDatabase()));
}

// Emptied, with the value callback of the kind and the shared location and
// direction callbacks.
void featureStart(TqStFeatureData& data, TqStFeatureData::ValueFunc value) {
    // Emptying comes first: connecting the same style data again would otherwise add a second set
    // of values and locations to the first. The callbacks get no generator or profile as an
    // argument; they read Gen::layout_data, which has to describe the label being drawn before one
    // of them is called.
    data.removeAll();
    data.setFeatureGetValueFunc(value);
    data.setFeatureGetLocationFunc(&Gen::layout_FeatureGetLocation);
    data.setFeatureGetDirectionFunc(&Gen::layout_FeatureGetDirection);
}

// The PVI of the drawing context, or null.
TqRsProfilePVI* featurePVI() {
    const Gen::LayoutData& d = Gen::layout_data;
    // The index counts from 0: with five PVIs, 0 to 4 pass while -1 and 5 give null. The callers
    // take null as "no value" or "no place".
    if (!d.profile || d.pviIndex < 0 || d.pviIndex >= d.profile->pviCount()) return nullptr;
    return d.profile->pviAt(d.pviIndex);
}

// In the stationing of the alignment being drawn; without one (a profile
// outside a project draws without it) the station as the value shows it.
CString featureStationText(double station, const TqStValue* format) {
    // Either alignment is enough to choose the alignment's stationing. The cast is there because
    // stationToStringProfile takes a non-const format, while the callbacks receive a const one.
    if (TqMtProfile::alignmentProfile() || TqMtProfile::alignmentView())
        return TqMtProfile::stationToStringProfile(station, const_cast<TqStValue*>(format));
    if (format) return format->valueString(station);
    // Without a format a default station value is made just to print the number, and it is freed
    // on return. If none can be made, the text is empty.
    const std::unique_ptr<TqStValue> plain(tqstDefaultValue(TqSt::kValueStation));
    return plain ? plain->valueString(station) : CString();
}

// A missing profile gives the same -1e20 that marks a missing elevation, so callers need one
// comparison for both cases.
double featureElevation(const TqDbProfile* profile, double station) {
    return profile ? tqpf::profileElevationAt(profile, station) : kFeatureNone;
}

// The curve's own summit or bottom: the record's high and low points may be
// a vertex far beyond the curve, where its label would leave the view.
ZcGePoint2d featureCurveTop(const TqRsProfilePVI& pvi) {
    // Whatever is not a sag is treated as a crest, a curve without a side included, so both
    // callers check for kSideNone before they come here.
    return pvi.curveSide() == TqRsProfilePVI::kSideSag ? tqpf::curveLowestPoint(pvi)
                                                       : tqpf::curveHighestPoint(pvi);
}

// The curve's dimension line, level with its own summit or bottom.
ZcGeLineSeg2d featureCurveDimension(const TqRsProfilePVI& pvi) {
    // The stations of both ends are kept and their elevations replaced. A line from (100, 52) to
    // (180, 55) over a curve whose summit is at 56.2 becomes (100, 56.2) to (180, 56.2). The
    // summit is read once, so both ends get exactly the same elevation.
    ZcGeLineSeg2d whole = pvi.curveDimension();
    if (pvi.curveSide() != TqRsProfilePVI::kSideNone) {
        const double top = featureCurveTop(pvi).y;
        whole.set(ZcGePoint2d(whole.startPoint().x, top), ZcGePoint2d(whole.endPoint().x, top));
    }
    return whole;
}

// This profile's and the other profile's elevations at the station as the
// drawing rounds them; false when a profile or an elevation is missing.
bool featureDifference(double station, double& mine, double& other) {
    const Gen::LayoutData& d = Gen::layout_data;
    // Both profiles are needed; a view showing a single profile has no difference to label.
    if (!d.profile || !d.otherProfile) return false;
    mine = tqpf::profileElevationAt(d.profile, station);
    other = tqpf::profileElevationAt(d.otherProfile, station);
    // This test has to stay ahead of the rounding, while a missing elevation still equals the no
    // value exactly.
    if (mine == kFeatureNone || other == kFeatureNone) return false;
    // Each elevation is rounded before the subtraction so that the difference agrees with the two
    // elevations as printed. With two decimals, 10.126 and 10.014 print as 10.13 and 10.01 and
    // give 0.12, whereas the raw difference 0.112 would print as 0.11.
    mine = tqstRoundProfileElevation(mine, featureWorkingDatabase());
    other = tqstRoundProfileElevation(other, featureWorkingDatabase());
    return true;
}

// The two differences of elevations, by name; 0 without a value, -1 for
// another name.
int featureDifferenceValue(const CString& name, double station, COleVariant& value) {
    // The name is decided before the profiles are looked at, so an unknown name gives -1 even when
    // a profile is missing. Callers rely on -1 to tell "not my value" from "no value here".
    const bool mineFirst = name == L"Разность отметок Этот - Другой";
    if (!mineFirst && name != L"Разность отметок Другой - Этот") return -1;
    double mine = 0.0, other = 0.0;
    if (!featureDifference(station, mine, other)) return 0;
    value = mineFirst ? mine - other : other - mine;
    return 1;
}

// A number that is no value gives none.
int featureNumber(double number, COleVariant& value) {
    // The value callbacks return this result directly: 0 means the value exists but has nothing to
    // show here, 1 means `value` was set.
    if (number == kFeatureNone) return 0;
    value = number;
    return 1;
}

}  // namespace

// ---- Feature sets

void TqRsProfileGenerator::connectToLabelStyle(TqDbLabelStyle* style) const {
    // The generator type alone decides which set of values, locations and callbacks the style
    // gets. The callbacks later find the generator, profile and view through layout_data, not
    // through this object.
    assertReadEnabled();
    if (!style) return;
    TqStFeatureData& data = style->featureData();
    switch (generatorType()) {
        case kPVI:
            connectToLabelStyleDataPVI(data);
            break;
        case kTangent:
            // False starts the data afresh; true would add the tangent's values to data another
            // kind has already started.
            connectToLabelStyleDataTangent(data, false);
            break;
        case kCurveCrest:
        case kCurveSag:
            connectToLabelStyleDataCurve(data, false);
            break;
        case kHGP:
            connectToLabelStyleDataHGP(data);
            break;
        // Both grade-point kinds and the work elevation compare two profiles at a station, so they
        // share one set of values.
        case kVGPPositive:
        case kVGPNegative:
        case kWorkElevation:
            connectToLabelStyleDataVGP(data);
            break;
        // Major, minor and start/end labels all describe a station on this profile, so one set
        // serves the three.
        case kStationMajor:
        case kStationMinor:
        case kStartEnd:
            connectToLabelStyleDataStation(data);
            break;
        case kStationData:
            // Without a style the view scales are not handed over; the rest of the connection does
            // not depend on it.
            connectToLabelStyleDataStationData(data, nullptr);
            break;
        default:
            break;
    }
}

void TqRsProfileGenerator::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

// The order is the same for the other kinds: start, values, locations, storage. The start has to
// come first because it empties the data.
void TqRsProfileGenerator::connectToLabelStyleDataStation(TqStFeatureData& data) {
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
    // When appending, the callbacks and locations already in the data stay. The value callback in
    // place then has to answer the tangent names too, which it can do through the overload below
    // that takes a PVI.
    if (!append) featureStart(data, &layout_FeatureGetValueTangent);
    featureAppendValues(data, kLabelTangent);
    if (!append) featureAppendLocations(data, kLabelTangent);
    featureAttachStorage(data, TqPf::kStyleLabelTangent);
}

void TqRsProfileGenerator::connectToLabelStyleDataCurve(TqStFeatureData& data, bool append) {
    // Appending works as for the tangent: values are added, while the earlier callbacks and
    // locations remain. The numbers of the values hidden below are positions in the curve's name
    // list and have to follow it when that list changes.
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

// ---- Station data

namespace {

// The row of the drawing context, or null.
TqRsProfileStationDataValue* featureRow() {
    return Gen::layout_data.stationDataValue;
}

// A range row has a start, a middle and an end station, a point row a single station; the station
// groups and the locations are matched to rows by this.
bool featureRangeRow(const TqRsProfileStationDataValue* row) {
    return row && row->isValueRange();
}

// The station of a station-data name's group on the row: "Пикет" a point
// row's station, the others a range row's start, middle or end; none (-1e20)
// for a row of the other kind. `rest` gets what follows the group's prefix.
bool featureGroupStation(const CString& name, const TqRsProfileStationDataValue* row,
                         const TqDbProfile* profile, double& station, CString& rest) {
    struct Group {
        const wchar_t* prefix;
        bool range;
        double (TqRsProfileStationDataValue::*at)(const TqDbProfile*) const;
    };
    // The order of the groups does not matter, because each prefix includes its dash: "Пикет
    // начала - значение" does not begin with "Пикет - ".
    static const Group groups[] = {
        {L"Пикет - ", false, &TqRsProfileStationDataValue::realStation},
        {L"Пикет начала - ", true, &TqRsProfileStationDataValue::realStartStation},
        {L"Пикет середины - ", true, &TqRsProfileStationDataValue::realMiddleStation},
        {L"Пикет конца - ", true, &TqRsProfileStationDataValue::realEndStation},
    };
    for (const Group& g : groups) {
        const CString prefix(g.prefix);
        // The prefix has to stand at the very start; a name that contains it further on belongs to
        // no group.
        if (name.Find(prefix) != 0) continue;
        // For "Пикет начала - отметка на профиле" the rest is "отметка на профиле", so the caller
        // can compare the same endings for the four groups.
        rest = name.Mid(prefix.GetLength());
        station = featureRangeRow(row) == g.range ? (row->*g.at)(profile) : kFeatureNone;
        // True says only that the name belongs to a group. The station may still be -1e20, and the
        // caller has to test it.
        return true;
    }
    return false;
}

// The row's elevation of a kind (0 the elevation, 1 the start, 2 the end)
// when its table uses it; false otherwise.
bool featureRowElevation(const TqRsProfileStationDataValue* row, int kind, double& elevation) {
    const TqRsProfileStationData* table = row ? row->parentData() : nullptr;
    // Which elevations are in use is a setting of the table, so a row without one has no elevation
    // to offer.
    if (!table) return false;
    const bool used = kind == 0   ? table->useElevation()
                      : kind == 1 ? table->useStartElevation()
                                  : table->useEndElevation();
    if (!used) return false;
    elevation = kind == 0   ? row->elevation()
                : kind == 1 ? row->startElevation()
                            : row->endElevation();
    // True means the table uses this kind, not that the row has a number: the elevation can still
    // be -1e20.
    return true;
}

// The row's station that goes with an elevation kind, on a profile.
double featureRowStation(const TqRsProfileStationDataValue* row, int kind,
                         const TqDbProfile* profile) {
    // The station is asked for on the profile being compared, so for the other profile the caller
    // passes that one and not the drawn one.
    if (!row || !profile) return kFeatureNone;
    return kind == 0   ? row->realStation(profile)
           : kind == 1 ? row->realStartStation(profile)
                       : row->realEndStation(profile);
}

double featureRounded(double elevation) {
    return tqstRoundProfileElevation(elevation, featureWorkingDatabase());
}

// The data column a "Значение данных" name gives: 0 for the plain name,
// n - 1 for "… n"; -1 otherwise.
int featureDataColumn(const CString& name) {
    const CString plain(L"Значение данных");
    // The caller has already checked that the name begins with the plain text, so cutting its
    // length leaves only the number: "Значение данных 3" leaves "3" and gives column 2.
    CString rest = name.Mid(plain.GetLength());
    rest.Trim();
    // The plain name and "Значение данных 1" both give the first column, 0.
    if (rest.IsEmpty()) return 0;
    int number = 0;
    // Text that is not an integer gives -1, and so does "Значение данных 0" through the
    // subtraction below; the caller rejects negative columns.
    if (!tqstStringToInteger(rest, number)) return -1;
    return number - 1;
}

// A column's value on the row as a number, looked up by the caption the
// component names; false without one.
bool featureColumnNumber(const CString& caption, double& number) {
    if (caption.IsEmpty()) return false;
    COleVariant value;
    // The lookup fails unless the column's type is elevation, so a caption that names a text or
    // station column gives no number.
    if (!Gen::layout_FeatureGetStationData(caption, TqSt::kValueElevation, value)) return false;
    // dblVal may be read only while the variant holds a double; an empty cell or another type
    // stops here.
    if (value.vt != VT_R8) return false;
    number = value.dblVal;
    // A cell that holds -1e20 counts as empty.
    return number != kFeatureNone;
}

// Where a station-data location lies in stations and elevations: se stays
// (-1e20, -1e20) for a row of the wrong kind, a missing condition or a
// number without a place. True for the dimension locations.
bool featureStationDataLocation(unsigned number, const TqRsLabelEntity* component,
                                ZcGePoint2d& se) {
    // Works in three steps: find the group that owns the number, check that the row is of that
    // group's kind, then put the group's station together with the elevation the number asks for.
    const Gen::LayoutData& d = Gen::layout_data;
    const TqRsProfileStationDataValue* row = d.stationDataValue;
    const TqRsProfileStationData* table = row ? row->parentData() : nullptr;
    const bool range = featureRangeRow(row);
    // The groups: their numbers in the order this, dimension, top, bottom,
    // other, column value, depth below this, and the three row elevations.
    struct Group {
        // Says whether the group takes range rows or point rows.
        bool range;
        double (TqRsProfileStationDataValue::*at)(const TqDbProfile*) const;
        // A 0 in these fields means that the group has no such location. `elevations` is indexed
        // by the elevation kind: 0 the elevation, 1 the start, 2 the end.
        unsigned mine, size, top, bottom, other, data, depth, elevations[3];
        CString (TqRsLabelEntity::*caption)() const;
    };
    // The numbers are unique across the groups, so the first match is the only one. The middle
    // group has no depth and no row elevations; its one other number, 102, is the other profile's
    // elevation.
    static const Group groups[] = {
        {false,
         &TqRsProfileStationDataValue::realStation,
         60,
         61,
         62,
         63,
         72,
         73,
         1100,
         {140, 144, 148},
         &TqRsLabelEntity::elevationSDString},
        {true,
         &TqRsProfileStationDataValue::realStartStation,
         64,
         65,
         66,
         67,
         74,
         75,
         1101,
         {141, 145, 149},
         &TqRsLabelEntity::startElevationSDString},
        {true,
         &TqRsProfileStationDataValue::realMiddleStation,
         100,
         101,
         103,
         104,
         102,
         0,
         0,
         {0, 0, 0},
         nullptr},
        {true,
         &TqRsProfileStationDataValue::realEndStation,
         68,
         69,
         70,
         71,
         76,
         77,
         1102,
         {143, 147, 151},
         &TqRsLabelEntity::endElevationSDString},
    };
    for (const Group& g : groups) {
        // The point and its dimension lie in the same place: 64 and 65 both give the range's start
        // on this profile, and only 65 is reported as a dimension at the end.
        const bool mine = number == g.mine || number == g.size;
        const bool other = number == g.other;
        const bool topOrBottom = number == g.top || number == g.bottom;
        // The leading test keeps a number 0 from matching the zeros of the middle group, whose
        // caption is null and may not be called.
        const bool data = g.data && (number == g.data || number == g.depth);
        // The kind is the position in `elevations`: 147 is the second number of the end group, so
        // it gives kind 1, the row's start elevation placed at its end station.
        int elevationKind = -1;
        for (int k = 0; k < 3; ++k)
            if (g.elevations[k] && number == g.elevations[k]) elevationKind = k;
        if (!mine && !other && !topOrBottom && !data && elevationKind < 0) continue;
        // A row without a table takes the depth below the profile as a
        // point row does.
        const bool fits = g.range == range || (number == 1100 && !table);
        // From here on the number belongs to this group, so a missing or unsuitable row ends the
        // search instead of trying the next group.
        if (!row || !fits) return false;
        const double station = (row->*g.at)(d.profile);
        if (station == kFeatureNone) return false;
        if (mine) {
            // A missing profile or elevation puts -1e20 in the elevation; the caller reads that as
            // no place, so no separate test is needed here.
            se.set(station, featureElevation(d.profile, station));
        } else if (other) {
            if (d.otherProfile) se.set(station, featureElevation(d.otherProfile, station));
        } else if (topOrBottom) {
            // Top and bottom come from the view's elevation range and do not depend on the profile
            // having an elevation at the station.
            if (d.view)
                se.set(station,
                       number == g.top ? d.view->endElevation() : d.view->startElevation());
        } else if (data) {
            double column = kFeatureNone;
            // The column is chosen in the label component, not in the table: the component gives
            // the caption and the row the number. Without a component there is nothing to look up.
            if (!component || !featureColumnNumber((component->*g.caption)(), column)) return false;
            if (number == g.data) {
                se.set(station, column);
            } else {
                // The column holds a depth, taken downward from this profile: 52.40 on the profile
                // with 1.50 in the column places the point at 50.90. The profile's elevation is
                // tested first, since subtracting from -1e20 would hide that it is missing.
                const double here = featureElevation(d.profile, station);
                if (here != kFeatureNone) se.set(station, here - column);
            }
        } else {
            double elevation = kFeatureNone;
            // Both tests are needed: the table may not use this elevation, or may use it while
            // this row has none.
            if (featureRowElevation(row, elevationKind, elevation) && elevation != kFeatureNone)
                se.set(station, elevation);
        }
        return number == g.size;
    }
    return false;
}

}  // namespace

// ---- Locations and direction

int TqRsProfileGenerator::layout_FeatureGetLocation(unsigned number, ZcGePoint2d& point,
                                                    const TqRsLabelEntity* component) {
    // The point is first found as a station and an elevation, then turned into drawing coordinates
    // by the view. The result is 1 when the point lies in the view and 0 when the label has no
    // place there.
    const LayoutData& d = layout_data;
    TqRsProfilePVI* pvi = featurePVI();
    // Starting from the no value lets each case below simply do nothing when it does not apply;
    // the test after the switch then refuses the location.
    ZcGePoint2d se(kFeatureNone, kFeatureNone);
    bool dimension = false;
    const double station = d.station;
    // Three consecutive numbers stand for the start, middle and end of a segment, counted from
    // `first`: 31 with first 30 gives 1, the middle, and 35 with first 33 gives 2, the end.
    auto onSegment = [&](const ZcGeLineSeg2d& segment, unsigned first) {
        const unsigned which = (number - first) % 3;
        se = which == 0   ? segment.startPoint()
             : which == 1 ? segment.midPoint()
                          : segment.endPoint();
    };
    // True also guarantees that the PVI is not null, so the curve cases use the pointer without
    // another test.
    const bool curve = pvi && pvi->curveType() != TqRsProfilePVI::kCurveNone;
    switch (number) {
        // The dimension numbers fall through to the plain location: the place is the same, and
        // only the dimension placement after the switch differs.
        case 11:
            dimension = true;
            [[fallthrough]];
        case 10:
            if (pvi) se = pvi->position();
            break;
        case 12:
            if (pvi && d.view) se.set(pvi->station(), d.view->endElevation());
            break;
        case 13:
            if (pvi && d.view) se.set(pvi->station(), d.view->startElevation());
            break;
        case 14:
            if (pvi && d.otherProfile)
                se.set(pvi->station(), tqpf::profileElevationAt(d.otherProfile, pvi->station()));
            break;
        // Three sets of numbers for the point on this profile at the label's station share one
        // computation; the view's top and bottom are shared in the same way below.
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
            // The first PVI has no tangent before it, so its tangent locations are left without a
            // place.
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
            // A curve without a side has no summit or bottom of its own; without this test it
            // would be given the highest point as if it were a crest.
            if (curve && pvi->curveSide() != TqRsProfilePVI::kSideNone) se = featureCurveTop(*pvi);
            break;
        case 44:
        case 45:
        case 46:
            dimension = true;
            if (curve) onSegment(featureCurveDimension(*pvi), 44);
            break;
        case 47:
            if (curve && d.view) se.set(pvi->curveStartStation(), d.view->startElevation());
            break;
        case 48:
            if (curve && d.view) se.set(pvi->curveEndStation(), d.view->startElevation());
            break;
        default:
            // The remaining numbers belong to station-data rows, the only ones that look at the
            // component.
            if (d.stationDataValue) dimension = featureStationDataLocation(number, component, se);
            break;
    }
    // Only the elevation is tested, because a location without a place leaves it at -1e20. This
    // has to precede the fixed dimension elevation below, which would overwrite the mark and give
    // a missing point a place.
    if (se.y == kFeatureNone || !d.view) return 0;
    // A minor generator places its dimensions as its major one says.
    const TqRsProfileGenerator* g = d.generator;
    if (g && g->majorGenerator()) g = g->majorGenerator();
    // The fixed elevation is in profile units, so it replaces the elevation before the conversion
    // to the drawing.
    if (dimension && g && g->dimensionType() == kDimensionFixedElevation)
        se.y = g->dimensionValue();
    const ZcGePoint3d drawn = d.view->transToAcad(se, true);
    point.set(drawn.x, drawn.y);
    // The offsets are in drawing units and are added after the conversion; applied earlier, they
    // would be scaled with the view's elevations.
    if (dimension && g && g->dimensionType() == kDimensionOffsetUp) point.y += g->dimensionValue();
    if (dimension && g && g->dimensionType() == kDimensionOffsetDown)
        point.y -= g->dimensionValue();
    // The test is on the final point, offset included, so a dimension pushed beyond the view's
    // bounds is refused even if the profile point itself lies inside.
    return d.view->acadBound().contains(point) ? 1 : 0;
}

// Returns 1 on every path. A kind without a case here, or one whose profile or PVI is missing,
// leaves `direction` as the caller set it.
int TqRsProfileGenerator::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& d = layout_data;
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
            // The direction is taken between the two ends as drawn, not from the grade, because a
            // view can scale elevations unlike stations. A tangent 100 long and 2 high, with
            // heights drawn ten times larger, runs along (100, 20) and not (100, 2). The vector is
            // not normalized.
            if (const TqRsProfilePVI* pvi = featurePVI(); pvi && d.view) {
                const ZcGeLineSeg2d tangent = pvi->tangentBefore(false);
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
    // Like the other value callbacks, this returns 0 for a known value with nothing to show, and 1
    // both after setting `value` and for a name it does not know, leaving `value` untouched then.
    const LayoutData& d = layout_data;
    if (name == L"Значение пикета") {
        value = featureStationText(d.station, format);
        return 1;
    }
    if (name == L"Отметка на пикете")
        return featureNumber(featureElevation(d.profile, d.station), value);
    if (name == L"Уклон на пикете") {
        if (!d.profile) return 0;
        // The grade is asked for with the precision of the drawing's settings, so the label
        // follows the rounding used for grades elsewhere in it.
        return featureNumber(
            d.profile->gradeAt(d.station, tqstRoundProfileGradePrecision(featureWorkingDatabase())),
            value);
    }
    return 1;
}

int TqRsProfileGenerator::layout_FeatureGetValuePVI(const CString& name, COleVariant& value,
                                                    const TqStValue* format) {
    const LayoutData& d = layout_data;
    // The three names of the surroundings are answered before the PVI is looked up, so they work
    // even when the context has none.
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
    // This list separates an unknown name, which gives 1, from a known one without a PVI, which
    // gives 0. A new PVI value has to be added here as well as below, or its branch is not
    // reached.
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
        // The index counts from 0 and the label from 1, so the first PVI shows 1. The type is
        // spelled out to make the variant a 32-bit integer.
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
        // Without a curve there is no elevation on it. With one, the profile's elevation at the
        // PVI's station lies on the curve and so differs from the elevation of the PVI itself.
        if (pvi->curveType() == TqRsProfilePVI::kCurveNone) return 0;
        return featureNumber(featureElevation(d.profile, station), value);
    }
    if (name == L"Входной уклон") return featureNumber(pvi->gradeIn(1), value);
    if (name == L"Выходной уклон") return featureNumber(pvi->gradeOut(1), value);
    if (name == L"Разность уклонов") return featureNumber(pvi->gradeChange(1), value);
    if (name == L"Отметка другого профиля")
        return featureNumber(featureElevation(d.otherProfile, station), value);
    // Only the two differences are left of the names in the list above, so the result here is 0 or
    // 1, not -1.
    return featureDifferenceValue(name, station, value);
}

int TqRsProfileGenerator::layout_FeatureGetValueTangent(const CString& name, COleVariant& value,
                                                        const TqStValue* format) {
    return layout_FeatureGetValueTangent(featurePVI(), name, value, format);
}

int TqRsProfileGenerator::layout_FeatureGetValueTangent(TqRsProfilePVI* pvi, const CString& name,
                                                        COleVariant& value,
                                                        const TqStValue* format) {
    if (!pvi) return 0;
    // The tangent belongs to the PVI at its far end. From (100, 50) to (140, 53) the projection is
    // 40, the length about 40.11 and the change of elevation 3; a falling tangent has a negative
    // change.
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
    const TqRsProfilePVI* other = previous ? pvi->prevPVI() : pvi->nextPVI();
    // The first PVI has no previous one and the last no next one, so these values are empty there.
    if (!other) return 0;
    // Four names reach this point, two stations and two elevations; the first word is enough to
    // tell them apart.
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
    // Gives a number only when the PVI has a curve. The number is an argument, so the PVI computes
    // it even without a curve, and only the result is dropped.
    auto measure = [&](double number) { return curve ? featureNumber(number, value) : 0; };
    auto stationText = [&](double at) {
        value = featureStationText(at, format);
        return 1;
    };
    if (name == L"Номер точки перелома") {
        value = COleVariant(layout_data.pviIndex + 1, VT_I4);
        return 1;
    }
    if (name == L"Пикет точки перелома") return stationText(station);
    if (name == L"Отметка точки перелома") return featureNumber(pvi->elevation(), value);
    if (name == L"Отметка на кривой") {
        const TqDbProfile* profile = pvi->ownerProfile();
        // The PVI's own profile comes first, since a PVI passed in by a caller need not belong to
        // the profile in the drawing context.
        if (!profile) profile = layout_data.profile;
        return measure(featureElevation(profile, station));
    }
    if (name == L"Входной уклон") return featureNumber(pvi->gradeIn(1), value);
    if (name == L"Выходной уклон") return featureNumber(pvi->gradeOut(1), value);
    if (name == L"Разность уклонов") return featureNumber(pvi->gradeChange(1), value);
    if (name == L"Тип кривой") {
        // A PVI without a curve gets a name too, the one curveTypeName gives for that type.
        value = curveTypeName(type);
        return 1;
    }
    // The radius is shown without its sign, while the curvature below keeps it: a radius of -5000
    // gives 5000 here and -0.0002 there.
    if (name == L"Радиус кривой") return measure(std::fabs(pvi->curveRadius()));
    if (name == L"Полная длина кривой" || name == L"Длина кривой")
        return measure(pvi->lengthFull());
    if (name == L"Длина проекции кривой" || name == L"Длина горизонтальной проекции")
        return measure(pvi->lengthProjection());
    const bool first =
        name == L"Длина проекции асимметричной кривой 1" || name == L"Длина асимметричный кривой 1";
    const bool second =
        name == L"Длина проекции асимметричной кривой 2" || name == L"Длина асимметричный кривой 2";
    if (first || second) {
        // No curve gives 0, but a symmetric curve gives 1 with -1e20 as the value, so here the
        // result alone does not tell whether there is a half to show.
        if (!curve) return 0;
        // Other curves have no halves: the no value.
        value = type != TqRsProfilePVI::kCurveAsymmetric ? kFeatureNone
                : first                                  ? pvi->lengthProjectionAsymmetric1()
                                                         : pvi->lengthProjectionAsymmetric2();
        return 1;
    }
    if (name == L"Угол поворота круговой кривой" || name == L"Угол поворота") {
        ZcGeCircArc2d arc;
        if (type == TqRsProfilePVI::kCurveCircular && pvi->getCurveCircular(arc))
            value = std::fabs(arc.endAng() - arc.startAng());
        return 1;
    }
    if (name == L"Кривизна") {
        if (!curve) return 0;
        const double radius = pvi->curveRadius();
        // A radius of 0 is given as curvature 0 to avoid dividing by it.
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
    // The names are sorted out before the alignment is asked for, so an unknown name gives 1 with
    // or without an alignment.
    if (!east && !north && !along && !across) return 1;
    const TqDbAlignment* alignment = TqMtProfile::alignmentProfile();
    if (!alignment) return 0;
    if (east || north) {
        // Offset 0 places the point on the alignment itself, so the coordinates are those of the
        // plan, not of the profile view.
        const ZcGePoint2d at = alignment->pointLocation(d.station, 0.0);
        value = east ? at.x : at.y;
        return 1;
    }
    ZcGeVector2d direction = alignment->direction(d.station);
    // A quarter turn counter-clockwise: the direction (1, 0) becomes (0, 1), so the perpendicular
    // points to the left of the alignment's direction.
    if (across) direction.set(-direction.y, direction.x);
    // atan2 takes y first and gives the angle in radians counter-clockwise from the x axis, (0, 1)
    // giving pi/2; the conversion then turns it into an azimuth.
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
    if (name == L"Отметка этого профиля")
        return featureNumber(featureElevation(d.profile, d.station), value);
    if (name == L"Отметка другого профиля")
        return featureNumber(featureElevation(d.otherProfile, d.station), value);
    const int difference = featureDifferenceValue(name, d.station, value);
    // An unknown name, -1, becomes 1 as in the other callbacks; 0 and 1 pass through.
    return difference < 0 ? 1 : difference;
}

void TqRsProfileGenerator::connectToLabelStyleDataStationData(TqStFeatureData& data,
                                                              TqDbLabelStyle* style) {
    featureStart(data, &layout_FeatureGetValueStationData);
    // Station data needs two callbacks that the other kinds do not set: one reads a table column
    // by its caption, the other tells whether the graph is reversed.
    data.setFeatureGetStationDataFunc(&layout_FeatureGetStationData);
    data.setFeatureGetIsGraphReversedFunc(&layout_FeatureGetIsGraphReversed);
    const LayoutData& d = layout_data;
    // The view comes from the drawing context, so the scales are handed over only when a style is
    // given while a view is being drawn.
    if (d.view && style)
        style->layout().setViewScaleSD(d.view->scaleHorizontal(), d.view->scaleVertical());
    featureAppendValues(data, kLabelStationData);
    featureAppendLocations(data, kLabelStationData);
    featureAttachStorage(data, TqPf::kStyleLabelStationData);
}

int TqRsProfileGenerator::layout_FeatureGetStationData(const CString& caption, TqSt::ValueType type,
                                                       COleVariant& value) {
    const TqRsProfileStationDataValue* row = featureRow();
    if (!row) return 0;
    const TqRsProfileStationData* table = row->parentData();
    // A row without a table and an unknown caption both give -1 and leave through the same return.
    const int column = table ? table->columnIndex(caption) : -1;
    if (column < 0) return 0;
    const int columnType = table ? table->valueType(column) : TqSt::kValueString;
    // The caller says which type it expects, and a column of another type counts as not found, so
    // the value never has to be converted here.
    if (columnType != static_cast<int>(type)) return 0;
    row->getValue(column, value);
    return 1;
}

int TqRsProfileGenerator::layout_FeatureGetIsGraphReversed(bool& reversed) {
    const LayoutData& d = layout_data;
    // For the other generator kinds `reversed` is left as the caller set it.
    if (!d.generator || d.generator->generatorType() != kStationData) return 0;
    bool negate = false;
    // Both conditions have to hold: the view reports a reversed graph, and it also sets the flag
    // that asks for negation. Otherwise the answer is false with result 0.
    if (d.view && d.view->isGraphReversed(&negate) && negate) {
        reversed = true;
        return 1;
    }
    reversed = false;
    return 0;
}

int TqRsProfileGenerator::layout_FeatureGetValueStationData(const CString& name, COleVariant& value,
                                                            const TqStValue* format) {
    const LayoutData& d = layout_data;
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
    const TqRsProfileStationDataValue* row = featureRow();
    double station = kFeatureNone;
    CString rest;
    // The station groups are tried before the row's elevations. Once a name begins with a group's
    // prefix it is settled inside this block and does not reach the code below.
    if (featureGroupStation(name, row, d.profile, station, rest)) {
        // A point row asked for the start of a range ends here with no value.
        if (!row || station == kFeatureNone) return 0;
        if (rest == L"значение") {
            value = featureStationText(station, format);
            return 1;
        }
        if (rest == L"отметка на профиле")
            return featureNumber(featureElevation(d.profile, station), value);
        if (rest == L"отметка другого профиля") {
            if (!d.otherProfile) return 0;
            return featureNumber(featureElevation(d.otherProfile, station), value);
        }
        const bool mineFirst = rest == L"разность отметок Этот - Другой";
        // The endings are written in lower case after the prefix, so they do not match the full
        // names featureDifferenceValue compares and are handled here, with the same rounding and
        // sign.
        if (mineFirst || rest == L"разность отметок Другой - Этот") {
            double mine = 0.0, other = 0.0;
            if (!featureDifference(station, mine, other)) return 0;
            value = mineFirst ? mine - other : other - mine;
            return 1;
        }
        return 1;
    }
    // The row's elevations and their differences against either profile.
    struct Kind {
        const wchar_t* name;
        int kind;
    };
    // The numbers are the elevation kinds that featureRowElevation and featureRowStation take.
    static const Kind kinds[] = {{L"Отметка", 0}, {L"Отметка начала", 1}, {L"Отметка конца", 2}};
    for (const Kind& k : kinds) {
        const CString own(k.name);
        // The names are built from the kind's own name, for example "Разность отметок Отметка
        // начала - Этот". They are compared whole, so "Отметка" does not catch "Отметка начала".
        const CString rowFirstMine = L"Разность отметок " + own + L" - Этот";
        const CString mineFirst = L"Разность отметок Этот - " + own;
        const CString rowFirstOther = L"Разность отметок " + own + L" - Другой";
        const CString otherFirst = L"Разность отметок Другой - " + own;
        const bool isOwn = name == own;
        const bool againstMine = name == rowFirstMine || name == mineFirst;
        const bool againstOther = name == rowFirstOther || name == otherFirst;
        if (!isOwn && !againstMine && !againstOther) continue;
        double elevation = kFeatureNone;
        if (!featureRowElevation(row, k.kind, elevation)) return 0;
        if (isOwn) {
            value = elevation;
            return 1;
        }
        const TqDbProfile* against = againstMine ? d.profile : d.otherProfile;
        if (!against) return 1;
        // The row's station is found on the profile compared with, and the elevation is read from
        // that same profile, so the two belong together.
        const double there = featureElevation(against, featureRowStation(row, k.kind, against));
        if (elevation == kFeatureNone || there == kFeatureNone) return 1;
        // Both sides are rounded first, as in featureDifference. With two decimals, a row at
        // 52.346 over a profile at 50.004 gives 52.35 - 50.00 = 2.35; the name with the profile
        // first gives -2.35.
        const double difference = featureRounded(elevation) - featureRounded(there);
        const bool rowFirst = name == rowFirstMine || name == rowFirstOther;
        value = rowFirst ? difference : -difference;
        return 1;
    }
    const int found = name.Find(L"Значение данных");
    if (found < 0) return 1;
    // The text has to open the name, since featureDataColumn cuts it off by length; a name that
    // holds it further on has no column.
    if (found > 0 || !row || !row->parentData()) return 0;
    const int column = featureDataColumn(name);
    // Covers a number that could not be read as well as one beyond the table: with four columns,
    // "Значение данных 5" gives column 4 and no value.
    if (column < 0 || column >= row->parentData()->columnCount()) return 0;
    const CString text = row->valueDisplay(column);
    // A cell without data displays a fixed placeholder text; returning 0 keeps that placeholder
    // from being passed on as a value.
    if (text == unsetDataText()) return 0;
    value = text;
    return 1;
}
