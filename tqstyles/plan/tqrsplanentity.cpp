/*
 * Gives the elements of an alignment plan their shared state and a neutral answer to each query:
 * zero, null, or a point or vector of -1e20 for "unset". The parameter queries are built on the
 * virtual length, pointLocation, stationOffset and direction, so a kind that overrides those gets
 * them as well. Write access runs through assertWriteEnabled, which also tells the holding plan
 * that its stations changed. The filing methods handle a version and the number, which a derived
 * element files ahead of its own data.
 */
#include "tqstyles/tqrsplanentity.h"

#include <cmath>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstanglefunctions.h"
#include "zrx/ge/zcgecontext.h"

TqRsPlanEntity::TqRsPlanEntity(ZcDbObject* pOwner) : TqRsObject(pOwner) {}

// A copy is free: no owner, no plan, no neighbours, the same number.
TqRsPlanEntity::TqRsPlanEntity(const TqRsPlanEntity& that)
    : TqRsObject(nullptr), m_number(that.m_number) {}

TqRsPlanEntity::~TqRsPlanEntity() = default;

// Unlike the copy constructor, assignment also takes the neighbours, the plan and the index of the
// source. The pointers are plain references: the defaulted destructor frees none of them.
TqRsPlanEntity& TqRsPlanEntity::operator=(const TqRsPlanEntity& that) {
    if (this == &that) return *this;
    TqRsObject::operator=(that);
    m_number = that.m_number;
    m_pPrev = that.m_pPrev;
    m_pNext = that.m_pNext;
    m_pPlan = that.m_pPlan;
    m_index = that.m_index;
    return *this;
}

// The notice to the plan goes out here, before the calling setter has stored its new value. It is
// sent for each write, even one that leaves the geometry alone, such as setNumber.
void TqRsPlanEntity::assertWriteEnabled(bool autoUndo, bool recordModified) {
    TqRsObject::assertWriteEnabled(autoUndo, recordModified);
    planGeometryChanged();
}

void TqRsPlanEntity::planGeometryChanged() const {
    if (m_pPlan) m_pPlan->stationsChanged();
}

void TqRsPlanEntity::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

int TqRsPlanEntity::intersectWith(const ZcGeLine2d&, ZcGePoint2dArray&) const {
    return 0;
}
int TqRsPlanEntity::getSamplePoints(ZcGePoint2dArray&, TqSt::FixingType, double, int, int) const {
    return 0;
}
void TqRsPlanEntity::set(ZcDbEntity*) {}
TqSt::PlanEntityType TqRsPlanEntity::type() const {
    return TqSt::kPlanEntityNone;
}
ZcGePoint2d TqRsPlanEntity::startPoint(int) const {
    return ZcGePoint2d(0, 0);
}
double TqRsPlanEntity::startEasting(int) const {
    return 0;
}
double TqRsPlanEntity::startNorthing(int) const {
    return 0;
}
ZcGePoint2d TqRsPlanEntity::endPoint(int) const {
    return ZcGePoint2d(0, 0);
}
double TqRsPlanEntity::endEasting(int) const {
    return 0;
}
double TqRsPlanEntity::endNorthing(int) const {
    return 0;
}
double TqRsPlanEntity::startStation(int) const {
    return 0;
}
double TqRsPlanEntity::startOffset(int) const {
    return 0;
}
double TqRsPlanEntity::endStation(int) const {
    return 0;
}
double TqRsPlanEntity::endOffset(int) const {
    return 0;
}
double TqRsPlanEntity::startDirection(int) const {
    return 0;
}
double TqRsPlanEntity::endDirection(int) const {
    return 0;
}
double TqRsPlanEntity::startAzimuth(int) const {
    return 0;
}
double TqRsPlanEntity::endAzimuth(int) const {
    return 0;
}
double TqRsPlanEntity::startDegree() const {
    return 0;
}
double TqRsPlanEntity::endDegree() const {
    return 0;
}
double TqRsPlanEntity::length(int) const {
    return 0;
}
void TqRsPlanEntity::move(const ZcGeVector2d&) {}
void TqRsPlanEntity::rotateBy(double, const ZcGePoint2d&) {}
void TqRsPlanEntity::flip() {}
TqRsPlanEntity* TqRsPlanEntity::clone() const {
    return nullptr;
}
ZcDbEntity* TqRsPlanEntity::acadEntity() const {
    return nullptr;
}
ZcGePoint2d TqRsPlanEntity::stationOffset(const ZcGePoint2d&) const {
    return unsetPoint();
}
// Goes through the virtual one-argument form, so a kind needs to override only that one. An unset
// result arrives as -1e20 in both outputs.
void TqRsPlanEntity::stationOffset(const ZcGePoint2d& point, double& station,
                                   double& offset) const {
    const ZcGePoint2d so = stationOffset(point);
    station = so.x;
    offset = so.y;
}
ZcGePoint2d TqRsPlanEntity::pointLocation(const ZcGePoint2d& so) const {
    return pointLocation(so.x, so.y);
}
ZcGePoint2d TqRsPlanEntity::pointLocation(double, double) const {
    return unsetPoint();
}

// The parameter is a fraction of the length and is not clamped: with length 200, 0.25 gives
// station 50 at offset 0. An element of length 0 has no such scale and gives the unset point.
ZcGePoint2d TqRsPlanEntity::pointAtParam(double param) const {
    const double len = length(0);
    if (len == 0) return unsetPoint();
    return pointLocation(len * param, 0);
}

ZcGeVector2d TqRsPlanEntity::directionAtParam(double param) const {
    const double len = length(0);
    if (len == 0) return unsetVector();
    return direction(len * param);
}

// The inverse of pointAtParam: station 50 on a length of 200 gives 0.25.
double TqRsPlanEntity::paramAtPoint(const ZcGePoint2d& point) const {
    const double len = length(0);
    if (len == 0) return kUnsetValue;
    const double station = stationOffset(point).x;
    // The unset mark is tested before the division; -1e20 / 200 would be -5e17, which no caller
    // could tell from a real parameter.
    return station != kUnsetValue ? station / len : kUnsetValue;
}

ZcGeVector2d TqRsPlanEntity::direction(double) const {
    return unsetVector();
}
double TqRsPlanEntity::degree(double) const {
    return 0;
}

Zcad::ErrorStatus TqRsPlanEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

// The order must match dwgOutFields. A refused version returns before the number is read, and a
// failed read leaves the old number in place.
Zcad::ErrorStatus TqRsPlanEntity::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    std::int32_t number = -1;
    filer->readInt32(&number);
    if (filer->filerStatus() == Zcad::eOk) m_number = number;
    return filer->filerStatus();
}

bool TqRsPlanEntity::isFinite() const {
    return true;
}

Zcad::ErrorStatus TqRsPlanEntity::refuseNotFinite(ZcDbDwgFiler* filer) {
    filer->setFilerStatus(Zcad::eInvalidInput);
    return Zcad::eInvalidInput;
}

void TqRsPlanEntity::draw(ZcGiWorldDraw*) const {}

double TqRsPlanEntity::normalizeDirection(double angle) {
    constexpr double kFullTurn = 2 * std::numbers::pi;
    // fmod keeps the sign of its argument, so -π/2 stays negative here and becomes 3π/2 in the
    // next step.
    double a = std::fmod(angle, kFullTurn);
    if (a < 0) a += kFullTurn;
    // Adding a full turn to a tiny negative angle can round to exactly 2π; taking it as 0 keeps
    // the result below a full turn.
    if (std::fabs(a - kFullTurn) <= ZcGeContext::gTol.equalPoint() || a >= kFullTurn) a = 0;
    return a;
}

double TqRsPlanEntity::directionToAzimuth(double direction) {
    return tqgeDirectionToAzimuth(direction, false, std::numbers::pi / 2, true);
}

bool TqRsPlanEntity::isUnset(const ZcGePoint2d& point) {
    return point.isEqualTo(unsetPoint());
}

// Writes only the output it settles and leaves the other untouched, so the caller must set both to
// null first. A split at the start makes the whole element the part after, one at the end the part
// before. A return of 0 means that the point is at neither end and the geometry has to decide.
int TqRsPlanEntity::createSplitCurveIfItOne(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                                            TqRsPlanEntity*& after) const {
    if (isUnset(at)) {
        before = clone();
        return 1;
    }
    const ZcGePoint2d start = startPoint(0);
    const ZcGePoint2d end = endPoint(0);
    // Must come before the end tests: with coincident ends a point there would match both. Neither
    // piece is set in this case.
    if (start.isEqualTo(end)) return 1;
    if (at.isEqualTo(start)) {
        after = clone();
        return 1;
    }
    if (at.isEqualTo(end)) {
        before = clone();
        return 1;
    }
    return 0;
}

bool TqRsPlanEntity::planUsesFullLength() const {
    return m_pPlan && m_pPlan->useFullLength();
}

bool TqRsPlanEntity::planUsesFullLengthExcludeLast() const {
    return m_pPlan && m_pPlan->useFullLengthExcludeLast();
}

double TqRsPlanEntity::planStationAt(const ZcGePoint2d& point) const {
    if (!m_pPlan) return kUnsetValue;
    // A point of this element lies on it or its neighbours: they are asked
    // first, so that a long plan does not ask every element.
    return m_pPlan->stationOffsetNear(point, m_index - 1, m_index + 1).x;
}
