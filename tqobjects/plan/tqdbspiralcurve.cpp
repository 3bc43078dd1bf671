// The plan spiral's curve protocol on the normalised parameter, offsets,
// reversal, intersections with the host's and the system's curves, and
// splitting by parameters and by points.
#include <algorithm>
#include <cmath>
#include <memory>

#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbline.h"
#include "tqobjects/tqdbspiral.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbellipse.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbray.h"
#include "zrx/db/zdbxline.h"

namespace {

// Answers the host's curve queries by turning the parameter, 0 to 1, into a distance along the
// curve and asking a spiral value made afresh from the fields. Incoming points are flattened to
// the plan and results are lifted back to elevation 0. Distance, point and tangent queries that
// the mathematics refuses come back as eNotApplicable. Intersections reduce the other entity to
// plan segments and arcs, or to another spiral value, and append what they find to the caller's
// array. Offsetting and splitting create new spiral objects that the caller owns.
ZcGePoint2d plan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

ZcGePoint3d lifted(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// How far the foot of an upright line may lie from the spiral and still meet
// it: the foot is mostly a crossing found by another routine, which agrees
// with the spiral only to well under a micrometre.
constexpr double kUprightFoot = 1e-6;

// An arc of the X axis' angles in the plan, counter-clockwise.
ZcGeCircArc2d planArc(const ZcGePoint3d& centre, double radius, double start, double end) {
    // Arcs run counter-clockwise, so an end angle below the start means the arc passes the X axis.
    // From 5.0 to 1.0 the end becomes about 7.283, a sweep of about 2.283 radians.
    if (end < start) end += 2 * M_PI;
    return ZcGeCircArc2d(plan(centre), radius, start, end);
}

}  // namespace

// Guards the divisions by the length. L is filled in even when the answer is false. Comparing with
// 0 alone would not do, because NaN also differs from 0.
bool TqDbSpiral::usableLength(double& L) const {
    L = length();
    return L != 0.0 && std::isfinite(L);
}

bool TqDbSpiral::isClosed() const {
    assertReadEnabled();
    return false;
}
bool TqDbSpiral::isPeriodic() const {
    assertReadEnabled();
    return false;
}
bool TqDbSpiral::isPlanar() const {
    assertReadEnabled();
    return true;
}
Zcad::ErrorStatus TqDbSpiral::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    // The plane is fixed at elevation 0, which agrees with lifted() setting z to 0 on the points
    // returned.
    plane = ZcGePlane(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis);
    planarity = ZcDb::kPlanar;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getStartParam(double& param) const {
    assertReadEnabled();
    param = 0.0;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getEndParam(double& param) const {
    assertReadEnabled();
    param = 1.0;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getStartPoint(ZcGePoint3d& point) const {
    point = lifted(startPoint());
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getEndPoint(ZcGePoint3d& point) const {
    point = lifted(endPoint());
    return Zcad::eOk;
}
// The parameter is a plain fraction of the length: 0.25 on a spiral 200 long asks for the point at
// distance 50. Values outside 0 to 1 are not refused here but passed on to the mathematics.
Zcad::ErrorStatus TqDbSpiral::getPointAtParam(double param, ZcGePoint3d& point) const {
    return getPointAtDist(param * length(), point);
}
Zcad::ErrorStatus TqDbSpiral::getPointAtDist(double dist, ZcGePoint3d& point) const {
    ZcGePoint2d p;
    if (spiral().math_getPointAtDist(dist, p) != 0) return Zcad::eNotApplicable;
    point = lifted(p);
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
    // A local takes the result so that the caller's dist stays untouched on failure.
    double d = 0.0;
    if (spiral().math_getDistAtPoint(plan(point), d) != 0) return Zcad::eNotApplicable;
    dist = d;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
    double L = 0.0, d = 0.0;
    // A spiral without a usable length has no parameter anywhere.
    if (!usableLength(L)) return Zcad::eNotApplicable;
    Zcad::ErrorStatus es = getDistAtPoint(point, d);
    if (es != Zcad::eOk) return es;
    // The inverse of getDistAtParam: distance 50 on a length of 200 gives 0.25.
    param = d / L;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getDistAtParam(double param, double& dist) const {
    dist = param * length();
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getParamAtDist(double dist, double& param) const {
    double L = 0.0;
    // Multiplying by the length needs no such check, but this direction divides by it.
    if (!usableLength(L)) return Zcad::eNotApplicable;
    param = dist / L;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
    ZcGeVector2d t;
    if (spiral().math_getTangentAtDist(param * length(), t) != 0) return Zcad::eNotApplicable;
    deriv.set(t.x, t.y, 0.0);
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
    double d = 0.0;
    ZcGeVector2d t;
    // The order matters: d is set by the first call, and the short circuit keeps the tangent from
    // being asked for at a distance that was not found.
    if (getDistAtPoint(point, d) != Zcad::eOk || spiral().math_getTangentAtDist(d, t) != 0)
        return Zcad::eNotApplicable;
    deriv.set(t.x, t.y, 0.0);
    return Zcad::eOk;
}
// The extend flag is not used, so both of its values give the same answer. The given point's
// elevation is dropped before the search.
Zcad::ErrorStatus TqDbSpiral::getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                                bool) const {
    ZcGePoint2d c;
    if (spiral().math_getClosestPoint(plan(given), c) != 0) return Zcad::eNotApplicable;
    closest = lifted(c);
    return Zcad::eOk;
}
// The direction is ignored and the nearest point is sought in the plan, as in the overload above.
Zcad::ErrorStatus TqDbSpiral::getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d&,
                                                ZcGePoint3d& closest, bool extend) const {
    return getClosestPointTo(given, closest, extend);
}
// The plane plays no part; the result is a full copy of the spiral, owned by the caller.
Zcad::ErrorStatus TqDbSpiral::getOrthoProjectedCurve(const ZcGePlane&,
                                                     ZcDbCurve*& projected) const {
    projected = TqDbSpiral::cast(clone());
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbSpiral::getProjectedCurve(const ZcGePlane&, const ZcGeVector3d&,
                                                ZcDbCurve*& projected) const {
    projected = TqDbSpiral::cast(clone());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSpiral::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    TqGeSpiral value = spiral();
    // The distance adds to the offset already there: a spiral at offset 2 asked for 3 more is
    // tested and made at 5, on the same base point, radii and base length.
    value.setOffset(m_offset + distance);
    // The new offset is tried on a temporary value first, so a refused one costs no object and
    // leaves curves unchanged.
    if (value.math_isValid() != 0) return Zcad::eNotApplicable;
    auto* copy = TqDbSpiral::cast(clone());
    if (!copy) return Zcad::eNotApplicable;
    copy->m_offset = m_offset + distance;
    curves.append(copy);
    return Zcad::eOk;
}

// Reverses a temporary value and writes it back through setSpiral, so base point, direction, radii
// and base length change together. getSplitCurves relies on this for pieces that run backwards.
Zcad::ErrorStatus TqDbSpiral::reverseCurve() {
    assertWriteEnabled();
    TqGeSpiral value = spiral();
    value.reverseParam();
    setSpiral(value);
    return Zcad::eOk;
}

// The projection plane is ignored, since the work is done in the plan anyway.
Zcad::ErrorStatus TqDbSpiral::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                               const ZcGePlane&, ZcGePoint3dArray& points,
                                               ZcGsMarker thisGsMarker,
                                               ZcGsMarker otherGsMarker) const {
    return subIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
}

Zcad::ErrorStatus TqDbSpiral::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                               ZcGePoint3dArray& points, ZcGsMarker,
                                               ZcGsMarker) const {
    assertReadEnabled();
    // Extension applies to the other entity, the argument. kExtendThis therefore behaves here like
    // no extension at all.
    const bool extend = intType == ZcDb::kExtendArg || intType == ZcDb::kExtendBoth;
    const TqGeSpiral s = spiral();
    ZcArray<ZcGePoint2d> found;
    // A negative result is a failure, while 0 is a success without crossings. Points are appended,
    // so crossings already in the caller's array are kept.
    auto take = [&points, &found](int result) {
        if (result < 0) return Zcad::eNotApplicable;
        for (const ZcGePoint2d& p : found) points.append(lifted(p));
        return Zcad::eOk;
    };
    auto withSegment = [&](const ZcGePoint3d& a, const ZcGePoint3d& b, bool ext) {
        // The found array is shared by the lambdas. Without clearing it, take() would append the
        // crossings of an earlier polyline segment again.
        found.removeAll();
        // A line standing upright has no direction in the plan: it meets the
        // spiral (at elevation 0) where its foot lies on it.
        if (plan(a).distanceTo(plan(b)) <= ZcGeContext::gTol.equalPoint()) {
            // An unextended upright line must pass through elevation 0. With ends at z = -1 and 2
            // it does; with ends at 1 and 2 it does not, and it counts only when extended.
            const bool reaches = ext || (std::min(a.z, b.z) <= 0.0 && std::max(a.z, b.z) >= 0.0);
            if (reaches && s.distanceTo(plan(a)) <= kUprightFoot) points.append(lifted(plan(a)));
            return Zcad::eOk;
        }
        return take(s.math_getPointIntersection(ZcGeLineSeg2d(plan(a), plan(b)), found, ext));
    };
    auto withArc = [&](const ZcGeCircArc2d& arc, bool ext) {
        found.removeAll();
        return take(s.math_getPointIntersection(arc, found, ext));
    };
    // Segment by segment, in vertex order; a failing segment stops the work.
    auto withPolyline = [&](const ZcDbPolyline& pl) {
        const unsigned n = pl.numVerts();
        // A closed polyline of 4 vertices has 4 segments, an open one 3. The test for n > 0 stops
        // the unsigned n - 1 from wrapping round to a huge count when there are no vertices.
        const unsigned segments = pl.isClosed() ? n : (n > 0 ? n - 1 : 0);
        for (unsigned i = 0; i < segments; ++i) {
            ZcGePoint2d a, b;
            double bulge = 0.0;
            pl.getPointAt(i, a);
            // The modulo leads the closing segment back to vertex 0: for n = 4 and i = 3 it gives
            // 4 % 4 = 0.
            pl.getPointAt((i + 1) % n, b);
            pl.getBulgeAt(i, bulge);
            // A bulge of exactly 0 marks a straight segment. Extension is off for both kinds,
            // because extended inner segments would report crossings that are not on the polyline.
            Zcad::ErrorStatus es = bulge != 0.0 ? withArc(ZcGeCircArc2d(a, b, bulge, false), false)
                                                : withSegment(lifted(a), lifted(b), false);
            if (es != Zcad::eOk) return es;
        }
        return Zcad::eOk;
    };
    // The casts are tried in turn and the first match decides, so a class derived from one of
    // these is handled by its base's branch. A new, more specific type has to be placed before its
    // base.
    if (auto* line = ZcDbLine::cast(ent))
        return withSegment(line->startPoint(), line->endPoint(), extend);
    if (auto* line = TqDbLine::cast(ent))
        return withSegment(line->startPoint(), line->endPoint(), extend);
    if (auto* ellipse = ZcDbEllipse::cast(ent)) {
        // An ellipse is treated as a circle or circular arc when its axes are exactly equal; with
        // any other ratio it adds no points and returns eOk.
        if (ellipse->radiusRatio() != 1.0) return Zcad::eOk;
        ZcGePoint3d start;
        ellipse->getStartPoint(start);
        const double radius = ellipse->center().distanceTo(start);
        if (ellipse->isClosed())
            return withArc(ZcGeCircArc2d(plan(ellipse->center()), radius), extend);
        // The angles are taken afresh from the vectors to the end points, because planArc needs
        // them from the X axis while an ellipse measures its own from the major axis.
        const ZcGeVector3d s0 = start - ellipse->center();
        ZcGePoint3d end;
        ellipse->getEndPoint(end);
        const ZcGeVector3d e0 = end - ellipse->center();
        return withArc(planArc(ellipse->center(), radius, ZcGeVector2d(s0.x, s0.y).angle(),
                               ZcGeVector2d(e0.x, e0.y).angle()),
                       extend);
    }
    if (auto* arc = ZcDbArc::cast(ent))
        return withArc(planArc(arc->center(), arc->radius(), arc->startAngle(), arc->endAngle()),
                       extend);
    if (auto* arc = TqDbArc::cast(ent))
        return withArc(planArc(arc->center(), arc->radius(), arc->startAngle(), arc->endAngle()),
                       extend);
    if (auto* pl = TqDb3dPolyline::cast(ent)) return withPolyline(*pl->polyline());
    if (auto* pl = ZcDbPolyline::cast(ent)) return withPolyline(*pl);
    // A full circle has nothing to extend, so the flag is fixed at false.
    if (auto* circle = ZcDbCircle::cast(ent))
        return withArc(ZcGeCircArc2d(plan(circle->center()), circle->radius()), false);
    if (auto* ray = ZcDbRay::cast(ent)) {
        const ZcGePoint3d base = ray->basePoint();
        const ZcGeVector3d u = ray->unitDir();
        // Remembers where this ray's crossings begin, so that the clean-up below cannot remove
        // points the caller already had.
        const int first = points.length();
        // The ray is handed over as a unit segment extended without limit, which also brings in
        // crossings on the far side of its base point.
        Zcad::ErrorStatus es = withSegment(base, base + u, true);
        // Crossings behind the ray's base point are not on the ray.
        for (int i = points.length() - 1; i >= first; --i) {
            // For a ray lying in the plan a crossing ahead makes an angle near 0 with it and one
            // behind an angle near π, so 1 radian parts them clearly. A crossing at the base point
            // itself has no angle and is kept. Walking backwards keeps the indices still to be
            // visited valid after a removal.
            const ZcGeVector3d v = points[i] - base;
            if (!v.isZeroLength() && v.angleTo(u) > 1.0) points.removeAt(i);
        }
        return es;
    }
    if (auto* xline = ZcDbXline::cast(ent))
        return withSegment(xline->basePoint(), xline->basePoint() + xline->unitDir(), true);
    if (auto* other = TqDbSpiral::cast(ent)) {
        found.removeAll();
        const int count = s.math_getPointIntersection(other->spiral(), found);
        // Here a count of 0 is also reported as eNotApplicable, unlike in take(), so a caller sees
        // spirals that do not meet as a status and not as an empty success.
        if (count <= 0) return Zcad::eNotApplicable;
        for (const ZcGePoint2d& p : found) points.append(lifted(p));
        return Zcad::eOk;
    }
    return Zcad::eIllegalEntityType;
}

Zcad::ErrorStatus TqDbSpiral::getSplitCurves(const ZcGeDoubleArray& params,
                                             ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // The output is emptied before the checks, so a refused call also leaves it empty.
    curves.removeAll();
    if (params.isEmpty()) return Zcad::eInvalidInput;
    double L = 0.0;
    // Parameters are distances over the length: none without a usable length.
    if (!usableLength(L)) return Zcad::eNotApplicable;
    double start = 0.0, end = 1.0;
    if (getStartParam(start) != Zcad::eOk || getEndParam(end) != Zcad::eOk)
        return static_cast<Zcad::ErrorStatus>(340);
    const TqGeSpiral value = spiral();
    double previous = start;
    // Walks from the start through the given parameters in their own order and then on to the end,
    // hence one round more than there are parameters. {0.25, 0.6} gives the pieces 0 to 0.25, 0.25
    // to 0.6 and 0.6 to 1.
    for (int i = 0; i <= params.length(); ++i) {
        const double current = i < params.length() ? params[i] : end;
        // Equal neighbours would make a piece without length. This also covers a parameter of 0 or
        // 1: {0, 0.5} gives two pieces, not three.
        if (tqutDblCmp(previous, current) == 0) continue;
        // Parameters need not be sorted. The piece is built from the lower to the higher one and
        // turned round afterwards if the walk went backwards.
        const double a = previous < current ? previous : current;
        const double b = previous < current ? current : previous;
        ZcGePoint3d pa, pb;
        Zcad::ErrorStatus es = getPointAtParam(a, pa);
        if (es == Zcad::eOk) es = getPointAtParam(b, pb);
        // A failure here or further down stops the work with the earlier pieces still in curves;
        // they remain the caller's to free.
        if (es != Zcad::eOk) return es;
        const ZcGeVector2d tangent = value.tangent(a);
        double da = 0.0, db = 0.0;
        getDistAtParam(a, da);
        getDistAtParam(b, db);
        int ra = 0, rb = 0;
        const double radiusA = value.radiusAtParam(a, &ra);
        const double radiusB = value.radiusAtParam(b, &rb);
        // The radius calls report through their second argument, where a negative code is a
        // failure; the returned radius must not be used then.
        if (ra < 0 || rb < 0) return static_cast<Zcad::ErrorStatus>(340);
        // The piece is created through the runtime class, so it comes with default values and has
        // its fields filled in below.
        auto* piece = TqDbSpiral::cast(desc() ? desc()->create() : nullptr);
        if (!piece) return static_cast<Zcad::ErrorStatus>(337);
        piece->setPropertiesFrom(this, true);
        piece->m_basePoint = plan(pa);
        piece->m_startDirection = tangent;
        piece->m_startRadius = radiusA;
        piece->m_endRadius = radiusB;
        // The piece's length is the distance between its two parameters: on a length of 200, 0.25
        // and 0.6 give 120 - 50 = 70.
        piece->m_baseLength = std::fabs(db - da);
        piece->m_offset = m_offset;
        piece->m_segmentCount = m_segmentCount;
        // For {0.6, 0.25} the second piece goes from 0.6 back to 0.25, so it is reversed to keep
        // its start where the piece before it ended.
        if (previous > current) piece->reverseCurve();
        curves.append(piece);
        previous = current;
    }
    return Zcad::eOk;
}

// Turns each point into its parameter, in the order given and without sorting, and leaves the
// splitting to the overload above. A point that yields no parameter ends the call before curves is
// touched, and an empty list ends as eInvalidInput there.
Zcad::ErrorStatus TqDbSpiral::getSplitCurves(const ZcGePoint3dArray& points,
                                             ZcDbVoidPtrArray& curves) const {
    ZcGeDoubleArray params;
    for (const ZcGePoint3d& p : points) {
        double t = 0.0;
        Zcad::ErrorStatus es = getParamAtPoint(p, t);
        if (es != Zcad::eOk) return es;
        params.append(t);
    }
    return getSplitCurves(params, curves);
}
