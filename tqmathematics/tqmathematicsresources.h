#pragma once
// The string resources of the mathematics module, built into it as a table
// and found through the module's own instance handle or the class library's
// module chain.
#include "wincore/wintypes.h"

namespace tqmath::res {

// The module's name; no code of the module loads it.
inline constexpr UINT kModuleName = 100;

// Names of the parts of a surface: kSurfacePartFirst + the part's number.
inline constexpr UINT kSurfacePartFirst = 1016;
inline constexpr UINT kSurfacePoints = 1016;
inline constexpr UINT kSurfaceFaces = 1017;
inline constexpr UINT kSurfaceContours = 1018;
inline constexpr UINT kSurfaceBreaklines = 1019;
inline constexpr UINT kSurfaceBoundaries = 1020;
inline constexpr UINT kSurfaceControlPoints = 1021;
inline constexpr UINT kSurfaceRedContours = 1022;

// Messages of surface file errors (templates take the part's name for %s).
inline constexpr UINT kSurfaceSaveError = 1023;
inline constexpr UINT kSurfaceLoadError = 1024;
inline constexpr UINT kSurfaceUnknownSaveError = 1025;
inline constexpr UINT kSurfaceBadFormat = 1026;
inline constexpr UINT kSurfaceBadVersion = 1027;

// File and product version of the module: 1.0.0.1.
inline constexpr WORD kVersion[4] = {1, 0, 0, 1};

// Registers the module's string table under its instance handle, and takes
// it away again.
void registerStrings(HINSTANCE instance);
void unregisterStrings(HINSTANCE instance);

}  // namespace tqmath::res
