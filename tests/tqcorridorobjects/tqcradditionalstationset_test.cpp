/*
 * Checks how two small corridor records, a selected code and a set of additional stations, pass
 * through drawing filers and copies. Each test writes a record, or a stream built by hand, rewinds
 * the filer and reads it into a second record, which in places already holds data so that
 * leftovers would show. Reading must follow the writing order exactly, since the stream carries
 * values without names. The rest covers defaults, the older version 1 stream and input that must
 * be refused.
 */
#include "tqcorridorobjects/tqcradditionalstationset.h"

#include <gtest/gtest.h>

#include "tqcorridorobjects/tqcrselectedcode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

// extraValue lives in memory only: a copy takes 42 along, while the filed form has four items, so
// a record read back shows the default 0.
TEST(TqCrSelectedCode, TheExtraValueIsCopiedButNeverFiled) {
    TqCrSelectedCode code;
    EXPECT_TRUE(code.code.IsEmpty());
    EXPECT_FALSE(code.firstSwitch);
    EXPECT_FALSE(code.secondSwitch);
    EXPECT_EQ(code.codeKind, 0);
    EXPECT_EQ(code.extraValue, 0);

    code.code = L"Бровка";
    code.firstSwitch = true;
    code.codeKind = 5;
    code.extraValue = 42;
    TqCrSelectedCode copy(code);
    EXPECT_EQ(copy.extraValue, 42);
    EXPECT_EQ(copy.code, code.code);

    ZcDbRecordingFiler filer;
    EXPECT_EQ(code.dwgOutFields(&filer), Zcad::eOk);
    EXPECT_EQ(filer.itemNames(), L"String Bool Bool Int32");
    filer.rewind();
    TqCrSelectedCode back;
    EXPECT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.code, CString(L"Бровка"));
    EXPECT_TRUE(back.firstSwitch);
    EXPECT_FALSE(back.secondSwitch);
    EXPECT_EQ(back.codeKind, 5);
    EXPECT_EQ(back.extraValue, 0);

    // The stream ends after the string, so the read fails at the first switch. The code keeps its
    // earlier text instead of X, which shows that a failed read leaves it untouched.
    ZcDbDwgFiler shortStream;
    shortStream.writeString(L"X");
    shortStream.rewind();
    EXPECT_NE(back.dwgInFields(&shortStream), Zcad::eOk);
    EXPECT_EQ(back.code, CString(L"Бровка"));
}

TqCrAdditionalStationSet sampleSet() {
    TqCrAdditionalStationSet set(10.0, 250.0);
    set.curveStep = 5.0;
    set.usePVIPoints = true;
    set.caption = L"Набор";
    set.additionalStations.Add(20.0);
    set.additionalStations.Add(30.0);
    set.additionalStationDescriptions.Add(L"ПК0+20");
    set.additionalStationDescriptions.Add(L"ПК0+30");
    return set;
}

// Version 1 layout: version, six doubles, six switches, the station count, one station with its
// description, and no caption. The doubles all differ so that a shifted field shows: the sixth,
// 6.0, must land in verticalCurveStep.
void writeVersionOne(ZcDbDwgFiler& filer) {
    filer.writeUInt32(1);
    for (double value : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) filer.writeDouble(value);
    for (bool value : {false, false, true, true, true, false}) filer.writeBool(value);
    filer.writeUInt32(1);
    filer.writeDouble(1.5);
    filer.writeString(L"d");
    filer.rewind();
}

TEST(TqCrAdditionalStationSet, DefaultsAndTheRoundTrip) {
    TqCrAdditionalStationSet set;
    EXPECT_EQ(set.stationStart, 0.0);
    EXPECT_EQ(set.stationEnd, 0.0);
    for (double step : {set.curveStep, set.tangentStep, set.spiralStep, set.verticalCurveStep})
        EXPECT_EQ(step, 25.0);
    const bool switches[] = {set.usePlanGeomPoints,
                             set.useProfileGeomPoints,
                             set.usePVIPoints,
                             set.useHorisontalTargetGeomPoints,
                             set.useVerticalTargetGeomPoints,
                             set.interpolate};
    const bool expected[] = {true, true, false, false, false, true};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(switches[i], expected[i]) << i;

    // Without stations: the count 0 and nothing after it but the caption.
    ZcDbRecordingFiler empty;
    set.dwgOutFields(&empty);
    EXPECT_EQ(empty.itemNames(),
              L"Int32 Double Double Double Double Double Double Bool Bool "
              L"Bool Bool Bool Bool Int32 String");

    const TqCrAdditionalStationSet source = sampleSet();
    ZcDbDwgFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqCrAdditionalStationSet back;
    // A station already present must be dropped by the read: the list ends with 2 entries, not 3.
    back.additionalStations.Add(99.0);
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(back.stationStart, 10.0);
    EXPECT_EQ(back.stationEnd, 250.0);
    EXPECT_EQ(back.curveStep, 5.0);
    EXPECT_TRUE(back.usePVIPoints);
    EXPECT_EQ(back.caption, CString(L"Набор"));
    ASSERT_EQ(back.additionalStations.GetSize(), 2);
    EXPECT_EQ(back.additionalStations[1], 30.0);
    ASSERT_EQ(back.additionalStationDescriptions.GetSize(), 2);
    EXPECT_EQ(back.additionalStationDescriptions[0], CString(L"ПК0+20"));

    TqCrAdditionalStationSet copy;
    copy = source;
    EXPECT_EQ(copy.additionalStations.GetSize(), 2);
    EXPECT_EQ(copy.caption, source.caption);
}

// A version 1 stream has nothing left after the last description, so the reader must not ask for a
// caption there. Writing uses version 2 whatever version was read.
TEST(TqCrAdditionalStationSet, VersionOneHasNoCaptionAndWritesBackAsVersionTwo) {
    ZcDbDwgFiler old;
    writeVersionOne(old);
    TqCrAdditionalStationSet set;
    ASSERT_EQ(set.dwgInFields(&old), Zcad::eOk);
    EXPECT_TRUE(set.caption.IsEmpty());
    EXPECT_EQ(set.verticalCurveStep, 6.0);
    EXPECT_TRUE(set.useVerticalTargetGeomPoints);
    EXPECT_FALSE(set.interpolate);

    ZcDbDwgFiler again;
    set.dwgOutFields(&again);
    again.rewind();
    std::uint32_t version = 0;
    again.readUInt32(&version);
    EXPECT_EQ(version, 2u);
    again.rewind();
    // Starts with a caption and two stations, so the empty caption and the count 1 can only come
    // from the stream.
    TqCrAdditionalStationSet back = sampleSet();
    ASSERT_EQ(back.dwgInFields(&again), Zcad::eOk);
    EXPECT_EQ(back.caption, CString(L""));
    EXPECT_EQ(back.additionalStations.GetSize(), 1);
}

// The version is checked before the fields are taken over: version 3 gives status 301, and the old
// start 10.0 and caption remain. A bad count is found later, when the old stations are already
// gone.
TEST(TqCrAdditionalStationSet, ANewerVersionOrDamagedCountIsRefused) {
    ZcDbDwgFiler newer;
    newer.writeUInt32(3);
    for (double value : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) newer.writeDouble(value);
    newer.rewind();
    TqCrAdditionalStationSet set = sampleSet();
    EXPECT_EQ(set.dwgInFields(&newer), Zcad::ErrorStatus(301));
    EXPECT_EQ(set.stationStart, 10.0);
    EXPECT_EQ(set.caption, CString(L"Набор"));

    ZcDbDwgFiler damaged;
    damaged.writeUInt32(2);
    for (double value : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) damaged.writeDouble(value);
    for (bool value : {true, true, true, true, true, true}) damaged.writeBool(value);
    damaged.writeUInt32(0x80000000u);  // read signed: negative
    damaged.rewind();
    EXPECT_EQ(set.dwgInFields(&damaged), Zcad::eInvalidInput);
    EXPECT_EQ(set.additionalStations.GetSize(), 0);
}

}  // namespace
