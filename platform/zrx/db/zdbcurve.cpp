/*
 * Answers the general questions about a curve (ends, points, distances, derivatives, splits,
 * offsets, crossings, snaps) from one description of its shape. Most methods ask the derived class
 * for a CurvePath through subCurvePath, refuse or fall back if there is none, and let the path do
 * the geometry. Questions put by point or by distance are first turned into a parameter and then
 * go the parameter's way. The path is built afresh at each call, so nothing is cached that an edit
 * could make stale. In the other direction, curveFromPath makes an entity out of a path, and
 * entityPath gives the crossing code a path for curves and faces.
 */
#include "zrx/db/zdbcurve.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbellipse.h"
#include "zrx/db/zdbface.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbspline.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecompositecurve3d.h"
#include "zrx/ge/zcgelineseg3d.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbCurve, L"AcDbCurve", L"AcDbEntity", 0, 0, 0, nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbCurve);

namespace {

// A point counts as on the curve within equalPoint, plus the rounding that
// evaluating far from the origin brings.
double onCurveTolerance(const ZcGePoint3d& p) {
    // At 1,000,000 units from the origin the second term adds 1e-6; near the origin it hardly
    // counts.
    return ZcGeContext::gTol.equalPoint() + 1e-12 * p.asVector().length();
}

// Splits and parameters that fall this close to an end (relative to the
// parameter span) are at that end.
constexpr double kParamSlack = 1e-10;

}  // namespace

ZcDbCurve::ZcDbCurve() = default;
ZcDbCurve::~ZcDbCurve() = default;

// The base has no shape to give. Returning false sends the callers to eNotApplicable or to the
// plain entity's behaviour.
bool ZcDbCurve::subCurvePath(zdbi::CurvePath&) const {
    return false;
}
// Null tells getSplitCurves that this kind of curve cannot be cut into pieces.
ZcDbCurve* ZcDbCurve::subPieceBetween(double, double) const {
    return nullptr;
}

bool ZcDbCurve::isClosed() const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path) || path.isEmpty()) return false;
    if (path.closed) return true;
    if (path.unboundedStart || path.unboundedEnd) return false;
    ZcGePoint3d s, e;
    path.pointAt(path.startParam(), s);
    path.pointAt(path.endParam(), e);
    // Ends that meet are not enough: a curve shrunk to a point also has equal ends, and the length
    // test keeps it open.
    return s.isEqualTo(e) && path.length() > ZcGeContext::gTol.equalPoint();
}

bool ZcDbCurve::isPeriodic() const {
    return false;
}

bool ZcDbCurve::isPlanar() const {
    assertReadEnabled();
    zdbi::CurvePath path;
    ZcGePlane plane;
    return subCurvePath(path) && path.plane(plane);
}

// Works out a plane first and then asks whether the curve is in fact a straight line. A curve that
// fits no plane sets the planarity and still returns eNotApplicable; a curve with no path leaves
// the planarity untouched.
Zcad::ErrorStatus ZcDbCurve::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    if (!path.plane(plane)) {
        planarity = ZcDb::kNonPlanar;
        return Zcad::eNotApplicable;
    }
    bool straight = true;
    for (const auto& piece : path.pieces)
        straight = straight && piece.kind == zdbi::CurvePiece::kLine;
    if (straight) {
        // Straight pieces in one line are linear; several directions are planar.
        ZcGeVector3d dir;
        for (const auto& piece : path.pieces) {
            // A piece of no length has no direction and would spoil the comparison.
            if (piece.u.isZeroLength()) continue;
            if (dir.isZeroLength())
                dir = piece.u;
            else if (!dir.isParallelTo(piece.u))
                straight = false;
        }
        if (straight) {
            // Parallel pieces may still lie side by side, so each is measured from the line
            // through the start point. The cross product with a unit direction has the sideways
            // distance as its length: an offset of 3 along and 0.5 across gives 0.5, which makes
            // the curve planar, not linear.
            ZcGePoint3d s;
            path.pointAt(path.startParam(), s);
            for (const auto& piece : path.pieces)
                if (!dir.isZeroLength() &&
                    dir.normal().crossProduct(piece.a - s).length() > onCurveTolerance(s))
                    straight = false;
        }
    }
    planarity = straight ? ZcDb::kLinear : ZcDb::kPlanar;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getStartParam(double& param) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    // Only the start has to be bounded here, so a path that is endless at its far end still has a
    // start parameter.
    if (!subCurvePath(path) || path.isEmpty() || path.unboundedStart) return Zcad::eNotApplicable;
    param = path.startParam();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getEndParam(double& param) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path) || path.isEmpty() || path.unboundedEnd) return Zcad::eNotApplicable;
    param = path.endParam();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getStartPoint(ZcGePoint3d& point) const {
    double p = 0.0;
    Zcad::ErrorStatus es = getStartParam(p);
    // The point comes from the parameter, so a curve without a bounded start passes its refusal
    // on.
    return es == Zcad::eOk ? getPointAtParam(p, point) : es;
}

Zcad::ErrorStatus ZcDbCurve::getEndPoint(ZcGePoint3d& point) const {
    double p = 0.0;
    Zcad::ErrorStatus es = getEndParam(p);
    return es == Zcad::eOk ? getPointAtParam(p, point) : es;
}

Zcad::ErrorStatus ZcDbCurve::getPointAtParam(double param, ZcGePoint3d& point) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    return path.pointAt(param, point) ? Zcad::eOk : Zcad::eInvalidInput;
}

Zcad::ErrorStatus ZcDbCurve::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    if (path.isEmpty()) return Zcad::eInvalidInput;
    // The nearest parameter always exists on a path with pieces, so the point found there is
    // compared with the given one: too far apart means the point is not on the curve. `param` is
    // set only on success.
    const double p = path.closestParam(point);
    ZcGePoint3d on;
    path.pointAt(p, on);
    if (on.distanceTo(point) > onCurveTolerance(point)) return Zcad::eInvalidInput;
    param = p;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getDistAtParam(double param, double& dist) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    if (path.pieceAt(param) < 0) return Zcad::eInvalidInput;
    if (path.unboundedStart || path.unboundedEnd) {
        // Rays and construction lines measure from their base point.
        dist = param * path.pieces[0].u.length();
        return Zcad::eOk;
    }
    // Clamped so that distAt is asked only within the path's own range.
    dist = path.distAt(std::clamp(param, path.startParam(), path.endParam()));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    if (path.isEmpty()) return Zcad::eInvalidInput;
    if (path.unboundedStart || path.unboundedEnd) {
        const double len = path.pieces[0].u.length();
        // A zero length would divide by zero, and a negative distance makes sense only where the
        // curve also runs backwards from its base point. Otherwise this is the inverse of
        // getDistAtParam: length 2 and distance 6 give parameter 3.
        if (len == 0.0 || (dist < 0.0 && !path.unboundedStart)) return Zcad::eInvalidInput;
        param = dist / len;
        return Zcad::eOk;
    }
    const double total = path.length();
    // Allows for rounding in distances that a caller has added up. On a curve 1,000,000 long the
    // slack is at least 1e-6, so 1,000,000.0000005 is accepted and clamped to the end.
    const double slack = ZcGeContext::gTol.equalPoint() + 1e-12 * total;
    if (dist < -slack || dist > total + slack) return Zcad::eInvalidInput;
    param = path.paramAtDist(std::clamp(dist, 0.0, total));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
    double p = 0.0;
    Zcad::ErrorStatus es = getParamAtPoint(point, p);
    // A point off the curve is refused by getParamAtPoint before any distance is measured.
    return es == Zcad::eOk ? getDistAtParam(p, dist) : es;
}

Zcad::ErrorStatus ZcDbCurve::getPointAtDist(double dist, ZcGePoint3d& point) const {
    double p = 0.0;
    Zcad::ErrorStatus es = getParamAtDist(dist, p);
    return es == Zcad::eOk ? getPointAtParam(p, point) : es;
}

Zcad::ErrorStatus ZcDbCurve::getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    // The 1 asks for the first derivative by the curve parameter, so its length depends on how the
    // curve is parametrised and need not be 1.
    return path.derivAt(param, 1, firstDeriv) ? Zcad::eOk : Zcad::eInvalidInput;
}

Zcad::ErrorStatus ZcDbCurve::getFirstDeriv(const ZcGePoint3d& point,
                                           ZcGeVector3d& firstDeriv) const {
    double p = 0.0;
    Zcad::ErrorStatus es = getParamAtPoint(point, p);
    return es == Zcad::eOk ? getFirstDeriv(p, firstDeriv) : es;
}

Zcad::ErrorStatus ZcDbCurve::getSecondDeriv(double param, ZcGeVector3d& secondDeriv) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    return path.derivAt(param, 2, secondDeriv) ? Zcad::eOk : Zcad::eInvalidInput;
}

Zcad::ErrorStatus ZcDbCurve::getSecondDeriv(const ZcGePoint3d& point,
                                            ZcGeVector3d& secondDeriv) const {
    double p = 0.0;
    Zcad::ErrorStatus es = getParamAtPoint(point, p);
    return es == Zcad::eOk ? getSecondDeriv(p, secondDeriv) : es;
}

Zcad::ErrorStatus ZcDbCurve::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                               ZcGePoint3d& pointOnCurve, bool extend) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    if (path.isEmpty()) return Zcad::eInvalidInput;
    // With `extend` the answer may lie beyond the curve's ends.
    pointOnCurve = path.closestPoint(givenPoint, extend);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                               const ZcGeVector3d& direction,
                                               ZcGePoint3d& pointOnCurve, bool extend) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    if (path.isEmpty() || direction.isZeroLength()) return Zcad::eInvalidInput;
    // Nearest in the view along the direction: project onto the plane
    // through the point across the direction; the projection keeps the
    // parameters, so the answer is the curve's own point there.
    const ZcGePlane across(givenPoint, direction);
    // The piece number and natural parameter found on the flat path are used on the true path
    // below, so a projection has to keep the pieces, their order and their parameters.
    const zdbi::CurvePath flat = path.projected(across, direction);
    int piece = 0;
    double t = 0.0;
    flat.closestNatural(givenPoint, extend, piece, t);
    pointOnCurve = path.pieces[piece].pointAtNatural(t);
    return Zcad::eOk;
}

namespace zdbi {

// A host curve of the simplest kind that carries the path exactly.
ZcDbCurve* curveFromPath(const CurvePath& path) {
    // Cases run from the simplest entity to the most general, and the first that fits wins, so
    // their order matters. The caller owns the result; null means that nothing could be made.
    if (path.isEmpty()) return nullptr;
    bool allLines = true, allArcsOrLines = true, anyConic = false;
    for (const auto& p : path.pieces) {
        allLines = allLines && p.kind == CurvePiece::kLine;
        allArcsOrLines = allArcsOrLines && (p.kind == CurvePiece::kLine || p.isCircular());
        anyConic = anyConic || p.kind == CurvePiece::kConic;
    }
    ZcGePoint3d s, e;
    path.pointAt(path.startParam(), s);
    path.pointAt(path.endParam(), e);
    if (path.pieces.size() == 1 && allLines && !path.unboundedStart && !path.unboundedEnd)
        return new ZcDbLine(s, e);
    if (path.pieces.size() == 1 && anyConic) {
        const CurvePiece& p = path.pieces[0];
        const ZcGeVector3d n = p.u.crossProduct(p.v).normal();
        // The absolute value lets a full turn run either way round, and the small allowance
        // absorbs rounding in the two ends.
        const bool full = std::fabs(p.t1 - p.t0) >= 2.0 * std::numbers::pi - 1e-12;
        if (p.isCircular()) {
            if (full) {
                // The circle's own start (its east point) is where the conic's u points.
                auto* circle = new ZcDbCircle(p.a, n, p.u.length());
                return circle;
            }
            // Angles in the entity frame of the normal about which the arc runs counter-clockwise.
            const ZcGeVector3d axis = p.t1 > p.t0 ? n : -n;
            // A sweep from 0 to -pi/2 about Z has its axis turned to -Z, about which it runs
            // counter-clockwise. In the plane frame of that axis, atan2 reads the directions to
            // the start and end points as angles.
            const ZcGeMatrix3d toPlane = ZcGeMatrix3d::worldToPlane(axis);
            const ZcGeVector3d su = toPlane * (s - p.a), eu = toPlane * (e - p.a);
            return new ZcDbArc(p.a, axis, p.u.length(), std::atan2(su.y, su.x),
                               std::atan2(eu.y, eu.x));
        }
        // An ellipse: major axis the longer conjugate semi-diameter pair's principal axis.
        auto* ellipse = new ZcDbEllipse();
        if (ellipse->setFromConic(p.a, p.u, p.v, p.t0, p.t1) != Zcad::eOk) {
            delete ellipse;
            return nullptr;
        }
        return ellipse;
    }
    ZcGePlane plane;
    // Lines and circular arcs in one plane fit a flat polyline. If setFromPath refuses, the
    // attempt is deleted and the later cases are tried.
    if (allArcsOrLines && path.plane(plane)) {
        auto* pl = new ZcDbPolyline();
        if (pl->setFromPath(path, plane.normal()) == Zcad::eOk) return pl;
        delete pl;
    }
    if (allLines) {
        auto* pl3 = new ZcDb3dPolyline();
        // Each piece gives its first point as a vertex. An open path of 3 pieces needs the end
        // point as well and gets 4 vertices; a closed path of 4 pieces gets 4, since its end would
        // repeat the first.
        for (const auto& p : path.pieces)
            pl3->appendVertex(new ZcDb3dPolylineVertex(p.pointAtNatural(p.t0)));
        if (!path.closed) pl3->appendVertex(new ZcDb3dPolylineVertex(e));
        if (path.closed) pl3->makeClosed();
        return pl3;
    }
    // Anything else: a spline through points of the path fine enough to
    // follow it within a thousandth of its size.
    ZcGePoint3d lo, hi;
    path.extents(lo, hi);
    ZcGePoint3dArray pts;
    // The fineness follows the size of the box: a diagonal of 100 gives 0.01. The floor of 1e-9
    // keeps it above zero for a path of hardly any extent.
    path.samples(std::max(1e-9, lo.distanceTo(hi) * 1e-4), pts);
    auto* spline = new ZcDbSpline(pts, 3, 0.0);
    return spline;
}

}  // namespace zdbi

Zcad::ErrorStatus ZcDbCurve::getOrthoProjectedCurve(const ZcGePlane& plane,
                                                    ZcDbCurve*& projectedCurve) const {
    return getProjectedCurve(plane, plane.normal(), projectedCurve);
}

Zcad::ErrorStatus ZcDbCurve::getProjectedCurve(const ZcGePlane& plane,
                                               const ZcGeVector3d& projectionDirection,
                                               ZcDbCurve*& projectedCurve) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    // A direction lying in the plane would never reach it. The absolute value lets the direction
    // point to either side of the plane.
    if (projectionDirection.isZeroLength() ||
        std::fabs(plane.normal().dotProduct(projectionDirection.normal())) <=
            ZcGeContext::gTol.equalVector())
        return Zcad::eInvalidInput;
    ZcDbCurve* made = zdbi::curveFromPath(path.projected(plane, projectionDirection));
    if (!made) return Zcad::eNotApplicable;
    // The output is set only once the curve is complete, and the caller then owns it.
    made->setPropertiesFrom(this);
    projectedCurve = made;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getOffsetCurves(double, ZcDbVoidPtrArray&) const {
    // Curves that can be offset override this; ZcDbCircle, for one, changes its radius.
    assertReadEnabled();
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbCurve::getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d& normal,
                                                             double offsetDist,
                                                             ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    ZcGePlane plane;
    ZcDb::Planarity planarity;
    if (getPlane(plane, planarity) != Zcad::eOk || normal.isZeroLength())
        return Zcad::eNotApplicable;
    if (planarity == ZcDb::kLinear) {
        // A straight curve lies in every plane through it: the given normal picks the side.
        if (ZcDbLine* line = ZcDbLine::cast(this)) {
            // The offset is taken from a temporary line carrying the given normal, because this
            // curve is open for read only and must not change. The results then get the real
            // line's normal and properties back.
            ZcDbLine turned(line->startPoint(), line->endPoint());
            if (turned.setNormal(normal) != Zcad::eOk) return Zcad::eInvalidInput;
            ZcDbVoidPtrArray made;
            Zcad::ErrorStatus es = turned.getOffsetCurves(offsetDist, made);
            for (void* m : made) {
                static_cast<ZcDbLine*>(m)->setNormal(line->normal());
                static_cast<ZcDbLine*>(m)->setPropertiesFrom(this);
            }
            offsetCurves.append(made);
            return es;
        }
        // Other straight curves use their own offset, without regard to the given normal.
        return getOffsetCurves(offsetDist, offsetCurves);
    }
    if (!plane.normal().isParallelTo(normal)) return Zcad::eNotApplicable;
    // The curve's own offsets follow its plane's normal; the opposite normal turns the side.
    const double sign = plane.normal().dotProduct(normal) < 0.0 ? -1.0 : 1.0;
    // With a plane normal of Z, a given normal of -Z and a distance of 2, the curve's own offset
    // is asked for -2.
    return getOffsetCurves(sign * offsetDist, offsetCurves);
}

Zcad::ErrorStatus ZcDbCurve::getSpline(ZcDbSpline*& spline) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    // Sampling needs two ends, so endless curves are refused.
    if (!subCurvePath(path) || path.isEmpty() || path.unboundedStart || path.unboundedEnd)
        return Zcad::eNotApplicable;
    ZcGePoint3d lo, hi;
    path.extents(lo, hi);
    ZcGePoint3dArray pts;
    // Uses the same fineness rule as the last case of curveFromPath: a ten-thousandth of the box
    // diagonal, but at least 1e-9.
    path.samples(std::max(1e-9, lo.distanceTo(hi) * 1e-4), pts);
    spline = new ZcDbSpline(pts, 3, 0.0);
    spline->setPropertiesFrom(this);
    return Zcad::eOk;
}

// Cleans the cuts, turns them into parameter ranges and has subPieceBetween make one curve for
// each range. The cuts may come in any order. An open curve with n cuts inside gives n + 1 pieces;
// a closed one gives n, since its first cut only opens it.
Zcad::ErrorStatus ZcDbCurve::getSplitCurves(const ZcGeDoubleArray& params,
                                            ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    if (path.isEmpty() || path.unboundedStart || path.unboundedEnd) return Zcad::eNotApplicable;
    const double s = path.startParam(), e = path.endParam();
    // The slack grows with the parameter span: a circle's 2pi gives about 6.3e-10, and a span of 1
    // or less gives 1e-10.
    const double slack = kParamSlack * std::max(1.0, e - s);
    std::vector<double> cuts;
    for (double p : params) {
        // One parameter outside the curve refuses the whole call, while one outside by rounding
        // alone is pulled to the end.
        if (p < s - slack || p > e + slack) return Zcad::eInvalidInput;
        cuts.push_back(std::clamp(p, s, e));
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> inner;
    for (double p : cuts) {
        const bool atEnd = p <= s + slack || p >= e - slack;
        // The cuts are sorted, so looking at the last one kept is enough to drop a near repeat,
        // which would make a piece of no length.
        if (!inner.empty() && p - inner.back() <= slack) continue;
        // A cut at the end of an open curve would part nothing from it.
        if (atEnd && !path.closed && !isClosed()) continue;
        // On a closed curve the end is the start, so a cut there is kept as the start parameter.
        inner.push_back(p >= e - slack ? s : p);
    }
    // Moving an end cut to the start breaks the order: on a circle, cuts at pi/2 and 2pi become
    // pi/2 and 0.
    std::sort(inner.begin(), inner.end());
    // Cuts at both 0 and 2pi are now 0 twice, and only one may stay.
    inner.erase(
        std::unique(inner.begin(), inner.end(), [&](double a, double b) { return b - a <= slack; }),
        inner.end());
    const bool closedCurve = path.closed || isClosed();
    std::vector<std::pair<double, double>> ranges;
    if (closedCurve) {
        // A closed curve without a cut has no place to open, so this is an error. An open curve
        // with no cut left goes on and yields itself as a single piece.
        if (inner.empty()) return Zcad::eInvalidInput;
        // A circle cut at pi/2 and 3pi/2 gives pi/2 to 3pi/2 and then 3pi/2 to 5pi/2.
        // subPieceBetween of a closed curve must therefore accept an end beyond the end parameter.
        for (size_t i = 0; i + 1 < inner.size(); ++i) ranges.emplace_back(inner[i], inner[i + 1]);
        // The last piece runs over the closing point back to the first cut.
        ranges.emplace_back(inner.back(), inner.front() + (e - s));
    } else {
        // For parameters 0 to 10 with cuts at 4 and 10, the cut at 10 has been dropped and the
        // ranges are 0 to 4 and 4 to 10.
        double from = s;
        for (double p : inner) {
            ranges.emplace_back(from, p);
            from = p;
        }
        ranges.emplace_back(from, e);
    }
    // Pieces gather here first and reach the caller only when all are made. If one fails, the
    // earlier ones are deleted and `curveSegments` stays as it was.
    ZcDbVoidPtrArray made;
    for (const auto& [a, b] : ranges) {
        ZcDbCurve* piece = subPieceBetween(a, b);
        if (!piece) {
            for (void* m : made) delete static_cast<ZcDbCurve*>(m);
            return Zcad::eNotApplicable;
        }
        piece->setPropertiesFrom(this);
        made.append(piece);
    }
    curveSegments.append(made);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::getSplitCurves(const ZcGePoint3dArray& points,
                                            ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    ZcGeDoubleArray params;
    // A point off the curve stops the call before any piece is made. The order of the points does
    // not matter, since the parameters are sorted later.
    for (const auto& p : points) {
        double param = 0.0;
        Zcad::ErrorStatus es = getParamAtPoint(p, param);
        if (es != Zcad::eOk) return es;
        params.append(param);
    }
    return getSplitCurves(params, curveSegments);
}

Zcad::ErrorStatus ZcDbCurve::extend(double) {
    // Both forms of extend refuse by default; a derived curve that can grow overrides them.
    assertReadEnabled();
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbCurve::extend(bool, const ZcGePoint3d&) {
    assertReadEnabled();
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbCurve::getArea(double& area) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return Zcad::eNotApplicable;
    if (path.isEmpty() || path.unboundedStart || path.unboundedEnd) return Zcad::eNotApplicable;
    // Whether the shape encloses an area is for the path to decide; only empty and endless paths
    // are turned away beforehand.
    return path.area(area) ? Zcad::eOk : Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbCurve::reverseCurve() {
    assertReadEnabled();
    return Zcad::eNotApplicable;
}

// Turns each piece into a library curve, and joins several into a composite. The caller owns the
// result, which is set only on success.
Zcad::ErrorStatus ZcDbCurve::getZcGeCurve(ZcGeCurve3d*& curve, const ZcGeTol&) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path) || path.isEmpty() || path.unboundedStart || path.unboundedEnd)
        return Zcad::eNotApplicable;
    ZcArray<ZcGeCurve3d*> parts;
    for (const auto& p : path.pieces) {
        if (p.kind == zdbi::CurvePiece::kLine) {
            parts.append(new ZcGeLineSeg3d(p.pointAtNatural(p.t0), p.pointAtNatural(p.t1)));
        } else if (p.isCircular()) {
            // An arc is fixed by its start, middle and end points, which also carry its direction
            // without regard to the normal.
            parts.append(new ZcGeCircArc3d(p.pointAtNatural(p.t0),
                                           p.pointAtNatural(0.5 * (p.t0 + p.t1)),
                                           p.pointAtNatural(p.t1)));
            // On a full turn the first and last points coincide, so three points no longer fix the
            // circle. It is replaced by one built from the piece's own vectors over 0 to 2pi.
            if (std::fabs(p.t1 - p.t0) >= 2.0 * std::numbers::pi - 1e-12) {
                delete parts.last();
                parts.last() = new ZcGeCircArc3d(p.a, p.u.crossProduct(p.v), p.u, p.u.length(), 0.0,
                                                 2.0 * std::numbers::pi);
            }
        } else {
            // One piece without a library curve refuses the whole path, so the parts made so far
            // are freed first.
            for (ZcGeCurve3d* c : parts) delete c;
            return Zcad::eNotApplicable;  // ellipses and splines have no library curve here
        }
    }
    if (parts.length() == 1) {
        curve = parts[0];
        return Zcad::eOk;
    }
    ZcGeVoidPointerArray list;
    for (ZcGeCurve3d* c : parts) list.append(c);
    curve = new ZcGeCompositeCurve3d(list);
    // The parts are deleted only after the composite has been built from them, and they are not
    // handed to the caller.
    for (ZcGeCurve3d* c : parts) delete c;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::setFromZcGeCurve(const ZcGeCurve3d&, ZcGeVector3d*, const ZcGeTol&) {
    assertWriteEnabled();
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus ZcDbCurve::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path)) return ZcDbEntity::subGetGeomExtents(extents);
    // An endless curve has no box, and neither has an empty path.
    if (path.isEmpty() || path.unboundedStart || path.unboundedEnd) return Zcad::eInvalidExtents;
    ZcGePoint3d lo, hi;
    path.extents(lo, hi);
    extents = ZcDbExtents(lo, hi);
    return Zcad::eOk;
}

namespace {
// Tells whether one side of a crossing may be lengthened, always at both ends alike. With
// kExtendThis the answer is yes for `mine` true and no for the argument; with kExtendBoth it is
// yes for each.
zdbi::Extension extensionOf(ZcDb::Intersect type, bool mine) {
    const bool ext =
        type == ZcDb::kExtendBoth || (mine ? type == ZcDb::kExtendThis : type == ZcDb::kExtendArg);
    return {ext, ext};
}

// When the other entity is asked instead, it becomes "this", so the two one-sided types swap. The
// remaining types treat both sides alike and pass unchanged.
ZcDb::Intersect exchangedRoles(ZcDb::Intersect type) {
    if (type == ZcDb::kExtendThis) return ZcDb::kExtendArg;
    if (type == ZcDb::kExtendArg) return ZcDb::kExtendThis;
    return type;
}

// Set while an entity that is no host curve answers a curve's crossing with
// it, so that two such entities never hand the question back and forth.
thread_local int tAnsweringForCurve = 0;

// Raises the counter for as long as it lives, so every way out of the call, an exception included,
// lowers it again. The counter is per thread, so crossings on other threads are not held up.
struct AnsweringForCurve {
    AnsweringForCurve() { ++tAnsweringForCurve; }
    ~AnsweringForCurve() { --tAnsweringForCurve; }
};
}  // namespace

Zcad::ErrorStatus ZcDbCurve::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                              ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                              ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    zdbi::CurvePath mine, theirs;
    if (!subCurvePath(mine))
        return ZcDbEntity::subIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
    // Tested only after this curve's own path is known, since a curve without one leaves the whole
    // question, null entity included, to ZcDbEntity.
    if (!ent) return Zcad::eNullEntityPointer;
    if (!zdbi::entityPath(ent, theirs)) {
        // A custom entity knows its own shape: it answers, the roles exchanged.
        if (tAnsweringForCurve) return Zcad::eNotApplicable;
        const AnsweringForCurve answering;
        // The selection markers swap places along with the roles, so each stays with its own
        // entity.
        return ent->intersectWith(this, exchangedRoles(intType), points, otherGsMarker,
                                  thisGsMarker);
    }
    mine.intersect(theirs, extensionOf(intType, true), extensionOf(intType, false), points);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                              const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                              ZcGsMarker thisGsMarker,
                                              ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    // Goes the same way as the crossing in space above, up to the point where both paths are
    // known.
    zdbi::CurvePath mine, theirs;
    if (!subCurvePath(mine))
        return ZcDbEntity::subIntersectWith(ent, intType, projPlane, points, thisGsMarker,
                                            otherGsMarker);
    if (!ent) return Zcad::eNullEntityPointer;
    if (!zdbi::entityPath(ent, theirs)) {
        // A custom entity knows its own shape: it answers, the roles exchanged.
        if (tAnsweringForCurve) return Zcad::eNotApplicable;
        const AnsweringForCurve answering;
        return ent->intersectWith(this, exchangedRoles(intType), projPlane, points, otherGsMarker,
                                  thisGsMarker);
    }
    // Crossings seen along the plane's normal, answered as points of this curve.
    const zdbi::CurvePath a = mine.projected(projPlane, projPlane.normal());
    const zdbi::CurvePath b = theirs.projected(projPlane, projPlane.normal());
    // Crossings of the flattened paths lie in the plane, so they are collected apart and carried
    // back to the curve one by one.
    ZcGePoint3dArray flat;
    a.intersect(b, extensionOf(intType, true), extensionOf(intType, false), flat);
    for (const auto& p : flat) {
        int piece = 0;
        double t = 0.0;
        // The extend flag must match what the crossing allowed this curve. Without it, a crossing
        // found on the lengthened part would be pulled back to the curve's end. The piece number
        // found on the flat path then picks the true piece.
        a.closestNatural(p, intType == ZcDb::kExtendThis || intType == ZcDb::kExtendBoth, piece, t);
        points.append(mine.pieces[piece].pointAtNatural(t));
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCurve::subGetOsnapPoints(
    ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    if (!subCurvePath(path))
        return ZcDbEntity::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                             viewXform, snapPoints, geomIds);
    const int count = static_cast<int>(path.pieces.size());
    for (int i = 0; i < count; ++i) {
        const zdbi::CurvePiece& p = path.pieces[i];
        // Only the first piece can be endless at its start and only the last at its end; a single
        // piece can be both.
        const bool unbounded =
            (i == 0 && path.unboundedStart) || (i + 1 == count && path.unboundedEnd);
        switch (osnapMode) {
            case ZcDb::kOsModeEnd:
                // Each piece adds its start and only the last adds its end, so shared corners
                // appear once. An open path of 3 pieces gives 4 points; a closed one gives 3, as
                // its end is the first start.
                if (!(i == 0 && path.unboundedStart)) snapPoints.append(p.pointAtNatural(p.t0));
                if (!(i + 1 == count && path.unboundedEnd) && (i + 1 == count) && !path.closed)
                    snapPoints.append(p.pointAtNatural(p.t1));
                break;
            case ZcDb::kOsModeMid:
                // An endless piece has no middle, and a line of no length would only repeat its
                // end point.
                if (!unbounded && (p.kind != zdbi::CurvePiece::kLine || !p.u.isZeroLength()))
                    snapPoints.append(p.pointAtNatural(0.5 * (p.t0 + p.t1)));
                break;
            case ZcDb::kOsModeCen:
                if (p.kind == zdbi::CurvePiece::kConic) snapPoints.append(p.a);
                break;
            case ZcDb::kOsModeQuad:
                if (p.kind == zdbi::CurvePiece::kConic) {
                    // A piece may run backwards, so its limits are put in order before quadrants
                    // are tested against them.
                    const double lo = std::min(p.t0, p.t1), hi = std::max(p.t0, p.t1);
                    // Tries the quarter turns from -2pi to 4pi, which leaves room for arcs that
                    // start below 0 or end beyond 2pi.
                    for (int k = -4; k <= 8; ++k) {
                        const double t = k * std::numbers::pi / 2;
                        if (t >= lo - 1e-12 && t <= hi + 1e-12) {
                            const ZcGePoint3d q = p.pointAtNatural(t);
                            bool dup = false;
                            // A full circle from 0 to 2pi meets both limits at the same point. Its
                            // five candidates thus give four snaps.
                            for (const auto& s : snapPoints) dup = dup || s.isEqualTo(q);
                            if (!dup) snapPoints.append(q);
                        }
                    }
                }
                break;
            case ZcDb::kOsModePerp: {
                // Feet of the perpendiculars from the last point within the piece.
                const double lo = std::min(p.t0, p.t1), hi = std::max(p.t0, p.t1);
                const double t = p.closestNatural(lastPoint, lo, hi);
                const ZcGeVector3d d = p.d1Natural(t);
                // The nearest point within a piece may be just its end, so the line to it is
                // tested against the tangent. For a line from (0,0) to (10,0), the last point
                // (4,3) gives (4,0) with product 0 and snaps; (12,3) gives the end (10,0) with
                // product -2 and does not. The allowance grows with distance from the origin.
                if (!d.isZeroLength() &&
                    std::fabs((p.pointAtNatural(t) - lastPoint).dotProduct(d.normal())) <=
                        1e-9 * std::max(1.0, lastPoint.asVector().length()))
                    snapPoints.append(p.pointAtNatural(t));
                break;
            }
            default:
                break;
        }
    }
    // The nearest point is sought once over the whole path; inside the loop it would add one for
    // each piece.
    if (osnapMode == ZcDb::kOsModeNear) snapPoints.append(path.closestPoint(pickPoint, false));
    return Zcad::eOk;
}

namespace zdbi {

// Gives the crossing code a path for a curve or a face. False means that the entity has no path
// here, and subIntersectWith then lets the entity answer for itself.
bool entityPath(const ZcDbEntity* entity, CurvePath& path) {
    if (const ZcDbCurve* curve = ZcDbCurve::cast(entity)) return curve->getCurvePath(path);
    if (const ZcDbFace* face = ZcDbFace::cast(entity)) {
        ZcGePoint3d v[4];
        for (int i = 0; i < 4; ++i) face->getVertexAt(i, v[i]);
        // A face has four corners to ask for, and a triangle repeats its third as the fourth.
        // Counting 3 then avoids an edge of no length.
        const int n = v[3].isEqualTo(v[2]) ? 3 : 4;
        // The remainder leads the last edge back to the first corner: with 4 corners, edge 3 joins
        // corner 3 to corner 0. Each edge takes one unit of parameter, so the outline runs from 0
        // to 3 or 4.
        for (int i = 0; i < n; ++i) path.addLine(v[i], v[(i + 1) % n], i, i + 1);
        path.closed = true;
        return true;
    }
    return false;
}

}  // namespace zdbi
