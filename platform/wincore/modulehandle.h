#pragma once
// Handles of modules already loaded in the process, found by file name
// without case, and the addresses of their exported functions. Nothing is
// loaded here: loading modules is the dynamic linker's (zrx) work.
#include "wincore/wintypes.h"

using FARPROC = void (*)();

// The program itself for a null name; otherwise the loaded module whose
// file name (with or without its extension) equals `name` without case;
// null when none is loaded. The handle is the one dlopen gives, so
// GetModuleFileNameW accepts it.
HMODULE GetModuleHandleW(const wchar_t* name);
// The address of an exported (C-linkage) symbol; null when absent.
FARPROC GetProcAddress(HMODULE module, const char* name);

#define GetModuleHandle GetModuleHandleW

// Libraries are not loaded by name: a module already in the process (loaded
// by the dynamic linker) answers its handle, anything else (the theme and
// window-manager libraries among them) answers null with ERROR_MOD_NOT_FOUND,
// which the system takes as its own fallback of running without them.
HMODULE LoadLibraryW(const wchar_t* name);
// Nothing is unloaded here; TRUE for a handle LoadLibraryW gave.
BOOL FreeLibrary(HMODULE module);
#define LoadLibrary LoadLibraryW
