// A street's distance and offset queries and its links to adjoining
// streets, against geometry worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrefusedwrites.h"

namespace {

using streettest::Record;
using streettest::vertex;

constexpr double kTight = 1e-9;

Record through(std::initializer_list<ZcGePoint2d> points, double radius = 0.0,
               TqJoinType join = kTqJoinSharp) {
    Record r;
    for (const ZcGePoint2d& p : points)
        r.vertices.push_back(vertex(p.x, p.y, {0, 3.5, 2.0}, {0, 3.5, 2.0}, radius, join));
    return r;
}

std::unique_ptr<TqDbStreet> street(const Record& r) {
    return std::unique_ptr<TqDbStreet>(streettest::read(r));
}

TEST(StreetQueries, TheOffsetCountIsTheFirstVertexs) {
    EXPECT_EQ(TqDbStreet().getWidthNum(), 0);
    Record r = through({{0, 0}, {10, 0}});
    r.vertices[1].appendWidth(1.0, 1.0);
    EXPECT_EQ(street(r)->getWidthNum(), 3);
}

TEST(StreetQueries, TheClosestVertexKeepsTheEarlierOnATie) {
    const auto s = street(through({{0, 0}, {10, 0}, {20, 0}, {30, 0}}));
    EXPECT_EQ(s->GetClosestVertex(ZcGePoint2d(5, 1)), 0);
    EXPECT_EQ(s->GetClosestVertex(ZcGePoint2d(16, -3)), 2);
    EXPECT_EQ(s->GetClosestVertex(ZcGePoint2d(99, 0)), 3);
    // A borrowed end vertex is not one of the street's.
    Record r = through({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    r.endContinued = true;
    EXPECT_EQ(street(r)->GetClosestVertex(ZcGePoint2d(99, 0)), 2);
}

TEST(StreetQueries, APointOnASharedVertexLiesOnTheEarlierSegment) {
    const auto s = street(through({{0, 0}, {10, 0}, {20, 0}}));
    int segment = 0;
    EXPECT_EQ(s->distanceTo(ZcGePoint2d(10, 0), segment), 0.0);
    EXPECT_EQ(segment, 1);
    segment = 0;
    EXPECT_NEAR(s->distanceTo(ZcGePoint2d(15, 2), segment), 2.0, kTight);
    EXPECT_EQ(segment, 2);
    // From segment 1 on, only the second segment is measured: its start
    // (10, 0) is the nearest point.
    segment = 1;
    EXPECT_NEAR(s->distanceTo(ZcGePoint2d(3, 4), segment), std::hypot(7.0, 4.0), kTight);
    EXPECT_EQ(segment, 2);
    // Beyond the last segment there is nothing to measure.
    segment = 7;
    EXPECT_EQ(s->distanceTo(ZcGePoint2d(3, 4), segment), -1.0);
    EXPECT_EQ(segment, 2);
}

// An L street turning left at (20, 0), rounded with radius 6; its outermost
// offset on the left lies 5.5 from the axis.
Record lStreet() {
    return through({{0, 0}, {20, 0}, {20, 20}}, 6.0, kTqJoinRounded);
}

TEST(StreetQueries, TheAxisArcOfTheDistanceIsWidenedByTheOutermostLeftWidth) {
    const auto s = street(lStreet());
    // Radius 6 + 5.5 about (8.5, 11.5): the corner vertex lies
    // 11.5 (sqrt 2 - 1) from it.
    int segment = 0;
    EXPECT_NEAR(s->distanceTo(ZcGePoint2d(20, 0), segment), 11.5 * (std::sqrt(2.0) - 1), 1e-7);
    EXPECT_EQ(segment, 1);
    // A point of the radius-6 arc about (14, 6) lies on the diagonal through
    // both centres, 5.5 sqrt 2 + 6 from the wide arc's centre.
    const ZcGePoint2d onNarrow(14 + 6 / std::sqrt(2.0), 6 - 6 / std::sqrt(2.0));
    EXPECT_NEAR(s->distanceTo(onNarrow), 5.5 * (std::sqrt(2.0) - 1), 1e-7);
}

TEST(StreetQueries, TheOffsetLineAtAnAxisPointIsThePieceEndingAtItsVertex) {
    const auto s = street(lStreet());
    ZcGeLineSeg2d line(ZcGePoint2d(-1, -1), ZcGePoint2d(-2, -2));
    // (5, 0) lies before the corner arc: the piece of offset 1 on the left
    // runs to the start of its arc of radius 8 about (8.5, 11.5).
    ASSERT_EQ(s->getOffsetLineTo(ZcGePoint2d(5, 0), 1, line, 1), 1);
    EXPECT_NEAR(line.startPoint().x, 0.0, kTight);
    EXPECT_NEAR(line.startPoint().y, 3.5, kTight);
    EXPECT_NEAR(line.endPoint().x, 8.5, 1e-7);
    EXPECT_NEAR(line.endPoint().y, 3.5, 1e-7);
    // An offset past the last is the last: 5.5 on the right.
    ASSERT_EQ(s->getOffsetLineTo(ZcGePoint2d(5, 0), 9, line, -1), 1);
    EXPECT_NEAR(line.startPoint().y, -5.5, kTight);
    // A hair off the axis: refused, the line untouched.
    EXPECT_EQ(s->getOffsetLineTo(ZcGePoint2d(5, 1e-9), 1, line, 1), 0);
    EXPECT_NEAR(line.startPoint().y, -5.5, kTight);
}

TEST(StreetQueries, TheDistanceToAnOffsetCountsFromTheLowestSegmentAccepted) {
    const auto s = street(lStreet());
    int segment = 0;
    EXPECT_NEAR(s->distanceToOffset(ZcGePoint2d(4, 3.5), 1, 1, segment), 0.0, kTight);
    EXPECT_EQ(segment, 1);
    // On the corner arc of offset 2 on the left (radius 6 about (8.5, 11.5)).
    segment = 0;
    const ZcGePoint2d onArc(8.5 + 6 / std::sqrt(2.0), 11.5 - 6 / std::sqrt(2.0));
    EXPECT_NEAR(s->distanceToOffset(onArc, 1, 2, segment), 0.0, 1e-7);
    EXPECT_EQ(segment, 1);
    // From segment 2 on only the last piece counts: x = 14.5 on the left
    // from the arc's end (14.5, 11.5) up.
    segment = 2;
    EXPECT_NEAR(s->distanceToOffset(ZcGePoint2d(4, 3.5), 1, 2, segment), std::hypot(10.5, 8.0),
                1e-7);
    EXPECT_EQ(segment, 2);
    segment = 5;
    EXPECT_EQ(s->distanceToOffset(ZcGePoint2d(4, 3.5), 1, 1, segment), -1.0);
}

TEST(StreetQueries, APointNearTheOriginIsNotMatchedToAMissingArc) {
    // Pieces without corner arcs far from the origin.
    const auto s = street(through({{100, 0}, {110, 0}, {120, 0}}));
    EXPECT_NEAR(s->distanceToOffset(ZcGePoint2d(0, 0), 1, 1), std::hypot(100.0, 3.5), 1e-9);
}

// A main street along x with vertices at 0, 20, 40, joined at (20, 0) from
// above by a street coming down x = 20 whose offset on its side lies at
// x = 23.5.
struct Junction : ::testing::Test {
    std::unique_ptr<TqDbStreet> main = street(through({{0, 0}, {20, 0}, {40, 0}}));
    const ZcGeLineSeg2d joiningAxis{ZcGePoint2d(20, 30), ZcGePoint2d(20, 0)};
    const ZcGeLineSeg2d joiningOffset{ZcGePoint2d(23.5, 30), ZcGePoint2d(23.5, 0)};
};

TEST_F(Junction, TheOffsetMetIsThePieceTheJoiningOffsetCrosses) {
    int found = 0;
    ZcGeLineSeg2d piece;
    ASSERT_EQ(main->closestOffsetTo(ZcGePoint2d(20, 0), joiningOffset, 1, found, piece, 1, 2), 1);
    EXPECT_EQ(found, 2);
    EXPECT_NEAR(piece.startPoint().x, 20.0, kTight);
    EXPECT_NEAR(piece.startPoint().y, 3.5, kTight);
    EXPECT_NEAR(piece.endPoint().x, 40.0, kTight);
    // A junction point off the street: 0.
    found = 0;
    EXPECT_EQ(main->closestOffsetTo(ZcGePoint2d(20, 1), joiningOffset, 1, found, piece, 1, 2), 0);
}

TEST_F(Junction, TheCornerArcOfAJunctionTouchesBothOffsets) {
    int found = 0;
    ZcGeLineSeg2d piece;
    ZcGeCircArc2d arc;
    ASSERT_EQ(main->closestArcOffsetTo(joiningAxis, ZcGePoint2d(20, 0), joiningOffset, 1, 5.0, 1,
                                       found, piece, arc, 1, 2),
              1);
    EXPECT_EQ(found, 2);
    // Radius 5 in the corner of x = 23.5 and y = 3.5 toward +x.
    EXPECT_NEAR(arc.radius(), 5.0, 1e-7);
    EXPECT_NEAR(arc.center().x, 28.5, 1e-7);
    EXPECT_NEAR(arc.center().y, 8.5, 1e-7);
    EXPECT_NEAR(piece.startPoint().y, 30.0, kTight);
    EXPECT_NEAR(piece.endPoint().x, 23.5, 1e-7);
    EXPECT_NEAR(piece.endPoint().y, 8.5, 1e-7);
    EXPECT_NEAR(arc.endPoint().y, 3.5, 1e-7);
    // The end join is back as it was.
    EXPECT_EQ(main->getEndJoin(), TqDbStreet::kJoinFree);
}

TEST(StreetQueries, ABorrowedStartVertexIsNotCountedInTheSegments) {
    Record r = through({{-10, 0}, {0, 0}, {10, 0}, {20, 0}});
    r.startContinued = true;
    const auto s = street(r);
    int segment = 0;
    EXPECT_NEAR(s->distanceTo(ZcGePoint2d(15, 1), segment), 1.0, kTight);
    EXPECT_EQ(segment, 2);
    // The borrowed piece itself is not measured.
    segment = 0;
    EXPECT_NEAR(s->distanceTo(ZcGePoint2d(-5, 0), segment), 5.0, kTight);
    EXPECT_EQ(segment, 1);
    // The first real vertex reports 0, later ones their entry.
    EXPECT_EQ(s->GetClosestVertex(ZcGePoint2d(-9, 0)), 0);
    EXPECT_EQ(s->GetClosestVertex(ZcGePoint2d(11, 0)), 2);
}

// ---- Links

TEST(StreetLinks, TheAdjoiningListFindsRemovesAndDeletesAsEachSays) {
    TqDbStreet s;
    const ZcDbObjectId a = streettest::fakeId(1), b = streettest::fakeId(2);
    EXPECT_EQ(s.findSoftPtrIdStreets(a), -1);
    EXPECT_EQ(s.appendSoftPtrIdStreets(b), 1);
    s.appendSoftPtrIdStreets(a);
    s.appendSoftPtrIdStreets(a);
    s.appendSoftPtrIdStreets(b);
    EXPECT_EQ(s.findSoftPtrIdStreets(a), 1);
    EXPECT_EQ(s.deleteSoftPtrIdStreets(4), 0);
    EXPECT_EQ(s.deleteSoftPtrIdStreets(-1), 0);
    s.removeIdAt(-1);
    s.removeIdAt(4);
    EXPECT_EQ(s.numSoftPtrIdStreets(), 4);
    s.removeSoftPtrIdStreets(a);
    ASSERT_EQ(s.numSoftPtrIdStreets(), 2);
    EXPECT_EQ(s.getSoftPtrIdStreetAt(0), b);
    EXPECT_EQ(s.getSoftPtrIdStreetAt(1), b);
    EXPECT_EQ(s.deleteSoftPtrIdStreets(1), 1);
    s.removeIdAt(0);
    EXPECT_EQ(s.numSoftPtrIdStreets(), 0);
}

struct StreetLinksInADrawing : cvtest::LoadedSitePlan {
    ZcDbObjectId add(const Record& r) { return tqtest::addToModelSpace(db(), streettest::read(r)); }
};

// Removing a street it does not list changes nothing, and so writes
// nothing: a street open for read takes it without a refused write.
TEST_F(StreetLinksInADrawing, RemovingAStreetItDoesNotListWritesNothing) {
    const ZcDbObjectId id = add(through({{0, 0}, {10, 0}}));
    const ZcDbObjectId other = add(through({{0, 5}, {10, 5}}));
    ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForRead);
    ASSERT_EQ(s.openStatus(), Zcad::eOk);
    const std::uint64_t refused = zcdbRefusedWriteCount();
    s->removeSoftPtrIdStreets(other);
    EXPECT_EQ(zcdbRefusedWriteCount(), refused);
    EXPECT_EQ(s->numSoftPtrIdStreets(), 0);
}

TEST_F(StreetLinksInADrawing, AFreeStreetWithoutNeighboursOnlyRaisesTheFlag) {
    const ZcDbObjectId id = add(through({{0, 0}, {10, 0}}));
    ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForRead);
    ASSERT_EQ(s.openStatus(), Zcad::eOk);
    s->redrawAdjoiningStreets();
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    EXPECT_EQ(NeedStreetsToUpdate(0), 1);
}

TEST_F(StreetLinksInADrawing, OnlyStreetsLandingOnThisOneAreQueued) {
    const ZcDbObjectId other = add(through({{0, 50}, {10, 50}}));
    Record mainRecord = through({{0, 0}, {40, 0}});
    mainRecord.startJoin = 2;
    mainRecord.startId = other;
    const ZcDbObjectId mainId = add(mainRecord);
    Record landing = through({{20, 30}, {20, 0}});
    landing.endJoin = 2;
    landing.endId = mainId;
    const ZcDbObjectId onMain = add(landing);
    Record elsewhere = through({{30, 30}, {30, 0}});
    elsewhere.startJoin = 2;
    elsewhere.startId = other;  // names a third street
    const ZcDbObjectId onOther = add(elsewhere);
    {
        ZcDbObjectPointer<TqDbStreet> s(mainId, ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        s->appendSoftPtrIdStreets(onOther);
        s->appendSoftPtrIdStreets(streettest::fakeId(99));  // does not open
        s->appendSoftPtrIdStreets(onMain);
    }
    ZcDbObjectPointer<TqDbStreet> s(mainId, ZcDb::kForRead);
    ASSERT_EQ(s.openStatus(), Zcad::eOk);
    s->redrawAdjoiningStreets();
    ASSERT_EQ(getStreetIdsToUpdateNum(), 2);
    EXPECT_EQ(getStreetIdsToUpdateAt(0), other);
    EXPECT_EQ(getStreetIdsToUpdateAt(1), onMain);
    EXPECT_EQ(NeedStreetsToUpdate(0), 1);
}

}  // namespace
