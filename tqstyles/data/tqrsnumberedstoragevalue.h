#pragma once
// A record of a storage of values per numbered definition (semantic data,
// quantities: tqstdatakinds.h): the objects that carry the record's number,
// each with its value. Adding an object writes its link (unless it is there
// already) and removing one takes the link away, through the kind's manager
// with its reactor paused; an erased object's entry goes and its link stays.
#include <cstdint>
#include <map>

#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
template <class Kind>
class TqDbNumberedStorage;
template <class Kind>
class TqStNumberedDataManager;

template <class Kind>
class TqRsNumberedStorageValue : public TqRsObject {
public:
    using Value = typename Kind::Value;
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    ~TqRsNumberedStorageValue() override;

    // Version, count, then each object's soft pointer and value, in object order.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // An object erased before the drawing was saved reads back null and is
    // left out; the first value that does not read ends the read with its status.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqDbNumberedStorage<Kind>;
    friend class TqStNumberedDataManager<Kind>;

    explicit TqRsNumberedStorageValue(ZcDbObject* owner = nullptr);
    TqRsNumberedStorageValue(const TqRsNumberedStorageValue& other);
    TqRsNumberedStorageValue& operator=(const TqRsNumberedStorageValue& other);

    bool getValueByObjectId(const ZcDbObjectId& id, Value& value) const;
    // Replaces a held object's value; never adds one.
    bool setValueByObjectId(const ZcDbObjectId& id, const Value& value);
    bool isObjectExist(const ZcDbObjectId& id) const;
    int objectCount() const;
    void getObjectIdArray(ZcArray<ZcDbObjectId>& ids) const;
    typename Kind::Storage* storage() const;
    // Unless `connected`, the link is written on the object first; a link
    // that cannot be written adds nothing. The value is the definition's default.
    void appendObject(const ZcDbObjectId& id, const typename Kind::Definition* definition,
                      bool connected);
    // The link goes first; the entry only when the link went. True when the entry went.
    bool removeObject(const ZcDbObjectId& id, int number);
    // The object is being erased: its entry goes, its link stays.
    void eraseObject(const ZcDbObjectId& id);
    void removeAllObjects(int number);

    std::map<ZcDbObjectId, Value> m_values;
};
