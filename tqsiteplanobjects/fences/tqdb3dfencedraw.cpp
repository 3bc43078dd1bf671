// How the fence draws: in plan its line with an opening at every gate, ticks
// across the line and a post and a bar at each end of every opening; in any
// other view, and in hidden or shaded display, panels of its height with
// gaps at the gates. Plan sizes grow with the linetype scale; the gaps of
// the panels do not.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "../internal/tqcvfencegate.h"
#include "../internal/tqcvplangrid.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsiteplanobjects/tqcvdocdata.h"
#include "tqsiteplanobjects/tqdb3dfence.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// A plan line of two or more points at the plan polyline's elevation.
std::unique_ptr<ZcDbPolyline> fencePlanLineOf(std::initializer_list<ZcGePoint3d> points,
                                              double elevation) {
    auto line = std::make_unique<ZcDbPolyline>();
    unsigned i = 0;
    for (const ZcGePoint3d& p : points) line->addVertexAt(i++, ZcGePoint2d(p.x, p.y));
    line->setElevation(elevation);
    return line;
}

}  // namespace

bool TqDb3dFence::IsPlanView(ZcGiWorldDraw* draw) const {
    // Just after a switch between model space and a layout the current view
    // is not yet the one the fence will be seen in: the direction stored at
    // the switch decides until the command ends.
    if (const TqCvDocData* data = tqcvCurrentDocData(); data && data->tileModeChanged == 1)
        return data->viewDirection.z == 1.0;
    return tqutIsPlanView(draw);
}

bool TqDb3dFence::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (!draw) return true;
    const int regen = static_cast<int>(draw->regenType());
    const bool display = regen == kZcGiStandardDisplay || regen == kZcGiForExplode ||
                         regen == kZcGiSaveWorldDrawForProxy;
    const bool shaded = regen == kZcGiHideOrShadeCommand || regen == kZcGiRenderCommand;
    if (!display && !shaded) return true;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setLineType(linetypeId());
    traits.setTrueColor(color());
    if (planPolyline()->numVerts() < 2) return true;
    if (display && IsPlanView(nullptr)) {
        DrawLittle(draw);
        DrawSegmetsInPlan(draw);
        CreateGate(draw);
    } else {
        DrawSegments3d(draw);
    }
    return true;
}

void TqDb3dFence::drawPlanLine(ZcGiWorldDraw* draw, const ZcDbPolyline& line) const {
    ZcDbPolyline wide;
    for (unsigned i = 0; i < line.numVerts(); ++i) {
        ZcGePoint2d p;
        double bulge = 0.0;
        line.getPointAt(i, p);
        line.getBulgeAt(i, bulge);
        wide.addVertexAt(i, p, bulge);
    }
    wide.setClosed(line.isClosed());
    wide.setElevation(line.elevation());
    wide.setConstantWidth(draw->isDragging() ? 0.0 : linetypeScale() * m_widthLines);
    draw->geometry().pline(wide);
}

void TqDb3dFence::DrawLittle(ZcGiWorldDraw* draw) {
    const ZcDbPolyline* plan = planPolyline();
    const double s = linetypeScale();
    const double step = s * m_distBetWeenLines;
    const double tick = s * m_lenthLittleLine;
    if (!(step > 0.0) || !std::isfinite(step)) return;
    const int segments = segmentCount();
    // The gates' zones, found near each tick through a grid: asking every
    // gate at every tick (IsDrawLittle) made a fence of many gates draw in
    // time of ticks times gates. The answer is IsDrawLittle's.
    const int gates = m_gateParams.length();
    std::vector<ZcGePoint3d> centres(static_cast<std::size_t>(gates));
    std::vector<double> radii(static_cast<std::size_t>(gates), 0.0);
    std::vector<char> zoned(static_cast<std::size_t>(gates), 0);
    double widest = 0.0;
    for (int i = 0; i < gates; ++i) {
        zoned[i] = gateZone(i, centres[i], radii[i]) ? 1 : 0;
        if (zoned[i] && std::isfinite(radii[i])) widest = std::max(widest, radii[i]);
    }
    tqcv::PlanGrid zones(widest > 0.0 ? 2.0 * widest : 1.0);
    for (int i = 0; i < gates; ++i)
        if (zoned[i])
            zones.insert(i, tqcv::PlanBox::reaching(centres[i].x, centres[i].y, radii[i]));
    auto outsideEveryZone = [&](const ZcGePoint3d& point) {
        bool inside = false;
        zones.query(tqcv::PlanBox::around(point.x, point.y, 0.0), [&](int i) {
            if (std::hypot(point.x - centres[i].x, point.y - centres[i].y) <= radii[i])
                inside = true;
        });
        return !inside;
    };
    for (int k = 0; k < segments; ++k) {
        const bool arc = plan->segType(static_cast<unsigned>(k)) == ZcDbPolyline::kArc;
        double from = 0.0, to = 0.0;
        plan->getDistAtParam(k, from);
        plan->getDistAtParam(k + 1.0, to);
        const double length = to - from;
        const double count = std::trunc(length / step) + (arc ? 1.0 : 0.0);
        // A spacing so small that one segment would take a million ticks
        // is a mistake in the sizes: that segment gets none.
        if (!(count >= 2.0) || count > 1e6) continue;
        const int n = static_cast<int>(count);
        // Samples by the segment's parameter: evenly by length on a straight,
        // by angle on an arc.
        std::vector<ZcGePoint3d> samples;
        for (int j = 0; j < n; ++j) {
            ZcGePoint3d p;
            plan->getPointAtParam(k + static_cast<double>(j) / (n - 1), p);
            samples.push_back(p);
        }
        ZcGePoint3d a, b;
        plan->getPointAtParam(k, a);
        plan->getPointAtParam(k + 1.0, b);
        for (int j = 0; j + 1 < n; ++j) {
            const ZcGeVector3d along = arc ? samples[j + 1] - samples[j] : b - a;
            const ZcGeVector3d across = along.perpVector().normal();
            if (!outsideEveryZone(samples[j]) || !IsPlanView(draw)) continue;
            drawPlanLine(draw, *fencePlanLineOf({samples[j], samples[j] + across * tick},
                                                plan->elevation()));
        }
    }
}

void TqDb3dFence::DrawSegmetsInPlan(ZcGiWorldDraw* draw) {
    const ZcDbPolyline* plan = planPolyline();
    // The closing segment of a closed fence becomes an ordinary last one.
    std::unique_ptr<ZcDbPolyline> line(ZcDbPolyline::cast(plan->clone()));
    if (!line) return;
    if (line->isClosed()) {
        ZcGePoint2d first;
        line->getPointAt(0, first);
        line->setClosed(false);
        line->addVertexAt(line->numVerts(), first);
    }
    sortGates();
    if (m_gateParams.isEmpty()) {
        drawPlanLine(draw, *line);
        return;
    }
    const double s = linetypeScale();
    double total = 0.0, endParam = 0.0;
    line->getEndParam(endParam);
    line->getDistAtParam(endParam, total);
    ZcGePoint3dArray cuts;
    std::vector<std::pair<double, double>> openings;
    for (int i = 0; i < m_gateParams.length(); ++i) {
        const double half = m_gateWidths[i] / 2.0 + s * m_lenthSquare;
        const int segment =
            std::clamp(tqcvfence::gateSegment(m_gateParams[i]), 0, std::max(0, segmentCount() - 1));
        ZcGePoint3d before, after;
        if (line->segType(static_cast<unsigned>(segment)) == ZcDbPolyline::kArc) {
            ZcGePoint3d centre, g;
            double radius = 0.0;
            ZcGeCircArc3d arc;
            if (!gateZone(i, centre, radius) ||
                line->getPointAtParam(m_gateParams[i], g) != Zcad::eOk ||
                line->getArcSegAt(static_cast<unsigned>(segment), arc) != Zcad::eOk)
                continue;
            const ZcGeVector3d t = (g - arc.center()).normal().perpVector();
            double bulge = 0.0;
            tqutGetBulgeFromCurve3d(arc, &bulge);
            ZcGePoint3d plus, minus;
            line->getClosestPointTo(centre + t * half, plus, false);
            line->getClosestPointTo(centre - t * half, minus, false);
            before = bulge < 0.0 ? plus : minus;
            after = bulge < 0.0 ? minus : plus;
        } else {
            double at = 0.0;
            if (line->getDistAtParam(m_gateParams[i], at) != Zcad::eOk) continue;
            if (line->getPointAtDist(std::clamp(at - half, 0.0, total), before) != Zcad::eOk ||
                line->getPointAtDist(std::clamp(at + half, 0.0, total), after) != Zcad::eOk)
                continue;
        }
        double from = 0.0, to = 0.0;
        line->getDistAtPoint(before, from);
        line->getDistAtPoint(after, to);
        if (from > to) std::swap(from, to);
        openings.emplace_back(from, to);
        cuts.append(before);
        cuts.append(after);
    }
    ZcDbVoidPtrArray pieces;
    if (cuts.isEmpty() || line->getSplitCurves(cuts, pieces) != Zcad::eOk) {
        drawPlanLine(draw, *line);
        return;
    }
    // The pieces alternate fence and opening; a piece is told by where its
    // middle lies, so that a cut at an end of the line cannot shift them.
    // A middle lies in an opening when some opening starting before it ends
    // after it: the openings in order of their starts, each with the farthest
    // end of those up to it, answer that by a binary search.
    std::sort(openings.begin(), openings.end());
    std::vector<double> farthestEnd(openings.size());
    for (std::size_t o = 0; o < openings.size(); ++o)
        farthestEnd[o] =
            o == 0 ? openings[o].second : std::max(farthestEnd[o - 1], openings[o].second);
    auto inOpening = [&](double at) {
        const auto after = std::lower_bound(
            openings.begin(), openings.end(), at,
            [](const std::pair<double, double>& o, double value) { return o.first < value; });
        if (after == openings.begin()) return false;
        return farthestEnd[static_cast<std::size_t>(after - openings.begin()) - 1] > at;
    };
    for (void* p : pieces) {
        std::unique_ptr<ZcDbEntity> entity(static_cast<ZcDbEntity*>(p));
        auto* piece = ZcDbPolyline::cast(entity.get());
        if (!piece) continue;
        double pieceEnd = 0.0, pieceLength = 0.0;
        piece->getEndParam(pieceEnd);
        piece->getDistAtParam(pieceEnd, pieceLength);
        ZcGePoint3d middle;
        double at = 0.0;
        if (piece->getPointAtDist(pieceLength / 2.0, middle) != Zcad::eOk ||
            line->getDistAtPoint(middle, at) != Zcad::eOk)
            continue;
        if (!inOpening(at)) drawPlanLine(draw, *piece);
    }
}

void TqDb3dFence::CreateGate(ZcGiWorldDraw* draw) {
    const ZcDbPolyline* plan = planPolyline();
    for (int i = 0; i < m_gateParams.length(); ++i) {
        ZcGePoint3d g;
        if (plan->getPointAtParam(m_gateParams[i], g) != Zcad::eOk) continue;
        const int segment =
            std::clamp(tqcvfence::gateSegment(m_gateParams[i]), 0, std::max(0, segmentCount() - 1));
        if (plan->segType(static_cast<unsigned>(segment)) == ZcDbPolyline::kArc) {
            ZcGeCircArc3d arc;
            ZcGePoint3d centre;
            double radius = 0.0;
            if (plan->getArcSegAt(static_cast<unsigned>(segment), arc) != Zcad::eOk ||
                !gateZone(i, centre, radius))
                continue;
            GateDraw(draw, centre, (g - arc.center()).perpVector(), i);
        } else {
            ZcGePoint3d a, b;
            plan->getPointAtParam(segment, a);
            plan->getPointAtParam(segment + 1.0, b);
            GateDraw(draw, g, b - a, i);
        }
    }
}

void TqDb3dFence::GateDraw(ZcGiWorldDraw* draw, ZcGePoint3d point, ZcGeVector3d direction,
                           int gate) {
    if (gate < 0 || gate >= m_gateWidths.length() || direction.isZeroLength()) return;
    const double s = linetypeScale();
    const ZcGeVector3d d = direction.normal();
    const ZcGeVector3d n = d.perpVector().normal();
    const double w = m_gateWidths[gate];
    const double bar = s * m_widthGate2d;
    const double q = s * m_lenthSquare;
    const double z = planPolyline()->elevation();
    for (const auto& [end, e] :
         {std::pair{point - d * (w / 2.0), -d}, std::pair{point + d * (w / 2.0), d}}) {
        drawPlanLine(draw, *fencePlanLineOf({end - n * (bar / 2.0), end + n * (bar / 2.0)}, z));
        drawPlanLine(draw, *fencePlanLineOf({end + n * (q / 2.0), end + n * (q / 2.0) + e * q,
                                             end - n * (q / 2.0) + e * q, end - n * (q / 2.0)},
                                            z));
    }
}

void TqDb3dFence::DrawSegments3d(ZcGiWorldDraw* draw) {
    const double height = linetypeScale() * m_height;
    const ZcGeVector3d up = ZcGeVector3d::kZAxis * height;
    auto panels = [&](const std::vector<ZcGePoint3d>& chain) {
        static const std::int32_t faces[] = {4, 0, 1, 2, 3};
        for (std::size_t j = 0; j + 1 < chain.size(); ++j) {
            const ZcGePoint3d& p = chain[j];
            const ZcGePoint3d& q = chain[j + 1];
            if (p.isEqualTo(q)) continue;
            const ZcGePoint3d shell[] = {p, p + up, q + up, q};
            draw->geometry().shell(4, shell, 5, faces);
        }
    };
    ZcGePoint3dArray samples;
    getSamplePoints(samples);
    if (m_gateParams.isEmpty()) {
        panels(std::vector<ZcGePoint3d>(samples.begin(), samples.end()));
        return;
    }
    // Each sample with its distance along the plan polyline.
    const ZcDbPolyline* plan = planPolyline();
    const bool closed = plan->isClosed();
    double endParam = 0.0, total = 0.0;
    plan->getEndParam(endParam);
    plan->getDistAtParam(endParam, total);
    std::vector<std::pair<double, ZcGePoint3d>> along;
    for (int j = 0; j < samples.length(); ++j) {
        double param = 0.0, at = 0.0;
        const ZcGePoint3d onPlan(samples[j].x, samples[j].y, plan->elevation());
        if (closed && j == samples.length() - 1 && j > 0)
            at = total;
        else if (plan->getParamAtPoint(onPlan, param) != Zcad::eOk ||
                 plan->getDistAtParam(param, at) != Zcad::eOk)
            continue;
        along.emplace_back(at, samples[j]);
    }
    // The gaps: each gate's width and the post clearance either side,
    // unscaled; on a closed fence a gap may run over the start.
    std::vector<std::pair<double, double>> gaps;
    for (int i = 0; i < m_gateParams.length(); ++i) {
        ZcGePoint3d g, closest;
        double param = 0.0, at = 0.0;
        if (getPointAtParam(m_gateParams[i], g) != Zcad::eOk ||
            getClosestPointTo(g, closest, false) != Zcad::eOk ||
            getParamAtPoint(closest, param) != Zcad::eOk ||
            plan->getDistAtParam(param, at) != Zcad::eOk)
            continue;
        const double half = m_gateWidths[i] / 2.0 + m_lenthSquare;
        double from = at - half, to = at + half;
        if (closed && from < 0.0) gaps.emplace_back(from + total, total);
        if (closed && to > total) gaps.emplace_back(0.0, to - total);
        gaps.emplace_back(std::max(from, 0.0), std::min(to, total));
    }
    std::sort(gaps.begin(), gaps.end());
    // A run's ends stand on the fence at its elevation there.
    auto pointAt = [&](double at) {
        ZcGePoint3d p;
        plan->getPointAtDist(std::clamp(at, 0.0, total), p);
        p.z = elevationAtPoint(p);
        return p;
    };
    // The runs between the gaps, each with the samples inside it.
    double from = 0.0;
    auto run = [&](double to) {
        if (to - from <= ZcGeContext::gTol.equalPoint()) return;
        std::vector<ZcGePoint3d> chain{pointAt(from)};
        for (const auto& [at, p] : along)
            if (at > from && at < to) chain.push_back(p);
        chain.push_back(pointAt(to));
        panels(chain);
    };
    for (const auto& [gapFrom, gapTo] : gaps) {
        run(gapFrom);
        from = std::max(from, gapTo);
    }
    run(total);
}

Zcad::ErrorStatus TqDb3dFence::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    std::unique_ptr<TqDb3dFence> copy(TqDb3dFence::cast(clone()));
    if (copy) copy->worldDraw(&recorder);
    recorder.entityArray(entities);
    return Zcad::eOk;
}
