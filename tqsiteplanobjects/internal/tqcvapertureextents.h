#pragma once
// The rule by which a new aperture's extent clashes with one already in the
// wall, and the extents of a building's apertures kept in order, so that a
// new aperture is tested against the few extents near its ends rather than
// against every aperture of the building.
#include <algorithm>
#include <cmath>
#include <cstddef>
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
// blocks: one of its ends touches a point when the nearest end at or above
// the point minus the tolerance does, and a point lies inside one of them
// when the widest reach among those starting far enough below it does. The
// others (running over the start vertex, or not finite) are few and are
// tested one by one. Blocks of a few hundred keep a question to two short
// searches in memory that lies together, and an addition to one short move.
class ApertureExtents {
public:
    void clear();
    void add(double start, double end);
    // An aperture whose extent cannot be found: no new one fits.
    void addUnmeasured() { ++m_unmeasured; }
    // True when a new aperture of extent (start, end) may not join these.
    bool refuses(double start, double end) const;

private:
    static constexpr std::size_t kBlockLimit = 512;  // a full block splits in two

    struct EndBlock {
        std::vector<double> ends;  // ascending; all at or below the next block's
    };
    struct ExtentBlock {
        std::vector<std::pair<double, double>> extents;  // by ascending start
        std::vector<double> reach;  // reach[i]: the greatest end of extents 0..i
    };
    // Whether an end of an ordinary extent lies within the tolerance of x.
    bool touches(double x) const;
    // Whether x lies inside an ordinary extent by more than the tolerance.
    bool inside(double x) const;
    void addEnd(double x);
    void addExtent(double start, double end);
    void remakeReachFrom(std::size_t block, std::size_t from);

    std::vector<EndBlock> m_ends;
    std::vector<double> m_endLast;  // each end block's greatest end, together
    std::vector<ExtentBlock> m_extents;
    std::vector<double> m_extentLast;  // each extent block's greatest start
    // m_widest[i]: the greatest end of the extents in blocks 0..i.
    std::vector<double> m_widest;
    std::vector<std::pair<double, double>> m_others;
    std::size_t m_unmeasured = 0;
};

inline void ApertureExtents::clear() {
    m_ends.clear();
    m_endLast.clear();
    m_extents.clear();
    m_extentLast.clear();
    m_widest.clear();
    m_others.clear();
    m_unmeasured = 0;
}

inline void ApertureExtents::addEnd(double x) {
    if (m_ends.empty()) {
        m_ends.emplace_back();
        m_endLast.push_back(x);
    }
    const auto index = static_cast<std::size_t>(
        std::lower_bound(m_endLast.begin(), m_endLast.end() - 1, x) - m_endLast.begin());
    std::vector<double>& ends = m_ends[index].ends;
    ends.insert(std::upper_bound(ends.begin(), ends.end(), x), x);
    m_endLast[index] = ends.back();
    if (ends.size() < kBlockLimit) return;
    EndBlock upper;
    upper.ends.assign(ends.begin() + kBlockLimit / 2, ends.end());
    ends.resize(kBlockLimit / 2);
    m_endLast[index] = ends.back();
    const auto after = static_cast<std::ptrdiff_t>(index) + 1;
    m_endLast.insert(m_endLast.begin() + after, upper.ends.back());
    m_ends.insert(m_ends.begin() + after, std::move(upper));
}

inline void ApertureExtents::remakeReachFrom(std::size_t block, std::size_t from) {
    ExtentBlock& b = m_extents[block];
    b.reach.resize(b.extents.size());
    for (std::size_t i = from; i < b.extents.size(); ++i)
        b.reach[i] = i == 0 ? b.extents[i].second : std::max(b.reach[i - 1], b.extents[i].second);
    m_widest.resize(m_extents.size());
    for (std::size_t i = block; i < m_extents.size(); ++i)
        m_widest[i] = i == 0 ? m_extents[i].reach.back()
                             : std::max(m_widest[i - 1], m_extents[i].reach.back());
}

inline void ApertureExtents::addExtent(double start, double end) {
    if (m_extents.empty()) {
        m_extents.emplace_back();
        m_extentLast.push_back(start);
    }
    const auto index = static_cast<std::size_t>(
        std::lower_bound(m_extentLast.begin(), m_extentLast.end() - 1, start) -
        m_extentLast.begin());
    auto& extents = m_extents[index].extents;
    const auto at = std::upper_bound(extents.begin(), extents.end(), start,
                                     [](double s, const auto& e) { return s < e.first; });
    const auto from = static_cast<std::size_t>(at - extents.begin());
    extents.insert(at, {start, end});
    m_extentLast[index] = extents.back().first;
    if (extents.size() < kBlockLimit) {
        remakeReachFrom(index, from);
        return;
    }
    ExtentBlock upper;
    upper.extents.assign(extents.begin() + kBlockLimit / 2, extents.end());
    extents.resize(kBlockLimit / 2);
    m_extentLast[index] = extents.back().first;
    const auto after = static_cast<std::ptrdiff_t>(index) + 1;
    m_extentLast.insert(m_extentLast.begin() + after, upper.extents.back().first);
    m_extents.insert(m_extents.begin() + after, std::move(upper));
    remakeReachFrom(index + 1, 0);
    remakeReachFrom(index, std::min(from, kBlockLimit / 2));
}

inline void ApertureExtents::add(double start, double end) {
    if (!std::isfinite(start) || !std::isfinite(end) || start > end) {
        m_others.emplace_back(start, end);
        return;
    }
    addEnd(start);
    addEnd(end);
    addExtent(start, end);
}

// Both searches rest on x - b, as the rule computes it, never rising as b
// rises: the ends within the tolerance of x follow one another, and so do
// the starts far enough below x.
inline bool ApertureExtents::touches(double x) const {
    constexpr double tol = kExtentTolerance;
    const auto below = [x](double b) { return x - b >= tol; };
    const auto last = std::partition_point(m_endLast.begin(), m_endLast.end(), below);
    if (last == m_endLast.end()) return false;
    const auto& ends = m_ends[static_cast<std::size_t>(last - m_endLast.begin())].ends;
    const auto near = std::partition_point(ends.begin(), ends.end(), below);
    return x - *near > -tol;
}

inline bool ApertureExtents::inside(double x) const {
    constexpr double tol = kExtentTolerance;
    const auto last = std::partition_point(m_extentLast.begin(), m_extentLast.end(),
                                           [x](double start) { return x - start > tol; });
    const auto index = static_cast<std::size_t>(last - m_extentLast.begin());
    if (index > 0 && m_widest[index - 1] - x > tol) return true;
    if (index == m_extents.size()) return false;
    const ExtentBlock& block = m_extents[index];
    const auto count =
        std::partition_point(block.extents.begin(), block.extents.end(),
                             [x](const auto& extent) { return x - extent.first > tol; }) -
        block.extents.begin();
    return count > 0 && block.reach[static_cast<std::size_t>(count) - 1] - x > tol;
}

inline bool ApertureExtents::refuses(double start, double end) const {
    if (m_unmeasured > 0) return true;
    for (const auto& [b0, b1] : m_others)
        if (extentsClash(start, end, b0, b1)) return true;
    return touches(start) || touches(end) || inside(start) || inside(end);
}

}  // namespace tqcvbuilding
