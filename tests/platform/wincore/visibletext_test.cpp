// Texts with the characters a terminal, a viewer or a spreadsheet would act
// on written out: controls as \xHH (\t, \r, \n by name), marks that turn
// the text's direction, line and paragraph separators and the byte-order
// mark as \uHHHH; the characters a layout keeps, and the joiners and
// selectors a text's writing needs, stay as they are.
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
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_TRUE(!wc::isHiddenAt(c.shown, i) ||
                        c.kept.find(c.shown[i]) != std::wstring::npos);
        EXPECT_EQ(wc::visibleText(c.shown, c.kept), c.shown);
    }
}

// Joiners and variation selectors stay as typed where the text's writing
// needs them: a Persian word's non-joiner between joining letters, a
// Devanagari joiner after a virama, an emoji's presentation selector, a
// joiner between emoji, an ideographic variation. Where they act on
// nothing (alone, at a name's start or end, inside a Latin or Cyrillic
// word, beside a character written out) they are written out as before, a
// text of nothing but them still shows nothing, and a zero-width space is
// written out wherever it stands.
TEST(VisibleText, JoinersAndSelectorsStayWhereTheTextsWritingNeedsThem) {
    const struct {
        std::wstring text, shown;
    } cases[] = {
        {L"\u0686\u0627\u0647\u200C\u0647\u0627", L"\u0686\u0627\u0647\u200C\u0647\u0627"},
        {L"\u0915\u094D\u200D\u0937-1", L"\u0915\u094D\u200D\u0937-1"},
        {L"\u0915\u094D\u200C\u0937", L"\u0915\u094D\u200C\u0937"},  // a non-joiner after it
        {L"\u0D28\u0D4D\u200D", L"\u0D28\u0D4D\u200D"},              // a Malayalam chillu of old
        {L"\u26A0\uFE0F", L"\u26A0\uFE0F"},
        {L"\u26A0\uFE0E", L"\u26A0\uFE0E"},  // its text form
        {L"\U0001F477\u200D\u2640\uFE0F", L"\U0001F477\u200D\u2640\uFE0F"},
        {L"\U0001F477\U0001F3FD\u200D\u2640\uFE0F",
         L"\U0001F477\U0001F3FD\u200D\u2640\uFE0F"},  // with a skin tone
        {L"\u2764\uFE0F\u200D\U0001F525", L"\u2764\uFE0F\u200D\U0001F525"},
        {L"\u845B\U000E0100", L"\u845B\U000E0100"},  // an ideographic variation
        {L"1\uFE0F\u20E3", L"1\uFE0F\u20E3"},        // a keycap
        {L"\u00A9\uFE0F", L"\u00A9\uFE0F"},
        {L"\u231A\uFE0E", L"\u231A\uFE0E"},  // the text form of an emoji shown as one
        {L"\U0001F3F3\uFE0F\u200D\U0001F308", L"\U0001F3F3\uFE0F\u200D\U0001F308"},
        {L"\u1820\u180B", L"\u1820\u180B"},  // a Mongolian letter's variant form
        // Where the joiner acts on nothing.
        {L"\u200D", L"\\u200D"},
        {L"\u200Dab", L"\\u200Dab"},
        {L"ab\u200D", L"ab\\u200D"},
        {L"ab\u200Dc", L"ab\\u200Dc"},
        {L"ab\u200Cc", L"ab\\u200Cc"},
        {L"\u0421\u043A\u0432\u200D\u0430\u0436\u0438\u043D\u0430",
         L"\u0421\u043A\u0432\\u200D\u0430\u0436\u0438\u043D\u0430"},
        {L"\u0686\u0627\u0647\u200C", L"\u0686\u0627\u0647\\u200C"},  // at the word's end
        {L"\u0627\u200C\u0647", L"\u0627\\u200C\u0647"},              // alef joins nothing after it
        {L"\u0647\u00AD\u200C\u0647", L"\u0647\\xAD\\u200C\u0647"},   // beside one written out
        {L"\u0915\u200D\u0937", L"\u0915\\u200D\u0937"},              // no virama
        {L"\u094D\u200D\u0937", L"\u094D\\u200D\u0937"},              // a virama after no letter
        {L"1\u200D2", L"1\\u200D2"},  // digits are no emoji a joiner joins
        {L"\U0001F477\u200D", L"\U0001F477\\u200D"},
        {L"\U0001F477\u200D\u200D\u2640", L"\U0001F477\\u200D\\u200D\u2640"},
        {L"\U0001F477\u200Da", L"\U0001F477\\u200Da"},
        // Where the selector selects nothing.
        {L"\uFE0F", L"\\uFE0F"},
        {L"\uFE0F\u26A0", L"\\uFE0F\u26A0"},
        {L"\u200B\uFE0F", L"\\u200B\\uFE0F"},
        {L"\u26A0\uFE0F\uFE0F", L"\u26A0\uFE0F\\uFE0F"},
        {L" \uFE0F", L" \\uFE0F"},
        {L"\u041A\uFE0F", L"\u041A\\uFE0F"},
        {L"a\uFE00", L"a\\uFE00"},
        {L"\u041A\U000E0100", L"\u041A\\U000E0100"},
        {L"\u845B\uFE0F", L"\u845B\\uFE0F"},
        {L"\u041A\u180B", L"\u041A\\u180B"},
        // After a digit, '#' or '*' (emoji only in a keycap) or an emoji of
        // one form: no emoji Unicode defines.
        {L"B-1\uFE0F", L"B-1\\uFE0F"},
        {L"#\uFE0F", L"#\\uFE0F"},
        {L"7\uFE0E", L"7\\uFE0E"},
        {L"\u231A\uFE0F", L"\u231A\\uFE0F"},
        {L"\U0001F600\uFE0F", L"\U0001F600\\uFE0F"},
        // Nothing but joiners, selectors and blanks.
        {L"\u200C", L"\\u200C"},
        {L"\u200D\uFE0F", L"\\u200D\\uFE0F"},
        {L" \u200C \u200D ", L" \\u200C \\u200D "},
        {L"\u00A0\uFE0E\U000E0100", L"\u00A0\\uFE0E\\U000E0100"},
        // A zero-width space is written out wherever it stands.
        {L"\u0647\u200B\u0647", L"\u0647\\u200B\u0647"},
        {L"\U0001F477\u200B\u2640", L"\U0001F477\\u200B\u2640"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wc::toUtf8(c.shown));
        EXPECT_EQ(wc::visibleText(c.text), c.shown);
        std::wstring appended;
        for (std::size_t i = 0; i < c.text.size(); ++i) wc::appendVisible(appended, c.text, i);
        EXPECT_EQ(appended, c.shown);
        EXPECT_EQ(wc::holdsHidden(c.text), c.text != c.shown);
        // Written out once, it is written out the same again.
        EXPECT_EQ(wc::visibleText(c.shown), c.shown);
        EXPECT_FALSE(wc::holdsHidden(c.shown));
        // What it keeps makes no name of a text that shows nothing: a text
        // of nothing but hidden characters and blanks still shows nothing.
        bool nothing = true;
        for (const wchar_t ch : c.text)
            nothing = nothing && (wc::isHiddenCharacter(ch) || ch == L' ' || ch == L'\u00A0');
        EXPECT_EQ(wc::showsNothing(c.text), nothing);
    }
}

// Two names that look the same are the same name: compared for "already
// exists", a name is taken in any letter case and without the joiners and
// selectors that show nothing where they stand, while those its writing
// needs keep it a name of its own.
TEST(VisibleText, NamesThatLookTheSameAreTheSameName) {
    const struct {
        std::wstring a, b;
        bool same;
    } cases[] = {
        {L"B-1", L"B-1\uFE0F", true},
        {L"B-1", L"b-1\uFE0E", true},
        {L"\u0915\u094D", L"\u0915\u094D\u200C", true},  // a non-joiner ending the word
        {L"\u0915\u094D-1", L"\u0915\u094D\u200C-1", true},
        {L"\u845B", L"\u845B\U000E0100", true},  // an ideograph and its variation
        {L"\u845B", L"\u845B\uFE00", true},
        {L"\U0001F642\U0001F642", L"\U0001F642\u200D\U0001F642", true},  // no sequence joins them
        {L"\u231A", L"\u231A\uFE0F", true},
        {L"ab\u200Dc", L"abc", true},
        {L"\u0421-2", L"\u0441\u200C-2", true},
        {L"K\u2060\u034F-4", L"k-4", true},  // the word joiner, the grapheme joiner
        {L"\u26A0\uFE0F\uFE0F", L"\u26A0\uFE0F", true},
        {L"\u0418\u0306", L"\u0438\u0306", true},  // case of a letter with its mark
        // Each a name of its own: the non-joiner of a Persian plural, a
        // conjunct's half form, an emoji's forms, a joined emoji sequence,
        // a keycap, a Mongolian letter's variant, a Malayalam chillu of old.
        {L"\u0686\u0627\u0647\u0647\u0627", L"\u0686\u0627\u0647\u200C\u0647\u0627", false},
        {L"\u0915\u094D\u0937-1", L"\u0915\u094D\u200D\u0937-1", false},
        {L"\u0915\u094D\u0937", L"\u0915\u094D\u200C\u0937", false},
        {L"\u26A0", L"\u26A0\uFE0F", false},
        {L"\u26A0\uFE0E", L"\u26A0\uFE0F", false},
        {L"\U0001F477\u2640\uFE0F", L"\U0001F477\u200D\u2640\uFE0F", false},
        {L"\U0001F477\U0001F3FD\u2640\uFE0F", L"\U0001F477\U0001F3FD\u200D\u2640\uFE0F", false},
        {L"\U0001F468\U0001F469\U0001F467\U0001F466",
         L"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", false},
        {L"1\u20E3", L"1\uFE0F\u20E3", false},
        {L"\u1820", L"\u1820\u180B", false},
        {L"\u0D28\u0D4D", L"\u0D28\u0D4D\u200D", false},
        {L"B-1", L"B-2", false},
        {L"B\u200B-1", L"B-1", false},  // a zero-width space parts a name as a space does
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wc::toUtf8(wc::visibleText(c.a) + L" / " + wc::visibleText(c.b)));
        EXPECT_EQ(wc::sameName(c.a, c.b), c.same);
        EXPECT_EQ(wc::sameName(c.b, c.a), c.same);
        // A name's key is its own key.
        EXPECT_EQ(wc::nameKey(wc::nameKey(c.b)), wc::nameKey(c.b));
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
