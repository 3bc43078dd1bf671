// Editing a trench run through its trench: cutting it across its axis,
// giving each pipe a run of its own, and joining a parallel run into it.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

using SegmentParams = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

// Runs are cut, separated and joined through the trench that owns them, since it creates and
// removes the runs; a run without a trench is left alone. A split takes a copy of the run and
// moves pipe ends so that the two meet at the cut. A join first splits both runs where they stop
// lying side by side, then looks for two pieces that face each other and copies the pipes across.
// Each changed run is recalculated before its axis is used again, because the axis comes from the
// calculated sections.
constexpr double kJoinTolerance = 1e-10;
// The least length, in drawing units (metres), that a join cuts off a run.
constexpr double kJoinEndDistance = 0.01;

ZcGePoint2d joinPlan(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

// The axis's ends in plan; false without an axis.
bool axisEnds(const TqRsNetTrenchSegment* run, ZcGePoint2d& start, ZcGePoint2d& end) {
    std::unique_ptr<ZcDbPolyline> axis(run->upAx());
    if (!axis || axis->numVerts() < 2) return false;
    axis->getPointAt(0, start);
    axis->getPointAt(axis->numVerts() - 1, end);
    return true;
}

// The cross product of unit vectors is the sine of the angle between them, so both arguments must
// have length 1. Opposite directions pass as parallel.
bool parallelUnits(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    return std::fabs(a.x * b.y - a.y * b.x) <= 1e-4;
}

}  // namespace

TqRsNetTrenchSegment* TqRsNetTrenchSegment::splitByPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    TqDbNetTrench* trench = TqDbNetTrench::cast(ownerDbObject());
    if (!trench) return nullptr;
    std::unique_ptr<ZcDbPolyline> axis(upAx());
    if (!axis) return nullptr;
    ZcGePoint3d nearest;
    double start = 0, end = 0, at = 0;
    if (axis->getClosestPointTo(ZcGePoint3d(point.x, point.y, 0), nearest) != Zcad::eOk ||
        axis->getStartParam(start) != Zcad::eOk || axis->getEndParam(end) != Zcad::eOk ||
        axis->getParamAtPoint(nearest, at) != Zcad::eOk)
        return nullptr;
    // The nearest axis point of a place beyond the run is one of its ends, so such a point cuts
    // nothing.
    if (std::fabs(at - start) <= kJoinTolerance || std::fabs(at - end) <= kJoinTolerance)
        return nullptr;
    ZcGeVector3d along;
    if (axis->getFirstDeriv(at, along) != Zcad::eOk) return nullptr;
    // An endless line square to the axis, so that it also reaches pipes lying far from the axis.
    const ZcGeLine2d cut(joinPlan(nearest), ZcGeVector2d(along.x, along.y).perpVector());
    axis.reset();

    // The new run is made only after every check on the axis has passed, so a refused cut leaves
    // the trench unchanged.
    TqRsNetTrenchSegment* piece = trench->createNewSegment(this, 1);
    if (!piece) return nullptr;
    std::vector<ZcGePoint3d> cuts;
    for (SegmentParams* p : piece->m_pipes) {
        const ZcGePoint2d from = joinPlan(p->m_startPipeCoordinate);
        const ZcGePoint2d to = joinPlan(p->m_endPipeCoordinate);
        ZcGePoint2d crossing;
        // A pipe along the cut is kept whole in the new run.
        if (from.distanceTo(to) <= 0 || !ZcGeLine2d(from, to).intersectWith(cut, crossing)) {
            // An entry is stored for this pipe as well, so that cuts[j] keeps belonging to pipe j
            // in the loop below.
            cuts.push_back(p->m_endPipeCoordinate);
            continue;
        }
        ZcGePoint3d x(crossing.x, crossing.y, 0);
        // The crossing is found in plan and takes its z from the pipe's slope. A pipe from (0, 0,
        // 10) to (10, 0, 9) cut at x = 4 gets z 9.6, and parameters 0 to 1 are divided at 0.4.
        // Both lengths must be measured before the start point is overwritten; the whole length is
        // above zero because the plan length was checked.
        calculateZInPoint(p->m_startPipeCoordinate, p->m_endPipeCoordinate, x);
        const double whole = p->m_startPipeCoordinate.distanceTo(p->m_endPipeCoordinate);
        const double part = p->m_startPipeCoordinate.distanceTo(x);
        p->m_startParam = p->m_startParam + (p->m_endParam - p->m_startParam) * part / whole;
        p->m_startPipeCoordinate = x;
        cuts.push_back(x);
    }
    for (std::size_t j = 0; j < m_pipes.size() && j < piece->m_pipes.size(); ++j) {
        // This run ends at the parameter where the new one starts, so the two ranges meet without
        // gap or overlap.
        m_pipes[j]->m_endParam = piece->m_pipes[j]->m_startParam;
        m_pipes[j]->m_endPipeCoordinate = cuts[j];
    }
    piece->calculate();
    calculate();
    return piece;
}

void TqRsNetTrenchSegment::separate(ZcArray<void*>& runs) {
    assertWriteEnabled();
    TqDbNetTrench* trench = TqDbNetTrench::cast(ownerDbObject());
    if (!trench || m_pipes.size() < 2) return;
    // This run comes first in the array, followed by one new run per further pipe: three pipes
    // give three entries.
    runs.append(this);
    for (std::size_t i = 1; i < m_pipes.size(); ++i) {
        TqRsNetTrenchSegment* single = trench->createNewSegment(this, 0);
        // The new run starts from this one's settings; its pipes are replaced by a copy of pipe i,
        // since the original is removed from this run below.
        single->removeAllParams();
        single->addParams(m_pipes[i]->getCopy());
        single->calculate();
        runs.append(single);
    }
    while (m_pipes.size() > 1) removeParam(static_cast<int>(m_pipes.size()) - 1);
    calculate();
}

TqRsNetTrenchSegment* TqRsNetTrenchSegment::joinTo(TqRsNetTrenchSegment* other) {
    assertWriteEnabled();
    if (!other || other == this) return nullptr;
    // A run of another trench could give its pipes but could not be removed
    // from its own: no join.
    TqDbNetTrench* trench = TqDbNetTrench::cast(ownerDbObject());
    if (!trench || other->ownerDbObject() != trench) return nullptr;

    std::unique_ptr<ZcDbPolyline> mine(upAx()), theirs(other->upAx());
    if (!mine || !theirs) return nullptr;
    ZcGeVector3d d1, d2;
    if (mine->getFirstDeriv(0.0, d1) != Zcad::eOk || theirs->getFirstDeriv(0.0, d2) != Zcad::eOk)
        return nullptr;
    const ZcGeVector2d u1(d1.x, d1.y), u2(d2.x, d2.y);
    double phi = u2.angleTo(u1);
    // Opposed runs have the start of one beside the end of the other. Taking pi off leaves only
    // the deviation from parallel: for exactly opposed runs phi becomes 0 and the lines across
    // stand square to this run.
    const bool opposed = std::cos(phi) < 0;
    if (opposed) phi -= std::numbers::pi;
    const double h = phi / 2;
    // Lines across both runs, square to the bisector of their directions.
    const ZcGeVector2d across = ZcGeVector2d(u1).rotateBy(std::numbers::pi / 2 - h);
    ZcGePoint2d s1, e1, s2, e2;
    mine->getPointAt(0, s1);
    mine->getPointAt(mine->numVerts() - 1, e1);
    theirs->getPointAt(0, s2);
    theirs->getPointAt(theirs->numVerts() - 1, e2);
    const ZcGeLine2d axis1(s1, e1), axis2(s2, e2);
    // The first two points lie on this axis beside the other run's start and end, the last two on
    // the other axis beside this run's ends. With axes from x = 0 to 10 and from 4 to 14, this run
    // is cut at 4 and the other at 10; the points at 14 and 0 lie beyond their axes and are
    // dropped.
    ZcGePoint2d found[4];
    if (!axis1.intersectWith(ZcGeLine2d(s2, across), found[0]) ||
        !axis1.intersectWith(ZcGeLine2d(e2, across), found[1]) ||
        !axis2.intersectWith(ZcGeLine2d(s1, across), found[2]) ||
        !axis2.intersectWith(ZcGeLine2d(e1, across), found[3]))
        return nullptr;
    // A cut point beyond its axis or at one of its ends cuts nothing. Runs
    // that follow each other meet at a shared end edge, where the slightly
    // tilted axes of runs of varying depth put the cut points millimetres
    // inside the ends: those would cut off slivers of no length that then
    // face each other and join, so a cut that near an end cuts nothing too.
    auto keep = [](const ZcDbPolyline& axis, const ZcGePoint2d& p) {
        const ZcGePoint3d point(p.x, p.y, 0);
        ZcGePoint3d start, end;
        double at = 0;
        return axis.getParamAtPoint(point, at) == Zcad::eOk &&
               axis.getStartPoint(start) == Zcad::eOk && axis.getEndPoint(end) == Zcad::eOk &&
               point.distanceTo(start) > kJoinEndDistance &&
               point.distanceTo(end) > kJoinEndDistance;
    };
    std::vector<ZcGePoint2d> mineCuts, theirCuts;
    for (int i = 0; i < 2; ++i)
        if (keep(*mine, found[i])) mineCuts.push_back(found[i]);
    for (int i = 2; i < 4; ++i)
        if (keep(*theirs, found[i])) theirCuts.push_back(found[i]);
    mine.reset();
    theirs.reset();

    auto splitAll = [](std::vector<TqRsNetTrenchSegment*>& pieces,
                       const std::vector<ZcGePoint2d>& cuts) {
        for (const ZcGePoint2d& cut : cuts) {
            // New pieces are collected apart and added after the loop, as growing the vector while
            // walking it would invalidate the iteration. Every cut is tried on every piece; one
            // that it does not fall within returns null and stays whole.
            std::vector<TqRsNetTrenchSegment*> made;
            for (TqRsNetTrenchSegment* piece : pieces)
                if (TqRsNetTrenchSegment* next = piece->splitByPoint(ZcGePoint3d(cut.x, cut.y, 0)))
                    made.push_back(next);
            pieces.insert(pieces.end(), made.begin(), made.end());
        }
    };
    std::vector<TqRsNetTrenchSegment*> mySide{this}, theirSide{other};
    splitAll(mySide, mineCuts);
    splitAll(theirSide, theirCuts);

    const ZcGeVector2d c = across.normal();
    for (TqRsNetTrenchSegment* p1 : mySide) {
        ZcGePoint2d a1, b1;
        if (!axisEnds(p1, a1, b1)) continue;
        for (TqRsNetTrenchSegment* p2 : theirSide) {
            ZcGePoint2d a2, b2;
            if (!axisEnds(p2, a2, b2)) continue;
            // Turns the other piece's axis round so that starts are compared with starts and ends
            // with ends.
            if (opposed) std::swap(a2, b2);
            ZcGeVector2d v = a1 - a2, w = b1 - b2;
            // Ends that coincide give no direction to test, so they count as facing each other.
            if (v.length() < kJoinTolerance) v = c;
            if (w.length() < kJoinTolerance) w = c;
            if (!parallelUnits(c, v.normal()) || !parallelUnits(c, w.normal())) continue;
            for (const SegmentParams* p : p2->m_pipes) {
                // The pipes are copied because p2 leaves the trench with its own. For opposed runs
                // each copy is turned round to run the way of its new run.
                SegmentParams* copy = p->getCopy();
                if (opposed) copy->revert();
                p1->addParams(copy);
            }
            p1->calculate();
            trench->removeSegment(p2);
            // The first matching pair ends the search. The result can be a piece made by the split
            // rather than this run, and the removed p2 can be `other` itself.
            return p1;
        }
    }
    // Cuts made above stay in the trench when no pair matches.
    return nullptr;
}

void TqRsNetTrenchSegment::sortDoubleArray(ZcArray<double>& values, int first, int last) {
    // Also covers an empty array, for which convertPointsToParam passes 0 and -1.
    if (first < 0 || last >= values.length() || first >= last) return;
    int i = first, j = last;
    // The pivot is copied by value since the swaps move its element. Both scans stop at values
    // equal to it, which keeps them inside the range. For 3, 1, 2 the pivot is 1: the first swap
    // gives 1, 3, 2 and the part 3, 2 is sorted by the second call.
    const double pivot = values[(first + last) / 2];
    while (i <= j) {
        while (values[i] < pivot) ++i;
        while (values[j] > pivot) --j;
        if (i <= j) {
            values.swap(i, j);
            ++i;
            --j;
        }
    }
    if (first < j) sortDoubleArray(values, first, j);
    if (i < last) sortDoubleArray(values, i, last);
}

void TqRsNetTrenchSegment::convertPointsToParam(ZcArray<ZcGePoint3d>& points,
                                                const ZcDbCurve* curve, ZcArray<double>& params,
                                                int sort) {
    for (int i = 0; i < points.length(); ++i)
        for (int k = 0; k < i; ++k)
            if (points[i].distanceTo(points[k]) <= 1e-6) {
                // Shortens the caller's own array, keeping the first of each group. Stepping i
                // back makes the loop look at the point that moved into the gap.
                points.removeAt(i--);
                break;
            }
    if (!curve) return;
    for (int i = 0; i < points.length(); ++i) {
        ZcGePoint3d on;
        double at = 0;
        // A point that cannot be projected adds no parameter, so the results need not match the
        // points by index.
        if (curve->getClosestPointTo(points[i], on) != Zcad::eOk ||
            curve->getParamAtPoint(on, at) != Zcad::eOk)
            continue;
        // Snaps to a vertex of a polyline, where parameters are whole: 2.9999999 becomes 3.
        const double whole = std::trunc(at + 0.5);
        if (std::fabs(at - whole) <= 1e-6) at = whole;
        params.append(at);
    }
    if (sort) sortDoubleArray(params, 0, params.length() - 1);
    // Compares with all earlier values, so it works unsorted too. Values that were in the array
    // before the call are sorted and thinned out along with the new ones.
    for (int i = 0; i < params.length(); ++i)
        for (int k = 0; k < i; ++k)
            if (std::fabs(params[i] - params[k]) <= 1e-4) {
                params.removeAt(i--);
                break;
            }
}
