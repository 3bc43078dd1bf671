#pragma once
// The editor's view of the host's settings: its current colour settings and
// its support-file search.
#include <cstddef>

#include "wincore/wintypes.h"
#include "zrx/rx/zrxobject.h"

// The host's display colours (0x00BBGGRR); the first is the drawing area's
// background.
struct ZcColorSettings {
    DWORD dwGfxModelBkColor = 0;
    DWORD dwGfxLayoutBkColor = 0xFFFFFF;
    DWORD dwParallelBkColor = 0;
    DWORD dwModelCrossHairColor = 0xFFFFFF;
    DWORD dwLayoutCrossHairColor = 0;
    DWORD dwTextForeColor = 0;
    DWORD dwTextBkColor = 0xFFFFFF;
};

// False (and nothing written) while the host has no colour settings or for
// a null argument.
bool zcedGetCurrentColors(ZcColorSettings* settings);
// Sets the host's colour settings (tests and the host program); null removes them.
void zcedSetCurrentColors(const ZcColorSettings* settings);

// Finds a support file through the host application services: the full path
// into `result` (cut to `length` characters with its terminator) and RTNORM,
// else RTERROR with an empty result.
int zcedFindFile(const ZCHAR* fileName, ZCHAR* result, std::size_t length);
