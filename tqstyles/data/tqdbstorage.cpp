/*
 * Saves and loads three kinds of database object: a storage base without values of its own, a
 * station data set of the same shape, and a map from integers to object ids. The first two file
 * the style object's part and then one version number, and read them back in that order. The map
 * builds directly on the database object; it starts empty and gets its entries only by reading a
 * record.
 */
#include "tqstyles/tqdbstorage.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The storage map is written with the style layer's data version.
constexpr std::uint32_t kStorageMapFiledVersion = 43;

// The part after the style object's: the version, read and checked.
Zcad::ErrorStatus readStorageVersion(ZcDbDwgFiler* filer, std::uint32_t current) {
    // The number is dropped after the check, because the rest of the reading does not depend on
    // it.
    std::uint32_t version = 0;
    return tqbsReadVersion(filer, version, current);
}

}  // namespace

// ---- TqDbStorage

TQBS_DEFINE_RX_CLASS(TqDbStorage, L"TqDbStyleObject", 3071, L"TqDbStorage",
                     {L"TqStyles", L"Базовое хранилище значений", L"\t", kTqBsProductLabelJoined})

TqDbStorage::TqDbStorage() = default;

TqDbStorage::TqDbStorage(const TqDbStorage& other) : TqDbStyleObject(other) {}

TqDbStorage& TqDbStorage::operator=(const TqDbStorage& other) {
    assertWriteEnabled();
    TqDbStyleObject::operator=(other);
    return *this;
}

TqDbStorage::~TqDbStorage() = default;

void TqDbStorage::updateStorage(TqDbDataPropertySet*) {}

Zcad::ErrorStatus TqDbStorage::subErase(bool erasing) {
    // Holds for erase and unerase alike: during undo the style object's own handling is skipped
    // and the caller sees success.
    if (isUndoing()) return Zcad::eOk;
    return TqDbStyleObject::subErase(erasing);
}

Zcad::ErrorStatus TqDbStorage::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbStorage::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    // A failed base part ends the read here, since the filer would no longer stand at the version
    // number.
    if (es != Zcad::eOk) return es;
    return readStorageVersion(filer, kCurrentVersionNumber);
}

// ---- TqDbStationDataSet

TQBS_DEFINE_RX_CLASS(TqDbStationDataSet, L"TqDbStyleObject", 3071, L"TQDBSTATIONDATASET",
                     {L"TqStyles", L"Набор пикетажных данных", L"\t", kTqBsProductLabelJoined})

TqDbStationDataSet::TqDbStationDataSet() = default;

TqDbStationDataSet::TqDbStationDataSet(const TqDbStationDataSet& other) : TqDbStyleObject(other) {}

TqDbStationDataSet& TqDbStationDataSet::operator=(const TqDbStationDataSet& other) {
    assertWriteEnabled();
    TqDbStyleObject::operator=(other);
    return *this;
}

TqDbStationDataSet::~TqDbStationDataSet() = default;

Zcad::ErrorStatus TqDbStationDataSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbStationDataSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return readStorageVersion(filer, kCurrentVersionNumber);
}

// ---- TqDbStorageMap

TQBS_DEFINE_RX_CLASS(TqDbStorageMap, L"AcDbObject", 3071, L"TQDBSTORAGEMAP",
                     {L"TqStyles", L"Хранилище ID объектов", L"\t"})

TqDbStorageMap::TqDbStorageMap() {
    // Asks for at least 5000 buckets up front, so early inserts need no rehash. A successful read
    // swaps in another table, and this reservation goes with the old one.
    m_map.rehash(5000);
}

TqDbStorageMap::~TqDbStorageMap() {
    m_map.clear();
}

bool TqDbStorageMap::lookup(int key, ZcDbObjectId& id) const {
    assertReadEnabled();
    const auto it = m_map.find(key);
    // For a missing key the caller's id stays as it was, so the result must be tested before the
    // id is used.
    if (it == m_map.end()) return false;
    id = it->second;
    return true;
}

Zcad::ErrorStatus TqDbStorageMap::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kStorageMapFiledVersion);
    // The count must come before the pairs, because the reader takes it first. The pairs follow in
    // the table's own order, which is not sorted.
    filer->writeInt32(static_cast<std::int32_t>(m_map.size()));
    for (const auto& [key, id] : m_map) {
        filer->writeInt32(key);
        // A soft pointer neither owns the object nor protects it from a purge.
        filer->writeSoftPointerId(ZcDbSoftPointerId(id));
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbStorageMap::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kStorageMapFiledVersion)) != Zcad::eOk) return es;
    // Version 1 is a layout this code does not read: the record stays a proxy.
    if (version == 1) return Zcad::eMakeMeProxy;
    // Version 0 counts as an empty map: old entries are dropped and no count is read.
    if (version == 0) {
        m_map.clear();
        return filer->filerStatus();
    }
    // Pair by pair into a new table: a count larger than the record stops at
    // the filer's error, and a record that does not read keeps what was there.
    // The stored count does not size the table: a damaged count must not
    // claim memory the record cannot fill.
    std::unordered_map<std::int32_t, ZcDbObjectId> read;
    es = tqbsReadList(filer, [&] {
        std::int32_t key = 0;
        ZcDbSoftPointerId id;
        Zcad::ErrorStatus itemStatus = filer->readInt32(&key);
        if (itemStatus == Zcad::eOk) itemStatus = filer->readSoftPointerId(&id);
        // If a key occurs twice, the later pair wins.
        if (itemStatus == Zcad::eOk) read[key] = id;
        return itemStatus;
    });
    if (es != Zcad::eOk) return es;
    // Reached only when the whole list was read, so the map changes completely or not at all.
    m_map.swap(read);
    return Zcad::eOk;
}
