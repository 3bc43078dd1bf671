/*
 * Checks that a legacy curve record can still be read, converted to a circular element and saved
 * again. LgRecord holds the stored values, lgBytes writes them as a drawing would hold them,
 * readBack loads them into a legacy curve, and expectConverted compares the converted element with
 * the same LgRecord. Expected values thus come from the record and not from a second copy in each
 * test.
 */
#include "tqprofileobjects/tqdbprofileentitycurve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "profiletesting.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using LgP2 = ZcGePoint2d;
using LgCircular = TqDbProfileEntityCurveCircular;

using ProfileLegacyCurve = proftest::ProfileTest;

// The values differ from one another, so a reader that swaps two points or flags fails. The locks
// stand in the order of the BlockType values, by which expectConverted looks them up.
struct LgRecord {
    std::uint32_t version = 1;
    LgP2 start{10, 20};
    LgP2 end{50, 22};
    LgP2 center{30, -80};
    bool clockwise = true;
    bool arrow = false;
    bool locks[6] = {true, false, false, true, false, true};
    std::int32_t count = 42;
    std::int64_t view = 777;
};

// A legacy curve as an older drawing stored it.
std::vector<std::uint8_t> lgBytes(const LgRecord& r) {
    ZcDbDwgFiler filer;
    // A blank curve is there only to write the base class fields that come before the curve's own.
    // From here the order of the writes is the record's layout and must not change.
    TqDbProfileEntityCurve blank;
    EXPECT_EQ(blank.TqDbStyleCurve::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(r.version);
    filer.writePoint2d(r.start);
    filer.writePoint2d(r.end);
    filer.writePoint2d(r.center);
    filer.writeBool(r.clockwise);
    filer.writeBool(r.arrow);
    for (bool lock : r.locks) filer.writeBool(lock);
    filer.writeInt32(r.count);
    filer.writeHardPointerId(proftest::idOf(r.view));
    return filer.bytes();
}

void expectConverted(const TqDbProfileEntityCurve& legacy, const LgRecord& r) {
    // The conversion returns a new element that the caller owns.
    const std::unique_ptr<LgCircular> made(legacy.convertToEntityCurve());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->startStationElevation(), r.start);
    EXPECT_EQ(made->endStationElevation(), r.end);
    EXPECT_EQ(made->centerStationElevation(), r.center);
    EXPECT_EQ(made->isClockWise(), r.clockwise);
    EXPECT_EQ(made->isArrowVisible(), r.arrow);
    for (int i = 0; i < LgCircular::kBlockCount; ++i)
        EXPECT_EQ(made->blockByType(LgCircular::BlockType(i)), r.locks[i]) << i;
    EXPECT_EQ(made->segmentCount(), r.count);
    EXPECT_EQ(made->ownerView(), proftest::idOf(r.view));
    // The old record has no indexes and no profile, so the new element must come out with zeros
    // and a null id.
    EXPECT_EQ(made->indexPVI(), 0);
    EXPECT_EQ(made->indexSegment(), 0);
    EXPECT_TRUE(made->idProfile().isNull());
}

TEST_F(ProfileLegacyCurve, IsRegisteredUnderItsOldName) {
    ZcRxClass* cls = TqDbProfileEntityCurve::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->dxfName(), L"TQDBPROFILEENTITYCURVE");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    EXPECT_STREQ(cls->myParent()->name(), L"TqDbStyleCurve");
    // The legacy class is no profile element, so code that handles those cannot take it as it is;
    // it has to be converted first.
    EXPECT_FALSE(cls->isDerivedFrom(TqDbProfileEntity::desc()));
}

TEST_F(ProfileLegacyCurve, ThePreviousObjectsLastVersionIsOne) {
    static_assert(
        std::is_same_v<decltype(TqDbProfileEntityCurve::kLastVersionNumberOfPreviousObject),
                       const std::uint32_t>);
    EXPECT_EQ(TqDbProfileEntityCurve::kLastVersionNumberOfPreviousObject, 1u);
}

TEST_F(ProfileLegacyCurve, OldRecordsConvertToCircularElements) {
    // Both versions are written with the same layout and must convert alike.
    for (std::uint32_t version : {0u, 1u}) {
        LgRecord r;
        r.version = version;
        TqDbProfileEntityCurve legacy;
        ASSERT_EQ(proftest::readBack(legacy, lgBytes(r)), Zcad::eOk) << version;
        expectConverted(legacy, r);
    }
    // An arrow shown and the other locks.
    LgRecord r;
    r.arrow = true;
    // Every lock is reversed, so together with the first record each one is seen both set and
    // clear.
    for (bool& lock : r.locks) lock = !lock;
    TqDbProfileEntityCurve legacy;
    ASSERT_EQ(proftest::readBack(legacy, lgBytes(r)), Zcad::eOk);
    expectConverted(legacy, r);
}

TEST_F(ProfileLegacyCurve, ALaterVersionIsRefused) {
    LgRecord r;
    r.version = 2;
    TqDbProfileEntityCurve legacy;
    EXPECT_EQ(static_cast<int>(proftest::readBack(legacy, lgBytes(r))), 301);
}

TEST_F(ProfileLegacyCurve, SavedUnconvertedItReadsBackUnchanged) {
    LgRecord r;
    TqDbProfileEntityCurve legacy;
    const std::vector<std::uint8_t> bytes = lgBytes(r);
    ASSERT_EQ(proftest::readBack(legacy, bytes), Zcad::eOk);
    // The record carries version 1, its default, and the saved bytes must match it whole, version
    // included.
    EXPECT_SAME_RECORD(proftest::filedBytes(legacy), bytes);
    TqDbProfileEntityCurve again;
    ASSERT_EQ(proftest::readBack(again, proftest::filedBytes(legacy)), Zcad::eOk);
    expectConverted(again, r);
}

}  // namespace
