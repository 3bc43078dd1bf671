// A drawing load of the topographic data cache: every rule of "Topo" copied
// with its line type linked, every point sign copied. Rules of ten lines and
// as many signs; the time per rule should stay flat from 10 to 10^3 rules
// (each rule and link is filed once, without a walk over what is cached).
#include <benchmark/benchmark.h>

#include <string>

#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

constexpr int kCacheBenchLinesPerRule = 10;

// The sub-dictionary of "Topo" of that name, both made here.
ZcDbDictionary* cacheBenchDictionary(ZcDbDatabase& db, const wchar_t* name) {
    ZcDbDictionary* named = nullptr;
    if (db.getNamedObjectsDictionary(named, ZcDb::kForWrite) != Zcad::eOk) return nullptr;
    ZcDbObjectId topoId;
    if (named->getAt(TqTp::kTopoDictionary, topoId) != Zcad::eOk) {
        auto* topo = new ZcDbDictionary();
        named->setAt(TqTp::kTopoDictionary, topo, topoId);
        topo->close();
    }
    named->close();
    ZcDbDictionary* topo = nullptr;
    if (zcdbOpenObject(topo, topoId, ZcDb::kForWrite) != Zcad::eOk) return nullptr;
    auto* sub = new ZcDbDictionary();
    ZcDbObjectId subId;
    topo->setAt(name, sub, subId);
    topo->close();
    return sub;
}

ZcDbObjectId cacheBenchLinetype(ZcDbDatabase& db, const std::wstring& name) {
    ZcDbLinetypeTable* table = nullptr;
    if (db.getLinetypeTable(table, ZcDb::kForWrite) != Zcad::eOk) return ZcDbObjectId::kNull;
    auto* record = new ZcDbLinetypeTableRecord();
    record->setName(name.c_str());
    ZcDbObjectId id;
    if (table->add(id, record) == Zcad::eOk)
        record->close();
    else
        delete record;
    table->close();
    return id;
}

// `count` rules of ten offset lines, each with a line type of its own, and
// `count` signs of a few commands.
bool fillCacheBenchDrawing(ZcDbDatabase& db, int count) {
    ZcDbDictionary* rules = cacheBenchDictionary(db, TqTp::kRuleDictionary);
    if (!rules) return false;
    for (int i = 0; i < count; ++i) {
        const std::wstring name = L"Правило" + std::to_wstring(i);
        CTpDataRule payload;
        payload.SetName(name.c_str());
        auto* view = new CTpDataRuleView();
        view->SetLineCount(kCacheBenchLinesPerRule);
        for (int l = 0; l < kCacheBenchLinesPerRule; ++l) {
            view->GetLine(l)->SetOffset(0.25 * l);
            view->GetLine(l)->SetWidth(0.1);
        }
        payload.SetView(1, view);
        auto* rule = new TqDbRule(payload);
        rule->setLineTypeId(cacheBenchLinetype(db, L"TP_" + std::to_wstring(i)));
        ZcDbObjectId id;
        if (rules->setAt(name.c_str(), rule, id) != Zcad::eOk) {
            delete rule;
            rules->close();
            return false;
        }
        rule->close();
    }
    rules->close();
    ZcDbDictionary* signs = cacheBenchDictionary(db, TqTp::kSignDictionary);
    if (!signs) return false;
    for (int i = 0; i < count; ++i) {
        const std::wstring name = L"Знак" + std::to_wstring(i);
        CTpDataTrait payload;
        payload.SetName(name.c_str());
        payload.AddCommand(3, ZcGeDoubleArray{0.0, 0.5, 1.5});
        payload.AddCommand(1, ZcGeDoubleArray{0.25, -0.5});
        auto* sign = new TqDbTrait(payload);
        ZcDbObjectId id;
        if (signs->setAt(name.c_str(), sign, id) != Zcad::eOk) {
            delete sign;
            signs->close();
            return false;
        }
        sign->close();
    }
    signs->close();
    return true;
}

void DataCacheLoadRulesAndSigns(benchmark::State& state) {
    TqDbRule::rxInit();
    TqDbTrait::rxInit();
    const int count = static_cast<int>(state.range(0));
    ZcDbDatabase db;
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(&db);
    if (!fillCacheBenchDrawing(db, count)) {
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        state.SkipWithError("the drawing was not filled");
        return;
    }
    std::size_t rules = 0, signs = 0, links = 0;
    for (auto _ : state) {
        TqTcObDataCache cache;
        cache.LoadData(&db);
        const TqTcObDataCache::tagDocData* data = cache.docData(&db);
        rules = data ? data->rules.size() : 0;
        signs = data ? data->signs.size() : 0;
        links = data ? data->linetypeByRule.size() : 0;
        benchmark::DoNotOptimize(data);
    }
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    // Every rule and sign is cached and every rule is linked with its line type.
    const auto expected = static_cast<std::size_t>(count);
    if (rules != expected || signs != expected || links != expected)
        state.SkipWithError("the cache does not hold every rule, sign and link");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DataCacheLoadRulesAndSigns)->RangeMultiplier(10)->Range(10, 1000);

}  // namespace

BENCHMARK_MAIN();
