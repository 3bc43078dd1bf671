#pragma once
// The one home of the data managers' object reactors. A reactor put on an
// object through it remembers the object and takes itself off every object
// still there when it goes: a drawing that outlives a manager (closed after
// the module unloaded, or at the end of the process) then calls nothing that
// no longer exists. A module's own data manager derives its reactor from it.
#include <set>

#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbobjectreactor.h"
#include "zrx/rx/zcarray.h"

class ZcDbObject;

class TqStDataObjectReactor : public ZcDbObjectReactor {
public:
    TqStDataObjectReactor();
    // Off every object it is still on.
    ~TqStDataObjectReactor() override;
    TqStDataObjectReactor(const TqStDataObjectReactor&) = delete;
    TqStDataObjectReactor& operator=(const TqStDataObjectReactor&) = delete;

    // On an open object of a drawing; an object without an id (not in a
    // drawing) gets nothing, since it could not be found again to leave it.
    bool attach(const ZcDbObject* object);
    // On the object, opened for read (erased ones too); false when it does not open.
    bool attach(const ZcDbObjectId& id);
    // On every object that opens.
    void attach(const ZcArray<ZcDbObjectId>& ids);
    // Off the object; nothing when it was not on it.
    void detach(const ZcDbObjectId& id);
    void detachAll();
    bool isAttached(const ZcDbObjectId& id) const;
    int attachedCount() const;

    // An object that goes away is forgotten. A derived reactor that hears
    // goodbye too calls this one.
    void goodbye(const ZcDbObject* object) override;

private:
    std::set<ZcDbObjectId> m_objects;
};
