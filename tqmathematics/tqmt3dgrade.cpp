/*
 * Runs grading computations by flattening surfaces, polylines and point lists into arrays, calling
 * a native routine and turning its flat output back into objects. The members that call a routine
 * share one path: refuse unusable input, take a capacity, pack into buffers of that size, call
 * under TQ_GUARDED, check the results, unpack. Points and faces are numbered from 1 in the buffers
 * and from 0 in the surfaces. Arguments go by address, so a count passed in may come back changed.
 * Polylines put into the void* lists are made with new and are not freed here.
 */
#include "tqmathematics/tqmt3dgrade.h"
#include "internal/tqmt3dgradeframe.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "internal/tqguard.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "tqmathematicsnative/tqnativegrade.h"
#include "internal/tqnativeroutines.h"

namespace {

// The class is spread over two sources: each reports its own.
const wchar_t* const kGradeStem = TQ_SOURCE_STEM;
// Points closer than this are one point for the intersection routine: the
// tolerance the grading objects use for their triangulations.
constexpr double kGradeTol = 0.00001;

// A triangle needs three points, so fewer points or no face at all ends the work before any buffer
// is made.
bool usable(const TqGeSurface& s) {
    return s.GetSurfacePoints().GetCount() > 2 && s.GetSurfaceFaces().GetCount() >= 1;
}

}  // namespace

namespace tqgrade {

// The buffer has cap records whatever the point count: 2 points with cap 4 give 12 doubles, the
// last six 0. The spare records are room for points that a routine adds; points beyond cap are
// left out.
std::vector<double> packSurfacePoints(const TqGeSurface& s, int cap) {
    const TqGeSurfacePoints& pts = s.GetSurfacePoints();
    std::vector<double> buf(3 * size_t(cap), 0.0);
    for (int i = 0; i < pts.GetCount() && i < cap; ++i) {
        buf[3 * size_t(i)] = pts[i].x;
        buf[3 * size_t(i) + 1] = pts[i].y;
        buf[3 * size_t(i) + 2] = pts[i].z;
    }
    return buf;
}

// Fills the buffers with 1-based numbers. On a refusal they are already resized and partly filled,
// so they may be used only after true.
bool packSurfaceFaces(const TqGeSurface& s, int cap, std::vector<int>& corners,
                      std::vector<int>* links) {
    const TqGeSurfaceFaces& faces = s.GetSurfaceFaces();
    int n = s.GetSurfacePoints().GetCount(), m = faces.GetCount();
    corners.assign(3 * size_t(cap), 0);
    if (links) links->assign(3 * size_t(cap), 0);
    // Faces beyond cap are left out without a refusal, so a caller that passes the full face count
    // to a routine needs a cap that covers it.
    for (int j = 0; j < m && j < cap; ++j)
        for (int k = 0; k < 3; ++k) {
            int c = faces[j].GetIndex(k);
            // A bad corner refuses the whole surface, because the number would lead to a point
            // that does not exist.
            if (c < 0 || c >= n) return false;
            corners[3 * size_t(j) + k] = c + 1;
            if (links) {
                // A bad neighbour is milder than a bad corner and only counts as none: with 2
                // faces, link 1 becomes 2, while -1 and 2 become 0.
                int l = faces[j].GetLink(k);
                (*links)[3 * size_t(j) + k] = (l < 0 || l >= m) ? 0 : l + 1;
            }
        }
    return true;
}

}  // namespace tqgrade

// Cuts a list of 1-based point numbers into polylines at each entry that names no point. With 4
// points, the list 1 2 0 3 4 gives two polylines, 1-2 and 3-4.
void tqgrade::appendIndexLines(const int* list, int count, const double* points, int pointCount,
                               ZcArray<void*>& lines) {
    ZcGePoint3dArray current;
    auto flush = [&] {
        // A run of one point makes no line and is dropped, but the run is emptied either way so
        // that it cannot leak into the next one.
        if (current.length() >= 2) lines.append(new ZcGePolyline3d(current));
        current.setLogicalLength(0);
    };
    for (int i = 0; i < count; ++i) {
        int e = list[i];
        if (e >= 1 && e <= pointCount) {
            // Point number e starts at 3 * (e - 1), so number 2 is read from values 3, 4 and 5.
            const double* r = points + 3 * size_t(e - 1);
            current.append(ZcGePoint3d(r[0], r[1], r[2]));
        } else {
            flush();
        }
    }
    // The last run may end with the list instead of a dividing entry, and would be lost without
    // this call.
    flush();
}

int TqMt3dGrade::tqutSurfaceIntersectWithSurface(const TqGeSurface& first,
                                                 const TqGeSurface& second, ZcArray<void*>& lines) {
    // Emptied before the checks, so a refused call gives no lines. The list only forgets its
    // pointers; the polylines behind them are not deleted.
    lines.setLogicalLength(0);
    if (!usable(first) || !usable(second)) return 0;
    // Both surfaces are packed to common capacities, because the routine gets one room value for
    // the points of either.
    int p = first.GetSurfacePoints().GetCount(), q = second.GetSurfacePoints().GetCount();
    int f = first.GetSurfaceFaces().GetCount(), g = second.GetSurfaceFaces().GetCount();
    int cp = tqgrade::surfaceSurfacePointCapacity(p, q),
        ct = tqgrade::surfaceSurfaceTriangleCapacity(f, g);
    std::vector<double> p1 = tqgrade::packSurfacePoints(first, cp),
                        p2 = tqgrade::packSurfacePoints(second, cp);
    std::vector<int> t1, t2;
    if (!tqgrade::packSurfaceFaces(first, ct, t1, nullptr) ||
        !tqgrade::packSurfaceFaces(second, ct, t2, nullptr))
        return 0;
    std::vector<int> l(size_t(cp), 0), w(2 * size_t(ct), 0);
    int stride = 3, xc = 1, yc = 2, zc = 3, points = p, count = 0, room = cp;
    double tol = kGradeTol;
    int code = 0;
    // False means that the routine threw and the error was reported. Otherwise its result is in
    // code, where 0 is success.
    if (!TQ_GUARDED(
            kGradeStem, code,
            tqNativeRoutines().TQ_J_CRTR4(p1.data(), &stride, &xc, &yc, &zc, &points, &room,
                                          t1.data(), &f, p2.data(), &stride, &xc, &yc, &zc,
                                          t2.data(), &g, l.data(), &count, &room, w.data(), &tol)))
        return 0;
    if (code != 0) return 0;
    // Counts are clamped to the room: a routine that overstated them must
    // not make us read past the buffers.
    if (count > cp) count = cp;
    if (points > cp) points = cp;
    // The list numbers points in the first surface's buffer, so it is read against that buffer
    // with the point count as it stands after the call.
    tqgrade::appendIndexLines(l.data(), count, p1.data(), points, lines);
    return 1;
}

// Turns the surface's outer and inner loops, as the routine lists them, into polylines. They are
// added behind whatever lines already holds.
int TqMt3dGrade::tqutGetSurfaceBoundaries(const TqGeSurface& surface, ZcArray<void*>& lines) {
    if (!usable(surface)) return 0;
    int n = surface.GetSurfacePoints().GetCount(), f = surface.GetSurfaceFaces().GetCount();
    int c = tqgrade::boundaryCapacity(n);
    // Faces beyond the capacity would not fit the corner buffer the routine
    // reads f faces from; only a degenerate surface has that many.
    if (f > c) return 0;
    std::vector<int> corners, links;
    if (!tqgrade::packSurfaceFaces(surface, c, corners, &links)) return 0;
    std::vector<int> loops(size_t(c), 0), work(2 * size_t(c), 0);
    int count = 0, room = c, code = 0;
    if (!TQ_GUARDED(kGradeStem, code,
                    tqNativeRoutines().TQ_J_LIMMI(corners.data(), links.data(), &f, loops.data(),
                                                  &count, &room, work.data())))
        return 0;
    // Fewer than three entries cannot go round an area, so this is treated as no boundary.
    if (code != 0 || count <= 2) return 0;
    if (count > c) count = c;
    const TqGeSurfacePoints& pts = surface.GetSurfacePoints();
    ZcGePoint3dArray current;
    auto flush = [&] {
        // Two points enclose nothing, so a loop needs three, one more than the open lines of
        // appendIndexLines.
        if (current.length() > 2) lines.append(new ZcGePolyline3d(current));
        current.setLogicalLength(0);
    };
    for (int i = 0; i < count; ++i) {
        int e = loops[i];
        // The numbers refer to the surface's own points, because this routine is given only
        // corners and neighbours and no coordinates.
        if (e >= 1 && e <= n)
            current.append(ZcGePoint3d(pts[e - 1].x, pts[e - 1].y, pts[e - 1].z));
        else
            flush();
    }
    flush();
    return 1;
}

double TqMt3dGrade::GetMaxElevation(const TqGeSurface& surface) {
    const TqGeSurfacePoints& pts = surface.GetSurfacePoints();
    // An empty surface gives 0.0, which looks like a real elevation; a caller that must tell them
    // apart has to check the point count.
    if (pts.GetCount() == 0) return 0.0;
    // Starting from the first point and not from 0 keeps surfaces below zero right: heights -5 and
    // -3 give -3.
    double z = pts[0].z;
    for (int i = 1; i < pts.GetCount(); ++i)
        if (pts[i].z > z) z = pts[i].z;
    return z;
}

double TqMt3dGrade::GetMinElevation(const TqGeSurface& surface) {
    const TqGeSurfacePoints& pts = surface.GetSurfacePoints();
    if (pts.GetCount() == 0) return 0.0;
    // Starts from a real height for the same reason as the maximum: heights 5 and 3 give 3, where
    // a start at 0 would give 0.
    double z = pts[0].z;
    for (int i = 1; i < pts.GetCount(); ++i)
        if (pts[i].z < z) z = pts[i].z;
    return z;
}

namespace {

// Base point and a second point one unit along the construction line.
void linePoints(const ZcDbXline* line, double& x1, double& y1, double& x2, double& y2) {
    ZcGePoint3d b = line->basePoint();
    ZcGeVector3d u = line->unitDir();
    x1 = b.x;
    y1 = b.y;
    // Only the plan part of the direction is used: base (2, 3) with direction (0, 1) gives the
    // points (2, 3) and (2, 4).
    x2 = b.x + u.x;
    y2 = b.y + u.y;
}

// Appends without emptying, so the caller clears the array first. A count above the room is cut to
// it, and a negative one gives nothing.
void unpackPoints(const std::vector<double>& r, int count, int cap, ZcArray<ZcGePoint3d>& out) {
    if (count > cap) count = cap;
    for (int i = 0; i < count; ++i)
        out.append(ZcGePoint3d(r[3 * size_t(i)], r[3 * size_t(i) + 1], r[3 * size_t(i) + 2]));
}

}  // namespace

int TqMt3dGrade::tqutGetIntersPointsPolyXLine(ZcDbPolyline* polyline, ZcDbXline* line,
                                              ZcArray<ZcGePoint3d>& points, int zColumn, int order,
                                              double tol) {
    if (!polyline || !line || polyline->numVerts() < 2) return 0;
    // Comes after the input checks: a refused input leaves the caller's points alone, while a
    // failure of the routine leaves the array empty.
    points.setLogicalLength(0);
    int n = int(polyline->numVerts()), c = tqgrade::xlineCapacity(n);
    std::vector<double> v(3 * size_t(c), 0.0), r(3 * size_t(c), 0.0);
    for (int i = 0; i < n; ++i) {
        ZcGePoint3d p;
        polyline->getPointAt(unsigned(i), p);
        v[3 * size_t(i)] = p.x;
        v[3 * size_t(i) + 1] = p.y;
        v[3 * size_t(i) + 2] = p.z;
    }
    double x1, y1, x2, y2;
    linePoints(line, x1, y1, x2, y2);
    // zColumn works only as a switch: any value but 0 names column 3 for the heights, and 0 is
    // passed on as column 0.
    int stride = 3, xc = 1, yc = 2, zc = zColumn != 0 ? 3 : 0, count = 0, room = c, code = 0;
    if (!TQ_GUARDED(kGradeStem, code,
                    tqNativeRoutines().TQ_JM_LINP(v.data(), &stride, &xc, &yc, &zc, &n, &x1, &y1,
                                                  &x2, &y2, &order, r.data(), &count, &room, &tol)))
        return 0;
    if (code != 0) return 0;
    unpackPoints(r, count, c, points);
    return 1;
}

int TqMt3dGrade::tqutGetIntersPointsPolyArcXLine(ZcDbPolyline* polyline, ZcDbXline* line,
                                                 ZcArray<ZcGePoint3d>& points) {
    if (!polyline || !line || polyline->numVerts() < 2) return 0;
    // As in the straight form, old points survive refused input but not a failed routine.
    points.setLogicalLength(0);
    int n = int(polyline->numVerts()), c = tqgrade::xlineArcCapacity(n);
    std::vector<double> v(3 * size_t(c), 0.0), r(3 * size_t(c), 0.0);
    for (int i = 0; i < n; ++i) {
        ZcGePoint2d p;
        double bulge = 0.0;
        polyline->getPointAt(unsigned(i), p);
        polyline->getBulgeAt(unsigned(i), bulge);
        v[3 * size_t(i)] = p.x;
        v[3 * size_t(i) + 1] = p.y;
        // The third column carries the bulge and not a height, and bc = 3 names it to the routine.
        // A bulge of 0 is a straight segment and 1 a half circle.
        v[3 * size_t(i) + 2] = bulge;
    }
    double x1, y1, x2, y2;
    linePoints(line, x1, y1, x2, y2);
    int stride = 3, xc = 1, yc = 2, bc = 3, count = 0, room = c, code = 0;
    if (!TQ_GUARDED(kGradeStem, code,
                    tqNativeRoutines().TQ_JM_LJNP(v.data(), &stride, &xc, &yc, &bc, &n, &x1, &y1,
                                                  &x2, &y2, r.data(), &count, &room)))
        return 0;
    if (code != 0) return 0;
    unpackPoints(r, count, c, points);
    return 1;
}

// Works on a coordinate buffer and a list of point numbers that gives the path. Early refusals and
// failed calls leave the polyline unchanged; a result of fewer than two points empties it and also
// returns 0.
int TqMt3dGrade::tqutRemoveLoops(ZcGePolyline3d& polyline, int clockwise) {
    int n = polyline.numFitPoints();
    if (n < 2) return 0;
    // Must be at least n + 1, since a closed polyline without a repeated end point writes one more
    // list entry below.
    int c = tqgrade::loopCapacity(n);
    std::vector<double> p(3 * size_t(c), 0.0);
    std::vector<int> list(size_t(c), 0);
    for (int i = 0; i < n; ++i) {
        ZcGePoint3d q = polyline.fitPointAt(i);
        p[3 * size_t(i)] = q.x;
        p[3 * size_t(i) + 1] = q.y;
        p[3 * size_t(i) + 2] = q.z;
        list[size_t(i)] = i + 1;
    }
    int points = n, entries = n;
    // Both closed forms end up alike. Fit points A B C A and closed fit points A B C each give the
    // list 1 2 3 1 with 3 points and 4 entries, so the ring closes by number and not by a second
    // copy of A.
    if (polyline.isClosed()) {
        if (polyline.fitPointAt(0).isEqualTo(polyline.fitPointAt(n - 1))) {
            list[size_t(n) - 1] = 1;  // the repeated end point is not counted
            points = n - 1;
        } else {
            list[size_t(n)] = 1;
            entries = n + 1;
        }
    }
    int stride = 3, xc = 1, yc = 2, zc = 3, room = c, listRoom = c, code = 0, ignored = 0;
    double tol = kGradeTol;
    if (!TQ_GUARDED(kGradeStem, code,
                    tqNativeRoutines().TQ_JJ_CRLI(p.data(), &stride, &xc, &yc, &zc, &points, &room,
                                                  list.data(), &entries, &listRoom, &tol)))
        return 0;
    if (code != 0) return 0;
    // Takes over the points and the list as the first routine left them, so the two calls cannot
    // change places. Its int result is not looked at; only an exception ends the work here.
    if (!TQ_GUARDED(kGradeStem, ignored,
                    tqNativeRoutines().TQ_J_DLOO6(p.data(), &stride, &xc, &yc, &zc, &points, &room,
                                                  list.data(), &entries, &listRoom, &clockwise)))
        return 0;
    if (entries > c) entries = c;
    if (points > c) points = c;
    ZcGePoint3dArray kept;
    for (int k = 0; k < entries; ++k) {
        int e = list[size_t(k)];
        if (e < 1 || e > points) continue;  // never read past the points
        const double* r = &p[3 * size_t(e - 1)];
        kept.append(ZcGePoint3d(r[0], r[1], r[2]));
    }
    // The fit points are replaced only now, after both calls, from the points the list still
    // names.
    if (kept.length() >= 2) {
        polyline.set(kept);
        return 1;
    }
    polyline.set(ZcGePoint3dArray());
    return 0;
}

// ---- Capacities -------------------------------------------------------------

namespace {

// Largest capacity handed on: buffers of up to 6 c values stay countable by
// an int, as the routines count them.
constexpr long long kMaxGradeCapacity = 0x7fffffff / 8;

// Zero is the refusal that callers test before they make buffers. The limit is 2147483647 / 8 =
// 268435455, and six times that, 1610612730, still fits an int.
int capacityOrZero(long long c) {
    return c > 0 && c <= kMaxGradeCapacity ? int(c) : 0;
}

// Inputs are counts, never negative; a negative one is a broken input.
bool counts(std::initializer_list<long long> values) {
    // Each input is bounded before any formula uses it, so the sums and products of the capacity
    // functions stay far inside long long.
    for (long long v : values)
        if (v < 0 || v > kMaxGradeCapacity) return false;
    return true;
}

}  // namespace

int tqgrade::surfaceFromPolylinesCapacity(long long fitPoints) {
    // 20 fit points give 2 * (100 + 1000) = 2200 records; no fit points still give 2000.
    return counts({fitPoints}) ? capacityOrZero(2 * (5 * fitPoints + 1000)) : 0;
}

int tqgrade::surfaceInBoundaryCapacity(long long boundaryPoints, long long fitPoints) {
    // A boundary of 4 points with 20 fit points gives 24 * 10 + 2000 = 2240.
    return counts({boundaryPoints, fitPoints})
               ? capacityOrZero((boundaryPoints + fitPoints) * 10 + 2000)
               : 0;
}

int tqgrade::surfacePolylineCapacity(long long faces, long long points, long long fitPoints) {
    // 100 faces, 60 points and 10 fit points give 3 * (100 + 10 + 2000) = 6330; only the larger of
    // faces and points counts.
    return counts({faces, points, fitPoints})
               ? capacityOrZero(3 * (std::max(faces, points) + fitPoints + 2000))
               : 0;
}

int tqgrade::elevationCapacity(long long first, long long second) {
    // Lists of 4 and 6 points give 12 + 18 + 1000 = 1030.
    return counts({first, second}) ? capacityOrZero(3 * first + 3 * second + 1000) : 0;
}

int tqgrade::sectionCapacity(long long polygon, long long first, long long second,
                             long long values) {
    // A polygon of 4 points, lists of 10 and 12 and 2 values give 3 * 28 + 1000 = 1084.
    return counts({polygon, first, second, values})
               ? capacityOrZero(3 * (polygon + first + second + values) + 1000)
               : 0;
}

// ---- Surfaces from polylines --------------------------------------------------

namespace {

// Fills x, y and z of a record that ends a polyline. Returned records are compared with it
// exactly, so it must stay outside the range of real coordinates.
constexpr double kSeparator = -999999.0;
// Takes the place of kSeparator at the end of a closed polyline that is handed to a routine.
constexpr double kClosedEnd = -999998.0;

const ZcGePolyline3d* polylineAt(const ZcArray<void*>& list, int i) {
    // The list is untyped, so an entry of any other type could not be noticed here; entries must
    // be ZcGePolyline3d objects or null.
    return static_cast<const ZcGePolyline3d*>(list[i]);
}

long long fitPointSum(const ZcArray<void*>& list) {
    // Summed in long long, so that a very large list reaches the capacity check as its true size
    // and is refused there.
    long long n = 0;
    for (int i = 0; i < list.length(); ++i)
        if (const ZcGePolyline3d* p = polylineAt(list, i)) n += p->numFitPoints();
    return n;
}

// A flat buffer of `cap` point records filled from the front; refuses what
// would not fit.
struct RecordBuffer {
    std::vector<double> data;
    int count = 0, cap = 0;
    // data is declared before cap and is therefore initialised first, which is why it is sized
    // from c and not from cap.
    explicit RecordBuffer(int c) : data(3 * size_t(c), 0.0), cap(c) {}
    bool add(double x, double y, double z) {
        if (count >= cap) return false;
        double* r = &data[3 * size_t(count++)];
        r[0] = x, r[1] = y, r[2] = z;
        return true;
    }
    bool add(const ZcGePoint3d& p) { return add(p.x, p.y, p.z); }
    // A polyline of 3 points with a separator takes four records. On false some of them may
    // already be stored, so the buffer must then be given up.
    bool addPolyline(const ZcGePolyline3d& p, bool separator) {
        for (int i = 0; i < p.numFitPoints(); ++i)
            if (!add(p.fitPointAt(i))) return false;
        return !separator || add(kSeparator, kSeparator, kSeparator);
    }
};

// The triangulation the routines return, checked before it touches a
// surface: counts within the room, corners on returned points, neighbours
// on returned triangles.
struct Triangulation {
    std::vector<double> points;
    std::vector<int> corners, links;
    int pointCount = 0, triangleCount = 0;
    Triangulation(int c)
        : points(3 * size_t(c), 0.0), corners(3 * size_t(c), 0), links(3 * size_t(c), 0) {}
    // Numbers are still 1-based here: with 3 points and 1 triangle, corners must be 1 to 3 and
    // links 0 or 1, where 0 means no neighbour.
    bool valid(int c) const {
        // Checked before the loop, which reads three entries per triangle from arrays that hold
        // only 3 * c.
        if (pointCount < 0 || pointCount > c || triangleCount < 0 || triangleCount > c)
            return false;
        for (int i = 0; i < 3 * triangleCount; ++i)
            if (corners[size_t(i)] < 1 || corners[size_t(i)] > pointCount || links[size_t(i)] < 0 ||
                links[size_t(i)] > triangleCount)
                return false;
        return true;
    }
    // Points and faces replace the surface's; nothing else of it changes.
    void fill(TqGeSurface& surface) const {
        // Call only after valid has returned true, because counts and numbers are used here
        // without another check.
        TqGeSurfacePoints& pts = surface.GetSurfacePoints();
        pts.RemoveAll();
        pts.SetSize(pointCount);
        for (int i = 0; i < pointCount; ++i)
            pts.SetAt(i, TqGePoint3d(points[3 * size_t(i)], points[3 * size_t(i) + 1],
                                     points[3 * size_t(i) + 2]));
        TqGeSurfaceFaces& faces = surface.GetSurfaceFaces();
        faces.RemoveAll();
        faces.SetSize(triangleCount);
        for (int j = 0; j < triangleCount; ++j) {
            const int* c = &corners[3 * size_t(j)];
            const int* l = &links[3 * size_t(j)];
            TqGeFace face;
            // Goes back to numbers from 0, which turns a link of 0 into -1, the surface's sign for
            // no neighbour.
            face.Set(c[0] - 1, c[1] - 1, c[2] - 1, l[0] - 1, l[1] - 1, l[2] - 1);
            face.SetOwnerSurface(&surface);
            faces.SetAt(j, face);
        }
    }
};

// The group forms: groups of list indexes, each polyline followed by a
// separator record (null entries give nothing).
int surfaceFromGroups(const ZcArray<void*>& polylines, TqGeSurface& surface,
                      const std::vector<int> (&groups)[3], bool acceptCrossings) {
    const int c = tqgrade::surfaceFromPolylinesCapacity(fitPointSum(polylines));
    if (c == 0) return 0;
    // Each group gets the full room, since nearly all the polylines may fall into a single one.
    RecordBuffer g[3] = {RecordBuffer(c), RecordBuffer(c), RecordBuffer(c)};
    for (int k = 0; k < 3; ++k)
        for (int i : groups[k])
            if (const ZcGePolyline3d* p = polylineAt(polylines, i))
                if (!g[k].addPolyline(*p, true)) return 0;  // more records than the room
    Triangulation tr(c);
    std::vector<int> w1(size_t(c), 0), w2(size_t(c), 0), w3(size_t(c), 0), w4(size_t(c), 0),
        w5(size_t(c), 0);
    int stride = 3, xc = 1, yc = 2, zc = 3, room = c, k1 = 0, k2 = 0, k3 = 0, k4 = 0;
    double tol = kGradeTol;
    int code = 0;
    if (!TQ_GUARDED(kGradeStem, code,
                    tqNativeRoutines().TQ_J_TRS4T(
                        g[0].data.data(), &g[0].count, g[1].data.data(), &g[1].count,
                        g[2].data.data(), &g[2].count, &tol, tr.points.data(), &stride, &xc, &yc,
                        &zc, &tr.pointCount, &room, w1.data(), &k1, &room, w2.data(), &k2, &room,
                        w3.data(), &k3, &room, tr.corners.data(), tr.links.data(),
                        &tr.triangleCount, &room, w4.data(), &k4, &room, w5.data())))
        return 0;
    // Result -5 passes only for the form that asks for it; any other nonzero result is a failure.
    // A passed result must still satisfy valid.
    if (code != 0 && !(acceptCrossings && code == -5)) return 0;
    if (!tr.valid(c)) return 0;
    // Without triangles the surface keeps its former points and faces, although the call returns
    // 1.
    if (tr.triangleCount > 0) tr.fill(surface);
    return 1;
}

}  // namespace

int TqMt3dGrade::tqutCreateSurfaceFromPolylines(const ZcArray<void*>& polylines,
                                                TqGeSurface& surface, int first, int last) {
    const int count = polylines.length();
    if (count < 2) return 0;
    // -1 stands for the first or the last polyline. With 4 polylines and both left at -1 the
    // groups are {0}, {3} and {1, 2}.
    const int g1 = first == -1 ? 0 : first, g2 = last == -1 ? count - 1 : last;
    // No caller passes other indexes; refusing them keeps the list unread
    // past its end.
    if (g1 < 0 || g1 >= count || g2 < 0 || g2 >= count) return 0;
    std::vector<int> groups[3] = {{g1}, {g2}, {}};
    for (int i = 0; i < count; ++i)
        if (i != g1 && i != g2) groups[2].push_back(i);
    return surfaceFromGroups(polylines, surface, groups, true);
}

int TqMt3dGrade::tqutCreateSurfaceFromPolylines(const ZcArray<void*>& polylines,
                                                TqGeSurface& surface, const ZcArray<int>& group2,
                                                int first) {
    const int count = polylines.length();
    if (count < 2) return 0;
    const int g1 = first == -1 ? 0 : first;
    if (g1 < 0 || g1 >= count) return 0;
    // Flags make the group free of repeats: an index that group2 names twice is still added once.
    std::vector<char> listed(size_t(count), 0);
    for (int k = 0; k < group2.length(); ++k) {
        if (group2[k] < 0 || group2[k] >= count) return 0;
        listed[size_t(group2[k])] = 1;
    }
    std::vector<int> groups[3] = {{g1}, {}, {}};
    // The first polyline is left out even when group2 names it. With 4 polylines, first = -1 and
    // group2 = {0, 2, 2}, the groups are {0}, {2} and {1, 3}.
    for (int i = 0; i < count; ++i)
        if (i != g1) groups[listed[size_t(i)] ? 1 : 2].push_back(i);
    return surfaceFromGroups(polylines, surface, groups, false);
}

int TqMt3dGrade::tqutCreateSurfaceFromPolylines(const ZcGePolyline3d* boundary,
                                                const ZcArray<void*>& polylines,
                                                TqGeSurface& surface, ZcArray<void*>& lines,
                                                double tol) {
    if (polylines.length() == 0 || !boundary || boundary->numFitPoints() < 2) return 0;
    const int c =
        tqgrade::surfaceInBoundaryCapacity(boundary->numFitPoints(), fitPointSum(polylines));
    if (c == 0) return 0;
    RecordBuffer b(c), l(c);
    // The boundary is alone in its buffer and its count shows where it ends, so it takes no
    // separator; the polylines share a buffer and need one each.
    if (!b.addPolyline(*boundary, false)) return 0;
    for (int i = 0; i < polylines.length(); ++i)
        if (const ZcGePolyline3d* p = polylineAt(polylines, i))
            if (!l.addPolyline(*p, true)) return 0;
    Triangulation tr(c);
    std::vector<int> w1(size_t(c), 0), w2(size_t(c), 0), w3(size_t(c), 0), list(size_t(c), 0);
    int stride = 3, xc = 1, yc = 2, zc = 3, room = c, k1 = 0, k2 = 0, entries = 0;
    int code = 0;
    if (!TQ_GUARDED(kGradeStem, code,
                    tqNativeRoutines().TQ_J_TRS5T(
                        b.data.data(), &b.count, l.data.data(), &l.count, &tol, tr.points.data(),
                        &stride, &xc, &yc, &zc, &tr.pointCount, &room, w1.data(), &k1, &room,
                        w2.data(), &k2, &room, tr.corners.data(), tr.links.data(),
                        &tr.triangleCount, &room, list.data(), &entries, &room, w3.data())))
        return 0;
    // This form always lets -5 through along with 0, and relies on the check of counts and numbers
    // that follows.
    if (code != 0 && code != -5) return 0;
    if (!tr.valid(c) || entries < 0 || entries > c) return 0;
    if (tr.triangleCount > 0) tr.fill(surface);
    // Emptied only after every check, so a failed call leaves the caller's lines as they were.
    lines.setLogicalLength(0);
    // The numbers refer to the returned points, so the lines can be made even when no triangle
    // came back and the surface was not filled.
    tqgrade::appendIndexLines(list.data(), entries, tr.points.data(), tr.pointCount, lines);
    return 1;
}

// ---- Surface with polyline ----------------------------------------------------

int TqMt3dGrade::tqutSurfaceIntersectWithPolyline(const TqGeSurface& surface,
                                                  const ZcGePolyline3d& polyline, int selector,
                                                  ZcArray<void*>& lines) {
    lines.setLogicalLength(0);
    if (!usable(surface)) return 0;
    int n = surface.GetSurfacePoints().GetCount(), f = surface.GetSurfaceFaces().GetCount();
    const int m = polyline.numFitPoints();
    int c = tqgrade::surfacePolylineCapacity(f, n, m);
    if (c == 0) return 0;
    std::vector<double> p = tqgrade::packSurfacePoints(surface, c);
    std::vector<int> t, links;
    if (!tqgrade::packSurfaceFaces(surface, c, t, &links)) return 0;
    int stride = 3, xc = 1, yc = 2, zc = 3, room = c, code = 0;
    // The boundary is found first, because the intersection call further down takes it as input
    // together with the triangles.
    std::vector<int> boundary(size_t(c), 0);
    int loops = 0;
    {
        std::vector<int> work(2 * size_t(c), 0);
        if (!TQ_GUARDED(kGradeStem, code,
                        tqNativeRoutines().TQ_J_LIMMI(t.data(), links.data(), &f, boundary.data(),
                                                      &loops, &room, work.data())))
            return 0;
        if (code != 0) return 0;
    }
    // The polyline, ended by the closed or the open marker.
    RecordBuffer q(c);
    for (int i = 0; i < m; ++i) q.add(polyline.fitPointAt(i));
    // Only x and y decide whether the ends meet, so the heights may differ. The repeated end point
    // is then overwritten: A B C A becomes A B C and a closed marker.
    if (m > 0 && polyline.fitPointAt(0).x == polyline.fitPointAt(m - 1).x &&
        polyline.fitPointAt(0).y == polyline.fitPointAt(m - 1).y) {
        double* r = &q.data[3 * size_t(q.count - 1)];
        r[0] = r[1] = r[2] = kClosedEnd;
    } else {
        // Here no end point is repeated, so the marker is an extra record: A B C becomes A B C and
        // a marker, closed or open according to the polyline's own flag.
        double e = m > 0 && polyline.isClosed() ? kClosedEnd : kSeparator;
        q.add(e, e, e);
    }
    // Filled by the next call from the surface's points and then handed to the intersection
    // routine, so these three must outlive the block that holds the scratch flags.
    std::vector<int> i1(size_t(c), 0), i2(size_t(c), 0);
    std::vector<double> d(size_t(c), 0.0);
    {
        std::vector<char> flags(size_t(c), 0);
        if (!TQ_GUARDED(
                kGradeStem, code,
                tqNativeRoutines().TQ_JI_NDX(p.data(), &stride, &xc, &yc, &zc, &n, flags.data(),
                                             i1.data(), &room, i2.data(), d.data())))
            return 0;
        if (code != 0) return 0;
    }
    RecordBuffer ra(c), rb(c), rc(c);
    int na = 0, nb = 0, nc = 0;
    if (!TQ_GUARDED(kGradeStem, code,
                    tqNativeRoutines().TQ_JV_PRZZ(
                        t.data(), links.data(), &f, p.data(), &stride, &xc, &yc, &zc, &n, &room,
                        boundary.data(), &loops, q.data.data(), &q.count, i1.data(), i2.data(),
                        d.data(), ra.data.data(), &na, &room, rb.data.data(), &nb, &room,
                        rc.data.data(), &nc, &room)))
        return 0;
    if (code != 0) return 0;
    // The routine fills three record lists in one call. Selector 0 takes the first, any other
    // value the second, and the third is not passed on.
    const std::vector<double>& r = selector != 0 ? rb.data : ra.data;
    const int count = selector != 0 ? nb : na;
    if (count < 0 || count > c) return 0;
    ZcGePoint3dArray current;
    auto flush = [&] {
        if (current.length() >= 2) lines.append(new ZcGePolyline3d(current));
        current.setLogicalLength(0);
    };
    for (int i = 0; i < count; ++i) {
        const double* rec = &r[3 * size_t(i)];
        // All three values must match, so a point that shares just one coordinate with the marker
        // stays a point.
        if (rec[0] == kSeparator && rec[1] == kSeparator && rec[2] == kSeparator)
            flush();
        else
            current.append(ZcGePoint3d(rec[0], rec[1], rec[2]));
    }
    flush();
    return 1;
}

// ---- Elevation crossings and section polygon -----------------------------------

namespace {

RecordBuffer pointRecords(const ZcArray<ZcGePoint3d>& pts, int c) {
    RecordBuffer b(c);
    // The result of add is not looked at, so c must cover the list; both capacity formulas used
    // for this allow three records per point and more.
    for (int i = 0; i < pts.length(); ++i) b.add(pts[i]);
    return b;
}

}  // namespace

int TqMt3dGrade::math_intersectElevation(const ZcArray<ZcGePoint3d>& first,
                                         const ZcArray<ZcGePoint3d>& second,
                                         ZcArray<ZcGePoint2d>& firstPoints,
                                         ZcArray<ZcGePoint2d>& secondPoints,
                                         ZcArray<double>& values) {
    int a = first.length(), b = second.length();
    if (a <= 1 || b <= 1) return 0;
    int c = tqgrade::elevationCapacity(a, b);
    if (c == 0) return 0;
    RecordBuffer pa = pointRecords(first, c), pb = pointRecords(second, c);
    // Five doubles per crossing: the value, then x and y for the first list, then x and y for the
    // second.
    std::vector<double> r(5 * size_t(c), 0.0);
    int count = 0, room = c, code = 0;
    if (!TQ_GUARDED(kGradeStem, code,
                    tqNativeRoutines().TQ_IG_PR1(pa.data.data(), &a, pb.data.data(), &b, r.data(),
                                                 &count, &room)))
        return 0;
    if (code != 0 || count < 0 || count > c) return 0;
    for (int j = 0; j < count; ++j) {
        const double* rec = &r[5 * size_t(j)];
        // The three arrays are extended together and not emptied, so entry j belongs together in
        // all of them only if they came in with equal lengths.
        values.append(rec[0]);
        firstPoints.append(ZcGePoint2d(rec[1], rec[2]));
        secondPoints.append(ZcGePoint2d(rec[3], rec[4]));
    }
    return 1;
}

int TqMt3dGrade::math_getPolygonWithSection(ZcArray<ZcGePoint3d>& polygon,
                                            const ZcArray<ZcGePoint3d>& first,
                                            const ZcArray<ZcGePoint3d>& second,
                                            const ZcArray<ZcGePoint2d>& firstPoints,
                                            const ZcArray<ZcGePoint2d>& secondPoints,
                                            const ZcArray<double>& values, ZcArray<int>& firstList,
                                            ZcArray<int>& sequence, ZcArray<int>& crossings,
                                            ZcArray<int>& partners) {
    int p = polygon.length(), a = first.length(), b = second.length(), d = values.length();
    if (p <= 1 || a <= 1 || b <= 1 || firstPoints.length() == 0 || secondPoints.length() == 0 ||
        d == 0)
        return 0;
    // Every value needs its two plan points: shorter arrays would be read
    // past their end.
    if (firstPoints.length() < d || secondPoints.length() < d) return 0;
    int c = tqgrade::sectionCapacity(p, a, b, d);
    if (c == 0) return 0;
    RecordBuffer pp = pointRecords(polygon, c), pa = pointRecords(first, c),
                 pb = pointRecords(second, c);
    std::vector<double> dd(5 * size_t(c), 0.0);
    // Packs the layout that math_intersectElevation unpacks, so its three output arrays can be
    // passed in here as they are.
    for (int j = 0; j < d; ++j) {
        double* rec = &dd[5 * size_t(j)];
        rec[0] = values[j];
        rec[1] = firstPoints[j].x, rec[2] = firstPoints[j].y;
        rec[3] = secondPoints[j].x, rec[4] = secondPoints[j].y;
    }
    // The third list holds pairs and needs twice the room; its count n3 is in pairs, so n3 = 2
    // reads entries 0 to 3.
    std::vector<int> o1(size_t(c), 0), o2(size_t(c), 0), o3(2 * size_t(c), 0);
    int stride = 3, xc = 1, yc = 2, zc = 3, room = c, n1 = 0, n2 = 0, n3 = 0, code = 0;
    if (!TQ_GUARDED(kGradeStem, code,
                    tqNativeRoutines().TQ_IG_PR2(pp.data.data(), &stride, &xc, &yc, &zc, &p, &room,
                                                 pa.data.data(), &a, pb.data.data(), &b, dd.data(),
                                                 &d, o1.data(), &n1, &room, o2.data(), &n2, &room,
                                                 o3.data(), &n3, &room)))
        return 0;
    if (code != 0) return 0;
    auto within = [c](int k) { return k >= 0 && k <= c; };
    // All four counts are checked before the first output array is touched, so a refusal leaves
    // the polygon and the lists as the caller had them.
    if (!within(p) || !within(n1) || !within(n2) || !within(n3)) return 0;
    polygon.setLogicalLength(0);
    // p went in as the length of the polygon and now holds that of the result, which the routine
    // wrote into the same buffer.
    for (int i = 0; i < p; ++i) {
        const double* rec = &pp.data[3 * size_t(i)];
        polygon.append(ZcGePoint3d(rec[0], rec[1], rec[2]));
    }
    firstList.setLogicalLength(0);
    sequence.setLogicalLength(0);
    crossings.setLogicalLength(0);
    partners.setLogicalLength(0);
    // The numbers are handed on just as the routine gave them, without the step back to numbers
    // from 0 that surfaces get.
    for (int i = 0; i < n1; ++i) firstList.append(o1[size_t(i)]);
    for (int i = 0; i < n2; ++i) sequence.append(o2[size_t(i)]);
    for (int j = 0; j < n3; ++j) {
        crossings.append(o3[2 * size_t(j)]);
        partners.append(o3[2 * size_t(j) + 1]);
    }
    return 1;
}
