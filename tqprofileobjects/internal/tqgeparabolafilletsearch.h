#pragma once
// What the parabola fillets with arcs and with parabolas share: the seeded
// pattern search that tunes one touching point, the spacing of its first
// step, the walk along an arc by arc length, the tangent segments of curves
// at their points, seed arcs held as owned values, and the mirroring of a
// problem about a vertical line and back.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "tqprofileobjects/tqgeparabola.h"

namespace tqparabolafillet {

inline double pointTol() {
    return ZcGeContext::gTol.equalPoint();
}

// The error of a trial that found no curve.
constexpr double kNoCurve = 1e20;
// The search starts with this step (in the unit of its position) unless the
// seeds lie closer together, and then with a tenth of their spacing.
constexpr double kFirstStep = 1.0;
// It stops once the curve misses its condition by no more than this, or once
// the step would fall below the floor; a curve is kept only when it misses by
// less than kKeep.
constexpr double kErrorGoal = 1e-8;
constexpr double kStepFloor = 1e-14;
constexpr double kKeep = 1e-4;
// A guard only: every trial either improves the error or shrinks the step
// tenfold, so the search ends long before this.
constexpr int kMaxTrials = 100000;
// The tolerance of the parameter interval of an arc walked by length.
constexpr double kIntervalTol = 1e-12;

// A trial at a position: the error of the curve it found there (kNoCurve
// when none), the curve written into its argument.
using Trial = std::function<double(double, TqGeParabola&)>;

// Steps of a touching point back and forward within 0..reach, keeping the
// side that improves the error; a step is kept while the walk goes on in one
// direction and cut to a tenth when it turns or neither side improves. Only a
// strict improvement moves, so the walk cannot stand still at an end of its
// range. The curve reached is appended when it meets its condition within
// kKeep.
inline void patternSearch(double position, double reach, double step, TqGeParabola current,
                          double err, const Trial& trial, TqGeParabolaArray& list) {
    enum class Move { None, Back, Forward };
    Move last = Move::None;
    for (int i = 0; err > kErrorGoal && step >= kStepFloor && i < kMaxTrials; ++i) {
        const double back = std::max(0.0, position - step);
        const double fore = std::min(reach, position + step);
        TqGeParabola backCurve;
        TqGeParabola foreCurve;
        double eb = trial(back, backCurve);
        double ef = trial(fore, foreCurve);
        if (std::isnan(eb)) eb = kNoCurve;
        if (std::isnan(ef)) ef = kNoCurve;
        double next = step * 0.1;
        if (!(eb < err) && !(ef < err)) {
            last = Move::None;
        } else if (eb < ef) {
            current = backCurve;
            position = back;
            err = eb;
            if (last != Move::Forward) next = step;
            last = Move::Back;
        } else {
            current = foreCurve;
            position = fore;
            err = ef;
            if (last != Move::Back) next = step;
            last = Move::Forward;
        }
        step = next;
    }
    if (err < kKeep) list.append(current);
}

// The first step for seeds that start at the given points: a tenth of the
// spacing of the closest two when that is below a tenth of kFirstStep.
// alongX compares the spacing in x and then takes a tenth of the full
// distance. Seeds at one place say nothing of the spacing and are passed
// over, so they cannot stop the search before it starts.
inline double firstStep(const std::vector<ZcGePoint2d>& starts, bool alongX) {
    double step = kFirstStep;
    for (size_t i = 0; i < starts.size(); ++i) {
        for (size_t j = i + 1; j < starts.size(); ++j) {
            const double full = starts[i].distanceTo(starts[j]);
            const double compared = alongX ? std::fabs(starts[i].x - starts[j].x) : full;
            if (full <= pointTol()) continue;
            if (step * 0.1 > compared) step = full * 0.1;
        }
    }
    return step;
}

// An arc walked by arc length from the start of its parameter interval.
class ArcWalk {
public:
    explicit ArcWalk(const ZcGeCircArc2d& arc) : mArc(arc) {
        ZcGeInterval interval(kIntervalTol);
        mArc.getInterval(interval);
        mLower = interval.lowerBound();
        mLength = mArc.length(mLower, interval.upperBound());
    }
    double length() const { return mLength; }
    double positionOf(const ZcGePoint2d& point) const {
        return mArc.length(mLower, mArc.paramOf(point, ZcGeContext::gTol));
    }
    ZcGePoint2d pointAt(double position) const {
        return mArc.evalPoint(mArc.paramAtLength(mLower, position));
    }

private:
    ZcGeCircArc2d mArc;
    double mLower = 0.0;
    double mLength = 0.0;
};

// The seed arcs a construction of the mathematics module appended, each
// owned here and freed when the list goes.
inline std::vector<std::unique_ptr<ZcGeCircArc2d>> takeSeeds(ZcArray<void*>& raw) {
    std::vector<std::unique_ptr<ZcGeCircArc2d>> seeds;
    for (int i = 0; i < raw.length(); ++i) seeds.emplace_back(static_cast<ZcGeCircArc2d*>(raw[i]));
    raw.setLogicalLength(0);
    return seeds;
}

// A tangent's grade; false for a tangent too steep to have one.
inline bool segmentSlope(const ZcGeLineSeg2d& seg, double& slope) {
    const ZcGeVector2d extent = seg.endPoint() - seg.startPoint();
    if (std::fabs(extent.x) < pointTol()) return false;
    slope = extent.y / extent.x;
    return true;
}

inline bool isFiniteCurve(const TqGeParabola& c) {
    return std::isfinite(c.gradeIn()) && std::isfinite(c.gradeOut()) &&
           std::isfinite(c.lengthProj()) && std::isfinite(c.basePoint().x) &&
           std::isfinite(c.basePoint().y);
}

// The signed radius a curve has at its vertex: positive on a crest.
inline double vertexRadius(const TqGeParabola& c) {
    return c.lengthProj() / (c.gradeIn() - c.gradeOut());
}

// The halfway point of a chord.
inline ZcGePoint2d midway(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    return a + (b - a) * 0.5;
}

// A point lies on a parabola within gTol of its closest point on the curve.
inline bool onParabola(const TqGeParabola& par, const ZcGePoint2d& point) {
    return par.closestPointTo(point, false).distanceTo(point) <= pointTol();
}

// The tangent segment of a parabola at a point of it (from P − v to P + v,
// v its tangent vector there); false for a point off the curve.
inline bool parabolaTangentAt(const TqGeParabola& par, const ZcGePoint2d& point,
                              ZcGeLineSeg2d& seg) {
    const ZcGePoint2d foot = par.closestPointTo(point, false);
    if (foot.distanceTo(point) > pointTol()) return false;
    const ZcGeVector2d v = par.tangentAtParam(foot.x - par.basePoint().x, ZcGeContext::gTol);
    seg.set(point - v, point + v);
    return true;
}

// The direction of an arc's travel at a point of it; false off the arc.
inline bool arcDirectionAt(const ZcGeCircArc2d& arc, const ZcGePoint2d& point, ZcGeVector2d& dir) {
    ZcGeLine2d line;
    if (!arc.tangent(point, line, ZcGeContext::gTol)) return false;
    dir = line.direction();
    return true;
}

// A curve no member has written: members that refuse their input leave it
// so, which tells a mirrored caller there is nothing to mirror back.
inline TqGeParabola unwrittenCurve() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return TqGeParabola(ZcGePoint2d(nan, nan), nan, nan, nan);
}

inline bool isWritten(const TqGeParabola& curve) {
    return !std::isnan(curve.lengthProj());
}

// The vertical line through a point, about which a problem is mirrored.
inline ZcGeLine2d verticalThrough(const ZcGePoint2d& point) {
    return ZcGeLine2d(point, ZcGePoint2d(point.x, point.y + 1.0));
}

template <class Entity>
Entity mirroredAbout(Entity entity, const ZcGePoint2d& point) {
    entity.mirror(verticalThrough(point));
    return entity;
}

// Solves a mirrored problem for one curve and mirrors what it wrote back
// about the vertical through the point; out stays as it was when the
// mirrored member refused.
template <class Solve>
int solveMirrored(const ZcGePoint2d& about, TqGeParabola& out, Solve solve) {
    TqGeParabola local = unwrittenCurve();
    const int res = solve(local);
    if (isWritten(local)) {
        local.mirrorVert(about);
        out = local;
    }
    return res;
}

// The same for a list of curves.
template <class Solve>
int solveMirroredList(const ZcGePoint2d& about, TqGeParabolaArray& list, Solve solve) {
    const int res = solve(list);
    for (int i = 0; i < list.length(); ++i) list[i].mirrorVert(about);
    return res;
}

}  // namespace tqparabolafillet
