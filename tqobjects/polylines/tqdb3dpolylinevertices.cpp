// Vertex editing, elevations along the curve, the 3D length, sampling into
// chains of 3D points, and the host polylines and models made from them.
#include <cmath>

#include "tqobjects/tqdb3dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// Pieces per segment: ceil(L / v), at least two points. A damaged length
// (NaN or infinite) gives the segment's ends alone.
int pointCount(double len, double v) {
    if (!std::isfinite(len)) return 2;
    // Only the size of v matters, so a negative step works like a positive one. Length 10 with
    // step 3 gives ceil(3.33) = 4.
    const double q = std::ceil(len / std::fabs(v));
    if (std::isnan(q)) return 2;
    // The cap is applied before the cast, because converting a double beyond the int range is
    // undefined behaviour.
    const int m = q > 1e7 ? 10000000 : static_cast<int>(q);
    // A result of 1 is raised to 2, while a zero length gives 1. Callers cope with that 1: the
    // loops in appendInterior do not run, and getSamplePointsAt adds 2 before dividing by count -
    // 1.
    return m > 1 ? m : m + 1;
}

// Both ends are included: k = 0 gives a and k = count - 1 gives b. The count must be at least 2,
// since count - 1 is the divisor. Heights are interpolated along with x and y.
void appendLine(const ZcGePoint3d& a, const ZcGePoint3d& b, int count, ZcGePoint3dArray& points) {
    for (int k = 0; k < count; ++k) points.append(a + (b - a) * (double(k) / (count - 1)));
}

// Steps evenly in angle from the start to the end of the arc, with the same need for a count of at
// least 2. The heights are those of the arc's own plane; getSamplePointsAt replaces them
// afterwards.
void appendArc(const ZcGeCircArc3d& arc, int count, ZcGePoint3dArray& points) {
    const double a0 = arc.startAng(), a1 = arc.endAng();
    for (int k = 0; k < count; ++k) points.append(arc.evalPoint(a0 + (a1 - a0) * k / (count - 1)));
}

}  // namespace

Zcad::ErrorStatus TqDb3dPolyline::addVertexAt(int index, const ZcGePoint3d& point, double bulge) {
    assertWriteEnabled();
    // A negative index must be refused before the cast, which would turn it into a huge unsigned
    // value.
    if (index < 0) return Zcad::eInvalidIndex;
    // The counter moves before the host polyline is asked, so a refused edit is counted too.
    ++m_planChanges;
    Zcad::ErrorStatus es = m_polyline.addVertexAt(
        static_cast<unsigned>(index), ZcGePoint2d(point.x, point.y), bulge, -1.0, -1.0, 0);
    // The elevations are touched only once the host has accepted the vertex, so a refused call
    // leaves them as they were.
    if (es != Zcad::eOk) return es;
    if (index >= m_elevations.length())
        m_elevations.append(point.z);
    else
        m_elevations.insertAt(index, point.z);
    return es;
}

Zcad::ErrorStatus TqDb3dPolyline::removeVertexAt(int index) {
    assertWriteEnabled();
    if (index < 0) return Zcad::eInvalidIndex;
    ++m_planChanges;
    Zcad::ErrorStatus es = m_polyline.removeVertexAt(static_cast<unsigned>(index));
    // The elevation list may be shorter than the vertex list, so a vertex without a stored
    // elevation has nothing to remove here.
    if (es == Zcad::eOk && index < m_elevations.length()) m_elevations.removeAt(index);
    return es;
}

// Moves the vertex in plan only; its stored elevation stays.
Zcad::ErrorStatus TqDb3dPolyline::setPointAt(unsigned index, const ZcGePoint2d& point) {
    assertWriteEnabled();
    ++m_planChanges;
    return m_polyline.setPointAt(index, point);
}

Zcad::ErrorStatus TqDb3dPolyline::setPointAt(unsigned index, const ZcGePoint3d& point) {
    assertWriteEnabled();
    ++m_planChanges;
    Zcad::ErrorStatus es = m_polyline.setPointAt(index, ZcGePoint2d(point.x, point.y));
    // The z value goes to the elevation list, since the host vertex holds x and y alone.
    if (es == Zcad::eOk) setElevationAt(index, point.z);
    return es;
}

Zcad::ErrorStatus TqDb3dPolyline::setBulgeAt(int index, double bulge) {
    assertWriteEnabled();
    if (index < 0) return Zcad::eInvalidIndex;
    ++m_planChanges;
    return m_polyline.setBulgeAt(static_cast<unsigned>(index), bulge);
}

// Leaves m_planChanges alone, because a new height does not alter the plan curve. The list is
// first padded with zeros, the value elevationAt already reports for missing entries: with one
// stored elevation, setting index 3 grows the list to four and changes no other height.
void TqDb3dPolyline::setElevationAt(unsigned index, double z) {
    assertWriteEnabled();
    // Only a vertex has an elevation; any other index is refused quietly.
    if (index >= m_polyline.numVerts()) return;
    while (m_elevations.length() <= static_cast<int>(index)) m_elevations.append(0.0);
    m_elevations[static_cast<int>(index)] = z;
}

unsigned TqDb3dPolyline::numVerts() const {
    assertReadEnabled();
    return m_polyline.numVerts();
}

Zcad::ErrorStatus TqDb3dPolyline::getPointAt(int index, ZcGePoint3d& point) const {
    assertReadEnabled();
    if (index < 0) return Zcad::eInvalidIndex;
    Zcad::ErrorStatus es = m_polyline.getPointAt(static_cast<unsigned>(index), point);
    // Whatever height the host polyline supplied is overwritten by the vertex's own elevation.
    if (es == Zcad::eOk) point.z = elevationAt(static_cast<unsigned>(index));
    return es;
}

// A bad index yields the origin, which looks the same as a vertex that really lies there. Callers
// that must tell them apart should use getPointAt.
ZcGePoint3d TqDb3dPolyline::positionAt(int index) const {
    ZcGePoint3d p;
    if (getPointAt(index, p) != Zcad::eOk) return ZcGePoint3d::kOrigin;
    return p;
}

// Answers 0.0 both for an index past the vertices and for a vertex whose elevation was never
// stored, so the list need not be as long as the polyline.
double TqDb3dPolyline::elevationAt(unsigned index) const {
    assertReadEnabled();
    if (index >= m_polyline.numVerts() || static_cast<int>(index) >= m_elevations.length())
        return 0.0;
    return m_elevations[static_cast<int>(index)];
}

Zcad::ErrorStatus TqDb3dPolyline::getBulgeAt(int index, double& bulge) const {
    assertReadEnabled();
    if (index < 0) return Zcad::eInvalidIndex;
    return m_polyline.getBulgeAt(static_cast<unsigned>(index), bulge);
}

// Compares in plan only, within the default tolerance of isEqualTo. If several vertices coincide,
// the lowest index wins; -1 means none matched.
int TqDb3dPolyline::findVertex(const ZcGePoint2d& point) const {
    assertReadEnabled();
    for (unsigned i = 0; i < m_polyline.numVerts(); ++i) {
        ZcGePoint2d p;
        m_polyline.getPointAt(i, p);
        if (p.isEqualTo(point)) return static_cast<int>(i);
    }
    return -1;
}

// Translates the host's segment type into this class's own enumeration. A negative index and any
// host type not listed both come out as kEmpty.
TqDb3dPolyline::TqSegType TqDb3dPolyline::segType(int index) const {
    assertReadEnabled();
    if (index < 0) return kEmpty;
    switch (m_polyline.segType(static_cast<unsigned>(index))) {
        case ZcDbPolyline::kLine:
            return kLine;
        case ZcDbPolyline::kArc:
            return kArc;
        case ZcDbPolyline::kCoincident:
            return kCoincident;
        case ZcDbPolyline::kPoint:
            return kPoint;
        default:
            return kEmpty;
    }
}

double TqDb3dPolyline::segmentStartZ(int i) const {
    return elevationAt(static_cast<unsigned>(i));
}

// The last vertex wraps to vertex 0, which is the end of the closing segment: with three vertices,
// segment 2 ends at the elevation of vertex 0.
double TqDb3dPolyline::segmentEndZ(int i) const {
    const int n = static_cast<int>(m_polyline.numVerts());
    return elevationAt(static_cast<unsigned>(i + 1 < n ? i + 1 : 0));
}

Zcad::ErrorStatus TqDb3dPolyline::getLineSegAt(int index, ZcGeLineSeg3d& seg) const {
    assertReadEnabled();
    if (index < 0) return Zcad::eInvalidIndex;
    ZcGeLineSeg3d plan;
    Zcad::ErrorStatus es = m_polyline.getLineSegAt(static_cast<unsigned>(index), plan);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d a = plan.startPoint(), b = plan.endPoint();
    // The host segment is flat, so each end receives the elevation of its vertex and the result
    // slopes. On failure seg is not written.
    a.z = segmentStartZ(index);
    b.z = segmentEndZ(index);
    seg.set(a, b);
    return es;
}

Zcad::ErrorStatus TqDb3dPolyline::getLineSegAt(int index, ZcGeLineSeg2d& seg) const {
    assertReadEnabled();
    if (index < 0) return Zcad::eInvalidIndex;
    return m_polyline.getLineSegAt(static_cast<unsigned>(index), seg);
}

Zcad::ErrorStatus TqDb3dPolyline::getArcSegAt(int index, ZcGeCircArc2d& arc) const {
    assertReadEnabled();
    if (index < 0) return Zcad::eInvalidIndex;
    return m_polyline.getArcSegAt(static_cast<unsigned>(index), arc);
}

// The arc comes back in the host's plane without vertex elevations. Methods here that need heights
// interpolate them separately between segmentStartZ and segmentEndZ.
Zcad::ErrorStatus TqDb3dPolyline::getArcSegAt(int index, ZcGeCircArc3d& arc) const {
    assertReadEnabled();
    if (index < 0) return Zcad::eInvalidIndex;
    return m_polyline.getArcSegAt(static_cast<unsigned>(index), arc);
}

// The whole part of the parameter picks the segment and the fraction interpolates along it. With
// elevations 0, 10 and 20, parameter 1.25 gives 10 + 0.25 * 10 = 12.5. Values below zero take the
// first elevation; values from n upwards take the first on a closed curve and the last on an open
// one.
double TqDb3dPolyline::elevationAtParam(double param) const {
    assertReadEnabled();
    const int n = static_cast<int>(m_polyline.numVerts());
    if (n == 0 || !std::isfinite(param)) return 0.0;
    int k = static_cast<int>(std::floor(param));
    if (k < 0) return elevationAt(0);
    if (k >= n) return m_polyline.isClosed() ? elevationAt(0) : elevationAt(n - 1);
    const double zk = elevationAt(k);
    return zk + (param - k) * (segmentEndZ(k) - zk);
}

double TqDb3dPolyline::elevationAtPoint(const ZcGePoint3d& point) const {
    assertReadEnabled();
    double param = 0.0;
    // The point is moved into the plane of the host polyline, so its own z has no influence on the
    // lookup.
    const ZcGePoint3d onPlane(point.x, point.y, m_polyline.elevation());
    if (m_polyline.getParamAtPoint(onPlane, param) != Zcad::eOk) return 0.0;
    return elevationAtParam(param);
}

// The distance is measured along the flat host polyline, not along the sloping curve that length()
// measures.
double TqDb3dPolyline::elevationAtDist(double dist) const {
    assertReadEnabled();
    double param = 0.0;
    if (m_polyline.getParamAtDist(dist, param) != Zcad::eOk) return 0.0;
    return elevationAtParam(param);
}

double TqDb3dPolyline::length() const {
    assertReadEnabled();
    const int n = static_cast<int>(m_polyline.numVerts());
    // A closed curve has one more segment, from the last vertex back to the first. An empty open
    // curve gives -1, and the loop does not run.
    const int segments = m_polyline.isClosed() ? n : n - 1;
    double total = 0.0;
    for (int i = 0; i < segments; ++i) {
        if (segType(i) == kArc) {
            ZcGeCircArc3d arc;
            getArcSegAt(i, arc);
            const double a = arc.length(arc.startAng(), arc.endAng());
            const double h = segmentEndZ(i) - segmentStartZ(i);
            // Unrolled, a steadily climbing arc is the hypotenuse of its plan length and its rise:
            // plan length 3 with rise 4 adds 5.
            total += std::sqrt(a * a + h * h);
        } else {
            ZcGeLineSeg3d seg;
            if (getLineSegAt(i, seg) == Zcad::eOk) total += seg.length();
        }
    }
    return total;
}

void TqDb3dPolyline::getSamplePoints(const ZcGeCircArc3d& arc, double deviation,
                                     ZcGePoint3dArray& points) {
    const double r = std::fabs(arc.radius());
    const double d = std::fabs(deviation);
    // A deviation larger than the radius produces no points at all, not even the ends. It also
    // keeps the acos argument below within 0 to 1.
    if (d > r) return;
    const double sweep = arc.endAng() - arc.startAng();
    const double whole = r * sweep;
    // This is the arc length whose chord strays from the arc by exactly d. For r = 10 and d = 1 it
    // is 20 * acos(0.9), about 9.02, so a quarter circle of length 15.71 gets its start, one point
    // at 9.02 and its end.
    const double s = 2.0 * r * std::acos((r - d) / r);
    points.append(arc.startPoint());
    // Zero deviation makes s zero, and the loop would never advance; the arc is then given by its
    // two ends.
    if (s > 0.0) {
        for (double at = s; at < whole; at += s)
            points.append(arc.evalPoint(arc.startAng() + at / r));
    }
    points.append(arc.endPoint());
}

// Adds only the points strictly between the segment's ends, because getSamplePoints adds the
// vertices itself. The sign of m_dApproximateArc selects the method: positive is a step length,
// negative a largest deviation, zero adds nothing.
void TqDb3dPolyline::appendInterior(int i, ZcGePoint3dArray& points) const {
    const TqSegType type = segType(i);
    const double zs = segmentStartZ(i), ze = segmentEndZ(i);
    // The interior points k = 1 .. c - 2 of c equally spaced ones go straight
    // into the output: long chains are sampled without a temporary per segment.
    if (type == kArc && m_dApproximateArc > 0.0) {
        ZcGeCircArc3d arc;
        getArcSegAt(i, arc);
        const double a0 = arc.startAng(), a1 = arc.endAng();
        const int c = pointCount(arc.length(a0, a1), m_dApproximateArc);
        for (int k = 1; k <= c - 2; ++k) {
            ZcGePoint3d p = arc.evalPoint(a0 + (a1 - a0) * k / (c - 1));
            p.z = zs + k * (ze - zs) / (c - 1);
            points.append(p);
        }
        return;
    }
    if (type == kLine && m_dApproximateLine != 0.0) {
        ZcGeLineSeg3d seg;
        getLineSegAt(i, seg);
        const ZcGePoint3d a = seg.startPoint(), b = seg.endPoint();
        // For length 10 and step 3, c is 4 and the loop adds two points, at one third and two
        // thirds of the segment.
        const int c = pointCount(seg.length(), m_dApproximateLine);
        for (int k = 1; k <= c - 2; ++k) {
            ZcGePoint3d p = a + (b - a) * (double(k) / (c - 1));
            p.z = zs + k * (ze - zs) / (c - 1);
            points.append(p);
        }
        return;
    }
    if (type != kArc || m_dApproximateArc == 0.0) return;
    ZcGeCircArc3d arc;
    getArcSegAt(i, arc);
    ZcGePoint3dArray chain;
    getSamplePoints(arc, -m_dApproximateArc, chain);
    // The chain is empty when the deviation exceeds the radius, so the loop adds nothing. It runs
    // only from c = 3 upwards, which keeps the divisor above zero.
    const int c = chain.length();
    for (int k = 1; k <= c - 2; ++k) {
        ZcGePoint3d p = chain[k];
        p.z = zs + k * (ze - zs) / (c - 1);
        points.append(p);
    }
}

void TqDb3dPolyline::getSamplePoints(ZcGePoint3dArray& points) const {
    assertReadEnabled();
    const int n = static_cast<int>(m_polyline.numVerts());
    // At least the vertices; growth doubles from there.
    if (points.physicalLength() < points.length() + n + 1)
        points.setPhysicalLength(points.length() + 2 * n + 1);
    // Points are added after those the caller already holds; the array is not cleared.
    for (int i = 0; i < n; ++i) {
        points.append(positionAt(i));
        appendInterior(i, points);
    }
    // A closed chain ends on its starting point. The copy is left out when the last vertex already
    // coincides with the first, so either way the final point repeats the first; the polyline
    // builders below rely on that.
    if (m_polyline.isClosed() && n > 0) {
        const ZcGePoint3d first = positionAt(0);
        if (!first.isEqualTo(positionAt(n - 1))) points.append(first);
    }
}

// Samples one segment including both its ends, and appends to the array. Types other than arc and
// line, which includes a negative index, give eInvalidIndex.
Zcad::ErrorStatus TqDb3dPolyline::getSamplePointsAt(int index, ZcGePoint3dArray& points) const {
    assertReadEnabled();
    const TqSegType type = segType(index);
    const double zs = segmentStartZ(index), ze = segmentEndZ(index);
    if (type == kArc) {
        const double v = m_dApproximateArc;
        if (v == 0.0) return Zcad::eOk;
        ZcGeCircArc3d arc;
        getArcSegAt(index, arc);
        ZcGePoint3dArray chain;
        // The added 2 guarantees at least three points. Length 10 with step 3 becomes 4 + 2 = 6
        // points, five equal pieces of 2.
        if (v > 0.0)
            appendArc(arc, pointCount(arc.length(arc.startAng(), arc.endAng()), v) + 2, chain);
        else
            getSamplePoints(arc, -v, chain);
        const int c = chain.length();
        for (int k = 0; k < c; ++k) {
            ZcGePoint3d p = chain[k];
            // Height rises evenly by point number: from 0 to 10 over six points, each step adds 2.
            p.z = c > 1 ? zs + k * (ze - zs) / (c - 1) : zs;
            points.append(p);
        }
        return Zcad::eOk;
    }
    if (type == kLine) {
        ZcGeLineSeg3d seg;
        getLineSegAt(index, seg);
        if (m_dApproximateLine == 0.0) {
            points.append(seg.startPoint());
            points.append(seg.endPoint());
        } else {
            appendLine(seg.startPoint(), seg.endPoint(),
                       pointCount(seg.length(), m_dApproximateLine) + 2, points);
        }
        return Zcad::eOk;
    }
    return Zcad::eInvalidIndex;
}

// On success the caller owns the new polyline; on failure out is null. Arcs have become chords and
// all heights are dropped.
bool TqDb3dPolyline::getSamplePolyline2d(ZcDbPolyline*& out) const {
    assertReadEnabled();
    out = nullptr;
    ZcGePoint3dArray points;
    getSamplePoints(points);
    if (points.length() < 2) return false;
    // The closing flag replaces the repeated first point. A closed square gives five samples and
    // keeps four; the length is tested again because two coincident samples leave only one.
    if (m_polyline.isClosed()) points.removeLast();
    if (points.length() < 2) return false;
    auto* pl = new ZcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        pl->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(points[i].x, points[i].y));
    pl->setClosed(m_polyline.isClosed());
    out = pl;
    return true;
}

bool TqDb3dPolyline::getSamplePolyline3d(ZcDb3dPolyline*& out) const {
    assertReadEnabled();
    out = nullptr;
    ZcGePoint3dArray points;
    getSamplePoints(points);
    if (points.length() < 2) return false;
    if (m_polyline.isClosed()) points.removeLast();
    if (points.length() < 2) return false;
    // Unlike the 2D variant, the sampled heights are kept. The caller owns the result.
    out = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, m_polyline.isClosed());
    return true;
}

// Clones the host polyline, so true arcs survive instead of being sampled. The array is replaced
// only on success, and the entity in it is the caller's to release.
bool TqDb3dPolyline::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto* copy = ZcDbPolyline::cast(m_polyline.clone());
    if (!copy) return false;
    // The linetype is set after this call, because copying the properties brings this object's
    // linetype along.
    copy->setPropertiesFrom(this);
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        copy->setLinetype(db->continuousLinetype());
    copy->setElevation(0.0);
    entities.removeAll();
    entities.append(copy);
    return true;
}

// Builds the sampled chain with its heights, then applies properties and linetype in the same
// order as model2d. Fewer than two samples leave the array untouched.
bool TqDb3dPolyline::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray points;
    getSamplePoints(points);
    if (points.length() < 2) return false;
    auto* pl = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, m_polyline.isClosed());
    pl->setPropertiesFrom(this);
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        pl->setLinetype(db->continuousLinetype());
    entities.removeAll();
    entities.append(pl);
    return true;
}
