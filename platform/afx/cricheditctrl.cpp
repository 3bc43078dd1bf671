/*
 * Implements a rich edit control in portable code. One window procedure answers the edit messages,
 * and CRichEditCtrl wraps them for callers. The content lives in a RichState attached to the
 * window, where text, character formats and paragraph formats must stay in step; edits and loads
 * pass new versions of all three to setContent. Lines are not stored: layout computes them anew
 * for painting, hit tests and line queries. Rich text enters through RtfReader and leaves through
 * richText, both over the caller's stream callback.
 */
#include "afx/cricheditctrl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>

#include "afx/cdc.h"
#include "wincore/codepage.h"
#include "wincore/format.h"
#include "wincore/textfont.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {

// Every attribute a stored character format holds.
constexpr DWORD kFullMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED |
                            CFM_LINK | CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_OFFSET | CFM_CHARSET;
// The attributes that are plain on or off bits. Their mask bit and effect bit have the same value,
// so the mask can be applied to dwEffects directly. The automatic colour flag is not among them,
// as it travels with CFM_COLOR.
constexpr DWORD kEffectMask =
    CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK;
constexpr DWORD kFullParaMask =
    PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;
// The size of the control's stream buffer, in bytes.
constexpr LONG kStreamBuffer = 4096;
// A twip is 1/1440 inch, so at 96 pixels to the inch one pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;
constexpr int kMargin = 1;

CHARFORMATW initialFormat() {
    CHARFORMATW cf;
    cf.dwMask = kFullMask;
    cf.dwEffects = CFE_AUTOCOLOR;
    // In twips, twenty to the point: 200 is 10 points, or 13 whole pixels.
    cf.yHeight = 200;
    cf.bCharSet = 0;
    wc::copyToBuffer(cf.szFaceName, L"Arial");
    return cf;
}

PARAFORMAT initialPara() {
    PARAFORMAT pf;
    pf.dwMask = kFullParaMask;
    return pf;
}

// The content and settings of one control. Two sizes are kept by setContent: formats has one entry
// for each character, breaks included, and paras has one entry more than there are breaks, so it
// is never empty.
struct RichState : afx::WindowExtra {
    std::wstring text;  // paragraphs end in '\r'
    std::vector<CHARFORMATW> formats;
    std::vector<PARAFORMAT> paras{initialPara()};
    // The default format fills in for characters without one and is the base for loaded text. The
    // typing format is separate and is used for text inserted at a bare caret.
    CHARFORMATW def = initialFormat();
    CHARFORMATW typing = initialFormat();
    // The selection's fixed and moving ends. The anchor may lie after the caret, so read them
    // through selection(), which sorts and clamps them.
    LONG anchor = 0, caret = 0;
    DWORD eventMask = 0;
    COLORREF background = 0xFFFFFF;
    bool systemBackground = true;
};

// Attaches a fresh state on first use, so whichever message comes first finds one. The window's
// extra data owns the object; callers only borrow the reference.
RichState& state(HWND h) {
    if (auto* s = afx::windowExtraAs<RichState>(h)) return *s;
    afx::setWindowExtra(h, std::make_unique<RichState>());
    return *afx::windowExtraAs<RichState>(h);
}

LONG length(const RichState& s) {
    return static_cast<LONG>(s.text.size());
}

// Takes the attributes the mask names from `from` into `to`.
void applyFormat(CHARFORMATW& to, const CHARFORMATW& from) {
    const DWORD m = from.dwMask;
    // Bits named by the mask are taken over, set or clear, and the others stay. A mask of CFM_BOLD
    // with no effects turns bold off and leaves italic alone.
    to.dwEffects = (to.dwEffects & ~(m & kEffectMask)) | (from.dwEffects & m & kEffectMask);
    if (m & CFM_SIZE) to.yHeight = from.yHeight;
    if (m & CFM_OFFSET) to.yOffset = from.yOffset;
    if (m & CFM_COLOR) {
        to.crTextColor = from.crTextColor;
        // Whether a colour is automatic is part of the colour attribute, so the flag has to be
        // copied together with the value.
        to.dwEffects = (to.dwEffects & ~CFE_AUTOCOLOR) | (from.dwEffects & CFE_AUTOCOLOR);
    }
    if (m & CFM_CHARSET) to.bCharSet = from.bCharSet;
    if (m & CFM_FACE) {
        std::wmemcpy(to.szFaceName, from.szFaceName, 32);
        to.szFaceName[31] = 0;
        to.bPitchAndFamily = from.bPitchAndFamily;
    }
    // A stored format has all its attributes defined, however few the caller's mask named.
    to.dwMask = kFullMask;
}

// The attributes two formats share, as a mask.
DWORD sharedMask(const CHARFORMATW& a, const CHARFORMATW& b) {
    DWORD m = kFullMask;
    // The exclusive or marks the effects in which the two differ, and those bits drop out of the
    // mask.
    m &= ~((a.dwEffects ^ b.dwEffects) & kEffectMask);
    if (a.yHeight != b.yHeight) m &= ~CFM_SIZE;
    if (a.yOffset != b.yOffset) m &= ~CFM_OFFSET;
    if (a.crTextColor != b.crTextColor || ((a.dwEffects ^ b.dwEffects) & CFE_AUTOCOLOR))
        m &= ~CFM_COLOR;
    if (a.bCharSet != b.bCharSet) m &= ~CFM_CHARSET;
    if (std::wcsncmp(a.szFaceName, b.szFaceName, 32) != 0 || a.bPitchAndFamily != b.bPitchAndFamily)
        m &= ~CFM_FACE;
    return m;
}

void applyPara(PARAFORMAT& to, const PARAFORMAT& from) {
    const DWORD m = from.dwMask;
    // An absolute start indent takes precedence; PFM_OFFSETINDENT alone adds to the present one.
    if (m & PFM_STARTINDENT)
        to.dxStartIndent = from.dxStartIndent;
    else if (m & PFM_OFFSETINDENT)
        to.dxStartIndent += from.dxStartIndent;
    if (m & PFM_RIGHTINDENT) to.dxRightIndent = from.dxRightIndent;
    if (m & PFM_OFFSET) to.dxOffset = from.dxOffset;
    if (m & PFM_ALIGNMENT) to.wAlignment = from.wAlignment;
    if (m & PFM_NUMBERING) to.wNumbering = from.wNumbering;
    if (m & PFM_TABSTOPS) {
        // rgxTabs has 32 entries, so a count outside 0 to 32 is clamped before it is stored.
        to.cTabCount = std::clamp<SHORT>(from.cTabCount, 0, 32);
        std::copy(from.rgxTabs, from.rgxTabs + 32, to.rgxTabs);
    }
    to.dwMask = kFullParaMask;
}

// The paragraph a character position lies in.
std::size_t paraOf(const RichState& s, LONG pos) {
    // Counts the breaks before the position, so a break belongs to the paragraph it ends. In
    // "ab\rcd" position 2 is in paragraph 0 and position 3 in paragraph 1.
    const auto end = static_cast<std::size_t>(std::clamp<LONG>(pos, 0, length(s)));
    return static_cast<std::size_t>(std::count(s.text.begin(), s.text.begin() + end, L'\r'));
}

// Gives the selection as an ordered range within the text, which lets callers index formats with
// it.
void selection(const RichState& s, LONG& start, LONG& end) {
    start = std::clamp(std::min(s.anchor, s.caret), 0, length(s));
    end = std::clamp(std::max(s.anchor, s.caret), 0, length(s));
}

// Replaces the whole content; every paragraph format comes from `paras`
// (padded with the last one).
void setContent(RichState& s, std::wstring text, std::vector<CHARFORMATW> formats,
                std::vector<PARAFORMAT> paras) {
    // Brings the arrays back to their required sizes whatever the caller passed: one paragraph
    // format more than there are breaks, and one character format for each character, padded with
    // the default or cut off.
    const std::size_t count = static_cast<std::size_t>(std::count(text.begin(), text.end(), L'\r'));
    if (paras.empty()) paras.push_back(initialPara());
    paras.resize(count + 1, paras.back());
    s.text = std::move(text);
    s.formats = std::move(formats);
    s.formats.resize(s.text.size(), s.def);
    s.paras = std::move(paras);
}

// Callers pass the range they read before the change. Nothing is sent when the range is the same,
// the parent did not ask for ENM_SELCHANGE, or there is no window to notify.
void notifySelection(HWND h, LONG oldStart, LONG oldEnd) {
    RichState& s = state(h);
    LONG start, end;
    selection(s, start, end);
    if ((start == oldStart && end == oldEnd) || !(s.eventMask & ENM_SELCHANGE)) return;
    HWND target = afx::notificationTarget(h);
    if (!target) return;
    SELCHANGE info{};
    info.nmhdr.hwndFrom = h;
    info.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
    info.nmhdr.code = EN_SELCHANGE;
    info.chrg.cpMin = start;
    info.chrg.cpMax = end;
    info.seltyp = start == end ? SEL_EMPTY : SEL_TEXT;
    // SendMessageW returns after the handler has run, so the structure can live on the stack.
    SendMessageW(target, WM_NOTIFY, info.nmhdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

void setSelection(HWND h, LONG start, LONG end) {
    RichState& s = state(h);
    LONG oldStart, oldEnd;
    selection(s, oldStart, oldEnd);
    // A negative start drops the selection and keeps the caret. A negative end means the end of
    // the text, so 0 and -1 select everything.
    if (start < 0) {
        s.anchor = s.caret;
    } else {
        s.anchor = std::min(start, length(s));
        s.caret = end < 0 ? length(s) : std::clamp(end, 0, length(s));
    }
    notifySelection(h, oldStart, oldEnd);
}

// Sends EN_CHANGE only when the event mask asks for it. The new content must be in place first,
// because the handler may read it.
void changed(HWND h) {
    if (state(h).eventMask & ENM_CHANGE) afx::notifyParent(h, EN_CHANGE);
}

// Replaces the selection by plain text in the typing format.
void replaceSelection(HWND h, const std::wstring& insert) {
    RichState& s = state(h);
    LONG start, end;
    selection(s, start, end);
    std::wstring add;
    for (std::size_t i = 0; i < insert.size(); ++i) {
        // Breaks are stored as a single '\r', so the '\n' of a pair is dropped and a lone '\n' is
        // converted: "a\r\nb\nc" becomes "a\rb\rc".
        if (insert[i] == L'\n' && i > 0 && insert[i - 1] == L'\r') continue;
        add += insert[i] == L'\n' ? L'\r' : insert[i];
    }
    // Text that replaces a selection takes the format of its first character; at a bare caret the
    // typing format applies.
    const CHARFORMATW cf = start < end ? s.formats[static_cast<std::size_t>(start)] : s.typing;
    std::wstring text = s.text;
    std::vector<CHARFORMATW> formats = s.formats;
    const auto a = static_cast<std::size_t>(start), b = static_cast<std::size_t>(end);
    // Paragraph formats: removed breaks take their paragraphs' formats away;
    // new breaks repeat the format of the paragraph they split.
    std::vector<PARAFORMAT> paras = s.paras;
    // The paragraph that holds the start of the selection survives the edit, and its format also
    // serves the new breaks.
    const std::size_t firstPara = paraOf(s, start);
    const auto removed = static_cast<std::size_t>(std::count(
        text.begin() + static_cast<long>(a), text.begin() + static_cast<long>(b), L'\r'));
    const auto added = static_cast<std::size_t>(std::count(add.begin(), add.end(), L'\r'));
    // Replacing "\rb\r" in "a\rb\rc" by "x\r" removes two breaks and adds one. Paragraph formats 1
    // and 2 are erased and a copy of format 0 is inserted, which leaves two formats for "ax\rc".
    paras.erase(paras.begin() + static_cast<long>(firstPara + 1),
                paras.begin() + static_cast<long>(firstPara + 1 + removed));
    paras.insert(paras.begin() + static_cast<long>(firstPara + 1), added, paras[firstPara]);
    text.replace(a, b - a, add);
    formats.erase(formats.begin() + static_cast<long>(a), formats.begin() + static_cast<long>(b));
    // Each inserted character needs its own format at the same index, or the formats after it
    // would shift against the text.
    formats.insert(formats.begin() + static_cast<long>(a), add.size(), cf);
    setContent(s, std::move(text), std::move(formats), std::move(paras));
    // The caret ends up behind the inserted text with nothing selected.
    s.anchor = s.caret = start + static_cast<LONG>(add.size());
    changed(h);
}

// ---- Layout: wrapping in the platform's font ------------------------------

LOGFONTW fontOf(const CHARFORMATW& cf) {
    LOGFONTW f{};
    // A negative height in LOGFONT asks for a character height without internal leading. Zero
    // would ask for a default size, hence the minimum of 1.
    f.lfHeight = -std::max<LONG>(1, cf.yHeight / kTwipsPerPixel);
    f.lfWeight = (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
    f.lfItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
    f.lfUnderline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
    f.lfCharSet = cf.bCharSet;
    f.lfPitchAndFamily = cf.bPitchAndFamily;
    wc::copyToBuffer(f.lfFaceName, cf.szFaceName);
    return f;
}

// A character's advance in pixels in its format's font.
double advance(const CHARFORMATW& cf, wchar_t ch) {
    // Layout, painting and hit testing all measure with this function, so line breaks, drawn runs
    // and clicks agree with one another.
    const LOGFONTW font = fontOf(cf);
    return wc::textAdvance(static_cast<char32_t>(ch), afx::textBold(font)) * afx::textEm(font);
}

// One visual line. A wrapped paragraph gives several of them with the same para, and only the
// first takes the first-line indent.
struct Line {
    LONG start = 0, end = 0;  // characters [start, end), the break excluded
    std::size_t para = 0;
    bool first = true;  // the paragraph's first line
};

// The first line starts at dxStartIndent and the later ones dxOffset further: 300 and 300 twips
// give 20 and then 40 pixels. The result can be negative, which callers clamp to 0.
int lineIndent(const PARAFORMAT& pf, bool first) {
    return (first ? pf.dxStartIndent : pf.dxStartIndent + pf.dxOffset) / kTwipsPerPixel;
}

// Splits the text into paragraphs at the breaks and each paragraph into lines that fit the client
// width. At least one line comes back even for empty text; EM_LINELENGTH indexes the result
// without checking for that.
std::vector<Line> layout(HWND h) {
    const RichState& s = state(h);
    RECT client{};
    GetClientRect(h, &client);
    const int width = client.right - client.left - 2 * kMargin;
    std::vector<Line> lines;
    LONG pos = 0;
    std::size_t para = 0;
    const LONG n = length(s);
    while (true) {
        LONG paraEnd = pos;
        while (paraEnd < n && s.text[static_cast<std::size_t>(paraEnd)] != L'\r') ++paraEnd;
        const PARAFORMAT& pf = s.paras[std::min(para, s.paras.size() - 1)];
        LONG lineStart = pos;
        bool first = true;
        // The test stands at the end so that an empty paragraph still gets its line.
        do {
            LONG end = paraEnd;
            // A window with no usable width gets one unwrapped line for each paragraph.
            if (width > 0) {
                const int room =
                    width - std::max(0, lineIndent(pf, first)) - pf.dxRightIndent / kTwipsPerPixel;
                double used = 0.0;
                LONG i = lineStart;
                for (; i < paraEnd; ++i) {
                    used += advance(s.formats[static_cast<std::size_t>(i)],
                                    s.text[static_cast<std::size_t>(i)]);
                    // The first character stays on its line however narrow the room is; otherwise
                    // the line would be empty and the loop would never advance.
                    if (used > room && i > lineStart) break;
                }
                if (i < paraEnd) {
                    // Break after the last blank of the line when there is one.
                    LONG blank = i;
                    // The blank stays at the end of the broken line. If the 'd' of "ab cd" no
                    // longer fits, i is 4, blank moves back to 3, and the next line starts at the
                    // 'c'. A word longer than the line is cut at i.
                    while (blank > lineStart && s.text[static_cast<std::size_t>(blank - 1)] != L' ')
                        --blank;
                    end = blank > lineStart ? blank : i;
                }
            }
            lines.push_back({lineStart, end, para, first});
            lineStart = end;
            first = false;
        } while (lineStart < paraEnd);
        // Only a paragraph that ends with the text stops the loop, so a final '\r' is followed by
        // one more, empty line: "a\r" has two.
        if (paraEnd >= n) break;
        pos = paraEnd + 1;
        ++para;
    }
    return lines;
}

int lineOfChar(const std::vector<Line>& lines, LONG pos) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        // At a soft wrap one line's end is also the next one's start, and the position counts for
        // the next line. At a hard break the next line starts one further, so the position before
        // the break stays on the line it ends.
        if (pos < lines[i].end || (pos == lines[i].end && (last || lines[i + 1].start > pos)))
            return static_cast<int>(i);
        if (!last && pos < lines[i + 1].start) return static_cast<int>(i);
    }
    return lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
}

int lineHeight(const RichState& s, const Line& line) {
    // An empty line is as high as the typing format's size, any other as its tallest character.
    // The 2 pixels added at the end are spacing, which paint subtracts again when it places the
    // glyphs.
    int height = static_cast<int>(s.typing.yHeight / kTwipsPerPixel);
    if (line.end > line.start) height = 0;
    for (LONG i = line.start; i < line.end; ++i)
        height = std::max(height, afx::textHeight(fontOf(s.formats[static_cast<std::size_t>(i)])));
    return std::max(height, 1) + 2;
}

// ---- Streams ----------------------------------------------------------------

std::u16string readStream(EDITSTREAM& es) {
    // The raw bytes are gathered first and paired into units afterwards, so a callback may split a
    // character between two chunks.
    std::string bytes;
    std::vector<BYTE> buffer(static_cast<std::size_t>(kStreamBuffer));
    es.dwError = 0;
    while (true) {
        LONG got = 0;
        const DWORD error = es.pfnCallback(es.dwCookie, buffer.data(), kStreamBuffer, &got);
        // An error ends the reading and is left in dwError for the caller. The bytes received
        // before it are still returned.
        if (error) {
            es.dwError = error;
            break;
        }
        if (got <= 0) break;
        // The count comes from the callback, so it is limited to the size of the buffer before the
        // bytes are copied.
        bytes.append(reinterpret_cast<const char*>(buffer.data()),
                     static_cast<std::size_t>(std::min(got, kStreamBuffer)));
    }
    // Units are little-endian, low byte first: the bytes 10 04 in hex make U+0410. An odd last
    // byte is dropped.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return units;
}

long writeStream(EDITSTREAM& es, const std::wstring& text) {
    const std::string bytes = wc::toUtf16leBytes(text);
    es.dwError = 0;
    std::size_t at = 0;
    std::vector<BYTE> buffer(static_cast<std::size_t>(kStreamBuffer));
    while (at < bytes.size()) {
        const std::size_t n = std::min(bytes.size() - at, static_cast<std::size_t>(kStreamBuffer));
        std::memcpy(buffer.data(), bytes.data() + at, n);
        LONG taken = 0;
        const DWORD error =
            es.pfnCallback(es.dwCookie, buffer.data(), static_cast<LONG>(n), &taken);
        if (error) {
            es.dwError = error;
            break;
        }
        // A callback that takes nothing ends the transfer without an error; trying again could
        // loop forever.
        if (taken <= 0) break;
        // Advances only by what was taken, so the rest of a partly accepted chunk is offered
        // again.
        at += static_cast<std::size_t>(std::min<LONG>(taken, static_cast<LONG>(n)));
    }
    // Answers the number of UTF-16 units delivered, not bytes.
    return static_cast<long>(at / 2);
}

// The rich-text reader.
class RtfReader {
public:
    // The given format is both the starting format and the one that \\plain returns to.
    RtfReader(std::wstring source, const CHARFORMATW& def) : m_src(std::move(source)) {
        m_top.cf = def;
        m_top.pf = initialPara();
    }

    // Walks the source once with g as the current group. An opening brace saves a copy of g, so
    // the inner group inherits its settings, and the closing brace brings the saved copy back,
    // which undoes formats and destinations set inside.
    void run() {
        std::vector<Group> stack;
        Group g = m_top;
        std::size_t i = 0;
        while (i < m_src.size()) {
            const wchar_t ch = m_src[i];
            if (ch == L'{') {
                stack.push_back(g);
                g.destinationStart = true;
                ++i;
                continue;
            }
            if (ch == L'}') {
                // A font entry may end at its brace without a semicolon, so the name collected so
                // far is stored before g is replaced.
                if (g.kind == Kind::kFontEntry || g.kind == Kind::kFontTable) closeFont(g);
                if (stack.empty()) break;
                const PARAFORMAT pf = g.pf;
                g = stack.back();
                stack.pop_back();
                g.pf = pf;                 // paragraph properties run on past groups
                if (stack.empty()) break;  // the end of the document
                ++i;
                continue;
            }
            if (ch == L'\\') {
                i = control(g, i + 1);
                continue;
            }
            ++i;
            // Line ends in the source only lay out the file; a real paragraph break comes as
            // \\par.
            if (ch == L'\r' || ch == L'\n') continue;
            text(g, ch);
        }
        // The last paragraph has no break to store its format, so it is added here. This gives one
        // format more than there are breaks, as setContent expects.
        m_paras.push_back(g.pf);
    }

    std::wstring m_text;
    std::vector<CHARFORMATW> m_formats;
    std::vector<PARAFORMAT> m_paras;

private:
    // Says where the characters of a group go: into the document, nowhere, or into the font or
    // colour table.
    enum class Kind { kText, kSkip, kFontTable, kFontEntry, kColorTable };
    struct Group {
        CHARFORMATW cf;
        PARAFORMAT pf;
        Kind kind = Kind::kText;
        // True from an opening brace until the first word or character. Words such as \\info start
        // a skipped destination only in that place.
        bool destinationStart = false;
        int uc = 1;
        int skipChars = 0;
        // The font entry being read.
        int fontNumber = 0;
        int fontCharset = 0;
        int fontFamily = 0;
        std::wstring fontName;
    };
    struct Font {
        std::wstring name;
        BYTE charset = 0;
        BYTE pitchAndFamily = 0;
    };

    void text(Group& g, wchar_t ch) {
        g.destinationStart = false;
        if (g.skipChars > 0) {
            --g.skipChars;
            return;
        }
        switch (g.kind) {
            case Kind::kSkip:
                return;
            case Kind::kFontTable:
            case Kind::kFontEntry:
                if (ch == L';')
                    closeFont(g);
                else
                    g.fontName += ch;
                return;
            case Kind::kColorTable:
                if (ch == L';') {
                    // A semicolon ends a colour entry. One without components counts as automatic,
                    // so for the usual table that opens with a bare semicolon index 0 means the
                    // automatic colour.
                    m_colors.push_back(m_haveColor ? m_color : kAutoColor);
                    m_color = 0;
                    m_haveColor = false;
                }
                return;
            case Kind::kText:
                break;
        }
        // The paragraph's format is taken at its break, so an alignment word anywhere before \\par
        // applies to the whole paragraph.
        if (ch == L'\r') {
            m_paras.push_back(g.pf);
        }
        m_text += ch;
        m_formats.push_back(g.cf);
    }

    void closeFont(Group& g) {
        std::wstring name = g.fontName;
        while (!name.empty() && name.back() == L' ') name.pop_back();
        // Nothing is stored for an empty name, so a second call, for the brace after a semicolon,
        // does not overwrite the entry.
        if (!name.empty())
            m_fonts[g.fontNumber] = {name, static_cast<BYTE>(g.fontCharset),
                                     static_cast<BYTE>(g.fontFamily)};
        g.fontName.clear();
    }

    // Reads the control word or symbol after a backslash; answers the position after it.
    std::size_t control(Group& g, std::size_t i) {
        if (i >= m_src.size()) return i;
        const wchar_t ch = m_src[i];
        if (ch == L'\\' || ch == L'{' || ch == L'}') {
            text(g, ch);
            return i + 1;
        }
        if (ch == L'*') {
            // The star marks a destination that a reader may ignore, so the text of the group is
            // dropped.
            g.kind = Kind::kSkip;
            return i + 1;
        }
        if (ch == L'\'') {
            // Both hex digits must be there. Otherwise no character is added, and the position
            // still moves past the escape, at most to the end of the source.
            if (i + 2 < m_src.size()) {
                const std::wstring hex = m_src.substr(i + 1, 2);
                wchar_t* end = nullptr;
                const long v = std::wcstol(hex.c_str(), &end, 16);
                // Accepts the value only if the conversion consumed both characters.
                if (end == hex.c_str() + 2) {
                    const std::string byte(1, static_cast<char>(v));
                    const std::wstring w = wc::fromCp1251(byte);
                    if (!w.empty()) text(g, w[0]);
                }
            }
            return std::min(i + 3, m_src.size());
        }
        if (!std::iswalpha(static_cast<wint_t>(ch))) return i + 1;  // other symbols
        std::size_t j = i;
        while (j < m_src.size() && std::iswalpha(static_cast<wint_t>(m_src[j]))) ++j;
        const std::wstring word = m_src.substr(i, j - i);
        bool hasArg = false;
        long arg = 0;
        std::size_t k = j;
        if (k < m_src.size() &&
            (m_src[k] == L'-' || std::iswdigit(static_cast<wint_t>(m_src[k])))) {
            const bool negative = m_src[k] == L'-';
            if (negative) ++k;
            while (k < m_src.size() && std::iswdigit(static_cast<wint_t>(m_src[k]))) {
                // The cap keeps the next multiplication within a 32-bit long: 100000000 times 10
                // plus 9 still fits.
                arg = std::min(arg * 10 + (m_src[k] - L'0'), 100000000L);
                hasArg = true;
                ++k;
            }
            if (negative) arg = -arg;
        }
        // One blank after a control word belongs to the word. Further blanks are text.
        if (k < m_src.size() && m_src[k] == L' ') ++k;  // the delimiting blank
        word_(g, word, hasArg, arg);
        return k;
    }

    void word_(Group& g, const std::wstring& w, bool hasArg, long arg) {
        const bool atStart = g.destinationStart;
        g.destinationStart = false;
        // A switch without a number, or with any number but 0, turns the attribute on: \\b and
        // \\b1 set bold, \\b0 clears it.
        const bool on = !hasArg || arg != 0;
        if (w == L"fonttbl") {
            g.kind = Kind::kFontTable;
            return;
        }
        if (w == L"colortbl") {
            g.kind = Kind::kColorTable;
            return;
        }
        if (atStart && (w == L"stylesheet" || w == L"info" || w == L"pict" || w == L"header" ||
                        w == L"footer" || w == L"listtable" || w == L"listoverridetable" ||
                        w == L"generator")) {
            g.kind = Kind::kSkip;
            return;
        }
        if (g.kind == Kind::kSkip) return;
        if (g.kind == Kind::kFontTable || g.kind == Kind::kFontEntry) {
            if (w == L"f") {
                // Inside the table \\f starts a new entry, so the values of the one before are
                // reset. Outside it the same word selects a font, further below.
                g.kind = Kind::kFontEntry;
                g.fontNumber = static_cast<int>(arg);
                g.fontCharset = 0;
                g.fontFamily = 0;
                g.fontName.clear();
            } else if (w == L"fcharset") {
                g.fontCharset = static_cast<int>(arg) & 0xFF;
            } else if (w == L"fswiss") {
                g.fontFamily = 0x20;
            } else if (w == L"froman") {
                g.fontFamily = 0x10;
            } else if (w == L"fmodern") {
                g.fontFamily = 0x30;
            } else if (w == L"fprq") {
                // The family sits in the upper four bits and the pitch in the lower four: \\froman
                // followed by \\fprq2 gives 0x12.
                g.fontFamily = (g.fontFamily & 0xF0) | (static_cast<int>(arg) & 0x0F);
            }
            return;
        }
        if (g.kind == Kind::kColorTable) {
            // Any control word in the entry makes it an explicit colour, which keeps black apart
            // from the automatic one.
            m_haveColor = true;
            const auto v = static_cast<COLORREF>(std::clamp(arg, 0L, 255L));
            // A COLORREF holds red in the lowest byte, and each line replaces just its own byte:
            // \\red255\\green128\\blue0 gives 0x0080FF.
            if (w == L"red") m_color = (m_color & 0xFFFF00) | v;
            if (w == L"green") m_color = (m_color & 0xFF00FF) | (v << 8);
            if (w == L"blue") m_color = (m_color & 0x00FFFF) | (v << 16);
            return;
        }
        CHARFORMATW& cf = g.cf;
        if (w == L"par") {
            text(g, L'\r');
        } else if (w == L"pard") {
            g.pf = initialPara();
        } else if (w == L"plain") {
            // Resets the character format only; paragraph settings are reset by \\pard.
            cf = m_top.cf;
        } else if (w == L"f") {
            auto it = m_fonts.find(static_cast<int>(arg));
            // A number missing from the font table leaves the current font as it is.
            if (it != m_fonts.end()) {
                wc::copyToBuffer(cf.szFaceName, it->second.name.c_str());
                cf.bCharSet = it->second.charset;
                cf.bPitchAndFamily = it->second.pitchAndFamily;
            }
        } else if (w == L"fs") {
            // Half points times ten are twips: \\fs24 is 12 points, or 240.
            if (hasArg && arg > 0) cf.yHeight = static_cast<LONG>(arg * 10);  // half points
        } else if (w == L"cf") {
            const auto n = static_cast<std::size_t>(std::max(arg, 0L));
            // An index past the table or an automatic entry falls back to the automatic colour, so
            // the index cannot run out of m_colors.
            if (n < m_colors.size() && m_colors[n] != kAutoColor) {
                cf.crTextColor = m_colors[n];
                cf.dwEffects &= ~CFE_AUTOCOLOR;
            } else {
                cf.dwEffects |= CFE_AUTOCOLOR;
            }
        } else if (w == L"b") {
            cf.dwEffects = on ? (cf.dwEffects | CFE_BOLD) : (cf.dwEffects & ~CFE_BOLD);
        } else if (w == L"i") {
            cf.dwEffects = on ? (cf.dwEffects | CFE_ITALIC) : (cf.dwEffects & ~CFE_ITALIC);
        } else if (w == L"ul") {
            cf.dwEffects = on ? (cf.dwEffects | CFE_UNDERLINE) : (cf.dwEffects & ~CFE_UNDERLINE);
        } else if (w == L"ulnone") {
            cf.dwEffects &= ~CFE_UNDERLINE;
        } else if (w == L"li") {
            // Each word gives one of two linked values, so the other is worked out from the stored
            // pair and both are written again.
            setIndents(g, arg, firstOf(g));
        } else if (w == L"fi") {
            setIndents(g, leftOf(g), arg);
        } else if (w == L"ri") {
            g.pf.dxRightIndent = static_cast<LONG>(arg);
        } else if (w == L"ql") {
            g.pf.wAlignment = PFA_LEFT;
        } else if (w == L"qr") {
            g.pf.wAlignment = PFA_RIGHT;
        } else if (w == L"qc") {
            g.pf.wAlignment = PFA_CENTER;
        } else if (w == L"uc") {
            g.uc = static_cast<int>(std::clamp(arg, 0L, 8L));
        } else if (w == L"u") {
            // The number is a signed 16-bit value, so units above 32767 are written as negatives:
            // -4096 is 0xF000.
            text(g, static_cast<wchar_t>(static_cast<char16_t>(arg)));
            // This must follow the call above, as text() would otherwise swallow the character
            // itself as one of the substitutes.
            g.skipChars = g.uc;
        } else if (w == L"tab") {
            text(g, L'\t');
        }
        // \rtf, \ansi, \ansicpg, \deff, \deflang, \lang, \viewkind and the
        // rest change nothing this control shows.
    }

    // \li is the left edge of the following lines and \fi the first line's
    // indent from it; the control keeps the first line's indent and the
    // offset of the following lines.
    static long leftOf(const Group& g) { return g.pf.dxStartIndent + g.pf.dxOffset; }
    static long firstOf(const Group& g) { return -g.pf.dxOffset; }
    // For \\li720\\fi-360 the first line starts at 360 and the following ones 360 further, so
    // dxStartIndent and dxOffset are both 360. leftOf and firstOf turn that back into 720 and
    // -360.
    static void setIndents(Group& g, long left, long first) {
        g.pf.dxStartIndent = static_cast<LONG>(left + first);
        g.pf.dxOffset = static_cast<LONG>(-first);
    }

    // Lies outside the 24 bits that the colour words can set, so no explicit entry equals it.
    static constexpr COLORREF kAutoColor = 0xFFFFFFFF;
    std::wstring m_src;
    Group m_top;
    std::map<int, Font> m_fonts;
    std::vector<COLORREF> m_colors;
    COLORREF m_color = 0;
    bool m_haveColor = false;
};

// Each stored '\r' goes out as a pair, so the result is longer than the stored text: "a\rb" gives
// four characters.
std::wstring plainText(const RichState& s) {
    std::wstring out;
    for (const wchar_t ch : s.text) {
        if (ch == L'\r')
            out += L"\r\n";
        else
            out += ch;
    }
    return out;
}

std::wstring escapeRtf(wchar_t ch) {
    if (ch == L'\\' || ch == L'{' || ch == L'}') return std::wstring(1, L'\\') + ch;
    // The blank ends the control word; without it a letter that follows would be read as part of
    // the word.
    if (ch == L'\t') return L"\\tab ";
    return std::wstring(1, ch);
}

// The rich-text writer: the subset the reader takes back.
std::wstring richText(const RichState& s) {
    // Fonts are told apart by name and character set together. The pointers in faceFormats refer
    // to formats inside s, which must not change while this runs.
    std::vector<std::wstring> faces;
    std::vector<const CHARFORMATW*> faceFormats;
    std::vector<COLORREF> colors;
    auto faceIndex = [&](const CHARFORMATW& cf) {
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (faces[i] == cf.szFaceName && faceFormats[i]->bCharSet == cf.bCharSet) return i;
        faces.emplace_back(cf.szFaceName);
        faceFormats.push_back(&cf);
        return faces.size() - 1;
    };
    auto colorIndex = [&](const CHARFORMATW& cf) -> std::size_t {
        // Index 0 stands for the automatic colour. Explicit colours start at 1, to match the bare
        // semicolon that opens the written table.
        if (cf.dwEffects & CFE_AUTOCOLOR) return 0;
        auto it = std::find(colors.begin(), colors.end(), cf.crTextColor);
        if (it != colors.end()) return static_cast<std::size_t>(it - colors.begin()) + 1;
        colors.push_back(cf.crTextColor);
        return colors.size();
    };
    // The default font is entered first, so that the \\deff0 in the header refers to it.
    faceIndex(s.def);
    // Both tables precede the text in the output, so every font and colour is collected before
    // anything is written. The calls further down then only look up indexes.
    for (const CHARFORMATW& cf : s.formats) {
        faceIndex(cf);
        colorIndex(cf);
    }
    std::wstring out = L"{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl";
    for (std::size_t i = 0; i < faces.size(); ++i)
        out += wc::format(L"{\\f%d\\fcharset%d %s;}", static_cast<int>(i),
                          static_cast<int>(faceFormats[i]->bCharSet), faces[i].c_str());
    out += L"}{\\colortbl ;";
    for (const COLORREF c : colors)
        out += wc::format(L"\\red%d\\green%d\\blue%d;", static_cast<int>(c & 0xFF),
                          static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
    out += L"}\\uc1";
    std::size_t para = 0;
    bool paraStart = true;
    // Runs one step past the last character so that the final paragraph, or the only one of an
    // empty text, still gets its settings written.
    for (std::size_t i = 0; i <= s.text.size(); ++i) {
        if (paraStart) {
            const PARAFORMAT& pf = s.paras[std::min(para, s.paras.size() - 1)];
            // The reverse of the reader's setIndents: a start and offset of 360 each are written
            // as \\li720\\fi-360.
            out += wc::format(L"\\pard\\li%d\\fi%d\\ri%d%s", pf.dxStartIndent + pf.dxOffset,
                              -pf.dxOffset, pf.dxRightIndent,
                              pf.wAlignment == PFA_RIGHT    ? L"\\qr"
                              : pf.wAlignment == PFA_CENTER ? L"\\qc"
                                                            : L"\\ql");
            paraStart = false;
        }
        if (i == s.text.size()) break;
        const CHARFORMATW& cf = s.formats[i];
        // Each character carries its complete format after \\plain, so none depends on the one
        // before. Sizes go out in half points: 200 twips become \\fs20. The closing blank is the
        // delimiter and not text.
        out += wc::format(L"\\plain\\f%d\\fs%d\\cf%d%s%s%s ", static_cast<int>(faceIndex(cf)),
                          static_cast<int>(cf.yHeight / 10), static_cast<int>(colorIndex(cf)),
                          (cf.dwEffects & CFE_BOLD) ? L"\\b" : L"",
                          (cf.dwEffects & CFE_ITALIC) ? L"\\i" : L"",
                          (cf.dwEffects & CFE_UNDERLINE) ? L"\\ul" : L"");
        const wchar_t ch = s.text[i];
        if (ch == L'\r') {
            out += L"\\par\r\n";
            ++para;
            paraStart = true;
        } else if (ch > 0x7E) {
            for (const char16_t u : wc::toUtf16(std::wstring(1, ch)))
                out += wc::format(L"\\u%d?", static_cast<int>(static_cast<std::int16_t>(u)));
        } else {
            out += escapeRtf(ch);
        }
    }
    out += L"}\r\n";
    return out;
}

long streamIn(HWND h, WPARAM format, EDITSTREAM* es) {
    if (!es || !es->pfnCallback) return 0;
    RichState& s = state(h);
    const std::wstring source = wc::fromUtf16(readStream(*es));
    // Has to be read before the content changes, since selection() clamps to the current text
    // length.
    LONG oldStart, oldEnd;
    selection(s, oldStart, oldEnd);
    if (format & SF_RTF) {
        RtfReader reader(source, s.def);
        reader.run();
        setContent(s, reader.m_text, reader.m_formats, reader.m_paras);
    } else {
        std::wstring text;
        for (std::size_t i = 0; i < source.size(); ++i) {
            if (source[i] == L'\n' && i > 0 && source[i - 1] == L'\r') continue;
            text += source[i] == L'\n' ? L'\r' : source[i];
        }
        setContent(s, text, std::vector<CHARFORMATW>(text.size(), s.def), {initialPara()});
    }
    // The caret goes to the start before any notice is sent, so a handler that queries the control
    // sees the finished state.
    s.anchor = s.caret = 0;
    InvalidateRect(h, nullptr, TRUE);
    changed(h);
    notifySelection(h, oldStart, oldEnd);
    // The count of stored characters, with each break as one, not the number of bytes read.
    return static_cast<long>(s.text.size());
}

void paint(HWND h) {
    CPaintDC dc(h);
    const RichState& s = state(h);
    RECT client{};
    GetClientRect(h, &client);
    dc.FillSolidRect(&client, s.systemBackground ? GetSysColor(COLOR_WINDOW) : s.background);
    dc.SetBkMode(TRANSPARENT);
    LONG start, end;
    selection(s, start, end);
    int y = kMargin;
    for (const Line& line : layout(h)) {
        const PARAFORMAT& pf = s.paras[std::min(line.para, s.paras.size() - 1)];
        const int height = lineHeight(s, line);
        double width = 0.0;
        for (LONG i = line.start; i < line.end; ++i)
            width += advance(s.formats[static_cast<std::size_t>(i)],
                             s.text[static_cast<std::size_t>(i)]);
        double x = kMargin + std::max(0, lineIndent(pf, line.first));
        // The width left from the indent to the right margin. Alignment only ever moves a line to
        // the right; one wider than the room stays at its indent.
        const double room = client.right - kMargin - pf.dxRightIndent / kTwipsPerPixel - x;
        if (pf.wAlignment == PFA_RIGHT) x += std::max(0.0, room - width);
        if (pf.wAlignment == PFA_CENTER) x += std::max(0.0, room - width) / 2;
        LONG i = line.start;
        while (i < line.end) {
            const CHARFORMATW& cf = s.formats[static_cast<std::size_t>(i)];
            LONG j = i + 1;
            // A run grows while all attributes match and its characters are all inside or all
            // outside the selection, so a single font, text colour and background serve the whole
            // run.
            while (j < line.end &&
                   sharedMask(cf, s.formats[static_cast<std::size_t>(j)]) == kFullMask &&
                   ((i >= start && i < end) == (j >= start && j < end)))
                ++j;
            // Runs follow one another at the font's advances, so that the
            // next run starts where the last one's glyphs end.
            double runWidth = 0.0;
            for (LONG k = i; k < j; ++k)
                runWidth += advance(cf, s.text[static_cast<std::size_t>(k)]);
            // Both edges are rounded from the same unrounded position, so neighbouring runs share
            // an edge and rounding errors do not add up along the line.
            const int left = static_cast<int>(std::lround(x));
            const int right = static_cast<int>(std::lround(x + runWidth));
            const int top = y + height - 2 - afx::textHeight(fontOf(cf));
            const bool selected = i >= start && i < end;
            if (selected)
                dc.FillSolidRect(left, y, right - left, height, GetSysColor(COLOR_HIGHLIGHT));
            CFont font;
            LOGFONTW lf = fontOf(cf);
            font.CreateFontIndirect(&lf);
            CFont* old = dc.SelectObject(&font);
            dc.SetTextColor(selected                         ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                            : (cf.dwEffects & CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT)
                                                             : cf.crTextColor);
            dc.TextOut(
                left, top,
                CString(s.text.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(j - i))
                            .c_str()));
            // The old font goes back into the context before the local one is destroyed at the end
            // of the pass.
            dc.SelectObject(old);
            x += runWidth;
            i = j;
        }
        y += height;
    }
}

LONG charFromPoint(HWND h, POINT p) {
    const RichState& s = state(h);
    int y = kMargin;
    const std::vector<Line> lines = layout(h);
    for (const Line& line : lines) {
        const int height = lineHeight(s, line);
        // The last line also takes points below it, and the first one takes points above it, so a
        // click outside the text still finds a position.
        if (p.y < y + height || &line == &lines.back()) {
            const PARAFORMAT& pf = s.paras[std::min(line.para, s.paras.size() - 1)];
            double x = kMargin + std::max(0, lineIndent(pf, line.first));
            for (LONG i = line.start; i < line.end; ++i) {
                const double a = advance(s.formats[static_cast<std::size_t>(i)],
                                         s.text[static_cast<std::size_t>(i)]);
                // A point on the left half of a character gives the position before it, and one on
                // the right half moves on to the next.
                if (p.x < x + a / 2) return i;
                x += a;
            }
            // Right of the last character means the end of the line, which is before its break.
            return line.end;
        }
        y += height;
    }
    return 0;
}

// Ties both class names to the same window procedure. The global object below runs this
// constructor during static initialisation, before main starts.
struct Registration {
    Registration() {
        AfxRegisterWindowClass(L"RichEdit20W", &afx::richEditProc, CS_DBLCLKS);
        AfxRegisterWindowClass(L"RichEdit50W", &afx::richEditProc, CS_DBLCLKS);
    }
};
const Registration gRegistration;

}  // namespace

namespace afx {

// The system colour is looked up on each call and not stored, so a later change of it is picked
// up.
COLORREF richEditBackground(HWND hWnd) {
    const RichState& s = state(hWnd);
    return s.systemBackground ? GetSysColor(COLOR_WINDOW) : s.background;
}

// Handles the messages the control supports and passes the rest to DefWindowProcW. Messages that
// alter the look invalidate the whole window and leave the drawing to WM_PAINT.
LRESULT richEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paint(hWnd);
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased; paint fills the whole client area itself, which
            // avoids drawing it twice.
            return TRUE;
        case WM_GETTEXTLENGTH:
            // Measures the same text that WM_GETTEXT hands out, so a buffer sized from this answer
            // allows for the two characters of each break. The terminator is not counted.
            return static_cast<LRESULT>(plainText(state(hWnd)).size());
        case WM_GETTEXT: {
            if (!lParam || wParam == 0) return 0;
            const std::wstring text = plainText(state(hWnd));
            return static_cast<LRESULT>(
                wc::copyToBuffer(reinterpret_cast<wchar_t*>(lParam), wParam, text.c_str()));
        }
        case WM_SETTEXT: {
            RichState& s = state(hWnd);
            // Selecting everything turns this into a replacement, so the new text takes the first
            // old character's format, or the typing format if the control was empty.
            s.anchor = 0;
            s.caret = length(s);
            replaceSelection(hWnd, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
            s.anchor = s.caret = 0;
            InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        }
        case EM_STREAMIN:
            return streamIn(hWnd, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
        case EM_STREAMOUT: {
            auto* es = reinterpret_cast<EDITSTREAM*>(lParam);
            if (!es || !es->pfnCallback) return 0;
            const RichState& s = state(hWnd);
            return writeStream(*es, (wParam & SF_RTF) ? richText(s) : plainText(s));
        }
        case EM_GETSEL:
        case EM_EXGETSEL: {
            LONG start, end;
            selection(state(hWnd), start, end);
            if (message == EM_EXGETSEL) {
                if (auto* cr = reinterpret_cast<CHARRANGE*>(lParam)) {
                    cr->cpMin = start;
                    cr->cpMax = end;
                }
                return 0;
            }
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
            // The packed answer has 16 bits for each end. Positions above 65535 come back whole
            // only through the pointers or EM_EXGETSEL.
            return MAKELONG(start, end);
        }
        case EM_SETSEL:
            setSelection(hWnd, static_cast<LONG>(static_cast<INT_PTR>(wParam)),
                         static_cast<LONG>(lParam));
            return 0;
        case EM_EXSETSEL: {
            const auto* cr = reinterpret_cast<const CHARRANGE*>(lParam);
            if (cr) setSelection(hWnd, cr->cpMin, cr->cpMax);
            LONG start, end;
            selection(state(hWnd), start, end);
            return end;
        }
        case EM_REPLACESEL:
            replaceSelection(hWnd, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
            InvalidateRect(hWnd, nullptr, TRUE);
            return 0;
        case EM_GETCHARFORMAT: {
            auto* cf = reinterpret_cast<CHARFORMATW*>(lParam);
            if (!cf) return 0;
            const RichState& s = state(hWnd);
            // The assignments below overwrite the whole structure, so the caller's size field is
            // saved here and put back afterwards.
            const UINT size = cf->cbSize;
            if (wParam == SCF_DEFAULT) {
                *cf = s.def;
            } else {
                LONG start, end;
                selection(s, start, end);
                if (start == end) {
                    *cf = s.typing;
                } else {
                    *cf = s.formats[static_cast<std::size_t>(start)];
                    DWORD mask = kFullMask;
                    // Compares every character with the first one. The mask that remains names the
                    // attributes common to the whole selection; the other fields just show the
                    // first character's values.
                    for (LONG i = start + 1; i < end; ++i)
                        mask &= sharedMask(*cf, s.formats[static_cast<std::size_t>(i)]);
                    cf->dwMask = mask;
                }
            }
            cf->cbSize = size;
            return cf->dwMask;
        }
        case EM_SETCHARFORMAT: {
            const auto* cf = reinterpret_cast<const CHARFORMATW*>(lParam);
            if (!cf) return FALSE;
            RichState& s = state(hWnd);
            // SCF_DEFAULT is zero, so it has to be compared for equality and cannot be tested as a
            // bit.
            if (wParam == SCF_DEFAULT) {
                // Existing characters and the typing format are left alone; the new default serves
                // later loads and padding.
                applyFormat(s.def, *cf);
            } else if (wParam & SCF_ALL) {
                for (CHARFORMATW& f : s.formats) applyFormat(f, *cf);
                applyFormat(s.typing, *cf);
            } else {
                LONG start, end;
                selection(s, start, end);
                // With nothing selected the loop does nothing, and only the typing format changes,
                // for the text entered next.
                for (LONG i = start; i < end; ++i)
                    applyFormat(s.formats[static_cast<std::size_t>(i)], *cf);
                applyFormat(s.typing, *cf);
            }
            InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        }
        case EM_GETPARAFORMAT: {
            auto* pf = reinterpret_cast<PARAFORMAT*>(lParam);
            if (!pf) return 0;
            const RichState& s = state(hWnd);
            LONG start, end;
            selection(s, start, end);
            const UINT size = pf->cbSize;
            *pf = s.paras[std::min(paraOf(s, start), s.paras.size() - 1)];
            pf->cbSize = size;
            return pf->dwMask;
        }
        case EM_SETPARAFORMAT: {
            const auto* pf = reinterpret_cast<const PARAFORMAT*>(lParam);
            if (!pf) return FALSE;
            RichState& s = state(hWnd);
            LONG start, end;
            selection(s, start, end);
            // Paragraphs touched at either end are formatted whole, and a bare caret formats the
            // paragraph it is in.
            const std::size_t last = std::min(paraOf(s, end), s.paras.size() - 1);
            for (std::size_t p = paraOf(s, start); p <= last; ++p) applyPara(s.paras[p], *pf);
            InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        }
        case EM_GETEVENTMASK:
            return state(hWnd).eventMask;
        case EM_SETEVENTMASK: {
            RichState& s = state(hWnd);
            const DWORD old = s.eventMask;
            s.eventMask = static_cast<DWORD>(lParam);
            return old;
        }
        case EM_SETBKGNDCOLOR: {
            RichState& s = state(hWnd);
            const COLORREF old = s.systemBackground ? GetSysColor(COLOR_WINDOW) : s.background;
            s.systemBackground = wParam != 0;
            s.background = static_cast<COLORREF>(lParam);
            InvalidateRect(hWnd, nullptr, TRUE);
            return old;
        }
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(layout(hWnd).size());
        case EM_LINEINDEX: {
            const std::vector<Line> lines = layout(hWnd);
            auto n = static_cast<INT_PTR>(wParam);
            // A negative line number asks for the line that holds the caret; one past the last
            // line answers -1.
            if (n < 0) {
                const RichState& s = state(hWnd);
                n = lineOfChar(lines, s.caret);
            }
            if (n >= static_cast<INT_PTR>(lines.size())) return -1;
            return lines[static_cast<std::size_t>(n)].start;
        }
        case EM_LINELENGTH: {
            const std::vector<Line> lines = layout(hWnd);
            // The parameter is a character position and not a line number. Positions outside the
            // text still land on a valid line.
            const Line& line = lines[static_cast<std::size_t>(
                lineOfChar(lines, static_cast<LONG>(static_cast<INT_PTR>(wParam))))];
            return line.end - line.start;
        }
        case EM_LINEFROMCHAR:
        case EM_EXLINEFROMCHAR: {
            // The two messages carry the position in different parameters. A negative one stands
            // for the caret.
            auto pos = static_cast<LONG>(message == EM_LINEFROMCHAR ? static_cast<INT_PTR>(wParam)
                                                                    : static_cast<INT_PTR>(lParam));
            if (pos < 0) pos = state(hWnd).caret;
            return lineOfChar(layout(hWnd), pos);
        }
        // No undo history is kept, so there is nothing to empty.
        case EM_EMPTYUNDOBUFFER:
            return 0;
        case WM_CHAR: {
            const auto ch = static_cast<wchar_t>(wParam);
            // Read-only stops typing alone; EM_REPLACESEL, WM_SETTEXT and the streams still change
            // the text.
            if (GetWindowLongW(hWnd, GWL_STYLE) & ES_READONLY) return 0;
            if (ch == 0x08) {
                RichState& s = state(hWnd);
                LONG start, end;
                selection(s, start, end);
                // Backspace without a selection first selects the character before the caret, and
                // the empty replacement then removes it. At position 0 the selection stays empty
                // and no text goes.
                if (start == end && start > 0) s.anchor = start - 1;
                replaceSelection(hWnd, std::wstring());
            } else if (ch == L'\r' || ch == L'\t' || ch >= 0x20) {
                replaceSelection(hWnd, std::wstring(1, ch));
            }
            InvalidateRect(hWnd, nullptr, TRUE);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            SetFocus(hWnd);
            // The coordinates are signed, as a point can lie left of or above the client area.
            const LONG at = charFromPoint(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            setSelection(hWnd, at, at);
            InvalidateRect(hWnd, nullptr, TRUE);
            return 0;
        }
        case WM_GETDLGCODE:
            // Tells a dialog to leave characters and arrow keys to the control. Tab is not
            // claimed, so it still moves the focus.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        default:
            break;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace afx

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"RichEdit20W", nullptr, dwStyle, rect, pParentWnd, nID);
}

// The callback runs inside this call, and es.dwError holds its error, if any, on return. SF_RTF in
// the format selects the rich-text reader; otherwise the stream is taken as plain UTF-16.
long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es) {
    return static_cast<long>(
        SendMessage(EM_STREAMIN, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}

long CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es) {
    return static_cast<long>(
        SendMessage(EM_STREAMOUT, static_cast<WPARAM>(nFormat), reinterpret_cast<LPARAM>(&es)));
}

void CRichEditCtrl::GetSel(CHARRANGE& cr) const {
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

// The range comes back in order, start before end, whichever way it was selected.
void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
    CHARRANGE cr;
    GetSel(cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

void CRichEditCtrl::SetSel(CHARRANGE& cr) {
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
    CHARRANGE cr;
    cr.cpMin = static_cast<LONG>(nStartChar);
    cr.cpMax = static_cast<LONG>(nEndChar);
    SetSel(cr);
}

long CRichEditCtrl::GetTextLength() const {
    // Reads the state directly and counts a break as one character, which matches the positions
    // used by GetSel and SetSel. WM_GETTEXTLENGTH counts two for each break.
    return static_cast<long>(state(m_hWnd).text.size());
}

void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo),
                reinterpret_cast<LPARAM>(lpszNewText));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMATW& cf) const {
    return static_cast<DWORD>(
        SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMATW& cf) {
    return static_cast<BOOL>(
        SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

// The answer is the mask of attributes shared by the selection; fields outside it do not hold for
// all of the characters.
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMATW& cf) const {
    return static_cast<DWORD>(
        SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMATW& cf) {
    return static_cast<BOOL>(
        SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

// Describes the paragraph at the start of the selection, even when the selection reaches into
// others.
DWORD CRichEditCtrl::GetParaFormat(PARAFORMAT& pf) const {
    return static_cast<DWORD>(SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

BOOL CRichEditCtrl::SetParaFormat(PARAFORMAT& pf) {
    return static_cast<BOOL>(SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

DWORD CRichEditCtrl::GetEventMask() const {
    return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK));
}

// Answers the mask in force before, so a caller can silence the notices for a while and restore
// them.
DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask) {
    return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(dwEventMask)));
}

// With bSysColor set, cr is stored but not painted. The answer is the colour shown until now.
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
    return static_cast<COLORREF>(
        SendMessage(EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), static_cast<LPARAM>(cr)));
}

// Counts lines as wrapped at the present width, so the result changes when the window is resized.
int CRichEditCtrl::GetLineCount() const {
    return static_cast<int>(SendMessage(EM_GETLINECOUNT));
}

int CRichEditCtrl::LineIndex(int nLine) const {
    // A line of -1 keeps its sign through the casts and reaches the handler as a request for the
    // caret's line.
    return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}

int CRichEditCtrl::LineFromChar(int nIndex) const {
    return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}

void CRichEditCtrl::EmptyUndoBuffer() {
    SendMessage(EM_EMPTYUNDOBUFFER);
}
