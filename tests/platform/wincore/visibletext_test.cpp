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
        // Characters next to the hidden ones stay: a no-break space, an
        // en dash, a Latin-1 letter.
        {L"\u00A0\u2013\u00E9", L"", L"\u00A0\u2013\u00E9"},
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
