#include "tqstyles/tqdbstylecopyhelper.h"

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbStyleCopyHelper, L"AcDbObject", 1, L"TQDBSTYLECOPYHELPER",
                     {L"TqStyles", L"Помощник копирования стилей", L"\t\t\t\t\t\t"})

TqDbStyleCopyHelper::TqDbStyleCopyHelper() = default;
TqDbStyleCopyHelper::~TqDbStyleCopyHelper() = default;

const ZcDbObjectIdArray& TqDbStyleCopyHelper::ids() const {
    assertReadEnabled();
    return m_ids;
}

void TqDbStyleCopyHelper::setIds(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled();
    m_ids = ids;
}

Zcad::ErrorStatus TqDbStyleCopyHelper::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(static_cast<std::int32_t>(m_ids.length()));
    for (const ZcDbObjectId& id : m_ids) filer->writeHardPointerId(id);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbStyleCopyHelper::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    std::int32_t count = 0;
    if ((es = filer->readInt32(&count)) != Zcad::eOk) return es;
    // Ids are read one by one until the count or the filer's first error:
    // the count is the file's word, not a size to trust, and the list
    // changes only when the whole record reads.
    ZcDbObjectIdArray ids;
    for (std::int32_t i = 0; i < count; ++i) {
        ZcDbHardPointerId id;
        if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
        ids.append(id);
    }
    m_ids = ids;
    return filer->filerStatus();
}
