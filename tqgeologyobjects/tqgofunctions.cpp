#include "tqgeologyobjects/tqgofunctions.h"

#include <memory>

#include "tqutilities/tqutselection.h"
#include "zrx/ed.h"

ZcDbObjectIdArray selectGeologyByDxf(const wchar_t* dxfName) {
    ZcDbObjectIdArray ids;
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, dxfName, 0), zcutRelRb);
    if (!filter) return ids;
    ads_name selection = {0, 0};
    const int status = zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection);
    // The whole-drawing selection must not leave a pick-first set behind.
    zcedSSSetFirst(nullptr, nullptr);
    if (status != RTNORM) return ids;
    tqdbAdsNameToObjectId(selection, ids);
    zcedSSFree(selection);
    return ids;
}
