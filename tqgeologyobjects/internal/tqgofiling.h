#pragma once
// What the module's classes file alike: texts kept as CString, read through
// the filer's wide string and left unchanged when the read fails; single ids
// and id lists as hard pointers, a list read one id at a time up to the
// filer's first error so that a damaged count sizes nothing.
#include <string>

#include "tqbase/tqbsfiling.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbdwgfiler.h"

namespace tqgo {

inline Zcad::ErrorStatus readText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

inline void writeText(ZcDbDwgFiler* filer, const CString& text) {
    filer->writeString(static_cast<const wchar_t*>(text));
}

inline Zcad::ErrorStatus readHardId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbHardPointerId read;
    const Zcad::ErrorStatus es = filer->readHardPointerId(&read);
    if (es == Zcad::eOk) id = read;
    return es;
}

inline void writeHardIds(ZcDbDwgFiler* filer, const ZcDbObjectIdArray& ids) {
    tqbsWriteList(filer, ids.length(),
                  [&](int i) { filer->writeHardPointerId(ZcDbHardPointerId(ids[i])); });
}

inline Zcad::ErrorStatus readHardIds(ZcDbDwgFiler* filer, ZcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    return tqbsReadList(filer, [&] {
        ZcDbObjectId id;
        const Zcad::ErrorStatus es = readHardId(filer, id);
        if (es == Zcad::eOk) ids.append(id);
        return es;
    });
}

}  // namespace tqgo
