// Parabolic vertical curves with an existing parabola as one element, and the
// straight lines tangent to a parabola and a second curve. The chord identity
// makes the curve from a direction at a point to a parabola a closed form;
// every other member reduces to it, by mirroring, by a tangent at a point, or
// by a search over the touching point.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "../internal/tqgeparabolafilletsearch.h"
#include "tqmathematics/tqgefillet.h"
#include "tqprofileobjects/tqgeparabola.h"

namespace {

namespace parfillet = tqparabolafillet;

// The searches through a point: a curve passing within this of the point
// (in elevation for the tangent's search) is the answer.
constexpr double kParFilletPointOnTol = 1e-8;
// Chords and parameter ranges are halved down to this.
constexpr double kParFilletHalvingFloor = 1e-12;
// A guard only: each step halves the range, so a search ends within a
// hundred steps unless the range can no longer shrink in floating point.
constexpr int kParFilletMaxHalvings = 400;
// The common tangents: the walk ends once its step is this short, and a line
// that passes the second curve's point of the same grade within kParFilletTouch
// touches it.
constexpr double kParFilletWalkFloor = 1e-12;
constexpr double kParFilletTouch = 1e-7;
// A guard only: the walk moves forward or cuts its step tenfold.
constexpr int kParFilletMaxWalk = 100000;

// The elevation a curve has at a point's station, with the point's station.
ZcGePoint2d parFilletAtStation(const TqGeParabola& c, const ZcGePoint2d& point) {
    return ZcGePoint2d(point.x, c.pointAtLengthProj(point.x - c.basePoint().x).y);
}

// The circular arc through the three points that divide a parabola into two
// equal lengths: the stand-in for the parabola when seeding a search with
// circular fillets. False for a straight curve, which no circle stands for.
bool parFilletApproximation(const TqGeParabola& par, ZcGeCircArc2d& arc) {
    ZcGePoint2dArray samples;
    par.getSamplePoints(3, samples);
    if (samples.length() != 3) return false;
    bool ok = false;
    arc.set(samples[0], samples[1], samples[2], ok);
    return ok;
}

// How far a curve misses a vertex radius, whatever their signs.
double parFilletMissRadius(const TqGeParabola& c, double radius) {
    return std::fabs(std::fabs(parfillet::vertexRadius(c)) - std::fabs(radius));
}

// The seeds of a circle-to-circle fillet of a radius whose ends lie on the
// two arcs, as their start points.
std::vector<ZcGePoint2d> parFilletSeedStarts(const ZcGeCircArc2d& arc1, const ZcGeCircArc2d& arc2,
                                             double radius) {
    ZcArray<void*> raw;
    TqGeFillet::math_fillet_CC_arc_radius_new(arc1, arc2, radius, raw);
    std::vector<ZcGePoint2d> starts;
    for (const auto& seed : parfillet::takeSeeds(raw)) {
        if (arc1.isOn(seed->startPoint(), ZcGeContext::gTol) &&
            arc2.isOn(seed->endPoint(), ZcGeContext::gTol))
            starts.push_back(seed->startPoint());
    }
    return starts;
}

// The walk along the first curve for a straight line tangent to it and to a
// second curve, whose point of a grade `other` gives. It steps forward while
// the tangent line passes nearer that point, and steps back and cuts its step
// tenfold when it does not.
template <class OtherPoint>
int parFilletCommonTangent(const TqGeParabola& par, OtherPoint other, ZcGeLineSeg2d& seg) {
    const double length = par.lengthProj();
    double step = length / 10.0;
    if (step <= kParFilletWalkFloor) return 0;
    double position = -step;
    double best = parfillet::kNoCurve;
    double previous = parfillet::kNoCurve;
    ZcGePoint2d touch1;
    ZcGePoint2d touch2;
    for (int i = 0; step > kParFilletWalkFloor && i < kParFilletMaxWalk; ++i) {
        const double t = std::min(position + step, length);
        const ZcGePoint2d p1 = par.pointAtLengthProj(t);
        const ZcGePoint2d p2 = other(par.gradeAtParam(t));
        const double d = ZcGeLine2d(p1, par.tangentAtParam(t, ZcGeContext::gTol))
                             .distanceTo(p2, ZcGeContext::gTol);
        if (d < best) {
            touch1 = p1;
            touch2 = p2;
            previous = best;
            best = d;
            position = t;
        } else {
            position = std::max(position - step, 0.0);
            best = previous;
            step /= 10.0;
        }
    }
    if (!(best < kParFilletTouch)) return 0;
    if (touch2.x > touch1.x)
        seg.set(touch1, touch2);
    else
        seg.set(touch2, touch1);
    return 1;
}

}  // namespace

// ---- From a direction at a point --------------------------------------------

int TqGeParabola::fillet_VP_PointStart(ZcGeVector2d dir, TqGeParabola par, const ZcGePoint2d& point,
                                       TqGeParabola& out, int extend) {
    // A vertical direction has no grade to leave the point with.
    if (dir.x == 0.0) return 0;
    const double g = dir.y / dir.x;
    const double g1 = par.gradeIn();
    const double k = par.gradeChangeRate();
    const ZcGePoint2d base = par.basePoint();
    const double d = base.x - point.x;
    // The touching parameter on par: the squares cancel in the chord identity.
    const double b = (base.y - point.y - d * (g1 + g) * 0.5) / ((g1 + g + d * k) * 0.5 - g1);
    if (!std::isfinite(b)) return 0;
    out.set(point, g, g1 + k * b, base.x + b - point.x);
    if (extend) return 1;
    return parfillet::onParabola(par, out.endPoint()) ? 1 : 0;
}

int TqGeParabola::fillet_PV_PointEnd(TqGeParabola par, ZcGeVector2d dir, const ZcGePoint2d& point,
                                     TqGeParabola& out, int extend) {
    par.mirrorVert(point);
    dir.mirror(ZcGeVector2d(0.0, 1.0));
    return parfillet::solveMirrored(point, out, [&](TqGeParabola& local) {
        return fillet_VP_PointStart(dir, par, point, local, extend);
    });
}

// ---- Tangent and parabola ---------------------------------------------------

int TqGeParabola::fillet_TP_PointStart(ZcGeLineSeg2d seg, TqGeParabola par,
                                       const ZcGePoint2d& point, TqGeParabola& out, int extend) {
    return fillet_VP_PointStart(seg.direction(), par, point, out, extend);
}

int TqGeParabola::fillet_TP_PointEnd(ZcGeLineSeg2d seg, TqGeParabola par, const ZcGePoint2d& point,
                                     TqGeParabola& out, int extend) {
    ZcGeLineSeg2d tangent;
    if (!parfillet::parabolaTangentAt(par, point, tangent)) return 0;
    return fillet_TT_PointEnd(seg, tangent, point, out, extend);
}

int TqGeParabola::fillet_TP_PointOn(ZcGeLineSeg2d seg, TqGeParabola par, const ZcGePoint2d& point,
                                    TqGeParabola& out, int extend) {
    double slope = 0.0;
    if (!parfillet::segmentSlope(seg, slope)) return 0;
    ZcGePoint2d from = seg.startPoint();
    ZcGePoint2d to = seg.endPoint();
    if (from.x > to.x) std::swap(from, to);
    const ZcGeVector2d dir = seg.direction();
    // How far above the point a curve from a start on the segment passes.
    const auto missFrom = [&](const ZcGePoint2d& start, TqGeParabola& trial) {
        if (!fillet_TP_PointStart(seg, par, start, trial, 1)) return parfillet::kNoCurve;
        return parFilletAtStation(trial, point).y - point.y;
    };
    for (int i = 0; i < kParFilletMaxHalvings; ++i) {
        const ZcGePoint2d mid = parfillet::midway(from, to);
        TqGeParabola curve = out;
        if (!fillet_VP_PointStart(dir, par, mid, curve, 1)) return 0;
        out = curve;
        if (std::fabs(parFilletAtStation(out, point).y - point.y) < kParFilletPointOnTol)
            return extend || parfillet::onParabola(par, out.endPoint()) ? 1 : 0;
        TqGeParabola first;
        TqGeParabola second;
        const double missFirst = missFrom(parfillet::midway(from, mid), first);
        const double missSecond = missFrom(parfillet::midway(mid, to), second);
        if (std::fabs(missSecond) > std::fabs(missFirst)) {
            to = mid;
            if (missFirst != parfillet::kNoCurve) out = first;
        } else {
            from = mid;
            if (missSecond != parfillet::kNoCurve) out = second;
        }
        if (from.distanceTo(to) <= kParFilletHalvingFloor) return 0;
    }
    return 0;
}

int TqGeParabola::fillet_TP_Radius(ZcGeLineSeg2d seg, TqGeParabola par, double radius,
                                   TqGeParabolaArray& list, int extend) {
    list.removeAll();
    // A vertical tangent has no slope to start from.
    double b = 0.0;
    if (!parfillet::segmentSlope(seg, b)) return 0;
    const ZcGePoint2d s = seg.startPoint();
    const double q = s.y - b * s.x;
    const double g1 = par.gradeIn();
    const ZcGePoint2d base = par.basePoint();
    const double m = par.lengthProj() / (g1 - par.gradeOut());
    const double f = g1 - b;
    // The new projected length t: the end lies on par where par's grade is
    // the new curve's end grade b − t/R.
    const double a2 = 1.0 / (2.0 * radius) - m / (2.0 * radius * radius);
    const double a1 = m * g1 / radius - m * b / radius - f * m / radius;
    const double a0 = base.y - (f * b * m + q + base.x * b) + f * g1 * m - f * f * m / 2.0;
    // A zero radius, or a straight par without a vertex radius, leaves no equation.
    if (!std::isfinite(a2) || !std::isfinite(a1) || !std::isfinite(a0)) return 0;
    ZcGeDoubleArray roots;
    tqmtSolveSqareEq(a2, a1, a0, roots);
    for (int i = 0; i < roots.length(); ++i) {
        const double t = roots[i];
        if (!(t >= 0.0)) continue;
        const double u = m * g1 - m * b + t * m / radius - t + base.x;
        const TqGeParabola candidate(ZcGePoint2d(u, b * u + q), b, b - t / radius, t);
        if (!parfillet::isFiniteCurve(candidate)) continue;
        if (!parfillet::onParabola(par, candidate.endPoint())) continue;
        if (extend || seg.isOn(candidate.basePoint(), ZcGeContext::gTol)) list.append(candidate);
    }
    return list.isEmpty() ? 0 : 1;
}

// ---- Parabola and tangent: the problems above mirrored ----------------------

int TqGeParabola::fillet_PT_PointStart(TqGeParabola par, ZcGeLineSeg2d seg,
                                       const ZcGePoint2d& point, TqGeParabola& out, int extend) {
    par.mirrorVert(point);
    const ZcGeLineSeg2d mirroredSeg = parfillet::mirroredAbout(seg, point);
    return parfillet::solveMirrored(point, out, [&](TqGeParabola& local) {
        return fillet_TP_PointEnd(mirroredSeg, par, point, local, extend);
    });
}

int TqGeParabola::fillet_PT_PointOn(TqGeParabola par, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                    TqGeParabola& out, int extend) {
    par.mirrorVert(point);
    const ZcGeLineSeg2d mirroredSeg = parfillet::mirroredAbout(seg, point);
    return parfillet::solveMirrored(point, out, [&](TqGeParabola& local) {
        return fillet_TP_PointOn(mirroredSeg, par, point, local, extend);
    });
}

int TqGeParabola::fillet_PT_PointEnd(TqGeParabola par, ZcGeLineSeg2d seg, const ZcGePoint2d& point,
                                     TqGeParabola& out, int extend) {
    par.mirrorVert(point);
    const ZcGeLineSeg2d mirroredSeg = parfillet::mirroredAbout(seg, point);
    return parfillet::solveMirrored(point, out, [&](TqGeParabola& local) {
        return fillet_TP_PointStart(mirroredSeg, par, point, local, extend);
    });
}

int TqGeParabola::fillet_PT_Radius(TqGeParabola par, ZcGeLineSeg2d seg, double radius,
                                   TqGeParabolaArray& list, int extend) {
    list.removeAll();
    const ZcGePoint2d about = par.center();
    // A straight par has no centre, and no vertex radius to fillet from.
    if (about.x == kNoValue && about.y == kNoValue) return 0;
    par.mirrorVert(about);
    const ZcGeLineSeg2d mirroredSeg = parfillet::mirroredAbout(seg, about);
    return parfillet::solveMirroredList(about, list, [&](TqGeParabolaArray& local) {
        return fillet_TP_Radius(mirroredSeg, par, radius, local, extend);
    });
}

// ---- Circle and parabola ----------------------------------------------------

int TqGeParabola::fillet_CP_PointStart(ZcGeCircArc2d arc, TqGeParabola par,
                                       const ZcGePoint2d& point, TqGeParabola& out, int extend) {
    if (!arc.isOn(point, ZcGeContext::gTol)) return 0;
    ZcGeVector2d dir;
    if (!parfillet::arcDirectionAt(arc, point, dir)) return 0;
    return fillet_VP_PointStart(dir, par, point, out, extend);
}

int TqGeParabola::fillet_CP_PointOn(ZcGeCircArc2d arc, TqGeParabola par, const ZcGePoint2d& point,
                                    TqGeParabolaArray& list, int extend) {
    list.removeAll();
    // How far from the point a curve from the quarter's point nearest to a
    // chord point passes, at the point's station.
    const auto missFrom = [&](const ZcGeCircArc2d& quarter, const ZcGePoint2d& chordPoint,
                              TqGeParabola& trial) {
        const ZcGePoint2d start = quarter.closestPointTo(chordPoint, ZcGeContext::gTol);
        if (!fillet_CP_PointStart(quarter, par, start, trial, 1)) return parfillet::kNoCurve;
        return parFilletAtStation(trial, point).distanceTo(point);
    };
    // Each quarter of the circle holds at most one touching point of a curve
    // through the point; its chord is halved toward it.
    for (int i = 0; i < 4; ++i) {
        const ZcGeCircArc2d quarter(arc.center(), arc.radius(), i * std::numbers::pi * 0.5,
                                    (i + 1) * std::numbers::pi * 0.5);
        ZcGePoint2d from = quarter.startPoint();
        ZcGePoint2d to = quarter.endPoint();
        for (int n = 0; n < kParFilletMaxHalvings && from.distanceTo(to) > kParFilletHalvingFloor;
             ++n) {
            const ZcGePoint2d mid = parfillet::midway(from, to);
            TqGeParabola candidate;
            if (missFrom(quarter, mid, candidate) == parfillet::kNoCurve) break;
            if (parFilletAtStation(candidate, point).distanceTo(point) < parfillet::pointTol()) {
                if (arc.isOn(candidate.basePoint(), ZcGeContext::gTol) &&
                    (extend || parfillet::onParabola(par, candidate.endPoint())))
                    list.append(candidate);
                break;
            }
            TqGeParabola unused;
            const double missLater = missFrom(quarter, parfillet::midway(mid, to), unused);
            const double missEarlier = missFrom(quarter, parfillet::midway(from, mid), unused);
            (missLater < missEarlier ? from : to) = mid;
        }
    }
    return list.isEmpty() ? 0 : 1;
}

int TqGeParabola::fillet_CP_PointEnd(ZcGeCircArc2d arc, TqGeParabola par, const ZcGePoint2d& point,
                                     TqGeParabolaArray& list) {
    list.removeAll();
    ZcGeLineSeg2d tangent;
    if (!parfillet::parabolaTangentAt(par, point, tangent)) return 0;
    return fillet_CT_PointEnd(arc, tangent, point, list);
}

int TqGeParabola::fillet_CP_Radius(ZcGeCircArc2d arc, TqGeParabola par, double radius,
                                   TqGeParabolaArray& list, int extend) {
    list.removeAll();
    ZcGeCircArc2d approximation;
    if (!parFilletApproximation(par, approximation)) return 1;
    const std::vector<ZcGePoint2d> starts = parFilletSeedStarts(arc, approximation, radius);
    const double step = parfillet::firstStep(starts, false);
    const parfillet::ArcWalk walk(arc);
    const parfillet::Trial trial = [&](double position, TqGeParabola& curve) {
        if (!fillet_CP_PointStart(arc, par, walk.pointAt(position), curve, extend))
            return parfillet::kNoCurve;
        return parFilletMissRadius(curve, radius);
    };
    for (const ZcGePoint2d& start : starts) {
        TqGeParabola candidate;
        if (!fillet_CP_PointStart(arc, par, start, candidate, extend)) continue;
        parfillet::patternSearch(walk.positionOf(start), walk.length(), step, candidate,
                                 parFilletMissRadius(candidate, radius), trial, list);
    }
    return 1;
}

// ---- Parabola and circle: through a tangent, or the problems above mirrored --

int TqGeParabola::fillet_PC_PointStart(TqGeParabola par, ZcGeCircArc2d arc,
                                       const ZcGePoint2d& point, TqGeParabolaArray& list) {
    list.removeAll();
    ZcGeLineSeg2d tangent;
    if (!parfillet::parabolaTangentAt(par, point, tangent)) return 0;
    return fillet_TC_PointStart(tangent, arc, point, list);
}

int TqGeParabola::fillet_PC_PointOn(TqGeParabola par, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                    TqGeParabolaArray& list, int extend) {
    const ZcGePoint2d about = arc.center();
    par.mirrorVert(about);
    const ZcGeCircArc2d mirroredArc = parfillet::mirroredAbout(arc, about);
    const ZcGePoint2d mirroredPoint = parfillet::mirroredAbout(point, about);
    return parfillet::solveMirroredList(about, list, [&](TqGeParabolaArray& local) {
        return fillet_CP_PointOn(mirroredArc, par, mirroredPoint, local, extend);
    });
}

int TqGeParabola::fillet_PC_PointEnd(TqGeParabola par, ZcGeCircArc2d arc, const ZcGePoint2d& point,
                                     TqGeParabola& out, int extend) {
    ZcGeVector2d d;
    if (!parfillet::arcDirectionAt(arc, point, d)) return 0;
    return fillet_PT_PointEnd(par, ZcGeLineSeg2d(point - d, point + d), point, out, extend);
}

int TqGeParabola::fillet_PC_Radius(TqGeParabola par, ZcGeCircArc2d arc, double radius,
                                   TqGeParabolaArray& list, int extend) {
    const ZcGePoint2d about = arc.center();
    par.mirrorVert(about);
    const ZcGeCircArc2d mirroredArc = parfillet::mirroredAbout(arc, about);
    return parfillet::solveMirroredList(about, list, [&](TqGeParabolaArray& local) {
        return fillet_CP_Radius(mirroredArc, par, radius, local, extend);
    });
}

// ---- Parabola and parabola --------------------------------------------------

int TqGeParabola::fillet_PP_PointStart(TqGeParabola par1, TqGeParabola par2,
                                       const ZcGePoint2d& point, TqGeParabola& out, int extend) {
    ZcGeLineSeg2d tangent;
    if (!parfillet::parabolaTangentAt(par1, point, tangent)) return 0;
    return fillet_VP_PointStart(tangent.endPoint() - tangent.startPoint(), par2, point, out,
                                extend);
}

int TqGeParabola::fillet_PP_PointEnd(TqGeParabola par1, TqGeParabola par2, const ZcGePoint2d& point,
                                     TqGeParabola& out, int extend) {
    ZcGeLineSeg2d tangent;
    if (!parfillet::parabolaTangentAt(par2, point, tangent)) return 0;
    return fillet_PV_PointEnd(par1, tangent.endPoint() - tangent.startPoint(), point, out, extend);
}

int TqGeParabola::fillet_PP_PointOn(TqGeParabola par1, TqGeParabola par2, const ZcGePoint2d& point,
                                    TqGeParabola& out, int extend) {
    // The curve that leaves par1 at a parameter; how far from the point it
    // passes at the point's station.
    const auto from = [&](double t, TqGeParabola& curve) {
        return fillet_VP_PointStart(par1.tangentAtParam(t, ZcGeContext::gTol), par2,
                                    par1.pointAtLengthProj(t), curve, 1) != 0;
    };
    const auto missOf = [&](const TqGeParabola& curve) {
        return parFilletAtStation(curve, point).distanceTo(point);
    };
    double lo = 0.0;
    double hi = par1.lengthProj();
    for (int i = 0; i < kParFilletMaxHalvings; ++i) {
        const double t = (lo + hi) * 0.5;
        TqGeParabola curve = out;
        if (!from(t, curve)) return 0;
        out = curve;
        if (missOf(out) < parfillet::pointTol())
            return extend || parfillet::onParabola(par2, out.endPoint()) ? 1 : 0;
        TqGeParabola later;
        TqGeParabola earlier;
        const double missLater = from((t + hi) * 0.5, later) ? missOf(later) : parfillet::kNoCurve;
        const double missEarlier =
            from((t + lo) * 0.5, earlier) ? missOf(earlier) : parfillet::kNoCurve;
        if (missLater < missEarlier)
            lo = t;
        else
            hi = t;
        if (!(hi - lo > kParFilletHalvingFloor)) {
            if (missEarlier != parfillet::kNoCurve) out = earlier;
            return 0;
        }
    }
    return 0;
}

int TqGeParabola::fillet_PP_Radius(TqGeParabola par1, TqGeParabola par2, double radius,
                                   TqGeParabolaArray& list, int extend) {
    list.removeAll();
    ZcGeCircArc2d approximation1;
    ZcGeCircArc2d approximation2;
    if (!parFilletApproximation(par1, approximation1) ||
        !parFilletApproximation(par2, approximation2))
        return 1;
    const std::vector<ZcGePoint2d> starts =
        parFilletSeedStarts(approximation1, approximation2, radius);
    const double step = parfillet::firstStep(starts, true);
    const double x0 = par1.basePoint().x;
    const parfillet::Trial trial = [&](double position, TqGeParabola& curve) {
        if (!fillet_PP_PointStart(par1, par2, par1.pointAtLengthProj(position), curve, extend))
            return parfillet::kNoCurve;
        return parFilletMissRadius(curve, radius);
    };
    for (const ZcGePoint2d& seedStart : starts) {
        const ZcGePoint2d start = par1.closestPointTo(seedStart, false);
        TqGeParabola candidate;
        if (!fillet_PP_PointStart(par1, par2, start, candidate, extend)) continue;
        parfillet::patternSearch(start.x - x0, par1.lengthProj(), step, candidate,
                                 parFilletMissRadius(candidate, radius), trial, list);
    }
    return 1;
}

// ---- Common tangents --------------------------------------------------------

int TqGeParabola::fillet_Tangent_PP(const TqGeParabola& par1, const TqGeParabola& par2,
                                    ZcGeLineSeg2d& seg) {
    return parFilletCommonTangent(
        par1, [&](double grade) { return par2.pointAtGrade(grade); }, seg);
}

int TqGeParabola::fillet_Tangent_PC(const TqGeParabola& par, const ZcGeCircArc2d& arc,
                                    ZcGeLineSeg2d& seg) {
    return parFilletCommonTangent(
        par, [&](double grade) { return mathPointByGrade(arc, grade); }, seg);
}

ZcGePoint2d TqGeParabola::mathPointByGrade(const ZcGeCircArc2d& arc, double grade) {
    const double r = arc.radius();
    if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(grade))
        return ZcGePoint2d(kNoValue, kNoValue);
    // The circle has the grade at two opposite points: along (−g, 1) from the
    // centre on its upper half, along (g, −1) on its lower half. The arc's
    // middle says which half it runs on, whatever its sense and angles.
    ZcGeInterval interval;
    arc.getInterval(interval);
    const ZcGePoint2d middle = arc.evalPoint((interval.lowerBound() + interval.upperBound()) * 0.5);
    const ZcGeVector2d toPoint =
        middle.y < arc.center().y ? ZcGeVector2d(grade, -1.0) : ZcGeVector2d(-grade, 1.0);
    return arc.center() + toPoint.normal() * r;
}

void TqGeParabola::tqmtTrimArc(const ZcGeCircArc2d& arc1, ZcGeCircArc2d& arc2) {
    if (!arc1.center().isEqualTo(arc2.center(), ZcGeContext::gTol) ||
        arc1.radius() != arc2.radius())
        return;
    const ZcGePoint2d start1 = arc1.startPoint();
    const ZcGePoint2d end1 = arc1.endPoint();
    const bool startOn = arc2.isOn(start1, ZcGeContext::gTol);
    const bool endOn = arc2.isOn(end1, ZcGeContext::gTol);
    if (startOn && endOn) {
        arc2 = arc1;
        return;
    }
    if (!startOn && !endOn) {
        if (!arc1.isOn(arc2.startPoint(), ZcGeContext::gTol)) arc2.setAngles(0.0, 0.0);
        return;
    }
    // One end of arc1 cuts arc2: of the two pieces the one that runs within
    // arc1 is the overlap. A piece the cut leaves empty is no overlap.
    ZcGeCurve2d* first = nullptr;
    ZcGeCurve2d* second = nullptr;
    arc2.getSplitCurves(arc2.paramOf(startOn ? start1 : end1, ZcGeContext::gTol), first, second);
    const std::unique_ptr<ZcGeCurve2d> pieces[] = {std::unique_ptr<ZcGeCurve2d>(first),
                                                   std::unique_ptr<ZcGeCurve2d>(second)};
    for (const auto& piece : pieces) {
        if (!piece) continue;
        ZcGeInterval interval;
        piece->getInterval(interval);
        const ZcGePoint2d middle =
            piece->evalPoint((interval.lowerBound() + interval.upperBound()) * 0.5);
        if (arc1.isOn(middle, ZcGeContext::gTol)) {
            arc2 = *static_cast<const ZcGeCircArc2d*>(piece.get());
            return;
        }
    }
    arc2.setAngles(0.0, 0.0);
}
