/*
 * Derives geometry from plan outlines and curves: triangle faces, sampled polylines, thinned point
 * lists and grid points inside an outline. The four public functions do not call each other and
 * share no state here except the random engine, which the grid draws from. The grid takes the
 * longest path: a flat closed copy of the outline, a frame around it, rows and columns of
 * candidates, jitter, thinning and last the inside test. Moving one of these steps changes which
 * points come out, even for the same seed.
 */
#include "tqutilities/tquttriangulation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tqmathematics/tqmtredirect.h"
#include "tqmathematics/tqutmathematics.h"
#include "tqutilities/tqutcontours.h"
#include "tqutilities/tqutpolyline.h"
#include "tqutilities/tqututilitiesapp.h"

namespace {

// Written to all three coordinates of one extra row that ends the vertex list handed over as
// lines, which is why lineCount is vertices + 1.
constexpr double kMarker = -999998.0;

}  // namespace

// Only vertex positions are read, so an arc segment counts as its chord. The faces lie at
// elevation plus thickness, the top of an extruded outline.
int tqutTriangByPolyline(ZcDbPolyline* pPoly, ZcArray<ZcDbFace*>& faces, bool bHideInner) {
    if (!pPoly) return 0;
    const int vertices = static_cast<int>(pPoly->numVerts());
    if (vertices < 3) return 0;
    const double z = pPoly->thickness() + pPoly->elevation();
    // Room for points beyond the vertices themselves: 4 vertices give n = 1020, so points holds
    // 3060 doubles and triangles 6120 ints, which is 2040 triangles of three numbers, the value of
    // triangleCapacity.
    const int n = 5 * vertices + 1000;
    std::vector<double> points(3 * static_cast<std::size_t>(n), 0.0), lines;
    for (int i = 0; i < vertices; ++i) {
        ZcGePoint2d p;
        pPoly->getPointAt(static_cast<unsigned>(i), p);
        points[3 * i] = p.x;
        points[3 * i + 1] = p.y;
        points[3 * i + 2] = z;
        lines.insert(lines.end(), {p.x, p.y, z});
    }
    lines.insert(lines.end(), {kMarker, kMarker, kMarker});
    std::vector<char> flags(n);
    std::vector<int> outline(n), work1(n), work2(n), triangles(6 * static_cast<std::size_t>(n)),
        neighbours(6 * static_cast<std::size_t>(n)), work3(2 * static_cast<std::size_t>(n));
    std::vector<double> block(20);
    // JZ_TRI takes its scalars by address, so even constants need a variable. Rows are three
    // doubles wide, with x, y and z in columns 1, 2 and 3.
    int stride = 3, xc = 1, yc = 2, zc = 3, count = vertices, capacity = n;
    int lineCount = vertices + 1, outlineCount = 0, outlineCapacity = n, workCapacity = n;
    int triangleCount = 0, triangleCapacity = 2 * n;
    double tolerance = 1e-5, mode = -10;
    if (TqMtRedirect::JZ_TRI(points.data(), &stride, &xc, &yc, &zc, &count, &capacity, flags.data(),
                             lines.data(), &lineCount, outline.data(), &outlineCount,
                             &outlineCapacity, work1.data(), &workCapacity, work2.data(),
                             block.data(), &tolerance, &mode, triangles.data(), neighbours.data(),
                             &triangleCount, &triangleCapacity, work3.data()) != 0)
        return 0;
    // The loops below index the arrays by these counts, so a count beyond its capacity must stop
    // here.
    if (triangleCount <= 0 || triangleCount > triangleCapacity || count > capacity) return 0;
    // The outline list holds the vertex numbers along the border; a side of
    // a triangle is a border side when it is a consecutive pair of it.
    std::unordered_set<long long> sides;
    // The smaller number goes into the high half, so direction does not matter: sides 7-3 and 3-7
    // share one key. Neighbouring triangles may run along a side in opposite directions.
    auto key = [](int a, int b) {
        if (a > b) std::swap(a, b);
        return (static_cast<long long>(a) << 32) | static_cast<unsigned>(b);
    };
    // The second bound keeps i + 1 inside the array if the reported count exceeds the capacity.
    // The pair from last back to first is not formed, so the closing side is found only when the
    // list repeats its first number.
    for (int i = 0; i + 1 < outlineCount && i + 1 < outlineCapacity; ++i)
        if (outline[i] > 0 && outline[i + 1] > 0) sides.insert(key(outline[i], outline[i + 1]));
    auto onOutline = [&](int a, int b) { return sides.count(key(a, b)) != 0; };
    // Vertex numbers start at 1: vertex 1 is at points[0] to points[2], vertex 4 at points[9] to
    // points[11].
    auto point = [&](int k) {
        return ZcGePoint3d(points[3 * (k - 1)], points[3 * (k - 1) + 1], points[3 * (k - 1) + 2]);
    };
    int made = 0;
    for (int t = 0; t < triangleCount; ++t) {
        const int a = triangles[3 * t], b = triangles[3 * t + 1], c = triangles[3 * t + 2];
        // A triangle with a vertex number outside 1 to count is skipped, as point() would read
        // coordinates that do not belong to it; the others are still made.
        if (a < 1 || b < 1 || c < 1 || a > count || b > count || c > count) continue;
        auto* face = new ZcDbFace(point(a), point(b), point(c));
        if (bHideInner) {
            if (!onOutline(a, b)) face->makeEdgeInvisibleAt(0);
            if (!onOutline(b, c)) face->makeEdgeInvisibleAt(1);
            // A face made from three corners still has four edges, the fourth corner falling on
            // the third, so the side from c to a needs edges 2 and 3 hidden together.
            if (!onOutline(c, a)) {
                face->makeEdgeInvisibleAt(2);
                face->makeEdgeInvisibleAt(3);
            }
        }
        faces.append(face);
        ++made;
    }
    return made > 0 ? 1 : 0;
}

namespace {

// The distances from + k step (k from `first`) below from + length.
template <class F>
void eachStep(double from, double length, double step, long first, F f) {
    // The end is drawn in slightly so that a step landing on it within rounding is not sampled;
    // callers add the end point themselves and would otherwise get it twice. Length 10 with step
    // 2.5 from k = 0 gives 0, 2.5, 5 and 7.5.
    const double end = from + length - 1e-10 * std::max(1.0, std::fabs(length));
    for (long k = first;; ++k) {
        // Computed from k instead of summed up, so rounding does not build up over many steps.
        const double d = from + static_cast<double>(k) * step;
        // Written as a negation so that a NaN distance ends the loop too.
        if (!(d < end)) break;
        f(d);
    }
}

// Widens the step until a whole number of them fills the length: length 10 and step 3 give 3 parts
// of 3.333. A length shorter than the step keeps the step, so no inner point falls into it.
double evenStep(double length, double step) {
    const double parts = std::floor(length / step);
    return parts >= 1 ? length / parts : step;
}

}  // namespace

// Samples by distance along the curve. A spline keeps its fit points and is sampled between them,
// while the other kinds are sampled as one stretch from start to end.
int tqutObjectWeeding(ZcDbEntity* pEnt, ZcDbEntity*& pResult, double dStep, bool bEvenSteps) {
    pResult = nullptr;
    auto* curve = ZcDbCurve::cast(pEnt);
    // The cast to ZcDbCurve alone would also let lines and polylines through.
    const bool supported = ZcDbSpline::cast(pEnt) || ZcDbEllipse::cast(pEnt) ||
                           ZcDbCircle::cast(pEnt) || ZcDbArc::cast(pEnt);
    // A step of zero or less would never advance.
    if (!curve || !supported || !(dStep > 0) || !std::isfinite(dStep)) return 0;
    ZcGePoint3dArray points;
    // A distance the curve cannot answer adds no point and is not reported.
    auto at = [&](double d) {
        ZcGePoint3d p;
        if (curve->getPointAtDist(d, p) == Zcad::eOk) points.append(p);
    };
    // The points of a stretch at its start (k = 0) or after it (k = 1) and
    // every step below its end.
    auto stretch = [&](double from, double to, long first) {
        const double length = to - from;
        // With even steps each stretch gets its own step, so the spacing may differ from one pair
        // of fit points to the next.
        const double step = bEvenSteps ? evenStep(length, dStep) : dStep;
        eachStep(from, length, step, first, at);
    };
    double endParam = 0, length = 0;
    curve->getEndParam(endParam);
    curve->getDistAtParam(endParam, length);
    if (auto* spline = ZcDbSpline::cast(pEnt)) {
        std::vector<double> nodes;
        // Each fit point becomes a distance along the curve. A spline without fit points gives no
        // nodes and ends in 0.
        for (int i = 0; i < spline->numFitPoints(); ++i) {
            ZcGePoint3d p;
            double d = 0;
            if (spline->getFitPointAt(i, p) == Zcad::eOk &&
                curve->getDistAtPoint(p, d) == Zcad::eOk)
                nodes.push_back(d);
        }
        if (nodes.empty()) return 0;
        const bool closed = spline->isClosed();
        at(nodes.front());
        // On a closed spline the shared start and end point has two distances, 0 and the full
        // length, so the last node is not used and the final stretch runs to the measured length
        // instead.
        const std::size_t last = closed ? nodes.size() - 1 : nodes.size();
        for (std::size_t i = 1; i < last; ++i) {
            stretch(nodes[i - 1], nodes[i], 1);
            at(nodes[i]);
        }
        if (closed && nodes.size() >= 2) stretch(nodes[nodes.size() - 2], length, 1);
    } else if (ZcDbArc::cast(pEnt)) {
        if (length > 0) stretch(0, length, 0);
        // The end is asked from the arc itself, since at() could drop it if the rounded length
        // fell just past the end.
        ZcGePoint3d end;
        curve->getEndPoint(end);
        points.append(end);
    } else {
        // On a full circle or ellipse the last point falls on the first again. A circumference of
        // 10 with even steps of 3 is sampled at 0, 3.333, 6.667 and 10.
        stretch(0, length, 0);
        at(length);
    }
    if (points.isEmpty()) return 0;
    // Z is compared exactly, because a lightweight polyline stores a single elevation and any
    // difference would be lost in it.
    bool flat = true;
    for (int i = 1; i < points.length(); ++i)
        if (points[i].z != points[0].z) flat = false;
    if (flat) {
        auto* poly = new ZcDbPolyline(static_cast<unsigned>(points.length()));
        for (int i = 0; i < points.length(); ++i)
            poly->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(points[i].x, points[i].y), 0,
                              -1, -1);
        poly->setElevation(points[0].z);
        pResult = poly;
    } else {
        pResult = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, false);
    }
    return 1;
}

namespace {

// Direction in plan from 0 up to 2 pi, Z ignored: the vector (0, -1) gives 3 pi / 2 instead of -pi
// / 2.
double planAngle(const ZcGeVector3d& v) {
    const double a = std::atan2(v.y, v.x);
    return a < 0 ? a + 2 * M_PI : a;
}

}  // namespace

// Each point is measured against its neighbour in the input, not against the last point kept: with
// points 1 apart and dMinDist 2, all inner points go. An open list keeps its first and last point
// whatever the thresholds are.
int tqutWeedPointsByLineSeg(const ZcGePoint3dArray& in, ZcGePoint3dArray& out, double dMinDist,
                            double dMaxTurn) {
    // Emptied before the input is read, so in and out must be different arrays.
    out.setLogicalLength(0);
    const int n = in.length();
    if (n < 3) return 0;
    out.setPhysicalLength(n);  // one allocation: the list never grows beyond the input
    if (!std::isfinite(dMinDist) || !std::isfinite(dMaxTurn)) return 0;
    if (dMinDist <= 0 && dMaxTurn <= 0) return 0;
    // A closed list repeats its first point at the end. Point 0 is then tested like the others,
    // with in[n - 2] as its predecessor, and the repeated point is left out of the loop.
    const bool closed = in[0].isEqualTo(in[n - 1]);
    const int first = closed ? 0 : 1, last = n - 2;
    if (!closed) out.append(in[0]);
    for (int k = first; k <= last; ++k) {
        const ZcGePoint3d& c = in[k];
        const ZcGePoint3d& p = k == 0 ? in[n - 2] : in[k - 1];
        // The last point of a closed list leads to the first point kept, as the result closes
        // there and in[0] may have been dropped.
        const ZcGePoint3d& next =
            (closed && k == last) ? (out.isEmpty() ? in[0] : out[0]) : in[k + 1];
        // A threshold of 1e-10 or less switches its test off, so either one can be used alone.
        if (dMinDist > 1e-10 && c.distanceTo(p) < dMinDist) continue;
        if (dMaxTurn > 1e-10) {
            // Compares the incoming with the outgoing direction: with dMaxTurn 0.1, directions 0
            // and 0.2 keep the point, while a straight run turns by 0 and loses it.
            const double turn =
                std::fabs(planAngle((c - p).normal()) - planAngle((next - c).normal()));
            if (!(turn > dMaxTurn)) continue;
        }
        out.append(c);
    }
    if (closed) {
        if (out.isEmpty()) return 0;
        // At most n - 1 points were kept, so the closing copy still fits the reserved n and the
        // array does not move while its own element is appended.
        out.append(out[0]);
    } else if (!in[n - 1].isEqualTo(out[out.length() - 1])) {
        out.append(in[n - 1]);
    }
    return 1;
}

namespace {

// A closed copy of the outline in plan at Z = 0; null for another entity
// or a polyline of two vertices or fewer.
std::unique_ptr<ZcDbEntity> gridOutline(ZcDbEntity* pEnt) {
    // The caller's entity is only read; the changes go to a copy, owned from here on so that the
    // early returns free it.
    std::unique_ptr<ZcDbEntity> copy;
    if (auto* lw = ZcDbPolyline::cast(pEnt)) {
        auto* poly = static_cast<ZcDbPolyline*>(lw->clone());
        if (!poly) return nullptr;
        // Closed so that an open outline bounds an area too, and at elevation 0 because the rays
        // of the inside test run at Z = 0.
        poly->setClosed(true);
        poly->setElevation(0);
        copy.reset(poly);
        if (poly->numVerts() <= 2) return nullptr;
    } else if (ZcDb2dPolyline::cast(pEnt) || ZcDb3dPolyline::cast(pEnt)) {
        ZcGePoint3dArray vertices;
        tqutLoadPoly(pEnt, vertices);
        // The vertices are added without bulges, so the rebuilt outline has straight sides only
        // and can use GridInsideTest.
        auto* poly = new ZcDbPolyline();
        copy.reset(poly);
        for (int i = 0; i < vertices.length(); ++i)
            poly->addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(vertices[i].x, vertices[i].y));
        poly->setClosed(true);
        if (poly->numVerts() <= 2) return nullptr;
    } else if (auto* circle = ZcDbCircle::cast(pEnt)) {
        auto* c = static_cast<ZcDbCircle*>(circle->clone());
        copy.reset(c);
        if (!c) return nullptr;
        const ZcGePoint3d centre = c->center();
        c->setCenter(ZcGePoint3d(centre.x, centre.y, 0));
    } else if (auto* ellipse = ZcDbEllipse::cast(pEnt)) {
        auto* e = static_cast<ZcDbEllipse*>(ellipse->clone());
        copy.reset(e);
        if (!e) return nullptr;
        const ZcGePoint3d centre = e->center();
        e->setCenter(ZcGePoint3d(centre.x, centre.y, 0));
    } else if (auto* spline = ZcDbSpline::cast(pEnt)) {
        auto* sp = static_cast<ZcDbSpline*>(spline->clone());
        copy.reset(sp);
        if (!sp) return nullptr;
        // Closed by its start point as a last fit point, flat at Z = 0.
        const int n = sp->numFitPoints();
        ZcGePoint3d start;
        if (n < 1 || sp->getFitPointAt(0, start) != Zcad::eOk) return nullptr;
        if (sp->insertFitPointAt(n, start) != Zcad::eOk) return nullptr;
        // n was counted before the insertion, so running up to n includes the added point: 4 fit
        // points become indices 0 to 4.
        for (int i = 0; i <= n; ++i) {
            ZcGePoint3d p;
            if (sp->getFitPointAt(i, p) == Zcad::eOk)
                sp->setFitPointAt(i, ZcGePoint3d(p.x, p.y, 0));
        }
    }
    return copy;
}

ZcGePoint2d gridCorner(const ZcDbPolyline& frame, unsigned index) {
    ZcGePoint2d p;
    frame.getPointAt(index, p);
    return p;
}

// Distances start, start + step, ... up to the length, the length itself
// included within rounding so that an aligned last row or column stays.
std::vector<double> gridStations(double start, double step, double length) {
    std::vector<double> out;
    // Scaled with the length, since a fixed slack would vanish in the rounding of long distances.
    // The step must be positive or the loop has no end; tqutGridPoints checks that first.
    const double slack = 1e-9 * std::max(1.0, length);
    for (long i = 0;; ++i) {
        const double d = start + static_cast<double>(i) * step;
        if (d > length + slack) break;
        out.push_back(d);
    }
    return out;
}

// Inside test for a straight-sided outline: edges binned by their Y span,
// so that a point meets only the few edges at its height. A point on an edge
// is inside, as the crossing count from outside counts the touch at its end.
class GridInsideTest {
public:
    // False when the outline has arcs (the general test is used then).
    bool build(const ZcDbPolyline& poly) {
        const unsigned n = poly.numVerts();
        if (n < 3) return false;
        for (unsigned i = 0; i < n; ++i) {
            double bulge = 0;
            poly.getBulgeAt(i, bulge);
            if (bulge != 0) return false;
            ZcGePoint2d a, b;
            poly.getPointAt(i, a);
            // The modulo joins the last vertex to the first, so the outline is closed whatever its
            // flag says.
            poly.getPointAt((i + 1) % n, b);
            m_edges.push_back({a, b});
        }
        m_y0 = HUGE_VAL;
        double y1 = -HUGE_VAL, extent = 0;
        for (const Edge& e : m_edges) {
            m_y0 = std::min({m_y0, e.a.y, e.b.y});
            y1 = std::max({y1, e.a.y, e.b.y});
            extent = std::max({extent, std::fabs(e.a.x), std::fabs(e.a.y)});
        }
        // Grows with the coordinates, as their rounding does: an extent of 1000000 gives a
        // tolerance of about 0.001.
        m_tol = 1e-9 * (1 + extent);
        // As many strips as edges, so on a detailed outline a point is compared with a fraction of
        // them.
        const std::size_t bins = std::max<std::size_t>(1, m_edges.size());
        m_binHeight = (y1 - m_y0) / static_cast<double>(bins);
        // An outline without height cannot be split into strips and is left to the general test.
        if (!(m_binHeight > 0)) return false;
        m_bins.assign(bins, {});
        for (std::size_t i = 0; i < m_edges.size(); ++i) {
            // An edge is listed in every strip its Y span touches. The span is widened by the
            // tolerance, so that a point just across a strip border still finds an edge it lies
            // on.
            const Edge& e = m_edges[i];
            const std::size_t lo = bin(std::min(e.a.y, e.b.y) - m_tol),
                              hi = bin(std::max(e.a.y, e.b.y) + m_tol);
            for (std::size_t k = lo; k <= hi; ++k) m_bins[k].push_back(static_cast<int>(i));
        }
        return true;
    }

    bool inside(const ZcGePoint2d& p) const {
        // Needed before the lookup, as bin() would move a point above or below the outline into
        // the nearest strip.
        if (p.y < m_y0 - m_tol || p.y > m_y0 + m_binHeight * m_bins.size() + m_tol) return false;
        bool odd = false;
        for (int i : m_bins[bin(p.y)]) {
            const Edge& e = m_edges[i];
            if (onEdge(e, p)) return true;
            // Half-open in Y so that a vertex at the point's height counts once.
            if ((e.a.y > p.y) != (e.b.y > p.y)) {
                // Counts the edges passing to the left of the point; an odd count is inside. In a
                // square from 0 to 10, (4, 5) has one edge to its left and (12, 5) has two. The
                // test above rules out a horizontal edge, so the division is never by zero.
                const double x = e.a.x + (p.y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y);
                if (x < p.x) odd = !odd;
            }
        }
        return odd;
    }

private:
    struct Edge {
        ZcGePoint2d a, b;
    };
    std::size_t bin(double y) const {
        // The highest Y gives an index one past the last strip, which the clamp brings back.
        const double k = std::floor((y - m_y0) / m_binHeight);
        return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(m_bins.size() - 1)));
    }
    bool onEdge(const Edge& e, const ZcGePoint2d& p) const {
        const ZcGeVector2d d = e.b - e.a;
        const double len2 = d.dotProduct(d);
        // Takes the nearest point of the segment, ends included. Two equal vertices give a length
        // of 0, and the distance is then measured to that vertex.
        const double t = len2 > 0 ? std::clamp((p - e.a).dotProduct(d) / len2, 0.0, 1.0) : 0;
        return (e.a + d * t).distanceTo(p) <= m_tol;
    }

    std::vector<Edge> m_edges;
    // For each horizontal strip, counted upwards from m_y0, the indices into m_edges of the edges
    // touching it.
    std::vector<std::vector<int>> m_bins;
    double m_y0 = 0, m_binHeight = 0, m_tol = 0;
};

// Remainder in the range from 0 to below step. fmod keeps the sign of the value, hence the
// correction: 10 with step 3 gives 1, and -1 gives 2.
double gridOffset(double value, double step) {
    double r = std::fmod(value, step);
    if (r < 0) r += step;
    return r;
}

}  // namespace

bool tqutGridPoints(ZcDbEntity* pEnt, double dStepX, double dStepY, double dAngle, int bStaggered,
                    ZcGePoint3dArray& points, int bJitter, double dJitterReduction, int nAlignment,
                    double* pBase, int bThinning, int nPercent) {
    // A step of zero or less would never leave the frame.
    if (!std::isfinite(dStepX) || !std::isfinite(dStepY) || dStepX <= 0 || dStepY <= 0)
        return false;
    std::unique_ptr<ZcDbEntity> outline = gridOutline(pEnt);
    if (!outline) return false;
    ZcDbPolyline frame, outer;
    // The first frame fits the outline and carries the grid; the second, asked for with 0.1
    // margins, only supplies a corner off the outline where the rays start.
    if (tqutFindExtOfEntityUCS(outline.get(), &frame, dAngle, 0, 0) != Zcad::eOk ||
        tqutFindExtOfEntityUCS(outline.get(), &outer, dAngle, 0.1, 0.1) != Zcad::eOk)
        return false;
    const ZcGePoint2d p0 = gridCorner(frame, 0), p1 = gridCorner(frame, 1),
                      p2 = gridCorner(frame, 2), p3 = gridCorner(frame, 3);
    const ZcGePoint2d o2 = gridCorner(outer, 0);
    const ZcGePoint3d outside(o2.x, o2.y, 0);
    // Corner 0 to 3 runs along the rows and corner 0 to 1 up the columns, both following the
    // turned axes.
    const double width = p0.distanceTo(p3), height = p0.distanceTo(p1);

    // f is the distance of the first column and e that of the first row from corner 0. Height 10
    // with step 3 gives e = 1 and rows at 1, 4, 7 and 10, the last one on the top side.
    double f = 0, e = 0;
    switch (nAlignment) {
        case 1:
            e = gridOffset(height, dStepY);
            break;
        case 2:
            f = gridOffset(width, dStepX);
            e = gridOffset(height, dStepY);
            break;
        case 3:
            f = gridOffset(width, dStepX);
            break;
        case 4:
            if (pBase) {
                f = gridOffset(pBase[0] - p0.x, dStepX);
                e = gridOffset(pBase[1] - p0.y, dStepY);
            }
            break;
        default:
            break;
    }

    ZcGePoint3dArray candidates;
    // With a Y step of 1, even columns get 0, 2, 4 and odd ones 1, 3, 5.
    const double rowStep = bStaggered ? 2 * dStepY : dStepY;
    const std::vector<double> columns = gridStations(f, dStepX, width);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The same fraction of the bottom and top sides gives the two ends of a column, so the
        // column follows the turned frame. The guards avoid dividing by zero for a frame without
        // width or height.
        const double t = width > 0 ? columns[i] / width : 0;
        const ZcGePoint2d foot0 = p0 + (p3 - p0) * t, foot1 = p1 + (p2 - p1) * t;
        const ZcGeVector2d up = height > 0 ? (foot1 - foot0) / height : ZcGeVector2d(0, 0);
        const double start = e + ((bStaggered && i % 2 == 1) ? dStepY : 0);
        for (double d : gridStations(start, rowStep, height)) {
            const ZcGePoint2d p = foot0 + up * d;
            candidates.append(ZcGePoint3d(p.x, p.y, 0));
        }
    }

    // Shared with other callers, so the draws made here shift later results. Candidates outside
    // the outline use up draws as well.
    std::mt19937& engine = tqutRandomEngine();
    // Steps 2 and 3 with a reduction of 0.5 give g = 0.75. A reduction above the smaller step
    // makes g negative, and the distribution needs an upper bound not below 0, hence the fabs.
    const double g = (std::min(dStepX, dStepY) - dJitterReduction) / 2;
    if (bJitter && g != 0 && std::isfinite(g)) {
        std::uniform_real_distribution<double> length(0, std::fabs(g)), turn(0, 2 * M_PI);
        for (int i = 0; i < candidates.length(); ++i) {
            const double r = length(engine), a = turn(engine);
            candidates[i] += ZcGeVector3d(r * std::cos(a), r * std::sin(a), 0);
        }
    }
    if (bThinning) {
        const int n = candidates.length();
        std::uniform_int_distribution<int> draw(0, n);
        // 200 candidates at 25 percent give a limit of 50, so 51 of the 201 possible draws keep a
        // point and the share is close, not exact. The product is formed in long long because it
        // could overflow an int.
        const long long limit = static_cast<long long>(nPercent) * n / 100;
        ZcGePoint3dArray kept;
        for (int i = 0; i < n; ++i)
            if (draw(engine) <= limit) kept.append(candidates[i]);
        candidates = kept;
    }

    GridInsideTest fast;
    // Circles, ellipses, splines and polylines with arcs go on to the ray test below.
    const ZcDbPolyline* straight = ZcDbPolyline::cast(outline.get());
    if (straight && fast.build(*straight)) {
        for (int i = 0; i < candidates.length(); ++i)
            if (fast.inside(ZcGePoint2d(candidates[i].x, candidates[i].y)))
                points.append(candidates[i]);
        return true;
    }
    for (int i = 0; i < candidates.length(); ++i) {
        // An odd number of crossings between the outer corner and the candidate means inside. Both
        // operands stay bounded, so crossings beyond the candidate do not count.
        ZcDbLine ray(outside, candidates[i]);
        ZcGePoint3dArray hits;
        ray.intersectWith(outline.get(), ZcDb::kOnBothOperands, hits);
        int count = hits.length();
        // A ray through a vertex can hit both adjoining segments at one place, which would flip
        // the parity. The length is read from the array again afterwards, so this relies on the
        // call shortening it.
        if (count > 1) TqUtMathematics::removeDuplicatesPoints3D(hits, count, 1e-5);
        if (hits.length() % 2 == 1) points.append(candidates[i]);
    }
    return true;
}
