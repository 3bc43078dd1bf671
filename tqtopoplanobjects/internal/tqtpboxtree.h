#pragma once
// A static tree of plan boxes (a bounding-volume hierarchy split at the
// median of the longer side), so that the slope's lookups over long crests
// and toes look only at the segments near a point, a box or a ray instead of
// at every one. The answers are item numbers in ascending order, so that a
// caller running its exact test over them meets the items in the order a
// plain scan would have.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgelineseg3d.h"

namespace tqtp {

class TqTpBoxTree {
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

    TqTpBoxTree() = default;
    explicit TqTpBoxTree(std::vector<Box> boxes);

    // Off, every query answers every item (and `nearest` measures them all):
    // the plain scans, kept for comparing against.
    static bool& pruning();

    int size() const { return static_cast<int>(m_boxes.size()); }
    const Box& box(int item) const { return m_boxes[static_cast<std::size_t>(item)]; }

    // The items whose boxes meet `box`, ascending.
    std::vector<int> overlapping(const Box& box) const;
    // The items whose boxes meet the line through (x, y) along (dx, dy) for
    // line parameters from `from` to `to` (either may be infinite), ascending.
    std::vector<int> alongLine(double x, double y, double dx, double dy, double from,
                               double to) const;
    // The item nearest to (x, y) by `distance` (an exact distance that is
    // never below the plan distance to the item's box): the least distance,
    // the lowest item among equal ones, as a scan keeping the first strictly
    // nearer item would find. -1 when no item is nearer than infinity;
    // `best` gets the distance.
    template <class Distance>
    int nearest(double x, double y, Distance distance, double& best) const;

private:
    struct Node {
        Box box;
        int first, last;  // items m_order[first, last) for a leaf
        int left = -1, right = -1;
    };
    int build(int first, int last);
    std::vector<int> every() const;

    std::vector<Box> m_boxes;
    std::vector<int> m_order;
    std::vector<Node> m_nodes;
};

template <class Distance>
int TqTpBoxTree::nearest(double x, double y, Distance distance, double& best) const {
    int found = -1;
    best = std::numeric_limits<double>::infinity();
    if (!pruning()) {
        for (int item = 0; item < size(); ++item) {
            const double d = distance(item);
            if (d < best) {
                found = item;
                best = d;
            }
        }
        return found;
    }
    if (m_nodes.empty()) return found;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = m_nodes[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        // A box no nearer than the best so far may still hold a lower item
        // at the same distance: only a box strictly farther is passed over.
        if (node.box.distanceTo(x, y) > best) continue;
        if (node.left < 0) {
            for (int k = node.first; k < node.last; ++k) {
                const int item = m_order[static_cast<std::size_t>(k)];
                if (box(item).distanceTo(x, y) > best) continue;
                const double d = distance(item);
                if (d < best || (d == best && found >= 0 && item < found)) {
                    found = item;
                    best = d;
                }
            }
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

// The plan box of a line or arc, grown by a margin that covers the host's
// point tolerance and rounding at the curve's distance from the origin, so
// that whatever an exact test finds on the curve lies inside; a box over
// everything for a curve of another kind.
TqTpBoxTree::Box slopeCurveBox(const ZcGeCurve3d& curve);
// The same for two end points joined straight (a zero bulge) or by an arc of
// the given bulge.
TqTpBoxTree::Box slopeBulgeBox(const ZcGePoint3d& start, const ZcGePoint3d& end, double bulge);

}  // namespace tqtp
