/*
 * Keeps bitmaps, icons and cursors in one process-wide state, where a handle is a map key cast to
 * a pointer type and is looked up, not dereferenced. Bitmaps are created and deleted by callers.
 * Icons and cursors are entered once per module, kind and id and then stay, so their destroy
 * functions only report whether the handle is known.
 */
#include "afx/wingdi.h"

#include <cstring>
#include <map>
#include <memory>
#include <tuple>

namespace {

struct IconEntry {
    UINT id;
    bool cursor;
    afx::Picture picture;
};

struct GdiState {
    std::map<UINT_PTR, std::shared_ptr<afx::Picture>> bitmaps;
    UINT_PTR nextBitmap = 0x200000;
    std::map<UINT_PTR, IconEntry> icons;
    std::map<std::tuple<HINSTANCE, bool, UINT>, UINT_PTR> iconIndex;
    UINT_PTR nextIcon = 0x300000;
};

GdiState& gdi() {
    // Not deleted, so objects destroyed late in the program's exit can still use the tables.
    static GdiState* s = new GdiState;
    return *s;
}

afx::Picture* findBitmap(HGDIOBJ h) {
    auto& bitmaps = gdi().bitmaps;
    const auto it = bitmaps.find(reinterpret_cast<UINT_PTR>(h));
    return it == bitmaps.end() ? nullptr : it->second.get();
}

}  // namespace

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
    if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1 || nBitCount != 32) return nullptr;
    // A bitmap larger than the fixed screen many times over is refused rather
    // than allocated.
    constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    // The product is taken in 64 bits: 70000 by 70000 would overflow an int.
    if (static_cast<long long>(nWidth) * nHeight > kMaxPixels) return nullptr;
    afx::Picture picture;
    picture.width = nWidth;
    picture.height = nHeight;
    picture.pixels.assign(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight), 0);
    // The caller's buffer must hold width times height DWORDs, with no padding between rows.
    if (lpBits) std::memcpy(picture.pixels.data(), lpBits, picture.pixels.size() * sizeof(DWORD));
    return afx::newBitmap(picture);
}

int GetObjectW(HGDIOBJ h, int c, LPVOID pv) {
    const afx::Picture* p = findBitmap(h);
    if (!p) return 0;
    // A null buffer asks for the size needed.
    if (!pv) return sizeof(BITMAP);
    if (c < static_cast<int>(sizeof(BITMAP))) return 0;
    // Four bytes make a pixel, so a row of 10 pixels reports 40 bytes. The pixel pointer is left
    // null.
    BITMAP bm{0, p->width, p->height, p->width * 4, 1, 32, nullptr};
    std::memcpy(pv, &bm, sizeof bm);
    return sizeof(BITMAP);
}

BOOL DeleteObject(HGDIOBJ ho) {
    return gdi().bitmaps.erase(reinterpret_cast<UINT_PTR>(ho)) ? TRUE : FALSE;
}

BOOL DestroyIcon(HICON hIcon) {
    // Nothing is freed, because other holders share the same handle.
    return gdi().icons.count(reinterpret_cast<UINT_PTR>(hIcon)) ? TRUE : FALSE;
}

BOOL DestroyCursor(HCURSOR hCursor) {
    return DestroyIcon(hCursor);
}

namespace afx {

bool bitmapPicture(HBITMAP bitmap, Picture& out) {
    const Picture* p = findBitmap(bitmap);
    if (!p) return false;
    out = *p;
    return true;
}

Picture* bitmapPixels(HBITMAP bitmap) {
    return findBitmap(bitmap);
}

bool iconPicture(HICON icon, Picture& out) {
    const auto& icons = gdi().icons;
    const auto it = icons.find(reinterpret_cast<UINT_PTR>(icon));
    if (it == icons.end()) return false;
    out = it->second.picture;
    return true;
}

HICON sharedIcon(HINSTANCE module, bool cursor, UINT id, const Picture& picture) {
    GdiState& s = gdi();
    const auto key = std::make_tuple(module, cursor, id);
    // The first picture stored under a key wins; a later call gets the old handle and its picture
    // is ignored.
    if (const auto it = s.iconIndex.find(key); it != s.iconIndex.end())
        return reinterpret_cast<HICON>(it->second);
    const UINT_PTR handle = s.nextIcon;
    s.nextIcon += 8;
    s.icons.emplace(handle, IconEntry{id, cursor, picture});
    s.iconIndex.emplace(key, handle);
    return reinterpret_cast<HICON>(handle);
}

UINT iconResourceId(HICON icon) {
    const auto& icons = gdi().icons;
    const auto it = icons.find(reinterpret_cast<UINT_PTR>(icon));
    return it == icons.end() ? 0 : it->second.id;
}

HBITMAP newBitmap(const Picture& picture) {
    GdiState& s = gdi();
    const UINT_PTR handle = s.nextBitmap;
    // The counter only moves forward, so the handle of a deleted bitmap is not given to a later
    // one.
    s.nextBitmap += 8;
    s.bitmaps.emplace(handle, std::make_shared<Picture>(picture));
    return reinterpret_cast<HBITMAP>(handle);
}

std::size_t liveBitmapCount() {
    return gdi().bitmaps.size();
}

}  // namespace afx
