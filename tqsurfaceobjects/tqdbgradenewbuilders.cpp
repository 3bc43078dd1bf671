// The grading's result builders: slope surfaces and their outlines, the
// hatching of one slope piece, the split of a target line into cut and fill,
// the outline of the whole grading, the ray to the contour and the
// conversions between the system's and the host's 3D polylines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "internal/tqsfgradegeometry.h"
#include "tqmathematics/tqgesurface.h"
#include "tqmathematics/tqmt3dgrade.h"
#include "tqmathematics/tqmtslope.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbray.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

constexpr double kGradeSurfaceTolerance = 1e-5;
constexpr double kGradeRayReach = 1e10;
// Used for two different measures in getShadingForPart: as a parameter slack at the ends of an
// open footprint, and as a distance when testing which split piece holds a foot point.
constexpr double kGradeOnPieceTolerance = 1e-6;

template <class T>
void deleteGradeBuilt(ZcArray<T*>& list) {
    // The elements go first and the length second, so that the list can be refilled without
    // dangling pointers in it.
    for (int i = 0; i < list.length(); ++i) delete list[i];
    list.setLogicalLength(0);
}

// The parameters of the polyline's points projected onto the curve.
std::vector<double> gradeParamsAlong(const TqDb3dPolyline& curve, const ZcGePolyline3d& line) {
    // A point that cannot be projected is skipped, so the result can be shorter than the line and
    // its indices need not match the fit points.
    std::vector<double> params;
    for (int i = 0; i < line.numFitPoints(); ++i) {
        ZcGePoint3d foot;
        double param = 0.0;
        if (tqsfgrade::projectOnPlan(curve, line.fitPointAt(i), foot, param))
            params.push_back(param);
    }
    return params;
}

// All or nothing, unlike gradeParamsAlong: the result holds exactly two parameters, first point
// then last, or is empty when the line has no points or either end fails to project. A line of one
// point gives the same parameter twice.
std::vector<double> gradeEndParams(const TqDb3dPolyline& curve, const ZcGePolyline3d& line) {
    std::vector<double> params;
    const int n = line.numFitPoints();
    for (int i : {0, n - 1}) {
        ZcGePoint3d foot;
        double param = 0.0;
        if (n == 0 || !tqsfgrade::projectOnPlan(curve, line.fitPointAt(i), foot, param)) return {};
        params.push_back(param);
    }
    return params;
}

// Builds a new line with the points in opposite order; the caller owns it and the source stays as
// it was.
ZcGePolyline3d* gradeReversed(const ZcGePolyline3d& line) {
    ZcGePoint3dArray points;
    for (int i = line.numFitPoints() - 1; i >= 0; --i) points.append(line.fitPointAt(i));
    return new ZcGePolyline3d(points);
}

}  // namespace

// Triangulates between the footprint and all daylight pieces in one go and copies the result out
// of a temporary surface. The output lists are replaced, not extended, so a caller with several
// pieces must pass them together: a second call would drop the first one's triangles. The return
// value is 1 even when the lists end up empty.
int TqDbGradeNew::createGradeSurface(const ZcGePolyline3d& footprint,
                                     const ZcArray<ZcGePolyline3d*>& daylights,
                                     ZcGePoint3dArray& points, ZcGeIntArray& index1,
                                     ZcGeIntArray& index2, ZcGeIntArray& index3,
                                     ZcArray<ZcGePolyline3d*>& polygons) const {
    points.setLogicalLength(0);
    index1.setLogicalLength(0);
    index2.setLogicalLength(0);
    index3.setLogicalLength(0);
    // The old polygons belong to the list, so they are deleted here and not just dropped.
    deleteGradeBuilt(polygons);
    TqGeSurface surface(L"TEMP");
    ZcArray<void*> lines, outlines;
    for (int i = 0; i < daylights.length(); ++i) lines.append(daylights[i]);
    // What the triangulation answers is not examined: a failure leaves the
    // surface empty and so the lists.
    TqMt3dGrade::tqutCreateSurfaceFromPolylines(&footprint, lines, surface, outlines,
                                                kGradeSurfaceTolerance);
    // The outlines come back as untyped pointers; from here on the polygons list owns them, and
    // the next call with the same list deletes them.
    for (int i = 0; i < outlines.length(); ++i)
        polygons.append(static_cast<ZcGePolyline3d*>(outlines[i]));
    const TqGeSurfacePoints& surfacePoints = surface.GetSurfacePoints();
    for (int i = 0; i < surfacePoints.GetCount(); ++i) {
        const TqGePoint3d& p = surfacePoints.GetAt(i);
        points.append(ZcGePoint3d(p.x, p.y, p.z));
    }
    const TqGeSurfaceFaces& faces = surface.GetSurfaceFaces();
    for (int i = 0; i < faces.GetCount(); ++i) {
        // The three lists run in parallel: entry i of each together names the corners of triangle
        // i, as positions in points.
        index1.append(faces.GetAt(i).GetIndex(0));
        index2.append(faces.GetAt(i).GetIndex(1));
        index3.append(faces.GetAt(i).GetIndex(2));
    }
    surface.ClearCacheMathData();
    return 1;
}

// Hatches one daylight piece: finds the stretch of footprint that belongs to it (the crest), takes
// the piece itself as the toe and lets TqMtSlope::calculate fill in the strokes between them. New
// strokes are appended to what the list already holds, so it can be called piece after piece.
// False means the crest could not be determined or one of the lines is too short, and nothing was
// added.
bool TqDbGradeNew::getShadingForPart(const TqDb3dPolyline& sampledFootprint,
                                     const ZcGePolyline3d& daylight,
                                     ZcArray<ZcGeLineSeg3d*>& strokes, int direction) const {
    const int n = daylight.numFitPoints();
    if (n < 2 || m_footprint.numVerts() < 2) return false;
    // A negative length asks for a share of the slope's width.
    const double longLength =
        m_slopeLongLengthByPercent ? -100.0 * m_slopeLongPercent : m_slopeLongLength;
    // With the percent switch on, a share of 0.5 becomes -50; with it off, the stored length is
    // passed on unchanged.
    const double shortLength =
        m_slopeShortLengthByPercent ? -100.0 * m_slopeShortPercent : m_slopeShortLength;
    const ZcGePoint3d first = daylight.fitPointAt(0), last = daylight.fitPointAt(n - 1);
    const bool closedPiece = first.isEqualTo(last);

    TqDb3dPolyline crest(1.0, 0.0);
    ZcGePoint3d footFirst, footLast;
    // A closed piece surrounds the whole footprint, so no split is needed. The crest is opened by
    // repeating its first vertex at the end, which keeps the closing segment in the line.
    if (closedPiece) {
        crest.loadData(m_footprint);
        if (crest.isClosed()) {
            crest.setClosed(false);
            crest.addVertexAt(static_cast<int>(crest.numVerts()), crest.positionAt(0), 0.0);
        }
    } else {
        ZcGePoint3d foot;
        double sampledA = 0.0, sampledB = 0.0, a = 0.0, b = 0.0;
        // Each end is projected twice because the two curves have different vertices and so
        // different parameters: those on the sampled footprint serve to read elevations, those on
        // m_footprint serve to split it.
        if (!tqsfgrade::projectOnPlan(sampledFootprint, first, footFirst, sampledA) ||
            !tqsfgrade::projectOnPlan(sampledFootprint, last, footLast, sampledB) ||
            !tqsfgrade::projectOnPlan(m_footprint, first, foot, a) ||
            !tqsfgrade::projectOnPlan(m_footprint, last, foot, b))
            return false;
        footFirst.z = sampledFootprint.elevationAtParam(sampledA);
        footLast.z = sampledFootprint.elevationAtParam(sampledB);
        tqsfgrade::CurvePieces pieces;
        double end = 0.0;
        m_footprint.getEndParam(end);
        const double lo = std::min(a, b), hi = std::max(a, b);
        if (!m_footprint.isClosed() && lo <= kGradeOnPieceTolerance &&
            hi >= end - kGradeOnPieceTolerance) {
            // A piece along the whole of an open footprint: the split would
            // give the footprint back, at the cost of a search per vertex.
            pieces.curves.append(new TqDb3dPolyline(m_footprint));
        } else {
            // The two feet cut the footprint into up to three pieces, and their count decides
            // below which one lies under the daylight piece.
            ZcGeDoubleArray params;
            params.append(a);
            params.append(b);
            if (m_footprint.getSplitCurves(params, pieces.curves) != Zcad::eOk) return false;
        }
        const TqDb3dPolyline* chosen = nullptr;
        if (pieces.count() == 1) {
            chosen = pieces.at(0);
        } else if (pieces.count() == 3) {
            // Three pieces come from an open footprint with both feet inside it: before, between
            // and after. With feet at 3 and 7 on a range of 0 to 10, the wanted one is 3 to 7, in
            // the middle.
            chosen = pieces.at(1);
        } else if (pieces.count() == 2) {
            // The piece that holds the foot of the daylight piece's middle.
            const ZcGePoint3d middle =
                n > 2 ? daylight.fitPointAt(n / 2)
                      : ZcGePoint3d((first.x + last.x) / 2, (first.y + last.y) / 2,
                                    (first.z + last.z) / 2);
            // With two pieces the count does not tell which is meant. The middle point is first
            // dropped onto the whole footprint, and that foot is then tested against both pieces;
            // the piece it lies on, within the tolerance, is taken, the first one winning.
            ZcGePoint3d middleFoot;
            double param = 0.0;
            if (!tqsfgrade::projectOnPlan(m_footprint, middle, middleFoot, param)) return false;
            for (int i = 0; i < 2 && !chosen; ++i) {
                ZcGePoint3d onPiece;
                double at = 0.0;
                if (pieces.at(i) &&
                    tqsfgrade::projectOnPlan(*pieces.at(i), middleFoot, onPiece, at) &&
                    onPiece.distanceTo(middleFoot) <= kGradeOnPieceTolerance)
                    chosen = pieces.at(i);
            }
        }
        if (!chosen) return false;
        crest.loadData(*chosen);
    }

    // The toe: the daylight piece, a closed one opened at its start.
    TqDb3dPolyline toe(1.0, 0.0);
    for (int i = 0; i < n; ++i) toe.addVertexAt(i, daylight.fitPointAt(i), 0.0);
    // When the toe meets the footprint in plan, its ends are moved onto their feet, with the
    // sampled footprint's elevations, so that toe and crest share their end points there.
    if (!closedPiece) {
        ZcGePoint3dArray crossings;
        toe.polyline()->intersectWith(m_footprint.polyline(), ZcDb::kOnBothOperands, crossings);
        if (!crossings.isEmpty()) {
            toe.setPointAt(0u, footFirst);
            toe.setPointAt(static_cast<unsigned>(n - 1), footLast);
        }
    }
    // The strokes by value: only their ends are kept.
    ZcArray<TqMtSlope::Stroke> longStrokes, shortStrokes;
    ZcArray<void*> regions;
    ZcArray<int> flags;
    int flag = 0;
    TqMtSlope::calculate(crest.polyline(), toe.polyline(), m_slopeShadingStep, longStrokes,
                         shortStrokes, regions, flag, flags, direction, longLength, 1, shortLength,
                         1, 0, 1.0, 0);
    // Long and short strokes go into one list, flattened to elevation 0; the distinction between
    // them is not kept. Each segment is a new object owned by the list.
    for (const ZcArray<TqMtSlope::Stroke>* list : {&longStrokes, &shortStrokes})
        for (const TqMtSlope::Stroke& s : *list)
            strokes.append(
                new ZcGeLineSeg3d(ZcGePoint3d(s.x1, s.y1, 0.0), ZcGePoint3d(s.x2, s.y2, 0.0)));
    // The regions are by-products of the calculation and belong to this method, so they are
    // deleted once the strokes are copied.
    for (int i = 0; i < regions.length(); ++i) delete static_cast<ZcDbEntity*>(regions[i]);
    return true;
}

// Splits the line at its crossings with the footprint and sorts each piece by comparing elevations
// at its middle. On false the lists may already hold pieces from earlier turns of the loop, and
// the caller has to delete them, as buildElevation does.
bool TqDbGradeNew::getPartOfPolyline(const TqDb3dPolyline& line, const ZcGePoint3dArray& crossings,
                                     ZcArray<ZcGePolyline3d*>& cutParts,
                                     ZcArray<ZcGePolyline3d*>& fillParts) const {
    if (line.numVerts() < 2) return false;
    const ZcDbPolyline* plan = line.polyline();
    ZcGeDoubleArray params;
    for (int i = 0; i < crossings.length(); ++i) {
        // The crossing's own z is replaced by the plan polyline's elevation, so that the
        // comparison with the start point and the projection work in the plane of that polyline.
        const ZcGePoint3d at(crossings[i].x, crossings[i].y, plan->elevation());
        double param = 0.0;
        // The start of a closed line is also its end, and a projection could answer with either
        // parameter; it is fixed to 0 here.
        if (line.isClosed() && at.isEqualTo(line.positionAt(0), ZcGeContext::gTol)) {
            param = 0.0;
        } else {
            ZcGePoint3d foot;
            if (!tqsfgrade::projectOnPlan(line, at, foot, param)) return false;
        }
        params.append(param);
    }
    tqsfgrade::CurvePieces pieces;
    if (line.getSplitCurves(params, pieces.curves) != Zcad::eOk) return false;
    for (int i = 0; i < pieces.count(); ++i) {
        const TqDb3dPolyline* piece = pieces.at(i);
        if (!piece || piece->numVerts() < 2) continue;
        double end = 0.0, length = 0.0;
        piece->getEndParam(end);
        // The middle is taken by length, not by parameter, since vertices may be unevenly spaced.
        // It also keeps the test away from the piece's ends, where it meets the footprint in plan.
        piece->getDistAtParam(end, length);
        ZcGePoint3d middle, foot;
        double param = 0.0, footParam = 0.0;
        if (piece->getPointAtDist(length / 2, middle) != Zcad::eOk ||
            piece->getParamAtPoint(middle, param) != Zcad::eOk ||
            !tqsfgrade::projectOnPlan(m_footprint, middle, foot, footParam))
            return false;
        // A piece at 105 over a footprint at 100 is cut; one at 95 is fill, and so is one at
        // exactly 100.
        const bool cut = piece->elevationAtParam(param) > m_footprint.elevationAtParam(footParam);
        (cut ? cutParts : fillParts).append(convertDbToGePolyline(*piece));
    }
    return true;
}

// Builds one closed outline for the whole grading by walking along the sampled footprint and
// replacing each stretch that has a slope by its daylight piece. The new line is appended to
// boundaries, which owns it; the daylight lines passed in are copied and left alone. Returns 0
// when no outline could be built.
int TqDbGradeNew::getBoundaries(const TqDb3dPolyline& sampledFootprint,
                                const ZcArray<ZcGePolyline3d*>& daylights,
                                ZcArray<ZcGePolyline3d*>& boundaries) const {
    if (daylights.isEmpty()) return 0;
    const bool closed = m_footprint.isClosed();
    const bool inside = (m_clockWise == 1 && m_gradeSide == kSideRight) ||
                        (m_clockWise == 2 && m_gradeSide == kSideLeft);
    // A closed footprint graded towards its inside already encloses the slopes, so the footprint
    // itself is the outline.
    if (closed && inside) {
        boundaries.append(convertDbToGePolyline(sampledFootprint));
        return 1;
    }
    // A single daylight line round a closed footprint is the outline by itself. It is copied,
    // because the original is held elsewhere.
    if (closed && daylights.length() == 1) {
        boundaries.append(new ZcGePolyline3d(*daylights[0]));
        return 1;
    }
    // Each piece runs along the footprint, first by where it starts.
    struct Piece {
        // A working copy, already turned to run with the footprint; deleted at the end of the
        // method.
        ZcGePolyline3d* line;
        double start, end;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < daylights.length(); ++i) {
        // An open footprint needs the ends' parameters only.
        std::vector<double> params = closed ? gradeParamsAlong(sampledFootprint, *daylights[i])
                                            : gradeEndParams(sampledFootprint, *daylights[i]);
        if (params.empty()) continue;
        bool reverse = false;
        if (!closed) {
            reverse = params.back() <= params.front();
        } else {
            // A piece that passes the footprint's start drops once even when it runs forwards: 8,
            // 9, 0.5, 1 has one drop. Run backwards, 1, 0.5, 9, 8 has two, so more than one drop
            // means the piece must be turned.
            int drops = 0;
            for (std::size_t k = 1; k < params.size(); ++k)
                if (params[k] < params[k - 1]) ++drops;
            reverse = drops > 1;
        }
        ZcGePolyline3d* copy =
            reverse ? gradeReversed(*daylights[i]) : new ZcGePolyline3d(*daylights[i]);
        // The parameters are turned along with the points, so that front and back remain the
        // piece's start and end.
        if (reverse) std::reverse(params.begin(), params.end());
        pieces.push_back({copy, params.front(), params.back()});
    }
    if (pieces.empty()) return 0;
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.start < b.start; });
    const int vertices = static_cast<int>(sampledFootprint.numVerts());
    ZcGePoint3dArray outline;
    double current = 0.0;
    bool fromLast = false;
    // Here the last piece runs over the footprint's start. The walk then begins at that piece's
    // end: if it ends at 1 and the first piece starts at 4, vertices 2, 3 and 4 lead up to the
    // first piece.
    if (closed && pieces.back().end > 0.0 && pieces.back().end <= pieces.front().start) {
        current = pieces.back().end;
        fromLast = true;
    }
    for (const Piece& piece : pieces) {
        // Fills the gap before a piece with footprint vertices. Between an end at 3.5 and a start
        // at 6 these are 4, 5 and 6; a vertex exactly at the previous end is left out, since that
        // piece already reached it.
        for (int k = 0; k < vertices; ++k)
            if (k > current && k <= piece.start) outline.append(sampledFootprint.positionAt(k));
        for (int k = 0; k < piece.line->numFitPoints(); ++k)
            outline.append(piece.line->fitPointAt(k));
        current = piece.end;
    }
    if (!fromLast)
        for (int k = 0; k < vertices - 1; ++k)
            if (k > current) outline.append(sampledFootprint.positionAt(k));
    // With an open footprint the outline returns along the footprint's own vertices, last to
    // first, which joins the far side of the slopes back to their beginning.
    if (!closed)
        for (int k = static_cast<int>(m_footprint.numVerts()) - 1; k >= 0; --k)
            outline.append(m_footprint.positionAt(k));
    if (!outline.isEmpty() && !outline.first().isEqualTo(outline.last()))
        outline.append(outline.first());
    boundaries.append(new ZcGePolyline3d(outline));
    for (const Piece& piece : pieces) delete piece.line;
    return 1;
}

// Sends a ray in plan from the point and takes the nearest contour hit in front of it. Returns 1
// with the result set, or 0 with the result untouched, so callers must look at the return value
// first. A vertical or zero direction gives 0.
int TqDbGradeNew::getContourProjectionByDirect(const ZcGePoint3d& point,
                                               const ZcGeVector3d& direction,
                                               ZcGePoint3d& result) const {
    const ZcDbPolyline* plan = m_contour.polyline();
    const ZcGeVector3d along(direction.x, direction.y, 0.0);
    if (plan->numVerts() < 2 || along.length() <= 0.0) return 0;
    // The ray starts at the polyline's elevation so that both lie in one plane; otherwise they
    // would not meet.
    const ZcGePoint3d base(point.x, point.y, plan->elevation());
    ZcDbRay ray;
    ray.setBasePoint(base);
    if (ray.setUnitDir(along) != Zcad::eOk) return 0;
    ZcGePoint3dArray hits;
    plan->intersectWith(&ray, ZcDb::kOnBothOperands, hits);
    const ZcGeVector3d unit = along.normal();
    double best = kGradeRayReach;
    bool found = false;
    for (int i = 0; i < hits.length(); ++i) {
        // The signed plan distance along the ray. Hits at 9 and 4 leave 4; a hit at 0, with the
        // point on the contour, counts.
        const double t = (hits[i] - base).dotProduct(unit);
        if (t < 0.0 || t >= best) continue;
        best = t;
        result = hits[i];
        found = true;
    }
    // The hit carries the plan elevation, so the contour's real height at that place is filled in
    // last.
    if (found) result.z = m_contour.elevationAtPoint(result);
    return found ? 1 : 0;
}

// The sign of the cross product in plan: 1 for a left turn, -1 for a right one. From (1,0) to
// (0,1) gives 1. Parallel directions, the same or opposite, have a product of 0 and give -1.
int TqDbGradeNew::directionRound(const ZcGeVector3d& from, const ZcGeVector3d& to) {
    return from.x * to.y - from.y * to.x > 0.0 ? 1 : -1;
}

// The geometric line has no closed flag, so a closed polyline gets its first point repeated at the
// end. Just the vertices are carried over, not any bulges. The caller owns the new line.
ZcGePolyline3d* TqDbGradeNew::convertDbToGePolyline(const TqDb3dPolyline& polyline) {
    ZcGePoint3dArray points;
    getPolylinePoints(polyline, points);
    if (polyline.isClosed() && !points.isEmpty()) points.append(points.first());
    return new ZcGePolyline3d(points);
}

// The counterpart of convertDbToGePolyline: a last point equal to the first becomes the closed
// flag and not a vertex. Five fit points with equal ends give four vertices and a closed polyline.
// Former contents are dropped.
void TqDbGradeNew::convertGeToDbPolyline(const ZcGePolyline3d& geometric,
                                         TqDb3dPolyline& polyline) {
    polyline.reset(0);
    polyline.setClosed(false);
    const int n = geometric.numFitPoints();
    for (int i = 0; i < n; ++i) {
        const ZcGePoint3d p = geometric.fitPointAt(i);
        if (i == n - 1 && i > 0 && p.isEqualTo(geometric.fitPointAt(0))) {
            polyline.setClosed(true);
            break;
        }
        polyline.addVertexAt(static_cast<int>(polyline.numVerts()), p, 0.0);
    }
}

int TqDbGradeNew::getPolylinePoints(const ZcGePolyline3d& polyline, ZcGePoint3dArray& points) {
    for (int i = 0; i < polyline.numFitPoints(); ++i) points.append(polyline.fitPointAt(i));
    return 1;
}

// Appends without clearing, as the overload above does. The closing point of a closed polyline is
// not repeated here; convertDbToGePolyline adds it itself.
int TqDbGradeNew::getPolylinePoints(const TqDb3dPolyline& polyline, ZcGePoint3dArray& points) {
    for (unsigned i = 0; i < polyline.numVerts(); ++i)
        points.append(polyline.positionAt(static_cast<int>(i)));
    return 1;
}

void TqDbGradeNew::getCornerPoint(int, const ZcGeVector3d&, const ZcGeVector3d&,
                                  ZcGePoint3dArray&) const {}
