// Painted windows measured from their pixels: the runs of a rich text follow
// one another without overlapping, and a static text that does not fit ends
// in an ellipsis within its box (at its end, after a whole word, or inside a
// path with the file name's end kept).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "afx/afxwin.h"
#include "afx/cdc.h"
#include "afx/cricheditctrl.h"
#include "headless/dcpng.h"
#include "headless/png.h"
#include "headless/windowinput.h"

namespace {

// An inclusive box that starts inside out, so the first pixel found sets all four sides through
// min and max. With no pixel, x1 stays below x0, which is what empty() tests.
struct DialogInk {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
};

// The box of the pixels whose colour is far from `paper`.
DialogInk dialogInk(const std::string& png, COLORREF paper) {
    tqheadless::PngPixels pixels;
    std::string error;
    EXPECT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
    DialogInk ink;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t px = pixels.at(x, y);
            // Pixels are 0xRRGGBB while a COLORREF keeps red in its lowest byte, so the channels
            // are taken apart before they are compared.
            const int d = std::abs(static_cast<int>((px >> 16) & 0xFF) - GetRValue(paper)) +
                          std::abs(static_cast<int>((px >> 8) & 0xFF) - GetGValue(paper)) +
                          std::abs(static_cast<int>(px & 0xFF) - GetBValue(paper));
            // The sum runs from 0 to 765 and must pass 288. On white, pure red differs by 510 and
            // counts, while a light grey of 200 in each channel differs by 165 and is passed over,
            // as are the faint edges of smoothed glyphs.
            if (d > 3 * 96) {
                ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
            }
        }
    return ink;
}

// The text operations of a painted window, each drawn alone.
std::vector<std::pair<std::wstring, DialogInk>> dialogTextInks(HWND window, int w, int h) {
    CDC dc;
    afx::paintWindowTree(window, dc);
    std::vector<std::pair<std::wstring, DialogInk>> out;
    for (const afx::DcOp& op : dc.log()) {
        if (op.kind != afx::DcOpKind::kText) continue;
        afx::DcOp alone = op;
        // An opaque background would fill the box behind the glyphs and could be measured as ink.
        alone.state.bkMode = TRANSPARENT;
        // Unclipped: the ink shows where the text itself ends.
        alone.state.clipped = false;
        alone.state.clip.clear();
        std::string error;
        const std::string png = tqheadless::renderDcPng({alone}, w, h, error);
        EXPECT_TRUE(error.empty()) << error;
        out.emplace_back(op.text, dialogInk(png, RGB(255, 255, 255)));
    }
    return out;
}

}  // namespace

TEST(DialogText, RichTextRunsFollowOneAnotherWithoutOverlapping) {
    tqheadless::ScopedWindowSystem windows;
    const HWND host = CreateWindowExW(0, L"#32770", L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 120,
                                      nullptr, nullptr, nullptr, nullptr);
    CRichEditCtrl edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 120), CWnd::FromHandle(host), 7));
    edit.SetWindowText(L"Ведомость красный и жирный текст крупный абзац");
    // Positions are half open, from the first character up to the one after the last. The mask
    // names the fields that apply, so the zeros in the others change nothing; height is in twips,
    // 400 being 20 points.
    struct Run {
        int from, to;
        DWORD mask, effects;
        LONG height;
        COLORREF color;
    };
    const Run runs[] = {
        {10, 17, CFM_COLOR, 0, 0, RGB(255, 0, 0)},  // "красный"
        {20, 26, CFM_BOLD, CFE_BOLD, 0, 0},         // "жирный"
        {33, 40, CFM_SIZE, 0, 400, 0},              // "крупный", 20 points
    };
    for (const Run& r : runs) {
        CHARFORMATW cf{};
        cf.cbSize = sizeof cf;
        cf.dwMask = r.mask;
        cf.dwEffects = r.effects;
        cf.yHeight = r.height;
        cf.crTextColor = r.color;
        // The format goes to the current selection, so the range has to be selected first.
        edit.SetSel(r.from, r.to);
        edit.SetSelectionCharFormat(cf);
    }
    edit.SetSel(0, 0);
    const auto inks = dialogTextInks(edit.GetSafeHwnd(), 600, 120);
    // The three formatted words split the line into seven stretches: plain, red, plain, bold,
    // plain, large, plain.
    ASSERT_GE(inks.size(), 6u);
    for (std::size_t i = 1; i < inks.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(inks[i - 1].first + L" | " + inks[i].first));
        // An empty box has x0 at 1 << 30 and x1 at -1, so the comparison would hold wherever the
        // neighbour stood.
        if (inks[i - 1].second.empty() || inks[i].second.empty()) continue;
        // Both sides are inclusive, so neighbours may not share even one pixel column. Comparing x
        // alone supposes that all runs stand on one line.
        EXPECT_LT(inks[i - 1].second.x1, inks[i].second.x0);
    }
    // The child goes first, through its wrapper, while its handle is still valid; destroying the
    // host would take the child window with it.
    edit.DestroyWindow();
    DestroyWindow(host);
}

TEST(DialogText, AStaticTextThatDoesNotFitEndsInAnEllipsisWithinItsBox) {
    tqheadless::ScopedWindowSystem windows;
    const HWND host = CreateWindowExW(0, L"#32770", L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40,
                                      nullptr, nullptr, nullptr, nullptr);
    const HWND text = CreateWindowExW(0, L"Static", L"Инвертировать направление",
                                      SS_LEFT | SS_ENDELLIPSIS | WS_CHILD | WS_VISIBLE, 0, 0, 70,
                                      16, host, nullptr, nullptr, nullptr);
    const auto inks = dialogTextInks(text, 70, 16);
    ASSERT_EQ(inks.size(), 1u);
    EXPECT_EQ(inks[0].first.substr(inks[0].first.size() - 3), L"...");
    // The dots count too: of 25 characters at least four must go for the shown text to be shorter.
    EXPECT_LT(inks[0].first.size(), std::wstring(L"Инвертировать направление").size());
    ASSERT_FALSE(inks[0].second.empty());
    EXPECT_LT(inks[0].second.x1, 70);
    DestroyWindow(text);
    DestroyWindow(host);
}

TEST(DialogText, PathAndWordEllipsesKeepTheNameEndAndWholeWords) {
    tqheadless::ScopedWindowSystem windows;
    const HWND host = CreateWindowExW(0, L"#32770", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 40,
                                      nullptr, nullptr, nullptr, nullptr);
    const std::wstring path = L"C:\\Проекты\\Дороги\\Трасса М-4\\профиль.dwg";
    const std::wstring words = L"Инвертировать направление трассы";
    // The checks below branch on a width of 100: above it whole words or the whole file name fit,
    // below it even these are cut.
    const struct {
        const wchar_t* what;
        DWORD style;
        std::wstring text;
        int width;
    } cases[] = {
        {L"path", SS_PATHELLIPSIS, path, 170},
        {L"path, the name cut", SS_PATHELLIPSIS, path, 50},
        {L"word", SS_WORDELLIPSIS, words, 150},
        {L"word, the first too wide", SS_WORDELLIPSIS, words, 40},
        {L"end", SS_ENDELLIPSIS, words, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.what)));
        const HWND text =
            CreateWindowExW(0, L"Static", c.text.c_str(), SS_LEFT | c.style | WS_CHILD | WS_VISIBLE,
                            0, 0, c.width, 16, host, nullptr, nullptr, nullptr);
        // The picture is 100 pixels wider than the box, so a text running past the box shows as
        // ink there instead of ending at the picture's edge.
        const auto inks = dialogTextInks(text, c.width + 100, 16);
        DestroyWindow(text);
        ASSERT_EQ(inks.size(), 1u);
        const std::wstring& shown = inks[0].first;
        // Cut within its box, the ink too.
        ASSERT_FALSE(inks[0].second.empty());
        EXPECT_LT(inks[0].second.x1, c.width);
        // None of the source texts holds three dots in a row, so the first match is the inserted
        // ellipsis.
        const std::size_t dots = shown.find(L"...");
        ASSERT_NE(dots, std::wstring::npos) << testing::PrintToString(shown);
        // Splits the shown text around the dots: "Инвертировать..." gives "Инвертировать" before
        // and nothing after. The part before must begin the source text, and for a path the part
        // after must end it.
        const std::wstring before = shown.substr(0, dots), after = shown.substr(dots + 3);
        EXPECT_EQ(c.text.compare(0, before.size(), before), 0);
        if (c.style == SS_PATHELLIPSIS) {
            // The end of the file name stays, the cut is before it.
            ASSERT_FALSE(after.empty());
            EXPECT_EQ(c.text.compare(c.text.size() - after.size(), after.size(), after), 0);
            if (c.width > 100) {
                EXPECT_EQ(after, L"\\профиль.dwg");
                EXPECT_FALSE(before.empty());
            } else {
                // In 50 pixels the name itself loses its beginning: the dots come first, followed
                // by fewer than the 11 characters of the full name.
                EXPECT_TRUE(before.empty());
                EXPECT_LT(after.size(), std::wstring(L"профиль.dwg").size());
            }
        } else {
            EXPECT_TRUE(after.empty());
            // The narrow word case is left out, since a first word wider than the box is cut
            // inside and no blank follows the cut. The plain end style may cut anywhere.
            if (c.style == SS_WORDELLIPSIS && c.width > 100) {
                // Cut after a whole word: a blank follows it in the text.
                ASSERT_FALSE(before.empty());
                // With "Инвертировать" kept, before.size() is 13 and the source has its blank at
                // index 13. The next check makes sure that this blank was dropped and does not
                // stand ahead of the dots.
                EXPECT_EQ(c.text[before.size()], L' ');
                EXPECT_NE(before.back(), L' ');
            }
        }
    }
    DestroyWindow(host);
}
