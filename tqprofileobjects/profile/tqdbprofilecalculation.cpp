/*
 * Rebuilds the PVIs of a profile that depends on another one, either by sampling the source along
 * its stations or by shifting its elements vertically. In both cases the source is the profile
 * passed in or the one opened by the stored id. The superimposed path asks the source for station
 * and elevation samples, converts the stations to its own alignment and appends one PVI per
 * sample. The offset path cuts the source's elements to a station window and turns them back into
 * PVIs with curves, taking ownership of the fetched elements and deleting each one. Both need the
 * profile open for write and give up when its type does not match.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "zrx/db/zdbopen.h"

namespace {

// Marks a station or elevation that is absent. It is compared with == and never with a tolerance,
// so the marker has to be passed on unchanged.
constexpr double kProfileNotGiven = -1e20;

struct ProfileRange {
    double a, b;
};

// The first range that holds a's start or starts inside [a, b] absorbs it;
// ranges are never merged further.
void profileAddRange(std::vector<ProfileRange>& ranges, double a, double b) {
    // With {0, 10} and {20, 30} present, adding 5 to 25 widens the first to {0, 25} and leaves
    // {20, 30} as it is. The overlap does no harm, because the sampler sorts the stations and
    // drops repeats afterwards. Ranges that only touch count as overlapping.
    for (ProfileRange& r : ranges) {
        if ((r.a <= a && a <= r.b) || (a <= r.a && r.a <= b)) {
            r.a = std::min(a, r.a);
            r.b = std::max(b, r.b);
            return;
        }
    }
    ranges.push_back({a, b});
}

// Adds the station range of each curve and spiral in the plan. Without convertFrom the stations
// are taken as they stand; with it they are carried over from that plan to convertTo, which must
// then be given as well.
void profileAddPlanRanges(std::vector<ProfileRange>& ranges, const TqRsAlignmentPlan& plan,
                          TqRsAlignmentPlan* convertFrom, TqRsAlignmentPlan* convertTo) {
    for (int i = 0; i < plan.count(); ++i) {
        const TqRsPlanEntity* element = plan.at(i);
        if (element->type() != TqSt::kPlanEntityCurve && element->type() != TqSt::kPlanEntitySpiral)
            continue;
        double a = element->startStation();
        double b = element->endStation();
        if (convertFrom) {
            a = tqdbConvertLength(a, convertFrom, convertTo, 1);
            b = tqdbConvertLength(b, convertFrom, convertTo, 1);
            // One unconvertible end drops the whole element. A range starting at the marker would
            // hang the sampler, since adding an ordinary step to -1e20 does not change a double.
            if (a == kProfileNotGiven || b == kProfileNotGiven) continue;
        }
        profileAddRange(ranges, a, b);
    }
}

}  // namespace

// Gathers candidate stations by type, sorts and thins them, then looks up an elevation for each.
// Either bound may be kProfileNotGiven, which leaves that side open. Returns false when no station
// yields a point; points is emptied in every case, so earlier contents are lost even on failure.
bool TqDbProfile::getProfileSamplePoints(TqPf::ProfileSamplePointType type, double step,
                                         ZcGePoint2dArray& points, double startStation,
                                         double endStation, TqDbAlignment* otherAlignment) const {
    assertReadEnabled();
    points.removeAll();
    // A step that does not advance would never reach the end.
    if (!(step > 0.0)) return false;
    const bool startGiven = startStation != kProfileNotGiven;
    const bool endGiven = endStation != kProfileNotGiven;
    std::vector<double> stations;
    if (type == TqPf::kSampleByStationStep) {
        const double s0 = startGiven ? startStation : this->startStation();
        const double s1 = endGiven ? endStation : this->endStation();
        for (double s = s0; s <= s1; s += step) stations.push_back(s);
        // The end is added when the step does not land on it: 0 to 25 with step 10 gives 0, 10, 20
        // and then 25. A start beyond the end gives no stations here.
        if (!stations.empty() && s1 > stations.back()) stations.push_back(s1);
    } else if (type == TqPf::kSampleAtCurves) {
        // PVIs with a curve and the plan's curves and spirals become ranges that are walked by
        // step, while a PVI without a curve contributes just its own station.
        std::vector<ProfileRange> ranges;
        for (int i = 0; i < m_pvis.length(); ++i) {
            const TqRsProfilePVI* pvi = m_pvis[i];
            if (pvi->curveType() != TqRsProfilePVI::kCurveNone)
                profileAddRange(ranges, pvi->curveStartPoint().x, pvi->curveEndPoint().x);
            else
                stations.push_back(pvi->station());
        }
        if (TqDbAlignment* alignment = this->alignment()) {
            profileAddPlanRanges(ranges, alignment->plan(), nullptr, nullptr);
            // The other plan's stations are converted to this profile's alignment first, so all
            // ranges share one stationing. The caller keeps otherAlignment open and closes it;
            // only the alignment opened here is closed below.
            if (otherAlignment)
                profileAddPlanRanges(ranges, otherAlignment->plan(), &otherAlignment->plan(),
                                     &alignment->plan());
            alignment->close();
        }
        for (const ProfileRange& r : ranges) {
            for (double s = r.a; s <= r.b; s += step) stations.push_back(s);
            if (stations.empty() || r.b > stations.back()) stations.push_back(r.b);
        }
    }
    // Given bounds are sampled even where no curve reaches them, so the result starts and ends at
    // them if an elevation is found there.
    if (startGiven) stations.push_back(startStation);
    if (endGiven) stations.push_back(endStation);
    std::sort(stations.begin(), stations.end());
    const double tol = ZcGeContext::gTol.equalPoint();
    // Each station is compared with the last one kept, so of a cluster within the tolerance the
    // lowest survives. This relies on the sort above.
    std::vector<double> unique;
    for (double s : stations)
        if (unique.empty() || std::fabs(s - unique.back()) > tol) unique.push_back(s);
    // Each station is answered as elevationAt answers it, through the
    // profile's reach index: where curves overlap, the PVI that answers a
    // station may come before the one that answered the station before it.
    for (double s : unique) {
        // Sampling at curves gathers stations over the whole profile, so the bounds are enforced
        // only here.
        if ((startGiven && s < startStation) || (endGiven && s > endStation)) continue;
        double z = kProfileNotGiven, grade = 0.0;
        // A station without an elevation is skipped rather than reported, so the points may have
        // gaps.
        if (!getProfileDataAtStation(s, z, grade, nullptr)) z = kProfileNotGiven;
        if (s != kProfileNotGiven && z != kProfileNotGiven) points.append(ZcGePoint2d(s, z));
    }
    return !points.isEmpty();
}

namespace {

// The source: the one given, else the one of the id opened for read here
// (and closed by the holder).
struct ProfileSource {
    // A given profile wins and the id is then not used. Test profile rather than opened to see
    // whether there is a source, since opened stays false for a given one.
    ProfileSource(TqDbProfile* given, const ZcDbObjectId& id) : profile(given) {
        if (!profile && zcdbOpenObject(profile, id, ZcDb::kForRead) == Zcad::eOk) opened = true;
    }
    ~ProfileSource() {
        if (opened) profile->close();
    }
    TqDbProfile* profile = nullptr;
    bool opened = false;
};

}  // namespace

// Returns false, with the PVIs untouched, when the type does not match or the source or an
// alignment cannot be had. The start and end stations are handed to the source's sampler, so they
// are in the source's stationing, not in this profile's.
bool TqDbProfile::calculateSuperimposed(TqDbProfile* given) {
    assertWriteEnabled();
    if (m_profileType != TqPf::kProfileSuperimposed) return false;
    ProfileSource source(given, m_profileSourceId);
    if (!source.profile) return false;
    // Both alignments come back open, so every way out from here on has to close whichever was
    // obtained.
    TqDbAlignment* own = alignment();
    TqDbAlignment* theirs = source.profile->alignment();
    // Without both alignments no station can be carried over.
    if (!own || !theirs) {
        if (own) own->close();
        if (theirs) theirs->close();
        return false;
    }
    const double step = m_superimposedSampleType != TqPf::kSampleAtCurves
                            ? m_superimposedStationStep
                            : m_superimposedCurveStep;
    ZcGePoint2dArray points;
    // Passing own makes sampling at curves also cover the curves of this profile's alignment. The
    // old PVIs are removed only once samples exist; if there are none they stay, and the method
    // still returns true.
    if (source.profile->getProfileSamplePoints(m_superimposedSampleType, step, points,
                                               m_superimposedStartStation, m_superimposedEndStation,
                                               own)) {
        pviRemoveAll();
        for (int i = 0; i < points.length(); ++i) {
            // Only the station is converted; the elevation is carried over as sampled. A station
            // with no counterpart on the own alignment is left out.
            const double s = tqdbConvertLength(points[i].x, &theirs->plan(), &own->plan(), 1);
            if (s != kProfileNotGiven && points[i].y != kProfileNotGiven) pviAppend(s, points[i].y);
        }
    }
    own->close();
    theirs->close();
    return true;
}

namespace {

using ProfileElements = std::vector<TqDbProfileEntity*>;

// The point of the element at a station, for the curves that are functions
// of the station.
ZcGePoint2d profileParabolaAt(const TqGeParabola& curve, double station) {
    // The lookup takes a distance along the station axis from the base point: with the base at
    // station 100, station 130 is asked for as 30.
    return curve.pointAtLengthProj(station - curve.basePoint().x);
}

// The part of a parabola between two stations, through three of its points.
TqGeParabola profileParabolaPart(const TqGeParabola& curve, double from, double to) {
    // Three points fix a parabola with a vertical axis, so the part lies on the original curve.
    return TqGeParabola(profileParabolaAt(curve, from), profileParabolaAt(curve, 0.5 * (from + to)),
                        profileParabolaAt(curve, to));
}

// Cuts the element to [from, to] (a part of its own stations); the element
// may be replaced (an asymmetric curve of which one half is left).
TqDbProfileEntity* profileCut(TqDbProfileEntity* element, double from, double to) {
    // Callers must store the returned pointer, because the element passed in may have been
    // deleted.
    switch (element->profileEntityType()) {
        case TqDbProfileEntity::kTangent: {
            auto* tangent = static_cast<TqDbProfileEntityTangent*>(element);
            const ZcGePoint2d s = tangent->startStationElevation();
            const ZcGePoint2d e = tangent->endStationElevation();
            // Linear interpolation between the uncut ends: from (0, 10) to (100, 20), station 30
            // gives 13. Both cut points are computed before either end is set.
            auto at = [&](double x) {
                return ZcGePoint2d(x, s.y + (e.y - s.y) * (x - s.x) / (e.x - s.x));
            };
            const ZcGePoint2d a = at(from), b = at(to);
            tangent->setStartStationElevation(a);
            tangent->setEndStationElevation(b);
            return element;
        }
        case TqDbProfileEntity::kCurveCircular: {
            auto* circular = static_cast<TqDbProfileEntityCurveCircular*>(element);
            // All three points are read from the uncut arc before set replaces it.
            ZcGePoint2d a, m, b;
            circular->pointByStation(from, a);
            circular->pointByStation(0.5 * (from + to), m);
            circular->pointByStation(to, b);
            circular->set(a, m, b);
            return element;
        }
        case TqDbProfileEntity::kCurveParabolic: {
            auto* parabolic = static_cast<TqDbProfileEntityCurveParabolic*>(element);
            parabolic->setParabola(profileParabolaPart(parabolic->parabola(), from, to));
            return element;
        }
        // Everything that is neither tangent, circular nor parabolic is cast to asymmetric, so a
        // further element type needs its own case above.
        default: {
            auto* asymmetric = static_cast<TqDbProfileEntityCurveAsymmetric*>(element);
            const TqGeParabola first = asymmetric->parabola1();
            const TqGeParabola second = asymmetric->parabola2();
            const double junction = first.endPoint().x;
            // With the junction at 50, a cut from 60 to 80 keeps only the second half and a cut
            // from 10 to 50 only the first.
            if (from >= junction || to <= junction) {
                // One half is left: it becomes a parabolic curve.
                const TqGeParabola& half = from >= junction ? second : first;
                auto* parabolic =
                    new TqDbProfileEntityCurveParabolic(profileParabolaPart(half, from, to));
                delete element;
                return parabolic;
            }
            // The junction stays in place: the first half is shortened at its start, and the
            // second is given by its new end point.
            asymmetric->set(profileParabolaPart(first, from, junction),
                            profileParabolaAt(second, to));
            return element;
        }
    }
}

// The corner of an element: where the line through its start with its start
// grade meets the line through its end with its end grade; false for
// parallel lines.
bool profileCorner(const TqDbProfileEntity* element, ZcGePoint2d& corner) {
    // Grades are rise per unit of station, so (1, grade) is the direction of the line.
    const ZcGeLine2d first(element->startStationElevation(),
                           ZcGeVector2d(1.0, element->startGrade()));
    const ZcGeLine2d second(element->endStationElevation(), ZcGeVector2d(1.0, element->endGrade()));
    if (first.isParallelTo(second)) return false;
    return first.intersectWith(second, corner);
}

// For an asymmetric curve the values are the projected lengths of the two halves and the
// junction's distance from the corner; for the others v1 is the projected length and the rest stay
// zero. The kind kCurveNone means nothing is waiting.
struct ProfileCurveData {
    TqRsProfilePVI::CurveType kind = TqRsProfilePVI::kCurveNone;
    double v1 = 0.0, v2 = 0.0, v3 = 0.0;
};

}  // namespace

// Returns false with the PVIs kept if the type or source does not fit, but with the PVIs already
// removed if no element lies between the two stations.
bool TqDbProfile::calculateOffset(TqDbProfile* given) {
    assertWriteEnabled();
    if (m_profileType != TqPf::kProfileOffset) return false;
    ProfileSource source(given, m_profileSourceId);
    if (!source.profile) return false;
    pviRemoveAll();
    const double h = m_offset;
    const double a = m_offsetStartStation;
    const double b = m_offsetEndStation;
    const double tol = ZcGeContext::gTol.equalPoint();

    ZcArray<void*> fetched;
    source.profile->getProfileDbEntities(fetched, ZcDbObjectId());
    ProfileElements elements;
    for (int i = 0; i < fetched.length(); ++i)
        elements.push_back(static_cast<TqDbProfileEntity*>(fetched[i]));
    // Both bounds count inclusively; an element holding both is cut at both.
    for (int i = static_cast<int>(elements.size()) - 1; i >= 0; --i) {
        // Walking backwards keeps the indices still to be visited valid when an element is erased.
        TqDbProfileEntity* element = elements[i];
        const double s = element->startStation();
        const double e = element->endStation();
        // Elements that merely touch the window, or reach into it by no more than the tolerance,
        // are dropped, so no sliver is left to cut.
        if (s >= b - tol || e <= a + tol) {
            delete element;
            elements.erase(elements.begin() + i);
            continue;
        }
        if (s < a || e > b) elements[i] = profileCut(element, std::max(s, a), std::min(e, b));
    }
    if (elements.empty()) return false;

    // The PVIs, every elevation raised by h; a curve's data wait for the PVI
    // after its corner.
    TqRsProfilePVI* pendingPVI = nullptr;
    ProfileCurveData pending;
    // Sets the waiting curve on its corner PVI and clears the state, so a second call does
    // nothing. The pointer is held across later appends and must stay valid through them.
    auto apply = [&]() {
        if (pendingPVI && pending.kind != TqRsProfilePVI::kCurveNone)
            pendingPVI->setCurve(pending.kind, TqRsProfilePVI::kConditionLengthProjection,
                                 pending.v1, pending.v2, pending.v3);
        pendingPVI = nullptr;
        pending = ProfileCurveData();
    };
    auto append = [&](const ZcGePoint2d& p) { return pviAppend(p.x, p.y + h); };
    // Example: a tangent from 0 to 100 at grade 0.02, a parabola to 200 ending at -0.02 and a
    // tangent to 300 give PVIs at 0, 150 and 300. The curve of length 100 is set on the PVI at 150
    // once the one at 300 exists.
    double previousEndGrade = 0.0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        TqDbProfileEntity* element = elements[i];
        const bool last = i + 1 == elements.size();
        const ZcGePoint2d start = element->startStationElevation();
        const ZcGePoint2d end = element->endStationElevation();
        ZcGePoint2d corner;
        // A curve between parallel grade lines has no corner: its PVIs carry
        // no curve, and the curve is left out as a tangent would be.
        const bool curve = element->profileEntityType() != TqDbProfileEntity::kTangent &&
                           profileCorner(element, corner);
        if (i == 0) {
            append(start);
        } else if (std::fabs(previousEndGrade - element->startGrade()) > 1e-9) {
            // Only a break in grade needs a PVI at the joint. Where the grade runs on smoothly,
            // the neighbouring corners or ends already define the line.
            append(start);
            apply();
        }
        if (curve) {
            ProfileCurveData data;
            if (element->profileEntityType() == TqDbProfileEntity::kCurveAsymmetric) {
                const auto* asymmetric =
                    static_cast<const TqDbProfileEntityCurveAsymmetric*>(element);
                // The third value is signed: it is negative when the second half's base point lies
                // before the corner.
                data = {TqRsProfilePVI::kCurveAsymmetric, asymmetric->lengthProj1(),
                        asymmetric->lengthProj2(),
                        asymmetric->parabola2().basePoint().x - corner.x};
            } else {
                data = {element->profileEntityType() == TqDbProfileEntity::kCurveCircular
                            ? TqRsProfilePVI::kCurveCircular
                            : TqRsProfilePVI::kCurveParabolic,
                        std::fabs(start.x - end.x), 0.0, 0.0};
            }
            // The order matters: this corner is the PVI that the previous curve was waiting for,
            // so apply runs before the new curve is recorded. Recording first would overwrite the
            // previous curve's data.
            TqRsProfilePVI* cornerPVI = append(corner);
            apply();
            pendingPVI = cornerPVI;
            pending = data;
        }
        if (last) {
            // The closing PVI also releases a curve that is still waiting, including one that
            // belongs to the last element itself.
            append(end);
            apply();
        }
        // The end grade has to be read before the element is deleted.
        previousEndGrade = element->endGrade();
        delete element;
    }
    return true;
}
