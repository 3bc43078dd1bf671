// The rich edit control: rich text and plain text through 16-bit streams,
// per-character and per-paragraph formats, selection notifications and the
// fixed wrap model.
#include "afx/cricheditctrl.h"

#include <gtest/gtest.h>

#include <string>

#include "wincore/codepage.h"
#include "windowtesting.h"

namespace {

// Streams text into and out of a rich edit control and checks the characters, formats, line breaks
// and notifications that result. Source and readSource feed the control bytes in pieces of a
// chosen size, and writeSink keeps each piece it writes; both reach their data through the
// stream's cookie. The fixture wraps them in streamIn, streamOut and plain, and reads the format
// of a character by selecting it. SelWatcher is the parent window and records selection changes.
struct Source {
    std::string bytes;
    std::size_t at = 0;
    LONG chunk = 1 << 30;  // the most a call hands over
};

// Hands over the least of what the control asks for, the chunk limit and what is left. At the end
// of the bytes that is 0, which ends the stream; the return value 0 means no error.
DWORD readSource(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    auto* s = reinterpret_cast<Source*>(cookie);
    const auto n = static_cast<std::size_t>(
        std::min<LONG>(std::min(count, s->chunk), static_cast<LONG>(s->bytes.size() - s->at)));
    std::copy(s->bytes.begin() + static_cast<long>(s->at),
              s->bytes.begin() + static_cast<long>(s->at + n), buffer);
    s->at += n;
    *done = static_cast<LONG>(n);
    return 0;
}

DWORD writeSink(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    // Adds one string per call, so a test can check the size of each piece.
    reinterpret_cast<std::vector<std::string>*>(cookie)->emplace_back(
        reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count));
    *done = count;
    return 0;
}

class SelWatcher : public CWnd {
public:
    std::vector<CHARRANGE> changes;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
        auto* info = reinterpret_cast<SELCHANGE*>(lParam);
        // chrg is read after the code is known, because other notifications do not carry a
        // SELCHANGE.
        if (info->nmhdr.code == EN_SELCHANGE) changes.push_back(info->chrg);
        *pResult = 0;
        return TRUE;
    }
};

class RichEditCtrlTest : public afxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        host.CreateEx(0, L"AfxWnd", L"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                      nullptr);
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 7));
    }
    void TearDown() override {
        edit.DestroyWindow();
        host.DestroyWindow();
        WindowTest::TearDown();
    }
    // The source is a local whose address is the cookie. That works because StreamIn makes its
    // callbacks before it returns.
    long streamIn(int format, const std::wstring& text, LONG chunk = 1 << 30) {
        Source s{wc::toUtf16leBytes(text), 0, chunk};
        EDITSTREAM es;
        es.dwCookie = reinterpret_cast<DWORD_PTR>(&s);
        es.pfnCallback = &readSource;
        return edit.StreamIn(format, es);
    }
    std::vector<std::string> streamOut(int format) {
        std::vector<std::string> chunks;
        EDITSTREAM es;
        es.dwCookie = reinterpret_cast<DWORD_PTR>(&chunks);
        es.pfnCallback = &writeSink;
        edit.StreamOut(format, es);
        return chunks;
    }
    // Joins the pieces before decoding, so that a character split between two of them is still
    // read correctly.
    std::wstring plain() {
        std::string all;
        for (const std::string& c : streamOut(SF_TEXT)) all += c;
        return wc::fromUtf16leBytes(all);
    }
    // Moves the selection to the character, so a test that depends on the selection must set it
    // again afterwards.
    CHARFORMATW at(int i) {
        edit.SetSel(i, i + 1);
        CHARFORMATW cf;
        edit.GetSelectionCharFormat(cf);
        return cf;
    }
    SelWatcher host;
    CRichEditCtrl edit;
};

TEST_F(RichEditCtrlTest, ReadsTheRichTextSubset) {
    const std::wstring rtf =
        L"{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}"
        L"{\\f1\\fcharset0 Times;}}{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator x;}"
        L"\\viewkind4\\uc1\\pard\\li200\\fi-100\\f0\\fs20 a\\b b\\b0 \\cf1\\i c\\i0\\cf0 "
        L"\\ul\\f1\\fs40 d\\ulnone\\par\\pard\\qc \\\\\\{\\}\\'e6\\u1078?\\unknown x}\\P";
    // Chunks of 7 bytes split the two-byte units between calls. The count is 11 because the
    // paragraph break counts once: 4 letters, 1 break, 3 escaped signs, 2 Cyrillic letters and x.
    EXPECT_EQ(streamIn(SF_RTF, rtf, 7), 11);
    EXPECT_EQ(plain(), L"abcd\r\n\\{}жжx");
    EXPECT_EQ(at(0).dwEffects & CFE_BOLD, 0u);
    EXPECT_EQ(at(1).dwEffects & CFE_BOLD, CFE_BOLD);
    // The colour table opens with an empty entry 0 for the automatic colour, so \cf1 is the red
    // one.
    EXPECT_EQ(at(2).crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(at(2).dwEffects & (CFE_ITALIC | CFE_AUTOCOLOR), CFE_ITALIC);
    // \fs counts half points and yHeight twips: 40 half points are 20 points, or 400 twips.
    EXPECT_EQ(at(3).yHeight, 400);
    EXPECT_STREQ(at(3).szFaceName, L"Times");
    EXPECT_EQ(at(3).dwEffects & CFE_UNDERLINE, CFE_UNDERLINE);
    EXPECT_EQ(at(0).bCharSet, 204);
    PARAFORMAT pf;
    edit.SetSel(0, 0);
    edit.GetParaFormat(pf);
    EXPECT_EQ(pf.dxStartIndent, 100);  // left 200, first line 100 before it
    EXPECT_EQ(pf.dxOffset, 100);
    // The break is character 4, so position 6 is in the second paragraph, where \pard has cleared
    // the indents.
    edit.SetSel(6, 6);
    edit.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_CENTER);
    EXPECT_EQ(pf.dxStartIndent, 0);
}

TEST_F(RichEditCtrlTest, RichTextOutComesBackTheSame) {
    streamIn(SF_RTF, L"{\\rtf1{\\colortbl ;\\red1\\green2\\blue3;}\\li300 x\\b y\\cf1 z\\par w}");
    std::string all;
    for (const std::string& c : streamOut(SF_RTF)) all += c;
    const std::wstring written = wc::fromUtf16leBytes(all);
    // Taken before the text is streamed back in, which replaces the contents they are compared
    // with.
    const CHARFORMATW y = at(1), z = at(2);
    streamIn(SF_RTF, written);
    EXPECT_EQ(plain(), L"xyz\r\nw");
    EXPECT_EQ(at(1).dwEffects, y.dwEffects);
    EXPECT_EQ(at(2).crTextColor, z.crTextColor);
    edit.SetSel(0, 0);
    PARAFORMAT pf;
    edit.GetParaFormat(pf);
    EXPECT_EQ(pf.dxStartIndent, 300);
}

TEST_F(RichEditCtrlTest, PlainStreamsCountTwoBytesPerUnitInBufferSizedChunks) {
    const std::wstring text(5000, L'ы');
    streamIn(SF_TEXT, text + L"\r\nend");
    const std::vector<std::string> chunks = streamOut(SF_TEXT);
    std::size_t total = 0;
    for (const std::string& c : chunks) {
        EXPECT_LE(c.size(), 4096u);
        total += c.size();
    }
    EXPECT_GT(chunks.size(), 1u);
    // The text has 5000 + 5 units, with \r\n as two of them, so 10010 bytes go out.
    EXPECT_EQ(total, 2 * (text.size() + 5));
    // Inside the control the break is one character, hence 4 more and not 5.
    EXPECT_EQ(edit.GetTextLength(), static_cast<long>(text.size() + 4));
}

TEST_F(RichEditCtrlTest, SelectionChangesAreNotifiedOnlyWhenAskedAndWhenTheyChange) {
    streamIn(SF_TEXT, L"hello");
    edit.SetSel(1, 2);
    EXPECT_TRUE(host.changes.empty());
    edit.SetEventMask(ENM_SELCHANGE);
    // Notifications are on now, but the range is the same as before, so none is sent.
    edit.SetSel(1, 2);
    EXPECT_TRUE(host.changes.empty());
    // The range 0 to -1 selects everything, reported as 0 to 5.
    edit.SetSel(0, -1);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].cpMin, 0);
    EXPECT_EQ(host.changes[0].cpMax, 5);
}

TEST_F(RichEditCtrlTest, LinesWrapAtTheWidthLessTheIndents) {
    streamIn(SF_TEXT, std::wstring(200, L'a') + L"\r\nb");
    const int lines = edit.GetLineCount();
    EXPECT_GT(lines, 2);
    // The last line begins after 200 letters and one break character.
    EXPECT_EQ(edit.LineIndex(lines - 1), 201);
    EXPECT_EQ(edit.LineFromChar(201), lines - 1);
    PARAFORMAT pf;
    pf.dwMask = PFM_STARTINDENT;
    pf.dxStartIndent = 1500;  // 100 pixels
    edit.SetSel(0, 0);
    edit.SetParaFormat(pf);
    // The indent narrows the first paragraph, so the same letters need more lines.
    EXPECT_GT(edit.GetLineCount(), lines);
    edit.MoveWindow(0, 0, 0, 0);
    // At zero width nothing wraps, which leaves one line for each paragraph.
    EXPECT_EQ(edit.GetLineCount(), 2);
}

TEST_F(RichEditCtrlTest, DefaultFormatAndBackground) {
    CHARFORMATW cf;
    // dwMask names the fields that are to be applied.
    cf.dwMask = CFM_SIZE | CFM_BOLD;
    cf.yHeight = 500;
    cf.dwEffects = CFE_BOLD;
    edit.SetDefaultCharFormat(cf);
    CHARFORMATW back;
    edit.GetDefaultCharFormat(back);
    EXPECT_EQ(back.yHeight, 500);
    EXPECT_EQ(back.dwEffects & CFE_BOLD, CFE_BOLD);
    streamIn(SF_TEXT, L"q");
    EXPECT_EQ(at(0).yHeight, 500);
    // FALSE means the given colour is used and not the system's. The call returns the colour that
    // was set before.
    EXPECT_EQ(edit.SetBackgroundColor(FALSE, RGB(1, 2, 3)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(afx::richEditBackground(edit), RGB(1, 2, 3));
}

}  // namespace
