#pragma once
// Pictures without a screen: bitmaps of 32-bit pixels (0x00RRGGBB, rows from
// the top), icons and cursors, each named by a handle from a table. A handle
// that names nothing answers null/0/FALSE. Drawing into them belongs to the
// device contexts.
#include <vector>

#include "wincore/winuser.h"

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

// Only 1 plane of 32 bits per pixel; lpBits (width × height pixels) may be null
// for a black bitmap. Null for other formats or a size that is not positive.
HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits);
// Fills a BITMAP for a bitmap handle; answers the bytes written, 0 otherwise.
int GetObjectW(HGDIOBJ h, int c, LPVOID pv);
#define GetObject GetObjectW
// Frees a bitmap; icons, cursors and stock objects are shared and stay.
BOOL DeleteObject(HGDIOBJ ho);
BOOL DestroyIcon(HICON hIcon);
BOOL DestroyCursor(HCURSOR hCursor);

namespace afx {

struct Picture {
    int width = 0;
    int height = 0;
    POINT hotSpot{0, 0};
    std::vector<DWORD> pixels;
};

// The pixels behind a bitmap handle; false for a handle that names no bitmap.
bool bitmapPicture(HBITMAP bitmap, Picture& out);
// The pixels themselves, for drawing into a bitmap; null for a handle that
// names no bitmap. Valid until the bitmap is deleted.
Picture* bitmapPixels(HBITMAP bitmap);
// Icons and cursors loaded from resources, or the system's (no pixels then).
bool iconPicture(HICON icon, Picture& out);
// A shared icon or cursor handle for a picture, one per (module, kind, id).
HICON sharedIcon(HINSTANCE module, bool cursor, UINT id, const Picture& picture);
// The resource id of a shared icon or cursor (the system's are 32512...), 0
// for an unknown handle.
UINT iconResourceId(HICON icon);
// A new bitmap handle holding a copy of the picture.
HBITMAP newBitmap(const Picture& picture);
std::size_t liveBitmapCount();

}  // namespace afx
