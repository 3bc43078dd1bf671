/*
 * Models a circular element through two point sets. m_geom holds the start, middle and end that
 * are reported, while m_pass holds the points, centre or radius that define the circle. m_kind
 * decides which slots of m_pass count, and radius, centre, bulge, length and angles are worked out
 * from the sets on each call, with nothing cached. Neither set updates the other, so code that
 * edits one must bring the other into line itself. The getDbArc helpers use only their arguments
 * and fill an arc entity from them.
 */
#include "tqobjects/tqrspolyentitycurve.h"

#include <cmath>
#include <numbers>

#include "../internal/tqplangeom.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgeplane.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Relies on the first and last enumerators bounding the range. A kind outside it makes the end
// points read as the origin and the point setters refuse.
bool validKind(int kind) {
    return kind >= TqRsPolyEntityCurve::kThreePoints && kind <= TqRsPolyEntityCurve::kFreePoint;
}

// The angle of a point about a centre in the plane of the current UCS.
double angleAbout(const ZcGePoint3d& centre, const ZcGePoint3d& p) {
    const ZcGePlane plane(ZcGePoint3d::kOrigin, tqutGetUcsNormal());
    return (p - centre).angleOnPlane(plane);
}

// An arc entity runs counter-clockwise from start angle to end angle, so a clockwise path must
// have its ends swapped. With a at 90 degrees, c at 0 and a bulge of -0.414, the arc is stored as
// 0 to 90.
void setArc(ZcDbArc& arc, const ZcGePoint3d& centre, double radius, const ZcGePoint3d& a,
            const ZcGePoint3d& c, double bulge) {
    arc.setCenter(centre);
    arc.setRadius(radius);
    const double sa = angleAbout(centre, a), ea = angleAbout(centre, c);
    if (bulge > tqplan::tol()) {
        arc.setStartAngle(sa);
        arc.setEndAngle(ea);
    } else {
        arc.setStartAngle(ea);
        arc.setEndAngle(sa);
    }
}

}  // namespace

TqRsPolyEntityCurve::TqRsPolyEntityCurve() : TqRsPolyEntity(nullptr) {}

TqRsPolyEntityCurve::TqRsPolyEntityCurve(ZcDbObject* owner) : TqRsPolyEntity(owner) {}

TqRsPolyEntityCurve::TqRsPolyEntityCurve(const TqRsPolyEntityCurve& other) = default;

TqRsPolyEntityCurve& TqRsPolyEntityCurve::operator=(const TqRsPolyEntityCurve& other) = default;

// Dereferencing selects the reference overload, which copies both point sets, the flags and the
// base part.
TqRsPolyEntityCurve* TqRsPolyEntityCurve::operator=(TqRsPolyEntityCurve* other) {
    if (other && other != this) *this = *other;
    return this;
}

TqRsPolyEntityCurve::~TqRsPolyEntityCurve() = default;

ZcGePoint3d TqRsPolyEntityCurve::startPoint() const {
    assertReadEnabled();
    return validKind(m_kind) ? m_geom.pt[0] : ZcGePoint3d(0, 0, 0);
}

double TqRsPolyEntityCurve::startEasting() const {
    return startPoint().x;
}

double TqRsPolyEntityCurve::startNorthing() const {
    return startPoint().y;
}

// Moves this end only. The middle point stays, so for kinds whose bulge comes from the three
// points the bulge changes too, while radius() still answers from m_pass.
bool TqRsPolyEntityCurve::setStartPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    if (!validKind(m_kind)) return false;
    m_geom.pt[0] = point;
    return true;
}

ZcGePoint3d TqRsPolyEntityCurve::endPoint() const {
    assertReadEnabled();
    return validKind(m_kind) ? m_geom.pt[2] : ZcGePoint3d(0, 0, 0);
}

double TqRsPolyEntityCurve::endEasting() const {
    return endPoint().x;
}

double TqRsPolyEntityCurve::endNorthing() const {
    return endPoint().y;
}

bool TqRsPolyEntityCurve::setEndPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    if (!validKind(m_kind)) return false;
    m_geom.pt[2] = point;
    return true;
}

bool TqRsPolyEntityCurve::isCircle() const {
    assertReadEnabled();
    return m_kind == kCircleCentreRadius || m_kind == kCircleCentrePoint;
}

ZcGePoint3d TqRsPolyEntityCurve::passThroughPoint1() const {
    assertReadEnabled();
    if (isCircle()) return m_pass.pt[3] + ZcGeVector3d(m_pass.num[0], 0, 0);
    return m_pass.pt[0];
}

// Refused on a circle, whose getter derives the point from the centre and would ignore pt[0].
bool TqRsPolyEntityCurve::setPassThroughPoint1(const ZcGePoint3d& point) {
    assertWriteEnabled();
    if (isCircle() || !validKind(m_kind)) return false;
    m_pass.pt[0] = point;
    return true;
}

ZcGePoint3d TqRsPolyEntityCurve::passThroughPoint2() const {
    assertReadEnabled();
    return m_pass.pt[1];
}

bool TqRsPolyEntityCurve::setPassThroughPoint2(const ZcGePoint3d& point) {
    assertWriteEnabled();
    if (isCircle() || !validKind(m_kind)) return false;
    m_pass.pt[1] = point;
    return true;
}

ZcGePoint3d TqRsPolyEntityCurve::passThroughPoint3() const {
    assertReadEnabled();
    if (isCircle()) return m_pass.pt[3] + ZcGeVector3d(m_pass.num[0], 0, 0);
    return m_pass.pt[2];
}

bool TqRsPolyEntityCurve::setPassThroughPoint3(const ZcGePoint3d& point) {
    assertWriteEnabled();
    if (isCircle() || !validKind(m_kind)) return false;
    m_pass.pt[2] = point;
    return true;
}

double TqRsPolyEntityCurve::radius() const {
    assertReadEnabled();
    switch (m_kind) {
        case kCircleCentreRadius:
        case kFloatingPointRadius:
        case kFloatingRadiusLength:
        case kFreeRadius:
            return m_pass.num[0];
        // The radius is implied here by the centre in pt[3] and a point on the circle in pt[4].
        case kCircleCentrePoint:
            return tqplan::planDist(m_pass.pt[3], m_pass.pt[4]);
        case kThreePoints:
        case kFloatingEndPoint:
        case kFloatingPointDirection:
        case kFreePoint: {
            ZcGePoint3d c;
            double r = 0.0;
            // Points that define no circle give 0, which keeps them apart from the -1 of an
            // unknown kind.
            return tqplan::circleThrough(m_pass.pt[0], m_pass.pt[1], m_pass.pt[2], c, r) ? r : 0.0;
        }
        default:
            return -1.0;
    }
}

// Unlike radius(), this uses the three pass-through points for every kind but a circle. They must
// therefore be kept current even where the radius is stored in num[0], or centre and radius will
// disagree.
ZcGePoint3d TqRsPolyEntityCurve::center() const {
    assertReadEnabled();
    if (isCircle()) return m_pass.pt[3];
    ZcGePoint3d c;
    double r = 0.0;
    tqplan::circleThrough(m_pass.pt[0], m_pass.pt[1], m_pass.pt[2], c, r);
    return c;
}

double TqRsPolyEntityCurve::bulge() const {
    assertReadEnabled();
    // Bulge is the tangent of a quarter of the included angle, and that angle is length over
    // radius. With num[0] = 100 and num[2] = 157.08, the angle is 1.5708 and the bulge tan(0.3927)
    // = 0.414. A zero radius yields 0 instead of a division by zero.
    if (m_kind == kFloatingRadiusLength)
        return m_geom.num[0] != 0.0 ? std::tan(m_geom.num[2] / (4.0 * m_geom.num[0])) : 0.0;
    if (!validKind(m_kind)) return 0.0;
    return tqplan::bulge(m_geom.pt[0], m_geom.pt[1], m_geom.pt[2]);
}

double TqRsPolyEntityCurve::centerAngle() const {
    return std::fabs(4.0 * std::atan(bulge()));
}

double TqRsPolyEntityCurve::length() const {
    assertReadEnabled();
    // An unmodified circle is a full turn, which no finite bulge can express, so its circumference
    // is returned directly: radius 10 gives 62.83. Once modified, it is measured as an arc through
    // m_geom.
    if (isCircle() && !m_modified) return 2.0 * kPi * radius();
    return radius() * std::fabs(4.0 * std::atan(bulge()));
}

double TqRsPolyEntityCurve::chordLength() const {
    return tqplan::planDist(startPoint(), endPoint());
}

double TqRsPolyEntityCurve::startAngle() const {
    return angleAbout(center(), startPoint());
}

double TqRsPolyEntityCurve::endAngle() const {
    return angleAbout(center(), endPoint());
}

ZcGePoint3d TqRsPolyEntityCurve::midPoint() const {
    assertReadEnabled();
    return m_geom.pt[1];
}

bool TqRsPolyEntityCurve::getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
    assertReadEnabled();
    if (isCircle()) {
        ZcDbCircle circle(center(), tqutGetUcsNormal(), radius());
        if (circle.getFirstDeriv(point, deriv) != Zcad::eOk) return false;
        // The circle's own derivative runs counter-clockwise, so it is reversed for clockwise
        // travel.
        if (m_clockwise) deriv = -deriv;
        return true;
    }
    // A temporary two-vertex polyline supplies the tangent. The sign of the bulge already carries
    // the direction from a to c, so m_clockwise is not consulted here.
    ZcDbPolyline pl;
    const ZcGePoint3d a = passThroughPoint1(), b = passThroughPoint2(), c = passThroughPoint3();
    pl.addVertexAt(0, tqplan::xy(a), tqplan::bulge(a, b, c));
    pl.addVertexAt(1, tqplan::xy(c));
    return pl.getFirstDeriv(point, deriv) == Zcad::eOk;
}

void TqRsPolyEntityCurve::getDbArc(ZcDbArc& arc, const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                                   const ZcGePoint3d& p3) const {
    ZcGePoint3d c;
    double r = 0.0;
    // On failure the arc is left as the caller passed it, with no other signal.
    if (!tqplan::circleThrough(p1, p2, p3, c, r)) return;
    setArc(arc, c, r, p1, p3, tqplan::bulge(p1, p2, p3));
}

// Builds the arc from its two ends and a tangent at one of them. The direction must point from
// that end into the arc, even when the end is p2, because it decides between the short and the
// long way round.
void TqRsPolyEntityCurve::getDbArc(ZcDbArc& arc, const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                                   const ZcGeVector3d& direction, bool atStart) const {
    const ZcGePoint3d at = atStart ? p1 : p2;
    const ZcGePoint3d mid((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, 0.0);
    const ZcGeVector3d chord = tqplan::flat(p2 - p1);
    const ZcGeVector3d dir = tqplan::flat(direction);
    ZcGePoint3d centre, t;
    // The centre lies on the normal to the tangent and on the chord's perpendicular bisector. A
    // direction along the chord makes these parallel, and the arc stays unchanged.
    if (!tqplan::lineLine(at, tqplan::left(dir), mid, tqplan::left(chord), centre)) return;
    // t is where the tangent meets the bisector. A direction square to the chord never meets it,
    // which also leaves the arc unchanged.
    if (!tqplan::lineLine(at, dir, mid, tqplan::left(chord), t)) return;
    const double r = tqplan::planDist(centre, p1);
    // The arc's middle is on the bisector, on t's side of the centre if t lies ahead. From (0,0)
    // to (10,10) heading (1,0), the centre is (0,10), t is (10,0) and the middle is (7.07, 2.93).
    // Heading (-1,0) puts t behind and gives the three-quarter arc through (-7.07, 17.07).
    const ZcGeVector3d u = tqplan::unit(t - centre);
    const ZcGePoint3d middle =
        tqplan::codirectional(t - tqplan::flat(at), dir) ? centre + u * r : centre - u * r;
    setArc(arc, centre, r, p1, p2, tqplan::bulge(p1, middle, p2));
}

TqRsPolyEntityCurve::CurveConstraitType TqRsPolyEntityCurve::curveConstraint() const {
    assertReadEnabled();
    return m_kind;
}

bool TqRsPolyEntityCurve::isModified() const {
    assertReadEnabled();
    return m_modified != 0;
}

bool TqRsPolyEntityCurve::isAfterNeighbour() const {
    assertReadEnabled();
    return m_afterNeighbour != 0;
}

bool TqRsPolyEntityCurve::isClockWise() const {
    assertReadEnabled();
    return m_clockwise;
}

// Affects the derivative of circles only; arcs take their sense from the order of their points.
bool TqRsPolyEntityCurve::setIsClockWise(bool clockwise) {
    assertWriteEnabled();
    m_clockwise = clockwise;
    return true;
}

bool TqRsPolyEntityCurve::isGreatPI() const {
    assertReadEnabled();
    return m_greatPi;
}

bool TqRsPolyEntityCurve::setIsGreatePI(bool great) {
    assertWriteEnabled();
    m_greatPi = great;
    return true;
}

const TqRsPolyEntityCurve::PointSet& TqRsPolyEntityCurve::geometrySet() const {
    assertReadEnabled();
    return m_geom;
}

// Returns the live set, so the write check happens once, here, and later changes through the
// reference show at once in bulge() and length().
TqRsPolyEntityCurve::PointSet& TqRsPolyEntityCurve::editGeometrySet() {
    assertWriteEnabled();
    return m_geom;
}

const TqRsPolyEntityCurve::PointSet& TqRsPolyEntityCurve::passThroughSet() const {
    assertReadEnabled();
    return m_pass;
}

TqRsPolyEntityCurve::PointSet& TqRsPolyEntityCurve::editPassThroughSet() {
    assertWriteEnabled();
    return m_pass;
}

// Changes which slots are read but converts nothing; the slots the new kind needs must be filled
// separately.
void TqRsPolyEntityCurve::setCurveConstraint(CurveConstraitType kind) {
    assertWriteEnabled();
    m_kind = kind;
}

// For a circle this switches length() from the full circumference to the arc through m_geom.
void TqRsPolyEntityCurve::setModified(bool modified) {
    assertWriteEnabled();
    m_modified = modified ? 1 : 0;
}

void TqRsPolyEntityCurve::setAfterNeighbour(bool after) {
    assertWriteEnabled();
    m_afterNeighbour = after ? 1 : 0;
}
