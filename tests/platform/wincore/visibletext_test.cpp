// Texts with the characters a terminal, a viewer or a spreadsheet would act
// on written out: controls as \xHH (\t, \r, \n by name), marks that turn
// the text's direction, line and paragraph separators and the byte-order
// mark as \uHHHH; the characters a layout keeps stay as they are.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "wincore/codepage.h"
#include "wincore/visibletext.h"

namespace {

TEST(VisibleText, HiddenCharactersAreWrittenOutButThoseTheLayoutKeeps) {
    const struct {
        std::wstring text, kept, shown;
    } cases[] = {
        {L"Скамья парковая", L"", L"Скамья парковая"},
        {L"a\tb\r\nc", L"", L"a\\tb\\r\\nc"},
        {L"a\tb\r\nc", L"\n\t", L"a\tb\\r\nc"},
        {L"a\tb\nc", L"\t", L"a\tb\\nc"},
        {L"\x1b[31m\x07\x7F\x85\x9F", L"", L"\\x1B[31m\\x07\\x7F\\x85\\x9F"},
        {L"\u202Eabc\u200E\u200F\u202A\u2066\u2069\u061C", L"",
         L"\\u202Eabc\\u200E\\u200F\\u202A\\u2066\\u2069\\u061C"},
        {L"a\u2028b\u2029c\uFEFF", L"\n", L"a\\u2028b\\u2029c\\uFEFF"},
        // Characters that show nothing yet part a text: the soft hyphen,
        // the zero-width space and joiners, the word joiner and the
        // invisible operators, tags (past U+FFFF, written with eight
        // digits).
        {L"С\u00AD-1\u200B\u200C\u200D\u2060\u2064", L"",
         L"С\\xAD-1\\u200B\\u200C\\u200D\\u2060\\u2064"},
        {L"a\U000E0001\U000E0041\U000E007Fb", L"\n", L"a\\U000E0001\\U000E0041\\U000E007Fb"},
        // Noncharacters, of the first plane and of others, and codes that
        // are no character at all: none may stand in XML.
        {L"\uFFFE\uFFFFx\uFDD0\uFDEF\U0001FFFE\U0010FFFF", L"",
         L"\\uFFFE\\uFFFFx\\uFDD0\\uFDEF\\U0001FFFE\\U0010FFFF"},
        {std::wstring(1, static_cast<wchar_t>(0xD800)) + L"a" +
             std::wstring(1, static_cast<wchar_t>(0x110000)),
         L"", L"\\uD800a\\U00110000"},
        // Characters next to the hidden ones stay: a no-break space, an
        // en dash, a Latin-1 letter, the neighbours of the ranges written
        // out, a character past U+FFFF.
        {L"\u00A0\u2013\u00E9", L"", L"\u00A0\u2013\u00E9"},
        {L"\u00AC\u00AE\u200A\u2010\uFDCF\uFDF0\uFFFD\U0001F600\U0010FFFD", L"",
         L"\u00AC\u00AE\u200A\u2010\uFDCF\uFDF0\uFFFD\U0001F600\U0010FFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wc::toUtf8(c.text));
        EXPECT_EQ(wc::visibleText(c.text, c.kept), c.shown);
        // Written out once, a text shows no hidden character but those kept,
        // and writing it out again changes nothing.
        for (wchar_t ch : c.shown)
            EXPECT_TRUE(!wc::isHiddenCharacter(ch) || c.kept.find(ch) != std::wstring::npos);
        EXPECT_EQ(wc::visibleText(c.shown, c.kept), c.shown);
    }
}

// The characters that show nothing by Unicode's own tables, not only those
// a list names: default-ignorable code points (the combining grapheme
// joiner, Hangul fillers, Khmer inherent vowels, Mongolian and other
// variation selectors, musical symbol format characters, shorthand format
// controls, a code the block of tags keeps unassigned), format characters
// (the interlinear annotation marks) and unassigned codes. Each is written
// out, alone and inside a name, never raw.
TEST(VisibleText, CharactersUnicodeCallsInvisibleAreWrittenOut) {
    const std::pair<unsigned long, unsigned long> ranges[] = {
        {0x034F, 0x034F},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
        {0x2065, 0x2065},   {0x206A, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
        {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0100, 0xE01EF}, {0xE0FFF, 0xE0FFF}, {0xE0080, 0xE0080}, {0x0378, 0x0379},
    };
    for (const auto& [first, last] : ranges) {
        for (unsigned long code = first; code <= last; ++code) {
            const wchar_t c = static_cast<wchar_t>(code);
            char digits[16];
            std::snprintf(digits, sizeof digits, code < 0x10000 ? "\\u%04lX" : "\\U%08lX", code);
            const std::wstring shown = wc::fromUtf8(digits);
            SCOPED_TRACE(digits);
            EXPECT_TRUE(wc::isHiddenCharacter(c));
            EXPECT_EQ(wc::visibleText(std::wstring(1, c)), shown);
            EXPECT_EQ(wc::visibleText(L"КК" + std::wstring(1, c) + L"-1"), L"КК" + shown + L"-1");
            EXPECT_TRUE(wc::showsNothing(std::wstring(1, c)));
            EXPECT_TRUE(wc::showsNothing(L" " + std::wstring(1, c) + L"\u00A0"));
        }
    }
}

// What shows stays as it is: Cyrillic, Latin with accents, precomposed or
// combining ("й" as и with a breve), CJK, Hangul syllables, an emoji, a
// private-use character, the spaces between words. A name of them shows.
TEST(VisibleText, CharactersThatShowStayAsTheyAre) {
    const std::wstring texts[] = {
        L"Скважина С-1",
        L"\u0438\u0306\u0435\u0308 e\u0301\u00E9",  // й, ё, é decomposed; é composed
        L"\u9053\u8DEF \u6E2C\u91CF",               // 道路 測量
        L"\uD55C\uAE00",                            // 한글
        L"\U0001F600 \uE000 \U00020000",
        L"a\u00A0b\u2009c\u3000d",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(wc::toUtf8(text));
        EXPECT_EQ(wc::visibleText(text), text);
        EXPECT_FALSE(wc::showsNothing(text));
    }
}

// A text that shows nothing is no name: empty, blanks of any kind, hidden
// characters, or both; one character that shows makes it one.
TEST(VisibleText, ATextShowsNothingWhenItHoldsOnlyBlanksAndHiddenCharacters) {
    const struct {
        std::wstring text;
        bool nothing;
    } cases[] = {
        {L"", true},
        {L" ", true},
        {L"\t\r\n", true},
        {L"\u00A0\u2007\u3000\u202F", true},
        {L"\u200B\u2060\uFEFF\u00AD", true},
        {L"\u202E\x1b\x07", true},
        {L" \u200B\u3164 ", true},
        {L"\u0306", false},  // a combining mark alone still shows
        {L"\u200B1", false},
        {L" x ", false},
        {L"_", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wc::toUtf8(wc::visibleText(c.text)));
        EXPECT_EQ(wc::showsNothing(c.text), c.nothing);
    }
}

}  // namespace
