/*
 * Keeps alignments, profiles, views, elements and labels in step by answering database events: the
 * event methods sort the object by class and hand it to the pfr helpers. The helpers open related
 * objects for write, which can raise further events. A refresh from a profile or element to its
 * view, or from a view to its profiles, therefore runs under a TqPfSwitchOff, and the linking of a
 * new object under PfrAlignmentReactorOff. Related objects are closed before the switch comes
 * back, since a database sends objectModified when a changed object is closed.
 */
#include "tqprofileobjects/tqpfdatabasereactor.h"

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqpfobjectsapp.h"
#include "tqprofileobjects/tqpfreactorswitches.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqdbstylecurve.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"

namespace {

// The name a new view gets when it comes without one.
constexpr const wchar_t* kPfrDefaultViewName = L"Окно профиля";

bool pfrIsProfile(const ZcDbObject* object) {
    ZcRxClass* cls = TqDbProfile::desc();
    // False for a null object, so objectAppended and objectErased need no null test before asking.
    return object && cls && object->isA() == cls;
}

bool pfrIsView(const ZcDbObject* object) {
    ZcRxClass* cls = TqDbProfileView::desc();
    return object && cls && object->isA() == cls;
}

// The alignments module's reactor off while this reactor writes to an
// alignment; it comes back as it was.
class PfrAlignmentReactorOff {
public:
    PfrAlignmentReactorOff() : m_saved(alignmentRactorActive != 0) {
        tqagSetAlignmentRactorActive(false);
    }
    PfrAlignmentReactorOff(const PfrAlignmentReactorOff&) = delete;
    PfrAlignmentReactorOff& operator=(const PfrAlignmentReactorOff&) = delete;
    ~PfrAlignmentReactorOff() { tqagSetAlignmentRactorActive(m_saved); }

private:
    bool m_saved;
};

// The alignment of the number in the working drawing, open for write; null
// for -1 or when it cannot be had.
TqDbAlignment* pfrAlignmentOfNumber(int number) {
    if (number == -1) return nullptr;
    TqAgObjectManager* manager = tqagObjectManager();
    if (!manager) return nullptr;
    return manager->alignment(number, ZcDb::kForWrite,
                              zcdbHostApplicationServices()->workingDatabase());
}

void pfrLinkProfile(TqDbProfile* profile) {
    TqDbAlignment* alignment = pfrAlignmentOfNumber(profile->number());
    if (!alignment) return;
    const PfrAlignmentReactorOff off;
    profile->upgradeOpen();
    profile->setAlignmentId(alignment->objectId());
    alignment->profileAppend(profile->objectId());
    // Closed while off is still alive, so the notice sent at close finds the alignments reactor
    // off.
    alignment->close();
}

void pfrLinkView(TqDbProfileView* view) {
    TqDbAlignment* alignment = pfrAlignmentOfNumber(view->number());
    if (!alignment) return;
    const PfrAlignmentReactorOff off;
    view->upgradeOpen();
    view->setAlignmentId(alignment->objectId());
    // An empty name is filled first so that viewNextName has a name to start from; the view joins
    // the alignment's list only after it has its final name. A view without an alignment has
    // returned above and keeps its name, even an empty one.
    if (view->name().IsEmpty()) view->setName(kPfrDefaultViewName);
    view->setName(alignment->viewNextName(view->name()));
    alignment->viewAppend(view->objectId());
    alignment->close();
}

// Every element of the view's list but the last redraws.
void pfrRedrawElementsButLast(const TqDbProfileView* view) {
    // The loop stops one short of the end: of three elements the first two redraw, and with one or
    // none nothing does. An element that cannot be opened is skipped and the rest still redraw.
    for (int i = 0; i + 1 < view->entityCount(); ++i) {
        TqDbStyleCurve* element = nullptr;
        if (zcdbOpenObject(element, view->entityIdAt(i), ZcDb::kForWrite) != Zcad::eOk) continue;
        element->recordGraphicsModified(true);
        element->close();
    }
}

void pfrEnterElement(const TqDbProfileEntity* element) {
    // The view's own change notice comes at its close, while its switch is still off, so
    // pfrViewModified does not go on to rewrite the view's elements.
    const TqPfSwitchOff off(TqPfSwitchOff::kView);
    TqDbProfileView* view = nullptr;
    if (zcdbOpenObject(view, element->ownerView(), ZcDb::kForWrite) != Zcad::eOk) return;
    view->entityAppend(element->objectId());
    view->recordGraphicsModified(true);
    pfrRedrawElementsButLast(view);
    view->close();
}

// The view's ranges follow its profiles when it updates itself.
void pfrUpdateRanges(TqDbProfileView* view) {
    if (view->isStationDynamic()) view->updateStationDynamic();
    if (view->isElevationDynamic()) view->updateElevationDynamic();
}

void pfrProfileModified(TqDbProfile* profile) {
    if (!tqpfProfileRactorActive()) return;
    {
        // The braces end the switch-off before the dependent profiles are recalculated below.
        // Inside them a view's close does not set off pfrViewModified, which would write back to
        // this profile.
        const TqPfSwitchOff off(TqPfSwitchOff::kView);
        for (int i = 0; i < profile->viewCount(); ++i) {
            const ZcDbObjectId id = profile->viewIdAt(i);
            if (id.isNull()) continue;
            TqDbProfileView* view = nullptr;
            if (zcdbOpenObject(view, id, ZcDb::kForWrite) != Zcad::eOk) continue;
            if (view->autoUpdate()) {
                pfrUpdateRanges(view);
                // Marks the view as modified even when its ranges came out the same, because the
                // profile drawn in it has changed.
                view->assertWriteEnabled(true, true);
            }
            view->close();
        }
    }
    // A change without recalculation, or a profile of another type, skips the dependants. They are
    // written with the profile switch on, so their own changes can update their own views in turn.
    if (profile->profileType() == TqPf::kProfilePVI && profile->isRecalculated()) {
        for (int i = 0; i < profile->profileSuperimposedCount(); ++i) {
            TqDbProfile* dependant = nullptr;
            if (zcdbOpenObject(dependant, profile->profileSuperimposedAt(i), ZcDb::kForWrite) !=
                Zcad::eOk)
                continue;
            dependant->calculateSuperimposed(profile);
            dependant->close();
        }
        for (int i = 0; i < profile->profileOffsetCount(); ++i) {
            TqDbProfile* dependant = nullptr;
            if (zcdbOpenObject(dependant, profile->profileOffsetAt(i), ZcDb::kForWrite) !=
                Zcad::eOk)
                continue;
            dependant->calculateOffset(profile);
            dependant->close();
        }
        // Cleared once both lists are done; left set, the next unrelated change would recalculate
        // the dependants again.
        profile->setRecalcualted(false);
    }
    TqPfObjectsApp* app = tqpfGetApplication();
    // Reached for each change while the profile switch is on, whether or not anything was
    // recalculated.
    if (app && app->profileModifiedFunc) app->profileModifiedFunc(profile);
}

void pfrViewModified(const TqDbProfileView* view) {
    if (!tqpfViewRactorActive()) return;
    // With the profile switch off, closing the profiles below does not bring pfrProfileModified
    // back to this view.
    const TqPfSwitchOff off(TqPfSwitchOff::kProfile);
    for (int i = 0; i < view->profileCount(); ++i) {
        TqDbProfile* profile = view->profileAt(i, ZcDb::kForWrite);
        if (!profile) continue;
        // No data of the profile changes here; the write check alone marks it as modified.
        profile->assertWriteEnabled(true, true);
        profile->close();
    }
    for (int i = 0; i < view->entityCount(); ++i) {
        TqDbStyleCurve* element = nullptr;
        if (zcdbOpenObject(element, view->entityIdAt(i), ZcDb::kForWrite) != Zcad::eOk) continue;
        element->assertWriteEnabled(true, true);
        element->close();
    }
    const TqRsProfileViewLabelSet* labels = view->labelSet();
    for (int i = 0; labels && i < labels->count(); ++i) {
        TqDbProfileViewLabel* label = nullptr;
        if (zcdbOpenObject(label, labels->at(i), ZcDb::kForWrite) != Zcad::eOk) continue;
        label->recordGraphicsModified(true);
        label->close();
    }
}

void pfrElementModified(const TqDbProfileEntity* element) {
    const TqPfSwitchOff off(TqPfSwitchOff::kView);
    TqDbProfileView* view = nullptr;
    if (zcdbOpenObject(view, element->ownerView(), ZcDb::kForWrite) != Zcad::eOk) return;
    // With automatic update off the view is closed as it was, and the other elements do not redraw
    // either.
    if (view->autoUpdate()) {
        pfrUpdateRanges(view);
        view->recordGraphicsModified(true);
        pfrRedrawElementsButLast(view);
    }
    view->close();
}

}  // namespace

void TqPfDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    if (pfrIsProfile(object)) {
        // The event passes a const object, but linking has to write to it.
        pfrLinkProfile(static_cast<TqDbProfile*>(const_cast<ZcDbObject*>(object)));
        return;
    }
    if (pfrIsView(object)) {
        pfrLinkView(static_cast<TqDbProfileView*>(const_cast<ZcDbObject*>(object)));
        return;
    }
    if (const TqDbProfileEntity* element = TqDbProfileEntity::cast(object))
        pfrEnterElement(element);
}

void TqPfDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject* object) {
    if (!object || object->isErased()) return;
    if (pfrIsProfile(object))
        pfrProfileModified(static_cast<TqDbProfile*>(const_cast<ZcDbObject*>(object)));
    else if (pfrIsView(object))
        pfrViewModified(static_cast<const TqDbProfileView*>(object));
    else if (const TqDbProfileEntity* element = TqDbProfileEntity::cast(object))
        pfrElementModified(element);
}

void TqPfDatabaseReactor::objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                                       bool erased) {
    if (!pfrIsProfile(object) || !tqpfProfileRactorActive()) return;
    auto* profile = static_cast<TqDbProfile*>(const_cast<ZcDbObject*>(object));
    TqPfObjectsApp* app = tqpfGetApplication();
    // Called before the current profile is reset, so the callback can still find this one as
    // current.
    if (app && app->profileErasedFunc) app->profileErasedFunc(profile, erased);
    TqAgObjectManager* manager = tqagObjectManager();
    auto* db = const_cast<ZcDbDatabase*>(database);
    if (manager && manager->currentProfile(db) == object->objectId())
        manager->setCurrentProfile(ZcDbObjectId::kNull, db);
}
