// Expressions as labels and report tables use them: one evaluation of a
// parsed tree of about 20 nodes over two fields fetched through the value
// callback (should stay under 1 us), against parsing the same text anew.
#include <benchmark/benchmark.h>

#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqrsexpression.h"
#include "zrx/db.h"

namespace {

const wchar_t* const kBenchExpressionText =
    L"ЕСЛИ({a}>{b}, SQRT({a}*{a}+{b}*{b})/2, ROUND({b}-{a})+1) + MAX({a}, 3)*0.5";

int benchExpressionValue(const CString& name, COleVariant& value, const TqStValue*) {
    value = COleVariant(name.GetAt(0) == L'a' ? 12.5 : 7.25);
    return 1;
}

struct ExpressionBench {
    TqDbExpressionStorage storage;
    TqRsExpression* expression = nullptr;
    ExpressionBench() {
        storage.propertyAppend(L"a");
        storage.propertyAppend(L"b");
        storage.setExpressionGetValueFunc(&benchExpressionValue);
        expression = storage.append(L"Bench");
        expression->setExpression(kBenchExpressionText);
    }
};

void BM_ExpressionEvaluateParsed(benchmark::State& state) {
    ExpressionBench bench;
    double value = 0.0;
    if (!bench.expression->getValue(value)) state.SkipWithError("does not evaluate");
    for (auto _ : state) {
        bench.expression->getValue(value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_ExpressionEvaluateParsed);

void BM_ExpressionParse(benchmark::State& state) {
    ExpressionBench bench;
    for (auto _ : state) {
        if (!bench.expression->isValid(nullptr))
            return state.SkipWithError("the expression does not parse");
    }
}
BENCHMARK(BM_ExpressionParse);

}  // namespace

BENCHMARK_MAIN();
