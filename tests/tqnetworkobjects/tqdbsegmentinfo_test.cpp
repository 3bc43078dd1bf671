// The pipe run record: its levels, lengths through the network, copying,
// casings and its stream with every older layout.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "internal/tqntnetaccess.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnttesting.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using RunTag = ZcDbDwgFiler::Tag;
using PipeRun = nttest::NetworkDrawing;

// A two-vertex network from (0,0) to (3,4) and its run with a pipe of
// diameter 0.2, wall 0.01, starting at 100.0.
struct RunOnNet {
    // The run belongs to the network, so it is never deleted here, and it is valid only as long as
    // the network is. A copy of this struct would still point at the run of the first one's
    // network.
    TqDbNet net;
    TqDbSegmentInfo* run = nullptr;
    RunOnNet() {
        nttest::buildNet(net, {{0, 0}, {3, 4}});
        run = net.segmentInfo(0);
        run->setTypePipe(L"Сталь");
        run->setPipeDiam(0.2);
        run->setWallWidth(0.01);
        run->setZInStartOfSegment(100.0);
        run->setZInEndOfSegment(99.0);
    }
};

// A run counts as a cable until a pipe is named, and a cable answers -1e20, the mark for no value,
// for its pipe sizes. The stored default is there all along: once a name is set, the diameter
// reads 0.15.
TEST_F(PipeRun, ANewRunTakesTheNetworksDefaultsAndHasNoPipeUntilOneIsNamed) {
    TqDbNet net;
    // Set before the network is built, because a run takes its slope from the network when it is
    // made.
    net.setMinBias(0.003);
    nttest::buildNet(net, {{0, 0}, {10, 0}});
    TqDbSegmentInfo* run = net.segmentInfo(0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->isCable(), 1);
    EXPECT_EQ(run->pipeDiam(), -1e20);
    EXPECT_EQ(run->wallWidth(), -1e20);
    EXPECT_EQ(run->pipeDiameterOuter(), -1e20);
    EXPECT_EQ(run->bias(), 0.003);
    EXPECT_EQ(run->pipeCount(), 1);
    EXPECT_EQ(run->cableCount(), 1);
    EXPECT_EQ(run->water(), -1.0);
    EXPECT_EQ(run->foundationName(), CString(L"Естественное"));
    EXPECT_EQ(run->versionTqDbSegmentInfo(), 5);
    EXPECT_EQ(run->getChannel()->ownerSegment(), run);
    EXPECT_EQ(run->getChannel()->width(), 1.0);
    EXPECT_EQ(run->getChannel()->thickness(), 0.05);
    run->setPipeName(L"Труба");
    EXPECT_EQ(run->isCable(), 0);
    EXPECT_EQ(run->pipeDiam(), 0.15);
}

// The diameter of 0.2 is the inner one. From the stored bottom at 100.0 the wall of 0.01 leads to
// the tray at 100.01, a radius of 0.1 to the axis at 100.11, another to the crown at 100.21, and
// the upper wall to the top at 100.22.
TEST_F(PipeRun, EachLevelOfThePipeLiesAboveTheStoredBottom) {
    RunOnNet f;
    const struct {
        TqNt::ElevationType type;
        double expected;
    } levels[] = {{TqNt::kElevationBottom, 100.0}, {TqNt::kElevationTray, 100.01},
                  {TqNt::kElevationAxis, 100.11},  {TqNt::kElevationCrown, 100.21},
                  {TqNt::kElevationTop, 100.22},   {TqNt::kElevationDefault, 100.0}};
    for (const auto& level : levels)
        EXPECT_NEAR(f.run->startElevation(level.type), level.expected, 1e-12) << level.type;
    // The default level depends on the network: the bottom normally, the tray when it is
    // self-flowing. Both ends move up by the wall of 0.01.
    f.net.setIsSelfFlowing(true);
    EXPECT_NEAR(f.run->startElevation(TqNt::kElevationDefault), 100.01, 1e-12);
    EXPECT_NEAR(f.run->endElevation(TqNt::kElevationDefault), 99.01, 1e-12);
    // A value that names no level leaves the elevation as it is.
    EXPECT_EQ(f.run->elevationByType(50.0, static_cast<TqNt::ElevationType>(9), 1), 50.0);
}

TEST_F(PipeRun, TheSlopeTiltsTheSectionAndAVerticalRunAnswersItsHigherEnd) {
    RunOnNet f;
    // The slope is used as an angle in radians. Measured vertically, the tilted wall is 0.01 /
    // cos(0.1), about 0.01005. The last argument switches this on with 1; with 0 the plain wall is
    // added.
    f.run->setBias(0.1);
    EXPECT_NEAR(f.run->elevationByType(100.0, TqNt::kElevationTray, 1),
                100.0 + 0.01 / std::cos(0.1), 1e-12);
    EXPECT_NEAR(f.run->elevationByType(100.0, TqNt::kElevationTray, 0), 100.01, 1e-12);
    // At a right angle the cosine is practically zero and can no longer be divided by. The four
    // inner levels then answer the higher of the run's ends, 100.0 rather than 99.0, whatever
    // elevation is passed in; the bottom still gives back the 42.0 it was handed.
    f.run->setBias(std::numbers::pi / 2);
    for (auto type :
         {TqNt::kElevationTop, TqNt::kElevationCrown, TqNt::kElevationAxis, TqNt::kElevationTray})
        EXPECT_EQ(f.run->elevationByType(42.0, type, 1), 100.0) << type;
    EXPECT_EQ(f.run->elevationByType(42.0, TqNt::kElevationBottom, 1), 42.0);
}

TEST_F(PipeRun, ACableRunHasNoPipeLevelsAndAnswersExactlyTheUnsetValue) {
    RunOnNet f;
    // Clearing the type turns the run back into a cable.
    f.run->setTypePipe(L"");
    for (auto type :
         {TqNt::kElevationTop, TqNt::kElevationCrown, TqNt::kElevationAxis, TqNt::kElevationTray})
        EXPECT_EQ(f.run->startElevation(type), -1e20) << type;
    // The bottom needs no pipe sizes, so a cable still has it, and the default level falls back on
    // it.
    EXPECT_EQ(f.run->startElevation(TqNt::kElevationBottom), 100.0);
    EXPECT_EQ(f.run->startElevation(TqNt::kElevationDefault), 100.0);
}

TEST_F(PipeRun, LengthsFollowThePipeEndsOfTheNetwork) {
    RunOnNet f;
    f.net.segmentInfo(0)->setZInStartOfSegment(10.0);
    f.net.segmentInfo(0)->setZInEndOfSegment(10.0);
    // Both ends at 10.0: the length is the plan distance from (0, 0) to (3, 4).
    EXPECT_DOUBLE_EQ(f.run->length3d(), 5.0);
    EXPECT_DOUBLE_EQ(f.run->length2d(), 5.0);
    // A rise of 12 over a plan length of 5 gives 13.
    f.run->setZInEndOfSegment(22.0);
    EXPECT_DOUBLE_EQ(f.run->length3d(), 13.0);

    TqDbNet arc;
    nttest::buildNet(arc, {{0, 0}, {2, 0}});
    TqDbSegmentInfo* half = arc.segmentInfo(0);
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle. On a chord of
    // 2 its radius is 1 and its length pi.
    EXPECT_EQ(half->setBulge(1.0), 1);
    EXPECT_EQ(half->bulge(), 1.0);
    EXPECT_NEAR(half->length2d(), std::numbers::pi, 1e-9);
    // Level, the sampled arc is a chain of chords inside the arc; rising,
    // the same chain is longer.
    const double sampled = half->length3d();
    EXPECT_LE(sampled, std::numbers::pi + 1e-9);
    EXPECT_GT(sampled, 3.0);
    // The rise is spread evenly along the chain: a chord of length d out of a total L climbs d /
    // L. Summed up, that gives the root of L squared plus 1, whatever the number of chords.
    half->setZInEndOfSegment(1.0);
    EXPECT_NEAR(half->length3d(), std::hypot(sampled, 1.0), 1e-9);

    // Made for the network but not one of its segments, so it has no ends to measure between.
    // Lengths answer the unset value, the bulge is 0, and setBulge reports 0 for not done, where
    // it gave 1 above.
    TqDbSegmentInfo loose(&arc);
    EXPECT_EQ(loose.length2d(), -1e20);
    EXPECT_EQ(loose.length3d(), -1e20);
    EXPECT_EQ(loose.bulge(), 0.0);
    EXPECT_EQ(loose.setBulge(0.5), 0);
}

TEST_F(PipeRun, CopyTakesStoredValuesNotTheCasingsTheFurtherValueOrTheVersion) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    // No pipe is named on the source, so asking it for its sizes would give -1e20. A copy that
    // went through these getters would store that mark in the target in place of 0.3 and 0.02.
    TqDbSegmentInfo* cable = net.segmentInfo(0);
    cable->setPipeDiam(0.3);
    cable->setWallWidth(0.02);
    cable->setPipeDiameterConditional(0.25);
    cable->setCableCount(4);
    cable->setIsolationName(L"ППУ");
    cable->getChannel()->setWidth(2.5);
    TqDbSegmentInfo* target = net.segmentInfo(1);
    // The source has no casings and its further value was never set, so the one casing and the 7.0
    // found at the end can only be the target's own.
    target->addCase(new TqDbCase());
    target->setWater(7.0);
    target->copy(cable);
    // The cable run's stored sizes come across unchanged: name a pipe and
    // they are there.
    target->setPipeName(L"Труба");
    EXPECT_EQ(target->pipeDiam(), 0.3);
    EXPECT_EQ(target->wallWidth(), 0.02);
    EXPECT_EQ(target->pipeDiameterConditional(), 0.25);
    EXPECT_EQ(target->cableCount(), 4);
    EXPECT_EQ(target->isolationName(), CString(L"ППУ"));
    EXPECT_EQ(target->getChannel()->width(), 2.5);
    // The channel's values are copied, not the channel itself, so its owner is still the target
    // run.
    EXPECT_EQ(target->getChannel()->ownerSegment(), target);
    EXPECT_EQ(target->numberCases(), 1);
    EXPECT_EQ(target->water(), 7.0);
}

TEST_F(PipeRun, ATooltipConvertsItsContentAndLeavesNoEvaluationBehind) {
    RunOnNet f;
    // The dollar sign in the content becomes the diameter sign.
    EXPECT_EQ(f.run->tooltip(L"Труба $ 200", 0.5), CString(L"Труба Ø 200"));
    // The layout data is static and thus shared by every label. Pointers left in it after the
    // tooltip is made would later refer to a label or network that may be gone.
    const TqDbNetworkLabel::LayoutData& data = TqDbNetworkLabel::layout_data;
    EXPECT_EQ(data.label, nullptr);
    EXPECT_EQ(data.net, nullptr);
    EXPECT_EQ(data.upperParam, 0.0);
    TqDbNetworkLabel label(TqDbNetworkLabel::kSegment, ZcDbObjectId(), 1.5, ZcDbObjectId());
    EXPECT_EQ(label.type(), TqDbNetworkLabel::kSegment);
    EXPECT_EQ(label.placement().param(), 1.5);
    EXPECT_TRUE(label.otherNetId().isNull());
    EXPECT_EQ(TqDbNetworkLabel().type(), TqDbNetworkLabel::kNoType);
}

TEST_F(PipeRun, CasingsAreOwnedUntilTakenOut) {
    RunOnNet f;
    auto* first = new TqDbCase();
    auto* second = new TqDbCase();
    // From here the run owns the casing and is its owner segment, until removeCase hands it back.
    f.run->addCase(first);
    f.run->addCase(second);
    EXPECT_EQ(first->ownerSegment(), f.run);
    // With two casings held, index 2 is one past the end. Both bad indexes give null, and
    // removeCase below ignores its 5.
    EXPECT_EQ(f.run->getCase(2), nullptr);
    EXPECT_EQ(f.run->getCase(-1), nullptr);
    f.run->removeCase(5);
    // Taking out the first moves the second down to index 0.
    f.run->removeCase(0);
    ASSERT_EQ(f.run->numberCases(), 1);
    EXPECT_EQ(f.run->getCase(0), second);
    delete first;  // taken out: the caller's
}

TEST_F(PipeRun, TheStreamHasItsItemsInOrderAndReadsBackEqual) {
    RunOnNet f;
    f.run->setPipeGost(L"ГОСТ 10704");
    f.run->setPipeTag3(L"t3");
    f.run->setFoundationWidth(0.4);
    f.run->setInChannel(1);
    f.run->setPipeCount(3);
    f.run->setWater(2.5);
    ZcDbRecordingFiler recording;
    ASSERT_EQ(f.run->dwgOutFields(&recording), Zcad::eOk);
    // This order is the file layout. Moving, adding or retyping an item makes runs already filed
    // under the same version unreadable, so a change here needs a new version number and a reader
    // for the old one.
    const std::vector<RunTag> expected = {
        RunTag::kInt16, RunTag::kDouble, RunTag::kDouble, RunTag::kString, RunTag::kString,
        RunTag::kString, RunTag::kString, RunTag::kString, RunTag::kString, RunTag::kString,
        RunTag::kString, RunTag::kString, RunTag::kBool, RunTag::kString, RunTag::kDouble,
        RunTag::kBool,
        // the channel: version, id, width, height, thickness
        RunTag::kInt16, RunTag::kInt32, RunTag::kDouble, RunTag::kDouble, RunTag::kDouble,
        RunTag::kInt32, RunTag::kInt32, RunTag::kDouble, RunTag::kDouble, RunTag::kDouble,
        RunTag::kDouble, RunTag::kString, RunTag::kString, RunTag::kDouble, RunTag::kInt16};
    // ASSERT, because the loop indexes the recorded items by the expected size.
    ASSERT_EQ(recording.items().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(recording.items()[i].tag, expected[i]) << i;

    // Added only after the recording, so the list above ends with a casing count of zero and no
    // casing items after it.
    auto* casing = new TqDbCase();
    casing->setId(9);
    casing->setDiameterInner(0.3);
    casing->setWallWidth(0.01);
    f.run->addCase(casing);
    ZcDbDwgFiler stream;
    ASSERT_EQ(f.run->dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    // Read into a run of another network, which shows that a casing read from a stream gets the
    // reading run as its owner.
    TqDbNet other;
    nttest::buildNet(other, {{0, 0}, {1, 0}});
    TqDbSegmentInfo* back = other.segmentInfo(0);
    ASSERT_EQ(back->dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back->typePipe(), CString(L"Сталь"));
    EXPECT_EQ(back->pipeGost(), CString(L"ГОСТ 10704"));
    EXPECT_EQ(back->pipeTag3(), CString(L"t3"));
    EXPECT_EQ(back->pipeDiam(), 0.2);
    EXPECT_EQ(back->wallWidth(), 0.01);
    EXPECT_EQ(back->zInStartOfSegment(), 100.0);
    EXPECT_EQ(back->zInEndOfSegment(), 99.0);
    EXPECT_EQ(back->foundationWidth(), 0.4);
    EXPECT_EQ(back->isInChannel(), 1);
    EXPECT_EQ(back->pipeCount(), 3);
    EXPECT_EQ(back->water(), 2.5);
    ASSERT_EQ(back->numberCases(), 1);
    EXPECT_EQ(back->getCase(0)->id(), 9u);
    // The outer diameter is derived: 0.3 plus two walls of 0.01.
    EXPECT_NEAR(back->getCase(0)->diameterOuter(), 0.32, 1e-12);
    EXPECT_EQ(back->getCase(0)->ownerSegment(), back);
}

TEST_F(PipeRun, ANetworkStreamBelowVersionSixHoldsTheVersionZeroLayout) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {1, 0}});
    // The run's own stream has no version number in this layout, so the version of the surrounding
    // network stream decides how it is read. It must be set before dwgInFields is called.
    TqNtNetAccess::setStreamVersion(net, 5);
    ZcDbDwgFiler stream;
    stream.writeDouble(0.25);   // diameter
    stream.writeDouble(12.0);   // start
    stream.writeDouble(11.0);   // end
    stream.writeDouble(0.004);  // slope
    stream.writeString(L"ПЭ");
    stream.writeString(L"Напорная");
    stream.writeDouble(3.0);   // further value
    stream.writeInt32(12345);  // what the network stream goes on with
    stream.rewind();
    TqDbSegmentInfo* run = net.segmentInfo(0);
    ASSERT_EQ(run->dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(run->versionTqDbSegmentInfo(), 0);
    EXPECT_EQ(run->pipeDiam(), 0.25);
    EXPECT_EQ(run->zInStartOfSegment(), 12.0);
    EXPECT_EQ(run->materialPipe(), CString(L"ПЭ"));
    EXPECT_EQ(run->water(), 3.0);
    EXPECT_EQ(run->numberCases(), 0);
    // The run has to stop exactly after its seven values. One item too many or too few and the
    // network's next number would not come back as 12345.
    std::int32_t next = 0;
    ASSERT_EQ(stream.readInt32(&next), Zcad::eOk);
    EXPECT_EQ(next, 12345);
}

TEST_F(PipeRun, OlderLayoutsReadTheirCountsAsTheyWereFiled) {
    TqDbNet net;
    nttest::buildNet(net, {{0, 0}, {1, 0}});
    ZcDbDwgFiler stream;
    // Version 3 opens with its own number and goes straight to the foundation; the texts that the
    // present layout files before it are absent.
    stream.writeInt16(3);
    stream.writeBoolean(true);  // natural foundation
    stream.writeString(L"Песок");
    stream.writeDouble(0.6);
    stream.writeBoolean(true);  // in channel
    stream.writeInt16(1);       // channel
    stream.writeInt32(4);
    stream.writeDouble(1.2);
    stream.writeDouble(1.1);
    stream.writeDouble(0.1);
    // The present layout files both counts as 32-bit integers. Here each is a single bit, so true
    // reads as one pipe and false as no cable.
    stream.writeBool(true);   // pipe count as one bit
    stream.writeBool(false);  // cable count as one bit
    for (double v : {0.2, 5.0, 4.0, 0.01}) stream.writeDouble(v);
    stream.writeString(L"");
    stream.writeString(L"Сталь");
    stream.writeDouble(-1.0);
    stream.writeInt16(0);  // no casings
    stream.rewind();
    TqDbSegmentInfo* run = net.segmentInfo(0);
    ASSERT_EQ(run->dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(run->versionTqDbSegmentInfo(), 3);
    EXPECT_TRUE(run->isFoundationNatural());
    EXPECT_EQ(run->foundationName(), CString(L"Песок"));
    EXPECT_EQ(run->getChannel()->id(), 4u);
    EXPECT_EQ(run->getChannel()->width(), 1.2);
    EXPECT_EQ(run->pipeCount(), 1);
    EXPECT_EQ(run->cableCount(), 0);
    EXPECT_EQ(run->pipeDiam(), 0.2);
    // Nothing may be left over: an item skipped or read with the wrong size would leave bytes
    // behind or make the read fail.
    EXPECT_EQ(stream.bytesLeft(), 0u);
}

TEST_F(PipeRun, ANewerVersionOrAnImpossibleCasingCountFailsAndKeepsWhatIsHeld) {
    RunOnNet f;
    {
        ZcDbDwgFiler stream;
        // One above the present version 5. The refusal comes before any field is changed, so the
        // diameter is still 0.2.
        stream.writeInt16(6);
        stream.rewind();
        EXPECT_EQ(f.run->dwgInFields(&stream), Zcad::eMakeMeProxy);
        EXPECT_EQ(f.run->pipeDiam(), 0.2);
    }
    // Owned by the run once added. The pointer is kept to check at the end that the very same
    // casing is still held, not an equal one.
    auto* kept = new TqDbCase();
    kept->setId(3);
    f.run->addCase(kept);
    // Version 1 (items 20 to 28) whose casing count claims 2000 casings the
    // stream does not hold.
    ZcDbDwgFiler stream;
    stream.writeInt16(1);
    for (double v : {0.2, 5.0, 4.0, 0.01}) stream.writeDouble(v);
    stream.writeString(L"");
    stream.writeString(L"Сталь");
    stream.writeDouble(-1.0);
    stream.writeInt16(2000);
    // One whole casing follows the count, so the read fails midway, after a casing has already
    // been read. This one is only written to the stream and never added to the run, which
    // therefore does not own it.
    TqDbCase one;
    one.setOwnerSegment(f.run);
    one.dwgOutFields(&stream);
    stream.rewind();
    EXPECT_NE(f.run->dwgInFields(&stream), Zcad::eOk);
    // The failed read leaves the list of casings as it was: neither emptied nor joined by the
    // casing that was read.
    ASSERT_EQ(f.run->numberCases(), 1);
    EXPECT_EQ(f.run->getCase(0), kept);
}

}  // namespace
