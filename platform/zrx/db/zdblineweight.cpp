/*
 * Checks lineweights against the sorted table of standard values and rounds other numbers to the
 * nearest entry.
 */
#include "zrx/db/zdblineweight.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// The standard weights, lightest first.
constexpr ZcDb::LineWeight kStandardLineWeights[] = {
    ZcDb::kLnWt000, ZcDb::kLnWt005, ZcDb::kLnWt009, ZcDb::kLnWt013, ZcDb::kLnWt015, ZcDb::kLnWt018,
    ZcDb::kLnWt020, ZcDb::kLnWt025, ZcDb::kLnWt030, ZcDb::kLnWt035, ZcDb::kLnWt040, ZcDb::kLnWt050,
    ZcDb::kLnWt053, ZcDb::kLnWt060, ZcDb::kLnWt070, ZcDb::kLnWt080, ZcDb::kLnWt090, ZcDb::kLnWt100,
    ZcDb::kLnWt106, ZcDb::kLnWt120, ZcDb::kLnWt140, ZcDb::kLnWt158, ZcDb::kLnWt200, ZcDb::kLnWt211};

}  // namespace

bool zcdbIsValidLineWeight(int weight) {
    if (weight == ZcDb::kLnWtByLayer || weight == ZcDb::kLnWtByBlock ||
        weight == ZcDb::kLnWtByLwDefault)
        return true;
    // The search covers the table only, which is why the three negative special values are tested
    // first.
    return std::find(std::begin(kStandardLineWeights), std::end(kStandardLineWeights), weight) !=
           std::end(kStandardLineWeights);
}

ZcDb::LineWeight zcdbGetNearestLineWeight(int weight) {
    // Must come before the lower clamp, or ByLayer (-1) would turn into 0.
    if (zcdbIsValidLineWeight(weight)) return static_cast<ZcDb::LineWeight>(weight);
    if (weight <= ZcDb::kLnWt000) return ZcDb::kLnWt000;
    if (weight >= ZcDb::kLnWt211) return ZcDb::kLnWt211;
    // The first standard weight above; the one below wins only when strictly nearer.
    const auto* above =
        std::upper_bound(std::begin(kStandardLineWeights), std::end(kStandardLineWeights), weight,
                         [](int w, ZcDb::LineWeight s) { return w < s; });
    // Both neighbours exist, because the clamps leave only weights strictly between 0 and 211.
    const ZcDb::LineWeight below = *(above - 1);
    // 32 lies between 30 and 35 and gives 30; 45 is halfway between 40 and 50 and gives 50.
    return weight - below < *above - weight ? below : *above;
}
