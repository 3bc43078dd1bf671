#pragma once
// One code chosen for a corridor surface description: the code of a point
// or a link and the kind of element it names, with two switches the calling
// modules set and read. Held by value and filed inside its owner's record,
// whose version guards it: it has none of its own.
#include <cstdint>

#include "wincore/cstring.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;

class TqCrSelectedCode {
public:
    TqCrSelectedCode();
    TqCrSelectedCode(const TqCrSelectedCode& other);
    // All five members, the unfiled extra value included.
    TqCrSelectedCode& operator=(const TqCrSelectedCode& other);
    ~TqCrSelectedCode();

    // The filer's status; a failing read leaves the record as it was.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    CString code;
    bool firstSwitch = false;
    bool secondSwitch = false;
    // 0 a point code, 1 a link code; other values are kept as they are.
    std::int32_t codeKind = 0;
    // Copied with the record, never filed.
    std::int32_t extraValue = 0;
};
