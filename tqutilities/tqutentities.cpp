#include "tqutilities/tqutentities.h"

#include "zrx/db/zdbobjectpointer.h"

Zcad::ErrorStatus tqdbAppendEntity(ZcDbEntity* pEntity, int nSpace) {
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return Zcad::eNoDatabase;
    ZcDbBlockTable* table = nullptr;
    Zcad::ErrorStatus es = db->getBlockTable(table, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    ZcDbBlockTableRecord* space = nullptr;
    es = table->getAt(nSpace == 1 ? L"*Model_Space" : L"*Paper_Space", space, ZcDb::kForWrite);
    table->close();
    if (es != Zcad::eOk) return es;
    es = space->appendZcDbEntity(pEntity);
    space->close();
    if (es != Zcad::eOk) delete pEntity;
    return es;
}
