/*
 * Finds sample lines that cross their neighbour in plan and words the warnings about them.
 * sampleLineCrossings copies each readable line into a PlanLine, sorts the copies by station and
 * tests each adjacent pair with crossingAlong. For a pair that crosses, it adds the tightest
 * radius between the two stations, taken from greatestCurvature. sampleLineCrossingWarnings then
 * turns that result into listing text, and relies on the sign of the offset and on a radius of 0
 * meaning no curve.
 */
#include "hostroadsamplecrossings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/demokit/dozuvdemotext.h"
#include "../hostroaddrawing.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// A spiral's radius at a straight end is written as ±1e20.
constexpr double kStraightRadius = 1e19;
// Segments that only touch within this (metres) do not cross: lines that
// share an end point, say.
constexpr double kTouch = 1e-6;

// A line as the sections module cuts the surface along it.
struct PlanLine {
    double station = 0.0;
    // Negative when the line begins left of the alignment, so adding a distance along the line to
    // it gives a signed offset.
    double left = 0.0;  // the signed distance from the station point to its first point
    double leftWidth = 0.0, rightWidth = 0.0;
    ZcGePoint2dArray points;
};

// The sign of the radius is dropped. A straight end and a radius of 0 both give 0, which avoids a
// division by zero and lets straights compare with curves.
double curvatureOf(double radius) {
    return std::abs(radius) >= kStraightRadius || radius == 0.0 ? 0.0 : 1.0 / std::abs(radius);
}

// The greatest curvature of the plan between the lengths: a curve's is
// constant, a clothoid's changes linearly with its length, from its start
// radius's to its end radius's.
double greatestCurvature(const TqRsAlignmentPlan& plan, double from, double to) {
    double greatest = 0.0;
    for (int i = 0; i < plan.count(); ++i) {
        const TqRsPlanEntity* e = plan.at(i);
        const double start = e->startStation(), length = e->length();
        // The part of the element inside the range; an element that meets the range at a single
        // point still counts.
        const double a = std::max(from, start), b = std::min(to, start + length);
        if (b < a || !(length > 0.0)) continue;
        if (const auto* curve = dynamic_cast<const TqRsPlanEntityCurve*>(e)) {
            greatest = std::max(greatest, curvatureOf(curve->radius()));
        } else if (const auto* spiral = dynamic_cast<const TqRsPlanEntitySpiral*>(e)) {
            const double k0 = curvatureOf(spiral->startRadius());
            const double k1 = curvatureOf(spiral->endRadius());
            // A linear change has its maximum at an end of the overlap, so two samples are enough.
            // With k0 = 0, k1 = 0.01 and a length of 50, the value 25 m in is 0.005, a radius of
            // 200.
            for (const double s : {a, b})
                greatest = std::max(greatest, k0 + (k1 - k0) * (s - start) / length);
        }
    }
    return greatest;
}

// Where the two lines first cross, as the distance along the first from
// its first point; none when they do not.
std::optional<double> crossingAlong(const PlanLine& p, const PlanLine& q) {
    double along = 0.0;
    for (int i = 0; i + 1 < p.points.length(); ++i) {
        const ZcGePoint2d a = p.points[i], b = p.points[i + 1];
        const ZcGeVector2d r = b - a;
        for (int j = 0; j + 1 < q.points.length(); ++j) {
            const ZcGePoint2d c = q.points[j];
            const ZcGeVector2d s = q.points[j + 1] - c;
            const double denominator = r.x * s.y - r.y * s.x;
            // A piece of zero length also ends here, before its length is divided by below.
            if (denominator == 0.0) continue;  // parallel pieces never cross
            const ZcGeVector2d w = c - a;
            // Solves a + t·r = c + u·s. For a (0,0), b (10,0) and a second piece from (4,-5) to
            // (4,5), the denominator is 100, t is 0.4 and u is 0.5, so the crossing lies 4 along.
            const double t = (w.x * s.y - w.y * s.x) / denominator;
            const double u = (w.x * r.y - w.y * r.x) / denominator;
            // t and u are fractions of a piece, so the tolerance in metres is divided by each
            // length.
            const double inP = kTouch / r.length(), inQ = kTouch / s.length();
            if (t > inP && t < 1.0 - inP && u > inQ && u < 1.0 - inQ) return along + t * r.length();
        }
        along += r.length();
    }
    return std::nullopt;
}

}  // namespace

// The order of the ids matters only between equal stations. A line that is skipped makes the lines
// on either side of it neighbours.
std::vector<SampleLineCrossing> sampleLineCrossings(const TqDbAlignment& alignment,
                                                    const std::vector<ZcDbObjectId>& lines) {
    std::vector<PlanLine> plan;
    for (const ZcDbObjectId& id : lines) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        // A NaN station would break the ordering that the sort below depends on.
        if (line.openStatus() != Zcad::eOk || std::isnan(line->station())) continue;
        PlanLine l;
        l.station = line->station();
        l.left = line->leftOffset();
        l.leftWidth = -line->leftOffset();
        l.rightWidth = line->rightOffset();
        if (!line->getSampleLineForSection(l.points) || l.points.length() < 2) continue;
        plan.push_back(std::move(l));
    }
    std::stable_sort(plan.begin(), plan.end(),
                     [](const PlanLine& a, const PlanLine& b) { return a.station < b.station; });
    std::vector<SampleLineCrossing> found;
    // Written as i + 1 < size because size - 1 would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < plan.size(); ++i) {
        const PlanLine &p = plan[i], &q = plan[i + 1];
        const std::optional<double> along = crossingAlong(p, q);
        if (!along) continue;
        SampleLineCrossing c;
        c.stationFrom = p.station;
        c.stationTo = q.station;
        // With a first point at -20 and a crossing 4.5 along, the offset is -15.5, on the left.
        c.offset = p.left + *along;
        c.width = c.offset < 0.0 ? std::max(p.leftWidth, q.leftWidth)
                                 : std::max(p.rightWidth, q.rightWidth);
        const double k = greatestCurvature(alignment.plan(), p.station, q.station);
        // No curvature is stored as 0 rather than an infinite radius.
        c.radius = k > 0.0 ? 1.0 / k : 0.0;
        found.push_back(c);
    }
    return found;
}

std::vector<std::wstring> sampleLineCrossingWarnings(TqDbAlignment& alignment,
                                                     const std::vector<SampleLineCrossing>& found) {
    std::vector<std::wstring> lines;
    if (found.empty()) return lines;
    lines.push_back(
        demoLine(L"  Warning: %d pair(s) of neighbouring sample lines cross each other: the ground "
                 L"between them is counted twice, and their areas and the volumes between them "
                 L"cannot be trusted",
                 static_cast<int>(found.size())));
    auto station = [&](double length) {
        return std::wstring(tqdbStationToString(length, &alignment, 0).GetString());
    };
    for (const SampleLineCrossing& c : found) {
        const wchar_t* side = c.offset < 0.0 ? L"left" : L"right";
        std::wstring line = L"    " + station(c.stationFrom) + L" and " + station(c.stationTo) +
                            L" cross " + fixed(std::abs(c.offset), 3) + L" to the " + side +
                            L" of the alignment";
        // The reason is added only where the width passes the radius: 20 against 15 exceeds it by
        // 5.000. Other crossings are still listed, without it.
        if (c.radius > 0.0 && c.width > c.radius)
            line += L": the " + std::wstring(side) + L" width " + fixed(c.width, 3) +
                    L" exceeds the radius " + fixed(c.radius, 3) + L" by " +
                    fixed(c.width - c.radius, 3);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace dozuv::road
