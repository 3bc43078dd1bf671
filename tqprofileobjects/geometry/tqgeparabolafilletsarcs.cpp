// Parabolic vertical curves between tangents and circular vertical curves
// (crest and sag arcs of a profile), and between two circular curves. The
// closed forms put the chord identity (the chord's slope is the mean of the
// end grades) on the circle and solve a quartic for the touching point; the
// other conditions search for the touching point, seeded by circular fillets
// of the mathematics module.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "../internal/tqgeparabolafilletsearch.h"
#include "tqmathematics/tqgefillet.h"
#include "tqprofileobjects/tqgeparabola.h"

namespace {

namespace arcfillet = tqparabolafillet;

// The end of a curve of given projected length, computed from a quartic root
// clamped to the circle, is kept when it lies this near the arc.
constexpr double kArcFilletLenProjEnd = 1e-5;
// A search over a half circle halves its chord down to this length.
constexpr double kArcFilletChordFloor = 1e-12;
// A guard only: the chord halves at every step, so the search ends within a
// hundred steps unless the chord can no longer shrink in floating point.
constexpr int kArcFilletMaxHalvings = 400;

}  // namespace

// ---- Tangent and circle -----------------------------------------------------

int TqGeParabola::fillet_TC_PointStart(ZcGeLineSeg2d seg, ZcGeCircArc2d arc,
                                       const ZcGePoint2d& point, TqGeParabolaArray& list) {
    list.removeAll();
    double g = 0.0;
    if (!arcfillet::segmentSlope(seg, g)) return 0;
    if (!seg.isOn(point, ZcGeContext::gTol)) return 0;
    const ZcGePoint2d c = arc.center();
    const double r2 = arc.radius() * arc.radius();
    // The end lies on the circle at x = cx + w; the chord identity squared.
    const double m = c.x - point.x;
    const double e = 2.0 * (point.y - c.y) + g * m;
    ZcGeDoubleArray roots;
    tqmtSolveFourExpEq(g * g + 1.0, 2.0 * e * g - 2.0 * m, m * m - 4.0 * r2 + e * e - r2 * g * g,
                       4.0 * r2 * m - 2.0 * r2 * e * g, 4.0 * r2 * r2 - r2 * e * e, roots);
    for (int i = 0; i < roots.length(); ++i) {
        const double w = roots[i];
        const double a = std::sqrt(r2 - w * w);
        // The sign the squaring lost says on which half of the circle the end lies.
        const bool lower = (m * w + 2.0 * r2 - w * w) * (g * w + e) * a < 0.0;
        const TqGeParabola candidate(point, g, lower ? w / a : -w / a,
                                     std::fabs(w + c.x - point.x));
        if (!arcfillet::isFiniteCurve(candidate)) continue;
        if (arc.isOn(candidate.endPoint(), ZcGeContext::gTol)) list.append(candidate);
    }
    return list.isEmpty() ? 0 : 1;
}

int TqGeParabola::fillet_TC_PointEnd(ZcGeLineSeg2d seg, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                     TqGeParabola& out, int extend) {
    const ZcGePoint2d touch = arc.closestPointTo(point, ZcGeContext::gTol);
    ZcGeVector2d d;
    if (!arcfillet::arcDirectionAt(arc, touch, d)) return 0;
    return fillet_TT_PointEnd(seg, ZcGeLineSeg2d(touch - d, touch + d), point, out, extend);
}

int TqGeParabola::fillet_TC_LenProj(ZcGeLineSeg2d seg, ZcGeCircArc2d arc, double lengthProj,
                                    TqGeParabolaArray& list, int extend) {
    list.removeAll();
    double g = 0.0;
    if (!arcfillet::segmentSlope(seg, g)) return 0;
    const ZcGePoint2d c = arc.center();
    const double r = std::fabs(arc.radius());
    const double r2 = r * r;
    const double q = seg.startPoint().y - g * seg.startPoint().x;
    const double h = lengthProj * 0.5;
    const double e = g * (c.x - h) + q - c.y;
    // The end lies on the circle at x = cx + u.
    ZcGeDoubleArray roots;
    tqmtSolveFourExpEq(g * g + 1.0, 2.0 * g * e - 2.0 * h, h * h - 2.0 * r2 + e * e - r2 * g * g,
                       2.0 * r2 * h - 2.0 * r2 * g * e, r2 * r2 - r2 * e * e, roots);
    for (int i = 0; i < roots.length(); ++i) {
        const double u = std::fabs(roots[i]) > r ? std::copysign(r, roots[i]) : roots[i];
        const double w = std::sqrt(r2 - u * u);
        const double a = u - lengthProj + c.x;
        const ZcGePoint2d start(a, g * a + q);
        const bool lower = (g * u + e) * w * (r2 - u * u + u * h) < 0.0;
        const TqGeParabola candidate(start, g, lower ? u / w : -u / w, lengthProj);
        if (!arcfillet::isFiniteCurve(candidate)) continue;
        if (!extend && !seg.isOn(start, ZcGeContext::gTol)) continue;
        const ZcGePoint2d end = candidate.endPoint();
        if (end.distanceTo(arc.closestPointTo(end, ZcGeContext::gTol)) < kArcFilletLenProjEnd)
            list.append(candidate);
    }
    return list.isEmpty() ? 0 : 1;
}

int TqGeParabola::fillet_TC_PointOn(ZcGeLineSeg2d seg, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                    TqGeParabolaArray& list, int extend) {
    list.removeAll();
    double g = 0.0;
    if (!arcfillet::segmentSlope(seg, g)) return 0;
    const ZcGePoint2d c = arc.center();
    const double r = std::fabs(arc.radius());
    const ZcGeVector2d dir = seg.endPoint() - seg.startPoint();
    const int flip = g > 0.0 ? 0 : 1;
    // Two passes: the half circle walked from the point whose tangent is
    // parallel to the segment round to the right end of the circle, and the
    // opposite one round to its left end.
    for (const double side : {1.0, -1.0}) {
        const ZcGeCircArc2d half =
            tqmtCreateArc(c, dir * side, ZcGePoint2d(c.x + side * r, c.y), flip);
        ZcGePoint2d from = half.startPoint();
        ZcGePoint2d to = half.endPoint();
        for (int i = 0; i < kArcFilletMaxHalvings && from.distanceTo(to) > kArcFilletChordFloor;
             ++i) {
            const ZcGePoint2d mid = arcfillet::midway(from, to);
            const ZcGePoint2d touch = half.closestPointTo(mid, ZcGeContext::gTol);
            TqGeParabola candidate;
            if (!fillet_TC_PointEnd(seg, half, touch, candidate, 1)) break;
            const double y = candidate.pointAtLengthProj(point.x - candidate.basePoint().x).y;
            if (ZcGePoint2d(point.x, y).distanceTo(point) < arcfillet::pointTol()) {
                if (arc.isOn(candidate.endPoint(), ZcGeContext::gTol) &&
                    (extend || seg.isOn(candidate.basePoint(), ZcGeContext::gTol)))
                    list.append(candidate);
                break;
            }
            const bool startsBefore = candidate.basePoint().x <= point.x;
            const bool farther =
                g > 0.0 ? startsBefore && point.y > y : y > point.y && startsBefore;
            (farther ? from : to) = mid;
        }
    }
    return list.isEmpty() ? 0 : 1;
}

int TqGeParabola::fillet_TC_Radius(const ZcGeLineSeg2d& seg, const ZcGeCircArc2d& arc,
                                   double radius, TqGeParabolaArray& list, int extend) {
    list.removeAll();
    double g = 0.0;
    if (!arcfillet::segmentSlope(seg, g)) return 0;
    ZcArray<void*> raw;
    TqGeFillet::math_fillet_TC_arc_radius(seg.startPoint(), seg.endPoint(), arc, radius, raw);
    const auto seeds = arcfillet::takeSeeds(raw);
    std::vector<ZcGePoint2d> starts;
    for (const auto& seed : seeds) starts.push_back(seed->startPoint());
    const double step = arcfillet::firstStep(starts, false);
    const arcfillet::ArcWalk walk(arc);
    const auto missBy = [radius](const TqGeParabola& c) {
        return std::fabs(arcfillet::vertexRadius(c) - radius);
    };
    const arcfillet::Trial trial = [&](double position, TqGeParabola& curve) {
        if (!fillet_TC_PointEnd(seg, arc, walk.pointAt(position), curve, extend))
            return arcfillet::kNoCurve;
        return missBy(curve);
    };
    for (const auto& seed : seeds) {
        const ZcGePoint2d end = seed->endPoint();
        if (!arc.isOn(end, ZcGeContext::gTol)) continue;
        TqGeParabola candidate;
        if (!fillet_TC_PointEnd(seg, arc, end, candidate, 1)) continue;
        // The seed's curve may start off the segment; unless extended it is
        // no answer itself, only the place the search starts from.
        TqGeParabola held;
        const double err =
            fillet_TC_PointEnd(seg, arc, end, held, extend) ? missBy(held) : arcfillet::kNoCurve;
        arcfillet::patternSearch(walk.positionOf(end), walk.length(), step, candidate, err, trial,
                                 list);
    }
    return 1;
}

// ---- Circle and tangent: the problems above mirrored ------------------------

int TqGeParabola::fillet_CT_PointStart(ZcGeCircArc2d arc, ZcGeLineSeg2d seg,
                                       const ZcGePoint2d& point, TqGeParabola& out, int extend) {
    const ZcGePoint2d c = arc.center();
    const ZcGeCircArc2d mirroredArc = arcfillet::mirroredAbout(arc, c);
    const ZcGeLineSeg2d mirroredSeg = arcfillet::mirroredAbout(seg, c);
    const ZcGePoint2d mirroredPoint = arcfillet::mirroredAbout(point, c);
    return arcfillet::solveMirrored(c, out, [&](TqGeParabola& local) {
        return fillet_TC_PointEnd(mirroredSeg, mirroredArc, mirroredPoint, local, extend);
    });
}

int TqGeParabola::fillet_CT_PointEnd(ZcGeCircArc2d arc, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                     TqGeParabolaArray& list) {
    const ZcGePoint2d c = arc.center();
    const ZcGeCircArc2d mirroredArc = arcfillet::mirroredAbout(arc, c);
    const ZcGeLineSeg2d mirroredSeg = arcfillet::mirroredAbout(seg, c);
    const ZcGePoint2d mirroredPoint = arcfillet::mirroredAbout(point, c);
    return arcfillet::solveMirroredList(c, list, [&](TqGeParabolaArray& local) {
        return fillet_TC_PointStart(mirroredSeg, mirroredArc, mirroredPoint, local);
    });
}

int TqGeParabola::fillet_CT_LenProj(ZcGeCircArc2d arc, ZcGeLineSeg2d seg, double lengthProj,
                                    TqGeParabolaArray& list, int /*extend*/) {
    const ZcGePoint2d c = arc.center();
    const ZcGeCircArc2d mirroredArc = arcfillet::mirroredAbout(arc, c);
    const ZcGeLineSeg2d mirroredSeg = arcfillet::mirroredAbout(seg, c);
    return arcfillet::solveMirroredList(c, list, [&](TqGeParabolaArray& local) {
        return fillet_TC_LenProj(mirroredSeg, mirroredArc, lengthProj, local, 0);
    });
}

int TqGeParabola::fillet_CT_Radius(const ZcGeCircArc2d& arc, const ZcGeLineSeg2d& seg,
                                   double radius, TqGeParabolaArray& list, int /*extend*/) {
    const ZcGePoint2d c = arc.center();
    const ZcGeCircArc2d mirroredArc = arcfillet::mirroredAbout(arc, c);
    const ZcGeLineSeg2d mirroredSeg = arcfillet::mirroredAbout(seg, c);
    return arcfillet::solveMirroredList(c, list, [&](TqGeParabolaArray& local) {
        return fillet_TC_Radius(mirroredSeg, mirroredArc, radius, local, 0);
    });
}

int TqGeParabola::fillet_CT_PointOn(ZcGeCircArc2d arc, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                    TqGeParabolaArray& list, int /*extend*/) {
    const ZcGePoint2d c = arc.center();
    const ZcGeCircArc2d mirroredArc = arcfillet::mirroredAbout(arc, c);
    const ZcGeLineSeg2d mirroredSeg = arcfillet::mirroredAbout(seg, c);
    const ZcGePoint2d mirroredPoint = arcfillet::mirroredAbout(point, c);
    return arcfillet::solveMirroredList(c, list, [&](TqGeParabolaArray& local) {
        return fillet_TC_PointOn(mirroredSeg, mirroredArc, mirroredPoint, local, 0);
    });
}

// ---- Circle and circle ------------------------------------------------------

int TqGeParabola::fillet_CC_PointStart(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2,
                                       const ZcGePoint2d& point, TqGeParabolaArray& list) {
    list.removeAll();
    if (!arc1.isOn(point, ZcGeContext::gTol)) return 0;
    ZcGeVector2d d;
    if (!arcfillet::arcDirectionAt(arc1, point, d)) return 0;
    const ZcGeLineSeg2d tangent(point + d, point - d);
    fillet_TC_PointStart(tangent, arc2, point, list);
    // Nothing ahead: a curve that comes from the second arc and ends here.
    if (list.isEmpty()) fillet_CT_PointEnd(arc2, tangent, point, list);
    return list.length();
}

int TqGeParabola::fillet_CC_PointOn(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2,
                                    const ZcGePoint2d& point, TqGeParabolaArray& list) {
    list.removeAll();
    return fillet_CC(arc1, arc2, kPointOn, point.x, point.y, list);
}

int TqGeParabola::fillet_CC_Length(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2, double length,
                                   TqGeParabolaArray& list) {
    list.removeAll();
    return fillet_CC(arc1, arc2, kLength, length, 0.0, list);
}

int TqGeParabola::fillet_CC_LenProj(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2, double lengthProj,
                                    TqGeParabolaArray& list) {
    list.removeAll();
    return fillet_CC(arc1, arc2, kLenProj, lengthProj, 0.0, list);
}

int TqGeParabola::fillet_CC_Radius(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2, double radius,
                                   TqGeParabolaArray& list) {
    list.removeAll();
    return fillet_CC(arc1, arc2, kRadius, radius, 0.0, list);
}

int TqGeParabola::fillet_CC(ZcGeCircArc2d arc1, ZcGeCircArc2d arc2, Condition condition,
                            double value1, double value2, TqGeParabolaArray& list) {
    list.removeAll();
    ZcArray<void*> raw;
    switch (condition) {
        case kPointOn:
            TqGeFillet::math_fillet_CC_arc_point(arc1, arc2, ZcGePoint2d(value1, value2), raw);
            break;
        case kLength:
            TqGeFillet::math_fillet_CC_arc_length_new(arc1, arc2, value1, raw);
            break;
        case kRadius:
            TqGeFillet::math_fillet_CC_arc_radius_new(arc1, arc2, value1, raw);
            break;
        default:
            // No circular fillet has a given projected length to seed from.
            break;
    }
    std::vector<ZcGePoint2d> starts;
    for (const auto& seed : arcfillet::takeSeeds(raw)) {
        if (arc1.isOn(seed->startPoint(), ZcGeContext::gTol) &&
            arc2.isOn(seed->endPoint(), ZcGeContext::gTol))
            starts.push_back(seed->startPoint());
    }
    const double step = arcfillet::firstStep(starts, false);
    const arcfillet::ArcWalk walk(arc1);
    const auto bestFrom = [&](const ZcGePoint2d& start, TqGeParabola& best) {
        TqGeParabolaArray candidates;
        if (fillet_CC_PointStart(arc1, arc2, start, candidates) <= 0) return arcfillet::kNoCurve;
        best = selectClosestParabolaTo(candidates, condition, value1, value2);
        return diffCalculate(best, condition, value1, value2);
    };
    const arcfillet::Trial trial = [&](double position, TqGeParabola& curve) {
        return bestFrom(walk.pointAt(position), curve);
    };
    for (const ZcGePoint2d& start : starts) {
        TqGeParabola best;
        const double err = bestFrom(start, best);
        if (!(err < arcfillet::kNoCurve)) continue;
        arcfillet::patternSearch(walk.positionOf(start), walk.length(), step, best, err, trial,
                                 list);
    }
    return 1;
}

double TqGeParabola::diffCalculate(const TqGeParabola& par, Condition condition, double value1,
                                   double value2) {
    double diff = arcfillet::kNoCurve;
    switch (condition) {
        case kPointOn: {
            const ZcGePoint2d point(value1, value2);
            diff = point.distanceTo(par.closestPointTo(point, false));
            break;
        }
        case kLength:
            diff = std::fabs(std::fabs(par.length()) - std::fabs(value1));
            break;
        case kLenProj:
            diff = std::fabs(std::fabs(par.lengthProj()) - std::fabs(value1));
            break;
        case kRadius:
            diff = std::fabs(std::fabs(arcfillet::vertexRadius(par)) - std::fabs(value1));
            break;
    }
    // A curve without a vertex radius (equal grades) misses by everything.
    return std::isnan(diff) ? arcfillet::kNoCurve : diff;
}

TqGeParabola TqGeParabola::selectClosestParabolaTo(const TqGeParabolaArray& list,
                                                   Condition condition, double value1,
                                                   double value2) {
    if (list.isEmpty()) return TqGeParabola(ZcGePoint2d(kNoValue, kNoValue), 0.0, 1.0, 1.0);
    int best = 0;
    double bestDiff = diffCalculate(list[0], condition, value1, value2);
    for (int i = 1; i < list.length(); ++i) {
        const double diff = diffCalculate(list[i], condition, value1, value2);
        if (diff < bestDiff) {
            best = i;
            bestDiff = diff;
        }
    }
    return list[best];
}

ZcGeCircArc2d TqGeParabola::tqmtCreateArc(const ZcGePoint2d& centre, const ZcGeVector2d& dir,
                                          const ZcGePoint2d& point, int flip) {
    ZcGeCircArc2d result;
    if (dir.x == 0.0 && dir.y == 0.0) return result;
    constexpr double kPi = std::numbers::pi;
    constexpr double kUp = kPi * 0.5;
    constexpr double kDown = 4.71238898038469;
    // The half circle (counter-clockwise from the first angle to the second)
    // that holds the point whose tangent runs along dir.
    double from = 0.0;
    double to = 0.0;
    if (dir.y > 0.0) {
        from = flip ? kDown : kUp;
        to = flip ? kUp : kDown;
    } else if (dir.y < 0.0) {
        from = flip ? kUp : kDown;
        to = flip ? kDown : kUp;
    } else if (dir.x > 0.0) {
        from = flip ? kPi : 0.0;
        to = flip ? 0.0 : kPi;
    } else {
        from = flip ? 0.0 : kPi;
        to = flip ? kPi : 0.0;
    }
    const double r = point.distanceTo(centre);
    const ZcGeCircArc2d half(centre, r, from, to);
    int count = 0;
    ZcGePoint2d touch;
    ZcGePoint2d other;
    half.intersectWith(ZcGeLine2d(centre, dir.perpVector()), count, touch, other,
                       ZcGeContext::gTol);
    if (count != 1) return result;
    // A middle point a little way along dir from the touching point fixes the
    // sense in which the arc runs from there to the point.
    const ZcGeVector2d u = dir.normal(ZcGeContext::gTol);
    const double along = std::min(r * 0.5, touch.distanceTo(point) * 0.5);
    const ZcGePoint2d middle =
        ZcGeCircArc2d(centre, r).closestPointTo(touch + u * along, ZcGeContext::gTol);
    result.set(touch, middle, point);
    return result;
}
