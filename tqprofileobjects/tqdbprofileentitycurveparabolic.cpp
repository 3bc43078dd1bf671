/*
 * Holds a profile's curve as one TqGeParabola and works out ends, grades, heights and areas from
 * it on each call, so there is no second copy of the geometry to keep in step. Moving an end does
 * not edit the parabola: a new one is built through three points and replaces it. Stations are
 * turned into the parabola's own horizontal distance by subtracting the x of its base point.
 */
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"

#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileEntityCurveParabolic, L"TqDbProfileEntity", 3071,
                     L"TQDBPROFILEENTITYCURVEPARABOLIC",
                     {TqPf::kModuleName, L"Примитив профиля - Парабола", TqPf::kFillerTabs})

TqDbProfileEntityCurveParabolic::TqDbProfileEntityCurveParabolic() = default;

TqDbProfileEntityCurveParabolic::TqDbProfileEntityCurveParabolic(const TqGeParabola& parabola)
    : m_parabola(parabola) {}

TqDbProfileEntityCurveParabolic::TqDbProfileEntityCurveParabolic(
    const TqDbProfileEntityCurveParabolic& other)
    : TqDbProfileEntity(other), m_parabola(other.m_parabola) {}

TqDbProfileEntityCurveParabolic::~TqDbProfileEntityCurveParabolic() = default;

ZcRxObject* TqDbProfileEntityCurveParabolic::clone() const {
    return new TqDbProfileEntityCurveParabolic(*this);
}

TqGeParabola TqDbProfileEntityCurveParabolic::parabola() const {
    return m_parabola;
}

void TqDbProfileEntityCurveParabolic::setParabola(const TqGeParabola& parabola) {
    m_parabola = parabola;
}

ZcGePoint2d TqDbProfileEntityCurveParabolic::startStationElevation() const {
    return m_parabola.basePoint();
}

ZcGePoint2d TqDbProfileEntityCurveParabolic::endStationElevation() const {
    return m_parabola.endPoint();
}

void TqDbProfileEntityCurveParabolic::setStartStationElevation(const ZcGePoint2d& point) {
    // The middle must be read before m_parabola is replaced. It keeps its old station: with ends
    // at 0 and 100 and the start moved to 20, the refit goes through the old point at 50, not one
    // at 60.
    const ZcGePoint2d mid = m_parabola.pointAtLengthProj(m_parabola.lengthProj() / 2.0);
    m_parabola = TqGeParabola(point, mid, m_parabola.endPoint());
}

void TqDbProfileEntityCurveParabolic::setEndStationElevation(const ZcGePoint2d& point) {
    const ZcGePoint2d mid = m_parabola.pointAtLengthProj(m_parabola.lengthProj() / 2.0);
    m_parabola = TqGeParabola(m_parabola.basePoint(), mid, point);
}

double TqDbProfileEntityCurveParabolic::startGrade() const {
    return m_parabola.gradeIn();
}

double TqDbProfileEntityCurveParabolic::endGrade() const {
    return m_parabola.gradeOut();
}

double TqDbProfileEntityCurveParabolic::areaAt(double a, double b, double shift) const {
    return areaUnder(a, b, shift, [this](double x) {
        // With the base point at station 200, station 250 is read at distance 50.
        return m_parabola.pointAtLengthProj(x - m_parabola.basePoint().x).y;
    });
}

ZcGePoint2d TqDbProfileEntityCurveParabolic::pointAtStation(double station) const {
    return m_parabola.pointAtLengthProj(station - m_parabola.basePoint().x);
}
