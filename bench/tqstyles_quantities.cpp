// The quantity of every polyline of a drawing as report tables compute it:
// calculateValue over 1e2, 1e3 and 1e4 polylines of five vertices, by the
// attach-type rule (length times consumption) and through the expression
// "{Длина}*{Расход}", which builds and parses a one-expression storage on
// each call and reads the stored consumption through the quantity manager.
// The time per object should stay flat in the count, under 50 us with the
// expression.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdbquantitydatagroup.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbquantitystorage.h"
#include "tqstyles/tqdbstorage.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstglobals.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"

namespace {

void registerQuantityClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    TqDbStyleObject::rxInit();
    TqDbTreeNode::rxInit();
    TqDbStorage::rxInit();
    TqDbExpressionStorage::rxInit();
    TqDbQuantityDataRegistry::rxInit();
    TqDbQuantityDataGroup::rxInit();
    TqDbQuantityStorage::rxInit();
    zcrxBuildClassHierarchy();
}

// A drawing with the quantity part of the general tree, one definition
// "Арматура" (number 1, per metre, 0.5) and n polylines that carry it.
struct QuantityBench {
    ZcDbDatabase db;
    std::vector<ZcDbObjectId> polylines;

    explicit QuantityBench(int n) {
        registerQuantityClasses();
        zcdbHostApplicationServices()->setWorkingDatabase(&db);
        ZcDbObjectId rootId, stylesId, generalId, quantityId, registryId;
        {
            ZcDbObjectPointer<ZcDbDictionary> named(db.namedObjectsDictionaryId(), ZcDb::kForWrite);
            auto* root = new ZcDbDictionary();
            named->setAt(TqSt::g_strRootKey.GetString(), root, rootId);
            auto* styles = new TqDbTreeNode(L"Styles");
            root->setAt(TqSt::g_strStylesKey.GetString(), styles, stylesId);
            styles->close();
            root->close();
        }
        {
            ZcDbObjectPointer<TqDbTreeNode> styles(stylesId, ZcDb::kForWrite);
            generalId = styles->create(TqSt::g_strGeneralKey, L"ОБЩЕЕ", 0, false);
        }
        {
            ZcDbObjectPointer<TqDbTreeNode> general(generalId, ZcDb::kForWrite);
            quantityId = general->create(TqSt::g_strQuantityDataKey, L"Объемы", 0, false);
        }
        auto* registry = new TqDbQuantityDataRegistry();
        db.addZcDbObject(registryId, registry);
        registry->createStorage();
        TqRsQuantityDefinition* rebar =
            TqDbQuantityDataRegistry::createQuantity(L"Арматура", registry);
        rebar->setDefaultQuantityAttachType(TqSt::kQuantityAttachLength);
        rebar->setConsumption(TqSt::kQuantityAttachLength, 0.5);
        registry->updateStorage();
        registry->close();
        {
            ZcDbObjectPointer<TqDbTreeNode> quantity(quantityId, ZcDb::kForWrite);
            quantity->setAt(TqSt::g_strQuantityRegistryKey, registryId, true);
        }
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForWrite);
        for (int i = 0; i < n; ++i) {
            auto* p = new ZcDbPolyline();
            for (unsigned v = 0; v < 5; ++v)
                p->addVertexAt(v, ZcGePoint2d(i * 10.0 + v * 3.0, (v % 2) * 4.0));
            ZcDbObjectId id;
            ms->appendZcDbEntity(id, p);
            p->close();
            polylines.push_back(id);
        }
        ms.close();
        TqStQuantityDataManager* manager = TqStQuantityDataManager::instance();
        for (const ZcDbObjectId& id : polylines) manager->objectAppendProperty(id, 1, &db);
    }
};

QuantityBench& quantityBench(int n) {
    // The manager's reactor sits on the polylines: the manager must outlive
    // the drawings, so it is made before them and destroyed after them.
    TqStQuantityDataManager::instance();
    static std::map<int, std::unique_ptr<QuantityBench>> built;
    auto& slot = built[n];
    if (!slot) slot = std::make_unique<QuantityBench>(n);
    zcdbHostApplicationServices()->setWorkingDatabase(&slot->db);
    return *slot;
}

void runQuantityBench(benchmark::State& state, const wchar_t* expression) {
    QuantityBench& b = quantityBench(static_cast<int>(state.range(0)));
    TqRsQuantityValue value;
    TqStQuantityDataManager::instance()->getValue(b.polylines.front(), 1, value, &b.db);
    value.setExpression(expression);
    const double first = value.calculateValue(b.polylines.front(), 1, 1);
    // 0.5 per metre or 0.5 times the length: the same for both forms.
    if (!(first > 0.0)) state.SkipWithError("no quantity");
    COleVariant evaluated;
    if (*expression && !value.expressionValue(b.polylines.front(), 1, evaluated))
        state.SkipWithError("the expression does not evaluate");
    for (auto _ : state) {
        double sum = 0.0;
        for (const ZcDbObjectId& id : b.polylines) sum += value.calculateValue(id, 1, 1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_QuantityCalculateByAttachType(benchmark::State& state) {
    runQuantityBench(state, L"");
}

void BM_QuantityCalculateByExpression(benchmark::State& state) {
    runQuantityBench(state, L"{Длина}*{Расход}");
}

BENCHMARK(BM_QuantityCalculateByAttachType)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuantityCalculateByExpression)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
