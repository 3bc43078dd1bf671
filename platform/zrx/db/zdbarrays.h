#pragma once
// The host's named arrays of database values.
#include <cstdint>

#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

using ZcDbObjectIdArray = ZcArray<ZcDbObjectId>;
using ZcDbIntArray = ZcArray<int>;
using ZcDbDoubleArray = ZcArray<double>;
using ZcDbVoidPtrArray = ZcArray<void*>;
using ZcDbHandleArray = ZcArray<ZcDbHandle>;
