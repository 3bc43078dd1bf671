// Crossings of plan polylines (straight and with arcs) with an infinite line:
// every crossing lies on the polyline and on the line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "tqmathematicsnative/tqmathematicsnative.h"

namespace {

constexpr double kOnLine = 1e-9;

struct AnswerGradeCrossings {
    int code;
    std::vector<std::array<double, 3>> pts;
};

AnswerGradeCrossings straight(std::vector<double> v, int zc, double x1, double y1, double x2,
                              double y2, int order, int cap) {
    int s = 3, x = 1, y = 2, n = int(v.size() / 3), count = 0;
    std::vector<double> res(3 * size_t(cap) + 3, 0.0);
    double tol = 0.0;
    AnswerGradeCrossings a;
    a.code = TQ_JM_LINP(v.data(), &s, &x, &y, &zc, &n, &x1, &y1, &x2, &y2, &order, res.data(),
                        &count, &cap, &tol);
    for (int i = 0; i < count; ++i) a.pts.push_back({res[3 * i], res[3 * i + 1], res[3 * i + 2]});
    return a;
}

AnswerGradeCrossings arcs(std::vector<double> v, double x1, double y1, double x2, double y2,
                          int cap) {
    int s = 3, x = 1, y = 2, b = 3, n = int(v.size() / 3), count = 0;
    std::vector<double> res(3 * size_t(cap) + 3, 0.0);
    AnswerGradeCrossings a;
    a.code = TQ_JM_LJNP(v.data(), &s, &x, &y, &b, &n, &x1, &y1, &x2, &y2, res.data(), &count, &cap);
    for (int i = 0; i < count; ++i) a.pts.push_back({res[3 * i], res[3 * i + 1], res[3 * i + 2]});
    return a;
}

double offLine(const std::array<double, 3>& p, double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    return std::fabs(dx * (p[1] - y1) - dy * (p[0] - x1)) / std::hypot(dx, dy);
}

TEST(GradeCrossings, ZigzagCrossingsLieOnBothWithInterpolatedHeight) {
    // Zigzag between y = 0 and y = 2; heights rise by 1 per vertex.
    std::vector<double> v = {0, 0, 0, 1, 2, 1, 2, 0, 2, 3, 2, 3, 4, 0, 4};
    AnswerGradeCrossings a = straight(v, 3, -5, 1.5, 7, 1.5, 0, 16);
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(a.pts.size(), 4u);
    double expectX[] = {0.75, 1.25, 2.75, 3.25};
    double expectZ[] = {0.75, 1.25, 2.75, 3.25};  // z runs with x here
    for (size_t i = 0; i < a.pts.size(); ++i) {
        EXPECT_LT(offLine(a.pts[i], -5, 1.5, 7, 1.5), kOnLine);
        EXPECT_NEAR(a.pts[i][0], expectX[i], 1e-12);
        EXPECT_NEAR(a.pts[i][2], expectZ[i], 1e-12);
    }
    AnswerGradeCrossings flat = straight(v, 0, -5, 1.5, 7, 1.5, 0, 16);
    ASSERT_EQ(flat.code, 0);
    for (const auto& p : flat.pts) EXPECT_EQ(p[2], 0.0);
}

TEST(GradeCrossings, VertexOnTheLineCountsOnceAndOrderFollowsTheLine) {
    std::vector<double> v = {0, 0, 0, 1, 2, 0, 2, 0, 0};
    // The line y = 2 touches the middle vertex only.
    AnswerGradeCrossings touch = straight(v, 3, 0, 2, 1, 2, 0, 8);
    ASSERT_EQ(touch.code, 0);
    ASSERT_EQ(touch.pts.size(), 1u);
    EXPECT_EQ(touch.pts[0][0], 1.0);
    // Ordered along a line pointing to -x: the later polyline crossing first.
    AnswerGradeCrossings ordered = straight(v, 3, 5, 1, 4, 1, 1, 8);
    ASSERT_EQ(ordered.pts.size(), 2u);
    EXPECT_GT(ordered.pts[0][0], ordered.pts[1][0]);
    AnswerGradeCrossings kept = straight(v, 3, 5, 1, 4, 1, 0, 8);
    EXPECT_LT(kept.pts[0][0], kept.pts[1][0]);
}

TEST(GradeCrossings, RoomAndBadLinesAreAnswered) {
    std::vector<double> v = {0, 0, 0, 1, 2, 1, 2, 0, 2, 3, 2, 3, 4, 0, 4};
    AnswerGradeCrossings small = straight(v, 3, -5, 1.5, 7, 1.5, 0, 2);
    EXPECT_EQ(small.code, TQ_NATIVE_NO_ROOM);
    EXPECT_EQ(small.pts.size(), 2u);
    EXPECT_EQ(straight(v, 3, 1, 1, 1, 1, 0, 8).code, TQ_NATIVE_BAD_INPUT);
    EXPECT_EQ(arcs(v, 1, 1, 1, 1, 8).code, TQ_NATIVE_BAD_INPUT);
}

TEST(GradeCrossings, ArcSegmentsAreMetAsArcs) {
    // Half circle of radius 1 about the origin from (-1, 0) to (1, 0),
    // counter-clockwise (through (0, -1)), then a straight segment up to (1, 2).
    std::vector<double> v = {-1, 0, 1, 1, 0, 0, 1, 2, 0};
    struct Case {
        double x1, y1, x2, y2;
        size_t hits;
    } cases[] = {
        {0, 5, 0, -5, 1},        // vertical through the centre: the arc's lowest point
        {-5, -0.5, 5, -0.5, 2},  // horizontal chord of the arc
        {-5, 1, 5, 1, 1},        // above the arc: the straight segment only
        {-5, -1, 5, -1, 1},      // tangent at the lowest point
        {-5, -2, 5, -2, 0},      // below everything
    };
    for (const Case& c : cases) {
        AnswerGradeCrossings a = arcs(v, c.x1, c.y1, c.x2, c.y2, 22);
        ASSERT_EQ(a.code, 0);
        ASSERT_EQ(a.pts.size(), c.hits) << c.y1;
        for (const auto& p : a.pts) {
            EXPECT_LT(offLine(p, c.x1, c.y1, c.x2, c.y2), 1e-9);
            bool onArc = std::fabs(std::hypot(p[0], p[1]) - 1.0) < 1e-9 && p[1] <= 1e-9;
            bool onSegment = std::fabs(p[0] - 1.0) < 1e-12 && p[1] >= -1e-12 && p[1] <= 2;
            EXPECT_TRUE(onArc || onSegment) << p[0] << " " << p[1];
        }
    }
    // Along the arc's direction (from (-1, 0) through (0, -1)): left crossing first.
    AnswerGradeCrossings chord = arcs(v, 5, -0.5, -5, -0.5, 22);
    ASSERT_EQ(chord.pts.size(), 2u);
    EXPECT_LT(chord.pts[0][0], chord.pts[1][0]);
    // A straight vertex list through the arc routine agrees with the straight routine.
    std::vector<double> zig = {0, 0, 0, 1, 2, 0, 2, 0, 0};
    AnswerGradeCrossings viaArc = arcs(zig, -5, 1, 7, 1, 10);
    AnswerGradeCrossings viaLine = straight(zig, 0, -5, 1, 7, 1, 0, 10);
    ASSERT_EQ(viaArc.pts.size(), viaLine.pts.size());
    for (size_t i = 0; i < viaArc.pts.size(); ++i)
        EXPECT_NEAR(viaArc.pts[i][0], viaLine.pts[i][0], 1e-12);
}

}  // namespace
