#pragma once
// What the corridor elements share about their codes: the whole-code test
// that ignores letter case, and their filing as a count and the texts.
#include <cstdint>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx/zcarray.h"

namespace tqcr {

// Whole-code equality, letter case ignored: "bas" is not in "base".
inline bool codesHold(const ZcArray<CString>& codes, const CString& code) {
    for (const CString& held : codes)
        if (held.CompareNoCase(code) == 0) return true;
    return false;
}

inline void writeCodes(ZcDbDwgFiler* filer, const ZcArray<CString>& codes) {
    filer->writeInt32(codes.length());
    for (const CString& code : codes) filer->writeString(code.str());
}

// Appends the codes read to `codes` (the caller starts it empty); the first
// failing read's status.
inline Zcad::ErrorStatus readCodes(ZcDbDwgFiler* filer, ZcArray<CString>& codes) {
    return tqbsReadList(filer, [&] {
        std::wstring code;
        const Zcad::ErrorStatus es = filer->readString(code);
        if (es == Zcad::eOk) codes.append(CString(code));
        return es;
    });
}

}  // namespace tqcr
