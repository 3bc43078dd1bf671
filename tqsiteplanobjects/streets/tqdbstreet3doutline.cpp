// The outline of a 3D street, one piece at a time, in the calling scheme of
// the plan street: a caller walks the vertices 0, 1, ... and carries the
// running point (with its elevation) from piece to piece. Every offset
// point lies at -tan(slope) x width below the axis, the slope being the
// cross slope of its band; along a segment an offset keeps the width of the
// segment's first vertex, and the corner at the next vertex joins it to
// the next offset line.
//
// A joined start or end turns into the offset of the street met (see the
// junction source); the offset lines leave openings where other streets
// join (see the openings source).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "../internal/tqcvstreetplan.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/gi/zgiworlddraw.h"

using tqcvstreet::angleBetween;
using tqcvstreet::kPi;
using tqcvstreet::leftNormal;
using tqcvstreet::plan;

namespace {

constexpr const wchar_t* kStreet3dLineType = L"Continuous";

// The elevation of the 3D line from `from` to `to` above the plan point.
double street3dElevationOn(const ZcGePoint3d& from, const ZcGePoint3d& to, const ZcGePoint2d& at) {
    const ZcDbLine line(from, to);
    return TqDbStreet3D::localGetElevation(line, at);
}

ZcGePoint3d street3dAt(const ZcGePoint2d& p, double z) {
    return ZcGePoint3d(p.x, p.y, z);
}

// Where `point` lies along the segment: 0 at its start, 1 at its end.
double street3dParameter(const ZcGePoint2d& start, const ZcGePoint2d& end,
                         const ZcGePoint2d& point) {
    const ZcGeVector2d along = end - start;
    const double squared = along.x * along.x + along.y * along.y;
    if (squared <= 0.0) return 0.0;
    const ZcGeVector2d to = point - start;
    return (to.x * along.x + to.y * along.y) / squared;
}

// The point lies on the segment within the tolerance.
bool street3dWithin(const ZcGePoint2d& start, const ZcGePoint2d& end, const ZcGePoint2d& point) {
    const double tol = ZcGeContext::gTol.equalPoint();
    const double length = start.distanceTo(end);
    if (length <= tol) return point.distanceTo(start) <= tol;
    const double t = street3dParameter(start, end, point);
    const ZcGeVector2d along = end - start, to = point - start;
    const double across = std::fabs(along.x * to.y - along.y * to.x) / length;
    return across <= tol && t >= -tol / length && t <= 1.0 + tol / length;
}

// Where getVertexOffset puts a vertex's offset point, seen from the vertex:
// the width along the side's normal.
ZcGeVector2d street3dOffsetFrom(const ZcGeVector2d& normal, int side, double width) {
    if (width == 0.0) return ZcGeVector2d(0.0, 0.0);
    ZcGeVector3d unit(normal.x * side, normal.y * side, 0.0);
    unit.normalize();
    const ZcGeVector3d moved = unit * std::fabs(width);
    return ZcGeVector2d(moved.x, moved.y);
}

// The arc of a corner that collapsed to one plan point: from J' through M
// to Z', which differ in elevation only. No circle passes through three
// points on a vertical line, so the middle is set aside along `aside` by a
// hair (1e-7 of the rise, at least ten times the point tolerance). The
// circle through them is not asked of the three points (so close to one
// line, their circle is lost in the rounding, and a rise below about a
// hundredth came back as a point at J'): it is laid out from them, its
// centre level with the middle, beyond the vertical through the three, so
// that its samples are the three points. Ends at one elevation give a
// point.
void street3dStepArc(const ZcGePoint3d& start, const ZcGePoint3d& middle, const ZcGePoint3d& end,
                     const ZcGeVector2d& aside, ZcGeCircArc3d& arc) {
    const double tol = ZcGeContext::gTol.equalPoint();
    const double rise = std::fabs(end.z - start.z);
    if (!(rise > tol)) {
        arc.set(start, ZcGeVector3d::kZAxis, 0.0);
        return;
    }
    const ZcGeVector2d unit =
        aside.isZeroLength() ? ZcGeVector2d(1.0, 0.0) : aside / aside.length();
    const double hair = std::max(1e-7 * rise, 10.0 * tol);
    const double half = rise / 2.0;
    const ZcGeVector3d across(unit.x, unit.y, 0.0);
    const ZcGeVector3d up(0.0, 0.0, end.z > start.z ? 1.0 : -1.0);
    // The centre lies `beyond` from the middle along `across` (negative:
    // on the far side from the hair), at the radius from all three.
    const double beyond = (hair * hair - half * half) / (2.0 * hair);
    const double radius = hair - beyond;
    const ZcGePoint3d centre(middle.x + across.x * beyond, middle.y + across.y * beyond,
                             (start.z + end.z) / 2.0);
    const ZcGeVector3d toStart = (across * -beyond - up * half) / radius;
    const double sweep = 2.0 * std::atan2(half, -beyond);
    arc = ZcGeCircArc3d(centre, across.crossProduct(up), toStart, radius, 0.0, sweep);
}

}  // namespace

ZcGePoint3d TqDbStreet3D::offsetPoint3d(int at, const ZcGeVector2d& normal, int offset, int side,
                                        int widthOf, int dropWidthOf, int slopeOf) const {
    const TqRsStreetVertex* v = m_f->vertices[at].get();
    ZcGePoint3d point = v->getVertexOffset(ZcGeVector3d(normal.x * side, normal.y * side, 0.0),
                                           m_f->vertices[widthOf]->getWidth(offset, side));
    const double width = m_f->vertices[dropWidthOf]->getWidth(offset, side);
    const double slope = m_f->vertices[slopeOf]->getSlope(offset, side);
    point.z = -std::tan(slope) * width;
    return point;
}

int TqDbStreet3D::calcStreet(int vertexIndex, ZcGePoint3d& running, int offset, int side,
                             ZcGiWorldDraw* draw, ZcGeLineSeg3d* line, ZcGeCircArc3d* arc) const {
    return localCalcStreet(vertexIndex, running, offset, side, draw, line, arc);
}

int TqDbStreet3D::localCalcStreet(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                                  ZcGiWorldDraw* draw, ZcGeLineSeg3d* line,
                                  ZcGeCircArc3d* arc) const {
    return outlinePiece(vertexIndex, running, offset, side, draw, line, arc, nullptr);
}

int TqDbStreet3D::judgedPiece(int vertexIndex, ZcGePoint3d& running, int offset, int side,
                              UnmadeCorner* why) const {
    UnmadeCorner own;
    return outlinePiece(vertexIndex, running, offset, side, nullptr, nullptr, nullptr,
                        why ? why : &own);
}

int TqDbStreet3D::outlinePiece(int& vertexIndex, ZcGePoint3d& running, int offset, int& side,
                               ZcGiWorldDraw* draw, ZcGeLineSeg3d* line, ZcGeCircArc3d* arc,
                               UnmadeCorner* judged) const {
    assertReadEnabled();
    const int s = side > 0 ? 1 : -1;
    side = -1;
    const int o = std::abs(offset);
    const int count = static_cast<int>(m_f->vertices.size());
    const int k = vertexIndex;
    if (k < 0 || k >= count) return 0;
    if (draw) {
        const ZcCmColor color = m_f->vertices[k <= 1 ? 0 : k - 1]->getBandColor(o, s);
        draw->subEntityTraits().setTrueColor(color);
    }
    const bool dragging = draw && draw->isDragging();
    auto done = [&]() {
        vertexIndex = -1;
        side = 0;
        return 1;
    };

    if (k == 0) {
        if (count < 2) return 1;
        const ZcGeVector2d n =
            leftNormal(plan(m_f->vertices[0]->getVertex()), plan(m_f->vertices[1]->getVertex()));
        running = offsetPoint3d(0, n, o, s, 0, 0, 0);
        if ((draw && dragging) || m_f->start.join == kJoinFree || m_f->start.continued)
            return done();
        // The first offset segment, to meet the offset of the street the
        // start lies on.
        const ZcGePoint3d f1 = offsetPoint3d(1, n, o, s, 1, 0, 1);
        return startJunction(vertexIndex, running, offset, side, s, f1, draw, arc);
    }

    if (k == count - 1) {
        const int p = k - 1;
        const ZcGeVector2d n =
            leftNormal(plan(m_f->vertices[p]->getVertex()), plan(m_f->vertices[k]->getVertex()));
        const ZcGePoint3d from = running;
        const ZcGePoint3d end = offsetPoint3d(k, n, o, s, p, k, k);
        running = end;
        if (!dragging && m_f->end.join == kJoinOther) {
            // An end street that cannot be read leaves a plain end, undrawn.
            ZcDbObjectPointer<TqDbStreet3D> met(m_f->end.id, ZcDb::kForRead);
            if (met.openStatus() != Zcad::eOk) {
                if (line) line->set(from, end);
                return done();
            }
        }
        if (!dragging && m_f->end.join != kJoinFree)
            return endJunction(vertexIndex, running, offset, side, s, from, end, draw, line, arc);
        if (draw) {
            int startFree = 1, endFree = 1;
            if (findIntersectionPoints(k, s, offset, startFree, endFree, from, end, draw) == 0)
                localDrawLine(from, end, draw, 0.0, kStreet3dLineType);
        }
        if (line) line->set(from, end);
        return done();
    }

    // An interior vertex K between P and R.
    const int p = k - 1, r = k + 1;
    const ZcGePoint2d pp = plan(m_f->vertices[p]->getVertex());
    const ZcGePoint2d kp = plan(m_f->vertices[k]->getVertex());
    const ZcGePoint2d rp = plan(m_f->vertices[r]->getVertex());
    const ZcGeVector2d n1 = leftNormal(pp, kp), n2 = leftNormal(kp, rp);
    const ZcGePoint3d e1 = offsetPoint3d(k, n1, o, s, p, p, k);
    const ZcGePoint3d a2 = offsetPoint3d(k, n2, o, s, k, k, k);
    const ZcGePoint3d b2 = offsetPoint3d(r, n2, o, s, k, k, r);
    const ZcGePoint2d start = plan(running);
    // The corner is worked out about K, from the offsets of its points from
    // K. At site coordinates (1e6 and more) every point is rounded by some
    // 1e-10, and two offset lines turning by a hair meet anywhere within
    // that rounding over the turn along them (a millimetre at 1e-6), far
    // past where the meeting point may lie; about K they meet as they do
    // near the origin.
    const ZcGePoint2d origin = ZcGePoint2d::kOrigin;
    const ZcGeVector2d u = street3dOffsetFrom(n1, s, m_f->vertices[p]->getWidth(o, s));
    const ZcGeVector2d across = street3dOffsetFrom(n2, s, m_f->vertices[k]->getWidth(o, s));
    const ZcGeVector2d next = rp - kp;
    const ZcGePoint2d fromK = origin + (start - kp), e1K = origin + u, a2K = origin + across,
                      b2K = a2K + next;
    ZcGePoint2d xK;
    bool straight = false;
    if (!tqcvstreet::cornerPoint(fromK, e1K, a2K, b2K, true, xK, straight)) return 0;
    if (u.isZeroLength() || next.isZeroLength()) return 0;
    const ZcGePoint2d x = kp + xK.asVector();

    const TqRsStreetVertex* vk = m_f->vertices[k].get();
    const int outermost = getWidthNum() - 1;
    const double angle = angleBetween(u, next);
    // A right-angled turn puts U along K -> R (angle 0): that is the inside
    // of the turn too.
    const bool inner = angle < kPi / 2;
    if (judged) {
        // The corner judged as the plan street judges its own: the arc the
        // lines below fit, or none where they meet sharply.
        tqcvstreet::CornerLines lines;
        lines.from = fromK;
        lines.end = e1K;
        lines.next = a2K;
        lines.nextEnd = b2K;
        lines.before = kp - pp;
        lines.after = next;
        lines.eitherSense = true;
        if (inner)
            lines.radius = vk->getRadius() + vk->getWidth(outermost, s) - vk->getWidth(o, s);
        else if (vk->getJoinType() == kTqJoinRounded)
            lines.radius = vk->getRadius() + vk->getWidth(outermost, s) + vk->getWidth(o, s);
        if (vk->getJoinType() != kTqJoinRounded) {
            double widest = 0.01;
            for (int i : {p, k, r})
                widest = std::max(widest, std::fabs(m_f->vertices[i]->getWidth(o, s)));
            lines.foldLimit = kFoldWidths * widest;
        }
        if (!tqcvstreet::judgeCorner(lines, k, *judged)) return 0;
    }
    if (inner || vk->getJoinType() == kTqJoinRounded) {
        double radius = vk->getRadius();
        if (inner) {
            // Where the width changes at K the corner point lies on the
            // offset line of the wider side only.
            const double before = m_f->vertices[p]->getWidth(o, s), after = vk->getWidth(o, s);
            const bool onPrevious = street3dWithin(fromK, e1K, xK);
            const bool onNext = street3dWithin(a2K, b2K, xK);
            const bool fits = before < after   ? onPrevious
                              : before > after ? onNext
                                               : onPrevious && onNext;
            if (!fits) return 0;
            radius += vk->getWidth(outermost, s) - vk->getWidth(o, s);
        } else {
            radius += vk->getWidth(outermost, s) + vk->getWidth(o, s);
        }
        ZcGePoint2d j = x, m = x, z = x;
        // A corner of no radius is sharp: fitting it would fail and lose the
        // whole line.
        const bool collapsed = straight || radius <= ZcGeContext::gTol.equalPoint();
        if (!collapsed) {
            ZcGeCircArc2d fitted;
            if (!tqcvstreet::offsetCorner(fromK, xK, b2K, radius, fitted)) return 0;
            ZcGePoint2dArray samples;
            fitted.getSamplePoints(3, samples);
            j = kp + samples[0].asVector();
            m = kp + samples[1].asVector();
            z = kp + samples[2].asVector();
        }
        // Parallel lines meet where the next one begins, at its elevation:
        // read off the previous line, a point beside it would drop to 0.
        const ZcGePoint3d jz = straight ? a2 : street3dAt(j, street3dElevationOn(running, e1, j));
        const ZcGePoint3d zz = straight ? a2 : street3dAt(z, street3dElevationOn(a2, b2, z));
        const ZcGePoint3d mz = street3dAt(m, (jz.z + zz.z) / 2.0);
        if (draw) {
            // The piece up to the arc leaves the openings of joining streets;
            // the arc is drawn whole unless the piece's end lies in one.
            int startFree = 1, endFree = 1;
            const int open =
                findIntersectionPoints(k, s, offset, startFree, endFree, running, jz, draw);
            if (open == 0) localDrawLine(running, jz, draw, 0.0, kStreet3dLineType);
            if ((open == 0 || endFree) && !collapsed)
                localDrawArc(jz, mz, zz, draw, 0.0, kStreet3dLineType);
        }
        if (line) line->set(running, jz);
        if (arc) {
            if (collapsed)
                street3dStepArc(jz, mz, zz, plan(b2) - plan(a2), *arc);
            else
                arc->set(jz, mz, zz);
        }
        running = offset < 0 ? jz : zz;
        return done();
    }

    // The outside of a sharp corner: the two lines meet at X.
    running.z = street3dElevationOn(running, e1, start);
    const ZcGePoint3d xz = straight ? a2 : street3dAt(x, street3dElevationOn(running, e1, x));
    if (draw) {
        int startFree = 1, endFree = 1;
        if (findIntersectionPoints(k, s, offset, startFree, endFree, running, xz, draw) == 0)
            localDrawLine(running, xz, draw, 0.0, kStreet3dLineType);
    }
    if (line) line->set(running, xz);
    running = xz;
    return done();
}

void TqDbStreet3D::localDrawLine(ZcGePoint3d start, ZcGePoint3d end, ZcGiWorldDraw* draw, double,
                                 const wchar_t* lineTypeName) const {
    if (!draw) return;
    // The host resolves the name through an entity of the drawing.
    ZcDbPolyline named;
    named.setLinetype(lineTypeName);
    draw->subEntityTraits().setLineType(named.linetypeId());
    const ZcGePoint3d points[2] = {start, end};
    draw->geometry().polyline(2, points);
}

void TqDbStreet3D::localDrawArc(ZcGePoint3d start, ZcGePoint3d middle, ZcGePoint3d end,
                                ZcGiWorldDraw* draw, double, const wchar_t* lineTypeName) const {
    if (!draw) return;
    ZcDbPolyline named;
    named.setLinetype(lineTypeName);
    draw->subEntityTraits().setLineType(named.linetypeId());
    draw->geometry().circularArc(start, middle, end);
}
