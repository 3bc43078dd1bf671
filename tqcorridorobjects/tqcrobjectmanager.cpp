/*
 * Keeps the corridor part of a drawing's object tree and answers queries over it. createDatabase
 * makes the chain of root dictionary, corridor dictionary and assembly node; the two root()
 * methods later find those places without making anything, and adding, removing, renaming and
 * listing assemblies go through them. Only assemblies sit in that tree: subassemblies are reached
 * through their assemblies, sections through the sample lines of the alignments module, and
 * surface descriptions through a tree each alignment refers to. Nothing is cached, so each call
 * reads the drawing afresh. Several methods take no database and work on the host's working one.
 */
#include "tqcorridorobjects/tqcrobjectmanager.h"

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbcorridorsurfacedesc.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedprompts.h"

namespace {

// Where a missing layer setting is reported from.
constexpr const wchar_t* kManagerSource = L"tqcorridorobjects/tqcrobjectmanager";
// A fixed number that objectLayer prints after the source name; it does not follow the position of
// the code.
constexpr int kObjectLayerLine = 534;
// The last number a unique name takes.
constexpr int kLastNameNumber = 999;

// Null without host services. The methods that use it pass it on as a database, and getObjectArray
// then finds no assemblies, because root() answers null for a null database.
ZcDbDatabase* managerDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

CString trimmed(const CString& text) {
    CString copy = text;
    copy.Trim();
    return copy;
}

// The dictionary under the key in `parent` (open for write), made when it
// is missing; null when it can be neither found nor made.
ZcDbObjectId childDictionary(ZcDbDictionary* parent, const wchar_t* key) {
    ZcDbObjectId id;
    // An entry already there is returned as it is, which lets createDatabase run again on a
    // prepared drawing without replacing anything.
    if (parent->getAt(key, id) == Zcad::eOk) return id;
    auto* made = new ZcDbDictionary();
    if (parent->setAt(key, made, id) != Zcad::eOk) {
        // A refused dictionary still belongs to this function. Once setAt succeeds the database
        // owns it, and it must be closed instead, or later opens by id would fail.
        delete made;
        return ZcDbObjectId::kNull;
    }
    made->close();
    return id;
}

// The child's id under the key of an opened dictionary; null when missing.
ZcDbObjectId childOf(const ZcDbObjectId& dictionaryId, const wchar_t* key) {
    // A null id does not open either, so callers may pass the result of a failed lookup straight
    // in.
    ZcDbObjectPointer<ZcDbDictionary> dictionary(dictionaryId, ZcDb::kForRead);
    if (dictionary.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    if (dictionary->getAt(key, id) != Zcad::eOk) return ZcDbObjectId::kNull;
    return id;
}

// The drawing's alignments in the alignments module's order.
ZcDbObjectIdArray alignmentsOf(ZcDbDatabase* db, TqAg::ObjectType kind) {
    ZcDbObjectIdArray ids;
    // Without the alignments module's manager the list stays empty, and the callers' loops simply
    // do not run.
    if (TqAgObjectManager* manager = tqagObjectManager()) manager->getObjectArray(kind, ids, db);
    return ids;
}

}  // namespace

// Answers true on every path, also when a dictionary could not be opened, so the result does not
// tell whether the assembly node exists. To learn that, ask root() for it.
bool TqCrObjectManager::createDatabase(ZcDbDatabase* db) {
    if (!db) return true;
    ZcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, ZcDb::kForWrite) != Zcad::eOk || !named) return true;
    const ZcDbObjectId rootId = childDictionary(named, TqSt::g_strRootKey);
    // Closed before going deeper: from here on only the id of the root dictionary is needed, and
    // the named objects dictionary is not held open for write meanwhile.
    named->close();
    ZcDbObjectId corridorId;
    {
        ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForWrite);
        if (root.openStatus() != Zcad::eOk) return true;
        corridorId = childDictionary(root.object(), TqCr::kCorridorDictionaryKey);
    }
    ZcDbObjectPointer<ZcDbDictionary> corridor(corridorId, ZcDb::kForWrite);
    if (corridor.openStatus() != Zcad::eOk) return true;
    // An existing node is left alone, since replacing it would lose the assemblies it lists.
    if (!corridor->has(TqCr::kAssemblyNodeKey)) {
        auto* node = new TqDbTreeNode(TqCr::kAssemblyNodeKey, 0);
        ZcDbObjectId nodeId;
        if (corridor->setAt(TqCr::kAssemblyNodeKey, node, nodeId) == Zcad::eOk)
            node->close();
        else
            delete node;
    }
    return true;
}

// The corridor dictionary of the drawing, or null when any link of the chain is missing. Opens for
// read only and creates nothing.
ZcDbObjectId TqCrObjectManager::root(ZcDbDatabase* db) const {
    if (!db) return ZcDbObjectId::kNull;
    ZcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, ZcDb::kForRead) != Zcad::eOk || !named)
        return ZcDbObjectId::kNull;
    ZcDbObjectId rootId;
    const bool found = named->getAt(TqSt::g_strRootKey, rootId) == Zcad::eOk;
    named->close();
    return found ? childOf(rootId, TqCr::kCorridorDictionaryKey) : ZcDbObjectId::kNull;
}

// Null for every type but assemblies. As a null id does not open, addObject, removeObject and
// renameObject answer false for the other types without testing the type themselves.
ZcDbObjectId TqCrObjectManager::root(TqCr::ObjectType type, ZcDbDatabase* db) const {
    if (type != TqCr::kObjectAssembly) return ZcDbObjectId::kNull;
    const ZcDbObjectId corridor = root(db);
    return corridor.isNull() ? corridor : childOf(corridor, TqCr::kAssemblyNodeKey);
}

// True says that the node opened for write. The name should have passed isObjectExist first,
// because a key that is already there would be taken over by the new id.
bool TqCrObjectManager::addObject(TqCr::ObjectType type, const CString& name,
                                  const ZcDbObjectId& id, ZcDbDatabase* db) {
    ZcDbObjectPointer<TqDbTreeNode> node(root(type, db), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return false;
    node->setAtReference(trimmed(name), id);
    return true;
}

// Goes by id, so the entry is found whatever its key is. True says that the node opened, not that
// the id was in it.
bool TqCrObjectManager::removeObject(TqCr::ObjectType type, const ZcDbObjectId& id,
                                     ZcDbDatabase* db) {
    ZcDbObjectPointer<TqDbTreeNode> node(root(type, db), ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return false;
    node->remove(id);
    return true;
}

bool TqCrObjectManager::renameObject(TqCr::ObjectType type, const CString& oldName,
                                     const CString& newName, ZcDbDatabase* db) {
    // A change of letter case alone, such as "Road" to "ROAD", counts as done and leaves the
    // stored key as it was. Without this test the new name would be found as an existing key below
    // and the call would answer false.
    if (oldName.CompareNoCase(newName) == 0) return true;
    const ZcDbObjectId nodeId = root(type, db);
    if (nodeId.isNull()) return false;
    // A node that does not open renamed nothing.
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
    if (node.openStatus() != Zcad::eOk) return false;
    // Both keys are checked before anything changes: a missing old name or a taken new one answers
    // false with the node untouched.
    if (!node->isKeyExist(oldName) || node->isKeyExist(newName)) return false;
    node->renameKey(oldName, newName);
    return true;
}

// Compares the names the assemblies themselves carry, not the node's keys, ignoring letter case.
// The first match in the node's order wins, and entries that do not open are passed over.
ZcDbObjectId TqCrObjectManager::getAssembly(const CString& name, ZcDbDatabase* db) {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(TqCr::kObjectAssembly, ids, db);
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbStyleEntity> assembly(id, ZcDb::kForRead);
        if (assembly.openStatus() == Zcad::eOk && assembly->name().CompareNoCase(name) == 0)
            return id;
    }
    return ZcDbObjectId::kNull;
}

// The listed types replace the contents of ids and answer whether anything was found. Any other
// type leaves ids as passed in, so the answer then speaks of what the caller already had there.
bool TqCrObjectManager::getObjectArray(TqCr::ObjectType type, ZcArray<ZcDbObjectId>& ids,
                                       ZcDbDatabase* db) {
    switch (type) {
        case TqCr::kObjectSubassembly:
            return getSubassemblyArray(ids, db);
        case TqCr::kObjectRedSection:
            return getRedSectionArray(ids, db);
        case TqCr::kObjectVolumeMaterialSection:
            return getVolumeMaterialSectionArray(ids, db);
        case TqCr::kObjectAssembly: {
            // Emptied before the node is opened, so that a drawing without the node gives an empty
            // list and not the ids of an earlier call.
            ids.setLogicalLength(0);
            ZcDbObjectPointer<TqDbTreeNode> node(root(type, db), ZcDb::kForRead);
            if (node.openStatus() == Zcad::eOk) node->getObjectArray(ids, false);
            return !ids.isEmpty();
        }
        default:
            return !ids.isEmpty();
    }
}

// Walks the assemblies in tree order and appends each one's members. An assembly that does not
// open is skipped with its members, without failing the call.
bool TqCrObjectManager::getSubassemblyArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db) {
    ZcArray<ZcDbObjectId> assemblies;
    getObjectArray(TqCr::kObjectAssembly, assemblies, db);
    ids.setLogicalLength(0);
    for (const ZcDbObjectId& id : assemblies) {
        ZcDbObjectPointer<TqDbAssembly> assembly(id, ZcDb::kForRead);
        if (assembly.openStatus() != Zcad::eOk) continue;
        ZcArray<ZcDbObjectId> members;
        assembly->getAllSubassemblies(members);
        ids.append(members);
    }
    return !ids.isEmpty();
}

bool TqCrObjectManager::getRedSectionArray(ZcArray<ZcDbObjectId>& ids, ZcDbDatabase* db) {
    ids.setLogicalLength(0);
    for (const ZcDbObjectId& id : alignmentsOf(db, TqAg::kObjectSampleLine)) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        // Sample lines without a design section are left out, so the list can be shorter than the
        // list of lines and positions in the two do not match.
        if (!line->redSectionId().isNull()) ids.append(line->redSectionId());
    }
    return !ids.isEmpty();
}

bool TqCrObjectManager::getVolumeMaterialSectionArray(ZcArray<ZcDbObjectId>& ids,
                                                      ZcDbDatabase* db) {
    ids.setLogicalLength(0);
    for (const ZcDbObjectId& id : alignmentsOf(db, TqAg::kObjectSampleLine)) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        // One sample line may add several sections or none; they stay grouped by line, in the
        // line's own order.
        for (int i = 0; i < line->volumeSectionCount(); ++i) ids.append(line->volumeSectionAt(i));
    }
    return !ids.isEmpty();
}

// Without makeUnique, true means the name is taken, and name is not changed. With it, name becomes
// the first free variant and the answer is false; true then means the attempts ran out, and name
// stays as it was. For "A" beside "A" and "A (1)", the first pass fails on "A", the second on "A
// (1)", and the third finds "A (2)" free. With an empty ids the loop does not run.
bool TqCrObjectManager::isNameExist(const ZcArray<ZcDbObjectId>& ids, CString& name,
                                    int makeUnique) {
    CString candidate = trimmed(name);
    for (int attempt = 1; attempt <= kLastNameNumber && !ids.isEmpty(); ++attempt) {
        bool taken = false;
        for (const ZcDbObjectId& id : ids) {
            ZcDbObjectPointer<TqDbStyleEntity> entity(id, ZcDb::kForRead);
            // An object that does not open cannot be compared and so does not block a name.
            if (entity.openStatus() != Zcad::eOk) continue;
            // The tree keys ignore letter case: so must the check, or "n"
            // beside "N" would overwrite N's entry.
            if (trimmed(entity->name()).CompareNoCase(candidate) == 0) {
                taken = true;
                break;
            }
        }
        if (!taken) break;
        if (!makeUnique) return true;
        if (attempt == kLastNameNumber) return true;
        // Built from the name given and not from the last candidate, so that suffixes do not pile
        // up as in "A (1) (2)".
        candidate = name + L" (" + tqutIntToStr(attempt, 0) + L")";
    }
    if (makeUnique) name = candidate;
    return false;
}

// Looks in the working database only; the answer and the change to name are those of isNameExist.
bool TqCrObjectManager::isObjectExist(TqCr::ObjectType type, CString& name, int makeUnique) {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(type, ids, managerDatabase());
    return isNameExist(ids, name, makeUnique);
}

bool TqCrObjectManager::isSubassemblyExist(const ZcDbObjectId& assemblyId, CString& name,
                                           int makeUnique) {
    ZcArray<ZcDbObjectId> ids;
    {
        ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForRead);
        // An assembly that cannot be read answers as if the name were taken, with name unchanged,
        // so true does not always mean a clash.
        if (assembly.openStatus() != Zcad::eOk) return true;
        assembly->getAllSubassemblies(ids);
    }
    return isNameExist(ids, name, makeUnique);
}

void TqCrObjectManager::updateObjects(TqCr::ObjectType type, ZcDbDatabase* db) {
    ZcArray<ZcDbObjectId> ids;
    getObjectArray(type, ids, db);
    for (const ZcDbObjectId& id : ids) {
        ads_name name = {0, 0};
        if (zcdbGetAdsName(name, id) != RTNORM) continue;
        // Called while this code does not hold the entity open, because the update goes by entity
        // name and has to reach the object itself. The open for write comes after it.
        zcdbEntUpd(name);
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForWrite);
        if (entity.openStatus() == Zcad::eOk) entity->recordGraphicsModified(true);
    }
    // Once after the loop, when the last entity has been closed again, and not per object.
    zcedUpdateDisplay();
}

namespace {

// The working drawing's corridor settings open for read, closed on leaving.
struct CorridorManagerSettings {
    // Null when the drawing has no settings that open, so test it before each use.
    TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForRead);
    // tqcrOpenCorridorSettings leaves closing to its caller; doing it here covers every return
    // path. A return value is built before this runs, so the settings are still open while it is
    // read.
    ~CorridorManagerSettings() {
        if (settings) settings->close();
    }
};

}  // namespace

// Reads the working drawing's settings, whatever database is passed. An empty result means that no
// layer could be named, and each such call prints the message again.
CString TqCrObjectManager::objectLayer(TqCr::ObjectType type, ZcDbDatabase* /*db*/) const {
    CorridorManagerSettings open;
    if (open.settings) return open.settings->layerName(type);
    // A drawing without settings has no layer to name, which is said rather
    // than stopping the host.
    zcutPrintf(L"\nУстановки коридора не открываются, слой не назначен (!%s@%d: %s)\n",
               kManagerSource, kObjectLayerLine, zcadErrorStatusText(Zcad::eNullObjectId));
    return CString();
}

// Only subassemblies and design sections have a switch of their own; other types, and a drawing
// without settings, show no tooltip.
bool TqCrObjectManager::objectShowTooltip(TqCr::ObjectType type, ZcDbDatabase* /*db*/) const {
    CorridorManagerSettings open;
    if (!open.settings) return false;
    switch (type) {
        case TqCr::kObjectSubassembly:
            return open.settings->showSubassemblyTooltip() != 0;
        case TqCr::kObjectRedSection:
            return open.settings->showRedSectionTooltip() != 0;
        default:
            return false;
    }
}

int TqCrObjectManager::objectMaxTooltipStrings(TqCr::ObjectType type, ZcDbDatabase* /*db*/) const {
    CorridorManagerSettings open;
    if (open.settings) {
        if (type == TqCr::kObjectSubassembly) return open.settings->numMaxSubassemblyStrings();
        if (type == TqCr::kObjectRedSection) return open.settings->numMaxRedSectionStrings();
    }
    // The limit for types without a setting of their own and for a drawing without settings.
    return 2;
}

// Searches depth first and tells leaves from branches by opening: what does not open as a tree
// node is taken for a description. At each level a leaf under the exact key comes before anything
// deeper.
ZcDbObjectId TqCrObjectManager::getSurfaceDescription(TqDbTreeNode* node, const CString& name) {
    if (!node) return ZcDbObjectId::kNull;
    const ZcDbObjectId direct = node->at(name);
    if (!direct.isNull()) {
        ZcDbObjectPointer<TqDbTreeNode> subtree(direct, ZcDb::kForRead);
        // When the key names a branch instead, the search goes on below. With a branch "Top" that
        // holds a description "Top", the inner one is returned and not the branch.
        if (subtree.openStatus() != Zcad::eOk) return direct;
    }
    for (int i = 0; i < node->count(); ++i) {
        const ZcDbObjectId id = node->at(i);
        if (id.isNull()) continue;
        ZcDbObjectPointer<TqDbTreeNode> subtree(id, ZcDb::kForRead);
        if (subtree.openStatus() != Zcad::eOk) continue;
        const ZcDbObjectId found = getSurfaceDescription(subtree.object(), name);
        if (!found.isNull()) return found;
    }
    return ZcDbObjectId::kNull;
}

// Tries the alignments in the order of their module and stops at the first match, so a description
// of the same name under a later alignment is not reached.
ZcDbObjectId TqCrObjectManager::getSurfaceDescription(const CString& name) {
    for (const ZcDbObjectId& id : alignmentsOf(managerDatabase(), TqAg::kObjectAlignment)) {
        ZcDbObjectId treeId;
        {
            ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead);
            if (alignment.openStatus() != Zcad::eOk) continue;
            // Only the id leaves this block; the alignment is closed again before its tree is
            // searched. An alignment without a tree gives an id that does not open and is passed
            // over.
            treeId = alignment->idCorridorSurfaceDescTree();
        }
        ZcDbObjectPointer<TqDbTreeNode> tree(treeId, ZcDb::kForRead);
        if (tree.openStatus() != Zcad::eOk) continue;
        const ZcDbObjectId found = getSurfaceDescription(tree.object(), name);
        if (!found.isNull()) return found;
    }
    return ZcDbObjectId::kNull;
}

// Appends and never clears, which the recursion depends on: each branch adds its leaves to the
// same list. The caller empties ids beforehand.
void TqCrObjectManager::getSurfaceDescription(TqDbTreeNode* node, ZcArray<ZcDbObjectId>& ids) {
    if (!node) return;
    for (int i = 0; i < node->count(); ++i) {
        const ZcDbObjectId id = node->at(i);
        if (id.isNull()) continue;
        ZcDbObjectPointer<TqDbTreeNode> subtree(id, ZcDb::kForRead);
        if (subtree.openStatus() == Zcad::eOk)
            getSurfaceDescription(subtree.object(), ids);
        else
            ids.append(id);
    }
}

void TqCrObjectManager::getSurfaceDescriptionArray(ZcArray<ZcDbObjectId>& ids) {
    // Cleared once here, ahead of the loop, so the descriptions of all alignments gather in one
    // list.
    ids.setLogicalLength(0);
    for (const ZcDbObjectId& id : alignmentsOf(managerDatabase(), TqAg::kObjectAlignment)) {
        ZcDbObjectId treeId;
        {
            ZcDbObjectPointer<TqDbAlignment> alignment(id, ZcDb::kForRead);
            if (alignment.openStatus() != Zcad::eOk) continue;
            treeId = alignment->idCorridorSurfaceDescTree();
        }
        ZcDbObjectPointer<TqDbTreeNode> tree(treeId, ZcDb::kForRead);
        if (tree.openStatus() == Zcad::eOk) getSurfaceDescription(tree.object(), ids);
    }
}

// Erases the first match only. False covers both a name that was not found and an object that
// could not be erased.
bool TqCrObjectManager::removeSurfaceDescription(const CString& name) {
    const ZcDbObjectId id = getSurfaceDescription(name);
    return !id.isNull() && tqdbEraseObject(id);
}

// On success the database owns the description and it is closed here, so go on with the id and not
// the pointer. On null it was not added, and it remains the caller's to delete.
ZcDbObjectId TqCrObjectManager::tqdbAppendSurfaceDescription(TqDbCorridorSurfaceDesc* description,
                                                             ZcDbDatabase* db) {
    if (!description) return ZcDbObjectId::kNull;
    // Nothing is written to the dictionary; opening it makes sure the drawing has its corridor
    // tree. It also covers a null db, for which root() gives an id that does not open, so db is
    // not used below.
    ZcDbObjectPointer<ZcDbDictionary> corridor(root(db), ZcDb::kForWrite);
    if (corridor.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    if (db->addZcDbObject(id, description) != Zcad::eOk) return ZcDbObjectId::kNull;
    description->close();
    return id;
}

// ---- Surface names

CString TqCrObjectManager::formatSurfaceName(
    const TqRsCorridorSurfaceDescription* description) const {
    // Each missing piece (settings, corridor data, alignment) falls back to the bare name; only a
    // null description gives an empty string.
    if (!description) return CString();
    const CString name = description->name();
    CString prefix, separator;
    {
        // The block copies the two strings out and closes the settings before the alignment is
        // opened.
        CorridorManagerSettings open;
        if (!open.settings) return name;
        prefix = open.settings->surfaceNamePrefix();
        separator = open.settings->surfaceNameSeparator();
    }
    const TqDbCorridorData* data = description->corridorData();
    if (!data) return name;
    ZcDbObjectPointer<TqDbAlignment> alignment(data->alignmentId(), ZcDb::kForRead);
    if (alignment.openStatus() != Zcad::eOk) return name;
    // With prefix "C", separator "-", alignment "Main" and description "Top" this gives
    // "C-Main-Top".
    return prefix + separator + alignment->name() + separator + name;
}
