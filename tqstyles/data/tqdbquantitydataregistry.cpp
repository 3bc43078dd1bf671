/*
 * Owns the quantity definitions of a drawing together with their categories and the id of the
 * storage object that goes with them. append gives each definition a number from a running
 * counter, and lookups go by name, number or GUID. Categories live in two parallel lists, numbers
 * and names, where equal positions form a pair, so every change has to touch both. The storage is
 * a separate database object: createStorage makes it, updateStorage hands it this registry, and
 * copying, cloning and erasing the registry deal with it as well.
 */
#include "tqstyles/tqdbquantitydataregistry.h"

#include <string>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "../internal/tqstdatadefinitions.h"
#include "tqstyles/tqdbquantitystorage.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

namespace {

// The last number nextCategoryNumber tries.
constexpr int kQuantityLastFreeNumber = 99999;
// What categoryName answers for a number that no category has.
const wchar_t* const kQuantityNoCategory = L"<БЕЗ КАТЕГОРИИ>";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbQuantityDataRegistry, L"TqDbStyleObject", 3071,
                     L"TQDBQUANTITYDATAREGISTRY",
                     {L"TqStyles", L"Реестр описания материалов", L"\t", kTqBsProductLabelJoined})

TqDbQuantityDataRegistry::TqDbQuantityDataRegistry() {
    m_definitions.setGrowLength(8);
}

TqDbQuantityDataRegistry::TqDbQuantityDataRegistry(const TqDbQuantityDataRegistry& other)
    : TqDbStyleObject(other) {
    m_definitions.setGrowLength(8);
    copyDefinitions(other);
}

TqDbQuantityDataRegistry& TqDbQuantityDataRegistry::operator=(
    const TqDbQuantityDataRegistry& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    copyDefinitions(other);
    return *this;
}

TqDbQuantityDataRegistry::~TqDbQuantityDataRegistry() {
    for (TqRsQuantityDefinition* d : m_definitions) delete d;
}

void TqDbQuantityDataRegistry::deleteDefinitions() {
    tqstyles::deleteItems(m_definitions);
}

// The definitions are cloned with this registry as owner, but the storage id is taken over as it
// is, so both registries name the same storage until renewStorage gives this one its own.
void TqDbQuantityDataRegistry::copyDefinitions(const TqDbQuantityDataRegistry& other) {
    tqstyles::cloneItems(m_definitions, other.m_definitions, this);
    m_storageId = other.m_storageId;
    m_nNextNumber = other.m_nNextNumber;
    m_categoryNumbers = other.m_categoryNumbers;
    m_categoryNames = other.m_categoryNames;
}

// Without a registry or with an empty name the definition is returned unlisted and belongs to the
// caller. Otherwise it gets a free name, is appended and belongs to the registry; null means the
// registry refused it.
TqRsQuantityDefinition* TqDbQuantityDataRegistry::createQuantity(
    const CString& name, TqDbQuantityDataRegistry* registry) {
    auto* made = new TqRsQuantityDefinition(name, registry);
    if (!registry || name.IsEmpty()) return made;
    // The name is made free first, because append refuses one that is taken.
    made->m_strName = registry->nextName(name);
    if (!registry->append(made)) {
        delete made;
        return nullptr;
    }
    return made;
}

int TqDbQuantityDataRegistry::count() const {
    assertReadEnabled();
    return m_definitions.length();
}

// On success the registry owns the definition; on false it stays with the caller and no number is
// used up.
bool TqDbQuantityDataRegistry::append(TqRsQuantityDefinition* definition) {
    assertWriteEnabled();
    if (!definition || isExistByName(definition->name())) return false;
    definition->setOwnerDbObject(this);
    // With the counter at 4 the definition gets 4 and the next one 5. Removal never lowers the
    // counter, so a number still held by a group or the storage does not come to mean a later
    // definition.
    definition->setNumber(m_nNextNumber++);
    m_definitions.append(definition);
    return true;
}

// The index is not checked here; the caller keeps it within 0 to count() - 1.
TqRsQuantityDefinition* TqDbQuantityDataRegistry::at(int index) const {
    assertReadEnabled();
    return m_definitions[index];
}

TqRsQuantityDefinition* TqDbQuantityDataRegistry::atName(const CString& name) const {
    assertReadEnabled();
    return tqstyles::definitionByName(m_definitions, name);
}

TqRsQuantityDefinition* TqDbQuantityDataRegistry::atNumber(int number) const {
    assertReadEnabled();
    return tqstyles::definitionByNumber(m_definitions, number);
}

bool TqDbQuantityDataRegistry::isExistByNumber(int number) const {
    return atNumber(number) != nullptr;
}

bool TqDbQuantityDataRegistry::isExistByName(const CString& name) const {
    return atName(name) != nullptr;
}

// The GUID is compared as text in any letter case, since its hex digits may be written either way.
bool TqDbQuantityDataRegistry::isExistByGuid(const CString& guid) const {
    assertReadEnabled();
    for (const TqRsQuantityDefinition* d : m_definitions)
        if (d->quantityGUIDString().CompareNoCase(guid) == 0) return true;
    return false;
}

// `guid` is left as it was when the name is unknown.
bool TqDbQuantityDataRegistry::getGuidByName(const CString& name, CString& guid) const {
    const TqRsQuantityDefinition* d = atName(name);
    if (!d) return false;
    guid = d->quantityGUIDString();
    return true;
}

// 0 stands for an unknown name.
int TqDbQuantityDataRegistry::numberByName(const CString& name) const {
    const TqRsQuantityDefinition* d = atName(name);
    return d ? d->number() : 0;
}

bool TqDbQuantityDataRegistry::moveDefinitionUp(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemUp(m_definitions, index);
}

bool TqDbQuantityDataRegistry::moveDefinitionDown(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemDown(m_definitions, index);
}

// Deletes the definition too, so pointers got from at or atName are dead afterwards. The storage
// is not touched here; updateStorage is a separate call.
void TqDbQuantityDataRegistry::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_definitions.length()) return;
    delete m_definitions[index];
    m_definitions.removeAt(index);
}

void TqDbQuantityDataRegistry::removeAll() {
    assertWriteEnabled();
    deleteDefinitions();
}

CString TqDbQuantityDataRegistry::nextName(const CString& name) const {
    assertReadEnabled();
    return tqstyles::nextFreeName(name, [this](const CString& n) { return isExistByName(n); });
}

CString TqDbQuantityDataRegistry::nextCategoryName(const CString& name) const {
    assertReadEnabled();
    return tqstyles::nextFreeName(name,
                                  [this](const CString& n) { return categoryIndexOfName(n) >= 0; });
}

// The lowest free number, 0 included: 0, 1, 3 give 2, and 1, 2 give 0. When all are taken the
// answer is 0 as well, which is why categoryAppend checks the number once more.
int TqDbQuantityDataRegistry::nextCategoryNumber() const {
    assertReadEnabled();
    if (categoryIndexOfNumber(0) < 0) return 0;
    for (int n = 1; n <= kQuantityLastFreeNumber; ++n)
        if (categoryIndexOfNumber(n) < 0) return n;
    return 0;
}

ZcDbObjectId TqDbQuantityDataRegistry::storageId() const {
    assertReadEnabled();
    return m_storageId;
}

// Works only for a registry that is already in a database and has no storage yet; a second call
// returns false and keeps the first storage.
bool TqDbQuantityDataRegistry::createStorage() {
    assertWriteEnabled();
    if (objectId().isNull() || !database() || !m_storageId.isNull()) return false;
    return tqstyles::addOwnedStorage(this, new TqDbQuantityStorage(), m_storageId);
}

// False only when there is no storage. An id that is set but does not open is treated as fatal,
// since the pointer used below would not be valid.
bool TqDbQuantityDataRegistry::updateStorage() {
    assertReadEnabled();
    if (m_storageId.isNull()) return false;
    TqDbQuantityStorage* storage = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(storage, m_storageId, ZcDb::kForWrite);
    if (es != Zcad::eOk)
        zcrx_abort(L"!%s@%d: %s", L"tqstyles/tqdbquantitydataregistry", 272,
                   zcadErrorStatusText(es));
    storage->updateStorage(this);
    storage->close();
    return true;
}

// Replaces the storage by a new one of this registry's own. The erasing must come first:
// cleanupAfterDeepClone passes m_storageId itself as ownedBefore, so the reset below clears that
// argument too.
void TqDbQuantityDataRegistry::renewStorage(const ZcDbObjectId& ownedBefore) {
    tqstyles::eraseOwnedStorages(ownedBefore, m_storageId, objectId());
    // createStorage refuses to run while an id is set. If the registry is not in a database, the
    // id simply stays null.
    m_storageId = ZcDbObjectId();
    createStorage();
}

Zcad::ErrorStatus TqDbQuantityDataRegistry::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    // Remembered before the base copy, which may put the source's storage id in its place.
    const ZcDbObjectId before = m_storageId;
    const Zcad::ErrorStatus es = TqDbStyleObject::copyFrom(other);
    if (es != Zcad::eOk) return es;
    renewStorage(before);
    return Zcad::eOk;
}

// The clone must not go on with the storage id it came with, so it gets a new storage.
bool TqDbQuantityDataRegistry::cleanupAfterDeepClone() {
    assertWriteEnabled();
    renewStorage(m_storageId);
    return true;
}

// The storage follows the registry both ways: `erasing` is passed on, so unerasing the registry is
// handed to it as well. Nothing is done during undo, when the base refuses, or, for the storage,
// when the registry has no owner.
Zcad::ErrorStatus TqDbQuantityDataRegistry::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbStyleObject::subErase(erasing);
    if (es != Zcad::eOk) return es;
    if (!ownerId().isNull()) tqstyles::eraseOwnedStorage(m_storageId, objectId(), erasing);
    return Zcad::eOk;
}

int TqDbQuantityDataRegistry::categoryIndexOfNumber(int number) const {
    for (int i = 0; i < m_categoryNumbers.length(); ++i)
        if (m_categoryNumbers[i] == number) return i;
    return -1;
}

// Exact spelling counts, so "Pipes" and "PIPES" are two categories.
int TqDbQuantityDataRegistry::categoryIndexOfName(const CString& name) const {
    for (int i = 0; i < m_categoryNames.length(); ++i)
        if (m_categoryNames[i].Compare(name) == 0) return i;
    return -1;
}

int TqDbQuantityDataRegistry::categoryCount() const {
    assertReadEnabled();
    return m_categoryNumbers.length();
}

// Both lists are exchanged together, so each name keeps its number and only the order changes.
void TqDbQuantityDataRegistry::categorySwap(int first, int second) {
    assertWriteEnabled();
    const int n = m_categoryNumbers.length();
    if (first < 0 || first >= n || second < 0 || second >= n) return;
    std::swap(m_categoryNumbers[first], m_categoryNumbers[second]);
    std::swap(m_categoryNames[first], m_categoryNames[second]);
}

CString TqDbQuantityDataRegistry::categoryNameAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_categoryNames.length()) return CString();
    return m_categoryNames[index];
}

// Returns 0 and changes nothing for a name in use, including the category's present name; a change
// of letter case alone is accepted.
int TqDbQuantityDataRegistry::categorySetNameAt(int index, const CString& name) {
    assertWriteEnabled();
    if (name.IsEmpty() || index < 0 || index >= m_categoryNames.length()) return 0;
    if (categoryIndexOfName(name) >= 0) return 0;
    m_categoryNames[index] = name;
    return 1;
}

// -1 means no such category, and the same value asks categoryAppend for a free number.
int TqDbQuantityDataRegistry::categoryNumberAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_categoryNumbers.length()) return -1;
    return m_categoryNumbers[index];
}

int TqDbQuantityDataRegistry::categoryNumber(const CString& name) const {
    assertReadEnabled();
    const int index = categoryIndexOfName(name);
    return index < 0 ? -1 : m_categoryNumbers[index];
}

CString TqDbQuantityDataRegistry::categoryName(int number) const {
    assertReadEnabled();
    const int index = categoryIndexOfNumber(number);
    return index < 0 ? CString(kQuantityNoCategory) : m_categoryNames[index];
}

int TqDbQuantityDataRegistry::categorySetName(int number, const CString& name) {
    const int index = categoryIndexOfNumber(number);
    return index < 0 ? 0 : categorySetNameAt(index, name);
}

// Also 0 for an index outside the list; categoryRemoveAt relies on that as its only range check.
int TqDbQuantityDataRegistry::isCategoryEmpty(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_categoryNumbers.length()) return 0;
    for (const TqRsQuantityDefinition* d : m_definitions)
        if (d->categoryNumber() == m_categoryNumbers[index]) return 0;
    return 1;
}

// Returns 1 when added, 0 for an empty name or a name or number in use. With 0 and 1 taken, -1
// stores the category as 2.
int TqDbQuantityDataRegistry::categoryAppend(const CString& name, int number) {
    assertWriteEnabled();
    if (name.IsEmpty() || categoryIndexOfName(name) >= 0 || categoryIndexOfNumber(number) >= 0)
        return 0;
    if (number == -1) number = nextCategoryNumber();
    // The free number found may still be taken when every one is.
    if (categoryIndexOfNumber(number) >= 0) return 0;
    m_categoryNumbers.append(number);
    m_categoryNames.append(name);
    return 1;
}

// A category that a definition still uses is kept and 0 is returned.
int TqDbQuantityDataRegistry::categoryRemoveAt(int index) {
    assertWriteEnabled();
    if (!isCategoryEmpty(index)) return 0;
    m_categoryNumbers.removeAt(index);
    m_categoryNames.removeAt(index);
    return 1;
}

int TqDbQuantityDataRegistry::categoryRemove(int number) {
    const int index = categoryIndexOfNumber(number);
    return index < 0 ? 0 : categoryRemoveAt(index);
}

int TqDbQuantityDataRegistry::categoryRemove(const CString& name) {
    const int index = categoryIndexOfName(name);
    return index < 0 ? 0 : categoryRemoveAt(index);
}

// Unlike categoryRemoveAt this does not ask whether definitions still use the categories.
void TqDbQuantityDataRegistry::categoryRemoveAll() {
    assertWriteEnabled();
    m_categoryNumbers.setLogicalLength(0);
    m_categoryNames.setLogicalLength(0);
}

// Each category list is written with its own count, numbers first; dwgInFields depends on this
// order.
Zcad::ErrorStatus TqDbQuantityDataRegistry::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(m_definitions.length());
    for (const TqRsQuantityDefinition* d : m_definitions)
        if ((es = d->dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeSoftOwnershipId(ZcDbSoftOwnershipId(m_storageId));
    filer->writeInt32(m_nNextNumber);
    filer->writeInt32(m_categoryNumbers.length());
    for (int i = 0; i < m_categoryNumbers.length(); ++i) filer->writeInt32(m_categoryNumbers[i]);
    filer->writeInt32(m_categoryNames.length());
    for (int i = 0; i < m_categoryNames.length(); ++i)
        filer->writeString(m_categoryNames[i].GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbQuantityDataRegistry::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Dropped before the version check, so a version 0 record leaves no definitions or categories,
    // while the storage id and the number counter keep their values.
    deleteDefinitions();
    categoryRemoveAll();
    if (version < 1) return filer->filerStatus();
    std::int32_t n = 0;
    filer->readInt32(&n);
    // One by one up to the first record that does not read: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        auto* d = new TqRsQuantityDefinition();
        if ((es = d->dwgInFields(filer)) != Zcad::eOk) {
            // Not in the list yet, so it has to be deleted here; the definitions read before it
            // stay.
            delete d;
            return es;
        }
        d->setOwnerDbObject(this);
        m_definitions.append(d);
    }
    // Stops before the storage id and the counter are overwritten by values that could not be
    // read.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    ZcDbSoftOwnershipId storage;
    filer->readSoftOwnershipId(&storage);
    m_storageId = storage;
    filer->readInt32(&m_nNextNumber);
    std::int32_t categories = 0;
    filer->readInt32(&categories);
    // A negative count reads nothing. Numbers and names are paired by position, so with three
    // numbers and two names the third number is dropped at the end.
    for (std::int32_t i = 0; i < categories && filer->filerStatus() == Zcad::eOk; ++i) {
        std::int32_t number = 0;
        filer->readInt32(&number);
        m_categoryNumbers.append(number);
    }
    std::int32_t names = 0;
    filer->readInt32(&names);
    for (std::int32_t i = 0; i < names && filer->filerStatus() == Zcad::eOk; ++i) {
        std::wstring name;
        filer->readString(name);
        m_categoryNames.append(CString(name.c_str()));
    }
    // The two lists go together: a damaged record keeps only the pairs it has.
    while (m_categoryNumbers.length() > m_categoryNames.length()) m_categoryNumbers.removeLast();
    while (m_categoryNames.length() > m_categoryNumbers.length()) m_categoryNames.removeLast();
    return filer->filerStatus();
}
