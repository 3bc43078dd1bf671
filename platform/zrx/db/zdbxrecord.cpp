/*
 * Keeps an owned chain of result buffers and an index of pointers to its items, made on first use.
 * Replacing the data whole drops the index, while appending, setting one item and undoing either
 * keep it in step with the chain. Those small changes file a partial undo record of a kind, a
 * number and the item count left behind; checkPartialUndo tests it against a trial length, and
 * applyPartialUndo carries it out on the items. Each change of the items also takes a new stamp.
 */
#include "zrx/db/zdbxrecord.h"

#include <atomic>

#include "zrx/db/zdbappendedentry.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbxdata.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbXrecord, L"AcDbXrecord", L"AcDbObject", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbXrecord()); }, L"XRECORD", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbXrecord);

namespace {

// Every state of every record takes the next number: a stamp kept from one
// record never matches another record, nor the same record changed and
// changed back.
std::uint64_t nextItemsStamp() {
    // Atomic, so records made or changed on different threads cannot draw the same number.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// What a partial undo record of an xrecord holds, after this kind: the
// number of items appended, or the place and the item before it was set.
enum class ItemsChange : std::int16_t { kAppended = 1, kSet = 2 };

// A copy of the item alone.
resbuf* copyItem(const resbuf* item) {
    resbuf single = *item;
    single.rbnext = nullptr;
    return zcutDuplicateRb(&single);
}

}  // namespace

ZcDbXrecord::ZcDbXrecord() : m_stamp(nextItemsStamp()) {}

// m_places only points into the chain, so releasing the chain is enough.
ZcDbXrecord::~ZcDbXrecord() {
    zcutRelRb(m_data);
}

Zcad::ErrorStatus ZcDbXrecord::rbChain(resbuf** ppRb, ZcDbDatabase*) const {
    if (!ppRb) return Zcad::eInvalidInput;
    assertReadEnabled();
    *ppRb = zcutDuplicateRb(m_data);
    return Zcad::eOk;
}

resbuf* ZcDbXrecord::rbChain() const {
    assertReadEnabled();
    return zcutDuplicateRb(m_data);
}

// Takes over `data`. The index must go with the old chain, as its pointers lead to released items.
void ZcDbXrecord::replaceData(resbuf* data) {
    zcutRelRb(m_data);
    m_data = data;
    m_places.clear();
    m_places.shrink_to_fit();
    m_placesMade = false;
    m_stamp = nextItemsStamp();
}

Zcad::ErrorStatus ZcDbXrecord::setFromRbChain(const resbuf* pRb, ZcDbDatabase*) {
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    assertWriteEnabled();
    // The copy is made before replaceData releases the old chain, so `pRb` may point into this
    // record's own data.
    replaceData(zcutDuplicateRb(pRb));
    return Zcad::eOk;
}

// m_placesMade tells an index not yet made from the finished index of an empty record, as both
// vectors are empty.
const std::vector<resbuf*>& ZcDbXrecord::places() const {
    if (!m_placesMade) {
        m_places.clear();
        for (resbuf* rb = m_data; rb; rb = rb->rbnext) m_places.push_back(rb);
        m_placesMade = true;
    }
    return m_places;
}

std::size_t ZcDbXrecord::itemCount() const {
    assertReadEnabled();
    return places().size();
}

const resbuf* ZcDbXrecord::itemAt(std::size_t i) const {
    assertReadEnabled();
    const std::vector<resbuf*>& at = places();
    return i < at.size() ? at[i] : nullptr;
}

Zcad::ErrorStatus ZcDbXrecord::appendItems(const resbuf* items) {
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    if (!items) return Zcad::eOk;
    // The index must exist before the copy is linked in. Made afterwards it would already hold the
    // new items, and the loop below would add them a second time.
    places();
    resbuf* copy = zcutDuplicateRb(items);
    std::uint32_t count = 0;
    for (const resbuf* rb = copy; rb; rb = rb->rbnext) ++count;
    // Undo takes back the items, not the record they joined.
    assertWriteEnabled(false);
    if (database() && database()->undoRecording()) {
        ZcDbDwgFiler record(ZcDb::kUndoFiler, database());
        record.writeInt16(static_cast<std::int16_t>(ItemsChange::kAppended));
        record.writeUInt32(count);
        // The length is the one after the append: 2 items added to 3 are filed as 2 and 5, and
        // undo goes ahead only on a record of 5.
        record.writeUInt32(static_cast<std::uint32_t>(m_places.size()) + count);
        recordPartialUndo(ZcDbXrecord::desc(), record);
    }
    (m_places.empty() ? m_data : m_places.back()->rbnext) = copy;
    for (resbuf* rb = copy; rb; rb = rb->rbnext) m_places.push_back(rb);
    m_stamp = nextItemsStamp();
    return Zcad::eOk;
}

// Needs the index made, `i` within it and `item` a single item, which the record then owns.
void ZcDbXrecord::putItem(std::size_t i, resbuf* item) {
    resbuf* old = m_places[i];
    item->rbnext = old->rbnext;
    (i == 0 ? m_data : m_places[i - 1]->rbnext) = item;
    m_places[i] = item;
    // zcutRelRb releases a whole chain, so the old item is cut off first; otherwise the items
    // after it would go too.
    old->rbnext = nullptr;
    zcutRelRb(old);
    m_stamp = nextItemsStamp();
}

Zcad::ErrorStatus ZcDbXrecord::setItemAt(std::size_t i, const resbuf* value) {
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    if (!value) return Zcad::eNullObjectPointer;
    // This call also makes the index that the code below and putItem use directly.
    if (i >= places().size()) return Zcad::eInvalidIndex;
    assertWriteEnabled(false);
    if (database() && database()->undoRecording()) {
        ZcDbDwgFiler record(ZcDb::kUndoFiler, database());
        record.writeInt16(static_cast<std::int16_t>(ItemsChange::kSet));
        record.writeUInt32(static_cast<std::uint32_t>(i));
        record.writeUInt32(static_cast<std::uint32_t>(m_places.size()));
        // The old item is filed as a chain of one. With its link kept, writeChain would file the
        // rest of the record as well. The local copy shares the item's string or buffer, so it is
        // not released.
        resbuf old = *m_places[i];
        old.rbnext = nullptr;
        zdbi::writeChain(&record, &old);
        recordPartialUndo(ZcDbXrecord::desc(), record);
    }
    // The value is copied before putItem releases the old item, so it may be that very item.
    putItem(i, copyItem(value));
    return Zcad::eOk;
}

// Reads in the order appendItems and setItemAt write. For a set, the filer then stands at the
// chain with the old item.
Zcad::ErrorStatus ZcDbXrecord::readItemsChange(ZcDbDwgFiler* undoFiler, std::int16_t& kind,
                                               std::uint32_t& n, std::uint32_t& length) {
    undoFiler->readInt16(&kind);
    undoFiler->readUInt32(&n);
    undoFiler->readUInt32(&length);
    return undoFiler->filerStatus();
}

// A change is taken back only from the items it left: as many as it left
// them, an append's the last of them. Items added or taken since without
// the history seeing it would have undo take back the wrong ones.
bool ZcDbXrecord::itemsChangeFits(std::int16_t kind, std::uint32_t n, std::uint32_t length,
                                  std::size_t count) {
    if (length != count) return false;
    // An append may cover the whole record (n equal to count), but a place must lie below the
    // count.
    if (kind == static_cast<std::int16_t>(ItemsChange::kAppended)) return n <= count;
    return kind == static_cast<std::int16_t>(ItemsChange::kSet) && n < count;
}

Zcad::ErrorStatus ZcDbXrecord::checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                                ZcDbPartialUndoTrial& trial) const {
    if (classObj != ZcDbXrecord::desc())
        return ZcDbObject::checkPartialUndo(undoFiler, classObj, trial);
    std::int16_t kind = 0;
    std::uint32_t n = 0, length = 0;
    if (const Zcad::ErrorStatus es = readItemsChange(undoFiler, kind, n, length); es != Zcad::eOk)
        return es;
    // The trial length starts from the present item count and carries the effect of records
    // already tried, so a series can be checked without touching the items.
    const std::int32_t left = trial.length(0, static_cast<std::int32_t>(places().size()));
    if (left < 0 || !itemsChangeFits(kind, n, length, static_cast<std::size_t>(left)))
        return Zcad::eInvalidInput;
    // Only an append changes the length: a trial length of 5 with 2 appended goes to 3 for the
    // next record tried.
    if (kind == static_cast<std::int16_t>(ItemsChange::kAppended))
        trial.setLength(0, left - static_cast<std::int32_t>(n));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbXrecord::applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) {
    if (classObj != ZcDbXrecord::desc()) return ZcDbObject::applyPartialUndo(undoFiler, classObj);
    assertWriteEnabled(false);
    std::int16_t kind = 0;
    std::uint32_t n = 0, length = 0;
    if (const Zcad::ErrorStatus es = readItemsChange(undoFiler, kind, n, length); es != Zcad::eOk)
        return es;
    const std::size_t count = places().size();
    if (!itemsChangeFits(kind, n, length, count)) return Zcad::eInvalidInput;
    if (kind == static_cast<std::int16_t>(ItemsChange::kAppended)) {
        // Undo takes back the last change first: the items are the record's last.
        resbuf*& end = n == count ? m_data : m_places[count - n - 1]->rbnext;
        // `end` refers to the link leading to the first item to go: with count 5 and n 2 it is
        // m_places[2]->rbnext, and when all go it is m_data. Setting it to null then closes the
        // chain that stays.
        zcutRelRb(end);
        end = nullptr;
        m_places.resize(count - n);
        m_stamp = nextItemsStamp();
        return Zcad::eOk;
    }
    resbuf* item = nullptr;
    // Exactly one item must come back, as putItem overwrites its rbnext and would lose any that
    // followed.
    if (zdbi::readChain(undoFiler, item) != Zcad::eOk || !item || item->rbnext) {
        // A failed read may leave part of a chain, which is released here. If the filer itself is
        // in order, the chain had the wrong number of items.
        zcutRelRb(item);
        return undoFiler->filerStatus() != Zcad::eOk ? undoFiler->filerStatus()
                                                     : Zcad::eInvalidInput;
    }
    putItem(n, item);
    return Zcad::eOk;
}

// The stamp stays, since the items do not change.
void ZcDbXrecord::setXlateReferences(bool translate) {
    assertWriteEnabled();
    m_xlate = translate;
}

Zcad::ErrorStatus ZcDbXrecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeBool(m_xlate);
    zdbi::writeChain(filer, m_data);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbXrecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    bool xlate = true;
    filer->readBool(&xlate);
    // Read into locals first, so a failed read leaves the items and the flag as they were.
    resbuf* data = nullptr;
    if (zdbi::readChain(filer, data) != Zcad::eOk) {
        zcutRelRb(data);
        return filer->filerStatus();
    }
    replaceData(data);
    m_xlate = xlate;
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbXrecord::dxfOutFields(ZcDbDxfFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(100, L"AcDbXrecord");
    for (const resbuf* rb = m_data; rb; rb = rb->rbnext) filer->writeResBuf(*rb);
    return filer->filerStatus();
}
