/*
 * Keeps, edits, measures and files a vertical curve made of two parabolas joined at one point. The
 * start point, three grades and two lengths are the whole shape; the joint, the end and both
 * parabolas are worked out from them on each call, so no derived value can go stale. Moving the
 * start or the end builds a new first half and hands it with the end point to set, which solves
 * the end grade and refuses an unusable end before changing a field. The grade setters and the
 * other set write fields directly, so the end point follows from what they store. Geometry is in
 * station and elevation; sampling opens the owner view to turn it into drawing points. The two
 * filers must keep the same field order.
 */
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileEntityCurveAsymmetric, L"TqDbProfileEntity", 3071,
                     L"TQDBPROFILEENTITYCURVEASYMMETRIC",
                     {TqPf::kModuleName, L"Примитив профиля - Асимметричная параболя",
                      TqPf::kFillerTabs})

namespace {

// Read from the host's global tolerance at each call, so a change of that setting takes effect at
// once.
double asymmetricTol() {
    return ZcGeContext::gTol.equalPoint();
}

// Whether the stations increase strictly from point to point.
bool asymmetricIncreasing(std::initializer_list<ZcGePoint2d> points) {
    // Null marks the first point, which has no predecessor to be compared with; a single finite
    // point therefore passes.
    const ZcGePoint2d* previous = nullptr;
    for (const ZcGePoint2d& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        // Equal stations fail as well as falling ones, because a half between them would have no
        // length to divide by.
        if (previous && !(p.x > previous->x)) return false;
        previous = &p;
    }
    return true;
}

// Only the station decides the order, so the elevations play no part in which point becomes the
// start, the joint or the end.
void asymmetricSortByStation(ZcGePoint2d* points, int count) {
    std::sort(points, points + count,
              [](const ZcGePoint2d& a, const ZcGePoint2d& b) { return a.x < b.x; });
}

// The offset of a half's vertex (its point of zero grade) when it lies
// within the half; false otherwise and for equal grades.
bool asymmetricVertex(const TqGeParabola& half, ZcGePoint2d& vertex) {
    const double g1 = half.gradeIn();
    const double g2 = half.gradeOut();
    // Equal grades make the half a straight line, and the division below would be by zero.
    if (g1 == g2) return false;
    const double length = half.lengthProj();
    // The grade changes evenly with station, so it reaches zero at this offset. With grades -0.02
    // and 0.03 over 100, the offset is 0.02 * 100 / 0.05 = 40.
    const double t = -g1 * length / (g2 - g1);
    // The bounds are ordered by min and max so that a negative length works too, and the negated
    // test also rejects a result that is not a number. The caller's vertex is left untouched on
    // failure.
    if (!(t >= std::min(0.0, length) && t <= std::max(0.0, length))) return false;
    vertex = half.pointAtLengthProj(t);
    return true;
}

// Between its ends a parabola turns only at its vertex, so the three end elevations and the
// vertices inside the halves are enough to find the extreme. The caller passes min or max as pick.
template <class Pick>
double asymmetricExtreme(const TqDbProfileEntityCurveAsymmetric& c, Pick&& pick) {
    double result =
        pick(pick(c.startStationElevation().y, c.shiftPoint().y), c.endStationElevation().y);
    ZcGePoint2d vertex;
    if (asymmetricVertex(c.parabola1(), vertex)) result = pick(result, vertex.y);
    if (asymmetricVertex(c.parabola2(), vertex)) result = pick(result, vertex.y);
    return result;
}

}  // namespace

TqDbProfileEntityCurveAsymmetric::TqDbProfileEntityCurveAsymmetric() = default;

// Stores the values as they come, without the checks that set makes on an end point; the joint and
// the end follow from them.
TqDbProfileEntityCurveAsymmetric::TqDbProfileEntityCurveAsymmetric(
    const ZcGePoint2d& start, double startGrade, double shiftGrade, double endGrade,
    double lengthProj1, double lengthProj2)
    : m_start(start),
      m_startGrade(startGrade),
      m_shiftGrade(shiftGrade),
      m_endGrade(endGrade),
      m_lengthProj1(lengthProj1),
      m_lengthProj2(lengthProj2) {}

TqDbProfileEntityCurveAsymmetric::TqDbProfileEntityCurveAsymmetric(const ZcGePoint2d& p1,
                                                                   const ZcGePoint2d& p2,
                                                                   const ZcGePoint2d& p3,
                                                                   const ZcGePoint2d& p4) {
    ZcGePoint2d q[4] = {p1, p2, p3, p4};
    asymmetricSortByStation(q, 4);
    // Equal stations leave the three-point parabola without a solution and
    // the second half without length: the default element stays.
    if (!asymmetricIncreasing({q[0], q[1], q[2], q[3]})) return;
    set(TqGeParabola(q[0], q[1], q[2]), q[3]);
}

TqDbProfileEntityCurveAsymmetric::TqDbProfileEntityCurveAsymmetric(const ZcGePoint2d& start,
                                                                   const ZcGeVector2d& direction,
                                                                   const ZcGePoint2d& p2,
                                                                   const ZcGePoint2d& p3) {
    ZcGePoint2d q[3] = {start, p2, p3};
    // The point named start is sorted with the others, so the direction's grade applies at
    // whichever point has the lowest station.
    asymmetricSortByStation(q, 3);
    if (!asymmetricIncreasing({q[0], q[1], q[2]})) return;
    TqGeParabola first;
    if (direction.x != 0.0) {
        const double grade = direction.y / direction.x;
        // The mean of a parabola's two end grades equals the slope of its chord, which gives the
        // outgoing grade. From (0, 0) with grade 0.02 to (100, 5) it is 2 * 0.05 - 0.02 = 0.08,
        // and the rise 0.02 * 100 + 0.06 * 100 / 2 is 5 again.
        first.set(q[0], grade, 2.0 * (q[1].y - q[0].y) / (q[1].x - q[0].x) - grade,
                  q[1].x - q[0].x);
    }
    set(first, q[2]);
}

TqDbProfileEntityCurveAsymmetric::TqDbProfileEntityCurveAsymmetric(const TqGeParabola& first,
                                                                   const ZcGePoint2d& end) {
    set(first, end);
}

// Turns the length and end grade into an end point so that set can check it, and set then solves
// the same end grade back. Leaving at 0.08 over 50 and arriving at 0.02 rises 4 - 1.5 = 2.5, and 2
// * 2.5 / 50 - 0.08 is 0.02.
TqDbProfileEntityCurveAsymmetric::TqDbProfileEntityCurveAsymmetric(const TqGeParabola& first,
                                                                   double lengthProj2,
                                                                   double endGrade) {
    const ZcGePoint2d joint = first.endPoint();
    const double out = first.gradeOut();
    set(first, ZcGePoint2d(joint.x + lengthProj2,
                           joint.y + out * lengthProj2 + (endGrade - out) * lengthProj2 / 2.0));
}

// The base is default-constructed and its state then copied by the assignment, which keeps the
// copying in one place.
TqDbProfileEntityCurveAsymmetric::TqDbProfileEntityCurveAsymmetric(
    const TqDbProfileEntityCurveAsymmetric& other)
    : TqDbProfileEntity() {
    *this = other;
}

// clone and the copy constructor both come through here, so a new stored field must be added here
// as well as to both filers.
TqDbProfileEntityCurveAsymmetric& TqDbProfileEntityCurveAsymmetric::operator=(
    const TqDbProfileEntityCurveAsymmetric& other) {
    if (this == &other) return *this;
    TqDbProfileEntity::operator=(other);
    m_start = other.m_start;
    m_startGrade = other.m_startGrade;
    m_shiftGrade = other.m_shiftGrade;
    m_endGrade = other.m_endGrade;
    m_lengthProj1 = other.m_lengthProj1;
    m_lengthProj2 = other.m_lengthProj2;
    m_segmentCount = other.m_segmentCount;
    return *this;
}

TqDbProfileEntityCurveAsymmetric::~TqDbProfileEntityCurveAsymmetric() = default;

// The copy is allocated with new and belongs to the caller.
ZcRxObject* TqDbProfileEntityCurveAsymmetric::clone() const {
    return new TqDbProfileEntityCurveAsymmetric(*this);
}

// The identifier is a constant of the class, the same for every object; a null pointer gives
// eInvalidInput.
Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {F7D47FE9-3FDB-4D16-B035-41CE9541C998}
    *classId = CLSID{0xF7D47FE9, 0x3FDB, 0x4D16, {0xB0, 0x35, 0x41, 0xCE, 0x95, 0x41, 0xC9, 0x98}};
    return Zcad::eOk;
}

// ---- The geometry

int TqDbProfileEntityCurveAsymmetric::set(const TqGeParabola& first, const ZcGePoint2d& end) {
    assertWriteEnabled();
    const ZcGePoint2d base = first.basePoint();
    const double length = first.lengthProj();
    // All checks come before the first assignment, so a refusal leaves the curve as it was. The
    // negated comparison also refuses a base or length that is not a number.
    if (!std::isfinite(end.x) || !std::isfinite(end.y) || !(end.x > base.x + length)) return 0;
    m_start = base;
    m_startGrade = first.gradeAtParam(0.0);
    m_shiftGrade = first.gradeAtParam(length);
    m_lengthProj1 = length;
    // shiftPoint reads the start, both grades and the first length, so those four must already
    // hold their new values here.
    const ZcGePoint2d shift = shiftPoint();
    m_lengthProj2 = end.x - shift.x;
    // The second half leaves the shift point with the first half's end
    // grade and ends at the point.
    const double leaving = m_shiftGrade * (length < 0.0 ? -1.0 : 1.0);
    // The chord rule again, solved for the arriving grade. From a joint at (100, 5) left at 0.08
    // to an end at (150, 7.5) it gives 2 * 2.5 / 50 - 0.08 = 0.02. The division is sound because
    // the end was checked to lie beyond the joint.
    m_endGrade = 2.0 * (end.y - shift.y) / m_lengthProj2 - leaving;
    return 1;
}

// Unlike the other set, this one refuses nothing and solves nothing: the end point is whatever the
// given length and grade lead to.
void TqDbProfileEntityCurveAsymmetric::set(const TqGeParabola& first, double lengthProj2,
                                           double endGrade) {
    assertWriteEnabled();
    m_start = first.basePoint();
    m_startGrade = first.gradeAtParam(0.0);
    m_shiftGrade = first.gradeAtParam(first.lengthProj());
    m_lengthProj1 = first.lengthProj();
    m_lengthProj2 = lengthProj2;
    m_endGrade = endGrade;
}

// Built anew from the fields on each call, so changing the returned parabola does not change the
// curve.
TqGeParabola TqDbProfileEntityCurveAsymmetric::parabola1() const {
    return TqGeParabola(m_start, m_startGrade, m_shiftGrade, m_lengthProj1);
}

// Starts from the derived joint with the same stored grade that ends the first half, which is what
// keeps the two halves tangent.
TqGeParabola TqDbProfileEntityCurveAsymmetric::parabola2() const {
    return TqGeParabola(shiftPoint(), m_shiftGrade, m_endGrade, m_lengthProj2);
}

// The rise is the start grade over the length plus half the grade change over it. The default
// element has its joint at (1, 0.25).
ZcGePoint2d TqDbProfileEntityCurveAsymmetric::shiftPoint() const {
    return ZcGePoint2d(m_start.x + m_lengthProj1,
                       m_start.y + m_startGrade * m_lengthProj1 +
                           (m_shiftGrade - m_startGrade) * m_lengthProj1 / 2.0);
}

double TqDbProfileEntityCurveAsymmetric::shiftGrade() const {
    return m_shiftGrade;
}

double TqDbProfileEntityCurveAsymmetric::lengthProj() const {
    assertReadEnabled();
    return m_lengthProj1 + m_lengthProj2;
}

double TqDbProfileEntityCurveAsymmetric::lengthProj1() const {
    assertReadEnabled();
    return m_lengthProj1;
}

double TqDbProfileEntityCurveAsymmetric::lengthProj2() const {
    assertReadEnabled();
    return m_lengthProj2;
}

// Measured along the curve in station and elevation, unlike lengthProj, which is the distance
// along the stations.
double TqDbProfileEntityCurveAsymmetric::lengthFull() const {
    assertReadEnabled();
    return parabola1().length() + parabola2().length();
}

std::int32_t TqDbProfileEntityCurveAsymmetric::segmentCount() const {
    assertReadEnabled();
    return m_segmentCount;
}

void TqDbProfileEntityCurveAsymmetric::setSegmentCount(std::int32_t count) {
    assertWriteEnabled();
    m_segmentCount = count;
}

// ---- The element's operations

ZcGePoint2d TqDbProfileEntityCurveAsymmetric::startStationElevation() const {
    return m_start;
}

// The end is not stored, so every change to the start, a grade or a length moves it unless the
// caller rebuilds through set. The default element ends at (2, 1): 0.25 + 0.5 + 0.25.
ZcGePoint2d TqDbProfileEntityCurveAsymmetric::endStationElevation() const {
    const ZcGePoint2d shift = shiftPoint();
    return ZcGePoint2d(
        shift.x + m_lengthProj2,
        shift.y + m_shiftGrade * m_lengthProj2 + (m_endGrade - m_shiftGrade) * m_lengthProj2 / 2.0);
}

void TqDbProfileEntityCurveAsymmetric::setStartStationElevation(const ZcGePoint2d& point) {
    setStartStationElevation(point.x, point.y);
}

void TqDbProfileEntityCurveAsymmetric::setEndStationElevation(const ZcGePoint2d& point) {
    setEndStationElevation(point.x, point.y);
}

int TqDbProfileEntityCurveAsymmetric::setStartStationElevation(double station, double elevation) {
    assertWriteEnabled();
    if (!std::isfinite(station) || !std::isfinite(elevation)) return 0;
    const double d = station - m_start.x;
    const double l1 = m_lengthProj1;
    const double l2 = m_lengthProj2;
    if (d >= l1 + l2) return 0;
    // Taken before set overwrites the fields it is derived from; both branches below rebuild the
    // curve to this old end.
    const ZcGePoint2d end = endStationElevation();
    // The grade at the new start is read off the first half's even change. With grades 0.02 to
    // 0.08 over 100, a start moved on by 40 gets 0.044 and leaves 60; one moved back by 50 gets
    // -0.01 and a length of 150.
    if (d < l1) {
        // The first half cut or continued back to the new start; the shift
        // station stays.
        const TqGeParabola first(ZcGePoint2d(station, elevation),
                                 m_startGrade + (m_shiftGrade - m_startGrade) * d / l1,
                                 m_shiftGrade, l1 - d);
        // The given elevation may lie off the old curve; the joint then shifts with it, and set
        // solves a new end grade to still reach the old end.
        return set(first, end);
    }
    // Within the second half: its piece from the new start to halfway to
    // the end becomes the first half.
    const double c = (d - l1 + l2) / 2.0;
    // This offset is counted from the joint. With halves of 100 and 50 and a start moved on by
    // 120, it is (20 + 50) / 2 = 35, so the new joint lies 135 from the old start.
    if (!(c >= std::min(0.0, l2) && c <= std::max(0.0, l2))) return 0;
    const TqGeParabola second = parabola2();
    // The trimming is done on a local element, so a refusal by either of its setters returns 0
    // with this curve still untouched.
    TqDbProfileEntityCurveParabolic piece(second);
    const ZcGePoint2d half = second.pointAtLengthProj(c);
    if (!piece.setEndStationElevation(half.x, half.y)) return 0;
    if (!piece.setStartStationElevation(station, elevation)) return 0;
    return set(piece.parabola(), end);
}

int TqDbProfileEntityCurveAsymmetric::setEndStationElevation(double station, double elevation) {
    assertWriteEnabled();
    if (!std::isfinite(station) || !std::isfinite(elevation)) return 0;
    const double d = station - m_start.x;
    if (!(d > 0.0)) return 0;
    // A new end exactly at the joint takes the halving path below, since the second half would
    // otherwise have no length.
    if (d > m_lengthProj1) return set(parabola1(), ZcGePoint2d(station, elevation));
    // The shift point halfway between the start and the new end, on the
    // first half as it was.
    const double half = d / 2.0;
    // With a first half of 100 going from 0.02 to 0.08, an end moved to 60 puts the joint at 30
    // with grade 0.038.
    const TqGeParabola first(m_start, m_startGrade, parabola1().gradeAtParam(half), half);
    return set(first, ZcGePoint2d(station, elevation));
}

int TqDbProfileEntityCurveAsymmetric::setStartStation(double station) {
    return setStartStationElevation(station, m_start.y);
}

// The station stays, so the first half keeps its grades and length and moves up or down whole,
// while the end stays put. Raising the start by 1 with a second half of 50 lowers the end grade by
// 2 / 50 = 0.04.
int TqDbProfileEntityCurveAsymmetric::setStartElevation(double elevation) {
    return setStartStationElevation(m_start.x, elevation);
}

// The end elevation is worked out before the change, so the end moves level to the new station.
int TqDbProfileEntityCurveAsymmetric::setEndStation(double station) {
    return setEndStationElevation(station, endStationElevation().y);
}

int TqDbProfileEntityCurveAsymmetric::setEndElevation(double elevation) {
    return setEndStationElevation(endStationElevation().x, elevation);
}

double TqDbProfileEntityCurveAsymmetric::startGrade() const {
    return m_startGrade;
}

double TqDbProfileEntityCurveAsymmetric::endGrade() const {
    return m_endGrade;
}

// The start and both lengths stay, so the joint and the end rise by half the grade change times
// the first length: 0.02 more over 100 lifts both by 1.
int TqDbProfileEntityCurveAsymmetric::setStartGrade(double grade) {
    assertWriteEnabled();
    m_startGrade = grade;
    return 1;
}

// Leaves the first half and the joint alone; only the end elevation moves, by half the grade
// change times the second length.
int TqDbProfileEntityCurveAsymmetric::setEndGrade(double grade) {
    assertWriteEnabled();
    m_endGrade = grade;
    return 1;
}

double TqDbProfileEntityCurveAsymmetric::minElevation() const {
    assertReadEnabled();
    return asymmetricExtreme(*this, [](double a, double b) { return std::min(a, b); });
}

double TqDbProfileEntityCurveAsymmetric::maxElevation() const {
    assertReadEnabled();
    return asymmetricExtreme(*this, [](double a, double b) { return std::max(a, b); });
}

void TqDbProfileEntityCurveAsymmetric::flip() {
    assertWriteEnabled();
}

// The distance is the straight one to the nearest point of a half, not the difference in elevation
// at the station, and a distance equal to the tolerance still counts.
int TqDbProfileEntityCurveAsymmetric::isOn(const ZcGePoint2d& point, int) const {
    assertReadEnabled();
    const double tol = asymmetricTol();
    for (const TqGeParabola& half : {parabola1(), parabola2()})
        if (half.closestPointTo(point, false).distanceTo(point) <= tol) return 1;
    return 0;
}

double TqDbProfileEntityCurveAsymmetric::areaAt(double s1, double s2, double shift) const {
    assertReadEnabled();
    if (s1 == s2) return 0.0;
    // The stations may come in either order and give the same area.
    if (s1 > s2) std::swap(s1, s2);
    const double low = m_start.x;
    const double high = endStationElevation().x;
    if (s1 >= high || s2 <= low) return 0.0;
    const double s = std::max(s1, low);
    const double e = std::min(s2, high);
    if (s == e) return 0.0;
    // Clamping the joint into the range lets one split serve every case. For a curve from 0 to 150
    // with its joint at 100, the range 80 to 200 becomes 80 to 100 and 100 to 150, while 110 to
    // 120 gives a split at 110 and uses the second half alone. The shift argument has no part in
    // this; it is passed on to both areas.
    const double m = std::clamp(shiftPoint().x, s, e);
    double area = 0.0;
    if (s < m) area += TqDbProfileEntityCurveParabolic(parabola1()).areaAt(s, m, shift);
    if (e > m) area += TqDbProfileEntityCurveParabolic(parabola2()).areaAt(m, e, shift);
    return area;
}

ZcGePoint2d TqDbProfileEntityCurveAsymmetric::pointAtStation(double station) const {
    // The joint itself is taken from the first half. Stations outside the curve are not refused:
    // they go to the nearer end's half with an offset below zero or beyond its length.
    const TqGeParabola half = station <= shiftPoint().x ? parabola1() : parabola2();
    return half.pointAtLengthProj(station - half.basePoint().x);
}

void TqDbProfileEntityCurveAsymmetric::sampleHalfInDrawing(const TqGeParabola& half, int count,
                                                           ZcGePoint3dArray& points) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    if (view.openStatus() != Zcad::eOk) return;
    // Cleared only once the view is open, so a failed open leaves the caller's points in place.
    points.removeAll();
    ZcGePoint2dArray sampled;
    half.getSamplePointsProj(count, sampled);
    for (const ZcGePoint2d& p : sampled) points.append(view->transToAcad(p, false));
}

void TqDbProfileEntityCurveAsymmetric::getSampleAcadPointsFormParabola1ByProj(
    int count, ZcGePoint3dArray& points) const {
    sampleHalfInDrawing(parabola1(), count, points);
}

void TqDbProfileEntityCurveAsymmetric::getSampleAcadPointsFormParabola2ByProj(
    int count, ZcGePoint3dArray& points) const {
    sampleHalfInDrawing(parabola2(), count, points);
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The base data goes out in two steps, the style curve's fields and then those of
    // dwgOutFieldsWithoutBaseClass; the reader takes them in the same two steps.
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = dwgOutFieldsWithoutBaseClass(filer)) != Zcad::eOk) return es;
    // The version stands before the fields so that the reader can refuse a layout it does not know
    // before reading any of them.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_start);
    filer->writeDouble(m_startGrade);
    filer->writeDouble(m_shiftGrade);
    filer->writeDouble(m_endGrade);
    filer->writeDouble(m_lengthProj1);
    filer->writeDouble(m_lengthProj2);
    filer->writeUInt32(static_cast<std::uint32_t>(m_segmentCount));
    // The single writes are not checked one by one; the filer's status at the end answers for
    // them.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = dwgInFieldsWithoutBaseClass(filer)) != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The fields are read into locals and copied over only after the filer reports success, so a
    // failed read leaves this class's geometry and segment count as they were. The base data has
    // already been replaced by then.
    ZcGePoint2d start;
    double values[5] = {};
    std::uint32_t count = 0;
    filer->readPoint2d(&start);
    // The order is that of the writer: start, shift and end grade, then the first and second
    // length. Each accepted version is read in this one layout.
    for (double& v : values) filer->readDouble(&v);
    filer->readUInt32(&count);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_start = start;
    m_startGrade = values[0];
    m_shiftGrade = values[1];
    m_endGrade = values[2];
    m_lengthProj1 = values[3];
    m_lengthProj2 = values[4];
    m_segmentCount = static_cast<std::int32_t>(count);
    return Zcad::eOk;
}
