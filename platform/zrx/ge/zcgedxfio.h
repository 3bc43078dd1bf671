#pragma once
// Filing of geometry arrays through the DXF filer: the length as group 90,
// then one group per item (40 for doubles, 90 for ints, 10 for points). A
// reader that meets another group pushes it back, records eBadDxfSequence
// with the expected code and leaves the array empty; a length larger than
// the items left in the filer is refused the same way.
#include "zrx/ge/zcgearrays.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDxfFiler;

class ZcGeDxfIO {
public:
    static Zcad::ErrorStatus outFields(ZcDbDxfFiler* filer, const ZcGeDoubleArray& value);
    static Zcad::ErrorStatus outFields(ZcDbDxfFiler* filer, const ZcGeIntArray& value);
    static Zcad::ErrorStatus outFields(ZcDbDxfFiler* filer, const ZcGePoint2dArray& value);
    static Zcad::ErrorStatus outFields(ZcDbDxfFiler* filer, const ZcGePoint3dArray& value);
    static Zcad::ErrorStatus inFields(ZcDbDxfFiler* filer, ZcGeDoubleArray& value);
    static Zcad::ErrorStatus inFields(ZcDbDxfFiler* filer, ZcGeIntArray& value);
    static Zcad::ErrorStatus inFields(ZcDbDxfFiler* filer, ZcGePoint2dArray& value);
    static Zcad::ErrorStatus inFields(ZcDbDxfFiler* filer, ZcGePoint3dArray& value);
};
