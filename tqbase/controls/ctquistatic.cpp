/*
 * Draws a static control's text and background from colours, font, 3D, rotation and flash settings
 * kept in members. The chained setters store a value, rebuild the font when it changed and repaint
 * through UpdateSurface, which does nothing until a window exists. OnPaint hands the work to
 * DrawContents, on a memory bitmap for opaque controls and directly on the window for transparent
 * ones. A timer toggles m_bState for flashing, and a click either notifies the parent or opens a
 * web or mail address.
 */
#include "tqbase/ctquistatic.h"

#include "afx/wingdi.h"
#include "wincore/program.h"
#include "wincore/sysmetrics.h"

BEGIN_MESSAGE_MAP(CTqUiStatic, CStatic)
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_SYSCOLORCHANGE, &CTqUiStatic::OnSysColorChange)
END_MESSAGE_MAP()

namespace {

// Only web and mail addresses are opened: a file or program named in a link
// must never be started by a click.
bool isOpenableAddress(const CString& address) {
    CString lower = address;
    lower.Trim();
    lower.MakeLower();
    return lower.Find(L"http://") == 0 || lower.Find(L"https://") == 0 ||
           lower.Find(L"mailto:") == 0;
}

}  // namespace

CTqUiStatic::CTqUiStatic() : m_crText(GetSysColor(COLOR_WINDOWTEXT)) {
    m_hwndBrush.CreateSolidBrush(GetSysColor(COLOR_3DFACE));
    m_lf = afx::defaultFont();
    ReconstructFont();
}

CTqUiStatic::~CTqUiStatic() = default;

BOOL CTqUiStatic::PreCreateWindow(CREATESTRUCT& cs) {
    return CStatic::PreCreateWindow(cs);
}

// Attaching takes over the font the window already has, which replaces whatever earlier font
// setters put into m_lf. When the window reports no font, the description from the constructor
// stays.
void CTqUiStatic::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (CFont* current = font ? CFont::FromHandle(font) : nullptr) current->GetLogFont(&m_lf);
    ReconstructFont();
}

void CTqUiStatic::ReconstructFont() {
    // A CFont must be empty before a new font is created in it. Deleting works because
    // DrawContents never leaves m_font selected in a device context.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lf);
}

void CTqUiStatic::UpdateSurface() {
    if (!m_hWnd) return;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // The parent repaints the area under the control too, since a transparent control draws no
    // background and old text would otherwise remain visible.
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect r;
    GetWindowRect(&r);
    parent->ScreenToClient(&r);
    parent->InvalidateRect(&r, TRUE);
    parent->UpdateWindow();
}

CTqUiStatic& CTqUiStatic::SetBkColor(COLORREF color, COLORREF gradientEnd, BackFillMode mode) {
    m_crLoColor = color;
    m_crHiColor = gradientEnd;
    m_fillmode = mode;
    m_hBackBrush.DeleteObject();
    // A gradient leaves this brush empty, because DrawContents then computes its colours from
    // m_crLoColor and m_crHiColor.
    if (mode == Normal) m_hBackBrush.CreateSolidBrush(color);
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetTextColor(COLORREF color) {
    m_crText = color;
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetText3DHiliteColor(COLORREF color) {
    m_cr3DHiliteColor = color;
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetText(const CString& text) {
    // The text is stored in the window alone, and DrawContents reads it back from there, so a call
    // before the window exists has no effect.
    if (m_hWnd) SetWindowText(text);
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetFont3D(BOOL on, Type3D type) {
    m_bFont3d = on;
    m_3dType = type;
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetFontBold(BOOL bold) {
    m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    ReconstructFont();
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetFontItalic(BOOL italic) {
    m_lf.lfItalic = italic ? 1 : 0;
    ReconstructFont();
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetFontUnderline(BOOL underline) {
    m_lf.lfUnderline = underline ? 1 : 0;
    ReconstructFont();
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetFontName(const CString& name, BYTE charSet) {
    m_lf.lfCharSet = charSet;
    // The face holds at most 31 characters and its terminator.
    wc::copyToBuffer(m_lf.lfFaceName, static_cast<const wchar_t*>(name.Left(LF_FACESIZE - 1)));
    ReconstructFont();
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetFontSize(int points) {
    CFont sized;
    // CreatePointFont takes tenths of a point, so 12 points become 120. The temporary font only
    // converts points to a device height; weight, italics and the rest of m_lf are kept.
    sized.CreatePointFont(points * 10, m_lf.lfFaceName);
    LOGFONTW lf{};
    sized.GetLogFont(&lf);
    m_lf.lfHeight = lf.lfHeight;
    m_lf.lfWidth = lf.lfWidth;
    ReconstructFont();
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetRotationAngle(UINT angle, BOOL rotate) {
    m_bRotation = rotate;
    // GDI counts these angles in tenths of a degree, so 90 becomes 900. Line and character angle
    // are kept equal.
    m_lf.lfEscapement = m_lf.lfOrientation = static_cast<LONG>(angle * 10);
    ReconstructFont();
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::SetSunken(BOOL sunken) {
    if (m_hWnd)
        ModifyStyleEx(sunken ? 0 : WS_EX_STATICEDGE, sunken ? WS_EX_STATICEDGE : 0,
                      SWP_FRAMECHANGED);
    return *this;
}

CTqUiStatic& CTqUiStatic::SetBorder(BOOL border) {
    if (m_hWnd) ModifyStyle(border ? 0 : WS_BORDER, border ? WS_BORDER : 0, SWP_FRAMECHANGED);
    return *this;
}

CTqUiStatic& CTqUiStatic::SetTransparent(BOOL transparent) {
    m_bTransparent = transparent;
    if (m_hWnd)
        ModifyStyleEx(transparent ? 0 : WS_EX_TRANSPARENT, transparent ? WS_EX_TRANSPARENT : 0);
    UpdateSurface();
    return *this;
}

CTqUiStatic& CTqUiStatic::FlashText(BOOL flash) {
    // Both kinds of flashing share one timer id and m_nFlash, so starting one ends the other.
    if (m_bTimer && m_hWnd) KillTimer(kFlashTimer);
    m_bTimer = FALSE;
    if (flash) {
        // FALSE is the hidden phase of flashing text; the first tick, after 500 ms, turns it to
        // shown.
        m_bState = FALSE;
        m_bTimer = TRUE;
        if (m_hWnd) SetTimer(kFlashTimer, kFlashInterval);
        m_nFlash = 1;
    } else {
        // Stopping shows the text again, whatever the last tick left.
        m_nFlash = 0;
        m_bState = FALSE;
        UpdateSurface();
    }
    return *this;
}

CTqUiStatic& CTqUiStatic::FlashBackground(BOOL flash) {
    if (m_bTimer && m_hWnd) KillTimer(kFlashTimer);
    m_bTimer = FALSE;
    if (flash) {
        m_bState = FALSE;
        m_bTimer = TRUE;
        if (m_hWnd) SetTimer(kFlashTimer, kFlashInterval);
        m_nFlash = 2;
    }
    return *this;
}

CTqUiStatic& CTqUiStatic::SetLink(BOOL link, BOOL notifyParent) {
    m_bLink = link;
    m_bNotifyParent = notifyParent;
    // Without SS_NOTIFY a static control lets mouse input fall through to its parent, and
    // OnLButtonDown would not be reached.
    if (m_hWnd) ModifyStyle(link ? 0 : SS_NOTIFY, link ? SS_NOTIFY : 0);
    return *this;
}

CTqUiStatic& CTqUiStatic::SetLinkCursor(HICON cursor) {
    m_hCursor = cursor;
    return *this;
}

void CTqUiStatic::OnTimer(UINT_PTR id) {
    m_bState = !m_bState;
    UpdateSurface();
    CStatic::OnTimer(id);
}

BOOL CTqUiStatic::OnSetCursor(CWnd*, UINT, UINT) {
    if (m_hCursor) {
        ::SetCursor(m_hCursor);
        // TRUE ends the cursor handling, so the default procedure does not put the class cursor
        // back.
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CTqUiStatic::OnLButtonDown(UINT, CPoint) {
    // Notifying the parent takes precedence: the address is then neither opened nor recorded as
    // refused. SendMessage returns after the parent has handled it, so the header may live on the
    // stack.
    if (m_bNotifyParent) {
        NMHDR nm{};
        nm.hwndFrom = m_hWnd;
        nm.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        nm.code = kLinkNotify;
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
    } else if (isOpenableAddress(m_strLink)) {
        // Handed to the system's opener as one argument, never through a shell.
        wc::ProgramStart start;
        start.program = L"xdg-open";
        // The check ignored surrounding blanks, so they are trimmed here as well; upper and lower
        // case stay as given.
        CString address = m_strLink;
        start.arguments = {std::wstring(static_cast<const wchar_t*>(address.Trim()))};
        wc::startProgram(start);
    } else if (!m_strLink.IsEmpty()) {
        m_strRefused = m_strLink;
    }
    Default();
}

LRESULT CTqUiStatic::OnSysColorChange(WPARAM, LPARAM) {
    m_hwndBrush.DeleteObject();
    m_hwndBrush.CreateSolidBrush(GetSysColor(COLOR_3DFACE));
    UpdateSurface();
    return 0;
}

void CTqUiStatic::DrawGradientFill(CDC* dc, CRect* rect, COLORREF from, COLORREF to, int steps) {
    const int width = rect->Width();
    // A width of 250 with 100 steps gives 100 bands of 2 pixels, the last one stretched from 198
    // to 250; a width of 40 gives 40 bands of 1 pixel. At least one band is kept, so an empty
    // rectangle causes no division by zero.
    int bands = width < steps ? width : steps;
    if (bands < 1) bands = 1;
    const int bandWidth = width / bands;
    // Channels carry 8 fractional bits so that small steps are not lost. From 0 to 255 in 100
    // bands the step is 65280 / 100 = 652, and band 50 gets 32600 >> 8 = 127.
    const int r0 = GetRValue(from) << 8, g0 = GetGValue(from) << 8, b0 = GetBValue(from) << 8;
    const int dr = ((GetRValue(to) - GetRValue(from)) << 8) / bands;
    const int dg = ((GetGValue(to) - GetGValue(from)) << 8) / bands;
    const int db = ((GetBValue(to) - GetBValue(from)) << 8) / bands;
    // The null pen keeps Rectangle from outlining each band.
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    for (int i = 0; i < bands; ++i) {
        const int left = rect->left + i * bandWidth;
        const int right = i == bands - 1 ? rect->right : left + bandWidth;
        CBrush brush(RGB((r0 + dr * i) >> 8, (g0 + dg * i) >> 8, (b0 + db * i) >> 8));
        CBrush* oldBrush = dc->SelectObject(&brush);
        // With a null pen Rectangle ends one pixel short on the right; the extra pixel closes the
        // gap between bands.
        dc->Rectangle(left, rect->top, right + 1, rect->bottom);
        // The brush is destroyed at the end of each pass and must not be selected in the device
        // context by then.
        dc->SelectObject(oldBrush);
    }
    if (oldPen) dc->SelectObject(oldPen->GetSafeHandle());
}

// Paints background first, then text, and restores the mode, font and text colour it changed, so
// the caller's device context can be used further.
void CTqUiStatic::DrawContents(CDC* dc, const CRect& client) {
    CString text;
    if (m_hWnd) GetWindowText(text);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldText = dc->SetTextColor(m_crText);
    CFont* oldFont = dc->SelectObject(&m_font);
    if (!m_bTransparent) {
        CRect r = client;
        if (m_fillmode != Normal)
            DrawGradientFill(dc, &r, m_crLoColor, m_crHiColor, kGradientSteps);
        else
            dc->FillRect(&r, m_hBackBrush.GetSafeHandle() ? &m_hBackBrush : &m_hwndBrush);
    }
    // In the hidden phase the text is still drawn, but in the colour of the solid background
    // brush, so it blends in.
    if (m_nFlash == 1 && !m_bState) {
        LOGBRUSH lb{};
        const COLORREF hidden = m_hBackBrush.GetSafeHandle() && m_hBackBrush.GetLogBrush(&lb)
                                    ? lb.lbColor
                                    : RGB(0, 0, 0);
        dc->SetTextColor(hidden);
    }
    const DWORD style = m_hWnd ? GetStyle() : 0;
    UINT format = 0;
    // The alignment is a number in the low style bits, not a set of flags, so it is masked out and
    // compared as a whole.
    const DWORD kind = style & SS_TYPEMASK;
    if (kind == SS_CENTER)
        format = DT_CENTER | DT_WORDBREAK;
    else if (kind == SS_RIGHT)
        format = DT_RIGHT | DT_WORDBREAK;
    else if (kind == SS_LEFTNOWORDWRAP)
        format = DT_LEFT;
    else
        format = DT_LEFT | DT_WORDBREAK;
    // This overrides the alignment chosen above. DT_VCENTER works only together with
    // DT_SINGLELINE, so text with a line break is centred horizontally but starts at the top.
    if (style & SS_CENTERIMAGE)
        format = text.Find(L'\n') < 0 ? (DT_CENTER | DT_VCENTER | DT_SINGLELINE) : DT_CENTER;
    // The origin moves to the middle of the control, and the text starts there and runs at the
    // angle held in m_font. Alignment and 3D drawing do not apply to it.
    if (m_bRotation) {
        const CPoint origin = dc->SetViewportOrg(client.CenterPoint().x, client.CenterPoint().y);
        dc->TextOut(0, 0, text);
        dc->SetViewportOrg(origin.x, origin.y);
    } else {
        CRect r = client;
        dc->DrawText(text, &r, format);
        // The 3D look is a second copy in the highlight colour, drawn over the first and shifted
        // one pixel up and left for Raised, down and right for Sunken.
        if (m_bFont3d) {
            dc->SetTextColor(m_cr3DHiliteColor);
            const int d = m_3dType == Raised ? -1 : 1;
            CRect moved = client;
            moved.OffsetRect(d, d);
            dc->DrawText(text, &moved, format);
        }
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldText);
}

void CTqUiStatic::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Drawing directly keeps what is already on the screen behind the text; a fresh memory bitmap
    // would cover it. Opaque controls are composed off screen and copied at once to avoid flicker.
    if (m_bTransparent) {
        DrawContents(&dc, client);
        return;
    }
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    DrawContents(&memory, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap must be out of the memory context before both are destroyed.
    memory.SelectObject(oldBitmap);
}
