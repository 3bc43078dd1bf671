// Applying one assembly at 200 stations: twelve subassemblies, each hung on
// point 1 of the one before, with one more that hangs on a point nobody
// makes and so is asked once in every pass ("passes per station"). In the
// forward order a station takes one computing pass and one empty one; in
// the reverse order every pass computes one subassembly, so the passes and
// the time grow with the chain. Each run checks that every subassembly of
// the chain was computed at the expected place.
#include <benchmark/benchmark.h>

#include <vector>

#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx.h"

namespace {

constexpr int kChain = 12;
constexpr int kStations = 200;

// One point 1 unit right and 0.02 down from its base.
class StepRight : public TqCrSubassembly {
public:
    explicit StepRight(const CString& name) : m_name(name) {}
    bool calculate(TqCrCalculatedState& state) override {
        state.clearPointsShapesLinks();
        const ZcGePoint2d base = state.subassemblyBasePoint();
        return state.addPoint(base.x + 1.0, base.y - 0.02, 1, ZcArray<CString>()) != nullptr;
    }
    bool canBeCalculatedWithoutBaseSubassembly(const TqCrCalculatedState&) const override {
        ++probes;
        return false;
    }
    CString className() const override { return m_name; }
    mutable long probes = 0;

private:
    CString m_name;
};

struct AppliedBench {
    ZcApDocument* doc = nullptr;
    std::vector<ZcDbObjectId> chain;
    ZcDbObjectId probeId;
    StepRight* probe = nullptr;
    TqDbAssembly assembly;

    explicit AppliedBench(bool reverse) {
        static const bool loaded = zcrxLoadModule(L"TqCorridorObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
        tqcrUnregisterSubassemblyBaseClasses();
        for (int i = 0; i < kChain; ++i) {
            CString name;
            name.Format(L"Step%d", i);
            tqcrRegisterSubassemblyBaseClass(new StepRight(name));
            auto* sub = new TqDbSubassembly();
            sub->setSubassemblyBaseClassName(name);
            TqDbSubassembly::BasePointLink link;
            if (i > 0) link.baseSubassemblyId = chain.back();
            link.pointNumber = 1;
            sub->setBasePointLink(link);
            ZcDbObjectId id;
            db->addZcDbObject(id, sub);
            sub->close();
            chain.push_back(id);
        }
        probe = new StepRight(L"Probe");
        tqcrRegisterSubassemblyBaseClass(probe);
        auto* sub = new TqDbSubassembly();
        sub->setSubassemblyBaseClassName(L"Probe");
        TqDbSubassembly::BasePointLink link;
        link.baseSubassemblyId = chain.front();
        link.pointNumber = 7;
        sub->setBasePointLink(link);
        db->addZcDbObject(probeId, sub);
        sub->close();

        auto* group = new TqRsAssemblyGroup();
        for (int i = 0; i < kChain; ++i)
            group->addSubassemblyId(chain[reverse ? kChain - 1 - i : i]);
        group->addSubassemblyId(probeId);
        TqRsAssemblyOffset offset(0, ZcGePoint2d(0, 0), L"");
        offset.addGroup(group);
        ZcDbDwgFiler filer;
        assembly.TqDbStyleEntity::dwgOutFields(&filer);
        filer.writeUInt32(2);
        filer.writeHardPointerId(ZcDbHardPointerId());
        filer.writeHardPointerId(ZcDbHardPointerId());
        filer.writePoint2d(ZcGePoint2d(0, 0));
        filer.writeInt32(1);
        offset.dwgOutFields(&filer);
        filer.rewind();
        assembly.dwgInFields(&filer);
    }
    ~AppliedBench() {
        tqcrUnregisterSubassemblyBaseClasses();
        zcDocManager->closeAll();
    }
};

void BM_ApplyAssemblyAtStations(benchmark::State& state) {
    const bool reverse = state.range(0) != 0;
    AppliedBench bench(reverse);
    std::vector<TqRsAppliedAssembly> stations(kStations);
    for (int i = 0; i < kStations; ++i) {
        stations[i].setDbAssembly(&bench.assembly);
        stations[i].setStation(i * 10.0);
    }
    long runs = 0;
    bench.probe->probes = 0;
    for (auto _ : state) {
        for (TqRsAppliedAssembly& applied : stations) {
            applied.openSubassemblies();
            if (!applied.create({})) state.SkipWithError("not created");
            applied.closeSubassemblies();
            ++runs;
        }
        // The last of the chain sits kChain steps out.
        const TqRsAppliedSubassembly* last = stations.back().appliedSubassembly(bench.chain.back());
        const TqRsCorridorPoint* point = last ? last->pointByNumber(1) : nullptr;
        if (!point || point->offset() != kChain * 1.0) state.SkipWithError("wrong result");
    }
    state.counters["passes per station"] =
        runs ? static_cast<double>(bench.probe->probes) / static_cast<double>(runs) : 0.0;
    state.counters["stations"] =
        benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ApplyAssemblyAtStations)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("reverse")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
