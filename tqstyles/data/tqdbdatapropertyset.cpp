/*
 * Maintains a property list whose entries are found by position, number, name or GUID, together
 * with the id of the storage that holds their values. New properties come from createProperty and
 * enter through append, which issues their number; later edits of the list reach the storage when
 * updateStorage is called. Copying also takes over the source's storage id, so copyFrom and
 * cleanupAfterDeepClone go through renewStorage to give the set a storage of its own. dwgOutFields
 * and dwgInFields must keep the same field order, and a read of an object-data set ends by
 * dropping references from entities that no longer link to it.
 */
#include "tqstyles/tqdbdatapropertyset.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "../internal/tqstdatadefinitions.h"
#include "tqstyles/tqdbstorage.h"
#include "tqstyles/tqrsdatapropertykinds.h"
#include "tqstyles/tqstconnections.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

namespace {

// Link name under which dwgInFields asks for the sets an entity is connected to.
const wchar_t* const kObjectDataLinkApp = L"GENERAL_OBJECT_DATA";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbDataPropertySet, L"TqDbStyleObject", 3071, L"TQDBDATAPROPERTYSET",
                     {L"TqStyles", L"Набор свойств", L"\t", kTqBsProductLabelJoined})

TqDbDataPropertySet::TqDbDataPropertySet(bool semanticRegistry)
    : m_bSemanticRegistry(semanticRegistry) {
    m_properties.setGrowLength(8);
}

TqDbDataPropertySet::TqDbDataPropertySet(const TqDbDataPropertySet& other)
    : TqDbStyleObject(other) {
    m_properties.setGrowLength(8);
    copyProperties(other);
}

TqDbDataPropertySet& TqDbDataPropertySet::operator=(const TqDbDataPropertySet& other) {
    assertWriteEnabled();
    // Self-assignment leaves here, before cloneItems would get one array as both source and
    // target.
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    copyProperties(other);
    return *this;
}

TqDbDataPropertySet::~TqDbDataPropertySet() {
    for (TqRsDataProperty* p : m_properties) delete p;
}

void TqDbDataPropertySet::copyProperties(const TqDbDataPropertySet& other) {
    tqstyles::cloneItems(m_properties, other.m_properties, this);
    // Both sets now name one storage. That holds only until renewStorage runs on the copy, which
    // must not erase the storage while the source still owns it.
    m_storageId = other.m_storageId;
    m_bSemanticRegistry = other.m_bSemanticRegistry;
    m_nNextNumber = other.m_nNextNumber;
}

TqRsDataProperty* TqDbDataPropertySet::createProperty(TqSt::DataPropertyType kind,
                                                      const CString& name,
                                                      TqDbDataPropertySet* set) {
    TqRsDataProperty* made = nullptr;
    switch (kind) {
        case TqSt::kDataPropertyBoolean:
            made = new TqRsDataPropertyBoolean();
            break;
        case TqSt::kDataPropertyInteger:
            made = new TqRsDataPropertyInteger();
            break;
        case TqSt::kDataPropertyString:
            made = new TqRsDataPropertyString();
            break;
        case TqSt::kDataPropertyDouble:
            made = new TqRsDataPropertyDouble();
            break;
        case TqSt::kDataPropertyHyperlink:
            made = new TqRsDataPropertyHyperlink();
            break;
        default:
            return nullptr;
    }
    // dwgInFields passes an empty name and lets the property read its own fields from the filer.
    if (name.IsEmpty()) return made;
    if (!set) {
        made->setName(name);
        return made;
    }
    // The free name is picked before append, which refuses a name in use. If append still refuses,
    // the property has no owner yet and is deleted here.
    made->setName(set->nextName(name));
    if (!set->append(made)) {
        delete made;
        return nullptr;
    }
    return made;
}

int TqDbDataPropertySet::count() const {
    assertReadEnabled();
    return m_properties.length();
}

bool TqDbDataPropertySet::append(TqRsDataProperty* property) {
    assertWriteEnabled();
    if (!property || isExistByName(property->name())) return false;
    // Numbers are not reused. With 1, 2 and 3 given out, removing 3 and appending again gives 4,
    // because removal leaves the counter alone. Counting starts at 1, which leaves 0 free for
    // numberByName to mean "not found".
    property->setNumber(m_nNextNumber++);
    property->setOwnerDbObject(this);
    m_properties.append(property);
    return true;
}

// The index goes to the array as it is, so callers keep it within 0 to count() - 1.
TqRsDataProperty* TqDbDataPropertySet::at(int index) const {
    assertReadEnabled();
    return m_properties[index];
}

TqRsDataProperty* TqDbDataPropertySet::atName(const CString& name) const {
    assertReadEnabled();
    return tqstyles::definitionByName(m_properties, name);
}

TqRsDataProperty* TqDbDataPropertySet::atNumber(int number) const {
    assertReadEnabled();
    return tqstyles::definitionByNumber(m_properties, number);
}

bool TqDbDataPropertySet::isExistByNumber(int number) const {
    return atNumber(number) != nullptr;
}

bool TqDbDataPropertySet::isExistByName(const CString& name) const {
    return atName(name) != nullptr;
}

bool TqDbDataPropertySet::isExistByGuid(const CString& guid) const {
    assertReadEnabled();
    for (TqRsDataProperty* p : m_properties)
        if (p->propertyGUIDString().CompareNoCase(guid) == 0) return true;
    return false;
}

bool TqDbDataPropertySet::movePropertyUp(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemUp(m_properties, index);
}

bool TqDbDataPropertySet::movePropertyDown(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemDown(m_properties, index);
}

void TqDbDataPropertySet::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_properties.length()) return;
    // The array holds plain pointers, so the property is deleted before its slot goes. Records in
    // the storage keep their value for it until updateStorage is called.
    delete m_properties[index];
    m_properties.removeAt(index);
}

void TqDbDataPropertySet::removeAll() {
    assertWriteEnabled();
    tqstyles::deleteItems(m_properties);
}

CString TqDbDataPropertySet::nextName(const CString& name) const {
    assertReadEnabled();
    return tqstyles::nextFreeName(name, [this](const CString& n) { return isExistByName(n); });
}

bool TqDbDataPropertySet::getGuidByName(const CString& name, CString& guid) const {
    const TqRsDataProperty* p = atName(name);
    if (!p) return false;
    guid = p->propertyGUIDString();
    return true;
}

int TqDbDataPropertySet::numberByName(const CString& name) const {
    const TqRsDataProperty* p = atName(name);
    return p ? p->number() : 0;
}

bool TqDbDataPropertySet::isSemanticRegistry() const {
    assertReadEnabled();
    return m_bSemanticRegistry;
}

ZcDbObjectId TqDbDataPropertySet::storageId() const {
    assertReadEnabled();
    return m_storageId;
}

bool TqDbDataPropertySet::createStorage() {
    assertWriteEnabled();
    // The storage is added as an object owned by this set, so the set needs an id and a database
    // first. An existing storage id also stops the call, which is why renewStorage clears the id
    // beforehand.
    if (objectId().isNull() || !database() || !m_storageId.isNull()) return false;
    // The storages of both kinds register with the module; one not loaded gives none.
    ZcRxClass* cls =
        zcrxFindZcRxClass(m_bSemanticRegistry ? L"TqDbSemanticStorage" : L"TqDbDataStorage");
    TqDbStorage* storage = cls ? TqDbStorage::cast(cls->create()) : nullptr;
    return storage && tqstyles::addOwnedStorage(this, storage, m_storageId);
}

// The set passes itself to the storage, which therefore need not open it again; read access is
// enough here, while the storage is opened for write.
bool TqDbDataPropertySet::updateStorage() {
    assertReadEnabled();
    if (m_storageId.isNull()) return false;
    TqDbStorage* storage = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(storage, m_storageId, ZcDb::kForWrite);
    // Having no storage is a normal case and gives false above, but an id that does not open is
    // treated as fatal.
    if (es != Zcad::eOk)
        zcrx_abort(L"!%s@%d: %s", L"tqstyles/tqdbdatapropertyset", 274, zcadErrorStatusText(es));
    storage->updateStorage(this);
    storage->close();
    return true;
}

// Two ids are needed because after a copy m_storageId may name the source's storage, while
// ownedBefore names the one this set had. The set's own id goes along so that ownership can be
// told.
void TqDbDataPropertySet::renewStorage(const ZcDbObjectId& ownedBefore) {
    tqstyles::eraseOwnedStorages(ownedBefore, m_storageId, objectId());
    m_storageId = ZcDbObjectId();
    createStorage();
}

Zcad::ErrorStatus TqDbDataPropertySet::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    // Taken before the base call, which may replace m_storageId with the source's id.
    const ZcDbObjectId before = m_storageId;
    const Zcad::ErrorStatus es = TqDbStyleObject::copyFrom(other);
    if (es == Zcad::eOk) renewStorage(before);
    return es;
}

bool TqDbDataPropertySet::cleanupAfterDeepClone() {
    assertWriteEnabled();
    // No earlier id is known after a deep clone, so the current one serves as both.
    renewStorage(m_storageId);
    return true;
}

Zcad::ErrorStatus TqDbDataPropertySet::subErase(bool erasing) {
    // During undo neither the base class nor the storage is touched from here.
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbStyleObject::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // The flag is passed on, so the storage follows the set both when it is erased and when it is
    // brought back.
    if (!ownerId().isNull()) tqstyles::eraseOwnedStorage(m_storageId, objectId(), erasing);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbDataPropertySet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(m_properties.length());
    for (const TqRsDataProperty* p : m_properties) {
        // The kind comes before the property's own fields because the reader must create the right
        // class before it can read them.
        filer->writeUInt8(static_cast<std::uint8_t>(p->propertyType()));
        p->dwgOutFields(filer);
    }
    filer->writeSoftOwnershipId(ZcDbSoftOwnershipId(m_storageId));
    filer->writeBool(m_bSemanticRegistry);
    // Saved so that numbers of removed properties stay retired after the drawing is opened again.
    filer->writeInt32(m_nNextNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbDataPropertySet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A filer can also read into an object already in use, as undo does, so the old properties are
    // deleted first.
    tqstyles::deleteItems(m_properties);
    std::int32_t n = 0;
    // If this read fails, n stays 0 and the loop does not run; a negative count has the same
    // effect.
    filer->readInt32(&n);
    // One by one up to the filer's first error: the count is not trusted.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::uint8_t kind = 0;
        if ((es = filer->readUInt8(&kind)) != Zcad::eOk) return es;
        TqRsDataProperty* p =
            createProperty(static_cast<TqSt::DataPropertyType>(kind), CString(), nullptr);
        // A kind this build does not know ends the read; what was read stays.
        if (!p) return Zcad::eInvalidInput;
        if ((es = p->dwgInFields(filer)) != Zcad::eOk) {
            delete p;
            return es;
        }
        p->setOwnerDbObject(this);
        // Added directly, since append would replace the number just read with a new one.
        m_properties.append(p);
    }
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    ZcDbSoftOwnershipId storage;
    filer->readSoftOwnershipId(&storage);
    m_storageId = storage;
    filer->readBool(&m_bSemanticRegistry);
    filer->readInt32(&m_nNextNumber);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (!m_bSemanticRegistry) {
        // Entities whose object-data link no longer names this set leave the list.
        ZcDbObjectIdArray entities;
        // The loop runs over this separate array, so referenceEntityRemove can change the set's
        // own list meanwhile.
        referenceEntityGetArray(entities);
        for (const ZcDbObjectId& entity : entities) {
            // The manager's reactor must exist before links are looked at.
            TqStObjectDataManager::instance();
            // An entity not readable yet (a drawing being loaded reads it
            // later) keeps its place: its link cannot be looked at now.
            ZcDbObject* probe = nullptr;
            // The last argument lets erased entities open too, so they are judged by their link
            // like the others.
            if (zcdbOpenObject(probe, entity, ZcDb::kForRead, true) != Zcad::eOk) continue;
            probe->close();
            ZcDbObjectIdArray linked;
            tqstLabelGetConnectedIdArray(kObjectDataLinkApp, entity, linked);
            // Example: the list holds entities A and B, and only A's link still names this set; B
            // is removed and A stays.
            if (!linked.contains(objectId())) referenceEntityRemove(entity);
        }
    }
    return filer->filerStatus();
}
