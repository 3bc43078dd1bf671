#pragma once
// The host's colour dialog with its index, true-colour and colour-book tabs.
// It runs as a modal run of kind "TrueColorDialog" (scripted like any
// dialog): the run's text holds the colour shown, its style the tabs and, in
// bit 0x100, whether by layer and by block may be chosen; a script answers
// IDOK with the chosen colour's text in the run's path: an index ("1" to
// "255", "256" by layer, "0" by block), "r,g,b", or "book|colour". The
// colour is changed only on IDOK with a text that names a colour allowed.
#include "zrx/cm/zcmcolor.h"

inline constexpr int kZcColorIndexTab = 1;
inline constexpr int kZcTrueColorTab = 2;
inline constexpr int kZcColorBookTab = 4;

bool zcedSetColorDialogTrueColor(ZcCmColor& color, bool allowMetaColor,
                                 const ZcCmColor& currentLayerColor,
                                 int tabs = kZcColorIndexTab | kZcTrueColorTab | kZcColorBookTab);

// The text form of the run: the one a script reads and answers with.
std::wstring zcuiColorDialogText(const ZcCmColor& color);
// False for a text that names no colour.
bool zcuiColorFromDialogText(const std::wstring& text, ZcCmColor& color);
