// The geology database reactor: its switch, the chain a changed borehole
// starts, the section switch brackets, the extended data an erased
// alignment takes along, and an erased profile leaving the extended data
// that used it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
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

std::vector<ZcDbObjectId> g_formCalls, g_profileListCalls;

// Which objects the drawing saw modified, in order.
struct ModifiedLog : ZcDbDatabaseReactor {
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

struct GeologyReactor : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        g_formCalls.clear();
        g_profileListCalls.clear();
        app()->setUpdateBoreholeFormFunc([](const ZcDbObjectId& id) { g_formCalls.push_back(id); });
        app()->setUpdateProfileListSampleLineFormFunc(
            [](const ZcDbObjectId& id) { g_profileListCalls.push_back(id); });
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        ZcDbObjectPointer<TqDbTreeNode>(app()->objectManager()->root(db()), ZcDb::kForWrite)
            ->setAt(L"Площадка", siteId, true);
    }
    void TearDown() override {
        tqgoSetReactorActive(true);
        tqgoSetSectionReactorActive(true);
        app()->setUpdateBoreholeFormFunc(nullptr);
        app()->setUpdateProfileListSampleLineFormFunc(nullptr);
        gotest::LoadedGeology::TearDown();
    }
    ZcDbObjectId addBorehole() {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
        ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    ZcDbObjectId addAlignment() {
        auto* axis = new TqDbAlignment();
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {100, 0}})));
        return tqtest::addToModelSpace(db(), axis);
    }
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

TEST_F(GeologyReactor, AChangedBoreholeMarksItsDataAndTellsTheFormOnce) {
    const ZcDbObjectId borehole = addBorehole();
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    const ZcDbObjectId onLine = addData(line, ZcDbObjectIdArray({borehole}));
    const ZcDbObjectId onAlignment = addData(addAlignment(), ZcDbObjectIdArray({borehole}));
    const ZcDbObjectId elsewhere = addData(addAlignment());
    g_formCalls.clear();
    ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForWrite)->setName(L"С-9");
    EXPECT_TRUE(needsRecalculation(onLine));
    EXPECT_TRUE(needsRecalculation(onAlignment));
    EXPECT_FALSE(needsRecalculation(elsewhere));
    ASSERT_EQ(g_formCalls.size(), 1u);
    EXPECT_EQ(g_formCalls[0], borehole);
}

TEST_F(GeologyReactor, WithTheSwitchOffNothingFollows) {
    const ZcDbObjectId borehole = addBorehole();
    const ZcDbObjectId data = addData(addAlignment(), ZcDbObjectIdArray({borehole}));
    const ZcDbObjectId alignment = addAlignment();
    const ZcDbObjectId linked = addData(alignment);
    g_formCalls.clear();
    tqgoSetReactorActive(false);
    ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForWrite)->setName(L"С-9");
    ZcDbObjectPointer<TqDbAlignment>(alignment, ZcDb::kForWrite)->erase(true);
    EXPECT_FALSE(needsRecalculation(data));
    EXPECT_TRUE(g_formCalls.empty());
    EXPECT_FALSE(ZcDbObjectPointer<TqDbGeologyExtendedData>(linked, ZcDb::kForRead)->isErased());
}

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
    db()->removeReactor(&log);
    EXPECT_TRUE(log.saw(section));
    EXPECT_TRUE(tqgoIsSectionReactorActive());
}

TEST_F(GeologyReactor, AnErasedAlignmentTakesOnlyItsOwnKindOfData) {
    const ZcDbObjectId alignment = addAlignment();
    const ZcDbObjectId own = addData(alignment);
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    ZcDbObjectPointer<TqDbGeologyExtendedData>(own, ZcDb::kForWrite)->setSecionId(section);
    ZcDbObjectPointer<TqDbAlignment>(alignment, ZcDb::kForWrite)->erase(true);
    EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologyExtendedData>(own, ZcDb::kForRead, true)->isErased());
    EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForRead, true)->isErased());

    // Data of no kind that an alignment points to stay.
    const ZcDbObjectId other = addAlignment();
    const ZcDbObjectId foreign = addData(addBorehole());
    ZcDbObjectPointer<TqDbAlignment>(other, ZcDb::kForWrite)->setGeologyExtendedDataId(foreign);
    ZcDbObjectPointer<TqDbAlignment>(other, ZcDb::kForWrite)->erase(true);
    EXPECT_FALSE(ZcDbObjectPointer<TqDbGeologyExtendedData>(foreign, ZcDb::kForRead)->isErased());
}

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
    ZcDbObjectPointer<TqDbProfile>(unused, ZcDb::kForWrite)->erase(true);
    EXPECT_TRUE(g_profileListCalls.empty());
    ModifiedLog log;
    db()->addReactor(&log);
    ZcDbObjectPointer<TqDbProfile>(profile, ZcDb::kForWrite)->erase(true);
    db()->removeReactor(&log);
    for (const ZcDbObjectId& id : {a, b})
        EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologyExtendedData>(id, ZcDb::kForRead)
                        ->alignmentProfileId()
                        .isNull());
    // Each section is computed again.
    EXPECT_TRUE(log.saw(sectionA));
    EXPECT_TRUE(log.saw(sectionB));
    ASSERT_EQ(g_profileListCalls.size(), 2u);
    EXPECT_EQ(g_profileListCalls[0], first);
    EXPECT_EQ(g_profileListCalls[1], second);
}

TEST_F(GeologyReactor, ABoreholeOnAGeologicalLineAndAnAlignmentRebuildsTheLineOnly) {
    const ZcDbObjectId borehole = addBorehole();
    const ZcDbObjectId other = addBorehole();
    ZcDbObjectPointer<TqDbGeologyBorehole>(other, ZcDb::kForWrite)
        ->setPosition(ZcGePoint3d(30, 40, 0));
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    const ZcDbObjectId onLine = addData(line, ZcDbObjectIdArray({borehole, other}));
    const ZcDbObjectId alignment = addAlignment();
    const ZcDbObjectId onAlignment = addData(alignment, ZcDbObjectIdArray({borehole}));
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
    EXPECT_EQ(vertices, ZcGePoint2dArray({{-5, 7}, {30, 40}}));
    EXPECT_TRUE(log.saw(line));
    EXPECT_FALSE(log.saw(alignment));
    ASSERT_EQ(g_formCalls.size(), 1u);
    EXPECT_EQ(g_formCalls[0], borehole);
}

TEST_F(GeologyReactor, AChangedSectionHandsItsPendingDragToTheBorehole) {
    const ZcDbObjectId borehole = addBorehole();
    ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForWrite)
        ->elementAppend(ZcDbObjectId(), 2.0);
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    g_formCalls.clear();
    ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForWrite)
        ->setBoreholeElementDrag(borehole, ZcArray<int>({0}), ZcArray<double>({6.5}));
    EXPECT_DOUBLE_EQ(
        ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForRead)->elementAt(0)->power(),
        6.5);
    EXPECT_FALSE(
        ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForRead)->isBoreholeElementDraging());
    // The section's own edit of the borehole passes the reactor by.
    EXPECT_TRUE(g_formCalls.empty());
    EXPECT_TRUE(tqgoIsReactorActive());

    // With the section switch off the drag waits.
    tqgoSetSectionReactorActive(false);
    ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForWrite)
        ->setBoreholeElementDrag(borehole, ZcArray<int>({0}), ZcArray<double>({1.0}));
    EXPECT_TRUE(
        ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForRead)->isBoreholeElementDraging());
    EXPECT_DOUBLE_EQ(
        ZcDbObjectPointer<TqDbGeologyBorehole>(borehole, ZcDb::kForRead)->elementAt(0)->power(),
        6.5);
}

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
    EXPECT_FALSE(
        ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForRead)->isBoreholeElementDraging());
    EXPECT_TRUE(g_formCalls.empty());
    EXPECT_TRUE(tqgoIsReactorActive());
}

TEST_F(GeologyReactor, AChangedBoreholeIsInItsSitesNewModel) {
    const ZcDbObjectId a = addBorehole(), b = addBorehole();
    for (const ZcDbObjectId& id : {a, b})
        ZcDbObjectPointer<TqDbGeologyBorehole>(id, ZcDb::kForWrite)
            ->elementAppend(ZcDbObjectId(), 2.0);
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

TEST_F(GeologyReactor, AChangedSectionRefreshesTheSectionViewsUnlessItsSwitchIsOff) {
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForWrite)->setGeologySiteId(siteId);
    const ZcDbObjectId view = tqtest::addToModelSpace(db(), new TqDbGeologySectionView());
    ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForWrite)->viewAppend(view);
    const ZcDbObjectId section = tqtest::addToModelSpace(db(), new TqDbGeologySection());
    for (bool on : {true, false}) {
        tqgoSetSectionReactorActive(on);
        ModifiedLog log;
        db()->addReactor(&log);
        ZcDbObjectPointer<TqDbGeologySection>(section, ZcDb::kForWrite)
            ->setAutoCorrelationMode(on ? 2 : 3);
        db()->removeReactor(&log);
        EXPECT_EQ(log.saw(view), on) << on;
    }
}

}  // namespace
