#include "afx/afxwinresource.h"

#include <map>
#include <mutex>

#include "afx/afxresource.h"
#include "afx/afxresourcestate.h"
#include "wincore/sysmetrics.h"

namespace {

struct WindowResources {
    std::map<HINSTANCE, std::map<UINT, AFX_DIALOG_TEMPLATE>> dialogs;
    std::map<HINSTANCE, std::map<UINT, AFX_MENU_RESOURCE>> menus;
    std::map<HINSTANCE, std::map<UINT, AFX_IMAGE_RESOURCE>> bitmaps;
    std::map<HINSTANCE, std::map<UINT, AFX_IMAGE_RESOURCE>> icons;
    std::map<HINSTANCE, std::map<UINT, AFX_IMAGE_RESOURCE>> cursors;
};

WindowResources& resources() {
    static WindowResources* r = new WindowResources;
    return *r;
}

std::vector<HINSTANCE> searchOrder(HINSTANCE first) {
    std::vector<HINSTANCE> order;
    if (first) order.push_back(first);
    for (HINSTANCE h : afx::resourceSearchOrder())
        if (h != first) order.push_back(h);
    return order;
}

template <class T>
const T* lookup(const std::map<HINSTANCE, std::map<UINT, T>>& table, HINSTANCE first, UINT id,
                HINSTANCE* where = nullptr) {
    for (HINSTANCE h : searchOrder(first)) {
        const auto module = table.find(h);
        if (module == table.end()) continue;
        const auto entry = module->second.find(id);
        if (entry == module->second.end()) continue;
        if (where) *where = h;
        return &entry->second;
    }
    return nullptr;
}

bool validImage(const AFX_IMAGE_RESOURCE& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() ==
               static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

afx::Picture pictureOf(const AFX_IMAGE_RESOURCE& image) {
    afx::Picture p;
    p.width = image.width;
    p.height = image.height;
    p.hotSpot = image.hotSpot;
    p.pixels = image.pixels;
    return p;
}

bool idOf(LPCWSTR name, UINT& id) {
    if (!name || !IS_INTRESOURCE(name)) return false;
    id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    return id != 0;
}

// The system's shared icons and cursors: a handle per standard name, with the
// standard size and no pixels.
char gSystemModule;

HICON systemIcon(bool cursor, UINT id) {
    const bool known = cursor ? (id >= 32512 && id <= 32651) : (id >= 32512 && id <= 32518);
    if (!known) return nullptr;
    afx::Picture p;
    p.width = GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
    p.height = GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON);
    return afx::sharedIcon(&gSystemModule, cursor, id, p);
}

HMENU buildMenu(const std::vector<AFX_MENU_ITEM>& items, bool popup) {
    HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
    for (const AFX_MENU_ITEM& item : items) {
        if (!item.items.empty()) {
            AppendMenuW(menu, MF_POPUP | (item.flags & ~MF_POPUP),
                        reinterpret_cast<UINT_PTR>(buildMenu(item.items, true)), item.text.c_str());
        } else {
            AppendMenuW(menu, item.flags, item.id, item.text.c_str());
        }
    }
    return menu;
}

}  // namespace

BOOL AfxRegisterDialogTemplate(HINSTANCE hModule, const AFX_DIALOG_TEMPLATE& dialog) {
    if (!hModule) return FALSE;
    resources().dialogs[hModule][dialog.id] = dialog;
    return TRUE;
}

BOOL AfxRegisterMenuResource(HINSTANCE hModule, const AFX_MENU_RESOURCE& menu) {
    if (!hModule) return FALSE;
    resources().menus[hModule][menu.id] = menu;
    return TRUE;
}

BOOL AfxRegisterBitmapResource(HINSTANCE hModule, const AFX_IMAGE_RESOURCE& bitmap) {
    if (!hModule || !validImage(bitmap)) return FALSE;
    resources().bitmaps[hModule][bitmap.id] = bitmap;
    return TRUE;
}

BOOL AfxRegisterIconResource(HINSTANCE hModule, const AFX_IMAGE_RESOURCE& icon) {
    if (!hModule || !validImage(icon)) return FALSE;
    resources().icons[hModule][icon.id] = icon;
    return TRUE;
}

BOOL AfxRegisterCursorResource(HINSTANCE hModule, const AFX_IMAGE_RESOURCE& cursor) {
    if (!hModule || !validImage(cursor)) return FALSE;
    resources().cursors[hModule][cursor.id] = cursor;
    return TRUE;
}

void AfxUnregisterWindowResources(HINSTANCE hModule) {
    WindowResources& r = resources();
    r.dialogs.erase(hModule);
    r.menus.erase(hModule);
    r.bitmaps.erase(hModule);
    r.icons.erase(hModule);
    r.cursors.erase(hModule);
}

HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType) {
    UINT id = 0;
    HINSTANCE where = nullptr;
    if (idOf(lpszName, id)) {
        const WindowResources& r = resources();
        const auto type = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszType));
        bool found = false;
        if (type == 5) found = lookup(r.dialogs, nullptr, id, &where) != nullptr;
        if (type == 4) found = lookup(r.menus, nullptr, id, &where) != nullptr;
        if (type == 2) found = lookup(r.bitmaps, nullptr, id, &where) != nullptr;
        if (type == 3) found = lookup(r.icons, nullptr, id, &where) != nullptr;
        if (type == 1) found = lookup(r.cursors, nullptr, id, &where) != nullptr;
        if (found) return where;
    }
    return AfxGetResourceHandle();
}

bool AfxFindDialogTemplate(HINSTANCE hModule, UINT id, AFX_DIALOG_TEMPLATE& out) {
    const AFX_DIALOG_TEMPLATE* t = lookup(resources().dialogs, hModule, id);
    if (!t) return false;
    out = *t;
    return true;
}

HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName) {
    UINT id = 0;
    if (!idOf(lpBitmapName, id)) return nullptr;
    const AFX_IMAGE_RESOURCE* image = lookup(resources().bitmaps, hInstance, id);
    return image ? afx::newBitmap(pictureOf(*image)) : nullptr;
}

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
    UINT id = 0;
    if (!idOf(lpIconName, id)) return nullptr;
    HINSTANCE where = nullptr;
    if (const AFX_IMAGE_RESOURCE* image = lookup(resources().icons, hInstance, id, &where))
        return afx::sharedIcon(where, false, id, pictureOf(*image));
    return hInstance ? nullptr : systemIcon(false, id);
}

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
    UINT id = 0;
    if (!idOf(lpCursorName, id)) return nullptr;
    HINSTANCE where = nullptr;
    if (const AFX_IMAGE_RESOURCE* image = lookup(resources().cursors, hInstance, id, &where))
        return afx::sharedIcon(where, true, id, pictureOf(*image));
    return hInstance ? nullptr : systemIcon(true, id);
}

HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName) {
    UINT id = 0;
    if (!idOf(lpMenuName, id)) return nullptr;
    const AFX_MENU_RESOURCE* menu = lookup(resources().menus, hInstance, id);
    return menu ? buildMenu(menu->items, false) : nullptr;
}
