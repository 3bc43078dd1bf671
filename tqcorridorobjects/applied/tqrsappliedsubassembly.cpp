/*
 * Stores the results of one subassembly within an applied assembly: points, links and shapes,
 * together with parameter values and changed codes. The elements are heap objects that belong to
 * the record, and links and shapes refer to points by plain pointer, so points must be added first
 * and must outlive what uses them. Codes are also kept in separate maps by element number. The add
 * methods consult these maps and the remove methods leave them alone, so changed codes return when
 * a calculation deletes the elements and adds them anew.
 */
#include "tqcorridorobjects/tqrsappliedsubassembly.h"

#include <algorithm>
#include <cmath>

#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// Setting the physical length to zero also releases the array's buffer.
template <class Element>
void deleteAll(ZcArray<Element*>& elements) {
    for (Element* element : elements) delete element;
    elements.setLogicalLength(0);
    elements.setPhysicalLength(0);
}

// With duplicate numbers the earliest in the list wins. No fallback is applied here, unlike in
// pointByNumber.
template <class Element>
Element* firstOfNumber(const ZcArray<Element*>& elements, int number) {
    for (Element* element : elements)
        if (element->number() == number) return element;
    return nullptr;
}

// Codes A and B give "A, B"; an empty list gives an empty string.
CString joined(const ZcArray<CString>& codes) {
    CString text;
    for (int i = 0; i < codes.length(); ++i) {
        if (i > 0) text += L", ";
        text += codes[i];
    }
    return text;
}

}  // namespace

TqRsAppliedSubassembly::TqRsAppliedSubassembly() = default;

// The copy starts without a database owner instead of taking the source's; the assignment then
// fills the empty members.
TqRsAppliedSubassembly::TqRsAppliedSubassembly(const TqRsAppliedSubassembly& other)
    : TqRsObject(nullptr) {
    *this = other;
}

// Grip values are freed separately because clearAll leaves them out, which the merging in
// operator= relies on.
TqRsAppliedSubassembly::~TqRsAppliedSubassembly() {
    clearAll();
    deleteValues(m_paramsGripPoints);
}

// Clears elements, parameter values and code maps. Grip values, target descriptions, the base id
// and the updated flag stay as they are.
void TqRsAppliedSubassembly::clearAll() {
    deleteAll(m_points);
    deleteAll(m_links);
    deleteAll(m_shapes);
    deleteValues(m_paramsChanged);
    deleteValues(m_paramsOutput);
    m_pointCodes.RemoveAll();
    m_linkCodes.RemoveAll();
    m_shapeCodes.RemoveAll();
}

// A deep copy: points come first, then links and shapes are rebuilt on the copied points, then the
// values and codes follow. The record keeps its own database owner.
TqRsAppliedSubassembly& TqRsAppliedSubassembly::operator=(const TqRsAppliedSubassembly& other) {
    // Without this test clearAll would destroy the very data about to be copied.
    if (this == &other) return *this;
    assertWriteEnabled();
    clearAll();
    for (const TqRsCorridorPoint* source : other.m_points) {
        auto* point = new TqRsCorridorPoint(*source);
        point->setOwnerAppliedSubassembly(this);
        m_points.append(point);
    }
    // Links and shapes refer to the copies by number; the fallback point
    // has no say here.
    for (const TqRsCorridorLink* source : other.m_links) {
        TqRsCorridorPoint* start = source->startPoint()
                                       ? findPointAtNum(source->startPoint()->number(), m_points)
                                       : nullptr;
        TqRsCorridorPoint* end =
            source->endPoint() ? findPointAtNum(source->endPoint()->number(), m_points) : nullptr;
        // A link that lacks an end, or whose end has no copy here, is left out.
        if (!start || !end) continue;
        auto* link = new TqRsCorridorLink(*source);
        // Bound to this owner first: the source's may be open for read only.
        link->setOwnerDbObject(ownerDbObject());
        link->setStartPoint(start);
        link->setEndPoint(end);
        link->setOwnerAppliedSubassembly(this);
        m_links.append(link);
    }
    for (const TqRsCorridorShape* source : other.m_shapes) {
        ZcArray<TqRsCorridorPoint*> ring;
        // A shape is copied whole or not at all; one point without a copy drops it, so that no
        // ring loses a corner.
        bool complete = true;
        for (const TqRsCorridorPoint* at : source->points()) {
            TqRsCorridorPoint* copy = at ? findPointAtNum(at->number(), m_points) : nullptr;
            if (!copy) {
                complete = false;
                break;
            }
            ring.append(copy);
        }
        if (!complete) continue;
        auto* shape = new TqRsCorridorShape(*source);
        shape->setOwnerDbObject(ownerDbObject());
        // The copied shape still lists the source's points, so they are taken out before the new
        // ring goes in.
        shape->removeAllPoints();
        shape->addPoint(ring);
        shape->setOwnerAppliedSubassembly(this);
        m_shapes.append(shape);
    }
    for (const auto* from : {&other.m_paramsChanged, &other.m_paramsOutput}) {
        // Both maps were emptied by clearAll, so SetAt replaces no value that would have to be
        // deleted.
        TqCrParamValueMap& to = from == &other.m_paramsChanged ? m_paramsChanged : m_paramsOutput;
        for (POSITION at = from->GetStartPosition(); at;) {
            CString key;
            TqRsParamValue* value = nullptr;
            from->GetNextAssoc(at, key, value);
            auto* copy = new TqRsParamValue(*value);
            copy->setOwnerDbObject(ownerDbObject());
            to.SetAt(key, copy);
        }
    }
    // Grip values are merged: those whose keys the source lacks remain.
    for (POSITION at = other.m_paramsGripPoints.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        other.m_paramsGripPoints.GetNextAssoc(at, key, value);
        TqRsParamValue* held = lookup(m_paramsGripPoints, key);
        auto* copy = new TqRsParamValue(*value);
        copy->setOwnerDbObject(ownerDbObject());
        m_paramsGripPoints.SetAt(key, copy);
        // Deletes the value just replaced; for a key that is new here this is null and does
        // nothing.
        delete held;
    }
    for (auto [to, from] : {std::pair{&m_pointCodes, &other.m_pointCodes},
                            {&m_linkCodes, &other.m_linkCodes},
                            {&m_shapeCodes, &other.m_shapeCodes}}) {
        to->RemoveAll();
        for (POSITION at = from->GetStartPosition(); at;) {
            int number = 0;
            ZcArray<CString> codes;
            from->GetNextAssoc(at, number, codes);
            to->SetAt(number, codes);
        }
    }
    m_targetDescriptions.RemoveAll();
    for (POSITION at = other.m_targetDescriptions.GetStartPosition(); at;) {
        CString key, text;
        other.m_targetDescriptions.GetNextAssoc(at, key, text);
        m_targetDescriptions.SetAt(key, text);
    }
    m_baseSubassemblyId = other.m_baseSubassemblyId;
    m_updated = other.m_updated;
    return *this;
}

// Elements and parameter values check their open state through their own owner, so a new owner has
// to be handed down to them.
void TqRsAppliedSubassembly::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (const TqCrParamValueMap* map : {&m_paramsChanged, &m_paramsOutput}) {
        for (POSITION at = map->GetStartPosition(); at;) {
            CString key;
            TqRsParamValue* value = nullptr;
            map->GetNextAssoc(at, key, value);
            value->setOwnerDbObject(owner);
        }
    }
    // Elements added later receive the owner in addPoint, addLink and addShape.
    for (TqRsCorridorPoint* point : m_points) point->setOwnerDbObject(owner);
    for (TqRsCorridorLink* link : m_links) link->setOwnerDbObject(owner);
    for (TqRsCorridorShape* shape : m_shapes) shape->setOwnerDbObject(owner);
}

const ZcArray<TqRsCorridorPoint*>& TqRsAppliedSubassembly::points() const {
    assertReadEnabled();
    return m_points;
}

const ZcArray<TqRsCorridorLink*>& TqRsAppliedSubassembly::links() const {
    assertReadEnabled();
    return m_links;
}

const ZcArray<TqRsCorridorShape*>& TqRsAppliedSubassembly::shapes() const {
    assertReadEnabled();
    return m_shapes;
}

// Goes through the const overload so that the fallback rule exists in one place. Casting const
// away is valid because this object is not const here.
TqRsCorridorPoint* TqRsAppliedSubassembly::pointByNumber(int number) {
    return const_cast<TqRsCorridorPoint*>(std::as_const(*this).pointByNumber(number));
}

// An exact match wins wherever it stands in the list; the fallback point is returned only after
// the whole list has been searched. With points 1, 10000 and 3, asking for 3 gives 3 and asking
// for 5 gives 10000. A caller that needs the exact number must compare it or use findPointAtNum.
const TqRsCorridorPoint* TqRsAppliedSubassembly::pointByNumber(int number) const {
    assertReadEnabled();
    const TqRsCorridorPoint* fallback = nullptr;
    for (const TqRsCorridorPoint* point : m_points) {
        if (point->number() == number) return point;
        if (point->number() == TqCr::kFallbackPointNumber) fallback = point;
    }
    return fallback;
}

TqRsCorridorLink* TqRsAppliedSubassembly::linkByNumber(int number) {
    assertReadEnabled();
    return firstOfNumber(m_links, number);
}

const TqRsCorridorLink* TqRsAppliedSubassembly::linkByNumber(int number) const {
    assertReadEnabled();
    return firstOfNumber(m_links, number);
}

// Compares the doubles exactly, with no tolerance: a point at 0.1 + 0.2 is not found at 0.3.
TqRsCorridorPoint* TqRsAppliedSubassembly::pointByOffsetElevation(double offset, double elevation) {
    assertReadEnabled();
    for (TqRsCorridorPoint* point : m_points)
        if (point->offset() == offset && point->elevation() == elevation) return point;
    return nullptr;
}

// Exact lookup without the fallback point, as copying needs it.
TqRsCorridorPoint* TqRsAppliedSubassembly::findPointAtNum(
    int number, const ZcArray<TqRsCorridorPoint*>& list) const {
    return firstOfNumber(list, number);
}

// Codes kept under this number win over the codes passed in, even if the kept list is empty. The
// returned point belongs to the record.
TqRsCorridorPoint* TqRsAppliedSubassembly::addPoint(double offset, double elevation, int number,
                                                    const ZcArray<CString>& codes) {
    assertWriteEnabled();
    auto* point = new TqRsCorridorPoint();
    point->setOwnerDbObject(ownerDbObject());
    point->setOwnerAppliedSubassembly(this);
    point->set(offset, elevation);
    point->setNumber(number);
    ZcArray<CString> kept;
    point->setCodes(m_pointCodes.Lookup(number, kept) ? kept : codes);
    m_points.append(point);
    return point;
}

// The record takes the point over and will delete it. Its number must be set beforehand, since the
// kept codes are looked up by it; with bind 0 the point keeps the owner subassembly it had.
void TqRsAppliedSubassembly::addPoint(TqRsCorridorPoint* point, int bind) {
    assertWriteEnabled();
    if (!point) return;
    point->setOwnerDbObject(ownerDbObject());
    if (bind) point->setOwnerAppliedSubassembly(this);
    ZcArray<CString> kept;
    if (m_pointCodes.Lookup(point->number(), kept)) point->setCodes(kept);
    m_points.append(point);
}

// Both ends are resolved through pointByNumber, so the fallback point can stand in for a missing
// one. If an end is still missing, nothing is added and the result is false.
bool TqRsAppliedSubassembly::addLink(int startNumber, int endNumber, int number,
                                     const ZcArray<CString>& codes) {
    assertWriteEnabled();
    TqRsCorridorPoint* start = pointByNumber(startNumber);
    TqRsCorridorPoint* end = pointByNumber(endNumber);
    if (!start || !end) return false;
    auto* link = new TqRsCorridorLink();
    link->setOwnerDbObject(ownerDbObject());
    link->setOwnerAppliedSubassembly(this);
    link->setStartPoint(start);
    link->setEndPoint(end);
    link->setNumber(number);
    ZcArray<CString> kept;
    link->setCodes(m_linkCodes.Lookup(number, kept) ? kept : codes);
    m_links.append(link);
    return true;
}

// Follows the rules of addPoint for a ready-made element: ownership passes to the record, and the
// number must already be set.
void TqRsAppliedSubassembly::addLink(TqRsCorridorLink* link, int bind) {
    assertWriteEnabled();
    if (!link) return;
    link->setOwnerDbObject(ownerDbObject());
    if (bind) link->setOwnerAppliedSubassembly(this);
    ZcArray<CString> kept;
    if (m_linkCodes.Lookup(link->number(), kept)) link->setCodes(kept);
    m_links.append(link);
}

// Numbers that resolve to no point are skipped. With no fallback point, 1, 2, 3 and an unknown 9
// still give a triangle, while 1, 2 and 9 leave two points and are refused.
bool TqRsAppliedSubassembly::addShape(const ZcArray<int>& pointNumbers,
                                      const ZcArray<CString>& codes) {
    assertWriteEnabled();
    ZcArray<TqRsCorridorPoint*> ring;
    for (int number : pointNumbers)
        if (TqRsCorridorPoint* point = pointByNumber(number)) ring.append(point);
    if (ring.length() < 3) return false;
    auto* shape = new TqRsCorridorShape();
    shape->setOwnerDbObject(ownerDbObject());
    shape->setOwnerAppliedSubassembly(this);
    shape->addPoint(ring);
    // Set before the codes are looked up, because the number is their key. It is the count of
    // shapes so far, so changed codes find their shape again when the shapes are added in the same
    // order.
    shape->setNumber(m_shapes.length());
    ZcArray<CString> kept;
    shape->addCode(m_shapeCodes.Lookup(shape->number(), kept) ? kept : codes);
    m_shapes.append(shape);
    return true;
}

void TqRsAppliedSubassembly::addShape(TqRsCorridorShape* shape, int bind) {
    assertWriteEnabled();
    if (!shape) return;
    shape->setOwnerDbObject(ownerDbObject());
    if (bind) shape->setOwnerAppliedSubassembly(this);
    ZcArray<CString> kept;
    if (m_shapeCodes.Lookup(shape->number(), kept)) {
        // addCode adds to what is there, so the shape's own codes must go first for the kept ones
        // to replace them.
        shape->removeAllCodes();
        shape->addCode(kept);
    }
    m_shapes.append(shape);
}

namespace {

template <class Element>
void removeElement(ZcArray<Element*>& elements, int index, int deleteIt) {
    // An index out of range is ignored. With deleteIt 0 the element only leaves the list, and the
    // caller has to delete it.
    if (index < 0 || index >= elements.length()) return;
    if (deleteIt) delete elements[index];
    elements.removeAt(index);
}

}  // namespace

// Links and shapes that use the point are not touched; they have to be removed first, as
// TqRsAppliedAssembly::removePoint does.
void TqRsAppliedSubassembly::removePoint(int index, int deleteIt) {
    assertWriteEnabled();
    removeElement(m_points, index, deleteIt);
}

void TqRsAppliedSubassembly::removeLink(int index, int deleteIt) {
    assertWriteEnabled();
    removeElement(m_links, index, deleteIt);
}

void TqRsAppliedSubassembly::removeShape(int index, int deleteIt) {
    assertWriteEnabled();
    removeElement(m_shapes, index, deleteIt);
}

// Leaves links and shapes with pointers to deleted points, so it belongs together with removeLinks
// and removeShapes, as in resetRecords. The changed codes in m_pointCodes survive.
void TqRsAppliedSubassembly::removePoints() {
    assertWriteEnabled();
    deleteAll(m_points);
}

void TqRsAppliedSubassembly::removeLinks() {
    assertWriteEnabled();
    deleteAll(m_links);
}

void TqRsAppliedSubassembly::removeShapes() {
    assertWriteEnabled();
    deleteAll(m_shapes);
}

void TqRsAppliedSubassembly::setPointCodes(int number, const ZcArray<CString>& codes) {
    assertWriteEnabled();
    // Kept under the number even when no such point exists yet, so that a point added later
    // receives the codes.
    m_pointCodes.SetAt(number, codes);
    if (TqRsCorridorPoint* point = pointByNumber(number)) point->setCodes(codes);
}

// Changed codes take precedence over those on the point. The result is 0 when neither a kept entry
// nor a point is found.
int TqRsAppliedSubassembly::getPointCodes(int number, ZcArray<CString>& codes) const {
    assertReadEnabled();
    if (m_pointCodes.Lookup(number, codes)) return 1;
    const TqRsCorridorPoint* point = pointByNumber(number);
    if (!point) return 0;
    point->getCodes(codes);
    return 1;
}

void TqRsAppliedSubassembly::setLinkCodes(int number, const ZcArray<CString>& codes) {
    assertWriteEnabled();
    m_linkCodes.SetAt(number, codes);
    if (TqRsCorridorLink* link = firstOfNumber(m_links, number)) link->setCodes(codes);
}

int TqRsAppliedSubassembly::getLinkCodes(int number, ZcArray<CString>& codes) const {
    assertReadEnabled();
    if (m_linkCodes.Lookup(number, codes)) return 1;
    const TqRsCorridorLink* link = firstOfNumber(m_links, number);
    if (!link) return 0;
    link->getCodes(codes);
    return 1;
}

void TqRsAppliedSubassembly::setShapeCodes(int number, const ZcArray<CString>& codes) {
    assertWriteEnabled();
    m_shapeCodes.SetAt(number, codes);
    if (TqRsCorridorShape* shape = firstOfNumber(m_shapes, number)) {
        // Emptied first because addCode adds to the existing codes instead of replacing them.
        shape->removeAllCodes();
        shape->addCode(codes);
    }
}

int TqRsAppliedSubassembly::getShapeCodes(int number, ZcArray<CString>& codes) const {
    assertReadEnabled();
    if (m_shapeCodes.Lookup(number, codes)) return 1;
    const TqRsCorridorShape* shape = firstOfNumber(m_shapes, number);
    if (!shape) return 0;
    // The codes are appended one by one, so whatever the caller's array held is dropped first.
    codes.setLogicalLength(0);
    for (int i = 0; i < shape->codesCount(); ++i) codes.append(shape->codeAt(i));
    return 1;
}

// Replaces all three code maps with the other record's. Elements already present keep their codes,
// so this has to run before the elements are added.
void TqRsAppliedSubassembly::setCodesChangedFromAppliedSubassembly(
    const TqRsAppliedSubassembly* other) {
    assertWriteEnabled();
    // Copying from itself would empty each map before reading it.
    if (!other || other == this) return;
    for (auto [to, from] : {std::pair{&m_pointCodes, &other->m_pointCodes},
                            {&m_linkCodes, &other->m_linkCodes},
                            {&m_shapeCodes, &other->m_shapeCodes}}) {
        to->RemoveAll();
        for (POSITION at = from->GetStartPosition(); at;) {
            int number = 0;
            ZcArray<CString> codes;
            from->GetNextAssoc(at, number, codes);
            to->SetAt(number, codes);
        }
    }
}

ZcDbObjectId TqRsAppliedSubassembly::idBaseSubassembly() const {
    assertReadEnabled();
    return m_baseSubassemblyId;
}

void TqRsAppliedSubassembly::setBaseSubassemblyId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_baseSubassemblyId = id;
}

// The object is returned open in the given mode, and the caller has to close it. Null means that
// there is no base id or that it could not be opened.
TqDbSubassembly* TqRsAppliedSubassembly::baseSubassembly(ZcDb::OpenMode mode) const {
    assertReadEnabled();
    TqDbSubassembly* subassembly = nullptr;
    if (m_baseSubassemblyId.isNull() ||
        zcdbOpenObject(subassembly, m_baseSubassemblyId, mode) != Zcad::eOk)
        return nullptr;
    return subassembly;
}

CString TqRsAppliedSubassembly::name() const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbStyleEntity> subassembly(m_baseSubassemblyId, ZcDb::kForRead);
    // A null or erased base id fails to open and gives an empty name.
    if (subassembly.openStatus() != Zcad::eOk) return CString();
    return subassembly->name();
}

// Finds the nearest point first and then lets links compete with it. An empty record yields kind
// point, empty codes and a distance of 1e20.
void TqRsAppliedSubassembly::getInformationOfClosestElementTo(const ZcGePoint2d& point,
                                                              TqCr::SubassemblyElementType& kind,
                                                              CString& codes,
                                                              double& distance) const {
    assertReadEnabled();
    distance = 1e20;
    kind = TqCr::kElementPoint;
    const TqRsCorridorPoint* nearestPoint = nullptr;
    const TqRsCorridorLink* nearestLink = nullptr;
    for (const TqRsCorridorPoint* at : m_points) {
        const double d = at->asPoint2d().distanceTo(point);
        if (d < distance) {
            distance = d;
            nearestPoint = at;
        }
    }
    const double tolerance = ZcGeContext::gTol.equalPoint();
    for (const TqRsCorridorLink* link : m_links) {
        if (!link->startPoint() || !link->endPoint()) continue;
        const ZcGePoint2d a = link->startPoint()->asPoint2d();
        const ZcGePoint2d b = link->endPoint()->asPoint2d();
        // The foot of the perpendicular must lie on the link.
        const ZcGeVector2d along = b - a;
        const double length = along.length();
        ZcGePoint2d foot = a;
        // A link shorter than the tolerance has no usable direction and is measured as the single
        // point a.
        if (length > tolerance) {
            // Position of the foot along the link, 0 at a and 1 at b. For a link from (0, 0) to
            // (4, 0), the point (1, 3) gives 0.25 and a distance of 3, while (5, 1) gives 1.25 and
            // is skipped.
            const double t = (point - a).dotProduct(along) / (length * length);
            if (t * length < -tolerance || (t - 1.0) * length > tolerance) continue;
            // Clamped because the test above lets the foot overshoot an end by the tolerance.
            foot = a + along * std::clamp(t, 0.0, 1.0);
        }
        const double d = foot.distanceTo(point);
        if (!(d < distance)) continue;
        // Points are preferred: the first link must be at most a quarter as far away as the
        // nearest point. With a point at 2.0, a link at 0.6 loses and one at 0.4 wins; after that
        // a further link just has to be nearer.
        if (!nearestLink && !(d <= distance / 4.0)) continue;
        distance = d;
        nearestLink = link;
        kind = TqCr::kElementLink;
    }
    ZcArray<CString> found;
    if (nearestLink)
        getLinkCodes(nearestLink->number(), found);
    else if (nearestPoint)
        getPointCodes(nearestPoint->number(), found);
    else {
        codes = CString();
        return;
    }
    // The codes came from getLinkCodes or getPointCodes, so changed codes show here as well.
    codes = joined(found);
}

// Bounds of the points in whole units, with top as the larger elevation, opposite to screen
// rectangles. The cast cuts towards zero, so 2.7 becomes 2 and -2.7 becomes -2. The exact
// positions are appended to the caller's array, which is not emptied first.
RECT TqRsAppliedSubassembly::geomExtents(ZcArray<ZcGePoint2d>& points) const {
    assertReadEnabled();
    RECT rect{0, 0, 0, 0};
    for (int i = 0; i < m_points.length(); ++i) {
        const ZcGePoint2d at = m_points[i]->asPoint2d();
        const auto x = static_cast<LONG>(at.x);
        const auto y = static_cast<LONG>(at.y);
        // Starting from the first point keeps the origin out of the bounds; without points the
        // rectangle stays all zero.
        if (i == 0) {
            rect = RECT{x, y, x, y};
        } else {
            rect.left = std::min(rect.left, x);
            rect.right = std::max(rect.right, x);
            rect.bottom = std::min(rect.bottom, y);
            rect.top = std::max(rect.top, y);
        }
        points.append(at);
    }
    return rect;
}

// Returns 0 when the key has no changed description.
int TqRsAppliedSubassembly::getChangedTargetDescription(const CString& key, CString& text) const {
    assertReadEnabled();
    return m_targetDescriptions.Lookup(key, text) ? 1 : 0;
}

void TqRsAppliedSubassembly::setChangedTargetDescription(const CString& key, const CString& text) {
    assertWriteEnabled();
    // A second text for the same key replaces the first.
    m_targetDescriptions.SetAt(key, text);
}

void TqRsAppliedSubassembly::removeChangedTargetDescription(const CString& key) {
    assertWriteEnabled();
    m_targetDescriptions.RemoveKey(key);
}
