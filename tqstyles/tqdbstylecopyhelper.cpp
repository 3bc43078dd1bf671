/*
 * Implements a database object that carries a list of object ids and files it in a drawing as a
 * version number, a count and that many hard pointers. dwgOutFields and dwgInFields must keep the
 * same field order, and each lets ZcDbObject file its own part first. The class descriptor in
 * gpDesc is shared by registration, isA and cast, so cast gives null until the class is
 * registered.
 */
#include "tqstyles/tqdbstylecopyhelper.h"

#include "internal/tqstclassregistration.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {
ZcRxObject* makeCopyHelper() {
    return new TqDbStyleCopyHelper();
}
}  // namespace

ZcRxClass* TqDbStyleCopyHelper::gpDesc = nullptr;

ZcRxClass* TqDbStyleCopyHelper::desc() {
    // A failed lookup leaves gpDesc null, so the next call searches again.
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbStyleCopyHelper");
    return gpDesc;
}

ZcRxClass* TqDbStyleCopyHelper::isA() const {
    return desc();
}

TqDbStyleCopyHelper* TqDbStyleCopyHelper::cast(const ZcRxObject* inPtr) {
    return inPtr && desc() && inPtr->isKindOf(desc())
               ? static_cast<TqDbStyleCopyHelper*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbStyleCopyHelper::rxInit() {
    const std::wstring app =
        tqstyles::applicationText(L"Помощник копирования стилей", L"\t\t\t\t\t\t");
    zrx::registerClassOnce(gpDesc, L"TqDbStyleCopyHelper", L"AcDbObject", 33, 55, 1,
                           &makeCopyHelper, L"TQDBSTYLECOPYHELPER", app.c_str());
}

// The host here keeps no application-name callback: the registration is the same.
void TqDbStyleCopyHelper::rxInit(const wchar_t* (*)()) {
    rxInit();
}

TqDbStyleCopyHelper::TqDbStyleCopyHelper() = default;
TqDbStyleCopyHelper::~TqDbStyleCopyHelper() = default;

// The reference is to the object's own list: it lives no longer than the object and shows what a
// later setIds stores.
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
    // The version goes ahead of the data so that a reader can reject an unknown layout before it
    // reads any of it.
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
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // A record of a newer layout is left to a proxy object instead of being read with the wrong
    // field order.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    std::int32_t count = 0;
    if ((es = filer->readInt32(&count)) != Zcad::eOk) return es;
    // Ids are read one by one until the count or the filer's first error:
    // the count is the file's word, not a size to trust, and the list
    // changes only when the whole record reads.
    ZcDbObjectIdArray ids;
    // A count of zero reads no ids and ends in an empty list.
    for (std::int32_t i = 0; i < count; ++i) {
        ZcDbHardPointerId id;
        if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
        ids.append(id);
    }
    m_ids = ids;
    return filer->filerStatus();
}
