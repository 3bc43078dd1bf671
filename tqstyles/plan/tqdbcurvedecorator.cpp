/*
 * Measures a wrapped host curve in plan and re-parameterises lines and arcs. project() flattens
 * the curve onto the world XY plane once, on construction or assignment, and the station, plan
 * length and area queries read that copy, so an edit to the curve shows only after re-pointing.
 * Elevations, 3D length, end points and end directions come from the wrapped curve itself. The
 * protocol overrides branch three ways: lines and arcs are worked out in plan over 0 to 1, while
 * other curves keep their own parameters. The wrapped curve is borrowed and must outlive the
 * decorator; the projection is owned.
 */
#include "tqstyles/tqdbcurvedecorator.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbline.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstcurvestations.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgeplane.h"

namespace {
// Answer of a measure that has no curve or whose host call failed. Callers must test for it,
// because 0 is a valid station.
constexpr double kDecoratorUnset = -1e20;
const ZcGePoint2d kDecoratorUnset2d(-1e20, -1e20);
const ZcGePoint3d kDecoratorUnset3d(-1e20, -1e20, -1e20);
// What every host question answers without a wrapped curve.
constexpr Zcad::ErrorStatus kDecoratorNoCurve = Zcad::eNotApplicable;

// A parameter within the point tolerance of 1 is the end.
double decoratorSnapToEnd(double param) {
    return isEqual(param, 1.0, ZcGeContext::gTol) ? 1.0 : param;
}

// Plan angle of a vector, counter-clockwise from the X axis, in the range from 0 up to but not
// including 2 pi; z is ignored. For (0, -1) atan2 gives -pi/2, which becomes 3 pi/2.
double decoratorDirectionOf(const ZcGeVector3d& v) {
    double a = std::atan2(v.y, v.x);
    if (a < 0) a += 2 * std::numbers::pi;
    // A tiny negative angle such as -1e-20 rounds to exactly 2 pi once 2 pi is added, so it is
    // folded back to 0.
    return a >= 2 * std::numbers::pi ? 0 : a;
}
}  // namespace

TqDbCurveDecorator::TqDbCurveDecorator() = default;

TqDbCurveDecorator::TqDbCurveDecorator(ZcDbCurve* curve) : m_curve(curve) {
    project();
}

// Only the wrapped pointer is shared. Copying the projection pointer as well would make both
// destructors delete the same object.
TqDbCurveDecorator::TqDbCurveDecorator(const TqDbCurveDecorator& that)
    : ZcDbCurve(), m_curve(that.m_curve) {
    project();
}

TqDbCurveDecorator& TqDbCurveDecorator::operator=(ZcDbCurve* curve) {
    // The pointer is cleared before project() runs, because project() leaves it untouched for a
    // null curve or a failed projection and it would then dangle.
    delete m_projection;
    m_projection = nullptr;
    m_curve = curve;
    project();
    return *this;
}

TqDbCurveDecorator::~TqDbCurveDecorator() {
    delete m_projection;
}

ZcRxClass* TqDbCurveDecorator::isA() const {
    return zcrxFindZcRxClass(L"TqDbCurveDecorator");
}

// Projects along Z onto the plane through the origin. It expects m_projection to be null on entry;
// when it stays null, the plan measures answer unset.
void TqDbCurveDecorator::project() {
    if (!m_curve) return;
    const ZcGePlane plan(ZcGePoint3d::kOrigin, ZcGeVector3d::kXAxis, ZcGeVector3d::kYAxis);
    ZcDbCurve* projected = nullptr;
    if (m_curve->getProjectedCurve(plan, ZcGeVector3d::kZAxis, projected) != Zcad::eOk) {
        delete projected;
        return;
    }
    m_projection = projected;
}

bool TqDbCurveDecorator::isPlanLine() const {
    return ZcDbLine::cast(m_curve) || TqDbLine::cast(m_curve);
}

bool TqDbCurveDecorator::isPlanArc() const {
    return ZcDbArc::cast(m_curve) || TqDbArc::cast(m_curve);
}

// Looks along Z, so the search is by plan distance and the z of the given point has no effect. The
// caller must have checked m_curve.
double TqDbCurveDecorator::elevationAt(double x, double y) const {
    ZcGePoint3d onCurve;
    if (m_curve->getClosestPointTo(ZcGePoint3d(x, y, 0), ZcGeVector3d::kZAxis, onCurve, false) !=
        Zcad::eOk)
        return kDecoratorUnset;
    return onCurve.z;
}

// Length of a curve as the distance at its end parameter: plan length for the projection, 3D
// length for the wrapped curve. It uses the curve's own parameters, not the 0 to 1 range.
double TqDbCurveDecorator::endDistance(const ZcDbCurve* curve) const {
    double end = 0, dist = 0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, dist);
    return dist;
}

// Drops the point onto the projection and takes the distance along it. The search stops at the
// curve's ends: on a plan line from (0,0) to (10,0), point (4,3) gives 4 and point (15,2) gives
// 10.
double TqDbCurveDecorator::station(const ZcGePoint2d& point) const {
    if (!m_projection) return kDecoratorUnset;
    ZcGePoint3d closest;
    double dist = 0;
    if (m_projection->getClosestPointTo(ZcGePoint3d(point.x, point.y, 0), ZcGeVector3d::kZAxis,
                                        closest, false) != Zcad::eOk ||
        m_projection->getDistAtPoint(closest, dist) != Zcad::eOk)
        return kDecoratorUnset;
    return dist;
}

ZcGePoint2d TqDbCurveDecorator::pointLocation(double station) const {
    if (!m_projection) return kDecoratorUnset2d;
    ZcGePoint3d point;
    // A station that rounding has put just past the plan length would be off the curve for
    // getPointAtDist, so the end is answered by the end point.
    if (isEqual(station, length2d(), ZcGeContext::gTol)) {
        if (m_projection->getEndPoint(point) != Zcad::eOk) return kDecoratorUnset2d;
    } else if (m_projection->getPointAtDist(station, point) != Zcad::eOk) {
        return kDecoratorUnset2d;
    }
    return ZcGePoint2d(point.x, point.y);
}

double TqDbCurveDecorator::endStation() const {
    return length2d();
}

double TqDbCurveDecorator::length2d() const {
    return m_projection ? endDistance(m_projection) : kDecoratorUnset;
}

double TqDbCurveDecorator::length3d() const {
    return m_curve ? endDistance(m_curve) : kDecoratorUnset;
}

double TqDbCurveDecorator::area() const {
    if (!m_projection) return kDecoratorUnset;
    double a = 0;
    m_projection->getArea(a);
    return a;
}

// Goes from station to plan point, then vertically to the wrapped curve, then to the decorator's
// parameter. On a line from (0,0,0) to (10,0,5), station 4 gives (4,0) in plan, (4,0,2) on the
// curve and parameter 0.4.
double TqDbCurveDecorator::param3dAtStation(double station) const {
    if (!m_projection) return kDecoratorUnset;
    double param = kDecoratorUnset;
    if (isEqual(station, length2d(), ZcGeContext::gTol)) {
        // This is the decorator's own override, so a line or an arc answers 1 here.
        getEndParam(param);
        return param;
    }
    ZcGePoint3d onPlan, onCurve;
    m_projection->getPointAtDist(station, onPlan);
    if (m_curve->getClosestPointTo(onPlan, ZcGeVector3d::kZAxis, onCurve, false) != Zcad::eOk ||
        getParamAtPoint(onCurve, param) != Zcad::eOk)
        return kDecoratorUnset;
    return param;
}

// Undoes the 0 to 1 range. A line ending at parameter 10 turns 0.25 into 2.5; an arc running from
// 1 to 3 turns 0.5 into 2. Other curves already use their own parameter.
double TqDbCurveDecorator::curveParam(double param) const {
    if (!m_curve) return kDecoratorUnset;
    double start = 0, end = 0;
    m_curve->getStartParam(start);
    m_curve->getEndParam(end);
    if (isPlanLine()) return end * param;
    if (isPlanArc()) return std::fabs(end - start) * param + start;
    return param;
}

ZcGePoint3d TqDbCurveDecorator::startPosition() const {
    ZcGePoint3d point;
    if (!m_curve || m_curve->getStartPoint(point) != Zcad::eOk) return kDecoratorUnset3d;
    return point;
}

ZcGePoint3d TqDbCurveDecorator::endPosition() const {
    ZcGePoint3d point;
    if (!m_curve || m_curve->getEndPoint(point) != Zcad::eOk) return kDecoratorUnset3d;
    return point;
}

// The derivative is taken at the wrapped curve's own start parameter, not the decorator's 0, and
// only its x and y count.
double TqDbCurveDecorator::startDirection() const {
    double param = 0;
    ZcGeVector3d d;
    if (!m_curve || m_curve->getStartParam(param) != Zcad::eOk ||
        m_curve->getFirstDeriv(param, d) != Zcad::eOk)
        return kDecoratorUnset;
    return decoratorDirectionOf(d);
}

double TqDbCurveDecorator::endDirection() const {
    double param = 0;
    ZcGeVector3d d;
    if (!m_curve || m_curve->getEndParam(param) != Zcad::eOk ||
        m_curve->getFirstDeriv(param, d) != Zcad::eOk)
        return kDecoratorUnset;
    return decoratorDirectionOf(d);
}

// Samples the geometry from getZcGeCurve() and turns each sample into a distance along the wrapped
// curve. The range goes to that geometry unchanged, and samples the curve does not accept are
// dropped.
bool TqDbCurveDecorator::getSamplePointsDist(double fromParam, double toParam, double approxEps,
                                             ZcArray<double>& dists) const {
    ZcGeCurve3d* geometry = nullptr;
    if (getZcGeCurve(geometry, ZcGeContext::gTol) != Zcad::eOk || !geometry) {
        delete geometry;
        return false;
    }
    ZcGePoint3dArray points;
    ZcGeDoubleArray params;
    geometry->getSamplePoints(fromParam, toParam, approxEps, points, params);
    // The geometry was handed over to this method, and the samples are already copied into the
    // arrays.
    delete geometry;
    for (int i = 0; i < points.length(); ++i) {
        double dist = 0;
        if (m_curve->getDistAtPoint(points[i], dist) == Zcad::eOk) dists.append(dist);
    }
    return !dists.isEmpty();
}

// Relies on each segment spanning one whole parameter: three segments are read at 0, 1, 2 and 3,
// giving four distances. A projection exists only with a wrapped curve, so m_curve needs no test
// of its own.
bool TqDbCurveDecorator::getVertexDistArray(ZcArray<double>& dists) const {
    if (!m_projection) return false;
    const int count = tqgeGetCurveSegCount(m_curve);
    if (count == 0) return false;
    for (int i = 0; i <= count; ++i) {
        double dist = kDecoratorUnset;
        getDistAtParam(i, dist);
        dists.append(dist);
    }
    return true;
}

bool TqDbCurveDecorator::getPointDistArray(double step, ZcArray<double>& dists,
                                           double start) const {
    if (!m_projection) return false;
    // A step that does not advance would never end.
    if (!(step > 0)) return false;
    const double length = length2d();
    // The strict comparison keeps the end from appearing twice: step 10 on length 20 gives 0, 10,
    // 20, and on length 25 gives 0, 10, 20, 25.
    for (double s = start; s < length; s += step) dists.append(s);
    dists.append(length);
    return true;
}

Zcad::ErrorStatus TqDbCurveDecorator::getStartParam(double& param) const {
    if (!m_curve) return kDecoratorNoCurve;
    if (isPlanLine() || isPlanArc()) {
        param = 0;
        return Zcad::eOk;
    }
    return m_curve->getStartParam(param);
}

Zcad::ErrorStatus TqDbCurveDecorator::getEndParam(double& param) const {
    if (!m_curve) return kDecoratorNoCurve;
    if (isPlanLine() || isPlanArc()) {
        param = 1;
        return Zcad::eOk;
    }
    return m_curve->getEndParam(param);
}

Zcad::ErrorStatus TqDbCurveDecorator::getPointAtParam(double param, ZcGePoint3d& point) const {
    if (!m_curve) return kDecoratorNoCurve;
    // Only lines and arcs end at 1; on another curve a parameter near 1 is an ordinary position
    // and must not move.
    param = isPlanLine() || isPlanArc() ? decoratorSnapToEnd(param) : param;
    ZcGePoint2d plan;
    if (isPlanLine()) {
        const TqRsPlanEntityTangent tangent(static_cast<const ZcDbCurve*>(m_curve));
        const ZcGeLineSeg2d segment(tangent.startPoint(), tangent.endPoint());
        plan = segment.evalPoint(param);
    } else if (isPlanArc()) {
        const TqRsPlanEntityCurve curve(static_cast<const ZcDbCurve*>(m_curve));
        // The parameter is a fraction of the plan length, and offset 0 keeps the point on the
        // curve itself.
        plan = curve.pointLocation(curve.length() * param, 0);
    } else {
        return m_curve->getPointAtParam(param, point);
    }
    // The plan point gets its height from the wrapped curve, so a sloping line answers a true 3D
    // point.
    point.set(plan.x, plan.y, elevationAt(plan.x, plan.y));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbCurveDecorator::getParamAtPoint(const ZcGePoint3d& point,
                                                      double& param) const {
    if (!m_curve) return kDecoratorNoCurve;
    if (isPlanLine()) {
        const TqRsPlanEntityTangent tangent(static_cast<const ZcDbCurve*>(m_curve));
        param = ZcGeLineSeg2d(tangent.startPoint(), tangent.endPoint())
                    .paramOf(ZcGePoint2d(point.x, point.y));
        return Zcad::eOk;
    }
    if (isPlanArc()) {
        const TqRsPlanEntityCurve curve(static_cast<const ZcDbCurve*>(m_curve));
        // The x of the result is the station along the curve. Station 5 on a length of 20 gives
        // 0.25, so the length must not be 0.
        param = curve.stationOffset(ZcGePoint2d(point.x, point.y)).x / curve.length();
        return Zcad::eOk;
    }
    return m_curve->getParamAtPoint(point, param);
}

// For lines and arcs the distance is a plan length, while other curves answer the distance along
// themselves.
Zcad::ErrorStatus TqDbCurveDecorator::getDistAtParam(double param, double& dist) const {
    if (!m_curve) return kDecoratorNoCurve;
    if (isPlanLine()) {
        const TqRsPlanEntityTangent tangent(static_cast<const ZcDbCurve*>(m_curve));
        dist = ZcGeLineSeg2d(tangent.startPoint(), tangent.endPoint())
                   .length(0, decoratorSnapToEnd(param));
        return Zcad::eOk;
    }
    if (isPlanArc()) {
        const TqRsPlanEntityCurve curve(static_cast<const ZcDbCurve*>(m_curve));
        dist = curve.length() * decoratorSnapToEnd(param);
        return Zcad::eOk;
    }
    return m_curve->getDistAtParam(param, dist);
}

Zcad::ErrorStatus TqDbCurveDecorator::getParamAtDist(double dist, double& param) const {
    if (!m_curve) return kDecoratorNoCurve;
    if (isPlanLine()) {
        const TqRsPlanEntityTangent tangent(static_cast<const ZcDbCurve*>(m_curve));
        // Measures forward from parameter 0, the inverse of getDistAtParam().
        param =
            ZcGeLineSeg2d(tangent.startPoint(), tangent.endPoint()).paramAtLength(0, dist, true);
        return Zcad::eOk;
    }
    if (isPlanArc()) {
        const TqRsPlanEntityCurve curve(static_cast<const ZcDbCurve*>(m_curve));
        param = dist / curve.length();
        return Zcad::eOk;
    }
    return m_curve->getParamAtDist(dist, param);
}

// On success the caller owns the returned geometry and deletes it, as getSamplePointsDist() does.
Zcad::ErrorStatus TqDbCurveDecorator::getZcGeCurve(ZcGeCurve3d*& curve, const ZcGeTol& tol) const {
    if (!m_curve) return kDecoratorNoCurve;
    if (isPlanArc()) {
        const TqRsPlanEntityCurve element(static_cast<const ZcDbCurve*>(m_curve));
        ZcDbPolyline polyline;
        // The bulge of vertex 0 shapes the segment to vertex 1; the last vertex of an open
        // polyline needs none.
        polyline.addVertexAt(0, element.startPoint(), element.bulge());
        polyline.addVertexAt(1, element.endPoint(), 0);
        return polyline.getZcGeCurve(curve, tol);
    }
    if (const ZcDbCircle* circle = ZcDbCircle::cast(m_curve)) {
        // East, south, west, north: two half circles running clockwise.
        const double cx = circle->center().x, cy = circle->center().y, r = circle->radius();
        // With centre (0,0) and radius 5 these are (5,0), (0,-5), (-5,0) and (0,5). South and
        // north serve as the middle points that fix each half's bulge.
        const ZcGePoint2d east(cx + r, cy), south(cx, cy - r), west(cx - r, cy), north(cx, cy + r);
        double first = 0, second = 0;
        tqutGetBulgeFrom3Point(east, south, west, &first);
        tqutGetBulgeFrom3Point(west, north, east, &second);
        ZcDbPolyline polyline;
        polyline.addVertexAt(0, east, first);
        polyline.addVertexAt(1, west, second);
        // Closing adds the segment from west back to east, which takes the second bulge.
        polyline.setClosed(true);
        return polyline.getZcGeCurve(curve, tol);
    }
    return m_curve->getZcGeCurve(curve, tol);
}
