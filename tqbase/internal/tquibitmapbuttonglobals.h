#pragma once
// The drawing data all bitmap buttons of the module share: system colours,
// the face and light brushes, the screen depth and the visual-style library
// (loaded when first needed). Built when the module loads, released when it
// unloads.
#include "afx/cdc.h"
#include "wincore/modulehandle.h"

struct BitmapButtonGlobals {
    COLORREF clrFace = 0;
    COLORREF clrShadow = 0;
    COLORREF clrHighlight = 0;
    COLORREF clrText = 0;
    COLORREF clrDarkShadow = 0;
    COLORREF clrLight = 0;
    COLORREF clrGrayText = 0;
    HBRUSH hFaceBrush = nullptr;  // the system's brush, not owned
    CBrush lightBrush;
    int nScreenDepth = 0;
    HMODULE hThemeLibrary = nullptr;
    bool built = false;
};

BitmapButtonGlobals& bitmapButtonGlobals();
void initBitmapButtonGlobals();
// Reads the system colours again and rebuilds the light brush.
void refreshBitmapButtonColors();
void releaseBitmapButtonGlobals();
// Half-way from the face colour to the highlight colour, channel by channel.
COLORREF lightBrushColor(COLORREF face, COLORREF highlight);
