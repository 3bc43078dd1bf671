// Networks in plan and in 3D: a water main of pipes with wells, node schemes
// and a drop at a well, and a cable run laid in channels, drawn from above
// and from the south-east above; the water main's 3D model listed.
#include <string>
#include <vector>

#include "dozuvnetworkdemo.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvnetworkdemobuild.h"
#include "tqnetworkobjects/tqdbchannel.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "zrx/db.h"

namespace {

// The block "УЗЕЛ" of the node schemes: a square 4 wide with a cross and a
// label (which a scheme never draws).
bool channelsDemoAddBlock(ZcDbDatabase* db) {
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForWrite) != Zcad::eOk) return false;
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"УЗЕЛ");
    ZcDbObjectId id;
    if (table->add(id, block) != Zcad::eOk) {
        table->close();
        delete block;
        return false;
    }
    table->close();
    auto* square = new ZcDbPolyline();
    const ZcGePoint2d corners[] = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    for (unsigned i = 0; i < 4; ++i) square->addVertexAt(i, corners[i]);
    square->setClosed(true);
    ZcDbObjectId added;
    bool ok = block->appendZcDbEntity(added, square) == Zcad::eOk;
    if (ok)
        square->close();
    else
        delete square;
    for (const auto& [a, b] : {std::pair{ZcGePoint3d(-2, -2, 0), ZcGePoint3d(2, 2, 0)},
                               std::pair{ZcGePoint3d(-2, 2, 0), ZcGePoint3d(2, -2, 0)}}) {
        auto* line = new ZcDbLine(a, b);
        if (block->appendZcDbEntity(added, line) == Zcad::eOk)
            line->close();
        else {
            delete line;
            ok = false;
        }
    }
    auto* label = new ZcDbText(ZcGePoint3d(-1, 2.5, 0), L"ВК", ZcDbObjectId::kNull, 1.0);
    if (block->appendZcDbEntity(added, label) == Zcad::eOk)
        label->close();
    else {
        delete label;
        ok = false;
    }
    block->close();
    return ok;
}

// The network's runs: pipe type, diameter and the stored bottoms.
void channelsDemoRuns(TqDbNet& net, std::initializer_list<std::pair<double, double>> bottoms,
                      double diameter) {
    int span = 0;
    for (const auto& [from, to] : bottoms) {
        TqDbSegmentInfo* run = net.segmentInfo(span++);
        if (!run) return;
        if (diameter > 0) {
            run->setTypePipe(L"ПЭ100");
            run->setPipeDiam(diameter);
        }
        run->setZInStartOfSegment(from);
        run->setZInEndOfSegment(to);
    }
}

std::wstring channelsDemoModel(const TqDbNet& net) {
    ZcDbVoidPtrArray model;
    net.model3d(model);
    std::wstring line =
        dozuv::demoLine(L"  %ls in 3D: %d polyline(s):",
                        static_cast<const wchar_t*>(net.uniqueName()), model.length());
    for (int i = 0; i < model.length(); ++i) {
        auto* polyline = static_cast<ZcDb3dPolyline*>(model[i]);
        ZcGePoint3dArray points;
        polyline->getShapePoints(points);
        if (i > 0) line += L" |";
        for (const ZcGePoint3d& p : points)
            line += dozuv::demoLine(L" (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        delete polyline;
    }
    return line;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvNetworkChannelsDemo) {
    ZcDbDatabase* db = run.db;
    if (!channelsDemoAddBlock(db)) {
        run.error = L"the scheme block could not be defined";
        return -1;
    }
    // The water main: pipes of 1.0, wells at the two inner vertices with the
    // block as their scheme, two pipes side by side on the middle span, the
    // last span 3 lower than the one before it ends (a drop at the well).
    auto* water = new TqDbNet();
    if (!networkDemoAddVertices(*water, {{0, 0}, {40, 0}, {80, 20}, {120, 20}}, 101)) {
        delete water;
        run.error = L"the water main's vertices could not be placed";
        return -1;
    }
    water->setUniqueName(L"В1");
    water->setTypeNet(L"Водопровод");
    water->setIsPipe(1);
    water->setColorIndex(5);
    water->setDrawMultiPipe(1);
    water->setDrawShaftDiamDefault(2.0);
    channelsDemoRuns(*water, {{104.0, 102.0}, {102.0, 100.0}, {97.0, 95.0}}, 1.0);
    water->segmentInfo(1)->setPipeCount(2);
    for (int at : {1, 2}) {
        TqDbShaft* well = water->addShaft(at, TqDbVertex::kShaft);
        if (!well) continue;
        TqDbNodeScheme* scheme = well->nodeScheme();
        scheme->setScheme(CString(L"ВК-") + std::to_wstring(at).c_str());
        scheme->setBlockName(L"УЗЕЛ");
        ZcGePoint2d here, next;
        water->getPointAt(at, here);
        water->getPointAt(at + 1, next);
        scheme->setVectorMainWay(next - here);
        run.report.push_back(
            dozuv::demoLine(L"  well %d: scheme \"%ls\" of block \"УЗЕЛ\" at scale %.2f", at,
                            static_cast<const wchar_t*>(scheme->scheme()), scheme->blockScale()));
    }
    run.report.push_back(channelsDemoModel(*water));

    // The cable run: in channels on its first three spans (the first two
    // meeting in a mitre), the third ending at a well whose next span lies
    // in no channel; three cables drawn on the first span.
    auto* cable = new TqDbNet();
    if (!networkDemoAddVertices(*cable, {{0, -30}, {40, -30}, {70, -10}, {110, -10}, {140, -10}},
                                201)) {
        delete cable;
        delete water;
        run.error = L"the cable run's vertices could not be placed";
        return -1;
    }
    cable->setUniqueName(L"Т1");
    cable->setTypeNet(L"Кабель");
    cable->setColorIndex(1);
    cable->setDrawMultiPipe(1);
    cable->setPipeLineWidth(0.3);
    cable->setDrawShaftDiamDefault(5.0);
    channelsDemoRuns(*cable, {{99.0, 97.0}, {97.0, 96.0}, {96.0, 95.0}, {95.0, 94.0}}, 0.0);
    cable->segmentInfo(0)->setCableCount(3);
    cable->addShaft(3, TqDbVertex::kShaft);
    for (int span = 0; span < 3; ++span) cable->segmentInfo(span)->setInChannel(1);
    run.report.push_back(dozuv::demoLine(L"  %ls: %d of %d spans in channels",
                                         static_cast<const wchar_t*>(cable->uniqueName()), 3,
                                         cable->numSegments()));

    if (!dozuv::demoAddAllToModelSpace(db, {water, cable})) {
        run.error = L"a network could not be added to the drawing";
        return -1;
    }

    std::vector<tqheadless::RecordedPrimitive> solid;
    if (!networkDemoPictures(db, run.pictures, solid, run.error)) return -1;
    std::size_t tubes = 0, walls = 0;
    for (const tqheadless::RecordedPrimitive& p : solid) {
        if (p.traits.thickness == 0.0) continue;
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kCircle && p.depth == 0) ++tubes;
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kPolyline) ++walls;
    }
    run.report.push_back(dozuv::demoLine(
        L"  in the 3D view: %d thick circle(s) (tubes and wells), %d thick side(s) of channels",
        static_cast<int>(tubes), static_cast<int>(walls)));
    return 2;  // the water main and the cable run
}
