/*
 * Checks geometry routines that split outlines into triangular faces, resample curves, thin point
 * lists and fill outlines with grid points. Small helpers build the outlines and reduce the
 * results to areas, distances or counts, which are compared with values worked out by hand or by a
 * separate calculation. The shapes are never added to a database, so the tests own both their
 * inputs and the entities handed back. Jitter and thinning in the grid draw on one shared random
 * engine, so a repeatable grid needs the engine reseeded before each run.
 */
#include "tqutilities/tquttriangulation.h"

#include <cmath>
#include <memory>
#include <random>

#include "headless/scriptedsession.h"
#include "tqutilities/tqututilitiesapp.h"

namespace {

// Builds a closed polyline from its corners. The closing side is implied, so the first corner is
// not repeated.
std::unique_ptr<ZcDbPolyline> outline(std::initializer_list<std::pair<double, double>> pts,
                                      double elevation = 0) {
    auto poly = std::make_unique<ZcDbPolyline>();
    unsigned i = 0;
    for (const auto& [x, y] : pts) poly->addVertexAt(i++, ZcGePoint2d(x, y));
    poly->setClosed(true);
    poly->setElevation(elevation);
    return poly;
}

// Half the length of the cross product of two sides, which is 50 for half of a 10 by 10 square.
// Only the first three corners are read, so the result holds for triangles alone.
double area(const ZcDbFace* f) {
    ZcGePoint3d a, b, c;
    f->getVertexAt(0, a);
    f->getVertexAt(1, b);
    f->getVertexAt(2, c);
    return std::fabs((b - a).crossProduct(c - a).length()) / 2;
}

// The array holds plain pointers and does not free the faces, so the caller deletes them. The
// length is reset so that no dangling pointer stays in the array.
void release(ZcArray<ZcDbFace*>& faces) {
    for (int i = 0; i < faces.length(); ++i) delete faces[i];
    faces.setLogicalLength(0);
}

TEST(TriangByPolyline, ASquareGivesTwoFacesWithTheDiagonalHiddenWhenAsked) {
    auto square = outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2.5);
    for (bool hide : {false, true}) {
        ZcArray<ZcDbFace*> faces;
        ASSERT_EQ(tqutTriangByPolyline(square.get(), faces, hide), 1);
        ASSERT_EQ(faces.length(), 2);
        double total = 0;
        for (int i = 0; i < faces.length(); ++i) {
            total += area(faces[i]);
            ZcGePoint3d v[3];
            for (int k = 0; k < 3; ++k) {
                faces[i]->getVertexAt(k, v[k]);
                // The faces must lie at the outline's elevation and not at zero.
                EXPECT_DOUBLE_EQ(v[k].z, 2.5);
            }
            // Sides 0 (v0-v1), 1 (v1-v2) and 3 (v2-v0): the diagonal joins opposite corners.
            const int sides[3][3] = {{0, 1, 0}, {1, 2, 1}, {2, 0, 3}};
            // Side 2 joins the third and fourth corners, which is no real side of a triangle, so
            // it is left out.
            for (const auto& s : sides) {
                // Length is enough to tell the diagonal: it measures sqrt(200), about 14.14, while
                // the sides of the square measure 10.
                const bool diagonal =
                    std::fabs(v[s[0]].distanceTo(v[s[1]]) - std::sqrt(200.0)) < 1e-9;
                bool visible = true;
                faces[i]->isEdgeVisibleAt(s[2], visible);
                EXPECT_EQ(visible, !(hide && diagonal)) << "face " << i << " side " << s[2];
            }
        }
        EXPECT_NEAR(total, 100, 1e-9);
        release(faces);
    }
}

TEST(TriangByPolyline, AConcaveOutlineIsCoveredExactly) {
    auto shape = outline({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    ZcArray<ZcDbFace*> faces;
    ASSERT_EQ(tqutTriangByPolyline(shape.get(), faces, true), 1);
    // Six corners give 6 - 2 = 4 triangles.
    EXPECT_EQ(faces.length(), 4);
    double total = 0;
    for (int i = 0; i < faces.length(); ++i) total += area(faces[i]);
    // The L is 20 x 10 plus 10 x 10, so 300. A triangle reaching across the notch would raise the
    // sum.
    EXPECT_NEAR(total, 300, 1e-9);  // nothing in the notch
    release(faces);
    ZcArray<ZcDbFace*> none;
    auto two = outline({{0, 0}, {1, 0}});
    // Two corners enclose nothing, so the call returns 0 and leaves the array empty, as it does
    // for a null outline.
    EXPECT_EQ(tqutTriangByPolyline(two.get(), none, false), 0);
    EXPECT_EQ(tqutTriangByPolyline(nullptr, none, false), 0);
    EXPECT_EQ(none.length(), 0);
}

// Distances along the curve of the result's vertices.
std::vector<double> stations(ZcDbCurve* curve, ZcDbEntity* result) {
    std::vector<double> out;
    auto* poly = ZcDbPolyline::cast(result);
    // Any other kind of result gives an empty list, which the callers' size checks then report.
    if (!poly) return out;
    for (unsigned i = 0; i < poly->numVerts(); ++i) {
        ZcGePoint3d p;
        poly->getPointAt(i, p);
        double d = 0;
        curve->getDistAtPoint(p, d);
        out.push_back(d);
    }
    return out;
}

TEST(ObjectWeeding, ACircleIsSampledEveryStepOrEvenly) {
    // This radius makes the circumference exactly 10, so distances along the circle are easy to
    // read.
    const double r = 10 / (2 * M_PI);
    ZcDbCircle circle(ZcGePoint3d(5, 5, 1.5), ZcGeVector3d::kZAxis, r);
    struct Case {
        bool even;
        std::vector<double> expected;
    };
    // With a step of 3 the uneven mode stops at 0, 3, 6 and 9 and leaves a short last piece of 1.
    // The even mode stretches the step to 10/3, giving three equal pieces. Both end on the start
    // point again.
    for (const Case& c : {Case{false, {0, 3, 6, 9, 0}}, Case{true, {0, 10 / 3.0, 20 / 3.0, 0}}}) {
        ZcDbEntity* result = nullptr;
        ASSERT_EQ(tqutObjectWeeding(&circle, result, 3, c.even), 1);
        // The caller owns the new entity, since it is in no database.
        std::unique_ptr<ZcDbEntity> owned(result);
        auto* poly = ZcDbPolyline::cast(result);
        ASSERT_TRUE(poly);
        EXPECT_DOUBLE_EQ(poly->elevation(), 1.5);
        const std::vector<double> got = stations(&circle, result);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // The last point is the start again (distance 10 or 0).
            const double d = std::fmod(got[i] + 1e-9, 10.0) - 1e-9;
            // The 1e-9 added before fmod and taken off after it lets a distance a hair under 10
            // wrap to about 0 instead of staying near 10.
            EXPECT_NEAR(d, c.expected[i], 1e-6) << i;
        }
    }
}

TEST(ObjectWeeding, ArcsAndSplinesKeepTheirEndsAndNodes) {
    ZcDbArc arc(ZcGePoint3d(0, 0, 0), 1, 0, M_PI / 2);
    ZcDbEntity* result = nullptr;
    ASSERT_EQ(tqutObjectWeeding(&arc, result, 0.5, false), 1);
    // Ownership is taken at once, because the same pointer variable receives the next call's
    // result.
    std::unique_ptr<ZcDbEntity> a(result);
    std::vector<double> got = stations(&arc, result);
    // The quarter arc is pi/2 long, about 1.571, so a step of 0.5 gives 0, 0.5, 1, 1.5 and then
    // the end itself, only 0.071 further on.
    ASSERT_EQ(got.size(), 5u);
    EXPECT_NEAR(got[3], 1.5, 1e-9);
    EXPECT_NEAR(got[4], M_PI / 2, 1e-9);

    ZcGePoint3dArray fit;
    for (double x : {0.0, 10.0, 20.0}) fit.append(ZcGePoint3d(x, 0, 0));
    ZcDbSpline flat(fit, 2);  // degree 1: straight pieces
    ASSERT_EQ(tqutObjectWeeding(&flat, result, 3, false), 1);
    std::unique_ptr<ZcDbEntity> b(result);
    got = stations(&flat, result);
    // Stepping starts afresh at the inner node: 9 is followed by the node at 10, and the next
    // points are 13, 16 and 19, not 12, 15 and 18.
    const std::vector<double> expected = {0, 3, 6, 9, 10, 13, 16, 19, 20};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;

    // A lightweight polyline has a single elevation, so once the middle point is raised only a 3D
    // polyline can hold the result.
    fit[1].z = 5;
    ZcDbSpline raised(fit, 2);
    ASSERT_EQ(tqutObjectWeeding(&raised, result, 3, true), 1);
    std::unique_ptr<ZcDbEntity> c(result);
    EXPECT_TRUE(ZcDb3dPolyline::cast(result));  // the Z values differ
}

TEST(ObjectWeeding, BadStepsAndOtherEntitiesMakeNothing) {
    ZcDbCircle circle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 1);
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    // Zero, negative, not-a-number and infinite steps are all refused.
    for (double step : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        // The pointer starts out non-null to show that a refused call resets it to null and does
        // not just leave it alone.
        ZcDbEntity* result = reinterpret_cast<ZcDbEntity*>(&line);
        EXPECT_EQ(tqutObjectWeeding(&circle, result, step, false), 0) << step;
        EXPECT_EQ(result, nullptr);
    }
    ZcDbEntity* result = nullptr;
    // A plain line is refused even with a valid step.
    EXPECT_EQ(tqutObjectWeeding(&line, result, 1, false), 0);
    EXPECT_EQ(tqutObjectWeeding(nullptr, result, 1, false), 0);
}

// Drops Z and yields pairs, which the tests can compare as whole lists.
std::vector<std::pair<double, double>> xy(const ZcGePoint3dArray& a) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < a.length(); ++i) out.emplace_back(a[i].x, a[i].y);
    return out;
}

ZcGePoint3dArray points(std::initializer_list<std::pair<double, double>> pts) {
    ZcGePoint3dArray a;
    for (const auto& [x, y] : pts) a.append(ZcGePoint3d(x, y, 0));
    return a;
}

TEST(WeedPointsByLineSeg, DropsClosePointsAndStraightRuns) {
    using V = std::vector<std::pair<double, double>>;
    struct Case {
        ZcGePoint3dArray in;
        double minDist, maxTurn;
        int result;
        V expected;
    };
    // In the first case the middle point turns by nothing and goes. In the second, (0.05, 0) is
    // closer than 0.1 to its predecessor and goes, while the right-angle corner stays. The third
    // loses only (5, 0) and keeps its closing point, though it equals the first. The last three
    // return 0: both limits are zero, there are only two points, or all points lie within the
    // minimum distance of 1.
    const Case cases[] = {
        {points({{0, 0}, {1, 0}, {2, 0}}), 0, 0.01, 1, V{{0, 0}, {2, 0}}},
        {points({{0, 0}, {0.05, 0}, {1, 0}, {1, 1}}), 0.1, 0, 1, V{{0, 0}, {1, 0}, {1, 1}}},
        {points({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), 0, 0.01, 1,
         V{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {points({{0, 0}, {1, 0}, {2, 0}}), 0, 0, 0, V{}},
        {points({{0, 0}, {1, 0}}), 1, 1, 0, V{}},
        {points({{0, 0}, {0.01, 0}, {0.02, 0}, {0, 0}}), 1, 0, 0, V{}},
    };
    for (const Case& c : cases) {
        // Starts with a point that appears in no expected list, so a successful call must replace
        // the contents and not append to them.
        ZcGePoint3dArray out = points({{9, 9}});
        EXPECT_EQ(tqutWeedPointsByLineSeg(c.in, out, c.minDist, c.maxTurn), c.result);
        // After a result of 0 the contents of the output are left unchecked.
        if (c.result) EXPECT_EQ(xy(out), c.expected);
    }
}

// The grid over the square (0,0)-(10,10) in the WCS.
struct Grid {
    // The defaults give a plain grid with no staggering, jitter or thinning. The two steps differ,
    // so swapping X and Y would show.
    double stepX = 3, stepY = 4;
    int staggered = 0, jitter = 0, alignment = 0, thinning = 0, percent = 100;
    double reduction = 0;
    double* base = nullptr;
    ZcGePoint3dArray run(ZcDbEntity* outline) const {
        ZcGePoint3dArray out;
        EXPECT_TRUE(tqutGridPoints(outline, stepX, stepY, 0, staggered, out, jitter, reduction,
                                   alignment, base, thinning, percent));
        return out;
    }
};

// Whether value - offset is a whole multiple of the step.
bool onStep(double value, double offset, double step) {
    // The tolerance applies to the number of steps, not to the distance. For a step of 3, a value
    // of 9 gives 3 and passes, while 10 gives 3.33 and fails.
    const double k = (value - offset) / step;
    return std::fabs(k - std::round(k)) < 1e-9;
}

// Points on the sides are left out of the exact counts, because rounding may put them on either
// side of the outline.
bool strictlyInside(const ZcGePoint3d& p) {
    return p.x > 0 && p.x < 10 && p.y > 0 && p.y < 10;
}

TEST(GridPoints, TheInnerPointsOfTheSquareAtEveryStep) {
    tqheadless::ScopedDocument doc;
    auto square = outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const ZcGePoint3dArray got = Grid{}.run(square.get());
    int inner = 0;
    for (int i = 0; i < got.length(); ++i) {
        EXPECT_TRUE(got[i].x > -1e-9 && got[i].x < 10 + 1e-9 && got[i].y > -1e-9 &&
                    got[i].y < 10 + 1e-9);
        EXPECT_TRUE(onStep(got[i].x, 0, 3) && onStep(got[i].y, 0, 4));
        EXPECT_EQ(got[i].z, 0);
        // Border points are tolerated above but not counted, so the total does not depend on how
        // many of them come back.
        inner += strictlyInside(got[i]);
    }
    EXPECT_EQ(inner, 3 * 2);  // x 3, 6, 9 by y 4, 8
}

TEST(GridPoints, AlignmentPutsTheLastColumnOrRowOnTheFarSide) {
    tqheadless::ScopedDocument doc;
    auto square = outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    double base[2] = {0.5, 0.25};
    struct Case {
        int alignment;
        double x0, y0;  // every column and row through these
    } cases[] = {{0, 0, 0}, {1, 0, 10}, {2, 10, 10}, {3, 10, 0}, {4, 0.5, 0.25}};
    for (const Case& c : cases) {
        Grid grid;
        grid.alignment = c.alignment;
        // The base is passed in every case, yet only alignment 4 may use it. Columns through 0.5
        // would fail the check for the other four.
        grid.base = base;
        const ZcGePoint3dArray got = grid.run(square.get());
        int inner = 0;
        for (int i = 0; i < got.length(); ++i) {
            // Alignment 1, for example, keeps the columns at 0, 3, 6 and 9 but counts the rows
            // back from the top: 10, 6, 2.
            EXPECT_TRUE(onStep(got[i].x, c.x0, 3)) << c.alignment << ": " << got[i].x;
            EXPECT_TRUE(onStep(got[i].y, c.y0, 4)) << c.alignment << ": " << got[i].y;
            inner += strictlyInside(got[i]);
        }
        // Without a minimum, an empty grid would pass the loop above unnoticed.
        EXPECT_GE(inner, 4) << c.alignment;
    }
}

TEST(GridPoints, OddStaggeredColumnsSitOneStepHigher) {
    tqheadless::ScopedDocument doc;
    auto square = outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Grid grid;
    grid.stepX = 2;
    grid.stepY = 1;
    grid.staggered = 1;
    const ZcGePoint3dArray got = grid.run(square.get());
    int odd = 0, even = 0;
    for (int i = 0; i < got.length(); ++i) {
        // Odd columns stand at x = 2, 6 and 10, so they share an offset of 2 and a spacing of 4.
        const bool oddColumn = onStep(got[i].x, 2, 4);
        // Within one column the points are two Y steps apart. Even columns start at 0 and odd ones
        // at 1, which gives the staggered pattern.
        EXPECT_TRUE(onStep(got[i].y, oddColumn ? 1 : 0, 2)) << got[i].x << "," << got[i].y;
        (oddColumn ? odd : even) += strictlyInside(got[i]);
    }
    EXPECT_EQ(odd, 2 * 5);   // x 2, 6 (10 is on the side), y 1 .. 9
    EXPECT_EQ(even, 2 * 4);  // x 4, 8, y 2 .. 8
}

TEST(GridPoints, ThinningKeepsThePercentAndTheSeedRepeatsTheGrid) {
    tqheadless::ScopedDocument doc;
    auto square = outline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    Grid grid;
    grid.stepX = grid.stepY = 5;
    // The full count is the yardstick for the thinned runs below.
    const int all = grid.run(square.get()).length();
    grid.thinning = 1;
    EXPECT_EQ(grid.run(square.get()).length(), all);  // percent 100
    grid.percent = 0;
    // A few points are tolerated at 0 percent, up to a twentieth of the full grid.
    EXPECT_LT(grid.run(square.get()).length(), all / 20);
    grid.percent = 50;
    grid.jitter = 1;
    grid.reduction = 1;
    // Seeding the shared engine alike before both runs must give the same points in the same
    // order.
    tqutRandomEngine().seed(42);
    const ZcGePoint3dArray first = grid.run(square.get());
    tqutRandomEngine().seed(42);
    const ZcGePoint3dArray second = grid.run(square.get());
    ASSERT_EQ(first.length(), second.length());
    // Thinning is random, so a wide band of a quarter to three quarters is accepted around the
    // half asked for.
    EXPECT_GT(first.length(), all / 4);
    EXPECT_LT(first.length(), 3 * all / 4);
    bool moved = false;
    for (int i = 0; i < first.length(); ++i) {
        EXPECT_TRUE(first[i].isEqualTo(second[i])) << i;
        moved = moved || !onStep(first[i].x, 0, 5) || !onStep(first[i].y, 0, 5);
    }
    EXPECT_TRUE(moved);  // jittered off the grid
}

TEST(GridPoints, BadStepsAndOutlinesAppendNothing) {
    tqheadless::ScopedDocument doc;
    auto square = outline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    auto segment = outline({{0, 0}, {10, 0}});
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 10, 0));
    ZcGePoint3dArray out;
    // One point is put in beforehand, and the final length of 1 shows that refused calls leave the
    // caller's array alone.
    out.append(ZcGePoint3d(1, 2, 3));
    for (double step : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        // Each bad value is tried as the X step and then as the Y step, so both have to be
        // checked.
        EXPECT_FALSE(tqutGridPoints(square.get(), step, 1, 0, 0, out, 0, 0, 0, nullptr, 0, 100));
        EXPECT_FALSE(tqutGridPoints(square.get(), 1, step, 0, 0, out, 0, 0, 0, nullptr, 0, 100));
    }
    EXPECT_FALSE(tqutGridPoints(segment.get(), 1, 1, 0, 0, out, 0, 0, 0, nullptr, 0, 100));
    EXPECT_FALSE(tqutGridPoints(&line, 1, 1, 0, 0, out, 0, 0, 0, nullptr, 0, 100));
    EXPECT_FALSE(tqutGridPoints(nullptr, 1, 1, 0, 0, out, 0, 0, 0, nullptr, 0, 100));
    ASSERT_EQ(out.length(), 1);
}

// A circle's grid points lie within its radius.
TEST(GridPoints, ACircleKeepsOnlyItsInside) {
    tqheadless::ScopedDocument doc;
    ZcDbCircle circle(ZcGePoint3d(5, 5, 7), ZcGeVector3d::kZAxis, 5);
    Grid grid;
    grid.stepX = grid.stepY = 1;
    const ZcGePoint3dArray got = grid.run(&circle);
    int count = 0;
    for (int i = 0; i < got.length(); ++i) {
        // Distances are measured at Z = 0 although the circle lies at Z = 7, so the points must
        // come back flat.
        EXPECT_LE(got[i].distanceTo(ZcGePoint3d(5, 5, 0)), 5 + 1e-9);
        count += got[i].distanceTo(ZcGePoint3d(5, 5, 0)) < 5 - 1e-9;
    }
    int expected = 0;  // whole points strictly inside
    // Grid points such as (8, 9), offset 3 and 4 from the centre, lie exactly on the circle. They
    // are left out of both counts, which leaves 69 points.
    for (int x = 0; x <= 10; ++x)
        for (int y = 0; y <= 10; ++y) expected += std::hypot(x - 5, y - 5) < 5 - 1e-9;
    EXPECT_EQ(count, expected);
}

// An open spline is closed by its start point and laid flat; the spline
// given stays as it was.
TEST(GridPoints, ASplineIsClosedByItsStartAndFlattened) {
    tqheadless::ScopedDocument doc;
    ZcGePoint3dArray fit;
    for (ZcGePoint3d p : {ZcGePoint3d(0, 0, 5), ZcGePoint3d(10, 0, 5), ZcGePoint3d(10, 10, 5),
                          ZcGePoint3d(0, 10, 5)})
        fit.append(p);
    ZcDbSpline spline(fit);
    Grid grid;
    grid.stepX = grid.stepY = 1;
    const ZcGePoint3dArray got = grid.run(&spline);
    // Still four fit points with their old Z, so the closing and flattening must not touch the
    // spline passed in.
    EXPECT_EQ(spline.numFitPoints(), 4);
    ZcGePoint3d kept;
    spline.getFitPointAt(3, kept);
    EXPECT_EQ(kept.z, 5);
    // The closed curve through the four corners holds the middle and most of
    // the square, but not the far corner beyond its closing stretch.
    bool middle = false;
    for (int i = 0; i < got.length(); ++i) {
        EXPECT_EQ(got[i].z, 0);
        // The frame is the curve's, so the grid need not fall on whole numbers.
        middle = middle || got[i].distanceTo(ZcGePoint3d(5, 5, 0)) < 0.75;
    }
    EXPECT_TRUE(middle);
    // At a step of 1 the 10 by 10 square holds about 100 points, so these bounds only catch a
    // nearly empty or badly oversized grid.
    EXPECT_GT(got.length(), 50);
    EXPECT_LT(got.length(), 200);
}

// The winding number of a closed polygon about a point (not on it).
int windingAbout(const std::vector<ZcGePoint2d>& poly, const ZcGePoint2d& p) {
    double turn = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        // The modulo joins the last corner back to the first.
        const ZcGeVector2d a = poly[i] - p, b = poly[(i + 1) % poly.size()] - p;
        // Adds the signed angle each side covers as seen from the point. From the centre of a
        // counterclockwise square these are four quarter turns, so the result is 1. From outside
        // they cancel to 0.
        turn += std::atan2(a.x * b.y - a.y * b.x, a.dotProduct(b));
    }
    return static_cast<int>(std::lround(turn / (2 * M_PI)));
}

// A star's grid is exactly the candidates the star winds about, and an
// outline with an arc keeps the points under its bulge.
TEST(GridPoints, AStarKeepsWhatItWindsAboutAndAnArcItsBulge) {
    tqheadless::ScopedDocument doc;
    std::vector<ZcGePoint2d> star;
    ZcDbPolyline poly;
    // Ten corners, 36 degrees apart and alternating between radius 10 and 4, run counterclockwise
    // from the top, so the winding number inside is +1.
    for (unsigned i = 0; i < 10; ++i) {
        const double a = M_PI / 2 + i * M_PI / 5, r = i % 2 ? 4 : 10;
        star.emplace_back(r * std::cos(a), r * std::sin(a));
        poly.addVertexAt(i, star.back());
    }
    poly.setClosed(true);
    ZcGePoint3dArray got;
    // With these uneven steps a grid point is unlikely to fall on an edge, where the winding
    // number is undefined.
    ASSERT_TRUE(tqutGridPoints(&poly, 0.37, 0.41, 0, 0, got, 0, 0, 0, nullptr, 0, 100));
    ASSERT_GT(got.length(), 100);
    for (int i = 0; i < got.length(); ++i)
        EXPECT_EQ(windingAbout(star, ZcGePoint2d(got[i].x, got[i].y)), 1)
            << got[i].x << "," << got[i].y;
    // Every whole-step point the star winds about is there.
    int expected = 0;
    // The grid starts at the lower-left corner of the star's plain extents.
    ZcGePoint2d p0(HUGE_VAL, HUGE_VAL);
    for (const ZcGePoint2d& v : star) p0.set(std::min(p0.x, v.x), std::min(p0.y, v.y));
    // No corner lies beyond 10 in either direction, so the candidates can stop there.
    for (int i = 0; p0.x + i * 0.37 < 10; ++i)
        for (int k = 0; p0.y + k * 0.41 < 10; ++k)
            expected += windingAbout(star, ZcGePoint2d(p0.x + i * 0.37, p0.y + k * 0.41)) == 1;
    // Every returned point was shown to be inside, so equal counts mean that none is missing.
    EXPECT_EQ(got.length(), expected);

    // A half disc over (0,0)-(10,0): its arc bulges up to y = 5.
    ZcDbPolyline half;
    half.addVertexAt(0, ZcGePoint2d(0, 0), 0);
    // A bulge is the tangent of a quarter of the arc's angle, hence pi/8 for a quarter circle, and
    // it applies to the side starting at its vertex.
    half.addVertexAt(1, ZcGePoint2d(10, 0), std::tan(M_PI / 8));  // two quarter arcs
    half.addVertexAt(2, ZcGePoint2d(5, 5), std::tan(M_PI / 8));
    half.setClosed(true);
    ZcGePoint3dArray under;
    ASSERT_TRUE(tqutGridPoints(&half, 1, 1, 0, 0, under, 0, 0, 0, nullptr, 0, 100));
    bool high = false;
    for (int i = 0; i < under.length(); ++i) {
        // Both arcs belong to the circle of radius 5 about (5, 0).
        EXPECT_LE(under[i].distanceTo(ZcGePoint3d(5, 0, 0)), 5 + 1e-9);
        high = high || under[i].y > 3.5;
    }
    EXPECT_TRUE(high);
}

}  // namespace
