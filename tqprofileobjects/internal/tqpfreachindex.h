#pragma once
// TqPfReachIndex: where each PVI of a profile may answer a station, kept so
// that a station query finds its PVI by halving instead of walking from the
// first. A PVI answers only from its curve start to the end of its following
// tangent, both widened by the point tolerance; the index holds those bounds
// exactly as the PVI's own test computes them, the running maximum of the
// ends and the running minimum of the starts taken from the last PVI back.
// Both running bounds are ordered whatever the curves do, overlapping curves
// included, so halving over them leaves a run of PVIs outside of which no
// PVI's own test can pass; asking the PVIs of that run in order therefore
// gives the answer of the walk from the first.
#include <vector>

#include "zrx/rx/zcarray.h"

class TqRsProfilePVI;

class TqPfReachIndex {
public:
    TqPfReachIndex(const ZcArray<TqRsProfilePVI*>& pvis, double tolerance);

    // The tolerance the bounds were widened by.
    double tolerance() const { return m_tolerance; }
    // False when a bound is not a number: such a profile is walked.
    bool usable() const { return m_usable; }
    // The run of PVIs [first, last] that may answer the station; empty when
    // first > last. The station is a number.
    void candidates(double station, int& first, int& last) const;
    // Whether the PVI's own bounds hold the station (its first test).
    bool holds(int index, double station) const {
        return !(station < m_from[index]) && !(station > m_to[index]);
    }

private:
    double m_tolerance;
    bool m_usable = true;
    std::vector<double> m_from;
    std::vector<double> m_to;
    std::vector<double> m_toMaximum;
    std::vector<double> m_fromMinimum;
};
