// Elevations along a network: stored elevations at vertices and parameters,
// pipe levels, ground elevations, grades, lengths and profile points.
#include <gtest/gtest.h>

#include <cmath>

#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnttesting.h"

namespace {

using NetworkElevation = nttest::NetworkDrawing;

// The elevation is stored in the runs, not in the vertex. Setting it at vertex 1 writes the end of
// run 0 and the start of run 1; at the last vertex there is one run end to write.
TEST_F(NetworkElevation, AVertexElevationIsSharedByItsRuns) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 100, 99);
    nttest::setRunElevations(net, 1, 99, 98);
    double z = 0;
    ASSERT_EQ(net.getZInVertex(1, z), 1);
    EXPECT_EQ(z, 99.0);
    ASSERT_EQ(net.setZInVertex(1, 97), 1);
    EXPECT_EQ(net.segmentInfo(0)->zInEndOfSegment(), 97.0);
    EXPECT_EQ(net.segmentInfo(1)->zInStartOfSegment(), 97.0);
    ASSERT_EQ(net.setZInVertex(2, 95), 1);
    EXPECT_EQ(net.segmentInfo(1)->zInEndOfSegment(), 95.0);
    // Index 3 is past the last vertex. The setter answers 0, and the getter also sets its output
    // to zero, although z held 99 before.
    EXPECT_EQ(net.setZInVertex(3, 90), 0);
    EXPECT_EQ(net.getZInVertex(3, z), 0);
    EXPECT_EQ(z, 0.0);

    nttest::setRunElevations(net, 0, 100, 99);
    nttest::setRunElevations(net, 1, 98.5, 98);
    ASSERT_EQ(net.getZInVertex(1, z), 0) << "the runs disagree";
    // The answer 0 still comes with a value: the start of the run after the vertex, 98.5, not the
    // 99 that ends the run before.
    EXPECT_EQ(z, 98.5);
}

TEST_F(NetworkElevation, AlongAPipeTheElevationIsLinear) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    nttest::setRunElevations(net, 0, 100, 99);
    double z = 0;
    // The run falls by 1 over the span, so parameter 0.3 gives 100 - 0.3 = 99.7.
    ASSERT_EQ(net.getZInParam(0.3, z), 1);
    EXPECT_NEAR(z, 99.7, 1e-12);
    // The last vertex's own parameter is still valid and gives the stored end exactly. Parameters
    // below 0 or past the last vertex are refused.
    ASSERT_EQ(net.getZInParam(1.0, z), 1);
    EXPECT_EQ(z, 99.0);
    EXPECT_EQ(net.getZInParam(-0.1, z), 0);
    EXPECT_EQ(net.getZInParam(2.0, z), 0);
    ASSERT_EQ(net.getZInPoint(ZcGePoint2d(4, 0), z), 1);
    EXPECT_NEAR(z, 99.6, 1e-12);
    // The point lies 3 away from the pipe and gets no elevation; it is not moved to the closest
    // point as the ground elevations below do.
    EXPECT_EQ(net.getZInPoint(ZcGePoint2d(4, 3), z), 0);
}

TEST_F(NetworkElevation, InsideAWellTheElevationIsConstantAndLinearBetweenItsWalls) {
    // A well of draw diameter 1 at vertex 1: picked within 1 of its centre,
    // its drawn circle (radius 0.5) is where the pipes end.
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    nttest::setRunElevations(net, 0, 100, 99);
    nttest::setRunElevations(net, 1, 98.5, 98);
    ASSERT_NE(net.addShaft(1, TqDbVertex::kShaft), nullptr);
    double z = 0;
    // These are x = 9.2 and 9.6. The first is still outside the drawn circle but within the pick
    // distance of 1, so it already gets the constant value.
    for (double p : {0.92, 0.96}) {
        ASSERT_EQ(net.getZInParam(p, z), 1);
        EXPECT_EQ(z, 99.0) << p << ": the end of the span before";
    }
    for (double p : {1.04, 1.08}) {
        ASSERT_EQ(net.getZInParam(p, z), 1);
        EXPECT_EQ(z, 98.5) << p << ": the start of the span after";
    }
    // Just outside: along the pipe from vertex 0 to the wall at 9.5, and
    // from the wall at 10.5 to vertex 2.
    ASSERT_EQ(net.getZInParam(0.85, z), 1);
    // Parameter 0.85 is x = 8.5, which is 1.5 from the centre and so on the pipe. The fall of 1 is
    // spread over the 9.5 up to the wall, not over 10, giving about 99.105.
    EXPECT_NEAR(z, 100 - 8.5 / 9.5, 1e-9);
    ASSERT_EQ(net.getZInParam(1.2, z), 1);
    // Parameter 1.2 is x = 12, that is 1.5 past the wall at 10.5. The fall of 0.5 over 9.5 gives
    // about 98.421.
    EXPECT_NEAR(z, 98.5 - 0.5 * 1.5 / 9.5, 1e-9);
    ASSERT_EQ(net.getZInParam(0.5, z), 1);
    EXPECT_NEAR(z, 100 - 5.0 / 9.5, 1e-9);
}

TEST_F(NetworkElevation, AlongAnArcTheElevationStopsAtTheEnd) {
    // A half circle over a chord of 10: the distance along the arc passes
    // the chord's length before the span ends.
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.setBulgeAt(0, 1.0);
    nttest::setRunElevations(net, 0, 100, 99);
    double z = 0;
    ASSERT_EQ(net.getZInParam(0.5, z), 1);
    // The arc is 5 pi long, about 15.71. Half of it, 7.85, is divided by the chord of 10, so the
    // elevation is about 99.215 and not 99.5.
    EXPECT_NEAR(z, 100 - 0.5 * std::numbers::pi * 5 / 10, 1e-9);
    // At 0.7 the distance along the arc is about 11.0, already more than the chord, so the result
    // is held at the end elevation and does not fall below 99.
    for (double p : {0.7, 0.9, 0.99}) {
        ASSERT_EQ(net.getZInParam(p, z), 1);
        EXPECT_EQ(z, 99.0) << p;
    }
}

TEST_F(NetworkElevation, LevelsFollowThePipe) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    nttest::setRunElevations(net, 0, 100, 99);
    const TqDbSegmentInfo* run = net.segmentInfo(0);
    const ZcGePoint3d at(5, 0, 0);
    // 99.5 is the stored elevation halfway along. The run turns it into the asked level, and the
    // network must agree with it by point and by parameter.
    EXPECT_NEAR(net.elevation(at, TqNt::kElevationTop),
                run->elevationByType(99.5, TqNt::kElevationTop, 0), 1e-12);
    EXPECT_NEAR(net.elevation(0.5, TqNt::kElevationAxis),
                run->elevationByType(99.5, TqNt::kElevationAxis, 0), 1e-12);
    EXPECT_NEAR(net.elevationTop(0.5, false), net.elevation(at, TqNt::kElevationTop), 1e-12);
    EXPECT_NEAR(net.elevationBottom(at, false), net.elevation(at, TqNt::kElevationBottom), 1e-12);
    // A point 5 off the pipe and a parameter past the end both give kNoValue, which callers must
    // test for before they calculate with the result.
    EXPECT_EQ(net.elevation(ZcGePoint3d(5, 5, 0), TqNt::kElevationTop), TqNt::kNoValue);
    EXPECT_EQ(net.elevationTop(4.0, false), TqNt::kNoValue);

    EXPECT_EQ(net.elevationTray(0.5), TqNt::kNoValue) << "a pressure network has no tray";
    net.setIsSelfFlowing(true);
    EXPECT_NEAR(net.elevationTray(0.5), net.elevation(at, TqNt::kElevationTray), 1e-12);
    EXPECT_NEAR(net.elevationTray(at), net.elevation(at, TqNt::kElevationTray), 1e-12);
}

TEST_F(NetworkElevation, GroundElevationsRunBetweenTheNodes) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    net.vertex(0)->setZRedTop(120);
    net.vertex(1)->setZRedTop(121);
    net.vertex(0)->setZBlackTop(118);
    net.vertex(1)->setZBlackTop(116);
    // Halfway between 120 and 121 is 120.5. For the black elevations below, a quarter of the way
    // from 118 to 116 is 117.5.
    EXPECT_DOUBLE_EQ(net.elevationRed(0.5), 120.5);
    EXPECT_DOUBLE_EQ(net.elevationRed(1.0), 121.0);
    EXPECT_DOUBLE_EQ(net.elevationBlack(0.25), 117.5);
    // A point off the network answers for its closest point.
    EXPECT_DOUBLE_EQ(net.elevationRed(ZcGePoint3d(5, 3, 0)), 120.5);
    EXPECT_DOUBLE_EQ(net.elevationBlack(ZcGePoint3d(10, 0, 0)), 116.0);
}

TEST_F(NetworkElevation, TheGradeIsSignedByTheDirection) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {100, 0}});
    nttest::setRunElevations(net, 0, 100, 101);
    // The grade is an angle in radians, not a ratio: a rise of 1 over 100 gives atan(0.01), about
    // 0.0099997. Direction 0 turns the sign round.
    EXPECT_NEAR(net.grade(0.5), 0.0099997, 1e-7);
    EXPECT_NEAR(net.grade(ZcGePoint3d(20, 0, 0)), std::atan(0.01), 1e-15);
    net.setDirection(0);
    EXPECT_NEAR(net.grade(0.5), -0.0099997, 1e-7);
    EXPECT_EQ(net.grade(3.0), TqNt::kNoValue);
}

TEST_F(NetworkElevation, LengthsSumTheRuns) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {3, 4}, {3, 10}});
    nttest::setRunElevations(net, 0, 0, 12);
    nttest::setRunElevations(net, 1, 12, 12);
    // The plan lengths are 5 and 6. In space the first run rises 12 over 5 and is 13 long, and the
    // level second run stays 6, which makes 19.
    EXPECT_DOUBLE_EQ(net.length2d(), 11.0);
    EXPECT_DOUBLE_EQ(net.length3d(), 19.0);
}

TEST_F(NetworkElevation, ProfilePointsKeepTheirOrder) {
    TqDbNet net;
    // The last argument picks one of two lists, each ordered by its first value. A point with a
    // first value already present replaces the old one, so these three calls leave (5, 2) and (10,
    // 3).
    EXPECT_EQ(net.addPrfPoint(10, 1, 1), 1);
    EXPECT_EQ(net.addPrfPoint(5, 2, 1), 1);
    EXPECT_EQ(net.addPrfPoint(10, 3, 1), 1);
    ASSERT_EQ(net.numberPrfPoints(1), 2);
    EXPECT_EQ(net.numberPrfPoints(0), 0);
    double x = 0, v = 0;
    ASSERT_EQ(net.getPrfPoint(0, x, v, 1), 1);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(v, 2.0);
    ASSERT_EQ(net.getPrfPoint(1, x, v, 1), 1);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(v, 3.0);
    EXPECT_EQ(net.getPrfPoint(2, x, v, 1), 0);
    // The new point goes between 5 and 10, so indexes read before an insertion may no longer fit.
    net.addPrfPoint(7, 4, 1);
    net.getPrfPoint(1, x, v, 1);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(net.removePrfPoint(5, 1), 0);
    EXPECT_EQ(net.removePrfPoint(0, 1), 1);
    EXPECT_EQ(net.numberPrfPoints(1), 2);
    // A point in the other list as well shows that the reset empties both.
    net.addPrfPoint(1, 1, 0);
    net.resetPrfPoints();
    EXPECT_EQ(net.numberPrfPoints(0) + net.numberPrfPoints(1), 0);

    // View points stay in the order they were added, 9 before 2, unlike the ordered lists above.
    net.addViewPrfPoint(9, 1);
    net.addViewPrfPoint(2, 5);
    ASSERT_EQ(net.numberViewPrfPoints(), 2);
    net.getViewPrfPoint(1, x, v);
    EXPECT_EQ(x, 2.0);
    x = -7;
    net.getViewPrfPoint(2, x, v);
    EXPECT_EQ(x, -7.0) << "outside the list the outputs stay";
    net.resetViewPrfPoints();
    EXPECT_EQ(net.numberViewPrfPoints(), 0);
}

TEST_F(NetworkElevation, TheProfileSectionIsCopiedBothWays) {
    TqDbNet net;
    ZcDbPolyline section;
    section.addVertexAt(0, ZcGePoint2d(0, 1), 0.5);
    section.addVertexAt(1, ZcGePoint2d(4, 2));
    net.setPrfSection(section);
    // Changing the source after the call must not show in the network, which keeps its own copy.
    section.setPointAt(0, ZcGePoint2d(9, 9));
    ZcDbPolyline back;
    // The vertex already in the target must be gone after the call: the count of 2 below shows
    // that the section replaces it.
    back.addVertexAt(0, ZcGePoint2d(7, 7));
    net.getPrfSection(back);
    ASSERT_EQ(back.numVerts(), 2u);
    ZcGePoint2d p;
    back.getPointAt(0, p);
    EXPECT_EQ(p, ZcGePoint2d(0, 1));
    double bulge = 0;
    back.getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.5);
}

TEST_F(NetworkElevation, ACasingOverThePointSetsTopAndBottom) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {100, 0}});
    nttest::setRunElevations(net, 0, 100, 100);
    TqDbSegmentInfo* run = net.segmentInfo(0);
    auto* casing = new TqDbCase(run);
    casing->setId(5);
    casing->setStartDist(10);
    casing->setEndDist(30);
    casing->setDiameterOuter(0.5);
    run->addCase(casing);
    EXPECT_EQ(net.findCase(5), casing);
    EXPECT_EQ(net.findCase(6), nullptr);
    // The casing's distances are measured along its run from the start, and its end points take
    // their height from the run's elevation, 100.
    EXPECT_EQ(casing->startPoint(), ZcGePoint3d(10, 0, 100));
    EXPECT_EQ(casing->endPoint(), ZcGePoint3d(30, 0, 100));
    EXPECT_EQ(net.findCase(ZcGePoint3d(20, 0, 0)), casing);
    EXPECT_EQ(net.findCase(ZcGePoint3d(40, 0, 0)), nullptr);

    // Parameter 0.2 is x = 20, inside the casing from 10 to 30. With the flag set, top and bottom
    // lie half the outer diameter, 0.25, from the axis.
    const double axis = net.elevation(0.2, TqNt::kElevationAxis);
    EXPECT_NEAR(net.elevationTop(0.2, true), axis + 0.25, 1e-12);
    EXPECT_NEAR(net.elevationBottom(ZcGePoint3d(20, 0, 0), true), axis - 0.25, 1e-12);
    EXPECT_NEAR(net.elevationTop(0.2, false), net.elevation(0.2, TqNt::kElevationTop), 1e-12);
    // Parameter 0.5 is x = 50, past the casing, so the flag has no effect and the pipe's own top
    // is the answer.
    EXPECT_NEAR(net.elevationTop(0.5, true), net.elevation(0.5, TqNt::kElevationTop), 1e-12)
        << "no casing there";
}

}  // namespace
