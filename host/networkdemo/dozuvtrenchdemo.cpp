// A trench laid along a sewer as the command module that builds trenches
// lays it: a run per span with the span's pipe, a pit at every well, a water
// pipe's run beside the sewer joined into it, then the quantities computed
// and listed by the runs' and pits' report values; the plan and the runs'
// start sections drawn.
#include <memory>
#include <string>
#include <vector>

#include "dozuvnetworkdemo.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvnetworkdemobuild.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "zrx/db.h"

namespace {

using TrenchPipe = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

// The ground over the network, falling gently west to east.
double trenchDemoGround(const ZcGePoint2d& p) {
    return 100.0 - 0.01 * p.x;
}

// One run along one span of the network with that span's pipe.
TqRsNetTrenchSegment* trenchDemoRun(TqDbNetTrench& trench, TqDbNet& net, int span,
                                    double clearance) {
    ZcGePoint2d from, to;
    net.getPointAt(span, from);
    net.getPointAt(span + 1, to);
    TqDbSegmentInfo* info = net.segmentInfo(span);
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    TrenchPipe* pipe = run->addParams();
    pipe->setNetName(net.uniqueName());
    pipe->setStartVertexId(span);
    pipe->setEndVertexId(span + 1);
    pipe->setStartPipeCoordinate(ZcGePoint3d(from.x, from.y, info->zInStartOfSegment()));
    pipe->setEndPipeCoordinate(ZcGePoint3d(to.x, to.y, info->zInEndOfSegment()));
    pipe->setPipeDiameter(info->pipeDiam());
    pipe->setPipeInscription(dozuv::demoLine(L"Ø%.0f", info->pipeDiam() * 1000).c_str());
    pipe->setStartElevation(trenchDemoGround(from));
    pipe->setEndElevation(trenchDemoGround(to));
    pipe->setPouringHeight(0.1);
    pipe->setFilingUpHeight(0.2);
    pipe->setWorkZone(clearance);
    run->setDensity(1.8);
    // A backhoe of 0.5 m³ leaves 0.1 for digging by hand.
    run->setBucketType(TqDbNetTrench::kBucketBackhoe);
    run->setBucketVolume(0.5);
    return run;
}

// The runs' start sections side by side, each moved to its own place.
std::vector<tqheadless::RecordedPrimitive> trenchDemoSections(TqDbNetTrench& trench) {
    tqheadless::RecordingWorldDraw draw;
    double x = 0;
    for (int i = 0; i < trench.segmentNumber(); ++i) {
        ZcArray<void*> outlines;
        trench.segmentAt(i)->getStartSectionContours(outlines);
        std::unique_ptr<ZcDbPolyline> outline(
            static_cast<ZcDbPolyline*>(static_cast<ZcDbEntity*>(outlines[0])));
        ZcDbExtents box;
        if (outline->numVerts() == 0 || outline->getGeomExtents(box) != Zcad::eOk) continue;
        outline->transformBy(
            ZcGeMatrix3d::translation(ZcGeVector3d(x - box.minPoint().x, -box.minPoint().y, 0)));
        outline->setColorIndex(static_cast<std::uint16_t>(1 + i % 6));
        draw.drawEntity(outline.get());
        x += box.maxPoint().x - box.minPoint().x + 1.0;
    }
    return draw.primitives();
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvNetworkTrenchDemo) {
    // The sewer К1 with a well at every vertex, and a water pipe В1 laid
    // beside its first span.
    auto sewer = std::make_unique<TqDbNet>();
    auto water = std::make_unique<TqDbNet>();
    if (!networkDemoAddVertices(*sewer, {{0, 0}, {40, 0}, {70, 20}, {100, 20}}, 501) ||
        !networkDemoAddVertices(*water, {{10, 1.4}, {30, 1.4}}, 601)) {
        run.error = L"the networks' vertices could not be placed";
        return -1;
    }
    sewer->setUniqueName(L"К1");
    sewer->setTypeNet(L"Канализация");
    sewer->setIsPipe(1);
    sewer->setColorIndex(3);
    sewer->setDrawShaftDiamDefault(1.0);
    for (int span = 0; span < sewer->numSegments(); ++span) {
        TqDbSegmentInfo* pipe = sewer->segmentInfo(span);
        pipe->setTypePipe(L"ПП");
        pipe->setPipeDiam(0.4);
        pipe->setZInStartOfSegment(97.6 - 0.2 * span);
        pipe->setZInEndOfSegment(97.5 - 0.2 * span);
    }
    for (int i = 0; i < sewer->numVerts(); ++i) sewer->addShaft(i, TqDbVertex::kShaft);
    water->setUniqueName(L"В1");
    water->setTypeNet(L"Водопровод");
    water->setIsPipe(1);
    water->setColorIndex(5);
    water->segmentInfo(0)->setTypePipe(L"ПЭ");
    water->segmentInfo(0)->setPipeDiam(0.2);
    water->segmentInfo(0)->setZInStartOfSegment(98.3);
    water->segmentInfo(0)->setZInEndOfSegment(98.2);

    auto trench = std::make_unique<TqDbNetTrench>();
    for (int span = 0; span < sewer->numSegments(); ++span)
        trenchDemoRun(*trench, *sewer, span, 0.3);
    trenchDemoRun(*trench, *water, 0, 0.2);
    for (int i = 0; i < sewer->numVerts(); ++i) {
        ZcGePoint3d at;
        sewer->getPointAt(i, at);
        TqRsNetTrenchDitch* pit = trench->createNewDitch();
        pit->setNetName(sewer->uniqueName());
        pit->setShaftId(501 + i);
        pit->setShaftNumber(i + 1);
        pit->setShaftDiameter(1.0);
        pit->setShaftPosition(ZcGePoint3d(at.x, at.y, 0));
        pit->setShaftHeight(trenchDemoGround(ZcGePoint2d(at.x, at.y)) - (97.6 - 0.2 * i));
        pit->setSandBaseHeight(0.1);
        pit->setWorkZone(0.3);
        pit->setGrade(2.0);
        pit->setDensity(1.8);
    }
    // Runs must be calculated for their contours to meet; the water pipe's
    // run is then joined into the piece of the sewer's it lies beside.
    trench->calculate();
    const int before = trench->segmentNumber();
    trench->mergeSegments();
    trench->calculate();
    trench->updateDrawingEntities();
    run.report.push_back(dozuv::demoLine(L"  %d run(s) laid, %d after joining; %d pit(s)", before,
                                         trench->segmentNumber(), trench->ditchNumber()));

    using Run = TqRsNetTrenchSegment;
    const Run::PropertyType shown[] = {Run::kLength,
                                       Run::kStartHeight,
                                       Run::kEndHeight,
                                       Run::kMiddleSectionArea,
                                       Run::kTrenchVolume,
                                       Run::kPipesVolume,
                                       Run::kSandVolume,
                                       Run::kFilingUpVolume,
                                       Run::kManualDiggingVolume,
                                       Run::kExcessWeight};
    for (int i = 0; i < trench->segmentNumber(); ++i) {
        const Run* r = trench->segmentAt(i);
        CStringArray nets;
        r->getPropertyArray(Run::kNetNames, nets);
        std::wstring line = dozuv::demoLine(L"  run %d (", i + 1);
        for (int k = 0; k < nets.GetSize(); ++k)
            line += std::wstring(k ? L", " : L"") + static_cast<const wchar_t*>(nets[k]);
        line += L"):";
        for (Run::PropertyType type : shown) {
            CString text;
            r->getPropertyAsString(type, text);
            line += std::wstring(L" ") + static_cast<const wchar_t*>(Run::propertyName(type)) +
                    L" " + static_cast<const wchar_t*>(text) + L";";
        }
        run.report.push_back(line);
    }
    for (int i = 0; i < trench->ditchNumber(); ++i) {
        const TqRsNetTrenchDitch* pit = trench->ditchAt(i);
        run.report.push_back(dozuv::demoLine(
            L"  pit %d: excavation %.3f, well %.3f, sand %.3f, backfill %.3f, by hand %.3f", i + 1,
            pit->ditchVolume(), pit->shaftVolume(), pit->sandVolume(), pit->filingUpVolume(),
            pit->manualDiggingVolume()));
    }
    std::vector<tqheadless::RecordedPrimitive> sections = trenchDemoSections(*trench);

    ZcDbDatabase* db = run.db;
    if (!dozuv::demoAddAllToModelSpace(db, {sewer.release(), water.release(), trench.release()})) {
        run.error = L"an object could not be added to the drawing";
        return -1;
    }
    if (!dozuv::demoAddPicture(run.pictures, tqheadless::recordModelSpace(db), 1200, run.error) ||
        !dozuv::demoAddPicture(run.pictures, sections, 1200, run.error))
        return -1;
    return 3;  // the sewer, the water pipe and the trench
}
