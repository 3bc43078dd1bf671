// The grading's result builders on small hand-made inputs.
#include <cmath>
#include <memory>

#include "gradenewtesting.h"
#include "sftesting.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using GradeNewBuilders = tqsftest::LoadedSurface;
using gradenewtest::makePolyline;
using gradenewtest::verticesOf;
using BP = ZcGePoint3d;

// The caller owns the line; the daylight lists below only borrow it through a raw pointer.
std::unique_ptr<ZcGePolyline3d> builderLine(std::initializer_list<BP> points) {
    ZcGePoint3dArray list;
    for (const BP& p : points) list.append(p);
    return std::make_unique<ZcGePolyline3d>(list);
}

// The builder allocates the polygons and leaves them to the caller, while points and triangle
// corners are returned by value in parallel lists.
TEST_F(GradeNewBuilders, ASurfaceIsBuiltBetweenCrestAndDaylightAndAFailureLeavesEmptyLists) {
    TqDbGradeNew grade;
    auto crest = builderLine({BP(0, 0, 10), BP(10, 0, 10), BP(20, 0, 10)});
    auto toe = builderLine({BP(0, -5, 5), BP(10, -5, 5), BP(20, -5, 5)});
    ZcArray<ZcGePolyline3d*> daylights;
    daylights.append(toe.get());
    ZcGePoint3dArray points;
    ZcGeIntArray i1, i2, i3;
    ZcArray<ZcGePolyline3d*> polygons;
    polygons.append(new ZcGePolyline3d());  // replaced, not leaked
    // Three crest points and three daylight points make the six points; the two quadrilaterals
    // between them split into two triangles each, hence four entries per index list.
    EXPECT_EQ(grade.createGradeSurface(*crest, daylights, points, i1, i2, i3, polygons), 1);
    EXPECT_EQ(points.length(), 6);
    EXPECT_EQ(i1.length(), 4);
    EXPECT_EQ(i2.length(), i1.length());
    EXPECT_EQ(i3.length(), i1.length());
    ASSERT_FALSE(polygons.isEmpty());
    for (int i = 0; i < polygons.length(); ++i) delete polygons[i];
    // The next call frees what the list still holds, so the pointers deleted just above must be
    // taken out first or they would be deleted twice.
    polygons.setLogicalLength(0);
    // A single crest point triangulates nothing: still 1, lists empty.
    auto point = builderLine({BP(0, 0, 0)});
    EXPECT_EQ(grade.createGradeSurface(*point, daylights, points, i1, i2, i3, polygons), 1);
    // The lists still held the first surface's six points and four triangles, so being empty shows
    // that the call resets them even when it builds nothing.
    EXPECT_TRUE(points.isEmpty());
    EXPECT_TRUE(i1.isEmpty());
    for (int i = 0; i < polygons.length(); ++i) delete polygons[i];
}

TEST_F(GradeNewBuilders, AClosedDaylightIsHatchedAgainstTheWholeFootprint) {
    TqDbGradeNew grade;
    grade.footprint()->loadData(
        *makePolyline({BP(0, 0, 0), BP(10, 0, 0), BP(10, 10, 0), BP(0, 10, 0)}, {}, true));
    // The builders take the sampled outline as an argument besides the footprint kept in the
    // grading, so both have to be loaded with the same shape.
    TqDb3dPolyline sampled;
    sampled.loadData(*grade.footprint());
    auto around = builderLine(
        {BP(-5, -5, -2), BP(15, -5, -2), BP(15, 15, -2), BP(-5, 15, -2), BP(-5, -5, -2)});
    ZcArray<ZcGeLineSeg3d*> strokes;
    EXPECT_TRUE(grade.getShadingForPart(sampled, *around, strokes, 2));
    EXPECT_GT(strokes.length(), 10);
    for (int i = 0; i < strokes.length(); ++i) delete strokes[i];
    // An open piece beside one side is hatched against that side only.
    grade.setSlopeLongLengthByPercent(false);
    auto beside = builderLine({BP(2, -5, -2), BP(8, -5, -2)});
    // The strokes have just been deleted; the list is emptied so that the second part neither
    // reads nor frees them again.
    strokes.setLogicalLength(0);
    EXPECT_TRUE(grade.getShadingForPart(sampled, *beside, strokes, 2));
    ASSERT_FALSE(strokes.isEmpty());
    for (int i = 0; i < strokes.length(); ++i) {
        // The daylight piece spans x from 2 to 8 at y = -5 beside the side at y = 0, so strokes
        // that reached another side would leave this strip.
        for (const BP& p : {strokes[i]->startPoint(), strokes[i]->endPoint()}) {
            EXPECT_GE(p.x, 2 - 1e-6);
            EXPECT_LE(p.x, 8 + 1e-6);
            EXPECT_LE(p.y, 1e-6);
        }
        delete strokes[i];
    }
}

TEST_F(GradeNewBuilders, AnOpenFootprintsOutlineReturnsAlongItsVerticesReversed) {
    TqDbGradeNew grade;
    grade.footprint()->loadData(*makePolyline({BP(0, 0, 5), BP(10, 0, 5), BP(20, 0, 5)}));
    TqDb3dPolyline sampled;
    sampled.loadData(*grade.footprint());
    // The daylight drawn against the footprint's direction is turned first.
    auto daylight = builderLine({BP(20, -4, 3), BP(10, -4, 3), BP(0, -4, 3)});
    ZcArray<ZcGePolyline3d*> daylights, boundaries;
    // Without daylights there is no outline, and the result 0 tells so.
    EXPECT_EQ(grade.getBoundaries(sampled, daylights, boundaries), 0);
    daylights.append(daylight.get());
    ASSERT_EQ(grade.getBoundaries(sampled, daylights, boundaries), 1);
    ASSERT_EQ(boundaries.length(), 1);
    const ZcGePolyline3d& outline = *boundaries[0];
    // Three daylight points, the three crest points backwards and the first point repeated to
    // close the ring.
    ASSERT_EQ(outline.numFitPoints(), 7);
    EXPECT_EQ(outline.fitPointAt(0), BP(0, -4, 3));
    EXPECT_EQ(outline.fitPointAt(2), BP(20, -4, 3));
    EXPECT_EQ(outline.fitPointAt(3), BP(20, 0, 5));
    EXPECT_EQ(outline.fitPointAt(4), BP(10, 0, 5));
    EXPECT_EQ(outline.fitPointAt(5), BP(0, 0, 5));
    EXPECT_EQ(outline.fitPointAt(6), BP(0, -4, 3));
    delete boundaries[0];
    // A closed footprint graded inside is its own outline.
    grade.footprint()->loadData(
        *makePolyline({BP(0, 0, 0), BP(0, 10, 0), BP(10, 10, 0), BP(10, 0, 0)}, {}, true));
    sampled.loadData(*grade.footprint());
    boundaries.setLogicalLength(0);
    // The open daylight is still in the list, yet it plays no part: this square is clockwise and
    // graded on the default right side, its inside, so the footprint bounds everything.
    ASSERT_EQ(grade.getBoundaries(sampled, daylights, boundaries), 1);
    // Four corners and the repeated first one.
    EXPECT_EQ(boundaries[0]->numFitPoints(), 5);
    EXPECT_EQ(boundaries[0]->fitPointAt(1), BP(0, 10, 0));
    delete boundaries[0];
}

// The contour is a U with legs at x = 5 and x = 15. The search works in plan, and the height of
// the hit comes from the contour, not from the ray's start.
TEST_F(GradeNewBuilders, ARayTakesTheNearerOfTwoHitsAndAMissGives0) {
    TqDbGradeNew grade;
    grade.setContour(*makePolyline({BP(5, -10, 7), BP(5, 10, 7), BP(15, 10, 7), BP(15, -10, 7)}));
    BP hit;
    ASSERT_EQ(grade.getContourProjectionByDirect(BP(0, 0, 0), ZcGeVector3d(1, 0, 0), hit), 1);
    EXPECT_NEAR(hit.x, 5.0, 1e-12);
    EXPECT_NEAR(hit.y, 0.0, 1e-12);
    EXPECT_NEAR(hit.z, 7.0, 1e-12);
    // The direction is not of unit length, so picking the nearer hit must not depend on it: from x
    // = 20 the leg at 15 comes before the one at 5.
    ASSERT_EQ(grade.getContourProjectionByDirect(BP(20, 0, 0), ZcGeVector3d(-2, 0, 0), hit), 1);
    EXPECT_NEAR(hit.x, 15.0, 1e-12);
    // Both legs lie behind the start here. The ray runs one way only and must not be extended
    // backwards into a full line.
    EXPECT_EQ(grade.getContourProjectionByDirect(BP(0, 0, 0), ZcGeVector3d(-1, 0, 0), hit), 0);
    EXPECT_EQ(grade.getContourProjectionByDirect(BP(0, 0, 0), ZcGeVector3d(0, 1, 0), hit), 0);
}

TEST_F(GradeNewBuilders, TheTurningSenseIsPositiveCounterClockwise) {
    EXPECT_EQ(TqDbGradeNew::directionRound(ZcGeVector3d(1, 0, 0), ZcGeVector3d(0, 1, 0)), 1);
    EXPECT_EQ(TqDbGradeNew::directionRound(ZcGeVector3d(0, 1, 0), ZcGeVector3d(1, 0, 0)), -1);
    // The plan cross product is 1 * -0.1 - 0 * -1 = -0.1: slightly past a half turn the sense is
    // already clockwise.
    EXPECT_EQ(TqDbGradeNew::directionRound(ZcGeVector3d(1, 0, 0), ZcGeVector3d(-1, -0.1, 0)), -1);
}

// The geometric polyline has no vertex for the closing segment, so it repeats the first point;
// converting back must turn that repeat into the closed flag again, without a fifth vertex.
TEST_F(GradeNewBuilders, AClosedPolylineSurvivesBothConversions) {
    auto square = makePolyline({BP(0, 0, 1), BP(10, 0, 2), BP(10, 10, 3), BP(0, 10, 4)}, {}, true);
    std::unique_ptr<ZcGePolyline3d> geometric(TqDbGradeNew::convertDbToGePolyline(*square));
    ASSERT_EQ(geometric->numFitPoints(), 5);
    EXPECT_EQ(geometric->fitPointAt(4), BP(0, 0, 1));
    TqDb3dPolyline back;
    TqDbGradeNew::convertGeToDbPolyline(*geometric, back);
    EXPECT_TRUE(back.isClosed());
    EXPECT_EQ(verticesOf(back), verticesOf(*square));
    // An open one stays open.
    auto open = makePolyline({BP(0, 0, 1), BP(10, 0, 2)});
    geometric.reset(TqDbGradeNew::convertDbToGePolyline(*open));
    // The target still holds the closed square from before, so the conversion has to reset its
    // closed flag as well as its vertices.
    TqDbGradeNew::convertGeToDbPolyline(*geometric, back);
    EXPECT_FALSE(back.isClosed());
    EXPECT_EQ(back.numVerts(), 2u);
    ZcGePoint3dArray points;
    EXPECT_EQ(TqDbGradeNew::getPolylinePoints(*geometric, points), 1);
    EXPECT_EQ(TqDbGradeNew::getPolylinePoints(*square, points), 1);
    // The second call appends: two points of the open line, then four of the square, whose closing
    // point is not repeated.
    EXPECT_EQ(points.length(), 6);
}

// The crest climbs from 0 to 10 while the line stays at 5. Before x = 5 the line lies above the
// crest and is cut; after it the line lies below and is fill.
TEST_F(GradeNewBuilders, TheTargetLineIsSplitIntoCutAboveAndFillBelowTheCrest) {
    TqDbGradeNew grade;
    grade.footprint()->loadData(*makePolyline({BP(0, 0, 0), BP(10, 0, 10)}));
    // A level line at 5 crossing the crest's plan path at x = 5.
    auto line = makePolyline({BP(0, -3, 5), BP(5, 0, 5), BP(10, 3, 5)});
    ZcGePoint3dArray crossings;
    crossings.append(BP(5, 0, 5));
    ZcArray<ZcGePolyline3d*> cut, fill;
    // The crossings are supplied by the caller, and the returned pieces are new lines that the
    // caller has to delete.
    ASSERT_TRUE(grade.getPartOfPolyline(*line, crossings, cut, fill));
    ASSERT_EQ(cut.length(), 1);
    ASSERT_EQ(fill.length(), 1);
    // The pieces keep the direction of the line: the cut one begins at its start and the fill one
    // finishes at its end.
    EXPECT_EQ(cut[0]->fitPointAt(0), BP(0, -3, 5));
    EXPECT_EQ(fill[0]->fitPointAt(fill[0]->numFitPoints() - 1), BP(10, 3, 5));
    delete cut[0];
    delete fill[0];
}

}  // namespace
