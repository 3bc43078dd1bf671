// The strokes of a slope built from the crest vertices towards the toe: a
// line from every crest vertex across to the toe, a midline through their
// middles, and strokes one step apart along the crest aimed at the midline
// until they meet the toe.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "../internal/tqtpboxtree.h"
#include "../internal/tqtpslopemath.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgeline3d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgenurbcurve3d.h"
#include "zrx/ge/zcgeray3d.h"

namespace {

// Beyond this many stroke positions the crest is taken as too long for its
// step and no strokes are laid.
constexpr double kSlopeMostPositions = 1e7;

using SlopeCurves = std::vector<std::unique_ptr<ZcGeCurve3d>>;

// The segments of a polyline as host curves, in order; false when one is
// neither a line nor an arc (it is then left out).
bool slopeCurvesOf(const TqDb3dPolyline& polyline, SlopeCurves& curves) {
    bool whole = true;
    const int n = static_cast<int>(polyline.numVerts());
    for (int i = 0; i + 1 < n; ++i) {
        switch (polyline.segType(i)) {
            case TqDb3dPolyline::kLine: {
                auto line = std::make_unique<ZcGeLineSeg3d>();
                polyline.getLineSegAt(i, *line);
                curves.push_back(std::move(line));
                break;
            }
            case TqDb3dPolyline::kArc: {
                auto arc = std::make_unique<ZcGeCircArc3d>();
                polyline.getArcSegAt(i, *arc);
                curves.push_back(std::move(arc));
                break;
            }
            default:
                whole = false;
                break;
        }
    }
    return whole;
}

// The direction of crest segment `index` at the vertex: a line's own, an
// arc's host tangent there (the way the arc runs, as a line's does), none
// for anything else.
ZcGeVector3d slopeVertexDirection(const TqDb3dPolyline& crest, int index,
                                  const ZcGePoint3d& vertex) {
    if (index < 0) return ZcGeVector3d::kIdentity;
    switch (crest.segType(index)) {
        case TqDb3dPolyline::kLine: {
            ZcGeLineSeg3d line;
            crest.getLineSegAt(index, line);
            return line.direction();
        }
        case TqDb3dPolyline::kArc: {
            ZcGeCircArc3d arc;
            crest.getArcSegAt(index, arc);
            ZcGeLine3d tangent;
            if (!arc.tangent(vertex, tangent)) return ZcGeVector3d::kIdentity;
            return tangent.direction();
        }
        default:
            return ZcGeVector3d::kIdentity;
    }
}

// The toe run the other way: vertices reversed, each segment's bulge
// negated, elevations kept with their vertices.
TqDb3dPolyline slopeReversed(const TqDb3dPolyline& toe) {
    TqDb3dPolyline reversed(1.0, 0.0);
    const int m = static_cast<int>(toe.numVerts());
    for (int j = 0; j < m; ++j) {
        double bulge = 0.0;
        toe.getBulgeAt(j + 1 < m ? m - 2 - j : m - 1, bulge);
        reversed.addVertexAt(j, toe.positionAt(m - 1 - j), -bulge);
    }
    reversed.setClosed(toe.isClosed());
    return reversed;
}

ZcGePoint3d slopeFlatPoint(const ZcGePoint3d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

std::vector<int> slopeEveryIndex(std::size_t count) {
    std::vector<int> every(count);
    for (std::size_t i = 0; i < count; ++i) every[i] = static_cast<int>(i);
    return every;
}

// The hit of a line, ray or segment on the given curves (ascending) nearest
// to its start: the first strictly nearer one wins; an arc offers the nearer
// of its two hits. 0 when none is hit (the point is then the origin).
int slopeClosestHit(const SlopeCurves& curves, const std::vector<int>& among,
                    const ZcGeLinearEnt3d& linear, ZcGePoint3d& point, int skipTouching) {
    point = ZcGePoint3d::kOrigin;
    ZcGePoint3d start;
    if (!linear.hasStartPoint(start)) return 0;
    bool found = false;
    auto offer = [&](const ZcGePoint3d& hit) {
        if (!found || hit.distanceTo(start) < point.distanceTo(start)) point = hit;
        found = true;
    };
    for (int index : among) {
        const ZcGeCurve3d* curve = curves[static_cast<std::size_t>(index)].get();
        if (skipTouching) {
            ZcGePoint3d from, to;
            if ((curve->hasStartPoint(from) && start.isEqualTo(from)) ||
                (curve->hasEndPoint(to) && start.isEqualTo(to)))
                continue;
        }
        if (curve->type() == ZcGe::kLineSeg3d) {
            ZcGePoint3d hit;
            if (linear.intersectWith(static_cast<const ZcGeLineSeg3d&>(*curve), hit)) offer(hit);
        } else if (curve->type() == ZcGe::kCircArc3d) {
            int count = 0;
            ZcGePoint3d p1, p2;
            static_cast<const ZcGeCircArc3d&>(*curve).intersectWith(linear, count, p1, p2);
            if (count == 1)
                offer(p1);
            else if (count == 2)
                offer(p1.distanceTo(start) < p2.distanceTo(start) ? p1 : p2);
        }
    }
    return found ? 1 : 0;
}

// The parameters of a fitted curve at its fit points, as the curve's own
// `paramOf` gives them (the knot of the first fit point equal to the point:
// the chord lengths summed from the start), found through a tree of the fit
// points instead of a scan from the first.
struct SlopeFitParams {
    const ZcGeNurbCurve3d& curve;
    std::vector<ZcGePoint3d> fit;
    std::vector<double> knots;
    tqtp::TqTpBoxTree tree;

    explicit SlopeFitParams(const ZcGeNurbCurve3d& of) : curve(of) {
        std::vector<tqtp::TqTpBoxTree::Box> boxes;
        double at = 0.0;
        for (int i = 0; i < curve.numFitPoints(); ++i) {
            ZcGePoint3d p;
            curve.getFitPointAt(i, p);
            if (i > 0) at += fit.back().distanceTo(p);
            fit.push_back(p);
            knots.push_back(at);
            boxes.push_back(tqtp::slopeBulgeBox(p, p, 0.0));
        }
        tree = tqtp::TqTpBoxTree(std::move(boxes));
    }
    double paramOf(const ZcGePoint3d& point) const {
        const tqtp::TqTpBoxTree::Box at{point.x, point.y, point.x, point.y};
        for (int i : tree.overlapping(at))
            if (fit[static_cast<std::size_t>(i)].isEqualTo(point))
                return knots[static_cast<std::size_t>(i)];
        return curve.paramOf(point);
    }
};

// The toe's curves with a tree of their boxes: a ray looks only at the
// curves whose boxes it passes.
struct SlopeCurvesTree {
    const SlopeCurves& curves;
    tqtp::TqTpBoxTree tree;

    explicit SlopeCurvesTree(const SlopeCurves& of) : curves(of) {
        std::vector<tqtp::TqTpBoxTree::Box> boxes;
        boxes.reserve(curves.size());
        for (const auto& curve : curves) boxes.push_back(tqtp::slopeCurveBox(*curve));
        tree = tqtp::TqTpBoxTree(std::move(boxes));
    }
    int closestHit(const ZcGeLinearEnt3d& linear, ZcGePoint3d& point) const {
        const ZcGePoint3d p = linear.pointOnLine();
        const ZcGeVector3d d = linear.direction();
        if (d.isZeroLength())
            return slopeClosestHit(curves, slopeEveryIndex(curves.size()), linear, point, 0);
        double from = -std::numeric_limits<double>::infinity();
        double to = std::numeric_limits<double>::infinity();
        ZcGePoint3d end;
        if (linear.hasStartPoint(end)) from = (end - p).dotProduct(d);
        if (linear.hasEndPoint(end)) to = (end - p).dotProduct(d);
        // The boxes are grown for the host's tolerance; the ends get the same
        // room along the line.
        const double room = 10.0 * ZcGeContext::gTol.equalPoint();
        return slopeClosestHit(curves, tree.alongLine(p.x, p.y, d.x, d.y, from - room, to + room),
                               linear, point, 0);
    }
};

}  // namespace

int TqDbSlope2d::intersectContourWithLinearClosest(const SlopeCurves& curves,
                                                   const ZcGeLinearEnt3d& linear,
                                                   ZcGePoint3d& point, int skipTouching) {
    return slopeClosestHit(curves, slopeEveryIndex(curves.size()), linear, point, skipTouching);
}

bool TqDbSlope2d::buildByVertices(const TqDb3dPolyline& crest, const SlopeScale& scale) {
    const int n = static_cast<int>(crest.numVerts());
    const int stored = static_cast<int>(m_polylineDown.numVerts());
    if (n < 2 || stored < 2 || !(scale.step > 0.0)) return false;

    // 1. The toe runs from the crest's start.
    const ZcGePoint3d w0 = crest.positionAt(0), wn = crest.positionAt(n - 1);
    const bool against = w0.distanceTo(m_polylineDown.positionAt(0)) >
                         w0.distanceTo(m_polylineDown.positionAt(stored - 1));
    const TqDb3dPolyline toe =
        against ? slopeReversed(m_polylineDown) : TqDb3dPolyline(m_polylineDown);
    const int m = static_cast<int>(toe.numVerts());
    const ZcGePoint3d t0 = toe.positionAt(0), tm = toe.positionAt(m - 1);

    // 2, 3. Closure and the curves.
    const bool closed = w0.isEqualTo(wn);
    SlopeCurves crestCurves, toeCurves;
    // Every crest segment is read against its midline span: one of another
    // kind leaves the construction without strokes.
    if (!slopeCurvesOf(crest, crestCurves)) return false;
    slopeCurvesOf(toe, toeCurves);
    const SlopeCurvesTree toeTree(toeCurves);

    // 4, 5. The turning of the crest and the side of the vertex rays.
    double turning = 0.0;
    for (int j = 1; j <= n - 2; ++j) {
        const int next = j + 1 < n - 1 ? j + 1 : 0;
        const ZcGeVector3d a = crest.positionAt(j) - crest.positionAt(j - 1);
        const ZcGeVector3d b = crest.positionAt(next) - crest.positionAt(j);
        if (!a.isZeroLength() && !b.isZeroLength()) turning += a.crossProduct(b).z;
    }
    double side = 1.0;
    if (closed) {
        double crestArea = 0.0, toeArea = 0.0;
        crest.getArea(crestArea);
        toe.getArea(toeArea);
        if ((crestArea - toeArea) * turning > 0.0) side = -1.0;
    }

    // 6. A line from every crest vertex to the toe. The side found above
    // turns the midline's seam the way the crest runs; the rays of a closed
    // crest go the other way round, towards the toe whichever way the crest
    // runs and whichever of the two lies inside.
    const double raySide = closed ? -side : 1.0;
    std::vector<ZcGeLineSeg3d> normals;
    const int lastVertex = closed ? n - 2 : n - 1;
    for (int k = 0; k <= lastVertex; ++k) {
        const ZcGePoint3d vertex = crest.positionAt(k);
        if (!closed && k == 0) {
            normals.emplace_back(vertex, t0);
            continue;
        }
        if (!closed && k == n - 1) {
            normals.emplace_back(vertex, tm);
            continue;
        }
        const ZcGeVector3d along = slopeVertexDirection(crest, k, vertex);
        const ZcGeVector3d before = slopeVertexDirection(crest, k > 0 ? k - 1 : n - 2, vertex);
        const ZcGeRay3d ray(vertex, (along + before).perpVector() * raySide);
        ZcGePoint3d hit;
        if (toeTree.closestHit(ray, hit)) normals.emplace_back(vertex, hit);
    }
    // A vertex without its line leaves the midline out of step with the crest.
    if (static_cast<int>(normals.size()) != lastVertex + 1) return false;

    // 7. Lines that cross are cut at the crossing, each by those cut before.
    // A cut line only shortens towards its start, so the lines that can
    // cross one are among those whose uncut boxes meet its box.
    std::vector<tqtp::TqTpBoxTree::Box> normalBoxes;
    for (const ZcGeLineSeg3d& normal : normals) normalBoxes.push_back(tqtp::slopeCurveBox(normal));
    const tqtp::TqTpBoxTree normalTree(std::move(normalBoxes));
    for (std::size_t i = 0; i < normals.size(); ++i)
        for (int near : normalTree.overlapping(tqtp::slopeCurveBox(normals[i]))) {
            const auto j = static_cast<std::size_t>(near);
            if (i == j) continue;
            ZcGePoint3d crossing;
            if (normals[j].intersectWith(normals[i], crossing))
                normals[j].set(normals[j].startPoint(), crossing);
        }

    // 8. The midline through the middles of the lines.
    ZcGePoint3dArray middles;
    for (const ZcGeLineSeg3d& normal : normals) middles.append(normal.midPoint());
    if (closed) middles.append(middles[0]);
    ZcGeNurbCurve3d midline(middles);
    midline.elevateDegree(3);
    if (closed) {
        midline.makeClosed();
        const ZcGeVector3d seam = (middles[0] - w0).perpVector().normal() * side;
        midline.setFitTangents(seam, seam);
        midline.makePeriodic();
    }
    ZcGeInterval midInterval;
    midline.getInterval(midInterval);
    const SlopeFitParams midParams(midline);

    // 9. Stroke positions one step apart, running on across the vertices.
    double totalLength = 0.0;
    for (const auto& curve : crestCurves) totalLength += curve->length();
    if (totalLength / scale.step > kSlopeMostPositions) return false;
    std::vector<ZcGePoint3d> roots, feet;
    double rest = 0.0;
    for (std::size_t l = 0; l < crestCurves.size(); ++l) {
        const ZcGeCurve3d& curve = *crestCurves[l];
        ZcGeInterval interval;
        curve.getInterval(interval);
        const double lower = interval.lowerBound(), span = interval.upperBound() - lower;
        const double len = curve.length(lower, interval.upperBound());
        if (len - rest < 0.0) {
            rest -= len;
            continue;
        }
        const double from = midParams.paramOf(middles[static_cast<int>(l)]);
        double to = midParams.paramOf(middles[static_cast<int>(l) + 1]);
        if (std::fabs(to) < 1e-10) to = midInterval.upperBound();
        const double count = std::floor((len - rest) / scale.step);
        for (double d = rest; d <= len; d += scale.step) {
            const double u = curve.paramAtLength(lower, d, true);
            const ZcGePoint3d root = curve.evalPoint(u);
            const ZcGePoint3d aim = midline.evalPoint(from + (to - from) * (u - lower) / span);
            ZcGePoint3d foot;
            if (toeTree.closestHit(ZcGeRay3d(root, aim), foot)) {
                roots.push_back(slopeFlatPoint(root));
                feet.push_back(slopeFlatPoint(foot));
            }
        }
        rest = (count + 1) * scale.step + rest - len;
    }

    // 10. An open crest's first position is its end line's.
    if (!closed && !roots.empty()) {
        roots.erase(roots.begin());
        feet.erase(feet.begin());
    }

    // 11. Touches by the slope type.
    const double longLength = std::max(m_settings.lengthLong, 1.0) * scale.k;
    const double shortLength = m_settings.lengthShort * scale.k;
    const double reinforcedShort = std::max(m_settings.lengthShort, 1.0) * scale.k;
    auto segment = [](const ZcGePoint3d& a, const ZcGePoint3d& b) {
        return std::make_unique<ZcGeLineSeg3d>(a, b);
    };
    for (std::size_t position = 0; position < roots.size(); ++position) {
        const ZcGePoint3d& root = roots[position];
        const ZcGePoint3d& foot = feet[position];
        const double length = root.distanceTo(foot);
        const ZcGeVector3d g = (foot - root).normal();
        auto addLong = [&] {
            if (length > 1e-10)
                m_shade.longTouches.push_back(
                    segment(root, root + g * std::min(length, longLength)));
        };
        switch (m_settings.slopeType) {
            case kUnreinforced:
                if (position % 2 == 1)
                    addLong();
                else
                    m_shade.shortTouches.push_back(
                        segment(root, root + g * std::min(length, shortLength)));
                break;
            case kReinforced:
                if (position % 2 == 1) {
                    addLong();
                } else {
                    const double reach = std::min(length, reinforcedShort);
                    if (reach - 2.0 * scale.w > 1e-10) {
                        m_shade.shortTouches.push_back(
                            segment(root, root + g * (reach - 2.0 * scale.w)));
                        m_shade.dots.append(root + g * reach);
                    }
                }
                break;
            case kDesign:
                m_shade.longTouches.push_back(segment(root, foot));
                break;
            case kMiningBench:
                if (position % 3 == 0)
                    addLong();
                else
                    m_shade.shortTouches.push_back(
                        segment(root, root + g * std::min(length, shortLength)));
                break;
            default:
                break;
        }
    }

    // 12. End lines of an open slope.
    if (!closed && !t0.isEqualTo(tm)) {
        m_shade.longTouches.insert(m_shade.longTouches.begin(), segment(w0, t0));
        m_shade.longTouches.push_back(segment(wn, tm));
    }
    return true;
}
