// The trench: numbering of runs and pits, creation, lookups, removals,
// reordering, the shortfall table and the round trip of its record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "tqnttesting.h"

namespace {

using TrenchTest = nttest::NetworkDrawing;

// Lists the numbers in list order. A number stays with its run when the run changes place, so one
// comparison shows both which runs are left and how they are ordered.
std::vector<int> trenchRunNumbers(const TqDbNetTrench& trench) {
    std::vector<int> numbers;
    for (int i = 0; i < trench.segmentNumber(); ++i)
        numbers.push_back(trench.segmentAt(i)->number());
    return numbers;
}

std::vector<int> trenchPitNumbers(const TqDbNetTrench& trench) {
    std::vector<int> numbers;
    for (int i = 0; i < trench.ditchNumber(); ++i) numbers.push_back(trench.ditchAt(i)->number());
    return numbers;
}

ZcArray<int> trenchNumbers(std::initializer_list<int> values) {
    ZcArray<int> numbers;
    for (int v : values) numbers.append(v);
    return numbers;
}

TEST_F(TrenchTest, ANewTrenchIsEmptyAndNumbersEachListFromZero) {
    TqDbNetTrench trench;
    EXPECT_EQ(trench.segmentNumber(), 0);
    EXPECT_EQ(trench.ditchNumber(), 0);
    EXPECT_TRUE(trench.needToUpdate());
    EXPECT_FALSE(trench.isDrawOnPlot());
    // The last number starts at -1 because a new element takes the last number plus one, which
    // makes the first one 0. Runs and pits count separately.
    EXPECT_EQ(trench.lastSegmentNumber(), -1);
    EXPECT_EQ(trench.lastDitchNumber(), -1);
    EXPECT_EQ(trench.createNewSegment()->number(), 0);
    EXPECT_EQ(trench.createNewDitch()->number(), 0);
    EXPECT_EQ(trench.segmentAt(0)->ownerDbObject(), &trench);
    EXPECT_EQ(trench.ditchAt(0)->ownerDbObject(), &trench);
    EXPECT_EQ(trench.segmentAt(1), nullptr);
    EXPECT_EQ(trench.segmentAt(-1), nullptr);
    EXPECT_EQ(trench.ditchByNumber(5), nullptr);
}

TEST_F(TrenchTest, NumbersAreNeverGivenTwiceUntilTheTrenchIsCleared) {
    TqDbNetTrench trench;
    for (int i = 0; i < 3; ++i) trench.createNewSegment();
    // A new trench already has the flag up, so it is lowered here; otherwise the check after the
    // removal would pass even if the removal did not raise it.
    trench.setNeedToUpdate(false);
    trench.removeSegmentByNumber(1);
    EXPECT_TRUE(trench.needToUpdate());
    // Runs 0, 1 and 2 were made and 1 was removed. The next number follows the last one given, 2,
    // and not the count or the gap, so it is 3 and sits at index 2.
    EXPECT_EQ(trench.createNewSegment()->number(), 3);
    EXPECT_EQ(trench.segmentIndexByNumber(3), 2);
    EXPECT_EQ(trench.segmentIndexByNumber(1), -1);
    EXPECT_EQ(trenchRunNumbers(trench), (std::vector<int>{0, 2, 3}));

    trench.createNewDitch();
    trench.createNewDitch();
    trench.setDrawOnPlot(true);
    trench.setHighlightMark(4, 1);
    // Lowered again so that the check after clearAll shows that clearing does not raise the flag.
    // Clearing does reset both counters, so the next pit and the next run are numbered 0 again.
    trench.setNeedToUpdate(false);
    trench.clearAll();
    EXPECT_EQ(trench.segmentNumber(), 0);
    EXPECT_EQ(trench.ditchNumber(), 0);
    // Flags and marks stay.
    EXPECT_FALSE(trench.needToUpdate());
    EXPECT_TRUE(trench.isDrawOnPlot());
    EXPECT_EQ(trench.highlightMarks().size(), 1u);
    EXPECT_EQ(trench.createNewDitch()->number(), 0);
    EXPECT_EQ(trench.createNewSegment()->number(), 0);
}

TEST_F(TrenchTest, RemovalsByIndexNumberAndPointerAndMissesChangeNothing) {
    TqDbNetTrench trench;
    for (int i = 0; i < 4; ++i) trench.createNewDitch();
    trench.setNeedToUpdate(false);
    trench.removeDitchAt(7);
    trench.removeDitchByNumber(9);
    TqDbNetTrench other;
    // The foreign pit has number 0, and so has a pit of this trench. Removal by pointer must
    // therefore match the object itself and not its number, or pit 0 would be lost here.
    TqRsNetTrenchDitch* foreign = other.createNewDitch();
    trench.removeDitch(foreign);
    EXPECT_FALSE(trench.needToUpdate());
    EXPECT_EQ(trenchPitNumbers(trench), (std::vector<int>{0, 1, 2, 3}));
    trench.removeDitchAt(0);
    // Number 2 stands at index 1 by now, since index 0 was just removed. The pointer is looked up
    // by number, so the earlier shift does not matter, and pits 1 and 3 remain.
    trench.removeDitch(trench.ditchByNumber(2));
    EXPECT_EQ(trenchPitNumbers(trench), (std::vector<int>{1, 3}));
    EXPECT_TRUE(trench.needToUpdate());
    EXPECT_EQ(other.ditchNumber(), 1);
}

TEST_F(TrenchTest, ACopiedRunGoesAfterItsSourceOrAtTheEnd) {
    TqDbNetTrench trench;
    // The lengths 10, 20 and 30 tell the runs apart, so the length of 20 found on the copy proves
    // that its data came from the run at index 1.
    for (int i = 0; i < 3; ++i) trench.createNewSegment()->setLength(10.0 * (i + 1));
    // A second argument of 1 places the copy right after its source, and 0 places it at the end.
    // The copy takes a new number of its own, 3, so the order becomes 0, 1, 3, 2.
    TqRsNetTrenchSegment* copy = trench.createNewSegment(trench.segmentAt(1), 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->number(), 3);
    EXPECT_EQ(copy->ownerDbObject(), &trench);
    EXPECT_DOUBLE_EQ(copy->length(), 20.0);
    EXPECT_EQ(trenchRunNumbers(trench), (std::vector<int>{0, 1, 3, 2}));
    trench.createNewSegment(trench.segmentAt(3), 1);
    EXPECT_EQ(trenchRunNumbers(trench), (std::vector<int>{0, 1, 3, 2, 4}));
    trench.createNewSegment(trench.segmentAt(0), 0);
    EXPECT_EQ(trenchRunNumbers(trench), (std::vector<int>{0, 1, 3, 2, 4, 5}));

    TqDbNetTrench other;
    TqRsNetTrenchSegment* foreign = other.createNewSegment();
    // A source that is not in this trench, or is null, gives nullptr. The refused calls also use
    // up no number: six runs remain and the last number is still 5.
    EXPECT_EQ(trench.createNewSegment(foreign, 1), nullptr);
    EXPECT_EQ(trench.createNewSegment(nullptr, 1), nullptr);
    EXPECT_EQ(trench.segmentNumber(), 6);
    EXPECT_EQ(trench.lastSegmentNumber(), 5);
}

// One move to try on four elements numbered 0 to 3: the direction, the numbers passed to the move,
// and the numbers expected afterwards in list order. The named values are element numbers, not
// positions.
struct TrenchMoveCase {
    bool up;
    std::vector<int> named;
    std::vector<int> expected;
};

// Moving 1 and 2 up lets both pass 0, giving 1, 2, 0, 3. Moving 0 and 1 up changes nothing,
// because 0 is at the top and holds 1 behind it. Naming 2 twice moves it one place, unknown
// numbers such as 7 are ignored, and the order of naming does not matter: 3 and 1 give 1, 0, 3, 2.
TEST_F(TrenchTest, MovesRunsAndPitsOnePlaceKeepingBlocksAtTheEnds) {
    // Numbers 0..3 stand for a, b, c, d.
    const TrenchMoveCase cases[] = {
        {true, {1, 2}, {1, 2, 0, 3}},  {true, {0, 1}, {0, 1, 2, 3}},
        {true, {2, 2}, {0, 2, 1, 3}},  {true, {0, 2, 7}, {0, 2, 1, 3}},
        {true, {3, 1}, {1, 0, 3, 2}},  {false, {3}, {0, 1, 2, 3}},
        {false, {2, 3}, {0, 1, 2, 3}}, {false, {1, 2}, {0, 3, 1, 2}},
        {false, {0, 9}, {1, 0, 2, 3}},
    };
    for (const TrenchMoveCase& c : cases) {
        TqDbNetTrench trench;
        for (int i = 0; i < 4; ++i) {
            trench.createNewSegment();
            trench.createNewDitch();
        }
        // Lowered before the moves so that the last check of the loop can show that reordering
        // alone does not ask for the drawing parts to be recomputed.
        trench.setNeedToUpdate(false);
        ZcArray<int> numbers;
        for (int n : c.named) numbers.append(n);
        if (c.up) {
            trench.moveSegmentsUp(numbers);
            trench.moveDitchesUp(numbers);
        } else {
            trench.moveSegmentsDown(numbers);
            trench.moveDitchesDown(numbers);
        }
        EXPECT_EQ(trenchRunNumbers(trench), c.expected) << c.up << " " << c.named.size();
        EXPECT_EQ(trenchPitNumbers(trench), c.expected) << c.up << " " << c.named.size();
        EXPECT_FALSE(trench.needToUpdate());
    }
}

// Bounds belong to their range: for the backhoe 0.25 and 0.4 both give 0.05, 0.5 gives 0.1, and
// 5.0 still gives 0.2 while 5.01 is past the table and gives 0. A bucket type without an entry for
// a volume, such as the dragline at 0.45, also gives 0.
TEST_F(TrenchTest, ShortfallByBucketFollowsTheTableWithInclusiveRanges) {
    struct {
        TqDbNetTrench::BucketType type;
        double volume;
        double shortfall;
    } const cases[] = {
        {TqDbNetTrench::kBucketBackhoe, 0.3, 0.05},  {TqDbNetTrench::kBucketShovel, 2.0, 0},
        {TqDbNetTrench::kBucketDragline, 4.0, 0.3},  {TqDbNetTrench::kBucketDragline, 0.45, 0},
        {TqDbNetTrench::kBucketBackhoe, 0.4, 0.05},  {TqDbNetTrench::kBucketBackhoe, 0.5, 0.1},
        {TqDbNetTrench::kBucketBackhoe, 0.25, 0.05}, {TqDbNetTrench::kBucketBackhoe, 5.0, 0.2},
        {TqDbNetTrench::kBucketBackhoe, 5.01, 0},    {TqDbNetTrench::kBucketNone, 0.3, 0},
        {TqDbNetTrench::kBucketNone, 4.0, 0},        {TqDbNetTrench::kBucketDragline, 1.0, 0.25},
        {TqDbNetTrench::kBucketShovel, 0.6, 0.15},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TqDbNetTrench::shortageByBucketParams(c.type, c.volume), c.shortfall)
            << c.type << " " << c.volume;
    // NaN compares false with any bound, so it fits no range and must end up as the other kind.
    EXPECT_EQ(TqDbNetTrench::bucketVolumeTypeOf(std::nan("")), TqDbNetTrench::kBucketVolumeOther);
    // This overload takes the volume range directly. A range of -1 yields 0 even for the backhoe,
    // which has shortfalls for ordinary volumes.
    EXPECT_DOUBLE_EQ(
        TqDbNetTrench::shortageByBucketParams(TqDbNetTrench::kBucketBackhoe,
                                              static_cast<TqDbNetTrench::BucketVolumeType>(-1)),
        0);
    EXPECT_DOUBLE_EQ(TqDbNetTrench::shortageByBucketParams(TqDbNetTrench::kBucketDragline,
                                                           TqDbNetTrench::kBucketVolume15To25),
                     0.3);
}

TEST_F(TrenchTest, AFiledTrenchReadsBackWithItsOrderNumbersFlagsAndMarks) {
    TqDbNetTrench trench;
    // The runs get lengths 0, 1.5, 3 and 4.5. Removing 0 and moving 3 up leaves 1, 3, 2, so
    // numbers, positions and count all disagree. A reader that renumbered the runs would fail, and
    // index 1 must come back with 4.5.
    for (int i = 0; i < 4; ++i) trench.createNewSegment()->setLength(1.5 * i);
    trench.removeSegmentByNumber(0);
    trench.moveSegmentsUp(trenchNumbers({3}));
    TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams* pipe = trench.segmentAt(0)->addParams();
    pipe->setPipeDiameter(0.3);
    pipe->setNetName(L"К1");
    for (int i = 0; i < 3; ++i) trench.createNewDitch()->setShaftMark(i == 1 ? L"КЦ-1" : L"");
    trench.moveDitchesDown(trenchNumbers({0}));
    // Both flags are set to the opposite of what a new trench has, so the values found after
    // reading must have come from the record.
    trench.setNeedToUpdate(false);
    trench.setDrawOnPlot(true);
    trench.setHighlightMark(2, 1);
    trench.setHighlightMark(-7, 0);

    ZcDbDwgFiler filer;
    ASSERT_EQ(trench.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbNetTrench read;
    // The target owns a pit beforehand, which must be replaced and not kept: the pits read back
    // are exactly 1, 0, 2.
    read.createNewDitch();
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(trenchRunNumbers(read), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(trenchPitNumbers(read), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(read.lastSegmentNumber(), 3);
    EXPECT_EQ(read.lastDitchNumber(), 2);
    EXPECT_FALSE(read.needToUpdate());
    EXPECT_TRUE(read.isDrawOnPlot());
    EXPECT_EQ(read.highlightMarks(), trench.highlightMarks());
    EXPECT_DOUBLE_EQ(read.segmentAt(1)->length(), 4.5);
    ASSERT_EQ(read.segmentAt(0)->numberPipes(), 1);
    EXPECT_EQ(read.segmentAt(0)->netName(0), CString(L"К1"));
    EXPECT_EQ(read.ditchAt(0)->shaftMark(), CString(L"КЦ-1"));
    EXPECT_EQ(read.segmentAt(0)->ownerDbObject(), &read);
    EXPECT_EQ(read.ditchAt(2)->ownerDbObject(), &read);
    // The next numbers follow the filed last numbers.
    EXPECT_EQ(read.createNewSegment()->number(), 4);
    EXPECT_EQ(read.createNewDitch()->number(), 3);
}

TEST_F(TrenchTest, NewerVersionsAndDamagedRecordsLeaveTheTrenchAsItWas) {
    TqDbNetTrench source;
    source.createNewSegment();
    source.createNewDitch();
    ZcDbDwgFiler good;
    ASSERT_EQ(source.dwgOutFields(&good), Zcad::eOk);
    const std::vector<std::uint8_t> bytes = good.bytes();

    // The version word follows the entity's own fields.
    ZcDbDwgFiler base;
    // The qualified call writes just the base class part. Its size is therefore the offset at
    // which the trench's own fields begin, whatever the base class stores.
    ASSERT_EQ(source.TqDbEntity::dwgOutFields(&base), Zcad::eOk);
    const std::size_t versionAt = base.bytes().size();

    // Items are tagged: a tag byte, then the value (little-endian).
    const std::size_t versionValue = versionAt + 1;
    // The version takes a tag byte and four value bytes, then comes the tag of the run count, so
    // the count's value starts 1 + 4 + 1 = 6 bytes on. A field added between the two would move
    // this offset.
    const std::size_t runCountValue = versionAt + 6;
    auto readInto = [](TqDbNetTrench& target, const std::vector<std::uint8_t>& data) {
        ZcDbDwgFiler filer;
        filer.appendRaw(data.data(), data.size());
        filer.rewind();
        return target.dwgInFields(&filer);
    };
    // Gives the target two runs and one pit. The source has one of each, so a run count of 2 after
    // a read means that the target was left alone.
    auto fresh = [](TqDbNetTrench& t) {
        t.createNewSegment();
        t.createNewSegment();
        t.createNewDitch();
    };
    auto setInt32 = [](std::vector<std::uint8_t>& data, std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };

    std::vector<std::uint8_t> newer = bytes;
    setInt32(newer, versionValue, 2);
    TqDbNetTrench a;
    fresh(a);
    EXPECT_EQ(readInto(a, newer), Zcad::eMakeMeProxy);
    EXPECT_EQ(a.segmentNumber(), 2);

    std::vector<std::uint8_t> older = bytes;
    // Version 0 is accepted with eOk but nothing is taken from it, so the target keeps its runs
    // and pits. Version 2, above, is refused with eMakeMeProxy and also changes nothing.
    setInt32(older, versionValue, 0);
    TqDbNetTrench b;
    fresh(b);
    EXPECT_EQ(readInto(b, older), Zcad::eOk);
    EXPECT_EQ(b.segmentNumber(), 2);
    EXPECT_EQ(b.ditchNumber(), 1);

    // A run count far beyond the bytes left.
    std::vector<std::uint8_t> huge = bytes;
    // This asks for 268,435,455 runs from a record holding one. The read must fail, and the target
    // must still have its two runs.
    setInt32(huge, runCountValue, 0x0fffffff);
    TqDbNetTrench c;
    fresh(c);
    EXPECT_NE(readInto(c, huge), Zcad::eOk);
    EXPECT_EQ(c.segmentNumber(), 2);

    // A negative run count reads as none.
    TqDbNetTrench noRuns;
    // This record has no runs, so its run count is 0 and the pits follow at once. Turning that
    // count into 0xffffffff, which is -1 when signed, leaves the rest aligned, and the pit with
    // its mark must still be read.
    noRuns.createNewDitch()->setShaftMark(L"К-7");
    ZcDbDwgFiler noRunsFiler;
    ASSERT_EQ(noRuns.dwgOutFields(&noRunsFiler), Zcad::eOk);
    std::vector<std::uint8_t> negative = noRunsFiler.bytes();
    setInt32(negative, runCountValue, 0xffffffff);
    TqDbNetTrench d;
    fresh(d);
    EXPECT_EQ(readInto(d, negative), Zcad::eOk);
    EXPECT_EQ(d.segmentNumber(), 0);
    ASSERT_EQ(d.ditchNumber(), 1);
    EXPECT_EQ(d.ditchAt(0)->shaftMark(), CString(L"К-7"));

    // Cut short anywhere: an error, and nothing lost.
    for (std::size_t cut = versionAt + 4; cut < bytes.size(); cut += 7) {
        TqDbNetTrench e;
        fresh(e);
        EXPECT_NE(readInto(e, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut)),
                  Zcad::eOk)
            << cut;
        EXPECT_EQ(e.segmentNumber(), 2) << cut;
        EXPECT_EQ(e.ditchNumber(), 1) << cut;
    }
}

TEST_F(TrenchTest, CalculateComputesThePitsAndSetsTheUpdateFlag) {
    TqDbNetTrench trench;
    TqRsNetTrenchDitch* pit = nttest::addRectangularPit(trench);
    // Lowered so that the check sees calculate raise it. The raised flag is what lets a later
    // updateDrawingEntities rebuild the visible parts from the new contours.
    trench.setNeedToUpdate(false);
    trench.calculate();
    EXPECT_TRUE(trench.needToUpdate());
    EXPECT_DOUBLE_EQ(pit->upArea(), 12.0);
}

TEST_F(TrenchTest, TheClassIsRegisteredWithItsIdentifier) {
    TqDbNetTrench trench;
    EXPECT_EQ(TqDbNetTrench::cast(&trench), &trench);
    EXPECT_EQ(TqDbNetTrench::cast(nullptr), nullptr);
    EXPECT_TRUE(trench.isKindOf(TqDbEntity::desc()));
    CLSID id{};
    ASSERT_EQ(trench.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0x11511B81u);
    EXPECT_EQ(id.Data2, 0x38FE);
    EXPECT_EQ(id.Data3, 0x4D7C);
    // The last eight bytes of a CLSID are a plain byte array and are compared in order, unlike the
    // three integer parts above them.
    const unsigned char tail[8] = {0x92, 0x31, 0x2A, 0xDE, 0x7C, 0xC0, 0xF7, 0xFB};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(id.Data4[i], tail[i]) << i;
}

}  // namespace
