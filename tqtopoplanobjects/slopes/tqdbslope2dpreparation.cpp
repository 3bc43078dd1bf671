// Crest and toe before the strokes are computed: explicit closure, thinning,
// the crossing tests, and the cleaning of the regions between them.
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "../internal/tqtpboxtree.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline3d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgeplane.h"

namespace {

// A bulge counts as none up to this.
constexpr double kSlopeFlatBulge = 1e-10;
// Segments shorter than this take part in no crossing.
constexpr double kSlopeShortSegment = 1e-10;
// Directions this close to one line make a vertex straight-through.
constexpr double kSlopeStraightAngle = 1e-6;

bool slopeBulgeIsFlat(double bulge) {
    return std::fabs(bulge) <= kSlopeFlatBulge;
}

// One segment of a lightweight polyline as the crossing tests see it: a
// line, an arc, or nothing to test.
struct SlopeSegment {
    enum Kind { kNone, kLine, kArc } kind = kNone;
    ZcGeLineSeg3d line;
    ZcGeCircArc3d arc;
    ZcGePoint3d start, end;
    // Where the crossing tests can find anything on the segment; a segment of
    // no kind meets no box.
    tqtp::TqTpBoxTree::Box box{1e300, 1e300, -1e300, -1e300};

    SlopeSegment(const ZcDbPolyline* polyline, unsigned index) {
        switch (polyline->segType(index)) {
            case ZcDbPolyline::kLine:
                kind = kLine;
                polyline->getLineSegAt(index, line);
                start = line.startPoint();
                end = line.endPoint();
                break;
            case ZcDbPolyline::kArc:
                kind = kArc;
                polyline->getArcSegAt(index, arc);
                start = arc.startPoint();
                end = arc.endPoint();
                break;
            default:
                return;
        }
        double bulge = 0.0;
        polyline->getBulgeAt(index, bulge);
        box = tqtp::slopeBulgeBox(start, end, kind == kArc ? bulge : 0.0);
    }
    bool isShort() const { return kind != kNone && start.distanceTo(end) < kSlopeShortSegment; }
    bool isEnd(const ZcGePoint3d& point) const {
        return point.isEqualTo(start) || point.isEqualTo(end);
    }
    // The tangent direction of an arc at a point on it; false when the host
    // gives none.
    bool arcTangent(const ZcGePoint3d& point, ZcGeVector3d& direction) const {
        ZcGeLine3d tangent;
        if (!arc.tangent(point, tangent)) return false;
        direction = tangent.direction();
        return true;
    }
};

// The segments of a polyline with a tree of their boxes.
struct SlopeSegments {
    std::vector<SlopeSegment> segments;
    tqtp::TqTpBoxTree tree;

    explicit SlopeSegments(const ZcDbPolyline* polyline) {
        const unsigned n = polyline->numVerts();
        std::vector<tqtp::TqTpBoxTree::Box> boxes;
        segments.reserve(n);
        boxes.reserve(n);
        for (unsigned i = 0; i + 1 < n; ++i) {
            segments.emplace_back(polyline, i);
            boxes.push_back(segments.back().box);
        }
        tree = tqtp::TqTpBoxTree(std::move(boxes));
    }
    const SlopeSegment& at(unsigned i) const { return segments[i]; }
    std::vector<int> near(unsigned i) const { return tree.overlapping(segments[i].box); }
};

// The host's crossing points of two line or arc segments: 0, 1 or 2.
int slopeIntersections(const SlopeSegment& a, const SlopeSegment& b, ZcGePoint3d& p1,
                       ZcGePoint3d& p2) {
    int count = 0;
    if (a.kind == SlopeSegment::kLine && b.kind == SlopeSegment::kLine)
        return a.line.intersectWith(b.line, p1) ? 1 : 0;
    if (a.kind == SlopeSegment::kArc && b.kind == SlopeSegment::kLine)
        a.arc.intersectWith(b.line, count, p1, p2);
    else if (a.kind == SlopeSegment::kLine && b.kind == SlopeSegment::kArc)
        b.arc.intersectWith(a.line, count, p1, p2);
    else if (a.kind == SlopeSegment::kArc && b.kind == SlopeSegment::kArc)
        a.arc.intersectWith(b.arc, count, p1, p2);
    return count;
}

// Whether segments i (earlier) and j (later) of one polyline cross: only the
// later segment's ends excuse a single meeting point.
bool slopeSelfSegmentsCross(const SlopeSegment& earlier, const SlopeSegment& later) {
    ZcGePoint3d p1, p2;
    const int count = slopeIntersections(earlier, later, p1, p2);
    if (count == 0) return false;
    if (count == 2) return true;
    return !later.isEnd(p1);
}

// Whether a crest segment and a toe segment cross: a meeting at an end of
// either is no crossing, nor is a touch along a common tangent.
bool slopeSegmentsCross(const SlopeSegment& a, const SlopeSegment& b) {
    ZcGePoint3d p1, p2;
    const int count = slopeIntersections(a, b, p1, p2);
    if (count == 0) return false;
    const bool lines = a.kind == SlopeSegment::kLine && b.kind == SlopeSegment::kLine;
    if (count == 1) {
        if (a.isEnd(p1) || b.isEnd(p1)) return false;
        if (lines) return true;
        ZcGeVector3d ta, tb;
        if (a.kind == SlopeSegment::kLine)
            ta = a.line.direction();
        else if (!a.arcTangent(p1, ta))
            return true;
        if (b.kind == SlopeSegment::kLine)
            tb = b.line.direction();
        else if (!b.arcTangent(p1, tb))
            return true;
        return !ta.isParallelTo(tb);
    }
    auto touches = [&](const SlopeSegment& s) { return s.isEnd(p1) || s.isEnd(p2); };
    if (a.kind == SlopeSegment::kArc && b.kind == SlopeSegment::kArc)
        return !touches(a) || !touches(b);
    return !touches(a) && !touches(b);
}

// The turn between two directions in plan, 0 to pi.
double slopePlanTurn(const ZcGeVector3d& in, const ZcGeVector3d& out) {
    double turn = std::fabs(in.normal().angleOnPlane(ZcGePlane::kXYPlane) -
                            out.normal().angleOnPlane(ZcGePlane::kXYPlane));
    if (turn > std::numbers::pi) turn = std::fabs(turn - 2.0 * std::numbers::pi);
    return turn;
}

bool slopeStraightThrough(const ZcGeVector3d& a, const ZcGeVector3d& b) {
    const double theta = std::fabs(a.normal().angleTo(b.normal()));
    return theta <= kSlopeStraightAngle ||
           std::fabs(theta - std::numbers::pi) <= kSlopeStraightAngle;
}

}  // namespace

void TqDbSlope2d::AdjustClose(ZcDbPolyline* polyline) {
    if (!polyline) return;
    const bool closed = polyline->isClosed();
    const unsigned count = polyline->numVerts();
    if ((!closed && count < 2) || count == 0) return;
    ZcGePoint2d first, last;
    polyline->getPointAt(0, first);
    polyline->getPointAt(count - 1, last);
    const bool same = first.isEqualTo(last);
    if (closed != same) polyline->addVertexAt(count, first, 0.0, -1.0, -1.0, 0);
}

void TqDbSlope2d::weed(const TqDb3dPolyline& source, TqDb3dPolyline& result, double angle) {
    const double threshold = std::fabs(angle) < 1e-10 ? 0.001 : angle;
    result.reset(0);
    const int n = static_cast<int>(source.numVerts());
    if (n <= 2) {
        result.loadData(source);
        return;
    }
    auto point = [&](int i) { return source.positionAt(i % n); };
    auto bulge = [&](int i) {
        double b = 0.0;
        source.getBulgeAt(i % n, b);
        return b;
    };
    const bool closed = point(0).isEqualTo(point(n - 1));

    // A closed source starting inside a straight side starts at the side's end.
    int s = 0;
    if (closed && std::fabs(bulge(0)) < 1e-10) {
        ZcGePoint3d previous = point(1);
        for (int j = 2; j < n; ++j) {
            if (!slopeBulgeIsFlat(bulge(j)) || !ZcGeLineSeg3d(point(0), point(j)).isOn(previous)) {
                s = j;
                break;
            }
            previous = point(j);
        }
    }

    int at = 0;
    ZcGePoint3d q = point(s);
    double bq = bulge(s);
    result.addVertexAt(at++, q, bq);
    ZcGePoint3d r = point(s + 1);
    double br = bulge(s + 1);
    for (int i = s + 2; i <= s + n - 1; ++i) {
        const ZcGePoint3d next = point(i);
        const double bn = bulge(i);
        const bool flat = slopeBulgeIsFlat(bq) && slopeBulgeIsFlat(br);
        if (!(flat && ZcGeLineSeg3d(q, next).isOn(r))) {
            const bool keep = threshold <= 1e-10 || !slopeBulgeIsFlat(bq) ||
                              !slopeBulgeIsFlat(br) || slopePlanTurn(r - q, next - r) > threshold;
            if (keep) {
                result.addVertexAt(at++, r, br);
                q = r;
                bq = br;
            }
        }
        r = next;
        br = bn;
    }
    result.addVertexAt(at++, r, br);
    if (closed && !r.isEqualTo(result.positionAt(0)))
        result.addVertexAt(at, result.positionAt(0), 0.0);
}

int TqDbSlope2d::IsSelfCrossing(const ZcDbPolyline* polyline) {
    if (!polyline) return 0;
    const unsigned n = polyline->numVerts();
    if (n <= 3) return 0;
    const SlopeSegments segments(polyline);
    // Every segment against the later ones near it: those apart cannot cross.
    for (unsigned i = 0; i + 3 <= n; ++i) {
        const SlopeSegment& earlier = segments.at(i);
        if (earlier.isShort()) continue;
        for (int j : segments.near(i)) {
            if (j <= static_cast<int>(i)) continue;
            const SlopeSegment& later = segments.at(static_cast<unsigned>(j));
            if (later.isShort()) continue;
            if (slopeSelfSegmentsCross(earlier, later)) return 1;
        }
    }
    return 0;
}

int TqDbSlope2d::IsCrossing(const ZcDbPolyline* first, const ZcDbPolyline* second) {
    if (!first || !second) return 0;
    const unsigned n1 = first->numVerts();
    const SlopeSegments seconds(second);
    for (unsigned i = 0; i + 2 <= n1; ++i) {
        const SlopeSegment a(first, i);
        if (a.kind == SlopeSegment::kNone) continue;
        for (int j : seconds.tree.overlapping(a.box)) {
            const SlopeSegment& b = seconds.at(static_cast<unsigned>(j));
            if (b.kind != SlopeSegment::kNone && slopeSegmentsCross(a, b)) return 1;
        }
    }
    return 0;
}

void TqDbSlope2d::cleanRegion(ZcDbPolyline& region) {
    if (region.numVerts() <= 2) return;
    auto pointOf = [&](int i) {
        ZcGePoint3d p;
        region.getPointAt(static_cast<unsigned>(i), p);
        return p;
    };
    // From the second-to-last vertex down to vertex 1; the point after the
    // one looked at is the one looked at before, removed or not.
    ZcGePoint3d after = pointOf(static_cast<int>(region.numVerts()) - 1);
    for (int i = static_cast<int>(region.numVerts()) - 2; i >= 1; --i) {
        const ZcGePoint3d looked = pointOf(i);
        if (slopeStraightThrough(after - looked, looked - pointOf(i - 1)))
            region.removeVertexAt(static_cast<unsigned>(i));
        after = looked;
    }
    const int n = static_cast<int>(region.numVerts());
    if (n <= 2) return;
    if (!slopeStraightThrough(pointOf(0) - pointOf(1), pointOf(n - 1) - pointOf(n - 2))) return;
    // The seam lies on a straight side: the ring starts and ends on a corner.
    const ZcGePoint3d corner = pointOf(1);
    region.removeVertexAt(static_cast<unsigned>(n - 1));
    region.removeVertexAt(0);
    region.addVertexAt(region.numVerts(), ZcGePoint2d(corner.x, corner.y), 0.0, -1.0, -1.0, 0);
}
