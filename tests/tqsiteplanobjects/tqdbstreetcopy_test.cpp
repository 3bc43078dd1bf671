// Copies of a plan street: the street's own data comes along, its links to
// other streets do not.
#include <gtest/gtest.h>

#include <memory>

#include "cvtesting.h"
#include "streettesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"

namespace {

using streettest::Record;

struct StreetCopy : cvtest::LoadedSitePlan {
    // The four radii all differ, so a copy that swaps sides or ends fails the check.
    static Record linked() {
        Record r = streettest::straight(3, 20.0, {0, 3.5}, {0, 3.5});
        r.names = {L"Ось", L"Проезд"};
        r.radii[0] = 1.0;
        r.radii[1] = 2.0;
        r.radii[2] = 3.0;
        r.radii[3] = 4.0;
        // Both kinds of link are set in the source record, so the empty list and null id expected
        // of a copy mean they were dropped.
        r.adjoining = {streettest::fakeId(7)};
        r.startId = streettest::fakeId(8);
        r.startJoin = TqDbStreet::kJoinOther;
        r.startDirection = 1;
        r.leftStart = r.rightStart = {ZcGePoint2d(), ZcGePoint2d(1, 2)};
        r.leftStartVertices = r.rightStartVertices = {0, 1};
        return r;
    }
};

TEST_F(StreetCopy, RadiiNamesAndJunctionPointsAreCopiedTheLinksAreNot) {
    std::unique_ptr<TqDbStreet> original(streettest::read(linked()));
    // A failed ASSERT in here leaves only the lambda, so the test still goes on to the next copy.
    auto check = [&](const TqDbStreet& copy) {
        EXPECT_EQ(copy.getLeftStartRadius(), 1.0);
        EXPECT_EQ(copy.getRightStartRadius(), 2.0);
        EXPECT_EQ(copy.getLeftEndRadius(), 3.0);
        EXPECT_EQ(copy.getRightEndRadius(), 4.0);
        EXPECT_EQ(copy.getNameOffset(0), CString(L"Ось"));
        EXPECT_EQ(copy.getNameOffset(1), CString(L"Проезд"));
        // The kind of join is kept even though the id of the joined street is not.
        EXPECT_EQ(copy.getStartJoin(), TqDbStreet::kJoinOther);
        EXPECT_EQ(copy.getLeftStart(1), ZcGePoint2d(1, 2));
        // The links to other streets stay behind.
        EXPECT_EQ(copy.numSoftPtrIdStreets(), 0);
        EXPECT_TRUE(copy.getStartId().isNull());
        EXPECT_EQ(copy.getStartDirection(), 0);
        // The vertex records are the copy's own.
        ASSERT_EQ(copy.numVerts(), original->numVerts());
        for (int i = 0; i < copy.numVerts(); ++i) {
            // Different addresses with equal positions show a deep copy.
            EXPECT_NE(copy.getVertexAt(i), original->getVertexAt(i));
            EXPECT_EQ(copy.getVertexAt(i)->getVertex(), original->getVertexAt(i)->getVertex());
        }
    };
    const TqDbStreet constructed(*original);
    check(constructed);
    // An assignment replaces the vertices the street had.
    std::unique_ptr<TqDbStreet> assigned(
        streettest::read(streettest::straight(5, 40.0, {0, 1}, {0, 1})));
    *assigned = *original;
    // The target was built from other arguments (5 and 40.0 against 3 and 20.0), so leftovers of
    // its old shape would fail the count or position checks.
    check(*assigned);
    *assigned = *assigned;
    // Self-assignment must not free the vertices before reading them.
    check(*assigned);
}

}  // namespace
