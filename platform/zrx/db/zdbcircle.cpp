/*
 * Stores a circle as centre, radius, unit normal and thickness, and describes it to the general
 * curve code as one closed conic. Points, distances, splits and crossings are then worked out by
 * ZcDbCurve from that path, so the path and the stored fields must agree on where the angle starts
 * and which way it runs. What a path cannot give is done here: offsetting, reversing, transforming
 * and filing.
 */
#include "zrx/db/zdbcircle.h"

#include <cmath>
#include <numbers>

#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgearcangles.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbCircle, L"AcDbCircle", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbCircle()); }, L"CIRCLE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbCircle);

namespace {
using zcge::arcangles::kTwoPi;
}

ZcDbCircle::ZcDbCircle() = default;
// A zero-length normal has no direction, so it falls back to the Z axis; others are brought to
// unit length.
ZcDbCircle::ZcDbCircle(const ZcGePoint3d& center, const ZcGeVector3d& normal, double radius)
    : m_center(center),
      m_radius(radius),
      m_normal(normal.isZeroLength() ? ZcGeVector3d::kZAxis : normal.normal()) {}
ZcDbCircle::~ZcDbCircle() = default;

ZcGePoint3d ZcDbCircle::center() const {
    assertReadEnabled();
    return m_center;
}
Zcad::ErrorStatus ZcDbCircle::setCenter(const ZcGePoint3d& center) {
    assertWriteEnabled();
    m_center = center;
    return Zcad::eOk;
}
double ZcDbCircle::radius() const {
    assertReadEnabled();
    return m_radius;
}
Zcad::ErrorStatus ZcDbCircle::setRadius(double radius) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    // The refusal comes before the object is marked as modified.
    if (!(radius > 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_radius = radius;
    return Zcad::eOk;
}
double ZcDbCircle::circumference() const {
    return kTwoPi * radius();
}
double ZcDbCircle::thickness() const {
    assertReadEnabled();
    return m_thickness;
}
Zcad::ErrorStatus ZcDbCircle::setThickness(double thickness) {
    assertWriteEnabled();
    m_thickness = thickness;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbCircle::normal() const {
    assertReadEnabled();
    return m_normal;
}
Zcad::ErrorStatus ZcDbCircle::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Zcad::eOk;
}

bool ZcDbCircle::subCurvePath(zdbi::CurvePath& path) const {
    const ZcGeMatrix3d ocs = ZcGeMatrix3d::planeToWorld(m_normal);
    // The two axes are scaled by the radius and the angle range is given twice, so the curve
    // parameter is the angle itself. For centre (5,0,0), radius 2 and normal Z, parameter 0 gives
    // (7,0,0) and pi/2 gives (5,2,0).
    path.addConic(m_center, ocs * ZcGeVector3d::kXAxis * m_radius,
                  ocs * ZcGeVector3d::kYAxis * m_radius, 0.0, kTwoPi, 0.0, kTwoPi);
    path.closed = true;
    return true;
}

// Parameters are angles, so they serve directly as the arc's start and end. A piece over the
// closing point comes with an end above 2pi, such as 3pi/2 to 5pi/2. The caller owns the arc, and
// getSplitCurves adds the general properties.
ZcDbCurve* ZcDbCircle::subPieceBetween(double from, double to) const {
    auto* arc = new ZcDbArc(m_center, m_normal, m_radius, from, to);
    arc->setThickness(m_thickness);
    return arc;
}

Zcad::ErrorStatus ZcDbCircle::getOffsetCurves(double offsetDist,
                                              ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    const double r = m_radius + offsetDist;
    // Radius 5 with distance -2 gives 3; with -5 it gives 0 and is refused, as is a radius too
    // small to tell from a point.
    if (r <= ZcGeContext::gTol.equalPoint()) return Zcad::eCannotOffset;
    auto* circle = new ZcDbCircle(m_center, m_normal, r);
    circle->m_thickness = m_thickness;
    circle->setPropertiesFrom(this);
    offsetCurves.append(circle);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCircle::reverseCurve() {
    assertWriteEnabled();
    // Turning the normal over makes the angle run the other way round. The frame is derived from
    // the normal alone, so the start point may move too, and old parameters should not be reused.
    m_normal = -m_normal;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCircle::setFromZcGeCurve(const ZcGeCurve3d& curve, ZcGeVector3d*,
                                               const ZcGeTol& tol) {
    assertWriteEnabled();
    // An open arc is refused, since a circle has nowhere to keep its ends. The kind test must come
    // before the cast below.
    if (!curve.isKindOf(ZcGe::kCircArc3d) || !curve.isClosed(tol)) return Zcad::eNotApplicable;
    const auto& arc = static_cast<const ZcGeCircArc3d&>(curve);
    m_center = arc.center();
    m_normal = arc.normal();
    m_radius = arc.radius();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCircle::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    if (!xform.isUniScaledOrtho())
        return Zcad::eNotApplicable;  // a circle cannot take a non-uniform scale
    m_center = xform * m_center;
    ZcGeVector3d n = (xform * m_normal).normal();
    // A mirror reverses the sense of rotation. Mirrored in x, normal Z maps to Z but the sweep now
    // runs clockwise about it, so the normal becomes -Z and the sweep stays the image of the old
    // one.
    if (xform.det() < 0.0) n = -n;
    m_normal = n;
    m_radius *= xform.scale();
    m_thickness *= xform.scale();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCircle::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                               ZcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_center);
    zdbi::CurvePath path;
    subCurvePath(path);
    // After the centre come the points at 0, pi/2, pi and 3pi/2, taken from the path so that they
    // match the curve's own parameters.
    for (int k = 0; k < 4; ++k) {
        ZcGePoint3d p;
        path.pointAt(k * std::numbers::pi / 2, p);
        gripPoints.append(p);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbCircle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // dwgInFields reads these four in the same order, so a change here needs the same change
    // there.
    filer->writePoint3d(m_center);
    filer->writeDouble(m_radius);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_thickness);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbCircle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    ZcGePoint3d c;
    double r = 0, t = 0;
    ZcGeVector3d n;
    filer->readPoint3d(&c);
    filer->readDouble(&r);
    filer->readVector3d(&n);
    filer->readDouble(&t);
    // One status check covers the four reads, and the members are set only after it, so a failed
    // read leaves the circle's own fields unchanged.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_center = c;
    m_radius = r;
    m_normal = zdbi::filedNormal(n);
    m_thickness = t;
    return Zcad::eOk;
}
