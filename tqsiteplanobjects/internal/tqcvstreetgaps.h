#pragma once
// A straight offset piece drawn without the openings that joining streets
// leave in it, shared by the plan street and the 3D street. An opening runs
// along the piece from `from` to `to`; without `from` it begins before the
// piece, without `to` it goes on past it. Positions are measured along the
// line from the piece's given start to its given end.
#include <cstddef>
#include <vector>

#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

namespace tqcvstreet {

// The span of vertices [lo, hi] of an offset on `side` (-1 left, 1 right)
// that a street's landing points lie between, from the vertices its left
// and right points lie on: a street's end lands from left to right on the
// right side, its start the other way round. False for no side, or for
// points that lie the wrong way round (no span).
inline bool landingSpan(int side, bool atEnd, int left, int right, int& lo, int& hi) {
    if (side == -1) {
        lo = atEnd ? left : right;
        hi = atEnd ? right : left;
    } else if (side == 1) {
        lo = atEnd ? right : left;
        hi = atEnd ? left : right;
    } else {
        return false;
    }
    return lo <= hi;
}

// How the landing points of a street met cut the offset piece `vertex` on
// `side`: its left point lies on the offset's piece `v`, its right one on
// `u`. The point that bounds the opening at the piece's start (the left
// one on the left side, the right one on the right) leaves it open there
// when `accepted(point, true)` takes it, else closes the piece's start; the
// other point the same at the piece's end. A piece between the two is
// hidden whole: false.
template <class Point, class Opening, class Accepted>
bool landingCut(int side, int vertex, int v, int u, const Point& leftPoint, const Point& rightPoint,
                const Accepted& accepted, int& startFree, int& endFree, Opening& record) {
    const bool left = side == -1;
    const int near = left ? v : u, far = left ? u : v;
    const Point& nearPoint = left ? leftPoint : rightPoint;
    const Point& farPoint = left ? rightPoint : leftPoint;
    if (near < vertex && vertex < far) return false;
    if (vertex == near) {
        if (accepted(nearPoint, true)) {
            record.from = nearPoint;
            record.hasFrom = 1;
        } else {
            startFree = 0;
        }
    } else if (near < vertex && vertex <= far) {
        startFree = 0;
    }
    if (vertex == far) {
        if (accepted(farPoint, false)) {
            record.to = farPoint;
            record.hasTo = 1;
        } else {
            endFree = 0;
        }
    } else if (near <= vertex && vertex < far) {
        endFree = 0;
    }
    return true;
}

// `at(point)` lifts an opening's point into the piece's space; `line(a, b)`
// draws one stretch. An open flag set says the piece begins (ends) clear
// of the openings; the flags come back as the drawing leaves them. 1, but
// 0 when the end was clear and no opening was left to end at (the piece
// is then drawn on from where it stands).
template <class Opening, class At, class Line>
int drawBetweenOpenings(std::vector<Opening> openings, int& startOpen, int& endOpen, ZcGePoint3d s,
                        ZcGePoint3d e, const At& at, const Line& line) {
    // Every call uses up a flag or an opening; a set that would be walked
    // again unchanged ends the drawing.
    const auto spent = [](const std::vector<Opening>& list) {
        std::size_t n = list.size();
        for (const Opening& opening : list) n += opening.hasFrom + opening.hasTo;
        return n;
    };
    const std::size_t before = spent(openings) + startOpen + endOpen;
    const ZcGePoint3d origin = s;
    const ZcGeVector3d along = e - s;
    const double length = along.length();
    if (length <= 0.0) return 1;
    const ZcGeVector3d unit = along / length;
    auto pos = [&](const ZcGePoint3d& p) { return (p - origin).dotProduct(unit); };
    double sPos = 0.0, ePos = length;

    // Start side.
    if (startOpen && !openings.empty()) {
        int chosen = -1;
        for (int i = 0; i < static_cast<int>(openings.size()); ++i)
            if (openings[i].hasFrom &&
                (chosen < 0 || pos(at(openings[i].from)) < pos(at(openings[chosen].from))))
                chosen = i;
        if (chosen >= 0) {
            line(s, at(openings[chosen].from));
            startOpen = 0;
            openings[chosen].hasFrom = 0;
            s = at(openings[chosen].from);
            sPos = pos(s);
        }
    } else if (!startOpen) {
        int chosen = -1;
        for (int i = 0; i < static_cast<int>(openings.size()); ++i)
            if (!openings[i].hasFrom && openings[i].hasTo &&
                (chosen < 0 || pos(at(openings[i].to)) > pos(at(openings[chosen].to))))
                chosen = i;
        const double reach = chosen >= 0 ? pos(at(openings[chosen].to)) : 0.0;
        if (reach >= ePos) return 1;
        if (chosen >= 0) s = at(openings[chosen].to);
        sPos = reach;
        startOpen = 1;
        std::vector<Opening> kept;
        for (Opening& opening : openings) {
            if (opening.hasTo && pos(at(opening.to)) <= sPos) continue;
            if (opening.hasFrom && pos(at(opening.from)) < sPos) {
                opening.hasFrom = 0;
                startOpen = 0;
            }
            kept.push_back(opening);
        }
        openings.swap(kept);
    }

    // End side.
    if (endOpen) {
        int chosen = -1;
        for (int i = 0; i < static_cast<int>(openings.size()); ++i)
            if (openings[i].hasTo &&
                (chosen < 0 || pos(at(openings[i].to)) > pos(at(openings[chosen].to))))
                chosen = i;
        if (chosen < 0) {
            line(s, e);
            return 0;
        }
        line(at(openings[chosen].to), e);
        endOpen = 0;
        openings[chosen].hasTo = 0;
        e = at(openings[chosen].to);
        ePos = pos(e);
    } else {
        int chosen = -1;
        for (int i = 0; i < static_cast<int>(openings.size()); ++i)
            if (!openings[i].hasTo && openings[i].hasFrom &&
                (chosen < 0 || pos(at(openings[i].from)) < pos(at(openings[chosen].from))))
                chosen = i;
        const double reach = chosen >= 0 ? pos(at(openings[chosen].from)) : length;
        if (reach <= sPos) return 1;
        if (chosen >= 0) e = at(openings[chosen].from);
        ePos = reach;
        endOpen = 1;
        std::vector<Opening> kept;
        for (Opening& opening : openings) {
            if (opening.hasFrom && pos(at(opening.from)) >= ePos) continue;
            if (opening.hasTo && pos(at(opening.to)) > ePos) {
                opening.hasTo = 0;
                endOpen = 0;
            }
            kept.push_back(opening);
        }
        openings.swap(kept);
    }

    if (sPos >= ePos) return 1;
    if (openings.size() == 1 && at(openings[0].from).isEqualTo(s) &&
        at(openings[0].to).isEqualTo(e))
        return 1;
    if (!openings.empty()) {
        if (spent(openings) + startOpen + endOpen >= before) return 1;
        int startAgain = startOpen, endAgain = endOpen;
        return drawBetweenOpenings(openings, startAgain, endAgain, s, e, at, line);
    }
    line(s, e);
    return 1;
}

}  // namespace tqcvstreet
