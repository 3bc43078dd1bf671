// Queries on a built geological section: its upper and lower border, the
// fragment description, borehole stations and contacts, and the stratum or
// layer under a point; the renaming routines find their stratum the same way.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tqmathematicsnative/tqnativegeologyedit.h"
#include "tqmathematicsnative/tqnativegeologynet.h"

namespace {

using tqgeonet::edgeKey;
using tqgeonet::Pt;

constexpr int kElementBase = 1000;  // element codes pack top * 1000 + bottom
constexpr int kNoBorder = -1;       // fragment description of an edge on no border
constexpr double kTwoPi = 2.0 * std::numbers::pi;

Pt pointAt(const double* points, int number) {
    return {points[2 * (number - 1)], points[2 * (number - 1) + 1]};
}

// ---- Rings of a border list -------------------------------------------------

// The point numbers of border `k` (0-based) in ring order: entries 0 are
// skipped and a repeated first point at the end is dropped. False for a
// record whose positions cannot be read.
bool ringOf(const int* borderPoints, const int* borders, int k, std::vector<int>& ring) {
    ring.clear();
    const int first = borders[3 * k + 1];
    const int last = borders[3 * k + 2];
    if (first < 1 || last < first - 1) return false;
    for (int pos = first; pos <= last; ++pos) {
        const int n = borderPoints[pos - 1];
        if (n < 0) return false;
        if (n > 0) ring.push_back(n);
    }
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    return true;
}

struct Ring {
    int element = 0;
    std::vector<int> points;
    double area = 0.0;  // absolute
};

bool readRings(const int* borderPoints, const int* borders, int borderCount,
               std::vector<Ring>& rings) {
    if (borderCount < 0) return false;
    rings.assign(static_cast<std::size_t>(borderCount), Ring{});
    for (int k = 0; k < borderCount; ++k) {
        rings[k].element = borders[3 * k];
        if (!ringOf(borderPoints, borders, k, rings[k].points)) return false;
    }
    return true;
}

void measureRings(const double* points, std::vector<Ring>& rings) {
    for (Ring& r : rings) {
        double twice = 0.0;
        const std::size_t n = r.points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Pt a = pointAt(points, r.points[i]);
            const Pt b = pointAt(points, r.points[(i + 1) % n]);
            twice += a.x * b.y - b.x * a.y;
        }
        r.area = std::fabs(twice) / 2.0;
    }
}

// Crossing rule: a horizontal ray from q to the right crosses the ring an
// odd number of times when q lies inside. Edges count half-open in y so that
// a vertex on the ray is counted once.
bool ringContains(const double* points, const std::vector<int>& ring, Pt q) {
    bool inside = false;
    const std::size_t n = ring.size();
    if (n < 3) return false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Pt a = pointAt(points, ring[i]);
        const Pt b = pointAt(points, ring[j]);
        if ((a.y > q.y) != (b.y > q.y)) {
            const double xCross = a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (q.x < xCross) inside = !inside;
        }
    }
    return inside;
}

// The stratum under q: its element and the rings that bound it (the smallest
// containing ring of the element first, then that element's rings nested in
// it). -1 when q lies in no stratum.
struct Stratum {
    int element = -1;
    std::vector<int> rings;  // 0-based ring indexes
};

Stratum stratumAt(const double* points, const std::vector<Ring>& rings, Pt q,
                  std::vector<char>& containing) {
    Stratum found;
    containing.assign(rings.size(), 0);
    std::unordered_map<int, int> parity;  // element -> number of its rings around q
    for (std::size_t k = 0; k < rings.size(); ++k) {
        if (ringContains(points, rings[k].points, q)) {
            containing[k] = 1;
            ++parity[rings[k].element];
        }
    }
    int best = -1;
    for (std::size_t k = 0; k < rings.size(); ++k) {
        if (!containing[k] || parity[rings[k].element] % 2 == 0) continue;
        if (best < 0 || rings[k].area < rings[best].area) best = static_cast<int>(k);
    }
    if (best < 0) return found;
    found.element = rings[best].element;
    found.rings.push_back(best);
    // Holes: rings of the same element inside the outer ring, told by a point
    // of theirs that is not a point of the outer ring.
    const Ring& outer = rings[best];
    for (std::size_t k = 0; k < rings.size(); ++k) {
        if (static_cast<int>(k) == best || rings[k].element != found.element) continue;
        if (rings[k].area >= outer.area) continue;
        for (int n : rings[k].points) {
            if (std::find(outer.points.begin(), outer.points.end(), n) != outer.points.end())
                continue;
            if (ringContains(points, outer.points, pointAt(points, n)))
                found.rings.push_back(static_cast<int>(k));
            break;
        }
    }
    return found;
}

// ---- Upper and lower border -------------------------------------------------

struct Graph {
    std::unordered_map<int, std::vector<int>> next;  // point -> neighbours
};

// Walks the outside of one connected piece from s to t: over the top
// (turning as far left as possible, the outside on the left) or under the
// bottom (as far right as possible). False when the walk does not reach t.
bool walkOutside(const double* points, const Graph& g, int s, int t, bool upper,
                 std::vector<int>& out) {
    out.clear();
    out.push_back(s);
    if (s == t) return true;
    int cur = s;
    // The walk enters the leftmost node as if coming from further left.
    double back = std::atan2(0.0, -1.0);
    std::size_t limit = 2;
    for (const auto& entry : g.next) limit += entry.second.size();
    for (std::size_t step = 0; step < limit; ++step) {
        const Pt c = pointAt(points, cur);
        int chosen = 0;
        double bestTurn = 0.0;
        for (int w : g.next.at(cur)) {
            const Pt q = pointAt(points, w);
            const double a = std::atan2(q.y - c.y, q.x - c.x);
            // Angle swept from the way back to this edge, clockwise over the
            // top, counter-clockwise under the bottom; the way back itself
            // comes last (a full turn).
            double turn = upper ? back - a : a - back;
            while (turn <= 0.0) turn += kTwoPi;
            while (turn > kTwoPi) turn -= kTwoPi;
            if (chosen == 0 || turn < bestTurn) {
                chosen = w;
                bestTurn = turn;
            }
        }
        if (chosen == 0) return false;
        const Pt q = pointAt(points, chosen);
        back = std::atan2(c.y - q.y, c.x - q.x);
        cur = chosen;
        out.push_back(cur);
        if (cur == t) return true;
    }
    return false;
}

int sectionBorder(const double* points, const int* edges, int edgeCount, int capacity, int* upper,
                  int& upperCount, int* lower, int& lowerCount) {
    if (edgeCount < 0 || capacity < 0) return TQ_NATIVE_BAD_INPUT;
    Graph g;
    std::unordered_map<std::uint64_t, bool> seen;
    for (int k = 0; k < edgeCount; ++k) {
        const int a = std::abs(edges[2 * k]);
        const int b = std::abs(edges[2 * k + 1]);
        if (a < 1 || b < 1 || a > capacity || b > capacity) return TQ_NATIVE_BAD_INPUT;
        const Pt pa = pointAt(points, a), pb = pointAt(points, b);
        if (!std::isfinite(pa.x) || !std::isfinite(pa.y) || !std::isfinite(pb.x) ||
            !std::isfinite(pb.y))
            return TQ_NATIVE_BAD_INPUT;
        if (a == b) {
            g.next[a];  // a lone point still forms a piece
            continue;
        }
        if (!seen.emplace(edgeKey(a, b), true).second) continue;
        g.next[a].push_back(b);
        g.next[b].push_back(a);
    }
    // Connected pieces, each ordered by its leftmost station.
    std::unordered_map<int, int> pieceOf;
    std::vector<std::vector<int>> pieces;
    std::vector<int> order;
    for (const auto& entry : g.next) order.push_back(entry.first);
    std::sort(order.begin(), order.end());  // deterministic piece numbering
    for (int start : order) {
        if (pieceOf.count(start)) continue;
        const int id = static_cast<int>(pieces.size());
        pieces.emplace_back();
        std::vector<int> stack{start};
        pieceOf[start] = id;
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            pieces[id].push_back(v);
            for (int w : g.next.at(v))
                if (pieceOf.emplace(w, id).second) stack.push_back(w);
        }
    }
    struct Ends {
        int topLeft, bottomLeft, topRight, bottomRight;
        double left;
    };
    std::vector<Ends> ends;
    for (const auto& piece : pieces) {
        Ends e{piece[0], piece[0], piece[0], piece[0], 0.0};
        for (int v : piece) {
            const Pt p = pointAt(points, v);
            auto better = [&](int cur, bool rightmost, bool highest) {
                const Pt c = pointAt(points, cur);
                if (p.x != c.x) return rightmost ? p.x > c.x : p.x < c.x;
                if (p.y != c.y) return highest ? p.y > c.y : p.y < c.y;
                return v < cur;
            };
            if (better(e.topLeft, false, true)) e.topLeft = v;
            if (better(e.bottomLeft, false, false)) e.bottomLeft = v;
            if (better(e.topRight, true, true)) e.topRight = v;
            if (better(e.bottomRight, true, false)) e.bottomRight = v;
        }
        e.left = pointAt(points, e.topLeft).x;
        ends.push_back(e);
    }
    std::vector<std::size_t> byStation(pieces.size());
    for (std::size_t i = 0; i < byStation.size(); ++i) byStation[i] = i;
    std::stable_sort(byStation.begin(), byStation.end(),
                     [&](std::size_t a, std::size_t b) { return ends[a].left < ends[b].left; });
    std::vector<int> up, low, walk;
    for (std::size_t i = 0; i < byStation.size(); ++i) {
        const Ends& e = ends[byStation[i]];
        if (i > 0) {
            up.push_back(0);
            low.push_back(0);
        }
        if (!walkOutside(points, g, e.topLeft, e.topRight, true, walk)) return TQ_NATIVE_FAILED;
        up.insert(up.end(), walk.begin(), walk.end());
        if (!walkOutside(points, g, e.bottomLeft, e.bottomRight, false, walk))
            return TQ_NATIVE_FAILED;
        low.insert(low.end(), walk.begin(), walk.end());
    }
    if (up.size() > static_cast<std::size_t>(capacity) ||
        low.size() > static_cast<std::size_t>(capacity))
        return TQ_NATIVE_NO_ROOM;
    std::copy(up.begin(), up.end(), upper);
    std::copy(low.begin(), low.end(), lower);
    upperCount = static_cast<int>(up.size());
    lowerCount = static_cast<int>(low.size());
    return pieces.size() > 1 ? -1 : 0;
}

// ---- Renaming -----------------------------------------------------------------

bool validElement(int e) {
    return e >= 0 && e < kElementBase;
}

}  // namespace

extern "C" int TQ_IG_H6(double* points, int* edges, int* edgeCount, int* work, int* upper,
                        int* upperCount, int* upperCapacity, int* lower, int* lowerCount,
                        int* lowerCapacity) {
    (void)work;  // the walk keeps its own lists
    try {
        int up = 0, low = 0;
        const int code =
            sectionBorder(points, edges, *edgeCount, std::min(*upperCapacity, *lowerCapacity),
                          upper, up, lower, low);
        if (code > 0) return code;
        *upperCount = up;
        *lowerCount = low;
        return code;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_L37(int* borderPoints, int* borders, int* borderCount, int* edges,
                         int* edgeCount, int* description) {
    try {
        if (*borderCount < 0 || *edgeCount < 0) return TQ_NATIVE_BAD_INPUT;
        // Elements on each side of every border edge, at most two kept.
        struct Sides {
            int count = 0;
            int element[2] = {0, 0};
        };
        std::unordered_map<std::uint64_t, Sides> sides;
        std::vector<int> ring;
        for (int k = 0; k < *borderCount; ++k) {
            if (!ringOf(borderPoints, borders, k, ring)) return TQ_NATIVE_BAD_INPUT;
            const std::size_t n = ring.size();
            if (n < 2) continue;
            // A ring of two points runs along its one edge on both sides.
            for (std::size_t i = 0; i < (n == 2 ? 2 : n); ++i) {
                const int a = ring[i], b = ring[(i + 1) % n];
                if (a == b) continue;
                Sides& s = sides[edgeKey(a, b)];
                if (s.count < 2) s.element[s.count] = borders[3 * k];
                ++s.count;
            }
        }
        for (int k = 0; k < *edgeCount; ++k) {
            const auto it = sides.find(edgeKey(std::abs(edges[2 * k]), std::abs(edges[2 * k + 1])));
            if (it == sides.end()) {
                description[k] = kNoBorder;
                continue;
            }
            const Sides& s = it->second;
            const int lo = s.count < 2 ? 0 : std::min(s.element[0], s.element[1]);
            const int hi = s.count < 2 ? s.element[0] : std::max(s.element[0], s.element[1]);
            description[k] = lo * kElementBase + hi;
        }
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_H8(double* points, int* contents, int* contentsCount, double* stations) {
    try {
        if (*contentsCount < 0) return TQ_NATIVE_BAD_INPUT;
        for (int k = 0; k < *contentsCount; ++k) {
            const int first = contents[3 * k + 1], last = contents[3 * k + 2];
            if (first < 1 || last < first) continue;  // no column: left at zero
            const Pt top = pointAt(points, first);
            stations[2 * k] = top.x;
            stations[2 * k + 1] = top.y;
        }
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_H9(int* descriptions, int* descriptionCount, int* contents, int* contentsCount,
                        int* contacts, int* contactCount) {
    try {
        if (*descriptionCount < 0 || *contentsCount < 0) return TQ_NATIVE_BAD_INPUT;
        std::vector<char> listed(static_cast<std::size_t>(*descriptionCount) + 1, 0);
        int count = 0;
        for (int k = 0; k < *contentsCount; ++k) {
            const int first = std::max(1, contents[3 * k + 1]);
            const int last = std::min(*descriptionCount, contents[3 * k + 2]);
            for (int n = first; n <= last; ++n) {
                const int code = descriptions[5 * (n - 1) + 2];
                const int top = code / kElementBase, bottom = code % kElementBase;
                if (top == 0 || bottom == 0 || top == bottom || listed[n]) continue;
                listed[n] = 1;  // a point shared by two records is listed once
                contacts[count++] = n;
            }
        }
        *contactCount = count;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_IG2(double* points, int* tags, int* contents, int* contentsCount, double* px,
                         double* py, int* valueA, int* valueB) {
    try {
        std::vector<Ring> rings;
        if (!readRings(tags, contents, *contentsCount, rings)) return TQ_NATIVE_BAD_INPUT;
        measureRings(points, rings);
        std::vector<char> containing;
        const Stratum s = stratumAt(points, rings, {*px, *py}, containing);
        *valueA = s.element;
        *valueB = s.rings.empty() ? 0 : s.rings.front() + 1;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_IG3(double* points, int* borderPoints, int* borders, int* borderCount,
                         double* px, double* py, int* borderNumbers, int* borderNumberCount,
                         int* work, int* element) {
    try {
        std::vector<Ring> rings;
        if (!readRings(borderPoints, borders, *borderCount, rings)) return TQ_NATIVE_BAD_INPUT;
        measureRings(points, rings);
        std::vector<char> containing;
        const Stratum s = stratumAt(points, rings, {*px, *py}, containing);
        for (std::size_t k = 0; k < containing.size(); ++k) work[k] = containing[k];
        *element = s.element;
        for (std::size_t i = 0; i < s.rings.size(); ++i) borderNumbers[i] = s.rings[i] + 1;
        *borderNumberCount = static_cast<int>(s.rings.size());
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

namespace {

// Finds the stratum at p and renames its rings (or every ring of its element)
// and their segments. `renamed` receives the renamed ring indexes; `value`
// the old element. Nothing changes on failure.
int renameAt(const double* points, const int* ringList, int* borders, int borderCount, Pt p,
             int& value, bool wholeElement, int segmentCount, int* segmentTags,
             std::vector<int>& renamed) {
    if (!validElement(value) || segmentCount < 0) return TQ_NATIVE_BAD_INPUT;
    std::vector<Ring> rings;
    if (!readRings(ringList, borders, borderCount, rings)) return TQ_NATIVE_BAD_INPUT;
    measureRings(points, rings);
    std::vector<char> containing;
    const Stratum s = stratumAt(points, rings, p, containing);
    if (s.element < 0) return TQ_NATIVE_FAILED;
    renamed.clear();
    if (wholeElement) {
        for (int k = 0; k < borderCount; ++k)
            if (rings[k].element == s.element) renamed.push_back(k);
    } else {
        renamed = s.rings;
    }
    for (int k : renamed) {
        borders[3 * k] = value;
        if (k < segmentCount) segmentTags[k] = value;
    }
    value = s.element;
    return 0;
}

// Column edges (k, k + 1) on the renamed rings: their layer is the stratum's.
void renameLayers(int* descriptions, const int* contents, int contentsCount, const int* ringList,
                  const int* borders, const std::vector<int>& renamed, int newElement) {
    std::vector<int> ring;
    for (int k : renamed) {
        if (!ringOf(ringList, borders, k, ring)) continue;
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n && n > 1; ++i) {
            const int a = std::min(ring[i], ring[(i + 1) % n]);
            const int b = std::max(ring[i], ring[(i + 1) % n]);
            if (b != a + 1) continue;
            bool column = false;
            for (int c = 0; c < contentsCount && !column; ++c)
                column = contents[3 * c + 1] <= a && b <= contents[3 * c + 2];
            if (!column) continue;
            int& above = descriptions[5 * (a - 1) + 2];
            int& below = descriptions[5 * (b - 1) + 2];
            above = (above / kElementBase) * kElementBase + newElement;
            below = newElement * kElementBase + below % kElementBase;
        }
    }
}

}  // namespace

extern "C" int TQ_IG_R25Q(int* descriptions, double* points, int* contents, int* contentsCount,
                          int* tags, int* borders, int* borderCount, double* px, double* py,
                          int* value, int* listOut, int* listCount, int* work1, int* work2,
                          int* segmentCount, double* segments, int* segmentTags, int* option) {
    (void)work1;
    (void)work2;
    (void)segments;  // a renaming keeps every segment where it is
    try {
        if (*option != 0 && *option != 1) return TQ_NATIVE_BAD_INPUT;
        if (*contentsCount < 0) return TQ_NATIVE_BAD_INPUT;
        int v = *value;
        std::vector<int> renamed;
        // Work on copies so that a refusal changes nothing.
        std::vector<int> bordersCopy(borders, borders + 3 * std::max(0, *borderCount));
        std::vector<int> tagsCopy(segmentTags, segmentTags + std::max(0, *segmentCount));
        const int code = renameAt(points, tags, bordersCopy.data(), *borderCount, {*px, *py}, v,
                                  *option == 1, *segmentCount, tagsCopy.data(), renamed);
        if (code != 0) return code;
        renameLayers(descriptions, contents, *contentsCount, tags, borders, renamed, *value);
        std::copy(bordersCopy.begin(), bordersCopy.end(), borders);
        std::copy(tagsCopy.begin(), tagsCopy.end(), segmentTags);
        for (std::size_t i = 0; i < renamed.size(); ++i) listOut[i] = renamed[i] + 1;
        *listCount = static_cast<int>(renamed.size());
        *value = v;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_R27(double* points, int* contents, int* contentsCount, int* tags, int* borders,
                         int* borderCount, double* px, double* py, int* value, int* segmentCount,
                         double* segments, int* segmentTags) {
    (void)contents;
    (void)contentsCount;
    (void)segments;
    try {
        int v = *value;
        std::vector<int> renamed;
        std::vector<int> bordersCopy(borders, borders + 3 * std::max(0, *borderCount));
        std::vector<int> tagsCopy(segmentTags, segmentTags + std::max(0, *segmentCount));
        const int code = renameAt(points, tags, bordersCopy.data(), *borderCount, {*px, *py}, v,
                                  false, *segmentCount, tagsCopy.data(), renamed);
        if (code != 0) return code;
        std::copy(bordersCopy.begin(), bordersCopy.end(), borders);
        std::copy(tagsCopy.begin(), tagsCopy.end(), segmentTags);
        *value = v;
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}

extern "C" int TQ_IG_R26(double* points, int* contents, int* contentsCount, int* tags, int* borders,
                         int* borderCount, int* a, int* b, int* segmentCount, double* segments,
                         int* segmentTags) {
    (void)points;
    (void)contents;
    (void)contentsCount;
    (void)tags;
    (void)segments;
    try {
        if (!validElement(*b) || *borderCount < 0 || *segmentCount < 0) return TQ_NATIVE_BAD_INPUT;
        std::vector<int> renamed;
        for (int k = 0; k < *borderCount; ++k)
            if (borders[3 * k] == *a) renamed.push_back(k);
        if (renamed.empty()) return TQ_NATIVE_FAILED;
        for (int k : renamed) {
            borders[3 * k] = *b;
            if (k < *segmentCount) segmentTags[k] = *b;
        }
        return 0;
    } catch (...) {
        return TQ_NATIVE_INTERNAL;
    }
}
