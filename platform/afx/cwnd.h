#pragma once
// A window of the class library: a C++ object attached to a window of the
// window table. Messages reach the object through WindowProc and its message
// maps; what the maps do not take goes to the window class's procedure.
#include "afx/ccmdtarget.h"
#include "afx/crect.h"
#include "afx/winredraw.h"
#include "afx/winuserapi.h"
#include "wincore/cstring.h"
#include "wincore/wingdidefs.h"

class CDataExchange;
class CDC;

// The class library's one message for the WM_CTLCOLOR* family: its maps list
// WM_CTLCOLOR, and the handler hears which kind of control asked (CTLCOLOR_*).
inline constexpr UINT WM_CTLCOLOR = 0x0019;
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    // Detaches and destroys a window that is still alive.
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }  // NOLINT: like the class library
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object attached to the window, else a wrapper kept by the library
    // (freed at idle once the window is gone); null for a null or stale handle.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                          HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Styles.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // Geometry.
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    // Centres on the owner or parent, else on the screen.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // State and relations.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* ChildWindowFromPoint(POINT point) const;
    CWnd* ChildWindowFromPoint(POINT point, UINT nFlags) const;
    static CWnd* WindowFromPoint(POINT point);

    // Text; GetWindowText cuts the text to the buffer.
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    // Dialog items.
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Focus, capture, activation, timers.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    BOOL SetForegroundWindow();
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Whether the window shows tooltips of its own for its children; the
    // previous setting is answered.
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    BOOL ToolTipsEnabled() const { return m_bToolTipsEnabled; }

    // Painting (afx/cdc.h): invalid windows paint when asked to.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    // Data exchange between the object's members and its controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Routing.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called on the control by its parent for each notification; TRUE when
    // the control took it itself (reflection).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The message being handled, for handlers that pass it on.
    LRESULT Default();

protected:
    BOOL m_bToolTipsEnabled = FALSE;

    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    // After the window is gone; a class that lives on the heap deletes itself here.
    virtual void PostNcDestroy();
    virtual void DoDataExchange(CDataExchange* pDX);

    // Default handlers: each passes its message to the window class.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnEnable(BOOL bEnable);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    // The frame and caption; the point is on the screen.
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCaptureChanged(CWnd* pWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    UINT OnGetDlgCode();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    // The colours a child control paints with; the default is the window
    // system's.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // Owner drawing: by default the control (or the menu) that asked draws
    // or measures itself.
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);

    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    friend void AfxWindowAttached(CWnd* pWnd, HWND hWnd);
    friend void AfxWindowFinalRelease(CWnd* pWnd);
};

// The window table's entry points into the class library.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
void AfxWindowAttached(CWnd* pWnd, HWND hWnd);
void AfxWindowFinalRelease(CWnd* pWnd);
void AfxWindowGone(HWND hWnd);
void AfxDeleteTemporaryWindows();
// The pre-translation walk: PreTranslateMessage of the message's window and
// of its parents up to the top-level window; TRUE when one took the message.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Runs the queue until it is empty.
void AfxPumpMessages();
// One step of a message loop: the next queued message, else the next idle
// action (afx::addIdleAction); FALSE when there is neither, as a quit message
// would end the loop, so that a nested loop never waits for a person.
BOOL AfxPumpMessage();

// Window messages of the class library's handlers (each calls the class's
// handler of the fixed name, as declared on CWnd).
#define AFX_WM_THUNK(body)                                             \
    +[](CCmdTarget* t, afx::MsgCall& c) -> BOOL {                      \
        [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(t); \
        body;                                                          \
        return TRUE;                                                   \
    }
#define AFX_KEY_ARGS                                                       \
    static_cast<UINT>(c.wParam), LOWORD(static_cast<DWORD_PTR>(c.lParam)), \
        HIWORD(static_cast<DWORD_PTR>(c.lParam))
#define AFX_MOUSE_ARGS static_cast<UINT>(c.wParam), CPoint(c.lParam)

#define ON_WM_CREATE()   \
    {WM_CREATE, 0, 0, 0, \
     AFX_WM_THUNK(afx::setResult(c, self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam))))},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, AFX_WM_THUNK(self->OnDestroy())},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, AFX_WM_THUNK(self->OnClose())},
#define ON_WM_SIZE()                                                                \
    {WM_SIZE, 0, 0, 0,                                                              \
     AFX_WM_THUNK(self->OnSize(static_cast<UINT>(c.wParam), GET_X_LPARAM(c.lParam), \
                               GET_Y_LPARAM(c.lParam)))},
#define ON_WM_TIMER() \
    {WM_TIMER, 0, 0, 0, AFX_WM_THUNK(self->OnTimer(static_cast<UINT_PTR>(c.wParam)))},
#define ON_WM_SETFOCUS()   \
    {WM_SETFOCUS, 0, 0, 0, \
     AFX_WM_THUNK(self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))},
#define ON_WM_KILLFOCUS()   \
    {WM_KILLFOCUS, 0, 0, 0, \
     AFX_WM_THUNK(self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))},
#define ON_WM_SHOWWINDOW()   \
    {WM_SHOWWINDOW, 0, 0, 0, \
     AFX_WM_THUNK(self->OnShowWindow(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam)))},
#define ON_WM_ENABLE() \
    {WM_ENABLE, 0, 0, 0, AFX_WM_THUNK(self->OnEnable(static_cast<BOOL>(c.wParam)))},
#define ON_WM_LBUTTONDOWN() \
    {WM_LBUTTONDOWN, 0, 0, 0, AFX_WM_THUNK(self->OnLButtonDown(AFX_MOUSE_ARGS))},
#define ON_WM_LBUTTONUP() {WM_LBUTTONUP, 0, 0, 0, AFX_WM_THUNK(self->OnLButtonUp(AFX_MOUSE_ARGS))},
#define ON_WM_LBUTTONDBLCLK() \
    {WM_LBUTTONDBLCLK, 0, 0, 0, AFX_WM_THUNK(self->OnLButtonDblClk(AFX_MOUSE_ARGS))},
#define ON_WM_RBUTTONDOWN() \
    {WM_RBUTTONDOWN, 0, 0, 0, AFX_WM_THUNK(self->OnRButtonDown(AFX_MOUSE_ARGS))},
#define ON_WM_RBUTTONUP() {WM_RBUTTONUP, 0, 0, 0, AFX_WM_THUNK(self->OnRButtonUp(AFX_MOUSE_ARGS))},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, 0, AFX_WM_THUNK(self->OnMouseMove(AFX_MOUSE_ARGS))},
#define ON_WM_NCCALCSIZE()                                        \
    {WM_NCCALCSIZE, 0, 0, 0,                                      \
     AFX_WM_THUNK(self->OnNcCalcSize(static_cast<BOOL>(c.wParam), \
                                     reinterpret_cast<NCCALCSIZE_PARAMS*>(c.lParam)))},
#define ON_WM_NCPAINT() {WM_NCPAINT, 0, 0, 0, AFX_WM_THUNK(self->OnNcPaint())},
#define ON_WM_NCACTIVATE()   \
    {WM_NCACTIVATE, 0, 0, 0, \
     AFX_WM_THUNK(afx::setResult(c, self->OnNcActivate(static_cast<BOOL>(c.wParam))))},
#define ON_WM_NCMOUSEMOVE() \
    {WM_NCMOUSEMOVE, 0, 0, 0, AFX_WM_THUNK(self->OnNcMouseMove(AFX_MOUSE_ARGS))},
#define ON_WM_NCLBUTTONDOWN() \
    {WM_NCLBUTTONDOWN, 0, 0, 0, AFX_WM_THUNK(self->OnNcLButtonDown(AFX_MOUSE_ARGS))},
#define ON_WM_MOUSEWHEEL()                                                                      \
    {WM_MOUSEWHEEL, 0, 0, 0,                                                                    \
     AFX_WM_THUNK(afx::setResult(                                                               \
         c, self->OnMouseWheel(GET_KEYSTATE_WPARAM(c.wParam), GET_WHEEL_DELTA_WPARAM(c.wParam), \
                               CPoint(c.lParam))))},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, AFX_WM_THUNK(self->OnKeyDown(AFX_KEY_ARGS))},
#define ON_WM_KEYUP() {WM_KEYUP, 0, 0, 0, AFX_WM_THUNK(self->OnKeyUp(AFX_KEY_ARGS))},
#define ON_WM_CHAR() {WM_CHAR, 0, 0, 0, AFX_WM_THUNK(self->OnChar(AFX_KEY_ARGS))},
#define ON_WM_CAPTURECHANGED()   \
    {WM_CAPTURECHANGED, 0, 0, 0, \
     AFX_WM_THUNK(self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))))},
#define ON_WM_SETCURSOR()                                                                        \
    {WM_SETCURSOR, 0, 0, 0,                                                                      \
     AFX_WM_THUNK(                                                                               \
         afx::setResult(c, self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), \
                                             LOWORD(static_cast<DWORD_PTR>(c.lParam)),           \
                                             HIWORD(static_cast<DWORD_PTR>(c.lParam)))))},
#define ON_WM_GETDLGCODE() \
    {WM_GETDLGCODE, 0, 0, 0, AFX_WM_THUNK(afx::setResult(c, self->OnGetDlgCode()))},
#define ON_WM_HELPINFO() \
    {WM_HELP, 0, 0, 0,   \
     AFX_WM_THUNK(afx::setResult(c, self->OnHelpInfo(reinterpret_cast<HELPINFO*>(c.lParam))))},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AFX_WM_THUNK(self->OnPaint())},
#define ON_WM_ERASEBKGND()   \
    {WM_ERASEBKGND, 0, 0, 0, \
     AFX_WM_THUNK(afx::setResult(c, self->OnEraseBkgnd(afx::dcFromHandle(c.wParam))))},
#define ON_WM_CTLCOLOR()                                                                       \
    {WM_CTLCOLOR, 0, 0, 0,                                                                     \
     AFX_WM_THUNK(afx::setResult(c, reinterpret_cast<LRESULT>(self->OnCtlColor(                \
                                        afx::ctlColorDc(c.lParam), afx::ctlColorWnd(c.lParam), \
                                        afx::ctlColorType(c.lParam)))))},
#define ON_WM_DRAWITEM()                                       \
    {WM_DRAWITEM, 0, 0, 0,                                     \
     AFX_WM_THUNK(self->OnDrawItem(static_cast<int>(c.wParam), \
                                   reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam)))},
#define ON_WM_MEASUREITEM()                                       \
    {WM_MEASUREITEM, 0, 0, 0,                                     \
     AFX_WM_THUNK(self->OnMeasureItem(static_cast<int>(c.wParam), \
                                      reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam)))},
#define ON_WM_CONTEXTMENU()                                                               \
    {WM_CONTEXTMENU, 0, 0, 0,                                                             \
     AFX_WM_THUNK(self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), \
                                      CPoint(c.lParam)))},
#define ON_WM_HSCROLL()                                                     \
    {WM_HSCROLL, 0, 0, 0,                                                   \
     AFX_WM_THUNK(self->OnHScroll(LOWORD(static_cast<DWORD_PTR>(c.wParam)), \
                                  HIWORD(static_cast<DWORD_PTR>(c.wParam)), \
                                  CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))))},
#define ON_WM_VSCROLL()                                                     \
    {WM_VSCROLL, 0, 0, 0,                                                   \
     AFX_WM_THUNK(self->OnVScroll(LOWORD(static_cast<DWORD_PTR>(c.wParam)), \
                                  HIWORD(static_cast<DWORD_PTR>(c.wParam)), \
                                  CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam))))},

namespace afx {
// The context behind an HDC a message carries (null for another handle).
CDC* dcFromHandle(WPARAM hdc);
// What a WM_CTLCOLOR carries (its lParam, an AFX_CTLCOLOR*): the control's
// context and window, and the kind of control (CTLCOLOR_*).
CDC* ctlColorDc(LPARAM ctl);
CWnd* ctlColorWnd(LPARAM ctl);
inline UINT ctlColorType(LPARAM ctl) {
    return reinterpret_cast<const AFX_CTLCOLOR*>(ctl)->nCtlType;
}
// Called for menus' owner drawing by CWnd::OnDrawItem/OnMeasureItem when
// the menu classes are in (set by them).
using MenuItemHook = BOOL (*)(UINT message, LPARAM lParam);
void setMenuItemHook(MenuItemHook hook);
}  // namespace afx
