#include "internal/triangulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "internal/triangulation_core.h"

// The triangulation's vertices and triangles, the walk, the cavities and
// the insertion of points along the curve; near points settled after it
// are in triangulation_near.cpp, segments in triangulation_segments.cpp.
namespace tqn {
using namespace cdt;
namespace {

// Hilbert index of (x, y) on a 2^16 grid: consecutive keys are neighbours,
// so points taken in key order are found by short walks. Four levels (a hex
// digit of each coordinate) at a time from a table: the curve's turn at each
// level (swap the axes, mirror both) is one of four states, and branching on
// the bits level by level mispredicted on every other one.
struct HilbertTable {
    // [state][x digit][y digit] -> the four levels' quadrants (8 bits), then
    // the state after them.
    uint16_t entry[4 * 256];
    HilbertTable() {
        for (int state0 = 0; state0 < 4; ++state0)
            for (int a = 0; a < 16; ++a)
                for (int b = 0; b < 16; ++b) {
                    int state = state0, quadrants = 0;
                    for (int bit = 3; bit >= 0; --bit) {
                        int rx = (a >> bit) & 1, ry = (b >> bit) & 1;
                        if (state & 1) std::swap(rx, ry);
                        if (state & 2) rx ^= 1, ry ^= 1;
                        quadrants = quadrants << 2 | ((3 * rx) ^ ry);
                        // The lower levels turn: swapped, and mirrored too in
                        // the quadrant right of the start.
                        if (ry == 0) state ^= rx ? 3 : 1;
                    }
                    entry[state0 << 8 | a << 4 | b] = uint16_t(quadrants | state << 8);
                }
    }
};

uint32_t hilbertKey(uint32_t x, uint32_t y) {
    static const HilbertTable table;
    uint32_t d = 0, state = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const uint16_t e = table.entry[state << 8 | ((x >> shift) & 15) << 4 | ((y >> shift) & 15)];
        d = d << 8 | (e & 255);
        state = e >> 8;
    }
    return d;
}

uint64_t splitmix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Cdt::Cdt(WorkArray<double> xy, WorkArray<double> z, double duplicateTolerance)
    : xy_(std::move(xy)), z_(std::move(z)), tol2_(duplicateTolerance * duplicateTolerance) {
    int n = vertexCount();
    canon_ = spare<int>(n);
    vtri_ = spare<int>(n);
    canon_.resize(n);
    for (int i = 0; i < n; ++i) canon_[i] = i;
    vtri_.assign(n, -1);
}

Cdt::~Cdt() {
    for (auto* v : {&canon_, &vtri_, &ext_, &int_, &tv_, &tn_, &free_, &scratch_}) keep(*v);
    keep(xy_);
    keep(z_);
    keep(cons_);
    keep(inside_);
}

int Cdt::addVertex(double x, double y, double zz) {
    xy_.push_back(x);
    xy_.push_back(y);
    if (!z_.empty()) z_.push_back(zz);
    canon_.push_back(vertexCount() - 1);
    vtri_.push_back(-1);
    if (!ext_.empty()) {
        ext_.push_back(vertexCount() - 1);
        int_.push_back(vertexCount() - 1);
    }
    if (scratch_.size() < xy_.size() / 2 + 1) scratch_.resize(xy_.size() / 2 + 1, -1);
    return vertexCount() - 1;
}

int Cdt::newTriangle() {
    if (!free_.empty()) {
        int t = free_.back();
        free_.pop_back();
        return t;
    }
    int t = triangleSlots();
    for (int k = 0; k < 3; ++k) {
        tv_.push_back(kDead);
        tn_.push_back(-1);
    }
    cons_.push_back(0);
    return t;
}

void Cdt::setTri(int t, int a, int b, int c) {
    int* v = &tv_[3 * t];
    v[0] = a;
    v[1] = b;
    v[2] = c;
    if (a >= 0) vtri_[a] = t;
    if (b >= 0) vtri_[b] = t;
    if (c >= 0) vtri_[c] = t;
}

namespace {

// Whether p is in conflict with the triangle of vertices v (a ghost holds
// the infinite vertex, negative) over the points xy: inside its
// circumcircle, or for a ghost strictly beyond its hull side, or on that
// side's line strictly between its ends.
__attribute__((always_inline)) inline bool inConflict(const int* v, const double* xy,
                                                      const double* p) {
    if ((v[0] | v[1] | v[2]) >= 0)
        return insideCircle(xy + 2 * v[0], xy + 2 * v[1], xy + 2 * v[2], p);
    const int k = v[0] < 0 ? 0 : v[1] < 0 ? 1 : 2;
    const double* a = xy + 2 * v[k == 2 ? 0 : k + 1];
    const double* b = xy + 2 * v[k == 0 ? 2 : k - 1];
    const int o = orientationSign(a, b, p);
    if (o != 0) return o > 0;
    const double d = (p[0] - a[0]) * (b[0] - a[0]) + (p[1] - a[1]) * (b[1] - a[1]);
    const double l = (b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]);
    return d > 0 && d < l;
}

}  // namespace

bool Cdt::conflict(int t, const double* p) const {
    return inConflict(&tv_[3 * t], xy_.data(), p);
}

int Cdt::locate(const double* p, int hint) {
    int t = hint;
    if (t < 0 || t >= triangleSlots() || tv_[3 * t] == kDead) {
        t = 0;
        while (tv_[3 * t] == kDead) ++t;
    }
    if (isGhost(t)) {
        const int* v = &tv_[3 * t];
        for (int k = 0; k < 3; ++k)
            if (v[k] == kInf) t = tn_[3 * t + k];
    }
    // The side the walk came in by has p strictly on its inner side, so its
    // test cannot move the walk: it is passed over (-1 before the first step).
    int from = -1;
    // Plain pointers and a local generator: nothing here is stored but the
    // generator's state, once at the end.
    const int* tv = tv_.data();
    const int* tn = tn_.data();
    const double* xy = xy_.data();
    uint64_t rng = rng_;
    static constexpr int kWrap[5] = {0, 1, 2, 0, 1};
    int found = -1;
    for (long steps = 0; steps < kStepLimit; ++steps) {
        const int* v = tv + 3 * size_t(t);
        if ((v[0] | v[1] | v[2]) < 0) {
            found = t;
            break;
        }
        const int* nb = tn + 3 * size_t(t);
        const int start = int(splitmix(rng) % 3);
        bool moved = false;
        for (int i = 0; i < 3 && !moved; ++i) {
            const int k = kWrap[start + i];
            if (nb[k] == from) continue;
            if (orientationSign(xy + 2 * v[kWrap[k + 1]], xy + 2 * v[kWrap[k + 2]], p) < 0) {
                from = t;
                t = nb[k];
                moved = true;
            }
        }
        if (!moved) {
            found = t;
            break;
        }
    }
    rng_ = rng;
    return found;
}

int Cdt::nearestWithinTolerance(const Boundary* sides, size_t count, const double* p) const {
    int best = -1;
    double bestDistance = 0;
    for (size_t i = 0; i < count; ++i) {
        const int c = sides[i].a;
        if (c < 0) continue;
        const double dx = pt(c)[0] - p[0], dy = pt(c)[1] - p[1], d = dx * dx + dy * dy;
        if (d <= tol2_ && (best < 0 || d < bestDistance || (d == bestDistance && c < best))) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

void Cdt::findCavity(const double* p, int seed, int forced) {
    cavity_.clear();
    boundary_.clear();
    stack_.clear();
    stack_.push_back(seed);
    cons_[seed] |= kVisited;
    if (forced >= 0) {
        stack_.push_back(forced);
        cons_[forced] |= kVisited;
    }
    while (!stack_.empty()) {
        int t = stack_.back();
        stack_.pop_back();
        cavity_.push_back(t);
        for (int k = 0; k < 3; ++k) {
            int nb = tn_[3 * t + k];
            if (cons_[nb] & kVisited) continue;
            if (constraintOf(t, k) == 0 && conflict(nb, p)) {
                cons_[nb] |= kVisited;
                stack_.push_back(nb);
                continue;
            }
            // nb's slot facing t is across from its vertex off the shared
            // side: found from the vertices conflict() has just read, not
            // from nb's neighbours, which would be one more miss.
            const int a = tv_[3 * t + (k + 1) % 3], b = tv_[3 * t + (k + 2) % 3];
            const int* w = &tv_[3 * nb];
            const int slot = w[0] != a && w[0] != b ? 0 : w[1] != a && w[1] != b ? 1 : 2;
            boundary_.push_back({a, b, nb, slot, constraintOf(t, k)});
        }
    }
    for (int t : cavity_) cons_[t] &= uint8_t(~kVisited);
}

bool Cdt::insertVertex(int vi, int seed, int forced, int* duplicate) {
    const double* p = pt(vi);
    findCavity(p, seed, forced);
    if (duplicate) {
        *duplicate = nearestWithinTolerance(boundary_.data(), boundary_.size(), p);
        if (*duplicate >= 0) return true;
    }
    // The cavity must be star-shaped from the new vertex; otherwise leave
    // everything as it was.
    for (const Boundary& e : boundary_)
        if (e.a >= 0 && e.b >= 0 && orientationSign(pt(e.a), pt(e.b), p) <= 0) return false;
    for (int t : cavity_) {
        tv_[3 * t] = kDead;
        free_.push_back(t);
    }
    if (scratch_.size() < size_t(vertexCount() + 1)) scratch_.resize(vertexCount() + 1, -1);
    std::vector<int>& created = created_;
    created.clear();
    for (const Boundary& e : boundary_) {
        int t = newTriangle();
        setTri(t, e.a, e.b, vi);
        cons_[t] = uint8_t(e.bits << 2);
        tn_[3 * t + 2] = e.outer;
        tn_[3 * e.outer + e.outerSlot] = t;
        scratch_[e.a + 1] = t;
        created.push_back(t);
    }
    for (int t : created) {
        int u = scratch_[tv_[3 * t + 1] + 1];
        tn_[3 * t] = u;
        tn_[3 * u + 1] = t;
    }
    last_ = created.front();
    for (int t : created)
        if (isReal(t)) last_ = t;
    return true;
}

// Why the cavity needs no check: across a side a-b from a triangle in
// conflict to one that is not, both circles pass through a and b, and the
// side being locally Delaunay, the first circle holds the second on its own
// side of the line a-b and the second the first beyond it; on the line they
// hold the same points (strictly between a and b). So p lies strictly on
// the inner side of a-b. A ghost beyond a hull side a-b is in conflict with
// the points strictly outside the side and those on its line strictly
// between a and b. A ghost in conflict whose real neighbour is not: p on
// that line would be inside the neighbour's circle too, so p is strictly
// outside, on the ghost's inner side of a-b. A real triangle in conflict
// whose ghost is not: the points of the line beyond a and b are outside its
// circle, so p is strictly inside the hull side.
bool Cdt::insertPlain(int vi, int seed, int& duplicate) {
    // Room for the cavities of all but the rarest points (a handful of
    // triangles each); a larger one is left to insertVertex().
    constexpr int kRoom = 128;
    int cavity[kRoom], stack[kRoom], made[kRoom + 2];
    Boundary side[kRoom + 2];
    // Plain pointers: the marks are byte stores, which may alias anything
    // and would otherwise have every array looked up again after each.
    int* tv = tv_.data();
    int* tn = tn_.data();
    uint8_t* cons = cons_.data();
    const double* xy = xy_.data();
    const double* p = xy + 2 * size_t(vi);
    int top = 0, marked = 1, c = 0, s = 0;
    bool full = false;
    stack[top++] = seed;
    cons[seed] |= kVisited;
    while (top > 0 && !full) {
        const int t = stack[--top];
        cavity[c++] = t;
        for (int k = 0; k < 3; ++k) {
            const int nb = tn[3 * t + k];
            if (cons[nb] & kVisited) continue;
            const int* w = tv + 3 * size_t(nb);
            if (inConflict(w, xy, p)) {
                if (marked == kRoom) {
                    full = true;
                    break;
                }
                cons[nb] |= kVisited;
                ++marked;
                stack[top++] = nb;
                continue;
            }
            if (s == kRoom + 2) {
                full = true;
                break;
            }
            const int a = tv[3 * t + (k == 2 ? 0 : k + 1)], b = tv[3 * t + (k == 0 ? 2 : k - 1)];
            const int slot = w[0] != a && w[0] != b ? 0 : w[1] != a && w[1] != b ? 1 : 2;
            side[s++] = {a, b, nb, slot, 0};
        }
    }
    for (int i = 0; i < c; ++i) cons[cavity[i]] &= uint8_t(~kVisited);
    for (int i = 0; i < top; ++i) cons[stack[i]] &= uint8_t(~kVisited);
    // A cavity is a disk, with two sides more than triangles; anything else
    // (or slots already free) goes the general way, which numbers them alike.
    if (full || s < c || !free_.empty()) return false;
    duplicate = nearestWithinTolerance(side, size_t(s), p);
    if (duplicate >= 0) return true;
    // The new triangles take the cavity's slots, the last first, as
    // newTriangle() takes them from the free list, then new slots.
    const size_t slots = tv_.size() / 3;
    if (s > c) {
        // Every slot taken is written in full below.
        for (int i = c; i < s; ++i) {
            for (int k = 0; k < 3; ++k) {
                tv_.push_back(kDead);
                tn_.push_back(-1);
            }
            cons_.push_back(0);
        }
        tv = tv_.data();
        tn = tn_.data();
        cons = cons_.data();
    }
    int* vtri = vtri_.data();
    int* scratch = scratch_.data();
    for (int i = 0; i < s; ++i) {
        const int t = i < c ? cavity[c - 1 - i] : int(slots) + (i - c);
        const Boundary& e = side[i];
        made[i] = t;
        int* v = tv + 3 * size_t(t);
        v[0] = e.a;
        v[1] = e.b;
        v[2] = vi;
        if (e.a >= 0) vtri[e.a] = t;
        if (e.b >= 0) vtri[e.b] = t;
        vtri[vi] = t;
        cons[t] = 0;
        tn[3 * t + 2] = e.outer;
        tn[3 * e.outer + e.outerSlot] = t;
        scratch[e.a + 1] = t;
    }
    last_ = made[0];
    for (int i = 0; i < s; ++i) {
        const int t = made[i];
        const int u = scratch[tv[3 * t + 1] + 1];
        tn[3 * t] = u;
        tn[3 * u + 1] = t;
        if ((tv[3 * t] | tv[3 * t + 1]) >= 0) last_ = t;
    }
    return true;
}

namespace {

// Sorts curve keys (key in the high half, input number in the low) by key,
// then by place, then by input number. Radix passes over the key keep equal
// keys in input order (the order they were made in); only runs of equal
// keys, rare but for points very close together, are then sorted by place.
void sortByCurve(WorkArray<uint64_t>& keys, const double* in) {
    auto before = [in](uint64_t a, uint64_t b) {
        if (a >> 32 != b >> 32) return a < b;
        size_t ea = uint32_t(a), eb = uint32_t(b);
        if (in[2 * ea] != in[2 * eb]) return in[2 * ea] < in[2 * eb];
        if (in[2 * ea + 1] != in[2 * eb + 1]) return in[2 * ea + 1] < in[2 * eb + 1];
        return ea < eb;
    };
    const size_t n = keys.size();
    constexpr size_t kRadixFrom = 4096;
    if (n < kRadixFrom) {
        std::sort(keys.begin(), keys.end(), before);
        return;
    }
    // Three passes of 11 bits cover the 32 bits of a key.
    constexpr int kBits = 11, kPasses = 3;
    constexpr size_t kBuckets = size_t(1) << kBits;
    std::vector<uint32_t> counts(kPasses * kBuckets, 0);
    for (uint64_t k : keys)
        for (int p = 0; p < kPasses; ++p)
            ++counts[p * kBuckets + ((k >> (32 + kBits * p)) & (kBuckets - 1))];
    WorkArray<uint64_t> other = spare<uint64_t>(n);
    other.resize(n);
    uint64_t* from = keys.data();
    uint64_t* to = other.data();
    for (int p = 0; p < kPasses; ++p) {
        uint32_t* c = &counts[p * kBuckets];
        uint32_t at = 0;
        for (size_t b = 0; b < kBuckets; ++b) {
            const uint32_t here = c[b];
            c[b] = at;
            at += here;
        }
        const int shift = 32 + kBits * p;
        for (size_t i = 0; i < n; ++i) to[c[(from[i] >> shift) & (kBuckets - 1)]++] = from[i];
        std::swap(from, to);
    }
    // An odd number of passes leaves the result in the other array.
    keys.swap(other);
    keep(other);
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && keys[j] >> 32 == keys[i] >> 32) ++j;
        if (j - i > 1) std::sort(keys.begin() + i, keys.begin() + j, before);
        i = j;
    }
}

}  // namespace

bool Cdt::triangulate(bool plain) {
    int n = vertexCount();
    if (n < 3) return false;
    scratch_ = spare<int>(n + 1);
    scratch_.assign(n + 1, -1);
    // Room for every triangle of the final triangulation (2n plus the hull
    // and ghosts), so the arrays never move while points are inserted.
    size_t expected = 2 * size_t(n) + 64;
    tv_ = spare<int>(3 * expected);
    tn_ = spare<int>(3 * expected);
    cons_ = spare<uint8_t>(expected);
    double minx = std::numeric_limits<double>::max(), miny = minx, maxx = -minx, maxy = -minx;
    for (int i = 0; i < n; ++i) {
        minx = std::min(minx, xy_[2 * i]);
        maxx = std::max(maxx, xy_[2 * i]);
        miny = std::min(miny, xy_[2 * i + 1]);
        maxy = std::max(maxy, xy_[2 * i + 1]);
    }
    // One scale for both axes: a long narrow site (a road's corridor)
    // stretched to fill the curve's square would have points next on the
    // curve far apart along the site, and every walk between them long.
    const double extent = std::max(maxx - minx, maxy - miny);
    const double sx = extent > 0 ? 65535.0 / extent : 0, sy = sx;
    // Internal numbers follow a Hilbert curve, so that vertices close in the
    // plane are close in memory whatever the order of the input. The one sort
    // also brings exactly equal points together (equal keys, then by place
    // and input number): the lowest input number stands for all of them.
    {
        // Curve key in the high half, input number in the low.
        WorkArray<uint64_t> byCurve = spare<uint64_t>(n);
        for (int i = 0; i < n; ++i) {
            uint32_t hx = uint32_t((xy_[2 * i] - minx) * sx),
                     hy = uint32_t((xy_[2 * i + 1] - miny) * sy);
            byCurve.push_back(uint64_t(hilbertKey(hx, hy)) << 32 | uint32_t(i));
        }
        sortByCurve(byCurve, xy_.data());
        ext_ = spare<int>(n);
        int_ = spare<int>(n);
        ext_.resize(n);
        int_.resize(n);
        WorkArray<double> xy = spare<double>(2 * size_t(n)), z = spare<double>(z_.size());
        xy.resize(2 * size_t(n));
        z.resize(z_.size());
        sharedKeys_.clear();
        for (int k = 0; k < n; ++k) {
            int e = int(uint32_t(byCurve[k]));
            ext_[k] = e;
            int_[e] = k;
            xy[2 * k] = xy_[2 * e];
            xy[2 * k + 1] = xy_[2 * e + 1];
            if (!z_.empty()) z[k] = z_[e];
            if (k > 0 && xy[2 * k] == xy[2 * k - 2] && xy[2 * k + 1] == xy[2 * k - 1])
                canon_[k] = canon_[k - 1];
            if (k > 0 && byCurve[k] >> 32 == byCurve[k - 1] >> 32) {
                if (sharedKeys_.empty() || sharedKeys_.back().second != k)
                    sharedKeys_.push_back({k - 1, k});
                ++sharedKeys_.back().second;
            }
        }
        xy_.swap(xy);
        z_.swap(z);
        keep(xy);
        keep(z);
        keep(byCurve);
    }
    settleNearInCells(minx, miny, sx);
    std::vector<int> merged;
    if (!insertPoints(plain, merged)) return false;
    // Near points a cell of the curve does not settle are rare: only they
    // cost more.
    return merged.empty() || keepFirstOfNear(plain, merged);
}

void Cdt::settleNearInCells(double minx, double miny, double scale) {
    // Larger cells are left whole to keepFirstOfNear(): the rule here is
    // applied pair by pair.
    constexpr size_t kLargestCell = 32;
    // Within this share of a cell's side of its sides (the tolerance, and
    // the rounding of the scaled coordinates, of the order of 65536 units
    // in the last place), a point may be near one of another cell.
    const double margin = std::sqrt(tol2_) * scale + 1e-9;
    if (!(margin < 0.5)) return;
    auto inside = [&](int v) {
        const double hx = (pt(v)[0] - minx) * scale, hy = (pt(v)[1] - miny) * scale;
        const double fx = hx - std::floor(hx), fy = hy - std::floor(hy);
        return fx > margin && fx < 1 - margin && fy > margin && fy < 1 - margin;
    };
    auto near = [this](int a, int b) {
        const double dx = pt(a)[0] - pt(b)[0], dy = pt(a)[1] - pt(b)[1];
        return dx * dx + dy * dy <= tol2_;
    };
    std::vector<int> points, nearOnes, keptAt;
    for (const auto& [from, to] : sharedKeys_) {
        points.clear();
        for (int i = from; i < to; ++i)
            if (canon_[i] == i) points.push_back(i);
        if (points.size() < 2 || points.size() > kLargestCell) continue;
        // The points near another of the cell; none may be near one of
        // another cell, whose points are not all known here.
        nearOnes.clear();
        for (int a : points)
            for (int b : points)
                if (a != b && near(a, b)) {
                    nearOnes.push_back(a);
                    break;
                }
        if (nearOnes.empty() || !std::all_of(nearOnes.begin(), nearOnes.end(), inside)) continue;
        // In input order, each gives way to the lowest-numbered earlier one
        // kept within the tolerance: it is then never inserted.
        std::sort(nearOnes.begin(), nearOnes.end(), [this](int a, int b) { return ex(a) < ex(b); });
        keptAt.assign(nearOnes.size(), -1);
        for (size_t k = 0; k < nearOnes.size(); ++k) {
            for (size_t j = 0; j < k && keptAt[k] < 0; ++j)
                if (keptAt[j] == nearOnes[j] && near(nearOnes[j], nearOnes[k]))
                    keptAt[k] = nearOnes[j];
            if (keptAt[k] < 0) keptAt[k] = nearOnes[k];
        }
        // The points given with exactly its place stand for the point kept too.
        for (size_t k = 0; k < nearOnes.size(); ++k) {
            const int v = nearOnes[k];
            if (keptAt[k] == v) continue;
            for (int e = v + 1; e < to && canon_[e] == v; ++e) canon_[e] = keptAt[k];
            canon_[v] = keptAt[k];
        }
    }
}

bool Cdt::insertPoints(bool plain, std::vector<int>& merged) {
    const int n = vertexCount();
    // Biased randomized insertion order: random rounds (each holds about
    // seven eighths of what is left), each taken along the curve; a counting
    // pass over the rounds, so the curve order within each stays without a
    // sort.
    WorkArray<int> order;
    struct KeepOnExit {
        WorkArray<int>& v;
        ~KeepOnExit() { keep(v); }
    } keepOrder{order};
    {
        // A point falls in the last round with probability 7/8, in the one
        // before with 7/64, and so on: each round sweeps the whole
        // triangulation along the curve, and fewer sweeps keep the triangles
        // a sweep meets close together in memory (rounds of half of what is
        // left took 15 % longer at a million points).
        constexpr int kRounds = 14;
        WorkArray<uint8_t> round = spare<uint8_t>(n);
        round.resize(n);
        std::vector<int> start(kRounds + 1, 0);
        uint64_t seed = 12345;
        for (int i = 0; i < n; ++i) {
            if (canon_[i] != i) continue;
            uint64_t r = splitmix(seed);
            int level = __builtin_ctzll(r | (1ull << 39)) / 3;
            round[i] = uint8_t(kRounds - 1 - level);
            ++start[round[i] + 1];
        }
        for (int r = 0; r < kRounds; ++r) start[r + 1] += start[r];
        // Points that share a curve key (near points nearly always do) go
        // in as the input orders them: the rounds drawn for them are dealt
        // out earliest first in that order, and within a round they are
        // taken in that order. The later of two near points then merges
        // with the earlier, which stays, and nothing has to be undone for
        // the first to be kept (see keepFirstOfNear()).
        std::vector<int> inRun, rounds;
        auto byInput = [this](int a, int b) { return ex(a) < ex(b); };
        for (const auto& [from, to] : sharedKeys_) {
            inRun.clear();
            rounds.clear();
            for (int i = from; i < to; ++i)
                if (canon_[i] == i) {
                    inRun.push_back(i);
                    rounds.push_back(round[i]);
                }
            std::sort(inRun.begin(), inRun.end(), byInput);
            std::sort(rounds.begin(), rounds.end());
            for (size_t k = 0; k < inRun.size(); ++k) round[inRun[k]] = uint8_t(rounds[k]);
        }
        order = spare<int>(start[kRounds]);
        order.resize(start[kRounds]);
        auto place = [&](int i) {
            if (canon_[i] == i) order[start[round[i]]++] = i;
        };
        auto run = sharedKeys_.begin();
        for (int i = 0; i < n; ++i) {
            if (run == sharedKeys_.end() || i < run->first) {
                place(i);
                continue;
            }
            inRun.assign(size_t(run->second - run->first), 0);
            std::iota(inRun.begin(), inRun.end(), run->first);
            std::sort(inRun.begin(), inRun.end(), byInput);
            for (int k : inRun) place(k);
            i = run->second - 1;
            ++run;
        }
        keep(round);
    }
    if (order.size() < 3) return false;
    // First triangle: the first three non-collinear points none of which
    // lies within the duplicate tolerance of another (those passed over are
    // inserted, or merged, in turn). Where every point off the line of the
    // first two lies within the tolerance of one of them, the first point
    // off it is tried in the first one's place: it may be the one kept.
    auto apart = [this](int a, int b) {
        const double dx = pt(a)[0] - pt(b)[0], dy = pt(a)[1] - pt(b)[1];
        return (dx != 0 || dy != 0) && dx * dx + dy * dy > tol2_;
    };
    int i0 = -1, i1 = -1, i2 = -1;
    double o = 0;
    auto firstTriangle = [&](int from) {
        i0 = from;
        i1 = i2 = -1;
        for (int c : order) {
            if (i1 < 0) {
                if (apart(c, i0)) i1 = c;
                continue;
            }
            if (!apart(c, i0) || !apart(c, i1)) continue;
            o = orient2d(pt(i0), pt(i1), pt(c));
            if (o != 0) {
                i2 = c;
                return true;
            }
        }
        return false;
    };
    if (!firstTriangle(order[0])) {
        if (i1 < 0) return false;
        auto off = std::find_if(order.begin(), order.end(),
                                [&](int c) { return orient2d(pt(i0), pt(i1), pt(c)) != 0; });
        if (off == order.end() || !firstTriangle(*off)) return false;
    }
    if (o < 0) std::swap(i1, i2);
    int t0 = newTriangle(), g0 = newTriangle(), g1 = newTriangle(), g2 = newTriangle();
    setTri(t0, i0, i1, i2);
    setTri(g0, i2, i1, kInf);  // across the edge opposite i0
    setTri(g1, i0, i2, kInf);  // opposite i1
    setTri(g2, i1, i0, kInf);  // opposite i2
    int nb0[3] = {g0, g1, g2};
    std::copy(nb0, nb0 + 3, &tn_[3 * t0]);
    // Ghost (a, b, inf): slot 2 faces the real triangle, slot 0 the ghost
    // sharing b, slot 1 the ghost sharing a.
    int g0n[3] = {g2, g1, t0}, g1n[3] = {g0, g2, t0}, g2n[3] = {g1, g0, t0};
    std::copy(g0n, g0n + 3, &tn_[3 * g0]);
    std::copy(g1n, g1n + 3, &tn_[3 * g1]);
    std::copy(g2n, g2n + 3, &tn_[3 * g2]);
    last_ = t0;
    for (int v : order) {
        if (v == i0 || v == i1 || v == i2) continue;
        const double* p = pt(v);
        int t = locate(p, last_);
        if (t < 0) return false;
        // Left out when it fails: never happens with exact tests.
        int dup = -1;
        if (!(plain && insertPlain(v, t, dup)) && !insertVertex(v, t, -1, &dup))
            canon_[v] = -1;
        else if (dup >= 0) {
            canon_[v] = dup;
            merged.push_back(v);
        }
    }
    return true;
}

}  // namespace tqn
