#pragma once
// The window system without a screen: a table of windows named by HWND, the
// message queue, focus, capture, timers on the settable clock, input state,
// cursors and window classes. A handle is a number that names a table slot
// and is never reused, so a stale or destroyed handle answers null/0/FALSE
// from every call here and is never dereferenced. Only the user-interface
// thread touches windows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wincore/sound.h"
#include "wincore/sysmetrics.h"
#include "wincore/winuser.h"

class CWnd;

// Window classes: a procedure per class name (case-insensitive). The system
// classes "Button", "Edit" and "Static", the dialog class "#32770" and the
// framework's own classes are registered by the library; further control
// classes register themselves the same way.
BOOL AfxRegisterWindowClass(LPCWSTR lpszClassName, WNDPROC proc, UINT classStyle = CS_DBLCLKS,
                            HCURSOR cursor = nullptr);
// A framework class name for the style, cursor, brush and icon (registered
// once, handled by DefWindowProcW).
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                            HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle,
                     int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                     HINSTANCE hInstance, LPVOID lpParam);
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC proc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
#define DefWindowProc DefWindowProcW
#define CreateWindowEx CreateWindowExW

// Messages: sent ones run at once; posted ones wait in the queue until it is
// pumped. A message for a window that died meanwhile is dropped.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Messages for hWnd (and its descendants) or for every window when null, in
// the range [min, max] (0, 0: all); due timers yield WM_TIMER when nothing
// else waits.
BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
LRESULT DispatchMessageW(const MSG* lpMsg);
// Puts WM_CHAR for a key that types a character.
BOOL TranslateMessage(const MSG* lpMsg);
#define SendMessage SendMessageW
#define PostMessage PostMessageW
#define PeekMessage PeekMessageW
#define DispatchMessage DispatchMessageW

// Text.
int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount);
int GetWindowTextLengthW(HWND hWnd);
BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
#define GetWindowText GetWindowTextW
#define SetWindowText SetWindowTextW

// Geometry: window rectangles in screen coordinates; client rectangles from 0.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);

// State and relations.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL IsWindowVisible(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowEnabled(HWND hWnd);
HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetWindow(HWND hWnd, UINT uCmd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG GetWindowLongW(HWND hWnd, int nIndex);
LONG SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong);
int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);
#define GetWindowLong GetWindowLongW
#define SetWindowLong SetWindowLongW
#define GetWindowLongPtr GetWindowLongPtrW
#define SetWindowLongPtr SetWindowLongPtrW

// Focus and activation. SetFocus sends WM_KILLFOCUS to the old window (naming
// the new one) and then WM_SETFOCUS to the new one (naming the old one).
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hWnd);
// GetActiveWindow is in afx/afxmessagebox.h.

// Mouse capture.
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Hit-testing: the deepest visible, enabled window under a screen point.
HWND WindowFromPoint(POINT Point);
// The child of hWndParent under a point of its client area (hWndParent itself
// when no child is there; null when the point is outside).
HWND ChildWindowFromPointEx(HWND hWndParent, POINT pt, UINT flags);
HWND ChildWindowFromPoint(HWND hWndParent, POINT pt);

// Timers on the settable clock (wincore/clock.h): a timer is due every
// uElapse milliseconds of that clock; a pumped queue delivers WM_TIMER for
// it, at most one waiting at a time, as the window system does.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Keyboard and mouse state as the injected input left it.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int vKey);
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int X, int Y);
// Confines the cursor to a screen rectangle (null frees it); the cursor
// position moves into it. FALSE when the window system refuses (tests).
BOOL ClipCursor(const RECT* lpRect);
BOOL GetClipCursor(LPRECT lpRect);

// Cursors: SetCursor records each change (afx::cursorsShown).
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();

namespace afx {

// Per-window data of a control class, owned by the window and freed with it.
struct WindowExtra {
    virtual ~WindowExtra() = default;
};
WindowExtra* windowExtra(HWND hWnd);
void setWindowExtra(HWND hWnd, std::unique_ptr<WindowExtra> extra);
template <class T>
T* windowExtraAs(HWND hWnd) {
    return dynamic_cast<T*>(windowExtra(hWnd));
}

// The class object attached to a window; null for a plain window.
CWnd* attachedWindow(HWND hWnd);
// Attaches (or with null detaches) a class object; FALSE for a stale handle or
// a window that already has another object.
BOOL attachWindow(HWND hWnd, CWnd* pWnd);
// The procedure of the window's class.
WNDPROC classProc(HWND hWnd);
// Sets the owner that a control notifies instead of its parent (null: the parent).
BOOL setWindowOwner(HWND hWnd, HWND hOwner);
// The owner (when set) else the parent: where a control's notifications go.
HWND notificationTarget(HWND hWnd);
// Sends WM_COMMAND with the control's id and the code to its notification target.
LRESULT notifyParent(HWND hControl, UINT code);
// The window a CWnd under creation is attached to from its first message on.
void setWindowUnderCreation(CWnd* pWnd);

// The pump: every queued message goes through the pre-translation walk (the
// windows' PreTranslateMessage from the target up to its top-level window,
// installed by the class library) and is then translated and dispatched.
using PreTranslateHook = BOOL (*)(MSG* msg);
void setPreTranslateHook(PreTranslateHook hook);
// Runs one queued message; FALSE when the queue was empty.
BOOL pumpMessage();
// Runs queued messages (and due timers) until none is left.
void pumpMessages();
std::size_t queuedMessageCount();
// What a person would do next while a nested message loop waits for input:
// AfxPumpMessage runs the oldest action when the queue is empty.
void addIdleAction(std::function<void()> action);
// Runs and drops the oldest idle action; false with none.
bool runIdleAction();
// The tick (GetTickCount64) at which the next timer is due; false with none.
bool nextTimerDue(std::uint64_t& tick);

// Injected input: the message goes to the queue, addressed as the window
// system would (keys to the focus, mouse to the capture or to the window under
// the point), and the key and button state follow. Nothing is pumped here.
void injectKey(UINT vk, bool down);
void injectChar(wchar_t ch);
// Mouse buttons: WM_LBUTTONDOWN ... ; a second press within the double-click
// time and distance on a class with CS_DBLCLKS becomes the double click.
void injectMouse(UINT message, POINT screenPoint, int wheelDelta = 0);

// Makes ClipCursor refuse (tests of code that cannot confine the cursor).
void setClipCursorRefused(bool refused);
// Whether the cursor is confined now.
bool cursorClipped();

// Cursors set so far, oldest first, and the name of a cursor for reading them.
std::vector<HCURSOR> cursorsShown();
void clearCursorsShown();

// Every window: for tests that look for leaks and for what is on screen.
std::vector<HWND> topLevelWindows();
std::size_t liveWindowCount();

// Puts the window system back to its empty state (tests): destroys every
// window, empties the queue, timers, focus, capture and input state.
void resetWindowSystem();

}  // namespace afx
