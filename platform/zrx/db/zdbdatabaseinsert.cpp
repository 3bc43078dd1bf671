// Bringing another drawing in as a block definition.
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdbopen.h"

// Puts an empty block in the table first, because the clone needs the id of an owner that already
// exists, then clones the source's model space entities into it. blockId is null after every
// failure. The unnamed flag has no effect.
Zcad::ErrorStatus ZcDbDatabase::insert(ZcDbObjectId& blockId, const ZCHAR* name,
                                       ZcDbDatabase* source, bool) {
    blockId.setNull();
    if (!source || source == this) return Zcad::eInvalidInput;
    if (!name || !*name) return Zcad::eInvalidInput;
    ZcDbBlockTable* table = nullptr;
    Zcad::ErrorStatus es = getBlockTable(table, ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    if (table->has(name)) {
        table->close();
        return Zcad::eDuplicateRecordName;
    }
    auto* block = new ZcDbBlockTableRecord();
    es = block->setName(name);
    if (es == Zcad::eOk) es = table->add(blockId, block);
    table->close();
    if (es != Zcad::eOk) {
        // The table did not take the block, so it is still this method's to delete.
        delete block;
        blockId.setNull();
        return es;
    }
    block->close();

    ZcDbObjectIdArray ids;
    ZcDbBlockTableRecord* space = nullptr;
    es = zcdbOpenObject(space, source->modelSpaceId(), ZcDb::kForRead);
    if (es == Zcad::eOk) {
        // The ids are copied out so that the source's model space is closed before cloning starts.
        for (const ZcDbObjectId& id : space->entityIds()) ids.append(id);
        space->close();
        ZcDbIdMapping map;
        es = source->wblockCloneObjects(ids, blockId, map, ZcDb::kDrcIgnore);
    }
    if (es != Zcad::eOk) {
        // Nothing half made stays behind.
        ZcDbObject* made = nullptr;
        // By now the block belongs to the drawing, so it is erased and not deleted.
        if (zcdbOpenObject(made, blockId, ZcDb::kForWrite) == Zcad::eOk) {
            made->erase();
            made->close();
        }
        blockId.setNull();
    }
    return es;
}
