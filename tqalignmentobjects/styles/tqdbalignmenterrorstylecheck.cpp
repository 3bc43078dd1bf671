// The design check of an alignment's plan against the style's thresholds:
// the PIs' turning angles and runs of same-turning curves, the lengths of
// tangents between curves, the radii, lengths and curvature jumps of curves
// and the lengths of spirals.
#include <cmath>
#include <utility>

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqstconversions.h"
#include "zrx/ge/zcgecontext.h"

namespace {

constexpr double kPlanCheckInfiniteRadius = 1e20;

bool planCheckEqual(double a, double b) {
    return std::fabs(a - b) <= ZcGeContext::gTol.equalPoint();
}

// Below or above a threshold, never when equal to it within tolerance.
bool planCheckBelow(double value, double limit) {
    return value < limit && !planCheckEqual(value, limit);
}
bool planCheckAbove(double value, double limit) {
    return value > limit && !planCheckEqual(value, limit);
}

// The turning direction of a curve or spiral; -1 for other elements.
int planCheckTurning(TqRsPlanEntity* entity) {
    if (!entity) return -1;
    if (TqRsPlanEntityCurve* curve = entity->asCurve()) return curve->isClockWise() ? 1 : 0;
    if (TqRsPlanEntitySpiral* spiral = entity->asSpiral()) return spiral->isClockWise() ? 1 : 0;
    return -1;
}

// The unsigned angle (0 to π) between the direction from `from` to `at`
// and the direction from `at` to `to`.
double planCheckTurnAngle(const ZcGePoint2d& from, const ZcGePoint2d& at, const ZcGePoint2d& to) {
    const ZcGeVector2d in = at - from;
    const ZcGeVector2d out = to - at;
    return std::atan2(std::fabs(in.x * out.y - in.y * out.x), in.x * out.x + in.y * out.y);
}

// The report being made: entries appended at once, or gathered per PI or
// element and appended as one.
struct PlanCheckReport {
    ZcArray<int>& kinds;
    ZcArray<double>& stations;
    ZcArray<CString>& messages;
    bool combined;
    // The entry gathered so far.
    int kind = 0;
    CString message;

    void append(int k, double station, const CString& text) {
        kinds.append(k);
        stations.append(station);
        messages.append(text);
    }
    // A violation: its own entry in the separate report; added to the
    // gathered one in the combined report (on a new line, kind 6 from the
    // second violation on).
    void add(int k, double station, const CString& text) {
        if (!combined) {
            append(k, station, text);
            return;
        }
        if (kind == 0) {
            kind = k;
            message = text;
        } else {
            kind = 6;
            message += L"\n" + text;
        }
    }
    // A violation whose text replaces the gathered one.
    void replace(int k, double station, const CString& text) {
        if (!combined) {
            append(k, station, text);
            return;
        }
        kind = kind == 0 ? k : 6;
        message = text;
    }
    void start() {
        kind = 0;
        message.Empty();
    }
    void finish(double station) {
        if (combined && kind != 0) append(kind, station, message);
        start();
    }
};

}  // namespace

bool TqDbAlignmentErrorStyle::validatePlan(TqDbAlignment* alignment, ZcArray<int>& kinds,
                                           ZcArray<double>& stations, ZcArray<CString>& messages,
                                           bool combined) {
    kinds.removeAll();
    stations.removeAll();
    messages.removeAll();
    if (!alignment) return false;
    const TqRsAlignmentPlan& plan = alignment->plan();
    ZcArray<TqRsAlignmentPlan::PIInfo> pis;
    if (!plan.getTangentIntersectionPoints(pis, 0, 0, 0)) return false;
    const Fields& f = m_fields;
    PlanCheckReport report{kinds, stations, messages, combined, 0, CString()};

    // Points of intersection: the turning angle and runs of curves of one
    // turning.
    for (int i = 0; i < pis.length(); ++i) {
        const TqRsAlignmentPlan::PIInfo& pi = pis[i];
        const double station = pi.piStation;
        report.start();
        if (f.tangentCheckAngle) {
            const double angle = planCheckTurnAngle(pi.startPoint, pi.piPoint, pi.endPoint);
            if (angle > f.tangentMaxAngle)
                report.add(1, station,
                           L"Угол поворота больше допустимого (угол: " +
                               tqagAngleToString(angle, true) + L")");
        }
        if (f.curveCheckSameDegreeCount) {
            int counter = 0;
            int direction = 0;
            auto endRun = [&]() {
                if (counter > f.curveSameDegreeCount)
                    report.add(1, station,
                               L"Слишком много радиусов в составной кривой (радиусов: " +
                                   tqstIntegerToString(counter, 0, L'0') + L")");
            };
            for (int k = pi.startIndex; k <= pi.endIndex; ++k) {
                TqRsPlanEntity* element = k >= 0 && k < plan.count() ? plan.at(k) : nullptr;
                TqRsPlanEntityCurve* curve = element ? element->asCurve() : nullptr;
                if (!curve) {
                    endRun();
                    counter = 0;
                    continue;
                }
                const int turning = curve->isClockWise() ? 1 : 0;
                if (counter > 0 && turning == direction) {
                    ++counter;
                    continue;
                }
                endRun();
                counter = 1;
                direction = turning;
            }
            endRun();
        }
        report.finish(station);
    }

    // Elements.
    for (int i = 0; i < plan.count(); ++i) {
        TqRsPlanEntity* element = plan.at(i);
        const double middle = (element->startStation() + element->endStation()) / 2.0;
        const double length = element->length();
        const CString lengthText = tqagDistanceToString(length, true);
        report.start();
        if (element->type() == TqSt::kPlanEntityTangent) {
            const int before = planCheckTurning(element->prevEntity());
            const int after = planCheckTurning(element->nextEntity());
            if (before < 0 || after < 0) continue;
            const bool same = before == after;
            // Tangent violations are entries of their own in either report.
            if (f.tangentCheckMinLength &&
                planCheckBelow(length, same ? f.tangentMinLengthSameDegree
                                            : f.tangentMinLengthDifferentDegree))
                report.append(5, middle,
                              L"Длина прямой меньше допустимой (прямая: " + lengthText + L")");
            if (f.tangentCheckMaxLength &&
                planCheckAbove(length, same ? f.tangentMaxLengthSameDegree
                                            : f.tangentMaxLengthDifferentDegree))
                report.append(5, middle,
                              L"Длина прямой больше допустимой (прямая: " + lengthText + L")");
        } else if (TqRsPlanEntityCurve* curve = element->asCurve()) {
            const double radius = std::fabs(curve->radius());
            const CString radiusText = tqagDistanceToString(radius, true);
            if (f.curveCheckMinRadius && planCheckBelow(radius, f.curveMinRadius))
                report.add(4, middle,
                           L"Радиус кривой меньше допустимого (радиус: " + radiusText + L")");
            if (f.curveCheckMaxRadius && planCheckAbove(radius, f.curveMaxRadius))
                report.add(4, middle,
                           L"Радиус кривой больше допустимого (радиус: " + radiusText + L")");
            if (f.curveCheckMinLength && planCheckBelow(length, f.curveMinLength))
                report.add(5, middle,
                           L"Длина кривой меньше допустимой (длина: " + lengthText + L")");
            if (f.curveCheckMaxLength && planCheckAbove(length, f.curveMaxLength))
                report.add(5, middle,
                           L"Длина кривой больше допустимой (длина: " + lengthText + L")");
            TqRsPlanEntity* next = element->nextEntity();
            TqRsPlanEntityCurve* nextCurve = next ? next->asCurve() : nullptr;
            if (f.curveCheckMaxDeltaSameDegree && nextCurve &&
                (nextCurve->isClockWise() != 0) == (curve->isClockWise() != 0)) {
                const double d1 = curve->degree();
                const double d2 = nextCurve->degree();
                const double difference = std::fabs(std::fabs(d1) - std::fabs(d2));
                if (planCheckAbove(difference, f.curveMaxDeltaSameDegree))
                    report.add(1, element->endStation(),
                               L"Разность кривизны больше допустимой (первая кривая: " +
                                   tqagDoubleToString(d1) + L"; вторая кривая: " +
                                   tqagDoubleToString(d2) + L"; разность: " +
                                   tqagDoubleToString(difference) + L")");
            }
            report.finish(report.kind == 1 ? element->endStation() : middle);
        } else if (TqRsPlanEntitySpiral* spiral = element->asSpiral()) {
            double lower = kNoLength, upper = kNoLength;
            if (f.spiralUseSpiralLengthArray) {
                const double r1 = std::fabs(spiral->startRadius());
                const double r2 = std::fabs(spiral->endRadius());
                const bool infinite1 = r1 >= kPlanCheckInfiniteRadius;
                const bool infinite2 = r2 >= kPlanCheckInfiniteRadius;
                if (infinite2 && !infinite1)
                    getSpiralLength(r1, lower, upper, 1);
                else if (infinite1 && !infinite2)
                    getSpiralLength(r2, lower, upper, 1);
                else
                    getSpiralLength(r1, r2, lower, upper, 1);
            } else {
                if (f.spiralCheckMinLength) lower = f.spiralMinLength;
                if (f.spiralCheckMaxLength) upper = f.spiralMaxLength;
            }
            // A bound the table does not give is no bound: compared with the
            // no-value every spiral would be too long.
            if (lower != kNoLength && planCheckBelow(length, lower))
                report.replace(5, middle,
                               L"Длина переходной кривой меньше допустимой (переходная кривая: " +
                                   lengthText + L")");
            if (upper != kNoLength && planCheckAbove(length, upper))
                report.replace(5, middle,
                               L"Длина переходной кривой больше допустимой (переходная кривая: " +
                                   lengthText + L")");
            // A step of 0 or below divides nothing; a remainder a hair below
            // the step is a whole multiple too.
            if (f.spiralCheckSamplingStep && f.spiralSamplingStep > 0.0) {
                const double rest = std::fmod(length, f.spiralSamplingStep);
                if (!planCheckEqual(rest, 0.0) && !planCheckEqual(rest, f.spiralSamplingStep))
                    report.add(1, middle,
                               L"Длина переходной кривой не кратна заданной (переходная кривая: " +
                                   lengthText + L")");
            }
            report.finish(middle);
        }
    }

    // By station: every later entry of a smaller station is exchanged with
    // the one at the position.
    for (int i = 0; i + 1 < stations.length(); ++i)
        for (int j = i + 1; j < stations.length(); ++j) {
            if (!(stations[j] < stations[i])) continue;
            std::swap(kinds[i], kinds[j]);
            std::swap(stations[i], stations[j]);
            std::swap(messages[i], messages[j]);
        }
    return !kinds.isEmpty();
}
