/*
 * Checks what the module's database reactor does when profiles, views and view elements are
 * appended to a drawing, modified or erased. The tests change an object through the database and
 * then look at the traces: links between objects, ids gathered by a second reactor, calls of the
 * registered callbacks and the state of the on/off switches. Modifications are reported when an
 * object is closed, so a test closes what it changed before it counts. Switches and callbacks are
 * global, so TearDown sets them back after each test.
 */
#include "tqprofileobjects/tqpfdatabasereactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqprofileobjects/tqpfobjectsapp.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using PrP2 = ZcGePoint2d;

// SetUp gives this one value to the active project and to the alignment, so that the two match.
const GUID kPrProject = {
    0x5A6B7C8D, 0x1E2F, 0x3041, {0x52, 0x63, 0x74, 0x85, 0x96, 0xA7, 0xB8, 0xC9}};

// Which objects of the drawing were reported modified, in order.
struct ModifiedRecorder : ZcDbDatabaseReactor {
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
        // The id is kept and not the pointer, which is good only while the object is open. Repeats
        // are kept too, so count tells how many times an object was reported.
        ids.push_back(object->objectId());
    }
    int count(const ZcDbObjectId& id) const {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    std::vector<ZcDbObjectId> ids;
};

// The callbacks are plain functions without a context argument, so what they record has to live
// outside the fixture. SetUp clears both lists.
std::vector<TqDbProfile*> modifiedCalls;
std::vector<bool> erasedCalls;
void recordModified(TqDbProfile* profile) {
    modifiedCalls.push_back(profile);
}
void recordErased(TqDbProfile*, bool erased) {
    erasedCalls.push_back(erased);
}

// A drawing of the active project with alignment 1 (a straight of 1000 m),
// the module's reactor on it, and a recorder of modified objects.
struct ReactorProfiles : proftest::LoadedDrawingTest {
    void SetUp() override {
        tqutSetProjectData(1, kPrProject);
        proftest::LoadedDrawingTest::SetUp();
        // A failed ASSERT in the base SetUp ends only that function; without this check the code
        // below would go on with a drawing that is not there.
        if (HasFatalFailure()) return;
        modifiedCalls.clear();
        erasedCalls.clear();
        auto* alignment = new TqDbAlignment();
        alignment->setNumber(1);
        alignment->setHasProject(true);
        alignment->setProjectGUID(kPrProject);
        EXPECT_EQ(alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 1000, 0)), 1);
        alignmentId = tqtest::addToModelSpace(db(), alignment);
        // The links tested below are found by number, so the fixture is of use only if the manager
        // knows the alignment under 1.
        ASSERT_FALSE(manager()->alignmentId(1, db()).isNull());
        // The recorder is attached last, so the building of the fixture is not in its list.
        db()->addReactor(&recorder);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so it must be off the database before either of
        // them goes away.
        db()->removeReactor(&recorder);
        tqpfSetProfileRactorModifiedFunc(nullptr);
        tqpfSetProfileRactorErasedFunc(nullptr);
        tqpfSetProfileRactorActive(true);
        tqpfSetViewRactorActive(true);
        tqagSetAlignmentRactorActive(true);
        proftest::LoadedDrawingTest::TearDown();
        tqutSetProjectData(0, GUID{});
    }
    TqAgObjectManager* manager() const { return tqagObjectManager(); }

    // Number and type are set before the profile enters the drawing, because the reactor links it
    // at that moment. The same holds for the name of a view and the owner view of an element.
    ZcDbObjectId addProfile(int number, TqPf::ProfileType type = TqPf::kProfilePVI) {
        auto* profile = new TqDbProfile();
        profile->pviAppend(0, 100);
        profile->pviAppend(500, 105);
        profile->pviAppend(1000, 101);
        EXPECT_TRUE(profile->calculate());
        profile->setNumber(number);
        profile->setProfileType(type);
        return tqtest::addToModelSpace(db(), profile);
    }
    ZcDbObjectId addView(int number, const CString& name = CString()) {
        auto* view = new TqDbProfileView();
        view->setNumber(number);
        if (!name.IsEmpty()) view->setName(name);
        return tqtest::addToModelSpace(db(), view);
    }
    ZcDbObjectId addElement(const ZcDbObjectId& view) {
        auto* element = new TqDbProfileEntityTangent(PrP2(0, 100), PrP2(50, 101));
        element->setOwnerView(view);
        return tqtest::addToModelSpace(db(), element);
    }
    // Opens the object for write, marks it changed and closes it.
    void modify(const ZcDbObjectId& id) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Zcad::eOk);
        // The notice goes out when the pointer closes the object at the end of this function, so
        // the counts can be read as soon as modify returns.
        object->assertWriteEnabled(true, true);
    }
    // The view is itself changed and reported here, so tests that count clear the recorder after
    // this call.
    void showIn(const ZcDbObjectId& viewId, const ZcDbObjectId& profileId) {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Zcad::eOk);
        EXPECT_TRUE(view->profileAppend(profileId));
    }
    // The object is closed again before the result reaches the caller, so the callback should
    // return values, not references into the object.
    template <class T, class F>
    auto read(const ZcDbObjectId& id, F&& what) {
        ZcDbObjectPointer<T> object(id, ZcDb::kForRead);
        EXPECT_EQ(object.openStatus(), Zcad::eOk);
        return what(*object.object());
    }
    // Closing after the change reports the object as modified, so each write sets the reactor
    // going as well.
    template <class T, class F>
    void write(const ZcDbObjectId& id, F&& change) {
        ZcDbObjectPointer<T> object(id, ZcDb::kForWrite);
        ASSERT_EQ(object.openStatus(), Zcad::eOk);
        change(*object.object());
    }
    ZcDbObjectIdArray alignmentProfiles() {
        return read<TqDbAlignment>(alignmentId, [](const TqDbAlignment& a) {
            ZcDbObjectIdArray ids;
            for (int i = 0; i < a.profileCount(); ++i) ids.append(a.profileAt(i));
            return ids;
        });
    }

    ModifiedRecorder recorder;
    ZcDbObjectId alignmentId;
};

TEST_F(ReactorProfiles, AnAppendedProfileIsLinkedToTheAlignmentOfItsNumber) {
    struct Case {
        const char* what;
        int number;
        bool linked;
    };
    const Case cases[] = {
        {"numbered 1", 1, true}, {"no number", -1, false}, {"no such alignment", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZcDbObjectId id = addProfile(c.number);
        // The link has two ends, the profile's alignment id and the alignment's list of profiles,
        // and they have to agree: both are set for number 1, neither for -1 or 7.
        const ZcDbObjectId linkedTo =
            read<TqDbProfile>(id, [](const TqDbProfile& p) { return p.alignmentId(); });
        EXPECT_EQ(linkedTo, c.linked ? alignmentId : ZcDbObjectId::kNull);
        EXPECT_EQ(alignmentProfiles().contains(id), c.linked);
    }
}

TEST_F(ReactorProfiles, TheAlignmentsReactorSwitchComesBackAsItWas) {
    // Starting from off matters as much as starting from on: code that simply switched the reactor
    // on when it was done would pass the first round and fail the second.
    for (bool before : {true, false}) {
        tqagSetAlignmentRactorActive(before);
        addProfile(1);
        const ZcDbObjectId view = addView(1);
        EXPECT_EQ(alignmentRactorActive != 0, before);
        // A view leaving its alignment keeps the switch as well.
        write<TqDbProfileView>(view, [](TqDbProfileView& v) { EXPECT_EQ(v.erase(), Zcad::eOk); });
        EXPECT_EQ(alignmentRactorActive != 0, before);
        EXPECT_TRUE(tqpfProfileRactorActive());
    }
}

TEST_F(ReactorProfiles, AnAppendedViewIsLinkedAndNamedApartFromTheAlignmentsOtherViews) {
    struct Case {
        int number;
        const wchar_t* given;
        const wchar_t* named;
        bool linked;
    };
    // The views stay in the drawing, so the order of the rows counts. The first takes the plain
    // default name, the second finds it taken and gets (1), and the third, given that same name
    // outright, becomes (2). A name of its own is kept, and a view with no number gets neither a
    // link nor a name.
    const Case cases[] = {
        {1, L"", L"Окно профиля", true},
        {1, L"", L"Окно профиля (1)", true},
        {1, L"Окно профиля", L"Окно профиля (2)", true},
        {1, L"Продольный", L"Продольный", true},
        {-1, L"", L"", false},
    };
    for (const Case& c : cases) {
        const ZcDbObjectId id = addView(c.number, c.given);
        read<TqDbProfileView>(id, [&](const TqDbProfileView& v) {
            EXPECT_EQ(v.name(), CString(c.named));
            EXPECT_EQ(v.alignmentId(), c.linked ? alignmentId : ZcDbObjectId::kNull);
            return 0;
        });
        const bool listed = read<TqDbAlignment>(alignmentId, [&](const TqDbAlignment& a) {
            for (int i = 0; i < a.viewCount(); ++i)
                if (a.viewAt(i) == id) return true;
            return false;
        });
        EXPECT_EQ(listed, c.linked);
    }
}

TEST_F(ReactorProfiles, AnAppendedElementEntersItsViewEvenWithoutAutoUpdate) {
    const ZcDbObjectId viewId = addView(1);
    write<TqDbProfileView>(viewId, [](TqDbProfileView& v) { v.setAutoUpdate(false); });
    const ZcDbObjectId first = addElement(viewId);
    // Cleared so that reports from the appending of the first element do not count below.
    recorder.ids.clear();
    const ZcDbObjectId second = addElement(viewId);
    read<TqDbProfileView>(viewId, [&](const TqDbProfileView& v) {
        EXPECT_EQ(v.entityCount(), 2);
        EXPECT_EQ(v.entityIdAt(0), first);
        EXPECT_EQ(v.entityIdAt(1), second);
        return 0;
    });
    // The view and the elements before the new one redraw.
    EXPECT_GE(recorder.count(viewId), 1);
    EXPECT_GE(recorder.count(first), 1);
    EXPECT_TRUE(tqpfViewRactorActive());
}

TEST_F(ReactorProfiles, AnElementWhoseViewDoesNotOpenLeavesTheViewSwitchAsItWas) {
    for (bool before : {true, false}) {
        tqpfSetViewRactorActive(before);
        // The element names no view, so the reactor has nothing to open. The element must enter
        // the drawing all the same, and the switch must keep its value on this path too, whichever
        // it was.
        const ZcDbObjectId id = addElement(ZcDbObjectId::kNull);
        EXPECT_FALSE(id.isNull());
        EXPECT_EQ(tqpfViewRactorActive(), before);
    }
}

TEST_F(ReactorProfiles, AModifiedProfileRefreshesItsViewsAndCallsTheCallback) {
    const ZcDbObjectId viewId = addView(1);
    const ZcDbObjectId profileId = addProfile(1);
    write<TqDbProfileView>(viewId, [](TqDbProfileView& v) {
        v.setAutoUpdate(true);
        v.setElevationDynamic(true);
        v.setStationElevation(0, 0, 10, 10);
    });
    showIn(viewId, profileId);
    // An element of 100 to 101 m the range is found from (the profile
    // being reported cannot be opened during its own notification).
    addElement(viewId);
    // The range is set to 0..10 once more, since the element may already have moved it on entering
    // the view.
    write<TqDbProfileView>(viewId, [](TqDbProfileView& v) { v.setStationElevation(0, 0, 10, 10); });
    tqpfSetProfileRactorModifiedFunc(&recordModified);
    recorder.ids.clear();
    modify(profileId);
    // Exactly one report: the refresh of the view must not set off another one.
    EXPECT_EQ(recorder.count(viewId), 1);
    ASSERT_EQ(modifiedCalls.size(), 1u);
    read<TqDbProfileView>(viewId, [](const TqDbProfileView& v) {
        // The range was 0..10, so reaching 100 to 101 shows that the view worked it out anew.
        EXPECT_LE(v.startElevation(), 100.0);
        EXPECT_GE(v.endElevation(), 101.0);
        return 0;
    });
    EXPECT_TRUE(tqpfViewRactorActive());
}

TEST_F(ReactorProfiles, AViewWithoutAutoUpdateIsNotRefreshedByItsProfile) {
    const ZcDbObjectId viewId = addView(1);
    const ZcDbObjectId profileId = addProfile(1);
    write<TqDbProfileView>(viewId, [](TqDbProfileView& v) {
        v.setAutoUpdate(false);
        v.setElevationDynamic(true);
        v.setStationElevation(0, 0, 10, 10);
    });
    showIn(viewId, profileId);
    recorder.ids.clear();
    modify(profileId);
    EXPECT_EQ(recorder.count(viewId), 0);
    read<TqDbProfileView>(viewId, [](const TqDbProfileView& v) {
        // The end elevation is still the 10 set above: the dynamic range is not followed when the
        // view does not update itself.
        EXPECT_EQ(v.endElevation(), 10.0);
        return 0;
    });
}

TEST_F(ReactorProfiles, OnlyAProfileOfItsOwnPVIsWithTheFlagSetRecalculatesItsDependants) {
    struct Case {
        const char* what;
        TqPf::ProfileType type;
        bool flagged;
        bool recalculates;
    };
    const Case cases[] = {
        {"own PVIs, flagged", TqPf::kProfilePVI, true, true},
        {"own PVIs, not flagged", TqPf::kProfilePVI, false, false},
        {"superimposed, flagged", TqPf::kProfileSuperimposed, true, false},
        {"offset, flagged", TqPf::kProfileOffset, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ZcDbObjectId sourceId = addProfile(1, c.type);
        const ZcDbObjectId superimposedId = addProfile(1, TqPf::kProfileSuperimposed);
        const ZcDbObjectId offsetId = addProfile(1, TqPf::kProfileOffset);
        // The dependants name their source and the source lists its dependants; both ends are tied
        // by hand here.
        write<TqDbProfile>(superimposedId, [&](TqDbProfile& p) { p.setProfileSourceId(sourceId); });
        write<TqDbProfile>(offsetId, [&](TqDbProfile& p) {
            p.setProfileSourceId(sourceId);
            p.setOffset(2.0);
        });
        write<TqDbProfile>(sourceId, [&](TqDbProfile& p) {
            p.profileSuperimposedAppend(superimposedId);
            p.profileOffsetAppend(offsetId);
        });
        tqpfSetProfileRactorModifiedFunc(&recordModified);
        modifiedCalls.clear();
        {
            // The source is changed in a scope of its own so that it closes before the counts. The
            // flag is set while it is open, and the recorder is cleared last, just before the
            // close reports the source.
            ZcDbObjectPointer<TqDbProfile> source(sourceId, ZcDb::kForWrite);
            ASSERT_EQ(source.openStatus(), Zcad::eOk);
            source->assertWriteEnabled(true, true);
            source->setRecalcualted(c.flagged);
            recorder.ids.clear();
        }
        EXPECT_EQ(recorder.count(superimposedId), c.recalculates ? 1 : 0);
        EXPECT_EQ(recorder.count(offsetId), c.recalculates ? 1 : 0);
        // The flag is cleared once the dependants followed.
        const bool flagAfter =
            read<TqDbProfile>(sourceId, [](const TqDbProfile& p) { return p.isRecalculated(); });
        // The flag survives only where it was set but not acted on: it stays true for the
        // superimposed and offset sources and is false for the flagged profile of its own PVIs.
        EXPECT_EQ(flagAfter, c.flagged && !c.recalculates);
        // The recalculated profiles report themselves, then the source.
        ASSERT_FALSE(modifiedCalls.empty());
        // Three calls are the two dependants and the source; otherwise only the source is
        // reported.
        EXPECT_EQ(modifiedCalls.size(), c.recalculates ? 3u : 1u);
    }
}

TEST_F(ReactorProfiles, WithTheProfileSwitchOffAModifiedProfileIsLeftAlone) {
    const ZcDbObjectId viewId = addView(1);
    const ZcDbObjectId profileId = addProfile(1);
    write<TqDbProfileView>(viewId, [](TqDbProfileView& v) { v.setAutoUpdate(true); });
    showIn(viewId, profileId);
    tqpfSetProfileRactorModifiedFunc(&recordModified);
    tqpfSetProfileRactorActive(false);
    recorder.ids.clear();
    modify(profileId);
    EXPECT_EQ(recorder.count(viewId), 0);
    EXPECT_TRUE(modifiedCalls.empty());
    // A callback taken away stops at once.
    tqpfSetProfileRactorActive(true);
    tqpfSetProfileRactorModifiedFunc(nullptr);
    modify(profileId);
    EXPECT_TRUE(modifiedCalls.empty());
    EXPECT_EQ(recorder.count(viewId), 1);
}

TEST_F(ReactorProfiles, AModifiedViewRedrawsItsProfilesElementsAndLabelsUnlessItsSwitchIsOff) {
    const ZcDbObjectId viewId = addView(1);
    const ZcDbObjectId profileId = addProfile(1);
    showIn(viewId, profileId);
    const ZcDbObjectId elementId = addElement(viewId);
    auto* label = new TqDbProfileViewLabel(
        TqPfStyleManager::styleStandardIfAny(TqPf::kStyleViewLabelStationElevation, db()),
        ZcDbObjectId::kNull, PrP2(100, 101), viewId);
    const ZcDbObjectId labelId = tqtest::addToModelSpace(db(), label);
    // The label names its view, and the view has to list the label too, here through its label
    // set.
    write<TqDbProfileView>(viewId, [&](TqDbProfileView& v) { v.labelSet()->append(labelId); });
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "view switch on" : "view switch off");
        tqpfSetViewRactorActive(on);
        recorder.ids.clear();
        modify(viewId);
        // One report each, and not more, shows that redrawing the profile and the elements does
        // not come back to the view and start another round.
        EXPECT_EQ(recorder.count(profileId), on ? 1 : 0);
        EXPECT_EQ(recorder.count(elementId), on ? 1 : 0);
        EXPECT_EQ(recorder.count(labelId), on ? 1 : 0);
        EXPECT_EQ(tqpfViewRactorActive(), on);
        // The profile switch must be on after the round, whether or not the view's own switch let
        // the reactor act.
        EXPECT_TRUE(tqpfProfileRactorActive());
    }
}

TEST_F(ReactorProfiles, AModifiedElementRefreshesItsViewWhenTheViewUpdatesItself) {
    const ZcDbObjectId viewId = addView(1);
    const ZcDbObjectId first = addElement(viewId);
    const ZcDbObjectId second = addElement(viewId);
    for (bool autoUpdate : {true, false}) {
        SCOPED_TRACE(autoUpdate ? "auto update" : "no auto update");
        write<TqDbProfileView>(viewId, [&](TqDbProfileView& v) { v.setAutoUpdate(autoUpdate); });
        // The write above reported the view, so the list is cleared between it and the change that
        // is tested.
        recorder.ids.clear();
        modify(second);
        // The change goes from one element to its view and on to the element's neighbour, or,
        // without auto update, to neither.
        EXPECT_EQ(recorder.count(viewId), autoUpdate ? 1 : 0);
        EXPECT_EQ(recorder.count(first), autoUpdate ? 1 : 0);
        EXPECT_TRUE(tqpfViewRactorActive());
    }
}

TEST_F(ReactorProfiles, AModifiedErasedObjectDoesNothing) {
    const ZcDbObjectId viewId = addView(1);
    const ZcDbObjectId profileId = addProfile(1);
    write<TqDbProfileView>(viewId, [](TqDbProfileView& v) { v.setAutoUpdate(true); });
    showIn(viewId, profileId);
    tqpfSetProfileRactorModifiedFunc(&recordModified);
    {
        ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForWrite);
        ASSERT_EQ(profile.openStatus(), Zcad::eOk);
        ASSERT_EQ(profile->erase(), Zcad::eOk);
        // This drops what erase itself reported. What remains to be seen is the close at the end
        // of the scope, where the profile is modified and erased at once.
        recorder.ids.clear();
    }
    EXPECT_TRUE(modifiedCalls.empty());
    EXPECT_EQ(recorder.count(viewId), 0);
}

TEST_F(ReactorProfiles, ErasingOrUnerasingTheCurrentProfileForgetsItAndIsReported) {
    const ZcDbObjectId profileId = addProfile(1);
    const ZcDbObjectId otherId = addProfile(1);
    manager()->setCurrentAlignment(alignmentId, db());
    tqpfSetProfileRactorErasedFunc(&recordErased);
    for (bool erasing : {true, false}) {
        SCOPED_TRACE(erasing ? "erase" : "unerase");
        // Set anew in each round, because the erase in the round before made the manager forget
        // it.
        manager()->setCurrentProfile(profileId, db());
        ASSERT_EQ(manager()->currentProfile(db()), profileId);
        // The last argument allows an erased object to be opened, which the second round needs:
        // the profile was erased in the first.
        ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForWrite, true);
        ASSERT_EQ(profile.openStatus(), Zcad::eOk);
        ASSERT_EQ(profile->erase(erasing), Zcad::eOk);
        // The profile is still open here, so it is the erase call that clears the current profile,
        // not the close that follows.
        EXPECT_TRUE(manager()->currentProfile(db()).isNull());
    }
    // The callback is told which way it went: true for the erasure, false for its undoing.
    EXPECT_EQ(erasedCalls, (std::vector<bool>{true, false}));
    // Another profile's erasure leaves the current one.
    manager()->setCurrentProfile(profileId, db());
    {
        ZcDbObjectPointer<TqDbProfile> other(otherId, ZcDb::kForWrite);
        ASSERT_EQ(other->erase(), Zcad::eOk);
    }
    EXPECT_EQ(manager()->currentProfile(db()), profileId);
    // With the profile switch off nothing is reported or forgotten.
    tqpfSetProfileRactorActive(false);
    erasedCalls.clear();
    {
        ZcDbObjectPointer<TqDbProfile> profile(profileId, ZcDb::kForWrite);
        ASSERT_EQ(profile->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(erasedCalls.empty());
    // With the switch off the manager keeps naming the profile although it is now erased.
    EXPECT_EQ(manager()->currentProfile(db()), profileId);
}

}  // namespace
