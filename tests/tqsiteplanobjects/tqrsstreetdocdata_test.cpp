// The streets of each open document and the street-id functions over the
// current document's list.
#include "tqsiteplanobjects/tqrsstreetdocdata.h"

#include <gtest/gtest.h>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "zrx/db/zdbline.h"

namespace {

struct StreetDocData : cvtest::LoadedSitePlan {
    // A street of model space with vertices at the points (x along the axis).
    ZcDbObjectId addStreet(std::initializer_list<double> xs) {
        streettest::Record r;
        for (double x : xs) r.vertices.push_back(streettest::vertex(x, 0.0, {0, 3.5}, {0, 3.5}));
        return tqtest::addToModelSpace(db(), streettest::read(r));
    }
    const std::vector<ZcDbObjectId>& all() { return tqcvCurrentStreetDocData()->allStreetIds; }
};

TEST_F(StreetDocData, AFreshDocumentHasEmptyListsAndClearFlags) {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->allStreetIds.empty());
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    EXPECT_EQ(CreationIsInProcess(), 0);
    EXPECT_EQ(NeedStreetsToUpdate(1), 0);
    EXPECT_EQ(NeedStreetsToUpdate(0), 1);
    EXPECT_EQ(NeedStreetsToUpdate(0), 0);
    EXPECT_EQ(NeedStreetsToReload(7), 0);
    EXPECT_EQ(NeedStreetsToReload(0), 7);
}

TEST_F(StreetDocData, OnlyStreetsThatMakeAnOutlineAreEnteredAndEachOnce) {
    const ZcDbObjectId two = addStreet({0.0, 10.0});
    const ZcDbObjectId one = addStreet({0.0});
    const ZcDbObjectId coincident = addStreet({5.0, 5.0});
    const ZcDbObjectId three = addStreet({0.0, 5.0, 5.0});
    addAllStreetId(two);
    addAllStreetId(one);
    addAllStreetId(coincident);
    addAllStreetId(two);
    addAllStreetId(three);
    // An id that opens as nothing is entered all the same.
    const ZcDbObjectId nothing = streettest::fakeId(424242);
    addAllStreetId(nothing);
    ASSERT_EQ(all().size(), 3u);
    EXPECT_EQ(all()[0], two);
    EXPECT_EQ(all()[1], three);
    EXPECT_EQ(all()[2], nothing);
}

TEST_F(StreetDocData, ErasingAnIdTakesOnlyItsFirstEntry) {
    const ZcDbObjectId a = addStreet({0.0, 10.0}), b = addStreet({0.0, 20.0});
    std::vector<ZcDbObjectId>& ids = tqcvCurrentStreetDocData()->allStreetIds;
    ids = {a, b, a};
    eraseAllStreetIdAt(a);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], b);
    EXPECT_EQ(ids[1], a);
    eraseAllStreetIdAt(streettest::fakeId(9));
    EXPECT_EQ(ids.size(), 2u);
    eraseAllStreetId();
    EXPECT_TRUE(ids.empty());
}

TEST_F(StreetDocData, TheUpdateQueueKeepsDuplicatesAndEraseAllKeepsTheFlags) {
    const ZcDbObjectId a = streettest::fakeId(1), b = streettest::fakeId(2);
    addStreetIdsToUpdate(a);
    addStreetIdsToUpdate(b);
    addStreetIdsToUpdate(a);
    ASSERT_EQ(getStreetIdsToUpdateNum(), 3);
    EXPECT_EQ(getStreetIdsToUpdateAt(2), a);
    EXPECT_EQ(getStreetIdsToUpdateAt(1), b);
    EXPECT_TRUE(getStreetIdsToUpdateAt(3).isNull());
    EXPECT_TRUE(getStreetIdsToUpdateAt(-1).isNull());
    eraseStreetIdsToUpdateAll();
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);

    addStreetIdsToUpdate(a);
    addAllStreetId(streettest::fakeId(3));
    setCreationProcess(1);
    NeedStreetsToUpdate(1);
    NeedStreetsToReload(1);
    EraseAll();
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    EXPECT_TRUE(all().empty());
    EXPECT_EQ(CreationIsInProcess(), 1);
    EXPECT_EQ(NeedStreetsToUpdate(0), 1);
    EXPECT_EQ(NeedStreetsToReload(0), 1);
}

TEST_F(StreetDocData, EachDocumentKeepsItsOwnLists) {
    ZcApDocument* first = doc;
    const ZcDbObjectId street = addStreet({0.0, 10.0});
    addAllStreetId(street);
    setCreationProcess(1);
    ZcApDocument* second = openNewDrawing();
    EXPECT_TRUE(all().empty());
    EXPECT_EQ(CreationIsInProcess(), 0);
    addStreetIdsToUpdate(street);
    makeCurrent(first);
    EXPECT_EQ(all().size(), 1u);
    EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    makeCurrent(second);
    EXPECT_EQ(getStreetIdsToUpdateNum(), 1);
    // A destroyed document takes its data with it.
    const int before = tqcvStreetDocDataManager()->count();
    zcDocManager->closeDocument(second);
    EXPECT_EQ(tqcvStreetDocDataManager()->count(), before - 1);
}

}  // namespace
