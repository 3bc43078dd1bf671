#pragma once
// The one access point to the quantity take-off of a drawing: finds its
// quantity root, registry, storage and group root, links objects to single
// quantity definitions by number in their extended data, attaches and
// removes quantities, reads and writes the value an object carries, and
// drops an erased object's values through an object reactor.
#include <memory>
#include <unordered_map>

#include "tqstyles/tqstglobals.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "tqstyles/tqstdataobjectreactor.h"
#include "zrx/db/zdbobjectreactor.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;
class ZcDbObject;
class TqDbQuantityDataRegistry;
class TqDbQuantityStorage;
class TqRsQuantityValue;
class TqStValue;
class TqStDataRootCache;

class TqStQuantityDataReactor : public TqStDataObjectReactor {
public:
    void copied(const ZcDbObject* object, const ZcDbObject* copy) override;
    void erased(const ZcDbObject* object, bool erasing = true) override;
    void modified(const ZcDbObject* object) override;
};

class TqStQuantityDataManager {
public:
    static TqStQuantityDataManager* instance();
    virtual ~TqStQuantityDataManager();

    // Null when the drawing has no general tree or no quantity root.
    ZcDbObjectId quantityDataRoot(ZcDbDatabase* db);
    ZcDbObjectId quantityDataRegistry(ZcDbDatabase* db);
    ZcDbObjectId quantityDataGroupRoot(ZcDbDatabase* db);

    void getAllQuantityNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db);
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

    bool getValue(const ZcDbObjectId& object, const CString& name, TqRsQuantityValue& value,
                  ZcDbDatabase* db);
    bool getValue(const ZcDbObjectId& object, int number, TqRsQuantityValue& value,
                  ZcDbDatabase* db);
    bool getValueForCaption(const ZcDbObjectId& object, const CString& name,
                            TqRsQuantityValue& value, ZcDbDatabase* db);
    // Into the storage of the given drawing (the working one when null).
    bool setValue(const ZcDbObjectId& object, const CString& name, const TqRsQuantityValue& value,
                  bool update, ZcDbDatabase* db = nullptr);
    // Quantities offer labels no typed value: always false, the pointer untouched.
    bool getPropertyTqStValue(const CString& name, TqStValue*& value, ZcDbDatabase* db);
    // An object appended to a drawing: the values its link names, with defaults.
    void fixValues(const ZcDbObject* object);
    // After a drawing is loaded: the reactor on every object with quantities.
    void createDataConnection();

    // Forgets the root of a drawing that goes away.
    void dropDatabase(const ZcDbDatabase* db);

    // Switches the reactor off while alive and puts back the state it found.
    class ReactorPause {
    public:
        ReactorPause();
        ~ReactorPause();
        ReactorPause(const ReactorPause&) = delete;
        ReactorPause& operator=(const ReactorPause&) = delete;

    private:
        bool m_bWasActive;
    };
    static bool isQuantityDataReactorActive();

protected:
    friend class TqRsQuantityStorageValue;
    friend class TqRsQuantityValue;
    friend class TqStQuantityDataReactor;

    TqStQuantityDataManager();
    static void setQuantityDataReactorActive(bool active);
    TqStDataObjectReactor* quantityDataReactor() const;

    TqDbQuantityDataRegistry* registry(ZcDb::OpenMode mode, ZcDbDatabase* db);
    TqDbQuantityStorage* storage(ZcDb::OpenMode mode, ZcDbDatabase* db);

    bool quantityIsConnectionExist(const ZcDbObjectId& object, int number);
    bool quantityAppendConnection(const ZcDbObjectId& object, int number,
                                  TqStDataObjectReactor* reactor);
    bool quantityRemoveConnection(const ZcDbObjectId& object, int number);
    bool quantityGetConnectedNumberArray(const ZcDbObjectId& object, ZcArray<int>& numbers);

private:
    std::unique_ptr<TqStDataRootCache> m_pRoots;
    TqStQuantityDataReactor* m_pReactor = nullptr;
};
