#pragma once
// The one access point to object data: finds a drawing's property sets under
// its object-data root, links objects to whole sets by handle in their
// extended data, keeps their values in the sets' storages and drops an
// erased object's values through an object reactor. Calls that name the
// semantic registry as the set are passed on to the semantic data manager.
#include <memory>
#include <unordered_map>

#include "com/colevariant.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "tqstyles/tqstdataobjectreactor.h"
#include "zrx/db/zdbobjectreactor.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;
class ZcDbObject;
class TqDbDataStorage;
class TqStValue;
class TqStDataRootCache;

class TqStObjectDataReactor : public TqStDataObjectReactor {
public:
    void copied(const ZcDbObject* object, const ZcDbObject* copy) override;
    void erased(const ZcDbObject* object, bool erasing = true) override;
    void modified(const ZcDbObject* object) override;
};

class TqStObjectDataManager {
public:
    static TqStObjectDataManager* instance();
    virtual ~TqStObjectDataManager();

    // Null when the drawing has no general tree or no object-data root.
    ZcDbObjectId objectDataRoot(ZcDbDatabase* db);
    void getAllPropertySetArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db);
    ZcDbObjectId propertySetIdByName(const CString& name, ZcDbDatabase* db);

    // True also when linked before; the values then stay.
    bool objectAppendPropertySet(const ZcDbObjectId& object, const ZcDbObjectId& set);
    bool objectRemovePropertySet(const ZcDbObjectId& object, const ZcDbObjectId& set);
    bool objectClearDataPropertySet(const ZcDbObjectId& object, const ZcDbObjectId& set);
    // The values go, the link stays.
    bool objectErased(const ZcDbObjectId& object, const ZcDbObjectId& set);
    bool objectIsPropertySetExist(const ZcDbObjectId& object, const ZcDbObjectId& set);
    void objectGetPropertySetArray(const ZcDbObjectId& object, ZcDbObjectIdArray& sets);

    bool getValue(const ZcDbObjectId& object, const ZcDbObjectId& set, const CString& name,
                  COleVariant& value);
    bool setValue(const ZcDbObjectId& object, const ZcDbObjectId& set, const CString& name,
                  const COleVariant& value, bool update);
    void fixValues(const ZcDbObject* object);
    // An empty name copies every property; `to` must carry the set already.
    bool copyValue(const ZcDbObjectId& from, const ZcDbObjectId& to, const ZcDbObjectId& set,
                   const CString& name, bool update);
    bool getValueForCaption(const ZcDbObjectId& object, const ZcDbObjectId& set,
                            const CString& name, COleVariant& value);
    // "OD:<set>:<property>": a new typed value the caller owns.
    bool getPropertyTqStValue(const CString& name, TqStValue*& value);
    // -1 when the set does not open or lacks the property.
    int propertyType(const ZcDbObjectId& set, const CString& name);
    bool convertValueNameToGuid(const ZcDbObjectId& set, const CString& name, CString& guid);
    // After a drawing is loaded: the reactor on every object with values.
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
    static bool isObjectDataReactorActive();

protected:
    friend class TqStObjectDataReactor;

    TqStObjectDataManager();
    static void setObjectDataReactorActive(bool active);
    ZcDbObjectReactor* objectDataReactor() const;
    TqDbDataStorage* storageByPropertySetId(const ZcDbObjectId& set, ZcDb::OpenMode mode);

private:
    std::unique_ptr<TqStDataRootCache> m_pRoots;
    bool isSemanticRegistry(const ZcDbObjectId& set);
    TqStObjectDataReactor* m_pReactor = nullptr;
};
