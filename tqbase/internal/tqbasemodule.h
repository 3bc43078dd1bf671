#pragma once
// The base module's module-level state, kept by its load routine.
#include "afx/cptrlist.h"
#include "tqbase/tqbsapp.h"

class TqBsBaseApp;

namespace tqbase {

// The module's load routine, its state and the application object (null
// outside attach and detach).
TqBsModuleState& moduleState();
TqBsApp* application();
TqBsBaseApp* baseApplication();
// The module's instance: the application object's, else the module's own handle.
HINSTANCE moduleInstance();
HINSTANCE moduleHandle();

// The frame windows registered for modal scopes, and the number of open scopes.
CPtrList& frameWindows();
int& modalStateCounter();

// The name of the drawing's dictionary that holds the "Command" xrecord.
inline constexpr const wchar_t* kCommandDictionary = L"VELMORA";
inline constexpr const wchar_t* kCommandRecord = L"Command";
// An operation whose modifications are never recorded (the project opening).
inline constexpr const wchar_t* kProjectOpening = L"Открытие проекта";

}  // namespace tqbase
