/*
 * Represents a profile element as a circular arc in the station-elevation plane. pointByStation
 * solves the circle for a station and carries the grade, area and point queries. The stored arc
 * may run against the stations, so code that needs the element's start or end asks
 * startStationElevation or endStationElevation, which sort the arc's ends. The end setters refit
 * the arc through three points.
 */
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"

#include <cmath>

#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileEntityCurveCircular, L"TqDbProfileEntity", 3071,
                     L"ACRX_T(\"TqDbProfileEntityCurveCircular\")",
                     {TqPf::kModuleName, L"Примитив профиля - Круговая кривая", TqPf::kFillerTabs})

TqDbProfileEntityCurveCircular::TqDbProfileEntityCurveCircular() = default;

TqDbProfileEntityCurveCircular::TqDbProfileEntityCurveCircular(const ZcGeCircArc2d& arc)
    : m_arc(arc) {}

TqDbProfileEntityCurveCircular::TqDbProfileEntityCurveCircular(
    const TqDbProfileEntityCurveCircular& other)
    : TqDbProfileEntity(other), m_arc(other.m_arc) {}

TqDbProfileEntityCurveCircular::~TqDbProfileEntityCurveCircular() = default;

ZcRxObject* TqDbProfileEntityCurveCircular::clone() const {
    return new TqDbProfileEntityCurveCircular(*this);
}

ZcGeCircArc2d TqDbProfileEntityCurveCircular::curve() const {
    return m_arc;
}

// False when no arc goes through the three points, as when they lie on one line.
bool TqDbProfileEntityCurveCircular::set(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                         const ZcGePoint2d& p3) {
    bool ok = false;
    m_arc.set(p1, p2, p3, ok);
    return ok;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::pointByStation(double station,
                                                                 ZcGePoint2d& point) const {
    const double tol = ZcGeContext::gTol.equalPoint();
    const ZcGePoint2d a = m_arc.startPoint();
    const ZcGePoint2d b = m_arc.endPoint();
    // Widened by the tolerance so that a station at an end, slightly off through rounding, is
    // still accepted.
    if (station < std::min(a.x, b.x) - tol || station > std::max(a.x, b.x) + tol)
        return Zcad::eInvalidInput;
    const ZcGePoint2d c = m_arc.center();
    const double r = m_arc.radius();
    const double dx = station - c.x;
    // The widened range can reach just past the circle, where the root below would be of a
    // negative number.
    if (std::fabs(dx) > r) return Zcad::eInvalidInput;
    // With the centre at (0, 0), radius 5 and station 3, dy is 4 and the candidates are (3, 4) and
    // (3, -4).
    const double dy = std::sqrt(r * r - dx * dx);
    // Of the circle's two points at the station, the one on the arc.
    const ZcGePoint2d upper(station, c.y + dy), lower(station, c.y - dy);
    // A candidate on the arc is its own closest point, so its distance is about zero; the other
    // one is farther away unless the arc covers both.
    const double toUpper = m_arc.closestPointTo(upper).distanceTo(upper);
    const double toLower = m_arc.closestPointTo(lower).distanceTo(lower);
    point = toUpper <= toLower ? upper : lower;
    // The floor of 1e-6 absorbs the rounding of the root when the host tolerance is tighter. The
    // point has already been set when this test fails, whereas the earlier returns leave it
    // untouched.
    return std::min(toUpper, toLower) <= std::max(tol, 1e-6) ? Zcad::eOk : Zcad::eInvalidInput;
}

bool TqDbProfileEntityCurveCircular::gradeByStation(double station, double& grade) const {
    ZcGePoint2d point;
    if (pointByStation(station, point) != Zcad::eOk) return false;
    const ZcGePoint2d c = m_arc.center();
    const double dy = point.y - c.y;
    // Level with the centre the tangent is vertical and has no grade.
    if (std::fabs(dy) <= ZcGeContext::gTol.equalPoint()) return false;
    // The tangent is perpendicular to the radius: at (3, 4) on a circle around the origin the
    // grade is -3 / 4 = -0.75.
    grade = -(point.x - c.x) / dy;
    return true;
}

// The arc may run either way round; the element runs up the stations.
ZcGePoint2d TqDbProfileEntityCurveCircular::startStationElevation() const {
    const ZcGePoint2d a = m_arc.startPoint(), b = m_arc.endPoint();
    return a.x <= b.x ? a : b;
}

ZcGePoint2d TqDbProfileEntityCurveCircular::endStationElevation() const {
    const ZcGePoint2d a = m_arc.startPoint(), b = m_arc.endPoint();
    return a.x <= b.x ? b : a;
}

void TqDbProfileEntityCurveCircular::setStartStationElevation(const ZcGePoint2d& point) {
    ZcGePoint2dArray samples;
    m_arc.getSamplePoints(3, samples);
    // The second of three even samples is the arc's middle whichever way it runs, so the new arc
    // keeps the old middle and the old end.
    if (samples.length() == 3) set(point, samples[1], endStationElevation());
}

void TqDbProfileEntityCurveCircular::setEndStationElevation(const ZcGePoint2d& point) {
    ZcGePoint2dArray samples;
    m_arc.getSamplePoints(3, samples);
    // The mirror case: the old start and middle stay and only the end moves.
    if (samples.length() == 3) set(startStationElevation(), samples[1], point);
}

namespace {

double circularGradeAt(const ZcGeCircArc2d& arc, const ZcGePoint2d& point) {
    const ZcGePoint2d c = arc.center();
    const double dy = point.y - c.y;
    // Same formula as gradeByStation, but as no failure can be reported, a point exactly level
    // with the centre gives 0 instead of a division by zero.
    return dy == 0.0 ? 0.0 : -(point.x - c.x) / dy;
}

}  // namespace

double TqDbProfileEntityCurveCircular::startGrade() const {
    return circularGradeAt(m_arc, startStationElevation());
}

double TqDbProfileEntityCurveCircular::endGrade() const {
    return circularGradeAt(m_arc, endStationElevation());
}

double TqDbProfileEntityCurveCircular::areaAt(double a, double b, double shift) const {
    // The integrand is the arc's elevation, solved anew for each station areaUnder asks for.
    return areaUnder(a, b, shift, [this](double x) {
        ZcGePoint2d point;
        pointByStation(x, point);
        return point.y;
    });
}

ZcGePoint2d TqDbProfileEntityCurveCircular::pointAtStation(double station) const {
    // No status is returned here; a caller that has to tell whether the station lies on the arc
    // needs pointByStation.
    ZcGePoint2d point;
    pointByStation(station, point);
    return point;
}
