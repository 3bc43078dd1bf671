#pragma once
// A text read into a CString; the field keeps its value when the read fails.
#include <string>

#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"

namespace tqsc {

inline Zcad::ErrorStatus readText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

// A list of texts: the count, then each; read up to the filer's first error.
inline void writeTexts(ZcDbDwgFiler* filer, const ZcArray<CString>& texts) {
    filer->writeInt32(texts.length());
    for (int i = 0; i < texts.length(); ++i) filer->writeString(texts[i].GetString());
}

inline Zcad::ErrorStatus readTexts(ZcDbDwgFiler* filer, ZcArray<CString>& texts) {
    texts.setLogicalLength(0);
    std::int32_t count = 0;
    Zcad::ErrorStatus es = filer->readInt32(&count);
    if (es != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        CString text;
        if ((es = readText(filer, text)) != Zcad::eOk) return es;
        texts.append(text);
    }
    return filer->filerStatus();
}

}  // namespace tqsc
