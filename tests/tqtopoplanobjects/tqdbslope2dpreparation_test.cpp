// Crest and toe before the strokes: explicit closure, thinning and the
// crossing tests, as tables of cases.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqtpslopetesting.h"

namespace {

using tqtptest::slope3dPolyline;
using tqtptest::slopePoints;
using tqtptest::slopePolyline;
using tqtptest::SlopeVertex;

// Compares through the plane polyline, so elevations play no part in the point checks.
std::vector<ZcGePoint2d> slopePlanOf(const TqDb3dPolyline& polyline) {
    return slopePoints(*polyline.polyline());
}

// Three vertices whose middle turns by `turn` radians (legs of 10).
std::vector<SlopeVertex> slopeTurning(double turn) {
    // The first leg runs along +X, so the direction of the second leg is the turn itself; a turn
    // of 0 gives (20, 0).
    return {{0, 0}, {10, 0}, {10 + 10 * std::cos(turn), 10 * std::sin(turn)}};
}

TEST(SlopePreparation, AdjustCloseMakesTheClosureExplicit) {
    struct Case {
        const char* name;
        std::vector<SlopeVertex> vertices;
        bool closed;
        unsigned count;
    };
    // A closed flag adds the start again unless the last vertex is already there, so four distinct
    // vertices become 5 and the ring ending on its start stays at 4. Without the flag, coinciding
    // ends still gain a vertex, from 4 to 5, while a lone vertex, trivially its own start and end,
    // stays single.
    const Case cases[] = {
        {"flagged closed, four distinct", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true, 5},
        {"flagged closed, already ending on its start", {{0, 0}, {4, 0}, {4, 4}, {0, 0}}, true, 4},
        {"open, ends coincide", {{0, 0}, {4, 0}, {4, 4}, {0, 0}}, false, 5},
        {"open, ends apart", {{0, 0}, {4, 0}, {4, 4}}, false, 3},
        {"open, one vertex", {{1, 1}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZcDbPolyline> polyline(slopePolyline(c.vertices, c.closed));
        TqDbSlope2dProbe::AdjustClose(polyline.get());
        // The count has to hold before the last vertex is read at count - 1.
        ASSERT_EQ(polyline->numVerts(), c.count);
        ZcGePoint2d first, last;
        polyline->getPointAt(0, first);
        polyline->getPointAt(c.count - 1, last);
        if (c.count > c.vertices.size()) {
            EXPECT_EQ(first, last);
            // Starts away from 0, so a read that leaves the variable alone can't pass as a
            // straight closing vertex.
            double bulge = 1.0;
            polyline->getBulgeAt(c.count - 1, bulge);
            EXPECT_EQ(bulge, 0.0);
        }
    }
}

TEST(SlopePreparation, WeedingThinsStraightRunsAndSmallTurns) {
    struct Case {
        const char* name;
        std::vector<SlopeVertex> vertices;
        double angle;
        std::vector<ZcGePoint2d> kept;
    };
    const double side = 10.0;
    // Same formula as slopeTurning with its legs of 10, so the expected last vertex matches the
    // source vertex.
    const auto turned = [&](double turn) {
        return ZcGePoint2d(side + side * std::cos(turn), side * std::sin(turn));
    };
    // The pairs straddle the limit: 0.0005 and 0.002 around 0.001, then 0.5 and 0.53 around pi/6,
    // about 0.5236. The vertex beside the arc lies on a straight line between its neighbours and
    // would go at 0.5 but for the bulge. The square loses (5, 0), the middle of a side, and comes
    // back as the same ring begun at (10, 10), which is repeated at the end.
    const Case cases[] = {
        {"angle 0 thins by 0.001: a turn of 0.0005 goes",
         slopeTurning(0.0005),
         0.0,
         {{0, 0}, turned(0.0005)}},
        {"angle 0: a turn of 0.002 stays",
         slopeTurning(0.002),
         0.0,
         {{0, 0}, {10, 0}, turned(0.002)}},
        {"two vertices copy unchanged", {{0, 0}, {3, 4}}, 0.3, {{0, 0}, {3, 4}}},
        {"three collinear keep the ends", {{0, 0}, {5, 0}, {10, 0}}, 0.0, {{0, 0}, {10, 0}}},
        {"pi/6: a turn of 0.5 goes",
         slopeTurning(0.5),
         std::numbers::pi / 6,
         {{0, 0}, turned(0.5)}},
        {"pi/6: a turn of 0.53 stays",
         slopeTurning(0.53),
         std::numbers::pi / 6,
         {{0, 0}, {10, 0}, turned(0.53)}},
        {"a vertex next to an arc stays",
         {{0, 0}, {10, 0, 0.01}, {20, 0}},
         0.5,
         {{0, 0}, {10, 0}, {20, 0}}},
        {"a closed square starting mid-side starts and ends at the scanned vertex",
         {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}},
         0.0,
         {{10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TqDb3dPolyline source = slope3dPolyline(c.vertices);
        // Filled with two foreign vertices beforehand: weeding must replace what the result holds,
        // not append to it.
        TqDb3dPolyline result = slope3dPolyline({{99, 99}, {98, 98}});
        TqDbSlope2dProbe::weed(source, result, c.angle);
        const std::vector<ZcGePoint2d> kept = slopePlanOf(result);
        ASSERT_EQ(kept.size(), c.kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(kept[i].isEqualTo(c.kept[i])) << i << ": " << kept[i].x << "," << kept[i].y;
    }
}

TEST(SlopePreparation, WeedingKeepsBulgesAndElevations) {
    TqDb3dPolyline source = slope3dPolyline({{0, 0}, {10, 0, 0.4}, {20, 0}, {30, 0}});
    // The elevation sits on the vertex that also carries the bulge, so one kept vertex proves both
    // survive.
    source.setElevationAt(1, 2.5);
    TqDb3dPolyline result;
    TqDbSlope2dProbe::weed(source, result, 0.0);
    // The straight vertex after the arc is kept (it ends the arc); the last stays.
    ASSERT_EQ(result.numVerts(), 4u);
    double bulge = 0.0;
    result.getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 0.4);
    EXPECT_EQ(result.positionAt(1).z, 2.5);
}

TEST(SlopePreparation, SelfCrossing) {
    struct Case {
        const char* name;
        std::vector<SlopeVertex> vertices;
        int crosses;
    };
    // The bow-tie meets itself at (5, 5), inside both segments. In the fourth row the last segment
    // merely ends at (5, 0) on the first, which doesn't count; in the fifth the last one runs
    // along y = 3 and cuts the first at (5, 3), which does. Bulge 1.0 from (10, 0) to (20, 0) is a
    // half circle down to (15, -5), where the line x = 15 cuts it.
    const Case cases[] = {
        {"triangle closed by a repeated vertex", {{0, 0}, {10, 0}, {5, 8}, {0, 0}}, 0},
        {"five-vertex bow-tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}}, 1},
        {"three vertices never", {{0, 0}, {10, 0}, {0, 0}}, 0},
        {"a later segment starting on an earlier one",
         {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 0}},
         0},
        {"an earlier segment ending inside a later one",
         {{5, 5}, {5, 0}, {8, -3}, {8, 3}, {0, 3}},
         1},
        {"an arc crossing a straight", {{0, 0}, {10, 0, 1.0}, {20, 0}, {15, -10}, {15, 10}}, 1},
        {"an arc meeting its neighbours only",
         {{0, 0}, {10, 0, 1.0}, {20, 0}, {20, 10}, {0, 10}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZcDbPolyline> polyline(slopePolyline(c.vertices));
        EXPECT_EQ(TqDbSlope2dProbe::IsSelfCrossing(polyline.get()), c.crosses);
    }
}

TEST(SlopePreparation, CrestAndToeCrossing) {
    struct Case {
        const char* name;
        std::vector<SlopeVertex> crest, toe;
        int crosses;
    };
    // Touching is not crossing. The crest arc is a half circle of radius 5 reaching down to (5,
    // -5): the line y = -5 touches it and gives 0, while y = -2 cuts it twice and still gives 1,
    // so the answer is a yes or no and not a count. The toe arc from y = -10 rises to (5, -5) and
    // touches; from y = -8 it rises to (5, -3) and crosses.
    const Case cases[] = {
        {"meeting at an end vertex", {{0, 0}, {10, 0}}, {{10, 0}, {10, -5}, {0, -5}}, 0},
        {"crossing inside both", {{0, 0}, {10, 0}}, {{5, 5}, {5, -5}}, 1},
        {"a toe vertex on the crest", {{0, 0}, {10, 0}}, {{5, 0}, {5, -5}}, 0},
        {"apart", {{0, 0}, {10, 0}}, {{0, -5}, {10, -5}}, 0},
        {"a straight touching an arc", {{0, 0, 1.0}, {10, 0}}, {{0, -5}, {10, -5}}, 0},
        {"a straight through an arc", {{0, 0, 1.0}, {10, 0}}, {{-1, -2}, {11, -2}}, 1},
        {"two arcs touching", {{0, 0, 1.0}, {10, 0}}, {{0, -10, -1.0}, {10, -10}}, 0},
        {"two arcs crossing", {{0, 0, 1.0}, {10, 0}}, {{0, -8, -1.0}, {10, -8}}, 1},
        {"one vertex only", {{0, 0}, {10, 0}}, {{5, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZcDbPolyline> crest(slopePolyline(c.crest));
        std::unique_ptr<ZcDbPolyline> toe(slopePolyline(c.toe));
        EXPECT_EQ(TqDbSlope2dProbe::IsCrossing(crest.get(), toe.get()), c.crosses);
    }
}

}  // namespace
