// What goes with an alignment when it is erased or unerased: its entry in
// the project's alignments, its profiles, views, sections, corridor data,
// material data and labels, and the labels of other alignments that name it.
#include "../internal/tqagobjectids.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqdblabel.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// What the host's erase answers when the survey module keeps the alignment.
constexpr Zcad::ErrorStatus kAlignmentEraseRefused = static_cast<Zcad::ErrorStatus>(1);

// Erases or unerases a dependant with the alignment marked as its parent
// for erase, so that it leaves the alignment's lists alone.
template <class Dependant>
void eraseAlignmentDependant(const ZcDbObjectId& id, ZcDbObject* alignment, bool erasing) {
    // A null id stands for a part the alignment does not have, such as sections or material data,
    // and is passed over.
    if (id.isNull()) return;
    Dependant* dependant = nullptr;
    // The last argument lets an erased object be opened, which unerasing depends on: by then the
    // dependant is itself erased and a plain open would fail. One that cannot be opened is
    // skipped, so the others still follow the alignment.
    if (zcdbOpenObject(dependant, id, ZcDb::kForWrite, true) != Zcad::eOk || !dependant) return;
    dependant->setParentForErase(alignment);
    dependant->erase(erasing);
    dependant->resetParentForErase();
    dependant->close();
}

}  // namespace

Zcad::ErrorStatus TqDbAlignment::subErase(bool erasing) {
    assertReadEnabled();
    // Both refusals come before the base class call, so a refused erase has changed nothing. With
    // a survey object set and erasing not enabled, a user's erase gets status 1, while an undo
    // gets eOk.
    if (!m_surveyObjectId.isNull() && !tqobIsEraseEnabled())
        return isUndoing() ? Zcad::eOk : kAlignmentEraseRefused;
    // Undo restores objects from their own undo records, so passing the change on to the
    // dependants here would do that work twice.
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbStyleCurve::subErase(erasing);
    if (es != Zcad::eOk) return es;
    TqAgObjectsApp* app = tqagApplication();
    // The survey object id decides the route: with one, the application object is told about it;
    // without one, the alignment takes its own entry out of the project's list.
    if (!m_surveyObjectId.isNull()) {
        if (app) app->alignmentSubErase(m_surveyObjectId);
    } else {
        removeFromAlignmentRoot();
    }
    // The loop walks the member list itself while the profiles are erased. The parent mark is what
    // keeps a profile from taking its id out of the list and shifting it under the loop.
    for (const ZcDbObjectId& id : m_profileIds)
        eraseAlignmentDependant<TqDbStyleEntity>(id, this, erasing);
    for (const ZcDbObjectId& id : m_viewIds)
        eraseAlignmentDependant<TqDbStyleEntity>(id, this, erasing);
    eraseAlignmentDependant<TqDbStyleEntity>(m_sectionsId, this, erasing);
    // The description tree and the corridor data are dealt with on erase only; neither call takes
    // the erasing flag.
    if (erasing) {
        if (!m_idCorridorSurfaceDescTree.isNull())
            removeCorridorDescTreeNode(m_idCorridorSurfaceDescTree);
        if (!m_corridorDataId.isNull()) tqdbEraseEntity(m_corridorDataId);
    }
    eraseAlignmentDependant<TqDbStyleObject>(m_materialDataId, this, erasing);
    // The set keeps its ids when the labels are erased, so the same loop finds them again on
    // unerase.
    for (int i = 0; i < m_labelSet.labelCount(); ++i) {
        TqDbLabel* label = nullptr;
        if (zcdbOpenObject(label, m_labelSet.labelAt(i), ZcDb::kForWrite, true) != Zcad::eOk ||
            !label)
            continue;
        // The flag is raised just around the erase and lowered before closing, so a later erase of
        // the label by itself is not taken for one led by its owner.
        label->setEraseByOwner(true);
        label->erase(erasing);
        label->setEraseByOwner(false);
        label->close();
    }
    eraseLabelsOfOtherAlignments(erasing);
    return Zcad::eOk;
}

// Goes from the project GUID to the project's dictionary, and from there by key to the tree node
// that lists the alignments. If a step fails the call ends quietly, and the erase that asked for
// it carries on.
void TqDbAlignment::removeFromAlignmentRoot() const {
    TqAgObjectsApp* app = tqagApplication();
    ZcDbDatabase* db = database();
    if (!app || !db) return;
    const ZcDbObjectId projectId = app->objectManager()->projectRoot(projectGUID(), db);
    ZcDbObjectId rootId;
    {
        // The inner scope closes the dictionary before the tree node is opened for write; only
        // rootId is carried out of it.
        ZcDbObjectPointer<ZcDbDictionary> project(projectId, ZcDb::kForRead);
        if (project.openStatus() != Zcad::eOk ||
            project->getAt(TqAg::g_strAlignmentRootKey, rootId) != Zcad::eOk)
            return;
    }
    ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForWrite);
    if (root.openStatus() == Zcad::eOk) root->remove(objectId());
}

// The labels are found by search: the alignments that the object manager lists for the host's
// working database are opened in turn, and their label sets are scanned for labels whose
// alignment() is this one.
void TqDbAlignment::eraseLabelsOfOtherAlignments(bool erasing) const {
    TqAgObjectsApp* app = tqagApplication();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    if (!app || !db) return;
    ZcDbObjectIdArray alignments;
    app->objectManager()->getObjectArray(TqAg::kObjectAlignment, alignments, db);
    const ZcDbObjectId self = objectId();
    for (const ZcDbObjectId& id : alignments) {
        TqDbAlignment* other = nullptr;
        if (zcdbOpenObject(other, id, ZcDb::kForWrite) != Zcad::eOk || !other) continue;
        TqDbAlignmentLabelSet& set = other->labelSet();
        int i = 0;
        // The index moves on only when the entry at i stays in the set. If B matches among A, B,
        // C, erasing removes index 1 and C drops into its place, so stepping on to 2 would miss C.
        while (i < set.labelCount()) {
            TqDbAlignmentLabel* label = nullptr;
            if (zcdbOpenObject(label, set.labelAt(i), ZcDb::kForWrite, true) != Zcad::eOk ||
                !label) {
                ++i;
                continue;
            }
            if (label->alignment() != self) {
                label->close();
                ++i;
                continue;
            }
            label->setEraseByOwner(true);
            label->erase(erasing);
            label->setEraseByOwner(false);
            label->close();
            if (erasing)
                set.labelRemoveAt(i);
            else
                ++i;
        }
        other->close();
    }
}

// The base class is told false for children because the walk is done here. Profiles are marked
// without their children, the sections together with theirs.
void TqDbAlignment::setErasedFromProject(bool erased, bool children) {
    TqDbStyleCurve::setErasedFromProject(erased, false);
    if (!children) return;
    for (const ZcDbObjectId& id : m_profileIds) {
        ZcDbObjectPointer<TqDbStyleEntity> profile(id, ZcDb::kForWrite);
        if (profile.openStatus() == Zcad::eOk) profile->setErasedFromProject(erased, false);
    }
    ZcDbObjectPointer<TqDbStyleEntity> sections(m_sectionsId, ZcDb::kForWrite);
    if (sections.openStatus() == Zcad::eOk) sections->setErasedFromProject(erased, true);
}

void TqDbAlignment::createCorridorSurfaceDescTreeRoot(ZcDbDatabase* database) {
    assertWriteEnabled();
    // An existing tree is kept, so calling this again is harmless and does not replace the root.
    if (!m_idCorridorSurfaceDescTree.isNull() || !database) return;
    auto* root = new TqDbTreeNode(L"TqDbTreeNode", 0);
    root->setKey(L"TqDbTreeNode");
    root->setOwnerId(objectId());
    ZcDbObjectId id;
    // The database takes the node over only if adding it succeeds. On failure it still belongs to
    // this method and must be deleted; on success it is open and must be closed, not deleted.
    if (database->addZcDbObject(id, root) != Zcad::eOk) {
        delete root;
        return;
    }
    m_idCorridorSurfaceDescTree = id;
    root->close();
}

// Erases a branch from the leaves up: the children go first by recursion, then the node itself.
void TqDbAlignment::removeCorridorDescTreeNode(const ZcDbObjectId& id) {
    {
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        if (node.openStatus() == Zcad::eOk) {
            // The child ids are copied out so that the node can be closed before the recursion
            // starts; it is later reopened for write to be erased.
            ZcDbObjectIdArray children;
            for (int i = 0; i < node->count(); ++i) {
                CString key;
                ZcDbObjectId child;
                if (node->at(i, key, child)) children.append(child);
            }
            node.close();
            for (const ZcDbObjectId& child : children) removeCorridorDescTreeNode(child);
        }
    }
    // Opened as a plain object, so an id in the tree that is not a tree node is erased too, just
    // without a search for children.
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
    if (object.openStatus() == Zcad::eOk) object->erase();
}
