#pragma once
// A static tree of plan boxes (a bounding-volume hierarchy halved at the
// median of the box centres across their longer spread), so that lookups
// over many segments or triangles look only at those near a point, a box or
// a line. Answers are item numbers in ascending order, so that a caller
// running its exact test over them meets the items in the order a plain
// scan would. Each box of the tree knows the lowest and highest item under
// it, so that a question about a run of item numbers (the pieces of a line
// from some piece on) looks only at the boxes near it that hold some of the
// run, whatever order the items lie in in plan. A box with a coordinate
// that is no number has no place in the tree: it is asked directly on every
// query, and answers as the scan's test answers it. Header only: the host's
// road commands use it without loading the module.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

class TqGeBoxTree {
public:
    struct Box {
        double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
        // The box grown by `margin` on every side.
        Box grown(double margin) const {
            return {minX - margin, minY - margin, maxX + margin, maxY + margin};
        }
        // The box grown by a hair for its size and place: by far more than
        // the rounding of any distance measured to what lies inside, so that
        // such a distance is never below the box's own (as `nearest` and
        // `firstBelow` ask of their measures).
        Box widened() const {
            const double size = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY),
                                          std::fabs(maxY), maxX - minX, maxY - minY});
            return grown(1e-9 * (1.0 + size));
        }
        // The smallest box holding both (a coordinate that is no number in
        // `other` leaves this one's).
        Box joined(const Box& other) const {
            return {std::min(minX, other.minX), std::min(minY, other.minY),
                    std::max(maxX, other.maxX), std::max(maxY, other.maxY)};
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
    int nearest(double x, double y, Distance distance, double& best) const {
        return nearest(x, y, 0, size(), distance, best);
    }
    // The same among the items from `from` up to (not including) `to`.
    template <class Distance>
    int nearest(double x, double y, int from, int to, Distance distance, double& best) const;
    // The lowest item from `from` up to (not including) `to` whose
    // `measure(item)` is below `limit`, as a scan from `from` stopping at the
    // first such item would find; -1 when none. The measure, as the distance
    // of `nearest`, is never below the plan distance from (x, y) to the
    // item's box: only the items whose boxes lie nearer than the limit are
    // measured.
    template <class Measure>
    int firstBelow(double x, double y, int from, int to, double limit, Measure measure) const;
    // Hands `visit(item, distance)` the items in ascending order of the plan
    // distance from (x, y) to their boxes (equal ones in no set order), the
    // nearest box first, until it answers false.
    template <class Visit>
    void nearestFirst(double x, double y, Visit visit) const;
    // The same until no box is left as near as `limit`, which `visit` may
    // lower as it goes (the walk reads it again after each item): a search
    // whose bound comes from what it has found (such as a nearest foot that
    // not every item has) opens only the boxes within that bound.
    template <class Visit>
    void nearestFirst(double x, double y, const double& limit, Visit visit) const;

private:
    // A box of the tree: the items m_order[first, last) for a leaf, in
    // ascending order; the lowest and the highest item under it.
    struct Node {
        Box box;
        int first, last;
        int low, high;
        int left = -1, right = -1;
    };
    int build(int first, int last, int leafItems);
    // Whether the node holds no item of [from, to).
    bool outside(const Node& node, int from, int to) const {
        return node.high < from || node.low >= to;
    }
    // `bound`: the plan distance from (x, y) to the node's box.
    template <class Distance>
    void nearestIn(int at, double bound, double x, double y, int from, int to, Distance& distance,
                   int& found, double& best) const;
    template <class Measure>
    void firstBelowIn(int at, double x, double y, int from, int to, double limit, Measure& measure,
                      int& found) const;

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
int TqGeBoxTree::nearest(double x, double y, int from, int to, Distance distance,
                         double& best) const {
    int found = -1;
    best = std::numeric_limits<double>::infinity();
    from = std::max(from, 0);
    to = std::min(to, size());
    if (from >= to) return found;
    for (int item : m_aside) {
        if (item < from || item >= to || box(item).distanceTo(x, y) > best) continue;
        const double d = distance(item);
        if (d < best || (d == best && found >= 0 && item < found)) {
            found = item;
            best = d;
        }
    }
    if (!m_nodes.empty())
        nearestIn(0, m_nodes.front().box.distanceTo(x, y), x, y, from, to, distance, found, best);
    return found;
}

template <class Distance>
void TqGeBoxTree::nearestIn(int at, double bound, double x, double y, int from, int to,
                            Distance& distance, int& found, double& best) const {
    const Node& node = m_nodes[static_cast<std::size_t>(at)];
    if (outside(node, from, to)) return;
    // A box no nearer than the best so far may still hold a lower item at
    // the same distance: only a box strictly farther, or as far with no
    // lower item of the range, is passed over.
    if (bound > best || (bound == best && found >= 0 && std::max(node.low, from) > found)) return;
    if (node.left < 0) {
        for (int k = node.first; k < node.last; ++k) {
            const int item = m_order[static_cast<std::size_t>(k)];
            if (item < from) continue;
            if (item >= to) break;
            if (box(item).distanceTo(x, y) > best) continue;
            const double d = distance(item);
            if (d < best || (d == best && found >= 0 && item < found)) {
                found = item;
                best = d;
            }
        }
        return;
    }
    // The nearer box first, so that the other is passed over more often.
    int first = node.left, second = node.right;
    double firstBound = m_nodes[static_cast<std::size_t>(first)].box.distanceTo(x, y);
    double secondBound = m_nodes[static_cast<std::size_t>(second)].box.distanceTo(x, y);
    if (secondBound < firstBound) {
        std::swap(first, second);
        std::swap(firstBound, secondBound);
    }
    nearestIn(first, firstBound, x, y, from, to, distance, found, best);
    nearestIn(second, secondBound, x, y, from, to, distance, found, best);
}

template <class Measure>
int TqGeBoxTree::firstBelow(double x, double y, int from, int to, double limit,
                            Measure measure) const {
    int found = -1;
    from = std::max(from, 0);
    to = std::min(to, size());
    for (int item : m_aside) {
        if (item >= to) break;
        if (item >= from && measure(item) < limit) {
            found = item;
            break;
        }
    }
    if (!m_nodes.empty() && from < (found >= 0 ? found : to))
        firstBelowIn(0, x, y, from, found >= 0 ? found : to, limit, measure, found);
    return found;
}

// The first item below the limit is the lowest numbered one: the look ends
// below the one found, and the child holding the lower items is asked first.
template <class Measure>
void TqGeBoxTree::firstBelowIn(int at, double x, double y, int from, int to, double limit,
                               Measure& measure, int& found) const {
    const Node& node = m_nodes[static_cast<std::size_t>(at)];
    if (found >= 0) to = std::min(to, found);
    if (outside(node, from, to) || !(node.box.distanceTo(x, y) < limit)) return;
    if (node.left < 0) {
        for (int k = node.first; k < node.last; ++k) {
            const int item = m_order[static_cast<std::size_t>(k)];
            if (item < from) continue;
            if (item >= to) break;
            if (box(item).distanceTo(x, y) < limit && measure(item) < limit) {
                found = item;
                return;
            }
        }
        return;
    }
    int first = node.left, second = node.right;
    if (m_nodes[static_cast<std::size_t>(second)].low <
        m_nodes[static_cast<std::size_t>(first)].low)
        std::swap(first, second);
    firstBelowIn(first, x, y, from, to, limit, measure, found);
    firstBelowIn(second, x, y, from, to, limit, measure, found);
}

template <class Visit>
void TqGeBoxTree::nearestFirst(double x, double y, Visit visit) const {
    // No bound: the walk ends when `visit` says so, or with the last item.
    double limit = std::numeric_limits<double>::infinity();
    nearestFirst(x, y, limit, [&](int item, double distance) {
        if (!visit(item, distance)) limit = -limit;
    });
}

template <class Visit>
void TqGeBoxTree::nearestFirst(double x, double y, const double& limit, Visit visit) const {
    // The boxes still to open, nearest on top: a node by its number, an
    // item by -1 - its number. A box no nearer than the top is opened next
    // without passing through the heap (the nearer child of a node, the
    // nearest item of a leaf), so that a walk down to the nearest leaf
    // costs a push and no pop a level.
    using Entry = std::pair<double, int>;
    // Their storage is kept between questions; a question asked from inside
    // `visit` gets storage of its own.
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
    const auto push = [&](const Entry& entry) {
        if (entry.first > limit) return;
        open.push_back(entry);
        std::push_heap(open.begin(), open.end(), std::greater<Entry>());
    };
    // The next box to open: `next` when it is no farther than the top,
    // else the top, `next` put in its place.
    Entry next;
    bool held = false;
    const auto hold = [&](const Entry& entry) {
        if (!open.empty() && open.front() < entry) {
            push(entry);
            return;
        }
        next = entry;
        held = true;
    };
    for (int item : m_aside) push({box(item).distanceTo(x, y), -1 - item});
    if (!m_nodes.empty()) hold({m_nodes.front().box.distanceTo(x, y), 0});
    while (true) {
        if (!held) {
            if (open.empty()) return;
            std::pop_heap(open.begin(), open.end(), std::greater<Entry>());
            next = open.back();
            open.pop_back();
        }
        held = false;
        const auto [distance, code] = next;
        if (distance > limit) return;
        if (code < 0) {
            visit(-1 - code, distance);
            continue;
        }
        const Node& node = m_nodes[static_cast<std::size_t>(code)];
        if (node.left >= 0) {
            Entry near{m_nodes[static_cast<std::size_t>(node.left)].box.distanceTo(x, y),
                       node.left};
            Entry far{m_nodes[static_cast<std::size_t>(node.right)].box.distanceTo(x, y),
                      node.right};
            if (far < near) std::swap(near, far);
            push(far);
            hold(near);
            continue;
        }
        // A leaf: its nearest item held, the others pushed.
        Entry nearest{std::numeric_limits<double>::infinity(), 0};
        for (int k = node.first; k < node.last; ++k) {
            const int item = m_order[static_cast<std::size_t>(k)];
            Entry entry{box(item).distanceTo(x, y), -1 - item};
            if (k == node.first) {
                nearest = entry;
                continue;
            }
            if (entry < nearest) std::swap(entry, nearest);
            push(entry);
        }
        hold(nearest);
    }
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
    // The root of the squares, within a rounding of hypot's answer and a
    // tenth of its cost (a walk measures a few dozen boxes a question);
    // hypot only where the squares overflow, past 1e154.
    const double square = dx * dx + dy * dy;
    return square <= std::numeric_limits<double>::max() ? std::sqrt(square) : std::hypot(dx, dy);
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
    int low = m_order[static_cast<std::size_t>(first)], high = low;
    Box all = box(low);
    // The centres' spread, doubled.
    double cx0 = all.minX + all.maxX, cx1 = cx0, cy0 = all.minY + all.maxY, cy1 = cy0;
    for (int k = first + 1; k < last; ++k) {
        const int item = m_order[static_cast<std::size_t>(k)];
        const Box& b = box(item);
        all = all.joined(b);
        cx0 = std::min(cx0, b.minX + b.maxX);
        cx1 = std::max(cx1, b.minX + b.maxX);
        cy0 = std::min(cy0, b.minY + b.maxY);
        cy1 = std::max(cy1, b.minY + b.maxY);
        low = std::min(low, item);
        high = std::max(high, item);
    }
    const int at = static_cast<int>(m_nodes.size());
    m_nodes.push_back({all, first, last, low, high});
    if (last - first <= leafItems) {
        // A leaf's items ascending, so that a look for the first of a run
        // ends at the first it takes.
        std::sort(m_order.begin() + first, m_order.begin() + last);
        return at;
    }
    const bool alongX = cx1 - cx0 >= cy1 - cy0;
    const int middle = first + (last - first) / 2;
    auto centre = [&](int item) {
        const Box& b = box(item);
        return alongX ? b.minX + b.maxX : b.minY + b.maxY;
    };
    // Equal centres by item, so that the tree is the same whatever the
    // library's selection does with ties.
    std::nth_element(m_order.begin() + first, m_order.begin() + middle, m_order.begin() + last,
                     [&](int a, int b) {
                         const double ca = centre(a), cb = centre(b);
                         return ca < cb || (ca == cb && a < b);
                     });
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
