/*
 * Stores dialog templates, menus and images per module and turns them into bitmap, icon, cursor
 * and menu handles on request. Registration copies the caller's data into the tables; the load
 * functions decode the numeric name with idOf, find the entry with lookup and build the handle
 * from a copy of it. The search order comes from the same state as the strings, with the named
 * module put in front. LoadImageW can also take its pixels from a bitmap file, and may recolour
 * them before the bitmap is made.
 */
#include "afx/afxwinresource.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

#include "afx/afxresource.h"
#include "afx/afxresourcestate.h"
#include "wincore/codepage.h"
#include "wincore/sysmetrics.h"

namespace {

// Each table goes from module to id to resource. The map nodes do not move when others are added,
// so a pointer from lookup holds until its own entry is replaced or its module is unregistered.
struct WindowResources {
    std::map<HINSTANCE, std::map<UINT, AFX_DIALOG_TEMPLATE>> dialogs;
    std::map<HINSTANCE, std::map<UINT, AFX_MENU_RESOURCE>> menus;
    std::map<HINSTANCE, std::map<UINT, AFX_IMAGE_RESOURCE>> bitmaps;
    std::map<HINSTANCE, std::map<UINT, AFX_IMAGE_RESOURCE>> icons;
    std::map<HINSTANCE, std::map<UINT, AFX_IMAGE_RESOURCE>> cursors;
};

// Allocated once and never deleted, so the tables stay usable while static objects are being
// destroyed.
WindowResources& resources() {
    static WindowResources* r = new WindowResources;
    return *r;
}

// The named module comes first and is not repeated: B with a process order of A, B, C gives B, A,
// C. A null module leaves the process order as it is.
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
        // The holder may differ from the module that was asked for, so it is reported separately.
        if (where) *where = h;
        return &entry->second;
    }
    return nullptr;
}

// The signs are checked before the casts, since a negative size would become a huge std::size_t. A
// 16 by 16 image must bring exactly 256 pixels.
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

// A name made by MAKEINTRESOURCE carries a 16-bit number in place of a pointer. Text names and the
// number 0 are refused, and a text name is never dereferenced.
bool idOf(LPCWSTR name, UINT& id) {
    if (!name || !IS_INTRESOURCE(name)) return false;
    id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    return id != 0;
}

// The system's shared icons and cursors: a handle per standard name, with the
// standard size and no pixels.
char gSystemModule;

HICON systemIcon(bool cursor, UINT id) {
    // The cursor range reaches further than the icon range: 32600 is accepted as a cursor and
    // refused as an icon.
    const bool known = cursor ? (id >= 32512 && id <= 32651) : (id >= 32512 && id <= 32518);
    if (!known) return nullptr;
    afx::Picture p;
    p.width = GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
    p.height = GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON);
    // The address of gSystemModule serves as the module key for these shared entries; its value is
    // never read.
    return afx::sharedIcon(&gSystemModule, cursor, id, p);
}

HMENU buildMenu(const std::vector<AFX_MENU_ITEM>& items, bool popup) {
    HMENU menu = popup ? CreatePopupMenu() : CreateMenu();
    for (const AFX_MENU_ITEM& item : items) {
        // An item with children becomes a popup whatever its flags say. The submenu's handle then
        // takes the place of the id, so item.id is not used for it.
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
    // Null is refused as a key because searchOrder reads a null module as "none named".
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
        // The kind is compared as a number against the RT_ values. Strings (6) have no table here,
        // so RT_STRING ends at the current resource handle; AfxFindStringResourceHandle is the
        // lookup for them.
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

// The copy stays valid after the module is unregistered; on a miss, out is left untouched.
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
    // The shared icon is keyed by the module that holds it, so requests through different modules
    // that end at the same entry use the same key.
    if (const AFX_IMAGE_RESOURCE* image = lookup(resources().icons, hInstance, id, &where))
        return afx::sharedIcon(where, false, id, pictureOf(*image));
    // Registered icons are tried first, so one with a system id takes precedence. The system set
    // answers just when no module was named.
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
    // Each call builds a new menu tree, so changes to one loaded menu do not reach the registered
    // resource.
    return menu ? buildMenu(menu->items, false) : nullptr;
}

namespace {

// A ".bmp" file's pixels: the file header, a BITMAPINFOHEADER (or a later
// one) and rows of 24 or 32 bits, bottom-up unless the height is negative.
bool readBmpFile(const wchar_t* fileName, afx::Picture& out) {
    // The name as the file system spells it, whatever the program's locale.
    std::ifstream in(wc::toUtf8(fileName), std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    auto u16 = [&data](std::size_t at) {
        return static_cast<std::uint32_t>(data[at] | (data[at + 1] << 8));
    };
    // Values are little-endian: the bytes 36 00 00 00 (hex) give 54. Neither helper checks bounds,
    // so the size test must come before their first use.
    auto u32 = [&u16](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
    // 54 bytes are the 14-byte file header plus the 40-byte info header, which covers every fixed
    // offset read below.
    if (data.size() < 54 || data[0] != 'B' || data[1] != 'M') return false;
    const std::uint32_t offset = u32(10);
    const std::uint32_t headerSize = u32(14);
    const auto width = static_cast<std::int32_t>(u32(18));
    const auto rawHeight = static_cast<std::int32_t>(u32(22));
    const std::uint32_t bits = u16(28);
    const std::uint32_t compression = u32(30);
    if (headerSize < 40 || width <= 0 || rawHeight == 0 || (bits != 24 && bits != 32) ||
        (compression != 0 && !(compression == 3 && bits == 32)))
        return false;
    const bool topDown = rawHeight < 0;
    // Negated in 64 bits because the lowest 32-bit value has no positive counterpart in 32 bits.
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    // Bounds the allocation before it is made: 8192 by 8192 is exactly the limit and still passes.
    if (static_cast<std::int64_t>(width) * height > 64LL * 1024 * 1024) return false;
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes and occupy 12.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits / 8 + 3) & ~std::size_t(3);
    // Testing the offset first keeps the subtraction from wrapping. Past this point every row lies
    // inside the data, so the loops need no further checks.
    if (offset > data.size() || data.size() - offset < stride * static_cast<std::size_t>(height))
        return false;
    out.width = width;
    out.height = static_cast<int>(height);
    out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (std::int64_t y = 0; y < height; ++y) {
        // In a bottom-up file of 3 rows, picture row 0 is read from file row 2.
        const std::size_t row =
            offset + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::size_t at = row + static_cast<std::size_t>(x) * bits / 8;
            // The fourth byte of a 32-bit pixel is ignored, which leaves the top byte of the
            // result zero.
            const DWORD blue = data[at], green = data[at + 1], red = data[at + 2];
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] = (red << 16) | (green << 8) | blue;
        }
    }
    return true;
}

// A COLORREF keeps red in its low byte while the pixels keep blue there, so the system colours are
// swapped before use. Matching is exact: 0x808080 changes and 0x808081 does not.
void map3DColors(afx::Picture& picture) {
    const auto asPixel = [](COLORREF c) {
        return static_cast<DWORD>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    };
    const DWORD shadow = asPixel(GetSysColor(COLOR_3DSHADOW));
    const DWORD face = asPixel(GetSysColor(COLOR_3DFACE));
    const DWORD light = asPixel(GetSysColor(COLOR_3DLIGHT));
    // The else-if chain changes a pixel at most once, so a shadow colour that happens to equal
    // 0xC0C0C0 is not mapped again to the face colour.
    for (DWORD& p : picture.pixels) {
        if (p == 0x808080)
            p = shadow;
        else if (p == 0xC0C0C0)
            p = face;
        else if (p == 0xDFDFDF)
            p = light;
    }
}

}  // namespace

HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int, int, UINT fuLoad) {
    if (type != IMAGE_BITMAP || !name) return nullptr;
    afx::Picture picture;
    if (fuLoad & LR_LOADFROMFILE) {
        if (IS_INTRESOURCE(name) || !readBmpFile(name, picture)) return nullptr;
    } else {
        UINT id = 0;
        if (!idOf(name, id)) return nullptr;
        const AFX_IMAGE_RESOURCE* image = lookup(resources().bitmaps, hInst, id);
        if (!image) return nullptr;
        picture = pictureOf(*image);
    }
    // Recolouring works on the local copy, so the registered pixels keep their own colours for
    // later loads.
    if (fuLoad & LR_LOADMAP3DCOLORS) map3DColors(picture);
    return afx::newBitmap(picture);
}
