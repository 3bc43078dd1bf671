// The design check of profiles of 1e3 to 1e4 PVIs (grades of ±0.01 between
// PVIs 100 apart, a parabolic curve of 40 at every inner PVI) against the
// default rules of the design-check band style, combining per PVI. The
// check walks the PVIs once and the profile's elements once: the time per
// PVI is meant to stay flat. Every run checks its answer: each inner PVI
// breaks three rules (one combined result), every tangent is too short, the
// last PVI's grade is too steep, and each curve has one flat zone at its top.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

struct CheckBench {
    ZcApDocument* doc = nullptr;
    ZcDbObjectId alignmentId;
    std::map<int, ZcDbObjectId> profiles;

    CheckBench() {
        static const bool loaded = zcrxLoadModule(L"TqProfileObjects23.zrx", false);
        (void)loaded;
        zcDocManager->newDocument(doc);
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        db->disableUndoRecording(true);
        auto* alignment = new TqDbAlignment();
        alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 2e6, 0));
        alignmentId = append(alignment);
    }
    ~CheckBench() { zcDocManager->closeAll(); }

    ZcDbObjectId append(ZcDbEntity* entity) {
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, doc->database()->modelSpaceId(), ZcDb::kForWrite);
        ZcDbObjectId id;
        ms->appendZcDbEntity(id, entity);
        entity->close();
        ms->close();
        return id;
    }
    ZcDbObjectId profileOf(int n) {
        ZcDbObjectId& id = profiles[n];
        if (!id.isNull()) return id;
        auto* profile = new TqDbProfile();
        for (int i = 0; i < n; ++i) profile->pviAppend(100.0 * i, 100.0 + (i % 2 ? 1.0 : 0.0));
        for (int i = 1; i + 1 < n; ++i)
            profile->pviAt(i)->setCurve(TqRsProfilePVI::kCurveParabolic,
                                        TqRsProfilePVI::kConditionLengthProjection, 40.0, 0.0, 0.0);
        profile->setAlignmentId(alignmentId);
        id = append(profile);
        return id;
    }
};

CheckBench& bench() {
    static CheckBench b;
    return b;
}

void BM_ValidateProfile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const ZcDbObjectId id = bench().profileOf(n);
    TqDbProfileViewBandStyleError rules;
    ZcArray<std::int32_t> codes;
    ZcGeDoubleArray stations;
    ZcArray<CString> messages;
    ZcGePoint2dArray regions;
    ZcArray<CString> regionMessages;
    for (auto _ : state) {
        TqDbProfile* profile = nullptr;
        if (zcdbOpenObject(profile, id, ZcDb::kForRead) != Zcad::eOk)
            return state.SkipWithError("the profile did not open");
        rules.validateProfile(profile, codes, stations, messages, true, regions, regionMessages);
        profile->close();
        if (codes.length() != 2 * n - 2 || regions.length() != n - 2 ||
            codes[0] != TqDbProfileViewBandStyleError::kErrorLength ||
            codes[1] != TqDbProfileViewBandStyleError::kErrorSeveral)
            return state.SkipWithError("the findings are not those of the profile");
        benchmark::DoNotOptimize(codes.length());
    }
    state.SetComplexityN(n);
    state.counters["per PVI"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ValidateProfile)->Arg(1000)->Arg(3000)->Arg(10000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
