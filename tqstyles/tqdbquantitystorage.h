#pragma once
// The quantities drawing objects carry: for every definition number of the
// drawing's quantity registry, the objects that carry that quantity, each
// with its own value. The registry owns the storage; the link on each object
// (which numbers it carries) is written and removed through the quantity
// data manager, and the registry's list of referencing entities is kept
// equal to the objects that carry at least one quantity.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>
#include <map>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqdbstorage.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/rx/zcarray.h"

class TqDbQuantityStorage;
class TqDbQuantityDataRegistry;
class TqRsQuantityDefinition;

class TqRsQuantityStorageValue : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    ~TqRsQuantityStorageValue() override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqDbQuantityStorage;
    friend class TqStQuantityDataManager;

    explicit TqRsQuantityStorageValue(ZcDbObject* owner = nullptr);
    TqRsQuantityStorageValue(const TqRsQuantityStorageValue& other);
    TqRsQuantityStorageValue& operator=(const TqRsQuantityStorageValue& other);

    bool getValueByObjectId(const ZcDbObjectId& id, TqRsQuantityValue& value) const;
    // Replaces a held object's value; never adds one.
    bool setValueByObjectId(const ZcDbObjectId& id, const TqRsQuantityValue& value);
    bool isObjectExist(const ZcDbObjectId& id) const;
    int objectCount() const;
    void getObjectIdArray(ZcArray<ZcDbObjectId>& ids) const;
    TqDbQuantityStorage* storage() const;
    // Unless `connected`, the link is written on the object first; a link
    // that cannot be written adds nothing. The value is the definition's default.
    void appendObject(const ZcDbObjectId& id, const TqRsQuantityDefinition* definition,
                      bool connected);
    // The link goes first; the entry only when the link went. True when the entry went.
    bool removeObject(const ZcDbObjectId& id, int number);
    // The object is being erased: its entry goes, its link stays.
    void eraseObject(const ZcDbObjectId& id);
    void removeAllObjects(int number);

    std::map<ZcDbObjectId, TqRsQuantityValue> m_values;
};

class TqDbQuantityStorage : public TqDbStorage {
public:
    TQBS_DECLARE_RX_CLASS(TqDbQuantityStorage, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbQuantityStorage();
    // The records are copied, not shared: each copy owns its own.
    TqDbQuantityStorage(const TqDbQuantityStorage& other);
    TqDbQuantityStorage& operator=(const TqDbQuantityStorage& other);
    ~TqDbQuantityStorage() override;

    // False without a record of the number or when the registry does not
    // open; an object already held changes nothing.
    bool appendObject(const ZcDbObjectId& id, int number, bool connected);
    // False when the record does not hold the object, and when the object's
    // link could not be changed (the entry then stays).
    bool removeObject(const ZcDbObjectId& id, int number);
    bool eraseObject(const ZcDbObjectId& id);
    // By definition name, any case.
    bool getValue(const ZcDbObjectId& id, const CString& name, TqRsQuantityValue& value) const;
    bool getValue(const ZcDbObjectId& id, int number, TqRsQuantityValue& value) const;
    // False for an unknown name or an object the definition's record does
    // not hold (objects are not added here).
    bool setValue(const ZcDbObjectId& id, const CString& name, const TqRsQuantityValue& value);
    // A number without a record leaves `ids` as it is.
    void getObjectIdArray(int number, ZcDbObjectIdArray& ids) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    friend class TqStQuantityDataManager;
    friend class TqDbQuantityDataRegistry;
    friend class TqRsQuantityDefinition;
    friend class TqRsQuantityValue;

    TqDbQuantityDataRegistry* quantityRegistry(ZcDb::OpenMode mode) const;
    void clearStorage();
    TqRsQuantityStorageValue* quantityValue(int number) const;
    int referenceCount(const ZcDbObjectId& id) const;
    int referenceCount(int number) const;
    using TqDbStorage::updateStorage;
    void updateStorage(TqDbQuantityDataRegistry* registry);
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    void copyRecords(const TqDbQuantityStorage& other);

    std::map<int, TqRsQuantityStorageValue*> m_values;
};
