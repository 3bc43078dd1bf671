#pragma once
// The host's automation notification: an object was changed by code that
// bypassed the automation layer, so the automation objects that wrap it are
// told to refresh. The stand-in has no live wrappers to refresh; it checks
// the id and records each notification, for tests to read.
#include <vector>

#include "com/hresult.h"
#include "zrx/db/zdbobjectid.h"

// S_OK, or E_INVALIDARG for the null id (nothing is recorded then).
HRESULT ZcAxUpdate(const ZcDbObjectId& objectId);

namespace zrx {

// Every id notified so far, oldest first.
const std::vector<ZcDbObjectId>& axUpdateLog();
void clearAxUpdateLog();

}  // namespace zrx
