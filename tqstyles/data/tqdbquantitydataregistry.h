#pragma once
// The drawing's quantity registry: the quantity definitions objects can
// carry, numbered once and never renumbered, sorted into named categories;
// it owns the storage of the values objects carry and keeps that storage in
// step with its definitions. Its list of referencing entities holds every
// object that carries at least one quantity.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqrsquantitydefinition.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/rx/zcarray.h"

class TqDbQuantityDataRegistry : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbQuantityDataRegistry, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbQuantityDataRegistry();
    // Copies of the source's definitions, its storage id, next number and categories.
    TqDbQuantityDataRegistry(const TqDbQuantityDataRegistry& other);
    TqDbQuantityDataRegistry& operator=(const TqDbQuantityDataRegistry& other);
    ~TqDbQuantityDataRegistry() override;

    // A new definition of the name. With a registry and a name it gets a
    // free name in the registry and is appended (null when that fails);
    // otherwise the caller owns it.
    static TqRsQuantityDefinition* createQuantity(const CString& name,
                                                  TqDbQuantityDataRegistry* registry);

    int count() const;
    // False (the caller keeps the definition) for a name already used, any
    // case; else it gets the next number and this registry as its owner.
    bool append(TqRsQuantityDefinition* definition);
    TqRsQuantityDefinition* at(int index) const;
    TqRsQuantityDefinition* atName(const CString& name) const;
    TqRsQuantityDefinition* atNumber(int number) const;
    bool isExistByNumber(int number) const;
    bool isExistByName(const CString& name) const;
    bool isExistByGuid(const CString& guid) const;
    bool getGuidByName(const CString& name, CString& guid) const;
    // 0 when no definition has the name.
    int numberByName(const CString& name) const;
    bool moveDefinitionUp(int index);
    bool moveDefinitionDown(int index);
    void removeAt(int index);
    void removeAll();
    // The name itself when free, else the first free "name (n)", n up to 99999.
    CString nextName(const CString& name) const;
    CString nextCategoryName(const CString& name) const;
    int nextCategoryNumber() const;

    ZcDbObjectId storageId() const;
    // A new empty storage owned by the registry; false outside a database
    // or with a storage already.
    bool createStorage();
    // Lets the storage follow the definitions; false without a storage.
    bool updateStorage();

    int categoryCount() const;
    void categorySwap(int first, int second);
    CString categoryNameAt(int index) const;
    int categorySetNameAt(int index, const CString& name);
    int categoryNumberAt(int index) const;
    int categoryNumber(const CString& name) const;
    // "<БЕЗ КАТЕГОРИИ>" when no category has the number.
    CString categoryName(int number) const;
    int categorySetName(int number, const CString& name);
    int isCategoryEmpty(int index) const;
    // Number -1 takes the next free one; 0 for an empty or used name or a used number.
    int categoryAppend(const CString& name, int number);
    int categoryRemoveAt(int index);
    int categoryRemove(int number);
    int categoryRemove(const CString& name);
    void categoryRemoveAll();

    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    bool cleanupAfterDeepClone() override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    void copyDefinitions(const TqDbQuantityDataRegistry& other);
    void deleteDefinitions();
    // Erases the storage this registry owned (not one another registry owns) and makes a new one.
    void renewStorage(const ZcDbObjectId& ownedBefore);
    int categoryIndexOfNumber(int number) const;
    int categoryIndexOfName(const CString& name) const;

    ZcArray<TqRsQuantityDefinition*> m_definitions;
    ZcDbObjectId m_storageId;
    std::int32_t m_nNextNumber = 1;
    ZcGeIntArray m_categoryNumbers;
    ZcArray<CString> m_categoryNames;
};
