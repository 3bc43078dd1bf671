// Sample groups and section view groups: the members a group takes by its
// rule, its view groups' views leaving with their lines, the lists of a view
// group, its stations and layout, both filings, and the erase cascade with
// its locks and the view switch.
#include <gtest/gtest.h>

#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbgroupplotstyle.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewgroup.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdblayertablerecord.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using Group = ZcDbObjectPointer<TqDbSampleGroup>;
using ViewGroup = ZcDbObjectPointer<TqDbSectionViewGroup>;
using View = ZcDbObjectPointer<TqDbSectionView>;

// Shared fixture for the sample group tests. Its helpers build each object on the heap, hand it to
// the drawing and return only its id. Everything after that opens the object by id in a short
// scope or a single expression, because an object still open for write would not open again for
// the next helper.
struct SampleGroups : sctest::AlignmentSections {
    void TearDown() override {
        // Only the load test sets project data, but the reset runs after each test, so the data
        // does not reach the next one even when an assertion ends the load test early.
        tqutSetProjectData(0, GUID{});
        AlignmentSections::TearDown();
    }
    // Returns a group linked to the fixture's container but not yet filled by its rule. The
    // container and type are set before the group enters the drawing, and updateReferences then
    // makes the container list it. A test that needs the members calls update() afterwards.
    ZcDbObjectId group(TqSc::SampleGroupType type) {
        auto* made = new TqDbSampleGroup();
        made->setSectionsId(sectionsId);
        made->setType(type);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        Group(id, ZcDb::kForWrite)->updateReferences(false, nullptr);
        return id;
    }
    // Reads the stations by opening each member in list order, so comparing the result checks
    // membership and order at once. It expects each listed line to open.
    std::vector<double> stations(const ZcDbObjectId& id) {
        std::vector<double> out;
        Group open(id, ZcDb::kForRead);
        for (int i = 0; i < open->lineCount(); ++i)
            out.push_back(
                ZcDbObjectPointer<TqDbSampleLine>(open->lineAt(i), ZcDb::kForRead)->station());
        return out;
    }
    // Applies the group's rule again. With withViewGroups true the update also goes on to the view
    // groups and drops the views whose line has left.
    bool update(const ZcDbObjectId& id, bool withViewGroups = false) {
        return Group(id, ZcDb::kForWrite)->updateGroup(nullptr, nullptr, withViewGroups);
    }
    // The view knows only its sample line at this point. Its link to a view group stays null until
    // fixReferences of that group runs.
    ZcDbObjectId view(const ZcDbObjectId& lineId) {
        auto* made = new TqDbSectionView();
        made->setSampleLineId(lineId);
        return tqtest::addToModelSpace(db(), made);
    }
    // A view group of the sample group holding the views.
    ZcDbObjectId viewGroup(const ZcDbObjectId& groupId, std::initializer_list<ZcDbObjectId> views) {
        // The views are listed before the group enters the drawing, so both calls below already
        // find the full list.
        auto* made = new TqDbSectionViewGroup();
        made->setSampleGroupId(groupId);
        for (const ZcDbObjectId& v : views) made->viewAppend(v);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        {
            // Two links are made here. updateReferences enters the view group in its sample group,
            // and fixReferences writes the view group's id into each view. The load test leaves
            // out the second call to get views without their link.
            ViewGroup open(id, ZcDb::kForWrite);
            open->updateReferences(nullptr);
            open->fixReferences();
        }
        return id;
    }
};

TEST_F(SampleGroups, ARangeGroupKeepsTheLinesWithinItsStationsInOrder) {
    // Half the point tolerance puts one line just past the end station of 200 yet still within
    // tolerance, so a plain comparison with 200 would lose it.
    const double eps = ZcGeContext::gTol.equalPoint() / 2.0;
    // Added out of order on purpose: 50 and 250 fall outside 100 to 200, and the other three must
    // come back ascending as 100, 150 and 200 + eps.
    for (double station : {250.0, 150.0, 50.0, 200.0 + eps, 100.0}) addLine(station);
    const ZcDbObjectId id = group(TqSc::kGroupStationRange);
    {
        Group open(id, ZcDb::kForWrite);
        EXPECT_TRUE(open->useRange());
        open->setStartStation(100);
        open->setEndStation(200);
    }
    ASSERT_TRUE(update(id));
    const std::vector<double> kept = stations(id);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0], 100.0);
    EXPECT_EQ(kept[1], 150.0);
    EXPECT_NEAR(kept[2], 200.0 + eps, 1e-12);
    // Stations never set keep nothing.
    const ZcDbObjectId unset = group(TqSc::kGroupStationRange);
    ASSERT_TRUE(update(unset));
    EXPECT_TRUE(stations(unset).empty());
}

// Compares where the two rules get their range. The group of all lines reports the alignment's 0
// to 200 whatever its lines are, while the chosen group reports its lowest and highest line, here
// 40 and 120, and falls back to 0 to 200 once it is empty.
TEST_F(SampleGroups, AllLinesAndChosenLinesFollowTheContainer) {
    const ZcDbObjectId late = addLine(120);
    const ZcDbObjectId early = addLine(40);
    const ZcDbObjectId all = group(TqSc::kGroupAllLines);
    ASSERT_TRUE(update(all));
    EXPECT_EQ(stations(all), (std::vector<double>{40, 120}));
    {
        Group open(all, ZcDb::kForRead);
        EXPECT_EQ(open->startStation(), 0.0);
        EXPECT_EQ(open->endStation(), 200.0);
    }
    const ZcDbObjectId chosen = group(TqSc::kGroupChosenLines);
    {
        Group open(chosen, ZcDb::kForWrite);
        EXPECT_TRUE(open->lineAppend(late));
        // A line already in the group is refused with false, so a repeated append cannot list it
        // twice.
        EXPECT_FALSE(open->lineAppend(late));
        open->lineAppend(early);
    }
    ASSERT_TRUE(update(chosen));
    {
        Group open(chosen, ZcDb::kForRead);
        EXPECT_EQ(open->startStation(), 40.0);
        EXPECT_EQ(open->endStation(), 120.0);
    }
    // The lines leave only the container's list and stay in the drawing. The update must still
    // drop them, since a chosen group may hold only lines its container lists.
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineRemove(late);
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineRemove(early);
    ASSERT_TRUE(update(chosen));
    Group open(chosen, ZcDb::kForRead);
    EXPECT_EQ(open->lineCount(), 0);
    EXPECT_EQ(open->startStation(), 0.0);
    EXPECT_EQ(open->endStation(), 200.0);
}

// The type and the flag are one state seen two ways. Turning the range off gives chosen lines, and
// turning it on again gives a station range, so the earlier choice of all lines is not remembered.
TEST_F(SampleGroups, TheTypeAndTheUseOfTheRangeGoTogether) {
    TqDbSampleGroup made;
    EXPECT_EQ(made.type(), TqSc::kGroupChosenLines);
    EXPECT_FALSE(made.useRange());
    made.setType(TqSc::kGroupAllLines);
    EXPECT_TRUE(made.useRange());
    made.setUseRange(false);
    EXPECT_EQ(made.type(), TqSc::kGroupChosenLines);
    made.setUseRange(true);
    EXPECT_EQ(made.type(), TqSc::kGroupStationRange);
}

TEST_F(SampleGroups, ViewsWhoseLineLeftTheGroupLeaveTheirViewGroupInOrder) {
    const ZcDbObjectId a = addLine(20), b = addLine(40), c = addLine(60);
    const ZcDbObjectId id = group(TqSc::kGroupChosenLines);
    {
        Group open(id, ZcDb::kForWrite);
        for (const ZcDbObjectId& line : {a, b, c}) open->lineAppend(line);
    }
    const ZcDbObjectId va = view(a), vb = view(b), vc = view(c);
    const ZcDbObjectId vg = viewGroup(id, {va, vb, vc});
    // The temporary pointer closes the container at the end of the statement, before the update
    // has to open it.
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineRemove(b);
    ASSERT_TRUE(update(id, true));
    ViewGroup open(vg, ZcDb::kForRead);
    ASSERT_EQ(open->viewCount(), 2);
    EXPECT_EQ(open->viewAt(0), va);
    EXPECT_EQ(open->viewAt(1), vc);
    // Leaving works from both ends: the view group drops the view, and the view's own link is
    // cleared. The view itself still opens, so it is not erased.
    EXPECT_TRUE(View(vb, ZcDb::kForRead)->sectionViewGroupId().isNull());
    EXPECT_EQ(View(vc, ZcDb::kForRead)->sectionViewGroupId(), vg);
    Group group(id, ZcDb::kForRead);
    ZcDbObjectIdArray children;
    // The same array goes into each call and holds two ids, then one, so a call replaces the
    // contents instead of adding to them. A kind the group has no children for returns false.
    EXPECT_TRUE(group->getChildObjects(5, children));
    EXPECT_EQ(children.length(), 2);
    EXPECT_TRUE(group->getChildObjects(9, children));
    EXPECT_EQ(children.length(), 1);
    EXPECT_FALSE(group->getChildObjects(3, children));
}

TEST_F(SampleGroups, AViewGroupListsItsViewsOnceAndReportsTheirStations) {
    TqDbSectionViewGroup made;
    EXPECT_EQ(made.name(), CString(L"Группа окон сечений"));
    // With no views to measure, -1e20 stands for a station that is not set, as it does for a new
    // sample line.
    EXPECT_EQ(made.startViewStation(), -1e20);
    EXPECT_EQ(made.endViewStation(), -1e20);
    const ZcDbObjectId late = view(addLine(120)), early = view(addLine(80));
    made.viewAppend(late);
    made.viewAppend(late);
    made.viewAppend(ZcDbObjectId::kNull);
    // Three appends give two entries: the repeated id is ignored, but the null id is listed.
    // viewContains still answers false for null, so it cannot be used to find such an entry.
    EXPECT_EQ(made.viewCount(), 2);
    EXPECT_FALSE(made.viewContains(ZcDbObjectId::kNull));
    // Indexes below zero or equal to the count are ignored. The later removal at 1 takes out the
    // null id.
    made.viewRemoveAt(-1);
    made.viewRemoveAt(2);
    EXPECT_EQ(made.viewCount(), 2);
    made.viewRemoveAt(1);
    made.viewAppend(early);
    // The later line was appended first, so 80 and 120 are the lowest and highest stations, not
    // those of the first and last view.
    EXPECT_EQ(made.startViewStation(), 80.0);
    EXPECT_EQ(made.endViewStation(), 120.0);
    ZcDbObjectIdArray lines;
    made.lineGetObjectIdArray(lines, true);
    ASSERT_EQ(lines.length(), 2);
    EXPECT_EQ(ZcDbObjectPointer<TqDbSampleLine>(lines[0], ZcDb::kForRead)->station(), 80.0);
}

// Pins the order an exchange sort gives. The names б and Б compare equal and stay put, then а
// changes places with the б in front, leaving а, Б, б. A stable sort would give а, б, Б and fail
// here, so replacing the algorithm changes the result.
TEST_F(SampleGroups, SortingByNameNeverSwapsNamesThatDifferOnlyInCase) {
    const ZcDbObjectId lineId = addLine(10);
    ZcDbObjectIdArray views;
    for (const wchar_t* name : {L"б", L"Б", L"а"}) {
        views.append(view(lineId));
        View(views.last(), ZcDb::kForWrite)->setName(name);
    }
    TqDbSectionViewGroup made;
    for (int i = 0; i < views.length(); ++i) made.viewAppend(views[i]);
    made.viewAppend(ZcDbObjectId::kNull);
    ZcDbObjectIdArray sorted;
    made.viewGetObjectIdArray(sorted, true);
    // The null id does not open and keeps its place at the end.
    ASSERT_EQ(sorted.length(), 4);
    EXPECT_EQ(sorted[0], views[2]);
    EXPECT_EQ(sorted[1], views[1]);
    EXPECT_EQ(sorted[2], views[0]);
    EXPECT_TRUE(sorted[3].isNull());
}

TEST_F(SampleGroups, BothFilingsReadBackAndANewerVersionIsRefused) {
    TqDbSampleGroup stored;
    stored.setType(TqSc::kGroupStationRange);
    stored.setStartStation(12.5);
    stored.lineAppend(addLine(10));
    // A sample line's id serves as a view group here, and below as a plot style and a view. Filing
    // stores only ids, so the class behind them does not matter.
    stored.viewGroupAppend(addLine(20));
    ZcDbDwgFiler out;
    ASSERT_EQ(stored.dwgOutFields(&out), Zcad::eOk);
    out.rewind();
    TqDbSampleGroup back;
    ASSERT_EQ(back.dwgInFields(&out), Zcad::eOk);
    EXPECT_EQ(back.type(), TqSc::kGroupStationRange);
    // The flag was not set separately; it comes back with the type.
    EXPECT_TRUE(back.useRange());
    EXPECT_EQ(back.startStation(), 12.5);
    EXPECT_EQ(back.lineCount(), 1);
    EXPECT_EQ(back.viewGroupCount(), 1);

    TqDbSectionViewGroup group;
    group.setGroupPlotStyle(addLine(30));
    group.viewAppend(addLine(40));
    ZcDbDwgFiler groupOut;
    ASSERT_EQ(group.dwgOutFields(&groupOut), Zcad::eOk);
    groupOut.rewind();
    TqDbSectionViewGroup groupBack;
    ASSERT_EQ(groupBack.dwgInFields(&groupOut), Zcad::eOk);
    EXPECT_EQ(groupBack.groupPlotStyle(), group.groupPlotStyle());
    EXPECT_EQ(groupBack.viewCount(), 1);

    for (TqDbStyleEntity* entity :
         {static_cast<TqDbStyleEntity*>(&stored), static_cast<TqDbStyleEntity*>(&group)}) {
        ZcDbDwgFiler newer;
        // The qualified call skips the virtual override and writes only the base part. The 2 that
        // follows is then read as the derived class's own version, which both classes must refuse
        // as newer than they know.
        entity->TqDbStyleEntity::dwgOutFields(&newer);
        newer.writeUInt32(2);
        newer.rewind();
        // 301 is the value of eMakeMeProxy, the status that refuses a record from a newer version.
        EXPECT_EQ(static_cast<int>(entity->dwgInFields(&newer)), 301);
    }
}

TEST_F(SampleGroups, ErasingAViewGroupTakesItsViewsWithTheSwitchRestoredAndBringsThemBack) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId id = group(TqSc::kGroupChosenLines);
    const ZcDbObjectId v1 = view(lineId), v2 = view(lineId);
    const ZcDbObjectId vg = viewGroup(id, {v1, v2});
    ASSERT_EQ(Group(id, ZcDb::kForRead)->viewGroupCount(), 1);
    // The view switch is off before the erase, so the check after it can tell restoring the
    // earlier value from simply switching on. With the switch on beforehand, both would pass.
    app()->setSwitch(TqSc::kSwitchView, false);
    ASSERT_EQ(ViewGroup(vg, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    EXPECT_FALSE(tqscIsSwitchOn(TqSc::kSwitchView));
    app()->setSwitch(TqSc::kSwitchView, true);
    EXPECT_EQ(Group(id, ZcDb::kForRead)->viewGroupCount(), 0);
    EXPECT_NE(View(v1, ZcDb::kForRead).openStatus(), Zcad::eOk);
    {
        TqDbSectionViewGroup* open = nullptr;
        // The last argument allows an erased object to be opened, which a plain open refuses. The
        // raw pointer must be closed by hand before the checks below open the objects again.
        ASSERT_EQ(zcdbOpenObject(open, vg, ZcDb::kForWrite, true), Zcad::eOk);
        ASSERT_EQ(open->erase(false), Zcad::eOk);
        open->close();
    }
    EXPECT_EQ(View(v1, ZcDb::kForRead).openStatus(), Zcad::eOk);
    EXPECT_EQ(View(v2, ZcDb::kForRead).openStatus(), Zcad::eOk);
    // Unerasing the view group alone is enough: it brings back both views and enters itself in the
    // sample group again.
    EXPECT_EQ(Group(id, ZcDb::kForRead)->viewGroupCount(), 1);
}

// The locked view lies one level below the view group and two below the sample group. Both erases
// must find it before they change anything, so the counts are checked at each level afterwards.
TEST_F(SampleGroups, AViewOnALockedLayerRefusesBothErasesWithEverythingKept) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId id = group(TqSc::kGroupChosenLines);
    const ZcDbObjectId v1 = view(lineId);
    const ZcDbObjectId vg = viewGroup(id, {v1});
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрыт");
    View(v1, ZcDb::kForWrite)->setLayer(layer);
    ZcDbObjectPointer<ZcDbLayerTableRecord>(layer, ZcDb::kForWrite)->setIsLocked(true);
    EXPECT_EQ(static_cast<int>(ViewGroup(vg, ZcDb::kForWrite)->erase(true)), 87);
    EXPECT_EQ(static_cast<int>(Group(id, ZcDb::kForWrite)->erase(true)), 87);
    EXPECT_EQ(Group(id, ZcDb::kForRead)->viewGroupCount(), 1);
    EXPECT_EQ(ViewGroup(vg, ZcDb::kForRead)->viewCount(), 1);
    EXPECT_EQ(ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)->groupCount(), 1);
}

TEST_F(SampleGroups, ErasedByItsContainerAGroupLeavesListsAndViewGroupsAlone) {
    const ZcDbObjectId id = group(TqSc::kGroupAllLines);
    const ZcDbObjectId vg = viewGroup(id, {});
    {
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
        Group open(id, ZcDb::kForWrite);
        // Names the container as the one doing the erase, so the group leaves the container's list
        // and its own view groups to it. The container is open only for read, and the group still
        // counts there after its erase.
        open->setParentForErase(container.object());
        ASSERT_EQ(open->erase(true), Zcad::eOk);
        // Cleared while the container is still open, so the group does not keep a pointer to it
        // beyond this scope.
        open->resetParentForErase();
    }
    EXPECT_EQ(ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)->groupCount(), 1);
    EXPECT_EQ(ViewGroup(vg, ZcDb::kForRead).openStatus(), Zcad::eOk);
}

// First without a plot style, where plotViews leaves the views at the origin, then with one. The
// view group belongs to no sample group, so the layout does not depend on one.
TEST_F(SampleGroups, AViewGroupLaysItsViewsOutByItsPlotStyle) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId v1 = view(lineId), v2 = view(lineId);
    for (const ZcDbObjectId& v : {v1, v2}) {
        View open(v, ZcDb::kForWrite);
        open->setOffsetDynamic(false);
        open->setScale(1.0, 1.0);
    }
    const ZcDbObjectId vg = viewGroup(ZcDbObjectId::kNull, {v1, v2});
    ViewGroup(vg, ZcDb::kForWrite)->plotViews(ZcGePoint2d(0, 0), nullptr);
    EXPECT_TRUE(View(v2, ZcDb::kForRead)->position().isEqualTo(ZcGePoint3d::kOrigin));
    const ZcDbObjectId style = tqtest::addObject(db(), new TqDbGroupPlotStyle());
    ViewGroup(vg, ZcDb::kForWrite)->setGroupPlotStyle(style);
    ViewGroup(vg, ZcDb::kForWrite)->plotViews(ZcGePoint2d(0, 0), nullptr);
    // Windows -30..30 by 0..20 side by side, 5 apart.
    EXPECT_TRUE(View(v1, ZcDb::kForRead)->position().isEqualTo(ZcGePoint3d(30, 0, 0)));
    // The first window spans x from 0 to 60, so the second starts at 65. Its position lies 30
    // right of its left edge, which gives 95.
    EXPECT_TRUE(View(v2, ZcDb::kForRead)->position().isEqualTo(ZcGePoint3d(95, 0, 0)));
}

// Here the change runs upwards: the view group is only read, and the view's own erase and unerase
// take it out of the list and put it back.
TEST_F(SampleGroups, AnErasedViewLeavesItsGroupAndComesBackWhenUnerased) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId v1 = view(lineId);
    const ZcDbObjectId vg = viewGroup(ZcDbObjectId::kNull, {v1});
    ASSERT_EQ(View(v1, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    EXPECT_EQ(ViewGroup(vg, ZcDb::kForRead)->viewCount(), 0);
    {
        TqDbSectionView* open = nullptr;
        ASSERT_EQ(zcdbOpenObject(open, v1, ZcDb::kForWrite, true), Zcad::eOk);
        ASSERT_EQ(open->erase(false), Zcad::eOk);
        open->close();
    }
    EXPECT_EQ(ViewGroup(vg, ZcDb::kForRead)->viewCount(), 1);
}

TEST_F(SampleGroups, EachLoadGivesViewsTheirGroupAndTheGroupOfAllLinesItsName) {
    // An alignment of the current project, which its module files by number.
    const GUID project{0x5A3C1E77, 0x12, 0x34, {1, 2, 3, 4, 5, 6, 7, 8}};
    tqutSetProjectData(1, project);
    tqagObjectManager()->createDatabase(db());
    auto* axis = new TqDbAlignment();
    axis->setNumber(7);
    axis->setHasProject(true);
    axis->setProjectGUID(project);
    axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {200, 0}})));
    alignmentId = tqtest::addToModelSpace(db(), axis);
    // The new alignment replaces the fixture's own, so the link is set on both sides, from the
    // alignment to the container and back.
    ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setSectionsId(sectionsId);
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->setAlignmentId(alignmentId);
    {
        // Filed in the alignments' root as the alignments module files it.
        ZcDbObjectPointer<TqDbTreeNode> root(
            tqagObjectManager()->root(TqAg::kObjectAlignment, db()), ZcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Zcad::eOk);
        // The key is added only if absent, since entering the drawing may already have filed the
        // alignment.
        if (!root->isKeyExist(CString(L"7"))) root->setAt(L"7", alignmentId, false);
    }
    ZcDbObjectIdArray known;
    ASSERT_TRUE(tqagObjectManager()->getObjectArray(TqAg::kObjectAlignment, known, db()));
    const ZcDbObjectId all = group(TqSc::kGroupAllLines);
    const ZcDbObjectId chosen = group(TqSc::kGroupChosenLines);
    Group(all, ZcDb::kForWrite)->setName(L"Мои линии");
    Group(chosen, ZcDb::kForWrite)->setName(L"Выбранные");
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId v1 = view(lineId);
    // Built by hand instead of with viewGroup(), which would call fixReferences. The view's link
    // must still be null here, so that only the load handler can set it.
    auto* made = new TqDbSectionViewGroup();
    made->setSampleGroupId(chosen);
    made->viewAppend(v1);
    const ZcDbObjectId vg = tqtest::addToModelSpace(db(), made);
    ViewGroup(vg, ZcDb::kForWrite)->updateReferences(nullptr);
    ASSERT_TRUE(View(v1, ZcDb::kForRead)->sectionViewGroupId().isNull());
    ASSERT_EQ(app()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(View(v1, ZcDb::kForRead)->sectionViewGroupId(), vg);
    // The load overwrites the name given to the group of all lines but keeps the one given to the
    // chosen group.
    EXPECT_EQ(Group(all, ZcDb::kForRead)->name(), CString(L"<ВСЕ ЛИНИИ>"));
    EXPECT_EQ(Group(chosen, ZcDb::kForRead)->name(), CString(L"Выбранные"));
}

// Neither group is updated by hand after the erase, so the changes come from the line itself.
// Unerased, it rejoins the group of all lines at its station, giving 30 and 60, while the chosen
// group stays empty because its rule is a list made by hand.
TEST_F(SampleGroups, AnErasedLineLeavesEveryGroupAndUnerasedRejoinsByTheRule) {
    const ZcDbObjectId a = addLine(30), b = addLine(60);
    const ZcDbObjectId all = group(TqSc::kGroupAllLines);
    const ZcDbObjectId chosen = group(TqSc::kGroupChosenLines);
    ASSERT_TRUE(update(all));
    Group(chosen, ZcDb::kForWrite)->lineAppend(b);
    ASSERT_EQ(ZcDbObjectPointer<TqDbSampleLine>(b, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    EXPECT_EQ(stations(all), (std::vector<double>{30}));
    EXPECT_EQ(Group(chosen, ZcDb::kForRead)->lineCount(), 0);
    {
        TqDbSampleLine* line = nullptr;
        ASSERT_EQ(zcdbOpenObject(line, b, ZcDb::kForWrite, true), Zcad::eOk);
        ASSERT_EQ(line->erase(false), Zcad::eOk);
        // The line must be closed before stations() opens it for read.
        line->close();
    }
    EXPECT_EQ(stations(all), (std::vector<double>{30, 60}));
    EXPECT_EQ(Group(chosen, ZcDb::kForRead)->lineCount(), 0);
    EXPECT_TRUE(Group(all, ZcDb::kForRead)->lineIsExist(a));
}

}  // namespace
