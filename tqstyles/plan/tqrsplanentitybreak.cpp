/*
 * Implements the break, a plan element that is a single point where the direction changes from a
 * start angle to an end angle. Start and end queries return the same position and differ only in
 * direction, while stations are asked of the plan. Setters and transformations first call
 * assertWriteEnabled, which also notifies the plan. Data comes from a host break entity, from
 * explicit values or from a filer, and goes back out through acadEntity, dwgOutFields and draw.
 */
#include "tqstyles/tqrsplanentitybreak.h"

#include <cmath>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqdbbreak.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/ge/zcgematrix2d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {
constexpr double kBreakFullTurn = 2 * std::numbers::pi;
// Radius of the circle that draw() puts at the break, in drawing units; it is independent of the
// dot radius below.
constexpr double kBreakMarkerRadius = 5.0;
// The dot radius of the host break entity an element gives.
constexpr double kBreakEntityRadius = 0.2;

// Angles above π taken as negative, for the sense of the turn.
double breakSignedAngle(double angle) {
    // 3π/2 becomes -π/2, so headings on both sides of +X compare in order; π itself stays
    // positive.
    return angle > std::numbers::pi ? angle - kBreakFullTurn : angle;
}

// Brings an angle into [0, 2π) without the tolerance of normalizeDirection: a value just below 2π
// stays as it is. The last test catches a tiny negative angle whose sum with 2π rounds to 2π.
double breakKeepInTurn(double angle) {
    double a = std::fmod(angle, kBreakFullTurn);
    if (a < 0) a += kBreakFullTurn;
    return a >= kBreakFullTurn ? 0 : a;
}
}  // namespace

// The static_cast has no run-time check, so it relies on type() returning kPlanEntityBreak for
// this class and its descendants only. Other kinds give null.
TqRsPlanEntityBreak* TqRsPlanEntity::asBreak() {
    return type() == TqSt::kPlanEntityBreak ? static_cast<TqRsPlanEntityBreak*>(this) : nullptr;
}

TqRsPlanEntityBreak::TqRsPlanEntityBreak(ZcDbObject* pOwner) : TqRsPlanEntity(pOwner) {}

// The base copy drops plan and neighbours, so the copy's stations are -1e20 until a plan holds it.
TqRsPlanEntityBreak::TqRsPlanEntityBreak(const TqRsPlanEntityBreak& that)
    : TqRsPlanEntity(that),
      m_position(that.m_position),
      m_startAngle(that.m_startAngle),
      m_endAngle(that.m_endAngle),
      m_blockAngle(that.m_blockAngle) {}

// A null entity leaves the members at their defaults. The elevation of the host position is
// dropped, since a plan is flat.
TqRsPlanEntityBreak::TqRsPlanEntityBreak(const TqDbBreak* entity) {
    if (!entity) return;
    const ZcGePoint3d p = entity->position();
    m_position.set(p.x, p.y);
    m_startAngle = entity->startAngle();
    m_endAngle = entity->endAngle();
}

TqRsPlanEntityBreak::TqRsPlanEntityBreak(const ZcGePoint2d& position, double startAngle,
                                         double endAngle)
    : m_position(position), m_startAngle(startAngle), m_endAngle(endAngle) {}

TqRsPlanEntityBreak::~TqRsPlanEntityBreak() = default;

TqRsPlanEntityBreak& TqRsPlanEntityBreak::operator=(const TqRsPlanEntityBreak& that) {
    if (this == &that) return *this;
    TqRsPlanEntity::operator=(that);
    m_position = that.m_position;
    m_startAngle = that.m_startAngle;
    m_endAngle = that.m_endAngle;
    m_blockAngle = that.m_blockAngle;
    return *this;
}

ZcGePoint2d TqRsPlanEntityBreak::position() const {
    assertReadEnabled();
    return m_position;
}

void TqRsPlanEntityBreak::setPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_position = position;
}

double TqRsPlanEntityBreak::startAngle() const {
    assertReadEnabled();
    return m_startAngle;
}

void TqRsPlanEntityBreak::setStartAngle(double angle) {
    assertWriteEnabled();
    m_startAngle = angle;
}

double TqRsPlanEntityBreak::endAngle() const {
    assertReadEnabled();
    return m_endAngle;
}

void TqRsPlanEntityBreak::setEndAngle(double angle) {
    assertWriteEnabled();
    m_endAngle = angle;
}

// The size of the turn without its sense, at most π for angles less than a full turn apart. From
// 350° to 10° the difference is 340°, which folds to 20°.
double TqRsPlanEntityBreak::angle() const {
    assertReadEnabled();
    double turn = std::fabs(m_endAngle - m_startAngle);
    if (turn > std::numbers::pi) turn = kBreakFullTurn - turn;
    return turn;
}

void TqRsPlanEntityBreak::setAngle(double angle) {
    assertWriteEnabled();
    // A positive angle turns clockwise: start 0.5 with angle 1 gives end -0.5. The end is not
    // brought into [0, 2π), but angle() still reads 1 back.
    m_endAngle = m_startAngle - angle;
}

bool TqRsPlanEntityBreak::isClockWise() const {
    assertReadEnabled();
    return breakSignedAngle(m_startAngle) >= breakSignedAngle(m_endAngle);
}

bool TqRsPlanEntityBreak::blockAngle() const {
    assertReadEnabled();
    return m_blockAngle;
}

void TqRsPlanEntityBreak::setBlockAngle(int on) {
    assertWriteEnabled();
    m_blockAngle = on != 0;
}

double TqRsPlanEntityBreak::startAzimuth() const {
    return directionToAzimuth(startDirection(0));
}

double TqRsPlanEntityBreak::endAzimuth() const {
    return directionToAzimuth(endDirection(0));
}

TqSt::PlanEntityType TqRsPlanEntityBreak::type() const {
    return TqSt::kPlanEntityBreak;
}

ZcGePoint2d TqRsPlanEntityBreak::startPoint(int) const {
    return position();
}
double TqRsPlanEntityBreak::startEasting(int) const {
    return position().x;
}
double TqRsPlanEntityBreak::startNorthing(int) const {
    return position().y;
}
ZcGePoint2d TqRsPlanEntityBreak::endPoint(int) const {
    return position();
}
double TqRsPlanEntityBreak::endEasting(int) const {
    return position().x;
}
double TqRsPlanEntityBreak::endNorthing(int) const {
    return position().y;
}
double TqRsPlanEntityBreak::startStation(int) const {
    // This is a station of the plan, not a local one starting at 0, and it is -1e20 while no plan
    // holds the break. endStation gives the same value, as the break is one point.
    return planStationAt(position());
}
double TqRsPlanEntityBreak::endStation(int) const {
    return planStationAt(position());
}
double TqRsPlanEntityBreak::startDirection(int) const {
    return startAngle();
}
double TqRsPlanEntityBreak::endDirection(int) const {
    return endAngle();
}
double TqRsPlanEntityBreak::startAzimuth(int) const {
    return startAzimuth();
}
double TqRsPlanEntityBreak::endAzimuth(int) const {
    return endAzimuth();
}

void TqRsPlanEntityBreak::move(const ZcGeVector2d& offset) {
    assertWriteEnabled();
    m_position += offset;
}

// Both angles turn with the position, so the size of the turn is kept. They are wrapped again:
// 3π/2 rotated by π is filed as π/2.
void TqRsPlanEntityBreak::rotateBy(double angle, const ZcGePoint2d& base) {
    assertWriteEnabled();
    m_position.transformBy(ZcGeMatrix2d::rotation(angle, base));
    m_startAngle = breakKeepInTurn(m_startAngle + angle);
    m_endAngle = breakKeepInTurn(m_endAngle + angle);
}

void TqRsPlanEntityBreak::flip() {
    assertWriteEnabled();
    // Both headings are reversed by half a turn, which leaves their difference as it was; the sums
    // are not wrapped into [0, 2π).
    m_startAngle += std::numbers::pi;
    m_endAngle += std::numbers::pi;
}

void TqRsPlanEntityBreak::set(ZcDbEntity* entity) {
    const TqDbBreak* host = TqDbBreak::cast(entity);
    // An entity of another kind changes nothing, and as the return comes before
    // assertWriteEnabled, the plan gets no notice either.
    if (!host) return;
    assertWriteEnabled();
    const ZcGePoint3d p = host->position();
    m_position.set(p.x, p.y);
    m_startAngle = host->startAngle();
    m_endAngle = host->endAngle();
}

// Each call creates a new host entity at elevation 0 and keeps no pointer to it, so the caller has
// to take charge of it. The m_blockAngle flag is not passed on.
ZcDbEntity* TqRsPlanEntityBreak::acadEntity() const {
    assertReadEnabled();
    return new TqDbBreak(ZcGePoint3d(m_position.x, m_position.y, 0), m_startAngle, m_endAngle,
                         kBreakEntityRadius, ZcGeVector3d::kZAxis);
}

TqRsPlanEntity* TqRsPlanEntityBreak::clone() const {
    return new TqRsPlanEntityBreak(*this);
}

// The base form depends on the length and gives an unset point when that is 0; a break is at its
// position for any parameter.
ZcGePoint2d TqRsPlanEntityBreak::pointAtParam(double) const {
    return position();
}

ZcGeVector2d TqRsPlanEntityBreak::directionAtParam(double) const {
    assertReadEnabled();
    const TqRsPlanEntity* prev = prevEntity();
    const TqRsPlanEntity* next = nextEntity();
    if (isKind(prev, TqSt::kPlanEntityTangent) && isKind(next, TqSt::kPlanEntityTangent)) {
        // Points to the outer side of the turn; not made unit.
        const double in = prev->endDirection(0);
        const double out = next->startDirection(0);
        // Incoming minus outgoing unit vector: heading in at 0 and out at π/2, a left turn, gives
        // (1, -1), to the right of travel. Equal headings give a zero vector, so check the length
        // before normalizing. Without a tangent on both sides the result is +X.
        return ZcGeVector2d(std::cos(in), std::sin(in)) -
               ZcGeVector2d(std::cos(out), std::sin(out));
    }
    return ZcGeVector2d(1, 0);
}

double TqRsPlanEntityBreak::paramAtPoint(const ZcGePoint2d&) const {
    return 0;
}

// A point can be cut out only where the range itself is that point. The return value is 1 either
// way, so the caller must look at piece, which stays null when there is no match.
int TqRsPlanEntityBreak::getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                                             TqRsPlanEntity*& piece) const {
    piece = nullptr;
    if (from.isEqualTo(to) && from.isEqualTo(position())) {
        auto* copy = new TqRsPlanEntityBreak(*this);
        // isEqualTo compares within a tolerance; the copy takes the caller's exact point. Writing
        // the member directly is enough, as the new copy has no plan to notify.
        copy->m_position = from;
        piece = copy;
    }
    return 1;
}

int TqRsPlanEntityBreak::getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                                              TqRsPlanEntity*& after) const {
    before = nullptr;
    after = nullptr;
    // An unset split point means no cut, so the whole break goes to the part before. For any real
    // point both outputs stay null.
    if (isUnset(at)) before = clone();
    return 1;
}

// The base part goes first, then a second version number for the break's own fields. dwgInFields
// reads them in this same order, so the two must change together.
Zcad::ErrorStatus TqRsPlanEntityBreak::dwgOutFields(ZcDbDwgFiler* filer) const {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_position);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_endAngle);
    filer->writeBool(m_blockAngle);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsPlanEntityBreak::dwgInFields(ZcDbDwgFiler* filer) {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    // The fields are read into locals and stored only after the status and finiteness checks, so a
    // bad record leaves position, angles and flag as they were.
    ZcGePoint2d position;
    double startAngle = 0, endAngle = 0;
    bool blockAngle = true;
    filer->readPoint2d(&position);
    filer->readDouble(&startAngle);
    filer->readDouble(&endAngle);
    filer->readBool(&blockAngle);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (!tqbsAllFinite({position.x, position.y, startAngle, endAngle}))
        return refuseNotFinite(filer);
    m_position = position;
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    m_blockAngle = blockAngle;
    return Zcad::eOk;
}

// Tests the same four numbers that dwgInFields checks; a number added to the record belongs in
// both places.
bool TqRsPlanEntityBreak::isFinite() const {
    return tqbsAllFinite({m_position.x, m_position.y, m_startAngle, m_endAngle});
}

void TqRsPlanEntityBreak::draw(ZcGiWorldDraw* worldDraw) const {
    assertReadEnabled();
    if (!worldDraw) return;
    ZcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // The traits are shared with whatever is drawn next, so the colour is put back after the
    // circle.
    const std::uint16_t saved = traits.color();
    traits.setColor(1);
    worldDraw->geometry().circle(ZcGePoint3d(m_position.x, m_position.y, 0), kBreakMarkerRadius,
                                 ZcGeVector3d::kZAxis);
    traits.setColor(saved);
}
