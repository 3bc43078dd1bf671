/*
 * Erases or restores a profile together with what hangs on it. The profile erased first takes
 * itself out of its alignment, its views and its source profile, with the matching reactor
 * switches off meanwhile, and passes the erase flag on to its superimposed and offset profiles.
 * These come back into the same method marked as having a parent, so they skip the unlinking. Each
 * of them, like the first, then clears itself from profiles that compare with it.
 */
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfreactorswitches.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbopen.h"

namespace {

// Each listed profile opened for write, erased with the flag while `parent`
// is its parent for erase; those that do not open are skipped.
void profileEraseDependants(const ZcDbObjectIdArray& ids, TqDbProfile* parent, bool erasing) {
    for (int i = 0; i < ids.length(); ++i) {
        TqDbProfile* dependant = nullptr;
        // When restoring, the dependants are themselves erased, so they have to be opened with
        // erased objects allowed.
        if (zcdbOpenObject(dependant, ids[i], ZcDb::kForWrite, !erasing) != Zcad::eOk) continue;
        // The mark has to stand before erase is called, which reads it, and is taken off straight
        // afterwards.
        dependant->setParentForErase(parent);
        dependant->erase(erasing);
        dependant->resetParentForErase();
        dependant->close();
    }
}

}  // namespace

Zcad::ErrorStatus TqDbProfile::subErase(bool erasing) {
    // Undo brings the other objects back through their own records, so their links are not touched
    // here.
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    const ZcDbObjectId self = objectId();
    if (!isParentForErase()) {
        // The old value is kept and put back, so nested calls do not switch the reactor on too
        // early.
        const unsigned char alignmentSwitch = alignmentRactorActive;
        alignmentRactorActive = 0;
        TqDbAlignment* alignment = nullptr;
        if (zcdbOpenObject(alignment, m_alignmentId, ZcDb::kForWrite) == Zcad::eOk) {
            alignment->profileRemove(self);
            alignment->close();
        }
        alignmentRactorActive = alignmentSwitch;

        {
            // The switches come back as they were: a caller that had one off
            // keeps it off.
            const TqPfSwitchOff viewSwitch(TqPfSwitchOff::kView);
            for (int i = 0; i < m_viewIds.length(); ++i) {
                TqDbProfileView* view = nullptr;
                if (zcdbOpenObject(view, m_viewIds[i], ZcDb::kForWrite) != Zcad::eOk) continue;
                view->profileRemove(self);
                view->close();
            }
        }

        // Lasts to the end of this block and so covers the dependants' erasing too.
        const TqPfSwitchOff profileSwitch(TqPfSwitchOff::kProfile);
        if (m_profileType == TqPf::kProfileSuperimposed || m_profileType == TqPf::kProfileOffset) {
            TqDbProfile* source = nullptr;
            if (zcdbOpenObject(source, m_profileSourceId, ZcDb::kForWrite) == Zcad::eOk) {
                if (m_profileType == TqPf::kProfileSuperimposed)
                    source->profileSuperimposedRemove(self);
                else
                    source->profileOffsetRemove(self);
                source->close();
            }
        }
        profileEraseDependants(m_superimposedIds, this, erasing);
        profileEraseDependants(m_offsetIds, this, erasing);
    }
    // No other profile keeps comparing itself with this one.
    ZcDbObjectIdArray profiles;
    TqAgObjectsApp* app = tqagApplication();
    if (app && database() &&
        app->objectManager()->getObjectArray(TqAg::kObjectProfile, profiles, database())) {
        for (int i = 0; i < profiles.length(); ++i) {
            if (profiles[i] == self) continue;
            TqDbProfile* other = nullptr;
            if (zcdbOpenObject(other, profiles[i], ZcDb::kForRead) != Zcad::eOk) continue;
            // Profiles are opened for read and upgraded only on a match, so the others are not
            // marked as changed.
            if (other->profileOtherId() == self && other->upgradeOpen() == Zcad::eOk)
                other->setProfileOtherId(ZcDbObjectId());
            other->close();
        }
    }
    return Zcad::eOk;
}
