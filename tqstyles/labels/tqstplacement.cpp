/*
 * Keeps a label's place as a type plus the few fields that type uses, and turns it into a drawing
 * point and direction, or updates it from a moved point. Plain points come from the stored fields;
 * other types go to a converter registered for them, or else to the entity as a curve. Converters
 * work on copies, so a failed update leaves the placement as it was. A plan location that cannot
 * be found is answered with an unset point, a direction with the x axis. Comparison and filing
 * switch on the same type, so a new type needs a case in each.
 */
#include "tqstyles/tqstplacement.h"

#include <cmath>
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqdbcurvedecorator.h"
#include "tqstyles/tqstcurvestations.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgeplane.h"

// Converters by placement type, shared by all placements. At most one function is held for each
// type.
std::map<int, TqStPlacement::PlacementConvertLocationFunc>
    TqStPlacement::m_mapPlacementConvertLocationFunc;
// While this flag is set, the plan location and the direction by entity id are answered from the
// two statics below, whatever placement is asked. Whoever sets it must fill both first and clear
// it afterwards.
bool TqStPlacement::isCaсhed = false;
ZcGePoint2d TqStPlacement::location;
ZcGeVector2d TqStPlacement::direction = ZcGeVector2d::kXAxis;

namespace {

// Stands in each coordinate of a location that could not be found, so callers have to compare with
// it before using a point.
constexpr double kPlacementUnset = -1e20;

ZcGePoint2d placementUnsetPoint() {
    return ZcGePoint2d(kPlacementUnset, kPlacementUnset);
}

// Filed or recomputed values may differ in their last digits, so the comparisons here use the
// host's global tolerance, not exact equality.
bool placementSame(double a, double b) {
    return isEqual(a, b, ZcGeContext::gTol);
}

bool placementSame(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    return a.isEqualTo(b, ZcGeContext::gTol);
}

// Every factory starts here. The object is allocated with new and handed to the factory's caller;
// the owner is only passed on to the base class.
TqStPlacement* placementNew(ZcDbObject* owner) {
    return new TqStPlacement(owner);
}

// The point at the parameter on the plan segment (0 start, 1 end).
ZcGePoint2d placementSegmentPoint(const ZcGePoint2d& start, const ZcGePoint2d& end, double t) {
    // With start (0, 0), end (8, 4) and t 0.25 the point is (2, 1).
    return ZcGeLineSeg2d(start, end).evalPoint(t);
}

}  // namespace

TqStPlacement::TqStPlacement(ZcDbObject* owner) : TqRsObject(owner) {}

// The conversions make their working copies with this constructor. Being defaulted, it takes in
// new fields by itself, unlike the assignment below.
TqStPlacement::TqStPlacement(const TqStPlacement& other) = default;

// Copies field by field, so a new field has to be added here by hand. updatePlacementFromLocation
// assigns a converted copy back through this operator and would otherwise lose the field's new
// value.
TqStPlacement& TqStPlacement::operator=(const TqStPlacement& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_placementType = other.m_placementType;
    m_distance = other.m_distance;
    m_param = other.m_param;
    m_vertexIndex = other.m_vertexIndex;
    m_coordinate = other.m_coordinate;
    m_station = other.m_station;
    m_offset = other.m_offset;
    m_elevation = other.m_elevation;
    m_elementIndex = other.m_elementIndex;
    m_elementParam = other.m_elementParam;
    m_startPoint = other.m_startPoint;
    m_endPoint = other.m_endPoint;
    m_startElevation = other.m_startElevation;
    m_endElevation = other.m_endElevation;
    return *this;
}

TqStPlacement::~TqStPlacement() = default;

// ---- Factories ---------------------------------------------------------------

TqStPlacement* TqStPlacement::newDistance(double distance, ZcDbObject* owner) {
    // The pattern of all the factories: set the type, then just the fields which that type reads.
    // No write check is made, since the object is new and not yet shared.
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementDistance;
    p->m_distance = distance;
    return p;
}

// The parameter is resolved by TqDbCurveDecorator in both directions, not by the curve directly.
TqStPlacement* TqStPlacement::newParam(double param, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementParam;
    p->m_param = param;
    return p;
}

// The index is used as a curve parameter, so index 2 is the point at parameter 2.0.
TqStPlacement* TqStPlacement::newVertexIndex(int index, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementVertexIndex;
    p->m_vertexIndex = index;
    return p;
}

// Shares m_vertexIndex with the vertex type but has no curve rule of its own: without a registered
// converter its location is unset.
TqStPlacement* TqStPlacement::newPIIndex(int index, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementPIIndex;
    p->m_vertexIndex = index;
    return p;
}

// Resolved only through a registered converter, which gives the index and parameter their meaning.
TqStPlacement* TqStPlacement::newElement(int elementIndex, double elementParam, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementElement;
    p->m_elementIndex = elementIndex;
    p->m_elementParam = elementParam;
    return p;
}

// The point is returned as stored, so no entity is needed to find it.
TqStPlacement* TqStPlacement::newCoordinate(const ZcGePoint2d& point, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementCoordinate;
    p->m_coordinate = point;
    return p;
}

// Station and offset become a drawing point only through the converter registered for this type.
TqStPlacement* TqStPlacement::newStationOffset(double station, double offset, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementStationOffset;
    p->m_station = station;
    p->m_offset = offset;
    return p;
}

TqStPlacement* TqStPlacement::newStationElevation(double station, double elevation,
                                                  ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementStationElevation;
    p->m_station = station;
    p->m_elevation = elevation;
    return p;
}

TqStPlacement* TqStPlacement::newOffsetElevation(double offset, double elevation,
                                                 ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementOffsetElevation;
    p->m_offset = offset;
    p->m_elevation = elevation;
    return p;
}

// The two points are not drawing points: x holds a station and y an elevation. The label sits at
// param on the segment between them, and the converter takes it from there to the drawing.
TqStPlacement* TqStPlacement::newGradeSE(const ZcGePoint2d& start, const ZcGePoint2d& end,
                                         double param, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementGradeSE;
    p->m_startPoint = start;
    p->m_endPoint = end;
    p->m_param = param;
    return p;
}

// As newGradeSE, but x of both points holds an offset in place of a station.
TqStPlacement* TqStPlacement::newGradeOE(const ZcGePoint2d& start, const ZcGePoint2d& end,
                                         double param, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementGradeOE;
    p->m_startPoint = start;
    p->m_endPoint = end;
    p->m_param = param;
    return p;
}

// Uses the same fields as the station and elevation type; the separate type lets it have a
// converter of its own.
TqStPlacement* TqStPlacement::newGeologySE(double station, double elevation, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementGeologySE;
    p->m_station = station;
    p->m_elevation = elevation;
    return p;
}

// The z goes into m_elevation, because m_coordinate holds the plan position only.
TqStPlacement* TqStPlacement::newPoint(const ZcGePoint3d& point, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementPoint;
    p->m_coordinate.set(point.x, point.y);
    p->m_elevation = point.z;
    return p;
}

// Here the points are drawing points. Their elevations are kept apart from the plan so that the 3D
// location can interpolate between them.
TqStPlacement* TqStPlacement::newTwoPoints(const ZcGePoint3d& start, const ZcGePoint3d& end,
                                           double param, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementTwoPoints;
    p->m_startPoint.set(start.x, start.y);
    p->m_endPoint.set(end.x, end.y);
    p->m_startElevation = start.z;
    p->m_endElevation = end.z;
    p->m_param = param;
    return p;
}

// The location is computed from station and offset; the point is stored and filed with them but
// takes no part in comparison.
TqStPlacement* TqStPlacement::newCurveSO(double station, double offset, const ZcGePoint2d& point,
                                         ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementCurveSO;
    p->m_station = station;
    p->m_offset = offset;
    p->m_coordinate = point;
    return p;
}

// Shares the element fields with newElement; the type alone tells the two apart.
TqStPlacement* TqStPlacement::newNetworkCase(int index, double param, ZcDbObject* owner) {
    TqStPlacement* p = placementNew(owner);
    p->m_placementType = TqSt::kPlacementNetworkCase;
    p->m_elementIndex = index;
    p->m_elementParam = param;
    return p;
}

// ---- Initialisers ------------------------------------------------------------

void TqStPlacement::initDistance(double distance) {
    // The init methods change an existing object and so require it to be open for write. Fields of
    // the former type keep their old values, which does no harm because comparison and filing read
    // just the fields of the current type.
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementDistance;
    m_distance = distance;
}

void TqStPlacement::initParam(double param) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementParam;
    m_param = param;
}

void TqStPlacement::initVertexIndex(int index) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementVertexIndex;
    m_vertexIndex = index;
}

void TqStPlacement::initPIIndex(int index) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementPIIndex;
    m_vertexIndex = index;
}

void TqStPlacement::initElement(int elementIndex, double elementParam) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementElement;
    m_elementIndex = elementIndex;
    m_elementParam = elementParam;
}

// Replaces the plan point and leaves m_elevation alone, as this type does not read it.
void TqStPlacement::initCoordinate(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementCoordinate;
    m_coordinate = point;
}

void TqStPlacement::initStationOffset(double station, double offset) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementStationOffset;
    m_station = station;
    m_offset = offset;
}

void TqStPlacement::initStationElevation(double station, double elevation) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementStationElevation;
    m_station = station;
    m_elevation = elevation;
}

void TqStPlacement::initOffsetElevation(double offset, double elevation) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementOffsetElevation;
    m_offset = offset;
    m_elevation = elevation;
}

// The points must be given as station and elevation, as for newGradeSE.
void TqStPlacement::initGradeSE(const ZcGePoint2d& start, const ZcGePoint2d& end, double param) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementGradeSE;
    m_startPoint = start;
    m_endPoint = end;
    m_param = param;
}

void TqStPlacement::initGradeOE(const ZcGePoint2d& start, const ZcGePoint2d& end, double param) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementGradeOE;
    m_startPoint = start;
    m_endPoint = end;
    m_param = param;
}

void TqStPlacement::initGeologySE(double station, double elevation) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementGeologySE;
    m_station = station;
    m_elevation = elevation;
}

// Sets plan and elevation together; a later updatePlacementFromLocation replaces the plan part
// alone.
void TqStPlacement::initPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementPoint;
    m_coordinate.set(point.x, point.y);
    m_elevation = point.z;
}

// param runs from 0 at start to 1 at end, in plan as well as in elevation.
void TqStPlacement::initTwoPoints(const ZcGePoint3d& start, const ZcGePoint3d& end, double param) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementTwoPoints;
    m_startPoint.set(start.x, start.y);
    m_endPoint.set(end.x, end.y);
    m_startElevation = start.z;
    m_endElevation = end.z;
    m_param = param;
}

void TqStPlacement::initCurveSO(double station, double offset, const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementCurveSO;
    m_station = station;
    m_offset = offset;
    m_coordinate = point;
}

void TqStPlacement::initNetworkCase(int index, double param) {
    assertWriteEnabled();
    m_placementType = TqSt::kPlacementNetworkCase;
    m_elementIndex = index;
    m_elementParam = param;
}

// Afterwards the placement has no type: its plan location is unset and it compares unequal to
// everything, itself included.
void TqStPlacement::reset() {
    m_placementType = TqSt::kPlacementNone;
    m_distance = m_param = 0.0;
    m_vertexIndex = m_elementIndex = 0;
    m_station = m_offset = m_elevation = m_elementParam = 0.0;
    m_startElevation = m_endElevation = 0.0;
    m_coordinate = m_startPoint = m_endPoint = ZcGePoint2d::kOrigin;
}

// ---- Accessors ---------------------------------------------------------------

TqSt::PlacementType TqStPlacement::placementType() const {
    assertReadEnabled();
    return m_placementType;
}

// Each use defines a getter that requires the object open for read and a setter that requires it
// open for write.
#define TQST_PLACEMENT_FIELD(Type, getter, setter, field) \
    Type TqStPlacement::getter() const {                  \
        assertReadEnabled();                              \
        return field;                                     \
    }                                                     \
    void TqStPlacement::setter(Type value) {              \
        assertWriteEnabled();                             \
        field = value;                                    \
    }
// The same pair for points, with the setter taking its value by reference.
#define TQST_PLACEMENT_POINT(getter, setter, field)        \
    ZcGePoint2d TqStPlacement::getter() const {            \
        assertReadEnabled();                               \
        return field;                                      \
    }                                                      \
    void TqStPlacement::setter(const ZcGePoint2d& value) { \
        assertWriteEnabled();                              \
        field = value;                                     \
    }

// These setters change the field alone and leave the type as it is, so a value counts only when
// the current type reads that field.
TQST_PLACEMENT_FIELD(double, distance, setDistance, m_distance)
TQST_PLACEMENT_FIELD(double, param, setParam, m_param)
TQST_PLACEMENT_FIELD(int, vertexIndex, setVertexIndex, m_vertexIndex)
TQST_PLACEMENT_POINT(coordinate, setCoordinate, m_coordinate)
TQST_PLACEMENT_FIELD(double, station, setStation, m_station)
TQST_PLACEMENT_FIELD(double, offset, setOffset, m_offset)
TQST_PLACEMENT_FIELD(double, elevation, setElevation, m_elevation)
TQST_PLACEMENT_FIELD(int, elementIndex, setElementIndex, m_elementIndex)
TQST_PLACEMENT_FIELD(double, elementParam, setElementParam, m_elementParam)
TQST_PLACEMENT_POINT(startPoint, setStartPoint, m_startPoint)
TQST_PLACEMENT_POINT(endPoint, setEndPoint, m_endPoint)
TQST_PLACEMENT_FIELD(double, startElevation, setStartElevation, m_startElevation)
TQST_PLACEMENT_FIELD(double, endElevation, setEndElevation, m_endElevation)

#undef TQST_PLACEMENT_FIELD
#undef TQST_PLACEMENT_POINT

bool TqStPlacement::isPlacementOnEntity() const {
    // These types take their direction from the curve's tangent and their elevation from the
    // curve. Vertex and PI index are not among them.
    const TqSt::PlacementType t = placementType();
    return t == TqSt::kPlacementDistance || t == TqSt::kPlacementParam ||
           t == TqSt::kPlacementElement || t == TqSt::kPlacementNetworkCase;
}

bool TqStPlacement::isPlacementOnCoordinate() const {
    const TqSt::PlacementType t = placementType();
    return t == TqSt::kPlacementCoordinate || t == TqSt::kPlacementPoint;
}

bool TqStPlacement::isPlacementBetweenPoints() const {
    // For these types m_startPoint, m_endPoint and m_param together give the place.
    const TqSt::PlacementType t = placementType();
    return t == TqSt::kPlacementGradeSE || t == TqSt::kPlacementGradeOE ||
           t == TqSt::kPlacementTwoPoints;
}

// ---- Equality ----------------------------------------------------------------

bool TqStPlacement::operator==(const TqStPlacement& other) const {
    assertReadEnabled();
    // A placement without a type equals nothing, so two freshly reset placements compare unequal.
    if (m_placementType == TqSt::kPlacementNone || m_placementType != other.m_placementType)
        return false;
    // Only the fields the type reads are compared; leftovers from an earlier type must not make
    // two equal placements differ.
    switch (m_placementType) {
        case TqSt::kPlacementDistance:
            return placementSame(m_distance, other.m_distance);
        case TqSt::kPlacementParam:
            return placementSame(m_param, other.m_param);
        case TqSt::kPlacementVertexIndex:
        case TqSt::kPlacementPIIndex:
            return m_vertexIndex == other.m_vertexIndex;
        case TqSt::kPlacementElement:
        case TqSt::kPlacementNetworkCase:
            return m_elementIndex == other.m_elementIndex &&
                   placementSame(m_elementParam, other.m_elementParam);
        case TqSt::kPlacementCoordinate:
            return placementSame(m_coordinate, other.m_coordinate);
        case TqSt::kPlacementStationOffset:
        // The stored point is left out: station and offset already fix the location.
        case TqSt::kPlacementCurveSO:
            return placementSame(m_station, other.m_station) &&
                   placementSame(m_offset, other.m_offset);
        case TqSt::kPlacementStationElevation:
        case TqSt::kPlacementGeologySE:
            return placementSame(m_station, other.m_station) &&
                   placementSame(m_elevation, other.m_elevation);
        case TqSt::kPlacementOffsetElevation:
            return placementSame(m_offset, other.m_offset) &&
                   placementSame(m_elevation, other.m_elevation);
        case TqSt::kPlacementGradeSE:
        case TqSt::kPlacementGradeOE:
            return placementSame(m_startPoint, other.m_startPoint) &&
                   placementSame(m_endPoint, other.m_endPoint) &&
                   placementSame(m_param, other.m_param);
        case TqSt::kPlacementPoint:
            return placementSame(m_coordinate, other.m_coordinate) &&
                   placementSame(m_elevation, other.m_elevation);
        // Elevations count as well, so two segments alike in plan but at different heights are
        // unequal.
        case TqSt::kPlacementTwoPoints:
            return placementSame(m_startPoint, other.m_startPoint) &&
                   placementSame(m_endPoint, other.m_endPoint) &&
                   placementSame(m_param, other.m_param) &&
                   placementSame(m_startElevation, other.m_startElevation) &&
                   placementSame(m_endElevation, other.m_endElevation);
        default:
            return false;
    }
}

// ---- Conversions -------------------------------------------------------------

ZcGePoint2d TqStPlacement::convertedLocation(ZcDbEntity* entity) const {
    const PlacementConvertLocationFunc func = placementConvertLocationFunc(m_placementType);
    if (!func) return placementUnsetPoint();
    // A converter takes the placement by non-const reference and may change it; the copy keeps
    // this method const.
    TqStPlacement copy(*this);
    // Computed for every type but used for the grades alone. From (100, 10) to (200, 20) at param
    // 0.5 the copy gets station or offset 150 and elevation 15, which the converter then reads
    // like a plain pair.
    const ZcGePoint2d at = placementSegmentPoint(m_startPoint, m_endPoint, m_param);
    if (m_placementType == TqSt::kPlacementGradeSE) {
        copy.m_station = at.x;
        copy.m_elevation = at.y;
    } else if (m_placementType == TqSt::kPlacementGradeOE) {
        copy.m_offset = at.x;
        copy.m_elevation = at.y;
    }
    // Starts unset so that a converter which gives up without writing a point yields the unset
    // answer. The last argument, 1, asks for the way from placement to location; 0 asks for the
    // reverse.
    ZcGePoint2d point = placementUnsetPoint();
    func(entity, copy, point, 1);
    return point;
}

ZcGePoint2d TqStPlacement::locationFromPlacement(ZcDbEntity* entity) const {
    // The cache comes before everything else, even the type, so no field of this placement matters
    // while it is on.
    if (isCaсhed) return location;
    assertReadEnabled();
    // These types need no entity and are answered before the null test below.
    switch (m_placementType) {
        case TqSt::kPlacementNone:
            return placementUnsetPoint();
        case TqSt::kPlacementCoordinate:
        case TqSt::kPlacementPoint:
            return m_coordinate;
        case TqSt::kPlacementTwoPoints:
            return placementSegmentPoint(m_startPoint, m_endPoint, m_param);
        default:
            break;
    }
    if (!entity) return placementUnsetPoint();
    // A registered converter goes before the curve rules, so registering one for distance,
    // parameter or vertex index replaces the built-in calculation.
    if (placementConvertLocationFunc(m_placementType)) return convertedLocation(entity);
    ZcDbCurve* curve = ZcDbCurve::cast(entity);
    if (!curve) return placementUnsetPoint();
    ZcGePoint3d at;
    // Stays in place for types with neither a converter nor a curve rule, and so leads them to the
    // unset point below.
    Zcad::ErrorStatus es = Zcad::eNotApplicable;
    switch (m_placementType) {
        case TqSt::kPlacementDistance:
            es = curve->getPointAtDist(m_distance, at);
            break;
        case TqSt::kPlacementParam: {
            const TqDbCurveDecorator decorator(curve);
            es = decorator.getPointAtParam(m_param, at);
            break;
        }
        // The vertex index asks the curve itself, where the parameter type above goes through the
        // decorator.
        case TqSt::kPlacementVertexIndex:
            es = curve->getPointAtParam(static_cast<double>(m_vertexIndex), at);
            break;
        default:
            break;
    }
    if (es != Zcad::eOk) return placementUnsetPoint();
    // Only the plan position is returned; locationFromPlacement3d finds the elevation separately.
    return ZcGePoint2d(at.x, at.y);
}

ZcGePoint2d TqStPlacement::locationFromPlacement(const ZcDbObjectId& entityId,
                                                 Zcad::ErrorStatus* status) const {
    // Status tells only whether the entity could be opened. An unset point can come back with eOk,
    // for instance when the entity is not a curve.
    if (status) *status = Zcad::eOk;
    // A null id is not an error: types that hold their own points still resolve without an entity.
    if (entityId.isNull()) return locationFromPlacement(static_cast<ZcDbEntity*>(nullptr));
    // An erased or unreadable entity has no location: answered unset, with
    // the reason, rather than stopping the host.
    ZcDbObjectPointer<ZcDbEntity> entity(entityId, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) {
        if (status) *status = entity.openStatus();
        return placementUnsetPoint();
    }
    return locationFromPlacement(entity.object());
}

ZcGeVector2d TqStPlacement::directionFromPlacement(ZcDbEntity* entity) const {
    const TqSt::PlacementType type = placementType();
    // Takes the direction from the converted ends, not from the stored points, because the points
    // of the grades are in station or offset and elevation.
    if (type == TqSt::kPlacementGradeSE || type == TqSt::kPlacementGradeOE ||
        type == TqSt::kPlacementTwoPoints) {
        const ZcGeVector2d v =
            endLocationFromPlacement(entity) - startLocationFromPlacement(entity);
        // When both ends are unset their difference is zero, so a missing converter or entity also
        // ends in the x axis.
        return v.isZeroLength() ? ZcGeVector2d::kXAxis : v.normal();
    }
    ZcDbCurve* curve = ZcDbCurve::cast(entity);
    if (!curve || !isPlacementOnEntity()) return ZcGeVector2d::kXAxis;
    const ZcGePoint2d l = locationFromPlacement(entity);
    // The location carries no elevation, so the tangent is taken on the curve's projection to the
    // xy plane; on the curve itself a point at z 0 need not lie on it.
    ZcDbCurve* projected = nullptr;
    if (curve->getProjectedCurve(ZcGePlane::kXYPlane, ZcGeVector3d::kZAxis, projected) !=
            Zcad::eOk ||
        !projected)
        return ZcGeVector2d::kXAxis;
    // The projected curve is a new object that belongs to the caller; this frees it on every
    // return below.
    std::unique_ptr<ZcDbCurve> owned(projected);
    ZcGePoint3d at(l.x, l.y, 0.0);
    double dist = 0.0;
    ZcGeVector3d derivative;
    bool found = false;
    // Serves to test whether the point lies on the projected curve; the distance itself is not
    // used. If it does not, the nearest point on the unextended curve stands in.
    if (projected->getDistAtPoint(at, dist) == Zcad::eOk) {
        found = projected->getFirstDeriv(at, derivative) == Zcad::eOk;
    } else {
        ZcGePoint3d closest;
        if (projected->getClosestPointTo(at, closest, false) == Zcad::eOk &&
            projected->getDistAtPoint(closest, dist) == Zcad::eOk)
            found = projected->getFirstDeriv(closest, derivative) == Zcad::eOk;
    }
    const ZcGeVector2d d(derivative.x, derivative.y);
    // A zero derivative cannot be normalised, so it is treated like a failed one.
    if (!found || d.isZeroLength()) return ZcGeVector2d::kXAxis;
    return d.normal();
}

ZcGeVector2d TqStPlacement::directionFromPlacement(const ZcDbObjectId& entityId) const {
    // Of the two overloads this one alone returns the cached direction; the one taking an entity
    // still computes it.
    if (isCaсhed) return direction;
    if (entityId.isNull()) return directionFromPlacement(static_cast<ZcDbEntity*>(nullptr));
    ZcDbObjectPointer<ZcDbEntity> entity(entityId, ZcDb::kForRead);
    // An entity that cannot be opened gives the x axis, with no status to tell it from a true x
    // direction.
    if (entity.openStatus() != Zcad::eOk) return ZcGeVector2d::kXAxis;
    return directionFromPlacement(entity.object());
}

ZcGePoint2d TqStPlacement::convertedEndLocation(ZcDbEntity* entity, bool start) const {
    assertReadEnabled();
    // Two points are stored in drawing coordinates, so their ends need neither entity nor
    // converter.
    if (m_placementType == TqSt::kPlacementTwoPoints) return start ? m_startPoint : m_endPoint;
    if (!entity) return placementUnsetPoint();
    const PlacementConvertLocationFunc func = placementConvertLocationFunc(m_placementType);
    if (!func) return placementUnsetPoint();
    // Only the grades have ends to convert; other types stay unset here even when they have a
    // converter.
    if (m_placementType != TqSt::kPlacementGradeSE && m_placementType != TqSt::kPlacementGradeOE)
        return placementUnsetPoint();
    TqStPlacement copy(*this);
    // The converter knows single positions, not segments, so the end is put into the copy as if it
    // were the label's own. For station and elevation an end of (200, 20) becomes station 200,
    // elevation 20.
    const ZcGePoint2d q = start ? m_startPoint : m_endPoint;
    if (m_placementType == TqSt::kPlacementGradeSE)
        copy.m_station = q.x;
    else
        copy.m_offset = q.x;
    copy.m_elevation = q.y;
    ZcGePoint2d point = placementUnsetPoint();
    func(entity, copy, point, 1);
    return point;
}

ZcGePoint2d TqStPlacement::startLocationFromPlacement(ZcDbEntity* entity) const {
    return convertedEndLocation(entity, true);
}

ZcGePoint2d TqStPlacement::endLocationFromPlacement(ZcDbEntity* entity) const {
    return convertedEndLocation(entity, false);
}

ZcGePoint2d TqStPlacement::startLocationFromPlacement(const ZcDbObjectId& entityId) const {
    // Two points skip the opening of the entity, so their start is found even when the entity is
    // erased.
    if (placementType() == TqSt::kPlacementTwoPoints || entityId.isNull())
        return startLocationFromPlacement(static_cast<ZcDbEntity*>(nullptr));
    ZcDbObjectPointer<ZcDbEntity> entity(entityId, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) return placementUnsetPoint();
    return startLocationFromPlacement(entity.object());
}

ZcGePoint2d TqStPlacement::endLocationFromPlacement(const ZcDbObjectId& entityId) const {
    // Same rule as for the start: with two points the entity is not opened.
    if (placementType() == TqSt::kPlacementTwoPoints || entityId.isNull())
        return endLocationFromPlacement(static_cast<ZcDbEntity*>(nullptr));
    ZcDbObjectPointer<ZcDbEntity> entity(entityId, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) return placementUnsetPoint();
    return endLocationFromPlacement(entity.object());
}

// Types that hold their own points are answered straight from the fields, without the entity and
// without the cache. A placement without a type gives the origin here, where the plan version
// gives the unset point.
ZcGePoint3d TqStPlacement::locationFromPlacement3d(const ZcDbObjectId& entityId,
                                                   Zcad::ErrorStatus* status) const {
    if (status) *status = Zcad::eOk;
    assertReadEnabled();
    switch (m_placementType) {
        case TqSt::kPlacementNone:
            return ZcGePoint3d::kOrigin;
        case TqSt::kPlacementCoordinate:
            return ZcGePoint3d(m_coordinate.x, m_coordinate.y, 0.0);
        case TqSt::kPlacementPoint:
            return ZcGePoint3d(m_coordinate.x, m_coordinate.y, m_elevation);
        case TqSt::kPlacementTwoPoints: {
            // The plan point's elevation on the sloping segment: the
            // elevation interpolated between the ends.
            const ZcGeLineSeg2d plan(m_startPoint, m_endPoint);
            const ZcGePoint2d p = plan.evalPoint(m_param);
            // On a segment with no length the parameter of a point has no meaning, so the start
            // elevation is used.
            if (plan.length() <= ZcGeContext::gTol.equalPoint())
                return ZcGePoint3d(p.x, p.y, m_startElevation);
            // Finds the parameter back from the plan point. At 0.25 between elevations 10 and 30
            // the result is 10 + 0.25 * 20 = 15.
            const double t = plan.paramOf(plan.closestPointTo(p));
            return ZcGePoint3d(p.x, p.y,
                               m_startElevation + t * (m_endElevation - m_startElevation));
        }
        default:
            break;
    }
    ZcDbObjectPointer<ZcDbEntity> entity(entityId, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) {
        // Unreachable (erased, say): unset rather than stopping the host.
        if (status) *status = entity.openStatus();
        return ZcGePoint3d(kPlacementUnset, kPlacementUnset, kPlacementUnset);
    }
    const ZcGePoint2d l = locationFromPlacement(entity.object());
    // Types not placed on the entity itself, such as station and offset, keep elevation 0.
    double z = 0.0;
    if (isPlacementOnEntity()) {
        // Stays unset when the entity is not a curve or has no closest point, so a valid plan
        // point may come with an unset z.
        z = kPlacementUnset;
        ZcGePoint3d closest;
        // The closest point is sought looking along z, so the curve's height does not disturb the
        // match with the plan point, and its z is the elevation wanted.
        if (const ZcDbCurve* curve = ZcDbCurve::cast(entity.object()))
            if (curve->getClosestPointTo(ZcGePoint3d(l.x, l.y, 0.0), ZcGeVector3d::kZAxis, closest,
                                         false) == Zcad::eOk)
                z = closest.z;
    }
    return ZcGePoint3d(l.x, l.y, z);
}

// Moves one grip of the segment. The point must be in the segment's own coordinates, which for the
// grades means station or offset and elevation, and callers must have checked for write access
// first.
void TqStPlacement::moveTwoPoints(const ZcGePoint2d& q, LocationPoint which) {
    switch (which) {
        case kLocationPointLabel: {
            const ZcGeLineSeg2d segment(m_startPoint, m_endPoint);
            // The segment stays and the label slides to the foot of the perpendicular, held
            // between the ends. From (0, 0) to (10, 0) a point (4, 3) gives param 0.4.
            m_param =
                segment.paramOf(segment.closestPointTo(q, ZcGeContext::gTol), ZcGeContext::gTol);
            break;
        }
        // Moving one end keeps m_param, so the label keeps its share of the changed segment and
        // moves with it.
        case kLocationPointStart:
            m_startPoint = q;
            break;
        case kLocationPointEnd:
            m_endPoint = q;
            break;
        case kLocationPointMiddle: {
            // Shifts both ends alike, so length, direction and m_param are kept. A midpoint of (5,
            // 0) dragged to (7, 2) moves each end by (2, 2).
            const ZcGeVector2d shift = q - ZcGeLineSeg2d(m_startPoint, m_endPoint).midPoint();
            m_startPoint += shift;
            m_endPoint += shift;
            break;
        }
        default:
            break;
    }
}

// The reverse of locationFromPlacement: changes the fields so that the placement follows the given
// point. A false return means that nothing was changed. The argument which matters only for the
// types with two ends.
bool TqStPlacement::updatePlacementFromLocation(const ZcGePoint3d& point,
                                                const ZcDbObjectId& entityId, LocationPoint which) {
    const ZcGePoint2d q(point.x, point.y);
    const TqSt::PlacementType type = placementType();
    // Only the plan part follows the point; the stored elevation of a point placement stays.
    if (type == TqSt::kPlacementCoordinate || type == TqSt::kPlacementPoint) {
        assertWriteEnabled();
        m_coordinate = q;
        return true;
    }
    // Handled before the entity is opened, as the segment does not depend on it. The end
    // elevations are kept.
    if (type == TqSt::kPlacementTwoPoints) {
        assertWriteEnabled();
        moveTwoPoints(q, which);
        return true;
    }
    ZcDbObjectPointer<ZcDbEntity> entity(entityId, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) return false;
    if (const PlacementConvertLocationFunc func = placementConvertLocationFunc(type)) {
        // The converter writes into a copy, so a refusal halfway leaves this object untouched, and
        // write access is required only once it has succeeded.
        TqStPlacement copy(*this);
        ZcGePoint2d at = q;
        if (!func(entity.object(), copy, at, 0)) return false;
        assertWriteEnabled();
        // For the grades the converter gives one position in station or offset and elevation. It
        // is not stored as such but moves the chosen grip of the segment; other types take over
        // the whole copy.
        if (type == TqSt::kPlacementGradeSE || type == TqSt::kPlacementGradeOE) {
            const ZcGePoint2d moved(
                type == TqSt::kPlacementGradeSE ? copy.m_station : copy.m_offset, copy.m_elevation);
            moveTwoPoints(moved, which);
        } else {
            *this = copy;
        }
        return true;
    }
    ZcDbCurve* curve = ZcDbCurve::cast(entity.object());
    if (!curve) return false;
    ZcGePoint3d closest;
    // Looks along z, so the height of the given point has no influence, and does not extend the
    // curve: points beyond its ends fall on the end.
    if (curve->getClosestPointTo(point, ZcGeVector3d::kZAxis, closest, false) != Zcad::eOk)
        return false;
    switch (type) {
        case TqSt::kPlacementDistance: {
            double dist = 0.0;
            if (curve->getDistAtPoint(closest, dist) != Zcad::eOk) return false;
            assertWriteEnabled();
            m_distance = dist;
            return true;
        }
        case TqSt::kPlacementParam: {
            // Must be the same decorator as in locationFromPlacement, or the stored parameter
            // would not lead back to this point.
            const TqDbCurveDecorator decorator(curve);
            double param = 0.0;
            if (decorator.getParamAtPoint(closest, param) != Zcad::eOk) return false;
            assertWriteEnabled();
            m_param = param;
            return true;
        }
        case TqSt::kPlacementVertexIndex: {
            double param = 0.0;
            if (curve->getParamAtPoint(closest, param) != Zcad::eOk) return false;
            assertWriteEnabled();
            // Adding a half before the cast rounds to the nearest vertex: parameter 2.4 gives 2
            // and 2.6 gives 3.
            m_vertexIndex = static_cast<int>(param + 0.5);
            return true;
        }
        // Types with neither a converter nor a curve rule cannot follow a point and are left as
        // they are.
        default:
            return false;
    }
}

// ---- Registry ----------------------------------------------------------------

bool TqStPlacement::appendPlacementConvertLocationFunc(TqSt::PlacementType kind,
                                                       PlacementConvertLocationFunc func) {
    // Null is refused so that a null from the lookup can only mean that no converter is
    // registered.
    if (!func) return false;
    // The first registration stays: emplace does not replace an entry, and a second one for the
    // same type returns false.
    return m_mapPlacementConvertLocationFunc.emplace(static_cast<int>(kind), func).second;
}

bool TqStPlacement::removePlacementConvertLocationFunc(TqSt::PlacementType kind,
                                                       PlacementConvertLocationFunc func) {
    const auto it = m_mapPlacementConvertLocationFunc.find(static_cast<int>(kind));
    // The caller must name the function it registered, so one module cannot remove another's
    // converter by type alone.
    if (it == m_mapPlacementConvertLocationFunc.end() || it->second != func) return false;
    m_mapPlacementConvertLocationFunc.erase(it);
    return true;
}

TqStPlacement::PlacementConvertLocationFunc TqStPlacement::placementConvertLocationFunc(
    TqSt::PlacementType kind) {
    const auto it = m_mapPlacementConvertLocationFunc.find(static_cast<int>(kind));
    // Uses find, not the index operator, so that asking for an unknown type adds no empty entry to
    // the map.
    return it == m_mapPlacementConvertLocationFunc.end() ? nullptr : it->second;
}

// ---- Filing ------------------------------------------------------------------

Zcad::ErrorStatus TqStPlacement::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // Version first, then the type in 16 bits, then the fields of that type. dwgInFields must read
    // the same fields in the same order and width, or all data behind them shifts.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt16(static_cast<std::int16_t>(m_placementType));
    switch (m_placementType) {
        case TqSt::kPlacementDistance:
            filer->writeDouble(m_distance);
            break;
        case TqSt::kPlacementParam:
            filer->writeDouble(m_param);
            break;
        case TqSt::kPlacementVertexIndex:
        case TqSt::kPlacementPIIndex:
            filer->writeInt32(m_vertexIndex);
            break;
        case TqSt::kPlacementElement:
        case TqSt::kPlacementNetworkCase:
            filer->writeInt32(m_elementIndex);
            filer->writeDouble(m_elementParam);
            break;
        case TqSt::kPlacementCoordinate:
            filer->writePoint2d(m_coordinate);
            break;
        case TqSt::kPlacementStationOffset:
            filer->writeDouble(m_station);
            filer->writeDouble(m_offset);
            break;
        case TqSt::kPlacementStationElevation:
        case TqSt::kPlacementGeologySE:
            filer->writeDouble(m_station);
            filer->writeDouble(m_elevation);
            break;
        case TqSt::kPlacementOffsetElevation:
            filer->writeDouble(m_offset);
            filer->writeDouble(m_elevation);
            break;
        // The points go out as stored, in station or offset and elevation, so filing needs no
        // entity or converter.
        case TqSt::kPlacementGradeSE:
        case TqSt::kPlacementGradeOE:
            filer->writePoint2d(m_startPoint);
            filer->writePoint2d(m_endPoint);
            filer->writeDouble(m_param);
            break;
        case TqSt::kPlacementPoint:
            filer->writePoint2d(m_coordinate);
            filer->writeDouble(m_elevation);
            break;
        case TqSt::kPlacementTwoPoints:
            filer->writePoint2d(m_startPoint);
            filer->writePoint2d(m_endPoint);
            filer->writeDouble(m_param);
            filer->writeDouble(m_startElevation);
            filer->writeDouble(m_endElevation);
            break;
        // The point is filed although comparison ignores it.
        case TqSt::kPlacementCurveSO:
            filer->writeDouble(m_station);
            filer->writeDouble(m_offset);
            filer->writePoint2d(m_coordinate);
            break;
        // A placement without a type files just its version and type.
        default:
            break;
    }
    // The single writes are not checked; the filer's status answers for them together.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqStPlacement::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    // After version 0 nothing more is read, and the type and fields stay as they were.
    if (version == 0) return filer->filerStatus();
    // Read into a local first, so a failed read does not leave a wrong type in the object.
    std::int16_t type = -1;
    if (filer->readInt16(&type) != Zcad::eOk) return filer->filerStatus();
    m_placementType = static_cast<TqSt::PlacementType>(type);
    // Only the fields of the type just read are replaced; others keep what the object held before,
    // so reading into a used object does not clear it.
    switch (m_placementType) {
        case TqSt::kPlacementDistance:
            filer->readDouble(&m_distance);
            break;
        case TqSt::kPlacementParam:
            filer->readDouble(&m_param);
            break;
        case TqSt::kPlacementVertexIndex:
        case TqSt::kPlacementPIIndex:
            filer->readInt32(&m_vertexIndex);
            break;
        case TqSt::kPlacementElement:
        case TqSt::kPlacementNetworkCase:
            filer->readInt32(&m_elementIndex);
            filer->readDouble(&m_elementParam);
            break;
        case TqSt::kPlacementCoordinate:
            filer->readPoint2d(&m_coordinate);
            break;
        case TqSt::kPlacementStationOffset:
            filer->readDouble(&m_station);
            filer->readDouble(&m_offset);
            break;
        case TqSt::kPlacementStationElevation:
        case TqSt::kPlacementGeologySE:
            filer->readDouble(&m_station);
            filer->readDouble(&m_elevation);
            break;
        case TqSt::kPlacementOffsetElevation:
            filer->readDouble(&m_offset);
            filer->readDouble(&m_elevation);
            break;
        case TqSt::kPlacementGradeSE:
        case TqSt::kPlacementGradeOE:
            filer->readPoint2d(&m_startPoint);
            filer->readPoint2d(&m_endPoint);
            filer->readDouble(&m_param);
            break;
        case TqSt::kPlacementPoint:
            filer->readPoint2d(&m_coordinate);
            filer->readDouble(&m_elevation);
            break;
        case TqSt::kPlacementTwoPoints:
            filer->readPoint2d(&m_startPoint);
            filer->readPoint2d(&m_endPoint);
            filer->readDouble(&m_param);
            filer->readDouble(&m_startElevation);
            filer->readDouble(&m_endElevation);
            break;
        case TqSt::kPlacementCurveSO:
            filer->readDouble(&m_station);
            filer->readDouble(&m_offset);
            filer->readPoint2d(&m_coordinate);
            break;
        // An unknown type number is kept as read, but no fields are read for it.
        default:
            break;
    }
    return filer->filerStatus();
}

// ---- The style layer's converter of kind 14 ------------------------------------

bool tqstPlacementConvertCurveSO(ZcDbEntity* entity, TqStPlacement& placement, ZcGePoint2d& point,
                                 int toLocation) {
    // Works only on curves and on placements of its own type; anything else is refused without
    // touching the arguments.
    const ZcDbCurve* curve = ZcDbCurve::cast(entity);
    if (!curve || placement.placementType() != TqSt::kPlacementCurveSO) return false;
    if (toLocation) {
        // Passed by reference, so local copies protect the placement from changes on the way to a
        // location.
        double station = placement.station(), offset = placement.offset();
        return tqgeConvertCurveStationOffset(curve, station, offset, point, true);
    }
    double station = kPlacementUnset, offset = kPlacementUnset;
    // Hands over a copy of the point, so the caller's point stays as given in this direction.
    ZcGePoint2d at = point;
    if (!tqgeConvertCurveStationOffset(curve, station, offset, at, false)) return false;
    // Written only after success. The setters check for write access, so the placement passed in
    // must be writable; updatePlacementFromLocation passes its working copy.
    placement.setStation(station);
    placement.setOffset(offset);
    return true;
}
