/*
 * Writes an entry as change, list, place, key and id into an undo filer, and reads it back in the
 * same order.
 */
#include "zrx/db/zdbappendedentry.h"

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobject.h"

bool ZcDbAppendedEntry::record(ZcDbObject* container, ZcRxClass* cls, std::int32_t change) const {
    ZcDbDatabase* db = container->database();
    // Checked before the filer is built, as it needs the database.
    if (!db || !db->undoRecording()) return false;
    ZcDbDwgFiler items(ZcDb::kUndoFiler, db);
    items.writeInt32(change);
    items.writeInt32(list);
    items.writeInt32(at);
    items.writeString(key);
    items.writeSoftPointerId(ZcDbSoftPointerId(id));
    return container->recordPartialUndo(cls, items);
}

Zcad::ErrorStatus ZcDbAppendedEntry::read(ZcDbDwgFiler* items) {
    std::int32_t change = 0;
    if (items->readInt32(&change) != Zcad::eOk) return items->filerStatus();
    // Another change is refused before list, place, key or id is touched.
    if (change != kAppended) return Zcad::eInvalidInput;
    return readAfterChange(items);
}

Zcad::ErrorStatus ZcDbAppendedEntry::readAfterChange(ZcDbDwgFiler* items) {
    ZcDbSoftPointerId read;
    items->readInt32(&list);
    items->readInt32(&at);
    items->readString(key);
    items->readSoftPointerId(&read);
    id = read;
    return items->filerStatus();
}

bool ZcDbAppendedEntry::isLastOf(std::int32_t length, const ZcDbObjectId& lastId,
                                 const std::wstring& lastKey) const {
    // With 3 entries only place 2 matches; the length test keeps a place of -1 from matching an
    // empty list.
    return length > 0 && at == length - 1 && lastId == id && lastKey == key;
}
