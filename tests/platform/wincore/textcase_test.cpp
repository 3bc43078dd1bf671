/*
 * Checks case mapping, comparison without case, and the Russian sort order of wide text. The order
 * comes in two forms, a direct comparison and a key made from one text, and the last test holds
 * the two to the same answer.
 */
#include "wincore/textcase.h"

#include "wincore/collationkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(TextCase, RussianCaseMappingNeedsNoLocale) {
    EXPECT_EQ(wc::toUpper(L"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"),
              L"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    EXPECT_EQ(wc::toLower(L"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
              L"абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    EXPECT_EQ(wc::toUpper(L"ß"), L"ß");  // one character stays one character
    EXPECT_EQ(wc::compareNoCase(L"Ёлка", L"ёЛКА"), 0);
    EXPECT_EQ(wc::compareNoCase(L"ПИКЕТ", L"пикет"), 0);
    EXPECT_LT(wc::compareNoCase(L"а", L"Б"), 0);
    // When one text begins with the other, the shorter comes first.
    EXPECT_GT(wc::compareNoCase(L"аб", L"А"), 0);
}

TEST(TextCase, CollationGivesNaturalRussianOrder) {
    std::vector<std::wstring> words = {L"яма",  L"Ёж", L"ель",  L"жук", L"Арка",
                                       L"ёлка", L"еж", L"арка", L"Бор"};
    std::sort(words.begin(), words.end(),
              [](const std::wstring& a, const std::wstring& b) { return wc::collate(a, b) < 0; });
    // "ё" sorts with "е" (after it on a tie) and lower case before upper.
    std::vector<std::wstring> expected = {L"арка", L"Арка", L"Бор", L"еж", L"Ёж",
                                          L"ёлка", L"ель",  L"жук", L"яма"};
    EXPECT_EQ(words, expected);
    EXPECT_EQ(wc::collate(L"ЁЖ", L"ёж", true), 0);
    EXPECT_NE(wc::collate(L"ЁЖ", L"ёж", false), 0);
    EXPECT_NE(wc::collate(L"еж", L"ёж", true), 0);  // a different letter, not a different case
    EXPECT_LT(wc::collate(L"z", L"а"), 0);          // Latin before Cyrillic
}

TEST(TextCase, CollationKeysOrderAsTheCollationDoes) {
    const std::vector<std::wstring> words = {L"яма", L"Ёж",   L"ель", L"жук", L"Арка", L"ёлка",
                                             L"еж",  L"арка", L"Бор", L"",    L"z",    L"ЁЖ",
                                             L"ёж",  L"10",   L"9",   L"а б", L"аб"};
    // Compares every pair in both directions, and each word with itself: 17 * 17 pairs, with and
    // without case, make 578 checks.
    for (bool ignoreCase : {false, true})
        for (const std::wstring& a : words)
            for (const std::wstring& b : words) {
                const int byCollation = wc::collate(a, b, ignoreCase);
                const std::string ka = wc::collationKey(a, ignoreCase);
                const std::string kb = wc::collationKey(b, ignoreCase);
                // Keys are compared byte by byte as plain strings. The result is reduced to -1, 0
                // or 1 and checked for equality, so collate has to return exactly these values and
                // not just the right sign.
                const int byKey = ka < kb ? -1 : kb < ka ? 1 : 0;
                EXPECT_EQ(byKey, byCollation) << ignoreCase;
            }
}

}  // namespace
