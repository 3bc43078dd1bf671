#pragma once
// The host's named arrays of geometry values.
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

using ZcGePoint2dArray = ZcArray<ZcGePoint2d>;
using ZcGePoint3dArray = ZcArray<ZcGePoint3d>;
using ZcGeVector2dArray = ZcArray<ZcGeVector2d>;
using ZcGeVector3dArray = ZcArray<ZcGeVector3d>;
using ZcGeDoubleArray = ZcArray<double>;
using ZcGeIntArray = ZcArray<int>;
using ZcGeVoidPointerArray = ZcArray<void*>;
