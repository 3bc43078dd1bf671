#pragma once
// A profile's elevation (grade, radius) at a station found by bisection over
// its PVIs' curve starts, for callers that ask at many stations of a long
// profile (the labels, the statements): the same answer as TqDbProfile::elevationAt, which asks the
// PVIs in order, since a station lies in the reach of at most the PVI whose
// curve starts before it and, within the tolerance, its neighbours, asked
// in the same order.
#include <algorithm>

#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"

namespace tqpf {

// The profile's elevation, grade and curve radius at a station as
// TqDbProfile::getProfileDataAtStation gives them; false where no PVI
// reaches it. The radius stays as given on a tangent.
inline bool profileDataAt(const TqDbProfile* profile, double station, double& elevation,
                          double& grade, double* radius) {
    if (!profile) return false;
    const int count = profile->pviCount();
    if (count == 0) return false;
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
    for (int i = std::max(0, found - 1); i <= std::min(count - 1, found + 1); ++i) {
        double e = elevation, g = grade, r = radius ? *radius : 0.0;
        if (!profile->pviAt(i)->getDataAt(station, e, g, radius ? &r : nullptr)) continue;
        elevation = e;
        grade = g;
        if (radius) *radius = r;
        return true;
    }
    return false;
}

inline double profileElevationAt(const TqDbProfile* profile, double station) {
    constexpr double kNoElevation = -1e20;
    double elevation = kNoElevation, grade = 0.0;
    return profileDataAt(profile, station, elevation, grade, nullptr) ? elevation : kNoElevation;
}

// The first PVI (in order) whose station lies within the tolerance of the
// station, found by bisection over the ascending PVI stations; null when
// none does.
inline const TqRsProfilePVI* profilePVINear(const TqDbProfile* profile, double station,
                                            double tolerance) {
    if (!profile) return nullptr;
    int low = 0, high = profile->pviCount() - 1, first = profile->pviCount();
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (profile->pviAt(middle)->station() >= station - tolerance) {
            first = middle;
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    if (first >= profile->pviCount()) return nullptr;
    const TqRsProfilePVI* p = profile->pviAt(first);
    return p->station() <= station + tolerance ? p : nullptr;
}

}  // namespace tqpf
