/*
 * Collects stateless geometry helpers. The arc functions turn arcs into bulges and back, or drop a
 * normal onto an arc by testing angles against its sweep. Clipping and closest-point searches are
 * handed to the mathematics module or to a temporary host polyline. The rest converts points and
 * polylines between 2D and 3D, where going to 2D loses the elevations. On failure the clipping and
 * closest-point functions leave the caller's points alone, while the normal-point function sets
 * its result to the unset value first.
 */
#include "tqstyles/tqstgeometry.h"

#include <cmath>
#include <numbers>

#include "tqmathematics/tqmtmathematics.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdb3dpolylinevertex.h"
#include "zrx/db/zdbobjectiterator.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace {

constexpr double kGeometryTwoPi = 2.0 * std::numbers::pi;
constexpr double kUnset = -1e20;

// An angle brought into [0, 2π).
double wrapped(double angle) {
    // fmod keeps the sign of its input, so -π/2 stays -π/2 and needs the added turn to become
    // 3π/2.
    double a = std::fmod(angle, kGeometryTwoPi);
    if (a < 0) a += kGeometryTwoPi;
    return a;
}

// Whether the direction at `angle` from the centre lies within the arc's
// sweep, measured from the arc's start in its own sense, so a sweep that
// passes the +X direction is handled like any other. `slack` is the angle
// the host's equal-point tolerance makes at the radius.
bool withinSweep(const ZcGeCircArc2d& arc, double angle, double slack) {
    // The start angle is measured from the start point itself, so it does not depend on the
    // direction from which the arc counts its own angles.
    const ZcGeVector2d toStart = arc.startPoint() - arc.center();
    const double start = std::atan2(toStart.y, toStart.x);
    const double sweep = std::fabs(arc.sweep());
    if (sweep >= kGeometryTwoPi - slack) return true;
    // For a counter-clockwise arc from 350° to 10° the sweep is 20°: 5° gives an offset of 15° and
    // is inside, 340° gives 350° and is outside.
    const double offset = arc.isClockWise() ? wrapped(start - angle) : wrapped(angle - start);
    // The second test catches an angle just before the start, whose offset wraps to nearly a full
    // turn.
    return offset <= sweep + slack || offset >= kGeometryTwoPi - slack;
}

}  // namespace

double tqstBulgeAcGeCircArc2d(const ZcGeCircArc2d& arc) {
    // A bulge is the tangent of a quarter of the swept angle: a half circle gives tan(π/4) = 1, a
    // quarter circle about 0.414.
    const double bulge = std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4.0));
    return arc.isClockWise() ? -bulge : bulge;
}

double tqgeBulgeFromRadius(const ZcGePoint2d& start, const ZcGePoint2d& end, double radius) {
    const ZcGeVector2d chord = end - start;
    const double c = chord.length();
    const double r = std::fabs(radius);
    // A zero chord has no normal to build the middle point on, and a chord longer than the
    // diameter fits no arc.
    if (c > 2.0 * r || chord.isZeroLength()) return 0.0;
    // With ends 8 apart and radius 5, the sagitta is 5 - √(25 - 16) = 2 and the bulge 0.5. Radius
    // -5 gives 2 - 10 = -8 and bulge 2. The max keeps rounding from putting a negative number
    // under the root when the chord equals the diameter.
    double sagitta = r - std::sqrt(std::max(0.0, r * r - c * c / 4.0));
    // The middle point on the far side makes the longer arc.
    if (radius < 0) sagitta -= 2.0 * r;
    const ZcGeVector2d left = ZcGeVector2d(-chord.y, chord.x).normal();
    const ZcGePoint2d middle = start + chord / 2.0 + left * sagitta;
    const ZcGeCircArc2d arc(start, middle, end);
    // The absolute value drops the side on which the arc lies; a caller that needs a signed bulge
    // must add the sign.
    return std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4.0));
}

bool tqstClipLine(const ZcGeBoundBlock2d& box, ZcGePoint3d& start, ZcGePoint3d& end) {
    // Clipping works on copies, so a miss leaves the caller's ends as they were.
    ZcGePoint3d a = start, b = end;
    if (!TqMtMathematics::tqmtClipLine(box, a, b)) return false;
    start.x = a.x;
    start.y = a.y;
    end.x = b.x;
    end.y = b.y;
    return true;
}

bool tqstIsPointInside(const ZcGeBoundBlock2d& box, const ZcGePoint2d& point) {
    return box.contains(point);
}

int tqgeGetClosestPoint(const ZcGePolyline2d& polyline, const ZcGePoint2d& point,
                        ZcGePoint2d& closest) {
    // The search runs on a temporary polyline through the fit points, with zero bulges so that
    // each segment is straight.
    ZcDbPolyline temp;
    for (int i = 0; i < polyline.numFitPoints(); ++i)
        temp.addVertexAt(static_cast<unsigned>(i), polyline.fitPointAt(i), 0.0, -1.0, -1.0);
    ZcGePoint3d found;
    if (temp.getClosestPointTo(ZcGePoint3d(point.x, point.y, 0.0), found, false) != Zcad::eOk)
        return 0;
    closest.set(found.x, found.y);
    return 1;
}

bool tqgeGetNormalPoint(const ZcGeCircArc2d& arc, const ZcGePoint2d& point, ZcGePoint2d& foot) {
    foot.set(kUnset, kUnset);
    const ZcGePoint2d centre = arc.center();
    if (point.isEqualTo(centre)) return false;
    const double radius = arc.radius();
    const ZcGeVector2d unit = (point - centre).normal();
    // The line through the point and the centre meets the full circle twice. For radius 5 around
    // the origin, (2,0) gives (5,0) and (-5,0); if the arc covers only the left half, the farther
    // (-5,0) is the answer.
    const ZcGePoint2d candidates[2] = {centre + unit * radius, centre - unit * radius};
    // Dividing the length tolerance by the radius turns it into an angle: 0.001 at radius 10 is
    // 0.0001 radians.
    const double slack = radius > 0 ? ZcGeContext::gTol.equalPoint() / radius : 0.0;
    bool kept[2];
    for (int i = 0; i < 2; ++i) {
        const ZcGeVector2d v = candidates[i] - centre;
        kept[i] = withinSweep(arc, std::atan2(v.y, v.x), slack);
    }
    if (!kept[0] && !kept[1]) return false;
    if (kept[0] != kept[1]) {
        foot = kept[0] ? candidates[0] : candidates[1];
        return true;
    }
    // Both on the arc: the nearer, the second when equally near.
    foot = point.distanceTo(candidates[0]) < point.distanceTo(candidates[1]) ? candidates[0]
                                                                             : candidates[1];
    return true;
}

int tqgeFindDoubleInArray(const ZcArray<double>& numbers, double value, const ZcGeTol& tolerance) {
    for (int i = 0; i < numbers.length(); ++i)
        if (std::fabs(numbers[i] - value) <= tolerance.equalPoint()) return i;
    return -1;
}

int isStringEqual(const CString& a, const CString& b, int ignoreCase) {
    return (ignoreCase ? a.CompareNoCase(b) : a.Compare(b)) == 0 ? 1 : 0;
}

ZcGePolyline3d asPolyline3d(const ZcGePolyline2d& polyline) {
    return ZcGePolyline3d(asPoint3dArray2d(polyline.fitPoints()));
}

ZcGePolyline2d asPolyline2d(const ZcGePolyline3d& polyline) {
    return ZcGePolyline2d(asPoint2dArray3d(polyline.fitPoints()));
}

ZcArray<ZcGePoint3d> asPoint3dArrayGe(const ZcGePolyline3d& polyline) {
    return polyline.fitPoints();
}

ZcArray<ZcGePoint2d> asPoint2dArrayGe(const ZcGePolyline2d& polyline) {
    return polyline.fitPoints();
}

ZcArray<ZcGePoint3d> asPoint3dArray2d(const ZcArray<ZcGePoint2d>& points) {
    ZcArray<ZcGePoint3d> result;
    for (const ZcGePoint2d& p : points) result.append(ZcGePoint3d(p.x, p.y, 0.0));
    return result;
}

ZcArray<ZcGePoint2d> asPoint2dArray3d(const ZcArray<ZcGePoint3d>& points) {
    ZcArray<ZcGePoint2d> result;
    for (const ZcGePoint3d& p : points) result.append(ZcGePoint2d(p.x, p.y));
    return result;
}

ZcArray<ZcGePoint3d> asPoint3dArrayDb(const ZcDb3dPolyline& polyline) {
    ZcArray<ZcGePoint3d> result;
    ZcDbObjectIterator* it = polyline.vertexIterator();
    if (!it) return result;
    for (it->start(); !it->done(); it->step()) {
        const ZcDbObjectId id = it->objectId();
        // A vertex without an object id cannot be opened by id, so it is read straight from the
        // iterator.
        if (id.isNull()) {
            if (auto* vertex = ZcDb3dPolylineVertex::cast(it->entity()))
                result.append(vertex->position());
            continue;
        }
        // The pointer object closes the vertex again at the end of each pass.
        ZcDbObjectPointer<ZcDb3dPolylineVertex> vertex(id, ZcDb::kForRead);
        if (vertex.openStatus() == Zcad::eOk) result.append(vertex->position());
    }
    // The iterator belongs to this function; a return added inside the loop would have to delete
    // it as well.
    delete it;
    return result;
}
