// Texts with the characters a terminal, a viewer or a spreadsheet would act
// on written out: controls as \xHH (\t, \r, \n by name), marks that turn
// the text's direction, line and paragraph separators and the byte-order
// mark as \uHHHH; the characters a layout keeps stay as they are.
#include <gtest/gtest.h>

#include <string>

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
        {L"\u00AC\u00AE\u200A\u2010\uFDCF\uFDF0\uFFFD\U0001F600\U000E0080\U0010FFFD", L"",
         L"\u00AC\u00AE\u200A\u2010\uFDCF\uFDF0\uFFFD\U0001F600\U000E0080\U0010FFFD"},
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

}  // namespace
