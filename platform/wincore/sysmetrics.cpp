#include "wincore/sysmetrics.h"

#include <array>
#include <iterator>

namespace {

// The default colours of the classic Windows scheme as a fresh desktop
// shows them.
constexpr std::array<COLORREF, 31> kSysColors = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // desktop
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application workspace
    RGB(0, 120, 215),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3D dark shadow
    RGB(227, 227, 227),  // 3D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
    RGB(0, 0, 0),        // (unused index 25)
    RGB(0, 102, 204),    // hot-tracked item
    RGB(185, 209, 234),  // gradient of the active caption
    RGB(215, 228, 242),  // gradient of the inactive caption
    RGB(0, 120, 215),    // menu highlight
    RGB(240, 240, 240),  // menu bar
};

// Brush handles are addresses inside this table: distinct, stable, and never
// memory a caller could write through.
char gBrushTokens[kSysColors.size()];
char gStockTokens[20];

struct Metric {
    int index;
    int value;
};
// A 1920 × 1080 screen at 96 dots per inch with the metrics of Windows 10.
constexpr Metric kMetrics[] = {
    {SM_CXSCREEN, 1920},
    {SM_CYSCREEN, 1080},
    {SM_CXVSCROLL, 17},
    {SM_CYHSCROLL, 17},
    {SM_CYCAPTION, 23},
    {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},
    {SM_CXFIXEDFRAME, 3},
    {SM_CYFIXEDFRAME, 3},
    {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},
    {SM_CXICON, 32},
    {SM_CYICON, 32},
    {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},
    {SM_CYMENU, 20},
    {SM_CXFULLSCREEN, 1920},
    {SM_CYFULLSCREEN, 1017},
    {SM_CYVSCROLL, 17},
    {SM_CXHSCROLL, 17},
    {SM_CXMIN, 136},
    {SM_CYMIN, 39},
    {SM_CXSIZE, 36},
    {SM_CYSIZE, 22},
    {SM_CXSIZEFRAME, 4},
    {SM_CYSIZEFRAME, 4},
    {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},
    {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},
    {SM_CXSMICON, 16},
    {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 23},
    {SM_CXSMSIZE, 22},
    {SM_CYSMSIZE, 22},
    {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},
    {SM_CMOUSEBUTTONS, 3},
    {SM_SWAPBUTTON, 0},
    {SM_MOUSEWHEELPRESENT, 1},
    {SM_CMONITORS, 1},
    {SM_CXVIRTUALSCREEN, 1920},
    {SM_CYVIRTUALSCREEN, 1080},
};

}  // namespace

COLORREF GetSysColor(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(kSysColors.size())) return 0;
    return kSysColors[static_cast<std::size_t>(nIndex)];
}

HBRUSH GetSysColorBrush(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(kSysColors.size())) return nullptr;
    return reinterpret_cast<HBRUSH>(&gBrushTokens[nIndex]);
}

int GetSystemMetrics(int nIndex) {
    for (const Metric& m : kMetrics)
        if (m.index == nIndex) return m.value;
    return 0;
}

LONG GetDialogBaseUnits() {
    return MAKELONG(8, 16);
}

UINT GetDpiForSystem() {
    return USER_DEFAULT_SCREEN_DPI;
}

UINT GetDpiForWindow(HWND) {
    return USER_DEFAULT_SCREEN_DPI;
}

HGDIOBJ GetStockObject(int i) {
    if (i < 0 || i >= static_cast<int>(std::size(gStockTokens))) return nullptr;
    return &gStockTokens[i];
}

UINT GetDoubleClickTime() {
    return 500;
}

namespace wc {
bool sysColorOfBrush(HBRUSH brush, int& index) {
    const auto p = reinterpret_cast<UINT_PTR>(brush);
    const auto first = reinterpret_cast<UINT_PTR>(&gBrushTokens[0]);
    if (p < first || p >= first + std::size(gBrushTokens)) return false;
    index = static_cast<int>(p - first);
    return true;
}
}  // namespace wc
