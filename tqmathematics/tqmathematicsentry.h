#pragma once
// The mathematics module as a library: its load routine, its class-library
// extension record and its instance handle.
#include "afx/cdynlinklibrary.h"
#include "wincore/wintypes.h"

namespace tqmath {

// Why the operating system calls a library's load routine.
enum LoadReason : DWORD {
    kProcessDetach = 0,
    kProcessAttach = 1,
    kThreadAttach = 2,
    kThreadDetach = 3,
};

// The load routine: sets up the extension record at process attach and
// releases it at process detach. Always TRUE. Runs by itself when the
// library is loaded and unloaded.
BOOL moduleLoadRoutine(HINSTANCE instance, DWORD reason);

// The module's own instance handle (what the module passes as its handle).
HINSTANCE moduleHandle();
// The instance handle kept at load: the module's resource handle for its own
// strings; null while the extension record is not set up.
HINSTANCE moduleInstance();
// The extension record and the result of its initialisation.
const AFX_EXTENSION_MODULE& extensionModule();
int extensionInitialised();

}  // namespace tqmath
