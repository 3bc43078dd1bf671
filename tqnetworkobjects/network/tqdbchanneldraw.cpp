// The channel's drawing: two walls along its span in plan, clipped at the
// node outlines, mitred with the neighbouring channels and trimmed at the
// neighbouring axes; a box of thick lines along the span in 3D.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../internal/tqntworkingpolyline.h"
#include "tqnetworkobjects/tqdbchannel.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

double channelDrawOutputScale() {
    return tqobGetOutputScale(
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr);
}

// The bundle term: how many pipe line widths the outermost line of a span
// drawn as several lines lies off its axis (m - 1; -1 for none).
int channelDrawBundle(const TqDbSegmentInfo& run) {
    const int m = std::max(run.pipeCount(), run.cableCount());
    return m % 2 ? 2 * (m / 2) : m - 1;
}

// One wall: a line in plan with whether each end was clipped.
struct ChannelWall {
    ZcGePoint2d start, end;
    bool startClipped = false;
    bool endClipped = false;
    double length() const { return start.distanceTo(end); }
};

// The crossing of the two lines through the segments, both extended;
// false for parallel lines.
bool channelDrawLineCrossing(const ZcGePoint2d& a0, const ZcGePoint2d& a1, const ZcGePoint2d& b0,
                             const ZcGePoint2d& b1, ZcGePoint2d& at, double* ta = nullptr,
                             double* tb = nullptr) {
    const ZcGeVector2d da = a1 - a0, db = b1 - b0;
    const double den = da.x * db.y - da.y * db.x;
    const double scale = da.length() * db.length();
    if (scale <= 0.0 || std::fabs(den) <= 1e-12 * scale) return false;
    const ZcGeVector2d w = b0 - a0;
    const double s = (w.x * db.y - w.y * db.x) / den;
    const double t = (w.x * da.y - w.y * da.x) / den;
    at = a0 + da * s;
    if (ta) *ta = s;
    if (tb) *tb = t;
    return true;
}

// The crossing of two segments, both unextended.
bool channelDrawSegmentCrossing(const ZcGePoint2d& a0, const ZcGePoint2d& a1, const ZcGePoint2d& b0,
                                const ZcGePoint2d& b1, ZcGePoint2d& at) {
    double s = 0.0, t = 0.0;
    if (!channelDrawLineCrossing(a0, a1, b0, b1, at, &s, &t)) return false;
    const double eps = 1e-12;
    return s >= -eps && s <= 1 + eps && t >= -eps && t <= 1 + eps;
}

// The axis of span s: the working vertex of network vertex s and the
// working vertex after it, in plan.
bool channelDrawAxis(const TqNtWorking& working, const std::vector<int>& workingOf, int s,
                     ZcGePoint2d& p0, ZcGePoint2d& p1) {
    if (s < 0 || static_cast<std::size_t>(s) >= workingOf.size()) return false;
    const int k = workingOf[static_cast<std::size_t>(s)];
    if (k + 1 >= static_cast<int>(working.polyline.numVerts())) return false;
    ZcGePoint3d a, b;
    working.polyline.getPointAt(k, a);
    working.polyline.getPointAt(k + 1, b);
    p0 = ZcGePoint2d(a.x, a.y);
    p1 = ZcGePoint2d(b.x, b.y);
    return !p0.isEqualTo(p1);
}

// The left (side +1) or right (-1) wall of an axis, unextended.
ChannelWall channelDrawWall(const ZcGePoint2d& p0, const ZcGePoint2d& p1, double b, int side) {
    ZcGeVector2d n = (p1 - p0).perpVector();
    n.normalize();
    n *= b * side;
    return ChannelWall{p0 + n, p1 + n};
}

// Where the node's outline cuts the wall: the only crossing, or of two the
// first when strictly nearer the far end than the last, else the last.
bool channelDrawClip(TqDbVertex* node, const ChannelWall& wall, const ZcGePoint2d& far,
                     ZcGePoint2d& at) {
    ZcGePoint2dArray points;
    if (!node || !node->getIntersectPoint(wall.start, wall.end, 0.0, points) || points.isEmpty())
        return false;
    const ZcGePoint2d& first = points[0];
    const ZcGePoint2d& last = points[points.length() - 1];
    at = first.distanceTo(far) < last.distanceTo(far) ? first : last;
    return true;
}

}  // namespace

bool TqDbChannel::draw2d(ZcGiWorldDraw* draw) const {
    TqDbNet* net = ownerNet();
    if (!draw || !net) return false;
    // A run outside its network's span list has no nodes to clip at: it
    // draws nothing rather than walls of unknown ends.
    const int s = net->segmentIndex(m_owner);
    const int n = net->numVerts();
    if (s < 0 || s + 1 >= n) return false;

    const double k = channelDrawOutputScale();
    const double lts = net->linetypeScale();
    double b = k * net->getDrawChannelWidth();
    if (net->isUseNetWidthInChannel()) b += k * lts * net->pipeLineWidth() * 0.5;
    if (net->isDrawMultiPipe()) b += k * lts * channelDrawBundle(*m_owner) * net->pipeLineWidth();

    const TqNtWorkingLease lease(*net);
    const std::vector<int> workingOf = tqntNetworkVertices(lease->vertexFlags);
    ZcGePoint2d p0, p1;
    if (!channelDrawAxis(*lease, workingOf, s, p0, p1)) return false;

    ChannelWall walls[2] = {channelDrawWall(p0, p1, b, -1), channelDrawWall(p0, p1, b, 1)};
    // Extended by their own length beyond both ends, then clipped at the
    // node outlines: B first, then A.
    for (ChannelWall& wall : walls) {
        const ZcGePoint2d s0 = wall.start, s1 = wall.end;
        wall.start = s0 + (s0 - s1);
        wall.end = s1 + (s1 - s0);
        ZcGePoint2d at;
        if (channelDrawClip(net->vertex(s), wall, wall.end, at)) {
            wall.start = at;
            wall.startClipped = true;
        } else {
            wall.start = s0;
        }
        if (channelDrawClip(net->vertex(s + 1), wall, wall.start, at)) {
            wall.end = at;
            wall.endClipped = true;
        } else {
            wall.end = s1;
        }
    }

    // Mitres with the channels of the neighbouring spans: the walls' starts
    // with the previous span's walls, their ends with the next span's.
    auto inChannel = [&](int span) {
        const TqDbSegmentInfo* run = net->segmentInfo(span);
        return run && run->isInChannel();
    };
    auto mitre = [&](int neighbour, bool atStart) {
        ZcGePoint2d q0, q1;
        if (!channelDrawAxis(*lease, workingOf, neighbour, q0, q1)) return;
        for (int side = 0; side < 2; ++side) {
            ChannelWall& wall = walls[side];
            const ChannelWall other = channelDrawWall(q0, q1, b, side ? 1 : -1);
            ZcGePoint2d x;
            if (!channelDrawLineCrossing(wall.start, wall.end, other.start, other.end, x)) continue;
            ZcGePoint2d& near = atStart ? wall.start : wall.end;
            const ZcGePoint2d far = atStart ? wall.end : wall.start;
            bool& clipped = atStart ? wall.startClipped : wall.endClipped;
            const ZcGePoint2d& otherNear = atStart ? other.end : other.start;
            const ZcGePoint2d& otherFar = atStart ? other.start : other.end;
            if ((wall.length() > x.distanceTo(far) || !clipped) &&
                x.distanceTo(far) > x.distanceTo(near) &&
                x.distanceTo(otherFar) > x.distanceTo(otherNear)) {
                near = x;
                clipped = true;
            }
        }
    };
    if (n > 2 && s >= 1 && inChannel(s - 1)) mitre(s - 1, true);
    if (n > 2 && s + 2 < n && inChannel(s + 1)) mitre(s + 1, false);

    // Trimmed where the neighbouring spans' axes cross them.
    auto trim = [&](int from, bool atStart) {
        ZcGePoint2d v0, v1;
        if (!net->segmentInfo(from) || !net->getPointAt(from, v0) || !net->getPointAt(from + 1, v1))
            return;
        for (ChannelWall& wall : walls) {
            ZcGePoint2d x;
            const ZcGePoint2d far = atStart ? wall.end : wall.start;
            const bool clipped = atStart ? wall.startClipped : wall.endClipped;
            if (channelDrawSegmentCrossing(v0, v1, wall.start, wall.end, x) &&
                (wall.length() > x.distanceTo(far) || !clipped))
                (atStart ? wall.start : wall.end) = x;
        }
    };
    if (s >= 1) trim(s - 1, true);
    if (s + 1 < n - 1) trim(s + 1, false);

    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const ZcDbObjectId layer = traits.layerId();
    const auto colour = static_cast<std::uint16_t>(net->colorIndex());
    traits.setColor(colour);
    for (const ChannelWall& wall : walls) {
        ZcDbLine line(ZcGePoint3d(wall.start.x, wall.start.y, 0.0),
                      ZcGePoint3d(wall.end.x, wall.end.y, 0.0));
        line.setColorIndex(colour);
        if (!layer.isNull()) line.setLayer(layer);
        draw->geometry().draw(&line);
    }
    return true;
}

bool TqDbChannel::draw3d(ZcGiWorldDraw* draw) const {
    TqDbNet* net = ownerNet();
    if (!draw || !net) return false;
    const int s = net->segmentIndex(m_owner);
    const int n = net->numVerts();
    if (s < 0 || s + 1 >= n) return false;

    const double k = channelDrawOutputScale();
    const bool pipe = net->isPipe() != 0;
    // A run without a pipe diameter has no pipe height: the box takes the
    // height of a network that is not of pipes.
    const double diameter = m_owner->pipeDiam();
    const bool sized = pipe && diameter > 0.0 && std::isfinite(diameter);
    double h = k * 0.5;
    if (net->isDrawMultiPipe()) h += channelDrawBundle(*m_owner) * (sized ? k * diameter : 0.1);

    const TqNtWorkingLease lease(*net);
    const std::vector<int> workingOf = tqntNetworkVertices(lease->vertexFlags);
    ZcGePoint2d p0, p1;
    if (!channelDrawAxis(*lease, workingOf, s, p0, p1)) return false;
    ZcGePoint2dArray points;
    if (TqDbVertex* node = net->vertex(s);
        node && node->getIntersectPoint(p0, p1, 0.0, points) && !points.isEmpty())
        p0 = points[0];
    points.removeAll();
    if (TqDbVertex* node = net->vertex(s + 1);
        node && node->getIntersectPoint(p0, p1, 0.0, points) && !points.isEmpty())
        p1 = points[0];

    const ZcGePoint3d a(p0.x, p0.y, m_owner->zInStartOfSegment());
    const ZcGePoint3d e(p1.x, p1.y, m_owner->zInEndOfSegment());
    const ZcGeVector3d v = e - a;
    ZcGeVector2d side(v.x, v.y);
    if (v.isZeroLength() || side.isZeroLength()) return true;
    side = side.perpVector();
    side.normalize();
    side *= h;
    const ZcGeVector3d across(side.x, side.y, 0.0);
    const double height = sized ? k * diameter : 0.2;
    const ZcGeVector3d up(0.0, 0.0, height);
    const ZcGePoint3d q1 = a - across;
    const ZcGePoint3d q2 = q1 + up;
    const ZcGePoint3d q3 = q2 + across * 2.0;
    const ZcGePoint3d q4 = q3 - up;
    const ZcGePoint3d corners[] = {q1, q2, q3, q4, q1};

    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const auto colour = static_cast<std::uint16_t>(net->colorIndex());
    traits.setColor(colour);
    traits.setThickness(v.length());
    for (int i = 0; i < 4; ++i) {
        ZcDbLine line(corners[i], corners[i + 1]);
        line.setNormal(v.normal());
        line.setThickness(v.length());
        line.setColorIndex(colour);
        draw->geometry().draw(&line);
    }
    traits.setThickness(0.0);
    return true;
}
