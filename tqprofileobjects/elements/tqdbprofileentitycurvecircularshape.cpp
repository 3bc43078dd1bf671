// Changing the radius and the end grades of a circular vertical curve.
#include <cmath>

#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

// The run of a unit tangent below which it counts as vertical.
constexpr double kCircularVerticalTol = 1e-10;

// A positive angle turns counterclockwise: (2, 0) about (1, 0) by a quarter turn gives (1, 1).
ZcGePoint2d circularTurned(const ZcGePoint2d& point, const ZcGePoint2d& about, double angle) {
    ZcGeVector2d v = point - about;
    v.rotateBy(angle);
    return about + v;
}

}  // namespace

// Scales the arc about its centre, so the ends move along their radii and the end grades stay.
// With the centre at (0, 0), going from radius 100 to 50 takes an end at (60, 80) to (30, 40). The
// work is done on a copy, and the members are written after the last check.
int TqDbProfileEntityCurveCircular::setRadius(double radius) {
    assertWriteEnabled();
    const double current = this->radius();
    // A zero or unreadable radius would collapse the arc onto its centre.
    if (!std::isfinite(radius) || !(radius > 0.0) || !std::isfinite(current) || !(current > 0.0))
        return Zcad::eInvalidInput;
    ZcGeCircArc2d arc = curve();
    if (!(arc.radius() > 0.0)) return Zcad::eInvalidInput;
    arc.setRadius(radius);
    const ZcGePoint2d start = arc.startPoint();
    const ZcGePoint2d end = arc.endPoint();
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
        !std::isfinite(end.y))
        return Zcad::eInvalidInput;
    // Must be read before m_start is overwritten below.
    const bool closed = m_start.isEqualTo(m_end);
    m_start = start;
    // A whole circle stays closed exactly.
    m_end = closed ? start : end;
    m_center = arc.center();
    m_clockwise = arc.isClockWise();
    return 0;
}

bool TqDbProfileEntityCurveCircular::rotateByGrade(double grade, bool atStart,
                                                   bool keepOtherStation, bool shiftBack,
                                                   bool keepOtherRadius) {
    assertWriteEnabled();
    if (!std::isfinite(grade) || !(radius() > 0.0)) return false;
    const ZcGePoint2d oldStart = m_start;
    const ZcGePoint2d oldEnd = m_end;
    const ZcGePoint2d oldCenter = m_center;
    const bool oldClockwise = m_clockwise;
    auto refuse = [&]() {
        m_start = oldStart;
        m_end = oldEnd;
        m_center = oldCenter;
        m_clockwise = oldClockwise;
        return false;
    };
    // Copies of both ends, because the members are turned below and the old places are still
    // needed.
    const ZcGePoint2d pivot = atStart ? m_start : m_end;
    const ZcGePoint2d moving = atStart ? m_end : m_start;
    const ZcGeVector2d t0 = atStart ? -startTangent() : endTangent();
    // A vertical tangent (within rounding) has no grade to turn from.
    if (!(std::fabs(t0.x) > kCircularVerticalTol)) return false;
    // The run keeps its side and the grade counts as rise per unit of absolute run: (0.8, 0.6)
    // with a grade of 0.5 gives (0.8, 0.4) before normalising.
    ZcGeVector2d t1(t0.x, std::fabs(t0.x) * grade);
    t1 /= t1.length();
    const double b = std::fabs(t0.angleTo(t1));
    const bool forward = m_end.x > m_start.x;
    // Raising the tangent is a counterclockwise turn when the curve runs towards greater stations
    // and a clockwise one when it runs back.
    const double turn = (forward && t1.y >= t0.y) || (!forward && t1.y <= t0.y) ? b : -b;
    m_start = circularTurned(m_start, pivot, turn);
    m_end = circularTurned(m_end, pivot, turn);
    m_center = circularTurned(m_center, pivot, turn);
    ZcGePoint2d& moved = atStart ? m_end : m_start;
    if (atStart)
        m_start = pivot;
    else
        m_end = pivot;
    const double r = radius();
    const ZcGeVector2d across(r, 0.0);
    if (keepOtherStation) {
        // The half circle on the curve's side meets a vertical line once.
        ZcGePoint2d on;
        if (!halfCircleAtStation(moving.x, on)) return refuse();
        moved = on;
    } else if (keepOtherRadius) {
        // The end follows the centre's shift, so its radius vector, and with it its grade, stays
        // as before the turn.
        moved = moving + (m_center - oldCenter);
        if (!isCurveEnable()) return refuse();
    } else if (!isCurveEnable()) {
        const bool rightFirst = m_clockwise == isCrest();
        const bool right = atStart ? !rightFirst : rightFirst;
        moved = right ? m_center + across : m_center - across;
    }
    if (shiftBack) {
        // Brings the other end back to its old place, so the pivot end takes up the difference.
        const ZcGeVector2d back = moving - moved;
        m_start += back;
        m_end += back;
        m_center += back;
    }
    return true;
}

// With the station kept, the shift back is purely vertical: the end point and the radius stay, and
// the start changes its elevation but not its station.
bool TqDbProfileEntityCurveCircular::setStartGrade(double grade) {
    return rotateByGrade(grade, true, true, true, true);
}

// The mirror case: the start point stays and the end changes its elevation.
bool TqDbProfileEntityCurveCircular::setEndGrade(double grade) {
    return rotateByGrade(grade, false, true, true, true);
}
