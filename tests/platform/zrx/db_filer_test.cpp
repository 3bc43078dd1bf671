/*
 * Writes values into in-memory drawing filers, rewinds them and reads the values back, checking
 * both the result and the status left behind. Reads must follow the order and item kinds of the
 * writes: a read of the wrong kind or past the end returns an error and clears its output. The
 * binary filer takes most of the tests; a recording filer lists what an object files, and the DXF
 * filer works in group codes.
 */
#include <gtest/gtest.h>

#include "db_testobjects.h"
#include "zrx/db.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgescale3d.h"

namespace {

// Long streams hand their buffer on from one filer to the next: every
// stream still reads back exactly what was written into it, also the one
// whose first items went in before it took a buffer over, and one written
// while another filer is alive.
TEST(DbFiler, LongStreamsOneAfterAnotherReadBackWhole) {
    // The values run on by one, so item i must read back as from + i, and anything left over from
    // another stream shows as a wrong number.
    auto write = [](ZcDbDwgFiler& filer, std::int32_t from, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i) filer.writeInt32(from + i);
    };
    auto readsBack = [](ZcDbDwgFiler& filer, std::int32_t from, std::int32_t count) {
        filer.rewind();
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t value = 0;
            if (filer.readInt32(&value) != Zcad::eOk || value != from + i) return false;
        }
        // A short stream that took over a long one's buffer must end at its own length, not the
        // old one.
        return filer.atEnd();
    };
    // Long and short streams alternate, so a large buffer passes to a stream of a few items and
    // has to grow again later.
    const std::int32_t sizes[] = {100000, 10, 300000, 150000, 1};
    std::int32_t from = 0;
    for (std::int32_t count : sizes) {
        SCOPED_TRACE(count);
        ZcDbDwgFiler first;
        write(first, from, 7);  // a few items before the stream grows long
        write(first, from + 7, count);
        ZcDbDwgFiler second;  // alongside: its own stream
        // From the second round on, the two live streams differ at every position: one starts at
        // 1000, the other at -1000.
        write(second, -from, count);
        EXPECT_TRUE(readsBack(first, from, count + 7));
        EXPECT_TRUE(readsBack(second, -from, count));
        from += 1000;
    }
}

TEST(DbFiler, SignednessAndBooleanShareEncodings) {
    ZcDbDwgFiler f;
    f.writeInt32(-1);
    f.writeBoolean(true);
    f.writeUInt16(65535);
    f.rewind();
    std::uint32_t u = 0;
    bool b = false;
    std::int16_t s = 0;
    // The 32 bits of -1 read unsigned as 0xFFFFFFFF; in the same way 65535 filed in 16 bits comes
    // back below as -1.
    EXPECT_EQ(f.readUInt32(&u), Zcad::eOk);
    EXPECT_EQ(u, 0xFFFFFFFFu);
    EXPECT_EQ(f.readBool(&b), Zcad::eOk);
    EXPECT_TRUE(b);
    EXPECT_EQ(f.readInt16(&s), Zcad::eOk);
    EXPECT_EQ(s, -1);
}

TEST(DbFiler, AWidthMismatchSetsTheStatusAndYieldsZeros) {
    ZcDbDwgFiler f;
    f.writeInt32(7);
    f.writeDouble(2.5);
    f.rewind();
    // Starts nonzero, as d does below, so the zero afterwards can only come from the failed read.
    std::int16_t s = 99;
    EXPECT_EQ(f.readInt16(&s), Zcad::eFilerError);
    EXPECT_EQ(s, 0);
    double d = 1.0;
    EXPECT_EQ(f.readDouble(&d), Zcad::eFilerError)
        << "the first error sticks; nothing more is read";
    EXPECT_EQ(d, 0.0);
}

TEST(DbFiler, ReadingPastTheEndSetsTheStatus) {
    ZcDbDwgFiler f;
    f.writeDouble(1.0);
    f.rewind();
    double d;
    EXPECT_EQ(f.readDouble(&d), Zcad::eOk);
    // The first read left 1.0 in d, so the 0.0 checked next shows that a read past the end
    // overwrites its output.
    EXPECT_EQ(f.readDouble(&d), Zcad::eEndOfFile);
    EXPECT_EQ(d, 0.0);
}

TEST(DbFiler, StringsTravelAsUtf16) {
    ZcDbDwgFiler f;
    f.writeString(L"Дорога 𝄞");
    // Tag, a count of UTF-16 units, then the units: seven BMP characters and one surrogate pair.
    EXPECT_EQ(f.bytes().size(), 1u + 4u + 9u * 2u);
    f.rewind();
    ZCHAR* s = nullptr;
    ASSERT_EQ(f.readString(&s), Zcad::eOk);
    EXPECT_STREQ(s, L"Дорога 𝄞");
    // The caller frees the string that readString handed out; the call also nulls the pointer.
    zcutDelString(s);
    EXPECT_EQ(s, nullptr);
}

TEST(DbFiler, UpdatedStringBuffersAreReplacedAndFreed) {
    ZCHAR* text = nullptr;
    ASSERT_EQ(zcutUpdString(L"Слой1", text), RTNORM);
    EXPECT_STREQ(text, L"Слой1");
    // The same pointer goes in again, now holding the first result, which the call replaces with
    // the shorter text.
    ASSERT_EQ(zcutUpdString(L"0", text), RTNORM);
    EXPECT_STREQ(text, L"0");
    zcutDelBuffer(text);
    EXPECT_EQ(text, nullptr);
    zcutDelBuffer(text);  // a null buffer is left alone
    EXPECT_EQ(text, nullptr);
}

TEST(DbFiler, AStringCountBeyondTheStreamIsRefused) {
    ZcDbDwgFiler f;
    // After one tag byte and a four-byte count only two bytes remain, room for a single UTF-16
    // unit, while the count claims far more.
    std::uint8_t bogus[] = {7, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
    f.appendRaw(bogus, sizeof bogus);
    f.rewind();
    std::wstring s = L"x";
    EXPECT_EQ(f.readString(s), Zcad::eEndOfFile);
    EXPECT_TRUE(s.empty());
}

TEST(DbFiler, IdKindsMustMatch) {
    ZcDbDatabase db;
    ZcDbDwgFiler f;
    f.writeHardPointerId(db.layerZero());
    f.writeSoftOwnershipId(db.modelSpaceId());
    f.rewind();
    ZcDbHardPointerId hp;
    ZcDbHardOwnershipId ho;
    EXPECT_EQ(f.readHardPointerId(&hp), Zcad::eOk);
    EXPECT_EQ(hp, db.layerZero());
    // The id was filed as soft ownership. It names a block that exists, so the refusal is about
    // the kind of reference and not the id.
    EXPECT_EQ(f.readHardOwnershipId(&ho), Zcad::eFilerError);
    EXPECT_TRUE(ho.isNull());
}

TEST(DbFiler, GeometryItems) {
    ZcDbDwgFiler f;
    f.writePoint3d(ZcGePoint3d(1, 2, 3));
    f.writeScale3d(ZcGeScale3d(2, 3, 4));
    f.rewind();
    ZcGePoint3d p;
    ZcGeScale3d s;
    f.readPoint3d(&p);
    f.readScale3d(&s);
    // One check covers both reads above, because the first error would have stayed in the status.
    EXPECT_EQ(f.filerStatus(), Zcad::eOk);
    EXPECT_DOUBLE_EQ(p.z, 3.0);
    EXPECT_DOUBLE_EQ(s.sz, 4.0);
}

TEST(DbFiler, RecordingFilerShowsFieldOrderAndWidths) {
    ZcDbDatabase db;
    TqTestRecord rec;
    rec.setValue(1);
    ZcDbRecordingFiler f;
    rec.dwgOutFields(&f);
    // The order is part of the stored format: reordering or resizing a field in the record's
    // output changes this list or the widths below.
    EXPECT_EQ(f.itemNames(),
              L"Int32 HardOwnershipId Int32 Int32 Int32 String SoftPointerId HardOwnershipId");
    ASSERT_EQ(f.items().size(), 8u);
    EXPECT_EQ(f.items()[3].width, 4u);
    EXPECT_EQ(f.items()[4].width, 4u);
}

// The numbers are spelled out so that an enumerator inserted among them, which would shift the
// later ones, fails here.
TEST(DbFiler, FilerTypesKeepTheirNumbers) {
    EXPECT_EQ(int(ZcDb::kFileFiler), 0);
    EXPECT_EQ(int(ZcDb::kCopyFiler), 1);
    EXPECT_EQ(int(ZcDb::kUndoFiler), 2);
    EXPECT_EQ(int(ZcDb::kDeepCloneFiler), 6);
    EXPECT_EQ(int(ZcDb::kWblockCloneFiler), 9);
    ZcDbDwgFiler f(ZcDb::kUndoFiler);
    EXPECT_EQ(f.filerType(), ZcDb::kUndoFiler);
}

TEST(DbFiler, DxfFilerPushBackSubclassAndError) {
    ZcDbDxfFiler f;
    f.writeString(100, L"TqDb3dPolyline");
    f.writeInt16(71, 2);
    f.rewind();
    // A failed match leaves the marker in place for the next try. A match consumes it, so the
    // following read gives group 71.
    EXPECT_FALSE(f.atSubclassData(L"Other"));
    EXPECT_TRUE(f.atSubclassData(L"TqDb3dPolyline"));
    resbuf rb;
    ASSERT_EQ(f.readItem(&rb), Zcad::eOk);
    EXPECT_EQ(rb.restype, 71);
    EXPECT_EQ(rb.resval.rint, 2);
    f.pushBackItem();
    f.setError(Zcad::ErrorStatus(50), L"\nError: expected group code %d (version #)", 70);
    EXPECT_EQ(int(f.filerStatus()), 50);
    EXPECT_EQ(f.errorMessage(), L"\nError: expected group code 70 (version #)");
    ZcDbDxfFiler::Item again;
    // The pushed-back item is still delivered with eOk, although the filer's status is already 50.
    ASSERT_EQ(f.readItem(again), Zcad::eOk);
    EXPECT_EQ(again.code, 71);
}

}  // namespace
