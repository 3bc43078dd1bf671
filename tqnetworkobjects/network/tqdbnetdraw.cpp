// The network's drawing: the view dispatch (a grip drag draws only the
// touched ranges), the plan drawing (the line cut at node outlines, around
// its name inscriptions and at breaks, drawn span by span as one wide line
// or a bundle of parallel lines, then the nodes and the station marks),
// explosion and the 2D model.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "../internal/tqntdrawview.h"
#include "../internal/tqntplotrotation.h"
#include "../internal/tqntworkingpolyline.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// One part of the network as the plan drawing uses it: its pipe polyline
// and the working-polyline vertices where its pipe begins and ends.
struct NetDrawPart {
    TqDb3dPolyline polyline{1.0, 0.0};
    int start = 0;
    int end = 0;
    bool valid = false;
};

// Where every network vertex stands on the working polyline and which
// network vertex each working vertex follows: one pass over the vertex
// flags serves the whole drawing.
struct NetDrawIndex {
    std::vector<int> workingOf;
    std::vector<int> netOf;

    explicit NetDrawIndex(const ZcDbIntArray& vertexFlags)
        : workingOf(tqntNetworkVertices(vertexFlags)) {
        netOf.reserve(static_cast<std::size_t>(vertexFlags.length()));
        int j = 0;
        for (int k = 0; k < vertexFlags.length(); ++k) {
            if (vertexFlags[k] && k > 0) ++j;
            netOf.push_back(j);
        }
    }
    // A network parameter as a working parameter; -1 outside the network.
    double toLocal(const TqDb3dPolyline& working, double param) const {
        const int n = static_cast<int>(workingOf.size());
        if (!(param >= 0) || param >= n || n < 2) return -1.0;
        const int k = static_cast<int>(param);
        const int b = workingOf[static_cast<std::size_t>(k)];
        if (param - k < 1e-10) return b;
        const int e = k + 1 < n ? workingOf[static_cast<std::size_t>(k) + 1]
                                : static_cast<int>(netOf.size()) - 1;
        return tqntWorkingParamFrom(working, b, (param - k) * tqntWorkingDist(working, b, e));
    }
    // The network vertex at or before a working parameter.
    int vertexBefore(double local) const {
        if (netOf.empty() || !(local >= 0)) return -1;
        const auto k = std::min(static_cast<std::size_t>(local), netOf.size() - 1);
        return netOf[k];
    }
    // The network vertex at or after a working vertex.
    int vertexAfter(int local) const {
        const int before = vertexBefore(local);
        if (before < 0) return -1;
        return workingOf[static_cast<std::size_t>(before)] == local ? before : before + 1;
    }
};

ZcDbDatabase* netDrawDatabase() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// The integer at or above x, within 1e-10 of the truncation being it.
int netDrawCeil(double x) {
    const double n = std::trunc(x);
    return static_cast<int>(std::fabs(x - n) < 1e-10 ? n : n + 1);
}

// The crossing farthest from the centre; the earlier one on equal distance.
bool netDrawFarthest(const ZcGePoint2dArray& points, const ZcGePoint2d& centre,
                     ZcGePoint2d& farthest) {
    if (points.isEmpty()) return false;
    farthest = points[0];
    for (int i = 1; i < points.length(); ++i)
        if (points[i].distanceTo(centre) > farthest.distanceTo(centre)) farthest = points[i];
    return true;
}

ZcGePoint2d netDrawPoint(const TqDb3dPolyline& polyline, int i) {
    ZcGePoint3d p;
    polyline.getPointAt(i, p);
    return ZcGePoint2d(p.x, p.y);
}

double netDrawBulge(const TqDb3dPolyline& polyline, int i) {
    double bulge = 0.0;
    polyline.getBulgeAt(i, bulge);
    return bulge;
}

// The offsets of a bundle of `count` lines in steps of `step`: odd counts
// at 0, ±2, ±4 … steps, even counts at ±1, ±3 … steps.
std::vector<double> netDrawBundleOffsets(int count, double step) {
    std::vector<double> offsets;
    for (int k = -count / 2; k <= count / 2; ++k) {
        if (count % 2)
            offsets.push_back(2.0 * k * step);
        else if (k != 0)
            offsets.push_back((k > 0 ? 2.0 * k - 1 : 2.0 * k + 1) * step);
    }
    return offsets;
}

// The bulge of the piece of a segment of the bulge between the fractions a
// and b of it (a polyline's parameter runs with the arc's angle).
double netDrawPieceBulge(double bulge, double a, double b) {
    return std::tan(std::atan(bulge) * (b - a));
}

// The direction on screen of a world plan direction, turned with a plotted
// layout's sheet.
ZcGeVector2d netDrawScreenDirection(ZcGiWorldDraw* draw, double angle) {
    const ads_point origin{0.0, 0.0, 0.0};
    const ads_point tip{std::cos(angle), std::sin(angle), 0.0};
    resbuf from{};
    from.restype = RTSHORT;
    from.resval.rint = 0;
    resbuf to{};
    to.restype = RTSHORT;
    to.resval.rint = 2;
    ads_point a{0.0, 0.0, 0.0};
    ads_point b{tip[0], tip[1], 0.0};
    zcedTrans(origin, &from, &to, 0, a);
    zcedTrans(tip, &from, &to, 0, b);
    ZcGeVector2d v(b[0] - a[0], b[1] - a[1]);
    if (draw->context() && draw->context()->isPlotGeneration()) {
        const int rotation = tqntPlotRotation(draw->context()->database());
        if (rotation) v.rotateBy(rotation * (std::numbers::pi / 2));
    }
    return v;
}

// The parts with their polylines, and the cut list from where each part's
// pipe leaves its start node and enters its end node.
// In 3D (solid) the start node's last crossing and the end node's first
// are taken, and a node that breaks the pipe without a crossing makes no
// cut.
void netDrawCutAtPartEnds(const TqDbNet& net, const TqNtWorking& working, const NetDrawIndex& index,
                          std::vector<NetDrawPart>& parts, std::vector<double>& cuts,
                          bool solid = false) {
    const int n = net.numVerts();
    bool startCovered = false, endCovered = false;
    const std::vector<int> bounds = net.partBoundaries();
    // Where the node's outline cuts the segment: the crossing farthest from
    // the node, as a working parameter.
    auto crossing = [&](TqDbVertex* node, const NetDrawPart& part, int segment, bool atStart,
                        bool& found, double& cut) {
        ZcGePoint2dArray points;
        found = node->getIntersectPoint(netDrawPoint(part.polyline, segment),
                                        netDrawPoint(part.polyline, segment + 1),
                                        netDrawBulge(part.polyline, segment), points) != 0;
        ZcGePoint2d at;
        double t = 0.0;
        if (!found || points.isEmpty()) return false;
        if (solid)
            at = atStart ? points[points.length() - 1] : points[0];
        else if (!netDrawFarthest(points, node->coordinate2d(), at))
            return false;
        if (part.polyline.getParamAtPoint(ZcGePoint3d(at.x, at.y, 0.0), t) != Zcad::eOk)
            return false;
        cut = part.start + t;
        return true;
    };
    for (std::size_t p = 0; p < parts.size(); ++p) {
        NetDrawPart& part = parts[p];
        part.valid = net.buildPartOfNet(bounds, index.workingOf, static_cast<int>(p), part.polyline,
                                        part.start, part.end) != 0;
        const int m = static_cast<int>(part.polyline.numVerts());
        if (!part.valid || m < 2) continue;

        const int startIndex = index.vertexBefore(part.start);
        if (TqDbVertex* node = net.vertex(startIndex)) {
            bool found = false;
            double cut = 0.0;
            if (crossing(node, part, 0, true, found, cut)) {
                cuts.push_back(cut);
                if (startIndex == 0) startCovered = true;
            } else if (!solid && !found && node->isBreakEntity() && startIndex != 0) {
                cuts.push_back(part.start);
            }
        }
        const int endIndex = index.vertexAfter(part.end);
        if (TqDbVertex* node = net.vertex(endIndex)) {
            bool found = false;
            double cut = 0.0;
            if (crossing(node, part, m - 2, false, found, cut)) {
                cuts.push_back(cut);
                if (endIndex == n - 1) endCovered = true;
            } else if (!solid && !found && node->isBreakEntity()) {
                cuts.push_back(part.end);
            }
        }
    }
    if (parts.empty()) cuts.push_back(0.0);
    if (!startCovered) cuts.push_back(0.0);
    if (!endCovered) cuts.push_back(static_cast<double>(working.polyline.numVerts()) - 1);
}

// The angle of a name in 3D: the chord of the segment that holds the
// parameter, on an arc the tangent at the point (its way to the centre
// turned a quarter); turned back by half a turn to read in the UCS.
double netDraw3dNameAngle(const TqDb3dPolyline& polyline, double u, const ZcGePoint3d& at) {
    const int last = static_cast<int>(polyline.numVerts()) - 2;
    const int segment = std::clamp(static_cast<int>(u), 0, std::max(last, 0));
    double angle = 0.0;
    ZcGeCircArc2d arc;
    if (std::fabs(netDrawBulge(polyline, segment)) > 1e-10 &&
        polyline.getArcSegAt(segment, arc) == Zcad::eOk) {
        const ZcGeVector2d toCentre = arc.center() - ZcGePoint2d(at.x, at.y);
        angle = std::atan2(toCentre.x, -toCentre.y);
    } else {
        const ZcGeVector2d chord =
            netDrawPoint(polyline, segment + 1) - netDrawPoint(polyline, segment);
        angle = std::atan2(chord.y, chord.x);
    }
    const double inUcs = tqutWcsAngle2Ucs(angle);
    if (inUcs > 88.0 && inUcs < 268.0) angle -= std::numbers::pi;
    return angle;
}

// The name at every inscription that lies in a part, turned to read on
// screen, with a gap in the line around it.
// In 3D (with the cuts' flags, the gaps' cuts getting flag 0) the name
// stands at the inscription's 3D point along the chord (on an arc, the
// tangent) of its segment and reads in the UCS, with no turn of the display.
void netDrawNameInscriptions(TqDbNet& net, ZcGiWorldDraw* draw, const TqNtWorking& working,
                             const NetDrawIndex& index, const std::vector<NetDrawPart>& parts,
                             const ZcArray<double>& inscriptions, std::vector<double>& cuts,
                             std::vector<int>* flags = nullptr) {
    ZcDbObjectId style;
    double oblique = 0.0, widthFactor = 1.0;
    if (net.getTextStyleParam(net.textStyle(), style, oblique, widthFactor) != Zcad::eOk)
        net.getTextStyleParam(CString(L"Standard"), style, oblique, widthFactor);
    const double gap = net.inscriptionTextLength() + 0.3;
    ZcGePoint3d up(0.0, 0.0, 1.0);
    tqutTransToWcs(up);
    const ZcGeVector3d normal(0.0, 0.0, up.z < 0 ? -1.0 : 1.0);
    std::vector<double> locals;
    for (int i = 0; i < inscriptions.length(); ++i)
        locals.push_back(index.toLocal(working.polyline, inscriptions[i]));
    const double lowTurn = tqutDegToRad(94.0), highTurn = tqutDegToRad(274.0);
    for (const NetDrawPart& part : parts) {
        if (!part.valid) continue;
        for (double t : locals) {
            if (t < 0 || !(part.start <= t && netDrawCeil(t) <= part.end)) continue;
            const double u = t - part.start;
            ZcGePoint3d at;
            double d = 0.0;
            ZcGeVector3d deriv;
            if (part.polyline.getPointAtParam(u, at) != Zcad::eOk ||
                part.polyline.getDistAtParam(u, d) != Zcad::eOk ||
                part.polyline.getFirstDeriv(u, deriv) != Zcad::eOk)
                continue;
            double angle = 0.0;
            if (flags) {
                angle = netDraw3dNameAngle(part.polyline, u, at);
            } else {
                if (part.polyline.segType(static_cast<int>(u)) == TqDb3dPolyline::kArc)
                    deriv = -deriv;
                angle = std::atan2(deriv.y, deriv.x);
                const ZcGeVector2d onScreen = netDrawScreenDirection(draw, angle);
                double screenAngle = std::atan2(onScreen.y, onScreen.x);
                if (screenAngle < 0) screenAngle += 2 * std::numbers::pi;
                if (screenAngle > lowTurn && screenAngle < highTurn) angle -= std::numbers::pi;
            }

            double length = 0.0;
            part.polyline.getDistAtParam(part.polyline.numVerts() - 1, length);
            double before = 0.0, after = 0.0;
            part.polyline.getParamAtDist(std::clamp(d - gap / 2, 0.0, length), before);
            part.polyline.getParamAtDist(std::clamp(d + gap / 2, 0.0, length), after);
            cuts.push_back(part.start + before);
            cuts.push_back(part.start + after);
            if (flags) flags->insert(flags->end(), {0, 0});

            ZcDbText text;
            text.setTextString(net.typeNet());
            if (!style.isNull()) text.setTextStyle(style);
            if (net.nameTextHeight() > 0) text.setHeight(net.nameTextHeight());
            text.setNormal(normal);
            text.setOblique(0.0);
            if (widthFactor > 0) text.setWidthFactor(widthFactor);
            text.setRotation(normal.z < 0 ? std::numbers::pi - angle : angle);
            text.setColor(net.color());
            text.setHorizontalMode(ZcDb::kTextMid);
            text.setVerticalMode(ZcDb::kTextVertMid);
            const ZcGePoint3d place(at.x, at.y, flags ? at.z : 0.0);
            text.setPosition(place);
            text.setAlignmentPoint(place);
            text.setLayer(net.layerId());
            draw->geometry().draw(&text);
        }
    }
}

// Each break with both ends inside one drawn stretch splits it; the others
// make no gap this time and stay stored.
// The 3D drawing passes the cuts' flags, and the break's cuts get flag 0.
void netDrawPlaceBreaks(const TqDbNet& net, const TqNtWorking& working, const NetDrawIndex& index,
                        std::vector<double>& cuts, std::vector<int>* flags = nullptr) {
    for (int b = 0; b < net.numBreakOfNet(); ++b) {
        double start = 0.0, end = 0.0;
        if (!net.getBreakOfNet(b, start, end) || start > end) continue;
        const double s = index.toLocal(working.polyline, start);
        const double e = index.toLocal(working.polyline, end);
        if (s < 0 || e < 0) continue;
        // Only inside a stretch (an even pair of cuts): a break in a gap
        // would turn the gap into line.
        for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) {
            if (cuts[i] < s && s < cuts[i + 1] && cuts[i] < e && e < cuts[i + 1]) {
                cuts.insert(cuts.begin() + static_cast<std::ptrdiff_t>(i) + 1, {s, e});
                if (flags)
                    flags->insert(flags->begin() + static_cast<std::ptrdiff_t>(i) + 1, {0, 0});
                break;
            }
        }
    }
}

// The stretch of a part's polyline between its parameters u0 and u1 (u1
// held within the part).
void netDrawStretch(const TqDb3dPolyline& polyline, double u0, double u1, ZcDbPolyline& stretch) {
    const int last = static_cast<int>(polyline.numVerts()) - 1;
    u1 = std::min(u1, static_cast<double>(last));
    if (!(u1 > u0)) return;
    const int i0 = static_cast<int>(u0);
    const double f0 = u0 - i0;
    const int w = netDrawCeil(u1);
    const double f1 = u1 - (w - 1);
    unsigned k = 0;
    ZcGePoint3d p;
    polyline.getPointAtParam(u0, p);
    // The first point's segment runs from it to the segment's end, or to
    // the last point when that lies on the same segment.
    const double firstEnd = w - 1 == i0 ? f1 : 1.0;
    stretch.addVertexAt(k++, ZcGePoint2d(p.x, p.y),
                        netDrawPieceBulge(netDrawBulge(polyline, i0), f0, firstEnd));
    for (int j = i0 + 1; j <= w - 1; ++j) {
        const double bulge = j == w - 1 ? netDrawPieceBulge(netDrawBulge(polyline, j), 0.0, f1)
                                        : netDrawBulge(polyline, j);
        stretch.addVertexAt(k++, netDrawPoint(polyline, j), bulge);
    }
    polyline.getPointAtParam(u1, p);
    stretch.addVertexAt(k, ZcGePoint2d(p.x, p.y), 0.0);
}

// A line of the pipe as the network draws it: its width, colour, linetype
// and layer, plan normal.
void netDrawStyleLine(const TqDbNet& net, ZcDbPolyline& line, double width) {
    line.setConstantWidth(width);
    line.setColorIndex(net.colorIndex());
    line.setNormal(ZcGeVector3d::kZAxis);
    line.setLinetype(net.linetypeId());
    line.setLayer(net.layerId());
}

// The stretches between the pairs of cuts, piece by piece: one wide line,
// or in a network of several pipes a bundle of parallel lines.
void netDrawStretches(const TqDbNet& net, ZcGiWorldDraw* draw, const NetDrawIndex& index,
                      const std::vector<NetDrawPart>& parts, const std::vector<double>& cuts) {
    const double lineWidth =
        tqobGetOutputScale(netDrawDatabase()) * net.linetypeScale() * net.pipeLineWidth();
    const double drawnWidth = draw->isDragging() ? 0.0 : lineWidth;
    for (std::size_t c = 0; c + 1 < cuts.size(); c += 2) {
        // The part the stretch starts in: the last whose start is not
        // after it (parts follow each other along the working polyline).
        auto after =
            std::upper_bound(parts.begin(), parts.end(), cuts[c],
                             [](double at, const NetDrawPart& part) { return at < part.start; });
        if (after == parts.begin()) continue;
        const NetDrawPart& part = *std::prev(after);
        if (!part.valid) continue;
        const double u0 = cuts[c] - part.start, u1 = cuts[c + 1] - part.start;
        if (u0 >= static_cast<double>(part.polyline.numVerts()) - 1) continue;
        ZcDbPolyline stretch;
        netDrawStretch(part.polyline, u0, u1, stretch);
        const int i0 = static_cast<int>(u0);
        for (unsigned k = 0; k + 1 < stretch.numVerts(); ++k) {
            ZcGePoint2d a, b;
            double bulge = 0.0;
            stretch.getPointAt(k, a);
            stretch.getPointAt(k + 1, b);
            stretch.getBulgeAt(k, bulge);
            ZcDbPolyline piece;
            piece.addVertexAt(0, a, bulge);
            piece.addVertexAt(1, b, 0.0);
            // The span the piece lies on: the network vertex before its
            // middle on the working polyline.
            const int span =
                std::min(index.vertexBefore(part.start + i0 + k + 0.5), net.numVerts() - 2);
            const TqDbSegmentInfo* run = net.segmentInfo(span);
            const int count = run ? std::max(run->pipeCount(), run->cableCount()) : 1;
            if (count <= 1 || !net.isDrawMultiPipe()) {
                netDrawStyleLine(net, piece, drawnWidth);
                draw->geometry().draw(&piece);
                continue;
            }
            for (double offset : netDrawBundleOffsets(count, lineWidth)) {
                ZcDbVoidPtrArray curves;
                ZcDbPolyline* shifted = nullptr;
                if (offset != 0.0 && piece.getOffsetCurves(offset, curves) == Zcad::eOk &&
                    !curves.isEmpty())
                    shifted = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(curves[0]));
                // Without an offset curve the line draws where the piece lies.
                ZcDbPolyline& line = shifted ? *shifted : piece;
                netDrawStyleLine(net, line, drawnWidth);
                draw->geometry().draw(&line);
                for (void* e : curves) delete static_cast<ZcDbEntity*>(e);
            }
        }
    }
}

// ---- 3D drawing

// One stretch of the 3D drawing: its vertices with their elevations, the
// bulge of the segment after each and the span each segment lies on.
struct Net3dStretch {
    std::vector<ZcGePoint3d> points;
    std::vector<double> bulges;
    std::vector<int> spans;
};

// The point at a parameter of the segment from a to b (bulge), its
// elevation stepping from za to zb.
ZcGePoint3d net3dPointOnSegment(const ZcGePoint2d& a, const ZcGePoint2d& b, double bulge, double za,
                                double zb, double t) {
    TqDb3dPolyline segment(1.0, 0.0);
    segment.addVertexAt(0, ZcGePoint3d(a.x, a.y, za), bulge);
    segment.addVertexAt(1, ZcGePoint3d(b.x, b.y, zb), 0.0);
    ZcGePoint3d p;
    if (segment.getPointAtParam(t, p) != Zcad::eOk) p = ZcGePoint3d(a.x, a.y, za);
    p.z = segment.elevationAtParam(t);
    return p;
}

// The stretch between two cuts: a cut at a node outline or a network end
// (flag 1) takes the run's stored start or end elevation, one at a gap
// (flag 0) the elevation interpolated along the span; the vertices between
// take the network's elevation. False when there is nothing to draw or no
// run at the start.
bool net3dBuildStretch(const TqDbNet& net, const TqNtWorking& working, const NetDrawIndex& index,
                       const std::vector<NetDrawPart>& parts, double c0, int flag0, double c1,
                       int flag1, Net3dStretch& out) {
    auto after =
        std::upper_bound(parts.begin(), parts.end(), c0,
                         [](double at, const NetDrawPart& part) { return at < part.start; });
    if (after == parts.begin()) return false;
    const NetDrawPart& part = *std::prev(after);
    if (!part.valid) return false;
    const int lastVertex = static_cast<int>(part.polyline.numVerts()) - 1;
    const double u0 = c0 - part.start;
    const double u1 = std::min(c1 - part.start, static_cast<double>(lastVertex));
    if (!(u1 > u0) || u0 >= lastVertex) return false;
    const double g0 =
        net.convertParamToGlobal(c0, working.polyline, working.vertexFlags, working.pipeFlags);
    const double g1 = net.convertParamToGlobal(part.start + u1, working.polyline,
                                               working.vertexFlags, working.pipeFlags);
    const TqDbSegmentInfo* first = g0 >= 0 ? net.segmentInfo(static_cast<int>(g0)) : nullptr;
    if (!first) return false;
    const TqDbSegmentInfo* lastRun = g1 >= 0 ? net.segmentInfo(netDrawCeil(g1) - 1) : nullptr;
    if (!lastRun) lastRun = first;

    const int i0 = static_cast<int>(u0);
    const double f0 = u0 - i0;
    const int w = std::max(netDrawCeil(u1), i0 + 1);
    const double f1 = u1 - (w - 1);
    const bool oneSegment = w - 1 == i0;

    ZcGePoint3d p = net3dPointOnSegment(
        netDrawPoint(part.polyline, i0), netDrawPoint(part.polyline, i0 + 1),
        netDrawBulge(part.polyline, i0), first->zInStartOfSegment(), first->zInEndOfSegment(), f0);
    if (flag0) p.z = first->zInStartOfSegment();
    out.points.push_back(p);
    out.bulges.push_back(
        netDrawPieceBulge(netDrawBulge(part.polyline, i0), f0, oneSegment ? f1 : 1.0));
    for (int j = i0 + 1; j <= w - 1; ++j) {
        ZcGePoint3d v;
        working.polyline.getPointAt(part.start + j, v);
        out.points.push_back(v);
        out.bulges.push_back(j == w - 1 ? netDrawPieceBulge(netDrawBulge(part.polyline, j), 0.0, f1)
                                        : netDrawBulge(part.polyline, j));
    }
    p = net3dPointOnSegment(netDrawPoint(part.polyline, w - 1), netDrawPoint(part.polyline, w),
                            netDrawBulge(part.polyline, w - 1), lastRun->zInStartOfSegment(),
                            lastRun->zInEndOfSegment(), f1);
    if (flag1) p.z = lastRun->zInEndOfSegment();
    out.points.push_back(p);
    out.bulges.push_back(0.0);
    for (int k = 0; k + 1 < static_cast<int>(out.points.size()); ++k)
        out.spans.push_back(
            std::min(index.vertexBefore(part.start + i0 + k + 0.5), net.numVerts() - 2));
    return true;
}

// A straight piece of a stretch as a two-vertex 3D polyline in the
// network's colour and layer.
void net3dDrawPiece(const TqDbNet& net, ZcGiWorldDraw* draw, const ZcGePoint3d& a,
                    const ZcGePoint3d& b) {
    TqDb3dPolyline piece(1.0, 0.0);
    piece.addVertexAt(0, a, 0.0);
    piece.addVertexAt(1, b, 0.0);
    piece.setColorIndex(net.colorIndex());
    piece.setLayer(net.layerId());
    draw->geometry().draw(&piece);
}

// A pipe network's stretch as tubes: circles across the axis, lifted half
// a diameter above the stored bottoms, extruded along each segment; a
// bundle side by side when several pipes are drawn. A segment whose run
// has no diameter is drawn as a line.
void net3dDrawTubes(const TqDbNet& net, ZcGiWorldDraw* draw, const Net3dStretch& stretch) {
    const double scale = tqobGetOutputScale(netDrawDatabase());
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const TqDbSegmentInfo* firstRun = net.segmentInfo(stretch.spans.empty() ? 0 : stretch.spans[0]);
    for (std::size_t j = 0; j + 1 < stretch.points.size(); ++j) {
        const TqDbSegmentInfo* run = net.segmentInfo(stretch.spans[j]);
        if (!run) run = firstRun;
        if (!run) continue;
        const double diameter = run->pipeDiam();
        if (!(diameter > 0.0) || !std::isfinite(diameter)) {
            net3dDrawPiece(net, draw, stretch.points[j], stretch.points[j + 1]);
            continue;
        }
        const ZcGeVector3d lift(0.0, 0.0, diameter * 0.5);
        const ZcGePoint3d c0 = stretch.points[j] + lift;
        const ZcGePoint3d c1 = stretch.points[j + 1] + lift;
        const ZcGeVector3d v = c1 - c0;
        if (v.isZeroLength()) continue;
        traits.setColor(static_cast<std::uint16_t>(net.colorIndex()));
        traits.setThickness(v.length());
        ZcGeVector2d side(v.x, v.y);
        side = side.isZeroLength() ? ZcGeVector2d(0.0, 0.0) : side.perpVector().normal();
        const ZcGeVector3d step = ZcGeVector3d(side.x, side.y, 0.0) * (scale * diameter);
        const double radius = scale * diameter * 0.5;
        if (!net.isDrawMultiPipe()) {
            draw->geometry().circle(c0, radius, v.normal());
        } else {
            for (double k : netDrawBundleOffsets(run->pipeCount(), 1.0))
                draw->geometry().circle(c0 + step * k, radius, v.normal());
        }
        traits.setThickness(0.0);
    }
}

// Any other network's stretch as straight 3D lines (arcs as chords); a
// bundle of cables drawn as lines 0.1 of the pipe line width apart.
void net3dDrawLines(const TqDbNet& net, ZcGiWorldDraw* draw, const Net3dStretch& stretch) {
    const double w = net.pipeLineWidth();
    for (std::size_t j = 0; j + 1 < stretch.points.size(); ++j) {
        const TqDbSegmentInfo* run = net.segmentInfo(stretch.spans[j]);
        const int count = run ? run->cableCount() : 1;
        if (count <= 1 || !net.isDrawMultiPipe()) {
            net3dDrawPiece(net, draw, stretch.points[j], stretch.points[j + 1]);
            continue;
        }
        TqDb3dPolyline piece(1.0, 0.0);
        piece.addVertexAt(0, stretch.points[j], 0.0);
        piece.addVertexAt(1, stretch.points[j + 1], 0.0);
        piece.setColorIndex(net.colorIndex());
        piece.setLayer(net.layerId());
        for (double offset : netDrawBundleOffsets(count, w * 0.1)) {
            ZcDbVoidPtrArray curves;
            ZcDbEntity* shifted = nullptr;
            if (offset != 0.0 && piece.getOffsetCurves(offset, curves) == Zcad::eOk &&
                !curves.isEmpty())
                shifted = static_cast<ZcDbEntity*>(curves[0]);
            if (shifted) {
                shifted->setColorIndex(net.colorIndex());
                shifted->setLayer(net.layerId());
                draw->geometry().draw(shifted);
            } else {
                draw->geometry().draw(&piece);
            }
            for (void* e : curves) delete static_cast<ZcDbEntity*>(e);
        }
    }
}
}  // namespace

// ---- Dispatch

bool TqDbNet::subWorldDraw(ZcGiWorldDraw* draw) {
    if (m_partialRedraw && draw->isDragging()) {
        // While a grip drags, only the vertex ranges it touches draw, each
        // as a network of its own.
        for (int i = 0; i + 1 < m_touchedRanges.length(); i += 2) {
            std::unique_ptr<TqDbNet> part(
                getPartOfNetDrawing(m_touchedRanges[i], m_touchedRanges[i + 1]));
            if (part) part->worldDraw(draw);
        }
    } else if (!tqntDrawAsAsked(
                   draw, this, [&] { draw2d(draw); }, [&] { draw3d(draw); })) {
        return false;
    }
    m_partialRedraw = false;
    return true;
}

bool TqDbNet::draw3d(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    m_planMode = false;
    draw->subEntityTraits().setLayer(layerId());
    const int n = numVerts();
    if (n < 2) {
        // A lone well draws itself; any other single node, nothing.
        if (n == 1 && numShafts() == 1)
            if (TqDbVertex* node = vertex(0)) node->worldDraw(draw);
        return true;
    }

    // Colliding inscriptions and breaks that cannot be placed are left out
    // of this drawing and stay stored, as in plan.
    ZcArray<double> inscriptions = m_inscriptions;
    testInscription(inscriptions, 1);
    const TqNtWorkingLease lease(*this);
    const NetDrawIndex index(lease->vertexFlags);
    std::vector<NetDrawPart> parts(static_cast<std::size_t>(numPartOfNet()));
    std::vector<double> cuts;
    netDrawCutAtPartEnds(*this, *lease, index, parts, cuts, true);
    std::vector<int> flags(cuts.size(), 1);
    if (!inscriptions.isEmpty())
        netDrawNameInscriptions(*this, draw, *lease, index, parts, inscriptions, cuts, &flags);
    // Sorted with their flags (a stable order keeps equal cuts as made).
    std::vector<std::size_t> order(cuts.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cuts[a] < cuts[b]; });
    std::vector<double> sortedCuts;
    std::vector<int> sortedFlags;
    for (std::size_t i : order) {
        sortedCuts.push_back(cuts[i]);
        sortedFlags.push_back(flags[i]);
    }
    netDrawPlaceBreaks(*this, *lease, index, sortedCuts, &sortedFlags);

    for (int i = 0; i < n; ++i)
        if (TqDbVertex* node = vertex(i)) node->draw3d(draw);
    for (std::size_t c = 0; c + 1 < sortedCuts.size(); c += 2) {
        Net3dStretch stretch;
        if (!net3dBuildStretch(*this, *lease, index, parts, sortedCuts[c], sortedFlags[c],
                               sortedCuts[c + 1], sortedFlags[c + 1], stretch))
            continue;
        if (m_isPipe)
            net3dDrawTubes(*this, draw, stretch);
        else
            net3dDrawLines(*this, draw, stretch);
    }
    for (const TqDbSegmentInfo* run : m_segments)
        for (int c = 0; c < run->numberCases(); ++c)
            if (const TqDbCase* casing = run->getCase(c)) casing->draw3d(draw);
    for (int s = 0; s + 1 < n; ++s)
        if (const TqDbSegmentInfo* run = segmentInfo(s); run && run->isInChannel())
            run->getChannel()->draw3d(draw);

    if (m_showSurfaceSection && !draw->isDragging() && numberViewPrfPoints() > 0) {
        TqDb3dPolyline section(1.0, 0.0);
        for (int i = 0; i < numberViewPrfPoints(); ++i) {
            double dist = 0.0, z = 0.0;
            getViewPrfPoint(i, dist, z);
            ZcGePoint3d at;
            if (getPointAtDist(dist, at) != Zcad::eOk) continue;
            at.z = z;
            section.addVertexAt(static_cast<int>(section.numVerts()), at, 0.0);
        }
        section.setColorIndex(1);
        section.setLayer(layerId());
        if (section.numVerts() > 1) draw->geometry().draw(&section);
    }
    return true;
}

bool TqDbNet::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    const int n = numVerts();
    ZcGePoint3dArray points;
    int made = 0;
    auto flush = [&] {
        entities.append(new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points));
        points.removeAll();
        ++made;
    };
    for (int i = 0; i + 1 < n; ++i) {
        const TqDbSegmentInfo* run = segmentInfo(i);
        if (!run) continue;
        ZcGePoint2d a, b;
        getPointAt(i, a);
        getPointAt(i + 1, b);
        if (points.isEmpty()) points.append(ZcGePoint3d(a.x, a.y, run->zInStartOfSegment()));
        points.append(ZcGePoint3d(b.x, b.y, run->zInEndOfSegment()));
        // A drop (the next run starting off this one's end) starts a new
        // polyline.
        const TqDbSegmentInfo* next = segmentInfo(i + 1);
        if (next && std::fabs(next->zInStartOfSegment() - run->zInEndOfSegment()) > 1e-10) flush();
    }
    if (!points.isEmpty() || made == 0) flush();
    return true;
}

// ---- Plan drawing

bool TqDbNet::draw2d(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    const bool dragging = draw->isDragging();
    if (dragging) m_snapsValid = false;
    draw->subEntityTraits().setLayer(layerId());
    m_planMode = true;
    const int n = numVerts();
    if (n == 0) return true;
    if (n == 1) {
        if (TqDbVertex* node = vertex(0)) node->draw2d(draw);
        return true;
    }

    // Inscriptions that collide with wells or each other are left out of
    // this drawing and stay stored (a grip move refuses new collisions).
    ZcArray<double> inscriptions = m_inscriptions;
    testInscription(inscriptions, 1);

    // One working polyline and one map of its network vertices for the
    // whole drawing.
    const TqNtWorkingLease lease(*this);
    const NetDrawIndex index(lease->vertexFlags);
    std::vector<NetDrawPart> parts(static_cast<std::size_t>(numPartOfNet()));
    std::vector<double> cuts;
    netDrawCutAtPartEnds(*this, *lease, index, parts, cuts);
    if (!inscriptions.isEmpty())
        netDrawNameInscriptions(*this, draw, *lease, index, parts, inscriptions, cuts);
    std::sort(cuts.begin(), cuts.end());
    netDrawPlaceBreaks(*this, *lease, index, cuts);
    netDrawStretches(*this, draw, index, parts, cuts);

    for (int i = 0; i < n; ++i)
        if (TqDbVertex* node = vertex(i)) node->draw2d(draw);
    for (const TqDbSegmentInfo* run : m_segments)
        for (int c = 0; c < run->numberCases(); ++c)
            if (const TqDbCase* casing = run->getCase(c)) casing->draw2d(draw);
    if (m_stationDrawing) createInscriprionStations(draw);
    for (int s = 0; s + 1 < n; ++s)
        if (const TqDbSegmentInfo* run = segmentInfo(s); run && run->isInChannel())
            run->getChannel()->draw2d(draw);
    // A drawing inside a drag leaves the snaps off until the drag ends.
    if (!dragging) m_snapsValid = true;
    return true;
}

// ---- Explosion and the 2D model

Zcad::ErrorStatus TqDbNet::subExplode(ZcDbVoidPtrArray& entities) const {
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    // The plan drawing whatever the view; the flags it sets are the
    // network's record of its last drawing, which an explosion is not.
    auto* self = const_cast<TqDbNet*>(this);
    const bool planMode = m_planMode, snapsValid = m_snapsValid;
    self->draw2d(&recorder);
    self->m_planMode = planMode;
    self->m_snapsValid = snapsValid;
    recorder.entityArray(entities);
    return Zcad::eOk;
}

bool TqDbNet::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    entities.append(m_plan.clone());
    return true;
}
