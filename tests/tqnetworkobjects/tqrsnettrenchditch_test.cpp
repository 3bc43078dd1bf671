// A pit of a trench: its reset values, the setter rules, the bucket chain,
// its quantities for a round and a rectangular well, its properties and the
// round trip of its record.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnttesting.h"

namespace {

using PitTest = nttest::NetworkDrawing;
// The expected quantities are written to about five decimals, so the tolerance has to cover their
// rounding: 6.33333 stands for 19/3 and is off by about 3e-6.
constexpr double kPitTol = 5e-5;

// An index or id of -1 means not set yet. The outputs stay at zero until calculate() fills them.
TEST_F(PitTest, ANewPitHasItsResetValues) {
    TqDbNetTrench trench;
    const TqRsNetTrenchDitch* pit = trench.createNewDitch();
    EXPECT_EQ(pit->indexInGroup(), -1);
    EXPECT_EQ(pit->shaftId(), -1);
    EXPECT_EQ(pit->shaftNumber(), -1);
    EXPECT_DOUBLE_EQ(pit->grade(), 2.0);
    EXPECT_EQ(pit->bucketType(), TqDbNetTrench::kBucketNone);
    EXPECT_EQ(pit->bucketVolumeType(), TqDbNetTrench::kBucketVolumeOther);
    EXPECT_DOUBLE_EQ(pit->ditchVolume(), 0);
    EXPECT_DOUBLE_EQ(pit->perimeter(), 0);
}

TEST_F(PitTest, ADiameterAndASideExcludeEachOtherAndTheSlopeHasAFloor) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setShaftA(2.0);
    pit->setShaftB(1.0);
    // A well is either round or rectangular, so giving a diameter clears both sides, and the side
    // given next clears the diameter again.
    pit->setShaftDiameter(1.0);
    EXPECT_DOUBLE_EQ(pit->shaftA(), 0);
    EXPECT_DOUBLE_EQ(pit->shaftB(), 0);
    pit->setShaftA(2.0);
    EXPECT_DOUBLE_EQ(pit->shaftDiameter(), 0);
    // The widening divides by the slope, so the setter raises zero to 1e-10 instead of storing it.
    pit->setGrade(0);
    EXPECT_DOUBLE_EQ(pit->grade(), 1e-10);
}

// The shortfall is never set here. The bucket setters look it up from the bucket's type and
// volume, so each change of either one gives a new value.
TEST_F(PitTest, TheBucketSettersFollowTheShortfallTable) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setBucketVolumeType(TqDbNetTrench::kBucketVolume08To125);
    pit->setBucketType(TqDbNetTrench::kBucketBackhoe);
    EXPECT_DOUBLE_EQ(pit->shortage(), 0.1);
    // A volume given as a number replaces the volume class with the open one, and the shortfall is
    // looked up again from 4.0: it goes from 0.1 to 0.2.
    pit->setBucketVolume(4.0);
    EXPECT_EQ(pit->bucketVolumeType(), TqDbNetTrench::kBucketVolumeOther);
    EXPECT_DOUBLE_EQ(pit->shortage(), 0.2);
    pit->setBucketType(TqDbNetTrench::kBucketNone);
    EXPECT_DOUBLE_EQ(pit->shortage(), 0);
}

// The depth is 2 + 0.1 = 2.1. The bottom side is 1 + 2 × 0.5 = 2 and the top side is 2 + 2 × 2.1 /
// 2 = 4.1, so the areas are 4 and 16.81. With the middle area 3.05² = 9.3025 the prismoid rule
// gives 2.1 / 6 × (4 + 4 × 9.3025 + 16.81) = 20.307.
TEST_F(PitTest, ARoundWellGivesThePrismoidQuantities) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setShaftDiameter(1.0);
    pit->setWorkZone(0.5);
    pit->setShaftHeight(2.0);
    pit->setSandBaseHeight(0.1);
    pit->setGrade(2.0);
    pit->setShortage(0.1);
    pit->setDensity(1.8);
    // Cleared after the setters, so that the flag checked below can come from calculate() alone.
    trench.setNeedToUpdate(false);
    pit->calculate();
    EXPECT_TRUE(trench.needToUpdate());
    EXPECT_NEAR(pit->bottomArea(), 4.0, kPitTol);
    EXPECT_NEAR(pit->upArea(), 16.81, kPitTol);
    EXPECT_NEAR(pit->ditchVolume(), 20.307, kPitTol);
    EXPECT_NEAR(pit->shaftVolume(), std::numbers::pi / 2, kPitTol);
    // The bedding is a prismoid of its own, 0.1 deep, with sides 2 below and 2.1 above: 0.1 / 6 ×
    // (4 + 4 × 4.2025 + 4.41) = 0.42033.
    EXPECT_NEAR(pit->sandVolume(), 0.42033, kPitTol);
    // The backfill is the pit less the well and the bedding: 20.307 - 1.5708 - 0.42033. What does
    // not go back is the excess, 1.99113, and its weight is that times the density 1.8.
    EXPECT_NEAR(pit->filingUpVolume(), 18.31587, kPitTol);
    EXPECT_NEAR(pit->excessVolume(), 1.99113, kPitTol);
    EXPECT_NEAR(pit->excessWeight(), 3.58403, kPitTol);
    // The shortfall of 0.1 is as deep as the bedding here, hence the same 0.42033. The machine
    // digs the rest of the pit, 20.307 - 0.42033.
    EXPECT_NEAR(pit->manualDiggingVolume(), 0.42033, kPitTol);
    EXPECT_NEAR(pit->mechanizedDiggingVolume(), 19.88667, kPitTol);
    EXPECT_NEAR(pit->perimeter(), std::numbers::pi, kPitTol);
    EXPECT_NEAR(pit->deltaVolume(), 20.307 - std::numbers::pi / 2, kPitTol);
}

// The middle section is 3 by 2, so the volume is 1 / 6 × (2 + 4 × 6 + 12) = 6.33333. The well
// takes 2 × 1 × 1 = 2 and its perimeter is 2 × (2 + 1) = 6.
TEST_F(PitTest, ARectangularWellGivesItsQuantities) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = nttest::addRectangularPit(trench);
    pit->calculate();
    EXPECT_NEAR(pit->bottomArea(), 2, kPitTol);
    EXPECT_NEAR(pit->upArea(), 12, kPitTol);
    EXPECT_NEAR(pit->ditchVolume(), 6.33333, kPitTol);
    EXPECT_NEAR(pit->shaftVolume(), 2, kPitTol);
    EXPECT_NEAR(pit->perimeter(), 6, kPitTol);
}

TEST_F(PitTest, ASlopeWrittenAsZeroKeepsTheQuantitiesFinite) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setShaftA(2);
    pit->setShaftB(1);
    pit->setShaftHeight(1);
    // A property write goes past the setter's floor and stores a true zero, so calculate() has to
    // cope with a zero divisor by itself.
    ASSERT_EQ(pit->setProperty(TqRsNetTrenchDitch::kGrade, 0.0), 1);
    EXPECT_DOUBLE_EQ(pit->grade(), 0);
    pit->calculate();
    EXPECT_TRUE(std::isfinite(pit->ditchVolume()));
    EXPECT_TRUE(std::isfinite(pit->upArea()));
}

TEST_F(PitTest, PropertiesReadAndWriteByKindAndNumberThePit) {
    TqDbNetTrench trench;
    trench.createNewDitch();
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    int number = 0;
    ASSERT_EQ(pit->getProperty(TqRsNetTrenchDitch::kNumber, number), 1);
    // Without a group index the property gives the pit's own number, 2 for the second pit of the
    // trench. Once an index is set, that index is given instead.
    EXPECT_EQ(number, 2);
    pit->setIndexInGroup(7);
    ASSERT_EQ(pit->getProperty(TqRsNetTrenchDitch::kNumber, number), 1);
    EXPECT_EQ(number, 7);
    // The number can be read but not written through the properties; the return value 0 reports
    // the refusal.
    EXPECT_EQ(pit->setProperty(TqRsNetTrenchDitch::kNumber, 3), 0);
    EXPECT_EQ(pit->setProperty(TqRsNetTrenchDitch::kShaftNumber, 12), 1);
    EXPECT_EQ(pit->shaftNumber(), 12);

    pit->setShaftA(2);
    pit->setShaftB(1);
    // Unlike setShaftDiameter(), this does not clear the sides, so a pit can hold a diameter and
    // sides at once.
    EXPECT_EQ(pit->setProperty(TqRsNetTrenchDitch::kShaftDiameter, 1.5), 1);
    // A property write stores the plain value.
    EXPECT_DOUBLE_EQ(pit->shaftA(), 2);
    EXPECT_DOUBLE_EQ(pit->shaftDiameter(), 1.5);
    double value = -1;
    // The net's name is text. Asking for it as a double is refused and the caller's variable keeps
    // its -1.
    EXPECT_EQ(pit->getProperty(TqRsNetTrenchDitch::kNetName, value), 0);
    EXPECT_DOUBLE_EQ(value, -1);
    // These two quantities refuse a write. The difference can still be read, as the check after
    // next shows.
    EXPECT_EQ(pit->setProperty(TqRsNetTrenchDitch::kManualDiggingVolume, 1.0), 0);
    EXPECT_EQ(pit->setProperty(TqRsNetTrenchDitch::kDeltaVolume, 1.0), 0);
    EXPECT_EQ(pit->getProperty(TqRsNetTrenchDitch::kDeltaVolume, value), 1);
    EXPECT_EQ(pit->setProperty(TqRsNetTrenchDitch::kDescription, CString(L"у дороги")), 1);
    CString text;
    EXPECT_EQ(pit->getProperty(TqRsNetTrenchDitch::kDescription, text), 1);
    EXPECT_EQ(text, CString(L"у дороги"));
    // 26 matches no property, so the read is refused, and the name lookup further down answers
    // with an empty text.
    EXPECT_EQ(pit->getProperty(26, text), 0);

    EXPECT_EQ(TqRsNetTrenchDitch::propertyName(TqRsNetTrenchDitch::kNumber), CString(L"Номер"));
    EXPECT_EQ(TqRsNetTrenchDitch::propertyName(TqRsNetTrenchDitch::kDeltaVolume),
              CString(L"Объем колодца - объем котлована"));
    EXPECT_EQ(TqRsNetTrenchDitch::propertyName(TqRsNetTrenchDitch::kDescription),
              CString(L"Описание"));
    EXPECT_EQ(TqRsNetTrenchDitch::propertyName(static_cast<TqRsNetTrenchDitch::PropertyType>(26)),
              CString());
}

// The copy has no owner, so the caller deletes it. Its place, its group index and its outputs
// start afresh, while the number, the well and the bucket come along.
TEST_F(PitTest, ACopyCarriesTheParametersButNotThePositionOrOutputs) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setShaftDiameter(1.2);
    pit->setShaftPosition(ZcGePoint3d(5, 6, 0));
    pit->setShaftMark(L"КК-3");
    pit->setBucketType(TqDbNetTrench::kBucketShovel);
    pit->setIndexInGroup(4);
    pit->calculate();
    TqRsNetTrenchDitch* copy = pit->getCopy();
    EXPECT_EQ(copy->ownerDbObject(), nullptr);
    EXPECT_EQ(copy->number(), pit->number());
    EXPECT_DOUBLE_EQ(copy->shaftDiameter(), 1.2);
    EXPECT_EQ(copy->shaftMark(), CString(L"КК-3"));
    EXPECT_EQ(copy->bucketType(), TqDbNetTrench::kBucketShovel);
    EXPECT_EQ(copy->shaftPosition(), ZcGePoint3d());
    EXPECT_EQ(copy->indexInGroup(), -1);
    EXPECT_DOUBLE_EQ(copy->ditchVolume(), 0);
    delete copy;
}

// The bucket's volume class, its volume and the derived shortfall have to come back in agreement,
// although reading must not depend on the order in which the setters were called.
TEST_F(PitTest, ARoundTripKeepsEveryFieldTheBucketAndTheWellNumber) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setShaftId(17);
    pit->setNetName(L"В1");
    pit->setShaftNumber(42);
    pit->setShaftMark(L"КВ-2");
    pit->setShaftDiameter(1.0);
    pit->setShaftHeight(2.0);
    pit->setShaftPosition(ZcGePoint3d(10, 20, 3));
    pit->setDirection(ZcGeVector2d(0, 1));
    pit->setWorkZone(0.5);
    pit->setSandBaseHeight(0.1);
    pit->setDensity(1.8);
    pit->setBucketType(TqDbNetTrench::kBucketDragline);
    pit->setBucketVolume(1.0);
    ASSERT_EQ(pit->setProperty(TqRsNetTrenchDitch::kDescription, CString(L"угол")), 1);
    pit->setColorIndex(3);
    // Calculated before writing so that the outputs in the record are not zero. The sizes and the
    // default slope 2 are those of the round well above, which makes the volume 20.307.
    pit->calculate();

    ZcDbDwgFiler filer;
    ASSERT_EQ(pit->dwgOutFields(&filer), Zcad::eOk);
    // The filer has one position for writing and reading, so it goes back to the start before the
    // read.
    filer.rewind();
    // The new pit starts with a number of its own in the same trench; the record replaces it with
    // the number of the written pit.
    TqRsNetTrenchDitch* read = trench.createNewDitch();
    ASSERT_EQ(read->dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read->number(), pit->number());
    EXPECT_EQ(read->shaftId(), 17);
    EXPECT_EQ(read->netName(), CString(L"В1"));
    EXPECT_EQ(read->shaftNumber(), 42);
    EXPECT_EQ(read->shaftMark(), CString(L"КВ-2"));
    EXPECT_EQ(read->shaftPosition(), ZcGePoint3d(10, 20, 3));
    EXPECT_EQ(read->direction(), ZcGeVector2d(0, 1));
    EXPECT_EQ(read->bucketType(), TqDbNetTrench::kBucketDragline);
    EXPECT_EQ(read->bucketVolumeType(), TqDbNetTrench::kBucketVolumeOther);
    EXPECT_DOUBLE_EQ(read->bucketVolume(), 1.0);
    // 0.25 is the shortfall the setters derived for a dragline of volume 1.0.
    EXPECT_DOUBLE_EQ(read->shortage(), 0.25);
    EXPECT_DOUBLE_EQ(read->ditchVolume(), pit->ditchVolume());
    EXPECT_DOUBLE_EQ(read->perimeter(), pit->perimeter());
    EXPECT_EQ(read->color().colorIndex(), 3);
    CString text;
    ASSERT_EQ(read->getProperty(TqRsNetTrenchDitch::kDescription, text), 1);
    EXPECT_EQ(text, CString(L"угол"));
}

// The record is written by hand, field by field, because dwgOutFields() writes a later layout. The
// order and the types of the writes are the version 1 layout and must stay as they are.
TEST_F(PitTest, AVersionOneRecordReadsTheNumberTwiceAndKeepsTheRest) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* read = trench.createNewDitch();
    // Given values that differ from the reset ones, so that the checks at the end can tell kept
    // from reset.
    read->setShaftNumber(5);
    read->setBucketVolume(0.3);
    ZcDbDwgFiler filer;
    filer.writeUInt32(1);
    filer.writeInt32(8);  // well id
    filer.writeInt32(3);  // number
    filer.writeString(L"К2");
    // The two numbers differ on purpose: the later one, 4, is the one that stays.
    filer.writeInt32(4);  // the number again
    filer.writeString(L"М");
    // The second of these three is side A, read back as 2.0 below.
    for (double v : {0.0, 2.0, 1.0}) filer.writeDouble(v);
    filer.writePoint3d(ZcGePoint3d(1, 2, 0));
    filer.writeVector2d(ZcGeVector2d(1, 0));
    // The slope comes first among the seventeen numbers, hence the single 1.5.
    for (int i = 0; i < 17; ++i) filer.writeDouble(i == 0 ? 1.5 : 0.0);
    filer.writeString(L"");
    ZcCmColor color;
    color.setColorIndex(2);
    // The colour is the last field. Reading index 2 back shows that the fields before it were
    // taken in the right number and size.
    color.dwgOut(&filer);
    filer.rewind();
    ASSERT_EQ(read->dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read->shaftId(), 8);
    EXPECT_EQ(read->number(), 4);
    EXPECT_EQ(read->netName(), CString(L"К2"));
    EXPECT_DOUBLE_EQ(read->shaftA(), 2.0);
    EXPECT_DOUBLE_EQ(read->grade(), 1.5);
    EXPECT_EQ(read->color().colorIndex(), 2);
    // Not in version 1: kept as they were.
    EXPECT_EQ(read->shaftNumber(), 5);
    EXPECT_DOUBLE_EQ(read->bucketVolume(), 0.3);
}

TEST_F(PitTest, NewerOrDamagedRecordsLeaveThePitAsItWas) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = trench.createNewDitch();
    pit->setShaftMark(L"A");
    ZcDbDwgFiler newer;
    // 3 is above the version the pit knows. eMakeMeProxy asks the host to keep the object as a
    // proxy instead of reading it wrongly.
    newer.writeUInt32(3);
    newer.rewind();
    EXPECT_EQ(pit->dwgInFields(&newer), Zcad::eMakeMeProxy);
    ZcDbDwgFiler cut;
    // A known version, but the data ends after one integer. The id has to stay -1, so a partial
    // read must not reach the pit's fields.
    cut.writeUInt32(2);
    cut.writeInt32(5);
    cut.rewind();
    EXPECT_NE(pit->dwgInFields(&cut), Zcad::eOk);
    EXPECT_EQ(pit->shaftMark(), CString(L"A"));
    EXPECT_EQ(pit->shaftId(), -1);
}

}  // namespace

namespace {

using PitContourTest = nttest::NetworkDrawing;

TEST_F(PitContourTest, TheTopContourIsTurnedByTheDirection) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = nttest::addRectangularPit(trench);
    pit->setShaftPosition(ZcGePoint3d(10, 20, 5));
    pit->setDirection(ZcGeVector2d(0, 1));
    // The caller owns the returned polyline.
    std::unique_ptr<ZcDbPolyline> contour(pit->upContour());
    // The contour closes by repeating its first corner, which makes five vertices for four sides.
    ASSERT_EQ(contour->numVerts(), 5u);
    ZcGePoint2d first, last;
    contour->getPointAt(0, first);
    contour->getPointAt(4, last);
    EXPECT_TRUE(first.isEqualTo(last));
    // Top sides 4 along the direction (A + 2) and 3 across it: A runs along Y.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // The extents are compared rather than single corners, so the test does not depend on which
    // corner comes first.
    for (unsigned i = 0; i < 5; ++i) {
        ZcGePoint2d p;
        contour->getPointAt(i, p);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(maxX - minX, 3, 1e-9);
    EXPECT_NEAR(maxY - minY, 4, 1e-9);
    // The contour is centred on the well's position, and turning it does not move the centre.
    EXPECT_NEAR((minX + maxX) / 2, 10, 1e-9);
    EXPECT_NEAR((minY + maxY) / 2, 20, 1e-9);
}

TEST_F(PitContourTest, PitsAreFoundByPointWithinTheirContourOrTheTolerance) {
    TqDbNetTrench trench;
    for (int i = 0; i < 2; ++i) {
        TqRsNetTrenchDitch* pit = trench.createNewDitch();
        pit->setShaftDiameter(1);
        pit->setShaftPosition(ZcGePoint3d(10.0 * i, 0, 0));
    }
    // A bare well of diameter 1 without depth: a square of side 1.
    EXPECT_EQ(trench.ditchByPoint(ZcGePoint3d(10.2, 0.3, 7), 0), trench.ditchAt(1));
    // The half side is 0.5, so this point lies right on the edge and counts as inside even with no
    // tolerance. The height of a point plays no part: the one above is at 7 and still hits.
    EXPECT_EQ(trench.ditchByPoint(ZcGePoint3d(0.5, 0, 0), 0), trench.ditchAt(0));
    EXPECT_EQ(trench.ditchByPoint(ZcGePoint3d(5, 0, 0), 0), nullptr);
    // 0.8 is 0.3 beyond the edge at 0.5: missed with tolerance 0, reached with 0.5.
    EXPECT_EQ(trench.ditchByPoint(ZcGePoint3d(0.8, 0, 0), 0), nullptr);
    EXPECT_EQ(trench.ditchByPoint(ZcGePoint3d(0.8, 0, 0), 0.5), trench.ditchAt(0));
}

}  // namespace
