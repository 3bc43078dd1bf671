/*
 * Exercises a plan kept as a chain of tangents, curves, spirals, breaks and switches: how it is
 * built, numbered, copied and filed, and how stations, offsets and points of intersection follow
 * from it. Small chains are checked against values worked out by hand, and two long random ones
 * against a walk over their elements. An append that answers 1 hands the element to the plan,
 * while 0 leaves it with the caller, so tests that expect a refusal keep ownership themselves.
 * Streams written by hand or altered reach older layouts and damaged data.
 */
#include "tqstyles/tqrsalignmentplan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "support/recordtesting.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentityswitch.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

constexpr double kPi = std::numbers::pi;
using P2 = ZcGePoint2d;
using Tag = ZcDbDwgFiler::Tag;

// For computed points, where exact equality would fail on rounding. Points that should be stored
// unchanged are compared with EXPECT_EQ instead.
void expectPoint(const P2& actual, const P2& expected, double tol = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// (0,0)-(10,0) then (10,0)-(10,10).
void twoTangents(TqRsAlignmentPlan& plan) {
    // A failed assertion in a helper leaves the helper but not the test that called it, so a test
    // would go on with a shorter chain.
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 10, 0)), 1);
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(10, 0, 10, 10)), 1);
}

TEST(AlignmentPlan, AnEmptyPlanAnswersUnsetValues) {
    // Questions about places answer the unset value, -1e20 or a point made of it, while counts and
    // lengths answer 0. Callers must test for unset before they compute with a point.
    TqRsAlignmentPlan plan;
    EXPECT_EQ(plan.count(), 0);
    EXPECT_EQ(plan.endStation(), 0);
    EXPECT_EQ(plan.length(), 0);
    EXPECT_TRUE(TqRsPlanEntity::isUnset(plan.startPoint()));
    EXPECT_EQ(plan.startDirection(), -1e20);
    ZcArray<double> stations;
    EXPECT_EQ(plan.getHorizontalGeometryPoints(stations, nullptr, nullptr, 0), 0);
    EXPECT_EQ(stations.length(), 0);
    ZcGePoint2dArray points;
    EXPECT_EQ(plan.intersectWith(ZcGeLine2d(P2(0, 0), ZcGeVector2d(1, 0)), points), 0);
    EXPECT_EQ(plan.findEntity(0.0), -1);
    EXPECT_TRUE(TqRsPlanEntity::isUnset(plan.pointLocation(0, 0)));
    // Removing from an empty chain has no effect, so callers need no check of the count first.
    plan.removeFirst();
    plan.removeLast();
    // Despite its name this is the number that the next element will get, and it starts at 1.
    EXPECT_EQ(plan.lastNumber(), 1);
}

TEST(AlignmentPlan, StationsOfTwoTangents) {
    TqRsAlignmentPlan plan;
    twoTangents(plan);
    EXPECT_EQ(plan.endStation(), 20);
    expectPoint(plan.startPoint(), P2(0, 0));
    expectPoint(plan.endPoint(), P2(10, 10));
    EXPECT_NEAR(plan.endDirection(), kPi / 2, 1e-12);
    // A vertex station belongs to the element that starts there.
    expectPoint(plan.pointLocation(10, 1), P2(11, 0));
    // No element starts at station 20, so the rule for vertices finds none; the last element
    // answers for its own end.
    expectPoint(plan.pointLocation(20, 0), P2(10, 10));
    EXPECT_TRUE(TqRsPlanEntity::isUnset(plan.pointLocation(20.5, 0)));
    // Offsets are positive to the right of travel. Heading east at station 5, an offset of -2
    // therefore lies to the left, at y = 2.
    expectPoint(plan.pointLocation(P2(5, -2)), P2(5, 2));
    // Below 0 the first element decides by its own rule.
    expectPoint(plan.pointLocation(-3, 0), P2(3, 0));
    // -7 is no possible fraction, so it shows whether the call wrote one. A found station
    // overwrites it, while a station past the end leaves it alone.
    double fraction = -7;
    EXPECT_EQ(plan.findEntity(20.0, &fraction), 1);
    EXPECT_EQ(fraction, 1);
    // The second element starts at station 10 and is 10 long, so station 12.5 is (12.5 - 10)/10 =
    // 0.25 of the way along it.
    EXPECT_EQ(plan.findEntity(12.5, &fraction), 1);
    EXPECT_EQ(fraction, 0.25);
    fraction = -7;
    EXPECT_EQ(plan.findEntity(20.5, &fraction), -1);
    EXPECT_EQ(fraction, -7);
    EXPECT_EQ(plan.findEntity(-1e20), -1);
    // A parameter is the element's index plus the fraction along it, so the end of a plan of two
    // elements is 2.
    EXPECT_EQ(plan.paramAtStation(20), 2);
    EXPECT_EQ(plan.paramAtStation(5), 0.5);
    EXPECT_EQ(plan.paramAtStation(30), -1e20);
    EXPECT_EQ(plan.stationAtParam(2), 20);
    // Once the whole part equals the number of elements the fraction is ignored and the end
    // station is given. From the next whole number on, the answer is unset.
    EXPECT_EQ(plan.stationAtParam(2.9), 20);
    EXPECT_EQ(plan.stationAtParam(1.5), 15);
    EXPECT_EQ(plan.stationAtParam(3), -1e20);
    const ZcGeVector2d d = plan.direction(15);
    EXPECT_NEAR(d.x, 0, 1e-12);
    EXPECT_NEAR(d.y, 1, 1e-12);
    EXPECT_EQ(plan.direction(25).x, -1e20);
    EXPECT_EQ(plan.degree(25), -1e20);
    EXPECT_EQ(plan.degree(5), 0);
    // The vertex: both tangents give station 10, offset 0.
    expectPoint(plan.stationOffset(P2(10, 0)), P2(10, 0));
    // The foot on the first tangent's line would be at x = 12, beyond its end at 10, so only the
    // second tangent has a foot for this point.
    EXPECT_EQ(plan.findEntity(P2(12, 5)), 1);
}

TEST(AlignmentPlan, TheNearestFootWinsAndTheEarlierOnATie) {
    // A corner seen from inside: feet on both legs.
    TqRsAlignmentPlan plan;
    // Points inside the corner lie to the left of both legs, so both offsets are negative and
    // their sizes are compared. For (7, 3) the second leg would answer station 13 and offset -3,
    // the same size as the first leg's offset.
    twoTangents(plan);
    // (7, 3): 3 left of the first leg, 3 right of the second: the first wins.
    expectPoint(plan.stationOffset(P2(7, 3)), P2(7, -3));
    // (8, 3): offset -3 on the first leg, -2 on the second: the second wins.
    expectPoint(plan.stationOffset(P2(8, 3)), P2(13, -2));
}

TEST(AlignmentPlan, AppendReversesOrRefusesWhatDoesNotTouchTheChain) {
    TqRsAlignmentPlan plan;
    ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(0, 0, 10, 0)), 1);
    // Ending 2e-5 from the chain's end: reversed and taken.
    auto* reversed = new TqRsPlanEntityTangent(20, 0, 10.00002, 0);
    // A gap of 2e-5 is too wide at either end, so the append answers 0. By then the element has
    // been turned round: its start is the point that was its end. A refused element may thus come
    // back reversed.
    ASSERT_EQ(plan.append(reversed), 0);
    // After the refusal the element belongs to the caller again and would leak without an owner
    // here.
    std::unique_ptr<TqRsPlanEntityTangent> refused(reversed);
    EXPECT_EQ(refused->startPoint(), P2(10.00002, 0));

    // A gap of 5e-6 is accepted. The element is reversed but not pulled onto the chain, so its
    // start keeps its own x of 10.000005 and the small gap stays in the plan.
    auto* near = new TqRsPlanEntityTangent(20, 0, 10.000005, 0);
    ASSERT_EQ(plan.append(near), 1);
    EXPECT_EQ(near->startPoint(), P2(10.000005, 0));
    EXPECT_EQ(plan.count(), 2);
    EXPECT_EQ(plan.last(), near);
    EXPECT_EQ(near->prevEntity(), plan.first());

    // Starting 2e-5 off the end but ending on it: reversed and taken.
    auto* back = new TqRsPlanEntityTangent(P2(20.00002, 0), P2(20, 0));
    ASSERT_EQ(plan.append(back), 1);
    EXPECT_EQ(back->startPoint(), P2(20, 0));
    EXPECT_EQ(plan.count(), 3);
    plan.removeLast();

    auto* apart = new TqRsPlanEntityTangent(50, 50, 60, 60);
    // Reversal takes place even when neither end is anywhere near the chain, as the start at (60,
    // 60) shows.
    EXPECT_EQ(plan.append(apart), 0);
    std::unique_ptr<TqRsPlanEntityTangent> keep(apart);
    EXPECT_EQ(apart->startPoint(), P2(60, 60));
    EXPECT_EQ(plan.count(), 2);
}

TEST(AlignmentPlan, NumberingAndRemoval) {
    TqRsAlignmentPlan plan;
    plan.setLastNumber(7);
    auto* a = new TqRsPlanEntityTangent(0, 0, 10, 0);
    plan.append(a);
    // The element came without a number, so it takes the plan's next one and moves that on from 7
    // to 8.
    EXPECT_EQ(a->number(), 7);
    EXPECT_EQ(plan.lastNumber(), 8);
    std::unique_ptr<TqRsPlanEntity> clone(a->clone());
    TqRsPlanEntity* three = clone.release();
    // A number set before the append is kept. As 3 is below the next free number 8, that one stays
    // as it is, and the following element without a number gets 8.
    three->setNumber(3);
    // The clone lies on top of its source. It must be shifted to start at (10, 0), or it wouldn't
    // continue the chain.
    three->move(ZcGeVector2d(10, 0));
    plan.append(three);
    EXPECT_EQ(plan.lastNumber(), 8);
    plan.append(new TqRsPlanEntityTangent(20, 0, 30, 0));
    EXPECT_EQ(plan.atNumber(3), three);
    EXPECT_EQ(plan.atNumber(8), plan.last());
    EXPECT_EQ(plan.atNumber(99), nullptr);
    EXPECT_EQ(plan.endStation(), 30);

    // Removal joins the neighbours' links but moves no geometry: the first still ends at x = 10
    // and the last still starts at x = 20. Stations add up lengths, so the end becomes 10 + 10 =
    // 20 in spite of the hole.
    plan.removeAt(1);
    EXPECT_EQ(plan.count(), 2);
    EXPECT_EQ(plan.first()->nextEntity(), plan.last());
    EXPECT_EQ(plan.last()->prevEntity(), plan.first());
    // The stations follow the chain.
    EXPECT_EQ(plan.endStation(), 20);
    plan.removeFirst();
    EXPECT_EQ(plan.first()->prevEntity(), nullptr);
    plan.append(new TqRsPlanEntityTangent(30, 0, 40, 0));
    plan.removeLast();
    EXPECT_EQ(plan.last()->nextEntity(), nullptr);
    EXPECT_EQ(plan.count(), 1);
}

TEST(AlignmentPlan, StationsFollowAnElementThatChanges) {
    TqRsAlignmentPlan plan;
    twoTangents(plan);
    // Asking for the end station before the change matters: if the plan keeps its stations from
    // this call, the next answer would show a stale 20.
    EXPECT_EQ(plan.endStation(), 20);
    // The tangent keeps its start at (10, 0) and grows north to (10, 30). The change is made on
    // the element itself, not through the plan, and the plan must still notice it.
    plan.at(1)->asTangent()->setLength(30, 0);
    EXPECT_EQ(plan.endStation(), 40);
    expectPoint(plan.pointLocation(40, 0), P2(10, 30));
    plan.move(ZcGeVector2d(1, 1));
    expectPoint(plan.pointLocation(40, 0), P2(11, 31));
}

TEST(AlignmentPlan, CopiesKeepNumbersAndSelfAssignmentKeepsTheElements) {
    TqRsAlignmentPlan plan;
    twoTangents(plan);
    plan.setUseFullLength(true);
    plan.setBlockEndPoint(0);
    TqRsAlignmentPlan copy(plan);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.at(0), plan.at(0));
    EXPECT_EQ(copy.at(1)->number(), 2);
    // Each copied element must refer to the copy and to its neighbours there. Links left pointing
    // at the source would dangle once the source is gone.
    EXPECT_EQ(copy.at(1)->plan(), &copy);
    EXPECT_EQ(copy.at(1)->prevEntity(), copy.at(0));
    EXPECT_TRUE(copy.useFullLength());
    EXPECT_EQ(copy.blockEndPoint(), 0);
    EXPECT_EQ(copy.lastNumber(), 3);
    // Assigning through the alias makes source and target one object. An assignment that emptied
    // its target before copying would lose both elements here.
    TqRsAlignmentPlan& same = plan;
    plan = same;
    ASSERT_EQ(plan.count(), 2);
    EXPECT_EQ(plan.endStation(), 20);
}

TEST(AlignmentPlan, IntersectionsWithALine) {
    TqRsAlignmentPlan plan;
    twoTangents(plan);
    ZcGePoint2dArray points;
    // Through the vertex: one point, not two.
    EXPECT_EQ(plan.intersectWith(ZcGeLine2d(P2(0, -10), P2(20, 10)), points), 1);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], P2(10, 0));
    // The line y = x - 5 meets the legs at (5, 0) and (10, 5). The earlier point (10, 0) is gone
    // from the array, so each call replaces the contents instead of adding to them.
    EXPECT_EQ(plan.intersectWith(ZcGeLine2d(P2(0, -5), ZcGeVector2d(1, 1)), points), 1);
    ASSERT_EQ(points.length(), 2);
    expectPoint(points[0], P2(5, 0));
    expectPoint(points[1], P2(10, 5));
    P2 found(-1, -1);
    const ZcGeLine2d line(P2(0, -5), ZcGeVector2d(1, 1));
    // With several crossings the one nearest to the given point is chosen. From (10, 20), the
    // point (10, 5) is 15 away and (5, 0) about 20.6; from the origin it is the other way round.
    EXPECT_EQ(plan.intersectWith(line, P2(10, 20), found), 1);
    expectPoint(found, P2(10, 5));
    EXPECT_EQ(plan.intersectWith(line, P2(0, 0), found), 1);
    expectPoint(found, P2(5, 0));
    // The line passes above both tangents, so there is no crossing. The answer is 0 and `found`
    // keeps the point from the call before.
    EXPECT_EQ(plan.intersectWith(ZcGeLine2d(P2(0, 50), ZcGeVector2d(1, 0)), P2(0, 0), found), 0);
    expectPoint(found, P2(5, 0));
}

TEST(AlignmentPlan, GeometryPointsOfTangentCurveTangent) {
    TqRsAlignmentPlan plan;
    plan.append(new TqRsPlanEntityTangent(-10, 0, 0, 0));
    // A left turn of π/2 and radius 10, then north.
    plan.append(new TqRsPlanEntityCurve(P2(0, 0), P2(0, 10), P2(10, 10), 0));
    plan.append(new TqRsPlanEntityTangent(10, 10, 10, 30));
    ASSERT_EQ(plan.count(), 3);
    ZcArray<double> stations, normals;
    ZcArray<int> kinds;
    ASSERT_EQ(plan.getHorizontalGeometryPoints(stations, &normals, &kinds, 0), 1);
    // A quarter circle of radius 10 is 10·π/2 = 5π long. The first tangent adds 10 before it and
    // the last one 20 after it.
    const double l2 = 5 * kPi;
    const std::vector<double> expected = {0, 10, 10 + l2, 30 + l2};
    ASSERT_EQ(stations.length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(stations[i], expected[i], 1e-9);
    // Stations and normals hold one entry for each element's start and one more for the plan's
    // end, four in all. Kinds hold one per element. A normal is the direction there plus π/2.
    ASSERT_EQ(normals.length(), 4);
    EXPECT_NEAR(normals[0], kPi / 2, 1e-12);
    EXPECT_NEAR(normals[3], kPi / 2 + kPi / 2, 1e-12);
    ASSERT_EQ(kinds.length(), 3);
    EXPECT_EQ(kinds[1], TqSt::kPlanEntityCurve);
}

TEST(AlignmentPlan, FilingRoundTripAndTheNextFreeNumber) {
    TqRsAlignmentPlan plan;
    plan.append(new TqRsPlanEntityTangent(-10, 0, 0, 0));
    auto* curve = new TqRsPlanEntityCurve(P2(0, 0), P2(0, -10), P2(10, -10), 1);
    curve->setNumber(5);
    plan.append(curve);
    plan.append(new TqRsPlanEntitySpiral(P2(10, -10), 10, 1.5 * kPi, 1e20, 20, 0));
    plan.setUseFullLengthExcludeLast(true);
    ZcDbRecordingFiler recording;
    ASSERT_EQ(plan.dwgOutFields(&recording), Zcad::eOk);
    // The stream opens with the version and the number of elements. Then each element comes as a
    // kind byte followed by its own data, and the byte tells the reader which class to create.
    EXPECT_EQ(recording.items()[0].tag, Tag::kInt32);
    EXPECT_EQ(recording.items()[1].tag, Tag::kInt32);
    EXPECT_EQ(recording.items()[2].tag, Tag::kInt8);

    ZcDbDwgFiler stream;
    plan.dwgOutFields(&stream);
    stream.rewind();
    TqRsAlignmentPlan back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(back.count(), 3);
    EXPECT_EQ(back.at(1)->type(), TqSt::kPlanEntityCurve);
    EXPECT_EQ(back.at(2)->type(), TqSt::kPlanEntitySpiral);
    EXPECT_EQ(back.at(1)->number(), 5);
    // Links and the owning plan are not plain values in the stream, so the reader has to set them
    // up again as it rebuilds the chain.
    EXPECT_EQ(back.at(2)->prevEntity(), back.at(1));
    EXPECT_EQ(back.at(2)->plan(), &back);
    EXPECT_EQ(back.lastNumber(), plan.lastNumber());
    EXPECT_TRUE(back.useFullLengthExcludeLast());
    EXPECT_NEAR(back.endStation(), plan.endStation(), 1e-9);
}

// A filed plan by hand: version, the tangents numbered 1, 2 and 5, the last
// number (an int or, before version 3, a bool) and the flags.
void writeFiledPlan(ZcDbDwgFiler& filer, std::uint32_t version, int kindOfSecond = 0) {
    filer.writeUInt32(version);
    filer.writeInt32(3);
    const int numbers[] = {1, 2, 5};
    for (int i = 0; i < 3; ++i) {
        // The kind can be changed for the middle element alone and its data stays that of a
        // tangent. A reader therefore meets a good element before the altered one.
        filer.writeUInt8(static_cast<std::uint8_t>(i == 1 ? kindOfSecond : 0));
        TqRsPlanEntityTangent t(10.0 * i, 0, 10.0 * i + 10, 0);
        t.setNumber(numbers[i]);
        t.dwgOutFields(&filer);
    }
    if (version >= 3)
        filer.writeInt32(1);
    else
        filer.writeBool(true);
    // Version 1 ends with four flags. Later versions add two more, and the reader must know the
    // version to take the right number.
    for (int i = 0; i < (version >= 2 ? 6 : 4); ++i) filer.writeBool(false);
}

TEST(AlignmentPlan, OlderLayoutsRepairTheNextFreeNumber) {
    for (std::uint32_t version : {1u, 2u, 3u}) {
        ZcDbDwgFiler filer;
        writeFiledPlan(filer, version);
        filer.rewind();
        TqRsAlignmentPlan plan;
        // Set to true beforehand so that a flag the stream doesn't carry can be told from one read
        // as false.
        plan.setUseFullLength(true);
        ASSERT_EQ(plan.dwgInFields(&filer), Zcad::eOk) << version;
        EXPECT_EQ(plan.count(), 3);
        // The streams hold 1, or true before version 3, as the last number, which element 1
        // already uses. The reader goes by the highest number found, 5, and continues at 6.
        EXPECT_EQ(plan.lastNumber(), 6) << version;
        EXPECT_EQ(plan.blockStartPoint(), 0);
        // Version 1 has no full-length flags: they keep their values.
        EXPECT_EQ(plan.useFullLength(), version == 1) << version;
    }
}

TEST(AlignmentPlan, ReadingStopsAtANewerVersionOrAnUnknownKind) {
    TqRsAlignmentPlan plan;
    twoTangents(plan);
    ZcDbDwgFiler newer;
    newer.writeUInt32(4);
    newer.rewind();
    // A version above 3 is turned away before the plan is cleared, so its two tangents are still
    // there.
    EXPECT_EQ(plan.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(plan.count(), 2);

    ZcDbDwgFiler unknown;
    writeFiledPlan(unknown, 3, 3);
    unknown.rewind();
    // Here the first tangent has been read before the unknown kind turns up. Elements read so far
    // are dropped, so a failed read leaves an empty plan and not a partial one.
    EXPECT_NE(plan.dwgInFields(&unknown), Zcad::eOk);
    EXPECT_EQ(plan.count(), 0);

    // An element that refuses its own data ends the read as well.
    ZcDbDwgFiler refused;
    refused.writeUInt32(3);
    // The filed count is far more than the stream holds. The very first tangent refuses the 2 that
    // opens its data, and its status becomes the plan's answer.
    refused.writeInt32(1000000);
    refused.writeUInt8(0);
    refused.writeUInt32(2);
    refused.rewind();
    TqRsAlignmentPlan other;
    EXPECT_EQ(other.dwgInFields(&refused), Zcad::eMakeMeProxy);
    EXPECT_EQ(other.count(), 0);
}

using AlignmentPlanBuild = tqstylestest::Drawing;

// The caller owns the polyline that is returned. Closing it adds a segment from the last point
// back to the first.
ZcDbPolyline* polylineOf(std::initializer_list<P2> points, bool closed = false) {
    auto* pl = new ZcDbPolyline;
    unsigned i = 0;
    for (const P2& p : points) pl->addVertexAt(i++, p);
    pl->setClosed(closed);
    return pl;
}

TEST_F(AlignmentPlanBuild, HostCurvesGiveTheirElements) {
    // The height of 4 has no counterpart in a plan, which works with 2D points.
    ZcDbLine line(ZcGePoint3d(0, 0, 4), ZcGePoint3d(10, 0, 4));
    TqRsAlignmentPlan fromLine(&line, nullptr);
    ASSERT_EQ(fromLine.count(), 1);
    EXPECT_EQ(fromLine.first()->type(), TqSt::kPlanEntityTangent);
    EXPECT_EQ(fromLine.first()->number(), 1);
    EXPECT_EQ(fromLine.lastNumber(), 2);
    ZcDbCircle circle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 5);
    TqRsAlignmentPlan fromCircle(&circle, nullptr);
    // A circle adds no element, and a plan without elements counts as not valid.
    EXPECT_EQ(fromCircle.count(), 0);
    EXPECT_EQ(fromCircle.isValid(), 0);
}

TEST_F(AlignmentPlanBuild, PolylinesAttachInWhicheverDirectionTouches) {
    std::unique_ptr<ZcDbPolyline> straight(polylineOf({P2(0, 0), P2(10, 0), P2(20, 0)}));
    TqRsAlignmentPlan plan;
    ASSERT_EQ(plan.append(straight.get()), 1);
    ASSERT_EQ(plan.count(), 2);
    // Again: its last vertex touches the end, so it runs back.
    ASSERT_EQ(plan.append(straight.get()), 1);
    ASSERT_EQ(plan.count(), 4);
    // Running back means both that the segments are taken in reverse order and that each one is
    // turned round, so the chain stays continuous: 20 to 10, then 10 to 0.
    EXPECT_EQ(plan.at(2)->startPoint(), P2(20, 0));
    EXPECT_EQ(plan.at(2)->endPoint(), P2(10, 0));
    EXPECT_EQ(plan.at(3)->endPoint(), P2(0, 0));
    std::unique_ptr<ZcDbPolyline> apart(polylineOf({P2(50, 50), P2(60, 50)}));
    EXPECT_EQ(plan.append(apart.get()), 0);
    EXPECT_EQ(plan.count(), 4);

    std::unique_ptr<ZcDbPolyline> triangle(polylineOf({P2(0, 0), P2(10, 0), P2(0, 10)}, true));
    TqRsAlignmentPlan closed(triangle.get(), nullptr);
    // Three points give three elements, since the closing segment back to (0, 0) is included.
    EXPECT_EQ(closed.count(), 3);
    EXPECT_EQ(closed.last()->endPoint(), P2(0, 0));

    // A bulged segment turning left is a counter-clockwise curve.
    std::unique_ptr<ZcDbPolyline> bulged(new ZcDbPolyline);
    // A bulge is the tangent of a quarter of the included angle, so tan(π/8) means a quarter
    // circle. From (0, 0) to (10, 10) its radius is 10 and its length 5π.
    bulged->addVertexAt(0, P2(0, 0), std::tan(kPi / 8));
    bulged->addVertexAt(1, P2(10, 10));
    TqRsAlignmentPlan arc(bulged.get(), nullptr);
    ASSERT_EQ(arc.count(), 1);
    ASSERT_NE(arc.first()->asCurve(), nullptr);
    EXPECT_EQ(arc.first()->asCurve()->isClockWise(), 0);
    EXPECT_NEAR(arc.endStation(), 5 * kPi, 1e-9);

    ZcGePoint2dArray fit;
    fit.append(P2(0, 0));
    fit.append(P2(0, 5));
    TqRsAlignmentPlan geometry;
    EXPECT_EQ(geometry.append(ZcGePolyline2d(fit)), 1);
    EXPECT_EQ(geometry.endStation(), 5);
}

TEST_F(AlignmentPlanBuild, PlansAppendOnlyInTheirOwnDirection) {
    TqRsAlignmentPlan plan;
    twoTangents(plan);
    TqRsAlignmentPlan empty;
    EXPECT_EQ(plan.append(&empty), 0);
    TqRsAlignmentPlan off;
    // This plan starts far from (10, 10) and has just its end near it, 2e-5 away.
    off.append(new TqRsPlanEntityTangent(20, 20, 10, 10.00002));
    EXPECT_EQ(plan.append(&off), 0);
    TqRsAlignmentPlan next;
    auto* numbered = new TqRsPlanEntityTangent(10, 10, 20, 10);
    next.append(numbered);
    EXPECT_EQ(plan.append(&next), 1);
    ASSERT_EQ(plan.count(), 3);
    // The copy keeps the number 1 it had in its own plan, although the first tangent here is also
    // 1. Numbers can therefore repeat after plans are joined.
    EXPECT_EQ(plan.last()->number(), 1);
    // The elements are cloned, so `next` still owns its tangent and neither plan depends on the
    // other.
    EXPECT_NE(plan.last(), numbered);
}

TEST(AlignmentPlan, PolylineBetweenStations) {
    TqRsAlignmentPlan plan;
    plan.append(new TqRsPlanEntityTangent(0, 0, 20, 0));
    ZcGePolyline2d result;
    ASSERT_EQ(plan.getPolyline(result, 5, 15, TqSt::kFixingExactStep, 2, 0, TqSt::kFixingEnds, 0, 0,
                               TqSt::kFixingEnds, 0, 0),
              1);
    EXPECT_EQ(result.fitPointAt(0), P2(5, 0));
    EXPECT_EQ(result.fitPointAt(result.numFitPoints() - 1), P2(15, 0));
    // Strictly growing x shows that the ends of the range are not added a second time when they
    // fall on, or next to, a sample point.
    for (int i = 1; i < result.numFitPoints(); ++i)
        EXPECT_GT(result.fitPointAt(i).x, result.fitPointAt(i - 1).x);
    // An unset start and end stand for the whole plan. With steps of 5 over a length of 20 the
    // points are 0, 5, 10, 15 and 20, five in all.
    ASSERT_EQ(plan.getPolyline(result, -1e20, -1e20, TqSt::kFixingExactStep, 5, 0,
                               TqSt::kFixingEnds, 0, 0, TqSt::kFixingEnds, 0, 0),
              1);
    EXPECT_EQ(result.numFitPoints(), 5);
    // Between two sample points: only the ends of the range.
    ASSERT_EQ(plan.getPolyline(result, 6, 7, TqSt::kFixingEnds, 0, 0, TqSt::kFixingEnds, 0, 0,
                               TqSt::kFixingEnds, 0, 0),
              1);
    EXPECT_EQ(result.numFitPoints(), 2);
    // The range runs from 0 to the end station inclusive, and even a small step below 0 is outside
    // it.
    EXPECT_EQ(plan.isStationValid(-0.001), 0);
    EXPECT_EQ(plan.isStationValid(20), 1);
    EXPECT_EQ(plan.isValid(), 1);
    TqRsAlignmentPlan zero;
    // A plan with an element but no length is not valid either.
    zero.append(new TqRsPlanEntityTangent(1, 1, 1, 1));
    EXPECT_EQ(zero.isValid(), 0);
}

TEST(AlignmentPlan, TangentBreaksAndCurvatureJumps) {
    // Tangent east, then a left curve starting 0.001 rad off, then a tangent.
    TqRsAlignmentPlan plan;
    plan.append(new TqRsPlanEntityTangent(-10, 0, 0, 0));
    // Turning the line to the centre by 0.001 turns the curve's starting direction by the same
    // angle. The ends still touch, so the append accepts what the tangent check later reports.
    const ZcGeVector2d toCentre = ZcGeVector2d(0, 50).rotateBy(0.001);
    plan.append(new TqRsPlanEntityCurve(P2(0, 0), P2(0, 0) + toCentre, P2(50, 50), 0));
    ZcGePoint2dArray breaks;
    EXPECT_EQ(plan.isTangentValid(breaks), 0);
    ASSERT_GE(breaks.length(), 1);
    EXPECT_EQ(breaks[0], P2(0, 0));
    // A curve of radius 50 right after a tangent jumps by 0.02.
    ZcGePoint2dArray jumps;
    // A straight has curvature 0 and a radius of 50 gives 1/50 = 0.02. That is over the limit of
    // 0.01, while a jump exactly equal to the limit passes.
    EXPECT_EQ(plan.isDegreeValid(0.01, jumps), 0);
    ASSERT_EQ(jumps.length(), 1);
    EXPECT_EQ(jumps[0], P2(0, 0));
    jumps.setLogicalLength(0);
    EXPECT_EQ(plan.isDegreeValid(0.02, jumps), 1);

    // Directions just below 2π and just above 0 are one direction; a switch
    // between them is skipped. (The loaded module's point tolerance of 1e-8
    // would round a direction closer to 2π than that to 0.)
    TqRsAlignmentPlan round;
    round.append(new TqRsPlanEntityTangent(P2(-10, 1e-6), P2(0, 0)));
    ASSERT_EQ(round.append(new TqRsPlanEntitySwitch(P2(0, 0), 0)), 1);
    ASSERT_EQ(round.append(new TqRsPlanEntityTangent(P2(0, 0), P2(10, 1e-6))), 1);
    // The incoming direction is about 2π - 1e-7 and the outgoing one about 1e-7. Subtracted as
    // they stand they differ by almost a full turn, so the check has to compare them around the
    // circle.
    EXPECT_GT(round.at(0)->endDirection(), 6);
    EXPECT_LT(round.at(2)->startDirection(), 1e-6);
    ZcGePoint2dArray none;
    EXPECT_EQ(round.isTangentValid(none), 1);
    EXPECT_EQ(none.length(), 0);
}

}  // namespace

namespace {

using PIInfo = TqRsAlignmentPlan::PIInfo;

// A straight west of the origin heading east, a curve turning by `turn`
// (clockwise when right) with radius r, then a straight of 100.
void straightCurveStraight(TqRsAlignmentPlan& plan, double turn, double r, bool right) {
    plan.append(new TqRsPlanEntityTangent(-100, 0, 0, 0));
    const P2 centre(0, right ? -r : r);
    // The vector from the centre to the curve's start. Rotating it by the turn gives the curve's
    // end, with a negative angle for a clockwise curve.
    ZcGeVector2d radial(0, right ? r : -r);
    radial.rotateBy(right ? -turn : turn);
    auto* curve = new TqRsPlanEntityCurve(P2(0, 0), centre, centre + radial, right ? 1 : 0);
    plan.append(curve);
    // The last straight takes its heading from the finished curve, so the joint has no kink that
    // would count as a break.
    const double out = curve->endDirection();
    plan.append(new TqRsPlanEntityTangent(
        curve->endPoint(), curve->endPoint() + 100 * ZcGeVector2d(std::cos(out), std::sin(out))));
}

TEST(AlignmentPlanPI, EmptyPlanAndSingleTangent) {
    TqRsAlignmentPlan plan;
    ZcArray<PIInfo> pis;
    // One entry is put in first, to show that the array is emptied even when the plan has nothing
    // to report.
    pis.append(PIInfo());
    EXPECT_EQ(plan.getTangentIntersectionPoints(pis, 0, 1, 1), 1);
    EXPECT_EQ(pis.length(), 0);
    plan.append(new TqRsPlanEntityTangent(0, 0, 10, 0));
    // The second of the three flags adds the plan's two ends as records, and the third adds breaks
    // and joints between curves. A lone tangent has no point of intersection, so its ends are all
    // there is.
    plan.getTangentIntersectionPoints(pis, 0, 1, 1);
    ASSERT_EQ(pis.length(), 2);
    EXPECT_EQ(pis[0].type, TqSt::kPIPlanEnd);
    EXPECT_EQ(pis[0].piPoint, P2(0, 0));
    EXPECT_EQ(pis[1].piPoint, P2(10, 0));
    EXPECT_EQ(pis[1].piStation, 10);
    EXPECT_EQ(pis[1].isPointOnly, 1);
}

TEST(AlignmentPlanPI, TwoTangentsMeetAtTheirVertex) {
    TqRsAlignmentPlan plan;
    twoTangents(plan);
    ZcArray<PIInfo> pis;
    plan.getTangentIntersectionPoints(pis, 0, 0, 0);
    ASSERT_EQ(pis.length(), 1);
    EXPECT_EQ(pis[0].type, TqSt::kPITangents);
    EXPECT_EQ(pis[0].piPoint, P2(10, 0));
    EXPECT_EQ(pis[0].piStation, 10);
    // The indices name the elements on either side of the vertex. When a curve lies between two
    // tangents they name the curve itself.
    EXPECT_EQ(pis[0].startIndex, 0);
    EXPECT_EQ(pis[0].endIndex, 1);
    EXPECT_EQ(pis[0].isCounterClockwise, 1);
    EXPECT_EQ(pis[0].isEditable, 1);

    ZcGePoint2dArray points;
    ZcArray<double> stations;
    ZcArray<int> turns, from, to;
    // This form returns parallel arrays instead of records, and the null pointers skip outputs
    // that are not wanted.
    plan.getTangentIntersectionPoints(points, stations, turns, nullptr, nullptr, &from, &to);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], P2(10, 0));
    EXPECT_EQ(stations[0], 10);
    EXPECT_EQ(turns[0], 1);
    EXPECT_EQ(to[0], 1);
}

TEST(AlignmentPlanPI, ACurveBetweenTangents) {
    TqRsAlignmentPlan plan;
    straightCurveStraight(plan, kPi / 3, 100, true);
    ASSERT_EQ(plan.count(), 3);
    ZcArray<PIInfo> pis;
    plan.getTangentIntersectionPoints(pis, 0, 1, 0);
    ASSERT_EQ(pis.length(), 3);
    const PIInfo& pi = pis[1];
    EXPECT_EQ(pi.type, TqSt::kPICurve);
    EXPECT_EQ(pi.startIndex, 1);
    EXPECT_EQ(pi.endIndex, 1);
    EXPECT_NEAR(pi.radius, 100, 1e-9);
    EXPECT_EQ(pi.isCurvePI, 1);
    EXPECT_EQ(pi.isCounterClockwise, 0);
    // The tangent length of a 60° curve of radius 100 is 100·tan 30°.
    const double t = 100 * std::tan(kPi / 6);
    expectPoint(pi.piPoint, P2(t, 0), 1e-6);
    // The station runs straight on along the incoming tangent: 100 for the tangent plus t ≈ 57.7.
    // It doesn't follow the curve.
    EXPECT_NEAR(pi.piStation, 100 + t, 1e-6);
    for (const PIInfo& r : {pis[0], pis[1], pis[2]}) EXPECT_EQ(r.isEditable, 1);

    ZcGePoint2dArray points;
    ZcArray<double> stations;
    ZcArray<int> turns;
    plan.getTangentIntersectionPoints(points, stations, turns);
    // This form lists no plan ends, so the same chain gives one entry here against three records
    // above.
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], P2(t, 0), 1e-6);
    EXPECT_EQ(turns[0], 0);
}

TEST(AlignmentPlanPI, APIIsStationedOnTheWholePlanWhereALaterTangentPassesNearer) {
    TqRsAlignmentPlan plan;
    straightCurveStraight(plan, kPi / 3, 100, true);
    // Two more tangents, the last along y = 5: it passes 5 m from the curve's
    // PI, which lies 100·(sec 30° - 1) ≈ 15.5 m off the curve itself.
    const double t = 100 * std::tan(kPi / 6);
    const P2 turnBack(t + 60, 5);
    const P2 secondEnd = plan.endPoint();
    plan.append(new TqRsPlanEntityTangent(secondEnd, turnBack));
    plan.append(new TqRsPlanEntityTangent(turnBack, P2(t - 60, 5)));
    ZcArray<PIInfo> pis;
    plan.getTangentIntersectionPoints(pis, 0, 0, 0);
    ASSERT_GE(pis.length(), 1);
    const PIInfo& pi = pis[0];
    ASSERT_EQ(pi.type, TqSt::kPICurve);
    expectPoint(pi.piPoint, P2(t, 0), 1e-6);
    // The elements before the last one add up to 100, the arc of 100·π/3, another 100 and the link
    // to the turning point. The nearest foot, (t, 5), then lies 60 along the last tangent.
    const double lastStart = 100 + 100 * kPi / 3 + 100 + secondEnd.distanceTo(turnBack);
    EXPECT_NEAR(pi.planStation, lastStart + 60, 1e-6);
    // The station along the incoming tangent is unchanged by the later pass.
    EXPECT_NEAR(pi.piStation, 100 + t, 1e-6);

    ZcGePoint2dArray points;
    ZcArray<double> stations;
    ZcArray<int> turns;
    plan.getTangentIntersectionPoints(points, stations, turns);
    ASSERT_GE(points.length(), 1);
    expectPoint(points[0], P2(t, 0), 1e-6);
    // The array form reports the station on the whole plan, not the one along the incoming
    // tangent.
    EXPECT_NEAR(stations[0], lastStart + 60, 1e-6);
}

TEST(AlignmentPlanPI, AHalfRevolutionAndMoreIsCutInTwo) {
    TqRsAlignmentPlan plan;
    // At 180° the two tangents are parallel, and beyond that their lines meet on the other side of
    // the curve. One point of intersection can't describe a turn of 200°.
    straightCurveStraight(plan, 200 * kPi / 180, 50, false);
    ZcArray<PIInfo> pis;
    plan.getTangentIntersectionPoints(pis, 0, 0, 0);
    ASSERT_EQ(pis.length(), 2);
    for (const PIInfo& r : {pis[0], pis[1]}) {
        EXPECT_EQ(r.type, TqSt::kPICompound);
        EXPECT_EQ(r.isSplit, 1);
        // Both records name element 1, as the plan itself isn't divided. The split flag is what
        // tells the halves apart from two real curves.
        EXPECT_EQ(r.startIndex, 1);
        EXPECT_EQ(r.endIndex, 1);
        EXPECT_EQ(r.isEditable, 0);
    }
    // Each half turns 100°: its point of intersection lies 50·tan 50° from its ends.
    const double t = 50 * std::tan(50 * kPi / 180);
    EXPECT_NEAR(pis[0].piPoint.distanceTo(pis[0].startPoint), t, 1e-6);
    EXPECT_NEAR(pis[1].piPoint.distanceTo(pis[1].endPoint), t, 1e-6);
    expectPoint(pis[0].endPoint, pis[1].startPoint, 1e-9);
}

TEST(AlignmentPlanPI, ReverseCurvesGiveTwoRecordsAndAnEditableJoint) {
    TqRsAlignmentPlan plan;
    plan.append(new TqRsPlanEntityTangent(-100, 0, 0, 0));
    // The end is at x = 50 on a circle of radius 100 around (0, 100), so the turn is arcsin 0.5 =
    // 30°.
    auto* left = new TqRsPlanEntityCurve(P2(0, 0), P2(0, 100), P2(50, 100 - std::sqrt(7500.0)), 0);
    plan.append(left);
    const P2 joint = left->endPoint();
    // Mirroring the first centre across the joint puts it on the other side of the path at the
    // same radius. Both curves then have one direction at the joint while the bend changes sides.
    const P2 centre = joint + (joint - P2(0, 100));
    ZcGeVector2d radial = joint - centre;
    radial.rotateBy(-kPi / 6);
    auto* right = new TqRsPlanEntityCurve(joint, centre, centre + radial, 1);
    ASSERT_EQ(plan.append(right), 1);
    const double out = right->endDirection();
    plan.append(new TqRsPlanEntityTangent(
        right->endPoint(), right->endPoint() + 50 * ZcGeVector2d(std::cos(out), std::sin(out))));
    ZcArray<PIInfo> pis;
    plan.getTangentIntersectionPoints(pis, 0, 0, 1);
    // A reversal can't share one point of intersection, so each curve gets its own record. Asking
    // for breaks adds the joint between them, the one record of the three that can be edited.
    ASSERT_EQ(pis.length(), 3);
    EXPECT_EQ(pis[0].type, TqSt::kPICompound);
    EXPECT_EQ(pis[1].type, TqSt::kPICurveJoint);
    EXPECT_EQ(pis[2].type, TqSt::kPICompound);
    expectPoint(pis[1].piPoint, joint);
    EXPECT_EQ(pis[1].isEditable, 1);
    EXPECT_EQ(pis[0].isEditable, 0);
    EXPECT_EQ(pis[2].isEditable, 0);
    EXPECT_EQ(pis[0].startIndex, 1);
    EXPECT_EQ(pis[2].startIndex, 2);
    // Without breaks the joint is not listed.
    plan.getTangentIntersectionPoints(pis, 0, 0, 0);
    EXPECT_EQ(pis.length(), 2);
}

TEST(AlignmentPlanPI, ASpiralGroupAndFullLength) {
    TqRsAlignmentPlan plan;
    plan.append(new TqRsPlanEntityTangent(-100, 0, 0, 0));
    auto* in = new TqRsPlanEntitySpiral(P2(0, 0), 1e20, 0, 100, 50, 0);
    plan.append(in);
    const double inDirection = in->endDirection();
    // For a heading d, (sin d, -cos d) points to the right. The centre must lie there, at the
    // spiral's final radius of 100, for a clockwise curve to continue the spiral smoothly.
    const P2 centre =
        in->endPoint() + 100 * ZcGeVector2d(std::sin(inDirection), -std::cos(inDirection));
    ZcGeVector2d radial = in->endPoint() - centre;
    radial.rotateBy(-0.5);
    auto* curve = new TqRsPlanEntityCurve(in->endPoint(), centre, centre + radial, 1);
    plan.append(curve);
    const double c = curve->endDirection();
    auto* out = new TqRsPlanEntitySpiral(
        TqGeSpiral(curve->endPoint(), ZcGeVector2d(std::cos(c), std::sin(c)), 100, 1e20, 50, 0));
    plan.append(out);
    const double o = out->endDirection();
    plan.append(new TqRsPlanEntityTangent(
        out->endPoint(), out->endPoint() + 100 * ZcGeVector2d(std::cos(o), std::sin(o))));
    ASSERT_EQ(plan.count(), 5);
    ZcArray<PIInfo> pis;
    plan.getTangentIntersectionPoints(pis, 1, 0, 0);
    ASSERT_EQ(pis.length(), 1);
    EXPECT_EQ(pis[0].type, TqSt::kPISpiralCurve);
    // Spiral, curve and spiral form one group, elements 1 to 3, and share a single record. Its
    // radius is the curve's, and each spiral's length is reported separately.
    EXPECT_EQ(pis[0].startIndex, 1);
    EXPECT_EQ(pis[0].endIndex, 3);
    EXPECT_NEAR(pis[0].radius, 100, 1e-9);
    EXPECT_NEAR(pis[0].spiralInLength, 50, 1e-6);
    EXPECT_NEAR(pis[0].spiralOutLength, 50, 1e-6);
    expectPoint(pis[0].startPoint, P2(0, 0), 1e-9);
    // Both tangents' lines meet on the first one's.
    EXPECT_NEAR(pis[0].piPoint.y, 0, 1e-6);
    plan.setUseFullLength(true);
    plan.getTangentIntersectionPoints(pis, 1, 0, 0);
    ASSERT_EQ(pis.length(), 1);
    // With full length on, the group begins and ends halfway along its spirals instead of at the
    // tangents.
    expectPoint(pis[0].startPoint, in->pointAtParam(0.5), 1e-6);
    expectPoint(pis[0].endPoint, out->pointAtParam(0.5), 1e-6);
}

// A long winding chain of tangents, spirals and curves that comes back near
// itself, and points all over it: the nearest foot is the one a plain walk over
// every element finds (smallest offset, the earlier element on a tie), also
// after an element changes.
TEST(AlignmentPlanStations, StationOffsetAgreesWithAWalkOverEveryElement) {
    TqRsAlignmentPlan plan;
    // A fixed seed makes a failing point come up again on the next run. The standard library may
    // still turn the same seed into other numbers on another platform.
    std::mt19937 random(20261214);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Coordinates in the millions leave about nine decimals in a double, so rounding weighs more
    // here than near the origin. The comparisons allow 1e-6 for it.
    P2 at(4512345.0, 6123456.0);
    double heading = 0;
    for (int group = 0; group < 60; ++group) {
        const ZcGeVector2d along(std::cos(heading), std::sin(heading));
        const P2 end = at + (20 + 80 * unit(random)) * along;
        plan.append(new TqRsPlanEntityTangent(at, end));
        at = end;
        // Mostly left turns, so that the chain curls back over itself; a left
        // turn enters its curve through a spiral, a right one directly.
        const bool left = unit(random) < 0.8;
        const double radius = 60 + 200 * unit(random);
        P2 curveStart = at;
        double d = heading;
        if (left) {
            auto* in = new TqRsPlanEntitySpiral(TqGeSpiral(at, along, 1e20, radius, 30, 0));
            plan.append(in);
            curveStart = in->endPoint();
            d = in->endDirection();
        }
        // The normal to the side of the turn: (-sin d, cos d) is left of the heading and its
        // opposite is right. Placing the centre along it keeps the curve tangent to what comes
        // before.
        const ZcGeVector2d side = left ? ZcGeVector2d(-std::sin(d), std::cos(d))
                                       : ZcGeVector2d(std::sin(d), -std::cos(d));
        const P2 centre = curveStart + radius * side;
        ZcGeVector2d radial = curveStart - centre;
        const double sweep = 0.2 + 0.8 * unit(random);
        radial.rotateBy(left ? sweep : -sweep);
        auto* curve = new TqRsPlanEntityCurve(curveStart, centre, centre + radial, left ? 0 : 1);
        plan.append(curve);
        heading = curve->endDirection();
        at = curve->endPoint();
    }
    ASSERT_GT(plan.count(), 150);

    auto walk = [&](const P2& p) {
        P2 best = TqRsPlanEntity::unsetPoint();
        double start = 0;
        for (int i = 0; i < plan.count(); ++i) {
            const P2 local = plan.at(i)->stationOffset(p);
            // The strict comparison keeps the earlier element on a tie. Elements without a foot
            // for this point are skipped, but their length still counts towards later stations.
            if (!TqRsPlanEntity::isUnset(local) &&
                (TqRsPlanEntity::isUnset(best) || std::fabs(local.y) < std::fabs(best.y)))
                best = P2(start + local.x, local.y);
            start += plan.at(i)->length(0);
        }
        return best;
    };
    // The box is taken from the elements' starts and the plan's end, and the points are drawn from
    // it with a margin of 50, so some of them fall outside the chain.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i <= plan.count(); ++i) {
        const P2 p = i < plan.count() ? plan.at(i)->startPoint(0) : plan.endPoint();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The second round asks again after the first tangent has grown by 40. Stations or boxes kept
    // from the first round would then give wrong answers.
    for (int round = 0; round < 2; ++round) {
        int answered = 0;
        for (int k = 0; k < 800; ++k) {
            const P2 p(minX - 50 + (maxX - minX + 100) * unit(random),
                       minY - 50 + (maxY - minY + 100) * unit(random));
            const P2 expected = walk(p), got = plan.stationOffset(p);
            ASSERT_EQ(TqRsPlanEntity::isUnset(got), TqRsPlanEntity::isUnset(expected)) << k;
            if (TqRsPlanEntity::isUnset(got)) continue;
            ++answered;
            EXPECT_NEAR(got.x, expected.x, 1e-6) << k;
            EXPECT_NEAR(got.y, expected.y, 1e-6) << k;
        }
        // Unset answers are skipped above, so without this floor a plan that answered unset for
        // nearly every point could pass almost unchecked.
        EXPECT_GT(answered, 500);
        // A change anywhere is seen by the next question.
        plan.at(0)->asTangent()->setLength(plan.at(0)->length(0) + 40, 0);
    }
}

// Breaks and switches have no foot and no box: the boxes answer for the
// elements that have, and a point anywhere gets the foot a plain walk over
// every element finds, to the bit in its offset.
TEST(AlignmentPlanStations, StationOffsetPastBreaksAndSwitchesAgreesWithAWalk) {
    TqRsAlignmentPlan plan;
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    P2 at(4512345.0, 6123456.0);
    double heading = 0;
    int footless = 0;
    for (int group = 0; group < 90; ++group) {
        const P2 end =
            at + (10 + 60 * unit(random)) * ZcGeVector2d(std::cos(heading), std::sin(heading));
        ASSERT_EQ(plan.append(new TqRsPlanEntityTangent(at, end)), 1) << group;
        at = end;
        // Mostly left, so that the chain comes back near itself.
        const double turn = (unit(random) < 0.75 ? 1.0 : -1.0) * (0.2 + 1.0 * unit(random));
        if (group % 3 == 0) {
            // The break records the change from the old heading to the new one. It has no length,
            // so the next tangent starts at the same point.
            ASSERT_EQ(plan.append(new TqRsPlanEntityBreak(at, heading, heading + turn)), 1);
            heading += turn;
            ++footless;
        } else if (group % 3 == 1) {
            // The switch is given a point and no direction, so the turn shows only in the heading
            // of the next tangent.
            ASSERT_EQ(plan.append(new TqRsPlanEntitySwitch(at, 0)), 1);
            heading += turn;
            ++footless;
        } else {
            const double radius = 30 + 170 * unit(random);
            const ZcGeVector2d side = turn > 0
                                          ? ZcGeVector2d(-std::sin(heading), std::cos(heading))
                                          : ZcGeVector2d(std::sin(heading), -std::cos(heading));
            const P2 centre = at + radius * side;
            ZcGeVector2d radial = at - centre;
            radial.rotateBy(turn);
            auto* curve = new TqRsPlanEntityCurve(at, centre, centre + radial, turn > 0 ? 0 : 1);
            ASSERT_EQ(plan.append(curve), 1);
            heading = curve->endDirection();
            at = curve->endPoint();
        }
    }
    // Two of every three groups end in a break or a switch, which makes 60 of 90.
    ASSERT_EQ(footless, 60);

    auto walk = [&](const P2& p) {
        P2 best = TqRsPlanEntity::unsetPoint();
        double start = 0;
        for (int i = 0; i < plan.count(); ++i) {
            const P2 local = plan.at(i)->stationOffset(p);
            if (!TqRsPlanEntity::isUnset(local) &&
                (TqRsPlanEntity::isUnset(best) || std::fabs(local.y) < std::fabs(best.y)))
                best = P2(start + local.x, local.y);
            start += plan.at(i)->length(0);
        }
        return best;
    };
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < plan.count(); ++i) {
        const P2 p = plan.at(i)->startPoint(0);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    int answered = 0;
    for (int k = 0; k < 1500; ++k) {
        const P2 p(minX - 50 + (maxX - minX + 100) * unit(random),
                   minY - 50 + (maxY - minY + 100) * unit(random));
        const P2 expected = walk(p), got = plan.stationOffset(p);
        ASSERT_EQ(TqRsPlanEntity::isUnset(got), TqRsPlanEntity::isUnset(expected)) << k;
        if (TqRsPlanEntity::isUnset(got)) continue;
        ++answered;
        EXPECT_NEAR(got.x, expected.x, 1e-6) << k;
        // The offset comes from a single element's own answer, so it must match exactly. The
        // station is a running sum and is allowed a rounding difference.
        EXPECT_EQ(got.y, expected.y) << k;
    }
    EXPECT_GT(answered, 1000);
}

TEST(AlignmentPlanPI, ParallelTangentsAndBreaks) {
    // Right by 0.25 and back left by 0.25: the tangents are parallel.
    TqRsAlignmentPlan plan;
    plan.append(new TqRsPlanEntityTangent(-100, 0, 0, 0));
    auto* in = new TqRsPlanEntitySpiral(P2(0, 0), 1e20, 0, 100, 50, 0);
    plan.append(in);
    // A starting radius of -100 bends the opposite way to the first spiral's 100, over the same
    // length of 50. Each turns by 50/(2·100) = 0.25, so the heading returns to 0.
    auto* back = new TqRsPlanEntitySpiral(in->endPoint(), -100, in->endDirection(), 1e20, 50, 0);
    ASSERT_EQ(plan.append(back), 1);
    ASSERT_NEAR(back->endDirection(), 0, 1e-6);
    plan.append(
        new TqRsPlanEntityTangent(back->endPoint(), back->endPoint() + ZcGeVector2d(50, 0)));
    ZcArray<PIInfo> pis;
    plan.getTangentIntersectionPoints(pis, 0, 0, 0);
    ASSERT_EQ(pis.length(), 1);
    EXPECT_EQ(pis[0].type, TqSt::kPISpirals);
    // Parallel lines have no crossing. The record falls back on the start of the group, (0, 0),
    // and both stations become the 100 at which the group starts.
    EXPECT_EQ(pis[0].piPoint, P2(0, 0));
    EXPECT_NEAR(pis[0].piStation, 100, 1e-9);
    EXPECT_NEAR(pis[0].planStation, 100, 1e-9);

    TqRsAlignmentPlan broken;
    broken.append(new TqRsPlanEntityTangent(0, 0, 10, 0));
    broken.append(new TqRsPlanEntityBreak(P2(10, 0), 0, 0.5));
    broken.append(new TqRsPlanEntityTangent(P2(10, 0), P2(20, 5)));
    broken.getTangentIntersectionPoints(pis, 0, 0, 1);
    ASSERT_EQ(pis.length(), 1);
    EXPECT_EQ(pis[0].type, TqSt::kPIBreak);
    // The record spans the tangents on both sides of the break, 0 and 2, and not the break at
    // index 1.
    EXPECT_EQ(pis[0].startIndex, 0);
    EXPECT_EQ(pis[0].endIndex, 2);
    EXPECT_EQ(pis[0].isCounterClockwise, 0);
    EXPECT_EQ(pis[0].piPoint, P2(10, 0));
    broken.getTangentIntersectionPoints(pis, 0, 0, 0);
    // The array held the break's record from the call before, so an empty result also shows that
    // it was cleared.
    EXPECT_EQ(pis.length(), 0);
}

// The bytes of a filed plan with the first point item at `from` moved to `to`
// (a damaged file: the plan's own appends refuse such elements).
std::vector<std::uint8_t> withPointMoved(const TqRsAlignmentPlan& plan, const P2& from,
                                         const P2& to) {
    ZcDbDwgFiler filer;
    plan.dwgOutFields(&filer);
    std::vector<std::uint8_t> bytes = filer.bytes();
    // Callers take `from` from the plan's own element rather than working it out again, so that it
    // agrees with the value just filed.
    tqtest::replaceItems(bytes, Tag::kPoint2d, {from.x, from.y}, {to.x, to.y}, 1);
    return bytes;
}

// A tangent, a spiral and a curve turning right by half a radian.
void spiralAndCurve(TqRsAlignmentPlan& plan) {
    plan.append(new TqRsPlanEntityTangent(-100, 0, 0, 0));
    auto* in = new TqRsPlanEntitySpiral(P2(0, 0), 1e20, 0, 100, 50, 0);
    plan.append(in);
    const double d = in->endDirection();
    const P2 centre = in->endPoint() + 100 * ZcGeVector2d(std::sin(d), -std::cos(d));
    ZcGeVector2d radial = in->endPoint() - centre;
    radial.rotateBy(-0.5);
    plan.append(new TqRsPlanEntityCurve(in->endPoint(), centre, centre + radial, 1));
}

// Elements whose numbers are not finite: each element's reader refuses them,
// and so does the plan's reader (empty afterwards) and its append (the plan
// as it was, the element still the caller's).
TEST(AlignmentPlan, ElementsWithNumbersThatAreNotFiniteAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        std::vector<std::unique_ptr<TqRsPlanEntity>> elements;
        elements.emplace_back(new TqRsPlanEntityTangent(10, 0, bad, 0));
        elements.emplace_back(new TqRsPlanEntityCurve(P2(10, 0), P2(10, bad), P2(20, 10), 1));
        elements.emplace_back(new TqRsPlanEntitySpiral(P2(10, 0), 1e20, 0, bad, 50, 0));
        // The elements stay in their owners throughout, which is sound because each append is
        // expected to refuse them and leave their plan pointer null.
        for (const auto& element : elements) {
            EXPECT_FALSE(element->isFinite());
            TqRsAlignmentPlan plan;
            twoTangents(plan);
            EXPECT_EQ(plan.append(element.get()), 0);
            EXPECT_EQ(plan.count(), 2);
            EXPECT_EQ(element->plan(), nullptr);
        }
        // The same as a filed plan holds them.
        TqRsAlignmentPlan source;
        spiralAndCurve(source);
        const P2 curveStart = source.at(2)->startPoint();
        for (const P2& to : {P2(bad, curveStart.y), P2(curveStart.x, bad)}) {
            ZcDbDwgFiler filer;
            filer.setBytes(withPointMoved(source, curveStart, to));
            TqRsAlignmentPlan read;
            // The plan starts with two tangents, so a count of 0 afterwards shows that the failed
            // read also dropped what was there before.
            twoTangents(read);
            EXPECT_EQ(read.dwgInFields(&filer), Zcad::eInvalidInput);
            EXPECT_EQ(read.count(), 0);
        }
    }
    // The same chain without damage passes, so the refusals above come from the altered numbers
    // and not from the way the chain is built.
    TqRsAlignmentPlan finite;
    spiralAndCurve(finite);
    for (int i = 0; i < finite.count(); ++i) EXPECT_TRUE(finite.at(i)->isFinite());
}

// A group whose elements lie as far out as a finite number reaches turns by
// no measurable angle: it gives no point of intersection, and the cutting of
// groups that turn half a revolution ends.
TEST(AlignmentPlanPI, AGroupFarOutGivesNoPointAndTheCuttingEnds) {
    TqRsAlignmentPlan source;
    spiralAndCurve(source);
    const P2 curveStart = source.at(2)->startPoint();
    // 1e308 is still finite but its square overflows to infinity, so lengths and angles worked out
    // from it break down. The reader accepts it all the same, because it checks for finite numbers
    // and not for size.
    for (const P2& to :
         {P2(1e308, curveStart.y), P2(-1e308, curveStart.y), P2(curveStart.x, 1e308)}) {
        SCOPED_TRACE(to.x);
        ZcDbDwgFiler filer;
        filer.setBytes(withPointMoved(source, curveStart, to));
        TqRsAlignmentPlan plan;
        ASSERT_EQ(plan.dwgInFields(&filer), Zcad::eOk);
        ZcArray<PIInfo> pis;
        // Reaching the next line is part of the check: a cutting that waits for the turn to fall
        // below half a revolution would go on for ever if the angle were not a number.
        plan.getTangentIntersectionPoints(pis, 1, 0, 0);
        plan.getTangentIntersectionPoints(pis, 0, 1, 1);
        for (const PIInfo& pi : pis) EXPECT_LE(pi.startIndex, pi.endIndex);
    }
}

}  // namespace

TEST(AlignmentPlan, ElementStationsOfAStraightThenACurveEndingThePlan) {
    // The curve's end is the plan's end: its own station must not fall off.
    TqRsAlignmentPlan plan;
    plan.append(new TqRsPlanEntityTangent(0, 0, 120, 0));
    const double sweep = 0.8;  // radius 100, length 80
    // The centre is directly left of the tangent's end. Turning by the sweep moves the end 100·sin
    // 0.8 forward and 100·(1 - cos 0.8) up.
    plan.append(new TqRsPlanEntityCurve(
        P2(120, 0), P2(120, 100), P2(120 + 100 * std::sin(sweep), 100 - 100 * std::cos(sweep)), 0));
    ASSERT_EQ(plan.count(), 2);
    EXPECT_NEAR(plan.endStation(), 200, 1e-9);
    // Elements report stations on the whole plan, not from their own start: the tangent ends and
    // the curve begins at 120, and the curve ends at 120 + 100·0.8 = 200.
    EXPECT_NEAR(plan.at(0)->endStation(0), 120, 1e-9);
    EXPECT_NEAR(plan.at(1)->startStation(0), 120, 1e-9);
    EXPECT_NEAR(plan.at(1)->endStation(0), 200, 1e-9);
}
