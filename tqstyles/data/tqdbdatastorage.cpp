/*
 * Maps drawing object ids to records of property values and keeps them in line with the owning
 * property set. Callers name a property; the storage opens the set, turns the name into a GUID and
 * looks that up in the object's record. Appending or removing an object changes both the map and
 * the set's reference list, so the set is opened for write before either is touched. Appends are
 * undone through a list of recorded ids, handled in applyPartialUndo. Within a record the entries
 * stay sorted by GUID, which the binary searches depend on.
 */
#include "tqstyles/tqdbdatastorage.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqgedwgio.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

namespace {

// The one copy of each GUID text the records hold: a record per drawing
// object would otherwise carry a text of its own for every property. The
// texts are few (one per property ever seen) and never move.
const CString* sharedGuid(const CString& guid) {
    // One set serves all storages in the process, so each access takes the lock.
    static std::mutex lock;
    static std::set<CString> texts;
    const std::lock_guard<std::mutex> held(lock);
    // insert returns the element already there when the text is known, so equal GUIDs yield the
    // same pointer. Nodes of a std::set stay in place as others are added, which keeps pointers
    // held by records valid.
    return &*texts.insert(guid).first;
}

}  // namespace

// ---- TqRsDataStorageValue

TqRsDataStorageValue::TqRsDataStorageValue(TqDbDataPropertySet* set, ZcDbObject* owner)
    : TqRsObject(owner) {
    // Without a set the record starts empty; TqDbDataStorage::dwgInFields makes such records and
    // fills them from the filer.
    if (!set) return;
    // A new record is not in its storage yet: filling it changes nothing
    // the storage's undo would have to know.
    for (int i = 0; i < set->count(); ++i)
        if (TqRsDataProperty* property = set->at(i))
            assign(property->propertyGUIDString(), property->defaultValueVariant());
}

// Gives the first entry whose text is not less than the key. With entries "A" and "C", the key "B"
// gives "C", the place to insert before. Callers must still compare the text, since the result may
// be another entry or the end.
std::vector<TqRsDataStorageValue::Entry>::iterator TqRsDataStorageValue::lowerBound(
    const CString& guid) {
    return std::lower_bound(m_values.begin(), m_values.end(), guid,
                            [](const Entry& e, const CString& key) { return *e.guid < key; });
}

std::vector<TqRsDataStorageValue::Entry>::const_iterator TqRsDataStorageValue::find(
    const CString& guid) const {
    const auto it =
        std::lower_bound(m_values.begin(), m_values.end(), guid,
                         [](const Entry& e, const CString& key) { return *e.guid < key; });
    // The search may stop at a greater text, so only an exact match counts as found.
    return it != m_values.end() && *it->guid == guid ? it : m_values.end();
}

// Inserting at the lower bound keeps the order and rules out a second entry for one GUID. Write
// access is left to the callers, because the constructor also fills a new record through here.
void TqRsDataStorageValue::assign(const CString& guid, const COleVariant& value) {
    const auto it = lowerBound(guid);
    if (it != m_values.end() && *it->guid == guid)
        it->value = value;
    else
        m_values.insert(it, Entry{sharedGuid(guid), value});
}

// Values are copied, while the GUID pointers go on naming the same shared texts.
TqRsDataStorageValue::TqRsDataStorageValue(const TqRsDataStorageValue& other)
    : TqRsObject(other), m_values(other.m_values) {}

TqRsDataStorageValue& TqRsDataStorageValue::operator=(const TqRsDataStorageValue& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_values = other.m_values;
    return *this;
}

TqRsDataStorageValue::~TqRsDataStorageValue() = default;

bool TqRsDataStorageValue::getValueByGuid(const CString& guid, COleVariant& value) const {
    assertReadEnabled();
    const auto it = find(guid);
    if (it == m_values.end()) return false;
    value = it->value;
    return true;
}

bool TqRsDataStorageValue::setValueByGuid(const CString& guid, const COleVariant& value) {
    assertWriteEnabled();
    const auto it = lowerBound(guid);
    // The lower bound may be a neighbouring entry, so the text is compared before the value is
    // overwritten.
    if (it == m_values.end() || !(*it->guid == guid)) return false;
    it->value = value;
    return true;
}

bool TqRsDataStorageValue::isPropertyExist(const CString& guid) const {
    assertReadEnabled();
    return !guid.IsEmpty() && find(guid) != m_values.end();
}

void TqRsDataStorageValue::getPropertyGuidArray(ZcArray<CString>& guids) const {
    assertReadEnabled();
    for (const Entry& entry : m_values) guids.append(*entry.guid);
}

TqDbDataStorage* TqRsDataStorageValue::storage() const {
    // The storage passes itself as owner when it creates a record; an owner of another class gives
    // null.
    return TqDbDataStorage::cast(ownerDbObject());
}

void TqRsDataStorageValue::appendProperty(TqRsDataProperty* property) {
    assertWriteEnabled();
    if (!property) return;
    // A value already held under this GUID is reset to the default, so updateStorage asks
    // isPropertyExist before calling this.
    assign(property->propertyGUIDString(), property->defaultValueVariant());
}

void TqRsDataStorageValue::removeProperty(const CString& guid) {
    assertWriteEnabled();
    const auto it = lowerBound(guid);
    if (it != m_values.end() && *it->guid == guid) m_values.erase(it);
}

Zcad::ErrorStatus TqRsDataStorageValue::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Layout after the version: the count, then GUID text and value for each entry. dwgInFields
    // reads in the same order.
    filer->writeInt32(static_cast<std::int32_t>(m_values.size()));
    for (const Entry& entry : m_values) {
        filer->writeString(entry.guid->GetString());
        TqGeDwgIO::outFields(filer, entry.value);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsDataStorageValue::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    m_values.clear();
    if (version < 1) return filer->filerStatus();
    std::int32_t n = 0;
    filer->readInt32(&n);
    // One by one up to the filer's first error: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::wstring guid;
        if (filer->readString(guid) != Zcad::eOk) break;
        COleVariant value;
        if (TqGeDwgIO::inFields(filer, value) != Zcad::eOk || filer->filerStatus() != Zcad::eOk)
            break;
        // Going through assign sorts the entries whatever their order in the drawing; for a
        // repeated GUID the later value wins.
        assign(CString(guid.c_str()), value);
    }
    return filer->filerStatus();
}

// ---- TqDbDataStorage

TQBS_DEFINE_RX_CLASS(TqDbDataStorage, L"TqDbStorage", 3071, L"TQDBDATASTORAGE",
                     {L"TqStyles", L"Хранилище значений свойств", L"\t", kTqBsProductLabelJoined})

TqDbDataStorage::TqDbDataStorage() = default;

// The map holds owning pointers, so copying it would have two storages delete the same records.
TqDbDataStorage::TqDbDataStorage(const TqDbDataStorage& other) : TqDbStorage(other) {}

TqDbDataStorage& TqDbDataStorage::operator=(const TqDbDataStorage& other) {
    assertWriteEnabled();
    // Records this storage already holds stay as they are.
    TqDbStorage::operator=(other);
    return *this;
}

TqDbDataStorage::~TqDbDataStorage() {
    for (auto& entry : m_values) delete entry.second;
}

bool TqDbDataStorage::isObjectExist(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return m_values.count(id) != 0;
}

// The set is the storage's database owner, so no separate id is kept. Each method that gets a set
// here has to close it on every path, or later opens for write fail.
TqDbDataPropertySet* TqDbDataStorage::propertySet(ZcDb::OpenMode mode) const {
    TqDbDataPropertySet* set = nullptr;
    if (zcdbOpenObject(set, ownerId(), mode) != Zcad::eOk) return nullptr;
    return set;
}

// The records grow with the drawing: undo drops the new ones again rather
// than keeping a copy of the whole storage for each command.
bool TqDbDataStorage::appendObject(const ZcDbObjectId& id) {
    // False turns off the automatic undo copy; recordAppendedIds below supplies the undo data in
    // its place.
    assertWriteEnabled(false);
    // Objects are mostly attached as they are made, in the order of their
    // ids: such an id goes at the end without a search.
    const bool last = m_values.empty() || m_values.rbegin()->first < id;
    // An id greater than the last key cannot be in the map, so the lookup is skipped. With keys 10
    // and 20, id 30 goes straight to the end, while id 15 is looked up first.
    if (!last && m_values.count(id)) return false;
    // Opened before the record is made: the record needs the set's defaults, and the set must list
    // the object. If it does not open, nothing has changed.
    TqDbDataPropertySet* set = propertySet(ZcDb::kForWrite);
    if (!set) return false;
    m_values.emplace_hint(last ? m_values.end() : m_values.lower_bound(id), id,
                          new TqRsDataStorageValue(set, this));
    set->referenceEntityAppend(id);
    set->close();
    recordAppendedIds(TqDbDataStorage::desc(), {id});
    return true;
}

Zcad::ErrorStatus TqDbDataStorage::applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) {
    // Undo data is tagged with the class that wrote it; other tags belong to the base class.
    if (classObj != TqDbDataStorage::desc())
        return TqDbStorage::applyPartialUndo(undoFiler, classObj);
    assertWriteEnabled(false);
    ZcDbObjectIdArray ids;
    // The ids that were read are handled even when the status is an error, and that status is
    // returned at the end.
    const Zcad::ErrorStatus es = readAppendedIds(undoFiler, ids);
    for (const ZcDbObjectId& id : ids) {
        const auto it = m_values.find(id);
        // An id whose record is already gone is passed over.
        if (it == m_values.end()) continue;
        delete it->second;
        m_values.erase(it);
    }
    return es;
}

// Example with an empty storage and ids 5, 5, 3: the first 5 goes at the end, the second is found
// and skipped, and 3 is inserted before 5. The result is 2, and only 5 and 3 reach the set's
// references and the undo data.
int TqDbDataStorage::appendObjects(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled(false);
    TqDbDataPropertySet* set = propertySet(ZcDb::kForWrite);
    if (!set) return 0;
    ZcDbObjectIdArray added;
    for (const ZcDbObjectId& id : ids) {
        const bool last = m_values.empty() || m_values.rbegin()->first < id;
        if (!last && m_values.count(id)) continue;
        m_values.emplace_hint(last ? m_values.end() : m_values.lower_bound(id), id,
                              new TqRsDataStorageValue(set, this));
        added.append(id);
    }
    set->referenceEntityAppendAll(added);
    set->close();
    recordAppendedIds(TqDbDataStorage::desc(), added);
    return added.length();
}

bool TqDbDataStorage::removeObject(const ZcDbObjectId& id) {
    // Unlike the appends, this uses the default undo handling, as the deleted values could not be
    // rebuilt from an id alone.
    assertWriteEnabled();
    // The set is opened before the lookup so that a record is not deleted while its reference
    // stays behind. A missing record still has to close the set.
    TqDbDataPropertySet* set = propertySet(ZcDb::kForWrite);
    if (!set) return false;
    const auto it = m_values.find(id);
    if (it == m_values.end()) {
        set->close();
        return false;
    }
    delete it->second;
    m_values.erase(it);
    set->referenceEntityRemove(id);
    set->close();
    return true;
}

bool TqDbDataStorage::getValue(const ZcDbObjectId& id, const CString& name,
                               COleVariant& value) const {
    assertReadEnabled();
    const TqRsDataStorageValue* record = objectValue(id);
    if (!record) return false;
    // Values are stored by GUID, so the name is looked up in the set on each call.
    return record->getValueByGuid(convertValueNameToGuid(name), value);
}

bool TqDbDataStorage::setValue(const ZcDbObjectId& id, const CString& name,
                               const COleVariant& value) {
    assertWriteEnabled();
    TqRsDataStorageValue* record = objectValue(id);
    // The record is checked first, which spares opening the set for an object that has none. The
    // range check also fails when the set does not open or lacks the name.
    if (!record || !checkValueByRange(name, value)) return false;
    return record->setValueByGuid(convertValueNameToGuid(name), value);
}

// Does not assert write access itself; dwgInFields has done so before calling.
void TqDbDataStorage::clearStorage() {
    for (auto& entry : m_values) delete entry.second;
    m_values.clear();
}

TqRsDataStorageValue* TqDbDataStorage::objectValue(const ZcDbObjectId& id) const {
    const auto it = m_values.find(id);
    return it == m_values.end() ? nullptr : it->second;
}

// The text stays empty when the set does not open or has no property of that name.
CString TqDbDataStorage::convertValueNameToGuid(const CString& name) const {
    CString guid;
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead);
    if (!set) return guid;
    set->getGuidByName(name, guid);
    set->close();
    return guid;
}

bool TqDbDataStorage::checkValueByRange(const CString& name, const COleVariant& value) const {
    TqDbDataPropertySet* set = propertySet(ZcDb::kForRead);
    if (!set) return false;
    const TqRsDataProperty* property = set->atName(name);
    // The property belongs to the set, so it is used before the set is closed.
    const bool fits = property && property->checkValueByRange(value);
    set->close();
    return fits;
}

// The caller passes the set it already has open, so propertySet is not used here. With no records
// there is nothing to adjust, since new ones take their entries from the set as it then stands.
void TqDbDataStorage::updateStorage(TqDbDataPropertySet* set) {
    assertWriteEnabled();
    if (!set || m_values.empty()) return;
    // The set's GUID texts once, and in upper case for the comparison
    // without regard to case, rather than once per record.
    std::vector<TqRsDataProperty*> properties;
    std::vector<CString> guids;
    std::set<CString> kept;
    for (int i = 0; i < set->count(); ++i) {
        properties.push_back(set->at(i));
        guids.push_back(set->at(i)->propertyGUIDString());
        CString upper = guids.back();
        kept.insert(upper.MakeUpper());
    }
    // Missing properties are added first, then entries the set no longer holds are dropped. For a
    // set with A and B and a record with B and C, A is added with its default, B keeps its value
    // and C goes.
    for (auto& entry : m_values) {
        TqRsDataStorageValue* record = entry.second;
        for (std::size_t i = 0; i < properties.size(); ++i)
            if (!record->isPropertyExist(guids[i])) record->appendProperty(properties[i]);
        auto& values = record->m_values;
        // remove_if keeps the remaining entries in their order, so the record stays sorted for the
        // binary search.
        values.erase(std::remove_if(values.begin(), values.end(),
                                    [&](const TqRsDataStorageValue::Entry& e) {
                                        CString upper = *e.guid;
                                        return kept.count(upper.MakeUpper()) == 0;
                                    }),
                     values.end());
    }
}

Zcad::ErrorStatus TqDbDataStorage::subErase(bool erasing) {
    return TqDbStorage::subErase(erasing);
}

Zcad::ErrorStatus TqDbDataStorage::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStorage::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(static_cast<std::int32_t>(m_values.size()));
    for (const auto& entry : m_values) {
        // Written as a soft pointer because the storage refers to drawing objects without owning
        // them.
        filer->writeSoftPointerId(ZcDbSoftPointerId(entry.first));
        entry.second->dwgOutFields(filer);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbDataStorage::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStorage::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Records from before the read are deleted, so the map ends up with only what the filer
    // supplies.
    clearStorage();
    if (version < 1) return filer->filerStatus();
    std::int32_t n = 0;
    filer->readInt32(&n);
    // One by one up to the filer's first error: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        ZcDbSoftPointerId id;
        if (filer->readSoftPointerId(&id) != Zcad::eOk) break;
        // No set is given: the values come from the filer, and the owning set need not be open
        // while the drawing loads.
        auto* record = new TqRsDataStorageValue(nullptr, this);
        // A record that fails partway is dropped and ends the loop; records read before it stay in
        // the map.
        if (record->dwgInFields(filer) != Zcad::eOk) {
            delete record;
            break;
        }
        if (id.isNull()) {
            // The object vanished before the drawing was saved: its values go.
            delete record;
            continue;
        }
        auto& slot = m_values[id];
        // A new slot is null and deleting it does nothing. If the same id comes twice, the earlier
        // record is freed here and the later one takes its place.
        delete slot;
        slot = record;
    }
    return filer->filerStatus();
}
