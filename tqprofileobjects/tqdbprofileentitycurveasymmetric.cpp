/*
 * Represents a vertical curve as two parabolas laid end to end. set() derives the second half from
 * the end point and outgoing grade of the first, so that they join without a kink, and queries by
 * station first pick the half and then measure from that half's own base point.
 */
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"

#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileEntityCurveAsymmetric, L"TqDbProfileEntity", 3071,
                     L"TQDBPROFILEENTITYCURVEASYMMETRIC",
                     {TqPf::kModuleName, L"Примитив профиля - Асимметричная параболя",
                      TqPf::kFillerTabs})

TqDbProfileEntityCurveAsymmetric::TqDbProfileEntityCurveAsymmetric()
    : m_first(ZcGePoint2d::kOrigin, 0.0, 0.5, 1.0),
      m_second(ZcGePoint2d(1.0, 0.25), 0.5, 1.0, 1.0) {}

TqDbProfileEntityCurveAsymmetric::TqDbProfileEntityCurveAsymmetric(
    const TqDbProfileEntityCurveAsymmetric& other)
    : TqDbProfileEntity(other), m_first(other.m_first), m_second(other.m_second) {}

TqDbProfileEntityCurveAsymmetric::~TqDbProfileEntityCurveAsymmetric() = default;

ZcRxObject* TqDbProfileEntityCurveAsymmetric::clone() const {
    return new TqDbProfileEntityCurveAsymmetric(*this);
}

int TqDbProfileEntityCurveAsymmetric::set(const TqGeParabola& first, const ZcGePoint2d& end) {
    const ZcGePoint2d junction = first.endPoint();
    // Written as a negated comparison so that a NaN station is refused as well as one at or before
    // the junction; the check precedes both assignments, so a refusal changes nothing.
    if (!(end.x > junction.x)) return 0;
    m_first = first;
    // The vector (1, grade) is the tangent on which the first half ends: a grade of 0.5 gives (1,
    // 0.5).
    m_second = TqGeParabola(junction, ZcGeVector2d(1.0, first.gradeOut()), end);
    return 1;
}

TqGeParabola TqDbProfileEntityCurveAsymmetric::parabola() const {
    return m_first;
}

TqGeParabola TqDbProfileEntityCurveAsymmetric::parabola2() const {
    return m_second;
}

double TqDbProfileEntityCurveAsymmetric::lengthProj1() const {
    return m_first.lengthProj();
}

double TqDbProfileEntityCurveAsymmetric::lengthProj2() const {
    return m_second.lengthProj();
}

ZcGePoint2d TqDbProfileEntityCurveAsymmetric::startStationElevation() const {
    return m_first.basePoint();
}

ZcGePoint2d TqDbProfileEntityCurveAsymmetric::endStationElevation() const {
    return m_second.endPoint();
}

void TqDbProfileEntityCurveAsymmetric::setStartStationElevation(const ZcGePoint2d& point) {
    // Three points fix the new first half: the given start, the old half's point at half its
    // projected length and the unchanged junction.
    const ZcGePoint2d mid = m_first.pointAtLengthProj(m_first.lengthProj() / 2.0);
    m_first = TqGeParabola(point, mid, m_first.endPoint());
}

// Keeps the first half and rebuilds the second from the junction; a point not beyond the junction
// changes nothing.
void TqDbProfileEntityCurveAsymmetric::setEndStationElevation(const ZcGePoint2d& point) {
    set(m_first, point);
}

double TqDbProfileEntityCurveAsymmetric::startGrade() const {
    return m_first.gradeIn();
}

double TqDbProfileEntityCurveAsymmetric::endGrade() const {
    return m_second.gradeOut();
}

double TqDbProfileEntityCurveAsymmetric::areaAt(double a, double b, double shift) const {
    const double junction = m_first.endPoint().x;
    return areaUnder(a, b, shift, [&](double x) {
        // At the junction both halves have the same elevation, so either could serve there.
        const TqGeParabola& part = x <= junction ? m_first : m_second;
        return part.pointAtLengthProj(x - part.basePoint().x).y;
    });
}

ZcGePoint2d TqDbProfileEntityCurveAsymmetric::pointAtStation(double station) const {
    // For the default element, whose junction is at 1, station 1.5 falls to the second half at
    // projected length 0.5.
    const TqGeParabola& part = station <= m_first.endPoint().x ? m_first : m_second;
    return part.pointAtLengthProj(station - part.basePoint().x);
}
