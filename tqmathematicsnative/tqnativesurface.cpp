// Triangulation routines: the constrained triangulation, structure-line
// insertion, neighbour links and border loops.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativesurfacebuffer.h"
#include "triangulation/internal/triangulation.h"

namespace {

using tqn::Cdt;
using tqn::Layout;

struct Line {
    std::vector<int> vertices;  // 0-based point numbers
    bool closed;
};

uint64_t coordKey(double x, double y) {
    // Exact coordinates; -0.0 and 0.0 meet.
    if (x == 0) x = 0;
    if (y == 0) y = 0;
    uint64_t a, b;
    std::memcpy(&a, &x, 8);
    std::memcpy(&b, &y, 8);
    uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
    return h ^ (h >> 29);
}

// Bit of an x coordinate in the prefilter of parseLines (-0.0 and 0.0 meet).
constexpr size_t kXBitWords = 1024;
uint32_t xBit(double x) {
    if (x == 0) x = 0;
    uint64_t a;
    std::memcpy(&a, &x, 8);
    return uint32_t((a * 0x9E3779B97F4A7C15ull) >> 48);
}

// Parses records of three doubles into lines, each vertex the first stored
// point with exactly its coordinates; points not stored yet are appended.
// False when there is no room. The stored points are read once in order and
// looked up among the records' coordinates, so the cost is one pass over
// the buffer whatever its size.
bool parseLines(const double* recs, int n, double* buf, int stride, int xc, int yc, int zc,
                int& count, int cap, std::vector<Line>& out) {
    auto isEnd = [](const double* r, double mark) {
        return r[0] == mark && r[1] == mark && r[2] == mark;
    };
    auto isVertex = [&](const double* r) {
        return !isEnd(r, tqn::kClosedLineEnd) && !isEnd(r, tqn::kOpenLineEnd) &&
               std::isfinite(r[0]) && std::isfinite(r[1]);
    };
    // Distinct coordinates of the records (open addressing, at most half
    // full): the record that brought them, and the point found for them.
    size_t size = 16;
    while (size < 2 * size_t(n) + 16) size <<= 1;
    const size_t mask = size - 1;
    std::vector<int> slot(size, -1), point(size, -1);
    auto probe = [&](double x, double y) {
        size_t h = coordKey(x, y) & mask;
        while (slot[h] >= 0) {
            const double* r = recs + 3 * size_t(slot[h]);
            if (r[0] == x && r[1] == y) break;
            h = (h + 1) & mask;
        }
        return h;
    };
    // One bit per hash of x alone (a table that stays in the nearest
    // cache): most stored points are passed over on it without a probe.
    std::vector<uint64_t> xBits(kXBitWords, 0);
    for (int i = 0; i < n; ++i) {
        const double* r = recs + 3 * size_t(i);
        if (!isVertex(r)) continue;
        size_t h = probe(r[0], r[1]);
        if (slot[h] < 0) slot[h] = i;
        uint32_t b = xBit(r[0]);
        xBits[b >> 6] |= uint64_t(1) << (b & 63);
    }
    Layout l{buf, stride, xc, yc, zc};
    for (int v = 0; v < count && n > 0; ++v) {
        double x = l.x(v);
        uint32_t b = xBit(x);
        if (!((xBits[b >> 6] >> (b & 63)) & 1)) continue;
        size_t h = probe(x, l.y(v));
        if (slot[h] >= 0 && point[h] < 0) point[h] = v;
    }
    Line cur{{}, false};
    for (int i = 0; i < n; ++i) {
        const double* r = recs + 3 * size_t(i);
        if (isEnd(r, tqn::kClosedLineEnd) || isEnd(r, tqn::kOpenLineEnd)) {
            cur.closed = isEnd(r, tqn::kClosedLineEnd);
            if (!cur.vertices.empty()) out.push_back(cur);
            cur = {{}, false};
            continue;
        }
        if (!isVertex(r)) continue;
        size_t h = probe(r[0], r[1]);
        if (point[h] < 0) {
            if (count >= cap) return false;
            tqn::storePoint(buf, stride, xc, yc, zc, count, r[0], r[1], r[2]);
            point[h] = count++;
        }
        cur.vertices.push_back(point[h]);
    }
    if (!cur.vertices.empty()) out.push_back(cur);  // an unterminated last line is open
    return true;
}

// Plan coordinates (and heights) of the first n points, with room for
// `extra` more.
tqn::WorkArray<double> planOf(const Layout& l, int n, tqn::WorkArray<double>& z, int extra = 0) {
    tqn::WorkArray<double> xy = tqn::spare<double>(2 * (size_t(n) + extra));
    if (l.zc > 0) z = tqn::spare<double>(size_t(n) + extra);
    for (int i = 0; i < n; ++i) {
        xy.push_back(l.x(i));
        xy.push_back(l.y(i));
        if (l.zc > 0) z.push_back(l.z(i));
    }
    return xy;
}

// Inserts a line's segments as constraints of one kind.
bool insertLine(Cdt& cdt, const Line& line, uint8_t kind, int maxVertices) {
    const auto& v = line.vertices;
    size_t n = v.size();
    if (n < 2) return true;
    size_t segs = line.closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        int a = v[i], b = v[(i + 1) % n];
        if (cdt.canonical(a) == cdt.canonical(b)) continue;
        if (!cdt.insertSegment(a, b, kind, maxVertices)) return false;
    }
    return true;
}

// The code of a failed insertion: no room for a crossing point, or failed.
int insertFailure(const Cdt& cdt) {
    return cdt.noRoom() ? TQ_NATIVE_NO_ROOM : TQ_NATIVE_FAILED;
}

// Appends the vertex path of an inserted line (1-based, then 0) to the
// chain; called once every line is in, so later splits are included.
void appendPath(const Cdt& cdt, const Line& line, std::vector<int>& chain) {
    const auto& v = line.vertices;
    size_t n = v.size();
    if (n < 2) return;
    size_t segs = line.closed ? n : n - 1;
    std::vector<int> path{cdt.canonical(v[0])};
    for (size_t i = 0; i < segs; ++i) {
        int a = cdt.canonical(v[i]), b = cdt.canonical(v[(i + 1) % n]);
        if (a == b || a < 0 || b < 0) continue;
        cdt.expandChain(a, b, path);
    }
    for (int p : path) chain.push_back(p + 1);
    chain.push_back(0);
}

// Writes the triangles numbered (1-based, 0 for none) by `number`, and the
// flags of the points they use.
template <class Number>
void writeTriangles(const Cdt& cdt, int slots, const Number& number, int cap, char* flags,
                    int* tris, int* nbrs) {
    if (flags) std::memset(flags, 0, size_t(cap));
    if (slots <= 0) return;
    // Plain pointers: the flag stores (chars) may alias anything, and would
    // otherwise have every array of the triangulation looked up again.
    const int* tv = cdt.tri(0);
    const int* tn = cdt.nbr(0);
    const int* ext = cdt.externalNumbers();
    // (r + k) % 3 and (j + 2) % 3 without a division.
    static constexpr int kWrap[5] = {0, 1, 2, 0, 1};
    for (int t = 0; t < slots; ++t) {
        int own = number(t);
        if (!own) continue;
        int o = 3 * (own - 1);
        const int* iv = tv + 3 * size_t(t);
        const int* n = tn + 3 * size_t(t);
        int v[3] = {iv[0], iv[1], iv[2]};
        if (ext)
            for (int& x : v) x = ext[x];
        // Each triangle starts at its lowest vertex number, so equal input
        // gives equal lists whatever the insertion order.
        int r = v[0] < v[1] ? (v[0] < v[2] ? 0 : 2) : (v[1] < v[2] ? 1 : 2);
        for (int k = 0; k < 3; ++k) {
            int j = kWrap[r + k];
            tris[o + k] = v[j] + 1;
            // Slot k faces the edge from vertex k to vertex k+1, which is
            // opposite the internal vertex j+2.
            nbrs[o + k] = number(n[kWrap[j + 2]]);
            if (flags) flags[v[j]] = 1;
        }
    }
}

// Writes the inside triangles, new vertices and flags; TQ_NATIVE_* code.
int writeResult(const Cdt& cdt, double* buf, int stride, int xc, int yc, int zc, int* count,
                int cap, char* flags, int* tris, int* nbrs, int* triCount, int triCap) {
    int nv = cdt.vertexCount();
    if (nv > cap) return TQ_NATIVE_NO_ROOM;
    auto storeNew = [&]() {
        for (int v = *count; v < nv; ++v)
            tqn::storePoint(buf, stride, xc, yc, zc, v, cdt.point(v)[0], cdt.point(v)[1], cdt.z(v));
    };
    int slots = cdt.triangleSlots();
    int given = 0, ghosts = 0;
    if (cdt.slotsInOrder(given, ghosts)) {
        // Lines inserted into a triangulation handed in: its triangles keep
        // their numbers, those the lines added follow.
        int m = slots - ghosts;
        if (m > triCap) return TQ_NATIVE_NO_ROOM;
        if (m <= 0) return TQ_NATIVE_DEGENERATE;
        storeNew();
        auto number = [given, ghosts](int t) {
            return t < given ? t + 1 : t < given + ghosts ? 0 : t - ghosts + 1;
        };
        writeTriangles(cdt, slots, number, cap, flags, tris, nbrs);
        *count = nv;
        *triCount = m;
        return 0;
    }
    // Triangles numbered by their lowest internal vertex (a counting sort),
    // so that neighbouring triangles lie close together in the lists.
    tqn::WorkArray<int> bucket = tqn::spare<int>(nv + 1);
    bucket.assign(nv + 1, 0);
    auto lowest = [&](int t) {
        const int* v = cdt.tri(t);
        return std::min({v[0], v[1], v[2]});
    };
    // Each slot's lowest vertex (-1 for one left out) is noted on the way,
    // so that numbering reads it back instead of the triangles again.
    tqn::WorkArray<int> number = tqn::spare<int>(slots);
    number.resize(slots);
    for (int t = 0; t < slots; ++t) {
        const int low = cdt.isInside(t) ? lowest(t) : -1;
        number[t] = low;
        ++bucket[low + 1];
    }
    bucket[0] = 0;
    for (int v = 0; v < nv; ++v) bucket[v + 1] += bucket[v];
    int m = bucket[nv];
    // Nothing is written unless a triangulation is.
    if (m > triCap || m <= 0) {
        tqn::keep(number);
        tqn::keep(bucket);
        return m > triCap ? TQ_NATIVE_NO_ROOM : TQ_NATIVE_DEGENERATE;
    }
    storeNew();
    for (int t = 0; t < slots; ++t) {
        const int low = number[t];
        number[t] = low < 0 ? 0 : ++bucket[low];
    }
    const int* numbers = number.data();
    writeTriangles(
        cdt, slots, [numbers](int t) { return numbers[t]; }, cap, flags, tris, nbrs);
    tqn::keep(number);
    tqn::keep(bucket);
    *count = nv;
    *triCount = m;
    return 0;
}

// Whether a side listed without neighbour is shared with another triangle
// all the same: a neighbour list with links missing inside the surface,
// whose sides without neighbour do not describe a border.
void sortedEdgeNeighboursBySort(const int* tris, int m, int* nbrs);

bool innerLinkMissing(const int* tris, const int* nbrs, int m) {
    std::unordered_set<uint64_t> open;
    auto key = [](int from, int to) { return uint64_t(uint32_t(from)) << 32 | uint32_t(to); };
    for (int t = 0; t < m; ++t)
        for (int k = 0; k < 3; ++k)
            if (nbrs[3 * t + k] == 0) open.insert(key(tris[3 * t + k], tris[3 * t + (k + 1) % 3]));
    for (int t = 0; t < m; ++t)
        for (int k = 0; k < 3; ++k)
            if (open.count(key(tris[3 * t + (k + 1) % 3], tris[3 * t + k]))) return true;
    return false;
}

// Keeps of the pairs of point numbers (0-based) those that are sides of the
// triangles (1-based), in their order.
void sidesOfTriangles(const int* tris, int m, std::vector<std::pair<int, int>>& pairs) {
    if (pairs.empty()) return;
    auto key = [](int a, int b) {
        return a < b ? uint64_t(uint32_t(a)) << 32 | uint32_t(b)
                     : uint64_t(uint32_t(b)) << 32 | uint32_t(a);
    };
    std::unordered_map<uint64_t, bool> found;
    found.reserve(2 * pairs.size());
    for (const auto& [a, b] : pairs) found.emplace(key(a, b), false);
    for (size_t i = 0; i < 3 * size_t(m); ++i) {
        const size_t next = i % 3 == 2 ? i - 2 : i + 1;
        auto it = found.find(key(tris[i] - 1, tris[next] - 1));
        if (it != found.end()) it->second = true;
    }
    pairs.erase(std::remove_if(
                    pairs.begin(), pairs.end(),
                    [&](const std::pair<int, int>& p) { return !found[key(p.first, p.second)]; }),
                pairs.end());
}

// Links each side to the first other triangle holding it: of the sides
// sharing two vertices, the first two (by triangle, then slot) name each
// other; every other slot gets 0.
void sortedEdgeNeighbours(const int* tris, int m, int* nbrs) {
    const size_t sides = 3 * size_t(m);
    if (sides == 0) return;
    uint32_t lowest = ~uint32_t(0), highest = 0;
    for (size_t i = 0; i < sides; ++i) {
        lowest = std::min(lowest, uint32_t(tris[i]));
        highest = std::max(highest, uint32_t(tris[i]));
    }
    // Sides bucketed by their lower vertex (a counting sort, in slot order
    // within each bucket), each bucket sorted by the higher vertex: the
    // buckets hold a handful of sides, where one sort of every side by both
    // vertices took most of the time. Vertex numbers spread far wider than
    // the sides (never from a triangulation) go the general way.
    const size_t range = size_t(highest - lowest) + 1;
    if (range > 2 * sides + 1024 || sides > ~uint32_t(0)) {
        sortedEdgeNeighboursBySort(tris, m, nbrs);
        return;
    }
    auto ends = [tris](size_t side, uint32_t& low, uint32_t& high) {
        const size_t t = side / 3, k = side % 3;
        const uint32_t a = uint32_t(tris[side]), b = uint32_t(tris[3 * t + (k == 2 ? 0 : k + 1)]);
        low = std::min(a, b);
        high = std::max(a, b);
    };
    std::vector<uint32_t> start(range + 1, 0);
    for (size_t i = 0; i < sides; ++i) {
        uint32_t low, high;
        ends(i, low, high);
        ++start[low - lowest + 1];
    }
    for (size_t v = 0; v < range; ++v) start[v + 1] += start[v];
    // (higher vertex, side) per side, by lower vertex.
    std::vector<uint64_t> byLow(sides);
    {
        std::vector<uint32_t> at(start.begin(), start.end() - 1);
        for (size_t i = 0; i < sides; ++i) {
            uint32_t low, high;
            ends(i, low, high);
            byLow[at[low - lowest]++] = uint64_t(high) << 32 | uint32_t(i);
            nbrs[i] = 0;
        }
    }
    for (size_t v = 0; v < range; ++v) {
        uint64_t* first = byLow.data() + start[v];
        uint64_t* last = byLow.data() + start[v + 1];
        // Insertion sort: a bucket holds about six sides.
        for (uint64_t* p = first + 1; p < last; ++p) {
            const uint64_t x = *p;
            uint64_t* q = p;
            for (; q > first && q[-1] > x; --q) *q = q[-1];
            *q = x;
        }
        for (uint64_t* p = first; p + 1 < last;) {
            if (p[0] >> 32 == p[1] >> 32) {
                const int a = int(uint32_t(p[0])), b = int(uint32_t(p[1]));
                nbrs[a] = b / 3 + 1;
                nbrs[b] = a / 3 + 1;
                const uint64_t high = p[0] >> 32;
                while (p < last && *p >> 32 == high) ++p;
            } else {
                ++p;
            }
        }
    }
}

void sortedEdgeNeighboursBySort(const int* tris, int m, int* nbrs) {
    std::vector<std::pair<uint64_t, int>> edges;
    edges.reserve(3 * size_t(m));
    for (int t = 0; t < m; ++t)
        for (int k = 0; k < 3; ++k) {
            uint32_t a = uint32_t(tris[3 * t + k]), b = uint32_t(tris[3 * t + (k + 1) % 3]);
            uint64_t key = a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
            edges.push_back({key, 3 * t + k});
            nbrs[3 * t + k] = 0;
        }
    std::sort(edges.begin(), edges.end());
    for (size_t i = 0; i + 1 < edges.size();) {
        if (edges[i].first == edges[i + 1].first) {
            // A side shared by more than two triangles links the first two only.
            nbrs[edges[i].second] = edges[i + 1].second / 3 + 1;
            nbrs[edges[i + 1].second] = edges[i].second / 3 + 1;
            uint64_t key = edges[i].first;
            while (i < edges.size() && edges[i].first == key) ++i;
        } else {
            ++i;
        }
    }
}

}  // namespace

extern "C" int TQ_JZ_TRI(double* buf, int* stride, int* xc, int* yc, int* zc, int* count, int* cap,
                         char* flags, double* bnd, int* bndCount, int* chain, int* chainCount,
                         int* chainCap, int*, int*, int*, double* block, double* tol, double*,
                         int* tris, int* nbrs, int* triCount, int* triCap, int*) {
    return tqn::guardRoutine([&]() -> int {
        if (!buf || !stride || !xc || !yc || !zc || !count || !cap || !tris || !nbrs || !triCount ||
            !triCap || !tol)
            return TQ_NATIVE_BAD_INPUT;
        if (!tqn::validLayout(*stride, *xc, *yc, *zc) || *count < 0 || *count > *cap)
            return TQ_NATIVE_BAD_INPUT;
        int n0 = *count;
        int n = n0;
        std::vector<Line> contours;
        int nb = bnd && bndCount ? std::max(*bndCount, 0) : 0;
        if (nb > 0 && !parseLines(bnd, nb, buf, *stride, *xc, *yc, *zc, n, *cap, contours))
            return TQ_NATIVE_NO_ROOM;
        Layout l{buf, *stride, *xc, *yc, *zc};
        tqn::WorkArray<double> z;
        tqn::WorkArray<double> xy = planOf(l, n, z);
        Cdt cdt(std::move(xy), std::move(z), std::max(*tol, 0.0));
        if (!cdt.triangulate()) return TQ_NATIVE_DEGENERATE;
        std::vector<int> path;
        bool anyBorder = false;
        for (Line& c : contours) {
            c.closed = true;  // a boundary always encloses
            std::vector<int> distinct;
            for (int v : c.vertices)
                if (distinct.empty() || cdt.canonical(distinct.back()) != cdt.canonical(v))
                    distinct.push_back(v);
            while (distinct.size() > 1 &&
                   cdt.canonical(distinct.front()) == cdt.canonical(distinct.back()))
                distinct.pop_back();
            if (distinct.size() < 3) {  // encloses nothing
                c.vertices.clear();
                continue;
            }
            c.vertices = distinct;
            if (!insertLine(cdt, c, Cdt::kBorder, *cap)) return insertFailure(cdt);
            anyBorder = true;
        }
        for (const Line& c : contours)
            if (c.vertices.size() >= 3) appendPath(cdt, c, path);
        if (anyBorder) cdt.legalize();
        cdt.classify(anyBorder);
        int code = writeResult(cdt, buf, *stride, *xc, *yc, *zc, &n, *cap, flags, tris, nbrs,
                               triCount, *triCap);
        if (code) return code;
        if (chain && chainCount && chainCap) {
            if (int(path.size()) > *chainCap) return TQ_NATIVE_NO_ROOM;
            std::copy(path.begin(), path.end(), chain);
            *chainCount = int(path.size());
        }
        *count = n;
        if (block) {
            int distinct = 0;
            for (int v = 0; v < cdt.vertexCount(); ++v) distinct += cdt.canonical(v) == v;
            block[0] = distinct;
            block[1] = cdt.vertexCount() - distinct;
            block[2] = cdt.crossingsAdded();
            block[3] = *triCount;
        }
        return *triCount > 0 ? 0 : TQ_NATIVE_DEGENERATE;
    });
}

extern "C" int TQ_IV_STR(int* tris, int* nbrs, int* triCount, int* triCap, double* buf, int* stride,
                         int* xc, int* yc, int* zc, int* count, int* cap, int* chain,
                         int* chainCount, int* chainCap, double* tol, char* flags, double* lines,
                         int* lineCount, int*, int*, int*, int*) {
    return tqn::guardRoutine([&]() -> int {
        if (!tris || !nbrs || !triCount || !triCap || !buf || !stride || !xc || !yc || !zc ||
            !count || !cap || !tol || !lines || !lineCount)
            return TQ_NATIVE_BAD_INPUT;
        if (!tqn::validLayout(*stride, *xc, *yc, *zc) || *count < 0 || *count > *cap ||
            *triCount <= 0 || *triCount > *triCap)
            return TQ_NATIVE_BAD_INPUT;
        int n = *count, m = *triCount;
        // Point numbers 1..n, neighbours 0..m: one unsigned comparison each,
        // gathered without a branch.
        bool outOfRange = false;
        for (size_t i = 0; i < 3 * size_t(m); ++i)
            outOfRange |=
                (unsigned(tris[i]) - 1u >= unsigned(n)) | (unsigned(nbrs[i]) > unsigned(m));
        if (outOfRange) return TQ_NATIVE_BAD_INPUT;
        // The sides the chain handed in lists (the lines of earlier calls,
        // a boundary's contours) stay sides: a line added later is cut where
        // it crosses them instead of flipping them away.
        std::vector<std::pair<int, int>> earlier;
        if (chain && chainCount && chainCap) {
            const int have = std::min(*chainCount, *chainCap);
            for (int i = 1; i < have; ++i) {
                const int a = chain[i - 1], b = chain[i];
                if (a > 0 && b > 0 && a <= n && b <= n && a != b) earlier.push_back({a - 1, b - 1});
            }
        }
        std::vector<Line> structure;
        if (*lineCount > 0 &&
            !parseLines(lines, *lineCount, buf, *stride, *xc, *yc, *zc, n, *cap, structure))
            return TQ_NATIVE_NO_ROOM;
        Layout l{buf, *stride, *xc, *yc, *zc};
        // Room for the crossings of a few lines without copying every array.
        const int extra = int(std::min<long long>(*cap - n, 4LL * *lineCount + 1024));
        auto plan = [&]() {
            tqn::WorkArray<double> z;
            tqn::WorkArray<double> xy = planOf(l, n, z, extra);
            return std::make_unique<Cdt>(std::move(xy), std::move(z), std::max(*tol, 0.0));
        };
        // The lines go into the triangulation handed in. One whose border is
        // not a single convex loop (boundary contours, holes) cannot be
        // closed around by ghosts: then every point is triangulated again and
        // the given border kept as a constraint.
        std::unique_ptr<Cdt> cdt = plan();
        bool given = cdt->load(tris, nbrs, m, extra);
        if (given) {
            // A pair the triangles do not have as a side is no earlier line.
            for (const auto& [a, b] : earlier) cdt->constrainSide(a, b, Cdt::kStructure);
        } else {
            if (innerLinkMissing(tris, nbrs, m)) return TQ_NATIVE_BAD_INPUT;
            sidesOfTriangles(tris, m, earlier);
            cdt = plan();
            if (!cdt->triangulate()) return TQ_NATIVE_DEGENERATE;
            // The sides without neighbour are the border of the domain to keep.
            for (int t = 0; t < m; ++t)
                for (int k = 0; k < 3; ++k)
                    if (nbrs[3 * t + k] == 0)
                        if (!cdt->insertSegment(tris[3 * t + k] - 1, tris[3 * t + (k + 1) % 3] - 1,
                                                Cdt::kBorder, *cap))
                            return insertFailure(*cdt);
            // The earlier lines go in again before the new ones.
            for (const auto& [a, b] : earlier)
                if (!cdt->insertSegment(a, b, Cdt::kStructure, *cap)) return insertFailure(*cdt);
        }
        std::vector<int> path;
        for (const Line& line : structure)
            if (!insertLine(*cdt, line, Cdt::kStructure, *cap)) return insertFailure(*cdt);
        for (const Line& line : structure) appendPath(*cdt, line, path);
        // Each insertion restores the Delaunay property around it; a fresh
        // triangulation with a border inserted needs the sweep over all sides.
        if (!given) cdt->legalize();
        // Within the given border every triangle is kept; only a line
        // reaching outside it needs the border to tell inside from out.
        int keptSlots, keptGhosts;
        if (!given || !cdt->slotsInOrder(keptSlots, keptGhosts))
            cdt->classify(!given || cdt->grewOutside());
        const Cdt& result = *cdt;
        int code = writeResult(result, buf, *stride, *xc, *yc, *zc, &n, *cap, flags, tris, nbrs,
                               triCount, *triCap);
        if (code) return code;
        *count = n;
        if (chain && chainCount && chainCap) {
            // The chain given in runs on the earlier constrained edges; those
            // that structure lines crossed now run through the crossings.
            std::vector<int> all;
            int have = std::min(std::max(*chainCount, 0), *chainCap);
            for (int i = 0; i < have; ++i) {
                int v = chain[i];
                bool pair = i > 0 && v > 0 && chain[i - 1] > 0 && v <= n && chain[i - 1] <= n;
                if (!pair) {
                    all.push_back(v);
                    continue;
                }
                int a = result.canonical(chain[i - 1] - 1), b = result.canonical(v - 1);
                if (a < 0 || b < 0 || a == b) {
                    all.push_back(v);
                    continue;
                }
                std::vector<int> between;
                result.expandChain(a, b, between);
                for (int w : between) all.push_back(w + 1);
            }
            all.insert(all.end(), path.begin(), path.end());
            // The chain only describes the result: when it does not fit, the
            // caller's chain stays as it was and the triangulation stands.
            if (int(all.size()) <= *chainCap) {
                std::copy(all.begin(), all.end(), chain);
                *chainCount = int(all.size());
            }
        }
        return 0;
    });
}

extern "C" int TQ_J_TS1(int* tris, int* triCount, int* pointCount, int* nbrs, int*, int* triCap) {
    return tqn::guardRoutine([&]() -> int {
        if (!tris || !triCount || !nbrs || *triCount < 0 || (triCap && *triCount > *triCap))
            return TQ_NATIVE_BAD_INPUT;
        if (pointCount)
            for (int i = 0; i < 3 * *triCount; ++i)
                if (tris[i] < 1 || tris[i] > *pointCount) return TQ_NATIVE_BAD_INPUT;
        sortedEdgeNeighbours(tris, *triCount, nbrs);
        return 0;
    });
}

extern "C" int TQ_J_TS2(int* tris, int* triCount, int* nbrs) {
    return tqn::guardRoutine([&]() -> int {
        if (!tris || !triCount || !nbrs || *triCount < 0) return TQ_NATIVE_BAD_INPUT;
        sortedEdgeNeighbours(tris, *triCount, nbrs);
        return 0;
    });
}

extern "C" int TQ_J_LIMMI(int* tris, int* nbrs, int* triCount, int* loops, int* loopCount,
                          int* room, int*) {
    return tqn::guardRoutine([&]() -> int {
        if (!tris || !nbrs || !triCount || !loops || !loopCount || !room || *triCount < 0)
            return TQ_NATIVE_BAD_INPUT;
        int m = *triCount;
        // Border sides, directed as their triangle runs (counter-clockwise
        // around the surface), chained from end to start.
        std::unordered_multimap<int, int> from;
        std::vector<std::pair<int, int>> sides;
        for (int t = 0; t < m; ++t)
            for (int k = 0; k < 3; ++k)
                if (nbrs[3 * t + k] == 0) {
                    from.emplace(tris[3 * t + k], int(sides.size()));
                    sides.push_back({tris[3 * t + k], tris[3 * t + (k + 1) % 3]});
                }
        std::vector<char> used(sides.size(), 0);
        std::vector<int> out;
        for (size_t s = 0; s < sides.size(); ++s) {
            if (used[s]) continue;
            int first = sides[s].first;
            out.push_back(first);
            size_t cur = s;
            while (true) {
                used[cur] = 1;
                int next = sides[cur].second;
                out.push_back(next);
                if (next == first) break;
                auto range = from.equal_range(next);
                size_t found = sides.size();
                for (auto it = range.first; it != range.second; ++it)
                    if (!used[it->second]) found = size_t(it->second);
                if (found == sides.size()) break;  // an open chain on a broken surface
                cur = found;
            }
            out.push_back(0);
        }
        if (int(out.size()) > *room) return TQ_NATIVE_NO_ROOM;
        std::copy(out.begin(), out.end(), loops);
        std::fill(loops + out.size(), loops + *room, 0);
        *loopCount = int(out.size());
        return 0;
    });
}
