// The remaining node kinds on three networks, in plan and in 3D: a street
// lighting line with a pole of each luminaire type, a heat main on a
// trestle with docks, stays of three drawing types, a corner vertex, a
// compensator vertex and a compensator, and a gas pipe with a transition,
// a regulator and a bibb.
#include <string>
#include <vector>

#include "dozuvnetworkdemo.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvnetworkdemobuild.h"
#include "tqnetworkobjects/tqdbcompensatorvertex.h"
#include "tqnetworkobjects/tqdbdock.h"
#include "tqnetworkobjects/tqdbfixedstay.h"
#include "tqnetworkobjects/tqdblight.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbslidestay.h"
#include "zrx/db.h"

namespace {

template <class Node>
Node* fittingsDemoKind(TqDbNet& net, int index, TqDbVertex::TypeVertex kind) {
    return dynamic_cast<Node*>(net.changeTypeVertex(index, kind));
}

// The network level at z: its vertices and the ends of its runs.
void fittingsDemoLevel(TqDbNet& net, double z) {
    for (int i = 0; i < net.numVerts(); ++i) net.setZInVertex(i, z);
    for (int span = 0; span < net.numSegments(); ++span) {
        net.segmentInfo(span)->setZInStartOfSegment(z);
        net.segmentInfo(span)->setZInEndOfSegment(z);
    }
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvNetworkFittingsDemo) {
    ZcDbDatabase* db = run.db;
    auto* lights = new TqDbNet();
    auto* heat = new TqDbNet();
    auto* gas = new TqDbNet();
    std::vector<TqDbNet*> nets{lights, heat, gas};
    auto dropAll = [&](const wchar_t* error) {
        for (TqDbNet* net : nets) delete net;
        run.error = error;
        return -1;
    };
    if (!networkDemoAddVertices(*lights,
                                {{0, 40},
                                 {12, 40},
                                 {24, 40},
                                 {36, 40},
                                 {48, 40},
                                 {60, 40},
                                 {72, 40},
                                 {84, 40},
                                 {96, 40}},
                                501) ||
        !networkDemoAddVertices(*heat,
                                {{0, 15},
                                 {15, 15},
                                 {30, 15},
                                 {45, 25},
                                 {60, 25},
                                 {75, 15},
                                 {90, 15},
                                 {105, 15},
                                 {120, 15}},
                                601) ||
        !networkDemoAddVertices(*gas, {{0, -5}, {20, -5}, {40, -5}, {60, -5}, {80, -5}}, 701))
        return dropAll(L"the networks' vertices could not be placed");

    // A pole of each luminaire type, the night ones (5 to 8) turned a
    // little so that their crescents show their turn.
    lights->setUniqueName(L"Н1");
    lights->setTypeNet(L"Наружное освещение");
    lights->setColorIndex(30);
    fittingsDemoLevel(*lights, 0.0);
    for (int type = 0; type <= 8; ++type) {
        auto* pole = fittingsDemoKind<TqDbLight>(*lights, type, TqDbVertex::kLight);
        if (!pole) continue;
        pole->setTypeLight(type);
        if (type >= 5) pole->setAngleRotation(0.4);
    }

    // The heat main on its trestle 3 above the ground: a sliding and a
    // fixed dock standing on the ground and carrying it (a dock's height is
    // the network's elevation at its vertex), stays as a bar, a cross and a
    // ring (which breaks the main into two parts), a turn, a corner of a
    // compensator loop and the compensator itself, named.
    heat->setUniqueName(L"Т1");
    heat->setTypeNet(L"Теплосеть");
    heat->setColorIndex(1);
    fittingsDemoLevel(*heat, 3.0);
    heat->setNumberShaftVisible(1);
    TqDbNet::PrefixMap prefixes;
    prefixes.SetAt(TqDbVertex::kNumberCompensator, L"Компенсатор");
    heat->setPrefixMap(prefixes);
    for (auto [index, stay] : {std::pair{1, 1}, std::pair{7, 0}}) {
        auto* dock = fittingsDemoKind<TqDbDock>(*heat, index, TqDbVertex::kDock);
        if (!dock) continue;
        dock->setTypeStay(stay);
        dock->setZRedTop(0.0);
        dock->setHeight(3.0);
        dock->setDockDrawSize(3.0, 4.0);
    }
    if (auto* bar = fittingsDemoKind<TqDbFixedStay>(*heat, 2, TqDbVertex::kFixedStay))
        bar->setTypeDrawing(0);
    heat->changeTypeVertex(3, TqDbVertex::kCornerVertex);
    if (auto* cross = fittingsDemoKind<TqDbSlideStay>(*heat, 4, TqDbVertex::kSlideStay))
        cross->setTypeDrawing(1);
    if (auto* loop =
            fittingsDemoKind<TqDbCompensatorVertex>(*heat, 5, TqDbVertex::kCompensatorVertex))
        loop->setCompensatorNumber(1);
    if (auto* ring = fittingsDemoKind<TqDbFixedStay>(*heat, 6, TqDbVertex::kFixedStay)) {
        ring->setTypeDrawing(3);
        ring->setDrawDiam(3.0);
    }
    if (TqDbVertex* compensator = heat->changeTypeVertex(8, TqDbVertex::kCompensator))
        compensator->setInscriptionColorIndex(1);

    // The gas pipe's fittings.
    gas->setUniqueName(L"Г1");
    gas->setTypeNet(L"Газопровод");
    gas->setColorIndex(6);
    fittingsDemoLevel(*gas, 0.0);
    gas->changeTypeVertex(1, TqDbVertex::kGasTransition);
    gas->changeTypeVertex(2, TqDbVertex::kGasRegulator);
    gas->changeTypeVertex(3, TqDbVertex::kGasBibb);

    for (TqDbNet* net : nets) {
        std::wstring kinds;
        for (int i = 0; i < net->numVerts(); ++i)
            kinds += dozuv::demoLine(L"%ls%d", i ? L" " : L"", int(net->vertex(i)->typeVertex()));
        run.report.push_back(dozuv::demoLine(L"  %ls: node kinds %ls; %d part(s)",
                                             static_cast<const wchar_t*>(net->uniqueName()),
                                             kinds.c_str(), net->numPartOfNet()));
    }

    if (!dozuv::demoAddAllToModelSpace(db, {lights, heat, gas})) {
        run.error = L"a network could not be added to the drawing";
        return -1;
    }
    std::vector<tqheadless::RecordedPrimitive> solid;
    if (!networkDemoPictures(db, run.pictures, solid, run.error)) return -1;
    return static_cast<int>(nets.size());
}
