// Filing of point signs: every kind of command value through DWG and DXF,
// the border types, and readers that stop at the first fault.
#include <gtest/gtest.h>

#include "tqtopoplanobjects/ctpdatatrait.h"
#include "tqtptesting.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgedwgio.h"
#include "support/recordtesting.h"

namespace {

using tqtptest::expectSameTrait;

// A sign's DWG record with one command of every value kind, as another build
// would write it; kind 6 holds 100000.
void writeSignOfEveryKind(ZcDbDwgFiler& f) {
    // The order of the writes is the record format itself: name, origin, border type, centre,
    // radius, two corners, number of commands, then the commands. A changed order here would no
    // longer match what dwgInFields reads.
    f.writeString(L"Все виды");
    f.writePoint2d(ZcGePoint2d(1, 2));
    // Type 2 makes the circle count: centre (0.5, 0.25) and radius 0.75 give the lower left bound
    // (-0.25, -0.5). The corners that follow are filed all the same.
    f.writeUInt8(2);
    f.writePoint2d(ZcGePoint2d(0.5, 0.25));
    f.writeDouble(0.75);
    f.writePoint2d(ZcGePoint2d(-1, -1));
    f.writePoint2d(ZcGePoint2d(1, 1));
    // Must equal the number of head calls below; the reader takes its number of commands from
    // here.
    f.writeInt16(12);
    // Every command starts with two bytes, its code and the kind of its value. The kind decides
    // how many bytes follow, so a wrong one would shift the rest of the record.
    auto head = [&f](int code, int kind) {
        f.writeUInt8(static_cast<std::uint8_t>(code));
        f.writeUInt8(static_cast<std::uint8_t>(kind));
    };
    // The comma operator runs its parts from left to right, so the head is written before its
    // value.
    head(6, 2), f.writeUInt8(1);
    head(5, 3), f.writeUInt8(200);
    head(5, 4), f.writeInt16(-300);
    head(8, 5), f.writeUInt16(65000);
    // Values are chosen to need their kind: 100000 does not fit in 16 bits, and 4000000000 in the
    // next command does not fit in a signed 32-bit integer.
    head(5, 6), f.writeInt32(100000);
    head(5, 7), f.writeUInt32(4000000000u);
    head(7, 8), f.writeDouble(0.125);
    head(12, 9), ZcGeDwgIO::outFields(&f, ZcGeDoubleArray{0, 0, 1, 0, 1, 1});
    head(5, 10), f.writeString(L"текст");
    // A text record is two doubles, the string and then the justification as one byte.
    head(20, 11), f.writeDouble(0.5), f.writeDouble(-0.5), f.writeString(L"Н"), f.writeUInt8(4);
    // In a font record the three doubles come before the file name, although the name is the first
    // member of the structure.
    head(22, 12), f.writeDouble(2.5), f.writeDouble(0.8), f.writeDouble(0.25),
        f.writeString(L"simplex.shx");
    head(21, 13);  // a kind of no value
    // Back to the start, so that the caller can read at once what was written.
    f.rewind();
}

CTpDataTrait signOfEveryKind() {
    ZcDbDwgFiler filer;
    writeSignOfEveryKind(filer);
    CTpDataTrait sign;
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a sign. The atEnd check shows that no byte of the record was left
    // unread.
    EXPECT_EQ(sign.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    return sign;
}

// The values are compared with literals and not with a sign written by the class itself, so an
// error made alike in writing and reading cannot hide.
TEST(PointSignFiling, EveryValueKindReadsAsWrittenByAnotherBuild) {
    const CTpDataTrait sign = signOfEveryKind();
    EXPECT_EQ(sign.GetName(), CString(L"Все виды"));
    EXPECT_EQ(sign.GetOrigin(), ZcGePoint2d(1, 2));
    EXPECT_EQ(sign.GetBorderType(), 2);
    EXPECT_EQ(sign.getBoundLeftBottom(), ZcGePoint2d(-0.25, -0.5));
    ASSERT_EQ(sign.GetCountCommand(), 12);
    // In the order of kinds 2 to 7, so command i has kind i + 2. The 64-bit type is needed for
    // 4000000000.
    const std::int64_t integers[] = {1, 200, -300, 65000, 100000, 4000000000};
    for (int i = 0; i < 6; ++i) {
        std::int64_t value = 0;
        EXPECT_TRUE(sign.GetCommand(i)->GetInteger(value)) << i;
        EXPECT_EQ(value, integers[i]) << i;
        EXPECT_EQ(sign.GetCommand(i)->GetKind(), i + 2);
    }
    double width = 0.0;
    EXPECT_TRUE(sign.GetCommand(6)->GetDouble(width));
    EXPECT_EQ(width, 0.125);
    ASSERT_NE(sign.GetCommand(7)->GetNumbers(), nullptr);
    EXPECT_EQ(sign.GetCommand(7)->GetNumbers()->length(), 6);
    ASSERT_NE(sign.GetCommand(8)->GetText(), nullptr);
    EXPECT_EQ(*sign.GetCommand(8)->GetText(), CString(L"текст"));
    ASSERT_NE(sign.GetCommand(9)->GetTextRecord(), nullptr);
    EXPECT_EQ(sign.GetCommand(9)->GetTextRecord()->justification, 4);
    ASSERT_NE(sign.GetCommand(10)->GetFontRecord(), nullptr);
    EXPECT_EQ(sign.GetCommand(10)->GetFontRecord()->obliquingAngle, 0.25);
    EXPECT_EQ(sign.GetCommand(11)->GetKind(), 13);
}

// Equal bytes mean that the kind read is the kind written back. A 200 read as one byte and filed
// as a wider integer would keep its value but change the record.
TEST(PointSignFiling, EveryValueKindRoundTripsThroughDwgToTheSameBytes) {
    const CTpDataTrait sign = signOfEveryKind();
    ZcDbDwgFiler original;
    writeSignOfEveryKind(original);
    ZcDbDwgFiler again;
    ASSERT_EQ(sign.dwgOutFields(&again), Zcad::eOk);
    EXPECT_SAME_RECORD(again.bytes(), original.bytes());
}

TEST(PointSignFiling, EveryValueKindRoundTripsThroughDxf) {
    const CTpDataTrait sign = signOfEveryKind();
    ZcDbDxfFiler filer;
    tqtptest::writeDxf(sign, filer);
    CTpDataTrait back;
    ASSERT_EQ(back.dxfInFields(&filer), Zcad::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    expectSameTrait(sign, back);
    std::int64_t big = 0;
    // 100000 must not pass through a 16-bit group on the way, which would leave 100000 - 65536 =
    // 34464.
    EXPECT_TRUE(back.GetCommand(4)->GetInteger(big));
    EXPECT_EQ(big, 100000);
}

TEST(PointSignFiling, TheSampleSignRoundTripsThroughBothFormats) {
    const CTpDataTrait sign = tqtptest::sampleTrait();
    ZcDbDwgFiler dwg;
    tqtptest::writeDwg(sign, dwg);
    CTpDataTrait fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Zcad::eOk);
    expectSameTrait(sign, fromDwg);
    ZcDbDxfFiler dxf;
    tqtptest::writeDxf(sign, dxf);
    CTpDataTrait fromDxf;
    // The reading sign already holds a command; reading has to replace the list and not append to
    // it.
    fromDxf.AddCommand(9, ZcGeDoubleArray{1, 1});
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Zcad::eOk) << dxf.errorMessage();
    expectSameTrait(sign, fromDxf);
}

// The items are name, origin, border type, centre, radius, two corners and the command count, then
// code, kind and value of the one command. The recorder names unsigned integers by their size
// alone, hence Int8 and Int16.
TEST(PointSignFiling, TheDwgRecordIsLaidOutAsTabled) {
    CTpDataTrait sign;
    sign.SetName(L"S");
    sign.AddCommand(8, ZcGeDoubleArray{3});
    ZcDbRecordingFiler filer;
    ASSERT_EQ(sign.dwgOutFields(&filer), Zcad::eOk);
    EXPECT_EQ(filer.itemNames(),
              L"String Point2d Int8 Point2d Double Point2d Point2d Int16 Int8 Int8 Int16");
}

TEST(PointSignFiling, BorderTypesOneTwoAndFourSurviveDxf) {
    struct Case {
        int code;
        ZcGeDoubleArray numbers;
        std::size_t borderGroups;
    };
    // Codes 2, 3 and 4 make border types 1, 2 and 4. DXF files just the border in use: two
    // corners, or a centre and a radius, or nothing. With the four other groups that makes 6, 6
    // and 4 items.
    const Case cases[] = {{2, {-1, -1, 2, 3}, 2}, {3, {1, 1, 0.5}, 2}, {4, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CTpDataTrait sign;
        sign.SetName(L"Граница");
        ASSERT_EQ(sign.AddCommand(c.code, c.numbers), 1);
        ZcDbDxfFiler filer;
        tqtptest::writeDxf(sign, filer);
        // name, type, border, origin, count
        EXPECT_EQ(filer.items().size(), 4 + c.borderGroups);
        CTpDataTrait back;
        ASSERT_EQ(back.dxfInFields(&filer), Zcad::eOk) << filer.errorMessage();
        expectSameTrait(sign, back);
        ZcDbDwgFiler dwg;
        tqtptest::writeDwg(sign, dwg);
        CTpDataTrait fromDwg;
        ASSERT_EQ(fromDwg.dwgInFields(&dwg), Zcad::eOk);
        expectSameTrait(sign, fromDwg);
    }
}

// The type decides which groups come next. For an unknown type there is no group to wait for, so
// the reader fails with the impossible code -9999 in its message.
TEST(PointSignFiling, DxfBorderTypesOtherThanOneTwoAndFourFailNamingMinus9999) {
    for (int type : {0, 3, 5}) {
        // Name and border type are enough, as reading stops right after the type.
        std::vector<ZcDbDxfFiler::Item> items(2);
        items[0].code = 1;
        items[0].text = L"S";
        items[1].code = 70;
        items[1].integer = type;
        ZcDbDxfFiler filer;
        filer.setItems(items);
        CTpDataTrait sign;
        EXPECT_EQ(sign.dxfInFields(&filer), 50) << type;
        EXPECT_EQ(filer.errorMessage(), L"\nError: expected group code -9999");
    }
}

// A command is kept only when its value was read in full; a half-read one must not stay in the
// list, nor leave a null entry there.
TEST(PointSignFiling, AFailingCommandIsDroppedAndTheCommandsBeforeItStay) {
    CTpDataTrait sign = tqtptest::sampleTrait();
    const int whole = sign.GetCountCommand();
    ZcDbDxfFiler out;
    tqtptest::writeDxf(sign, out);
    std::vector<ZcDbDxfFiler::Item> items = out.items();
    // The last command's heading stays but its value is missing, so the reader meets the end of
    // the data inside that command.
    items.pop_back();  // the last command's value
    ZcDbDxfFiler filer;
    filer.setItems(items);
    CTpDataTrait back;
    EXPECT_EQ(back.dxfInFields(&filer), 50);
    EXPECT_EQ(back.GetCountCommand(), whole - 1);
    for (int i = 0; i < back.GetCountCommand(); ++i) EXPECT_NE(back.GetCommand(i), nullptr);

    ZcDbDwgFiler dwgOut;
    tqtptest::writeDwg(sign, dwgOut);
    std::vector<std::uint8_t> bytes = dwgOut.bytes();
    // Two bytes fewer cut into the last command in the same way, while the commands before it are
    // whole.
    bytes.resize(bytes.size() - 2);
    ZcDbDwgFiler dwg;
    dwg.setBytes(bytes);
    CTpDataTrait fromDwg;
    EXPECT_NE(fromDwg.dwgInFields(&dwg), Zcad::eOk);
    EXPECT_EQ(fromDwg.GetCountCommand(), whole - 1);
}

// The count is taken as an upper limit and not as a promise: reading ends with an error at the
// first command that is not there, and the one already read stays.
TEST(PointSignFiling, AHostileCommandCountReadsOnlyWhatIsThere) {
    ZcDbDwgFiler filer;
    filer.writeString(L"S");
    filer.writePoint2d(ZcGePoint2d());
    filer.writeUInt8(1);
    filer.writePoint2d(ZcGePoint2d());
    filer.writeDouble(0);
    filer.writePoint2d(ZcGePoint2d());
    filer.writePoint2d(ZcGePoint2d());
    // The largest count a signed 16-bit field can hold, followed by a single command.
    filer.writeInt16(32767);
    filer.writeUInt8(9), filer.writeUInt8(9), ZcGeDwgIO::outFields(&filer, ZcGeDoubleArray{1, 2});
    filer.rewind();
    CTpDataTrait sign;
    EXPECT_NE(sign.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(sign.GetCountCommand(), 1);
}

}  // namespace
