/*
 * Holds three run-time classes: the base of the value storages, the station data set, and a map
 * from integer keys to object ids. The first two file a version number after the style object's
 * fields and share one function to read and check it. The map files itself straight on the host's
 * object, with its own version rules, and is the one class here that reads and writes contents.
 * Each reader mirrors its writer's order, so the two must change together.
 */
#include "tqstyles/tqdbstorage.h"

#include <string>

#include "internal/tqstclassregistration.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

ZcRxObject* makeStorage() {
    return new TqDbStorage();
}
ZcRxObject* makeStationDataSet() {
    return new TqDbStationDataSet();
}
ZcRxObject* makeStorageMap() {
    return new TqDbStorageMap();
}

constexpr auto kStorageNewerVersion = static_cast<Zcad::ErrorStatus>(301);
// The storage map is written with the style layer's data version.
constexpr std::uint32_t kStorageMapFiledVersion = 43;

// The part after the style object's: the version, read and checked.
Zcad::ErrorStatus readStorageVersion(ZcDbDwgFiler* filer, std::uint32_t current) {
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Zcad::eOk) return es;
    // The base fields have been read before this check, so a refusal does not leave the object as
    // it was.
    if (version > current) return kStorageNewerVersion;
    return filer->filerStatus();
}

}  // namespace

// ---- TqDbStorage

ZcRxClass* TqDbStorage::gpDesc = nullptr;

ZcRxClass* TqDbStorage::desc() {
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbStorage");
    return gpDesc;
}

ZcRxClass* TqDbStorage::isA() const {
    return desc();
}

// Class membership is tested at run time, so objects of derived storages, such as the quantity and
// semantic ones, pass too.
TqDbStorage* TqDbStorage::cast(const ZcRxObject* inPtr) {
    return inPtr && inPtr->isKindOf(desc())
               ? static_cast<TqDbStorage*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbStorage::rxInit() {
    const std::wstring app =
        tqstyles::applicationText(L"Базовое хранилище значений", L"\t", L"ProductDesc:");
    zrx::registerClassOnce(gpDesc, L"TqDbStorage", L"TqDbStyleObject", 33, 55, 3071, &makeStorage,
                           L"TqDbStorage", app.c_str());
}

// The host here keeps no application-name callback: the registration is the same.
void TqDbStorage::rxInit(const wchar_t* (*)()) {
    rxInit();
}

TqDbStorage::TqDbStorage() = default;

TqDbStorage::TqDbStorage(const TqDbStorage& other) : TqDbStyleObject(other) {}

TqDbStorage& TqDbStorage::operator=(const TqDbStorage& other) {
    // Checked before the style object's part is touched: the target must be open for write. The
    // copy constructor has no such check, as its object is still being built.
    assertWriteEnabled();
    TqDbStyleObject::operator=(other);
    return *this;
}

TqDbStorage::~TqDbStorage() = default;

// Does nothing by itself; the semantic storage overrides it to bring its records in line with the
// property set.
void TqDbStorage::updateStorage(TqDbDataPropertySet*) {}

Zcad::ErrorStatus TqDbStorage::subErase(bool erasing) {
    // During an undo the style object's erase handling is passed over and success reported. The
    // derived storages call this method, so the rule covers them as well.
    if (isUndoing()) return Zcad::eOk;
    return TqDbStyleObject::subErase(erasing);
}

Zcad::ErrorStatus TqDbStorage::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Written after the style object's fields; a derived class that calls this first puts its own
    // data after this number and must read it back in that order.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbStorage::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    return readStorageVersion(filer, kCurrentVersionNumber);
}

// ---- TqDbStationDataSet

ZcRxClass* TqDbStationDataSet::gpDesc = nullptr;

ZcRxClass* TqDbStationDataSet::desc() {
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbStationDataSet");
    return gpDesc;
}

ZcRxClass* TqDbStationDataSet::isA() const {
    return desc();
}

TqDbStationDataSet* TqDbStationDataSet::cast(const ZcRxObject* inPtr) {
    return inPtr && inPtr->isKindOf(desc())
               ? static_cast<TqDbStationDataSet*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbStationDataSet::rxInit() {
    const std::wstring app =
        tqstyles::applicationText(L"Набор пикетажных данных", L"\t", L"ProductDesc:");
    zrx::registerClassOnce(gpDesc, L"TqDbStationDataSet", L"TqDbStyleObject", 33, 55, 3071,
                           &makeStationDataSet, L"TQDBSTATIONDATASET", app.c_str());
}

void TqDbStationDataSet::rxInit(const wchar_t* (*)()) {
    rxInit();
}

TqDbStationDataSet::TqDbStationDataSet() = default;

TqDbStationDataSet::TqDbStationDataSet(const TqDbStationDataSet& other) : TqDbStyleObject(other) {}

TqDbStationDataSet& TqDbStationDataSet::operator=(const TqDbStationDataSet& other) {
    // As with the storage, the object must be open for write before it takes over another's data.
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
    // The station data set has its own version constant; sharing the reader does not tie its
    // number to the storage's.
    return readStorageVersion(filer, kCurrentVersionNumber);
}

// ---- TqDbStorageMap

ZcRxClass* TqDbStorageMap::gpDesc = nullptr;

ZcRxClass* TqDbStorageMap::desc() {
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbStorageMap");
    return gpDesc;
}

ZcRxClass* TqDbStorageMap::isA() const {
    return desc();
}

TqDbStorageMap* TqDbStorageMap::cast(const ZcRxObject* inPtr) {
    return inPtr && inPtr->isKindOf(desc())
               ? static_cast<TqDbStorageMap*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbStorageMap::rxInit() {
    const std::wstring app = tqstyles::applicationText(L"Хранилище ID объектов", L"\t");
    // Unlike the other two classes, the map is registered under the host's plain object, which
    // matches the ZcDbObject calls in its filing methods.
    zrx::registerClassOnce(gpDesc, L"TqDbStorageMap", L"AcDbObject", 33, 55, 3071, &makeStorageMap,
                           L"TQDBSTORAGEMAP", app.c_str());
}

void TqDbStorageMap::rxInit(const wchar_t* (*)()) {
    rxInit();
}

TqDbStorageMap::TqDbStorageMap() {
    // Asks for at least 5000 buckets up front, so early inserts need no rebuilding of the table. A
    // successful read of pairs swaps in another table, and this sizing goes with the old one.
    m_map.rehash(5000);
}

TqDbStorageMap::~TqDbStorageMap() {
    m_map.clear();
}

bool TqDbStorageMap::lookup(int key, ZcDbObjectId& id) const {
    assertReadEnabled();
    const auto it = m_map.find(key);
    // A missing key leaves `id` as the caller set it, so the result must be tested before `id` is
    // used. Searching with find also keeps the lookup from adding an entry.
    if (it == m_map.end()) return false;
    id = it->second;
    return true;
}

Zcad::ErrorStatus TqDbStorageMap::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kStorageMapFiledVersion);
    // The count goes ahead of the pairs because the reader has no other sign of where they end.
    filer->writeInt32(static_cast<std::int32_t>(m_map.size()));
    // The table has no fixed order, so two saves of equal maps may list the pairs differently. The
    // reader does not depend on the order.
    for (const auto& [key, id] : m_map) {
        filer->writeInt32(key);
        // A soft pointer refers to the object without owning it; the reader must ask for the same
        // kind of id.
        filer->writeSoftPointerId(ZcDbSoftPointerId(id));
    }
    // The writes above are not checked one by one; a failure among them is reported through the
    // filer's status here.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbStorageMap::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // Version 1 is refused although it is older, and so is 44 or above; 2 to 43 go on to the
    // pairs. A refusal leaves the map untouched.
    if (version == 1 || version > kStorageMapFiledVersion) return kStorageNewerVersion;
    if (version == 0) {
        // Version 0 is taken as an empty map: no count is read, and what the map held is dropped.
        m_map.clear();
        return filer->filerStatus();
    }
    std::int32_t count = 0;
    if ((es = filer->readInt32(&count)) != Zcad::eOk) return es;
    // Pair by pair into a new table: a count larger than the record stops at
    // the filer's error, and a record that does not read keeps what was there.
    std::unordered_map<std::int32_t, ZcDbObjectId> read;
    read.reserve(count > 0 ? static_cast<std::size_t>(count * 1.2) + 1 : 1);
    // A zero or negative count reads no pairs, so with a good filer status the map ends up empty.
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t key = 0;
        ZcDbSoftPointerId id;
        if (filer->readInt32(&key) != Zcad::eOk || filer->readSoftPointerId(&id) != Zcad::eOk)
            break;
        // A key that comes twice keeps its last id: keys 7, 7, 9 give two entries. Both halves of
        // a pair have been read by now, so no key is stored without its id.
        read[key] = id;
    }
    // The swap replaces the whole map and does not merge into it; the former entries are now in
    // `read` and go when the function returns.
    if (filer->filerStatus() == Zcad::eOk) m_map.swap(read);
    return filer->filerStatus();
}
