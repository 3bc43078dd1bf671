/*
 * Converts between lengths along a parent line and numbered stations, a number plus a remainder,
 * where equations make some intervals longer or shorter than the station unit. Equations are
 * stored by length in their order along the line; for calculations they are turned into internal
 * stations, which the parent derives from lengths. Where the numbers of two neighbours do not
 * match the distance between them, an implicit equation is generated to absorb the difference. The
 * lookups do this in a working copy, then count from a reference mark through a list of intervals
 * in ascending station. Without a parent, or with its equations switched off, they simply divide
 * by the unit.
 */
#include "tqstyles/tqststationequation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "../internal/tqststationnumbers.h"
#include "tqstyles/tqststationequations.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// Integer part of a number of station units, in the integer arithmetic the
// stationing uses (truncation towards zero).
long long whole(double value) {
    return static_cast<long long>(std::trunc(value));
}

// r reduced modulo the unit: its integer part modulo u, plus its fraction.
double modUnit(double r, int u) {
    // 250.5 with unit 100 gives 50 from the integer part plus the fraction, 50.5.
    const long long w = whole(r);
    return static_cast<double>(w % u) + (r - static_cast<double>(w));
}

// The number r units of length after the number nb; false when beyond.
bool stationNumberAfter(int nb, double r, int u, int& n) {
    int units = 0;
    // The range is tested on the double first, because whole() needs a value that fits its integer
    // type. With nb 3, r 250 and u 100 the number is 5; `n` is not written on failure.
    if (!tqstyles::stationNumberOf(r / u, units)) return false;
    const long long number = static_cast<long long>(nb) + whole(r) / u;
    if (!tqstyles::isStationNumber(number)) return false;
    n = static_cast<int>(number);
    return true;
}

// Two stations the equations compare as one: their numbers come from user
// lengths and a few sums, so only rounding noise separates equal ones.
bool sameStation(double a, double b) {
    // The allowance grows with the size of `a`, since rounding noise does too, but does not fall
    // below the plain tolerance for values under 1.
    return std::fabs(a - b) <= ZcGeContext::gTol.equalPoint() * std::max(1.0, std::fabs(a));
}

}  // namespace

// The length is counted in UTF-16 units, where a character above 0xFFFF takes two, and one place
// is kept for the closing zero. A character that would not fit whole is left out with the rest.
void TqStStationEquation::Value::setComment(const CString& text) {
    int units = 0;
    int kept = 0;
    for (; kept < text.GetLength(); ++kept) {
        const int width = static_cast<unsigned>(text[kept]) > 0xFFFF ? 2 : 1;
        if (units + width > kCommentSize - 1) break;
        units += width;
    }
    // Clearing the array first supplies the closing zero and removes the tail of a longer earlier
    // comment.
    std::fill(std::begin(comment), std::end(comment), L'\0');
    for (int i = 0; i < kept; ++i) comment[i] = text[i];
}

TqStStationEquation::TqStStationEquation() = default;

// The parent is left out, so a copied object does not follow the source's parent; workingCopy sets
// it explicitly.
TqStStationEquation::TqStStationEquation(const TqStStationEquation& other)
    : m_delimiterDigit(other.m_delimiterDigit), m_equations(other.m_equations) {}

// The target keeps its own parent, so the equations taken over are from then on measured against
// that one.
TqStStationEquation& TqStStationEquation::operator=(const TqStStationEquation& other) {
    m_delimiterDigit = other.m_delimiterDigit;
    m_equations = other.m_equations;
    return *this;
}

TqStStationEquation::~TqStStationEquation() = default;

// Without a parent, the start, end and length are 0 and the order is increasing.
double TqStStationEquation::startStation() const {
    return m_parent ? m_parent->startStation() : 0.0;
}

double TqStStationEquation::endStation() const {
    return m_parent ? m_parent->endStation() : 0.0;
}

TqSt::StationOrderType TqStStationEquation::stationOrder() const {
    return m_parent ? m_parent->stationOrder() : TqSt::kStationIncreasing;
}

double TqStStationEquation::parentLength() const {
    return m_parent ? m_parent->length() : 0.0;
}

// A filled list is not enough: the parent must exist and have its equations switched on.
bool TqStStationEquation::usesEquations() const {
    return !m_equations.empty() && m_parent && m_parent->useEquations() != 0;
}

// An unknown digit type gives -1, which numbersFit turns into a refusal before anything is divided
// by it.
int TqStStationEquation::getIntDelimiterDigit() const {
    switch (m_delimiterDigit) {
        case TqSt::kStationDigits1:
            return 10;
        case TqSt::kStationDigits2:
            return 100;
        case TqSt::kStationDigits3:
            return 1000;
        case TqSt::kStationDigits4:
            return 10000;
        case TqSt::kStationDigits5:
            return 100000;
        default:
            return -1;
    }
}

// Comparisons multiplied by this factor read the same for both orders: "further along the line" is
// the larger side.
int TqStStationEquation::getIntOrger() const {
    return stationOrder() == TqSt::kStationDecreasing ? -1 : 1;
}

double TqStStationEquation::getIntStaByLength(double length) const {
    return m_parent ? m_parent->lengthToStation(length) : length;
}

double TqStStationEquation::getLengthByIntSta(double station) const {
    return m_parent ? m_parent->stationToLength(station) : station;
}

void TqStStationEquation::convertIntStaToLength(Value& value) const {
    value.startLength = getLengthByIntSta(value.startLength);
    value.endLength = getLengthByIntSta(value.endLength);
}

// Afterwards the length fields hold internal stations despite their names. Such a value is for
// comparing only and must be converted back before it goes into m_equations.
void TqStStationEquation::convertLengthToIntSta(Value& value) const {
    value.startLength = getIntStaByLength(value.startLength);
    value.endLength = getIntStaByLength(value.endLength);
}

void TqStStationEquation::fixStationTolerance(int& number, double& plus, const ZcGeTol& tol) const {
    const double gap = getIntDelimiterDigit() - std::fabs(plus);
    if (gap > 0 && gap < tol.equalPoint()) {
        plus = 0;
        number += number < 0 ? -1 : 1;
    }
}

// floor and not truncation, so the mark lies at or below the start: with unit 100, 250 gives 2 and
// -50 gives -1.
int TqStStationEquation::startNumber() const {
    int number = 0;
    tqstyles::stationNumberOf(std::floor(startStation() / getIntDelimiterDigit()), number);
    return number;
}

bool TqStStationEquation::numbersFit() const {
    // Both ends of the stationing get numbers, and so does every station between.
    int number = 0;
    const double u = getIntDelimiterDigit();
    // The test of `u` must stay first, as it keeps an unknown digit type out of the divisions.
    return u > 0 && tqstyles::stationNumberOf(std::floor(startStation() / u), number) &&
           tqstyles::stationNumberOf(std::floor(endStation() / u), number);
}

void TqStStationEquation::removeAt(int index) {
    if (index >= 0 && index < count()) m_equations.erase(m_equations.begin() + index);
}

// The remaining equations keep their order, on which append and the lookups depend.
void TqStStationEquation::removeImplicitlyEquations() {
    m_equations.erase(std::remove_if(m_equations.begin(), m_equations.end(),
                                     [](const Value& v) { return v.isImplicit != 0; }),
                      m_equations.end());
}

void TqStStationEquation::removeIncorrectValues() {
    const double length = parentLength();
    m_equations.erase(std::remove_if(m_equations.begin(), m_equations.end(),
                                     [length](const Value& v) {
                                         return v.endLength > length || v.startLength < 0;
                                     }),
                      m_equations.end());
}

// Inserts the value at its place along the line, not necessarily at the end, or returns false and
// leaves the list unchanged. The value comes in lengths. It is accepted only when its numbers run
// in the direction of the stationing, it lies within range, and it fits both neighbours in
// position and number.
bool TqStStationEquation::append(const Value& value) {
    const int dir = getIntOrger();
    const int u = getIntDelimiterDigit();
    if (value.endLength < value.startLength) return false;
    if (!numbersFit() || !tqstyles::isStationNumber(value.startNumber) ||
        !tqstyles::isStationNumber(value.endNumber))
        return false;
    // Subtracted in 64 bits because the difference of two ints can overflow. Equal numbers are
    // allowed.
    if (dir * (static_cast<long long>(value.endNumber) - value.startNumber) < 0) return false;

    const double e = getIntStaByLength(value.startLength);
    const double d = getIntStaByLength(value.endLength);
    const int n0 = startNumber();
    const double s0 = static_cast<double>(n0) * u;
    const double end = endStation();
    // The range begins at the whole-unit mark s0 and not at the start itself. With start 250 and
    // unit 100, s0 is 200, so an implicit equation may begin at the mark in front of the line.
    const bool inRange = dir > 0 ? (e >= s0 && d <= end && value.startNumber >= n0)
                                 : (e >= end && d <= s0 && value.startNumber <= n0);
    if (!inRange) return false;
    // The first number belongs to the mark s0 alone; an equation using it anywhere else would give
    // it two places.
    if (value.startNumber == n0 && e != s0) return false;

    // Converted copies for the comparisons; m_equations stays in lengths. Both lists have the same
    // order, so the index `next` is valid for either.
    std::vector<Value> stations = m_equations;
    for (Value& v : stations) convertLengthToIntSta(v);
    if (stations.empty()) {
        m_equations.push_back(value);
        return true;
    }

    // The place is chosen by the middle of the interval, with `dir` making the middles ascend in
    // both orders.
    const double middle = dir * (e + d) / 2;
    std::size_t next = 0;
    while (next < stations.size() &&
           dir * (stations[next].startLength + stations[next].endLength) / 2 < middle)
        ++next;

    if (next < stations.size()) {
        const Value& after = stations[next];
        const Value* before = next > 0 ? &stations[next - 1] : nullptr;
        // Clear of both neighbours, or touching one with the same number.
        const bool beforeOk = !before || dir * before->endLength < dir * e ||
                              (e == before->endLength && value.startNumber == before->endNumber);
        const bool afterOk = dir * d < dir * after.startLength ||
                             (d == after.startLength && value.endNumber == after.startNumber);
        if (!beforeOk || !afterOk) return false;
        // Numbers must go on strictly past the previous equation. The exception is a shared point:
        // one equation may end at number 5 and the next begin there with 5.
        if (before && dir * before->endNumber >= dir * value.startNumber &&
            !(value.startNumber == before->endNumber && e == before->endLength))
            return false;
        if (dir * value.endNumber >= dir * after.startNumber &&
            !(value.endNumber == after.startNumber && d == after.startLength))
            return false;
        m_equations.insert(m_equations.begin() + static_cast<std::ptrdiff_t>(next), value);
        return true;
    }

    const Value& last = stations.back();
    const bool touches = e == last.endLength && value.startNumber == last.endNumber;
    // Behind the last equation the same rule holds on one side only: start beyond its end, or
    // touch it with the same number.
    if (!(dir * e > dir * last.endLength) && !touches) return false;
    if (dir * last.endNumber < dir * value.startNumber || touches) {
        m_equations.push_back(value);
        return true;
    }
    return false;
}

// Compares the distance between neighbouring equations with the distance their numbers call for,
// and appends an implicit equation where the two differ. On failure the ones added so far remain
// in the list, so callers remove them, restore a saved list or drop the copy.
bool TqStStationEquation::appendImplicitlyEquations() {
    const int dir = getIntOrger();
    const int u = getIntDelimiterDigit();
    // The loop runs over this snapshot because append changes m_equations meanwhile.
    std::vector<Value> work = m_equations;
    if (work.empty()) return true;
    if (!numbersFit()) return false;
    for (Value& v : work) convertLengthToIntSta(v);
    const int n0 = startNumber();
    const double s0 = static_cast<double>(n0) * u;
    // Unless the first equation starts at the start mark, a zero-length anchor is put there, so
    // the stretch before that equation is compared too. It exists only in the snapshot.
    if (work.front().startLength != s0) {
        Value anchor;
        anchor.startLength = anchor.endLength = s0;
        anchor.startNumber = anchor.endNumber = n0;
        work.insert(work.begin(), anchor);
    }
    for (std::size_t j = 1; j < work.size(); ++j) {
        const Value& a = work[j - 1];
        const Value& b = work[j];
        const double gap = b.startLength - a.endLength;
        const long long numbers = static_cast<long long>(b.startNumber) - a.endNumber;
        const double needed = static_cast<double>(numbers) * dir * u;
        // Without the tolerance, rounding noise would create implicit equations where numbers and
        // distances already agree.
        if (sameStation(needed, gap * dir)) continue;
        Value added;
        if (needed > gap * dir) {
            // Too short for its numbers: the short station ends the gap.
            const long long m = std::llabs(whole(gap) / u);
            // When the gap is an exact number of units, stepping back by one keeps the interval
            // from having zero length: a gap of 200 begins at 100, not at 200.
            const long long k = whole(gap) == dir * m * u ? m - 1 : m;
            const long long number = a.endNumber + dir * k;
            if (!tqstyles::isStationNumber(number)) return false;
            added.startNumber = static_cast<int>(number);
            added.startLength = a.endLength + static_cast<double>(dir * k * u);
        } else {
            // Too long: the last number before the next equation is long.
            added.startNumber = b.startNumber - dir;
            // With number 3 at 350 instead, the long station starts at number 2, two units after
            // 0, and runs from 200 to 350.
            added.startLength = a.endLength + static_cast<double>(dir) * u *
                                                  std::llabs(static_cast<long long>(b.startNumber) -
                                                             dir - a.endNumber);
        }
        added.endLength = b.startLength;
        added.endNumber = b.startNumber;
        added.isImplicit = 1;
        // `added` was worked out in internal stations, while append expects lengths.
        convertIntStaToLength(added);
        if (!append(added)) return false;
    }
    return true;
}

// Lets the const lookups work with implicit equations without touching this object. The parent has
// to be set before the equations are generated, since order and conversion come from it. Old
// implicit equations go first so that none is doubled. After a false result the copy may be half
// filled and must not be used.
bool TqStStationEquation::workingCopy(TqStStationEquation& copy) const {
    copy.m_delimiterDigit = m_delimiterDigit;
    copy.m_equations = m_equations;
    copy.m_parent = m_parent;
    copy.removeImplicitlyEquations();
    return copy.appendImplicitlyEquations();
}

// Gives the number and internal station from which the lookups count when no interval lies before
// the place in question. They go upward in station, so in decreasing order the mark belongs to the
// end of the line.
void TqStStationEquation::referenceMark(int& number, double& station) const {
    const int u = getIntDelimiterDigit();
    if (stationOrder() != TqSt::kStationDecreasing) {
        number = startNumber();
        station = static_cast<double>(number) * u;
        return;
    }
    if (m_equations.empty()) {
        // No equation to count from: the whole-unit mark at or below the end.
        tqstyles::stationNumberOf(std::floor(endStation() / u), number);
        station = static_cast<double>(number) * u;
        return;
    }
    const Value& last = m_equations.back();
    // With start 1000, end 0, unit 100 and a last equation ending at length 400 with number 6,
    // `se` is 600 and `t` is 600. Six units are counted off, which gives number 0 at station 0.
    const double se = startStation() - last.endLength;
    const double t = se - endStation();
    const long long v = whole(t) / u;
    long long nr = last.endNumber - v;
    // At zero and below, a remaining part of a unit needs one more mark. With the end at -50 in
    // that example, `t` is 650 and the mark becomes -1 at -100, below the end.
    if (nr <= 0 && std::fabs(t) - static_cast<double>(u) * static_cast<double>(std::llabs(v)) > 0)
        --nr;
    number = static_cast<int>(nr);
    station = se - static_cast<double>(u) * static_cast<double>(last.endNumber - nr);
}

std::vector<TqStStationEquation::Entry> TqStStationEquation::lookupList() const {
    std::vector<Entry> entries;
    for (const Value& value : m_equations) {
        Value v = value;
        convertLengthToIntSta(v);
        entries.push_back({v.startLength, v.startNumber, v.endLength, v.endNumber});
    }
    // In decreasing order each interval comes out with its higher station first and the list runs
    // downward. Swapping the ends and reversing the list gives ascending intervals, which the
    // lookup loops rely on.
    if (stationOrder() == TqSt::kStationDecreasing) {
        for (Entry& entry : entries) {
            std::swap(entry.lo, entry.hi);
            std::swap(entry.nlo, entry.nhi);
        }
        std::reverse(entries.begin(), entries.end());
    }
    return entries;
}

bool TqStStationEquation::canNumber(double length) const {
    int number = 0;
    // numbersFit goes first because it also guarantees a positive unit for the division after it.
    return numbersFit() &&
           tqstyles::stationNumberOf(getIntStaByLength(length) / getIntDelimiterDigit(), number);
}

// Finds the number and remainder for a length. A station before the start, or one without
// equations in use, is simply divided by the unit. Otherwise the first interval whose end is not
// behind the station decides: the station lies in it, in the gap before it, or, when there is
// none, after the last one. The results are written only on success.
bool TqStStationEquation::externalStation(double length, int& number, double& plus,
                                          const ZcGeTol& tol) const {
    const int u = getIntDelimiterDigit();
    const int dir = getIntOrger();
    const double s = getIntStaByLength(length);
    const double start = startStation();
    int n = 0;
    // A station whose number would not fit has no external station.
    if (!tqstyles::stationNumberOf(s / u, n)) return false;
    if (!usesEquations() || dir * start > dir * s) {
        double p = s - static_cast<double>(n) * u;
        // A negative number carries a positive remainder counted away from zero. Number 0 has no
        // sign to carry, so there the remainder keeps its own.
        if (n < 0) p = std::fabs(p);
        fixStationTolerance(n, p, tol);
        number = n;
        plus = p;
        return true;
    }
    TqStStationEquation copy;
    if (!workingCopy(copy)) return false;
    int nr = 0;
    double sr = 0;
    copy.referenceMark(nr, sr);
    const std::vector<Entry> entries = copy.lookupList();
    const double eps = tol.equalPoint();

    double p = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (s > entry.hi) continue;
        // Just short of the interval's end counts as the end itself, with its number and remainder
        // 0.
        if (entry.hi - s < eps) {
            n = entry.nhi;
            p = 0;
        } else if (s >= entry.lo) {
            // Inside an interval the number stays that of its lower end, and the remainder may
            // exceed the unit: in a long station from 200 to 350 with number 2, 330 is 2 + 130.
            n = entry.nlo;
            p = s - entry.lo;
            if (entry.nlo < 0 && p != 0) {
                // Counted back from the interval's end.
                n = entry.nhi;
                p = std::fabs(entry.hi - s);
                if (entry.nhi >= 0) {
                    // When the upper end has number 0 or more, the place is written as 0 with a
                    // negative remainder.
                    n = 0;
                    p = -p;
                }
            }
        } else {
            // In a gap the count goes on from the end of the previous interval, or from the
            // reference mark before the first one.
            const int nb = i > 0 ? entries[i - 1].nhi : nr;
            const double sb = i > 0 ? entries[i - 1].hi : sr;
            double r = std::fabs(s - sb);
            if (!stationNumberAfter(nb, r, u, n)) return false;
            // Counting upward through negative numbers stops at the mark below, but the remainder
            // belongs to the mark nearer zero. From -5 at -500 the station -350 first gives -4,
            // then -3, with 50 as the remainder from above.
            if (n < 0 && r - u * std::trunc(r / u) > eps) {
                ++n;
                r = std::fabs(entry.lo - s);
            }
            p = modUnit(r, u);
            fixStationTolerance(n, p, tol);
        }
        number = n;
        plus = p;
        return true;
    }
    const int nb = entries.empty() ? nr : entries.back().nhi;
    const double sb = entries.empty() ? sr : entries.back().hi;
    double r = 0;
    // Going through a text with 10 decimals drops noise in the last digits. Otherwise a distance a
    // hair under 300 would be cut to 2 units and a remainder of almost 100.
    tqutStringToDouble(tqutDoubleToStr(std::fabs(s - sb), 10), r);
    if (!stationNumberAfter(nb, r, u, n)) return false;
    if (n < 0 && r - u * std::trunc(r / u) > eps) {
        ++n;
        r = std::fabs(start + parentLength() - s);
    }
    p = modUnit(r, u);
    fixStationTolerance(n, p, tol);
    number = n;
    plus = p;
    return true;
}

// The inverse of externalStation. It walks up the same list of intervals until the number falls
// inside one or before it, counts out the station from there and converts it to a length. False
// means that the station does not exist on this line, for example a remainder longer than a short
// station.
bool TqStStationEquation::internalStation(int number, double plus, double& length) const {
    // Only number 0 may have a negative remainder; elsewhere the sign is in the number.
    if (plus < 0 && number != 0) return false;
    if (!tqstyles::isStationNumber(number) || !std::isfinite(plus)) return false;
    const int u = getIntDelimiterDigit();
    const int dir = getIntOrger();
    const double sg = number < 0 ? -1.0 : 1.0;
    if (!usesEquations()) {
        // With unit 100, -2 and 50 give -250. The length is written even when it lies outside the
        // line and false is returned.
        const double l = getLengthByIntSta(sg * plus + static_cast<double>(number) * u);
        length = l;
        return !(l < 0 || l > parentLength());
    }
    TqStStationEquation copy;
    if (!workingCopy(copy)) return false;
    int nr = 0;
    double sr = 0;
    copy.referenceMark(nr, sr);
    const std::vector<Entry> entries = copy.lookupList();

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const int nb = i > 0 ? entries[i - 1].nhi : nr;
        const double sb = i > 0 ? entries[i - 1].hi : sr;
        double s = 0;
        if (number >= 0) {
            if (number >= entry.nhi) continue;
            if (number == entry.nlo) {
                // The limit is the real length of the interval, not the unit: from 200 to 350 a
                // remainder of 130 is accepted, from 200 to 250 one of 60 is not.
                if (!(plus < entry.hi - entry.lo)) return false;
                s = entry.lo + plus;
            } else if (number < entry.nlo) {
                s = plus + static_cast<double>(u) * (number - nb) + sb;
                // A place at or beyond the start of the interval already belongs to the interval,
                // so this number has no such remainder.
                if (!(s < entry.lo)) return false;
            } else {
                // Swallowed by the interval.
                if (number != 0) return false;
                number = entry.nhi;
                continue;
            }
        } else {
            if (entry.nhi < number) continue;
            if (entry.nlo < number) {
                // Negative numbers are counted back from the upper end: with that end at -200, a
                // remainder of 50 lies at -250.
                s = entry.hi - plus;
                if (entry.lo > s) return false;
            } else {
                s = static_cast<double>(u) * (number - entry.nlo) - plus + entry.lo;
                if (!(s > sb)) return false;
            }
        }
        length = getLengthByIntSta(s);
        return true;
    }
    const int nb = entries.empty() ? nr : entries.back().nhi;
    const double sb = entries.empty() ? sr : entries.back().hi;
    const double s = sg * plus + static_cast<double>(u) * (number - nb) + sb;
    length = getLengthByIntSta(s);
    return !(dir * s > dir * endStation());
}

// Collects the lengths a plain station value can mean, since long stations allow more than one
// reading. With unit 100 and a long station from 200 to 350 between numbers 2 and 3, the value 330
// is both 3 + 30 at 380 and 2 + 130 at 330. Without equations there is one reading.
bool TqStStationEquation::internalStation(double stationValue, ZcArray<double>& lengths) const {
    const int dir = getIntOrger();
    if (!usesEquations()) {
        lengths.append(std::fabs(stationValue - startStation()));
        return !(dir * stationValue < dir * startStation());
    }
    TqStStationEquation copy;
    if (!workingCopy(copy)) return false;
    int nr = 0;
    double sr = 0;
    copy.referenceMark(nr, sr);
    if (stationOrder() == TqSt::kStationDecreasing) {
        // Counted like the reference mark, without its station.
        if (!copy.m_equations.empty()) {
            const int u = getIntDelimiterDigit();
            const Value& last = copy.m_equations.back();
            const double t = startStation() - last.endLength - endStation();
            const long long v = whole(t) / u;
            long long n = last.endNumber - v;
            if (n < 1 || std::fabs(t) - static_cast<double>(u) * std::llabs(v) > 0) --n;
            nr = static_cast<int>(n);
        }
    }
    const std::vector<Entry> entries = copy.lookupList();
    lengths.removeAll();
    const int u = getIntDelimiterDigit();
    int n = 0;
    if (!tqstyles::stationNumberOf(stationValue / u, n)) return false;
    double p = stationValue - static_cast<double>(u) * n;
    // Each step takes one number off and adds one unit to the remainder, so the value as a whole
    // stays the same.
    for (; n >= nr; --n, p += u) {
        // A remainder under one unit is an ordinary reading; a larger one is tried only if an
        // interval that starts with this number is long enough for it.
        bool valid = p < u;
        for (const Entry& entry : entries)
            if (entry.nlo == n && entry.hi - entry.lo > p) valid = true;
        if (!valid || (n > 0 && p < 0) || (n < 0 && p > 0)) continue;
        double length = 0;
        // The other overload refuses negative remainders for nonzero numbers, hence the absolute
        // value. It also sorts out readings that have no place on the line.
        if (internalStation(n, n != 0 ? std::fabs(p) : p, length)) lengths.append(length);
    }
    return true;
}

// Lists the tick positions along the line: major ones as lengths, minor ones as negated lengths,
// so the sign tells them apart. With start 250, length 300, unit 100 and no equations the major
// marks are 0, 50, 150, 250 and 300. The implicit equations are put into this object's own list
// for the duration of the call and removed on the way out.
bool TqStStationEquation::getStationLength(ZcArray<double>& marks, int withIntervalMarks,
                                           int withMinorTicks, double step) {
    if (!numbersFit()) return false;
    if (!appendImplicitlyEquations()) {
        removeImplicitlyEquations();
        return false;
    }
    marks.removeAll();
    const int u = getIntDelimiterDigit();
    const double s = startStation();
    const double length = parentLength();
    const long long ts = whole(s);
    const long long mod = ts % u;
    const bool increasing = stationOrder() == TqSt::kStationIncreasing;
    // Distance from the start to the first whole-unit mark in the direction of travel: 50 from 250
    // with unit 100, in either order.
    const double toMark = ((s >= 0 && increasing) || (s < 0 && !increasing))
                              ? static_cast<double>(ts + u - mod) - s
                              : std::fabs(s - static_cast<double>(ts - mod));
    const bool withEquations = usesEquations();
    std::vector<double> major;
    double m = 0;
    // A start between two marks gets its own major mark. When it lies on a mark, `m` stays 0 and
    // the loops below place it.
    if (std::fabs(s) - static_cast<double>(u) * std::llabs(ts / u) > 0) {
        major.push_back(0);
        // An equation that begins before the first whole-unit mark takes its place.
        m = withEquations ? std::min(toMark, m_equations.front().startLength) : toMark;
    }
    if (withEquations) {
        for (const Value& v : m_equations) {
            for (; m < v.startLength; m += u) major.push_back(m);
            // Touching equations share a point, which must not be listed twice.
            if (major.empty() || major.back() != v.startLength) major.push_back(v.startLength);
            if (withIntervalMarks)
                for (double at = v.startLength + u; at < v.endLength; at += u) major.push_back(at);
            major.push_back(v.endLength);
            // Behind an equation the units are counted anew from its end.
            m = v.endLength + u;
        }
    }
    for (; m < length; m += u) major.push_back(m);
    major.push_back(length);
    for (std::size_t i = 0; i < major.size(); ++i) {
        marks.append(major[i]);
        // Minor ticks restart at each major mark and stop short of the next. The test for a
        // positive step also keeps the loop from running forever.
        if (withMinorTicks && step > 0 && i + 1 < major.size())
            for (double at = major[i] + step; at < major[i + 1]; at += step) marks.append(-at);
    }
    removeImplicitlyEquations();
    return true;
}

// Real length minus the length the numbers stand for: 200 to 350 from number 2 to 3 gives 50, 200
// to 250 gives -50.
double TqStStationEquation::lengthDifference(int index) const {
    if (index < 0 || index >= count()) return 0;
    const Value& v = m_equations[static_cast<std::size_t>(index)];
    return (v.endLength - v.startLength) -
           static_cast<double>(getIntDelimiterDigit()) * std::abs(v.startNumber - v.endNumber);
}

// The sum includes the implicit equations, because it is taken over the working copy. It is also 0
// when that copy cannot be built.
double TqStStationEquation::lengthDifference() const {
    TqStStationEquation copy;
    if (!workingCopy(copy)) return 0;
    double sum = 0;
    for (int i = 0; i < copy.count(); ++i) sum += copy.lengthDifference(i);
    return sum;
}

// The old equation and the implicit ones are removed first, as append would otherwise check the
// new value against them. An index out of range removes nothing, so the value is simply added. On
// success the list includes fresh implicit equations; on failure the former list is put back.
bool TqStStationEquation::setAt(int index, const Value& value) {
    const std::vector<Value> kept = m_equations;
    removeAt(index);
    removeImplicitlyEquations();
    if (!append(value) || !appendImplicitlyEquations()) {
        m_equations = kept;
        return false;
    }
    return true;
}

// dwgInFields reads the fields in exactly this order, so the two must be changed together.
Zcad::ErrorStatus TqStStationEquation::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeUInt8(static_cast<std::uint8_t>(m_delimiterDigit));
    filer->writeInt32(count());
    for (const Value& v : m_equations) {
        filer->writeDouble(v.startLength);
        filer->writeInt32(v.startNumber);
        filer->writeDouble(v.endLength);
        filer->writeInt32(v.endNumber);
        filer->writeBoolean(v.isImplicit != 0);
        filer->writeString(v.comment);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqStStationEquation::dwgInFields(ZcDbDwgFiler* filer) {
    std::uint8_t type = 0;
    std::int32_t stored = 0;
    filer->readUInt8(&type);
    filer->readInt32(&stored);
    // Read one by one up to the stored count, never sized by it: a bad count
    // ends at the filer's error, and the list read so far is not taken.
    std::vector<Value> read;
    for (std::int32_t i = 0; i < stored && filer->filerStatus() == Zcad::eOk; ++i) {
        Value v;
        bool implicit = false;
        std::wstring comment;
        filer->readDouble(&v.startLength);
        filer->readInt32(&v.startNumber);
        filer->readDouble(&v.endLength);
        filer->readInt32(&v.endNumber);
        filer->readBool(&implicit);
        filer->readString(comment);
        // Leaves before a half-read equation is added.
        if (filer->filerStatus() != Zcad::eOk) break;
        v.isImplicit = implicit ? 1 : 0;
        v.setComment(CString(comment));
        read.push_back(v);
    }
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Members are set only here, after the filer has reported no error, so a failed read leaves
    // the object as it was.
    m_delimiterDigit = static_cast<TqSt::StationDelimiterDigitType>(type);
    m_equations = std::move(read);
    return filer->filerStatus();
}

// Storing and loading must keep the same order of fields. When loading, the members are assigned
// after the loop, so an exception from the archive midway leaves them unchanged.
int TqStStationEquation::serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_delimiterDigit) << count();
        for (const Value& v : m_equations) {
            ar << v.startLength << v.startNumber << v.endLength << v.endNumber << v.isImplicit;
            ar << CString(v.comment);
        }
        return 1;
    }
    int type = 0;
    int stored = 0;
    ar >> type >> stored;
    std::vector<Value> read;
    for (int i = 0; i < stored; ++i) {
        Value v;
        CString comment;
        ar >> v.startLength >> v.startNumber >> v.endLength >> v.endNumber >> v.isImplicit;
        ar >> comment;
        v.setComment(comment);
        read.push_back(v);
    }
    m_delimiterDigit = static_cast<TqSt::StationDelimiterDigitType>(type);
    m_equations = std::move(read);
    return 1;
}
