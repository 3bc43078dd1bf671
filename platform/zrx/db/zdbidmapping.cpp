/*
 * Clones database objects by writing the source to a filer and reading it back into a new object,
 * while an id map records which source became which clone. defaultClone makes one copy, places it
 * under its owner, records the pair and then goes on to what the source owns. References in the
 * copies are mapped in a second pass, translateClones, which needs the map filled by the first.
 * The map keeps its pairs in order of insertion, with an index from key to position.
 */
#include "zrx/db/zdbidmapping.h"

#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbsymboltable.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbIdMapping, L"AcDbIdMapping", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbIdMapping);

// A known key has its pair replaced in place, so a key occurs once and keeps its position. m_pairs
// and m_index must change together.
Zcad::ErrorStatus ZcDbIdMapping::assign(const ZcDbIdPair& pair) {
    if (pair.key().isNull()) return Zcad::eNullObjectId;
    auto it = m_index.find(pair.key());
    if (it != m_index.end()) {
        m_pairs[it->second] = pair;
        return Zcad::eOk;
    }
    m_index[pair.key()] = m_pairs.size();
    m_pairs.push_back(pair);
    return Zcad::eOk;
}

// Only the key of `pair` is read. A hit overwrites the whole pair, flags included; a miss leaves
// it untouched.
bool ZcDbIdMapping::compute(ZcDbIdPair& pair) const {
    auto it = m_index.find(pair.key());
    if (it == m_index.end()) return false;
    pair = m_pairs[it->second];
    return true;
}

bool ZcDbIdMapping::change(const ZcDbIdPair& pair) {
    auto it = m_index.find(pair.key());
    if (it == m_index.end()) return false;
    m_pairs[it->second] = pair;
    return true;
}

bool ZcDbIdMapping::del(ZcDbObjectId key) {
    auto it = m_index.find(key);
    if (it == m_index.end()) return false;
    std::size_t at = it->second;
    m_pairs.erase(m_pairs.begin() + std::ptrdiff_t(at));
    m_index.erase(it);
    // Erasing moves the later pairs down by one: with position 1 of 0, 1, 2 removed, the index
    // entry holding 2 must become 1.
    for (auto& [k, i] : m_index)
        if (i > at) --i;
    return true;
}

std::vector<ZcDbIdPair> ZcDbIdMapping::pairs() const {
    return m_pairs;
}

namespace {

// Writes the source and remembers what it owns: those are cloned with it.
class DeepCloneFiler : public ZcDbDwgFiler {
public:
    DeepCloneFiler(ZcDb::FilerType type, ZcDbDatabase* db) : ZcDbDwgFiler(type, db) {}
    std::vector<ZcDbObjectId> owned;

protected:
    std::uint64_t idToWire(const ZcDbObjectId& id, Tag kind) override {
        // Runs while the source is being written, so `owned` is complete only after dwgOutFields
        // and follows the order of writing.
        if ((kind == Tag::kHardOwnershipId || kind == Tag::kSoftOwnershipId) && !id.isNull())
            owned.push_back(id);
        return ZcDbDwgFiler::idToWire(id, kind);
    }
};

// Maps every reference through the id map as the clone is read back.
class IdXlateFiler : public ZcDbDwgFiler {
public:
    IdXlateFiler(ZcDbIdMapping& map, bool wblock, ZcDbDatabase* db)
        : ZcDbDwgFiler(ZcDb::kIdXlateFiler, db), m_map(map), m_wblock(wblock) {}

protected:
    // The order of the tests decides the result. A mapped id wins whatever its kind, and a pair
    // without a value counts as unmapped. Of the unmapped ids, ownership becomes null, any other
    // reference stays within the same database, and across databases only a hard pointer is
    // followed further.
    ZcDbObjectId wireToId(std::uint64_t wire, Tag kind) override {
        ZcDbObjectId id = ZcDbDwgFiler::wireToId(wire, kind);
        if (id.isNull()) return id;
        ZcDbIdPair pair(id, ZcDbObjectId(), false);
        if (m_map.compute(pair) && !pair.value().isNull()) return pair.value();
        bool ownership = kind == Tag::kHardOwnershipId || kind == Tag::kSoftOwnershipId;
        // What a clone owns must be its own clone; another owner's object is
        // never shared.
        if (ownership) return ZcDbObjectId();
        if (!m_wblock) return id;  // same database: the reference stays
        if (kind == Tag::kHardPointerId) return resolveInDestination(id);
        return ZcDbObjectId();
    }

private:
    // A hard reference across databases: a symbol table record is matched by
    // name in the destination (and cloned there when missing); anything else
    // cannot follow and becomes null.
    ZcDbObjectId resolveInDestination(ZcDbObjectId id) {
        ZcDbDatabase* dest = m_map.destDb();
        ZcDbSymbolTableRecord* rec = nullptr;
        if (!dest || zcdbOpenObject(rec, id, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
        std::wstring name = rec->name();
        ZcDbObjectId srcTableId = rec->ownerId();
        rec->close();
        ZcDbSymbolTable* srcTable = nullptr;
        if (zcdbOpenObject(srcTable, srcTableId, ZcDb::kForRead) != Zcad::eOk)
            return ZcDbObjectId();
        // The class of the source table selects its counterpart below, so a layer's name is looked
        // up among layers only. Without a counterpart destTableId stays null.
        ZcRxClass* tableClass = srcTable->isA();
        srcTable->close();
        ZcDbObjectId destTableId;
        for (ZcDbObjectId t : {dest->blockTableId(), dest->layerTableId(), dest->linetypeTableId(),
                               dest->textStyleTableId(), dest->dimStyleTableId(),
                               dest->viewportTableId(), dest->UCSTableId(), dest->regAppTableId()})
            if (t.objectClass() == tableClass) destTableId = t;
        ZcDbSymbolTable* destTable = nullptr;
        if (zcdbOpenObject(destTable, destTableId, ZcDb::kForWrite) != Zcad::eOk)
            return ZcDbObjectId();
        ZcDbObjectId found;
        if (destTable->getAt(name.c_str(), found) != Zcad::eOk) {
            ZcDbObject* source = nullptr;
            ZcDbObject* clone = nullptr;
            if (zcdbOpenObject(source, id, ZcDb::kForRead) == Zcad::eOk) {
                auto* copy = ZcDbSymbolTableRecord::cast(source->isA()->create());
                if (copy) {
                    ZcDbDwgFiler f(ZcDb::kWblockCloneFiler, source->database());
                    source->dwgOutFields(&f);
                    f.rewind();
                    copy->dwgInFields(&f);
                    // The table takes the copy over only when add succeeds; until then it belongs
                    // to this function, which must delete it on failure.
                    if (destTable->add(found, copy) == Zcad::eOk)
                        clone = copy;
                    else
                        delete copy;
                }
                source->close();
            }
            if (clone) {
                // Recording the pair lets the next reference to this id be answered from the map,
                // without another search by name.
                m_map.assign(ZcDbIdPair(id, found, true, false, true));
                clone->close();
            }
        } else {
            // Marked as not cloned, so translateClones passes over the record the destination
            // already had.
            m_map.assign(ZcDbIdPair(id, found, false, false, true));
        }
        destTable->close();
        return found;
    }

    ZcDbIdMapping& m_map;
    bool m_wblock;
};

}  // namespace

namespace zdbi {

// On success the clone is handed back open and the caller closes it. eOk with a null clone means
// the source was cloned earlier, so callers must test the pointer as well as the status.
Zcad::ErrorStatus defaultClone(const ZcDbObject* source, ZcDbObject* owner, ZcDbObject*& clone,
                               ZcDbIdMapping& idMap, bool isPrimary, ZcDb::FilerType filerType) {
    clone = nullptr;
    if (!source || !source->database()) return Zcad::eInvalidInput;
    ZcDbIdPair seen(source->objectId(), ZcDbObjectId(), false);
    if (idMap.compute(seen) && seen.isCloned()) return Zcad::eOk;  // cloned once already
    ZcRxObject* made = source->isA()->create();
    ZcDbObject* copy = ZcDbObject::cast(made);
    if (!copy) {
        delete made;
        return Zcad::eNotApplicable;
    }
    DeepCloneFiler filer(filerType, source->database());
    source->dwgOutFields(&filer);
    filer.rewind();
    // The copy is read only if the write succeeded. It is in no database yet, so deleting it is
    // enough to back out.
    Zcad::ErrorStatus es =
        filer.filerStatus() == Zcad::eOk ? copy->dwgInFields(&filer) : filer.filerStatus();
    if (es != Zcad::eOk) {
        delete copy;
        return es;
    }
    // Without a destination in the map the clone goes to the source's own database. An entity with
    // a block as owner does not use `dest`: the block appends it.
    ZcDbDatabase* dest = idMap.destDb() ? idMap.destDb() : source->database();
    auto* btr = ZcDbBlockTableRecord::cast(owner);
    auto* entity = ZcDbEntity::cast(copy);
    ZcDbObjectId cloneId;
    if (btr && entity) {
        es = btr->appendZcDbEntity(cloneId, entity);
    } else {
        if (owner) copy->setOwnerId(owner->objectId());
        es = dest->addZcDbObject(cloneId, copy);
    }
    if (es != Zcad::eOk) {
        delete copy;
        return es;
    }
    // Recorded before the owned objects are visited, so that a chain of ownership leading back to
    // this source ends at the check above instead of recursing without end.
    idMap.assign(ZcDbIdPair(source->objectId(), cloneId, true, isPrimary, owner != nullptr));
    // What the source owns is cloned with the clone as its owner.
    for (const ZcDbObjectId& ownedId : filer.owned) {
        ZcDbObject* owned = nullptr;
        if (zcdbOpenObject(owned, ownedId, ZcDb::kForRead) != Zcad::eOk) continue;
        ZcDbObject* ownedClone = nullptr;
        // Owned objects are cloned the same way as their owner and are never primary. One that
        // yields no new clone leaves ownedClone null, and there is nothing to close.
        if (filerType == ZcDb::kWblockCloneFiler)
            owned->wblockClone(copy, ownedClone, idMap, false);
        else
            owned->deepClone(copy, ownedClone, idMap, false);
        if (ownedClone) ownedClone->close();
        owned->close();
    }
    // Sent last, when the copy is in its place and the owned objects have been gone through.
    source->notifyCopied(copy);
    clone = copy;
    return Zcad::eOk;
}

// Run this after the last object has been cloned: a reference to a source not yet in the map would
// keep pointing at the original, or turn null across databases if it is a soft pointer. The first
// clone that fails to read ends the pass, and those after it stay untranslated.
Zcad::ErrorStatus translateClones(ZcDbIdMapping& idMap, bool wblock) {
    // pairs() returns a copy, which matters here because resolveInDestination may add to the map
    // while the loop runs.
    for (const ZcDbIdPair& pair : idMap.pairs()) {
        if (!pair.isCloned() || pair.value().isNull()) continue;
        ZcDbObject* clone = nullptr;
        if (zcdbOpenObject(clone, pair.value(), ZcDb::kForWrite) != Zcad::eOk) continue;
        // The clone is written to the filer and read back into itself; the ids are exchanged on
        // the way in, by wireToId.
        IdXlateFiler filer(idMap, wblock, clone->database());
        clone->dwgOutFields(&filer);
        filer.rewind();
        // The translation is part of making the clone, not a change to undo.
        Zcad::ErrorStatus es = clone->dwgInFields(&filer);
        clone->close();
        if (es != Zcad::eOk) return es;
    }
    return Zcad::eOk;
}

}  // namespace zdbi
