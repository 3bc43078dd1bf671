/*
 * Exercises a legacy description object that stands for either a surface or a slope, depending on
 * a switch. Its values are checked along three paths: copying and cloning, conversion into the
 * corridor's separate surface and slope descriptions, and reading from records of versions 1 to 6.
 * Records are composed by hand, a base part written by the style object followed by a stream laid
 * out for the version, then rewound and read. Newer or damaged records must fail and leave the
 * checked values of the target as they were.
 */
#include "tqcorridorobjects/tqdbcorridorsurfacedesc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqcrtest::LoadedCorridor;

// Makes an id from a bare number. The tests file and compare such ids but open no object through
// them.
ZcDbObjectId oldId(int handle) {
    ZcDbObjectId id;
    id.setFromOldId(handle);
    return id;
}

TqCrSelectedCode legacyCode(const wchar_t* text, int kind) {
    TqCrSelectedCode code;
    code.code = text;
    code.codeKind = kind;
    code.firstSwitch = true;
    // This member is not filed, so 9 survives a copy in memory but comes back from a record as 0.
    code.extraValue = 9;
    return code;
}

// A corridor of a straight alignment cut into [0, 40] and [40, 100].
struct Legacy : LoadedCorridor {
    // Ids are kept rather than open pointers, so the corridor can be opened anew wherever it is
    // needed.
    ZcDbObjectId alignmentId, corridorId;

    void SetUp() override {
        LoadedCorridor::SetUp();
        alignmentId = tqcrtest::addStraightAlignment(db(), 100).alignmentId;
        corridorId = tqtest::addToModelSpace(db(), new TqDbCorridorData(alignmentId, 0));
        // The pointer closes the corridor when SetUp ends; the tests open it for write again
        // themselves.
        auto open = corridor();
        // The appended interval covers the whole alignment, 0 to 100. It has to exist before the
        // next line can cut interval 0 at 40.
        ASSERT_NE(open->appendInterval(), nullptr);
        ASSERT_TRUE(open->breakInterval(0, 40));
    }
    ZcDbObjectPointer<TqDbCorridorData> corridor() {
        return ZcDbObjectPointer<TqDbCorridorData>(corridorId, ZcDb::kForWrite);
    }
};

TEST(TqDbCorridorSurfaceDesc, DefaultsCopiesAndClones) {
    // The argument becomes the construction id; the default constructor leaves that id null.
    TqDbCorridorSurfaceDesc made(oldId(77));
    EXPECT_EQ(made.constructionId(), oldId(77));
    EXPECT_TRUE(TqDbCorridorSurfaceDesc().constructionId().isNull());
    EXPECT_EQ(made.boundaryType(), 1);
    EXPECT_EQ(made.directionType(), 0);
    EXPECT_FALSE(made.isSlope());
    EXPECT_EQ(made.priorityLink(), 0);
    EXPECT_TRUE(made.useDifferentTypeLinks());
    EXPECT_EQ(made.additionalStationSetCount(), 0);
    EXPECT_TRUE(made.formerOwnerId().isNull());
    EXPECT_TRUE(made.styleId().isNull());
    // Both edges start as side 0, direction 2, position 0, the values a version 1 record must also
    // end up with.
    for (const TqDbCorridorSurfaceDesc::EdgeGroup& g : {made.lowerGroup(), made.upperGroup()}) {
        EXPECT_EQ(g.side, 0);
        EXPECT_EQ(g.direction, 2);
        EXPECT_EQ(g.position, 0);
    }
    for (const TqDbCorridorSurfaceDesc::SampleGroup& g : made.kept().groups) {
        EXPECT_EQ(g.first, 0);
        EXPECT_EQ(g.step, 10.0);
        EXPECT_EQ(g.count, 10);
    }
    // The two flags start out opposite; the hand-written stream files them the other way round.
    EXPECT_FALSE(made.kept().firstFlag);
    EXPECT_TRUE(made.kept().secondFlag);

    made.setName(L"N");
    made.setIsSlope(true);
    // The order is side, direction, position, so below the position is 4 and the direction 3.
    made.setUpperGroup({1, 3, 4});
    made.appendCode(legacyCode(L"A", 1));
    made.appendAdditionalStationSet(TqCrAdditionalStationSet(5, 6));
    // The clone comes back as a base pointer. The cast gives null for a wrong class, which the
    // assertion catches before it is used.
    std::unique_ptr<TqDbCorridorSurfaceDesc> clone(
        dynamic_cast<TqDbCorridorSurfaceDesc*>(made.clone()));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), CString(L"N"));
    EXPECT_TRUE(clone->isSlope());
    EXPECT_EQ(clone->upperGroup().position, 4);
    EXPECT_EQ(clone->codes().length(), 1);
    EXPECT_EQ(clone->additionalStationSetCount(), 1);
    EXPECT_EQ(clone->constructionId(), oldId(77));
    // Assignment has to carry the groups and the code list just as clone does.
    TqDbCorridorSurfaceDesc assigned;
    assigned = made;
    EXPECT_EQ(assigned.upperGroup().direction, 3);
    EXPECT_EQ(assigned.codes()[0].code, CString(L"A"));
}

// The slope switch decides which of the two conversions acts; the other leaves the corridor as it
// is. The four cases combine that switch with the presence of a station set.
TEST_F(Legacy, EachObjectConvertsIntoItsOwnKindOnly) {
    struct Case {
        const char* what;
        bool slope, stationSet;
    };
    const Case cases[] = {
        {"surface without station sets", false, false},
        {"surface with a station set", false, true},
        {"slope without station sets", true, false},
        {"slope with a station set", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened afresh in each pass and closed at its end. Descriptions left by the pass before
        // are removed first, as the counts below expect exactly one.
        auto open = corridor();
        while (open->surfaceDescriptionsCount()) open->removeSurfaceDescription(0);
        while (open->slopeDescriptionsCount()) open->removeSlopeDescription(0);
        TqDbCorridorSurfaceDesc legacy;
        legacy.setName(L"Верх");
        legacy.setDescription(L"старое");
        legacy.setIsSlope(c.slope);
        // The alignment's id serves as the style id just to see that the same id comes out.
        legacy.setStyleId(alignmentId);
        legacy.setBoundaryType(0);
        legacy.setDirectionType(2);
        legacy.setPriorityLink(3);
        legacy.setUseDifferentTypeLinks(false);
        // For a slope, the lower group becomes the Min values and the upper group the Max values:
        // {1, 0, 2} arrives as direction type 1, calculate direction 0 and line number 2.
        legacy.setLowerGroup({1, 0, 2});
        legacy.setUpperGroup({2, 3, 1});
        legacy.appendCode(legacyCode(L"Бровка", 0));
        legacy.appendCode(legacyCode(L"Верх", 1));
        if (c.stationSet) legacy.appendAdditionalStationSet(TqCrAdditionalStationSet(0, 10));
        // The caller makes both calls.
        legacy.convertToCoridorSurfaceDescription(open.object());
        // Calling both is harmless for either kind, so a caller need not look at the slope switch.
        legacy.convertToCoridorSlopeDescription(open.object());
        ASSERT_EQ(open->surfaceDescriptionsCount(), c.slope ? 0 : 1);
        ASSERT_EQ(open->slopeDescriptionsCount(), c.slope ? 1 : 0);
        // The numbers are taken from the corridor itself, since a description refers to intervals
        // by number and not by index.
        const std::vector<int> all = {static_cast<int>(open->intervalAt(0).number()),
                                      static_cast<int>(open->intervalAt(1).number())};
        if (c.slope) {
            const TqRsCorridorSlopeDescription& s = open->slopeDescriptionAt(0);
            EXPECT_EQ(s.name(), CString(L"Верх"));
            EXPECT_EQ(s.description(), CString(L"старое"));
            EXPECT_EQ(s.styleId(), alignmentId);
            EXPECT_EQ(s.directionType(), 2);
            EXPECT_EQ(s.priorityLink(), 3);
            EXPECT_EQ(s.slopeDirectionTypeMin(), 1);
            EXPECT_EQ(s.slopeCalculateDirectionMin(), 0);
            EXPECT_EQ(s.slopeLineNumberMin(), 2);
            EXPECT_EQ(s.slopeDirectionTypeMax(), 2);
            EXPECT_EQ(s.slopeCalculateDirectionMax(), 3);
            EXPECT_EQ(s.slopeLineNumberMax(), 1);
            // The codes are not taken over; the update switch keeps its
            // default.
            EXPECT_EQ(s.numSlopeCodesMin(), 0);
            EXPECT_EQ(s.numSlopeCodesMax(), 0);
            EXPECT_TRUE(s.autoUpdate());
            // The legacy object names no intervals; the new description takes in both that the
            // corridor has.
            ASSERT_EQ(s.intervalCount(), 2);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(s.intervalNumberAt(i), all[i]);
                // One station set in the legacy object turns implicit stations on for both
                // intervals; without a set they are off.
                EXPECT_EQ(s.useImplicitStationsAt(i), c.stationSet);
            }
        } else {
            const TqRsCorridorSurfaceDescription& s = open->surfaceDescriptionAt(0);
            EXPECT_EQ(s.name(), CString(L"Верх"));
            EXPECT_EQ(s.description(), CString(L"старое"));
            EXPECT_EQ(s.styleId(), alignmentId);
            EXPECT_EQ(s.boundaryType(), 0);
            EXPECT_EQ(s.directionType(), 2);
            EXPECT_EQ(s.priorityLink(), 3);
            // The legacy bool becomes a number here, false giving 0.
            EXPECT_EQ(s.useDifferentTypeLinks(), 0);
            // Nothing in the legacy object was set for breaklines or automatic update; the result
            // has the first off and the second on.
            EXPECT_FALSE(s.drawBreaklines());
            EXPECT_TRUE(s.autoUpdate());
            // Unlike a slope, a surface takes over the codes, in their order and with kind and
            // switch intact.
            ASSERT_EQ(s.numCodes(), 2);
            EXPECT_EQ(s.getCodeAt(0).code, CString(L"Бровка"));
            EXPECT_EQ(s.getCodeAt(1).codeKind, 1);
            EXPECT_TRUE(s.getCodeAt(1).firstSwitch);
            ASSERT_EQ(s.intervalCount(), 2);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(s.intervalNumberAt(i), all[i]);
                EXPECT_EQ(s.useImplicitStationsAt(i), c.stationSet);
            }
        }
    }
}

TEST_F(Legacy, NamesAreMadeUniqueAmongTheirOwnKind) {
    auto open = corridor();
    TqDbCorridorSurfaceDesc first, second, slope;
    for (TqDbCorridorSurfaceDesc* legacy : {&first, &second, &slope}) legacy->setName(L"N");
    slope.setIsSlope(true);
    // The order of conversion decides who keeps the plain name: the first surface stays N, the
    // second becomes N (1). The slope is compared with slopes alone, so it stays N as well.
    for (TqDbCorridorSurfaceDesc* legacy : {&first, &second, &slope}) {
        legacy->convertToCoridorSurfaceDescription(open.object());
        legacy->convertToCoridorSlopeDescription(open.object());
    }
    ASSERT_EQ(open->surfaceDescriptionsCount(), 2);
    EXPECT_EQ(open->surfaceDescriptionAt(0).name(), CString(L"N"));
    EXPECT_EQ(open->surfaceDescriptionAt(1).name(), CString(L"N (1)"));
    ASSERT_EQ(open->slopeDescriptionsCount(), 1);
    EXPECT_EQ(open->slopeDescriptionAt(0).name(), CString(L"N"));
}

// The object's own part of a stream of the version, after the base fields:
// codes ("K"), two object ids, the flags, the groups (i, i + 0.5, 10 i),
// boundary 0, construction id 5, owner, style 6, side 1; from version 2 the
// slope switch, texts and edge groups (1, 0, 3) and (2, 1, 4); from 3 the
// priority 7; in 4 only the dropped pair; from 4 the link switch false;
// from 5 one station set; from 6 the former owner 8.
// The version word may claim more than the items written.
void writeLegacyStream(ZcDbDwgFiler& filer, std::uint32_t version, const ZcDbObjectId& owner,
                       bool slope, std::uint32_t claimed = 0) {
    // A claimed version of 0 means the real one is written. With another value the reader expects
    // items that are not there.
    filer.writeUInt32(claimed ? claimed : version);
    // A count goes ahead of each list: one code here, two ids below.
    filer.writeUInt32(1);
    legacyCode(L"K", 1).dwgOutFields(&filer);
    filer.writeUInt32(2);
    filer.writeHardPointerId(oldId(3));
    filer.writeHardPointerId(oldId(4));
    filer.writeBool(true);
    filer.writeBool(false);
    // Gives (1, 1.5, 10), (2, 2.5, 20) and (3, 3.5, 30), so the reader cannot mix up groups or
    // members unnoticed.
    for (int i = 1; i <= 3; ++i) {
        filer.writeInt32(i);
        filer.writeDouble(i + 0.5);
        filer.writeInt32(10 * i);
    }
    // The boundary type is 0 because the default is 1; a reader that skipped it would be caught.
    filer.writeInt32(0);
    filer.writeHardPointerId(oldId(5));
    filer.writeHardPointerId(owner);
    filer.writeHardPointerId(oldId(6));
    // Read back as the direction type.
    filer.writeInt32(1);
    if (version >= 2) {
        filer.writeBool(slope);
        // One text, then the lower edge group; the next count is 0, an empty second list, followed
        // by the upper group.
        filer.writeUInt32(1);
        filer.writeString(L"t1");
        for (int v : {1, 0, 3}) filer.writeInt32(v);
        filer.writeUInt32(0);
        for (int v : {2, 1, 4}) filer.writeInt32(v);
    }
    if (version >= 3) filer.writeInt32(7);
    // An equality, not a minimum: the pair is absent again from version 5 on, and a reader that
    // expected it there would misread all that follows.
    if (version == 4) {
        filer.writeBool(true);
        filer.writeDouble(2.5);
    }
    if (version >= 4) filer.writeBool(false);
    if (version >= 5) {
        filer.writeUInt32(1);
        TqCrAdditionalStationSet(1, 2).dwgOutFields(&filer);
    }
    if (version >= 6) filer.writeHardPointerId(oldId(8));
}

// Each version is read into a new object, so an item the version lacks must show its default.
TEST(TqDbCorridorSurfaceDesc, EveryVersionReadsItsItemsAndDefaultsTheRest) {
    const ZcDbObjectId owner = oldId(21);
    for (std::uint32_t version = 1; version <= 6; ++version) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        TqDbCorridorSurfaceDesc base;
        base.setName(L"Старое");
        ZcDbDwgFiler filer;
        // The base part comes first in the record, and the name travels in it.
        base.TqDbStyleObject::dwgOutFields(&filer);
        writeLegacyStream(filer, version, owner, true);
        filer.rewind();
        TqDbCorridorSurfaceDesc read;
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
        // Being at the end shows that the reader consumed what was written, including the pair
        // that version 4 carries and the object does not keep.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(read.name(), CString(L"Старое"));
        ASSERT_EQ(read.codes().length(), 1);
        EXPECT_EQ(read.codes()[0].code, CString(L"K"));
        // Not filed: set to 0.
        EXPECT_EQ(read.codes()[0].extraValue, 0);
        ASSERT_EQ(read.kept().objectIds.length(), 2);
        EXPECT_EQ(read.kept().objectIds[1], oldId(4));
        EXPECT_TRUE(read.kept().firstFlag);
        EXPECT_FALSE(read.kept().secondFlag);
        EXPECT_EQ(read.kept().groups[2].first, 3);
        EXPECT_EQ(read.kept().groups[2].step, 3.5);
        EXPECT_EQ(read.kept().groups[2].count, 30);
        EXPECT_EQ(read.boundaryType(), 0);
        EXPECT_EQ(read.constructionId(), oldId(5));
        EXPECT_EQ(read.styleId(), oldId(6));
        EXPECT_EQ(read.directionType(), 1);
        // Version 1 is a surface description with default edges.
        EXPECT_EQ(read.isSlope(), version >= 2);
        const TqDbCorridorSurfaceDesc::EdgeGroup lower = read.lowerGroup();
        const TqDbCorridorSurfaceDesc::EdgeGroup upper = read.upperGroup();
        if (version >= 2) {
            EXPECT_EQ(lower.side, 1);
            EXPECT_EQ(lower.direction, 0);
            EXPECT_EQ(lower.position, 3);
            EXPECT_EQ(upper.side, 2);
            EXPECT_EQ(upper.direction, 1);
            EXPECT_EQ(upper.position, 4);
            ASSERT_EQ(read.kept().firstTexts.length(), 1);
            EXPECT_EQ(read.kept().firstTexts[0], CString(L"t1"));
        } else {
            for (const TqDbCorridorSurfaceDesc::EdgeGroup& g : {lower, upper}) {
                EXPECT_EQ(g.side, 0);
                EXPECT_EQ(g.direction, 2);
                EXPECT_EQ(g.position, 0);
            }
        }
        // Version 3 brought the priority; earlier records leave it at 0. The link switch is
        // likewise true before version 4, and station sets are absent before version 5.
        EXPECT_EQ(read.priorityLink(), version >= 3 ? 7 : 0);
        EXPECT_EQ(read.useDifferentTypeLinks(), version < 4);
        EXPECT_EQ(read.additionalStationSetCount(), version >= 5 ? 1 : 0);
        // The filed owner: the object's own from version 6 (the filed former
        // owner dropped), kept aside before.
        if (version >= 6) {
            EXPECT_EQ(read.ownerId(), owner);
            EXPECT_TRUE(read.formerOwnerId().isNull());
        } else {
            EXPECT_TRUE(read.ownerId().isNull());
            EXPECT_EQ(read.formerOwnerId(), owner);
        }
    }
}

// Reading version 5 puts the filed owner aside as the former owner and leaves the object's own
// owner null. Writing and reading again then loses it.
TEST(TqDbCorridorSurfaceDesc, AFormerOwnerLastsUntilTheNextReading) {
    const ZcDbObjectId owner = oldId(21);
    TqDbCorridorSurfaceDesc base;
    ZcDbDwgFiler v5;
    base.TqDbStyleObject::dwgOutFields(&v5);
    writeLegacyStream(v5, 5, owner, false);
    v5.rewind();
    TqDbCorridorSurfaceDesc read;
    ASSERT_EQ(read.dwgInFields(&v5), Zcad::eOk);
    EXPECT_TRUE(read.ownerId().isNull());
    EXPECT_EQ(read.formerOwnerId(), owner);
    // Written as version 6, the former owner with it.
    ZcDbDwgFiler v6;
    // The own owner is null by now, and the former owner goes into a separate last item.
    ASSERT_EQ(read.dwgOutFields(&v6), Zcad::eOk);
    v6.rewind();
    TqDbCorridorSurfaceDesc again;
    ASSERT_EQ(again.dwgInFields(&v6), Zcad::eOk);
    EXPECT_TRUE(v6.atEnd());
    // The null owner was filed and read as such, and the former owner was read past but not kept,
    // so both are null.
    EXPECT_TRUE(again.ownerId().isNull());
    EXPECT_TRUE(again.formerOwnerId().isNull());
    // Everything else went through whole.
    EXPECT_EQ(again.priorityLink(), 7);
    EXPECT_FALSE(again.useDifferentTypeLinks());
    EXPECT_EQ(again.additionalStationSetCount(), 1);
    // The second group is (2, 2.5, 20), hence the 20.
    EXPECT_EQ(again.kept().groups[1].count, 20);
    EXPECT_EQ(again.constructionId(), oldId(5));
    EXPECT_EQ(again.lowerGroup().position, 3);
    EXPECT_FALSE(again.isSlope());
}

TEST(TqDbCorridorSurfaceDesc, ANewerOrDamagedRecordChangesNothing) {
    TqDbCorridorSurfaceDesc target;
    // The priority 2 and the slope switch differ from the defaults, so both overwriting and
    // resetting would be seen. The same target goes through all the failing readings.
    target.setName(L"Цель");
    target.setPriorityLink(2);
    target.setIsSlope(true);
    struct Case {
        const char* what;
        std::uint32_t version;
        std::uint32_t codeCount;
        Zcad::ErrorStatus expected;
    };
    // Version 7 is one past the newest and asks for a proxy; version 0 is invalid, as the first is
    // 1. The third case has a valid version but announces 100000 codes with no data behind them.
    const Case cases[] = {
        {"newer", 7, 0, Zcad::eMakeMeProxy},
        {"version 0", 0, 0, Zcad::eInvalidInput},
        {"code count past the end", 6, 100000, Zcad::eInvalidInput},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TqDbCorridorSurfaceDesc other;
        other.setName(L"Другое");
        ZcDbDwgFiler filer;
        other.TqDbStyleObject::dwgOutFields(&filer);
        filer.writeUInt32(c.version);
        // The record ends with this count, so nothing further can be read.
        filer.writeUInt32(c.codeCount);
        filer.rewind();
        EXPECT_EQ(target.dwgInFields(&filer), c.expected);
        EXPECT_EQ(target.priorityLink(), 2);
        EXPECT_TRUE(target.isSlope());
    }
    // A version 5 record cut after the items of version 3.
    TqDbCorridorSurfaceDesc other;
    ZcDbDwgFiler cut;
    other.TqDbStyleObject::dwgOutFields(&cut);
    // The word says 5 while the items stop after the priority, so the reader fails at the link
    // switch.
    writeLegacyStream(cut, 3, oldId(21), false, 5);
    cut.rewind();
    EXPECT_NE(target.dwgInFields(&cut), Zcad::eOk);
    // By then the stream has supplied slope false, priority 7 and owner 21. None of them may reach
    // the target before the whole record has been read.
    EXPECT_TRUE(target.isSlope());
    EXPECT_EQ(target.priorityLink(), 2);
    EXPECT_TRUE(target.formerOwnerId().isNull());
}

}  // namespace
