/*
 * Holds a circular profile curve as start, end, centre and a direction flag, and works out radius,
 * angles, sweep, middle point, tangents and grades from these on each call, with nothing cached.
 * Lookups by station or grade turn the stored data into a host arc through curve() and cross it
 * with a line. The set overloads replace the points and the flag together, while edits of a single
 * end go through refit, which bends a new arc through a point of the old one. Area is measured on
 * a piece of the arc cut wherever it crosses elevation 0. Filing writes and reads the fields in
 * one fixed order.
 */
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "tqprofileobjects/tqpfglobals.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgeline2d.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileEntityCurveCircular, L"TqDbProfileEntity", 3071,
                     L"ACRX_T(\"TqDbProfileEntityCurveCircular\")",
                     {TqPf::kModuleName, L"Примитив профиля - Круговая кривая", TqPf::kFillerTabs})

namespace {

constexpr double kCircularPi = std::numbers::pi;
constexpr double kCircularTwoPi = 2.0 * std::numbers::pi;

// Read from the host's global tolerance at each call, so a changed setting takes effect at once.
double circularTol() {
    return ZcGeContext::gTol.equalPoint();
}

ZcGePoint2d circularRotated(const ZcGePoint2d& point, const ZcGePoint2d& about, double angle) {
    ZcGeVector2d v = point - about;
    v.rotateBy(angle);
    return about + v;
}

// The unsigned angle between two vectors, in [0, pi].
double circularBetween(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    return std::fabs(a.angleTo(b));
}

}  // namespace

TqDbProfileEntityCurveCircular::TqDbProfileEntityCurveCircular() = default;

// Only geometry is taken from the arc: the segment count stays at 100 and the locks stay off. The
// arc's radius is not stored, since radius() measures it again from the centre to the start.
TqDbProfileEntityCurveCircular::TqDbProfileEntityCurveCircular(const ZcGeCircArc2d& arc)
    : m_start(arc.startPoint()),
      m_end(arc.endPoint()),
      m_center(arc.center()),
      m_clockwise(arc.isClockWise()) {
    setOwnerView(ZcDbObjectId::kNull);
    setArrowVisible(true);
}

// The count of 10 is given here because set() leaves the segment count alone; without it the
// default of 100 would apply.
TqDbProfileEntityCurveCircular::TqDbProfileEntityCurveCircular(const ZcGePoint2d& center,
                                                               double radius, double startAngle,
                                                               double endAngle, bool clockwise)
    : m_segmentCount(kPolarSegmentCount) {
    set(center, radius, startAngle, endAngle, clockwise);
}

// The copy is made by operator= on a default object, and clone() comes through here too, so a new
// field has to be added to operator= or copies lose it.
TqDbProfileEntityCurveCircular::TqDbProfileEntityCurveCircular(
    const TqDbProfileEntityCurveCircular& other)
    : TqDbProfileEntity() {
    *this = other;
}

TqDbProfileEntityCurveCircular& TqDbProfileEntityCurveCircular::operator=(
    const TqDbProfileEntityCurveCircular& other) {
    if (this == &other) return *this;
    TqDbProfileEntity::operator=(other);
    m_start = other.m_start;
    m_end = other.m_end;
    m_center = other.m_center;
    m_clockwise = other.m_clockwise;
    m_segmentCount = other.m_segmentCount;
    std::copy(std::begin(other.m_locks), std::end(other.m_locks), std::begin(m_locks));
    return *this;
}

TqDbProfileEntityCurveCircular::~TqDbProfileEntityCurveCircular() = default;

ZcRxObject* TqDbProfileEntityCurveCircular::clone() const {
    return new TqDbProfileEntityCurveCircular(*this);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {7571B6B4-35DF-4834-B4E6-5DBFD970146B}
    *classId = CLSID{0x7571B6B4, 0x35DF, 0x4834, {0xB4, 0xE6, 0x5D, 0xBF, 0xD9, 0x70, 0x14, 0x6B}};
    return Zcad::eOk;
}

// Calls the ZcDbEntity version by name, so an override in a class between that one and this is not
// run.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subDeepClone(ZcDbObject* owner,
                                                               ZcDbObject*& clone,
                                                               ZcDbIdMapping& idMap,
                                                               bool isPrimary) const {
    return ZcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
}

// ---- Stored geometry

ZcGePoint2d TqDbProfileEntityCurveCircular::centerStationElevation() const {
    assertReadEnabled();
    return m_center;
}

void TqDbProfileEntityCurveCircular::setCenterStationElevation(double station, double elevation) {
    setCenterStationElevation(ZcGePoint2d(station, elevation));
}

void TqDbProfileEntityCurveCircular::setCenterStationElevation(const ZcGePoint2d& point) {
    assertWriteEnabled();
    // The shift has to be taken before the centre is overwritten. Both ends move by the same
    // vector, so radius, angles and sweep stay as they were.
    const ZcGeVector2d shift = point - m_center;
    m_start += shift;
    m_end += shift;
    m_center = point;
}

bool TqDbProfileEntityCurveCircular::isClockWise() const {
    assertReadEnabled();
    return m_clockwise;
}

void TqDbProfileEntityCurveCircular::setClockWise(bool clockwise) {
    assertWriteEnabled();
    // Without this return, a call with the flag already in force would swap the ends alone and so
    // select the complementary arc.
    if (clockwise == m_clockwise) return;
    std::swap(m_start, m_end);
    m_clockwise = clockwise;
}

void TqDbProfileEntityCurveCircular::negative() {
    assertWriteEnabled();
    m_clockwise = !m_clockwise;
}

std::int32_t TqDbProfileEntityCurveCircular::segmentCount() const {
    assertReadEnabled();
    return m_segmentCount;
}

void TqDbProfileEntityCurveCircular::setSegmentCount(std::int32_t count) {
    assertWriteEnabled();
    m_segmentCount = count;
}

bool TqDbProfileEntityCurveCircular::blockByType(BlockType type) const {
    assertReadEnabled();
    // The enum is a plain int underneath, so the range is tested before it indexes the array; a
    // value outside it reads as unlocked.
    return type >= 0 && type < kBlockCount && m_locks[type];
}

// ---- Derived quantities

double TqDbProfileEntityCurveCircular::angleOf(const ZcGePoint2d& point) const {
    // The absolute height gives an angle in [0, pi], which is then mirrored for points below the
    // centre. An offset of (1, -1) gives pi/4 and so 7pi/4. A point on the centre has no direction
    // and answers 0.
    const ZcGeVector2d v = point - m_center;
    if (v.x == 0.0 && v.y == 0.0) return 0.0;
    const double unsigned_ = std::atan2(std::fabs(v.y), v.x);
    return m_center.y > point.y ? kCircularTwoPi - unsigned_ : unsigned_;
}

double TqDbProfileEntityCurveCircular::radius() const {
    assertReadEnabled();
    return m_center.distanceTo(m_start);
}

double TqDbProfileEntityCurveCircular::startAngle() const {
    assertReadEnabled();
    return angleOf(m_start);
}

double TqDbProfileEntityCurveCircular::endAngle() const {
    assertReadEnabled();
    return angleOf(m_end);
}

// The full turn is added when the arc passes angle 0 on its way. Counter-clockwise from 7pi/4 to
// pi/4 the difference is -3pi/2, which becomes pi/2; clockwise between the same ends it is 3pi/2
// as it stands.
double TqDbProfileEntityCurveCircular::totalAngle() const {
    const double a = startAngle();
    const double e = endAngle();
    if (a == e) return kCircularTwoPi;
    if (!m_clockwise) return e - a + (a > e ? kCircularTwoPi : 0.0);
    return a - e + (a < e ? kCircularTwoPi : 0.0);
}

// The distance between the stations of the two ends, not the extent of the arc: a closed circle
// gives 0, and a bulge beyond the ends is not counted.
double TqDbProfileEntityCurveCircular::lengthProj() const {
    assertReadEnabled();
    return std::fabs(m_end.x - m_start.x);
}

double TqDbProfileEntityCurveCircular::lengthFull() const {
    return radius() * totalAngle();
}

// The mean of the two angles lies opposite the arc when the arc passes angle 0, hence the added
// pi. Counter-clockwise from 7pi/4 to pi/4 the mean is pi, corrected to 2pi, so the start turns by
// pi/4 and lands at angle 0. For equal angles the result is the start itself, which is why curve()
// treats a closed element apart.
ZcGePoint2d TqDbProfileEntityCurveCircular::middlePoint() const {
    const double a = startAngle();
    const double e = endAngle();
    double m = (a + e) / 2.0;
    if ((e < a && !m_clockwise) || (e > a && m_clockwise)) m += kCircularPi;
    return circularRotated(m_start, m_center, m - a);
}

// The order of the angles decides together with the direction: from pi to 0 clockwise runs over
// the top and is a crest, while the same ends counter-clockwise run underneath and are not.
bool TqDbProfileEntityCurveCircular::isCrest() const {
    const double a = startAngle();
    const double e = endAngle();
    return m_clockwise ? a > e && a <= kCircularPi : a < e && a < kCircularPi;
}

// The sweep is tested first because the ends alone cannot tell an arc from its complement:
// clockwise from 0 to pi/2 both ends are in the upper half, yet the sweep is 3pi/2. Angle 0 is
// accepted for the lower half as well, where it stands for 2pi.
bool TqDbProfileEntityCurveCircular::isCurveEnable() const {
    const double a = startAngle();
    const double e = endAngle();
    if (totalAngle() > kCircularPi) return false;
    return (a <= kCircularPi && e <= kCircularPi) ||
           ((a >= kCircularPi || a == 0.0) && (e >= kCircularPi || e == 0.0));
}

bool TqDbProfileEntityCurveCircular::extremum(ZcGePoint2d& point) const {
    const bool crest = isCrest();
    const double r = radius();
    // Written before any test, since setExtremum uses the point even when it is not on the arc.
    point = m_center + ZcGeVector2d(0.0, crest ? r : -r);
    const double a = startAngle();
    const double e = endAngle();
    constexpr double kQuarter = kCircularPi / 2.0;
    constexpr double kThreeQuarters = 3.0 * kCircularPi / 2.0;
    if (m_clockwise)
        return crest ? e < kQuarter && a > kQuarter
                     : (a > kThreeQuarters || a == 0.0) && e < kThreeQuarters;
    return crest ? a < kQuarter && e > kQuarter
                 : a < kThreeQuarters && (e > kThreeQuarters || a == 0.0);
}

// The unit vector across the radius at the point, turned away from the
// arc's middle.
ZcGeVector2d TqDbProfileEntityCurveCircular::endTangentAt(const ZcGePoint2d& point) const {
    // A quarter turn of the radius vector gives one of the two tangent directions. The length test
    // keeps a point on the centre from dividing by zero.
    ZcGeVector2d t(-(point.y - m_center.y), point.x - m_center.x);
    const double length = t.length();
    if (length > 0.0) t /= length;
    // Less than a right angle to the middle point's direction means the vector leads into the arc,
    // so it is reversed. This gives the outward direction at either end without looking at the
    // direction flag.
    if (circularBetween(t, middlePoint() - m_center) < kCircularPi / 2.0) t = -t;
    return t;
}

ZcGeVector2d TqDbProfileEntityCurveCircular::startTangent() const {
    assertReadEnabled();
    return endTangentAt(m_start);
}

ZcGeVector2d TqDbProfileEntityCurveCircular::endTangent() const {
    assertReadEnabled();
    return endTangentAt(m_end);
}

// The start tangent points backwards out of the arc, so its rise is negated here, while endGrade
// passes the rise unchanged.
double TqDbProfileEntityCurveCircular::startGrade() const {
    const ZcGeVector2d t = startTangent();
    return tqgeElevationToGrade(t.x, -t.y, 0.0);
}

double TqDbProfileEntityCurveCircular::endGrade() const {
    const ZcGeVector2d t = endTangent();
    return tqgeElevationToGrade(t.x, t.y, 0.0);
}

// The bottom of the circle counts only for a sag that really reaches it; otherwise the lowest
// point is one of the ends. maxElevation mirrors this for a crest.
double TqDbProfileEntityCurveCircular::minElevation() const {
    ZcGePoint2d top;
    if (!isCrest() && extremum(top)) return top.y;
    return std::min(startElevation(), endElevation());
}

double TqDbProfileEntityCurveCircular::maxElevation() const {
    ZcGePoint2d top;
    if (isCrest() && extremum(top)) return top.y;
    return std::max(startElevation(), endElevation());
}

double TqDbProfileEntityCurveCircular::horda() const {
    assertReadEnabled();
    return m_start.distanceTo(m_end);
}

// Radius less the distance from the centre to the chord's midpoint: with radius 5 and a chord of 8
// that distance is 3 and the result 2. For a sweep above pi this is the height of the
// complementary arc.
double TqDbProfileEntityCurveCircular::domer() const {
    assertReadEnabled();
    return radius() - m_center.distanceTo(m_start + (m_end - m_start) / 2.0);
}

// The length from the start to where the end tangents meet. With radius 5 and a chord of 8 it is 5
// * 4 / 3, about 6.67. The ends of a half circle have parallel tangents, and the answer is then 0.
double TqDbProfileEntityCurveCircular::tangent() const {
    assertReadEnabled();
    ZcGePoint2d meet;
    return tangentsMeet(meet) ? m_start.distanceTo(meet) : 0.0;
}

// How far the meeting point of the tangents lies outside the circle: with radius 5 and a chord of
// 8 it is 25/3 from the centre, giving about 3.33.
double TqDbProfileEntityCurveCircular::bisector() const {
    assertReadEnabled();
    ZcGePoint2d meet;
    return tangentsMeet(meet) ? m_center.distanceTo(meet) - radius() : 0.0;
}

// Moves through the centre setter, so the shape is kept. The result of extremum() is ignored on
// purpose of the move: the circle's top or bottom serves even if the arc stops short of it.
void TqDbProfileEntityCurveCircular::setExtremum(const ZcGePoint2d& point) {
    ZcGePoint2d top;
    extremum(top);
    setCenterStationElevation(m_center + (point - top));
}

void TqDbProfileEntityCurveCircular::setExtremum(double station, double elevation) {
    setExtremum(ZcGePoint2d(station, elevation));
}

ZcGeCircArc2d TqDbProfileEntityCurveCircular::curve() const {
    assertReadEnabled();
    const double r = radius();
    // Three points cannot describe a closed element, because start, middle point and end coincide.
    // The circle is then measured from the direction of the start, or from the station axis when
    // the radius is 0 and no direction exists.
    if (m_start.isEqualTo(m_end)) {
        // The whole circle from the start round in the element's direction.
        const ZcGeVector2d toStart = r > 0.0 ? (m_start - m_center) / r : ZcGeVector2d::kXAxis;
        return ZcGeCircArc2d(m_center, r, 0.0, kCircularTwoPi, toStart, m_clockwise);
    }
    // The direction flag is not passed on here: it has already decided on which side the middle
    // point lies, and the three points fix the rest.
    return ZcGeCircArc2d(m_start, middlePoint(), m_end);
}

// Where the vertical line cuts the arc twice, as on an arc reaching round the side of the circle,
// only the host's first crossing is used.
Zcad::ErrorStatus TqDbProfileEntityCurveCircular::pointByStation(double station,
                                                                 ZcGePoint2d& point) const {
    const ZcGeLine2d vertical(ZcGePoint2d(station, 0.0), ZcGeVector2d(0.0, 1.0));
    int count = 0;
    ZcGePoint2d p1;
    ZcGePoint2d p2;
    if (!curve().intersectWith(vertical, count, p1, p2) || count < 1) return Zcad::eInvalidInput;
    point = p1;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::pointByGrade(double grade,
                                                               ZcGePoint2d& point) const {
    // Grades follow the travel, so the travel vector is (s, grade) with s = -1 toward lower
    // stations. The radius at the wanted point is perpendicular to it, which gives (-grade, s).
    // Grade 0 makes this a vertical line through the centre, meeting the arc at its top or bottom.
    const double s = startStation() > endStation() ? -1.0 : 1.0;
    const ZcGeLine2d across(m_center, ZcGeVector2d(-grade, s));
    int count = 0;
    ZcGePoint2d p1;
    ZcGePoint2d p2;
    if (!curve().intersectWith(across, count, p1, p2) || count < 1) return Zcad::eInvalidInput;
    point = p1;
    return Zcad::eOk;
}

bool TqDbProfileEntityCurveCircular::gradeByStation(double station, double& grade) const {
    ZcGePoint2d point;
    if (pointByStation(station, point) != Zcad::eOk) return false;
    // The tangent is the radius turned by a right angle: an offset of (3, 4) from the centre gives
    // a slope of -0.75. The quotient is the same for either sense of the vector, so unlike
    // pointByGrade the result does not depend on the travel.
    const ZcGeVector2d v = (point - m_center).perpVector();
    // A vertical tangent (the ends of the horizontal diameter) has no grade.
    if (std::fabs(v.x) <= circularTol()) return false;
    grade = v.y / v.x;
    return true;
}

bool TqDbProfileEntityCurveCircular::elevationByStation(double station, double& elevation) const {
    ZcGePoint2d point;
    if (pointByStation(station, point) != Zcad::eOk) return false;
    elevation = point.y;
    return true;
}

int TqDbProfileEntityCurveCircular::getDbArc(ZcDbArc& arc) const {
    const double a = startAngle();
    const double e = endAngle();
    arc.setNormal(ZcGeVector3d(0.0, 0.0, 1.0));
    arc.setCenter(ZcGePoint3d(m_center.x, m_center.y, 0.0));
    arc.setRadius(radius());
    // A host arc runs counter-clockwise, so a clockwise element hands over its ends exchanged to
    // cover the same sweep.
    arc.setStartAngle(m_clockwise ? e : a);
    arc.setEndAngle(m_clockwise ? a : e);
    return 1;
}

// ---- Setting the geometry

bool TqDbProfileEntityCurveCircular::set(const ZcGePoint2d& start, const ZcGePoint2d& middle,
                                         const ZcGePoint2d& end) {
    assertWriteEnabled();
    bool ok = false;
    ZcGeCircArc2d arc;
    // Built on a local arc first, so that points which make no arc leave the element unchanged.
    arc.set(start, middle, end, ok);
    if (!ok) return false;
    m_start = start;
    m_end = end;
    m_center = arc.center();
    m_clockwise = arc.isClockWise();
    return true;
}

// Nothing is checked: the caller must give ends equally far from the centre, because radius()
// looks at the start only.
void TqDbProfileEntityCurveCircular::set(const ZcGePoint2d& start, const ZcGePoint2d& center,
                                         const ZcGePoint2d& end, bool clockwise) {
    assertWriteEnabled();
    m_start = start;
    m_center = center;
    m_end = end;
    m_clockwise = clockwise;
}

// Only the resulting points are kept, not the angles, so startAngle() and endAngle() later answer
// values brought into one turn whatever was passed in.
void TqDbProfileEntityCurveCircular::set(const ZcGePoint2d& center, double radius,
                                         double startAngle, double endAngle, bool clockwise) {
    assertWriteEnabled();
    m_center = center;
    m_start = center + ZcGeVector2d(std::cos(startAngle), std::sin(startAngle)) * radius;
    m_end = center + ZcGeVector2d(std::cos(endAngle), std::sin(endAngle)) * radius;
    m_clockwise = clockwise;
}

bool TqDbProfileEntityCurveCircular::set(const ZcGePoint2d& start, const ZcGePoint2d& end,
                                         double grade, bool atStart) {
    assertWriteEnabled();
    // The sign makes the travel vector point from start toward end in station, so that the grade
    // is read along the travel.
    const double c = start.x > end.x ? -1.0 : 1.0;
    const ZcGeVector2d travel(c, grade);
    const ZcGePoint2d from = atStart ? start : end;
    // The centre lies on the perpendicular to the travel at the given end and also on the
    // perpendicular bisector of the chord. The two lines are parallel when the grade is the
    // chord's own, and no circle exists then.
    const ZcGeLine2d across(from, ZcGeVector2d(-grade, c));
    const ZcGeVector2d chord = end - start;
    if (chord.isZeroLength()) return false;
    const ZcGeLine2d bisector(start + chord / 2.0, chord.perpVector());
    ZcGePoint2d center;
    if (!across.intersectWith(bisector, center)) return false;
    // Turning the chord counter-clockwise by its angle to w lands on w only if the centre is on
    // the chord's left, so h above the rounding limit means the right side.
    const ZcGeVector2d w = center - from;
    const double g = circularBetween(chord, w);
    ZcGeVector2d turned = chord;
    turned.rotateBy(g);
    const double h = circularBetween(turned, w);
    const double l = circularBetween(travel, chord);
    m_start = start;
    m_end = end;
    m_center = center;
    // A centre on the right means clockwise, unless the travel is more than a right angle off the
    // chord: the arc then exceeds a half circle and the sense reverses. From (0, 0) to (8, 0) with
    // start grade 4/3 the centre is (4, -3), h is about 74 degrees and l about 53, so the arc is
    // clockwise.
    m_clockwise = (h > 1e-10) != (l > kCircularPi / 2.0);
    return true;
}

bool TqDbProfileEntityCurveCircular::set(const ZcGePoint2d& start, const ZcGePoint2d& end,
                                         bool clockwise, double radius) {
    assertWriteEnabled();
    const double r = std::fabs(radius);
    // Written as a negated comparison so that a radius that is not a number is refused along with
    // 0.
    if (!(r > 0.0)) return false;
    int count = 0;
    ZcGePoint2d first;
    ZcGePoint2d second;
    // The possible centres are the points at distance r from both ends, found by crossing two
    // circles. For (0, 0), (8, 0) and radius 5 they are (4, 3) and (4, -3); ends more than 2r
    // apart have none.
    if (!ZcGeCircArc2d(start, r).intersectWith(ZcGeCircArc2d(end, r), count, first, second) ||
        count < 1)
        return false;
    const bool flag = clockwise != (radius < 0.0);
    m_start = start;
    m_end = end;
    m_clockwise = flag;
    // The side depends on the order in which the host returns the two crossings, so the circle
    // about the start has to stay first in the call above. With a single crossing there is only
    // one centre to take.
    m_center = flag && count > 1 ? second : first;
    return true;
}

// ---- Ends

ZcGePoint2d TqDbProfileEntityCurveCircular::startStationElevation() const {
    assertReadEnabled();
    return m_start;
}

ZcGePoint2d TqDbProfileEntityCurveCircular::endStationElevation() const {
    assertReadEnabled();
    return m_end;
}

// Shared by the setters of both ends. Centre and radius are not kept: the new arc passes through
// the moved end, one point of the old arc and the other end, and set() leaves everything alone if
// these make no arc.
int TqDbProfileEntityCurveCircular::refit(bool atStart, const ZcGePoint2d& point) {
    assertWriteEnabled();
    const ZcGePoint2d other = atStart ? m_end : m_start;
    if (point.isEqualTo(other)) return 0;
    double s = (point.x + other.x) / 2.0;
    // The chord's middle station may lie outside the old arc. With an arc from station 0 to 10,
    // moving the end to 14 gives 7, which is usable; moving it to 30 gives 15, so the arc's own
    // middle point is taken instead.
    if (s < minStation() || s > maxStation()) s = middlePoint().x;
    ZcGePoint2d on;
    if (pointByStation(s, on) != Zcad::eOk) return 0;
    return (atStart ? set(point, on, other) : set(other, on, point)) ? 1 : 0;
}

// A refused edit goes unnoticed here, since the result of refit is dropped; the overload with two
// numbers returns it.
void TqDbProfileEntityCurveCircular::setStartStationElevation(const ZcGePoint2d& point) {
    refit(true, point);
}

void TqDbProfileEntityCurveCircular::setEndStationElevation(const ZcGePoint2d& point) {
    refit(false, point);
}

int TqDbProfileEntityCurveCircular::setStartStationElevation(double station, double elevation) {
    return refit(true, ZcGePoint2d(station, elevation));
}

int TqDbProfileEntityCurveCircular::setEndStationElevation(double station, double elevation) {
    return refit(false, ZcGePoint2d(station, elevation));
}

// Like the three setters after it, keeps the end's other coordinate and refits, so the radius
// generally changes too.
int TqDbProfileEntityCurveCircular::setStartStation(double station) {
    return setStartStationElevation(station, startElevation());
}

int TqDbProfileEntityCurveCircular::setStartElevation(double elevation) {
    return setStartStationElevation(startStation(), elevation);
}

int TqDbProfileEntityCurveCircular::setEndStation(double station) {
    return setEndStationElevation(station, endElevation());
}

int TqDbProfileEntityCurveCircular::setEndElevation(double elevation) {
    return setEndStationElevation(endStation(), elevation);
}

// Both steps belong together: swapping the ends alone, or turning the flag alone, would give the
// complementary arc.
void TqDbProfileEntityCurveCircular::flip() {
    assertWriteEnabled();
    std::swap(m_start, m_end);
    m_clockwise = !m_clockwise;
}

int TqDbProfileEntityCurveCircular::isOn(const ZcGePoint2d& point, int extended) const {
    assertReadEnabled();
    ZcGeCircArc2d arc = curve();
    if (extended) {
        const double r = radius();
        const ZcGeVector2d across(r, 0.0);
        const ZcGeVector2d up(0.0, isCrest() ? r : -r);
        // The half circle runs from the left end of the horizontal diameter over the top, or under
        // the bottom, to the right end. For a crest of radius 5 about (0, 0) these are (-5, 0),
        // (0, 5) and (5, 0).
        arc = ZcGeCircArc2d(m_center - across, m_center + up, m_center + across);
    }
    return arc.closestPointTo(point).distanceTo(point) < circularTol() ? 1 : 0;
}

// The same tolerance test by which curve() chooses the whole circle; the two have to agree.
bool TqDbProfileEntityCurveCircular::isClosed() const {
    assertReadEnabled();
    return m_start.isEqualTo(m_end);
}

ZcGePoint2d TqDbProfileEntityCurveCircular::pointAtStation(double station) const {
    ZcGePoint2d point;
    if (pointByStation(station, point) == Zcad::eOk) return point;
    // Off the arc: the end nearer in station.
    return std::fabs(station - m_start.x) <= std::fabs(station - m_end.x) ? m_start : m_end;
}

// ---- Area

namespace {

// The area between one piece of the circle and elevation 0, the piece on
// one side of it: the rectangle to the end nearer 0, the triangle up to the
// chord and the segment between chord and arc, added or taken away by which
// way the arc bulges.
double circularPieceArea(const ZcGeCircArc2d& piece, bool crest) {
    const ZcGePoint2d q0 = piece.startPoint();
    const ZcGePoint2d q2 = piece.endPoint();
    const double sweep = piece.sweep();
    const double r = piece.radius();
    // The circular segment between arc and chord, r^2 / 2 * (sweep - sin(sweep)), with the sweep
    // in radians.
    const double segment = r * r / 2.0 * (sweep - std::sin(sweep));
    const double run = std::fabs(q0.x - q2.x);
    const double triangle = std::fabs(q0.y - q2.y) * run / 2.0;
    // The side is the middle point's: an end on 0 may be a rounding below it.
    const bool below = piece.evalPoint((piece.startAng() + piece.endAng()) / 2.0).y < 0.0;
    // The segment is added where the arc bulges away from elevation 0 and taken off where it
    // bulges toward it. A sag of radius 5 on a level chord of 8 at elevation 10 has a triangle of
    // 0 and a segment of about 11.18, so the total is 80 - 11.18 = 68.82.
    const double shape = crest == below ? triangle - segment : triangle + segment;
    const double nearer = below ? std::max(q0.y, q2.y) : std::min(q0.y, q2.y);
    return shape + run * std::fabs(nearer);
}

// The piece cut at its first crossing of elevation 0 strictly inside it;
// each part measured the same way.
double circularAreaOf(const ZcGeCircArc2d& piece, bool crest, int depth) {
    const ZcGeLine2d zero(ZcGePoint2d(0.0, 0.0), ZcGeVector2d(1.0, 0.0));
    int count = 0;
    ZcGePoint2d p1;
    ZcGePoint2d p2;
    // A circle meets a line at most twice, so two cuts are enough; the depth limit ends the
    // recursion even if rounding keeps reporting crossings.
    if (depth < 4 && piece.intersectWith(zero, count, p1, p2) && count > 0) {
        const ZcGePoint2d a = piece.startPoint();
        const ZcGePoint2d b = piece.endPoint();
        const double tol = ZcGeContext::gTol.equalPoint();
        for (int i = 0; i < count; ++i) {
            const ZcGePoint2d x = i == 0 ? p1 : p2;
            // A crossing at an end of the piece separates nothing, and cutting there would leave a
            // part without length.
            if (x.distanceTo(a) <= tol || x.distanceTo(b) <= tol) continue;
            const double t = piece.paramOf(x);
            // Each part gets its own middle parameter as third point, which keeps it on the same
            // circle. A second crossing is found again when the parts are measured, so the loop
            // returns after the first cut.
            const ZcGeCircArc2d first(a, piece.evalPoint((piece.startAng() + t) / 2.0), x);
            const ZcGeCircArc2d second(x, piece.evalPoint((t + piece.endAng()) / 2.0), b);
            return circularAreaOf(first, crest, depth + 1) +
                   circularAreaOf(second, crest, depth + 1);
        }
    }
    return circularPieceArea(piece, crest);
}

}  // namespace

// The clamp uses the smaller and larger station, so that a curve running
// toward lower stations has its area too.
double TqDbProfileEntityCurveCircular::areaAt(double s1, double s2, double shift) const {
    // Parts above and below elevation 0 are both counted as positive and do not cancel each other.
    assertReadEnabled();
    if (s1 == s2) return 0.0;
    if (s1 > s2) std::swap(s1, s2);
    const double low = minStation();
    const double high = maxStation();
    if (!(s1 < high) || !(s2 > low)) return 0.0;
    s1 = std::max(s1, low);
    s2 = std::min(s2, high);
    if (s1 == s2) return 0.0;
    const ZcGePoint2d lowEnd = m_start.x <= m_end.x ? m_start : m_end;
    const ZcGePoint2d highEnd = m_start.x <= m_end.x ? m_end : m_start;
    ZcGePoint2d p1;
    ZcGePoint2d p2;
    ZcGePoint2d p3;
    // A clamped station lies right at the edge of the arc, where rounding can make the vertical
    // line miss it; the end itself then stands in.
    if (pointByStation(s1, p1) != Zcad::eOk) p1 = lowEnd;
    if (pointByStation(s2, p3) != Zcad::eOk) p3 = highEnd;
    // The second try uses the middle of the points actually found. If that fails too, the chord's
    // midpoint puts all three points in line, which leads to the chord formula below.
    if (pointByStation((s1 + s2) / 2.0, p2) != Zcad::eOk &&
        pointByStation((p1.x + p3.x) / 2.0, p2) != Zcad::eOk)
        p2 = p1 + (p3 - p1) / 2.0;
    // Raised only after the lookups, because pointByStation works on the stored arc without the
    // shift.
    p1.y += shift;
    p2.y += shift;
    p3.y += shift;
    bool ok = false;
    ZcGeCircArc2d piece;
    piece.set(p1, p2, p3, ok);
    if (!ok) {
        // Too flat for an arc: the chord, cut where it crosses 0.
        if ((p1.y < 0.0) != (p3.y < 0.0) && p1.y != p3.y) {
            // The station where the chord crosses 0 splits the area into two triangles. From (0,
            // -2) to (10, 3) it is 4, giving 4 + 9 = 13.
            const double x0 = p1.x + (p3.x - p1.x) * p1.y / (p1.y - p3.y);
            return std::fabs(p1.y * (x0 - p1.x)) / 2.0 + std::fabs(p3.y * (p3.x - x0)) / 2.0;
        }
        // Both heights are on the same side of 0 or equal, so the trapezoid formula holds with the
        // absolute value of their sum.
        return std::fabs(p3.x - p1.x) * std::fabs(p1.y + p3.y) / 2.0;
    }
    return circularAreaOf(piece, isCrest(), 0);
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order is the style curve's part, then the part without base class, then this class's
    // version and fields. dwgInFields reads in the same order, so both have to change together.
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = dwgOutFieldsWithoutBaseClass(filer)) != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_start);
    filer->writePoint2d(m_end);
    filer->writePoint2d(m_center);
    filer->writeBool(m_clockwise);
    filer->writeInt32(m_segmentCount);
    // Locks are filed by their BlockType index, so reordering or adding to the enum changes the
    // layout and needs a new version number.
    for (bool lock : m_locks) filer->writeBool(lock);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = dwgInFieldsWithoutBaseClass(filer)) != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // There is no older layout.
    if (version != kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // The fields are read into locals and copied over only after the filer reports success, so a
    // broken read leaves this class's members as they were.
    ZcGePoint2d start;
    ZcGePoint2d end;
    ZcGePoint2d center;
    bool clockwise = false;
    std::int32_t count = 0;
    bool locks[kBlockCount] = {};
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    filer->readPoint2d(&center);
    filer->readBool(&clockwise);
    filer->readInt32(&count);
    for (bool& lock : locks) filer->readBool(&lock);
    // The filer keeps its error state, so this one check covers all the unchecked reads above.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_start = start;
    m_end = end;
    m_center = center;
    m_clockwise = clockwise;
    m_segmentCount = count;
    std::copy(std::begin(locks), std::end(locks), std::begin(m_locks));
    return Zcad::eOk;
}
