// Lookups in tree nodes: every module walks the object tree with at,
// isKeyExist and setAt on an existing key. The figure is the time per lookup
// in nodes of 1e2 to 1e4 entries, with keys of mixed case looked up in
// another case; it should stay flat (well under a microsecond at 1e4). The
// linear scan is the same search done entry by entry without the node's
// case-folded index, for comparison.
#include <benchmark/benchmark.h>

#include <vector>

#include "tqstyles/tqdbtreenode.h"
#include "zrx/db.h"

namespace {

CString keyOf(int i) {
    CString key;
    key.Format(L"Стиль трассы %d", i);
    return key;
}

// A node of n entries whose ids are distinct made-up values (the node never
// opens them for these operations), and the keys to look up in upper case.
struct Fixture {
    TqDbTreeNode node;
    std::vector<CString> lookups;
    std::vector<ZcDbObjectId> found;  // what each lookup finds
    std::vector<ZcDbObjectId> ids;
    explicit Fixture(int n) {
        for (int i = 0; i < n; ++i) {
            ZcDbObjectId id;
            id.setFromOldId(i + 1);
            ids.push_back(id);
            node.setAtReference(keyOf(i), id);
        }
        // A spread of positions, the last entry included.
        for (int k = 0; k < 64; ++k) {
            const int at = static_cast<int>((static_cast<long long>(k) * 7919 + n - 1) % n);
            CString key = keyOf(at);
            found.push_back(ids[std::size_t(at)]);
            key.MakeUpper();
            lookups.push_back(key);
        }
    }
};

void BM_TreeNodeAt(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    std::size_t k = 0;
    for (auto _ : state) {
        if (f.node.at(f.lookups[k]) != f.found[k])
            return state.SkipWithError("the key found another entry");
        k = (k + 1) % f.lookups.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeNodeAt)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TreeNodeIsKeyExist(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    std::size_t k = 0;
    for (auto _ : state) {
        if (!f.node.isKeyExist(f.lookups[k])) return state.SkipWithError("a key was not found");
        k = (k + 1) % f.lookups.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeNodeIsKeyExist)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TreeNodeSetAtExisting(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    std::size_t k = 0;
    for (auto _ : state) {
        if (f.node.setAt(f.lookups[k], f.found[k], false) < 0)
            return state.SkipWithError("an existing key was not set");
        k = (k + 1) % f.lookups.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeNodeSetAtExisting)->Arg(100)->Arg(1000)->Arg(10000);

void BM_LinearScanNoCase(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    ZcArray<CString> keys;
    f.node.getKeyArray(keys, false);
    std::size_t k = 0;
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < keys.length(); ++i)
            if (keys[i].CompareNoCase(f.lookups[k]) == 0) {
                found = i;
                break;
            }
        if (found < 0) return state.SkipWithError("the scan missed a key");
        k = (k + 1) % f.lookups.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinearScanNoCase)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
