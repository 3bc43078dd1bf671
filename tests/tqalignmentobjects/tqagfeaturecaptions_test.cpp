/*
 * Pins the caption tables behind labels, statements and the style tree to fixed Russian texts and
 * sizes. The feature tests go from the numbered groups to the list built for each label kind, and
 * then to the wider set of names a kind accepts. The remaining tests read statement columns, error
 * letters, location codes, DXF names and node captions. They only read tables and share no state,
 * so they need no fixture and no particular order.
 */
#include "tqalignmentobjects/tqagfeaturecaptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagstylemanager.h"

namespace {

// Copies the texts into standard strings so that sets, std::find and == compare them by content;
// an empty array gives an empty vector.
std::vector<std::wstring> captionsOf(const ZcArray<CString>& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.length(); ++i) out.emplace_back(list[i].GetString());
    return out;
}

// Groups are numbered from 1 while the array starts at 0, so group 1 is checked against 9 and
// group 16 against 7. The numbers just outside the range, 0 and 17, must give a count of 0.
TEST(FeatureCaptions, TheSixteenGroupsHaveTheirSizes) {
    const int sizes[TqAg::kFeatureGroupCount] = {9,  8,  6, 2, 6, 19, 21, 18,
                                                 21, 18, 2, 5, 9, 22, 19, 7};
    int total = 0;
    for (int g = 1; g <= TqAg::kFeatureGroupCount; ++g) {
        EXPECT_EQ(TqAg::featureGroup(g).count, sizes[g - 1]) << g;
        total += TqAg::featureGroup(g).count;
    }
    EXPECT_EQ(total, 192);
    EXPECT_EQ(TqAg::featureGroup(0).count, 0);
    EXPECT_EQ(TqAg::featureGroup(17).count, 0);
}

// Matching is exact down to a letter and its case. The accepted spelling is "Растояние" with one
// "с", and "Начала" rather than "Начало", so changing a stored caption changes which names are
// recognised.
TEST(FeatureCaptions, ANameOneLetterAwayFromACaptionMatchesNoFeatureOfAnyList) {
    for (int kind = 0; kind < TqAg::kFeatureListKindCount; ++kind) {
        EXPECT_FALSE(TqAg::isFeatureName(kind, L"Расстояние до точки начала")) << kind;
        EXPECT_FALSE(TqAg::isFeatureName(kind, L"Клотоида 1 - Начало - Радиус")) << kind;
        EXPECT_FALSE(TqAg::isFeatureName(kind, L"значение пикета")) << kind;
    }
    EXPECT_TRUE(TqAg::isFeatureName(TqAg::kFeaturesStationEquation, L"Растояние до точки начала"));
    EXPECT_TRUE(TqAg::isFeatureName(TqAg::kFeaturesPI, L"Клотоида 1 - Начала - Радиус"));
}

// Each size is written as a sum of the parts the list is joined from: the PI list has 2 + 4 + 8 +
// 20 + 18 + 21 + 18 = 91 captions, and the generator PI list has 89 because it lacks the leading
// 2.
TEST(FeatureCaptions, EachLabelKindsListIsBuiltFromItsGroups) {
    struct Case {
        int kind;
        int size;
        const wchar_t* first;
        const wchar_t* last;
    };
    const Case cases[] = {
        {TqAg::kFeaturesStation, 6 + 8, L"Номер километра",
         L"Разность отметок Профиль 2 - Профиль 1"},
        {TqAg::kFeaturesPI, 2 + 4 + 8 + 20 + 18 + 21 + 18, L"Название точки",
         L"Клотоида 2 - ВУ - Север"},
        {TqAg::kFeaturesGeneratorPI, 4 + 8 + 20 + 18 + 21 + 18, L"Название трассы",
         L"Клотоида 2 - ВУ - Север"},
        {TqAg::kFeaturesStationEquation, 5, L"Номер пикета начала", L"Длина пикета"},
        {TqAg::kFeaturesProfileVGP, 5 + 6, L"Значение пикета", L"Уклон Профиля 2"},
        {TqAg::kFeaturesProfilePVI, 5 + 19, L"Значение пикета", L"Биссектриса"},
        {TqAg::kFeaturesStationOffset, 2 + 8 + 8 + 6, L"Название точки",
         L"Сегмент Профиля 2 - Радиус для кривой"},
        {TqAg::kFeaturesPointOn, 2 + 7 + 8 + 6 + 6, L"Название точки",
         L"Другая трасса - Перпендикуляр"},
        {TqAg::kFeaturesTangent, 9, L"Номер прямой", L"Конец - Север"},
        {TqAg::kFeaturesCurve, 22 + 16, L"Номер кривой", L"ВУ - Биссектриса"},
        {TqAg::kFeaturesSpiral, 19, L"Номер клотоиды", L"ВУ - Север"},
        {TqAg::kFeaturesBreak, 7, L"Номер излома", L"Конечное направление"},
    };
    for (const Case& c : cases) {
        const std::vector<std::wstring> list = captionsOf(TqAg::featureCaptions(c.kind));
        // This must stop the test on a mismatch, because front() and back() below are undefined on
        // an empty list.
        ASSERT_EQ(static_cast<int>(list.size()), c.size) << c.kind;
        EXPECT_EQ(list.front(), c.first) << c.kind;
        EXPECT_EQ(list.back(), c.last) << c.kind;
        // A set drops repeats, so equal sizes mean that no caption occurs twice.
        EXPECT_EQ(std::set<std::wstring>(list.begin(), list.end()).size(), list.size())
            << "no caption twice in kind " << c.kind;
    }
    // The count is one past the last valid kind, and such a kind yields an empty list.
    EXPECT_TRUE(TqAg::featureCaptions(TqAg::kFeatureListKindCount).isEmpty());
}

// A kind can recognise more names than its list shows. For example, "ВУ - Тангенс" is answered but
// not offered for the generator PI, and is neither for the plain PI, so the two answers have to be
// checked separately for each kind.
TEST(FeatureCaptions, FurtherNamesAreAnsweredButNotOffered) {
    struct Case {
        int kind;
        const wchar_t* name;
        bool answered, offered;
    };
    const Case cases[] = {
        {TqAg::kFeaturesTangent, L"Полная длина", true, false},
        {TqAg::kFeaturesTangent, L"Конец полной прямой - Север", true, false},
        {TqAg::kFeaturesCurve, L"Угол поворота", true, false},
        {TqAg::kFeaturesCurve, L"ВУ кривой - Угол поворота", true, false},
        {TqAg::kFeaturesSpiral, L"Угол поворота", true, true},
        {TqAg::kFeaturesBreak, L"Угол поворота", true, true},
        {TqAg::kFeaturesGeneratorPI, L"ВУ - Тангенс", true, false},
        {TqAg::kFeaturesPI, L"ВУ - Тангенс", false, false},
        {TqAg::kFeaturesStationEquation, L"Растояние точки конца", true, false},
        {TqAg::kFeaturesGeneratorPI, L"Название точки", false, false},
        {TqAg::kFeaturesPI, L"Название точки", true, true},
        {TqAg::kFeaturesSpiral, L"Полная длина", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TqAg::isFeatureName(c.kind, c.name), c.answered) << c.kind;
        const std::vector<std::wstring> list = captionsOf(TqAg::featureCaptions(c.kind));
        EXPECT_EQ(std::find(list.begin(), list.end(), c.name) != list.end(), c.offered) << c.kind;
    }
}

TEST(FeatureCaptions, StatementsOfferTheirCaptionsAndDefaultColumns) {
    // Each pair holds the number of captions and then of default columns, indexed by statement
    // kind. The last kind has 2 captions but 12 default columns, so default columns are not simply
    // a selection from the captions.
    const int sizes[][2] = {{17, 9}, {14, 14}, {28, 13}, {2, 12}};
    for (int kind = 0; kind < TqAg::kStatementKindCount; ++kind) {
        EXPECT_EQ(TqAg::statementCaptions(kind).length(), sizes[kind][0]) << kind;
        EXPECT_EQ(TqAg::statementDefaultColumns(kind).length(), sizes[kind][1]) << kind;
        EXPECT_EQ(TqAg::statementCaptions(kind)[0], CString(L"Номер строки"));
    }
    EXPECT_EQ(TqAg::statementDefaultColumns(TqAg::kStatementAlongPoint)[4],
              CString(L"Расстояние вправо"));
    EXPECT_TRUE(TqAg::statementCaptions(4).isEmpty());
    EXPECT_EQ(TqAgStyleManager::s_statementCaptions[3], CString(L"Объекты вдоль трассы"));
}

TEST(ModuleTexts, MarkersLettersAndLocationsAreTheStoredOnes) {
    EXPECT_EQ(TqAg::g_strDefaultDescription, CString(L"%def%"));
    // Two error kinds share the letter "У", so a letter alone does not tell which of them
    // occurred.
    EXPECT_EQ(TqAg::g_strErrorLetters[2], TqAg::g_strErrorLetters[3]);
    EXPECT_EQ(TqAg::g_strErrorLetters[2], CString(L"У"));
    const wchar_t* letters[] = {L"+", L"Г", L"У", L"У", L"Р", L"Д", L"?"};
    for (int k = 0; k < TqAg::kErrorLetterCount; ++k)
        EXPECT_EQ(TqAg::g_strErrorLetters[k], CString(letters[k])) << k;
    // The set ignores table order and repeats; it checks only which codes occur.
    std::set<int> codes;
    for (const TqAg::Location& location : TqAg::g_locations) codes.insert(location.code);
    EXPECT_EQ(codes, (std::set<int>{10, 11, 20, 21, 30, 31, 32, 40, 50}));
    EXPECT_STREQ(TqAg::objectDxfName(TqAg::kObjectAlignment), L"TQDBALIGNMENT");
    EXPECT_STREQ(TqAg::objectDxfName(TqAg::kObjectSectionViewLabel), L"TQDBSECTIONVIEWLABEL");
    // An object kind without a DXF name gives a null pointer, as does an index below the range, so
    // callers must test the result before using it as a string.
    EXPECT_EQ(TqAg::objectDxfName(TqAg::kObjectTableAlignmentEntity), nullptr);
    EXPECT_EQ(TqAg::objectDxfName(-1), nullptr);
}

// Captions are looked up by the key's exact text; a key without a caption, or one differing only
// in case, gives an empty string.
TEST(ModuleTexts, StyleTreeNodesHaveTheirCaptions) {
    EXPECT_EQ(TqAgStyleManager::kNodeKey_Module_Root, CString(L"Alignments_Root"));
    EXPECT_EQ(TqAgStyleManager::nodeCaption(TqAgStyleManager::kNodeKey_Module_Root),
              CString(L"ТРАССЫ"));
    EXPECT_EQ(TqAgStyleManager::nodeCaption(L"Alignment_Label_Profile_PVI"),
              CString(L"Профиль - Уклоноуказатель"));
    EXPECT_TRUE(TqAgStyleManager::nodeCaption(L"Alignment_Settings").IsEmpty());
    EXPECT_TRUE(TqAgStyleManager::nodeCaption(L"alignment_label_pi").IsEmpty())
        << "keys are compared exactly";
}

}  // namespace
