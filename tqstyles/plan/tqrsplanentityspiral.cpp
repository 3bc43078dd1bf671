/*
 * Implements a clothoid element of a plan over six stored values: base point, start angle, two
 * radii, base length and offset. Geometry is not cached: spiral() rebuilds a numeric value from
 * those fields, and points, directions, lengths and radii are read from it. When a query is passed
 * a non-zero full argument, the neighbouring elements and the plan settings decide whether the
 * ends collapse to the middle and whether the length counts as zero. Queries that cannot be
 * answered give an unset value or a 0 return. Splitting copies the element and then replaces its
 * shape, and filing checks all the numbers read before it stores them.
 */
#include "tqstyles/tqrsplanentityspiral.h"

#include <cmath>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqdbspiral.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgematrix2d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {
constexpr double kSpiralFullTurn = 2 * std::numbers::pi;
// Stands for the radius of a straight end. It is compared for equality, so a merely large radius
// such as 1e19 still counts as a curve.
constexpr double kSpiralInfiniteRadius = 1e20;
// Beyond this distance of the base point from the origin the end point is
// computed at the origin and shifted back, to keep the digits.
constexpr double kSpiralFarBase = 100000;

// Brings an angle into [0, 2π). fmod keeps the sign, so -π/2 stays negative and becomes 3π/2 by
// the added turn. The last test catches a tiny negative such as -1e-20, where the sum rounds to a
// full turn.
double spiralKeepInTurn(double angle) {
    double a = std::fmod(angle, kSpiralFullTurn);
    if (a < 0) a += kSpiralFullTurn;
    return a >= kSpiralFullTurn ? 0 : a;
}

// The vector need not be of unit length. An unset vector has two equal components and would pass
// for an ordinary diagonal direction, which is why directionAtFraction() tests for it first.
double spiralVectorDirection(const ZcGeVector2d& v) {
    return TqRsPlanEntity::normalizeDirection(std::atan2(v.y, v.x));
}

bool spiralIsUnsetVector(const ZcGeVector2d& v) {
    return v.x == TqRsPlanEntity::kUnsetValue && v.y == TqRsPlanEntity::kUnsetValue;
}
}  // namespace

// A member of the base class, defined here because the static_cast needs the complete spiral
// class. It relies on type() giving kPlanEntitySpiral for spirals alone.
TqRsPlanEntitySpiral* TqRsPlanEntity::asSpiral() {
    return type() == TqSt::kPlanEntitySpiral ? static_cast<TqRsPlanEntitySpiral*>(this) : nullptr;
}

// The shape stays at the zeros of the field initialisers until it is set; startDegree() and
// endDegree() then give 0 instead of dividing by zero.
TqRsPlanEntitySpiral::TqRsPlanEntitySpiral(ZcDbObject* pOwner) : TqRsPlanEntity(pOwner) {}

// Fields are listed by hand here and in operator=. A new field has to go into both, or clone() and
// the split methods would lose it.
TqRsPlanEntitySpiral::TqRsPlanEntitySpiral(const TqRsPlanEntitySpiral& that)
    : TqRsPlanEntity(that),
      m_basePoint(that.m_basePoint),
      m_startAngle(that.m_startAngle),
      m_startRadius(that.m_startRadius),
      m_endRadius(that.m_endRadius),
      m_baseLength(that.m_baseLength),
      m_offset(that.m_offset),
      m_blockLength(that.m_blockLength),
      m_drawSegmentCount(that.m_drawSegmentCount),
      m_addToPrevPI(that.m_addToPrevPI) {}

// The radius comes before the angle, while the fields and the filed data have the angle first.
// Both are doubles, so the compiler does not notice a swap.
TqRsPlanEntitySpiral::TqRsPlanEntitySpiral(const ZcGePoint2d& basePoint, double startRadius,
                                           double startAngle, double endRadius, double baseLength,
                                           double offset)
    : m_basePoint(basePoint),
      m_startAngle(startAngle),
      m_startRadius(startRadius),
      m_endRadius(endRadius),
      m_baseLength(baseLength),
      m_offset(offset) {}

TqRsPlanEntitySpiral::TqRsPlanEntitySpiral(const TqGeSpiral& spiral) {
    set(spiral);
}

TqRsPlanEntitySpiral::TqRsPlanEntitySpiral(const TqDbSpiral* spiral) {
    // A null source leaves the element with its zero defaults.
    if (!spiral) return;
    set(spiral->basePoint(), spiral->startRadius(), spiralVectorDirection(spiral->startDirection()),
        spiral->endRadius(), spiral->baseLength(), spiral->offset());
}

TqRsPlanEntitySpiral::~TqRsPlanEntitySpiral() = default;

TqRsPlanEntitySpiral& TqRsPlanEntitySpiral::operator=(const TqRsPlanEntitySpiral& that) {
    if (this == &that) return *this;
    TqRsPlanEntity::operator=(that);
    m_basePoint = that.m_basePoint;
    m_startAngle = that.m_startAngle;
    m_startRadius = that.m_startRadius;
    m_endRadius = that.m_endRadius;
    m_baseLength = that.m_baseLength;
    m_offset = that.m_offset;
    m_blockLength = that.m_blockLength;
    m_drawSegmentCount = that.m_drawSegmentCount;
    m_addToPrevPI = that.m_addToPrevPI;
    return *this;
}

void TqRsPlanEntitySpiral::set(const TqGeSpiral& spiral) {
    set(spiral.basePoint(), spiral.startRadius(), spiralVectorDirection(spiral.startDirection()),
        spiral.endRadius(), spiral.baseLength(), spiral.offset());
}

// The other set() overloads end here. Values are stored as given, without a range check. The block
// flags, the PI flag and the segment count stay as they are, so the split methods can copy an
// element and replace only its shape.
void TqRsPlanEntitySpiral::set(const ZcGePoint2d& basePoint, double startRadius, double startAngle,
                               double endRadius, double baseLength, double offset) {
    assertWriteEnabled();
    m_basePoint = basePoint;
    m_startRadius = startRadius;
    m_startAngle = startAngle;
    m_endRadius = endRadius;
    m_baseLength = baseLength;
    m_offset = offset;
}

double TqRsPlanEntitySpiral::offset() const {
    assertReadEnabled();
    return m_offset;
}

void TqRsPlanEntitySpiral::setOffset(double offset) {
    assertWriteEnabled();
    m_offset = offset;
}

// Only the sign of the start radius decides. A straight start therefore still has to carry a sign:
// -1e20 gives 0, as does a radius of 0.
int TqRsPlanEntitySpiral::isClockWise() const {
    assertReadEnabled();
    return m_startRadius > 0 ? 1 : 0;
}

// Built anew on each call, so methods with several questions keep the result in a local. The end
// radius goes in without its sign, -200 as 200, which leaves the start radius to tell the turning
// side.
TqGeSpiral TqRsPlanEntitySpiral::spiral() const {
    return TqGeSpiral(m_basePoint, ZcGeVector2d(std::cos(m_startAngle), std::sin(m_startAngle)),
                      m_startRadius, std::fabs(m_endRadius), m_baseLength, m_offset);
}

// Sine and cosine of the difference drop whole turns: directions of 350° and 10° differ by -340°
// and give 20°. A turn beyond half a circle folds back, 200° giving 160°.
double TqRsPlanEntitySpiral::angle() const {
    const double a = startDirection(0);
    const double b = endDirection(0);
    // Unsigned, in [0, π].
    return std::atan2(std::fabs(std::sin(b - a)), std::cos(b - a));
}

ZcGePoint2d TqRsPlanEntitySpiral::intersection() const {
    assertReadEnabled();
    ZcGePoint2d point;
    // The math_ calls return 0 on success, the reverse of the bool calls such as intersectWith().
    if (spiral().math_getPointTangentIntersect(point) != 0) return unsetPoint();
    return point;
}

// With a count of 0 or less drawPolyline() draws nothing.
void TqRsPlanEntitySpiral::setDrawSegmentCount(int count) {
    m_drawSegmentCount = count;
}

bool TqRsPlanEntitySpiral::blockLength() const {
    assertReadEnabled();
    return m_blockLength;
}
void TqRsPlanEntitySpiral::setBlockLength(int on) {
    assertWriteEnabled();
    m_blockLength = on != 0;
}
bool TqRsPlanEntitySpiral::addToPrevPI() const {
    assertReadEnabled();
    return m_addToPrevPI;
}
void TqRsPlanEntitySpiral::setAddToPrevPI(bool on) {
    assertWriteEnabled();
    m_addToPrevPI = on;
}

// True when the ends collapse to the middle. Both neighbours must exist. In the run tangent,
// spiral, spiral, curve the first spiral has a tangent beside a spiral and gives false, the second
// lies between a spiral and a curve and gives true.
bool TqRsPlanEntitySpiral::useFullLength() const {
    const TqRsPlanEntity* prev = prevEntity();
    const TqRsPlanEntity* next = nextEntity();
    if (!prev || !next || !planUsesFullLength()) return false;
    const auto curveOrSpiral = [](const TqRsPlanEntity* e) {
        return isKind(e, TqSt::kPlanEntityCurve) || isKind(e, TqSt::kPlanEntitySpiral);
    };
    const bool tangentAndCurve =
        (isKind(prev, TqSt::kPlanEntityTangent) && isKind(next, TqSt::kPlanEntityCurve)) ||
        (isKind(prev, TqSt::kPlanEntityCurve) && isKind(next, TqSt::kPlanEntityTangent));
    // The exclude-last setting switches off only the tangent and curve pair; a spiral between two
    // curves or spirals collapses either way.
    return (!planUsesFullLengthExcludeLast() && tangentAndCurve) ||
           (curveOrSpiral(prev) && curveOrSpiral(next));
}

// Needs the exclude-last setting and a tangent on one side, so it cannot be true together with
// useFullLength(). It affects length() alone: the end points and directions stay at the real ends.
bool TqRsPlanEntitySpiral::useFullLengthInclude() const {
    const TqRsPlanEntity* prev = prevEntity();
    const TqRsPlanEntity* next = nextEntity();
    if (!prev || !next || !planUsesFullLength() || !planUsesFullLengthExcludeLast()) return false;
    const auto curveOrSpiral = [](const TqRsPlanEntity* e) {
        return isKind(e, TqSt::kPlanEntityCurve) || isKind(e, TqSt::kPlanEntitySpiral);
    };
    return (isKind(prev, TqSt::kPlanEntityTangent) && curveOrSpiral(next)) ||
           (curveOrSpiral(prev) && isKind(next, TqSt::kPlanEntityTangent));
}

ZcGePoint2d TqRsPlanEntitySpiral::pointAtFraction(double fraction) const {
    return spiral().evalPoint(fraction);
}

double TqRsPlanEntitySpiral::directionAtFraction(double fraction) const {
    const ZcGeVector2d t = spiral().tangent(fraction);
    if (spiralIsUnsetVector(t)) return kUnsetValue;
    return spiralVectorDirection(t);
}

int TqRsPlanEntitySpiral::intersectWith(const ZcGeLine2d& line, ZcGePoint2dArray& points) const {
    assertReadEnabled();
    ZcArray<ZcGePoint2d> found;
    // Hits are collected apart and appended, so points already in the caller's array stay, and a
    // miss leaves that array untouched.
    if (!spiral().intersectWith(line, found, ZcGeContext::gTol) || found.length() == 0) return 0;
    for (int i = 0; i < found.length(); ++i) points.append(found[i]);
    return 1;
}

int TqRsPlanEntitySpiral::getSamplePoints(ZcGePoint2dArray& points, TqSt::FixingType mode,
                                          double step, int count, int) const {
    assertReadEnabled();
    const TqGeSpiral value = spiral();
    const double len = value.length();
    // The array may hold points on entry, so the length is noted to tell later whether the chosen
    // mode added one.
    const int before = points.length();
    switch (mode) {
        case TqSt::kFixingEnds:
            points.append(value.evalPoint(0));
            points.append(value.evalPoint(1));
            break;
        case TqSt::kFixingCount:
            value.getSamplePoints(count, points);
            break;
        // The step only sets a count: a length of 95 with a step of 20 asks for 4. An infinite
        // quotient is kept from the conversion to int.
        case TqSt::kFixingStep:
            // A step of 0 or less has no count of points: the two ends below.
            if (step > 0 && len > 0 && std::isfinite(len / step))
                value.getSamplePoints(static_cast<int>(std::floor(len / step)), points);
            break;
        case TqSt::kFixingExactStep:
            // Distances are cut to whole units after each step, so a step below
            // one unit would never move: such a step gives only the two ends.
            if (step >= 1 && len > 0) {
                // With a step of 2.5 and a length of 10 the distances are 0, 2, 4, 6 and 8. The
                // loop stops before the length, so the exact end is added once, after it.
                for (double d = 0; d < len; d = std::floor(d + step))
                    points.append(value.evalPoint(value.paramOf(d)));
                points.append(value.evalPoint(value.paramOf(len)));
            }
            break;
        default:
            break;
    }
    // Reached with nothing added for an unknown mode or a refused step; the two ends make the
    // return of 1 hold for every mode.
    if (points.length() == before) {
        points.append(value.evalPoint(0));
        points.append(value.evalPoint(1));
    }
    return 1;
}

// The cast selects the const overload; without it the method would call itself without end.
void TqRsPlanEntitySpiral::set(ZcDbEntity* entity) {
    set(static_cast<const ZcDbEntity*>(entity));
}

void TqRsPlanEntitySpiral::set(const ZcDbEntity* entity) {
    // An entity of another class casts to null, and the element keeps its shape.
    const TqDbSpiral* value = TqDbSpiral::cast(entity);
    if (!value) return;
    set(value->basePoint(), value->startRadius(), spiralVectorDirection(value->startDirection()),
        value->endRadius(), value->baseLength(), value->offset());
}

TqSt::PlanEntityType TqRsPlanEntitySpiral::type() const {
    return TqSt::kPlanEntitySpiral;
}

ZcGePoint2d TqRsPlanEntitySpiral::startPoint(int full) const {
    assertReadEnabled();
    return pointAtFraction(full && useFullLength() ? 0.5 : 0);
}

double TqRsPlanEntitySpiral::startEasting(int full) const {
    return startPoint(full).x;
}
double TqRsPlanEntitySpiral::startNorthing(int full) const {
    return startPoint(full).y;
}

ZcGePoint2d TqRsPlanEntitySpiral::endPoint(int full) const {
    assertReadEnabled();
    // Tested before the far-base branch, so the collapsed end comes from the same computation as
    // the collapsed start and the two coincide.
    if (full && useFullLength()) return pointAtFraction(0.5);
    if (std::fabs(m_basePoint.x) > kSpiralFarBase || std::fabs(m_basePoint.y) > kSpiralFarBase) {
        TqGeSpiral atOrigin = spiral();
        atOrigin.setBasePoint(ZcGePoint2d(0, 0));
        const ZcGePoint2d end = atOrigin.evalPoint(1);
        // Tested before the shift, since adding the base point would turn the unset marker into an
        // ordinary-looking point.
        if (isUnset(end)) return end;
        return end + m_basePoint.asVector();
    }
    return pointAtFraction(1);
}

double TqRsPlanEntitySpiral::endEasting(int full) const {
    return endPoint(full).x;
}
double TqRsPlanEntitySpiral::endNorthing(int full) const {
    return endPoint(full).y;
}

double TqRsPlanEntitySpiral::startStation(int full) const {
    return planStationAt(startPoint(full));
}
// The ends lie on the plan line itself, so the distance across it is zero. This is not m_offset,
// which is one of the values that define the spiral.
double TqRsPlanEntitySpiral::startOffset(int) const {
    return 0;
}
double TqRsPlanEntitySpiral::endStation(int full) const {
    return planStationAt(endPoint(full));
}
double TqRsPlanEntitySpiral::endOffset(int) const {
    return 0;
}

double TqRsPlanEntitySpiral::startDirection(int full) const {
    assertReadEnabled();
    return directionAtFraction(full && useFullLength() ? 0.5 : 0);
}

// When collapsed, start and end share the direction at the middle, so no turn is left between
// them. angle() passes 0 and still measures the whole spiral.
double TqRsPlanEntitySpiral::endDirection(int full) const {
    assertReadEnabled();
    return directionAtFraction(full && useFullLength() ? 0.5 : 1);
}

double TqRsPlanEntitySpiral::startAzimuth(int full) const {
    return directionToAzimuth(startDirection(full));
}
double TqRsPlanEntitySpiral::endAzimuth(int full) const {
    return directionToAzimuth(endDirection(full));
}

// The curvature 1 / radius with the sign of the turn: -250 gives -0.004. A straight start and an
// unset radius of 0 both give 0.
double TqRsPlanEntitySpiral::startDegree() const {
    assertReadEnabled();
    if (std::fabs(m_startRadius) == kSpiralInfiniteRadius || m_startRadius == 0) return 0;
    return 1 / m_startRadius;
}

double TqRsPlanEntitySpiral::endDegree() const {
    assertReadEnabled();
    if (std::fabs(m_endRadius) == kSpiralInfiniteRadius || m_endRadius == 0) return 0;
    // Carries no sign, matching the end radius that spiral() passes on; the turning side is read
    // from the start radius.
    return 1 / std::fabs(m_endRadius);
}

double TqRsPlanEntitySpiral::length(int full) const {
    assertReadEnabled();
    // The neighbours count the handed-over length as their own, so counting it here too would make
    // the plan longer than it is.
    if (full && (useFullLength() || useFullLengthInclude())) return 0;
    return spiral().length();
}

void TqRsPlanEntitySpiral::move(const ZcGeVector2d& offset) {
    assertWriteEnabled();
    m_basePoint += offset;
}

// A rotation leaves radii, length and offset alone; only the base point and the start angle
// change. A start of 300° turned by 90° is stored as 30°.
void TqRsPlanEntitySpiral::rotateBy(double angle, const ZcGePoint2d& base) {
    assertWriteEnabled();
    m_basePoint.transformBy(ZcGeMatrix2d::rotation(angle, base));
    m_startAngle = spiralKeepInTurn(m_startAngle + angle);
}

void TqRsPlanEntitySpiral::flip() {
    assertWriteEnabled();
    TqGeSpiral value = spiral();
    // Taken before the reversal, as the base length to fall back on when the reversed value cannot
    // give its own.
    const double oldLength = value.length();
    value.reverseParam();
    m_basePoint = value.basePoint();
    m_startRadius = value.startRadius();
    m_startAngle = spiralVectorDirection(value.startDirection());
    m_endRadius = value.endRadius();
    m_offset = value.offset();
    const double newLength = value.length();
    m_baseLength = newLength != TqGeSpiral::kNoValue ? newLength : oldLength;
}

// The caller owns the copy, which also carries the block flags and the segment count.
TqRsPlanEntity* TqRsPlanEntitySpiral::clone() const {
    return new TqRsPlanEntitySpiral(*this);
}

// The caller owns the new entity. It gets the default segment count, not the one set on this
// element.
ZcDbEntity* TqRsPlanEntitySpiral::acadEntity() const {
    assertReadEnabled();
    return new TqDbSpiral(m_basePoint, ZcGeVector2d(std::cos(m_startAngle), std::sin(m_startAngle)),
                          m_startRadius, m_endRadius, m_baseLength, m_offset,
                          kDefaultDrawSegmentCount);
}

ZcGePoint2d TqRsPlanEntitySpiral::stationOffset(const ZcGePoint2d& point) const {
    assertReadEnabled();
    const TqGeSpiral value = spiral();
    // Coincident ends are taken as a spiral without extent, on which no station can be told.
    if (value.evalPoint(0).isEqualTo(value.evalPoint(1))) return unsetPoint();
    ZcArray<ZcGePoint2d> feet;
    if (!value.getNormalPoints(point, feet) || feet.length() == 0) return unsetPoint();
    ZcGePoint2d foot = feet[0];
    // The nearer of the first two feet is used; on a tie the first one stays.
    if (feet.length() > 1 && point.distanceTo(feet[1]) < point.distanceTo(feet[0])) foot = feet[1];
    const double param = value.paramOf(foot);
    if (param == TqGeSpiral::kNoValue) return unsetPoint();
    const double station = value.length(param, 0);
    const double size = foot.distanceTo(point);
    // A point on the spiral has no side, and the circle below could not be built from two equal
    // points.
    if (size == 0) return ZcGePoint2d(station, 0);
    // The side from the turn of foot, a point ahead on the tangent and the point.
    const ZcGeVector2d along = value.tangent(param);
    if (spiralIsUnsetVector(along)) return unsetPoint();
    bool ok = false;
    ZcGeCircArc2d turn;
    turn.set(foot, foot + 10 * along, point, ok);
    // No circle passes through three points on one line. The point then lies along the tangent, no
    // side can be told, and the offset is 0.
    if (!ok) return ZcGePoint2d(station, 0);
    // Clockwise means to the right. With the foot at (0, 0), travel along +x and the point at (0,
    // -3), the path through (10, 0) turns clockwise and the offset is +3.
    return ZcGePoint2d(station, turn.isClockWise() ? size : -size);
}

ZcGePoint2d TqRsPlanEntitySpiral::pointLocation(double station, double offset) const {
    assertReadEnabled();
    const TqGeSpiral value = spiral();
    const double len = value.length();
    // The sign of the station is dropped, so -30 asks for the same place as 30. direction() and
    // degree() do the same.
    station = std::fabs(station);
    if (len == TqGeSpiral::kNoValue || station > len || len == 0) return unsetPoint();
    const double param = value.paramOf(station);
    ZcGePoint2d point = value.evalPoint(param);
    if (offset == 0 || isUnset(point)) return point;
    const ZcGeVector2d along = value.tangent(param);
    if (spiralIsUnsetVector(along)) return unsetPoint();
    // Positive offsets lie to the right of the direction of travel.
    const ZcGeVector2d side =
        offset < 0 ? ZcGeVector2d(-along.y, along.x) : ZcGeVector2d(along.y, -along.x);
    // The side vector already holds the sign, so only the size is applied. Travelling along +x, an
    // offset of 3 moves the point by (0, -3), the side stationOffset() reports as +3. The distance
    // is right only if the tangent has unit length.
    point += std::fabs(offset) * side;
    return point;
}

ZcGeVector2d TqRsPlanEntitySpiral::direction(double station) const {
    assertReadEnabled();
    const TqGeSpiral value = spiral();
    const double len = value.length();
    station = std::fabs(station);
    if (len == TqGeSpiral::kNoValue || station > len || len == 0) return unsetVector();
    return value.tangent(value.paramOf(station));
}

double TqRsPlanEntitySpiral::degree(double station) const {
    assertReadEnabled();
    const TqGeSpiral value = spiral();
    const double len = value.length();
    station = std::fabs(station);
    if (len == TqGeSpiral::kNoValue || station > len || len == 0) return kUnsetValue;
    const double r = value.radiusAtParam(value.paramOf(station));
    // A straight place gives 0, while a station beyond the end gave kUnsetValue above; callers
    // have to tell the two apart.
    if (std::fabs(r) == kSpiralInfiniteRadius || r == TqGeSpiral::kNoValue || r == 0) return 0;
    return 1 / r;
}

int TqRsPlanEntitySpiral::getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                                              TqRsPlanEntity*& piece) const {
    piece = nullptr;
    const TqGeSpiral value = spiral();
    double d1 = 0, d2 = 0, r1 = 0, r2 = 0;
    // All four look-ups come before the allocation, so a failure returns 0 with a null piece and
    // nothing to free.
    if (value.math_getDistAtPoint(from, d1) != 0 || value.math_getDistAtPoint(to, d2) != 0 ||
        value.math_getRadiusAtDist(d1, r1) != 0 || value.math_getRadiusAtDist(d2, r2) != 0)
        return 0;
    auto* copy = new TqRsPlanEntitySpiral(*this);
    // Cuts at distances 20 and 50 give a piece 30 long with the radii found at those distances,
    // based at the first cut point.
    copy->set(from, r1, spiralVectorDirection(direction(d1)), r2, d2 - d1, 0);
    piece = copy;
    return 1;
}

int TqRsPlanEntitySpiral::getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                                               TqRsPlanEntity*& after) const {
    before = nullptr;
    after = nullptr;
    if (createSplitCurveIfItOne(at, before, after)) return 1;
    // Only the station is used, not the distance from the spiral. The second piece starts at the
    // given point itself, so the point is expected to lie on the spiral.
    const double s = stationOffset(at).x;
    if (s == kUnsetValue) return 0;
    double r = 0;
    // Without the radius at the cut there is nothing sound to build.
    if (spiral().math_getRadiusAtDist(s, r) != 0) return 0;
    // Stations come from the plan; without one the length is measured along
    // the element itself.
    double rest = length(0) - s;
    // With plan stations 1100 and 1180 and a cut 30 along, the second piece is 50 long.
    if (plan()) {
        const double startStation = this->startStation(0);
        const double endStation = this->endStation(0);
        if (startStation != kUnsetValue && endStation != kUnsetValue)
            rest = endStation - startStation - s;
    }
    auto* first = new TqRsPlanEntitySpiral(*this);
    // Both pieces take the same radius at the cut, so the curvature runs on without a jump.
    first->set(startPoint(0), m_startRadius, startDirection(0), r, s, 0);
    auto* second = new TqRsPlanEntitySpiral(*this);
    second->set(at, r, spiralVectorDirection(direction(s)), m_endRadius, rest, 0);
    before = first;
    after = second;
    return 1;
}

// The order of the writes is the file layout and has to match dwgInFields(). The version goes
// ahead of the fields because it tells the reader which of them follow.
Zcad::ErrorStatus TqRsPlanEntitySpiral::dwgOutFields(ZcDbDwgFiler* filer) const {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_basePoint);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_startRadius);
    filer->writeDouble(m_endRadius);
    filer->writeDouble(m_baseLength);
    filer->writeDouble(m_offset);
    filer->writeBool(m_blockLength);
    filer->writeBool(m_addToPrevPI);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsPlanEntitySpiral::dwgInFields(ZcDbDwgFiler* filer) {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    // The drawing setting is not filed: a read spiral draws with the default.
    m_drawSegmentCount = kDefaultDrawSegmentCount;
    // Another version number leaves the shape and flags as they were, with no field read.
    if (version != 1 && version != 2) return filer->filerStatus();
    // Values are read into locals, so a failed read or a number that is not finite leaves the
    // stored shape untouched.
    ZcGePoint2d base;
    double startAngle = 0, startRadius = 0, endRadius = 0, baseLength = 0, offset = 0;
    bool blockLength = true, addToPrevPI = m_addToPrevPI;
    filer->readPoint2d(&base);
    filer->readDouble(&startAngle);
    filer->readDouble(&startRadius);
    filer->readDouble(&endRadius);
    filer->readDouble(&baseLength);
    filer->readDouble(&offset);
    filer->readBool(&blockLength);
    // Version 1 data has no such flag; the local was preset from the member, so the current
    // setting survives.
    if (version >= 2) filer->readBool(&addToPrevPI);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (!tqbsAllFinite({base.x, base.y, startAngle, startRadius, endRadius, baseLength, offset}))
        return refuseNotFinite(filer);
    m_basePoint = base;
    m_startAngle = startAngle;
    m_startRadius = startRadius;
    m_endRadius = endRadius;
    m_baseLength = baseLength;
    m_offset = offset;
    m_blockLength = blockLength;
    m_addToPrevPI = addToPrevPI;
    return Zcad::eOk;
}

// Tests the same seven numbers that dwgInFields() checks; the flags and the segment count cannot
// be non-finite.
bool TqRsPlanEntitySpiral::isFinite() const {
    return tqbsAllFinite({m_basePoint.x, m_basePoint.y, m_startAngle, m_startRadius, m_endRadius,
                          m_baseLength, m_offset});
}

void TqRsPlanEntitySpiral::drawPolyline(ZcGiWorldDraw* worldDraw, bool flat) const {
    assertReadEnabled();
    // The count divides the length below, so 0 has to be turned away here.
    if (!worldDraw || m_drawSegmentCount <= 0) return;
    ZcArray<ZcGePoint3d> points;
    // The step is the length over the count, 10 for a length of 100 and 10 segments. length(0) is
    // used so that a spiral collapsed in full-length geometry is still drawn whole.
    if (spiral().math_getPolyline(length(0) / m_drawSegmentCount, points) != 0) return;
    if (points.length() < 2) return;
    if (flat)
        for (int i = 0; i < points.length(); ++i) points[i].z = 0;
    // No normal is given, and -1 means no sub-entity marker.
    worldDraw->geometry().polyline(static_cast<std::uint32_t>(points.length()), points.asArrayPtr(),
                                   nullptr, -1);
}

void TqRsPlanEntitySpiral::draw(ZcGiWorldDraw* worldDraw) const {
    drawPolyline(worldDraw, true);
}

// The unnamed int only selects this overload; its value is not read.
void TqRsPlanEntitySpiral::draw(ZcGiWorldDraw* worldDraw, int) const {
    drawPolyline(worldDraw, false);
}
