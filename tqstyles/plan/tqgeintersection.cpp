/*
 * Finds where a chain of 3D points crosses lines, arcs, circles and polylines, and where
 * lightweight polylines cross each other or a 2D segment. Overloads taking host entities reduce
 * them to plain geometry, which ends in lineCrossings or arcCrossings; polylines are walked
 * segment by segment, except that spline-fitted ones go through the host's own spline
 * intersection. Crossings are appended to the caller's array, which is not cleared here, so one
 * array can gather several calls. Points are not compared with those already found, so a crossing
 * at a vertex shared by two segments can appear twice.
 */
#include "tqstyles/tqgeintersection.h"

#include <cmath>
#include <memory>

#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbspline.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/rx/zrxerrorstatus.h"

namespace {

// A bulge up to this size is treated as straight. On a chord of 10 it would lift the arc's middle
// by only 5e-10, leaving three nearly collinear points from which no dependable circle can be
// built.
constexpr double kBulgeTolerance = 1e-10;

// The argument is the line, arc or polyline being tested against the point list. kExtendThis
// answers false here, since lineCrossings and arcCrossings keep the point list's segments bounded.
bool extendsArgument(ZcDb::Intersect mode) {
    return mode == ZcDb::kExtendArg || mode == ZcDb::kExtendBoth;
}

// The point list's segment a-b against the line through (or segment) c-d in
// projection along the plane's normal: the point on a-b.
bool projectedLineCrossing(const ZcGePoint3d& a, const ZcGePoint3d& b, const ZcGePoint3d& c,
                           const ZcGePoint3d& d, bool infinite, const ZcGePlane& plane,
                           ZcGePoint3d& point) {
    // In plane coordinates the normal is the z axis, so dropping z is the projection along the
    // normal.
    const ZcGeMatrix3d toPlane = ZcGeMatrix3d::worldToPlane(plane);
    auto flat = [&toPlane](const ZcGePoint3d& p) {
        const ZcGePoint3d q = toPlane * p;
        return ZcGePoint2d(q.x, q.y);
    };
    const ZcGePoint2d a2 = flat(a), b2 = flat(b), c2 = flat(c), d2 = flat(d);
    // A segment parallel to the normal shrinks to a single point in projection. It has no
    // direction to intersect with, and it would make the division for t below a division by zero.
    if (a2.isEqualTo(b2) || c2.isEqualTo(d2)) return false;
    const ZcGeLineSeg2d own(a2, b2);
    ZcGePoint2d crossing;
    const bool found = infinite ? own.intersectWith(ZcGeLine2d(c2, d2 - c2), crossing)
                                : own.intersectWith(ZcGeLineSeg2d(c2, d2), crossing);
    if (!found) return false;
    // Projection keeps ratios along a segment, so the fraction t found in 2D also holds in space.
    // With the XY plane, a = (0,0,0), b = (10,0,20) and a crossing at (4,0), t is 40 / 100 = 0.4
    // and the point is (4,0,8). The height thus comes from a-b, not from c-d.
    const ZcGeVector2d along = b2 - a2;
    const double t = (crossing - a2).dotProduct(along) / along.dotProduct(along);
    point = a + (b - a) * t;
    return true;
}

// One segment of the point list against a line or segment.
void lineCrossings(const ZcGePoint3dArray& points, const ZcGePoint3d& c, const ZcGePoint3d& d,
                   bool infinite, const ZcGePlane* plane, ZcGePoint3dArray& result) {
    // An empty list or a single point gives no pass. The chain is not closed: a closing edge is
    // tested only if the first point is repeated at the end.
    for (int i = 0; i + 1 < points.length(); ++i) {
        const ZcGePoint3d &a = points[i], &b = points[i + 1];
        ZcGePoint3d point;
        bool found = false;
        // With a plane, segments at different heights can cross in projection; without one they
        // must really meet in space, so skew lines give nothing.
        if (plane) {
            found = projectedLineCrossing(a, b, c, d, infinite, *plane, point);
        } else if (!a.isEqualTo(b) && !c.isEqualTo(d)) {
            const ZcGeLineSeg3d own(a, b);
            found = infinite ? own.intersectWith(ZcGeLine3d(c, d - c), point)
                             : own.intersectWith(ZcGeLineSeg3d(c, d), point);
        }
        if (found) result.append(point);
    }
}

// One segment of the point list against an arc or circle; with a plane the
// segment is carried along the plane's normal into the arc's plane first.
void arcCrossings(const ZcGePoint3dArray& points, const ZcGeCircArc3d& arc, const ZcGePlane* plane,
                  ZcGePoint3dArray& result) {
    // The plane through the centre serves as the target for carrying segments over; it is used
    // only when a projection plane is given.
    const ZcGePlane arcPlane(arc.center(), arc.normal());
    for (int i = 0; i + 1 < points.length(); ++i) {
        ZcGePoint3d a = points[i], b = points[i + 1];
        if (plane) {
            const ZcGeVector3d n = plane->normal();
            ZcGePoint3d pa, pb;
            // If the projection direction runs parallel to the arc's plane, the end points cannot
            // be carried into it and the segment is skipped.
            if (!arcPlane.intersectWith(ZcGeLine3d(a, n), pa) ||
                !arcPlane.intersectWith(ZcGeLine3d(b, n), pb))
                continue;
            // From here on the carried segment replaces the original, so the reported points lie
            // on the arc itself, unlike projectedLineCrossing, which returns points on the list's
            // segment.
            a = pa;
            b = pb;
        }
        // Checked after the projection, because a segment along the normal collapses to one point
        // only then.
        if (a.isEqualTo(b)) continue;
        int count = 0;
        ZcGePoint3d p1, p2;
        if (!arc.intersectWith(ZcGeLineSeg3d(a, b), count, p1, p2)) continue;
        // A segment can meet an arc once or twice; p2 holds a crossing only when count is 2.
        if (count >= 1) result.append(p1);
        if (count >= 2) result.append(p2);
    }
}

// Rebuilding from centre, normal and radius alone drops the start and end angles, which is how an
// arc is extended.
ZcGeCircArc3d fullCircle(const ZcGeCircArc3d& arc) {
    return ZcGeCircArc3d(arc.center(), arc.normal(), arc.radius());
}

// The 2D coordinates are taken over unchanged with z at 0; no elevation or normal enters the
// result.
void appendFlat(ZcGePoint3dArray& result, const ZcGePoint2d& p) {
    result.append(ZcGePoint3d(p.x, p.y, 0));
}

// The crossings of two lightweight polyline segments that exist as lines or arcs.
void segmentCrossings(const ZcDbPolyline* first, unsigned i, const ZcDbPolyline* second, unsigned j,
                      ZcGePoint3dArray& result) {
    // Callers pass every vertex index, including the last, which starts a real segment only when
    // the polyline is closed. Checking the type first keeps the segment getters from being asked
    // for a line or arc that does not exist.
    const ZcDbPolyline::SegType s1 = first->segType(i), s2 = second->segType(j);
    const auto usable = [](ZcDbPolyline::SegType s) {
        return s == ZcDbPolyline::kLine || s == ZcDbPolyline::kArc;
    };
    if (!usable(s1) || !usable(s2)) return;
    if (s1 == ZcDbPolyline::kLine && s2 == ZcDbPolyline::kLine) {
        ZcGeLineSeg2d l1, l2;
        first->getLineSegAt(i, l1);
        second->getLineSegAt(j, l2);
        ZcGePoint2d p;
        if (l1.intersectWith(l2, p)) appendFlat(result, p);
        return;
    }
    int count = 0;
    ZcGePoint2d p1, p2;
    bool found = false;
    if (s1 == ZcDbPolyline::kArc) {
        ZcGeCircArc2d a1;
        first->getArcSegAt(i, a1);
        if (s2 == ZcDbPolyline::kArc) {
            ZcGeCircArc2d a2;
            second->getArcSegAt(j, a2);
            found = a1.intersectWith(a2, count, p1, p2);
        } else {
            ZcGeLineSeg2d l2;
            second->getLineSegAt(j, l2);
            found = a1.intersectWith(l2, count, p1, p2);
        }
    } else {
        // For a line against an arc the arc is asked instead, as it reports a count and up to two
        // points. Which operand asks does not change the crossings.
        ZcGeLineSeg2d l1;
        first->getLineSegAt(i, l1);
        ZcGeCircArc2d a2;
        second->getArcSegAt(j, a2);
        found = a2.intersectWith(l1, count, p1, p2);
    }
    if (!found) return;
    if (count >= 1) appendFlat(result, p1);
    if (count >= 2) appendFlat(result, p2);
}

// A spline polyline through the host's spline: each segment of the point list
// as a temporary host line against it. The spline is "this" of the host's
// intersection, so extending the argument polyline extends the spline.
Zcad::ErrorStatus splinePolylineCrossings(const ZcGePoint3dArray& points, const ZcDbCurve* polyline,
                                          ZcDb::Intersect mode, const ZcGePlane* plane,
                                          ZcGePoint3dArray& result) {
    ZcDbSpline* made = nullptr;
    const Zcad::ErrorStatus given = polyline->getSpline(made);
    if (given != Zcad::eOk) return given;
    // getSpline hands over a newly made spline, and this pointer frees it on each return path.
    std::unique_ptr<ZcDbSpline> spline(made);
    const ZcDb::Intersect splineMode = extendsArgument(mode) ? ZcDb::kExtendThis : mode;
    for (int i = 0; i + 1 < points.length(); ++i) {
        ZcDbLine line(points[i], points[i + 1]);
        line.setNormal(ZcGeVector3d::kZAxis);
        const Zcad::ErrorStatus es = plane
                                         ? spline->intersectWith(&line, splineMode, *plane, result)
                                         : spline->intersectWith(&line, splineMode, result);
        // A failing segment is reported through zcrx_abort with its error text, whereas a failing
        // getSpline above is returned to the caller.
        if (es != Zcad::eOk)
            zcrx_abort(L"!%s@%d: %s", L"tqgeintersection", __LINE__, zcadErrorStatusText(es));
    }
    return Zcad::eOk;
}

}  // namespace

Zcad::ErrorStatus TqGeIntersection::intLine(const ZcGePoint3dArray& points, const ZcGeLine3d& line,
                                            ZcGePoint3dArray& result) {
    // The second point only supplies the direction: with the infinite flag set, the line runs
    // through both points without end.
    const ZcGePoint3d origin = line.pointOnLine();
    lineCrossings(points, origin, origin + line.direction(), true, nullptr, result);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeIntersection::intLine(const ZcGePoint3dArray& points, const ZcDbLine* line,
                                            ZcDb::Intersect mode, const ZcGePlane* plane,
                                            ZcGePoint3dArray& result) {
    // A missing line, arc or circle counts as no crossings and succeeds, while the overloads that
    // test the point list against a polyline answer eInvalidInput for null.
    if (!line) return Zcad::eOk;
    return intLine(points, ZcGeLineSeg3d(line->startPoint(), line->endPoint()), mode, plane,
                   result);
}

Zcad::ErrorStatus TqGeIntersection::intLine(const ZcGePoint3dArray& points,
                                            const ZcGeLineSeg3d& segment, ZcDb::Intersect mode,
                                            const ZcGePlane* plane, ZcGePoint3dArray& result) {
    lineCrossings(points, segment.startPoint(), segment.endPoint(), extendsArgument(mode), plane,
                  result);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeIntersection::intArc(const ZcGePoint3dArray& points, const ZcDbArc* arc,
                                           ZcDb::Intersect mode, const ZcGePlane* plane,
                                           ZcGePoint3dArray& result) {
    if (!arc) return Zcad::eOk;
    const ZcGeVector3d normal = arc->normal();
    // Start and end angles are counted from the reference vector, so it has to be the axis from
    // which the host measures them. Another perpendicular would turn the arc about its centre.
    const ZcGeCircArc3d geArc(arc->center(), normal, normal.perpVector(), arc->radius(),
                              arc->startAngle(), arc->endAngle());
    return intArc(points, geArc, mode, plane, result);
}

Zcad::ErrorStatus TqGeIntersection::intArc(const ZcGePoint3dArray& points, const ZcGeCircArc3d& arc,
                                           ZcDb::Intersect mode, const ZcGePlane* plane,
                                           ZcGePoint3dArray& result) {
    // Extending an arc means testing the whole circle it lies on.
    arcCrossings(points, extendsArgument(mode) ? fullCircle(arc) : arc, plane, result);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeIntersection::intCircle(const ZcGePoint3dArray& points,
                                              const ZcDbCircle* circle, ZcDb::Intersect mode,
                                              const ZcGePlane* plane, ZcGePoint3dArray& result) {
    if (!circle) return Zcad::eOk;
    return intCircle(points, ZcGeCircArc3d(circle->center(), circle->normal(), circle->radius()),
                     mode, plane, result);
}

// The mode is unnamed because a circle has no ends to extend.
Zcad::ErrorStatus TqGeIntersection::intCircle(const ZcGePoint3dArray& points,
                                              const ZcGeCircArc3d& circle, ZcDb::Intersect,
                                              const ZcGePlane* plane, ZcGePoint3dArray& result) {
    // The argument's type can also describe a partial arc; any angles it carries are dropped.
    arcCrossings(points, fullCircle(circle), plane, result);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeIntersection::intPline(const ZcGePoint3dArray& points,
                                             ZcDb2dPolyline* polyline, ZcDb::Intersect mode,
                                             const ZcGePlane* plane, ZcGePoint3dArray& result) {
    if (!polyline) return Zcad::eInvalidInput;
    // Spline-fitted types leave before the vertex walk. Curve-fitted ones stay with the simple
    // ones, since lines and bulged arcs describe them fully.
    const ZcDb::Poly2dType type = polyline->polyType();
    if (type == ZcDb::k2dQuadSplinePoly || type == ZcDb::k2dCubicSplinePoly)
        return splinePolylineCrossings(points, polyline, mode, plane, result);
    if (type != ZcDb::k2dSimplePoly && type != ZcDb::k2dFitCurvePoly) return Zcad::eInvalidInput;
    const ZcGeVector3d normal = polyline->normal();
    ZcGePoint3dArray vertices;
    ZcArray<double> bulges;
    Zcad::ErrorStatus es = util_scanPline(polyline, vertices, bulges);
    if (es != Zcad::eOk) return es;
    const ZcGeMatrix3d toWorld = ZcGeMatrix3d::planeToWorld(normal);
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        // Only the last segment receives the caller's mode; with 4 vertices, segments 0 and 1 stay
        // bounded and segment 2 gets it. Extending an inner segment would report points that lie
        // off the polyline.
        const ZcDb::Intersect segmentMode =
            i + 2 == vertices.length() ? mode : ZcDb::kOnBothOperands;
        if (std::fabs(bulges[i]) > kBulgeTolerance) {
            ZcGeCircArc3d arc;
            // util_makeArc expects vertices in the polyline's own plane and converts them to world
            // itself, while the straight branch below has to apply toWorld. An error returned from
            // here leaves the crossings of earlier segments in the array.
            if ((es = util_makeArc(vertices[i], vertices[i + 1], bulges[i], normal, arc)) !=
                Zcad::eOk)
                return es;
            if ((es = intArc(points, arc, segmentMode, plane, result)) != Zcad::eOk) return es;
        } else {
            const ZcGeLineSeg3d segment(toWorld * vertices[i], toWorld * vertices[i + 1]);
            if ((es = intLine(points, segment, segmentMode, plane, result)) != Zcad::eOk) return es;
        }
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeIntersection::intPline(const ZcGePoint3dArray& points,
                                             ZcDb3dPolyline* polyline, ZcDb::Intersect mode,
                                             const ZcGePlane* plane, ZcGePoint3dArray& result) {
    if (!polyline) return Zcad::eInvalidInput;
    const ZcDb::Poly3dType type = polyline->polyType();
    if (type == ZcDb::k3dQuadSplinePoly || type == ZcDb::k3dCubicSplinePoly)
        return splinePolylineCrossings(points, polyline, mode, plane, result);
    if (type != ZcDb::k3dSimplePoly) return Zcad::eInvalidInput;
    // These vertices are used without a transform or bulges, as each segment is straight; only the
    // end-segment rule is shared with the 2D overload.
    ZcGePoint3dArray vertices;
    Zcad::ErrorStatus es = util_scanPline(polyline, vertices);
    if (es != Zcad::eOk) return es;
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        const ZcDb::Intersect segmentMode =
            i + 2 == vertices.length() ? mode : ZcDb::kOnBothOperands;
        es = intLine(points, ZcGeLineSeg3d(vertices[i], vertices[i + 1]), segmentMode, plane,
                     result);
        if (es != Zcad::eOk) return es;
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeIntersection::intPline(ZcDbPolyline* first, ZcDbPolyline* second,
                                             ZcGePoint3dArray& result) {
    if (first && second) {
        // Each segment is tested against each of the other polyline, so 100 and 200 vertices mean
        // 20,000 tests.
        for (unsigned i = 0; i < first->numVerts(); ++i)
            for (unsigned j = 0; j < second->numVerts(); ++j)
                segmentCrossings(first, i, second, j, result);
    }
    // The status looks at the whole array, not at what this call added. Pass an empty array if eOk
    // is to mean that this call found a crossing; null polylines with an empty array also give
    // eNotImplementedYet.
    return result.isEmpty() ? Zcad::eNotImplementedYet : Zcad::eOk;
}

Zcad::ErrorStatus TqGeIntersection::intPline(ZcDbPolyline* polyline, const ZcGeLineSeg2d& segment,
                                             ZcGePoint3dArray& result) {
    if (polyline) {
        for (unsigned i = 0; i < polyline->numVerts(); ++i) {
            const ZcDbPolyline::SegType type = polyline->segType(i);
            int count = 0;
            ZcGePoint2d p1, p2;
            if (type == ZcDbPolyline::kLine) {
                ZcGeLineSeg2d line;
                polyline->getLineSegAt(i, line);
                if (line.intersectWith(segment, p1)) appendFlat(result, p1);
            } else if (type == ZcDbPolyline::kArc) {
                ZcGeCircArc2d arc;
                polyline->getArcSegAt(i, arc);
                if (arc.intersectWith(segment, count, p1, p2)) {
                    if (count >= 1) appendFlat(result, p1);
                    if (count >= 2) appendFlat(result, p2);
                }
            }
        }
    }
    return result.isEmpty() ? Zcad::eNotImplementedYet : Zcad::eOk;
}

// Fills two parallel arrays: bulges[i] belongs to the segment from vertices[i] to vertices[i + 1].
// Points are in the polyline's plane, all at its elevation, and need planeToWorld before use in
// space.
Zcad::ErrorStatus TqGeIntersection::util_scanPline(ZcDb2dPolyline* polyline,
                                                   ZcGePoint3dArray& vertices,
                                                   ZcArray<double>& bulges) {
    ZcDb2dPolyline::VertexList list;
    polyline->getShapeVertices(list);
    const double elevation = polyline->elevation();
    for (const ZcDb2dPolyline::ShapeVertex& v : list) {
        vertices.append(ZcGePoint3d(v.position.x, v.position.y, elevation));
        bulges.append(v.bulge);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeIntersection::util_scanPline(ZcDb3dPolyline* polyline,
                                                   ZcGePoint3dArray& vertices) {
    polyline->getShapePoints(vertices);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqGeIntersection::util_makeArc(const ZcGePoint3d& start, const ZcGePoint3d& end,
                                                 double bulge, const ZcGeVector3d& normal,
                                                 ZcGeCircArc3d& arc) {
    // The arc's middle lies off the chord's middle by the bulge times half
    // the chord, to the right of the chord for a counter-clockwise arc.
    const ZcGeVector2d chord(end.x - start.x, end.y - start.y);
    const double length = chord.length();
    // Coincident ends have no chord direction, and the next line would divide by zero.
    if (length == 0.0) return Zcad::eInvalidInput;
    const ZcGeVector2d right(chord.y / length, -chord.x / length);
    // For (0,0) to (10,0) with bulge 1, right is (0,-1) and the sagitta is 5, so the middle is
    // (5,-5): a half circle below the chord. A negative bulge makes the sagitta negative and puts
    // the middle on the other side.
    const double sagitta = bulge * length / 2.0;
    const ZcGePoint3d middle(start.x + chord.x / 2 + right.x * sagitta,
                             start.y + chord.y / 2 + right.y * sagitta, start.z);
    const ZcGeMatrix3d toWorld = ZcGeMatrix3d::planeToWorld(normal);
    bool ok = false;
    // The end point takes the start's z so that all three points share one plane parallel to the
    // polyline's. The flag stays false unless set reports that they define an arc.
    arc.set(toWorld * start, toWorld * middle, toWorld * ZcGePoint3d(end.x, end.y, start.z), ok);
    return ok ? Zcad::eOk : Zcad::eInvalidInput;
}
