/*
 * Tests the alignment label set on four sides: its list of generators and their links to a major
 * one, the aliases that name profiles, reading and writing through a filer, and the default
 * generators taken from the drawing's station styles. The filing tests build byte streams by hand:
 * base fields first, then the version, the switches, and the counts with their records, so the
 * order of those writes must match what dwgInFields reads. Objects come from the fixture's
 * database or are built on the stack, and no state passes from one test to the next.
 */
#include "tqalignmentobjects/tqdbalignmentlabelset.h"

#include <vector>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqrsalignmentlabel.h"
#include "tqstyles/tqdblabelstyle.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using LabelSets = aligntest::AlignmentDrawing;
using Gen = TqRsAlignmentGenerator;

// Gives the types in set order, so one vector comparison checks count, kinds and order together.
std::vector<int> generatorTypes(const TqDbAlignmentLabelSet& set) {
    std::vector<int> types;
    for (int i = 0; i < set.count(); ++i) types.push_back(set.at(i)->generatorType());
    return types;
}

TEST_F(LabelSets, MinorStationGeneratorsFollowAMajorOne) {
    TqDbAlignmentLabelSet set;
    EXPECT_EQ(set.append(Gen::kStationMinor, ZcDbObjectId()), nullptr) << "an empty set refuses";
    Gen* major = set.append(Gen::kStationMajor, ZcDbObjectId());
    ASSERT_NE(major, nullptr);
    Gen* minor = set.append(Gen::kStationMinor, ZcDbObjectId());
    ASSERT_NE(minor, nullptr);
    EXPECT_EQ(minor->majorGenerator(), major);
    EXPECT_EQ(minor->ownerLabelSet(), &set);
    EXPECT_EQ(minor->ownerDbObject(), &set);
    // The PI generator is now the last one. The minor one appended next is refused although a
    // major one still stands at index 0, so a major generator further back is not enough for
    // append.
    ASSERT_NE(set.append(Gen::kPI, ZcDbObjectId()), nullptr);
    EXPECT_EQ(set.append(Gen::kStationMinor, ZcDbObjectId()), nullptr) << "after a PI generator";
    // Major, minor and PI: the two refused appends left nothing in the set.
    EXPECT_EQ(set.count(), 3);
    // insertAt takes it anywhere, linked when a major one stands before it.
    auto* inserted = new Gen();
    inserted->setGeneratorType(Gen::kStationMinor);
    set.insertAt(1, inserted);
    // Index 1 is right after the major generator, so the link is made on insertion and the order
    // becomes major, inserted, minor, PI.
    EXPECT_EQ(inserted->majorGenerator(), major);
    // Unlike append, insertAt leaves the label set owner null, so code that inserts must not count
    // on ownerLabelSet().
    EXPECT_EQ(inserted->ownerLabelSet(), nullptr);
    auto* first = new Gen();
    first->setGeneratorType(Gen::kStationMinor);
    set.insertAt(0, first);
    // Nothing stands before index 0, so the generator is taken but stays unlinked. The major one
    // moves to index 1, which is the index removed below.
    EXPECT_EQ(first->majorGenerator(), nullptr);
    EXPECT_EQ(set.count(), 5);
    // Removing the major generator unlinks its minors.
    set.removeAt(1);
    // The pointer may still be read here, because the set keeps the minor generator itself and
    // only its link is cleared.
    EXPECT_EQ(minor->majorGenerator(), nullptr);
    // An index past the end is ignored: four generators are left before the call and after it.
    set.removeAt(17);
    EXPECT_EQ(set.count(), 4);
}

TEST_F(LabelSets, SortOrdersByType) {
    TqDbAlignmentLabelSet set;
    set.append(Gen::kStationMajor, ZcDbObjectId());
    set.append(Gen::kEquation, ZcDbObjectId());
    set.append(Gen::kStartEnd, ZcDbObjectId());
    set.append(Gen::kPI, ZcDbObjectId());
    set.append(Gen::kHGP, ZcDbObjectId());
    set.sort();
    // Plain numbers instead of enumerators pin the stored type values as well as their ascending
    // order. The second sort shows that a sorted set stays as it is.
    EXPECT_EQ(generatorTypes(set), (std::vector<int>{0, 1, 3, 4, 5}));
    set.sort();
    EXPECT_EQ(generatorTypes(set), (std::vector<int>{0, 1, 3, 4, 5}));
}

TEST_F(LabelSets, AliasesAreUniqueAndNotEmpty) {
    TqDbAlignmentLabelSet set;
    const ZcDbObjectId profile = aligntest::addNamedEntity(db(), L"П");
    EXPECT_TRUE(set.aliasAppend(L"P1", profile));
    // The name alone decides: P1 is refused even with another profile. The null profile is not the
    // reason, since p1 is accepted with one below.
    EXPECT_FALSE(set.aliasAppend(L"P1", ZcDbObjectId()));
    EXPECT_FALSE(set.aliasAppend(L"", profile));
    EXPECT_TRUE(set.aliasAppend(L"p1", ZcDbObjectId())) << "names compare with case";
    // Alias 0 is already called P1, so false also comes back when an alias is renamed to its own
    // name, not only when it clashes with another.
    EXPECT_FALSE(set.aliasSetNameAt(0, L"P1"));
    EXPECT_FALSE(set.aliasSetNameAt(0, L""));
    EXPECT_FALSE(set.aliasSetNameAt(1, L"P1"));
    EXPECT_TRUE(set.aliasSetNameAt(1, L"P2"));
    EXPECT_EQ(set.aliasProfileAt(L"P1"), profile);
    // Alias 1 was renamed from p1 to P2, so p1 is unknown now and must not fall back to P1.
    EXPECT_TRUE(set.aliasProfileAt(L"p1").isNull());
    // Setting a profile by name changes an existing alias only; an unknown name gives false and
    // adds nothing.
    EXPECT_FALSE(set.aliasSetProfileAt(L"P3", profile));
    EXPECT_TRUE(set.aliasSetProfileAt(L"P2", profile));
    {
        // The block ends the pointer's life and so closes the erased object before the alias is
        // looked up again.
        ZcDbObjectPointer<ZcDbObject> gone(profile, ZcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(set.aliasProfileAt(0).isNull()) << "an erased profile is no alias target";
    set.aliasRemoveAt(0);
    EXPECT_EQ(set.aliasCount(), 1);
    // Removal closes the gap, so P2 moves from index 1 to index 0.
    EXPECT_EQ(set.aliasNameAt(0), CString(L"P2"));
    // A generator finds its profile through the set's alias.
    Gen* generator = set.append(Gen::kProfilePVI, ZcDbObjectId());
    const ZcDbObjectId live = aligntest::addNamedEntity(db(), L"Живой");
    // P2 still pointed to the profile erased above, so it needs a live one before the generator
    // can resolve it.
    set.aliasSetProfileAt(0, live);
    generator->setUseAliasProfile1(true);
    generator->setAliasProfile1(L"P2");
    EXPECT_EQ(generator->profile1Work(), live);
    // The generator stores only the name and resolves it when asked. The lookup minds case here
    // too, so p2 finds nothing and the result is a null id, not an error.
    generator->setAliasProfile1(L"p2");
    EXPECT_TRUE(generator->profile1Work().isNull());
}

// A set of version 1 or 2 as older drawings hold it: label records.
std::vector<std::uint8_t> oldLabelSetBytes(std::uint32_t version) {
    // The order of writes is the file layout: base fields, version, switches, generators, label
    // records, aliases. Moving one of them would make the reader take the wrong bytes for every
    // field after it.
    ZcDbDwgFiler filer;
    TqDbLabelSet base;
    base.dwgOutFields(&filer);
    filer.writeUInt32(version);
    // Version 1 holds neither switches nor aliases. Version 2 gets 5 in all seven switches, a
    // value the test can tell from the 1 that a version 1 set ends up with.
    if (version >= 2)
        for (int i = 0; i < 7; ++i) filer.writeInt32(5);
    filer.writeInt32(2);
    Gen major, minor;
    minor.setGeneratorType(Gen::kStationMinor);
    // The major generator goes first, because a minor one with no major before it would be dropped
    // on reading and the count of 2 would fail.
    major.dwgOutFields(&filer);
    minor.dwgOutFields(&filer);
    filer.writeInt32(2);
    TqRsAlignmentLabel first(ZcDbObjectId(), ZcGePoint2d(10, 2), false);
    first.setName(L"первая");
    TqRsAlignmentLabel second(TqAg::kStyleLabelCurve, ZcDbObjectId(), 2, 0.5);
    first.dwgOutFields(&filer);
    second.dwgOutFields(&filer);
    // One alias with a null profile, which is why the version 2 case expects one alias and the
    // version 1 case none.
    if (version >= 2) {
        filer.writeInt32(1);
        filer.writeString(L"A");
        filer.writeSoftPointerId(ZcDbObjectId());
    }
    return filer.bytes();
}

TEST_F(LabelSets, OldSetsKeepTheirLabelRecordsUntilConverted) {
    struct Case {
        std::uint32_t version;
        int switchValue;
        int aliases;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{2, 5, 1}}) {
        SCOPED_TRACE(c.version);
        TqDbAlignmentLabelSet set;
        // A label put in before reading shows that dwgInFields replaces the content: labelCount()
        // must be 0 afterwards.
        set.labelAppend(aligntest::addNamedEntity(db(), L"Метка"));
        ZcDbDwgFiler filer;
        filer.setBytes(oldLabelSetBytes(c.version));
        ASSERT_EQ(set.dwgInFields(&filer), Zcad::eOk);
        // The reader has to use up the whole stream; bytes left over would mean that its layout
        // differs from the one written above.
        EXPECT_TRUE(filer.atEnd());
        for (int i = 0; i < TqDbAlignmentLabelSet::kSwitchCount; ++i)
            EXPECT_EQ(set.switchAt(i), c.switchValue);
        EXPECT_EQ(set.aliasCount(), c.aliases);
        EXPECT_EQ(set.count(), 2);
        EXPECT_EQ(set.labelCount(), 0);
        ASSERT_EQ(set.oldLabelCount(), 2);
        // The records are tied to the set that read them, not to the set or labels they were
        // written from.
        EXPECT_EQ(set.oldLabelAt(0)->ownerLabelSet(), &set);
        EXPECT_EQ(set.oldLabelAt(1)->type(), TqAg::kStyleLabelCurve);

        // Copies and loads never take the records.
        TqDbAlignmentLabelSet copy(set);
        EXPECT_EQ(copy.oldLabelCount(), 0);
        EXPECT_EQ(copy.count(), 2);
        TqDbAlignmentLabelSet loaded;
        // Switch 0 and one label are set beforehand to show what load leaves alone. Generators and
        // aliases come from the source, while the switch stays 8 and the label stays.
        loaded.setSwitchAt(0, 8);
        loaded.labelAppend(ZcDbObjectId());
        loaded.load(set);
        EXPECT_EQ(loaded.oldLabelCount(), 0);
        EXPECT_EQ(loaded.switchAt(0), 8);
        EXPECT_EQ(loaded.labelCount(), 1);
        EXPECT_EQ(loaded.count(), 2);
        EXPECT_EQ(loaded.aliasCount(), c.aliases);

        // Written while it holds them, the records are kept (version 2).
        TqDbAlignmentLabelSet again;
        ZcDbDwgFiler out;
        ASSERT_EQ(set.dwgOutFields(&out), Zcad::eOk);
        out.rewind();
        ASSERT_EQ(again.dwgInFields(&out), Zcad::eOk);
        EXPECT_EQ(again.oldLabelCount(), 2);
        EXPECT_EQ(again.oldLabelAt(0)->name(), CString(L"первая"));

        // Once converted, the set writes version 3.
        set.oldLabelRemoveAll();
        ZcDbDwgFiler converted;
        ASSERT_EQ(set.dwgOutFields(&converted), Zcad::eOk);
        converted.rewind();
        // Reading a plain base set moves the filer past the base fields, so the next value read is
        // the version.
        TqDbLabelSet skip;
        skip.dwgInFields(&converted);
        std::uint32_t version = 0;
        converted.readUInt32(&version);
        EXPECT_EQ(version, 3u);
    }
}

TEST_F(LabelSets, FilingRoundTripsAndRefusesNewerOrDamagedSets) {
    TqDbAlignmentLabelSet set;
    set.append(Gen::kStationMajor, ZcDbObjectId());
    set.append(Gen::kStationMinor, ZcDbObjectId());
    set.labelAppend(aligntest::addNamedEntity(db(), L"Метка"));
    set.aliasAppend(L"P1", ZcDbObjectId());
    // A negative value shows that switches are filed with their sign.
    set.setSwitchAt(3, -4);
    TqDbAlignmentLabelSet back;
    aligntest::expectFiledBack(set, back);
    // The link must lead to the major generator of the set that was read, not to the one in the
    // source set.
    EXPECT_EQ(back.at(1)->majorGenerator(), back.at(0));

    struct Case {
        std::uint32_t version;
        std::int32_t generatorCount;
        Zcad::ErrorStatus status;
    };
    // Version 4 is above the 3 this class writes and asks for a proxy. A negative count and one of
    // 50000 are refused as invalid input.
    for (const Case& c : {Case{4, 0, Zcad::eMakeMeProxy}, Case{3, -2, Zcad::eInvalidInput},
                          Case{3, 50000, Zcad::eInvalidInput}}) {
        ZcDbDwgFiler bad;
        TqDbLabelSet base;
        base.dwgOutFields(&bad);
        bad.writeUInt32(c.version);
        for (int i = 0; i < 7; ++i) bad.writeInt32(1);
        // The stream stops here, so no generator data follows whatever the count says.
        bad.writeInt32(c.generatorCount);
        bad.rewind();
        TqDbAlignmentLabelSet target;
        target.append(Gen::kPI, ZcDbObjectId());
        EXPECT_EQ(target.dwgInFields(&bad), c.status) << c.version << " " << c.generatorCount;
        // The PI generator added beforehand is still there: a refused read must not empty the
        // target.
        EXPECT_EQ(target.count(), 1);
    }
}

TEST_F(LabelSets, ARefusedMinorGeneratorInAFileIsDropped) {
    ZcDbDwgFiler filer;
    TqDbLabelSet base;
    base.dwgOutFields(&filer);
    filer.writeUInt32(3);
    for (int i = 0; i < 7; ++i) filer.writeInt32(1);
    filer.writeInt32(2);
    // The minor generator comes first and has no major one to follow, so it is refused just as
    // append would refuse it. Its bytes still have to be read in full, or the PI generator after
    // it would start at the wrong place.
    Gen minor, pi;
    minor.setGeneratorType(Gen::kStationMinor);
    pi.setGeneratorType(Gen::kPI);
    minor.dwgOutFields(&filer);
    pi.dwgOutFields(&filer);
    filer.writeInt32(0);
    filer.writeInt32(0);
    filer.rewind();
    TqDbAlignmentLabelSet set;
    ASSERT_EQ(set.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(generatorTypes(set), std::vector<int>{Gen::kPI});
}

TEST_F(LabelSets, AnEmbeddedSetChecksThroughItsOwner) {
    TqDbAlignment a;
    TqDbAlignmentLabelSet& set = a.labelSet();
    EXPECT_EQ(set.ownerDbObject(), &a);
    Gen* generator = set.append(Gen::kStationMajor, ZcDbObjectId());
    // This minor generator is added to the major one, not to the set. It finds its database object
    // by way of its parent, and both reach the alignment instead of stopping at the embedded set.
    generator->minorAppend(new Gen());
    EXPECT_EQ(generator->ownerDbObject(), &a);
    EXPECT_EQ(generator->minorAt(0)->ownerDbObject(), &a);
    // A set of its own is its own owner.
    TqDbAlignmentLabelSet style;
    EXPECT_EQ(style.ownerDbObject(), &style);
}

// The default generators take the station styles of the working drawing:
// "Стандартный" for major stations, then the start-and-end style under its
// older name when the current one is missing.
TEST_F(LabelSets, DefaultGeneratorsTakeTheStationStyles) {
    const aligntest::StyleBranch branch = aligntest::buildStyleBranch(db(), true);
    const ZcDbObjectId stationNode = TqAgStyleManager::styleRoot(TqAg::kStyleLabelStation, db());
    // Only the older name exists at this point, so the first set has to fall back to it.
    const ZcDbObjectId olderStartEnd =
        aligntest::addOwnedByNode(db(), stationNode, L"Начало & Конец", new TqDbLabelStyle());
    TqDbAlignmentLabelSet set;
    set.createDefault();
    EXPECT_EQ(generatorTypes(set), (std::vector<int>{Gen::kStationMajor, Gen::kStartEnd}));
    EXPECT_EQ(set.at(0)->styleId(), branch.standardStation);
    EXPECT_EQ(set.at(1)->styleId(), olderStartEnd);
    // createDefault puts the major generator first. Sorting by type turns the pair round, so code
    // must not rely on the default order after a sort.
    set.sort();
    EXPECT_EQ(generatorTypes(set), (std::vector<int>{Gen::kStartEnd, Gen::kStationMajor}));
    // The current name wins over the older one.
    const ZcDbObjectId startEnd =
        aligntest::addOwnedByNode(db(), stationNode, L"Начало и Конец", new TqDbLabelStyle());
    TqDbAlignmentLabelSet current;
    current.createDefault();
    ASSERT_EQ(current.count(), 2);
    EXPECT_EQ(current.at(1)->styleId(), startEnd);
    // Falling back to the older name counts as normal and must leave nothing in the abort log.
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(LabelSets, DefaultGeneratorsWithoutStartAndEndStyle) {
    aligntest::buildStyleBranch(db(), false);
    TqDbAlignmentLabelSet set;
    set.createDefault();
    // With no start-and-end style under either name the second generator is left out, not added
    // with a null style.
    EXPECT_EQ(generatorTypes(set), (std::vector<int>{Gen::kStationMajor}));
}

TEST_F(LabelSets, DefaultGeneratorsWithoutTheBranchAreReported) {
    TqDbAlignmentLabelSet set;
    set.createDefault();
    EXPECT_EQ(set.count(), 0);
    // Checked with ASSERT because back() on an empty log is undefined.
    ASSERT_FALSE(zrx::abortLog().empty());
    // Only part of the message is compared, so the rest of its wording may change, but the place
    // named in it may not.
    EXPECT_NE(zrx::abortLog().back().find(L"tqagstylemanager@628"), std::wstring::npos);
}

}  // namespace
