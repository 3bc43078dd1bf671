// The well family's node kinds in plan and in 3D: a storm sewer with a
// chamber, storm collectors of each type and a water inlet shifted off the
// line, and a water main with a fire hydrant and its action circle, a
// hydraulic lock and a construction node.
#include <string>
#include <vector>

#include "dozuvnetworkdemo.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvnetworkdemobuild.h"
#include "tqnetworkobjects/tqdbchamber.h"
#include "tqnetworkobjects/tqdbfirehydrant.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbstormcollector.h"
#include "tqnetworkobjects/tqdbwaterinlet.h"
#include "zrx/db.h"

namespace {

// The node of the kind at the index, as its class; null when refused.
template <class Node>
Node* nodesDemoKind(TqDbNet& net, int index, TqDbVertex::TypeVertex kind) {
    return dynamic_cast<Node*>(net.changeTypeVertex(index, kind));
}

std::wstring nodesDemoPoint(const ZcGePoint3d& p) {
    return dozuv::demoLine(L"(%.2f, %.2f)", p.x, p.y);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvNetworkNodesDemo) {
    ZcDbDatabase* db = run.db;
    // The storm sewer falling west to east: a chamber turned along a bend,
    // collectors of types 0 to 3 and an inlet shifted halfway off the line.
    auto* storm = new TqDbNet();
    auto* water = new TqDbNet();
    if (!networkDemoAddVertices(
            *storm, {{0, 0}, {20, 0}, {40, 10}, {60, 10}, {80, 10}, {100, 10}, {120, 10}, {140, 0}},
            301) ||
        !networkDemoAddVertices(*water, {{0, -30}, {30, -30}, {60, -30}, {90, -30}}, 401)) {
        delete storm;
        delete water;
        run.error = L"the networks' vertices could not be placed";
        return -1;
    }
    storm->setUniqueName(L"Д1");
    storm->setTypeNet(L"Дождевая канализация");
    storm->setIsPipe(1);
    storm->setColorIndex(3);
    storm->setDrawChamberSizeDefault(4.0, 2.5);
    storm->setDrawShaftDiamDefault(3.0);
    for (int span = 0; span < storm->numSegments(); ++span) {
        TqDbSegmentInfo* pipe = storm->segmentInfo(span);
        pipe->setTypePipe(L"ПП");
        pipe->setPipeDiam(0.8);
        pipe->setZInStartOfSegment(100.0 - 0.6 * span);
        pipe->setZInEndOfSegment(100.0 - 0.6 * span - 0.5);
    }
    auto* chamber = static_cast<TqDbChamber*>(storm->addShaft(1, TqDbVertex::kChamber));
    if (chamber) chamber->setVectorAxis(ZcGeVector2d(2, 1).normal());
    for (int type = 0; type < 4; ++type) {
        auto* collector =
            nodesDemoKind<TqDbStormCollector>(*storm, 2 + type, TqDbVertex::kStormCollector);
        if (!collector) continue;
        collector->setType(type);
        collector->setVectorAxis(ZcGeVector2d(1, 0));
        collector->setDrawChamberSize(3.0, 2.0);
        collector->setDrawShaftDiameter(3.0);
    }
    if (auto* inlet = nodesDemoKind<TqDbWaterInlet>(*storm, 6, TqDbVertex::kWaterInlet)) {
        inlet->setVectorAxis(ZcGeVector2d(1, 0));
        inlet->setDrawChamberSize(4.0, 2.0);
        inlet->setOffset(50);
    }
    // The connection points on the chamber, where the working polyline
    // runs the pipes.
    if (chamber)
        run.report.push_back(
            dozuv::demoLine(L"  chamber: pipes end at %ls and %ls",
                            nodesDemoPoint(chamber->pointConnectSegment(0)).c_str(),
                            nodesDemoPoint(chamber->pointConnectSegment(1)).c_str()));

    // The water main: a hydrant with an action zone of 12, a hydraulic lock
    // and a construction node.
    water->setUniqueName(L"В2");
    water->setTypeNet(L"Водопровод");
    water->setColorIndex(5);
    water->setDrawShaftDiamDefault(3.0);
    for (int span = 0; span < water->numSegments(); ++span) {
        water->segmentInfo(span)->setZInStartOfSegment(101.0 - span);
        water->segmentInfo(span)->setZInEndOfSegment(100.5 - span);
    }
    if (auto* hydrant = nodesDemoKind<TqDbFireHydrant>(*water, 1, TqDbVertex::kFireHydrant)) {
        hydrant->setDrawShaftDiameter(3.0);
        hydrant->setActionRadius(12.0);
        run.report.push_back(dozuv::demoLine(L"  hydrant: filled towards (%.2f, %.2f)",
                                             hydrant->shownAxis().x, hydrant->shownAxis().y));
    }
    water->changeTypeVertex(2, TqDbVertex::kHydroLock);
    water->changeTypeVertex(3, TqDbVertex::kVertexConstruction);

    if (!dozuv::demoAddAllToModelSpace(db, {storm, water})) {
        run.error = L"a network could not be added to the drawing";
        return -1;
    }
    std::vector<tqheadless::RecordedPrimitive> solid;
    if (!networkDemoPictures(db, run.pictures, solid, run.error)) return -1;
    return 2;  // the storm sewer and the water main
}
