// Picking in a geological section's network: the closest node, the closest
// edge (of all or of some), and the edges through a node.
#include <gtest/gtest.h>

#include "geologytesting.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"

namespace {

constexpr TqGo::SectionDrawMode kPickMode = TqGo::kSectionDrawMode0;

struct GeologySectionPick : gotest::LoadedGeology {
    // Nodes 1 (0, 0), 2 (10, 0), 3 (10, 10); edges 1-2, 2-3 and 3-1, the
    // first with a negative start as the network marks reversed edges.
    void build(TqDbGeologySection& section, const ZcGePoint2dArray& nodes) {
        for (const ZcGePoint2d& at : nodes) {
            auto* point = new TqRsGeologySectionPoint(&section, kPickMode);
            point->setPosition(at);
            section.pointAppend(point, kPickMode);
        }
    }
    void buildTriangle(TqDbGeologySection& section) {
        build(section, {{0, 0}, {10, 0}, {10, 10}});
        section.setEdges({-1, 2, 3}, {2, 3, 1}, kPickMode);
    }
};

TEST_F(GeologySectionPick, TheClosestNodeIsTheNearerOneOrTheOnlyOne) {
    TqDbGeologySection none;
    EXPECT_EQ(none.findClosestNode(0, 0, 0), nullptr);

    TqDbGeologySection one;
    build(one, {{100, 100}});
    ASSERT_NE(one.findClosestNode(0, 0, 1), nullptr);
    EXPECT_EQ(one.findClosestNode(0, 0, 1)->position(), ZcGePoint2d(100, 100));

    TqDbGeologySection two;
    build(two, {{0, 0}, {10, 0}});
    ASSERT_NE(two.findClosestNode(7, 1, 0), nullptr);
    EXPECT_EQ(two.findClosestNode(7, 1, 0)->position(), ZcGePoint2d(10, 0));
    EXPECT_EQ(two.findClosestNode(2, -1, 0)->position(), ZcGePoint2d(0, 0));
    // Nothing within the distance; the first of two equally near.
    EXPECT_EQ(two.findClosestNode(5, 0, 4), nullptr);
    EXPECT_EQ(two.findClosestNode(5, 0, 0)->position(), ZcGePoint2d(0, 0));
}

TEST_F(GeologySectionPick, TheClosestEdgeGivesItsIndexAndItsNearestPoint) {
    TqDbGeologySection section;
    buildTriangle(section);
    int edge = -1;
    ZcGePoint2d closest;
    // Below the first edge: its foot; right of the second: its foot.
    ASSERT_TRUE(section.findClosestBoundaryLine(4, -3, edge, closest));
    EXPECT_EQ(edge, 0);
    EXPECT_EQ(closest, ZcGePoint2d(4, 0));
    ASSERT_TRUE(section.findClosestBoundaryLine(12, 6, edge, closest));
    EXPECT_EQ(edge, 1);
    EXPECT_EQ(closest, ZcGePoint2d(10, 6));
    // Beyond the end of the hypotenuse: its end node.
    ASSERT_TRUE(section.findClosestBoundaryLine(-3, -5, edge, closest));
    EXPECT_EQ(closest, ZcGePoint2d(0, 0));
    // Only the listed edges, and only within the distance.
    const ZcArray<int> onlyHypotenuse{2};
    ASSERT_TRUE(section.findClosestBoundaryLine(4, -3, edge, closest, &onlyHypotenuse));
    EXPECT_EQ(edge, 2);
    EXPECT_TRUE(closest.isEqualTo(ZcGePoint2d(0.5, 0.5)));
    edge = -1;
    EXPECT_FALSE(section.findClosestBoundaryLine(4, -3, edge, closest, nullptr, 2.0));
    EXPECT_EQ(edge, -1);
    ASSERT_TRUE(section.findClosestPoint(12, 6, closest));
    EXPECT_EQ(closest, ZcGePoint2d(10, 6));
}

TEST_F(GeologySectionPick, EveryEdgeThroughANodeIsListed) {
    TqDbGeologySection section;
    buildTriangle(section);
    const struct {
        ZcGePoint2d node;
        ZcArray<int> edges;
    } cases[] = {{{0, 0}, {0, 2}}, {{10, 0}, {0, 1}}, {{10, 10}, {1, 2}}, {{5, 5}, {}}};
    for (const auto& c : cases) {
        ZcArray<int> edges;
        EXPECT_EQ(section.boundaryLineByNode(c.node, edges), 1);
        EXPECT_EQ(edges, c.edges) << c.node.x << "," << c.node.y;
    }
}

TEST_F(GeologySectionPick, NodesWithoutBoreholeAreLensesOrPinchOutsByTheirEdges) {
    // A fan: node 1 meets three edges, node 5 lies inside edge 1-2 as well
    // as ending edge 5-4; node 4 ends one edge only.
    TqDbGeologySection section;
    build(section, {{0, 0}, {10, 0}, {0, 10}, {5, 5}, {5, 0}});
    section.setEdges({1, -1, 1, 5}, {2, 3, 4, 4}, kPickMode);
    const struct {
        int node;
        TqDbGeologySection::SectionPointLocation location;
    } cases[] = {{0, TqDbGeologySection::kSectionPointPinchOut},
                 {1, TqDbGeologySection::kSectionPointLens},
                 {3, TqDbGeologySection::kSectionPointLens},
                 {4, TqDbGeologySection::kSectionPointLens}};
    for (const auto& c : cases) {
        int boundary = 7;
        EXPECT_EQ(section.sectionPointLocation(section.pointAt(c.node, kPickMode), boundary),
                  c.location)
            << c.node;
        EXPECT_EQ(boundary, -1) << c.node;
    }
    // A node on an edge's inside counts that edge: with a third edge it is a
    // pinch-out.
    section.setEdges({1, -1, 1, 5, 5}, {2, 3, 4, 4, 3}, kPickMode);
    int boundary = 0;
    EXPECT_EQ(section.sectionPointLocation(section.pointAt(4, kPickMode), boundary),
              TqDbGeologySection::kSectionPointPinchOut);
}

}  // namespace
