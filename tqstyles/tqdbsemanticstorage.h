#pragma once
// The values of the drawing's semantic properties: for every property number
// of the semantic registry, the objects that carry it and their values. The
// registry owns the storage; the link on each object (which numbers it
// carries) is written and removed through the semantic data manager.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>
#include <map>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqdbstorage.h"
#include "com/colevariant.h"
#include "zrx/rx/zcarray.h"

class TqDbSemanticStorage;
class TqDbDataPropertySet;
class TqRsDataProperty;

class TqRsSemanticStorageValue : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    ~TqRsSemanticStorageValue() override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqDbSemanticStorage;
    friend class TqStSemanticDataManager;

    explicit TqRsSemanticStorageValue(ZcDbObject* owner = nullptr);
    TqRsSemanticStorageValue(const TqRsSemanticStorageValue& other);
    TqRsSemanticStorageValue& operator=(const TqRsSemanticStorageValue& other);

    bool getValueByObjectId(const ZcDbObjectId& id, COleVariant& value) const;
    // Replaces a held object's value; never adds one.
    bool setValueByObjectId(const ZcDbObjectId& id, const COleVariant& value);
    bool isObjectExist(const ZcDbObjectId& id) const;
    int objectCount() const;
    void getObjectIdArray(ZcArray<ZcDbObjectId>& ids) const;
    TqDbSemanticStorage* storage() const;
    // Unless `connected`, the link is written on the object first; a link
    // that cannot be written adds nothing. The value is the default.
    void appendObject(const ZcDbObjectId& id, TqRsDataProperty* property, bool connected);
    // The link goes first; the entry only when the link went (false when not).
    bool removeObject(const ZcDbObjectId& id, int number);
    // The object is being erased: its entry goes, its link stays.
    void eraseObject(const ZcDbObjectId& id);
    void removeAllObjects(int number);

    std::map<ZcDbObjectId, COleVariant> m_values;
};

class TqDbSemanticStorage : public TqDbStorage {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSemanticStorage, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbSemanticStorage();
    // The records are copied, not shared: each copy owns its own.
    TqDbSemanticStorage(const TqDbSemanticStorage& other);
    TqDbSemanticStorage& operator=(const TqDbSemanticStorage& other);
    ~TqDbSemanticStorage() override;

    // False without a record of the number or when the registry does not
    // open; an object already held changes nothing.
    bool appendObject(const ZcDbObjectId& id, int number, bool connected);
    bool removeObject(const ZcDbObjectId& id, int number);
    bool eraseObject(const ZcDbObjectId& id);
    // By property name, any case.
    bool getValue(const ZcDbObjectId& id, const CString& name, COleVariant& value) const;
    // False for an unknown name, a value outside the range or an object the
    // property's record does not hold (objects are not added here).
    bool setValue(const ZcDbObjectId& id, const CString& name, const COleVariant& value);
    // A number without a record leaves `ids` as it is.
    void getObjectIdArray(int number, ZcArray<ZcDbObjectId>& ids) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    friend class TqStSemanticDataManager;
    friend class TqRsDataProperty;

    TqDbDataPropertySet* propertySet(ZcDb::OpenMode mode) const;
    void clearStorage();
    void copyRecords(const TqDbSemanticStorage& other);
    TqRsSemanticStorageValue* semanticValue(int number) const;
    int referenceCount(const ZcDbObjectId& id) const;
    int referenceCount(int number) const;
    void updateStorage(TqDbDataPropertySet* set) override;
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    std::map<int, TqRsSemanticStorageValue*> m_values;
};
