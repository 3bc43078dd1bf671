#pragma once
// A criterion of a material: named data items, each naming a source of the
// material's boundaries (a corridor surface, a cross section of the sample
// line or a code of corridor shapes) and whether it bounds the material
// from above or from below. Owned and filed by its material.
#include <cstdint>
#include <vector>

#include "tqobjects/tqrsobject.h"
#include "tqvolumeobjects/tqvlglobals.h"
#include "wincore/cstring.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqRsVolumeMaterial;
class ZcDbDwgFiler;

class TqRsVolumeMaterialCriteria : public TqRsObject {
public:
    using DataType = TqVl::DataType;
    using enum TqVl::DataType;

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The last suffix " (n)" addData tries for a value taken in its type.
    static constexpr int kLastDataSuffix = 9998;

    // One data item; a value type, copied freely.
    struct Data {
        CString value;
        std::int32_t type = kDataSurface;
        // Non-zero: bounds the material from above; zero: from below.
        std::int32_t upper = 0;
    };

    TqRsVolumeMaterialCriteria();
    // A copy keeps the source's owner material until it is rebound.
    TqRsVolumeMaterialCriteria(const TqRsVolumeMaterialCriteria& other);
    TqRsVolumeMaterialCriteria& operator=(const TqRsVolumeMaterialCriteria& other);
    ~TqRsVolumeMaterialCriteria() override;

    CString name() const;
    void setName(const CString& name);

    int dataCount() const;
    // Appends the item, its value made free among the items of its type with
    // " (n)", n from 1 to 9998; its index, or -1 when no suffix is free or
    // the material pairs its boundaries and the criterion holds two items.
    int addData(const Data& data);
    // A copy of the item; an empty item for an index outside the list.
    Data dataAt(int index) const;
    // A copy of the first item of the value (letter case counts) and the
    // type; an empty item when none matches. kDataAny on either side
    // matches every type.
    Data dataAt(const CString& value, int type) const;
    // Replaces the item; nothing for an index outside the list.
    void setDataAt(int index, const Data& data);
    bool dataContains(const CString& value, int type) const;
    // Removes the first matching item; false when none matches.
    bool removeData(const CString& value, int type);
    // Removes the item when the index is in the list; true in every case.
    bool removeData(int index);
    // Replaces the item's value; nothing for an index outside the list.
    void renameDataValue(int index, const CString& value);
    // Replaces the value of the first matching item; false when none does.
    bool renameDataValue(const CString& oldValue, const CString& newValue, int type);

    // With setOwner the owner object becomes the material's owner too.
    void setOwnerVolumeMaterial(TqRsVolumeMaterial* material, bool setOwner);
    TqRsVolumeMaterial* volumeMaterial() const;

    // The record: its version, name and items. Reading answers the status
    // of the version read when that fails, the filer's status otherwise.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;

private:
    // The index of the first item matching value and type; -1 when none.
    int findData(const CString& value, int type) const;

    CString m_name;
    TqRsVolumeMaterial* m_pVolumeMaterial = nullptr;
    std::vector<Data> m_data;
};
