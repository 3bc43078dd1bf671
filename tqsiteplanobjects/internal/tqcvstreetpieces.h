#pragma once
// What the queries of a plan street walk, kept between them: the pieces of
// the axis that its distance measures, and the pieces of each offset line
// that the junction searches and the distance to an offset walk, each with
// a tree of boxes over the pieces by their place in plan. A street met by a
// junction is asked again and again (every side street, both sides, every
// offset); with the pieces kept, a question measures the few pieces near
// its point, or tries the pieces near the joining offset line nearest the
// junction's segment first, rather than making every fillet of the street
// again.
//
// The pieces are those the plain walk makes, in the same order and from the
// same running points, so that every answer is the plain walk's, bit for
// bit. They are kept for one state of the street, its change stamp and the
// tolerance in force: a street changed, or another tolerance, makes them
// anew. So are its offset lines as the band pieces of the streets joining
// it cut them: each side street's band piece cuts its stretch out of the
// kept line rather than having the whole line made again. A street that holds a record it does not own keeps nothing (the
// record's changes would not reach its stamp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tqcvplangrid.h"
#include "tqmathematics/tqgeboxtree.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

namespace tqcvstreet {

using tqcv::PlanBox;

// Boxes over numbered items, halved by position in plan (at the median of
// the box centres across their longer spread), each node knowing the
// lowest and highest number it holds: a question for the first item of a
// range that lies near a point looks only at the nodes near it, whatever
// order the items were gathered in. Each box is widened a hair so that the
// distance from a point to a box never exceeds the distance that a piece
// inside it measures, whatever the rounding. A box with a coordinate that
// is no number or infinite has no place in the tree: it is asked directly.
class PieceTree {
public:
    void build(const std::vector<PlanBox>& boxes) {
        m_nodes.clear();
        m_boxes.clear();
        m_order.clear();
        m_aside.clear();
        m_bounds = PlanBox{};
        if (boxes.empty()) return;
        m_bounds = boxes.front();
        for (const PlanBox& box : boxes) m_bounds = joined(m_bounds, box);
        m_boxes.reserve(boxes.size());
        for (const PlanBox& box : boxes) m_boxes.push_back(widened(box));
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
            (finite(m_boxes[i]) ? m_order : m_aside).push_back(i);
        if (m_order.empty()) return;
        m_nodes.reserve(2 * m_order.size() / kPerLeaf + 2);
        make(0, static_cast<int>(m_order.size()));
    }
    bool empty() const { return m_nodes.empty() && m_aside.empty(); }
    // The box of everything, unwidened.
    const PlanBox& bounds() const { return m_bounds; }

    // Among the items [from, to): the first whose measure (`measure(i)`,
    // the item's distance to `point`) is below `limit`; -1 when none.
    template <class Measure>
    int firstBelow(const ZcGePoint2d& point, int from, int to, double limit,
                   const Measure& measure) const {
        int found = -1;
        if (from >= to) return found;
        for (const int i : m_aside) {
            if (i < from || i >= to || (found >= 0 && i >= found)) continue;
            if (below(m_boxes[i], point) < limit && measure(i) < limit) found = i;
        }
        if (!m_nodes.empty()) firstBelowIn(0, point, from, to, limit, measure, found);
        return found;
    }

    // Among the items [from, to): the one of least measure, the first of
    // equal ones; -1 (and `best` untouched) for an empty range.
    template <class Measure>
    int nearest(const ZcGePoint2d& point, int from, int to, const Measure& measure,
                double& best) const {
        int found = -1;
        if (from >= to) return found;
        for (const int i : m_aside)
            if (i >= from && i < to) take(i, point, measure, found, best);
        if (!m_nodes.empty()) nearestIn(0, point, from, to, measure, found, best);
        return found;
    }

private:
    // A node holds the items m_order[first, last), numbered low .. high.
    struct Node {
        PlanBox box;
        int first = 0, last = 0, low = 0, high = 0, left = -1, right = -1;
    };
    // Items a leaf holds at most.
    static constexpr int kPerLeaf = 8;

    static PlanBox joined(const PlanBox& a, const PlanBox& b) {
        return PlanBox{std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
                       std::max(a.maxY, b.maxY)};
    }
    static bool finite(const PlanBox& box) {
        return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) &&
               std::isfinite(box.maxY);
    }
    // Wider by far more than the rounding of any distance measured to what
    // lies inside.
    static PlanBox widened(const PlanBox& box) {
        const double size =
            std::max({std::fabs(box.minX), std::fabs(box.maxX), std::fabs(box.minY),
                      std::fabs(box.maxY), box.maxX - box.minX, box.maxY - box.minY});
        const double hair = 1e-9 * (1.0 + size);
        return PlanBox{box.minX - hair, box.minY - hair, box.maxX + hair, box.maxY + hair};
    }
    static double below(const PlanBox& box, const ZcGePoint2d& p) {
        const double dx = std::max({box.minX - p.x, 0.0, p.x - box.maxX});
        const double dy = std::max({box.minY - p.y, 0.0, p.y - box.maxY});
        return std::hypot(dx, dy);
    }
    int make(int first, int last) {
        const int at = static_cast<int>(m_nodes.size());
        m_nodes.emplace_back();
        PlanBox box = m_boxes[m_order[first]];
        // The centres' spread, doubled.
        double x0 = box.minX + box.maxX, x1 = x0, y0 = box.minY + box.maxY, y1 = y0;
        int low = m_order[first], high = low;
        for (int k = first + 1; k < last; ++k) {
            const PlanBox& b = m_boxes[m_order[k]];
            box = joined(box, b);
            x0 = std::min(x0, b.minX + b.maxX);
            x1 = std::max(x1, b.minX + b.maxX);
            y0 = std::min(y0, b.minY + b.maxY);
            y1 = std::max(y1, b.minY + b.maxY);
            low = std::min(low, m_order[k]);
            high = std::max(high, m_order[k]);
        }
        m_nodes[at].box = box;
        m_nodes[at].first = first;
        m_nodes[at].last = last;
        m_nodes[at].low = low;
        m_nodes[at].high = high;
        if (last - first <= kPerLeaf) {
            // A leaf's items in their order, so that its first one below
            // the limit ends the look.
            std::sort(m_order.begin() + first, m_order.begin() + last);
            return at;
        }
        const bool alongX = x1 - x0 >= y1 - y0;
        auto centre = [&](int i) {
            const PlanBox& b = m_boxes[i];
            return alongX ? b.minX + b.maxX : b.minY + b.maxY;
        };
        const int middle = first + (last - first) / 2;
        std::nth_element(m_order.begin() + first, m_order.begin() + middle, m_order.begin() + last,
                         [&](int a, int b) {
                             const double ca = centre(a), cb = centre(b);
                             return ca < cb || (ca == cb && a < b);
                         });
        const int left = make(first, middle);
        const int right = make(middle, last);
        m_nodes[at].left = left;
        m_nodes[at].right = right;
        return at;
    }

    // The first item below the limit is the lowest numbered one: a node
    // whose lowest number in the range is no lower than the one found is
    // passed over, and the child holding the lower numbers is asked first.
    template <class Measure>
    void firstBelowIn(int at, const ZcGePoint2d& p, int from, int to, double limit,
                      const Measure& measure, int& found) const {
        const Node& node = m_nodes[at];
        if (node.high < from || node.low >= to) return;
        if (found >= 0 && std::max(node.low, from) >= found) return;
        if (!(below(node.box, p) < limit)) return;
        if (node.left < 0) {
            for (int k = node.first; k < node.last; ++k) {
                const int i = m_order[k];
                if (i < from) continue;
                if (i >= to || (found >= 0 && i >= found)) break;
                if (below(m_boxes[i], p) < limit && measure(i) < limit) {
                    found = i;
                    break;
                }
            }
            return;
        }
        int first = node.left, second = node.right;
        if (m_nodes[second].low < m_nodes[first].low) std::swap(first, second);
        firstBelowIn(first, p, from, to, limit, measure, found);
        firstBelowIn(second, p, from, to, limit, measure, found);
    }

    // Passed over when nothing in it can measure less than the best so far,
    // nor as much with an earlier number.
    static bool beaten(double bound, int first, int found, double best) {
        return found >= 0 && (bound > best || (bound == best && first > found));
    }

    template <class Measure>
    void take(int i, const ZcGePoint2d& p, const Measure& measure, int& found, double& best) const {
        if (beaten(below(m_boxes[i], p), i, found, best)) return;
        const double d = measure(i);
        if (found < 0 || d < best || (d == best && i < found)) {
            found = i;
            best = d;
        }
    }

    template <class Measure>
    void nearestIn(int at, const ZcGePoint2d& p, int from, int to, const Measure& measure,
                   int& found, double& best) const {
        const Node& node = m_nodes[at];
        if (node.high < from || node.low >= to) return;
        if (beaten(below(node.box, p), std::max(node.low, from), found, best)) return;
        if (node.left < 0) {
            for (int k = node.first; k < node.last; ++k) {
                const int i = m_order[k];
                if (i >= from && i < to) take(i, p, measure, found, best);
            }
            return;
        }
        // The nearer box first, so that the other is passed over more often.
        int first = node.left, second = node.right;
        if (below(m_nodes[second].box, p) < below(m_nodes[first].box, p)) std::swap(first, second);
        nearestIn(first, p, from, to, measure, found, best);
        nearestIn(second, p, from, to, measure, found, best);
    }

    std::vector<Node> m_nodes;
    std::vector<PlanBox> m_boxes;
    // The items of the tree, each node's a run of it; those with a box that
    // is no finite number, ascending.
    std::vector<int> m_order, m_aside;
    PlanBox m_bounds;
};

// The pieces of the axis that the distance to the axis measures, walked
// from the first real vertex: per vertex entry its corner arc (when it has
// one) and the straight run before it, in that order.
struct AxisPieces {
    struct Item {
        int entry = 0;
        bool isArc = false;
        ZcGeLineSeg2d line;
        ZcGeCircArc2d arc;
    };
    // The first entry walked, and the entry the walk stopped before: the
    // end, or the entry whose corner arc could not be fitted (`failed`).
    int first = 1, stop = 1;
    bool failed = false;
    // False for a walk whose pieces are no numbers: not kept.
    bool usable = true;
    // Per entry first .. stop: the point the walk came to it from, and its
    // first item (the items of the entries before `stop` end at
    // itemStart[stop - first]).
    std::vector<ZcGePoint2d> entering;
    std::vector<int> itemStart;
    std::vector<Item> items;
    PieceTree tree;
    // The box of everything a walk measures, vertices and whole circles of
    // the corner arcs included.
    PlanBox reach;

    int startOf(int entry) const { return itemStart[entry - first]; }
    // A walk from `entry`, having come from `from`, is this one from there.
    bool startsAt(int entry, const ZcGePoint2d& from) const {
        return entry >= first && entry <= stop && entering[entry - first].x == from.x &&
               entering[entry - first].y == from.y;
    }
};

// The pieces of one offset line on one side as the junction searches make
// them: piece i (i = 1 .. count - 1) at index i - 1, the last made with the
// street's end free; the running point carried from each to the next.
struct OffsetPieces {
    // Every piece could be made; otherwise nothing is kept but that.
    bool complete = false;
    std::vector<ZcGeLineSeg2d> lines;
    std::vector<ZcGeCircArc2d> arcs;
    // The running point the last piece starts from.
    ZcGePoint3d beforeLast;
    // What the distance to the offset measures of the pieces before the
    // last: each piece's straight part, then its arc unless it has none;
    // the piece of each item, and the first item of each piece (of piece
    // count - 1: the end of the items).
    std::vector<int> itemPiece;
    std::vector<int> itemStart;
    PieceTree tree;
    // Every piece (piece i at i - 1) by the box of its straight part and
    // the whole circle of its arc: the junction searches look only at the
    // pieces near the joining offset line.
    TqGeBoxTree pieceBoxes;

    int count() const { return static_cast<int>(lines.size()) + 1; }
    const ZcGeLineSeg2d& line(int piece) const { return lines[piece - 1]; }
    const ZcGeCircArc2d& arc(int piece) const { return arcs[piece - 1]; }
    int startOf(int piece) const { return itemStart[piece - 1]; }
};

// One vertex of an offset line as the street's polyline maker adds it: the
// point, the bulge to the next, and the street vertex whose thickness gives
// its widths.
struct LineVertex {
    ZcGePoint2d point;
    double bulge = 0.0;
    int thicknessOf = 0;
};

// An offset line on one side as CreateOffsetPoly makes it, for the band
// pieces of the streets that join it: each of them cuts its stretch out of
// the line. The pieces between the ends follow from the street alone and
// the running point its own line starts from; the start (its junction arc)
// and the last piece (the end junction) follow from the streets met too,
// whose changes do not reach this street's stamp, so they are made again
// for every use and the line is kept only while they come out the same,
// bit for bit.
struct OffsetLine {
    // What the start added before the first piece, and the running point
    // the first piece starts from.
    std::vector<LineVertex> head;
    ZcGePoint3d ownStart;
    // The last piece is the street's end, made through the end junction:
    // it starts from `beforeLast`, and what it added begins at `lastFrom`.
    bool endPiece = false;
    ZcGePoint3d beforeLast;
    std::size_t lastFrom = 0;
    std::vector<LineVertex> vertices;
    // The same vertices as a polyline (no widths), with the tree of its
    // pieces that the parameter of a point is looked for in.
    ZcDbPolyline line;
};

// What one state of a street keeps: its stamp and tolerance, the axis
// pieces and the offset pieces by (offset number, side), made on first use.
class StreetPieces {
public:
    StreetPieces(std::uint64_t changes, double equalPoint, double equalVector)
        : m_changes(changes), m_equalPoint(equalPoint), m_equalVector(equalVector) {}
    bool holds(std::uint64_t changes, double equalPoint, double equalVector) const {
        return changes == m_changes && equalPoint == m_equalPoint && equalVector == m_equalVector;
    }
    std::unique_ptr<AxisPieces>& axis() { return m_axis; }
    std::unique_ptr<OffsetPieces>& offset(int number, int side) {
        return m_offsets[{number, side}];
    }
    std::unique_ptr<OffsetLine>& line(int number, int side) { return m_lines[{number, side}]; }

private:
    std::uint64_t m_changes;
    double m_equalPoint, m_equalVector;
    std::unique_ptr<AxisPieces> m_axis;
    std::map<std::pair<int, int>, std::unique_ptr<OffsetPieces>> m_offsets;
    std::map<std::pair<int, int>, std::unique_ptr<OffsetLine>> m_lines;
};

}  // namespace tqcvstreet
