#include "hostroaddrawing.h"

#include <cstdio>
#include <memory>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// Calls `visit` with every entity of model space open for read.
template <class Visit>
void forEachInModelSpace(ZcDbDatabase* db, Visit visit) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return;
    ZcDbBlockTableRecordIterator* raw = nullptr;
    if (ms->newIterator(raw) != Zcad::eOk || !raw) return;
    std::unique_ptr<ZcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
        ZcDbEntity* entity = nullptr;
        if (it->getEntity(entity, ZcDb::kForRead) != Zcad::eOk) continue;
        visit(entity);
        entity->close();
    }
}

}  // namespace

bool sameName(const std::wstring& a, const std::wstring& b) {
    return CString(a.c_str()).CompareNoCase(b.c_str()) == 0;
}

bool wordIs(const std::wstring& word, std::initializer_list<const wchar_t*> names) {
    const std::wstring upper = wc::toUpper(word);
    for (const wchar_t* name : names)
        if (upper == name) return true;
    return false;
}

ZcDbObjectId findAlignment(ZcDbDatabase* db, const std::wstring& name) {
    ZcDbObjectId found;
    forEachInModelSpace(db, [&](ZcDbEntity* e) {
        const TqDbAlignment* a = TqDbAlignment::cast(e);
        if (found.isNull() && a && sameName(a->name().GetString(), name)) found = e->objectId();
    });
    return found;
}

std::vector<ZcDbObjectId> profilesOf(ZcDbDatabase* db, const ZcDbObjectId& alignment) {
    std::vector<ZcDbObjectId> found;
    forEachInModelSpace(db, [&](ZcDbEntity* e) {
        const TqDbProfile* p = TqDbProfile::cast(e);
        if (p && p->alignmentId() == alignment) found.push_back(e->objectId());
    });
    return found;
}

ZcDbObjectId findProfile(ZcDbDatabase* db, const ZcDbObjectId& alignment,
                         const std::wstring& name) {
    for (const ZcDbObjectId& id : profilesOf(db, alignment)) {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        if (p.openStatus() == Zcad::eOk && sameName(p->name().GetString(), name)) return id;
    }
    return ZcDbObjectId::kNull;
}

std::vector<ZcDbObjectId> entitiesOnLayer(ZcDbDatabase* db, const std::wstring& layer) {
    std::vector<ZcDbObjectId> ids;
    forEachInModelSpace(db, [&](ZcDbEntity* e) {
        if (sameName(e->layer(), layer)) ids.push_back(e->objectId());
    });
    return ids;
}

ZcDbObjectId addToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity) {
    entity->setDatabaseDefaults(db);
    ZcDbObjectId id;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(id, entity) != Zcad::eOk) {
        delete entity;
        return ZcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

void eraseAll(const std::vector<ZcDbObjectId>& ids) {
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        ZcDbObjectPointer<ZcDbEntity> e(*it, ZcDb::kForWrite);
        if (e.openStatus() == Zcad::eOk) e->erase();
    }
}

std::wstring fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // "-0.000" reads as a sign that is not there.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return wc::fromUtf8(s);
}

}  // namespace dozuv::road
