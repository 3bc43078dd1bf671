#pragma once
// The utility module's resources, built into it as C++ tables and registered
// under its instance handle while the library is loaded.
#include "wincore/wintypes.h"

namespace tqutilities::res {

// Prompts of the polyline input jig: the prompt of state n is kJigFirst + n.
inline constexpr UINT kJigFirstPoint = 111;
inline constexpr UINT kJigStateBase = 111;
inline constexpr UINT kJigSecondPoint = 116;
inline constexpr UINT kJigTangentDirection = 118;
inline constexpr UINT kJigCentralAngle = 120;
inline constexpr UINT kJigRadius = 122;
inline constexpr UINT kJigFirstPointOptions = 128;
// Interactive selection.
inline constexpr UINT kSelectModeByLayer = 133;
inline constexpr UINT kSelectPickOnLayer = 134;
inline constexpr UINT kSelectNothing = 135;
inline constexpr UINT kSelectLayerAdded = 136;
inline constexpr UINT kSelectLayerAgain = 137;
inline constexpr UINT kSelectLayerListTitle = 138;
inline constexpr UINT kSelectModeByEntity = 139;
inline constexpr UINT kSelectCount = 140;
inline constexpr UINT kBadLayerName = 141;

// The grade calculator and the layer list.
inline constexpr UINT kGradeDialog = 200;
inline constexpr UINT kLayerListDialog = 7000;

// The module's instance handle: its resources are registered under it.
HINSTANCE moduleHandle();

void registerResources(HINSTANCE instance);
void unregisterResources(HINSTANCE instance);

}  // namespace tqutilities::res
