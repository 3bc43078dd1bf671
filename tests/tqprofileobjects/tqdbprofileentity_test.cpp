/*
 * Checks what profile elements have in common: how they store indexes, compare, file and copy
 * themselves, follow their owner view and answer as host entities. The first tests need only
 * elements on the stack, while the tests on ProfileEntityDb need a working database, because
 * views, alignments and erasing are reached through object ids. The erase tests put a view and an
 * element in the drawing, erase or un-erase the element, then count what the view still lists. The
 * last tests run a table of four kinds through the same calls, with a missing view, a real view or
 * a closed element. The abort log and the view switch are global, so they are cleared or reset
 * around the calls being watched.
 */
#include "tqprofileobjects/tqdbprofileentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfreactorswitches.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

using PeP2 = ZcGePoint2d;

// Makes a database of its own the working one for the length of a test. TearDown runs before the
// members are destroyed, so the earlier working database is back in place before this one goes
// away.
struct ProfileEntityDb : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
        // The switch is global and one test leaves it at 0, so it is set to 1 both here and in
        // TearDown; neither this test nor the next depends on what ran before.
        tqpfSetViewRactorActive(1);
    }
    void TearDown() override {
        tqpfSetViewRactorActive(1);
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
    }

    // A view of its own and an element in it, both in the drawing.
    void addViewWithElement() {
        // The view goes in first because the element needs its id as owner. Setting the owner does
        // not list the element, so entityAppend enters it afterwards, and the view closes at the
        // end of the scope, ready for the next open.
        viewId = tqtest::addToModelSpace(&database, new TqDbProfileView());
        auto* element = new TqDbProfileEntityTangent(PeP2(0, 100), PeP2(50, 101));
        element->setOwnerView(viewId);
        elementId = tqtest::addToModelSpace(&database, element);
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Zcad::eOk);
        EXPECT_TRUE(view->entityAppend(elementId));
    }
    // Gives -1 when the view does not open, which no expected count can match. EXPECT is used here
    // because a fatal ASSERT may only stand in a function returning void.
    int listedElements() {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Zcad::eOk);
        return view.openStatus() == Zcad::eOk ? view->entityCount() : -1;
    }
    // Erases with true and un-erases with false. The third argument of the open admits an erased
    // object; without it the element could not be opened again to be un-erased.
    void erase(bool erasing) {
        ZcDbObjectPointer<TqDbProfileEntity> element(elementId, ZcDb::kForWrite, true);
        ASSERT_EQ(element.openStatus(), Zcad::eOk);
        EXPECT_EQ(element->erase(erasing), Zcad::eOk);
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
    ZcDbObjectId viewId;
    ZcDbObjectId elementId;
};

using ProfileEntity = proftest::ProfileTest;

TEST_F(ProfileEntity, IndexesKeepTheirLow16Bits) {
    TqDbProfileEntityTangent element(PeP2(0, 0), PeP2(10, 1));
    EXPECT_EQ(element.indexPVI(), 0);
    EXPECT_EQ(element.indexSegment(), 0);
    EXPECT_TRUE(element.isArrowVisible());
    // 70000 does not fit in 16 bits: 70000 - 65536 = 4464 is what remains.
    element.setIndexPVI(70000);
    EXPECT_EQ(element.indexPVI(), 4464);
    // All bits of -1 are set, so its low 16 bits read as the unsigned value 65535, not as -1.
    element.setIndexSegment(-1);
    EXPECT_EQ(element.indexSegment(), 65535);
}

TEST_F(ProfileEntity, SamePartsOfOneProfile) {
    TqDbProfileEntityTangent a(PeP2(0, 0), PeP2(10, 1));
    TqDbProfileEntityTangent b(PeP2(0, 0), PeP2(10, 1));
    // Without a profile only the object itself.
    EXPECT_TRUE(a.isSamePartProfileEntity(&a));
    // Equal geometry is not enough: with null profile ids on both sides, two separate objects
    // never count as the same part.
    EXPECT_FALSE(a.isSamePartProfileEntity(&b));
    for (TqDbProfileEntity* e :
         {static_cast<TqDbProfileEntity*>(&a), static_cast<TqDbProfileEntity*>(&b)}) {
        // Profile, PVI index and segment index now agree on both, which makes two distinct objects
        // the same part. The lines after this change the profile alone and then the segment alone,
        // and either difference is enough to part them.
        e->setIdProfile(proftest::idOf(5));
        e->setIndexPVI(2);
        e->setIndexSegment(3);
    }
    EXPECT_TRUE(a.isSamePartProfileEntity(&b));
    b.setIdProfile(proftest::idOf(6));
    EXPECT_FALSE(a.isSamePartProfileEntity(&b));
    // Puts the profile back first, so that the segment index is the one thing that differs in the
    // next check.
    b.setIdProfile(proftest::idOf(5));
    b.setIndexSegment(4);
    EXPECT_FALSE(a.isSamePartProfileEntity(&b));
    EXPECT_FALSE(a.isSamePartProfileEntity(nullptr));
}

TEST_F(ProfileEntity, AnElementReadBackIsTheSamePartOnlyOfItself) {
    TqDbProfileEntityTangent element(PeP2(0, 0), PeP2(10, 1));
    element.setOwnerView(proftest::idOf(77));
    element.setArrowVisible(false);
    // The profile id and the PVI index are set only to show that they are not filed: the element
    // read back has a null profile and index 0, while the owner view and the arrow flag survive.
    element.setIdProfile(proftest::idOf(5));
    element.setIndexPVI(2);
    const auto bytes = proftest::filedBytes(element);
    // Two elements are read from the same bytes. Both come back without a profile, so the
    // comparison falls back to object identity and they differ from each other.
    TqDbProfileEntityTangent first, second;
    ASSERT_EQ(proftest::readBack(first, bytes), Zcad::eOk);
    ASSERT_EQ(proftest::readBack(second, bytes), Zcad::eOk);
    EXPECT_EQ(first.ownerView(), proftest::idOf(77));
    EXPECT_FALSE(first.isArrowVisible());
    EXPECT_TRUE(first.idProfile().isNull());
    EXPECT_EQ(first.indexPVI(), 0);
    EXPECT_TRUE(first.isSamePartProfileEntity(&first));
    EXPECT_FALSE(first.isSamePartProfileEntity(&second));
}

TEST_F(ProfileEntity, ABaseBlockOfANewerVersionIsRefused) {
    TqDbProfileEntityTangent element(PeP2(0, 0), PeP2(10, 1));
    ZcDbDwgFiler filer;
    // The record is written by hand in filing order: the style curve's fields, the tangent's
    // version, then the base block with its version, owner view and arrow flag.
    ASSERT_EQ(element.TqDbStyleCurve::dwgOutFields(&filer), Zcad::eOk);
    // The tangent's own version, then the base block of a newer version.
    filer.writeUInt32(TqDbProfileEntityTangent::kCurrentVersionNumber);
    // Version 2 makes the reader stop with eMakeMeProxy. The owner id and the false flag that
    // follow must not reach the element, which is why a null owner and a visible arrow are
    // expected below.
    filer.writeUInt32(2);
    filer.writeHardPointerId(proftest::idOf(9));
    filer.writeBool(false);
    TqDbProfileEntityTangent read;
    EXPECT_EQ(proftest::readBack(read, filer.bytes()), Zcad::eMakeMeProxy);
    EXPECT_TRUE(read.ownerView().isNull());
    EXPECT_TRUE(read.isArrowVisible());
}

TEST_F(ProfileEntity, AssigningCopiesTheLinks) {
    TqDbProfileEntityTangent source(PeP2(0, 0), PeP2(10, 1));
    source.setOwnerView(proftest::idOf(3));
    source.setArrowVisible(false);
    source.setIndexPVI(7);
    source.setColorIndex(3);
    // The target starts with other points and without an owner view, so the links checked below
    // can only have come from the assignment.
    TqDbProfileEntityTangent copy(PeP2(5, 5), PeP2(6, 6));
    copy = source;
    EXPECT_EQ(copy.ownerView(), proftest::idOf(3));
    EXPECT_FALSE(copy.isArrowVisible());
    EXPECT_EQ(copy.indexPVI(), 7);
    EXPECT_EQ(copy.colorIndex(), 3);
}

TEST_F(ProfileEntityDb, ErasingTakesTheElementOutOfItsViewAndUnerasingBack) {
    addViewWithElement();
    ASSERT_EQ(listedElements(), 1);
    erase(true);
    EXPECT_EQ(listedElements(), 0);
    // The second open reaches an erased element. Un-erasing enters it in the view's list again, so
    // the count goes 1, 0, 1, and the switch must still be on at the end.
    erase(false);
    EXPECT_EQ(listedElements(), 1);
    EXPECT_TRUE(tqpfViewRactorActive());
}

TEST_F(ProfileEntityDb, TheViewSwitchGetsItsEarlierValueBack) {
    addViewWithElement();
    // Starts with the switch off. Erasing must still take the element out of the list, and must
    // leave the switch at 0 instead of turning it on regardless of its earlier value.
    tqpfSetViewRactorActive(0);
    erase(true);
    EXPECT_EQ(listedElements(), 0);
    EXPECT_FALSE(tqpfViewRactorActive());
}

TEST_F(ProfileEntityDb, ErasingAnElementWhoseViewIsMissingSucceeds) {
    auto* element = new TqDbProfileEntityTangent(PeP2(0, 100), PeP2(50, 101));
    // The owner id is not null but leads to no view. The helper expects eOk from the erase, so a
    // failed open of the view must not become a failed erase, nor leave the switch off.
    element->setOwnerView(proftest::idOf(123456));
    elementId = tqtest::addToModelSpace(&database, element);
    erase(true);
    EXPECT_TRUE(tqpfViewRactorActive());
}

TEST_F(ProfileEntityDb, AnErasingViewLeavesItsListToItself) {
    addViewWithElement();
    {
        ZcDbObjectPointer<TqDbProfileEntity> element(elementId, ZcDb::kForWrite);
        ASSERT_EQ(element.openStatus(), Zcad::eOk);
        // With this flag set the element does not take itself out of its view's list, so the list
        // still counts 1 although the element is erased. A view that is erasing its own elements
        // can thus walk its list without it changing underneath.
        element->m_bErasingWithParent = true;
        EXPECT_EQ(element->erase(), Zcad::eOk);
        element->m_bErasingWithParent = false;
    }
    EXPECT_EQ(listedElements(), 1);
}

TEST_F(ProfileEntityDb, AnUndoLeavesTheViewsListAlone) {
    // The element's view does not list it; the erase inside the undo group
    // leaves the view untouched (its owner erases it).
    viewId = tqtest::addToModelSpace(&database, new TqDbProfileView());
    auto* element = new TqDbProfileEntityTangent(PeP2(0, 100), PeP2(50, 101));
    element->setOwnerView(viewId);
    elementId = tqtest::addToModelSpace(&database, element);
    // The group starts after the view and the element were added, so undoing it takes back the
    // erase and not their creation.
    database.startUndoGroup(L"erase");
    {
        ZcDbObjectPointer<TqDbProfileEntity> open(elementId, ZcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        open->m_bErasingWithParent = true;
        EXPECT_EQ(open->erase(), Zcad::eOk);
        open->m_bErasingWithParent = false;
    }
    database.endUndoGroup();
    // Undoing un-erases the element without entering it in the view.
    ASSERT_EQ(database.undoLastGroup(), Zcad::eOk);
    // Opened without asking for erased objects, so an eOk here shows that the undo really brought
    // the element back.
    ZcDbObjectPointer<TqDbProfileEntity> back(elementId, ZcDb::kForRead);
    EXPECT_EQ(back.openStatus(), Zcad::eOk);
    EXPECT_EQ(listedElements(), 0);
}

TEST_F(ProfileEntityDb, TheAlignmentComesThroughTheOwnerView) {
    auto* alignment = new TqDbAlignment();
    alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 100, 0));
    const ZcDbObjectId alignmentId = tqtest::addToModelSpace(&database, alignment);
    auto* view = new TqDbProfileView();
    view->setAlignmentId(alignmentId);
    TqDbProfileEntityTangent element(PeP2(0, 0), PeP2(10, 1));
    // The element itself stays on the stack and is not in the drawing. Its owner view id is
    // enough: the alignment is found by opening the view and following the alignment id stored
    // there.
    element.setOwnerView(tqtest::addToModelSpace(&database, view));
    TqDbAlignment* opened = element.alignment();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectId(), alignmentId);
    // The alignment comes back open, so the caller has to close it.
    opened->close();
    element.setOwnerView(proftest::idOf(424242));
    EXPECT_EQ(element.alignment(), nullptr);
}

TEST_F(ProfileEntityDb, AViewWhoseAlignmentIsErasedGivesNone) {
    auto* alignment = new TqDbAlignment();
    const ZcDbObjectId alignmentId = tqtest::addToModelSpace(&database, alignment);
    auto* view = new TqDbProfileView();
    view->setAlignmentId(alignmentId);
    const ZcDbObjectId id = tqtest::addToModelSpace(&database, view);
    {
        // The inner scope closes the alignment after erasing it. The view keeps the id, which now
        // leads to an erased object.
        ZcDbObjectPointer<TqDbAlignment> erased(alignmentId, ZcDb::kForWrite);
        ASSERT_EQ(erased.openStatus(), Zcad::eOk);
        ASSERT_EQ(erased->erase(), Zcad::eOk);
    }
    TqDbProfileEntityTangent element(PeP2(0, 0), PeP2(10, 1));
    element.setOwnerView(id);
    // Empties the log so that an entry found afterwards can only come from the alignment call.
    zrx::clearAbortLog();
    EXPECT_EQ(element.alignment(), nullptr);
    // Not taken for a fatal error: drawing reaches it.
    EXPECT_TRUE(zrx::abortLog().empty());
}

// The four kinds, each made the same way for every table below.
struct PeKind {
    const char* kind;
    // Each call makes a new element that the caller owns, until it is released to the database.
    std::function<TqDbProfileEntity*()> make;
};
const PeKind kPeAllKinds[] = {
    {"tangent", [] { return new TqDbProfileEntityTangent(PeP2(0, 100), PeP2(50, 101)); }},
    {"circular",
     [] { return new TqDbProfileEntityCurveCircular(PeP2(100, 50), 40, 0.5, 1.5, false); }},
    {"parabolic",
     [] { return new TqDbProfileEntityCurveParabolic(PeP2(10, 20), 0.02, -0.01, 60); }},
    {"asymmetric",
     [] { return new TqDbProfileEntityCurveAsymmetric(PeP2(10, 20), 0.03, 0.0, -0.02, 40, 70); }},
};

bool peIs(const PeKind& kind, const char* name) {
    // Compares the text through std::string, since == on two char pointers would compare
    // addresses.
    return std::string(kind.kind) == name;
}

// The kinds that answer in the drawing's line or polyline need their view;
// the curves answer as the host entity does, view or no view.
TEST_F(ProfileEntityDb, EachKindAnswersItsCoordinateSystemAsAHostEntity) {
    const ZcDbObjectId view = tqtest::addToModelSpace(&database, new TqDbProfileView());
    // A translation is neither the identity nor a default, so the checks can tell a matrix left
    // alone from one that was set to the identity.
    const ZcGeMatrix3d given = ZcGeMatrix3d::translation(ZcGeVector3d(1, 2, 3));
    for (const PeKind& c : kPeAllKinds) {
        SCOPED_TRACE(c.kind);
        // The circular curve belongs with the tangent here, but not in the marker test below,
        // where the tangent alone goes through the view.
        const bool throughTheView = peIs(c, "tangent") || peIs(c, "circular");
        std::unique_ptr<TqDbProfileEntity> element(c.make());
        const ZcDbEntity& entity = *element;
        // Two ways to have no view: a null id, and an id under which the database holds nothing.
        for (const ZcDbObjectId& missing : {ZcDbObjectId(), proftest::idOf(424242)}) {
            element->setOwnerView(missing);
            ZcGeMatrix3d ecs = given;
            if (throughTheView) {
                EXPECT_NE(entity.getEcs(ecs), Zcad::eOk);
                EXPECT_EQ(ecs, given);
            } else {
                EXPECT_EQ(entity.getEcs(ecs), Zcad::eOk);
                EXPECT_EQ(ecs, ZcGeMatrix3d::kIdentity);
            }
        }
        // A view draws in the world's plan: the world's system.
        element->setOwnerView(view);
        ZcGeMatrix3d ecs = given;
        EXPECT_EQ(entity.getEcs(ecs), Zcad::eOk);
        EXPECT_EQ(ecs, ZcGeMatrix3d::kIdentity);

        // Asked while it is closed, the element's read check aborts.
        const ZcDbObjectId id = tqtest::addToModelSpace(&database, element.release());
        // The plain pointer is kept after close() on purpose, since a smart pointer would not let
        // a call through to an entity that is no longer open. The element was released to the
        // database, so nothing here deletes it.
        ZcDbEntity* closed = nullptr;
        ASSERT_EQ(zcdbOpenZcDbEntity(closed, id, ZcDb::kForRead), Zcad::eOk);
        ASSERT_EQ(closed->close(), Zcad::eOk);
        zrx::clearAbortLog();
        ecs = given;
        closed->getEcs(ecs);
        // Aborts are only logged in this test, so the call runs on after its read check and may
        // log more. The check therefore looks for one matching entry and not for an exact count.
        EXPECT_TRUE(std::any_of(zrx::abortLog().begin(), zrx::abortLog().end(),
                                [](const std::wstring& text) {
                                    return text.find(L"eNotOpenForRead") != std::wstring::npos;
                                }));
        zrx::clearAbortLog();
    }
}

// Asked for a sub-entity: the tangent answers through its drawing line
// (its one edge while its view opens), the curves as the host entity does
// (nothing); each after its read check.
TEST_F(ProfileEntityDb, EachKindAnswersASubEntityAsItsHostEntity) {
    const ZcDbObjectId view = tqtest::addToModelSpace(&database, new TqDbProfileView());
    const ZcDbFullSubentPath edge(ZcDbObjectId::kNull, ZcDb::kEdgeSubentType, 1);
    for (const PeKind& c : kPeAllKinds) {
        // The circular curve is asked below.
        if (peIs(c, "circular")) continue;
        SCOPED_TRACE(c.kind);
        std::unique_ptr<TqDbProfileEntity> element(c.make());
        element->setOwnerView(proftest::idOf(434343));
        // The unique_ptr takes whatever comes back, so an entity returned by mistake fails the
        // check without leaking.
        EXPECT_EQ(std::unique_ptr<ZcDbEntity>(element->subentPtr(edge)), nullptr);
        element->setOwnerView(view);
        std::unique_ptr<ZcDbEntity> made(element->subentPtr(edge));
        EXPECT_EQ(made != nullptr, peIs(c, "tangent"));

        const ZcDbObjectId id = tqtest::addToModelSpace(&database, element.release());
        ZcDbEntity* closed = nullptr;
        ASSERT_EQ(zcdbOpenZcDbEntity(closed, id, ZcDb::kForRead), Zcad::eOk);
        ASSERT_EQ(closed->close(), Zcad::eOk);
        zrx::clearAbortLog();
        // The result does not matter here, only the log does; deleting a null pointer does
        // nothing.
        delete closed->subentPtr(edge);
        EXPECT_TRUE(std::any_of(zrx::abortLog().begin(), zrx::abortLog().end(),
                                [](const std::wstring& text) {
                                    return text.find(L"eNotOpenForRead") != std::wstring::npos;
                                }));
        zrx::clearAbortLog();
    }
    // A circular curve offers no entity for a path, view or no view.
    TqDbProfileEntityCurveCircular circular(PeP2(100, 50), 40, 0.5, 1.5, false);
    for (const ZcDbObjectId& owner : {ZcDbObjectId(), view}) {
        circular.setOwnerView(owner);
        EXPECT_EQ(std::unique_ptr<ZcDbEntity>(circular.subentPtr(edge)), nullptr);
    }
}

// Asked for the markers of a path: the tangent answers as its drawing line
// does, and with the failed open's status when its view does not open; the
// curves answer as the host entity does, view or no view. None answers
// markers of its own making.
TEST_F(ProfileEntityDb, EachKindAnswersTheMarkersOfAPathAsAHostEntity) {
    const ZcDbObjectId view = tqtest::addToModelSpace(&database, new TqDbProfileView());
    const ZcDbFullSubentPath paths[] = {
        ZcDbFullSubentPath(ZcDbObjectId::kNull, ZcDb::kEdgeSubentType, 1),
        ZcDbFullSubentPath(ZcDbObjectId::kNull, ZcDb::kVertexSubentType, 1),
        ZcDbFullSubentPath(),
    };
    for (const PeKind& c : kPeAllKinds) {
        SCOPED_TRACE(c.kind);
        const bool throughTheView = peIs(c, "tangent");
        std::unique_ptr<TqDbProfileEntity> element(c.make());
        const ZcDbEntity& entity = *element;
        for (const ZcDbObjectId& missing : {ZcDbObjectId(), proftest::idOf(454545)}) {
            element->setOwnerView(missing);
            // The expected status comes from opening the same id in the same way, so the test does
            // not fix which error a null id or an unknown id gives.
            const Zcad::ErrorStatus openStatus =
                ZcDbObjectPointer<TqDbProfileView>(missing, ZcDb::kForRead).openStatus();
            ASSERT_NE(openStatus, Zcad::eOk);
            for (const ZcDbFullSubentPath& path : paths) {
                ZcArray<ZcGsMarker> markers;
                EXPECT_EQ(entity.getGsMarkersAtSubentPath(path, markers),
                          throughTheView ? openStatus : Zcad::eNotApplicable);
                EXPECT_TRUE(markers.isEmpty());
            }
        }
        element->setOwnerView(view);
        ZcGePoint3d start;
        ZcGePoint3d end;
        // The element's ends are asked for after the view is set and give the line to compare
        // with. The tangent must answer each path with the same status and markers as a ZcDbLine
        // between these points.
        ASSERT_EQ(element->getStartPoint(start), Zcad::eOk);
        ASSERT_EQ(element->getEndPoint(end), Zcad::eOk);
        const ZcDbLine drawingLine(start, end);
        for (const ZcDbFullSubentPath& path : paths) {
            ZcArray<ZcGsMarker> expected;
            const Zcad::ErrorStatus expectedStatus =
                throughTheView ? drawingLine.getGsMarkersAtSubentPath(path, expected)
                               : Zcad::eNotApplicable;
            ZcArray<ZcGsMarker> markers;
            EXPECT_EQ(entity.getGsMarkersAtSubentPath(path, markers), expectedStatus);
            // Copied into vectors, which compare element by element and can be printed when they
            // differ.
            EXPECT_EQ(std::vector<ZcGsMarker>(markers.begin(), markers.end()),
                      std::vector<ZcGsMarker>(expected.begin(), expected.end()));
        }
    }
}

// Aborts throw while it lives, so that a call stops where the host would end.
struct PeAbortsThrow {
    // The destructor sets throwing to false whatever it was before, so two of these must not be
    // nested: the inner one would end it for both.
    PeAbortsThrow() { zrx::setAbortThrows(true); }
    ~PeAbortsThrow() { zrx::setAbortThrows(false); }
    // A copy's destructor would turn throwing off while the original still lives.
    PeAbortsThrow(const PeAbortsThrow&) = delete;
    PeAbortsThrow& operator=(const PeAbortsThrow&) = delete;
};

// Each of these host-entity answers starts with the element's read check:
// asked while the element is closed, it stops there with eNotOpenForRead,
// before it has touched what it was given to fill.
TEST_F(ProfileEntityDb, EachKindChecksItIsOpenForReadBeforeItAnswersAsAHostEntity) {
    const ZcDbFullSubentPath edge(ZcDbObjectId::kNull, ZcDb::kEdgeSubentType, 1);
    const struct {
        const char* member;
        // Asks the closed entity; true when what it was given is as it was.
        std::function<bool(const ZcDbEntity&)> ask;
    } members[] = {
        {"markers of a path",
         [&edge](const ZcDbEntity& e) {
             ZcArray<ZcGsMarker> markers;
             // The array starts with one marker, so clearing, replacing or appending would all
             // show in the check after the throw.
             markers.append(77);
             EXPECT_THROW(e.getGsMarkersAtSubentPath(edge, markers), zrx::AbortError);
             return markers.length() == 1 && markers[0] == 77;
         }},
        {"transformed copy",
         [](const ZcDbEntity& e) {
             // The entity's own address serves as the starting value, because a real copy could
             // never have it. For the same reason the pointer is deleted only when it has changed:
             // the entity belongs to the database.
             ZcDbEntity* const given = const_cast<ZcDbEntity*>(&e);
             ZcDbEntity* copy = given;
             EXPECT_THROW(
                 e.getTransformedCopy(ZcGeMatrix3d::translation(ZcGeVector3d(1, 0, 0)), copy),
                 zrx::AbortError);
             if (copy != given) delete copy;
             return copy == given;
         }},
        {"entity for a path",
         [&edge](const ZcDbEntity& e) {
             // The throw is expected before delete gets a pointer. Should the call return instead,
             // delete frees the result and the check fails.
             EXPECT_THROW(delete e.subentPtr(edge), zrx::AbortError);
             return true;
         }},
        {"coordinate system",
         [](const ZcDbEntity& e) {
             const ZcGeMatrix3d given = ZcGeMatrix3d::translation(ZcGeVector3d(1, 2, 3));
             ZcGeMatrix3d ecs = given;
             EXPECT_THROW(e.getEcs(ecs), zrx::AbortError);
             return ecs == given;
         }},
    };
    const ZcDbObjectId view = tqtest::addToModelSpace(&database, new TqDbProfileView());
    for (const PeKind& c : kPeAllKinds) {
        SCOPED_TRACE(c.kind);
        TqDbProfileEntity* element = c.make();
        element->setOwnerView(view);
        const ZcDbObjectId id = tqtest::addToModelSpace(&database, element);
        ZcDbEntity* closed = nullptr;
        ASSERT_EQ(zcdbOpenZcDbEntity(closed, id, ZcDb::kForRead), Zcad::eOk);
        ASSERT_EQ(closed->close(), Zcad::eOk);
        for (const auto& m : members) {
            SCOPED_TRACE(m.member);
            zrx::clearAbortLog();
            bool untouched = false;
            {
                // Throwing is limited to the one call; the checks below and the opening of the
                // next kind run with it off.
                const PeAbortsThrow throwing;
                untouched = m.ask(*closed);
            }
            EXPECT_TRUE(untouched);
            // Exactly one entry shows that the call stopped at its first abort. The emptiness test
            // in the next check keeps front() from being called on an empty log.
            EXPECT_EQ(zrx::abortLog().size(), 1u);
            EXPECT_TRUE(!zrx::abortLog().empty() &&
                        zrx::abortLog().front().find(L"eNotOpenForRead") != std::wstring::npos);
        }
        zrx::clearAbortLog();
    }
}

}  // namespace
