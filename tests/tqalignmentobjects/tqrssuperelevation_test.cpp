/*
 * Checks the superelevation data of an alignment, where a container holds curve records and a
 * record holds critical stations. A record refers to its plan element by number, and a critical
 * station tied to such an element is filed as an offset from the element's start or end. The plan
 * therefore has to be built before such stations are set. The tests cover ordering and replacement
 * on append, then filing, and finally streams that are old, too new or damaged.
 */
#include "tqalignmentobjects/tqrssuperelevation.h"

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "tqstyles/tqrsplanentity.h"

namespace {

using SuperElevations = aligntest::AlignmentDrawing;
using Critical = TqRsSuperElevationCriticalStation;

TEST_F(SuperElevations, RecordsAndStationsReadBackAsWritten) {
    TqDbAlignment a;
    aligntest::buildPlan(a.plan());
    TqRsSuperElevation& se = a.superElevation();
    // A container without records reports -1 as its start.
    EXPECT_EQ(se.stationStart(), -1.0);
    auto* record = new TqRsSuperElevationCurve();
    record->setAlignCurveNumber(a.plan().at(1)->number());
    record->setName(L"Кривая 1");
    record->setLaneLeftCount(3);
    record->setStartShift(2.5);
    // The container takes the record over: the test goes on using the pointer but does not delete
    // it.
    se.append(record);
    // The plan element is looked up by number through the alignment that owns the container, so
    // this works only after the append.
    ASSERT_NE(record->curve(), nullptr);
    EXPECT_EQ(record->direction(), -1) << "the curve turns left";
    TqDbAlignment b;
    // Only the superelevation is filed below, so the second alignment needs its own copy of the
    // plan.
    aligntest::buildPlan(b.plan());
    aligntest::expectFiledBack(se, b.superElevation());
    ASSERT_EQ(b.superElevation().count(), 1);
    const TqRsSuperElevationCurve* read = b.superElevation().atIndex(0);
    EXPECT_EQ(read->name(), CString(L"Кривая 1"));
    EXPECT_EQ(read->laneLeftCount(), 3u);
    EXPECT_EQ(read->startShift(), 2.5);
    // The single record got number 0, so the counter read back stands at 1.
    EXPECT_EQ(b.superElevation().nextNumber(), 1);
}

TEST_F(SuperElevations, AppendedRecordsStandInStationOrderAndKeepTheirNumbers) {
    TqDbAlignment a;
    // The starts are deliberately out of order. Numbers follow the order of appending, so 100 gets
    // 0, 50 gets 1 and 75 gets 2.
    for (double start : {100.0, 50.0, 75.0}) {
        auto* record = new TqRsSuperElevationCurve();
        Critical station(nullptr, nullptr);
        station.setStation(start);
        record->append(station);
        // The container's append returns 1 for success, not a position as the record's append
        // does.
        ASSERT_EQ(a.superElevation().append(record), 1);
    }
    ASSERT_EQ(a.superElevation().count(), 3);
    struct Expected {
        double start;
        int number;
    };
    // Sorting by start moves the records but not their numbers, which gives 1, 2, 0.
    const Expected order[] = {{50.0, 1}, {75.0, 2}, {100.0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.superElevation().atIndex(i)->stationStart(), order[i].start);
        EXPECT_EQ(a.superElevation().atIndex(i)->number(), order[i].number);
    }
    EXPECT_EQ(a.superElevation().nextNumber(), 3);
    EXPECT_EQ(a.superElevation().stationStart(), 50.0);
    EXPECT_EQ(a.superElevation().stationEnd(), 100.0);
    a.superElevation().removeAtIndex(0);
    EXPECT_EQ(a.superElevation().count(), 2);
}

TEST_F(SuperElevations, StationsOfACurveRecordKeepStationOrderAndOneOfEachKind) {
    TqRsSuperElevationCurve record;
    auto station = [](double at, Critical::StationType type, double grade) {
        Critical c;
        c.setStationType(type);
        c.setStation(at);
        c.setGradeLaneOutsideLeft(grade);
        return c;
    };
    // The result is the index where the station landed. 30 goes into an empty list at 0, then 10
    // goes in front of it, also at 0.
    EXPECT_EQ(record.append(station(30, Critical::kRunoffStart, -0.01)), 0);
    EXPECT_EQ(record.append(station(10, Critical::kNormal, -0.02)), 0);
    // The station at 30 has the same kind and gives way, so the list becomes 10, 20 and the new
    // index is 1.
    EXPECT_EQ(record.append(station(20, Critical::kRunoffStart, -0.03)), 1);
    ASSERT_EQ(record.count(), 2) << "the earlier station of kind 3 was replaced";
    // Equal stations collide even when their kinds differ: the normal section at 10 is replaced in
    // place.
    EXPECT_EQ(record.append(station(10, Critical::kAddedFirstHalf, -0.05)), 0);
    ASSERT_EQ(record.count(), 2) << "an equal station is overwritten";
    EXPECT_EQ(record.at(0).stationType(), Critical::kAddedFirstHalf);
    EXPECT_EQ(record.at(1).gradeLaneOutsideLeft(), -0.03);
    // The station was built without an owner; the stored copy points to the record that holds it.
    EXPECT_EQ(record.at(1).superElevationCurve(), &record);
}

TEST_F(SuperElevations, CriticalStationsMoveWithTheirPlanCurve) {
    TqDbAlignment a;
    aligntest::buildPlan(a.plan());
    auto* record = new TqRsSuperElevationCurve();
    record->setAlignCurveNumber(a.plan().at(1)->number());
    a.superElevation().append(record);
    const double curveStart = a.plan().at(1)->startStation();
    const double curveEnd = a.plan().at(1)->endStation();
    Critical before(record, &a);
    // The kind is set before the station because it decides whether the offset is taken from the
    // curve's start or its end.
    before.setStationType(Critical::kRunoffStart);
    before.setStation(curveStart - 10.0);
    Critical after(record, &a);
    after.setStationType(Critical::kPlaneEnd);
    after.setStation(curveEnd + 10.0);
    // Stored relative to the curve's start and end.
    Critical plain(nullptr, &a);
    plain.setStationType(Critical::kRunoffStart);
    plain.setStation(curveStart - 10.0);
    EXPECT_NEAR(before.station(), curveStart - 10.0, 1e-9);
    EXPECT_NEAR(after.station(), curveEnd + 10.0, 1e-9);
    // The same stored values seen without a plan curve are the offsets.
    ZcDbDwgFiler filer;
    // What goes out is the offset: (curveStart - 10) - curveStart = -10.
    before.dwgOutFields(&filer);
    filer.rewind();
    plain.dwgInFields(&filer);
    EXPECT_NEAR(plain.station(), -10.0, 1e-9);
    // The same bytes are read a second time, now by a station with a curve, which adds curveStart
    // back to -10.
    filer.rewind();
    Critical again(record, &a);
    ASSERT_EQ(again.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(again.stationType(), Critical::kRunoffStart);
    EXPECT_NEAR(again.station(), curveStart - 10.0, 1e-9);
}

TEST_F(SuperElevations, VersionsOfCurveRecordsAndStations) {
    // A version-1 record leaves its lane counts as they were.
    TqRsSuperElevationCurve source;
    source.setLaneLeftCount(4);
    ZcDbDwgFiler filer;
    source.dwgOutFields(&filer);
    std::vector<std::uint8_t> bytes = filer.bytes();
    // The version word is the first item: tag, then four bytes.
    bytes[1] = 1;
    // Drop the two lane counts (two items of a tag and four bytes).
    bytes.resize(bytes.size() - 10);
    TqRsSuperElevationCurve old;
    ZcDbDwgFiler oldFiler;
    oldFiler.setBytes(bytes);
    ASSERT_EQ(old.dwgInFields(&oldFiler), Zcad::eOk);
    EXPECT_TRUE(oldFiler.atEnd());
    // The source had 4 left lanes, so a 2 here is the new record's default and not a value from
    // the stream.
    EXPECT_EQ(old.laneLeftCount(), 2u);
    EXPECT_EQ(old.laneRightCount(), 2u);

    struct Case {
        const char* what;
        std::uint32_t version;
    };
    for (const Case& c : {Case{"curve", 3}, Case{"station", 2}, Case{"superelevation", 2}}) {
        ZcDbDwgFiler newer;
        // The stream holds nothing but the version word, so the refusal has to come before any
        // other field is read.
        newer.writeUInt32(c.version);
        newer.rewind();
        Zcad::ErrorStatus es = Zcad::eOk;
        if (std::string(c.what) == "curve") {
            TqRsSuperElevationCurve record;
            es = record.dwgInFields(&newer);
        } else if (std::string(c.what) == "station") {
            Critical station;
            es = station.dwgInFields(&newer);
        } else {
            TqRsSuperElevation se;
            es = se.dwgInFields(&newer);
        }
        EXPECT_EQ(es, Zcad::eMakeMeProxy) << c.what;
    }

    // A damaged record count.
    ZcDbDwgFiler damaged;
    damaged.writeUInt32(1);
    damaged.writeUInt32(0);
    // The stream claims 0x7fffffff records and ends right after the count. The read must fail and
    // leave the container empty.
    damaged.writeUInt32(0x7fffffff);
    damaged.rewind();
    TqRsSuperElevation se;
    EXPECT_EQ(se.dwgInFields(&damaged), Zcad::eInvalidInput);
    EXPECT_EQ(se.count(), 0);
}

}  // namespace
