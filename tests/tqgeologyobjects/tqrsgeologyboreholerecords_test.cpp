// The borehole's records: layers, aquifer observations and probes, their
// elevations derived from the borehole, their copies and their filing.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "wincore/clock.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

// Exercises the three kinds of record a borehole holds: layers with a power, and aquifer
// observations and probes with a depth. Records appended to a borehole know their owner and derive
// their elevations from it, while records built alone serve to test defaults, setters and filing.
// Filing goes through a stream that is written, rewound and read back in the same order, each
// record starting with its version. Ids are made from plain numbers and compared as values, so no
// drawing is needed. Tests that depend on today's date run on a fixed clock.
ZcDbObjectId recordsId(int old) {
    ZcDbObjectId id;
    id.setFromOldId(old);
    return id;
}

// Takes day, month, year, while setDate wants the month first; the swap happens here so that the
// tests can read like the printed dates.
ZcDbDate recordsDate(int day, int month, int year) {
    ZcDbDate date;
    date.setDate(month, day, year);
    return date;
}

// Pins the clock to 15 June 2021, because a new observation takes the current day as its detection
// date. The clock is set through static calls and outlives the test, so TearDown has to restore
// both the time and the zone.
struct FixedClock : ::testing::Test {
    void SetUp() override {
        // With a zero offset, midnight UTC is also midnight local time, so the date cannot slip to
        // a neighbouring day on a machine in another zone.
        wc::Clock::setUtcOffset(std::chrono::minutes(0));
        wc::Clock::setNow(std::chrono::system_clock::time_point(
            std::chrono::hours(24) * wc::Clock::daysFromCivil(2021, 6, 15)));
    }
    void TearDown() override {
        wc::Clock::useSystemTime();
        wc::Clock::useSystemZone();
    }
};

TEST(BoreholeRecords, LayersTakeTheirElevationsFromThePowersAboveThem) {
    TqDbGeologyBorehole borehole;
    borehole.setElevation(100.0);
    const ZcDbObjectId element = recordsId(7);
    // All three layers share one element id, so a layer's elevation has to come from its place in
    // the log and not from a search by id.
    for (double power : {2.0, 3.5, 1.0}) borehole.elementAppend(element, power);
    struct Expected {
        double upper, bottom, upperRelative, bottomRelative;
    };
    // Each layer starts where the one above it ends. From the ground at 100.0 the powers 2.0, 3.5
    // and 1.0 give bottoms at 98.0, 94.5 and 93.5; the relative values are the same ones counted
    // from a ground level of 0.
    const Expected expected[] = {
        {100.0, 98.0, 0.0, -2.0}, {98.0, 94.5, -2.0, -5.5}, {94.5, 93.5, -5.5, -6.5}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TqRsGeologyBoreholeElement* layer = borehole.elementAt(i);
        EXPECT_EQ(layer->ownerBorehole(), &borehole);
        EXPECT_DOUBLE_EQ(layer->elevationUpperAbsolute(), expected[i].upper);
        EXPECT_DOUBLE_EQ(layer->elevationBottomAbsolute(), expected[i].bottom);
        EXPECT_DOUBLE_EQ(layer->elevationUpperRelative(), expected[i].upperRelative);
        EXPECT_DOUBLE_EQ(layer->elevationBottomRelative(), expected[i].bottomRelative);
    }
    // The depth is the sum of the powers, 2.0 + 3.5 + 1.0 = 6.5, and the bottom lies at 100.0 -
    // 6.5 = 93.5.
    EXPECT_DOUBLE_EQ(borehole.depth(), 6.5);
    EXPECT_DOUBLE_EQ(borehole.bottomElevation(), 93.5);
}

TEST(BoreholeRecords, ALayerOutsideALogHasNoElevation) {
    TqRsGeologyBoreholeElement alone;
    EXPECT_EQ(alone.setPower(2.0), Zcad::eOk);
    // -1e20 stands for "no elevation". The layer has a power but no borehole to measure from, so
    // callers must test for this value before calculating with the result.
    EXPECT_EQ(alone.elevationUpperAbsolute(), -1e20);
    EXPECT_EQ(alone.elevationBottomRelative(), -1e20);
    TqDbGeologyBorehole borehole;
    borehole.elementAppend(recordsId(1), 1.0);
    // This layer names a borehole as its owner but is not among that borehole's layers, so an
    // owner alone is not enough to give it an elevation.
    TqRsGeologyBoreholeElement stranger(&borehole);
    EXPECT_EQ(stranger.elevationUpperAbsolute(), -1e20);
}

TEST(BoreholeRecords, ObservationsAndProbesStandAtTheirDepthBelowTheGround) {
    TqDbGeologyBorehole borehole;
    borehole.setElevation(150.0);
    borehole.aquiferAppend(recordsId(3), 3.2);
    borehole.probeAppend(3.2, TqGo::kProbeWater);
    // 150.0 - 3.2 = 146.8. The comparison allows for rounding, as 3.2 has no exact binary form.
    EXPECT_DOUBLE_EQ(borehole.aquiferAt(0)->elevationAbsolute(), 146.8);
    EXPECT_DOUBLE_EQ(borehole.aquiferAt(0)->elevationRelative(), -3.2);
    EXPECT_DOUBLE_EQ(borehole.probeAt(0)->elevationAbsolute(), 146.8);
    EXPECT_DOUBLE_EQ(borehole.probeAt(0)->elevationRelative(), -3.2);
}

TEST_F(FixedClock, NewRecordsHaveTheirDefaults) {
    TqRsGeologyBoreholeProbe probe;
    EXPECT_EQ(probe.probeType(), TqGo::kProbeUndisturbed);
    // An unnumbered probe holds -1, not 0.
    EXPECT_EQ(probe.number(), -1);
    EXPECT_EQ(probe.depth(), 0.0);
    TqRsGeologyBoreholeAquifer observation;
    // The date comes from the fixture's fixed clock; with the system time this text would change
    // daily.
    EXPECT_EQ(observation.detectionDateString(), CString(L"15.06.2021"));
    EXPECT_TRUE(observation.aquiferId().isNull());
    TqRsGeologyBoreholeElement layer;
    EXPECT_TRUE(layer.elementId().isNull());
    EXPECT_EQ(layer.power(), 0.0);
}

TEST(BoreholeRecords, DetectionDatesPrintDayMonthAndTheUnpaddedYear) {
    TqRsGeologyBoreholeAquifer observation;
    const struct {
        int day, month, year;
        const wchar_t* text;
    } cases[] = {
        {1, 1, 2020, L"01.01.2020"}, {9, 10, 987, L"09.10.987"}, {5, 3, 2019, L"05.03.2019"}};
    for (const auto& c : cases) {
        observation.setDetectionDate(recordsDate(c.day, c.month, c.year));
        EXPECT_EQ(observation.detectionDateString(), CString(c.text));
    }
}

TEST(BoreholeRecords, ACopyTakesEveryFieldAndTheSourcesOwner) {
    TqDbGeologyBorehole first, second;
    first.aquiferAppend(recordsId(4), 2.5);
    first.aquiferAt(0)->setDetectionDate(recordsDate(2, 2, 2002));
    second.aquiferAppend(recordsId(5), 1.0);
    *second.aquiferAt(0) = *first.aquiferAt(0);
    // The record still sits in the second borehole but now names the first as its owner, so after
    // an assignment the owner does not tell where a record is stored.
    EXPECT_EQ(second.aquiferAt(0)->ownerBorehole(), &first);
    EXPECT_EQ(second.aquiferAt(0)->aquiferId(), recordsId(4));
    EXPECT_EQ(second.aquiferAt(0)->detectionDateString(), CString(L"02.02.2002"));

    first.probeAppend(4.0, TqGo::kProbeWater);
    first.probeAt(0)->setNumber(12);
    // The observation above went through assignment; this goes through the copy constructor, which
    // has to carry the same fields and the owner.
    const TqRsGeologyBoreholeProbe copy(*first.probeAt(0));
    EXPECT_EQ(copy.ownerBorehole(), &first);
    EXPECT_EQ(copy.number(), 12);
    EXPECT_EQ(copy.probeType(), TqGo::kProbeWater);
    EXPECT_EQ(copy.depth(), 4.0);
}

TEST(BoreholeRecords, EachRecordFilesItsVersionAndFieldsAndReadsThemBack) {
    TqRsGeologyBoreholeElement layer;
    layer.setElementId(recordsId(11));
    EXPECT_EQ(layer.setPower(2.25), Zcad::eOk);
    TqRsGeologyBoreholeAquifer observation;
    observation.setAquiferId(recordsId(12));
    EXPECT_EQ(observation.setDepth(3.5), Zcad::eOk);
    observation.setDetectionDate(recordsDate(7, 8, 1999));
    TqRsGeologyBoreholeProbe probe;
    EXPECT_EQ(probe.setDepth(1.5), Zcad::eOk);
    probe.setProbeType(TqGo::kProbeDisturbed);
    probe.setNumber(4);

    ZcDbRecordingFiler recorded;
    layer.dwgOutFields(&recorded);
    // The recorded types pin the file layout: version, element id, power. Changing their order or
    // width would make existing drawings unreadable unless the version changes too.
    EXPECT_EQ(recorded.itemNames(), L"Int32 HardPointerId Double");
    ZcDbRecordingFiler recordedProbe;
    probe.dwgOutFields(&recordedProbe);
    // The probe files its version, depth, type in a single byte, and number.
    EXPECT_EQ(recordedProbe.itemNames(), L"Int32 Double Int8 Int32");

    // The three records lie back to back in one stream, so each reader must take exactly what its
    // writer put there; one item too many or too few would shift the records after it.
    ZcDbDwgFiler stream;
    layer.dwgOutFields(&stream);
    observation.dwgOutFields(&stream);
    probe.dwgOutFields(&stream);
    stream.rewind();
    TqRsGeologyBoreholeElement layerBack;
    TqRsGeologyBoreholeAquifer observationBack;
    TqRsGeologyBoreholeProbe probeBack;
    ASSERT_EQ(layerBack.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(observationBack.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(probeBack.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(layerBack.elementId(), recordsId(11));
    EXPECT_EQ(layerBack.power(), 2.25);
    EXPECT_EQ(observationBack.aquiferId(), recordsId(12));
    EXPECT_EQ(observationBack.depth(), 3.5);
    EXPECT_EQ(observationBack.detectionDateString(), CString(L"07.08.1999"));
    EXPECT_EQ(probeBack.depth(), 1.5);
    EXPECT_EQ(probeBack.probeType(), TqGo::kProbeDisturbed);
    EXPECT_EQ(probeBack.number(), 4);
}

// Version 1 of an observation holds only the aquifer id and the depth. The reader has no date to
// take, so the one set at construction stays, and the fixed clock makes it predictable.
TEST_F(FixedClock, AnObservationOfVersionOneKeepsTheDateOfItsConstruction) {
    ZcDbDwgFiler stream;
    stream.writeUInt32(1);
    stream.writeHardPointerId(ZcDbHardPointerId(recordsId(9)));
    stream.writeDouble(6.0);
    stream.rewind();
    TqRsGeologyBoreholeAquifer observation;
    ASSERT_EQ(observation.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(observation.aquiferId(), recordsId(9));
    EXPECT_EQ(observation.depth(), 6.0);
    EXPECT_EQ(observation.detectionDateString(), CString(L"15.06.2021"));
}

TEST(BoreholeRecords, ANewerVersionIsRefusedAndLeavesTheRecordAsItWas) {
    // One version above the current one for each record, in the order they are read: layers and
    // probes are filed as version 1, observations as version 2.
    const struct { std::uint32_t version; } newer[] = {{2}, {3}, {2}};
    TqRsGeologyBoreholeElement layer;
    EXPECT_EQ(layer.setPower(5.0), Zcad::eOk);
    TqRsGeologyBoreholeAquifer observation;
    EXPECT_EQ(observation.setDepth(5.0), Zcad::eOk);
    TqRsGeologyBoreholeProbe probe;
    EXPECT_EQ(probe.setDepth(5.0), Zcad::eOk);
    ZcDbDwgFiler stream;
    for (const auto& n : newer) {
        stream.writeUInt32(n.version);
        // A filler after each version. A reader that refuses the version must stop right behind
        // it, and the test then skips this number to reach the next record's version.
        stream.writeDouble(1.0);
    }
    stream.rewind();
    EXPECT_EQ(static_cast<int>(layer.dwgInFields(&stream)), 301);
    stream.readDouble(nullptr);
    EXPECT_EQ(static_cast<int>(observation.dwgInFields(&stream)), 301);
    stream.readDouble(nullptr);
    EXPECT_EQ(static_cast<int>(probe.dwgInFields(&stream)), 301);
    // The values set before reading are still there, so the refusal came before any field was
    // touched.
    EXPECT_EQ(layer.power(), 5.0);
    EXPECT_EQ(observation.depth(), 5.0);
    EXPECT_EQ(probe.depth(), 5.0);
}

// A power or depth that is not a finite number: each record's reader refuses
// it and stays as it was, and so do the setters, so that no path leaves a
// record its borehole's drawing would not open with again.
TEST(BoreholeRecords, APowerOrDepthThatIsNotFiniteIsRefusedByReaderAndSetter) {
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        // New records on each pass, with known values, so that what one bad number does cannot
        // hide what the next one does.
        TqRsGeologyBoreholeElement layer;
        layer.setElementId(recordsId(3));
        ASSERT_EQ(layer.setPower(5.0), Zcad::eOk);
        TqRsGeologyBoreholeAquifer observation;
        ASSERT_EQ(observation.setDepth(5.0), Zcad::eOk);
        TqRsGeologyBoreholeProbe probe;
        ASSERT_EQ(probe.setDepth(5.0), Zcad::eOk);
        probe.setNumber(8);
        // The result is checked here and the kept value of 5.0 at the end of the pass, which
        // covers the setters and the readers together.
        EXPECT_EQ(layer.setPower(bad), Zcad::eInvalidInput);
        EXPECT_EQ(observation.setDepth(bad), Zcad::eInvalidInput);
        EXPECT_EQ(probe.setDepth(bad), Zcad::eInvalidInput);

        // The same numbers as a damaged file holds them.
        ZcDbDwgFiler layerStream, observationStream, probeStream;
        // The streams are written by hand because the setters refuse these numbers, so no record
        // could file them itself.
        layerStream.writeUInt32(1);
        layerStream.writeHardPointerId(ZcDbHardPointerId(recordsId(4)));
        layerStream.writeDouble(bad);
        observationStream.writeUInt32(2);
        observationStream.writeHardPointerId(ZcDbHardPointerId(recordsId(4)));
        observationStream.writeDouble(bad);
        // The date completes a version 2 observation, which leaves the depth as the only thing to
        // refuse.
        recordsDate(1, 2, 2003).dwgOut(&observationStream);
        probeStream.writeUInt32(1);
        probeStream.writeDouble(bad);
        probeStream.writeUInt8(2);
        probeStream.writeInt32(9);
        // Reading has to start at the version, so each stream goes back to its beginning first.
        for (ZcDbDwgFiler* f : {&layerStream, &observationStream, &probeStream}) f->rewind();
        EXPECT_EQ(layer.dwgInFields(&layerStream), Zcad::eInvalidInput);
        EXPECT_EQ(observation.dwgInFields(&observationStream), Zcad::eInvalidInput);
        EXPECT_EQ(probe.dwgInFields(&probeStream), Zcad::eInvalidInput);
        EXPECT_EQ(layer.power(), 5.0);
        // The stream holds id 4 ahead of the bad power, yet the layer keeps id 3. A reader must
        // therefore check the whole record before it stores any field, and not assign while
        // reading.
        EXPECT_EQ(layer.elementId(), recordsId(3));
        EXPECT_EQ(observation.depth(), 5.0);
        EXPECT_EQ(probe.depth(), 5.0);
        // The stream held number 9; the probe keeps the 8 it was given.
        EXPECT_EQ(probe.number(), 8);
    }
}

}  // namespace
