#include "../internal/tqtpboxtree.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Items per leaf: a few exact tests are cheaper than another level.
constexpr int kBoxTreeLeafItems = 4;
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

double TqTpBoxTree::Box::distanceTo(double x, double y) const {
    const double dx = x < minX ? minX - x : (x > maxX ? x - maxX : 0.0);
    const double dy = y < minY ? minY - y : (y > maxY ? y - maxY : 0.0);
    return std::hypot(dx, dy);
}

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

TqTpBoxTree::TqTpBoxTree(std::vector<Box> boxes) : m_boxes(std::move(boxes)) {
    m_order.resize(m_boxes.size());
    for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = static_cast<int>(i);
    if (!m_boxes.empty()) {
        m_nodes.reserve(2 * m_boxes.size() / kBoxTreeLeafItems + 2);
        build(0, size());
    }
}

int TqTpBoxTree::build(int first, int last) {
    Box all = box(m_order[static_cast<std::size_t>(first)]);
    for (int k = first + 1; k < last; ++k) {
        const Box& b = box(m_order[static_cast<std::size_t>(k)]);
        all.minX = std::min(all.minX, b.minX);
        all.minY = std::min(all.minY, b.minY);
        all.maxX = std::max(all.maxX, b.maxX);
        all.maxY = std::max(all.maxY, b.maxY);
    }
    const int at = static_cast<int>(m_nodes.size());
    m_nodes.push_back({all, first, last});
    if (last - first <= kBoxTreeLeafItems) return at;
    const bool alongX = all.maxX - all.minX >= all.maxY - all.minY;
    const int middle = first + (last - first) / 2;
    auto centre = [&](int item) {
        const Box& b = box(item);
        return alongX ? b.minX + b.maxX : b.minY + b.maxY;
    };
    std::nth_element(m_order.begin() + first, m_order.begin() + middle, m_order.begin() + last,
                     [&](int a, int b) { return centre(a) < centre(b); });
    const int left = build(first, middle);
    const int right = build(middle, last);
    m_nodes[static_cast<std::size_t>(at)].left = left;
    m_nodes[static_cast<std::size_t>(at)].right = right;
    return at;
}

bool& TqTpBoxTree::pruning() {
    static bool on = true;
    return on;
}

std::vector<int> TqTpBoxTree::every() const {
    std::vector<int> items(m_boxes.size());
    for (std::size_t i = 0; i < items.size(); ++i) items[i] = static_cast<int>(i);
    return items;
}

std::vector<int> TqTpBoxTree::overlapping(const Box& query) const {
    if (!pruning()) return every();
    std::vector<int> items;
    if (m_nodes.empty()) return items;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = m_nodes[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        if (!node.box.overlaps(query)) continue;
        if (node.left >= 0) {
            stack.push_back(node.left);
            stack.push_back(node.right);
            continue;
        }
        for (int k = node.first; k < node.last; ++k) {
            const int item = m_order[static_cast<std::size_t>(k)];
            if (box(item).overlaps(query)) items.push_back(item);
        }
    }
    std::sort(items.begin(), items.end());
    return items;
}

namespace {

// Whether the line x + t dx, y + t dy for t in [from, to] meets the box
// (slabs; a direction along an axis keeps the coordinate fixed).
bool boxTreeLineMeets(const TqTpBoxTree::Box& b, double x, double y, double dx, double dy,
                      double from, double to) {
    auto clip = [&](double p, double d, double lo, double hi) {
        if (d == 0.0) return p >= lo && p <= hi;
        double t1 = (lo - p) / d, t2 = (hi - p) / d;
        if (t1 > t2) std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
        return from <= to;
    };
    return clip(x, dx, b.minX, b.maxX) && clip(y, dy, b.minY, b.maxY);
}

}  // namespace

std::vector<int> TqTpBoxTree::alongLine(double x, double y, double dx, double dy, double from,
                                        double to) const {
    if (!pruning()) return every();
    std::vector<int> items;
    if (m_nodes.empty()) return items;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = m_nodes[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        if (!boxTreeLineMeets(node.box, x, y, dx, dy, from, to)) continue;
        if (node.left >= 0) {
            stack.push_back(node.left);
            stack.push_back(node.right);
            continue;
        }
        for (int k = node.first; k < node.last; ++k) {
            const int item = m_order[static_cast<std::size_t>(k)];
            if (boxTreeLineMeets(box(item), x, y, dx, dy, from, to)) items.push_back(item);
        }
    }
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace tqtp
