#pragma once
// The rule by which a new aperture's extent clashes with one already in the
// wall, and the extents of a building's apertures kept in order, so that a
// new aperture is tested against the few extents near its ends rather than
// against every aperture of the building.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace tqcvbuilding {

// Extents and angles closer than this count as equal.
inline constexpr double kExtentTolerance = 1e-10;

// A new extent (e0, e1) clashes with one held (b0, b1) when their ends touch,
// when one of its ends lies inside the held one, or, for a held extent that
// runs over the start vertex (b0 > b1), when either of its ends lies off the
// stretch between b1 and b0.
inline bool extentsClash(double e0, double e1, double b0, double b1) {
    constexpr double tol = kExtentTolerance;
    if (std::fabs(e0 - b0) < tol || std::fabs(e0 - b1) < tol || std::fabs(e1 - b0) < tol ||
        std::fabs(e1 - b1) < tol)
        return true;
    if (e0 - b0 > tol && b1 - e0 > tol) return true;
    if (e1 - b0 > tol && b1 - e1 > tol) return true;
    if (b0 > b1 && (e0 - b0 > tol || b1 - e0 > tol || e1 - b0 > tol || b1 - e1 > tol)) return true;
    return false;
}

// The extents held, answering exactly as extentsClash over every one of
// them. An ordinary extent (finite, start not after end) goes into sorted
// runs: one of its ends touches a point when the nearest end at or above
// the point minus the tolerance does, and a point lies inside one of them
// when the widest reach among those starting far enough below it does. The
// others (running over the start vertex, or not finite) are few and are
// tested one by one. Runs of equal size merge, so that adding n extents
// sorts each one about log n times, and a question looks into log n runs.
class ApertureExtents {
public:
    void clear();
    void add(double start, double end);
    // An aperture whose extent cannot be found: no new one fits.
    void addUnmeasured() { ++m_unmeasured; }
    // True when a new aperture of extent (start, end) may not join these.
    bool refuses(double start, double end) const;

private:
    struct Run {
        std::vector<std::pair<double, double>> extents;  // by ascending start
        std::vector<double> reach;  // reach[i]: the greatest end of extents 0..i
        std::vector<double> ends;   // starts and ends together, ascending
    };
    // Whether an end of an ordinary extent lies within the tolerance of x.
    bool touches(double x) const;
    // Whether x lies inside an ordinary extent by more than the tolerance.
    bool inside(double x) const;
    static Run merged(const Run& a, const Run& b);

    std::vector<Run> m_runs;  // sizes decreasing
    std::vector<std::pair<double, double>> m_others;
    std::size_t m_unmeasured = 0;
};

inline void ApertureExtents::clear() {
    m_runs.clear();
    m_others.clear();
    m_unmeasured = 0;
}

inline ApertureExtents::Run ApertureExtents::merged(const Run& a, const Run& b) {
    Run run;
    run.extents.reserve(a.extents.size() + b.extents.size());
    std::merge(a.extents.begin(), a.extents.end(), b.extents.begin(), b.extents.end(),
               std::back_inserter(run.extents),
               [](const auto& x, const auto& y) { return x.first < y.first; });
    run.reach.reserve(run.extents.size());
    for (const auto& [start, end] : run.extents)
        run.reach.push_back(run.reach.empty() ? end : std::max(run.reach.back(), end));
    run.ends.reserve(a.ends.size() + b.ends.size());
    std::merge(a.ends.begin(), a.ends.end(), b.ends.begin(), b.ends.end(),
               std::back_inserter(run.ends));
    return run;
}

inline void ApertureExtents::add(double start, double end) {
    if (!std::isfinite(start) || !std::isfinite(end) || start > end) {
        m_others.emplace_back(start, end);
        return;
    }
    Run one;
    one.extents = {{start, end}};
    one.reach = {end};
    one.ends = {start, end};
    m_runs.push_back(std::move(one));
    while (m_runs.size() >= 2 &&
           m_runs[m_runs.size() - 2].extents.size() <= m_runs.back().extents.size()) {
        Run joined = merged(m_runs[m_runs.size() - 2], m_runs.back());
        m_runs.pop_back();
        m_runs.back() = std::move(joined);
    }
}

// Both searches rest on x - b, as the rule computes it, never rising as b
// rises: the ends within the tolerance of x follow one another in a run,
// and so do the starts far enough below x.
inline bool ApertureExtents::touches(double x) const {
    constexpr double tol = kExtentTolerance;
    for (const Run& run : m_runs) {
        const auto near = std::partition_point(run.ends.begin(), run.ends.end(),
                                               [x](double b) { return x - b >= tol; });
        if (near != run.ends.end() && x - *near > -tol) return true;
    }
    return false;
}

inline bool ApertureExtents::inside(double x) const {
    constexpr double tol = kExtentTolerance;
    for (const Run& run : m_runs) {
        const auto below =
            std::partition_point(run.extents.begin(), run.extents.end(),
                                 [x](const auto& extent) { return x - extent.first > tol; });
        const auto count = below - run.extents.begin();
        if (count > 0 && run.reach[static_cast<std::size_t>(count) - 1] - x > tol) return true;
    }
    return false;
}

inline bool ApertureExtents::refuses(double start, double end) const {
    if (m_unmeasured > 0) return true;
    for (const auto& [b0, b1] : m_others)
        if (extentsClash(start, end, b0, b1)) return true;
    return touches(start) || touches(end) || inside(start) || inside(end);
}

}  // namespace tqcvbuilding
