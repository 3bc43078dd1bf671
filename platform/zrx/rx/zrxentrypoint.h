#pragma once
// What a module exports to the host: its entry point and the interface version
// it was built for.
#include "wincore/wintypes.h"

namespace ZcRx {
enum AppMsgCode : int {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
    kSuspendMsg = 16,
};
enum AppRetCode : int { kRetOK = 0, kRetError = 3 };
}  // namespace ZcRx

// The host interface version modules are built for; the linker refuses others.
constexpr int ZCRX_API_VERSION = 23;

#define ZCRX_EXPORT extern "C" __attribute__((visibility("default")))

// Every module defines these two.
using ZcRxEntryPointFn = ZcRx::AppRetCode (*)(ZcRx::AppMsgCode, void*);
using ZcRxApiVersionFn = int (*)();

#define ZCRX_DEFINE_API_VERSION()         \
    ZCRX_EXPORT int zcrxGetApiVersion() { \
        return ZCRX_API_VERSION;          \
    }
