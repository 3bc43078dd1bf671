#pragma once
// The plan the alignment benchmarks measure: n elements from (0, 0) east,
// straights of 30 and curves of radius 150 turning 0.15 rad in turn, the
// curves bending left and right in turn.
#include <cmath>

#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"

inline void benchAlternatingPlan(TqRsAlignmentPlan& plan, int n) {
    ZcGePoint2d at(0, 0);
    double heading = 0;
    for (int i = 0; i < n; ++i) {
        const ZcGeVector2d ahead(std::cos(heading), std::sin(heading));
        if (i % 2 == 0) {
            plan.append(new TqRsPlanEntityTangent(at, at + 30 * ahead));
            at += 30 * ahead;
            continue;
        }
        const double turn = (i / 2) % 2 == 0 ? 0.15 : -0.15;
        const ZcGeVector2d normal =
            turn > 0 ? ZcGeVector2d(-ahead.y, ahead.x) : ZcGeVector2d(ahead.y, -ahead.x);
        const ZcGePoint2d centre = at + 150 * normal;
        const ZcGePoint2d end = centre + (at - centre).rotateBy(turn);
        plan.append(new TqRsPlanEntityCurve(at, centre, end, turn > 0 ? 0 : 1));
        heading += turn;
        at = end;
    }
}
