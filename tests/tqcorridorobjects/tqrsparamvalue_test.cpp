/*
 * Checks how TqRsParamValue holds, compares, copies and stores its six fields. sample() gives a
 * value with each field away from its default, and tests build it anew as the expected result, so
 * a lost or altered field breaks equality. Two ways of storing are covered: DWG filing through a
 * filer, which keeps the redefined flag, and an archive through serialize(), which clears that
 * flag on load. In both, a stream that is refused or too short must leave the target as it was.
 */
#include "tqcorridorobjects/tqrsparamvalue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "afx/carchive.h"
#include "afx/carchiveexception.h"
#include "afx/cmemfile.h"
#include "crtesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using Tag = ZcDbDwgFiler::Tag;

TqRsParamValue sample() {
    TqRsParamValue value;
    // The value 3.75 has an exact binary form, so it comes back from a stream bit for bit and can
    // be compared without a tolerance.
    value.setKey(L"Ширина");
    value.setRedifined(true);
    value.setValueDouble(3.75);
    value.setValueBoolean(true);
    value.setValueInteger(-12);
    value.setValueString(L"Верх, Низ");
    return value;
}

TEST(TqRsParamValue, ANewValueIsEmptyAndEqualityTakesAllSixFields) {
    const TqRsParamValue fresh;
    EXPECT_TRUE(fresh.key().IsEmpty());
    EXPECT_FALSE(fresh.isRedifined());
    EXPECT_EQ(fresh.valueDouble(), 0.0);
    EXPECT_FALSE(fresh.valueBoolean());
    EXPECT_EQ(fresh.valueInteger(), 0);
    EXPECT_TRUE(fresh.valueString().IsEmpty());
    EXPECT_EQ(fresh.ownerDbObject(), nullptr);

    const TqRsParamValue base = sample();
    EXPECT_EQ(base == sample(), 1);
    // Each entry changes one field of a fresh sample, so an unequal result can only come from that
    // field. The near misses matter: texts differ only in the case of the first letter, and the
    // double differs by 1e-10, so a caseless or loosely rounded comparison would fail here.
    const std::function<void(TqRsParamValue&)> changes[] = {
        [](TqRsParamValue& v) { v.setKey(L"ширина"); },
        [](TqRsParamValue& v) { v.setRedifined(false); },
        [](TqRsParamValue& v) { v.setValueDouble(3.7500000001); },
        [](TqRsParamValue& v) { v.setValueBoolean(false); },
        [](TqRsParamValue& v) { v.setValueInteger(12); },
        [](TqRsParamValue& v) { v.setValueString(L"верх, Низ"); },
    };
    for (const auto& change : changes) {
        TqRsParamValue other = sample();
        change(other);
        EXPECT_EQ(base == other, 0);
    }
}

TEST(TqRsParamValue, ACopyHasNoOwnerAndAssignmentKeepsTheTargetsOwner) {
    // The owner pointer is only carried here; no check reaches it.
    TqRsParamValue owned;
    TqRsParamValue source = sample();
    TqRsParamValue copy(source);
    EXPECT_EQ(copy == source, 1);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    owned = source;
    EXPECT_EQ(owned == source, 1);
    // Going through a reference makes the next line a self-assignment, which has to leave the
    // fields intact.
    TqRsParamValue& same = owned;
    owned = same;
    EXPECT_EQ(owned == source, 1);
}

TEST(TqRsParamValue, DwgFilingWritesTheSevenItemsInOrderAndReadsThemBack) {
    const TqRsParamValue source = sample();
    ZcDbRecordingFiler recording;
    ASSERT_EQ(source.dwgOutFields(&recording), Zcad::eOk);
    // Only the kinds of the items are compared here: the version, then the six fields. The version
    // is recorded as kInt32 although it is read below with readUInt32.
    std::vector<Tag> tags;
    for (const auto& item : recording.items()) tags.push_back(item.tag);
    EXPECT_EQ(tags, (std::vector<Tag>{Tag::kInt32, Tag::kString, Tag::kBool, Tag::kDouble,
                                      Tag::kBool, Tag::kInt32, Tag::kString}));

    ZcDbDwgFiler stream;
    ASSERT_EQ(source.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    // Starting from 99 proves that the 0 checked below was really read. The second rewind is
    // needed because dwgInFields expects the version as its first item.
    std::uint32_t version = 99;
    ASSERT_EQ(stream.readUInt32(&version), Zcad::eOk);
    EXPECT_EQ(version, 0u);
    stream.rewind();
    TqRsParamValue back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back == source, 1);
    EXPECT_TRUE(back.isRedifined());
}

TEST(TqRsParamValue, ANewerVersionAnswers301AndAShortRecordChangesNothing) {
    ZcDbDwgFiler newer;
    // Version 1 is one above the version 0 that dwgOutFields writes. Reading stops with status 301
    // and the key that follows is not taken over.
    newer.writeUInt32(1);
    newer.writeString(L"Key");
    newer.rewind();
    TqRsParamValue value = sample();
    EXPECT_EQ(value.dwgInFields(&newer), Zcad::ErrorStatus(301));
    EXPECT_EQ(value == sample(), 1);

    ZcDbDwgFiler shortRecord;
    shortRecord.writeUInt32(0);
    // The record ends after the first flag. Both items present differ from the sample, so storing
    // fields while still reading would show up as a changed value.
    shortRecord.writeString(L"Other");
    shortRecord.writeBool(false);
    shortRecord.rewind();
    EXPECT_NE(value.dwgInFields(&shortRecord), Zcad::eOk);
    EXPECT_EQ(value == sample(), 1);
}

std::vector<BYTE> stored(TqRsParamValue& value) {
    CMemFile file;
    {
        // Closing the archive flushes its buffer into the file, so the bytes are taken only after
        // this block.
        CArchive ar(&file, CArchive::store);
        EXPECT_EQ(value.serialize(ar), 1);
        ar.Close();
    }
    return file.GetBytes();
}

using tqcrtest::appendInt32;
using tqcrtest::appendText;

TEST(TqRsParamValue, TheArchiveHoldsVersionTextsFlagsAndTheDoubleInOrder) {
    TqRsParamValue value;
    value.setKey(L"W");
    value.setRedifined(true);
    value.setValueDouble(0.5);
    value.setValueBoolean(true);
    value.setValueInteger(7);
    value.setValueString(L"Да");
    std::vector<BYTE> expected;
    appendInt32(expected, 0);
    appendText(expected, u"W");
    // Flags take four bytes in the archive, like the integers, while the double is stored as its
    // eight raw bytes.
    appendInt32(expected, 1);
    const double half = 0.5;
    BYTE raw[8];
    std::memcpy(raw, &half, 8);
    expected.insert(expected.end(), raw, raw + 8);
    appendInt32(expected, 1);
    appendInt32(expected, 7);
    appendText(expected, u"Да");
    EXPECT_EQ(stored(value), expected);
}

TEST(TqRsParamValue, AValueLoadedFromAnArchiveIsNeverRedefined) {
    TqRsParamValue source = sample();
    const std::vector<BYTE> bytes = stored(source);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    TqRsParamValue back;
    // The flag is set on both sides, in the stored sample and in the target, so finding it false
    // means that loading cleared it.
    back.setRedifined(true);
    EXPECT_EQ(back.serialize(ar), 1);
    EXPECT_FALSE(back.isRedifined());
    TqRsParamValue expected = sample();
    expected.setRedifined(false);
    EXPECT_EQ(back == expected, 1);
}

TEST(TqRsParamValue, AnArchiveOfAnUnknownVersionIsRefusedAndLeavesTheValue) {
    TqRsParamValue source;
    source.setKey(L"Other");
    source.setValueDouble(-1.5);
    source.setValueInteger(99);
    source.setValueString(L"Чужое");
    const std::vector<BYTE> current = stored(source);
    // The version is the first four bytes, so overwriting them leaves an otherwise valid archive.
    // The -1 shows that a version below 0 is refused as well as those above it.
    for (const std::int32_t version : {1, 7, 0x7fffffff, -1}) {
        SCOPED_TRACE(version);
        std::vector<BYTE> bytes = current;
        std::memcpy(bytes.data(), &version, 4);
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        // The redefined flag stays set too: a value that loads clears it.
        TqRsParamValue held = sample();
        EXPECT_EQ(held.serialize(ar), 0);
        EXPECT_EQ(held == sample(), 1);
    }
}

TEST(TqRsParamValue, AShortArchiveThrowsAndLeavesTheValue) {
    TqRsParamValue source = sample();
    std::vector<BYTE> bytes = stored(source);
    // The cut falls inside the last text, so all the earlier fields can be read before the archive
    // throws. The key still being "Held" shows that fields are stored only after the whole record
    // has been read.
    bytes.resize(bytes.size() - 3);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    TqRsParamValue held;
    held.setKey(L"Held");
    bool thrown = false;
    try {
        held.serialize(ar);
    } catch (CArchiveException* e) {
        thrown = true;
        // MFC exceptions caught by pointer are released with Delete(), not with the delete
        // operator.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(held.key(), CString(L"Held"));
}

}  // namespace
