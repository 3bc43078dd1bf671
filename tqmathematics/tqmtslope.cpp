#include "tqmathematics/tqmtslope.h"

#include <cmath>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "internal/tqguard.h"
#include "tqmathematicsnative/tqnativeslope.h"
#include "zrx/ge/zcgecontext.h"
#include "internal/tqnativeroutines.h"

namespace {

constexpr const wchar_t* kSlopeStem = L"tqmathematics/tqmtslope";
// Vertices of crest and toe closer than this are one point for the slope
// routines: a tenth of a millimetre at drawing units of metres.
constexpr double kSlopeTol = 0.0001;
// The step that a step of 0 stands for (the slope entity's default spacing).
constexpr double kDefaultStep = 2.0;
// Largest capacity a call may ask for: about 170 bytes of buffers per unit,
// so this keeps one call under half a gigabyte, far beyond any slope drawn
// (400 000 strokes along one edge at the default spacing).
constexpr long long kMaxSlopeCapacity = 2000000;

// An allocator that leaves new elements unset: the buffers are sized by a
// capacity several times what a call writes, and the pages the routines never
// write are then never touched.
template <class T>
struct Unset : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = Unset<U>;
    };
    Unset() = default;
    template <class U>
    Unset(const Unset<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};
template <class T>
using Buffer = std::vector<T, Unset<T>>;

// Edge records x, y, bulge of every vertex.
void packEdge(const ZcDbPolyline& edge, Buffer<double>& buf) {
    for (unsigned i = 0; i < edge.numVerts(); ++i) {
        ZcGePoint2d p;
        double b = 0.0;
        edge.getPointAt(i, p);
        edge.getBulgeAt(i, b);
        buf[3 * size_t(i)] = p.x;
        buf[3 * size_t(i) + 1] = p.y;
        buf[3 * size_t(i) + 2] = b;
    }
}

// A buffer of at least `n` elements. Buffers are kept from call to call and
// not cleared: the routines write every element they or we read back (up to
// the counts they return). One far larger than the work is given back.
template <class T>
T* fitBuffer(Buffer<T>& v, size_t n) {
    if (v.size() > 4 * n && v.size() > (size_t(1) << 20)) Buffer<T>().swap(v);
    if (v.size() < n) v.resize(n);
    return v.data();
}

// The buffers of the geometry preparation, all of capacity c, and those of
// the strokes; one set per thread, reused by every call on it.
struct Prepared {
    int c = 0;
    // The room of the outputs that have a room argument of their own (the
    // toe's numbers, the region records and pairs, the joining pairs): what
    // a preparation fills from edges of these vertex counts, or c.
    int k2Room = 0, k3Room = 0, pairRoom = 0, joinRoom = 0;
    bool fullRoom = false;
    Buffer<double> crest, toe, points, bulges, vertexData, strokes1, strokes2;
    Buffer<int> k1, k2, k3, list, pairs, work1, work2, joins;
    Buffer<char> flags;
    int k1Count = 0, pointCount = 0, k2Count = 0, k3Count = 0, listCount = 0, pairCount = 0,
        joinCount = 0;

    // False when the memory cannot be had. The edges' records take only
    // their vertices, and the preparation leaves its two work arrays unread:
    // those need no room of the capacity.
    //
    // The toe's numbers, region records, region pairs and joining pairs are
    // given the room a preparation fills (the toe's vertices and one more
    // where a closed toe is split, three numbers and a pair per region and a
    // joining pair per region and end, regions being fewer than the crest's
    // vertices) with that room as their room argument, not c: the strokes
    // take most of c, and these would hold 60 bytes of it per stroke. A
    // preparation that answers no room is made again with room c for all.
    bool allocate(int cap, const ZcDbPolyline& c1, const ZcDbPolyline& c2, bool full = false) {
        try {
            c = cap;
            fullRoom = full;
            size_t n = size_t(cap);
            const int nc = int(c1.numVerts()), nt = int(c2.numVerts());
            auto within = [&](long long room) { return int(std::min<long long>(room, cap)); };
            k2Room = full ? cap : within(nt + 2LL);
            k3Room = full ? cap : within(3LL * (nc + 1));
            pairRoom = full ? cap : within(nc + 1LL);
            joinRoom = full ? cap : within(nc + 2LL);
            fitBuffer(crest, 3 * size_t(nc)), fitBuffer(toe, 3 * size_t(nt));
            fitBuffer(points, 3 * n);
            fitBuffer(bulges, n), fitBuffer(vertexData, 4 * n);
            fitBuffer(k1, n), fitBuffer(k2, size_t(k2Room)), fitBuffer(k3, size_t(k3Room));
            fitBuffer(list, n);
            fitBuffer(pairs, 2 * size_t(pairRoom)), fitBuffer(work1, 1), fitBuffer(work2, 1);
            fitBuffer(joins, 2 * size_t(joinRoom)), fitBuffer(flags, n);
            k1Count = pointCount = k2Count = k3Count = listCount = pairCount = joinCount = 0;
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    bool allocateStrokes() {
        try {
            fitBuffer(strokes1, 4 * size_t(c)), fitBuffer(strokes2, 4 * size_t(c));
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    int callOnce(const ZcDbPolyline& c1, const ZcDbPolyline& c2, const ZcArray<int>& flagList) {
        packEdge(c1, crest);
        packEdge(c2, toe);
        // Flags the list does not give are 0 (a byte each: cheap to clear).
        const size_t given = size_t(std::max(0, flagList.length()));
        for (size_t i = 0; i < given; ++i) flags[i] = char(flagList[int(i)] & 0xff);
        std::fill(flags.begin() + std::ptrdiff_t(given), flags.begin() + std::ptrdiff_t(c), 0);
        int nc = int(c1.numVerts()), nt = int(c2.numVerts());
        int cap = c, k2Cap = k2Room, k3Cap = k3Room, listCap = c, pairCap = pairRoom,
            joinCap = joinRoom;
        double tol = kSlopeTol;
        return tqNativeRoutines().TQ_JS_F05W(
            crest.data(), &nc, toe.data(), &nt, k1.data(), &k1Count, points.data(), &pointCount,
            &cap, k2.data(), &k2Count, &k2Cap, bulges.data(), k3.data(), &k3Count, &k3Cap, &tol,
            list.data(), &listCount, &listCap, pairs.data(), &pairCount, &pairCap,
            vertexData.data(), work1.data(), work2.data(), flags.data(), joins.data(), &joinCount,
            &joinCap);
    }

    // The preparation, made again with room c for all when the rooms from
    // the vertex counts were short (they never are for the library's own
    // routine): the answer is then the one room c gives.
    int call(const ZcDbPolyline& c1, const ZcDbPolyline& c2, const ZcArray<int>& flagList) {
        const int code = callOnce(c1, c2, flagList);
        if (code != TQ_NATIVE_NO_ROOM || fullRoom) return code;
        if (!allocate(c, c1, c2, true)) throw std::bad_alloc();
        return callOnce(c1, c2, flagList);
    }

    // A routine that overstated a count must not make us read past a buffer.
    void clampCounts() {
        auto clamp = [](int& v, int hi) { v = v < 0 ? 0 : (v > hi ? hi : v); };
        clamp(k1Count, c), clamp(pointCount, c), clamp(k2Count, k2Room);
        clamp(k3Count, k3Room), clamp(listCount, c), clamp(pairCount, pairRoom);
        clamp(joinCount, joinRoom);
    }
};

Prepared& slopeBuffers() {
    thread_local Prepared buffers;
    return buffers;
}

// The preparation's result: -1 and 0 succeed (the flag tells which).
bool preparationSucceeded(int code, int& flag) {
    flag = code == TQ_NATIVE_SLOPE_TOE_REVERSED ? 1 : 0;
    return code == 0 || code == TQ_NATIVE_SLOPE_TOE_REVERSED;
}

// Every copied array must fit the capacity: the flag list is copied into a
// byte buffer of c bytes.
bool fitsCapacity(long long c, const ZcDbPolyline& crest, const ZcDbPolyline& toe,
                  const ZcArray<int>& flags) {
    return c >= 2 && c <= kMaxSlopeCapacity && c >= crest.numVerts() && c >= toe.numVerts() &&
           c >= flags.length();
}

// Room for `more` items after those held, at once; growing by half at
// least, so that many regions do not copy the list once each.
template <class T>
void makeRoom(ZcArray<T>& list, int more) {
    const long long need = (long long)list.length() + more;
    if (need <= list.physicalLength()) return;
    const long long grown = std::max(need, (long long)list.physicalLength() * 3 / 2);
    list.setPhysicalLength(int(std::min<long long>(grown, INT_MAX)));
}

// Stroke records (x1, y1, x2, y2) appended as host lines.
void appendStrokes(const double* records, int count, ZcArray<void*>& out) {
    makeRoom(out, count);
    for (int i = 0; i < count; ++i) out.append(TqMtSlope::strokeLine(records + 4 * size_t(i)));
}

// Stroke records (x1, y1, x2, y2) appended by value.
void appendStrokes(const double* records, int count, ZcArray<TqMtSlope::Stroke>& out) {
    makeRoom(out, count);
    for (int i = 0; i < count; ++i) {
        const double* r = records + 4 * size_t(i);
        out.append(TqMtSlope::Stroke{r[0], r[1], r[2], r[3]});
    }
}

}  // namespace

void TqMtSlope::appendOutlines(const int* list, int listCount, const int* pairs, int pairCount,
                               const double* points, int pointCount, ZcArray<void*>& out) {
    for (int r = 0; r < pairCount; ++r) {
        int from = std::abs(pairs[2 * r] - 1), to = std::abs(pairs[2 * r + 1] - 1);
        if (from >= to) continue;
        if (to > listCount - 1) to = listCount - 1;
        ZcDbPolyline* pl = new ZcDbPolyline();
        auto flush = [&] {
            if (pl->numVerts() >= 2)
                out.append(pl);
            else
                delete pl;
            pl = new ZcDbPolyline();
        };
        for (int i = from; i <= to; ++i) {
            int e = list[i];
            if (e > 0 && e <= pointCount) {
                const double* p = points + 3 * size_t(e - 1);
                pl->addVertexAt(pl->numVerts(), ZcGePoint2d(p[0], p[1]), 0.0);
            } else {
                flush();
            }
        }
        if (pl->numVerts() >= 2)
            out.append(pl);
        else
            delete pl;
    }
}

ZcDbLine* TqMtSlope::strokeLine(const double* r) {
    return new ZcDbLine(ZcGePoint3d(r[0], r[1], 0.0), ZcGePoint3d(r[2], r[3], 0.0));
}

int TqMtSlope::strokeMode(int type, double length1, double& length2) {
    switch (type) {
        case -3:
            return -20;
        case -2:
            return -2;
        case -1:
            length2 = length1;
            return -2;
        case 2:
            return 2;
        case 3:
            return 20;
        default:
            length2 = length1;
            return 2;
    }
}

double TqMtSlope::edgeLength(const ZcDbPolyline& edge) {
    unsigned n = edge.numVerts();
    if (n < 2) return 0.0;
    ZcGePoint3d first, last;
    edge.getPointAt(0, first);
    edge.getPointAt(n - 1, last);
    double endParam = double(n - 1);
    if (!first.isEqualTo(last, ZcGeContext::gTol)) {
        double p = 0.0;
        if (edge.getParamAtPoint(last, p) == Zcad::eOk) endParam = p;
        if (edge.isClosed()) endParam += 1.0;
    }
    double d = 0.0;
    if (edge.getDistAtParam(endParam, d) != Zcad::eOk) return 0.0;
    return d;
}

int TqMtSlope::buildRegions(const ZcDbPolyline* crest, const ZcDbPolyline* toe, ZcArray<int>& flags,
                            int& flag, ZcArray<void*>& regions) {
    if (!crest || !toe || crest->numVerts() < 2 || toe->numVerts() < 2) return 0;
    regions.setLogicalLength(0);
    const int c = regionCapacity(int(crest->numVerts()), int(toe->numVerts()));
    Prepared& b = slopeBuffers();
    if (!fitsCapacity(c, *crest, *toe, flags) || !b.allocate(c, *crest, *toe)) {
        flag = 0;
        return 0;
    }
    int code = 0;
    if (!TQ_GUARDED(kSlopeStem, code, b.call(*crest, *toe, flags))) {
        flag = 0;
        return 0;
    }
    if (!preparationSucceeded(code, flag)) return 0;
    b.clampCounts();
    appendOutlines(b.list.data(), b.listCount, b.pairs.data(), b.pairCount, b.points.data(),
                   b.pointCount, regions);
    return 1;
}

namespace {

// The one computation behind both forms of `calculate`: `List` holds host
// lines or stroke records, appended alike by `appendStrokes`.
template <class List>
int slopeCalculate(const ZcDbPolyline* crest, const ZcDbPolyline* toe, double step, List& first,
                   List& second, ZcArray<void*>& regions, int& flag, ZcArray<int>& flags, int type,
                   double length1, int method1, double length2, int method2, int deadMethod,
                   double reach, int halfStep) {
    using Status = TqMtSlope::Status;
    const Status kShortCrest = TqMtSlope::kShortCrest, kShortToe = TqMtSlope::kShortToe,
                 kPreparationFailed = TqMtSlope::kPreparationFailed,
                 kStrokeRoutineThrew = TqMtSlope::kStrokeRoutineThrew;
    if (!crest || crest->numVerts() < 2) return kShortCrest;
    if (!toe || toe->numVerts() < 2) return kShortToe;
    first.setLogicalLength(0);
    second.setLogicalLength(0);
    regions.setLogicalLength(0);
    const double longer = std::max(TqMtSlope::edgeLength(*crest), TqMtSlope::edgeLength(*toe));
    if (step == 0.0) step = kDefaultStep;
    const int nc = int(crest->numVerts()), nt = int(toe->numVerts());
    // Computed wide: a tiny step must fail, not wrap the capacity round.
    const double along = std::trunc(longer / step);
    if (!std::isfinite(along) || std::fabs(along) > double(kMaxSlopeCapacity)) {
        flag = 0;
        return kPreparationFailed;
    }
    const long long cWide = TqMtSlope::strokeCapacity((long long)along, nc, nt);
    Prepared& b = slopeBuffers();
    if (!fitsCapacity(cWide, *crest, *toe, flags) || !b.allocate(int(cWide), *crest, *toe)) {
        flag = 0;
        return kPreparationFailed;
    }
    const int c = int(cWide);
    int code = 0;
    try {
        code = b.call(*crest, *toe, flags);
    } catch (...) {
        flag = 0;
        return kPreparationFailed;
    }
    if (!preparationSucceeded(code, flag)) return kPreparationFailed;
    b.clampCounts();
    TqMtSlope::appendOutlines(b.list.data(), b.listCount, b.pairs.data(), b.pairCount,
                              b.points.data(), b.pointCount, regions);
    for (int j = 0; j < b.joinCount; ++j) {
        int p = b.joins[2 * size_t(j)], q = b.joins[2 * size_t(j) + 1];
        if (p <= 0 || q <= 0 || p > b.pointCount || q > b.pointCount) continue;
        const double* a = &b.points[3 * size_t(p - 1)];
        const double* e = &b.points[3 * size_t(q - 1)];
        const double record[] = {a[0], a[1], e[0], e[1]};
        appendStrokes(record, 1, first);
    }

    int mode = TqMtSlope::strokeMode(type, length1, length2);
    int result = 0;
    // The routine writes the strokes it counts, and only those are read.
    if (b.pairCount > 0 && !b.allocateStrokes()) return kPreparationFailed;
    Buffer<double>& s1 = b.strokes1;
    Buffer<double>& s2 = b.strokes2;
    for (int r = 1; r <= b.pairCount; ++r) {
        int count1 = 0, count2 = 0, cap1 = c, cap2 = c, points = b.pointCount, cap = c;
        int stride = 3, xc = 1, yc = 2, region = r, regionsCount = b.pairCount;
        if (!TQ_GUARDED(
                kSlopeStem, result,
                tqNativeRoutines().TQ_JS_F9FS(
                    b.points.data(), &stride, &xc, &yc, &points, &cap, &step, &mode, &length1,
                    &method1, &length2, &method2, &deadMethod, &reach, &halfStep, b.list.data(),
                    b.pairs.data(), b.vertexData.data(), &region, &regionsCount, b.k2.data(),
                    &b.k2Count, b.k3.data(), &b.k3Count, b.k1.data(), &b.k1Count, b.bulges.data(),
                    s1.data(), &count1, &cap1, s2.data(), &count2, &cap2)))
            return kStrokeRoutineThrew;
        if (result != 0) continue;
        if (count1 < 0) count1 = 0;
        if (count2 < 0) count2 = 0;
        if (count1 > c) count1 = c;
        if (count2 > c) count2 = c;
        switch (type) {
            case 1:
            case -1:
                appendStrokes(s1.data(), count1, first);
                appendStrokes(s2.data(), count2, first);
                break;
            case 2:
            case -2:
            case 3:
            case -3:
                appendStrokes(s1.data(), count1, first);
                appendStrokes(s2.data(), count2, second);
                break;
            default:
                break;
        }
    }
    return result;
}

}  // namespace

int TqMtSlope::calculate(const ZcDbPolyline* crest, const ZcDbPolyline* toe, double step,
                         ZcArray<void*>& first, ZcArray<void*>& second, ZcArray<void*>& regions,
                         int& flag, ZcArray<int>& flags, int type, double length1, int method1,
                         double length2, int method2, int deadMethod, double reach, int halfStep) {
    return slopeCalculate(crest, toe, step, first, second, regions, flag, flags, type, length1,
                          method1, length2, method2, deadMethod, reach, halfStep);
}

int TqMtSlope::calculate(const ZcDbPolyline* crest, const ZcDbPolyline* toe, double step,
                         ZcArray<Stroke>& first, ZcArray<Stroke>& second, ZcArray<void*>& regions,
                         int& flag, ZcArray<int>& flags, int type, double length1, int method1,
                         double length2, int method2, int deadMethod, double reach, int halfStep) {
    return slopeCalculate(crest, toe, step, first, second, regions, flag, flags, type, length1,
                          method1, length2, method2, deadMethod, reach, halfStep);
}
