// A sample point's own rules: names unique among the points of its station
// name on its line, codes that do not repeat its additional codes, the
// rebuild of its line only for the value that gives it, and its drawing.
#include <gtest/gtest.h>

#include "sectionstesting.h"
#include "headless/recordingworlddraw.h"
#include "tqsectionobjects/tqrssamplepoint.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using SamplePoints = sctest::AlignmentSections;
using PointLine = ZcDbObjectPointer<TqDbSampleLine>;

TEST_F(SamplePoints, ANewPointIsNumberedByNoLineAndNotValid) {
    TqRsSamplePoint point;
    EXPECT_EQ(point.number(), -1);
    EXPECT_EQ(point.type(), TqSc::kSamplePointOffset);
    EXPECT_FALSE(point.isValid());
    EXPECT_TRUE(point.name().IsEmpty());
    EXPECT_TRUE(point.code().IsEmpty());
    EXPECT_EQ(point.coordinate(), ZcGePoint2d(0, 0));
    EXPECT_EQ(point.offset(), 0.0);
    EXPECT_EQ(point.elevation(), 0.0);
    EXPECT_EQ(point.ownerSampleLine(), nullptr);
}

TEST_F(SamplePoints, CodesDoNotRepeatTheAdditionalOnes) {
    TqRsSamplePoint point;
    EXPECT_TRUE(point.setCode(L"Бровка"));
    ZcArray<CString> more;
    more.append(L"Ось");
    more.append(L"Низ");
    point.setAdditionalCodes(more);
    EXPECT_TRUE(point.isCodeExist(L"бровка"));
    EXPECT_TRUE(point.isCodeExist(L"НИЗ"));
    EXPECT_FALSE(point.isCodeExist(L"Верх"));
    // Its own code in other letter case: true, the stored text stays.
    EXPECT_TRUE(point.setCode(L"БРОВКА"));
    EXPECT_EQ(point.code(), CString(L"Бровка"));
    EXPECT_FALSE(point.setCode(L"ось"));
    EXPECT_EQ(point.code(), CString(L"Бровка"));
    EXPECT_TRUE(point.setCode(L"Верх"));
    ZcArray<CString> out;
    point.getAdditionalCodes(out);
    EXPECT_EQ(out.length(), 2);
}

TEST_F(SamplePoints, NamesAreUniqueAmongThePointsOfOneStationName) {
    const ZcDbObjectId id = addLine(50, [](TqDbSampleLine& l) { l.setGeometryPoints(1.5707963); });
    PointLine line(id, ZcDb::kForWrite);
    TqRsSamplePoint* a = line->samplePointAppend(-4.0, 100.0);
    TqRsSamplePoint* b = line->samplePointAppend(6.0, 99.0);
    EXPECT_TRUE(a->setStationName(L"ПК 0+50"));
    EXPECT_TRUE(b->setStationName(L"ПК 0+60"));
    EXPECT_TRUE(a->setName(L"Т1"));
    EXPECT_FALSE(a->setName(L"т1")) << "its own name counts";
    // Another station name may bear the name.
    EXPECT_TRUE(b->setName(L"Т1"));
    EXPECT_TRUE(b->setStationName(L"пк 0+50"));
    EXPECT_FALSE(b->setName(L"т1")) << "now both stand at one station name";
    EXPECT_EQ(b->ownerSampleLine(), line.object());
}

TEST_F(SamplePoints, OnlyTheValueThatGivesAPointRebuildsItsLine) {
    const ZcDbObjectId id = addLine(50, [](TqDbSampleLine& l) { l.setGeometryPoints(1.5707963); });
    PointLine line(id, ZcDb::kForWrite);
    TqRsSamplePoint* byOffset = line->samplePointAppend(-4.0, 100.0);
    TqRsSamplePoint* byPoint = line->samplePointAppend(ZcGePoint2d(50, -9), 98.0);
    const double computed = byPoint->offset();
    // An offset stored on a point given by plan point is not recomputed.
    byPoint->setOffset(123.0);
    EXPECT_EQ(byPoint->offset(), 123.0);
    // A new offset of a point given by offset rebuilds the line, which
    // recomputes the other point from its plan point.
    byOffset->setOffset(-6.0);
    EXPECT_DOUBLE_EQ(byPoint->offset(), computed);
    EXPECT_TRUE(byOffset->isValid());
}

TEST_F(SamplePoints, APointDrawsAnOpenCircleAboutItsPosition) {
    TqRsSamplePoint point;
    point.setCoordinate(ZcGePoint2d(3, 4));
    point.setElevation(101.5);
    EXPECT_TRUE(point.position().isEqualTo(ZcGePoint3d(3, 4, 101.5)));
    tqheadless::RecordingWorldDraw draw;
    point.draw(&draw);
    const auto circles = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0].radius, 1.0);
    EXPECT_TRUE(circles[0].center.isEqualTo(ZcGePoint3d(3, 4, 101.5)));
    EXPECT_EQ(circles[0].traits.fillType, kZcGiFillNever);
}

}  // namespace
