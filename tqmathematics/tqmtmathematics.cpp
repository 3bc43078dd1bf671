/*
 * Clips lines, polylines and contours and locates points by handing flat buffers to native
 * routines, and welds polygon points into an indexed list by its own search. The polyline
 * operations put their points into one shared buffer, where lists of 1-based numbers describe the
 * polylines; the routines rewrite or fill such lists, and buildPieces turns them back into
 * polylines. Operations returning int use positive codes for unusable input or an empty result and
 * negative ones for the native step that failed.
 */
#include "tqmathematics/tqmtmathematics.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "internal/tqguard.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "internal/tqnativeroutines.h"

namespace {

constexpr const wchar_t* kMathematicsStem = L"tqmathematics/tqmtmathematics";
// The tolerance of a new instance.
constexpr double kDefaultTolerance = 0.0001;
// Capacity of every buffer of one call: input points times 10 plus a reserve.
int capacityFor(int points) {
    // Counted in points or list entries: 5 contour and 2 line points give 2070. The surplus is
    // room for what the routines add to the same buffers.
    return points * 10 + 2000;
}

// A flat point buffer with one point-number list per input polyline.
struct Flat {
    explicit Flat(int capacity, int stride)
        : cap(capacity), stride(stride), buf(size_t(capacity) * stride, 0.0) {}
    int cap, stride, count = 0;
    std::vector<double> buf;

    struct List {
        explicit List(int capacity) : entries(capacity, 0) {}
        // Sized in full at once because the routines write through data(); count, not the vector's
        // size, says how many entries are in use.
        std::vector<int> entries;
        int count = 0;
        int capacity() const { return int(entries.size()); }
    };

    void store(List& list, double x, double y, double z) {
        double* p = &buf[size_t(count) * stride];
        p[0] = x;
        p[1] = y;
        if (stride > 2) p[2] = z;
        list.entries[list.count++] = ++count;
    }
    // The polyline's fit points in order; a closed one ends on its first
    // point's number, a repeated last point is not stored.
    void pack(List& list, const ZcGePolyline3d& pl, bool withZ) {
        // Not 1 for the second polyline of a buffer: after a contour of four points it is 5, and
        // the closing entry must name that point.
        int first = count + 1;
        for (int i = 0; i < pl.numFitPoints(); ++i) {
            ZcGePoint3d p = pl.fitPointAt(i);
            store(list, p.x, p.y, withZ ? p.z : 0.0);
        }
        if (!pl.isClosed(ZcGeContext::gTol)) return;
        if (pl.fitPointAt(0).isEqualTo(pl.fitPointAt(pl.numFitPoints() - 1), ZcGeContext::gTol)) {
            // The repeated point is the last one stored, so lowering count frees just its slot.
            // Corners 1 to 4 with a repeat as 5 become 1 2 3 4 1 and count 4; the next polyline
            // starts again at number 5.
            list.entries[list.count - 1] = first;
            --count;
        } else {
            list.entries[list.count++] = first;
        }
    }
    const double* at(int number) const { return &buf[size_t(number - 1) * stride]; }
};

// Pieces from a list: runs separated by entries below 1; runs of fewer
// than two points are dropped.
template <class Poly, class PointArray, class MakePoint>
void buildPieces(const Flat& flat, const Flat::List& list, ZcArray<void*>& pieces, MakePoint make) {
    // The entries 1 2 3 0 4 0 5 6 give the pieces 1-2-3 and 5-6; the lone 4 is dropped. The caller
    // owns the pieces and must cast the void pointers back to Poly to delete them.
    PointArray work;
    auto flush = [&]() {
        if (work.length() >= 2) pieces.append(new Poly(work));
        work.setLogicalLength(0);
    };
    for (int i = 0; i < list.count; ++i) {
        int e = list.entries[i];
        if (e < 1) {
            flush();
            continue;
        }
        work.append(make(flat.at(e)));
    }
    // The last run may have no separator behind it and would be lost without this.
    flush();
}

ZcGePoint3d point3(const double* p) {
    return ZcGePoint3d(p[0], p[1], p[2]);
}
ZcGePoint3d point3NoZ(const double* p) {
    return ZcGePoint3d(p[0], p[1], 0.0);
}
ZcGePoint2d point2(const double* p) {
    return ZcGePoint2d(p[0], p[1]);
}

}  // namespace

TqMtMathematics::TqMtMathematics() : mTolerance(kDefaultTolerance) {}
TqMtMathematics::~TqMtMathematics() {}
TqMtMathematics& TqMtMathematics::operator=(const TqMtMathematics& other) {
    mTolerance = other.mTolerance;
    return *this;
}

// Works in place on x and y; z keeps its value even when an end moves. Both points stay unchanged
// when false is returned, since they are written only after the call, its code and the flag have
// been checked.
bool TqMtMathematics::tqmtClipLine(const ZcGeBoundBlock2d& box, ZcGePoint3d& first,
                                   ZcGePoint3d& second) {
    ZcGePoint2d lo, hi;
    box.getMinMaxPoints(lo, hi);
    double minx = lo.x, miny = lo.y, maxx = hi.x, maxy = hi.y;
    double sx = first.x, sy = first.y, ex = second.x, ey = second.y;
    int i1 = 0, flag = 0, i3 = 0;
    double b[4] = {}, c[4] = {}, a[4] = {};
    int code = 0;
    if (!TQ_GUARDED(kMathematicsStem, code,
                    tqNativeRoutines().TQ_J_CLP1(
                        &minx, &miny, &maxx, &maxy, &sx, &sy, &ex, &ey, &i1, &b[0], &b[1], &b[2],
                        &b[3], &flag, &c[0], &c[1], &c[2], &c[3], &i3, &a[0], &a[1], &a[2], &a[3])))
        return false;
    if (code != 0 || flag != 1) return false;
    first.x = c[0];
    first.y = c[1];
    second.x = c[2];
    second.y = c[3];
    return true;
}

bool TqMtMathematics::tqmtClipPlines(const ZcArray<ZcGePoint2d>& contour,
                                     const ZcArray<ZcGePoint2d>& line, ZcArray<void*>& pieces,
                                     bool inside) {
    if (contour.length() < 3 || line.length() < 2) return false;
    // Drops only the pointers, here and in the other clipping operations, so the caller must have
    // freed earlier pieces. Input that is too short returns before this and leaves the array as it
    // was.
    pieces.setLogicalLength(0);
    const int k = capacityFor(contour.length() + line.length());
    Flat flat(k, 2);
    Flat::List cl(k), ll(k), in(k), out(k);
    for (int i = 0; i < contour.length(); ++i) flat.store(cl, contour[i].x, contour[i].y, 0);
    if (contour[0].isEqualTo(contour[contour.length() - 1], ZcGeContext::gTol)) {
        // The contour is packed first into an empty buffer, so its first point has number 1. Both
        // branches end the list on it, whether or not the input repeats the point.
        cl.entries[cl.count - 1] = 1;
        --flat.count;
    } else {
        cl.entries[cl.count++] = 1;
    }
    for (int i = 0; i < line.length(); ++i) flat.store(ll, line[i].x, line[i].y, 0);
    int stride = 2, xc = 1, yc = 2, zc = 0, cap = k, inCap = in.capacity(), outCap = out.capacity();
    int code = 0;
    if (!TQ_GUARDED(
            kMathematicsStem, code,
            tqNativeRoutines().TQ_J_CLP3(flat.buf.data(), &stride, &xc, &yc, &zc, &flat.count, &cap,
                                         cl.entries.data(), &cl.count, ll.entries.data(), &ll.count,
                                         in.entries.data(), &in.count, &inCap, out.entries.data(),
                                         &out.count, &outCap)))
        return false;
    if (code != 0) return false;
    const Flat::List& chosen = inside ? in : out;
    if (chosen.count < 2) return false;
    buildPieces<ZcGePolyline2d, ZcGePoint2dArray>(flat, chosen, pieces, point2);
    return true;
}

bool TqMtMathematics::tqmtClipPlines(const ZcGePolyline2d& contour, const ZcGePolyline2d& line,
                                     ZcArray<void*>& pieces, bool inside) {
    if (contour.numFitPoints() < 3 || line.numFitPoints() < 2) return false;
    ZcArray<ZcGePoint2d> c = contour.fitPoints();
    // Makes the copy end on a point equal to its first, so the array version folds that last point
    // into number 1. The caller's contour is not changed.
    if (contour.isClosed(ZcGeContext::gTol))
        c.append(c[0]);
    else if (!c[0].isEqualTo(c[c.length() - 1], ZcGeContext::gTol))
        c.append(c[0]);
    ZcArray<ZcGePoint2d> l = line.fitPoints();
    return tqmtClipPlines(c, l, pieces, inside);
}

int TqMtMathematics::tqmtClippingObject(const ZcGePolyline3d& contour, const ZcGePolyline3d& object,
                                        ZcArray<void*>& pieces) {
    if (contour.numFitPoints() < 3) return 1;
    if (object.numFitPoints() < 2) return 2;
    pieces.setLogicalLength(0);
    const int k = capacityFor(contour.numFitPoints() + object.numFitPoints());
    Flat flat(k, 3);
    Flat::List cl(k), ol(k);
    flat.pack(cl, contour, true);
    flat.pack(ol, object, true);
    std::vector<char> work(k, 0);
    int stride = 3, xc = 1, yc = 2, zc = 3, cap = k, lcap = k;
    double tol = mTolerance;
    int code = 0;
    if (!TQ_GUARDED(
            kMathematicsStem, code,
            tqNativeRoutines().TQ_JJ_CRLI(flat.buf.data(), &stride, &xc, &yc, &zc, &flat.count,
                                          &cap, cl.entries.data(), &cl.count, &lcap, &tol)) ||
        code != 0)
        return -10;
    // The object is noded after the contour in the same buffer, with flat.count carrying on from
    // the first call; -10 and -11 tell which of the two failed.
    if (!TQ_GUARDED(
            kMathematicsStem, code,
            tqNativeRoutines().TQ_JJ_CRLI(flat.buf.data(), &stride, &xc, &yc, &zc, &flat.count,
                                          &cap, ol.entries.data(), &ol.count, &lcap, &tol)) ||
        code != 0)
        return -11;
    if (!TQ_GUARDED(kMathematicsStem, code,
                    tqNativeRoutines().TQ_JJ_CRI(flat.buf.data(), &stride, &xc, &yc,
                                                 cl.entries.data(), &cl.count)) ||
        code != 0)
        return -20;
    // The object's list is both input and output: afterwards it holds the pieces read below.
    if (!TQ_GUARDED(
            kMathematicsStem, code,
            tqNativeRoutines().TQ_J_STRL(flat.buf.data(), &stride, &xc, &yc, &zc, &flat.count, &cap,
                                         work.data(), &tol, cl.entries.data(), &cl.count, &lcap,
                                         ol.entries.data(), &ol.count, &lcap)) ||
        code != 0)
        return -30;
    if (ol.count < 2) return 3;
    buildPieces<ZcGePolyline3d, ZcGePoint3dArray>(flat, ol, pieces, point3);
    return 0;
}

int TqMtMathematics::tqmtClippingContour(const ZcGePolyline3d& first, const ZcGePolyline3d& second,
                                         ZcArray<void*>& pieces) {
    if (first.numFitPoints() < 3) return 1;
    if (second.numFitPoints() < 3) return 2;
    pieces.setLogicalLength(0);
    const int k = capacityFor(first.numFitPoints() + second.numFitPoints());
    Flat flat(k, 3);
    Flat::List fl(k), sl(k), rl(k);
    flat.pack(fl, first, false);
    flat.pack(sl, second, false);
    std::vector<int> work(2 * size_t(k), 0);
    int stride = 3, xc = 1, yc = 2, zc = 0, cap = k, lcap = k, wcap = k;
    double tol = mTolerance;
    int code = 0;
    if (!TQ_GUARDED(
            kMathematicsStem, code,
            tqNativeRoutines().TQ_JJ_CRLI(flat.buf.data(), &stride, &xc, &yc, &zc, &flat.count,
                                          &cap, fl.entries.data(), &fl.count, &lcap, &tol)) ||
        code != 0)
        return -10;
    if (!TQ_GUARDED(
            kMathematicsStem, code,
            tqNativeRoutines().TQ_JJ_CRLI(flat.buf.data(), &stride, &xc, &yc, &zc, &flat.count,
                                          &cap, sl.entries.data(), &sl.count, &lcap, &tol)) ||
        code != 0)
        return -11;
    if (!TQ_GUARDED(kMathematicsStem, code,
                    tqNativeRoutines().TQ_JJ_CR1S(
                        flat.buf.data(), &stride, &xc, &yc, &flat.count, &cap, fl.entries.data(),
                        &fl.count, &lcap, sl.entries.data(), &sl.count, &lcap, rl.entries.data(),
                        &rl.count, &lcap, &tol, work.data(), &wcap)) ||
        code != 0)
        return -20;
    // Two entries or fewer cannot bound an area, while the object clip accepts two because a line
    // piece needs no more.
    if (rl.count <= 2) return 3;
    buildPieces<ZcGePolyline3d, ZcGePoint3dArray>(flat, rl, pieces, point3NoZ);
    return 0;
}

// TqMtContourLocation promises the same answers, so the packing, capacity and noding here must
// stay in step with its constructor.
int TqMtMathematics::tqmtPointLocationContour(const ZcGePolyline3d& contour,
                                              const ZcGePoint3d& point, int& location) {
    if (contour.numFitPoints() < 3) return 1;
    const int k = capacityFor(contour.numFitPoints());
    Flat flat(k, 3);
    Flat::List cl(k);
    flat.pack(cl, contour, false);
    int stride = 3, xc = 1, yc = 2, zc = 0, cap = k, lcap = k;
    double tol = mTolerance, px = point.x, py = point.y;
    int code = 0;
    if (!TQ_GUARDED(
            kMathematicsStem, code,
            tqNativeRoutines().TQ_JJ_CRLI(flat.buf.data(), &stride, &xc, &yc, &zc, &flat.count,
                                          &cap, cl.entries.data(), &cl.count, &lcap, &tol)) ||
        code != 0)
        return -10;
    // The result in code is the location here, hence no test against 0 as after the noding.
    if (!TQ_GUARDED(kMathematicsStem, code,
                    tqNativeRoutines().TQ_MM_KKKA(cl.entries.data(), &cl.count, flat.buf.data(),
                                                  &stride, &xc, &yc, &px, &py, &tol)))
        return -20;
    if (code < 0 || code > 2) return -20;
    location = code;
    return 0;
}

namespace {

// The coordinates are those of the first point met at this place; index is its position in the
// caller's points array.
struct SinglePoint {
    double x, y, z;
    int index;
};

// -1 when p lies left of q, 1 right, 0 equal (x and y each within t).
int compareWelded(const ZcGePoint3d& p, const SinglePoint& q, double t) {
    // x decides first, and y only when x agrees within t. z is not compared, so points of
    // different height over one place share an entry and the first height stays.
    if (p.x < q.x - t) return -1;
    if (p.x > q.x + t) return 1;
    if (p.y < q.y - t) return -1;
    if (p.y > q.y + t) return 1;
    return 0;
}

// The search gives up after this many passes; each pass halves the range,
// so it is never reached.
constexpr int kMaxSearchPasses = 200;

}  // namespace

// Triangles A B C and B C D give points A B C D and indexes 0 1 2 INT_MIN 1 2 3 INT_MIN. Both
// arrays are appended to, but points already in them are not searched for matches. The tolerance
// is the argument, not the instance's own.
void TqMtMathematics::tqmtGetCartogramPolygonsTopologyIndexes(
    const ZcArray<ZcGePolyline3d>& polygons, ZcArray<ZcGePoint3d>& points, ZcArray<int>& indexes,
    double tolerance) {
    const double t = tolerance;
    // Owns the entries through pointers so that their addresses stay valid in table and sequence
    // while this vector grows.
    std::vector<std::unique_ptr<SinglePoint>> owned;
    // Kept in order of x, then y, which the search below relies on.
    std::vector<SinglePoint*> table;
    std::vector<SinglePoint*> sequence;
    for (int g = 0; g < polygons.length(); ++g) {
        const ZcGePolyline3d& poly = polygons[g];
        for (int i = 0; i < poly.numFitPoints(); ++i) {
            ZcGePoint3d p = poly.fitPointAt(i);
            SinglePoint* found = nullptr;
            size_t pos = 0;
            const size_t n = table.size();
            if (n == 0 || p.x < table.front()->x - t) {
                pos = 0;
            } else if (p.x > table.back()->x + t) {
                pos = n;
            } else {
                size_t low = 0, high = n;
                for (int pass = 0; pass < kMaxSearchPasses; ++pass) {
                    size_t mid = (low + high) / 2;
                    if (mid >= n) break;
                    bool finalPass = low == high;
                    int c = compareWelded(p, *table[mid], t);
                    if (c == 0) {
                        found = table[mid];
                        break;
                    }
                    if (c < 0) {
                        high = mid == low + 1 ? low : mid;
                    } else {
                        // When high is mid + 1, setting low to mid would give the same mid again
                        // and the loop would stall; moving low to high closes the range.
                        low = high == mid + 1 ? high : mid;
                        // p lies behind the last entry compared, so it goes one further. With two
                        // entries and p between them, mid 1 sends high to 0, the final pass at 0
                        // finds p to the right, and high becomes 1.
                        if (finalPass) high = high + 1;
                    }
                    if (finalPass) break;
                }
                pos = high;
            }
            if (!found) {
                points.append(p);
                // The index is taken after points.append, so it is the new point's own position,
                // also when the caller's array was not empty.
                owned.push_back(
                    std::make_unique<SinglePoint>(SinglePoint{p.x, p.y, p.z, points.length() - 1}));
                found = owned.back().get();
                table.insert(table.begin() + std::min(pos, table.size()), found);
            }
            sequence.push_back(found);
        }
        // Ends the polygon, even one without points, so the separators match the polygons in
        // number and order.
        sequence.push_back(nullptr);
    }
    indexes.setPhysicalLength(indexes.length() + int(sequence.size()));
    for (SinglePoint* sp : sequence) indexes.append(sp ? sp->index : INT_MIN);
}
