/*
 * Keeps a block as an ordered list of entity ids, while the entities themselves are opened through
 * the database. Appending first hands an entity to the database and then adds its id to the list,
 * so the block must be in a database and open for write. Erasing the block walks the same list,
 * and filing writes it after the block's own fields, in the order that reading expects. An
 * iterator walks a copy of the list, which leaves it unaffected by later appends.
 */
#include "zrx/db/zdbblocktablerecord.h"

#include <algorithm>
#include <vector>

#include "wincore/textcase.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbopen.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbBlockTableRecord, L"AcDbBlockTableRecord", L"AcDbSymbolTableRecord", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbBlockTableRecord()); }, L"BLOCK_RECORD", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbBlockTableRecord);

Zcad::ErrorStatus ZcDbBlockTableRecord::appendZcDbEntity(ZcDbObjectId& id, ZcDbEntity* entity) {
    // Cleared first, so the refusals just below leave the caller a null id. They all come before
    // the entity is touched.
    id.setNull();
    if (!entity) return Zcad::eNullEntityPointer;
    if (!database()) return Zcad::eMustFirstAddBlockToDb;
    if (entity->database()) return Zcad::eAlreadyInDb;
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    // No pre-image of the block for undo: the entity's own append record
    // takes it back (erased, and an erased entry is never filed), and a
    // pre-image would copy every entity id of the block once a command, so
    // that drawing n entities a command each took time in n².
    assertWriteEnabled(false);
    // An entity made without defaults takes those of the database it joins.
    if (entity->layerId().isNull()) {
        // The current layer wins, and layer zero stands in when none is set. If both are null the
        // entity keeps its null layer.
        ZcDbObjectId layer =
            database()->clayer().isNull() ? database()->layerZero() : database()->clayer();
        if (!layer.isNull()) entity->setLayer(layer);
    }
    if (entity->linetypeId().isNull() && !database()->byLayerLinetype().isNull())
        // The host's own setting: an entity taking over setLinetype is not asked.
        entity->ZcDbEntity::setLinetype(
            database()->celtype().isNull() ? database()->byLayerLinetype() : database()->celtype());
    // The owner is set before the add, so the entity already names its block when the database
    // takes it in.
    entity->setOwnerId(objectId());
    Zcad::ErrorStatus es = database()->addZcDbObject(id, entity);
    if (es != Zcad::eOk) return es;
    // Reached only after the database accepted the entity, so a refused one leaves no id in the
    // block.
    m_entities.push_back(id);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockTableRecord::appendZcDbEntities(const std::vector<ZcDbEntity*>& entities,
                                                           std::vector<ZcDbObjectId>& ids) {
    // Old content is dropped, so `ids` reports this call alone, even when the call is refused.
    ids.clear();
    if (!database()) return Zcad::eMustFirstAddBlockToDb;
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    database()->reserveObjects(entities.size());
    const std::size_t want = m_entities.size() + entities.size();
    // Reserving exactly what is wanted would reallocate at each small batch. Growing to at least
    // double avoids that: with 100 entries in a full capacity of 100, a batch of 10 reserves 200,
    // while a batch of 500 reserves the 600 it needs.
    if (want > m_entities.capacity()) m_entities.reserve(std::max(want, 2 * m_entities.capacity()));
    ids.reserve(entities.size());
    for (ZcDbEntity* entity : entities) {
        ZcDbObjectId id;
        // A null entity in the list is refused here like any other failure and ends the batch.
        const Zcad::ErrorStatus es = appendZcDbEntity(id, entity);
        if (es != Zcad::eOk) return es;
        ids.push_back(id);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockTableRecord::appendZcDbEntity(ZcDbEntity* entity) {
    ZcDbObjectId id;
    return appendZcDbEntity(id, entity);
}

std::vector<ZcDbObjectId> ZcDbBlockTableRecord::entityIds(bool includeErased) const {
    std::vector<ZcDbObjectId> ids;
    for (const ZcDbObjectId& id : m_entities)
        if (includeErased || !id.isErased()) ids.push_back(id);
    return ids;
}

// The caller owns the new iterator. It holds the ids as they are now, though the erased state of
// each is looked up while walking.
Zcad::ErrorStatus ZcDbBlockTableRecord::newIterator(ZcDbBlockTableRecordIterator*& iterator,
                                                    bool atBeginning, bool skipDeleted) const {
    assertReadEnabled();
    iterator = new ZcDbBlockTableRecordIterator(m_entities, atBeginning, skipDeleted);
    return Zcad::eOk;
}

ZcGePoint3d ZcDbBlockTableRecord::origin() const {
    assertReadEnabled();
    return m_origin;
}
Zcad::ErrorStatus ZcDbBlockTableRecord::setOrigin(const ZcGePoint3d& origin) {
    assertWriteEnabled();
    m_origin = origin;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbBlockTableRecord::comments(const ZCHAR*& text) const {
    assertReadEnabled();
    // The pointer leads into the block's own string, so it holds only until the comments are set
    // or read in again, or the block is destroyed.
    text = m_comments.c_str();
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbBlockTableRecord::setComments(const ZCHAR* text) {
    assertWriteEnabled();
    // A null pointer clears the text, as a std::wstring may not be assigned from null.
    m_comments = text ? text : L"";
    return Zcad::eOk;
}
ZcDbObjectId ZcDbBlockTableRecord::getLayoutId() const {
    assertReadEnabled();
    return m_layout;
}
Zcad::ErrorStatus ZcDbBlockTableRecord::setLayoutId(ZcDbObjectId layoutId) {
    assertWriteEnabled();
    m_layout = layoutId;
    return Zcad::eOk;
}
bool ZcDbBlockTableRecord::isLayout() const {
    assertReadEnabled();
    return !m_layout.isNull();
}
bool ZcDbBlockTableRecord::isAnonymous() const {
    assertReadEnabled();
    // Names are compared in upper case. A name like *U12 is anonymous, a lone * is too short, and
    // *Paper_Space3 is ruled out by its prefix, whereas model space is matched by its whole name.
    std::wstring upper = wc::toUpper(name());
    return upper.size() >= 2 && upper[0] == L'*' && upper != L"*MODEL_SPACE" &&
           upper.rfind(L"*PAPER_SPACE", 0) != 0;
}

Zcad::ErrorStatus ZcDbBlockTableRecord::subErase(bool erasing) {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::subErase(erasing);
    if (es != Zcad::eOk) return es;
    std::wstring upper = wc::toUpper(name());
    // Only these two exact names are refused; a further paper space such as *Paper_Space0 passes
    // this check.
    if (erasing && (upper == L"*MODEL_SPACE" || upper == L"*PAPER_SPACE"))
        return Zcad::eCannotBeErasedByCaller;
    // The entities follow their block in both directions. They are opened even if erased, since an
    // unerase has to reach them, and one that cannot be opened is passed over.
    for (const ZcDbObjectId& id : m_entities) {
        ZcDbObject* ent = nullptr;
        if (zcdbOpenObject(ent, id, ZcDb::kForWrite, true) != Zcad::eOk) continue;
        // An entity already in the wanted state is left alone.
        if (ent->isErased() != erasing) ent->erase(erasing);
        ent->close();
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockTableRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writePoint3d(m_origin);
    filer->writeString(m_comments);
    filer->writeSoftPointerId(m_layout);
    // A drawing file holds no erased objects, so an erased entity would be
    // filed as a null entry that the next reading drops: the file leaves it
    // out at once, and a second open and save writes what the first wrote.
    // Undo and copies keep every entry.
    const bool file = filer->filerType() == ZcDb::kFileFiler;
    // The count goes out ahead of the ids, so the list is settled first. Of 5 entries with 2
    // erased, a drawing file gets the count 3 and 3 ids, while an undo filer gets all 5.
    std::vector<ZcDbObjectId> filed;
    filed.reserve(m_entities.size());
    for (const ZcDbObjectId& id : m_entities)
        if (!file || (!id.isNull() && !id.isErased())) filed.push_back(id);
    filer->writeUInt32(static_cast<std::uint32_t>(filed.size()));
    for (const ZcDbObjectId& id : filed) filer->writeHardOwnershipId(id);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbBlockTableRecord::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // The fields are read into locals and moved to the members at the end, so a read that fails
    // midway leaves this class's members as they were.
    ZcGePoint3d origin;
    std::wstring comments;
    ZcDbSoftPointerId layout;
    std::uint32_t n = 0;
    filer->readPoint3d(&origin);
    filer->readString(comments);
    filer->readSoftPointerId(&layout);
    if (filer->readUInt32(&n) != Zcad::eOk) return filer->filerStatus();
    // The count is checked before it is used to reserve memory, so a damaged count cannot ask for
    // a huge block. With 90 bytes left, 10 entries pass and 11 are refused.
    if (std::size_t(n) > filer->bytesLeft() / 9) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    std::vector<ZcDbObjectId> entities;
    entities.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        ZcDbHardOwnershipId id;
        if (filer->readHardOwnershipId(&id) != Zcad::eOk) return filer->filerStatus();
        // Null entries are dropped, so the block may end up with fewer entities than the count
        // said.
        if (!id.isNull()) entities.push_back(id);
    }
    m_origin = origin;
    m_comments = comments;
    m_layout = layout;
    m_entities = std::move(entities);
    return Zcad::eOk;
}

ZcDbBlockTableRecordIterator::ZcDbBlockTableRecordIterator(std::vector<ZcDbObjectId> ids,
                                                           bool atBeginning, bool skipDeleted)
    : m_ids(std::move(ids)) {
    start(atBeginning, skipDeleted);
}

// Moves on in the direction of the walk until an entity that is not erased, or past either end
// when none is left.
void ZcDbBlockTableRecordIterator::skip(bool forward, bool skipDeleted) {
    if (!skipDeleted) return;
    while (!done() && m_ids[std::size_t(m_pos)].isErased()) m_pos += forward ? 1 : -1;
}

void ZcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
    // On an empty list this gives 0 forward and -1 backward, and both count as done.
    m_pos = atBeginning ? 0 : std::ptrdiff_t(m_ids.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool ZcDbBlockTableRecordIterator::done() const {
    // The position is signed so that a backward walk can end at -1.
    return m_pos < 0 || m_pos >= std::ptrdiff_t(m_ids.size());
}

void ZcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
    // A finished walk stays finished, whichever way it is stepped; start or seek sets it going
    // again.
    if (done()) return;
    m_pos += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

Zcad::ErrorStatus ZcDbBlockTableRecordIterator::getEntityId(ZcDbObjectId& id) const {
    if (done()) return Zcad::eInvalidIndex;
    id = m_ids[std::size_t(m_pos)];
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbBlockTableRecordIterator::getEntity(ZcDbEntity*& entity, ZcDb::OpenMode mode,
                                                          bool openErasedEntity) const {
    // Nulled first, so a finished iterator never leaves an old pointer with the caller.
    entity = nullptr;
    if (done()) return Zcad::eInvalidIndex;
    return zcdbOpenZcDbEntity(entity, m_ids[std::size_t(m_pos)], mode, openErasedEntity);
}

// Searches from the front and takes the first match. An erased entity can be found too, as nothing
// is skipped here, and an unknown id leaves the position unchanged.
Zcad::ErrorStatus ZcDbBlockTableRecordIterator::seek(ZcDbObjectId id) {
    for (std::size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id) {
            m_pos = std::ptrdiff_t(i);
            return Zcad::eOk;
        }
    return Zcad::eKeyNotFound;
}
