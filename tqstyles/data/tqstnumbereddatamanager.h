#pragma once
// The access point to data kept per numbered definition (semantic data,
// quantities: tqstdatakinds.h): finds a drawing's root of the kind, its
// registry, storage and group root, links objects to single definitions by
// number in their extended data, reads and writes their values, and drops
// an erased object's values through its object reactor. Each kind's manager
// derives from it and names its members as that kind calls them.
#include <memory>

#include "tqstyles/tqdbnumberedstorage.h"
#include "tqstyles/tqstdataobjectreactor.h"
#include "tqstyles/tqstdatareactorswitch.h"
#include "tqstyles/tqstdatarootcache.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;
class ZcDbObject;

// Drops the values of an object being erased, unless its manager paused it.
template <class Kind>
class TqStNumberedDataReactor : public TqStDataObjectReactor {
public:
    void copied(const ZcDbObject* object, const ZcDbObject* copy) override;
    void erased(const ZcDbObject* object, bool erasing = true) override;
    void modified(const ZcDbObject* object) override;
};

template <class Kind>
class TqStNumberedDataManager {
public:
    using Value = typename Kind::Value;
    using Registry = typename Kind::Registry;
    using Storage = typename Kind::Storage;
    virtual ~TqStNumberedDataManager();

    void getAllPropertyGroupArray(ZcArray<ZcDbObjectId>& groups, ZcDbDatabase* db);
    void getPropertyObjectIdArray(int number, ZcArray<ZcDbObjectId>& objects, ZcDbDatabase* db);
    void getAllObjectIdArray(ZcArray<ZcDbObjectId>& objects, ZcDbDatabase* db);

    bool objectAppendProperty(const ZcDbObjectId& object, int number, ZcDbDatabase* db);
    bool objectRemoveProperty(const ZcDbObjectId& object, int number, ZcDbDatabase* db);
    bool objectRemoveAll(const ZcDbObjectId& object, ZcDbDatabase* db);
    // The group's numbers in order, up to the first that fails.
    bool objectAppendPropertyGroup(const ZcDbObjectId& object, const ZcDbObjectId& group,
                                   ZcDbDatabase* db);
    // The values go, the link stays (the object is being erased).
    bool objectErase(const ZcDbObjectId& object);
    bool objectIsPropertyExist(const ZcDbObjectId& object, int number);
    void objectGetPropertyNumberArray(const ZcDbObjectId& object, ZcArray<int>& numbers);

    bool getValue(const ZcDbObjectId& object, const CString& name, Value& value, ZcDbDatabase* db);
    // Into the storage of the given drawing (the working one when null).
    bool setValue(const ZcDbObjectId& object, const CString& name, const Value& value, bool update,
                  ZcDbDatabase* db = nullptr);
    // An object appended to a drawing: the values its link names, with defaults.
    void fixValues(const ZcDbObject* object);
    // After a drawing is loaded: the reactor on every object with values.
    void createDataConnection();

    // Forgets the root of a drawing that goes away.
    void dropDatabase(const ZcDbDatabase* db);

    // Switches the reactor off while alive and puts back the state it found.
    class ReactorPause {
    public:
        ReactorPause();
        ReactorPause(const ReactorPause&) = delete;
        ReactorPause& operator=(const ReactorPause&) = delete;

    private:
        TqStDataReactorSwitch::Pause m_pause;
    };

protected:
    friend class TqRsNumberedStorageValue<Kind>;
    friend class TqDbNumberedStorage<Kind>;
    friend class TqStNumberedDataReactor<Kind>;

    TqStNumberedDataManager();
    // One switch for the kind, whichever manager asks.
    static TqStDataReactorSwitch& reactorSwitch();
    TqStDataObjectReactor* dataReactor() const;

    // Null when the drawing has no general tree or no root of the kind.
    ZcDbObjectId dataRoot(ZcDbDatabase* db);
    ZcDbObjectId dataRegistry(ZcDbDatabase* db);
    ZcDbObjectId dataGroupRoot(ZcDbDatabase* db);
    // The registry (its storage) open in `mode`; null when it does not
    // open. The caller closes it.
    Registry* openRegistry(ZcDb::OpenMode mode, ZcDbDatabase* db);
    Storage* storage(ZcDb::OpenMode mode, ZcDbDatabase* db);
    void allNumbers(ZcArray<int>& numbers, ZcDbDatabase* db);

    bool isConnectionExist(const ZcDbObjectId& object, int number);
    bool appendConnection(const ZcDbObjectId& object, int number, TqStDataObjectReactor* reactor);
    bool removeConnection(const ZcDbObjectId& object, int number);
    bool getConnectedNumberArray(const ZcDbObjectId& object, ZcArray<int>& numbers);

private:
    std::unique_ptr<TqStDataRootCache> m_pRoots;
    std::unique_ptr<TqStDataObjectReactor> m_pReactor;
};
