// Dragging the network's grips: casings, breaks, inscriptions, the plan and
// the nodes each by their own rule, the grip fix rules that re-grade the
// spans of one dragged vertex, and the casing check after every move.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tqbase/tqbsfunctions.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// A segment whose bulge is smaller than this in absolute value counts as straight.
constexpr double kNetMoveStraightBulge = 1e-10;
// The distance by which a corrected casing end is kept off the span's end vertices.
constexpr double kNetMoveCaseInset = 1e-10;

// Counts neighbouring vertices that lie on the same point within the tolerance. Writing the
// condition as i + 1 < n keeps the unsigned arithmetic from wrapping when the polyline is empty.
int netMoveCoincidentPairs(const ZcDbPolyline& plan) {
    int count = 0;
    const unsigned n = plan.numVerts();
    for (unsigned i = 0; i + 1 < n; ++i) {
        ZcGePoint3d a, b;
        plan.getPointAt(i, a);
        plan.getPointAt(i + 1, b);
        if (a.isEqualTo(b, ZcGeContext::gTol)) ++count;
    }
    return count;
}

// Compares one vertex in plan within the tolerance. The index must exist in both polylines.
bool netMovePlanDiffers(const ZcDbPolyline& now, const ZcDbPolyline& before, int i) {
    ZcGePoint2d a, b;
    now.getPointAt(static_cast<unsigned>(i), a);
    before.getPointAt(static_cast<unsigned>(i), b);
    return !a.isEqualTo(b, ZcGeContext::gTol);
}

// A copy of the plan's vertices and bulges, what the moves compare.
void netMoveCopyPlan(const ZcDbPolyline& from, ZcDbPolyline& to) {
    // The target must start empty, since each vertex is inserted at the index it has in the
    // source.
    for (unsigned i = 0; i < from.numVerts(); ++i) {
        ZcGePoint2d p;
        double bulge = 0.0;
        from.getPointAt(i, p);
        from.getBulgeAt(i, bulge);
        to.addVertexAt(i, p, bulge);
    }
}

// The slope's tangent by the network's direction.
double netMoveRise(const TqDbSegmentInfo& run, bool forward) {
    // The slope is an angle in radians, and its sign turns with the network's direction. Callers
    // subtract the tangent times the plan length from a start elevation: 0.02 over 50 puts the end
    // 1.0 below the start, or 1.0 above it when the direction is reversed.
    return std::tan(forward ? run.bias() : -run.bias());
}

}  // namespace

Zcad::ErrorStatus TqDbNet::subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                               const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // Only records this network handed out name its grips.
    ZcDbIntArray indices;
    ZcArray<GripRecord*> moved;
    for (void* data : records) {
        auto* record = static_cast<GripRecord*>(data);
        // Membership is tested by pointer value before anything is read from the record, so a
        // record already deleted is skipped without being dereferenced.
        if (!record || !m_gripRecords.contains(record)) continue;
        indices.append(record->gripIndex);
        moved.append(record);
    }
    moveGripPointsAt(indices, offset);
    // The labels are refreshed after the move because they read lengths and positions from the
    // changed network.
    refreshGripDimensions(moved);
    return Zcad::eOk;
}

// Grip indices run through consecutive blocks, in the order getGripPoints lists them: casings,
// plan, inscriptions, vertex objects, break starts, break ends. Each stage subtracts the size of
// the block before it. With two casings, five plan grips and one inscription, index 12 becomes 6
// after the casings and 0 after the plan and inscriptions, the first vertex object grip.
Zcad::ErrorStatus TqDbNet::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                               const ZcGeVector3d& offset) {
    assertWriteEnabled();
    m_strCurrentNet = uniqueName();
    if (TqNtGripFixTypeGetFunc query = tqntGripFixTypeGetFunc()) {
        GripFixType type = kGripFixNone;
        // The stored rule is replaced only when the query succeeds; otherwise the one from before
        // stays in force.
        if (query(m_strCurrentNet, type)) m_eGripFixType = type;
    }
    // While this is false, subGetOsnapPoints returns no points.
    m_snapsValid = false;
    m_touchedRanges.removeAll();
    auto touch = [&](int a, int b) {
        // Ranges are stored flat, as successive pairs of vertex numbers, so two values must be
        // appended each time.
        m_touchedRanges.append(a);
        m_touchedRanges.append(b);
    };
    const int nv = numVerts();
    const int last = nv - 1;
    // With this platform version straight segments have a middle grip as well, which changes how
    // plan grip indices map to vertices.
    const bool middles = tqbsPlatformVersion() >= 11;

    // Casings: three grips each, spans in order.
    std::vector<TqDbCase*> cases;
    for (TqDbSegmentInfo* run : m_segments)
        for (int c = 0; c < run->numberCases(); ++c) cases.push_back(run->getCase(c));
    const int nc = 3 * static_cast<int>(cases.size());
    std::vector<int> rest;
    for (int d : indices) {
        if (d < 0) continue;
        if (d >= nc) {
            rest.push_back(d - nc);
            continue;
        }
        // Three indices belong to each casing, so index 7 falls to the third one, at position 2.
        TqDbCase* casing = cases[static_cast<std::size_t>(d / 3)];
        if (!casing) continue;
        casing->moveGripPoint(d, offset);
        const int s = segmentIndex(casing->ownerSegment());
        touch(s, s + 1);
    }

    const int h = planGripCount();
    int nodeGrips = 0;
    // The vertex objects' grips are counted to find where the break grips begin.
    for (const TqDbVertex* node : m_vertices) {
        if (!node) continue;
        ZcGePoint3dArray grips;
        node->getGripPoints(grips);
        nodeGrips += grips.length();
    }
    ZcDbIntArray plan;
    std::vector<int> inscriptions, others;
    for (int x : rest) {
        if (x < h) {
            plan.append(x);
        } else if (x < h + m_inscriptions.length()) {
            inscriptions.push_back(x - h);
            // The whole part of a parameter is its span: an inscription at 2.4 marks vertices 2 to
            // 3.
            const int k = static_cast<int>(std::trunc(m_inscriptions[x - h]));
            touch(k, k + 1);
        } else {
            others.push_back(x - h - m_inscriptions.length());
        }
    }

    // Break ends: a new parameter must keep the break in its span with its
    // start not after its end, or the next drawing would lose the break.
    const int nb = m_breakStarts.length();
    for (int y : others) {
        if (y < nodeGrips) continue;
        // The break block holds all starts and then all ends. With three breaks, e = 4 is the end
        // of break 1.
        const int e = y - nodeGrips;
        if (e >= 2 * nb) continue;
        const bool isStart = e < nb;
        const int b = isStart ? e : e - nb;
        ZcGePoint3d at, onNet;
        double moved = 0.0;
        // The old position is shifted, projected onto the network and converted back to a
        // parameter. If any of these steps fails, the break keeps its old value.
        if (getPointAtParam(isStart ? m_breakStarts[b] : m_breakEnds[b], at) != Zcad::eOk ||
            getClosestPointTo(ZcGePoint3d(at.x + offset.x, at.y + offset.y, 0.0), onNet, false) !=
                Zcad::eOk ||
            getParamAtPoint(ZcGePoint3d(onNet.x, onNet.y, 0.0), moved) != Zcad::eOk)
            continue;
        const double start = isStart ? moved : m_breakStarts[b];
        const double end = isStart ? m_breakEnds[b] : moved;
        // The span is taken from the break's stored start. For a break from 2.3 to 2.7, moving the
        // end to 3.1 is refused because its whole part is 3, not 2.
        const double span = std::trunc(m_breakStarts[b]);
        if (start > end || std::trunc(start) != span || std::trunc(end) != span) continue;
        (isStart ? m_breakStarts[b] : m_breakEnds[b]) = moved;
        const int k = static_cast<int>(std::trunc(moved));
        touch(k, k + 1);
    }

    // Inscriptions: their points moved as one temporary polyline, then taken
    // back onto the network.
    ZcArray<double> newInscriptions;
    bool inscriptionsMoved = !inscriptions.empty();
    if (inscriptionsMoved) {
        ZcDbPolyline temporary;
        ZcDbIntArray vertexGrips;
        for (int i : inscriptions) {
            ZcGePoint3d p;
            getPointAtParam(m_inscriptions[i], p);
            const unsigned at = temporary.numVerts();
            temporary.addVertexAt(at, ZcGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
            vertexGrips.append(static_cast<int>(2 * at));
        }
        inscriptionsMoved = temporary.moveGripPointsAt(vertexGrips, offset) == Zcad::eOk;
        // The first point that cannot be brought back onto the network ends the loop, and then
        // none of the inscriptions is moved.
        for (unsigned i = 0; inscriptionsMoved && i < temporary.numVerts(); ++i) {
            ZcGePoint3d p, onNet;
            double t = 0.0;
            temporary.getPointAt(i, p);
            inscriptionsMoved = getClosestPointTo(p, onNet, false) == Zcad::eOk &&
                                getParamAtPoint(ZcGePoint3d(onNet.x, onNet.y, 0.0), t) == Zcad::eOk;
            newInscriptions.append(t);
        }
    }

    // A plan move that makes more neighbouring vertices coincide is refused
    // for the plan, the inscriptions and the nodes.
    if (!plan.isEmpty()) {
        // The move is tried on a copy, so a refusal leaves m_plan untouched. Comparing counts
        // before and after lets a plan that already has coincident vertices still be dragged.
        ZcDbPolyline trial;
        netMoveCopyPlan(m_plan, trial);
        const int before = netMoveCoincidentPairs(trial);
        trial.moveGripPointsAt(plan, offset);
        if (netMoveCoincidentPairs(trial) > before) return Zcad::eOk;
    }

    // Taken before the real move; the comparison below finds the moved vertices from it.
    ZcDbPolyline backup;
    netMoveCopyPlan(m_plan, backup);
    if (!plan.isEmpty()) m_plan.moveGripPointsAt(plan, offset);
    for (int o : plan) {
        int n = 0;
        // Converts a grip index to a vertex number by walking the segments, each taking one grip,
        // or two when it has a middle grip. With middle grips on all segments, index 4 gives n = 2
        // for vertex 2, and index 3 also gives 2, being the middle between vertices 1 and 2.
        for (int s = 0; s < o && n < last;) {
            double bulge = 0.0;
            if (n < last) m_plan.getBulgeAt(static_cast<unsigned>(n), bulge);
            s += std::fabs(bulge) < kNetMoveStraightBulge && !middles ? 1 : 2;
            ++n;
        }
        const int a = n > 0 ? std::max(0, n - (middles ? 2 : 1)) : 0;
        touch(a, n < last ? n + 1 : last);
        ZcGePoint2d first;
        m_plan.getPointAt(0, first);
        // A closed network stores its first vertex again as the last one. Dragging grip 0, or the
        // middle grip of the first span, moves only the first copy, so the last is set to match.
        if (m_closed && (o == 0 || (o == 1 && middles))) {
            m_plan.setPointAt(static_cast<unsigned>(last), first);
            touch(last, last - 1);
        }
        // This index is the middle grip of the last span: with five vertices it is 7, between
        // vertex 3 at 6 and vertex 4 at 8. The last vertex is put back on the first so that the
        // ring stays closed.
        if (m_closed && middles && o == 2 * nv - 3)
            m_plan.setPointAt(static_cast<unsigned>(last), first);
    }

    std::vector<int> movedVertices;
    for (int i = 0; i < nv; ++i)
        if (netMovePlanDiffers(m_plan, backup, i)) movedVertices.push_back(i);
    int movedCount = static_cast<int>(movedVertices.size());
    // The first and last vertex of a closed network are one vertex.
    if (m_closed && nv > 1 && netMovePlanDiffers(m_plan, backup, 0) &&
        netMovePlanDiffers(m_plan, backup, last))
        --movedCount;
    // The rule runs only when one plan grip has moved exactly one vertex; a drag that moves two
    // leaves the elevations alone. For the joint of a closed network both copies are in the list,
    // so the rule runs for the first vertex with its outgoing span and for the last with its
    // incoming one.
    if (m_eGripFixType != kGripFixNone && plan.length() == 1 && movedCount == 1)
        for (int v : movedVertices) applyGripFix(m_eGripFixType, v);

    // The new parameters are accepted or rejected together. They were appended in the order of the
    // inscriptions list, so equal positions belong together.
    if (inscriptionsMoved && testInscription(newInscriptions, 0)) {
        for (std::size_t i = 0; i < inscriptions.size(); ++i)
            m_inscriptions[inscriptions[i]] = newInscriptions[static_cast<int>(i)];
    }

    // Here g is the number of grips of the vertex objects already passed, which turns a block
    // index into the object's own. With one grip on the first object and three on the second,
    // index 2 is grip 1 of the second.
    for (int k = 0, g = 0; k < nv; ++k) {
        TqDbVertex* node = m_vertices[k];
        if (!node) continue;
        ZcGePoint3dArray grips;
        node->getGripPoints(grips);
        const int c = grips.length();
        ZcArray<int> own;
        for (int y : others)
            if (y >= g && y < g + c) own.append(y - g);
        if (!own.isEmpty()) {
            node->moveGripPoint(own, offset);
            // Moving a vertex object affects the spans on both sides, so the range reaches one
            // vertex each way, limited to the ends of the network.
            touch(k > 0 ? k - 1 : 0, k < last ? k + 1 : last);
        }
        g += c;
    }

    m_partialRedraw = true;
    // Comes last because moving vertices changes span lengths, and the casings must fit the new
    // ones.
    verifyCases();
    return Zcad::eOk;
}

// Must run after the plan has moved: it combines the new plan lengths with the elevations and
// slopes still stored in the spans. At the first vertex there is no incoming span and at the last
// no outgoing one.
void TqDbNet::applyGripFix(int rule, int n) {
    const int last = numVerts() - 1;
    TqDbSegmentInfo* in = n > 0 ? segmentInfo(n - 1) : nullptr;
    TqDbSegmentInfo* out = n < last ? segmentInfo(n) : nullptr;
    // The straight distance between the span's vertices in plan; a bulge is not taken into
    // account.
    auto planLength = [&](int span) {
        ZcGePoint2d a, b;
        getPointAt(span, a);
        getPointAt(span + 1, b);
        return a.distanceTo(b);
    };
    switch (rule) {
        case kGripFixKeepSlopes:
        case kGripFixIncoming: {
            double w = 0.0;
            if (in) {
                // The incoming span keeps its slope, so its end elevation follows from the new
                // length, and w is the change at the vertex. With a start of 100, a tangent of
                // 0.02 and a length of 50 the end is 99; if it was 99.4, w is -0.4.
                const double e =
                    in->zInStartOfSegment() - netMoveRise(*in, m_direction) * planLength(n - 1);
                w = e - in->zInEndOfSegment();
                in->setZInEndOfSegment(e);
            }
            if (!out) break;
            if (rule == kGripFixIncoming) {
                // The outgoing start shifts by the same amount, which keeps any step between the
                // two pipes at the vertex. Its end elevation is not set here.
                out->setZInStartOfSegment(out->zInStartOfSegment() + w);
                break;
            }
            const double start = out->zInStartOfSegment() + w;
            // The outgoing span keeps its slope too, so its end changes by x. All later spans are
            // then shifted by x at both ends, which preserves their own falls and the steps
            // between them.
            const double x =
                start - netMoveRise(*out, m_direction) * planLength(n) - out->zInEndOfSegment();
            out->setZInStartOfSegment(start);
            out->setZInEndOfSegment(out->zInEndOfSegment() + x);
            for (int s = n + 1; s < last; ++s) {
                TqDbSegmentInfo* later = segmentInfo(s);
                later->setZInStartOfSegment(later->zInStartOfSegment() + x);
                later->setZInEndOfSegment(later->zInEndOfSegment() + x);
            }
            break;
        }
        case kGripFixOutgoing: {
            if (!out) break;
            // Here the outgoing span's far end stays fixed and its start is worked back: an end of
            // 98, a tangent of 0.02 and a length of 50 give 99. The incoming end receives the same
            // change, so the step at the vertex remains.
            const double start =
                out->zInEndOfSegment() + netMoveRise(*out, m_direction) * planLength(n);
            const double delta = start - out->zInStartOfSegment();
            out->setZInStartOfSegment(start);
            if (in) in->setZInEndOfSegment(in->zInEndOfSegment() + delta);
            break;
        }
        case kGripFixGround: {
            TqNtElevationAtPointFunc ground = tqntElevationAtPointPtr();
            const TqDbVertex* node = vertex(n);
            ZcGePoint2d at;
            if (!ground || !node || !getPointAt(n, at)) break;
            double z = 0.0;
            if (!ground(at, z, 1)) break;
            // Both pipe ends at the vertex shift by the difference between the elevation found and
            // the node's zRedTop. With 101.5 against 101.0 each rises by 0.5 and keeps its
            // distance from that level.
            const double delta = z - node->zRedTop();
            if (in) in->setZInEndOfSegment(in->zInEndOfSegment() + delta);
            if (out) out->setZInStartOfSegment(out->zInStartOfSegment() + delta);
            break;
        }
        default:
            break;
    }
}

// Fits every casing into its span's current length. On a span of 20, a casing from 15 to 25 is cut
// to end just before 20. One from 25 to 30 has its start put next to the span's beginning and its
// end just before 20, so it covers nearly the whole span.
void TqDbNet::verifyCases() {
    for (int i = 0; i + 1 < numVerts(); ++i) {
        TqDbSegmentInfo* run = segmentInfo(i);
        double from = 0.0, to = 0.0;
        if (!run || getDistAtParam(i, from) != Zcad::eOk || getDistAtParam(i + 1, to) != Zcad::eOk)
            continue;
        const double length = to - from;
        for (int c = 0; c < run->numberCases(); ++c) {
            TqDbCase* casing = run->getCase(c);
            if (!casing) continue;
            if (casing->startDist() > length) casing->setStartDist(kNetMoveCaseInset);
            // An end on the span's end vertex would already lie in the next span.
            if (casing->endDist() >= length) casing->setEndDist(length - kNetMoveCaseInset);
        }
    }
}
