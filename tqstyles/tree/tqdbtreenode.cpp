/*
 * Keeps an ordered list of keyed object ids as a database object, with its lookup, editing, undo,
 * erasing and filing. Key, id and owned flag of an entry sit at the same position in three arrays,
 * and lookups by key go through a case-folded map built on demand from the key array. Appending
 * keeps that map up to date, while edits that shift or rename entries mark it stale. An append
 * also leaves a small undo record that applyPartialUndo reads back, whereas other edits rely on
 * the whole node being kept. Erasing runs down through owned entries, and the topmost node erased
 * then takes itself out of its owner's list.
 */
#include "tqstyles/tqdbtreenode.h"

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbstyleobject.h"
#include "wincore/textcase.h"
#include "zrx/db/zdbappendedentry.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

constexpr std::uint32_t kFirstVersionWithStorage = 7;

// The exchange sort of the node's listings: locale-aware collation without
// case; equal keys keep their order. `swapped` follows every exchange.
template <class Swap>
void collateSort(ZcArray<CString>& keys, Swap swapped) {
    // Pass i leaves the smallest of the remaining keys at position i; three keys are compared as
    // (0,1), (0,2), (1,2). With no key or one key the loops do nothing.
    const int n = keys.length();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (keys[i].CollateNoCase(keys[j]) > 0) {
                keys.swap(i, j);
                swapped(i, j);
            }
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTreeNode, L"AcDbObject", 1, L"TQDBTREENODE",
                     {L"TqStyles", L"Узел дерева", L"\t\t\t\t\t\t"})

TqDbTreeNode::TqDbTreeNode(const wchar_t* caption, int data)
    : m_caption(caption ? caption : L""), m_data(data) {
    // The three arrays are parallel: slot i of each describes the same entry, so whatever inserts,
    // removes or moves a slot in one must do so at the same position in the others.
    m_keys.setGrowLength(8);
    m_ids.setGrowLength(8);
    m_owned.setGrowLength(8);
}

TqDbTreeNode::~TqDbTreeNode() = default;

// Keys filed in the map and keys looked up must both pass through here, or a difference in case
// alone would make a lookup miss.
std::wstring TqDbTreeNode::folded(const CString& key) {
    std::wstring f = key.str();
    for (wchar_t& ch : f) ch = wc::foldCase(ch);
    return f;
}

CString TqDbTreeNode::key() const {
    assertReadEnabled();
    return m_key;
}

// Changes only the node's own copy of its key, not the entry in the owner's list. subErase uses
// this copy to enter the node again when its erasing is undone.
void TqDbTreeNode::setKey(const CString& key) {
    // Comes before the change because it keeps the old state for undo; called after it, undo would
    // bring back the new value.
    assertWriteEnabled();
    m_key = key;
}

CString TqDbTreeNode::caption() const {
    assertReadEnabled();
    return m_caption;
}

void TqDbTreeNode::setCaption(const CString& caption) {
    assertWriteEnabled();
    m_caption = caption;
}

int TqDbTreeNode::data() const {
    assertReadEnabled();
    return m_data;
}

void TqDbTreeNode::setData(int data) {
    assertWriteEnabled();
    m_data = data;
}

bool TqDbTreeNode::needSort() const {
    assertReadEnabled();
    return m_needSort;
}

// The flag is only stored and filed here; the listings sort by their own argument.
void TqDbTreeNode::setNeedSort(bool needSort) {
    assertWriteEnabled();
    m_needSort = needSort;
}

int TqDbTreeNode::count() const {
    assertReadEnabled();
    return m_ids.length();
}

// Every lookup by key ends up here. The map is mutable so that a const lookup can build it. Keys
// "Wall", "Door", "WALL" give positions 0 and 1 for the first two, and "WALL" finds 0.
int TqDbTreeNode::index(const CString& key) const {
    assertReadEnabled();
    if (!m_indexValid) {
        // Invalidating only drops the flag, so the old positions are still in the map and would
        // win over the new ones in emplace.
        m_index.clear();
        m_index.reserve(static_cast<std::size_t>(m_keys.length()));
        // emplace keeps the first entry of equal keys: the first match wins.
        for (int i = 0; i < m_keys.length(); ++i) m_index.emplace(folded(m_keys[i]), i);
        m_indexValid = true;
    }
    auto it = m_index.find(folded(key));
    return it == m_index.end() ? -1 : it->second;
}

ZcDbObjectId TqDbTreeNode::at(const CString& key) const {
    const int i = index(key);
    return i < 0 ? ZcDbObjectId::kNull : m_ids[i];
}

bool TqDbTreeNode::at(const CString& key, ZcDbObjectId& id) const {
    const int i = index(key);
    if (i < 0) return false;
    id = m_ids[i];
    return true;
}

ZcDbObjectId TqDbTreeNode::at(int index) const {
    assertReadEnabled();
    return validIndex(index) ? m_ids[index] : ZcDbObjectId::kNull;
}

bool TqDbTreeNode::at(int index, CString& key, ZcDbObjectId& id) const {
    assertReadEnabled();
    if (!validIndex(index)) return false;
    key = m_keys[index];
    id = m_ids[index];
    return true;
}

bool TqDbTreeNode::isKeyExist(const CString& key) const {
    return index(key) >= 0;
}

bool TqDbTreeNode::isObjectExist(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return m_ids.contains(id);
}

// If several entries hold the same id, the first one decides the answer.
bool TqDbTreeNode::getObjectReferenceType(const ZcDbObjectId& id, bool& owned) const {
    assertReadEnabled();
    const int i = m_ids.find(id);
    if (i < 0) return false;
    owned = m_owned[i];
    return true;
}

int TqDbTreeNode::setAt(const CString& key, const ZcDbObjectId& id, bool setOwner) {
    // The lookup has to precede assertWriteEnabled, whose argument depends on whether the key is
    // already there.
    const int i = index(key);
    // An entry replaced is kept for undo with the whole node; one appended by itself.
    assertWriteEnabled(i >= 0);
    if (setOwner) {
        // Opened before any array is touched, so a failed open leaves the entries as they were.
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
        if (object.openStatus() != Zcad::eOk) return -1;
        if (TqDbTreeNode* node = TqDbTreeNode::cast(object.object())) node->setKey(key);
        object->setOwnerId(objectId());
    }
    if (i >= 0) {
        m_ids[i] = id;
        return i;
    }
    // A new entry is marked owned whether or not setOwner is given; setOwner only decides whether
    // the object itself is opened and changed.
    return appendEntry(key, id, true);
}

int TqDbTreeNode::setAtReference(const CString& key, const ZcDbObjectId& id) {
    const int i = index(key);
    assertWriteEnabled(i >= 0);
    if (i >= 0) {
        m_ids[i] = id;
        m_owned[i] = false;
        return i;
    }
    return appendEntry(key, id, false);
}

int TqDbTreeNode::appendEntry(const CString& key, const ZcDbObjectId& id, bool owned) {
    m_ids.append(id);
    m_owned.append(owned);
    const int last = m_keys.append(key);
    // An equal key already in the map keeps its earlier position, as emplace does not overwrite. A
    // stale map is left alone, since the next lookup rebuilds it.
    if (m_indexValid) m_index.emplace(folded(key), last);
    ZcDbAppendedEntry{0, last, key.str(), id}.record(this, TqDbTreeNode::desc());
    return last;
}

Zcad::ErrorStatus TqDbTreeNode::applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) {
    if (classObj != TqDbTreeNode::desc()) return ZcDbObject::applyPartialUndo(undoFiler, classObj);
    // False, because this step is itself the undo of a single append and needs no copy of the
    // whole node.
    assertWriteEnabled(false);
    ZcDbAppendedEntry appended;
    if (const Zcad::ErrorStatus es = appended.read(undoFiler); es != Zcad::eOk) return es;
    const int at = m_ids.length() - 1;
    // The test for an empty node comes first, so that position -1 is never read.
    if (at < 0 || !appended.isLastOf(m_ids.length(), m_ids[at], m_keys[at].str()))
        return Zcad::eInvalidInput;
    const std::wstring key = appended.key;
    m_keys.removeAt(at);
    m_ids.removeAt(at);
    m_owned.removeAt(at);
    if (m_indexValid) {
        const auto entry = m_index.find(folded(CString(key.c_str())));
        // The map entry goes only if it points at the removed position. With keys "A" and "a",
        // taking back position 1 must leave the mapping to 0.
        if (entry != m_index.end() && entry->second == at) m_index.erase(entry);
    }
    return Zcad::eOk;
}

// Reads the same record as applyPartialUndo but leaves the entries alone: the trial gets the
// present count and a way to fetch the id and key at a position.
Zcad::ErrorStatus TqDbTreeNode::checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                                 ZcDbPartialUndoTrial& trial) const {
    if (classObj != TqDbTreeNode::desc())
        return ZcDbObject::checkPartialUndo(undoFiler, classObj, trial);
    ZcDbAppendedEntry appended;
    if (const Zcad::ErrorStatus es = appended.read(undoFiler); es != Zcad::eOk) return es;
    return appended.tryOn(trial, m_ids.length(),
                          [this](std::int32_t at, ZcDbObjectId& id, std::wstring& key) {
                              id = m_ids[at];
                              key = m_keys[at].str();
                          });
}

ZcDbObjectId TqDbTreeNode::create(const CString& key, const wchar_t* caption, int data,
                                  bool needSort, int index) {
    ZcDbObjectId existing;
    // An existing entry is answered as it stands; caption, data, needSort and index are then
    // ignored.
    if (at(key, existing)) return existing;
    // Checked before anything is made: a node that no entry names would stay
    // in the drawing for good.
    if (index != -1 && (index < 0 || index > m_ids.length())) return ZcDbObjectId::kNull;
    ZcDbDatabase* db = database();
    if (!db) return ZcDbObjectId::kNull;
    // A node made at the end is kept for undo by itself; one put between
    // others with the whole node.
    const bool appends = index == -1 || index == m_ids.length();
    assertWriteEnabled(!appends);
    auto* node = new TqDbTreeNode(caption, data);
    ZcDbObjectId id;
    if (db->addZcDbObject(id, node) != Zcad::eOk) {
        // The database did not take the node, so it still belongs to this method and must be freed
        // here.
        delete node;
        return ZcDbObjectId::kNull;
    }
    // The new node is still open for write after being added, so its fields are set before close.
    node->setNeedSort(needSort);
    node->setKey(key);
    node->setOwnerId(objectId());
    node->close();
    if (appends) {
        appendEntry(key, id, true);
    } else {
        m_ids.insertAt(index, id);
        m_owned.insertAt(index, true);
        m_keys.insertAt(index, key);
        // The entries behind the insertion have moved up by one, so the mapped positions no longer
        // hold.
        invalidateIndex();
    }
    return id;
}

// The new key is not checked against the others. If it equals one, a lookup by key finds only the
// first of them.
bool TqDbTreeNode::setAtKey(int index, const CString& key) {
    assertWriteEnabled();
    if (!validIndex(index)) return false;
    m_keys[index] = key;
    invalidateIndex();
    return true;
}

void TqDbTreeNode::renameKey(const CString& oldKey, const CString& newKey) {
    assertWriteEnabled();
    const int i = index(oldKey);
    if (i < 0) return;
    m_keys[i] = newKey;
    invalidateIndex();
}

bool TqDbTreeNode::moveKey(const CString& key, int newIndex) {
    assertWriteEnabled();
    const int i = index(key);
    // The entry would be taken out and never put back.
    if (i < 0 || !validIndex(newIndex)) return false;
    // Copies are taken before the removal. The key moved is the stored one, with its own spelling,
    // not the argument.
    const CString k = m_keys[i];
    const ZcDbObjectId id = m_ids[i];
    const bool owned = m_owned[i];
    m_keys.removeAt(i);
    m_ids.removeAt(i);
    m_owned.removeAt(i);
    // newIndex is the final position, counted after the removal. Moving A to 2 in A, B, C leaves
    // B, C and then inserts at 2, giving B, C, A.
    m_keys.insertAt(newIndex, k);
    m_ids.insertAt(newIndex, id);
    m_owned.insertAt(newIndex, owned);
    invalidateIndex();
    return true;
}

void TqDbTreeNode::remove(const CString& key) {
    assertWriteEnabled();
    const int i = index(key);
    if (i >= 0) removeAt(i);
}

// Only the first entry holding the id goes; a further entry with the same id stays.
void TqDbTreeNode::remove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int i = m_ids.find(id);
    if (i >= 0) removeAt(i);
}

// Drops the entry only; the object it names is not erased, even if owned.
bool TqDbTreeNode::removeAt(int index) {
    assertWriteEnabled();
    if (!validIndex(index)) return false;
    m_keys.removeAt(index);
    m_ids.removeAt(index);
    m_owned.removeAt(index);
    invalidateIndex();
    return true;
}

// Callers must have called assertWriteEnabled already. The three arrays are emptied together to
// stay parallel.
void TqDbTreeNode::clearEntries() {
    m_keys.setPhysicalLength(0);
    m_ids.setPhysicalLength(0);
    m_owned.setPhysicalLength(0);
    invalidateIndex();
}

void TqDbTreeNode::removeAll() {
    assertWriteEnabled();
    clearEntries();
}

void TqDbTreeNode::getKeyArray(ZcArray<CString>& keys, bool sort) const {
    assertReadEnabled();
    keys = m_keys;
    // The sort works on the caller's copy, so the node's own order stays; nothing has to follow
    // the exchanges here.
    if (sort) collateSort(keys, [](int, int) {});
}

void TqDbTreeNode::getObjectArray(ZcArray<ZcDbObjectId>& ids, bool sort) const {
    assertReadEnabled();
    ids = m_ids;
    if (!sort) return;
    ZcArray<CString> keys = m_keys;
    // The ids are ordered by key, not by value: each exchange of the copied keys is repeated on
    // them. Keys B, A with ids 20, 10 give 10, 20.
    collateSort(keys, [&ids](int i, int j) { ids.swap(i, j); });
}

void TqDbTreeNode::getAllObjects(ZcArray<ZcDbObjectId>& ids, bool flag) const {
    assertReadEnabled();
    if (!flag) ids.append(m_ids);
    for (int i = 0; i < m_ids.length(); ++i) {
        ZcDbObjectPointer<ZcDbObject> object(m_ids[i], ZcDb::kForRead);
        if (object.openStatus() != Zcad::eOk) continue;
        // isA compares the exact class, which makes the static_cast valid; an object of a derived
        // class is listed by its id instead of being walked.
        if (object->isA() == TqDbTreeNode::desc())
            static_cast<const TqDbTreeNode*>(object.object())->getAllObjects(ids, false);
        else
            ids.append(m_ids[i]);
    }
}

ZcDbObjectId TqDbTreeNode::expressionStorageId() const {
    assertReadEnabled();
    return m_expressionStorageId;
}

void TqDbTreeNode::setExpressionStorageId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_expressionStorageId = id;
}

Zcad::ErrorStatus TqDbTreeNode::subErase(bool erasing) {
    Zcad::ErrorStatus es = ZcDbObject::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // A node without an owner stops here: neither its entries nor any list are touched.
    if (ownerId().isNull()) return Zcad::eOk;
    for (int i = m_ids.length() - 1; i >= 0; --i) {
        if (!m_owned[i]) continue;
        ZcDbObjectPointer<ZcDbObject> object(m_ids[i], ZcDb::kForWrite);
        if (object.openStatus() != Zcad::eOk) continue;
        if (TqDbTreeNode* node = TqDbTreeNode::cast(object.object())) {
            // Tells the child to skip the owner step at the end of its own subErase. Otherwise it
            // would try to open this node again and remove its entry while this loop is walking
            // the arrays.
            node->m_bErasingWithNode = true;
            node->erase(erasing);
            node->m_bErasingWithNode = false;
        } else if (TqDbStyleObject* style = TqDbStyleObject::cast(object.object())) {
            style->m_bErasingWithNode = true;
            style->erase(erasing);
            style->m_bErasingWithNode = false;
        } else {
            object->erase(erasing);
        }
    }
    if (m_bErasingWithNode) return Zcad::eOk;
    // An owner that cannot be opened as a tree node is passed over, and the erase still counts as
    // done.
    ZcDbObjectPointer<TqDbTreeNode> owner(ownerId(), ZcDb::kForWrite);
    if (owner.openStatus() != Zcad::eOk) return Zcad::eOk;
    if (erasing)
        owner->remove(objectId());
    else
        owner->setAt(m_key, objectId(), false);
    return Zcad::eOk;
}

// The order of the fields is the file format and must match dwgInFields. Any change needs a new
// version number and a reader that still handles the older layouts.
Zcad::ErrorStatus TqDbTreeNode::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_key.str());
    filer->writeString(m_caption.str());
    filer->writeInt32(m_data);
    filer->writeBoolean(m_needSort);
    filer->writeInt32(m_ids.length());
    for (int i = 0; i < m_ids.length(); ++i) {
        filer->writeString(m_keys[i].str());
        // Written ahead of the id, because the reader needs it to choose between a soft ownership
        // and a soft pointer id.
        filer->writeBoolean(m_owned[i]);
        if (m_owned[i])
            filer->writeSoftOwnershipId(m_ids[i]);
        else
            filer->writeSoftPointerId(m_ids[i]);
    }
    filer->writeHardOwnershipId(m_expressionStorageId);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTreeNode::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 1 is a layout this code does not read: the record stays a proxy.
    if (version == 1) return Zcad::eMakeMeProxy;
    // A version 0 record is read no further and leaves the node's own fields unchanged.
    if (version == 0) return filer->filerStatus();
    std::wstring key, caption;
    std::int32_t data = 0, n = 0;
    bool needSort = false;
    filer->readString(key);
    filer->readString(caption);
    filer->readInt32(&data);
    filer->readBoolean(&needSort);
    filer->readInt32(&n);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // Entries are read one by one until the count or the filer's first
    // error: the count is the file's word, not a size to trust. Nothing of
    // the node changes unless the whole record reads.
    ZcArray<CString> keys;
    ZcArray<ZcDbObjectId> ids;
    ZcArray<bool> owned;
    // A count of zero or less reads no entries and gives an empty list.
    for (std::int32_t i = 0; i < n; ++i) {
        std::wstring entryKey;
        bool isOwned = false;
        filer->readString(entryKey);
        filer->readBoolean(&isOwned);
        ZcDbObjectId id;
        if (isOwned) {
            ZcDbSoftOwnershipId soft;
            filer->readSoftOwnershipId(&soft);
            id = soft;
        } else {
            ZcDbSoftPointerId soft;
            filer->readSoftPointerId(&soft);
            id = soft;
        }
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        // An entry with a null id is dropped from all three arrays, so count() can be lower than
        // the filed number.
        if (id.isNull()) continue;
        keys.append(CString(entryKey));
        owned.append(isOwned);
        ids.append(id);
    }
    // Starts from the present id, so a record older than version 7, which is not read for one,
    // leaves it as it is.
    ZcDbObjectId storage = m_expressionStorageId;
    if (version >= kFirstVersionWithStorage) {
        ZcDbHardOwnershipId stored;
        if (filer->readHardOwnershipId(&stored) != Zcad::eOk) return filer->filerStatus();
        storage = stored;
    }
    // From here on nothing can fail, so the node takes the whole record or, on an earlier return,
    // none of it.
    m_key = key;
    m_caption = caption;
    m_data = data;
    m_needSort = needSort;
    // Also marks the map stale; without that, lookups would answer positions of the old entries.
    clearEntries();
    m_keys = std::move(keys);
    m_ids = std::move(ids);
    m_owned = std::move(owned);
    // Set again because the local arrays moved in were never given this grow length.
    m_keys.setGrowLength(8);
    m_ids.setGrowLength(8);
    m_owned.setGrowLength(8);
    m_expressionStorageId = storage;
    return filer->filerStatus();
}
