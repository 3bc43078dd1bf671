// A trench run's calculation: the cross-section outlines at its ends and at
// a distance along it, their areas, the depths and the volumes of
// excavation, pipes, sand, local soil, digging by hand and by machine.
#include <algorithm>
#include <vector>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <unordered_set>

#include "tqmathematics/tqmtcontourlocation.h"
#include "tqmathematics/tqmtmathematics.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using SegmentParams = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

constexpr double kSectionTolerance = 1e-10;
constexpr double kSectionMinGrade = 1e-10;

ZcGePoint2d planOf(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// The section x of `point`: its plan distance from `reference`, positive on
// the left of `direction`.
double sectionOffset(const ZcGePoint2d& reference, const ZcGePoint2d& point,
                     const ZcGeVector2d& direction) {
    const ZcGeVector2d toPoint = point - reference;
    return TqRsNetTrenchSegment::signByVectors(direction, toPoint) * toPoint.length();
}

// Twice the signed area of a closed polygon given without its repeated
// first point.
double polygonArea(const ZcGePoint2d* points, int count) {
    double twice = 0;
    for (int i = 0; i < count; ++i) {
        const ZcGePoint2d& a = points[i];
        const ZcGePoint2d& b = points[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

// A pipe trapezoid kept for the inside tests: its outline made ready for
// locating points (as the mathematics' point location answers, without
// building the outline again for each point) and its box.
struct SectionTrapezoid {
    ZcGePoint2d corners[4];
    std::unique_ptr<TqMtContourLocation> outline;
    double minX, maxX, minY, maxY;
};

bool strictlyInside(const SectionTrapezoid& t, const ZcGePoint2d& p) {
    // Outside the box the point cannot be inside.
    if (p.x < t.minX || p.x > t.maxX || p.y < t.minY || p.y > t.maxY) return false;
    int location = 0;
    return t.outline->locate(ZcGePoint3d(p.x, p.y, 0), location) == 0 && location == 1;
}

// The trapezoids whose height range meets one level, in the order of their
// left ends, with the rightmost right end so far: a point's test visits
// only the trapezoids whose width may hold it.
class LevelTrapezoids {
public:
    void gather(const std::vector<SectionTrapezoid>& trapezoids, double level) {
        m_order.clear();
        m_always.clear();
        for (std::size_t k = 0; k < trapezoids.size(); ++k) {
            const SectionTrapezoid& t = trapezoids[k];
            if (level < t.minY || level > t.maxY) continue;
            // A box without a number for a width holds every point's x.
            (std::isnan(t.minX) || std::isnan(t.maxX) ? m_always : m_order).push_back(k);
        }
        std::sort(m_order.begin(), m_order.end(), [&trapezoids](std::size_t a, std::size_t b) {
            return trapezoids[a].minX < trapezoids[b].minX;
        });
        m_reach.clear();
        for (std::size_t k : m_order)
            m_reach.push_back(m_reach.empty() ? trapezoids[k].maxX
                                              : std::max(m_reach.back(), trapezoids[k].maxX));
    }
    // Whether a trapezoid of the level holds the point strictly inside.
    bool holdInside(const std::vector<SectionTrapezoid>& trapezoids, const ZcGePoint2d& p) const {
        for (std::size_t k : m_always)
            if (strictlyInside(trapezoids[k], p)) return true;
        if (std::isnan(p.x)) {
            for (std::size_t k : m_order)
                if (strictlyInside(trapezoids[k], p)) return true;
            return false;
        }
        // Those starting right of the point, and all before the last whose
        // right end reaches it, lie beside it.
        std::size_t j =
            static_cast<std::size_t>(std::upper_bound(m_order.begin(), m_order.end(), p.x,
                                                      [&trapezoids](double x, std::size_t k) {
                                                          return x < trapezoids[k].minX;
                                                      }) -
                                     m_order.begin());
        while (j > 0 && !(m_reach[j - 1] < p.x)) {
            --j;
            if (strictlyInside(trapezoids[m_order[j]], p)) return true;
        }
        return false;
    }

private:
    std::vector<std::size_t> m_order;
    std::vector<std::size_t> m_always;
    std::vector<double> m_reach;
};

}  // namespace

double TqRsNetTrenchSegment::slope() const {
    // A slope stored through the property table may be 0: the walls then
    // stand at the least slope, not at an infinite widening.
    return std::max(m_grade, kSectionMinGrade);
}

// ---- Helpers

void TqRsNetTrenchSegment::calculateZInPoint(const ZcGePoint3d& a, const ZcGePoint3d& b,
                                             ZcGePoint3d& p) {
    const double whole = planOf(a).distanceTo(planOf(b));
    // A pipe standing upright has no plan distance to go by: the start's z.
    p.z = whole > 0 ? a.z + (b.z - a.z) * planOf(a).distanceTo(planOf(p)) / whole : a.z;
}

int TqRsNetTrenchSegment::compareByX(const void* a, const void* b) {
    const double x = static_cast<const ZcGePoint2d*>(a)->x,
                 y = static_cast<const ZcGePoint2d*>(b)->x;
    return x < y ? -1 : (x > y ? 1 : 0);
}

int TqRsNetTrenchSegment::compareByY(const void* a, const void* b) {
    const double x = static_cast<const ZcGePoint2d*>(a)->y,
                 y = static_cast<const ZcGePoint2d*>(b)->y;
    return x < y ? -1 : (x > y ? 1 : 0);
}

void TqRsNetTrenchSegment::sortPointsByX(ZcArray<ZcGePoint2d>& points) {
    std::sort(points.begin(), points.begin() + points.length(),
              [](const ZcGePoint2d& a, const ZcGePoint2d& b) { return compareByX(&a, &b) < 0; });
}

void TqRsNetTrenchSegment::sortPointsByY(ZcArray<ZcGePoint2d>& points) {
    std::sort(points.begin(), points.begin() + points.length(),
              [](const ZcGePoint2d& a, const ZcGePoint2d& b) { return compareByY(&a, &b) < 0; });
}

int TqRsNetTrenchSegment::isPointInsidePolyline(const ZcDbPolyline* polyline,
                                                const ZcGePoint3d& point) {
    if (!polyline) return 0;
    ZcGePoint3dArray vertices;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        ZcGePoint2d vertex;
        polyline->getPointAt(i, vertex);
        vertices.append(ZcGePoint3d(vertex.x, vertex.y, 0));
    }
    TqMtMathematics maths;
    int location = 0;
    return maths.tqmtPointLocationContour(ZcGePolyline3d(vertices),
                                          ZcGePoint3d(point.x, point.y, 0), location) == 0 &&
                   location == 1
               ? 1
               : 0;
}

// ---- The outline over the pipes

ZcDbPolyline* TqRsNetTrenchSegment::calculateSections(const ZcArray<double>& ground,
                                                      const ZcArray<ZcGePoint2d>& points,
                                                      const ZcArray<double>& diameters,
                                                      const ZcArray<double>& clearances) const {
    const double s = slope();
    const int count =
        std::min({ground.length(), points.length(), diameters.length(), clearances.length()});
    auto halfBottom = [&](int i) { return diameters[i] / 2 + clearances[i]; };

    // 1, 2. Each pipe's trapezoid and the extents of all.
    std::vector<SectionTrapezoid> trapezoids(count);
    const double tolerance = TqMtMathematics().tolerance();
    double left = 1e10, right = -1e10, top = -1e10;
    for (int i = 0; i < count; ++i) {
        const double x = points[i].x, y = points[i].y, g = ground[i], h = halfBottom(i);
        SectionTrapezoid& t = trapezoids[i];
        t.corners[0] = ZcGePoint2d(x - h + (y - g) / s, g);
        t.corners[1] = ZcGePoint2d(x - h, y);
        t.corners[2] = ZcGePoint2d(x + h, y);
        t.corners[3] = ZcGePoint2d(x + h - (y - g) / s, g);
        ZcGePoint3dArray outline;
        t.minX = t.minY = 1e300;
        t.maxX = t.maxY = -1e300;
        for (int k = 0; k <= 4; ++k) {
            const ZcGePoint2d& c = t.corners[k % 4];
            outline.append(ZcGePoint3d(c.x, c.y, 0));
            t.minX = std::min(t.minX, c.x);
            t.maxX = std::max(t.maxX, c.x);
            t.minY = std::min(t.minY, c.y);
            t.maxY = std::max(t.maxY, c.y);
        }
        t.outline = std::make_unique<TqMtContourLocation>(ZcGePolyline3d(outline), tolerance);
        left = std::min(left, t.corners[0].x);
        right = std::max(right, t.corners[3].x);
        top = std::max(top, g);
    }

    // 3. The walls' points at every pipe's bottom level that no trapezoid
    // holds strictly inside. A level met again gives the very points it
    // gave the first time, which step 4 would drop: it is taken once.
    ZcGePoint2dArray path;
    LevelTrapezoids meeting;
    std::unordered_set<double> levelsTaken;
    for (int d = 0; d < count; ++d) {
        const double level = points[d].y;
        if (!std::isnan(level) && !levelsTaken.insert(level).second) continue;
        meeting.gather(trapezoids, level);
        for (int i = 0; i < count; ++i) {
            const double yi = points[i].y;
            if (yi > level) continue;
            const double widen = (level - yi) / s;
            for (const ZcGePoint2d candidate :
                 {ZcGePoint2d(points[i].x - halfBottom(i) - widen, level),
                  ZcGePoint2d(points[i].x + halfBottom(i) + widen, level)}) {
                if (!meeting.holdInside(trapezoids, candidate)) path.append(candidate);
            }
        }
    }

    // 4.
    tqutRemoveDuplicatesPoints2D(path);
    sortPointsByX(path);

    // 5. Points one above another: down the left walls, up the right ones.
    for (int start = 0; start < path.length();) {
        int end = start + 1;
        while (end < path.length() && std::fabs(path[end].x - path[end - 1].x) < kSectionTolerance)
            ++end;
        if (end - start >= 2) {
            ZcGePoint2d* first = path.begin() + start;
            ZcGePoint2d* last = path.begin() + end;
            std::sort(first, last, [](const ZcGePoint2d& a, const ZcGePoint2d& b) {
                return compareByY(&a, &b) < 0;
            });
            if (end == path.length()) {
                // Ascending.
            } else if (start == 0) {
                std::reverse(first, last);
            } else if (std::fabs(first->y - path[start - 1].y) > kSectionTolerance) {
                std::reverse(first, last);
            }
        }
        start = end;
    }

    // 6. A level pair that touches no pipe's bottom corner is a bottom that
    // another trapezoid covers.
    auto isBottomCorner = [&](const ZcGePoint2d& p) {
        for (int j = 0; j < count; ++j) {
            const double y = points[j].y;
            if (p.distanceTo(ZcGePoint2d(points[j].x - halfBottom(j), y)) <= kSectionTolerance ||
                p.distanceTo(ZcGePoint2d(points[j].x + halfBottom(j), y)) <= kSectionTolerance)
                return true;
        }
        return false;
    };
    for (bool removed = true; removed && path.length() >= 2;) {
        removed = false;
        for (int k = 0; k + 1 < path.length();) {
            if (std::fabs(path[k].y - path[k + 1].y) <= kSectionTolerance &&
                !isBottomCorner(path[k]) && !isBottomCorner(path[k + 1])) {
                path.removeSubArray(k, k + 1);
                removed = true;
                continue;
            }
            ++k;
        }
    }

    // 7.
    path.insertAt(0, ZcGePoint2d(left, top));
    path.append(ZcGePoint2d(right, top));

    // 8. Points in the middle of a straight are dropped.
    for (int k = 0; path.length() >= 3 && k + 2 < path.length();) {
        const ZcGePoint2d &a = path[k], &b = path[k + 1], &c = path[k + 2];
        bool middle =
            std::fabs(b.y - a.y) < kSectionTolerance && std::fabs(c.y - a.y) < kSectionTolerance;
        if (!middle) {
            const double m = (b.x - a.x) / (b.y - a.y);
            middle = std::fabs(m - (c.x - b.x) / (c.y - b.y)) < kSectionTolerance &&
                     std::fabs(m - (c.x - a.x) / (c.y - a.y)) < kSectionTolerance;
        }
        if (middle)
            path.removeAt(k + 1);
        else
            ++k;
    }

    // 9.
    auto* outline = new ZcDbPolyline();
    for (int k = 0; k < path.length(); ++k) outline->addVertexAt(k, path[k]);
    if (path.length() > 0) outline->addVertexAt(path.length(), path[0]);
    return outline;
}

// ---- Sections at the ends and at a distance

double TqRsNetTrenchSegment::calculateEndsSection(bool atStart, ZcDbPolyline& outline) const {
    const SegmentParams* first = m_pipes.front();
    const ZcGePoint2d origin =
        planOf(atStart ? first->m_startPipeCoordinate : first->m_endPipeCoordinate);
    const ZcGeVector2d direction =
        planOf(first->m_endPipeCoordinate) - planOf(first->m_startPipeCoordinate);
    const double s = slope();
    ZcArray<double> ground, diameters, clearances;
    ZcGePoint2dArray points;
    for (const SegmentParams* p : m_pipes) {
        const ZcGePoint3d& at = atStart ? p->m_startPipeCoordinate : p->m_endPipeCoordinate;
        points.append(
            ZcGePoint2d(sectionOffset(origin, planOf(at), direction), at.z - p->m_pouringHeight));
        diameters.append(p->m_pipeDiameter);
        clearances.append(p->m_workZone - p->m_pouringHeight / s);
        ground.append(atStart ? m_startElevation : m_endElevation);
    }
    std::unique_ptr<ZcDbPolyline> section(calculateSections(ground, points, diameters, clearances));
    outline.reset(false, 0);
    outline.copyFrom(section.get());
    double area = 0;
    if (outline.getArea(area) != Zcad::eOk) area = 0;
    return area;
}

void TqRsNetTrenchSegment::calculateStartSectionArea() {
    m_startSectionArea = calculateEndsSection(true, m_startSection);
}

void TqRsNetTrenchSegment::calculateEndSectionArea() {
    m_endSectionArea = calculateEndsSection(false, m_endSection);
}

void TqRsNetTrenchSegment::getOffsetSection(ZcArray<void*>& entities, double distance,
                                            int fromStart) const {
    assertReadEnabled();
    const double t = fromStart ? distance : m_length - distance;
    std::unique_ptr<ZcDbPolyline> axis(upAx());
    ZcGePoint3d at;
    ZcGeVector3d along;
    if (!axis || m_pipes.empty() || axis->getPointAtDist(t, at) != Zcad::eOk ||
        axis->getFirstDeriv(at, along) != Zcad::eOk) {
        entities.append(static_cast<ZcDbEntity*>(new ZcDbPolyline()));
        return;
    }
    const ZcGeVector2d across = ZcGeVector2d(along.x, along.y).perpVector();
    const ZcGeLine2d cut(planOf(at), across);
    const double s = slope();
    const SegmentParams* first = m_pipes.front();
    const ZcGeVector2d direction =
        planOf(first->m_endPipeCoordinate) - planOf(first->m_startPipeCoordinate);

    // Each crossing goes with the pipe that made it: a pipe that misses the
    // cut adds nothing, and the pipes after it keep their own values.
    ZcArray<double> ground, diameters, clearances;
    ZcGePoint2dArray points;
    bool haveFirst = false;
    ZcGePoint2d firstCrossing;
    for (const SegmentParams* p : m_pipes) {
        const ZcGeLineSeg2d pipeLine(planOf(p->m_startPipeCoordinate),
                                     planOf(p->m_endPipeCoordinate));
        ZcGePoint2d crossing;
        if (!pipeLine.intersectWith(cut, crossing)) continue;
        ZcGePoint3d x(crossing.x, crossing.y, 0);
        calculateZInPoint(p->m_startPipeCoordinate, p->m_endPipeCoordinate, x);
        if (!haveFirst) {
            haveFirst = true;
            firstCrossing = crossing;
        }
        points.append(ZcGePoint2d(sectionOffset(firstCrossing, crossing, direction),
                                  x.z - p->m_pouringHeight));
        diameters.append(p->m_pipeDiameter);
        clearances.append(p->m_workZone - p->m_pouringHeight / s);
        ground.append(fromStart ? m_startElevation : m_endElevation);
    }
    if (!haveFirst) {
        entities.append(static_cast<ZcDbEntity*>(new ZcDbPolyline()));
        return;
    }
    entities.append(
        static_cast<ZcDbEntity*>(calculateSections(ground, points, diameters, clearances)));
}

// ---- The calculation

void TqRsNetTrenchSegment::calculatePipesVolume() {
    m_pipesVolume = 0;
    for (const SegmentParams* p : m_pipes)
        m_pipesVolume += std::numbers::pi * p->m_pipeDiameter * p->m_pipeDiameter / 4 *
                         p->m_startPipeCoordinate.distanceTo(p->m_endPipeCoordinate);
}

void TqRsNetTrenchSegment::calculateLength() {
    // Measured between lines across the first pipe at its ends: its length
    // in plan, whatever the other pipes do.
    if (m_pipes.empty()) return;
    const SegmentParams* first = m_pipes.front();
    m_length = planOf(first->m_startPipeCoordinate).distanceTo(planOf(first->m_endPipeCoordinate));
}

void TqRsNetTrenchSegment::calculateSandVolume() {
    const double s = slope();
    double startSum = 0, endSum = 0, pipesInSand = 0;
    for (const SegmentParams* p : m_pipes) {
        const double b = p->m_pouringHeight, f = p->m_filingUpHeight, d = p->m_pipeDiameter;
        if (b < kSectionTolerance && f < kSectionTolerance) continue;
        const double w = p->m_workZone - b / s;
        auto area = [&](double z) {
            const double bottom = z - b;
            const double topLevel = f > kSectionTolerance ? z + d + f : z;
            const double rise = (bottom - topLevel) / s;
            const ZcGePoint2d corners[4] = {{-d / 2 - w + rise, topLevel},
                                            {-d / 2 - w, bottom},
                                            {d / 2 + w, bottom},
                                            {d / 2 + w - rise, topLevel}};
            return polygonArea(corners, 4);
        };
        startSum += area(p->m_startPipeCoordinate.z);
        endSum += area(p->m_endPipeCoordinate.z);
        if (f > kSectionTolerance) pipesInSand += std::numbers::pi * d * d / 4;
    }
    // The pipes in the sand fill it over the run's length, the prism the
    // sand is measured by.
    m_sandVolume = (startSum + endSum) / 2 * m_length - pipesInSand * m_length;
}

void TqRsNetTrenchSegment::calculateHeights() {
    m_startHeight = 0;
    m_endHeight = 0;
    for (const SegmentParams* p : m_pipes) {
        m_startHeight = std::max(
            m_startHeight,
            std::fabs(m_startElevation - (p->m_startPipeCoordinate.z - p->m_pouringHeight)));
        m_endHeight =
            std::max(m_endHeight,
                     std::fabs(m_endElevation - (p->m_endPipeCoordinate.z - p->m_pouringHeight)));
    }
}

void TqRsNetTrenchSegment::calculateManualDiggingVolume() {
    m_manualDiggingVolume = 0;
    const double t = m_shortage;
    if (t < kSectionTolerance) return;
    const double s = slope();
    auto layer = [&](const ZcDbPolyline& outline) {
        double sum = 0;
        const int n = static_cast<int>(outline.numVerts());
        for (int k = 2; k <= n - 3; ++k) {
            ZcGePoint2d a, b;
            outline.getPointAt(k - 1, a);
            outline.getPointAt(k, b);
            if (std::fabs(a.y - b.y) >= kSectionTolerance) continue;
            const ZcGePoint2d corners[4] = {{a.x - t / s, a.y + t}, a, b, {b.x + t / s, b.y + t}};
            sum += polygonArea(corners, 4);
        }
        return sum;
    };
    m_manualDiggingVolume = (layer(m_startSection) + layer(m_endSection)) / 2 * m_length;
}

void TqRsNetTrenchSegment::calculate() {
    assertWriteEnabled();
    resetOutputParams();
    if (m_pipes.empty()) {
        // Nothing to measure: the sections need a first pipe.
        m_startHeight = 0;
        m_endHeight = 0;
        markTrenchForUpdate();
        return;
    }
    double startSum = 0, endSum = 0;
    for (const SegmentParams* p : m_pipes) {
        startSum += p->m_startElevation;
        endSum += p->m_endElevation;
    }
    m_startElevation = startSum / static_cast<double>(m_pipes.size());
    m_endElevation = endSum / static_cast<double>(m_pipes.size());
    calculatePipesVolume();
    calculateLength();
    calculateStartSectionArea();
    calculateEndSectionArea();
    m_trenchVolume = (m_startSectionArea + m_endSectionArea) / 2 * m_length;
    calculateSandVolume();
    calculateHeights();
    m_filingUpVolume = m_trenchVolume - m_sandVolume - m_pipesVolume;
    calculateManualDiggingVolume();
    m_excessVolume = m_pipesVolume + m_sandVolume;
    m_mechanizedDiggingVolume = m_trenchVolume - m_manualDiggingVolume;
    m_excessWeight = m_excessVolume * m_density;
    markTrenchForUpdate();
}

void TqRsNetTrenchSegment::calculateSegmentVolume() {
    assertWriteEnabled();
    if (m_pipes.empty()) return;
    calculateStartSectionArea();
    calculateEndSectionArea();
    m_trenchVolume = (m_startSectionArea + m_endSectionArea) / 2 * m_length;
}
