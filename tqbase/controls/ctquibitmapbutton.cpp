/*
 * Draws and runs an owner-drawn button with images, optional check or radio behaviour, tooltip,
 * auto-repeat and themed look. The button type is taken from the window style before that is
 * switched to owner draw, and is kept in members from then on. Mouse, keyboard and focus handlers
 * change a shared set of flags (pushed, pressed here, highlighted, captured, checked) and repaint;
 * DrawItem then turns these flags into background, border, image and text. Images live in six
 * lists, normal, hot and disabled for both the unchecked and the checked state, and drawing falls
 * back when one is missing.
 */
#include "tqbase/ctquibitmapbutton.h"

#include <algorithm>
#include <cmath>

#include "afx/afxwinresource.h"
#include "afx/windialogapi.h"
#include "afx/wingdi.h"
#include "../internal/tquibitmapbuttonglobals.h"
#include "wincore/crt.h"
#include "wincore/sysmetrics.h"

IMPLEMENT_DYNCREATE(CTqUiBitmapButton, CButton)

BEGIN_MESSAGE_MAP(CTqUiBitmapButton, CButton)
ON_WM_GETDLGCODE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_CANCELMODE, &CTqUiBitmapButton::OnCancelMode)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
ON_WM_ENABLE()
ON_WM_SIZE()
ON_MESSAGE(WM_MOVE, &CTqUiBitmapButton::OnMove)
ON_WM_KILLFOCUS()
ON_WM_TIMER()
ON_MESSAGE(WM_SETFONT, &CTqUiBitmapButton::OnSetFont)
ON_MESSAGE(WM_GETFONT, &CTqUiBitmapButton::OnGetFont)
ON_MESSAGE(BM_GETCHECK, &CTqUiBitmapButton::OnGetCheck)
ON_MESSAGE(BM_SETCHECK, &CTqUiBitmapButton::OnSetCheck)
END_MESSAGE_MAP()

int CTqUiBitmapButton::m_bWinXPTheme = 0;

namespace {

// Stands for a colour that is not set. RGB() leaves the top byte zero, so no real colour can equal
// 0xFFFFFFFF.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr const wchar_t* kThemeLibrary = L"UxTheme.dll";

using OpenThemeDataFn = void* (*)(HWND, const wchar_t*);
using CloseThemeDataFn = long (*)(void*);
using DrawThemeBackgroundFn = long (*)(void*, HDC, int, int, const RECT*, const RECT*);
using DrawThemeParentBackgroundFn = long (*)(HWND, HDC, const RECT*);

// Null when the library did not load or lacks the function, so test the pointer before the call.
template <class F>
F themeFunction(HMODULE library, const char* name) {
    return library ? reinterpret_cast<F>(GetProcAddress(library, name)) : nullptr;
}

// Pixels are 0x00RRGGBB, colours 0x00BBGGRR.
COLORREF pixelToColor(DWORD pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}
// Swaps red and blue: RGB(255, 0, 0) is 0x000000FF as a colour and becomes the pixel 0x00FF0000.
DWORD colorToPixel(COLORREF color) {
    return (static_cast<DWORD>(GetRValue(color)) << 16) |
           (static_cast<DWORD>(GetGValue(color)) << 8) | GetBValue(color);
}

DWORD grayPixel(DWORD pixel) {
    const int r = static_cast<int>((pixel >> 16) & 0xFF), g = static_cast<int>((pixel >> 8) & 0xFF),
              b = static_cast<int>(pixel & 0xFF);
    // Weighted brightness, then raised by 17 and capped at 255. Pure red gives 255 * 30 / 100 = 76
    // and so the grey 93, black becomes 17 and white stays 255.
    const int luminance = (r * 30 + g * 59 + b * 11) / 100;
    const auto gray = static_cast<DWORD>(luminance > 238 ? 255 : luminance + 17);
    return (gray << 16) | (gray << 8) | gray;
}

// One pixel of HighlightRect's rule.
DWORD highlightPixel(DWORD pixel, int alpha) {
    // -1 moves each channel half way to the system highlight colour: a channel of 100 against 200
    // becomes 150. The half is cut towards zero, so a difference of 1 changes nothing.
    if (alpha == -1) {
        const DWORD h = colorToPixel(bitmapButtonGlobals().clrHighlight);
        DWORD out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int c = static_cast<int>((pixel >> shift) & 0xFF);
            const int t = static_cast<int>((h >> shift) & 0xFF);
            out |= static_cast<DWORD>(std::min(255, c + (t - c) / 2)) << shift;
        }
        return out;
    }
    // Other values are a percentage of the present brightness: 150 gives the factor 1.5.
    const double f = alpha / 100.0;
    return colorToPixel(CTqUiBitmapButton::PixelAlpha(pixelToColor(pixel), f, f, f));
}

// Depths without a case of their own, such as 1 or 4 bits, use the 4-bit list.
UINT colourFlags(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 8:
            return ILC_COLOR8;
        case 16:
            return ILC_COLOR16;
        case 24:
            return ILC_COLOR24;
        case 32:
            return ILC_COLOR32;
        default:
            return ILC_COLOR4;
    }
}

// Looks only among windows that have a lasting CWnd object, so no temporary wrapper is made. The
// class check must come before the cast, as a group can contain ordinary controls.
CTqUiBitmapButton* asBitmapButton(HWND h) {
    CWnd* w = CWnd::FromHandlePermanent(h);
    return w && w->IsKindOf(RUNTIME_CLASS(CTqUiBitmapButton)) ? static_cast<CTqUiBitmapButton*>(w)
                                                              : nullptr;
}

}  // namespace

// The theme flag is static and shared by all buttons, so constructing one probes the theme again
// and sets the flag for the others as well.
CTqUiBitmapButton::CTqUiBitmapButton() : m_clrTransparent(GetSysColor(COLOR_BTNFACE)) {
    m_bWinXPTheme = 0;
    EnableWinXPTheme(TRUE);
}

// Frees only the library handle that DrawParentBackground loaded for this object; the one in the
// shared globals is left alone.
CTqUiBitmapButton::~CTqUiBitmapButton() {
    CleanUp();
    if (m_ToolTip.m_hWnd) m_ToolTip.DestroyWindow();
    if (m_hThemeLibrary) FreeLibrary(m_hThemeLibrary);
}

// Kind is 0 for normal, 1 for hot and 2 for disabled, and values outside are clamped. Any non-zero
// value of checked selects the checked set.
CImageList& CTqUiBitmapButton::ImageSlot(int checked, int kind) {
    CImageList* slots[2][3] = {{&m_ilNormal, &m_ilHot, &m_ilDisabled},
                               {&m_ilChecked, &m_ilCheckedHot, &m_ilCheckedDisabled}};
    return *slots[checked ? 1 : 0][std::clamp(kind, 0, 2)];
}

void CTqUiBitmapButton::CleanUp() {
    m_sizeImage = CSize(0, 0);
    for (int checked = 0; checked < 2; ++checked)
        for (int kind = 0; kind < 3; ++kind) ImageSlot(checked, kind).DeleteImageList();
}

// The image size is common to both sets, so the image set last determines the layout for the
// unchecked and the checked state.
void CTqUiBitmapButton::ClearImages(int checked) {
    m_sizeImage = CSize(0, 0);
    for (int kind = 0; kind < 3; ++kind) ImageSlot(checked, kind).DeleteImageList();
}

// --- styles -----------------------------------------------------------------

void CTqUiBitmapButton::InitStyle(DWORD style) {
    // The flags are only switched on here. BS_OWNERDRAW falls into the default case, so a second
    // call after the style was replaced keeps what the first one found.
    switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX:
            m_bCheckBox = 1;
            break;
        case BS_AUTOCHECKBOX:
            m_bCheckBox = m_bAutoCheck = 1;
            break;
        case BS_RADIOBUTTON:
            m_bRadioButton = 1;
            break;
        case BS_AUTORADIOBUTTON:
            m_bRadioButton = m_bAutoCheck = 1;
            break;
        default:
            break;
    }
    if (m_bCheckBox || m_bRadioButton) {
        // BS_CENTER is the BS_LEFT and BS_RIGHT bits together and so serves as the mask too. With
        // neither bit set the alignment stays as it was.
        switch (style & BS_CENTER) {
            case BS_LEFT:
                m_nTextAlign = 0;
                break;
            case BS_RIGHT:
                m_nTextAlign = 1;
                break;
            case BS_CENTER:
                m_nTextAlign = 2;
                break;
            default:
                break;
        }
    }
}

// The style must be read before ModifyStyle, which wipes out the type bits. Owner draw is what
// makes Windows ask for DrawItem.
void CTqUiBitmapButton::PreSubclassWindow() {
    const DWORD style = GetStyle();
    InitStyle(style);
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

// Does for a window about to be created what PreSubclassWindow does for an existing one: record
// the type first, then replace it.
BOOL CTqUiBitmapButton::PreCreateWindow(CREATESTRUCT& cs) {
    InitStyle(static_cast<DWORD>(cs.style));
    cs.style = static_cast<LONG>((static_cast<DWORD>(cs.style) & ~BS_TYPEMASK) | BS_OWNERDRAW);
    return CButton::PreCreateWindow(cs);
}

// --- images -------------------------------------------------------------------

COLORREF CTqUiBitmapButton::GetTransColor(HBITMAP bitmap) {
    afx::Picture picture;
    if (!afx::bitmapPicture(bitmap, picture) || picture.pixels.empty())
        return GetSysColor(COLOR_BTNFACE);
    const auto w = static_cast<std::size_t>(picture.width);
    const auto h = static_cast<std::size_t>(picture.height);
    // The four corners vote on the background colour: the one shared by the most other corners
    // wins. Corners A, B, B, C score 0, 1, 1, 0 and give B.
    const DWORD corners[4] = {picture.pixels[0], picture.pixels[w - 1], picture.pixels[(h - 1) * w],
                              picture.pixels[h * w - 1]};
    int best = 0, bestCount = -1;
    for (int i = 0; i < 4; ++i) {
        int count = 0;
        for (int j = 0; j < 4; ++j) count += j != i && corners[j] == corners[i];
        // The strict comparison settles ties for the earlier corner, so with four different
        // corners the first pixel of the picture decides.
        if (count > bestCount) best = i, bestCount = count;
    }
    return pixelToColor(corners[best]);
}

COLORREF CTqUiBitmapButton::GetTransColor(CBitmap* bitmap) {
    return GetTransColor(bitmap ? static_cast<HBITMAP>(*bitmap) : nullptr);
}

// The transparent colour passes unchanged, since greying it would stop it from matching the mask.
COLORREF CTqUiBitmapButton::GetGrayColor(COLORREF color, COLORREF transparent) {
    if (color == transparent) return color;
    return pixelToColor(grayPixel(colorToPixel(color)));
}

// When the picture cannot be read the disabled slot stays empty, and OnDraw then uses the hot or
// normal image.
void CTqUiBitmapButton::CreateMyDisable(HBITMAP bitmap, int checked) {
    CImageList& disabled = ImageSlot(checked, 2);
    disabled.DeleteImageList();
    afx::Picture picture;
    if (!afx::bitmapPicture(bitmap, picture) || picture.pixels.empty()) return;
    const COLORREF transparent = GetTransColor(bitmap);
    const DWORD transparentPixel = colorToPixel(transparent);
    // Background pixels keep their colour so that the list can still mask them out; the rest turn
    // grey. The transparent colour was therefore taken from the bitmap before this loop.
    for (DWORD& pixel : picture.pixels)
        if ((pixel & 0xFFFFFF) != transparentPixel) pixel = grayPixel(pixel & 0xFFFFFF);
    const HBITMAP gray = afx::newBitmap(picture);
    if (!gray) return;
    if (disabled.Create(picture.width, picture.height, ILC_COLOR32 | ILC_MASK, 0, 0))
        disabled.Add(CBitmap::FromHandle(gray), transparent);
    ::DeleteObject(gray);
}

// The image lists take copies. With owned set, both bitmaps are deleted here, also when there is
// no normal image, so the caller must not use them afterwards. The fourth parameter is ignored.
void CTqUiBitmapButton::SetImageInternal(HBITMAP normal, int owned, HBITMAP hot, int, int checked) {
    ClearImages(checked);
    if (!normal) {
        if (owned && hot) ::DeleteObject(hot);
        return;
    }
    const HBITMAP bitmaps[2] = {normal, hot};
    for (int kind = 0; kind < 2; ++kind) {
        const HBITMAP b = bitmaps[kind];
        if (!b) continue;
        BITMAP info{};
        if (!::GetObjectW(b, sizeof info, &info)) continue;
        // The layout size comes from the normal bitmap alone; a hot bitmap of another size does
        // not change it.
        if (kind == 0) m_sizeImage = CSize(info.bmWidth, info.bmHeight);
        CImageList& list = ImageSlot(checked, kind);
        list.Create(info.bmWidth, info.bmHeight, colourFlags(info.bmBitsPixel) | ILC_MASK, 0, 0);
        m_clrTransparent = GetTransColor(b);
        list.Add(CBitmap::FromHandle(b), m_clrTransparent);
    }
    // Must run before the deletion below, because it reads the pixels of the normal bitmap.
    CreateMyDisable(normal, checked);
    if (owned) {
        ::DeleteObject(normal);
        if (hot) ::DeleteObject(hot);
    }
}

void CTqUiBitmapButton::SetImageInternal(HICON normal, int destroy, HICON hot, int checked) {
    ClearImages(checked);
    if (normal) {
        const HICON icons[2] = {normal, hot};
        for (int kind = 0; kind < 2; ++kind) {
            afx::Picture picture;
            if (!icons[kind] || !afx::iconPicture(icons[kind], picture) || picture.width <= 0)
                continue;
            // Set for both icons in turn, so a readable hot icon determines the size, unlike in
            // the bitmap version.
            m_sizeImage = CSize(picture.width, picture.height);
            if (kind == 0) {
                // The icon over the face colour, greyed for the disabled image.
                const DWORD face = colorToPixel(bitmapButtonGlobals().clrFace);
                afx::Picture onFace = picture;
                // Pixels whose top byte is 0xFF are replaced by the face colour and the others
                // lose their top byte. CreateMyDisable can then find the face colour in the
                // corners and treat it as transparent.
                for (DWORD& pixel : onFace.pixels)
                    pixel = (pixel >> 24) == 0xFF ? face : (pixel & 0xFFFFFF);
                if (onFace.pixels.empty())
                    onFace.pixels.assign(static_cast<std::size_t>(picture.width * picture.height),
                                         face);
                const HBITMAP copy = afx::newBitmap(onFace);
                CreateMyDisable(copy, checked);
                ::DeleteObject(copy);
            }
            CImageList& list = ImageSlot(checked, kind);
            list.Create(picture.width, picture.height, ILC_COLOR32 | ILC_MASK, 0, 0);
            list.Add(icons[kind]);
        }
    }
    // Both icons are destroyed only after they were added to the lists, and also when normal is
    // null and nothing was added.
    if (destroy) {
        if (normal) ::DestroyIcon(normal);
        if (hot) ::DestroyIcon(hot);
    }
}

void CTqUiBitmapButton::SetImageInternal(UINT id, UINT hotId, int checked) {
    // Clearing comes before the test, so an id of 0 removes the images of this set.
    ClearImages(checked);
    if (!id) return;
    const HBITMAP normal = ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(id));
    const HBITMAP hot = hotId ? ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(hotId)) : nullptr;
    // The bitmaps were loaded here, so they are passed as owned and get deleted after being
    // copied.
    SetImageInternal(normal, TRUE, hot, 0, checked);
}

void CTqUiBitmapButton::SetImage(const wchar_t* name) {
    ClearImages(0);
    if (!name) return;
    // This overload repaints by itself; the ones taking handles or ids do not, so after those the
    // caller has to repaint a visible button.
    SetImageInternal(::LoadBitmapW(nullptr, name), TRUE, nullptr, 0, 0);
    RepaintNow();
}

void CTqUiBitmapButton::SetImage(HICON icon, int destroy, HICON hot) {
    SetImageInternal(icon, destroy, hot, 0);
}

void CTqUiBitmapButton::SetImage(HBITMAP bitmap, int owned, HBITMAP hot, int unused) {
    SetImageInternal(bitmap, owned, hot, unused, 0);
}

void CTqUiBitmapButton::SetImage(UINT id, UINT hotId) {
    SetImageInternal(id, hotId, 0);
}

void CTqUiBitmapButton::SetCheckedImage(HICON icon, int destroy, HICON hot) {
    SetImageInternal(icon, destroy, hot, 1);
}

void CTqUiBitmapButton::SetCheckedImage(HBITMAP bitmap, int owned, HBITMAP hot, int unused) {
    SetImageInternal(bitmap, owned, hot, unused, 1);
}

void CTqUiBitmapButton::SetCheckedImage(UINT id, UINT hotId) {
    SetImageInternal(id, hotId, 1);
}

// Splits a window text of the form image|caption. \"#2001|Save\" loads resource 2001 and leaves
// Save as both caption and tooltip; a text without a bar is left alone.
void CTqUiBitmapButton::AutoLoad() {
    CString text;
    GetWindowText(text);
    const int bar = text.Find(L'|');
    if (bar < 0) return;
    const CString name = text.Left(bar);
    const CString caption = text.Mid(bar + 1);
    // A bitmap named by its number ("#2001" or "2001") is a resource id.
    CString digits = name;
    digits.TrimLeft(L'#');
    // _wtoi stops at the first character that is not a digit, so a name such as \"12abc\" counts
    // as id 12. Names that do not begin with a number give 0 and are loaded by name.
    const int id = _wtoi(digits);
    if (id > 0)
        SetImage(static_cast<UINT>(id));
    else
        SetImage(static_cast<const wchar_t*>(name));
    SetWindowText(caption);
    SetTooltip(caption);
}

// --- tooltip, look, switches ----------------------------------------------------

void CTqUiBitmapButton::EnsureToolTip() {
    // Created on first use, and only once the button has a window that can be its parent.
    if (!m_ToolTip.m_hWnd && m_hWnd) m_ToolTip.Create(this, TTS_ALWAYSTIP);
}

// Null only switches the tip off and keeps the tool registered. Text given before the window
// exists is dropped. The button is added as a tool once, after which only the text is replaced.
void CTqUiBitmapButton::SetTooltip(const wchar_t* text) {
    if (!text) {
        if (m_ToolTip.m_hWnd) m_ToolTip.Activate(FALSE);
        return;
    }
    EnsureToolTip();
    if (!m_ToolTip.m_hWnd) return;
    if (m_ToolTip.GetToolCount() > 0)
        m_ToolTip.UpdateTipText(text, this);
    else
        m_ToolTip.AddTool(this, text);
    m_ToolTip.Activate(TRUE);
}

// The latch holds the pressed look: while it is set, mouse moves and loss of focus leave the flags
// alone, until OnLButtonUp clears it. Nothing is repainted here.
void CTqUiBitmapButton::SetPush(int push) {
    m_bPushed = m_bHighlighted = push ? 1 : 0;
    m_bPushLatched = push ? 1 : 0;
}

void CTqUiBitmapButton::SetFaceColor(COLORREF color, int repaint) {
    m_clrFace = color;
    if (repaint && m_hWnd) Repaint();
}

void CTqUiBitmapButton::EnableMenuFont(int, int repaint) {
    m_hFont = nullptr;
    if (repaint && m_hWnd) Repaint();
}

void CTqUiBitmapButton::EnableFullTextTooltip(int enable) {
    m_bFullTextTooltip = enable;
    // Asks the next OnDraw to compare text and space; OnDraw clears this flag afterwards, and
    // OnSize sets it again.
    m_bUpdateFullTextTooltip = enable;
}

void CTqUiBitmapButton::Repaint() {
    if (!m_hWnd) return;
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
}

void CTqUiBitmapButton::RepaintNow() {
    if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Sends the same notice a standard button gives on a click. SendMessage returns only after the
// target has handled it, so the handler may already have changed or destroyed this button.
void CTqUiBitmapButton::SendCommand(CWnd* target) {
    if (!target || !m_hWnd) return;
    target->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CTqUiBitmapButton::EnableWinXPTheme(int enable) {
    m_bWinXPTheme = enable ? 1 : 0;
    if (!enable) return 0;
    const HMODULE library = LoadLibraryW(kThemeLibrary);
    if (!library) return m_bWinXPTheme = 0;
    auto open = themeFunction<OpenThemeDataFn>(library, "OpenThemeData");
    auto close = themeFunction<CloseThemeDataFn>(library, "CloseThemeData");
    // A trial opening: the theme is closed again at once, and only the knowledge that it can be
    // opened is kept.
    void* theme = open ? open(nullptr, L"BUTTON") : nullptr;
    if (!theme) m_bWinXPTheme = 0;
    if (theme && close) close(theme);
    FreeLibrary(library);
    return m_bWinXPTheme;
}

// --- drawing ------------------------------------------------------------------------

CSize CTqUiBitmapButton::SizeToContent(int keepSize) {
    CString text;
    if (m_hWnd) GetWindowText(text);
    CSize extent(0, 0);
    if (m_hWnd) {
        CClientDC dc(this);
        const HGDIOBJ previous = SelectFont(&dc);
        extent = dc.GetTextExtent(text);
        dc.SelectObject(previous);
    }
    // A text of 40 by 14 with a 16 by 16 image gives 40 + 10 + 16 + 10 = 76 by 16 + 10 = 26.
    // Without text the gap between the two falls away and the width is 26.
    CSize size(extent.cx + 10 + m_sizeImage.cx + (extent.cx > 0 ? 10 : 0),
               std::max<LONG>(m_sizeImage.cy, extent.cy) + 10);
    if (!keepSize && m_hWnd)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// Returns the font selected before. The caller must select it back before the context is released.
HGDIOBJ CTqUiBitmapButton::SelectFont(CDC* dc) {
    return dc->SelectObject(m_hFont ? static_cast<HGDIOBJ>(m_hFont)
                                    : GetStockObject(DEFAULT_GUI_FONT));
}

// The steps paint over one another, so their order matters. OnDrawBorder shrinks inner to the area
// inside the border, which is used for the focus rectangle, while OnDraw still gets the whole
// item.
void CTqUiBitmapButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc) return;
    m_bFocused = (dis->itemState & ODS_FOCUS) ? 1 : 0;
    const CRect item(dis->rcItem);
    OnFillBackground(dc, item);
    CRect inner = item;
    OnDrawBorder(dc, inner, dis->itemState);
    OnDraw(dc, item, dis->itemState);
    if (m_bFocused && m_bDrawFocus) OnDrawFocusRect(dc, inner);
}

BOOL CTqUiBitmapButton::DrawParentBackground(CWnd* window, CDC* dc, RECT* clip) {
    if (!window || !dc) return FALSE;
    if (clip) dc->IntersectClipRect(clip);
    if (!m_hThemeLibrary) m_hThemeLibrary = LoadLibraryW(kThemeLibrary);
    auto draw =
        themeFunction<DrawThemeParentBackgroundFn>(m_hThemeLibrary, "DrawThemeParentBackground");
    // The theme call reports success as 0; otherwise the parent is asked to paint itself.
    if (draw && draw(window->m_hWnd, dc->m_hDC, clip) == 0) {
        dc->SelectClipRgn(nullptr);
        return TRUE;
    }
    CWnd* parent = window->GetParent();
    LRESULT answer = 0;
    if (parent) {
        CPoint origin(0, 0);
        window->MapWindowPoints(parent, &origin, 1);
        // Shifts the origin so that the parent paints in its own coordinates: for a window at (30,
        // 40) in its parent, the parent's point (30, 40) lands on (0, 0). It must be shifted back,
        // or later drawing would be displaced.
        dc->OffsetViewportOrg(-origin.x, -origin.y);
        answer = parent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->m_hDC));
        dc->OffsetViewportOrg(origin.x, origin.y);
    }
    dc->SelectClipRgn(nullptr);
    return static_cast<BOOL>(answer);
}

void CTqUiBitmapButton::OnFillBackground(CDC* dc, const CRect& rect) {
    BitmapButtonGlobals& g = bitmapButtonGlobals();
    if (!m_bDrawParentBackground) {
        if (m_clrFace == kNone)
            dc->FillRect(rect, CBrush::FromHandle(g.hFaceBrush));
        else
            dc->FillSolidRect(rect, m_clrFace);
    } else {
        // Uses the handle in the shared globals, so the library is loaded once for the buttons
        // together and not on each paint.
        if (!g.hThemeLibrary) g.hThemeLibrary = LoadLibraryW(kThemeLibrary);
        auto draw = themeFunction<DrawThemeParentBackgroundFn>(g.hThemeLibrary,
                                                               "DrawThemeParentBackground");
        if (!(draw && draw(m_hWnd, dc->m_hDC, nullptr) == 0)) {
            if (CWnd* parent = GetParent()) {
                CPoint origin(0, 0);
                MapWindowPoints(parent, &origin, 1);
                dc->OffsetViewportOrg(-origin.x, -origin.y);
                parent->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->m_hDC));
                dc->OffsetViewportOrg(origin.x, origin.y);
            }
        }
        dc->SelectClipRgn(nullptr);
    }
    // A checked button is tinted on top of the finished background, but not while it is shown
    // pressed.
    if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHighlighted))
        HighlightRect(dc, rect, -1, kNone);
}

BOOL CTqUiBitmapButton::DrawXPTheme(CDC* dc, CRect rect, CTqUiBitmapButton* button, UINT) {
    const HMODULE library = LoadLibraryW(kThemeLibrary);
    if (!library) return 0;
    auto open = themeFunction<OpenThemeDataFn>(library, "OpenThemeData");
    auto close = themeFunction<CloseThemeDataFn>(library, "CloseThemeData");
    auto draw = themeFunction<DrawThemeBackgroundFn>(library, "DrawThemeBackground");
    void* theme = open ? open(nullptr, L"BUTTON") : nullptr;
    // The single way out for missing pieces: it closes what was opened and returns 0, which makes
    // DrawBorder draw plain edges.
    if (!theme || !button || !button->m_hWnd || !draw) {
        if (theme && close) close(theme);
        FreeLibrary(library);
        return 0;
    }
    // The order of the tests is the precedence: disabled comes before pressed or checked, then
    // highlighted, then focused.
    int state = 1;
    if (!button->IsWindowEnabled() && button->m_bThemeDisabledState)
        state = 4;
    else if ((button->m_bPushed && button->m_bHighlighted) || button->m_bChecked)
        state = 3;
    else if (button->m_bHighlighted)
        state = 2;
    else if (button->m_bFocused)
        state = 5;
    dc->FillRect(rect, CBrush::FromHandle(bitmapButtonGlobals().hFaceBrush));
    CRect drawn = rect;
    // Margins are subtracted on all four sides, so a positive left margin and a negative right one
    // both widen the drawing: 2 and -2 turn 0 to 100 into -2 to 102. The last argument of the draw
    // call clips this to the button.
    if (!button->m_bThemeDisabledState) {
        drawn.left -= button->m_rcThemeMargins.left;
        drawn.top -= button->m_rcThemeMargins.top;
        drawn.right -= button->m_rcThemeMargins.right;
        drawn.bottom -= button->m_rcThemeMargins.bottom;
    }
    draw(theme, dc->m_hDC, 1, state, &drawn, &rect);
    if (close) close(theme);
    FreeLibrary(library);
    return 1;
}

// Takes the outer rectangle and hands it back reduced to the area inside the border, whichever
// style was drawn.
void CTqUiBitmapButton::DrawBorder(CDC* dc, CRect& rect, UINT state) {
    const BitmapButtonGlobals& g = bitmapButtonGlobals();
    if (m_nToolButton == 3) {
        rect.DeflateRect(2, 2);
        return;
    }
    const bool pressedHot = m_bPushed && m_bHighlighted;
    bool themed = false;
    // Style 1 is flat, so it gets a themed face only while pressed, captured or checked.
    if (m_bWinXPTheme && (pressedHot || m_bCaptured || m_bChecked || m_nToolButton != 1))
        themed = DrawXPTheme(dc, rect, this, state) != 0;
    if (pressedHot || (state & ODS_SELECTED) || m_bChecked) {
        if (themed) {
            rect.DeflateRect(2, 2);
        } else {
            dc->Draw3dRect(rect, g.clrDarkShadow, g.clrHighlight);
            rect.DeflateRect(1, 1);
            if (m_nToolButton != 1) {
                dc->Draw3dRect(rect, g.clrShadow, g.clrLight);
                rect.DeflateRect(1, 1);
            }
        }
        // Shifts the inner area of a pressed button after the edges are drawn, so the border
        // itself stays in place.
        rect.left += m_ptPressedOffset.x;
        rect.top += m_ptPressedOffset.y;
        return;
    }
    // At rest style 0 has a double edge, style 2 a single one and style 1 none. When highlighted,
    // style 2 gains the second edge and style 1 shows a single one.
    if (!themed && (m_nToolButton != 1 || m_bHighlighted)) {
        dc->Draw3dRect(rect, g.clrHighlight, g.clrDarkShadow);
        rect.DeflateRect(1, 1);
        if (m_nToolButton == 0 || (m_nToolButton == 2 && m_bHighlighted)) {
            dc->Draw3dRect(rect, g.clrLight, g.clrShadow);
            rect.DeflateRect(1, 1);
        }
        return;
    }
    // Themed or flat at rest: no edge was drawn here, but the inner area shrinks by the same two
    // pixels as with a double edge.
    rect.DeflateRect(2, 2);
}

void CTqUiBitmapButton::OnDrawBorder(CDC* dc, CRect& rect, UINT state) {
    DrawBorder(dc, rect, state);
}

void CTqUiBitmapButton::OnDrawFocusRect(CDC* dc, const CRect& rect) {
    CRect r = rect;
    r.DeflateRect(2, 2);
    const COLORREF face = m_clrFace == kNone ? bitmapButtonGlobals().clrFace : m_clrFace;
    // DrawFocusRect inverts what is under it, so the frame is first laid in the face colour to
    // give the dots an even ground.
    dc->Draw3dRect(r, face, face);
    dc->DrawFocusRect(r);
}

void CTqUiBitmapButton::OnDrawText(CDC* dc, const CRect& rect, const CString& text, UINT format,
                                   UINT) {
    CRect r = rect;
    dc->DrawText(text, r, format);
}

void CTqUiBitmapButton::OnDraw(CDC* dc, const CRect& rect, UINT state) {
    const BitmapButtonGlobals& g = bitmapButtonGlobals();
    CString text;
    if (!m_bImageOnly && m_hWnd) GetWindowText(text);
    CRect imageRect = rect, textRect = rect;
    // A zero width means no image. With text the two share the rectangle side by side; without
    // text the image gets all of it and is centred.
    if (m_sizeImage.cx == 0) {
        imageRect.SetRectEmpty();
    } else if (!text.IsEmpty()) {
        if (!m_bImageRight) {
            imageRect.left = rect.left + kMargin;
            imageRect.right = imageRect.left + m_sizeImage.cx;
            textRect.left = imageRect.right;
        } else {
            imageRect.right = rect.right - kMargin;
            imageRect.left = imageRect.right - m_sizeImage.cx;
            textRect.right = imageRect.left;
        }
    }
    if (!imageRect.IsRectEmpty()) {
        // Beside text the image rectangle has the image's width, so only the vertical shift takes
        // effect. Alone in 100 by 30, a 16 by 16 image is moved by 42 and 7. The maximum keeps a
        // larger image at the corner instead of moving it outside.
        const int dx = std::max(0, (imageRect.Width() - static_cast<int>(m_sizeImage.cx)) / 2);
        const int dy = std::max(0, (rect.Height() - static_cast<int>(m_sizeImage.cy)) / 2);
        imageRect.left += dx;
        imageRect.right -= dx;
        imageRect.top += dy;
        imageRect.bottom -= dy;
    }
    const HGDIOBJ previousFont = SelectFont(dc);
    dc->SetBkMode(TRANSPARENT);
    COLORREF color = m_clrText == kNone ? g.clrText : m_clrText;
    if (m_bHighlighted && m_clrTextHot != kNone) color = m_clrTextHot;
    UINT format = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    switch (m_nTextAlign) {
        case 0:
            textRect.left += kMargin;
            format |= DT_LEFT;
            break;
        case 1:
            textRect.right -= kMargin;
            format |= DT_RIGHT;
            break;
        default:
            format |= DT_CENTER;
            break;
    }
    // The raised look of disabled text comes from a light copy one pixel down and right, with the
    // grey text drawn over it afterwards.
    if ((state & ODS_DISABLED) && m_bEmbossDisabled && !text.IsEmpty()) {
        CRect shadow = textRect;
        shadow.OffsetRect(1, 1);
        dc->SetTextColor(g.clrHighlight);
        OnDrawText(dc, shadow, text, format, state);
        color = g.clrGrayText;
    }
    dc->SetTextColor(color);
    // Measured here because the font is selected and the space left beside the image is known. The
    // tip shows the text only if it is cut off, and it replaces a tip set earlier.
    if (m_bUpdateFullTextTooltip) {
        const CSize extent = dc->GetTextExtent(text);
        if (extent.cx > textRect.Width())
            SetTooltip(text);
        else
            SetTooltip(nullptr);
        m_bUpdateFullTextTooltip = 0;
    }
    if (!text.IsEmpty()) OnDrawText(dc, textRect, text, format, state);
    if (!imageRect.IsRectEmpty()) {
        const bool disabled = (state & ODS_DISABLED) && m_bEmbossDisabled;
        // Picks the disabled image before the hot one and falls through to normal when a list was
        // never created.
        auto choose = [&](int checked) -> CImageList* {
            CImageList& dis = ImageSlot(checked, 2);
            CImageList& hot = ImageSlot(checked, 1);
            if (disabled && dis.GetSafeHandle()) return &dis;
            if (m_bHighlighted && hot.GetSafeHandle()) return &hot;
            return &ImageSlot(checked, 0);
        };
        CImageList* list = m_bChecked ? choose(1) : choose(0);
        // A checked button without an image of its own for that state uses the unchecked set.
        if (m_bChecked && (!list->GetSafeHandle() || list->GetImageCount() == 0)) list = choose(0);
        if (list->GetSafeHandle()) list->Draw(dc, 0, imageRect.TopLeft(), ILD_NORMAL);
    }
    dc->SelectObject(previousFont);
}

BOOL CTqUiBitmapButton::HighlightRect(CDC* dc, CRect rect, int alpha, COLORREF transparent) {
    // 100 percent would leave the pixels as they are, so it counts as done.
    if (alpha == 100 || rect.IsRectEmpty()) return TRUE;
    if (!dc) return FALSE;
    const BitmapButtonGlobals& g = bitmapButtonGlobals();
    if (g.nScreenDepth <= 8) {
        dc->FillRect(rect, const_cast<CBrush*>(&g.lightBrush));
        return TRUE;
    }
    const bool anyPixel = transparent == kNone;
    const DWORD transparentPixel = anyPixel ? 0 : colorToPixel(transparent);
    if (afx::Picture* pixels =
            dc->selectedBitmap() ? afx::bitmapPixels(dc->selectedBitmap()) : nullptr) {
        CRect clipped;
        // The rectangle may reach beyond the bitmap; clipping keeps the index below within the
        // pixel array.
        clipped.IntersectRect(rect, CRect(0, 0, pixels->width, pixels->height));
        for (int y = clipped.top; y < clipped.bottom; ++y)
            for (int x = clipped.left; x < clipped.right; ++x) {
                DWORD& p = pixels->pixels[static_cast<std::size_t>(y * pixels->width + x)];
                if (anyPixel || (p & 0xFFFFFF) != transparentPixel)
                    p = highlightPixel(p & 0xFFFFFF, alpha);
            }
        return TRUE;
    }
    // A window's context keeps no pixels: what it holds there is the face
    // just filled, so the face's highlight is the rectangle's.
    const COLORREF face = m_clrFace == kNone ? g.clrFace : m_clrFace;
    // The whole area has the transparent colour, so there is nothing to highlight.
    if (!anyPixel && colorToPixel(face) == transparentPixel) return TRUE;
    dc->FillSolidRect(rect, pixelToColor(highlightPixel(colorToPixel(face), alpha)));
    return TRUE;
}

int CTqUiBitmapButton::AdjustChannel(int value, double factor) {
    // Multiplying cannot brighten a zero channel, so a factor above 1 is turned into a share of
    // 255: 0 with 1.2 gives 51. Otherwise 100 with 1.5 gives 150, and 200 with 1.5 is cut to 255.
    double result =
        value == 0 && factor > 1.0 ? (factor - 1.0) * 255.0 + 0.5 : value * factor + 0.5;
    return std::min(255, static_cast<int>(result));
}

// The lowest byte of a COLORREF is red, so the factors apply to red, green and blue in this order.
COLORREF CTqUiBitmapButton::PixelAlpha(COLORREF pixel, double f0, double f1, double f2) {
    const int low = AdjustChannel(static_cast<int>(pixel & 0xFF), f0);
    const int middle = AdjustChannel(static_cast<int>((pixel >> 8) & 0xFF), f1);
    const int high = AdjustChannel(static_cast<int>((pixel >> 16) & 0xFF), f2);
    return static_cast<COLORREF>(low | (middle << 8) | (high << 16));
}

// --- keyboard and radio groups ------------------------------------------------------

BOOL CTqUiBitmapButton::PreTranslateMessage(MSG* pMsg) {
    // The tooltip has to see the mouse messages to time its appearance, so they are passed on
    // before they are dispatched.
    if (m_ToolTip.m_hWnd && (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN ||
                             pMsg->message == WM_LBUTTONUP))
        m_ToolTip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN) {
        // The key is consumed after the command is sent, so the base class does not handle Enter a
        // second time.
        if (pMsg->wParam == VK_RETURN) {
            SendCommand(GetParent());
            return TRUE;
        }
        if (m_bAutoCheck && GetParent()) {
            if (pMsg->wParam == VK_SPACE && m_bCheckBox) {
                // Toggled before the command is sent, so that the parent's handler reads the new
                // state.
                m_bChecked = !m_bChecked;
                RepaintNow();
                SendCommand(GetParent());
                return TRUE;
            }
            if ((pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP) &&
                CheckNextPrevRadioButton(FALSE))
                return TRUE;
            if ((pMsg->wParam == VK_RIGHT || pMsg->wParam == VK_DOWN) &&
                CheckNextPrevRadioButton(TRUE))
                return TRUE;
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}

// Moves the check to the next usable radio button of the group. FALSE means nothing was moved, and
// the key then goes on to the base class.
BOOL CTqUiBitmapButton::CheckNextPrevRadioButton(BOOL next) {
    CWnd* parent = GetParent();
    if (!m_bRadioButton || !parent || !m_hWnd) return FALSE;
    HWND h = m_hWnd;
    // A group is never longer than the parent's children; the bound only
    // guards against a walk that does not come back.
    for (int guard = 0; guard < 4096; ++guard) {
        h = GetNextDlgGroupItem(parent->m_hWnd, h, !next);
        // The group walk is circular; coming back to this button means there is no other
        // candidate.
        if (!h || h == m_hWnd) return FALSE;
        CTqUiBitmapButton* other = asBitmapButton(h);
        if (!other || !other->m_bRadioButton || !::IsWindowVisible(h) || !::IsWindowEnabled(h))
            continue;
        if (other->m_bChecked) return FALSE;
        // The message runs OnSetCheck, which clears the rest of the group. The command comes last,
        // so its receiver finds check and focus already moved.
        other->SendMessage(BM_SETCHECK, BST_CHECKED);
        other->SetFocus();
        other->SendCommand(other->GetParent());
        return TRUE;
    }
    return FALSE;
}

// Clears the other radio buttons and leaves this one, where the walk ends. The flag is written
// directly and no command is sent for the buttons that lose their check.
void CTqUiBitmapButton::UncheckRadioButtonsInGroup() {
    CWnd* parent = GetParent();
    if (!parent || !m_hWnd) return;
    HWND h = m_hWnd;
    for (int guard = 0; guard < 4096; ++guard) {
        h = GetNextDlgGroupItem(parent->m_hWnd, h, FALSE);
        if (!h || h == m_hWnd) return;
        CTqUiBitmapButton* other = asBitmapButton(h);
        if (other && other->m_bRadioButton && other->m_bChecked) {
            other->m_bChecked = 0;
            other->RepaintNow();
        }
    }
}

// --- messages -------------------------------------------------------------------------

UINT CTqUiBitmapButton::OnGetDlgCode() {
    return m_bRadioButton ? DLGC_RADIOBUTTON : DLGC_BUTTON;
}

BOOL CTqUiBitmapButton::OnEraseBkgnd(CDC*) {
    // Reports the background as erased without painting, since DrawItem fills it anyway; erasing
    // here too would cause flicker.
    return TRUE;
}

LRESULT CTqUiBitmapButton::OnCancelMode(WPARAM, LPARAM) {
    const LRESULT result = Default();
    if (m_bCaptured) {
        ReleaseCapture();
        m_bPushed = m_bPressedHere = m_bHighlighted = m_bCaptured = m_bMouseOver = 0;
        Repaint();
    }
    // Stopped whether or not the button held the capture, so no repeat command follows a cancelled
    // press.
    KillTimer(kRepeatTimer);
    return result;
}

void CTqUiBitmapButton::OnMouseMove(UINT flags, CPoint point) {
    if (!m_bTipSuppressed && m_ToolTip.m_hWnd) m_ToolTip.Activate(TRUE);
    m_bTipSuppressed = 0;
    // A button latched by SetPush keeps its look whatever the mouse does.
    if (m_bPushLatched) return;
    m_bMouseOver = 0;
    const bool leftDown = (flags & MK_LBUTTON) != 0;
    // A standard button without theme has no hover look, so a move without the left button needs
    // no tracking.
    if (!(leftDown || m_nToolButton != 0 || m_bWinXPTheme)) {
        Default();
        return;
    }
    CRect client;
    GetClientRect(&client);
    bool changed = false;
    if (client.PtInRect(point)) {
        m_bMouseOver = 1;
        if (!m_bHighlighted) m_bHighlighted = 1, changed = true;
        if (leftDown && m_bPressedHere && !m_bPushed) m_bPushed = 1, changed = true;
        // Without the capture the button would get no moves once the pointer has left and would
        // stay highlighted.
        if (!m_bCaptured) {
            SetCapture();
            m_bCaptured = 1;
            Repaint();
            Default();
            return;
        }
    } else {
        if (leftDown) {
            // Dragging out lifts the button but keeps m_bPressedHere, so coming back presses it
            // again, while letting go outside is no click.
            if (m_bPushed) m_bPushed = 0, changed = true;
        } else if (m_bHighlighted) {
            m_bHighlighted = 0, changed = true;
        }
        // The capture is kept while a mouse button is down, so that its release still arrives
        // here.
        if (m_bCaptured && !(flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
            ReleaseCapture();
            m_bCaptured = 0;
            changed = true;
        }
    }
    if (changed) Repaint();
    Default();
}

void CTqUiBitmapButton::OnLButtonDown(UINT, CPoint) {
    // In this mode the command goes out on the press itself, and neither the pressed look nor the
    // capture nor the repeat timer is started.
    if (m_bCommandOnDown) {
        SendCommand(GetOwner() ? GetOwner() : GetParent());
    } else {
        m_bPushed = m_bPressedHere = m_bHighlighted = 1;
        SetCapture();
        m_bCaptured = 1;
        Repaint();
        if (m_nAutorepeat > 0) SetTimer(kRepeatTimer, static_cast<UINT>(m_nAutorepeat));
    }
    if (m_ToolTip.m_hWnd) {
        m_ToolTip.Activate(FALSE);
        CString tip;
        GetWindowText(tip);
        if (m_ToolTip.GetToolCount() > 0) m_ToolTip.UpdateTipText(tip, this);
        // Makes the next mouse move leave the tip off; the one after that may switch it on again.
        m_bTipSuppressed = 1;
    }
    Default();
}

void CTqUiBitmapButton::OnLButtonUp(UINT, CPoint) {
    m_bPushLatched = 0;
    // Must be evaluated before the next line clears the flags. Pushed is already 0 when the
    // pointer was dragged outside.
    const bool clicked = m_bPushed && m_bPressedHere && m_bHighlighted;
    m_bPushed = m_bPressedHere = m_bHighlighted = 0;
    // The check changes before Default(), where the standard button reports the click, so the
    // parent's handler sees the new state.
    if (clicked && m_bAutoCheck) {
        if (m_bCheckBox) {
            m_bChecked = !m_bChecked;
        } else if (m_bRadioButton && !m_bChecked) {
            m_bChecked = 1;
            UncheckRadioButtonsInGroup();
        }
    }
    RepaintNow();
    Default();
    // The click handler may have destroyed the window, and nothing below would then be valid.
    if (!m_hWnd) return;
    if (m_bCaptured) {
        // The handler may have given the capture to another window, which must not lose it here.
        if (GetCapture() == this) ReleaseCapture();
        m_bCaptured = 0;
    }
    if (m_nAutorepeat > 0) KillTimer(kRepeatTimer);
    RepaintNow();
}

// Windows sends the second press of a fast pair here instead of to OnLButtonDown. The command goes
// out at once, without waiting for the release.
void CTqUiBitmapButton::OnLButtonDblClk(UINT, CPoint) {
    m_bPushed = m_bPressedHere = m_bHighlighted = 1;
    Repaint();
    SendCommand(GetOwner() ? GetOwner() : GetParent());
}

BOOL CTqUiBitmapButton::OnSetCursor(CWnd*, UINT, UINT) {
    if (m_hMouseCursor) {
        POINT p;
        ::GetCursorPos(&p);
        // The cursor position is in screen coordinates and must be converted before it is compared
        // with the client area.
        ScreenToClient(&p);
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(p)) {
            ::SetCursor(m_hMouseCursor);
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

void CTqUiBitmapButton::OnEnable(BOOL enable) {
    // Disabling in the middle of a press ends it; otherwise the button would still look pressed
    // and hold the mouse when enabled again.
    if (!enable) {
        m_bPushed = m_bPressedHere = m_bHighlighted = 0;
        if (m_bCaptured) {
            if (GetCapture() == this) ReleaseCapture();
            m_bCaptured = 0;
        }
    }
    Default();
}

void CTqUiBitmapButton::OnSize(UINT, int, int) {
    // A new width can change whether the text fits, so the next OnDraw measures it again.
    m_bUpdateFullTextTooltip = m_bFullTextTooltip;
    Default();
}

LRESULT CTqUiBitmapButton::OnMove(WPARAM, LPARAM) {
    const LRESULT result = Default();
    // A background taken from the parent depends on the button's position, so a move makes the old
    // picture wrong.
    RepaintNow();
    return result;
}

void CTqUiBitmapButton::OnKillFocus(CWnd*) {
    Default();
    if (m_bCaptured) {
        if (GetCapture() == this) ReleaseCapture();
        m_bCaptured = 0;
    }
    // A latched button stays pressed when the focus goes; the others drop an unfinished press.
    if (!m_bPushLatched) {
        m_bPushed = m_bPressedHere = m_bHighlighted = m_bMouseOver = 0;
        Repaint();
    }
}

void CTqUiBitmapButton::OnTimer(UINT_PTR id) {
    // The timer keeps running while the pointer is dragged outside, but commands pause because
    // m_bPushed is then 0.
    if (id == kRepeatTimer && m_bPushed && m_bHighlighted) SendCommand(GetParent());
    Default();
}

LRESULT CTqUiBitmapButton::OnSetFont(WPARAM font, LPARAM redraw) {
    // Only the handle is kept, so the font must outlive its use here. A null handle brings back
    // the default GUI font in SelectFont.
    m_hFont = reinterpret_cast<HFONT>(font);
    if (LOWORD(static_cast<DWORD_PTR>(redraw))) Repaint();
    return 0;
}

LRESULT CTqUiBitmapButton::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_hFont);
}

LRESULT CTqUiBitmapButton::OnGetCheck(WPARAM, LPARAM) {
    // An ordinary push button answers 0 even if its flag is set.
    return (m_bCheckBox || m_bRadioButton) ? m_bChecked : 0;
}

LRESULT CTqUiBitmapButton::OnSetCheck(WPARAM check, LPARAM) {
    if (!(m_bCheckBox || m_bRadioButton)) return 0;
    // The indeterminate state counts as unchecked, as the flag knows just 0 and 1.
    const int checked = check == BST_CHECKED ? 1 : 0;
    // No change means no repaint and no walk through the group.
    if (checked == m_bChecked) return 0;
    m_bChecked = checked;
    if (m_bRadioButton && checked) UncheckRadioButtonsInGroup();
    Repaint();
    return 0;
}
