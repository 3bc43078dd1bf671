#pragma once
// Station numbers are 32-bit. A stationing numbers only stations whose
// number stays within a billion either way, so that the number of any
// station and the sum or difference of two such numbers fit; a station
// beyond that (a huge or undefined length or start) is refused instead of
// being cast into a wrapped number.
#include <cmath>

namespace tqstyles {

constexpr long long kMaxStationNumber = 1000000000;

inline bool isStationNumber(long long number) {
    return number >= -kMaxStationNumber && number <= kMaxStationNumber;
}

// The whole units of a station counted toward zero; false when beyond.
inline bool stationNumberOf(double units, int& number) {
    if (!std::isfinite(units) || std::fabs(units) >= static_cast<double>(kMaxStationNumber) + 1)
        return false;
    number = static_cast<int>(std::trunc(units));
    return true;
}

}  // namespace tqstyles
