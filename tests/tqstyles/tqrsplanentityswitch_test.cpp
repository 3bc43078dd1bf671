/*
 * Checks a plan switch, a point entity with four branches whose angles are kept relative to a base
 * angle. The first tests cover defaults, directions, branch indexing, filing and splitting on the
 * object alone. Those on the drawing fixture convert it to a TqDbSwitch and back, where a branch
 * without length loses its direction. One sample builder feeds the main conversion test, once with
 * a length for branch A and once without.
 */
#include "tqstyles/tqrsplanentityswitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "tqobjects/tqdbswitch.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/rx/zrxabort.h"

namespace {

constexpr double kSwitchPi = std::numbers::pi;
using SwitchTag = ZcDbDwgFiler::Tag;

TEST(PlanSwitch, NewSwitchHasItsDefaults) {
    // The constructor accepts a null pointer and leaves every field at its default.
    TqRsPlanEntitySwitch s(nullptr);
    EXPECT_EQ(s.number(), -1);
    EXPECT_EQ(s.isTransit(), 1.0);
    EXPECT_TRUE(s.switchNumber().IsEmpty());
    EXPECT_TRUE(s.switchName().IsEmpty());
    EXPECT_TRUE(s.switchDescription().IsEmpty());
    EXPECT_TRUE(s.switchRailStation().IsEmpty());
    EXPECT_EQ(static_cast<int>(s.switchType()), 0);
    EXPECT_EQ(static_cast<int>(s.switchTransferType()), 0);
    EXPECT_TRUE(s.blockStation());
    EXPECT_TRUE(s.blockOffset());
    // Each branch has its own pair of block flags, and all of them start as set.
    for (int i = 0; i < s.count(); ++i) {
        EXPECT_TRUE(s.at(i).blockAngle) << i;
        EXPECT_TRUE(s.at(i).blockLength) << i;
    }
    EXPECT_EQ(s.type(), TqSt::kPlanEntitySwitch);
    EXPECT_EQ(s.asSwitch(), &s);
    EXPECT_EQ(s.asBreak(), nullptr);
    TqRsPlanEntitySwitch notTransit(ZcGePoint2d(1, 2), 0);
    EXPECT_EQ(notTransit.isTransit(), 0.0);
    // Northing is the y coordinate, so the point (1, 2) gives 2. A switch is a point in the plan
    // and has no length.
    EXPECT_EQ(notTransit.startNorthing(0), 2);
    EXPECT_EQ(notTransit.length(1), 0);
    EXPECT_EQ(notTransit.startStation(), -1e20);
}

TEST(PlanSwitch, BranchDirectionsAndAzimuths) {
    TqRsPlanEntitySwitch s(ZcGePoint2d(0, 0), 1);
    s.setBaseAngle(1.0);
    s.setAngleB(0.3);
    s.setAngleC(-0.2);
    // Branch angles are subtracted from the base angle: B is 1.0 - 0.3 = 0.7, and C with its
    // negative angle is 1.0 + 0.2 = 1.2.
    EXPECT_NEAR(s.directionA(), 1.0, 1e-12);
    EXPECT_NEAR(s.directionB(), 0.7, 1e-12);
    EXPECT_NEAR(s.directionC(), 1.2, 1e-12);
    // An azimuth is counted clockwise from north, hence pi / 2 minus the direction.
    EXPECT_NEAR(s.azimuthB(), kSwitchPi / 2 - 0.7, 1e-12);
    EXPECT_NEAR(s.azimuthA(), kSwitchPi / 2 - 1.0, 1e-12);
    // Rotation changes only the base angle. The branches follow because their own angles are
    // relative to it.
    s.rotateBy(0.5, ZcGePoint2d(0, 0));
    EXPECT_NEAR(s.baseAngle(), 1.5, 1e-12);
    EXPECT_NEAR(s.angleB(), 0.3, 1e-12);
    s.setBaseAngle(5.0);
    s.flip();
    // Turning 5.0 by pi gives about 8.14, more than a full turn, so 2 pi is taken off and 1.86
    // remains.
    EXPECT_NEAR(s.baseAngle(), 5.0 + kSwitchPi - 2 * kSwitchPi, 1e-12);
}

TEST(PlanSwitch, BranchIndexOutsideTheFourIsReportedAndAnswersA) {
    TqRsPlanEntitySwitch s(ZcGePoint2d(0, 0), 1);
    s.setLengthA(12);
    s.setLengthD(4);
    // The abort log is shared state, so it is emptied first to make the counts below belong to
    // this test.
    zrx::clearAbortLog();
    EXPECT_EQ(s[3].length, 4);
    EXPECT_TRUE(zrx::abortLog().empty());
    // The indices lie just below, just above and far outside the range 0 to 3.
    for (int i : {-1, 4, 1000}) {
        EXPECT_EQ(s.at(i).length, 12) << i;
        // The const reference makes the call go through the const access to the branches, which
        // must report and answer like at().
        const TqRsPlanEntitySwitch& constSwitch = s;
        EXPECT_EQ(constSwitch[i].length, 12) << i;
    }
    // Three bad indices through two accessors make six reports.
    EXPECT_EQ(zrx::abortLog().size(), 6u);
    zrx::clearAbortLog();
}

TEST(PlanSwitch, FilingOrderAndRoundTrip) {
    TqRsPlanEntitySwitch s(ZcGePoint2d(7, 8), 0);
    s.setNumber(2);
    s.setSwitchType(static_cast<TqSt::SwitchType>(3));
    s.setSwitchTransferType(static_cast<TqSt::SwitchTransferType>(2));
    s.setSwitchNumber(L"12");
    s.setSwitchName(L"Стрелка");
    s.setSwitchDescription(L"desc");
    s.setSwitchRailStation(L"Узловая");
    s.setBaseAngle(0.4);
    s.setAngleB(0.1);
    s.setLengthC(25);
    // Only one flag of the D pair is cleared, and only one of the station and offset pair, so
    // flags read in the wrong order would be noticed.
    s.setBlockAngleD(0);
    s.setBlockOffset(0);
    ZcDbRecordingFiler filer;
    ASSERT_EQ(s.dwgOutFields(&filer), Zcad::eOk);
    std::vector<SwitchTag> expected = {SwitchTag::kInt32,  SwitchTag::kInt32,  SwitchTag::kInt32,
                                       SwitchTag::kInt8,   SwitchTag::kInt8,   SwitchTag::kPoint2d,
                                       SwitchTag::kString, SwitchTag::kString, SwitchTag::kString,
                                       SwitchTag::kString, SwitchTag::kBool};
    // Every branch adds two doubles and two flags. With 11 items before them and 2 flags after,
    // the record has 11 + 16 + 2 = 29 items.
    for (int i = 0; i < 4; ++i)
        expected.insert(expected.end(), {SwitchTag::kDouble, SwitchTag::kDouble, SwitchTag::kBool,
                                         SwitchTag::kBool});
    expected.insert(expected.end(), {SwitchTag::kBool, SwitchTag::kBool});
    ASSERT_EQ(filer.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(filer.items()[i].tag, expected[i]) << i;

    ZcDbDwgFiler stream;
    s.dwgOutFields(&stream);
    stream.rewind();
    TqRsPlanEntitySwitch back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.number(), 2);
    EXPECT_EQ(static_cast<int>(back.switchType()), 3);
    EXPECT_EQ(static_cast<int>(back.switchTransferType()), 2);
    EXPECT_EQ(back.position(), ZcGePoint2d(7, 8));
    EXPECT_EQ(back.switchNumber(), CString(L"12"));
    EXPECT_EQ(back.switchName(), CString(L"Стрелка"));
    EXPECT_EQ(back.switchDescription(), CString(L"desc"));
    EXPECT_EQ(back.switchRailStation(), CString(L"Узловая"));
    EXPECT_EQ(back.isTransit(), 0.0);
    // The doubles are compared without a tolerance, since filing has to return the same value that
    // was written.
    EXPECT_EQ(back.baseAngle(), 0.4);
    EXPECT_EQ(back.angleB(), 0.1);
    EXPECT_EQ(back.lengthC(), 25);
    EXPECT_FALSE(back.blockAngleD());
    EXPECT_TRUE(back.blockLengthD());
    EXPECT_FALSE(back.blockOffset());
    EXPECT_TRUE(back.blockStation());

    // The third integer is the version, and 2 is refused. The object read before is used again to
    // show that a refused read leaves its name alone.
    ZcDbDwgFiler newer;
    newer.writeUInt32(1);
    newer.writeInt32(5);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(back.dwgInFields(&newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(back.switchName(), CString(L"Стрелка"));
}

TEST(PlanSwitch, SplittingGivesOnlyACopyAtItsPosition) {
    TqRsPlanEntitySwitch s(ZcGePoint2d(2, 2), 1);
    TqRsPlanEntity* piece = nullptr;
    // The call returns 1 even when it yields no piece, so a caller has to test the pointer and not
    // the result. A copy comes only when both points are the position of the switch.
    EXPECT_EQ(s.getObjectSplitCurve(ZcGePoint2d(2, 2), ZcGePoint2d(3, 2), piece), 1);
    EXPECT_EQ(piece, nullptr);
    EXPECT_EQ(s.getObjectSplitCurve(ZcGePoint2d(2, 2), ZcGePoint2d(2, 2), piece), 1);
    // The copy belongs to the caller.
    std::unique_ptr<TqRsPlanEntity> copy(piece);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type(), TqSt::kPlanEntitySwitch);
}

using PlanSwitchHost = tqstylestest::Drawing;

// A switch with every field different from its default.
TqRsPlanEntitySwitch switchHostSample(double lengthA) {
    TqRsPlanEntitySwitch s(ZcGePoint2d(10, 20), 0);
    // The numbers are the plan's own codes; on the host side 1 is expected as kSwitchSimple and
    // the transfer code 0 as kTransferNone.
    s.setSwitchType(static_cast<TqSt::SwitchType>(1));
    s.setSwitchTransferType(static_cast<TqSt::SwitchTransferType>(0));
    s.setSwitchNumber(L"12");
    s.setSwitchName(L"Стрелка");
    s.setSwitchDescription(L"съезд");
    s.setSwitchRailStation(L"Разъезд 5");
    s.setBaseAngle(1.0);
    s.setAngleB(0.3);
    s.setAngleC(-0.2);
    s.setAngleD(0.1);
    // Only the length of branch A varies, because the other angles are measured from that branch.
    s.setLengthA(lengthA);
    s.setLengthB(20);
    s.setLengthC(25);
    s.setLengthD(5);
    return s;
}

TEST_F(PlanSwitchHost, HostEntityCarriesEveryFieldAndComesBack) {
    // The second pass, with no length for branch A, is the case in which its direction cannot be
    // recovered from the host.
    for (const double lengthA : {15.0, 0.0}) {
        // Adds the current length to failure messages, which would otherwise not tell the two
        // passes apart.
        SCOPED_TRACE(lengthA);
        const TqRsPlanEntitySwitch s = switchHostSample(lengthA);
        std::unique_ptr<ZcDbEntity> entity(s.acadEntity());
        const TqDbSwitch* host = TqDbSwitch::cast(entity.get());
        // The cast gives null for an entity of another class, so the test has to stop here before
        // using it.
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->isA(), TqDbSwitch::desc());
        // The plan position is flat, and the host receives it with a z of 0.
        EXPECT_EQ(host->position(), ZcGePoint3d(10, 20, 0));
        EXPECT_EQ(host->isTransit(), 0.0);
        EXPECT_EQ(host->switchType(), TqDbSwitch::kSwitchSimple);
        EXPECT_EQ(host->transferType(), TqDbSwitch::kTransferNone);
        EXPECT_EQ(host->number(), CString(L"12"));
        EXPECT_EQ(host->name(), CString(L"Стрелка"));
        EXPECT_EQ(host->description(), CString(L"съезд"));
        EXPECT_EQ(host->railStation(), CString(L"Разъезд 5"));
        EXPECT_NEAR(host->lengthA(), lengthA, 1e-12);
        EXPECT_NEAR(host->lengthB(), 20, 1e-12);
        EXPECT_NEAR(host->lengthC(), 25, 1e-12);
        EXPECT_NEAR(host->lengthD(), 5, 1e-12);
        // The branches measured from A keep their absolute directions even
        // when branch A has no length.
        EXPECT_NEAR(host->directionB(), 0.7, 1e-12);
        // C is 1.0 + 0.2 = 1.2 and D is 1.0 - 0.1 = 0.9, worked out from the base angle and not
        // from a drawn branch A.
        EXPECT_NEAR(host->directionC(), 1.2, 1e-12);
        EXPECT_NEAR(host->directionD(), 0.9, 1e-12);

        const TqRsPlanEntitySwitch back(host);
        EXPECT_EQ(back.number(), -1);
        EXPECT_EQ(back.position(), ZcGePoint2d(10, 20));
        EXPECT_EQ(back.isTransit(), 0.0);
        EXPECT_EQ(static_cast<int>(back.switchType()), 1);
        EXPECT_EQ(static_cast<int>(back.switchTransferType()), 0);
        EXPECT_EQ(back.switchNumber(), CString(L"12"));
        EXPECT_EQ(back.switchName(), CString(L"Стрелка"));
        EXPECT_EQ(back.switchDescription(), CString(L"съезд"));
        EXPECT_EQ(back.switchRailStation(), CString(L"Разъезд 5"));
        // The host keeps no direction for an arm of no length, so the
        // relative angles come back only beside a branch A with length.
        if (lengthA > 0) {
            EXPECT_NEAR(back.baseAngle(), 1.0, 1e-12);
            EXPECT_NEAR(back.angleB(), 0.3, 1e-12);
            EXPECT_NEAR(back.angleC(), -0.2, 1e-12);
            EXPECT_NEAR(back.angleD(), 0.1, 1e-12);
        }
        // Holds in both passes: whatever base angle comes back, base minus relative angle must
        // still point branch B the same way.
        EXPECT_NEAR(back.directionB(), host->directionB(), 1e-12);
        EXPECT_NEAR(back.lengthA(), lengthA, 1e-12);
        EXPECT_NEAR(back.lengthB(), 20, 1e-12);
        EXPECT_NEAR(back.lengthC(), 25, 1e-12);
        EXPECT_NEAR(back.lengthD(), 5, 1e-12);
        EXPECT_TRUE(back.blockStation());
        EXPECT_TRUE(back.blockOffset());
        for (int i = 0; i < back.count(); ++i) {
            EXPECT_TRUE(back.at(i).blockAngle);
            EXPECT_TRUE(back.at(i).blockLength);
        }
    }
}

TEST_F(PlanSwitchHost, BaseAngleAndTransitComeBackFromTheHost) {
    TqRsPlanEntitySwitch s(ZcGePoint2d(0, 0), 1);
    s.setBaseAngle(1.0);
    // Branch A needs a length here, or the host would have no direction from which to return the
    // base angle.
    s.setLengthA(10);
    std::unique_ptr<ZcDbEntity> entity(s.acadEntity());
    const TqRsPlanEntitySwitch back(TqDbSwitch::cast(entity.get()));
    EXPECT_NEAR(back.baseAngle(), 1.0, 1e-12);
    EXPECT_EQ(back.isTransit(), 1.0);
    // A switch takes nothing from an entity through set.
    TqRsPlanEntitySwitch other(ZcGePoint2d(5, 5), 0);
    // The position and the transit flag both differ from those of the host entity, so a copied
    // value would show.
    other.set(entity.get());
    EXPECT_EQ(other.position(), ZcGePoint2d(5, 5));
    EXPECT_EQ(other.isTransit(), 0.0);
}

}  // namespace
