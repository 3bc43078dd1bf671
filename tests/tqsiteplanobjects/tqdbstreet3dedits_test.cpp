// The 3D street's vertex edits against its outline: a vertex that leaves an
// offset that cannot be computed is refused and the street keeps what it
// had.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"

namespace {

// Bands 2 wide on both sides.
TqRsStreetSection editSections() {
    TqRsStreetSection::TqBand band;
    band.width = 2.0;
    TqRsStreetSection::COneSection one;
    one.name = L"two";
    one.leftBands = {band};
    one.rightBands = {band};
    TqRsStreetSection set;
    set.appendSection(one);
    return set;
}

TqRsStreetVertex* editVertex(double x, double y) {
    auto* v = new TqRsStreetVertex;
    v->setVertex(ZcGePoint3d(x, y, 0));
    v->setSectionIndex(0);
    return v;
}

struct Street3DEdits : cvtest::LoadedSitePlan {
    TqDbStreet3D street;

    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        street.setSection(editSections());
    }
    void through(const std::vector<ZcGePoint2d>& points) {
        for (const ZcGePoint2d& p : points)
            street.appendVertex(std::unique_ptr<TqRsStreetVertex>(editVertex(p.x, p.y)));
    }
};

// From (10, 0) back to (9, 1) the left offsets meet at x = 5.17 on y = 2,
// beyond the next offset segment, which is only 1.4 long: the inner
// corner cannot be made.
TEST_F(Street3DEdits, AVertexThatLeavesAnImpossibleCornerIsRefusedAndReturned) {
    through({{0, 0}, {10, 0}});
    std::unique_ptr<TqRsStreetVertex> back(editVertex(9, 1));
    EXPECT_EQ(street.addVertexAt(2, back.get()), 0);
    EXPECT_EQ(street.numVerts(), 2);
    std::unique_ptr<TqRsStreetVertex> on(editVertex(20, 0));
    EXPECT_EQ(street.addVertexAt(2, on.get()), 1);
    on.release();
    EXPECT_EQ(street.numVerts(), 3);
    // Out of range and null records are refused.
    EXPECT_EQ(street.addVertexAt(5, back.get()), 0);
    EXPECT_EQ(street.addVertexAt(0, nullptr), 0);
    EXPECT_EQ(street.numVerts(), 3);
}

TEST_F(Street3DEdits, ARefusedReplacementLeavesTheOldRecordInPlace) {
    through({{0, 0}, {10, 0}, {20, 0}});
    TqRsStreetVertex* old = street.getVertexAt(2);
    std::unique_ptr<TqRsStreetVertex> back(editVertex(9, 1));
    EXPECT_EQ(street.setVertexAt(2, back.get()), 0);
    EXPECT_EQ(street.getVertexAt(2), old);
    std::unique_ptr<TqRsStreetVertex> ahead(editVertex(20, 5));
    EXPECT_EQ(street.setVertexAt(2, ahead.get()), 1);
    EXPECT_EQ(street.getVertexAt(2), ahead.release());
    // The record put out is the caller's.
    delete old;
}

TEST_F(Street3DEdits, AStartVertexOnAnEmptyStreetSizesTheJunctionLists) {
    TqRsStreetVertex* first = editVertex(0, 0);
    EXPECT_EQ(street.addVertexStart(first), 1);
    EXPECT_EQ(street.numJunctionEntries(), first->WidthNum());
    EXPECT_EQ(street.addVertexStart(editVertex(-10, 0)), 1);
    EXPECT_EQ(street.numVerts(), 2);
    EXPECT_EQ(street.getVertexAt(0)->getVertex().x, -10.0);
}

TEST_F(Street3DEdits, RemovingVerticesKeepsAtLeastOne) {
    through({{0, 0}});
    street.removeVertexAt(0);
    EXPECT_EQ(street.numVerts(), 1);
    street.appendVertex(std::unique_ptr<TqRsStreetVertex>(editVertex(10, 0)));
    street.appendVertex(std::unique_ptr<TqRsStreetVertex>(editVertex(20, 0)));
    street.removeVertexAt(1);
    ASSERT_EQ(street.numVerts(), 2);
    EXPECT_EQ(street.getVertexAt(1)->getVertex().x, 20.0);
    // The end points of the offsets follow the new last vertex.
    EXPECT_NEAR(street.getLeftEnd(1).x, 20.0, 1e-9);
    EXPECT_NEAR(street.getLeftEnd(1).y, 2.0, 1e-9);
    EXPECT_NEAR(street.getRightEnd(1).y, -2.0, 1e-9);
    street.removeLastVertex();
    EXPECT_EQ(street.numVerts(), 1);
    street.removeFirstVertex();
    EXPECT_EQ(street.numVerts(), 0);
    street.removeFirstVertex();
    EXPECT_EQ(street.numVerts(), 0);
}

}  // namespace

namespace {

TEST_F(Street3DEdits, ACloneTakesTheSectionsVerticesAndEndPointsButNotTheLinks) {
    through({{0, 0}, {10, 0}, {20, 5}});
    street.setStartJoin(TqDbStreet3D::kJoinOther);
    street.setStartId(streettest::fakeId(12));
    ZcCmColor red;
    red.setColorIndex(1);
    street.addBorderColor(red);
    // The end points of offset 1, from the outline.
    street.removeVertexAt(2);
    street.appendVertex(std::unique_ptr<TqRsStreetVertex>(editVertex(20, 5)));
    std::unique_ptr<TqDbStreet3D> copy(TqDbStreet3D::cast(street.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sections().numSections(), 1);
    ASSERT_EQ(copy->numVerts(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(copy->getVertexAt(i), street.getVertexAt(i));
        EXPECT_EQ(copy->getVertexAt(i)->getVertex(), street.getVertexAt(i)->getVertex());
        // Widths come from the copy's own sections.
        EXPECT_EQ(copy->getVertexAt(i)->getWidth(1, 1), 2.0);
    }
    EXPECT_EQ(copy->getLeftEnd(1), street.getLeftEnd(1));
    EXPECT_EQ(copy->getWidthNum(), street.getWidthNum());
    EXPECT_EQ(copy->getStartJoin(), TqDbStreet3D::kJoinFree);
    EXPECT_TRUE(copy->getStartId().isNull());
    EXPECT_EQ(copy->numOffsetColors(), 0);
}

}  // namespace
