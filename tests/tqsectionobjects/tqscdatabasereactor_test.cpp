// The sections module's database reactor: what it traces, which callbacks it
// calls, what it brings up to date when alignments, sample lines, sections
// and views change, how the switches gate it and how it leaves them, and
// the marks of an erased alignment.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewlabel.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqscdatabasereactor.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqutilities/tqutoutputscale.h"
#include "wincore/debugoutput.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

using Line = ZcDbObjectPointer<TqDbSampleLine>;
using View = ZcDbObjectPointer<TqDbSectionView>;
using Section = ZcDbObjectPointer<TqDbCrossSection>;

// Compared as whole strings, with the leading line break and tab. A search for a part would not
// do: the text for TqDbCrossSection is also the beginning of the one for TqDbCrossSectionSource.
const std::wstring kAppendAlignment = L"\n\tРеактор APPEND - TqDbAlignment";
const std::wstring kAppendSource = L"\n\tРеактор APPEND - TqDbCrossSectionSource";
const std::wstring kAppendSection = L"\n\tРеактор APPEND - TqDbCrossSection";
const std::wstring kModifyLine = L"\n\tРеактор MODIFY - TqDbSampleLine";
const std::wstring kModifySource = L"\n\tРеактор MODIFY - TqDbCrossSectionSource";
const std::wstring kModifySection = L"\n\tРеактор MODIFY - TqDbCrossSection";
const std::wstring kModifyView = L"\n\tРеактор MODIFY - TqDbSectionView";
const std::wstring kModifyGroup = L"\n\tРеактор MODIFY - TqDbSampleGroup";
const std::wstring kEraseAlignment = L"\n\tРеактор ERASE - TqDbAlignment";
const std::wstring kEraseLine = L"\n\tРеактор ERASE - TqDbSampleLine";
const std::wstring kEraseSource = L"\n\tРеактор ERASE - TqDbCrossSectionSource";
const std::wstring kEraseSection = L"\n\tРеактор ERASE - TqDbCrossSection";
const std::wstring kEraseGroup = L"\n\tРеактор ERASE - TqDbSampleGroup";

// What the callbacks were called with, by slot.
std::vector<std::pair<std::string, ZcDbObjectId>> g_calls;
// The callbacks are plain function pointers and can carry no state, so they write to the global
// g_calls. They keep the id and not the pointer, which need not stay valid once the notification
// is over.
void onAlignmentAppended(ZcDbObject* o) {
    g_calls.emplace_back("sections-append", o->objectId());
}
void onSourceAppended(ZcDbObject* o) {
    g_calls.emplace_back("source-append", o->objectId());
}
void onSourceModified(ZcDbObject* o) {
    g_calls.emplace_back("source-modified", o->objectId());
}
void onSectionAppended(ZcDbObject* o) {
    g_calls.emplace_back("section-append", o->objectId());
}
void onSectionModified(ZcDbObject* o) {
    g_calls.emplace_back("section-modified", o->objectId());
}
void onLineModified(ZcDbObject* o) {
    g_calls.emplace_back("line-modified", o->objectId());
}

// A class of the user's derived from the sample line.
class DerivedLine : public TqDbSampleLine {
public:
    // Null until the test that uses the class registers it, so a DerivedLine should not be made
    // before that.
    static ZcRxClass* gpDesc;
    // Answers with the descriptor of the derived class. A test for the exact class therefore tells
    // it from a sample line, while opening it as a TqDbSampleLine still works.
    ZcRxClass* isA() const override { return gpDesc; }
};
ZcRxClass* DerivedLine::gpDesc = nullptr;
ZcRxObject* makeDerivedLine() {
    return new DerivedLine();
}

// Hooks the module's callbacks to the recorders above and offers small builders for views,
// sections and groups. Those builders change objects the reactor watches, so the tests clear the
// calls and the trace after their setup and before the step they examine.
struct Reactor : sctest::AlignmentSections {
    void SetUp() override {
        AlignmentSections::SetUp();
        // Cleared after the base setup, so that objects made there do not count.
        g_calls.clear();
        TqScObjectsApp* a = app();
        a->sectionsRactorAppendFunc = &onAlignmentAppended;
        a->sourceRactorAppendFunc = &onSourceAppended;
        a->sourceRactorModifiedFunc = &onSourceModified;
        a->sectionRactorAppendFunc = &onSectionAppended;
        a->sectionRactorModifiedFunc = &onSectionModified;
        a->lineRactorModifiedFunc = &onLineModified;
        wc::clearDebugOutput();
    }
    void TearDown() override {
        // The module outlives the test in the process: leave it as found.
        TqScObjectsApp* a = app();
        a->sectionsRactorAppendFunc = nullptr;
        a->sourceRactorAppendFunc = nullptr;
        a->sourceRactorModifiedFunc = nullptr;
        a->sectionRactorAppendFunc = nullptr;
        a->sectionRactorModifiedFunc = nullptr;
        a->lineRactorModifiedFunc = nullptr;
        // Some tests end with a switch off, such as the one on changed sections, which leaves the
        // section switch so. The next test has to start with them all on.
        for (int s = 0; s < TqSc::kSwitchCount; ++s)
            a->setSwitch(static_cast<TqSc::ReactorSwitch>(s), true);
        // Takes back the project that fileAlignment sets for the process.
        tqutSetProjectData(0, GUID{});
        AlignmentSections::TearDown();
    }
    // Each comparison adds 0 or 1, so the result is the number of exact matches.
    static int traced(const std::wstring& text) {
        int n = 0;
        for (const std::wstring& t : wc::debugOutput()) n += t == text;
        return n;
    }
    // The view must be in the drawing before the line can list its id. Listing it changes the
    // line, which the reactor notices as well when the temporary pointer closes at the end of the
    // statement.
    ZcDbObjectId view(const ZcDbObjectId& lineId) {
        auto* made = new TqDbSectionView();
        made->setSampleLineId(lineId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        Line(lineId, ZcDb::kForWrite)->viewAppend(id);
        return id;
    }
    // Unlike view(), this does not list the section in the line by hand. It leaves the links to
    // updateReferences, called once the section has its id.
    ZcDbObjectId section(const ZcDbObjectId& lineId,
                         std::initializer_list<std::pair<double, double>> points) {
        auto* made = new TqDbCrossSection();
        made->setSampleLineId(lineId);
        for (const auto& [offset, elevation] : points) made->pointAppend(offset, elevation);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        Section(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    // The container and the type are set before the group enters the drawing, so that
    // updateReferences finds both in place.
    ZcDbObjectId allLinesGroup() {
        auto* made = new TqDbSampleGroup();
        made->setSectionsId(sectionsId);
        made->setType(TqSc::kGroupAllLines);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        ZcDbObjectPointer<TqDbSampleGroup>(id, ZcDb::kForWrite)->updateReferences(false, nullptr);
        return id;
    }
    // Returns the lines in the order in which the container stores them. The tests tell from it
    // whether the reactor has sorted, so the result must not be sorted here.
    ZcDbObjectIdArray storedLines() {
        ZcDbObjectIdArray ids;
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
            ->lineGetObjectIdArray(ids, false);
        return ids;
    }
    ZcDbObjectIdArray groupLines(const ZcDbObjectId& id) {
        ZcDbObjectIdArray ids;
        ZcDbObjectPointer<TqDbSampleGroup> group(id, ZcDb::kForRead);
        for (int i = 0; i < group->lineCount(); ++i) ids.append(group->lineAt(i));
        return ids;
    }
    // Moves a line to the station and closes it: the change the reactor sees.
    void moveLine(const ZcDbObjectId& id, double station) {
        // The temporary pointer closes the line at the semicolon, so the reactor has finished
        // before the next statement of the test runs.
        Line(id, ZcDb::kForWrite)->setStation(station);
    }
    // Files the fixture's alignment in the alignments' root of a project, so
    // that the alignments module lists it with its lines and views.
    void fileAlignment() {
        // The same GUID goes into the process's project data and into the alignment, which ties
        // the two together. The project is set before createDatabase is called.
        const GUID project{0x2B7D0E11, 0x21, 0x43, {8, 7, 6, 5, 4, 3, 2, 1}};
        tqutSetProjectData(1, project);
        tqagObjectManager()->createDatabase(db());
        {
            ZcDbObjectPointer<TqDbAlignment> axis(alignmentId, ZcDb::kForWrite);
            // The number 3 and the key "3" used for the root below have to agree.
            axis->setNumber(3);
            axis->setHasProject(true);
            axis->setProjectGUID(project);
            axis->setSectionsId(sectionsId);
        }
        ZcDbObjectPointer<TqDbTreeNode> root(
            tqagObjectManager()->root(TqAg::kObjectAlignment, db()), ZcDb::kForWrite);
        // An ASSERT in a helper returns from the helper only, so the calling test would run on
        // with the failure recorded.
        ASSERT_EQ(root.openStatus(), Zcad::eOk);
        // Files the alignment only if the key is free, so an entry already there is left as it is.
        if (!root->isKeyExist(CString(L"3"))) root->setAt(L"3", alignmentId, false);
    }
};

TEST_F(Reactor, AppendsAreTracedAndHandedToTheirCallbacksWhileTheirSwitchIsOn) {
    // Alignment, source, cross section: each traced and handed on, and only
    // traced while its switch is off.
    const struct {
        // Each row pairs a switch with its trace text, its callback slot and a factory. The
        // factory makes a new entity for each round, because the one before already belongs to the
        // drawing. The casts give the lambdas the one return type the pointer needs.
        TqSc::ReactorSwitch which;
        const std::wstring* trace;
        const char* slot;
        ZcDbEntity* (*make)();
    } cases[] = {
        {TqSc::kSwitchAlignment, &kAppendAlignment, "sections-append",
         [] { return static_cast<ZcDbEntity*>(new TqDbAlignment()); }},
        {TqSc::kSwitchSource, &kAppendSource, "source-append",
         [] { return static_cast<ZcDbEntity*>(new TqDbCrossSectionSource()); }},
        {TqSc::kSwitchSection, &kAppendSection, "section-append",
         [] { return static_cast<ZcDbEntity*>(new TqDbCrossSection()); }},
    };
    for (const auto& c : cases) {
        for (bool on : {true, false}) {
            g_calls.clear();
            wc::clearDebugOutput();
            app()->setSwitch(c.which, on);
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), c.make());
            // Expected once with the switch on and once with it off: the trace comes before the
            // switch is tested.
            EXPECT_EQ(traced(*c.trace), 1) << c.slot << on;
            if (on) {
                ASSERT_EQ(g_calls.size(), 1u) << c.slot;
                EXPECT_EQ(g_calls[0].first, c.slot);
                EXPECT_EQ(g_calls[0].second, id);
            } else {
                EXPECT_TRUE(g_calls.empty()) << c.slot;
            }
            // Turned on again before the next round, so that each case is tested with the other
            // switches on.
            app()->setSwitch(c.which, true);
        }
    }
    // Sample lines, views and groups are appended unnoticed.
    g_calls.clear();
    wc::clearDebugOutput();
    addLine(10);
    allLinesGroup();
    tqtest::addToModelSpace(db(), new TqDbSectionView());
    // Looks for the word APPEND instead of an empty trace, because building these objects also
    // changes some of them and may leave MODIFY texts. The calls below are searched in the same
    // way.
    for (const std::wstring& t : wc::debugOutput())
        EXPECT_EQ(t.find(L"APPEND"), std::wstring::npos);
    for (const auto& call : g_calls)
        EXPECT_EQ(call.first.find("append"), std::string::npos) << call.first;
}

// One change has to reach four kinds of object. Moving b from 20 to 40 gives the stations a 10, c
// 30, b 40, so both the container and the group must go from a, b, c to a, c, b.
TEST_F(Reactor, AChangedLineRefreshesItsViewsAndSectionsSortsItsContainerAndItsGroups) {
    const ZcDbObjectId a = addLine(10), b = addLine(20), c = addLine(30);
    const ZcDbObjectId group = allLinesGroup();
    const ZcDbObjectId v = view(b);
    const ZcDbObjectId s = section(b, {{-5, 3}, {5, 4}});
    // Confirms the order before the move; without it the check after the move could pass by
    // chance.
    ASSERT_EQ(storedLines(), ZcDbObjectIdArray({a, b, c}));
    g_calls.clear();
    wc::clearDebugOutput();

    moveLine(b, 40);
    EXPECT_EQ(traced(kModifyLine), 1);
    EXPECT_EQ(traced(kModifyView), 1) << "its view is drawn anew";
    EXPECT_EQ(traced(kModifySection), 1) << "its section is drawn anew";
    // At least one, since the number of times a group is touched on the way is not part of the
    // rule.
    EXPECT_GE(traced(kModifyGroup), 1) << "the groups of its alignment follow";
    EXPECT_EQ(storedLines(), ZcDbObjectIdArray({a, c, b}));
    EXPECT_EQ(groupLines(group), ZcDbObjectIdArray({a, c, b}));
    // The section was touched, yet "section-modified" is missing from the calls: its switch is off
    // while the line's handler works, which keeps the change from running on through further
    // handlers.
    ASSERT_EQ(g_calls.size(), 1u) << "the view and section handlers stop at their switches";
    EXPECT_EQ(g_calls[0], std::make_pair(std::string("line-modified"), b));
    (void)v;
    (void)s;
}

// The group reads the line the reactor is told about while it is still
// being notified: a moved line stays in or leaves a station range by where
// it went, not by whether it could be opened.
TEST_F(Reactor, AStationRangeGroupFollowsAMovedLineByItsNewStation) {
    // The range is 15 to 45, so of 10, 20 and 30 the group starts with b and c. Then c goes to 40
    // and stays, b goes to 50 and drops out, and a goes to 35 and comes in ahead of c.
    const ZcDbObjectId a = addLine(10), b = addLine(20), c = addLine(30);
    auto* made = new TqDbSampleGroup();
    made->setSectionsId(sectionsId);
    made->setType(TqSc::kGroupStationRange);
    made->setStartStation(15);
    made->setEndStation(45);
    const ZcDbObjectId group = tqtest::addToModelSpace(db(), made);
    ZcDbObjectPointer<TqDbSampleGroup>(group, ZcDb::kForWrite)->updateReferences(false, nullptr);
    // Fills the group for the first time. No line has moved since it was made, so the reactor has
    // had no occasion to do it.
    ZcDbObjectPointer<TqDbSampleGroup>(group, ZcDb::kForWrite)
        ->updateGroup(nullptr, nullptr, false);
    ASSERT_EQ(groupLines(group), ZcDbObjectIdArray({b, c}));

    moveLine(c, 40);
    EXPECT_EQ(groupLines(group), ZcDbObjectIdArray({b, c})) << "still inside the range";
    moveLine(b, 50);
    EXPECT_EQ(groupLines(group), ZcDbObjectIdArray({c})) << "moved out of the range";
    moveLine(a, 35);
    EXPECT_EQ(groupLines(group), ZcDbObjectIdArray({a, c})) << "moved into it, in station order";
}

// Two switches guard the handler for lines, and either one is enough to stop it. Both rounds use
// the same container, so the second adds two more lines to it; the order to compare with is
// therefore read anew in each round.
TEST_F(Reactor, EitherLineSwitchOffLeavesALineChangeAloneAndCallsNothing) {
    for (TqSc::ReactorSwitch off : {TqSc::kSwitchSectionByLine, TqSc::kSwitchLine}) {
        const ZcDbObjectId a = addLine(10), b = addLine(20);
        view(b);
        section(b, {{-5, 3}, {5, 4}});
        const ZcDbObjectIdArray before = storedLines();
        g_calls.clear();
        wc::clearDebugOutput();
        app()->setSwitch(off, false);
        // From 20 to 5 would put b ahead of a at 10, so a sort would show in the stored order.
        moveLine(b, 5);
        EXPECT_EQ(traced(kModifyLine), 1) << "traced before the switches are tested";
        EXPECT_EQ(wc::debugOutput().size(), 1u) << "no view, section or group was touched";
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(storedLines(), before) << "the container keeps its order";
        // The handler stopped before its work and so must not turn the switch on, unlike the
        // switches a finished handler passes through.
        EXPECT_FALSE(tqscIsSwitchOn(off)) << "the handler left the switch alone";
        app()->setSwitch(off, true);
        (void)a;
    }
}

// Undo restores the dependent objects from its own record, so the handler must not update them a
// second time. What is left for it is the trace and the callback.
TEST_F(Reactor, UndoingALineChangeCallsItsCallbackOnly) {
    const ZcDbObjectId a = addLine(10), b = addLine(20);
    view(b);
    section(b, {{-5, 3}, {5, 4}});
    allLinesGroup();
    // The change undone is the line's alone: made with the reactor quiet,
    // so that undo puts back nothing else whose own handlers would trace.
    app()->setSwitch(TqSc::kSwitchSectionByLine, false);
    // The undo group holds just this move, from 20 to 30.
    db()->startUndoGroup(L"move");
    moveLine(b, 30);
    db()->endUndoGroup();
    app()->setSwitch(TqSc::kSwitchSectionByLine, true);
    // A container out of order, unrecorded: a sort after the undo would
    // show in it.
    db()->disableUndoRecording(true);
    {
        // Removing a and appending it again gives b, a, the reverse of the station order. Because
        // undo recording is off, the undo below does not put this back.
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
        container->lineRemove(a);
        container->lineAppend(a);
    }
    db()->disableUndoRecording(false);
    ASSERT_EQ(storedLines(), ZcDbObjectIdArray({b, a}));
    g_calls.clear();
    wc::clearDebugOutput();
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(Line(b, ZcDb::kForRead)->station(), 20.0);
    // Compares the whole trace, so an extra text for a view, section or group would fail here.
    EXPECT_EQ(wc::debugOutput(), std::vector<std::wstring>({kModifyLine}))
        << "no view, section or group was touched";
    // After the undo the stations are 10 and 20 again, and a sort would have given a, b.
    EXPECT_EQ(storedLines(), ZcDbObjectIdArray({b, a})) << "not sorted";
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], std::make_pair(std::string("line-modified"), b));
}

TEST_F(Reactor, AChangedSectionRefreshesTheViewsOfItsLineUnlessUndone) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId v = view(lineId);
    const ZcDbObjectId s = section(lineId, {{-5, 3}, {5, 4}});
    // Adds a point on each side while the section is open once, so closing it brings one
    // notification for both points.
    auto widen = [&](double offset) {
        Section open(s, ZcDb::kForWrite);
        open->pointAppend(-offset, 2);
        open->pointAppend(offset, 2);
    };
    // A narrow window of dynamic offsets: a refresh gives it the line's.
    auto narrow = [&] {
        // The view's handler is kept quiet while the test sets the window, so that this change
        // sets off nothing of its own.
        app()->setSwitch(TqSc::kSwitchView, false);
        View(v, ZcDb::kForWrite)->setOffsetElevation(-1, 1, 0, 20);
        app()->setSwitch(TqSc::kSwitchView, true);
    };
    const double lineLeft = Line(lineId, ZcDb::kForRead)->leftOffset();
    // The line has to reach further left than -1. Otherwise a refreshed view and a narrowed one
    // would have the same offset and the checks below would prove nothing.
    ASSERT_LT(lineLeft, -1.0);
    narrow();
    g_calls.clear();
    wc::clearDebugOutput();
    widen(40);
    // The order matters as well: the section's own text comes first, and the view is touched from
    // within its handler.
    EXPECT_EQ(wc::debugOutput(), std::vector<std::wstring>({kModifySection, kModifyView}));
    EXPECT_EQ(View(v, ZcDb::kForRead)->leftOffset(), lineLeft) << "the view was refreshed";
    ASSERT_EQ(g_calls.size(), 1u) << "the view handler stops at its switch";
    EXPECT_EQ(g_calls[0], std::make_pair(std::string("section-modified"), s));
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchView));

    // Undone (a change recorded alone): the callback, no view.
    narrow();
    // With the section switch off, the change does not reach the view while it is recorded. The
    // undo group then holds the section alone.
    app()->setSwitch(TqSc::kSwitchSection, false);
    db()->startUndoGroup(L"widen");
    widen(60);
    db()->endUndoGroup();
    app()->setSwitch(TqSc::kSwitchSection, true);
    g_calls.clear();
    wc::clearDebugOutput();
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(wc::debugOutput(), std::vector<std::wstring>({kModifySection}));
    // Still the narrow window, so the undo did not refresh the view.
    EXPECT_EQ(View(v, ZcDb::kForRead)->leftOffset(), -1.0);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], std::make_pair(std::string("section-modified"), s));

    // With the section switch off: traced, nothing else.
    g_calls.clear();
    wc::clearDebugOutput();
    app()->setSwitch(TqSc::kSwitchSection, false);
    widen(50);
    EXPECT_EQ(wc::debugOutput(), std::vector<std::wstring>({kModifySection}));
    EXPECT_EQ(View(v, ZcDb::kForRead)->leftOffset(), -1.0);
    EXPECT_TRUE(g_calls.empty());
}

// The opposite direction to the test before: here the view is changed and the sections follow. Two
// sections give two traces, but their handlers stop at the switch, or they would refresh the view
// that set them off.
TEST_F(Reactor, AChangedViewHasTheSectionsOfItsLineDrawnAnew) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId v = view(lineId);
    section(lineId, {{-5, 3}, {5, 4}});
    section(lineId, {{-6, 2}, {6, 1}});
    wc::clearDebugOutput();
    g_calls.clear();
    View(v, ZcDb::kForWrite)->setName(L"Окно 1");
    EXPECT_EQ(traced(kModifyView), 1);
    EXPECT_EQ(traced(kModifySection), 2) << "each section is touched, its handler stops";
    EXPECT_TRUE(g_calls.empty()) << "the section switch was off meanwhile";
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchSection));

    // Off, or undone: traced only.
    app()->setSwitch(TqSc::kSwitchView, false);
    wc::clearDebugOutput();
    View(v, ZcDb::kForWrite)->setName(L"Окно 2");
    EXPECT_EQ(wc::debugOutput(), std::vector<std::wstring>({kModifyView}));
    // Recorded while the view switch is still off, so the group holds the new name and no changes
    // to sections. The switch is on again for the undo, which leaves the undo itself as the reason
    // why nothing follows.
    db()->startUndoGroup(L"rename");
    View(v, ZcDb::kForWrite)->setName(L"Окно 3");
    db()->endUndoGroup();
    app()->setSwitch(TqSc::kSwitchView, true);
    wc::clearDebugOutput();
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(wc::debugOutput(), std::vector<std::wstring>({kModifyView}));
}

// What the drawing's reactors hear of changed objects.
struct ModifiedIds : ZcDbDatabaseReactor {
    // Keeps ids only, as the object is open just for the length of the call.
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
        ids.append(object->objectId());
    }
    ZcDbObjectIdArray ids;
};

TEST_F(Reactor, AChangedViewHasItsLabelEntitiesDrawnAnew) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId v = view(lineId);
    const ZcDbObjectId label = tqtest::addToModelSpace(db(), new TqDbSectionViewLabel());
    // A source is no label entity. Put into the label set beside a real label, it shows that the
    // handler looks at the class of what it finds there.
    const ZcDbObjectId other = tqtest::addToModelSpace(db(), new TqDbCrossSectionSource());
    {
        View open(v, ZcDb::kForWrite);
        open->labelSet().append(label);
        open->labelSet().append(other);
    }
    ModifiedIds heard;
    // Attached for this one change, so the building of the view does not count. It is a local
    // object and has to be removed before it goes out of scope.
    db()->addReactor(&heard);
    View(v, ZcDb::kForWrite)->setName(L"Окно 1");
    db()->removeReactor(&heard);
    EXPECT_TRUE(heard.ids.contains(label));
    EXPECT_FALSE(heard.ids.contains(other)) << "only label entities are touched";
}

// A handler turns the switches it passes through off and then on, without remembering how it found
// them. Code that needs a switch to stay off must set it again after such a change.
TEST_F(Reactor, ASwitchAnOutsideModuleTurnedOffIsOnAfterAHandler) {
    const ZcDbObjectId lineId = addLine(50);
    view(lineId);
    section(lineId, {{-5, 3}, {5, 4}});
    allLinesGroup();
    // A line change passes through the view, section and group switches.
    for (TqSc::ReactorSwitch which :
         {TqSc::kSwitchView, TqSc::kSwitchSection, TqSc::kSwitchGroup}) {
        app()->setSwitch(which, false);
        moveLine(lineId, 60);
        EXPECT_TRUE(tqscIsSwitchOn(which)) << which;
    }
    // An erased line passes through the group switch.
    app()->setSwitch(TqSc::kSwitchGroup, false);
    {
        Line open(lineId, ZcDb::kForWrite);
        ASSERT_EQ(open->erase(), Zcad::eOk);
    }
    // The trace has not been cleared in this test, but the line is erased just once, so one text
    // is expected.
    EXPECT_EQ(traced(kEraseLine), 1);
    EXPECT_TRUE(tqscIsSwitchOn(TqSc::kSwitchGroup));
}

// The alignment is filed first, because its lines are found through the alignments module.
TEST_F(Reactor, AChangedAlignmentMovesItsLinesWhileItsSwitchIsOn) {
    fileAlignment();
    const ZcDbObjectId lineId = addLine(50);
    ASSERT_TRUE(Line(lineId, ZcDb::kForRead)->coordinate().isEqualTo(ZcGePoint2d(50, 0)));
    // Replaces the axis by one at height y. The plan is edited through a reference, and
    // assertWriteEnabled then marks the alignment itself as changed.
    auto shift = [&](double y) {
        ZcDbObjectPointer<TqDbAlignment> axis(alignmentId, ZcDb::kForWrite);
        axis->plan().removeAll();
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, y}, {200, y}})));
        axis->assertWriteEnabled();
    };
    app()->setSwitch(TqSc::kSwitchAlignment, false);
    shift(10);
    EXPECT_TRUE(Line(lineId, ZcDb::kForRead)->coordinate().isEqualTo(ZcGePoint2d(50, 0)))
        << "the switch off leaves the line where it was";
    app()->setSwitch(TqSc::kSwitchAlignment, true);
    wc::clearDebugOutput();
    shift(20);
    // The line goes from (50, 0) straight to (50, 20). Its point is worked out from the station
    // and the present axis, so the shift to 10 that it missed leaves no error behind.
    EXPECT_TRUE(Line(lineId, ZcDb::kForRead)->coordinate().isEqualTo(ZcGePoint2d(50, 20)));
    EXPECT_EQ(traced(kModifyLine), 1) << "the moved line is itself handled";
}

// Marks refer to an alignment by id and would point to an erased object. The crossing axis runs
// along x = 40, where the first line stands, while the second stands at station 80. The mark in
// the second view has to be cleared as well, so the search cannot stop at views of nearby lines.
TEST_F(Reactor, AnErasedAlignmentLeavesNoMarksInAnyViewAndUnerasingRestoresNothing) {
    fileAlignment();
    const ZcDbObjectId l1 = addLine(40), l2 = addLine(80);
    const ZcDbObjectId v1 = view(l1), v2 = view(l2);
    auto* crossing = new TqDbAlignment();
    crossing->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{40, -50}, {40, 50}})));
    const ZcDbObjectId crossingId = tqtest::addToModelSpace(db(), crossing);
    const ZcDbObjectId other = tqtest::addToModelSpace(db(), new TqDbAlignment());
    ZcDbObjectId profile, otherProfile;
    // Made-up ids that are compared but not opened here. They differ, so mixing up the two
    // profiles would show.
    profile.setFromOldId(0x5151);
    otherProfile.setFromOldId(0x5252);
    // Makes a new mark on each call, as each goes into a set by pointer and cannot be shared
    // between views.
    auto mark = [&](const ZcDbObjectId& alignment) {
        auto* made = new TqRsSectionViewAlignment(1.0, 100.0);
        made->setAlignmentEntityId(alignment);
        made->setProfileEntityId(profile);
        made->setProfileOtherEntityId(otherProfile);
        made->setProfileName(L"Профиль");
        made->setProfileOtherName(L"Профиль 2");
        return made;
    };
    {
        View open(v1, ZcDb::kForWrite);
        open->alignmentSet().append(mark(crossingId));
        open->alignmentSet().append(mark(other));
    }
    View(v2, ZcDb::kForWrite)->alignmentSet().append(mark(crossingId));

    wc::clearDebugOutput();
    ZcDbObjectPointer<TqDbAlignment>(crossingId, ZcDb::kForWrite)->erase();
    EXPECT_EQ(traced(kEraseAlignment), 1);
    // A cleared mark has three null ids, and both profile names are back to the placeholder text.
    auto expectCleared = [&](const TqRsSectionViewAlignment* m) {
        EXPECT_TRUE(m->alignmentEntityId().isNull());
        EXPECT_TRUE(m->profileEntityId().isNull());
        EXPECT_TRUE(m->profileOtherEntityId().isNull());
        EXPECT_EQ(m->profileName(), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
        EXPECT_EQ(m->profileOtherName(), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    };
    {
        View open(v1, ZcDb::kForRead);
        expectCleared(open->alignmentSet().at(0));
        const TqRsSectionViewAlignment* kept = open->alignmentSet().at(1);
        EXPECT_EQ(kept->alignmentEntityId(), other) << "another alignment's mark stays";
        EXPECT_EQ(kept->profileEntityId(), profile);
        EXPECT_EQ(kept->profileName(), CString(L"Профиль"));
        // The mark of the other alignment therefore keeps its index 1.
        EXPECT_EQ(open->alignmentSet().count(), 2) << "marks are cleared, not removed";
    }
    expectCleared(View(v2, ZcDb::kForRead)->alignmentSet().at(0));

    wc::clearDebugOutput();
    // The last argument allows an erased object to be opened, which is needed to take the erasure
    // back.
    ZcDbObjectPointer<TqDbAlignment> back(crossingId, ZcDb::kForWrite, true);
    ASSERT_EQ(back->erase(false), Zcad::eOk);
    // Closed by hand, since the pointer would otherwise hold the alignment open until the end of
    // the test.
    back.close();
    // Taking the erasure back is traced with the same ERASE text. The mark stays empty, because
    // its ids and names were overwritten and not kept anywhere in it.
    EXPECT_EQ(traced(kEraseAlignment), 1);
    expectCleared(View(v2, ZcDb::kForRead)->alignmentSet().at(0));
}

TEST_F(Reactor, ErasuresOfSourcesSectionsAndGroupsAreTracedOnly) {
    const ZcDbObjectId lineId = addLine(50);
    const ZcDbObjectId s = section(lineId, {{-5, 3}, {5, 4}});
    const ZcDbObjectId source = tqtest::addToModelSpace(db(), new TqDbCrossSectionSource());
    const ZcDbObjectId group = allLinesGroup();
    g_calls.clear();
    const struct {
        ZcDbObjectId id;
        const std::wstring* trace;
    } cases[] = {{s, &kEraseSection}, {source, &kEraseSource}, {group, &kEraseGroup}};
    // The three are opened through their common base ZcDbEntity, so one loop serves them all.
    for (const auto& c : cases) {
        wc::clearDebugOutput();
        ZcDbObjectPointer<ZcDbEntity> open(c.id, ZcDb::kForWrite);
        ASSERT_EQ(open->erase(), Zcad::eOk);
        open.close();
        EXPECT_EQ(traced(*c.trace), 1);
    }
    EXPECT_TRUE(g_calls.empty());

    // A source change goes to its callback unless undone or switched off.
    ZcDbObjectId kept = tqtest::addToModelSpace(db(), new TqDbCrossSectionSource());
    g_calls.clear();
    wc::clearDebugOutput();
    // Marks the source as changed without altering a field, which is enough to be notified.
    ZcDbObjectPointer<ZcDbEntity>(kept, ZcDb::kForWrite)->assertWriteEnabled();
    EXPECT_EQ(traced(kModifySource), 1);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], std::make_pair(std::string("source-modified"), kept));
    app()->setSwitch(TqSc::kSwitchSource, false);
    ZcDbObjectPointer<ZcDbEntity>(kept, ZcDb::kForWrite)->assertWriteEnabled();
    // The trace was not cleared in between, so this is the second text in total: the change is
    // traced with the switch off too, while the number of calls stays at one.
    EXPECT_EQ(traced(kModifySource), 2);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(Reactor, AnErasedObjectsChangeAndADerivedLineAreIgnored) {
    // Registered before the first object is made, with TqDbSampleLine named as its parent. That is
    // what lets the Line pointer below open it.
    zrx::registerClassOnce(DerivedLine::gpDesc, L"TqScTestDerivedLine", L"TqDbSampleLine", 33, 55,
                           0, &makeDerivedLine, L"TQSCTESTDERIVEDLINE", L"TqScTest");
    auto* derived = new DerivedLine();
    derived->setSectionsId(sectionsId);
    derived->setStation(10);
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), derived);
    g_calls.clear();
    wc::clearDebugOutput();
    // Neither this change nor the erasure leaves a trace, so the class is tested even before the
    // tracing. A plain line is traced also when its switch is off.
    Line(id, ZcDb::kForWrite)->setStation(30);
    {
        Line open(id, ZcDb::kForWrite);
        ASSERT_EQ(open->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(wc::debugOutput().empty());
    EXPECT_TRUE(g_calls.empty());

    // A line changed while erased is not handled either.
    const ZcDbObjectId plain = addLine(40);
    {
        Line open(plain, ZcDb::kForWrite);
        ASSERT_EQ(open->erase(), Zcad::eOk);
    }
    wc::clearDebugOutput();
    g_calls.clear();
    {
        // Opened with the erased flag, so the line can be changed although it is erased.
        Line open(plain, ZcDb::kForWrite, true);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        open->setStation(45);
    }
    EXPECT_TRUE(wc::debugOutput().empty());
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Reactor, TheModuleAttachesItToEveryUsableDrawingItLoads) {
    // The fixture's drawing was loaded: its appends reach the reactor.
    ASSERT_NE(app()->reactor(), nullptr);
    wc::clearDebugOutput();
    tqtest::addToModelSpace(db(), new TqDbCrossSectionSource());
    EXPECT_EQ(traced(kAppendSource), 1);
    // Calls the module's unload handler directly. The drawing itself stays open, so the next
    // append succeeds and the empty trace shows that the reactor is gone from it.
    ASSERT_EQ(app()->OnkUnloadDwgMsg(), ZcRx::kRetOK);
    wc::clearDebugOutput();
    tqtest::addToModelSpace(db(), new TqDbCrossSectionSource());
    EXPECT_TRUE(wc::debugOutput().empty()) << "detached when the drawing closes";
}

}  // namespace
