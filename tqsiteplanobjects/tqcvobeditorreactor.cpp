/*
 * Carries a TILEMODE change through three editor callbacks that share the current document's data:
 * the direction is stored before the change, a flag is raised on success, and the next command end
 * uses up the flag. The flag keeps the search through the whole drawing from running after every
 * command. tqcvRefreshFences() does not look at the flag, so it can also be called on its own.
 */
#include "tqsiteplanobjects/tqcvobeditorreactor.h"

#include <cstdint>
#include <memory>

#include "tqsiteplanobjects/tqcvdocdata.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ge/zcgecontext.h"

namespace {

bool isTileMode(const ZCHAR* name) {
    return name && wc::compareNoCase(name, L"TILEMODE") == 0;
}

}  // namespace

TqCvObEditorReactor::~TqCvObEditorReactor() = default;

void TqCvObEditorReactor::sysVarWillChange(const ZCHAR* varName) {
    if (!isTileMode(varName)) return;
    TqCvDocData* data = tqcvCurrentDocData();
    if (!data) return;
    // Without a readable VIEWDIR the last stored direction stays.
    resbuf value{};
    if (zcedGetVar(L"VIEWDIR", &value) != RTNORM || value.restype != RT3DPOINT) return;
    ZcGeVector3d direction(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    // Stored at unit length, so only the direction counts: a VIEWDIR of (0, 0, 5) is kept as (0,
    // 0, 1).
    direction.normalize(ZcGeContext::gTol);
    data->viewDirection = direction;
}

void TqCvObEditorReactor::sysVarChanged(const ZCHAR* varName, bool success) {
    if (!success || !isTileMode(varName)) return;
    if (TqCvDocData* data = tqcvCurrentDocData()) data->tileModeChanged = 1;
}

void TqCvObEditorReactor::commandEnded(const ZCHAR*) {
    TqCvDocData* data = tqcvCurrentDocData();
    if (!data || data->tileModeChanged != 1) return;
    tqcvRefreshFences();
    data->tileModeChanged = 0;
}

int tqcvRefreshFences() {
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, L"TQDB3DFENCE", 0),
                                                     zcutRelRb);
    if (!filter) return 0;
    ads_name selection = {0, 0};
    // "_X" searches the whole drawing without asking the user. When nothing matches the status is
    // not RTNORM, and there is no selection set to free.
    const int status = zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection);
    filter.reset();
    if (status != RTNORM) return 0;
    int marked = 0;
    std::int32_t length = 0;
    zcedSSLength(selection, &length);
    for (std::int32_t i = 0; i < length; ++i) {
        ads_name member = {0, 0};
        ZcDbObjectId id;
        if (zcedSSName(selection, i, member) != RTNORM || zcdbGetObjectId(id, member) != RTNORM)
            continue;
        ZcDbObjectPointer<ZcDbEntity> fence(id, ZcDb::kForWrite);
        if (fence.openStatus() != Zcad::eOk) continue;
        fence->recordGraphicsModified(true);
        ++marked;
    }
    // The host allows only a limited number of open selection sets, so this one has to be
    // released; the loop skips members with continue, never with a return.
    zcedSSFree(selection);
    return marked;
}
