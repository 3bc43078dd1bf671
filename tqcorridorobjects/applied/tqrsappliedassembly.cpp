/*
 * Keeps the layout of an assembly at a station: records of applied subassemblies under the ids of
 * their subassemblies, one additional record under the null id, and shift points under integer
 * keys. The records are owned through plain pointers, so copying, reading, replacing and clearing
 * each have to delete or hand over a record exactly once. The calculated mode decides whether
 * points, links and shapes come from the keyed records or from the additional one. Searches by
 * name, class or type go through the subassembly entities and find nothing until openSubassemblies
 * has run; closeSubassemblies ends that state.
 */
#include "tqcorridorobjects/tqrsappliedassembly.h"

#include <functional>
#include <memory>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The least bytes a record and a shift entry take in the stream: a record
// begins with its tagged version, an entry is a tagged point and integer.
constexpr std::size_t kAppliedRecordBytes = 5;
constexpr std::size_t kShiftEntryBytes = 6;

// A count written unsigned, checked against what the stream can hold.
Zcad::ErrorStatus readCount(ZcDbDwgFiler* filer, std::uint32_t& count, std::size_t itemBytes) {
    count = 0;
    std::uint32_t stored = 0;
    const Zcad::ErrorStatus es = filer->readUInt32(&stored);
    if (es != Zcad::eOk) return es;
    if (static_cast<std::size_t>(stored) > filer->bytesLeft() / itemBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    count = stored;
    return Zcad::eOk;
}

// The callback lets points and links share one search. Case is ignored, and an empty list of
// wanted codes matches nothing.
bool hasAnyCode(int count, const std::function<CString(int)>& codeAt,
                const ZcArray<CString>& codes) {
    for (int i = 0; i < count; ++i) {
        const CString code = codeAt(i);
        for (const CString& wanted : codes)
            if (code.CompareNoCase(wanted) == 0) return true;
    }
    return false;
}

}  // namespace

// The hash tables are sized while they are still empty. The additional record is made here because
// filing, copying and the result getters use it without a null test.
TqRsAppliedAssembly::TqRsAppliedAssembly() : TqRsObject(nullptr) {
    m_applied.InitHashTable(17);
    m_openedSubassemblies.InitHashTable(17);
    m_shifts.InitHashTable(17);
    newAdditional();
}

// The owner is set after the delegated constructor has made the additional record, so that record
// gets it too.
TqRsAppliedAssembly::TqRsAppliedAssembly(TqDbAssembly* assembly) : TqRsAppliedAssembly() {
    m_assembly = assembly;
    setOwnerDbObject(assembly);
}

// The delegated constructor runs first because the assignment deletes the records and the
// additional record it finds here. The owner is not copied: the new object has none until
// setOwnerDbObject is called.
TqRsAppliedAssembly::TqRsAppliedAssembly(const TqRsAppliedAssembly& other) : TqRsAppliedAssembly() {
    *this = other;
}

TqRsAppliedAssembly& TqRsAppliedAssembly::operator=(const TqRsAppliedAssembly& other) {
    // Assigning to itself would delete the records before they could be copied.
    if (this == &other) return *this;
    m_assembly = other.m_assembly;
    m_opened = false;
    m_shifts.RemoveAll();
    for (POSITION at = other.m_shifts.GetStartPosition(); at;) {
        std::int32_t key = 0;
        ZcGePoint2d point;
        other.m_shifts.GetNextAssoc(at, key, point);
        m_shifts.SetAt(key, point);
    }
    deleteRecords();
    for (POSITION at = other.m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        other.m_applied.GetNextAssoc(at, id, record);
        // Each record is copied whole, so the two layouts share no record, and the copy belongs to
        // the owner of this layout, not to the source's.
        auto* copy = new TqRsAppliedSubassembly(*record);
        copy->setOwnerDbObject(ownerDbObject());
        m_applied.SetAt(copy->idBaseSubassembly(), copy);
    }
    delete m_additional;
    m_additional = new TqRsAppliedSubassembly(*other.m_additional);
    m_additional->setOwnerDbObject(nullptr);
    m_additional->setBaseSubassemblyId(ZcDbObjectId::kNull);
    m_additional->setOwnerDbObject(ownerDbObject());
    m_modeCalculated = other.m_modeCalculated;
    m_station = other.m_station;
    m_alignmentId = other.m_alignmentId;
    m_superElevationShiftEnabled = other.m_superElevationShiftEnabled;
    return *this;
}

TqRsAppliedAssembly::~TqRsAppliedAssembly() {
    deleteRecords();
    delete m_additional;
    m_openedSubassemblies.RemoveAll();
    m_shifts.RemoveAll();
}

// Frees the keyed records only; the additional record stays. Pointers that callers got from
// appliedSubassembly or from the result getters are dead afterwards.
void TqRsAppliedAssembly::deleteRecords() {
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        delete record;
    }
    m_applied.RemoveAll();
}

// The new record is complete before the old one is deleted, and it carries the null id under which
// appliedSubassembly answers with it.
void TqRsAppliedAssembly::newAdditional() {
    auto* record = new TqRsAppliedSubassembly();
    record->setBaseSubassemblyId(ZcDbObjectId::kNull);
    record->setOwnerDbObject(ownerDbObject());
    delete m_additional;
    m_additional = record;
}

// The records follow the layout's owner, so a change of owner has to reach each of them. A record
// added later gets the owner in addAppliedSubassembly.
void TqRsAppliedAssembly::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        record->setOwnerDbObject(owner);
    }
    // The base constructor and any call before newAdditional would find no additional record yet.
    if (m_additional) m_additional->setOwnerDbObject(owner);
}

// ---- Filing

Zcad::ErrorStatus TqRsAppliedAssembly::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order of writes from here on is the format that readFields follows: version, records,
    // shift points, mode, additional record, station, alignment. The last two were added at the
    // end, and the reader asks the version before it reads them; a further field needs the same
    // treatment.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt32(static_cast<std::uint32_t>(m_applied.GetCount()));
    // The records go out in the table's order, which is not the order of the assembly. Their keys
    // are not written apart, because the reader takes each key from the record's own base id.
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        record->dwgOutFields(filer);
    }
    filer->writeUInt32(static_cast<std::uint32_t>(m_shifts.GetCount()));
    for (POSITION at = m_shifts.GetStartPosition(); at;) {
        std::int32_t key = 0;
        ZcGePoint2d point;
        m_shifts.GetNextAssoc(at, key, point);
        // The point goes before its key, and the reader takes them in that order.
        filer->writePoint2d(point);
        filer->writeInt32(key);
    }
    filer->writeBool(m_modeCalculated);
    m_additional->dwgOutFields(filer);
    filer->writeDouble(m_station);
    filer->writeHardPointerId(ZcDbHardPointerId(m_alignmentId));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsAppliedAssembly::dwgInFields(ZcDbDwgFiler* filer) {
    return readFields(filer, true);
}

// Reads a stream that starts at the record count and ends after the shift points. The mode, the
// additional record, the station and the alignment keep what they held.
Zcad::ErrorStatus TqRsAppliedAssembly::dwgInFieldsNoVersion(ZcDbDwgFiler* filer) {
    return readFields(filer, false);
}

Zcad::ErrorStatus TqRsAppliedAssembly::readFields(ZcDbDwgFiler* filer, bool withVersion) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = Zcad::eOk;
    std::uint32_t version = 0;
    if (withVersion) {
        if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
        // A newer layout is refused before anything is changed, and the status asks the host to
        // keep the object as a proxy.
        if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    }
    // Everything goes into a scratch record without owner, so a damaged
    // stream leaves this one as it was.
    TqRsAppliedAssembly read;
    std::uint32_t count = 0;
    if ((es = readCount(filer, count, kAppliedRecordBytes)) != Zcad::eOk) return es;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Until the record is handed over, the pointer here deletes it when its read fails; after
        // that the scratch layout owns it and deletes it if a later read fails.
        auto record = std::make_unique<TqRsAppliedSubassembly>();
        if ((es = record->dwgInFields(filer)) != Zcad::eOk) return es;
        // With replacement on, an id that occurs twice in the stream keeps its last record, and
        // the earlier one is deleted.
        read.addAppliedSubassembly(record.release(), 1);
    }
    if ((es = readCount(filer, count, kShiftEntryBytes)) != Zcad::eOk) return es;
    for (std::uint32_t i = 0; i < count; ++i) {
        ZcGePoint2d point;
        std::int32_t key = 0;
        if ((es = filer->readPoint2d(&point)) != Zcad::eOk) return es;
        if ((es = filer->readInt32(&key)) != Zcad::eOk) return es;
        read.m_shifts.SetAt(key, point);
    }
    // These start from the held values, so what an older stream lacks stays as it was. Version 1
    // gives the mode and the additional record, version 2 adds the station, and version 3 the
    // alignment id.
    bool modeCalculated = m_modeCalculated;
    double station = m_station;
    ZcDbObjectId alignmentId = m_alignmentId;
    if (withVersion) {
        if ((es = filer->readBool(&modeCalculated)) != Zcad::eOk) return es;
        if ((es = read.m_additional->dwgInFields(filer)) != Zcad::eOk) return es;
        if (version > 1 && (es = filer->readDouble(&station)) != Zcad::eOk) return es;
        if (version > 2) {
            ZcDbHardPointerId id;
            if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
            alignmentId = id;
        }
    }
    // The last check before this object changes: from here on nothing is read, so the replacement
    // cannot stop halfway.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;

    // The whole layout was read: it replaces what was held.
    deleteRecords();
    for (POSITION at = read.m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        read.m_applied.GetNextAssoc(at, id, record);
        // The records are moved, not copied, and exchange the scratch layout's absent owner for
        // this one's.
        record->setOwnerDbObject(ownerDbObject());
        m_applied.SetAt(id, record);
    }
    // The records belong to this layout now. Without emptying the scratch table, its destructor
    // would delete them a second time on return.
    read.m_applied.RemoveAll();
    // This setting is not in the stream, so each successful read, with or without a version, puts
    // it back to 1.
    m_superElevationShiftEnabled = 1;
    m_shifts.RemoveAll();
    for (POSITION at = read.m_shifts.GetStartPosition(); at;) {
        std::int32_t key = 0;
        ZcGePoint2d point;
        read.m_shifts.GetNextAssoc(at, key, point);
        m_shifts.SetAt(key, point);
    }
    if (withVersion) {
        m_modeCalculated = modeCalculated;
        // The swap leaves the old additional record with the scratch layout, whose destructor
        // deletes it.
        std::swap(m_additional, read.m_additional);
        m_additional->setBaseSubassemblyId(ZcDbObjectId::kNull);
        m_additional->setOwnerDbObject(ownerDbObject());
        m_station = station;
        m_alignmentId = alignmentId;
    }
    return Zcad::eOk;
}

// ---- Plain data

double TqRsAppliedAssembly::station() const {
    assertReadEnabled();
    return m_station;
}

void TqRsAppliedAssembly::setStation(double station) {
    assertWriteEnabled();
    m_station = station;
}

ZcDbObjectId TqRsAppliedAssembly::alignmentId() const {
    assertReadEnabled();
    return m_alignmentId;
}

void TqRsAppliedAssembly::setAlignmentId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignmentId = id;
}

// Changes only the assembly whose subassemblies are listed and opened. Unlike the constructor that
// takes an assembly, it leaves the owner alone.
void TqRsAppliedAssembly::setDbAssembly(TqDbAssembly* assembly) {
    m_assembly = assembly;
}

int TqRsAppliedAssembly::isModeCalculated() const {
    assertReadEnabled();
    return m_modeCalculated ? 1 : 0;
}

bool TqRsAppliedAssembly::isCreated() const {
    assertReadEnabled();
    // Only keyed records count: a layout that has nothing but its additional record is not
    // created.
    return m_applied.GetCount() > 0;
}

int TqRsAppliedAssembly::appliedSubassembliesCount() const {
    assertReadEnabled();
    return static_cast<int>(m_applied.GetCount());
}

bool TqRsAppliedAssembly::areSubassembliesOpened() const {
    return m_opened;
}

// ---- Records

TqRsAppliedSubassembly* TqRsAppliedAssembly::appliedSubassembly(
    const ZcDbObjectId& subassemblyId) const {
    assertReadEnabled();
    // The null id stands for the additional record and is not looked up in the table. Any other id
    // without a record gives null.
    if (subassemblyId.isNull()) return m_additional;
    TqRsAppliedSubassembly* record = nullptr;
    return m_applied.Lookup(subassemblyId, record) ? record : nullptr;
}

TqDbSubassembly* TqRsAppliedAssembly::findOpenedDbSubassembly(
    const ZcDbObjectId& subassemblyId) const {
    // The entity returned stays open on this layout's account: the caller must not close it, and
    // it is not to be used after closeSubassemblies.
    if (!m_opened) return nullptr;
    TqDbSubassembly* subassembly = nullptr;
    return m_openedSubassemblies.Lookup(subassemblyId, subassembly) ? subassembly : nullptr;
}

POSITION TqRsAppliedAssembly::getStartAppliedSubassemblyPosition() const {
    assertReadEnabled();
    return m_applied.GetStartPosition();
}

void TqRsAppliedAssembly::getNextAppliedSubassemblyAssoc(
    POSITION& position, ZcDbObjectId& subassemblyId,
    TqRsAppliedSubassembly*& appliedSubassembly) const {
    assertReadEnabled();
    m_applied.GetNextAssoc(position, subassemblyId, appliedSubassembly);
}

// Takes ownership of the record. Its base id has to be set before the call, because it becomes the
// key and later changes of it do not move the entry.
void TqRsAppliedAssembly::addAppliedSubassembly(TqRsAppliedSubassembly* appliedSubassembly,
                                                int replace) {
    assertWriteEnabled();
    if (!appliedSubassembly) return;
    const ZcDbObjectId id = appliedSubassembly->idBaseSubassembly();
    TqRsAppliedSubassembly* held = nullptr;
    // A record added again under its own id must not be deleted, since the table goes on holding
    // it. With `replace` 0 the record held before is dropped from the table but not deleted.
    if (replace && m_applied.Lookup(id, held) && held != appliedSubassembly) delete held;
    appliedSubassembly->setOwnerDbObject(ownerDbObject());
    m_applied.SetAt(id, appliedSubassembly);
}

// ---- Shift entries

void TqRsAppliedAssembly::setAssemblyShiftOffsetElevation(std::int32_t key,
                                                          const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_shifts.SetAt(key, point);
}

void TqRsAppliedAssembly::removeAssemblyShiftOffsetElevation(std::int32_t key) {
    assertWriteEnabled();
    m_shifts.RemoveKey(key);
}

void TqRsAppliedAssembly::clearAssemblyShiftOffsetElevation() {
    assertWriteEnabled();
    m_shifts.RemoveAll();
}

bool TqRsAppliedAssembly::getAssemblyShiftOffsetElevation(std::int32_t key,
                                                          ZcGePoint2d& point) const {
    assertReadEnabled();
    return m_shifts.Lookup(key, point) != FALSE;
}

int TqRsAppliedAssembly::assemblyShiftOffsetElevationCount() const {
    assertReadEnabled();
    return static_cast<int>(m_shifts.GetCount());
}

// ---- Subassembly entities

void TqRsAppliedAssembly::assemblyIds(ZcArray<ZcDbObjectId>& ids) const {
    // The ids come in the assembly's order: by offset, then by group, then by place in the group.
    // Without an assembly the list is empty.
    ids.setLogicalLength(0);
    if (!m_assembly) return;
    for (int o = 0; o < m_assembly->offsetsCount(); ++o) {
        const TqRsAssemblyOffset* offset = m_assembly->offsetAt(o);
        for (int g = 0; g < offset->numGroups(); ++g) {
            const TqRsAssemblyGroup* group = offset->groupAt(g);
            for (int s = 0; s < group->numSubassemblies(); ++s)
                ids.append(group->subassemblyIdAt(s));
        }
    }
}

// Opens the entities for read and keeps them open, so closeSubassemblies has to follow. A call
// while they are open does nothing, and one close is then enough.
void TqRsAppliedAssembly::openSubassemblies() {
    if (m_opened) return;
    ZcArray<ZcDbObjectId> ids;
    // With an assembly all of its subassemblies are opened, even those without a record here;
    // without one, only those the records name.
    if (m_assembly) {
        m_openedSubassemblies.RemoveAll();
        assemblyIds(ids);
    } else {
        for (POSITION at = m_applied.GetStartPosition(); at;) {
            ZcDbObjectId id;
            TqRsAppliedSubassembly* record = nullptr;
            m_applied.GetNextAssoc(at, id, record);
            ids.append(record->idBaseSubassembly());
        }
    }
    for (const ZcDbObjectId& id : ids) {
        TqDbSubassembly* subassembly = nullptr;
        // An id listed twice is opened once. The table holds one pointer per id and closes it
        // once, so a second open would never be closed.
        if (m_openedSubassemblies.Lookup(id, subassembly)) continue;
        if (zcdbOpenObject(subassembly, id, ZcDb::kForRead) == Zcad::eOk && subassembly)
            m_openedSubassemblies.SetAt(id, subassembly);
    }
    // Set even if some entities did not open: they are simply absent from the table, and the
    // searches pass over them.
    m_opened = true;
}

void TqRsAppliedAssembly::closeSubassemblies() {
    if (!m_opened) return;
    for (POSITION at = m_openedSubassemblies.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqDbSubassembly* subassembly = nullptr;
        m_openedSubassemblies.GetNextAssoc(at, id, subassembly);
        subassembly->close();
    }
    m_opened = false;
    // The pointers are to closed entities now, and leaving them would make the next open skip
    // their ids as already open.
    m_openedSubassemblies.RemoveAll();
}

// The class name is that of the calculator found for the entity, compared with case. An entity
// without a calculator or without a record is passed over, and the records listed still belong to
// this layout.
void TqRsAppliedAssembly::appliedSubassemblies(const CString& className,
                                               ZcArray<TqRsAppliedSubassembly*>& records) const {
    records.setLogicalLength(0);
    if (!m_opened) return;
    for (POSITION at = m_openedSubassemblies.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqDbSubassembly* subassembly = nullptr;
        m_openedSubassemblies.GetNextAssoc(at, id, subassembly);
        const TqCrSubassembly* calculator =
            tqcrSubassemblyBaseClass(subassembly->subassemblyBaseClassName());
        if (!calculator || calculator->className() != className) continue;
        if (TqRsAppliedSubassembly* record = appliedSubassembly(id)) records.append(record);
    }
}

void TqRsAppliedAssembly::appliedSubassemblies(int type,
                                               ZcArray<TqRsAppliedSubassembly*>& records) const {
    records.setLogicalLength(0);
    if (!m_opened) return;
    for (POSITION at = m_openedSubassemblies.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqDbSubassembly* subassembly = nullptr;
        m_openedSubassemblies.GetNextAssoc(at, id, subassembly);
        // Type -1 takes every opened subassembly that has a record, even one for which no
        // calculator is found.
        if (type != -1) {
            const TqCrSubassembly* calculator =
                tqcrSubassemblyBaseClass(subassembly->subassemblyBaseClassName());
            if (!calculator || static_cast<int>(calculator->type()) != type) continue;
        }
        if (TqRsAppliedSubassembly* record = appliedSubassembly(id)) records.append(record);
    }
}

void TqRsAppliedAssembly::appliedSubassemblies(ZcArray<ZcDbObjectId>& subassemblyIds) const {
    assertReadEnabled();
    subassemblyIds.setLogicalLength(0);
    // With an assembly the list covers all its subassemblies, so an id in it may have no record
    // here. No entity needs to be open for this.
    if (m_assembly) {
        assemblyIds(subassemblyIds);
        return;
    }
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        subassemblyIds.append(record->idBaseSubassembly());
    }
}

TqRsAppliedSubassembly* TqRsAppliedAssembly::appliedSubassembly(
    const CString& name, CString& className, TqDbSubassembly*& subassembly) const {
    // With nothing opened the outputs keep the caller's values.
    if (!m_opened) return nullptr;
    subassembly = nullptr;
    TqRsAppliedSubassembly* result = nullptr;
    // The walk does not stop at a match: where several entities bear the name, the last one in the
    // table's order gives the result. An entity without a record is still handed back, with a null
    // result.
    for (POSITION at = m_openedSubassemblies.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqDbSubassembly* entity = nullptr;
        m_openedSubassemblies.GetNextAssoc(at, id, entity);
        if (entity->name() != name) continue;
        TqRsAppliedSubassembly* record = nullptr;
        result = m_applied.Lookup(id, record) ? record : nullptr;
        if (const TqCrSubassembly* calculator =
                tqcrSubassemblyBaseClass(entity->subassemblyBaseClassName()))
            className = calculator->className();
        subassembly = entity;
    }
    return result;
}

TqRsAppliedSubassembly* TqRsAppliedAssembly::appliedSubassembly(const CString& name) const {
    CString className;
    TqDbSubassembly* subassembly = nullptr;
    return appliedSubassembly(name, className, subassembly);
}

// Direction 0 accepts the first record whatever its own direction. For records of directions 1 and
// 2, asking for 2 gives the second, and asking for 3 gives null.
TqRsAppliedSubassembly* TqRsAppliedAssembly::selectAppliedSubassemblyByDirection(
    const ZcArray<TqRsAppliedSubassembly*>& records, int direction) {
    for (TqRsAppliedSubassembly* record : records)
        if (direction == 0 || record->direction() == direction) return record;
    return nullptr;
}

// ---- Results

template <class Element>
void TqRsAppliedAssembly::collect(ZcArray<Element*>& out,
                                  const ZcArray<Element*>& (TqRsAppliedSubassembly::*list)()
                                      const) const {
    // The getter passed in picks points, links or shapes. Outside the calculated mode only the
    // additional record is asked; in it only the keyed ones are. The elements remain the records'
    // own, so the list must not outlive them.
    out.setLogicalLength(0);
    if (!m_modeCalculated) {
        for (Element* element : (m_additional->*list)()) out.append(element);
        return;
    }
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        for (Element* element : (record->*list)()) out.append(element);
    }
}

void TqRsAppliedAssembly::getPoints(ZcArray<TqRsCorridorPoint*>& points) const {
    assertReadEnabled();
    collect(points, &TqRsAppliedSubassembly::points);
}

void TqRsAppliedAssembly::getLinks(ZcArray<TqRsCorridorLink*>& links) const {
    assertReadEnabled();
    collect(links, &TqRsAppliedSubassembly::links);
}

void TqRsAppliedAssembly::getShapes(ZcArray<TqRsCorridorShape*>& shapes) const {
    assertReadEnabled();
    collect(shapes, &TqRsAppliedSubassembly::shapes);
}

void TqRsAppliedAssembly::getPointsWithCodes(const ZcArray<CString>& codes,
                                             ZcArray<TqRsCorridorPoint*>& points) const {
    ZcArray<TqRsCorridorPoint*> all;
    getPoints(all);
    points.setLogicalLength(0);
    for (TqRsCorridorPoint* point : all) {
        // Compares pointers, not positions: a point listed more than once is taken once, while two
        // points at the same place both stay.
        if (points.contains(point)) continue;
        if (hasAnyCode(
                point->codesCount(), [point](int i) { return point->codeAt(i); }, codes))
            points.append(point);
    }
}

void TqRsAppliedAssembly::getLinksWithCodes(const ZcArray<CString>& codes,
                                            ZcArray<TqRsCorridorLink*>& links) const {
    ZcArray<TqRsCorridorLink*> all;
    getLinks(all);
    links.setLogicalLength(0);
    for (TqRsCorridorLink* link : all) {
        if (links.contains(link)) continue;
        if (hasAnyCode(
                link->codesCount(), [link](int i) { return link->codeAt(i); }, codes))
            links.append(link);
    }
}

namespace {

// The scales apply before the matrix. Offset 10, elevation 3 and station 100 with horizontal scale
// 2 and vertical scale 5 become (20, 15, 100), and the matrix then acts on that. With `detach` the
// point has no owner while it is set and gets the same one back afterwards.
void movePoint(TqRsCorridorPoint* point, const ZcGeMatrix3d& matrix, double verticalScale,
               double horizontalScale, bool detach) {
    ZcGePoint3d at(point->offset() * horizontalScale, point->elevation() * verticalScale,
                   point->station());
    at.transformBy(matrix);
    ZcDbObject* owner = point->ownerDbObject();
    if (detach) point->setOwnerDbObject(nullptr);
    point->set(at.x, at.y, at.z);
    if (detach) point->setOwnerDbObject(owner);
}

}  // namespace

// Changes the stored points themselves, so a second call moves them on from where the first left
// them.
void TqRsAppliedAssembly::transformBy(const ZcGeMatrix3d& matrix, double verticalScale,
                                      double horizontalScale) {
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        for (TqRsCorridorPoint* point : record->points())
            movePoint(point, matrix, verticalScale, horizontalScale, true);
    }
    // The additional record's points move only in the mode where the getters return them, whereas
    // the keyed records' points move in both modes.
    if (!m_modeCalculated)
        for (TqRsCorridorPoint* point : m_additional->points())
            movePoint(point, matrix, verticalScale, horizontalScale, true);
}

void TqRsAppliedAssembly::getPoints(const ZcGePoint3d& origin, const ZcGeVector3d& xAxis,
                                    const ZcGeVector3d& yAxis, const ZcGeVector3d& zAxis,
                                    ZcArray<TqRsCorridorPoint*>& points, double verticalScale,
                                    double horizontalScale) {
    assertWriteEnabled();
    points.setLogicalLength(0);
    ZcGeMatrix3d matrix;
    // The matrix lays offsets along xAxis, elevations along yAxis and stations along zAxis, all
    // counted from the origin.
    matrix.setCoordSystem(origin, xAxis, yAxis, zAxis);
    ZcArray<TqRsCorridorPoint*> moved;
    getPoints(moved);
    for (TqRsCorridorPoint* point : moved)
        movePoint(point, matrix, verticalScale, horizontalScale, false);
}

void TqRsAppliedAssembly::getInformationOfClosestElementTo(
    const ZcGePoint2d& point, TqCr::SubassemblyElementType& elementType, CString& codes,
    double& distance, CString& subassemblyName, CString& libraryItemName,
    CString& calculatorName) const {
    assertReadEnabled();
    distance = kNoDistance;
    const TqRsAppliedSubassembly* winner = nullptr;
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        TqCr::SubassemblyElementType kind{};
        CString found;
        double near = kNoDistance;
        record->getInformationOfClosestElementTo(point, kind, found, near);
        // A record that finds nothing leaves its distance at kNoDistance and cannot win. Of two
        // equally near records, the one met first stays.
        if (near < distance) {
            distance = near;
            elementType = kind;
            codes = found;
            winner = record;
        }
    }
    // Without a winner only `distance` has been written, as kNoDistance; the other outputs keep
    // the caller's values.
    if (!winner) return;
    ZcDbObjectPointer<TqDbSubassembly> subassembly(winner->idBaseSubassembly(), ZcDb::kForRead);
    // If the entity does not open, the element type, codes and distance are already set and only
    // the names are left as they were.
    if (subassembly.openStatus() != Zcad::eOk) return;
    subassemblyName = subassembly->name();
    libraryItemName = subassembly->libraryItemName();
    if (const TqCrSubassembly* calculator =
            tqcrSubassemblyBaseClass(subassembly->subassemblyBaseClassName()))
        calculatorName = calculator->name();
}

void TqRsAppliedAssembly::GetAllTargets(ZcArray<TqRsTarget*>& targets) {
    // Entities the caller had opened stay open at the end; only those opened by this call are
    // closed again.
    const bool wasOpened = m_opened;
    if (!wasOpened) openSubassemblies();
    targets.setLogicalLength(0);
    for (POSITION at = m_openedSubassemblies.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqDbSubassembly* subassembly = nullptr;
        m_openedSubassemblies.GetNextAssoc(at, id, subassembly);
        ZcArray<TqRsTarget*> list;
        TqRsAppliedSubassembly* record = nullptr;
        // With a record, the calculator names the targets from the record's changed parameters;
        // without one, the entity is asked itself.
        if (m_applied.Lookup(id, record)) {
            TqCrSubassembly* calculator =
                tqcrSubassemblyBaseClass(subassembly->subassemblyBaseClassName());
            if (!calculator) continue;
            TqCrCalculatedState state(ZcDbObjectId::kNull,
                                      TqCrCalculatedState::kCalculateSubassembly);
            TqCrParamValueMap values;
            record->getParamsChanged(values, 1, 0);
            state.setInputParameters(values);
            calculator->GetTargets(list, state);
        } else {
            // The entity's own targets, bound to it and to this record's
            // owner (with a design section's per-station values).
            subassembly->getTargets(list, ownerDbObject());
        }
        for (TqRsTarget* target : list) targets.append(target);
    }
    if (!wasOpened) closeSubassemblies();
}

int TqRsAppliedAssembly::haveChangedParams() const {
    assertReadEnabled();
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        TqCrParamValueMap values;
        record->getParamsChanged(values, 1, 1);
        // The first record with a changed parameter settles the answer. The additional record is
        // not asked.
        if (values.GetCount() > 0) return 1;
    }
    return 0;
}

void TqRsAppliedAssembly::clearElements() {
    assertWriteEnabled();
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        // The records stay, with their ids, and are marked as not updated once their points, links
        // and shapes go. The additional record keeps its elements.
        record->setUpdated(false);
        record->removePoints();
        record->removeLinks();
        record->removeShapes();
    }
}

void TqRsAppliedAssembly::clearAll() {
    assertWriteEnabled();
    // After this isCreated answers false, but the additional record, shift points, mode, station
    // and alignment remain.
    deleteRecords();
}
