/*
 * Precomputes running bounds over the PVIs' reaches and cuts them by binary search to the run
 * worth asking.
 */
#include "tqpfreachindex.h"

#include <algorithm>
#include <cmath>

#include "tqprofileobjects/tqrsprofilepvi.h"

TqPfReachIndex::TqPfReachIndex(const ZcArray<TqRsProfilePVI*>& pvis, double tolerance)
    : m_tolerance(tolerance) {
    const int count = pvis.length();
    m_from.resize(count);
    m_to.resize(count);
    m_toMaximum.resize(count);
    m_fromMinimum.resize(count);
    for (int i = 0; i < count; ++i) {
        // The very expressions of TqRsProfilePVI::getDataAt.
        m_from[i] = pvis[i]->curveStartPoint().x - tolerance;
        m_to[i] = pvis[i]->tangentAfter(false).endPoint().x + tolerance;
        if (std::isnan(m_from[i]) || std::isnan(m_to[i])) m_usable = false;
    }
    // Leaves both running bounds at zero, so candidates means nothing unless usable() is true.
    if (!m_usable) return;
    for (int i = 0; i < count; ++i)
        m_toMaximum[i] = i > 0 ? std::max(m_toMaximum[i - 1], m_to[i]) : m_to[i];
    for (int i = count - 1; i >= 0; --i)
        m_fromMinimum[i] = i + 1 < count ? std::min(m_fromMinimum[i + 1], m_from[i]) : m_from[i];
}

// Ends 100, 250, 200 give maxima 100, 250, 250, and starts 0, 120, 90 give minima 0, 90, 90.
// Station 230 yields the run 1 to 2, though PVI 2 ends at 200: the run may hold PVIs that fail
// their own test. Without PVIs it is 0 to -1, which is empty.
void TqPfReachIndex::candidates(double station, int& first, int& last) const {
    // Before first every end lies below the station; after last every start
    // lies above it.
    first = static_cast<int>(std::partition_point(m_toMaximum.begin(), m_toMaximum.end(),
                                                  [station](double to) { return station > to; }) -
                             m_toMaximum.begin());
    last = static_cast<int>(
               std::partition_point(m_fromMinimum.begin(), m_fromMinimum.end(),
                                    [station](double from) { return !(station < from); }) -
               m_fromMinimum.begin()) -
           1;
}
