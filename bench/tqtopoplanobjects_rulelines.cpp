// A topographic line drawn by its rule: a dash of 2, a gap and a round
// point sign repeated along a zigzag of n segments of 10. The time per
// segment should stay flat from 10^3 to 10^5 segments (each segment is
// walked once and every piece is chained once).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "headless/recordingworlddraw.h"
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/ap.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx.h"

namespace {

// Files the object under the key of the sub-dictionary of "Topo".
ZcDbObjectId ruleBenchFile(ZcDbDatabase* db, const wchar_t* dictionary, const wchar_t* key,
                           ZcDbObject* object) {
    ZcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, ZcDb::kForWrite) != Zcad::eOk) return {};
    ZcDbObjectId topoId;
    if (named->getAt(TqTp::kTopoDictionary, topoId) != Zcad::eOk) {
        auto* topo = new ZcDbDictionary();
        named->setAt(TqTp::kTopoDictionary, topo, topoId);
        topo->close();
    }
    named->close();
    ZcDbDictionary* topo = nullptr;
    if (zcdbOpenObject(topo, topoId, ZcDb::kForWrite) != Zcad::eOk) return {};
    ZcDbObjectId subId;
    if (topo->getAt(dictionary, subId) != Zcad::eOk) {
        auto* sub = new ZcDbDictionary();
        topo->setAt(dictionary, sub, subId);
        sub->close();
    }
    topo->close();
    ZcDbDictionary* sub = nullptr;
    if (zcdbOpenObject(sub, subId, ZcDb::kForWrite) != Zcad::eOk) return {};
    ZcDbObjectId id;
    sub->setAt(key, object, id);
    object->close();
    sub->close();
    return id;
}

// The module, a drawing and the rule, made once.
ZcDbObjectId ruleBenchRule() {
    static const ZcDbObjectId rule = [] {
        ZcApDocument* doc = nullptr;
        if (!zcrxLoadModule(L"TqTopoPlanObjects23.zrx", false) ||
            zcDocManager->newDocument(doc) != Zcad::eOk)
            return ZcDbObjectId();
        ZcDbDatabase* db = doc->database();
        zcdbHostApplicationServices()->setWorkingDatabase(db);
        CTpDataTrait round;
        round.SetName(L"Круг");
        round.AddCommand(3, ZcGeDoubleArray{0.0, 0.0, 0.5});
        round.AddCommand(14, ZcGeDoubleArray{0.0, 0.0, 0.5});
        const ZcDbObjectId sign =
            ruleBenchFile(db, TqTp::kSignDictionary, L"Круг", new TqDbTrait(round));
        CTpDataRule payload;
        payload.SetName(L"Знаки");
        auto* view = new CTpDataRuleView();
        view->SetLineCount(1);
        CTpDataRuleLine* line = view->GetLine(0);
        line->SetWidth(0.1);
        CTpDataRuleSign* dash = new CTpDataRuleSign(2.0, CTpDataRuleSign::kDash);
        line->AddSubObject(dash);
        CTpDataRuleSign* gap = new CTpDataRuleSign(-0.5, CTpDataRuleSign::kDash);
        line->AddSubObject(gap);
        auto* element = new CTpDataRuleSign(L"Круг", 1.0, 0.0, 0.0, 0.0, 0);
        element->SetID(sign);
        line->AddSubObject(element);
        payload.SetView(1, view);
        // No limit on the pieces: the whole line is drawn by its rule.
        TqTcObDataCache* cache = tqtcGetObjectApp()->dataCache();
        TqTcObDataCache::tagPolylineParamOptions options;
        cache->getOptionsPolylineParam(options);
        options.nCountSubObj = 100000000;
        cache->setOptionsPolylineParam(options);
        return ruleBenchFile(db, TqTp::kRuleDictionary, L"Знаки", new TqDbRule(payload));
    }();
    return rule;
}

// The line of n segments in the drawing's model space (a sign draws only
// for an entity of a drawing).
ZcDbObjectId ruleBenchLine(int n) {
    static std::map<int, ZcDbObjectId> made;
    ZcDbObjectId& id = made[n];
    if (id.isNull()) {
        auto* line = new TqDb3dPolylineParam(ruleBenchRule());
        for (int i = 0; i <= n; ++i) line->addVertexAt(i, ZcGePoint3d(8.0 * i, (i % 2) * 6.0, 0.0));
        ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
        ZcDbBlockTableRecord* space = nullptr;
        if (!db || zcdbOpenObject(space, db->currentSpaceId(), ZcDb::kForWrite) != Zcad::eOk) {
            delete line;
            return id;
        }
        if (space->appendZcDbEntity(id, line) == Zcad::eOk)
            line->close();
        else
            delete line;
        space->close();
    }
    return id;
}

void BM_DrawByRule(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    if (ruleBenchRule().isNull()) {
        state.SkipWithError("the module or its rule could not be made");
        return;
    }
    ZcDbObjectPointer<TqDb3dPolylineParam> line(ruleBenchLine(n), ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) {
        state.SkipWithError("the line could not be added to the drawing");
        return;
    }
    for (auto _ : state) {
        tqheadless::RecordingWorldDraw draw;
        draw.drawEntity(line.object());
        state.PauseTiming();
        // Each segment of 10 holds strokes and at least two signs (closed
        // circles of the sign drawer).
        std::size_t pieces = 0, signs = 0;
        for (const auto& p : draw.ofKind(tqheadless::RecordedPrimitive::Kind::kPline))
            ++(p.closed ? signs : pieces);
        signs += draw.count(tqheadless::RecordedPrimitive::Kind::kCircle);
        const bool ok =
            pieces >= static_cast<std::size_t>(n) && signs >= static_cast<std::size_t>(2 * n);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the line was not drawn whole by its rule");
            break;
        }
    }
    state.SetComplexityN(n);
    state.counters["per segment"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_DrawByRule)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
