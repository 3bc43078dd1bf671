#pragma once
// The steps of a junction search that the plan and the 3D street share,
// for their starts and their ends alike: the loop over the candidate
// streets, which asks the search object of the street for each step
// (whether a candidate is considered, the landing on the street itself or
// on another, the acceptance, the registration), and the acceptance.
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

namespace tqcvstreet {

// What a landing on another street leaves the search to do: go on with the
// next candidate, accept and register the landing, or stop with 0.
enum class Landed { kNext, kOn, kStop };

// Where both offset lines of an offset ended a walk over the outline's
// positions: the point of side +1 (plus) and of side -1 (minus), the
// positions they ended at and the side the outline went on with.
template <class Point>
struct SidesWalked {
    Point plus, minus;
    int plusVertex = -1, minusVertex = -1, direction = 0;
};

// Both offset lines walked over positions first .. last (first <= last),
// each from `from(side)`, the own offset point of vertex 0: `calc(vertex,
// running, side)` computes a position as the outline does (1 when it can
// be made) and `kept(running)` gives the point kept. False when a position
// cannot be made.
template <class Point, class From, class Calc, class Kept>
bool walkSides(int first, int last, From from, Calc calc, Kept kept, SidesWalked<Point>& w) {
    for (const int side : {1, -1}) {
        ZcGePoint3d running = from(side);
        int vertex = -1, turned = 0;
        for (int k = first; k <= last; ++k) {
            vertex = k;
            turned = side;
            if (calc(vertex, running, turned) != 1) return false;
        }
        (side > 0 ? w.plus : w.minus) = kept(running);
        (side > 0 ? w.plusVertex : w.minusVertex) = vertex;
        w.direction = turned;
    }
    return true;
}

// The acceptance of a junction of either street: whether its landing
// points lie so that only its right line is on an offset line (`offset`,
// either side) of the street met, within `tolerance`; then it is none.
template <class Street, class Point>
bool landsRightOnly(const Street& met, const Point& right, const Point& left, int offset,
                    double tolerance) {
    auto near = [tolerance](double d) { return d >= 0.0 && d < tolerance; };
    for (const int side : {1, -1})
        if (near(met.distanceToOffset(right, side, offset)) &&
            !near(met.distanceToOffset(left, side, offset)))
            return true;
    return false;
}

// The candidates' loop of a junction search from the axis point `p`:
// `open(held, id)` opens a candidate for write into `held` (null when it
// does not open); the first landing accepted is registered and gives 1, a
// landing on the street itself ends the search (1) when the search says
// so, and none gives 1 with the street's own points.
template <class Street, class Held, class Search, class Open>
int landOnCandidates(Street& self, const ZcDbObjectId& id, Search& search, const ZcGePoint2d& p,
                     Open open) {
    for (const ZcDbObjectId& candidate : search.candidates(p)) {
        const bool onItself = candidate == id;
        Held held;
        Street* t = onItself ? &self : open(held, candidate);
        if (!t || !search.usable(*t)) continue;
        int segment = 0;
        if (!search.considered(candidate, t->distanceTo(p, segment))) continue;
        if (onItself) {
            if (search.landOnItself(p, segment)) return 1;
            continue;
        }
        const Landed landed = search.landOnOther(candidate, p, held, t);
        if (landed == Landed::kStop) return 0;
        if (landed == Landed::kNext || !search.accepted(*t)) continue;
        search.registerWith(*t);
        return 1;
    }
    return 1;
}

}  // namespace tqcvstreet
