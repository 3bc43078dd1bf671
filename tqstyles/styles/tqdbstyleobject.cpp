/*
 * Keeps a style's name in step with its key in the owning tree node, and keeps the list of
 * entities that use the style. A rename reaches the node first and the object second, while
 * erasing and unerasing take the node entry out and put it back. Appends to the list record a
 * small partial undo that applyPartialUndo reverses, and referenceUpdate walks the same list to
 * redraw the users. Filing writes the fields in one fixed order; reading collects them in locals
 * and assigns them only after the version-dependent parts have been read.
 */
#include "tqstyles/tqdbstyleobject.h"

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqdbcurve.h"
#include "tqobjects/tqdbentity.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zedsysvars.h"

namespace {

// The versions that added the type text and the list of referencing entities.
constexpr std::uint32_t kFirstVersionWithFields = 2;
constexpr std::uint32_t kFirstVersionWithType = 3;
constexpr std::uint32_t kFirstVersionWithReferences = 37;
// Lists stored by these versions could name entities that had moved to another style.
constexpr std::uint32_t kLastVersionToRepair = 39;

// The index of the node's entry that holds the object: the one under its
// name when that is it, else the first that holds its id; -1 when none does.
// After a copyFrom the name is the source's, whose entry is another's.
int ownEntry(const TqDbTreeNode& node, const CString& name, const ZcDbObjectId& id) {
    if (id.isNull()) return -1;
    // The name is only a first guess, so the id under it is compared too. With entry 0 "A" holding
    // this object and entry 1 "B" holding the source of a copyFrom, the name is now "B": index 1
    // holds another id, and the scan below returns 0.
    const int named = node.index(name);
    if (named >= 0 && node.at(named) == id) return named;
    for (int i = 0; i < node.count(); ++i)
        if (node.at(i) == id) return i;
    return -1;
}

// Gives an empty name when the variable cannot be read or is not a text, so stamps made then carry
// no author.
CString loginName() {
    resbuf rb{};
    CString name;
    if (zcedGetVar(L"LOGINNAME", &rb) == RTNORM && rb.restype == RTSTR && rb.resval.rstring) {
        name = rb.resval.rstring;
        delete[] rb.resval.rstring;
    }
    return name;
}

// Day, month and time parts are padded to two digits and the year is not: day 5 of month 3 begins
// "05.03.".
CString dateText(const ZcDbDate& date) {
    CString text;
    text.Format(L"%02d.%02d.%d %02d:%02d:%02d", int(date.day()), int(date.month()),
                int(date.year()), int(date.hour()), int(date.minute()), int(date.second()));
    return text;
}

ZcDbDate now() {
    return ZcDbDate(ZcDbDate::kInitLocalTime);
}

}  // namespace

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbStyleObject, L"AcDbObject")

TqDbStyleObject::TqDbStyleObject() : m_typeString(L"Базовый объект стиля") {}

// The new object has no owner yet, so the setName inside the assignment touches no tree node.
TqDbStyleObject::TqDbStyleObject(const TqDbStyleObject& other) : TqDbStyleObject() {
    *this = other;
}

TqDbStyleObject& TqDbStyleObject::operator=(const TqDbStyleObject& other) {
    if (this == &other) return *this;
    // Must come before the stamp fields: setName marks the object as modified by the current user,
    // and the assignments below replace that with the source's author and date.
    setName(other.m_name);
    m_description = other.m_description;
    m_createdName = other.m_createdName;
    m_createdDate = other.m_createdDate;
    m_modifiedName = other.m_modifiedName;
    m_modifiedDate = other.m_modifiedDate;
    m_typeString = other.m_typeString;
    m_referenceEntities = other.m_referenceEntities;
    return *this;
}

TqDbStyleObject::~TqDbStyleObject() = default;

CString TqDbStyleObject::name() const {
    assertReadEnabled();
    return m_name;
}

CString TqDbStyleObject::description() const {
    assertReadEnabled();
    return m_description;
}

CString TqDbStyleObject::typeString() const {
    assertReadEnabled();
    return m_typeString;
}

CString TqDbStyleObject::createdName() const {
    assertReadEnabled();
    return m_createdName;
}

CString TqDbStyleObject::modifiedName() const {
    assertReadEnabled();
    return m_modifiedName;
}

CString TqDbStyleObject::createdDate() const {
    assertReadEnabled();
    return dateText(m_createdDate);
}

CString TqDbStyleObject::modifiedDate() const {
    assertReadEnabled();
    return dateText(m_modifiedDate);
}

// Does not assert write access itself; its callers do so before they get here.
void TqDbStyleObject::stampModified(const CString& author) {
    m_modifiedName = author;
    m_modifiedDate = now();
}

// An unchanged name returns at once, without opening the owner or moving the modification stamp.
// Otherwise the node is changed while m_name still holds the old name, because ownEntry looks that
// one up first. An object without an owner, or whose owner is not a TqDbTreeNode, just takes the
// name.
Zcad::ErrorStatus TqDbStyleObject::setName(const CString& name) {
    assertWriteEnabled();
    if (m_name.Compare(name) == 0) return Zcad::eOk;
    if (!ownerId().isNull()) {
        ZcDbObjectPointer<ZcDbObject> owner(ownerId(), ZcDb::kForWrite);
        // A caller may hold the owner open: the key could not follow the
        // name, so neither changes.
        if (owner.openStatus() != Zcad::eOk) return owner.openStatus();
        // The entry that holds this object is renamed, whatever key it has.
        if (TqDbTreeNode* node = TqDbTreeNode::cast(owner.object()))
            if (const int entry = ownEntry(*node, m_name, objectId()); entry >= 0)
                node->setAtKey(entry, name);
    }
    m_name = name;
    stampModified(loginName());
    return Zcad::eOk;
}

void TqDbStyleObject::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
    stampModified(loginName());
}

// Unlike the name and the description, the type text leaves the modification stamp alone.
void TqDbStyleObject::setTypeString(const CString& type) {
    assertWriteEnabled();
    m_typeString = type;
}

// Creation counts as a modification too, so both stamps end up with the same author.
void TqDbStyleObject::updateCreated(bool factory) {
    assertWriteEnabled();
    m_createdName = factory ? CString(kTqStFactoryAuthor) : loginName();
    m_createdDate = now();
    updateModified(factory);
}

void TqDbStyleObject::updateModified(bool factory) {
    assertWriteEnabled();
    stampModified(factory ? CString(kTqStFactoryAuthor) : loginName());
}

void TqDbStyleObject::updateCreatedDefault() {
    m_createdName = kTqStFactoryAuthor;
}

void TqDbStyleObject::updateModifiedDefault() {
    m_modifiedName = kTqStFactoryAuthor;
}

// The list grows with the drawing: undo takes the appended ids off again
// rather than keeping a copy of the whole style for each command.
void TqDbStyleObject::referenceEntityAppend(const ZcDbObjectId& id) {
    // The false turns off the automatic undo copy of the whole object; the partial record made
    // below takes its place. An id already in the list changes nothing and records nothing.
    assertWriteEnabled(false);
    if (m_referenceEntities.append(id)) recordAppendedIds(TqDbStyleObject::desc(), {id});
}

void TqDbStyleObject::referenceEntityAppendAll(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled(false);
    // New ids go to the end of the list, so the returned count locates them. With 5 ids stored and
    // 2 of 3 new, the length becomes 7 and the loop collects indexes 5 and 6. Ids that were there
    // before stay out of the undo record, otherwise undo would remove them as well.
    const int count = m_referenceEntities.append(ids);
    ZcDbObjectIdArray appended;
    for (int i = m_referenceEntities.length() - count; i < m_referenceEntities.length(); ++i)
        appended.append(m_referenceEntities[i]);
    recordAppendedIds(TqDbStyleObject::desc(), appended);
}

// Records nothing for an empty list, for an object outside a database or while the database is not
// recording undo. The ids must be written with the counterpart of the reader in readAppendedIds.
void TqDbStyleObject::recordAppendedIds(ZcRxClass* classObj, const ZcDbObjectIdArray& ids) {
    if (ids.isEmpty() || !database() || !database()->undoRecording()) return;
    ZcDbDwgFiler items(ZcDb::kUndoFiler, database());
    tqbsWriteIdList(&items, ids);
    recordPartialUndo(classObj, items);
}

Zcad::ErrorStatus TqDbStyleObject::readAppendedIds(ZcDbDwgFiler* undoFiler,
                                                   ZcDbObjectIdArray& ids) {
    return tqbsReadIdList(undoFiler, ids);
}

// The class passed to recordAppendedIds comes back here and selects the handler. A record of
// another class goes to the base unread, since reading it here would use up data in a different
// layout.
Zcad::ErrorStatus TqDbStyleObject::applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) {
    if (classObj != TqDbStyleObject::desc())
        return ZcDbObject::applyPartialUndo(undoFiler, classObj);
    assertWriteEnabled(false);
    ZcDbObjectIdArray ids;
    const Zcad::ErrorStatus es = readAppendedIds(undoFiler, ids);
    for (const ZcDbObjectId& id : ids) m_referenceEntities.remove(id);
    return es;
}

void TqDbStyleObject::referenceEntityRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_referenceEntities.remove(id);
}

void TqDbStyleObject::referenceEntityRemoveAll() {
    assertWriteEnabled();
    m_referenceEntities.removeAll();
}

int TqDbStyleObject::referenceEntityCount() const {
    assertReadEnabled();
    return m_referenceEntities.length();
}

// Replaces the contents of the caller's array. The guard covers a caller that passes the list's
// own array.
void TqDbStyleObject::referenceEntityGetArray(ZcDbObjectIdArray& ids) const {
    assertReadEnabled();
    if (&ids == &m_referenceEntities.ids()) return;
    ids = m_referenceEntities.ids();
}

// Counts hard references in the database, which is a different figure from the length of the
// entity list. Outside a database, or when counting fails, the answer is 1, so a 0 comes only from
// a real count.
int TqDbStyleObject::referenceCount() const {
    assertReadEnabled();
    ZcDbDatabase* db = database();
    if (!db || objectId().isNull()) return 1;
    ZcDbObjectIdArray ids{objectId()};
    std::uint32_t count = 0;
    if (db->countHardReferences(ids, &count) != Zcad::eOk) return 1;
    return static_cast<int>(count);
}

void TqDbStyleObject::referenceUpdate() const {
    assertReadEnabled();
    for (const ZcDbObjectId& id : m_referenceEntities) {
        {
            // The inner block closes the entity before zcdbEntUpd is called on it. One that cannot
            // be opened for write is not marked as modified, but the loop still tries to update it
            // by name.
            ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
            if (entity.openStatus() == Zcad::eOk) entity->recordGraphicsModified(true);
        }
        // An entity without a name (erased for good, say) has nothing to redraw.
        ads_name name;
        if (zcdbGetZdsName(name, id) != RTNORM) continue;
        zcdbEntUpd(name);
    }
    zcedUpdateDisplay();
}

bool TqDbStyleObject::cleanupAfterDeepClone() {
    assertWriteEnabled();
    return true;
}

// Keeps the pointer and the id in step; a null parent clears both. The pointer is not owned, and
// neither value is filed or copied by the assignment.
void TqDbStyleObject::setParentForErase(ZcDbObject* parent) {
    m_pParentForErase = parent;
    m_idParentForErase = parent ? parent->objectId() : ZcDbObjectId::kNull;
}

void TqDbStyleObject::resetParentForErase() {
    m_pParentForErase = nullptr;
    m_idParentForErase = ZcDbObjectId::kNull;
}

ZcDbObjectId TqDbStyleObject::idParenForErase() const {
    return m_idParentForErase;
}

ZcDbObject* TqDbStyleObject::parenForErase() const {
    return m_pParentForErase;
}

// The base copy overwrites the entity list with the source's, although the entities of this style
// still refer to this object. The list is therefore saved beforehand and put back when the copy
// succeeds.
Zcad::ErrorStatus TqDbStyleObject::copyFrom(const ZcRxObject* other) {
    const TqStReferenceList kept = m_referenceEntities;
    Zcad::ErrorStatus es = ZcDbObject::copyFrom(other);
    if (es == Zcad::eOk) m_referenceEntities = kept;
    return es;
}

Zcad::ErrorStatus TqDbStyleObject::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    Zcad::ErrorStatus es = ZcDbObject::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // While the node itself is erasing this object the flag is set, and the node's entries are
    // left for it to handle.
    if (ownerId().isNull() || m_bErasingWithNode) return Zcad::eOk;
    ZcDbObjectPointer<TqDbTreeNode> node(ownerId(), ZcDb::kForWrite);
    // The erase has already taken place at this point, so a node that cannot be opened does not
    // turn it into a failure.
    if (node.openStatus() != Zcad::eOk) return Zcad::eOk;
    if (erasing)
        node->remove(objectId());
    else
        node->setAt(m_name, objectId(), false);
    return Zcad::eOk;
}

// The order of the fields is the file format and must match dwgInFields. A new field needs a
// higher version number and a version test in the reader, or older records would be read out of
// step.
Zcad::ErrorStatus TqDbStyleObject::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeString(m_name.str());
    filer->writeString(m_description.str());
    filer->writeString(m_createdName.str());
    m_createdDate.dwgOut(filer);
    filer->writeString(m_modifiedName.str());
    m_modifiedDate.dwgOut(filer);
    filer->writeString(m_typeString.str());
    filer->writeInt32(m_referenceEntities.length());
    for (const ZcDbObjectId& id : m_referenceEntities) filer->writeHardPointerId(id);
    return filer->filerStatus();
}

// Lists stored before the styled entities kept them in step could name
// entities that had since taken another style.
void TqDbStyleObject::dropEntitiesOfOtherStyles(ZcDbObjectIdArray& ids) const {
    // Runs backwards so that a removal does not shift the indexes still to be visited. Objects
    // that cannot be opened, and those that are neither TqDbCurve nor TqDbEntity, stay in the list
    // because their style cannot be told.
    for (int i = ids.length() - 1; i >= 0; --i) {
        ZcDbObjectPointer<ZcDbObject> object(ids[i], ZcDb::kForRead);
        if (object.openStatus() != Zcad::eOk) continue;
        ZcDbObjectId style;
        bool styled = false;
        if (const TqDbCurve* curve = TqDbCurve::cast(object.object())) {
            style = curve->styleId();
            styled = true;
        } else if (const TqDbEntity* entity = TqDbEntity::cast(object.object())) {
            style = entity->styleId();
            styled = true;
        }
        if (styled && style != objectId()) ids.removeAt(i);
    }
}

// The version decides what is read. A version 2 record has no type text and no list, version 3
// adds the type, version 37 adds the list, which is checked up to version 39, and from 40 on the
// list is taken as stored.
Zcad::ErrorStatus TqDbStyleObject::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 1 is a layout this code does not read: the record stays a proxy.
    if (version == 1) return Zcad::eMakeMeProxy;
    if (version < kFirstVersionWithFields) return filer->filerStatus();

    // Nothing of the style changes unless the whole record reads.
    std::wstring name, description, createdName, modifiedName;
    ZcDbDate createdDate, modifiedDate;
    filer->readString(name);
    filer->readString(description);
    filer->readString(createdName);
    createdDate.dwgIn(filer);
    filer->readString(modifiedName);
    modifiedDate.dwgIn(filer);
    // Records older than version 3 keep the type text the object already has.
    CString type = m_typeString;
    if (version >= kFirstVersionWithType) {
        std::wstring stored;
        filer->readString(stored);
        type = stored;
    }
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    ZcDbObjectIdArray references;
    if (version >= kFirstVersionWithReferences) {
        std::int32_t n = 0;
        filer->readInt32(&n);
        // One by one up to the filer's first error: the count is not trusted.
        for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
            ZcDbHardPointerId id;
            if (filer->readHardPointerId(&id) != Zcad::eOk) break;
            // Null ids are dropped, so the list may end up shorter than the stored count.
            if (!id.isNull()) references.append(id);
        }
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        // The class is looked up by name at run time. Objects of that class keep their list as
        // stored, whatever its version.
        const ZcRxClass* propertySet = zcrxFindZcRxClass(L"TqDbDataPropertySet");
        if (version <= kLastVersionToRepair && !(propertySet && isKindOf(propertySet)))
            dropEntitiesOfOtherStyles(references);
    }
    // Assigned directly and not through setName, which would open the owner in the middle of
    // reading and replace the stored modification stamp.
    m_name = name;
    m_description = description;
    m_createdName = createdName;
    m_createdDate = createdDate;
    m_modifiedName = modifiedName;
    m_modifiedDate = modifiedDate;
    m_typeString = type;
    m_referenceEntities = references;
    return filer->filerStatus();
}
