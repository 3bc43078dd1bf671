/*
 * Checks a label set that keeps two separate lists: object ids, reached through count and at, and
 * whole label records, reached through countOld and atOld. One append overload fills each list,
 * and each has its own remove call. The tests go from editing the lists, through the limits of a
 * single record and copying, to streams written by hand: version 1 carries records and version 2
 * carries ids. The streams are written field by field, so their order has to match what the set
 * reads.
 */
#include "tqprofileobjects/tqrsprofileviewlabelset.h"

#include <gtest/gtest.h>

#include <vector>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofileviewlabel.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using PvlsP2 = ZcGePoint2d;
using ProfileViewLabelSet = proftest::ProfileTest;

// Returns a bare pointer. Tests that append it leave it to the set and never delete it; the test
// that only files it holds it in a unique_ptr.
TqRsProfileViewLabel* pvlsGradeRecord() {
    auto* record = new TqRsProfileViewLabel();
    record->setType(TqPf::kStyleViewLabelDepth);
    record->setStartSE(PvlsP2(100, 10));
    record->setEndSE(PvlsP2(200, 12));
    record->setProfile1(proftest::idOf(31));
    return record;
}

TEST_F(ProfileViewLabelSet, AnIdIsListedOnce) {
    TqRsProfileViewLabelSet set;
    EXPECT_TRUE(set.append(proftest::idOf(3)));
    EXPECT_FALSE(set.append(proftest::idOf(3)));
    // A null id is refused in the same way as a repeated one, so the count below is 2 after five
    // calls of append and remove have not yet begun.
    EXPECT_FALSE(set.append(ZcDbObjectId()));
    EXPECT_TRUE(set.append(proftest::idOf(4)));
    EXPECT_EQ(set.count(), 2);
    EXPECT_TRUE(set.remove(proftest::idOf(3)));
    EXPECT_FALSE(set.remove(proftest::idOf(3)));
    // With id 3 gone, id 4 moves down from index 1 to index 0.
    EXPECT_EQ(set.at(0), proftest::idOf(4));
}

TEST_F(ProfileViewLabelSet, BadIndexesAreRefused) {
    TqRsProfileViewLabelSet set;
    set.append(proftest::idOf(3));
    set.append(pvlsGradeRecord());
    // Each list holds one entry, so 1 is the first index past the end and -1 the last one before
    // the start.
    for (int bad : {-1, 1, 100}) {
        EXPECT_TRUE(set.at(bad).isNull()) << bad;
        EXPECT_EQ(set.atOld(bad), nullptr) << bad;
        EXPECT_FALSE(set.removeAt(bad)) << bad;
        EXPECT_FALSE(set.removeAtOld(bad)) << bad;
    }
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(set.countOld(), 1);
    EXPECT_TRUE(set.removeAtOld(0));
    EXPECT_EQ(set.countOld(), 0);
}

TEST_F(ProfileViewLabelSet, TheRecordTakesOnlyTheTwoViewLabelTypes) {
    TqRsProfileViewLabel record;
    EXPECT_EQ(record.type(), TqPf::kStyleViewLabelStationElevation);
    // The setter ignores a value outside the two it takes, and the type from construction stays.
    record.setType(static_cast<TqPf::StyleType>(83));
    EXPECT_EQ(record.type(), TqPf::kStyleViewLabelStationElevation);
    record.setType(TqPf::kStyleViewLabelDepth);
    EXPECT_EQ(record.type(), TqPf::kStyleViewLabelDepth);
    record.setStartSE(PvlsP2(100, 10));
    record.setEndSE(PvlsP2(200, 12));
    const PvlsP2 middle = record.middleSE();
    record.swap();
    EXPECT_TRUE(record.startSE().isEqualTo(PvlsP2(200, 12)));
    EXPECT_TRUE(record.middleSE().isEqualTo(middle));
}

TEST_F(ProfileViewLabelSet, ACopyHasTheIdsButNoRecords) {
    TqDbProfileView view;
    TqRsProfileViewLabelSet& set = *view.labelSet();
    set.append(proftest::idOf(3));
    set.append(pvlsGradeRecord());
    EXPECT_EQ(set.atOld(0)->ownerDbObject(), &view);
    TqRsProfileViewLabelSet copy(set);
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.countOld(), 0);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    TqRsProfileViewLabelSet assigned;
    // The target holds a record before the assignment, so a count of 0 afterwards shows that its
    // old records are dropped too.
    assigned.append(pvlsGradeRecord());
    assigned = set;
    EXPECT_EQ(assigned.countOld(), 0);
    EXPECT_EQ(assigned.at(0), proftest::idOf(3));
}

TEST_F(ProfileViewLabelSet, Version2KeepsDuplicatesAndDropsNullIds) {
    ZcDbDwgFiler filer;
    filer.writeUInt32(2);
    filer.writeInt32(4);
    // The null id is skipped on reading, but the second 5 stays although append would refuse it:
    // 5, 0, 5, 6 becomes 5, 5, 6.
    for (std::int64_t raw : {5, 0, 5, 6}) filer.writeSoftPointerId(proftest::idOf(raw));
    TqRsProfileViewLabelSet set;
    ASSERT_EQ(proftest::readBack(set, filer.bytes()), Zcad::eOk);
    ASSERT_EQ(set.count(), 3);
    EXPECT_EQ(set.at(0), proftest::idOf(5));
    EXPECT_EQ(set.at(1), proftest::idOf(5));
    EXPECT_EQ(set.at(2), proftest::idOf(6));
    TqRsProfileViewLabelSet back;
    ASSERT_EQ(proftest::readBack(back, proftest::filedBytes(set)), Zcad::eOk);
    EXPECT_EQ(back.count(), 3);
}

TEST_F(ProfileViewLabelSet, Version1HoldsRecordsOnlyUntilConverted) {
    ZcDbDwgFiler filer;
    filer.writeUInt32(1);
    filer.writeInt32(2);
    std::unique_ptr<TqRsProfileViewLabel> grade(pvlsGradeRecord());
    grade->dwgOutFields(&filer);
    TqRsProfileViewLabel point;
    point.setPositionSE(PvlsP2(50, 7));
    point.dwgOutFields(&filer);
    TqDbProfileView view;
    TqRsProfileViewLabelSet& set = *view.labelSet();
    // An id put in beforehand shows that reading replaces the former contents: the version 1
    // stream has no ids, so the count must fall to 0.
    set.append(proftest::idOf(9));
    ASSERT_EQ(proftest::readBack(set, filer.bytes()), Zcad::eOk);
    EXPECT_EQ(set.count(), 0);
    ASSERT_EQ(set.countOld(), 2);
    EXPECT_EQ(set.atOld(0)->type(), TqPf::kStyleViewLabelDepth);
    EXPECT_TRUE(set.atOld(0)->endSE().isEqualTo(PvlsP2(200, 12)));
    EXPECT_TRUE(set.atOld(1)->positionSE().isEqualTo(PvlsP2(50, 7)));
    EXPECT_EQ(set.atOld(1)->ownerDbObject(), &view);
}

TEST_F(ProfileViewLabelSet, DamagedOrNewerSetsAreRefused) {
    struct Case {
        std::uint32_t version;
        std::int32_t count;
    };
    // In turn: a version above 2, a negative count, and two counts that promise entries the stream
    // does not hold.
    for (const Case& c : {Case{3, 0}, Case{2, -1}, Case{2, 1000}, Case{1, 5}}) {
        ZcDbDwgFiler filer;
        filer.writeUInt32(c.version);
        filer.writeInt32(c.count);
        TqRsProfileViewLabelSet set;
        set.append(proftest::idOf(9));
        EXPECT_NE(proftest::readBack(set, filer.bytes()), Zcad::eOk) << c.version << c.count;
        // Only the refused version is required to leave the earlier id in place; the other cases
        // check just the status.
        if (c.version == 3) EXPECT_EQ(set.count(), 1);
    }
}

}  // namespace
