/*
 * Answers questions about a drawing curve in plan terms, by three routes. Station and offset
 * conversion builds a temporary alignment plan from the curve and asks that. Segment counts and
 * segment geometry go through a chain of class tests, with a branch for each curve kind that is
 * understood. Station and direction at a point or parameter are measured on the curve's projection
 * onto the XY plane, so that slope does not lengthen the distances. The functions keep no state
 * between calls, and a null curve is refused first.
 */
#include "tqstyles/tqstcurvestations.h"

#include <cmath>
#include <memory>

#include "tqbase/tqbsfunctions.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstgeometry.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeplane.h"

namespace {
// Marks "no answer". The station test below compares with exact equality, so this must stay the
// very value that the alignment plan's stationOffset hands back.
constexpr double kCurveStationUnset = -1e20;

bool curveStationIsLine(const ZcDbCurve* curve) {
    return ZcDbLine::cast(curve) || TqDbLine::cast(curve);
}

bool curveStationIsArc(const ZcDbCurve* curve) {
    return ZcDbArc::cast(curve) || TqDbArc::cast(curve);
}

// The host 3D polyline of the simple kind, else null.
const ZcDb3dPolyline* curveStationSimple3d(const ZcDbCurve* curve) {
    const ZcDb3dPolyline* polyline = ZcDb3dPolyline::cast(curve);
    // Spline-fitted 3D polylines are turned down here, which makes the segment count 0 and the
    // segment query false for them.
    return polyline && polyline->polyType() == ZcDb::k3dSimplePoly ? polyline : nullptr;
}

// The curve projected onto the world XY plane along Z; null when the host
// cannot.
std::unique_ptr<ZcDbCurve> curveStationProjection(const ZcDbCurve* curve) {
    ZcDbCurve* projected = nullptr;
    // With its origin and axes on the world's, the plane leaves x and y unchanged in the projected
    // curve and brings z to 0.
    const ZcGePlane plan(ZcGePoint3d::kOrigin, ZcGeVector3d::kXAxis, ZcGeVector3d::kYAxis);
    if (curve->getProjectedCurve(plan, ZcGeVector3d::kZAxis, projected) != Zcad::eOk) {
        delete projected;
        return nullptr;
    }
    // The projected curve is a new object that belongs to the caller; from here the unique_ptr
    // deletes it.
    return std::unique_ptr<ZcDbCurve>(projected);
}

// Counts straight and arc segments of a polyline that tells its segment kinds.
template <class Kind>
int curveStationCountSegments(int n, int* lineCount, int* arcCount, Kind kind) {
    // Without counters there is no need to ask for the kind of each segment.
    if (!lineCount && !arcCount) return n;
    if (lineCount) *lineCount = 0;
    if (arcCount) *arcCount = 0;
    // A segment of a kind other than 0 or 1 raises neither counter but is part of n, so the two
    // counters can add up to less than the returned number.
    for (int i = 0; i < n; ++i) {
        const int k = kind(i);
        if (k == 0 && lineCount) ++*lineCount;
        if (k == 1 && arcCount) ++*arcCount;
    }
    return n;
}

// The segment index of a parameter: the end parameter of an open curve
// belongs to the last segment.
int curveStationSegmentIndex(double param, int vertices, bool closed) {
    // An open polyline with 4 vertices has segments 0 to 2: parameter 1.7 gives 1, and the end
    // parameter 3 gives 3, then 2. On a closed one, 3.5 stays 3, the closing segment. An open
    // polyline with a single vertex gives 0 - 1 = -1, which the callers refuse.
    int i = static_cast<int>(std::trunc(param));
    if (!closed && i == vertices - 1) --i;
    return i;
}
}  // namespace

bool tqgeConvertCurveStationOffset(const ZcDbCurve* curve, double& station, double& offset,
                                   ZcGePoint2d& point, bool toPoint) {
    if (!curve) return false;
    const TqRsAlignmentPlan plan(curve, nullptr);
    if (plan.count() == 0) return false;
    if (toPoint) {
        // The caller's point is written only once a real location is found, so it keeps its value
        // on failure.
        const ZcGePoint2d found = plan.pointLocation(station, offset);
        if (found.isEqualTo(TqRsPlanEntity::unsetPoint())) return false;
        point = found;
        return true;
    }
    // Local results keep the caller's station and offset unchanged when the point has no station.
    double s = 0, o = 0;
    plan.stationOffset(point, s, o);
    if (s == kCurveStationUnset) return false;
    station = s;
    offset = o;
    return true;
}

int tqgeGetCurveSegCount(const ZcDbCurve* curve, int* lineCount, int* arcCount) {
    if (!curve) return 0;
    if (curveStationIsLine(curve)) {
        if (lineCount) *lineCount = 1;
        if (arcCount) *arcCount = 0;
        return 1;
    }
    if (curveStationIsArc(curve)) {
        if (lineCount) *lineCount = 0;
        if (arcCount) *arcCount = 1;
        return 1;
    }
    if (const ZcDbPolyline* polyline = ZcDbPolyline::cast(curve)) {
        const int vertices = static_cast<int>(polyline->numVerts());
        // Four vertices make 3 segments when open and 4 when closed. The test for no vertices
        // keeps the count from becoming -1.
        const int n = vertices > 0 ? vertices - 1 + (polyline->isClosed() ? 1 : 0) : 0;
        return curveStationCountSegments(n, lineCount, arcCount, [&](int i) {
            return static_cast<int>(polyline->segType(static_cast<unsigned>(i)));
        });
    }
    if (const TqDb3dPolyline* polyline = TqDb3dPolyline::cast(curve)) {
        const int vertices = static_cast<int>(polyline->numVerts());
        const int n = vertices > 0 ? vertices - 1 + (polyline->isClosed() ? 1 : 0) : 0;
        return curveStationCountSegments(
            n, lineCount, arcCount, [&](int i) { return static_cast<int>(polyline->segType(i)); });
    }
    if (ZcDb3dPolyline::cast(curve)) {
        // A polyline that is not of the simple kind keeps n at 0 and so sets both given counters
        // to 0. Segments of the simple kind are all straight.
        int n = 0;
        if (const ZcDb3dPolyline* simple = curveStationSimple3d(curve)) {
            const int vertices = asPoint3dArrayDb(*simple).length();
            n = vertices > 0 ? vertices - 1 + (simple->isClosed() ? 1 : 0) : 0;
        }
        if (lineCount) *lineCount = n;
        if (arcCount) *arcCount = 0;
        return n;
    }
    // Other curves give 0 just as a null curve does, and the counters keep whatever the caller had
    // in them.
    return 0;
}

// Only the output that matches segType is filled: line for 0, arc for 1. Kinds 3 and 4 still
// return true with neither filled, so a caller must look at segType before using the geometry.
bool tqgeGetCurveSegType(const ZcDbCurve* curve, double param, int& segType, ZcGeLineSeg2d& line,
                         ZcGeCircArc2d& arc, double& startStation, double& endStation,
                         double& startElevation, double& endElevation) {
    if (!curve) return false;
    if (curveStationIsLine(curve)) {
        const TqRsPlanEntityTangent tangent(curve);
        segType = 0;
        line.set(tangent.startPoint(), tangent.endPoint());
        startStation = 0;
        // The length is taken from the 2D segment: a line from (0,0,0) to (3,4,12) ends at station
        // 5, not at its slope length 13.
        endStation = line.length();
        ZcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        startElevation = start.z;
        endElevation = end.z;
        return true;
    }
    if (curveStationIsArc(curve)) {
        const TqRsPlanEntityCurve element(curve);
        segType = 1;
        arc = element.curve();
        startStation = 0;
        endStation = arc.length(arc.startAng(), arc.endAng());
        // An arc gets one elevation for both ends, that of its centre.
        double z = 0;
        if (const ZcDbArc* hostArc = ZcDbArc::cast(curve))
            z = hostArc->center().z;
        else if (const TqDbArc* planArc = TqDbArc::cast(curve))
            z = planArc->center().z;
        startElevation = endElevation = z;
        return true;
    }
    if (const ZcDbPolyline* polyline = ZcDbPolyline::cast(curve)) {
        const int vertices = static_cast<int>(polyline->numVerts());
        const int i = curveStationSegmentIndex(param, vertices, polyline->isClosed());
        if (i < 0 || vertices < 2) return false;
        const auto index = static_cast<unsigned>(i);
        segType = static_cast<int>(polyline->segType(index));
        // Kind 2 is read through the line call as well and reported as 0, so callers do not meet a
        // 2.
        if (segType == 0 || segType == 2) {
            polyline->getLineSegAt(index, line);
            segType = 0;
        } else if (segType == 1) {
            polyline->getArcSegAt(index, arc);
        }
        // Whole parameters fall on vertices, so i and i + 1 are the two ends of segment i.
        polyline->getDistAtParam(i, startStation);
        polyline->getDistAtParam(i + 1, endStation);
        startElevation = endElevation = polyline->elevation();
        return true;
    }
    if (const TqDb3dPolyline* polyline = TqDb3dPolyline::cast(curve)) {
        const int vertices = static_cast<int>(polyline->numVerts());
        const int i = curveStationSegmentIndex(param, vertices, polyline->isClosed());
        if (i < 0 || vertices < 2) return false;
        segType = static_cast<int>(polyline->segType(i));
        if (segType == 0 || segType == 2) {
            polyline->getLineSegAt(i, line);
            segType = 0;
        } else if (segType == 1) {
            polyline->getArcSegAt(i, arc);
        }
        polyline->getDistAtParam(i, startStation);
        polyline->getDistAtParam(i + 1, endStation);
        // The elevations are looked up by distance, so both stations must be known before this
        // step.
        startElevation = polyline->elevationAtDist(startStation);
        endElevation = polyline->elevationAtDist(endStation);
        return true;
    }
    if (const ZcDb3dPolyline* simple = curveStationSimple3d(curve)) {
        ZcArray<ZcGePoint3d> positions = asPoint3dArrayDb(*simple);
        const bool closed = simple->isClosed();
        // Repeating the first vertex turns the closing segment into an ordinary one. A closed
        // triangle gets n = 4, and parameter 2.5 gives i = 2, the segment from the third vertex
        // back to the first.
        if (closed && positions.length() > 0) positions.append(positions.first());
        const int n = positions.length();
        int i = static_cast<int>(std::trunc(param));
        if (!closed && i == n - 1) --i;
        if (i < 0 || i + 1 >= n) return false;
        segType = 0;
        const ZcGePoint3d& a = positions[i];
        const ZcGePoint3d& b = positions[i + 1];
        line.set(ZcGePoint2d(a.x, a.y), ZcGePoint2d(b.x, b.y));
        startElevation = a.z;
        endElevation = b.z;
        // Plan distances: along the vertices' plan polyline.
        ZcDbPolyline flat;
        // Zero bulges and dropped z make the distances plan distances: vertices (0,0,0), (3,4,12)
        // and (3,10,12) get stations 0, 5 and 11. The repeated first vertex is among the n points,
        // so this polyline can stay open.
        for (int k = 0; k < n; ++k)
            flat.addVertexAt(static_cast<unsigned>(k), ZcGePoint2d(positions[k].x, positions[k].y),
                             0, -1, -1);
        flat.getDistAtParam(i, startStation);
        flat.getDistAtParam(i + 1, endStation);
        return true;
    }
    return false;
}

double tqgeGetCurveElevationByPoint2d(const ZcDbCurve* curve, const ZcGePoint2d& point) {
    if (!curve) return kCurveStationUnset;
    ZcGePoint3d onCurve;
    // Closeness is judged looking along Z, so the curve's height does not affect which point is
    // found. Without extension, a plan point beyond an end gets the elevation of that end.
    if (curve->getClosestPointTo(ZcGePoint3d(point.x, point.y, 0), ZcGeVector3d::kZAxis, onCurve,
                                 false) != Zcad::eOk)
        return kCurveStationUnset;
    return onCurve.z;
}

bool tqgeGetCurveStationDirectionByPoint(const ZcDbCurve* curve, ZcGePoint2d& point,
                                         double& station, ZcGeVector2d& direction) {
    if (!curve) return false;
    const std::unique_ptr<ZcDbCurve> projected = curveStationProjection(curve);
    if (!projected) return false;
    ZcGePoint3d at(point.x, point.y, 0);
    double dist = 0;
    // A distance exists only for a point on the curve. When this first try fails, the closest
    // point takes over, and the caller's point is moved only after that point has given a
    // distance.
    if (projected->getDistAtPoint(at, dist) != Zcad::eOk) {
        ZcGePoint3d closest;
        if (projected->getClosestPointTo(at, closest, false) != Zcad::eOk ||
            projected->getDistAtPoint(closest, dist) != Zcad::eOk)
            return false;
        point.set(closest.x, closest.y);
        // The derivative below is asked at this point, so it has to lie on the projected curve
        // too.
        at.set(closest.x, closest.y, 0);
    }
    station = dist;
    ZcGeVector3d derivative;
    projected->getFirstDeriv(at, derivative);
    direction.set(derivative.x, derivative.y);
    return true;
}

bool tqgeGetCurveStationDirectionByParam(const ZcDbCurve* curve, const double& param,
                                         double& station, ZcGeVector2d& direction) {
    if (!curve) return false;
    const std::unique_ptr<ZcDbCurve> projected = curveStationProjection(curve);
    // A failed projection arrives as null and is refused by the overload below.
    return tqgeGetCurveStationDirectionByParam(curve, projected.get(), param, station, direction);
}

bool tqgeGetCurveStationDirectionByParam(const ZcDbCurve* curve, const ZcDbCurve* projected,
                                         const double& param, double& station,
                                         ZcGeVector2d& direction) {
    if (!curve || !projected) return false;
    double endParam = 0;
    // The parameter belongs to the original curve, and its projection may be parametrised
    // differently. The two are therefore matched by position, except at the closed end.
    curve->getEndParam(endParam);
    ZcGeVector3d derivative;
    // On a closed curve the nearest point of the end is its start: the end
    // parameter is answered by the projection's own end.
    if (curve->isClosed() && isEqual(param, endParam, ZcGeContext::gTol)) {
        // On a closed square of side 10 the end parameter thus gives station 40, where a search by
        // point could give 0.
        double projectedEnd = 0;
        projected->getEndParam(projectedEnd);
        projected->getDistAtParam(projectedEnd, station);
        projected->getFirstDeriv(projectedEnd, derivative);
        direction.set(derivative.x, derivative.y);
        return true;
    }
    ZcGePoint3d at, closest;
    // The point at the parameter still has its z; the closest point on the projection drops it.
    // For a line from the origin, (3,4,12) becomes (3,4,0) and the station is 5.
    curve->getPointAtParam(param, at);
    projected->getClosestPointTo(at, closest, false);
    double dist = 0;
    if (projected->getDistAtPoint(closest, dist) != Zcad::eOk) return false;
    station = dist;
    projected->getFirstDeriv(closest, derivative);
    direction.set(derivative.x, derivative.y);
    return true;
}
