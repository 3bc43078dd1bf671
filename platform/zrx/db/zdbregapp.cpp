/*
 * Adds an application name to a drawing's table unless it is there already. The name is checked
 * first, and the table is opened for write only when a record has to be added.
 */
#include "zrx/db/zdbregapp.h"

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbregapptable.h"
#include "zrx/db/zdbregapptablerecord.h"
#include "zrx/db/zdbresbuf.h"

Zcad::ErrorStatus zcdbRegApp(ZcDbDatabase* db, const ZCHAR* appName) {
    if (!db) return Zcad::eNoDatabase;
    Zcad::ErrorStatus es = zcdbSNValidStatus(appName, false);
    if (es != Zcad::eOk) return es;
    if (db->isRegAppRegistered(appName)) return Zcad::eOk;
    ZcDbRegAppTable* table = nullptr;
    if ((es = db->getRegAppTable(table, ZcDb::kForWrite)) != Zcad::eOk) return es;
    auto* rec = new ZcDbRegAppTableRecord();
    rec->setName(appName);
    // Once add succeeds the record is only closed here; after a failure it still belongs to this
    // function and is deleted.
    es = table->add(rec);
    if (es == Zcad::eOk)
        rec->close();
    else
        delete rec;
    table->close();
    return es;
}

int zcdbRegApp(const ZCHAR* appName) {
    return zcdbRegApp(zcdbHostApplicationServices()->workingDatabase(), appName) == Zcad::eOk
               ? RTNORM
               : RTERROR;
}
