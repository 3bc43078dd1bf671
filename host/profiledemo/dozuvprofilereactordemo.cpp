/*
 * Exercises the links that the profiles module keeps between alignments, profiles, views and
 * elements, and reports what followed from each change. The entry function makes the demo's
 * project active, calls profileReactorRun and puts the previous project back. The run's steps
 * build on each other: an alignment, profiles and views that look it up by number, an element, a
 * superimposed profile, an erasure, and last the conversion of legacy objects. Changes sit in
 * short blocks, because an object must be closed before a later step can read what its change led
 * to.
 */
#include <string>

#include "dozuvprofiledemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvprofiledemokit.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurve.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqpfobjectsapp.h"
#include "tqprofileobjects/tqpflegacyconversion.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewlabel.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Identifies the demo's project in two places that must agree: on the alignment, and as the active
// project while the demo runs. With different values the profiles and views would not find the
// alignment.
const GUID kProfileReactorProject = {
    0x7C8D9EAF, 0xB0C1, 0x42D3, {0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9, 0x0A, 0x1B}};

const wchar_t* profileReactorYes(bool yes) {
    return yes ? L"yes" : L"no";
}

// Makes a profile with PVIs at 0, 200 and 400. Number and type are set before the add, so that the
// profile already carries them when it enters the drawing and its alignment is looked up; -1
// stands for no number.
ZcDbObjectId profileReactorProfile(dozuv::ProfileDemoSpace& space, int number,
                                   TqPf::ProfileType type = TqPf::kProfilePVI) {
    auto* profile = new TqDbProfile();
    profile->pviAppend(0, 100);
    profile->pviAppend(200, 104);
    profile->pviAppend(400, 101);
    profile->calculate();
    profile->setNumber(number);
    profile->setProfileType(type);
    return space.add(profile, 1);
}

ZcDbObjectId profileReactorView(dozuv::ProfileDemoSpace& space, int number, const wchar_t* name) {
    auto* view = new TqDbProfileView();
    view->setNumber(number);
    view->setStationElevation(0, 90, 400, 110);
    // An empty name is not set at all, so the report shows whatever name the view has once it is
    // in the drawing.
    if (*name) view->setName(name);
    return space.add(view, 7);
}

// A curve element as older versions stored it, in the view.
TqDbProfileEntityCurve* profileReactorLegacyCurve(const ZcDbObjectId& view) {
    // Writes the old field layout by hand and reads it back through dwgInFields, so the object
    // ends up as if loaded from an old drawing. The writes must keep the order and types that the
    // reader expects; one field more or less would shift those after it.
    ZcDbDwgFiler filer;
    auto* legacy = new TqDbProfileEntityCurve();
    // The qualified call writes the base class's fields alone; the curve's own fields follow in
    // their old form instead of the current one.
    legacy->TqDbStyleCurve::dwgOutFields(&filer);
    filer.writeUInt32(1);
    filer.writePoint2d(ZcGePoint2d(150, 103));
    filer.writePoint2d(ZcGePoint2d(250, 103));
    // Lies 1000 below the middle of the chord from (150, 103) to (250, 103), so it is equally far
    // from both ends, about 1001.
    filer.writePoint2d(ZcGePoint2d(200, -897));
    filer.writeBool(true);
    filer.writeBool(true);
    for (int i = 0; i < TqDbProfileEntityCurve::kLockCount; ++i) filer.writeBool(false);
    filer.writeInt32(16);
    filer.writeHardPointerId(view);
    ZcDbDwgFiler reader;
    reader.setBytes(filer.bytes());
    // On failure the half-read object is deleted here and null returned, and the caller then adds
    // no legacy curve.
    if (legacy->dwgInFields(&reader) != Zcad::eOk) {
        delete legacy;
        return nullptr;
    }
    return legacy;
}

int profileReactorRun(dozuv::DemoRun& run, dozuv::ProfileDemoSpace& space) {
    ZcDbDatabase* db = run.db;
    TqAgObjectManager* manager = tqagObjectManager();
    if (!manager || !manager->createDatabase(db)) {
        run.error = L"the drawing has no alignments' root for the project";
        return -1;
    }
    // Number and project are set and the alignment added before any profile or view is made, since
    // those look for it as they enter the drawing.
    auto* alignment = new TqDbAlignment();
    alignment->setNumber(1);
    alignment->setName(L"Трасса 1");
    alignment->setHasProject(true);
    alignment->setProjectGUID(kProfileReactorProject);
    alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 400, 0));
    const ZcDbObjectId alignmentId = space.add(alignment, 5);

    // Profiles and views find their alignment by number.
    const ZcDbObjectId design = profileReactorProfile(space, 1);
    // The counter-case: without a number there is no alignment to match, so the report should tell
    // the two profiles apart. It later serves as the current profile that gets erased.
    const ZcDbObjectId loose = profileReactorProfile(space, -1);
    for (const auto& [id, what] :
         {std::pair{design, L"numbered 1"}, {loose, L"without a number"}}) {
        ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
        run.report.push_back(dozuv::demoLine(L"  profile %ls: linked to the alignment: %ls", what,
                                             profileReactorYes(p->alignmentId() == alignmentId)));
    }
    const ZcDbObjectId views[] = {profileReactorView(space, 1, L""),
                                  profileReactorView(space, 1, L""),
                                  profileReactorView(space, 1, L"Продольный профиль")};
    for (const ZcDbObjectId& id : views) {
        ZcDbObjectPointer<TqDbProfileView> v(id, ZcDb::kForRead);
        run.report.push_back(dozuv::demoLine(L"  view \"%ls\": linked to the alignment: %ls",
                                             v->name().GetString(),
                                             profileReactorYes(v->alignmentId() == alignmentId)));
    }
    {
        ZcDbObjectPointer<TqDbAlignment> a(alignmentId, ZcDb::kForRead);
        run.report.push_back(dozuv::demoLine(L"  the alignment lists %d profile(s) and %d view(s)",
                                             a->profileCount(), a->viewCount()));
    }
    {
        // Prepares the first view for the next step: it updates by itself, its elevation range is
        // dynamic, and it shows the design the range is to follow.
        ZcDbObjectPointer<TqDbProfileView> v(views[0], ZcDb::kForWrite);
        v->setAutoUpdate(true);
        v->setElevationDynamic(true);
        v->profileAppend(design);
    }

    // An element enters its view; the view's elevations follow the design.
    auto* element = new TqDbProfileEntityTangent(ZcGePoint2d(0, 100), ZcGePoint2d(150, 103));
    // The owner is set before the add, so that the element knows its view when it enters the
    // drawing.
    element->setOwnerView(views[0]);
    space.add(element, 3);
    {
        ZcDbObjectPointer<TqDbProfileEntity> e(element->objectId(), ZcDb::kForWrite);
        e->recordGraphicsModified(true);
    }
    {
        ZcDbObjectPointer<TqDbProfileView> v(views[0], ZcDb::kForRead);
        run.report.push_back(dozuv::demoLine(
            L"  view \"%ls\": %d element(s); elevations %g to %g after the element changed",
            v->name().GetString(), v->entityCount(), v->startElevation(), v->endElevation()));
    }

    // A profile superimposed on the design follows it when it changes.
    const ZcDbObjectId superimposed = profileReactorProfile(space, 1, TqPf::kProfileSuperimposed);
    {
        // The link is made from both sides: the source is set here, and the design lists this
        // profile in the next block. With a step of 50 a sample falls on station 200 (4 * 50), the
        // one raised below.
        ZcDbObjectPointer<TqDbProfile> s(superimposed, ZcDb::kForWrite);
        s->setProfileSourceId(design);
        s->setSuperimposedSampleType(TqPf::kSampleByStationStep);
        s->setSuperimposedStationStep(50.0);
    }
    {
        ZcDbObjectPointer<TqDbProfile> d(design, ZcDb::kForWrite);
        d->profileSuperimposedAppend(superimposed);
        // Index 1 is the PVI at station 200, raised from 104 to 106. The design is recalculated
        // before it is marked, so that what follows it reads the new elevations after the block
        // closes it.
        d->pviAt(1)->setElevation(106);
        d->calculate();
        d->setRecalcualted(true);
    }
    {
        ZcDbObjectPointer<TqDbProfile> s(superimposed, ZcDb::kForRead);
        run.report.push_back(dozuv::demoLine(
            L"  the design raised at 200 to 106: the superimposed profile has %d PVIs, %g at 200",
            s->pviCount(), s->elevationAt(200)));
    }

    // The current profile is forgotten when it is erased.
    manager->setCurrentAlignment(alignmentId, db);
    manager->setCurrentProfile(loose, db);
    // Kept before the erasure, because afterwards the manager can no longer tell whether this
    // profile had been the current one.
    const bool wasCurrent = manager->currentProfile(db) == loose;
    {
        ZcDbObjectPointer<ZcDbEntity> gone(loose, ZcDb::kForWrite);
        gone->erase();
    }
    run.report.push_back(dozuv::demoLine(
        L"  the profile without a number current: %ls; erased, a current profile is left: %ls",
        profileReactorYes(wasCurrent), profileReactorYes(!manager->currentProfile(db).isNull())));

    // What older versions stored, converted as each load of the drawing does.
    const ZcDbObjectId legacyView = profileReactorView(space, 1, L"Старое окно");
    {
        ZcDbObjectPointer<TqDbProfileView> v(legacyView, ZcDb::kForWrite);
        const ZcDbObjectId seStyle =
            TqPfStyleManager::styleStandardIfAny(TqPf::kStyleViewLabelStationElevation, db);
        const ZcDbObjectId gradeStyle =
            TqPfStyleManager::styleStandardIfAny(TqPf::kStyleViewLabelDepth, db);
        // Three records at stations 100, 200 and 300: the middle one is a depth label, the outer
        // two are station and elevation labels. Type and style are chosen by the same test so that
        // they match.
        for (int i = 0; i < 3; ++i) {
            auto* record = new TqRsProfileViewLabel();
            record->setType(i == 1 ? TqPf::kStyleViewLabelDepth
                                   : TqPf::kStyleViewLabelStationElevation);
            record->setStyleId(i == 1 ? gradeStyle : seStyle);
            record->setPositionSE(ZcGePoint2d(100.0 + 100.0 * i, 102));
            record->setStartSE(ZcGePoint2d(100, 102));
            record->setEndSE(ZcGePoint2d(300, 103));
            record->setProfile1(design);
            v->labelSet()->append(record);
        }
    }
    if (TqDbProfileEntityCurve* legacy = profileReactorLegacyCurve(legacyView))
        space.add(legacy, 2);
    // Both converters return how many objects they handled. The view is closed by now, and it is
    // opened again below to compare its lists with those counts.
    const int curves = convertProfileEntityCurves();
    const int labels = convertProfileViewLabels();
    {
        ZcDbObjectPointer<TqDbProfileView> v(legacyView, ZcDb::kForRead);
        run.report.push_back(dozuv::demoLine(
            L"  legacy objects: %d curve element(s) replaced, %d label(s) made; the view lists "
            L"%d label(s), %d element(s) and keeps %d record(s)",
            curves, labels, v->labelSet()->count(), v->entityCount(), v->labelSet()->countOld()));
    }
    // A second pass shows whether the first left anything to convert; a repeated load of the
    // drawing should not make the labels twice.
    run.report.push_back(dozuv::demoLine(L"  converted again: %d and %d",
                                         convertProfileEntityCurves(), convertProfileViewLabels()));
    // The labels were made by the converter and not through space.add, so they are added to the
    // count here.
    return space.added + labels;
}

}  // namespace

// Needs a drawing that the profiles module watches, since the links under test are made by its
// reactions. Returns what profileReactorRun returns, a count or -1.
DOZUV_DEMO_ENTRY(dozuvProfileReactorDemo) {
    if (!run.db) return -1;
    if (!tqpfGetApplication() || !tqpfGetApplication()->isWatching(run.db)) {
        run.error = L"the profiles module does not watch this drawing";
        return -1;
    }
    // The alignments the module links to are those of the active project.
    int active = 0;
    GUID previous{};
    // The active project is saved, replaced and restored around the run. A failed run comes back
    // as a plain -1, so the restoring call is reached then too.
    tqutGetProjectData(active, previous);
    tqutSetProjectData(1, kProfileReactorProject);
    dozuv::ProfileDemoSpace space{run.db};
    const int made = profileReactorRun(run, space);
    tqutSetProjectData(active, previous);
    return made;
}
