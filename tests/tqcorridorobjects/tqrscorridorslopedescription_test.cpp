/*
 * Checks the record that describes one slope of a corridor: its default values, its two code
 * lists, its name, its interval list, and its copying and filing. The first test works on a free
 * record; the others open a corridor from the fixture and create records inside it, because unique
 * names and interval lists depend on the corridor the record is bound to. Two helpers carry the
 * filing tests: one fills a record with telling values, the other compares two records field by
 * field. The last test feeds hand-written damaged data to a filled record and expects it to stay
 * as it was.
 */
#include "tqcorridorobjects/tqrscorridorslopedescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using tqcrtest::LoadedCorridor;
using tqcrtest::numbersOf;
using tqcrtest::switchesOf;

// A straight alignment from (0, 0) to (100, 0) and its corridor, cut into
// the intervals [0, 40] and [40, 100].
struct Slopes : LoadedCorridor {
    ZcDbObjectId alignmentId, corridorId;
    // Interval numbers, not positions: addInterval and the calls ending in AtNumber take these,
    // while removeIntervalAt takes an index. SetUp hands both to the helper that cuts the
    // corridor, early standing for [0, 40] and late for [40, 100].
    int early = 0, late = 0;

    // The alignment has to come before the corridor, which is built on its id.
    void SetUp() override {
        LoadedCorridor::SetUp();
        alignmentId = tqcrtest::addStraightAlignment(db(), 100).alignmentId;
        corridorId = tqcrtest::addCorridorCutAt40(db(), alignmentId, early, late);
    }
    // Opens the corridor for writing. The tests keep the result in a local variable for their
    // whole length, since the record references they use are obtained through it.
    ZcDbObjectPointer<TqDbCorridorData> corridor() {
        return ZcDbObjectPointer<TqDbCorridorData>(corridorId, ZcDb::kForWrite);
    }
};

// Reads the list through its count and index accessors, so order and empty entries show up in the
// comparison. The texts become std::wstring so that whole lists can be compared at once.
std::vector<std::wstring> minCodesOf(const TqRsCorridorSlopeDescription& d) {
    std::vector<std::wstring> out;
    for (int i = 0; i < d.numSlopeCodesMin(); ++i) out.push_back(d.slopeCodeMinAt(i).str());
    return out;
}

// The Max twin of minCodesOf; reading the lists separately lets a test show that a change to one
// leaves the other alone.
std::vector<std::wstring> maxCodesOf(const TqRsCorridorSlopeDescription& d) {
    std::vector<std::wstring> out;
    for (int i = 0; i < d.numSlopeCodesMax(); ++i) out.push_back(d.slopeCodeMaxAt(i).str());
    return out;
}

// Every field of two records alike.
void expectSameSlope(const TqRsCorridorSlopeDescription& a, const TqRsCorridorSlopeDescription& b) {
    EXPECT_EQ(b.name(), a.name());
    EXPECT_EQ(b.description(), a.description());
    // This compares the pointers, so a record read from a filer matches only if it was constructed
    // on the same corridor.
    EXPECT_EQ(b.corridorData(), a.corridorData());
    EXPECT_EQ(numbersOf(b), numbersOf(a));
    EXPECT_EQ(switchesOf(b), switchesOf(a));
    EXPECT_EQ(b.directionType(), a.directionType());
    EXPECT_EQ(b.priorityLink(), a.priorityLink());
    EXPECT_EQ(b.styleId(), a.styleId());
    EXPECT_EQ(b.autoUpdate(), a.autoUpdate());
    EXPECT_EQ(minCodesOf(b), minCodesOf(a));
    EXPECT_EQ(b.slopeDirectionTypeMin(), a.slopeDirectionTypeMin());
    EXPECT_EQ(b.slopeCalculateDirectionMin(), a.slopeCalculateDirectionMin());
    EXPECT_EQ(b.slopeLineNumberMin(), a.slopeLineNumberMin());
    EXPECT_EQ(maxCodesOf(b), maxCodesOf(a));
    EXPECT_EQ(b.slopeDirectionTypeMax(), a.slopeDirectionTypeMax());
    EXPECT_EQ(b.slopeCalculateDirectionMax(), a.slopeCalculateDirectionMax());
    EXPECT_EQ(b.slopeLineNumberMax(), a.slopeLineNumberMax());
}

// A record with every field away from its default.
void fillSlope(TqRsCorridorSlopeDescription& d, int first, int second, const ZcDbObjectId& style) {
    d.setName(L"Откос");
    d.setDescription(L"левый");
    // Added against station order and with different switches. The callers pass early as first and
    // late as second and expect early, late back, so both the sorting and the pairing of switch
    // and number are put to use. The record must belong to a corridor that knows both numbers, or
    // nothing is added.
    d.addInterval(second, true);
    d.addInterval(first, false);
    d.setDirectionType(1);
    d.setPriorityLink(4);
    d.setStyleId(style);
    d.setAutoUpdate(false);
    d.appendSlopeCodeMin(L"Бровка");
    // An empty code is an entry like any other: the Min list now counts two.
    d.appendSlopeCodeMin(L"");
    // The three Min values 2, 3, 5 differ from the defaults 0, 2, 0 and from the Max values 1, 0,
    // 6, so a lost field or a Min and Max mix-up would show in the comparison.
    d.setSlopeDirectionTypeMin(2);
    d.setSlopeCalculateDirectionMin(3);
    d.setSlopeLineNumberMin(5);
    d.appendSlopeCodeMax(L"Подошва");
    d.setSlopeDirectionTypeMax(1);
    d.setSlopeCalculateDirectionMax(0);
    d.setSlopeLineNumberMax(6);
}

TEST(TqRsCorridorSlopeDescription, DefaultsAndEdgeCodes) {
    TqRsCorridorSlopeDescription d;
    EXPECT_EQ(d.corridorData(), nullptr);
    EXPECT_TRUE(d.name().IsEmpty());
    EXPECT_TRUE(d.description().IsEmpty());
    EXPECT_TRUE(d.styleId().isNull());
    EXPECT_EQ(d.directionType(), 0);
    EXPECT_EQ(d.priorityLink(), 0);
    EXPECT_TRUE(d.autoUpdate());
    EXPECT_EQ(d.intervalCount(), 0);
    // Both edges: side 0, counted left to right, the first point.
    EXPECT_EQ(d.slopeDirectionTypeMin(), 0);
    EXPECT_EQ(d.slopeCalculateDirectionMin(), 2);
    EXPECT_EQ(d.slopeLineNumberMin(), 0);
    EXPECT_EQ(d.slopeDirectionTypeMax(), 0);
    EXPECT_EQ(d.slopeCalculateDirectionMax(), 2);
    EXPECT_EQ(d.slopeLineNumberMax(), 0);
    // Without corridor data a name is stored as given.
    d.setName(L"N");
    EXPECT_EQ(d.name(), CString(L"N"));

    // The Min and Max lists work alike and apart.
    struct Op {
        const char* what;
        // A plain function pointer, so the lambdas in the tables cannot capture anything and work
        // only on the record passed in.
        void (*apply)(TqRsCorridorSlopeDescription&);
        // The whole list after the step, not just what the step changed.
        std::vector<std::wstring> expected;
    };
    // The rows build on each other and cannot be reordered. Despite its name, setSlopeCodeMinAt
    // inserts and does not replace: with B in the list, A at index 0 gives A, B. Valid indexes run
    // from 0 to the count, so with two codes 3 and -1 are ignored while 2 appends C.
    const Op minOps[] = {
        {"append", [](TqRsCorridorSlopeDescription& s) { s.appendSlopeCodeMin(L"B"); }, {L"B"}},
        {"insert in front",
         [](TqRsCorridorSlopeDescription& s) { s.setSlopeCodeMinAt(0, L"A"); },
         {L"A", L"B"}},
        {"insert past the end",
         [](TqRsCorridorSlopeDescription& s) { s.setSlopeCodeMinAt(3, L"X"); },
         {L"A", L"B"}},
        {"insert before the start",
         [](TqRsCorridorSlopeDescription& s) { s.setSlopeCodeMinAt(-1, L"X"); },
         {L"A", L"B"}},
        {"insert at the count appends",
         [](TqRsCorridorSlopeDescription& s) { s.setSlopeCodeMinAt(2, L"C"); },
         {L"A", L"B", L"C"}},
        {"append a list",
         [](TqRsCorridorSlopeDescription& s) {
             s.appendSlopeCodeMin(tqcrtest::codes({L"D", L"E"}));
         },
         {L"A", L"B", L"C", L"D", L"E"}},
        {"remove in the middle",
         [](TqRsCorridorSlopeDescription& s) { s.removeSlopeCodeMinAt(1); },
         {L"A", L"C", L"D", L"E"}},
        {"remove outside",
         [](TqRsCorridorSlopeDescription& s) {
             // Four codes are left here, so 4 is the first index past the end. Removal stops at
             // count - 1, unlike insertion, which also accepts the count.
             s.removeSlopeCodeMinAt(4);
             s.removeSlopeCodeMinAt(-1);
         },
         {L"A", L"C", L"D", L"E"}},
        {"remove all", [](TqRsCorridorSlopeDescription& s) { s.removeAllSlopeCodesMin(); }, {}},
    };
    for (const Op& op : minOps) {
        SCOPED_TRACE(op.what);
        op.apply(d);
        EXPECT_EQ(minCodesOf(d), op.expected);
        // The Max list has not been touched yet, so it must stay empty after every Min step.
        EXPECT_TRUE(maxCodesOf(d).empty());
    }
    // Starts from two empty lists, as the last Min row removed all its codes; the check on the Min
    // list in the loop below relies on that.
    const Op maxOps[] = {
        {"append", [](TqRsCorridorSlopeDescription& s) { s.appendSlopeCodeMax(L"B"); }, {L"B"}},
        {"insert in front",
         [](TqRsCorridorSlopeDescription& s) { s.setSlopeCodeMaxAt(0, L"A"); },
         {L"A", L"B"}},
        {"insert past the end",
         [](TqRsCorridorSlopeDescription& s) { s.setSlopeCodeMaxAt(3, L"X"); },
         {L"A", L"B"}},
        {"append a list",
         [](TqRsCorridorSlopeDescription& s) { s.appendSlopeCodeMax(tqcrtest::codes({L"C"})); },
         {L"A", L"B", L"C"}},
        {"remove the first",
         [](TqRsCorridorSlopeDescription& s) { s.removeSlopeCodeMaxAt(0); },
         {L"B", L"C"}},
        {"remove all", [](TqRsCorridorSlopeDescription& s) { s.removeAllSlopeCodesMax(); }, {}},
    };
    for (const Op& op : maxOps) {
        SCOPED_TRACE(op.what);
        op.apply(d);
        EXPECT_EQ(maxCodesOf(d), op.expected);
        EXPECT_TRUE(minCodesOf(d).empty());
    }
    // Outside either list: an empty text.
    d.appendSlopeCodeMax(L"Z");
    // Max holds one code and Min none, so 1 is just past the end of Max, and all three indexes lie
    // outside both lists.
    for (int index : {-1, 1, 100}) {
        EXPECT_EQ(d.slopeCodeMaxAt(index), CString()) << index;
        EXPECT_EQ(d.slopeCodeMinAt(index), CString()) << index;
    }
    EXPECT_EQ(d.slopeCodeMaxAt(0), CString(L"Z"));
}

TEST_F(Slopes, NamesAreUniqueAmongTheCorridorsSlopes) {
    auto open = corridor();
    for (int i = 0; i < 3; ++i) open->createSlopeDescription();
    // Surface descriptions have names of their own.
    open->surfaceDescriptionAt(open->createSurfaceDescription()).setNameNoCheck(L"M");
    // The references are taken after the last create call, so they do not depend on whether
    // creating a record moves the earlier ones.
    TqRsCorridorSlopeDescription& a = open->slopeDescriptionAt(0);
    TqRsCorridorSlopeDescription& b = open->slopeDescriptionAt(1);
    TqRsCorridorSlopeDescription& c = open->slopeDescriptionAt(2);
    EXPECT_EQ(c.corridorData(), open.object());
    EXPECT_EQ(c.ownerDbObject(), open.object());
    a.setName(L"N");
    EXPECT_EQ(a.name(), CString(L"N"));
    // Nobody bears this name yet, so it is stored as given. It occupies the first suffix that a
    // second N would get.
    b.setName(L"N (1)");
    struct Case {
        const char* what;
        TqRsCorridorSlopeDescription* record;
        const wchar_t *given, *expected;
    };
    // The rows run in order on the same records, so c enters each row with the name from its
    // previous one. In the first row N and N (1) are both taken, which leads to N (2). In the last
    // row the taken name is N (1) itself, and the suffix is added to that full text: N (1) (1),
    // not N (2).
    const Case cases[] = {
        {"beside N and N (1)", &c, L"N", L"N (2)"},
        {"its own name: nothing, though another bears it", &b, L"N (1)", L"N (1)"},
        {"compared case-sensitively", &c, L"n", L"n"},
        {"a surface's name does not count", &c, L"M", L"M"},
        {"the suffix follows the name given", &c, L"N (1)", L"N (1) (1)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.record->setName(k.given);
        EXPECT_EQ(k.record->name(), CString(k.expected));
    }
    // Clashes are settled by changing only the record being named; the earlier bearers keep their
    // names.
    EXPECT_EQ(a.name(), CString(L"N"));
    EXPECT_EQ(b.name(), CString(L"N (1)"));
    // Removing one leaves the others bound; a bad index does nothing.
    open->removeSlopeDescription(5);
    open->removeSlopeDescription(-1);
    EXPECT_EQ(open->slopeDescriptionsCount(), 3);
    // The later records move down by one: b is now at index 0 and c at index 1. From here on the
    // test goes through the indexes and no longer uses a, b and c.
    open->removeSlopeDescription(0);
    ASSERT_EQ(open->slopeDescriptionsCount(), 2);
    EXPECT_EQ(open->slopeDescriptionAt(0).name(), CString(L"N (1)"));
    EXPECT_EQ(open->slopeDescriptionAt(1).corridorData(), open.object());
}

TEST_F(Slopes, IntervalsAreKeptInStationOrderAndOnlyKnownOnes) {
    auto open = corridor();
    TqRsCorridorSlopeDescription& d = open->slopeDescriptionAt(open->createSlopeDescription());
    d.addInterval(late, true);
    // Ending where the listed one starts: in front of it.
    d.addInterval(early, false);
    EXPECT_EQ(numbersOf(d), (std::vector<int>{early, late}));
    // The switches move along with their numbers: late was added first with true and now stands
    // second.
    EXPECT_EQ(switchesOf(d), (std::vector<bool>{false, true}));
    // Listed once, the switch kept; a number the corridor does not know is
    // not added.
    d.addInterval(early, true);
    d.addInterval(77, true);
    EXPECT_EQ(numbersOf(d), (std::vector<int>{early, late}));
    EXPECT_FALSE(d.isIntervalExists(77));
    // Still false from the first call, since adding a listed number again does not change its
    // switch. An unknown number also reads as false, so this result alone does not tell whether an
    // interval is listed.
    EXPECT_FALSE(d.useImplicitStationsAtNumber(early));
    EXPECT_FALSE(d.useImplicitStationsAtNumber(77));
    d.setUseImplicitStationsAtNumber(early, true);
    d.setUseImplicitStationsAtNumber(late, false);
    EXPECT_EQ(switchesOf(d), (std::vector<bool>{true, false}));
    // The list has two entries, so the number 99 and the indexes 2 and -1 match nothing and are
    // ignored.
    d.removeIntervalAtNumber(99);
    d.removeIntervalAt(2);
    d.removeIntervalAt(-1);
    EXPECT_EQ(numbersOf(d), (std::vector<int>{early, late}));
    // The corridor loses the early interval: it goes with its switch.
    open->removeIntervalAt(0);
    // Brings the record's list in line with the corridor by dropping numbers it no longer knows.
    // The remaining late keeps the false set above, although it moves from index 1 to index 0.
    d.updateIntervals();
    EXPECT_EQ(numbersOf(d), (std::vector<int>{late}));
    EXPECT_EQ(switchesOf(d), (std::vector<bool>{false}));
    d.removeIntervalAt(0);
    EXPECT_EQ(d.intervalCount(), 0);
    // Without corridor data nothing can be added.
    TqRsCorridorSlopeDescription loose;
    // The corridor does know this number, so the refusal comes from the record having no corridor
    // data.
    loose.addInterval(late, true);
    EXPECT_EQ(loose.intervalCount(), 0);
}

TEST_F(Slopes, CopiesAndFilingKeepEveryField) {
    auto open = corridor();
    TqRsCorridorSlopeDescription& d = open->slopeDescriptionAt(open->createSlopeDescription());
    fillSlope(d, early, late, alignmentId);
    // Stops here if the intervals were not taken, since the comparisons below would otherwise
    // agree on empty lists.
    ASSERT_EQ(numbersOf(d), (std::vector<int>{early, late}));

    TqRsCorridorSlopeDescription copied(d);
    expectSameSlope(d, copied);
    EXPECT_EQ(copied.ownerDbObject(), d.ownerDbObject());
    TqRsCorridorSlopeDescription assigned;
    // The target starts without corridor data, so the comparison also shows that assignment
    // carries the corridor over.
    assigned = d;
    expectSameSlope(d, assigned);

    ZcDbDwgFiler filer;
    ASSERT_EQ(d.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    // The filed fields hold no reference to the corridor, so the binding has to come from the
    // constructor.
    TqRsCorridorSlopeDescription back(open.object());
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // Reading must use up exactly what was written; a value left over would be taken for the start
    // of whatever is filed next.
    EXPECT_TRUE(filer.atEnd());
    expectSameSlope(d, back);

    // The layout: version 1 first, then the name; the switches after the
    // numbers.
    ZcDbRecordingFiler recording;
    // Each written value counts as one item, which makes 24 for the record filled above. The sum
    // changes with the number of intervals and codes in fillSlope as well as with the layout
    // itself.
    ASSERT_EQ(d.dwgOutFields(&recording), Zcad::eOk);
    // version, name, description, 1 + 2 numbers, 1 + 2 switches, side,
    // priority, style, update, 1 + 2 Min codes, 3 Min values, 1 + 1 Max
    // codes, 3 Max values.
    EXPECT_EQ(recording.items().size(), 3u + 3 + 3 + 4 + 3 + 3 + 2 + 3);
}

TEST_F(Slopes, ReadingRefusesNewerAndDamagedRecords) {
    auto open = corridor();
    TqRsCorridorSlopeDescription& d = open->slopeDescriptionAt(open->createSlopeDescription());
    fillSlope(d, early, late, alignmentId);
    struct Case {
        const char* what;
        // The version and counts as written to the filer; a count may promise more values than
        // follow it.
        std::uint32_t version, numbers, switches, minCodes;
        // When false, the data ends right after the number count if that is not zero, and
        // otherwise right after the Min code count.
        bool whole;
        Zcad::ErrorStatus expected;
    };
    // Each row has one thing wrong. The newer record is otherwise complete, so only its version
    // can cause the refusal, and the unequal one lists two numbers but one switch. The two counts
    // of 100000 have no data behind them, and the cut record ends where the three Min values
    // should follow.
    const Case cases[] = {
        {"newer", 2, 1, 1, 0, true, Zcad::eMakeMeProxy},
        {"unequal interval arrays", 1, 2, 1, 0, true, Zcad::eInvalidInput},
        {"number count past the end", 1, 100000, 0, 0, false, Zcad::eInvalidInput},
        {"code count past the end", 1, 0, 0, 100000, false, Zcad::eInvalidInput},
        {"cut after the Min code count", 1, 0, 0, 0, false, Zcad::eEndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbDwgFiler bad;
        bad.writeUInt32(c.version);
        // Differs from the name already in d, so a reader that stored fields before the whole
        // record was accepted would be caught below.
        bad.writeString(L"Другое");
        bad.writeString(L"");
        bad.writeUInt32(c.numbers);
        if (c.whole || c.numbers == 0) {
            for (std::uint32_t i = 0; i < c.numbers; ++i) bad.writeUInt32(i + 1);
            bad.writeUInt32(c.switches);
            for (std::uint32_t i = 0; i < c.switches; ++i) bad.writeUInt32(1);
            bad.writeInt32(0);
            bad.writeInt32(0);
            bad.writeHardPointerId(ZcDbHardPointerId());
            bad.writeBool(true);
            bad.writeUInt32(c.minCodes);
            if (c.whole) {
                for (int i = 0; i < 3; ++i) bad.writeInt32(0);
                bad.writeUInt32(0);
                for (int i = 0; i < 3; ++i) bad.writeInt32(0);
            }
        }
        bad.rewind();
        const Zcad::ErrorStatus es = d.dwgInFields(&bad);
        // For the cut record any error will do; the other rows require the exact status.
        if (c.expected == Zcad::eEndOfFile)
            EXPECT_NE(es, Zcad::eOk);
        else
            EXPECT_EQ(es, c.expected);
        // Nothing of the record changed.
        EXPECT_EQ(d.name(), CString(L"Откос"));
        // The same d serves all rows, so each refused read must leave it as fillSlope made it, or
        // the next row would start from a changed record.
        EXPECT_EQ(numbersOf(d), (std::vector<int>{early, late}));
        EXPECT_EQ(minCodesOf(d), (std::vector<std::wstring>{L"Бровка", L""}));
    }
}

}  // namespace
