// What a target answers at a station: offsets of alignments and curves,
// heights of profiles and 3D curves, and surface sections.
#include <cmath>
#include <algorithm>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentity.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgeplane.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

// The section direction: the plane's normal turned +90 degrees about Z.
ZcGeVector3d sectionDirection(const ZcGePlane& plane) {
    // A normal of (1, 0, 0) gives the direction (0, 1, 0). z is carried over unturned, so a
    // vertical normal leaves no plan direction, which getOffset tests for before it measures.
    const ZcGeVector3d normal = plane.normal();
    return ZcGeVector3d(-normal.y, normal.x, normal.z);
}

// The plan distance from the base to the point, negative when the point
// lies more than 90 degrees off the section direction.
double signedOffset(const ZcGePoint2d& base, const ZcGePoint2d& point,
                    const ZcGeVector2d& direction) {
    const ZcGeVector2d toPoint = point - base;
    const double distance = toPoint.length();
    // The length is the full plan distance and the dot product gives only its sign, so direction
    // need not be of unit length. From (0, 0) along (0, 1) the point (0, -4) answers -4; a point
    // exactly square to the direction counts as positive.
    return toPoint.dotProduct(direction) < 0.0 ? -distance : distance;
}

ZcGePoint2d plan(const ZcGePoint3d& point) {
    return ZcGePoint2d(point.x, point.y);
}

// The curves whose heights a target measures.
bool isHeightCurve(const ZcDbObject* object) {
    return object->isKindOf(ZcDb3dPolyline::desc()) || object->isKindOf(TqDbPolyline::desc()) ||
           object->isKindOf(TqDb3dPolyline::desc()) || object->isKindOf(TqDbNet::desc());
}

// The curves whose vertices are stations where an offset changes.
bool isVertexCurve(const ZcDbObject* object) {
    // ZcDbPolyline and ZcDb2dPolyline can steer offsets but not heights, so they are added here
    // and not in isHeightCurve.
    return object->isKindOf(ZcDbPolyline::desc()) || object->isKindOf(ZcDb2dPolyline::desc()) ||
           isHeightCurve(object);
}

// The station on the base plan of each whole parameter of the curve.
void appendParameterStations(const ZcDbCurve* curve, const TqRsAlignmentPlan& basePlan,
                             ZcArray<double>& stations) {
    double start = 0.0, end = 0.0;
    if (curve->getStartParam(start) != Zcad::eOk || curve->getEndParam(end) != Zcad::eOk) return;
    // Truncating both ends lets the loop count whole parameters: 0.0 to 3.0 gives 0, 1, 2 and 3,
    // and an end at 3.6 still stops at 3. A parameter for which the curve gives no point is
    // skipped without ending the loop.
    const long first = static_cast<long>(std::trunc(start));
    const long last = static_cast<long>(std::trunc(end));
    for (long param = first; param <= last; ++param) {
        ZcGePoint3d point;
        if (curve->getPointAtParam(static_cast<double>(param), point) != Zcad::eOk) continue;
        stations.append(basePlan.stationOffset(plan(point)).x);
    }
}

}  // namespace

bool TqRsTarget::calculate(const ZcGePoint3d& base, const ZcGePlane& sectionPlane) {
    assertWriteEnabled();
    // Remembers who opened the objects: a caller that holds them open over many stations keeps
    // them open, and only a set opened here is closed below.
    const bool openedHere = !m_objectsOpen;
    // The answer of open() is not needed: with an empty list each of the three getters returns
    // false.
    if (openedHere) open();
    // The flag stays down until the work is done. The getters write straight into m_value or
    // m_polyline and can leave kNoValue there, so readers must go by the flag.
    m_calculated = false;
    bool outcome = false;
    switch (m_type) {
        case kTargetOffset:
        case kTargetShiftedOffset:
            // Offsets are plan distances, so the base drops to height 0; the elevation case keeps
            // base.z because its heights are measured from it.
            outcome = getOffset(ZcGePoint3d(base.x, base.y, 0.0), sectionPlane, m_value);
            break;
        case kTargetElevation:
        case kTargetShiftedElevation:
            outcome = getElevation(base, sectionPlane, m_value);
            break;
        case kTargetSurface:
            outcome = getSurfacePoly(base, sectionPlane, m_polyline);
            break;
        default:
            break;
    }
    if (openedHere) close();
    m_calculated = outcome;
    return outcome;
}

bool TqRsTarget::offsetLimits(double& left, double& right) const {
    // The limits are the drawing's corridor settings'; a drawing whose
    // settings do not open limits nothing.
    left = right = 0.0;
    // Opened and closed on each call, and setOffset calls this once per candidate, so a long
    // candidate list opens the settings just as often.
    TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForRead);
    if (!settings) return false;
    left = settings->targetOffsetMaxDistanceLeft();
    right = settings->targetOffsetMaxDistanceRight();
    settings->close();
    return true;
}

void TqRsTarget::setOffset(double candidate, double& current) const {
    double left = 0.0, right = 0.0;
    if (offsetLimits(left, right)) {
        // Each side has its own limit, chosen by the candidate's sign. With limits of 20 left and
        // 30 right, -25 is dropped while 25 passes. A limit of 0 drops its whole side, and a
        // candidate of exactly 0 always passes.
        if (candidate < 0.0 && std::fabs(candidate) > std::fabs(left)) return;
        if (candidate > 0.0 && std::fabs(candidate) > std::fabs(right)) return;
    }
    // Tested after the limits, so a candidate out of range cannot become the first value, and
    // before the selection, because kSelectFarthest and kSelectMinOffset would hardly ever move
    // off -1e20.
    if (current == kNoValue) {
        current = candidate;
        return;
    }
    // Strict comparisons keep the earlier of two equals: with kSelectNearest, 5 does not replace
    // -5. The elevation selections fall to the default, so the first accepted offset stays.
    bool better = false;
    switch (m_selection) {
        case kSelectNearest:
            better = std::fabs(candidate) < std::fabs(current);
            break;
        case kSelectFarthest:
            better = std::fabs(candidate) > std::fabs(current);
            break;
        case kSelectMinOffset:
            better = candidate < current;
            break;
        case kSelectMaxOffset:
            better = candidate > current;
            break;
        default:
            break;
    }
    if (better) current = candidate;
}

void TqRsTarget::setElevation(double candidate, double& current) const {
    // current must already hold a real candidate: there is no kNoValue test here, so getElevation
    // stores the first one itself. The values are heights relative to the base, so kSelectNearest
    // means the smallest height difference, and no distance limits apply.
    bool better = false;
    switch (m_selection) {
        case kSelectNearest:
            better = std::fabs(candidate) < std::fabs(current);
            break;
        case kSelectFarthest:
            better = std::fabs(candidate) > std::fabs(current);
            break;
        case kSelectMinElevation:
            better = candidate < current;
            break;
        case kSelectMaxElevation:
            better = candidate > current;
            break;
        default:
            break;
    }
    if (better) current = candidate;
}

bool TqRsTarget::getAligOffsetTo(const ZcDbObject* object, const ZcGePoint3d& base,
                                 const ZcGeVector3d& direction, ZcArray<double>& candidates) const {
    const TqDbAlignment* alignment = TqDbAlignment::cast(object);
    if (!alignment) return false;
    const ZcGePoint2d from = plan(base);
    const ZcGeVector2d along = direction.convert2d();
    ZcGePoint2d found;
    // The line has no ends, so the alignment can be met on either side of the base, and
    // signedOffset then tells the sides apart. An alignment adds one candidate at most, the point
    // returned in found.
    if (!alignment->plan().intersectWith(ZcGeLine2d(from, along), from, found)) return false;
    candidates.append(signedOffset(from, found, along));
    return true;
}

bool TqRsTarget::getPolyOffsetTo(const ZcDbEntity* entity, const ZcGePoint3d& base,
                                 const ZcGeVector3d& direction, ZcArray<double>& candidates) const {
    const ZcGePoint3d from(base.x, base.y, 0.0);
    const ZcGeVector3d along(direction.x, direction.y, 0.0);
    // This line is only as long as the direction vector and just sets where to look: kExtendArg
    // lets it run on both ways while the entity keeps its own extent.
    ZcDbLine line(from, from + along);
    ZcGePoint3dArray points;
    // Both are projected onto the XY plane, so a curve is met in plan whatever its height.
    if (entity->intersectWith(&line, ZcDb::kExtendArg, ZcGePlane::kXYPlane, points) != Zcad::eOk)
        return false;
    for (const ZcGePoint3d& point : points)
        candidates.append(signedOffset(plan(from), plan(point), along.convert2d()));
    return !points.isEmpty();
}

bool TqRsTarget::getOffset(const ZcGePoint3d& base, const ZcGePlane& sectionPlane, double& value) {
    if (m_openObjects.isEmpty()) return false;
    const ZcGeVector3d direction = sectionDirection(sectionPlane);
    value = kNoValue;
    // value has been reset by now, so from here on a failed search leaves kNoValue and not the
    // previous station's offset.
    if (direction.convert2d().isZeroLength()) return false;
    for (const ZcDbObject* object : m_openObjects) {
        // Candidates of every object pass through setOffset against the same value, so the
        // selection runs across all objects and not within each one. With 4 from one curve and -3
        // from another, kSelectNearest ends at -3 and kSelectMaxOffset at 4.
        ZcArray<double> candidates;
        // The sample line shares the open list but is not something to measure to, so it is passed
        // over before the general ZcDbCurve test.
        if (object->isKindOf(TqDbAlignment::desc()))
            getAligOffsetTo(object, base, direction, candidates);
        else if (object->isKindOf(TqDbSampleLine::desc()))
            continue;
        else if (object->isKindOf(ZcDbCurve::desc()))
            getPolyOffsetTo(ZcDbEntity::cast(object), base, direction, candidates);
        for (double candidate : candidates) setOffset(candidate, value);
    }
    return value != kNoValue;
}

bool TqRsTarget::getAligElevationTo(const ZcDbObject* object, const ZcGePoint3d& base,
                                    const ZcGeVector3d& direction,
                                    ZcArray<double>& candidates) const {
    const TqDbProfile* profile = TqDbProfile::cast(object);
    if (!profile) return false;
    TqDbAlignment* alignment = nullptr;
    // The profile gives heights by station, so its alignment is opened to find where the section
    // line crosses it and at which station.
    if (zcdbOpenObject(alignment, profile->alignmentId(), ZcDb::kForRead) != Zcad::eOk)
        return false;
    const ZcGePoint2d from = plan(base);
    ZcGePoint2d found;
    bool answered = false;
    if (alignment->plan().intersectWith(ZcGeLine2d(from, direction.convert2d()), from, found)) {
        const double station = alignment->plan().stationOffset(found).x;
        const double elevation = profile->elevationAt(station);
        // kNoValue means the profile has no height at this station, and it must not compete as a
        // candidate. Otherwise the height above the base does: 102.5 over a base at 100 gives 2.5.
        if (elevation != kNoValue) {
            candidates.append(elevation - base.z);
            answered = true;
        }
    }
    // Both outcomes of the intersection pass through here, so the alignment is closed whether or
    // not it was crossed.
    alignment->close();
    return answered;
}

bool TqRsTarget::getPolyElevationTo(const ZcDbEntity* entity, const ZcGePoint3d& base,
                                    const ZcGeVector3d& direction,
                                    ZcArray<double>& candidates) const {
    ZcDbLine line(base, base + ZcGeVector3d::kZAxis);
    ZcGePoint3dArray points;
    // The plane faces along the section direction. Projected onto it, a curve that crosses the
    // section at any offset meets the vertical line through the base. A curve passing 5 to the
    // side at height 12 answers 2 for a base at 10.
    const ZcGePlane plane(base, direction.normal());
    if (entity->intersectWith(&line, ZcDb::kExtendArg, plane, points) != Zcad::eOk) return false;
    const TqDb3dPolyline* polyline3d = TqDb3dPolyline::cast(entity);
    for (const ZcGePoint3d& point : points) {
        const double elevation = polyline3d ? polyline3d->elevationAtPoint(point) : point.z;
        candidates.append(elevation - base.z);
    }
    return !points.isEmpty();
}

bool TqRsTarget::getElevation(const ZcGePoint3d& base, const ZcGePlane& sectionPlane,
                              double& value) {
    if (m_openObjects.isEmpty()) return false;
    if (m_type != kTargetElevation && m_type != kTargetShiftedElevation) return false;
    const ZcGeVector3d direction = sectionDirection(sectionPlane);
    if (direction.isZeroLength()) return false;
    // A flag marks the first candidate because setElevation does not know kNoValue. When nothing
    // is found, value keeps what it held and only the false answer tells.
    bool found = false;
    for (const ZcDbObject* object : m_openObjects) {
        ZcArray<double> candidates;
        if (object->isKindOf(TqDbProfile::desc()))
            getAligElevationTo(object, base, direction, candidates);
        else if (isHeightCurve(object))
            getPolyElevationTo(ZcDbEntity::cast(object), base, direction, candidates);
        for (double candidate : candidates) {
            if (found) {
                setElevation(candidate, value);
            } else {
                value = candidate;
                found = true;
            }
        }
    }
    return found;
}

bool TqRsTarget::getSurfacePoly(const ZcGePoint3d& base, const ZcGePlane& /*sectionPlane*/,
                                ZcGePolyline2d& polyline) {
    if (m_type != kTargetSurface || m_openObjects.isEmpty()) return false;
    // Only the first open object counts. open() puts the sample line last, so it stands here only
    // when no other object of the target opened.
    const ZcDbObject* first = m_openObjects[0];
    if (const ZcDbPolyline* host = ZcDbPolyline::cast(first)) {
        ZcGePoint2dArray vertices;
        for (unsigned int i = 0; i < host->numVerts(); ++i) {
            ZcGePoint2d vertex;
            if (host->getPointAt(i, vertex) == Zcad::eOk) vertices.append(vertex);
        }
        // The vertices are taken as they are, with no base height subtracted and no reordering,
        // unlike the points gathered through a sample line below.
        polyline = ZcGePolyline2d(vertices);
        return true;
    }
    const TqDbSampleLine* sampleLine = TqDbSampleLine::cast(first);
    if (!sampleLine) return false;
    ZcGePoint2dArray points;
    // Surfaces are tried in list order and the first to give at least two points wins. The points
    // are cleared each time so that a surface that fell short does not mix with the next.
    for (const TqTargetSurface& surface : m_surfaces) {
        points.setLogicalLength(0);
        if (surface.flag() == 0) {
            if (TqDbCrossSection* section = sampleLine->section(surface.name(), ZcDb::kForRead)) {
                section->polyline(points, false);
                section->close();
            }
        } else {
            // The widths count by their absolute values, whatever sign a
            // line keeps: the left end lies before the station point.
            const double left = std::fabs(sampleLine->leftWidth());
            ZcGePoint2dArray ends;
            ends.append(sampleLine->pointLocation(-left));
            ends.append(sampleLine->pointLocation(std::fabs(sampleLine->rightWidth())));
            ZcGePolyline2d planLine(ends);
            ZcArray<void*> polylines3d, polylines2d;
            if (tqcrGetSurfaceSectionPtr(surface.name(), &planLine, polylines3d, polylines2d) &&
                !polylines3d.isEmpty() && !polylines2d.isEmpty()) {
                const auto* section3d = static_cast<const ZcGePolyline3d*>(polylines3d[0]);
                const auto* section2d = static_cast<const ZcGePolyline2d*>(polylines2d[0]);
                // Distances come from the 2D curve and heights from the 3D one, index by index, so
                // only as many points as both have are read. Subtracting left turns a distance
                // from the left end into an offset from the station point: with left at 10, 12
                // becomes 2.
                const int count = std::min(section3d->numFitPoints(), section2d->numFitPoints());
                for (int i = 0; i < count; ++i)
                    points.append(
                        ZcGePoint2d(section2d->fitPointAt(i).x - left, section3d->fitPointAt(i).z));
            }
            // The hook hands its curves over: nobody else frees them.
            for (void* curve : polylines3d) delete static_cast<ZcGePolyline3d*>(curve);
            // Both loops run even when the hook returned false or filled one list only. The cast
            // back to the real type is needed because deleting through a void pointer is
            // undefined.
            for (void* curve : polylines2d) delete static_cast<ZcGePolyline2d*>(curve);
        }
        if (points.length() > 1) break;
    }
    if (points.length() <= 1) return false;
    // By increasing offset; a point at the greatest offset so far adds
    // nothing.
    ZcGePoint2dArray ordered;
    for (const ZcGePoint2d& point : points) {
        const ZcGePoint2d height(point.x, point.y - base.z);
        if (ordered.isEmpty() || height.x > ordered.last().x) {
            ordered.append(height);
            continue;
        }
        if (height.x == ordered.last().x) continue;
        // A point that steps back goes before the first greater offset: 0, 5, 3 becomes 0, 3, 5.
        // Such an entry exists, since the last one is greater here. A repeat of an inner offset is
        // kept and lands after its equal.
        for (int i = 0; i < ordered.length(); ++i) {
            if (ordered[i].x <= height.x) continue;
            ordered.insertAt(i, height);
            // Without leaving here, the loop would meet the same greater entry one place on and
            // insert the point again without end.
            break;
        }
    }
    polyline = ZcGePolyline2d(ordered);
    return true;
}

void TqRsTarget::getTargetGeometryPoints(TargetType type, const TqRsAlignmentPlan& basePlan,
                                         const ZcDbObjectId& id, ZcArray<double>& stations) {
    // Stations are appended in the object's own order, neither sorted nor cleared of repeats, and
    // what the array already holds stays.
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk || !object) return;
    const bool offsets = type == kTargetOffset || type == kTargetShiftedOffset;
    const bool heights = type == kTargetElevation || type == kTargetShiftedElevation;
    if (offsets && object->isKindOf(TqDbAlignment::desc())) {
        const TqRsAlignmentPlan& own = TqDbAlignment::cast(object)->plan();
        // The start of each plan entity, then the end of the whole plan: three entities give four
        // stations. An empty plan has no end to add.
        for (int i = 0; i < own.count(); ++i)
            stations.append(basePlan.stationOffset(own.at(i)->startPoint()).x);
        if (own.count() > 0) stations.append(basePlan.stationOffset(own.endPoint()).x);
    } else if (offsets && isVertexCurve(object)) {
        appendParameterStations(ZcDbCurve::cast(object), basePlan, stations);
    } else if (heights && object->isKindOf(TqDbProfile::desc())) {
        const TqDbProfile* profile = TqDbProfile::cast(object);
        for (int i = 0; i < profile->pviCount(); ++i) {
            const TqRsProfilePVI* pvi = profile->pviAt(i);
            // A vertical curve changes the geometry where it starts and ends, not at its PVI: a
            // PVI at 100 with a curve from 80 to 120 gives 80 and 120.
            if (pvi->curveType() != TqRsProfilePVI::kCurveNone) {
                stations.append(pvi->curveStartStation());
                stations.append(pvi->curveEndStation());
            } else {
                stations.append(pvi->station());
            }
        }
    } else if (heights && isHeightCurve(object)) {
        appendParameterStations(ZcDbCurve::cast(object), basePlan, stations);
    }
    // Every branch ends here, also for an object whose kind does not fit the type, which adds
    // nothing but still has to be closed.
    object->close();
}
