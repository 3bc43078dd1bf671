#include "tqstyles/tqstdatarootcache.h"

#include <unordered_map>

#include "tqstyles/tqstdatalinks.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdatabasereactor.h"

// The roots found, and the watch on their drawings.
class TqStDataRootCache::Roots : public ZcDbDatabaseReactor {
public:
    ~Roots() override {
        // The drawings still open must not call a watch that is gone.
        for (const auto& entry : m_ids) entry.first->removeReactor(this);
    }
    void goodbye(const ZcDbDatabase* db) override {
        // The drawing is telling its reactors goodbye: it forgets this one itself.
        m_ids.erase(db);
    }

    std::unordered_map<const ZcDbDatabase*, ZcDbObjectId> m_ids;
    CString m_generalKey;
};

TqStDataRootCache::TqStDataRootCache(const CString& generalKey) : m_roots(new Roots()) {
    m_roots->m_generalKey = generalKey;
}

TqStDataRootCache::~TqStDataRootCache() = default;

void TqStDataRootCache::drop(const ZcDbDatabase* db) {
    const auto it = m_roots->m_ids.find(db);
    if (it == m_roots->m_ids.end()) return;
    m_roots->m_ids.erase(it);
    if (db) db->removeReactor(m_roots.get());
}

ZcDbObjectId TqStDataRootCache::root(ZcDbDatabase* db) {
    db = tqstyles::dataDatabaseOr(db);
    if (!db) return ZcDbObjectId();
    const auto cached = m_roots->m_ids.find(db);
    if (cached != m_roots->m_ids.end()) return cached->second;
    // Every appended object passes here: a drawing without the general tree
    // simply has no such data, nothing worth stopping the host for.
    const ZcDbObjectId generalId =
        tqstyles::treeChild(tqstGetStylesRoot(db), TqSt::g_strGeneralKey);
    if (generalId.isNull()) return ZcDbObjectId();
    const ZcDbObjectId found = tqstyles::treeChild(generalId, m_roots->m_generalKey);
    if (!found.isNull()) {
        m_roots->m_ids[db] = found;
        db->addReactor(m_roots.get());
    }
    return found;
}

ZcDbObjectId TqStDataRootCache::child(ZcDbDatabase* db, const CString& key) {
    return tqstyles::treeChild(root(db), key);
}
