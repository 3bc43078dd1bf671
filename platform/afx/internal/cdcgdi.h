#pragma once
// What the device context sources (cdc.cpp, cdcdraw.cpp, cdctext.cpp,
// cdcbitmap.cpp, cdcwindow.cpp) share and nothing else sees: the table of
// GDI objects, contexts and paint logs, the rectangle and colour helpers, and
// the writing of an operation's shapes into a memory bitmap's pixels.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "afx/cdc.h"

namespace afx::gdi {

enum class GdiKind { kPen, kBrush, kFont, kRegion };

struct GdiData {
    GdiKind kind = GdiKind::kPen;
    afx::DcPen pen;
    afx::DcBrush brush;
    LOGFONTW font{};
    std::vector<RECT> rects;
};

struct GdiTable {
    std::map<UINT_PTR, GdiData> objects;
    UINT_PTR next = 0x500000;
    std::map<HGDIOBJ, CGdiObject*> permanent;
    std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporary;
    std::map<HDC, CDC*> dcs;
    UINT_PTR nextDc = 0x600000;
    std::map<HWND, afx::DcLog> windowLogs;
    std::map<HWND, afx::DcLog> frameLogs;
    std::map<HWND, CDC*> paintTargets;
    // The same for the frames of the windows a tree paints (WM_NCPAINT).
    std::map<HWND, CDC*> frameTargets;
    // Paint contexts of windows painting on their own, while they last.
    std::map<HWND, CDC*> activePaints;
    std::vector<HWND> invalid;  // in the order they became invalid
    std::map<HDC, std::unique_ptr<CDC>> windowDcs;
};

// The one table of the process (cdc.cpp).
GdiTable& table();

// The colour and style of a brush handle: one of ours, a system colour
// brush or a stock brush (cdc.cpp).
bool brushOf(HGDIOBJ h, afx::DcBrush& out);

// A colour from the pixel form (0x00RRGGBB) and back.
inline COLORREF fromPixel(DWORD p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
inline DWORD toPixel(COLORREF c) {
    return (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) |
           GetBValue(c);
}

inline bool empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

inline RECT intersect(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// A region with nothing cut away yet: wide enough for any window.
inline constexpr RECT kEverywhere{-32768, -32768, 32767, 32767};

// A text's lines, split at its line feeds (carriage returns dropped)
// (cdctext.cpp).
std::vector<std::wstring> splitLines(const std::wstring& text);

// Writes an operation's shapes into the pixels of a memory bitmap
// (cdcdraw.cpp).
struct Rasterizer {
    CDC* dc;
    std::function<void(int, int, COLORREF)> plot;
    std::function<void(POINT, POINT, const afx::DcPen&)> line;
    void run(const afx::DcOp& op);
    void draw(const afx::DcPrim& p);
    static bool inside(const std::vector<POINT>& pts, double x, double y);
};

}  // namespace afx::gdi

// Inside a CDC member: draws the recorded operation into the selected bitmap
// of a memory context.
#define TQ_RASTER(op)                                                                    \
    do {                                                                                 \
        if (m_memory && m_bitmap) {                                                      \
            afx::gdi::Rasterizer r{                                                      \
                this, [this](int x, int y, COLORREF c) { plot(x, y, c); },               \
                [this](POINT a, POINT b, const afx::DcPen& p) { lineDevice(a, b, p); }}; \
            r.run(op);                                                                   \
        }                                                                                \
    } while (0)
