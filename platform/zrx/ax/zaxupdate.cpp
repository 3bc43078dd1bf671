/*
 * Keeps a process-wide list of notified object ids, appended to by ZcAxUpdate and exposed by
 * reference, so clearing it also empties what earlier callers hold.
 */
#include "zrx/ax/zaxupdate.h"

namespace {

std::vector<ZcDbObjectId>& axUpdates() {
    static std::vector<ZcDbObjectId> log;
    return log;
}

}  // namespace

HRESULT ZcAxUpdate(const ZcDbObjectId& objectId) {
    if (objectId.isNull()) return E_INVALIDARG;
    axUpdates().push_back(objectId);
    return S_OK;
}

namespace zrx {

const std::vector<ZcDbObjectId>& axUpdateLog() {
    return axUpdates();
}

void clearAxUpdateLog() {
    axUpdates().clear();
}

}  // namespace zrx
