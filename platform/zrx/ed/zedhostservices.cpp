/*
 * Holds one process-wide set of display colours, which the host may set, replace or remove, and
 * turns a support-file search by the host application services into a result code and a caller's
 * buffer.
 */
#include "zrx/ed/zedhostservices.h"

#include <optional>
#include <string>

#include "wincore/winuser.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbresbuf.h"

namespace {
std::optional<ZcColorSettings>& colorSettings() {
    // Starts empty, so reading the colours fails until some have been set.
    static std::optional<ZcColorSettings> settings;
    return settings;
}
}  // namespace

bool zcedGetCurrentColors(ZcColorSettings* settings) {
    if (!settings || !colorSettings()) return false;
    *settings = *colorSettings();
    return true;
}

void zcedSetCurrentColors(const ZcColorSettings* settings) {
    if (settings)
        colorSettings() = *settings;
    else
        colorSettings().reset();
}

int zcedFindFile(const ZCHAR* fileName, ZCHAR* result, std::size_t length) {
    // Emptied before the search, so a failure cannot leave old text behind. With a null buffer or
    // zero length the call merely tells whether the file is found.
    if (result && length) result[0] = 0;
    std::wstring found;
    if (zcdbHostApplicationServices()->findFile(found, fileName) != Zcad::eOk) return RTERROR;
    if (result && length) wc::copyToBuffer(result, length, found.c_str());
    return RTNORM;
}
