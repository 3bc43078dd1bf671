// The editor's conversions between MText contents and the control's text:
// the control keeps one character format per character and one paragraph
// format per paragraph; MText keeps inline codes. Only paragraph breaks and
// indents, fonts, height factors, underline, index and true colours and
// groups in braces are converted; every other code stays plain text.
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>

#include "../internal/tqbaseresources.h"
#include "../internal/tquiricheditformat.h"
#include "tqbase/ctquiricheditctrl.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedhostservices.h"

namespace {

using tqbase::kDefaultFormatMask;
// Start indent, right indent, offset, alignment, numbering, the paragraph's
// direction and the offset-indent flag.
constexpr DWORD kParagraphMask = 0x8001002f;
// The twips of an MText indent unit at the default height of 300 twips for 2.5 units.
constexpr double kTwipsPerIndentUnit = 120.0;
// Length in characters of the buffer that receives the path of a found font file.
constexpr int kMaxPath = 260;
// Effects are compared with the default through this mask, so that other effect bits the control
// reports do not make a character differ from the default.
constexpr DWORD kEffects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE;

bool isDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

// A number at `at`: optional sign, digits, point and digits, and with
// `exponent` an exponent. Answers the position after it.
int readNumber(const CString& s, int at, bool sign, bool exponent, double& value) {
    // The value comes from the stretch s[begin, at): "1.5,l3" read from its start gives 1.5 and
    // answers the position of the comma. With no digits the value is 0, and a sign or point
    // already passed stays consumed.
    const int n = s.GetLength();
    const int begin = at;
    if (sign && at < n && (s[at] == L'-' || s[at] == L'+')) ++at;
    while (at < n && isDigit(s[at])) ++at;
    if (at < n && s[at] == L'.') {
        ++at;
        while (at < n && isDigit(s[at])) ++at;
    }
    // The exponent counts only when a digit follows it. In "2e" the position stays on the "e",
    // which is then left to the caller.
    if (exponent && at < n && (s[at] == L'e' || s[at] == L'E')) {
        int e = at + 1;
        if (e < n && (s[e] == L'-' || s[e] == L'+')) ++e;
        if (e < n && isDigit(s[e])) {
            at = e;
            while (at < n && isDigit(s[at])) ++at;
        }
    }
    const CString text = s.Mid(begin, at - begin);
    value = text.IsEmpty() ? 0.0 : std::wcstod(text.GetString(), nullptr);
    // Enough digits or a large exponent overflow to infinity; 0 takes its place so that no caller
    // calculates with it.
    if (!std::isfinite(value)) value = 0.0;
    return at;
}

// Steps over the semicolon that ends a code's argument. It is optional: without one the text goes
// on directly after the number.
int skipSemicolon(const CString& s, int at) {
    return at < s.GetLength() && s[at] == L';' ? at + 1 : at;
}

// A face name as a font code can hold it: ";" and "|" would end the name
// early and a line break would read as a paragraph, so they are left out
// rather than have the rest of the name come back as text.
CString writableFaceName(const wchar_t* face) {
    CString name;
    for (const wchar_t* c = face; *c; ++c)
        if (*c != L';' && *c != L'|' && *c != L'\r' && *c != L'\n') name += *c;
    return name;
}

bool endsWithShx(const CString& name) {
    // A name of nothing but ".shx" does not count, since cutting the ending would leave an empty
    // face name.
    if (name.GetLength() <= 4) return false;
    CString tail = name.Right(4);
    tail.MakeLower();
    return tail == L".shx";
}

}  // namespace

// Compares what both formats hold whatever their masks say; cfeql adds the mask. The face name is
// compared over its whole 32-character field, up to the terminator.
bool CTqUiRichEditCtrl::txteql(const CHARFORMATW& a, const CHARFORMATW& b) {
    return a.bPitchAndFamily == b.bPitchAndFamily && a.crTextColor == b.crTextColor &&
           a.dwEffects == b.dwEffects && a.yHeight == b.yHeight &&
           std::wcsncmp(a.szFaceName, b.szFaceName, 32) == 0;
}

bool CTqUiRichEditCtrl::cfeql(const CHARFORMATW& a, const CHARFORMATW& b) {
    return a.dwMask == b.dwMask && txteql(a, b);
}

// Colour states match when both characters have the default format, when both have the default
// colour, or when colour and default flag agree. MakeMContents leaves out the codes between two
// characters only if this and cfeql both hold.
bool CTqUiRichEditCtrl::cpeql(const MYDEF& a, const MYDEF& b) {
    return (a.defFormat && b.defFormat) || (a.color == b.color && a.defColor == b.defColor) ||
           (a.defColor && b.defColor);
}

// The second argument is the control's default format. A character that passes is written outside
// every group, so a difference in colour, height, font or one of the three effects puts it inside
// braces.
bool CTqUiRichEditCtrl::sameDefaultFormat(const CHARFORMATW& a, const CHARFORMATW& def) {
    return a.bPitchAndFamily == def.bPitchAndFamily && a.crTextColor == def.crTextColor &&
           (a.dwEffects & kEffects) == (def.dwEffects & kEffects) && a.yHeight == def.yHeight &&
           std::wcsncmp(a.szFaceName, def.szFaceName, 32) == 0;
}

// Scales MText units by the ratio of the default height in twips to the text height in units: with
// 300 twips for 2.5 units, an indent of 1.5 gives 180.
long CTqUiRichEditCtrl::toTwips(double value) const {
    if (m_textHeight == 0.0) return 0;
    // To the nearest twip: the indents are written with four decimals, so
    // that a cut would lose a twip each time the text is written and read.
    const double twips = std::round(value * static_cast<double>(m_defTextHeight) / m_textHeight);
    // The bound keeps the cast within a 32-bit long; a value outside it gives no indent.
    return std::isfinite(twips) && std::fabs(twips) < 2e9 ? static_cast<long>(twips) : 0;
}

void CTqUiRichEditCtrl::SetCharFormat(CHARFORMATW& cf) {
    cf = m_curFormat;
    cf.dwMask = kDefaultFormatMask;
    cf.dwEffects =
        (m_bold ? CFE_BOLD : 0) | (m_italic ? CFE_ITALIC : 0) | (m_underline ? CFE_UNDERLINE : 0);
    // ByBlock and ByLayer have no RGB value of their own, so a marker colour stands for each in
    // the control.
    if (m_curDef.color.isByBlock())
        cf.crTextColor = m_byBlockMarker;
    else if (m_curDef.color.isByLayer())
        cf.crTextColor = m_byLayerMarker;
}

// Takes a format apart into the reading state. The mask and the colour state in m_curDef stay as
// they are, so a caller that returns to the default must set m_curDef itself.
void CTqUiRichEditCtrl::ResetCharFormat(const CHARFORMATW& cf) {
    m_curFormat.crTextColor = cf.crTextColor;
    m_curFormat.yHeight = cf.yHeight;
    m_bold = (cf.dwEffects & CFE_BOLD) ? 1 : 0;
    m_italic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
    m_underline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
    std::copy(cf.szFaceName, cf.szFaceName + 32, m_curFormat.szFaceName);
    m_curFormat.bCharSet = cf.bCharSet;
    m_curFormat.bPitchAndFamily = cf.bPitchAndFamily;
}

void CTqUiRichEditCtrl::selectChar(int index) {
    SetSel(index, index + 1);
}

// ---- Reading ----------------------------------------------------------------

void CTqUiRichEditCtrl::FindAndRead(const CString& s, int letter, wchar_t code, int& next) {
    const int n = s.GetLength();
    // `letter` is the index of the code letter in s, and `next` leaves as the index of the first
    // character not consumed. A code without an argument, or with one not understood, thus ends
    // directly after its letter.
    next = letter + 1;
    switch (code) {
        case L'P':
        case L'L':
        case L'l':
            if (code == L'L') m_underline = 1;
            if (code == L'l') m_underline = 0;
            return;
        case L'p': {
            if (next >= n) return;
            if (s[next] == L'i') {
                double first = 0, left = 0;
                int at = readNumber(s, next + 1, true, false, first);
                bool haveLeft = false;
                if (at + 1 < n && s[at] == L',' && (s[at + 1] == L'l' || s[at + 1] == L't')) {
                    // The editor writes a negative left indent with its sign:
                    // read without it, the rest would come back as text.
                    at = readNumber(s, at + 2, true, false, left);
                    haveLeft = true;
                }
                // The first-line value is relative to the left indent: "\pi-2,l3;" gives a left
                // indent of 3 and a first indent of 1. Without a left part the earlier left indent
                // stays in force, so it must be settled before the sum.
                if (haveLeft) m_leftIndent = left;
                m_firstIndent = first + m_leftIndent;
                next = skipSemicolon(s, at);
            } else if (s[next] == L'l') {
                double value = 0;
                const int at = readNumber(s, next + 1, true, false, value);
                // A left indent on its own moves the whole paragraph, first line included.
                m_leftIndent = m_firstIndent = value;
                next = skipSemicolon(s, at);
            } else {
                // Any other paragraph option changes no indent, and as `next` still stands behind
                // the "p", its characters reach the text.
                return;
            }
            // Both twip values are renewed together, because each form of the code can change
            // either indent.
            m_firstIndentTw = toTwips(m_firstIndent);
            m_leftIndentTw = toTwips(m_leftIndent);
            return;
        }
        case L'F':
        case L'f': {
            // \F carries no bold or italic of its own here and starts without them, while \f keeps
            // the current ones unless its options say otherwise.
            if (code == L'F') m_bold = m_italic = 0;
            const int bar = s.Find(L'|', next);
            const int semi = s.Find(L';', next);
            if (bar < 0 && semi < 0) {
                // No end to the name: the rest of the contents is its argument.
                next = n;
                return;
            }
            // The nearer of the two marks ends the name. In "\fArial;a|b" the bar lies behind the
            // semicolon and belongs to the text, so no options are read.
            const int nameEnd = bar < 0 ? semi : (semi < 0 ? bar : std::min(bar, semi));
            CString face = s.Mid(next, nameEnd - next);
            // The face is kept without its file ending; GetDifference adds ".shx" again when it
            // looks for the font file.
            if (endsWithShx(face)) face = face.Left(face.GetLength() - 4);
            wc::copyToBuffer(m_curFormat.szFaceName, face.GetString());
            if (nameEnd == bar) {
                const int end = s.Find(L';', bar);
                const int limit = end < 0 ? n : end;
                // Answers the position of an option letter, or -1. The letter must directly follow
                // a bar and lie before the closing semicolon, so that letters of the following
                // text are not taken for options.
                auto option = [&](wchar_t name) {
                    const int at = s.Find(name, bar + 1);
                    return at > bar && at < limit && s[at - 1] == L'|' ? at : -1;
                };
                // Reads the number from `at` up to the next bar or the end of the code. In
                // "\fArial|b1|i0|c0|p34;" the pitch and family become 34.
                auto integer = [&](int at) {
                    int stop = at;
                    while (stop < limit && s[stop] != L'|') ++stop;
                    return static_cast<int>(
                        std::wcstol(s.Mid(at, stop - at).GetString(), nullptr, 10));
                };
                if (const int at = option(L'b'); at >= 0) m_bold = at + 1 < n && s[at + 1] == L'1';
                if (const int at = option(L'i'); at >= 0)
                    m_italic = at + 1 < n && s[at + 1] == L'1';
                if (const int at = option(L'c'); at >= 0)
                    m_curFormat.bCharSet = static_cast<BYTE>(integer(at + 1));
                if (const int at = option(L'p'); at >= 0)
                    m_curFormat.bPitchAndFamily = static_cast<BYTE>(integer(at + 1));
                next = end < 0 ? n : end + 1;
            } else {
                next = nameEnd + 1;
            }
            return;
        }
        case L'H': {
            double factor = 0;
            int at = readNumber(s, next, true, true, factor);
            if (at < n && s[at] == L'x') ++at;
            next = skipSemicolon(s, at);
            // A factor that leaves no whole twip of height changes nothing,
            // as a factor of 0 does: the height written back would read as 0.
            if (factor != 0.0) {
                // To the nearest twip, as indents: the factor is written with
                // four decimals.
                const double height = std::round(m_curFormat.yHeight * factor);
                // The factor applies to the current height, so codes add up: from 300 twips,
                // "\H1.5x;" gives 450 and a following "\H2x;" gives 900. The upper bound keeps the
                // cast in range.
                if (std::isfinite(height) && std::fabs(height) >= 1.0 && std::fabs(height) < 2e9)
                    m_curFormat.yHeight = static_cast<LONG>(height);
            }
            return;
        }
        case L'C':
        case L'c': {
            int at = next;
            while (at < n && isDigit(s[at])) ++at;
            const CString digits = s.Mid(next, at - next);
            next = skipSemicolon(s, at);
            const double value = digits.IsEmpty() ? 0.0 : std::wcstod(digits.GetString(), nullptr);
            if (code == L'C') {
                // An index above 256 leaves the colour unchanged, but its digits and semicolon are
                // already consumed and do not show up as text.
                if (value > 256) return;
                ZcCmColor color;
                color.setColorIndex(static_cast<std::int16_t>(value));
                m_curFormat.crTextColor = MakeRGB(color);
                m_curDef.color = color;
            } else {
                // The remainder brings a number of any length into the range of a DWORD before the
                // cast, and the mask then keeps the 24 colour bits.
                const auto rgb = static_cast<DWORD>(std::fmod(value, 4294967296.0)) & 0xFFFFFF;
                m_curFormat.crTextColor = rgb;
                m_curDef.color = RGBToAcad(rgb);
            }
            // A colour set by a code counts as explicit even when it equals the default one.
            m_curDef.defColor = 0;
            return;
        }
        default:
            return;
    }
}

// The contents are taken apart into plain output text and runs, each run holding its start in that
// text. Inserting carriage returns and removing group braces both shift the text, and the run
// starts are moved along each time; only then do the runs match positions in the control. The
// checks that can answer 0 come after the text has gone into the control.
int CTqUiRichEditCtrl::AnalizeContext(CString contents) {
    CTqUiLockRichEditEvents lock(this);
    // 1. The default state.
    m_paraFirstIndents.RemoveAll();
    m_paraLeftIndents.RemoveAll();
    m_curFormat.yHeight = m_defTextHeight;
    m_defFormat.yHeight = m_defTextHeight;
    // This call sets the separate bold, italic and underline flags from the default; the
    // assignment after it takes over the whole format.
    ResetCharFormat(m_defFormat);
    m_curFormat = m_defFormat;
    m_curDef = MYDEF();
    m_curDef.color = m_defColor;
    m_curDef.defColor = 1;
    m_curDef.defFormat = 1;
    // A first run at 0 covers the text before any code, so that every character falls into some
    // run.
    m_runStarts.assign(1, 0);
    m_runFormats.assign(1, m_defFormat);
    m_runDefs.assign(1, m_curDef);

    // One record for each brace that reaches the output, in text order: true for a bare brace that
    // groups, false for an escaped one that is text. Step 5a tells them apart by this order alone.
    struct Brace {
        bool group;
    };
    std::vector<Brace> braces;
    // Positions in the output before any carriage return is inserted, one for each \P, with the
    // format and state in force there.
    std::vector<int> breaks;
    std::vector<CHARFORMATW> breakFormats;
    std::vector<MYDEF> breakDefs;
    CString output;
    // Several codes in a row start several runs at the same position. All but the last are empty,
    // and step 8 passes over them.
    auto startRun = [&](const CHARFORMATW& cf) {
        m_runStarts.push_back(output.GetLength());
        m_runFormats.push_back(cf);
        m_runDefs.push_back(m_curDef);
    };

    const int n = contents.GetLength();
    int at = 0;
    // `at` equals n when the contents end with a code. That last turn adds no text, finds no
    // backslash and leaves the loop.
    while (at <= n) {
        // 2. Plain text up to the next backslash.
        const int slash = contents.Find(L'\\', at);
        const int stretchEnd = slash < 0 ? n : slash;
        for (int i = at; i < stretchEnd; ++i) {
            const wchar_t ch = contents[i];
            if (ch == L'}') {
                // A closing brace returns to the default state, not to the state before the
                // opening one. GetDifference relies on this: it writes only "}" when the default
                // format comes back.
                ResetCharFormat(m_defFormat);
                m_curFormat = m_defFormat;
                m_curDef.defColor = 1;
                m_curDef.color = m_defColor;
                // The stretch is not yet in the output, so its offset is added: with 10 characters
                // there and the brace 3 into the stretch, the run starts at 13. The brace itself
                // is the run's first character until step 5a removes it.
                m_runStarts.push_back(output.GetLength() + (i - at));
                m_runFormats.push_back(m_defFormat);
                m_runDefs.push_back(m_curDef);
            }
            if (ch == L'{' || ch == L'}') braces.push_back({true});
        }
        output += contents.Mid(at, stretchEnd - at);
        if (slash < 0) break;
        // 3. A code, or an escaped character.
        if (slash + 1 >= n) {
            // A backslash at the very end escapes nothing and stays as text.
            output += L'\\';
            break;
        }
        const wchar_t code = contents[slash + 1];
        int next = slash + 2;
        switch (code) {
            case L'P':
            case L'p':
            case L'f':
            case L'F':
            case L'H':
            case L'L':
            case L'l':
            case L'C':
            case L'c': {
                FindAndRead(contents, slash + 1, code, next);
                if (code == L'P') {
                    // The indents in force at a \P belong to the paragraph it ends, because \p
                    // codes stand at the start of their paragraph. The last paragraph has no \P
                    // and gets its entry in step 4.
                    breaks.push_back(output.GetLength());
                    m_paraFirstIndents.AddTail(m_firstIndentTw);
                    m_paraLeftIndents.AddTail(m_leftIndentTw);
                    CHARFORMATW cf;
                    SetCharFormat(cf);
                    breakFormats.push_back(cf);
                    MYDEF def = m_curDef;
                    def.paraStart = 1;
                    def.startIndent = m_firstIndent;
                    def.offsetIndent = m_leftIndent;
                    breakDefs.push_back(def);
                } else if (code != L'p') {
                    // A \p code changes indents only and needs no run; the others start one after
                    // FindAndRead has changed the state.
                    CHARFORMATW cf;
                    SetCharFormat(cf);
                    startRun(cf);
                }
                break;
            }
            default:
                // Only the backslash is dropped: "\\" gives one backslash, "\{" a brace, and a
                // code that is not converted, such as "\S1/2;", leaves "S1/2;".
                output += code;
                if (code == L'{' || code == L'}') braces.push_back({false});
                break;
        }
        // Each turn moves at least past the backslash and its letter, so the loop ends.
        at = std::max(next, slash + 2);
    }
    // 4. The last paragraph's indents.
    m_paraFirstIndents.AddTail(m_firstIndentTw);
    m_paraLeftIndents.AddTail(m_leftIndentTw);

    // 5. A carriage return at every break; run starts behind one move on.
    // Both lists grow with the output, so one walk places them all.
    {
        CString withBreaks;
        withBreaks.Preallocate(output.GetLength() + static_cast<int>(breaks.size()));
        int copied = 0;
        for (const int b : breaks) {
            withBreaks += output.Mid(copied, b - copied);
            withBreaks += L'\r';
            copied = b;
        }
        withBreaks += output.Mid(copied);
        // Counts the breaks that lie before the run start at hand. With breaks at 2 and 5, a run
        // start of 5 becomes 6: the break at 5 itself is not counted, and the run begins on its
        // carriage return.
        std::size_t before = 0;
        for (int& start : m_runStarts) {
            while (before < breaks.size() && breaks[before] < start) ++before;
            start += static_cast<int>(before);
        }
        output = withBreaks;
    }
    // 5a. The group braces leave the text before it goes into the control:
    // each character keeps whether it stands outside every group (the
    // nearest group brace after it is a "{", or there is none), and run
    // starts move back over the braces removed before them.
    std::vector<char> outsideGroups;
    {
        const int total = output.GetLength();
        std::vector<char> isGroup(static_cast<std::size_t>(total), 0);
        std::size_t record = 0;
        // The n-th brace of the output belongs to the n-th record. The carriage returns inserted
        // before do not disturb this count.
        for (int i = 0; i < total; ++i) {
            const wchar_t ch = output[i];
            if ((ch == L'{' || ch == L'}') && record < braces.size())
                isGroup[static_cast<std::size_t>(i)] = braces[record++].group ? 1 : 0;
        }
        // Entry i holds the number of group braces before position i, with one entry more for a
        // run that starts at the end. In "a{b}c" the run at the closing brace, position 3, has one
        // brace before it and moves to 2, the "c" of "abc".
        std::vector<int> removedBefore(static_cast<std::size_t>(total) + 1, 0);
        CString kept;
        kept.Preallocate(total);
        for (int i = 0; i < total; ++i) {
            const auto at = static_cast<std::size_t>(i);
            removedBefore[at + 1] = removedBefore[at] + isGroup[at];
            if (!isGroup[at]) kept += output[i];
        }
        for (int& start : m_runStarts)
            start -= removedBefore[static_cast<std::size_t>(std::clamp(start, 0, total))];
        outsideGroups.resize(static_cast<std::size_t>(kept.GetLength()));
        // Walking backwards, the last group brace passed is the nearest one behind each character.
        // For "a{b}c" the flags become 1, 0, 1.
        bool outside = true;
        std::size_t k = outsideGroups.size();
        for (int i = total - 1; i >= 0; --i) {
            if (isGroup[static_cast<std::size_t>(i)])
                outside = output[i] == L'{';
            else
                outsideGroups[--k] = outside ? 1 : 0;
        }
        output = kept;
    }

    // 6. Into the control, and the text as the control keeps it.
    TextToRich(output);
    m_defFormat.dwMask = kDefaultFormatMask;
    SetDefaultCharFormat(m_defFormat);
    GetRichText(SF_TEXT);
    CString text = m_collected;
    // The control counts a paragraph end as one character but streams it out as two. With one
    // carriage return each, an index into this text is also a position in the control.
    text.Replace(L"\r\n", L"\r");
    const int length = text.GetLength();
    RunsRead();

    // 7.
    if (m_runStarts.size() != m_runFormats.size() || m_runDefs.size() != m_runStarts.size()) {
        printError(tqbase::res::kRichTextReadError);
        return 0;
    }
    // 8. Every run's characters take its format.
    std::vector<MYDEF> defs;
    for (std::size_t r = 0; r < m_runStarts.size(); ++r) {
        // A run ends where the next one starts, and the last at the end of the text. Clamping
        // keeps a start outside the text from selecting beyond it.
        const int start = std::clamp(m_runStarts[r], 0, length);
        const int end =
            r + 1 < m_runStarts.size() ? std::clamp(m_runStarts[r + 1], start, length) : length;
        if (end <= start) continue;
        CHARFORMATW cf = m_runFormats[r];
        cf.dwMask = kDefaultFormatMask;
        SetSel(start, end);
        SetSelectionCharFormat(cf);
        // Runs are taken in order, so appending gives one state per character at that character's
        // index.
        defs.insert(defs.end(), static_cast<std::size_t>(end - start), m_runDefs[r]);
    }
    // 9. One indent entry per paragraph.
    const auto paragraphs = static_cast<std::size_t>(m_paraFirstIndents.GetCount());
    // N breaks make N + 1 paragraphs. The other sizes must equal the length of the text read back,
    // or the states would land on the wrong characters; this catches text that the control changed
    // when taking it in.
    if (paragraphs - 1 != breaks.size() || defs.size() != static_cast<std::size_t>(length) ||
        outsideGroups.size() != defs.size() || m_paraLeftIndents.GetTail() == -1) {
        printError(tqbase::res::kRichTextReadError);
        return 0;
    }
    // 10. Indents and alignment by paragraph: the control's paragraphs are
    // the text's carriage returns, however the lines wrap.
    SetSel(0, 0);
    PARAFORMAT reported;
    GetParaFormat(reported);
    std::vector<int> paraStarts{0};
    for (int i = 0; i < length; ++i)
        if (text[i] == L'\r') paraStarts.push_back(i + 1);
    POSITION firstPos = m_paraFirstIndents.GetHeadPosition();
    POSITION leftPos = m_paraLeftIndents.GetHeadPosition();
    for (std::size_t p = 0; p < paragraphs && p < paraStarts.size(); ++p) {
        // Each paragraph starts from the reported format, so that fields not set here keep the
        // control's values.
        PARAFORMAT pf = reported;
        pf.dwMask = kParagraphMask;
        // The first indent goes into dxStartIndent and the left one into dxOffset. MakeChars reads
        // them back by the same pairing, so the two places must change together.
        pf.dxStartIndent = static_cast<LONG>(m_paraFirstIndents.GetNext(firstPos));
        pf.dxOffset = static_cast<LONG>(m_paraLeftIndents.GetNext(leftPos));
        pf.wAlignment = static_cast<WORD>(m_justification);
        SetSel(paraStarts[p], paraStarts[p]);
        SetParaFormat(pf);
        // The carriage return in front of the next paragraph takes the format stored at its \P,
        // replacing that of the run it fell into.
        if (p < breaks.size() && p + 1 < paraStarts.size()) {
            const int cr = paraStarts[p + 1] - 1;
            defs[static_cast<std::size_t>(cr)] = breakDefs[p];
            CHARFORMATW cf = breakFormats[p];
            selectChar(cr);
            SetSelectionCharFormat(cf);
        }
    }
    // 11. Groups: outside every group a character has the default format.
    for (std::size_t i = 0; i < defs.size(); ++i) {
        MYDEF& def = defs[i];
        // The run states all began with the default-format flag set; the place relative to the
        // groups decides it here for every character.
        def.defFormat = outsideGroups[i];
        if (outsideGroups[i]) def.defColor = 1;
    }
    // 12. The entry after the last character.
    MYDEF after;
    after.color = m_defColor;
    after.defColor = after.defFormat = after.paraStart = 1;
    after.startIndent = m_firstIndent;
    after.offsetIndent = m_leftIndent;
    defs.push_back(after);
    // 13. Colours.
    for (int i = 0; i < text.GetLength(); ++i) {
        const MYDEF& def = defs[static_cast<std::size_t>(i)];
        CHARFORMATW cf;
        cf.dwMask = CFM_COLOR;
        // Only the default colour and the two markers are set here; characters with any other
        // colour keep the one their run gave them in step 8.
        if (def.defColor || def.defFormat)
            cf.crTextColor = MakeRGB(m_defColor);
        else if (def.color.isByLayer())
            cf.crTextColor = m_byLayerMarker;
        else if (def.color.isByBlock())
            cf.crTextColor = m_byBlockMarker;
        else
            continue;
        selectChar(i);
        SetSelectionCharFormat(cf);
    }
    SetSel(0, 0);
    return 1;
}

// ---- Writing ----------------------------------------------------------------

void CTqUiRichEditCtrl::MakeChars(CList<MYDEF>& list, MYDEF& before) {
    // Fills the list with one entry per character and one more for the position after the last.
    // MakeMContents checks that count, and reads the text from m_collected, where the streaming
    // below leaves it.
    list.RemoveAll();
    CHARFORMATW def;
    GetDefaultCharFormat(def);
    GetRichText(SF_TEXT);
    CString text = m_collected;
    text.Replace(L"\r\n", L"\r");
    const int length = text.GetLength();
    std::vector<MYDEF> defs;
    for (int i = 0; i < length; ++i) {
        selectChar(i);
        CHARFORMATW cf;
        GetSelectionCharFormat(cf);
        MYDEF d;
        d.color = ReadAcadClr(cf.crTextColor);
        // The colour is part of this comparison, so a character that differs from the default in
        // colour alone still goes into a group.
        d.defFormat = sameDefaultFormat(cf, def) ? 1 : 0;
        d.defColor = cf.crTextColor == def.crTextColor ? 1 : 0;
        defs.push_back(d);
    }
    MYDEF last;
    if (!defs.empty()) {
        last = defs.back();
    } else {
        last.color = m_defColor;
        last.defColor = last.defFormat = 1;
    }
    // The extra entry stands for the paragraph at the end of the text, which may be empty. It
    // repeats the last character's state, or the default for empty text.
    last.paraStart = 1;
    defs.push_back(last);
    // Indents belong to paragraphs: the first character of each, however the
    // lines wrap.
    for (int start = 0; start <= length;) {
        // An empty selection at a paragraph's start is enough to read its format. For "ab" and a
        // carriage return the starts are 0 and 3, and 3 is the extra entry, which is why `start`
        // may equal the length.
        SetSel(start, start);
        PARAFORMAT pf;
        GetParaFormat(pf);
        MYDEF& d = defs[static_cast<std::size_t>(start)];
        d.paraStart = 1;
        d.offsetIndent = pf.dxOffset / kTwipsPerIndentUnit;
        d.startIndent = pf.dxStartIndent / kTwipsPerIndentUnit;
        const int cr = text.Find(L'\r', start);
        if (cr < 0) break;
        start = cr + 1;
    }
    for (const MYDEF& d : defs) list.AddTail(d);
    // The state ahead of the first character is the default one outside any group, so a first
    // character with its own format opens a brace.
    before = MYDEF();
    before.color = m_defColor;
    before.defColor = before.defFormat = 1;
}

CString CTqUiRichEditCtrl::GetDifference(const CHARFORMATW& previous, const MYDEF& previousDef,
                                         const CHARFORMATW& next, const MYDEF& nextDef) {
    CString codes;
    // The brace comes before all other codes, so that they act inside the group and end with it.
    if (previousDef.defFormat && !nextDef.defFormat) codes += L"{";
    // The closing brace brings back every default when read, so no further code is needed.
    if (!previousDef.defFormat && nextDef.defFormat) return L"}";
    const DWORD changed = previous.dwEffects ^ next.dwEffects;
    // MText has no codes for bold and italic alone; a change in either writes the whole font code
    // again.
    if ((changed & (CFE_BOLD | CFE_ITALIC)) || previous.bPitchAndFamily != next.bPitchAndFamily ||
        std::wcsncmp(previous.szFaceName, next.szFaceName, 32) != 0) {
        const CString face = writableFaceName(next.szFaceName);
        CString file;
        file.Format(L"%s.shx", face.GetString());
        wchar_t found[kMaxPath] = {};
        // A face for which a .shx file is found is written as a shape font with \F, any other as a
        // named font such as "\fArial|b1|i0|c0|p34;".
        if (zcedFindFile(file.GetString(), found, kMaxPath) == RTNORM)
            codes.AppendFormat(L"\\F%s.shx|c%i;", face.GetString(),
                               static_cast<int>(next.bCharSet));
        else
            codes.AppendFormat(
                L"\\f%s|b%i|i%i|c%i|p%i;", face.GetString(), (next.dwEffects & CFE_BOLD) ? 1 : 0,
                (next.dwEffects & CFE_ITALIC) ? 1 : 0, static_cast<int>(next.bCharSet),
                static_cast<int>(next.bPitchAndFamily));
    }
    // The height is written as a factor of the previous character's: 300 to 450 gives "\H1.5x;",
    // and back gives "\H0.6667x;", which reading rounds to 300 again. A previous height of 0 would
    // divide by zero.
    if (previous.yHeight != next.yHeight && previous.yHeight != 0) {
        codes += L"\\H";
        codes += tquiDblToStrPrecision(
            static_cast<double>(next.yHeight) / static_cast<double>(previous.yHeight), 4);
        codes += L"x;";
    }
    if (changed & CFE_UNDERLINE) codes += (next.dwEffects & CFE_UNDERLINE) ? L"\\L" : L"\\l";
    // A character that still has the default colour gets no code. MakeMContents clears the flag
    // where the default colour must be written out.
    if (previous.crTextColor != next.crTextColor && !nextDef.defColor) {
        const ZcCmColor& color = nextDef.color;
        if (color.isByLayer())
            codes += L"\\C256;";
        else if (color.isByBlock())
            codes += L"\\C0;";
        else if (color.isByACI())
            codes.AppendFormat(L"\\C%i;", static_cast<int>(color.colorIndex()));
        else
            codes.AppendFormat(L"\\c%ld;", static_cast<long>(AcadToRGB(color)));
    }
    return codes;
}

// Writes the text in two passes: first each character with the codes that lead to it from the one
// before, then the paragraph codes in place of the carriage returns.
CString CTqUiRichEditCtrl::MakeMContents() {
    CTqUiLockRichEditEvents lock(this);
    GetLayerColors();
    CList<MYDEF> list;
    MYDEF before;
    MakeChars(list, before);
    // This is the text MakeChars streamed out. Nothing may stream in between, or the entries would
    // belong to another text.
    CString text = m_collected;
    text.Replace(L"\r\n", L"\r");
    const int length = text.GetLength();
    if (list.GetCount() != length + 1) {
        printError(tqbase::res::kRichTextWriteError);
        return CString();
    }
    std::vector<MYDEF> defs;
    for (POSITION pos = list.GetHeadPosition(); pos;) defs.push_back(list.GetNext(pos));

    // Heights and fonts are written as changes against the previous character, starting from the
    // control's default format.
    CHARFORMATW previous;
    GetDefaultCharFormat(previous);
    MYDEF previousDef = before;
    bool stillDefaultColor = true;
    CString result;
    for (int i = 0; i < length; ++i) {
        selectChar(i);
        CHARFORMATW cf;
        GetSelectionCharFormat(cf);
        MYDEF& d = defs[static_cast<std::size_t>(i)];
        // Tracks whether a group has used a colour of its own. If "b" in a group is red and "c"
        // after it has the default colour, the flag of "c" is cleared, so that its colour is
        // written instead of "c" staying red. A character outside the groups starts this afresh.
        if (d.defFormat)
            stillDefaultColor = d.defColor != 0;
        else if (!stillDefaultColor)
            d.defColor = 0;
        else if (!d.defColor)
            stillDefaultColor = false;
        if (!(cfeql(previous, cf) && cpeql(previousDef, d)))
            result += GetDifference(previous, previousDef, cf, d);
        const wchar_t ch = text[i];
        // Backslashes and braces of the text are escaped, so that AnalizeContext reads them as
        // characters and not as codes or groups.
        if (ch == L'\\' || ch == L'{' || ch == L'}') result += L'\\';
        result += ch;
        previous = cf;
        previousDef = d;
    }
    // A group is otherwise closed by the next default character; at the end of the text there is
    // none.
    if (length > 0 && !defs[static_cast<std::size_t>(length - 1)].defFormat) result += L"}";
    SetSel(0, 0);

    // Each carriage return becomes the paragraph code with the indents of the
    // paragraph it starts.
    result.Insert(0, L'\r');
    CString contents;
    // Moves through the entries once, from one paragraph start to the next. The carriage return
    // put in front gives the first paragraph a turn too, so their number matches the paragraph
    // starts.
    std::size_t entry = 0;
    for (int i = 0; i < result.GetLength(); ++i) {
        const wchar_t ch = result[i];
        if (ch != L'\r') {
            contents += ch;
            continue;
        }
        while (entry < defs.size() && !defs[entry].paraStart) ++entry;
        if (entry >= defs.size()) {
            contents += ch;
            continue;
        }
        const MYDEF& d = defs[entry++];
        contents += L"\\P\\pi";
        // The first indent is written relative to the left one, as FindAndRead expects: a first
        // indent of 1 and a left indent of 3 give "\pi-2,l3;".
        contents += tquiDblToStrPrecision(d.startIndent - d.offsetIndent, 4);
        contents += L",l";
        contents += tquiDblToStrPrecision(d.offsetIndent, 4);
        contents += L";";
    }
    // Cuts the \P that the carriage return put in front produced, but keeps its indents: two
    // paragraphs without indents give "\pi0,l0;ab\P\pi0,l0;cd".
    return contents.Mid(2);
}
