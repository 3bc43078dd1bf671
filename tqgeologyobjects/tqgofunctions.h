#pragma once
// The geology module's helpers over the host's drawing.
#include "zrx/db/zdbarrays.h"

// Every entity of the current drawing with the DXF name, in all spaces, in
// the host's selection order; empty when nothing is found.
ZcDbObjectIdArray selectGeologyByDxf(const wchar_t* dxfName);
