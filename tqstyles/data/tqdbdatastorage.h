#pragma once
// The values of one object-data property set for every drawing object that
// carries it: one record per object, each keyed by the properties' GUID
// texts so that renaming a property keeps its values. The set owns the
// storage; records follow the set's properties through updateStorage.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>
#include <map>
#include <vector>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqdbstorage.h"
#include "com/colevariant.h"
#include "zrx/rx/zcarray.h"

class TqDbDataStorage;
class TqDbDataPropertySet;
class TqRsDataProperty;

class TqRsDataStorageValue : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    ~TqRsDataStorageValue() override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqDbDataStorage;
    friend class TqStObjectDataManager;

    // One entry per property of the set (its default value), in its order.
    explicit TqRsDataStorageValue(TqDbDataPropertySet* set = nullptr, ZcDbObject* owner = nullptr);
    TqRsDataStorageValue(const TqRsDataStorageValue& other);
    TqRsDataStorageValue& operator=(const TqRsDataStorageValue& other);

    bool getValueByGuid(const CString& guid, COleVariant& value) const;
    // A key the record lacks is not added.
    bool setValueByGuid(const CString& guid, const COleVariant& value);
    bool isPropertyExist(const CString& guid) const;
    void getPropertyGuidArray(ZcArray<CString>& guids) const;
    TqDbDataStorage* storage() const;
    void appendProperty(TqRsDataProperty* property);
    void removeProperty(const CString& guid);

    // A value and its property's GUID text. The text is held once for all
    // records (a storage holds a record per drawing object, each with every
    // property of the set), not copied into each.
    struct Entry {
        const CString* guid;
        COleVariant value;
    };
    // The entry of `guid`, or where it would stand.
    std::vector<Entry>::iterator lowerBound(const CString& guid);
    std::vector<Entry>::const_iterator find(const CString& guid) const;
    // Sets the value of `guid`, adding the entry when missing.
    void assign(const CString& guid, const COleVariant& value);

    std::vector<Entry> m_values;  // in the order of their GUID texts
};

class TqDbDataStorage : public TqDbStorage {
public:
    TQBS_DECLARE_RX_CLASS(TqDbDataStorage, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbDataStorage();
    // The style object's part only: records are not copied.
    TqDbDataStorage(const TqDbDataStorage& other);
    TqDbDataStorage& operator=(const TqDbDataStorage& other);
    ~TqDbDataStorage() override;

    bool isObjectExist(const ZcDbObjectId& id) const;
    // A record of the set's defaults; false when the object has one or the
    // set does not open. The set lists the object among its references.
    bool appendObject(const ZcDbObjectId& id);
    // appendObject for each id with the set opened once; the number of
    // records made (none when the set does not open).
    int appendObjects(const ZcDbObjectIdArray& ids);
    bool removeObject(const ZcDbObjectId& id);
    // By property name, any case.
    bool getValue(const ZcDbObjectId& id, const CString& name, COleVariant& value) const;
    // False for an object without a record, a name the set does not hold or
    // a value outside the property's range; the value is stored as given.
    bool setValue(const ZcDbObjectId& id, const CString& name, const COleVariant& value);
    // The owning set opened in the mode (the caller closes it); null when it does not open.
    TqDbDataPropertySet* propertySet(ZcDb::OpenMode mode) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) override;

protected:
    void clearStorage();
    TqRsDataStorageValue* objectValue(const ZcDbObjectId& id) const;
    CString convertValueNameToGuid(const CString& name) const;
    bool checkValueByRange(const CString& name, const COleVariant& value) const;
    void updateStorage(TqDbDataPropertySet* set) override;
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    std::map<ZcDbObjectId, TqRsDataStorageValue*> m_values;
};
