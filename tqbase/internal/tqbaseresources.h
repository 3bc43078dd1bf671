#pragma once
// The base module's resources, built into it as C++ tables and registered
// under its instance handle.
#include "wincore/wintypes.h"

namespace tqbase::res {

inline constexpr UINT kByLayer = 1001;
inline constexpr UINT kByBlock = 1002;
inline constexpr UINT kByEntity = 1003;
inline constexpr UINT kColorNumber = 1004;
inline constexpr UINT kRealRangeNamed = 1005;
inline constexpr UINT kBadFormatNamed = 1006;
inline constexpr UINT kIntRangeNamed = 1007;
inline constexpr UINT kBadLayerName = 1009;
inline constexpr UINT kBadLayerNameChars = 1010;
inline constexpr UINT kLayerNameNotUnique = 1011;
inline constexpr UINT kBadLayerNameCharsList = 1028;
inline constexpr UINT kLayerNameForbidden = 1029;
inline constexpr UINT kLayerNameForbiddenChars = 1030;
inline constexpr UINT kLayerExistsReplace = 1031;
inline constexpr UINT kRichTextWriteError = 1033;
inline constexpr UINT kRichTextReadError = 1034;
inline constexpr UINT kRealRange = 1035;
inline constexpr UINT kBadFormat = 1036;
inline constexpr UINT kIntRange = 1037;
inline constexpr UINT kVaries = 1038;

inline constexpr UINT kProductIcon = 3022;
// The property grid: the pick picture of point buttons, and the context menu
// with its one command.
inline constexpr UINT kPickBitmap = 5002;
inline constexpr int kPickBitmapSize = 16;
// The pictures of the pick and select buttons, and the menu's check mark.
inline constexpr UINT kPickButtonBitmap = 5005;
inline constexpr UINT kSelectButtonBitmap = 5006;
// "IDB_LAYER", 16 × 16 on white: the image of every row of the layer choice list.
inline constexpr UINT kLayerBitmap = 5012;
inline constexpr UINT kMenuCheckIcon = 3009;
inline constexpr UINT kGridContextMenu = 6008;
inline constexpr UINT kGridCopyCommand = 6009;
// The extended list's header arrows, 9 × 5: pointing down (ascending), up.
inline constexpr UINT kSortDownBitmap = 1057;
inline constexpr UINT kSortUpBitmap = 1058;
// The plain list's cursor over editable cells: a white plus, black outline.
inline constexpr UINT kEditCellCursor = 2017;
// The tool dialog's caption icons, 16 × 16: the pin pressed in and out, help.
inline constexpr UINT kPinDownIcon = 3011;
inline constexpr UINT kPinUpIcon = 3008;
inline constexpr UINT kHelpIcon = 3010;

// The progress dialog and its text and bar.
inline constexpr UINT kProgressDialog = 101;
inline constexpr int kProgressText = 2033;
inline constexpr int kProgressBar = 2034;
// The line weight dialog, its list and the current and new labels.
inline constexpr UINT kLineWeightDialog = 110;
inline constexpr int kLineWeightList = 2042;
inline constexpr int kLineWeightCurrent = 2047;
inline constexpr int kLineWeightNew = 2048;
// The hatch selection dialog, its pattern list and its preview.
inline constexpr UINT kSelectHatchDialog = 113;
inline constexpr int kHatchList = 2053;
inline constexpr int kHatchPreview = 2054;
// The preview viewer's cursors and context menu.
inline constexpr UINT kCursorZoom = 2009;
inline constexpr UINT kCursorSelect = 2010;
inline constexpr UINT kCursorOrbit = 2011;
inline constexpr UINT kCursorPan = 2012;
inline constexpr UINT kViewerMenu = 4001;
// The product icon's side in pixels.
inline constexpr int kProductIconSize = 32;

void registerResources(HINSTANCE instance);
void unregisterResources(HINSTANCE instance);

}  // namespace tqbase::res
