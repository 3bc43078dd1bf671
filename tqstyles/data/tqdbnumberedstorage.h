#pragma once
// A drawing's storage of values per numbered definition (semantic data,
// quantities: tqstdatakinds.h), owned by the kind's registry: for every
// definition number a record of the objects that carry it and their values.
// The registry's list of referencing objects is kept equal to the objects
// that carry at least one value.
#include <cstdint>
#include <map>

#include "tqstyles/tqdbstorage.h"
#include "tqstyles/tqrsnumberedstoragevalue.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

template <class Kind>
class TqDbNumberedStorage : public TqDbStorage {
public:
    using Value = typename Kind::Value;
    using Record = typename Kind::Record;
    using Registry = typename Kind::Registry;
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    ~TqDbNumberedStorage() override;

    // False without a record of the number or when the registry does not
    // open; an object already held changes nothing.
    bool appendObject(const ZcDbObjectId& id, int number, bool connected);
    // False when the record does not hold the object, and when the object's
    // link could not be changed (the entry then stays).
    bool removeObject(const ZcDbObjectId& id, int number);
    bool eraseObject(const ZcDbObjectId& id);
    // By definition name, any case.
    bool getValue(const ZcDbObjectId& id, const CString& name, Value& value) const;
    // False for an unknown name, a value the definition does not take or an
    // object the definition's record does not hold (objects are not added here).
    bool setValue(const ZcDbObjectId& id, const CString& name, const Value& value);
    // A number without a record leaves `ids` as it is.
    void getObjectIdArray(int number, ZcArray<ZcDbObjectId>& ids) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    friend class TqStNumberedDataManager<Kind>;

    TqDbNumberedStorage();
    // The records are copied, not shared: each copy owns its own.
    TqDbNumberedStorage(const TqDbNumberedStorage& other);
    TqDbNumberedStorage& operator=(const TqDbNumberedStorage& other);

    // The owner, open in `mode`; null when it does not open. The caller closes it.
    Registry* registry(ZcDb::OpenMode mode) const;
    void clearStorage();
    Record* record(int number) const;
    // The object's value in the record of `number`; false when there is none.
    bool numberValue(const ZcDbObjectId& id, int number, Value& value) const;
    int referenceCount(const ZcDbObjectId& id) const;
    int referenceCount(int number) const;
    // A record for every definition of the registry; the records of
    // definitions gone are emptied (their objects' links go) and deleted,
    // and the groups of this storage's drawing forget their numbers.
    void updateRecords(Registry* registry);

private:
    void copyRecords(const TqDbNumberedStorage& other);

    std::map<int, Record*> m_values;
};
