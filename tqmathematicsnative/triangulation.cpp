#include "tqmathematicsnative/triangulation.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <deque>
#include <limits>
#include <numeric>
#include <unordered_map>

#include <sys/mman.h>

#include "tqmathematicsnative/predicates.h"

namespace tqn {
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

// Number of edge flips or walk steps after which a constraint insertion is
// declared stuck; exact predicates make this unreachable for valid input.
constexpr long kStepLimit = 200000000;
// Distance, in rounding units of the coordinates' size, within which a vertex
// counts as on a segment: a crossing point is rounded once from the two
// segments as given and lies within about one unit of both.
constexpr double kOnSegmentUnits = 16 * DBL_EPSILON;

// Triangles ahead whose coordinates are asked for while taking over a
// triangulation.
constexpr int kLoadAhead = 16;

// Whether a, b, c turn strictly counter-clockwise: the plain determinant
// where its rounding error bound (the one the exact test applies first)
// already decides, else the exact test.
inline bool counterClockwise(const double* a, const double* b, const double* c) {
    constexpr double kBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
    double l = (a[0] - c[0]) * (b[1] - c[1]), r = (a[1] - c[1]) * (b[0] - c[0]);
    double det = l - r;
    if (det > 0 && det >= kBound * (std::fabs(l) + std::fabs(r))) return true;
    return orient2d(a, b, c) > 0;
}

// The signs of the two tests where the insertion loop asks them, inline:
// the plain determinant where its error bound (the exact tests' own first
// stage) already decides, which is nearly always, else the exact test.
inline int orientationSign(const double* a, const double* b, const double* c) {
    constexpr double kBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
    const double l = (a[0] - c[0]) * (b[1] - c[1]), r = (a[1] - c[1]) * (b[0] - c[0]);
    const double det = l - r, bound = kBound * (std::fabs(l) + std::fabs(r));
    if (det > bound) return 1;
    if (-det > bound) return -1;
    const double o = orient2d(a, b, c);
    return (o > 0) - (o < 0);
}

inline bool insideCircle(const double* a, const double* b, const double* c, const double* d) {
    constexpr double kBound = (10.0 + 96.0 * 0x1p-53) * 0x1p-53;
    const double adx = a[0] - d[0], bdx = b[0] - d[0], cdx = c[0] - d[0];
    const double ady = a[1] - d[1], bdy = b[1] - d[1], cdy = c[1] - d[1];
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    const double cdxady = cdx * ady, adxcdy = adx * cdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady;
    const double alift = adx * adx + ady * ady, blift = bdx * bdx + bdy * bdy,
                 clift = cdx * cdx + cdy * cdy;
    const double det =
        alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    const double bound = kBound * permanent;
    if (det > bound) return true;
    if (-det > bound) return false;
    return incircle(a, b, c, d) > 0;
}

// Arrays smaller than this are not worth keeping; no more than kKept of a
// type are kept, the smallest dropped first.
constexpr size_t kKeepFrom = size_t(1) << 16;
constexpr size_t kKept = 12;

// What stays kept on a thread once a routine has ended: enough for the
// flags a contour tracing reuses level after level at a million points, not
// the arrays of a whole triangulation.
constexpr size_t kKeptAfterCall = size_t(6) << 20;

template <class T>
std::vector<WorkArray<T>>& kept() {
    thread_local std::vector<WorkArray<T>> arrays;
    return arrays;
}

// Mapped arrays beyond what stays kept are given back to the system lazily:
// their pages are the system's to take whenever it wants memory, and until
// it does, the next large call finds them without touching fresh memory
// (which costs more than the triangulation itself where the machine is
// virtual). No more than kKept of a type, the smallest dropped first.
template <class T>
std::vector<WorkArray<T>>& givenBack() {
    thread_local std::vector<WorkArray<T>> arrays;
    return arrays;
}

// The smallest array of the list with room for n, or the list's size.
template <class T>
size_t smallestWithRoom(const std::vector<WorkArray<T>>& arrays, size_t n) {
    size_t best = arrays.size();
    for (size_t i = 0; i < arrays.size(); ++i)
        if (arrays[i].capacity() >= n &&
            (best == arrays.size() || arrays[i].capacity() < arrays[best].capacity()))
            best = i;
    return best;
}

// Moves v to the list, dropping the smallest when it holds more than kKept.
template <class T>
void addBounded(std::vector<WorkArray<T>>& arrays, WorkArray<T>&& v) {
    arrays.push_back(std::move(v));
    if (arrays.size() > kKept) {
        auto smallest = std::min_element(arrays.begin(), arrays.end(), [](auto& a, auto& b) {
            return a.capacity() < b.capacity();
        });
        arrays.erase(smallest);
    }
}

// The largest kept array of the type, with its size in bytes.
template <class T>
size_t largestKept(size_t& index) {
    auto& arrays = kept<T>();
    size_t best = 0;
    index = arrays.size();
    for (size_t i = 0; i < arrays.size(); ++i)
        if (workBytes(arrays[i].capacity() * sizeof(T)) > best) {
            best = workBytes(arrays[i].capacity() * sizeof(T));
            index = i;
        }
    return best;
}

template <class T>
size_t keptBytesOf() {
    size_t bytes = 0;
    for (const auto& v : kept<T>()) bytes += workBytes(v.capacity() * sizeof(T));
    return bytes;
}

size_t keptArrayBytes() {
    return keptBytesOf<int>() + keptBytesOf<double>() + keptBytesOf<uint8_t>() +
           keptBytesOf<uint64_t>();
}

// Mapped arrays: a 2 MB page is zeroed in one fault where 4 KB pages take
// 512, and each fault costs far more than zeroing its page.
constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kMappedFrom = size_t(1) << 20;

size_t roundToLargePages(size_t bytes) {
    return (bytes + kLargePage - 1) & ~(kLargePage - 1);
}

}  // namespace

size_t workBytes(size_t bytes) {
    return bytes < kMappedFrom ? bytes : roundToLargePages(bytes);
}

void* allocateWork(size_t bytes) {
    if (bytes < kMappedFrom) return ::operator new(bytes);
    if (bytes > (size_t(1) << 46)) throw std::bad_alloc();
    const size_t size = roundToLargePages(bytes);
    // Mapped a large page more than needed, then cut to a 2 MB boundary.
    void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const auto aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    const size_t after = start + size + kLargePage - (aligned + size);
    if (after > 0) munmap(reinterpret_cast<void*>(aligned + size), after);
    // Only advice: where large pages are not given, 4 KB pages come.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void releaseWork(void* data, size_t bytes) {
    if (!data) return;
    if (bytes < kMappedFrom) {
        ::operator delete(data);
        return;
    }
    munmap(data, roundToLargePages(bytes));
}

namespace {

// Takes the kept array i out of use: a mapped one is given back lazily, one
// from the heap (or one the system refuses to take lazily) is released.
template <class T>
void giveBack(size_t i) {
    auto& arrays = kept<T>();
    WorkArray<T> v;
    v.swap(arrays[i]);
    arrays.erase(arrays.begin() + i);
    const size_t bytes = v.capacity() * sizeof(T);
    if (bytes >= kMappedFrom && madvise(v.data(), workBytes(bytes), MADV_FREE) == 0)
        addBounded(givenBack<T>(), std::move(v));
}

}  // namespace

void trimKeptArrays() {
    // The largest go first: they are the ones a single large call left.
    for (size_t total = keptArrayBytes(); total > kKeptAfterCall;) {
        size_t i[4];
        size_t bytes[4] = {largestKept<int>(i[0]), largestKept<double>(i[1]),
                           largestKept<uint8_t>(i[2]), largestKept<uint64_t>(i[3])};
        int type = int(std::max_element(bytes, bytes + 4) - bytes);
        if (bytes[type] == 0) break;
        if (type == 0) giveBack<int>(i[0]);
        if (type == 1) giveBack<double>(i[1]);
        if (type == 2) giveBack<uint8_t>(i[2]);
        if (type == 3) giveBack<uint64_t>(i[3]);
        total -= bytes[type];
    }
}

template <class T>
WorkArray<T> spare(size_t n) {
    WorkArray<T> v;
    // One kept, else one given back that the system may not have taken yet
    // (a page it took comes back as a fresh one when written).
    for (auto* arrays : {&kept<T>(), &givenBack<T>()}) {
        const size_t best = smallestWithRoom(*arrays, n);
        if (best == arrays->size()) continue;
        v.swap((*arrays)[best]);
        arrays->erase(arrays->begin() + best);
        break;
    }
    v.clear();
    // An eighth more than asked, so that a later call a little larger (a few
    // crossings or appended points more) still finds it big enough, and all
    // of the pages it takes up.
    if (v.capacity() < n) v.reserve(workBytes((n + n / 8 + 1024) * sizeof(T)) / sizeof(T));
    return v;
}

template <class T>
void keep(WorkArray<T>& v) {
    if (v.capacity() < kKeepFrom) return;
    v.clear();
    addBounded(kept<T>(), std::move(v));
    v = WorkArray<T>();
}

template WorkArray<int> spare<int>(size_t);
template WorkArray<double> spare<double>(size_t);
template WorkArray<uint8_t> spare<uint8_t>(size_t);
template WorkArray<uint64_t> spare<uint64_t>(size_t);
template void keep<int>(WorkArray<int>&);
template void keep<double>(WorkArray<double>&);
template void keep<uint8_t>(WorkArray<uint8_t>&);
template void keep<uint64_t>(WorkArray<uint64_t>&);

size_t SideMap::slot(uint64_t key) const {
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    size_t mask = keys_.size() - 1, i = size_t(h >> 20) & mask;
    while (keys_[i] != key && keys_[i] != kEmpty) i = (i + 1) & mask;
    return i;
}

void SideMap::grow(size_t slots) {
    std::vector<uint64_t> keys(slots, kEmpty);
    std::vector<int> values(keys.size());
    keys.swap(keys_);
    values.swap(values_);
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] != kEmpty) {
            size_t j = slot(keys[i]);
            keys_[j] = keys[i];
            values_[j] = values[i];
        }
}

void SideMap::reserve(size_t count) {
    size_t slots = 64;
    while (slots < 2 * count) slots *= 2;
    if (slots > keys_.size()) grow(slots);
}

void SideMap::set(uint64_t key, int value) {
    // At most half full: probes stay short.
    if (2 * (used_ + 1) > keys_.size()) grow(std::max<size_t>(64, 2 * keys_.size()));
    size_t i = slot(key);
    if (keys_[i] == kEmpty) {
        keys_[i] = key;
        ++used_;
    }
    values_[i] = value;
}

int SideMap::find(uint64_t key) const {
    if (keys_.empty()) return -1;
    size_t i = slot(key);
    return keys_[i] == key ? values_[i] : -1;
}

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

// Why the points to look at are few: of two points within the tolerance
// that both stood for themselves, the later one inserted would have met the
// earlier as the nearest corner of its cavity and been merged; so every
// near pair holds a merged point. And a vertex within the tolerance of a
// merged point is a corner of that point's cavity: no other vertex lies in
// the circle over the two as diameter (each would be within the tolerance of
// the vertex, as no two vertices are), so they are Delaunay neighbours.
bool Cdt::keepFirstOfNear(bool plain, std::vector<int>& merged) {
    const int n = vertexCount();
    auto near = [this](int v, const double* p) {
        const double dx = pt(v)[0] - p[0], dy = pt(v)[1] - p[1];
        return dx * dx + dy * dy <= tol2_;
    };
    // Each is found a step or two from the vertex it was merged with. All
    // is done along the curve (internal numbers), so that the walks are
    // short and the memory touched stays close together: taken in input
    // order, every point was a cache miss or several at a million points.
    std::sort(merged.begin(), merged.end());
    std::vector<int> involved(merged);
    for (int m : merged) {
        const double* p = pt(m);
        const int t = locate(p, vtri_[canon_[m]]);
        if (t < 0) return false;
        findCavity(p, t, -1);
        for (const Boundary& e : boundary_)
            if (e.a >= 0 && near(e.a, p)) involved.push_back(e.a);
    }
    std::sort(involved.begin(), involved.end());
    involved.erase(std::unique(involved.begin(), involved.end()), involved.end());
    // A grid over them of cells twice the tolerance wide (cells that share
    // a key only hold more points to measure): the points near p lie in the
    // two by two cells nearest it, each point's near ones asked for once.
    const size_t count = involved.size();
    std::vector<int> nextInCell(count, -1);
    SideMap cells;
    cells.reserve(count);
    const double side = 2 * (tol2_ > 0 ? std::sqrt(tol2_) : 1.0);
    auto cell = [side](double v) { return std::clamp(std::floor(v / side), -4e18, 4e18); };
    auto key = [](int64_t cx, int64_t cy) {
        return (uint64_t(cx) * 0x9E3779B97F4A7C15ull ^ uint64_t(cy)) >> 1;
    };
    for (size_t i = 0; i < count; ++i) {
        const double* p = pt(involved[i]);
        const uint64_t k = key(int64_t(cell(p[0])), int64_t(cell(p[1])));
        nextInCell[i] = cells.find(k);
        cells.set(k, int(i));
    }
    // The points near p (itself included) into `out`.
    auto nearOf = [&](const double* p, std::vector<int>& out) {
        const double fx = cell(p[0]), fy = cell(p[1]);
        // The neighbouring column and row on p's side of its cell's middle;
        // both where p is at the middle within the quotient's rounding.
        auto span = [](double at, double whole, int64_t& from, int64_t& to) {
            const double f = at - whole;
            const double slack = std::max(1e-6, 4 * std::fabs(at) * DBL_EPSILON);
            from = int64_t(whole) - (f < 0.5 + slack ? 1 : 0);
            to = int64_t(whole) + (f > 0.5 - slack ? 1 : 0);
        };
        int64_t x0, x1, y0, y1;
        span(p[0] / side, fx, x0, x1);
        span(p[1] / side, fy, y0, y1);
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y)
                for (int j = cells.find(key(x, y)); j >= 0; j = nextInCell[size_t(j)])
                    if (near(involved[size_t(j)], p)) out.push_back(j);
    };
    // The points near one another fall into groups no point of which is
    // near a point of another: each group is settled on its own, in input
    // order, each point giving way to the lowest-numbered earlier one kept
    // within the tolerance (as the input taken as a whole would have it).
    // keptAt: the point given way to (itself when kept); kUngrouped, or
    // kUnsettled while its group is settled.
    constexpr int kUngrouped = -2, kUnsettled = -1;
    std::vector<int> keptAt(count, kUngrouped), group, order, nearIn;
    // Of each member of the group, where its near ones begin in nearIn.
    std::vector<size_t> nearFrom;
    // A vertex that gives way does so to a point that is not one (no two
    // vertices are near), and moves there: nearly always within its own
    // triangles. Where it cannot (another vertex gave way to the point
    // already, or the hull would change), the point goes in beside it and
    // it comes out. A point kept that no vertex gave way to goes in as any
    // other. Should any of it fail (the points kept lie on one line), the
    // points kept are triangulated afresh, every group still settled.
    bool local = true;
    for (size_t s = 0; s < count; ++s) {
        if (keptAt[s] != kUngrouped) continue;
        group.assign(1, int(s));
        keptAt[s] = kUnsettled;
        nearIn.clear();
        nearFrom.clear();
        for (size_t g = 0; g < group.size(); ++g) {
            nearFrom.push_back(nearIn.size());
            nearOf(pt(involved[size_t(group[g])]), nearIn);
            for (size_t k = nearFrom.back(); k < nearIn.size(); ++k) {
                const int j = nearIn[k];
                if (keptAt[size_t(j)] != kUngrouped) continue;
                keptAt[size_t(j)] = kUnsettled;
                group.push_back(j);
            }
        }
        nearFrom.push_back(nearIn.size());
        // The members by input number (their places in the group).
        order.resize(group.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return ex(involved[size_t(group[size_t(a)])]) < ex(involved[size_t(group[size_t(b)])]);
        });
        for (int m : order) {
            int first = -1;
            for (size_t k = nearFrom[size_t(m)]; k < nearFrom[size_t(m) + 1]; ++k) {
                const int j = nearIn[k];
                if (keptAt[size_t(j)] == j &&
                    (first < 0 || ex(involved[size_t(j)]) < ex(involved[size_t(first)])))
                    first = j;
            }
            const int i = group[size_t(m)];
            keptAt[size_t(i)] = first < 0 ? i : first;
        }
        for (int& m : order) m = group[size_t(m)];
        for (size_t k = 0; k < order.size() && local; ++k) {
            const int i = order[k];
            const int r = involved[size_t(i)], a = involved[size_t(keptAt[size_t(i)])];
            if (a == r || vtri_[r] < 0 || moveVertex(r, a)) continue;
            if (vtri_[a] < 0) {
                const int t = locate(pt(a), last_);
                local = t >= 0 && insertVertex(a, t, -1);
            }
            local = local && removeVertex(r);
        }
        for (size_t k = 0; k < order.size() && local; ++k) {
            const int i = order[k];
            const int v = involved[size_t(i)];
            if (keptAt[size_t(i)] != i || vtri_[v] >= 0) continue;
            const int t = locate(pt(v), last_);
            int dup = -1;
            local = t >= 0 && insertVertex(v, t, -1, &dup) && dup < 0;
        }
        // Each point, and the points given with exactly its place (the
        // curve's order put them right after it), stand for the point kept.
        for (int i : group) {
            const int v = involved[size_t(i)], kept = involved[size_t(keptAt[size_t(i)])];
            for (int e = v + 1;
                 e < n && canon_[e] == v && pt(e)[0] == pt(v)[0] && pt(e)[1] == pt(v)[1]; ++e)
                canon_[e] = kept;
            canon_[v] = kept;
        }
    }
    if (local) return true;
    tv_.clear();
    tn_.clear();
    cons_.clear();
    free_.clear();
    std::fill(vtri_.begin(), vtri_.end(), -1);
    merged.clear();
    return insertPoints(plain, merged);
}

bool Cdt::moveVertex(int r, int a) {
    std::vector<int> star;
    if (vtri_[a] >= 0 || !starOf(r, star)) return false;
    const double* p = pt(a);
    auto at = [this, r, p](int v) { return v == r ? p : pt(v); };
    // The finite vertex of ghost g other than s.
    auto otherEnd = [this](int g, int s) {
        const int* v = &tv_[3 * g];
        return v[0] >= 0 && v[0] != s ? v[0] : v[1] >= 0 && v[1] != s ? v[1] : v[2];
    };
    for (int t : star) {
        const int* v = &tv_[3 * t];
        if (isReal(t)) {
            if (orientationSign(at(v[0]), at(v[1]), at(v[2])) <= 0) return false;
            continue;
        }
        // Ghost (x, y, inf): the hull runs from x to y with the triangles on
        // its right, and turns right (or runs straight on) at x and at y.
        const int k = v[0] < 0 ? 0 : v[1] < 0 ? 1 : 2;
        const int x = v[(k + 1) % 3], y = v[(k + 2) % 3];
        const int before = otherEnd(tn_[3 * t + (k + 2) % 3], x);
        const int after = otherEnd(tn_[3 * t + (k + 1) % 3], y);
        if (orientationSign(at(before), at(x), at(y)) > 0 ||
            orientationSign(at(x), at(y), at(after)) > 0)
            return false;
    }
    for (int t : star) {
        int* v = &tv_[3 * t];
        for (int k = 0; k < 3; ++k)
            if (v[k] == r) v[k] = a;
    }
    vtri_[a] = star[0];
    vtri_[r] = -1;
    // Moved so little, the triangles are nearly always Delaunay still: only
    // the sides that are not go to the flips.
    std::vector<std::pair<int, int>> sides;
    for (int t : star) {
        const int* v = &tv_[3 * t];
        for (int k = 0; k < 3 && isReal(t); ++k) {
            const int o = tn_[3 * t + k];
            const int* w = &tv_[3 * o];
            const int far = w[0] != v[(k + 1) % 3] && w[0] != v[(k + 2) % 3]   ? w[0]
                            : w[1] != v[(k + 1) % 3] && w[1] != v[(k + 2) % 3] ? w[1]
                                                                               : w[2];
            if (isReal(o) && insideCircle(pt(v[0]), pt(v[1]), pt(v[2]), pt(far)))
                sides.push_back({v[(k + 1) % 3], v[(k + 2) % 3]});
        }
    }
    lawson(sides);
    return true;
}

bool Cdt::starOf(int r, std::vector<int>& star) const {
    star.clear();
    const int start = vtri_[r];
    if (start < 0) return false;
    int cur = start;
    do {
        star.push_back(cur);
        const int* v = &tv_[3 * cur];
        cur = tn_[3 * cur + (v[0] == r ? 1 : v[1] == r ? 2 : 0)];
    } while (cur != start && star.size() <= size_t(triangleSlots()));
    return cur == start;
}

bool Cdt::removeVertex(int r) {
    std::vector<int> star;
    if (!starOf(r, star)) return false;
    const size_t d = star.size();
    // The vertices round r, and across each side between two of them the
    // triangle outside r's with its slot facing in.
    std::vector<int> ring(d), outer(d), outerSlot(d);
    size_t infAt = d;
    for (size_t j = 0; j < d; ++j) {
        const int t = star[j];
        const int* v = &tv_[3 * t];
        const int i = v[0] == r ? 0 : v[1] == r ? 1 : 2;
        ring[j] = v[(i + 1) % 3];
        if (ring[j] == kInf) infAt = j;
        outer[j] = tn_[3 * t + i];
        const int* back = &tn_[3 * outer[j]];
        outerSlot[j] = back[0] == t ? 0 : back[1] == t ? 1 : 2;
    }
    auto ringSide = [&](int x, int y) {
        for (size_t j = 0; j < d; ++j)
            if (ring[j] == x && ring[(j + 1) % d] == y) return j;
        return d;
    };
    // The hole, counter-clockwise: the ring; round a vertex of the hull, its
    // finite run from b to a, which leaves the hull's new sides between b
    // and a: those of the run's convex hull that face r (the run goes round
    // r in order, so a scan that drops every left turn finds them). Each
    // stretch of the run between two of them is a hole of its own, closed
    // by that side (without a triangle for a single side).
    std::vector<int> poly;
    for (size_t j = 1; j <= d; ++j)
        if (ring[(infAt + j) % d] != kInf) poly.push_back(ring[(infAt + j) % d]);
    const bool hull = infAt < d;
    if (poly.size() < (hull ? 2u : 3u)) return false;
    std::vector<std::pair<size_t, size_t>> stretches;
    if (hull) {
        std::vector<size_t> onHull{0};
        for (size_t j = 1; j < poly.size(); ++j) {
            while (onHull.size() >= 2 && orientationSign(pt(poly[onHull[onHull.size() - 2]]),
                                                         pt(poly[onHull.back()]), pt(poly[j])) > 0)
                onHull.pop_back();
            onHull.push_back(j);
        }
        for (size_t j = 0; j + 1 < onHull.size(); ++j)
            stretches.push_back({onHull[j], onHull[j + 1]});
    }
    // Ears: a convex corner whose triangle holds no other vertex of its hole.
    std::vector<std::array<int, 3>> made;
    auto clip = [&](std::vector<int> left) {
        while (left.size() >= 3) {
            const size_t m = left.size();
            size_t ear = m;
            for (size_t j = 0; j < m && ear == m; ++j) {
                const int a = left[(j + m - 1) % m], b = left[j], c = left[(j + 1) % m];
                if (orientationSign(pt(a), pt(b), pt(c)) <= 0) continue;
                bool empty = true;
                for (int q : left)
                    empty = empty && (q == a || q == b || q == c ||
                                      orientationSign(pt(a), pt(b), pt(q)) < 0 ||
                                      orientationSign(pt(b), pt(c), pt(q)) < 0 ||
                                      orientationSign(pt(c), pt(a), pt(q)) < 0);
                if (empty) ear = j;
            }
            if (ear == m) return false;
            made.push_back({left[(ear + m - 1) % m], left[ear], left[(ear + 1) % m]});
            left.erase(left.begin() + long(ear));
        }
        return true;
    };
    if (!hull && !clip(poly)) return false;
    for (const auto& [from, to] : stretches)
        if (!clip(std::vector<int>(poly.begin() + long(from), poly.begin() + long(to) + 1)))
            return false;
    // The new triangles, then a ghost for each new side of the hull, take
    // r's slots; the two left over are released.
    const size_t real = made.size();
    if (real + stretches.size() + 2 != d) return false;
    // Nothing but ghosts would be left of a triangulation of points on a line.
    bool anyReal = real > 0;
    for (size_t j = 0; j < d; ++j) anyReal = anyReal || isReal(outer[j]);
    if (!anyReal) return false;
    for (size_t j = 0; j < real; ++j) setTri(star[j], made[j][0], made[j][1], made[j][2]);
    for (size_t j = 0; j < stretches.size(); ++j)
        setTri(star[real + j], poly[stretches[j].first], poly[stretches[j].second], kInf);
    for (size_t j = d - 2; j < d; ++j) {
        tv_[3 * size_t(star[j])] = kDead;
        free_.push_back(star[j]);
    }
    vtri_[r] = -1;
    auto link = [this](int t, int k, int u, int slot) {
        tn_[3 * t + k] = u;
        tn_[3 * u + slot] = t;
    };
    std::vector<std::pair<int, int>> sides;
    for (size_t j = 0; j < real; ++j) {
        const int t = star[j];
        cons_[t] = 0;
        for (int k = 0; k < 3; ++k) {
            // Slot k faces the side from vertex k+1 to k+2: a side of the
            // ring, a new side of the hull, or a side of another new triangle.
            const int x = made[j][(k + 1) % 3], y = made[j][(k + 2) % 3];
            sides.push_back({x, y});
            const size_t s = ringSide(x, y);
            if (s < d) link(t, k, outer[s], outerSlot[s]);
            for (size_t i = 0; i < stretches.size(); ++i)
                if (x == poly[stretches[i].second] && y == poly[stretches[i].first])
                    link(t, k, star[real + i], 2);
            for (size_t i = 0; i < real; ++i)
                for (int e = 0; e < 3; ++e)
                    if (made[i][(e + 1) % 3] == y && made[i][(e + 2) % 3] == x)
                        link(t, k, star[i], e);
        }
    }
    // Ghost (x, y, inf): slot 0 faces the ghost sharing y, slot 1 the one
    // sharing x, slot 2 the triangle inside (across a single side of the
    // ring, the triangle outside r's).
    for (size_t j = 0; j < stretches.size(); ++j) {
        const int g = star[real + j];
        cons_[g] = 0;
        const auto [from, to] = stretches[j];
        if (to == from + 1) {
            const size_t s = ringSide(poly[from], poly[to]);
            link(g, 2, outer[s], outerSlot[s]);
        }
        if (j + 1 < stretches.size())
            link(g, 0, star[real + j + 1], 1);
        else
            link(g, 0, outer[(infAt + d - 1) % d], outerSlot[(infAt + d - 1) % d]);
        if (j == 0) link(g, 1, outer[infAt], outerSlot[infAt]);
    }
    last_ = star[0];
    lawson(sides);
    return true;
}

bool Cdt::load(const int* tris, const int* nbrs, int m, int extraVertices) {
    int n = vertexCount();
    if (m <= 0 || !tv_.empty()) return false;
    canon_.reserve(size_t(n) + extraVertices);
    vtri_.reserve(size_t(n) + extraVertices);
    // Internal numbers are the input numbers (ext_ and int_ stay empty).
    scratch_ = spare<int>(size_t(n) + extraVertices + 1);
    scratch_.assign(n + 1, -1);
    int borderSides = 0;
    for (size_t i = 0; i < 3 * size_t(m); ++i) borderSides += nbrs[i] == 0;
    // Taken over in bulk, with room for what the lines add (two triangles
    // per new vertex), so that nothing is copied while they go in.
    const size_t slots = size_t(m) + borderSides, room = slots + 2 * size_t(extraVertices) + 64;
    tv_ = spare<int>(3 * room);
    tn_ = spare<int>(3 * room);
    cons_ = spare<uint8_t>(room);
    tv_.assign(tris, tris + 3 * size_t(m));
    tv_.resize(3 * slots, kDead);
    tn_.resize(3 * slots);
    cons_.assign(slots, 0);
    // Given slot k faces the side from vertex k to k+1, that is the side
    // opposite vertex k+2 here. Sides without neighbour get a ghost across.
    std::unordered_map<int, int> out, in;
    out.reserve(2 * size_t(borderSides));
    in.reserve(2 * size_t(borderSides));
    int g = m;
    // Every check of the interior is gathered into one flag, tested once at
    // the end: with no branch taken on the data, the loop runs at the speed
    // of memory.
    bool bad = false;
    for (int t = 0; t < m; ++t) {
        // The vertices are read in the triangles' order, scattered over the
        // coordinates: ask for those of a few triangles ahead early.
        if (t + kLoadAhead < m)
            for (int k = 0; k < 3; ++k)
                __builtin_prefetch(&xy_[2 * size_t(tris[3 * (t + kLoadAhead) + k] - 1)]);
        int* v = &tv_[3 * size_t(t)];
        v[0] -= 1;
        v[1] -= 1;
        v[2] -= 1;
        vtri_[v[0]] = vtri_[v[1]] = vtri_[v[2]] = t;
        bad |= !counterClockwise(pt(v[0]), pt(v[1]), pt(v[2]));
        const int* given = tris + 3 * size_t(t);
        for (int k = 0; k < 3; ++k) {
            int a1 = given[k], b1 = given[k == 2 ? 0 : k + 1], u = nbrs[3 * size_t(t) + k] - 1;
            int slot = k == 0 ? 2 : k - 1;
            if (u >= 0) {
                // The neighbour must hold the same side the other way round
                // and name this triangle back.
                const int* w = tris + 3 * size_t(u);
                int j = w[0] == b1 ? 0 : w[1] == b1 ? 1 : 2;
                int after = w[j == 2 ? 0 : j + 1];
                bad |= (w[j] != b1) | (after != a1) | (nbrs[3 * size_t(u) + j] != t + 1);
                tn_[3 * t + slot] = u;
                continue;
            }
            // the border must not touch itself
            int a = a1 - 1, b = b1 - 1;
            if (!out.emplace(a, g).second || !in.emplace(b, g).second) return false;
            tv_[3 * g] = b;
            tv_[3 * g + 1] = a;
            tv_[3 * g + 2] = kInf;
            tn_[3 * g + 2] = t;
            tn_[3 * t + slot] = g;
            cons_[t] |= uint8_t(kBorder << slot);
            cons_[g] |= uint8_t(kBorder << 2);
            ++g;
        }
    }
    if (bad) return false;
    // Ghost (b, a, inf) of the side a-b: slot 0 faces the ghost of the side
    // ending at a, slot 1 that of the side starting at b. The border must be
    // one convex loop, so that the ghosts close the plane around it.
    if (out.empty()) return false;
    for (const auto& [v, go] : out) {
        auto it = in.find(v);
        if (it == in.end()) return false;
        int gi = it->second;
        int before = tv_[3 * gi + 1], after = tv_[3 * go];
        if (orient2d(pt(before), pt(v), pt(after)) < 0) return false;
        tn_[3 * go] = gi;
        tn_[3 * gi + 1] = go;
    }
    int first = out.begin()->first, loop = 0;
    for (int v = first;;) {
        ++loop;
        v = tv_[3 * out[v]];
        if (v == first || loop > borderSides) break;
    }
    if (loop != borderSides || out.size() != in.size()) return false;
    last_ = 0;
    loadedTriangles_ = m;
    loadedGhosts_ = borderSides;
    return true;
}

bool Cdt::slotsInOrder(int& given, int& ghosts) const {
    if (loadedTriangles_ < 0 || grewOutside_ || !free_.empty()) return false;
    given = loadedTriangles_;
    ghosts = loadedGhosts_;
    const int slots = triangleSlots(), endGhosts = std::min(given + ghosts, slots);
    // A real triangle has no negative vertex (a released slot starts with
    // kDead, a ghost holds kInf): one sign test of the three ORed together.
    const int* v = tv_.data();
    bool ok = true;
    for (int t = 0; t < given; ++t) ok &= (v[3 * t] | v[3 * t + 1] | v[3 * t + 2]) >= 0;
    for (int t = given; t < endGhosts; ++t)
        ok &= (v[3 * t] != kDead) & ((v[3 * t] | v[3 * t + 1] | v[3 * t + 2]) < 0);
    for (int t = endGhosts; t < slots; ++t) ok &= (v[3 * t] | v[3 * t + 1] | v[3 * t + 2]) >= 0;
    return ok;
}

bool Cdt::findEdge(int u, int w, int& t, int& k) const {
    int start = vtri_[u];
    if (start < 0) return false;
    int cur = start;
    for (int guard = 0; guard < 1 << 24; ++guard) {
        const int* v = &tv_[3 * cur];
        int i = v[0] == u ? 0 : v[1] == u ? 1 : 2;
        if (v[(i + 1) % 3] == w) {
            t = cur;
            k = (i + 2) % 3;
            return true;
        }
        cur = tn_[3 * cur + (i + 1) % 3];
        if (cur == start) return false;
    }
    return false;
}

void Cdt::flip(int t, int k) {
    int* tvp = &tv_[3 * t];
    int p = tvp[k], q = tvp[(k + 1) % 3], r = tvp[(k + 2) % 3];
    int u = tn_[3 * t + k];
    int j = 0;
    while (tn_[3 * u + j] != t) ++j;
    int s = tv_[3 * u + j];
    int A = tn_[3 * t + (k + 1) % 3], B = tn_[3 * t + (k + 2) % 3];
    int C = tn_[3 * u + (j + 1) % 3], D = tn_[3 * u + (j + 2) % 3];
    uint8_t cA = constraintOf(t, (k + 1) % 3), cB = constraintOf(t, (k + 2) % 3);
    uint8_t cC = constraintOf(u, (j + 1) % 3), cD = constraintOf(u, (j + 2) % 3);
    setTri(t, p, q, s);
    setTri(u, s, r, p);
    int tnn[3] = {C, u, B}, unn[3] = {A, t, D};
    std::copy(tnn, tnn + 3, &tn_[3 * t]);
    std::copy(unn, unn + 3, &tn_[3 * u]);
    cons_[t] = uint8_t(cC | (cB << 2));
    cons_[u] = uint8_t(cA | (cD << 2));
    for (int i = 0; i < 3; ++i) {
        if (tn_[3 * C + i] == u) tn_[3 * C + i] = t;
        if (tn_[3 * A + i] == t) tn_[3 * A + i] = u;
    }
}

void Cdt::setConstraint(int u, int w, uint8_t kind) {
    int t, k;
    if (findEdge(u, w, t, k)) cons_[t] |= uint8_t(kind << k);
    if (findEdge(w, u, t, k)) cons_[t] |= uint8_t(kind << k);
}

bool Cdt::constrainSide(int a, int b, uint8_t kind) {
    if (a < 0 || b < 0 || a >= vertexCount() || b >= vertexCount() || a == b) return false;
    int t, k;
    if (!findEdge(in(a), in(b), t, k) && !findEdge(in(b), in(a), t, k)) return false;
    setConstraint(in(a), in(b), kind);
    return true;
}

void Cdt::clearConstraint(int u, int w) {
    int t, k;
    if (findEdge(u, w, t, k)) cons_[t] &= uint8_t(~(9 << k));
    if (findEdge(w, u, t, k)) cons_[t] &= uint8_t(~(9 << k));
}

void Cdt::noteSplit(int u, int w, int x) {
    splits_.set(edgeKey(u, w), x);
}

void Cdt::expandChain(int a, int b, std::vector<int>& out) const {
    std::vector<std::pair<int, int>> todo{{in(a), in(b)}};
    while (!todo.empty()) {
        auto [u, w] = todo.back();
        todo.pop_back();
        int x = splits_.find(edgeKey(u, w));
        if (x < 0 || x == u || x == w) {
            out.push_back(ex(w));
            continue;
        }
        todo.push_back({x, w});
        todo.push_back({u, x});
    }
}

bool Cdt::segmentCrossesInterior(int a, int b, int p, int s) const {
    double op = orient2d(pt(a), pt(b), pt(p));
    double os = orient2d(pt(a), pt(b), pt(s));
    return (op > 0 && os < 0) || (op < 0 && os > 0);
}

int Cdt::segmentOf(int u, int w) {
    int s = pieceOf_.find(edgeKey(u, w));
    if (s >= 0) return s;
    s = newSegment(u, w);
    pieceOf_.set(edgeKey(u, w), s);
    return s;
}

int Cdt::newSegment(int a, int b) {
    double scale = std::max(
        {std::fabs(pt(a)[0]), std::fabs(pt(a)[1]), std::fabs(pt(b)[0]), std::fabs(pt(b)[1])});
    segments_.push_back({a, b, kOnSegmentUnits * scale});
    return int(segments_.size()) - 1;
}

bool Cdt::onSegment(int s, int c, int u, int w) const {
    if (c < 0 || c == u || c == w) return false;
    const Segment& g = segments_[s];
    const double *p = pt(g.a), *q = pt(g.b), *r = pt(c);
    const double dx = q[0] - p[0], dy = q[1] - p[1];
    auto along = [&](const double* v) { return (v[0] - p[0]) * dx + (v[1] - p[1]) * dy; };
    double du = along(pt(u)), dw = along(pt(w)), dc = along(r);
    if (!(dc > std::min(du, dw) && dc < std::max(du, dw))) return false;
    double o = orient2d(p, q, r);
    return o == 0 || o * o <= g.rounding * g.rounding * (dx * dx + dy * dy);
}

bool Cdt::crossing(int s, int r, double& x, double& y, double& zz) const {
    // The same two segments give the same point whichever went in first:
    // the point is taken along the one whose ends come first.
    auto ends = [&](int i) {
        const double *p = pt(segments_[i].a), *q = pt(segments_[i].b);
        if (q[0] < p[0] || (q[0] == p[0] && q[1] < p[1])) std::swap(p, q);
        return std::array<double, 4>{p[0], p[1], q[0], q[1]};
    };
    if (ends(r) < ends(s)) std::swap(s, r);
    using L = long double;
    const Segment &g = segments_[s], &h = segments_[r];
    const double *p = pt(g.a), *q = pt(g.b), *u = pt(h.a), *w = pt(h.b);
    // Differences of nearby coordinates are exact; the products and the
    // quotient carry eleven bits more than a double, so the point is off
    // each line by little more than its final rounding.
    const L fx = L(w[0]) - u[0], fy = L(w[1]) - u[1];
    const L op = fx * (L(p[1]) - u[1]) - fy * (L(p[0]) - u[0]);
    const L oq = fx * (L(q[1]) - u[1]) - fy * (L(q[0]) - u[0]);
    if (op == oq) return false;
    const L t = op / (op - oq);
    x = double(p[0] + t * (L(q[0]) - p[0]));
    y = double(p[1] + t * (L(q[1]) - p[1]));
    zz = 0;
    if (!z_.empty()) {
        const L f2 = fx * fx + fy * fy;
        const L along = f2 > 0 ? ((L(x) - u[0]) * fx + (L(y) - u[1]) * fy) / f2 : 0;
        const double zs = double(zi(g.a) + t * (L(zi(g.b)) - zi(g.a)));
        const double zr = double(zi(h.a) + along * (L(zi(h.b)) - zi(h.a)));
        zz = 0.5 * (zs + zr);
    }
    return true;
}

bool Cdt::splitSide(int v, int t, int k) {
    int u = tv_[3 * t + (k + 1) % 3], w = tv_[3 * t + (k + 2) % 3];
    uint8_t old = constraintOf(t, k);
    int segment = old ? segmentOf(u, w) : -1;
    int other = tn_[3 * t + k];
    if (old) clearConstraint(u, w);
    if (!insertVertex(v, t, other)) {
        if (old) setConstraint(u, w, old);
        return false;
    }
    if (old) {
        setConstraint(u, v, old);
        setConstraint(v, w, old);
        setSegment(u, v, segment);
        setSegment(v, w, segment);
        noteSplit(u, w, v);
    }
    return true;
}

int Cdt::firstVertexNear(const double* p, int t) {
    auto near = [this, p](int v) {
        const double dx = pt(v)[0] - p[0], dy = pt(v)[1] - p[1];
        return (dx == 0 && dy == 0) || dx * dx + dy * dy <= tol2_;
    };
    int first = -1;
    auto consider = [&](int v) {
        if (v >= 0 && near(v) && (first < 0 || ex(v) < ex(first))) first = v;
    };
    // A vertex whose rounded squared distance is within the tolerance lies
    // within r of p along each axis, and (rounding only ever growing with
    // the value) in the square from lo to hi.
    const double reach = tol2_ > 0 ? tol2_ : 0.0;
    const double r = std::sqrt(reach + 0x1p-1073) * (1 + 0x1p-40);
    const double lo[2] = {p[0] - r, p[1] - r}, hi[2] = {p[0] + r, p[1] + r};
    if (!(std::isfinite(lo[0]) && std::isfinite(lo[1]) && std::isfinite(hi[0]) &&
          std::isfinite(hi[1]))) {
        // A tolerance beyond the coordinates: every vertex may be near.
        for (int v = 0; v < vertexCount(); ++v)
            if (vtri_[v] >= 0) consider(v);
        return first;
    }
    // Whether the side a-b meets the square: their boxes overlap and the
    // square's corners are not all strictly on one side of its line.
    const double corners[4][2] = {{lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}, {lo[0], hi[1]}};
    auto meets = [&](int a, int b) {
        const double *pa = pt(a), *pb = pt(b);
        if (std::max(pa[0], pb[0]) < lo[0] || std::min(pa[0], pb[0]) > hi[0] ||
            std::max(pa[1], pb[1]) < lo[1] || std::min(pa[1], pb[1]) > hi[1])
            return false;
        int left = 0, right = 0;
        for (const auto& c : corners) {
            const int o = orientationSign(pa, pb, c);
            left += o > 0;
            right += o < 0;
        }
        return left < 4 && right < 4;
    };
    // The triangles that meet the square, from t on: the square's part
    // within the hull is convex, so they are reached across sides that meet
    // it. From beyond the hull, the ghosts of the hull sides p lies beyond
    // or on the line of (a run round the hull) lead in: the segment from p
    // to any point of the hull in the square enters by one of them.
    cavity_.clear();
    stack_.assign(1, t);
    cons_[t] |= kVisited;
    auto visit = [&](int u) {
        if (cons_[u] & kVisited) return;
        cons_[u] |= kVisited;
        stack_.push_back(u);
    };
    while (!stack_.empty()) {
        const int u = stack_.back();
        stack_.pop_back();
        cavity_.push_back(u);
        const int* v = &tv_[3 * u];
        if (isReal(u)) {
            for (int k = 0; k < 3; ++k) {
                consider(v[k]);
                const int nb = tn_[3 * u + k];
                if (isReal(nb) && meets(v[(k + 1) % 3], v[(k + 2) % 3])) visit(nb);
            }
            continue;
        }
        const int g = v[0] < 0 ? 0 : v[1] < 0 ? 1 : 2;
        if (meets(v[(g + 1) % 3], v[(g + 2) % 3])) visit(tn_[3 * u + g]);
        for (int k : {(g + 1) % 3, (g + 2) % 3}) {
            const int nb = tn_[3 * u + k];
            const int* w = &tv_[3 * nb];
            const int h = w[0] < 0 ? 0 : w[1] < 0 ? 1 : 2;
            if (orientationSign(pt(w[(h + 1) % 3]), pt(w[(h + 2) % 3]), p) >= 0) visit(nb);
        }
    }
    for (int u : cavity_) cons_[u] &= uint8_t(~kVisited);
    return first;
}

bool Cdt::ensureVertex(int v) {
    int c = canon_[v];
    if (c < 0) return false;
    if (vtri_[c] >= 0) return true;
    const double* p = pt(c);
    int t = locate(p, last_);
    if (t < 0) return false;
    // Wherever the end falls (across a constrained side, or beyond the hull
    // from a vertex just inside it), it joins the vertex near it given
    // first, which keeps its place and its z.
    if (int first = firstVertexNear(p, t); first >= 0) {
        canon_[c] = first;
        canon_[v] = first;
        return true;
    }
    if (isGhost(t)) grewOutside_ = true;
    const int* tvv = &tv_[3 * t];
    if (!isGhost(t)) {
        // On a side of the triangle, or on the segment a constrained side is
        // a piece of: the triangle across joins the cavity, and a constraint
        // there (the border, an earlier line) is split at the vertex.
        for (int k = 0; k < 3; ++k) {
            int u = tvv[(k + 1) % 3], w = tvv[(k + 2) % 3];
            bool on = orient2d(pt(u), pt(w), p) == 0 ||
                      (constraintOf(t, k) && onSegment(segmentOf(u, w), c, u, w));
            if (on) return splitSide(c, t, k);
        }
    }
    return insertVertex(c, t, -1);
}

bool Cdt::insertSegment(int a0, int b0, uint8_t kind, int maxVertices) {
    // Each piece remembers the segment it comes from: a vertex on that
    // segment is on the piece too, even where crossing points rounded to
    // the nearest double have bent the piece off it by a rounding unit.
    struct Piece {
        int a, b, segment;
        uint8_t kind;
    };
    noRoom_ = false;
    if (a0 < 0 || b0 < 0 || a0 >= vertexCount() || b0 >= vertexCount()) return false;
    if (!ensureVertex(in(a0)) || !ensureVertex(in(b0))) return false;
    int ca = canon_[in(a0)], cb = canon_[in(b0)];
    if (ca < 0 || cb < 0) return false;
    if (ca == cb) return true;
    std::vector<Piece> pieces{{ca, cb, newSegment(ca, cb), kind}};
    std::vector<std::pair<int, int>> crossed;
    std::vector<std::pair<int, int>> made;
    // Sides whose constraint was lifted to reroute it: Delaunay again at the end.
    std::vector<std::pair<int, int>> lifted;
    long steps = 0;
    // Each piece ends split, rerouted or in place; more pieces than the
    // mesh has vertices and triangles means they go round in circles.
    long pieceLimit = 4L * (vertexCount() + triangleSlots()) + 64;
    while (!pieces.empty()) {
        if (++steps > kStepLimit || --pieceLimit < 0) return false;
        Piece pc = pieces.back();
        pieces.pop_back();
        int a = pc.a, b = pc.b;
        if (a == b) continue;
        int t, k;
        if (findEdge(a, b, t, k)) {
            // A side two segments share stays a piece of the first.
            if (!constraintOf(t, k)) setSegment(a, b, pc.segment);
            setConstraint(a, b, pc.kind);
            continue;
        }
        const double* pa = pt(a);
        const double* pb = pt(b);
        const double ex = pb[0] - pa[0], ey = pb[1] - pa[1], len2 = ex * ex + ey * ey;
        // Strictly between the piece's ends, along the piece.
        auto within = [&](const double* q) {
            double d = (q[0] - pa[0]) * ex + (q[1] - pa[1]) * ey;
            return d > 0 && d < len2;
        };
        // A vertex the piece runs through: exactly on the piece, or on its
        // segment within rounding.
        auto onPiece = [&](int c) {
            if (c < 0 || c == a || c == b || !within(pt(c))) return false;
            return orient2d(pa, pb, pt(c)) == 0 || onSegment(pc.segment, c, a, b);
        };
        // Find the first triangle around a that the piece enters.
        int cur = vtri_[a], start = cur, hitVertex = -1, cu = -1, cw = -1;
        bool found = false;
        for (int guard = 0; guard < 1 << 24 && !found; ++guard) {
            const int* v = &tv_[3 * cur];
            int i = v[0] == a ? 0 : v[1] == a ? 1 : 2;
            int u = v[(i + 1) % 3], w = v[(i + 2) % 3];
            if (u >= 0 && w >= 0) {
                if (onPiece(u)) {
                    hitVertex = u;
                    found = true;
                } else if (onPiece(w)) {
                    hitVertex = w;
                    found = true;
                } else if (orient2d(pa, pb, pt(u)) < 0 && orient2d(pa, pb, pt(w)) > 0) {
                    cu = u;
                    cw = w;
                    t = cur;
                    k = i;
                    found = true;
                }
            }
            if (!found) {
                cur = tn_[3 * cur + (i + 1) % 3];
                if (cur == start) break;
            }
        }
        if (!found) return false;
        crossed.clear();
        bool split = false;
        // Walk along the piece collecting the sides it crosses.
        while (hitVertex < 0 && !split) {
            if (++steps > kStepLimit) return false;
            if (uint8_t old = constraintOf(t, k)) {
                // An earlier constraint crosses: both run through one vertex.
                const int other = segmentOf(cu, cw);
                int through = onSegment(other, a, cu, cw)   ? a
                              : onSegment(other, b, cu, cw) ? b
                                                            : -1;
                double x = 0, y = 0, zz = 0;
                if (through < 0 && crossing(pc.segment, other, x, y, zz)) {
                    // Rounding can put the point of two nearly parallel
                    // segments past an end of a piece: it is then that end.
                    const double at[2] = {x, y};
                    const double *pu = pt(cu), *pw = pt(cw);
                    const double fx = pw[0] - pu[0], fy = pw[1] - pu[1];
                    double r = (x - pu[0]) * fx + (y - pu[1]) * fy, r2 = fx * fx + fy * fy;
                    auto near = [&](int c) {
                        double dx = pt(c)[0] - x, dy = pt(c)[1] - y;
                        return dx * dx + dy * dy <= tol2_;
                    };
                    if (!within(at)) {
                        through = (x - pa[0]) * ex + (y - pa[1]) * ey <= 0 ? a : b;
                    } else if ((old & kBorder) && (near(a) || near(b))) {
                        // A line ending within the tolerance across the
                        // border: the border bends through its end.
                        through = near(a) ? a : b;
                    } else if (!(r > 0 && r < r2)) {
                        hitVertex = r <= 0 ? cu : cw;
                        break;
                    }
                } else if (through < 0) {
                    // Parallel: the earlier piece is bent across this one;
                    // they meet at its nearer end.
                    hitVertex =
                        std::fabs(orient2d(pa, pb, pt(cu))) < std::fabs(orient2d(pa, pb, pt(cw)))
                            ? cu
                            : cw;
                    break;
                }
                if (through >= 0) {
                    // An end of this piece lies on the earlier segment:
                    // that one is rerouted through it, then this piece
                    // tried again.
                    clearConstraint(cu, cw);
                    lifted.push_back({cu, cw});
                    noteSplit(cu, cw, through);
                    pieces.push_back(pc);
                    pieces.push_back({through, cw, other, old});
                    pieces.push_back({cu, through, other, old});
                    split = true;
                    break;
                }
                // A vertex with exactly these coordinates would have been
                // met as on the piece; the mesh is not what it should be.
                const int far = tn_[3 * t + k];
                for (int c :
                     {cu, cw, tv_[3 * t + k], tv_[3 * far], tv_[3 * far + 1], tv_[3 * far + 2]})
                    if (c >= 0 && pt(c)[0] == x && pt(c)[1] == y) return false;
                if (vertexCount() >= maxVertices) {
                    noRoom_ = true;
                    return false;
                }
                int vx = addVertex(x, y, zz);
                // Rounding put the crossing outside both triangles: only
                // with slivers thinner than a rounding unit.
                if (!splitSide(vx, t, k)) return false;
                ++crossings_;
                noteSplit(a, b, vx);
                pieces.push_back({vx, b, pc.segment, pc.kind});
                pieces.push_back({a, vx, pc.segment, pc.kind});
                split = true;
                break;
            }
            crossed.push_back({cu, cw});
            int far = tn_[3 * t + k];
            if (isGhost(far)) return false;
            int j = 0;
            while (tn_[3 * far + j] != t) ++j;
            int x = tv_[3 * far + j];
            if (x == b) break;
            if (onPiece(x)) {
                hitVertex = x;
                break;
            }
            double ox = orient2d(pa, pb, pt(x));
            if (ox == 0) return false;  // collinear beyond the piece's end: broken mesh
            // far = (x, cw, cu) in counter-clockwise order from slot j.
            t = far;
            if (ox < 0) {
                cu = x;  // exits through (x, cw), opposite cu
                k = (j + 2) % 3;
            } else {
                cw = x;  // exits through (cu, x), opposite cw
                k = (j + 1) % 3;
            }
        }
        if (split) continue;
        if (hitVertex >= 0) {
            noteSplit(a, b, hitVertex);
            pieces.push_back({hitVertex, b, pc.segment, pc.kind});
            pieces.push_back({a, hitVertex, pc.segment, pc.kind});
            continue;
        }
        // Flip the crossed sides away (Sloan); no vertex lies on the piece.
        std::deque<std::pair<int, int>> queue(crossed.begin(), crossed.end());
        made.clear();
        long stuck = 0;
        while (!queue.empty()) {
            if (++steps > kStepLimit) return false;
            auto [u, w] = queue.front();
            queue.pop_front();
            int et, ek;
            if (!findEdge(u, w, et, ek)) return false;
            int p = tv_[3 * et + ek];
            int o = tn_[3 * et + ek];
            int jj = 0;
            while (tn_[3 * o + jj] != et) ++jj;
            int s = tv_[3 * o + jj];
            // Convex quadrilateral: the other diagonal crosses (u, w) strictly.
            bool convex = orientSign(pt(p), pt(s), pt(u)) * orientSign(pt(p), pt(s), pt(w)) < 0;
            if (!convex) {
                if (++stuck > long(queue.size()) + 1 && stuck > 4 * long(crossed.size()) + 16)
                    return false;
                queue.push_back({u, w});
                continue;
            }
            stuck = 0;
            flip(et, ek);
            if ((p == a && s == b) || (p == b && s == a))
                continue;
            else if (segmentCrossesInterior(a, b, p, s))
                queue.push_back({p, s});
            else
                made.push_back({p, s});
        }
        if (!findEdge(a, b, t, k)) return false;
        setConstraint(a, b, pc.kind);
        setSegment(a, b, pc.segment);
        // The new sides, and whatever their flips disturb, become Delaunay again.
        lawson(made);
    }
    lawson(lifted);
    return true;
}

void Cdt::lawson(std::vector<std::pair<int, int>>& stack) {
    for (long steps = 0; !stack.empty() && steps < kStepLimit; ++steps) {
        auto [u, w] = stack.back();
        stack.pop_back();
        int t, k;
        if (!findEdge(u, w, t, k) || constraintOf(t, k) != 0) continue;
        int o = tn_[3 * t + k];
        if (isGhost(t) || isGhost(o)) continue;
        int j = 0;
        while (tn_[3 * o + j] != t) ++j;
        int s = tv_[3 * o + j];
        const int* v = &tv_[3 * t];
        int p = v[k];
        if (incircle(pt(v[0]), pt(v[1]), pt(v[2]), pt(s)) <= 0) continue;
        if (orientSign(pt(p), pt(s), pt(u)) * orientSign(pt(p), pt(s), pt(w)) >= 0) continue;
        flip(t, k);
        stack.push_back({u, s});
        stack.push_back({s, w});
        stack.push_back({w, p});
        stack.push_back({p, u});
    }
}

void Cdt::legalize() {
    // Lawson's flips over every side that is not a constraint: a side whose
    // constraint was lifted (split elsewhere) may no longer be Delaunay.
    std::vector<std::pair<int, int>> stack;
    int nt = triangleSlots();
    for (int t = 0; t < nt; ++t) {
        if (tv_[3 * t] == kDead || isGhost(t)) continue;
        for (int k = 0; k < 3; ++k) {
            int nb = tn_[3 * t + k];
            if (nb < t || isGhost(nb) || constraintOf(t, k) != 0) continue;
            int j = 0;
            while (tn_[3 * nb + j] != t) ++j;
            const int* v = &tv_[3 * t];
            if (incircle(pt(v[0]), pt(v[1]), pt(v[2]), pt(tv_[3 * nb + j])) > 0)
                stack.push_back({v[(k + 1) % 3], v[(k + 2) % 3]});
        }
    }
    lawson(stack);
}

void Cdt::classify(bool useBorder) {
    int nt = triangleSlots();
    if (inside_.capacity() < size_t(nt)) inside_ = spare<uint8_t>(nt);
    inside_.assign(nt, 0);
    if (!useBorder) {
        for (int t = 0; t < nt; ++t) inside_[t] = tv_[3 * t] != kDead && isReal(t);
        return;
    }
    // 0-1 breadth-first search from the ghosts: crossing a border edge adds one.
    WorkArray<int> depth = spare<int>(nt);
    depth.assign(nt, -1);
    std::deque<int> dq;
    for (int t = 0; t < nt; ++t)
        if (tv_[3 * t] != kDead && isGhost(t)) {
            depth[t] = 0;
            dq.push_back(t);
        }
    while (!dq.empty()) {
        int t = dq.front();
        dq.pop_front();
        for (int k = 0; k < 3; ++k) {
            int nb = tn_[3 * t + k];
            int w = (constraintOf(t, k) & kBorder) ? 1 : 0;
            if (depth[nb] >= 0 && depth[nb] <= depth[t] + w) continue;
            depth[nb] = depth[t] + w;
            if (w)
                dq.push_back(nb);
            else
                dq.push_front(nb);
        }
    }
    for (int t = 0; t < nt; ++t)
        inside_[t] = tv_[3 * t] != kDead && isReal(t) && depth[t] >= 0 && (depth[t] & 1);
    keep(depth);
}

}  // namespace tqn
