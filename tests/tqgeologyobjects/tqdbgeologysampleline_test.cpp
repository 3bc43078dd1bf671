// The geological sample line: the section data an older drawing kept in it,
// its filing, its line through the boreholes of its extended data, stations
// and offsets along it, its views, and leaving its site when erased; and the
// extended data of such a line answering through it.
#include <gtest/gtest.h>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using Line = TqDbGeologySampleLine;
using Data = TqDbGeologyExtendedData;

// The fixture keeps one site and hands out object ids, never open objects, so each test opens what
// it needs and closes it before the next write.
struct GeologySampleLine : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
    }
    // The elevation is 100 for every borehole; the surface test at the end tells a borehole's own
    // elevation from a surface one by that number.
    ZcDbObjectId addBorehole(double x, double y) {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        borehole->setPosition(ZcGePoint3d(x, y, 100));
        return tqtest::addToModelSpace(db(), borehole);
    }
    // A line of the site with extended data of the boreholes, drawn through
    // them.
    ZcDbObjectId addLine(const ZcDbObjectIdArray& boreholes) {
        // The order matters: the line needs an id before data can be built for it. Nothing here
        // gives the line its data id, yet the tests read one back from it, so the link comes out
        // of the steps below.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new Line());
        ZcDbObjectPointer<Line>(id, ZcDb::kForWrite)->setGeologySiteId(siteId);
        const ZcDbObjectId dataId = tqtest::addToModelSpace(db(), new Data(siteId, id));
        {
            // The inner block closes the data before the line, in its turn, reads the boreholes
            // through them.
            ZcDbObjectPointer<Data> data(dataId, ZcDb::kForWrite);
            data->updateReferences();
            data->boreholeAppend(boreholes);
        }
        // The vertices come from the boreholes' positions, so the update follows the append.
        ZcDbObjectPointer<Line>(id, ZcDb::kForWrite)->updateLine();
        return id;
    }
    ZcArray<ZcGePoint2d> vertices(const ZcDbObjectId& id) {
        ZcArray<ZcGePoint2d> points;
        ZcDbObjectPointer<Line>(id, ZcDb::kForRead)->getSampleLineForSection(points);
        return points;
    }
    ZcDbObjectIdArray siteLines() {
        ZcDbObjectIdArray ids;
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForRead)->sampleLineObjectIdArray(ids);
        return ids;
    }
    ZcDbObjectId siteId;
};

TEST_F(GeologySampleLine, AnOlderLayoutKeepsItsSectionDataForTheLoad) {
    const ZcDbObjectId b1 = addBorehole(0, 0), b2 = addBorehole(50, 0);
    const ZcDbObjectId view = tqtest::addToModelSpace(db(), new TqDbGeologySectionView());
    for (std::uint32_t version : {1u, 2u, 3u}) {
        gotest::OldSampleLine old;
        old.version = version;
        old.siteId = siteId;
        old.vertices = ZcGePoint2dArray({{0, 0}, {50, 0}, {50, 20}});
        old.views.append(view);
        old.sampleObjectType = 1;
        // The three ids differ from one another and the boreholes are listed out of creation
        // order, so swapped fields or a sorted list would fail the checks below.
        old.sampleObjectId = b2;
        old.sectionId = view;
        old.alignmentProfileId = b1;
        old.surfaceName = L"Рельеф";
        old.isNeedRecalculateSection = true;
        old.boreholeIds = ZcDbObjectIdArray({b2, b1});
        std::unique_ptr<Line> line(gotest::readOldSampleLine(old));
        ASSERT_TRUE(line) << version;
        EXPECT_EQ(line->geologySiteId(), siteId);
        EXPECT_EQ(line->vertexCount(), 3);
        EXPECT_EQ(line->viewCount(), 1);
        // An older line had no extended data object. Its section fields wait in oldSectionData
        // instead, and the id stays null.
        EXPECT_TRUE(line->geologyExtendedDataId().isNull());
        const Line::OldSectionData* kept = line->oldSectionData();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->sampleObjectType, 1);
        EXPECT_EQ(kept->sampleObjectId, b2);
        EXPECT_EQ(kept->sectionId, view);
        EXPECT_EQ(kept->alignmentProfileId, b1);
        EXPECT_EQ(kept->boreholeIds, ZcDbObjectIdArray({b2, b1}));
        // The surface came with version 2, the flag with version 3.
        EXPECT_EQ(kept->surfaceName, version >= 2 ? CString(L"Рельеф") : CString());
        EXPECT_EQ(kept->isNeedRecalculateSection, version >= 3);
    }
}

TEST_F(GeologySampleLine, TheCurrentLayoutRoundTripsAndANewerOneIsRefused) {
    const ZcDbObjectId id = addLine({addBorehole(0, 0), addBorehole(30, 40)});
    const ZcDbObjectId view = tqtest::addToModelSpace(db(), new TqDbGeologySectionView());
    ZcDbObjectPointer<Line> line(id, ZcDb::kForWrite);
    line->viewAppend(view);
    // The same view is appended twice, and the count read back below is 1: a duplicate id is not
    // kept.
    line->viewAppend(view);
    // Any valid id serves here, since the label style id is only carried through the filer and not
    // opened.
    line->setLabelStyleId(siteId);
    ZcDbDwgFiler filer;
    ASSERT_EQ(line->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    Line back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.geologySiteId(), siteId);
    EXPECT_EQ(back.vertexCount(), 2);
    EXPECT_EQ(back.viewCount(), 1);
    EXPECT_EQ(back.labelStyleId(), siteId);
    EXPECT_EQ(back.geologyExtendedDataId(), line->geologyExtendedDataId());
    EXPECT_FALSE(back.geologyExtendedDataId().isNull());
    // Only the older layouts fill the kept section data; reading the current one leaves the
    // pointer null.
    EXPECT_EQ(back.oldSectionData(), nullptr);

    // A single vertex files only its count.
    gotest::OldSampleLine one;
    one.vertices = ZcGePoint2dArray({{5, 5}});
    std::unique_ptr<Line> single(gotest::readOldSampleLine(one));
    ASSERT_TRUE(single);
    // A count of 1 is read as no vertices at all, so the reader does not take the fields after it
    // for coordinates.
    EXPECT_EQ(single->vertexCount(), 0);
    EXPECT_FALSE(single->isValid());

    ZcDbDwgFiler newer;
    // The qualified call writes the base class's part alone. The version number follows it
    // directly, and the refusal comes there, so no further fields are needed.
    back.TqDbStyleEntity::dwgOutFields(&newer);
    newer.writeUInt32(Line::kCurrentVersionNumber + 1);
    newer.rewind();
    Line refused;
    EXPECT_EQ(static_cast<int>(refused.dwgInFields(&newer)), 301);
}

TEST_F(GeologySampleLine, TheLineRunsThroughItsBoreholesInTheDataOrder) {
    const ZcDbObjectId b1 = addBorehole(10, 0), b2 = addBorehole(20, 5), b3 = addBorehole(0, 5);
    const ZcDbObjectId gone = addBorehole(99, 99);
    // The vertices must follow this list, not the order of creation and not the x coordinate.
    const ZcDbObjectId id = addLine({b3, b1, gone, b2});
    EXPECT_EQ(vertices(id), ZcGePoint2dArray({{0, 5}, {10, 0}, {99, 99}, {20, 5}}));
    ZcDbObjectPointer<TqDbGeologyBorehole>(gone, ZcDb::kForWrite)->erase(true);
    // The rebuild skips the erased borehole and joins its neighbours, (10, 0) straight to (20, 5);
    // the others keep their order.
    ZcDbObjectPointer<Line>(id, ZcDb::kForWrite)->updateLine();
    EXPECT_EQ(vertices(id), ZcGePoint2dArray({{0, 5}, {10, 0}, {20, 5}}));

    // Without data that open the line is empty.
    const ZcDbObjectId bare = tqtest::addToModelSpace(db(), new Line());
    ZcDbObjectPointer<Line>(bare, ZcDb::kForWrite)->updateLine();
    EXPECT_FALSE(ZcDbObjectPointer<Line>(bare, ZcDb::kForRead)->isValid());
}

TEST_F(GeologySampleLine, StationsRunAlongThePolylineAndOffsetsToTheRight) {
    const ZcDbObjectId id =
        addLine({addBorehole(0, 0), addBorehole(100, 0), addBorehole(100, 100)});
    ZcDbObjectPointer<Line> line(id, ZcDb::kForRead);
    // The line runs 100 east, then 100 north. Heading east, right is negative y, so (50, -5) has
    // offset 5 and (50, 3) has -3. Heading north, right is positive x, so (105, 50) lies at
    // station 100 + 50 = 150 with offset 5.
    const struct {
        ZcGePoint2d point;
        double station, offset;
    } cases[] = {{{50, -5}, 50, 5}, {{50, 3}, 50, -3}, {{105, 50}, 150, 5}, {{0, 0}, 0, 0}};
    for (const auto& c : cases) {
        // The result packs the station in x and the offset in y; pointLocation takes the same pair
        // and must lead back to the point.
        const ZcGePoint2d so = line->stationOffset(c.point);
        EXPECT_NEAR(so.x, c.station, 1e-9) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(so.y, c.offset, 1e-9) << c.point.x << "," << c.point.y;
        EXPECT_TRUE(line->pointLocation(so).isEqualTo(c.point));
    }
}

TEST_F(GeologySampleLine, AnErasedLineLeavesItsSiteAndTakesItsDataAndViews) {
    const ZcDbObjectId id = addLine({addBorehole(0, 0), addBorehole(10, 0)});
    const ZcDbObjectId view = tqtest::addToModelSpace(db(), new TqDbGeologySectionView());
    ZcDbObjectId dataId;
    {
        // The line has to be closed again before the erase below opens it for write.
        ZcDbObjectPointer<Line> line(id, ZcDb::kForWrite);
        line->viewAppend(view);
        dataId = line->geologyExtendedDataId();
    }
    EXPECT_EQ(siteLines(), ZcDbObjectIdArray({id}));
    ZcDbObjectPointer<Line>(id, ZcDb::kForWrite)->erase(true);
    EXPECT_TRUE(siteLines().isEmpty());
    // The last argument lets an erased object be opened; without it there would be nothing to ask.
    EXPECT_TRUE(ZcDbObjectPointer<Data>(dataId, ZcDb::kForRead, true)->isErased());
    EXPECT_TRUE(ZcDbObjectPointer<TqDbGeologySectionView>(view, ZcDb::kForRead, true)->isErased());

    // An unerase brings all of it back, the line into its site again.
    ZcDbObjectPointer<Line>(id, ZcDb::kForWrite, true)->erase(false);
    EXPECT_EQ(siteLines(), ZcDbObjectIdArray({id}));
    EXPECT_FALSE(ZcDbObjectPointer<Data>(dataId, ZcDb::kForRead, true)->isErased());
    EXPECT_FALSE(ZcDbObjectPointer<TqDbGeologySectionView>(view, ZcDb::kForRead, true)->isErased());
    EXPECT_EQ(ZcDbObjectPointer<Line>(id, ZcDb::kForRead)->geologyExtendedDataId(), dataId);

    // Data erased on their own leave the site; the line keeps its link.
    ZcDbObjectPointer<Data>(dataId, ZcDb::kForWrite)->erase(true);
    // The line's id can therefore lead to an erased object, and whoever follows it has to allow
    // for that.
    EXPECT_EQ(ZcDbObjectPointer<Line>(id, ZcDb::kForRead)->geologyExtendedDataId(), dataId);
    ZcDbObjectIdArray data;
    ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForRead)->extendedDataObjectIdArray(data);
    EXPECT_TRUE(data.isEmpty());
}

TEST_F(GeologySampleLine, ItsExtendedDataAnswerAlongTheLine) {
    // A line of length 50 (40 and 30 across), so stations come out round: (16, 12) is 0.4 of the
    // way, station 20, and station 25 is the midpoint (20, 15).
    const ZcDbObjectId b1 = addBorehole(0, 0), b2 = addBorehole(40, 30);
    const ZcDbObjectId id = addLine({b1, b2});
    const ZcDbObjectId view = tqtest::addToModelSpace(db(), new TqDbGeologySectionView());
    ZcDbObjectPointer<Line>(id, ZcDb::kForWrite)->viewAppend(view);
    const ZcDbObjectId dataId =
        ZcDbObjectPointer<Line>(id, ZcDb::kForRead)->geologyExtendedDataId();
    ZcDbObjectPointer<Data> data(dataId, ZcDb::kForRead);
    EXPECT_EQ(data->sampleObjectType(), Data::kSampleObjectGeologySampleLine);
    EXPECT_DOUBLE_EQ(data->boreholeStation(1), 50.0);
    const ZcGePoint2d so = data->stationOffset(ZcGePoint2d(16, 12));
    EXPECT_NEAR(so.x, 20.0, 1e-9);
    EXPECT_NEAR(so.y, 0.0, 1e-9);
    EXPECT_TRUE(data->pointLocation(25.0, 0.0).isEqualTo(ZcGePoint2d(20, 15)));
    ZcArray<ZcDbObjectId> views;
    // The array starts with a foreign id to show that the call replaces the contents rather than
    // adding to them.
    views.append(b1);
    EXPECT_EQ(data->sampleObjectViewArray(views), 1);
    EXPECT_EQ(views, ZcArray<ZcDbObjectId>({view}));
}

TEST_F(GeologySampleLine, ABoreholeMeetsTheSurfaceTheOutsideFunctionGivesAlongTheLine) {
    const ZcDbObjectId id = addLine({addBorehole(0, 0), addBorehole(40, 30)});
    const ZcDbObjectId dataId =
        ZcDbObjectPointer<Line>(id, ZcDb::kForRead)->geologyExtendedDataId();
    ZcDbObjectPointer<Data> data(dataId, ZcDb::kForWrite);
    // No surface: no ground line, the borehole's own elevation.
    EXPECT_DOUBLE_EQ(data->boreholeElevation(1, 0), 100.0);
    data->setSurfaceName(L"Рельеф");
    // A surface without the outside function: still its own elevation.
    EXPECT_DOUBLE_EQ(data->boreholeElevation(1, 0), 100.0);
    // The profile holds pairs of station and elevation, falling from 90 at station 0 to 80 at
    // station 100. Borehole 1 stands at station 50, halfway, and gets 85; borehole 0 at station 0
    // gets 90.
    tqgoSetGeologyGetSampleLineProfileBySurfaceFunc(
        [](const TqDbGeologyExtendedData*, ZcArray<ZcGePoint2d>& profile) {
            profile.append(ZcGePoint2d(0, 90));
            profile.append(ZcGePoint2d(100, 80));
            return 1;
        });
    EXPECT_NEAR(data->boreholeElevation(1, 0), 85.0, 1e-9);
    EXPECT_NEAR(data->boreholeElevation(0, 0), 90.0, 1e-9);
    // With 1 as the second argument the borehole's own elevation is returned even though a surface
    // is there.
    EXPECT_DOUBLE_EQ(data->boreholeElevation(1, 1), 100.0);
    // The function is set for the whole process, so it is taken out again lest later tests meet
    // this profile.
    tqgoSetGeologyGetSampleLineProfileBySurfaceFunc(nullptr);
}

}  // namespace
