/*
 * Clips polygons and polylines against a convex polygon held as counter-clockwise points. Both
 * forms of set end in the one that drops repeated points, fixes the turning sense and checks the
 * shape, and mValid becomes true only when its checks pass; isOn and the clippers test it before
 * they use an edge. They all rest on inside, a signed distance that is positive to the left of an
 * edge. Polylines are cut segment by segment into runs, polygons edge by edge into one loop. When
 * nothing is left, the winding about the boundary's centre picks the condition.
 */
#include "zrx/ge/zcgeclipboundary2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

ZcGeClipBoundary2d::ZcGeClipBoundary2d(const ZcGePoint2d& cornerA, const ZcGePoint2d& cornerB) {
    set(cornerA, cornerB);
}

ZcGeClipBoundary2d::ZcGeClipBoundary2d(const ZcGePoint2dArray& clipBoundary) {
    set(clipBoundary);
}

ZcGe::ClipError ZcGeClipBoundary2d::set(const ZcGePoint2d& cornerA, const ZcGePoint2d& cornerB) {
    // The corners may come in either order: (4, 1) and (0, 3) give (0, 1), (4, 1), (4, 3), (0, 3).
    // Corners that share an x or a y leave fewer than three distinct points and are refused.
    ZcGePoint2dArray pts;
    pts.append(ZcGePoint2d(std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y)));
    pts.append(ZcGePoint2d(std::max(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y)));
    pts.append(ZcGePoint2d(std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y)));
    pts.append(ZcGePoint2d(std::min(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y)));
    return set(pts);
}

ZcGe::ClipError ZcGeClipBoundary2d::set(const ZcGePoint2dArray& clipBoundary) {
    // The old boundary goes first, so a refused one leaves the object empty and invalid, not with
    // its former shape.
    mValid = false;
    mPoints.removeAll();
    // Repeated points (a closing copy of the first, too) add no edge.
    ZcGePoint2dArray pts;
    for (const auto& p : clipBoundary)
        if (pts.isEmpty() || !pts.last().isEqualTo(p)) pts.append(p);
    while (pts.length() > 1 && pts.first().isEqualTo(pts.last())) pts.removeLast();
    const int n = pts.length();
    if (n < 3) return ZcGe::eInvalidClipBoundary;
    // Twice the signed area by the shoelace sum, positive for counter-clockwise points. A square
    // from (0, 0) to (2, 2) gives 8; listed clockwise it gives -8 and is reversed.
    double area2 = 0.0;
    for (int i = 0; i < n; ++i)
        area2 +=
            (pts[i] - ZcGePoint2d::kOrigin).crossProduct(pts[(i + 1) % n] - ZcGePoint2d::kOrigin);
    if (std::fabs(area2) <= ZcGeContext::gTol.equalPoint()) return ZcGe::eInvalidClipBoundary;
    if (area2 < 0.0) pts.reverse();
    // Convex: every turn is to the left (straight runs are allowed).
    for (int i = 0; i < n; ++i) {
        // Moving a vertex by the tolerance changes this cross product by about the tolerance times
        // an edge length, so the slack grows with both lengths.
        const ZcGeVector2d a = pts[(i + 1) % n] - pts[i], b = pts[(i + 2) % n] - pts[(i + 1) % n];
        if (a.crossProduct(b) < -ZcGeContext::gTol.equalPoint() * (a.length() + b.length()))
            return ZcGe::eInvalidClipBoundary;
    }
    mPoints = pts;
    mValid = true;
    return ZcGe::eOk;
}

// The cross product is the edge length times the distance, hence the division. For the edge (0, 0)
// to (4, 0) and the point (1, 3) it is 12 / 4 = 3. No edge has zero length because set dropped
// repeated points.
double ZcGeClipBoundary2d::inside(int edge, const ZcGePoint2d& p) const {
    const ZcGePoint2d& a = mPoints[edge];
    const ZcGePoint2d& b = mPoints[(edge + 1) % mPoints.length()];
    const ZcGeVector2d d = b - a;
    return d.crossProduct(p - a) / d.length();
}

bool ZcGeClipBoundary2d::isOn(const ZcGePoint2d& point, const ZcGeTol& tol) const {
    if (!mValid) return false;
    // The region is convex, so one edge with the point beyond the tolerance on its outer side is
    // enough to rule it out.
    for (int i = 0; i < mPoints.length(); ++i)
        if (inside(i, point) < -tol.equalPoint()) return false;
    return true;
}

ZcGeEntity2d& ZcGeClipBoundary2d::transformBy(const ZcGeMatrix2d& m) {
    ZcGePoint2dArray pts;
    for (const auto& p : mPoints) pts.append(m * p);
    // set runs again because a mirroring matrix turns the points clockwise, and inside needs them
    // counter-clockwise.
    if (mValid) set(pts);
    return *this;
}

// Adds the angles between successive vertices as seen from the mean of the boundary points and
// rounds the sum to whole turns. An open run, or fewer than three vertices, counts as 0.
int ZcGeClipBoundary2d::windingAbout(const ZcGePoint2dArray& vertices, bool closed) const {
    if (!closed || vertices.length() < 3) return 0;
    ZcGePoint2d c(0, 0);
    for (const auto& p : mPoints) c += p.asVector() / mPoints.length();
    double total = 0.0;
    const int n = vertices.length();
    for (int i = 0; i < n; ++i) total += (vertices[i] - c).angleTo(vertices[(i + 1) % n] - c);
    return static_cast<int>(std::lround(total / (2.0 * std::numbers::pi)));
}

namespace {
// Empties the outputs; false, with the condition kInvalid, for an invalid boundary.
bool startClip(bool valid, ZcGePoint2dArray& clipped, ZcGe::ClipCondition& condition,
               ZcGeIntArray* labels) {
    clipped.removeAll();
    if (labels) labels->removeAll();
    if (!valid) condition = ZcGe::kInvalid;
    return valid;
}

ZcGe::ClipCondition outsideCondition(int winding) {
    if (winding == 0) return ZcGe::kAllSegmentsOutsideZeroWinds;
    // A negative odd winding leaves -1, which still tests as odd.
    return winding % 2 ? ZcGe::kAllSegmentsOutsideOddWinds : ZcGe::kAllSegmentsOutsideEvenWinds;
}
}  // namespace

ZcGe::ClipError ZcGeClipBoundary2d::clipPolyline(const ZcGePoint2dArray& rawVertices,
                                                 ZcGePoint2dArray& clippedVertices,
                                                 ZcGe::ClipCondition& clipCondition,
                                                 ZcGeIntArray* labels) const {
    // The outputs are emptied before rawVertices is read, so the two must not be the same array.
    if (!startClip(mValid, clippedVertices, clipCondition, labels))
        return ZcGe::eInvalidClipBoundary;
    const double eps = ZcGeContext::gTol.equalPoint();
    const int edges = mPoints.length();
    const int n = rawVertices.length();
    bool allInside = true, anyInside = false;
    bool inRun = false;
    // The first point of a run skips the duplicate test of addPoint, so its edge label is kept
    // even where it repeats the end of the run before.
    auto startRun = [&](const ZcGePoint2d& p, int edge) {
        clippedVertices.append(p);
        if (labels) labels->append(edge);
        inRun = true;
    };
    auto addPoint = [&](const ZcGePoint2d& p) {
        if (!clippedVertices.isEmpty() && clippedVertices.last().isEqualTo(p)) return;
        clippedVertices.append(p);
        if (labels) labels->append(-1);
    };
    auto nearestEdge = [&](const ZcGePoint2d& p) {
        int best = 0;
        for (int e = 1; e < edges; ++e)
            if (inside(e, p) < inside(best, p)) best = e;
        return best;
    };
    if (n == 1) {
        if (isOn(rawVertices[0])) {
            startRun(rawVertices[0], nearestEdge(rawVertices[0]));
            clipCondition = ZcGe::kAllSegmentsInside;
        } else {
            clipCondition = ZcGe::kAllSegmentsOutsideZeroWinds;
        }
        return ZcGe::eOk;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const ZcGePoint2d a = rawVertices[i], b = rawVertices[i + 1];
        // Cyrus-Beck: the part of a + t (b - a), t in [0, 1], inside every edge.
        double t0 = 0.0, t1 = 1.0;
        int enterEdge = -1, exitEdge = -1;
        bool visible = true;
        for (int e = 0; e < edges && visible; ++e) {
            const double fa = inside(e, a), fb = inside(e, b);
            if (fa < -eps && fb < -eps) {
                visible = false;
            } else if (fa < -eps) {
                // The distance changes linearly along the segment and is zero on the edge: from fa
                // = -1 to fb = 3 the crossing is at -1 / -4 = 0.25. The ends lie on different
                // sides of -eps, so the divisor is not zero.
                const double t = fa / (fa - fb);
                if (t > t0) {
                    t0 = t;
                    enterEdge = e;
                }
            } else if (fb < -eps) {
                const double t = fa / (fa - fb);
                if (t < t1) {
                    t1 = t;
                    exitEdge = e;
                }
            }
        }
        // Entering one edge after leaving another means the segment passes by a corner, with no
        // part inside all edges at once.
        if (visible && t0 > t1) visible = false;
        if (!visible) {
            allInside = false;
            inRun = false;
            continue;
        }
        anyInside = true;
        if (enterEdge >= 0 || exitEdge >= 0) allInside = false;
        const ZcGePoint2d p0 = a + (b - a) * t0, p1 = a + (b - a) * t1;
        // A segment that carries on from the last one adds only its end, as its start is already
        // stored.
        if (!inRun || enterEdge >= 0) startRun(p0, enterEdge >= 0 ? enterEdge : nearestEdge(p0));
        addPoint(p1);
        if (exitEdge >= 0) inRun = false;
    }
    const bool closed = n > 2 && rawVertices.first().isEqualTo(rawVertices.last());
    if (!anyInside)
        clipCondition = outsideCondition(windingAbout(rawVertices, closed));
    else
        clipCondition = allInside ? ZcGe::kAllSegmentsInside : ZcGe::kSegmentsIntersect;
    return ZcGe::eOk;
}

ZcGe::ClipError ZcGeClipBoundary2d::clipPolygon(const ZcGePoint2dArray& rawVertices,
                                                ZcGePoint2dArray& clippedVertices,
                                                ZcGe::ClipCondition& clipCondition,
                                                ZcGeIntArray* labels) const {
    if (!startClip(mValid, clippedVertices, clipCondition, labels))
        return ZcGe::eInvalidClipBoundary;
    const double eps = ZcGeContext::gTol.equalPoint();
    // Sutherland-Hodgman against each edge of the convex boundary.
    ZcGePoint2dArray poly = rawVertices;
    ZcGeIntArray lab;
    // Labels travel with their vertices: a point made by an early edge keeps that index if later
    // edges let it through.
    for (int i = 0; i < poly.length(); ++i) lab.append(-1);
    bool touched = false;
    for (int e = 0; e < mPoints.length() && !poly.isEmpty(); ++e) {
        ZcGePoint2dArray out;
        ZcGeIntArray outLab;
        const int n = poly.length();
        for (int i = 0; i < n; ++i) {
            const ZcGePoint2d& cur = poly[i];
            const ZcGePoint2d& nxt = poly[(i + 1) % n];
            const double fc = inside(e, cur), fn = inside(e, nxt);
            if (fc >= -eps) {
                out.append(cur);
                outLab.append(lab[i]);
            } else {
                touched = true;
            }
            // The current vertex goes in before the crossing, which keeps the order round the
            // polygon. From fc = 3 to fn = -1 the new point lies 3 / 4 of the way along.
            if ((fc >= -eps) != (fn >= -eps)) {
                out.append(cur + (nxt - cur) * (fc / (fc - fn)));
                outLab.append(e);
            }
        }
        poly = out;
        lab = outLab;
    }
    clippedVertices = poly;
    if (labels) *labels = lab;
    if (poly.isEmpty())
        clipCondition = outsideCondition(windingAbout(rawVertices, true));
    else if (!touched)
        clipCondition = ZcGe::kAllSegmentsInside;
    else
        clipCondition = ZcGe::kSegmentsIntersect;
    return ZcGe::eOk;
}
