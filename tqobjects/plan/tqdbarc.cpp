// The plan curve's data, construction, filing and the geometric edits of
// road design.
#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqdbarc.h"

#include <algorithm>
#include <cmath>

#include "../internal/tqobplangriprecord.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgeplane.h"

namespace {

constexpr double kArcTwoPi = 2.0 * M_PI;

// Read afresh at each call, so a change of the global tolerance takes effect at once. The code
// below also compares plain numbers with it, such as angles and bulges.
double equalPoint() {
    return ZcGeContext::gTol.equalPoint();
}

ZcGePoint3d turned(const ZcGePoint3d& p, const ZcGePoint3d& about, double angle,
                   const ZcGeVector3d& axis) {
    ZcGePoint3d q = p;
    return q.rotateBy(angle, axis, about);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbArc, L"TqDbCurve", 3071, L"TQDBARC",
                     {L"TqObjects", L"Базовый примитив - Кривая", L"\t"})

TqDbArc::TqDbArc() {
    m_grips.setGrowLength(8);
}

// The status of set() is dropped in the constructors, so refused input leaves the curve as the
// default constructor made it. Call set() directly where the caller has to know.
TqDbArc::TqDbArc(const ZcGePoint3d& centre, double radius, double a1, double a2, bool clockwise)
    : TqDbArc() {
    set(centre, radius, a1, a2, clockwise);
}

TqDbArc::TqDbArc(const ZcGePoint3d& centre, const ZcGeVector3d& normal, double radius, double a1,
                 double a2, bool clockwise)
    : TqDbArc() {
    set(centre, normal, radius, a1, a2, clockwise);
}

TqDbArc::TqDbArc(const ZcGePoint3d& p1, const ZcGePoint3d& p2, const ZcGePoint3d& p3) : TqDbArc() {
    set(p1, p2, p3);
}

TqDbArc::TqDbArc(const ZcGePoint3d& start, const ZcGePoint3d& centre, const ZcGePoint3d& end,
                 bool clockwise)
    : TqDbArc() {
    set(start, centre, end, clockwise);
}

TqDbArc::~TqDbArc() {
    // The array holds plain pointers to records this curve owns, and deleting a record also frees
    // the dimension data it made.
    tqobjects::freePlanGripRecords(m_grips);
}

// Runs inside the set() overloads that store geometry, so giving the curve new geometry also
// forgets its arrow setting, block type, step and number. A caller that wants to keep one of them
// must save it first.
void TqDbArc::resetFields() {
    m_arrow = true;
    m_blockType = kNone;
    m_step = 1.0;
    m_number = -1;
}

// Turns the vector into the plane's own axes and takes its polar angle there. atan2 gives negative
// values for the lower half, which a full turn lifts into the range from 0 to 2π: a vector along
// -Y under a Z normal gives -π/2 and so 3π/2.
double TqDbArc::planeAngle(const ZcGeVector3d& v) const {
    const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal;
    const ZcGeVector3d p = ZcGeMatrix3d::worldToPlane(n) * v;
    double a = std::atan2(p.y, p.x);
    if (a < 0.0) a += kArcTwoPi;
    return a;
}

// The counter-clockwise angle about the normal from the start radius to the end radius, whatever
// m_clockwise says. A clockwise curve covers the rest of the circle, so callers take 2π minus this
// value for it. An end lying on the centre gives 0.
double TqDbArc::sweepStartToEnd() const {
    const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal;
    const ZcGeVector3d a = m_start - m_center, b = m_end - m_center;
    if (a.isZeroLength() || b.isZeroLength()) return 0.0;
    return a.angleTo(b, n);
}

Zcad::ErrorStatus TqDbArc::set(const ZcGePoint3d& centre, double radius, double a1, double a2,
                               bool clockwise) {
    return set(centre, ZcGeVector3d::kZAxis, radius, a1, a2, clockwise);
}

Zcad::ErrorStatus TqDbArc::set(const ZcGePoint3d& centre, const ZcGeVector3d& normal, double radius,
                               double a1, double a2, bool clockwise) {
    // Written as a negated comparison so that NaN is refused too. The checks come before
    // assertWriteEnabled(), so a refused call leaves the curve untouched.
    if (!(radius > 0.0) || normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_greaterPI = false;
    resetFields();
    m_normal = normal;
    m_clockwise = clockwise;
    m_center = centre;
    // The angles count from the X axis of the plane that belongs to the normal, the same axis
    // planeAngle() measures from, so startAngle() and endAngle() can give back what was passed in.
    const ZcGeVector3d x = ZcGeMatrix3d::planeToWorld(normal) * ZcGeVector3d::kXAxis;
    ZcGeVector3d s = x, e = x;
    s.rotateBy(a1, normal);
    e.rotateBy(a2, normal);
    m_start = centre + s * radius;
    m_end = centre + e * radius;
    const double r = sweepStartToEnd();
    // With a1 = 0, a2 = π/2 and clockwise set, r is π/2 but the curve covers 3π/2, so the flag
    // becomes true.
    m_greaterPI = (clockwise ? kArcTwoPi - r : r) > M_PI;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbArc::set(const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                               const ZcGePoint3d& p3) {
    if (p1.isEqualTo(p2) || p2.isEqualTo(p3) || p1.isEqualTo(p3)) return Zcad::eInvalidInput;
    const ZcGeVector3d cross = (p2 - p1).crossProduct(p3 - p1);
    if (cross.isZeroLength()) return Zcad::eInvalidInput;
    // The sign tells the turn in plan: positive when the three points run counter-clockwise seen
    // from above, negative when clockwise.
    const double turn = cross.normal().z;
    // Points in a vertical plane have no arc in plan.
    if (std::fabs(turn) <= equalPoint()) return Zcad::eInvalidInput;
    bool ok = true;
    ZcGeCircArc3d arc;
    arc.set(p1, p2, p3, ok);
    if (!ok) return Zcad::eInvalidInput;
    assertWriteEnabled();
    resetFields();
    m_clockwise = false;
    m_greaterPI = false;
    m_center = arc.center();
    if (turn > 0.0) {
        m_normal = arc.normal();
        m_start = p1;
        m_end = p3;
    } else {
        // Points running clockwise are stored as the same arc run the other way: the ends change
        // places and the normal is turned over. After this call m_start may therefore be p3, and
        // m_clockwise is false in both cases.
        m_normal = -arc.normal();
        m_start = p3;
        m_end = p1;
    }
    m_greaterPI = sweepStartToEnd() > M_PI;
    return Zcad::eOk;
}

// The centre is taken as given and radius() measures to the start, so the caller must pass two
// ends equally far from the centre.
Zcad::ErrorStatus TqDbArc::set(const ZcGePoint3d& start, const ZcGePoint3d& centre,
                               const ZcGePoint3d& end, bool clockwise) {
    if (start.isEqualTo(centre) || centre.isEqualTo(end) || end.isEqualTo(start))
        return Zcad::eInvalidInput;
    assertWriteEnabled();
    resetFields();
    m_greaterPI = false;
    m_center = centre;
    m_start = start;
    m_end = end;
    m_clockwise = clockwise;
    const ZcGeVector3d cross = (end - centre).crossProduct(start - centre);
    // A half circle has both radii on one line and no cross product, so the plan's Z axis stands
    // in. Otherwise the normal is turned to point upwards, which gives clockwise one meaning for
    // all curves built here.
    m_normal = cross.isZeroLength() ? ZcGeVector3d::kZAxis : cross.normal();
    if (m_normal.z < 0.0) m_normal = -m_normal;
    const ZcGeVector3d chord = end - start;
    // With the centre on the chord the sweep is π, and rounding could push it to either side. The
    // flag then stays false: start (1,0), centre (0,0), end (-1,0) is not greater than π.
    const bool onChord = chord.crossProduct(centre - start).isZeroLength();
    if (!onChord) {
        const double r = sweepStartToEnd();
        m_greaterPI = (clockwise ? kArcTwoPi - r : r) > M_PI;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbArc::setArc(ZcDbArc* arc) {
    if (!arc || !ZcDbArc::cast(arc)) return static_cast<Zcad::ErrorStatus>(15);
    return set(arc->center(), arc->normal(), arc->radius(), arc->startAngle(), arc->endAngle(),
               false);
}

// Unlike setArc(), this takes the Z axis and not the source's normal, so the result lies in a
// horizontal plane. It is counter-clockwise even for a clockwise plan curve, whose startAngle()
// and endAngle() already have the ends exchanged.
Zcad::ErrorStatus TqDbArc::setEntity(ZcDbCurve* curve) {
    if (auto* arc = ZcDbArc::cast(curve))
        return set(arc->center(), ZcGeVector3d::kZAxis, arc->radius(), arc->startAngle(),
                   arc->endAngle(), false);
    if (auto* plan = TqDbArc::cast(curve))
        return set(plan->center(), ZcGeVector3d::kZAxis, plan->radius(), plan->startAngle(),
                   plan->endAngle(), false);
    return Zcad::eNotApplicable;
}

int TqDbArc::number() const {
    assertReadEnabled();
    return m_number;
}
// The radius isn't stored but measured from centre to start. An edit that moves one of these
// points changes it, so the editing methods below work out what they need from the old radius
// before they write.
double TqDbArc::radius() const {
    assertReadEnabled();
    return m_center.distanceTo(m_start);
}
ZcGePoint3d TqDbArc::center() const {
    assertReadEnabled();
    return m_center;
}
// For a clockwise curve this is the angle of m_end, and endAngle() that of m_start, so that going
// from startAngle() to endAngle() is counter-clockwise in both cases. A clockwise curve from 90°
// to 0° gives 0° here and 90° there.
double TqDbArc::startAngle() const {
    assertReadEnabled();
    return planeAngle((m_clockwise ? m_end : m_start) - m_center);
}
double TqDbArc::endAngle() const {
    assertReadEnabled();
    return planeAngle((m_clockwise ? m_start : m_end) - m_center);
}
// Taken from curve3d(), so it follows m_greaterPI and is positive for clockwise curves too.
double TqDbArc::totalAngle() const {
    const ZcGeCircArc3d arc = curve3d();
    return arc.endAng() - arc.startAng();
}
ZcGeVector3d TqDbArc::normal() const {
    assertReadEnabled();
    return m_normal;
}
bool TqDbArc::isClockWise() const {
    assertReadEnabled();
    return m_clockwise;
}
bool TqDbArc::arrowVisibility() const {
    assertReadEnabled();
    return m_arrow;
}
bool TqDbArc::isGreaterPI() const {
    assertReadEnabled();
    return m_greaterPI;
}
TqDbArc::BlockType TqDbArc::blockType() const {
    assertReadEnabled();
    return m_blockType;
}
double TqDbArc::horda() const {
    assertReadEnabled();
    return m_start.distanceTo(m_end);
}
double TqDbArc::length() const {
    return radius() * totalAngle();
}
double TqDbArc::curvature() const {
    return 1.0 / radius();
}
ZcGePoint3d TqDbArc::startPoint() const {
    assertReadEnabled();
    return m_start;
}
ZcGePoint3d TqDbArc::endPoint() const {
    assertReadEnabled();
    return m_end;
}
double TqDbArc::ApproximateArc() const {
    assertReadEnabled();
    return m_step;
}

// Builds the curve as a counter-clockwise arc about the unit normal, with parameters from 0 to the
// sweep counted from the reference radius, not from the X axis. A curve with an end on its centre
// gives a default arc.
ZcGeCircArc3d TqDbArc::curve3d() const {
    assertReadEnabled();
    const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal.normal();
    ZcGeVector3d ref = (m_clockwise ? m_end : m_start) - m_center;
    ZcGeVector3d other = (m_clockwise ? m_start : m_end) - m_center;
    if (ref.isZeroLength() || other.isZeroLength()) return ZcGeCircArc3d();
    ref = ref.normal();
    other = other.normal();
    double b = ref.angleTo(other, n);
    // m_greaterPI has the last word on which of the two arcs between the ends is meant. If the
    // angle found is π/2 but the flag is set, the arc starts at the other radius and sweeps 3π/2.
    // Exactly π fits either value.
    if ((b < M_PI && m_greaterPI) || (b > M_PI && !m_greaterPI)) {
        ref = other;
        b = kArcTwoPi - b;
    }
    return ZcGeCircArc3d(m_center, n, ref, radius(), 0.0, b);
}

// Here the direction alone picks the arc and m_greaterPI isn't consulted, so the result agrees
// with curve3d() as long as flag and direction match. Edits must keep the two in step.
ZcGeCircArc2d TqDbArc::curve2d() const {
    assertReadEnabled();
    const ZcGePoint2d c(m_center.x, m_center.y);
    if (!m_clockwise) {
        double a1 = startAngle(), a2 = endAngle();
        // The end angle must not lie below the start angle: 270° to 90° becomes 270° to 450°.
        if (a2 < a1) a2 += kArcTwoPi;
        return ZcGeCircArc2d(c, radius(), a1, a2);
    }
    const ZcGeVector2d s(m_start.x - c.x, m_start.y - c.y), e(m_end.x - c.x, m_end.y - c.y);
    double a1 = s.angle(), a2 = e.angle();
    if (a2 < a1) a2 += kArcTwoPi;
    ZcGeCircArc2d arc(c, s.length(), a1, a2);
    // The angles from start to end describe the counter-clockwise arc, which is the part a
    // clockwise curve leaves out, so its complement is taken.
    arc.setToComplement();
    return arc;
}

ZcGePoint3d TqDbArc::middlePoint() const {
    const ZcGeCircArc3d arc = curve3d();
    return arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
}

ZcGePoint2d TqDbArc::midPoint2d() const {
    const ZcGePoint3d m = middlePoint();
    return ZcGePoint2d(m.x, m.y);
}

double TqDbArc::angleBetweenVectors(const ZcGeVector2d& first, const ZcGeVector2d& second) {
    double d = second.angle() - first.angle();
    // A full turn is added only below the negative tolerance, so that a rounding error doesn't
    // turn equal directions into 2π. From 350° to 10° the difference of -340° becomes 20°, while a
    // tiny negative value is returned as it is.
    if (d < -equalPoint()) d += kArcTwoPi;
    return d;
}

// Finds the point where the tangents at start and end meet, which the edits below use as their
// fixed point. It walks along the start tangent until the offset from the end is perpendicular to
// the end radius. With centre (0,0), start (1,0), end (0,1) and a Z normal, t is 1 and the point
// is (1,1).
bool TqDbArc::centerBlockPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    const ZcGeVector3d rs = m_start - m_center, re = m_end - m_center;
    if (rs.isZeroLength() || re.isZeroLength()) return false;
    const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal.normal();
    const ZcGeVector3d ts = n.crossProduct(rs);
    const double denominator = ts.dotProduct(re);
    // Near a half circle the tangents are parallel and don't meet. The limit grows with both
    // lengths, so the test doesn't depend on the curve's size. The output point is left alone on
    // false.
    if (std::fabs(denominator) <= 1e-12 * ts.length() * re.length()) return false;
    const double t = (m_end - m_start).dotProduct(re) / denominator;
    point = m_start + ts * t;
    return true;
}

double TqDbArc::tangent() const {
    ZcGePoint3d v;
    return centerBlockPoint(v) ? v.distanceTo(m_start) : 0.0;
}

// The distance from the tangents' meeting point to the circle, measured towards the centre. For a
// quarter circle of radius 100 it is 141.42 - 100 = 41.42.
double TqDbArc::bisector() const {
    ZcGePoint3d v;
    return centerBlockPoint(v) ? m_center.distanceTo(v) - radius() : 0.0;
}

// The two tangents together minus the length of the shorter arc, as the tangents meet on that
// arc's side even when the curve is the longer one. A quarter circle of radius 100 gives 200 -
// 157.08 = 42.92. Without a meeting point the tangents count as 0.
double TqDbArc::domer() const {
    const double R = radius(), theta = totalAngle();
    const double K = m_greaterPI ? R * kArcTwoPi - R * theta : R * theta;
    ZcGePoint3d v;
    if (!centerBlockPoint(v)) return -K;
    return 2.0 * tangent() - K;
}

// Works out m_greaterPI again from the ends and the direction, and has to run after an edit that
// moves an end along the circle. It puts a point halfway along the curve and looks at the bulge,
// the tangent of a quarter of the sweep: 1 for a half circle, about 2.41 for 270°. The tolerance
// keeps a half circle at false.
void TqDbArc::updateGreatePI() {
    const double w = sweepStartToEnd();
    const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal;
    const ZcGePoint3d mid =
        turned(m_start, m_center, m_clockwise ? -(kArcTwoPi - w) / 2.0 : w / 2.0, n);
    double bulge = 0.0;
    tqutGetBulgeFrom3Point(ZcGePoint2d(m_start.x, m_start.y), ZcGePoint2d(mid.x, mid.y),
                           ZcGePoint2d(m_end.x, m_end.y), &bulge);
    m_greaterPI = std::fabs(bulge) - 1.0 > equalPoint();
}

void TqDbArc::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}
void TqDbArc::setArrowVisibility(bool visible) {
    assertWriteEnabled();
    m_arrow = visible;
}
bool TqDbArc::setBlockType(BlockType type) {
    assertWriteEnabled();
    m_blockType = type;
    return true;
}
bool TqDbArc::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return false;
    assertWriteEnabled();
    m_normal = normal;
    return true;
}

// Exchanging the ends along with the direction leaves the same arc in place: counter-clockwise
// from 0° to 90° becomes clockwise from 90° to 0°. m_greaterPI therefore stays valid.
void TqDbArc::setIsClockWise(bool clockwise) {
    if (clockwise == m_clockwise) return;
    assertWriteEnabled();
    m_clockwise = clockwise;
    std::swap(m_start, m_end);
}

// Ends and centre stay, and the curve becomes the other arc between them. The direction has to
// flip with the flag: a counter-clockwise quarter from 0° to 90° becomes the clockwise 270°
// between the same ends. False means that nothing changed.
bool TqDbArc::setIsGreaterPI(bool greater) {
    if (greater == m_greaterPI) return false;
    assertWriteEnabled();
    m_greaterPI = greater;
    m_clockwise = !m_clockwise;
    return true;
}

Zcad::ErrorStatus TqDbArc::setRadius(double R) {
    if (!(R > 0.0)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    // For these types the centre and the directions of both radii stay, so the ends slide along
    // their radii and the central angle is kept.
    if (m_blockType == kNone || m_blockType == kTangentAngle) {
        const ZcGeVector3d s = m_start - m_center, e = m_end - m_center;
        if (!s.isZeroLength()) m_start = m_center + s.normal() * R;
        if (!e.isZeroLength()) m_end = m_center + e.normal() * R;
    } else if (m_blockType == kTangentPoint) {
        ZcGePoint3d v;
        if (!centerBlockPoint(v)) return Zcad::eNotApplicable;
        // Here the tangents' meeting point and the tangent directions stay. Scaling about that
        // point moves the centre as well, by a factor of 2 for a radius going from 50 to 100. The
        // matrix must be complete before the points move, because radius() reads them.
        const ZcGeMatrix3d scale = ZcGeMatrix3d::scaling(R / radius(), v);
        m_center.transformBy(scale);
        m_start.transformBy(scale);
        m_end.transformBy(scale);
    }
    return Zcad::eOk;
}

// Without a fixed meeting point the whole curve is shifted. For kTangentPoint it is turned and
// scaled about the tangents' meeting point instead, so that the old centre lands on the new one.
Zcad::ErrorStatus TqDbArc::setCenter(const ZcGePoint3d& centre) {
    if (m_blockType == kNone || m_blockType == kTangentAngle) {
        assertWriteEnabled();
        return transformBy(ZcGeMatrix3d::translation(centre - m_center));
    }
    if (m_blockType != kTangentPoint) return Zcad::eOk;
    ZcGePoint3d v;
    if (!centerBlockPoint(v)) return Zcad::eNotApplicable;
    ZcGeVector3d a = m_center - v, b = centre - v;
    // The turn and the factor are measured in plan. With the meeting point at (0,0), a centre
    // going from (10,0) to (0,20) turns the ends by 90° and doubles their distance.
    a.z = 0.0;
    b.z = 0.0;
    if (a.isZeroLength() || b.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal;
    const ZcGeMatrix3d m = ZcGeMatrix3d::rotation(a.angleTo(b, n), n, v) *
                           ZcGeMatrix3d::scaling(b.length() / a.length(), v);
    m_start.transformBy(m);
    m_end.transformBy(m);
    m_center = centre;
    return Zcad::eOk;
}

// The tangent length grows in step with the radius, so scaling everything about the tangents'
// meeting point reaches the wanted value with the angle unchanged: from 50 to 75 the factor is
// 1.5. Unlike setRadius() for this block type, it moves the centre.
Zcad::ErrorStatus TqDbArc::setTangent(double T) {
    ZcGePoint3d v;
    if (m_blockType != kTangentAngle || !centerBlockPoint(v)) return Zcad::eNotApplicable;
    const double current = tangent();
    if (current == 0.0 || !std::isfinite(T / current)) return Zcad::eInvalidInput;
    assertWriteEnabled();
    const ZcGeMatrix3d scale = ZcGeMatrix3d::scaling(T / current, v);
    m_center.transformBy(scale);
    m_start.transformBy(scale);
    m_end.transformBy(scale);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbArc::setBisector(double B) {
    if (m_blockType != kTangentAngle) return Zcad::eNotApplicable;
    if (!(B > 0.0)) return Zcad::eInvalidInput;
    ZcGePoint3d v;
    if (!centerBlockPoint(v)) return Zcad::eNotApplicable;
    const double current = bisector();
    if (current == 0.0) return Zcad::eInvalidInput;
    assertWriteEnabled();
    const double k = B / current, R = radius();
    const ZcGePoint3d centre = v + (m_center - v) * k;
    // The radius directions must be taken before m_center is overwritten, since they are measured
    // from the old centre. The central angle is kept, and the bisector grows with the radius by
    // the factor k.
    const ZcGeVector3d s = (m_start - m_center).normal(), e = (m_end - m_center).normal();
    m_center = centre;
    m_start = centre + s * (R * k);
    m_end = centre + e * (R * k);
    return Zcad::eOk;
}

// Solves domer() for the radius: the difference is R · (2·tan(t/2) - t), with t the angle of the
// shorter arc. For t = π/2 the bracket is 0.4292, so D = 42.92 gives a radius of about 100.
Zcad::ErrorStatus TqDbArc::setDomer(double D) {
    if (!(D > 0.0)) return Zcad::eInvalidInput;
    double t = totalAngle();
    if (t > M_PI) t = kArcTwoPi - t;
    if (m_blockType != kTangentAngle) return Zcad::eNotApplicable;
    const double denominator = 2.0 * std::tan(t / 2.0) - t;
    // A straight arc (no central angle) has no radius for any difference.
    if (denominator == 0.0 || !std::isfinite(D / denominator)) return Zcad::eInvalidInput;
    return setRadius(D / denominator);
}

Zcad::ErrorStatus TqDbArc::setHorda(double c) {
    const double R = radius();
    if (!(c > 0.0) || c > 2.0 * R) return Zcad::eInvalidInput;
    if (m_blockType != kTangentAngle) return Zcad::eNotApplicable;
    const double chord = horda();
    if (chord == 0.0) return Zcad::eInvalidInput;
    assertWriteEnabled();
    // At a fixed central angle chord and radius grow together: radius 100 with chord 80, asked for
    // 120, becomes 150. The limit checked above is the diameter before the change.
    const double r = R * c / chord;
    m_start = m_center + (m_start - m_center).normal() * r;
    m_end = m_center + (m_end - m_center).normal() * r;
    return Zcad::eOk;
}

// Length is radius times angle, so the angle is kept and setRadius() does the work, with the fixed
// point it uses for the block type. For an angle of π/2 a length of 157.08 gives radius 100.
Zcad::ErrorStatus TqDbArc::setLength(double L) {
    if (!(L > 0.0)) return Zcad::eInvalidInput;
    const double theta = totalAngle();
    if (!(theta > 0.0)) return Zcad::eNotApplicable;
    if (m_blockType == kNone) return Zcad::eNotApplicable;
    if (m_blockType == kTangentPoint) {
        ZcGePoint3d v;
        if (!centerBlockPoint(v)) return Zcad::eNotApplicable;
        return setRadius(L / theta);
    }
    if (m_blockType == kTangentAngle) return setRadius(L / theta);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbArc::setTotalAngle(double theta) {
    if (m_blockType != kTangentPoint) return Zcad::eNotApplicable;
    // Stops multiples of π, where the tangents don't meet or the arc has no length, and negative
    // angles, for which fmod gives no positive value.
    if (std::fmod(theta, M_PI) < ZcGeTol().equalPoint()) return Zcad::eInvalidInput;
    ZcGePoint3d v;
    if (!centerBlockPoint(v)) return Zcad::eNotApplicable;
    const ZcGeVector3d toV = v - m_center;
    if (toV.isZeroLength()) return Zcad::eNotApplicable;
    assertWriteEnabled();
    const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal.normal();
    const ZcGeVector3d u = toV.normal();
    // Drops a perpendicular from the tangents' meeting point to the radius line at the given
    // angle. The foot is where the tangent touches, so centre and meeting point both stay and the
    // radius follows: with 100 between them and an angle of 90° it becomes 100 · cos 45° = 70.71.
    auto foot = [&](double angle) {
        ZcGeVector3d d = u;
        d.rotateBy(angle, n);
        return m_center + d * toV.dotProduct(d);
    };
    m_start = foot(theta / 2.0);
    m_end = foot(-theta / 2.0);
    m_greaterPI = theta > M_PI;
    return Zcad::eOk;
}

bool TqDbArc::setAngleGuts(double alpha, bool start) {
    if (m_blockType == kTangentAngle) return false;
    if (m_blockType == kNone) {
        assertWriteEnabled();
        ZcGePoint3d& p = start ? m_start : m_end;
        // Must be read before p is written: p may be m_start, from which radius() measures.
        const double R = radius();
        p = ZcGePoint3d(m_center.x + R * std::cos(alpha), m_center.y + R * std::sin(alpha), p.z);
        updateGreatePI();
        return true;
    }
    if (m_blockType != kTangentPoint) {
        assertWriteEnabled();
        updateGreatePI();
        return true;
    }
    ZcGePoint3d V;
    if (!centerBlockPoint(V)) return false;
    const ZcGePoint2d v(V.x, V.y);
    const ZcGePoint2d M((m_start.x + m_end.x) / 2, (m_start.y + m_end.y) / 2);
    const ZcGeVector2d toM = M - v;
    if (toM.isZeroLength()) return false;
    const ZcGeVector2d u = toM.normal();
    // The distance from the tangents' meeting point to the chord. It is kept by the edit, while
    // the legs get a new length and direction.
    const double e = toM.length();
    const double other = start ? endAngle() : startAngle();
    const double own = start ? startAngle() : endAngle();
    const double f = std::fabs(other - alpha);
    // The angle between the two tangent legs at their meeting point. At 0 the new curve would be a
    // half circle, whose tangents don't meet, so the edit is refused.
    const double g = std::fabs(M_PI - f);
    if (g <= equalPoint()) return false;
    bool allowed;
    if (start) {
        // The edit may not carry the curve across a half circle, so m_greaterPI must hold for the
        // new angles as well. When the angles pass through zero the sweep is 2π - f: a start at
        // 300° with the end at 90° has f = 210° and sweeps 150°, which is allowed for a curve
        // below π.
        allowed = !m_greaterPI ? (alpha <= other ? f < M_PI : f > M_PI)
                               : (alpha > other ? f < M_PI : f > M_PI);
    } else {
        allowed = !m_greaterPI ? (alpha >= other ? f < M_PI : f > M_PI)
                               : (alpha < other ? f < M_PI : f > M_PI);
    }
    if (!allowed) return false;
    // Moving one angle turns the middle of the curve by half as much. For a start going from 0° to
    // 30° with the end at 90°, h is -15°, g is 120°, and the legs lie 60° to either side of the
    // middle line turned by +15°.
    const double h = (own - alpha) / 2.0;
    const ZcGePoint2d Q = v + u * (e / std::cos(g / 2.0));
    auto turn = [&v, &Q](double angle) {
        ZcGeVector2d d = Q - v;
        d.rotateBy(angle);
        return v + d;
    };
    ZcGePoint2d a = turn(g / 2.0 - h), b = turn(-g / 2.0 - h);
    // Beyond a half circle the meeting point lies on the other side of the chord, so the legs
    // change roles.
    if (m_greaterPI) std::swap(a, b);
    assertWriteEnabled();
    m_start = ZcGePoint3d(a.x, a.y, m_start.z);
    m_end = ZcGePoint3d(b.x, b.y, m_end.z);
    // The centre: where the perpendiculars to the tangents at start and end meet.
    const ZcGeVector2d ds(v.x - a.x, v.y - a.y), de(v.x - b.x, v.y - b.y);
    ZcGeLine2d ls(a, ds.perpVector()), le(b, de.perpVector());
    ZcGePoint2d c;
    if (ls.intersectWith(le, c)) m_center = ZcGePoint3d(c.x, c.y, m_center.z);
    updateGreatePI();
    return true;
}

bool TqDbArc::setStartAngle(double alpha) {
    return setAngleGuts(alpha, true);
}

bool TqDbArc::setEndAngle(double beta) {
    return setAngleGuts(beta, false);
}

Zcad::ErrorStatus TqDbArc::setStartPoint(const ZcGePoint3d& p) {
    if (p.isEqualTo(m_end)) return Zcad::eInvalidInput;
    if (m_blockType == kNone) {
        const bool clockwise = m_clockwise, arrow = m_arrow;
        // The new curve runs through the old middle point, which is worked out before set()
        // overwrites the fields.
        Zcad::ErrorStatus es = set(p, middlePoint(), m_end);
        if (es == Zcad::eOk) {
            m_clockwise = clockwise;
            m_arrow = arrow;
        }
        return es;
    }
    if (m_blockType == kTangentAngle) {
        const ZcGeVector3d from = m_start - m_end, to = p - m_end;
        if (from.isZeroLength()) return Zcad::eInvalidInput;
        assertWriteEnabled();
        const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal;
        // Turning and scaling about the fixed end carries the old start to p and the centre along
        // with it, so the central angle is kept. With the end at (0,0) and the start going from
        // (10,0) to (0,20), that is 90° and a factor of 2.
        const ZcGeMatrix3d m = ZcGeMatrix3d::rotation(from.angleTo(to, n), n, m_end) *
                               ZcGeMatrix3d::scaling(to.length() / from.length(), m_end);
        m_center.transformBy(m);
        m_start = p;
        return Zcad::eOk;
    }
    return Zcad::eNotApplicable;
}

Zcad::ErrorStatus TqDbArc::setEndPoint(const ZcGePoint3d& p) {
    if (p.isEqualTo(m_start)) return Zcad::eInvalidInput;
    if (m_blockType == kNone) {
        const bool clockwise = m_clockwise, arrow = m_arrow;
        Zcad::ErrorStatus es = set(m_start, middlePoint(), p);
        if (es == Zcad::eOk) {
            m_clockwise = clockwise;
            m_arrow = arrow;
        }
        return es;
    }
    if (m_blockType == kTangentAngle) {
        const ZcGeVector3d from = m_end - m_start, to = p - m_start;
        if (from.isZeroLength()) return Zcad::eInvalidInput;
        assertWriteEnabled();
        const ZcGeVector3d n = m_normal.isZeroLength() ? ZcGeVector3d::kZAxis : m_normal;
        // The mirror case of setStartPoint(): the start is the fixed point here.
        const ZcGeMatrix3d m = ZcGeMatrix3d::rotation(from.angleTo(to, n), n, m_start) *
                               ZcGeMatrix3d::scaling(to.length() / from.length(), m_start);
        m_center.transformBy(m);
        m_end = p;
        return Zcad::eOk;
    }
    return Zcad::eNotApplicable;
}

namespace {

// Clockwise from +Y of the reversed tangent, in radians.
double arcAzimuthOf(ZcGeVector2d d) {
    if (d.isZeroLength()) return 0.0;
    d = -d.normal();
    // The clamp keeps rounding just past 1 from giving NaN. acos alone can't tell left from right,
    // so directions in the left half are taken from 2π: a tangent of (1,0) is reversed to (-1,0)
    // and gives 3π/2.
    double a = std::acos(std::clamp(d.y, -1.0, 1.0));
    const double polar = d.angle();
    if (polar > M_PI / 2 && polar < 3 * M_PI / 2) a = kArcTwoPi - a;
    return a;
}

ZcGeVector2d tangentAt(const ZcGeCircArc2d& arc, const ZcGePoint2d& p) {
    ZcGeVector2dArray derivs;
    arc.evalPoint(arc.paramOf(p), 1, derivs);
    // The first entry is the first derivative. Without one the zero vector is returned, for which
    // arcAzimuthOf() gives 0.
    return derivs.isEmpty() ? ZcGeVector2d() : derivs[0];
}

}  // namespace

double TqDbArc::startAzimuth() const {
    return arcAzimuthOf(tangentAt(curve2d(), ZcGePoint2d(m_start.x, m_start.y)));
}

double TqDbArc::endAzimuth() const {
    return arcAzimuthOf(tangentAt(curve2d(), ZcGePoint2d(m_end.x, m_end.y)));
}

// Azimuths run clockwise and angles counter-clockwise, so the change is subtracted: 10° more
// azimuth means 10° less angle.
bool TqDbArc::setStartAzimuth(double x) {
    const double a = startAzimuth();
    return m_clockwise ? setEndAngle(endAngle() - (x - a)) : setStartAngle(startAngle() - (x - a));
}

bool TqDbArc::setEndAzimuth(double x) {
    const double a = endAzimuth();
    return m_clockwise ? setStartAngle(startAngle() - (x - a)) : setEndAngle(endAngle() - (x - a));
}

// The sign is dropped and the step held between 0.1 and 10000, so -0.05 becomes 0.1. Zero is let
// through because it switches sampling off in getSamplePoints().
Zcad::ErrorStatus TqDbArc::setApproximateArc(double step) {
    assertWriteEnabled();
    double a = std::fabs(step);
    if (a != 0.0 && a < 0.1) a = 0.1;
    if (a > 10000.0) a = 10000.0;
    m_step = a;
    return Zcad::eOk;
}

// Cuts the plan arc into equal parts and spreads the height evenly from start to end. A zero step,
// or three points that give no arc, leaves the list empty with eOk, so callers must check for an
// empty list.
Zcad::ErrorStatus TqDbArc::getSamplePoints(ZcGePoint3dArray& points) const {
    assertReadEnabled();
    points.removeAll();
    if (m_step == 0.0) return Zcad::eOk;
    const ZcGePoint2d mid = midPoint2d();
    bool ok = true;
    ZcGeCircArc2d arc;
    arc.set(ZcGePoint2d(m_start.x, m_start.y), mid, ZcGePoint2d(m_end.x, m_end.y), ok);
    if (!ok) return Zcad::eOk;
    const double L = arc.length(arc.startAng(), arc.endAng());
    int n = static_cast<int>(std::ceil(L / m_step));
    if (n < 2) n += 1;
    // The parts come out shorter than the step: a length of 25 with step 10 gives n = 3, so 5
    // points and 4 parts of 6.25. The shortest curves still get 4 points.
    const int count = n + 2;
    // The three-point arc runs from the start through the middle to the end.
    const bool reversed =
        !arc.evalPoint(arc.startAng()).isEqualTo(ZcGePoint2d(m_start.x, m_start.y));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        const double param = reversed ? arc.endAng() - t * (arc.endAng() - arc.startAng())
                                      : arc.startAng() + t * (arc.endAng() - arc.startAng());
        const ZcGePoint2d p = arc.evalPoint(param);
        points.append(ZcGePoint3d(p.x, p.y, m_start.z + i * (m_end.z - m_start.z) / (n + 1)));
    }
    return Zcad::eOk;
}

CString TqDbArc::typeString() const {
    assertReadEnabled();
    return L"Кривая плана";
}

TqSt::EntityType TqDbArc::entityType() const {
    assertReadEnabled();
    return static_cast<TqSt::EntityType>(501);
}

// The grip records are not copied, since each curve deletes its own in the destructor. A new field
// has to be added here and in both filing methods.
ZcRxObject* TqDbArc::clone() const {
    assertReadEnabled();
    auto* copy = TqDbArc::cast(ZcDbObject::clone());
    if (!copy) return nullptr;
    copy->m_center = m_center;
    copy->m_start = m_start;
    copy->m_end = m_end;
    copy->m_normal = m_normal;
    copy->m_clockwise = m_clockwise;
    copy->m_arrow = m_arrow;
    copy->m_greaterPI = m_greaterPI;
    copy->m_blockType = m_blockType;
    copy->m_step = m_step;
    copy->m_number = m_number;
    return copy;
}

Zcad::ErrorStatus TqDbArc::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version comes first so that reading can decide on the layout before it touches the
    // fields. Order and types below must match dwgInFields(), and a change to them needs a new
    // version number.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBool(m_clockwise);
    filer->writeBool(m_arrow);
    filer->writeBool(m_greaterPI);
    filer->writeUInt8(static_cast<std::uint8_t>(m_blockType));
    filer->writeDouble(m_step);
    filer->writeVector3d(m_normal);
    filer->writePoint3d(m_center);
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbArc::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Only the current layout is read; an older one stays a proxy.
    if (version != kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // Filed as one byte, so it is read into one and then cast to the enum.
    std::uint8_t type = 0;
    filer->readBool(&m_clockwise);
    filer->readBool(&m_arrow);
    filer->readBool(&m_greaterPI);
    filer->readUInt8(&type);
    m_blockType = static_cast<BlockType>(type);
    filer->readDouble(&m_step);
    filer->readVector3d(&m_normal);
    filer->readPoint3d(&m_center);
    filer->readPoint3d(&m_start);
    filer->readPoint3d(&m_end);
    filer->readInt32(&m_number);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbArc::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {0D0D046D-6E33-4FF0-A540-4A33532352E8}
    *classId = CLSID{0x0D0D046D, 0x6E33, 0x4FF0, {0xA5, 0x40, 0x4A, 0x33, 0x53, 0x23, 0x52, 0xE8}};
    return Zcad::eOk;
}
