/*
 * Finds and switches the layout a drawing shows. Queries take a fresh list of the drawing's
 * layouts from its dictionary and choose from that by model flag, remembered id, tab order or
 * name. Switching stores the paper layout's id under the drawing's serial and then sets TILEMODE,
 * and later queries read both. That memory is shared by the whole process and is not kept in the
 * drawing.
 */
#include "zrx/db/zdblayoutmanager.h"

#include <map>

#include "wincore/wincore.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayout.h"
#include "zrx/db/zdbopen.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbLayoutManager, L"AcDbLayoutManager", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbLayoutManager);

namespace {

// Resolves a null argument to the working drawing; the result is still null when there are no host
// services or no working drawing, so callers must test it.
const ZcDbDatabase* orWorking(const ZcDbDatabase* db) {
    if (db) return db;
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// The paper layout last made current in each drawing, by the drawing's serial
// (a serial is never reused, so a closed drawing leaves no stale entry behind
// that another could find).
std::map<std::uint32_t, ZcDbObjectId>& currentPaperLayouts() {
    static std::map<std::uint32_t, ZcDbObjectId> layouts;
    return layouts;
}

// A copy of what the searches need, so they can run after the layout itself is closed.
struct LayoutEntry {
    ZcDbObjectId id;
    std::wstring name;
    int tab = 0;
    bool model = false;
};

std::vector<LayoutEntry> layoutsOf(const ZcDbDatabase* db) {
    std::vector<LayoutEntry> out;
    ZcDbDictionary* dict = nullptr;
    if (zcdbOpenObject(dict, db->layoutDictionaryId(), ZcDb::kForRead) != Zcad::eOk) return out;
    for (const auto& [name, id] : dict->entries()) {
        ZcDbLayout* layout = nullptr;
        // A dictionary entry that does not open as a layout is left out and does not end the
        // listing.
        if (zcdbOpenObject(layout, id, ZcDb::kForRead) != Zcad::eOk) continue;
        out.push_back({id, layout->layoutName(), layout->getTabOrder(), layout->modelType()});
        layout->close();
    }
    return out;
}

}  // namespace

Zcad::ErrorStatus ZcDbLayoutManager::getActiveLayoutName(std::wstring& name, bool allowModel,
                                                         const ZcDbDatabase* db) const {
    name.clear();
    db = orWorking(db);
    if (!db) return Zcad::eNoDatabase;
    const std::vector<LayoutEntry> layouts = layoutsOf(db);
    if (db->tilemode() && allowModel) {
        for (const LayoutEntry& e : layouts)
            if (e.model) {
                name = e.name;
                return Zcad::eOk;
            }
        return Zcad::eKeyNotFound;
    }
    // Reached in paper space, and also in model space when the caller does not accept the model
    // layout.
    auto remembered = currentPaperLayouts().find(db->serial());
    const LayoutEntry* best = nullptr;
    for (const LayoutEntry& e : layouts) {
        if (e.model) continue;
        if (remembered != currentPaperLayouts().end() && e.id == remembered->second) {
            best = &e;
            break;
        }
        // Fallback when no remembered layout is found, for instance because it has left the
        // dictionary: tabs 3, 1 and 2 give the layout with tab 1. On equal tabs the one listed
        // first stays.
        if (!best || e.tab < best->tab) best = &e;
    }
    if (!best) return Zcad::eKeyNotFound;
    name = best->name;
    return Zcad::eOk;
}

// The text lives in m_lastName of the one shared manager, so a call from elsewhere replaces it as
// well.
const ZCHAR* ZcDbLayoutManager::findActiveLayout(bool allowModel) {
    if (getActiveLayoutName(m_lastName, allowModel) != Zcad::eOk) return nullptr;
    return m_lastName.c_str();
}

// Names are compared without regard to case; a null name, no drawing or no match gives a null id.
ZcDbObjectId ZcDbLayoutManager::findLayoutNamed(const ZCHAR* name, const ZcDbDatabase* db) const {
    db = orWorking(db);
    if (!db || !name) return ZcDbObjectId();
    for (const LayoutEntry& e : layoutsOf(db))
        if (_wcsicmp(e.name.c_str(), name) == 0) return e.id;
    return ZcDbObjectId();
}

Zcad::ErrorStatus ZcDbLayoutManager::setCurrentLayoutId(ZcDbObjectId layoutId) {
    // Opened as a plain object and cast afterwards, so that a wrong type can be told apart from an
    // id that does not open.
    ZcDbObject* obj = nullptr;
    Zcad::ErrorStatus es = zcdbOpenObject(obj, layoutId, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    ZcDbLayout* layout = ZcDbLayout::cast(obj);
    if (!layout) {
        obj->close();
        return Zcad::eWrongObjectType;
    }
    // Read before the close, because modelType asserts that the layout is open for read.
    const bool model = layout->modelType();
    obj->close();
    ZcDbDatabase* db = layoutId.database();
    if (!db) return Zcad::eNoDatabase;
    // Going to model space leaves the entry alone; that is how getActiveLayoutName can still name
    // the last paper layout.
    if (!model) currentPaperLayouts()[db->serial()] = layoutId;
    return db->setTilemode(model);
}

// Passes no drawing to the search, so the name is looked up in the working drawing alone.
Zcad::ErrorStatus ZcDbLayoutManager::setCurrentLayout(const ZCHAR* name) {
    ZcDbObjectId id = findLayoutNamed(name);
    if (id.isNull()) return Zcad::eKeyNotFound;
    return setCurrentLayoutId(id);
}

// The manager is built on the first call and lives until the program ends; callers must not delete
// it.
ZcDbLayoutManager* zcdbLayoutManager() {
    static ZcDbLayoutManager manager;
    return &manager;
}
