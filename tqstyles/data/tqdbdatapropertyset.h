#pragma once
// A property set: the ordered data properties users attach to drawing
// objects (an object-data set) or the drawing's list of semantic properties
// (the semantic registry), with the storage object that keeps their values
// per drawing object. The set owns its properties and its storage.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqrsdataproperty.h"
#include "zrx/rx/zcarray.h"

class TqDbDataPropertySet : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbDataPropertySet, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqDbDataPropertySet(bool semanticRegistry = false);
    // Clones of the source's properties, the same storage id, flag and next number.
    TqDbDataPropertySet(const TqDbDataPropertySet& other);
    TqDbDataPropertySet& operator=(const TqDbDataPropertySet& other);
    ~TqDbDataPropertySet() override;

    // A new property of the kind (null for a code outside 0-4). With a set
    // and a name it gets a free name in the set and is appended (null when
    // that fails); with a name alone it is named; with no name it stays unnamed.
    static TqRsDataProperty* createProperty(TqSt::DataPropertyType kind, const CString& name,
                                            TqDbDataPropertySet* set);

    int count() const;
    // False (caller keeps the property) for a name already used, any case;
    // else the property gets the next number and this set as its owner.
    bool append(TqRsDataProperty* property);
    TqRsDataProperty* at(int index) const;
    TqRsDataProperty* atName(const CString& name) const;
    TqRsDataProperty* atNumber(int number) const;
    bool isExistByNumber(int number) const;
    bool isExistByName(const CString& name) const;
    bool isExistByGuid(const CString& guid) const;
    bool movePropertyUp(int index);
    bool movePropertyDown(int index);
    // An index outside the list changes nothing.
    void removeAt(int index);
    void removeAll();
    // The name itself when free, else the first free "name (n)", n up to 99999.
    CString nextName(const CString& name) const;
    bool getGuidByName(const CString& name, CString& guid) const;
    // 0 when no property has the name.
    int numberByName(const CString& name) const;
    bool isSemanticRegistry() const;
    ZcDbObjectId storageId() const;
    // The storage of the set's kind, owned by the set; false outside a
    // database, with a storage already, or when the storage class is not loaded.
    bool createStorage();
    // Lets the storage follow the current properties; false without a storage.
    bool updateStorage();

    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    bool cleanupAfterDeepClone() override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    void copyProperties(const TqDbDataPropertySet& other);
    // Erases the storage this set owned (not one another set owns) and makes a new one.
    void renewStorage(const ZcDbObjectId& ownedBefore);

    ZcArray<TqRsDataProperty*> m_properties;
    ZcDbObjectId m_storageId;
    bool m_bSemanticRegistry = false;
    std::int32_t m_nNextNumber = 1;
};
