#pragma once
// A uniform grid over plan boxes, to find what lies near a place without
// looking at everything: gates near a gate, vertices near a gate, streets
// whose axis may pass through a point. A box goes into every cell it
// covers; a query visits each item whose cells meet the query box once,
// in no particular order. What it finds are candidates: the caller still
// applies its own exact test.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tqcv {

struct PlanBox {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    static PlanBox around(double x, double y, double reach) {
        return PlanBox{x - reach, y - reach, x + reach, y + reach};
    }
    // The box out to `reach`, widened a hair, so that rounding never keeps
    // out of it what the caller's exact distance test takes in.
    static PlanBox reaching(double x, double y, double reach) {
        return around(x, y, reach + 1e-9 * (1.0 + std::fabs(reach) + std::fabs(x) + std::fabs(y)));
    }
    bool meets(const PlanBox& other) const {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
};

class PlanGrid {
public:
    // `cell` is the side of a cell; a box over more than `spread` cells is
    // kept aside and offered to every query.
    explicit PlanGrid(double cell, int spread = 64) : m_spread(spread) {
        m_cell = std::isfinite(cell) && cell > 0.0 ? cell : 1.0;
    }
    // The side of a cell as used: 1 for one that was no positive number.
    double cell() const { return m_cell; }

    // Room for items up to that number without moving what is filed.
    void reserve(std::size_t items) { m_seen.reserve(items); }

    void insert(int item, const PlanBox& box) {
        if (item >= static_cast<int>(m_seen.size())) m_seen.resize(item + 1, 0);
        if (!finite(box)) {
            m_aside.push_back(item);
            return;
        }
        const std::int64_t x0 = index(box.minX), x1 = index(box.maxX);
        const std::int64_t y0 = index(box.minY), y1 = index(box.maxY);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > m_spread) {
            m_aside.push_back(item);
            return;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) m_cells[key(x, y)].push_back(item);
    }

    // Calls `visit(item)` for each item that may meet the box.
    template <class Visit>
    void query(const PlanBox& box, const Visit& visit) const {
        if (++m_round == 0) {
            std::fill(m_seen.begin(), m_seen.end(), 0u);
            m_round = 1;
        }
        auto offer = [&](int item) {
            if (m_seen[item] == m_round) return;
            m_seen[item] = m_round;
            visit(item);
        };
        for (int item : m_aside) offer(item);
        if (!finite(box)) {
            for (const auto& cell : m_cells)
                for (int item : cell.second) offer(item);
            return;
        }
        const std::int64_t x0 = index(box.minX), x1 = index(box.maxX);
        const std::int64_t y0 = index(box.minY), y1 = index(box.maxY);
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<std::int64_t>(m_cells.size())) {
            for (const auto& cell : m_cells)
                for (int item : cell.second) offer(item);
            return;
        }
        for (std::int64_t x = x0; x <= x1; ++x)
            for (std::int64_t y = y0; y <= y1; ++y) {
                const auto found = m_cells.find(key(x, y));
                if (found == m_cells.end()) continue;
                for (int item : found->second) offer(item);
            }
    }

private:
    static bool finite(const PlanBox& box) {
        return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) &&
               std::isfinite(box.maxY);
    }
    // Cell indexes are held within +-2^30, far coordinates share the edge
    // cells (only the speed suffers, never the answer).
    std::int64_t index(double value) const {
        const double i = std::floor(value / m_cell);
        return static_cast<std::int64_t>(std::clamp(i, -1073741824.0, 1073741823.0));
    }
    static std::uint64_t key(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x + 1073741824) << 32) ^
               static_cast<std::uint64_t>(y + 1073741824);
    }

    double m_cell = 1.0;
    int m_spread = 64;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
    std::vector<int> m_aside;
    mutable std::vector<std::uint32_t> m_seen;
    mutable std::uint32_t m_round = 0;
};

}  // namespace tqcv
