#include "tqsectionobjects/tqdbsampleline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqsectionobjects/tqrssamplepoint.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

constexpr double kLineTol = 1e-9;
constexpr double kHalfPi = 1.5707963267948966;

void expectNearPoint(const ZcGePoint2d& got, const ZcGePoint2d& want) {
    EXPECT_NEAR(got.x, want.x, kLineTol);
    EXPECT_NEAR(got.y, want.y, kLineTol);
}

using SampleLines = sctest::AlignmentSections;

using Line = ZcDbObjectPointer<TqDbSampleLine>;

TEST_F(SampleLines, ANewLineHasTheDefaults) {
    TqDbSampleLine line;
    EXPECT_EQ(line.sampleLineNumber(), -1);
    EXPECT_FALSE(line.isValid());
    EXPECT_EQ(line.type(), TqSc::kSampleLineByStation);
    EXPECT_EQ(line.station(), -1e20);
    EXPECT_EQ(line.coordinate(), ZcGePoint2d(-1e20, -1e20));
    EXPECT_FALSE(line.isDynamicName());
    EXPECT_EQ(line.geometryType(), TqSc::kSampleGeometryWidth);
    EXPECT_DOUBLE_EQ(line.crossAngle(), kHalfPi);
    EXPECT_DOUBLE_EQ(line.leftWidth(), 30.0);
    EXPECT_DOUBLE_EQ(line.rightWidth(), 30.0);
    EXPECT_EQ(line.lastNumber(), 1);
    EXPECT_TRUE(line.name().IsEmpty());
    EXPECT_EQ(line.objectTypeName(), CString(L"Линия сечения"));
    EXPECT_EQ(line.projectionSet().ownerDbObject(), &line);
}

TEST_F(SampleLines, ADefaultLineRebuiltIsInvalidWithoutPoints) {
    const ZcDbObjectId id = addLine(-1e20);
    Line line(id, ZcDb::kForWrite);
    line->updateLine();
    EXPECT_FALSE(line->isValid());
    EXPECT_TRUE(line->linePoints().isEmpty());
    // What an invalid line answers.
    EXPECT_EQ(line->startPoint(), ZcGePoint2d(0, 0));
    EXPECT_EQ(line->endPoint(), ZcGePoint2d(0, 0));
    EXPECT_EQ(line->startDirection(), ZcGeVector2d::kXAxis);
    EXPECT_EQ(line->middleDirection(), ZcGeVector2d::kXAxis);
    EXPECT_EQ(line->endDirection(), ZcGeVector2d::kXAxis);
    EXPECT_EQ(line->leftOffset(), 0.0);
    EXPECT_EQ(line->rightOffset(), 0.0);
    EXPECT_EQ(line->width(), 0.0);
    ZcGePoint2dArray points({{1, 1}});
    EXPECT_FALSE(line->getSampleLineForSection(points));
    EXPECT_EQ(points.length(), 1);
    ZcDbVoidPtrArray models;
    EXPECT_FALSE(line->model2d(models));
    EXPECT_TRUE(models.isEmpty());
}

TEST_F(SampleLines, ByPointsTheOffsetsSortAndTheEndsReachEveryPoint) {
    struct Case {
        std::vector<double> offsets;
        std::vector<int> numbers;  // of the points in their final order
        double left, right;        // distances of the ends from the station point
    };
    const Case cases[] = {
        {{-5, 12, -20}, {3, 1, 2}, 20, 12},
        {{3, 8}, {1, 2}, 0, 8},
        // Not stable: the second 3 ends before the first.
        {{3, 3, 1}, {3, 2, 1}, 0, 3},
        {{-4, -2}, {1, 2}, 4, 0},
    };
    for (const Case& c : cases) {
        const ZcDbObjectId id =
            addLine(50, [](TqDbSampleLine& l) { l.setGeometryPoints(kHalfPi); });
        Line line(id, ZcDb::kForWrite);
        for (double offset : c.offsets) line->samplePointAppend(offset, 100.0);
        ASSERT_TRUE(line->isValid());
        ASSERT_EQ(line->countSamplePoint(), static_cast<int>(c.offsets.size()));
        for (int i = 0; i < line->countSamplePoint(); ++i) {
            EXPECT_EQ(line->samplePointAt(i)->number(), c.numbers[i]) << i;
            EXPECT_TRUE(line->samplePointAt(i)->isValid());
            // Offsets lie right of the alignment: station point - offset * left.
            expectNearPoint(line->samplePointAt(i)->coordinate(),
                            ZcGePoint2d(50, -line->samplePointAt(i)->offset()));
        }
        ASSERT_EQ(line->linePoints().length(), 2);
        expectNearPoint(line->linePoints()[0], ZcGePoint2d(50, c.left));
        expectNearPoint(line->linePoints()[1], ZcGePoint2d(50, -c.right));
        EXPECT_EQ(line->lastNumber(), static_cast<int>(c.offsets.size()) + 1);
    }
}

TEST_F(SampleLines, APlanPointOnASkewLineGetsTheAlignmentOffsetOfItsFoot) {
    const double angle = kHalfPi / 2;  // the line runs up and right at 45 degrees
    const ZcDbObjectId id = addLine(100, [&](TqDbSampleLine& l) { l.setGeometryPoints(angle); });
    Line line(id, ZcDb::kForWrite);
    // Its foot on the line through (100, 0) along (1, 1)/√2 is (105, 5): 5 left.
    TqRsSamplePoint* point = line->samplePointAppend(ZcGePoint2d(110, 0), 90.0);
    ASSERT_TRUE(line->isValid());
    EXPECT_NEAR(point->offset(), -5.0, kLineTol);
    expectNearPoint(point->coordinate(), ZcGePoint2d(110, 0));
    ASSERT_EQ(line->linePoints().length(), 2);
    expectNearPoint(line->linePoints()[0],
                    ZcGePoint2d(100 + 5 * std::sqrt(0.5), 5 * std::sqrt(0.5)));
    expectNearPoint(line->linePoints()[1], ZcGePoint2d(100, 0));
}

TEST_F(SampleLines, APlanPointWhoseFootTheAlignmentDoesNotReachIsLeftOut) {
    // Skew lines near either end of the alignment (0 to 200): the foot of
    // the plan point on the line lies past the end, the point given by
    // offset 3 (right) or -3 (left) is on it.
    const struct {
        double station, angle;
        ZcGePoint2d beyond;
        double offset;
    } cases[] = {
        {195, kHalfPi / 2, ZcGePoint2d(215, 0), -3},   // foot (205, 10)
        {195, kHalfPi / 2, ZcGePoint2d(215, 0), 3},    //
        {5, 3 * kHalfPi / 2, ZcGePoint2d(-15, 0), 3},  // foot (-5, 10)
    };
    for (const auto& c : cases) {
        const ZcDbObjectId id =
            addLine(c.station, [&](TqDbSampleLine& l) { l.setGeometryPoints(c.angle); });
        Line line(id, ZcDb::kForWrite);
        TqRsSamplePoint* beyond = line->samplePointAppend(c.beyond, 90.0);
        TqRsSamplePoint* placed = line->samplePointAppend(c.offset, 90.0);
        ASSERT_TRUE(line->isValid()) << c.station;
        EXPECT_FALSE(beyond->isValid()) << c.station;
        EXPECT_TRUE(placed->isValid()) << c.station;
        EXPECT_GT(beyond->offset(), -1e19) << c.station;
        expectNearPoint(beyond->coordinate(), c.beyond);
        // The line runs from the station point to the placed point only.
        const ZcGePoint2d station(c.station, 0);
        const ZcGeVector2d d = ZcGeVector2d(1, 0).rotateBy(c.angle);
        ASSERT_EQ(line->linePoints().length(), 2);
        expectNearPoint(line->linePoints()[0], station + d * std::max(0.0, -c.offset));
        expectNearPoint(line->linePoints()[1], station - d * std::max(0.0, c.offset));
        ZcDbExtents extents;
        ASSERT_EQ(line->getGeomExtents(extents), Zcad::eOk);
        EXPECT_LT(extents.minPoint().distanceTo(extents.maxPoint()), 10.0) << c.station;
        // Without the placed point the line is the station point alone.
        line->samplePointRemoveAt(line->samplePointAt(0) == placed ? 0 : 1);
        ASSERT_EQ(line->linePoints().length(), 2);
        expectNearPoint(line->linePoints()[0], station);
        expectNearPoint(line->linePoints()[1], station);
    }
}

TEST_F(SampleLines, ByWidthsTheLeftIsStoredNegativeAndTheLineIsTheirSum) {
    const ZcDbObjectId id =
        addLine(40, [](TqDbSampleLine& l) { l.setGeometryWidth(kHalfPi, 10, -4); });
    Line line(id, ZcDb::kForWrite);
    EXPECT_DOUBLE_EQ(line->leftWidth(), -10.0);
    EXPECT_DOUBLE_EQ(line->rightWidth(), 4.0);
    line->updateLine();
    ASSERT_TRUE(line->isValid());
    ASSERT_EQ(line->linePoints().length(), 2);
    expectNearPoint(line->linePoints()[0], ZcGePoint2d(40, 10));
    expectNearPoint(line->linePoints()[1], ZcGePoint2d(40, -4));
    EXPECT_NEAR(line->linePoints()[0].distanceTo(line->linePoints()[1]), 14.0, kLineTol);
    // Its geometry along the line.
    EXPECT_NEAR(line->leftOffset(), -10.0, kLineTol);
    EXPECT_NEAR(line->rightOffset(), 4.0, kLineTol);
    EXPECT_NEAR(line->width(), 14.0, kLineTol);
    expectNearPoint(line->pointLocation(-10), line->startPoint());
    EXPECT_NEAR(line->pointOffset(line->endPoint()), 4.0, kLineTol);
    const ZcGeVector2d down = line->middleDirection();
    EXPECT_NEAR(down.x, 0.0, kLineTol);
    EXPECT_NEAR(down.y, -1.0, kLineTol);
    double offset = 0.0;
    EXPECT_TRUE(line->getProjection(ZcGePoint3d(43, 2, 7), offset));
    EXPECT_NEAR(offset, -2.0, kLineTol);
    // Beyond the line's ends nothing projects.
    EXPECT_FALSE(line->getProjection(ZcGePoint3d(40, 30, 0), offset));
    EXPECT_EQ(offset, -1e20);
    ZcGePoint3dArray points3d;
    ASSERT_TRUE(line->getSampleLineForSection(points3d));
    EXPECT_EQ(points3d[1], ZcGePoint3d(line->endPoint().x, line->endPoint().y, 0));
    ZcDbVoidPtrArray models;
    ASSERT_TRUE(line->model2d(models));
    ASSERT_EQ(models.length(), 1);
    auto* model = static_cast<ZcDbPolyline*>(models[0]);
    EXPECT_EQ(model->numVerts(), 2u);
    delete model;
}

TEST_F(SampleLines, ByCoordinateTheStationFollowsAndAPointBesideIsInvalid) {
    const ZcDbObjectId id = addLine(-1e20, [](TqDbSampleLine& l) {
        l.setType(TqSc::kSampleLineByCoordinate);
        l.setCoordinate(ZcGePoint2d(75, 3));
    });
    Line line(id, ZcDb::kForWrite);
    line->updateLine();
    EXPECT_TRUE(line->isValid());
    EXPECT_NEAR(line->station(), 75.0, kLineTol);
    line->setCoordinate(ZcGePoint2d(250, 0));
    line->updateLine();
    EXPECT_FALSE(line->isValid());
    EXPECT_TRUE(line->linePoints().isEmpty());
}

TEST_F(SampleLines, ByPolylineTheLineIsTheUsersPolyline) {
    const ZcGePoint2dArray points({{10, 5}, {12, 0}, {11, -6}});
    const ZcDbObjectId id = addLine(12, [&](TqDbSampleLine& l) { l.setGeometryPolyline(points); });
    Line line(id, ZcDb::kForWrite);
    line->updateLine();
    EXPECT_EQ(line->linePoints(), points);
    EXPECT_EQ(line->polyline().fitPoints(), points);
    EXPECT_EQ(line->mirror().numVerts(), 3u);
}

TEST_F(SampleLines, ADynamicNameTakenByAnotherLineInOtherCaseGetsANumber) {
    const ZcDbObjectId other = addLine(10, [](TqDbSampleLine& l) { l.setName(L"ось 1 - 7"); });
    const ZcDbObjectId id = addLine(20, [](TqDbSampleLine& l) {
        l.setSampleLineNumber(7);
        l.setIsDynamicName(true);
        l.setNameContent(L"<[Название трассы]> - <[Следующий счетчик]>");
    });
    {
        Line line(id, ZcDb::kForWrite);
        line->updateLine();
        EXPECT_EQ(line->name(), CString(L"Ось 1 - 7 (1)"));
    }
    {
        Line first(other, ZcDb::kForWrite);
        first->setName(L"Другая");
    }
    Line line(id, ZcDb::kForWrite);
    line->updateLine();
    EXPECT_EQ(line->name(), CString(L"Ось 1 - 7"));
    // Its own name does not count as taken.
    line->updateLine();
    EXPECT_EQ(line->name(), CString(L"Ось 1 - 7"));
}

TEST_F(SampleLines, WithoutItsContainerALineIsNotRebuiltAndKeepsWhatItHas) {
    auto* loose = new TqDbSampleLine();
    loose->setStation(30);
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), loose);
    Line line(id, ZcDb::kForWrite);
    EXPECT_EQ(line->samplePointAppend(2.0, 1.0)->number(), 1);
    EXPECT_FALSE(line->isValid());
    EXPECT_EQ(line->coordinate(), ZcGePoint2d(-1e20, -1e20));
    EXPECT_EQ(line->alignment(ZcDb::kForRead), nullptr);
    EXPECT_TRUE(line->alignmentId().isNull());
}

TEST_F(SampleLines, IndexesOutsideThePointListAreRefused) {
    const ZcDbObjectId id = addLine(60, [](TqDbSampleLine& l) { l.setGeometryPoints(kHalfPi); });
    Line line(id, ZcDb::kForWrite);
    line->samplePointAppend(1.0, 0.0);
    EXPECT_EQ(line->samplePointAt(1), nullptr);
    EXPECT_EQ(line->samplePointAt(-1), nullptr);
    EXPECT_FALSE(line->samplePointRemoveAt(3));
    EXPECT_EQ(line->countSamplePoint(), 1);
    EXPECT_TRUE(line->samplePointRemoveAt(0));
    EXPECT_EQ(line->countSamplePoint(), 0);
    // Numbers are not given back.
    EXPECT_EQ(line->samplePointAppend(1.0, 0.0)->number(), 2);
    // Removing all leaves the line as it was until the next rebuild.
    const ZcGePoint2dArray before = line->linePoints();
    line->samplePointRemoveAll();
    EXPECT_EQ(line->linePoints(), before);
}

TEST_F(SampleLines, AMoveTakesOnlyTheMirror) {
    const ZcDbObjectId id = addLine(40);
    Line line(id, ZcDb::kForWrite);
    line->updateLine();
    const ZcGePoint2dArray before = line->linePoints();
    ASSERT_EQ(line->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(5, 0, 0))), Zcad::eOk);
    EXPECT_EQ(line->linePoints(), before);
    EXPECT_EQ(line->coordinate(), ZcGePoint2d(40, 0));
    ZcGePoint2d moved;
    ASSERT_EQ(line->mirror().getPointAt(0, moved), Zcad::eOk);
    expectNearPoint(moved, before[0] + ZcGeVector2d(5, 0));
    ZcDbExtents extents;
    ASSERT_EQ(line->getGeomExtents(extents), Zcad::eOk);
    EXPECT_NEAR(extents.minPoint().x, 45.0, kLineTol);
}

TEST_F(SampleLines, ACopyHasItsOwnPointsAndProjectionSet) {
    const ZcDbObjectId id = addLine(70, [](TqDbSampleLine& l) {
        l.setGeometryPoints(kHalfPi);
        l.setSampleLineNumber(4);
        l.setName(L"Л-4");
    });
    Line line(id, ZcDb::kForWrite);
    line->samplePointAppend(-3.0, 1.0);
    std::unique_ptr<TqDbSampleLine> copy(line->clone());
    EXPECT_EQ(copy->sampleLineNumber(), 4);
    EXPECT_EQ(copy->name(), CString(L"Л-4"));
    EXPECT_EQ(copy->linePoints(), line->linePoints());
    ASSERT_EQ(copy->countSamplePoint(), 1);
    EXPECT_NE(copy->samplePointAt(0), line->samplePointAt(0));
    EXPECT_EQ(copy->samplePointAt(0)->ownerDbObject(), copy.get());
    EXPECT_EQ(copy->projectionSet().ownerDbObject(), copy.get());
    EXPECT_EQ(copy->mirror().numVerts(), 2u);
    EXPECT_EQ(copy->sectionsId(), sectionsId);
}

// ---- Filing.

TEST_F(SampleLines, FilingWritesTheTwentyThreeItemsInOrder) {
    const ZcDbObjectId id = addLine(80, [](TqDbSampleLine& l) { l.setGeometryPoints(kHalfPi); });
    Line line(id, ZcDb::kForWrite);
    line->samplePointAppend(2.0, 1.0);
    line->setNameContent(L"ПК - <[Пикет линии сечения]>");
    ZcDbRecordingFiler base, filer;
    line->TqDbStyleEntity::dwgOutFields(&base);
    ASSERT_EQ(line->dwgOutFields(&filer), Zcad::eOk);
    using Tag = ZcDbDwgFiler::Tag;
    std::vector<Tag> tags;
    for (std::size_t i = base.items().size(); i < filer.items().size(); ++i)
        tags.push_back(filer.items()[i].tag);
    // The version, then number to next point number (the two point arrays
    // as a count and points).
    const std::vector<Tag> head = {
        Tag::kInt32, Tag::kInt32,  Tag::kBool,    Tag::kInt8,    Tag::kDouble, Tag::kPoint2d,
        Tag::kBool,  Tag::kString, Tag::kInt8,    Tag::kDouble,  Tag::kDouble, Tag::kDouble,
        Tag::kInt32, Tag::kInt32,  Tag::kPoint2d, Tag::kPoint2d, Tag::kInt32};
    ASSERT_GT(tags.size(), head.size());
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(tags[i], head[i]) << i;
    // One sample point (13 items with its version), then views, label
    // style, design section, volumes, geology, container, sections and the
    // projection set's version and count.
    const std::vector<Tag> tail = {Tag::kInt32, Tag::kHardPointerId, Tag::kHardPointerId,
                                   Tag::kInt32, Tag::kHardPointerId, Tag::kHardPointerId,
                                   Tag::kInt32, Tag::kInt32,         Tag::kInt32};
    ASSERT_EQ(tags.size(), head.size() + 1 + 13 + tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        EXPECT_EQ(tags[head.size() + 14 + i], tail[i]) << i;

    ZcDbDwgFiler stream;
    line->dwgOutFields(&stream);
    stream.rewind();
    TqDbSampleLine back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.station(), 80.0);
    EXPECT_EQ(back.nameContent(), line->nameContent());
    EXPECT_EQ(back.linePoints(), line->linePoints());
    EXPECT_EQ(back.mirror().numVerts(), 2u);
    ASSERT_EQ(back.countSamplePoint(), 1);
    EXPECT_EQ(back.samplePointAt(0)->offset(), 2.0);
    EXPECT_EQ(back.samplePointAt(0)->ownerDbObject(), &back);
    EXPECT_EQ(back.sectionsId(), sectionsId);
    EXPECT_EQ(back.lastNumber(), 2);
}

// Writes a record of an older version by hand: the fields 1 to 5, then
// what `rest` adds.
template <class Rest>
ZcDbDwgFiler olderLine(std::uint32_t version, Rest&& rest) {
    TqDbSampleLine source;
    ZcDbDwgFiler stream;
    source.TqDbStyleEntity::dwgOutFields(&stream);
    stream.writeUInt32(version);
    rest(stream);
    stream.rewind();
    return stream;
}

void writeHead(ZcDbDwgFiler& f, bool withName) {
    f.writeInt32(9);
    f.writeBool(true);
    f.writeUInt8(0);
    f.writeDouble(33.0);
    f.writePoint2d(ZcGePoint2d(33, 0));
    if (withName) {
        f.writeBool(true);
        f.writeString(L"T");
    }
    f.writeUInt8(1);
    f.writeDouble(kHalfPi);
    f.writeDouble(-7.0);
    f.writeDouble(8.0);
    f.writeInt32(0);  // user polyline
    f.writeInt32(2);  // line points
    f.writePoint2d(ZcGePoint2d(33, 7));
    f.writePoint2d(ZcGePoint2d(33, -8));
}

ZcDbObjectId rawId(std::int64_t raw) {
    ZcDbObjectId id;
    id.setFromOldId(raw);
    return id;
}

TEST_F(SampleLines, VersionFiveReadsExactlyItsFields) {
    ZcDbDwgFiler stream = olderLine(5, [](ZcDbDwgFiler& f) {
        writeHead(f, false);
        f.writeInt32(5);  // next point number
        f.writeInt32(0);  // sample points
        f.writeInt32(1);  // views
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x41)));
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x42)));  // label style
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x43)));  // design section
        f.writeInt32(0);                                       // volumes
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x44)));  // geology
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x45)));  // container
        f.writeInt32(1);                                       // sections
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x46)));
        f.writeUInt32(1);  // projection set
        f.writeInt32(0);
    });
    TqDbSampleLine back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(stream.bytesLeft(), 0u);
    EXPECT_EQ(back.sampleLineNumber(), 9);
    EXPECT_TRUE(back.isValid());
    EXPECT_FALSE(back.isDynamicName());
    EXPECT_DOUBLE_EQ(back.leftWidth(), -7.0);
    EXPECT_EQ(back.lastNumber(), 5);
    EXPECT_EQ(back.viewAt(0), rawId(0x41));
    EXPECT_EQ(back.redSectionId(), rawId(0x43));
    EXPECT_EQ(back.sectionsId(), rawId(0x45));
    EXPECT_EQ(back.sectionAt(0), rawId(0x46));
    EXPECT_EQ(back.mirror().numVerts(), 2u);
}

TEST_F(SampleLines, VersionTwoReadsItsNextNumberAsAFlag) {
    ZcDbDwgFiler stream = olderLine(2, [](ZcDbDwgFiler& f) {
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x50)));  // dropped
        writeHead(f, false);
        f.writeBool(true);                                     // next point number
        f.writeInt32(0);                                       // sample points
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x51)));  // its cross section
        f.writeInt32(0);                                       // views
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x52)));  // label style
        f.writeHardPointerId(ZcDbHardPointerId(rawId(0x53)));  // design section
    });
    TqDbSampleLine back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(stream.bytesLeft(), 0u);
    EXPECT_EQ(back.lastNumber(), 1);
    ASSERT_EQ(back.sectionCount(), 1);
    EXPECT_EQ(back.sectionAt(0), rawId(0x51));
    EXPECT_EQ(back.labelStyleId(), rawId(0x52));
    EXPECT_EQ(back.redSectionId(), rawId(0x53));
    EXPECT_TRUE(back.sectionsId().isNull());
}

TEST_F(SampleLines, ANewerVersionAndADamagedCountAreRefused) {
    ZcDbDwgFiler newer = olderLine(7, [](ZcDbDwgFiler& f) { writeHead(f, true); });
    TqDbSampleLine back;
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    EXPECT_EQ(back.station(), -1e20);
    // A count of sample points far beyond the bytes left ends the read.
    ZcDbDwgFiler damaged = olderLine(6, [](ZcDbDwgFiler& f) {
        writeHead(f, true);
        f.writeInt32(3);
        f.writeInt32(1000000000);
    });
    TqDbSampleLine other;
    EXPECT_NE(other.dwgInFields(&damaged), Zcad::eOk);
    EXPECT_LE(other.countSamplePoint(), 1);
}

// ---- The container's lines.

TEST_F(SampleLines, TheContainerSortsItsLinesByStationKeepingEqualOnesInOrder) {
    // The module's reactor sorts the list whenever a line changes; here the
    // list keeps the order the lines came in, so that the sort shows.
    TqScSwitchOff unsorted(TqSc::kSwitchLine);
    const ZcDbObjectId a = addLine(50), b = addLine(10), c = addLine(50), d = addLine(5);
    ZcDbObjectId stray;
    stray.setFromOldId(0x7777);
    {
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
        container->lineAppend(stray);
        // The stray id stands last; it cannot be opened and keeps its place.
        // The two lines at 50 stay in the order they came in.
        ZcDbObjectIdArray ids;
        container->lineGetObjectIdArray(ids, true);
        EXPECT_EQ(ids, ZcDbObjectIdArray({d, b, a, c, stray}));
        container->lineGetObjectIdArray(ids, false);
        EXPECT_EQ(ids, ZcDbObjectIdArray({a, b, c, d, stray}));
    }
    {
        Line moved(a, ZcDb::kForWrite);
        moved->setStation(1);
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
        container->sortLines(moved.object());
        ZcDbObjectIdArray ids;
        container->lineGetObjectIdArray(ids, false);
        EXPECT_EQ(ids, ZcDbObjectIdArray({a, d, b, c, stray}));
    }
    ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
    ZcArray<CString> names;
    ZcDbObjectIdArray ids;
    ZcArray<double> stations;
    container->lineGetDataArray(names, true, &ids, &stations);
    EXPECT_EQ(ids, ZcDbObjectIdArray({a, d, b, c}));
    EXPECT_EQ(stations, ZcArray<double>({1, 5, 10, 50}));
}

TEST_F(SampleLines, TwoLinesAtTheSameStationKeepTheirOrder) {
    TqScSwitchOff unsorted(TqSc::kSwitchLine);
    const ZcDbObjectId a = addLine(30), b = addLine(30), c = addLine(20);
    ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
    ZcDbObjectIdArray ids;
    container->lineGetObjectIdArray(ids, true);
    EXPECT_EQ(ids, ZcDbObjectIdArray({c, a, b}));
    container->close();
    ZcDbObjectPointer<TqDbSections> pair(sectionsId, ZcDb::kForWrite);
    pair->lineRemove(c);
    pair->lineGetObjectIdArray(ids, true);
    EXPECT_EQ(ids, ZcDbObjectIdArray({a, b}));
}

// The list as a stable sort by station leaves it: what the container keeps
// after each change, lines of equal stations in the order they stood. Ids
// that do not open keep their places.
ZcDbObjectIdArray stableByStation(const ZcDbObjectIdArray& list) {
    std::vector<std::pair<double, ZcDbObjectId>> keyed;
    std::vector<int> places;
    for (int i = 0; i < list.length(); ++i) {
        Line line(list[i], ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        keyed.emplace_back(line->station(), list[i]);
        places.push_back(i);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ZcDbObjectIdArray sorted = list;
    for (std::size_t k = 0; k < places.size(); ++k) sorted[places[k]] = keyed[k].second;
    return sorted;
}

// "handle@station" of each line, for a readable failure.
std::vector<std::string> describe(const ZcDbObjectIdArray& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.length(); ++i) {
        Line line(list[i], ZcDb::kForRead);
        lines.push_back(std::to_string(list[i].raw() & 0xffff) + "@" +
                        (line.openStatus() == Zcad::eOk ? std::to_string(line->station()) : "?"));
    }
    return lines;
}

// A container gives its lines in one order, however it is asked: the copy
// sorted on request, the list sortLines keeps and the group of all lines
// all hold equal stations in the order the lines stood (C, A, B for A and B
// at 50 and C at 30), on random lists of few stations with ids that do not
// open among them.
TEST_F(SampleLines, EqualStationsComeInOneOrderHoweverTheListIsAsked) {
    auto* group = new TqDbSampleGroup();
    group->setType(TqSc::kGroupAllLines);
    group->setSectionsId(sectionsId);
    const ZcDbObjectId groupId = tqtest::addToModelSpace(db(), group);
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->groupAppend(groupId, false);
    std::mt19937 random(2608);
    ZcDbObjectIdArray made;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // The lines of the round, in the order they are listed; the list
        // left as it came, so that each way of asking sorts it.
        TqScSwitchOff unsorted(TqSc::kSwitchLine);
        {
            ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
            container->lineRemoveAll();
        }
        ZcDbObjectIdArray listed;
        const std::vector<double> stations =
            round == 0 ? std::vector<double>{50, 50, 30} : std::vector<double>{};
        const int count = round == 0 ? 3 : 2 + static_cast<int>(random() % 12);
        for (int k = 0; k < count; ++k) {
            if (round > 0 && random() % 8 == 0) {
                ZcDbObjectId stray;
                stray.setFromOldId(0x7000 + k);
                ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(stray);
                listed.append(stray);
                continue;
            }
            const double station = round == 0 ? stations[static_cast<std::size_t>(k)]
                                              : 10.0 * static_cast<double>(random() % 4);
            listed.append(addLine(station));
        }
        const ZcDbObjectIdArray expected = stableByStation(listed);
        if (round == 0) EXPECT_EQ(expected, ZcDbObjectIdArray({listed[2], listed[0], listed[1]}));
        ZcDbObjectIdArray copy, kept, members;
        {
            ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
            ASSERT_EQ(container.openStatus(), Zcad::eOk);
            container->lineGetObjectIdArray(copy, true);
        }
        ASSERT_EQ(describe(copy), describe(expected));
        {
            ZcDbObjectPointer<TqDbSampleGroup> all(groupId, ZcDb::kForWrite);
            ASSERT_TRUE(all->updateGroup(nullptr, nullptr, false));
            all->lineGetObjectIdArray(members, false);
        }
        {
            ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
            container->sortLines();
            container->lineGetObjectIdArray(kept, false);
            // Asked again once in order, the copy is the list.
            container->lineGetObjectIdArray(copy, true);
        }
        ASSERT_EQ(describe(kept), describe(expected));
        ASSERT_EQ(describe(copy), describe(expected));
        // The group lists the lines that open, in the same order.
        ZcDbObjectIdArray opened;
        for (const ZcDbObjectId& id : expected)
            if (Line(id, ZcDb::kForRead).openStatus() == Zcad::eOk) opened.append(id);
        ZcDbObjectIdArray membersOpened;
        for (const ZcDbObjectId& id : members)
            if (Line(id, ZcDb::kForRead).openStatus() == Zcad::eOk) membersOpened.append(id);
        ASSERT_EQ(describe(membersOpened), describe(opened));
    }
}

// Lines made, moved, erased and brought back at random over a few stations:
// after each change the container's list is the one before in ascending
// station with lines of equal stations in the order they stood, and the
// group of all lines lists the same. The exchanges would turn a run of equal
// stations round whenever a line passed it moving down. A line erased leaves
// the list and one brought back joins its end, both without a sort: the
// next change puts the list in order.
TEST_F(SampleLines, AChangeOfOneLineMovesThatLineAloneAndKeepsEqualStationsInOrder) {
    auto* group = new TqDbSampleGroup();
    group->setType(TqSc::kGroupAllLines);
    group->setSectionsId(sectionsId);
    const ZcDbObjectId groupId = tqtest::addToModelSpace(db(), group);
    ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->groupAppend(groupId, false);
    auto listed = [&] {
        ZcDbObjectIdArray ids;
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
            ->lineGetObjectIdArray(ids, false);
        return ids;
    };
    std::mt19937 random(4207);
    auto station = [&] { return 20.0 * static_cast<double>(random() % 6); };
    std::vector<ZcDbObjectId> erased;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        ZcDbObjectIdArray before = listed();
        const unsigned what = before.length() < 4 ? 0 : random() % 8;
        if (what < 2) {
            const ZcDbObjectId id = addLine(station());
            before.append(id);
        } else if (what < 6) {
            Line line(before[static_cast<int>(random() % before.length())], ZcDb::kForWrite);
            line->setStation(station());
        } else {
            // A line erased leaves the list, one brought back joins its end.
            if (what < 7) {
                const ZcDbObjectId id = before[static_cast<int>(random() % before.length())];
                Line(id, ZcDb::kForWrite)->erase();
                before.remove(id);
                erased.push_back(id);
            } else if (!erased.empty()) {
                Line(erased.back(), ZcDb::kForWrite, true)->erase(false);
                before.append(erased.back());
                erased.pop_back();
            }
            ASSERT_EQ(describe(listed()), describe(before));
            continue;
        }
        const ZcDbObjectIdArray now = listed();
        ASSERT_EQ(describe(now), describe(stableByStation(before))) << "change " << what;
        ZcDbObjectIdArray members;
        ZcDbObjectPointer<TqDbSampleGroup>(groupId, ZcDb::kForRead)
            ->lineGetObjectIdArray(members, false);
        ASSERT_EQ(describe(members), describe(now));
    }
}

// The ways another command comes to hold a line open for write: opened so,
// opened for read and upgraded, or opened for notify and upgraded from it.
struct HoldingWay {
    const char* how;
    Zcad::ErrorStatus (*hold)(ZcDbObjectPointer<TqDbSampleLine>& line, ZcDbObjectId id);
};
constexpr HoldingWay kHoldingWays[] = {
    {"opened for write", [](ZcDbObjectPointer<TqDbSampleLine>& line,
                            ZcDbObjectId id) { return line.open(id, ZcDb::kForWrite); }},
    {"upgraded from read",
     [](ZcDbObjectPointer<TqDbSampleLine>& line, ZcDbObjectId id) {
         const Zcad::ErrorStatus es = line.open(id, ZcDb::kForRead);
         return es != Zcad::eOk ? es : line->upgradeOpen();
     }},
    {"upgraded from notify",
     [](ZcDbObjectPointer<TqDbSampleLine>& line, ZcDbObjectId id) {
         const Zcad::ErrorStatus es = line.open(id, ZcDb::kForNotify);
         bool wasWritable = true;
         return es != Zcad::eOk ? es : line->upgradeFromNotify(wasWritable);
     }},
};

// A line another command holds open for write, however it came to be held,
// does not open, so it is passed over and keeps its place in every answer,
// whether or not the container read it before; once closed, it counts by its
// station again.
TEST_F(SampleLines, ALineHeldOpenElsewhereKeepsItsPlaceUntilItOpens) {
    const struct {
        const char* what;
        double heldMovesTo;  // the holder's own move of the held line, or none
    } cases[] = {{"unchanged", 30}, {"moved by its holder", 5}};
    for (const HoldingWay& way : kHoldingWays)
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << way.how << ", " << c.what);
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineRemoveAll();
            const ZcDbObjectId a = addLine(10), b = addLine(20), held = addLine(30);
            auto answers = [&] {
                ZcDbObjectIdArray kept, copy;
                ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
                container->lineGetObjectIdArray(kept, false);
                container->lineGetObjectIdArray(copy, true);
                return std::pair{kept, copy};
            };
            // Every line read, in order, before the line is held.
            ASSERT_EQ(describe(answers().second), describe(ZcDbObjectIdArray({a, b, held})));
            {
                Line holder;
                ASSERT_EQ(way.hold(holder, held), Zcad::eOk);
                ASSERT_TRUE(holder->isWriteEnabled());
                if (c.heldMovesTo != 30) holder->setStation(c.heldMovesTo);
                Line(a, ZcDb::kForWrite)->setStation(40);
                const auto [kept, copy] = answers();
                EXPECT_EQ(describe(kept), describe(ZcDbObjectIdArray({b, a, held})));
                EXPECT_EQ(describe(copy), describe(kept));
                ZcArray<CString> names;
                ZcDbObjectIdArray data;
                ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
                    ->lineGetDataArray(names, true, &data);
                EXPECT_EQ(describe(data), describe(ZcDbObjectIdArray({b, a})))
                    << "the data of those that open";
                ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->sortLines();
                EXPECT_EQ(describe(answers().first), describe(kept)) << "sortLines";
            }
            const ZcDbObjectIdArray byStation = c.heldMovesTo < 10
                                                    ? ZcDbObjectIdArray({held, b, a})
                                                    : ZcDbObjectIdArray({b, held, a});
            EXPECT_EQ(describe(answers().second), describe(byStation));
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->sortLines();
            EXPECT_EQ(describe(answers().first), describe(byStation));
        }
}

// ---- Stations however they changed.

// The shared alignment's container with its group of all lines. The module's
// reactor, which sorts the container when a line changes, can be off (outside
// modules turn its switches off around their own updates); the container
// answers by the stations its lines hold all the same.
struct ContainerStations : sctest::AlignmentSections {
    void SetUp() override {
        AlignmentSections::SetUp();
        auto* group = new TqDbSampleGroup();
        group->setType(TqSc::kGroupAllLines);
        group->setSectionsId(sectionsId);
        groupId = tqtest::addToModelSpace(db(), group);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->groupAppend(groupId, false);
    }

    static void setReactor(bool lineSwitch, bool sectionByLineSwitch) {
        tqscSetLineRactorActive(lineSwitch);
        tqscSetSectionByLineRactorActive(sectionByLineSwitch);
    }

    ZcDbObjectIdArray listed() const {
        ZcDbObjectIdArray ids;
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
            ->lineGetObjectIdArray(ids, false);
        return ids;
    }

    // A list of the two lines a at 0 and b at 10, sorted.
    void twoLines(ZcDbObjectId& a, ZcDbObjectId& b) {
        setReactor(true, true);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineRemoveAll();
        b = addLine(10);
        a = addLine(0);
        ASSERT_EQ(listed(), ZcDbObjectIdArray({a, b}));
    }

    // Every answer of the container by station, and the group's, against
    // the stable sort of its list by the stations the lines hold: the
    // sorted copy, the names with their stations (of the lines that open),
    // the group of all lines taken anew (as kept and as it sorts by opening
    // its lines) and, when asked, the list sortLines keeps.
    void expectAnswers(const ZcDbObjectIdArray& expected, bool sortKept) {
        {
            ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
            ZcDbObjectIdArray copy, ids, opening;
            container->lineGetObjectIdArray(copy, true);
            ASSERT_EQ(describe(copy), describe(expected)) << "the sorted copy";
            for (int i = 0; i < expected.length(); ++i)
                if (Line(expected[i], ZcDb::kForRead).openStatus() == Zcad::eOk)
                    opening.append(expected[i]);
            ZcArray<CString> names;
            ZcArray<double> stations;
            container->lineGetDataArray(names, true, &ids, &stations);
            ASSERT_EQ(describe(ids), describe(opening)) << "the data in order";
            ASSERT_EQ(stations.length(), ids.length());
            for (int i = 0; i < ids.length(); ++i)
                ASSERT_EQ(stations[i], Line(ids[i], ZcDb::kForRead)->station()) << i;
        }
        {
            ZcDbObjectPointer<TqDbSampleGroup> group(groupId, ZcDb::kForWrite);
            ASSERT_TRUE(group->updateGroup(nullptr, nullptr, false));
            ZcDbObjectIdArray members;
            group->lineGetObjectIdArray(members, false);
            ASSERT_EQ(describe(members), describe(expected)) << "the group's list";
            group->lineGetObjectIdArray(members, true);
            ASSERT_EQ(describe(members), describe(expected)) << "the group sorting";
        }
        if (!sortKept) return;
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
        container->sortLines();
        ZcDbObjectIdArray kept;
        container->lineGetObjectIdArray(kept, false);
        ASSERT_EQ(describe(kept), describe(expected)) << "the list sortLines keeps";
    }

    ZcDbObjectId groupId;
};

// Each way a line's station changes, with either switch off: line a moved
// from 0 to 20 past b at 10 comes after b in every answer.
TEST_F(ContainerStations, AStationChangedWhileTheReactorIsOffStillCounts) {
    const struct {
        const char* how;
        std::function<void(Line&)> moveTo20;
    } ways[] = {
        {"by its setter", [](Line& line) { line->setStation(20); }},
        {"by its station point",
         [](Line& line) {
             line->setType(TqSc::kSampleLineByCoordinate);
             line->setCoordinate(ZcGePoint2d(20, 0));
             line->updateLine();
         }},
        {"by its grip",
         [](Line& line) {
             ZcDbGripDataPtrArray grips;
             ASSERT_EQ(line->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
             ASSERT_FALSE(grips.isEmpty());
             EXPECT_EQ(line->moveGripPointsAt(ZcDbVoidPtrArray({grips[0]->appData()}),
                                              ZcGeVector3d(20, 0, 0), 0),
                       Zcad::eOk);
             line->gripStatus(ZcDb::kGripsToBeDeleted);
             for (int i = 0; i < grips.length(); ++i) delete grips[i];
         }},
        {"copied from another line",
         [this](Line& line) {
             TqDbSampleLine model;
             model.setSectionsId(sectionsId);
             model.setStation(20);
             EXPECT_EQ(line->copyFrom(model), Zcad::eOk);
         }},
    };
    for (const bool lineSwitch : {false, true})
        for (const auto& way : ways) {
            SCOPED_TRACE(testing::Message()
                         << way.how << (lineSwitch ? ", section-by-line" : ", line") << " off");
            ZcDbObjectId a, b;
            ASSERT_NO_FATAL_FAILURE(twoLines(a, b));
            setReactor(lineSwitch, !lineSwitch);
            {
                Line line(a, ZcDb::kForWrite);
                ASSERT_NO_FATAL_FAILURE(way.moveTo20(line));
                ASSERT_EQ(line->station(), 20.0);
            }
            ASSERT_EQ(listed(), ZcDbObjectIdArray({a, b})) << "the reactor did not sort";
            EXPECT_NO_FATAL_FAILURE(expectAnswers(ZcDbObjectIdArray({b, a}), true));
            setReactor(true, true);
        }
}

// Undo puts a station back behind the reactor (its handler does nothing
// while the drawing undoes): the container answers the station put back.
TEST_F(ContainerStations, AStationPutBackByUndoCounts) {
    for (const bool reactor : {false, true}) {
        SCOPED_TRACE(reactor ? "moved with the reactor on" : "moved with the reactor off");
        ZcDbObjectId a, b;
        ASSERT_NO_FATAL_FAILURE(twoLines(a, b));
        setReactor(reactor, true);
        db()->startUndoGroup(L"move");
        Line(a, ZcDb::kForWrite)->setStation(20);
        db()->endUndoGroup();
        setReactor(true, true);
        ZcDbObjectIdArray copy;
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
            ->lineGetObjectIdArray(copy, true);
        ASSERT_EQ(describe(copy), describe(ZcDbObjectIdArray({b, a})));
        ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
        ASSERT_EQ(Line(a, ZcDb::kForRead)->station(), 0.0);
        ASSERT_NO_FATAL_FAILURE(expectAnswers(stableByStation(listed()), true));
        ASSERT_NO_FATAL_FAILURE(expectAnswers(ZcDbObjectIdArray({a, b}), false));
    }
}

// The lines of the latest changes only are kept: a container asked after
// many more changes of other lines reads its own lines again, the one that
// moved among them.
TEST_F(ContainerStations, AContainerAskedAfterManyOtherChangesStillSeesItsLineMoved) {
    ZcDbObjectId a, b;
    ASSERT_NO_FATAL_FAILURE(twoLines(a, b));
    ASSERT_NO_FATAL_FAILURE(expectAnswers(ZcDbObjectIdArray({a, b}), false));
    setReactor(false, true);
    Line(a, ZcDb::kForWrite)->setStation(20);
    {
        // A line of no container, moved back and forth.
        auto* stray = new TqDbSampleLine();
        const ZcDbObjectId strayId = tqtest::addToModelSpace(db(), stray);
        Line moving(strayId, ZcDb::kForWrite);
        for (int i = 0; i < 100000; ++i) moving->setStation(i % 2);
    }
    setReactor(true, true);
    ASSERT_NO_FATAL_FAILURE(expectAnswers(ZcDbObjectIdArray({b, a}), true));
}

// Random steps over four stations: lines made, removed from the list (and
// later listed again), erased, moved by their setter or station point, each
// with the reactor's switches set at random, and moves undone. After every
// step each answer of the container and its group is the stable sort of its
// list by the stations the lines hold.
TEST_F(ContainerStations, RandomChangesLeaveEveryAnswerByTheStationsTheLinesHold) {
    std::mt19937 random(26208);
    auto anyStation = [&] { return 10.0 * static_cast<double>(random() % 4); };
    auto pick = [&](const ZcDbObjectIdArray& ids) {
        return ids[static_cast<int>(random() % static_cast<unsigned>(ids.length()))];
    };
    ZcDbObjectIdArray unlisted;
    int quietSteps = 0;
    for (int step = 0; step < 900; ++step) {
        SCOPED_TRACE(step);
        const bool lineSwitch = random() % 3 != 0, sectionByLineSwitch = random() % 3 != 0;
        setReactor(lineSwitch, sectionByLineSwitch);
        if (!lineSwitch || !sectionByLineSwitch) ++quietSteps;
        const ZcDbObjectIdArray before = listed();
        const unsigned what = before.length() < 3 ? 0 : random() % 10;
        if (what == 0 || (what == 1 && before.length() < 12)) {
            if (!unlisted.isEmpty() && random() % 2 == 0) {
                const ZcDbObjectId back = pick(unlisted);
                unlisted.remove(back);
                ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(back);
            } else {
                addLine(anyStation());
            }
        } else if (what == 2) {
            const ZcDbObjectId gone = pick(before);
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineRemove(gone);
            unlisted.append(gone);
        } else if (what == 3) {
            Line(pick(before), ZcDb::kForWrite)->erase();
        } else if (what < 7) {
            // Now and then a line that is not listed moves meanwhile.
            const ZcDbObjectId id =
                !unlisted.isEmpty() && random() % 4 == 0 ? pick(unlisted) : pick(before);
            Line(id, ZcDb::kForWrite)->setStation(anyStation());
        } else if (what == 7) {
            Line line(pick(before), ZcDb::kForWrite);
            line->setType(TqSc::kSampleLineByCoordinate);
            line->setCoordinate(ZcGePoint2d(anyStation(), 3));
            line->updateLine();
        } else if (what == 8) {
            db()->startUndoGroup(L"move");
            Line(pick(before), ZcDb::kForWrite)->setStation(anyStation());
            db()->endUndoGroup();
            // Asked before the undo, the container has read the move.
            ZcDbObjectIdArray copy;
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
                ->lineGetObjectIdArray(copy, true);
            ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
        } else {
            Line line(pick(before), ZcDb::kForWrite);
            line->setType(TqSc::kSampleLineByStation);
            line->setStation(anyStation());
            line->updateLine();
        }
        ASSERT_NO_FATAL_FAILURE(expectAnswers(stableByStation(listed()), random() % 4 == 0));
    }
    EXPECT_GT(quietSteps, 300) << "most kinds of step ran with a switch off";
}

// Random moves of the lines, with the reactor's switches at random, while
// now and then another command holds a line open for write, opened so or
// upgraded to it from read or notify (and may move it itself): the list the
// container keeps after each change and every sorted answer are those of
// the sort that opens every line, the held line passed over where it
// stands; closed again, it counts by its station.
TEST_F(ContainerStations, RandomAnswersWhileALineIsHeldOpenElsewhereAreThoseOfOpeningEveryLine) {
    std::mt19937 random(26209);
    auto anyStation = [&] { return 10.0 * static_cast<double>(random() % 5); };
    for (int i = 0; i < 7; ++i) addLine(anyStation());
    auto sortedCopy = [&] {
        ZcDbObjectIdArray copy;
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
            ->lineGetObjectIdArray(copy, true);
        return copy;
    };
    constexpr int kWays = static_cast<int>(std::size(kHoldingWays));
    int heldSteps[kWays] = {};
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const ZcDbObjectIdArray lines = listed();
        auto pick = [&] { return lines[static_cast<int>(random() % lines.length())]; };
        const ZcDbObjectId heldId = random() % 2 == 0 ? pick() : ZcDbObjectId::kNull;
        const int way = static_cast<int>(random() % kWays);
        SCOPED_TRACE(heldId.isNull() ? "none held" : kHoldingWays[way].how);
        Line held;
        if (!heldId.isNull()) {
            ASSERT_EQ(kHoldingWays[way].hold(held, heldId), Zcad::eOk);
            ++heldSteps[way];
            if (random() % 3 == 0) held->setStation(anyStation());
        }
        const bool reactor = random() % 3 != 0;
        setReactor(reactor, true);
        ZcDbObjectId moved = pick();
        while (moved == heldId) moved = pick();
        const ZcDbObjectIdArray before = listed();
        {
            Line line(moved, ZcDb::kForWrite);
            double to = anyStation();
            while (to == line->station()) to = anyStation();
            line->setStation(to);
        }
        if (reactor)
            ASSERT_EQ(describe(listed()), describe(stableByStation(before))) << "the list kept";
        ASSERT_NO_FATAL_FAILURE(expectAnswers(stableByStation(listed()), false)) << "sorted";
        if (random() % 4 == 0) {
            const ZcDbObjectIdArray unsorted = listed();
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->sortLines();
            ASSERT_EQ(describe(listed()), describe(stableByStation(unsorted))) << "sortLines";
        }
        held.close();
        setReactor(true, true);
        ASSERT_EQ(describe(sortedCopy()), describe(stableByStation(listed()))) << "closed";
    }
    for (const int steps : heldSteps) EXPECT_GT(steps, 70);
}

// ---- Lines that no longer open.

// The two ways a line leaves the drawing and stays listed: erased by its
// container's own erase (the line leaves the lists to it), or erased
// knowing no container (listed by hand). Either way it is brought back
// where it stood.
struct ListedErasure {
    const char* how;
    bool knowsContainer;
};
constexpr ListedErasure kListedErasures[] = {
    {"erased by its container", true},
    {"erased knowing no container", false},
};

// The sort of the text, done as it reads: for each place, the line there
// is opened and compared with every later one that opens, and a later one
// of a lower station takes its place; a place whose line does not open is
// passed over, both ways, and keeps its line.
ZcDbObjectIdArray exchangeSortedByStation(const ZcDbObjectIdArray& list) {
    ZcDbObjectIdArray ids = list;
    for (int i = 0; i + 1 < ids.length(); ++i) {
        double inHand = 0.0;
        {
            Line line(ids[i], ZcDb::kForRead);
            if (line.openStatus() != Zcad::eOk) continue;
            inHand = line->station();
        }
        for (int j = i + 1; j < ids.length(); ++j) {
            Line other(ids[j], ZcDb::kForRead);
            if (other.openStatus() != Zcad::eOk || !(inHand > other->station())) continue;
            std::swap(ids[i], ids[j]);
            inHand = other->station();
        }
    }
    return ids;
}

struct ContainerLinesGone : ContainerStations {
    // A line at the station, listed; `knowsContainer` false: its sections
    // id is null and it is listed by hand.
    ZcDbObjectId listLine(double station, bool knowsContainer) {
        auto* line = new TqDbSampleLine();
        if (knowsContainer) line->setSectionsId(sectionsId);
        line->setStation(station);
        return enterLine(line);
    }

    // Erases or brings back a listed line as `way` says; it stays listed.
    void eraseListed(const ZcDbObjectId& id, const ListedErasure& way, bool erasing) {
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead, true);
        ASSERT_EQ(container.openStatus(), Zcad::eOk);
        Line line(id, ZcDb::kForWrite, true);
        ASSERT_EQ(line.openStatus(), Zcad::eOk);
        if (way.knowsContainer) line->setParentForErase(container.object());
        ASSERT_EQ(line->erase(erasing), Zcad::eOk);
        line->resetParentForErase();
    }

    // The sorted copy, the lines' data in order and, when asked, the list
    // sortLines keeps, against the sort of the text over `list`.
    void expectTheTextsOrder(const ZcDbObjectIdArray& list, bool sortKept) {
        const ZcDbObjectIdArray expected = exchangeSortedByStation(list);
        ZcDbObjectIdArray opened;
        for (const ZcDbObjectId& id : expected)
            if (Line(id, ZcDb::kForRead).openStatus() == Zcad::eOk) opened.append(id);
        {
            ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
            ZcDbObjectIdArray copy, ids;
            container->lineGetObjectIdArray(copy, true);
            ASSERT_EQ(describe(copy), describe(expected)) << "the sorted copy";
            ZcArray<CString> names;
            ZcArray<double> stations;
            container->lineGetDataArray(names, true, &ids, &stations);
            ASSERT_EQ(describe(ids), describe(opened)) << "the data in order";
        }
        if (!sortKept) return;
        ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
        container->sortLines();
        ZcDbObjectIdArray kept;
        container->lineGetObjectIdArray(kept, false);
        ASSERT_EQ(describe(kept), describe(expected)) << "the list sortLines keeps";
    }
};

// Lines A at 30, B at 10 and C at 20, listed in that order and read once
// sorted (B, C, A); then B is erased and stays listed: it keeps its place
// and the others sort around it, C, B, A, with the module's reactor on or
// off. Brought back, it counts by its station again.
TEST_F(ContainerLinesGone, AnErasedLineKeepsItsPlaceAndTheOthersSortAroundIt) {
    for (const bool reactor : {false, true})
        for (const ListedErasure& way : kListedErasures) {
            SCOPED_TRACE(testing::Message() << way.how << (reactor ? ", reactor on" : ""));
            setReactor(false, true);
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineRemoveAll();
            const ZcDbObjectId a = listLine(30, way.knowsContainer);
            const ZcDbObjectId b = listLine(10, way.knowsContainer);
            const ZcDbObjectId c = listLine(20, way.knowsContainer);
            ASSERT_EQ(listed(), ZcDbObjectIdArray({a, b, c}));
            {
                ZcDbObjectIdArray copy;
                ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
                    ->lineGetObjectIdArray(copy, true);
                ASSERT_EQ(copy, ZcDbObjectIdArray({b, c, a}));
            }
            setReactor(reactor, true);
            ASSERT_NO_FATAL_FAILURE(eraseListed(b, way, true));
            ASSERT_EQ(listed(), ZcDbObjectIdArray({a, b, c}));
            {
                ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
                ZcDbObjectIdArray copy, ids;
                container->lineGetObjectIdArray(copy, true);
                EXPECT_EQ(copy, ZcDbObjectIdArray({c, b, a}));
                ZcArray<CString> names;
                ZcArray<double> stations;
                container->lineGetDataArray(names, true, &ids, &stations);
                EXPECT_EQ(ids, ZcDbObjectIdArray({c, a}));
                EXPECT_EQ(stations, ZcArray<double>({20, 30}));
            }
            {
                ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForWrite);
                container->sortLines();
                ZcDbObjectIdArray kept;
                container->lineGetObjectIdArray(kept, false);
                EXPECT_EQ(kept, ZcDbObjectIdArray({c, b, a}));
            }
            ASSERT_NO_FATAL_FAILURE(eraseListed(b, way, false));
            ASSERT_NO_FATAL_FAILURE(expectTheTextsOrder(listed(), true));
            EXPECT_EQ(listed(), ZcDbObjectIdArray({b, c, a}));
            setReactor(true, true);
        }
}

// A line whose append is undone opens no more, without an erase of its
// own: listed still (the container listed it where undo does not record),
// it keeps its place like an erased one, with the reactor's switches on or
// off.
TEST_F(ContainerLinesGone, ALineWhoseAppendIsUndoneKeepsItsPlace) {
    for (const bool reactor : {false, true}) {
        SCOPED_TRACE(reactor ? "reactor on" : "reactor off");
        setReactor(false, true);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineRemoveAll();
        const ZcDbObjectId a = listLine(30, true);
        const ZcDbObjectId c = listLine(20, true);
        db()->startUndoGroup(L"add");
        auto* made = new TqDbSampleLine();
        made->setSectionsId(sectionsId);
        made->setStation(10);
        const ZcDbObjectId b = tqtest::addToModelSpace(db(), made);
        db()->endUndoGroup();
        db()->disableUndoRecording(true);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(b);
        db()->disableUndoRecording(false);
        ASSERT_EQ(listed(), ZcDbObjectIdArray({a, c, b}));
        {
            ZcDbObjectIdArray copy;
            ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForRead)
                ->lineGetObjectIdArray(copy, true);
            ASSERT_EQ(copy, ZcDbObjectIdArray({b, c, a}));
        }
        setReactor(reactor, true);
        ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
        ASSERT_NE(Line(b, ZcDb::kForRead).openStatus(), Zcad::eOk);
        ASSERT_EQ(listed(), ZcDbObjectIdArray({a, c, b}));
        ASSERT_NO_FATAL_FAILURE(expectTheTextsOrder(listed(), true));
        EXPECT_EQ(listed(), ZcDbObjectIdArray({c, a, b}));
        setReactor(true, true);
    }
}

// Random steps: lines listed (knowing their container or not), moved,
// erased and brought back while listed, with the reactor's switches set at
// random. The stations are all different, so that the sort of the text
// has one answer; after every step the container answers as that sort
// does over its list, opening every line.
TEST_F(ContainerLinesGone, RandomErasuresOfListedLinesAnswerAsTheTextsSort) {
    std::mt19937 random(26209);
    std::vector<double> used;
    auto freshStation = [&] {
        for (;;) {
            const double station = 0.5 * static_cast<double>(random() % 400);
            if (std::find(used.begin(), used.end(), station) != used.end()) continue;
            used.push_back(station);
            return station;
        }
    };
    std::vector<std::pair<ZcDbObjectId, const ListedErasure*>> lines;
    std::vector<std::pair<ZcDbObjectId, const ListedErasure*>> erased;
    auto any = [&](auto& from) { return static_cast<std::size_t>(random() % from.size()); };
    int erasures = 0;
    for (int step = 0; step < 400 && used.size() < 390; ++step) {
        SCOPED_TRACE(step);
        setReactor(random() % 3 != 0, random() % 3 != 0);
        const unsigned what = lines.size() < 3 ? 0 : random() % 8;
        if (what < 2) {
            const ListedErasure& way = kListedErasures[random() % 2];
            lines.emplace_back(listLine(freshStation(), way.knowsContainer), &way);
        } else if (what < 5) {
            Line(lines[any(lines)].first, ZcDb::kForWrite)->setStation(freshStation());
        } else if (what < 7) {
            const std::size_t k = any(lines);
            ASSERT_NO_FATAL_FAILURE(eraseListed(lines[k].first, *lines[k].second, true));
            erased.push_back(lines[k]);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
            ++erasures;
        } else if (!erased.empty()) {
            const std::size_t k = any(erased);
            ASSERT_NO_FATAL_FAILURE(eraseListed(erased[k].first, *erased[k].second, false));
            lines.push_back(erased[k]);
            erased.erase(erased.begin() + static_cast<std::ptrdiff_t>(k));
        }
        ASSERT_NO_FATAL_FAILURE(expectTheTextsOrder(listed(), random() % 3 == 0));
    }
    setReactor(true, true);
    EXPECT_GT(erasures, 40);
}

TEST_F(SampleLines, TheContainerFindsALineByItsNumber) {
    addLine(5, [](TqDbSampleLine& l) { l.setSampleLineNumber(2); });
    const ZcDbObjectId three = addLine(6, [](TqDbSampleLine& l) { l.setSampleLineNumber(3); });
    addLine(7, [](TqDbSampleLine& l) { l.setSampleLineNumber(3); });
    ZcDbObjectPointer<TqDbSections> container(sectionsId, ZcDb::kForRead);
    EXPECT_EQ(container->lineAtNumber(3), three);
    EXPECT_TRUE(container->lineAtNumber(4).isNull());
}

}  // namespace
