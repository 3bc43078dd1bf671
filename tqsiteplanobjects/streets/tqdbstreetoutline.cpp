// The outline of a street, one piece at a time. Offset 0 is the axis; the
// offset lines lie at the cumulative widths of the vertices, side +1 on the
// left of the centre line's direction, -1 on the right. A caller walks the
// vertices 0, 1, ... and carries the running point from piece to piece;
// each call computes the straight run that ends at the vertex and the
// corner arc there (or the street's start or end), and draws them when a
// drawing context is given.
//
// A joined start or end turns into the street met through its junction arc
// (tqdbstreetjunctions.cpp); a piece that other streets join is drawn with
// openings between their landing points (tqdbstreetopenings.cpp).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "../internal/tqcvstreetplan.h"
#include "tqmathematics/tqgefillet.h"
#include "tqobjects/tqdbarc.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi/zgiworlddraw.h"

using tqcvstreet::angleBetween;
using tqcvstreet::kPi;
using tqcvstreet::leftNormal;
using tqcvstreet::lifted;
using tqcvstreet::plan;
using tqcvstreet::pointArc;

// The normal passed in is a left normal. Multiplying it by side turns it to the right for -1, and
// the same side picks the width, so side must be exactly 1 or -1 here.
ZcGePoint3d TqDbStreet::offsetPoint(int vertex, const ZcGeVector2d& normal, int offset,
                                    int side) const {
    const TqRsStreetVertex* v = m_f->vertices[vertex].get();
    return v->getVertexOffset(ZcGeVector3d(normal.x * side, normal.y * side, 0.0),
                              v->getWidth(offset, side));
}

// Index and side come in by value, so the values outlinePiece writes back into them are dropped
// here; only the running point reaches the caller. localCalcStreet passes both on by reference.
int TqDbStreet::calcStreet(int vertexIndex, ZcGePoint3d& running, int offset, int side,
                           ZcGiWorldDraw* draw, ZcGeLineSeg2d* line, ZcGeCircArc2d* arc) const {
    return localCalcStreet(vertexIndex, running, offset, side, draw, line, arc);
}

int TqDbStreet::localCalcStreet(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                                ZcGiWorldDraw* draw, ZcGeLineSeg2d* line,
                                ZcGeCircArc2d* arc) const {
    return outlinePiece(vertexIndex, running, offset, side, draw, line, arc, false);
}

// Handing over a finding is what switches on the corner judging in outlinePiece. The finding
// itself is dropped, and the caller gets only 1 or 0 and the moved running point.
int TqDbStreet::judgedPiece(int vertexIndex, ZcGePoint3d& running, int offset, int side) const {
    UnmadeCorner why;
    return outlinePiece(vertexIndex, running, offset, side, nullptr, nullptr, nullptr, false, &why);
}

// Returns 1 for a piece made and 0 for none. From vertex 1 on, running must hold the point the
// previous piece left. A corner that fails leaves running untouched. A finished piece sets
// vertexIndex to -1 and side to 0, so a caller looping with the same variables must set both again
// before each call.
int TqDbStreet::outlinePiece(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                             ZcGiWorldDraw* draw, ZcGeLineSeg2d* line, ZcGeCircArc2d* arc,
                             bool freeEnd, UnmadeCorner* judged) const {
    assertReadEnabled();
    if (arc) *arc = pointArc(ZcGePoint2d::kOrigin);
    // Side is both input and output: its sign is saved in s before the next line overwrites it.
    // After a failed corner the caller finds -1 in it.
    const int s = side > 0 ? 1 : -1;
    side = -1;
    // The line is chosen by the offset's size alone. Its sign is kept for the junctions, the
    // openings and the choice of the arc end that running moves to.
    const int o = std::abs(offset);
    if (draw) draw->subEntityTraits().setTrueColor(getBorderColor(o));
    const int count = static_cast<int>(m_f->vertices.size());
    const bool dragging = draw && draw->isDragging();
    const int k = vertexIndex;
    if (k < 0 || k >= count) return 0;

    if (k == 0) {
        if (count < 2) return 1;
        const ZcGeVector2d n =
            leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex()));
        running = offsetPoint(0, n, o, s);
        // While dragging, a joined start is treated as free, so the junction arc is not worked
        // out. The last vertex does the same for the end.
        if (dragging || m_f->start.join == kJoinFree || m_f->start.continued) {
            vertexIndex = -1;
            side = 0;
            return 1;
        }
        return startJunction(vertexIndex, running, offset, s, side, draw, arc,
                             offsetPoint(1, n, o, s));
    }

    const TqRsStreetVertex* vk = m_f->vertices[k].get();
    const ZcDb::LineWeight weight = static_cast<ZcDb::LineWeight>(vk->getThickness(o));
    const ZcDbObjectId lineType = vk->getLineType(o);
    const double scale = vk->getScale(o);

    if (k == count - 1) {
        // freeEnd lets a caller get the plain straight end of a joined street without changing the
        // stored join.
        const std::uint8_t endJoin = freeEnd ? kJoinFree : m_f->end.join;
        const ZcGePoint2d p = plan(m_f->vertices[k - 1]->getVertex());
        const ZcGePoint3d from = running;
        const ZcGePoint3d end = offsetPoint(k, leftNormal(p, plan(vk->getVertex())), o, s);
        running = end;
        // If the street met cannot be opened, the result is 0, yet the straight run is still given
        // in line and running already stands at its end.
        if (!dragging && endJoin == kJoinOther) {
            ZcDbObjectPointer<TqDbStreet> met(m_f->end.id, ZcDb::kForRead);
            if (met.openStatus() != Zcad::eOk) {
                if (line) line->set(plan(from), plan(end));
                vertexIndex = -1;
                side = 0;
                return 0;
            }
        }
        if (dragging || endJoin == kJoinFree) {
            if (draw) {
                int startFree = 1, endFree = 1;
                // A result of 0 means the openings left the run alone, so it is drawn whole here.
                if (findIntersectionPoints(k, s, offset, startFree, endFree, from, end, draw) == 0)
                    localDrawLine(from, end, draw, weight, lineType, scale);
            }
            if (line) line->set(plan(from), plan(end));
            vertexIndex = -1;
            side = 0;
            return 1;
        }
        return endJunction(vertexIndex, running, offset, s, side, draw, line, arc, from, end);
    }

    const ZcGePoint2d p = plan(m_f->vertices[k - 1]->getVertex());
    const ZcGePoint2d kp = plan(vk->getVertex());
    const ZcGePoint2d r = plan(m_f->vertices[k + 1]->getVertex());
    const ZcGeVector2d n1 = leftNormal(p, kp), n2 = leftNormal(kp, r);
    const ZcGePoint2d start = plan(running);
    // The vertex has two offset points on this side: e1 square to the incoming segment, a2 square
    // to the outgoing one. The corner x is sought from the lines start-e1 and a2-b2.
    const ZcGePoint2d e1 = plan(offsetPoint(k, n1, o, s));
    const ZcGeVector2d u = e1 - kp;
    const ZcGePoint2d a2 = plan(offsetPoint(k, n2, o, s));
    const ZcGePoint2d b2 = plan(offsetPoint(k + 1, n2, o, s));
    ZcGePoint2d x;
    bool straight = false;
    if (!tqcvstreet::cornerPoint(start, e1, a2, b2, false, x, straight)) return 0;
    const ZcGeVector2d next = r - kp;
    // The turn is judged by an angle, which a zero vector does not have. An offset point or a next
    // vertex that falls on the vertex therefore makes no piece.
    if (u.isZeroLength() || next.isZeroLength()) return 0;

    // The corner: an arc on the inside of the turn always, on the outside
    // for a rounded vertex; the arcs of one corner share their centre.
    const int outermost = getWidthNum() - 1;
    const bool onLine = ZcGeLine2d(p, r).isOn(kp);
    // u points from the axis to this side, so an angle of at most 90 degrees to the next segment
    // means the street turns towards it. Coming along +x and turning to +y, the left side has u
    // along +y, angle 0, inner; the right side has 180 degrees, outer.
    const bool inner = angleBetween(u, next) <= kPi / 2;
    bool hasArc = true;
    // The vertex radius belongs to the outermost line on the inside of the turn. With radius 6,
    // outermost width 5 and own width 3, the inner line gets 6 + 5 - 3 = 8 and the outer one 6 + 5
    // + 3 = 14, both about a centre 11 from the axis.
    double radius = vk->getRadius();
    if (inner) {
        if (!onLine) radius += vk->getWidth(outermost, s) - vk->getWidth(o, s);
    } else if (vk->getJoinType() == kTqJoinRounded) {
        if (!onLine) radius += vk->getWidth(outermost, -s) + vk->getWidth(o, s);
    } else {
        hasArc = false;
    }
    if (judged) {
        // Judged about the vertex: the lines' points from it, a sharp
        // corner's outer lines limited as a miter is.
        const ZcGePoint2d origin = ZcGePoint2d::kOrigin;
        tqcvstreet::CornerLines lines;
        lines.from = origin + (start - kp);
        lines.end = origin + (e1 - kp);
        lines.next = origin + (a2 - kp);
        lines.nextEnd = origin + (b2 - kp);
        // Taken from the full offset segment, not from start, which may already lie past the
        // previous corner's arc. Where that segment has no length, the axis gives the direction.
        lines.before = e1 - plan(offsetPoint(k - 1, n1, o, s));
        if (lines.before.isZeroLength()) lines.before = kp - p;
        lines.after = b2 - a2;
        if (lines.after.isZeroLength()) lines.after = next;
        lines.radius = hasArc ? radius : 0.0;
        if (vk->getJoinType() != kTqJoinRounded) {
            // The floor of 0.01 keeps the fold limit above zero where the widths at all three
            // vertices are 0.
            double widest = 0.01;
            for (int i : {k - 1, k, k + 1})
                widest = std::max(widest, std::fabs(m_f->vertices[i]->getWidth(o, s)));
            lines.foldLimit = kFoldWidths * widest;
        }
        if (!tqcvstreet::judgeCorner(lines, k, *judged)) return 0;
    }
    // Without an arc all three points stay on x, so the run ends at the corner and the distance
    // test below draws no arc.
    ZcGePoint2d arcStart = x, arcMiddle = x, arcEnd = x;
    ZcGeCircArc2d fitted = pointArc(x);
    // A corner of no radius is sharp: the fitting would fail and lose the
    // whole line.
    if (hasArc && !straight && radius > ZcGeContext::gTol.equalPoint()) {
        if (!tqcvstreet::offsetCorner(start, x, b2, radius, fitted)) return 0;
        ZcGePoint2dArray samples;
        fitted.getSamplePoints(3, samples);
        arcStart = samples[0];
        arcMiddle = samples[1];
        arcEnd = samples[2];
    }

    if (draw) {
        int startFree = 1, endFree = 1;
        const int handled = findIntersectionPoints(k, s, offset, startFree, endFree, running,
                                                   lifted(arcStart), draw);
        if (!handled) localDrawLine(running, lifted(arcStart), draw, weight, lineType, scale);
        if (hasArc && (!handled || endFree) &&
            arcStart.distanceTo(arcEnd) > ZcGeContext::gTol.equalPoint()) {
            // What an opening leaves of the arc.
            ZcGeCircArc2d shown = fitted;
            // Only the copy is trimmed: fitted must stay whole, as it is handed to the caller
            // below.
            trimArcByFindingIntersectionPoints(o, shown, handled ? 1 : 0);
            ZcGePoint2dArray points;
            shown.getSamplePoints(3, points);
            const TqDbArc drawn(lifted(points[0]), lifted(points[1]), lifted(points[2]));
            // An arc of half a turn or more is drawn as its chord.
            if (drawn.totalAngle() < kPi)
                localDrawArc(lifted(points[0]), lifted(points[1]), lifted(points[2]), draw, weight,
                             lineType, scale);
            else
                localDrawLine(lifted(points[0]), lifted(points[2]), draw, weight, lineType, scale);
        }
    }
    if (line) line->set(start, arcStart);
    // At a sharp corner arc keeps the point at the origin set on entry, whose equal ends tell a
    // caller there is no arc.
    if (arc && hasArc) *arc = straight ? pointArc(x) : fitted;
    // A positive offset carries on from the arc's end, where the next run begins; a negative one
    // reports the arc's start instead.
    running = lifted(!hasArc ? x : offset < 0 ? arcStart : arcEnd);
    vertexIndex = -1;
    side = 0;
    return 1;
}

// Tries each offset line but the axis on both sides at position p and keeps the finding that
// outranks the others. left and right carry the running point of each line, so positions must be
// taken in order from 0 with the same two vectors.
TqDbStreet::UnmadeCorner TqDbStreet::judgePosition(int p, std::vector<ZcGePoint3d>& left,
                                                   std::vector<ZcGePoint3d>& right) const {
    UnmadeCorner found;
    auto take = [&](const UnmadeCorner& why) {
        if (why.outranks(found)) found = why;
    };
    for (int k = 1; k < getWidthNum(); ++k)
        for (const int s : {1, -1}) {
            UnmadeCorner why;
            int index = p, side = s;
            ZcGePoint3d& running = s > 0 ? left[k] : right[k];
            if (outlinePiece(index, running, k, side, nullptr, nullptr, nullptr, false, &why) == 1)
                continue;
            // The piece failed without the corner judging naming a cause, for example at a
            // junction, so it is recorded as plainly unmade at this position.
            if (why.kind == UnmadeCorner::kMade) {
                why.kind = UnmadeCorner::kUnmade;
                why.vertex = p;
            }
            take(why);
        }
    return found;
}

TqDbStreet::UnmadeCorner TqDbStreet::unmadeCorner() const {
    assertReadEnabled();
    const int count = static_cast<int>(m_f->vertices.size());
    const int offsets = getWidthNum();
    const int walked = count - (m_f->end.continued ? 1 : 0);
    std::vector<ZcGePoint3d> left(std::max(offsets, 1)), right(std::max(offsets, 1));
    for (int p = 0; p < walked; ++p) {
        const UnmadeCorner why = judgePosition(p, left, right);
        // The walk stops at the first position with a finding, because a failed line has no valid
        // running point to go on from.
        if (why.kind != UnmadeCorner::kMade) return why;
    }
    // The axis is tried only once all offset lines have passed. Its polyline serves as a test and
    // is deleted at once; deleting the null pointer of a skipped attempt does nothing.
    UnmadeCorner axis;
    ZcDbPolyline* line = nullptr;
    if (count >= 2 && CreateAxesPoly(line) != 1) {
        axis.kind = UnmadeCorner::kUnmade;
        axis.vertex = 0;
    }
    delete line;
    return axis;
}
