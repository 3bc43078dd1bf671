// The geology database reactor: its switch, the chain a changed borehole
// starts, the section switch brackets, the extended data an erased
// alignment takes along, and an erased profile leaving the extended data
// that used it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The callbacks set in SetUp append here and capture nothing, which is why the lists stand outside
// the fixture. Several tests clear g_formCalls again once their drawing is prepared, so that only
// the change under test is counted.
std::vector<ZcDbObjectId> g_formCalls, g_profileListCalls;

// Which objects the drawing saw modified, in order.
struct ModifiedLog : ZcDbDatabaseReactor {
    // One entry for each notice, so an object modified twice is listed twice.
    void objectModified(const ZcDbDatabase*, const ZcDbObject* object) override {
        ids.push_back(object->objectId());
    }
    bool saw(const ZcDbObjectId& id) const {
        for (const ZcDbObjectId& seen : ids)
            if (seen == id) return true;
        return false;
    }
    std::vector<ZcDbObjectId> ids;
};

// A loaded drawing with one site in it and both form callbacks recorded. Its helpers open an
// object in a temporary pointer that closes it at the end of the statement, so the checks after a
// change already see what the reactor did about it.
struct GeologyReactor : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        g_formCalls.clear();
        g_profileListCalls.clear();
        app()->setUpdateBoreholeFormFunc([](const ZcDbObjectId& id) { g_formCalls.push_back(id); });
        app()->setUpdateProfileListSampleLineFormFunc(
            [](const ZcDbObjectId& id) { g_profileListCalls.push_back(id); });
        // The site is entered under the root of the object manager as well, and the boreholes and
        // data made by the helpers below all name it.
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        ZcDbObjectPointer<TqDbTreeNode>(app()->objectManager()->root(db()), ZcDb::kForWrite)
            ->setAt(L"Площадка", siteId, true);
    }
    // The two switches are not part of the drawing and would outlast the test, and some tests end
    // with one of them off. The callbacks are taken away before the base clears up.
    void TearDown() override {
        tqgoSetReactorActive(true);
        tqgoSetSectionReactorActive(true);
        app()->setUpdateBoreholeFormFunc(nullptr);
        app()->setUpdateProfileListSampleLineFormFunc(nullptr);
        gotest::LoadedGeology::TearDown();
    }
    // Other objects can refer to the borehole only once it has an id, so it is added to model
    // space first and updateReferences follows on the object opened again. The site id has to be
    // set before that.
    ZcDbObjectId addBorehole() {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
        ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    // A straight axis from (0, 0) to (100, 0), enough for an alignment that data can be attached
    // to.
    ZcDbObjectId addAlignment() {
        auto* axis = new TqDbAlignment();
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {100, 0}})));
        return tqtest::addToModelSpace(db(), axis);
    }
    // The sampleId says what the data belong to: a geological sample line or an alignment, and in
    // one test a borehole, as a kind no alignment owns. The boreholes are appended after the
    // references are made; by default there are none.
    ZcDbObjectId addData(const ZcDbObjectId& sampleId,
                         const ZcDbObjectIdArray& boreholes = ZcDbObjectIdArray()) {
        const ZcDbObjectId id =
            tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, sampleId));
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForWrite);
        data->updateReferences();
        data->boreholeAppend(boreholes);
        return id;
    }
    bool needsRecalculation(const ZcDbObjectId& id) {
        return ZcDbObjectPointer<TqDbGeologyExtendedData>(id, ZcDb::kForRead)
            ->isNeedRecalculateSection();
    }
    ZcDbObjectId siteId;
};

// Follows the chain from a borehole to the data that list it, whether they lie on a geological
// line or on an alignment. Data without the borehole must stay unmarked.
TEST_F(GeologyReactor, AChangedBoreholeMarksItsDataAndTellsTheFormOnce) {
    const ZcDbObjectId borehole = addBorehole();
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    const ZcDbObjectId onLine = addData(line, ZcDbObjectIdArray({borehole}));
    const ZcDbObjectId onAlignment = addData(addAlignment(), ZcDbObjectIdArray({borehole}));
    const ZcDbObjectId elsewhere = addData(addAlignment());
    // Preparing the drawing may have told the form already; from here on only the renaming counts.
    g_formCalls.clear();
    ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForWrite)->setName(L"С-9");
    EXPECT_TRUE(needsRecalculation(onLine));
    EXPECT_TRUE(needsRecalculation(onAlignment));
    EXPECT_FALSE(needsRecalculation(elsewhere));
    ASSERT_EQ(g_formCalls.size(), 1u);
    EXPECT_EQ(g_formCalls[0], borehole);
}

// The undo of a borehole's move brings back its data and its sample line
// as they were filed before: what the move marked and rebuilt, the undo
// takes back, and the reactor, told of the borehole put back, writes no
// mark again that nothing would record. The form hears of both.
TEST_F(GeologyReactor, AnUndoneMoveLeavesTheDataAndLinesAsTheyWere) {
    // Two boreholes, so that the sample line has a course that changes when the first of them
    // moves.
    const ZcDbObjectId first = addBorehole(), second = addBorehole();
    ZcDbObjectPointer<TqDbGeologyBorehole>(second, ZcDb::kForWrite)
        ->setPosition(ZcGePoint3d(40.0, 10.0, 100.0));
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    const ZcDbObjectId onLine = addData(line, ZcDbObjectIdArray({first, second}));
    const ZcDbObjectId onAlignment = addData(addAlignment(), ZcDbObjectIdArray({first}));
    // Brings the line to its settled course before it is recorded; otherwise the records compared
    // after the undo would be of a line not yet run through its boreholes.
    ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForWrite)->updateLine();
    // Both marks must be off to begin with, or the checks after the undo would prove nothing.
    ASSERT_FALSE(needsRecalculation(onLine));
    ASSERT_FALSE(needsRecalculation(onAlignment));
    // The records are taken in this order, so before[2] further down is the sample line.
    const std::vector<ZcDbObjectId> kept{onLine, onAlignment, line, first, second};
    std::vector<tqtest::Record> before;
    for (const ZcDbObjectId& id : kept) before.push_back(tqtest::recordOf(id));
    // Leaves the move below as the only group there is to undo.
    db()->clearUndoHistory();
    g_formCalls.clear();

    db()->startUndoGroup();
    ZcDbObjectPointer<TqDbGeologyBorehole>(first, ZcDb::kForWrite)
        ->setPosition(ZcGePoint3d(0.0, 20.0, 100.0));
    db()->endUndoGroup();
    EXPECT_TRUE(needsRecalculation(onLine));
    EXPECT_TRUE(needsRecalculation(onAlignment));
    EXPECT_NE(tqtest::recordOf(line), before[2]) << "the line runs through the new place";

    // One undo has to take back the move itself and all that the reactor did in answer to it,
    // since both happened inside the same group.
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_FALSE(needsRecalculation(onLine));
    EXPECT_FALSE(needsRecalculation(onAlignment));
    for (std::size_t k = 0; k < kept.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_SAME_RECORD(before[k], tqtest::recordOf(kept[k]));
    }
    // One call for the move and one for the undo, both naming the borehole that moved.
    EXPECT_EQ(g_formCalls, std::vector<ZcDbObjectId>({first, first}));
}

// Tries two chains at once: a renamed borehole, which would mark its data and tell the form, and
// an erased alignment, which would take its data along.
TEST_F(GeologyReactor, WithTheSwitchOffNothingFollows) {
    const ZcDbObjectId borehole = addBorehole();
    const ZcDbObjectId data = addData(addAlignment(), ZcDbObjectIdArray({borehole}));
    const ZcDbObjectId alignment = addAlignment();
    const ZcDbObjectId linked = addData(alignment);
    g_formCalls.clear();
    // Not turned on again in the test; TearDown does that.
    tqgoSetReactorActive(false);
    ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForWrite)->setName(L"С-9");
    ZcDbObjectPointer<TqDbAlignment>(alignment, ZcDb::kForWrite)->erase(true);
    EXPECT_FALSE(needsRecalculation(data));
    EXPECT_TRUE(g_formCalls.empty());
    EXPECT_FALSE(ZcDbObjectPointer<TqDbGeologyExtendedData>(linked, ZcDb::kForRead)->isErased());
}

// The switch for sections is turned off before the change and found on after it: the reactor
// leaves it on when it is done, and does not put back the state it met.
TEST_F(GeologyReactor, AChangedSectionViewMarksItsSectionAndLeavesTheSwitchOn) {
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    auto* view = new TqDbGeologySectionView();
    view->setSectionId(section);
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    ModifiedLog log;
    db()->addReactor(&log);
    tqgoSetSectionReactorActive(false);
    EXPECT_TRUE(
        ZcDbObjectPointer<TqDbGeologySectionView>(viewId, ZcDb::kForWrite)->setScale(1.0, 10.0));
    // The database holds the address of a local object, so the log is taken out before it goes out
    // of scope.
    db()->removeReactor(&log);
    EXPECT_TRUE(log.saw(section));
    EXPECT_TRUE(tqgoIsSectionReactorActive());
}

// The erasure runs on from the alignment to its data and from the data to the section they name.
TEST_F(GeologyReactor, AnErasedAlignmentTakesOnlyItsOwnKindOfData) {
    const ZcDbObjectId alignment = addAlignment();
    const ZcDbObjectId own = addData(alignment);
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    ZcDbObjectPointer<TqDbGeologyExtendedData>(own, ZcDb::kForWrite)->setSecionId(section);
    ZcDbObjectPointer<TqDbAlignment>(alignment, ZcDb::kForWrite)->erase(true);
    // The last argument lets an erased object be opened, which is needed to ask it whether it is
    // erased.
    EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologyExtendedData>(own, ZcDb::kForRead, true)->isErased());
    EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForRead, true)->isErased());

    // Data of no kind that an alignment points to stay.
    const ZcDbObjectId other = addAlignment();
    // These data belong to a borehole. The alignment is made to point at them all the same, so
    // that the reactor has to look at what the data belong to and not only at the pointer.
    const ZcDbObjectId foreign = addData(addBorehole());
    ZcDbObjectPointer<TqDbAlignment>(other, ZcDb::kForWrite)->setGeologyExtendedDataId(foreign);
    ZcDbObjectPointer<TqDbAlignment>(other, ZcDb::kForWrite)->erase(true);
    EXPECT_FALSE(ZcDbObjectPointer<TqDbGeologyExtendedData>(foreign, ZcDb::kForRead)->isErased());
}

// Both sets of data use one profile, and each has a section of its own, so that stopping after the
// first user would be noticed.
TEST_F(GeologyReactor, AnErasedProfileLeavesEveryAlignmentsDataThatUsedIt) {
    const ZcDbObjectId profile = tqtest::addToModelSpace(db(), new TqDbProfile());
    const ZcDbObjectId unused = tqtest::addToModelSpace(db(), new TqDbProfile());
    const ZcDbObjectId first = addAlignment(), second = addAlignment();
    const ZcDbObjectId a = addData(first), b = addData(second);
    const ZcDbObjectId sectionA = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    const ZcDbObjectId sectionB = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    for (const auto& [id, section] : {std::pair{a, sectionA}, std::pair{b, sectionB}}) {
        ZcDbObjectPointer<TqDbGeologyExtendedData> data(id, ZcDb::kForWrite);
        data->setAlignmentProfileId(profile);
        data->setSecionId(section);
    }
    // No data use this profile, so its erasure must reach no form. It comes before the log is
    // added, and the log then holds only what the second erasure does.
    ZcDbObjectPointer<TqDbProfile>(unused, ZcDb::kForWrite)->erase(true);
    EXPECT_TRUE(g_profileListCalls.empty());
    ModifiedLog log;
    db()->addReactor(&log);
    ZcDbObjectPointer<TqDbProfile>(profile, ZcDb::kForWrite)->erase(true);
    db()->removeReactor(&log);
    // The data themselves stay, opened here without asking for erased objects; only their
    // reference to the profile becomes null.
    for (const ZcDbObjectId& id : {a, b})
        EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologyExtendedData>(id, ZcDb::kForRead)
                        ->alignmentProfileId()
                        .isNull());
    // Each section is computed again.
    EXPECT_TRUE(log.saw(sectionA));
    EXPECT_TRUE(log.saw(sectionB));
    // One call for each set of data that lost its profile. The ids handed over are those of the
    // alignments, not of the data or the profile.
    ASSERT_EQ(g_profileListCalls.size(), 2u);
    EXPECT_EQ(g_profileListCalls[0], first);
    EXPECT_EQ(g_profileListCalls[1], second);
}

// The borehole is listed in two sets of data. Both get marked, but only the geological line takes
// its course from boreholes; the alignment must not even be reported as modified.
TEST_F(GeologyReactor, ABoreholeOnAGeologicalLineAndAnAlignmentRebuildsTheLineOnly) {
    const ZcDbObjectId borehole = addBorehole();
    const ZcDbObjectId other = addBorehole();
    ZcDbObjectPointer<TqDbGeologyBorehole>(other, ZcDb::kForWrite)
        ->setPosition(ZcGePoint3d(30, 40, 0));
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    const ZcDbObjectId onLine = addData(line, ZcDbObjectIdArray({borehole, other}));
    const ZcDbObjectId alignment = addAlignment();
    const ZcDbObjectId onAlignment = addData(alignment, ZcDbObjectIdArray({borehole}));
    // Takes off any mark left by the preparation, so that the marks found later come from the
    // move.
    for (const ZcDbObjectId& id : {onLine, onAlignment})
        ZcDbObjectPointer<TqDbGeologyExtendedData>(id, ZcDb::kForWrite)
            ->setIsNeedRecalculateSection(false);
    g_formCalls.clear();
    ModifiedLog log;
    db()->addReactor(&log);
    ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForWrite)
        ->setPosition(ZcGePoint3d(-5, 7, 0));
    db()->removeReactor(&log);
    EXPECT_TRUE(needsRecalculation(onLine));
    EXPECT_TRUE(needsRecalculation(onAlignment));
    ZcArray<ZcGePoint2d> vertices;
    ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForRead)
        ->getSampleLineForSection(vertices);
    // The vertices follow the order of the boreholes in the data and leave out the height: the
    // moved one at (-5, 7, 0) gives (-5, 7), and the other keeps (30, 40).
    EXPECT_EQ(vertices, ZcGePoint2dArray({{-5, 7}, {30, 40}}));
    EXPECT_TRUE(log.saw(line));
    EXPECT_FALSE(log.saw(alignment));
    ASSERT_EQ(g_formCalls.size(), 1u);
    EXPECT_EQ(g_formCalls[0], borehole);
}

// A drag is left on the section as pending, and the reactor passes it to the borehole when the
// section is reported as changed.
TEST_F(GeologyReactor, AChangedSectionHandsItsPendingDragToTheBorehole) {
    const ZcDbObjectId borehole = addBorehole();
    ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForWrite)
        ->elementAppend(ZcDbObjectId(), 2.0);
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    g_formCalls.clear();
    // The two arrays go together by index: layer 0 is to get the value 6.5 in place of its 2.0.
    ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForWrite)
        ->setBoreholeElementDrag(borehole, ZcArray<int>({0}), ZcArray<double>({6.5}));
    EXPECT_DOUBLE_EQ(
        ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForRead)->elementAt(0)->power(),
        6.5);
    // Once handed over, the drag is no longer pending, so a later change of the section does not
    // apply it a second time.
    EXPECT_FALSE(
        ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForRead)->isBoreholeElementDraging());
    // The section's own edit of the borehole passes the reactor by.
    EXPECT_TRUE(g_formCalls.empty());
    // The reactor is silenced only while the borehole is being written and must listen again
    // afterwards.
    EXPECT_TRUE(tqgoIsReactorActive());

    // With the section switch off the drag waits.
    tqgoSetSectionReactorActive(false);
    ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForWrite)
        ->setBoreholeElementDrag(borehole, ZcArray<int>({0}), ZcArray<double>({1.0}));
    EXPECT_TRUE(
        ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForRead)->isBoreholeElementDraging());
    // Still the 6.5 from the first drag; the 1.0 is held by the section and has not reached the
    // borehole.
    EXPECT_DOUBLE_EQ(
        ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForRead)->elementAt(0)->power(),
        6.5);
}

// A drag is applied as a whole or not at all. Layer 0 could take its 1.5, but layer 1 is given a
// value that is not a number, so both keep what they had, 2.0 and 3.0.
TEST_F(GeologyReactor, APendingDragALayerRefusesIsDroppedWithTheBoreholeAsItWas) {
    const ZcDbObjectId borehole = addBorehole();
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> open(borehole, ZcDb::kForWrite);
        open->elementAppend(ZcDbObjectId(), 2.0);
        open->elementAppend(ZcDbObjectId(), 3.0);
    }
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    g_formCalls.clear();
    ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForWrite)
        ->setBoreholeElementDrag(borehole, ZcArray<int>({0, 1}),
                                 ZcArray<double>({1.5, std::nan("")}));
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> open(borehole, ZcDb::kForRead);
        EXPECT_DOUBLE_EQ(open->elementAt(0)->power(), 2.0);
        EXPECT_DOUBLE_EQ(open->elementAt(1)->power(), 3.0);
    }
    // The refused drag does not stay pending, or it would be tried again at each change of the
    // section.
    EXPECT_FALSE(
        ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForRead)->isBoreholeElementDraging());
    EXPECT_TRUE(g_formCalls.empty());
    // The switch has to come back on after a refusal just as it does after a drag that succeeds.
    EXPECT_TRUE(tqgoIsReactorActive());
}

// Nothing here asks the site for an analysis, so the larger model can only come from the reactor
// acting on the changed borehole.
TEST_F(GeologyReactor, AChangedBoreholeIsInItsSitesNewModel) {
    const ZcDbObjectId a = addBorehole(), b = addBorehole();
    for (const ZcDbObjectId& id : {a, b})
        ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)
            ->elementAppend(ZcDbObjectId(), 2.0);
    // Opens the site anew at each call, so the count is taken from the model as the site keeps it
    // at that moment.
    const auto modelSize = [&] {
        ZcArray<DescriptiveAdjectives> adjectives;
        ZcArray<ZcGePoint3d> points;
        ZcArray<ContentsList> contents;
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForRead)
            ->getDescriptiveAdjectives(adjectives, points, contents);
        return points.length();
    };
    const int before = modelSize();
    ASSERT_GT(before, 0);
    // One more layer, one more contact point in the model.
    ZcDbObjectPointer<TqDbGeologyBorehole>(b, ZcDb::kForWrite)->elementAppend(ZcDbObjectId(), 1.0);
    EXPECT_EQ(modelSize(), before + 1);
}

// The test links the view to a sample line of the site and not to the section, so the view is
// reached by way of the lines and their views.
TEST_F(GeologyReactor, AChangedSectionRefreshesTheSectionViewsUnlessItsSwitchIsOff) {
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForWrite)->setGeologySiteId(siteId);
    const ZcDbObjectId view = tqtest::addToModelSpace(db(), new TqDbGeologySectionView());
    ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForWrite)->viewAppend(view);
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    for (bool on : {true, false}) {
        tqgoSetSectionReactorActive(on);
        // A new log for each round, so that a notice from the round with the switch on cannot
        // count for the other.
        ModifiedLog log;
        db()->addReactor(&log);
        // The mode differs between the rounds, 2 and then 3, so the second call is a real change
        // as well and the view's absence from the log is due to the switch.
        ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForWrite)
            ->setAutoCorrelationMode(on ? 2 : 3);
        db()->removeReactor(&log);
        EXPECT_EQ(log.saw(view), on) << on;
    }
}

// A site's model as it stands, to be compared whole.
struct SiteModel {
    bool analysed = false;
    // Adjectives and points run side by side, one of each for every contact point, so a single
    // index serves both.
    ZcArray<DescriptiveAdjectives> adjectives;
    ZcArray<ZcGePoint3d> points;
    // One entry for each borehole, telling which points are its own. The numbers count from 1: in
    // the last test below, the third borehole ends at point 7 of 7.
    ZcArray<ContentsList> contents;

    // Copies the model out of the site, so the result can be kept and compared after the site is
    // closed.
    explicit SiteModel(const TqDbGeologySite& site) : analysed(site.isAnalysis()) {
        site.getDescriptiveAdjectives(adjectives, points, contents);
    }
    // The differences from another, said; empty when there is none.
    std::string differences(const SiteModel& o) const {
        std::string said;
        if (analysed != o.analysed) said += "analysed; ";
        // The loops below use one index for both models, so unequal lengths have to end the
        // comparison here. Only the numbers of points are told.
        if (adjectives.length() != o.adjectives.length() || points.length() != o.points.length() ||
            contents.length() != o.contents.length())
            return said + "lengths " + std::to_string(points.length()) + " and " +
                   std::to_string(o.points.length());
        // Each differing point is written out with both sides, this model before the slash and the
        // other after it.
        for (int i = 0; i < adjectives.length(); ++i) {
            const DescriptiveAdjectives &a = adjectives[i], &b = o.adjectives[i];
            if (a.boreholeNumber != b.boreholeNumber || a.attribute2 != b.attribute2 ||
                a.elementCode != b.elementCode || a.attribute4 != b.attribute4 ||
                a.attribute5 != b.attribute5 || points[i] != o.points[i])
                said += "point " + std::to_string(i) + " (" + std::to_string(a.boreholeNumber) +
                        " " + std::to_string(a.attribute2) + " " + std::to_string(a.elementCode) +
                        " " + std::to_string(points[i].z) + " / " +
                        std::to_string(b.boreholeNumber) + " " + std::to_string(b.attribute2) +
                        " " + std::to_string(b.elementCode) + " " + std::to_string(o.points[i].z) +
                        "); ";
        }
        for (int i = 0; i < contents.length(); ++i)
            if (contents[i].content != o.contents[i].content ||
                contents[i].first != o.contents[i].first || contents[i].last != o.contents[i].last)
                said += "contents " + std::to_string(i) + "; ";
        return said;
    }
};

// The model the whole analysis makes from the site's present lists, made on
// a copy so that the site keeps what it kept.
SiteModel wholeAnalysis(const ZcDbObjectId& siteId) {
    // The copy is not in the drawing, so analysing it modifies no object there and sets off no
    // reactor. The inner block closes the site before the analysis begins.
    TqDbGeologySite copy;
    {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
        copy = *site.object();
    }
    copy.analysis();
    return SiteModel(copy);
}

// Reads what the site holds without asking for an analysis. The temporary pointer lives to the end
// of the statement, so the site is open while the model is copied.
SiteModel keptModel(const ZcDbObjectId& siteId) {
    return SiteModel(*ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForRead).object());
}

// Boreholes added, moved, given layers and erased, elements added, and
// changes made with the reactor off: after each step the model the site
// keeps (made again borehole by borehole where it could) is the model the
// whole analysis makes.
TEST_F(GeologyReactor, TheModelMadeBoreholeByBoreholeIsTheWholeAnalysis) {
    // All seeds work on the same site. The boreholes of a seed are erased at its end, but its
    // elements stay listed, so a later seed starts with a longer list of elements.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        // The generator is seeded with a fixed number and the remainder is taken directly, so the
        // seed and step named in a failure lead back to it when the same build is run again.
        std::mt19937 random(seed);
        auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // The first entry is a null id, so some layers have no element at all.
        std::vector<ZcDbObjectId> elements{ZcDbObjectId()}, boreholes;
        auto addElement = [&] {
            auto* element = new TqDbGeologyElement();
            element->setGeologySiteId(siteId);
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
            ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->updateReferences();
            elements.push_back(id);
        };
        // An element the site does not list numbers its layers 0.
        elements.push_back(tqtest::addToModelSpace(db(), new TqDbGeologyElement()));
        addElement();
        // Layers take any of the elements and a value from 0.5 to 4.4 in steps of 0.1, so none is
        // empty.
        auto giveLayers = [&](TqDbGeologyBorehole* borehole, int count) {
            for (int i = 0; i < count; ++i)
                borehole->elementAppend(
                    elements[static_cast<std::size_t>(below(static_cast<int>(elements.size())))],
                    0.5 + below(40) / 10.0);
        };
        for (int step = 0; step < 60; ++step) {
            // With fewer than three boreholes one is added. Otherwise three of the nine numbers
            // add a borehole and each of the rest makes one other kind of change.
            const int what = boreholes.size() < 3 ? 0 : below(9);
            // Null only while there are no boreholes, and then the step adds one and does not use
            // it. It is a copy, so it stays valid when its entry is taken out of the list.
            const ZcDbObjectId some = boreholes.empty() ? ZcDbObjectId()
                                                        : boreholes[static_cast<std::size_t>(below(
                                                              static_cast<int>(boreholes.size())))];
            if (what <= 2) {
                auto* borehole = new TqDbGeologyBorehole();
                borehole->setDatabaseDefaults(db());
                borehole->setGeologySiteId(siteId);
                borehole->setPosition(ZcGePoint3d(below(100), below(100), 100 + below(10)));
                const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
                ZcDbObjectPointer<TqDbGeologyBorehole> open(id, ZcDb::kForWrite);
                // From no layers to three, so boreholes without any contact with the model's
                // elements occur too.
                giveLayers(open.object(), below(4));
                open->updateReferences();
                boreholes.push_back(id);
            } else if (what == 3) {
                ZcDbObjectPointer<TqDbGeologyBorehole>(some, ZcDb::kForWrite)
                    ->setPosition(ZcGePoint3d(below(100), below(100), 90 + below(10)));
            } else if (what == 4) {
                giveLayers(ZcDbObjectPointer<TqDbGeologyBorehole>(some, ZcDb::kForWrite).object(),
                           1 + below(3));
            } else if (what == 5) {
                // Always a change: one the reactor is told of.
                ZcDbObjectPointer<TqDbGeologyBorehole> open(some, ZcDb::kForWrite);
                if (open->elementCount() > 0)
                    open->elementRemoveAt(below(open->elementCount()));
                else
                    giveLayers(open.object(), 1);
            } else if (what == 6) {
                addElement();
            } else if (what == 7) {
                ZcDbObjectPointer<TqDbGeologyBorehole>(some, ZcDb::kForWrite)->erase(true);
                boreholes.erase(std::find(boreholes.begin(), boreholes.end(), some));
            } else {
                // Unseen by the reactor: the next change must still bring it in.
                tqgoSetReactorActive(false);
                ZcDbObjectPointer<TqDbGeologyBorehole>(some, ZcDb::kForWrite)
                    ->setPosition(ZcGePoint3d(below(100), below(100), 80 + below(10)));
                tqgoSetReactorActive(true);
                // No comparison after this step: the move went unseen, so the kept model is behind
                // the whole analysis until a later change is noticed.
                continue;
            }
            // The differences are worded and compared with an empty string, so a failure prints
            // the points that disagree along with the seed and step.
            const std::string differences = keptModel(siteId).differences(wholeAnalysis(siteId));
            ASSERT_EQ(differences, "")
                << "seed " << seed << ", step " << step << ", change " << what;
        }
        // Empties the site of boreholes for the next seed, with the reactor on, so that the site's
        // list and model follow.
        for (const ZcDbObjectId& id : boreholes)
            ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)->erase(true);
    }
}

// An unerased borehole is back in its site's list and in the model, and an
// undo of the next unerase leaves it there: boreholes of one layer each give
// two points apiece.
TEST_F(GeologyReactor, AnUnerasedBoreholeComesBackIntoTheModel) {
    const ZcDbObjectId a = addBorehole(), b = addBorehole(), c = addBorehole(), d = addBorehole();
    for (const ZcDbObjectId& id : {a, b, c, d})
        ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)
            ->elementAppend(ZcDbObjectId(), 2.0);
    // Four boreholes with one layer each, two points apiece, make 8.
    ASSERT_EQ(keptModel(siteId).points.length(), 8);
    // Each change gets an undo group of its own, so a single undo takes back exactly one of them.
    // The borehole is opened even if erased, or it could not be brought back.
    auto inGroup = [&](const ZcDbObjectId& id, bool erasing) {
        db()->startUndoGroup();
        ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite, true)->erase(erasing);
        db()->endUndoGroup();
    };
    inGroup(a, true);
    inGroup(b, true);
    EXPECT_EQ(keptModel(siteId).points.length(), 4);
    inGroup(a, false);
    EXPECT_EQ(keptModel(siteId).points.length(), 6);
    EXPECT_EQ(keptModel(siteId).differences(wholeAnalysis(siteId)), "");
    inGroup(b, false);
    EXPECT_EQ(keptModel(siteId).points.length(), 8);
    // Takes back only the return of b. The first borehole came back in an earlier group and must
    // stay, so 6 points remain and not 4.
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(keptModel(siteId).points.length(), 6);
    EXPECT_EQ(keptModel(siteId).differences(wholeAnalysis(siteId)), "");
}

// Boreholes and elements added, boreholes moved and given layers, both
// erased and unerased, one change or a few to an undo group, and groups
// undone: after each the model the site keeps (made again borehole by
// borehole where it could) is the model the whole analysis makes.
TEST_F(GeologyReactor, TheKeptModelIsTheWholeAnalysisThroughErasuresAndUndos) {
    // kUndo has the value of kChanges, one past the last real change. Drawing below kChanges + 1
    // can therefore give an undo, and drawing below kChanges cannot.
    enum Change {
        kAddBorehole,
        kMoveBorehole,
        kGiveLayers,
        kEraseBorehole,
        kUneraseBorehole,
        kAddElement,
        kEraseElement,
        kUneraseElement,
        kChanges,
        kUndo = kChanges
    };
    // What is in the drawing and what is erased, as an undo must leave it,
    // and the site as it was filed.
    struct Members {
        std::vector<ZcDbObjectId> boreholes, erasedBoreholes, elements, erasedElements;
        std::vector<std::uint8_t> site;
    };
    // The site as bytes, so that an undo can be checked for putting back everything the site files
    // and not just its list of boreholes.
    auto filedSite = [this] {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
        ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
        site->dwgOutFields(&filer);
        return filer.takeBytes();
    };
    for (unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u}) {
        // Each seed gets a site of its own in place of the one from SetUp, and siteId is replaced
        // so that the lambdas and the model functions work on it.
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        // The groups in the history and the entries of beforeGroups have to match one for one, so
        // both start empty.
        db()->clearUndoHistory();
        std::mt19937 random(seed);
        auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // The list must not be empty, as the remainder would be taken by zero; make turns to
        // another change before that can happen.
        auto pick = [&](const std::vector<ZcDbObjectId>& from) {
            return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
        };
        // The id is passed by reference, so the callers hand over a copy of their own and not an
        // entry of the list it is erased from.
        auto move = [](const ZcDbObjectId& id, std::vector<ZcDbObjectId>& from,
                       std::vector<ZcDbObjectId>& to) {
            from.erase(std::find(from.begin(), from.end(), id));
            to.push_back(id);
        };
        Members now;
        // A stack that goes along with the undo history: one entry is pushed for each group begun
        // and one popped for each undo.
        std::vector<Members> beforeGroups;
        // Layers of no element, of one the site does not list, of listed and
        // of erased elements.
        const ZcDbObjectId unlisted = tqtest::addToModelSpace(db(), new TqDbGeologyElement());
        auto giveLayers = [&](TqDbGeologyBorehole* borehole, int count) {
            std::vector<ZcDbObjectId> named{ZcDbObjectId(), unlisted};
            named.insert(named.end(), now.elements.begin(), now.elements.end());
            named.insert(named.end(), now.erasedElements.begin(), now.erasedElements.end());
            for (int i = 0; i < count; ++i)
                borehole->elementAppend(pick(named), 0.5 + below(40) / 10.0);
        };
        auto make = [&](int what) {
            // A change with nothing to make it on adds a borehole instead.
            if ((what == kMoveBorehole || what == kGiveLayers || what == kEraseBorehole) &&
                now.boreholes.size() < 2)
                what = kAddBorehole;
            // An erasure or return with no object to work on becomes an added element. Together
            // with the rule above, no change picks from an empty list, and erasing does not take
            // the last borehole.
            if ((what == kUneraseBorehole && now.erasedBoreholes.empty()) ||
                (what == kEraseElement && now.elements.empty()) ||
                (what == kUneraseElement && now.erasedElements.empty()))
                what = kAddElement;
            switch (what) {
                case kAddBorehole: {
                    auto* borehole = new TqDbGeologyBorehole();
                    borehole->setDatabaseDefaults(db());
                    borehole->setGeologySiteId(siteId);
                    borehole->setPosition(ZcGePoint3d(below(100), below(100), 100 + below(10)));
                    const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
                    // The layers and the references are made while the borehole is open once, so
                    // the reactor meets it with both in place when it closes.
                    ZcDbObjectPointer<TqDbGeologyBorehole> open(id, ZcDb::kForWrite);
                    giveLayers(open.object(), 1 + below(3));
                    open->updateReferences();
                    now.boreholes.push_back(id);
                    break;
                }
                case kMoveBorehole:
                    ZcDbObjectPointer<TqDbGeologyBorehole>(pick(now.boreholes), ZcDb::kForWrite)
                        ->setPosition(ZcGePoint3d(below(100), below(100), 90 + below(10)));
                    break;
                case kGiveLayers:
                    giveLayers(
                        ZcDbObjectPointer<TqDbGeologyBorehole>(pick(now.boreholes), ZcDb::kForWrite)
                            .object(),
                        1 + below(2));
                    break;
                case kEraseBorehole: {
                    const ZcDbObjectId id = pick(now.boreholes);
                    ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)->erase(true);
                    move(id, now.boreholes, now.erasedBoreholes);
                    break;
                }
                case kUneraseBorehole: {
                    const ZcDbObjectId id = pick(now.erasedBoreholes);
                    // Opened although erased, as an erased object would otherwise be refused.
                    ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite, true)->erase(false);
                    move(id, now.erasedBoreholes, now.boreholes);
                    break;
                }
                case kAddElement: {
                    auto* element = new TqDbGeologyElement();
                    element->setGeologySiteId(siteId);
                    const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
                    ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->updateReferences();
                    now.elements.push_back(id);
                    break;
                }
                case kEraseElement: {
                    const ZcDbObjectId id = pick(now.elements);
                    ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->erase(true);
                    move(id, now.elements, now.erasedElements);
                    break;
                }
                case kUneraseElement: {
                    const ZcDbObjectId id = pick(now.erasedElements);
                    ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite, true)->erase(false);
                    move(id, now.erasedElements, now.elements);
                    break;
                }
            }
        };
        for (int step = 0; step < 80; ++step) {
            // With no group left to undo a borehole is added, so an undo is drawn only when there
            // is a group for it. Otherwise it has one chance in nine.
            const int what = beforeGroups.empty() ? kAddBorehole : below(kChanges + 1);
            if (what == kUndo) {
                ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
                now = beforeGroups.back();
                beforeGroups.pop_back();
                // Checked before the site is read for its model, against the bytes it filed just
                // before the undone group began.
                ASSERT_EQ(filedSite(), now.site) << "seed " << seed << ", step " << step;
            } else {
                // Taken before the group is opened, so the entry describes the state that undoing
                // this group must lead back to.
                now.site = filedSite();
                beforeGroups.push_back(now);
                db()->startUndoGroup();
                // Now and then a few changes in one group.
                const int changes = below(5) == 0 ? 2 + below(2) : 1;
                for (int i = 0; i < changes; ++i) make(i == 0 ? what : below(kChanges));
                db()->endUndoGroup();
            }
            std::vector<ZcDbObjectId> listed, present = now.boreholes;
            {
                ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
                for (int i = 0; i < site->boreholeCount(); ++i)
                    listed.push_back(site->boreholeAt(i));
            }
            // The order in which boreholes return to the site's list is not what is tested here,
            // so both sides are sorted and only the members are compared.
            std::sort(listed.begin(), listed.end());
            std::sort(present.begin(), present.end());
            ASSERT_EQ(listed, present) << "seed " << seed << ", step " << step;
            const std::string differences = keptModel(siteId).differences(wholeAnalysis(siteId));
            ASSERT_EQ(differences, "")
                << "seed " << seed << ", step " << step << ", change " << what;
        }
    }
}

// An element added to a site of many boreholes, as BOREHOLE adds one for a
// new soil: the command holds the element and its entry in the site's list,
// not the site, whose model no layer of the new element is in yet; each
// undo puts the site back to its filed bytes, and the model stays the whole
// analysis.
TEST_F(GeologyReactor, AnElementAddedLeavesTheSiteOutOfTheHistory) {
    // Named by the layers of all the boreholes but not listed by the site, as it is given no site
    // id.
    const ZcDbObjectId element = tqtest::addToModelSpace(db(), new TqDbGeologyElement());
    // The number is there to make the site large against one element. Places and layers vary with
    // the counter: borehole 20 stands at (40, 60, 100), since 140 and 260 leave 40 and 60, and its
    // layer gets 3.0.
    for (int i = 0; i < 120; ++i) {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        borehole->setPosition(ZcGePoint3d(i * 7 % 100, i * 13 % 100, 100 + i % 5));
        borehole->elementAppend(element, 1.0 + i % 3);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
        ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)->updateReferences();
    }
    // Filed the way an undo record would be, so its length is what the history would grow by if
    // the whole site were held.
    auto filedSite = [this] {
        ZcDbObjectPointer<TqDbGeologySite> site(siteId, ZcDb::kForRead);
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, db());
        site->dwgOutFields(&filer);
        return filer.takeBytes();
    };
    // A command that adds an element of the site.
    auto addElementCommand = [this] {
        // One group around both the new element and the entry it makes in the site's list, so that
        // one undo takes back the two together.
        db()->startUndoGroup(L"ELEMENT");
        auto* added = new TqDbGeologyElement();
        added->setGeologySiteId(siteId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), added);
        ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->updateReferences();
        db()->endUndoGroup();
    };
    const std::size_t siteBytes = filedSite().size();
    std::vector<std::vector<std::uint8_t>> before;
    for (int i = 0; i < 4; ++i) {
        // Empties the history before each command, so the size measured after it belongs to that
        // command alone.
        db()->clearUndoHistory();
        before.push_back(filedSite());
        addElementCommand();
        // The command may hold less than an eighth of the site's bytes: for a site of 8000 bytes,
        // under 1000. A copy of the whole site in the history would break this.
        EXPECT_LT(db()->undoHistorySize() * 8, siteBytes)
            << db()->undoHistorySize() << " bytes held for a site of " << siteBytes;
        EXPECT_EQ(keptModel(siteId).differences(wholeAnalysis(siteId)), "");
    }
    // Back through the elements, the last first, with the history of each.
    db()->clearUndoHistory();
    // Three commands are left in the history this time, each with the site's bytes from just
    // before it on top of the list.
    for (int i = 0; i < 3; ++i) {
        before.push_back(filedSite());
        addElementCommand();
    }
    // The entries are taken from the end, as the groups are undone from the last to the first, and
    // the model is compared after each step back.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
        EXPECT_EQ(filedSite(), before.back());
        before.pop_back();
        EXPECT_EQ(keptModel(siteId).differences(wholeAnalysis(siteId)), "");
    }
}

// Only the changed borehole is read again: with another borehole of the
// site held open for write, which the whole analysis cannot read, the
// change still comes into the model.
TEST_F(GeologyReactor, AChangedBoreholeAloneIsReadAgain) {
    const ZcDbObjectId a = addBorehole(), b = addBorehole(), c = addBorehole();
    for (const ZcDbObjectId& id : {a, b, c})
        ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)
            ->elementAppend(ZcDbObjectId(), 2.0);
    const int before = keptModel(siteId).points.length();
    // Three boreholes of one layer, two points each.
    ASSERT_EQ(before, 6);
    {
        // Held open for write through the whole block, so anything that tried to read this
        // borehole again would fail, and its points have to come from the model already kept.
        ZcDbObjectPointer<TqDbGeologyBorehole> held(a, ZcDb::kForWrite);
        ZcDbObjectPointer<TqDbGeologyBorehole>(c, ZcDb::kForWrite)
            ->elementAppend(ZcDbObjectId(), 1.0);
        const SiteModel model = keptModel(siteId);
        // Only the third borehole grew: the points are 1 and 2 for the first, 3 and 4 for the
        // second, and 5 to 7 for the third.
        ASSERT_EQ(model.points.length(), before + 1);
        // The foot of the new layer, 3 below the mouth of the third borehole.
        EXPECT_EQ(model.contents[2].last, 7);
        // Counted from 0 here, so index 4 is the mouth of the third borehole and index 6 its foot,
        // lower by its layers of 2.0 and 1.0.
        EXPECT_DOUBLE_EQ(model.points[6].z, model.points[4].z - 3.0);
        // A change of the held borehole itself, which the reactor is told of when the block closes
        // it.
        held->setName(L"С-1");
    }
    // Only now can the whole analysis read all three boreholes, so the full comparison waits until
    // the block has ended.
    EXPECT_EQ(keptModel(siteId).differences(wholeAnalysis(siteId)), "");
}

}  // namespace
