#pragma once
// The module's classes file their id lists as hard pointers: a count and
// the ids, read one by one up to the filer's first error (a negative count
// reads none), so that a damaged count sizes nothing.
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbdwgfiler.h"

namespace tqsc {

inline void writeHardIds(ZcDbDwgFiler* filer, const ZcDbObjectIdArray& ids) {
    tqbsWriteList(filer, ids.length(),
                  [&](int i) { filer->writeHardPointerId(ZcDbHardPointerId(ids[i])); });
}

inline Zcad::ErrorStatus readHardIds(ZcDbDwgFiler* filer, ZcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    return tqbsReadList(filer, [&] {
        ZcDbHardPointerId id;
        const Zcad::ErrorStatus es = filer->readHardPointerId(&id);
        if (es == Zcad::eOk) ids.append(id);
        return es;
    });
}

inline Zcad::ErrorStatus readHardId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbHardPointerId read;
    const Zcad::ErrorStatus es = filer->readHardPointerId(&read);
    if (es == Zcad::eOk) id = read;
    return es;
}

}  // namespace tqsc
