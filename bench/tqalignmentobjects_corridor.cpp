// Drawing and filing plan corridors of 1e3 to 1e5 faces: one region along a
// straight of 100 with a surface strip 10 wide between its two boundaries,
// sampled ever more finely (n / 2 steps, two faces a step), and the two
// boundaries as strings. The drawing puts each
// face in the shell once, walks the boundaries once per slope stroke (a
// fixed count along the fixed plan) and clips the hatch's fixed number of
// pattern lines to the boundaries' loop; filing writes and reads each face
// once. So the time per face ("per face", and the fitted complexity) is
// meant to stay flat. Each run checks what it drew or read; the recording
// context is drawn into once before the timing, so that the time is the
// corridor's and not the growth of the recorder's list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqalignmentobjects/tqdbcorridor.h"
#include "tqalignmentobjects/tqdbcorridorstylepolyline.h"
#include "tqalignmentobjects/tqdbcorridorstyleset.h"
#include "tqalignmentobjects/tqdbcorridorstylesurface.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx.h"

namespace {

constexpr double kCorridorBenchLength = 100.0;
constexpr double kCorridorBenchStrokeStep = 1.5;  // output scale 1

struct CorridorBench {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId corridorId;
    int faces = 0;

    explicit CorridorBench(int n) {
        static const bool loaded = zcrxLoadModule(L"TqAlignmentObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
        auto* line = new TqDbCorridorStylePolyline();
        auto* surface = new TqDbCorridorStyleSurface();
        for (int i = 0; i < TqDbCorridorStyleSurface::kComponentCount; ++i)
            surface->displayStyle2dAt(i)->setVisible(true);
        surface->display2dHatchSurface()->setHatchName(L"LINES45");
        ZcDbObjectId lineId, surfaceId;
        db->addZcDbObject(lineId, line);
        line->close();
        db->addZcDbObject(surfaceId, surface);
        surface->close();

        auto* corridor = new TqDbCorridor();
        auto* region = new TqRsCorridorRegion(corridor);
        corridor->append(region);
        region->alignPlan().append(new TqRsPlanEntityTangent(0, 0, kCorridorBenchLength, 0));
        region->styleSet().polylineCodeNoCodes()->setObjectStyleId(lineId);
        region->styleSet().surfaceCodeNoCodes()->setObjectStyleId(surfaceId);
        const int steps = n / 2;
        ZcGePoint3dArray start, end;
        for (int i = 0; i <= steps; ++i) {
            const double x = -0.5 + (kCorridorBenchLength + 1.0) * i / steps;
            start.append(ZcGePoint3d(x, 5, 10));
            end.append(ZcGePoint3d(x, -5, 0));
        }
        auto* strip = new TqRsCorridorSurface();
        ZcGePoint3dArray points = start;
        points.append(end);
        strip->setCoordinate(points);
        ZcGeIntArray a, b, c;
        const int row = steps + 1;
        for (int i = 0; i < steps; ++i) {
            a.append(i), b.append(i + 1), c.append(row + i);
            a.append(i + 1), b.append(row + i + 1), c.append(row + i);
        }
        faces = a.length();
        strip->setFaceIndex(a, b, c);
        strip->setStartBoundary(ZcGePolyline3d(start));
        strip->setEndBoundary(ZcGePolyline3d(end));
        region->surfaceAppend(strip);
        for (const ZcGePoint3dArray* boundary : {&start, &end}) {
            auto* string = new TqRsCorridorPolyline();
            string->setPolyline(*boundary);
            ZcGePolyline3d segment(*boundary);
            ZcArray<ZcGePolyline3d*> segments;
            segments.append(&segment);
            string->setSegments(segments);
            region->polylineAppend(string);
        }
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
        ms->appendZcDbEntity(corridorId, corridor);
        corridor->close();
        ms->close();
    }
    ~CorridorBench() { zcDocManager->closeAll(); }
};

void perFace(benchmark::State& state, int faces) {
    state.SetComplexityN(faces);
    state.SetItemsProcessed(state.iterations() * faces);
    state.counters["per face"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * faces,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DrawCorridor(benchmark::State& state) {
    CorridorBench bench(static_cast<int>(state.range(0)));
    tqheadless::RecordingWorldDraw draw;
    draw.recordingContext().setDatabase(bench.doc->database());
    const std::size_t strokes =
        static_cast<std::size_t>(kCorridorBenchLength / kCorridorBenchStrokeStep) + 1;
    auto drawOnce = [&] {
        draw.clear();
        TqDbCorridor* corridor = nullptr;
        if (zcdbOpenObject(corridor, bench.corridorId, ZcDb::kForRead) != Zcad::eOk) return false;
        corridor->worldDraw(&draw);
        corridor->close();
        return true;
    };
    drawOnce();
    for (auto _ : state) {
        if (!drawOnce()) {
            state.SkipWithError("the corridor does not open");
            break;
        }
        std::size_t shells = 0, shellFaces = 0, twoPoint = 0;
        for (const tqheadless::RecordedPrimitive& p : draw.primitives()) {
            if (p.kind == tqheadless::RecordedPrimitive::Kind::kShell) {
                ++shells;
                shellFaces = p.faces.size();
            }
            twoPoint += p.marker == 2147483647 && p.depth == 0 && p.points.size() == 2;
        }
        // The strokes and the border's two closing lines.
        if (shells != 1 || shellFaces != 4u * bench.faces || twoPoint != strokes + 2) {
            state.SkipWithError("the corridor did not draw whole");
            break;
        }
    }
    perFace(state, bench.faces);
}

std::vector<std::uint8_t> corridorBenchBytes(const ZcDbObjectId& id) {
    TqDbCorridor* corridor = nullptr;
    ZcDbDwgFiler filer;
    if (zcdbOpenObject(corridor, id, ZcDb::kForRead) != Zcad::eOk) return {};
    corridor->dwgOutFields(&filer);
    corridor->close();
    return filer.takeBytes();
}

void BM_FileCorridor(benchmark::State& state) {
    CorridorBench bench(static_cast<int>(state.range(0)));
    const std::vector<std::uint8_t> bytes = corridorBenchBytes(bench.corridorId);
    for (auto _ : state) {
        if (corridorBenchBytes(bench.corridorId).size() != bytes.size()) {
            state.SkipWithError("the corridor filed otherwise");
            break;
        }
        ZcDbDwgFiler filer;
        filer.setBytes(bytes);
        TqDbCorridor read;
        if (read.dwgInFields(&filer) != Zcad::eOk || read.count() != 1) {
            state.SkipWithError("reading failed");
            break;
        }
        ZcGeIntArray a, b, c;
        read.at(0)->surfaceAt(0)->getFaceIndex(a, b, c);
        if (a.length() != bench.faces) {
            state.SkipWithError("the corridor read back is not the one written");
            break;
        }
    }
    perFace(state, bench.faces);
}

}  // namespace

BENCHMARK(BM_DrawCorridor)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_FileCorridor)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
