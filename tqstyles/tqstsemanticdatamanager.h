#pragma once
// The one access point to semantic data: finds a drawing's semantic root,
// registry and group root, links objects to single registry properties by
// number in their extended data, reads and writes their values, copies the
// values of one object to others, and drops an erased object's values
// through an object reactor.
#include <memory>
#include <unordered_map>

#include "tqstyles/tqstglobals.h"
#include "afx/cstringarray.h"
#include "com/colevariant.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "tqstyles/tqstdataobjectreactor.h"
#include "zrx/db/zdbobjectreactor.h"
#include "zrx/rx/zcarray.h"

class ZcDbDatabase;
class ZcDbObject;
class TqDbDataPropertySet;
class TqDbSemanticStorage;
class TqStValue;
class TqStDataRootCache;

class TqStSemanticDataReactor : public TqStDataObjectReactor {
public:
    void copied(const ZcDbObject* object, const ZcDbObject* copy) override;
    void erased(const ZcDbObject* object, bool erasing = true) override;
    void modified(const ZcDbObject* object) override;
};

class TqStSemanticDataManager {
public:
    static TqStSemanticDataManager* instance();
    virtual ~TqStSemanticDataManager();

    // Null when the drawing has no general tree or no semantic root.
    ZcDbObjectId semanticDataRoot(ZcDbDatabase* db);
    ZcDbObjectId semanticDataRegistry(ZcDbDatabase* db);
    ZcDbObjectId semanticDataGroupRoot(ZcDbDatabase* db);

    void getAllPropertyNumberArray(ZcArray<int>& numbers, ZcDbDatabase* db);
    // -1 for every kind.
    void getAllPropertyNameArray(CStringArray& names, int type, ZcDbDatabase* db);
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

    bool getValue(const ZcDbObjectId& object, const CString& name, COleVariant& value,
                  ZcDbDatabase* db);
    // In the given drawing's storage (the working drawing's when null).
    bool setValue(const ZcDbObjectId& object, const CString& name, const COleVariant& value,
                  bool update, ZcDbDatabase* db = nullptr);
    // A Boolean value as the property's yes/no caption.
    bool getValueForCaption(const ZcDbObjectId& object, const CString& name, COleVariant& value,
                            ZcDbDatabase* db);
    // "SD:<name>": a new typed value the caller owns.
    bool getPropertyTqStValue(const CString& name, TqStValue*& value, ZcDbDatabase* db);
    // An object appended to a drawing: the values its link names, with defaults.
    void fixValues(const ZcDbObject* object);
    void copyValuesFrom(const ZcDbObjectId& object);
    bool pasteValuesTo(const ZcArray<ZcDbObjectId>& objects);
    // After a drawing is loaded: the reactor on every object with values.
    void createDataConnection();

    // Forgets the roots of a drawing that goes away.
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
    static bool isSemanticDataReactorActive();

protected:
    friend class TqRsSemanticStorageValue;
    friend class TqStSemanticDataReactor;

    TqStSemanticDataManager();
    static void setSemanticDataReactorActive(bool active);
    TqStDataObjectReactor* semanticDataReactor() const;

    TqDbDataPropertySet* propertySet(ZcDb::OpenMode mode, ZcDbDatabase* db);
    TqDbSemanticStorage* storage(ZcDb::OpenMode mode, ZcDbDatabase* db);

    bool semanticIsConnectionExist(const ZcDbObjectId& object, int number);
    bool semanticAppendConnection(const ZcDbObjectId& object, int number,
                                  TqStDataObjectReactor* reactor);
    bool semanticRemoveConnection(const ZcDbObjectId& object, int number);
    bool semanticGetConnectedNumberArray(const ZcDbObjectId& object, ZcArray<int>& numbers);

private:
    std::unique_ptr<TqStDataRootCache> m_pRoots;
    TqStSemanticDataReactor* m_pReactor = nullptr;
    ZcDbObjectId m_copySource;
};
