/*
 * Implements a straight plan element kept as two plane points, with one lock flag for its length
 * and one for its direction. Direction, length, stations and sample points are derived from the
 * two points on each call, so nothing has to be refreshed after an edit. When the plan works with
 * full lengths, queries that take a full argument can reach into a neighbouring spiral up to its
 * parameter 0.5, while the stored points stay as they are. Splitting, cloning and conversion to a
 * drawing line produce new objects, and filing uses a fixed field order.
 */
#include "tqstyles/tqrsplanentitytangent.h"

#include <cmath>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqmathematics/tqutmathematics.h"
#include "tqobjects/tqdbline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbline.h"
#include "zrx/ge/zcgematrix2d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {
// Projects onto the plan by dropping the height.
ZcGePoint2d tangentPlanPoint(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}
}  // namespace

// The type tag decides the cast, so only an entity that answers kPlanEntityTangent is returned as
// a tangent; others give null.
TqRsPlanEntityTangent* TqRsPlanEntity::asTangent() {
    return type() == TqSt::kPlanEntityTangent ? static_cast<TqRsPlanEntityTangent*>(this) : nullptr;
}

TqRsPlanEntityTangent::TqRsPlanEntityTangent(ZcDbObject* pOwner) : TqRsPlanEntity(pOwner) {}

TqRsPlanEntityTangent::TqRsPlanEntityTangent(const TqRsPlanEntityTangent& that)
    : TqRsPlanEntity(that),
      m_start(that.m_start),
      m_end(that.m_end),
      m_blockLength(that.m_blockLength),
      m_blockDirection(that.m_blockDirection) {}

// Without a line the points keep their default values; the locks keep theirs in either case.
TqRsPlanEntityTangent::TqRsPlanEntityTangent(const ZcDbLine* line) {
    if (!line) return;
    m_start = tangentPlanPoint(line->startPoint());
    m_end = tangentPlanPoint(line->endPoint());
}

TqRsPlanEntityTangent::TqRsPlanEntityTangent(const TqDbLine* line) {
    if (!line) return;
    m_start = tangentPlanPoint(line->startPoint());
    m_end = tangentPlanPoint(line->endPoint());
}

// The two line classes are tried one after the other. A curve that is neither leaves the points at
// their defaults, and no error is reported.
TqRsPlanEntityTangent::TqRsPlanEntityTangent(const ZcDbCurve* curve) {
    if (const ZcDbLine* line = ZcDbLine::cast(curve)) {
        m_start = tangentPlanPoint(line->startPoint());
        m_end = tangentPlanPoint(line->endPoint());
    } else if (const TqDbLine* planLine = TqDbLine::cast(curve)) {
        m_start = tangentPlanPoint(planLine->startPoint());
        m_end = tangentPlanPoint(planLine->endPoint());
    }
}

TqRsPlanEntityTangent::TqRsPlanEntityTangent(const ZcGeLineSeg2d& segment)
    : m_start(segment.startPoint()), m_end(segment.endPoint()) {}

TqRsPlanEntityTangent::TqRsPlanEntityTangent(const ZcGeLineSeg3d& segment)
    : m_start(tangentPlanPoint(segment.startPoint())),
      m_end(tangentPlanPoint(segment.endPoint())) {}

TqRsPlanEntityTangent::TqRsPlanEntityTangent(const ZcGePoint2d& start, const ZcGePoint2d& end)
    : m_start(start), m_end(end) {}

TqRsPlanEntityTangent::TqRsPlanEntityTangent(double startX, double startY, double endX, double endY)
    : m_start(startX, startY), m_end(endX, endY) {}

TqRsPlanEntityTangent::~TqRsPlanEntityTangent() = default;

TqRsPlanEntityTangent& TqRsPlanEntityTangent::operator=(const TqRsPlanEntityTangent& that) {
    if (this == &that) return *this;
    TqRsPlanEntity::operator=(that);
    m_start = that.m_start;
    m_end = that.m_end;
    m_blockLength = that.m_blockLength;
    m_blockDirection = that.m_blockDirection;
    return *this;
}

void TqRsPlanEntityTangent::set(const ZcGePoint2d& start, const ZcGePoint2d& end) {
    assertWriteEnabled();
    m_start = start;
    m_end = end;
}

void TqRsPlanEntityTangent::setStartPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_start = point;
}

void TqRsPlanEntityTangent::setEndPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_end = point;
}

// The angle from start to end, counterclockwise from the x axis before normalizeDirection is
// applied. From (0, 0) to (1, 1) it is about 0.7854. The argument order of atan2, y before x, is
// what gives the right quadrant.
double TqRsPlanEntityTangent::direction() const {
    assertReadEnabled();
    const ZcGeVector2d v = m_end - m_start;
    return normalizeDirection(std::atan2(v.y, v.x));
}

double TqRsPlanEntityTangent::azimuth() const {
    return directionToAzimuth(direction());
}

ZcGeLineSeg2d TqRsPlanEntityTangent::tangent(int full) const {
    return ZcGeLineSeg2d(startPoint(full), endPoint(full));
}

// The mode says which part stays put: 0 holds the start, 2 holds the end, and any other value
// holds the middle. For a line from (0, 0) to (10, 0) set to length 4, mode 0 moves the end to (4,
// 0), mode 2 moves the start to (6, 0), and mode 1 gives (3, 0) to (7, 0). The old points supply
// the direction, so they are read before being replaced.
void TqRsPlanEntityTangent::setLength(double length, int mode) {
    assertWriteEnabled();
    if (mode == 0) {
        m_end = m_start + length * (m_end - m_start).normal();
    } else if (mode == 2) {
        m_start = m_end + length * (m_start - m_end).normal();
    } else {
        // The middle is fixed before either end moves, so both halves are measured from the same
        // point.
        const ZcGePoint2d middle = m_start + 0.5 * (m_end - m_start);
        const ZcGePoint2d start = m_start;
        const ZcGePoint2d end = m_end;
        m_start = middle + (length / 2) * (start - middle).normal();
        m_end = middle + (length / 2) * (end - middle).normal();
    }
}

bool TqRsPlanEntityTangent::blockLength() const {
    assertReadEnabled();
    return m_blockLength;
}

void TqRsPlanEntityTangent::setBlockLength(int on) {
    assertWriteEnabled();
    m_blockLength = on != 0;
}

bool TqRsPlanEntityTangent::blockDirection() const {
    assertReadEnabled();
    return m_blockDirection;
}

void TqRsPlanEntityTangent::setBlockDirection(int on) {
    assertWriteEnabled();
    m_blockDirection = on != 0;
}

// True when the start may reach into the previous element: the plan uses full lengths, does not
// exclude the last ones, and that element is a spiral. The callers go through prevEntity() only
// after this has answered true.
bool TqRsPlanEntityTangent::useFullLengthStart() const {
    return planUsesFullLength() && !planUsesFullLengthExcludeLast() &&
           isKind(prevEntity(), TqSt::kPlanEntitySpiral);
}

bool TqRsPlanEntityTangent::useFullLengthEnd() const {
    return planUsesFullLength() && !planUsesFullLengthExcludeLast() &&
           isKind(nextEntity(), TqSt::kPlanEntitySpiral);
}

// The crossing has to lie on the stored segment, while the other line is unbounded. The point is
// added to the array without clearing it, and the return value is the number of points added, 0 or
// 1.
int TqRsPlanEntityTangent::intersectWith(const ZcGeLine2d& line, ZcGePoint2dArray& points) const {
    assertReadEnabled();
    ZcGePoint2d crossing;
    if (!ZcGeLineSeg2d(m_start, m_end).intersectWith(line, crossing)) return 0;
    points.append(crossing);
    return 1;
}

// Adds points to whatever the array already holds. Only the stored segment is sampled, never the
// reach into neighbouring spirals. The return value is 1 in every mode.
int TqRsPlanEntityTangent::getSamplePoints(ZcGePoint2dArray& points, TqSt::FixingType mode,
                                           double step, int count, int) const {
    assertReadEnabled();
    const ZcGeLineSeg2d segment(m_start, m_end);
    const double len = segment.length();
    // Remembered so the check at the end can tell whether this call added anything, even if the
    // array was not empty.
    const int before = points.length();
    switch (mode) {
        case TqSt::kFixingEnds:
            points.append(m_start);
            points.append(m_end);
            break;
        case TqSt::kFixingCount:
            segment.getSamplePoints(count, points);
            break;
        // The step is turned into a number of points by rounding down: a length of 10 with a step
        // of 3 asks the segment for 3.
        case TqSt::kFixingStep:
            // A step of 0 or less has no count of points: the two ends below.
            if (step > 0 && std::isfinite(len / step))
                segment.getSamplePoints(static_cast<int>(std::floor(len / step)), points);
            break;
        case TqSt::kFixingExactStep:
            // Distances are cut to whole units after each step, so a step below
            // one unit would never move: such a step gives only the two ends.
            if (step >= 1 && len > 0) {
                const ZcGeVector2d unit = (m_end - m_start) / len;
                // Because of the rounding, only the whole part of a step counts: a step of 2.5 on
                // a length of 10 visits 0, 2, 4, 6 and 8. The loop stops short of the full length,
                // so the end point added after it is not doubled.
                for (double d = 0; d < len; d = std::floor(d + step))
                    points.append(m_start + d * unit);
                points.append(m_end);
            }
            break;
        default:
            break;
    }
    // Catches an unknown mode, an unusable step and a sampling call that added nothing, so the
    // caller still gets the two ends.
    if (points.length() == before) {
        points.append(m_start);
        points.append(m_end);
    }
    return 1;
}

// Accepts only a TqDbLine and ignores other entities, a plain ZcDbLine included, unlike the
// constructor from a curve. The write assertion comes from the two-point set() that it calls.
void TqRsPlanEntityTangent::set(ZcDbEntity* entity) {
    const TqDbLine* line = TqDbLine::cast(entity);
    if (!line) return;
    set(tangentPlanPoint(line->startPoint()), tangentPlanPoint(line->endPoint()));
}

TqSt::PlanEntityType TqRsPlanEntityTangent::type() const {
    return TqSt::kPlanEntityTangent;
}

// With full set and a spiral before the tangent, the start moves back to that spiral's point at
// parameter 0.5. The easting, northing and station of the start are all taken from this method and
// so follow the same rule.
ZcGePoint2d TqRsPlanEntityTangent::startPoint(int full) const {
    assertReadEnabled();
    if (full && useFullLengthStart()) return prevEntity()->pointAtParam(0.5);
    return m_start;
}

double TqRsPlanEntityTangent::startEasting(int full) const {
    return startPoint(full).x;
}

double TqRsPlanEntityTangent::startNorthing(int full) const {
    return startPoint(full).y;
}

ZcGePoint2d TqRsPlanEntityTangent::endPoint(int full) const {
    assertReadEnabled();
    if (full && useFullLengthEnd()) return nextEntity()->pointAtParam(0.5);
    return m_end;
}

double TqRsPlanEntityTangent::endEasting(int full) const {
    return endPoint(full).x;
}

double TqRsPlanEntityTangent::endNorthing(int full) const {
    return endPoint(full).y;
}

double TqRsPlanEntityTangent::startStation(int full) const {
    return planStationAt(startPoint(full));
}

double TqRsPlanEntityTangent::startOffset(int) const {
    return 0;
}

double TqRsPlanEntityTangent::endStation(int full) const {
    return planStationAt(endPoint(full));
}

double TqRsPlanEntityTangent::endOffset(int) const {
    return 0;
}

// At the extended start the heading is that of the spiral at parameter 0.5, which need not match
// the straight line. In all other cases it is the tangent's own direction.
double TqRsPlanEntityTangent::startDirection(int full) const {
    if (full && useFullLengthStart()) {
        const ZcGeVector2d v = prevEntity()->directionAtParam(0.5);
        return normalizeDirection(std::atan2(v.y, v.x));
    }
    return direction();
}

double TqRsPlanEntityTangent::endDirection(int full) const {
    if (full && useFullLengthEnd()) {
        const ZcGeVector2d v = nextEntity()->directionAtParam(0.5);
        return normalizeDirection(std::atan2(v.y, v.x));
    }
    return direction();
}

double TqRsPlanEntityTangent::startAzimuth(int) const {
    return azimuth();
}

double TqRsPlanEntityTangent::endAzimuth(int) const {
    return azimuth();
}

// Adds half of each neighbouring spiral's length. A line of 100 between spirals of 40 and 60 gives
// 100 + 20 + 30 = 150. Since the halves are measured along the spirals, this is not the straight
// distance between the extended start and end points. The neighbours are asked with full set to 0.
double TqRsPlanEntityTangent::length(int full) const {
    assertReadEnabled();
    double len = m_start.distanceTo(m_end);
    if (full && planUsesFullLength() && !planUsesFullLengthExcludeLast()) {
        if (isKind(prevEntity(), TqSt::kPlanEntitySpiral)) len += prevEntity()->length(0) / 2;
        if (isKind(nextEntity(), TqSt::kPlanEntitySpiral)) len += nextEntity()->length(0) / 2;
    }
    return len;
}

void TqRsPlanEntityTangent::move(const ZcGeVector2d& offset) {
    assertWriteEnabled();
    m_start += offset;
    m_end += offset;
}

void TqRsPlanEntityTangent::rotateBy(double angle, const ZcGePoint2d& base) {
    assertWriteEnabled();
    // One matrix serves both ends, so the length is kept.
    const ZcGeMatrix2d turn = ZcGeMatrix2d::rotation(angle, base);
    m_start.transformBy(turn);
    m_end.transformBy(turn);
}

// Exchanging the ends reverses the direction of travel, and with it the side on which a positive
// offset lies. The locks stay as they are.
void TqRsPlanEntityTangent::flip() {
    assertWriteEnabled();
    std::swap(m_start, m_end);
}

TqRsPlanEntity* TqRsPlanEntityTangent::clone() const {
    return new TqRsPlanEntityTangent(*this);
}

// Makes a new line at height 0 between the stored ends on each call. The locks are not carried
// over.
ZcDbEntity* TqRsPlanEntityTangent::acadEntity() const {
    assertReadEnabled();
    return new TqDbLine(ZcGePoint3d(m_start.x, m_start.y, 0), ZcGePoint3d(m_end.x, m_end.y, 0));
}

// Packs two values into one point: x is the distance from the tangent's start, y is the offset. An
// unset point comes back when the tangent has no length or when no normal point is found.
ZcGePoint2d TqRsPlanEntityTangent::stationOffset(const ZcGePoint2d& point) const {
    assertReadEnabled();
    if (m_start.isEqualTo(m_end)) return unsetPoint();
    const ZcGeLineSeg2d segment(m_start, m_end);
    ZcGePoint2d foot;
    double offset = 0;
    if (TqUtMathematics::getNormalPoint(segment, point, foot, offset) != 1) return unsetPoint();
    // The foot is brought to the nearest point of the segment first, so the distance cannot exceed
    // the tangent's length.
    const ZcGePoint2d onSegment = segment.closestPointTo(foot);
    return ZcGePoint2d(m_start.distanceTo(onSegment), offset);
}

// The reverse of stationOffset, with the station counted from the tangent's start. From (0, 0) to
// (10, 0), station 4 with offset 2 gives (4, -2), and offset -2 gives (4, 2). The sign of the
// station is dropped, and a station beyond the length gives an unset point.
ZcGePoint2d TqRsPlanEntityTangent::pointLocation(double station, double offset) const {
    assertReadEnabled();
    const double len = m_start.distanceTo(m_end);
    station = std::fabs(station);
    if (station > len || len == 0) {
        // A tangent of no length has no direction to measure along, so only station 0 with offset
        // 0 can be answered.
        if (len == 0 && station == 0 && offset == 0) return m_start;
        return unsetPoint();
    }
    const ZcGeVector2d unit = (m_end - m_start) / len;
    ZcGePoint2d point = m_start + station * unit;
    if (offset != 0) {
        // Positive offsets lie to the right of the direction of travel.
        const ZcGeVector2d side =
            offset < 0 ? ZcGeVector2d(-unit.y, unit.x) : ZcGeVector2d(unit.y, -unit.x);
        point += std::fabs(offset) * side;
    }
    return point;
}

// The unit vector is the same at every station; the station matters only for the range test, which
// treats its sign as pointLocation does.
ZcGeVector2d TqRsPlanEntityTangent::direction(double station) const {
    assertReadEnabled();
    const double len = m_start.distanceTo(m_end);
    if (std::fabs(station) > len || len == 0) return unsetVector();
    return (m_end - m_start) / len;
}

// The piece is a full copy with its ends replaced, so it inherits the locks. The given points are
// not checked against the line.
int TqRsPlanEntityTangent::getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                                               TqRsPlanEntity*& piece) const {
    auto* copy = new TqRsPlanEntityTangent(*this);
    copy->m_start = from;
    copy->m_end = to;
    piece = copy;
    return 1;
}

int TqRsPlanEntityTangent::getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                                                TqRsPlanEntity*& after) const {
    before = nullptr;
    after = nullptr;
    // When this helper answers true, the two results are left as it set them. Otherwise the line
    // is cut in two: (0, 0) to (10, 0) cut at (4, 0) gives (0, 0) to (4, 0) and (4, 0) to (10, 0).
    if (createSplitCurveIfItOne(at, before, after)) return 1;
    getObjectSplitCurve(m_start, at, before);
    getObjectSplitCurve(at, m_end, after);
    return 1;
}

// Base fields, version, start, end, length lock, direction lock: dwgInFields reads the same
// sequence, so both have to change together.
Zcad::ErrorStatus TqRsPlanEntityTangent::dwgOutFields(ZcDbDwgFiler* filer) const {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_start);
    filer->writePoint2d(m_end);
    filer->writeBool(m_blockLength);
    filer->writeBool(m_blockDirection);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsPlanEntityTangent::dwgInFields(ZcDbDwgFiler* filer) {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    // The fields are read into locals and assigned only after the filer status and the finite
    // check have passed, so a failed read leaves the stored points and locks alone.
    ZcGePoint2d start, end;
    bool blockLength = true, blockDirection = true;
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    filer->readBool(&blockLength);
    filer->readBool(&blockDirection);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (!tqbsAllFinite({start.x, start.y, end.x, end.y})) return refuseNotFinite(filer);
    m_start = start;
    m_end = end;
    m_blockLength = blockLength;
    m_blockDirection = blockDirection;
    return Zcad::eOk;
}

bool TqRsPlanEntityTangent::isFinite() const {
    return tqbsAllFinite({m_start.x, m_start.y, m_end.x, m_end.y});
}

// Draws the stored ends at height 0; the reach into neighbouring spirals is not drawn.
void TqRsPlanEntityTangent::draw(ZcGiWorldDraw* worldDraw) const {
    assertReadEnabled();
    if (!worldDraw) return;
    const ZcGePoint3d vertices[2] = {ZcGePoint3d(m_start.x, m_start.y, 0),
                                     ZcGePoint3d(m_end.x, m_end.y, 0)};
    worldDraw->geometry().polyline(2, vertices, nullptr, -1);
}
