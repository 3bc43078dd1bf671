/*
 * Carries a grip's dimension with its flags and callbacks; the dimension is owned, while the
 * application data is only pointed to.
 */
#include "zrx/ed/zdbdimdata.h"

#include "zrx/ed/zdbdimension.h"

ZcDbDimData::ZcDbDimData(ZcDbDimension* dim, DimDataSetValueFuncPtr setValue, unsigned bitFlags,
                         void* appData, DimDataSetCustomStringFuncPtr setCustomString)
    : m_dim(dim),
      m_flags(bitFlags),
      m_appData(appData),
      m_setValue(setValue),
      m_setString(setCustomString) {}

ZcDbDimData::~ZcDbDimData() {
    delete m_dim;
}

// The dimension is cloned so that each object deletes its own; the application data pointer is
// shared.
ZcDbDimData::ZcDbDimData(const ZcDbDimData& o)
    : m_dim(o.m_dim ? static_cast<ZcDbDimension*>(o.m_dim->clone()) : nullptr),
      m_owner(o.m_owner),
      m_flags(o.m_flags),
      m_appData(o.m_appData),
      m_setValue(o.m_setValue),
      m_setString(o.m_setString) {}

ZcDbDimData& ZcDbDimData::operator=(const ZcDbDimData& o) {
    if (this == &o) return *this;
    ZcDbDimData copy(o);
    // The old dimension passes to `copy`, which deletes it on return.
    std::swap(m_dim, copy.m_dim);
    m_owner = o.m_owner;
    m_flags = o.m_flags;
    m_appData = o.m_appData;
    m_setValue = o.m_setValue;
    m_setString = o.m_setString;
    return *this;
}

Zcad::ErrorStatus ZcDbDimData::setDimension(ZcDbDimension* dim) {
    // Setting the dimension already held must not delete it.
    if (dim != m_dim) delete m_dim;
    m_dim = dim;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDimData::applyValue(ZcDbEntity* entity, double value,
                                          const ZcGeVector3d& offset, ZcGeVector3d& result) {
    // A refusal leaves `result` untouched.
    if (!isDimEditable() || !m_setValue || !entity) return Zcad::eNotApplicable;
    result = m_setValue(this, entity, value, offset);
    return Zcad::eOk;
}
