// Window contexts (CPaintDC, CWindowDC, CClientDC), the paint logs they
// leave, the painting of window trees and frames, and invalid windows.
#include "afx/cdc.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "afx/afxmessagebox.h"
#include "afx/cwnd.h"
#include "internal/cdcgdi.h"

using afx::gdi::empty;
using afx::gdi::intersect;
using afx::gdi::kEverywhere;
using afx::gdi::table;

namespace afx {

DcLog windowPaintLog(HWND hWnd) {
    auto& logs = table().windowLogs;
    const auto it = logs.find(hWnd);
    return it == logs.end() ? DcLog{} : it->second;
}

void clearPaintLogs() {
    table().windowLogs.clear();
    table().frameLogs.clear();
}

void paintDefaultFrame(HWND hWnd) {
    if (!IsWindow(hWnd)) return;
    const auto style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_EXSTYLE));
    RECT window{}, client{};
    ::GetWindowRect(hWnd, &window);
    ::GetClientRect(hWnd, &client);
    POINT origin{0, 0};
    ::ClientToScreen(hWnd, &origin);
    const int w = window.right - window.left, h = window.bottom - window.top;
    const int left = origin.x - window.left, top = origin.y - window.top;
    // A frame painted as part of a window tree leaves the window's own log.
    if (!table().frameTargets.count(hWnd)) table().frameLogs[hWnd].clear();
    if (w <= 0 || h <= 0 || (left <= 0 && top <= 0)) return;
    CWindowDC dc(hWnd);
    const bool thick =
        (style & (WS_THICKFRAME | WS_DLGFRAME)) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0;
    if (!thick) {
        // A control's thin border: a line of the frame colour, then the
        // sunken client edge.
        RECT edge{0, 0, w, h};
        if (style & WS_BORDER) {
            const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
            dc.Draw3dRect(&edge, frame, frame);
            edge = {1, 1, w - 1, h - 1};
        }
        if (exStyle & WS_EX_CLIENTEDGE) dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT);
        return;
    }
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    dc.FillSolidRect(0, 0, w, top, face);
    dc.FillSolidRect(0, top, left, h - top, face);
    dc.FillSolidRect(left + client.right, top, w - left - client.right, h - top, face);
    dc.FillSolidRect(0, top + client.bottom, w, h - top - client.bottom, face);
    dc.Draw3dRect(0, 0, w, h, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    if ((style & WS_CAPTION) != WS_CAPTION || top <= left + 1) return;
    const bool active = ::GetActiveWindow() == hWnd;
    RECT bar{left, left, w - left, top - 1};
    dc.FillSolidRect(&bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT label{bar.left + 4, bar.top, bar.right - 4, bar.bottom};
    dc.DrawText(text, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
}

DcLog windowFrameLog(HWND hWnd) {
    auto& logs = table().frameLogs;
    const auto it = logs.find(hWnd);
    return it == logs.end() ? DcLog{} : it->second;
}

}  // namespace afx

// --- window contexts ----------------------------------------------------------

namespace {

void initWindowDc(CDC& dc, HWND hWnd) {
    if (const HFONT font = reinterpret_cast<HFONT>(SendMessageW(hWnd, WM_GETFONT, 0, 0)))
        dc.SelectObject(font);
}

// Draws into the log of the window tree being painted, at the place and
// inside the clip the tree gives the window.
void drawIntoTree(CDC& dc, const CDC& tree) {
    dc.shareLog(tree);
    dc.SetViewportOrg(tree.state().origin.x, tree.state().origin.y);
    dc.setDeviceClip(tree.state().clipped, tree.state().clip);
}

}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : CPaintDC(pWnd ? pWnd->m_hWnd : nullptr) {}

CPaintDC::CPaintDC(HWND hWnd) {
    m_hWndPaint = hWnd;
    auto& targets = table().paintTargets;
    if (const auto it = targets.find(hWnd); it != targets.end()) {
        // Painted as part of a window tree: into the tree's log, at the
        // window's place and inside its rectangle.
        drawIntoTree(*this, *it->second);
        m_inTree = true;
    } else if (const auto active = table().activePaints.find(hWnd);
               active != table().activePaints.end()) {
        // A paint inside the window's own paint (a graphics device drawing
        // for the window) adds to that paint, as on a screen.
        shareLog(*active->second);
        m_inTree = true;
    } else if (hWnd) {
        table().activePaints[hWnd] = this;
        m_registered = true;
    }
    initWindowDc(*this, hWnd);
    m_ps.hdc = m_hDC;
    ::GetClientRect(hWnd, &m_ps.rcPaint);
}

CPaintDC::~CPaintDC() {
    if (m_registered) table().activePaints.erase(m_hWndPaint);
    // A paint on its own replaces what the window showed before.
    if (!m_inTree && IsWindow(m_hWndPaint)) table().windowLogs[m_hWndPaint] = log();
}

CWindowDC::CWindowDC(CWnd* pWnd) : CWindowDC(pWnd ? pWnd->m_hWnd : nullptr) {}

CWindowDC::CWindowDC(HWND hWnd) {
    m_hWndPaint = hWnd;
    auto& targets = table().frameTargets;
    if (const auto it = targets.find(hWnd); it != targets.end()) {
        // The frame of a window in a tree being painted: into the tree's log,
        // at the window's corner and inside its rectangle.
        drawIntoTree(*this, *it->second);
        m_inTree = true;
    }
    initWindowDc(*this, m_hWndPaint);
}

CWindowDC::~CWindowDC() {
    if (m_inTree || !IsWindow(m_hWndPaint)) return;
    afx::DcLog& target = table().frameLogs[m_hWndPaint];
    target.insert(target.end(), log().begin(), log().end());
}

CClientDC::CClientDC(CWnd* pWnd) {
    m_hWndPaint = pWnd ? pWnd->m_hWnd : nullptr;
    initWindowDc(*this, m_hWndPaint);
}

CClientDC::~CClientDC() {
    if (!IsWindow(m_hWndPaint)) return;
    afx::DcLog& target = table().windowLogs[m_hWndPaint];
    target.insert(target.end(), log().begin(), log().end());
}

void CDC::setDeviceClip(bool clipped, std::vector<RECT> clip) {
    m_state.clipped = clipped;
    m_state.clip = std::move(clip);
}

namespace afx {

namespace {

std::vector<RECT> clipTo(const std::vector<RECT>& clip, const RECT& r) {
    std::vector<RECT> out;
    for (const RECT& c : clip)
        if (const RECT i = intersect(c, r); !empty(i)) out.push_back(i);
    return out;
}

// The frame of a window inside the tree, before its client area, as the
// window system paints it (the root shows its client area only).
void paintFrame(HWND h, HWND root, CDC& dc, const std::vector<RECT>& parentClip) {
    RECT window{}, client{};
    ::GetWindowRect(h, &window);
    ::GetClientRect(h, &client);
    if (window.right - window.left == client.right && window.bottom - window.top == client.bottom)
        return;
    POINT rootOrigin{0, 0};
    ::ClientToScreen(root, &rootOrigin);
    const RECT deviceRect{window.left - rootOrigin.x, window.top - rootOrigin.y,
                          window.right - rootOrigin.x, window.bottom - rootOrigin.y};
    std::vector<RECT> clip = clipTo(parentClip, deviceRect);
    if (clip.empty()) return;
    const DcState saved = dc.state();
    dc.SetViewportOrg(deviceRect.left, deviceRect.top);
    dc.setDeviceClip(true, std::move(clip));
    table().frameTargets[h] = &dc;
    SendMessageW(h, WM_NCPAINT, 1, 0);
    table().frameTargets.erase(h);
    dc.SetViewportOrg(saved.origin.x, saved.origin.y);
    dc.setDeviceClip(saved.clipped, saved.clip);
}

void paintOne(HWND h, HWND root, CDC& dc, const std::vector<RECT>& parentClip, bool isRoot) {
    if (!isRoot && !IsWindowVisible(h)) return;
    if (!isRoot) {
        paintFrame(h, root, dc, parentClip);
        if (!IsWindow(h)) return;
    }
    POINT origin{0, 0};
    ::MapWindowPoints(h, root, &origin, 1);
    RECT client{};
    ::GetClientRect(h, &client);
    const RECT deviceRect{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    const std::vector<RECT> clip = clipTo(parentClip, deviceRect);
    if (clip.empty()) return;
    const DcState saved = dc.state();
    dc.SetViewportOrg(origin.x, origin.y);
    dc.setDeviceClip(true, clip);
    if (!SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0)) {
        wchar_t cls[32]{};
        GetClassNameW(h, cls, 32);
        // Dialogs and the library's frames show the face colour.
        if (isRoot || std::wstring(cls) == L"#32770") {
            const RECT all{0, 0, client.right, client.bottom};
            dc.FillSolidRect(&all, GetSysColor(COLOR_3DFACE));
        }
    }
    table().paintTargets[h] = &dc;
    SendMessageW(h, WM_PAINT, 0, 0);
    table().paintTargets.erase(h);
    std::vector<HWND> children;
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    // The first child is on top: it is painted last.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (IsWindow(*it)) paintOne(*it, root, dc, clip, false);
    dc.SetViewportOrg(saved.origin.x, saved.origin.y);
    dc.setDeviceClip(saved.clipped, saved.clip);
}

}  // namespace

void paintWindowTree(HWND root, CDC& dc) {
    if (!IsWindow(root)) return;
    paintOne(root, root, dc, {kEverywhere}, true);
}

}  // namespace afx

namespace afx {

bool isInvalid(HWND hWnd) {
    const auto& invalid = table().invalid;
    return std::find(invalid.begin(), invalid.end(), hWnd) != invalid.end();
}

void paintInvalidWindows() {
    // A paint may invalidate again: each window paints once per call.
    std::vector<HWND> waiting;
    waiting.swap(table().invalid);
    for (const HWND h : waiting)
        if (IsWindow(h)) SendMessageW(h, WM_PAINT, 0, 0);
}

}  // namespace afx

BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
    if (!IsWindow(hWnd)) return FALSE;
    if (!afx::isInvalid(hWnd)) table().invalid.push_back(hWnd);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT*) {
    if (!IsWindow(hWnd)) return FALSE;
    auto& invalid = table().invalid;
    invalid.erase(std::remove(invalid.begin(), invalid.end(), hWnd), invalid.end());
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    if (!IsWindow(hWnd)) return FALSE;
    if (afx::isInvalid(hWnd)) {
        ValidateRect(hWnd, nullptr);
        SendMessageW(hWnd, WM_PAINT, 0, 0);
    }
    return TRUE;
}

HDC GetDC(HWND hWnd) {
    if (!IsWindow(hWnd)) return nullptr;
    auto dc = std::make_unique<CClientDC>(CWnd::FromHandle(hWnd));
    const HDC h = dc->m_hDC;
    table().windowDcs[h] = std::move(dc);
    return h;
}

int ReleaseDC(HWND, HDC hDC) {
    // The context's drawing joins the window's paint log as it goes.
    return table().windowDcs.erase(hDC) ? 1 : 0;
}
