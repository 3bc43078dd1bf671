// The grading calculation: search heights by target, sampling, corners,
// the elevation split, closed footprints and generated footprints.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "gradenewtesting.h"
#include "sftesting.h"
#include "tqmathematics/tqgeface.h"
#include "tqmathematics/tqgesurface.h"
#include "tqmathematics/tqmt3dgrade.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using GradeNewCalc = tqsftest::LoadedSurface;
using gradenewtest::makePolyline;
using CP = ZcGePoint3d;

// A level terrain of two triangles over a wide square.
class LevelTerrain : public TqMtGrade {
public:
    explicit LevelTerrain(double z) : level(z) {}
    // Stands in for the host's terrain lookup. The name is ignored, so a grading gets this terrain
    // whatever surface name it carries, and 1 reports success.
    std::int32_t getSurfaceByName(const CString&, TqGeSurface& surface) override {
        auto& points = surface.GetSurfacePoints();
        points.Add(-100, -100, level);
        points.Add(100, -100, level);
        points.Add(100, 100, level);
        points.Add(-100, 100, level);
        TqGeFace a, b;
        // The square is split along the diagonal from point 0 to point 2, with both triangles
        // running counter-clockwise.
        a.Set(0, 1, 2, -1, 1, -1);
        b.Set(0, 2, 3, 0, -1, -1);
        surface.GetSurfaceFaces().Add(a);
        surface.GetSurfaceFaces().Add(b);
        return 1;
    }
    // Height of all four points; 102.5 puts the terrain 2.5 above the crests at 100 used below.
    double level;
};

// A grading of the polyline (taken as its footprint) on the right side.
std::unique_ptr<TqDbGradeNew> gradeOf(std::unique_ptr<TqDb3dPolyline> footprint) {
    auto grade = std::make_unique<TqDbGradeNew>();
    // The polyline passed in is destroyed with the parameter, while the tests go on reading the
    // grading's footprint; it must therefore be the grading's own copy.
    grade->init(footprint.get(), ZcDbObjectId::kNull);
    // Called after init so that the corner records exist. For a crest running along +x the right
    // side is -y, which is why the expected offsets below are negative.
    grade->setGradeSide(TqDbGradeNew::kSideRight);
    return grade;
}

// Counts cut and fill pieces together, so 0 means that the calculation graded nothing.
int gradeStoredPieces(TqDbGradeNew& grade) {
    return grade.cutDaylights().length() + grade.fillDaylights().length();
}

TEST_F(GradeNewCalc, ASurfaceTargetWithoutSearchHeightsBuildsNoSlope) {
    LevelTerrain terrain(102.5);
    // The interface is handed over as a plain pointer and is asked for its surface during
    // calculate, so the terrain has to live at least that long.
    tqsfSetMathematicsGrade(&terrain);
    auto grade = gradeOf(makePolyline({CP(0, 0, 100), CP(20, 0, 100)}));
    grade->setGradeTarget(TqDbGradeNew::kTargetSurface);
    grade->calculate();
    EXPECT_EQ(gradeStoredPieces(*grade), 0);
    EXPECT_TRUE(grade->cutProjections().isEmpty());
    EXPECT_TRUE(grade->boundaries().isEmpty());
    EXPECT_EQ(grade->cutDeltaElevation(), 1e-10);
}

TEST_F(GradeNewCalc, ASurfaceTargetSearchesOneAndAHalfTimesHigherAndKeepsTheHeight) {
    // The terrain lies 2.5 above the crest: a search 2.0 high would miss it.
    LevelTerrain terrain(102.5);
    tqsfSetMathematicsGrade(&terrain);
    auto grade = gradeOf(makePolyline({CP(0, 0, 100), CP(20, 0, 100)}));
    grade->setGradeTarget(TqDbGradeNew::kTargetSurface);
    // The search goes 2.0 * 1.5 = 3.0 up, to 103, which passes the terrain at 102.5.
    grade->setCutDeltaElevation(2.0);
    grade->calculate();
    // The enlarged 3.0 is used for the search only. Storing it would make the height grow by half
    // with each recalculation.
    EXPECT_EQ(grade->cutDeltaElevation(), 2.0);
    ASSERT_GE(grade->cutDaylights().length(), 1);
    for (int i = 0; i < grade->cutDaylights().length(); ++i) {
        const ZcGePolyline3d& line = *grade->cutDaylights()[i];
        for (int k = 0; k < line.numFitPoints(); ++k) {
            EXPECT_NEAR(line.fitPointAt(k).z, 102.5, 1e-6);
            // 2.5 up at 1:1.5 lies 3.75 out on the right.
            EXPECT_NEAR(line.fitPointAt(k).y, -3.75, 1e-6);
        }
    }
    EXPECT_TRUE(grade->fillDaylights().isEmpty());
    // Without the grading interface the surface is empty: nothing is built.
    tqsfSetMathematicsGrade(nullptr);
    // The grading still holds the daylights of the first run, so a count of 0 also shows that
    // calculate drops old results before it finds there is no terrain.
    grade->calculate();
    EXPECT_EQ(gradeStoredPieces(*grade), 0);
    EXPECT_EQ(grade->cutDeltaElevation(), 2.0);
}

// A terrain on a grid of unit squares over x -5..25 and y -10..5, at one
// level but for single nodes raised or lowered.
class GridTerrain : public TqMtGrade {
public:
    // Whole-number coordinates name a grid node; a position outside the grid matches nothing and
    // has no effect.
    struct Node {
        int x, y;
        double z;
    };
    // The nodes are copied into a vector, because the array behind an initializer list does not
    // outlive the call.
    GridTerrain(double z, std::initializer_list<Node> nodes) : level(z), nodes(nodes) {}
    std::int32_t getSurfaceByName(const CString&, TqGeSurface& surface) override {
        constexpr int x0 = -5, x1 = 25, y0 = -10, y1 = 5;
        // Both ends count, so there are 31 columns; with 16 rows that makes 496 points.
        constexpr int columns = x1 - x0 + 1;
        auto& points = surface.GetSurfacePoints();
        // Rows outside and columns inside: the index formula below relies on this order.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                double z = level;
                // The whole list is searched without stopping, so the last of several entries for
                // one node decides its height.
                for (const Node& n : nodes)
                    if (n.x == x && n.y == y) z = n.z;
                points.Add(x, y, z);
            }
        // Turns grid coordinates into a point index. The node (10, -1), for example, is in row 9
        // and column 15, so its index is 9 * 31 + 15 = 294.
        auto at = [&](int x, int y) { return (y - y0) * columns + (x - x0); };
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                TqGeFace a, b;
                // Each unit square is split along its diagonal from the lower left to the upper
                // right node. The links to neighbours stay at -1 until all faces exist.
                a.Set(at(x, y), at(x + 1, y), at(x + 1, y + 1), -1, -1, -1);
                b.Set(at(x, y), at(x + 1, y + 1), at(x, y + 1), -1, -1, -1);
                surface.GetSurfaceFaces().Add(a);
                surface.GetSurfaceFaces().Add(b);
            }
        // Fills in the links between neighbouring faces, and its result becomes the result of the
        // lookup; the test below requires it to be 1.
        return surface.BuildFacesLinks();
    }
    double level;
    std::vector<Node> nodes;
};

// A line is closed when its last point repeats its first. The count is checked first, since a
// single point would always equal itself.
bool gradeLineIsClosed(const ZcGePolyline3d& line) {
    return line.numFitPoints() > 1 &&
           line.fitPointAt(0).isEqualTo(line.fitPointAt(line.numFitPoints() - 1));
}

// The cut slope of a straight crest at 100 searches 3.0 up and 4.5 out to
// the right. Terrain at 102.5 meets it in an open line 3.75 out; a pit in
// it, or a peak in terrain below the slope, meets it in a closed ring.
TEST_F(GradeNewCalc, ClosedIntersectionLinesGiveWayToAnOpenOne) {
    struct Case {
        const char* what;
        GridTerrain terrain;
        int closed, open;  // lines where terrain and slope meet
    };
    // The slope climbs from 100 at y = 0 by 1 for each 1.5 out. At the pit, y = -1, it stands near
    // 100.67, above the pit's 99 but below the terrain around it, so they meet in a ring. At the
    // peaks, y = -2, it stands near 101.33, below their 102.5 but above the surrounding 99, which
    // again gives rings.
    const Case cases[] = {
        {"an open line and a ring around a pit", GridTerrain(102.5, {{10, -1, 99.0}}), 1, 1},
        {"two rings around peaks", GridTerrain(99.0, {{5, -2, 102.5}, {15, -2, 102.5}}), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is constant while the lookup is not a const method, so each round works on its
        // own copy.
        GridTerrain terrain = c.terrain;
        {
            // The slope as the calculation builds it meets the terrain in
            // the rings and lines the case names.
            TqGeSurface ground(L"ground"), slope(L"slope");
            ASSERT_EQ(terrain.getSurfaceByName(L"ground", ground), 1);
            ZcGePolyline3d crest(ZcGePoint3dArray{CP(0, 0, 100), CP(20, 0, 100)});
            // The upper edge of the slope: 2.0 * 1.5 = 3.0 above the crest and, at 1:1.5, 4.5 out
            // from it.
            ZcGePolyline3d search(ZcGePoint3dArray{CP(0, -4.5, 103), CP(20, -4.5, 103)});
            ZcArray<void*> building, lines;
            // The list only borrows the two local lines; crest and search line go in that order to
            // span the slope between them.
            building.append(&crest);
            building.append(&search);
            ASSERT_EQ(TqMt3dGrade::tqutCreateSurfaceFromPolylines(building, slope, -1, -1), 1);
            ASSERT_EQ(TqMt3dGrade::tqutSurfaceIntersectWithSurface(ground, slope, lines), 1);
            int closed = 0;
            for (int i = 0; i < lines.length(); ++i) {
                // The intersection returns its lines as untyped pointers that belong to the
                // caller, so each is cast back and freed at the end of its round.
                std::unique_ptr<ZcGePolyline3d> line(static_cast<ZcGePolyline3d*>(lines[i]));
                closed += gradeLineIsClosed(*line) ? 1 : 0;
            }
            // Confirms that the case really contains its rings, so that a wrong daylight count
            // further down points at the calculation and not at the terrain.
            EXPECT_EQ(closed, c.closed);
            EXPECT_EQ(lines.length() - closed, c.open);
        }
        tqsfSetMathematicsGrade(&terrain);
        auto grade = gradeOf(makePolyline({CP(0, 0, 100), CP(20, 0, 100)}));
        grade->setGradeTarget(TqDbGradeNew::kTargetSurface);
        grade->setCutDeltaElevation(2.0);
        grade->calculate();
        // Done before the assertions, because a failed ASSERT leaves the test at once and the
        // registered pointer would outlast this round's terrain.
        tqsfSetMathematicsGrade(nullptr);
        // Rings never become daylights: the first case keeps its one open line, and the second,
        // with rings only, ends with none.
        ASSERT_EQ(grade->cutDaylights().length(), c.open);
        EXPECT_TRUE(grade->fillDaylights().isEmpty());
        for (int i = 0; i < c.open; ++i) {
            const ZcGePolyline3d& line = *grade->cutDaylights()[i];
            EXPECT_FALSE(gradeLineIsClosed(line));
            for (int k = 0; k < line.numFitPoints(); ++k) {
                EXPECT_NEAR(line.fitPointAt(k).y, -3.75, 1e-6);
                EXPECT_NEAR(line.fitPointAt(k).z, 102.5, 1e-6);
            }
        }
    }
}

// A target with its slopes and the place expected for the daylight. The slope values are
// horizontal run per unit of height, height is signed from the crest, and out is a positive
// distance to the right.
struct GradeTargetCase {
    const char* name;
    TqDbGradeNew::GradeTarget target;
    double elevation;  // relative
    double distance;
    TqDbGradeNew::DistanceType distanceType;
    double cutM, fillM;
    // Chooses which of the two result groups must be filled; the other must stay empty.
    bool fill;
    double height, out;  // of the daylight from the crest
};

class GradeNewTargets : public GradeNewCalc,
                        public ::testing::WithParamInterface<GradeTargetCase> {};

// The crest is straight and level at 100, so all daylight points share one height and one offset,
// whatever the number of samples.
TEST_P(GradeNewTargets, TheDaylightLiesWhereTheTargetAndSlopePutIt) {
    const GradeTargetCase& c = GetParam();
    auto grade = gradeOf(makePolyline({CP(0, 0, 100), CP(20, 0, 100)}));
    grade->setGradeTarget(c.target);
    grade->setTargetElevation(c.elevation);
    grade->setTargetDistance(c.distance);
    grade->setTargetDistanceType(c.distanceType);
    grade->setCutSlopeValue(c.cutM);
    grade->setFillSlopeValue(c.fillM);
    grade->calculate();
    // Bound as references to the grading's own lists, so the same checks serve cut and fill cases.
    ZcArray<ZcGePolyline3d*>& built = c.fill ? grade->fillDaylights() : grade->cutDaylights();
    ZcArray<ZcGePolyline3d*>& other = c.fill ? grade->cutDaylights() : grade->fillDaylights();
    ASSERT_EQ(built.length(), 1);
    EXPECT_TRUE(other.isEmpty());
    const ZcGePolyline3d& line = *built[0];
    ASSERT_GE(line.numFitPoints(), 2);
    for (int k = 0; k < line.numFitPoints(); ++k) {
        EXPECT_NEAR(line.fitPointAt(k).z, 100 + c.height, 1e-9) << k;
        EXPECT_NEAR(line.fitPointAt(k).y, -c.out, 1e-9) << k;
    }
    EXPECT_FALSE((c.fill ? grade->fillProjections() : grade->cutProjections()).isEmpty());
    EXPECT_FALSE((c.fill ? grade->fillSurface() : grade->cutSurface()).points.isEmpty());
    EXPECT_FALSE((c.fill ? grade->fillPolygons() : grade->cutPolygons()).isEmpty());
    ASSERT_EQ(grade->boundaries().length(), 1);
    const ZcGePolyline3d& outline = *grade->boundaries()[0];
    // The outline joins daylight and crest into a ring, which has to finish on the point it
    // started from.
    EXPECT_TRUE(outline.fitPointAt(0).isEqualTo(outline.fitPointAt(outline.numFitPoints() - 1)));
}

// For a distance target the height is distance over slope: 10 / 1.5 up, or 8 / 2 = 4 down. For an
// elevation target the distance is height times slope: 3 * 2 = 6, or 2 * 1.25 = 2.5. RelativeUp is
// cut although its distance type says fill, because the sign of the elevation decides there.
INSTANTIATE_TEST_SUITE_P(
    Targets, GradeNewTargets,
    ::testing::Values(GradeTargetCase{"DistanceCut", TqDbGradeNew::kTargetDistance, 0, 10,
                                      TqDbGradeNew::kDistanceCut, 1.5, 1.5, false, 10 / 1.5, 10},
                      GradeTargetCase{"DistanceFill", TqDbGradeNew::kTargetDistance, 0, 8,
                                      TqDbGradeNew::kDistanceFill, 1.5, 2.0, true, -4, 8},
                      GradeTargetCase{"RelativeDown", TqDbGradeNew::kTargetElevation, -3, 0,
                                      TqDbGradeNew::kDistanceFill, 1.5, 2.0, true, -3, 6},
                      GradeTargetCase{"RelativeUp", TqDbGradeNew::kTargetElevation, 2, 0,
                                      TqDbGradeNew::kDistanceFill, 1.25, 2.0, false, 2, 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GradeNewCalc, AnArcSegmentIsSampledAlongItsCurve) {
    // The second arc sweeps 4 * atan(0.5), about 106 degrees, which over a chord of 20 gives a
    // radius of 12.5.
    for (double bulge : {1.0, -0.5}) {
        SCOPED_TRACE(bulge);
        // From (10, 0) to (-10, 0): a half circle of radius 10 round the
        // origin counter-clockwise, or a flatter arc the other way.
        auto grade = gradeOf(makePolyline({CP(10, 0, 0), CP(-10, 0, 4)}, {bulge}));
        grade->setGradeTarget(TqDbGradeNew::kTargetDistance);
        grade->setTargetDistanceType(TqDbGradeNew::kDistanceCut);
        grade->setTargetDistance(2.0);
        grade->setCutSlopeValue(1.0);
        grade->calculate();
        ASSERT_EQ(grade->cutDaylights().length(), 1);
        const ZcGePolyline3d& line = *grade->cutDaylights()[0];
        double length = 0.0;
        grade->footprint()->getDistAtParam(1.0, length);
        // Samples a unit of arc apart, both ends included.
        EXPECT_EQ(line.numFitPoints(), static_cast<int>(std::floor(length + 1.0)));
        const int count = line.numFitPoints();
        for (int k = 0; k < count; ++k) {
            const CP p = line.fitPointAt(k);
            CP foot;
            // The height passed in does not matter, since only the plan distance to the foot is
            // compared.
            ASSERT_EQ(grade->footprint()->getClosestPointTo(CP(p.x, p.y, 0), foot), Zcad::eOk);
            // Offsets stand square to the chord to the next sample, a unit
            // of arc on: 2 cos(1/(2r)) off the arc, r at least 10.
            EXPECT_NEAR(std::hypot(p.x - foot.x, p.y - foot.y), 2.0, 0.005) << k;
            // The crest rises evenly along the arc; samples lie evenly on it.
            EXPECT_NEAR(p.z, 4.0 * k / (count - 1) + 2.0, 1e-9) << k;
        }
    }
}

// Each unusable setting is put right before the next one is tried, so every empty result has a
// single cause.
TEST_F(GradeNewCalc, ARelativeElevationOf0OrAZeroSlopeOrStepBuildsNothing) {
    auto grade = gradeOf(makePolyline({CP(0, 0, 100), CP(20, 0, 100)}));
    grade->setTargetElevation(0.0);
    grade->calculate();
    EXPECT_EQ(gradeStoredPieces(*grade), 0);
    grade->setTargetElevation(2.0);
    grade->setStepLine(0.0);
    grade->calculate();
    EXPECT_EQ(gradeStoredPieces(*grade), 0);
    grade->setStepLine(5.0);
    // The target is upwards and needs only the cut slope, yet a zero fill slope still stops the
    // calculation.
    grade->setFillSlopeValue(0.0);
    grade->calculate();
    EXPECT_EQ(gradeStoredPieces(*grade), 0);
    grade->setFillSlopeValue(1.0);
    grade->calculate();
    // With everything valid again exactly one piece appears, which shows that the earlier zeros
    // came from the settings and not from the footprint.
    EXPECT_EQ(gradeStoredPieces(*grade), 1);
}

TEST_F(GradeNewCalc, ASegmentGetsSamplesByItsLengthAndTheStep) {
    // The count is the whole steps of 5 that fit, plus one: 12 gives 2 + 1 = 3 and 15 gives 3 + 1
    // = 4. The length 4 holds no whole step but still gets its two ends.
    for (const auto& [length, samples] :
         {std::pair{12.0, 3}, std::pair{4.0, 2}, std::pair{5.0, 2}, std::pair{15.0, 4}}) {
        auto grade = gradeOf(makePolyline({CP(0, 0, 0), CP(length, 0, 0)}));
        grade->setTargetElevation(1.0);
        grade->calculate();
        ASSERT_EQ(grade->cutDaylights().length(), 1);
        EXPECT_EQ(grade->cutDaylights()[0]->numFitPoints(), samples) << length;
        const ZcGePolyline3d& line = *grade->cutDaylights()[0];
        EXPECT_NEAR(line.fitPointAt(samples - 1).x, length, 1e-9);
        // Samples are spread evenly over the segment, so their spacing can exceed the step: 12 is
        // split into two parts of 6, not into 5, 5 and 2.
        if (samples == 3) EXPECT_NEAR(line.fitPointAt(1).x, length / 2, 1e-9);
    }
}

TEST_F(GradeNewCalc, AnAbsoluteElevationCrossedByTheFootprintTurnsFromCutToFillThere) {
    auto grade = gradeOf(makePolyline({CP(0, 0, 0), CP(10, 0, 10)}));
    grade->setGradeTarget(TqDbGradeNew::kTargetElevation);
    grade->setTargetElevationType(TqDbGradeNew::kElevationAbsolute);
    grade->setTargetElevation(5.0);
    // With a step of 3 on a segment of 10 the evenly spread samples miss x = 5, so the crossing
    // has to be put in as a point of its own.
    grade->setStepLine(3.0);
    grade->calculate();
    ASSERT_EQ(grade->cutDaylights().length(), 1);
    ASSERT_EQ(grade->fillDaylights().length(), 1);
    const ZcGePolyline3d& cut = *grade->cutDaylights()[0];
    const ZcGePolyline3d& fill = *grade->fillDaylights()[0];
    // Both meet the crest at (5, 0), where it stands at 5.
    auto touches = [](const ZcGePolyline3d& line) {
        const CP a = line.fitPointAt(0), b = line.fitPointAt(line.numFitPoints() - 1);
        // Either end may be the crossing, as the test does not rely on the direction in which a
        // piece is stored.
        return a.isEqualTo(CP(5, 0, 5)) || b.isEqualTo(CP(5, 0, 5));
    };
    EXPECT_TRUE(touches(cut));
    EXPECT_TRUE(touches(fill));
    for (int k = 0; k < cut.numFitPoints(); ++k) {
        EXPECT_LE(cut.fitPointAt(k).x, 5 + 1e-9);
        EXPECT_NEAR(cut.fitPointAt(k).z, 5.0, 1e-9);
    }
    for (int k = 0; k < fill.numFitPoints(); ++k) EXPECT_GE(fill.fitPointAt(k).x, 5 - 1e-9);
    // The cut start lies 5 up at 1:1.5, 7.5 out.
    EXPECT_NEAR(std::min(cut.fitPointAt(0).y, cut.fitPointAt(cut.numFitPoints() - 1).y), -7.5,
                1e-9);

    // A level above the whole crest: one cut piece.
    grade->setTargetElevation(20.0);
    // Recalculating the same grading also shows that the pieces of the split before are replaced
    // and not added to.
    grade->calculate();
    EXPECT_EQ(grade->cutDaylights().length(), 1);
    EXPECT_TRUE(grade->fillDaylights().isEmpty());
    grade->setTargetElevation(-20.0);
    grade->calculate();
    EXPECT_TRUE(grade->cutDaylights().isEmpty());
    EXPECT_EQ(grade->fillDaylights().length(), 1);
}

// A solving method and the number of points it inserts between the samples of the two adjoining
// segments.
struct GradeCornerMethodCase {
    int method;
    int points;
};

class GradeNewCornerMethods : public GradeNewCalc,
                              public ::testing::WithParamInterface<GradeCornerMethodCase> {};

TEST_P(GradeNewCornerMethods, AnOuterRightAngleIsClosedByItsMethod) {
    const GradeCornerMethodCase& c = GetParam();
    // A left turn graded on the right: an outer corner at (10, 0).
    auto grade = gradeOf(makePolyline({CP(0, 0, 0), CP(10, 0, 0), CP(10, 10, 0)}));
    // A precondition: were the corner not classed as outer, the counts below would say nothing
    // about the solving method.
    ASSERT_EQ(grade->cornerSlovingArray()[1].cornerType, 2);
    grade->cornerSlovingArray()[1].solvingMethod = c.method;
    grade->setGradeTarget(TqDbGradeNew::kTargetDistance);
    grade->setTargetDistanceType(TqDbGradeNew::kDistanceCut);
    grade->setTargetDistance(10.0);
    grade->setCutSlopeValue(1.0);
    grade->calculate();
    ASSERT_EQ(grade->cutDaylights().length(), 1);
    const ZcGePolyline3d& line = *grade->cutDaylights()[0];
    // Each segment is 10 long and gets three samples at the default step of 5, which makes six;
    // the corner's points follow the first three, so they begin at index 3.
    ASSERT_EQ(line.numFitPoints(), 6 + c.points);
    const CP corner(10, 0, 0);
    for (int k = 0; k < c.points; ++k) {
        const CP p = line.fitPointAt(3 + k);
        const double angle = std::atan2(p.y - corner.y, p.x - corner.x);
        // Method 2 rounds the corner at the constant offset 10: the 90 degrees between the two
        // offset directions are cut into 12 steps of 7.5, leaving 11 points in between. Method 0
        // extends both offset lines to their meeting point (20, -10), about 14.14 from the corner
        // at -45 degrees. Method 1 inserts nothing, so its loop body does not run.
        if (c.method == 2) {
            EXPECT_NEAR(corner.distanceTo(CP(p.x, p.y, 0)), 10.0, 1e-9);
            EXPECT_NEAR(angle, -M_PI / 2 + (k + 1) * 7.5 * M_PI / 180, 1e-9) << k;
        } else {
            EXPECT_NEAR(corner.distanceTo(CP(p.x, p.y, 0)), 10.0 / std::cos(M_PI / 4), 1e-9);
            EXPECT_NEAR(angle, -M_PI / 4, 1e-9);
        }
        // The height stays at the target's 10 even for method 0, whose point lies farther out than
        // the slope's run.
        EXPECT_NEAR(p.z, 10.0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, GradeNewCornerMethods,
                         ::testing::Values(GradeCornerMethodCase{0, 1},
                                           GradeCornerMethodCase{2, 11},
                                           GradeCornerMethodCase{1, 0}));

TEST_F(GradeNewCalc, AClosedFootprintGradedInwardsIsItsOwnOutlineWithASurface) {
    // Clockwise: the right side is the inside.
    auto grade = gradeOf(
        makePolyline({CP(0, 0, 10), CP(0, 20, 10), CP(20, 20, 10), CP(20, 0, 10)}, {}, true));
    // The value 1 accompanies a clockwise footprint here, and 2 the counter-clockwise ones in the
    // generated test below.
    grade->setClockWise(1);
    grade->setTargetElevation(-2.0);
    grade->calculate();
    ASSERT_EQ(grade->fillDaylights().length(), 1);
    ASSERT_EQ(grade->boundaries().length(), 1);
    const ZcGePolyline3d& outline = *grade->boundaries()[0];
    // The daylight lies inside at 8, so an outline that is at 10 throughout can only be the crest.
    for (int k = 0; k < outline.numFitPoints(); ++k) EXPECT_NEAR(outline.fitPointAt(k).z, 10, 1e-9);
    EXPECT_TRUE(outline.fitPointAt(0).isEqualTo(outline.fitPointAt(outline.numFitPoints() - 1)));
    EXPECT_FALSE(grade->footprintSurface().points.isEmpty());
    EXPECT_FALSE(grade->footprintSurface().index1.isEmpty());
    // An open footprint has no footprint surface.
    auto open = gradeOf(makePolyline({CP(0, 0, 10), CP(0, 20, 10), CP(20, 20, 10)}));
    open->setTargetElevation(-2.0);
    open->calculate();
    EXPECT_TRUE(open->footprintSurface().points.isEmpty());
}

// Regular polygons of random size, height and slope check the general rule: each daylight point
// stands h above the crest and h * m away from it in plan.
TEST_F(GradeNewCalc, GeneratedLevelFootprintsGetDaylightsAtTheirHeightAndRun) {
    // A fixed seed gives the engine the same sequence on each run. The distributions may turn it
    // into other numbers with another standard library, so the checks use only the values drawn.
    std::mt19937 random(148);
    std::uniform_real_distribution<double> radius(8.0, 30.0), level(-50.0, 50.0), height(0.5, 5.0),
        slope(0.5, 3.0);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Runs through three to eight sides twice in the twelve rounds.
        const int sides = 3 + round % 6;
        const double r = radius(random), z = level(random), h = height(random), m = slope(random);
        auto footprint = std::make_unique<TqDb3dPolyline>(1.0, 0.0);
        for (int k = 0; k < sides; ++k) {
            // Growing angles place the vertices counter-clockwise, which puts the outside on the
            // right.
            const double a = 2 * M_PI * k / sides;
            footprint->addVertexAt(k, CP(r * std::cos(a), r * std::sin(a), z));
        }
        footprint->setClosed(true);
        // Counter-clockwise, graded on the right: outward, every corner outer.
        auto grade = gradeOf(std::move(footprint));
        // Rounded corners keep each added point at the same distance from its vertex. Corners
        // extended to a point, as method 0 makes them, would lie farther out and break the
        // distance check below.
        for (int k = 0; k < sides; ++k) grade->cornerSlovingArray()[k].solvingMethod = 2;
        grade->setClockWise(2);
        grade->setTargetElevation(h);
        grade->setCutSlopeValue(m);
        grade->calculate();
        ASSERT_EQ(grade->cutDaylights().length(), 1);
        const ZcGePolyline3d& daylight = *grade->cutDaylights()[0];
        for (int k = 0; k < daylight.numFitPoints(); ++k) {
            const CP p = daylight.fitPointAt(k);
            EXPECT_NEAR(p.z, z + h, 1e-9);
            CP foot;
            // The crest is level at z and the point is queried at that height, so the nearest foot
            // is also the nearest in plan; for points on a rounded corner it is the vertex.
            ASSERT_EQ(grade->footprint()->getClosestPointTo(CP(p.x, p.y, z), foot), Zcad::eOk);
            EXPECT_NEAR(std::hypot(p.x - foot.x, p.y - foot.y), h * m, 1e-6) << k;
        }
        ASSERT_EQ(grade->boundaries().length(), 1);
        const ZcGePolyline3d& outline = *grade->boundaries()[0];
        EXPECT_TRUE(
            outline.fitPointAt(0).isEqualTo(outline.fitPointAt(outline.numFitPoints() - 1)));
        // The footprint is closed, so unlike an open one it also gets a surface of its own, even
        // though the slope runs outwards.
        EXPECT_FALSE(grade->footprintSurface().points.isEmpty());
    }
}

}  // namespace
