// The tangent's constrained edits: which point an edit holds comes from the
// line lock, which quantity from the grade lock.
#include <algorithm>
#include <cmath>

#include "tqbase/tqbsfunctions.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqstyles/tqstfunctions.h"

namespace {

// Edits a profile tangent by one quantity at a time (grade, azimuth, projected or whole length, or
// one coordinate of an end) and works out new station and elevation points for its ends. The grade
// and length setters build a new start-to-end vector and hand it to setPointsByVector, which lays
// it out from the locked point. A grade change at held length turns the ends through setAzimuth
// instead, and a change of one end's coordinate is solved in setEndPointByBlockType. The setters
// returning bool finish their checks before they write, so false means neither end has moved.
constexpr double kTangentEditPi = 3.14159265358979323846;

// The unit vector of (x, y) times the length; false for the zero vector.
bool tangentEditScaled(double x, double y, double length, ZcGeVector2d& out) {
    // The negated comparison also catches NaN, which callers can produce with a square root of a
    // negative number, so their impossible lengths end here as false.
    const double norm = std::hypot(x, y);
    if (!(norm > 0.0) || !std::isfinite(norm)) return false;
    out = ZcGeVector2d(x / norm * length, y / norm * length);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Turns p about the given point by an angle in radians, counterclockwise when station runs right
// and elevation up: (1, 0) about the origin by a quarter turn gives (0, 1).
ZcGePoint2d tangentEditTurned(const ZcGePoint2d& p, const ZcGePoint2d& about, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double x = p.x - about.x;
    const double y = p.y - about.y;
    return ZcGePoint2d(about.x + x * c - y * s, about.y + x * s + y * c);
}

}  // namespace

// Makes v the vector from start to end while the locked point stays. A line lock other than the
// three listed changes nothing and returns false.
bool TqDbProfileEntityTangent::setPointsByVector(const ZcGeVector2d& v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    const ZcGePoint2d s = startStationElevation();
    const ZcGePoint2d e = endStationElevation();
    switch (blockType()) {
        case kBlockMiddlePoint: {
            // The midpoint is taken from the old ends before either is written. With ends (0, 0)
            // and (10, 2) and v = (20, 4), the middle (5, 1) stays and the ends become (-5, -1)
            // and (15, 3).
            const ZcGePoint2d m = s + (e - s) / 2.0;
            setEndStationElevation(m + v / 2.0);
            setStartStationElevation(m - v / 2.0);
            return true;
        }
        case kBlockStartPoint:
            setEndStationElevation(s + v);
            return true;
        case kBlockEndPoint:
            setStartStationElevation(e - v);
            return true;
    }
    return false;
}

// Gives the direction from start to end in degrees, clockwise from straight up: 90 points toward
// larger stations, 270 toward smaller ones. A tangent of no length gives 0.
double TqDbProfileEntityTangent::azimuth() const {
    const ZcGePoint2d s = startStationElevation();
    const ZcGePoint2d e = endStationElevation();
    const double length = s.distanceTo(e);
    if (!(length > 0.0)) return 0.0;
    const double dE = e.y - s.y;
    // The arc cosine measures only the angle from the vertical, 0 to 180, and cannot tell left
    // from right. The clamp keeps a quotient rounded just past 1 from becoming NaN.
    double a = std::acos(std::clamp(dE / length, -1.0, 1.0)) * 180.0 / kTangentEditPi;
    double angle = std::atan2(dE, e.x - s.x) * 180.0 / kTangentEditPi;
    if (angle < 0.0) angle += 360.0;
    // A tangent running toward smaller stations takes the other half of the circle. From (0, 0) to
    // (-1, 1) the arc cosine gives 45 and angle is 135, so the result is 315.
    if (angle > 90.0 && angle < 270.0) a = 360.0 - a;
    return a;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::setAzimuth(double degrees) {
    if (!std::isfinite(degrees)) return Zcad::eInvalidInput;
    // Azimuth grows clockwise while tangentEditTurned turns counterclockwise, hence the minus
    // sign. Going from 45 to 90 turns the free end by -45 degrees and keeps the length.
    const double angle = -(degrees - azimuth()) * kTangentEditPi / 180.0;
    const ZcGePoint2d s = startStationElevation();
    const ZcGePoint2d e = endStationElevation();
    switch (blockType()) {
        case kBlockMiddlePoint: {
            const ZcGePoint2d m = s + (e - s) / 2.0;
            setStartStationElevation(tangentEditTurned(s, m, angle));
            setEndStationElevation(tangentEditTurned(e, m, angle));
            break;
        }
        case kBlockStartPoint:
            setEndStationElevation(tangentEditTurned(e, s, angle));
            break;
        case kBlockEndPoint:
            setStartStationElevation(tangentEditTurned(s, e, angle));
            break;
    }
    return Zcad::eOk;
}

// The grade is a ratio, not a percentage or an angle. For a held elevation or length it counts
// along the tangent's own run, so a positive grade rises from start to end even when the stations
// decrease.
bool TqDbProfileEntityTangent::setGradeByBlockType(double grade) {
    if (!std::isfinite(grade)) return false;
    const ZcGePoint2d s = startStationElevation();
    const ZcGePoint2d e = endStationElevation();
    const double dS = e.x - s.x;
    const double dE = e.y - s.y;
    switch (blockGradeType()) {
        case kBlockStation:
            return setPointsByVector(ZcGeVector2d(dS, tqgeGradeToElevation(dS, grade, 0.0)));
        case kBlockElevation:
            // With no run or a level grade the elevation difference cannot be kept.
            if (dS == 0.0 || grade == 0.0) return false;
            // The run is dE / grade with the sign of dS put back: dS = 10, dE = 2 and grade 0.1
            // give a run of 20. A grade whose sign disagrees with dE reverses the run.
            return setPointsByVector(ZcGeVector2d(dE * dS / (std::fabs(dS) * grade), dE));
        case kBlockLength: {
            if (!(s.distanceTo(e) > 0.0)) return false;
            // Tested here because setAzimuth returns eOk even for a line lock its switch does not
            // list, and this method would then report a change that never happened.
            if (blockType() > kBlockEndPoint) return false;
            const double t = std::atan(grade) * 180.0 / kTangentEditPi;
            // Keeps the side the tangent runs to: grade 1 gives t = 45, so azimuth 45 on the right
            // half and 315 on the left. A vertical tangent counts as the right half.
            setAzimuth(azimuth() <= 180.0 ? 90.0 - t : 270.0 + t);
            return true;
        }
        default:
            return true;
    }
}

// Sets the length along the station axis. A held station difference is that very quantity, so it
// falls to the default and is refused.
bool TqDbProfileEntityTangent::setLengthProjectionByBlockType(double length) {
    if (!std::isfinite(length)) return false;
    const ZcGePoint2d s = startStationElevation();
    const ZcGePoint2d e = endStationElevation();
    const double full = s.distanceTo(e);
    const double sx = s.x > e.x ? -1.0 : 1.0;
    const double sy = s.y > e.y ? -1.0 : 1.0;
    ZcGeVector2d v;
    switch (blockGradeType()) {
        case kBlockElevation:
            v = ZcGeVector2d(length, e.y - s.y);
            break;
        case kBlockLength:
            if (length > full) return false;
            // The other leg comes from Pythagoras: a whole length of 5 projected to 3 gives (3,
            // 4), with the signs of the old direction. A negative length beyond the whole makes
            // the root NaN, which tangentEditScaled rejects.
            if (!tangentEditScaled(sx * length, sy * std::sqrt(full * full - length * length), full,
                                   v))
                return false;
            break;
        case kBlockGrade: {
            const double projected = std::fabs(e.x - s.x);
            if (projected == 0.0) return false;
            // Scaling both components by one factor keeps the grade: (10, 2) set to a projection
            // of 20 becomes (20, 4). A vertical tangent has no projection to scale and was refused
            // above.
            v = (e - s) * (length / projected);
            break;
        }
        default:
            return false;
    }
    return setPointsByVector(v);
}

bool TqDbProfileEntityTangent::setLengthWholeByBlockType(double length) {
    if (!std::isfinite(length)) return false;
    const ZcGePoint2d s = startStationElevation();
    const ZcGePoint2d e = endStationElevation();
    const double dS = e.x - s.x;
    const double dE = e.y - s.y;
    const double sx = s.x > e.x ? -1.0 : 1.0;
    const double sy = s.y > e.y ? -1.0 : 1.0;
    ZcGeVector2d v;
    switch (blockGradeType()) {
        case kBlockStation:
            // The whole length cannot be shorter than the leg that is held, and at equality the
            // tangent becomes level. For dS = 3 and length 5 the vector is (3, 4), or (3, -4) if
            // the tangent was falling.
            if (length < std::fabs(dS)) return false;
            if (!tangentEditScaled(dS, sy * std::sqrt(length * length - dS * dS), length, v))
                return false;
            break;
        case kBlockElevation:
            if (length < std::fabs(dE)) return false;
            if (!tangentEditScaled(sx * std::sqrt(length * length - dE * dE), dE, length, v))
                return false;
            break;
        case kBlockGrade:
            if (!tangentEditScaled(dS, dE, length, v)) return false;
            break;
        default:
            return false;
    }
    return setPointsByVector(v);
}

// Moves one end to a given station or elevation and finds its other coordinate from the held
// quantity. startEnd picks the start, and elevation picks which coordinate value is.
bool TqDbProfileEntityTangent::setEndPointByBlockType(bool startEnd, bool elevation, double value) {
    if (!std::isfinite(value)) return false;
    const BlockType line = blockType();
    const BlockGradeType held = blockGradeType();
    if (line > kBlockEndPoint || held > kBlockGrade) return false;
    // The point the edit holds may not be the end that moves.
    if (line == (startEnd ? kBlockStartPoint : kBlockEndPoint)) return false;
    const ZcGePoint2d s = startStationElevation();
    const ZcGePoint2d e = endStationElevation();
    const ZcGePoint2d moved = startEnd ? s : e;
    const ZcGePoint2d other = startEnd ? e : s;
    const bool middle = line == kBlockMiddlePoint;
    // c is the point that stays put, the middle or the opposite end, and r is the moved end's
    // distance from it.
    const ZcGePoint2d c = middle ? s + (e - s) / 2.0 : other;
    const double r = middle ? s.distanceTo(e) / 2.0 : s.distanceTo(e);
    // Rise and run in the tangent's own direction, start to end.
    const double dS = e.x - s.x;
    const double dE = e.y - s.y;
    ZcGePoint2d placed;
    if (!elevation) {
        // Remembers which side the moved end lies on, so that the square root below picks the same
        // half of the circle and the tangent does not flip over.
        const double sigma = moved.y < other.y ? -1.0 : 1.0;
        switch (held) {
            case kBlockStation:
                return false;
            case kBlockElevation:
                placed = ZcGePoint2d(value, moved.y);
                break;
            case kBlockLength:
                // At held length the end slides on a circle about c. With c = (0, 0), r = 5 and
                // the end at (3, 4), station 4 gives elevation 3; stations at or beyond the
                // circle's edge are refused.
                if (!(c.x - r < value && value < c.x + r)) return false;
                placed = ZcGePoint2d(
                    value, c.y + sigma * std::sqrt(r * r - (c.x - value) * (c.x - value)));
                break;
            default:
                if (dS == 0.0) return false;
                // At held grade the end slides along the tangent's own line, which a vertical
                // tangent cannot do by station.
                placed = ZcGePoint2d(value, c.y + (value - c.x) * dE / dS);
                break;
        }
    } else {
        const double sigma = moved.x < other.x ? -1.0 : 1.0;
        switch (held) {
            case kBlockElevation:
                return false;
            case kBlockStation:
                placed = ZcGePoint2d(moved.x, value);
                break;
            case kBlockLength:
                if (!(c.y - r < value && value < c.y + r)) return false;
                placed = ZcGePoint2d(c.x + sigma * std::sqrt(r * r - (c.y - value) * (c.y - value)),
                                     value);
                break;
            default:
                if (dE == 0.0) return false;
                placed = ZcGePoint2d(c.x + (value - c.y) * dS / dE, value);
                break;
        }
    }
    // Reflecting the placed end through c keeps the middle fixed. It is used, and checked for
    // finiteness, only under the middle lock.
    const ZcGePoint2d mirrored = c + (c - placed);
    if (!tqbsAllFinite(placed) || (middle && !tqbsAllFinite(mirrored))) return false;
    if (startEnd) {
        setStartStationElevation(placed);
        if (middle) setEndStationElevation(mirrored);
    } else {
        setEndStationElevation(placed);
        if (middle) setStartStationElevation(mirrored);
    }
    return true;
}

bool TqDbProfileEntityTangent::setStartStationByBlockType(double station) {
    return setEndPointByBlockType(true, false, station);
}

bool TqDbProfileEntityTangent::setStartElevationByBlockType(double elevation) {
    return setEndPointByBlockType(true, true, elevation);
}

bool TqDbProfileEntityTangent::setEndStationByBlockType(double station) {
    return setEndPointByBlockType(false, false, station);
}

bool TqDbProfileEntityTangent::setEndElevationByBlockType(double elevation) {
    return setEndPointByBlockType(false, true, elevation);
}
