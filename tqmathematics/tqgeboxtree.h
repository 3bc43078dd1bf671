#pragma once
// A static tree of plan boxes (a bounding-volume hierarchy halved at the
// median of the box centres across their longer spread), so that lookups
// over many segments or triangles look only at those near a point, a box or
// a line. Answers are item numbers in ascending order, so that a caller
// running its exact test over them meets the items in the order a plain
// scan would. A box with a coordinate that is no number has no place in the
// tree: it is asked directly on every query, and answers as the scan's test
// answers it. Header only: the host's road commands use it without loading
// the module.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

class TqGeBoxTree {
public:
    struct Box {
        double minX, minY, maxX, maxY;
        // The box grown by `margin` on every side.
        Box grown(double margin) const {
            return {minX - margin, minY - margin, maxX + margin, maxY + margin};
        }
        bool overlaps(const Box& other) const {
            return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY &&
                   other.minY <= maxY;
        }
        // Plan distance from a point; 0 inside.
        double distanceTo(double x, double y) const;
    };

    TqGeBoxTree() = default;
    // `leafItems`: at most this many items a leaf (a few exact tests are
    // cheaper than another level).
    explicit TqGeBoxTree(std::vector<Box> boxes, int leafItems = 4);

    int size() const { return static_cast<int>(m_boxes.size()); }
    const Box& box(int item) const { return m_boxes[static_cast<std::size_t>(item)]; }

    // The items `itemTest(item)` takes, ascending, looked for only under the
    // boxes of the tree `boxTest(box)` takes: it must take every box that
    // holds the box of an item `itemTest` takes.
    template <class BoxTest, class ItemTest>
    std::vector<int> itemsWhere(BoxTest boxTest, ItemTest itemTest) const;
    // The items whose boxes meet `box`, ascending.
    std::vector<int> overlapping(const Box& box) const;
    // The items whose boxes meet the line through (x, y) along (dx, dy) for
    // line parameters from `from` to `to` (either may be infinite), ascending.
    std::vector<int> alongLine(double x, double y, double dx, double dy, double from,
                               double to) const;
    // The item nearest to (x, y) by `distance(item)` (an exact distance that
    // is never below the plan distance to the item's box): the least
    // distance, the lowest item among equal ones, as a scan keeping the
    // first strictly nearer item would find. -1 when no item is nearer than
    // infinity; `best` gets the distance.
    template <class Distance>
    int nearest(double x, double y, Distance distance, double& best) const;

private:
    // A box of the tree: the items m_order[first, last) for a leaf.
    struct Node {
        Box box;
        int first, last;
        int left = -1, right = -1;
    };
    int build(int first, int last, int leafItems);

    std::vector<Box> m_boxes;
    std::vector<int> m_order;
    std::vector<Node> m_nodes;
    std::vector<int> m_aside;  // items with a box that is no number, ascending
};

template <class BoxTest, class ItemTest>
std::vector<int> TqGeBoxTree::itemsWhere(BoxTest boxTest, ItemTest itemTest) const {
    std::vector<int> items;
    for (int item : m_aside)
        if (itemTest(item)) items.push_back(item);
    if (m_nodes.empty()) return items;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = m_nodes[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        if (!boxTest(node.box)) continue;
        if (node.left >= 0) {
            stack.push_back(node.left);
            stack.push_back(node.right);
            continue;
        }
        for (int k = node.first; k < node.last; ++k) {
            const int item = m_order[static_cast<std::size_t>(k)];
            if (itemTest(item)) items.push_back(item);
        }
    }
    std::sort(items.begin(), items.end());
    return items;
}

template <class Distance>
int TqGeBoxTree::nearest(double x, double y, Distance distance, double& best) const {
    int found = -1;
    best = std::numeric_limits<double>::infinity();
    auto ask = [&](int item) {
        if (box(item).distanceTo(x, y) > best) return;
        const double d = distance(item);
        if (d < best || (d == best && found >= 0 && item < found)) {
            found = item;
            best = d;
        }
    };
    for (int item : m_aside) ask(item);
    if (m_nodes.empty()) return found;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = m_nodes[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        // A box no nearer than the best so far may still hold a lower item
        // at the same distance: only a box strictly farther is passed over.
        if (node.box.distanceTo(x, y) > best) continue;
        if (node.left < 0) {
            for (int k = node.first; k < node.last; ++k) ask(m_order[static_cast<std::size_t>(k)]);
            continue;
        }
        // The nearer child last, so that it is looked at first.
        const Node& l = m_nodes[static_cast<std::size_t>(node.left)];
        const Node& r = m_nodes[static_cast<std::size_t>(node.right)];
        if (l.box.distanceTo(x, y) <= r.box.distanceTo(x, y)) {
            stack.push_back(node.right);
            stack.push_back(node.left);
        } else {
            stack.push_back(node.left);
            stack.push_back(node.right);
        }
    }
    return found;
}

namespace tqgeboxtree {

inline bool boxTreeFinite(const TqGeBoxTree::Box& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) &&
           std::isfinite(b.maxY);
}

// Whether the line x + t dx, y + t dy for t in [from, to] meets the box
// (slabs; a direction along an axis keeps the coordinate fixed).
inline bool boxTreeLineMeets(const TqGeBoxTree::Box& b, double x, double y, double dx, double dy,
                             double from, double to) {
    auto clip = [&](double p, double d, double lo, double hi) {
        if (d == 0.0) return p >= lo && p <= hi;
        double t1 = (lo - p) / d, t2 = (hi - p) / d;
        if (t1 > t2) std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
        return from <= to;
    };
    return clip(x, dx, b.minX, b.maxX) && clip(y, dy, b.minY, b.maxY);
}

}  // namespace tqgeboxtree

inline double TqGeBoxTree::Box::distanceTo(double x, double y) const {
    const double dx = x < minX ? minX - x : (x > maxX ? x - maxX : 0.0);
    const double dy = y < minY ? minY - y : (y > maxY ? y - maxY : 0.0);
    return std::hypot(dx, dy);
}

inline TqGeBoxTree::TqGeBoxTree(std::vector<Box> boxes, int leafItems) : m_boxes(std::move(boxes)) {
    for (int item = 0; item < size(); ++item)
        (tqgeboxtree::boxTreeFinite(box(item)) ? m_order : m_aside).push_back(item);
    if (m_order.empty()) return;
    const int leaf = std::max(leafItems, 1);
    m_nodes.reserve(2 * m_order.size() / static_cast<std::size_t>(leaf) + 2);
    build(0, static_cast<int>(m_order.size()), leaf);
}

inline int TqGeBoxTree::build(int first, int last, int leafItems) {
    Box all = box(m_order[static_cast<std::size_t>(first)]);
    // The centres' spread, doubled.
    double cx0 = all.minX + all.maxX, cx1 = cx0, cy0 = all.minY + all.maxY, cy1 = cy0;
    for (int k = first + 1; k < last; ++k) {
        const Box& b = box(m_order[static_cast<std::size_t>(k)]);
        all.minX = std::min(all.minX, b.minX);
        all.minY = std::min(all.minY, b.minY);
        all.maxX = std::max(all.maxX, b.maxX);
        all.maxY = std::max(all.maxY, b.maxY);
        cx0 = std::min(cx0, b.minX + b.maxX);
        cx1 = std::max(cx1, b.minX + b.maxX);
        cy0 = std::min(cy0, b.minY + b.maxY);
        cy1 = std::max(cy1, b.minY + b.maxY);
    }
    const int at = static_cast<int>(m_nodes.size());
    m_nodes.push_back({all, first, last});
    if (last - first <= leafItems) return at;
    const bool alongX = cx1 - cx0 >= cy1 - cy0;
    const int middle = first + (last - first) / 2;
    auto centre = [&](int item) {
        const Box& b = box(item);
        return alongX ? b.minX + b.maxX : b.minY + b.maxY;
    };
    std::nth_element(m_order.begin() + first, m_order.begin() + middle, m_order.begin() + last,
                     [&](int a, int b) { return centre(a) < centre(b); });
    const int left = build(first, middle, leafItems);
    const int right = build(middle, last, leafItems);
    m_nodes[static_cast<std::size_t>(at)].left = left;
    m_nodes[static_cast<std::size_t>(at)].right = right;
    return at;
}

inline std::vector<int> TqGeBoxTree::overlapping(const Box& query) const {
    auto meets = [&](const Box& b) { return b.overlaps(query); };
    return itemsWhere(meets, [&](int item) { return meets(box(item)); });
}

inline std::vector<int> TqGeBoxTree::alongLine(double x, double y, double dx, double dy,
                                               double from, double to) const {
    auto meets = [&](const Box& b) {
        return tqgeboxtree::boxTreeLineMeets(b, x, y, dx, dy, from, to);
    };
    return itemsWhere(meets, [&](int item) { return meets(box(item)); });
}
