/*
 * Answers questions about a profile or profile view. Each query takes a plain database object and
 * casts it first, so an object of another class gives an empty or false answer. The profile
 * queries read PVIs or entities and copy the results into the caller's variables and arrays. The
 * view query converts between a placement's station and elevation and a drawing point, in the
 * direction its flag picks. The install function hands the profile queries to the alignments
 * module as function pointers, and the remove function has to clear the same set.
 */
#include "tqprofileobjects/tqpfprofilequeries.h"

#include <cmath>
#include <memory>

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqstyles/tqrsplanentitycurve.h"

namespace {

// A finite marker, so it can be tested with ==. The view conversion below compares transform
// results with it, so it has to stay equal to what those transforms give for a point they cannot
// place.
constexpr double kQueryNoValue = -1e20;

TqDbProfile* queryProfile(ZcDbObject* object) {
    return TqDbProfile::cast(object);
}

// The stations (x) of the points, in order; 1 when there are any.
int queryStations(const ZcGePoint2dArray& points, ZcArray<double>& stations) {
    // Old contents are overwritten or cut off; without points the array ends up empty and the
    // answer is 0.
    stations.setLogicalLength(points.length());
    for (int i = 0; i < points.length(); ++i) stations[i] = points[i].x;
    return stations.isEmpty() ? 0 : 1;
}

// The length of the straight from one PVI's point to the other's; none for
// points that coincide.
double queryPVIDistance(const TqRsProfilePVI* from, const TqRsProfilePVI* to) {
    // Elevation counts too, so this is the sloped length: from (0, 0) to (30, 40) it is 50, not
    // 30.
    const ZcGePoint2d a(from->station(), from->elevation());
    const ZcGePoint2d b(to->station(), to->elevation());
    return a.isEqualTo(b) ? kQueryNoValue : a.distanceTo(b);
}

// A null array stands for a value the caller does not want.
void queryAppend(ZcArray<double>* array, double value) {
    if (array) array->append(value);
}

}  // namespace

int tqpfProfileDataAtStation(ZcDbObject* object, double station, double& elevation, double& grade) {
    const TqDbProfile* profile = queryProfile(object);
    if (!profile) return 0;
    return profile->getProfileDataAtStation(station, elevation, grade, nullptr) ? 1 : 0;
}

int tqpfProfileSegmentAtStation(ZcDbObject* object, double station, double& length, double& grade,
                                double& radius) {
    // Set before any return: the result is 1 even without a profile or an element, so only these
    // values tell the caller that nothing was found.
    length = grade = radius = kQueryNoValue;
    const TqDbProfile* profile = queryProfile(object);
    if (!profile) return 1;
    // The entity belongs to this function, and the pointer deletes it on every way out.
    const std::unique_ptr<TqDbProfileEntity> element(profile->getEntityOnStation(station));
    if (!element) return 1;
    // An arc may run either way along the stations.
    length = std::fabs(element->endStationElevation().x - element->startStationElevation().x);
    if (auto* circular = TqDbProfileEntityCurveCircular::cast(element.get())) {
        radius = circular->radius();
    } else if (TqDbProfileEntityCurveParabolic::cast(element.get())) {
        // The sign tells the bend: from 0.03 to -0.02 over a length of 100 gives 100 / 0.05 =
        // 2000, a crest; from -0.02 to 0.03 gives -2000, a sag.
        const double change = element->startGrade() - element->endGrade();
        // Equal grades make no curve: no radius rather than a division by 0.
        radius = change != 0.0 ? length / change : kQueryNoValue;
    } else if (auto* asymmetric = TqDbProfileEntityCurveAsymmetric::cast(element.get())) {
        radius = asymmetric->parabola2().radiusAtParam(0.0);
    } else if (auto* tangent = TqDbProfileEntityTangent::cast(element.get())) {
        grade = tangent->grade();
    }
    return 1;
}

// Without a profile the points stay empty, so the stations are emptied and the result is 0;
// tqpfProfileDataExtremum works the same way.
int tqpfProfileDataVGP(ZcDbObject* object, ZcArray<double>& stations) {
    ZcGePoint2dArray points;
    if (const TqDbProfile* profile = queryProfile(object)) profile->getVGPoints(points);
    return queryStations(points, stations);
}

int tqpfProfileDataExtremum(ZcDbObject* object, ZcArray<double>& stations) {
    ZcGePoint2dArray points;
    if (const TqDbProfile* profile = queryProfile(object)) profile->getExtremumPoints(points);
    return queryStations(points, stations);
}

int tqpfProfileDataPVI(ZcDbObject* object, ZcArray<double>* a1, ZcArray<double>* a2,
                       ZcArray<double>* a3, ZcArray<double>* a4, ZcArray<double>* a5,
                       ZcArray<double>* a6, ZcArray<double>* a7, ZcArray<double>* a8,
                       ZcArray<double>* a9, ZcArray<double>* a10, ZcArray<double>* a11,
                       ZcArray<double>* a12, ZcArray<double>* a13, ZcArray<double>* a14,
                       ZcArray<double>* a15, ZcArray<double>* a16, ZcArray<double>* a17,
                       ZcArray<double>* a18) {
    // a17 and a18 are not in this list, so their values go behind whatever they already hold; the
    // caller has to pass them empty for their indexes to match the other arrays.
    ZcArray<double>* emptied[] = {a1, a2,  a3,  a4,  a5,  a6,  a7,  a8,
                                  a9, a10, a11, a12, a13, a14, a15, a16};
    for (ZcArray<double>* array : emptied)
        if (array) array->setLogicalLength(0);
    const TqDbProfile* profile = queryProfile(object);
    if (!profile) return 1;
    const int count = profile->pviCount();
    // Each pass appends one value to each given array, -1e20 included, so index i means the same
    // PVI in all of them. A skipped append would shift every later value.
    for (int i = 0; i < count; ++i) {
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        const double gradeIn = pvi->gradeIn(1);
        const double gradeOut = pvi->gradeOut(1);
        queryAppend(a1, pvi->station());
        queryAppend(a2, pvi->elevation());
        queryAppend(a3, gradeIn);
        queryAppend(a4, gradeOut);
        // Out minus in: 0.02 in and -0.03 out give -0.05. The parabola radius above uses the
        // opposite order, so its sign is reversed.
        queryAppend(a5, gradeOut - gradeIn);
        // The first PVI has no previous one and the last no next one. With three PVIs, a6 starts
        // with -1e20 and a7 ends with it, and the length between two neighbours appears in both
        // arrays, one place apart.
        queryAppend(a6, i > 0 ? queryPVIDistance(profile->pviAt(i - 1), pvi) : kQueryNoValue);
        queryAppend(a7,
                    i + 1 < count ? queryPVIDistance(pvi, profile->pviAt(i + 1)) : kQueryNoValue);
        const bool curve = pvi->curveType() != 0;
        queryAppend(a8, curve ? profile->elevationAt(pvi->station()) : kQueryNoValue);
        queryAppend(a9, curve ? std::fabs(pvi->curveRadius()) : kQueryNoValue);
        queryAppend(a10, curve ? pvi->lengthProjection() : kQueryNoValue);
        // Read only after getCurveCircular has succeeded. A curve that gives no arc leaves -1e20
        // in a11 to a16 but still has its radius, length and end stations.
        TqRsPlanEntityCurve arc;
        const bool circular = curve && pvi->getCurveCircular(arc);
        queryAppend(a11, circular ? arc.angle() : kQueryNoValue);
        queryAppend(a12, circular ? arc.degree() : kQueryNoValue);
        queryAppend(a13, circular ? arc.tangent() : kQueryNoValue);
        queryAppend(a14, circular ? arc.chord() : kQueryNoValue);
        queryAppend(a15, circular ? arc.middleOrdinate() : kQueryNoValue);
        queryAppend(a16, circular ? arc.bisectrix() : kQueryNoValue);
        queryAppend(a17, curve ? pvi->curveStartPoint().x : kQueryNoValue);
        queryAppend(a18, curve ? pvi->curveEndPoint().x : kQueryNoValue);
    }
    return 1;
}

int tqpfProfileErrorData(ZcDbObject* object, TqDbAlignmentErrorStyle* errorStyle,
                         ZcArray<std::int32_t>& codes, ZcArray<double>& values,
                         ZcArray<CString>& texts, ZcArray<ZcGePoint2d>& curveRanges,
                         ZcArray<CString>& curveTexts, ZcArray<ZcGePoint2d>& points,
                         ZcArray<CString>& pointTexts) {
    // Emptied before the checks, so that the early returns of 0 leave no old data behind.
    codes.setLogicalLength(0);
    values.setLogicalLength(0);
    texts.setLogicalLength(0);
    curveRanges.setLogicalLength(0);
    curveTexts.setLogicalLength(0);
    points.setLogicalLength(0);
    pointTexts.setLogicalLength(0);
    TqDbProfile* profile = queryProfile(object);
    if (!profile || !errorStyle) return 0;
    // Stays open until the close() at the end, because the station texts below need it. A return
    // added in between would have to close it first.
    TqDbAlignment* alignment = profile->alignment();
    if (!alignment) return 0;
    {
        // A temporary band style built from the alignment's error style does the checking; it is
        // given every output array except the two for curves.
        const TqDbProfileViewBandStyleError check(*errorStyle);
        check.validateProfile(profile, codes, values, texts, true, points, pointTexts);
    }
    for (int i = 0; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        if (pvi->curveType() == 0) continue;
        const double start = pvi->curveStartPoint().x;
        const double end = pvi->curveEndPoint().x;
        // The point is only a pair, not a position: a curve from station 100 to 160 is stored as
        // (100, 160), with its text at the same index in curveTexts.
        curveRanges.append(ZcGePoint2d(start, end));
        curveTexts.append(CString(L"Вертикальная кривая (пикет начала: ") +
                          tqdbStationToString(start, alignment, 1, nullptr) + L", пикет конца: " +
                          tqdbStationToString(end, alignment, 1, nullptr) + L")");
    }
    alignment->close();
    // One vertical curve is enough for 1, even when the check reported nothing.
    return !codes.isEmpty() || !curveRanges.isEmpty() || !points.isEmpty() ? 1 : 0;
}

bool tqpfProfileViewConvertLocation(ZcDbEntity* entity, TqStPlacement& placement,
                                    ZcGePoint2d& point, int toLocation) {
    TqDbProfileView* view = TqDbProfileView::cast(entity);
    if (!view) return false;
    const TqSt::PlacementType type = placement.placementType();
    if (type != TqSt::kPlacementStationElevation && type != TqSt::kPlacementGradeSE) return false;
    if (toLocation != 0) {
        const ZcGePoint2d stEl(placement.station(), placement.elevation());
        // The bounds are tested before the transform and its result before the write, so a false
        // return leaves the caller's point as it was.
        if (!view->bound().contains(stEl)) return false;
        const ZcGePoint3d at = view->transToAcad(stEl.x, stEl.y, false);
        if (at.x == kQueryNoValue && at.y == kQueryNoValue) return false;
        point.set(at.x, at.y);
        return true;
    }
    // The way back tests the point against the view's bounds in drawing coordinates, where the
    // other direction uses bounds in station and elevation. The placement is written only after
    // both tests have passed.
    if (!view->acadBound().contains(point)) return false;
    const ZcGePoint2d stEl = view->transToStEl(ZcGePoint3d(point.x, point.y, 0.0), false);
    if (stEl.x == kQueryNoValue && stEl.y == kQueryNoValue) return false;
    placement.setStation(stEl.x);
    placement.setElevation(stEl.y);
    return true;
}

void tqpfInstallProfileQueries() {
    tqagSetAlignmentGetProfileDataAtStationFunc(&tqpfProfileDataAtStation);
    tqagSetAlignmentGetProfileSegmentAtStationFunc(&tqpfProfileSegmentAtStation);
    tqagSetAlignmentGetProfileDataVGPFunc(&tqpfProfileDataVGP);
    tqagSetAlignmentGetProfileDataExtremumFunc(&tqpfProfileDataExtremum);
    tqagSetAlignmentGetProfileDataPVIFunc(&tqpfProfileDataPVI);
    tqagSetAlignmentGetProfileErrorDataFunc(&tqpfProfileErrorData);
}

// Needs one line for each pointer set by tqpfInstallProfileQueries; one left behind would still
// point into this module after it is unloaded.
void tqpfRemoveProfileQueries() {
    tqagSetAlignmentGetProfileDataAtStationFunc(nullptr);
    tqagSetAlignmentGetProfileSegmentAtStationFunc(nullptr);
    tqagSetAlignmentGetProfileDataVGPFunc(nullptr);
    tqagSetAlignmentGetProfileDataExtremumFunc(nullptr);
    tqagSetAlignmentGetProfileDataPVIFunc(nullptr);
    tqagSetAlignmentGetProfileErrorDataFunc(nullptr);
}
