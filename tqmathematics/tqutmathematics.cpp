/*
 * Copies the caller's points into flat double buffers, runs native routines on them and copies the
 * results back. The 2D and 3D overloads for finding, marking and removing points share one
 * template each and differ in the record stride, 2 or 3 doubles. Native calls go through
 * TQ_GUARDED, which leaves the routine's result in code; when it yields false, the method gives up
 * with 0 or the no-value point. Scalars are copied to locals because the routines take addresses,
 * and some of those locals, such as the point count, are read back afterwards.
 */
#include "tqmathematics/tqutmathematics.h"

#include <cmath>
#include <vector>

#include "internal/tqguard.h"
#include "tqmathematicsnative/tqmathematicsnative.h"
#include "internal/tqnativeroutines.h"

namespace {

constexpr const wchar_t* kUtilitiesStem = L"tqmathematics/tqutmathematics";
// The mark that the duplicate finder sets.
constexpr signed char kDuplicateMark = -9;
// The no-value point of the module.
constexpr double kNoValue = -1e20;

// Buffers sized from the input count plus the reserves of each function.
int pointCapacity(int n, int factor, int reserve) {
    // The result counts records, not doubles, so callers still multiply by the stride: 10 points
    // with factor 2 and reserve 2000 give 2020 records, or 6060 doubles at stride 3.
    return factor * n + reserve;
}

void store(std::vector<double>& buf, int stride, int i, const ZcGePoint3d& p) {
    // The cast comes before the multiplication, so the offset is computed in size_t and not in
    // int.
    buf[size_t(i) * stride] = p.x;
    buf[size_t(i) * stride + 1] = p.y;
    // At stride 2 this slot is the x of the next record, so z must not be written.
    if (stride > 2) buf[size_t(i) * stride + 2] = p.z;
}
void store(std::vector<double>& buf, int stride, int i, const ZcGePoint2d& p) {
    buf[size_t(i) * stride] = p.x;
    buf[size_t(i) * stride + 1] = p.y;
}
// The stride is fixed at 3 here and at 2 in load2, so each loader must be paired with a buffer
// filled at the same stride.
ZcGePoint3d load3(const std::vector<double>& buf, int i) {
    return ZcGePoint3d(buf[3 * size_t(i)], buf[3 * size_t(i) + 1], buf[3 * size_t(i) + 2]);
}
ZcGePoint2d load2(const std::vector<double>& buf, int i) {
    return ZcGePoint2d(buf[2 * size_t(i)], buf[2 * size_t(i) + 1]);
}

// Shared by both findPoint overloads. The first native call gets the work array and the second
// gets the same one along with the sought point, so their order and the unchanged buffers between
// them matter. An empty input or a failed call returns 0 and leaves index as it was.
template <class Pt>
int findPointImpl(const ZcArray<Pt>& points, const ZcGePoint3d& sought, int& index,
                  double tolerance, double secondTolerance, int stride, int zc) {
    const int n = points.length();
    if (n == 0) return 0;
    const int cap = pointCapacity(n, 2, 2000);
    std::vector<double> buf(size_t(cap) * stride, 0.0);
    std::vector<int> work(cap, 0);
    for (int i = 0; i < n; ++i) store(buf, stride, i, points[i]);
    // Column numbers count from 1: x is 1, y is 2, and z is 3 for 3D records or 0 where there is
    // no z column.
    int s = stride, xc = 1, yc = 2, z = zc, count = n, code = 0;
    double tol = tolerance, tol2 = secondTolerance, x = sought.x, y = sought.y, sz = sought.z;
    if (!TQ_GUARDED(
            kUtilitiesStem, code,
            tqNativeRoutines().TQ_MM_XSHT(buf.data(), &s, &xc, &yc, &z, &count, &tol, work.data())))
        return 0;
    if (!TQ_GUARDED(kUtilitiesStem, code,
                    tqNativeRoutines().TQ_JJ_XSHT(buf.data(), &s, &xc, &yc, &z, &count, &tol, &tol2,
                                                  work.data(), &x, &y, &sz)))
        return 0;
    // A return of 1 means only that both calls ran; whether a point matched is told by index.
    index = code;
    return 1;
}

// Fewer than two points cannot hold a duplicate, so that case returns 0 with marks and count
// untouched.
template <class Pt>
int markImpl(const ZcArray<Pt>& points, ZcArray<int>& marks, int& count, int markValue,
             double tolerance, int stride) {
    const int n = points.length();
    if (n < 2) return 0;
    const int cap = pointCapacity(n, 1, 2000);
    std::vector<double> buf(size_t(cap) * stride, 0.0);
    std::vector<char> bytes(cap, 0);
    std::vector<int> work(cap, 0);
    for (int i = 0; i < n; ++i) store(buf, stride, i, points[i]);
    int s = stride, xc = 1, yc = 2, c = n, code = 0;
    double tol = tolerance;
    if (!TQ_GUARDED(kUtilitiesStem, code,
                    tqNativeRoutines().TQ_II_DENT(buf.data(), &s, &xc, &yc, &c, &tol, bytes.data(),
                                                  work.data())))
        return 0;
    count = code;
    marks.setLogicalLength(n);
    for (int i = 0; i < n; ++i) {
        // Plain char may be unsigned, and then the mark -9 would read as 247 and never equal
        // kDuplicateMark; the cast makes the comparison the same on all platforms.
        signed char b = static_cast<signed char>(bytes[i]);
        marks[i] = b == kDuplicateMark ? markValue : int(b);
    }
    return 1;
}

// Rebuilds points from the records the native routine keeps. The array is emptied only after the
// call has succeeded, so a failure leaves the caller's points intact.
template <class Pt, class Load>
int removeByMarks(ZcArray<Pt>& points, const ZcArray<int>& marks, int value, int stride,
                  Load load) {
    const int n = points.length();
    if (n < 2) return 0;
    const int cap = pointCapacity(n, 1, 2000);
    std::vector<double> buf(size_t(cap) * stride, 0.0);
    std::vector<char> bytes(cap, 0);
    for (int i = 0; i < n; ++i) store(buf, stride, i, points[i]);
    // Points beyond the end of marks keep the mark 0. Marks travel as signed bytes, so they need
    // to lie within -128 to 127 to arrive unchanged.
    for (int i = 0; i < n && i < marks.length(); ++i)
        bytes[i] = static_cast<char>(static_cast<signed char>(marks[i]));
    int s = stride, c = n, v = value, code = 0;
    if (!TQ_GUARDED(kUtilitiesStem, code,
                    tqNativeRoutines().TQ_J_CLNT(buf.data(), &s, &c, &v, bytes.data())))
        return 0;
    points.setLogicalLength(0);
    // The routine gets c by address and leaves in it the number of records kept, which is why the
    // loop runs to c and not to n.
    for (int i = 0; i < c; ++i) points.append(load(buf, i));
    return 1;
}

// Marks and removes in one go: the bytes set by the first call feed the second directly, so the
// value to remove is kDuplicateMark itself and no caller's mark value is involved.
template <class Pt, class Load>
int removeByTolerance(ZcArray<Pt>& points, int& count, double tolerance, int stride, Load load) {
    const int n = points.length();
    if (n < 2) return 0;
    const int cap = pointCapacity(n, 1, 2000);
    std::vector<double> buf(size_t(cap) * stride, 0.0);
    std::vector<char> bytes(cap, 0);
    std::vector<int> work(cap, 0);
    for (int i = 0; i < n; ++i) store(buf, stride, i, points[i]);
    int s = stride, xc = 1, yc = 2, c = n, code = 0, value = kDuplicateMark;
    double tol = tolerance;
    if (!TQ_GUARDED(kUtilitiesStem, code,
                    tqNativeRoutines().TQ_II_DENT(buf.data(), &s, &xc, &yc, &c, &tol, bytes.data(),
                                                  work.data())))
        return 0;
    // The number must be taken now, because the next guarded call overwrites code.
    count = code;
    if (!TQ_GUARDED(kUtilitiesStem, code,
                    tqNativeRoutines().TQ_J_CLNT(buf.data(), &s, &c, &value, bytes.data())))
        return 0;
    points.setLogicalLength(0);
    for (int i = 0; i < c; ++i) points.append(load(buf, i));
    return 1;
}

ZcGePoint2d centreOf(std::vector<double>& pairs, int count) {
    double x = 0, y = 0;
    int c = count, code = 0;
    if (!TQ_GUARDED(kUtilitiesStem, code, tqNativeRoutines().TQ_MM_CMS(pairs.data(), &c, &x, &y)))
        return ZcGePoint2d(kNoValue, kNoValue);
    return ZcGePoint2d(x, y);
}

}  // namespace

int TqUtMathematics::findPoint(const ZcArray<ZcGePoint3d>& points, const ZcGePoint3d& point,
                               int& index, double tolerance, double secondTolerance) {
    return findPointImpl(points, point, index, tolerance, secondTolerance, 3, 3);
}

int TqUtMathematics::findPoint(const ZcArray<ZcGePoint2d>& points, const ZcGePoint2d& point,
                               int& index, double tolerance) {
    // A plan search reuses the 3D path with z and the second tolerance at zero and column 0 for z.
    return findPointImpl(points, ZcGePoint3d(point.x, point.y, 0.0), index, tolerance, 0.0, 2, 0);
}

int TqUtMathematics::markDuplicatesPoints3D(const ZcArray<ZcGePoint3d>& points, ZcArray<int>& marks,
                                            int& count, int markValue, double tolerance) {
    return markImpl(points, marks, count, markValue, tolerance, 3);
}

int TqUtMathematics::markDuplicatesPoints2D(const ZcArray<ZcGePoint2d>& points, ZcArray<int>& marks,
                                            int& count, int markValue, double tolerance) {
    return markImpl(points, marks, count, markValue, tolerance, 2);
}

int TqUtMathematics::removeDuplicatesPoints3D(ZcArray<ZcGePoint3d>& points,
                                              const ZcArray<int>& marks, int value) {
    return removeByMarks(points, marks, value, 3, load3);
}

int TqUtMathematics::removeDuplicatesPoints2D(ZcArray<ZcGePoint2d>& points,
                                              const ZcArray<int>& marks, int value) {
    return removeByMarks(points, marks, value, 2, load2);
}

int TqUtMathematics::removeDuplicatesPoints3D(ZcArray<ZcGePoint3d>& points, int& count,
                                              double tolerance) {
    return removeByTolerance(points, count, tolerance, 3, load3);
}

int TqUtMathematics::removeDuplicatesPoints2D(ZcArray<ZcGePoint2d>& points, int& count,
                                              double tolerance) {
    return removeByTolerance(points, count, tolerance, 2, load2);
}

int TqUtMathematics::getNormalPoint(const ZcGeLineSeg2d& segment, const ZcGePoint2d& point,
                                    ZcGePoint2d& foot, double& offset) {
    ZcGePoint2d s = segment.startPoint(), e = segment.endPoint();
    double sx = s.x, sy = s.y, ex = e.x, ey = e.y, px = point.x, py = point.y, fx = foot.x,
           fy = foot.y;
    int code = 0;
    if (!TQ_GUARDED(kUtilitiesStem, code,
                    tqNativeRoutines().TQ_JCL_F47(&sx, &sy, &ex, &ey, &px, &py, &fx, &fy, &offset)))
        return 0;
    // The foot is written back only for result 1; offset is handed over by address, so it may
    // change with other results too.
    if (code == 1) foot.set(fx, fy);
    return code;
}

int TqUtMathematics::getNormalPoint(const ZcGeCircArc2d& arc, const ZcGePoint2d& point,
                                    ZcGePoint2d& foot, double& offset) {
    ZcGePoint2d s = arc.startPoint(), e = arc.endPoint();
    double sign = arc.isClockWise() ? -1.0 : 1.0;
    // The bulge is the tangent of a quarter of the sweep, positive for counterclockwise. A quarter
    // circle sweeps pi/2, giving tan(pi/8), about 0.414, and -0.414 when clockwise. The absolute
    // value leaves the sign to isClockWise alone.
    double bulge = sign * std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4));
    double sx = s.x, sy = s.y, ex = e.x, ey = e.y, px = point.x, py = point.y, fx = foot.x,
           fy = foot.y;
    int code = 0;
    if (!TQ_GUARDED(
            kUtilitiesStem, code,
            tqNativeRoutines().TQ_JCL_F46(&sx, &sy, &ex, &ey, &bulge, &px, &py, &fx, &fy, &offset)))
        return 0;
    if (code == 1) foot.set(fx, fy);
    return code;
}

int TqUtMathematics::sortPolyline(const ZcArray<ZcGePoint2d>& points, const ZcArray<int>& values,
                                  const ZcGePoint3d& base, ZcArray<ZcGePoint2d>& sortedPoints,
                                  ZcArray<double>& sortedValues, double parameter) {
    const int n = points.length();
    if (n == 0) return 0;
    if (values.length() < n) return 0;  // one value per point is required
    // Both outputs are emptied before the input is read, so sortedPoints must not be the same
    // array as points. A failure after this step returns 0 with both outputs empty.
    sortedPoints.setLogicalLength(0);
    sortedValues.setLogicalLength(0);
    const int cap = pointCapacity(n, 2, 1000);
    // Records are x, y and a third slot that starts at 0 and is read back after the call as the
    // sorted value.
    std::vector<double> recs(3 * size_t(cap), 0.0);
    std::vector<int> ints(cap, 0);
    for (int i = 0; i < n; ++i) {
        recs[3 * size_t(i)] = points[i].x;
        recs[3 * size_t(i) + 1] = points[i].y;
        ints[i] = values[i];
    }
    int count = n, code = 0;
    double bx = base.x, by = base.y, param = parameter;
    if (!TQ_GUARDED(
            kUtilitiesStem, code,
            tqNativeRoutines().TQ_NJ_SRTL(recs.data(), ints.data(), &count, &bx, &by, &param)))
        return 0;
    // Here a nonzero result means failure, unlike the duplicate finder, whose result is a count.
    if (code != 0) return 0;
    // The routine may change count, so the loop follows it but stays within the buffer's capacity.
    for (int i = 0; i < count && i < cap; ++i) {
        sortedPoints.append(ZcGePoint2d(recs[3 * size_t(i)], recs[3 * size_t(i) + 1]));
        sortedValues.append(recs[3 * size_t(i) + 2]);
    }
    return 1;
}

ZcGePoint2d TqUtMathematics::getCoordinatesCentreMass(const ZcArray<ZcGePoint2d>& points) {
    int n = points.length();
    if (n < 2) return ZcGePoint2d(kNoValue, kNoValue);
    // A closing point that repeats the first is left out, so a square given as 5 points is passed
    // on as 4.
    if (points[0].isEqualTo(points[n - 1], ZcGeContext::gTol)) --n;
    std::vector<double> pairs(2 * size_t(n + 200), 0.0);
    for (int i = 0; i < n; ++i) store(pairs, 2, i, points[i]);
    return centreOf(pairs, n);
}

ZcGePoint2d TqUtMathematics::getCoordinatesCentreMass(const ZcArray<ZcGePoint3d>& points) {
    int n = points.length();
    if (n < 2) return ZcGePoint2d(kNoValue, kNoValue);
    // This comparison includes z: a ring that closes in plan but ends at another height, beyond
    // the tolerance, keeps its last point. Only x and y are passed on.
    if (points[0].isEqualTo(points[n - 1], ZcGeContext::gTol)) --n;
    std::vector<double> pairs(2 * size_t(n + 200), 0.0);
    for (int i = 0; i < n; ++i) {
        pairs[2 * size_t(i)] = points[i].x;
        pairs[2 * size_t(i) + 1] = points[i].y;
    }
    return centreOf(pairs, n);
}
