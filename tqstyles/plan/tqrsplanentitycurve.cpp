/*
 * Represents a circular arc of an alignment plan by its centre, its two ends in the direction of
 * travel and a clockwise flag. Radius, angles, length and tangent directions are not stored but
 * worked out on demand, so moving a point changes them at once. Setters for values such as chord
 * or bisectrix turn the value into a radius and refit the arc between its end tangents; a fit that
 * fails leaves the curve as it was. Queries with a non-zero full argument may reach into
 * neighbouring spirals, so their answers depend on the plan around the curve.
 */
#include "tqstyles/tqrsplanentitycurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqmathematics/tqgefillet.h"
#include "tqmathematics/tqutmathematics.h"
#include "tqobjects/tqdbarc.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbarc.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgematrix2d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {
constexpr double kCurveFullTurn = 2 * std::numbers::pi;

// Brings an angle into [0, 2π). The last test matters for a tiny negative remainder: -1e-20 plus
// 2π rounds to 2π itself, which has to count as 0.
double curveWrapAngle(double angle) {
    double a = std::fmod(angle, kCurveFullTurn);
    if (a < 0) a += kCurveFullTurn;
    return a >= kCurveFullTurn ? 0 : a;
}

// The angle of a vector counted in the arc's own sense from +X.
double curveOwnAngle(const ZcGeVector2d& v, bool clockwise) {
    // Negating the angle makes it grow in the clockwise sense: the vector (0, -1) has the angle
    // -π/2, so its own angle is π/2 clockwise and 3π/2 counter-clockwise.
    const double a = std::atan2(v.y, v.x);
    return curveWrapAngle(clockwise ? -a : a);
}

// The arc about the centre from start to end in the given sense, its
// parameter counted in that sense from +X, so that lengths run from the
// lower bound of its interval in the direction of travel.
ZcGeCircArc2d curveHostArc(const ZcGePoint2d& centre, const ZcGePoint2d& start,
                           const ZcGePoint2d& end, bool clockwise) {
    // The radius comes from the start alone; the end gives only an angle, so an end at another
    // distance from the centre does not change the circle.
    const double radius = centre.distanceTo(start);
    const double a0 = curveOwnAngle(start - centre, clockwise);
    // Wrapping carries the sweep across +X: from 3π/2 to π/2 the difference -π becomes π, and the
    // upper bound is 5π/2, beyond one turn. Ends equal within tolerance are tested first, because
    // a slightly negative difference would otherwise wrap to almost a full circle.
    const double sweep =
        start.isEqualTo(end) ? 0 : curveWrapAngle(curveOwnAngle(end - centre, clockwise) - a0);
    return ZcGeCircArc2d(centre, radius, a0, a0 + sweep, ZcGeVector2d::kXAxis, clockwise);
}

ZcGePoint2d curvePlanPoint(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

ZcGePoint3d curveFlatPoint(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0);
}

// The unsigned angle between two vectors, in [0, π].
double curveAngleBetween(const ZcGeVector2d& u, const ZcGeVector2d& v) {
    // Taking atan2 of the cross and dot products keeps its precision near 0 and π, where an arc
    // cosine of the dot product would lose digits.
    return std::atan2(std::fabs(u.x * v.y - u.y * v.x), u.x * v.x + u.y * v.y);
}

double curveVectorDirection(const ZcGeVector2d& v) {
    return TqRsPlanEntity::normalizeDirection(std::atan2(v.y, v.x));
}
}  // namespace

// The static_cast relies on type() returning kPlanEntityCurve for this class and classes derived
// from it only. Another kind of entity gives null.
TqRsPlanEntityCurve* TqRsPlanEntity::asCurve() {
    return type() == TqSt::kPlanEntityCurve ? static_cast<TqRsPlanEntityCurve*>(this) : nullptr;
}

TqRsPlanEntityCurve::TqRsPlanEntityCurve(ZcDbObject* pOwner) : TqRsPlanEntity(pOwner) {}

// A new member has to be added here, in operator= and in both filing methods, or copies and saved
// drawings will lose it.
TqRsPlanEntityCurve::TqRsPlanEntityCurve(const TqRsPlanEntityCurve& that)
    : TqRsPlanEntity(that),
      m_center(that.m_center),
      m_start(that.m_start),
      m_end(that.m_end),
      m_clockwise(that.m_clockwise),
      m_addToPrevPI(that.m_addToPrevPI),
      m_blockLength(that.m_blockLength),
      m_blockRadius(that.m_blockRadius),
      m_blockAngle(that.m_blockAngle) {}

// A plain arc is counter-clockwise, hence the sense 0 handed to set(). A null arc leaves the
// members at their defaults.
TqRsPlanEntityCurve::TqRsPlanEntityCurve(const ZcDbArc* arc) {
    if (!arc) return;
    set(curvePlanPoint(arc->center()), arc->radius(), arc->startAngle(), arc->endAngle(), 0);
}

TqRsPlanEntityCurve::TqRsPlanEntityCurve(const TqDbArc* arc) {
    if (!arc) return;
    // The plan arc keeps its ends in the direction of travel.
    m_center = curvePlanPoint(arc->center());
    m_start = curvePlanPoint(arc->startPoint());
    m_end = curvePlanPoint(arc->endPoint());
    m_clockwise = arc->isClockWise();
}

// A curve of another class matches neither cast and leaves a default curve. The assignment goes
// through operator=, so the base part is taken from the temporary too.
TqRsPlanEntityCurve::TqRsPlanEntityCurve(const ZcDbCurve* curve) {
    if (const ZcDbArc* arc = ZcDbArc::cast(curve))
        *this = TqRsPlanEntityCurve(arc);
    else if (const TqDbArc* planArc = TqDbArc::cast(curve))
        *this = TqRsPlanEntityCurve(planArc);
}

TqRsPlanEntityCurve::TqRsPlanEntityCurve(const ZcGeCircArc2d& arc) {
    takeArc(arc);
}

TqRsPlanEntityCurve::TqRsPlanEntityCurve(const ZcGeCircArc3d& arc) {
    set(arc);
}

TqRsPlanEntityCurve::TqRsPlanEntityCurve(const ZcGePoint2d& centre, double radius,
                                         double startAngle, double endAngle, int clockwise) {
    set(centre, radius, startAngle, endAngle, clockwise);
}

// If no arc passes through the three points, set() changes nothing and the curve keeps its default
// members.
TqRsPlanEntityCurve::TqRsPlanEntityCurve(const ZcGePoint2d& start, const ZcGePoint2d& through,
                                         const ZcGePoint2d& end) {
    set(start, through, end);
}

// The points are taken as given. The caller has to supply an end as far from the centre as the
// start, since the radius is measured at the start.
TqRsPlanEntityCurve::TqRsPlanEntityCurve(const ZcGePoint2d& start, const ZcGePoint2d& centre,
                                         const ZcGePoint2d& end, int clockwise)
    : m_center(centre), m_start(start), m_end(end), m_clockwise(clockwise != 0) {}

TqRsPlanEntityCurve::~TqRsPlanEntityCurve() = default;

TqRsPlanEntityCurve& TqRsPlanEntityCurve::operator=(const TqRsPlanEntityCurve& that) {
    if (this == &that) return *this;
    TqRsPlanEntity::operator=(that);
    m_center = that.m_center;
    m_start = that.m_start;
    m_end = that.m_end;
    m_clockwise = that.m_clockwise;
    m_addToPrevPI = that.m_addToPrevPI;
    m_blockLength = that.m_blockLength;
    m_blockRadius = that.m_blockRadius;
    m_blockAngle = that.m_blockAngle;
    return *this;
}

// Copies the geometry alone and leaves the lock flags untouched, which lets a refitted or split
// curve keep its settings. It makes no write check: the setters do that before they call it.
void TqRsPlanEntityCurve::takeArc(const ZcGeCircArc2d& arc) {
    m_center = arc.center();
    m_start = arc.startPoint();
    m_end = arc.endPoint();
    m_clockwise = arc.isClockWise();
}

void TqRsPlanEntityCurve::set(const ZcGeCircArc2d& arc) {
    assertWriteEnabled();
    takeArc(arc);
}

void TqRsPlanEntityCurve::set(const ZcGeCircArc3d& arc) {
    assertWriteEnabled();
    m_center = curvePlanPoint(arc.center());
    m_start = curvePlanPoint(arc.startPoint());
    m_end = curvePlanPoint(arc.endPoint());
    // An arc runs counter-clockwise about its normal, so one whose normal points down is clockwise
    // when seen from above.
    m_clockwise = arc.normal().z < 0;
}

void TqRsPlanEntityCurve::set(const ZcGePoint2d& centre, double radius, double startAngle,
                              double endAngle, int clockwise) {
    assertWriteEnabled();
    // The complement of the counter-clockwise arc runs clockwise between the
    // same two points.
    m_center = centre;
    // Both angles are counted counter-clockwise from +X whatever the sense. With radius 10 about
    // the origin and angles 0 and π/2 the ends are (10, 0) and (0, 10); the sense then chooses the
    // quarter circle (0) or the remaining three quarters (1).
    m_start = centre + radius * ZcGeVector2d(std::cos(startAngle), std::sin(startAngle));
    m_end = centre + radius * ZcGeVector2d(std::cos(endAngle), std::sin(endAngle));
    m_clockwise = clockwise != 0;
}

void TqRsPlanEntityCurve::set(const ZcGePoint2d& start, const ZcGePoint2d& through,
                              const ZcGePoint2d& end) {
    assertWriteEnabled();
    bool ok = false;
    ZcGeCircArc2d arc;
    // Points that define no circle, such as three on one line, leave ok false and the curve
    // unchanged.
    arc.set(start, through, end, ok);
    if (ok) takeArc(arc);
}

void TqRsPlanEntityCurve::set(const ZcGePoint2d& start, const ZcGePoint2d& centre,
                              const ZcGePoint2d& end, int clockwise) {
    assertWriteEnabled();
    m_center = centre;
    m_start = start;
    m_end = end;
    m_clockwise = clockwise != 0;
}

int TqRsPlanEntityCurve::isClockWise() const {
    assertReadEnabled();
    return m_clockwise ? 1 : 0;
}

ZcGePoint2d TqRsPlanEntityCurve::centerPoint() const {
    assertReadEnabled();
    return m_center;
}

// Moves the centre alone. The ends stay, so radius and sweep change with it, and the caller has to
// see that both ends are still equally far from the new centre.
void TqRsPlanEntityCurve::setCenterPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_center = point;
}

// Builds the arc afresh from the stored points at each call. Its parameter runs upward in the
// direction of travel, so startAng() plus a distance over the radius is the parameter at that
// distance.
ZcGeCircArc2d TqRsPlanEntityCurve::curve() const {
    assertReadEnabled();
    return curveHostArc(m_center, m_start, m_end, m_clockwise);
}

// The sign carries the sense: positive for clockwise, negative for counter-clockwise. An arc of
// size 10 that turns left gives -10. Code that needs the plain size takes curve().radius()
// instead.
double TqRsPlanEntityCurve::radius() const {
    assertReadEnabled();
    const double r = m_center.distanceTo(m_start);
    return m_clockwise ? r : -r;
}

double TqRsPlanEntityCurve::ownLength() const {
    const ZcGeCircArc2d arc = curve();
    return arc.radius() * arc.sweep();
}

// Length over radius gives back the sweep; the absolute value removes the sign that radius()
// carries. A zero radius would divide by zero and gives 0.
double TqRsPlanEntityCurve::angle() const {
    const double r = radius();
    return r == 0 ? 0 : std::fabs(ownLength() / r);
}

// The distance from an end to the crossing of the end tangents, signed like radius(). It grows
// without limit as the angle nears π and changes sign beyond it.
double TqRsPlanEntityCurve::tangent() const {
    return radius() * std::tan(angle() / 2);
}

// Signed like radius(), so setChord can read the sense back from it. A clockwise quarter circle of
// radius 10 gives 14.14, a counter-clockwise one -14.14.
double TqRsPlanEntityCurve::chord() const {
    return radius() * 2 * std::sin(angle() / 2);
}

// This is twice the tangent less the arc length, both unsigned: radius 10 and angle π/2 give 20 -
// 15.71 = 4.29. setMiddleOrdinate inverts this same formula, so the two have to change together.
double TqRsPlanEntityCurve::middleOrdinate() const {
    return std::fabs(2 * tangent()) - std::fabs(ownLength());
}

// The distance from the crossing of the tangents to the middle of the arc, signed like radius():
// for radius 10 and angle π/2 it is 10 × (1.4142 - 1) = 4.14.
double TqRsPlanEntityCurve::bisectrix() const {
    return radius() * (1 / std::cos(angle() / 2) - 1);
}

// The signed curvature, one over the radius, not an angle in degrees: radius 500 gives 0.002. A
// zero radius gives 0.
double TqRsPlanEntityCurve::degree() const {
    const double r = radius();
    return r == 0 ? 0 : 1 / r;
}

// Follows the polyline convention, the tangent of a quarter of the sweep, positive for
// counter-clockwise and so opposite in sign to radius(). A quarter circle gives 0.414, a half
// circle 1.
double TqRsPlanEntityCurve::bulge() const {
    const ZcGeCircArc2d arc = curve();
    const double b = std::fabs(std::tan(arc.sweep() / 4));
    return m_clockwise ? -b : b;
}

// Counted counter-clockwise from +X in either sense, unlike curve().startAng(), which is counted
// in the arc's own sense.
double TqRsPlanEntityCurve::startAngle() const {
    assertReadEnabled();
    return curveOwnAngle(m_start - m_center, false);
}

double TqRsPlanEntityCurve::endAngle() const {
    assertReadEnabled();
    return curveOwnAngle(m_end - m_center, false);
}

// Turns the start about the centre at its present distance. The end stays, so the sweep and the
// length change.
void TqRsPlanEntityCurve::setStartAngle(double angle) {
    assertWriteEnabled();
    const double r = m_center.distanceTo(m_start);
    m_start = m_center + r * ZcGeVector2d(std::cos(angle), std::sin(angle));
}

void TqRsPlanEntityCurve::setEndAngle(double angle) {
    assertWriteEnabled();
    // The start's distance serves as the radius here as well, which puts the end on the same
    // circle as the start.
    const double r = m_center.distanceTo(m_start);
    m_end = m_center + r * ZcGeVector2d(std::cos(angle), std::sin(angle));
}

// Turns the radius vector by a right angle towards the direction of travel. About the origin, the
// point (10, 0) gives (0, 1) counter-clockwise and (0, -1) clockwise. At the centre there is no
// direction, and the unset vector is returned.
ZcGeVector2d TqRsPlanEntityCurve::travelTangentAt(const ZcGePoint2d& point) const {
    const ZcGeVector2d v = point - m_center;
    const double len = v.length();
    if (len == 0) return unsetVector();
    return m_clockwise ? ZcGeVector2d(v.y, -v.x) / len : ZcGeVector2d(-v.y, v.x) / len;
}

double TqRsPlanEntityCurve::ownStartDirection() const {
    return curveVectorDirection(travelTangentAt(m_start));
}

double TqRsPlanEntityCurve::ownEndDirection() const {
    return curveVectorDirection(travelTangentAt(m_end));
}

// Tells whether the full curve begins halfway along the spiral before it. When the plan excludes
// the last spiral, this holds only if something other than a tangent lies beyond that spiral. It
// never holds together with useFullLengthIncludeStart.
bool TqRsPlanEntityCurve::useFullLengthStart() const {
    const TqRsPlanEntity* prev = prevEntity();
    if (!planUsesFullLength() || !isKind(prev, TqSt::kPlanEntitySpiral)) return false;
    const TqRsPlanEntity* beyond = prev->prevEntity();
    return !planUsesFullLengthExcludeLast() ||
           (beyond && beyond->type() != TqSt::kPlanEntityTangent);
}

bool TqRsPlanEntityCurve::useFullLengthEnd() const {
    const TqRsPlanEntity* next = nextEntity();
    if (!planUsesFullLength() || !isKind(next, TqSt::kPlanEntitySpiral)) return false;
    const TqRsPlanEntity* beyond = next->nextEntity();
    return !planUsesFullLengthExcludeLast() ||
           (beyond && beyond->type() != TqSt::kPlanEntityTangent);
}

// Tells whether the whole spiral before belongs to the full curve: the run has to be tangent,
// spiral, curve, in a plan that excludes the last spiral from halving.
bool TqRsPlanEntityCurve::useFullLengthIncludeStart() const {
    const TqRsPlanEntity* prev = prevEntity();
    return planUsesFullLength() && planUsesFullLengthExcludeLast() &&
           isKind(prev, TqSt::kPlanEntitySpiral) &&
           isKind(prev->prevEntity(), TqSt::kPlanEntityTangent);
}

bool TqRsPlanEntityCurve::useFullLengthIncludeEnd() const {
    const TqRsPlanEntity* next = nextEntity();
    return planUsesFullLength() && planUsesFullLengthExcludeLast() &&
           isKind(next, TqSt::kPlanEntitySpiral) &&
           isKind(next->nextEntity(), TqSt::kPlanEntityTangent);
}

// Crosses the tangent lines through the two stored ends; full affects only their directions. Lines
// that do not cross, as with parallel tangents, give (0, 0).
ZcGePoint2d TqRsPlanEntityCurve::intersection(int full) const {
    assertReadEnabled();
    const double a = startDirection(full);
    const double b = endDirection(full);
    const ZcGeLine2d first(m_start, ZcGeVector2d(std::cos(a), std::sin(a)));
    const ZcGeLine2d second(m_end, ZcGeVector2d(std::cos(b), std::sin(b)));
    ZcGePoint2d crossing;
    if (!first.intersectWith(second, crossing)) return ZcGePoint2d(0, 0);
    return crossing;
}

// The unsigned angle between the two end directions, in [0, π]. It differs from angle() beyond a
// half circle: a sweep of 3π/2 gives π/2 here.
double TqRsPlanEntityCurve::angleChange(int full) const {
    const double a = startDirection(full);
    const double b = endDirection(full);
    const ZcGeVector2d u(std::cos(a), std::sin(a));
    const ZcGeVector2d v(std::cos(b), std::sin(b));
    return curveAngleBetween(u, v);
}

// Cuts at the middle of the sweep. Both halves receive centre, ends and sense only; their lock
// flags stay as the caller had them.
void TqRsPlanEntityCurve::split(TqRsPlanEntityCurve& first, TqRsPlanEntityCurve& second) const {
    const ZcGeCircArc2d arc = curve();
    const ZcGePoint2d middle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2);
    first.set(m_start, m_center, middle, m_clockwise);
    second.set(middle, m_center, m_end, m_clockwise);
}

void TqRsPlanEntityCurve::setStartPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    const ZcGePoint2d pi = intersection(0);
    // If the crossing falls on the start there is no tangent direction to normalise, so the curve
    // stays.
    if (pi.isEqualTo(m_start)) return;
    const ZcGeVector2d along = (pi - m_start).normal();
    // The given point is first dropped square onto the start tangent. With the start at (0, 0) and
    // the crossing at (10, 0), a point (4, 3) becomes (4, 0). The fit then works from that point,
    // and the end may move with it.
    const ZcGePoint2d onTangent = m_start + along * (point - m_start).dotProduct(along);
    ZcGeCircArc2d arc;
    // A fit that fails keeps the curve as it was.
    if (TqGeFillet::math_fillet_TT_arc_point_start(m_start, pi, m_end, onTangent, arc) == 1)
        takeArc(arc);
}

// The mirror of setStartPoint: the point is dropped onto the end tangent and the arc fitted from
// there, so the start may move.
void TqRsPlanEntityCurve::setEndPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    const ZcGePoint2d pi = intersection(0);
    if (pi.isEqualTo(m_end)) return;
    const ZcGeVector2d along = (pi - m_end).normal();
    const ZcGePoint2d onTangent = m_end + along * (point - m_end).dotProduct(along);
    ZcGeCircArc2d arc;
    if (TqGeFillet::math_fillet_TT_arc_point_end(m_start, pi, m_end, onTangent, arc) == 1)
        takeArc(arc);
}

void TqRsPlanEntityCurve::setTangent(double tangent) {
    const ZcGePoint2d pi = intersection(0);
    if (pi.isEqualTo(m_start)) return;
    // The new start lies the given distance from the crossing, back towards the present start. The
    // sign is ignored, and setStartPoint does the fitting and moves the other end.
    setStartPoint(pi + std::fabs(tangent) * (m_start - pi).normal());
}

// With keepCentre the ends slide along their radii to a concentric arc and the sweep stays.
// Otherwise the centre moves and the arc is refitted between the same tangents. The size of radius
// is used for the geometry; its sign matters only when flipAllowed is set.
void TqRsPlanEntityCurve::setRadius(double radius, int keepCentre, int flipAllowed) {
    assertWriteEnabled();
    const double size = std::fabs(radius);
    if (keepCentre) {
        // An end on the centre has no direction along which to scale it.
        if (m_start.isEqualTo(m_center) || m_end.isEqualTo(m_center)) return;
        m_start = m_center + size * (m_start - m_center).normal();
        m_end = m_center + size * (m_end - m_center).normal();
    } else {
        // A half circle has parallel tangents: no arc of another radius fits them.
        if (std::fabs(angle() - std::numbers::pi) <= 1e-9) return;
        const ZcGePoint2d pi = intersection(0);
        if (pi.isEqualTo(m_start) || pi.isEqualTo(m_end)) return;
        const ZcGeVector2d u = (m_start - pi).normal();
        const ZcGeVector2d v = (m_end - pi).normal();
        // This is the angle between the two legs at the crossing, not the turning angle: a turn of
        // π/3 gives 2π/3.
        const double alpha = curveAngleBetween(u, v);
        // A larger radius needs longer tangents, so the legs are drawn out beyond the present ends
        // before the fit. With legs at a right angle and size 100 the arc needs a tangent of 100,
        // and reach adds 141.4 to each leg.
        const double reach = 2 * size * std::sin(alpha / 2);
        ZcGeCircArc2d arc;
        if (TqGeFillet::math_fillet_TT_arc_radius(m_start + reach * u, pi, m_end + reach * v, size,
                                                  arc) != 1)
            return;
        takeArc(arc);
    }
    // A radius whose sign disagrees with the present sense reverses the curve: -50 on a clockwise
    // arc fits size 50, then swaps the ends and the sense. Zero counts as positive.
    if (flipAllowed && (radius >= 0) != (this->radius() >= 0)) flip();
}

void TqRsPlanEntityCurve::setLength(double length) {
    // A zero angle has no radius for any length: nothing changes.
    const double theta = angle();
    if (theta == 0) return;
    // The angle is kept and the radius follows from it: with angle π/2 a length of 157.08 gives
    // 157.08 / 1.5708 = 100.
    setRadius(length / theta, 0, 1);
}

// The sign passes through to the radius, so -0.002 asks for a counter-clockwise arc of radius 500.
// Zero curvature would be a straight line, which this entity cannot hold, and changes nothing.
void TqRsPlanEntityCurve::setDegree(double degree) {
    if (degree == 0) return;
    setRadius(1 / degree, 0, 1);
}

void TqRsPlanEntityCurve::setChord(double chord) {
    const double divisor = 2 * std::sin(angle() / 2);
    if (divisor == 0) return;
    setRadius(chord / divisor, 0, 1);
}

// Inverts bisectrix() in the same way, sign included. With no sweep the divisor is 0 and there is
// no radius to find.
void TqRsPlanEntityCurve::setBisectrix(double bisectrix) {
    const double divisor = 1 / std::cos(angle() / 2) - 1;
    if (divisor == 0) return;
    setRadius(bisectrix / divisor, 0, 1);
}

void TqRsPlanEntityCurve::setMiddleOrdinate(double middleOrdinate) {
    const double theta = angle();
    const double divisor = 2 * std::tan(theta / 2) - theta;
    if (divisor == 0) return;
    // middleOrdinate() carries no sign, so the present sense is put back here; without it
    // setRadius would reverse a counter-clockwise curve. For angle π/2 the divisor is 0.4292, and
    // 4.292 gives size 10.
    const double sense = radius() >= 0 ? 1 : -1;
    setRadius(sense * middleOrdinate / divisor, 0, 1);
}

// Unlike the one-argument form, this keeps the circle and moves the ends along it. Mode 0 holds
// the start, 1 the middle and 2 the end. The negated comparison also turns away a length that is
// not a number.
void TqRsPlanEntityCurve::setLength(double length, int mode) {
    assertWriteEnabled();
    // A negative length or an unknown mode has no arc to give: nothing changes.
    if (!(length >= 0) || mode < 0 || mode > 2) return;
    const ZcGeCircArc2d arc = curve();
    const double r = arc.radius();
    if (r == 0) return;
    const double sweep = std::min(length, kCurveFullTurn * r) / r;
    // With bounds 0 and 1 and a new sweep of 2, mode 0 gives 0 to 2, mode 1 gives -0.5 to 1.5 and
    // mode 2 gives -1 to 1.
    double from = arc.startAng();
    if (mode == 2)
        from = arc.endAng() - sweep;
    else if (mode == 1)
        from = (arc.startAng() + arc.endAng()) / 2 - sweep / 2;
    m_start = arc.evalPoint(from);
    m_end = arc.evalPoint(from + sweep);
}

bool TqRsPlanEntityCurve::addToPrevPI() const {
    assertReadEnabled();
    return m_addToPrevPI;
}
void TqRsPlanEntityCurve::setAddToPrevPI(bool on) {
    assertWriteEnabled();
    m_addToPrevPI = on;
}
// The lock flags are stored, copied and filed here, but no setter of this class consults them:
// setRadius changes a curve whose radius is locked. Honouring a lock is up to the caller.
bool TqRsPlanEntityCurve::blockLength() const {
    assertReadEnabled();
    return m_blockLength;
}
void TqRsPlanEntityCurve::setBlockLength(int on) {
    assertWriteEnabled();
    m_blockLength = on != 0;
}
bool TqRsPlanEntityCurve::blockRadius() const {
    assertReadEnabled();
    return m_blockRadius;
}
void TqRsPlanEntityCurve::setBlockRadius(int on) {
    assertWriteEnabled();
    m_blockRadius = on != 0;
}
bool TqRsPlanEntityCurve::blockAngle() const {
    assertReadEnabled();
    return m_blockAngle;
}
void TqRsPlanEntityCurve::setBlockAngle(int on) {
    assertWriteEnabled();
    m_blockAngle = on != 0;
}

// Returns 1 if the line meets the arc and 0 if not. Points are appended after those already in the
// array, and the second is used only when the count says it was filled in.
int TqRsPlanEntityCurve::intersectWith(const ZcGeLine2d& line, ZcGePoint2dArray& points) const {
    const ZcGeCircArc2d arc = curve();
    int count = 0;
    ZcGePoint2d first, second;
    if (!arc.intersectWith(line, count, first, second) || count == 0) return 0;
    points.append(first);
    if (count > 1) points.append(second);
    return 1;
}

int TqRsPlanEntityCurve::getSamplePoints(ZcGePoint2dArray& points, TqSt::FixingType mode,
                                         double step, int count, int) const {
    const ZcGeCircArc2d arc = curve();
    const double len = arc.radius() * arc.sweep();
    // The array may arrive with points in it, so the fallback at the end compares with this length
    // rather than with zero.
    const int before = points.length();
    switch (mode) {
        case TqSt::kFixingEnds:
            points.append(arc.startPoint());
            points.append(arc.endPoint());
            break;
        case TqSt::kFixingCount:
            if (count > 1) arc.getSamplePoints(count, points);
            break;
        case TqSt::kFixingStep:
            // A step of 0 or less has no count of points: the two ends below.
            if (step > 0 && std::isfinite(len / step)) {
                // The quotient is used as a number of points, not of intervals: length 100 with
                // step 30 asks for 3. A quotient below 2 adds nothing here and leaves the two
                // ends.
                const int n = static_cast<int>(std::floor(len / step));
                if (n > 1) arc.getSamplePoints(n, points);
            }
            break;
        case TqSt::kFixingExactStep:
            // Distances are cut to whole units after each step, so a step below
            // one unit would never move: such a step gives only the two ends.
            if (step >= 1 && len > 0) {
                // Cutting after each step means the distances are whole: a step of 2.5 on a length
                // of 5 gives 0, 2 and 4. The loop stops short of the full length, so the end point
                // added after it is not doubled.
                for (double d = 0; d < len; d = std::floor(d + step))
                    points.append(arc.evalPoint(arc.startAng() + d / arc.radius()));
                points.append(arc.evalPoint(arc.endAng()));
            }
            break;
        default:
            break;
    }
    // Reached with nothing added for an unknown mode, too small a count or an unusable step; the
    // caller still gets both ends.
    if (points.length() == before) {
        points.append(m_start);
        points.append(m_end);
    }
    return 1;
}

// The cast selects the const overload below. Without it this method would call itself without end.
void TqRsPlanEntityCurve::set(ZcDbEntity* entity) {
    set(static_cast<const ZcDbEntity*>(entity));
}

// A plan arc hands over its ends and sense as it travels, a plain arc is taken as
// counter-clockwise, and another kind of entity changes nothing.
void TqRsPlanEntityCurve::set(const ZcDbEntity* entity) {
    if (const TqDbArc* planArc = TqDbArc::cast(entity)) {
        set(curvePlanPoint(planArc->startPoint()), curvePlanPoint(planArc->center()),
            curvePlanPoint(planArc->endPoint()), planArc->isClockWise() ? 1 : 0);
    } else if (const ZcDbArc* arc = ZcDbArc::cast(entity)) {
        set(curvePlanPoint(arc->center()), arc->radius(), arc->startAngle(), arc->endAngle(), 0);
    }
}

TqSt::PlanEntityType TqRsPlanEntityCurve::type() const {
    return TqSt::kPlanEntityCurve;
}

// With full set, the start moves back to the middle of the spiral before (parameter 0.5) or to its
// beginning (parameter 0). If neither rule applies, the curve's own start is returned.
ZcGePoint2d TqRsPlanEntityCurve::startPoint(int full) const {
    assertReadEnabled();
    if (full && useFullLengthStart()) return prevEntity()->pointAtParam(0.5);
    if (full && useFullLengthIncludeStart()) return prevEntity()->pointAtParam(0);
    return m_start;
}

double TqRsPlanEntityCurve::startEasting(int full) const {
    return startPoint(full).x;
}
double TqRsPlanEntityCurve::startNorthing(int full) const {
    return startPoint(full).y;
}

// The mirror of startPoint: the middle of the spiral after, or its far end at parameter 1.
ZcGePoint2d TqRsPlanEntityCurve::endPoint(int full) const {
    assertReadEnabled();
    if (full && useFullLengthEnd()) return nextEntity()->pointAtParam(0.5);
    if (full && useFullLengthIncludeEnd()) return nextEntity()->pointAtParam(1);
    return m_end;
}

double TqRsPlanEntityCurve::endEasting(int full) const {
    return endPoint(full).x;
}
double TqRsPlanEntityCurve::endNorthing(int full) const {
    return endPoint(full).y;
}

double TqRsPlanEntityCurve::startStation(int full) const {
    return planStationAt(startPoint(full));
}
double TqRsPlanEntityCurve::startOffset(int) const {
    return 0;
}
double TqRsPlanEntityCurve::endStation(int full) const {
    return planStationAt(endPoint(full));
}
double TqRsPlanEntityCurve::endOffset(int) const {
    return 0;
}

double TqRsPlanEntityCurve::startDirection(int full) const {
    assertReadEnabled();
    if (full && useFullLengthStart()) {
        const TqRsPlanEntity* spiral = prevEntity();
        // Read at half the spiral's own length, to go with the halfway point that startPoint(full)
        // returns. The same rules have to choose both, or point and direction would not belong
        // together.
        return curveVectorDirection(spiral->direction(spiral->length(0) / 2));
    }
    if (full && useFullLengthIncludeStart()) return prevEntity()->startDirection(0);
    return ownStartDirection();
}

double TqRsPlanEntityCurve::endDirection(int full) const {
    assertReadEnabled();
    if (full && useFullLengthEnd()) {
        const TqRsPlanEntity* spiral = nextEntity();
        return curveVectorDirection(spiral->direction(spiral->length(0) / 2));
    }
    if (full && useFullLengthIncludeEnd()) return nextEntity()->endDirection(0);
    return ownEndDirection();
}

double TqRsPlanEntityCurve::startAzimuth(int full) const {
    return directionToAzimuth(startDirection(full));
}
double TqRsPlanEntityCurve::endAzimuth(int full) const {
    return directionToAzimuth(endDirection(full));
}
double TqRsPlanEntityCurve::startDegree() const {
    return degree();
}
double TqRsPlanEntityCurve::endDegree() const {
    return degree();
}

// Adds half or the whole of each neighbouring spiral by the same rules as startPoint and endPoint.
// A curve of 100 between two spirals of 40 gives 140 when both are halved, 180 when both count
// whole and 100 without full.
double TqRsPlanEntityCurve::length(int full) const {
    assertReadEnabled();
    double len = ownLength();
    if (!full) return len;
    if (useFullLengthStart())
        len += prevEntity()->length(0) / 2;
    else if (useFullLengthIncludeStart())
        len += prevEntity()->length(0);
    if (useFullLengthEnd())
        len += nextEntity()->length(0) / 2;
    else if (useFullLengthIncludeEnd())
        len += nextEntity()->length(0);
    return len;
}

// The three points have to shift together, since radius and sweep are derived from their relative
// positions.
void TqRsPlanEntityCurve::move(const ZcGeVector2d& offset) {
    assertWriteEnabled();
    m_center += offset;
    m_start += offset;
    m_end += offset;
}

void TqRsPlanEntityCurve::rotateBy(double angle, const ZcGePoint2d& base) {
    assertWriteEnabled();
    const ZcGeMatrix2d turn = ZcGeMatrix2d::rotation(angle, base);
    m_center.transformBy(turn);
    m_start.transformBy(turn);
    m_end.transformBy(turn);
}

// Ends and sense change together so that the same arc is run backwards. A quarter circle from (10,
// 0) to (0, 10) with only its ends swapped would become the other three quarters. The sign of
// radius() changes as well.
void TqRsPlanEntityCurve::flip() {
    assertWriteEnabled();
    std::swap(m_start, m_end);
    m_clockwise = !m_clockwise;
}

TqRsPlanEntity* TqRsPlanEntityCurve::clone() const {
    return new TqRsPlanEntityCurve(*this);
}

// Creates a new arc at elevation 0 and keeps no pointer to it, so the caller takes ownership.
ZcDbEntity* TqRsPlanEntityCurve::acadEntity() const {
    assertReadEnabled();
    return new TqDbArc(curveFlatPoint(m_start), curveFlatPoint(m_center), curveFlatPoint(m_end),
                       m_clockwise);
}

// Returns the distance along the curve from its start as x and the offset from it as y, not a
// position. An arc whose ends coincide, or a point without a foot on the arc, gives the unset
// point.
ZcGePoint2d TqRsPlanEntityCurve::stationOffset(const ZcGePoint2d& point) const {
    assertReadEnabled();
    // Worked about the centre: far from the origin the foot keeps its digits.
    const ZcGePoint2d origin(0, 0);
    // The ends and the point are shifted by the same vector. The result holds only a length and an
    // offset, so nothing has to be shifted back.
    const ZcGeVector2d shift = m_center.asVector();
    const ZcGeCircArc2d arc = curveHostArc(origin, m_start - shift, m_end - shift, m_clockwise);
    if (arc.startPoint().isEqualTo(arc.endPoint())) return unsetPoint();
    ZcGePoint2d foot;
    double offset = 0;
    if (TqUtMathematics::getNormalPoint(arc, point - shift, foot, offset) != 1) return unsetPoint();
    const double param = arc.paramOf(arc.closestPointTo(foot));
    return ZcGePoint2d(arc.length(arc.startAng(), param), offset);
}

// The station counts from the curve's own start, not along the whole alignment, and its sign is
// dropped. One beyond the length gives the unset point.
ZcGePoint2d TqRsPlanEntityCurve::pointLocation(double station, double offset) const {
    const ZcGeCircArc2d arc = curve();
    station = std::fabs(station);
    const double len = arc.radius() * arc.sweep();
    if (station > len || arc.radius() == 0) return unsetPoint();
    ZcGePoint2d point = arc.evalPoint(arc.paramAtLength(arc.startAng(), station, true));
    if (offset == 0) return point;
    const ZcGeVector2d along = travelTangentAt(point);
    if (along.x == kUnsetValue) return unsetPoint();
    // Positive offsets lie to the right of the direction of travel.
    const ZcGeVector2d side =
        offset < 0 ? ZcGeVector2d(-along.y, along.x) : ZcGeVector2d(along.y, -along.x);
    // On a counter-clockwise arc about the origin that starts at (10, 0), station 0 travels along
    // (0, 1): offset 2 gives (12, 0) and offset -2 gives (8, 0).
    point += std::fabs(offset) * side;
    return point;
}

// Takes the station as pointLocation does, and gives the unset vector where that gives the unset
// point.
ZcGeVector2d TqRsPlanEntityCurve::direction(double station) const {
    const ZcGeCircArc2d arc = curve();
    station = std::fabs(station);
    if (station > arc.radius() * arc.sweep() || arc.radius() == 0) return unsetVector();
    return travelTangentAt(arc.evalPoint(arc.paramAtLength(arc.startAng(), station, true)));
}

// The curvature of a circular arc is the same all along it, so the station is ignored.
double TqRsPlanEntityCurve::degree(double) const {
    return degree();
}

// The piece keeps centre, sense and flags and takes the two points unchecked. They have to lie on
// the arc in the order of travel; swapped, they describe the rest of the circle. The caller owns
// the piece.
int TqRsPlanEntityCurve::getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                                             TqRsPlanEntity*& piece) const {
    auto* copy = new TqRsPlanEntityCurve(*this);
    copy->m_start = from;
    copy->m_end = to;
    piece = copy;
    return 1;
}

// The return value is 1 even if a side has no piece, so callers have to test before and after for
// null. They own the pieces they get.
int TqRsPlanEntityCurve::getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                                              TqRsPlanEntity*& after) const {
    before = nullptr;
    after = nullptr;
    if (createSplitCurveIfItOne(at, before, after)) return 1;
    const ZcGeCircArc2d arc = curve();
    ZcGeCurve2d* first = nullptr;
    ZcGeCurve2d* second = nullptr;
    arc.getSplitCurves(arc.paramOf(at), first, second);
    if (first) {
        // Copying this curve first gives the piece its flags; takeArc then replaces only the
        // geometry.
        auto* piece = new TqRsPlanEntityCurve(*this);
        piece->takeArc(*static_cast<ZcGeCircArc2d*>(first));
        before = piece;
    }
    if (second) {
        auto* piece = new TqRsPlanEntityCurve(*this);
        piece->takeArc(*static_cast<ZcGeCircArc2d*>(second));
        after = piece;
    }
    // The split arcs were allocated for this call and their geometry has been copied, so they are
    // released here. Deleting a null is harmless.
    delete first;
    delete second;
    return 1;
}

// The order of these writes is the file format and has to match dwgInFields, base fields first. A
// further field belongs at the end, with a higher version number and a matching condition in the
// reader.
Zcad::ErrorStatus TqRsPlanEntityCurve::dwgOutFields(ZcDbDwgFiler* filer) const {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_center);
    filer->writePoint2d(m_start);
    filer->writePoint2d(m_end);
    filer->writeBool(m_clockwise);
    filer->writeBool(m_blockLength);
    filer->writeBool(m_blockRadius);
    filer->writeBool(m_blockAngle);
    filer->writeBool(m_addToPrevPI);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsPlanEntityCurve::dwgInFields(ZcDbDwgFiler* filer) {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    if (version != 1 && version != 2) return filer->filerStatus();
    // Everything is read into locals and stored only after the status and number checks, so a
    // broken record leaves this class's members as they were. The base fields have already been
    // read by then.
    ZcGePoint2d centre, start, end;
    bool clockwise = false, blockLength = true, blockRadius = true, blockAngle = true;
    // Starts from the present value because a version 1 record does not hold this flag; reading
    // one leaves it unchanged.
    bool addToPrevPI = m_addToPrevPI;
    filer->readPoint2d(&centre);
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    filer->readBool(&clockwise);
    filer->readBool(&blockLength);
    filer->readBool(&blockRadius);
    filer->readBool(&blockAngle);
    if (version >= 2) filer->readBool(&addToPrevPI);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // A coordinate that is infinite or not a number would spread into each derived value, so the
    // record is refused before anything is stored.
    if (!tqbsAllFinite({centre.x, centre.y, start.x, start.y, end.x, end.y}))
        return refuseNotFinite(filer);
    m_center = centre;
    m_start = start;
    m_end = end;
    m_clockwise = clockwise;
    m_blockLength = blockLength;
    m_blockRadius = blockRadius;
    m_blockAngle = blockAngle;
    m_addToPrevPI = addToPrevPI;
    return Zcad::eOk;
}

// Tests the same six coordinates as the reader; the other members are flags and cannot fail.
bool TqRsPlanEntityCurve::isFinite() const {
    return tqbsAllFinite({m_center.x, m_center.y, m_start.x, m_start.y, m_end.x, m_end.y});
}

void TqRsPlanEntityCurve::draw(ZcGiWorldDraw* worldDraw) const {
    assertReadEnabled();
    if (!worldDraw) return;
    // Two ends alone fit both the arc and its complement. The point at half the length settles
    // which one is drawn.
    const ZcGePoint2d middle = pointLocation(ownLength() / 2, 0);
    worldDraw->geometry().circularArc(curveFlatPoint(m_start), curveFlatPoint(middle),
                                      curveFlatPoint(m_end));
}
