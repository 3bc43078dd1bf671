// What the sample line answers about its geometry: its container and
// alignment, its ends and directions, distances along it, and the host's
// geometry questions through its mirror polyline.
#include <cmath>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbxline.h"
#include "zrx/ge/zcgeplane.h"

namespace {

// Unset stations are given as -1e20 and tested against -1e19, so no exact comparison of doubles is
// needed: -1e20 counts as unset, -500 does not.
bool lineStationUnset(double station) {
    return station <= -1e19;
}

// The line points as a plan whose stations run from the left end.
TqRsAlignmentPlan linePlanOf(const ZcGePoint2dArray& points) {
    // For points (0,0), (10,0), (10,5) the plan starts at station 0 at the first point and ends at
    // 15. It is built afresh on each call, so it cannot lag behind the line points.
    TqRsAlignmentPlan plan;
    ZcGePolyline2d polyline(points);
    plan.append(polyline);
    return plan;
}

}  // namespace

// The container comes back open in the given mode and the caller must close it. Null means it
// could not be opened.
TqDbSections* TqDbSampleLine::sections(ZcDb::OpenMode mode) const {
    assertReadEnabled();
    TqDbSections* container = nullptr;
    if (zcdbOpenObject(container, m_sectionsId, mode) != Zcad::eOk) return nullptr;
    return container;
}

// The container is opened for read only long enough to reach the alignment. The alignment returned
// is still open in the mode asked for, and the caller closes it.
TqDbAlignment* TqDbSampleLine::alignment(ZcDb::OpenMode mode) const {
    TqDbSections* container = sections(ZcDb::kForRead);
    if (!container) return nullptr;
    TqDbAlignment* opened = container->alignment(mode);
    container->close();
    return opened;
}

ZcDbObjectId TqDbSampleLine::alignmentId() const {
    TqDbSections* container = sections(ZcDb::kForRead);
    if (!container) return ZcDbObjectId::kNull;
    const ZcDbObjectId id = container->alignmentId();
    container->close();
    return id;
}

// A line that is not valid or has no points answers (0,0), which looks the same as a real end at
// the origin. Check validity first where that matters.
ZcGePoint2d TqDbSampleLine::startPoint() const {
    assertReadEnabled();
    return m_valid && !m_linePoints.isEmpty() ? m_linePoints.first() : ZcGePoint2d(0, 0);
}

ZcGePoint2d TqDbSampleLine::endPoint() const {
    assertReadEnabled();
    return m_valid && !m_linePoints.isEmpty() ? m_linePoints.last() : ZcGePoint2d(0, 0);
}

// On false the station is left untouched. True only means that there was a line to measure on: the
// station can still be the unset value, which callers such as pointOffset() have to test for.
bool TqDbSampleLine::linePlanStation(const ZcGePoint2d& point, double& station) const {
    if (!m_valid || m_linePoints.length() < 2) return false;
    station = linePlanOf(m_linePoints).stationOffset(point).x;
    return true;
}

// The X axis stands in when there are fewer than two points, so callers get a unit vector to work
// with.
ZcGeVector2d TqDbSampleLine::startDirection() const {
    assertReadEnabled();
    if (!m_valid || m_linePoints.length() < 2) return ZcGeVector2d::kXAxis;
    return linePlanOf(m_linePoints).direction(0.0);
}

ZcGeVector2d TqDbSampleLine::middleDirection() const {
    assertReadEnabled();
    double station = 0.0;
    if (!linePlanStation(m_coordinate, station)) return ZcGeVector2d::kXAxis;
    return linePlanOf(m_linePoints).direction(station);
}

ZcGeVector2d TqDbSampleLine::endDirection() const {
    assertReadEnabled();
    if (!m_valid || m_linePoints.length() < 2) return ZcGeVector2d::kXAxis;
    const TqRsAlignmentPlan plan = linePlanOf(m_linePoints);
    return plan.direction(plan.endStation());
}

double TqDbSampleLine::leftOffset() const {
    assertReadEnabled();
    double station = 0.0;
    if (!linePlanStation(m_coordinate, station) || lineStationUnset(station)) return 0.0;
    return -station;
}

double TqDbSampleLine::rightOffset() const {
    assertReadEnabled();
    double station = 0.0;
    if (!linePlanStation(m_coordinate, station)) return 0.0;
    // In the same example the end station is 30, so the right offset is 30 - 12 = 18.
    return std::fabs(linePlanOf(m_linePoints).endStation() - station);
}

double TqDbSampleLine::width() const {
    // The left offset is negative, so subtracting it adds both sides: 18 - (-12) = 30.
    return rightOffset() - leftOffset();
}

bool TqDbSampleLine::getSampleLineForSection(ZcGePoint2dArray& points) const {
    assertReadEnabled();
    if (!m_valid) return false;
    points = m_linePoints;
    return true;
}

bool TqDbSampleLine::getSampleLineForSection(ZcGePoint3dArray& points) const {
    assertReadEnabled();
    if (!m_valid) return false;
    // The caller's array is emptied first, but only once the line is known to be valid; on false
    // its old content remains.
    points.setLogicalLength(0);
    for (int i = 0; i < m_linePoints.length(); ++i)
        points.append(ZcGePoint3d(m_linePoints[i].x, m_linePoints[i].y, 0.0));
    return true;
}

bool TqDbSampleLine::getSampleLineForSection(ZcGePolyline2d& polyline) const {
    assertReadEnabled();
    if (!m_valid) return false;
    polyline = ZcGePolyline2d(m_linePoints);
    return true;
}

// These are the vertices the user gave, not the line points that the other geometry answers are
// built on, and m_valid is not consulted.
ZcGePolyline2d TqDbSampleLine::polyline() const {
    assertReadEnabled();
    return ZcGePolyline2d(m_userPolyline);
}

// The offset counts from the station point, positive towards the right end. With that point at 12
// along the line, offset 5 gives the point at 17 and offset -12 gives the left end.
ZcGePoint2d TqDbSampleLine::pointLocation(double offset) const {
    assertReadEnabled();
    double station = 0.0;
    if (!linePlanStation(m_coordinate, station)) return ZcGePoint2d(-1e20, -1e20);
    return linePlanOf(m_linePoints).pointLocation(station + offset, 0.0);
}

// The reverse of pointLocation() for points on the line: a point at station 17 with the station
// point at 12 gives 5. A result of -1e20 means that no offset was found.
double TqDbSampleLine::pointOffset(const ZcGePoint2d& point) const {
    assertReadEnabled();
    double middle = 0.0;
    if (!linePlanStation(m_coordinate, middle)) return -1e20;
    const double station = linePlanOf(m_linePoints).stationOffset(point).x;
    return lineStationUnset(station) ? -1e20 : station - middle;
}

bool TqDbSampleLine::getProjection(const ZcGePoint3d& point, double& offset) const {
    // The output is set to unset before anything can fail, so a caller that ignores the result
    // does not go on with an old offset.
    offset = -1e20;
    const double at = pointOffset(ZcGePoint2d(point.x, point.y));
    if (lineStationUnset(at)) return false;
    offset = at;
    return true;
}

// Works in two steps: crossings are found in plan against the mirror, then each is given an
// elevation. Results are appended to points as (offset, elevation), and the array is not cleared,
// so several curves can be gathered into one.
bool TqDbSampleLine::getProjection(const ZcDbCurve* curve, ZcGePoint2dArray& points) const {
    assertReadEnabled();
    if (!curve) return false;
    // A network crosses by its plan polyline and answers its own elevation.
    const TqDbNet* network = TqDbNet::desc() && curve->isA() == TqDbNet::desc()
                                 ? static_cast<const TqDbNet*>(curve)
                                 : nullptr;
    // Both branches are cast to ZcDbEntity because the conditional operator needs one common
    // pointer type.
    const ZcDbEntity* crossing = network ? static_cast<const ZcDbEntity*>(network->polyline())
                                         : static_cast<const ZcDbEntity*>(curve);
    ZcGePoint3dArray crossings;
    // Projecting on the XY plane lets a curve at any height cross the mirror; a true 3D
    // intersection would miss one that passes above or below it.
    if (m_mirror.intersectWith(crossing, ZcDb::kOnBothOperands, ZcGePlane::kXYPlane, crossings) !=
            Zcad::eOk ||
        crossings.isEmpty())
        return false;
    bool appended = false;
    for (int i = 0; i < crossings.length(); ++i) {
        double offset = 0.0;
        if (!getProjection(crossings[i], offset)) continue;
        double elevation = 0.0;
        if (network) {
            if (!network->getZInPoint(ZcGePoint2d(crossings[i].x, crossings[i].y), elevation))
                continue;
        } else {
            // The elevation comes from an infinite vertical line through the crossing. This second
            // intersection is in 3D, and its first hit gives z, so a curve met more than once at
            // that spot yields one point.
            ZcDbXline vertical;
            vertical.setBasePoint(crossings[i]);
            vertical.setUnitDir(ZcGeVector3d::kZAxis);
            ZcGePoint3dArray met;
            if (curve->intersectWith(&vertical, ZcDb::kOnBothOperands, met) != Zcad::eOk ||
                met.isEmpty())
                continue;
            elevation = met[0].z;
        }
        points.append(ZcGePoint2d(offset, elevation));
        appended = true;
    }
    return appended;
}

bool TqDbSampleLine::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    if (!m_valid) return false;
    // The new polyline is not added to a database here; it passes to the caller through the array.
    // A bulge of 0 keeps each segment straight.
    auto* polyline = new ZcDbPolyline();
    for (int i = 0; i < m_linePoints.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), m_linePoints[i], 0.0, -1.0, -1.0);
    entities.append(polyline);
    return true;
}

Zcad::ErrorStatus TqDbSampleLine::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    return m_mirror.transformBy(xform);
}

Zcad::ErrorStatus TqDbSampleLine::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    // A line of a project shows only while its project is the active one.
    if (hasProject()) {
        int active = 0;
        GUID project{};
        tqutGetProjectData(active, project);
        if (!active || project != projectGUID() || isErasedFromProject())
            return Zcad::eNotImplementedYet;
    }
    return m_mirror.getGeomExtents(extents);
}

Zcad::ErrorStatus TqDbSampleLine::subGetOsnapPoints(
    ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // The insertion snap is the station point, which need not be a vertex of the mirror, so it is
    // answered here. The other modes go to the mirror.
    if (osnapMode == ZcDb::kOsModeIns) {
        snapPoints.append(ZcGePoint3d(m_coordinate.x, m_coordinate.y, 0.0));
        return Zcad::eOk;
    }
    return m_mirror.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                   snapPoints, geomIds);
}
