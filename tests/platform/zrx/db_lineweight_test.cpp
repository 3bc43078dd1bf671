// Lineweights as numbers: the valid ones and the nearest standard weight.
#include <gtest/gtest.h>

#include "zrx/db/zdblineweight.h"

namespace {

TEST(ZcdbLineWeight, OnlyStandardWeightsAndTheThreeSpecialOnesAreValid) {
    for (int weight : {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                       70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3})
        EXPECT_TRUE(zcdbIsValidLineWeight(weight)) << weight;
    for (int weight : {1, 24, 26, 36, 210, 212, 1000, -4, -100})
        EXPECT_FALSE(zcdbIsValidLineWeight(weight)) << weight;
}

TEST(ZcdbLineWeight, NearestStandardWeight) {
    struct Case {
        int weight;
        ZcDb::LineWeight nearest;
    };
    const Case cases[] = {
        {25, ZcDb::kLnWt025},  {-1, ZcDb::kLnWtByLayer}, {-3, ZcDb::kLnWtByLwDefault},
        {24, ZcDb::kLnWt025},  {22, ZcDb::kLnWt020},     {28, ZcDb::kLnWt030},
        {2, ZcDb::kLnWt000},   {3, ZcDb::kLnWt005},      {7, ZcDb::kLnWt009},  // 7 is halfway
        {209, ZcDb::kLnWt211}, {205, ZcDb::kLnWt200},    {500, ZcDb::kLnWt211},
        {-4, ZcDb::kLnWt000},  {-1000, ZcDb::kLnWt000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zcdbGetNearestLineWeight(c.weight), c.nearest) << c.weight;
}

}  // namespace
