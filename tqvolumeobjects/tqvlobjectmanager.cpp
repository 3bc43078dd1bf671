/*
 * Keeps a drawing's volume computations listed in a tree node reached through nested dictionaries,
 * and derives the list of material sections from them. createDatabase() builds that path, the
 * root() overloads walk it without creating anything, and the other methods open the node by the
 * id they get. A missing step therefore becomes a null id, then a failed open, then an answer of
 * false, null or an empty list. A new computation passes through the name check, the database and
 * its alignment before it reaches the node.
 */
#include "tqvolumeobjects/tqvlobjectmanager.h"

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstglobals.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedprompts.h"

namespace {

// The last number a unique name takes.
constexpr int kVomLastNameNumber = 999;

ZcDbDatabase* vomWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Trim() changes a string in place, so the work is done on a copy and the caller's text stays as
// it was.
CString vomTrimmed(const CString& text) {
    CString copy = text;
    copy.Trim();
    return copy;
}

// The dictionary under the key in `parent` (open for write), made when it
// is missing; null when it can be neither found nor made.
ZcDbObjectId vomChildDictionary(ZcDbDictionary* parent, const wchar_t* key) {
    ZcDbObjectId id;
    if (parent->getAt(key, id) == Zcad::eOk) return id;
    auto* made = new ZcDbDictionary();
    // On success the dictionary belongs to the database and is still open, so it is closed below.
    // On failure nobody else owns it, and it has to be deleted here.
    if (parent->setAt(key, made, id) != Zcad::eOk) {
        delete made;
        return ZcDbObjectId::kNull;
    }
    made->close();
    return id;
}

// The child's id under the key of a dictionary; null when missing.
ZcDbObjectId vomChildOf(const ZcDbObjectId& dictionaryId, const wchar_t* key) {
    // A null id simply fails to open, so the result of one lookup can be passed to the next
    // without a test between them.
    ZcDbObjectPointer<ZcDbDictionary> dictionary(dictionaryId, ZcDb::kForRead);
    if (dictionary.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    if (dictionary->getAt(key, id) != Zcad::eOk) return ZcDbObjectId::kNull;
    return id;
}

// The name of a computation (a style object) or of a section (a style
// entity), trimmed; false for an object of another class or one that does
// not open.
bool vomObjectName(const ZcDbObjectId& id, CString& name) {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return false;
    if (const TqDbStyleObject* style = TqDbStyleObject::cast(object.object())) {
        name = vomTrimmed(style->name());
        return true;
    }
    if (const TqDbStyleEntity* entity = TqDbStyleEntity::cast(object.object())) {
        name = vomTrimmed(entity->name());
        return true;
    }
    return false;
}

}  // namespace

bool TqVlObjectManager::createDatabase(ZcDbDatabase* db) {
    // The early exits answer true as well, so the result does not tell whether the path was built.
    // Callers learn that from root().
    if (!db) return true;
    ZcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, ZcDb::kForWrite) != Zcad::eOk || !named) return true;
    const ZcDbObjectId rootId = vomChildDictionary(named, TqSt::g_strRootKey);
    // Closed as soon as the root's id is known, because an object held open for write cannot be
    // opened by anyone else.
    named->close();
    ZcDbObjectId volumeId;
    {
        ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForWrite);
        if (root.openStatus() != Zcad::eOk) return true;
        volumeId = vomChildDictionary(root.object(), TqVl::kVolumeDictionaryKey);
    }
    // The registration node: without it no computation could be listed.
    ZcDbObjectPointer<ZcDbDictionary> volume(volumeId, ZcDb::kForWrite);
    if (volume.openStatus() != Zcad::eOk) return true;
    // setAt() on a key in use would replace its entry, and with it the list of computations. The
    // node is therefore made only when the key is free.
    if (!volume->has(TqVl::kRegistrationNodeKey)) {
        auto* node = new TqDbTreeNode(TqVl::kRegistrationNodeKey, 0);
        node->setKey(TqVl::kRegistrationNodeKey);
        ZcDbObjectId nodeId;
        if (volume->setAt(TqVl::kRegistrationNodeKey, node, nodeId) == Zcad::eOk)
            node->close();
        else
            delete node;
    }
    return true;
}

ZcDbObjectId TqVlObjectManager::root(ZcDbDatabase* db) const {
    if (!db) return ZcDbObjectId::kNull;
    ZcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, ZcDb::kForRead) != Zcad::eOk || !named)
        return ZcDbObjectId::kNull;
    ZcDbObjectId rootId;
    // The outcome is kept in a variable so that the dictionary is closed whether or not the key
    // was found.
    const bool found = named->getAt(TqSt::g_strRootKey, rootId) == Zcad::eOk;
    named->close();
    return found ? vomChildOf(rootId, TqVl::kVolumeDictionaryKey) : ZcDbObjectId::kNull;
}

ZcDbObjectId TqVlObjectManager::root(TqVl::ObjectType type, ZcDbDatabase* db) const {
    // Only computations have a node. For kMaterialSection the id is null, so addObject() and
    // removeObject() answer false.
    if (type != TqVl::kComputeMaterials) return ZcDbObjectId::kNull;
    const ZcDbObjectId volume = root(db);
    return volume.isNull() ? volume : vomChildOf(volume, TqVl::kRegistrationNodeKey);
}

bool TqVlObjectManager::addObject(TqVl::ObjectType type, const CString& name,
                                  const ZcDbObjectId& id, ZcDbDatabase* db) {
    ZcDbObjectPointer<TqDbTreeNode> node(root(type, db), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return false;
    node->setAtReference(vomTrimmed(name), id);
    return true;
}

bool TqVlObjectManager::removeObject(TqVl::ObjectType type, const ZcDbObjectId& id,
                                     ZcDbDatabase* db) {
    ZcDbObjectPointer<TqDbTreeNode> node(root(type, db), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return false;
    node->remove(id);
    return true;
}

bool TqVlObjectManager::renameObject(TqVl::ObjectType type, const CString& oldName,
                                     const CString& newName, ZcDbDatabase* db) {
    // This comes before the node is looked up, so changing "Axis" to "AXIS" answers true even
    // without a node and leaves the stored key as it is.
    if (oldName.CompareNoCase(newName) == 0) return true;
    const ZcDbObjectId nodeId = root(type, db);
    if (nodeId.isNull()) return false;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    // A node that does not open renamed nothing: said so.
    if (node.openStatus() != Zcad::eOk) return false;
    // Both keys are checked before renameKey() runs, so a name already in use refuses the rename
    // and leaves the other entry alone.
    if (!node->isKeyExist(oldName) || node->isKeyExist(newName)) return false;
    node->renameKey(oldName, newName);
    return true;
}

bool TqVlObjectManager::getObjectArray(TqVl::ObjectType type, ZcArray<ZcDbObjectId>& ids,
                                       ZcDbDatabase* db) {
    // What the caller's list held is dropped first, even if nothing can be read afterwards.
    ids.setLogicalLength(0);
    ZcArray<ZcDbObjectId> computations;
    {
        // The node is asked for computations whatever the type, because sections are found only
        // through the computations that hold them. The block closes the node before any
        // computation is opened.
        ZcDbObjectPointer<TqDbTreeNode> node(root(TqVl::kComputeMaterials, db), ZcDb::kForRead);
        if (node.openStatus() == Zcad::eOk) node->getObjectArray(computations, false);
    }
    switch (type) {
        case TqVl::kComputeMaterials:
            ids = computations;
            break;
        case TqVl::kMaterialSection:
            for (const ZcDbObjectId& id : computations) {
                ZcDbObjectPointer<TqDbVolumeComputeMaterials> computation(id, ZcDb::kForRead);
                if (computation.openStatus() == Zcad::eOk) computation->getVolumeSections(ids);
            }
            break;
        default:
            break;
    }
    return !ids.isEmpty();
}

bool TqVlObjectManager::isObjectExist(TqVl::ObjectType type, CString& name, bool rename) {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(type, ids, vomWorkingDatabase());
    CString candidate = vomTrimmed(name);
    // With "Axis" and "Axis (1)" taken and rename set, the first pass finds "Axis" held and makes
    // "Axis (1)", the second finds that held and makes "Axis (2)", and the third finds it free and
    // stores it in name.
    for (int attempt = 1; attempt <= kVomLastNameNumber; ++attempt) {
        const CString wanted = vomTrimmed(candidate);
        bool taken = false;
        for (const ZcDbObjectId& id : ids) {
            CString held;
            // The node's keys ignore letter case: so must the check, or "n"
            // beside "N" would take over N's entry.
            if (vomObjectName(id, held) && held.CompareNoCase(wanted) == 0) {
                taken = true;
                break;
            }
        }
        if (!taken) {
            if (rename) name = candidate;
            return false;
        }
        if (!rename) return true;
        // The number is put on name, which does not change during the loop, so suffixes do not
        // pile up as "Axis (1) (2)".
        candidate.Format(L"%s (%d)", name.GetString(), attempt);
    }
    return true;
}

void TqVlObjectManager::updateObjects(TqVl::ObjectType type, ZcDbDatabase* db) {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(type, ids, db);
    for (const ZcDbObjectId& id : ids) {
        ads_name name = {0, 0};
        // zcdbEntUpd() works with an ads_name, so the id is converted first; an object that yields
        // none is skipped and the rest go on.
        if (zcdbGetZdsName(name, id) != RTNORM) continue;
        zcdbEntUpd(name);
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
        // An object that is not an entity fails this typed open and is passed over. For an entity
        // the graphics are marked as changed, which takes effect when the pointer closes it at the
        // end of the pass.
        if (entity.openStatus() == Zcad::eOk) entity->recordGraphicsModified(true);
    }
    zcedUpdateDisplay();
}

ZcDbObjectId TqVlObjectManager::tqdbAppendComputeMaterial(TqDbVolumeComputeMaterials* object,
                                                          const ZcDbObjectId& sampleGroupId,
                                                          ZcDbDatabase* db) {
    if (!object) return ZcDbObjectId::kNull;
    if (!db) db = vomWorkingDatabase();
    {
        // Opened only to prove that the dictionary is there, and closed again at once. The test
        // comes before the naming, so a drawing without it leaves the object unchanged.
        ZcDbObjectPointer<ZcDbDictionary> volume(root(db), ZcDb::kForWrite);
        if (volume.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    }
    CString name = object->name();
    // False means that name now holds a free name, which is then stored. If every name tried is
    // taken, the object keeps the one it came with.
    if (!isObjectExist(TqVl::kComputeMaterials, name, true)) object->setName(name);
    // Read now because the object must not be used through this pointer once it is closed below.
    const ZcDbObjectId alignmentId = object->alignmentId();
    // In the drawing before its sections are made, so that each section
    // names the computation that made it.
    ZcDbObjectId id;
    if (db->addZcDbObject(id, object) != Zcad::eOk) return ZcDbObjectId::kNull;
    if (!sampleGroupId.isNull()) object->create(sampleGroupId);
    // Read again after create(), so the node files the name the object holds when it closes.
    name = object->name();
    // The database owns the object since addZcDbObject(), which leaves it open: it is closed here,
    // not deleted, and reached by id from now on.
    object->close();
    {
        // If the alignment or the node does not open, nothing is undone: the computation stays in
        // the drawing and its id is still returned.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        if (alignment.openStatus() == Zcad::eOk) alignment->setMaterialDataId(id);
    }
    ZcDbObjectPointer<TqDbTreeNode> node(root(TqVl::kComputeMaterials, db), ZcDb::kForWrite);
    if (node.openStatus() == Zcad::eOk) node->setAtReference(vomTrimmed(name), id);
    return id;
}
