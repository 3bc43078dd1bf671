/*
 * Keeps a straight element as two parallel point sets and derives its ends from them. Four static
 * helpers map a start or end to a slot according to the line sub-kind and to whether the element
 * comes after the neighbour it depends on. The start and end accessors apply them to the geometry
 * set, the pass-through accessors to the pass-through set. Both sets are read with the same
 * sub-kind and side flag, so changing either reinterprets both sets without moving data.
 */
#include "tqobjects/tqrspolyentitytangent.h"

#include "zrx/db/zdbline.h"

TqRsPolyEntityTangent::TqRsPolyEntityTangent() : TqRsPolyEntity(nullptr) {}

TqRsPolyEntityTangent::TqRsPolyEntityTangent(ZcDbObject* owner) : TqRsPolyEntity(owner) {}

TqRsPolyEntityTangent::TqRsPolyEntityTangent(const TqRsPolyEntityTangent& other) = default;

TqRsPolyEntityTangent& TqRsPolyEntityTangent::operator=(const TqRsPolyEntityTangent& other) =
    default;

TqRsPolyEntityTangent::~TqRsPolyEntityTangent() = default;

// For the floating kinds pt[3] is the end at the neighbour, so it is the start when the element
// comes after the neighbour and the end when it comes before.
ZcGePoint3d TqRsPolyEntityTangent::startOf(const PointSet& s, int kind, bool after) {
    switch (kind) {
        case kFixedTwoPoints:
        case kFreeBetween:
            return s.pt[0];
        case kFloatingThroughPoint:
            return after ? s.pt[3] : s.pt[2];
        case kFloatingLength:
            // The vector runs from pt[3] to the free end whichever way the chain runs. With pt[3]
            // at (10,0) and vec (5,0), an element after its neighbour goes from (10,0) to (15,0),
            // and one before it goes from (15,0) to (10,0).
            return after ? s.pt[3] : s.pt[3] + s.vec;
        default:
            return ZcGePoint3d(0, 0, 0);
    }
}

ZcGePoint3d TqRsPolyEntityTangent::endOf(const PointSet& s, int kind, bool after) {
    switch (kind) {
        case kFixedTwoPoints:
        case kFreeBetween:
            return s.pt[1];
        case kFloatingThroughPoint:
            return after ? s.pt[2] : s.pt[3];
        case kFloatingLength:
            return after ? s.pt[3] + s.vec : s.pt[3];
        default:
            return ZcGePoint3d(0, 0, 0);
    }
}

// The inverse of startOf: it writes the slot that startOf reads, so both switches must change
// together. An unknown kind writes nothing.
void TqRsPolyEntityTangent::setStartOf(PointSet& s, int kind, bool after, const ZcGePoint3d& p) {
    switch (kind) {
        case kFixedTwoPoints:
        case kFreeBetween:
            s.pt[0] = p;
            break;
        case kFloatingThroughPoint:
            (after ? s.pt[3] : s.pt[2]) = p;
            break;
        case kFloatingLength:
            // For a length element, moving the anchored end keeps the vector and so carries the
            // free end along: pt[3] from (0,0) to (2,0) with vec (5,0) moves the far end from
            // (5,0) to (7,0). Moving the free end changes only the vector. To place both ends, set
            // the anchored one first, or the free one shifts again.
            if (after)
                s.pt[3] = p;
            else
                s.vec = p - s.pt[3];
            break;
        default:
            break;
    }
}

void TqRsPolyEntityTangent::setEndOf(PointSet& s, int kind, bool after, const ZcGePoint3d& p) {
    switch (kind) {
        case kFixedTwoPoints:
        case kFreeBetween:
            s.pt[1] = p;
            break;
        case kFloatingThroughPoint:
            (after ? s.pt[2] : s.pt[3]) = p;
            break;
        case kFloatingLength:
            // The roles are swapped against setStartOf: here the end is the free side when the
            // element comes after its neighbour.
            if (after)
                s.vec = p - s.pt[3];
            else
                s.pt[3] = p;
            break;
        default:
            break;
    }
}

ZcGePoint3d TqRsPolyEntityTangent::startPoint() const {
    assertReadEnabled();
    return startOf(m_geom, m_kind, m_afterNeighbour != 0);
}

double TqRsPolyEntityTangent::startEasting() const {
    return startPoint().x;
}

double TqRsPolyEntityTangent::startNorthing() const {
    return startPoint().y;
}

// Changes only the geometry set; the pass-through set and the modified flag stay as they were.
// Returns true even for a kind that has no slot to write.
bool TqRsPolyEntityTangent::setStartPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    setStartOf(m_geom, m_kind, m_afterNeighbour != 0, point);
    return true;
}

ZcGePoint3d TqRsPolyEntityTangent::endPoint() const {
    assertReadEnabled();
    return endOf(m_geom, m_kind, m_afterNeighbour != 0);
}

double TqRsPolyEntityTangent::endEasting() const {
    return endPoint().x;
}

double TqRsPolyEntityTangent::endNorthing() const {
    return endPoint().y;
}

bool TqRsPolyEntityTangent::setEndPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    setEndOf(m_geom, m_kind, m_afterNeighbour != 0, point);
    return true;
}

ZcGePoint3d TqRsPolyEntityTangent::passThroughPoint1() const {
    assertReadEnabled();
    return startOf(m_pass, m_kind, m_afterNeighbour != 0);
}

bool TqRsPolyEntityTangent::setPassThroughPoint1(const ZcGePoint3d& point) {
    assertWriteEnabled();
    setStartOf(m_pass, m_kind, m_afterNeighbour != 0, point);
    return true;
}

// The middle is computed from the two pass-through ends and has no slot of its own, which is why
// its setter returns false.
ZcGePoint3d TqRsPolyEntityTangent::passThroughPoint2() const {
    const ZcGePoint3d a = passThroughPoint1(), b = passThroughPoint3();
    return a + (b - a) * 0.5;
}

bool TqRsPolyEntityTangent::setPassThroughPoint2(const ZcGePoint3d&) {
    return false;
}

ZcGePoint3d TqRsPolyEntityTangent::passThroughPoint3() const {
    assertReadEnabled();
    return endOf(m_pass, m_kind, m_afterNeighbour != 0);
}

bool TqRsPolyEntityTangent::setPassThroughPoint3(const ZcGePoint3d& point) {
    assertWriteEnabled();
    setEndOf(m_pass, m_kind, m_afterNeighbour != 0, point);
    return true;
}

double TqRsPolyEntityTangent::length() const {
    assertReadEnabled();
    // The vector already spans the two ends, so the position of the anchor does not matter here.
    if (m_kind == kFloatingLength) return m_geom.vec.length();
    return startPoint().distanceTo(endPoint());
}

ZcGePoint3d TqRsPolyEntityTangent::midPoint() const {
    const ZcGePoint3d a = startPoint(), b = endPoint();
    return a + (b - a) * 0.5;
}

bool TqRsPolyEntityTangent::getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
    ZcDbLine line(passThroughPoint1(), passThroughPoint3());
    return line.getFirstDeriv(point, deriv) == Zcad::eOk;
}

TqRsPolyEntityTangent::LineConstraintType TqRsPolyEntityTangent::lineConstraint() const {
    assertReadEnabled();
    return m_kind;
}

bool TqRsPolyEntityTangent::isModified() const {
    assertReadEnabled();
    return m_modified != 0;
}

bool TqRsPolyEntityTangent::isAfterNeighbour() const {
    assertReadEnabled();
    return m_afterNeighbour != 0;
}

const TqRsPolyEntityTangent::PointSet& TqRsPolyEntityTangent::geometrySet() const {
    assertReadEnabled();
    return m_geom;
}

// Write access is checked once, when the reference is handed out; later writes through it are not
// checked. The caller must fill the slots that the current sub-kind reads.
TqRsPolyEntityTangent::PointSet& TqRsPolyEntityTangent::editGeometrySet() {
    assertWriteEnabled();
    return m_geom;
}

const TqRsPolyEntityTangent::PointSet& TqRsPolyEntityTangent::passThroughSet() const {
    assertReadEnabled();
    return m_pass;
}

TqRsPolyEntityTangent::PointSet& TqRsPolyEntityTangent::editPassThroughSet() {
    assertWriteEnabled();
    return m_pass;
}

// Slots are not converted to the new kind. Going from two fixed points to a through-point line
// makes the ends come from pt[2] and pt[3], which must then be filled.
void TqRsPolyEntityTangent::setLineConstraint(LineConstraintType kind) {
    assertWriteEnabled();
    m_kind = kind;
}

void TqRsPolyEntityTangent::setModified(bool modified) {
    assertWriteEnabled();
    m_modified = modified ? 1 : 0;
}

void TqRsPolyEntityTangent::setAfterNeighbour(bool after) {
    assertWriteEnabled();
    m_afterNeighbour = after ? 1 : 0;
}
