/*
 * Draws a pin and a help icon into the window's caption and runs auto-hide from mouse and focus
 * messages. OnInitDialog loads the icons, the non-client handlers repaint them after the default
 * drawing, and OnNcLButtonDown tests clicks against PinRect and HelpRect. OnAcadKeepFocus gives up
 * the focus and shrinks the window once the cursor is outside; ComeBack restores it on the next
 * mouse move. Both sides share m_bActive and m_rcFull, the rectangle to return to.
 */
#include "tqbase/ctquitooldialog.h"

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "../internal/tqbasemodule.h"
#include "../internal/tqbaseresources.h"
#include "tqbase/tqbsfunctions.h"
#include "wincore/modulehandle.h"
#include "wincore/sysmetrics.h"
#include "zrx/ed/zedmainframe.h"

IMPLEMENT_DYNAMIC(CTqUiToolDialog, CZcUiDialog)

BEGIN_MESSAGE_MAP(CTqUiToolDialog, CZcUiDialog)
ON_MESSAGE(WM_ZCAD_KEEPFOCUS, &CTqUiToolDialog::OnAcadKeepFocus)
ON_WM_MOUSEMOVE()
ON_WM_NCMOUSEMOVE()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
ON_WM_NCLBUTTONDOWN()
ON_BN_CLICKED(9, &CTqUiToolDialog::OnHelp)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

namespace {

constexpr int kIconSize = 16;
// The pin's distance from the caption buttons, with and without the help icon.
constexpr int kPinWithHelp = 41;
constexpr int kPinAlone = 22;
// Equals kPinWithHelp less kPinAlone (41 - 22), so HelpRect lies where PaintCaptionIcons draws the
// help icon. Change the three together.
constexpr int kHelpShift = 19;
// The window manager's attribute that switches its own frame drawing off.
constexpr DWORD kNonClientRenderingPolicy = 2;
constexpr int kRenderingDisabled = 1;

using DwmSetWindowAttributeFn = long (*)(HWND, DWORD, const void*, DWORD);

// Looked up once per process; the library stays loaded.
DwmSetWindowAttributeFn gDwmSetWindowAttribute = nullptr;
bool gDwmLookedUp = false;
int gDwmLookups = 0;

DwmSetWindowAttributeFn dwmSetWindowAttribute() {
    if (!gDwmLookedUp) {
        // Set before the attempt, so a failed load is not tried again; the caller then gets null
        // and skips the attribute.
        gDwmLookedUp = true;
        ++gDwmLookups;
        if (const HMODULE library = LoadLibraryW(L"dwmapi.dll"))
            gDwmSetWindowAttribute = reinterpret_cast<DwmSetWindowAttributeFn>(
                GetProcAddress(library, "DwmSetWindowAttribute"));
    }
    return gDwmSetWindowAttribute;
}

int captionButtons() {
    return GetSystemMetrics(SM_CXSMSIZE) + GetSystemMetrics(SM_CXBORDER);
}

}  // namespace

namespace tqbase {
int windowManagerLookups() {
    return gDwmLookups;
}
}  // namespace tqbase

CTqUiToolDialog::CTqUiToolDialog(CWnd* parent) : CZcUiDialog(0, parent, nullptr) {}

void CTqUiToolDialog::DoDataExchange(CDataExchange* pDX) {
    CZcUiDialog::DoDataExchange(pDX);
}

BOOL CTqUiToolDialog::OnInitDialog() {
    CZcUiDialog::OnInitDialog();
    // Gives ComeBack a valid rectangle before the window has been collapsed for the first time.
    GetWindowRect(&m_rcFull);
    if (DwmSetWindowAttributeFn set = dwmSetWindowAttribute()) {
        const int value = kRenderingDisabled;
        set(m_hWnd, kNonClientRenderingPolicy, &value, sizeof value);
    }
    m_ilCaption.DeleteImageList();
    m_ilCaption.Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 3, 0);
    const HINSTANCE module = tqbase::moduleInstance();
    // The order fixes the image indexes used by PaintCaptionIcons: 0 for the pin down, 1 for the
    // pin up, 2 for help.
    for (UINT id : {tqbase::res::kPinDownIcon, tqbase::res::kPinUpIcon, tqbase::res::kHelpIcon})
        m_ilCaption.Add(::LoadIconW(module, MAKEINTRESOURCEW(id)));
    return TRUE;
}

int CTqUiToolDialog::FrameHeight() const {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    return window.Height() - client.Height();
}

// Measured from the window's right edge to the pin's left edge. If captionButtons() gives 18, the
// pin starts 59 pixels from the edge with a help topic and 40 without one.
int CTqUiToolDialog::PinOffset() const {
    return captionButtons() + (m_strHelpTheme.IsEmpty() ? kPinAlone : kPinWithHelp);
}

CRect CTqUiToolDialog::PinRect() const {
    CRect window;
    GetWindowRect(&window);
    const int left = window.right - PinOffset();
    const int top = window.top + (FrameHeight() - kIconSize) / 2;
    return CRect(left, top, left + kIconSize, top + kIconSize);
}

CRect CTqUiToolDialog::HelpRect() const {
    CRect r = PinRect();
    r.OffsetRect(kHelpShift, 1);
    return r;
}

void CTqUiToolDialog::PaintCaptionIcons() {
    if (!m_hWnd || !m_ilCaption.GetSafeHandle()) return;
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    // A window DC starts at the window's own corner, so these positions are relative to it, while
    // PinRect adds the screen position for hit tests.
    const int top = (FrameHeight() - kIconSize) / 2;
    const int pinX = window.Width() - PinOffset();
    m_ilCaption.Draw(&dc, m_bAutoHide ? 0 : 1, CPoint(pinX, top), ILD_TRANSPARENT);
    if (!m_strHelpTheme.IsEmpty())
        m_ilCaption.Draw(&dc, 2, CPoint(window.Width() - captionButtons() - kPinAlone, top),
                         ILD_TRANSPARENT);
}

void CTqUiToolDialog::OnNcPaint() {
    // The default drawing comes first, as it would otherwise paint the caption over the icons.
    Default();
    PaintCaptionIcons();
}

BOOL CTqUiToolDialog::OnNcActivate(BOOL active) {
    m_bActive = active ? 1 : 0;
    const BOOL result = static_cast<BOOL>(Default());
    PaintCaptionIcons();
    return result;
}

void CTqUiToolDialog::SetAutoHide(int autoHide) {
    m_bAutoHide = autoHide ? 1 : 0;
    if (!m_hWnd) return;
    // Takes the current place as the one to return to, since the user may have moved the window
    // since the last save.
    if (m_bAutoHide) GetWindowRect(&m_rcFull);
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void CTqUiToolDialog::OnNcLButtonDown(UINT, CPoint point) {
    if (PinRect().PtInRect(point)) {
        SetAutoHide(!m_bAutoHide);
    } else if (!m_strHelpTheme.IsEmpty() && HelpRect().PtInRect(point)) {
        tqbsHelp(m_hWnd, m_strHelpTheme, 0, 0);
    }
    // The click is passed on even after an icon was hit, so dragging and the caption buttons keep
    // their normal behaviour.
    Default();
}

void CTqUiToolDialog::ComeBack() {
    // Mouse moves arrive constantly; this test keeps an active window from being moved and focused
    // again each time.
    if (m_bActive) return;
    m_bActive = 1;
    if (m_bAutoHide) MoveWindow(&m_rcFull);
    SetFocus();
}

void CTqUiToolDialog::OnMouseMove(UINT, CPoint) {
    ComeBack();
    Default();
}

void CTqUiToolDialog::OnNcMouseMove(UINT, CPoint) {
    ComeBack();
    Default();
}

LRESULT CTqUiToolDialog::OnAcadKeepFocus(WPARAM, LPARAM) {
    if (!m_bActive) return 0;
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    // 1 asks the host to leave the focus with this window, 0 lets the host have it.
    if (window.PtInRect(cursor)) return 1;
    m_bActive = 0;
    if (CWnd* frame = zcedGetZcadFrame()) frame->SetFocus();
    if (m_bAutoHide) {
        // Saved before shrinking, because ComeBack restores this rectangle. A repeated message
        // stops at the m_bActive test and cannot save the strip as the full size. The right edge
        // stays put: a window ending at 1200 becomes a strip from 900 to 1200.
        GetWindowRect(&m_rcFull);
        MoveWindow(m_rcFull.right - kStripWidth, m_rcFull.top, kStripWidth,
                   GetSystemMetrics(SM_CYSMCAPTION) + 15);
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    return 0;
}

void CTqUiToolDialog::OnHelp() {
    if (!m_strHelpTheme.IsEmpty()) tqbsHelp(m_hWnd, m_strHelpTheme, 0, 0);
}

BOOL CTqUiToolDialog::OnHelpInfo(HELPINFO*) {
    OnHelp();
    return TRUE;
}
