#pragma once
// Where the streets joining a street land on it, gathered once for one
// drawing of the street. Every drawn piece of an offset line asks which
// joining streets leave an opening in it, and every corner arc which of
// their landing points cut it short; asking every joining street for every
// piece makes a long street with many side streets cost their product.
// What a joining street offers a piece does not depend on the piece but for
// the span of vertices its landing points lie between (for the openings)
// and where the points lie (for the arcs): those are gathered once, and a
// piece looks at the joining streets whose span holds it, an arc at the
// points near its circle.
//
// The passes over the joining streets, and what is gathered here, pass
// over an entry whose street neither ends here nor has its start joined
// here. The pieces at the street's ends, where a joining street may replace
// an end of the piece, are walked plainly.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tqcvstreetpieces.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

namespace tqcvstreet {

// Spans of vertex numbers, to find those that hold a number: sorted by
// their first number, with the greatest last number over each run of them.
class VertexSpans {
public:
    void add(int lo, int hi) { m_spans.push_back({lo, hi, static_cast<int>(m_spans.size())}); }
    void build() {
        std::sort(m_spans.begin(), m_spans.end(),
                  [](const Span& a, const Span& b) { return a.lo < b.lo; });
        m_reach.assign(2 * m_spans.size(), 0);
        const std::size_t n = m_spans.size();
        for (std::size_t i = 0; i < n; ++i) m_reach[n + i] = m_spans[i].hi;
        for (std::size_t i = n; i-- > 1;) m_reach[i] = std::max(m_reach[2 * i], m_reach[2 * i + 1]);
    }
    // The items (in the order added) whose span holds the number, ascending.
    void holding(int number, std::vector<int>& items) const {
        items.clear();
        const std::size_t n = m_spans.size();
        // Those that begin at the number or before it.
        const auto end = std::upper_bound(m_spans.begin(), m_spans.end(), number,
                                          [](int value, const Span& s) { return value < s.lo; });
        const std::size_t count = static_cast<std::size_t>(end - m_spans.begin());
        // The runs of leaves [0, count) as the tree holds them, each left
        // whole when its greatest last number is below the number.
        std::size_t lo = n, hi = n + count;
        while (lo < hi) {
            if (lo & 1) descend(lo++, n, number, items);
            if (hi & 1) descend(--hi, n, number, items);
            lo >>= 1;
            hi >>= 1;
        }
        std::sort(items.begin(), items.end());
    }

private:
    struct Span {
        int lo = 0, hi = 0, item = 0;
    };
    // The leaves (spans in sorted order) sit at n .. 2n - 1, node i holds
    // the greatest last number of the leaves below it.
    void descend(std::size_t node, std::size_t n, int number, std::vector<int>& items) const {
        if (m_reach[node] < number) return;
        if (node >= n) {
            items.push_back(m_spans[node - n].item);
            return;
        }
        descend(2 * node, n, number, items);
        descend(2 * node + 1, n, number, items);
    }

    std::vector<Span> m_spans;
    std::vector<int> m_reach;
};

// A joining street that cuts the pieces of one offset line on one side
// within its span: the pass it belongs to (the streets ending here are
// looked at before those starting here), and what the pass works out for
// it whatever the piece: the segments V and U its left and right landing
// points lie on, and the points.
struct Landing {
    bool atEnd = true;
    int v = 0, u = 0;
    ZcGePoint2d left, right;
};

struct OffsetLandings {
    // In the passes' order: the streets ending here, then those starting
    // here, each in the list's order.
    std::vector<Landing> landings;
    VertexSpans spans;
};

// The landing points that may shorten the corner arcs of one offset, in the
// order the arcs are cut at them, with a tree of their boxes.
struct ArcLandings {
    std::vector<ZcGePoint2d> points;
    TqGeBoxTree tree;
};

// What one drawing of a street has gathered, made on first use.
struct DrawnLandings {
    std::map<std::pair<int, int>, std::unique_ptr<OffsetLandings>> pieces;
    std::map<int, std::unique_ptr<ArcLandings>> arcs;
};

}  // namespace tqcvstreet
