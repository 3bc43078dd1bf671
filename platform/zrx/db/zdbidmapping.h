#pragma once
// The map from source ids to their clones that deep and wblock cloning build
// and then use to translate the references inside the clones.
#include <map>
#include <vector>

#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbidpair.h"
#include "zrx/rx/zrxobject.h"

class ZcDbDatabase;
class ZcDbObject;

class ZcDbIdMapping : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbIdMapping);
    ZcDbIdMapping() = default;

    Zcad::ErrorStatus assign(const ZcDbIdPair& pair);
    // Fills the pair for its key; false when the key is not mapped.
    bool compute(ZcDbIdPair& pair) const;
    bool change(const ZcDbIdPair& pair);
    bool del(ZcDbObjectId key);
    std::size_t size() const { return m_pairs.size(); }
    // Pairs in the order they were assigned.
    std::vector<ZcDbIdPair> pairs() const;

    Zcad::ErrorStatus destDb(ZcDbDatabase*& db) const {
        db = m_dest;
        return Zcad::eOk;
    }
    Zcad::ErrorStatus setDestDb(ZcDbDatabase* db) {
        m_dest = db;
        return Zcad::eOk;
    }
    Zcad::ErrorStatus origDb(ZcDbDatabase*& db) const {
        db = m_orig;
        return Zcad::eOk;
    }
    ZcDbDatabase* destDb() const { return m_dest; }
    ZcDbDatabase* origDb() const { return m_orig; }
    ZcDb::DeepCloneType deepCloneContext() const { return m_context; }
    ZcDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }

    // Host-internal: set by the cloning operation.
    void setOrigDb(ZcDbDatabase* db) { m_orig = db; }
    void setDeepCloneContext(ZcDb::DeepCloneType context) { m_context = context; }
    void setDuplicateRecordCloning(ZcDb::DuplicateRecordCloning drc) { m_drc = drc; }

private:
    std::map<ZcDbObjectId, std::size_t> m_index;
    std::vector<ZcDbIdPair> m_pairs;
    ZcDbDatabase* m_dest = nullptr;
    ZcDbDatabase* m_orig = nullptr;
    ZcDb::DeepCloneType m_context = ZcDb::kDcCopy;
    ZcDb::DuplicateRecordCloning m_drc = ZcDb::kDrcIgnore;
};

namespace zdbi {
// The default clone of an object: a new object of its class filled through
// a deep-clone (or wblock-clone) filer, added to the owner (or the
// destination database), entered in the map, and the objects it owns cloned
// after it. References are translated later (translateClones).
Zcad::ErrorStatus defaultClone(const ZcDbObject* source, ZcDbObject* owner, ZcDbObject*& clone,
                               ZcDbIdMapping& idMap, bool isPrimary, ZcDb::FilerType filerType);
// Rewrites the references inside every clone of the map through an
// id-translation filer.
Zcad::ErrorStatus translateClones(ZcDbIdMapping& idMap, bool wblock);
}  // namespace zdbi
