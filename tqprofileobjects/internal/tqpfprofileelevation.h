#pragma once
// A profile's elevation at a station found by bisection over its PVIs'
// curve starts, for callers that ask at many stations of a long profile
// (the labels): the same answer as TqDbProfile::elevationAt, which asks the
// PVIs in order, since a station lies in the reach of at most the PVI whose
// curve starts before it and, within the tolerance, its neighbours, asked
// in the same order.
#include <algorithm>

#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"

namespace tqpf {

inline double profileElevationAt(const TqDbProfile* profile, double station) {
    constexpr double kNoElevation = -1e20;
    if (!profile) return kNoElevation;
    const int count = profile->pviCount();
    if (count == 0) return kNoElevation;
    // The last PVI whose curve starts at or before the station.
    int low = 0, high = count - 1, found = 0;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (profile->pviAt(middle)->curveStartStation() <= station) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    double elevation = kNoElevation, grade = 0.0;
    for (int i = std::max(0, found - 1); i <= std::min(count - 1, found + 1); ++i)
        if (profile->pviAt(i)->getDataAt(station, elevation, grade, nullptr)) return elevation;
    return kNoElevation;
}

}  // namespace tqpf
