/*
 * Exercises one row of station data: a station, a range with a start and an end, elevations, a
 * visibility flag and a list of cells. A station is kept both as a plain number and as a reference
 * to a profile's PVI, with -1 for no reference, and the real... calls turn the pair into a station
 * on a given profile. Cells are read through the column types of the parent table, so the cell
 * tests build a table first and then detach a copy to see how a row behaves alone. The closing
 * tests file rows and read records of older and newer versions.
 */
#include "tqprofileobjects/tqrsprofilestationdatavalue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/colevariant.h"
#include "profiletesting.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using Table = TqRsProfileStationData;
using Row = TqRsProfileStationDataValue;

// Means "no station". The checks compare with it exactly, so it has to be the very number the row
// uses.
constexpr double kSdvNone = -1e20;

struct ProfileStationDataValue : proftest::ProfileTest {};

std::wstring sdvText(const CString& s) {
    return s.GetString();
}

// A profile from station 100 to 500 through 250 and 400.
std::unique_ptr<TqDbProfile> sdvFourPVIs() {
    // By index, 0 to 3 are the stations 100, 250, 400 and 500; the tests that resolve references
    // count on this.
    return proftest::profileOf({{100, 10}, {250, 14}, {400, 12}, {500, 11}});
}

TEST_F(ProfileStationDataValue, ANewRowHasItsDefaults) {
    Row r;
    EXPECT_EQ(r.station(), kSdvNone);
    EXPECT_EQ(r.stationPVI(), -1);
    EXPECT_EQ(r.startStation(), kSdvNone);
    EXPECT_EQ(r.endStationPVI(), -1);
    EXPECT_EQ(r.elevation(), 0.0);
    EXPECT_TRUE(r.visibility());
    EXPECT_EQ(r.cellCount(), 0);
    EXPECT_EQ(r.parentData(), nullptr);
    // With no table to ask, a row reports type 1, the text type, and no range.
    EXPECT_EQ(r.valueType(0), 1);
    EXPECT_FALSE(r.isValueRange());
    EXPECT_EQ(Row::realStationTolerance, 0.01);
}

TEST_F(ProfileStationDataValue, RangeSettersKeepPlainOrPVIRangesOrdered) {
    // Each case gives a starting range, one edit and the range wanted afterwards. The edits
    // capture nothing, which is what lets a lambda become a plain function pointer.
    struct Case {
        const char* what;
        double start, end;
        int startPVI, endPVI;
        void (*edit)(Row&);
        double wantStart, wantEnd;
        int wantStartPVI, wantEndPVI;
    };
    // The ends are swapped only when both are of one kind: plain stations are compared by value,
    // references by index. Setting the start of 10 to 100 to 150 gives 100 to 150. A plain end
    // against a PVI cannot be ordered without a profile and is left as set. An unset end must be
    // left out too, since 50 is greater than -1e20 and would otherwise be swapped away.
    const Case cases[] = {
        {"start past a plain end swaps", 10, 100, -1, -1, [](Row& r) { r.setStartStation(150); },
         100, 150, -1, -1},
        {"start past a PVI end stays", 10, 100, -1, 2, [](Row& r) { r.setStartStation(150); }, 150,
         100, -1, 2},
        {"start before the end", 10, 100, -1, -1, [](Row& r) { r.setStartStation(50); }, 50, 100,
         -1, -1},
        {"start with no end yet", kSdvNone, kSdvNone, -1, -1, [](Row& r) { r.setStartStation(50); },
         50, kSdvNone, -1, -1},
        {"end before a plain start swaps", 100, 200, -1, -1, [](Row& r) { r.setEndStation(40); },
         40, 100, -1, -1},
        {"end before a PVI start stays", 100, 200, 3, -1, [](Row& r) { r.setEndStation(40); }, 100,
         40, 3, -1},
        {"start PVI past the end PVI swaps", 0, 0, -1, 1, [](Row& r) { r.setStartStationPVI(3); },
         0, 0, 1, 3},
        {"start PVI against a plain end", 0, 0, -1, -1, [](Row& r) { r.setStartStationPVI(3); }, 0,
         0, 3, -1},
        {"end PVI before the start PVI swaps", 0, 0, 4, -1, [](Row& r) { r.setEndStationPVI(2); },
         0, 0, 2, 4},
        {"end PVI after the start PVI", 0, 0, 1, -1, [](Row& r) { r.setEndStationPVI(2); }, 0, 0, 1,
         2},
    };
    for (const Case& c : cases) {
        Row r;
        ZcArray<std::int32_t> i;
        ZcArray<double> d;
        ZcArray<CString> t;
        // setData stores the starting state as given. The single setters would already apply the
        // ordering under test.
        r.setData(kSdvNone, -1, c.start, c.startPVI, c.end, c.endPVI, 0, 0, 0, i, d, t, true);
        c.edit(r);
        EXPECT_EQ(r.startStation(), c.wantStart) << c.what;
        EXPECT_EQ(r.endStation(), c.wantEnd) << c.what;
        EXPECT_EQ(r.startStationPVI(), c.wantStartPVI) << c.what;
        EXPECT_EQ(r.endStationPVI(), c.wantEndPVI) << c.what;
    }
}

TEST_F(ProfileStationDataValue, APlainStationSetterDropsTheReferenceAndNotTheOtherWay) {
    Row r;
    r.setStation(120.0);
    r.setStationPVI(2);
    EXPECT_EQ(r.station(), 120.0);
    EXPECT_EQ(r.stationPVI(), 2);
    // A reference wins over the plain station when the row is resolved, so a new plain station
    // would have no effect if the old reference stayed. Setting a reference does no such harm, and
    // 120.0 was kept.
    r.setStation(130.0);
    EXPECT_EQ(r.stationPVI(), -1);
}

TEST_F(ProfileStationDataValue, StationsResolveOnTheProfileSnappingToItsEnds) {
    auto profile = sdvFourPVIs();
    // A plain station within 0.01 of a profile end becomes exactly that end: 499.995 is 0.005
    // short of 500 and snaps, 499.98 is 0.02 short and stays. The -5.0 in the reference cases lies
    // off the profile, so a result taken from the plain station would stand out.
    const struct {
        double station;
        int reference;
        double want;
    } cases[] = {
        {499.995, -1, 500.0},          // within the tolerance of the end: exactly the end
        {500.015625, -1, 500.015625},  // more than 0.01 away stays
        {499.98, -1, 499.98},
        {100.004, -1, 100.0},          // the start likewise
        {300.0, -1, 300.0},            // a plain station
        {-5.0, 1, 250.0},              // a PVI by index
        {-5.0, 3, 500.0},              // the last by index
        {-5.0, 4, kSdvNone},           // an index at the count
        {-5.0, Row::kLastPVI, 500.0},  // the last PVI, whatever its index
    };
    for (const auto& c : cases) {
        Row r;
        // The station is set first because setStation would drop a reference set before it.
        r.setStation(c.station);
        if (c.reference != -1) r.setStationPVI(c.reference);
        EXPECT_EQ(r.realStation(profile.get()), c.want) << c.station << " " << c.reference;
    }
    Row last;
    last.setStationPVI(Row::kLastPVI);
    // kLastPVI is looked up at each call and not turned into an index when set, so the same row
    // follows the profile to its new end at 650.
    ASSERT_NE(profile->pviAppend(650.0, 9.0), nullptr);
    EXPECT_EQ(last.realStation(profile.get()), 650.0);
    // With no PVI to refer to, or no profile at all, the answer is "no station".
    TqDbProfile empty;
    EXPECT_EQ(last.realStation(&empty), kSdvNone);
    EXPECT_EQ(last.realStation(nullptr), kSdvNone);
}

TEST_F(ProfileStationDataValue, RangesResolveOrderedWithTheirMiddle) {
    auto profile = sdvFourPVIs();
    // The start refers to the PVI at 400, the end is the plain 250.
    Row r;
    // The setters cannot order this mixed pair, so the resolving calls do it: PVI 2 is 400, which
    // is past 250, and the two change places. The middle is (250 + 400) / 2 = 325.
    r.setStartStationPVI(2);
    r.setEndStation(250.0);
    EXPECT_EQ(r.realStartStation(profile.get()), 250.0);
    EXPECT_EQ(r.realEndStation(profile.get()), 400.0);
    EXPECT_EQ(r.realMiddleStation(profile.get()), 325.0);
    // The end is not snapped; the start is.
    Row nearEnd;
    // Both stations are within 0.01 of a profile end, 0.004 and 0.005 away, so the different
    // outcome comes from the side of the range and not from the distance.
    nearEnd.setStartStation(100.004);
    nearEnd.setEndStation(499.995);
    EXPECT_EQ(nearEnd.realStartStation(profile.get()), 100.0);
    EXPECT_EQ(nearEnd.realEndStation(profile.get()), 499.995);
    // An end that resolves to nothing leaves the range without a value.
    for (int reference : {4, Row::kLastPVI}) {
        Row broken;
        // The start alone would resolve to 150, but a range with one bad end has no start, end or
        // middle.
        broken.setStartStation(150.0);
        broken.setEndStationPVI(reference);
        TqDbProfile empty;
        // Index 4 is one past the last of the four PVIs. kLastPVI fails only on a profile that has
        // none, so it gets the empty one.
        const TqDbProfile* on = reference == 4 ? profile.get() : &empty;
        EXPECT_EQ(broken.realStartStation(on), kSdvNone) << reference;
        EXPECT_EQ(broken.realEndStation(on), kSdvNone) << reference;
        EXPECT_EQ(broken.realMiddleStation(on), kSdvNone) << reference;
    }
}

TEST_F(ProfileStationDataValue, CellsAreReadByTheirColumnsType) {
    Table table;
    table.setName(L"Данные");
    ASSERT_TRUE(table.columnAppend(L"Число", 0, CString()));
    ASSERT_TRUE(table.columnAppend(L"Текст", 1, CString()));
    ASSERT_TRUE(table.columnAppend(L"Длина", 3, CString()));
    Row* r = table.newValue();
    r->setValue(0, 7);
    r->setValue(1, CString(L"."));
    r->setValue(2, 12.5);
    EXPECT_EQ(r->valueType(2), 3);
    // The column type chooses which part of the cell is handed out: type 0 the integer, 1 the
    // text, 3 the real.
    const struct {
        int column;
        VARTYPE type;
    } variants[] = {{0, VT_I4}, {1, VT_BSTR}, {2, VT_R8}};
    for (const auto& v : variants) {
        COleVariant value;
        ASSERT_TRUE(r->getValue(v.column, value));
        EXPECT_EQ(value.vt, v.type) << v.column;
    }
    COleVariant i;
    r->getValue(0, i);
    EXPECT_EQ(i.lVal, 7);
    // Without its table a row hands out its text cell.
    Row loose(*r);
    // A copy is detached because r itself must stay bound to its table for the last check.
    loose.setParentData(nullptr);
    COleVariant t;
    ASSERT_TRUE(loose.getValue(0, t));
    EXPECT_EQ(t.vt, VT_BSTR);
    COleVariant none;
    // Column 3 is past the three cells, and the call reports this by returning false.
    EXPECT_FALSE(r->getValue(3, none));
}

TEST_F(ProfileStationDataValue, ExpressionsReadCellsAsNumbers) {
    Table table;
    ASSERT_TRUE(table.columnAppend(L"Число", 0, CString()));
    ASSERT_TRUE(table.columnAppend(L"Текст", 1, CString()));
    ASSERT_TRUE(table.columnAppend(L"Отметка", 5, CString()));
    Row* r = table.newValue();
    r->setValue(0, 7);
    r->setValue(2, 101.5);
    // A lone dot in a text cell stands for "no value", while text that is not a number, or no
    // text, counts as 0.0.
    const struct {
        const wchar_t* text;
        double want;
    } texts[] = {{L".", kSdvNone}, {L"не число", 0.0}, {L"12.5", 12.5}, {L"", 0.0}};
    for (const auto& c : texts) {
        r->setValue(1, CString(c.text));
        EXPECT_EQ(r->valueForExpression(1), c.want) << std::wstring(c.text);
    }
    EXPECT_EQ(r->valueForExpression(0), 7.0);
    EXPECT_EQ(r->valueForExpression(2), 101.5);
    Row loose(*r);
    loose.setParentData(nullptr);
    // Without its table the cell is taken as text, so the integer 7 in it is not reached.
    EXPECT_EQ(loose.valueForExpression(0), 0.0);
}

TEST_F(ProfileStationDataValue, DisplayShowsTheCellInTheColumnsFormat) {
    Table table;
    table.setName(L"Данные");
    ASSERT_TRUE(table.columnAppend(L"Пикет", 11, CString()));
    ASSERT_TRUE(table.columnAppend(L"Длина", 3, CString()));
    ASSERT_TRUE(table.columnAppend(L"Число", 0, CString()));
    Row* r = table.newValue();
    r->setValue(0, 150.0);
    // Cell 0 now has a real and a text. In the table its type picks the real, which shows as a
    // station; the detached copy at the end shows the text.
    r->setValue(0, CString(L"текст ячейки"));
    r->setValue(1, 150.0);
    r->setValue(2, 42);
    const std::wstring station = sdvText(r->valueDisplay(0));
    const std::wstring length = sdvText(r->valueDisplay(1));
    // A station shows its hundreds apart from the rest; a length does not.
    EXPECT_NE(station.find(L"1+50"), std::wstring::npos) << station;
    EXPECT_EQ(length.find(L"+"), std::wstring::npos) << length;
    EXPECT_NE(length.find(L"150"), std::wstring::npos) << length;
    EXPECT_EQ(sdvText(r->valueDisplay(2)), L"42");
    // In the value's own format the column shows what the value shows.
    const std::unique_ptr<TqStValue> whole(tqstDefaultValue(3, L"Данные"));
    ASSERT_NE(whole, nullptr);
    const CString lengthFormat = whole->formatString();
    table.setValueFormat(1, lengthFormat);
    EXPECT_EQ(r->valueDisplay(1), whole->valueString(150.0));
    Row loose(*r);
    loose.setParentData(nullptr);
    EXPECT_EQ(sdvText(loose.valueDisplay(0)), L"текст ячейки");
}

TEST_F(ProfileStationDataValue, ColumnCountsClearEveryCell) {
    Row r;
    r.setColumnCount(2);
    r.setValue(1, 4);
    r.setValue(1, CString(L"x"));
    // Changing the count from 2 to 3 builds fresh cells and carries nothing over, so both values
    // in cell 1 are lost.
    r.setColumnCount(3);
    ASSERT_EQ(r.cellCount(), 3);
    EXPECT_EQ(r.valueInteger(1), 0);
    EXPECT_TRUE(r.valueString(1).IsEmpty());
    // A negative count is taken as zero.
    r.setColumnCount(-4);
    EXPECT_EQ(r.cellCount(), 0);
    // Cells the row does not have read as nothing and are not written.
    r.setValue(0, 3.5);
    EXPECT_EQ(r.valueDouble(0), 0.0);
    EXPECT_EQ(r.cellCount(), 0);
}

TEST_F(ProfileStationDataValue, SetAndGetDataHandOverEveryField) {
    ZcArray<std::int32_t> integers;
    ZcArray<double> doubles;
    ZcArray<CString> texts;
    integers.append(1);
    doubles.append(2.5);
    texts.append(L"т");
    Row r;
    // The ordering of the setters is not applied.
    r.setData(10, 2, 300, -1, 200, -1, 5, 6, 7, integers, doubles, texts, false);
    double station, start, end, elevation, startElevation, endElevation;
    std::int32_t stationPVI, startPVI, endPVI;
    ZcArray<std::int32_t> i2;
    ZcArray<double> d2;
    ZcArray<CString> t2;
    // Starts at 1 so that the 0 expected for a hidden row must have been written by getData.
    int visible = 1;
    r.getData(station, stationPVI, start, startPVI, end, endPVI, elevation, startElevation,
              endElevation, i2, d2, t2, visible);
    EXPECT_EQ(station, 10.0);
    EXPECT_EQ(stationPVI, 2);
    // Start 300 stays past end 200: setData and getData pass the range through unordered, unlike
    // the setters.
    EXPECT_EQ(start, 300.0);
    EXPECT_EQ(end, 200.0);
    EXPECT_EQ(elevation, 5.0);
    EXPECT_EQ(startElevation, 6.0);
    EXPECT_EQ(endElevation, 7.0);
    EXPECT_EQ(visible, 0);
    ASSERT_EQ(t2.length(), 1);
    EXPECT_EQ(sdvText(t2[0]), L"т");
    EXPECT_EQ(d2[0], 2.5);
}

TEST_F(ProfileStationDataValue, ARoundTripKeepsEveryField) {
    Row r;
    // The plain station has to come before the reference, which it would clear. Both are filed, so
    // both need a value here.
    r.setStation(12.0);
    r.setStationPVI(Row::kLastPVI);
    r.setElevation(1.0);
    r.setStartStation(20.0);
    r.setEndStationPVI(3);
    r.setStartElevation(2.0);
    r.setEndElevation(3.0);
    r.setVisibility(false);
    r.setColumnCount(2);
    r.setValue(1, CString(L"ячейка"));
    r.setValue(0, -4);
    const auto bytes = proftest::filedBytes(r);
    Row read;
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    EXPECT_SAME_RECORD(proftest::filedBytes(read), bytes);
    EXPECT_EQ(read.stationPVI(), Row::kLastPVI);
    EXPECT_EQ(read.endElevation(), 3.0);
    EXPECT_FALSE(read.visibility());
    EXPECT_EQ(sdvText(read.valueString(1)), L"ячейка");
    EXPECT_EQ(read.valueInteger(0), -4);
}

TEST_F(ProfileStationDataValue, OlderRowsReadWhatTheyHold) {
    // A filed cell is its integer, its real and its text, in this order and with no tag for the
    // column's type.
    auto cell = [](ZcDbDwgFiler& f) {
        f.writeInt32(8);
        f.writeDouble(0.5);
        f.writeString(L"с");
    };
    // Version 1: three stations, one cell, the visibility.
    {
        ZcDbDwgFiler f;
        f.writeUInt32(1);
        for (double s : {10.0, 20.0, 30.0}) f.writeDouble(s);
        // Version 1 has exactly one cell, with no count before it, and the visibility comes after
        // the cell. From version 2 on the visibility comes first, then a count, then the cells.
        cell(f);
        f.writeBool(false);
        Row read;
        ASSERT_EQ(proftest::readBack(read, f.bytes()), Zcad::eOk);
        EXPECT_EQ(read.endStation(), 30.0);
        ASSERT_EQ(read.cellCount(), 1);
        EXPECT_EQ(read.valueInteger(0), 8);
        EXPECT_FALSE(read.visibility());
    }
    // Versions 2 to 4: references from 3, the elevation from 4.
    for (std::uint32_t version : {2u, 3u, 4u}) {
        ZcDbDwgFiler f;
        f.writeUInt32(version);
        f.writeDouble(10.0);
        // Each reference follows directly after the station it belongs to, and the elevation sits
        // between the first reference and the start station.
        if (version >= 3) f.writeInt32(1);
        if (version >= 4) f.writeDouble(99.0);
        f.writeDouble(20.0);
        if (version >= 3) f.writeInt32(2);
        f.writeDouble(30.0);
        if (version >= 3) f.writeInt32(3);
        f.writeBool(true);
        f.writeInt32(2);
        cell(f);
        cell(f);
        Row read;
        ASSERT_EQ(proftest::readBack(read, f.bytes()), Zcad::eOk) << version;
        EXPECT_EQ(read.station(), 10.0);
        // What a version does not hold keeps the new row's value: -1 for references, 0.0 for
        // elevations.
        EXPECT_EQ(read.stationPVI(), version >= 3 ? 1 : -1) << version;
        EXPECT_EQ(read.endStationPVI(), version >= 3 ? 3 : -1) << version;
        EXPECT_EQ(read.elevation(), version >= 4 ? 99.0 : 0.0) << version;
        EXPECT_EQ(read.startElevation(), 0.0);
        EXPECT_EQ(read.endElevation(), 0.0);
        EXPECT_EQ(read.cellCount(), 2);
    }
    ZcDbDwgFiler newer;
    // One above version 5, the newest layout a row reads. The station set below must survive the
    // refusal.
    newer.writeUInt32(6);
    Row read;
    read.setStation(1.0);
    EXPECT_EQ(proftest::readBack(read, newer.bytes()), Zcad::eMakeMeProxy);
    EXPECT_EQ(read.station(), 1.0);
}

}  // namespace
