/*
 * Holds one module-wide set of system colours and brushes for drawing bitmap buttons. A static
 * object fills it at load and releases it at unload, and refreshBitmapButtonColors can be called
 * again to read the system colours anew.
 */
#include "../internal/tquibitmapbuttonglobals.h"

#include "wincore/sysmetrics.h"

namespace {

// Built by the module's static initialisation, released when it unloads.
struct GlobalsLifetime {
    GlobalsLifetime() { initBitmapButtonGlobals(); }
    ~GlobalsLifetime() { releaseBitmapButtonGlobals(); }
};

BitmapButtonGlobals gGlobals;
// Must stay below gGlobals: statics in one file are built in order and destroyed in reverse, so
// the data outlives both calls.
const GlobalsLifetime gLifetime;

}  // namespace

BitmapButtonGlobals& bitmapButtonGlobals() {
    return gGlobals;
}

COLORREF lightBrushColor(COLORREF face, COLORREF highlight) {
    // The int arithmetic allows a negative difference: 240 and 255 give 247, 255 and 240 give 248.
    auto mix = [](int f, int h) { return f + (h - f) / 2; };
    return RGB(mix(GetRValue(face), GetRValue(highlight)),
               mix(GetGValue(face), GetGValue(highlight)),
               mix(GetBValue(face), GetBValue(highlight)));
}

void initBitmapButtonGlobals() {
    gGlobals.hThemeLibrary = nullptr;
    refreshBitmapButtonColors();
    gGlobals.built = true;
}

void refreshBitmapButtonColors() {
    BitmapButtonGlobals& g = gGlobals;
    g.clrFace = GetSysColor(COLOR_BTNFACE);
    g.clrShadow = GetSysColor(COLOR_BTNSHADOW);
    g.clrHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    g.clrText = GetSysColor(COLOR_BTNTEXT);
    g.clrDarkShadow = GetSysColor(COLOR_3DDKSHADOW);
    g.clrLight = GetSysColor(COLOR_3DLIGHT);
    g.clrGrayText = GetSysColor(COLOR_GRAYTEXT);
    // The system owns this brush, so it is never deleted here, only forgotten on release.
    g.hFaceBrush = GetSysColorBrush(COLOR_BTNFACE);
    CDC screen;
    g.nScreenDepth = screen.GetDeviceCaps(BITSPIXEL);
    // Without pattern brushes a low-colour screen gets the same blend as a
    // solid colour.
    g.lightBrush.DeleteObject();
    g.lightBrush.CreateSolidBrush(lightBrushColor(g.clrFace, g.clrHighlight));
}

void releaseBitmapButtonGlobals() {
    BitmapButtonGlobals& g = gGlobals;
    g.lightBrush.DeleteObject();
    if (g.hThemeLibrary) FreeLibrary(g.hThemeLibrary);
    g.hThemeLibrary = nullptr;
    g.hFaceBrush = nullptr;
    g.built = false;
}
