#pragma once
// A bounding-box tree over the elements of an alignment plan, so that the
// element nearest a point is found without asking every element for its foot.
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <algorithm>
#include <utility>
#include <vector>

#include "zrx/ge/zcgepoint2d.h"

namespace tqstyles {

class PlanBoxIndex {
public:
    struct Box {
        double minX, minY, maxX, maxY;
        bool everywhere = false;  // an element whose extent is unknown is always asked
        double distanceTo(const ZcGePoint2d& p) const;
    };

    // One box per element, in element order; an element without a box
    // (`present` false) never answers and is never asked.
    void build(const std::vector<Box>& boxes, const std::vector<bool>& present);

    // Asks `offsetOf(i)` of the elements in increasing order of their box's
    // distance from the point, until no box is nearer than the smallest
    // |offset| answered (plus `margin`). `offsetOf` answers a negative
    // number for no foot.
    template <class OffsetOf>
    void candidates(const ZcGePoint2d& point, double margin, OffsetOf offsetOf) const;

private:
    struct Node {
        Box box;
        int left = -1, right = -1;  // children; -1 for a leaf
        int element = -1;           // a leaf's element
    };
    int buildNode(std::vector<int>& items, std::size_t from, std::size_t to);
    std::vector<Box> m_boxes;
    std::vector<Node> m_nodes;
    std::vector<int> m_alwaysAsked;
};

}  // namespace tqstyles

namespace tqstyles {

template <class OffsetOf>
void PlanBoxIndex::candidates(const ZcGePoint2d& point, double margin, OffsetOf offsetOf) const {
    double best = std::numeric_limits<double>::infinity();
    auto ask = [&](int element) {
        const double offset = offsetOf(static_cast<std::size_t>(element));
        if (offset >= 0 && offset < best) best = offset;
    };
    for (int element : m_alwaysAsked) ask(element);
    if (m_nodes.empty()) return;
    // Best first: the nearest box is opened next; a box farther than the
    // best foot found cannot hold a nearer one.
    using Entry = std::pair<double, int>;
    // The queue's storage is kept between questions; a question asked from
    // inside `offsetOf` gets storage of its own.
    thread_local std::vector<Entry> kept;
    thread_local bool keptInUse = false;
    std::vector<Entry> own;
    const bool useKept = !keptInUse;
    std::vector<Entry>& open = useKept ? kept : own;
    keptInUse = true;
    struct Release {
        bool active;
        ~Release() {
            if (active) keptInUse = false;
        }
    } release{useKept};
    open.clear();
    const auto push = [&](int index) {
        open.emplace_back(m_nodes[static_cast<std::size_t>(index)].box.distanceTo(point), index);
        std::push_heap(open.begin(), open.end(), std::greater<Entry>());
    };
    push(0);
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<Entry>());
        const auto [distance, index] = open.back();
        open.pop_back();
        if (distance > best + margin) break;
        const Node& node = m_nodes[static_cast<std::size_t>(index)];
        if (node.element >= 0) {
            ask(node.element);
            continue;
        }
        push(node.left);
        push(node.right);
    }
}

}  // namespace tqstyles
