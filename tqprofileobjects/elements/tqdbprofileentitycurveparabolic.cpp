/*
 * Keeps a vertical curve as a TqGeParabola defined by start point, start grade, end grade and
 * projected length, and derives its end point, extremes and areas from these four on demand. The
 * setters that change one end work out a new set of defining values and hand them to the parabola,
 * so moving one end can also change a grade, the length or the other end's elevation. The six
 * locks are copied, filed and reported here, but the setters here do not consult them. Area
 * requests are clamped to the curve's stations, shifted, split where the curve crosses elevation 0
 * and summed part by part. Writing and reading a drawing must handle the same fields in the same
 * order.
 */
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileEntityCurveParabolic, L"TqDbProfileEntity", 3071,
                     L"TQDBPROFILEENTITYCURVEPARABOLIC",
                     {TqPf::kModuleName, L"Примитив профиля - Парабола", TqPf::kFillerTabs})

namespace {

// Read from the host's global tolerance at each call, so a change of that setting takes effect at
// once.
double parabolicTol() {
    return ZcGeContext::gTol.equalPoint();
}

// The area between one part of the curve and elevation 0, the part on one
// side of it: the rectangle to the end nearer 0, the triangle up to the
// chord and the segment between chord and curve, added or taken away by
// which way the part bends.
double parabolicPieceArea(const TqGeParabola& piece, bool crest) {
    const ZcGePoint2d q0 = piece.basePoint();
    const ZcGePoint2d q2 = piece.endPoint();
    const double run = std::fabs(q0.x - q2.x);
    const double triangle = std::fabs(q0.y - q2.y) * run / 2.0;
    const double length = piece.lengthProj();
    // A parabola and its chord enclose |g2 - g1| * L^2 / 12. For grades 0.1 and -0.1 over 60 that
    // is 0.2 * 3600 / 12 = 60.
    const double segment = std::fabs(piece.gradeOut() - piece.gradeIn()) * length * length / 12.0;
    // One negative end is enough to tell the side, because the caller has already cut the curve at
    // its crossings and the other end is then negative or 0.
    const bool below = q0.y < 0.0 || q2.y < 0.0;
    const double nearer = below ? std::max(q0.y, q2.y) : std::min(q0.y, q2.y);
    // A crest lies above its chord. Above elevation 0 that takes it farther from the zero line, so
    // the segment is added; below, it comes nearer and the segment is taken away. A sag is the
    // reverse.
    const bool add = (crest && !below) || (!crest && below);
    return run * std::fabs(nearer) + triangle + (add ? segment : -segment);
}

// The first crossing of elevation 0 strictly inside the part, as an offset
// from its start; false when there is none.
bool parabolicZeroCrossing(const TqGeParabola& piece, double& at) {
    const double y0 = piece.basePoint().y;
    const double g1 = piece.gradeIn();
    const double length = piece.lengthProj();
    // With x as the offset from the start, the elevation is a * x^2 + g1 * x + y0, and the grade
    // runs from g1 to g1 + 2 * a * length.
    const double a = (piece.gradeOut() - g1) / (2.0 * length);
    double roots[2];
    int count = 0;
    // Equal grades make the part a straight line, where the quadratic formula would divide by
    // zero. A level line gives no root at all.
    if (std::fabs(a) < 1e-300) {
        if (g1 != 0.0) roots[count++] = -y0 / g1;
    } else {
        const double disc = g1 * g1 - 4.0 * a * y0;
        if (disc < 0.0) return false;
        const double s = std::sqrt(disc);
        roots[count++] = (-g1 - s) / (2.0 * a);
        roots[count++] = (-g1 + s) / (2.0 * a);
        // A negative a (a crest) yields the larger root first, and the loop below must meet the
        // smaller one first. With y0 = -0.6, g1 = 0.04 and a = -0.0005 the formula gives 60, then
        // 20.
        if (roots[0] > roots[1]) std::swap(roots[0], roots[1]);
    }
    const double tol = parabolicTol();
    for (int i = 0; i < count; ++i) {
        // Roots at the ends are left out. A part that was cut at a crossing starts or ends on
        // elevation 0, and would otherwise be cut there again.
        if (roots[i] > tol && roots[i] < length - tol) {
            at = roots[i];
            return true;
        }
    }
    return false;
}

double parabolicAreaOf(const TqGeParabola& piece, bool crest, int depth) {
    double at = 0.0;
    // A parabola crosses a level line at most twice, so few cuts are needed; the depth limit ends
    // the recursion even if rounding keeps turning up crossings.
    if (depth < 4 && parabolicZeroCrossing(piece, at)) {
        const double length = piece.lengthProj();
        const ZcGePoint2d start = piece.basePoint();
        const ZcGePoint2d cut = piece.pointAtLengthProj(at);
        const ZcGePoint2d end = piece.endPoint();
        // On the zero line exactly, so that the parts meet it there.
        const ZcGePoint2d onZero(cut.x, 0.0);
        const TqGeParabola first(start, piece.pointAtLengthProj(at / 2.0), onZero);
        const TqGeParabola second(onZero, piece.pointAtLengthProj((at + length) / 2.0), end);
        // The crest flag of the whole curve holds for both parts, since cutting a parabola does
        // not change which way it bends.
        return parabolicAreaOf(first, crest, depth + 1) + parabolicAreaOf(second, crest, depth + 1);
    }
    return parabolicPieceArea(piece, crest);
}

}  // namespace

TqDbProfileEntityCurveParabolic::TqDbProfileEntityCurveParabolic(const ZcGePoint2d& start,
                                                                 double startGrade, double endGrade,
                                                                 double lengthProj)
    : m_parabola(start, startGrade, endGrade, lengthProj) {}

TqDbProfileEntityCurveParabolic::TqDbProfileEntityCurveParabolic(const ZcGePoint2d& p1,
                                                                 const ZcGePoint2d& pm,
                                                                 const ZcGePoint2d& p2)
    : m_parabola(p1.x > p2.x ? TqGeParabola(p2, pm, p1) : TqGeParabola(p1, pm, p2)) {}

TqDbProfileEntityCurveParabolic::TqDbProfileEntityCurveParabolic(const ZcGePoint2d& p,
                                                                 const ZcGeVector2d& v,
                                                                 const ZcGePoint2d& q)
    : m_parabola(ZcGePoint2d(0.0, 0.0), 0.0, 1.0, 1.0) {
    // With a vertical direction or both points at one station no slope can be formed, and the
    // default curve set above stays.
    if (v.x == 0.0 || q.x == p.x) return;
    const double atP = v.y / v.x;
    // The slope of a parabola's chord is the mean of its end grades, which gives the other grade.
    // From p = (0, 0) with slope 0.04 to q = (100, 1) the chord slope is 0.01, so the grade at q
    // is 0.02 - 0.04 = -0.02.
    const double atQ = 2.0 * (q.y - p.y) / (q.x - p.x) - atP;
    // Grades are rise over station whichever point comes first, so when q is the lower station the
    // two only change places and keep their signs.
    if (p.x < q.x)
        m_parabola.set(p, atP, atQ, q.x - p.x);
    else
        m_parabola.set(q, atQ, atP, p.x - q.x);
}

TqDbProfileEntityCurveParabolic::TqDbProfileEntityCurveParabolic(const TqGeParabola& parabola)
    : m_parabola(parabola) {}

// Copying goes through operator=, and clone() comes here, so a new member has to be added to
// operator= to survive either.
TqDbProfileEntityCurveParabolic::TqDbProfileEntityCurveParabolic(
    const TqDbProfileEntityCurveParabolic& other)
    : TqDbProfileEntity() {
    *this = other;
}

TqDbProfileEntityCurveParabolic& TqDbProfileEntityCurveParabolic::operator=(
    const TqDbProfileEntityCurveParabolic& other) {
    if (this == &other) return *this;
    TqDbProfileEntity::operator=(other);
    m_parabola = other.m_parabola;
    m_segmentCount = other.m_segmentCount;
    std::copy(std::begin(other.m_locks), std::end(other.m_locks), std::begin(m_locks));
    return *this;
}

TqDbProfileEntityCurveParabolic::~TqDbProfileEntityCurveParabolic() = default;

ZcRxObject* TqDbProfileEntityCurveParabolic::clone() const {
    return new TqDbProfileEntityCurveParabolic(*this);
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {67B1F49E-BF31-460D-8084-D8F9F73B08C1}
    *classId = CLSID{0x67B1F49E, 0xBF31, 0x460D, {0x80, 0x84, 0xD8, 0xF9, 0xF7, 0x3B, 0x08, 0xC1}};
    return Zcad::eOk;
}

TqGeParabola TqDbProfileEntityCurveParabolic::parabola() const {
    assertReadEnabled();
    return m_parabola;
}

// Replaces the curve whatever locks are set; the edits that honour them are the ones named
// ByBlockType.
void TqDbProfileEntityCurveParabolic::set(const TqGeParabola& parabola) {
    assertWriteEnabled();
    m_parabola = parabola;
}

void TqDbProfileEntityCurveParabolic::set(const ZcGePoint2d& start, double startGrade,
                                          double endGrade, double lengthProj) {
    assertWriteEnabled();
    m_parabola.set(start, startGrade, endGrade, lengthProj);
}

void TqDbProfileEntityCurveParabolic::setParabola(const TqGeParabola& parabola) {
    set(parabola);
}

std::int32_t TqDbProfileEntityCurveParabolic::segmentCount() const {
    assertReadEnabled();
    return m_segmentCount;
}

void TqDbProfileEntityCurveParabolic::setSegmentCount(std::int32_t count) {
    assertWriteEnabled();
    m_segmentCount = count;
}

bool TqDbProfileEntityCurveParabolic::blockByType(BlockType type) const {
    assertReadEnabled();
    // A value outside the six locks reads as not locked, and the array is not indexed with it.
    return type >= 0 && type < kBlockCount && m_locks[type];
}

// ---- The element's operations

double TqDbProfileEntityCurveParabolic::lengthProj() const {
    assertReadEnabled();
    return m_parabola.lengthProj();
}

double TqDbProfileEntityCurveParabolic::lengthFull() const {
    assertReadEnabled();
    return m_parabola.length();
}

ZcGePoint2d TqDbProfileEntityCurveParabolic::startStationElevation() const {
    return m_parabola.basePoint();
}

ZcGePoint2d TqDbProfileEntityCurveParabolic::endStationElevation() const {
    return m_parabola.endPoint();
}

// A refusal by the two-number overload leaves the curve as it was, and this form has no result to
// report it; call that overload directly when the outcome matters. The same goes for the end.
void TqDbProfileEntityCurveParabolic::setStartStationElevation(const ZcGePoint2d& point) {
    setStartStationElevation(point.x, point.y);
}

void TqDbProfileEntityCurveParabolic::setEndStationElevation(const ZcGePoint2d& point) {
    setEndStationElevation(point.x, point.y);
}

int TqDbProfileEntityCurveParabolic::setStartStationElevation(double station, double elevation) {
    assertWriteEnabled();
    const double d = station - m_parabola.basePoint().x;
    const double length = m_parabola.lengthProj();
    // At the end station no length would be left for the grades to change
    // over.
    if (!std::isfinite(d) || !std::isfinite(elevation) || d >= length - parabolicTol()) return 0;
    const double grade = m_parabola.gradeAtParam(d);
    // The end station and end grade stay, while the end elevation follows from the new start. For
    // start station 100, grades 0.04 and -0.02 and length 60, a start at 120 gives d = 20, grade
    // 0.04 - 0.06 * 20 / 60 = 0.02 and length 40. A station of 80 gives d = -20, grade 0.06 and
    // length 80.
    m_parabola.set(ZcGePoint2d(station, elevation), grade, m_parabola.gradeOut(), length - d);
    return 1;
}

int TqDbProfileEntityCurveParabolic::setEndStationElevation(double station, double elevation) {
    assertWriteEnabled();
    const ZcGePoint2d start = m_parabola.basePoint();
    const double n = station - start.x;
    if (!std::isfinite(n) || !std::isfinite(elevation) || !(n > 0.0)) return 0;
    // Both grades are worked out anew from the three points. Take start (0, 0), grades 0.04 and
    // -0.02 and length 60, which ends at 0.6 and passes (30, 0.75). Raising the end to 1.2 keeps
    // those two points and gives grades 0.03 and 0.01.
    m_parabola.set(start, m_parabola.pointAtLengthProj(n / 2.0), ZcGePoint2d(station, elevation));
    return 1;
}

int TqDbProfileEntityCurveParabolic::setStartStation(double station) {
    return setStartStationElevation(station, m_parabola.basePoint().y);
}

int TqDbProfileEntityCurveParabolic::setStartElevation(double elevation) {
    // The offset is 0 here, so grades and length stay and the whole curve moves up or down.
    return setStartStationElevation(m_parabola.basePoint().x, elevation);
}

int TqDbProfileEntityCurveParabolic::setEndStation(double station) {
    return setEndStationElevation(station, m_parabola.endPoint().y);
}

int TqDbProfileEntityCurveParabolic::setEndElevation(double elevation) {
    // The station is unchanged, so the start and the middle point hold and the curve bends to meet
    // the new end.
    return setEndStationElevation(m_parabola.endPoint().x, elevation);
}

double TqDbProfileEntityCurveParabolic::startGrade() const {
    return m_parabola.gradeIn();
}

double TqDbProfileEntityCurveParabolic::endGrade() const {
    return m_parabola.gradeOut();
}

int TqDbProfileEntityCurveParabolic::setStartGrade(double grade) {
    assertWriteEnabled();
    // The start point, the other grade and the length stay, so the end elevation moves by half the
    // grade change times the length: 0.01 more over 60 lifts the end by 0.3. The same holds for
    // the end grade.
    m_parabola.setGradeIn(grade);
    return 1;
}

int TqDbProfileEntityCurveParabolic::setEndGrade(double grade) {
    assertWriteEnabled();
    m_parabola.setGradeOut(grade);
    return 1;
}

namespace {

// The elevations the extremes are among: both ends, and the vertex when it
// lies on the curve.
template <class Pick>
double parabolicExtreme(const TqGeParabola& p, Pick&& pick) {
    double result = pick(p.basePoint().y, p.endPoint().y);
    const double g1 = p.gradeIn();
    const double g2 = p.gradeOut();
    // Equal grades have no vertex, and the division below would be by zero.
    if (g1 != g2) {
        // The grade reaches 0 at this offset. Grades 0.04 and -0.02 over 60 give 60 * 0.04 / 0.06
        // = 40; from elevation 0 the curve stands at 0.8 there, against 0 and 0.6 at its ends.
        const double at = p.lengthProj() * g1 / (g1 - g2);
        if (at >= 0.0 && at <= p.lengthProj()) result = pick(result, p.pointAtLengthProj(at).y);
    }
    return result;
}

}  // namespace

double TqDbProfileEntityCurveParabolic::minElevation() const {
    assertReadEnabled();
    return parabolicExtreme(m_parabola, [](double a, double b) { return std::min(a, b); });
}

double TqDbProfileEntityCurveParabolic::maxElevation() const {
    assertReadEnabled();
    return parabolicExtreme(m_parabola, [](double a, double b) { return std::max(a, b); });
}

void TqDbProfileEntityCurveParabolic::flip() {
    assertWriteEnabled();
}

int TqDbProfileEntityCurveParabolic::isOn(const ZcGePoint2d& point, int) const {
    assertReadEnabled();
    return m_parabola.closestPointTo(point, false).distanceTo(point) <= parabolicTol() ? 1 : 0;
}

bool TqDbProfileEntityCurveParabolic::isCrest() const {
    assertReadEnabled();
    // Equal grades count as no crest. For areaAt this makes no difference, since the segment
    // between chord and curve is then 0.
    return m_parabola.gradeIn() > m_parabola.gradeOut();
}

ZcGePoint2d TqDbProfileEntityCurveParabolic::middlePoint() const {
    assertReadEnabled();
    // Half of the projected length, which is in general not half of the arc length.
    return m_parabola.pointAtLengthProj(m_parabola.lengthProj() / 2.0);
}

ZcGePoint2d TqDbProfileEntityCurveParabolic::centerStationElevation() const {
    assertReadEnabled();
    // The normals at both ends are parallel for equal grades and never meet.
    if (m_parabola.gradeIn() == m_parabola.gradeOut())
        return ZcGePoint2d(TqGeParabola::kNoValue, TqGeParabola::kNoValue);
    return m_parabola.center();
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::pointByStation(double station,
                                                                  ZcGePoint2d& point) const {
    assertReadEnabled();
    const double x = station - m_parabola.basePoint().x;
    // The point is written before the range check, so it is filled in even when eInvalidInput
    // comes back.
    point = m_parabola.pointAtLengthProj(x);
    return x >= 0.0 && x <= m_parabola.lengthProj() ? Zcad::eOk : Zcad::eInvalidInput;
}

ZcGePoint2d TqDbProfileEntityCurveParabolic::pointAtStation(double station) const {
    return m_parabola.pointAtLengthProj(station - m_parabola.basePoint().x);
}

int TqDbProfileEntityCurveParabolic::compareDbl(const void* a, const void* b) {
    const double x = *static_cast<const double*>(a);
    const double y = *static_cast<const double*>(b);
    // Compared rather than subtracted, because a difference such as 0.3 would become 0 as an int
    // and make unequal values look equal.
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The clamp uses the curve's stations; the crossings of elevation 0 split
// the curve so that the part below counts positive.
double TqDbProfileEntityCurveParabolic::areaAt(double s1, double s2, double shift) const {
    assertReadEnabled();
    if (s1 == s2) return 0.0;
    // The order of the two stations does not affect the sign of the area.
    if (s1 > s2) std::swap(s1, s2);
    const double low = minStation();
    const double high = maxStation();
    // Written with negations so that a NaN station also ends here with 0.
    if (!(s1 < high) || !(s2 > low)) return 0.0;
    s1 = std::max(s1, low);
    s2 = std::min(s2, high);
    if (s1 == s2) return 0.0;
    ZcGePoint2d p1;
    ZcGePoint2d p2;
    ZcGePoint2d pm;
    // After the clamp a station can miss the curve only by rounding in the subtraction of the
    // start station, so the end point itself stands in.
    if (pointByStation(s1, p1) != Zcad::eOk) p1 = startStationElevation();
    if (pointByStation(s2, p2) != Zcad::eOk) p2 = endStationElevation();
    if (pointByStation((s1 + s2) / 2.0, pm) != Zcad::eOk) pm = pointAtStation((p1.x + p2.x) / 2.0);
    // The shift comes before the search for crossings, so the area is measured against elevation
    // -shift: a shift of -95 measures against elevation 95.
    p1.y += shift;
    p2.y += shift;
    pm.y += shift;
    // For points from a crest with start elevation -0.6, grades 0.04 and -0.02 and length 60, the
    // cut falls at offset 20. The part below gives 6 - 0.667 = 5.333, the part above 0 + 5.333,
    // together 10.667.
    return parabolicAreaOf(TqGeParabola(p1, pm, p2), isCrest(), 0);
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order is the style curve's data, the data of dwgOutFieldsWithoutBaseClass, then this
    // class's version and fields. dwgInFields reads in exactly this order, so a change here needs
    // the same change there.
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = dwgOutFieldsWithoutBaseClass(filer)) != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_parabola.basePoint());
    filer->writeDouble(m_parabola.gradeIn());
    filer->writeDouble(m_parabola.gradeOut());
    filer->writeDouble(m_parabola.lengthProj());
    // A negative count survives the round trip: -1 goes out as 4294967295 and the cast in
    // dwgInFields turns it back.
    filer->writeUInt32(static_cast<std::uint32_t>(m_segmentCount));
    // The locks are filed by position, so renumbering BlockType would change the meaning of locks
    // in existing drawings.
    for (bool lock : m_locks) filer->writeBool(lock);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = dwgInFieldsWithoutBaseClass(filer)) != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The values are read into locals and stored only once the filer reports success, so a failed
    // read leaves the parabola, count and locks as they were, though the base data has been read
    // by then.
    ZcGePoint2d start;
    double g1 = 0.0;
    double g2 = 0.0;
    double length = 0.0;
    std::uint32_t count = 0;
    bool locks[kBlockCount] = {};
    filer->readPoint2d(&start);
    filer->readDouble(&g1);
    filer->readDouble(&g2);
    filer->readDouble(&length);
    filer->readUInt32(&count);
    for (bool& lock : locks) filer->readBool(&lock);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_parabola.set(start, g1, g2, length);
    m_segmentCount = static_cast<std::int32_t>(count);
    std::copy(std::begin(locks), std::end(locks), std::begin(m_locks));
    return Zcad::eOk;
}
