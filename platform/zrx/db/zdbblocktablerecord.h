#pragma once
// A block: its entities (owned, in the order they were appended), its base
// point and, for model and paper space, its layout.
#include <vector>

#include "zrx/db/zdbsymboltablerecord.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcDbEntity;
class ZcDbBlockTableRecordIterator;

class ZcDbBlockTableRecord : public ZcDbSymbolTableRecord {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbBlockTableRecord);
    ZcDbBlockTableRecord() = default;

    // The entity joins the block's database, open for write; the caller closes it.
    Zcad::ErrorStatus appendZcDbEntity(ZcDbEntity* entity);
    Zcad::ErrorStatus appendZcDbEntity(ZcDbObjectId& id, ZcDbEntity* entity);
    // Appends the entities in their order, each as appendZcDbEntity does,
    // the database and the block taking room for all of them at once; `ids`
    // gets the id of each one appended. On a failure the entities from the
    // one refused on are not appended (those before stay) and the refusal is
    // answered.
    Zcad::ErrorStatus appendZcDbEntities(const std::vector<ZcDbEntity*>& entities,
                                         std::vector<ZcDbObjectId>& ids);
    Zcad::ErrorStatus newIterator(ZcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    // Entity ids in order, erased ones included when asked.
    std::vector<ZcDbObjectId> entityIds(bool includeErased = false) const;

    ZcGePoint3d origin() const;
    Zcad::ErrorStatus setOrigin(const ZcGePoint3d& origin);
    Zcad::ErrorStatus comments(const ZCHAR*& text) const;
    Zcad::ErrorStatus setComments(const ZCHAR* text);
    ZcDbObjectId getLayoutId() const;
    Zcad::ErrorStatus setLayoutId(ZcDbObjectId layoutId);
    bool isLayout() const;
    bool isAnonymous() const;
    bool hasAttributeDefinitions() const { return false; }
    bool isFromExternalReference() const { return false; }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    friend struct ZcDbObjectAccess;  // the undo check takes appended entries back
    std::vector<ZcDbObjectId> m_entities;
    ZcGePoint3d m_origin;
    std::wstring m_comments;
    ZcDbObjectId m_layout;
};

class ZcDbBlockTableRecordIterator {
public:
    explicit ZcDbBlockTableRecordIterator(std::vector<ZcDbObjectId> ids, bool atBeginning,
                                          bool skipDeleted);
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Zcad::ErrorStatus getEntityId(ZcDbObjectId& id) const;
    Zcad::ErrorStatus getEntity(ZcDbEntity*& entity, ZcDb::OpenMode mode = ZcDb::kForRead,
                                bool openErasedEntity = false) const;
    Zcad::ErrorStatus seek(ZcDbObjectId id);

private:
    void skip(bool forward, bool skipDeleted);
    std::vector<ZcDbObjectId> m_ids;
    std::ptrdiff_t m_pos = 0;
};
