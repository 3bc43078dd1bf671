#include "../internal/tqtpboxtree.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Rounding of coordinates relative to their size, with room to spare.
constexpr double kBoxTreeRounding = 1e-9;
// Stands for an unbounded side while keeping box centres finite.
constexpr double kBoxTreeEverywhere = 1e300;

tqtp::TqTpBoxTree::Box boxTreeAround(const ZcGePoint3d& a, const ZcGePoint3d& b, double grow) {
    const double size =
        std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), 1.0});
    const double margin =
        grow + 10.0 * ZcGeContext::gTol.equalPoint() + kBoxTreeRounding * (size + grow);
    return tqtp::TqTpBoxTree::Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                  std::max(a.y, b.y)}
        .grown(margin);
}

}  // namespace

namespace tqtp {

TqTpBoxTree::Box slopeCurveBox(const ZcGeCurve3d& curve) {
    if (curve.type() == ZcGe::kLineSeg3d) {
        const auto& line = static_cast<const ZcGeLineSeg3d&>(curve);
        return boxTreeAround(line.startPoint(), line.endPoint(), 0.0);
    }
    if (curve.type() == ZcGe::kCircArc3d) {
        const auto& arc = static_cast<const ZcGeCircArc3d&>(curve);
        const double r = arc.radius();
        const double half = 0.5 * arc.startPoint().distanceTo(arc.endPoint());
        // A minor arc stays within its sagitta of the chord; a longer one
        // within its diameter of either end.
        const double grow = std::fabs(arc.endAng() - arc.startAng()) <= std::numbers::pi
                                ? r - std::sqrt(std::max(0.0, r * r - half * half))
                                : 2.0 * r;
        return boxTreeAround(arc.startPoint(), arc.endPoint(), grow);
    }
    return {-kBoxTreeEverywhere, -kBoxTreeEverywhere, kBoxTreeEverywhere, kBoxTreeEverywhere};
}

TqTpBoxTree::Box slopeBulgeBox(const ZcGePoint3d& start, const ZcGePoint3d& end, double bulge) {
    const double b = std::fabs(bulge);
    const double chord = start.distanceTo(end);
    // Sagitta b c / 2 for a minor arc; beyond a half circle the diameter,
    // c (1 + b^2) / (2 b).
    const double grow = b <= 1.0 ? 0.5 * b * chord : chord * (1.0 + b * b) / (2.0 * b);
    return boxTreeAround(start, end, grow);
}

bool& TqTpBoxTree::pruning() {
    static bool on = true;
    return on;
}

std::vector<int> TqTpBoxTree::every() const {
    std::vector<int> items(static_cast<std::size_t>(size()));
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = static_cast<int>(i);
    return items;
}

}  // namespace tqtp
