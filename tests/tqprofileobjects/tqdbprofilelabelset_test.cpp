/*
 * Checks the ordered list of label generators a profile carries: which generators it takes, how
 * minor station generators are linked to major ones, and how the list survives filing, copying and
 * undo. Two helpers do the shared work: one builds a list that append alone would refuse, the
 * other checks its order and links after each round trip. Entries belong to the set once accepted,
 * while a refused one stays with the caller. The tests in a loaded drawing add the default styles
 * and a real profile as the owner of the list.
 */
#include "tqprofileobjects/tqdbprofilelabelset.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "support/recordtesting.h"

namespace {

using Gen = TqRsProfileGenerator;

struct ProfileLabelSet : proftest::ProfileTest {};
struct ProfileLabelSetInDrawing : proftest::LoadedDrawingTest {};

// The caller owns the result until a set accepts it. The numbers used here are 0 for a major
// station generator, 1 for a minor one, 2 for a PVI and 3 for a tangent.
Gen* labelSetGenerator(int type) {
    auto* g = new Gen();
    g->setGeneratorType(static_cast<Gen::GeneratorType>(type));
    return g;
}

std::vector<int> labelSetTypes(const TqDbProfileLabelSet& set) {
    std::vector<int> types;
    for (int i = 0; i < set.count(); ++i) types.push_back(set.at(i)->generatorType());
    return types;
}

// Types 1, 0, 1, 3, 1 as insertAt and sort can leave them: a minor one
// first, one after its major one and one after a tangent generator.
void labelSetFillUnordered(TqDbProfileLabelSet& set) {
    // The three appends give 0, 1, 3. Append refuses a minor generator that does not directly
    // follow a major one, so the other two go in through insertAt: at 0, giving 1, 0, 1, 3, and at
    // 4, which equals the count and so adds at the end.
    ASSERT_TRUE(set.append(labelSetGenerator(0)));
    ASSERT_TRUE(set.append(labelSetGenerator(1)));
    ASSERT_TRUE(set.append(labelSetGenerator(3)));
    ASSERT_TRUE(set.insertAt(0, labelSetGenerator(1)));
    ASSERT_TRUE(set.insertAt(4, labelSetGenerator(1)));
    ASSERT_EQ(labelSetTypes(set), (std::vector<int>{1, 0, 1, 3, 1}));
}

// Each minor generator is linked to the nearest major one before it.
void labelSetExpectLinks(const TqDbProfileLabelSet& set) {
    ASSERT_EQ(labelSetTypes(set), (std::vector<int>{1, 0, 1, 3, 1}));
    EXPECT_EQ(set.at(0)->majorGenerator(), nullptr);
    EXPECT_EQ(set.at(2)->majorGenerator(), set.at(1));
    // The search for a major generator passes over the tangent at 3 and the minor one at 2.
    EXPECT_EQ(set.at(4)->majorGenerator(), set.at(1));
}

TEST_F(ProfileLabelSet, AMinorGeneratorFollowsAMajorOneOrIsRefused) {
    TqDbProfileLabelSet set;
    // The set does not keep a refused generator, so the unique_ptr stays its owner and frees it.
    std::unique_ptr<Gen> first(labelSetGenerator(1));
    EXPECT_FALSE(set.append(first.get()));
    EXPECT_EQ(set.count(), 0);
    ASSERT_TRUE(set.append(labelSetGenerator(2)));
    std::unique_ptr<Gen> afterPVI(labelSetGenerator(1));
    EXPECT_FALSE(set.append(afterPVI.get()));
    ASSERT_TRUE(set.append(labelSetGenerator(0)));
    Gen* minor = labelSetGenerator(1);
    ASSERT_TRUE(set.append(minor));
    EXPECT_EQ(minor->majorGenerator(), set.at(1));
    // The typed append hands a refused generator back to the caller.
    std::unique_ptr<Gen> refused(set.append(Gen::kStationMinor, proftest::idOf(3)));
    EXPECT_EQ(set.count(), 3);
    EXPECT_EQ(refused->styleId(), proftest::idOf(3));
    // An accepted generator is returned as well, but it belongs to the set and must not be deleted
    // here.
    Gen* tangent = set.append(Gen::kTangent, proftest::idOf(4));
    EXPECT_EQ(set.at(3), tangent);
}

TEST_F(ProfileLabelSet, InsertingAMinorGeneratorLinksItOnlyAfterAMajorOne) {
    TqDbProfileLabelSet set;
    ASSERT_TRUE(set.append(labelSetGenerator(0)));
    Gen* atStart = labelSetGenerator(1);
    // Unlike append, insertAt takes a minor generator with no major one before it and leaves its
    // link null.
    ASSERT_TRUE(set.insertAt(0, atStart));
    EXPECT_EQ(atStart->majorGenerator(), nullptr);
    Gen* afterMajor = labelSetGenerator(1);
    ASSERT_TRUE(set.insertAt(2, afterMajor));
    EXPECT_EQ(afterMajor->majorGenerator(), set.at(1));
    std::unique_ptr<Gen> outside(labelSetGenerator(2));
    // With three entries the valid positions run from 0 to 3, so 4 and -1 are refused and the
    // caller keeps the generator.
    EXPECT_FALSE(set.insertAt(4, outside.get()));
    EXPECT_FALSE(set.insertAt(-1, outside.get()));
    EXPECT_EQ(set.count(), 3);
}

TEST_F(ProfileLabelSet, SortOrdersByType) {
    TqDbProfileLabelSet set;
    for (int type : {3, 0, 2, 0}) ASSERT_TRUE(set.append(labelSetGenerator(type)));
    set.sort();
    EXPECT_EQ(labelSetTypes(set), (std::vector<int>{0, 0, 2, 3}));
}

TEST_F(ProfileLabelSet, RemovingAMajorGeneratorUnlinksItsMinorOnes) {
    TqDbProfileLabelSet set;
    ASSERT_TRUE(set.append(labelSetGenerator(0)));
    ASSERT_TRUE(set.append(labelSetGenerator(1)));
    // A position outside the list is ignored, so both entries are still there.
    set.removeAt(5);
    set.removeAt(-1);
    ASSERT_EQ(set.count(), 2);
    set.removeAt(0);
    ASSERT_EQ(set.count(), 1);
    // The minor generator stays in the list, and its link is cleared so that it does not point at
    // the removed one.
    EXPECT_EQ(set.at(0)->majorGenerator(), nullptr);
    set.removeAll();
    EXPECT_EQ(set.count(), 0);
}

TEST_F(ProfileLabelSet, AStoredListReadsBackAsItWas) {
    TqDbProfileLabelSet set;
    labelSetFillUnordered(set);
    set.at(3)->setStyleId(proftest::idOf(9));
    const auto bytes = proftest::filedBytes(set);
    TqDbProfileLabelSet read;
    // The entry already in the target must be gone after reading: the stored list replaces it and
    // is not added to it.
    ASSERT_TRUE(read.append(labelSetGenerator(2)));
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    labelSetExpectLinks(read);
    EXPECT_EQ(read.at(3)->styleId(), proftest::idOf(9));
    EXPECT_SAME_RECORD(proftest::filedBytes(read), bytes);
    // A copy keeps the list too.
    TqDbProfileLabelSet copy(set);
    labelSetExpectLinks(copy);
    // The copy has generators of its own, and the links checked above lead to the copy's entries,
    // not to those of the source.
    EXPECT_NE(copy.at(0), set.at(0));
}

TEST_F(ProfileLabelSet, AnEmptyCountEmptiesAndVersionZeroKeeps) {
    TqDbProfileLabelSet empty;
    TqDbProfileLabelSet read;
    ASSERT_TRUE(read.append(labelSetGenerator(2)));
    ASSERT_EQ(proftest::readBack(read, proftest::filedBytes(empty)), Zcad::eOk);
    EXPECT_EQ(read.count(), 0);

    ZcDbDwgFiler filer;
    // The qualified call writes the base class's part alone. The version 0 that follows has no
    // count after it, so the reader finds no list and leaves the present one as it is.
    ASSERT_EQ(empty.TqDbLabelSet::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(0);
    TqDbProfileLabelSet kept;
    ASSERT_TRUE(kept.append(labelSetGenerator(3)));
    ASSERT_EQ(proftest::readBack(kept, filer.bytes()), Zcad::eOk);
    EXPECT_EQ(kept.count(), 1);
}

TEST_F(ProfileLabelSet, DamagedCountsAndEntriesFail) {
    TqDbProfileLabelSet base;
    // Neither count can be honoured: -3 is negative, and 50 promises entries although the record
    // ends right after the count.
    for (std::int32_t count : {-3, 50}) {
        ZcDbDwgFiler filer;
        ASSERT_EQ(base.TqDbLabelSet::dwgOutFields(&filer), Zcad::eOk);
        filer.writeUInt32(1);
        filer.writeInt32(count);
        TqDbProfileLabelSet read;
        EXPECT_NE(proftest::readBack(read, filer.bytes()), Zcad::eOk) << count;
        EXPECT_EQ(read.count(), 0);
    }
    // Two entries stored, the second cut short: the first stays.
    TqDbProfileLabelSet two;
    ASSERT_TRUE(two.append(labelSetGenerator(2)));
    ASSERT_TRUE(two.append(labelSetGenerator(3)));
    auto bytes = proftest::filedBytes(two);
    // Three bytes less cut into the last entry, while the first is still complete and is read
    // before the failure shows.
    bytes.resize(bytes.size() - 3);
    TqDbProfileLabelSet read;
    EXPECT_NE(proftest::readBack(read, bytes), Zcad::eOk);
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.at(0)->generatorType(), Gen::kPVI);
}

TEST_F(ProfileLabelSetInDrawing, CreateDefaultLabelsPVIsAndTangentsWithTheStandardStyles) {
    // The PVI label style is added by the test itself, while the tangent style is looked up in the
    // drawing further down.
    const ZcDbObjectId pviStyle =
        addStandard(TqPfStyleManager::kStyleLabelPVI, new TqDbLabelStyle());
    TqDbProfileLabelSet set;
    set.createDefault();
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set.at(0)->generatorType(), Gen::kPVI);
    EXPECT_EQ(set.at(0)->styleId(), pviStyle);
    EXPECT_EQ(set.at(1)->generatorType(), Gen::kTangent);
    const ZcDbObjectId tangentStyle =
        TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleLabelTangent, db());
    EXPECT_FALSE(tangentStyle.isNull());
    EXPECT_EQ(set.at(1)->styleId(), tangentStyle);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(set.at(i)->useStart() && set.at(i)->useEnd());
        EXPECT_EQ(set.at(i)->start(), 0.0);
        EXPECT_EQ(set.at(i)->end(), 0.0);
    }
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ProfileLabelSetInDrawing, CreateDefaultWithoutAStyleTreeLeavesNullStyles) {
    ZcDbDatabase bare(true, true);
    // The default styles come from the working database, so the bare drawing has to be the working
    // one during the call.
    zcdbHostApplicationServices()->setWorkingDatabase(&bare);
    TqDbProfileLabelSet set;
    set.createDefault();
    // Put back before the first assertion, since a fatal one would leave the test with a destroyed
    // drawing as the working database.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    ASSERT_EQ(set.count(), 2);
    EXPECT_TRUE(set.at(0)->styleId().isNull());
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(ProfileLabelSetInDrawing, AProfilesUnorderedListSurvivesSaveCopyAndUndo) {
    auto* profile = new TqDbProfile();
    labelSetFillUnordered(profile->labelSet());
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), profile);
    std::vector<std::uint8_t> saved;
    {
        // The block closes the profile again, so that it can be opened for write later on.
        ZcDbObjectPointer<TqDbProfile> open(id, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        saved = proftest::filedBytes(*open.object());
        TqDbProfile copy;
        copy = *open.object();
        SCOPED_TRACE("copy");
        labelSetExpectLinks(copy.labelSet());
    }
    TqDbProfile reopened;
    ASSERT_EQ(proftest::readBack(reopened, saved), Zcad::eOk);
    {
        SCOPED_TRACE("reopened");
        labelSetExpectLinks(reopened.labelSet());
    }
    // Reading also ties the generators to the profile that now holds them.
    EXPECT_EQ(reopened.labelSet().at(0)->ownerDbObject(), &reopened);

    db()->startUndoGroup(L"labels");
    {
        ZcDbObjectPointer<TqDbProfile> open(id, ZcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        // The list is changed through the open profile inside the undo group, so undoing the group
        // has to bring back all five entries with their order and links.
        open->labelSet().removeAll();
    }
    db()->endUndoGroup();
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    ZcDbObjectPointer<TqDbProfile> open(id, ZcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    labelSetExpectLinks(open->labelSet());
}

}  // namespace
