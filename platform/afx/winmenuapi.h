#pragma once
// Menus as data: items with text, command id, state flags and popups, named by
// HMENU. Showing a menu (tracking) belongs to the controls that use them.
#include "wincore/winuser.h"

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its popups.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// Removes an item (by command, searching popups, or by position); a popup
// item's menu is destroyed with it.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
// With MF_POPUP, uIDNewItem is the popup's HMENU, which the menu then owns.
// With MF_OWNERDRAW, lpNewItem is the item's data for its owner, not a text.
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
#define AppendMenu AppendMenuW
// Replaces an item in place. With MF_POPUP, uIDNewItem is the popup, which
// may be the item's own (kept); a popup the item held before and no longer
// holds is destroyed, as is one given to a separator or command.
BOOL ModifyMenuW(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
#define ModifyMenu ModifyMenuW
int GetMenuItemCount(HMENU hMenu);
// -1 for a popup or a position past the end; 0 for a separator.
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
// The text cut to the buffer; the length copied; 0 when the item is missing.
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags);
#define GetMenuString GetMenuStringW
// The item's flags, 0xFFFFFFFF when missing.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// Each answers the previous state, 0xFFFFFFFF when missing.
UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);

namespace afx {
// The data an owner-drawn item carries (MF_OWNERDRAW); 0 for other items.
ULONG_PTR menuItemData(HMENU hMenu, UINT uItem, UINT uFlags);
}  // namespace afx
