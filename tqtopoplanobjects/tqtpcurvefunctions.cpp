#include "tqtopoplanobjects/tqtpcurvefunctions.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgevector3d.h"

namespace {

// Keeps P0, every inner point that `keep(last kept, it, next)` accepts, and
// the last point.
template <class Keep>
void weedCurvePoints(ZcGePoint3dArray& points, Keep&& keep) {
    const int n = points.length();
    if (n == 0) return;
    ZcGePoint3dArray kept;
    kept.append(points[0]);
    int last = 0;
    for (int i = 1; i + 1 < n; ++i) {
        if (keep(points[last], points[i], points[i + 1])) {
            kept.append(points[i]);
            last = i;
        }
    }
    if (n > 1) kept.append(points[n - 1]);
    points = kept;
}

// Rebuilds the curve: each run of line segments, up to an arc or the last
// curve, becomes the segments between its weeded points.
template <class Weed>
void simplifyCurveRuns(ZcGeCompositeCurve3d& curve, Weed&& weed) {
    ZcGeVoidPointerArray old;
    curve.getCurveList(old);
    std::vector<std::unique_ptr<ZcGeCurve3d>> pieces;
    pieces.reserve(static_cast<std::size_t>(old.length()));
    for (void* p : old) pieces.emplace_back(static_cast<ZcGeCurve3d*>(p));

    std::vector<std::unique_ptr<ZcGeCurve3d>> made;
    ZcGePoint3dArray run;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const ZcGeCurve3d& piece = *pieces[i];
        const bool isArc = piece.type() == ZcGe::kCircArc3d;
        if (piece.type() == ZcGe::kLineSeg3d) {
            const auto& segment = static_cast<const ZcGeLineSeg3d&>(piece);
            if (run.isEmpty()) run.append(segment.startPoint());
            run.append(segment.endPoint());
        }
        if (!isArc && i + 1 != pieces.size()) continue;
        weed(run);
        if (run.length() >= 2)
            for (int k = 0; k + 1 < run.length(); ++k)
                made.push_back(std::make_unique<ZcGeLineSeg3d>(run[k], run[k + 1]));
        if (isArc) made.emplace_back(static_cast<ZcGeCurve3d*>(piece.copy()));
        run.setLogicalLength(0);
    }
    ZcGeVoidPointerArray list;
    for (const auto& piece : made) list.append(piece.get());
    curve.setCurveList(list);
}

}  // namespace

bool makeArcFromBulge(ZcGeCircArc3d& arc, const ZcGeLineSeg3d& chord, double bulge) {
    const ZcGePoint3d start = chord.startPoint(), end = chord.endPoint();
    if (bulge == 0.0) {
        // The chord's midpoint lies on the chord: no arc passes through the
        // three points, and saying so beats handing back the arc unchanged.
        bool made = false;
        arc.set(start, chord.midPoint(), end, made);
        return made;
    }
    if (start.isEqualTo(end)) return false;
    const double sense = bulge >= 0.0 ? 1.0 : -1.0;
    const double included = 4.0 * std::atan(std::fabs(bulge));
    const ZcGeVector3d normal = ZcGeVector3d::kZAxis * sense;
    const double halfChord = chord.length() / 2.0;
    const double sine = included < std::numbers::pi ? std::sin(included / 2.0)
                                                    : std::sin(std::numbers::pi - included / 2.0);
    const double radius = sine == 0.0 ? halfChord : halfChord / sine;
    int count = 0;
    ZcGePoint3d first, second;
    const ZcGeCircArc3d aroundStart(start, ZcGeVector3d::kZAxis, radius);
    const ZcGeCircArc3d aroundEnd(end, ZcGeVector3d::kZAxis, radius);
    if (!aroundStart.intersectWith(aroundEnd, count, first, second) || count == 0) return false;
    // Of the two centres, the one about which turning the start by the
    // included angle in the arc's sense reaches the end: chosen by the
    // geometry, not by the order in which the intersection lists them.
    const auto arcAbout = [&](const ZcGePoint3d& centre) {
        return ZcGeCircArc3d(centre, normal, (start - centre).normal(), radius, 0.0, included);
    };
    ZcGeCircArc3d made = arcAbout(first);
    if (count == 2) {
        const ZcGeCircArc3d other = arcAbout(second);
        if (other.endPoint().distanceTo(end) < made.endPoint().distanceTo(end)) made = other;
    }
    arc = made;
    return true;
}

bool bulgeOfArc(const ZcGeCurve3d& curve, double& bulge) {
    bulge = 0.0;
    if (curve.type() != ZcGe::kCircArc3d) return true;
    const auto& arc = static_cast<const ZcGeCircArc3d&>(curve);
    bulge = std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4.0));
    if (arc.normal().z < 0.0) bulge = -bulge;
    return true;
}

void weedPointsByAngle(ZcGePoint3dArray& points, double angle) {
    weedCurvePoints(points, [angle](const ZcGePoint3d& last, const ZcGePoint3d& point,
                                    const ZcGePoint3d& next) {
        return (point - last).angleTo(next - point) >= angle;
    });
}

void weedPointsByDistance(ZcGePoint3dArray& points, double distance) {
    weedCurvePoints(points, [distance](const ZcGePoint3d& last, const ZcGePoint3d& point,
                                       const ZcGePoint3d& next) {
        return last.distanceTo(point) + point.distanceTo(next) >= distance;
    });
}

void simplifyByAngle(ZcGeCompositeCurve3d& curve, double angle) {
    simplifyCurveRuns(curve, [angle](ZcGePoint3dArray& run) { weedPointsByAngle(run, angle); });
}

void simplifyByDistance(ZcGeCompositeCurve3d& curve, double distance) {
    simplifyCurveRuns(curve,
                      [distance](ZcGePoint3dArray& run) { weedPointsByDistance(run, distance); });
}
