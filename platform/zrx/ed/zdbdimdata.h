#pragma once
// Dynamic dimension data that an entity hands out for its grips: the
// dimension entity shown while a grip hovers or is dragged, its flags and
// the callback that applies a typed value to the entity.
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDimData;
class ZcDbDimension;
class ZcDbEntity;

using DimDataSetValueFuncPtr = ZcGeVector3d (*)(ZcDbDimData* dimData, ZcDbEntity* entity,
                                                double newValue, const ZcGeVector3d& offset);
using DimDataSetCustomStringFuncPtr = ZcGeVector3d (*)(ZcDbDimData* dimData, ZcDbEntity* entity,
                                                       const ZCHAR* text,
                                                       const ZcGeVector3d& offset);

class ZcDbDimData {
public:
    enum DimDataFlags : unsigned {
        kDimEditable = 0x1,
        kDimInvisible = 0x2,
        kDimFocal = 0x4,
        kDimHideIfValueIsZero = 0x8,
        kDimEmptyData = 0x10,
        kDimResultantLength = 0x20,
        kDimDeltaLength = 0x40,
        kDimResultantAngle = 0x80,
        kDimDeltaAngle = 0x100,
        kDimRadius = 0x200,
        kDimCustomValue = 0x400,
        kDimConstrain = 0x800,
        kDimCustomString = 0x1000
    };

    ZcDbDimData() = default;
    // The data owns the dimension and deletes it with itself.
    explicit ZcDbDimData(ZcDbDimension* dim, DimDataSetValueFuncPtr setValue = nullptr,
                         unsigned bitFlags = 0, void* appData = nullptr,
                         DimDataSetCustomStringFuncPtr setCustomString = nullptr);
    ~ZcDbDimData();
    // A copy holds a copy of the dimension.
    ZcDbDimData(const ZcDbDimData& other);
    ZcDbDimData& operator=(const ZcDbDimData& other);

    ZcDbDimension* dimension() const { return m_dim; }
    // Replaces (and deletes) the dimension held.
    Zcad::ErrorStatus setDimension(ZcDbDimension* dim);
    ZcDbObjectId ownerId() const { return m_owner; }
    Zcad::ErrorStatus setOwnerId(const ZcDbObjectId& id) {
        m_owner = id;
        return Zcad::eOk;
    }
    unsigned bitFlags() const { return m_flags; }
    Zcad::ErrorStatus setBitFlags(unsigned flags) {
        m_flags = flags;
        return Zcad::eOk;
    }
    bool isDimFocal() const { return m_flags & kDimFocal; }
    Zcad::ErrorStatus setDimFocal(bool on) { return setFlag(kDimFocal, on); }
    bool isDimEditable() const { return m_flags & kDimEditable; }
    Zcad::ErrorStatus setDimEditable(bool on) { return setFlag(kDimEditable, on); }
    bool isDimInvisible() const { return m_flags & kDimInvisible; }
    Zcad::ErrorStatus setDimInvisible(bool on) { return setFlag(kDimInvisible, on); }
    bool isDimHideIfValueIsZero() const { return m_flags & kDimHideIfValueIsZero; }
    Zcad::ErrorStatus setDimHideIfValueIsZero(bool on) {
        return setFlag(kDimHideIfValueIsZero, on);
    }
    bool isDimRadius() const { return m_flags & kDimRadius; }
    Zcad::ErrorStatus setDimRadius(bool on) { return setFlag(kDimRadius, on); }
    void* appData() const { return m_appData; }
    Zcad::ErrorStatus setAppData(void* appData) {
        m_appData = appData;
        return Zcad::eOk;
    }
    DimDataSetValueFuncPtr dimSetFunc() const { return m_setValue; }
    Zcad::ErrorStatus setDimSetFunc(DimDataSetValueFuncPtr f) {
        m_setValue = f;
        return Zcad::eOk;
    }
    DimDataSetCustomStringFuncPtr customStringFunc() const { return m_setString; }
    Zcad::ErrorStatus setCustomStringFunc(DimDataSetCustomStringFuncPtr f) {
        m_setString = f;
        return Zcad::eOk;
    }

    // What the editor does when the user types a value into the dimension:
    // an editable dimension with a value callback passes it on (the
    // callback answers the offset to apply); anything else refuses.
    Zcad::ErrorStatus applyValue(ZcDbEntity* entity, double value, const ZcGeVector3d& offset,
                                 ZcGeVector3d& result);

private:
    Zcad::ErrorStatus setFlag(unsigned bit, bool on) {
        m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
        return Zcad::eOk;
    }
    ZcDbDimension* m_dim = nullptr;
    ZcDbObjectId m_owner;
    unsigned m_flags = 0;
    void* m_appData = nullptr;
    DimDataSetValueFuncPtr m_setValue = nullptr;
    DimDataSetCustomStringFuncPtr m_setString = nullptr;
};
