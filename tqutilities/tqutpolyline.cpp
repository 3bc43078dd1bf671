/*
 * Turns polylines and curves into point and bulge lists, and does the arc geometry this needs.
 * tqutConvertPoly is a pipeline: readVertices fills a working list, thin shortens it in place, and
 * densify writes the result to the caller's arrays, with chordCount and partCount giving both the
 * room to reserve and the number of pieces. densify gets its arcs from tqutGetArcByBulge;
 * tqutGetBulgeFrom3Point goes the other way and serves tqutSplitArc. The sampling functions walk a
 * curve by distance or by chord height. Between calls nothing is kept but the storage of the
 * thread's working list, which is emptied at the start of each conversion.
 */
#include "tqutilities/tqutpolyline.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqmathematics/tqmtredirect.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

constexpr double kPi = std::numbers::pi;

// One vertex of tqutConvertPoly's working lists.
struct WorkVertex {
    ZcGePoint3d point;
    int arc = 0;    // the segment that starts here is an arc
    int index = 0;  // the vertex's number in the source
    // Like arc, this describes the segment that starts here, so on the last vertex of an open
    // polyline it shapes nothing.
    double bulge = 0.0;
};

// Calls take(vertex) for each vertex of the polyline: opened by id when it
// has one (skipped when it cannot be opened), else taken as it is in memory.
template <class Vertex, class Polyline, class Take>
void eachVertex(const Polyline* polyline, ZcDb::OpenMode mode, Take take) {
    // The iterator is a new object that belongs to the caller, so the unique_ptr deletes it on
    // each way out.
    std::unique_ptr<ZcDbObjectIterator> it(polyline->vertexIterator());
    if (!it) return;
    for (it->start(); !it->done(); it->step()) {
        const ZcDbObjectId id = it->objectId();
        if (id.isNull()) {
            if (Vertex* v = Vertex::cast(it->entity())) take(v);
            continue;
        }
        // The vertex is closed again at the end of each turn, so take must copy what it needs and
        // not keep the pointer.
        ZcDbObjectPointer<Vertex> v(id, mode);
        if (v.openStatus() == Zcad::eOk) take(v.object());
    }
}

// Reads the entity into the working lists; false for an entity that is not
// a polyline.
bool readVertices(ZcDbEntity* pEnt, std::vector<WorkVertex>& list, int& read, bool& closed) {
    if (auto* lw = ZcDbPolyline::cast(pEnt)) {
        const unsigned n = lw->numVerts();
        // One slot more than the vertices, for the copy of the first vertex that tqutConvertPoly
        // adds to a closed polyline.
        list.reserve(n + 1);
        for (unsigned i = 0; i < n; ++i) {
            WorkVertex v;
            lw->getPointAt(i, v.point);
            v.arc = lw->segType(i) == ZcDbPolyline::kArc ? 1 : 0;
            v.index = static_cast<int>(i);
            lw->getBulgeAt(i, v.bulge);
            list.push_back(v);
        }
        read = static_cast<int>(n);
        closed = lw->isClosed();
        return true;
    }
    if (auto* p3 = ZcDb3dPolyline::cast(pEnt)) {
        eachVertex<ZcDb3dPolylineVertex>(p3, ZcDb::kForRead, [&](ZcDb3dPolylineVertex* v) {
            // Control and fit vertices are passed over and not counted. The arc flag and bulge
            // keep their zeros, so the later steps treat each 3D segment as straight.
            if (v->vertexType() != ZcDb::k3dSimpleVertex) return;
            WorkVertex w;
            w.point = v->position();
            list.push_back(w);
            // This branch and the 2D one count up from the value passed in, so read must arrive as
            // 0; the lightweight branch overwrites it.
            ++read;
        });
        closed = p3->isClosed();
        return true;
    }
    if (auto* p2 = ZcDb2dPolyline::cast(pEnt)) {
        int taken = 0;
        eachVertex<ZcDb2dVertex>(p2, ZcDb::kForRead, [&](ZcDb2dVertex* v) {
            if (v->vertexType() != ZcDb::k2dVertex) return;
            WorkVertex w;
            w.point = v->position();
            w.bulge = v->bulge();
            // Here the flag follows from the bulge, while the lightweight branch asks the host for
            // the segment type.
            w.arc = w.bulge != 0.0 ? 1 : 0;
            w.index = taken++;
            list.push_back(w);
            ++read;
        });
        closed = p2->isClosed();
        return true;
    }
    return false;
}

// Drops points equal to the next one, and points whose neighbourhood is
// short or straight enough; the last point always stays. In place: a kept
// point is written no later than where it was read, and the next point is
// always read before it can be overwritten.
void thin(std::vector<WorkVertex>& list, bool byLength, bool byAngle, double minLength,
          double maxAngle, int& removed) {
    // kept is both the number of vertices kept so far and the next slot to write; it never passes
    // i.
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const WorkVertex v = list[i];
        const ZcGePoint3d& next = list[i + 1].point;
        // Of two equal points the earlier one goes, with its arc flag and bulge; these described a
        // segment without length. The later one keeps the shape of the segment that leaves it.
        if (v.point.isEqualTo(next)) {
            ++removed;
            continue;
        }
        // A vertex can go just when both its segments are straight: without the end point of an
        // arc, the arc's bulge would apply to another chord. The first vertex has no predecessor
        // and skips this test.
        if (kept > 0 && !list[kept - 1].arc && !v.arc) {
            const ZcGeVector3d incoming = v.point - list[kept - 1].point;
            const ZcGeVector3d outgoing = next - v.point;
            // Lengths are measured from the last kept point, so they grow as vertices are dropped.
            // With x = 0, 1, 2, 3 and a minimal length of 2, x = 1 goes (1 + 1), x = 2 stays (2 +
            // 1), and 3 stays as the last point.
            const bool shortEnough = byLength && incoming.length() + outgoing.length() <= minLength;
            // The angle is the change of direction in radians, 0 for a straight run. Because
            // incoming starts at the last kept point, a slow bend adds up over dropped vertices
            // until it exceeds the limit.
            const bool straightEnough = byAngle && incoming.angleTo(outgoing) <= maxAngle;
            if (shortEnough || straightEnough) {
                ++removed;
                continue;
            }
        }
        list[kept++] = v;
    }
    // At most size minus one vertices were kept above, so this slot exists; a list of one vertex
    // passes through unchanged.
    if (!list.empty()) list[kept++] = list.back();
    list.resize(kept);
}

// The number of chords that replace an arc segment; 1 keeps the arc.
int chordCount(const WorkVertex& from, const WorkVertex& to, double maxChord) {
    const double c = from.point.distanceTo(to.point);
    if (c <= ZcGeContext::gTol.equalPoint() || from.bulge == 0.0) return 1;
    // The bulge is the tangent of a quarter of the included angle, and half the chord divided by
    // the sine of half that angle is the radius. Bulge 1 over a chord of 10 gives an angle of pi
    // and a radius of 5.
    const double included = 4.0 * std::atan(std::fabs(from.bulge));
    const double half = std::sin(included / 2.0);
    const double r = half != 0.0 ? (c / 2.0) / half : c / 2.0;
    // A chord longer than the diameter does not exist on the circle, and asin would get an
    // argument above 1 and answer NaN.
    if (!(r > 0) || maxChord > 2 * r) return 1;
    // The arc's length divided by the length of the arc that one maximal chord spans, rounded up
    // so that no chord is longer than allowed. For radius 5, angle pi and maximal chord 4 this is
    // 3.82, hence 4 chords.
    return std::max(
        1, static_cast<int>(std::ceil(r * included / (2 * r * std::asin(maxChord / (2 * r))))));
}

// The number of equal parts a straight segment is split into.
int partCount(const WorkVertex& from, const WorkVertex& to, double maxSegment) {
    const double length = from.point.distanceTo(to.point);
    // A length of 25 with a limit of 10 gives 3 parts of 8.33; a length equal to the limit is not
    // split.
    return length > maxSegment ? static_cast<int>(std::ceil(length / maxSegment)) : 1;
}

// Splits long straights and replaces arcs by chords.
void densify(const std::vector<WorkVertex>& kept, bool lines, bool arcs, double maxSegment,
             double maxChord, ZcGePoint3dArray& points, ZcArray<double>& bulges, int& added) {
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) {
            // Each turn handles the segment that ends at kept[i], so the points in between are
            // written before its end point.
            const WorkVertex& from = kept[i - 1];
            const WorkVertex& to = kept[i];
            ZcGeCircArc3d arc;
            if (from.arc && arcs) {
                const int n = chordCount(from, to, maxChord);
                if (n > 1 &&
                    tqutGetArcByBulge(arc, ZcGeLineSeg3d(from.point, to.point), from.bulge)) {
                    const double sweep = arc.endAng() - arc.startAng();
                    // The last bulge written belongs to the start of this segment. It must be
                    // cleared before more are appended, or the first chord would still be drawn as
                    // an arc. When the arc is not replaced, it stays.
                    bulges.last() = 0.0;
                    for (int j = 1; j < n; ++j) {
                        // tqutGetArcByBulge puts the arc's start at the chord's start for either
                        // sign of the bulge, so rising angles lead from one vertex to the next.
                        // Both ends are left out, as they are vertices themselves.
                        points.append(arc.evalPoint(arc.startAng() + sweep * j / n));
                        bulges.append(0.0);
                    }
                    added += n - 1;
                }
            } else if (!from.arc && lines) {
                const int k = partCount(from, to, maxSegment);
                for (int j = 1; j < k; ++j) {
                    // The cast keeps j / k from being an integer division, which would put each
                    // new point on the start.
                    points.append(from.point + (to.point - from.point) * (double(j) / k));
                    bulges.append(0.0);
                }
                added += k - 1;
            }
        }
        points.append(kept[i].point);
        bulges.append(kept[i].bulge);
    }
}

// The distance from the chord's midpoint to the closest point of the curve. For a half circle of
// radius 5 the midpoint is the centre and the answer is 5. When ok comes back false, the 0.0 is no
// height and must not be compared.
double sagitta(const ZcDbCurve* curve, const ZcGePoint3d& from, const ZcGePoint3d& to, bool& ok) {
    const ZcGePoint3d mid = from + (to - from) * 0.5;
    ZcGePoint3d closest;
    ok = curve->getClosestPointTo(mid, closest) == Zcad::eOk;
    return ok ? mid.distanceTo(closest) : 0.0;
}

// The next point after parameter b whose chord from P(b) deviates from the
// curve by the height.
bool nextByChordHeight(const ZcDbCurve* curve, double b, double h, double startParam,
                       double endParam, double length, ZcGePoint3d& result, double& param) {
    // Parameter units per unit of length, used below to express a tiny distance as a parameter
    // step. The length must not be 0, which the caller checks.
    const double k = (endParam - startParam) / length;
    ZcGePoint3d from, at;
    if (curve->getPointAtParam(b, from) != Zcad::eOk) return false;
    if (curve->getPointAtParam(endParam, at) != Zcad::eOk) return false;
    bool ok = false;
    double f = sagitta(curve, from, at, ok);
    // If even the chord to the end of the curve is flatter than the height, no point is needed in
    // between. So false is also the normal end of the caller's walk.
    if (!ok || h > f) return false;
    if (std::fabs(f - h) <= 1e-9) {
        result = at;
        param = endParam;
        return true;
    }
    // upper is the lowest parameter tried so far whose chord deviates too much. A try that is too
    // flat moves halfway towards upper; one that is too high becomes upper and restarts halfway
    // from b. With b = 0, the end at 8 and the fit at 5, the tries are 4, 6, 3, 4.5, 5.25, while
    // upper falls from 8 to 6 to 5.25.
    double upper = endParam;
    double t = (b + endParam) / 2;
    // last and lastParam always belong to the height in f, also when the first try cannot be
    // evaluated; the check after the loop relies on that.
    ZcGePoint3d last = at;
    double lastParam = endParam;
    // The halving ends by itself; the cap guards a curve that answers oddly.
    for (int guard = 0; guard < 2000; ++guard) {
        if (curve->getPointAtParam(t, at) != Zcad::eOk) break;
        f = sagitta(curve, from, at, ok);
        if (!ok) break;
        last = at;
        lastParam = t;
        if (std::fabs(f - h) <= 1e-9) break;
        double next;
        if (h > f) {
            next = (t + upper) / 2;
        } else {
            upper = t;
            next = (b + t) / 2;
        }
        // Stops when the next step would be shorter than about 1e-9 along the curve.
        if (std::fabs(next - t) < k * 1e-9) break;
        t = next;
    }
    // The search aims at 1e-9, but a result within 1e-6 is accepted when the steps became too
    // small first.
    if (!ok || std::fabs(f - h) > 1e-6) return false;
    result = last;
    param = lastParam;
    return true;
}

}  // namespace

void tqutConvertPoly(ZcDbEntity* pEnt, ZcGePoint3dArray& points, ZcArray<double>& bulges,
                     double dMinLength, double dMaxAngle, double dMaxSegment, double dMaxChord,
                     int* pnRead, int* pnRemoved, int* pnAdded, int bByLength, int bByAngle,
                     int bDensifyLines, int bApproximateArcs) {
    // The comparisons are negated so that a NaN, for which each comparison is false, is refused as
    // well.
    if (!(dMinLength > 0) || !(dMaxAngle >= 0) || !(dMaxSegment > 0) || !(dMaxChord > 0)) return;
    int read = 0, removed = 0, added = 0;
    if (pnRead) *pnRead = 0;
    if (pnRemoved) *pnRemoved = 0;
    if (pnAdded) *pnAdded = 0;
    // The limit comes in degrees, while angleTo answers radians.
    const double maxAngle = dMaxAngle * kPi / 180.0;

    // The working list keeps its storage for the next call on the thread:
    // fresh pages for a long polyline cost more than the conversion itself.
    thread_local std::vector<WorkVertex> list;
    list.clear();
    bool closed = false;
    // For another kind of entity the counters stay at 0 and the arrays keep their content.
    if (!readVertices(pEnt, list, read, closed)) return;
    if (pnRead) *pnRead = read;
    // The closing segment is processed like the others.
    if (closed && !list.empty() &&
        !(list.size() == 2 && list.front().point.isEqualTo(list.back().point))) {
        // The copy just ends the closing segment. No segment starts at it, so its bulge is
        // cleared, and its arc flag is not read by the later steps.
        WorkVertex copy = list.front();
        copy.bulge = 0.0;
        list.push_back(copy);
    }
    if (bByLength || bByAngle) thin(list, bByLength, bByAngle, dMinLength, maxAngle, removed);
    // Written straight into the caller's arrays, after what they hold, which
    // grow once to the final size.
    std::size_t total = list.size();
    // Counted after thinning, because removed vertices change the segments. It uses the same two
    // functions as densify, which may write less, when an arc cannot be built, but not more.
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i - 1].arc && bApproximateArcs)
            total += chordCount(list[i - 1], list[i], dMaxChord) - 1;
        else if (!list[i - 1].arc && bDensifyLines)
            total += partCount(list[i - 1], list[i], dMaxSegment) - 1;
    }
    const int before = points.length();
    // The larger of the two sizes is taken so that an array with more room than needed does not
    // shrink.
    points.setPhysicalLength(std::max(points.physicalLength(), before + int(total)));
    bulges.setPhysicalLength(std::max(bulges.physicalLength(), bulges.length() + int(total)));
    densify(list, bDensifyLines != 0, bApproximateArcs != 0, dMaxSegment, dMaxChord, points, bulges,
            added);
    // Takes the closing copy off again. A closed square is read as 4 vertices, processed as 5 and
    // answered as 4, and the bulge of its closing segment sits on the last one.
    if (closed && points.length() - before > 2) {
        points.removeLast();
        bulges.removeLast();
    }
    if (pnRemoved) *pnRemoved = removed;
    if (pnAdded) *pnAdded = added;
}

void tqutLoadPoly(ZcDbEntity* pEnt, ZcGePoint3dArray& points) {
    if (auto* lw = ZcDbPolyline::cast(pEnt)) {
        points.setLogicalLength(0);
        for (unsigned i = 0; i < lw->numVerts(); ++i) {
            ZcGePoint3d p;
            lw->getPointAt(i, p);
            points.append(p);
        }
    } else if (auto* p3 = ZcDb3dPolyline::cast(pEnt)) {
        eachVertex<ZcDb3dPolylineVertex>(p3, ZcDb::kForRead, [&](ZcDb3dPolylineVertex* v) {
            // The same choice of vertices as in readVertices, so control and fit vertices are left
            // out here too.
            if (v->vertexType() == ZcDb::k3dSimpleVertex) points.append(v->position());
        });
    } else if (auto* p2 = ZcDb2dPolyline::cast(pEnt)) {
        eachVertex<ZcDb2dVertex>(p2, ZcDb::kForRead, [&](ZcDb2dVertex* v) {
            if (v->vertexType() == ZcDb::k2dVertex) points.append(v->position());
        });
    }
}

ZcGePoint3d tqutAcDb3dPolylineGetAt(ZcDb3dPolyline* pPoly, int nIndex) {
    ZcGePoint3d result = ZcGePoint3d::kOrigin;
    if (!pPoly || nIndex < 0) return result;
    int i = 0;
    eachVertex<ZcDb3dPolylineVertex>(pPoly, ZcDb::kForRead, [&](ZcDb3dPolylineVertex* v) {
        // The index counts control and fit vertices as well, so on a fitted or splined polyline it
        // differs from the position in tqutLoadPoly's array. Vertices that cannot be opened are
        // not counted. The walk has no early stop and runs to the end.
        if (i++ == nIndex) result = v->position();
    });
    return result;
}

ZcGePoint3d tqutAcDb3dPolylineSetAt(ZcDb3dPolyline* pPoly, int nIndex, const ZcGePoint3d& point) {
    ZcGePoint3d result = ZcGePoint3d::kOrigin;
    if (!pPoly || nIndex < 0) return result;
    int i = 0;
    // Each vertex that has an id is opened for writing during the walk, though just one is moved.
    eachVertex<ZcDb3dPolylineVertex>(pPoly, ZcDb::kForWrite, [&](ZcDb3dPolylineVertex* v) {
        if (i++ != nIndex) return;
        // A refused change leaves the origin as the answer, which cannot be told apart from a
        // successful move to the origin.
        if (v->setPosition(point) == Zcad::eOk) result = point;
    });
    return result;
}

ZcDbPolyline* tqutAcDb3dPolylineConvertTo2d(ZcDb3dPolyline* pPoly) {
    if (!pPoly) return nullptr;
    ZcGePoint3dArray taken;
    eachVertex<ZcDb3dPolylineVertex>(pPoly, ZcDb::kForRead, [&](ZcDb3dPolylineVertex* v) {
        const ZcDb::Vertex3dType type = v->vertexType();
        if (type == ZcDb::k3dSimpleVertex || type == ZcDb::k3dFitVertex)
            taken.append(v->position());
    });
    if (taken.isEmpty()) return nullptr;
    // The count reserves room; the vertices themselves come from addVertexAt.
    auto* result = new ZcDbPolyline(static_cast<unsigned>(taken.length()));
    // The heights are dropped, so (1, 2, 0) followed by (1, 2, 5) becomes two coincident vertices.
    for (int i = 0; i < taken.length(); ++i)
        result->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(taken[i].x, taken[i].y), 0.0,
                            -1.0, -1.0);
    result->setClosed(pPoly->isClosed());
    return result;
}

int tqutReductPoint3dArray(ZcGePoint3dArray& points) {
    ZcGePoint3dArray kept;
    for (const ZcGePoint3d& p : points) {
        // Each point is compared with all the kept ones, so the time grows with the square of the
        // length. The first of several equal points stays and the order is kept.
        bool seen = false;
        for (const ZcGePoint3d& q : kept)
            if (q.x == p.x && q.y == p.y) {
                seen = true;
                break;
            }
        if (!seen) kept.append(p);
    }
    points = kept;
    // This is the last valid index: (0, 0, 1), (0, 0, 5), (3, 0, 0) shrinks to two points and
    // answers 1, and an empty array answers -1.
    return points.length() - 1;
}

namespace {

// Marks the coincident points of the flat coordinates and compacts them;
// the remaining count.
int removeCoincident(std::vector<double>& flat, int perPoint, int count) {
    std::vector<char> marks(std::size_t(count) + 2000, 0);
    std::vector<int> work(std::size_t(count) + 2000, 0);
    int first = 1, last = 2, n = count, code = -9;
    double tolerance = 1e-19;
    // The marks must be set before the next call, which compacts the coordinates by them.
    TqMtRedirect::II_DENT(flat.data(), &perPoint, &first, &last, &n, &tolerance, marks.data(),
                          work.data());
    TqMtRedirect::J_CLNT(flat.data(), &perPoint, &n, &code, marks.data());
    // Keeps the count between 0 and the number passed in, so the callers read back no more than
    // they filled.
    return n < 0 ? 0 : std::min(n, count);
}

}  // namespace

int tqutRemoveDuplicatesPoints3D(ZcGePoint3dArray& points) {
    const int count = points.length();
    if (count < 2) return 0;
    std::vector<double> flat((std::size_t(count) + 2000) * 3, 0.0);
    // The coordinates of a point lie side by side, point i starting at 3 * i; the 3 passed to
    // removeCoincident is this stride.
    for (int i = 0; i < count; ++i) {
        flat[3 * i] = points[i].x;
        flat[3 * i + 1] = points[i].y;
        flat[3 * i + 2] = points[i].z;
    }
    const int n = removeCoincident(flat, 3, count);
    points.setLogicalLength(0);
    for (int i = 0; i < n; ++i)
        points.append(ZcGePoint3d(flat[3 * i], flat[3 * i + 1], flat[3 * i + 2]));
    // 1 says that the array was processed, not that a point was removed.
    return 1;
}

int tqutRemoveDuplicatesPoints2D(ZcGePoint2dArray& points) {
    const int count = points.length();
    if (count < 2) return 0;
    std::vector<double> flat((std::size_t(count) + 2000) * 2, 0.0);
    for (int i = 0; i < count; ++i) {
        flat[2 * i] = points[i].x;
        flat[2 * i + 1] = points[i].y;
    }
    // Same steps as for 3D, with two numbers per point.
    const int n = removeCoincident(flat, 2, count);
    points.setLogicalLength(0);
    for (int i = 0; i < n; ++i) points.append(ZcGePoint2d(flat[2 * i], flat[2 * i + 1]));
    return 1;
}

// Walks from the start, each point found being the base for the next search, and drops z. On an
// arc of radius 5 a height of 1 gives chords of length 6; the last chord may be flatter.
bool tqutGetPointsByChordHeight(ZcDbCurve* pCurve, double dChordHeight, ZcGePoint2dArray& points,
                                int) {
    // A height of zero (or none) would ask for infinitely many points.
    if (!pCurve || !(dChordHeight > 0) || !std::isfinite(dChordHeight)) return false;
    double startParam = 0, endParam = 0, length = 0;
    ZcGePoint3d start, end;
    if (pCurve->getStartParam(startParam) != Zcad::eOk ||
        pCurve->getEndParam(endParam) != Zcad::eOk ||
        pCurve->getDistAtParam(endParam, length) != Zcad::eOk ||
        pCurve->getStartPoint(start) != Zcad::eOk || pCurve->getEndPoint(end) != Zcad::eOk)
        return false;
    // Appended after all the queries have succeeded, so a failure leaves the array as it was.
    points.append(ZcGePoint2d(start.x, start.y));
    ZcGePoint2d last(start.x, start.y);
    if (length > 0) {
        double b = startParam;
        ZcGePoint3d next;
        double param = 0;
        // The check for param > b ends the walk when a search does not move forward, which would
        // otherwise repeat without end.
        while (
            nextByChordHeight(pCurve, b, dChordHeight, startParam, endParam, length, next, param) &&
            param > b) {
            last = ZcGePoint2d(next.x, next.y);
            points.append(last);
            b = param;
        }
    }
    const ZcGePoint2d endPoint(end.x, end.y);
    // The walk may already have stopped on the curve's end, which must not be stored twice.
    if (!endPoint.isEqualTo(last)) points.append(endPoint);
    return true;
}

bool tqutDivideCurve(ZcGePoint3dArray& points, ZcDbEntity* pEnt, double dStep, double dStart) {
    auto* curve = ZcDbCurve::cast(pEnt);
    if (!curve) return false;
    // A step that does not move on would never end.
    if (!(dStep > 0) || !std::isfinite(dStep) || !std::isfinite(dStart)) return false;
    double endParam = 0, length = 0;
    if (curve->getEndParam(endParam) != Zcad::eOk ||
        curve->getDistAtParam(endParam, length) != Zcad::eOk)
        return false;
    for (long i = 0;; ++i) {
        // Computed from i and not summed up, so rounding errors do not build up. With start 2,
        // step 5 and length 12 the points lie at 2 and 7; 12 is the end and is left out.
        const double d = dStart + dStep * double(i);
        if (d >= length) break;
        ZcGePoint3d p;
        // A negative start gives no points until the distance reaches 0, and a distance the host
        // cannot evaluate is passed over.
        if (d >= 0 && curve->getPointAtDist(d, p) == Zcad::eOk) points.append(p);
    }
    return true;
}

int tqutGetBulgeFrom3Point(const ZcGePoint2d& start, const ZcGePoint2d& middle,
                           const ZcGePoint2d& end, double* pBulge) {
    double bulge = 0.0;
    int result = 0;
    // Coincident points fix no circle, so a half circle is answered: clockwise when the start and
    // middle coincide, counterclockwise when the end meets one of them.
    if (start.isEqualTo(middle)) {
        bulge = -1.0;
        result = -1;
    } else if (start.isEqualTo(end) || middle.isEqualTo(end)) {
        bulge = 1.0;
        result = 1;
    } else {
        const ZcGeVector2d chord = end - start;
        // Twice the signed area of the triangle; divided by the chord's length it is the middle
        // point's distance from the chord. For (0, 0), (1, -1), (2, 0) it is 2, the angle at the
        // middle is a right one, and the bulge becomes 1.
        const double cross = (middle - start).x * chord.y - (middle - start).y * chord.x;
        // The middle point's distance from the chord's line decides degeneracy.
        if (std::fabs(cross) / chord.length() <= 1e-4) {
            bulge = 0.0;
            result = 0;
        } else {
            // The inscribed angle at the middle point is pi minus half the arc's.
            const double atMiddle = (start - middle).angleTo(end - middle);
            const double included = 2.0 * (kPi - atMiddle);
            // Counterclockwise when the middle point lies right of the chord.
            const bool ccw = cross > 0;
            bulge = std::fabs(std::tan(included / 4.0)) * (ccw ? 1.0 : -1.0);
            result = ccw ? 1 : -1;
        }
    }
    if (pBulge) *pBulge = bulge;
    return result;
}

bool tqutGetBulgeFromCurve3d(const ZcGeCurve3d& curve, double* pBulge) {
    double bulge = 0.0;
    if (curve.type() == ZcGe::kCircArc3d) {
        const auto& arc = static_cast<const ZcGeCircArc3d&>(curve);
        // A quarter circle gives tan(pi / 8), about 0.414. A normal pointing down means the arc
        // runs clockwise seen from above, hence the sign change below.
        bulge = std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4.0));
        if (arc.normal().z < 0) bulge = -bulge;
    }
    if (pBulge) *pBulge = bulge;
    return true;
}

bool tqutGetArcByBulge(ZcGeCircArc3d& arc, const ZcGeLineSeg3d& chord, double dBulge) {
    const ZcGePoint3d s = chord.startPoint(), e = chord.endPoint();
    const double c = s.distanceTo(e);
    if (c <= ZcGeContext::gTol.equalPoint() || !std::isfinite(dBulge)) return false;
    const ZcGePoint3d mid = s + (e - s) * 0.5;
    if (dBulge == 0.0) {
        arc.set(s, mid, e);
        return true;
    }
    const double included = 4.0 * std::atan(std::fabs(dBulge));
    const double half = std::sin(included / 2.0);
    const double r = half != 0.0 ? (c / 2.0) / half : c / 2.0;
    // The centre lies left of the chord for a counterclockwise arc under a
    // half circle, right of it above one (the cosine turns negative).
    const ZcGeVector3d dir = (e - s).normal();
    // A chord along Z has no left side in the XY plane, so the product is zero and the arc is
    // refused.
    ZcGeVector3d left = ZcGeVector3d::kZAxis.crossProduct(dir);
    if (left.isZeroLength()) return false;
    left.normalize();
    // The centre's signed distance from the chord. For a chord from (0, 0) to (10, 0) and bulge
    // 0.5 the radius is 6.25 and h is 3.75, so the centre is (5, 3.75); for bulge -0.5 it is (5,
    // -3.75).
    const double h = r * std::cos(included / 2.0);
    const ZcGePoint3d centre = mid + left * (dBulge > 0 ? h : -h);
    const ZcGeVector3d normal = dBulge > 0 ? ZcGeVector3d::kZAxis : -ZcGeVector3d::kZAxis;
    ZcGeVector3d ref = s - centre;
    if (ref.isZeroLength()) return false;
    // The reference direction points at the chord's start and the normal flips with the sign, so
    // the angles run from 0 at the start to included at the end in both directions. densify
    // depends on this.
    arc.set(centre, normal, ref.normal(), r, 0.0, included);
    return true;
}

bool tqutGetArcByTangent(ZcGeCircArc3d& arc, const ZcGeVector3d& tangent,
                         const ZcGeLineSeg3d& chord) {
    const ZcGePoint3d s = chord.startPoint(), e = chord.endPoint();
    const ZcGeVector2d t(tangent.x, tangent.y), ch(e.x - s.x, e.y - s.y);
    if (t.isZeroLength() || ch.isZeroLength()) return false;
    const ZcGePoint2d s2(s.x, s.y), m2(s.x + ch.x / 2, s.y + ch.y / 2);
    // Centre: on the chord's perpendicular bisector and on the normal to the
    // tangent at the start.
    const ZcGeVector2d d1(-ch.y, ch.x), d2(-t.y, t.x);
    // This is the product of both lengths and the sine of the angle between them, so the limit
    // applies to the sine, whatever the lengths are.
    const double det = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(det) <= 1e-12 * d1.length() * d2.length()) return false;
    const ZcGeVector2d w = s2 - m2;
    // Solves for the point m2 + d1 * u that lies on the line through s2 along d2. For the chord
    // (0, 0) to (2, 0) and tangent (0, 1), u is 0, the centre (1, 0) and the radius 1.
    const double u = (w.x * d2.y - w.y * d2.x) / det;
    const ZcGePoint2d centre = m2 + d1 * u;
    const double r = centre.distanceTo(s2);
    ZcGeVector2d toMid = m2 - centre;
    // On a half circle the centre is the chord's midpoint and gives no direction; the tangent,
    // perpendicular to the chord, does.
    if (toMid.isZeroLength()) toMid = t;
    toMid.normalize();
    // A tangent that points away from the end makes an arc longer than a half circle, whose middle
    // lies on the other side of the centre.
    if (t.angleTo(ch) > kPi / 2) toMid = -toMid;
    const ZcGePoint2d middle = centre + toMid * r;
    arc.set(s, ZcGePoint3d(middle.x, middle.y, (s.z + e.z) / 2), e);
    return true;
}

int tqutSplitArc(const ZcGeCircArc2d& arc, const ZcGePoint2d& point, double* pBulge1,
                 double* pBulge2) {
    // The point is expected to lie on the arc; both halves are measured from its parameter.
    const double t = arc.paramOf(point);
    const double start = arc.startAng(), end = arc.endAng();
    // Halfway between the arc's start and the split point: the arc's own
    // start angle need not be 0.
    const ZcGePoint2d firstMiddle = arc.evalPoint(start + (t - start) / 2.0);
    const ZcGePoint2d secondMiddle = arc.evalPoint(t + std::fabs(end - t) / 2.0);
    tqutGetBulgeFrom3Point(arc.startPoint(), firstMiddle, point, pBulge1);
    // The answer is the direction of the second part; that of the first is dropped. A
    // counterclockwise half circle split at its top gives two bulges of about 0.414.
    return tqutGetBulgeFrom3Point(point, secondMiddle, arc.endPoint(), pBulge2);
}

void tqutDrawEllipticalArc(ZcGiWorldDraw* pDraw, const ZcGePoint3d& centre, double dRadiusX,
                           double dRadiusY, double dStartAngle, double dEndAngle) {
    if (!pDraw || dRadiusX == 0.0 || dRadiusY == 0.0) return;
    const double rx = std::fabs(dRadiusX), ry = std::fabs(dRadiusY);
    // The longer radius is passed as the major axis. When it lies along Y the ellipse is tilted by
    // a quarter turn, and the angles, which count from the major axis, are turned back by as much.
    // With radii 2 and 5, a start angle of pi / 2 is passed as 0.
    if (ry > rx) {
        pDraw->geometry().ellipticalArc(centre, ZcGeVector3d::kZAxis, ry, rx, dStartAngle - kPi / 2,
                                        dEndAngle - kPi / 2, kPi / 2);
    } else {
        pDraw->geometry().ellipticalArc(centre, ZcGeVector3d::kZAxis, rx, ry, dStartAngle,
                                        dEndAngle, 0.0);
    }
}
