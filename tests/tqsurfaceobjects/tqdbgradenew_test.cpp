/*
 * Exercises the stored state of a grading object: its defaults, what survives clearing and
 * resetting, how source entities become a footprint, how corners are classified, and how cloning
 * separates two objects. Gradings start bare or filled by gradenewtest::fillEverything, are
 * changed through init, setGradeSide, clearData or resetInternalArrays, and are then read back
 * through their accessors. init is the central step: it replaces the footprint, drops old results
 * and lays out the target region, convex entries and corner records to match. Corner records can
 * therefore be edited only after init, and setGradeSide then works out their types again.
 */
#include "tqsurfaceobjects/tqdbgradenew.h"

#include <cmath>
#include <memory>

#include "gradenewtesting.h"
#include "sftesting.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using GradeNewData = tqsftest::LoadedSurface;
using gradenewtest::bulgesOf;
using gradenewtest::makePolyline;
using gradenewtest::verticesOf;

using GP = ZcGePoint3d;

// The points are two-dimensional, so the single elevation supplies the height of the whole
// polyline. The closed flag is set independently of the points, which lets a caller pass an open
// polyline that still ends on its start.
std::unique_ptr<ZcDbPolyline> gradeDataLight(std::initializer_list<ZcGePoint2d> points,
                                             bool closed = false, double elevation = 0.0) {
    auto polyline = std::make_unique<ZcDbPolyline>();
    unsigned i = 0;
    for (const ZcGePoint2d& p : points) polyline->addVertexAt(i++, p);
    polyline->setClosed(closed);
    polyline->setElevation(elevation);
    return polyline;
}

// Copies out the types alone, so that one comparison covers both the number of corners and their
// order.
std::vector<int> cornerTypesOf(const TqDbGradeNew& grade) {
    std::vector<int> types;
    for (int i = 0; i < grade.cornerSlovingArray().length(); ++i)
        types.push_back(grade.cornerSlovingArray()[i].cornerType);
    return types;
}

// EXPECT_EQ on doubles asks for exactly equal values, so a default that came out of rounded
// arithmetic would fail here.
TEST_F(GradeNewData, ANewGradingHasItsDefaults) {
    TqDbGradeNew grade;
    EXPECT_EQ(grade.name(), CString());
    EXPECT_EQ(grade.gradeSide(), TqDbGradeNew::kSideRight);
    EXPECT_EQ(grade.baseElevation(), 0.0);
    EXPECT_EQ(grade.stepElevation(), 1.0);
    EXPECT_EQ(grade.footprint()->numVerts(), 0u);
    EXPECT_EQ(grade.footprint()->approximateArc(), 1.0);
    EXPECT_EQ(grade.footprint()->approximateLine(), 0.0);
    EXPECT_EQ(grade.coordType(), TqDbGradeNew::kCoordNorthEast);
    EXPECT_TRUE(grade.footprintObjectId().isNull());
    EXPECT_TRUE(grade.updateFromObject());
    EXPECT_EQ(grade.footprintStartParam(), -1e20);
    EXPECT_EQ(grade.footprintEndParam(), -1e20);
    EXPECT_EQ(grade.gradeTarget(), TqDbGradeNew::kTargetElevation);
    EXPECT_EQ(grade.targetElevation(), 10.0);
    EXPECT_EQ(grade.targetElevationType(), TqDbGradeNew::kElevationRelative);
    EXPECT_EQ(grade.targetDistance(), 10.0);
    EXPECT_EQ(grade.targetDistanceType(), TqDbGradeNew::kDistanceFill);
    EXPECT_TRUE(grade.targetRegions().isEmpty());
    EXPECT_EQ(grade.minimalRegionLength(), 1.0);
    EXPECT_EQ(grade.cutSlopeType(), TqDbGradeNew::kSlopeRatio);
    EXPECT_EQ(grade.cutSlopeValue(), 1.5);
    EXPECT_EQ(grade.fillSlopeValue(), 1.5);
    EXPECT_EQ(grade.convexType(), 1);
    EXPECT_EQ(grade.accuracyType(), TqDbGradeNew::kAccuracyFixed);
    EXPECT_EQ(grade.stepLine(), 5.0);
    EXPECT_EQ(grade.stepArc(), 1.0);
    // With both heights at 1e-10 a surface target builds no slope, as the calculation tests show;
    // a larger height has to be set before such a search finds anything.
    EXPECT_EQ(grade.cutDeltaElevation(), 1e-10);
    EXPECT_EQ(grade.fillDeltaElevation(), 1e-10);
    EXPECT_EQ(grade.getClockWise(), 1);
    EXPECT_EQ(grade.slopeLongLength(), 2.0);
    EXPECT_EQ(grade.slopeLongPercent(), 0.8);
    EXPECT_EQ(grade.slopeShortLength(), 0.5);
    EXPECT_EQ(grade.slopeShortPercent(), 0.2);
    EXPECT_TRUE(grade.slopeLongLengthByPercent());
    EXPECT_TRUE(grade.slopeShortLengthByPercent());
    EXPECT_EQ(grade.reservedValue(), 5);
    EXPECT_EQ(grade.slopeShadingStep(), 1.0);
    EXPECT_TRUE(grade.contourId().isNull());
    EXPECT_EQ(grade.contourOutMode(), TqDbGradeNew::kContourOffsets);
    EXPECT_EQ(grade.contourOutGradeType(), TqDbGradeNew::kContourFill);
    EXPECT_EQ(grade.contourOutElevationType(), 0);
    EXPECT_EQ(grade.contour()->numVerts(), 0u);
    EXPECT_TRUE(grade.cornerSlovingArray().isEmpty());
    EXPECT_TRUE(grade.cutDaylights().isEmpty());
    EXPECT_TRUE(grade.boundaries().isEmpty());
    EXPECT_TRUE(grade.footprintSurface().points.isEmpty());
    // Corner records laid out by init show the same reserved value 2 and method 1 in the half-turn
    // test below.
    const TqDbGradeNew::CornerSolving record;
    EXPECT_EQ(record.cornerType, 0);
    EXPECT_EQ(record.cornerReserved, 2);
    EXPECT_EQ(record.solvingMethod, 1);
    // Zeroed first, so a call that reported success without filling the identifier would fail the
    // two checks after it.
    CLSID id{};
    ASSERT_EQ(grade.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x491A39F8u);
    EXPECT_EQ(id.Data4[7], 0xC6);
}

// The counts are taken before the call, so the test does not depend on how many records
// fillEverything makes. Clearing applies to what a calculation produces; regions, slope tags,
// corner records, footprint and name are settings and have to outlive it.
TEST_F(GradeNewData, ClearingDropsTheResultsAndKeepsTheRecords) {
    TqDbGradeNew grade;
    gradenewtest::fillEverything(grade);
    const int regions = grade.targetRegions().length();
    const int tags = grade.slopeTags().length();
    const int corners = grade.cornerSlovingArray().length();
    grade.clearData();
    EXPECT_TRUE(grade.cutDaylights().isEmpty());
    EXPECT_TRUE(grade.fillDaylights().isEmpty());
    EXPECT_TRUE(grade.cutProjections().isEmpty());
    EXPECT_TRUE(grade.fillProjections().isEmpty());
    EXPECT_TRUE(grade.cutPolygons().isEmpty());
    EXPECT_TRUE(grade.fillPolygons().isEmpty());
    EXPECT_TRUE(grade.reservedPolylines().isEmpty());
    EXPECT_TRUE(grade.boundaries().isEmpty());
    // Holding the surfaces by address lets one loop check all three without copying their arrays.
    for (const auto* surface :
         {&grade.footprintSurface(), &grade.fillSurface(), &grade.cutSurface()}) {
        EXPECT_TRUE(surface->points.isEmpty());
        EXPECT_TRUE(surface->index1.isEmpty());
        EXPECT_TRUE(surface->index3.isEmpty());
    }
    EXPECT_EQ(grade.targetRegions().length(), regions);
    EXPECT_EQ(grade.slopeTags().length(), tags);
    EXPECT_EQ(grade.cornerSlovingArray().length(), corners);
    EXPECT_EQ(grade.footprint()->numVerts(), 3u);
    EXPECT_EQ(grade.name(), CString(L"Котлован"));
}

// Resetting is the counterpart of clearing: it rebuilds the per-footprint records from scratch and
// empties the surfaces, but leaves the daylights in place.
TEST_F(GradeNewData, ResettingLeavesOneRegionTwoTagsAndAConvexEntryPerVertex) {
    TqDbGradeNew grade;
    gradenewtest::fillEverything(grade);
    grade.resetInternalArrays();
    ASSERT_EQ(grade.targetRegions().length(), 1);
    const TqDbGradeNew::TargetRegion& region = grade.targetRegions()[0];
    EXPECT_EQ(region.startParam, 0.0);
    // The end parameter counts segments, not vertices: three vertices joined by two segments end
    // at 2.
    EXPECT_EQ(region.endParam, 2.0);
    EXPECT_EQ(region.gradeTarget, TqDbGradeNew::kTargetDistance);
    EXPECT_EQ(region.surfaceName, CString(L"Черная"));
    EXPECT_EQ(region.elevation, 97.25);
    EXPECT_EQ(region.elevationType, TqDbGradeNew::kElevationAbsolute);
    EXPECT_EQ(region.distance, 12.5);
    EXPECT_EQ(region.distanceType, TqDbGradeNew::kDistanceCut);
    // A percent cut slope keeps its m, a horizontal fill slope tags 1e+200.
    ASSERT_EQ(grade.slopeTags().length(), 2);
    // A tag packs three values into a point: x is the parameter along the footprint, y the cut
    // slope and z the fill slope. The two tags stand at the region's ends, parameters 0 and 2,
    // with the same slopes.
    EXPECT_EQ(grade.slopeTags()[0], GP(0.0, 2.0, 1e200));
    EXPECT_EQ(grade.slopeTags()[1].x, 2.0);
    EXPECT_EQ(grade.slopeTags()[1].y, 2.0);
    EXPECT_EQ(grade.slopeTags()[1].z, 1e200);
    EXPECT_EQ(grade.convexTypes().length(), 3);
    // Each entry goes back to 1, which is also the default convex type of a new grading.
    for (int i = 0; i < grade.convexTypes().length(); ++i) EXPECT_EQ(grade.convexTypes()[i], 1);
    EXPECT_TRUE(grade.fillSurface().points.isEmpty());
    EXPECT_TRUE(grade.cutSurface().index2.isEmpty());
    EXPECT_TRUE(grade.footprintSurface().points.isEmpty());
    // A vertical cut slope tags 1e-200.
    grade.setCutSlopeType(TqDbGradeNew::kSlopeVertical);
    grade.setFillSlopeType(TqDbGradeNew::kSlopeRatio);
    grade.resetInternalArrays();
    EXPECT_EQ(grade.slopeTags()[0].y, 1e-200);
    // With the fill slope switched to a ratio, its m of 3.0 takes the place of the horizontal tag
    // in z.
    EXPECT_EQ(grade.slopeTags()[0].z, 3.0);
    // Results stay: only the surfaces go.
    EXPECT_EQ(grade.fillDaylights().length(), 2);
}

// Six points go in and three come out: the second (10, 0) is dropped, and both trailing (0, 0)
// fold into the first vertex. The footprint ends up closed although the source was made with its
// closed flag false, and the elevation 4 becomes the z of each vertex.
TEST_F(GradeNewData, AnOpenPolylineEndingOnItsStartBecomesAClosedFootprintWithoutDuplicates) {
    auto source = gradeDataLight({ZcGePoint2d(0, 0), ZcGePoint2d(10, 0), ZcGePoint2d(10, 0),
                                  ZcGePoint2d(10, 10), ZcGePoint2d(0, 0), ZcGePoint2d(0, 0)},
                                 false, 4.0);
    TqDbGradeNew grade;
    gradenewtest::fillEverything(grade);
    // init takes the geometry from its first argument and only the id from its second, so this
    // line merely lends a valid id to compare with.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), new ZcDbLine());
    grade.init(source.get(), id);
    EXPECT_EQ(grade.footprintObjectId(), id);
    EXPECT_TRUE(grade.footprint()->isClosed());
    EXPECT_EQ(verticesOf(*grade.footprint()),
              (std::vector<GP>{GP(0, 0, 4), GP(10, 0, 4), GP(10, 10, 4)}));
    // The grading was filled beforehand, so empty daylights show that init discards results
    // belonging to the former footprint.
    EXPECT_TRUE(grade.cutDaylights().isEmpty());
    ASSERT_EQ(grade.targetRegions().length(), 1);
    // The closing segment counts as well: three vertices of a closed footprint span parameters 0
    // to 3, where an open one would end at 2.
    EXPECT_EQ(grade.targetRegions()[0].endParam, 3.0);
    EXPECT_EQ(grade.convexTypes().length(), 3);
    EXPECT_EQ(grade.cornerSlovingArray().length(), 3);
}

// One grading goes through all the blocks, so each init must fully replace the footprint, bulges
// and closed state left by the block before.
TEST_F(GradeNewData, EachKindOfSourceGivesItsFootprint) {
    TqDbGradeNew grade;
    const ZcDbObjectId id;
    {
        ZcDbLine line(GP(1, 2, 3), GP(4, 6, 8));
        grade.init(&line, id);
        EXPECT_FALSE(grade.footprint()->isClosed());
        EXPECT_EQ(verticesOf(*grade.footprint()), (std::vector<GP>{GP(1, 2, 3), GP(4, 6, 8)}));
        // There are two bulges for one segment, because each vertex stores the bulge of the
        // segment that starts there; the last one of an open footprint belongs to no segment.
        EXPECT_EQ(bulgesOf(*grade.footprint()), (std::vector<double>{0.0, 0.0}));
        EXPECT_EQ(cornerTypesOf(grade), (std::vector<int>{0, 0}));
    }
    {
        // A quarter arc counter-clockwise: bulge tan(pi/8).
        ZcDbArc arc(GP(0, 0, 0), 10.0, 0.0, M_PI / 2);
        grade.init(&arc, id);
        ASSERT_EQ(grade.footprint()->numVerts(), 2u);
        // Compared with a tolerance, since the arc's end points come from sines and cosines and
        // the cosine of a quarter turn is not exactly 0 in floating point.
        EXPECT_TRUE(grade.footprint()->positionAt(0).isEqualTo(GP(10, 0, 0)));
        EXPECT_TRUE(grade.footprint()->positionAt(1).isEqualTo(GP(0, 10, 0)));
        // A bulge is the tangent of a quarter of the swept angle: 90 degrees gives tan(22.5
        // degrees), about 0.414.
        EXPECT_NEAR(bulgesOf(*grade.footprint())[0], std::tan(M_PI / 8), 1e-12);
    }
    {
        // An arc over the zero angle runs 60 degrees, not minus 300.
        ZcDbArc arc(GP(0, 0, 0), 10.0, 330.0 * M_PI / 180, 30.0 * M_PI / 180);
        // Subtracting the angles gives 30 - 330 = -300 degrees; a full turn has to be added to get
        // the real sweep of 60, whose quarter is 15 degrees or pi/12.
        grade.init(&arc, id);
        EXPECT_NEAR(bulgesOf(*grade.footprint())[0], std::tan(M_PI / 12), 1e-12);
    }
    {
        // Seen from below the arc turns the other way.
        ZcDbArc arc(GP(0, 0, 0), ZcGeVector3d(0, 0, -1), 10.0, 0.0, M_PI / 2);
        grade.init(&arc, id);
        EXPECT_NEAR(bulgesOf(*grade.footprint())[0], -std::tan(M_PI / 8), 1e-12);
    }
    {
        // A circle: two half circles, closed, something to grade from.
        ZcDbCircle circle(GP(5, 5, 2), ZcGeVector3d::kZAxis, 5.0);
        grade.init(&circle, id);
        EXPECT_TRUE(grade.footprint()->isClosed());
        ASSERT_EQ(grade.footprint()->numVerts(), 2u);
        EXPECT_TRUE(grade.footprint()->positionAt(0).isEqualTo(GP(10, 5, 2)));
        EXPECT_TRUE(grade.footprint()->positionAt(1).isEqualTo(GP(0, 5, 2)));
        // Half a turn gives tan(45 degrees) = 1. The second bulge matters here, because the
        // closing segment runs from (0, 5) back to (10, 5).
        EXPECT_EQ(bulgesOf(*grade.footprint()), (std::vector<double>{1.0, 1.0}));
        double area = 0.0;
        ASSERT_EQ(grade.footprint()->getArea(area), Zcad::eOk);
        // The area shows that the halves lie on opposite sides of the diameter: with bulges of
        // opposite sign the second arc would retrace the first and enclose nothing.
        EXPECT_NEAR(area, M_PI * 25.0, 1e-9);
        EXPECT_EQ(grade.targetRegions()[0].endParam, 2.0);
    }
    {
        ZcGePoint3dArray points;
        for (const GP& p : {GP(0, 0, 1), GP(5, 0, 2), GP(5, 5, 3), GP(0, 0, 1)}) points.append(p);
        // The polyline is made open, but its last point repeats the first, so the footprint must
        // close and lose that point while each remaining vertex keeps its own height.
        ZcDb3dPolyline poly3d(ZcDb::k3dSimplePoly, points, false);
        grade.init(&poly3d, id);
        EXPECT_TRUE(grade.footprint()->isClosed());
        EXPECT_EQ(verticesOf(*grade.footprint()),
                  (std::vector<GP>{GP(0, 0, 1), GP(5, 0, 2), GP(5, 5, 3)}));
    }
    {
        ZcGePoint3dArray points;
        for (const GP& p : {GP(0, 0, 0), GP(5, 0, 0), GP(5, 5, 0)}) points.append(p);
        // The points lie at 0 and the elevation is passed separately as 7, so the height checked
        // below can only come from the polyline's elevation.
        ZcDb2dPolyline poly2d(ZcDb::k2dSimplePoly, points, 7.0, true);
        grade.init(&poly2d, id);
        EXPECT_TRUE(grade.footprint()->isClosed());
        EXPECT_EQ(grade.footprint()->numVerts(), 3u);
        EXPECT_EQ(grade.footprint()->positionAt(2).z, 7.0);
    }
    {
        // The second and third points differ only in height. Duplicates are judged in plan, so the
        // later one goes, the height 2 stays, and the bulge of the first segment is untouched.
        auto own = makePolyline({GP(0, 0, 1), GP(3, 0, 2), GP(3, 0, 5), GP(3, 4, 3)}, {0.5});
        grade.init(own.get(), id);
        EXPECT_FALSE(grade.footprint()->isClosed());
        EXPECT_EQ(verticesOf(*grade.footprint()),
                  (std::vector<GP>{GP(0, 0, 1), GP(3, 0, 2), GP(3, 4, 3)}));
        EXPECT_EQ(bulgesOf(*grade.footprint())[0], 0.5);
    }
}

TEST_F(GradeNewData, DuplicatePointsGoAndTheFollowingSegmentKeepsItsBulge) {
    TqDbGradeNew grade;
    auto polyline = makePolyline(
        {GP(0, 0, 0), GP(0, 0, 9), GP(10, 0, 0), GP(20, 0, 0), GP(0, 0, 0)}, {0.0, 0.4}, true);
    // The result 1 means the call did its work and is not a count: two of the five points go, the
    // second and the closing one. The polyline is changed in place.
    EXPECT_EQ(grade.deleteDublicatePoint(polyline.get()), 1);
    EXPECT_EQ(verticesOf(*polyline), (std::vector<GP>{GP(0, 0, 0), GP(10, 0, 0), GP(20, 0, 0)}));
    // The dropped second vertex carried the bulge 0.4 of the real segment to (10, 0); the vertex
    // that stays must take it over, or the arc would turn into a straight line.
    EXPECT_EQ(bulgesOf(*polyline)[0], 0.4);
    EXPECT_EQ(grade.deleteDublicatePoint(nullptr), 0);
}

// One square with its winding, the side to grade, and the type expected at each vertex in order.
struct GradeCornerCase {
    const char* name;
    bool counterClockwise;
    TqDbGradeNew::GradeSide side;
    std::vector<int> types;
};

class GradeNewCorners : public GradeNewData,
                        public ::testing::WithParamInterface<GradeCornerCase> {};

// Type 2 is a corner on the outside of the turn and type 1 one on the inside. A counter-clockwise
// square has its outside on the right, so all corners are 2; changing either the winding or the
// side swaps the type, and changing both restores it.
TEST_P(GradeNewCorners, ASquaresCornersFollowItsTurnAndTheGradingSide) {
    const GradeCornerCase& c = GetParam();
    auto square =
        c.counterClockwise
            ? makePolyline({GP(0, 0, 0), GP(10, 0, 0), GP(10, 10, 0), GP(0, 10, 0)}, {}, true)
            : makePolyline({GP(0, 0, 0), GP(0, 10, 0), GP(10, 10, 0), GP(10, 0, 0)}, {}, true);
    TqDbGradeNew grade;
    grade.init(square.get(), ZcDbObjectId::kNull);
    // Has to follow init, which creates the corner records that this call classifies.
    grade.setGradeSide(c.side);
    EXPECT_EQ(cornerTypesOf(grade), c.types) << c.name;
}

// The case names become parts of test names, so they must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Squares, GradeNewCorners,
    ::testing::Values(
        GradeCornerCase{"CounterClockwiseRight", true, TqDbGradeNew::kSideRight, {2, 2, 2, 2}},
        GradeCornerCase{"CounterClockwiseLeft", true, TqDbGradeNew::kSideLeft, {1, 1, 1, 1}},
        GradeCornerCase{"ClockwiseRight", false, TqDbGradeNew::kSideRight, {1, 1, 1, 1}},
        GradeCornerCase{"ClockwiseLeft", false, TqDbGradeNew::kSideLeft, {2, 2, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GradeNewData, OpenEndsAndStraightVerticesAreType0AndAHalfTurnKeepsItsType) {
    // Left turn at 1, straight at 2, back on itself at 3.
    auto polyline =
        makePolyline({GP(0, 0, 0), GP(10, 0, 0), GP(10, 10, 0), GP(10, 20, 0), GP(10, 15, 0)});
    TqDbGradeNew grade;
    grade.init(polyline.get(), ZcDbObjectId::kNull);
    // A value that classification does not assign in these tests, so finding it again proves the
    // half-turn vertex was left alone.
    grade.cornerSlovingArray()[3].cornerType = 7;
    // Differs from the default method 1, to show that reclassifying rewrites the type and keeps
    // the solving method.
    grade.cornerSlovingArray()[1].solvingMethod = 0;
    grade.setGradeSide(TqDbGradeNew::kSideRight);
    // Vertices 0 and 4 are open ends, 1 is a left turn seen from its outer side, 2 is straight and
    // 3 keeps its marker.
    EXPECT_EQ(cornerTypesOf(grade), (std::vector<int>{0, 2, 0, 7, 0}));
    EXPECT_EQ(grade.cornerSlovingArray()[1].solvingMethod, 0);
    EXPECT_EQ(grade.cornerSlovingArray()[2].solvingMethod, 1);
    EXPECT_EQ(grade.cornerSlovingArray()[2].cornerReserved, 2);
}

TEST_F(GradeNewData, ACloneHasEverythingOfItsSourceAndSharesNothing) {
    TqDbGradeNew grade;
    gradenewtest::fillEverything(grade);
    // Not the default of 1, so a clone that left this member out would be noticed.
    grade.setClockWise(2);
    // The caller owns the clone. It is held through the base pointer, and the cast below only
    // gives a typed view of the same object.
    std::unique_ptr<ZcRxObject> made(grade.clone());
    auto* copy = TqDbGradeNew::cast(made.get());
    ASSERT_NE(copy, nullptr);
    gradenewtest::expectSameGrading(grade, *copy);
    EXPECT_EQ(copy->getClockWise(), 2);
    EXPECT_NE(copy->footprint(), grade.footprint());
    // Changing the copy leaves the source alone.
    copy->footprint()->setPointAt(0u, GP(-1, -1, 0));
    copy->targetRegions()[0].surfaceName = L"другая";
    // Daylights are stored as pointers, so copying the array alone would leave both gradings
    // changing the same line.
    copy->cutDaylights()[0]->setFitPointAt(0, GP(99, 99, 99));
    EXPECT_EQ(grade.footprint()->positionAt(0), GP(0, 0, 100));
    EXPECT_EQ(grade.targetRegions()[0].surfaceName, CString(L"Черная"));
    EXPECT_EQ(grade.cutDaylights()[0]->fitPointAt(0), GP(0, 1, 10));
}

TEST_F(GradeNewData, IntersectingIsNotProvided) {
    TqDbGradeNew grade;
    ZcDbLine line(GP(0, 0, 0), GP(1, 1, 0));
    ZcGePoint3dArray points;
    // Callers have to look at the status: the empty point list on its own would read as two
    // entities that do not meet.
    EXPECT_EQ(grade.intersectWith(&line, ZcDb::kOnBothOperands, points), Zcad::eNotImplementedYet);
    EXPECT_TRUE(points.isEmpty());
}

}  // namespace
