/*
 * Arranges plan boxes into a binary tree kept in one flat node array, with the root at node 0.
 * `build` copies the boxes, drops absent ones, sets the unbounded ones aside, and hands the
 * remaining indices to `buildNode`, which reorders that list in place while splitting it. The
 * template `candidates` in the header then walks the nodes by `distanceTo`.
 */
#include "tqstplanboxindex.h"

#include <algorithm>

namespace tqstyles {

double PlanBoxIndex::Box::distanceTo(const ZcGePoint2d& p) const {
    if (everywhere) return 0.0;
    // At most one difference is positive for a box with minX <= maxX: with minX 2, maxX 5 and p.x
    // 7 this is max(-5, 0, 2) = 2, and inside the span it is 0.
    const double dx = std::max({minX - p.x, 0.0, p.x - maxX});
    const double dy = std::max({minY - p.y, 0.0, p.y - maxY});
    return std::hypot(dx, dy);
}

void PlanBoxIndex::build(const std::vector<Box>& boxes, const std::vector<bool>& present) {
    m_boxes = boxes;
    m_nodes.clear();
    m_alwaysAsked.clear();
    std::vector<int> items;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!present[i]) continue;
        if (boxes[i].everywhere)
            m_alwaysAsked.push_back(static_cast<int>(i));
        else
            items.push_back(static_cast<int>(i));
    }
    if (items.empty()) return;
    // A tree with n leaves has 2n - 1 nodes, so the array does not grow again.
    m_nodes.reserve(2 * items.size());
    buildNode(items, 0, items.size());
}

// Splits at the median of the box centres along the longer side.
int PlanBoxIndex::buildNode(std::vector<int>& items, std::size_t from, std::size_t to) {
    // Taking the slot before recursing makes the first call's node the root, 0.
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    Box box = m_boxes[static_cast<std::size_t>(items[from])];
    for (std::size_t i = from + 1; i < to; ++i) {
        const Box& b = m_boxes[static_cast<std::size_t>(items[i])];
        box.minX = std::min(box.minX, b.minX);
        box.minY = std::min(box.minY, b.minY);
        box.maxX = std::max(box.maxX, b.maxX);
        box.maxY = std::max(box.maxY, b.maxY);
    }
    m_nodes[static_cast<std::size_t>(index)].box = box;
    if (to - from == 1) {
        m_nodes[static_cast<std::size_t>(index)].element = items[from];
        return index;
    }
    const bool alongX = box.maxX - box.minX >= box.maxY - box.minY;
    auto centre = [&](int item) {
        const Box& b = m_boxes[static_cast<std::size_t>(item)];
        // Twice the centre orders the items just as the centre would.
        return alongX ? b.minX + b.maxX : b.minY + b.maxY;
    };
    // Both halves are non-empty from two items up, so the recursion ends: 3 items split into 1 and
    // 2.
    const std::size_t middle = from + (to - from) / 2;
    std::nth_element(items.begin() + static_cast<std::ptrdiff_t>(from),
                     items.begin() + static_cast<std::ptrdiff_t>(middle),
                     items.begin() + static_cast<std::ptrdiff_t>(to),
                     [&](int a, int b) { return centre(a) < centre(b); });
    const int left = buildNode(items, from, middle);
    const int right = buildNode(items, middle, to);
    m_nodes[static_cast<std::size_t>(index)].left = left;
    m_nodes[static_cast<std::size_t>(index)].right = right;
    return index;
}

}  // namespace tqstyles
