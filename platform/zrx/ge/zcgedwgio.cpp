/*
 * Moves geometry values between memory and a DWG filer. The outFields and inFields overloads are
 * thin: they pick the parts of a value and hand them to templates that call put or get for each
 * part, or for each array element. Nothing in the stream marks where a part starts or what it is,
 * so each reader must ask for the same parts in the same order as its writer. The results of most
 * single calls are dropped and the filer's own status is checked at the end of a run. Composite
 * readers collect into locals and assign only after that check.
 */
#include "zrx/ge/zcgedwgio.h"

#include <cstdint>

#include "zrx/db/zdbdwgfiler.h"

namespace {

// One item of each kind, written and read through the filer's own entries.
Zcad::ErrorStatus put(ZcDbDwgFiler* f, const ZcGePoint2d& v) {
    return f->writePoint2d(v);
}
Zcad::ErrorStatus put(ZcDbDwgFiler* f, const ZcGePoint3d& v) {
    return f->writePoint3d(v);
}
Zcad::ErrorStatus put(ZcDbDwgFiler* f, const ZcGeVector2d& v) {
    return f->writeVector2d(v);
}
Zcad::ErrorStatus put(ZcDbDwgFiler* f, const ZcGeVector3d& v) {
    return f->writeVector3d(v);
}
Zcad::ErrorStatus put(ZcDbDwgFiler* f, double v) {
    return f->writeDouble(v);
}
// Without this overload an int would convert silently to double and be filed by the entry above.
Zcad::ErrorStatus put(ZcDbDwgFiler* f, int v) {
    return f->writeInt32(v);
}
Zcad::ErrorStatus get(ZcDbDwgFiler* f, ZcGePoint2d& v) {
    return f->readPoint2d(&v);
}
Zcad::ErrorStatus get(ZcDbDwgFiler* f, ZcGePoint3d& v) {
    return f->readPoint3d(&v);
}
Zcad::ErrorStatus get(ZcDbDwgFiler* f, ZcGeVector2d& v) {
    return f->readVector2d(&v);
}
Zcad::ErrorStatus get(ZcDbDwgFiler* f, ZcGeVector3d& v) {
    return f->readVector3d(&v);
}
Zcad::ErrorStatus get(ZcDbDwgFiler* f, double& v) {
    return f->readDouble(&v);
}
// The filer writes into an exact 32-bit local, which is then converted to int. The assignment
// happens even when the read failed, so the caller has to look at the status before using v.
Zcad::ErrorStatus get(ZcDbDwgFiler* f, int& v) {
    std::int32_t x = 0;
    Zcad::ErrorStatus es = f->readInt32(&x);
    v = x;
    return es;
}

// The put and get overloads have to be declared above these templates: they sit in an unnamed
// namespace, so argument-dependent lookup at instantiation does not find ones added later. A new
// element kind therefore needs its pair up there.
template <class T>
Zcad::ErrorStatus putArray(ZcDbDwgFiler* f, const ZcArray<T>& a) {
    if (!f) return Zcad::eNullObjectPointer;
    // An empty array still files its length, 0, so that the reader finds a count in every case.
    f->writeInt32(a.length());
    for (const T& v : a) put(f, v);
    return f->filerStatus();
}

// Reads the count, checks it against the stream, then builds the items in a local array. The
// caller's array is emptied first and assigned only at the end, so a failure partway leaves it
// empty rather than half filled. A null filer returns before the clearing and leaves it as it was.
template <class T>
Zcad::ErrorStatus getArray(ZcDbDwgFiler* f, ZcArray<T>& a) {
    if (!f) return Zcad::eNullObjectPointer;
    a.removeAll();
    std::int32_t n = 0;
    f->readInt32(&n);
    // The count means nothing if its own read failed, so the status is checked before n is used.
    if (f->filerStatus() != Zcad::eOk) return f->filerStatus();
    // Every item takes at least one byte: a longer count is not this stream's.
    if (n < 0 || static_cast<std::size_t>(n) > f->bytesLeft()) {
        // The error is put on the filer as well as returned, so later checks of the same filer see
        // it too.
        f->setFilerStatus(Zcad::eInvalidInput);
        return f->filerStatus();
    }
    // By now n is between 0 and the bytes left. With 40 bytes left a count of 1000 never gets
    // here, while a count of 30 points does, and the loop then stops at the first item that cannot
    // be read.
    ZcArray<T> items(n);
    for (std::int32_t i = 0; i < n; ++i) {
        T v{};
        if (get(f, v) != Zcad::eOk || f->filerStatus() != Zcad::eOk) return f->filerStatus();
        items.append(v);
    }
    a = items;
    return Zcad::eOk;
}

// The fold over the comma operator runs left to right, so the argument order is the order in the
// stream. A failed item does not stop the ones after it; the error shows only through the filer's
// status at the end.
template <class... T>
Zcad::ErrorStatus putAll(ZcDbDwgFiler* f, const T&... v) {
    if (!f) return Zcad::eNullObjectPointer;
    (put(f, v), ...);
    return f->filerStatus();
}

// The counterpart of putAll: it must be given the same types in the same order. It reads straight
// into its arguments, so callers with several parts pass locals and copy them over only on eOk.
template <class... T>
Zcad::ErrorStatus getAll(ZcDbDwgFiler* f, T&... v) {
    if (!f) return Zcad::eNullObjectPointer;
    (get(f, v), ...);
    return f->filerStatus();
}

// A matrix is its entries row by row.
template <class Matrix>
Zcad::ErrorStatus putMatrix(ZcDbDwgFiler* f, const Matrix& v) {
    if (!f) return Zcad::eNullObjectPointer;
    for (const auto& row : v.entry)
        for (double x : row) f->writeDouble(x);
    return f->filerStatus();
}

// Readers below replace the value only when all its parts were read.
template <class Matrix>
Zcad::ErrorStatus getMatrix(ZcDbDwgFiler* f, Matrix& v) {
    if (!f) return Zcad::eNullObjectPointer;
    // The entries go into a local matrix, so a stream that ends after, say, five entries does not
    // leave v a mix of old and new values.
    Matrix m;
    for (auto& row : m.entry)
        for (double& x : row) f->readDouble(&x);
    if (f->filerStatus() == Zcad::eOk) v = m;
    return f->filerStatus();
}

// A value set from two points (segment, box).
template <class Point, class T>
Zcad::ErrorStatus getTwoPoints(ZcDbDwgFiler* f, T& v) {
    Point a, b;
    // Point is named by the caller because it cannot be deduced from v. The first point read
    // becomes the first argument of set, matching the start/end or min/max order of the writers.
    if (getAll(f, a, b) == Zcad::eOk) v.set(a, b);
    return f ? f->filerStatus() : Zcad::eNullObjectPointer;
}

// The points are read into a local array, so unlike a plain array, which getArray empties, the
// polyline keeps its old points when the read fails.
template <class Points, class Polyline>
Zcad::ErrorStatus getPolyline(ZcDbDwgFiler* f, Polyline& v) {
    Points pts;
    Zcad::ErrorStatus es = getArray(f, pts);
    if (es == Zcad::eOk) v.set(pts);
    return es;
}

}  // namespace

Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGePoint2d& v) {
    return putAll(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGePoint3d& v) {
    return putAll(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeVector2d& v) {
    return putAll(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeVector3d& v) {
    return putAll(f, v);
}
// A scale has no put overload, so it calls the filer's entry itself instead of going through
// putAll.
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeScale3d& v) {
    if (!f) return Zcad::eNullObjectPointer;
    f->writeScale3d(v);
    return f->filerStatus();
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeMatrix2d& v) {
    return putMatrix(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeMatrix3d& v) {
    return putMatrix(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeLineSeg2d& v) {
    return putAll(f, v.startPoint(), v.endPoint());
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeLineSeg3d& v) {
    return putAll(f, v.startPoint(), v.endPoint());
}
// Here the radius and angles come before the reference vector, and the direction flag is last. The
// 3D arc files its vectors first, so the two layouts are not interchangeable.
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeCircArc2d& v) {
    if (putAll(f, v.center(), v.radius(), v.startAng(), v.endAng(), v.refVec()) != Zcad::eOk)
        return f->filerStatus();
    f->writeBool(v.isClockWise());
    return f->filerStatus();
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeCircArc3d& v) {
    return putAll(f, v.center(), v.normal(), v.refVec(), v.radius(), v.startAng(), v.endAng());
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeBoundBlock2d& v) {
    return putAll(f, v.minPoint(), v.maxPoint());
}
// Only the fit points are filed, in the same layout as a plain point array.
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGePolyline2d& v) {
    return putArray(f, v.fitPoints());
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGePolyline3d& v) {
    return putArray(f, v.fitPoints());
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGePoint2dArray& v) {
    return putArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGePoint3dArray& v) {
    return putArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeVector2dArray& v) {
    return putArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeVector3dArray& v) {
    return putArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeDoubleArray& v) {
    return putArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::outFields(ZcDbDwgFiler* f, const ZcGeIntArray& v) {
    return putArray(f, v);
}

// Single points and vectors are handed to the filer directly, with no local copy in between.
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGePoint2d& v) {
    return getAll(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGePoint3d& v) {
    return getAll(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeVector2d& v) {
    return getAll(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeVector3d& v) {
    return getAll(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeScale3d& v) {
    if (!f) return Zcad::eNullObjectPointer;
    f->readScale3d(&v);
    return f->filerStatus();
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeMatrix2d& v) {
    return getMatrix(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeMatrix3d& v) {
    return getMatrix(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeLineSeg2d& v) {
    return getTwoPoints<ZcGePoint2d>(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeLineSeg3d& v) {
    return getTwoPoints<ZcGePoint3d>(f, v);
}
// All six parts are gathered in locals before the arc is set. The flag is read separately because
// there is no get overload for bool, and only once the other five parts have succeeded.
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeCircArc2d& v) {
    ZcGePoint2d c;
    double r = 0, s = 0, e = 0;
    ZcGeVector2d ref;
    bool cw = false;
    if (getAll(f, c, r, s, e, ref) != Zcad::eOk)
        return f ? f->filerStatus() : Zcad::eNullObjectPointer;
    f->readBool(&cw);
    if (f->filerStatus() == Zcad::eOk) v.set(c, r, s, e, ref, cw);
    return f->filerStatus();
}
// The order centre, normal, reference vector, radius, start and end angle repeats that of
// outFields; changing one side alone would make the reader take one part for another.
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeCircArc3d& v) {
    ZcGePoint3d c;
    ZcGeVector3d n, ref;
    double r = 0, s = 0, e = 0;
    if (getAll(f, c, n, ref, r, s, e) == Zcad::eOk) v.set(c, n, ref, r, s, e);
    return f ? f->filerStatus() : Zcad::eNullObjectPointer;
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeBoundBlock2d& v) {
    return getTwoPoints<ZcGePoint2d>(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGePolyline2d& v) {
    return getPolyline<ZcGePoint2dArray>(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGePolyline3d& v) {
    return getPolyline<ZcGePoint3dArray>(f, v);
}
// The array overloads share getArray, so they differ only in the get overload chosen for the
// element type.
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGePoint2dArray& v) {
    return getArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGePoint3dArray& v) {
    return getArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeVector2dArray& v) {
    return getArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeVector3dArray& v) {
    return getArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeDoubleArray& v) {
    return getArray(f, v);
}
Zcad::ErrorStatus ZcGeDwgIO::inFields(ZcDbDwgFiler* f, ZcGeIntArray& v) {
    return getArray(f, v);
}
