// The module's texts as label styles and drawings store them: compared
// exactly, so they are checked to the character.
#include "tqsectionobjects/tqscglobals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The second name carries five leading spaces as part of the text. Kinds outside 0 to 3 give an
// empty string, not null, which this comparison would tell apart; the closing loop can therefore
// index the first character of the valid names.
TEST(SectionTexts, GeneratorNamesByKindAndTheSecondIndented) {
    EXPECT_STREQ(TqSc::generatorName(0), L"Главные смещения");
    EXPECT_STREQ(TqSc::generatorName(1), L"     Вспомогательные смещения");
    EXPECT_STREQ(TqSc::generatorName(2), L"Точки перелома сечения");
    EXPECT_STREQ(TqSc::generatorName(3), L"Прямые");
    EXPECT_STREQ(TqSc::generatorName(4), L"");
    EXPECT_STREQ(TqSc::generatorName(-1), L"");
    for (int kind : {0, 2, 3}) EXPECT_NE(TqSc::generatorName(kind)[0], L' ') << kind;
}

// Each entry's flag must agree with its old name: set exactly when the name lacks the code prefix.
TEST(SectionTexts, BandStylesTakeOnlyTheElevationRepairs) {
    int elevation = 0;
    for (const TqSc::FeatureRepair& repair : TqSc::kFeatureRepairs) {
        const std::wstring oldName = repair.oldName;
        // The code names are not elevations: a band style keeps them.
        EXPECT_EQ(repair.elevation, oldName.find(L"Код ") == std::wstring::npos) << oldName;
        elevation += repair.elevation ? 1 : 0;
    }
    // The loop alone would also pass on an empty table or one that lost entries; the fixed count
    // of 4 rules that out.
    EXPECT_EQ(elevation, 4);
    EXPECT_STREQ(TqSc::kFeatureRepairs[0].newName, L"Название Сечения 1");
}

TEST(SectionTexts, TheGroupOfAllLinesAndTheLineFeatures) {
    EXPECT_STREQ(TqSc::kAllLinesGroupName, L"<ВСЕ ЛИНИИ>");
    EXPECT_STREQ(TqSc::kFeatureLineStation, L"Пикет линии сечения");
    EXPECT_STREQ(TqSc::kFeatureNextCounter, L"Следующий счетчик");
    EXPECT_STREQ(TqSc::kFeatureAlignmentName, L"Название трассы");
}

// The valid types end at 13, so 14 and -1 test both sides of the range and must give an empty
// string.
TEST(SectionTexts, ProjectedObjectsAreNamedByTheirType) {
    EXPECT_STREQ(TqSc::projectedObjectName(3), L"2Д полилиния");
    EXPECT_STREQ(TqSc::projectedObjectName(4), L"3Д полилиня");
    EXPECT_STREQ(TqSc::projectedObjectName(0), L"Пользовательский");
    EXPECT_STREQ(TqSc::projectedObjectName(13), L"Инженерная сеть");
    EXPECT_STREQ(TqSc::projectedObjectName(14), L"");
    EXPECT_STREQ(TqSc::projectedObjectName(-1), L"");
}

}  // namespace
