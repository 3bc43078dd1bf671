/*
 * Carries the inputs of one subassembly calculation and gathers its results. Inputs arrive as
 * pointers to values and targets that stay with their owners, and the target queries all go
 * through calculatedTarget, so they share one matching rule. The add methods create points, links
 * and shapes with new and keep bare pointers, so the caller has to finish with
 * setAppliedSubassembly, which hands them over, or with deletePointsShapesLinks. After a handover
 * the lists still name the same elements, and clearPointsShapesLinks empties them before the state
 * is used again. Copying clones the geometry but shares parameters and targets by pointer.
 */
#include "tqcorridorobjects/tqcrcalculatedstate.h"

#include "tqalignmentobjects/tqrssuperelevationcriticalstation.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorshape.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

// Not set, for every superelevation value.
constexpr double kUnsetValue = 1e20;

// The copy of `point` among `copies`, by its position in `sources`; a point
// the state does not list belongs to someone else and is kept as it is.
TqRsCorridorPoint* copiedPoint(TqRsCorridorPoint* point, const ZcArray<TqRsCorridorPoint*>& sources,
                               const ZcArray<TqRsCorridorPoint*>& copies) {
    // The two lists run in parallel: copies[i] was made from sources[i]. With sources {a, b}, a
    // link that starts at b gets copies[1].
    for (int i = 0; i < sources.length(); ++i)
        if (sources[i] == point) return copies[i];
    return point;
}

// Compares addresses, not numbers or contents, so an equal element at another address counts as
// not listed.
template <class Element>
bool listed(const ZcArray<Element*>& list, const Element* element) {
    for (const Element* held : list)
        if (held == element) return true;
    return false;
}

}  // namespace

// Every superelevation slot starts at 1e20, because a plain array of doubles has no initial value
// of its own and a zero would read as a real width or grade.
TqCrCalculatedState::TqCrCalculatedState(const ZcDbObjectId& subassemblyId, CalculateMode mode)
    : m_subassemblyId(subassemblyId), m_mode(mode) {
    for (double& value : m_superValues) value = kUnsetValue;
}

// Delegating first puts the members into a defined state before the assignment runs. The id stays
// null because operator= leaves it out, so a copy that needs one must be given it with
// setSubassemblyId.
TqCrCalculatedState::TqCrCalculatedState(const TqCrCalculatedState& other)
    : TqCrCalculatedState(ZcDbObjectId::kNull, other.m_mode) {
    *this = other;
}

// Elements held before are dropped from the lists without being deleted, so a state that still has
// to free its results needs deletePointsShapesLinks first. Points are cloned before links and
// shapes, because copiedPoint finds a clone by its position in the finished point list.
TqCrCalculatedState& TqCrCalculatedState::operator=(const TqCrCalculatedState& other) {
    // Without this check the lists emptied below would be the very ones being read, and
    // self-assignment would lose the results.
    if (this == &other) return *this;
    m_basePoint = other.m_basePoint;
    m_points.setLogicalLength(0);
    for (const TqRsCorridorPoint* point : other.m_points)
        m_points.append(new TqRsCorridorPoint(*point));
    // A plain copy of a link or shape points at the other state's points,
    // which its owner may delete at any time: point at our own copies.
    m_links.setLogicalLength(0);
    for (const TqRsCorridorLink* link : other.m_links) {
        auto* copy = new TqRsCorridorLink(*link);
        copy->setStartPoint(copiedPoint(link->startPoint(), other.m_points, m_points));
        copy->setEndPoint(copiedPoint(link->endPoint(), other.m_points, m_points));
        m_links.append(copy);
    }
    m_shapes.setLogicalLength(0);
    for (const TqRsCorridorShape* shape : other.m_shapes) {
        auto* copy = new TqRsCorridorShape(*shape);
        for (int i = 0; i < copy->points().length(); ++i)
            copy->setPointAt(i, copiedPoint(shape->points()[i], other.m_points, m_points));
        m_shapes.append(copy);
    }
    m_targets = other.m_targets;
    // Parameter values are not cloned as the geometry is: afterwards both states name the same
    // TqRsParamValue objects, so deleting one through either state affects the other.
    copyMap(other.m_inputParams, m_inputParams);
    copyMap(other.m_outputParams, m_outputParams);
    m_mode = other.m_mode;
    m_markerPoints = other.m_markerPoints;
    for (int i = 0; i < kSuperValueCount; ++i) m_superValues[i] = other.m_superValues[i];
    m_shiftVector = other.m_shiftVector;
    return *this;
}

TqCrCalculatedState::~TqCrCalculatedState() = default;

// The two maps must be different objects, since the target is emptied before the source is read.
void TqCrCalculatedState::copyMap(const ParamMap& from, ParamMap& to) {
    to.RemoveAll();
    // GetNextAssoc moves the position on and sets it to null after the last entry; an empty map
    // starts at null, so the loop body is skipped.
    for (POSITION at = from.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        from.GetNextAssoc(at, key, value);
        to.SetAt(key, value);
    }
}

// Numbers stay unique among the points added here. Check the result for null before using it
// further: addLink refuses a null end, but addShape passes its list on unchecked.
TqRsCorridorPoint* TqCrCalculatedState::addPoint(double offset, double elevation, int number,
                                                 const ZcArray<CString>& codes) {
    if (isPointExist(number)) return nullptr;
    auto* point = new TqRsCorridorPoint();
    point->set(offset, elevation);
    point->setCodes(codes);
    point->setNumber(number);
    m_points.append(point);
    return point;
}

// The ends are not checked against this state's point list. If one is not listed, a copy of the
// state keeps pointing at the original point instead of a clone.
bool TqCrCalculatedState::addLink(TqRsCorridorPoint* startPoint, TqRsCorridorPoint* endPoint,
                                  int number, const ZcArray<CString>& codes) {
    if (!startPoint || !endPoint) return false;
    auto* link = new TqRsCorridorLink();
    link->setStartPoint(startPoint);
    link->setEndPoint(endPoint);
    link->setCodes(codes);
    link->setNumber(number);
    m_links.append(link);
    return true;
}

// The points go on in the order given, with no check for null entries, duplicates or a minimum
// count, and the result is true in every case.
bool TqCrCalculatedState::addShape(const ZcArray<TqRsCorridorPoint*>& points,
                                   const ZcArray<CString>& codes) {
    auto* shape = new TqRsCorridorShape();
    shape->addPoint(points);
    shape->addCode(codes);
    m_shapes.append(shape);
    return true;
}

// Without replace, an older value under the key only loses its map entry and its creator must
// still delete it. For example, with a held under a key, adding b under that key with replace
// deletes a and stores b; adding b again just stores it once more.
void TqCrCalculatedState::addOutputParameter(TqRsParamValue* value, bool replace) {
    if (!value) return;
    const CString key = value->key();
    TqRsParamValue* held = nullptr;
    // The very value given again is not deleted: the map would keep it.
    if (replace && m_outputParams.Lookup(key, held) && held != value) delete held;
    m_outputParams.SetAt(key, value);
}

int TqCrCalculatedState::pointsCont() const {
    return m_points.length();
}

TqRsCorridorPoint* TqCrCalculatedState::pointAt(int index) const {
    return m_points[index];
}

bool TqCrCalculatedState::isPointExist(int number) const {
    for (const TqRsCorridorPoint* point : m_points)
        if (point->number() == number) return true;
    return false;
}

bool TqCrCalculatedState::isLinkExist(int number) const {
    for (const TqRsCorridorLink* link : m_links)
        if (link->number() == number) return true;
    return false;
}

void TqCrCalculatedState::clearPointsShapesLinks() {
    m_points.setLogicalLength(0);
    m_shapes.setLogicalLength(0);
    m_links.setLogicalLength(0);
}

// Must not run on elements an applied subassembly has taken over, since that record would be left
// with pointers to deleted objects. The lists are emptied at the end so that no dangling pointer
// stays here either.
void TqCrCalculatedState::deletePointsShapesLinks() {
    for (int i = m_points.length() - 1; i >= 0; --i) delete m_points[i];
    for (int i = m_shapes.length() - 1; i >= 0; --i) delete m_shapes[i];
    for (int i = m_links.length() - 1; i >= 0; --i) delete m_links[i];
    clearPointsShapesLinks();
}

// The record is emptied of its earlier geometry and then filled from this state. Being const, the
// method leaves the lists here unchanged, so from then on they only refer to elements the record
// owns.
void TqCrCalculatedState::setAppliedSubassembly(TqRsAppliedSubassembly* appliedSubassembly) const {
    if (!appliedSubassembly) return;
    // Elements the state lists already belong to the record when it gets
    // the same results twice: they are taken out, not deleted.
    for (int i = appliedSubassembly->points().length() - 1; i >= 0; --i)
        appliedSubassembly->removePoint(i, !listed(m_points, appliedSubassembly->points()[i]));
    // Each list is walked from its end because a removal shifts the later elements down, and a
    // forward walk would skip some. The flag is true, meaning delete, for an element this state
    // does not list, and false for one that is added again below.
    for (int i = appliedSubassembly->links().length() - 1; i >= 0; --i)
        appliedSubassembly->removeLink(i, !listed(m_links, appliedSubassembly->links()[i]));
    for (int i = appliedSubassembly->shapes().length() - 1; i >= 0; --i)
        appliedSubassembly->removeShape(i, !listed(m_shapes, appliedSubassembly->shapes()[i]));
    // Adding has to wait until the removals are done, or the loops above would take the new
    // elements out again.
    for (TqRsCorridorPoint* point : m_points) appliedSubassembly->addPoint(point, 1);
    for (TqRsCorridorLink* link : m_links) appliedSubassembly->addLink(link, 1);
    for (TqRsCorridorShape* shape : m_shapes) appliedSubassembly->addShape(shape, 1);
    appliedSubassembly->setParamsOutput(m_outputParams);
    appliedSubassembly->setBaseSubassemblyId(m_subassemblyId);
}

// The argument must not be the map returned by inputParameters(), because that map is emptied
// before the argument is read.
void TqCrCalculatedState::setInputParameters(const ParamMap& values) {
    m_inputParams.RemoveAll();
    addInputParameters(values);
}

// Keys missing from the argument keep their entries. A replaced value is not deleted, because
// inputs belong to whoever set them.
void TqCrCalculatedState::addInputParameters(const ParamMap& values) {
    for (POSITION at = values.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        values.GetNextAssoc(at, key, value);
        m_inputParams.SetAt(key, value);
    }
}

void TqCrCalculatedState::setTargets(const ZcArray<TqRsTarget*>& targets) {
    m_targets = targets;
}

// The first target matching both key and id decides: if it is not calculated the search ends with
// null, even when a later entry would match as well. Null entries are skipped.
const TqRsTarget* TqCrCalculatedState::calculatedTarget(const CString& key,
                                                        const ZcDbObjectId& subassemblyId) const {
    for (const TqRsTarget* target : m_targets) {
        if (!target || target->key().CompareNoCase(key) != 0) continue;
        if (target->subassemblyId() != subassemblyId) continue;
        return target->isCalculated() ? target : nullptr;
    }
    return nullptr;
}

// Success takes both a calculated target and a successful getOffset on it; the && keeps a null
// target from being dereferenced.
bool TqCrCalculatedState::getTargetOffset(const CString& key, const ZcDbObjectId& subassemblyId,
                                          double& value) const {
    const TqRsTarget* target = calculatedTarget(key, subassemblyId);
    return target && target->getOffset(value);
}

bool TqCrCalculatedState::getTargetElevation(const CString& key, const ZcDbObjectId& subassemblyId,
                                             double& value) const {
    const TqRsTarget* target = calculatedTarget(key, subassemblyId);
    return target && target->getElevation(value);
}

bool TqCrCalculatedState::getTargetSurfacePoly(const CString& key,
                                               const ZcDbObjectId& subassemblyId,
                                               ZcGePolyline2d& polyline) const {
    const TqRsTarget* target = calculatedTarget(key, subassemblyId);
    return target && target->getSurfacePoly(polyline);
}

// Number 3 gives the key "O3". The null id is part of the match, so a target with that key but
// tied to a subassembly is passed over.
bool TqCrCalculatedState::getShiftedAssemblyTargetOffset(int number, double& value) const {
    CString key;
    key.Format(L"O%d", number);
    return getTargetOffset(key, ZcDbObjectId::kNull, value);
}

// Number 3 gives the key "E3" here, so offset and elevation are looked up as two separate targets.
bool TqCrCalculatedState::getShiftedAssemblyTargetElevation(int number, double& value) const {
    CString key;
    key.Format(L"E%d", number);
    return getTargetElevation(key, ZcDbObjectId::kNull, value);
}

int TqCrCalculatedState::markerPointsCont() const {
    return m_markerPoints.length();
}

TqCrMarkerPoint TqCrCalculatedState::markerPointAt(int index) const {
    return m_markerPoints[index];
}

// The first marker of the name wins, which matters because setMarkerPoints takes a list as it is
// and may bring in duplicates. On a miss the caller's markerPoint is left unchanged.
bool TqCrCalculatedState::markerPointAt(const CString& name, TqCrMarkerPoint& markerPoint) const {
    if (name.IsEmpty()) return false;
    for (const TqCrMarkerPoint& held : m_markerPoints) {
        if (held.name().CompareNoCase(name) != 0) continue;
        markerPoint = held;
        return true;
    }
    return false;
}

void TqCrCalculatedState::setMarkerPoints(const ZcArray<TqCrMarkerPoint>& markerPoints) {
    m_markerPoints = markerPoints;
}

// With "P1" held, a marker named "p1" overwrites it in place, name included, and the count stays
// the same. An unnamed marker is appended each time, so two such calls leave two entries.
void TqCrCalculatedState::setMarkerPointAt(const CString& /*name*/,
                                           const TqCrMarkerPoint& markerPoint) {
    const CString name = markerPoint.name();
    if (!name.IsEmpty()) {
        for (TqCrMarkerPoint& held : m_markerPoints) {
            if (held.name().CompareNoCase(name) != 0) continue;
            held = markerPoint;
            return;
        }
    }
    m_markerPoints.append(markerPoint);
}

// The last two words of each name swap places: gradeLaneInsideLeft goes to gradeLaneLeftInside,
// slot 4. Values set earlier are overwritten, so individual overrides have to come after this
// call.
void TqCrCalculatedState::setFromCriticalStation(const TqRsSuperElevationCriticalStation& station) {
    setGradeLaneLeftInside(station.gradeLaneInsideLeft());
    setGradeLaneLeftOutside(station.gradeLaneOutsideLeft());
    setGradeLaneRightInside(station.gradeLaneInsideRight());
    setGradeLaneRightOutside(station.gradeLaneOutsideRight());
    setWidthLaneLeftInside(station.widthLaneInsideLeft());
    setWidthLaneLeftOutside(station.widthLaneOutsideLeft());
    setWidthLaneRightInside(station.widthLaneInsideRight());
    setWidthLaneRightOutside(station.widthLaneOutsideRight());
    setGradeShoulderLeftInside(station.gradeShoulderInsideLeft());
    setGradeShoulderLeftOutside(station.gradeShoulderOutsideLeft());
    setGradeShoulderRightInside(station.gradeShoulderInsideRight());
    setGradeShoulderRightOutside(station.gradeShoulderOutsideRight());
    setWidthShoulderLeftInside(station.widthShoulderInsideLeft());
    setWidthShoulderLeftOutside(station.widthShoulderOutsideLeft());
    setWidthShoulderRightInside(station.widthShoulderInsideRight());
    setWidthShoulderRightOutside(station.widthShoulderOutsideRight());
}
