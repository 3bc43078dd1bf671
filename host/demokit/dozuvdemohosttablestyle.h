#pragma once
// A host table style for the demonstrations' report tables: texts of a size
// that reads at the report table styles' default row heights.
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtablestyle.h"

namespace dozuv {

// The drawing's host table style of the name, made when it has none; the
// null id when the drawing's table styles cannot take it.
inline ZcDbObjectId demoHostTableStyle(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
    ZcDbDictionary* hostStyles = nullptr;
    if (named.openStatus() != Zcad::eOk ||
        named->getAt(L"ACAD_TABLESTYLE", hostStyles, ZcDb::kForWrite) != Zcad::eOk)
        return ZcDbObjectId();
    ZcDbObjectId id;
    if (hostStyles->getAt(name, id) != Zcad::eOk) {
        auto* host = new ZcDbTableStyle();
        host->setName(name);
        host->setTextHeight(4.0, L"_TITLE");
        host->setTextHeight(3.0, L"_HEADER");
        host->setTextHeight(3.0, L"_DATA");
        for (const wchar_t* cell : {L"_TITLE", L"_HEADER", L"_DATA"}) {
            host->setTextStyle(db->textstyle(), cell);
            host->setMargin(ZcDb::kCellMarginLeft | ZcDb::kCellMarginRight, 1.0, cell);
        }
        if (hostStyles->setAt(name, host, id) == Zcad::eOk) {
            host->close();
        } else {
            delete host;
            id = ZcDbObjectId();
        }
    }
    hostStyles->close();
    return id;
}

}  // namespace dozuv
