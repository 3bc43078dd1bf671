/*
 * Places a text box beside each well, one well after another, and returns how far each box's
 * centre stands from its well. A hash grid is first filled with the pipe's spans and the wells.
 * Each name then tries eight directions at growing distances, and the box chosen goes into the
 * grid too, so that later names keep off it. A name once placed is not moved again, so the order
 * of the wells shapes the result. The grid only narrows the search: its entries are indices, and
 * the exact tests run on the wells and placed boxes they point to.
 */
#include "hostroadwellnames.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "tqmathematics/tqgeboxtree.h"

namespace dozuv::road {

namespace {

struct WellNameBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    WellNameBox grown(double by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
};

// What a cell of the grid holds: a span (from well `index` to the next), a
// well, or a name placed.
enum class WellNameItem { kSpan, kWell, kName };
struct WellNameEntry {
    WellNameItem kind;
    // Into the wells for a span or a well, into the boxes placed for a name; an entry carries no
    // geometry of its own.
    std::size_t index;
};

struct WellNameCell {
    long long x, y;
    bool operator==(const WellNameCell&) const = default;
};
struct WellNameCellHash {
    std::size_t operator()(const WellNameCell& c) const {
        // Unsigned, so that far cells wrap rather than overflow.
        return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(c.x) * 73856093u ^
                                          static_cast<std::uint64_t>(c.y) * 19349663u);
    }
};

// Whether the segment from p to q meets the box.
bool wellNameSegmentMeets(const ZcGePoint2d& p, const ZcGePoint2d& q, const WellNameBox& box) {
    // The span goes in as its start and the whole vector to its end, so the range 0 to 1 covers
    // just the segment and not the line beyond it.
    return tqgeboxtree::boxTreeLineMeets({box.x0, box.y0, box.x1, box.y1}, p.x, p.y, q.x - p.x,
                                         q.y - p.y, 0.0, 1.0);
}

// The grid of what a name must keep clear of; cells `size` wide.
struct WellNameGrid {
    double size;
    std::unordered_map<WellNameCell, std::vector<WellNameEntry>, WellNameCellHash> cells;

    // Floor rather than a bare cast, which would round -0.5 and 0.5 to the same cell 0.
    long long at(double v) const { return static_cast<long long>(std::floor(v / size)); }
    void add(const WellNameBox& box, WellNameEntry entry) {
        for (long long x = at(box.x0); x <= at(box.x1); ++x)
            for (long long y = at(box.y0); y <= at(box.y1); ++y) cells[{x, y}].push_back(entry);
    }
    // A span in pieces no longer than a cell, each in the cells of its box.
    void addSpan(const ZcGePoint2d& p, const ZcGePoint2d& q, std::size_t index) {
        // Cutting keeps a slanting span out of cells far from it: with cells of 10, a span from
        // (0, 0) to (100, 100) makes 15 pieces touching a few cells each, where its whole box
        // would fill 11 by 11 cells.
        const int pieces = std::max(1, static_cast<int>(std::ceil(p.distanceTo(q) / size)));
        for (int k = 0; k < pieces; ++k) {
            const ZcGePoint2d a = p + (q - p) * (double(k) / pieces);
            const ZcGePoint2d b = p + (q - p) * (double(k + 1) / pieces);
            add({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                {WellNameItem::kSpan, index});
        }
    }
    template <class Visit>
    bool any(const WellNameBox& box, Visit visit) const {
        // An entry that lies in several of these cells is visited once for each, so visit must
        // give the same answer every time.
        for (long long x = at(box.x0); x <= at(box.x1); ++x)
            for (long long y = at(box.y0); y <= at(box.y1); ++y) {
                const auto found = cells.find({x, y});
                if (found == cells.end()) continue;
                for (const WellNameEntry& entry : found->second)
                    if (visit(entry)) return true;
            }
        return false;
    }
};

}  // namespace

std::vector<ZcGeVector2d> wellNameOffsets(const std::vector<ZcGePoint2d>& wells,
                                          const std::vector<WellNameSize>& names,
                                          const WellNameRoom& room) {
    // Wells without a name size keep a zero offset, and neither they nor their spans enter the
    // grid.
    const std::size_t n = std::min(wells.size(), names.size());
    std::vector<ZcGeVector2d> offsets(wells.size(), ZcGeVector2d(0, 0));
    if (n == 0) return offsets;
    double widest = 0, tallest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        widest = std::max(widest, names[i].width);
        tallest = std::max(tallest, names[i].height);
    }
    // A cell holds a name with its gap, or a well: a place's neighbours lie
    // in the few cells round it.
    WellNameGrid grid{
        std::max({widest + 2 * room.gap, 4 * tallest, 2 * (room.wellRadius + room.gap), 1e-3}), {}};
    // All spans and wells go in before the first name is placed, so a name also avoids the parts
    // of the pipe that come later.
    for (std::size_t i = 0; i + 1 < n; ++i) grid.addSpan(wells[i], wells[i + 1], i);
    for (std::size_t i = 0; i < n; ++i) {
        const double r = room.wellRadius;
        grid.add({wells[i].x - r, wells[i].y - r, wells[i].x + r, wells[i].y + r},
                 {WellNameItem::kWell, i});
    }
    std::vector<WellNameBox> placed(n);
    const double pipeHalf = room.pipeWidth / 2;
    auto clear = [&](const WellNameBox& box) {
        // Grown by the larger of the two margins, so the cells searched hold whatever the tests
        // below could reject.
        const WellNameBox near = box.grown(room.gap + std::max(pipeHalf, room.wellRadius));
        return !grid.any(near, [&](const WellNameEntry& e) {
            switch (e.kind) {
                case WellNameItem::kSpan:
                    return wellNameSegmentMeets(wells[e.index], wells[e.index + 1],
                                                box.grown(room.gap + pipeHalf));
                case WellNameItem::kWell: {
                    const ZcGePoint2d& c = wells[e.index];
                    // Distance from the well's centre to the nearest point of the box, zero along
                    // an axis where the box spans the centre. The comparison is strict, so a box
                    // exactly at the gap counts as clear.
                    const double dx = std::max({box.x0 - c.x, 0.0, c.x - box.x1});
                    const double dy = std::max({box.y0 - c.y, 0.0, c.y - box.y1});
                    const double reach = room.wellRadius + room.gap;
                    return dx * dx + dy * dy < reach * reach;
                }
                case WellNameItem::kName: {
                    const WellNameBox other = placed[e.index].grown(room.gap);
                    return box.x0 < other.x1 && other.x0 < box.x1 && box.y0 < other.y1 &&
                           other.y0 < box.y1;
                }
            }
            return false;
        });
    };
    for (std::size_t i = 0; i < n; ++i) {
        // The pipe's run at the well: the mean of the spans meeting there.
        ZcGeVector2d run(0, 0);
        // Coinciding wells are left out, since a zero vector has no direction to normalize.
        if (i + 1 < n && !wells[i].isEqualTo(wells[i + 1]))
            run += (wells[i + 1] - wells[i]).normal();
        if (i > 0 && !wells[i].isEqualTo(wells[i - 1])) run += (wells[i] - wells[i - 1]).normal();
        // The two directions cancel where the pipe doubles back; the next span then decides, and
        // the x axis where that has no length either.
        if (run.length() < 1e-9) run = i + 1 < n ? wells[i + 1] - wells[i] : ZcGeVector2d(1, 0);
        if (run.length() < 1e-12) run = ZcGeVector2d(1, 0);
        run.normalize();
        const ZcGeVector2d left(-run.y, run.x);
        const ZcGeVector2d ways[] = {left,
                                     -left,
                                     (left + run).normal(),
                                     (left - run).normal(),
                                     (run - left).normal(),
                                     (-left - run).normal(),
                                     run,
                                     -run};
        const double a = names[i].width / 2, b = names[i].height / 2;
        auto boxAt = [&](const ZcGeVector2d& way, double d) {
            const ZcGePoint2d c = wells[i] + way * d;
            return WellNameBox{c.x - a, c.y - b, c.x + a, c.y + b};
        };
        // The least distance at which the box, seen along the way, leaves the gap to the well's
        // circle. With radius 0.5, gap 0.25 and a name 4 by 1, that is 1.25 straight up but 2.75
        // along x.
        auto nearest = [&](const ZcGeVector2d& way) {
            return room.wellRadius + room.gap + a * std::fabs(way.x) + b * std::fabs(way.y);
        };
        // Half the name's height at a time; the floor keeps the loop advancing for a name without
        // height.
        const double step = std::max(b, 1e-6);
        double best = std::numeric_limits<double>::infinity();
        ZcGeVector2d bestWay = left;
        for (const ZcGeVector2d& way : ways) {
            const double from = nearest(way), reach = from + 2 * (names[i].width + names[i].height);
            // Stopping at the best distance so far means a later way wins only when strictly
            // nearer, so ties go to the earlier one in the list.
            for (double d = from; d <= reach && d < best; d += step)
                if (clear(boxAt(way, d))) {
                    best = d;
                    bestWay = way;
                    break;
                }
        }
        if (!std::isfinite(best)) best = nearest(left);
        offsets[i] = bestWay * best;
        // Recorded even when no clear place was found, so that later names still avoid it.
        placed[i] = boxAt(bestWay, best);
        grid.add(placed[i], {WellNameItem::kName, i});
    }
    return offsets;
}

}  // namespace dozuv::road
