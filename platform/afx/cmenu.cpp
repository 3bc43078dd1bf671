/*
 * Ties menu handles to CMenu objects and runs popup menus whose choice comes from a queue of
 * scripts. A single table holds the handle maps, the queued scripts, the finished runs and the
 * menu now tracking. TrackPopupMenu notifies the owner, has owner-drawn items measured and drawn,
 * asks the next script for a command and then reports it. The hook installed here passes measure
 * and draw messages on to the CMenu object concerned.
 */
#include "afx/cmenu.h"

#include <deque>
#include <utility>
#include <map>
#include <memory>

#include "afx/afxresource.h"
#include "afx/cdc.h"
#include "afx/cwnd.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

// Objects in the permanent map belong to their callers; those in the temporary map are owned by
// the table.
struct MenuTable {
    std::map<HMENU, CMenu*> permanent;
    std::map<HMENU, std::unique_ptr<CMenu>> temporary;
    std::deque<afx::PopupMenuScript> scripts;
    std::vector<afx::PopupMenuRun> shown;
    HMENU tracking = nullptr;
};

MenuTable& menus() {
    // Never freed, so menu objects destroyed at program exit can still reach the table.
    static MenuTable* t = new MenuTable;
    return *t;
}

// The class object of the menu, or of the popup holding the item, that a
// menu's owner-drawn item belongs to.
CMenu* menuHolding(HMENU h, UINT id) {
    // Searches depth first in item order. If the popup holding the item has no attached object,
    // the search goes on.
    if (!IsMenu(h)) return nullptr;
    const int n = GetMenuItemCount(h);
    for (int i = 0; i < n; ++i) {
        if (HMENU sub = GetSubMenu(h, i)) {
            if (CMenu* inner = menuHolding(sub, id)) return inner;
        } else if (GetMenuItemID(h, i) == id) {
            return CMenu::FromHandlePermanent(h);
        }
    }
    return nullptr;
}

BOOL menuItemHook(UINT message, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // For menu items, hwndItem carries the menu handle, so drawing does not depend on the
        // tracking menu.
        const auto h = reinterpret_cast<HMENU>(dis->hwndItem);
        CMenu* m = menuHolding(h, dis->itemID);
        // A popup entry has no command: the menu shown draws it.
        if (!m) m = CMenu::FromHandlePermanent(h);
        if (m) {
            m->DrawItem(dis);
            return TRUE;
        }
        return FALSE;
    }
    // A measure request names no menu, so the search starts from the one being tracked.
    auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
    CMenu* m = menuHolding(menus().tracking, mis->itemID);
    if (!m) m = CMenu::FromHandlePermanent(menus().tracking);
    if (m) {
        m->MeasureItem(mis);
        return TRUE;
    }
    return FALSE;
}

struct HookInstaller {
    HookInstaller() { afx::setMenuItemHook(&menuItemHook); }
};
const HookInstaller gHookInstaller;

bool holdsCommand(HMENU h, UINT id) {
    // GetMenuState answers 0xFFFFFFFF for an id it cannot find; that must be tested first, since
    // it would also match every flag.
    const UINT state = GetMenuState(h, id, MF_BYCOMMAND);
    return state != 0xFFFFFFFFu && !(state & (MF_GRAYED | MF_DISABLED | MF_POPUP | MF_SEPARATOR));
}

// Owner-drawn items are measured and drawn at the owner, one below the other.
void showOwnerDrawn(HMENU h, HWND owner, CDC& dc, LONG& top) {
    const int n = GetMenuItemCount(h);
    // The owner may be destroyed while handling a message, so it is checked again for each item
    // and between measuring and drawing.
    for (int i = 0; i < n && IsWindow(owner); ++i) {
        const UINT state = GetMenuState(h, static_cast<UINT>(i), MF_BYPOSITION);
        if (!(state & MF_OWNERDRAW)) {
            top += GetSystemMetrics(SM_CYMENU);
            continue;
        }
        const UINT id = GetMenuItemID(h, i);
        const ULONG_PTR data = afx::menuItemData(h, static_cast<UINT>(i), MF_BYPOSITION);
        // The height starts as a normal menu row and the width as 0, which stand if the owner
        // leaves them unchanged.
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, id, 0, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)),
                              data};
        SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        if (!IsWindow(owner)) return;
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = id;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ((state & MF_CHECKED) ? ODS_CHECKED : 0) |
                        ((state & MF_GRAYED) ? ODS_GRAYED : 0) |
                        ((state & MF_DISABLED) ? ODS_DISABLED : 0);
        dis.hwndItem = reinterpret_cast<HWND>(h);
        dis.hDC = dc.m_hDC;
        // With a normal row of 20, a plain item followed by one measured 30 high puts the second
        // at 20 to 50.
        dis.rcItem = {0, top, static_cast<LONG>(mis.itemWidth),
                      top + static_cast<LONG>(mis.itemHeight)};
        dis.itemData = data;
        SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        top += static_cast<LONG>(mis.itemHeight);
    }
}

}  // namespace

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
    if (!IsMenu(hMenu) || !IsWindow(hWnd)) return FALSE;
    MenuTable& t = menus();
    afx::PopupMenuRun run;
    run.menu = hMenu;
    run.owner = hWnd;
    run.at = {x, y};
    run.flags = uFlags;
    const int n = GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i) {
        wchar_t text[256];
        GetMenuStringW(hMenu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        run.items.emplace_back(text);
    }
    if (!(uFlags & TPM_NONOTIFY))
        SendMessageW(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    // The previous menu is kept and put back below, so a popup shown from within another leaves
    // the outer one tracking. It must be set before the items are measured, because the hook reads
    // it.
    const HMENU outer = std::exchange(t.tracking, hMenu);
    // The WM_INITMENUPOPUP handler may have destroyed the window or the menu.
    if (IsWindow(hWnd) && IsMenu(hMenu)) {
        CDC dc;
        LONG top = 0;
        showOwnerDrawn(hMenu, hWnd, dc, top);
    }
    if (!t.scripts.empty()) {
        const afx::PopupMenuScript script = std::move(t.scripts.front());
        // Taken off the queue before it runs, so a popup opened inside the script uses the next
        // script.
        t.scripts.pop_front();
        run.scripted = true;
        const UINT answer = script(run);
        // An answer that is not an enabled command of this menu is dropped; the script may also
        // have destroyed the menu.
        if (IsMenu(hMenu) && holdsCommand(hMenu, answer)) run.result = answer;
    }
    t.tracking = outer;
    // Recorded before WM_COMMAND is sent, so the command's handler can already find this run.
    t.shown.push_back(run);
    // With TPM_RETURNCMD the caller gets the command id itself and no WM_COMMAND is sent.
    if (uFlags & TPM_RETURNCMD) return static_cast<BOOL>(run.result);
    if (!run.result) return FALSE;
    if (IsWindow(hWnd)) SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(run.result, 0), 0);
    return TRUE;
}

namespace afx {

void scriptPopupMenu(PopupMenuScript script) {
    menus().scripts.push_back(std::move(script));
}

void clearPopupMenuScripts() {
    menus().scripts.clear();
}

std::vector<PopupMenuRun> shownPopupMenus() {
    return menus().shown;
}

void clearShownPopupMenus() {
    menus().shown.clear();
}

}  // namespace afx

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    const auto& p = menus().permanent;
    const auto it = p.find(hMenu);
    return it == p.end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (!IsMenu(hMenu)) return nullptr;
    if (CMenu* m = FromHandlePermanent(hMenu)) return m;
    // One wrapper is kept per handle, so repeated calls return the same object.
    auto& slot = menus().temporary[hMenu];
    if (!slot) {
        // A wrapper never destroys the menu it names.
        struct Wrapper : CMenu {
            ~Wrapper() override { m_hMenu = nullptr; }
        };
        slot = std::make_unique<Wrapper>();
        slot->m_hMenu = hMenu;
    }
    return slot.get();
}

BOOL CMenu::Attach(HMENU hMenu) {
    // Keeps the pairing one to one: an object holds one menu, and a menu has one permanent object.
    if (!IsMenu(hMenu) || m_hMenu || FromHandlePermanent(hMenu)) return FALSE;
    m_hMenu = hMenu;
    menus().permanent[hMenu] = this;
    return TRUE;
}

HMENU CMenu::Detach() {
    // The caller takes over the menu; the destructor then has nothing left to destroy.
    HMENU h = m_hMenu;
    if (h) menus().permanent.erase(h);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() {
    // Checking first avoids creating a menu that Attach would refuse and nobody would own.
    return !m_hMenu && Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return !m_hMenu && Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    if (m_hMenu) return FALSE;
    HMENU h = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    return h && Attach(h);
}

BOOL CMenu::DestroyMenu() {
    // Detaching first takes the handle out of the permanent map before it becomes invalid.
    HMENU h = Detach();
    return h ? ::DestroyMenu(h) : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    // A position without a popup gives null, since FromHandle refuses a handle that is not a menu.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    // A null window makes the global function return FALSE before anything is shown or recorded.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}

// Draws nothing, yet the hook still reports the item as handled.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

// Leaves the sizes already in the structure as they are.
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
