#pragma once
// What the module's classes file alike: texts kept as CString, read through
// the filer's wide string and left unchanged when the read fails.
#include <string>

#include "wincore/cstring.h"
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

}  // namespace tqgo
