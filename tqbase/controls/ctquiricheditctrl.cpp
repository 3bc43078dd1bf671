/*
 * Edits a drawing's formatted text in a rich edit control. Text enters as RTF through TextToRich
 * and leaves through GetRichText, both by stream callbacks. m_heightScale converts control heights
 * to drawing heights, and by-layer and by-block colours travel as two marker values that MakeRGB
 * writes and ReadAcadClr recognises, so GetLayerColors has to run before text is coloured. The
 * loading and formatting methods hold a CTqUiLockRichEditEvents, while a user's selection change
 * reaches OnEnSelchange, which widens it to a whole field.
 */
#include "tqbase/ctquiricheditctrl.h"

#include <algorithm>
#include <cstring>

#include "../internal/tquiricheditformat.h"
#include "../internal/tqbaseresources.h"
#include "tqbase/tqbsfunctions.h"
#include "wincore/codepage.h"
#include "zrx/cm/zcmentitycolor.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/ed/zedhostservices.h"
#include "zrx/ed/zedprompts.h"

IMPLEMENT_DYNAMIC(CTqUiRichEditCtrl, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CTqUiRichEditCtrl, CRichEditCtrl)
ON_NOTIFY_REFLECT(EN_SELCHANGE, &CTqUiRichEditCtrl::OnEnSelchange)
END_MESSAGE_MAP()

namespace {

using tqbase::kDefaultFormatMask;
// The selection's character formats: the default ones without the character set.
constexpr DWORD kSelectionFormatMask = 0xe0000007;
constexpr BYTE kCyrillicCharset = 204;
// A face name has room for 31 characters and its terminator.
constexpr int kFaceNameRoom = 32;
// Rich edit heights are in twips, twentieths of a point, so this is 15 points.
constexpr long kPlainTextHeight = 300;

// The fixed rich-text frame around every text streamed in.
constexpr const wchar_t* kFrameStart =
    L"{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset204 "
    L"Arial;}}\\P\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs20 ";
constexpr const wchar_t* kFrameEnd = L"\\lang1049\\P}\\P";

// The source of one StreamIn: `at` counts the UTF-16 units already handed over, not bytes.
struct LoadCookie {
    std::u16string units;
    std::size_t at = 0;
};

}  // namespace

// The "_&" tail marks the end of the number, so that Replace touches trailing zeros and no others.
// With n = 4, 2.5 goes from "2.5000_&" to "2.5_&" and "2.5"; with n = 2, 10 goes from "10.00_&" to
// "10._&" and "10", its own zero kept by the point.
CString tquiDblToStrPrecision(double x, int n) {
    CString format;
    format.Format(L"%%.%ilf_&", n);
    CString text;
    text.Format(format, x);
    // Only decimals lose their trailing zeros: with none, the zeros are the
    // integer's own.
    if (n > 0) {
        while (text.Find(L"0_&") >= 0) text.Replace(L"0_&", L"_&");
        if (text.Find(L"._&") >= 0) {
            text.Replace(L"._&", L"");
            return text;
        }
    }
    text.Replace(L"_&", L"");
    return text;
}

CTqUiRichEditCtrl::CTqUiRichEditCtrl() {
    m_defFormat.dwMask = kDefaultFormatMask;
    m_defFormat.yHeight = m_defTextHeight;
    m_defFormat.bCharSet = kCyrillicCharset;
    // Copied after the default is filled in, so that both formats start out equal.
    m_curFormat = m_defFormat;
    m_curDef.defColor = 1;
    m_curDef.defFormat = 1;
}

CTqUiRichEditCtrl::~CTqUiRichEditCtrl() = default;

BOOL CTqUiRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CRichEditCtrl::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
    ZcColorSettings colors;
    // Black stands in when the host does not give its colours.
    const COLORREF background =
        zcedGetCurrentColors(&colors) ? static_cast<COLORREF>(colors.dwGfxModelBkColor) : 0;
    SetBackgroundColor(FALSE, background);
    return TRUE;
}

void CTqUiRichEditCtrl::Init(ZcDbObjectId textStyle, ZcCmColor, long height) {
    // The markers come first, because MakeRGB below may return one of them; the text style then
    // fills in the face and effects before colour and height are added.
    GetLayerColors();
    m_textStyle = textStyle;
    ReadTextStyle();
    m_defFormat.crTextColor = MakeRGB(m_defColor);
    m_defTextHeight = height;
    m_defFormat.yHeight = height;
    m_textHeight = 2.5;
    // Drawing units per control unit: a height of 160 gives 2.5 / 160 = 0.015625. Zero keeps the
    // earlier scale and avoids the division.
    m_heightScale = height != 0 ? 2.5 / static_cast<double>(height) : m_heightScale;
    m_defFormat.dwMask = kDefaultFormatMask;
    SetDefaultCharFormat(m_defFormat);
}

void CTqUiRichEditCtrl::SetDefTextHeight(long height, bool) {
    // The scale is not touched here; ReadMText and SetDefaultFormat work it out again from this
    // height.
    m_defTextHeight = height;
}

int CTqUiRichEditCtrl::ReadMText(ZcDbObjectId mtextId) {
    CTqUiLockRichEditEvents lock(this);
    // Set before GetLayerColors, which opens this object to find its layer. It stays set even when
    // the open below fails and 0 is returned.
    m_mtext = mtextId;
    GetLayerColors();
    CString contents;
    {
        // The inner block closes the object as soon as its data is copied, before the control is
        // filled.
        ZcDbObjectPointer<ZcDbMText> mtext(mtextId, ZcDb::kForRead);
        if (mtext.openStatus() != Zcad::eOk) return 0;
        contents = mtext->contents();
        m_defColor = mtext->color();
        m_textStyle = mtext->textStyle();
        m_textHeight = mtext->textHeight();
    }
    // Indents left over from an earlier text must not carry into this one.
    m_firstIndentTw = m_leftIndentTw = 0;
    m_firstIndent = m_leftIndent = 0.0;
    m_defFormat.yHeight = m_defTextHeight;
    if (m_defTextHeight != 0) m_heightScale = m_textHeight / static_cast<double>(m_defTextHeight);
    ReadTextStyle();
    m_defFormat.crTextColor = MakeRGB(m_defColor);
    AnalizeContext(contents);
    // Without this, the user could undo the loading itself.
    EmptyUndoBuffer();
    SetSel(0, 0);
    return 1;
}

CString CTqUiRichEditCtrl::GetContents() {
    CTqUiLockRichEditEvents lock(this);
    return MakeMContents();
}

void CTqUiRichEditCtrl::SetContents(const CString& contents) {
    CTqUiLockRichEditEvents lock(this);
    AnalizeContext(contents);
}

void CTqUiRichEditCtrl::SetText(const CString& text) {
    CTqUiLockRichEditEvents lock(this);
    // The text has to be in place first, since the format below is applied to the selected
    // characters. The by-layer marker as colour makes ReadAcadClr report them as by layer.
    TextToRich(text);
    CHARFORMATW cf;
    cf.dwMask = kDefaultFormatMask;
    cf.bCharSet = kCyrillicCharset;
    cf.crTextColor = m_byLayerMarker;
    cf.dwEffects = 0;
    cf.yHeight = kPlainTextHeight;
    wc::copyToBuffer(cf.szFaceName, L"txt");
    SetSel(0, -1);
    SetSelectionCharFormat(cf);
    SetSel(0, 0);
}

CString CTqUiRichEditCtrl::GetText() {
    GetRichText(SF_TEXT);
    return m_collected;
}

void CTqUiRichEditCtrl::GetRichText(DWORD format) {
    m_collected.Empty();
    m_streamBytes.clear();
    m_streamed = false;
    EDITSTREAM es;
    // The static callback gets back to this object through the cookie. It runs inside StreamOut,
    // so the bytes are complete when that call returns.
    es.dwCookie = reinterpret_cast<DWORD_PTR>(this);
    es.pfnCallback = &CTqUiRichEditCtrl::MyFunctOut;
    StreamOut(static_cast<int>(format), es);
    // The chunks are joined before they are decoded, so that a character
    // split between two chunks comes through whole.
    m_collected = CString(wc::fromUtf16leBytes(m_streamBytes).c_str());
    m_streamBytes.clear();
}

// Adds one chunk to m_streamBytes. Reporting the full count as done tells the control that nothing
// has to be sent again, and returning 0 lets the stream go on.
DWORD CTqUiRichEditCtrl::MyFunctOut(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    auto* self = reinterpret_cast<CTqUiRichEditCtrl*>(cookie);
    if (count > 0)
        self->m_streamBytes.append(reinterpret_cast<const char*>(buffer),
                                   static_cast<std::size_t>(count));
    self->m_streamed = true;
    *done = count;
    return 0;
}

DWORD CTqUiRichEditCtrl::EditLoad(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    auto* load = reinterpret_cast<LoadCookie*>(cookie);
    // An odd count is rounded down so that no unit is split: 5 bytes have room for 2 units, and 4
    // bytes are reported. Once the units run out, n is 0, and zero bytes done ends the stream.
    const std::size_t room = static_cast<std::size_t>(std::max<LONG>(count, 0)) / 2;
    const std::size_t n = std::min(room, load->units.size() - load->at);
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = load->units[load->at + i];
        buffer[2 * i] = static_cast<BYTE>(u & 0xFF);
        buffer[2 * i + 1] = static_cast<BYTE>(u >> 8);
    }
    load->at += n;
    *done = static_cast<LONG>(n * 2);
    return 0;
}

void CTqUiRichEditCtrl::TextToRich(CString text) {
    // The backslash must be doubled first: "a{b" becomes "a\{b", whereas in the opposite order the
    // backslash added for the brace would be doubled too. The paragraph mark comes last for the
    // same reason, and its trailing space ends the control word without showing as text.
    text.Replace(L"\\", L"\\\\");
    text.Replace(L"}", L"\\}");
    text.Replace(L"{", L"\\{");
    text.Replace(L"\r", L"\\par ");
    // A local is enough, because StreamIn calls EditLoad before it returns.
    LoadCookie load;
    load.units = wc::toUtf16(std::wstring(kFrameStart) + text.GetString() + kFrameEnd);
    EDITSTREAM es;
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&load);
    es.pfnCallback = &CTqUiRichEditCtrl::EditLoad;
    StreamIn(SF_RTF, es);
}

CHARFORMATW CTqUiRichEditCtrl::formatFor(const TextFormat& format, DWORD mask) {
    CHARFORMATW cf;
    cf.dwMask = mask;
    cf.bCharSet = kCyrillicCharset;
    cf.crTextColor = MakeRGB(format.color);
    cf.dwEffects = (format.bold ? CFE_BOLD : 0) | (format.italic ? CFE_ITALIC : 0) |
                   (format.underline ? CFE_UNDERLINE : 0);
    // Drawing height to control height, with the fraction cut off: at a scale of 0.015625, 5.0
    // gives 320 and 3.51 gives 224. A zero scale yields 0 rather than a division by zero.
    cf.yHeight = m_heightScale != 0.0 ? static_cast<LONG>(format.height / m_heightScale) : 0;
    cf.yOffset = 0;
    if (format.fontName.GetLength() < kFaceNameRoom)
        wc::copyToBuffer(cf.szFaceName, format.fontName.GetString());
    else
        // A face that does not fit is not applied: the characters keep theirs
        // rather than lose it to an empty name.
        cf.dwMask &= ~CFM_FACE;
    return cf;
}

CTqUiRichEditCtrl::TextFormat CTqUiRichEditCtrl::GetDefaultFormat() {
    CHARFORMATW cf;
    GetDefaultCharFormat(cf);
    TextFormat f;
    f.fontName = cf.szFaceName;
    // The reverse of formatFor: 320 at a scale of 0.015625 is 5.0.
    f.height = cf.yHeight * m_heightScale;
    f.color = ReadAcadClr(cf.crTextColor);
    // 1 is on, 0 is off, and 2 means that the control did not report the attribute.
    f.bold = (cf.dwMask & CFM_BOLD) ? ((cf.dwEffects & CFE_BOLD) ? 1 : 0) : 2;
    f.italic = (cf.dwMask & CFM_ITALIC) ? ((cf.dwEffects & CFE_ITALIC) ? 1 : 0) : 2;
    f.underline = (cf.dwMask & CFM_UNDERLINE) ? ((cf.dwEffects & CFE_UNDERLINE) ? 1 : 0) : 2;
    return f;
}

CTqUiRichEditCtrl::TextFormat CTqUiRichEditCtrl::GetSelectionFormat() {
    CHARFORMATW cf;
    GetSelectionCharFormat(cf);
    TextFormat f;
    f.fontName = cf.szFaceName;
    f.height = cf.yHeight * m_heightScale;
    f.color = ReadAcadClr(cf.crTextColor);
    // The control clears an attribute's mask bit when the selection mixes both states, so a partly
    // bold selection gives 2; italic and underline work alike.
    f.bold = (cf.dwMask & CFM_BOLD) ? ((cf.dwEffects & CFE_BOLD) ? 1 : 0) : 2;
    f.italic = (cf.dwMask & CFM_ITALIC) ? ((cf.dwEffects & CFE_ITALIC) ? 1 : 0) : 2;
    f.underline = (cf.dwMask & CFM_UNDERLINE) ? ((cf.dwEffects & CFE_UNDERLINE) ? 1 : 0) : 2;
    return f;
}

void CTqUiRichEditCtrl::SetSelectionFormat(const TextFormat& format) {
    CTqUiLockRichEditEvents lock(this);
    CHARFORMATW cf = formatFor(format, kSelectionFormatMask);
    SetSelectionCharFormat(cf);
}

void CTqUiRichEditCtrl::SetDefaultFormat(const TextFormat& format) {
    CTqUiLockRichEditEvents lock(this);
    const CHARFORMATW cf = formatFor(format, kSelectionFormatMask);
    m_defFormat.dwEffects = cf.dwEffects;
    m_defFormat.yHeight = cf.yHeight;
    m_defFormat.crTextColor = cf.crTextColor;
    m_defFormat.bCharSet = cf.bCharSet;
    m_defFormat.yOffset = 0;
    // formatFor drops this bit for a face name that is too long; the default then keeps the face
    // it had.
    if (cf.dwMask & CFM_FACE)
        std::memcpy(m_defFormat.szFaceName, cf.szFaceName, sizeof cf.szFaceName);
    m_defFormat.dwMask = kDefaultFormatMask;
    // Read back from the RGB value, so a marker becomes by layer or by block again, and a colour
    // that matches a palette entry becomes an index.
    m_defColor = ReadAcadClr(cf.crTextColor);
    m_textHeight = format.height;
    if (m_defTextHeight != 0) m_heightScale = format.height / static_cast<double>(m_defTextHeight);
    SetSel(0, 1);
    CHARFORMATW first;
    GetSelectionCharFormat(first);
    SetSelectionCharFormat(first);
    SetSel(-1, 0);
    SetDefaultCharFormat(m_defFormat);
}

void CTqUiRichEditCtrl::SetTextJustification(TextJustification justification, bool apply) {
    CTqUiLockRichEditEvents lock(this);
    // Repeating the current justification does nothing, even with `apply` set.
    if (justification == m_justification) return;
    m_justification = justification;
    if (!apply) return;
    const int lines = GetLineCount();
    for (int line = 0; line < lines; ++line) {
        const int first = LineIndex(line);
        if (first < 0) continue;
        // An empty selection is enough, since paragraph formatting acts on the paragraph holding
        // the caret. The loop goes by display lines, so a wrapped paragraph is set more than once
        // with the same result. The caret ends up at the last line handled.
        SetSel(first, first);
        PARAFORMAT pf;
        pf.dwMask = PFM_ALIGNMENT;
        // The value goes to the control unchanged, so the enumerators have to match its PFA_
        // alignment codes.
        pf.wAlignment = static_cast<WORD>(justification);
        SetParaFormat(pf);
    }
}

// ---- Colours ----------------------------------------------------------------

COLORREF CTqUiRichEditCtrl::AcadToRGB(const ZcCmColor& color) const {
    // Neither has a colour of its own, so white is returned; MakeRGB substitutes the markers
    // before it gets here.
    if (color.isByLayer() || color.isByBlock()) return 0xFFFFFF;
    if (color.isByACI()) return zcedGetRGB(color.colorIndex());
    return RGB(color.red(), color.green(), color.blue());
}

COLORREF CTqUiRichEditCtrl::MakeRGB(const ZcCmColor& color) {
    if (color.isByLayer()) return m_byLayerMarker;
    if (color.isByBlock()) return m_byBlockMarker;
    return AcadToRGB(color);
}

ZcCmColor CTqUiRichEditCtrl::ReadAcadClr(DWORD rgb) const {
    ZcCmColor color;
    // The top byte of a COLORREF holds no colour and is masked off before the comparisons. The
    // markers are tested before the palette, or by-layer text would come back with a fixed colour.
    const DWORD value = rgb & 0xFFFFFF;
    if (value == (m_byLayerMarker & 0xFFFFFF)) {
        color.setByLayer();
        return color;
    }
    if (value == (m_byBlockMarker & 0xFFFFFF)) {
        color.setByBlock();
        return color;
    }
    const BYTE r = GetRValue(value), g = GetGValue(value), b = GetBValue(value);
    ZcCmColor indexed;
    indexed.setColorIndex(ZcCmEntityColor::lookUpACI(r, g, b));
    // The index is kept if it converts back to exactly the same value; a merely similar palette
    // colour is passed over, and the RGB value is stored instead.
    if (AcadToRGB(indexed) == value) return indexed;
    color.setRGB(r, g, b);
    return color;
}

// Unlike ReadAcadClr, this looks for neither markers nor palette entries. Red is in the low byte,
// so 0x0000FF gives red 255.
ZcCmColor CTqUiRichEditCtrl::RGBToAcad(DWORD rgb) {
    ZcCmColor color;
    color.setRGB(static_cast<std::uint8_t>(rgb & 0xFF),
                 static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                 static_cast<std::uint8_t>((rgb >> 16) & 0xFF));
    return color;
}

void CTqUiRichEditCtrl::ReadTextStyle() {
    m_defFormat.cbSize = sizeof(CHARFORMATW);
    m_defFormat.dwMask = kDefaultFormatMask;
    m_defFormat.yOffset = 0;
    ZcDbObjectPointer<ZcDbTextStyleTableRecord> style(m_textStyle, ZcDb::kForRead);
    // A style that cannot be opened leaves the face, the effects and the pitch from before.
    if (style.openStatus() != Zcad::eOk) return;
    std::wstring typeface;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    style->font(typeface, bold, italic, charset, pitchAndFamily);
    m_defFormat.bCharSet = kCyrillicCharset;
    m_defFormat.bPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    m_defFormat.dwEffects = (bold ? CFE_BOLD : 0) | (italic ? CFE_ITALIC : 0);
    const ZCHAR* file = nullptr;
    style->fileName(file);
    // The face name holds the style's font file name, not the typeface read above, and is copied
    // while the style is still open.
    wc::copyToBuffer(m_defFormat.szFaceName, file ? file : L"");
}

// Picks the two marker colours. A layer of colour 0x0000FF gives the by-layer marker 0x0101FE;
// without a readable text object or layer, the marker stays at the near-black or near-white base.
// Text already in the control is not recoloured here.
void CTqUiRichEditCtrl::GetLayerColors() {
    const bool blackBase = zcedGetRGB(7) == 0;
    const COLORREF base = blackBase ? 0x010101 : 0xFEFEFE;
    m_byLayerMarker = base;
    if (!m_mtext.isNull()) {
        ZcDbObjectPointer<ZcDbEntity> mtext(m_mtext, ZcDb::kForRead);
        if (mtext.openStatus() == Zcad::eOk) {
            ZcDbObjectPointer<ZcDbLayerTableRecord> layer(mtext->layerId(), ZcDb::kForRead);
            // The lowest bit of each channel inverted: a colour next to the
            // layer's that no plain colour of the text is taken for.
            if (layer.openStatus() == Zcad::eOk)
                m_byLayerMarker = AcadToRGB(layer->color()) ^ 0x010101;
        }
    }
    // The two markers must differ, or ReadAcadClr would take by block for by layer. A white layer
    // gives 0xFFFFFF ^ 0x010101 = 0xFEFEFE, the same as the light base, so by block then moves to
    // 0xFEFEFF.
    m_byBlockMarker = m_byLayerMarker != base ? base : (blackBase ? 0x010100 : 0xFEFEFF);
}

// ---- Fields -----------------------------------------------------------------

bool CTqUiRichEditCtrl::IsBetween(int position, int& start, int& end) {
    const int length = m_collected.GetLength();
    start = end = -1;
    if (position > length) return false;
    const int closeLength = m_fieldClose.GetLength();
    // Starting closeLength - 1 characters back lets a position inside the closing mark still find
    // it. With "<" and ">" as marks, position 4 in "ab<cd>e" finds the end at 5 and, searching
    // backwards from 3, the start at 2; the field is "cd".
    end = m_collected.Find(m_fieldClose, std::max(0, position - closeLength + 1));
    start = -1;
    for (int at = std::min(position - 1, length - 1); at >= 0; --at) {
        if (m_collected.Mid(at, m_fieldOpen.GetLength()) == m_fieldOpen) {
            start = at;
            break;
        }
    }
    if (start < 0 || end < 0) return false;
    const int from = start + m_fieldOpen.GetLength();
    CString field = end - from > 0 ? m_collected.Mid(from, end - from) : CString();
    // The parent gets a pointer to a local string. SendMessage returns after the message is
    // handled, so the pointer is valid during that call and must not be kept.
    if (CWnd* parent = GetParent())
        parent->SendMessage(kTqUiRichEditFieldMessage, static_cast<WPARAM>(GetDlgCtrlID()),
                            reinterpret_cast<LPARAM>(&field));
    return true;
}

void CTqUiRichEditCtrl::OnEnSelchange(NMHDR*, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    GetRichText(SF_TEXT);
    // The control counts a paragraph break as one character.
    m_collected.Replace(L"\r\n", L"\r");
    long selStart = 0, selEnd = 0;
    GetSel(selStart, selEnd);
    int start = -1, end = -1;
    // The second test runs if the first fails, so start and end belong to the call that succeeded.
    if (!IsBetween(static_cast<int>(selStart), start, end) &&
        !IsBetween(static_cast<int>(selEnd), start, end))
        return;
    // Widens the selection over both marks and never shrinks it: a caret at 4 in "ab<cd>e" becomes
    // the selection 2 to 6. Neither of those ends lies inside the field, so a further notification
    // for this selection returns above.
    SetSel(std::min<long>(start, selStart), std::max<long>(end + m_fieldClose.GetLength(), selEnd));
}

void CTqUiRichEditCtrl::printError(UINT id) {
    // The string goes in as an argument, so a percent sign in it is printed and not read as a
    // format.
    zcutPrintf(L"\n%s", tqbsLoadString(static_cast<int>(id)).GetString());
}
