/*
 * Asks the host for the colour variable that fits a draw type and falls back to colour 7 when it
 * can't be read.
 */
#include "tqobjects/tqobgripworlddraw.h"

#include <cmath>
#include <vector>

#include "zrx/db/zdbgripdata.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

int tqobGripColorIndex(ZcDbGripOperations::DrawType drawType) {
    const wchar_t* name = L"GRIPHOVER";
    if (drawType == ZcDbGripOperations::kWarmGrip) name = L"GRIPCOLOR";
    if (drawType == ZcDbGripOperations::kHotGrip) name = L"GRIPHOT";
    resbuf rb{};
    if (zcedGetVar(name, &rb) != RTNORM) return 7;
    // The buffer's type tells which member of the union holds the value.
    return rb.restype == RTLONG ? static_cast<int>(rb.resval.rlong) : rb.resval.rint;
}
