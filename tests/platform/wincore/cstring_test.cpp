/*
 * Fixes the contract of a string class that follows MFC: construction, operators, searching,
 * editing, extraction, collation and conversion to byte forms. Positions and counts out of range
 * are mostly clamped, while GetAt and SetAt throw. Editing methods change the string in place and
 * return a count or the new length. Resource texts come through one installed loader shared by all
 * strings, so a test that installs one sets it back to null at its end.
 */
#include "wincore/cstring.h"

#include <gtest/gtest.h>

#include <map>
#include <unordered_set>

namespace {

TEST(CString, ConstructsFromWideNarrowAndRepeatedCharacters) {
    EXPECT_EQ(CString(L"Трасса"), L"Трасса");
    EXPECT_EQ(CString("Трасса"), L"Трасса");                    // UTF-8
    // The bytes are not valid UTF-8, which is what makes the constructor fall back to the code
    // page.
    EXPECT_EQ(CString("\xD2\xF0\xE0\xF1\xF1\xE0"), L"Трасса");  // code page 1251
    EXPECT_EQ(CString(L'-', 3), L"---");
    EXPECT_EQ(CString(L'x', 0), L"");
    EXPECT_EQ(CString(std::wstring(L"ab")), L"ab");
    // The cast picks the wide constructor; a null pointer gives an empty string.
    EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
}

TEST(CString, OperatorsConcatenateCompareAndIndex) {
    CString s = L"ab";
    s += L'c';
    s += CString(L"d");
    s += L"e";
    EXPECT_EQ(s, L"abcde");
    EXPECT_EQ(L"<" + s + L">", L"<abcde>");
    EXPECT_EQ(s + L'!', L"abcde!");
    EXPECT_EQ(L'!' + s, L"!abcde");
    EXPECT_TRUE(s != L"abcd");
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
    EXPECT_TRUE(L"a" < CString(L"b"));
    EXPECT_EQ(s[0], L'a');
    EXPECT_EQ(s[static_cast<std::size_t>(4)], L'e');
    // The index equal to the length reads the closing zero. Writing there throws, as does reading
    // one further.
    EXPECT_EQ(s.GetAt(5), L'\0');
    EXPECT_THROW(s.GetAt(6), std::out_of_range);
    EXPECT_THROW(s.SetAt(5, L'x'), std::out_of_range);
    const wchar_t* p = s;
    EXPECT_STREQ(p, L"abcde");
    std::map<CString, int> m{{L"b", 2}, {L"a", 1}};
    EXPECT_EQ(m.begin()->first, L"a");
    // Equal texts must hash alike, or the second "x" would be kept as well.
    std::unordered_set<CString> h{L"x", L"x", L"y"};
    EXPECT_EQ(h.size(), 2u);
}

TEST(CString, FormatTakesCStringArgumentsAsWideText) {
    CString name = L"Ось";
    CString s;
    // The object itself goes in for %s, with no cast to a pointer.
    s.Format(L"%s=%d", name, 5);
    EXPECT_EQ(s, L"Ось=5");
    // The width of 5 pads the three letters with two blanks on the right.
    s.AppendFormat(L"[%-5s]", name);
    EXPECT_EQ(s, L"Ось=5[Ось  ]");
}

TEST(CString, SearchFindsCharactersAndTexts) {
    CString s = L"abcabc";
    EXPECT_EQ(s.Find(L'b'), 1);
    // The search begins at the given index: "b" sits at 1 and 4, so starting from 2 finds 4.
    // Starting at the length, 6, finds nothing.
    EXPECT_EQ(s.Find(L'b', 2), 4);
    EXPECT_EQ(s.Find(L'b', 6), -1);
    EXPECT_EQ(s.Find(L"ca"), 2);
    EXPECT_EQ(s.Find(L"ca", 3), -1);
    EXPECT_EQ(s.Find(L""), 0);
    EXPECT_EQ(s.ReverseFind(L'a'), 3);
    EXPECT_EQ(s.ReverseFind(L'z'), -1);
    // The result is the first position holding any character of the set; "x" is absent and "c" is
    // at 2.
    EXPECT_EQ(s.FindOneOf(L"xc"), 2);
    EXPECT_EQ(s.FindOneOf(L"xy"), -1);
}

TEST(CString, EditingReturnsMfcCounts) {
    CString s = L"a-b-c";
    // Replace and Remove return how many matches they handled; Insert and Delete return the new
    // length.
    EXPECT_EQ(s.Replace(L'-', L'+'), 2);
    EXPECT_EQ(s, L"a+b+c");
    EXPECT_EQ(s.Replace(L"+", L"::"), 2);
    EXPECT_EQ(s, L"a::b::c");
    // An empty search text matches nothing and leaves the string alone.
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Remove(L':'), 4);
    EXPECT_EQ(s, L"abc");
    EXPECT_EQ(s.Insert(1, L'X'), 4);
    // An index past the end appends.
    EXPECT_EQ(s.Insert(100, L"YZ"), 6);
    EXPECT_EQ(s, L"aXbcYZ");
    EXPECT_EQ(s.Delete(1), 5);
    // "abcYZ" has two characters from index 3 on, so the count of 100 is cut to 2.
    EXPECT_EQ(s.Delete(3, 100), 3);
    EXPECT_EQ(s, L"abc");
    EXPECT_EQ(s.Delete(10, 1), 3);
}

TEST(CString, ExtractionClampsLikeMfc) {
    CString s = L"Пикет";
    EXPECT_EQ(s.Left(2), L"Пи");
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Left(99), L"Пикет");
    EXPECT_EQ(s.Mid(3), L"ет");
    // A negative start becomes 0 and the count stays 2.
    EXPECT_EQ(s.Mid(-2, 2), L"Пи");
    EXPECT_EQ(s.Mid(9), L"");
    EXPECT_EQ(s.Mid(1, 99), L"икет");
    EXPECT_EQ(s.Right(3), L"кет");
    EXPECT_EQ(s.Right(9), L"Пикет");
    EXPECT_EQ(CString(L"123abc").SpanIncluding(L"0123456789"), L"123");
    EXPECT_EQ(CString(L"abc;def").SpanExcluding(L";,"), L"abc");
}

TEST(CString, TokenizeSkipsDelimitersAndEndsWithMinusOne) {
    CString s = L";;a;bb;;c;";
    int pos = 0;
    std::vector<CString> tokens;
    // The position carries the state between calls, and -1 marks the end. The loop must test it
    // and not the token, since it is set to -1 only when no token is left. Runs of delimiters give
    // no empty tokens.
    for (CString t = s.Tokenize(L";", pos); pos != -1; t = s.Tokenize(L";", pos))
        tokens.push_back(t);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], L"a");
    EXPECT_EQ(tokens[1], L"bb");
    EXPECT_EQ(tokens[2], L"c");
    pos = 0;
    EXPECT_EQ(CString(L";;;").Tokenize(L";", pos), L"");
    EXPECT_EQ(pos, -1);
}

TEST(CString, TrimFormsRemoveBlanksCharactersAndSets) {
    EXPECT_EQ(CString(L" \t a b \r\n").Trim(), L"a b");
    EXPECT_EQ(CString(L"  a ").TrimLeft(), L"a ");
    EXPECT_EQ(CString(L"  a ").TrimRight(), L"  a");
    EXPECT_EQ(CString(L"xxaxx").Trim(L'x'), L"a");
    EXPECT_EQ(CString(L"xxaxx").TrimLeft(L'x'), L"axx");
    // The argument is a set of characters, not a suffix: trimming stops at "a", the first
    // character from the right outside the set.
    EXPECT_EQ(CString(L"xyaxy").TrimRight(L"xy"), L"xya");
    EXPECT_EQ(CString(L"xyaxy").Trim(L"yx"), L"a");
    EXPECT_EQ(CString(L"   ").Trim(), L"");
}

TEST(CString, CaseMappingAndComparisonUseUnicodeRules) {
    EXPECT_EQ(CString(L"Ёлка Street").MakeUpper(), L"ЁЛКА STREET");
    EXPECT_EQ(CString(L"ЁЛКА Street").MakeLower(), L"ёлка street");
    EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
    EXPECT_EQ(CString(L"Ёлка").CompareNoCase(L"ёЛКА"), 0);
    EXPECT_NE(CString(L"Ёлка").Compare(L"ёЛКА"), 0);
    EXPECT_LT(CString(L"abc").Compare(L"abd"), 0);
    EXPECT_GT(CString(L"abc").Compare(L"ab"), 0);
    EXPECT_EQ(CString(L"abc").Compare(L"abc"), 0);
}

TEST(CString, CollationOrdersRussianWordsNaturally) {
    // Ordinal order would put "ёж" after "яма" (U+0451 > U+044F).
    EXPECT_LT(CString(L"ёж").Collate(L"жук"), 0);
    // With "ё" equal to "е" and the second letters the same, the third decides: "к" comes before
    // "ь".
    EXPECT_LT(CString(L"ёлка").Collate(L"ель"), 0);  // "ё" sorts with "е"
    // Only when the words are otherwise equal does "е" go before "ё".
    EXPECT_LT(CString(L"елка").Collate(L"ёлка"), 0);
    EXPECT_LT(CString(L"ёж").Collate(L"яма"), 0);
    EXPECT_GT(CString(L"Яма").Collate(L"арка"), 0);
    EXPECT_EQ(CString(L"ОСЬ").CollateNoCase(L"ось"), 0);
    // Case still separates words that are otherwise equal, so this is not zero.
    EXPECT_NE(CString(L"ОСЬ").Collate(L"ось"), 0);
}

TEST(CString, BufferAccessTakesLengthUpToTheFirstZero) {
    CString s = L"abc";
    // Asks for room for ten characters. After writing through the pointer, ReleaseBuffer must be
    // called so that the length is counted again up to the first zero.
    wchar_t* p = s.GetBuffer(10);
    std::wcscpy(p, L"hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"hello");
    EXPECT_EQ(s.GetLength(), 5);
    // The pointer is fetched again, as the earlier one is not valid after the release.
    p = s.GetBufferSetLength(3);
    p[0] = L'H';
    // A given length is taken as it stands, cutting "Hel" to "He".
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, L"He");
    s.GetBuffer();
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"He");
}

// Knows id 7 alone. For other ids it returns false and leaves the output untouched.
bool testLoader(UINT id, std::wstring& out) {
    if (id != 7) return false;
    out = L"Значение %d";
    return true;
}

TEST(CString, LoadStringGoesThroughTheInstalledLoader) {
    CString s = L"keep";
    wc::setStringLoader(nullptr);
    // With no loader the load fails and the string keeps its text.
    EXPECT_FALSE(s.LoadString(7));
    EXPECT_EQ(s, L"keep");
    wc::setStringLoader(&testLoader);
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(s, L"Значение %d");
    EXPECT_FALSE(s.LoadString(8));
    // The format itself is the text loaded for id 7, and 42 fills its %d.
    s.Format(7u, 42);
    EXPECT_EQ(s, L"Значение 42");
    wc::setStringLoader(nullptr);
}

TEST(CString, ConvertsToAndFromByteForms) {
    CString s = L"Ось X";
    EXPECT_EQ(s.ToUtf8(), "Ось X");
    EXPECT_EQ(s.ToCp1251(), "\xCE\xF1\xFC X");
    EXPECT_EQ(CString::FromCp1251("\xCE\xF1\xFC X"), s);
    EXPECT_EQ(CString::FromUtf8(s.ToUtf8()), s);
    EXPECT_EQ(s.ToUtf16(), u"Ось X");
    EXPECT_EQ(CString::FromUtf16(u"Ось X"), s);
}

}  // namespace

namespace {

TEST(CString, MixesWithStandardStringsAndIntegerIds) {
    std::wstring w = L"std";
    CString c = L"cs";
    EXPECT_EQ(c + w, L"csstd");
    EXPECT_EQ(w + c, L"stdcs");
    EXPECT_TRUE(c == std::wstring(L"cs"));
    std::wstring direct(c);
    EXPECT_EQ(direct, L"cs");
    // Narrow standard strings are read as UTF-8 like narrow literals.
    EXPECT_EQ(CString(std::string("Ось")), L"Ось");
    wc::setStringLoader([](UINT id, std::wstring& out) {
        out = id == 101 ? L"id %d" : L"";
        return id == 101;
    });
    const int kId = 101;  // resource ids are often plain int macros
    // A plain int has to select the overload that takes a resource id.
    c.Format(kId, 5);
    EXPECT_EQ(c, L"id 5");
    wc::setStringLoader(nullptr);
}

}  // namespace
