/*
 * Represents a circular arc by its centre, radius, unit normal and two angles, which run
 * counter-clockwise in the plane frame of the normal. Both angles are stored within one turn from
 * zero, and endParam unwraps the end so that it lies beyond the start. Reversing, transforming and
 * finding grips go through points: subCurvePath builds a path, the path gives world points, and
 * angleOf turns points back into angles where the frame has changed.
 */
#include "zrx/db/zdbarc.h"

#include <cmath>
#include <numbers>

#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgearcangles.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbArc, L"AcDbArc", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbArc()); }, L"ARC", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbArc);

namespace {
using zcge::arcangles::kTwoPi;

// Brings an angle into the range from 0 up to, but not including, a full turn. fmod keeps the sign
// of its input, so -pi/2 stays negative and needs the added turn to become 3pi/2.
double normalized(double a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0.0) a += kTwoPi;
    // A tiny negative such as -1e-20 rounds to exactly a full turn when the turn is added, so it
    // is folded to 0.
    if (a >= kTwoPi) a = 0.0;
    return a;
}

// The angle of a world point about the centre in the entity frame of the normal.
double angleOf(const ZcGePoint3d& center, const ZcGeVector3d& normal, const ZcGePoint3d& p) {
    // Only the in-plane x and y count, so height above the plane is ignored; callers that care
    // must test it themselves, as extend to a point does.
    const ZcGeVector3d local = ZcGeMatrix3d::worldToPlane(normal) * (p - center);
    return normalized(std::atan2(local.y, local.x));
}
}  // namespace

ZcDbArc::ZcDbArc() = default;

ZcDbArc::ZcDbArc(const ZcGePoint3d& center, double radius, double startAngle, double endAngle)
    : m_center(center),
      m_radius(radius),
      m_startAngle(normalized(startAngle)),
      m_endAngle(normalized(endAngle)) {}

ZcDbArc::ZcDbArc(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius,
                 double startAngle, double endAngle)
    : m_center(center),
      m_radius(radius),
      m_startAngle(normalized(startAngle)),
      m_endAngle(normalized(endAngle)),
      m_normal(normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal()) {}

ZcDbArc::~ZcDbArc() = default;

ZcGePoint3d ZcDbArc::center() const {
    assertReadEnabled();
    return m_center;
}
Zcad::ErrorStatus ZcDbArc::setCenter(const ZcGePoint3d& center) {
    assertWriteEnabled();
    m_center = center;
    return Zcad::eOk;
}
double ZcDbArc::radius() const {
    assertReadEnabled();
    return m_radius;
}
Zcad::ErrorStatus ZcDbArc::setRadius(double radius) {
    // Written as a negated comparison so that NaN is refused along with zero and negative radii.
    if (!(radius > 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_radius = radius;
    return Zcad::eOk;
}
double ZcDbArc::startAngle() const {
    assertReadEnabled();
    return m_startAngle;
}
Zcad::ErrorStatus ZcDbArc::setStartAngle(double angle) {
    assertWriteEnabled();
    m_startAngle = normalized(angle);
    return Zcad::eOk;
}
double ZcDbArc::endAngle() const {
    assertReadEnabled();
    return m_endAngle;
}
Zcad::ErrorStatus ZcDbArc::setEndAngle(double angle) {
    assertWriteEnabled();
    m_endAngle = normalized(angle);
    return Zcad::eOk;
}
// The result is always greater than the start, by at most one turn. From 3pi/2 to pi/2 it gives
// 5pi/2, a sweep of pi; equal angles give a full turn, not an empty arc.
double ZcDbArc::endParam() const {
    return m_endAngle > m_startAngle ? m_endAngle : m_endAngle + kTwoPi;
}
double ZcDbArc::totalAngle() const {
    assertReadEnabled();
    return endParam() - m_startAngle;
}
double ZcDbArc::length() const {
    return totalAngle() * m_radius;
}
double ZcDbArc::thickness() const {
    assertReadEnabled();
    return m_thickness;
}
Zcad::ErrorStatus ZcDbArc::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbArc::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDbArc::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    // The angles keep their values but are now measured in the new normal's frame, so the arc
    // swings about its centre.
    m_normal = normal.normal();
    return Zcad::eOk;
}

bool ZcDbArc::subCurvePath(zdbi::CurvePath& path) const {
    const ZcGeMatrix3d ocs = ZcGeMatrix3d::planeToWorld(m_normal);
    // The frame's axes scaled by the radius span the circle. The same start and unwrapped end
    // serve for both ranges, so a curve parameter is the angle in radians.
    const ZcGeVector3d u = ocs * ZcGeVector3d::kXAxis * m_radius,
                       v = ocs * ZcGeVector3d::kYAxis * m_radius;
    path.addConic(m_center, u, v, m_startAngle, endParam(), m_startAngle, endParam());
    return true;
}

ZcDbCurve* ZcDbArc::subPieceBetween(double from, double to) const {
    // The constructor wraps both parameters again: a piece from 3pi/2 to 2pi is stored as 3pi/2
    // and 0, and endParam brings back 2pi.
    auto* arc = new ZcDbArc(m_center, m_normal, m_radius, from, to);
    arc->m_thickness = m_thickness;
    return arc;
}

Zcad::ErrorStatus ZcDbArc::getOffsetCurves(double offsetDist,
                                           ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    // A positive distance grows the arc: radius 5 offset by -2 gives 3, while -5 leaves nothing
    // and is refused with the output array untouched.
    const double r = m_radius + offsetDist;
    if (r <= ZcGeContext::gTol.equalPoint()) return Zcad::eCannotOffset;
    auto* arc = new ZcDbArc(m_center, m_normal, r, m_startAngle, m_endAngle);
    arc->m_thickness = m_thickness;
    arc->setPropertiesFrom(this);
    offsetCurves.append(arc);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbArc::extend(double newParam) {
    assertWriteEnabled();
    // The unwrapped end is needed for the comparisons below. For an arc from 1 to 2, a parameter
    // of 3 moves the end, 0.5 moves the start and 1.5, already on the arc, is refused.
    const double end = endParam();
    if (newParam < m_startAngle) {
        // Refuses a sweep that would reach a full turn: from 1 to 2, -5 would need 7 radians. A
        // parameter of -0.5 is accepted and stored as about 5.78; endParam then gives about 8.28,
        // so the sweep is 2.5.
        if (end - newParam >= kTwoPi) return Zcad::eInvalidInput;
        m_startAngle = normalized(newParam);
    } else if (newParam > end) {
        if (newParam - m_startAngle >= kTwoPi) return Zcad::eInvalidInput;
        m_endAngle = normalized(newParam);
    } else {
        return Zcad::eInvalidInput;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbArc::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    const ZcGeVector3d d = toPoint - m_center;
    // The point must lie in the arc's plane and at the radius from the centre, both within
    // tolerance, as angleOf would give an angle for points off the circle too.
    if (std::fabs(d.dotProduct(m_normal)) > ZcGeContext::gTol.equalPoint() ||
        std::fabs(d.length() - m_radius) > ZcGeContext::gTol.equalPoint())
        return Zcad::eInvalidInput;
    const double a = angleOf(m_center, m_normal, toPoint);
    if (extendStart)
        m_startAngle = a;
    else
        m_endAngle = a;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbArc::reverseCurve() {
    assertWriteEnabled();
    // The same points run the other way about the opposite normal.
    zdbi::CurvePath path;
    // Both end points must be taken before the normal is flipped, since the path is built from the
    // current normal and angles.
    subCurvePath(path);
    ZcGePoint3d s, e;
    path.pointAt(path.startParam(), s);
    path.pointAt(path.endParam(), e);
    m_normal = -m_normal;
    // The angles are measured afresh from the points, because the opposite normal has its own
    // frame; the old end becomes the start.
    m_startAngle = angleOf(m_center, m_normal, e);
    m_endAngle = angleOf(m_center, m_normal, s);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbArc::setFromZcGeCurve(const ZcGeCurve3d& curve, ZcGeVector3d*,
                                            const ZcGeTol&) {
    assertWriteEnabled();
    // The kind is tested before the cast; another kind of curve leaves the arc unchanged.
    if (!curve.isKindOf(ZcGe::kCircArc3d)) return Zcad::eNotApplicable;
    const auto& arc = static_cast<const ZcGeCircArc3d&>(curve);
    m_center = arc.center();
    m_normal = arc.normal();
    m_radius = arc.radius();
    // Centre and normal are set first because the angles are measured about them.
    m_startAngle = angleOf(m_center, m_normal, arc.startPoint());
    m_endAngle = angleOf(m_center, m_normal, arc.endPoint());
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbArc::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    if (!xform.isUniScaledOrtho())
        return Zcad::eNotApplicable;  // an arc cannot take a non-uniform scale
    // The end points come from the arc as it stands, before a member changes, and are mapped by
    // the matrix further down.
    zdbi::CurvePath path;
    subCurvePath(path);
    ZcGePoint3d s, e;
    path.pointAt(path.startParam(), s);
    path.pointAt(path.endParam(), e);
    const ZcGePoint3d c = xform * m_center;
    // The matrix may scale the normal, so it is brought back to unit length.
    ZcGeVector3d n = (xform * m_normal).normal();
    // A mirror turns the sense: about the flipped normal the image still runs
    // counter-clockwise from the image of the start.
    if (xform.det() < 0.0) n = -n;
    const ZcGePoint3d s2 = xform * s, e2 = xform * e;
    m_center = c;
    // Lengths take the scale and the sweep does not: a scale of 2 doubles radius and thickness.
    m_radius *= xform.scale();
    m_normal = n;
    m_startAngle = angleOf(c, n, s2);
    m_endAngle = angleOf(c, n, e2);
    m_thickness *= xform.scale();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbArc::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                            ZcDbIntArray&) const {
    assertReadEnabled();
    zdbi::CurvePath path;
    subCurvePath(path);
    ZcGePoint3d p;
    // The middle uses the unwrapped end: from 3pi/2 to pi/2 it falls at 2pi, on the arc, where
    // averaging the stored angles would give pi, on the far side. The order is start, middle, end,
    // then centre.
    for (double t : {m_startAngle, 0.5 * (m_startAngle + endParam()), endParam()}) {
        path.pointAt(t, p);
        gripPoints.append(p);
    }
    gripPoints.append(m_center);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbArc::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_center);
    filer->writeDouble(m_radius);
    filer->writeDouble(m_startAngle);
    // The end is filed as stored, not unwrapped; dwgInFields depends on this order of fields.
    filer->writeDouble(m_endAngle);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_thickness);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbArc::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Values wait in locals until the filer reports success, so a short read changes none of the
    // arc's own members.
    ZcGePoint3d c;
    double r = 0, s = 0, e = 0, t = 0;
    ZcGeVector3d n;
    filer->readPoint3d(&c);
    filer->readDouble(&r);
    filer->readDouble(&s);
    filer->readDouble(&e);
    filer->readVector3d(&n);
    filer->readDouble(&t);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_center = c;
    m_radius = r;
    // Wrapped again on the way in, so endParam can rely on the range whatever angles were filed.
    m_startAngle = normalized(s);
    m_endAngle = normalized(e);
    m_normal = zdbi::filedNormal(n);
    m_thickness = t;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbArc::subGetEcs(ZcGeMatrix3d& retVal) const {
    assertReadEnabled();
    // Built from the normal alone; the centre does not enter into it.
    retVal = ZcGeMatrix3d::planeToWorld(m_normal);
    return Zcad::eOk;
}

ZcDbEntity* ZcDbArc::subSubentPtr(const ZcDbFullSubentPath& id) const {
    assertReadEnabled();
    const ZcDbSubentId& subent = id.subentId();
    // The arc has a single edge, numbered 1; another type or index gives null. The result is a
    // separate arc with the same shape, thickness and properties, so editing it leaves this one
    // alone.
    if (subent.type() != ZcDb::kEdgeSubentType || subent.index() != 1) return nullptr;
    auto* arc = new ZcDbArc(m_center, m_normal, m_radius, m_startAngle, m_endAngle);
    arc->m_thickness = m_thickness;
    arc->setPropertiesFrom(this);
    return arc;
}
