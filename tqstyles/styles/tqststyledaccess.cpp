/*
 * Helpers that styled objects share for their drawn graphics, their styles and the links between
 * them. Graphics are captured by letting an entity draw into a recorder, and the recorded pieces
 * either fill an anonymous block or go to the caller. Links are kept from both ends, an object's
 * links and the references back to it, so updating, detaching and the search for cross links open
 * the objects at the other end one by one and act on them through withStyled. Objects are opened
 * by id for the length of one step and closed when the smart pointer leaves its scope.
 */
#include "../internal/tqststyledaccess.h"

#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/ed/zedsysvars.h"

namespace tqstyles {

CString loginName() {
    resbuf rb{};
    CString name;
    // A variable that cannot be read, or that is not a text, leaves the name empty.
    if (zcedGetVar(L"LOGINNAME", &rb) == RTNORM && rb.restype == RTSTR && rb.resval.rstring) {
        name = rb.resval.rstring;
        delete[] rb.resval.rstring;
    }
    return name;
}

CString dateText(const ZcDbDate& date) {
    CString text;
    // Day, month and time parts are padded to two digits, the year is not: day 5 of month 3 begins
    // the text with 05.03.
    text.Format(L"%02d.%02d.%d %02d:%02d:%02d", int(date.day()), int(date.month()),
                int(date.year()), int(date.hour()), int(date.minute()), int(date.second()));
    return text;
}

bool changeStyleList(const ZcDbObjectId& style, const ZcDbObjectId& entity, bool append) {
    ZcDbObjectPointer<TqDbStyleObject> object(style, ZcDb::kForWrite);
    // The result tells only whether the style could be opened for writing, not whether its list
    // changed.
    if (object.openStatus() != Zcad::eOk) return false;
    if (append)
        object->referenceEntityAppend(entity);
    else
        object->referenceEntityRemove(entity);
    return true;
}

namespace {

// Deletes the entities from index from onwards but empties the whole array. Those before from must
// already have another owner, since their pointers are dropped without being deleted.
void deleteAll(ZcDbVoidPtrArray& entities, int from = 0) {
    for (int i = from; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
    entities.removeAll();
}

// Source gives the initial properties and drawer does the drawing; they differ when a clone draws
// in place of the original. The entities put into out are the caller's to delete or to hand to a
// database.
void recordGraphics(const ZcDbEntity* source, ZcDbEntity* drawer, ZcDbVoidPtrArray& out) {
    TqGiWorldDraw draw;
    draw.setInitialProps(source);
    drawer->worldDraw(&draw);
    draw.entityArray(out);
}

}  // namespace

// Builds the new block completely before touching the old one, so on failure drawBlock keeps its
// value and its block. The entity must already belong to a database, because the block table is
// taken from there.
bool makeDrawBlock(ZcDbEntity* entity, ZcDbObjectId& drawBlock) {
    ZcDbDatabase* db = entity->database();
    ZcDbVoidPtrArray graphics;
    recordGraphics(entity, entity, graphics);

    auto* record = new ZcDbBlockTableRecord();
    // The name *U asks for an anonymous block; the database completes it with a number of its own.
    record->setName(L"*U");
    ZcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, ZcDb::kForWrite) != Zcad::eOk) {
        delete record;
        deleteAll(graphics);
        return false;
    }
    ZcDbObjectId newId;
    const Zcad::ErrorStatus added = table->add(newId, record);
    table->close();
    if (added != Zcad::eOk) {
        // The table did not take the record, so it is still owned here and has to be deleted. Once
        // added it belongs to the database and may only be erased and closed.
        delete record;
        deleteAll(graphics);
        return false;
    }
    for (int i = 0; i < graphics.length(); ++i) {
        auto* piece = static_cast<ZcDbEntity*>(graphics[i]);
        if (record->appendZcDbEntity(piece) != Zcad::eOk) {
            // The half-filled block goes; the old one stays the entity's.
            deleteAll(graphics, i);
            // Pieces appended earlier belong to the block and go with it. If the third of five
            // fails, i is 2: pieces 2 to 4 were deleted above and pieces 0 and 1 are erased here.
            record->erase();
            record->close();
            return false;
        }
        piece->close();
    }
    record->close();

    if (!drawBlock.isNull()) {
        ZcDbObjectPointer<ZcDbBlockTableRecord> old(drawBlock, ZcDb::kForWrite);
        // An old block that cannot be opened is left in place, and drawBlock still moves on to the
        // new one.
        if (old.openStatus() == Zcad::eOk) old->erase();
    }
    drawBlock = newId;
    return true;
}

void explodeIntoGraphics(const ZcDbEntity* entity, ZcDbVoidPtrArray& entitySet) {
    // A clone does the drawing because the entity is const and worldDraw is called on a modifiable
    // one.
    ZcDbEntity* clone = ZcDbEntity::cast(entity->clone());
    if (!clone) return;
    recordGraphics(entity, clone, entitySet);
    delete clone;
}

void insertDrawBlock(const ZcDbEntity* entity, const ZcDbObjectId& drawBlock) {
    // Origin, no rotation and the Z normal leave the graphics where they were recorded, so the
    // reference shows them at the entity's own place.
    auto* reference = new ZcDbBlockReference(ZcGePoint3d::kOrigin, drawBlock);
    reference->setRotation(0.0);
    reference->setNormal(ZcGeVector3d::kZAxis);
    reference->setLayer(entity->layerId());
    reference->setColor(entity->color());
    // A failed append deletes the reference.
    if (tqdbAppendEntity(reference, 1) == Zcad::eOk) reference->close();
}

bool isForeignProject(const GUID& project) {
    int active = 0;
    GUID current{};
    tqutGetProjectData(active, current);
    // With no active project, any project counts as foreign, whatever its GUID.
    return active == 0 || !(current == project);
}

void listStyled(std::int32_t number, const CString& name, const CString& description,
                const ZcDbObjectId& style, bool erasedFromProject) {
    zcutPrintf(L"\n\t Номер: %d", number);
    zcutPrintf(L"\n\t Название: %s", static_cast<const wchar_t*>(name));
    zcutPrintf(L"\n\t Описание: %s", static_cast<const wchar_t*>(description));
    zcutPrintf(L"\n");
    // An erased style leaves the line without a name.
    CString styleName;
    if (!style.isNull()) {
        // The name is taken inside this scope so that the style is closed again before printing
        // goes on.
        ZcDbObjectPointer<TqDbStyleObject> object(style, ZcDb::kForRead);
        if (object.openStatus() == Zcad::eOk) styleName = object->name();
    }
    if (styleName.IsEmpty())
        zcutPrintf(L"\n\t Стиль объекта: ");
    else
        zcutPrintf(L"\n\t Стиль объекта: %s", static_cast<const wchar_t*>(styleName));
    zcutPrintf(L"\n");
    zcutPrintf(erasedFromProject ? L"\n\t Принадлежность к проекту: Нет"
                                 : L"\n\t Принадлежность к проекту: Да");
}

void updateReferences(const ZcDbObjectIdArray& references) {
    for (const ZcDbObjectId& id : references) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
        // References that cannot be opened are passed over and the rest are still updated.
        if (object.openStatus() != Zcad::eOk) continue;
        withStyled(object.object(), [](auto& styled) { styled.updateData(); });
    }
}

void detachFromLinks(const ZcDbObjectId& self, const ZcDbObjectIdArray& references,
                     const ZcDbObjectIdArray& links) {
    // First the objects that refer to self are told that their link is gone; the second loop then
    // takes self out of the reference lists of the objects it links to.
    for (const ZcDbObjectId& id : references) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
        if (object.openStatus() != Zcad::eOk) continue;
        withStyled(object.object(), [&](auto& styled) { styled.linkErased(self); });
    }
    // A link that cannot be opened (erased) has nothing left to detach.
    for (const ZcDbObjectId& id : links) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
        if (object.openStatus() != Zcad::eOk) continue;
        withStyled(object.object(), [&](auto& styled) {
            // Has to come before the change, so that the object's earlier state is recorded for
            // undo.
            styled.assertWriteEnabled();
            styled.referenceRemove(self);
        });
    }
}

// Depth-first search for id along the links. Path holds the links being followed now, done those
// already followed to their end. If A links to B and B links to id, A and then B are opened and id
// is found in B's list. A loop that does not pass through id also answers true. Results in done
// hold for one id only, so a search for another id needs an empty set.
bool crossLinked(const ZcDbObjectIdArray& links, const ZcDbObjectId& id,
                 std::set<ZcDbObjectId>& path, std::set<ZcDbObjectId>& done) {
    if (links.contains(id)) return true;
    for (const ZcDbObjectId& link : links) {
        if (path.count(link)) return true;
        // A link reached by two routes is searched once; without this, shared links would be
        // walked again for each route.
        if (done.count(link)) continue;
        ZcDbObjectPointer<ZcDbObject> object(link, ZcDb::kForRead);
        // What lies behind an unopenable link cannot be followed, so it counts as a cross link.
        if (object.openStatus() != Zcad::eOk) return true;
        bool found = false;
        path.insert(link);
        withStyled(object.object(), [&](auto& styled) {
            ZcDbObjectIdArray further;
            if (styled.getLinkArray(further)) found = crossLinked(further, id, path, done);
        });
        path.erase(link);
        done.insert(link);
        if (found) return true;
    }
    return false;
}

bool anyChildErased(const ZcDbObjectIdArray& children) {
    for (const ZcDbObjectId& id : children) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
        // Unlike in crossLinked, a child that cannot be opened is skipped and does not decide the
        // answer.
        if (object.openStatus() != Zcad::eOk) continue;
        bool erased = false;
        withStyled(object.object(),
                   [&](auto& styled) { erased = styled.isAnyChildErasedFromProject(); });
        if (erased) return true;
    }
    return false;
}

}  // namespace tqstyles
