// Names: taken names, the next free name, numbered suffixes, alphabetical
// and natural sorts with their companion arrays, property texts.
#include "tqstyles/tqstnames.h"

#include <vector>

#include "tqstyles/tqdbtreenode.h"
#include "tqstylestesting.h"

namespace {

using tqstylestest::Drawing;
using tqstylestest::TestStyle;

// Builds the array type the sorts work on, keeping the order of the list, so a test can spell out
// its unsorted input in one line.
ZcArray<CString> namesOf(std::initializer_list<const wchar_t*> texts) {
    ZcArray<CString> names;
    for (const wchar_t* t : texts) names.append(CString(t));
    return names;
}

// Copies the names into standard strings so that one EXPECT_EQ compares both length and order, and
// a failure can print the whole sequence.
std::vector<std::wstring> plain(const ZcArray<CString>& names) {
    std::vector<std::wstring> out;
    for (int i = 0; i < names.length(); ++i) out.emplace_back(names[i].GetString());
    return out;
}

// Gives each test its own tree node. GoogleTest builds a new fixture per test, so names taken in
// one do not show up in another.
struct Names : Drawing {
    ZcDbObjectId node;
    void SetUp() override { node = add(new TqDbTreeNode(L"Стили")); }
    // Occupies a key under the node with a newly added style. The node is open for write only
    // until n leaves scope, so it is closed again before the test asks for names.
    void take(const wchar_t* key) {
        const ZcDbObjectId id = add(new TestStyle());
        ZcDbObjectPointer<TqDbTreeNode> n(node, ZcDb::kForWrite);
        // A negative result means the entry was not stored. ASSERT here returns from take() only;
        // the calling test carries on with the failure recorded.
        ASSERT_GE(n->setAtReference(key, id), 0);
    }
};

// A free base name comes back unchanged; otherwise " (n)" is added with the first free n, starting
// at 1.
TEST_F(Names, TheNextFreeNameCountsFromOne) {
    EXPECT_EQ(tqstGetNextName(node, L"Стиль"), CString(L"Стиль"));
    take(L"Стиль");
    EXPECT_TRUE(tqstIsNameExist(node, L"Стиль"));
    EXPECT_TRUE(tqstIsNameExist(node, L"СТИЛЬ")) << "keys ignore case";
    EXPECT_EQ(tqstGetNextName(node, L"Стиль"), CString(L"Стиль (1)"));
    take(L"Стиль (1)");
    EXPECT_EQ(tqstGetNextName(node, L"Стиль"), CString(L"Стиль (2)"));
    take(L"Стиль (2)");
    // The base is used whole: its own "(2)" is not counted up, so a second suffix follows it.
    EXPECT_EQ(tqstGetNextName(node, L"Стиль (2)"), CString(L"Стиль (2) (1)"));
    take(L"STYLE");
    // The taken key is STYLE, yet the answer keeps the caller's spelling, Style.
    EXPECT_EQ(tqstGetNextName(node, L"Style"), CString(L"Style (1)"));
}

TEST_F(Names, OwnersWithoutNamesAnswerTheBaseName) {
    // A style is a valid object but holds no named entries, so no name exists in it and the base
    // name is free.
    const ZcDbObjectId style = add(new TestStyle());
    EXPECT_FALSE(tqstIsNameExist(style, L"Стиль"));
    EXPECT_EQ(tqstGetNextName(style, L"Стиль"), CString(L"Стиль"));
    Zcad::ErrorStatus status = Zcad::eOk;
    EXPECT_EQ(tqstGetNextName(ZcDbObjectId(), L"Стиль", &status), CString(L"Стиль"));
    EXPECT_NE(status, Zcad::eOk);
    // Reset first, or the error left by the previous call would satisfy the next check by itself.
    status = Zcad::eOk;
    EXPECT_FALSE(tqstIsNameExist(ZcDbObjectId(), L"Стиль", &status));
    EXPECT_NE(status, Zcad::eOk);
    // An absent name in a good owner gives false with eOk, which is how callers tell "not there"
    // from "could not look".
    EXPECT_TRUE(tqstIsNameExist(node, L"x", &status) == false && status == Zcad::eOk);
}

TEST(NameNumbers, TrimmingTheNumberedSuffix) {
    struct Case {
        const wchar_t *in, *out;
    };
    // A suffix is cut only when a space precedes the bracket and the content reads as a number,
    // where "-3" and "." also pass. "(a)" and "Линия(7)" stay, and so does a name with two
    // bracketed groups.
    const Case cases[] = {{L"  Линия (7)  ", L"Линия"},
                          {L"Линия (12)", L"Линия"},
                          {L"Линия (-3)", L"Линия"},
                          {L"Линия (.)", L"Линия"},
                          {L"Линия (a)", L"Линия (a)"},
                          {L"Линия(7)", L"Линия(7)"},
                          {L"Стиль (копия) (2)", L"Стиль (копия) (2)"},
                          {L"", L""},
                          {L"   ", L""}};
    for (const Case& c : cases) EXPECT_EQ(tqstTrimNameNumber(c.in), CString(c.out)) << c.in;
}

// The sign is the reverse of strcmp: 1 means the first text sorts earlier, -1 later. Zero means
// neither goes first, not that the texts are identical: А1 against Б1 expects 0.
TEST(NaturalOrder, ComparisonsAsAPersonReads) {
    struct Case {
        const wchar_t *a, *b;
        int expected;
    };
    // Roman numerals go before Arabic ones, and those before words. Digits compare by value, so
    // "Участок 2" precedes "Участок 10". Outer spaces and case do not count: " iv " equals "IV".
    const Case cases[] = {{L"ПК1", L"ПК1+20", 1}, {L"А1", L"Б1", 0},
                          {L"x", L"X", 0},        {L"", L"A", 0},
                          {L"12", L"12а", 1},     {L"II", L"IV", 1},
                          {L"X", L"2", 1},        {L"2", L"Б", 1},
                          {L"Б", L"2", -1},       {L"Участок 2", L"Участок 10", 1},
                          {L"a", L"b", 1},        {L"b", L"a", -1},
                          {L"Б7", L"А", 1},       {L" iv ", L"IV", 0},
                          {L"10", L"9", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(tqstSmartCompare(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(NaturalOrder, SortsCarryTheIdsAlong) {
    ZcArray<CString> names = namesOf({L"Участок 10", L"Участок 2", L"Участок 1"});
    ZcDbObjectIdArray ids;
    // Each id carries the number in its name, so the ids show whether they moved together with the
    // names.
    for (std::int64_t i : {10, 2, 1}) ids.append(ZcDbObjectId().setFromOldId(i));
    ASSERT_TRUE(tqstSmartSort(names, &ids));
    EXPECT_EQ(plain(names), (std::vector<std::wstring>{L"Участок 1", L"Участок 2", L"Участок 10"}));
    EXPECT_EQ(ids[0].asOldId(), 1);
    EXPECT_EQ(ids[1].asOldId(), 2);
    EXPECT_EQ(ids[2].asOldId(), 10);
    // The companion array is optional. The result shows the three groups in turn: Roman, Arabic by
    // value, then words.
    names = namesOf({L"IV", L"2", L"Б", L"II", L"10"});
    ASSERT_TRUE(tqstSmartSort(names));
    EXPECT_EQ(plain(names), (std::vector<std::wstring>{L"II", L"IV", L"2", L"10", L"Б"}));
}

// A companion shorter than the names makes a sort return false before it moves anything. The names
// start out of order, so a sort that went ahead anyway would show.
TEST(NaturalOrder, ShortCompanionArraysAreRefused) {
    ZcArray<CString> names = namesOf({L"б", L"а"});
    ZcDbObjectIdArray ids;
    ids.append(ZcDbObjectId());
    EXPECT_FALSE(tqstSmartSort(names, &ids));
    EXPECT_FALSE(tqstSortNameObjectId(names, ids));
    ZcArray<int> numbers;
    numbers.append(1);
    EXPECT_FALSE(tqstSortNameNumber(numbers, names));
    ZcArray<int> enough;
    enough.append(1);
    enough.append(2);
    // The numbers suffice this time; the short second-name array alone must cause the refusal.
    ZcArray<CString> second = namesOf({L"x"});
    EXPECT_FALSE(tqstSortNameNumber(enough, names, &second));
    EXPECT_EQ(plain(names), (std::vector<std::wstring>{L"б", L"а"})) << "nothing changed";
    EXPECT_EQ(enough[0], 1);
}

TEST(Alphabetical, SortsByCollationCarryingNumbersAndSecondNames) {
    ZcArray<CString> names = namesOf({L"б", L"А", L"в"});
    ZcArray<int> numbers;
    for (int n : {1, 2, 3}) numbers.append(n);
    ZcArray<CString> second = namesOf({L"one", L"two", L"three"});
    // Both companions follow the same permutation: 1, 2, 3 becomes 2, 1, 3 as "А" moves ahead of
    // "б".
    ASSERT_TRUE(tqstSortNameNumber(numbers, names, &second));
    EXPECT_EQ(plain(names), (std::vector<std::wstring>{L"А", L"б", L"в"}));
    EXPECT_EQ(numbers[0], 2);
    EXPECT_EQ(numbers[1], 1);
    EXPECT_EQ(numbers[2], 3);
    EXPECT_EQ(plain(second), (std::vector<std::wstring>{L"two", L"one", L"three"}));
    ZcArray<std::int64_t> big;
    // The first value does not fit in 32 bits, so this needs the 64-bit number array.
    for (std::int64_t n : {30000000000LL, 1LL}) big.append(n);
    ZcArray<CString> two = namesOf({L"ё", L"Е"});
    ASSERT_TRUE(tqstSortNameNumber(big, two));
    EXPECT_EQ(big[0], 1);
    // By code point Ё would come first and "авто" after "Вода"; collation gives авто, Вода, Ёж.
    ZcArray<CString> three = namesOf({L"Вода", L"авто", L"Ёж"});
    ZcDbObjectIdArray ids;
    for (std::int64_t i : {1, 2, 3}) ids.append(ZcDbObjectId().setFromOldId(i));
    ASSERT_TRUE(tqstSortNameObjectId(three, ids));
    EXPECT_EQ(plain(three), (std::vector<std::wstring>{L"авто", L"Вода", L"Ёж"}));
    EXPECT_EQ(ids[0].asOldId(), 2);
}

// Only the first bar splits, so "a|b|c" has the description "b|c". Without a bar both functions
// return the whole text.
TEST(PropertyTexts, NameAndDescriptionAtTheFirstBar) {
    EXPECT_EQ(tqstStringGetPropertyName(L"Ширина|Ширина полосы"), CString(L"Ширина"));
    EXPECT_EQ(tqstStringGetPropertyDescription(L"Ширина|Ширина полосы"), CString(L"Ширина полосы"));
    EXPECT_EQ(tqstStringGetPropertyDescription(L"a|b|c"), CString(L"b|c"));
    EXPECT_EQ(tqstStringGetPropertyName(L"Длина"), CString(L"Длина"));
    EXPECT_EQ(tqstStringGetPropertyDescription(L"Длина"), CString(L"Длина"));
}

}  // namespace
