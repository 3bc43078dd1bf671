/*
 * Builds a railway switch entity from a centre point and four arm vectors, from which lengths,
 * angles, frog mark and side are worked out on request instead of being stored. Simple fields go
 * through macro-made accessors, while arm edits pass through setLengthOf and setArmDirection,
 * which keep direction and length apart. Copying, cloning and reading a drawing all end in
 * copyFields, so that one list decides what a switch carries along. The dwgOutFields and
 * dwgInFields pair must agree on field order, with a version number telling the reader which
 * groups are present. Transform, grip, snap and explode hooks rely on the arms being offsets from
 * the centre.
 */
#include "tqobjects/tqdbswitch.h"

#include <cmath>
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqmathematics/tqutmathematics.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/format.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

// Returns a zero vector unchanged instead of dividing by zero, so a caller that needs a real
// direction must test the result's length, as setLengthOf does.
ZcGeVector2d switchArmUnit(const ZcGeVector2d& v) {
    const double length = v.length();
    return length > 0.0 ? v / length : v;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbSwitch, L"TqDbEntity", 3071, L"TQDBSWITCH",
                     {L"TqObjects", L"Железнодорожная стрелка", L"\t\t\t\t\t\t "})

TqDbSwitch::TqDbSwitch(const ZcGePoint3d& position, bool transit)
    : m_position(position), m_transit(transit) {
    // The other methods index m_arms with A to D without checking its size, so four entries must
    // exist from construction on. Each starts as a unit vector along +X, which also gives every
    // arm a usable direction.
    for (int i = 0; i < 4; ++i) m_arms.append(ZcGeVector2d(1, 0));
    m_izostykColor = tqedStringToColor(L"BYLAYER");
}

// The base part is default-constructed and only this class's own fields are copied, so base entity
// state does not travel with a copy. clone() gets that part from ZcDbObject::clone() instead.
TqDbSwitch::TqDbSwitch(const TqDbSwitch& other) : TqDbEntity() {
    copyFields(other);
}

TqDbSwitch& TqDbSwitch::operator=(const TqDbSwitch& other) {
    // The self-assignment test is needed because copyFields empties m_arms before reading the
    // source's arms; assigning a switch to itself would otherwise lose all four.
    if (this != &other) copyFields(other);
    return *this;
}

TqDbSwitch::~TqDbSwitch() = default;

// Every member of this class has to be listed here. dwgInFields also delivers its result through
// this method, so a field left out would be read from the drawing and then silently dropped,
// besides being missed by clone() and assignment.
void TqDbSwitch::copyFields(const TqDbSwitch& o) {
    m_switchType = o.m_switchType;
    m_transferType = o.m_transferType;
    m_position = o.m_position;
    m_normal = o.m_normal;
    m_number = o.m_number;
    m_name = o.m_name;
    m_description = o.m_description;
    m_railStation = o.m_railStation;
    m_transit = o.m_transit;
    // Emptied first because append only adds: a target that already holds four arms would
    // otherwise end with eight.
    m_arms.removeAll();
    for (const ZcGeVector2d& v : o.m_arms) m_arms.append(v);
    m_markerRadius = o.m_markerRadius;
    m_markerHeight = o.m_markerHeight;
    m_showMarker = o.m_showMarker;
    m_markerDistance = o.m_markerDistance;
    m_showHatch = o.m_showHatch;
    m_hatchPattern = o.m_hatchPattern;
    m_showCenterLine = o.m_showCenterLine;
    m_centerLineLength = o.m_centerLineLength;
    m_joinEnds = o.m_joinEnds;
    m_offsetLines = o.m_offsetLines;
    m_offsetDistance = o.m_offsetDistance;
    m_showOstrjakLine = o.m_showOstrjakLine;
    m_sideOstrjakLine = o.m_sideOstrjakLine;
    m_showNumberText = o.m_showNumberText;
    m_numberTextHeight = o.m_numberTextHeight;
    m_numberTextStyle = o.m_numberTextStyle;
    m_numberTextOffset = o.m_numberTextOffset;
    m_ostrjakDistance = o.m_ostrjakDistance;
    m_showIzostyk = o.m_showIzostyk;
    m_izostykDistance = o.m_izostykDistance;
    m_izostykColor = o.m_izostykColor;
    m_railType = o.m_railType;
    m_projectNumber = o.m_projectNumber;
}

// Changes the centre and the two type codes in one go. The arms are offsets from the centre, so
// they move with it and keep their lengths and directions.
void TqDbSwitch::set(const ZcGePoint3d& position, SwitchType type, TransferType transfer) {
    assertWriteEnabled();
    m_position = position;
    m_switchType = type;
    m_transferType = transfer;
}

// Generates a getter that asserts read access and a setter that asserts write access before
// storing the value as given, without a range check. The second macro below does the same for
// class types, taking the new value by const reference but still returning a copy, so callers
// cannot change a member through a getter.
#define TQ_SWITCH_FIELD(TYPE, GET, SET, MEMBER) \
    TYPE TqDbSwitch::GET() const {              \
        assertReadEnabled();                    \
        return MEMBER;                          \
    }                                           \
    void TqDbSwitch::SET(TYPE value) {          \
        assertWriteEnabled();                   \
        MEMBER = value;                         \
    }
TQ_SWITCH_FIELD(TqDbSwitch::SwitchType, switchType, setSwitchType, m_switchType)
TQ_SWITCH_FIELD(TqDbSwitch::TransferType, transferType, setTransferType, m_transferType)
TQ_SWITCH_FIELD(TqDbSwitch::RailType, railType, setRailType, m_railType)
TQ_SWITCH_FIELD(double, markerRadius, setMarkerRadius, m_markerRadius)
TQ_SWITCH_FIELD(double, markerHeight, setMarkerHeight, m_markerHeight)
TQ_SWITCH_FIELD(double, markerDistance, setMarkerDistance, m_markerDistance)
TQ_SWITCH_FIELD(double, centerLineLength, setCenterLineLength, m_centerLineLength)
TQ_SWITCH_FIELD(double, offsetDistance, setOffsetDistance, m_offsetDistance)
TQ_SWITCH_FIELD(double, numberTextHeight, setNumberTextHeight, m_numberTextHeight)
TQ_SWITCH_FIELD(double, numberTextOffset, setNumberTextOffset, m_numberTextOffset)
TQ_SWITCH_FIELD(double, ostrjakDistance, setOstrjakDistance, m_ostrjakDistance)
TQ_SWITCH_FIELD(double, izostykDistance, setIzostykDistance, m_izostykDistance)
TQ_SWITCH_FIELD(bool, showMarker, setShowMarker, m_showMarker)
TQ_SWITCH_FIELD(bool, showHatch, setShowHatch, m_showHatch)
TQ_SWITCH_FIELD(bool, showCenterLine, setShowCenterLine, m_showCenterLine)
TQ_SWITCH_FIELD(bool, joinEnds, setJoinEnds, m_joinEnds)
TQ_SWITCH_FIELD(bool, offsetLines, setOffsetLines, m_offsetLines)
TQ_SWITCH_FIELD(bool, showOstrjakLine, setShowOstrjakLine, m_showOstrjakLine)
TQ_SWITCH_FIELD(bool, sideOstrjakLine, setSideOstrjakLine, m_sideOstrjakLine)
TQ_SWITCH_FIELD(bool, showNumberText, setShowNumberText, m_showNumberText)
TQ_SWITCH_FIELD(bool, showIzostyk, setShowIzostyk, m_showIzostyk)
#undef TQ_SWITCH_FIELD

#define TQ_SWITCH_REF_FIELD(TYPE, GET, SET, MEMBER) \
    TYPE TqDbSwitch::GET() const {                  \
        assertReadEnabled();                        \
        return MEMBER;                              \
    }                                               \
    void TqDbSwitch::SET(const TYPE& value) {       \
        assertWriteEnabled();                       \
        MEMBER = value;                             \
    }
TQ_SWITCH_REF_FIELD(ZcGePoint3d, position, setPosition, m_position)
TQ_SWITCH_REF_FIELD(ZcGeVector3d, normal, setNormal, m_normal)
TQ_SWITCH_REF_FIELD(CString, number, setNumber, m_number)
TQ_SWITCH_REF_FIELD(CString, name, setName, m_name)
TQ_SWITCH_REF_FIELD(CString, description, setDescription, m_description)
TQ_SWITCH_REF_FIELD(CString, railStation, setRailStation, m_railStation)
TQ_SWITCH_REF_FIELD(CString, projectNumber, setProjectNumber, m_projectNumber)
TQ_SWITCH_REF_FIELD(CString, hatchPattern, setHatchPattern, m_hatchPattern)
TQ_SWITCH_REF_FIELD(CString, numberTextStyle, setNumberTextStyle, m_numberTextStyle)
TQ_SWITCH_REF_FIELD(ZcCmColor, izostykColor, setIzostykColor, m_izostykColor)
#undef TQ_SWITCH_REF_FIELD

double TqDbSwitch::isTransit() const {
    // The flag is handed out as the number 1.0 or 0.0, although setTransit takes a bool; code that
    // compares the result should expect those two values.
    assertReadEnabled();
    return m_transit ? 1.0 : 0.0;
}

void TqDbSwitch::setTransit(bool transit) {
    assertWriteEnabled();
    m_transit = transit;
}

ZcGeVector2d TqDbSwitch::arm(int index) const {
    assertReadEnabled();
    // An index outside the array yields a zero vector, which callers cannot tell from an arm of
    // zero length; armCount() gives the valid range.
    return index >= 0 && index < m_arms.length() ? m_arms[index] : ZcGeVector2d();
}

int TqDbSwitch::armCount() const {
    assertReadEnabled();
    return m_arms.length();
}

// Expects an index from A to D and does not check it, unlike arm(). The length is computed from
// the vector on every call, so there is no separate length to keep in step.
double TqDbSwitch::lengthOf(int index) const {
    assertReadEnabled();
    return m_arms[index].length();
}

// Rescales one arm along its present direction. Arm (3, 4) has length 5 and unit vector (0.6,
// 0.8), so a new length of 10 makes it (6, 8). A negative length would turn the arm round.
void TqDbSwitch::setLengthOf(int index, double length) {
    assertWriteEnabled();
    // An arm of no length keeps no direction: it comes back along arm A's
    // axis (B, C and D pointing away from the centre).
    ZcGeVector2d u = switchArmUnit(m_arms[index]);
    // When A itself is the empty arm, this lookup gives zero again and the +X fallback on the next
    // line decides the direction.
    if (u.length() == 0.0) u = switchArmUnit(m_arms[A]);
    if (u.length() == 0.0) u = ZcGeVector2d(1, 0);
    m_arms[index] = u * length;
}

double TqDbSwitch::lengthA() const {
    return lengthOf(A);
}
double TqDbSwitch::lengthB() const {
    return lengthOf(B);
}
double TqDbSwitch::lengthC() const {
    return lengthOf(C);
}
double TqDbSwitch::lengthD() const {
    return lengthOf(D);
}
void TqDbSwitch::setLengthA(double length) {
    setLengthOf(A, length);
}
void TqDbSwitch::setLengthB(double length) {
    setLengthOf(B, length);
}
void TqDbSwitch::setLengthC(double length) {
    setLengthOf(C, length);
}
void TqDbSwitch::setLengthD(double length) {
    setLengthOf(D, length);
}

// The direction methods give the absolute angle of the stored vector in radians. For A that is the
// heading towards the centre, not the way the arm lies as seen from the centre.
double TqDbSwitch::directionA() const {
    return m_arms[A].angle();
}
double TqDbSwitch::directionB() const {
    return m_arms[B].angle();
}
double TqDbSwitch::directionC() const {
    return m_arms[C].angle();
}
double TqDbSwitch::directionD() const {
    return m_arms[D].angle();
}
double TqDbSwitch::baseAngle() const {
    return m_arms[A].angle();
}

// A's angle is absolute, whereas angleB, angleC and angleD are measured from A.
double TqDbSwitch::angleA() const {
    assertReadEnabled();
    return m_arms[A].angle();
}
// Relative angles are A's direction minus the arm's, so an arm turned clockwise from A has a
// positive one: with A at 0.5 and B at 0.4 the result is 0.1. The difference is not normalised to
// a fixed range. angleC and angleD follow the same rule.
double TqDbSwitch::angleB() const {
    assertReadEnabled();
    return directionA() - directionB();
}
double TqDbSwitch::angleC() const {
    assertReadEnabled();
    return directionA() - directionC();
}
double TqDbSwitch::angleD() const {
    assertReadEnabled();
    return directionA() - directionD();
}

// Rebuilds the vector from cosine and sine at its old length. An arm of zero length stays zero, so
// a direction given to it is not remembered; set the length first. Write access is asserted by the
// callers.
void TqDbSwitch::setArmDirection(int index, double direction) {
    const double length = m_arms[index].length();
    m_arms[index] = ZcGeVector2d(std::cos(direction), std::sin(direction)) * length;
}

// Turns A alone. B, C and D keep their absolute directions, so their angles relative to A change;
// setBaseAngle is the call that turns the whole switch.
void TqDbSwitch::setAngleA(double angle) {
    assertWriteEnabled();
    setArmDirection(A, angle);
}
// Inverts angleB(): with A at 0.5, an angle of 0.1 puts B at direction 0.4. The result depends on
// A's current direction, so A has to be set before the relative angles.
void TqDbSwitch::setAngleB(double angle) {
    assertWriteEnabled();
    setArmDirection(B, directionA() - angle);
}
void TqDbSwitch::setAngleC(double angle) {
    assertWriteEnabled();
    setArmDirection(C, directionA() - angle);
}
void TqDbSwitch::setAngleD(double angle) {
    assertWriteEnabled();
    setArmDirection(D, directionA() - angle);
}

void TqDbSwitch::setBaseAngle(double angle) {
    assertWriteEnabled();
    // The offsets must be taken before A is rewritten, since each is measured from A's old
    // direction.
    const double b = directionA() - directionB(), c = directionA() - directionC(),
                 d = directionA() - directionD();
    setArmDirection(A, angle);
    setArmDirection(B, angle - b);
    setArmDirection(C, angle - c);
    setArmDirection(D, angle - d);
}

// Derives the mark from the arms on each call, so it follows any change of arm direction or switch
// type. Arm lengths other than zero do not affect it.
int TqDbSwitch::mark() const {
    assertReadEnabled();
    // The frog number counts the divergence of B and C whichever side C
    // lies on; parallel arms have none.
    const double angle = std::fabs(m_arms[B].angleTo(m_arms[C]));
    const double t = std::tan(angle);
    // Guards the division below. Arms pointing in exactly opposite directions also end here, as
    // the computed tangent of pi is about -1.2e-16 and not exactly zero.
    if (!std::isfinite(t) || std::fabs(t) < 1e-12) return 0;
    // With a tangent of 1/9 the quotient k / t is 9 for a simple switch and 18 for kSwitchDouble,
    // before rounding.
    const double k = m_switchType == kSwitchDouble ? 2.0 : 1.0;
    return tqutRound(k / t, 10);
}

CString TqDbSwitch::markString() const {
    assertReadEnabled();
    const int n = mark();
    if (n == 0) return CString();
    // The numerator is chosen by the same type test as k in mark(); both have to change together,
    // or the printed fraction no longer matches the angle.
    return tqutStringFormat(m_switchType == kSwitchDouble ? L"2/%d" : L"1/%d", n);
}

// Decides the side from the sign of the distance between arm B's line and a point lying in C's
// direction. Only kSwitchSimple has a side; other types return kSideUnknown, as does a C that lies
// exactly on B's line.
TqDbSwitch::SwitchSide TqDbSwitch::side() const {
    assertReadEnabled();
    if (m_switchType != kSwitchSimple) return kSideUnknown;
    const ZcGePoint2d p(m_position.x, m_position.y);
    const ZcGeLineSeg2d segment(p, p + m_arms[B]);
    ZcGePoint2d foot;
    double distance = 0.0;
    // The probe point uses C's unit vector, so it sits one unit from the centre however long C is,
    // and only C's direction influences the sign.
    TqUtMathematics::getNormalPoint(segment, p + switchArmUnit(m_arms[C]), foot, distance);
    if (distance < 0) return kSideLeft;
    if (distance > 0) return kSideRight;
    return kSideUnknown;
}

CString TqDbSwitch::railTypeName(RailType type) {
    switch (type) {
        case kRailP43:
            return L"Р43";
        case kRailP50:
            return L"Р50";
        case kRailP65:
            return L"Р65";
        case kRailP75:
            return L"Р75";
        // Catches kRailNotSet and also numbers matching no enumerator, which can occur because
        // dwgInFields casts the stored integer without checking it.
        default:
            return L"Не задан";
    }
}

// ZcDbObject::clone() makes the new object, then the assignment sets this class's fields from the
// current ones. A failed clone or cast gives null, so callers have to test the result.
ZcRxObject* TqDbSwitch::clone() const {
    assertReadEnabled();
    auto* copy = TqDbSwitch::cast(ZcDbObject::clone());
    if (!copy) return nullptr;
    *copy = *this;
    return copy;
}

Zcad::ErrorStatus TqDbSwitch::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    // A null output pointer is refused before anything is written through it.
    if (!classId) return Zcad::eInvalidInput;
    // {4D97F0C6-6B2F-4108-B13F-291E8C8FB605}
    *classId = CLSID{0x4D97F0C6, 0x6B2F, 0x4108, {0xB1, 0x3F, 0x29, 0x1E, 0x8C, 0x8F, 0xB6, 0x05}};
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSwitch::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    plane = ZcGePlane(m_position, m_normal);
    planarity = static_cast<ZcDb::Planarity>(0);
    return Zcad::eOk;
}

// Appends a point at the centre and one line per arm, each taking its properties from this switch.
// The objects are created with new and handed over as raw pointers, so whoever receives the array
// must add them to a database or delete them.
bool TqDbSwitch::bodyModel(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto* point = new ZcDbPoint(m_position);
    point->setNormal(m_normal);
    point->setPropertiesFrom(this);
    entities.append(point);
    for (const ZcGeVector2d& v : m_arms) {
        // An arm of zero length would give a line with equal end points, so it is left out; the
        // number of entities therefore varies from one to five.
        if (v.length() == 0.0) continue;
        auto* line = new ZcDbLine(m_position, m_position + ZcGeVector3d(v.x, v.y, 0));
        line->setPropertiesFrom(this);
        entities.append(line);
    }
    return true;
}

bool TqDbSwitch::model2d(ZcDbVoidPtrArray& entities) const {
    return bodyModel(entities);
}

bool TqDbSwitch::model3d(ZcDbVoidPtrArray& entities) const {
    return bodyModel(entities);
}

void TqDbSwitch::subList() const {
    assertReadEnabled();
    TqDbEntity::subList();
    // Builds the number format from the current precision: a precision of 3 turns the doubled
    // percent sign and %i into "%.3lf".
    const std::wstring F = wc::format(L"%%.%ilf", tqutGetPrecision());
    auto number = [&F](double v) { return wc::format(F.c_str(), v); };
    // The point is taken by value because tqutTransToUcs converts it in place; a reference would
    // alter the caller's point.
    auto coords = [&number](ZcGePoint3d p) {
        tqutTransToUcs(p);
        return L"(" + number(p.x) + L"," + number(p.y) + L"," + number(p.z) + L")";
    };
    zcutPrintf(L"\n\t\tМестоположение     = %s", coords(m_position));
    zcutPrintf(L"\n\t\tНормаль            = %s",
               coords(ZcGePoint3d(m_normal.x, m_normal.y, m_normal.z)));
    zcutPrintf(L"\n\t\tБазовое направление = %s; Длина А = %s", number(tqutRadToDeg(directionA())),
               number(lengthOf(A)));
    zcutPrintf(L"\n\t\tУгол В = %s; Длина В = %s", number(tqutRadToDeg(angleB())),
               number(lengthOf(B)));
    zcutPrintf(L"\n\t\tУгол C = %s; Длина C = %s", number(tqutRadToDeg(angleC())),
               number(lengthOf(C)));
    zcutPrintf(L"\n\t\tУгол D = %s; Длина D = %s", number(tqutRadToDeg(angleD())),
               number(lengthOf(D)));
    zcutPrintf(L"\n\t\tНомер = %s", m_number);
    zcutPrintf(L"\n\t\tНомер типового проекта = %s", m_projectNumber);
    zcutPrintf(L"\n\t\tНазвание = %s", m_name);
    zcutPrintf(L"\n\t\tОписание = %s", m_description);
    zcutPrintf(L"\n\t\tСтанция = %s", m_railStation);
    zcutPrintf(L"\n\t\tМарка = %s", markString());
    zcutPrintf(L"\n\t\tТип рельса = %s", railTypeName(m_railType));
    const SwitchSide s = side();
    zcutPrintf(L"\n\t\tСторонность = %s",
               s == kSideLeft ? L"Лево" : (s == kSideRight ? L"Право" : L"Неизвестно"));
}

Zcad::ErrorStatus TqDbSwitch::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker,
                                                const ZcGePoint3d&, const ZcGePoint3d&,
                                                const ZcGeMatrix3d&, ZcGePoint3dArray& snapPoints,
                                                ZcDbIntArray&) const {
    assertReadEnabled();
    auto arm3 = [this](int i) { return ZcGeVector3d(m_arms[i].x, m_arms[i].y, 0.0); };
    if (mode == ZcDb::kOsModeEnd) {
        // A points towards the centre, so its free end is found by subtraction. With the centre at
        // (10, 0) and A = (5, 0) the end is (5, 0), while B = (7, 0) ends at (17, 0).
        snapPoints.append(m_position - arm3(A));
        // Empty arms among B, C and D are skipped, because their end would coincide with the
        // centre.
        for (int i = B; i <= D; ++i)
            if (m_arms[i].lengthSqrd() > 0.0) snapPoints.append(m_position + arm3(i));
    } else if (mode == ZcDb::kOsModeNode) {
        snapPoints.append(m_position);
    }
    return Zcad::eOk;
}

// Only the centre, normal and arms are transformed; sizes such as the marker radius and text
// height keep their values.
Zcad::ErrorStatus TqDbSwitch::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_position.transformBy(xform);
    m_normal.transformBy(xform);
    for (ZcGeVector2d& v : m_arms) {
        // The arm is lifted to a 3D vector, not a point, so the translation part of the matrix has
        // no effect on it. A quarter turn about Z makes (1, 0) into (0, 1); any Z component that
        // arises is dropped on the way back.
        ZcGeVector3d w(v.x, v.y, 0.0);
        w.transformBy(xform);
        v = ZcGeVector2d(w.x, w.y);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSwitch::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                    ZcDbEntity*& ent) const {
    assertReadEnabled();
    // Cleared at the start so that the caller sees null on every failure path. The unique_ptr
    // deletes the copy if the transform fails, and release() passes ownership to the caller once
    // it succeeds.
    ent = nullptr;
    std::unique_ptr<ZcDbEntity> copy(ZcDbEntity::cast(clone()));
    if (!copy) return Zcad::eNotImplementedYet;
    const Zcad::ErrorStatus es = copy->transformBy(xform);
    if (es != Zcad::eOk) return es;
    ent = copy.release();
    return Zcad::eOk;
}

// Explodes by running the switch's own drawing code into a recorder and collecting the entities it
// made, so the parts follow the drawing. A clone is drawn because worldDraw cannot be called on
// this const object; if cloning fails, nothing is appended and eOk is still returned.
Zcad::ErrorStatus TqDbSwitch::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    std::unique_ptr<TqDbSwitch> copy(TqDbSwitch::cast(clone()));
    TqGiWorldDraw recorder;
    recorder.setInitialProps(copy ? copy.get() : this);
    if (copy) copy->worldDraw(&recorder);
    ZcDbVoidPtrArray made;
    recorder.entityArray(made);
    entities.append(made);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSwitch::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                               ZcDbIntArray&) const {
    assertReadEnabled();
    // The single grip has index 0, the index that subMoveGripPointsAt looks for. Another grip must
    // be added in both methods, in the same order.
    gripPoints.append(m_position);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSwitch::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                  const ZcGeVector3d& offset) {
    assertWriteEnabled();
    for (int index : indices)
        if (index == 0) {
            m_position += offset;
            // Stops after the first match, so an index list that holds 0 twice still moves the
            // switch by the offset only once.
            break;
        }
    return Zcad::eOk;
}

// Writes every field in the layout of the current version. dwgInFields must read the same types in
// the same order, so a new field belongs at the end, together with a higher kCurrentVersionNumber
// and a matching version test in the reader.
Zcad::ErrorStatus TqDbSwitch::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(m_switchType);
    filer->writeInt32(m_transferType);
    filer->writePoint3d(m_position);
    filer->writeVector3d(m_normal);
    filer->writeString(m_number.GetString());
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writeString(m_railStation.GetString());
    filer->writeBool(m_transit);
    ZcGeDwgIO::outFields(filer, m_arms);
    filer->writeDouble(m_markerRadius);
    filer->writeDouble(m_markerHeight);
    filer->writeDouble(m_markerDistance);
    filer->writeBool(m_showMarker);
    filer->writeBool(m_showHatch);
    filer->writeString(m_hatchPattern.GetString());
    filer->writeBool(m_showCenterLine);
    filer->writeDouble(m_centerLineLength);
    filer->writeBool(m_joinEnds);
    filer->writeBool(m_offsetLines);
    filer->writeDouble(m_offsetDistance);
    filer->writeBool(m_showOstrjakLine);
    filer->writeBool(m_sideOstrjakLine);
    filer->writeBool(m_showNumberText);
    filer->writeDouble(m_numberTextHeight);
    filer->writeString(m_numberTextStyle.GetString());
    filer->writeDouble(m_numberTextOffset);
    filer->writeDouble(m_ostrjakDistance);
    filer->writeBool(m_showIzostyk);
    filer->writeDouble(m_izostykDistance);
    m_izostykColor.dwgOut(filer);
    filer->writeInt32(m_railType);
    filer->writeString(m_projectNumber.GetString());
    // Results of the separate writes are not examined; the filer's status is asked once here,
    // after the last field.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSwitch::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A version of 0 means no field is read and the switch keeps its present values.
    if (version == 0) return filer->filerStatus();

    // Read into a copy: a damaged record, or one whose arms are not four,
    // leaves the switch as it was.
    TqDbSwitch r(*this);
    // Strings arrive as std::wstring and are converted to the CString members through this helper.
    auto text = [filer](CString& target) {
        std::wstring value;
        filer->readString(value);
        target = value.c_str();
    };
    std::int32_t i32 = 0;
    filer->readInt32(&i32);
    r.m_switchType = static_cast<SwitchType>(i32);
    filer->readInt32(&i32);
    r.m_transferType = static_cast<TransferType>(i32);
    filer->readPoint3d(&r.m_position);
    filer->readVector3d(&r.m_normal);
    text(r.m_number);
    text(r.m_name);
    text(r.m_description);
    text(r.m_railStation);
    filer->readBool(&r.m_transit);
    // The working copy already holds this switch's four arms. They are removed so that the length
    // test further down counts the arms of the record.
    r.m_arms.removeAll();
    ZcGeDwgIO::inFields(filer, r.m_arms);
    filer->readDouble(&r.m_markerRadius);
    filer->readDouble(&r.m_markerHeight);
    // Fields newer than the record keep the values r took from this switch, which for a freshly
    // built one are the defaults. A version 3 record, for instance, fills everything up to the
    // number text offset and leaves m_ostrjakDistance at 1.0.
    if (version >= 2) {
        filer->readDouble(&r.m_markerDistance);
        filer->readBool(&r.m_showMarker);
        filer->readBool(&r.m_showHatch);
        text(r.m_hatchPattern);
        filer->readBool(&r.m_showCenterLine);
        filer->readDouble(&r.m_centerLineLength);
        filer->readBool(&r.m_joinEnds);
        filer->readBool(&r.m_offsetLines);
        filer->readDouble(&r.m_offsetDistance);
    }
    if (version >= 3) {
        filer->readBool(&r.m_showOstrjakLine);
        filer->readBool(&r.m_sideOstrjakLine);
        filer->readBool(&r.m_showNumberText);
        filer->readDouble(&r.m_numberTextHeight);
        text(r.m_numberTextStyle);
        filer->readDouble(&r.m_numberTextOffset);
    }
    // Version 4 has no test of its own, so its records are read with the same fields as version 3.
    if (version >= 5) filer->readDouble(&r.m_ostrjakDistance);
    if (version >= 6) {
        filer->readBool(&r.m_showIzostyk);
        filer->readDouble(&r.m_izostykDistance);
        r.m_izostykColor.dwgIn(filer);
        filer->readInt32(&i32);
        r.m_railType = static_cast<RailType>(i32);
        text(r.m_projectNumber);
    }
    // Read errors are gathered into this single check, which has to come before copyFields so that
    // values from a failed read never reach the switch.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // Other methods index the arms from 0 to 3 unchecked, so a record with a different count is
    // refused here.
    if (r.m_arms.length() != 4) return Zcad::eInvalidInput;
    copyFields(r);
    return Zcad::eOk;
}
