#pragma once
// A reactor on a whole database: appends, changes and erasures of its
// objects and changes of its header variables.
#include "zrx/rx/zrxobject.h"

class ZcDbDatabase;
class ZcDbObject;

class ZcDbDatabaseReactor : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbDatabaseReactor);
    ~ZcDbDatabaseReactor() override = default;

    virtual void objectAppended(const ZcDbDatabase* db, const ZcDbObject* obj) {}
    virtual void objectUnAppended(const ZcDbDatabase* db, const ZcDbObject* obj) {}
    virtual void objectReAppended(const ZcDbDatabase* db, const ZcDbObject* obj) {}
    // Before the first change of an open: the object still holds its old state.
    virtual void objectOpenedForModify(const ZcDbDatabase* db, const ZcDbObject* obj) {}
    virtual void objectModified(const ZcDbDatabase* db, const ZcDbObject* obj) {}
    virtual void objectErased(const ZcDbDatabase* db, const ZcDbObject* obj, bool erased = true) {}
    virtual void headerSysVarWillChange(const ZcDbDatabase* db, const ZCHAR* name) {}
    virtual void headerSysVarChanged(const ZcDbDatabase* db, const ZCHAR* name, bool success) {}
    virtual void proxyResurrectionCompleted(const ZcDbDatabase* db, const ZCHAR* appname) {}
    virtual void goodbye(const ZcDbDatabase* db) {}
};
