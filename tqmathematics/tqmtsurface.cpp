/*
 * Turns scattered points, structure lines and boundaries into a triangulated surface, and cuts
 * such a surface at height levels into contours. The numeric work is done by native routines that
 * take flat arrays and pointers and number points from 1, so each function packs its host arrays,
 * runs the routines in a fixed order and unpacks the answer to 0-based host arrays. The triangle
 * lists that rebuildSurfase fills have the form the two contour functions read: the first slices
 * each triangle alone into loose segments, the second traces whole polylines across neighbouring
 * triangles. No state outlives a call, and the functions return 1 on success and 0 on refusal or
 * failure.
 */
#include "tqmathematics/tqmtsurface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "internal/tqguard.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "internal/tqnativeroutines.h"

namespace {

constexpr const wchar_t* kSurfaceStem = L"tqmathematics/tqmtsurface";
// Separator records of the triangulation input.
constexpr double kClosedLineEnd = -999998.0;
// Three equal values of this close an open structure line in the packed input; a closed one and a
// boundary get kClosedLineEnd instead.
constexpr double kOpenLineEnd = -999999.0;
// Tolerances and control value of the triangulation and structure-line calls.
constexpr double kTriangulationTolerance = 0.00001;
constexpr double kTriangulationControl = -1.0;
constexpr double kStructureTolerance = 0.001;
// Starting values of the height range search.
constexpr double kLowestStart = 1e10;
// The two starts lie on the far side of ordinary heights, so the first point compared replaces
// both of them.
constexpr double kHighestStart = -1e10;

// Zero-filled work memory that is only touched where it is written: a large
// block comes from calloc as fresh mapped pages, already zero, where a
// zero-filled vector writes every page of it (at a million points the
// record buffer alone is 320 MB, of which a level writes a few).
template <class T>
class ZeroBuffer {
public:
    // A size of 0 still allocates one element, so a null pointer here can only mean failed
    // allocation and data() can be handed to a routine even for an empty buffer.
    explicit ZeroBuffer(std::size_t n)
        : m_data(static_cast<T*>(std::calloc(n ? n : 1, sizeof(T)))), m_size(n) {
        if (!m_data) throw std::bad_alloc();
    }
    // The buffer owns its block; a copy would make two destructors free the same memory.
    ZeroBuffer(const ZeroBuffer&) = delete;
    ZeroBuffer& operator=(const ZeroBuffer&) = delete;
    ~ZeroBuffer() { std::free(m_data); }
    T* data() { return m_data; }
    // Indexes are not checked, so callers have to keep within the capacity they computed.
    T& operator[](std::size_t i) { return m_data[i]; }
    std::size_t size() const { return m_size; }
    // begin and end let std::fill run over the buffer. Filling one whole touches each page, so it
    // is kept for small buffers or flags that must be reset.
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }

private:
    // No constructors run on the block, so T has to be a plain type whose zero bytes mean zero,
    // such as the char, int and double used below.
    T* m_data;
    std::size_t m_size;
};

// The conversion to long drops the fraction before comparing, so a marker is recognised by its
// integer part. Each kind of marker has a short and a long spelling, passed as a and b.
bool isMarker(double first, long a, long b) {
    long m = long(first);
    return m == a || m == b;
}

// Checks 0-based corner indexes before they are used on the point array. v2 and v3 may be longer
// than v1, since only the first v1.length() triangles are read, but not shorter.
bool validTriangles(int points, const ZcArray<int>& v1, const ZcArray<int>& v2,
                    const ZcArray<int>& v3) {
    if (v2.length() < v1.length() || v3.length() < v1.length()) return false;
    for (int i = 0; i < v1.length(); ++i)
        if (v1[i] < 0 || v1[i] >= points || v2[i] < 0 || v2[i] >= points || v3[i] < 0 ||
            v3[i] >= points)
            return false;
    return true;
}

}  // namespace

// Puts a level on a grid of six decimals so that levels reached by different arithmetic compare
// equal: 0.1 + 0.2 gives 0.30000000000000004, is printed as 0.300000 and read back as 0.3.
double TqMtSurface::roundLevel(double value) {
    // Printing with six decimals and reading back; std::to_chars and
    // std::from_chars never consult the locale.
    char text[400];
    // The longest finite double needs 317 characters in this format (sign, 309 digits, point, six
    // decimals), so 400 suffice.
    auto res = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (res.ec != std::errc()) return value;
    double back = value;
    std::from_chars(text, res.ptr, back);
    return back;
}

// Packs the input, triangulates it, then works in the structure lines if they have at least 3
// points in total. The output arrays are written only after the routines have succeeded, so a
// return of 0 leaves them as they were.
int TqMtSurface::rebuildSurfase(const ZcArray<ZcGePoint3d>& points,
                                const ZcArray<ZcGePolyline3d*>& structureLines,
                                const ZcArray<ZcGePolyline3d*>& boundaries,
                                ZcArray<ZcGePoint3d>& surfacePoints, ZcArray<int>& vertex1,
                                ZcArray<int>& vertex2, ZcArray<int>& vertex3,
                                ZcArray<int>& neighbour1, ZcArray<int>& neighbour2,
                                ZcArray<int>& neighbour3) {
    const int nf = points.length();
    int nb = 0, nc = 0;
    // Null entries count for nothing here and are skipped again while packing; both passes must
    // agree, because the buffers are sized from these counts.
    for (int i = 0; i < structureLines.length(); ++i)
        if (structureLines[i]) nb += structureLines[i]->numFitPoints();
    for (int i = 0; i < boundaries.length(); ++i)
        if (boundaries[i]) nc += boundaries[i]->numFitPoints();
    if (nf + nb + nc <= 2) return 0;
    // A triangulation of n points has fewer than 2n triangles; lines and
    // boundaries add the points where they cross. The first attempt has room
    // for that and a margin, and only a surface that needs more is triangulated
    // again with the generous room (at 10^6 points the generous buffers alone
    // took 2.4 GB).
    constexpr int kNoRoom = -1;
    auto triangulate = [&](const int P, const int T) -> int {
        // The boundary buffer holds one separator record per boundary besides the points. Without
        // boundary points the size falls back to P, since chain and w3 are sized from B too.
        const int B = nc > 0 ? nc * 10 + 2000 : P;
        ZeroBuffer<double> buf(3 * size_t(P)), bnd(3 * size_t(B)), block(20);
        ZeroBuffer<char> flags(P);
        ZeroBuffer<int> tris(3 * size_t(T)), nbrs(3 * size_t(T)), chain(B), w1(P), w2(P),
            w3(2 * size_t(B));
        int count = 0, bndCount = 0;
        auto storePoint = [&](const ZcGePoint3d& p) {
            buf[3 * size_t(count)] = p.x;
            buf[3 * size_t(count) + 1] = p.y;
            buf[3 * size_t(count) + 2] = p.z;
            ++count;
        };
        for (int i = 0; i < nf; ++i) storePoint(points[i]);
        // The test is on the total over the boundaries, not on each one. Their points go into bnd
        // as outlines and into buf as surface points.
        if (nc > 2) {
            for (int i = 0; i < boundaries.length(); ++i) {
                const ZcGePolyline3d* pl = boundaries[i];
                if (!pl) continue;
                for (int k = 0; k < pl->numFitPoints(); ++k) {
                    ZcGePoint3d p = pl->fitPointAt(k);
                    bnd[3 * size_t(bndCount)] = p.x;
                    bnd[3 * size_t(bndCount) + 1] = p.y;
                    bnd[3 * size_t(bndCount) + 2] = p.z;
                    ++bndCount;
                    storePoint(p);
                }
                std::fill_n(&bnd[3 * size_t(bndCount)], 3, kClosedLineEnd);
                ++bndCount;
            }
        }
        // Room for the structure points and a separator per line; it is also the capacity given to
        // the structure-line routine for its work array.
        const int S = nb * 30 + 2000;
        ZeroBuffer<double> lines(nb >= 3 ? 3 * size_t(S) : 0);
        int lineCount = 0;
        if (nb >= 3) {
            for (int i = 0; i < structureLines.length(); ++i) {
                const ZcGePolyline3d* pl = structureLines[i];
                if (!pl) continue;
                for (int k = 0; k < pl->numFitPoints(); ++k) {
                    ZcGePoint3d p = pl->fitPointAt(k);
                    lines[3 * size_t(lineCount)] = p.x;
                    lines[3 * size_t(lineCount) + 1] = p.y;
                    lines[3 * size_t(lineCount) + 2] = p.z;
                    ++lineCount;
                    // Structure points join the triangulated set too, so the surface has vertices
                    // along the lines before TQ_IV_STR runs.
                    storePoint(p);
                }
                std::fill_n(&lines[3 * size_t(lineCount)], 3,
                            pl->isClosed(ZcGeContext::gTol) ? kClosedLineEnd : kOpenLineEnd);
                ++lineCount;
            }
        }
        // Column numbers count from 1 within a record of three doubles. The routines take
        // pointers, so even constants need a variable of their own.
        int stride = 3, xc = 1, yc = 2, zc = 3, cap = P, chainCount = 0, chainCap = B, triCount = 0,
            triCap = T, code = 0;
        double tol = kTriangulationTolerance, control = kTriangulationControl;
        if (!TQ_GUARDED(kSurfaceStem, code,
                        tqNativeRoutines().TQ_JZ_TRI(
                            buf.data(), &stride, &xc, &yc, &zc, &count, &cap, flags.data(),
                            bnd.data(), &bndCount, chain.data(), &chainCount, &chainCap, w1.data(),
                            &cap, w2.data(), block.data(), &tol, &control, tris.data(), nbrs.data(),
                            &triCount, &triCap, w3.data())))
            return 0;
        // Lack of room is kept apart from other failures because it alone is worth a second
        // attempt with larger buffers.
        if (code == TQ_NATIVE_NO_ROOM) return kNoRoom;
        if (code != 0 || triCount <= 0) return 0;
        if (nb >= 3) {
            // The triangulation was given the same flags array, so it is zeroed again before the
            // next routine gets it.
            std::fill(flags.begin(), flags.end(), 0);
            ZeroBuffer<int> work(S), work2(T);
            int workCount = 0, workCap = S;
            double tol2 = kStructureTolerance;
            if (!TQ_GUARDED(kSurfaceStem, code,
                            tqNativeRoutines().TQ_IV_STR(
                                tris.data(), nbrs.data(), &triCount, &triCap, buf.data(), &stride,
                                &xc, &yc, &zc, &count, &cap, chain.data(), &chainCount, &chainCap,
                                &tol2, flags.data(), lines.data(), &lineCount, work.data(),
                                &workCount, &workCap, work2.data())))
                return 0;
            if (code == TQ_NATIVE_NO_ROOM) return kNoRoom;
            if (code != 0) return 0;
        }
        if (triCount <= 0) return 0;
        // The outputs are sized once: appended one by one, a million
        // entries regrow each array a dozen times.
        surfacePoints.setLogicalLength(0);
        if (surfacePoints.physicalLength() < count) surfacePoints.setPhysicalLength(count);
        for (int i = 0; i < count; ++i)
            surfacePoints.append(
                ZcGePoint3d(buf[3 * size_t(i)], buf[3 * size_t(i) + 1], buf[3 * size_t(i) + 2]));
        ZcArray<int>* outs[6] = {&vertex1,    &vertex2,    &vertex3,
                                 &neighbour1, &neighbour2, &neighbour3};
        for (ZcArray<int>* a : outs) {
            a->setLogicalLength(0);
            if (a->physicalLength() < triCount) a->setPhysicalLength(triCount);
        }
        for (int t = 0; t < triCount; ++t)
            for (int k = 0; k < 3; ++k) {
                // Indexes go from 1-based to 0-based. A neighbour entry of 0 therefore comes out
                // as -1.
                outs[k]->append(tris[3 * size_t(t) + k] - 1);
                outs[3 + k]->append(nbrs[3 * size_t(t) + k] - 1);
            }
        return 1;
    };
    const int total = nf + nb + nc;
    // For 1000 input points this gives 1000 + 125 + 2000 = 3125 points and 8250 triangles; the
    // second attempt has 12000 and 120000.
    const int tightPoints = total + total / 8 + 2000;
    const int result = triangulate(tightPoints, 2 * tightPoints + 2000);
    if (result != kNoRoom) return result;
    // The retry packs everything afresh into new buffers. If it runs out of room as well, max
    // turns the -1 into the plain failure value 0.
    return std::max(triangulate(total * 10 + 2000, 10 * (total * 10 + 2000)), 0);
}

// Entry i of `starts` and entry i of `ends` form one segment. Both lists are emptied before the
// input is checked, so a refusal leaves them empty. A triangle whose routine fails is skipped and
// the result is still 1.
int TqMtSurface::buildContourPreview(const ZcArray<ZcGePoint3d>& points,
                                     const ZcArray<int>& vertex1, const ZcArray<int>& vertex2,
                                     const ZcArray<int>& vertex3, double step,
                                     ZcArray<ZcGePoint3d>& starts, ZcArray<ZcGePoint3d>& ends) {
    starts.setLogicalLength(0);
    ends.setLogicalLength(0);
    if (points.length() < 3 || vertex1.length() == 0) return 0;
    // A step that is not positive and finite would divide by zero below.
    if (!(step > 0) || !std::isfinite(step)) return 0;
    if (!validTriangles(points.length(), vertex1, vertex2, vertex3)) return 0;
    for (int t = 0; t < vertex1.length(); ++t) {
        ZcGePoint3d a = points[vertex1[t]], b = points[vertex2[t]], c = points[vertex3[t]];
        double lo = std::min({a.z, b.z, c.z}), hi = std::max({a.z, b.z, c.z});
        double levels = std::floor((hi - lo) / step);
        if (!std::isfinite(levels) || levels > 1e8) continue;  // no buffer can hold them
        // A triangle from height 1 to 3.6 with step 0.5 has floor(5.2) = 5, so there is room for
        // 15 segments; it meets six levels, 1 to 3.5. The limit above keeps the conversion to int
        // in range.
        int segCap = int(levels) + 10, segCount = 0, code = 0;
        std::vector<double> segs(6 * size_t(segCap), 0.0);
        double x1 = a.x, y1 = a.y, z1 = a.z, x2 = b.x, y2 = b.y, z2 = b.z, x3 = c.x, y3 = c.y,
               z3 = c.z, h = step;
        if (!TQ_GUARDED(kSurfaceStem, code,
                        tqNativeRoutines().TQ_ISO_TRZ(&x1, &y1, &z1, &x2, &y2, &z2, &x3, &y3, &z3,
                                                      &h, &segCount, segs.data(), &segCap)))
            continue;
        if (code != 0) continue;
        // The second bound keeps the reads inside segs should the reported count exceed the
        // capacity.
        for (int s = 0; s < segCount && s < segCap; ++s) {
            const double* o = &segs[6 * size_t(s)];
            starts.append(ZcGePoint3d(o[0], o[1], o[2]));
            ends.append(ZcGePoint3d(o[3], o[4], o[5]));
        }
    }
    return 1;
}

// Traces each level across the whole surface into new ZcGePolyline3d objects, which the caller
// owns through the void pointers. The lists are emptied, without deleting entries, only once the
// input has passed the checks. A return of 0 from within the level loop leaves the contours of
// earlier levels in them.
int TqMtSurface::buildNoSmoothContours(const ZcArray<ZcGePoint3d>& points,
                                       const ZcArray<int>& vertex1, const ZcArray<int>& vertex2,
                                       const ZcArray<int>& vertex3, ZcArray<void*>& ordinary,
                                       ZcArray<void*>& major, double g, double h) {
    const int n = points.length(), m = vertex1.length();
    if (n < 3 || m == 0 || (g == 0 && h == 0)) return 0;
    // Only the step the levels advance by can stall the level loop: one that
    // is negative or not finite is refused. The major step h only sorts the
    // levels (with h <= 0 they sort as the rule below says).
    const double s = g != 0 ? g : h;
    // The step is g, or h when g is 0. The check also covers NaN, and zero was refused above, so
    // the divisions by s below are defined.
    if (!std::isfinite(s) || s < 0) return 0;
    if (!validTriangles(n, vertex1, vertex2, vertex3)) return 0;
    ordinary.setLogicalLength(0);
    major.setLogicalLength(0);
    const int P = 2 * n + 2000;
    const int T = 3 * m + 2000;
    ZeroBuffer<double> buf(3 * size_t(P)), block(20);
    double lowest = kLowestStart, highest = kHighestStart;
    for (int i = 0; i < n; ++i) {
        buf[3 * size_t(i)] = points[i].x;
        buf[3 * size_t(i) + 1] = points[i].y;
        buf[3 * size_t(i) + 2] = points[i].z;
        lowest = std::min(lowest, points[i].z);
        highest = std::max(highest, points[i].z);
    }
    ZeroBuffer<int> tris(3 * size_t(T)), nbrs(3 * size_t(T)), w1(T), w2(T);
    ZeroBuffer<char> flags(P);
    // The native tables count points from 1. The neighbour table starts as zeros and goes through
    // TQ_J_TS1 before the tracers receive it, so that call must stay ahead of the level loop.
    for (int t = 0; t < m; ++t) {
        tris[3 * size_t(t)] = vertex1[t] + 1;
        tris[3 * size_t(t) + 1] = vertex2[t] + 1;
        tris[3 * size_t(t) + 2] = vertex3[t] + 1;
    }
    int stride = 3, xc = 1, yc = 2, zc = 3, count = n, triCount = m, triCap = T, code = 0;
    if (!TQ_GUARDED(kSurfaceStem, code,
                    tqNativeRoutines().TQ_J_TS1(tris.data(), &triCount, &count, nbrs.data(),
                                                w1.data(), &triCap)))
        return 0;
    if (!TQ_GUARDED(
            kSurfaceStem, code,
            tqNativeRoutines().TQ_JI_NDX(buf.data(), &stride, &xc, &yc, &zc, &count, flags.data(),
                                         w1.data(), &triCap, w2.data(), block.data())))
        return 0;
    if (code != 0) return 0;
    // Read only after TQ_JI_NDX has had the block; it is passed on unchanged to the tracing calls.
    double traceValue = block[9];
    // The first level is the lowest multiple of s not below the surface, the last the highest not
    // above it. Heights 12.3 to 27 with s = 5 give 15 and 25; a height that is itself a multiple
    // is kept as it is.
    double q = lowest / s;
    double first = q == std::floor(q) ? lowest : (std::floor(q) + 1) * s;
    q = highest / s;
    double last = q == std::floor(q) ? highest : std::floor(q) * s;
    const double M = roundLevel(last), F = roundLevel(first);
    double L = F;
    // Counted in records of two doubles, hence the doubled buffer: 100 triangles give 3000 records
    // and 6000 doubles.
    const int recCap = 2 * (5 * m + 1000);
    ZeroBuffer<double> recs(2 * size_t(recCap));
    const double Hr = roundLevel(h);
    // The records a level leaves are cleared before the next level: the
    // buffer is all zeros at every trace without filling it whole each time.
    size_t dirty = 0;
    // One work array for every contour: the polyline copies what it holds.
    ZcGePoint3dArray work;
    // A surface lying between two levels never enters the loop: heights 11 to 14 with s = 5 give F
    // = 15 and M = 10, and the result is 1 with empty lists.
    while (M >= L) {
        std::fill(recs.begin(), recs.begin() + dirty, 0.0);
        double level = L;
        int cap = recCap, k = 0;
        // The first level goes to TQ_ISO_2SD and later ones to TQ_ISO_2SU. The exact comparison
        // holds because L starts as a copy of F and only grows. The result k is a record count, or
        // an error when negative.
        bool ok = L == F ? TQ_GUARDED(kSurfaceStem, k,
                                      tqNativeRoutines().TQ_ISO_2SD(
                                          buf.data(), &stride, &xc, &yc, &zc, &level, &traceValue,
                                          tris.data(), nbrs.data(), &triCount, recs.data(), &cap))
                         : TQ_GUARDED(kSurfaceStem, k,
                                      tqNativeRoutines().TQ_ISO_2SU(
                                          buf.data(), &stride, &xc, &yc, &zc, &level, &traceValue,
                                          tris.data(), nbrs.data(), &triCount, recs.data(), &cap));
        if (!ok || k < 0) return 0;
        // The clamp keeps both the parsing and the next clearing of dirty doubles inside recs.
        k = std::min(k, recCap);
        dirty = 2 * size_t(k);
        if (k > 1) {
            bool closed = false;
            int c = 0;
            // A header record holds a marker and a count, and that many (x, y) records follow.
            // With (-999998, 4) at record 0, records 1 to 4 form a closed contour and i moves on
            // to 5. A -999999 record is skipped and changes neither the count nor the closed
            // state.
            for (int i = 0; i < k;) {
                double x = recs[2 * size_t(i)], y = recs[2 * size_t(i) + 1];
                if (isMarker(x, -999998, -999999998)) {
                    closed = true;
                    c = int(y);
                    ++i;
                    continue;
                }
                if (isMarker(x, -999997, -999999997)) {
                    closed = false;
                    c = int(y);
                    ++i;
                    continue;
                }
                if (isMarker(x, -999999, -999999999)) {
                    ++i;
                    continue;
                }
                if (c <= 0 || i + c > k) {  // a run without a usable header
                    ++i;
                    continue;
                }
                work.setLogicalLength(0);
                for (int j = 0; j < c; ++j)
                    work.append(
                        ZcGePoint3d(recs[2 * size_t(i + j)], recs[2 * size_t(i + j) + 1], L));
                // Closing is done by repeating the first point, so four records make a polyline of
                // five points.
                if (closed) work.append(work[0]);
                i += c;
                // Counted after the closing point: an open run of two points is dropped, a closed
                // one has three and stays.
                if (work.length() <= 2) continue;
                auto* pl = new ZcGePolyline3d(work);
                bool isMajor = false;
                if (h != 0) {
                    // A multiple of h can leave a remainder just under h instead of 0: fmod(0.3,
                    // 0.1) is 0.09999999999999998, which rounds to 0.1. Comparing with Hr as well
                    // as 0 catches both cases.
                    double R = roundLevel(std::fmod(roundLevel(L), Hr));
                    isMajor = R == 0 || R == Hr;
                }
                (isMajor ? major : ordinary).append(pl);
            }
        }
        // Rounding after each addition keeps binary error from building up, so the last level
        // still compares equal to M and is not lost.
        double next = roundLevel(L + s);
        // A step below the rounding resolution would never advance.
        if (!(next > L)) return 0;
        L = next;
    }
    return 1;
}
