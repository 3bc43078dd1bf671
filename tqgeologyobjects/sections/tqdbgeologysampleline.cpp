/*
 * Keeps a geological section line as a plan polyline and answers curve, extents, snap and
 * intersection questions by passing them to it. The boreholes listed by the linked extended data
 * become the vertices when updateLine runs; setting the link or changing that list does not run
 * it. Stations and offsets go through a temporary alignment plan made from the same vertices. The
 * line also holds links to its site, label style and section views, and erasing or unerasing it
 * carries the extended data and the views along. Drawings of the older layout leave their section
 * data here until it is converted and cleared.
 */
#include "tqgeologyobjects/tqdbgeologysampleline.h"

#include "../internal/tqgofiling.h"
#include "../internal/tqgonotified.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqutilities/tqutentities.h"
#include "wincore/visibletext.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySampleLine, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYSAMPLELINE",
                     {TqGo::kModuleName, L"Линия геологического разреза", TqGo::kFillerTabs})

namespace {

// The line's kind of view list in `getChildObjects`.
constexpr int kSampleLineChildViews = 7;

// The plan of the line's polyline: each segment a tangent.
void slPlanOf(const ZcDbPolyline& polyline, TqRsAlignmentPlan& plan) {
    // Vertex positions alone are taken. That is enough for a line built by updateLine, which adds
    // each vertex with bulge 0, so its segments are straight.
    ZcGePoint2dArray vertices;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
        ZcGePoint2d point;
        polyline.getPointAt(i, point);
        vertices.append(point);
    }
    // A polyline of no or one vertex has no segment, so the plan stays as it was passed, which for
    // the callers here is empty.
    if (vertices.length() >= 2) plan.append(ZcGePolyline2d(vertices));
}

// A sample point of the old layout: its borehole, or null for a point of
// no borehole.
Zcad::ErrorStatus slReadOldSamplePoint(ZcDbDwgFiler* filer, ZcDbObjectId& boreholeId) {
    // The filer reads in sequence, so the version, type, point and value must be read although
    // they are dropped. Leaving one out would shift each field that follows in the drawing.
    std::uint32_t version = 0;
    std::uint8_t type = 0;
    ZcGePoint2d point;
    double value = 0.0;
    filer->readUInt32(&version);
    filer->readUInt8(&type);
    tqgo::readHardId(filer, boreholeId);
    filer->readPoint2d(&point);
    filer->readDouble(&value);
    // The single reads are not checked one by one; a failure among them shows in the filer's
    // status here.
    return filer->filerStatus();
}

}  // namespace

TqDbGeologySampleLine::TqDbGeologySampleLine() = default;

TqDbGeologySampleLine::~TqDbGeologySampleLine() = default;

CString TqDbGeologySampleLine::objectTypeName() const {
    return L"Линия разреза";
}

Zcad::ErrorStatus TqDbGeologySampleLine::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {111B93C6-6CD2-4AEF-ACCC-9A14163D8C5A}
    *classId = CLSID{0x111B93C6, 0x6CD2, 0x4AEF, {0xAC, 0xCC, 0x9A, 0x14, 0x16, 0x3D, 0x8C, 0x5A}};
    return Zcad::eOk;
}

// ---- References

ZcDbObjectId TqDbGeologySampleLine::geologySiteId() const {
    assertReadEnabled();
    return m_siteId;
}

void TqDbGeologySampleLine::setGeologySiteId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_siteId = id;
    // Must come after the assignment, because updateReferences opens the site through m_siteId.
    updateReferences();
}

ZcDbObjectId TqDbGeologySampleLine::labelStyleId() const {
    assertReadEnabled();
    return m_labelStyleId;
}

void TqDbGeologySampleLine::setLabelStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_labelStyleId = id;
}

ZcDbObjectId TqDbGeologySampleLine::geologyExtendedDataId() const {
    assertReadEnabled();
    return m_extendedDataId;
}

// Stores the link and nothing else. The polyline keeps its former vertices until updateLine is
// called.
void TqDbGeologySampleLine::setGeologyExtendedDataId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_extendedDataId = id;
}

void TqDbGeologySampleLine::updateReferences() {
    const ZcDbObjectId self = objectId();
    // A line not yet in a database has no id the site could list. If the site was set before the
    // line was added to the drawing, updateReferences has to be called again afterwards, or the
    // site will not know the line.
    if (self.isNull()) return;
    ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
    // The site lists each of its lines once.
    if (site.openStatus() == Zcad::eOk) site->sampleLineAppend(self);
}

// ---- Geometry

bool TqDbGeologySampleLine::isValid() const {
    assertReadEnabled();
    // Two vertices make the first segment. A line with fewer has no length, direction or section
    // points, and the methods that need these test this first.
    return m_polyline.numVerts() >= 2;
}

int TqDbGeologySampleLine::vertexCount() const {
    assertReadEnabled();
    return static_cast<int>(m_polyline.numVerts());
}

// The points are appended after whatever the array already holds, so a caller who wants this
// line's points alone passes an empty array. On false the array is unchanged.
bool TqDbGeologySampleLine::getSampleLineForSection(ZcArray<ZcGePoint2d>& points) const {
    if (!isValid()) return false;
    for (unsigned int i = 0; i < m_polyline.numVerts(); ++i) {
        ZcGePoint2d point;
        m_polyline.getPointAt(i, point);
        points.append(point);
    }
    return true;
}

bool TqDbGeologySampleLine::getSampleLineForSection(ZcArray<ZcGePoint3d>& points) const {
    ZcArray<ZcGePoint2d> plan;
    if (!getSampleLineForSection(plan)) return false;
    // The line is a plan line without heights, so each point gets elevation 0.
    for (const ZcGePoint2d& point : plan) points.append(ZcGePoint3d(point.x, point.y, 0.0));
    return true;
}

// The plan is built anew from the polyline on each call, so it cannot go stale after updateLine or
// a transform, but a loop over many points pays for it each time. The answer holds the station in
// x and the offset in y.
ZcGePoint2d TqDbGeologySampleLine::stationOffset(const ZcGePoint2d& point) const {
    assertReadEnabled();
    TqRsAlignmentPlan plan;
    slPlanOf(m_polyline, plan);
    return plan.stationOffset(point);
}

void TqDbGeologySampleLine::stationOffset(const ZcGePoint2d& point, double& station,
                                          double& offset) const {
    const ZcGePoint2d found = stationOffset(point);
    station = found.x;
    offset = found.y;
}

// The inverse of stationOffset, over a plan built in the same way, so that stations mean the same
// in both directions.
ZcGePoint2d TqDbGeologySampleLine::pointLocation(double station, double offset) const {
    assertReadEnabled();
    TqRsAlignmentPlan plan;
    slPlanOf(m_polyline, plan);
    return plan.pointLocation(station, offset);
}

ZcGePoint2d TqDbGeologySampleLine::pointLocation(const ZcGePoint2d& stationOffset) const {
    return pointLocation(stationOffset.x, stationOffset.y);
}

void TqDbGeologySampleLine::updateLine() {
    assertWriteEnabled();
    // The old vertices go before the extended data is opened. If the data does not open, the line
    // is therefore left empty and isValid answers false, rather than keeping an outdated course.
    m_polyline.reset(false, 0);
    ZcDbObjectPointer<TqDbGeologyExtendedData> data(m_extendedDataId, ZcDb::kForRead);
    if (data.openStatus() != Zcad::eOk) return;
    for (int i = 0; i < data->boreholeCount(); ++i) {
        const tqgo::BoreholeRead borehole(data->boreholeId(i));
        // A borehole that does not open is left out and its neighbours are joined directly. Of
        // boreholes at (0, 0), (30, 40), one that does not open, and (60, 80), three vertices
        // remain and the length is 50 + 50 = 100. A vertex index is thus not necessarily a
        // borehole index.
        if (!borehole) continue;
        const ZcGePoint3d at = borehole->position();
        // The current vertex count as the index puts the vertex at the end, so the line runs
        // through the boreholes in the order of the extended data's list. The elevation is
        // dropped.
        m_polyline.addVertexAt(m_polyline.numVerts(), ZcGePoint2d(at.x, at.y), 0.0, -1.0, -1.0);
    }
}

// Adds the plan's elements to model space as ordinary entities. They are new objects on each call
// and are not linked to the line, so they neither follow it nor go away with it.
void TqDbGeologySampleLine::drawTestPlan() {
    assertReadEnabled();
    TqRsAlignmentPlan plan;
    slPlanOf(m_polyline, plan);
    // A line outside a database has none of its own, so the one from tqdbGetDb is used.
    ZcDbDatabase* db = database() ? database() : tqdbGetDb();
    if (!db) return;
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk) return;
    ZcDbBlockTableRecord* space = nullptr;
    const Zcad::ErrorStatus opened = table->getAt(L"*Model_Space", space, ZcDb::kForWrite);
    // The table was needed just to find the record. It is closed before the result is tested, so
    // that the early return below does not leave it open.
    table->close();
    if (opened != Zcad::eOk) return;
    for (int i = 0; i < plan.count(); ++i) {
        ZcDbEntity* entity = plan.at(i)->acadEntity();
        if (!entity) continue;
        entity->setDatabaseDefaults(db);
        ZcDbObjectId id;
        // Until the append succeeds the entity belongs to this loop and must be deleted on
        // failure. Afterwards the database owns it, and it must be closed and not deleted.
        if (space->appendZcDbEntity(id, entity) != Zcad::eOk) {
            delete entity;
            continue;
        }
        entity->close();
    }
    space->close();
}

double TqDbGeologySampleLine::length() const {
    assertReadEnabled();
    if (!isValid()) return 0.0;
    double end = 0.0, distance = 0.0;
    // The distance at the last parameter is the whole length. For vertices (0, 0), (3, 4) and (3,
    // 10) the end parameter is 2 and the distance there is 5 + 6 = 11.
    m_polyline.getEndParam(end);
    return m_polyline.getDistAtParam(end, distance) == Zcad::eOk ? distance : 0.0;
}

namespace {

// The plan point of the polyline at a parameter; (0, 0) where there is none.
ZcGePoint2d slPointAtParam(const ZcDbPolyline& polyline, double param) {
    ZcGePoint3d point;
    if (polyline.getPointAtParam(param, point) != Zcad::eOk) return ZcGePoint2d();
    return ZcGePoint2d(point.x, point.y);
}

// The derivative is returned without its z and is not normalized, so a caller who needs a unit
// vector must normalize it. The X axis stands in when the polyline gives no derivative.
ZcGeVector2d slDirectionAtParam(const ZcDbPolyline& polyline, double param) {
    ZcGeVector3d deriv;
    if (polyline.getFirstDeriv(param, deriv) != Zcad::eOk) return ZcGeVector2d::kXAxis;
    return ZcGeVector2d(deriv.x, deriv.y);
}

// The parameter of the start (0), middle (1) or end (2) of the polyline.
double slParamOf(const ZcDbPolyline& polyline, int which) {
    // The middle is taken by parameter and not by length, and each segment spans 1 of the
    // parameter. With three vertices the end is 2 and the middle is 1, the second vertex, even if
    // the segments are 10 and 90 long. With four vertices it is 1.5, halfway along the second
    // segment.
    double end = 0.0;
    polyline.getEndParam(end);
    return which == 0 ? 0.0 : which == 1 ? end * 0.5 : end;
}

}  // namespace

// An invalid line answers (0, 0), which can also be a real point, so a caller who must tell them
// apart asks isValid first. The middle and end points behave alike.
ZcGePoint2d TqDbGeologySampleLine::startPoint() const {
    return isValid() ? slPointAtParam(m_polyline, slParamOf(m_polyline, 0)) : ZcGePoint2d();
}

ZcGePoint2d TqDbGeologySampleLine::middlePoint() const {
    return isValid() ? slPointAtParam(m_polyline, slParamOf(m_polyline, 1)) : ZcGePoint2d();
}

ZcGePoint2d TqDbGeologySampleLine::endPoint() const {
    return isValid() ? slPointAtParam(m_polyline, slParamOf(m_polyline, 2)) : ZcGePoint2d();
}

// A line without a segment answers the X axis and not a zero vector, so the caller still has a
// direction to work with. The other two directions do the same.
ZcGeVector2d TqDbGeologySampleLine::startDirection() const {
    return isValid() ? slDirectionAtParam(m_polyline, slParamOf(m_polyline, 0))
                     : ZcGeVector2d::kXAxis;
}

ZcGeVector2d TqDbGeologySampleLine::middleDirection() const {
    return isValid() ? slDirectionAtParam(m_polyline, slParamOf(m_polyline, 1))
                     : ZcGeVector2d::kXAxis;
}

ZcGeVector2d TqDbGeologySampleLine::endDirection() const {
    return isValid() ? slDirectionAtParam(m_polyline, slParamOf(m_polyline, 2))
                     : ZcGeVector2d::kXAxis;
}

bool TqDbGeologySampleLine::splitName(CString& first, CString& second) const {
    const CString whole = name();
    // The name is cut at its first dash: "1-2-3" gives "1" and "2-3", and "-5" gives an empty
    // first part and "5". Without a dash both strings keep what the caller had in them.
    const int dash = whole.Find(L'-');
    if (dash < 0) return false;
    first = whole.Left(dash);
    second = whole.Mid(dash + 1);
    return true;
}

// ---- Curve operations: those of the polyline

bool TqDbGeologySampleLine::isClosed() const {
    // The access check, here and in the methods below, is made on the line, since that is the
    // object the caller opened; the polyline is a plain member and is not opened on its own.
    assertReadEnabled();
    return m_polyline.isClosed();
}

bool TqDbGeologySampleLine::isPeriodic() const {
    assertReadEnabled();
    return m_polyline.isPeriodic();
}

Zcad::ErrorStatus TqDbGeologySampleLine::getStartParam(double& param) const {
    assertReadEnabled();
    return m_polyline.getStartParam(param);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getEndParam(double& param) const {
    assertReadEnabled();
    return m_polyline.getEndParam(param);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_polyline.getStartPoint(point);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_polyline.getEndPoint(point);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getPointAtParam(double param, ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_polyline.getPointAtParam(param, point);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getParamAtPoint(const ZcGePoint3d& point,
                                                         double& param) const {
    assertReadEnabled();
    return m_polyline.getParamAtPoint(point, param);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getDistAtParam(double param, double& dist) const {
    assertReadEnabled();
    return m_polyline.getDistAtParam(param, dist);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    return m_polyline.getParamAtDist(dist, param);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getDistAtPoint(const ZcGePoint3d& point,
                                                        double& dist) const {
    assertReadEnabled();
    return m_polyline.getDistAtPoint(point, dist);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getPointAtDist(double dist, ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_polyline.getPointAtDist(dist, point);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getFirstDeriv(const ZcGePoint3d& point,
                                                       ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_polyline.getFirstDeriv(point, deriv);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_polyline.getFirstDeriv(param, deriv);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getSecondDeriv(const ZcGePoint3d& point,
                                                        ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_polyline.getSecondDeriv(point, deriv);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getSecondDeriv(double param, ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_polyline.getSecondDeriv(param, deriv);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                           const ZcGeVector3d& direction,
                                                           ZcGePoint3d& pointOnCurve,
                                                           bool extend) const {
    assertReadEnabled();
    return m_polyline.getClosestPointTo(givenPoint, direction, pointOnCurve, extend);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                           ZcGePoint3d& pointOnCurve,
                                                           bool extend) const {
    assertReadEnabled();
    return m_polyline.getClosestPointTo(givenPoint, pointOnCurve, extend);
}

// On success the projected curve is a new object which the caller owns. It comes from the
// polyline, so it has no site, views or extended data.
Zcad::ErrorStatus TqDbGeologySampleLine::getOrthoProjectedCurve(const ZcGePlane& plane,
                                                                ZcDbCurve*& projectedCurve) const {
    assertReadEnabled();
    return m_polyline.getOrthoProjectedCurve(plane, projectedCurve);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getProjectedCurve(const ZcGePlane& plane,
                                                           const ZcGeVector3d& projectionDirection,
                                                           ZcDbCurve*& projectedCurve) const {
    assertReadEnabled();
    return m_polyline.getProjectedCurve(plane, projectionDirection, projectedCurve);
}

namespace {

// The curve operations that answer success or failure only.
Zcad::ErrorStatus slSucceeded(Zcad::ErrorStatus es) {
    // The polyline's own error code is lost: whatever the failure was, the caller gets status 1.
    // Callers should compare with eOk and not look for a particular error.
    return es == Zcad::eOk ? Zcad::eOk : static_cast<Zcad::ErrorStatus>(1);
}

}  // namespace

// The array receives pointers to new curves, which the caller must add to a database or delete.
Zcad::ErrorStatus TqDbGeologySampleLine::getOffsetCurves(double offsetDist,
                                                         ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    return slSucceeded(m_polyline.getOffsetCurves(offsetDist, offsetCurves));
}

Zcad::ErrorStatus TqDbGeologySampleLine::getSpline(ZcDbSpline*& spline) const {
    assertReadEnabled();
    return m_polyline.getSpline(spline);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getSplitCurves(const ZcGePoint3dArray& points,
                                                        ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    return slSucceeded(m_polyline.getSplitCurves(points, curveSegments));
}

Zcad::ErrorStatus TqDbGeologySampleLine::getSplitCurves(const ZcGeDoubleArray& params,
                                                        ZcDbVoidPtrArray& curveSegments) const {
    assertReadEnabled();
    return slSucceeded(m_polyline.getSplitCurves(params, curveSegments));
}

// The write check on the line itself is what records the change for undo and saving; the member
// polyline cannot do that for it. The extension does not touch the borehole list, so the next
// updateLine discards it.
Zcad::ErrorStatus TqDbGeologySampleLine::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    return m_polyline.extend(extendStart, toPoint);
}

Zcad::ErrorStatus TqDbGeologySampleLine::extend(double newParam) {
    assertWriteEnabled();
    return m_polyline.extend(newParam);
}

Zcad::ErrorStatus TqDbGeologySampleLine::getArea(double& area) const {
    assertReadEnabled();
    return m_polyline.getArea(area);
}

// ---- Entity questions: those of the polyline

bool TqDbGeologySampleLine::isPlanar() const {
    assertReadEnabled();
    return m_polyline.isPlanar();
}

Zcad::ErrorStatus TqDbGeologySampleLine::getPlane(ZcGePlane& plane,
                                                  ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    return m_polyline.getPlane(plane, planarity);
}

Zcad::ErrorStatus TqDbGeologySampleLine::subGetEcs(ZcGeMatrix3d& retVal) const {
    assertReadEnabled();
    return m_polyline.getEcs(retVal);
}

Zcad::ErrorStatus TqDbGeologySampleLine::subGetOsnapPoints(
    ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    return m_polyline.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                     snapPoints, geomIds);
}

// Moves the polyline but not the boreholes, so the next updateLine puts the line back through the
// boreholes' positions.
Zcad::ErrorStatus TqDbGeologySampleLine::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    return m_polyline.transformBy(xform);
}

// The copy is made by the polyline, so the entity returned is a polyline and not another section
// line with links to a site and views.
Zcad::ErrorStatus TqDbGeologySampleLine::subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                               ZcDbEntity*& ent) const {
    assertReadEnabled();
    return m_polyline.getTransformedCopy(xform, ent);
}

Zcad::ErrorStatus TqDbGeologySampleLine::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    return m_polyline.getGeomExtents(extents);
}

Zcad::ErrorStatus TqDbGeologySampleLine::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& subPath, ZcArray<ZcGsMarker>& gsMarkers) const {
    assertReadEnabled();
    return m_polyline.getGsMarkersAtSubentPath(subPath, gsMarkers);
}

Zcad::ErrorStatus TqDbGeologySampleLine::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker gsMark, const ZcGePoint3d& pickPoint,
    const ZcGeMatrix3d& viewXform, int& numPaths, ZcDbFullSubentPath*& subentPaths, int numInserts,
    ZcDbObjectId* entAndInsertStack) const {
    assertReadEnabled();
    return m_polyline.getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths,
                                               subentPaths, numInserts, entAndInsertStack);
}

ZcDbEntity* TqDbGeologySampleLine::subSubentPtr(const ZcDbFullSubentPath& id) const {
    assertReadEnabled();
    return m_polyline.subentPtr(id);
}

Zcad::ErrorStatus TqDbGeologySampleLine::subIntersectWith(const ZcDbEntity* ent,
                                                          ZcDb::Intersect intType,
                                                          ZcGePoint3dArray& points,
                                                          ZcGsMarker thisGsMarker,
                                                          ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_polyline.intersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
}

Zcad::ErrorStatus TqDbGeologySampleLine::subIntersectWith(
    const ZcDbEntity* ent, ZcDb::Intersect intType, const ZcGePlane& projPlane,
    ZcGePoint3dArray& points, ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_polyline.intersectWith(ent, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

Zcad::ErrorStatus TqDbGeologySampleLine::subBoundingBoxIntersectWith(
    const ZcDbEntity* ent, ZcDb::Intersect intType, ZcGePoint3dArray& points,
    ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_polyline.boundingBoxIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
}

Zcad::ErrorStatus TqDbGeologySampleLine::subBoundingBoxIntersectWith(
    const ZcDbEntity* ent, ZcDb::Intersect intType, const ZcGePlane& projPlane,
    ZcGePoint3dArray& points, ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return m_polyline.boundingBoxIntersectWith(ent, intType, projPlane, points, thisGsMarker,
                                               otherGsMarker);
}

// ---- Grips: none

Zcad::ErrorStatus TqDbGeologySampleLine::subGetGripPoints(ZcGePoint3dArray&, ZcDbIntArray&,
                                                          ZcDbIntArray&) const {
    // Success with nothing appended means that the line offers no grips. The vertices follow from
    // the boreholes, and a dragged one would be lost at the next updateLine.
    assertReadEnabled();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologySampleLine::subMoveGripPointsAt(const ZcDbIntArray&,
                                                             const ZcGeVector3d&) {
    return Zcad::eOk;
}

// ---- Views

int TqDbGeologySampleLine::viewCount() const {
    assertReadEnabled();
    return m_views.length();
}

// An index outside the list gives a null id, which the opening overload below relies on in place
// of a range check of its own.
ZcDbObjectId TqDbGeologySampleLine::viewAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_views.length() ? m_views[index] : ZcDbObjectId();
}

// The caller must close the view it gets. Null stands alike for a bad index, an empty entry and a
// view that does not open in the given mode.
TqDbGeologySectionView* TqDbGeologySampleLine::viewAt(int index, ZcDb::OpenMode mode) const {
    const ZcDbObjectId id = viewAt(index);
    if (id.isNull()) return nullptr;
    TqDbGeologySectionView* view = nullptr;
    return zcdbOpenObject(view, id, mode) == Zcad::eOk ? view : nullptr;
}

void TqDbGeologySampleLine::viewAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // Keeps a view from being listed twice, so linking it again, for example after an unerase,
    // does no harm.
    if (m_views.find(id) < 0) m_views.append(id);
}

void TqDbGeologySampleLine::viewRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int index = m_views.find(id);
    if (index >= 0) m_views.removeAt(index);
}

// Drops the links and leaves the views themselves in the drawing.
void TqDbGeologySampleLine::viewRemoveAll() {
    assertWriteEnabled();
    m_views.setLogicalLength(0);
}

void TqDbGeologySampleLine::viewGetObjectIdArray(ZcArray<ZcDbObjectId>& ids) const {
    assertReadEnabled();
    ids = m_views;
}

bool TqDbGeologySampleLine::viewIsNameExist(const CString& name) const {
    assertReadEnabled();
    // Names are compared by their wc::nameKey and not by their raw text, so two names with the
    // same key count as one. The key of the wanted name is made once, before the loop.
    const std::wstring key = wc::nameKey(name.GetString());
    for (const ZcDbObjectId& id : m_views) {
        if (id.isNull()) continue;
        ZcDbObjectPointer<TqDbStyleEntity> view(id, ZcDb::kForRead);
        // A view that does not open, such as an erased one, does not keep its name occupied.
        if (view.openStatus() == Zcad::eOk && wc::nameKey(view->name().GetString()) == key)
            return true;
    }
    return false;
}

CString TqDbGeologySampleLine::viewNextName(const CString& baseName) const {
    if (!viewIsNameExist(baseName)) return baseName;
    CString candidate;
    for (int counter = 1; counter <= kViewNameCounterLast; ++counter) {
        // Each try starts again from the base name, so the suffixes do not pile up. If "A" and "A
        // (1)" are taken, the answer is "A (2)". The search ends at kViewNameCounterLast and then
        // returns the last candidate tried.
        candidate = baseName;
        candidate.AppendFormat(L" (%d)", counter);
        if (!viewIsNameExist(candidate)) break;
    }
    return candidate;
}

void TqDbGeologySampleLine::viewUpdateAll() {
    assertReadEnabled();
    for (const ZcDbObjectId& id : m_views) {
        // Marking the graphics as modified changes the view's state, so the view is opened for
        // write although the line itself need only be open for read. Views that do not open are
        // passed over.
        ZcDbObjectPointer<TqDbGeologySectionView> view(id, ZcDb::kForWrite);
        if (view.openStatus() == Zcad::eOk) view->recordGraphicsModified();
    }
}

bool TqDbGeologySampleLine::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    // The array is emptied before the kind is tested, so a false answer comes with an empty array,
    // be it for another kind or for a line without views.
    ids.setLogicalLength(0);
    if (kind != kSampleLineChildViews) return false;
    viewGetObjectIdArray(ids);
    return !ids.isEmpty();
}

const TqDbGeologySampleLine::OldSectionData* TqDbGeologySampleLine::oldSectionData() const {
    assertReadEnabled();
    // The pointer leads into this object. It must not be used after the line is closed, read again
    // or cleared by clearOldSectionData. Null means that no old data is waiting.
    return m_hasOldData ? &m_oldData : nullptr;
}

void TqDbGeologySampleLine::clearOldSectionData() {
    assertWriteEnabled();
    m_hasOldData = false;
    m_oldData = OldSectionData();
}

// ---- Erasing

Zcad::ErrorStatus TqDbGeologySampleLine::subErase(bool erasing) {
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    // During an undo the site, the extended data and the views are restored from their own undo
    // records, so changing them here as well would interfere with that.
    if (es != Zcad::eOk || isUndoing()) return es;
    const ZcDbObjectId self = objectId();
    // When the site itself is erasing the line, it is the recorded parent and is left alone, so
    // that its list is not changed from here in the middle of its own work.
    if (m_siteId != idParenForErase()) {
        // An unerased line is the site's again, as it was before.
        ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
        if (site.openStatus() == Zcad::eOk) {
            if (erasing)
                site->sampleLineRemove(self);
            else
                site->sampleLineAppend(self);
        }
    }
    // The ids are gathered in a separate array, so a change to the line's view list while its
    // members are being erased cannot disturb the loop.
    ZcDbObjectIdArray along;
    along.append(m_extendedDataId);
    along.append(m_views);
    for (const ZcDbObjectId& id : along) {
        // An unerase has to find objects that are still erased, so they are opened with erased
        // ones allowed. When erasing, those already gone simply do not open.
        ZcDbObjectPointer<TqDbStyleEntity> entity(id, ZcDb::kForWrite, !erasing);
        // An object already in the wanted state is skipped, for example a view that is not erased
        // when the line is unerased.
        if (entity.openStatus() != Zcad::eOk || entity->isErased() == erasing) continue;
        // The mark tells the object that this line is behind the erase, as the test against the
        // site above does for the line. It is taken off right afterwards, so that a later erase of
        // the object alone is not mistaken for one led by the line.
        entity->setParentForErase(this);
        entity->erase(erasing);
        entity->resetParentForErase();
    }
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbGeologySampleLine::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The order of the fields is the file format, and dwgInFields must read them in the same
    // order. Waiting old section data is not written, so it has to be converted before the drawing
    // is saved.
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeHardPointerId(ZcDbHardPointerId(m_siteId));
    // The count tells the reader whether a polyline follows. A line with one vertex writes 1 and
    // no polyline, and so comes back empty; with three it writes 3 and then the polyline.
    filer->writeUInt32(m_polyline.numVerts());
    if (m_polyline.numVerts() > 1) m_polyline.dwgOutFields(filer);
    tqgo::writeHardIds(filer, m_views);
    filer->writeHardPointerId(ZcDbHardPointerId(m_labelStyleId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_extendedDataId));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySampleLine::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Reading can also fill an object that already has contents, as in an undo, so the former
    // state is cleared first. The extended data link has to be cleared here because the older
    // layout holds no value for it.
    m_polyline.reset(false, 0);
    m_extendedDataId.setNull();
    m_hasOldData = false;
    m_oldData = OldSectionData();
    tqgo::readHardId(filer, m_siteId);
    std::uint32_t vertices = 0;
    filer->readUInt32(&vertices);
    // The same test as in dwgOutFields. If the two differed, the fields after the polyline would
    // be read from the wrong place.
    if (vertices > 1 && (es = m_polyline.dwgInFields(filer)) != Zcad::eOk) return es;
    if (version >= 4) {
        tqgo::readHardIds(filer, m_views);
        tqgo::readHardId(filer, m_labelStyleId);
        tqgo::readHardId(filer, m_extendedDataId);
        return filer->filerStatus();
    }
    // The older layout kept the section data in the line: its sample
    // points' boreholes, the section, the kind and id of the sample object,
    // the alignment's profile and, from version 2, the surface and, from 3,
    // the recalculation flag. They wait here for the load's conversion.
    OldSectionData old;
    es = tqbsReadList(filer, [&] {
        ZcDbObjectId boreholeId;
        const Zcad::ErrorStatus read = slReadOldSamplePoint(filer, boreholeId);
        // Points without a borehole are read but not kept, so the list holds just the boreholes,
        // in the order of the sample points.
        if (read == Zcad::eOk && !boreholeId.isNull()) old.boreholeIds.append(boreholeId);
        return read;
    });
    if (es != Zcad::eOk) return es;
    tqgo::readHardId(filer, old.sectionId);
    tqgo::readHardIds(filer, m_views);
    tqgo::readHardId(filer, m_labelStyleId);
    filer->readInt32(&old.sampleObjectType);
    tqgo::readHardId(filer, old.sampleObjectId);
    tqgo::readHardId(filer, old.alignmentProfileId);
    // The plan is read to bring the filer past it and is then dropped, as stationOffset and
    // pointLocation build theirs from the polyline.
    TqRsAlignmentPlan plan;
    if ((es = plan.dwgInFields(filer)) != Zcad::eOk) return es;
    // A drawing of version 1 ends before both fields, version 2 has the surface name and version 3
    // the flag as well. What is not read keeps the defaults of OldSectionData.
    if (version >= 2) tqgo::readText(filer, old.surfaceName);
    if (version >= 3) filer->readBool(&old.isNeedRecalculateSection);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The data is handed over once everything has been read without error. After a failed read the
    // flag is still false, and oldSectionData does not offer a half-filled record.
    m_oldData = old;
    m_hasOldData = true;
    return Zcad::eOk;
}
