#pragma once
// Helpers shared by the TqGeFillet tests: geometric facts about host arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tqmathematics/tqgefillet.h"
#include "zrx/ge.h"

namespace fillettest {

inline constexpr double kTol = 1e-9;

inline ZcGePoint2d midOf(const ZcGeCircArc2d& arc) {
    return arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()));
}

inline void expectNear(const ZcGePoint2d& a, const ZcGePoint2d& b, double tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// The distance of the centres equals the sum or the difference of the radii.
inline bool touches(const ZcGeCircArc2d& arc, const ZcGeCircArc2d& circle, double tol) {
    const double d = arc.center().distanceTo(circle.center());
    return std::abs(d - (arc.radius() + circle.radius())) <= tol ||
           std::abs(d - std::abs(arc.radius() - circle.radius())) <= tol;
}

// Takes ownership of the arcs a member appended from `from` on.
inline std::vector<std::unique_ptr<ZcGeCircArc2d>> takeArcs(ZcArray<void*>& arcs, int from = 0) {
    std::vector<std::unique_ptr<ZcGeCircArc2d>> owned;
    for (int i = from; i < arcs.length(); ++i)
        owned.emplace_back(static_cast<ZcGeCircArc2d*>(arcs[i]));
    return owned;
}

}  // namespace fillettest
