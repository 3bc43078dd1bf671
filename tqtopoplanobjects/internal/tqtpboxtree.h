#pragma once
// The slope's lookups over long crests and toes go through a tree of plan
// boxes, so that they look only at the segments near a point, a box or a
// ray instead of at every one. A switch turns the tree off for comparing
// against the plain scans.
#include <limits>
#include <utility>
#include <vector>

#include "tqmathematics/tqgeboxtree.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgelineseg3d.h"

namespace tqtp {

class TqTpBoxTree {
public:
    using Box = TqGeBoxTree::Box;

    TqTpBoxTree() = default;
    explicit TqTpBoxTree(std::vector<Box> boxes) : m_tree(std::move(boxes)) {}

    // Off, every query answers every item (and `nearest` measures them all):
    // the plain scans, kept for comparing against.
    static bool& pruning();

    int size() const { return m_tree.size(); }
    const Box& box(int item) const { return m_tree.box(item); }

    // As the tree answers them (TqGeBoxTree), or every item with the switch off.
    std::vector<int> overlapping(const Box& box) const {
        return pruning() ? m_tree.overlapping(box) : every();
    }
    std::vector<int> alongLine(double x, double y, double dx, double dy, double from,
                               double to) const {
        return pruning() ? m_tree.alongLine(x, y, dx, dy, from, to) : every();
    }
    template <class Distance>
    int nearest(double x, double y, Distance distance, double& best) const;

private:
    std::vector<int> every() const;

    TqGeBoxTree m_tree;
};

template <class Distance>
int TqTpBoxTree::nearest(double x, double y, Distance distance, double& best) const {
    if (pruning()) return m_tree.nearest(x, y, distance, best);
    int found = -1;
    best = std::numeric_limits<double>::infinity();
    for (int item = 0; item < size(); ++item) {
        const double d = distance(item);
        if (d < best) {
            found = item;
            best = d;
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
