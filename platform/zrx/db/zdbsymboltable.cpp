/*
 * Keeps a symbol table's records as an ordered list of ids and finds them by name without regard
 * to letter case. lookUp serves getAt and has through a name index that currentIndex makes on
 * demand and that holds only while its stamp equals the database's symbolNamesStamp(). add,
 * recordRenamed and dropLastFromIndex keep a current index in step, and dwgInFields discards it.
 * Each append is recorded for undo, and applyPartialUndo takes it back from the end of the list.
 * Iterators walk their own copy of the ids.
 */
#include "zrx/db/zdbsymboltable.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "wincore/textcase.h"
#include "zrx/db/zdbappendedentry.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbSymbolTable, L"AcDbSymbolTable", L"AcDbObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbSymbolTable);

// The records by their names in capitals (as the look-up compares them),
// each name's records by their places in the table, in table order: a
// look-up reads the few records of one name, not the whole table. Erasure
// is read from the records themselves, so erasing and bringing back need
// no upkeep.
struct ZcDbSymbolTable::NameIndex {
    std::uint64_t stamp = 0;  // the database's symbolNamesStamp() it was made at
    bool walked = false;      // the table cannot be indexed: it is walked
    std::unordered_map<std::wstring, std::vector<std::uint32_t>> places;
};

ZcDbSymbolTable::ZcDbSymbolTable() = default;
ZcDbSymbolTable::~ZcDbSymbolTable() = default;

// Returns the index for the present stamp, making it again when the stamp has moved on. Null means
// that lookUp must walk the whole list; that verdict is kept with the stamp too, so the list is
// not examined again on each call. The table must be in a database, as lookUp checks beforehand.
const ZcDbSymbolTable::NameIndex* ZcDbSymbolTable::currentIndex() const {
    ZcDbDatabase* db = database();
    if (m_index && m_index->stamp == db->symbolNamesStamp())
        return m_index->walked ? nullptr : m_index.get();
    m_index = std::make_unique<NameIndex>();
    m_index->stamp = db->symbolNamesStamp();
    std::unordered_set<ZcDbObjectId> listed;
    listed.reserve(m_records.size());
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const ZcDbObjectId& rid = m_records[i];
        // A record listed twice, or owned by another, would miss the upkeep
        // its renames bring.
        auto* rec = ZcDbSymbolTableRecord::cast(db->slotObject(rid.slotIndex()));
        if (!listed.insert(rid).second || (rec && rec->ownerId() != objectId())) {
            m_index->walked = true;
            m_index->places.clear();
            return nullptr;
        }
        // Places go in by rising i, so each name's list is in ascending order. recordRenamed's
        // binary search and dropLastFromIndex's look at the last element rely on that. An id whose
        // slot holds no record gets no entry.
        if (rec) m_index->places[wc::toUpper(rec->name())].push_back(static_cast<std::uint32_t>(i));
    }
    return m_index.get();
}

// Erased records are in the index as well, so the erasure test is made here for each candidate.
// With includeErased, a live record ends the search at once; if there is none, the last erased
// match in table order is returned. Erased matches at places 0 and 2 give the one at 2, but a live
// match at 3 beats both.
bool ZcDbSymbolTable::lookUp(const ZCHAR* name, ZcDbObjectId& id, bool includeErased) const {
    id.setNull();
    if (!name || !database()) return false;
    std::wstring key = wc::toUpper(name);
    const NameIndex* index = currentIndex();
    const std::vector<std::uint32_t>* places = nullptr;
    if (index) {
        const auto found = index->places.find(key);
        if (found == index->places.end()) return false;
        places = &found->second;
    }
    // The same loop serves both cases: i counts through one name's places, or through the whole
    // table, where each name must then be compared.
    const std::size_t count = places ? places->size() : m_records.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ZcDbObjectId& rid = m_records[places ? (*places)[i] : i];
        auto* rec = ZcDbSymbolTableRecord::cast(database()->slotObject(rid.slotIndex()));
        if (!rec || (rec->isErased() && !includeErased)) continue;
        if (places || wc::toUpper(rec->name()) == key) {
            id = rid;
            if (!rec->isErased()) return true;  // a live record wins over an erased one
        }
    }
    return !id.isNull();
}

// Moves one record from its old name to its new one in the index. False means the index did not
// take the change, because it is absent, out of date, walked or without the record under the old
// name.
bool ZcDbSymbolTable::recordRenamed(ZcDbObjectId id, const std::wstring& oldName,
                                    const std::wstring& newName) const {
    if (!database() || !m_index || m_index->walked ||
        m_index->stamp != database()->symbolNamesStamp())
        return false;
    const std::wstring oldKey = wc::toUpper(oldName), newKey = wc::toUpper(newName);
    const auto from = m_index->places.find(oldKey);
    if (from == m_index->places.end()) return false;
    std::vector<std::uint32_t>& was = from->second;
    const auto at = std::find_if(was.begin(), was.end(),
                                 [&](std::uint32_t place) { return m_records[place] == id; });
    if (at == was.end()) return false;
    // A change of letter case alone leaves the key the same, so nothing has to move.
    if (oldKey == newKey) return true;
    // Copied before the erase, which invalidates the iterator.
    const std::uint32_t place = *at;
    was.erase(at);
    if (was.empty()) m_index->places.erase(from);
    std::vector<std::uint32_t>& now = m_index->places[newKey];
    // Inserted in order, not at the end: place 4 joining places 1 and 6 gives 1, 4, 6, so lookUp
    // still meets the records in table order.
    now.insert(std::lower_bound(now.begin(), now.end(), place), place);
    return true;
}

// Must run while the last record is still in m_records, since both its place and its name are read
// from there. The list must not be empty, which applyPartialUndo makes sure of.
void ZcDbSymbolTable::dropLastFromIndex() {
    if (!m_index || m_index->walked || m_index->stamp != database()->symbolNamesStamp()) return;
    const std::uint32_t place = static_cast<std::uint32_t>(m_records.size() - 1);
    auto* rec = ZcDbSymbolTableRecord::cast(database()->slotObject(m_records.back().slotIndex()));
    if (!rec) return;  // never indexed
    const auto found = m_index->places.find(wc::toUpper(rec->name()));
    // The last record has the highest place of all, so it must stand at the end of its name's
    // list.
    if (found == m_index->places.end() || found->second.empty() || found->second.back() != place) {
        m_index.reset();  // not where it should be: made again
        return;
    }
    found->second.pop_back();
    if (found->second.empty()) m_index->places.erase(found);
}

Zcad::ErrorStatus ZcDbSymbolTable::getAt(const ZCHAR* name, ZcDbSymbolTableRecord*& record,
                                         ZcDb::OpenMode mode, bool openErasedRecord) const {
    record = nullptr;
    assertReadEnabled();
    ZcDbObjectId id;
    // The erased flag goes to the look-up and to the open alike, so a record found as erased can
    // also be opened as such.
    if (!lookUp(name, id, openErasedRecord)) return Zcad::eKeyNotFound;
    return zcdbOpenObject(record, id, mode, openErasedRecord);
}

Zcad::ErrorStatus ZcDbSymbolTable::getAt(const ZCHAR* name, ZcDbObjectId& id,
                                         bool getErasedRecord) const {
    assertReadEnabled();
    return lookUp(name, id, getErasedRecord) ? Zcad::eOk : Zcad::eKeyNotFound;
}

// Counts live records only, so add may reuse the name of an erased record. That is how one name
// can come to have several places in the index.
bool ZcDbSymbolTable::has(const ZCHAR* name) const {
    ZcDbObjectId id;
    return lookUp(name, id, false);
}

// Walks the list, as the index is by name; an erased record counts as absent.
bool ZcDbSymbolTable::has(ZcDbObjectId id) const {
    for (const ZcDbObjectId& rid : m_records)
        if (rid == id) return !id.isErased();
    return false;
}

// The general table takes any record; add answers a false result with eWrongObjectType.
bool ZcDbSymbolTable::acceptsRecord(const ZcDbSymbolTableRecord*) const {
    return true;
}

namespace {

// The numbers taken after one anonymous prefix in one table, and how many of
// the table's records have been looked at. Records are only ever appended to
// a table, so each call looks at the records added since the last one: a
// drawing that makes many anonymous blocks pays once per record, not once
// per record per block. (A record renamed into an anonymous name afterwards
// is not seen; the host's own anonymous names are only made here.)
struct AnonymousNumbers {
    // Doubles as the index of the next record to look at.
    std::size_t scanned = 0;
    // The last record looked at: when it is no longer in its place the list
    // was replaced (undo) and everything is looked at again.
    ZcDbObjectId last;
    std::set<std::size_t> taken;
    // Search start for the next free number. It only moves up, because numbers do not leave taken
    // until the whole entry is reset.
    std::size_t leastFree = 0;
};

// Keyed by the database's serial, the table's slot and the prefix, so each prefix in each table
// counts on its own.
std::map<std::tuple<std::uint32_t, std::uint32_t, std::wstring>, AnonymousNumbers>&
anonymousNumbers() {
    static std::map<std::tuple<std::uint32_t, std::uint32_t, std::wstring>, AnonymousNumbers> m;
    return m;
}

// The number a name carries after the prefix (in any letter case), in its
// canonical form only ("7", not "07"); false for any other name.
bool anonymousNumber(const std::wstring& name, const std::wstring& prefix, std::size_t& n) {
    // At least one digit and at most nine, so the number stays below 1,000,000,000 and the sum
    // cannot overflow. With the prefix "*U", "*u12" gives 12, while "*U" and "*U07" are refused.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 9) return false;
    // Only the name is raised to capitals here, so the prefix must already be in capitals, as add
    // passes it.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (static_cast<wchar_t>(std::towupper(name[i])) != prefix[i]) return false;
    if (name[prefix.size()] == L'0' && name.size() > prefix.size() + 1) return false;
    n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < L'0' || name[i] > L'9') return false;
        n = n * 10 + static_cast<std::size_t>(name[i] - L'0');
    }
    return true;
}

}  // namespace

// Gives the lowest number not taken: with *U0, *U1 and *U3 in the table it returns *U2, and once
// that is added, *U4. The name is not reserved, so a second call before the add returns the same
// one.
std::wstring ZcDbSymbolTable::nextAnonymousName(const std::wstring& prefix) const {
    AnonymousNumbers& numbers =
        anonymousNumbers()[{database()->serial(), objectId().slotIndex(), prefix}];
    // The size test comes first, since a shortened list would make the index in the second test
    // run past its end.
    if (numbers.scanned > m_records.size() ||
        (numbers.scanned > 0 && m_records[numbers.scanned - 1] != numbers.last))
        numbers = AnonymousNumbers();
    for (; numbers.scanned < m_records.size(); ++numbers.scanned) {
        // The table holds only its own records (acceptsRecord); erased ones
        // keep their numbers.
        const ZcDbObject* obj = database()->slotObject(m_records[numbers.scanned].slotIndex());
        std::size_t n = 0;
        if (!obj ||
            !anonymousNumber(static_cast<const ZcDbSymbolTableRecord*>(obj)->name(), prefix, n))
            continue;
        numbers.taken.insert(n);
    }
    if (numbers.scanned > 0) numbers.last = m_records[numbers.scanned - 1];
    std::size_t& n = numbers.leastFree;
    while (numbers.taken.count(n)) ++n;
    return prefix + std::to_wstring(n);
}

// The refusals come before the table is changed. An incomplete anonymous name is completed before
// the record enters the database, so the index and the undo entry below deal with its final state.
Zcad::ErrorStatus ZcDbSymbolTable::add(ZcDbObjectId& id, ZcDbSymbolTableRecord* record) {
    id.setNull();
    if (!record) return Zcad::eNullObjectPointer;
    if (!database()) return Zcad::eNotInDatabase;
    if (record->database()) return Zcad::eAlreadyInDb;
    if (!acceptsRecord(record)) return Zcad::eWrongObjectType;
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    std::wstring name = record->name();
    // Anonymous names ("*U", "*D" ...) are completed with the next free number.
    if (name.size() == 2 && name[0] == L'*' && wc::toUpper(name) != L"*") {
        // The prefix is passed in capitals: "*u" becomes "*U0" in a table that has no such names
        // yet.
        record->setNameUnchecked(nextAnonymousName(wc::toUpper(name)));
    } else if (name.empty() ||
               (name[0] != L'*' && zcdbSNValidStatus(name.c_str(), true) != Zcad::eOk)) {
        // A name with a leading asterisk skips the symbol name rules, so "*U5" goes on to the
        // duplicate test below.
        return Zcad::eInvalidSymbolTableName;
    } else if (has(name.c_str())) {
        return Zcad::eDuplicateRecordName;
    }
    assertWriteEnabled(false);
    // currentIndex gives up indexing the table when a record names another owner, so the owner
    // must be this table.
    record->setOwnerId(objectId());
    Zcad::ErrorStatus es = database()->addZcDbObject(id, record);
    if (es != Zcad::eOk) return es;
    m_records.push_back(id);
    // An index with an older stamp is left alone, since currentIndex will make it again. The new
    // place is the highest, so adding it at the end keeps the order.
    if (m_index && !m_index->walked && m_index->stamp == database()->symbolNamesStamp())
        m_index->places[wc::toUpper(record->name())].push_back(
            static_cast<std::uint32_t>(m_records.size() - 1));
    // Holds the place and id of the new record, which applyPartialUndo later compares with the end
    // of the list.
    ZcDbAppendedEntry{0, static_cast<std::int32_t>(m_records.size()) - 1, std::wstring(), id}
        .record(this, ZcDbSymbolTable::desc());
    return Zcad::eOk;
}

// Takes back one append. Entries of another class go to the base class. If the entry does not
// describe the present last record, the list stays as it is and eInvalidInput is returned.
Zcad::ErrorStatus ZcDbSymbolTable::applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) {
    if (classObj != ZcDbSymbolTable::desc())
        return ZcDbObject::applyPartialUndo(undoFiler, classObj);
    assertWriteEnabled(false);
    ZcDbAppendedEntry appended;
    if (const Zcad::ErrorStatus es = appended.read(undoFiler); es != Zcad::eOk) return es;
    if (m_records.empty() ||
        !appended.isLastOf(static_cast<std::int32_t>(m_records.size()), m_records.back()))
        return Zcad::eInvalidInput;
    // Goes before pop_back, because it reads the record that is about to leave.
    dropLastFromIndex();
    m_records.pop_back();
    return Zcad::eOk;
}

// Reads the entry as applyPartialUndo does but works on the trial, leaving the table unchanged.
// The lambda supplies the id that stands at a given place.
Zcad::ErrorStatus ZcDbSymbolTable::checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                                    ZcDbPartialUndoTrial& trial) const {
    if (classObj != ZcDbSymbolTable::desc())
        return ZcDbObject::checkPartialUndo(undoFiler, classObj, trial);
    ZcDbAppendedEntry appended;
    if (const Zcad::ErrorStatus es = appended.read(undoFiler); es != Zcad::eOk) return es;
    return appended.tryOn(trial, static_cast<std::int32_t>(m_records.size()),
                          [this](std::int32_t at, ZcDbObjectId& id, std::wstring&) {
                              id = m_records[static_cast<std::size_t>(at)];
                          });
}

Zcad::ErrorStatus ZcDbSymbolTable::add(ZcDbSymbolTableRecord* record) {
    ZcDbObjectId id;
    return add(id, record);
}

Zcad::ErrorStatus ZcDbSymbolTable::newIterator(ZcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
    assertReadEnabled();
    // The iterator gets a copy of the list, so records added later do not appear in it. The caller
    // owns the new object.
    iterator = new ZcDbSymbolTableIterator(m_records, atBeginning, skipDeleted);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTable::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The count goes first and the ids follow in table order, as dwgInFields reads them.
    filer->writeUInt32(static_cast<std::uint32_t>(m_records.size()));
    for (const ZcDbObjectId& id : m_records) filer->writeHardOwnershipId(id);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbSymbolTable::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t n = 0;
    if (filer->readUInt32(&n) != Zcad::eOk) return filer->filerStatus();
    // Refuses a count that the remaining data cannot hold before the loop begins: with 90 bytes
    // left, 10 ids pass and 11 do not.
    if (std::size_t(n) > filer->bytesLeft() / 9) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    std::vector<ZcDbObjectId> records;
    for (std::uint32_t i = 0; i < n; ++i) {
        ZcDbHardOwnershipId id;
        if (filer->readHardOwnershipId(&id) != Zcad::eOk) return filer->filerStatus();
        if (!id.isNull()) records.push_back(id);  // records that were not saved drop out
    }
    // Replaced only after every id has been read, so a failed read keeps the old list. The index
    // goes too, because its places refer to that list.
    m_records = std::move(records);
    m_index.reset();
    return filer->filerStatus();
}

ZcDbSymbolTableIterator::ZcDbSymbolTableIterator(std::vector<ZcDbObjectId> ids, bool atBeginning,
                                                 bool skipDeleted)
    : m_ids(std::move(ids)) {
    start(atBeginning, skipDeleted);
}

// Moves on in the direction of travel to the next record that is not erased, or just past either
// end, where done() becomes true.
void ZcDbSymbolTableIterator::skip(bool forward, bool skipDeleted) {
    if (!skipDeleted) return;
    while (m_pos >= 0 && m_pos < std::ptrdiff_t(m_ids.size()) &&
           m_ids[std::size_t(m_pos)].isErased())
        m_pos += forward ? 1 : -1;
}

void ZcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
    // An empty list gives 0 from the beginning or -1 from the end, and done() holds for both.
    m_pos = atBeginning ? 0 : std::ptrdiff_t(m_ids.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool ZcDbSymbolTableIterator::done() const {
    return m_pos < 0 || m_pos >= std::ptrdiff_t(m_ids.size());
}

void ZcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
    // Once past an end, stepping back has no effect; start or seek sets a valid position again.
    if (done()) return;
    m_pos += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

Zcad::ErrorStatus ZcDbSymbolTableIterator::getRecordId(ZcDbObjectId& id) const {
    if (done()) return Zcad::eInvalidIndex;
    id = m_ids[std::size_t(m_pos)];
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSymbolTableIterator::getRecord(ZcDbSymbolTableRecord*& record,
                                                     ZcDb::OpenMode mode,
                                                     bool openErasedRecord) const {
    record = nullptr;
    if (done()) return Zcad::eInvalidIndex;
    return zcdbOpenObject(record, m_ids[std::size_t(m_pos)], mode, openErasedRecord);
}

// May land on an erased record, as nothing is skipped here. An unknown id leaves the position
// unchanged.
Zcad::ErrorStatus ZcDbSymbolTableIterator::seek(ZcDbObjectId id) {
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id) {
            m_pos = std::ptrdiff_t(i);
            return Zcad::eOk;
        }
    return Zcad::eKeyNotFound;
}
