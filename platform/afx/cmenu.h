#pragma once
// Menus of the class library, and popup menus tracked without a person: the
// answer of a tracked menu comes from a script that a test registered, the way
// modal dialogs run; with no script the menu is dismissed (0). Owner-drawn
// items get WM_MEASUREITEM and WM_DRAWITEM at their owner window while shown.
#include <functional>
#include <string>
#include <vector>

#include "afx/afxwinresource.h"
#include "afx/cobject.h"
#include "afx/winmenuapi.h"
#include "wincore/wingdidefs.h"

class CWnd;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// Without TPM_RETURNCMD: TRUE when a command was chosen (sent as WM_COMMAND
// to hWnd); with it: the command chosen, 0 when none. A command the menu does
// not hold, or a grayed one, chooses nothing.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                    const RECT* prcRect);

namespace afx {

struct PopupMenuRun {
    HMENU menu = nullptr;
    HWND owner = nullptr;
    POINT at{0, 0};
    UINT flags = 0;
    std::vector<std::wstring> items;  // texts in order ("" for separators and owner-drawn items)
    UINT result = 0;                  // the command chosen, 0 for none
    bool scripted = false;
};
// Answers the command to choose for the next tracked menu.
using PopupMenuScript = std::function<UINT(const PopupMenuRun&)>;
void scriptPopupMenu(PopupMenuScript script);
void clearPopupMenuScripts();
std::vector<PopupMenuRun> shownPopupMenus();
void clearShownPopupMenus();

}  // namespace afx

class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }  // NOLINT
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU hMenu);
    static CMenu* FromHandlePermanent(HMENU hMenu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                    LPCTSTR lpszNewItem = nullptr);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Owner-drawn items of this menu draw and measure themselves here when
    // the owner window does not take the messages.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};
