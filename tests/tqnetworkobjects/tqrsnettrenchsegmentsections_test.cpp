// A trench run's calculation: its section outlines against hand-drawn
// trapezoids, the areas and volumes against prisms computed by hand, the
// section at a distance, and a run without pipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "tqmathematics/tqmtmathematics.h"
#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "tqnttesting.h"

namespace {

using SectionTest = nttest::NetworkDrawing;
using RunPipe = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

constexpr double kPi = std::numbers::pi;

struct PipeSpec {
    ZcGePoint3d start, end;
    double diameter, clearance, bedding, backfill, groundStart, groundEnd;
};

RunPipe* addSectionPipe(TqRsNetTrenchSegment* run, const PipeSpec& spec) {
    RunPipe* pipe = run->addParams();
    pipe->setStartPipeCoordinate(spec.start);
    pipe->setEndPipeCoordinate(spec.end);
    pipe->setPipeDiameter(spec.diameter);
    pipe->setWorkZone(spec.clearance);
    pipe->setPouringHeight(spec.bedding);
    pipe->setFilingUpHeight(spec.backfill);
    pipe->setStartElevation(spec.groundStart);
    pipe->setEndElevation(spec.groundEnd);
    return pipe;
}

// The Part's pipe: D 0.5, clearance 0.3, bedding 0.1, lowest point at 98,
// ground at 100, ten long along +X.
const PipeSpec kPlainPipe{{0, 0, 98}, {10, 0, 98}, 0.5, 0.3, 0.1, 0, 100, 100};

std::vector<ZcGePoint2d> sectionVertices(const ZcDbPolyline& polyline) {
    std::vector<ZcGePoint2d> points(polyline.numVerts());
    for (unsigned i = 0; i < polyline.numVerts(); ++i) polyline.getPointAt(i, points[i]);
    return points;
}

void expectSection(const ZcDbPolyline& polyline, const std::vector<ZcGePoint2d>& expected) {
    const std::vector<ZcGePoint2d> seen = sectionVertices(polyline);
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].x, expected[i].x, 1e-9) << "vertex " << i;
        EXPECT_NEAR(seen[i].y, expected[i].y, 1e-9) << "vertex " << i;
    }
}

std::unique_ptr<ZcDbPolyline> startSectionOf(const TqRsNetTrenchSegment* run) {
    ZcArray<void*> entities;
    run->getStartSectionContours(entities);
    return std::unique_ptr<ZcDbPolyline>(
        static_cast<ZcDbPolyline*>(static_cast<ZcDbEntity*>(entities[0])));
}

// A trapezoid's area by its two widths and height.
double trapezoid(double bottom, double top, double height) {
    return (bottom + top) / 2 * height;
}

TEST_F(SectionTest, OnePipeGivesTheTrapezoidAndThePrismVolumes) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addSectionPipe(run, kPlainPipe);
    run->setDensity(1.8);
    trench.setNeedToUpdate(false);
    run->calculate();
    EXPECT_TRUE(trench.needToUpdate());

    // Clearance at the bottom 0.3 - 0.1/2; bottom 1.0 wide at 97.9, top
    // widened by 2.1/2 on each side.
    expectSection(*startSectionOf(run),
                  {{-1.55, 100}, {-0.5, 97.9}, {0.5, 97.9}, {1.55, 100}, {-1.55, 100}});
    const double area = trapezoid(1.0, 3.1, 2.1);
    EXPECT_NEAR(area, 4.305, 1e-12);
    EXPECT_NEAR(run->startSectionArea(), area, 1e-9);
    EXPECT_NEAR(run->endSectionArea(), area, 1e-9);
    EXPECT_NEAR(run->length(), 10, 1e-12);
    EXPECT_NEAR(run->startHeight(), 2.1, 1e-9);
    EXPECT_NEAR(run->endHeight(), 2.1, 1e-9);
    EXPECT_NEAR(run->startElevation(), 100, 1e-12);
    EXPECT_NEAR(run->trenchVolume(), 43.05, 1e-9);
    const double pipes = kPi * 0.25 / 4 * 10;
    EXPECT_NEAR(run->pipesVolume(), pipes, 1e-9);
    // Sand only under the pipe: 0.1 high, 1.0 wide at the bottom, 1.1 at
    // the pipe's lowest point.
    const double sand = trapezoid(1.0, 1.1, 0.1) * 10;
    EXPECT_NEAR(run->sandVolume(), sand, 1e-9);
    EXPECT_NEAR(run->filingUpVolume(), 43.05 - sand - pipes, 1e-9);
    EXPECT_NEAR(run->excessVolume(), pipes + sand, 1e-9);
    EXPECT_NEAR(run->excessWeight(), (pipes + sand) * 1.8, 1e-9);
    EXPECT_NEAR(run->manualDiggingVolume(), 0, 1e-12);
    EXPECT_NEAR(run->mechanizedDiggingVolume(), 43.05, 1e-9);
}

TEST_F(SectionTest, AShortageIsDugByHandAlongTheBottom) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addSectionPipe(run, kPlainPipe);
    run->setShortage(0.2);
    run->calculate();
    // The layer 0.2 thick widens from 1.0 to 1.2 with the walls.
    EXPECT_NEAR(run->manualDiggingVolume(), trapezoid(1.0, 1.2, 0.2) * 10, 1e-9);
    EXPECT_NEAR(run->manualDiggingVolume(), 2.2, 1e-9);
    EXPECT_NEAR(run->mechanizedDiggingVolume(), 43.05 - 2.2, 1e-9);
}

TEST_F(SectionTest, BackfillPutsThePipeInSandThatItsOwnVolumeLeaves) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    PipeSpec spec = kPlainPipe;
    spec.backfill = 0.2;
    addSectionPipe(run, spec);
    run->calculate();
    // From 97.9 to the pipe's top 98.5 and 0.2 above: 0.8 high, 1.0 wide
    // at the bottom and 1.0 + 2 * 0.8 / 2 at the top.
    const double area = trapezoid(1.0, 1.8, 0.8);
    const double pipeArea = kPi * 0.25 / 4;
    EXPECT_NEAR(run->sandVolume(), (area - pipeArea) * 10, 1e-9);
}

TEST_F(SectionTest, ASlopeStoredAsZeroIsFlooredInTheCalculation) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addSectionPipe(run, kPlainPipe);
    ASSERT_EQ(run->setProperty(TqRsNetTrenchSegment::kGrade, 0.0), 1);
    run->calculate();
    EXPECT_TRUE(std::isfinite(run->trenchVolume()));
    EXPECT_TRUE(std::isfinite(run->sandVolume()));
    EXPECT_TRUE(std::isfinite(run->manualDiggingVolume()));
}

TEST_F(SectionTest, OverlappingPipesShareOneOutline) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    // Both at one level, the second 0.8 to the left of the first.
    addSectionPipe(run, kPlainPipe);
    PipeSpec left = kPlainPipe;
    left.start.y = left.end.y = 0.8;
    addSectionPipe(run, left);
    run->calculate();
    expectSection(*startSectionOf(run),
                  {{-1.55, 100}, {-0.5, 97.9}, {1.3, 97.9}, {2.35, 100}, {-1.55, 100}});
    EXPECT_NEAR(run->startSectionArea(), trapezoid(1.8, 3.9, 2.1), 1e-9);

    // The second a metre higher and 1.0 to the left: the deeper wall runs
    // up to the shallower bottom.
    TqRsNetTrenchSegment* stepped = trench.createNewSegment();
    addSectionPipe(stepped, kPlainPipe);
    PipeSpec higher = kPlainPipe;
    higher.start = ZcGePoint3d(0, 1.0, 99);
    higher.end = ZcGePoint3d(10, 1.0, 99);
    addSectionPipe(stepped, higher);
    stepped->calculate();
    expectSection(*startSectionOf(stepped), {{-1.55, 100},
                                             {-0.5, 97.9},
                                             {0.5, 97.9},
                                             {1.0, 98.9},
                                             {1.5, 98.9},
                                             {2.05, 100},
                                             {-1.55, 100}});
}

TEST_F(SectionTest, PipesApartAreJoinedByABottomAtTheHigherLevel) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addSectionPipe(run, kPlainPipe);
    PipeSpec far = kPlainPipe;
    far.start = ZcGePoint3d(0, 5, 98.5);
    far.end = ZcGePoint3d(10, 5, 98.5);
    addSectionPipe(run, far);
    run->calculate();
    // The deeper trench's right wall meets the level 98.4 at 0.5 + 0.25;
    // from there a bottom runs to the second pipe's trapezoid.
    expectSection(*startSectionOf(run), {{-1.55, 100},
                                         {-0.5, 97.9},
                                         {0.5, 97.9},
                                         {0.75, 98.4},
                                         {5.5, 98.4},
                                         {6.3, 100},
                                         {-1.55, 100}});
}

// Many pipes side by side and over one another, several on each level: the
// outline runs round every pipe's trapezoid, so none of its vertices lies
// strictly inside a trapezoid, and its top runs from the leftmost to the
// rightmost trapezoid corner at the ground.
TEST_F(SectionTest, NoVertexOfTheOutlineLiesInsideAPipesTrapezoid) {
    std::mt19937 random(2058);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TqDbNetTrench trench;
    const TqRsNetTrenchSegment* run = trench.createNewSegment();
    TqMtMathematics maths;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const int n = 1 + static_cast<int>(unit(random) * 30);
        ZcArray<double> ground, diameters, clearances;
        ZcGePoint2dArray points;
        for (int i = 0; i < n; ++i) {
            ground.append(100.0);
            // Four levels only, so that levels come again.
            points.append(ZcGePoint2d(std::round(unit(random) * 40.0) / 2.0,
                                      96.0 + std::floor(unit(random) * 4.0) * 0.5));
            diameters.append(0.1 + unit(random));
            clearances.append(0.5 * unit(random));
        }
        const std::unique_ptr<ZcDbPolyline> outline(
            run->calculateSections(ground, points, diameters, clearances));
        ASSERT_NE(outline, nullptr);
        const std::vector<ZcGePoint2d> vertices = sectionVertices(*outline);
        ASSERT_GE(vertices.size(), 4u);
        const double s = std::max(run->grade(), 1e-10);
        double left = 1e300, right = -1e300;
        for (int i = 0; i < n; ++i) {
            const double h = diameters[i] / 2 + clearances[i], x = points[i].x, y = points[i].y;
            const double widen = (y - 100.0) / s;
            left = std::min(left, x - h + widen);
            right = std::max(right, x + h - widen);
            ZcGePolyline3d trapezoid;
            for (const ZcGePoint2d& c :
                 {ZcGePoint2d(x - h + widen, 100.0), ZcGePoint2d(x - h, y), ZcGePoint2d(x + h, y),
                  ZcGePoint2d(x + h - widen, 100.0), ZcGePoint2d(x - h + widen, 100.0)})
                trapezoid.appendFitPoint(ZcGePoint3d(c.x, c.y, 0));
            for (const ZcGePoint2d& v : vertices) {
                int location = -1;
                ASSERT_EQ(
                    maths.tqmtPointLocationContour(trapezoid, ZcGePoint3d(v.x, v.y, 0), location),
                    0);
                EXPECT_NE(location, 1) << "pipe " << i << " holds " << v.x << " " << v.y;
            }
        }
        EXPECT_NEAR(vertices.front().x, left, 1e-9);
        EXPECT_EQ(vertices.front().y, 100.0);
        EXPECT_NEAR(vertices[vertices.size() - 2].x, right, 1e-9);
        EXPECT_EQ(vertices[vertices.size() - 2].y, 100.0);
    }
}

TEST_F(SectionTest, ASectionAtADistanceTakesTheCrossingsAndTheEndGround) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    PipeSpec sloped = kPlainPipe;
    sloped.end.z = 97;
    sloped.groundEnd = 101;
    addSectionPipe(run, sloped);
    run->calculate();
    ZcArray<void*> sections;
    run->getOffsetSection(sections, 2, 0);
    ASSERT_EQ(sections.length(), 1);
    std::unique_ptr<ZcDbPolyline> cut(
        static_cast<ZcDbPolyline*>(static_cast<ZcDbEntity*>(sections[0])));
    // At 8 from the start the pipe's lowest point is at 97.2: the bottom at
    // 97.1, the ground at the end's 101, 3.9 deep.
    expectSection(*cut, {{-2.45, 101}, {-0.5, 97.1}, {0.5, 97.1}, {2.45, 101}, {-2.45, 101}});
}

TEST_F(SectionTest, EachCrossingOfASectionGoesWithItsOwnPipe) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addSectionPipe(run, kPlainPipe);
    // A wide pipe on the right, a short one on the left that the cut at 5
    // misses, and a narrow one further left that it crosses.
    addSectionPipe(run, PipeSpec{{0, -2, 98}, {10, -2, 98}, 0.8, 0.4, 0, 0, 100, 100});
    addSectionPipe(run, PipeSpec{{0, 2, 98}, {1, 2, 98}, 0.6, 0.3, 0, 0, 100, 100});
    addSectionPipe(run, PipeSpec{{0, 4, 98}, {10, 4, 98}, 0.2, 0.1, 0, 0, 100, 100});
    run->calculate();
    ZcArray<void*> sections;
    run->getOffsetSection(sections, 5, 1);
    ASSERT_EQ(sections.length(), 1);
    std::unique_ptr<ZcDbPolyline> cut(
        static_cast<ZcDbPolyline*>(static_cast<ZcDbEntity*>(sections[0])));
    double least = 1e300, greatest = -1e300;
    for (const ZcGePoint2d& p : sectionVertices(*cut))
        if (std::fabs(p.y - 98) < 1e-9) {
            least = std::min(least, p.x);
            greatest = std::max(greatest, p.x);
        }
    // The short pipe's end turns the axis, and the cut square to it meets
    // the pipes 1 / cos of that turn apart. One bottom from the wide pipe's
    // own corner (0.4 + 0.4 beyond it) to the narrow pipe's own corner (0.1
    // + 0.1), not the short pipe's 0.3 + 0.3.
    std::unique_ptr<ZcDbPolyline> axis(run->upAx());
    ASSERT_NE(axis, nullptr);
    ZcGePoint3d from, to;
    axis->getPointAt(0, from);
    axis->getPointAt(1, to);
    const double cosine = std::fabs((to - from).normal().x);
    EXPECT_NEAR(least, -2 / cosine - 0.8, 1e-9);
    EXPECT_NEAR(greatest, 4 / cosine + 0.2, 1e-9);
}

TEST_F(SectionTest, ARunWithoutPipesCalculatesToZeros) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    run->setTrenchVolume(5);
    run->setSandVolume(2);
    run->setStartHeight(3);
    run->calculate();
    EXPECT_EQ(run->trenchVolume(), 0);
    EXPECT_EQ(run->sandVolume(), 0);
    EXPECT_EQ(run->startHeight(), 0);
    EXPECT_EQ(run->startSectionArea(), 0);
    EXPECT_EQ(startSectionOf(run)->numVerts(), 0u);
    EXPECT_EQ(run->upContour(), nullptr);
    ZcArray<void*> sections;
    run->getOffsetSection(sections, 1, 1);
    ASSERT_EQ(sections.length(), 1);
    std::unique_ptr<ZcDbEntity> empty(static_cast<ZcDbEntity*>(sections[0]));
    EXPECT_EQ(static_cast<ZcDbPolyline*>(empty.get())->numVerts(), 0u);
}

TEST_F(SectionTest, TheTrenchCalculatesItsRunsAndACalculatedRunFilesWhole) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    addSectionPipe(run, kPlainPipe);
    trench.calculate();
    EXPECT_NEAR(run->trenchVolume(), 43.05, 1e-9);

    ZcDbDwgFiler filer;
    ASSERT_EQ(trench.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbNetTrench read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    const TqRsNetTrenchSegment* back = read.segmentAt(0);
    EXPECT_DOUBLE_EQ(back->trenchVolume(), run->trenchVolume());
    EXPECT_DOUBLE_EQ(back->startSectionArea(), run->startSectionArea());
    expectSection(*startSectionOf(back), sectionVertices(*startSectionOf(run)));
    std::unique_ptr<ZcDbPolyline> contour(back->upContour());
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(contour->numVerts(), 5u);
}

TEST_F(SectionTest, SortingAndInterpolationHelpers) {
    ZcGePoint2dArray points{{3, 1}, {1, 2}, {2, 0}};
    TqRsNetTrenchSegment::sortPointsByX(points);
    EXPECT_EQ(points[0].x, 1);
    EXPECT_EQ(points[2].x, 3);
    TqRsNetTrenchSegment::sortPointsByY(points);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_EQ(points[2].y, 2);
    ZcGePoint3d p(3, 4, 0);
    TqRsNetTrenchSegment::calculateZInPoint(ZcGePoint3d(0, 0, 10), ZcGePoint3d(6, 8, 20), p);
    EXPECT_DOUBLE_EQ(p.z, 15);
    ZcDbPolyline square;
    const ZcGePoint2d corners[5] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    for (unsigned i = 0; i < 5; ++i) square.addVertexAt(i, corners[i]);
    EXPECT_EQ(TqRsNetTrenchSegment::isPointInsidePolyline(&square, ZcGePoint3d(1, 1, 5)), 1);
    EXPECT_EQ(TqRsNetTrenchSegment::isPointInsidePolyline(&square, ZcGePoint3d(2, 1, 0)), 0)
        << "the boundary is not inside";
    EXPECT_EQ(TqRsNetTrenchSegment::isPointInsidePolyline(&square, ZcGePoint3d(3, 1, 0)), 0);
}

}  // namespace
