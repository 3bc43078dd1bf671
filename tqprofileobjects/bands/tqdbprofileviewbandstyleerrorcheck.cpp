// The design check of a profile against the band style's rules: each PVI
// (on a plan spiral, its grades, its grade difference, its curve's radius
// and length) and the tangent after it, and the zones flatter than the
// minimum grade, merged where they touch.
#include <algorithm>
#include <cmath>
#include <utility>

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentity.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedprompts.h"

namespace {

CString bseGrade(double value) {
    return tqagGradeToString(value, 1);
}

CString bseDistance(double value) {
    return tqagDistanceToString(value, 1);
}

// The results being made: each violation its own, or one per PVI.
struct BseReport {
    // References to the caller's three lists, which stay parallel because append is the one place
    // that adds to them.
    ZcArray<std::int32_t>& codes;
    ZcGeDoubleArray& stations;
    ZcArray<CString>& messages;
    bool combine;
    // The violation collected so far for this PVI when combining. Zero means none yet, so no
    // violation code may be 0.
    std::int32_t code = 0;
    CString text;

    void append(std::int32_t c, double station, const CString& message) {
        codes.append(c);
        stations.append(station);
        messages.append(message);
    }
    // Without combining, each violation is written at once. With combining it is only collected,
    // and validateProfile must write the joined result after the PVI's last check.
    void add(std::int32_t c, double station, const CString& message) {
        if (!combine) {
            append(c, station, message);
            return;
        }
        // Any second violation turns the code into kErrorSeveral, even one of the same kind. Grade
        // (2) followed by radius (4) gives 6, and so do an incoming and an outgoing grade that are
        // both too steep. The messages are joined with line breaks.
        code = code != 0 ? TqDbProfileViewBandStyleError::kErrorSeveral : c;
        text += text.IsEmpty() ? message : CString(L"\n") + message;
    }
};

}  // namespace

bool TqDbProfileViewBandStyleError::validateProfile(TqDbProfile* profile,
                                                    ZcArray<std::int32_t>& codes,
                                                    ZcGeDoubleArray& stations,
                                                    ZcArray<CString>& messages, bool combine,
                                                    ZcGePoint2dArray& regions,
                                                    ZcArray<CString>& regionMessages) const {
    assertReadEnabled();
    // Cleared before the first return, so the caller sees empty lists also when the check cannot
    // run.
    codes.removeAll();
    stations.removeAll();
    messages.removeAll();
    regions.removeAll();
    regionMessages.removeAll();
    if (!profile) return false;
    // A profile without an alignment has nothing to check against: a
    // checked open instead of the profile's fatal one.
    TqDbAlignment* alignment = nullptr;
    if (profile->alignmentId().isNull() ||
        zcdbOpenObject(alignment, profile->alignmentId(), ZcDb::kForRead) != Zcad::eOk ||
        !alignment)
        return false;
    const Settings& s = m_settings;
    // A reference into the alignment, which therefore has to stay open until the station texts at
    // the end are made. A return added between here and close() would leave it open.
    const TqRsAlignmentPlan& plan = alignment->plan();
    for (int i = 0; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        // Null at the first PVI for prev and at the last for next; the checks below test for this
        // before using them.
        const TqRsProfilePVI* prev = pvi->prevPVI();
        const TqRsProfilePVI* next = pvi->nextPVI();
        const double at = pvi->station();
        const bool curve = pvi->curveType() != TqRsProfilePVI::kCurveNone;
        // A new report for each PVI, so nothing collected at one PVI reaches the next.
        BseReport report{codes, stations, messages, combine, 0, CString()};
        if (s.checkGeometry) {
            for (int k = 0; k < plan.count(); ++k) {
                TqRsPlanEntity* element = plan.at(k);
                if (element->type() != TqSt::kPlanEntitySpiral) continue;
                // Strict comparisons: a PVI exactly at the start or the end of a spiral is
                // allowed. One hit is enough, so the search stops there.
                if (element->startStation(0) < at && at < element->endStation(0)) {
                    report.add(kErrorSpiral, at,
                               CString(L"Вершина профиля лежит на пререходной кривой в плане"));
                    break;
                }
            }
        }
        // PVIs sharing a station have no grade between them to check.
        const bool prevRun = prev && prev->station() != at;
        const bool nextRun = next && next->station() != at;
        // The grade of the straight line between neighbouring PVIs, rise over run. From elevation
        // 100.0 to 101.0 over 100 units it is 0.01, which breaks the default incoming limit of
        // 0.008. The fallback of 0.0 also keeps a zero run from being a divisor.
        const double gIn =
            prevRun ? (pvi->elevation() - prev->elevation()) / (at - prev->station()) : 0.0;
        const double gOut =
            nextRun ? (next->elevation() - pvi->elevation()) / (next->station() - at) : 0.0;
        if (s.checkGrade) {
            // Signs are dropped on both sides, so a climb and a fall of equal steepness are
            // treated alike. The two ends are reported separately, each against its own limit.
            if (prevRun && std::fabs(gIn) > std::fabs(s.gradeIn))
                report.add(kErrorGrade, at,
                           L"Уклон больше допустимого (входной: " +
                               bseGrade(std::fabs(pvi->gradeIn(0))) + L")");
            if (nextRun && std::fabs(gOut) > std::fabs(s.gradeOut))
                report.add(kErrorGrade, at,
                           L"Уклон больше допустимого (выходной: " +
                               bseGrade(std::fabs(pvi->gradeOut(0))) + L")");
        }
        // Applies to PVIs without a curve; those with one are judged by radius and length instead.
        // nextRun is needed because gOut decides between crest and sag.
        if (s.checkGradeChange && !curve && prev && next && nextRun) {
            // With 0.010 coming in and -0.004 going out, the difference is 0.014 and the grade
            // drops, so it is a crest and breaks the default limit of 0.012. A difference equal to
            // the limit passes.
            const double d = std::fabs(pvi->gradeOut(0) - pvi->gradeIn(0));
            const bool crest = gOut <= pvi->gradeIn(0);
            if (crest && d > s.gradeChangeCrest)
                report.add(kErrorGradeChange, at,
                           L"Разность уклонов больше допустимой (горб: " +
                               bseGrade(std::fabs(pvi->gradeChange(0))) + L")");
            else if (!crest && d > s.gradeChangeSag)
                report.add(kErrorGradeChange, at,
                           L"Разность уклонов больше допустимой (яма: " +
                               bseGrade(std::fabs(pvi->gradeChange(0))) + L")");
        }
        if (s.checkRadius && curve) {
            // The side of the curve selects the limit. A side that is neither crest nor sag gives
            // no radius violation, and a radius equal to the limit passes.
            const double r = std::fabs(pvi->curveRadius());
            const TqRsProfilePVI::CurveSide side = pvi->curveSide();
            if (side == TqRsProfilePVI::kSideCrest && r < std::fabs(s.radiusCrest))
                report.add(kErrorRadius, at,
                           L"Радиус меньше допустимого (выпуклая: " + bseDistance(r) + L")");
            else if (side == TqRsProfilePVI::kSideSag && r < std::fabs(s.radiusSag))
                report.add(kErrorRadius, at,
                           L"Радиус меньше допустимого (вогнутая: " + bseDistance(r) + L")");
        }
        if (s.checkLength && curve) {
            // The curve's length is taken as its projection on the station axis, unlike the
            // tangent below, which is measured between its two end points.
            const double l = std::fabs(pvi->lengthProjection());
            if (l < std::fabs(s.length))
                report.add(kErrorLength, at,
                           L"Длина меньше допустимой (кривая: " + bseDistance(l) + L")");
        }
        // Writes the PVI's joined result here, ahead of the tangent's, so that results follow the
        // profile from PVI to tangent.
        if (combine && report.code != 0) report.append(report.code, at, report.text);
        // The tangent runs from this PVI, or the end of its curve, to the next PVI, or the start
        // of that one's curve. It bypasses add() and so stays a result of its own even when
        // combining. A level tangent from 300 to 450 is 150 long, below the default 200, and is
        // reported at its middle, station 375.
        if (s.checkLength && next) {
            const ZcGePoint2d a = curve ? pvi->curveEndPoint() : pvi->position();
            const ZcGePoint2d b = next->curveType() != TqRsProfilePVI::kCurveNone
                                      ? next->curveStartPoint()
                                      : next->position();
            const double length = a.distanceTo(b);
            if (length < s.length)
                report.append(kErrorLength, (a.x + b.x) / 2.0,
                              L"Длина меньше допустимой (прямая: " + bseDistance(length) + L")");
        }
    }
    if (s.checkGradeMinimum) {
        ZcGeDoubleArray starts, ends;
        // The return value is not needed: without zones both arrays stay empty and the loop does
        // nothing.
        getGradeMinimumRegion(profile, s.gradeMinimum, starts, ends);
        for (int k = 0; k < starts.length(); ++k) {
            // Zone and message are appended together, so regionMessages[k] describes regions[k];
            // drawBand relies on the shared index.
            regions.append(ZcGePoint2d(starts[k], ends[k]));
            regionMessages.append(L"Уклон меньше допустимого (пикет начала: " +
                                  tqdbStationToString(starts[k], alignment, 1) +
                                  L", пикет конца: " + tqdbStationToString(ends[k], alignment, 1) +
                                  L")");
        }
    }
    alignment->close();
    return !codes.isEmpty() || !regions.isEmpty();
}

// Collects a zone from each element of the profile, then merges neighbours in a second pass. The
// merge compares a zone only with the one after it, so it counts on the elements arriving in
// station order. Results are appended, so the caller passes empty arrays if it wants these zones
// alone.
bool TqDbProfileViewBandStyleError::getGradeMinimumRegion(TqDbProfile* profile, double grade,
                                                          ZcGeDoubleArray& starts,
                                                          ZcGeDoubleArray& ends) const {
    ZcGePoint2dArray zones;
    ZcArray<void*> elements;
    // A null profile yields no elements and ends in the same message and false result as a profile
    // without flat zones.
    if (profile) profile->getProfileDbEntities(elements, ZcDbObjectId());
    for (void* p : elements) {
        auto* element = static_cast<TqDbProfileEntity*>(p);
        ZcGePoint2d zone;
        switch (element->profileEntityType()) {
            // A tangent has one grade throughout, so its start grade decides for the whole length.
            // A grade equal to the minimum is not flat.
            case TqDbProfileEntity::kTangent:
                if (grade > std::fabs(element->startGrade()))
                    zones.append(ZcGePoint2d(element->startStation(), element->endStation()));
                break;
            // The arc is rebuilt from three points: start, middle and end.
            case TqDbProfileEntity::kCurveCircular: {
                const ZcGeCircArc2d arc(element->startStationElevation(),
                                        element->asCurveCircular()->middlePoint(),
                                        element->endStationElevation());
                if (getGradeMinimumRegionForVerticalCurve(arc, grade, zone)) zones.append(zone);
                break;
            }
            case TqDbProfileEntity::kCurveParabolic:
                if (getGradeMinimumRegionForVerticalCurve(element->asCurveParabolic()->parabola(),
                                                          grade, zone))
                    zones.append(zone);
                break;
            // The two halves are separate parabolas, each tested alone. If the flat parts meet at
            // the joint, the merge below makes them one zone.
            case TqDbProfileEntity::kCurveAsymmetric:
                for (const TqGeParabola& half : {element->asCurveAsymmetric()->parabola1(),
                                                 element->asCurveAsymmetric()->parabola2()})
                    if (getGradeMinimumRegionForVerticalCurve(half, grade, zone))
                        zones.append(zone);
                break;
            default:
                break;
        }
        // The elements come as raw pointers that this loop must delete. Each case leaves the
        // switch by break, so this line is reached for all of them; a return or continue inside
        // the switch would leak the element.
        delete element;
    }
    // Zones that meet merge: a tangent's start and the end of the curve
    // before it are one station computed twice, which may differ by
    // rounding, so they meet within the point tolerance. A zone never ends
    // before it did.
    const double meetTol = ZcGeContext::gTol.equalPoint();
    // The index stays put after a merge, because the grown zone may also meet the one that
    // follows. Zones 100-200, 200-260 and 300-350 become 100-260 and 300-350.
    for (int i = 0; i + 1 < zones.length();) {
        if (zones[i].y >= zones[i + 1].x - meetTol) {
            zones[i].y = std::max(zones[i].y, zones[i + 1].y);
            zones.removeAt(i + 1);
        } else {
            ++i;
        }
    }
    if (zones.isEmpty()) {
        zcutPrintf(L"\nЗоны нарушения уклона не обнаружены");
        return false;
    }
    for (const ZcGePoint2d& zone : zones) {
        starts.append(zone.x);
        ends.append(zone.y);
    }
    return true;
}

namespace {

// The flat part of a curve from the grades and stations at its ends and
// the crossings of ±g found by `cross` (false when one does not count).
template <class Cross>
bool bseFlatPart(double g, double g1, double g2, double start, double end, Cross&& cross,
                 ZcGePoint2d& region) {
    // The sign of the minimum grade is dropped; flat means a grade strictly between -limit and
    // +limit.
    const double limit = std::fabs(g);
    const bool startFlat = std::fabs(g1) < limit;
    const bool endFlat = std::fabs(g2) < limit;
    // The grade changes in one direction along the curve, so two flat ends mean that everything
    // between them is flat too.
    if (startFlat && endFlat) {
        region = ZcGePoint2d(start, end);
        return true;
    }
    // Both ends are steep in the same direction, so the grade never passes through zero and no
    // part is flat.
    if (!startFlat && !endFlat && g1 * g2 > 0.0) return false;
    double up = 0.0, down = 0.0;
    const bool upCounts = cross(limit, up);
    const bool downCounts = cross(-limit, down);
    // A climb that turns into a fall, or the reverse, passes both limits, and the flat part lies
    // between the two crossings. For a parabola from station 1000, 400 long, with grades 0.02 to
    // -0.02 and limit 0.005, they are at 1150 and 1250.
    if (!startFlat && !endFlat) {
        if (!upCounts || !downCounts) return false;
        region = ZcGePoint2d(std::min(up, down), std::max(up, down));
        return true;
    }
    if (!upCounts && !downCounts) return false;
    // With one flat end the zone runs from that end to the crossing. Grades 0 to 0.02 over 400
    // units from station 1000 cross 0.005 at 1100, giving 1000 to 1100; the crossing of -0.005
    // falls before the start and does not count.
    const double nearest = upCounts && downCounts ? std::min(up, down) : (upCounts ? up : down);
    region = startFlat ? ZcGePoint2d(start, nearest) : ZcGePoint2d(nearest, end);
    return true;
}

}  // namespace

bool TqDbProfileViewBandStyleError::getGradeMinimumRegionForVerticalCurve(
    const TqGeParabola& parabola, double grade, ZcGePoint2d& region) const {
    const double g1 = parabola.gradeIn(), g2 = parabola.gradeOut();
    const double l = parabola.lengthProj();
    const double start = parabola.basePoint().x;
    auto cross = [&](double g, double& station) {
        // A constant grade has no crossing, and going on would divide by zero.
        if (g2 == g1) return false;
        // The grade of a parabola changes evenly with the station, so the crossing is found by
        // proportion. The negated test that follows also rejects a result that is not a number.
        const double t = (g - g1) * std::fabs(l) / (g2 - g1);
        if (!(t >= 0.0 && t < l)) return false;
        station = start + t;
        return true;
    };
    return bseFlatPart(grade, g1, g2, start, start + l, cross, region);
}

bool TqDbProfileViewBandStyleError::getGradeMinimumRegionForVerticalCurve(
    const ZcGeCircArc2d& arc, double grade, ZcGePoint2d& region) const {
    const ZcGePoint2d c = arc.center();
    // The tangent of a circle is perpendicular to its radius, so the grade follows from the offset
    // to the centre. For a crest, whose centre lies below, a point 50 right of the centre and
    // 10000 above it has grade -0.005.
    auto slope = [&](const ZcGePoint2d& p) { return (p.x - c.x) / -(p.y - c.y); };
    // The ends in station order: an arc may run either way (a crest fitted
    // at a PVI runs from its right end), and a zone runs toward larger
    // stations.
    ZcGePoint2d a = arc.startPoint(), b = arc.endPoint();
    if (a.x > b.x) std::swap(a, b);
    auto cross = [&](double g, double& station) {
        // The line through the centre with direction (-g, 1) is perpendicular to grade g, so it
        // meets the circle where the tangent has that grade. Its opposite end lies on the other
        // side of the circle, outside an arc shorter than half a turn, so the first point is
        // taken.
        const ZcGeLine2d line(c, ZcGeVector2d(-g, 1.0));
        int count = 0;
        ZcGePoint2d p1, p2;
        if (!arc.intersectWith(line, count, p1, p2) || count < 1) return false;
        station = p1.x;
        return true;
    };
    return bseFlatPart(grade, slope(a), slope(b), a.x, b.x, cross, region);
}
