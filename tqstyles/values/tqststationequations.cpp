/*
 * Keeps the linear stationing of one alignment (start station, order and length) and owns the five
 * equation sets, which point back to it as their parent. set() or a read supplies the base values,
 * and the end station and the two conversions between length and station then count up or down
 * from the start according to the order. Copying, DWG filing and archiving handle the base values
 * first and then the sets in index order, so reading and writing must keep the same sequence. The
 * methods that take a free interval do not consult the sets.
 */
#include "tqstyles/tqststationequations.h"

#include <cmath>

#include "../internal/tqststationnumbers.h"

TqStStationEquations::TqStStationEquations() {
    for (int i = 0; i < kSetCount; ++i) {
        m_sets[i].m_delimiterDigit = static_cast<TqSt::StationDelimiterDigitType>(i);
        m_sets[i].m_parent = this;
    }
}

// Delegating to the default constructor gives each set its digit code and a parent pointer to this
// object. The assignment leaves that pointer alone, so the copy does not refer back to the
// source's stationing.
TqStStationEquations::TqStStationEquations(const TqStStationEquations& other)
    : TqStStationEquations() {
    *this = other;
}

TqStStationEquations& TqStStationEquations::operator=(const TqStStationEquations& other) {
    m_startStation = other.m_startStation;
    m_stationOrder = other.m_stationOrder;
    m_length = other.m_length;
    m_useEquations = other.m_useEquations;
    for (int i = 0; i < kSetCount; ++i) m_sets[i] = other.m_sets[i];
    return *this;
}

TqStStationEquations::~TqStStationEquations() = default;

void TqStStationEquations::set(double startStation, TqSt::StationOrderType order, double length,
                               int useEquations) {
    m_startStation = startStation;
    m_stationOrder = order;
    m_length = length;
    m_useEquations = useEquations;
}

TqStStationEquation& TqStStationEquations::operator[](TqSt::StationDelimiterDigitType type) {
    const int index = type >= 0 && type < kSetCount ? static_cast<int>(type) : 1;
    return m_sets[index];
}

const TqStStationEquation& TqStStationEquations::operator[](
    TqSt::StationDelimiterDigitType type) const {
    const int index = type >= 0 && type < kSetCount ? static_cast<int>(type) : 1;
    return m_sets[index];
}

// Any order other than kStationIncreasing counts down: from 1000 with a length of 250 the end is
// 750.
double TqStStationEquations::endStation() const {
    return m_stationOrder != TqSt::kStationIncreasing ? m_startStation - m_length
                                                      : m_startStation + m_length;
}

double TqStStationEquations::lengthToStation(double length) const {
    return m_stationOrder != TqSt::kStationIncreasing ? m_startStation - length
                                                      : m_startStation + length;
}

double TqStStationEquations::stationToLength(double station) const {
    return m_stationOrder != TqSt::kStationIncreasing ? m_startStation - station
                                                      : station - m_startStation;
}

void TqStStationEquations::removeAll() {
    for (TqStStationEquation& set : m_sets) set.removeAll();
}

bool TqStStationEquations::externalStation(double length, int& number, double& plus,
                                           double interval, const ZcGeTol& tol) const {
    const double station = length + m_startStation;
    int n = 0;
    // On failure number and plus keep the caller's values.
    if (!tqstyles::stationNumberOf(station / interval, n)) return false;
    number = n;
    plus = station - number * interval;
    // A plus within tolerance of the full interval rolls over: with interval 100 and tolerance
    // 0.001, 2+99.9999 becomes 3+0.
    const double gap = interval - plus;
    if (gap > 0 && gap < tol.equalPoint()) {
        plus = 0;
        ++number;
    }
    return true;
}

bool TqStStationEquations::getStationLength(ZcArray<double>& marks, double interval,
                                            int withMinorTicks, double step) const {
    marks.removeAll();
    const double s = m_startStation;
    const double ts = std::trunc(s);
    const double mod = std::fmod(ts, interval);
    const bool increasing = m_stationOrder == TqSt::kStationIncreasing;
    // Length to the first multiple of the interval. From station 130 with interval 100, mod is 30:
    // increasing gives 130 + 100 - 30 - 130 = 70 (station 200), decreasing gives 30 (station 100).
    const double toMark = ((s >= 0 && increasing) || (s < 0 && !increasing))
                              ? ts + interval - mod - s
                              : std::fabs(s - (ts - mod));
    std::vector<double> major;
    double m = 0;
    // A start between multiples gets its own mark at 0 and the loop begins at toMark. A start on a
    // multiple leaves m at 0, so the loop marks it once.
    if (std::fabs(s) - interval * std::fabs(std::trunc(ts / interval)) > 0) {
        major.push_back(0);
        m = toMark;
    }
    // With an interval of 0 the loop would never advance.
    if (interval > 0)
        for (; m < m_length; m += interval) major.push_back(m);
    // The loop stops short of m_length, so the end is not doubled: increasing from 130 over 250
    // with interval 100 gives 0, 70, 170, 250.
    major.push_back(m_length);
    for (std::size_t i = 0; i < major.size(); ++i) {
        marks.append(major[i]);
        // Ticks restart at each major mark and stop before the next: step 25 between 0 and 70 adds
        // -25 and -50.
        if (withMinorTicks && step > 0 && i + 1 < major.size())
            for (double at = major[i] + step; at < major[i + 1]; at += step) marks.append(-at);
    }
    return true;
}

Zcad::ErrorStatus TqStStationEquations::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeDouble(m_startStation);
    // The order takes one byte in the record, and dwgInFields has to read it back at the same
    // width.
    filer->writeUInt8(static_cast<std::uint8_t>(m_stationOrder));
    filer->writeDouble(m_length);
    for (const TqStStationEquation& set : m_sets) set.dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqStStationEquations::dwgInFields(ZcDbDwgFiler* filer) {
    // Read into a copy, so that a damaged record leaves the stationing as it was.
    TqStStationEquations read(*this);
    std::uint8_t order = 0;
    filer->readDouble(&read.m_startStation);
    filer->readUInt8(&order);
    filer->readDouble(&read.m_length);
    read.m_stationOrder = static_cast<TqSt::StationOrderType>(order);
    for (TqStStationEquation& set : read.m_sets) {
        if (filer->filerStatus() != Zcad::eOk || set.dwgInFields(filer) != Zcad::eOk) break;
    }
    // The copy started from this object, so the use flag, which is not in the record, survives the
    // assignment.
    if (filer->filerStatus() == Zcad::eOk) *this = read;
    return filer->filerStatus();
}

int TqStStationEquations::serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_startStation << static_cast<int>(m_stationOrder) << m_length;
    } else {
        int order = 0;
        ar >> m_startStation >> order >> m_length;
        m_stationOrder = static_cast<TqSt::StationOrderType>(order);
    }
    // The sum of the sets' return values must equal kSetCount for success. The loop still visits
    // the remaining sets after one that returns 0.
    int archived = 0;
    for (TqStStationEquation& set : m_sets) archived += set.serialize(ar);
    return archived == kSetCount ? 1 : 0;
}
