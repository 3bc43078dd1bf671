/*
 * Stores menus in a process-wide map whose keys serve as HMENU values. Items name their popups by
 * handle, so a menu tree is followed by repeated lookups, and item() is the search most functions
 * share. A menu owns its popups: destroying it or removing their items destroys them. Pointers
 * from find() and item() lead into the map and the item lists, so they must not be kept across a
 * change to either.
 */
#include "afx/winmenuapi.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

namespace {

// Popup items and separators keep id 0. An owner-drawn item carries data in place of text.
struct MenuItem {
    std::wstring text;
    UINT id = 0;
    UINT flags = 0;
    HMENU popup = nullptr;
    ULONG_PTR data = 0;
};

struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
};

struct MenuState {
    std::map<UINT_PTR, Menu> menus;
    UINT_PTR next = 0x400000;
};

MenuState& menus() {
    static MenuState* s = new MenuState;
    return *s;
}

Menu* find(HMENU h) {
    auto& all = menus().menus;
    const auto it = all.find(reinterpret_cast<UINT_PTR>(h));
    return it == all.end() ? nullptr : &it->second;
}

HMENU create(bool popup) {
    MenuState& s = menus();
    const UINT_PTR handle = s.next;
    s.next += 8;
    // Indexing the map creates the entry, so a new menu starts without items.
    s.menus[handle].popup = popup;
    return reinterpret_cast<HMENU>(handle);
}

// By position, or by command searching popups depth first.
MenuItem* item(HMENU h, UINT which, UINT flags) {
    Menu* m = find(h);
    if (!m) return nullptr;
    // A position counts in this menu alone; popups are not entered.
    if (flags & MF_BYPOSITION) return which < m->items.size() ? &m->items[which] : nullptr;
    for (MenuItem& i : m->items) {
        // Popup items and separators do not match a command, so a search for id 0 does not stop at
        // them.
        if (!i.popup && !(i.flags & MF_SEPARATOR) && i.id == which) return &i;
        if (i.popup)
            if (MenuItem* inner = item(i.popup, which, flags)) return inner;
    }
    return nullptr;
}

}  // namespace

HMENU CreateMenu() {
    return create(false);
}

HMENU CreatePopupMenu() {
    return create(true);
}

BOOL DestroyMenu(HMENU hMenu) {
    Menu* m = find(hMenu);
    if (!m) return FALSE;
    // The items are copied and the menu leaves the map before the popups are destroyed. A popup
    // met twice, or one that leads back here, is then no longer found, and the recursion ends.
    const std::vector<MenuItem> items = m->items;
    menus().menus.erase(reinterpret_cast<UINT_PTR>(hMenu));
    for (const MenuItem& i : items)
        if (i.popup) DestroyMenu(i.popup);
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) {
    Menu* m = find(hMenu);
    if (!m) return FALSE;
    for (std::size_t k = 0; k < m->items.size(); ++k) {
        MenuItem& i = m->items[k];
        const bool hit = (uFlags & MF_BYPOSITION)
                             ? k == uPosition
                             : (!i.popup && !(i.flags & MF_SEPARATOR) && i.id == uPosition);
        if (hit) {
            // The handle is saved first because erasing the item ends the life of what i refers
            // to.
            const HMENU popup = i.popup;
            m->items.erase(m->items.begin() + static_cast<std::ptrdiff_t>(k));
            if (popup) DestroyMenu(popup);
            return TRUE;
        }
        // Only a search by command goes down into popups, and it stops after the first item
        // removed.
        if (!(uFlags & MF_BYPOSITION) && i.popup && DeleteMenu(i.popup, uPosition, uFlags))
            return TRUE;
    }
    return FALSE;
}

BOOL IsMenu(HMENU hMenu) {
    return find(hMenu) ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    Menu* m = find(hMenu);
    if (!m) return FALSE;
    MenuItem i;
    // MF_BYPOSITION says how to find an item and is no state of it, so it is not stored.
    i.flags = uFlags & ~MF_BYPOSITION;
    if (uFlags & MF_POPUP) {
        const auto popup = reinterpret_cast<HMENU>(uIDNewItem);
        // The popup must exist already, and a menu cannot be put into itself.
        if (!find(popup) || popup == hMenu) return FALSE;
        i.popup = popup;
        m = find(hMenu);
    } else if (!(uFlags & MF_SEPARATOR)) {
        i.id = static_cast<UINT>(uIDNewItem);
    }
    // For an owner-drawn item the pointer is kept as a plain value and is not read as a string.
    if (uFlags & MF_OWNERDRAW)
        i.data = reinterpret_cast<ULONG_PTR>(lpNewItem);
    else if (!(uFlags & MF_SEPARATOR))
        i.text = lpNewItem ? lpNewItem : L"";
    m->items.push_back(std::move(i));
    return TRUE;
}

BOOL ModifyMenuW(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem) {
    MenuItem* i = item(hMnu, uPosition, uFlags);
    if (!i) return FALSE;
    // The new item is built completely before the old one is touched, so a refused popup leaves
    // the menu as it was.
    MenuItem next;
    next.flags = uFlags & ~MF_BYPOSITION;
    if (uFlags & MF_POPUP) {
        const auto popup = reinterpret_cast<HMENU>(uIDNewItem);
        if (!find(popup) || popup == hMnu) return FALSE;
        next.popup = popup;
    } else if (!(uFlags & MF_SEPARATOR)) {
        next.id = static_cast<UINT>(uIDNewItem);
    }
    if (uFlags & MF_OWNERDRAW)
        next.data = reinterpret_cast<ULONG_PTR>(lpNewItem);
    else if (!(uFlags & MF_SEPARATOR))
        next.text = lpNewItem ? lpNewItem : L"";
    const HMENU old = i->popup;
    *i = std::move(next);
    // The old popup goes only after the item has been replaced, and stays when the same handle was
    // passed in again.
    if (old && old != reinterpret_cast<HMENU>(uIDNewItem)) DestroyMenu(old);
    return TRUE;
}

int GetMenuItemCount(HMENU hMenu) {
    const Menu* m = find(hMenu);
    // -1 tells an unknown menu from an empty one, which gives 0.
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos) {
    const MenuItem* i = nPos < 0 ? nullptr : item(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!i || i->popup) return static_cast<UINT>(-1);
    return (i->flags & MF_SEPARATOR) ? 0 : i->id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
    const MenuItem* i = nPos < 0 ? nullptr : item(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    return i ? i->popup : nullptr;
}

int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags) {
    const MenuItem* i = item(hMenu, uIDItem, flags);
    if (!i) {
        if (lpString && cchMax > 0) lpString[0] = 0;
        return 0;
    }
    // Without a buffer the full length is returned, so a caller can size one.
    if (!lpString || cchMax <= 0) return static_cast<int>(i->text.size());
    // One place is kept for the terminator: a text of 5 characters and cchMax 4 copy 3 and return
    // 3.
    const std::size_t n =
        std::min<std::size_t>(i->text.size(), static_cast<std::size_t>(cchMax - 1));
    std::wmemcpy(lpString, i->text.data(), n);
    lpString[n] = 0;
    return static_cast<int>(n);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
    const MenuItem* i = item(hMenu, uId, uFlags);
    return i ? i->flags : 0xFFFFFFFFu;
}

UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    MenuItem* i = item(hMenu, uIDEnableItem, uEnable);
    if (!i) return 0xFFFFFFFFu;
    const UINT previous = i->flags & (MF_GRAYED | MF_DISABLED);
    // uEnable carries both the way to find the item and its new state. The two state bits are
    // replaced together, so MF_ENABLED, being 0, clears them both.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    MenuItem* i = item(hMenu, uIDCheckItem, uCheck);
    if (!i) return 0xFFFFFFFFu;
    const DWORD previous = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (uCheck & MF_CHECKED);
    return previous;
}

namespace afx {
ULONG_PTR menuItemData(HMENU hMenu, UINT uItem, UINT uFlags) {
    const MenuItem* i = item(hMenu, uItem, uFlags);
    return i ? i->data : 0;
}
}  // namespace afx
