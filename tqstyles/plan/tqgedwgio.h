#pragma once
// Filing of identifiers and typed values with the host's DWG filer: a GUID
// as its four groups, a variant as its type code and value. The answers are
// always success: the filer keeps its own status.
#include "com/colevariant.h"
#include "wincore/wintypes.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;

class TqGeDwgIO {
public:
    // Unsigned 32-bit, 16-bit, 16-bit, then the last eight bytes in order.
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const GUID& guid);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, GUID& guid);
    // The low byte of the type, then by type: 2 (16-bit integer) as a
    // Boolean of its low byte, read back as 0 or 1; 3 as a 32-bit integer;
    // 5 as a double; 8 as a text. Any other type files only its code and is
    // left as it was on reading.
    static Zcad::ErrorStatus outFields(ZcDbDwgFiler* filer, const COleVariant& value);
    static Zcad::ErrorStatus inFields(ZcDbDwgFiler* filer, COleVariant& value);

private:
    TqGeDwgIO();
    ~TqGeDwgIO();
};
