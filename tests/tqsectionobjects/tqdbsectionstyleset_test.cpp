// The section style set: three groups of code records with two fixed
// records each, embedded in an owner that answers its checks and owns its
// records, filed record by record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/rx/zrxabort.h"

namespace {

using SectionStyleSets = sctest::LoadedSections;
using Set = TqDbSectionStyleSet;
using SetTag = ZcDbDwgFiler::Tag;

// The groups in the order they are filed, which setsStream also follows.
constexpr Set::Group kSetGroups[] = {Set::kPoints, Set::kSurfaces, Set::kVolumes};

// A code record written by hand at a version: the fields that version has.
void setsWriteRecord(ZcDbDwgFiler& f, std::uint32_t version, const wchar_t* code) {
    // Each record carries its own version apart from the set's, so the tests can combine an old
    // set with newer records and the reverse.
    f.writeUInt32(version);
    // A version 0 record is the version word alone.
    if (version == 0) return;
    f.writeString(code);
    f.writeString(L"описание");
    // A new record is visible, so a false found after reading must have come from the stream.
    f.writeBool(false);
    f.writeHardPointerId(ZcDbHardPointerId());
    f.writeHardPointerId(ZcDbHardPointerId());
    // The third identifier, for the additional label style, exists from version 2, and the other
    // surface's name from version 3.
    if (version >= 2) f.writeHardPointerId(ZcDbHardPointerId());
    if (version >= 3) f.writeString(L"ЗЕМЛЯ");
}

// A set written by hand: the label set, the version, then per group the two
// fixed records and `count` (with `listed` records written).
ZcDbDwgFiler setsStream(std::uint32_t version, std::uint32_t recordVersion, std::int32_t count,
                        int listed) {
    ZcDbDwgFiler f;
    // This set serves only to write a valid label set part; its groups are not filed, as the
    // qualified call stops at the base class.
    Set base;
    base.TqDbLabelSet::dwgOutFields(&f);
    f.writeUInt32(version);
    // The version test sits in the loop condition, so a version 0 set writes no group at all.
    for (int g = 0; g < 3 && version > 0; ++g) {
        setsWriteRecord(f, recordVersion, Set::kCodeDefault);
        setsWriteRecord(f, recordVersion, Set::kCodeNoCode);
        // `count` is what the stream claims and `listed` what it holds. Keeping them apart lets a
        // test claim a million records, or minus four, over whatever is really there.
        f.writeInt32(count);
        for (int i = 0; i < listed; ++i) setsWriteRecord(f, recordVersion, L"Код");
    }
    // The closing flag and number belong to version 2. Both values differ from a new set's false
    // and 0.0.
    if (version >= 2) {
        f.writeBool(true);
        f.writeDouble(7.5);
    }
    f.rewind();
    return f;
}

TEST_F(SectionStyleSets, ANewSetHasSixFixedVisibleRecordsWithoutStylesAndEmptyLists) {
    Set set;
    for (Set::Group group : kSetGroups) {
        const TqRsSectionStyleSetCode* fixed[] = {set.codeDefault(group), set.codeNoCodes(group)};
        ASSERT_NE(fixed[0], nullptr);
        ASSERT_NE(fixed[1], nullptr);
        EXPECT_EQ(fixed[0]->code(), CString(L"<ПО УМОЛЧАНИЮ>"));
        EXPECT_EQ(fixed[1]->code(), CString(L"<БЕЗ КОДА>"));
        for (const TqRsSectionStyleSetCode* record : fixed) {
            EXPECT_TRUE(record->visibility());
            EXPECT_TRUE(record->objectStyleId().isNull());
            EXPECT_TRUE(record->labelStyleId().isNull());
            EXPECT_TRUE(record->labelStyleIdAdditional().isNull());
            EXPECT_TRUE(record->blackSurface().IsEmpty());
            EXPECT_EQ(record->ownerDbObject(), &set);
            EXPECT_EQ(record->ownerStyleSet(), &set);
        }
        EXPECT_EQ(set.codeCount(group), 0);
    }
    EXPECT_EQ(set.surfaceCodeNoCodes(), set.codeNoCodes(Set::kSurfaces));
    EXPECT_FALSE(set.trailingFlag());
    EXPECT_EQ(set.trailingNumber(), 0.0);
    // Without an outer owner the set is its own owner, and its records name it as well.
    EXPECT_EQ(set.ownerDbObject(), &set);
    // The groups are numbered 0 to 2, so 3 is the first value beyond them and must answer null, as
    // must an index into an empty list.
    EXPECT_EQ(set.codeDefault(static_cast<Set::Group>(3)), nullptr);
    EXPECT_EQ(set.codeAt(Set::kPoints, 0), nullptr);
}

TEST_F(SectionStyleSets, SurfaceAtFindsListedCodesLetterCaseAsideAndNeverTheFixedOnes) {
    Set set;
    TqRsSectionStyleSetCode* ground = set.codeAppend(Set::kSurfaces, L"Земля");
    // This code goes into the points group, so looking it up among the surfaces has to fail.
    set.codeAppend(Set::kPoints, L"ПРОЕКТ");
    EXPECT_EQ(set.surfaceAt(L"ЗЕМЛЯ"), ground);
    EXPECT_EQ(set.surfaceAt(L"земля"), ground);
    EXPECT_EQ(set.surfaceAt(L"проект"), nullptr);
    EXPECT_EQ(set.surfaceAt(L"<БЕЗ КОДА>"), nullptr);
    EXPECT_EQ(set.surfaceAt(L"<ПО УМОЛЧАНИЮ>"), nullptr);
    // The same text as a fixed record, in lower case and now listed. The search must answer this
    // listed record and still pass over the fixed one.
    TqRsSectionStyleSetCode* listed = set.codeAppend(Set::kSurfaces, L"<без кода>");
    EXPECT_EQ(set.surfaceAt(L"<БЕЗ КОДА>"), listed);
    set.surfaceRemoveAll();
    EXPECT_EQ(set.codeCount(Set::kSurfaces), 0);
    EXPECT_EQ(set.codeCount(Set::kPoints), 1);
    set.pointRemoveAll();
    set.volumeRemoveAll();
    EXPECT_EQ(set.codeCount(Set::kPoints), 0);
}

TEST_F(SectionStyleSets, AnEmbeddedSetHandsItsChecksAndItsRecordsToItsOwner) {
    const ZcDbObjectId viewId = addChild(L"Окно");
    // The cast gives `auto` its pointer type; zcdbOpenObject fills the pointer in.
    auto* view = static_cast<sctest::TestChild*>(nullptr);
    ASSERT_EQ(zcdbOpenObject(view, viewId, ZcDb::kForRead), Zcad::eOk);
    Set set;
    TqRsSectionStyleSetCode* listed = set.codeAppend(Set::kVolumes, L"Объем");
    // The owner is set after a record was listed, so the change has to reach records that already
    // exist, the fixed ones included.
    set.setOwnerDbObject(view);
    EXPECT_EQ(set.ownerDbObject(), view);
    EXPECT_EQ(listed->ownerDbObject(), view);
    EXPECT_EQ(set.codeDefault(Set::kPoints)->ownerDbObject(), view);
    EXPECT_EQ(set.codeNoCodes(Set::kVolumes)->ownerDbObject(), view);
    // A record of an embedded set belongs to the view, which is no set.
    EXPECT_EQ(listed->ownerStyleSet(), nullptr);
    // The view is open for read: a change of a record is a change of the view.
    zrx::clearAbortLog();
    listed->setVisibility(false);
    ASSERT_FALSE(zrx::abortLog().empty());
    // The log is emptied so that the next check sees only what the trailing flag causes. The set's
    // own fields ask the owner for write access too, not just its records.
    zrx::clearAbortLog();
    set.setTrailingFlag(true);
    EXPECT_FALSE(zrx::abortLog().empty());
    view->close();
    // The same change as before now passes without an entry in the log, because the view is open
    // for write.
    ASSERT_EQ(zcdbOpenObject(view, viewId, ZcDb::kForWrite), Zcad::eOk);
    zrx::clearAbortLog();
    listed->setVisibility(false);
    // A record appended after the set was embedded takes the view as its owner at once.
    TqRsSectionStyleSetCode* added = set.codeAppend(Set::kPoints, L"Новый");
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_EQ(added->ownerDbObject(), view);
    view->close();
    // A null owner ends the embedding, and the records fall back to the set itself.
    set.setOwnerDbObject(nullptr);
    EXPECT_EQ(added->ownerDbObject(), &set);
}

TEST_F(SectionStyleSets, ACopyTakesEveryRecordInOrderOwnedByItsOwnOwner) {
    Set set;
    set.codeDefault(Set::kSurfaces)->setDescription(L"по умолчанию");
    // codeAppend returns the new record, so it can be filled in place. What setOtherSurface stores
    // is read back through blackSurface.
    set.codeAppend(Set::kSurfaces, L"А")->setOtherSurface(L"Б");
    set.codeAppend(Set::kSurfaces, L"В");
    set.setTrailingNumber(2.0);
    std::unique_ptr<Set> clone(static_cast<Set*>(set.clone()));
    ASSERT_EQ(clone->codeCount(Set::kSurfaces), 2);
    EXPECT_EQ(clone->codeAt(Set::kSurfaces, 0)->code(), CString(L"А"));
    EXPECT_EQ(clone->codeAt(Set::kSurfaces, 0)->blackSurface(), CString(L"Б"));
    EXPECT_EQ(clone->codeAt(Set::kSurfaces, 1)->code(), CString(L"В"));
    // The records are copied, not shared; otherwise both sets would own the same objects.
    EXPECT_NE(clone->codeAt(Set::kSurfaces, 0), set.codeAt(Set::kSurfaces, 0));
    EXPECT_EQ(clone->codeAt(Set::kSurfaces, 0)->ownerDbObject(), clone.get());
    EXPECT_EQ(clone->codeDefault(Set::kSurfaces)->description(), CString(L"по умолчанию"));
    EXPECT_EQ(clone->codeDefault(Set::kSurfaces)->ownerDbObject(), clone.get());
    EXPECT_EQ(clone->trailingNumber(), 2.0);
    Set other;
    // This record must be gone after copyFrom, which replaces the lists instead of adding to them.
    other.codeAppend(Set::kSurfaces, L"старый");
    EXPECT_EQ(other.copyFrom(&set), Zcad::eOk);
    EXPECT_EQ(other.codeCount(Set::kSurfaces), 2);
    EXPECT_EQ(other.surfaceAt(L"старый"), nullptr);
}

TEST_F(SectionStyleSets, FilingWritesTheGroupsRecordByRecordAndReadsThemBack) {
    Set set;
    set.codeAppend(Set::kPoints, L"Т1")->setLabelStyleIdAdditional(ZcDbObjectId::kNull);
    set.codeAppend(Set::kVolumes, L"О1")->setOtherSurface(L"ЗЕМЛЯ");
    set.codeNoCodes(Set::kSurfaces)->setVisibility(false);
    set.setTrailingFlag(true);
    set.setTrailingNumber(3.25);
    ZcDbRecordingFiler base, whole;
    set.TqDbLabelSet::dwgOutFields(&base);
    ASSERT_EQ(set.dwgOutFields(&whole), Zcad::eOk);
    std::vector<SetTag> tags;
    for (std::size_t i = base.items().size(); i < whole.items().size(); ++i)
        tags.push_back(whole.items()[i].tag);
    // A record at its newest version has eight items: version, code, description, visibility,
    // three identifiers and the other surface's name.
    const std::vector<SetTag> record = {
        SetTag::kInt32,         SetTag::kString,        SetTag::kString,        SetTag::kBool,
        SetTag::kHardPointerId, SetTag::kHardPointerId, SetTag::kHardPointerId, SetTag::kString};
    std::vector<SetTag> expected = {SetTag::kInt32};
    // The listed records per group: one point, no surface, one volume. The expected tags come to 1
    // + 25 + 17 + 25 + 2 = 70, where 25 is three records of eight and a count, and 17 is two
    // records and a count.
    for (int listed : {1, 0, 1}) {
        for (int r = 0; r < 2 + listed; ++r) {
            // The count stands between the second fixed record and the first listed one.
            if (r == 2) expected.push_back(SetTag::kInt32);
            expected.insert(expected.end(), record.begin(), record.end());
        }
        // With nothing listed the loop above ends at r = 1 and never places the count, so it is
        // added here.
        if (listed == 0) expected.push_back(SetTag::kInt32);
    }
    expected.push_back(SetTag::kBool);
    expected.push_back(SetTag::kDouble);
    EXPECT_EQ(tags, expected);

    ZcDbDwgFiler stream;
    set.dwgOutFields(&stream);
    stream.rewind();
    Set back;
    // Reading must clear what the set held; the stream lists no surface, so this record has to
    // vanish.
    back.codeAppend(Set::kSurfaces, L"лишний");
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.codeCount(Set::kSurfaces), 0);
    ASSERT_EQ(back.codeCount(Set::kPoints), 1);
    EXPECT_EQ(back.codeAt(Set::kPoints, 0)->code(), CString(L"Т1"));
    EXPECT_EQ(back.codeAt(Set::kPoints, 0)->ownerDbObject(), &back);
    ASSERT_EQ(back.codeCount(Set::kVolumes), 1);
    EXPECT_EQ(back.codeAt(Set::kVolumes, 0)->blackSurface(), CString(L"ЗЕМЛЯ"));
    EXPECT_FALSE(back.surfaceCodeNoCodes()->visibility());
    EXPECT_EQ(back.surfaceCodeNoCodes()->code(), CString(L"<БЕЗ КОДА>"));
    EXPECT_TRUE(back.trailingFlag());
    EXPECT_EQ(back.trailingNumber(), 3.25);
}

TEST_F(SectionStyleSets, OlderSetsAndRecordsKeepTheDefaultsOfWhatTheyLack) {
    // Set and records are both at version 1, with one listed record per group and nothing behind
    // the third group.
    ZcDbDwgFiler stream = setsStream(1, 1, 1, 1);
    Set back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_FALSE(back.trailingFlag());
    EXPECT_EQ(back.trailingNumber(), 0.0);
    ASSERT_EQ(back.codeCount(Set::kSurfaces), 1);
    const TqRsSectionStyleSetCode* record = back.codeAt(Set::kSurfaces, 0);
    EXPECT_EQ(record->code(), CString(L"Код"));
    EXPECT_EQ(record->description(), CString(L"описание"));
    EXPECT_FALSE(record->visibility());
    EXPECT_TRUE(record->labelStyleIdAdditional().isNull());
    EXPECT_TRUE(record->blackSurface().IsEmpty());

    // Version 2 records have the third identifier but no surface name, which therefore stays
    // empty, while the set at version 2 brings its flag and number.
    ZcDbDwgFiler second = setsStream(2, 2, 0, 0);
    Set two;
    ASSERT_EQ(two.dwgInFields(&second), Zcad::eOk);
    EXPECT_TRUE(two.trailingFlag());
    EXPECT_EQ(two.trailingNumber(), 7.5);
    EXPECT_TRUE(two.codeDefault(Set::kPoints)->blackSurface().IsEmpty());

    // Version 0 reads nothing of its own and leaves the lists empty.
    ZcDbDwgFiler none = setsStream(0, 3, 0, 0);
    Set zero;
    // Even a stream without groups empties the lists.
    zero.codeAppend(Set::kPoints, L"был");
    ASSERT_EQ(zero.dwgInFields(&none), Zcad::eOk);
    EXPECT_EQ(zero.codeCount(Set::kPoints), 0);
}

TEST_F(SectionStyleSets, NewerVersionsAnswer301BeforeTheSetChanges) {
    Set set;
    set.codeAppend(Set::kPoints, L"есть");
    // The newest set version is 2. Version 3 is refused before the list is cleared, so the point
    // added above stays.
    ZcDbDwgFiler newerSet = setsStream(3, 3, 0, 0);
    EXPECT_EQ(static_cast<int>(set.dwgInFields(&newerSet)), 301);
    EXPECT_EQ(set.codeCount(Set::kPoints), 1);
    // The set's version 2 is fine here, but its first record claims 4 where 3 is the newest. The
    // record refuses, and its status becomes the answer of the whole read.
    ZcDbDwgFiler newerRecord = setsStream(2, 4, 0, 0);
    Set other;
    EXPECT_EQ(static_cast<int>(other.dwgInFields(&newerRecord)), 301);
    EXPECT_EQ(other.codeDefault(Set::kPoints)->code(), CString(L"<ПО УМОЛЧАНИЮ>"));
}

TEST_F(SectionStyleSets, ACountBeyondTheStoredRecordsStopsAtTheFilersError) {
    // Two records stored under a count of a million: the read stops where the
    // data ends and answers the filer's error.
    ZcDbDwgFiler cut = setsStream(2, 3, 1000000, 2);
    Set set;
    const Zcad::ErrorStatus es = set.dwgInFields(&cut);
    EXPECT_NE(es, Zcad::eOk);
    // The surface group's fixed records come next in the stream with the same layout and can be
    // taken for further points, so the check is a lower bound.
    EXPECT_GE(set.codeCount(Set::kPoints), 2);
    // A negative count reads no record.
    ZcDbDwgFiler negative = setsStream(2, 3, -4, 0);
    // The fixed records and the closing values are all present, so the read succeeds with empty
    // lists.
    Set none;
    ASSERT_EQ(none.dwgInFields(&negative), Zcad::eOk);
    for (Set::Group group : kSetGroups) EXPECT_EQ(none.codeCount(group), 0);
}

}  // namespace
