/*
 * Builds a sewer polyline network with wells, a break and a casing, moves some of its grips, and
 * then lays out four small networks that differ in how their casing is drawn. The helpers before
 * the entry point find a grip by its type and kind and move it. Text lines gather in run.report as
 * the work goes on, and a failure sets run.error and returns -1. Each network is filled in, and
 * the sewer also dragged and measured, before it goes to model space.
 */
#include "dozuvnetworkdemo.h"

#include <string>

#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvnetworkdemobuild.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "zrx/db.h"

namespace {

// Keeps the slopes of a dragged vertex's spans (grip fix rule 1).
int networkDemoKeepSlopes(const CString&, TqDbNet::GripFixType& type) {
    type = TqDbNet::kGripFixKeepSlopes;
    return 1;
}

// The casing goes to the span, and the same pointer comes back so that the caller can read its
// distances again after a drag.
TqDbCase* networkDemoCasing(TqDbNet& net, int span, int id, double from, double to) {
    auto* casing = new TqDbCase();
    casing->setId(static_cast<std::uint32_t>(id));
    casing->setStartDist(from);
    casing->setEndDist(to);
    casing->setDiameterInner(0.5);
    casing->setWallWidth(0.01);
    net.segmentInfo(span)->addCase(casing);
    return casing;
}

// The grip list by what each grip belongs to.
std::wstring networkDemoGripSummary(const TqDbNet& net) {
    ZcGePoint3dArray points;
    ZcDbIntArray modes, geomIds;
    ZcArray<int> types, kinds;
    net.getGripPoints(points, modes, geomIds, &types, nullptr, &kinds, nullptr);
    // Kinds outside 0 to 4 are not counted, so the five figures can add up to less than the number
    // of points.
    int count[5] = {0, 0, 0, 0, 0};
    for (int kind : kinds)
        if (kind >= 0 && kind < 5) ++count[kind];
    return dozuv::demoLine(
        L"  %ls: %d grip(s): %d vertex, %d well size, %d casing end, %d whole "
        L"casing, %d other (span middles, name, breaks)",
        static_cast<const wchar_t*>(net.uniqueName()), points.length(), count[1], count[2],
        count[3], count[4], count[0]);
}

// The position of the first grip of a type and kind in the list.
int networkDemoGripIndex(const TqDbNet& net, int type, int kind, int skip = 0) {
    ZcGePoint3dArray points;
    ZcDbIntArray modes, geomIds;
    ZcArray<int> types, kinds;
    net.getGripPoints(points, modes, geomIds, &types, nullptr, &kinds, nullptr);
    // The skip count drops only when type and kind both match, because && stops earlier otherwise.
    // With skip = 1 and matches at 3 and 7, the result is 7; with too few matches it is -1.
    for (int i = 0; i < types.length(); ++i)
        if (types[i] == type && kinds[i] == kind && skip-- == 0) return i;
    return -1;
}

// The index is a position in the list from getGripPoints, so each caller looks it up afresh just
// before dragging.
void networkDemoDrag(TqDbNet& net, int index, const ZcGeVector3d& offset) {
    ZcDbIntArray indices;
    indices.append(index);
    net.moveGripPointsAt(indices, offset);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvNetworksDemo) {
    int added = 0;
    // The sewer: five vertices falling from 100, wells at the second and
    // fourth, its name along the last span, a break on the second.
    auto* sewer = new TqDbNet();
    if (!networkDemoAddVertices(*sewer, {{0, 0}, {40, 0}, {80, 15}, {130, 15}, {170, 0}}, 1)) {
        // Not yet in the drawing, the network still has to be deleted here.
        delete sewer;
        run.error = L"the sewer's vertices could not be placed";
        return -1;
    }
    sewer->setUniqueName(L"К1");
    sewer->setTypeNet(L"Бытовая канализация");
    sewer->setIsPipe(1);
    // Each span falls by 0.4, so the first three join end to end (100.0 to 99.6, 99.6 to 99.2,
    // 99.2 to 98.8). The last starts at 98.7, a step of 0.1 at the second well.
    const double starts[] = {100.0, 99.6, 99.2, 98.7};
    for (int span = 0; span < 4; ++span) {
        TqDbSegmentInfo* pipe = sewer->segmentInfo(span);
        pipe->setZInStartOfSegment(starts[span]);
        pipe->setZInEndOfSegment(starts[span] - 0.4);
        pipe->setBias(0.01);
    }
    sewer->addShaft(1, TqDbVertex::kShaft);
    sewer->addShaft(3, TqDbVertex::kShaft);
    sewer->addInscription(ZcGePoint3d(150, 9, 0));
    sewer->addBreakOfNet(1.3, 1.5);
    sewer->setTypeCase(1);
    TqDbCase* casing = networkDemoCasing(*sewer, 2, 1, 15.0, 35.0);
    run.report.push_back(networkDemoGripSummary(*sewer));

    // Dragged as a user drags them, the slopes kept by the rule an outside
    // module would choose: the third vertex 6 up, the casing's end 5 on,
    // the break's end 3 on.
    tqntSetGripFixTypeGetFunc(&networkDemoKeepSlopes);
    networkDemoDrag(*sewer, networkDemoGripIndex(*sewer, 0, 1, 2), ZcGeVector3d(0, 6, 0));
    // The callback and the static fix type are shared by all networks, so both are reset before
    // the next drags.
    tqntSetGripFixTypeGetFunc(nullptr);
    TqDbNet::m_eGripFixType = TqDbNet::kGripFixNone;
    // Type 4 covers both casing and break grips here, and the kind tells them apart: 3 for the
    // casing, 0 for the break. Skipping one match takes the end rather than the start.
    networkDemoDrag(*sewer, networkDemoGripIndex(*sewer, 4, 3, 1), ZcGeVector3d(5, 0, 0));
    const int breakEnd = networkDemoGripIndex(*sewer, 4, 0, 1);
    networkDemoDrag(*sewer, breakEnd, ZcGeVector3d(3, 0, 0));
    double breakStart = 0, breakStop = 0;
    sewer->getBreakOfNet(0, breakStart, breakStop);
    run.report.push_back(dozuv::demoLine(
        L"  after the drags: span 2 from %.3f to %.3f, span 3 from %.3f to %.3f; casing from "
        L"%.2f to %.2f; break from %.3f to %.3f",
        sewer->segmentInfo(1)->zInStartOfSegment(), sewer->segmentInfo(1)->zInEndOfSegment(),
        sewer->segmentInfo(2)->zInStartOfSegment(), sewer->segmentInfo(2)->zInEndOfSegment(),
        casing->startDist(), casing->endDist(), breakStart, breakStop));
    // All values for the report are read before this call; the sewer and its casing are not
    // touched afterwards.
    if (dozuv::demoAddToModelSpace(run.db, sewer).isNull()) {
        run.error = L"the sewer could not be added to the drawing";
        return -1;
    }
    ++added;

    // One short network a casing type below it, from the closed band (0) to
    // the sides alone (3).
    static const wchar_t* const kCaseTypes[] = {L"closed band", L"sides with ticks at 45°",
                                                L"sides with square ticks", L"sides alone"};
    for (int type = 0; type < 4; ++type) {
        auto* net = new TqDbNet();
        // The rows lie 12 apart, at y = -20, -32, -44 and -56, clear of the sewer.
        const double y = -20.0 - 12.0 * type;
        if (!networkDemoAddVertices(*net, {{0, y}, {60, y}}, 10 + 2 * type)) {
            delete net;
            run.error = L"a casing network's vertices could not be placed";
            return -1;
        }
        net->setUniqueName(CString(L"Ф") + std::to_wstring(type).c_str());
        net->setTypeCase(type);
        net->setDrawCaseWidth(1.5);
        networkDemoCasing(*net, 0, 20 + type, 15.0, 45.0);
        run.report.push_back(dozuv::demoLine(L"  casing type %d: %ls", type, kCaseTypes[type]));
        if (dozuv::demoAddToModelSpace(run.db, net).isNull()) {
            run.error = L"a casing network could not be added to the drawing";
            return -1;
        }
        ++added;
    }
    // Five on success: the sewer and the four casing networks.
    return added;
}
