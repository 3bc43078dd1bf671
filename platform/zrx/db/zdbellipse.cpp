/*
 * Stores an elliptical arc as centre, unit normal, major axis vector, ratio and two parameters,
 * and answers curve queries from them. Angles from callers are turned into parameters on the way
 * in and back on the way out. The stored end may lie numerically below the start, so code that
 * needs the sweep goes through endParamUnwrapped, which places the end after the start by at most
 * one turn. Transforms pass through setFromConic, which finds new principal axes for the image.
 */
#include "zrx/db/zdbellipse.h"

#include <cmath>
#include <numbers>

#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgearcangles.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbEllipse, L"AcDbEllipse", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbEllipse()); }, L"ELLIPSE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbEllipse);

namespace {
using zcge::arcangles::kTwoPi;
// A sweep this close to a full turn is the whole ellipse.
constexpr double kFullTurnSlack = 1e-12;

// Brings an angle into the turn that starts at zero. The fmod result has the sign of its argument,
// so negatives need one more turn: -1 becomes about 5.283, and 7 becomes about 0.717.
double wrap(double a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0.0) a += kTwoPi;
    return a;
}
}  // namespace

ZcDbEllipse::ZcDbEllipse() = default;

// The status of set is dropped. Arguments it refuses leave the defaults from the class: normal
// along Z, major axis along X, ratio 1 and a full turn.
ZcDbEllipse::ZcDbEllipse(const ZcGePoint3d& center, const ZcGeVector3d& unitNormal,
                         const ZcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle) {
    set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

ZcDbEllipse::~ZcDbEllipse() = default;

Zcad::ErrorStatus ZcDbEllipse::set(const ZcGePoint3d& center, const ZcGeVector3d& unitNormal,
                                   const ZcGeVector3d& majorAxis, double radiusRatio,
                                   double startAngle, double endAngle) {
    // All checks come before the write check, so refused input changes nothing. The ratio test is
    // written as a negation so that NaN fails it too.
    if (unitNormal.isZeroLength() || majorAxis.isZeroLength() ||
        !(radiusRatio > 0.0 && radiusRatio <= 1.0) ||
        !unitNormal.isPerpendicularTo(majorAxis, ZcGeTol(1e-9, 1e-9)))
        return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_center = center;
    m_normal = unitNormal.normal();
    m_major = majorAxis;
    // The ratio must be stored before the two angles are converted, because paramAtAngle divides
    // by m_ratio.
    m_ratio = radiusRatio;
    // Judged on the raw angles: once both ends are reduced to one turn, a full sweep would look
    // like an empty one.
    const bool full = std::fabs(endAngle - startAngle) >= kTwoPi - kFullTurnSlack;
    m_startParam = paramAtAngle(startAngle);
    m_endParam = full ? m_startParam + kTwoPi : paramAtAngle(endAngle);
    return Zcad::eOk;
}

ZcGePoint3d ZcDbEllipse::center() const {
    assertReadEnabled();
    return m_center;
}
Zcad::ErrorStatus ZcDbEllipse::setCenter(const ZcGePoint3d& center) {
    assertWriteEnabled();
    m_center = center;
    return Zcad::eOk;
}
ZcGeVector3d ZcDbEllipse::normal() const {
    assertReadEnabled();
    return m_normal;
}
ZcGeVector3d ZcDbEllipse::majorAxis() const {
    assertReadEnabled();
    return m_major;
}
ZcGeVector3d ZcDbEllipse::minorAxis() const {
    assertReadEnabled();
    // With a unit normal at right angles to the major axis, the cross product has the length of
    // the major axis, and the ratio shrinks it to the minor radius.
    return m_normal.crossProduct(m_major) * m_ratio;
}
double ZcDbEllipse::radiusRatio() const {
    assertReadEnabled();
    return m_ratio;
}
Zcad::ErrorStatus ZcDbEllipse::setRadiusRatio(double ratio) {
    if (!(ratio > 0.0 && ratio <= 1.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_ratio = ratio;
    return Zcad::eOk;
}
// Angle and parameter agree on the axes and differ between them. With ratio 0.5, an angle of 45
// degrees gives tan t = 2, so t is about 1.107.
double ZcDbEllipse::paramAtAngle(double angle) const {
    // The point at angle a lies where tan(t) = tan(a) / ratio, in the same quadrant.
    const double t = std::atan2(std::sin(angle) / m_ratio, std::cos(angle));
    return angle >= kTwoPi - kFullTurnSlack && t < kFullTurnSlack ? kTwoPi : wrap(t);
}
double ZcDbEllipse::angleAtParam(double param) const {
    // The inverse of paramAtAngle: with ratio 0.5, a parameter of about 1.107 gives equal sine and
    // cosine terms, so 45 degrees. atan2 keeps the quadrant.
    return wrap(std::atan2(m_ratio * std::sin(param), std::cos(param)));
}
double ZcDbEllipse::startAngle() const {
    assertReadEnabled();
    return angleAtParam(m_startParam);
}
double ZcDbEllipse::endAngle() const {
    assertReadEnabled();
    // A closed ellipse reports its start plus a full turn, since converting the end parameter
    // would give the start angle again. For an open arc across the major axis the end angle can be
    // smaller than the start.
    return isClosed() ? angleAtParam(m_startParam) + kTwoPi : angleAtParam(m_endParam);
}
Zcad::ErrorStatus ZcDbEllipse::setStartAngle(double angle) {
    return setStartParam(paramAtAngle(angle));
}
Zcad::ErrorStatus ZcDbEllipse::setEndAngle(double angle) {
    return setEndParam(paramAtAngle(angle));
}
double ZcDbEllipse::startParam() const {
    assertReadEnabled();
    return m_startParam;
}
double ZcDbEllipse::endParam() const {
    assertReadEnabled();
    return endParamUnwrapped();
}
Zcad::ErrorStatus ZcDbEllipse::setStartParam(double param) {
    assertWriteEnabled();
    m_startParam = wrap(param);
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbEllipse::setEndParam(double param) {
    assertWriteEnabled();
    // Stored as given; endParamUnwrapped puts it in the turn after the start whenever the sweep is
    // needed.
    m_endParam = param;
    return Zcad::eOk;
}
// Returns the end as a value above m_startParam, at most one turn away. Start 5 and end 1 differ
// by -4, which wraps to about 2.283, so the end is about 7.283. Equal start and end count as the
// whole ellipse.
double ZcDbEllipse::endParamUnwrapped() const {
    if (m_endParam - m_startParam >= kTwoPi - kFullTurnSlack) return m_startParam + kTwoPi;
    double e = m_startParam + wrap(m_endParam - m_startParam);
    if (e <= m_startParam) e += kTwoPi;
    return e;
}

bool ZcDbEllipse::isClosed() const {
    assertReadEnabled();
    return endParamUnwrapped() - m_startParam >= kTwoPi - kFullTurnSlack;
}

bool ZcDbEllipse::subCurvePath(zdbi::CurvePath& path) const {
    // The unwrapped end makes an arc that passes parameter zero run forward instead of back
    // through the rest of the ellipse.
    const double e = endParamUnwrapped();
    path.addConic(m_center, m_major, m_normal.crossProduct(m_major) * m_ratio, m_startParam, e,
                  m_startParam, e);
    path.closed = e - m_startParam >= kTwoPi - kFullTurnSlack;
    return true;
}

// Returns a new object for the caller to own, carrying the geometry only; layer, colour and the
// like stay as a new entity has them.
ZcDbCurve* ZcDbEllipse::subPieceBetween(double from, double to) const {
    auto* piece = new ZcDbEllipse();
    piece->m_center = m_center;
    piece->m_normal = m_normal;
    piece->m_major = m_major;
    piece->m_ratio = m_ratio;
    piece->m_startParam = wrap(from);
    // The length is added to the wrapped start, so the sweep survives wrapping: from 7 to 8
    // becomes about 0.717 to 1.717.
    piece->m_endParam = wrap(from) + (to - from);
    return piece;
}

Zcad::ErrorStatus ZcDbEllipse::extend(double newParam) {
    assertWriteEnabled();
    const double e = endParamUnwrapped();
    // Growing backwards moves the start and keeps the old end point. With the arc 1 to 2 and
    // newParam -0.5, the start wraps to about 5.783 and the end becomes that plus 2.5.
    if (newParam < m_startParam && e - newParam < kTwoPi) {
        m_startParam = wrap(newParam);
        m_endParam = m_startParam + (e - newParam);
    } else if (newParam > e && newParam - m_startParam < kTwoPi) {
        m_endParam = newParam;
    } else {
        // Reached when newParam lies within the arc already or would make the sweep a full turn or
        // more; the arc is unchanged.
        return Zcad::eInvalidInput;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEllipse::reverseCurve() {
    assertWriteEnabled();
    // With the normal turned, the minor axis turns and a parameter t becomes -t.
    const double s = m_startParam, e = endParamUnwrapped();
    m_normal = -m_normal;
    // The old end becomes the new start: the arc 1 to 2 turns into about 4.283 to 5.283 about the
    // turned normal, with the same length.
    m_startParam = wrap(-e);
    m_endParam = m_startParam + (e - s);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEllipse::setFromConic(const ZcGePoint3d& a, const ZcGeVector3d& u,
                                            const ZcGeVector3d& v, double t0, double t1) {
    // Taking the normal from u x v makes the parameter run from u towards v about it, so a
    // mirrored pair gets its turned normal by itself. Parallel or zero vectors span no ellipse and
    // are refused before anything is stored.
    const ZcGeVector3d n = u.crossProduct(v);
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    // Principal axes of conjugate semi-diameters: tan 2 theta = 2 u.v / (|u|^2 - |v|^2).
    double theta = 0.5 * std::atan2(2.0 * u.dotProduct(v), u.lengthSqrd() - v.lengthSqrd());
    ZcGeVector3d major = u * std::cos(theta) + v * std::sin(theta);
    ZcGeVector3d minor = v * std::cos(theta) - u * std::sin(theta);
    // The half angle from atan2 already points at the longer axis. Near a circle rounding can tip
    // the balance, and the quarter turn here, with the cap at 1 below, keeps the ratio in range.
    if (minor.length() > major.length()) {
        theta += std::numbers::pi / 2;
        major = u * std::cos(theta) + v * std::sin(theta);
        minor = v * std::cos(theta) - u * std::sin(theta);
    }
    assertWriteEnabled();
    m_center = a;
    m_normal = n.normal();
    m_major = major;
    m_ratio = std::min(1.0, minor.length() / major.length());
    // Turning the axes by theta shifts the parameter by the same amount. For u = (1,0) and v =
    // (0,2), theta is a quarter turn, the major axis is v, the ratio 0.5, and the old parameter
    // pi/2 becomes 0.
    const double lo = std::min(t0, t1), hi = std::max(t0, t1);
    if (t1 < t0) m_normal = -m_normal;  // runs the other way about the first normal
    if (t1 < t0) {
        // About the turned normal the parameter is negated.
        m_startParam = wrap(-(hi - theta));
        m_endParam = m_startParam + (hi - lo);
    } else {
        m_startParam = wrap(lo - theta);
        m_endParam = m_startParam + (hi - lo);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEllipse::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // An affine image of an ellipse is an ellipse: transform the conjugate pair.
    const ZcGeVector3d minor = m_normal.crossProduct(m_major) * m_ratio;
    return setFromConic(xform * m_center, xform * m_major, xform * minor, m_startParam,
                        endParamUnwrapped());
}

Zcad::ErrorStatus ZcDbEllipse::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                                ZcDbIntArray&) const {
    assertReadEnabled();
    const ZcGeVector3d minor = m_normal.crossProduct(m_major) * m_ratio;
    // The position in this list is the grip's index: centre first, then the ends of the major and
    // minor axis, then their opposites.
    gripPoints.append(m_center);
    gripPoints.append(m_center + m_major);
    gripPoints.append(m_center + minor);
    gripPoints.append(m_center - m_major);
    gripPoints.append(m_center - minor);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbEllipse::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // dwgInFields reads these six values in the same order, so a change here needs the same change
    // there.
    filer->writePoint3d(m_center);
    filer->writeVector3d(m_normal);
    filer->writeVector3d(m_major);
    filer->writeDouble(m_ratio);
    filer->writeDouble(m_startParam);
    filer->writeDouble(m_endParam);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbEllipse::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Values are read into locals and stored only after the checks, so a failed read leaves the
    // ellipse's own geometry as it was.
    ZcGePoint3d c;
    ZcGeVector3d n, major;
    double ratio = 1, s = 0, e = 0;
    filer->readPoint3d(&c);
    filer->readVector3d(&n);
    filer->readVector3d(&major);
    filer->readDouble(&ratio);
    filer->readDouble(&s);
    filer->readDouble(&e);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (n.isZeroLength() || major.isZeroLength() || !(ratio > 0.0 && ratio <= 1.0)) {
        // The failure is put on the filer as well, so code that looks only at the filer's status
        // sees it too.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    m_center = c;
    m_normal = zdbi::filedNormal(n);
    m_major = major;
    m_ratio = ratio;
    m_startParam = s;
    m_endParam = e;
    return Zcad::eOk;
}
