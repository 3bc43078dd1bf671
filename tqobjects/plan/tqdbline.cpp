/*
 * Implements a straight plan segment as a curve entity that stores its two ends, a lock type, an
 * arrow flag and a number. The lock type decides which point stays put when the azimuth or length
 * is set. Most curve queries build a temporary ZcDbLine from the current ends and pass the call
 * on, and offset or split results are turned back into TqDbLine objects. For grip editing,
 * subGetGripPoints creates a record per grip, the dimension callbacks attach dimensions to it,
 * subMoveGripPointsAt moves the ends and refreshes those dimensions, and setDimValueCbackFunc
 * applies a typed value. The records are held in m_grips until subGripStatus or the destructor
 * releases them.
 */
#include "tqobjects/tqdbline.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "tqbase/tqbsfiling.h"
#include "../internal/tqobplangriprecord.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "wincore/format.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

using tqobjects::PlanGripRecord;

namespace {

// The numbering is that of the lock type: 0 middle, 1 start, 2 end. It differs from the grip kinds
// further down, where 0 is the start, 1 the end and 2 the middle. Any other value gives an empty
// text.
const wchar_t* blockText(int type) {
    switch (type) {
        case 0:
            return L"\n Средняя точка ";
        case 1:
            return L"\n Начальная точка ";
        case 2:
            return L"\n Конечная точка ";
        default:
            return L"";
    }
}

// The dimension line stands beside the line at a fifth of its length.
ZcGePoint3d dimLinePoint(const ZcGePoint3d& start, const ZcGePoint3d& end) {
    const ZcGeVector3d d = end - start;
    if (d.isZeroLength()) return start;
    return start + d.normal().perpVector() * (-0.2 * d.length());
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbLine, L"TqDbCurve", 3071, L"TQDBLINE",
                     {L"TqObjects", L"Базовый примитив - Тангенс", L"\t\t\t\t\t\t"})

TqDbLine::TqDbLine() {
    m_grips.setGrowLength(8);
}

// Delegating to the default constructor sets up m_grips; the lock, arrow and number keep their
// defaults from the class.
TqDbLine::TqDbLine(const ZcGePoint3d& start, const ZcGePoint3d& end) : TqDbLine() {
    m_start = start;
    m_end = end;
}

TqDbLine::~TqDbLine() {
    // The line owns the records in m_grips, so those still there when it goes are released here.
    tqobjects::freePlanGripRecords(m_grips);
}

Zcad::ErrorStatus TqDbLine::set(const ZcGePoint3d& start, const ZcGePoint3d& end) {
    assertWriteEnabled();
    m_start = start;
    m_end = end;
    // Besides the ends, this resets the lock, the arrow and the number. To move a line and keep
    // those, use setStartPoint and setEndPoint.
    m_blockType = kStart;
    m_arrow = true;
    m_number = -1;
    return Zcad::eOk;
}

ZcGePoint3d TqDbLine::startPoint() const {
    assertReadEnabled();
    return m_start;
}

ZcGePoint3d TqDbLine::endPoint() const {
    assertReadEnabled();
    return m_end;
}

Zcad::ErrorStatus TqDbLine::setStartPoint(const ZcGePoint3d& p) {
    assertWriteEnabled();
    m_start = p;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLine::setEndPoint(const ZcGePoint3d& p) {
    assertWriteEnabled();
    m_end = p;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLine::setLine(TqDb3dPolyline* polyline, int index) {
    if (!polyline || !TqDb3dPolyline::cast(polyline)) return Zcad::eNotApplicable;
    const int n = static_cast<int>(polyline->numVerts());
    // A closed polyline has one segment more, from the last vertex back to the first. Four
    // vertices give indices 0 to 2 when open and 0 to 3 when closed.
    const int segments = n - 1 + (polyline->isClosed() ? 1 : 0);
    if (index < 0 || index >= segments) return Zcad::eInvalidIndex;
    // Write access is asserted only after the checks, so a rejected polyline or index leaves the
    // line untouched.
    assertWriteEnabled();
    // On the closing segment the next vertex wraps round: index 3 of 4 vertices ends at vertex 0.
    const int next = index + 1 < n ? index + 1 : 0;
    ZcGePoint3d a, b;
    polyline->polyline()->getPointAt(static_cast<unsigned>(index), a);
    polyline->polyline()->getPointAt(static_cast<unsigned>(next), b);
    // The plan position comes from the inner polyline, but the height has to be taken from
    // elevationAt for each vertex, replacing the z that getPointAt gave.
    a.z = polyline->elevationAt(static_cast<unsigned>(index));
    b.z = polyline->elevationAt(static_cast<unsigned>(next));
    m_start = a;
    m_end = b;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLine::setLine(ZcDbLine* line) {
    if (!line || !ZcDbLine::cast(line)) return Zcad::eNotApplicable;
    assertWriteEnabled();
    m_start = line->startPoint();
    m_end = line->endPoint();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLine::setEntity(ZcDbCurve* curve) {
    // The type of the curve decides the source, and only the ends are taken over. Lock, arrow and
    // number stay as they are, even when the source is another TqDbLine.
    if (auto* line = ZcDbLine::cast(curve)) return setLine(line);
    if (auto* plan = TqDbLine::cast(curve)) {
        assertWriteEnabled();
        m_start = plan->startPoint();
        m_end = plan->endPoint();
        return Zcad::eOk;
    }
    if (auto* pl = TqDb3dPolyline::cast(curve)) {
        // Only the first segment of a polyline is used, so it needs at least two vertices. For
        // another segment, call setLine with its index.
        if (pl->numVerts() < 2) return Zcad::eNotApplicable;
        assertWriteEnabled();
        m_start = pl->positionAt(0);
        m_end = pl->positionAt(1);
        return Zcad::eOk;
    }
    return Zcad::eNotApplicable;
}

int TqDbLine::number() const {
    assertReadEnabled();
    return m_number;
}

void TqDbLine::setNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

bool TqDbLine::arrowVisibility() const {
    assertReadEnabled();
    return m_arrow;
}

Zcad::ErrorStatus TqDbLine::setArrowVisibility(bool visible) {
    assertWriteEnabled();
    m_arrow = visible;
    return Zcad::eOk;
}

TqDbLine::BlockType TqDbLine::blockType() const {
    assertReadEnabled();
    return m_blockType;
}

Zcad::ErrorStatus TqDbLine::setBlockType(BlockType type) {
    assertWriteEnabled();
    m_blockType = type;
    return Zcad::eOk;
}

double TqDbLine::getLength() const {
    assertReadEnabled();
    return m_start.distanceTo(m_end);
}

double TqDbLine::getAzimuth() const {
    assertReadEnabled();
    // The direction runs away from the locked point: from start to end for a middle or start lock,
    // from end to start for an end lock. Changing the lock between start and end therefore turns
    // the reported azimuth by 180 degrees.
    ZcGeVector3d d;
    if (m_blockType == kMiddle || m_blockType == kStart)
        d = m_end - m_start;
    else if (m_blockType == kEnd)
        d = m_start - m_end;
    else
        return 0.0;
    const ZcGeVector2d plan(d.x, d.y);
    // A vertical or zero-length line has no direction in plan and reports 0, which also avoids
    // dividing by zero below.
    if (plan.length() == 0.0) return 0.0;
    // The azimuth is measured clockwise from the Y axis. acos alone gives only 0 to π, and the
    // clamp keeps a quotient that rounding pushed just past 1 inside its domain.
    double azimuth = std::acos(std::clamp(plan.y / plan.length(), -1.0, 1.0));
    const double polar = plan.angle();
    // Directions with negative x lie in the western half and need the mirrored angle. For (1, 0)
    // acos gives 90 degrees, which stands; for (-1, 0) it also gives 90, which becomes 270.
    if (polar > M_PI / 2 && polar < 3 * M_PI / 2) azimuth = 2 * M_PI - azimuth;
    return azimuth * 180.0 / M_PI;
}

Zcad::ErrorStatus TqDbLine::setAzimuth(double degrees) {
    assertWriteEnabled();
    // rotateBy turns counterclockwise while the azimuth runs clockwise, hence the minus sign.
    const double r = -degrees * M_PI / 180.0;
    const double L = m_start.distanceTo(m_end);
    // Turns a plan position about a given point and attaches the height passed in, so the heights
    // of the ends survive the rotation.
    auto turned = [r](const ZcGePoint3d& about, double x, double y, double z) {
        ZcGeVector2d v(x - about.x, y - about.y);
        v.rotateBy(r);
        return ZcGePoint3d(about.x + v.x, about.y + v.y, z);
    };
    ZcGePoint3d start = m_start, end = m_end;
    switch (m_blockType) {
        // Both ends are first laid north to south about the plan middle, then turned. For a level
        // line from (0, 0) to (10, 0) and azimuth 0 the middle is (5, 0), and the ends become (5,
        // -5) and (5, 5).
        case kMiddle: {
            const ZcGePoint3d M((m_start.x + m_end.x) / 2, (m_start.y + m_end.y) / 2, 0.0);
            start = turned(M, M.x, M.y - L / 2, m_start.z);
            end = turned(M, M.x, M.y + L / 2, m_end.z);
            break;
        }
        case kStart:
            // The free end is laid due north of the fixed one and then turned: with start (0, 0),
            // L = 10 and 90 degrees, (0, 10) becomes (10, 0).
            end = turned(m_start, m_start.x, m_start.y + L, m_end.z);
            break;
        case kEnd:
            // Here the azimuth is seen from the end point, matching what getAzimuth reports for
            // this lock.
            start = turned(m_end, m_end.x, m_end.y + L, m_start.z);
            break;
        default:
            return Zcad::eOk;
    }
    setEndPoint(end);
    setStartPoint(start);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLine::setLength(double length) {
    assertWriteEnabled();
    const ZcGeVector3d d = m_end - m_start;
    // A zero-length line has no direction. The zero vector used instead makes the branches below
    // leave both ends together, whatever length is asked for.
    const ZcGeVector3d u = d.isZeroLength() ? ZcGeVector3d() : d.normal();
    switch (m_blockType) {
        case kMiddle: {
            // The middle is computed before either end is overwritten. For a line from x = 0 to x
            // = 10 and length 4, the middle lock gives 3 and 7, the start lock 0 and 4, the end
            // lock 6 and 10. The direction is spatial, so the slope stays.
            const ZcGePoint3d M = m_start + d / 2.0;
            m_end = M + u * (length / 2);
            m_start = M - u * (length / 2);
            break;
        }
        case kStart:
            m_end = m_start + u * length;
            break;
        case kEnd:
            m_start = m_end - u * length;
            break;
        default:
            break;
    }
    return Zcad::eOk;
}

CString TqDbLine::typeString() const {
    assertReadEnabled();
    return L"Прямая плана";
}

TqSt::EntityType TqDbLine::entityType() const {
    assertReadEnabled();
    return static_cast<TqSt::EntityType>(500);
}

bool TqDbLine::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto* pl = new ZcDbPolyline();
    // The linetype has to be set after the properties, because setPropertiesFrom would bring this
    // line's own linetype back over the continuous one.
    pl->setPropertiesFrom(this);
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        pl->setLinetype(db->continuousLinetype());
    pl->addVertexAt(0, ZcGePoint2d(m_start.x, m_start.y));
    pl->addVertexAt(1, ZcGePoint2d(m_end.x, m_end.y));
    pl->setElevation(0.0);
    // The array is emptied first, so its earlier pointers are dropped. Unlike the model methods of
    // TqDbBreak, this one does not add to what the caller already had.
    entities.removeAll();
    entities.append(pl);
    return true;
}

bool TqDbLine::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray points;
    points.append(m_start);
    points.append(m_end);
    // The 3D model keeps the z of both ends, which model2d flattens to elevation 0.
    auto* pl = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, false);
    pl->setPropertiesFrom(this);
    if (ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase())
        pl->setLinetype(db->continuousLinetype());
    entities.removeAll();
    entities.append(pl);
    return true;
}

ZcRxObject* TqDbLine::clone() const {
    assertReadEnabled();
    auto* copy = TqDbLine::cast(ZcDbObject::clone());
    if (!copy) return nullptr;
    // The line's own fields are copied by hand after the base clone, so a new field has to be
    // added here too. m_grips is left out: each line releases its own records, and two lines must
    // not share them.
    copy->m_arrow = m_arrow;
    copy->m_blockType = m_blockType;
    copy->m_start = m_start;
    copy->m_end = m_end;
    copy->m_number = m_number;
    return copy;
}

Zcad::ErrorStatus TqDbLine::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // dwgInFields reads the values in this same order and with these types, after the same
    // ZcDbEntity base call. The two methods have to change together, along with the version
    // number.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeBool(m_arrow);
    filer->writeUInt8(static_cast<std::uint8_t>(m_blockType));
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbLine::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Only the current layout is read; an older one stays a proxy.
    if (version != kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // The lock is stored as one byte, so it is read into a byte and then cast. A value outside the
    // three known locks is kept, and getAzimuth, setAzimuth and setLength take their default path
    // for it.
    std::uint8_t type = 0;
    filer->readBool(&m_arrow);
    filer->readUInt8(&type);
    m_blockType = static_cast<BlockType>(type);
    filer->readPoint3d(&m_start);
    filer->readPoint3d(&m_end);
    filer->readInt32(&m_number);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbLine::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {0E19FC96-4538-4DE0-944C-209B7D41B7B1}
    *classId = CLSID{0x0E19FC96, 0x4538, 0x4DE0, {0x94, 0x4C, 0x20, 0x9B, 0x7D, 0x41, 0xB7, 0xB1}};
    return Zcad::eOk;
}

// The curve protocol through a temporary host line.
#define TQ_LINE_QUERY(CALL)              \
    assertReadEnabled();                 \
    const ZcDbLine line(m_start, m_end); \
    return line.CALL;

Zcad::ErrorStatus TqDbLine::subGetEcs(ZcGeMatrix3d& ecs) const {
    assertReadEnabled();
    const ZcDbLine line(m_start, m_end);
    return line.getEcs(ecs);
}
ZcDbEntity* TqDbLine::subSubentPtr(const ZcDbFullSubentPath& id) const {
    assertReadEnabled();
    // The helper exists only for this call, while the returned edge is an entity of its own that
    // outlives it.
    const ZcDbLine line(m_start, m_end);
    // The edge carries this line's layer, colour and the rest, not the helper's.
    ZcDbEntity* edge = line.subentPtr(id);
    if (edge) edge->setPropertiesFrom(this);
    return edge;
}
bool TqDbLine::isClosed() const {
    assertReadEnabled();
    return false;
}
bool TqDbLine::isPeriodic() const {
    assertReadEnabled();
    return false;
}
bool TqDbLine::isPlanar() const {
    assertReadEnabled();
    return true;
}
Zcad::ErrorStatus TqDbLine::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    // The macro expands to the read assertion, a ZcDbLine built from the current ends and a
    // return, so nothing may follow it in a body. As nothing is cached, an answer always matches
    // the present ends.
    TQ_LINE_QUERY(getPlane(
        plane, planarity))} Zcad::ErrorStatus TqDbLine::getStartParam(double& param) const {
    assertReadEnabled();
    // The start parameter is fixed at 0 here, while the end parameter comes from the host line.
    // Both have to fit the parameters that the host line uses in the other queries.
    param = 0.0;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbLine::getEndParam(double& param) const {TQ_LINE_QUERY(
    getEndParam(param))} Zcad::ErrorStatus TqDbLine::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    point = m_start;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbLine::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    point = m_end;
    return Zcad::eOk;
}
Zcad::ErrorStatus TqDbLine::getPointAtParam(double param, ZcGePoint3d& point) const {
    TQ_LINE_QUERY(getPointAtParam(param, point))} Zcad::ErrorStatus
    TqDbLine::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
        TQ_LINE_QUERY(getParamAtPoint(point, param))} Zcad::ErrorStatus
    TqDbLine::getDistAtParam(double param, double& dist) const {
        TQ_LINE_QUERY(getDistAtParam(param, dist))} Zcad::ErrorStatus
    TqDbLine::getParamAtDist(double dist, double& param) const {TQ_LINE_QUERY(getParamAtDist(
        dist, param))} Zcad::ErrorStatus TqDbLine::getDistAtPoint(const ZcGePoint3d& point,
                                                                  double& dist) const {
        TQ_LINE_QUERY(getDistAtPoint(point, dist))} Zcad::ErrorStatus
    TqDbLine::getPointAtDist(double dist, ZcGePoint3d& point) const {
        TQ_LINE_QUERY(getPointAtDist(dist, point))} Zcad::ErrorStatus
    TqDbLine::getFirstDeriv(double param, ZcGeVector3d& deriv) const {TQ_LINE_QUERY(getFirstDeriv(
        param, deriv))} Zcad::ErrorStatus TqDbLine::getFirstDeriv(const ZcGePoint3d& point,
                                                                  ZcGeVector3d& deriv) const {
        TQ_LINE_QUERY(getFirstDeriv(point, deriv))} Zcad::ErrorStatus
    TqDbLine::getSecondDeriv(double param, ZcGeVector3d& deriv) const {TQ_LINE_QUERY(getSecondDeriv(
        param, deriv))} Zcad::ErrorStatus TqDbLine::getSecondDeriv(const ZcGePoint3d& point,
                                                                   ZcGeVector3d& deriv) const {
        TQ_LINE_QUERY(getSecondDeriv(point, deriv))} Zcad::ErrorStatus
    TqDbLine::getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest, bool extend) const {
        TQ_LINE_QUERY(getClosestPointTo(given, closest, extend))} Zcad::ErrorStatus
    TqDbLine::getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d& direction,
                                ZcGePoint3d& closest, bool extend) const {
        TQ_LINE_QUERY(getClosestPointTo(given, direction, closest, extend))} Zcad::ErrorStatus
    TqDbLine::getOrthoProjectedCurve(const ZcGePlane& plane, ZcDbCurve*& projected) const {
        // The projected curve is whatever the host line makes. It is not turned into a TqDbLine,
        // as offset and split results are.
        TQ_LINE_QUERY(getOrthoProjectedCurve(plane, projected))} Zcad::ErrorStatus
    TqDbLine::getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                                ZcDbCurve*& projected) const {
        TQ_LINE_QUERY(getProjectedCurve(plane, direction, projected))} Zcad::ErrorStatus
    TqDbLine::getSpline(ZcDbSpline*& spline) const {
        TQ_LINE_QUERY(getSpline(spline))} Zcad::ErrorStatus TqDbLine::getArea(double& area)
        const {TQ_LINE_QUERY(getArea(area))} Zcad::ErrorStatus TqDbLine::subGetGeomExtents(
            ZcDbExtents& extents) const {TQ_LINE_QUERY(getGeomExtents(extents))} Zcad::ErrorStatus
    TqDbLine::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                          ZcArray<ZcGsMarker>& markers) const {
        TQ_LINE_QUERY(getGsMarkersAtSubentPath(path, markers))} Zcad::ErrorStatus
    TqDbLine::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                ZcDbIntArray& geomIds) const {
        // Snapping sees the bare segment only; the arrow that subWorldDraw adds offers no snap
        // points.
        TQ_LINE_QUERY(getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                     snapPoints, geomIds))} Zcad::ErrorStatus
    TqDbLine::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                               ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                               ZcGsMarker otherGsMarker) const {
        // The host line stands in for this entity, so intersections too are found with the segment
        // and not with the arrow.
        TQ_LINE_QUERY(intersectWith(ent, intType, points, thisGsMarker,
                                    otherGsMarker))} Zcad::ErrorStatus
    TqDbLine::subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                               const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                               ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
        TQ_LINE_QUERY(intersectWith(ent, intType, projPlane, points, thisGsMarker, otherGsMarker))}
#undef TQ_LINE_QUERY

Zcad::ErrorStatus TqDbLine::extend(double param) {
    assertWriteEnabled();
    // The host line does the work on a copy of the ends. They are written back only on eOk, so a
    // refused extension leaves this line as it was.
    ZcDbLine line(m_start, m_end);
    Zcad::ErrorStatus es = line.extend(param);
    if (es == Zcad::eOk) {
        m_start = line.startPoint();
        m_end = line.endPoint();
    }
    return es;
}

// The flag selects the end to be moved, yet both ends are read back, since the host line decides
// what changed.
Zcad::ErrorStatus TqDbLine::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    ZcDbLine line(m_start, m_end);
    Zcad::ErrorStatus es = line.extend(extendStart, toPoint);
    if (es == Zcad::eOk) {
        m_start = line.startPoint();
        m_end = line.endPoint();
    }
    return es;
}

Zcad::ErrorStatus TqDbLine::replaceLines(Zcad::ErrorStatus es, int first,
                                         ZcDbVoidPtrArray& curves) const {
    // Turns the host lines that a query added to the array into TqDbLine objects. An error from
    // the query is passed on as it came, and a query that added nothing is reported as
    // eCannotOffset, for splits as well.
    if (es != Zcad::eOk) return es;
    if (curves.length() == first) return Zcad::eCannotOffset;
    // Entries before first belonged to the caller already and are not touched. Added entries that
    // are not a ZcDbLine stay as they are.
    for (int i = first; i < curves.length(); ++i) {
        auto* host = ZcDbLine::cast(static_cast<ZcRxObject*>(curves[i]));
        if (!host) continue;
        auto* made = new TqDbLine(host->startPoint(), host->endPoint());
        // setPropertiesFrom covers the general entity properties, while the lock and the arrow are
        // fields of this class and need copying by hand. The number is not carried over.
        made->setPropertiesFrom(this);
        made->m_blockType = m_blockType;
        made->m_arrow = m_arrow;
        // The host line can go once its ends are copied; its slot in the array is then refilled,
        // so the caller never sees the deleted pointer.
        delete host;
        curves[i] = made;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLine::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const ZcDbLine line(m_start, m_end);
    // The length has to be noted before the query runs, as it marks where the added curves begin.
    const int first = curves.length();
    return replaceLines(line.getOffsetCurves(distance, curves), first, curves);
}

Zcad::ErrorStatus TqDbLine::getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d& normal,
                                                            double distance,
                                                            ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const ZcDbLine line(m_start, m_end);
    const int first = curves.length();
    return replaceLines(line.getOffsetCurvesGivenPlaneNormal(normal, distance, curves), first,
                        curves);
}

Zcad::ErrorStatus TqDbLine::getSplitCurves(const ZcGeDoubleArray& params,
                                           ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const ZcDbLine line(m_start, m_end);
    // The same pattern as for offsets: note the length, let the host line split, then convert the
    // pieces from that index on.
    const int first = curves.length();
    return replaceLines(line.getSplitCurves(params, curves), first, curves);
}

Zcad::ErrorStatus TqDbLine::getSplitCurves(const ZcGePoint3dArray& points,
                                           ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const ZcDbLine line(m_start, m_end);
    const int first = curves.length();
    return replaceLines(line.getSplitCurves(points, curves), first, curves);
}

Zcad::ErrorStatus TqDbLine::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLine::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                  ZcDbEntity*& ent) const {
    assertReadEnabled();
    ent = nullptr;
    // The copy is held by unique_ptr until the transform succeeds, so a failure deletes it and
    // leaves ent null.
    std::unique_ptr<ZcDbEntity> copy(ZcDbEntity::cast(clone()));
    if (!copy) return Zcad::eNotImplementedYet;
    Zcad::ErrorStatus es = copy->transformBy(xform);
    if (es != Zcad::eOk) return es;
    ent = copy.release();
    return Zcad::eOk;
}

bool TqDbLine::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    const int regen = wd->regenType();
    // Nothing is drawn for regen types outside 2 to 6. subExplode depends on this as well, because
    // it records what this method draws.
    if (regen < 2 || regen > 6) return false;
    wd->subEntityTraits().setLineType(linetypeId());
    wd->subEntityTraits().setTrueColor(color());
    const ZcGePoint3d line[2] = {m_start, m_end};
    wd->geometry().polyline(2, line);
    // The arrow needs a direction, so ends that coincide are excluded before the vector is
    // normalised.
    if (!m_start.isEqualTo(m_end) && m_arrow) {
        const double L = m_start.distanceTo(m_end);
        // The arrow is sized by the line and centred on its middle. With L = 100 it is 8.5 long
        // and 1.2 wide to each side, with its tip at 54.25 and its base at 45.75, pointing towards
        // the end.
        const double a = 0.085 * L;
        const ZcGeVector3d u = (m_end - m_start).normal();
        ZcGeVector3d w = u;
        w.rotateBy(M_PI / 2, ZcGeVector3d::kZAxis);
        w = w * (0.012 * L);
        const ZcGePoint3d tip = m_start + u * (L / 2 + a / 2);
        // The tip is repeated as the fourth point to close the triangle's outline.
        const ZcGePoint3d arrow[4] = {tip, tip - u * a + w, tip - u * a - w, tip};
        wd->geometry().polyline(4, arrow);
    }
    return true;
}

void TqDbLine::subList() const {
    assertReadEnabled();
    TqDbCurve::subList();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    // Formatting takes two steps. With LUPREC 2, F is "%.2f"; line puts it in place of each %s,
    // and zcutPrintf then fills in the numbers. Without a working database four decimals are used.
    const std::wstring F = wc::format(L"%%.%df", db ? static_cast<int>(db->luprec()) : 4);
    // F is passed three times to suit the lines with three coordinates; formats with a single %s
    // leave the other two unused.
    auto line = [&F](const wchar_t* format) {
        return wc::format(format, F.c_str(), F.c_str(), F.c_str());
    };
    zcutPrintf(line(L"\n\tНачальная точка:\t\t %s,\t%s,\t%s").c_str(), m_start.x, m_start.y,
               m_start.z);
    zcutPrintf(line(L"\n\tКонечная точка: \t\t %s,\t%s,\t%s").c_str(), m_end.x, m_end.y, m_end.z);
    zcutPrintf(line(L"\n\tДлина:          \t\t %s").c_str(), getLength());
    zcutPrintf(line(L"\n\tАзимут:         \t\t %s").c_str(), getAzimuth());
    zcutPrintf(L"\n Показывать направления отрезка     %s", m_arrow ? L" ДА" : L" НЕТ");
    zcutPrintf(L"\n\n        БЛОКИРОВКА :%s", blockText(m_blockType));
}

Zcad::ErrorStatus TqDbLine::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    // This method is const and worldDraw is not, so a clone is drawn into the recorder. The pieces
    // are therefore those of the display, including the arrow when it is on. If the clone fails,
    // nothing is drawn and the result is still eOk.
    std::unique_ptr<TqDbLine> copy(TqDbLine::cast(clone()));
    if (copy) copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLine::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                             const ZcGeVector3d&, int) const {
    assertReadEnabled();
    TqObSettingsDrawing* settings = tqobSettingsDrawing(database());
    // Dimensions are shown unless the drawing's settings turn them off; without settings they are
    // on.
    const bool dims = !settings || settings->m_bShowDimension != 0;
    // The position in this array is the grip kind: 0 start, 1 end, 2 middle. The move, dimension
    // and value callbacks all rely on this numbering.
    const ZcGePoint3d points[3] = {m_start, m_end, m_start + (m_end - m_start) / 2.0};
    for (int kind = 0; kind < 3; ++kind) {
        auto* record = new PlanGripRecord(kind);
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(points[kind]);
        grip->setAppData(record);
        grip->setBitFlags(8);
        if (dims) {
            grip->setHoverDimensionFunc(&hoverDimensionCbackFunc);
            grip->setHotGripDimensionFunc(&hotGripDimensionCbackFunc);
        }
        grips.append(grip);
        // The grip only points at the record. m_grips holds it as well, so that the line can
        // release it later.
        m_grips.append(record);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLine::subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                                const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    for (void* r : records) {
        auto* record = static_cast<PlanGripRecord*>(r);
        if (!record) continue;
        // The middle grip shifts both ends by the same offset, so length and azimuth stay; an end
        // grip moves its own end only.
        if (record->kind == 0 || record->kind == 2) m_start += offset;
        if (record->kind == 1 || record->kind == 2) m_end += offset;
        // The dimensions are refreshed after the move because they are drawn from the new ends.
        updateDimensions(record->dims, offset);
    }
    return Zcad::eOk;
}

void TqDbLine::subGripStatus(ZcDb::GripStat status) {
    // When the grips go, their records go too. When only the dimension data goes, the grips still
    // point at the records, so those have to stay.
    if (status == ZcDb::kGripsToBeDeleted)
        tqobjects::freePlanGripRecords(m_grips);
    else if (status == ZcDb::kDimDataToBeDeleted)
        tqobjects::freePlanGripDimensions(m_grips);
}

void TqDbLine::hoverDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                       double scale, ZcArray<ZcDbDimData*>& dimData) {
    // Hover and hot grips share one routine; the flag only decides whether the dimension is
    // coloured grey.
    gripDimensionCbackFuncGuts(grip, entityId, scale, dimData, true);
}

void TqDbLine::hotGripDimensionCbackFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                         double scale, ZcArray<ZcDbDimData*>& dimData) {
    gripDimensionCbackFuncGuts(grip, entityId, scale, dimData, false);
}

void TqDbLine::gripDimensionCbackFuncGuts(ZcDbGripData* grip, const ZcDbObjectId& entityId, double,
                                          ZcArray<ZcDbDimData*>& dimData, bool hover) {
    auto* record = grip ? static_cast<PlanGripRecord*>(grip->appData()) : nullptr;
    // The cast to unsigned turns a negative kind into a large number, so one comparison rejects
    // both -1 and 3.
    if (!record || static_cast<unsigned>(record->kind) > 2) return;
    TqDbLine* line = nullptr;
    // The line is open only long enough to copy its ends. It is closed before the dimension is
    // built, so the early returns have nothing left open.
    if (zcdbOpenObject(line, entityId, ZcDb::kForRead) != Zcad::eOk || !line) return;
    const ZcGePoint3d start = line->startPoint(), end = line->endPoint();
    line->close();
    // At first all three kinds show the full length of the line. For the middle grip,
    // updateDimensions changes this to the distance moved.
    auto* dim = new ZcDbAlignedDimension(start, end, dimLinePoint(start, end));
    dim->setDatabaseDefaults(entityId.database());
    dim->setDynamicDimension(true);
    if (hover) {
        ZcCmColor grey;
        grey.setColorIndex(8);
        dim->setDimclrd(grey);
        dim->setDimclre(grey);
        dim->setDimclrt(grey);
    }
    // The dimension data gets a record of its own with the same kind, from which
    // setDimValueCbackFunc learns which grip a typed value belongs to.
    auto* data = new ZcDbDimData(dim, &setDimValueCbackFunc,
                                 ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal,
                                 new PlanGripRecord(record->kind));
    data->setOwnerId(entityId);
    dimData.append(data);
    ZcArray<ZcDbDimData*> made;
    made.append(data);
    // The grip's record keeps the data as well, since subMoveGripPointsAt reaches the dimensions
    // through record->dims while dragging.
    record->keep(made);
}

bool TqDbLine::updateDimensions(ZcArray<ZcDbDimData*>* dims, const ZcGeVector3d& offset) {
    if (!dims || dims->isEmpty()) return false;
    const ZcDbObjectId self = objectId();
    for (ZcDbDimData* d : *dims) {
        // Data that belongs to another entity is skipped. A line without an object id, such as a
        // copy not in the database, cannot be compared and so accepts all of it.
        if (!d || (!self.isNull() && d->ownerId() != self)) continue;
        auto* dim = ZcDbAlignedDimension::cast(d->dimension());
        auto* record = static_cast<PlanGripRecord*>(d->appData());
        if (!dim || !record) continue;
        if (record->kind == 0 || record->kind == 1) {
            dim->setDatabaseDefaults(database());
            dim->setXLine1Point(m_start);
            dim->setXLine2Point(m_end);
            dim->setDimLinePoint(dimLinePoint(m_start, m_end));
        } else if (record->kind == 2) {
            // The ends have already moved, so mid - offset is the old middle and the dimension
            // measures the shift. For a line from (0, 0) to (10, 0) moved by (0, 3) it runs from
            // (5, 3) to (5, 0) and shows 3.
            const ZcGePoint3d mid = m_start + (m_end - m_start) / 2.0;
            dim->setDatabaseDefaults(database());
            dim->setXLine1Point(mid);
            dim->setXLine2Point(mid - offset);
            dim->setDimLinePoint(mid);
        }
    }
    return true;
}

ZcGeVector3d TqDbLine::setDimValueCbackFunc(ZcDbDimData* data, ZcDbEntity* entity, double value,
                                            const ZcGeVector3d& offset) {
    if (!data || !entity) return offset;
    entity->assertWriteEnabled();
    auto* record = static_cast<PlanGripRecord*>(data->appData());
    TqDbLine* line = TqDbLine::cast(entity);
    if (!record || static_cast<unsigned>(record->kind) > 10 || !line) return offset;
    // Both ends are copied first because the setters below change the line, and each new point has
    // to be worked out from the old ones.
    const ZcGePoint3d start = line->m_start, end = line->m_end;
    // A zero vector is returned as it is, since it has no direction to normalise.
    auto unit = [](const ZcGeVector3d& v) { return v.isZeroLength() ? v : v.normal(); };
    switch (record->kind) {
        case 0:
            // The other end stays fixed, and the value is the new length along the dragged
            // direction. With start (0, 0), end (10, 0), no offset and value 4, the start becomes
            // (6, 0); for kind 1 the end would become (4, 0).
            line->setStartPoint(end + unit(start + offset - end) * value);
            break;
        case 1:
            line->setEndPoint(start + unit(end + offset - start) * value);
            break;
        case 2:
            // For the middle grip the value is the distance to move and the offset gives only the
            // direction: offset (0, 3) with value 5 shifts both ends by (0, 5). Without an offset
            // there is no direction, and the line stays.
            if (!offset.isZeroLength()) {
                line->setStartPoint(start + unit(offset) * value);
                line->setEndPoint(end + unit(offset) * value);
            }
            break;
        default:
            break;
    }
    return offset;
}
