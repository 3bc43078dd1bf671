/*
 * Checks how an assembly offset and the groups it holds are edited, copied and stored in two
 * serial forms, DWG fields and a CArchive stream. A round trip writes a source offset through a
 * filer or through archived(), reads it into an offset that already has other content, and
 * compares the two with expectSame(). Damaged input is made by writing fields by hand or by
 * cutting a good stream short, and the tests then pin down the answer and what the target still
 * holds. A filer has to be rewound between writing and reading.
 */
#include "tqcorridorobjects/tqrsassemblyoffset.h"

#include <gtest/gtest.h>

#include <vector>

#include "afx/carchive.h"
#include "afx/cmemfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

ZcDbObjectId fakeId(int n) {
    ZcDbObjectId id;
    id.setFromOldId(n);
    return id;
}

// Turns the ids back into the integers given to fakeId(), so a whole group compares with a literal
// list and a failed check prints plain numbers.
std::vector<std::int64_t> idsOf(const TqRsAssemblyGroup& group) {
    std::vector<std::int64_t> ids;
    for (int i = 0; i < group.numSubassemblies(); ++i)
        ids.push_back(group.subassemblyIdAt(i).asOldId());
    return ids;
}

TEST(TqRsAssemblyGroup, IndexedEditsAppendInsertReplaceOrDoNothing) {
    struct Row {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; one with a
        // capture would not convert.
        void (*edit)(TqRsAssemblyGroup&);
        std::vector<std::int64_t> expected;
    };
    // Insert and set treat a high index differently. With three ids, insert accepts 3 but ignores
    // 4, while set at 7 appends, so the new id lands at index 3 and no gap is filled.
    const Row rows[] = {
        {"insert at the count appends",
         [](TqRsAssemblyGroup& g) { g.insertSubassemblyId(3, fakeId(9)); },
         {1, 2, 3, 9}},
        {"insert beyond the count does nothing",
         [](TqRsAssemblyGroup& g) { g.insertSubassemblyId(4, fakeId(9)); },
         {1, 2, 3}},
        {"insert below 0 does nothing",
         [](TqRsAssemblyGroup& g) { g.insertSubassemblyId(-1, fakeId(9)); },
         {1, 2, 3}},
        {"insert inside goes before",
         [](TqRsAssemblyGroup& g) { g.insertSubassemblyId(1, fakeId(9)); },
         {1, 9, 2, 3}},
        {"set at 7 of 3 appends",
         [](TqRsAssemblyGroup& g) { g.setSubassemblyIdAt(7, fakeId(9)); },
         {1, 2, 3, 9}},
        {"set inside replaces",
         [](TqRsAssemblyGroup& g) { g.setSubassemblyIdAt(2, fakeId(9)); },
         {1, 2, 9}},
        {"set negative does nothing",
         [](TqRsAssemblyGroup& g) { g.setSubassemblyIdAt(-1, fakeId(9)); },
         {1, 2, 3}},
        {"remove inside moves up",
         [](TqRsAssemblyGroup& g) { g.removeSubassemblyIdAt(0); },
         {2, 3}},
        {"remove at the count does nothing",
         [](TqRsAssemblyGroup& g) { g.removeSubassemblyIdAt(3); },
         {1, 2, 3}},
    };
    for (const Row& row : rows) {
        // A new group for each row keeps one edit from shifting the indexes of the next.
        TqRsAssemblyGroup group;
        for (int n : {1, 2, 3}) group.addSubassemblyId(fakeId(n));
        row.edit(group);
        EXPECT_EQ(idsOf(group), row.expected) << row.what;
    }
}

TqRsAssemblyOffset sampleOffset() {
    TqRsAssemblyOffset offset(2, ZcGePoint2d(-3.5, 0.25), L"Слева 1");
    offset.setRedifined(true);
    auto* group = new TqRsAssemblyGroup();
    group->setName(L"группа");
    group->setAssembyOffsetNumber(2);
    offset.addGroup(group);
    return offset;
}

TEST(TqRsAssemblyOffset, ConstructionGroupsAndNames) {
    TqRsAssemblyOffset plain;
    EXPECT_EQ(plain.assemblyOffsetNumber(), -1);
    EXPECT_EQ(plain.offsetElevation(), ZcGePoint2d(0, 0));
    EXPECT_FALSE(plain.isRedifined());
    EXPECT_EQ(plain.numGroups(), 0);

    TqRsAssemblyOffset offset = sampleOffset();
    EXPECT_EQ(offset.assemblyOffsetNumber(), 2);
    EXPECT_EQ(offset.offset(), -3.5);
    EXPECT_EQ(offset.elevation(), 0.25);
    EXPECT_EQ(offset.name(), CString(L"Слева 1"));
    EXPECT_TRUE(offset.isGroupExists(L"группа"));
    // Group names compare with case: the stored name starts with a small letter, so the
    // capitalised one is not found.
    EXPECT_FALSE(offset.isGroupExists(L"Группа"));

    // Holding the pointer lets the checks tell the same group from an equal one. Removals at 1,
    // which is the count, and at -1 must leave this very object in place.
    TqRsAssemblyGroup* held = offset.groupAt(0);
    offset.removeGroupAt(offset.numGroups());
    ASSERT_EQ(offset.numGroups(), 1);
    EXPECT_EQ(offset.groupAt(0), held);
    offset.removeGroupAt(-1);
    EXPECT_EQ(offset.numGroups(), 1);

    // A copy has groups of its own.
    TqRsAssemblyOffset copy(offset);
    ASSERT_EQ(copy.numGroups(), 1);
    EXPECT_NE(copy.groupAt(0), held);
    EXPECT_EQ(copy.groupAt(0)->name(), CString(L"группа"));
    offset.removeGroupAt(0);
    EXPECT_EQ(offset.numGroups(), 0);
    EXPECT_EQ(copy.numGroups(), 1);
}

// The ASSERT on the counts guards the indexing into b. It leaves only this helper, so the calling
// test goes on after a mismatch.
void expectSame(const TqRsAssemblyOffset& a, const TqRsAssemblyOffset& b) {
    EXPECT_EQ(a.assemblyOffsetNumber(), b.assemblyOffsetNumber());
    EXPECT_EQ(a.offsetElevation(), b.offsetElevation());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.isRedifined(), b.isRedifined());
    ASSERT_EQ(a.numGroups(), b.numGroups());
    for (int i = 0; i < a.numGroups(); ++i) {
        EXPECT_EQ(a.groupAt(i)->name(), b.groupAt(i)->name());
        EXPECT_EQ(a.groupAt(i)->assembyOffsetNumber(), b.groupAt(i)->assembyOffsetNumber());
        EXPECT_EQ(idsOf(*a.groupAt(i)), idsOf(*b.groupAt(i)));
    }
}

std::vector<BYTE> archived(TqRsAssemblyOffset& offset) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_EQ(offset.serialize(ar), 1);
        // CArchive buffers its output, so it is closed before GetBytes(); otherwise the last bytes
        // might not have reached the file.
        ar.Close();
    }
    return file.GetBytes();
}

// Answers with serialize()'s own result, 1 for a complete read and 0 for a refused or short one.
// Whatever the read did to offset is left for the caller to check.
int loaded(const std::vector<BYTE>& bytes, TqRsAssemblyOffset& offset) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    return offset.serialize(ar);
}

TEST(TqRsAssemblyOffset, OffsetsWithAndWithoutGroupsRoundTripInBothForms) {
    TqRsAssemblyOffset bare(0, ZcGePoint2d(0, 0), L"");
    for (TqRsAssemblyOffset* source : {&bare}) {
        ZcDbRecordingFiler filer;
        ASSERT_EQ(source->dwgOutFields(&filer), Zcad::eOk);
        // These are number, elevation point, name, redefined flag and group count, with no version
        // in front. The stream written by hand in ADwgCountBeyondTheDataStopsTheRead follows the
        // same order.
        EXPECT_EQ(filer.itemNames(), L"Int32 Point2d String Bool Int32");
    }
    TqRsAssemblyOffset grouped = sampleOffset();
    // A null id makes the id list non-empty, so the round trip covers its entries too.
    grouped.groupAt(0)->addSubassemblyId(ZcDbObjectId::kNull);
    for (TqRsAssemblyOffset* source : {&bare, &grouped}) {
        ZcDbDwgFiler filer;
        ASSERT_EQ(source->dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        // The target starts with a name and a group of its own, so reading bare into it shows that
        // old content is replaced and not added to.
        TqRsAssemblyOffset back = sampleOffset();
        EXPECT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        EXPECT_TRUE(filer.atEnd());
        expectSame(*source, back);

        TqRsAssemblyOffset fromArchive = sampleOffset();
        EXPECT_EQ(loaded(archived(*source), fromArchive), 1);
        expectSame(*source, fromArchive);
    }
}

TEST(TqRsAssemblyOffset, TheGroupsDwgFormHasNoVersion) {
    TqRsAssemblyGroup group;
    group.setName(L"G");
    group.addSubassemblyId(ZcDbObjectId::kNull);
    ZcDbRecordingFiler filer;
    group.dwgOutFields(&filer);
    EXPECT_EQ(filer.itemNames(), std::wstring(L"String Int32 ") +
                                     ZcDbDwgFiler::tagName(ZcDbDwgFiler::Tag::kHardPointerId) +
                                     L" Int32");
}

TEST(TqRsAssemblyOffset, ANewerArchiveOrARefusingGroupAnswersZero) {
    // Version 2 of the offset: unchanged, 0.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 2 << 7;
        ar.Close();
    }
    TqRsAssemblyOffset offset = sampleOffset();
    EXPECT_EQ(loaded(file.GetBytes(), offset), 0);
    expectSame(sampleOffset(), offset);

    // A group of version 2 inside a good offset: the read stops with 0
    // instead of reading the group's fields as the offset's.
    CMemFile nested;
    {
        CArchive ar(&nested, CArchive::store);
        ar << 1 << 4 << 1.0 << 2.0;
        ar.WriteCString(L"Offset");
        ar << 0 << 2;  // not redefined, two groups
        ar << 2;       // the first group is newer
        ar.WriteCString(L"G");
        ar << 4 << 0;
        ar.Close();
    }
    // offset still held its sample group before this read, so a count of 0 means the old group was
    // dropped and neither announced group was kept. A newer version of the offset itself, by
    // contrast, leaves the old content alone.
    EXPECT_EQ(loaded(nested.GetBytes(), offset), 0);
    EXPECT_EQ(offset.numGroups(), 0);

    // A short archive answers 0 and leaks nothing.
    TqRsAssemblyOffset source = sampleOffset();
    const std::vector<BYTE> bytes = archived(source);
    // Tries each proper prefix, from no bytes up to one short of the whole. The full length is
    // left out because it would load and answer 1.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        TqRsAssemblyOffset back;
        EXPECT_EQ(loaded(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut), back), 0) << cut;
    }
}

TEST(TqRsAssemblyOffset, ADwgCountBeyondTheDataStopsTheRead) {
    ZcDbDwgFiler filer;
    filer.writeInt32(1);
    filer.writePoint2d(ZcGePoint2d(1, 2));
    filer.writeString(L"O");
    filer.writeBool(false);
    // A million groups are announced with no data behind them. The read has to fail on the missing
    // data and leave no groups.
    filer.writeInt32(1000000);
    filer.rewind();
    TqRsAssemblyOffset offset;
    EXPECT_EQ(offset.dwgInFields(&filer), Zcad::eInvalidInput);
    EXPECT_EQ(offset.numGroups(), 0);

    TqRsAssemblyOffset source = sampleOffset();
    ZcDbDwgFiler whole;
    source.dwgOutFields(&whole);
    for (std::size_t cut = 0; cut < whole.bytes().size(); ++cut) {
        ZcDbDwgFiler part;
        part.setBytes(
            std::vector<std::uint8_t>(whole.bytes().begin(), whole.bytes().begin() + cut));
        TqRsAssemblyOffset back;
        // Only failure is checked, not which status, as the cut can fall in any field.
        EXPECT_NE(back.dwgInFields(&part), Zcad::eOk) << cut;
    }
}

}  // namespace
