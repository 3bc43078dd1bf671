/*
 * Callback interface for watching one object: each notification has an empty default body, so a
 * subclass overrides just the events it needs.
 */
#pragma once
// A transient reactor on one object: told of its changes while it lives.
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxobject.h"

class ZcDbObject;

class ZcDbObjectReactor : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbObjectReactor);
    ~ZcDbObjectReactor() override = default;

    virtual void cancelled(const ZcDbObject* dbObj) {}
    virtual void copied(const ZcDbObject* dbObj, const ZcDbObject* newObj) {}
    // The flag tells the two directions apart: true for an erase, false for an unerase.
    virtual void erased(const ZcDbObject* dbObj, bool erasing = true) {}
    virtual void goodbye(const ZcDbObject* dbObj) {}
    virtual void openedForModify(const ZcDbObject* dbObj) {}
    virtual void modified(const ZcDbObject* dbObj) {}
    virtual void modifyUndone(const ZcDbObject* dbObj) {}
    virtual void modifiedXData(const ZcDbObject* dbObj) {}
    virtual void unappended(const ZcDbObject* dbObj) {}
    virtual void reappended(const ZcDbObject* dbObj) {}
    // Passes an id, not a pointer, as the object is already closed.
    virtual void objectClosed(const ZcDbObjectId objId) {}
};
