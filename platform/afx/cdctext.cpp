// Text: measuring with the platform's one font, DrawText with its line
// breaks, alignment and ellipses, TextOut, extents, metrics and text drawn
// by DrawState.
#include "afx/cdc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "wincore/textfont.h"
#include "internal/cdcgdi.h"

using afx::gdi::empty;
using afx::gdi::intersect;
using afx::gdi::kEverywhere;
using afx::gdi::splitLines;

namespace {

// Removes the mnemonic marks: "&&" shows one ampersand, a single one shows none.
std::wstring withoutPrefix(const std::wstring& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it is copied untested, so "&&&x" gives "&x":
        // the first pair leaves one ampersand and the third only marks the x. A mark at the very
        // end has nothing to stand before and falls to the branch that drops it.
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == L'&')
            continue;
        out += text[i];
    }
    return out;
}

// Word wrapping at spaces into lines no wider than `width` (a word longer than
// the width stands on a line of its own).
std::vector<std::wstring> wrap(const std::wstring& line, int width, const LOGFONTW& font) {
    std::vector<std::wstring> out;
    std::wstring current;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        std::size_t end = line.find(L' ', pos);
        // The last word has no space after it and runs to the end of the line; `pos` then becomes
        // size + 1, which ends the loop.
        if (end == std::wstring::npos) end = line.size();
        const std::wstring word = line.substr(pos, end - pos);
        if (current.empty())
            current = word;
        else if (afx::textWidth(font, current + L' ' + word) <= width)
            current += L' ' + word;
        else {
            out.push_back(current);
            current = word;
        }
        pos = end + 1;
    }
    // Pushed without a test, so an empty line still gives one empty entry and a blank line keeps
    // its height in DrawText.
    out.push_back(current);
    return out;
}

// Cuts a line to the width with "..." at its end.
std::wstring endEllipsis(const std::wstring& line, int width, const LOGFONTW& font) {
    if (afx::textWidth(font, line) <= width) return line;
    std::wstring kept = line;
    while (!kept.empty() && afx::textWidth(font, kept + L"...") > width) kept.pop_back();
    // When not even the dots fit, `kept` is empty and the bare "..." is returned, wider than
    // asked.
    return kept + L"...";
}

// Cuts a line to the width after its last whole word that fits, with "..."
// after it; a first word too wide for the width is cut as endEllipsis cuts.
std::wstring wordEllipsis(const std::wstring& line, int width, const LOGFONTW& font) {
    if (afx::textWidth(font, line) <= width) return line;
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    // Walks back from one run of blanks to the one before it. "one two three" tries "one two...",
    // then "one...", and leaves the loop when no blank is left. Stepping over the whole run puts
    // the dots right after the word.
    for (std::size_t end = line.size(); end > 0;) {
        std::size_t wordEnd = line.find_last_of(L" \t", end - 1);
        if (wordEnd == std::wstring::npos) break;
        while (wordEnd > 0 && blank(line[wordEnd - 1])) --wordEnd;
        const std::wstring kept = line.substr(0, wordEnd) + L"...";
        // `wordEnd` is 0 when the line starts with blanks; without this test the result could be
        // dots with no word before them.
        if (wordEnd > 0 && afx::textWidth(font, kept) <= width) return kept;
        end = wordEnd;
    }
    return endEllipsis(line, width, font);
}

// Cuts a path to the width in its middle: the folders before the last
// separator give way from their end first ("C:\Прое...\трасса.dwg"), then
// the start of the file name, so that the name's end stays.
std::wstring pathEllipsis(const std::wstring& line, int width, const LOGFONTW& font) {
    if (afx::textWidth(font, line) <= width) return line;
    const std::size_t slash = line.find_last_of(L"\\/");
    // The name begins with the separator itself, so "C:\a\b.dwg" splits into "C:\a" and "\b.dwg"
    // and the separator survives the cut. With no separator the head is empty and the whole line
    // is cut as a name, from its start.
    const std::size_t nameAt = slash == std::wstring::npos ? 0 : slash;
    std::wstring head = line.substr(0, nameAt), name = line.substr(nameAt);
    while (!head.empty() && afx::textWidth(font, head + L"..." + name) > width) head.pop_back();
    if (!head.empty()) return head + L"..." + name;
    while (!name.empty() && afx::textWidth(font, L"..." + name) > width) name.erase(0, 1);
    return L"..." + name;
}

}  // namespace

namespace afx::gdi {

// Only the line feed breaks a line; carriage returns vanish wherever they stand. There is at least
// one line in the result, and text ending in a line feed gets an empty last line: "a\r\n" gives
// "a" and "".
std::vector<std::wstring> splitLines(const std::wstring& text) {
    std::vector<std::wstring> lines(1);
    for (const wchar_t ch : text) {
        if (ch == L'\r') continue;
        if (ch == L'\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

}  // namespace afx::gdi

namespace afx {

// The sign of lfHeight makes no difference here: -20 and 20 both give 20 pixels, and 0 stands for
// the default height.
int textHeight(const LOGFONTW& font) {
    return font.lfHeight == 0 ? wc::kDialogBaseUnitY : std::abs(font.lfHeight);
}

// The half unit added before the division rounds to the nearest pixel: height 26 gives (156 + 6) /
// 13 = 12. Very small fonts would round to 0, so the result is held at 1 or more.
int textAdvance(const LOGFONTW& font) {
    // The advance grows with the height: 6 pixels at the default 13.
    return std::max(1, (textHeight(font) * wc::kDialogBaseUnitX + wc::kDialogBaseUnitY / 2) /
                           wc::kDialogBaseUnitY);
}

// The scale at which ascent plus descent fill exactly textHeight. textBaseline and textWidth both
// multiply by it, so heights and widths stay in proportion.
double textEm(const LOGFONTW& font) {
    const wc::TextFontMetrics m = wc::textFontMetrics(textBold(font));
    return textHeight(font) / (m.ascent + m.descent);
}

bool textBold(const LOGFONTW& font) {
    return font.lfWeight >= 600;
}  // semibold and heavier

int textBaseline(const LOGFONTW& font) {
    return static_cast<int>(std::lround(textEm(font) * wc::textFontMetrics(textBold(font)).ascent));
}

int textWidth(const LOGFONTW& font, const std::wstring& line) {
    const double w = wc::textLineAdvance(line, textBold(font)) * textEm(font);
    // Rounds up so that the text fits in the width reported. The small amount taken off first
    // keeps floating-point noise from adding a pixel: 42.0000000001 stays 42, not 43.
    return static_cast<int>(std::ceil(w - 1e-6));
}

LOGFONTW defaultFont() {
    LOGFONTW f{};
    f.lfHeight = -wc::kDialogBaseUnitY;
    f.lfWeight = FW_NORMAL;
    wc::copyToBuffer(f.lfFaceName, L"MS Shell Dlg");
    return f;
}

}  // namespace afx

// --- text --------------------------------------------------------------------

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

// The text is split or joined into lines, then shortened, then measured, and only then placed. The
// result is the height of all lines in logical units, or 0 when a pointer is null.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    if (!lpszString || !lpRect) return 0;
    // A negative count means text up to its terminator. Any other count is copied in full, so the
    // caller must have that many characters to read.
    std::wstring text = nCount < 0 ? std::wstring(lpszString)
                                   : std::wstring(lpszString, static_cast<std::size_t>(nCount));
    if (nCount < 0) text = lpszString;
    if (!(nFormat & DT_NOPREFIX)) text = withoutPrefix(text);
    const int h = afx::textHeight(m_state.font);
    const LONG width = lpRect->right - lpRect->left;
    std::vector<std::wstring> lines;
    // Breaks are dropped with nothing in their place, so "a\nb" becomes "ab". This flag also wins
    // over DT_WORDBREAK.
    if (nFormat & DT_SINGLELINE) {
        std::wstring one;
        for (const wchar_t ch : text)
            if (ch != L'\r' && ch != L'\n') one += ch;
        lines.push_back(one);
    } else {
        for (const std::wstring& l : splitLines(text)) {
            if (nFormat & DT_WORDBREAK)
                for (const std::wstring& w : wrap(l, static_cast<int>(width), m_state.font))
                    lines.push_back(w);
            else
                lines.push_back(l);
        }
    }
    if (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
        // With several ellipsis flags set, the path cut wins over the word cut, and that over the
        // plain end cut.
        const auto cut = (nFormat & DT_PATH_ELLIPSIS)   ? pathEllipsis
                         : (nFormat & DT_WORD_ELLIPSIS) ? wordEllipsis
                                                        : endEllipsis;
        for (std::wstring& l : lines) l = cut(l, static_cast<int>(width), m_state.font);
    }
    // Measured after the cutting, so DT_CALCRECT reports the shortened lines.
    LONG widest = 0;
    for (const std::wstring& l : lines)
        widest = std::max<LONG>(widest, afx::textWidth(m_state.font, l));
    const int height = h * static_cast<int>(lines.size());
    // Only measures: the right and bottom edges move, and nothing is recorded.
    if (nFormat & DT_CALCRECT) {
        lpRect->right = lpRect->left + widest;
        lpRect->bottom = lpRect->top + height;
        return height;
    }
    LONG top = lpRect->top;
    // Vertical alignment holds for single lines only; other text starts at the top. A 13 pixel
    // line in a rectangle 20 high is moved down by (20 - 13) / 2 = 3.
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER)
            top = lpRect->top + (lpRect->bottom - lpRect->top - h) / 2;
        else if (nFormat & DT_BOTTOM)
            top = lpRect->bottom - h;
    }
    afx::DcOp& op = record(afx::DcOpKind::kText);
    op.rect = toDevice(*lpRect);
    op.flags = nFormat;
    op.color = m_state.textColor;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LONG w = afx::textWidth(m_state.font, lines[i]);
        LONG x = lpRect->left;
        if (nFormat & DT_CENTER)
            x = lpRect->left + (width - w) / 2;
        else if (nFormat & DT_RIGHT)
            x = lpRect->right - w;
        // One point goes in for each line, in the same order as the lines joined by '\n' in
        // `op.text`; the two must stay in step.
        op.points.push_back(toDevice(POINT{x, top + static_cast<LONG>(i) * h}));
        if (i) op.text += L'\n';
        op.text += lines[i];
    }
    if (!(nFormat & DT_NOCLIP)) {
        // The text is cut at the rectangle.
        std::vector<RECT> clip;
        const std::vector<RECT> current =
            op.state.clipped ? op.state.clip : std::vector<RECT>{kEverywhere};
        for (const RECT& c : current)
            if (const RECT i = intersect(c, op.rect); !empty(i)) clip.push_back(i);
        // Set even if the list comes out empty: an empty clip that counts shows nothing, while an
        // unset one would show everything.
        op.state.clipped = true;
        op.state.clip = clip;
    }
    TQ_RASTER(op);
    return height;
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    afx::DcOp& op = record(afx::DcOpKind::kText);
    op.text = str.GetString();
    op.color = m_state.textColor;
    // The text is stored as given, with ampersands kept and no cut at the rectangle, which is just
    // its measured extent.
    op.flags = DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX;
    op.points = {toDevice(POINT{x, y})};
    const int h = afx::textHeight(m_state.font);
    op.rect = toDevice(RECT{x, y, x + afx::textWidth(m_state.font, str.GetString()), y + h});
    TQ_RASTER(op);
    return TRUE;
}

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
    // Unlike DrawText, a negative count is not taken as "up to the terminator" but gives a zero
    // size.
    if (!lpszString || nCount < 0) return CSize(0, 0);
    // A count past the string's end measures up to its end.
    const std::wstring text(lpszString, wcsnlen(lpszString, static_cast<std::size_t>(nCount)));
    return CSize(afx::textWidth(m_state.font, text), afx::textHeight(m_state.font));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
    if (!lpMetrics) return FALSE;
    const LOGFONTW& f = m_state.font;
    const LONG h = afx::textHeight(f);
    TEXTMETRICW tm{};
    tm.tmHeight = h;
    tm.tmAscent = afx::textBaseline(f);
    // Taken as the remainder, not rounded by itself, so ascent and descent add up to exactly the
    // height.
    tm.tmDescent = h - tm.tmAscent;
    tm.tmInternalLeading = h / 6;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = afx::textAdvance(f);
    tm.tmMaxCharWidth = tm.tmAveCharWidth;
    // A weight of 0 means "don't care" and is reported as normal.
    tm.tmWeight = f.lfWeight ? f.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = L' ';
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = L'?';
    tm.tmBreakChar = L' ';
    tm.tmItalic = f.lfItalic;
    tm.tmUnderlined = f.lfUnderline;
    tm.tmStruckOut = f.lfStrikeOut;
    tm.tmCharSet = f.lfCharSet;
    *lpMetrics = tm;
    return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, HBRUSH) {
    if (!lpszText) return FALSE;
    // Zero as well as a negative length means text up to the terminator, whereas a zero count in
    // DrawText means no text.
    std::wstring text = nTextLen > 0 ? std::wstring(lpszText, static_cast<std::size_t>(nTextLen))
                                     : std::wstring(lpszText);
    if (bPrefixText) text = withoutPrefix(text);
    afx::DcOp& op = record(afx::DcOpKind::kDrawState);
    op.type = DST_TEXT;
    op.flags = nFlags;
    op.text = text;
    op.color = m_state.textColor;
    op.rect = toDevice(RECT{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy});
    TQ_RASTER(op);
    return TRUE;
}
