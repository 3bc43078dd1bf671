/*
 * Keeps named objects in a map from the upper-cased key to the key as spelled and the object's id,
 * so lookups ignore case while names read back as they were given. Entries of erased objects stay
 * in the map and are passed over by getAt, has and numEntries, so an object that is unerased is
 * found again under its key. Adding a key leaves a small undo record that applyPartialUndo takes
 * back, while replacing, removing and renaming rely on the object's full undo image.
 */
#include "zrx/db/zdbdictionary.h"

#include "wincore/textcase.h"
#include "zrx/db/zdbappendedentry.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbsymboltablerecord.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbDictionary, L"AcDbDictionary", L"AcDbObject", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbDictionary()); }, L"DICTIONARY", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbDictionary);

Zcad::ErrorStatus ZcDbDictionary::getAt(const ZCHAR* key, ZcDbObject*& obj,
                                        ZcDb::OpenMode mode) const {
    obj = nullptr;
    ZcDbObjectId id;
    Zcad::ErrorStatus es = getAt(key, id);
    if (es != Zcad::eOk) return es;
    return zcdbOpenObject(obj, id, mode);
}

Zcad::ErrorStatus ZcDbDictionary::getAt(const ZCHAR* key, ZcDbObjectId& id) const {
    assertReadEnabled();
    id.setNull();
    if (!key) return Zcad::eInvalidKey;
    auto it = m_entries.find(wc::toUpper(key));
    if (it == m_entries.end() || it->second.id.isErased()) return Zcad::eKeyNotFound;
    id = it->second.id;
    return Zcad::eOk;
}

// A linear search, since the map is ordered by name. Unlike has, it also finds the entry of an
// erased object.
Zcad::ErrorStatus ZcDbDictionary::nameAt(ZcDbObjectId id, std::wstring& name) const {
    assertReadEnabled();
    for (const auto& [k, e] : m_entries)
        if (e.id == id) {
            name = e.key;
            return Zcad::eOk;
        }
    return Zcad::eKeyNotFound;
}

bool ZcDbDictionary::has(const ZCHAR* key) const {
    ZcDbObjectId id;
    return getAt(key, id) == Zcad::eOk;
}

bool ZcDbDictionary::has(ZcDbObjectId id) const {
    assertReadEnabled();
    for (const auto& [k, e] : m_entries)
        if (e.id == id && !id.isErased()) return true;
    return false;
}

std::uint32_t ZcDbDictionary::numEntries() const {
    assertReadEnabled();
    std::uint32_t n = 0;
    for (const auto& [k, e] : m_entries)
        if (!e.id.isErased()) ++n;
    return n;
}

// Puts an object under a key, replacing what was there. An object without a database is added to
// this one; one already in it only changes owner. The checks come before the first change, so
// refused input leaves the dictionary untouched.
Zcad::ErrorStatus ZcDbDictionary::setAt(const ZCHAR* key, ZcDbObject* newValue,
                                        ZcDbObjectId& newId) {
    newId.setNull();
    if (!key || !*key) return Zcad::eInvalidKey;
    if (!newValue) return Zcad::eNullObjectPointer;
    if (!database()) return Zcad::eNotInDatabase;
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    if (newValue->database() && newValue->database() != database()) return Zcad::eInvalidInput;
    std::wstring upper = wc::toUpper(key);
    auto old = m_entries.find(upper);
    // Setting an object again under its own key must end here, or the replacement step below would
    // erase it. The null test keeps a new object, which has no id yet, from matching an entry with
    // a null id.
    if (old != m_entries.end() && old->second.id == newValue->objectId() &&
        !newValue->objectId().isNull()) {
        newId = newValue->objectId();
        return Zcad::eOk;
    }
    const bool added = old == m_entries.end();
    // A new key is undone by its append record, so no full image is asked for. A replacement loses
    // the old entry and needs the image.
    assertWriteEnabled(!added);
    if (!newValue->database()) {
        // The owner is set first, so that the object already has it when it enters the database.
        newValue->setOwnerId(objectId());
        Zcad::ErrorStatus es = database()->addZcDbObject(newId, newValue);
        if (es != Zcad::eOk) return es;
    } else {
        newId = newValue->objectId();
        newValue->setOwnerId(objectId());
    }
    if (old != m_entries.end() && !old->second.id.isErased()) {
        // The replaced entry goes: it has no owner any more.
        ZcDbObject* prev = nullptr;
        if (zcdbOpenObject(prev, old->second.id, ZcDb::kForWrite) == Zcad::eOk) {
            prev->erase();
            prev->close();
        }
    }
    // The upper-cased key finds the entry and the given spelling is stored in it, so a replacement
    // also takes the new spelling.
    m_entries[upper] = {key, newId};
    if (added) ZcDbAppendedEntry{0, 0, upper, newId}.record(this, ZcDbDictionary::desc());
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDictionary::applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) {
    if (classObj != ZcDbDictionary::desc())
        return ZcDbObject::applyPartialUndo(undoFiler, classObj);
    // Undoing must not file another full image of the dictionary.
    assertWriteEnabled(false);
    ZcDbAppendedEntry appended;
    if (const Zcad::ErrorStatus es = appended.read(undoFiler); es != Zcad::eOk) return es;
    auto entry = m_entries.find(appended.key);
    // The key and the object must both match the record; otherwise nothing is removed.
    if (entry == m_entries.end() || !appended.isNamedBy(entry->second.id))
        return Zcad::eInvalidInput;
    m_entries.erase(entry);
    return Zcad::eOk;
}

// The dry run of applyPartialUndo: it reads the same record and makes the same match, but leaves
// the map alone.
Zcad::ErrorStatus ZcDbDictionary::checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                                   ZcDbPartialUndoTrial& trial) const {
    if (classObj != ZcDbDictionary::desc())
        return ZcDbObject::checkPartialUndo(undoFiler, classObj, trial);
    ZcDbAppendedEntry appended;
    if (const Zcad::ErrorStatus es = appended.read(undoFiler); es != Zcad::eOk) return es;
    const auto entry = m_entries.find(appended.key);
    return entry != m_entries.end() && appended.isNamedBy(entry->second.id) ? Zcad::eOk
                                                                            : Zcad::eInvalidInput;
}

// Takes the entry out without erasing its object, and clears the object's owner if that was this
// dictionary. An entry whose object is erased can be removed too, as erasure is not tested here.
Zcad::ErrorStatus ZcDbDictionary::remove(const ZCHAR* key, ZcDbObjectId& returnId) {
    returnId.setNull();
    if (!key) return Zcad::eInvalidKey;
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    auto it = m_entries.find(wc::toUpper(key));
    if (it == m_entries.end()) return Zcad::eKeyNotFound;
    assertWriteEnabled();
    returnId = it->second.id;
    m_entries.erase(it);
    ZcDbObject* obj = database() ? database()->slotObject(returnId.slotIndex()) : nullptr;
    // A slot index means something only within its own database, so the id's database is compared
    // before the object found in the slot is used.
    if (obj && returnId.database() == database() && obj->ownerId() == objectId()) {
        // The owner link is host bookkeeping; it changes whatever the entry's open state.
        ZcDbObjectId none;
        auto state = obj->openState();
        // An object not open for write is opened here, even if erased. One already open for write
        // is changed directly, since it cannot be opened a second time.
        if (!state.write) {
            ZcDbObject* w = nullptr;
            if (zcdbOpenObject(w, returnId, ZcDb::kForWrite, true) == Zcad::eOk) {
                w->setOwnerId(none);
                w->close();
            }
        } else {
            obj->setOwnerId(none);
        }
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDictionary::remove(const ZCHAR* key) {
    ZcDbObjectId id;
    return remove(key, id);
}

Zcad::ErrorStatus ZcDbDictionary::remove(ZcDbObjectId id) {
    for (const auto& [k, e] : m_entries)
        if (e.id == id) {
            // The key is copied because the remove below deletes the entry that holds it.
            // Returning at once also keeps the loop off the changed map.
            std::wstring key = e.key;
            return remove(key.c_str());
        }
    return Zcad::eKeyNotFound;
}

bool ZcDbDictionary::setName(const ZCHAR* oldName, const ZCHAR* newName) {
    if (!oldName || !newName || !*newName || !isWriteEnabled()) return false;
    auto it = m_entries.find(wc::toUpper(oldName));
    std::wstring newUpper = wc::toUpper(newName);
    // A new name held by another entry is refused, but a change of case alone passes: "walls" to
    // "Walls" has the same upper-cased key.
    if (it == m_entries.end() || (m_entries.count(newUpper) && newUpper != it->first)) return false;
    assertWriteEnabled();
    // A map key cannot be changed in place, so the entry is copied, erased and put back under the
    // new key with its id unchanged.
    Entry e = it->second;
    m_entries.erase(it);
    e.key = newName;
    m_entries[newUpper] = e;
    return true;
}

std::vector<std::pair<std::wstring, ZcDbObjectId>> ZcDbDictionary::entries() const {
    std::vector<std::pair<std::wstring, ZcDbObjectId>> out;
    for (const auto& [k, e] : m_entries)
        if (!e.id.isErased()) out.emplace_back(e.key, e.id);
    return out;
}

ZcDbDictionaryIterator* ZcDbDictionary::newIterator() const {
    assertReadEnabled();
    // The iterator gets its own list of the live entries, so later changes to the dictionary do
    // not disturb it. The caller owns the iterator.
    return new ZcDbDictionaryIterator(entries());
}

void ZcDbDictionary::setTreatElementsAsHard(bool doIt) {
    assertWriteEnabled();
    m_hard = doIt;
}

Zcad::ErrorStatus ZcDbDictionary::subErase(bool erasing) {
    Zcad::ErrorStatus es = ZcDbObject::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // Owned entries share their owner's fate.
    for (const auto& [k, e] : m_entries) {
        ZcDbObject* obj = nullptr;
        // Erased objects are opened as well, since unerasing the dictionary has to reach the
        // entries erased along with it.
        if (zcdbOpenObject(obj, e.id, ZcDb::kForWrite, true) != Zcad::eOk) continue;
        if (obj->ownerId() == objectId() && obj->isErased() != erasing) obj->erase(erasing);
        obj->close();
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDictionary::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeBool(m_hard);
    // A saved file leaves out erased objects, while other filers, undo among them, keep their
    // entries so that the full state comes back. The list is gathered first because its count is
    // written ahead of the entries.
    std::vector<const Entry*> live;
    for (const auto& [k, e] : m_entries)
        if (!e.id.isErased() || filer->filerType() != ZcDb::kFileFiler) live.push_back(&e);
    filer->writeUInt32(static_cast<std::uint32_t>(live.size()));
    for (const Entry* e : live) {
        filer->writeString(e->key);
        if (m_hard)
            filer->writeHardOwnershipId(e->id);
        else
            filer->writeSoftOwnershipId(e->id);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbDictionary::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    bool hard = true;
    std::uint32_t n = 0;
    filer->readBool(&hard);
    if (filer->readUInt32(&n) != Zcad::eOk) return filer->filerStatus();
    // Stops a damaged count before the loop: with 140 bytes left, at most 10 entries are accepted.
    if (std::size_t(n) > filer->bytesLeft() / 14) {  // a key and an id take at least 14 bytes
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    // Entries gather in a local map and replace the members only after the last one is read, so a
    // failure midway keeps the old entries and ownership kind.
    std::map<std::wstring, Entry> entries;
    for (std::uint32_t i = 0; i < n; ++i) {
        Entry e;
        filer->readString(e.key);
        if (hard) {
            ZcDbHardOwnershipId id;
            filer->readHardOwnershipId(&id);
            e.id = id;
        } else {
            ZcDbSoftOwnershipId id;
            filer->readSoftOwnershipId(&id);
            e.id = id;
        }
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        if (!e.id.isNull())
            entries[wc::toUpper(e.key)] = e;  // entries that were not saved drop out
    }
    m_hard = hard;
    m_entries = std::move(entries);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbDictionary::dxfOutFields(ZcDbDxfFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(100, L"AcDbDictionary");
    filer->writeInt16(280, 0);
    filer->writeInt16(281, 1);
    for (const auto& [k, e] : m_entries) {
        filer->writeString(3, e.key);
        // The group code carries the ownership kind: 360 for a hard owner, 350 for a soft one.
        filer->writeObjectId(m_hard ? 360 : 350, e.id);
    }
    return filer->filerStatus();
}
