/*
 * Implements the base of the named symbol-table records: checking a name, changing it and filing
 * it. Every change of name ends in takeName, which tells the owning table so that its look-up by
 * name stays right. setName adds the checks on the name and on duplicates in front of that;
 * setNameUnchecked and dwgInFields go straight to it.
 */
#include "zrx/db/zdbsymboltablerecord.h"

#include <cstring>
#include <cwchar>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbsymboltable.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbSymbolTableRecord, L"AcDbSymbolTableRecord", L"AcDbObject", 0, 0, 0,
                         nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbSymbolTableRecord);

Zcad::ErrorStatus zcdbSNValidStatus(const ZCHAR* name, bool pipeAllowed) {
    if (!name || !*name) return Zcad::eInvalidSymbolTableName;
    std::size_t n = std::wcslen(name);
    // Blanks around a name are kept as part of it, as the host's tables keep them.
    if (n > 255) return Zcad::eInvalidSymbolTableName;
    // Control characters, those below 0x20, are refused with the listed punctuation. A name of 255
    // characters passes and one of 256 fails.
    for (const ZCHAR* p = name; *p; ++p) {
        if (*p < 0x20 || std::wcschr(L"<>/\\\":;?*=`,", *p)) return Zcad::eInvalidSymbolTableName;
        if (*p == L'|' && !pipeAllowed) return Zcad::eInvalidSymbolTableName;
    }
    return Zcad::eOk;
}

int zcdbSNValid(const ZCHAR* name, bool pipeAllowed) {
    return zcdbSNValidStatus(name, pipeAllowed) == Zcad::eOk ? RTNORM : RTERROR;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::getName(ZCHAR*& name) const {
    assertReadEnabled();
    // The extra element holds the terminating null, which c_str() supplies to the copy.
    name = new ZCHAR[m_name.size() + 1];
    std::memcpy(name, m_name.c_str(), (m_name.size() + 1) * sizeof(ZCHAR));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::getName(const ZCHAR*& name) const {
    assertReadEnabled();
    // The pointer is into the record's own string, so it holds only until the name changes or the
    // record goes.
    name = m_name.c_str();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::setName(const ZCHAR* name) {
    // An anonymous block's "*U" is completed by its table.
    bool anonymous = name && name[0] == L'*';
    if (!anonymous) {
        Zcad::ErrorStatus es = zcdbSNValidStatus(name, true);
        if (es != Zcad::eOk) return es;
    }
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    if (database() && !ownerId().isNull()) {
        ZcDbObject* owner = database()->slotObject(ownerId().slotIndex());
        auto* table = ZcDbSymbolTable::cast(owner);
        ZcDbObjectId other;
        // Only live records count as duplicates. Finding this record itself is no clash, so a name
        // can change in case alone, as from "Walls" to "WALLS".
        if (table && table->lookUp(name, other, false) && other != objectId())
            return Zcad::eDuplicateRecordName;
    }
    assertWriteEnabled();
    takeName(name);
    return Zcad::eOk;
}

void ZcDbSymbolTableRecord::setNameUnchecked(const std::wstring& name) {
    takeName(name);
}

void ZcDbSymbolTableRecord::takeName(std::wstring name) {
    if (name == m_name) return;
    // After the swap `name` holds the old name and m_name the new one; recordRenamed needs both.
    std::swap(m_name, name);
    ZcDbDatabase* db = database();
    if (!db) return;
    // The owning table keeps its index; any other change of a name the
    // tables may hold has them index again.
    const auto* table =
        ownerId().isNull() ? nullptr : ZcDbSymbolTable::cast(db->slotObject(ownerId().slotIndex()));
    if (!table || !table->recordRenamed(objectId(), name, m_name)) db->noteSymbolNameChange();
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(m_name);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::wstring name;
    // A failed read leaves the old name in place.
    if (filer->readString(name) == Zcad::eOk) takeName(std::move(name));
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbSymbolTableRecord::dxfOutFields(ZcDbDxfFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(100, L"AcDbSymbolTableRecord");
    filer->writeString(2, m_name);
    return filer->filerStatus();
}
