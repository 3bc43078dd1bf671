/*
 * Finds, lists, redraws and repairs the module's objects in a drawing. Lookups go from the named
 * objects dictionary through the common root and a project's dictionary to a tree node, where
 * objects are filed under their numbers. Lists of dependent objects start at the alignments in
 * that node and ask each for its children, while the selection by DXF name bypasses the tree.
 * Scoped pointers close what they open, and many inner blocks exist only to end one open before
 * the next begins. The repair works with the module's shared reactor switch turned off.
 */
#include "tqalignmentobjects/tqagobjectmanager.h"

#include "internal/tqagobjectids.h"

#include <memory>

#include "tqalignmentobjects/tqagalignmentaccess.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdblabeling.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstglobals.h"
#include "tqutilities/tqutfiles.h"
#include "tqutilities/tqutoutputscale.h"
#include "tqutilities/tqutselection.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

namespace {

// The text is passed as an argument and not as the format, so a percent sign in it is printed as
// it stands.
void objectManagerReport(const wchar_t* text) {
    zcutPrintf(L"\nTqAlignmentObjects: %s\n", text);
}

// `project` may be used only when this returns true; the flag from tqutGetProjectData decides, not
// the content of the GUID.
bool activeProject(GUID& project) {
    int active = 0;
    tqutGetProjectData(active, project);
    return active != 0;
}

// Every kind except the corridor leads to the alignment root, because the dependent kinds are
// reached through their alignments. Asking for kObjectProfile, for instance, gives
// "Alignment_Root", and getObjectArray then descends from the alignments found there.
const CString& rootKeyOf(TqAg::ObjectType kind) {
    return kind == TqAg::kObjectCorridor ? TqAg::g_strCorridorRootKey : TqAg::g_strAlignmentRootKey;
}

// The children of one kind that a styled object (curve or entity) gives.
// False when the object cannot be opened as either.
bool childObjectsOf(const ZcDbObjectId& id, int kind, ZcDbObjectIdArray& ids) {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    if (object.openStatus() != Zcad::eOk) return false;
    ZcDbObjectIdArray children;
    if (TqDbStyleCurve* curve = TqDbStyleCurve::cast(object.object()))
        curve->getChildObjects(kind, children);
    else if (TqDbStyleEntity* entity = TqDbStyleEntity::cast(object.object()))
        entity->getChildObjects(kind, children);
    else
        return false;
    // The children are gathered in an array of their own and then appended, so what earlier calls
    // put into `ids` stays there. The callers rely on this when they collect over many parents.
    ids.append(children);
    // True means that the object could be asked, not that it had children; an empty result is
    // still a success.
    return true;
}

// The children of `kind` of every object an alignment gives as its children
// of `parentKind` (the cross sections of its sample lines …). False when one
// of those the alignment names cannot be opened.
bool grandChildrenOf(const ZcDbObjectId& alignmentId, int parentKind, int kind,
                     ZcDbObjectIdArray& ids) {
    ZcDbObjectIdArray parents;
    // The result is left aside on purpose: an alignment that does not open yields no parents, the
    // loop does not run and the answer is true. Only a parent that was named and then fails to
    // open gives false, and children collected before it remain in `ids`.
    childObjectsOf(alignmentId, parentKind, parents);
    for (int i = 0; i < parents.length(); ++i)
        if (!childObjectsOf(parents[i], kind, ids)) return false;
    return true;
}

// Kind 8 as the alignment's sections container gives it; kind 9 as each of
// the container's sample line groups gives it. An alignment without a
// container that opens gives nothing; false when a group it names cannot be
// opened.
bool sectionsChildrenOf(const ZcDbObjectId& alignmentId, int kind, ZcDbObjectIdArray& ids) {
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    // The accessors are function pointers that may be null. Without this one there is no container
    // to ask, which counts as nothing to list and not as a failure.
    if (!access.sectionsId) return true;
    ZcDbObjectId sectionsId;
    {
        // The block closes the alignment before the container is opened; only the id is carried
        // out of it.
        ZcDbObjectPointer<ZcDbObject> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) return true;
        sectionsId = access.sectionsId(alignment.object());
    }
    if (sectionsId.isNull()) return true;
    // Kind 8 comes straight from the container, so no groups are visited. A container that does
    // not open gives nothing and still returns true, unlike a group that fails in the loop below.
    if (kind == TqAg::kObjectCrossSectionSource) {
        childObjectsOf(sectionsId, kind, ids);
        return true;
    }
    ZcDbObjectIdArray groups;
    if (!childObjectsOf(sectionsId, TqAg::kObjectSampleGroup, groups)) return true;
    for (int i = 0; i < groups.length(); ++i)
        if (!childObjectsOf(groups[i], kind, ids)) return false;
    return true;
}

// Drops the entries of a root node whose ids are null or whose objects do
// not open.
void dropDeadEntries(const ZcDbObjectId& rootId) {
    ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForWrite);
    if (root.openStatus() != Zcad::eOk) return;
    // Runs from the last index down, so a removal cannot move an entry that is still to be
    // checked. Going upwards, removing entry 1 would bring entry 2 into its place and the next
    // step would pass over it.
    for (int i = root->count() - 1; i >= 0; --i) {
        const ZcDbObjectId id = root->at(i);
        if (id.isNull()) {
            root->removeAt(i);
            continue;
        }
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
        if (object.openStatus() != Zcad::eOk) root->removeAt(i);
    }
}

// The reactor switch at a value for a scope, and back at its earlier value after.
class ReactorSwitchScope {
public:
    // The old value is saved before the body overwrites the switch. Nested scopes therefore unwind
    // correctly, each restoring what it found.
    explicit ReactorSwitchScope(unsigned char value) : m_saved(alignmentRactorActive) {
        alignmentRactorActive = value;
    }
    // Runs on every way out of the scope, including an early return, so the switch cannot stay at
    // the temporary value.
    ~ReactorSwitchScope() { alignmentRactorActive = m_saved; }
    // A copy would restore the saved value a second time, at the end of its own lifetime, so
    // copying is ruled out.
    ReactorSwitchScope(const ReactorSwitchScope&) = delete;
    ReactorSwitchScope& operator=(const ReactorSwitchScope&) = delete;

private:
    unsigned char m_saved;
};

}  // namespace

TqAgObjectManager::~TqAgObjectManager() = default;

ZcDbObjectId TqAgObjectManager::root(TqAg::ObjectType kind, ZcDbDatabase* database) const {
    GUID project{};
    // Without an active project the answer is null, and the callers treat that the same way as a
    // missing root.
    if (!activeProject(project)) return ZcDbObjectId::kNull;
    return root(kind, project, database);
}

ZcDbObjectId TqAgObjectManager::root(TqAg::ObjectType kind, const GUID& project,
                                     ZcDbDatabase* database) const {
    const ZcDbObjectId projectId = projectRoot(project, database);
    if (projectId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<ZcDbDictionary> dictionary(projectId, ZcDb::kForRead);
    ZcDbObjectId id;
    // The status is tested first because the pointer may be used only after a successful open; the
    // short circuit keeps getAt from running otherwise.
    if (dictionary.openStatus() != Zcad::eOk ||
        dictionary->getAt(rootKeyOf(kind).GetString(), id) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    return id;
}

ZcDbObjectId TqAgObjectManager::projectRoot(const GUID& project, ZcDbDatabase* database) const {
    // This test also covers both root() overloads, which hand their database on unchecked.
    if (!database) return ZcDbObjectId::kNull;
    ZcDbObjectId rootId;
    {
        // The named objects dictionary is needed only for the root's id and is closed again before
        // the root itself is opened.
        ZcDbObjectPointer<ZcDbDictionary> named(database->namedObjectsDictionaryId(),
                                                ZcDb::kForRead);
        if (named.openStatus() != Zcad::eOk ||
            named->getAt(TqSt::g_strRootKey.GetString(), rootId) != Zcad::eOk)
            return ZcDbObjectId::kNull;
    }
    ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
    ZcDbObjectId id;
    if (root.openStatus() != Zcad::eOk ||
        root->getAt(tqutGUIDToString(project).GetString(), id) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    return id;
}

namespace {

// The entry under the number's key in a root node; null when the node does not open.
ZcDbObjectId filedUnderNumber(const ZcDbObjectId& rootId, int number) {
    // A null `rootId`, as root() gives without a project or key, fails to open here and so ends as
    // a null result; the callers need no test of their own.
    ZcDbObjectPointer<TqDbTreeNode> node(rootId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    // The key text must be formed exactly as fixDatabase forms it when it files an alignment,
    // otherwise the entry would not be found under its number.
    return node->at(tqstIntegerToString(number, 0, L'0'));
}

}  // namespace

ZcDbObjectId TqAgObjectManager::alignmentId(int number, ZcDbDatabase* database) const {
    return filedUnderNumber(root(TqAg::kObjectAlignment, database), number);
}

ZcDbObjectId TqAgObjectManager::corridorId(int number, ZcDbDatabase* database) const {
    return filedUnderNumber(root(TqAg::kObjectCorridor, database), number);
}

// A non-null result is open in `mode`, and the caller has to close it. When null is returned,
// nothing has been left open.
TqDbAlignment* TqAgObjectManager::alignment(int number, ZcDb::OpenMode mode,
                                            ZcDbDatabase* database) const {
    const ZcDbObjectId id = alignmentId(number, database);
    if (id.isNull()) return nullptr;
    TqDbAlignment* opened = nullptr;
    if (zcdbOpenObject(opened, id, mode) != Zcad::eOk) return nullptr;
    return opened;
}

namespace {

// The dictionary under the key of `parent` (open for write), made empty
// when the key is missing; only a missing key makes one. Null (and the
// status) when it cannot be had.
template <class Made>
Zcad::ErrorStatus entryForWrite(ZcDbDictionary* parent, const wchar_t* key, ZcDbObjectId& id) {
    const Zcad::ErrorStatus found = parent->getAt(key, id);
    if (found == Zcad::eOk) return Zcad::eOk;
    // Any other status means the dictionary could not be read properly. Making an entry then might
    // replace one that exists, so the status is passed back.
    if (found != Zcad::eKeyNotFound) return found;
    // The unique pointer owns the new object until the dictionary has accepted it, so a failed
    // setAt deletes it.
    auto made = std::make_unique<Made>();
    const Zcad::ErrorStatus es = parent->setAt(key, made.get(), id);
    if (es != Zcad::eOk) return es;
    // After setAt the object belongs to the database and is still open. It must be closed and not
    // deleted, hence the release before the close.
    made.release()->close();
    return Zcad::eOk;
}

}  // namespace

// Returns 1 when the active project's alignment root exists or has just been made, and 0
// otherwise. Running it again finds each key and adds nothing. Levels made before a failure stay
// in the drawing and are found by the next run. The corridor root is not made here, so root() can
// still be null for corridors afterwards.
int TqAgObjectManager::createDatabase(ZcDbDatabase* database) const {
    GUID project{};
    if (!database || !activeProject(project)) return 0;
    ZcDbObjectId rootId, projectId, alignmentRootId;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(database->namedObjectsDictionaryId(),
                                                ZcDb::kForWrite);
        if (named.openStatus() != Zcad::eOk) return 0;
        if (entryForWrite<ZcDbDictionary>(named.object(), TqSt::g_strRootKey.GetString(), rootId) !=
            Zcad::eOk)
            return 0;
    }
    {
        // Each level is opened for write only after the block of the level above has closed its
        // dictionary.
        ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForWrite);
        if (root.openStatus() != Zcad::eOk) return 0;
        if (entryForWrite<ZcDbDictionary>(root.object(), tqutGUIDToString(project).GetString(),
                                          projectId) != Zcad::eOk)
            return 0;
    }
    ZcDbObjectPointer<ZcDbDictionary> dictionary(projectId, ZcDb::kForWrite);
    if (dictionary.openStatus() != Zcad::eOk) return 0;
    const wchar_t* key = TqAg::g_strAlignmentRootKey.GetString();
    const Zcad::ErrorStatus found = dictionary->getAt(key, alignmentRootId);
    if (found == Zcad::eOk) return 1;
    if (found != Zcad::eKeyNotFound) return 0;
    // entryForWrite constructs its object without arguments, and this node needs its key, so the
    // same steps are written out: look up, make on a missing key only, file, release, close.
    auto node = std::make_unique<TqDbTreeNode>(key, 0);
    node->setKey(key);
    if (dictionary->setAt(key, node.get(), alignmentRootId) != Zcad::eOk) return 0;
    node.release()->close();
    return 1;
}

// Tells only alignments and corridors apart; anything else, including an object that does not open
// as an entity, gives kObjectNone.
TqAg::ObjectType TqAgObjectManager::objectType(const ZcDbObjectId& id) const {
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) return TqAg::kObjectNone;
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    // The class is looked up by name in the runtime registry, and the result is null when no name
    // is set or the class is not registered. The comparison below is then skipped.
    const ZcRxClass* alignment =
        access.alignmentClass ? zcrxFindZcRxClass(access.alignmentClass) : nullptr;
    const ZcRxClass* corridor =
        access.corridorClass ? zcrxFindZcRxClass(access.corridorClass) : nullptr;
    // isA() compares the exact class, so an object of a derived class is not recognised here,
    // whereas fixDatabase accepts derived classes through isKindOf.
    if (alignment && entity->isA() == alignment) return TqAg::kObjectAlignment;
    if (corridor && entity->isA() == corridor) return TqAg::kObjectCorridor;
    return TqAg::kObjectNone;
}

// For alignments and corridors a successful call replaces `ids`; for the other kinds it appends to
// it. The result only tells whether `ids` ends up non-empty, so pass an empty array if true is to
// mean that something was found. The early returns with false leave `ids` untouched.
bool TqAgObjectManager::getObjectArray(TqAg::ObjectType kind, ZcDbObjectIdArray& ids,
                                       ZcDbDatabase* database) const {
    const ZcDbObjectId rootId = root(kind, database);
    if (rootId.isNull()) return false;
    ZcDbObjectIdArray children;
    {
        // The ids are copied out and the node closed before any of the listed objects is opened.
        ZcDbObjectPointer<TqDbTreeNode> node(rootId, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) return false;
        node->getObjectArray(children, false);
    }
    if (children.isEmpty()) return false;
    if (kind == TqAg::kObjectAlignment || kind == TqAg::kObjectCorridor) {
        ids = children;
        return !ids.isEmpty();
    }
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    for (int i = 0; i < children.length(); ++i) {
        const ZcDbObjectId& alignment = children[i];
        // Starts as true for each alignment, and the cases that ignore their result leave it so.
        // An alignment that does not open is thus passed over, while an unopenable sample line,
        // profile view or group ends the list. If that happens at the second alignment, the
        // objects of the first stay in `ids` and the call can still return true.
        bool listed = true;
        switch (kind) {
            case TqAg::kObjectProfile:
            case TqAg::kObjectProfileView:
            case TqAg::kObjectSampleLine:
            case TqAg::kObjectSampleGroup:
                childObjectsOf(alignment, kind, ids);
                break;
            case TqAg::kObjectCrossSection:
            case TqAg::kObjectSectionView:
            case TqAg::kObjectSectionViewLabel:
                listed = grandChildrenOf(alignment, TqAg::kObjectSampleLine, kind, ids);
                break;
            case TqAg::kObjectProfileViewLabel:
                listed = grandChildrenOf(alignment, TqAg::kObjectProfileView, kind, ids);
                break;
            case TqAg::kObjectCrossSectionSource:
            case TqAg::kObjectSectionViewGroup:
                listed = sectionsChildrenOf(alignment, kind, ids);
                break;
            case TqAg::kObjectAlignmentLabel:
                if (access.labelIds) {
                    ZcDbObjectPointer<ZcDbObject> object(alignment, ZcDb::kForRead);
                    if (object.openStatus() == Zcad::eOk) access.labelIds(object.object(), ids);
                }
                break;
            // The statement kinds 13 to 19 are no drawing objects and add nothing.
            default:
                break;
        }
        // An object the alignment names that does not open is a broken
        // drawing: the list stops there and says so rather than stopping
        // the host.
        if (!listed) {
            objectManagerReport(
                L"an object an alignment names cannot be opened; the list is incomplete");
            break;
        }
    }
    return !ids.isEmpty();
}

bool TqAgObjectManager::getObjectArrayBySSGet(TqAg::ObjectType kind, ZcDbObjectIdArray& ids) const {
    // Emptied before the kind is checked, so `ids` never keeps old content, not even for a kind
    // without a DXF name such as 13. This differs from getObjectArray, which appends for most
    // kinds.
    ids.setLogicalLength(0);
    const wchar_t* dxfName = TqAg::objectDxfName(kind);
    if (!dxfName) return false;
    tqag::entityIdsByDxfName(dxfName, ids);
    return !ids.isEmpty();
}

void TqAgObjectManager::updateObjects(TqAg::ObjectType kind, ZcDbDatabase* database) const {
    ZcDbObjectIdArray ids;
    // The result is not needed: with an empty list the loop does nothing and only the display is
    // refreshed.
    getObjectArray(kind, ids, database);
    for (int i = 0; i < ids.length(); ++i) {
        ads_name name = {0, 0};
        // Stops at the first id without an entity name. Objects before it have already been
        // redrawn, and the display update after the loop still runs.
        if (zcdbGetAdsName(name, ids[i]) != RTNORM) {
            objectManagerReport(L"an object to redraw is not in the drawing; redrawing stopped");
            break;
        }
        // Called before the entity is opened for write below, so that this method does not hold it
        // open during the update.
        zcdbEntUpd(name);
        ZcDbObjectPointer<ZcDbEntity> entity(ids[i], ZcDb::kForWrite);
        // Marks the graphics as changed so that they are built anew; an entity that cannot be
        // opened for write is left out without stopping the loop.
        if (entity.openStatus() == Zcad::eOk) entity->recordGraphicsModified(true);
    }
    zcedUpdateDisplay();
}

void TqAgObjectManager::fixDatabase(ZcDbDatabase* database) const {
    const ZcDbObjectId alignmentRoot = root(TqAg::kObjectAlignment, database);
    if (alignmentRoot.isNull()) return;
    // Must come before the filing below: a dead entry still occupies its key, and isKeyExist would
    // then keep the living alignment with that number from being filed.
    dropDeadEntries(alignmentRoot);
    // A project without plan corridors has no corridor root; its alignments
    // are still filed again below.
    const ZcDbObjectId corridorRoot = root(TqAg::kObjectCorridor, database);
    if (!corridorRoot.isNull()) dropDeadEntries(corridorRoot);

    ZcDbObjectIdArray selected;
    tqag::entityIdsByDxfName(TqAg::objectDxfName(TqAg::kObjectAlignment), selected);
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    const ZcRxClass* alignmentClass =
        access.alignmentClass ? zcrxFindZcRxClass(access.alignmentClass) : nullptr;
    if (!alignmentClass) return;

    // The repair's own changes to the tree are no alignment edits.
    ReactorSwitchScope quiet(0);
    for (int i = 0; i < selected.length(); ++i) {
        ZcDbObjectPointer<ZcDbObject> object(selected[i], ZcDb::kForRead);
        // The selection goes by DXF name, so the class is checked again before the object is
        // treated as an alignment.
        if (object.openStatus() != Zcad::eOk || !object->isKindOf(alignmentClass)) continue;
        const TqDbStyleCurve* alignment = TqDbStyleCurve::cast(object.object());
        // Number -1 marks an alignment that has no number to be filed under.
        if (!alignment || alignment->number() == -1) continue;
        if (access.surveyObjectId && !access.surveyObjectId(object.object()).isNull()) continue;
        // The alignment's own project decides where it is filed, not the active one. With project
        // A active, an alignment of project B goes into B's node, although dead entries were
        // dropped only from A's.
        const ZcDbObjectId projectId = projectRoot(alignment->projectGUID(), alignment->database());
        if (projectId.isNull()) continue;
        ZcDbObjectId nodeId;
        {
            ZcDbObjectPointer<ZcDbDictionary> project(projectId, ZcDb::kForRead);
            // A project without an alignment root is passed over; the repair does not make one.
            if (project.openStatus() != Zcad::eOk ||
                project->getAt(TqAg::g_strAlignmentRootKey.GetString(), nodeId) != Zcad::eOk)
                continue;
        }
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
        if (node.openStatus() != Zcad::eOk) continue;
        const CString key = tqstIntegerToString(alignment->number(), 0, L'0');
        // An existing key is left alone. If two selected alignments both have number 5 and the key
        // is free, the first one reached takes it and the second stays unfiled.
        if (!node->isKeyExist(key)) node->setAtReference(key, selected[i]);
    }
}

void TqAgObjectManager::createStyleReferences() const {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (!document) return;
    // Drawings from data version 37 on keep the references themselves.
    const int version = tqstDrawingVersion(document);
    // Version 36 is still processed and 37 is not.
    if (version >= 37) return;

    // Curves, entities and labels are handled in three passes because each base class has its own
    // appendStyleReferences, and an object must be cast to the right one.
    ZcDbObjectIdArray curves;
    tqag::entityIdsByDxfName(TqAg::objectDxfName(TqAg::kObjectAlignment), curves);
    for (int i = 0; i < curves.length(); ++i) {
        ZcDbObjectPointer<ZcDbObject> object(curves[i], ZcDb::kForRead);
        if (const TqDbStyleCurve* curve = TqDbStyleCurve::cast(object.object()))
            curve->appendStyleReferences();
    }

    ZcDbObjectIdArray entities;
    for (const wchar_t* name : {L"TQDBPROFILE", L"TQDBPROFILEVIEW", L"TQDBSAMPLELINE",
                                L"TQDBCROSSSECTION", L"TQDBSECTIONVIEW"})
        tqag::entityIdsByDxfName(name, entities);
    for (int i = 0; i < entities.length(); ++i) {
        ZcDbObjectPointer<ZcDbObject> object(entities[i], ZcDb::kForRead);
        if (const TqDbStyleEntity* entity = TqDbStyleEntity::cast(object.object()))
            entity->appendStyleReferences();
    }

    ZcDbObjectIdArray labels;
    for (const wchar_t* name :
         {L"TQDBALIGNMENTLABEL", L"TQDBPROFILEVIEWLABEL", L"TQDBSECTIONVIEWLABEL"})
        tqag::entityIdsByDxfName(name, labels);
    for (int i = 0; i < labels.length(); ++i) {
        ZcDbObjectPointer<ZcDbObject> object(labels[i], ZcDb::kForRead);
        if (const TqDbLabeling* label = TqDbLabeling::cast(object.object()))
            label->appendStyleReferences();
    }
}

// The kind is not used: the same pattern and texts lead to the same layer lookup whatever kind is
// passed.
ZcDbObjectId TqAgObjectManager::objectLayerId(TqAg::ObjectType, const CString& pattern,
                                              const CString& text1, const CString& text2,
                                              ZcDbDatabase* database) const {
    return tqdbLayerIdByPattern(database, pattern.GetString(), text1.GetString(),
                                text2.GetString());
}
