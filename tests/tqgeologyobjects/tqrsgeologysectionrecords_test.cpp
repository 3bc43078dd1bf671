// The records of a geological section (points, borders, strata) and the
// sample point of a sample line: their number lists, resolving numbers in
// the owner's set of their draw mode, their filing, and a sample point
// rebuilding its line.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgeologysectionrecordlookup.h"
#include "tqgeologyobjects/tqrsgeologysamplepoint.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using Point = TqRsGeologySectionPoint;
using Border = TqRsGeologySectionBorder;
using Stratum = TqRsGeologySectionStratum;
// Both modes index the two-element arrays in RecordOwner, so their values must stay 0 and 1.
constexpr auto kMode0 = TqGo::kSectionDrawMode0;
constexpr auto kMode1 = TqGo::kSectionDrawMode1;

// An owner that keeps both sets of records, as a section does.
struct RecordOwner : ZcDbObject, TqGeologySectionRecordLookup {
    // Scans in filing order and returns the first record of that number, or null when the set has
    // none. The pointer is borrowed: the set keeps ownership.
    template <class R>
    static R* find(const std::vector<std::unique_ptr<R>>& set, int number) {
        for (const auto& record : set)
            if (record->number() == number) return record.get();
        return nullptr;
    }
    // Takes the whole two-element array and picks the set by mode, so one template serves points,
    // borders and strata. The record is built with this object as its owner and the same mode it
    // is filed under; if the two differed, its lookups would go to the wrong set. The returned
    // pointer survives later growth of the vector, since only the unique_ptr moves, not the
    // record. A number may be filed twice in one mode, and find then gives the earlier record.
    template <class R>
    R* add(std::vector<std::unique_ptr<R>>* sets, int number, TqGo::SectionDrawMode mode) {
        sets[mode].push_back(std::make_unique<R>(this, mode));
        sets[mode].back()->setNumber(number);
        return sets[mode].back().get();
    }
    // The mode picks the set before the number is compared, so equal numbers in the two modes
    // never meet. The border and stratum lookups work the same way.
    Point* pointAtNumber(int n, TqGo::SectionDrawMode m) const override {
        return find(points[m], n);
    }
    Border* borderAtNumber(int n, TqGo::SectionDrawMode m) const override {
        return find(borders[m], n);
    }
    Stratum* stratumAtNumber(int n, TqGo::SectionDrawMode m) const override {
        return find(strata[m], n);
    }
    // Each array is indexed by draw mode and owns its records. The records hold a pointer back to
    // this object; as members they are destroyed before its base parts.
    std::vector<std::unique_ptr<Point>> points[2];
    std::vector<std::unique_ptr<Border>> borders[2];
    std::vector<std::unique_ptr<Stratum>> strata[2];
};

// Copies the list out by index, so that a test can compare content and order in one expectation.
std::vector<int> bordersOf(const Point& p) {
    std::vector<int> out;
    for (int i = 0; i < p.borderCount(); ++i) out.push_back(p.borderNumberAt(i));
    return out;
}

TEST(SectionRecords, BorderListsOfPointsAndStrataHoldEachNumberOnce) {
    Point point(nullptr, kMode0);
    Stratum stratum(nullptr, kMode0);
    // The second pass appends the same number again. Both lists must still count one entry
    // afterwards.
    for (int i = 0; i < 2; ++i) {
        point.borderAppend(5);
        stratum.borderAppend(5);
    }
    EXPECT_EQ(point.borderCount(), 1);
    EXPECT_EQ(stratum.borderCount(), 1);
    point.borderAppend(8);
    EXPECT_EQ(point.borderContains(8), 1);
    EXPECT_EQ(point.borderContains(6), 0);
    // Index 7 in a list of two entries must be ignored, neither failing nor removing the last one.
    point.borderRemoveAt(7);  // outside the list
    EXPECT_EQ(bordersOf(point), (std::vector<int>{5, 8}));
    point.borderRemove(5);
    EXPECT_EQ(bordersOf(point), (std::vector<int>{8}));
    point.borderRemoveAll();
    EXPECT_EQ(point.borderCount(), 0);
}

// A border's own lists follow other rules than the border lists of points and strata: repeats are
// kept. The two removals differ as well, since stratumRemove drops the first match and pointRemove
// drops every match.
TEST(SectionRecords, BorderListsKeepRepeatsAndRemoveFirstOrAll) {
    Border border(nullptr, kMode0);
    border.stratumAppend(5);
    border.stratumAppend(3);
    border.stratumAppend(5);
    EXPECT_EQ(border.stratumCount(), 3);
    // From 5, 3, 5 only the leading 5 goes, which leaves 3, 5 in that order.
    border.stratumRemove(5);
    ASSERT_EQ(border.stratumCount(), 2);
    EXPECT_EQ(border.stratumNumberAt(0), 3);
    EXPECT_EQ(border.stratumNumberAt(1), 5);

    Point thrice(nullptr, kMode0), other(nullptr, kMode0);
    thrice.setNumber(4);
    other.setNumber(2);
    // Points are handed over by pointer, but the border keeps their numbers: 4, 2, 4, 4. Removing
    // the point numbered 4 takes out three entries and leaves the single 2.
    for (const Point* p : {&thrice, &other, &thrice, &thrice}) border.pointAppend(p);
    EXPECT_EQ(border.pointCount(), 4);
    border.pointRemove(&thrice);
    ASSERT_EQ(border.pointCount(), 1);
    EXPECT_EQ(border.pointNumberAt(0), 2);
    border.pointRemoveAt(1);  // outside the list
    EXPECT_EQ(border.pointCount(), 1);
}

TEST(SectionRecords, NumbersResolveInTheOwnersSetOfTheRecordsDrawMode) {
    RecordOwner owner;
    // Border 7 exists in both modes as two different objects, so comparing pointers shows which
    // set a lookup went to.
    Border* seven0 = owner.add(owner.borders, 7, kMode0);
    Border* seven1 = owner.add(owner.borders, 7, kMode1);
    owner.add(owner.borders, 3, kMode0);
    Point* point = owner.add(owner.points, 1, kMode0);
    // The list becomes 3, 7. Below, borderFind takes a number while borderAt takes a position, so
    // borderAt(1) has to give border 7 and not a border numbered 1.
    point->borderAppend(3);
    point->borderAppend(7);
    EXPECT_EQ(point->borderFind(7), seven0);
    EXPECT_EQ(point->borderFind(4), nullptr);
    EXPECT_EQ(point->borderAt(1), seven0);

    // Mode 1 has only point 1 and stratum 2; mode 0 has others of the same
    // numbers, which a mode-1 border must not find.
    Point* p0 = owner.add(owner.points, 1, kMode0);
    Point* p1 = owner.add(owner.points, 1, kMode1);
    Stratum* s0 = owner.add(owner.strata, 2, kMode0);
    Stratum* s1 = owner.add(owner.strata, 2, kMode1);
    Border* border = owner.add(owner.borders, 9, kMode1);
    // The list stores the number 1 taken from p1. Resolving it later goes through the owner and
    // the border's mode 1, which leads back to p1.
    border->pointAppend(p1);
    border->stratumAppend(2);
    EXPECT_EQ(border->pointAt(0), p1);
    EXPECT_EQ(border->pointAtNumber(1), p1);
    EXPECT_EQ(border->stratumFind(2), s1);
    EXPECT_EQ(border->stratumAt(0), s1);
    EXPECT_NE(border->pointAt(0), p0);
    EXPECT_NE(border->stratumFind(2), s0);
    // A number the list holds but the set lacks.
    border->stratumAppend(11);
    // Being in the list is not enough: the owner's mode 1 set has no stratum 11, so the result is
    // null.
    EXPECT_EQ(border->stratumFind(11), nullptr);
    Stratum* stratum = owner.add(owner.strata, 4, kMode1);
    // Appending by pointer files the border's number, 9, which is then found by number like one
    // appended as an int.
    stratum->borderAppend(border);
    EXPECT_EQ(stratum->borderFind(9), border);
    // The opposite case: border 7 is in the owner's mode 1 set, but not yet in this stratum's
    // list, so the answer is null. Once 7 is appended the same call gives seven1. A find therefore
    // needs the number both in the record's list and in the owner's set.
    EXPECT_EQ(stratum->borderFind(7), nullptr);
    stratum->borderAppend(7);
    EXPECT_EQ(stratum->borderFind(7), seven1);
    // Without an owner nothing resolves.
    Point orphan(nullptr, kMode0);
    // Storing a number works without an owner; only resolving it needs one.
    orphan.borderAppend(7);
    EXPECT_EQ(orphan.borderFind(7), nullptr);
    EXPECT_EQ(orphan.ownerSection(), nullptr);
}

TEST(SectionRecords, APointFilesItsFieldsInOrderAndReadsBackEqual) {
    ZcDbObjectId borehole;
    // The id is made from a plain number with no borehole behind it. That is enough here, since
    // the point only has to file the id and read it back.
    borehole.setFromOldId(4711);
    Point point(nullptr, kMode1);
    point.setNumber(12);
    point.setType(Point::kBorehole);
    point.setPosition(ZcGePoint2d(35.5, 101.25));
    point.setBoreholeId(borehole);
    point.setTopElementNumber(2);
    point.setBottomElementNumber(3);
    point.borderAppend(2);
    point.borderAppend(9);

    // The recording filer keeps the kind of each item written, so the comparison pins the order of
    // the fields. With two borders the list takes three items, its count and two numbers, which
    // makes eleven in all. A field added, dropped or moved changes the string, and drawings
    // already saved would then be misread.
    ZcDbRecordingFiler recorded;
    point.dwgOutFields(&recorded);
    // Version, number, type, position, borehole, top, bottom, the list
    // (count 2 and its two numbers), draw mode.
    EXPECT_EQ(recorded.itemNames(),
              L"Int32 Int32 Int32 Point2d SoftPointerId Int32 Int32 Int32 Int32 Int32 Int32");

    // The same fields go to a real stream. Its first three items are read by hand to pin their
    // values, among them that kBorehole is filed as 0; the stream is then rewound so the point can
    // read from the start.
    ZcDbDwgFiler stream;
    point.dwgOutFields(&stream);
    stream.rewind();
    std::uint32_t version = 0;
    std::int32_t number = 0, type = 0;
    stream.readUInt32(&version);
    stream.readInt32(&number);
    stream.readInt32(&type);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(type, 0);
    stream.rewind();
    // Built in mode 0 while the filed point has mode 1, so the last check passes only if the draw
    // mode is really read from the stream.
    Point back(nullptr, kMode0);
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.number(), 12);
    EXPECT_EQ(back.type(), Point::kBorehole);
    EXPECT_EQ(back.position(), ZcGePoint2d(35.5, 101.25));
    EXPECT_EQ(back.boreholeId(), borehole);
    EXPECT_EQ(back.topElementNumber(), 2);
    EXPECT_EQ(back.bottomElementNumber(), 3);
    EXPECT_EQ(bordersOf(back), (std::vector<int>{2, 9}));
    EXPECT_EQ(back.drawMode(), kMode1);
}

TEST(SectionRecords, BordersAndStrataFileInOrderAndReadBackEqual) {
    ZcDbObjectId element;
    element.setFromOldId(77);
    Border border(nullptr, kMode1);
    border.setNumber(6);
    // The stratum number is repeated on purpose: a border keeps repeats, and the round trip must
    // not merge them.
    border.stratumAppend(1);
    border.stratumAppend(1);
    Point p(nullptr, kMode1);
    p.setNumber(3);
    border.pointAppend(&p);
    Stratum stratum(nullptr, kMode1);
    stratum.setNumber(8);
    stratum.setElementId(element);
    stratum.borderAppend(6);

    // Eight items for the border: version, number, strata count 2 with 1 and 1, point count 1 with
    // 3, draw mode. The stratum gives six: version, number, element id, border count 1 with 6,
    // draw mode. The element is a hard pointer, unlike the soft pointer a point keeps to its
    // borehole.
    ZcDbRecordingFiler recorded;
    border.dwgOutFields(&recorded);
    EXPECT_EQ(recorded.itemNames(), L"Int32 Int32 Int32 Int32 Int32 Int32 Int32 Int32");
    ZcDbRecordingFiler recordedStratum;
    stratum.dwgOutFields(&recordedStratum);
    EXPECT_EQ(recordedStratum.itemNames(), L"Int32 Int32 HardPointerId Int32 Int32 Int32");

    // Both records share one stream, one behind the other. The border must read exactly as many
    // items as it wrote, or the stratum would start in the wrong place.
    ZcDbDwgFiler stream;
    border.dwgOutFields(&stream);
    stratum.dwgOutFields(&stream);
    stream.rewind();
    Border borderBack(nullptr, kMode0);
    Stratum stratumBack(nullptr, kMode0);
    ASSERT_EQ(borderBack.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(stratumBack.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(borderBack.number(), 6);
    ASSERT_EQ(borderBack.stratumCount(), 2);
    EXPECT_EQ(borderBack.stratumNumberAt(1), 1);
    ASSERT_EQ(borderBack.pointCount(), 1);
    EXPECT_EQ(borderBack.pointNumberAt(0), 3);
    EXPECT_EQ(borderBack.drawMode(), kMode1);
    EXPECT_EQ(stratumBack.number(), 8);
    EXPECT_EQ(stratumBack.elementId(), element);
    EXPECT_EQ(stratumBack.borderContains(6), 1);
    EXPECT_EQ(stratumBack.drawMode(), kMode1);
}

TEST(SectionRecords, VersionsNoneAndNewerReadNothing) {
    // Version 0 reads nothing and still reports status 0. Versions 2 and 7 are above the version 1
    // that the records file, and are turned down with status 301.
    const struct {
        std::uint32_t version;
        int status;
    } cases[] = {{0, 0}, {2, 301}, {7, 301}};
    for (const auto& c : cases) {
        ZcDbDwgFiler stream;
        stream.writeUInt32(c.version);
        // This 99 is what would be taken as the number if reading went on past the version. Each
        // record is given 5 first, so a 5 afterwards proves that its field was left alone.
        stream.writeInt32(99);
        stream.rewind();
        Point point(nullptr, kMode0);
        point.setNumber(5);
        EXPECT_EQ(static_cast<int>(point.dwgInFields(&stream)), c.status) << c.version;
        EXPECT_EQ(point.number(), 5) << c.version;
        // The version was consumed by the previous record, so the stream goes back to its start
        // before each further type reads it.
        stream.rewind();
        Border border(nullptr, kMode0);
        border.setNumber(5);
        EXPECT_EQ(static_cast<int>(border.dwgInFields(&stream)), c.status) << c.version;
        EXPECT_EQ(border.number(), 5) << c.version;
        stream.rewind();
        Stratum stratum(nullptr, kMode0);
        stratum.setNumber(5);
        EXPECT_EQ(static_cast<int>(stratum.dwgInFields(&stream)), c.status) << c.version;
        EXPECT_EQ(stratum.number(), 5) << c.version;
        stream.rewind();
        TqRsGeologySamplePoint sample;
        sample.setElevation(5);
        EXPECT_EQ(static_cast<int>(sample.dwgInFields(&stream)), c.status) << c.version;
        EXPECT_EQ(sample.elevation(), 5) << c.version;
    }
}

TEST(SectionRecords, ABrokenListCountIsRefusedAndLeavesTheRecordAsItWas) {
    // One count is negative, the other far larger than the single item that follows it in the
    // stream.
    const std::int32_t counts[] = {-1, 1000000};
    for (std::int32_t count : counts) {
        ZcDbDwgFiler stream;
        stream.writeUInt32(1);
        stream.writeInt32(40);     // number
        stream.writeInt32(count);  // the strata's count
        // The only list item present, so a count of 1000000 cannot be satisfied.
        stream.writeInt32(1);
        stream.rewind();
        Border border(nullptr, kMode0);
        border.setNumber(5);
        // The record gets content of its own before the failing read. When the bad count turns up,
        // the 40 has already been read, yet the number must still be 5 and the list still hold
        // just 2. The record may therefore take over what it read only once the lists have proved
        // good.
        border.stratumAppend(2);
        EXPECT_NE(border.dwgInFields(&stream), Zcad::eOk) << count;
        EXPECT_EQ(border.number(), 5) << count;
        ASSERT_EQ(border.stratumCount(), 1) << count;
        EXPECT_EQ(border.stratumNumberAt(0), 2) << count;
    }
}

// ---- Sample points

struct SamplePoints : gotest::LoadedGeology {
    void SetUp() override {
        // The base set-up runs first, because the site is added to the database it prepares.
        gotest::LoadedGeology::SetUp();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
    }
    // Each borehole stands at height 100, which the test of borehole points reads back as the z of
    // the position.
    ZcDbObjectId addBorehole(double x, double y) {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        borehole->setPosition(ZcGePoint3d(x, y, 100));
        return tqtest::addToModelSpace(db(), borehole);
    }
    // A line with extended data of the boreholes, not yet drawn through them.
    ZcDbObjectId addLine(const ZcDbObjectIdArray& boreholes) {
        // The order matters, since the two objects refer to each other: the line is added first
        // because the extended data is built with its id, and the line is given the id of the data
        // last.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
        const ZcDbObjectId dataId =
            tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, id));
        {
            // The block ends the write access to the extended data before the line is opened and
            // linked to it.
            ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
            data->updateReferences();
            data->boreholeAppend(boreholes);
        }
        ZcDbObjectPointer<TqDbGeologySampleLine>(id, ZcDb::kForWrite)
            ->setGeologyExtendedDataId(dataId);
        return id;
    }
    ZcDbObjectId siteId;
};

// A sample point of the type, read as a drawing keeps it.
std::unique_ptr<TqRsGeologySamplePoint> samplePointOfType(std::uint8_t type, ZcDbObject* owner,
                                                          const ZcDbObjectId& borehole) {
    // Goes through a stream so that the type is set without calling a setter, some of which
    // rebuild the line. The items are version 1, type byte, borehole id, coordinate and elevation,
    // and must be written in that order.
    ZcDbDwgFiler stream;
    stream.writeUInt32(1);
    stream.writeUInt8(type);
    stream.writeHardPointerId(ZcDbHardPointerId(borehole));
    stream.writePoint2d(ZcGePoint2d(3, 4));
    stream.writeDouble(55.0);
    stream.rewind();
    auto point = std::make_unique<TqRsGeologySamplePoint>(owner);
    // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions that return
    // void.
    EXPECT_EQ(point->dwgInFields(&stream), Zcad::eOk);
    return point;
}

TEST_F(SamplePoints, ACoordinateOfTypeOneRebuildsTheLineAndOfTypeTwoLeavesIt) {
    const ZcDbObjectId line = addLine({addBorehole(0, 0), addBorehole(30, 40)});
    // The line stays open for write throughout, since the sample points use this very object as
    // their owner and change it when they rebuild.
    ZcDbObjectPointer<TqDbGeologySampleLine> open(line, ZcDb::kForWrite);
    // No vertices means not yet drawn. The vertex count is the signal in this test: it goes from 0
    // to 2, one vertex per borehole, when a setter rebuilds the line.
    ASSERT_EQ(open->vertexCount(), 0);
    auto fixed = samplePointOfType(2, open.object(), ZcDbObjectId());
    fixed->setCoordinate(ZcGePoint2d(1, 1));
    EXPECT_EQ(open->vertexCount(), 0);
    EXPECT_EQ(fixed->coordinate(), ZcGePoint2d(1, 1));
    // A point built directly with an owner starts as the coordinate type, the one whose coordinate
    // rebuilds the line.
    TqRsGeologySamplePoint moving(open.object());
    EXPECT_EQ(moving.type(), TqGo::kSamplePointCoordinate);
    moving.setElevation(12);  // never moves the line
    EXPECT_EQ(open->vertexCount(), 0);
    moving.setCoordinate(ZcGePoint2d(1, 1));
    EXPECT_EQ(open->vertexCount(), 2);
    // The station along the rebuilt line of a point on it.
    moving.setCoordinate(ZcGePoint2d(15, 20));
    moving.setElevation(0);
    // The rebuilt line runs from (0, 0) to (30, 40) and is 50 long. The point (15, 20) lies
    // halfway, at the square root of 225 + 400, which is 25.
    EXPECT_NEAR(moving.station(), 25.0, 1e-9);
    EXPECT_EQ(moving.position(), ZcGePoint3d(15, 20, 0));
}

TEST_F(SamplePoints, ABoreholePointStandsAtItsBoreholeOrNowhere) {
    const ZcDbObjectId b1 = addBorehole(0, 0), b2 = addBorehole(30, 40);
    const ZcDbObjectId line = addLine({b1, b2});
    ZcDbObjectPointer<TqDbGeologySampleLine> open(line, ZcDb::kForWrite);
    // The filed coordinate (3, 4) and elevation 55 play no part for this type: the position comes
    // from the borehole, (30, 40, 100). Neither reading the point nor asking for its position
    // rebuilds the line.
    auto point = samplePointOfType(0, open.object(), b2);
    EXPECT_EQ(point->type(), TqGo::kSamplePointBorehole);
    EXPECT_EQ(point->position(), ZcGePoint3d(30, 40, 100));
    EXPECT_EQ(open->vertexCount(), 0);
    point->setBoreholeId(b2);  // a borehole point rebuilds the line
    EXPECT_EQ(open->vertexCount(), 2);
    ZcDbObjectId missing;
    missing.setFromOldId(999999);
    // No object has this id. The position then falls back to -1e20 in x and y and 0 in z, values a
    // caller has to check for before drawing.
    point->setBoreholeId(missing);
    EXPECT_EQ(point->position(), ZcGePoint3d(-1e20, -1e20, 0));
    // Without an owner there is no station.
    TqRsGeologySamplePoint loose(*point);
    // The copy keeps the borehole id but not the owner, so it has no line to measure along and its
    // station is -1e20.
    EXPECT_EQ(loose.ownerSampleLine(), nullptr);
    EXPECT_EQ(loose.station(), -1e20);
    EXPECT_EQ(loose.boreholeId(), missing);
}

}  // namespace
