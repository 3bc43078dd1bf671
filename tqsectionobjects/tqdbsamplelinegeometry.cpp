// What the sample line answers about its geometry: its container and
// alignment, its ends and directions, distances along it, and the host's
// geometry questions through its mirror polyline.
#include <cmath>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbopen.h"

namespace {

// Tests for the -1e20 that stands for no station. The limit of -1e19 avoids an exact comparison of
// doubles: -1e20 counts as unset, -35.0 as a real station.
bool lineStationUnset(double station) {
    return station <= -1e19;
}

// The line points as a plan whose stations run from the left end.
TqRsAlignmentPlan linePlanOf(const ZcGePoint2dArray& points) {
    TqRsAlignmentPlan plan;
    ZcGePolyline2d polyline(points);
    plan.append(polyline);
    return plan;
}

}  // namespace

// Hands the container back open in the given mode, and the caller has to close it; null when it
// can't be opened.
TqDbSections* TqDbSampleLine::sections(ZcDb::OpenMode mode) const {
    assertReadEnabled();
    TqDbSections* container = nullptr;
    if (zcdbOpenObject(container, m_sectionsId, mode) != Zcad::eOk) return nullptr;
    return container;
}

TqDbAlignment* TqDbSampleLine::alignment(ZcDb::OpenMode mode) const {
    TqDbSections* container = sections(ZcDb::kForRead);
    if (!container) return nullptr;
    // The mode applies to the alignment only. The container, opened here for reading, is closed
    // before returning, while the alignment stays open for the caller to close.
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

// The origin stands in when the line is not valid or has no points.
ZcGePoint2d TqDbSampleLine::startPoint() const {
    assertReadEnabled();
    return m_valid && !m_linePoints.isEmpty() ? m_linePoints.first() : ZcGePoint2d(0, 0);
}

ZcGePoint2d TqDbSampleLine::endPoint() const {
    assertReadEnabled();
    return m_valid && !m_linePoints.isEmpty() ? m_linePoints.last() : ZcGePoint2d(0, 0);
}

// Gives the distance of the point along the line, from its left end. With fewer than two points
// there is no direction to measure along, so it answers false and leaves station untouched. The
// read check is left to the callers.
bool TqDbSampleLine::linePlanStation(const ZcGePoint2d& point, double& station) const {
    if (!m_valid || m_linePoints.length() < 2) return false;
    station = linePlanOf(m_linePoints).stationOffset(point).x;
    return true;
}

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
    return std::fabs(linePlanOf(m_linePoints).endStation() - station);
}

double TqDbSampleLine::width() const {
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

// Built from m_userPolyline, not from the m_linePoints that the offsets are measured on, and
// without the validity test.
ZcGePolyline2d TqDbSampleLine::polyline() const {
    assertReadEnabled();
    return ZcGePolyline2d(m_userPolyline);
}

ZcGePoint2d TqDbSampleLine::pointLocation(double offset) const {
    assertReadEnabled();
    double station = 0.0;
    if (!linePlanStation(m_coordinate, station)) return ZcGePoint2d(-1e20, -1e20);
    // Offsets count from m_coordinate and plan stations from the left end, hence the sum: with the
    // point at station 12, offset -5 lands at station 7.
    return linePlanOf(m_linePoints).pointLocation(station + offset, 0.0);
}

double TqDbSampleLine::pointOffset(const ZcGePoint2d& point) const {
    assertReadEnabled();
    double middle = 0.0;
    if (!linePlanStation(m_coordinate, middle)) return -1e20;
    const double station = linePlanOf(m_linePoints).stationOffset(point).x;
    return lineStationUnset(station) ? -1e20 : station - middle;
}

bool TqDbSampleLine::getProjection(const ZcGePoint3d& point, double& offset) const {
    offset = -1e20;
    const double at = pointOffset(ZcGePoint2d(point.x, point.y));
    // pointOffset answers -1e20 both for a line without a usable plan and for a point without a
    // station, so this one test covers both.
    if (lineStationUnset(at)) return false;
    offset = at;
    return true;
}

bool TqDbSampleLine::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    if (!m_valid) return false;
    // The new entity goes to the caller through the array and is not deleted here; zero bulges
    // make its segments straight.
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
        // No extents are given when no project is active, another one is, or the line is erased
        // from its own; a line without a project skips the test.
        int active = 0;
        GUID project{};
        tqutGetProjectData(active, project);
        if (!active || project != projectGUID() || isErasedFromProject())
            return Zcad::eNotImplementedYet;
    }
    return m_mirror.getGeomExtents(extents);
}
