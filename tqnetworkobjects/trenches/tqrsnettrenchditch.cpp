/*
 * Keeps the record of one pit dug around a well and works out its areas, volumes and top contour.
 * The pit is a rectangle at the bottom, the shaft plus a work zone on each side, and widens
 * upwards by its slope. Inputs arrive through the setters, the property functions or the filer;
 * calculate() then derives the stored quantities, which stay as they were until it is called
 * again. The top contour is not stored but built from the current inputs at each request, so it
 * can be newer than the quantities. A finished calculation also tells the owning trench that its
 * drawing has to be updated.
 */
#include "tqnetworkobjects/tqrsnettrenchditch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "../internal/tqntfiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqmathematics/tqmtmathematics.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepolyline3d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// A diameter no larger than this counts as zero, which makes the shaft rectangular.
constexpr double kDitchRoundTolerance = 1e-10;
// The smallest slope used as a divisor; it keeps widening() from dividing by zero.
constexpr double kDitchMinGrade = 1e-10;

}  // namespace

// The resets leave the position, the direction and the colour alone, so these three keep the
// values they were constructed with.
TqRsNetTrenchDitch::TqRsNetTrenchDitch() {
    resetAll();
}

TqRsNetTrenchDitch::~TqRsNetTrenchDitch() = default;

// ---- Accessors

int TqRsNetTrenchDitch::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsNetTrenchDitch::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

int TqRsNetTrenchDitch::shaftId() const {
    assertReadEnabled();
    return m_shaftId;
}

void TqRsNetTrenchDitch::setShaftId(int id) {
    assertWriteEnabled();
    m_shaftId = id;
}

CString TqRsNetTrenchDitch::netName() const {
    assertReadEnabled();
    return m_netName;
}

void TqRsNetTrenchDitch::setNetName(const CString& name) {
    assertWriteEnabled();
    m_netName = name;
}

int TqRsNetTrenchDitch::shaftNumber() const {
    assertReadEnabled();
    return m_shaftNumber;
}

void TqRsNetTrenchDitch::setShaftNumber(int number) {
    assertWriteEnabled();
    m_shaftNumber = number;
}

double TqRsNetTrenchDitch::shaftDiameter() const {
    assertReadEnabled();
    return m_shaftDiameter;
}

// A shaft is either round or rectangular: giving a diameter drops both sides, and giving either
// side drops the diameter. Set both sides after the diameter, not before it.
void TqRsNetTrenchDitch::setShaftDiameter(double diameter) {
    assertWriteEnabled();
    m_shaftDiameter = diameter;
    m_shaftA = 0;
    m_shaftB = 0;
}

double TqRsNetTrenchDitch::shaftA() const {
    assertReadEnabled();
    return m_shaftA;
}

// Even a side of 0 drops the diameter and so makes the shaft rectangular.
void TqRsNetTrenchDitch::setShaftA(double a) {
    assertWriteEnabled();
    m_shaftA = a;
    m_shaftDiameter = 0;
}

double TqRsNetTrenchDitch::shaftB() const {
    assertReadEnabled();
    return m_shaftB;
}

void TqRsNetTrenchDitch::setShaftB(double b) {
    assertWriteEnabled();
    m_shaftB = b;
    m_shaftDiameter = 0;
}

double TqRsNetTrenchDitch::shaftHeight() const {
    assertReadEnabled();
    return m_shaftHeight;
}

void TqRsNetTrenchDitch::setShaftHeight(double height) {
    assertWriteEnabled();
    m_shaftHeight = height;
}

ZcGePoint3d TqRsNetTrenchDitch::shaftPosition() const {
    assertReadEnabled();
    return m_shaftPosition;
}

void TqRsNetTrenchDitch::setShaftPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_shaftPosition = position;
}

ZcGeVector2d TqRsNetTrenchDitch::direction() const {
    assertReadEnabled();
    return m_direction;
}

void TqRsNetTrenchDitch::setDirection(const ZcGeVector2d& direction) {
    assertWriteEnabled();
    m_direction = direction;
}

CString TqRsNetTrenchDitch::shaftMark() const {
    assertReadEnabled();
    return m_shaftMark;
}

void TqRsNetTrenchDitch::setShaftMark(const CString& mark) {
    assertWriteEnabled();
    m_shaftMark = mark;
}

double TqRsNetTrenchDitch::workZone() const {
    assertReadEnabled();
    return m_workZone;
}

void TqRsNetTrenchDitch::setWorkZone(double zone) {
    assertWriteEnabled();
    m_workZone = zone;
}

double TqRsNetTrenchDitch::grade() const {
    assertReadEnabled();
    return m_grade;
}

void TqRsNetTrenchDitch::setGrade(double grade) {
    assertWriteEnabled();
    // Zero and negative slopes are raised to the floor, since depth is divided by the slope.
    m_grade = std::max(grade, kDitchMinGrade);
}

double TqRsNetTrenchDitch::sandBaseHeight() const {
    assertReadEnabled();
    return m_sandBaseHeight;
}

void TqRsNetTrenchDitch::setSandBaseHeight(double height) {
    assertWriteEnabled();
    m_sandBaseHeight = height;
}

double TqRsNetTrenchDitch::density() const {
    assertReadEnabled();
    return m_density;
}

void TqRsNetTrenchDitch::setDensity(double density) {
    assertWriteEnabled();
    m_density = density;
}

TqDbNetTrench::BucketType TqRsNetTrenchDitch::bucketType() const {
    assertReadEnabled();
    return m_bucketType;
}

// The shortage is looked up again and replaces a value given through setShortage. A real bucket is
// looked up by its volume class, the "none" type by the stored volume.
void TqRsNetTrenchDitch::setBucketType(TqDbNetTrench::BucketType type) {
    assertWriteEnabled();
    m_bucketType = type;
    m_shortage =
        type == TqDbNetTrench::kBucketNone
            ? TqDbNetTrench::shortageByBucketParams(TqDbNetTrench::kBucketNone, m_bucketVolume)
            : TqDbNetTrench::shortageByBucketParams(type, m_bucketVolumeType);
}

TqDbNetTrench::BucketVolumeType TqRsNetTrenchDitch::bucketVolumeType() const {
    assertReadEnabled();
    return m_bucketVolumeType;
}

// Only the class and the shortage change; the stored bucket volume stays as it was.
void TqRsNetTrenchDitch::setBucketVolumeType(TqDbNetTrench::BucketVolumeType type) {
    assertWriteEnabled();
    m_bucketVolumeType = type;
    m_shortage = TqDbNetTrench::shortageByBucketParams(m_bucketType, type);
}

double TqRsNetTrenchDitch::bucketVolume() const {
    assertReadEnabled();
    return m_bucketVolume;
}

// The class becomes "other" whatever the volume is, because an exact volume now takes its place;
// the shortage is looked up from that volume directly.
void TqRsNetTrenchDitch::setBucketVolume(double volume) {
    assertWriteEnabled();
    m_bucketVolume = volume;
    m_bucketVolumeType = TqDbNetTrench::kBucketVolumeOther;
    m_shortage = TqDbNetTrench::shortageByBucketParams(m_bucketType, volume);
}

double TqRsNetTrenchDitch::shortage() const {
    assertReadEnabled();
    return m_shortage;
}

// A shortage given by hand lasts until one of the bucket setters looks it up again. To override
// the table, call this after them.
void TqRsNetTrenchDitch::setShortage(double shortage) {
    assertWriteEnabled();
    m_shortage = shortage;
}

ZcCmColor TqRsNetTrenchDitch::color() const {
    assertReadEnabled();
    return m_color;
}

// The flag for sub-entities has no effect, as the colour is a single field of the record.
Zcad::ErrorStatus TqRsNetTrenchDitch::setColor(const ZcCmColor& color, bool) {
    assertWriteEnabled();
    m_color = color;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqRsNetTrenchDitch::setColorIndex(unsigned short index, bool) {
    assertWriteEnabled();
    m_color.setColorIndex(static_cast<std::int16_t>(index));
    return Zcad::eOk;
}

// Defines the getter and setter of one calculated quantity. A value set this way is kept only
// until the next calculate(), which overwrites every one of these fields.
#define TQNT_DITCH_OUTPUT(GETTER, SETTER, FIELD)    \
    double TqRsNetTrenchDitch::GETTER() const {     \
        assertReadEnabled();                        \
        return FIELD;                               \
    }                                               \
    void TqRsNetTrenchDitch::SETTER(double value) { \
        assertWriteEnabled();                       \
        FIELD = value;                              \
    }

TQNT_DITCH_OUTPUT(bottomArea, setBottomArea, m_bottomArea)
TQNT_DITCH_OUTPUT(upArea, setUpArea, m_upArea)
TQNT_DITCH_OUTPUT(ditchVolume, setDitchVolume, m_ditchVolume)
TQNT_DITCH_OUTPUT(shaftVolume, setShaftVolume, m_shaftVolume)
TQNT_DITCH_OUTPUT(sandVolume, setSandVolume, m_sandVolume)
TQNT_DITCH_OUTPUT(filingUpVolume, setFilingUpVolume, m_filingUpVolume)
TQNT_DITCH_OUTPUT(excessVolume, setExcessVolume, m_excessVolume)
TQNT_DITCH_OUTPUT(excessWeight, setExcessWeight, m_excessWeight)
TQNT_DITCH_OUTPUT(manualDiggingVolume, setManualDiggingVolume, m_manualDiggingVolume)
TQNT_DITCH_OUTPUT(mechanizedDiggingVolume, setMechanizedDiggingVolume, m_mechanizedDiggingVolume)
TQNT_DITCH_OUTPUT(perimeter, setPerimeter, m_perimeter)
#undef TQNT_DITCH_OUTPUT

double TqRsNetTrenchDitch::deltaVolume() const {
    // Worked out at each call from the two stored volumes, so it is as current as the last
    // calculate().
    assertReadEnabled();
    return m_ditchVolume - m_shaftVolume;
}

// ---- Properties

int TqRsNetTrenchDitch::getProperty(int type, int& value) const {
    assertReadEnabled();
    switch (type) {
        case kNumber: {
            // A place in a group, when there is one, goes before the place in the trench; -1 means
            // there is none.
            if (m_indexInGroup != -1) {
                value = m_indexInGroup;
                return 1;
            }
            // Outside a trench the pit has no place; it shows 0.
            const TqDbNetTrench* trench = TqDbNetTrench::cast(ownerDbObject());
            // The value shown is the pit's place counted from 1, not its stored number: a pit at
            // index 0 shows 1 even if its number is 7.
            value = trench ? trench->ditchIndexByNumber(m_number) + 1 : 0;
            return 1;
        }
        case kShaftNumber:
            value = m_shaftNumber;
            return 1;
        default:
            return 0;
    }
}

// The one table from property to field, shared by reading and writing. It returns the address of
// the field itself, so writing through it goes past the setters. The difference of volumes has no
// field, so it is missing here: getProperty works it out and setProperty refuses it.
double* TqRsNetTrenchDitch::doubleProperty(int type) {
    switch (type) {
        case kShaftDiameter:
            return &m_shaftDiameter;
        case kShaftA:
            return &m_shaftA;
        case kShaftB:
            return &m_shaftB;
        case kGrade:
            return &m_grade;
        case kSandBaseHeight:
            return &m_sandBaseHeight;
        case kShaftHeight:
            return &m_shaftHeight;
        case kDensity:
            return &m_density;
        case kShortage:
            return &m_shortage;
        case kWorkZone:
            return &m_workZone;
        case kBottomArea:
            return &m_bottomArea;
        case kUpArea:
            return &m_upArea;
        case kDitchVolume:
            return &m_ditchVolume;
        case kShaftVolume:
            return &m_shaftVolume;
        case kSandVolume:
            return &m_sandVolume;
        case kManualDiggingVolume:
            return &m_manualDiggingVolume;
        case kMechanizedDiggingVolume:
            return &m_mechanizedDiggingVolume;
        case kFilingUpVolume:
            return &m_filingUpVolume;
        case kExcessVolume:
            return &m_excessVolume;
        case kExcessWeight:
            return &m_excessWeight;
        case kPerimeter:
            return &m_perimeter;
        default:
            return nullptr;
    }
}

// The counterpart of doubleProperty for texts; null tells the callers that the property is not a
// text of this pit.
CString* TqRsNetTrenchDitch::textProperty(int type) {
    switch (type) {
        case kNetName:
            return &m_netName;
        case kShaftMark:
            return &m_shaftMark;
        case kDescription:
            return &m_description;
        default:
            return nullptr;
    }
}

int TqRsNetTrenchDitch::getProperty(int type, double& value) const {
    assertReadEnabled();
    if (type == kDeltaVolume) {
        value = m_ditchVolume - m_shaftVolume;
        return 1;
    }
    // The cast only lets the constant method share the table; the field is read and not changed.
    const double* field = const_cast<TqRsNetTrenchDitch*>(this)->doubleProperty(type);
    if (!field) return 0;
    value = *field;
    return 1;
}

int TqRsNetTrenchDitch::getProperty(int type, CString& value) const {
    assertReadEnabled();
    const CString* field = const_cast<TqRsNetTrenchDitch*>(this)->textProperty(type);
    if (!field) return 0;
    value = *field;
    return 1;
}

int TqRsNetTrenchDitch::setProperty(int type, const int& value) {
    // The pit's place can be read as a property but not written, as it follows from the order of
    // the list.
    if (type != kShaftNumber) return 0;
    assertWriteEnabled();
    m_shaftNumber = value;
    return 1;
}

int TqRsNetTrenchDitch::setProperty(int type, const double& value) {
    // The digging volumes follow from the others and are not written.
    if (type == kManualDiggingVolume || type == kMechanizedDiggingVolume) return 0;
    // The value goes straight into the field. Unlike the setters, this does not drop the other
    // shaft form or raise a small slope to the floor. With both a diameter and sides present, the
    // diameter decides. The quantities stay as they were until calculate().
    double* field = doubleProperty(type);
    if (!field) return 0;
    assertWriteEnabled();
    *field = value;
    return 1;
}

int TqRsNetTrenchDitch::setProperty(int type, const CString& value) {
    // An unknown property is refused before the write check, so asking for one does not need the
    // pit open for writing.
    CString* field = textProperty(type);
    if (!field) return 0;
    assertWriteEnabled();
    *field = value;
    return 1;
}

CString TqRsNetTrenchDitch::propertyName(PropertyType type) {
    // The position in this table is the numeric value of the property type, so a new type needs
    // its name at the matching place, and reordering either side alone would mislabel the
    // properties.
    static const wchar_t* const names[] = {L"Номер",
                                           L"Номер колодца",
                                           L"Имя сети",
                                           L"Марка колодца",
                                           L"Диаметр колодца",
                                           L"A",
                                           L"B",
                                           L"Откос",
                                           L"Высота песчаного основания",
                                           L"Высота колодца",
                                           L"Плотность грунта",
                                           L"Толщина недобора",
                                           L"Размер рабочей зоны",
                                           L"Площадь основания",
                                           L"Площадь верха",
                                           L"Объем котлована",
                                           L"Объем колодца",
                                           L"Объем колодца - объем котлована",
                                           L"Объем песка",
                                           L"Объем ручной копки",
                                           L"Объем механизированной копки",
                                           L"Объем засыпки",
                                           L"Объем лишнего грунта",
                                           L"Вес лишнего грунта",
                                           L"Периметр",
                                           L"Описание"};
    const int index = static_cast<int>(type);
    // A type outside the table gives an empty text.
    return index >= 0 && index < static_cast<int>(std::size(names)) ? CString(names[index])
                                                                    : CString();
}

// ---- Resets and copies

void TqRsNetTrenchDitch::resetInputParams() {
    // The position and the direction of the shaft are not reset here. The -1 in m_indexInGroup is
    // the value getProperty tests for "no group".
    assertWriteEnabled();
    m_number = -1;
    m_indexInGroup = -1;
    m_shaftId = -1;
    m_netName = L"";
    m_shaftNumber = -1;
    m_shaftDiameter = 0;
    m_shaftA = 0;
    m_shaftB = 0;
    m_shaftHeight = 0;
    m_workZone = 0;
}

void TqRsNetTrenchDitch::resetUserParams() {
    assertWriteEnabled();
    m_shaftMark = L"";
    // With this slope the sides go back by half the depth: a pit 3 deep is 1.5 wider on each side
    // at the top.
    m_grade = 2.0;
    m_sandBaseHeight = 0;
    m_density = 0;
    m_bucketType = TqDbNetTrench::kBucketNone;
    m_bucketVolumeType = TqDbNetTrench::kBucketVolumeOther;
    m_shortage = 0;
    m_description = L"";
}

void TqRsNetTrenchDitch::resetOutputParams() {
    // The bucket volume is cleared here and not with the user's parameters, so resetUserParams
    // alone keeps it.
    assertWriteEnabled();
    m_bucketVolume = 0;
    m_bottomArea = 0;
    m_upArea = 0;
    m_ditchVolume = 0;
    m_shaftVolume = 0;
    m_sandVolume = 0;
    m_filingUpVolume = 0;
    m_excessVolume = 0;
    m_excessWeight = 0;
    m_manualDiggingVolume = 0;
    m_mechanizedDiggingVolume = 0;
    m_perimeter = 0;
}

void TqRsNetTrenchDitch::resetAll() {
    resetInputParams();
    resetUserParams();
    resetOutputParams();
}

// The copy is a new record that the caller owns. It does not take over the position, the place in
// a group or the calculated quantities, so it needs setShaftPosition() and calculate() before its
// contour and volumes mean anything.
TqRsNetTrenchDitch* TqRsNetTrenchDitch::getCopy() const {
    assertReadEnabled();
    auto* copy = new TqRsNetTrenchDitch();
    copy->m_number = m_number;
    copy->m_shaftId = m_shaftId;
    copy->m_netName = m_netName;
    copy->m_shaftNumber = m_shaftNumber;
    copy->m_shaftDiameter = m_shaftDiameter;
    copy->m_shaftA = m_shaftA;
    copy->m_shaftB = m_shaftB;
    copy->m_shaftHeight = m_shaftHeight;
    copy->m_direction = m_direction;
    copy->m_workZone = m_workZone;
    copy->copyUserParams(this);
    return copy;
}

// Null and the pit itself are accepted and change nothing. The work zone is taken along, although
// resetInputParams treats it as an input. The calculated quantities are not refreshed, so
// calculate() has to follow.
void TqRsNetTrenchDitch::copyUserParams(const TqRsNetTrenchDitch* other) {
    assertWriteEnabled();
    if (!other || other == this) return;
    m_shaftMark = other->m_shaftMark;
    m_grade = other->m_grade;
    m_sandBaseHeight = other->m_sandBaseHeight;
    m_density = other->m_density;
    m_bucketType = other->m_bucketType;
    m_bucketVolumeType = other->m_bucketVolumeType;
    m_bucketVolume = other->m_bucketVolume;
    m_shortage = other->m_shortage;
    m_workZone = other->m_workZone;
    m_description = other->m_description;
    m_color = other->m_color;
}

// ---- Quantities

bool TqRsNetTrenchDitch::isRoundShaft() const {
    // The diameter alone decides the form of the shaft, and the sides are ignored when it is not
    // zero.
    return std::fabs(m_shaftDiameter) > kDitchRoundTolerance;
}

double TqRsNetTrenchDitch::bottomSizeA() const {
    // The work zone is added on both sides: a shaft of diameter 1 with a zone of 0.5 gives a
    // bottom 2 wide. A round shaft also gets a square bottom, as both sizes use the diameter.
    return (isRoundShaft() ? m_shaftDiameter : m_shaftA) + 2 * m_workZone;
}

double TqRsNetTrenchDitch::bottomSizeB() const {
    return (isRoundShaft() ? m_shaftDiameter : m_shaftB) + 2 * m_workZone;
}

// The total growth of one side of the rectangle from the bottom up to the given height. The slope
// is depth over setback, so depth 3 with slope 2 sets each edge back by 1.5 and the result is 3.
double TqRsNetTrenchDitch::widening(double depth) const {
    // A slope written through the property table may be 0: the floor keeps
    // the division finite.
    return 2 * depth / std::max(m_grade, kDitchMinGrade);
}

double TqRsNetTrenchDitch::prismoidVolume(double depth) const {
    const double a = bottomSizeA();
    const double b = bottomSizeB();
    const double g = widening(depth);
    // The prismoid rule: bottom area, top area and four times the middle area, times depth over 6.
    // The last product is already those four middle areas, since each factor is twice the middle
    // size. For a = b = 2, depth 3 and slope 2, g is 3 and the sum is 4 + 25 + 49 = 78, which
    // gives 39. A depth of 0 gives 0.
    return (a * b + (a + g) * (b + g) + (2 * a + g) * (2 * b + g)) * depth / 6;
}

// Derives every stored quantity from the inputs. The order matters from the volumes on, because
// the fill, the excess and the machine digging are made from fields set just above them.
void TqRsNetTrenchDitch::calculate() {
    assertWriteEnabled();
    const double a = bottomSizeA();
    const double b = bottomSizeB();
    // The pit reaches below the shaft by the sand base, so the full depth is the sum of both
    // heights.
    const double depth = m_sandBaseHeight + m_shaftHeight;
    const double g = widening(depth);
    constexpr double pi = std::numbers::pi;
    m_bottomArea = a * b;
    m_upArea = (a + g) * (b + g);
    m_ditchVolume = prismoidVolume(depth);
    m_shaftVolume = isRoundShaft() ? pi * m_shaftDiameter * m_shaftDiameter * m_shaftHeight / 4
                                   : m_shaftA * m_shaftB * m_shaftHeight;
    // The sand fills the lowest slice of the same pit, so it starts from the same bottom and
    // widens by the same slope, only up to its own height.
    m_sandVolume = prismoidVolume(m_sandBaseHeight);
    // What goes back into the pit is the room left by the shaft and the sand; the soil those two
    // displace is the excess. For a pit of 39 with a shaft of 2.2 and sand of 0.9, 35.9 goes back
    // and 3.1 is left over.
    m_filingUpVolume = m_ditchVolume - m_shaftVolume - m_sandVolume;
    m_excessVolume = m_shaftVolume + m_sandVolume;
    m_excessWeight = m_excessVolume * m_density;
    // The layer left for digging by hand is also a slice at the bottom, as high as the shortage.
    // With a bottom of 2 by 2, slope 2 and shortage 0.2 it is about 0.88; of a pit of 39 the
    // machine then digs about 38.12.
    m_manualDiggingVolume = prismoidVolume(m_shortage);
    m_mechanizedDiggingVolume = m_ditchVolume - m_manualDiggingVolume;
    // This is the perimeter of the shaft, not of the pit.
    m_perimeter = isRoundShaft() ? pi * m_shaftDiameter : 2 * (m_shaftA + m_shaftB);
    // A changed pit can cut the runs differently, so the trench has to recut them at its next
    // updateDrawingEntities(). A pit outside a trench has nobody to tell.
    if (TqDbNetTrench* trench = TqDbNetTrench::cast(ownerDbObject())) trench->setNeedToUpdate(true);
}

// ---- Top contour

ZcDbPolyline* TqRsNetTrenchDitch::upContour() const {
    // The caller owns the polyline returned. It depends only on the inputs, so it is right even
    // before calculate().
    assertReadEnabled();
    const double g = widening(m_sandBaseHeight + m_shaftHeight);
    // Half of the top size, measured from the shaft's centre: a bottom of 2 and a widening of 3
    // give 2.5 to each side.
    const double halfX = (bottomSizeA() + g) / 2;
    const double halfY = (bottomSizeB() + g) / 2;
    const double x = m_shaftPosition.x, y = m_shaftPosition.y;
    // The fifth corner repeats the first, which closes the outline by its vertices.
    const ZcGePoint2d corners[5] = {{x - halfX, y - halfY},
                                    {x - halfX, y + halfY},
                                    {x + halfX, y + halfY},
                                    {x + halfX, y - halfY},
                                    {x - halfX, y - halfY}};
    auto* contour = new ZcDbPolyline();
    for (unsigned i = 0; i < 5; ++i) contour->addVertexAt(i, corners[i]);
    // A zero direction has the angle 0.
    const double angle = m_direction.isZeroLength() ? 0.0 : m_direction.angle();
    // The rectangle is built along the axes and then turned about the shaft's centre, so the
    // centre stays in place.
    contour->transformBy(ZcGeMatrix3d::rotation(angle, ZcGeVector3d::kZAxis, ZcGePoint3d(x, y, 0)));
    return contour;
}

int TqRsNetTrenchDitch::isPointInside(const ZcGePoint3d& point, double tolerance) const {
    // The point and the outline are both brought to height 0, so the test is made in plan and the
    // height of the pick does not matter.
    const ZcGePoint3d flat(point.x, point.y, 0);
    std::unique_ptr<ZcDbPolyline> contour(upContour());
    ZcGePoint3dArray vertices;
    for (unsigned i = 0; i < contour->numVerts(); ++i) {
        ZcGePoint3d vertex;
        contour->getPointAt(i, vertex);
        vertices.append(ZcGePoint3d(vertex.x, vertex.y, 0));
    }
    const ZcGePolyline3d outline(vertices);
    TqMtMathematics maths;
    int location = 0;
    // When the contour test fails or puts the point elsewhere, the distance test below still gets
    // its turn.
    if (maths.tqmtPointLocationContour(outline, flat, location) == 0 &&
        (location == 1 || location == 2))
        return 1;
    // A tolerance of 1e-10 or less switches the distance test off. The distance is measured to the
    // outline, so this adds points lying just outside it.
    if (tolerance > 1e-10 && outline.closestPointTo(flat).distanceTo(flat) <= tolerance) return 1;
    return 0;
}

// Draws one pit on its own, without a marker or a colour; the trench draws its pits itself and
// sets both there.
bool TqRsNetTrenchDitch::subWorldDraw(ZcGiWorldDraw* draw) {
    std::unique_ptr<ZcDbPolyline> contour(upContour());
    draw->geometry().draw(contour.get());
    return true;
}

// ---- Filing

Zcad::ErrorStatus TqRsNetTrenchDitch::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The order of the writes is the file format, and dwgInFields has to read in exactly the same
    // order. Any change needs a new version number and a branch in the reader.
    assertReadEnabled();
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    filer->writeInt32(m_shaftId);
    filer->writeInt32(m_number);
    filer->writeString(m_netName);
    // Version 1 wrote the number a second time here.
    filer->writeInt32(m_shaftNumber);
    filer->writeString(m_shaftMark);
    filer->writeDouble(m_shaftDiameter);
    filer->writeDouble(m_shaftA);
    filer->writeDouble(m_shaftB);
    filer->writePoint3d(m_shaftPosition);
    filer->writeVector2d(m_direction);
    // Seventeen values without any tag between them; the list in dwgInFields has to match this one
    // entry by entry.
    for (double value : {m_grade, m_shaftHeight, m_sandBaseHeight, m_density, m_workZone,
                         m_shortage, m_manualDiggingVolume, m_mechanizedDiggingVolume, m_bottomArea,
                         m_upArea, m_ditchVolume, m_shaftVolume, m_sandVolume, m_filingUpVolume,
                         m_excessVolume, m_excessWeight, m_perimeter})
        filer->writeDouble(value);
    filer->writeString(m_description);
    m_color.dwgOut(filer);
    // The bucket fields come last because version 1 ends before them, and the reader skips them
    // for that version.
    tqbsWriteEnum<std::int32_t>(filer, m_bucketType);
    tqbsWriteEnum<std::int32_t>(filer, m_bucketVolumeType);
    filer->writeDouble(m_bucketVolume);
    // The writes after the version are not checked one by one; an error among them is reported by
    // the filer's status here.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsNetTrenchDitch::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Version 0 has nothing that is read, so the pit keeps its present state.
    if (version == 0) return filer->filerStatus();
    // Read aside, so that a damaged record leaves the pit as it was.
    TqRsNetTrenchDitch read(*this);
    // The record read into starts as a copy of this pit, so a field that the stored version lacks
    // keeps its present value.
    filer->readInt32(&read.m_shaftId);
    filer->readInt32(&read.m_number);
    tqntReadText(filer, read.m_netName);
    // In version 1 this slot repeats the pit's number, so the shaft number is not changed by such
    // a record.
    if (version == 1)
        filer->readInt32(&read.m_number);
    else
        filer->readInt32(&read.m_shaftNumber);
    tqntReadText(filer, read.m_shaftMark);
    filer->readDouble(&read.m_shaftDiameter);
    filer->readDouble(&read.m_shaftA);
    filer->readDouble(&read.m_shaftB);
    filer->readPoint3d(&read.m_shaftPosition);
    filer->readVector2d(&read.m_direction);
    for (double* value :
         {&read.m_grade, &read.m_shaftHeight, &read.m_sandBaseHeight, &read.m_density,
          &read.m_workZone, &read.m_shortage, &read.m_manualDiggingVolume,
          &read.m_mechanizedDiggingVolume, &read.m_bottomArea, &read.m_upArea, &read.m_ditchVolume,
          &read.m_shaftVolume, &read.m_sandVolume, &read.m_filingUpVolume, &read.m_excessVolume,
          &read.m_excessWeight, &read.m_perimeter})
        filer->readDouble(value);
    tqntReadText(filer, read.m_description);
    // The colour is read only while the filer has no error so far; the plain reads around it rely
    // on the single status check at the end.
    if (filer->filerStatus() == Zcad::eOk) read.m_color.dwgIn(filer);
    if (version >= 2) {
        tqbsReadEnum<std::int32_t>(filer, read.m_bucketType);
        tqbsReadEnum<std::int32_t>(filer, read.m_bucketVolumeType);
        filer->readDouble(&read.m_bucketVolume);
    }
    // One check covers all the reads above. Nothing has been assigned to this pit yet, so
    // returning here leaves it untouched.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    *this = read;
    return Zcad::eOk;
}
