/*
 * Top-level frame windows whose modal state nests. Creation optionally loads a menu, which the
 * frame then owns until its destructor. A begin at depth one disables windows and remembers them,
 * and the end that brings the depth back to zero enables just those again. Both calls append to
 * one process-wide log, which code elsewhere can copy or clear.
 */
#include "afx/cframewnd.h"

#include "afx/afxwinresource.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace {
std::vector<afx::ModalStateCall>& calls() {
    static std::vector<afx::ModalStateCall> c;
    return c;
}
}  // namespace

namespace afx {
std::vector<ModalStateCall> modalStateCalls() {
    return calls();
}
void clearModalStateCalls() {
    calls().clear();
}
}  // namespace afx

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::~CFrameWnd() {
    if (m_hMenu) DestroyMenu(m_hMenu);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle,
                       void*) {
    if (lpszMenuName) {
        m_hMenu = LoadMenuW(nullptr, lpszMenuName);
        if (!m_hMenu) return FALSE;
    }
    // Only the left edge is tested. CW_USEDEFAULT is the smallest int, so right - left would
    // overflow; zeros are passed for the position and size instead.
    const bool useDefault = rect.left == CW_USEDEFAULT;
    return CreateEx(dwExStyle, lpszClassName && *lpszClassName ? lpszClassName : L"AfxFrameOrView",
                    lpszWindowName, dwStyle & ~WS_CHILD, useDefault ? 0 : rect.left,
                    useDefault ? 0 : rect.top, useDefault ? 0 : rect.right - rect.left,
                    useDefault ? 0 : rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

void CFrameWnd::BeginModalState() {
    ++m_cModalStack;
    if (m_cModalStack == 1 && IsWindow(m_hWnd)) {
        m_disabledByModalState.clear();
        for (const HWND top : afx::topLevelWindows()) {
            if (top != m_hWnd && ::GetWindow(top, GW_OWNER) != m_hWnd) continue;
            // A window that was already disabled is not remembered, so the matching end does not
            // enable it by mistake.
            if (!::IsWindowEnabled(top)) continue;
            ::EnableWindow(top, FALSE);
            m_disabledByModalState.push_back(top);
        }
    }
    calls().push_back({m_hWnd, true, m_cModalStack});
}

void CFrameWnd::EndModalState() {
    // An end without a begin changes nothing.
    if (m_cModalStack == 0) {
        calls().push_back({m_hWnd, false, 0});
        return;
    }
    --m_cModalStack;
    if (m_cModalStack == 0) {
        // A remembered window may have been destroyed during the modal run, hence the IsWindow
        // test.
        for (const HWND h : m_disabledByModalState)
            if (IsWindow(h)) ::EnableWindow(h, TRUE);
        m_disabledByModalState.clear();
    }
    calls().push_back({m_hWnd, false, m_cModalStack});
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    // -1, the default argument, means SW_SHOW.
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    SetActiveWindow();
}

void CFrameWnd::PostNcDestroy() {
    // No member may be touched after this line.
    delete this;
}
