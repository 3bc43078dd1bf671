// The sketches a trench editor shows while the user sets a pit's or a run's
// parameters: the pit's dimensioned wire sketch around its well, and a
// run's three-dimensional preview near its start with its pipes, one of
// them highlighted, and the dimensions of their clearances, beddings and
// backfills; both seen from the south-west above.
#include <memory>
#include <string>
#include <vector>

#include "dozuvnetworkdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "zrx/db.h"

namespace {

using SketchPipe = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

// Draws the entities (deleting them), seen from the direction, into two
// pictures; the number of entities, -1 with the error set when a picture
// fails.
int trenchSketchPictures(ZcArray<void*>& entities, const ZcGeVector3d& dir,
                         std::vector<std::string>& pictures, std::wstring& error) {
    std::vector<tqheadless::RecordedPrimitive> recorded;
    for (void* p : entities) {
        std::unique_ptr<ZcDbEntity> entity(static_cast<ZcDbEntity*>(p));
        tqheadless::RecordingWorldDraw draw;
        draw.drawEntity(entity.get());
        // A pipe is a circle with a thickness along its normal: the picture
        // shows it as the tube the host shows.
        const ZcDbCircle* circle = ZcDbCircle::cast(entity.get());
        for (tqheadless::RecordedPrimitive prim : draw.primitives()) {
            if (circle) prim.traits.thickness = circle->thickness();
            recorded.push_back(std::move(prim));
        }
    }
    const std::vector<tqheadless::RecordedPrimitive> seen =
        dozuv::demoSeenFrom(dozuv::demoExtruded(recorded), dir);
    if (!dozuv::demoAddPicture(pictures, seen, 1000, error)) return -1;
    return entities.length();
}

SketchPipe* trenchSketchPipe(TqRsNetTrenchSegment* run, const ZcGePoint3d& from,
                             const ZcGePoint3d& to, double diameter, double clearance,
                             double bedding, double backfill) {
    SketchPipe* pipe = run->addParams();
    pipe->setStartPipeCoordinate(from);
    pipe->setEndPipeCoordinate(to);
    pipe->setPipeDiameter(diameter);
    pipe->setWorkZone(clearance);
    pipe->setPouringHeight(bedding);
    pipe->setFilingUpHeight(backfill);
    pipe->setStartElevation(100.0);
    pipe->setEndElevation(99.8);
    return pipe;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvNetworkTrenchSketchDemo) {
    auto trench = std::make_unique<TqDbNetTrench>();
    // A round well of 1 m, 2.1 m high, on 0.1 m of sand with 0.3 m to work
    // in, the sides sloping 1:2.
    TqRsNetTrenchDitch* pit = trench->createNewDitch();
    pit->setShaftDiameter(1.0);
    pit->setShaftHeight(2.1);
    pit->setSandBaseHeight(0.1);
    pit->setWorkZone(0.3);
    pit->setGrade(2.0);
    pit->calculate();
    // A sewer of 0.4 m and a water pipe of 0.2 m 1.2 m to its left, 30 m.
    TqRsNetTrenchSegment* piece = trench->createNewSegment();
    trenchSketchPipe(piece, {0, 0, 97.6}, {30, 0, 97.45}, 0.4, 0.3, 0.1, 0.2);
    trenchSketchPipe(piece, {0, 1.2, 98.2}, {30, 1.2, 98.05}, 0.2, 0.2, 0.1, 0.15);
    piece->calculate();

    const ZcGeVector3d dir = ZcGeVector3d(-1, -1, 0.8).normal();
    ZcArray<void*> pitSketch, runPreview;
    pit->getPreviewEntities(pitSketch);
    piece->getPreviewEntities(runPreview, 1, 1);
    int texts = 0;
    for (void* p : pitSketch) texts += ZcDbMText::cast(static_cast<ZcDbEntity*>(p)) ? 1 : 0;
    run.report.push_back(dozuv::demoLine(L"  pit sketch: %d entities, %d dimension labels",
                                         pitSketch.length(), texts));
    texts = 0;
    for (void* p : runPreview) texts += ZcDbMText::cast(static_cast<ZcDbEntity*>(p)) ? 1 : 0;
    run.report.push_back(dozuv::demoLine(
        L"  run preview from the start, pipe 2 highlighted: %d entities, %d dimension labels",
        runPreview.length(), texts));
    const int pitCount = trenchSketchPictures(pitSketch, dir, run.pictures, run.error);
    const int runCount = trenchSketchPictures(runPreview, dir, run.pictures, run.error);
    if (pitCount < 0 || runCount < 0) return -1;
    return pitCount + runCount;
}
