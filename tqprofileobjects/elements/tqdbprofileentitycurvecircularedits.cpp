// The edit locks of the circular vertical curve and the constrained edits
// they choose between. Each setter changes one quantity and keeps the locked
// ones through one primitive edit on the curve's circle; an edit that finds
// no arc, or would divide by zero, changes nothing and answers false.
#include <cmath>

#include "tqbase/tqbsfunctions.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

constexpr double kEditsHalfPi = 1.5707963267948966;

// The unit vector, or false for one without a direction.
bool circularEditUnit(const ZcGeVector2d& v, ZcGeVector2d& unit) {
    // Written as a negated comparison so that a length that is not a number fails too. The output
    // is untouched on failure.
    const double length = v.length();
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    unit = v / length;
    return true;
}

}  // namespace

// ---- Locks

void TqDbProfileEntityCurveCircular::setBlockByType(BlockType type, bool on) {
    // A type out of range sets nothing, but the implied locks are worked out again either way, and
    // after the write so that they see the new state.
    assertWriteEnabled();
    if (type >= 0 && type < kBlockCount) m_locks[type] = on;
    applyImpliedLocks();
}

// Answers 1 when the length may be edited and 0 when its own lock or the others fix it. Two held
// ends fix it, and so does a radius with both grades: radius 1000 with grades 0 and 0.75 (sine
// 0.6) gives 600.
int TqDbProfileEntityCurveCircular::enableLengthProj() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.L) return 0;
    return (k.S && k.E) || (k.R && k.Gs && k.Ge) ? 0 : 1;
}

// Two points and a tangent at one of them define one circle, and so do a length and both grades:
// 600 between grades 0 and 0.75 leaves only radius 1000.
int TqDbProfileEntityCurveCircular::enableRadius() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.R) return 0;
    return (k.S && k.E && (k.Gs || k.Ge)) || (k.L && k.Gs && k.Ge) ? 0 : 1;
}

// The start station follows from a held end once the length is known, either by its own lock or
// through the radius and both grades. With the end free the whole curve can still move.
int TqDbProfileEntityCurveCircular::enableStartStation() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.S) return 0;
    return k.E && (k.L || (k.R && k.Gs && k.Ge)) ? 0 : 1;
}

int TqDbProfileEntityCurveCircular::enableEndStation() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.E) return 0;
    return k.S && (k.L || (k.R && k.Gs && k.Ge)) ? 0 : 1;
}

// With both grades held, an elevation can change only by moving the whole curve, and
// setElevationByBlockType does that only with the radius held and the other end free. The last
// condition lets just that case through.
int TqDbProfileEntityCurveCircular::enableStartElevation() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.S) return 0;
    return (k.L && k.R && k.E) || (k.Gs && k.Ge && !(k.R && !k.E)) ? 0 : 1;
}

int TqDbProfileEntityCurveCircular::enableEndElevation() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.E) return 0;
    return (k.L && k.R && k.S) || (k.Gs && k.Ge && !(k.R && !k.S)) ? 0 : 1;
}

// Two held ends leave one degree of freedom, which a radius or the other grade uses up. Length,
// radius and the other grade together fix this grade as well.
int TqDbProfileEntityCurveCircular::enableStartGrade() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.Gs) return 0;
    return (k.S && k.E && (k.R || k.Ge)) || (k.L && k.R && k.Ge) ? 0 : 1;
}

int TqDbProfileEntityCurveCircular::enableEndGrade() const {
    assertReadEnabled();
    const Locks k = locks();
    if (k.Ge) return 0;
    return (k.S && k.E && (k.R || k.Gs)) || (k.L && k.R && k.Gs) ? 0 : 1;
}

TqDbProfileEntityCurveCircular::Locks TqDbProfileEntityCurveCircular::locks() const {
    // The values are given by position, so their order has to match the fields of Locks; a swap
    // would compile without a word.
    return Locks{m_locks[kBlockLengthProj], m_locks[kBlockRadius],     m_locks[kBlockStartPoint],
                 m_locks[kBlockEndPoint],   m_locks[kBlockStartGrade], m_locks[kBlockEndGrade]};
}

// ---- Shapes the edits share

ZcGeCircArc2d TqDbProfileEntityCurveCircular::halfCircle() const {
    // The half of the circle the curve lies on: the upper one for a crest, the lower one
    // otherwise. For a crest with centre (100, 50) and radius 10 it runs through (90, 50), (100,
    // 60) and (110, 50). Using half a circle is what gives a station a single elevation.
    const double r = radius();
    const ZcGeVector2d across(r, 0.0);
    const ZcGeVector2d up(0.0, isCrest() ? r : -r);
    return ZcGeCircArc2d(m_center - across, m_center + up, m_center + across);
}

// A crest with centre (100, 0) and radius 50 answers elevation 40 for station 130, and false for
// station 160, which lies beyond the circle. The result depends on the current ends and centre, so
// callers that change the radius move the points first.
bool TqDbProfileEntityCurveCircular::halfCircleAtStation(double station, ZcGePoint2d& point) const {
    if (!(radius() > 0.0) || !std::isfinite(station)) return false;
    const ZcGeLine2d vertical(ZcGePoint2d(station, 0.0), ZcGeVector2d(0.0, 1.0));
    int count = 0;
    ZcGePoint2d p1;
    ZcGePoint2d p2;
    if (!halfCircle().intersectWith(vertical, count, p1, p2) || count < 1) return false;
    point = p1;
    return true;
}

void TqDbProfileEntityCurveCircular::shiftBy(const ZcGeVector2d& shift) {
    m_start += shift;
    m_end += shift;
    m_center += shift;
}

// Taken before an edit overwrites the points, so that restore can undo it when a later step finds
// no arc. The locks are not part of it.
TqDbProfileEntityCurveCircular::Shape TqDbProfileEntityCurveCircular::shape() const {
    return Shape{m_start, m_end, m_center, m_clockwise};
}

void TqDbProfileEntityCurveCircular::restore(const Shape& shape) {
    m_start = shape.start;
    m_end = shape.end;
    m_center = shape.center;
    m_clockwise = shape.clockwise;
}

// The tangents are treated as endless lines, so the meeting point may lie far from the arc.
// Parallel tangents, as at the ends of a half circle, have none and answer false.
bool TqDbProfileEntityCurveCircular::tangentsMeet(ZcGePoint2d& meet) const {
    if ((m_start - m_center).isZeroLength() || (m_end - m_center).isZeroLength()) return false;
    const ZcGeLine2d atStart(m_start, (m_start - m_center).perpVector());
    const ZcGeLine2d atEnd(m_end, (m_end - m_center).perpVector());
    return atStart.intersectWith(atEnd, meet);
}

// ---- Primitive edits

bool TqDbProfileEntityCurveCircular::setRadiusFixProj(double radius) {
    assertWriteEnabled();
    // A radius of 0 would put both ends on the centre.
    if (!std::isfinite(radius) || radius == 0.0) return false;
    const Shape old = shape();
    ZcGeVector2d us;
    ZcGeVector2d ue;
    if (!circularEditUnit(m_start - m_center, us) || !circularEditUnit(m_end - m_center, ue))
        return false;
    // The ends go to the new radius first because halfCircleAtStation reads the radius from the
    // curve itself. They are then put back to their old stations, with the centre unmoved: about
    // (0, 0), an end at (30, 40) on radius 50 goes to (30, 16) for radius 34. Radius 20 does not
    // reach station 30 and fails.
    m_start = m_center + us * radius;
    m_end = m_center + ue * radius;
    // A negative radius throws both ends across the centre and turns a crest into a sag. Ends at
    // stations -30 and 30 land at 30 and -30, so swapping them and reversing the turn keeps the
    // direction of travel.
    if (radius < 0.0) {
        std::swap(m_start, m_end);
        m_clockwise = !m_clockwise;
    }
    ZcGePoint2d start;
    ZcGePoint2d end;
    if (!halfCircleAtStation(old.start.x, start) || !halfCircleAtStation(old.end.x, end)) {
        restore(old);
        return false;
    }
    m_start = start;
    m_end = end;
    return true;
}

// Spreads the new length evenly about the middle station of the old ends, with circle and radius
// kept and both grades free to change. A kept end is then brought back by shifting the whole
// curve; if both flags are set, the end wins.
bool TqDbProfileEntityCurveCircular::setProjectionLengthByFixRadius(double length, bool keepStart,
                                                                    bool keepEnd) {
    assertWriteEnabled();
    if (!std::isfinite(length)) return false;
    const ZcGePoint2d rightEnd = m_center + ZcGeVector2d(radius(), 0.0);
    bool fallback = false;
    ZcGePoint2d q1;
    // When the right point falls off the circle, the arc starts from the circle's rightmost point
    // instead. With centre station 0, radius 50, ends at 10 and 40 and length 60, the right point
    // would be 55, so 50 and -10 are taken.
    if (!halfCircleAtStation((m_start.x + m_end.x) / 2.0 + length / 2.0, q1)) {
        q1 = rightEnd;
        fallback = true;
    }
    ZcGePoint2d q2;
    if (!halfCircleAtStation(q1.x - length, q2)) {
        // The rightmost point has been tried already, so the length does not fit on this half
        // circle at all.
        if (fallback) return false;
        q1 = rightEnd;
        if (!halfCircleAtStation(q1.x - length, q2)) return false;
    }
    // The first point found has the higher station, so it becomes the end on a rising curve and
    // the start on a falling one.
    const bool increasing = m_end.x > m_start.x;
    const ZcGePoint2d start = increasing ? q2 : q1;
    const ZcGePoint2d end = increasing ? q1 : q2;
    ZcGeVector2d d(0.0, 0.0);
    if (keepStart) d = m_start - start;
    if (keepEnd) d = m_end - end;
    m_start = start + d;
    m_end = end + d;
    m_center += d;
    return true;
}

// Slides one end along the unchanged circle while the other keeps its grade; fromStart means the
// start is the one kept. With ends at stations 0 and 100 and a length of 80, the end goes to 80.
// With shiftBack the whole curve then moves by 20, so the end is back at 100 and the start stands
// at 20.
bool TqDbProfileEntityCurveCircular::setProjectionLengthByGradeFixRadius(double length,
                                                                         bool fromStart,
                                                                         bool shiftBack) {
    assertWriteEnabled();
    if (!std::isfinite(length)) return false;
    const bool increasing = m_end.x > m_start.x;
    const double target = increasing ? (fromStart ? m_start.x + length : m_end.x - length)
                                     : (fromStart ? m_start.x - length : m_end.x + length);
    ZcGePoint2d p;
    if (!halfCircleAtStation(target, p)) return false;
    if (fromStart) {
        if (!shiftBack) {
            m_end = p;
        } else {
            // The slid end needs no write of its own: after this shift it would land exactly where
            // the member already is.
            const ZcGeVector2d d = m_end - p;
            m_start += d;
            m_center += d;
        }
    } else if (!shiftBack) {
        m_start = p;
    } else {
        const ZcGeVector2d d = m_start - p;
        m_end += d;
        m_center += d;
    }
    return true;
}

// Keeps the projected length and the grade at one end. That end moves along its radius vector,
// which leaves its tangent alone, and the curve is shifted to put it back in place; the other end
// is then looked up on the new circle at its old station.
bool TqDbProfileEntityCurveCircular::setRadiusByGradeFixLength(double radius, bool atStart,
                                                               bool shiftBack) {
    assertWriteEnabled();
    if (!std::isfinite(radius) || radius == 0.0) return false;
    const Shape old = shape();
    ZcGeVector2d us;
    ZcGeVector2d ue;
    if (!circularEditUnit(m_start - m_center, us) || !circularEditUnit(m_end - m_center, ue))
        return false;
    m_start = m_center + us * radius;
    m_end = m_center + ue * radius;
    shiftBy(atStart ? old.start - m_start : old.end - m_end);
    const ZcGePoint2d oldOther = atStart ? old.end : old.start;
    ZcGePoint2d other;
    if (!halfCircleAtStation(oldOther.x, other)) {
        restore(old);
        return false;
    }
    (atStart ? m_end : m_start) = other;
    // Both points share a station, so this shift is vertical and the projected length survives it.
    if (shiftBack) shiftBy(oldOther - other);
    return true;
}

// Slides one end along the circle to the given elevation, so the other end keeps its grade. The
// level line usually meets the half circle twice: for a crest about (0, 0) with radius 50,
// elevation 40 gives stations -30 and 30.
bool TqDbProfileEntityCurveCircular::setElevationByFixGrade(double elevation, bool atStart,
                                                            bool shiftBack) {
    assertWriteEnabled();
    if (!std::isfinite(elevation) || !(radius() > 0.0)) return false;
    const ZcGeLine2d level(ZcGePoint2d(0.0, elevation), ZcGeVector2d(1.0, 0.0));
    int count = 0;
    ZcGePoint2d p1;
    ZcGePoint2d p2;
    if (!halfCircle().intersectWith(level, count, p1, p2) || count < 1) return false;
    const ZcGePoint2d old = atStart ? m_start : m_end;
    const ZcGePoint2d other = atStart ? m_end : m_start;
    ZcGePoint2d made = p1;
    if (count > 1) {
        const bool firstNearer = old.distanceTo(p1) <= old.distanceTo(p2);
        const ZcGePoint2d x = firstNearer ? p1 : p2;
        const ZcGePoint2d y = firstNearer ? p2 : p1;
        // An end that already stands on the nearer point goes to the other one, so setting the
        // current elevation again moves it across the top or bottom.
        if (old.isEqualTo(x)) {
            made = y;
        } else {
            made = x;
            const double g = angleOf(old);
            const double n = angleOf(x);
            const double o = angleOf(other);
            const bool sameSide = (g < o && n < o) || (g > o && n > o);
            const bool crest = isCrest();
            // The start compares the direction with the crest flag for
            // equality, the end for difference.
            const bool matched = atStart ? m_clockwise == crest : m_clockwise != crest;
            // The test is whether the moved end stays on the same side of the other end by angle.
            // A crest takes the nearer point if it does and the farther one if not: start (-48,
            // 14) with end (48, 14) goes to (-30, 40) for elevation 40. For a sag, the direction
            // flag and angles of exactly 0 decide as well.
            if (sameSide) {
                if (!(crest || (matched ? n != 0.0 : g != 0.0))) made = y;
            } else if (crest || matched || (g != 0.0 && n != 0.0)) {
                made = y;
            }
        }
    }
    (atStart ? m_start : m_end) = made;
    if (shiftBack) shiftBy(old - made);
    return true;
}

bool TqDbProfileEntityCurveCircular::setCurveByFixPrjGrade(double length, double grade, bool fixEnd,
                                                           bool noShift) {
    assertWriteEnabled();
    if (!std::isfinite(length) || !std::isfinite(grade)) return false;
    // The new grade belongs to the end that is not fixed. Equal grades at both ends would mean no
    // turn between them, hence no arc.
    if (grade == (fixEnd ? endGrade() : startGrade())) return false;
    if (m_end.x < m_start.x) {
        // The rule is made for rising stations: the mirror image runs that
        // way with the same grades along its travel.
        mirrorStations();
        // The answer is held back until the mirroring is undone, which has to happen on failure
        // too.
        const bool done = setCurveByFixPrjGradeRising(length, grade, fixEnd, noShift);
        mirrorStations();
        return done;
    }
    return setCurveByFixPrjGradeRising(length, grade, fixEnd, noShift);
}

// Negating the stations reverses the sense of rotation, so the flag turns with them. A second call
// undoes the first.
void TqDbProfileEntityCurveCircular::mirrorStations() {
    m_start.x = -m_start.x;
    m_end.x = -m_end.x;
    m_center.x = -m_center.x;
    m_clockwise = !m_clockwise;
}

bool TqDbProfileEntityCurveCircular::setCurveByFixPrjGradeRising(double length, double grade,
                                                                 bool fixEnd, bool noShift) {
    const ZcGePoint2d fixed = fixEnd ? m_end : m_start;
    const ZcGePoint2d oldOther = fixEnd ? m_start : m_end;
    ZcGeVector2d u;
    if (!circularEditUnit(m_center - fixed, u)) return false;
    const ZcGeVector2d t = ZcGeVector2d(1.0, grade) / std::hypot(1.0, grade);
    // The rise of the two directions decides the turn: a grade growing from start to end runs
    // counter-clockwise, a falling one clockwise. The comparison is reversed when the end is the
    // fixed one.
    const double v = fixEnd ? endTangent().y : -startTangent().y;
    const bool positive = fixEnd ? t.y <= v : t.y > v;
    ZcGeVector2d n = t;
    n.rotateBy(positive ? kEditsHalfPi : -kEditsHalfPi);
    const bool clockwise = !positive;
    // The centre lies along the kept end's normal, on the side the new
    // direction turns to; the radius puts the other end the length away
    // from the kept one.
    const ZcGeVector2d w = clockwise == m_clockwise ? u : -u;
    // With a fixed start at (0, 0), grade 0 there, a new end grade of 0.75 and length 300, the
    // normals are (-0.6, 0.8) and (0, 1). They differ by 0.6 across, so the radius is 500, the
    // centre (0, 500) and the end (300, 100).
    const double across = std::fabs(n.x - w.x);
    if (!(across > 0.0)) return false;
    const double r = length / across;
    const ZcGePoint2d center = fixed + w * r;
    const ZcGePoint2d other = center - n * r;
    // Checked before the first member is written, so a failure needs no restoring.
    if (!std::isfinite(r) || !tqbsAllFinite(center) || !tqbsAllFinite(other)) return false;
    m_center = center;
    (fixEnd ? m_start : m_end) = other;
    m_clockwise = clockwise;
    // Puts the end with the new grade back where it was; the fixed end then moves instead and
    // keeps only its grade.
    if (!noShift) shiftBy(oldOther - other);
    return true;
}

// ---- Lock-driven setters

bool TqDbProfileEntityCurveCircular::translateUnlessLocked(const ZcGeVector2d& shift,
                                                           bool otherLocked) {
    // A shift moves both ends, so it is refused when the end not being edited is held.
    if (otherLocked || !std::isfinite(shift.x) || !std::isfinite(shift.y)) return false;
    shiftBy(shift);
    return true;
}

bool TqDbProfileEntityCurveCircular::refitThroughMiddle(bool atStart, const ZcGePoint2d& point) {
    const Shape old = shape();
    // The middle is read before set replaces the arc it belongs to.
    const ZcGePoint2d middle = middlePoint();
    const bool made = atStart ? set(point, middle, m_end) : set(m_start, middle, point);
    if (made && isCurveEnable()) return true;
    restore(old);
    return false;
}

// The length the curve has once this end stands at the station and the other stays. Rising from 0
// to 100, a start moved to 20 gives 80 and an end moved to 130 gives 130. With falling stations
// the signs turn.
double TqDbProfileEntityCurveCircular::lengthForStation(double station, bool atStart) const {
    const bool increasing = m_end.x > m_start.x;
    const double length = lengthProj();
    if (atStart) return increasing ? length - station + m_start.x : length + station - m_start.x;
    return increasing ? length + station - m_end.x : length - station + m_end.x;
}

// The rules the station and the elevation edits share while the radius is
// free: a re-fit through the middle point when nothing else is held, the
// re-fit through the old arc's point while no grade is, or the circle
// through the new point keeping the one grade held; -1 when none applies,
// else whether it was applied.
int TqDbProfileEntityCurveCircular::moveEndWhileRadiusFree(const Locks& k, bool atStart,
                                                           const ZcGePoint2d& p) {
    const bool other = atStart ? k.E : k.S;
    if (k.R) return -1;
    if (!other && !k.Gs && !k.Ge && !k.L) return refitThroughMiddle(atStart, p) ? 1 : 0;
    // An elevation edit may come here with the length held; its point keeps the old station, so
    // the length holds by itself.
    if (!k.Gs && !k.Ge)
        return (atStart ? setStartStationElevation(p.x, p.y) : setEndStationElevation(p.x, p.y)) ==
                       1
                   ? 1
                   : 0;
    // The case of no grade held is settled above, so equality here means both are, and the caller
    // has to deal with that.
    if (k.Gs == k.Ge) return -1;
    const ZcGePoint2d start = atStart ? p : m_start;
    const ZcGePoint2d end = atStart ? m_end : p;
    const bool done =
        k.Gs ? set(start, end, startGrade(), true) : set(start, end, endGrade(), false);
    return done ? 1 : 0;
}

bool TqDbProfileEntityCurveCircular::setStartStationByBlockType(double station) {
    assertWriteEnabled();
    return setStationByBlockType(station, true);
}

bool TqDbProfileEntityCurveCircular::setEndStationByBlockType(double station) {
    assertWriteEnabled();
    return setStationByBlockType(station, false);
}

// The start's rules; the end's are their mirror, the roles of the two ends
// and their grades exchanged.
bool TqDbProfileEntityCurveCircular::setStationByBlockType(double station, bool atStart) {
    const Locks k = locks();
    const bool own = atStart ? k.S : k.E;
    const bool other = atStart ? k.E : k.S;
    const bool ownGrade = atStart ? k.Gs : k.Ge;
    if (own || !std::isfinite(station)) return false;
    const ZcGePoint2d at = atStart ? m_start : m_end;
    const ZcGePoint2d p(station, at.y);
    const ZcGeVector2d move(station - at.x, 0.0);
    const double length = lengthForStation(station, atStart);
    // With the length held, the other end has to move along, so only a shift of the whole curve
    // remains.
    if (k.L) return translateUnlessLocked(move, other);
    const int moved = moveEndWhileRadiusFree(k, atStart, p);
    if (moved >= 0) return moved == 1;
    // A free radius that gets this far means both grades are held. The radius then follows from
    // the new length, and the other end stays in place.
    if (!k.R)
        return setCurveByFixPrjGrade(length, atStart ? startGrade() : endGrade(), atStart, true);
    // From here the radius is held. If this end's grade is free, the end itself slides along the
    // circle. Otherwise the opposite end slides and the curve is shifted back: a start moved from
    // 0 to 20 with the end at 100 slides the end to 80, then moves everything by 20.
    if (!ownGrade) return setProjectionLengthByGradeFixRadius(length, !atStart, false);
    if (!(atStart ? k.Ge : k.Gs)) return setProjectionLengthByGradeFixRadius(length, atStart, true);
    return translateUnlessLocked(move, other);
}

bool TqDbProfileEntityCurveCircular::setStartElevationByBlockType(double elevation) {
    assertWriteEnabled();
    return setElevationByBlockType(elevation, true);
}

bool TqDbProfileEntityCurveCircular::setEndElevationByBlockType(double elevation) {
    assertWriteEnabled();
    return setElevationByBlockType(elevation, false);
}

bool TqDbProfileEntityCurveCircular::setElevationByBlockType(double elevation, bool atStart) {
    const Locks k = locks();
    const bool own = atStart ? k.S : k.E;
    const bool other = atStart ? k.E : k.S;
    const bool ownGrade = atStart ? k.Gs : k.Ge;
    const bool otherGrade = atStart ? k.Ge : k.Gs;
    if (own || !std::isfinite(elevation)) return false;
    const ZcGePoint2d at = atStart ? m_start : m_end;
    const ZcGePoint2d p(at.x, elevation);
    const int moved = moveEndWhileRadiusFree(k, atStart, p);
    if (moved >= 0) return moved == 1;
    // Both grades held without the radius: no arc reaches the elevation.
    if (!k.R) return false;
    if (!ownGrade && !k.L) return setElevationByFixGrade(elevation, atStart, false);
    // This end has to keep its grade, so the other one slides to the mirrored elevation and is
    // shifted back. With elevations 10 and 14 and a wanted start of 12, the end slides to 14 + 10
    // - 12 = 12; the shift of 2 returns it to 14 and lifts the start to 12.
    if (ownGrade && !otherGrade && !k.L)
        return setElevationByFixGrade(m_end.y + m_start.y - elevation, !atStart, true);
    return translateUnlessLocked(ZcGeVector2d(0.0, elevation - at.y), other);
}

bool TqDbProfileEntityCurveCircular::setStartGradeByBlockType(double grade) {
    assertWriteEnabled();
    return setGradeByBlockType(grade, true);
}

bool TqDbProfileEntityCurveCircular::setEndGradeByBlockType(double grade) {
    assertWriteEnabled();
    return setGradeByBlockType(grade, false);
}

bool TqDbProfileEntityCurveCircular::setGradeByBlockType(double grade, bool atStart) {
    const Locks k = locks();
    const bool own = atStart ? k.S : k.E;
    const bool other = atStart ? k.E : k.S;
    const bool ownGrade = atStart ? k.Gs : k.Ge;
    const bool otherGrade = atStart ? k.Ge : k.Gs;
    if (ownGrade || !std::isfinite(grade)) return false;
    if (!otherGrade) {
        if (!other) return rotateByGrade(grade, atStart, k.L, false, false);
        if (!own) return rotateByGrade(grade, atStart, k.L, true, false);
        // Two ends and a radius leave no choice of grade.
        if (k.R) return false;
        // Both ends held: the circle through them with the grade, kept
        // only while it stays within a half circle.
        const Shape old = shape();
        if (!set(m_start, m_end, grade, atStart)) return false;
        if (isCurveEnable()) return true;
        restore(old);
        return false;
    }
    if (!k.L) {
        if (!other) return rotateByGrade(grade, atStart, false, false, true);
        if (!own) return rotateByGrade(grade, atStart, false, true, true);
        return false;
    }
    if (k.R) return false;
    // Length and the other grade are held, so the radius is what gives. The last argument picks
    // the end that stays put: false brings the edited end back to its place, true leaves the held
    // opposite end where it is.
    if (!other) return setCurveByFixPrjGrade(lengthProj(), grade, atStart, false);
    if (!own) return setCurveByFixPrjGrade(lengthProj(), grade, atStart, true);
    return false;
}

// The cases are tried in order and each applies to one pattern of locks; a pattern that matches
// none answers false with the curve unchanged.
bool TqDbProfileEntityCurveCircular::setRadiusByBlockType(double radius) {
    assertWriteEnabled();
    const Locks k = locks();
    if (k.R || !std::isfinite(radius) || radius == 0.0) return false;
    const Shape old = shape();
    // Both ends moved along their radius vectors to the new radius.
    auto radial = [&]() {
        ZcGeVector2d us;
        ZcGeVector2d ue;
        if (!circularEditUnit(m_start - m_center, us) || !circularEditUnit(m_end - m_center, ue))
            return false;
        m_start = m_center + us * radius;
        m_end = m_center + ue * radius;
        return true;
    };
    if (!k.S && !k.Gs && !k.E && !k.Ge && k.L) return setRadiusFixProj(radius);
    if (!k.S && !k.E && !k.L) {
        ZcGePoint2d t1;
        // Radial moves keep both tangent directions, so shifting the new meeting point onto the
        // old one leaves the tangents where they were. With parallel tangents there is no such
        // point and the centre stays instead.
        const bool before = tangentsMeet(t1);
        if (!radial()) return false;
        if (radius < 0.0) setClockWise(!m_clockwise);
        ZcGePoint2d t2;
        if (before && tangentsMeet(t2)) shiftBy(t1 - t2);
        return true;
    }
    if (!k.S && !k.Gs && k.E && !k.Ge && k.L) {
        if (!setRadiusFixProj(radius)) return false;
        // The length edit keeps stations but not elevations, so this shift returns the held end to
        // its old height.
        shiftBy(old.end - m_end);
        return true;
    }
    if (!k.S && k.E && !k.L) {
        // With the length free, both grades survive and the length grows with the radius: 100 at
        // radius 500 becomes 200 at radius 1000. The shift then returns the held end.
        if (!radial()) return false;
        shiftBy(old.end - m_end);
        return true;
    }
    if (k.S && !k.Gs && k.E && !k.Ge) {
        if (!set(m_start, m_end, m_clockwise, radius)) return false;
        if (isCurveEnable()) return true;
        restore(old);
        return false;
    }
    if (k.S && !k.Gs && !k.E && !k.Ge && k.L) {
        if (!setRadiusFixProj(radius)) return false;
        shiftBy(old.start - m_start);
        return true;
    }
    if (k.S && !k.E && !k.L) {
        if (!radial()) return false;
        shiftBy(old.start - m_start);
        return true;
    }
    // The four calls below hold the length and one grade. The end with that grade is the fixed
    // one; when the opposite end is locked, the last argument shifts the curve so that this one
    // returns instead.
    if (k.Gs && !k.E && !k.Ge && k.L) return setRadiusByGradeFixLength(radius, true, false);
    if (k.Ge && !k.Gs && !k.S && k.L) return setRadiusByGradeFixLength(radius, false, false);
    if (k.Gs && k.E && !k.S && !k.Ge && k.L) return setRadiusByGradeFixLength(radius, true, true);
    if (k.Ge && !k.Gs && k.S && !k.E && k.L) return setRadiusByGradeFixLength(radius, false, true);
    return false;
}

bool TqDbProfileEntityCurveCircular::setLengthProjectionByBlockType(double length) {
    assertWriteEnabled();
    const Locks k = locks();
    // A length of 0 leaves no arc; nor does scaling an element without one.
    if (k.L || !std::isfinite(length) || length == 0.0) return false;
    const double current = lengthProj();
    const double scale = current > 0.0 ? length / current : 0.0;
    // The arc through the three points scaled about the centre of scaling.
    auto scaled = [&](const ZcGePoint2d& about) {
        if (!(current > 0.0) || !std::isfinite(scale)) return false;
        const Shape old = shape();
        const ZcGePoint2d middle = middlePoint();
        // Scaling all three points alike keeps the grades and changes the radius in proportion:
        // from length 100 to 150 the radius grows by half. The point scaled about does not move,
        // so passing a held end keeps it in place.
        if (set(about + (m_start - about) * scale, about + (middle - about) * scale,
                about + (m_end - about) * scale))
            return true;
        restore(old);
        return false;
    };
    if (!k.S && !k.E) {
        if (!k.R) {
            ZcGePoint2d t1;
            const bool before = tangentsMeet(t1);
            if (!scaled(m_start + (m_end - m_start) / 2.0)) return false;
            ZcGePoint2d t2;
            if (before && tangentsMeet(t2)) shiftBy(t1 - t2);
            return true;
        }
        if (!k.Gs && !k.Ge) return setProjectionLengthByFixRadius(length, false, false);
        // Only the end's grade is held here, so the start slides; in the next line it is the other
        // way round. With both held, the radius already fixes the length.
        if (!k.Gs) return setProjectionLengthByGradeFixRadius(length, false, false);
        if (!k.Ge) return setProjectionLengthByGradeFixRadius(length, true, false);
        return false;
    }
    if (k.S && !k.E) {
        if (!k.R) return scaled(m_start);
        if (!k.Gs && !k.Ge) return setProjectionLengthByFixRadius(length, true, false);
        // The held start is the end that has to slide when the end's grade is locked, so the curve
        // is shifted afterwards to bring it back.
        if (!k.Gs) return setProjectionLengthByGradeFixRadius(length, false, true);
        if (!k.Ge) return setProjectionLengthByGradeFixRadius(length, true, false);
        return false;
    }
    if (k.E && !k.S) {
        if (!k.R) return scaled(m_end);
        if (!k.Gs && !k.Ge) return setProjectionLengthByFixRadius(length, false, true);
        if (!k.Gs) return setProjectionLengthByGradeFixRadius(length, false, false);
        if (!k.Ge) return setProjectionLengthByGradeFixRadius(length, true, true);
        return false;
    }
    // Reached only with both ends held, whose stations already fix the length.
    return false;
}
