/*
 * Moves points, polylines, number and text arrays and 2D arcs through a CArchive, with one method
 * for both directions: the archive's state picks the operator, and fields are read back in the
 * order they were written. Arrays go through serializeArchiveArray, which calls a per-item
 * function, so a polyline reduces to a point array and that to single points.
 */
#include "tqstyles/tqgeserialize.h"

#include <numbers>

#include "tqbase/tqbsfunctions.h"

namespace {

// The count, then each item; on reading the array is replaced only once
// every item has been read.
template <class T, class Item>
int serializeArchiveArray(CArchive& archive, ZcArray<T>& values, Item item) {
    if (archive.IsStoring()) {
        archive << values.length();
        for (int i = 0; i < values.length(); ++i)
            if (!item(archive, values[i])) return 0;
        return 1;
    }
    int count = 0;
    archive >> count;
    ZcArray<T> read;
    // A count of 0 or less reads no item and leaves the array empty. The count reserves no room;
    // items are appended one at a time.
    for (int i = 0; i < count; ++i) {
        T value{};
        if (!item(archive, value)) return 0;
        read.append(value);
    }
    values = read;
    return 1;
}

}  // namespace

int TqGeSerialize::serialize(CArchive& archive, ZcGePoint2d& point) {
    if (archive.IsStoring())
        archive << point.x << point.y;
    else
        archive >> point.x >> point.y;
    return 1;
}

int TqGeSerialize::serialize(CArchive& archive, ZcGePoint3d& point) {
    if (archive.IsStoring())
        archive << point.x << point.y << point.z;
    else
        archive >> point.x >> point.y >> point.z;
    return 1;
}

int TqGeSerialize::serialize(CArchive& archive, ZcGePoint2dArray& points) {
    return serializeArchiveArray(archive, points,
                                 [](CArchive& a, ZcGePoint2d& p) { return serialize(a, p) != 0; });
}

int TqGeSerialize::serialize(CArchive& archive, ZcGePoint3dArray& points) {
    return serializeArchiveArray(archive, points,
                                 [](CArchive& a, ZcGePoint3d& p) { return serialize(a, p) != 0; });
}

int TqGeSerialize::serialize(CArchive& archive, ZcGePolyline2d& polyline) {
    ZcGePoint2dArray points;
    if (archive.IsStoring()) points = polyline.fitPoints();
    const int answer = serialize(archive, points);
    // `points` went into serialize() empty and now holds what was read. When storing, the polyline
    // is left alone.
    if (archive.IsLoading()) polyline.set(points);
    return answer;
}

int TqGeSerialize::serialize(CArchive& archive, ZcGePolyline3d& polyline) {
    ZcGePoint3dArray points;
    if (archive.IsStoring()) {
        for (int i = 0; i < polyline.numFitPoints(); ++i) points.append(polyline.fitPointAt(i));
    }
    const int answer = serialize(archive, points);
    if (archive.IsLoading()) polyline.set(points);
    return answer;
}

int TqGeSerialize::serialize(CArchive& archive, ZcArray<int>& values) {
    return serializeArchiveArray(archive, values, [](CArchive& a, int& v) {
        if (a.IsStoring())
            a << v;
        else
            a >> v;
        return true;
    });
}

int TqGeSerialize::serialize(CArchive& archive, ZcArray<double>& values) {
    return serializeArchiveArray(archive, values, [](CArchive& a, double& v) {
        if (a.IsStoring())
            a << v;
        else
            a >> v;
        return true;
    });
}

int TqGeSerialize::serialize(CArchive& archive, ZcArray<CString>& texts) {
    return serializeArchiveArray(archive, texts, [](CArchive& a, CString& v) {
        if (a.IsStoring())
            a << v;
        else
            a >> v;
        return true;
    });
}

int TqGeSerialize::serialize(CArchive& archive, ZcGeCircArc2d& arc) {
    if (archive.IsStoring()) {
        double start = arc.startAng(), end = arc.endAng();
        // The angles are kept from the x axis.
        const double reference = arc.refVec().angle();
        if (!isEqual(reference, 0.0, ZcGeContext::gTol)) {
            // Turns angles measured from the arc's own reference vector into angles from the x
            // axis. Clockwise angles grow the other way, so the reference is taken off and a full
            // turn added: with the reference at pi/2, a clockwise start of 0 becomes 3*pi/2, and
            // three quarters of a turn clockwise from the x axis points to pi/2 again.
            const double shift = arc.isClockWise() ? 2 * std::numbers::pi - reference : reference;
            start += shift;
            end += shift;
        }
        const ZcGePoint2d center = arc.center();
        archive << center.x << center.y << arc.radius() << start << end
                << (arc.isClockWise() ? 1 : 0);
        return 1;
    }
    double x = 0, y = 0, radius = 0, start = 0, end = 0;
    int clockwise = 0;
    archive >> x >> y >> radius >> start >> end >> clockwise;
    // The angles read already count from the x axis, so that axis becomes the reference; the
    // vector the arc had before storing is not restored.
    arc.set(ZcGePoint2d(x, y), radius, start, end, ZcGeVector2d::kXAxis, clockwise != 0);
    return 1;
}

int TqGeSerialize::serialize(CArchive&, ZcGeCircArc3d&) {
    return 1;
}
