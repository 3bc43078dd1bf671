/*
 * Implements a plan entity that sits at one point and carries four branches, each with an angle, a
 * length and two lock flags. Branch access by index runs through one range check, and the public
 * members assert read or write access before they touch the state. Turning or flipping the switch
 * changes the angle of branch A alone, because the directions of the others are worked out from it
 * on demand. The object can be filled from a host switch entity, turned back into a new one, or
 * filed to and from a drawing in a fixed field order.
 */
#include "tqstyles/tqrsplanentityswitch.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqdbswitch.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/ge/zcgematrix2d.h"
#include "zrx/rx/zrxabort.h"

namespace {
// Angles are in radians, so a full turn is about 6.2832.
constexpr double kSwitchFullTurn = 2 * std::numbers::pi;

// Brings an angle into the range from 0 up to, but not including, a full turn. std::fmod keeps the
// sign of its first argument, so -1.0 stays -1.0 and becomes about 5.2832 once a turn is added. A
// tiny negative angle can round up to exactly a full turn in that addition, which is why the last
// line turns such a result into 0.
double switchKeepInTurn(double angle) {
    double a = std::fmod(angle, kSwitchFullTurn);
    if (a < 0) a += kSwitchFullTurn;
    return a >= kSwitchFullTurn ? 0 : a;
}
}  // namespace

// A member of the base class defined here, where the derived type is complete. The static cast
// relies on type() alone, so a class that answers kPlanEntitySwitch must really be a
// TqRsPlanEntitySwitch. Other entities give null.
TqRsPlanEntitySwitch* TqRsPlanEntity::asSwitch() {
    return type() == TqSt::kPlanEntitySwitch ? static_cast<TqRsPlanEntitySwitch*>(this) : nullptr;
}

TqRsPlanEntitySwitch::TqRsPlanEntitySwitch(ZcDbObject* pOwner) : TqRsPlanEntity(pOwner) {}

// The members are named one by one here, in operator= and in both filing methods, so a new field
// has to be added in all four places to survive copying and saving.
TqRsPlanEntitySwitch::TqRsPlanEntitySwitch(const TqRsPlanEntitySwitch& that)
    : TqRsPlanEntity(that),
      m_switchType(that.m_switchType),
      m_transferType(that.m_transferType),
      m_position(that.m_position),
      m_number(that.m_number),
      m_name(that.m_name),
      m_description(that.m_description),
      m_railStation(that.m_railStation),
      m_transit(that.m_transit),
      m_blockStation(that.m_blockStation),
      m_blockOffset(that.m_blockOffset) {
    for (int i = 0; i < 4; ++i) m_items[i] = that.m_items[i];
}

// A null entity leaves the in-class defaults: position (0, 0), empty texts, transit on. Height is
// dropped, and the lock flags are not read from the entity, so they keep their default of true.
// Angles are taken as they come, without being brought into one turn.
TqRsPlanEntitySwitch::TqRsPlanEntitySwitch(const TqDbSwitch* entity) {
    if (!entity) return;
    m_switchType = static_cast<TqSt::SwitchType>(entity->switchType());
    m_transferType = static_cast<TqSt::SwitchTransferType>(entity->transferType());
    const ZcGePoint3d p = entity->position();
    m_position.set(p.x, p.y);
    m_number = entity->number();
    m_name = entity->name();
    m_description = entity->description();
    m_railStation = entity->railStation();
    m_transit = entity->isTransit() != 0;
    m_items[A].angle = entity->angleA();
    m_items[B].angle = entity->angleB();
    m_items[C].angle = entity->angleC();
    m_items[D].angle = entity->angleD();
    m_items[A].length = entity->lengthA();
    m_items[B].length = entity->lengthB();
    m_items[C].length = entity->lengthC();
    m_items[D].length = entity->lengthD();
}

TqRsPlanEntitySwitch::TqRsPlanEntitySwitch(const ZcGePoint2d& position, int transit)
    : m_position(position), m_transit(transit != 0) {}

TqRsPlanEntitySwitch::~TqRsPlanEntitySwitch() = default;

TqRsPlanEntitySwitch& TqRsPlanEntitySwitch::operator=(const TqRsPlanEntitySwitch& that) {
    if (this == &that) return *this;
    TqRsPlanEntity::operator=(that);
    m_switchType = that.m_switchType;
    m_transferType = that.m_transferType;
    m_position = that.m_position;
    m_number = that.m_number;
    m_name = that.m_name;
    m_description = that.m_description;
    m_railStation = that.m_railStation;
    m_transit = that.m_transit;
    for (int i = 0; i < 4; ++i) m_items[i] = that.m_items[i];
    m_blockStation = that.m_blockStation;
    m_blockOffset = that.m_blockOffset;
    return *this;
}

ZcGePoint2d TqRsPlanEntitySwitch::position() const {
    assertReadEnabled();
    return m_position;
}
void TqRsPlanEntitySwitch::setPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_position = position;
}
double TqRsPlanEntitySwitch::baseAngle() const {
    return branchAngle(A);
}
void TqRsPlanEntitySwitch::setBaseAngle(double angle) {
    setBranchAngle(A, angle);
}
// Answers the flag as a number, 1.0 or 0.0, although it is stored as a bool.
double TqRsPlanEntitySwitch::isTransit() const {
    assertReadEnabled();
    return m_transit ? 1.0 : 0.0;
}
void TqRsPlanEntitySwitch::setTransit(int on) {
    assertWriteEnabled();
    m_transit = on != 0;
}
TqSt::SwitchType TqRsPlanEntitySwitch::switchType() const {
    assertReadEnabled();
    return m_switchType;
}
void TqRsPlanEntitySwitch::setSwitchType(TqSt::SwitchType type) {
    assertWriteEnabled();
    m_switchType = type;
}
TqSt::SwitchTransferType TqRsPlanEntitySwitch::switchTransferType() const {
    assertReadEnabled();
    return m_transferType;
}
void TqRsPlanEntitySwitch::setSwitchTransferType(TqSt::SwitchTransferType type) {
    assertWriteEnabled();
    m_transferType = type;
}
CString TqRsPlanEntitySwitch::switchNumber() const {
    assertReadEnabled();
    return m_number;
}
void TqRsPlanEntitySwitch::setSwitchNumber(const CString& text) {
    assertWriteEnabled();
    m_number = text;
}
CString TqRsPlanEntitySwitch::switchName() const {
    assertReadEnabled();
    return m_name;
}
void TqRsPlanEntitySwitch::setSwitchName(const CString& text) {
    assertWriteEnabled();
    m_name = text;
}
CString TqRsPlanEntitySwitch::switchDescription() const {
    assertReadEnabled();
    return m_description;
}
void TqRsPlanEntitySwitch::setSwitchDescription(const CString& text) {
    assertWriteEnabled();
    m_description = text;
}
CString TqRsPlanEntitySwitch::switchRailStation() const {
    assertReadEnabled();
    return m_railStation;
}
void TqRsPlanEntitySwitch::setSwitchRailStation(const CString& text) {
    assertWriteEnabled();
    m_railStation = text;
}

// Every indexed access to m_items from outside goes through this check. The return after the abort
// call keeps the array access in bounds should that call come back: index 7 then yields 0, the
// index of branch A.
int TqRsPlanEntitySwitch::checkedBranch(int i) {
    if (i >= A && i <= D) return i;
    zcrx_abort(L"!%s@%d: %s", L"tqstyles/tqrsplanentityswitch", __LINE__,
               L"switch branch index out of range");
    return A;
}

// Hands out the stored item itself, so writing through the reference changes the switch. The
// setters below assert write access before they call this.
TqRsPlanEntitySwitch::TqStSwitchItem& TqRsPlanEntitySwitch::at(int i) {
    return m_items[checkedBranch(i)];
}

// Gives a copy, so changing the result does not alter the switch.
TqRsPlanEntitySwitch::TqStSwitchItem TqRsPlanEntitySwitch::at(int i) const {
    assertReadEnabled();
    return m_items[checkedBranch(i)];
}

double TqRsPlanEntitySwitch::branchLength(int i) const {
    return at(i).length;
}
void TqRsPlanEntitySwitch::setBranchLength(int i, double x) {
    assertWriteEnabled();
    at(i).length = x;
}
double TqRsPlanEntitySwitch::branchAngle(int i) const {
    return at(i).angle;
}
void TqRsPlanEntitySwitch::setBranchAngle(int i, double a) {
    assertWriteEnabled();
    at(i).angle = a;
}
// Turns a stored branch angle into an absolute direction. Branch angles run clockwise from branch
// A, hence the subtraction: with A at 1.0 and B at 0.25, B points along 0.75. The difference is
// not brought into one turn, so A at 0.1 and B at 0.3 give -0.2. Branch A is handled apart because
// subtracting its angle from itself would give 0.
double TqRsPlanEntitySwitch::branchDirection(int i) const {
    return i == A ? branchAngle(A) : branchAngle(A) - branchAngle(i);
}
// The angle argument picks which of the branch's two locks is written: true for the angle lock,
// false for the length lock. The conditional yields the chosen field itself, so the assignment
// lands in the stored item.
void TqRsPlanEntitySwitch::setBranchLock(int i, bool angle, int on) {
    assertWriteEnabled();
    (angle ? at(i).blockAngle : at(i).blockLength) = on != 0;
}

bool TqRsPlanEntitySwitch::blockStation() const {
    assertReadEnabled();
    return m_blockStation;
}
void TqRsPlanEntitySwitch::setBlockStation(int on) {
    assertWriteEnabled();
    m_blockStation = on != 0;
}
bool TqRsPlanEntitySwitch::blockOffset() const {
    assertReadEnabled();
    return m_blockOffset;
}
void TqRsPlanEntitySwitch::setBlockOffset(int on) {
    assertWriteEnabled();
    m_blockOffset = on != 0;
}

TqSt::PlanEntityType TqRsPlanEntitySwitch::type() const {
    return TqSt::kPlanEntitySwitch;
}
// The start and the end of a switch are the same point, so the full-length argument has no effect
// here or in the related methods below.
ZcGePoint2d TqRsPlanEntitySwitch::startPoint(int) const {
    return position();
}
double TqRsPlanEntitySwitch::startEasting(int) const {
    return position().x;
}
double TqRsPlanEntitySwitch::startNorthing(int) const {
    return position().y;
}
ZcGePoint2d TqRsPlanEntitySwitch::endPoint(int) const {
    return position();
}
double TqRsPlanEntitySwitch::endEasting(int) const {
    return position().x;
}
double TqRsPlanEntitySwitch::endNorthing(int) const {
    return position().y;
}
double TqRsPlanEntitySwitch::startStation(int) const {
    return planStationAt(position());
}
double TqRsPlanEntitySwitch::endStation(int) const {
    return planStationAt(position());
}

// Only the position shifts, since angles and lengths do not depend on where the switch lies.
void TqRsPlanEntitySwitch::move(const ZcGeVector2d& offset) {
    assertWriteEnabled();
    m_position += offset;
}

// Turns the position about the base point and adds the angle to branch A. The other branches
// follow without being touched, because their angles are relative to A; adding the turn to them as
// well would spoil their directions. With A at 6.0, a turn of 1.0 gives 7.0, which is kept as
// about 0.7168.
void TqRsPlanEntitySwitch::rotateBy(double angle, const ZcGePoint2d& base) {
    assertWriteEnabled();
    m_position.transformBy(ZcGeMatrix2d::rotation(angle, base));
    m_items[A].angle = switchKeepInTurn(m_items[A].angle + angle);
}

// Adds half a turn to branch A, and the other branches swing round with it through
// branchDirection. A at 4.0 becomes about 7.1416, which is reduced to about 0.8584. The position
// stays where it is.
void TqRsPlanEntitySwitch::flip() {
    assertWriteEnabled();
    m_items[A].angle = std::fmod(m_items[A].angle + std::numbers::pi, kSwitchFullTurn);
}

// Builds a new host entity on each call and keeps no pointer to it. The plan position gets height
// 0, and the lock flags are not passed on.
ZcDbEntity* TqRsPlanEntitySwitch::acadEntity() const {
    assertReadEnabled();
    auto* entity = new TqDbSwitch(ZcGePoint3d(m_position.x, m_position.y, 0), m_transit);
    entity->setSwitchType(static_cast<TqDbSwitch::SwitchType>(m_switchType));
    entity->setTransferType(static_cast<TqDbSwitch::TransferType>(m_transferType));
    entity->setNumber(m_number);
    entity->setName(m_name);
    entity->setDescription(m_description);
    entity->setRailStation(m_railStation);
    // Every angle goes in while the entity's arms still have length: an arm
    // of no length keeps no direction, so a branch A of length 0 given
    // first would turn the branches measured from it.
    entity->setAngleA(m_items[A].angle);
    entity->setAngleB(m_items[B].angle);
    entity->setAngleC(m_items[C].angle);
    entity->setAngleD(m_items[D].angle);
    entity->setLengthA(m_items[A].length);
    entity->setLengthB(m_items[B].length);
    entity->setLengthC(m_items[C].length);
    entity->setLengthD(m_items[D].length);
    return entity;
}

TqRsPlanEntity* TqRsPlanEntitySwitch::clone() const {
    return new TqRsPlanEntitySwitch(*this);
}

// A point can only be cut out as itself: the piece is made when both ends coincide with each other
// and with the position. Otherwise it stays null, and the return value is 1 in both cases, so
// callers have to look at the pointer.
int TqRsPlanEntitySwitch::getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                                              TqRsPlanEntity*& piece) const {
    piece = nullptr;
    if (from.isEqualTo(to) && from.isEqualTo(position())) {
        auto* copy = new TqRsPlanEntitySwitch(*this);
        // isEqualTo compares within a tolerance, so the copy takes the exact point that was asked
        // for.
        copy->m_position = from;
        piece = copy;
    }
    return 1;
}

// There is nothing to divide in a point. An unset cutting point yields the whole switch as the
// first piece, any other point yields no piece, and the second piece is null in either case.
int TqRsPlanEntitySwitch::getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                                               TqRsPlanEntity*& after) const {
    before = nullptr;
    after = nullptr;
    if (isUnset(at)) before = clone();
    return 1;
}

// Looks at the position and at the angle and length of all four branches; dwgInFields uses it to
// judge a record before taking it over.
bool TqRsPlanEntitySwitch::isFinite() const {
    if (!tqbsAllFinite({m_position.x, m_position.y})) return false;
    for (const TqStSwitchItem& item : m_items)
        if (!tqbsAllFinite({item.angle, item.length})) return false;
    return true;
}

// The order of the writes is the file layout and must match the reads in dwgInFields one for one.
// The base class goes first, then the version, then the switch's own fields. Single writes are not
// checked; the filer's status at the end reports on them together.
Zcad::ErrorStatus TqRsPlanEntitySwitch::dwgOutFields(ZcDbDwgFiler* filer) const {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(static_cast<std::uint8_t>(m_switchType));
    filer->writeUInt8(static_cast<std::uint8_t>(m_transferType));
    filer->writePoint2d(m_position);
    filer->writeString(m_number.GetString());
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writeString(m_railStation.GetString());
    filer->writeBool(m_transit);
    for (const TqStSwitchItem& item : m_items) {
        filer->writeDouble(item.angle);
        filer->writeDouble(item.length);
        filer->writeBool(item.blockAngle);
        filer->writeBool(item.blockLength);
    }
    filer->writeBool(m_blockStation);
    filer->writeBool(m_blockOffset);
    return filer->filerStatus();
}

// Reads in the order dwgOutFields writes. A failing base read or version read ends the call before
// any field of the switch is read.
Zcad::ErrorStatus TqRsPlanEntitySwitch::dwgInFields(ZcDbDwgFiler* filer) {
    const Zcad::ErrorStatus es = TqRsPlanEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    // Read into a copy so a damaged record changes nothing.
    TqRsPlanEntitySwitch read;
    std::uint8_t switchType = 0, transferType = 0;
    filer->readUInt8(&switchType);
    filer->readUInt8(&transferType);
    read.m_switchType = static_cast<TqSt::SwitchType>(switchType);
    read.m_transferType = static_cast<TqSt::SwitchTransferType>(transferType);
    filer->readPoint2d(&read.m_position);
    // The array order is the order in the file: number, name, description, rail station.
    CString* texts[] = {&read.m_number, &read.m_name, &read.m_description, &read.m_railStation};
    for (CString* text : texts) {
        std::wstring value;
        filer->readString(value);
        *text = CString(value.c_str());
    }
    filer->readBool(&read.m_transit);
    for (TqStSwitchItem& item : read.m_items) {
        filer->readDouble(&item.angle);
        filer->readDouble(&item.length);
        filer->readBool(&item.blockAngle);
        filer->readBool(&item.blockLength);
    }
    filer->readBool(&read.m_blockStation);
    filer->readBool(&read.m_blockOffset);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // A NaN or an infinity in the position or in a branch refuses the whole record before any
    // member below is assigned.
    if (!read.isFinite()) return refuseNotFinite(filer);
    // Copied field by field rather than with operator=, which would also assign the base part and
    // so replace the base fields just read with those of the temporary.
    m_switchType = read.m_switchType;
    m_transferType = read.m_transferType;
    m_position = read.m_position;
    m_number = read.m_number;
    m_name = read.m_name;
    m_description = read.m_description;
    m_railStation = read.m_railStation;
    m_transit = read.m_transit;
    for (int i = 0; i < 4; ++i) m_items[i] = read.m_items[i];
    m_blockStation = read.m_blockStation;
    m_blockOffset = read.m_blockOffset;
    return Zcad::eOk;
}
