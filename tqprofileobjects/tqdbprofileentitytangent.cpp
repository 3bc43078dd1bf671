/*
 * Derives grade, height and area of a straight grade line from its two stored ends on each call.
 * The ends are kept as given, in either station order, so the run between them can be negative or
 * zero. Each method that divides by the run therefore has to rule out zero first.
 */
#include "tqprofileobjects/tqdbprofileentitytangent.h"

#include <algorithm>
#include <cmath>

#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileEntityTangent, L"TqDbProfileEntity", 3071,
                     L"TQDBPROFILEENTITYTANGENT",
                     {TqPf::kModuleName, L"Примитив профиля - Прямая", TqPf::kFillerTabs})

TqDbProfileEntityTangent::TqDbProfileEntityTangent() = default;

TqDbProfileEntityTangent::TqDbProfileEntityTangent(const ZcGePoint2d& start, const ZcGePoint2d& end)
    : m_start(start), m_end(end) {}

TqDbProfileEntityTangent::TqDbProfileEntityTangent(const TqDbProfileEntityTangent& other)
    : TqDbProfileEntity(other), m_start(other.m_start), m_end(other.m_end) {}

TqDbProfileEntityTangent::~TqDbProfileEntityTangent() = default;

ZcRxObject* TqDbProfileEntityTangent::clone() const {
    return new TqDbProfileEntityTangent(*this);
}

ZcGePoint2d TqDbProfileEntityTangent::startStationElevation() const {
    return m_start;
}

ZcGePoint2d TqDbProfileEntityTangent::endStationElevation() const {
    return m_end;
}

void TqDbProfileEntityTangent::setStartStationElevation(const ZcGePoint2d& point) {
    m_start = point;
}

void TqDbProfileEntityTangent::setEndStationElevation(const ZcGePoint2d& point) {
    m_end = point;
}

double TqDbProfileEntityTangent::startGrade() const {
    const double run = m_end.x - m_start.x;
    // The run keeps its sign, so this is the rise per unit of increasing station whichever way the
    // line is drawn: (100, 10) to (0, 20) gives 10 / -100 = -0.1.
    return run == 0.0 ? 0.0 : (m_end.y - m_start.y) / run;
}

double TqDbProfileEntityTangent::endGrade() const {
    return startGrade();
}

double TqDbProfileEntityTangent::areaAt(double a, double b, double shift) const {
    if (a > b) std::swap(a, b);
    const double from = std::max(a, minStation());
    const double to = std::min(b, maxStation());
    // Written as a negation so that a NaN station also gives 0. Past this point the clipped width
    // is positive, so the run that height divides by is not zero.
    if (!(to > from)) return 0.0;
    const double run = m_end.x - m_start.x;
    auto height = [&](double x) {
        return m_start.y + (m_end.y - m_start.y) * (x - m_start.x) / run + shift;
    };
    const double h1 = height(from);
    const double h2 = height(to);
    // No sign change, so one trapezoid is enough: heights 2 and 4 over a width of 10 give 30.
    if (h1 * h2 >= 0.0) return std::fabs(h1 + h2) / 2.0 * (to - from);
    // The two triangles on either side of the crossing.
    const double cross = from + (to - from) * h1 / (h1 - h2);
    // Areas below elevation 0 count as positive: heights 2 and -3 over 10 cross at 4 and give 4 +
    // 9 = 13, where the trapezoid formula would give 5.
    return std::fabs(h1) * (cross - from) / 2.0 + std::fabs(h2) * (to - cross) / 2.0;
}

ZcGePoint2d TqDbProfileEntityTangent::pointAtStation(double station) const {
    const double run = m_end.x - m_start.x;
    // Without a run the station is ignored. Otherwise it is not clipped, and the line is extended
    // past its ends.
    if (run == 0.0) return m_start;
    return ZcGePoint2d(station, m_start.y + (m_end.y - m_start.y) * (station - m_start.x) / run);
}
