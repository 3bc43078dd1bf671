/*
 * Answers questions about a profile from its PVI list: elevation, grade and direction at a
 * station, area, length, lists of points and stations, and the entity at a station. Elevation and
 * grade come through getProfileDataAtStation, which builds the reach index when it first needs it;
 * dropReachIndex must follow a change to the list, or the answers come from an outdated index. The
 * methods that fill an array append to what the caller passes and do not clear it.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"

#include "../internal/tqpfreachindex.h"

namespace {

// Stands for no answer in elevationAt, gradeAt and areaAt, so callers compare with it and not with
// zero.
constexpr double kProfileNoValue = -1e20;
// The distance directionAt steps to either side of its station.
constexpr double kProfileDirectionStep = 0.001;

// Drops every entry nearer than the spacing to the last one kept; the first
// always stays.
void profileThin(ZcGeDoubleArray& stations, double spacing) {
    // A spacing of zero keeps every entry.
    if (spacing == 0.0 || stations.length() < 2) return;
    ZcGeDoubleArray kept;
    kept.append(stations[0]);
    // The distance is taken from the last entry kept, not from the neighbour. With a spacing of
    // 10, the stations 0, 6, 12, 18 become 0, 12: 6 is dropped, 12 is kept, and 18 is only 6
    // beyond 12. The entries must ascend, as one below the last kept gives a negative distance and
    // is dropped.
    for (int i = 1; i < stations.length(); ++i)
        if (!(stations[i] - kept.last() < spacing)) kept.append(stations[i]);
    stations = kept;
}

}  // namespace

bool TqDbProfile::getProfileDataAtStation(double station, double& elevation, double& grade,
                                          double* radius) const {
    assertReadEnabled();
    // The first PVI whose reach holds the station answers. The reach index
    // leaves only the PVIs that may hold it, asked in the same order; the
    // others would refuse the station untouched by their first test.
    const double tolerance = ZcGeContext::gTol.equalPoint();
    // A station that is not a number has no place in an ordered search, so it goes to the plain
    // walk at the end.
    if (!std::isnan(station)) {
        // The tolerance is a global setting that can change between calls, so an index built with
        // another value is built anew.
        if (!m_reachIndex || m_reachIndex->tolerance() != tolerance)
            m_reachIndex = std::make_unique<TqPfReachIndex>(m_pvis, tolerance);
        if (m_reachIndex->usable()) {
            // This start makes an empty range, so the loop does nothing unless candidates() widens
            // it.
            int first = 0, last = -1;
            m_reachIndex->candidates(station, first, last);
            for (int i = first; i <= last; ++i)
                if (m_reachIndex->holds(i, station) &&
                    m_pvis[i]->getDataAt(station, elevation, grade, radius))
                    return true;
            // When the index is usable its refusal is final; the plain walk serves only an
            // unusable index or a station that is not a number.
            return false;
        }
    }
    for (int i = 0; i < m_pvis.length(); ++i)
        if (m_pvis[i]->getDataAt(station, elevation, grade, radius)) return true;
    return false;
}

// It is const because the index is only a cache: the next query builds it again from the current
// list.
void TqDbProfile::dropReachIndex() const {
    m_reachIndex.reset();
}

double TqDbProfile::elevationAt(double station) const {
    double elevation = kProfileNoValue, grade = 0.0;
    return getProfileDataAtStation(station, elevation, grade, nullptr) ? elevation
                                                                       : kProfileNoValue;
}

double TqDbProfile::gradeAt(double station, int) const {
    double elevation = 0.0, grade = kProfileNoValue;
    return getProfileDataAtStation(station, elevation, grade, nullptr) ? grade : kProfileNoValue;
}

double TqDbProfile::areaAt(double station1, double station2, double shift) const {
    assertReadEnabled();
    // An empty range gives the no-value mark, not an area of zero.
    if (station1 == station2) return kProfileNoValue;
    // The order of the two stations does not matter: 120 and 80 are taken as 80 to 120. Each PVI
    // then adds its own share of that range.
    const double a = std::min(station1, station2);
    const double b = std::max(station1, station2);
    double area = 0.0;
    for (int i = 0; i < m_pvis.length(); ++i) area += m_pvis[i]->areaAt(a, b, shift);
    return area;
}

// The vector runs between two drawn points about 0.002 stations apart and is not scaled to length
// one, so callers that need a unit vector must normalise it. Without a view, on a very short
// profile or at a station off the profile it is (1, 0).
ZcGeVector2d TqDbProfile::directionAt(double station, TqDbProfileView* view) const {
    assertReadEnabled();
    const ZcGeVector2d unit(1.0, 0.0);
    if (!view || length() < 2 * kProfileDirectionStep || !isStationValid(station)) return unit;
    double a = station - kProfileDirectionStep;
    double b = station + kProfileDirectionStep;
    // Near an end only one side is stepped to, because a step off the profile could read the
    // no-value elevation and turn the direction almost vertical. On a profile starting at 0,
    // station 0.0004 is measured from 0.0004 to 0.0014.
    if (startStation() > station - kProfileDirectionStep) {
        a = station;
    } else if (b > endStation()) {
        b = station;
    }
    const ZcGePoint3d pa = view->transToAcad(ZcGePoint2d(a, elevationAt(a)), false);
    const ZcGePoint3d pb = view->transToAcad(ZcGePoint2d(b, elevationAt(b)), false);
    return ZcGeVector2d(pb.x - pa.x, pb.y - pa.y);
}

bool TqDbProfile::isStationValid(double station) const {
    assertReadEnabled();
    if (m_pvis.isEmpty()) return false;
    // Both ends belong to the profile. The test relies on the PVIs standing in ascending order of
    // station.
    return m_pvis.first()->station() <= station && station <= m_pvis.last()->station();
}

double TqDbProfile::length() const {
    assertReadEnabled();
    double total = 0.0;
    // Each PVI adds its curve and only the tangent after it, so a tangent between two PVIs is not
    // counted twice.
    for (int i = 0; i < m_pvis.length(); ++i)
        total += m_pvis[i]->lengthFull() + m_pvis[i]->tangentAfter(false).length();
    return total;
}

bool TqDbProfile::isCurveExist() const {
    assertReadEnabled();
    for (int i = 0; i < m_pvis.length(); ++i)
        if (m_pvis[i]->curveType() != TqRsProfilePVI::kCurveNone) return true;
    return false;
}

void TqDbProfile::getPVIPoints(ZcGePoint2dArray& points) const {
    assertReadEnabled();
    for (int i = 0; i < m_pvis.length(); ++i) points.append(m_pvis[i]->position());
}

void TqDbProfile::getVGPoints(ZcGePoint2dArray& points) const {
    assertReadEnabled();
    // Only the last point in the array is compared, which is enough to drop a point that repeats
    // the one before it, as where a curve ends at the start of the next. A point the caller left
    // last in the array counts too.
    auto add = [&points](const ZcGePoint2d& point) {
        if (points.isEmpty() || !points.last().isEqualTo(point, ZcGeContext::gTol))
            points.append(point);
    };
    for (int i = 0; i < m_pvis.length(); ++i) {
        add(m_pvis[i]->curveStartPoint());
        add(m_pvis[i]->curveEndPoint());
    }
}

void TqDbProfile::getPVIStation(ZcGeDoubleArray& stations, double spacing,
                                bool includeHidden) const {
    assertReadEnabled();
    // Thinned in an array of its own, so that stations the caller already holds neither take part
    // nor get dropped.
    ZcGeDoubleArray found;
    for (int i = 0; i < m_pvis.length(); ++i)
        if (includeHidden || m_pvis[i]->visibility()) found.append(m_pvis[i]->station());
    profileThin(found, spacing);
    stations.append(found);
}

void TqDbProfile::getVGPStation(ZcGeDoubleArray& stations, double spacing,
                                bool includeHidden) const {
    assertReadEnabled();
    ZcGePoint2dArray points;
    getVGPoints(points);
    // The stations of the hidden PVIs, sorted once, so that a long profile
    // is not walked again for every point.
    std::vector<double> hiddenStations;
    if (!includeHidden)
        for (int k = 0; k < m_pvis.length(); ++k)
            if (!m_pvis[k]->visibility()) hiddenStations.push_back(m_pvis[k]->station());
    std::sort(hiddenStations.begin(), hiddenStations.end());
    ZcGeDoubleArray found;
    // A point is left out where its station equals that of a hidden PVI exactly.
    for (int i = 0; i < points.length(); ++i)
        if (!std::binary_search(hiddenStations.begin(), hiddenStations.end(), points[i].x))
            found.append(points[i].x);
    if (found.length() > 1) profileThin(found, spacing);
    // The first and last vertical-geometry stations are always listed.
    if (!points.isEmpty()) {
        // The first station is put back before the last one is looked at, so found.last() always
        // has an entry to read. With points at 0, 40, 95 and 100 and a spacing of 10, thinning
        // drops 100 and the next step returns it, so the last gap may be shorter than the spacing.
        if (found.isEmpty() || found.first() != points.first().x)
            found.insertAt(0, points.first().x);
        if (found.last() != points.last().x) found.append(points.last().x);
    }
    stations.append(found);
}

namespace {

enum class ProfileExtremumKind { kBoth, kCrest, kSag };

void profileExtremums(const ZcArray<TqRsProfilePVI*>& pvis, ZcGePoint2dArray& points,
                      ProfileExtremumKind kind) {
    for (int i = 0; i < pvis.length(); ++i) {
        const TqRsProfilePVI* pvi = pvis[i];
        // A PVI without a curve gives no point, even where the grade changes its sign.
        if (!pvi || pvi->curveType() == TqRsProfilePVI::kCurveNone) continue;
        const double in = pvi->gradeIn(0);
        const double out = pvi->gradeOut(0);
        // The grade must change its sign: 0.02 in and -0.03 out is a crest, while 0.02 in and 0.01
        // out is neither. A grade of exactly zero on either side is neither as well.
        const bool crest = in > 0.0 && out < 0.0;
        const bool sag = in < 0.0 && out > 0.0;
        if (kind == ProfileExtremumKind::kBoth && (crest || sag))
            points.append(pvi->curveExtremumPoint());
        else if (kind == ProfileExtremumKind::kCrest && crest)
            points.append(pvi->curveHighPoint());
        else if (kind == ProfileExtremumKind::kSag && sag)
            points.append(pvi->curveLowPoint());
    }
}

}  // namespace

void TqDbProfile::getExtremumPoints(ZcGePoint2dArray& points) const {
    assertReadEnabled();
    profileExtremums(m_pvis, points, ProfileExtremumKind::kBoth);
}

void TqDbProfile::getExtremumHighPoints(ZcGePoint2dArray& points) const {
    assertReadEnabled();
    profileExtremums(m_pvis, points, ProfileExtremumKind::kCrest);
}

void TqDbProfile::getExtremumLowPoints(ZcGePoint2dArray& points) const {
    assertReadEnabled();
    profileExtremums(m_pvis, points, ProfileExtremumKind::kSag);
}

// Builds temporary entities for the whole profile and returns a clone of the first that holds the
// station. The clone belongs to the caller, while the others go when the method ends. Null means
// that no element holds the station.
TqDbProfileEntity* TqDbProfile::getEntityOnStation(double station) const {
    assertReadEnabled();
    // For each PVI its curve element, then the tangent after it.
    std::vector<std::unique_ptr<TqDbProfileEntity>> elements;
    for (int i = 0; i < m_pvis.length(); ++i) {
        const TqRsProfilePVI* pvi = m_pvis[i];
        // A curve whose ends coincide has no stretch of its own and is skipped.
        if (pvi->curveStartPoint().distanceTo(pvi->curveEndPoint()) > 1e-10) {
            switch (pvi->curveType()) {
                case TqRsProfilePVI::kCurveCircular:
                    elements.push_back(
                        std::make_unique<TqDbProfileEntityCurveCircular>(pvi->curveCircular()));
                    break;
                case TqRsProfilePVI::kCurveParabolic:
                    elements.push_back(
                        std::make_unique<TqDbProfileEntityCurveParabolic>(pvi->curveParabolic()));
                    break;
                case TqRsProfilePVI::kCurveAsymmetric: {
                    auto element = std::make_unique<TqDbProfileEntityCurveAsymmetric>();
                    element->set(pvi->curveAsymmetric1(), pvi->curveEndPoint());
                    elements.push_back(std::move(element));
                    break;
                }
                default:
                    break;
            }
        }
        const ZcGeLineSeg2d after = pvi->tangentAfter(false);
        if (after.length() > 0.0)
            elements.push_back(
                std::make_unique<TqDbProfileEntityTangent>(after.startPoint(), after.endPoint()));
    }
    for (const auto& element : elements) {
        element->setIdProfile(objectId());
        // The margin lets a station on a joint match both neighbours, and the earlier one wins:
        // with a curve from 40 to 60 and a tangent from 60 to 100, station 60 gives the curve.
        if (element->minStation() - 1e-10 < station && station < element->maxStation() + 1e-10)
            return static_cast<TqDbProfileEntity*>(element->clone());
    }
    return nullptr;
}
