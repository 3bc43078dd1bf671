// Identifiers and typed values filed with the host's DWG filer.
#include "tqstyles/tqgedwgio.h"

#include <gtest/gtest.h>

#include "tqstyles/tqgedump.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

// Checks both halves of filing a GUID. The recorder shows the split into items and their widths,
// then a plain filer is written, rewound and read back into a zeroed GUID to compare each field.
TEST(GeometryFiling, AGuidRoundTripsInFourParts) {
    // No two bytes within a field are alike, so a byte lost or misplaced on one side would show in
    // the comparison.
    const GUID guid = {0x89ABCDEF, 0x1234, 0xFEDC, {1, 2, 3, 4, 250, 251, 252, 253}};
    ZcDbRecordingFiler recording;
    EXPECT_EQ(TqGeDwgIO::outFields(&recording, guid), Zcad::eOk);
    ASSERT_EQ(recording.items().size(), 4u);
    EXPECT_EQ(recording.items()[0].width, 4u);
    EXPECT_EQ(recording.items()[1].width, 2u);
    EXPECT_EQ(recording.items()[2].width, 2u);
    EXPECT_EQ(recording.items()[3].tag, ZcDbDwgFiler::Tag::kBytes);
    EXPECT_EQ(recording.items()[3].width, 4u + 8u) << "the block's length and its eight bytes";
    ZcDbDwgFiler filer;
    TqGeDwgIO::outFields(&filer, guid);
    filer.rewind();
    GUID back{};
    EXPECT_EQ(TqGeDwgIO::inFields(&filer, back), Zcad::eOk);
    // Being at the end proves that reading took exactly what was filed; a leftover item would
    // shift whatever is read after it.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.Data1, guid.Data1);
    EXPECT_EQ(back.Data2, guid.Data2);
    EXPECT_EQ(back.Data3, guid.Data3);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(back.Data4[i], guid.Data4[i]) << i;
}

// The value is read into a copy of `before`, so a caller can also see what the reader leaves
// untouched when the filed code brings no value with it.
COleVariant roundTrip(const COleVariant& value, const COleVariant& before) {
    ZcDbDwgFiler filer;
    TqGeDwgIO::outFields(&filer, value);
    filer.rewind();
    COleVariant back(before);
    EXPECT_EQ(TqGeDwgIO::inFields(&filer, back), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    return back;
}

TEST(GeometryFiling, VariantsByTheirTypeCode) {
    // A 16-bit value travels as a flag of its low byte: 256 comes back 0.
    COleVariant back = roundTrip(COleVariant(short(256)), COleVariant());
    EXPECT_EQ(back.vt, VT_I2);
    EXPECT_EQ(back.iVal, 0);
    back = roundTrip(COleVariant(short(7)), COleVariant());
    EXPECT_EQ(back.vt, VT_I2);
    EXPECT_EQ(back.iVal, 1);
    back = roundTrip(COleVariant(long(-123456)), COleVariant());
    EXPECT_EQ(back.vt, VT_I4);
    EXPECT_EQ(back.lVal, -123456);
    back = roundTrip(COleVariant(2.75), COleVariant());
    EXPECT_EQ(back.vt, VT_R8);
    EXPECT_EQ(back.dblVal, 2.75);
    back = roundTrip(COleVariant(L"Трасса; 1"), COleVariant());
    EXPECT_EQ(back.vt, VT_BSTR);
    EXPECT_EQ(std::wstring(back.bstrVal), L"Трасса; 1");
    // A Boolean variant files only its code and leaves the target alone.
    ZcDbRecordingFiler recording;
    TqGeDwgIO::outFields(&recording, COleVariant(short(-1), VT_BOOL));
    EXPECT_EQ(recording.items().size(), 1u);
    // The target starts as the long 42. Reading the Boolean's code changes neither its type nor
    // its value, so both survive.
    back = roundTrip(COleVariant(short(-1), VT_BOOL), COleVariant(long(42)));
    EXPECT_EQ(back.vt, VT_I4);
    EXPECT_EQ(back.lVal, 42);
}

// Both captures must be running before the first call, and fetching the captured text ends them.
TEST(GeometryFiling, TheDumpWritesNothing) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    TqGeDump::dumpPoint(ZcGePoint3d(1, 2, 3), 1);
    TqGeDump::dumpPoint(ZcGePoint2d(1, 2), 1);
    TqGeDump::dumpLine(ZcGePoint3d(), ZcGePoint3d(1, 1, 1), 2);
    TqGeDump::printTreeNodeAcad(ZcDbObjectId());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
