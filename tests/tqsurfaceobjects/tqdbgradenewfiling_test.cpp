// The grading object's DWG record of every version and its DXF record.
#include <cstring>
#include <string>
#include <utility>
#include <memory>

#include "gradenewtesting.h"
#include "sftesting.h"
#include "tqsurfaceobjects/tqdbgradenew.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

using GradeNewFiling = tqsftest::LoadedSurface;
using GFP = ZcGePoint3d;

// The length of the entity's own part of a record.
std::size_t gradeEntityBytes(const TqDbGradeNew& grade) {
    // Writes the base class part alone into a scratch filer and measures it. The qualified call
    // keeps the override of TqDbGradeNew out, and after the rewind the bytes left are the whole
    // length. The result is the offset at which the grading's own record starts, with the version
    // word first.
    ZcDbDwgFiler prefix;
    grade.ZcDbEntity::dwgOutFields(&prefix);
    prefix.rewind();
    return prefix.bytesLeft();
}

// A record of the grading with its version word replaced.
void patchGradeVersion(ZcDbDwgFiler& filer, const TqDbGradeNew& grade, std::uint32_t version) {
    // The word follows its one-byte tag.
    ASSERT_TRUE(filer.overwriteRaw(gradeEntityBytes(grade) + 1, &version, sizeof version));
}

TEST_F(GradeNewFiling, AVersion6RecordBringsBackEveryFieldListAndSurface) {
    TqDbGradeNew grade;
    gradenewtest::fillEverything(grade);
    // One line entity serves for both ids. It is added to the database so that the ids are real
    // ones, and a null read back in their place would show.
    const ZcDbObjectId curve = tqtest::addToModelSpace(db(), new ZcDbLine());
    grade.setFootprintObjectId(curve);
    grade.setContourId(curve);
    ZcDbDwgFiler filer;
    ASSERT_EQ(grade.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbGradeNew back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // Nothing may be left over: a reader that skips an item can still return eOk, but it does not
    // end exactly where the writer stopped.
    EXPECT_EQ(filer.bytesLeft(), 0u);
    gradenewtest::expectSameGrading(grade, back);
    // The orientation is not filed.
    grade.setClockWise(2);
    ZcDbDwgFiler again;
    grade.dwgOutFields(&again);
    again.rewind();
    TqDbGradeNew third;
    ASSERT_EQ(third.dwgInFields(&again), Zcad::eOk);
    // The 2 set before writing must not come back; the object that was read has 1.
    EXPECT_EQ(third.getClockWise(), 1);
}

// Checks the two flags in two ways. The round trip shows that neither flag takes the other's
// value, but it would also pass if writer and reader both had the order reversed, so the bytes are
// compared afterwards.
TEST_F(GradeNewFiling, TheHatchingFlagsTravelIndependentlyShortFirst) {
    for (const auto& [shortFlag, longFlag] : {std::pair{true, false}, std::pair{false, true}}) {
        TqDbGradeNew grade;
        grade.setSlopeShortLengthByPercent(shortFlag);
        grade.setSlopeLongLengthByPercent(longFlag);
        ZcDbDwgFiler filer;
        ASSERT_EQ(grade.dwgOutFields(&filer), Zcad::eOk);
        filer.rewind();
        TqDbGradeNew back;
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(back.slopeShortLengthByPercent(), shortFlag);
        EXPECT_EQ(back.slopeLongLengthByPercent(), longFlag);
    }
    // The two records differ first where the short flag is written.
    std::vector<std::uint8_t> streams[2];
    // Stream 0 has short on and long off, stream 1 the reverse. All else is equal, so the first
    // differing byte belongs to whichever flag is written first.
    for (int k = 0; k < 2; ++k) {
        TqDbGradeNew grade;
        grade.setSlopeShortLengthByPercent(k == 0);
        grade.setSlopeLongLengthByPercent(k != 0);
        ZcDbDwgFiler filer;
        grade.dwgOutFields(&filer);
        streams[k] = filer.takeBytes();
    }
    ASSERT_EQ(streams[0].size(), streams[1].size());
    std::size_t at = 0;
    while (at < streams[0].size() && streams[0][at] == streams[1][at]) ++at;
    // Guards the indexing below, since the search stops at the end when the streams are equal.
    ASSERT_LT(at, streams[0].size());
    // A 1 in stream 0 and a 0 in stream 1 is the pattern of the short flag. With the long flag
    // first, the two values would be the other way round.
    EXPECT_EQ(streams[0][at], 1);
    EXPECT_EQ(streams[1][at], 0);
}

// Items 9 and 18 in their own filers, for the expected order.
void gradeExpectedPolylines(ZcDbRecordingFiler& filer, ZcArray<ZcGePolyline3d*>& list) {
    // A list is filed as its count followed by the elements, so an empty list still takes up one
    // item.
    filer.writeInt32(list.length());
    for (int i = 0; i < list.length(); ++i) ZcGeDwgIO::outFields(&filer, *list[i]);
}

void gradeExpectedSegments(ZcDbRecordingFiler& filer, ZcArray<ZcGeLineSeg3d*>& list) {
    // The same count and element layout as for the polylines, with the segments' own form of
    // outFields.
    filer.writeInt32(list.length());
    for (int i = 0; i < list.length(); ++i) ZcGeDwgIO::outFields(&filer, *list[i]);
}

// A surface is its points followed by three separate index arrays. The order matters because the
// arrays are filed alike and a swap would not show in their tags.
void gradeExpectedSurface(ZcDbRecordingFiler& filer, const TqDbGradeNew::GradeSurface& surface) {
    ZcGeDwgIO::outFields(&filer, surface.points);
    ZcGeDwgIO::outFields(&filer, surface.index1);
    ZcGeDwgIO::outFields(&filer, surface.index2);
    ZcGeDwgIO::outFields(&filer, surface.index3);
}

// Builds the expected sequence by hand in a second recording filer and compares it with the real
// one item by item. Only tags and widths are compared, so plain zeros stand wherever a single
// value is filed; nested objects and lists are taken from the grading itself because their
// contents decide how many items they produce.
TEST_F(GradeNewFiling, TheRecordHasItsEighteenItemsInOrder) {
    TqDbGradeNew grade;
    gradenewtest::fillEverything(grade);
    ZcDbRecordingFiler expected;
    using Tag = ZcDbDwgFiler::Tag;
    grade.ZcDbEntity::dwgOutFields(&expected);
    // The value does not take part in the comparison; the number itself is read back from a real
    // record at the end of the test.
    expected.writeUInt32(6);    // 1
    expected.writeString(L"");  // 2
    expected.writeString(L"");
    expected.writeUInt8(0);
    expected.writeDouble(0);
    expected.writeDouble(0);
    grade.footprint()->dwgOutFields(&expected);  // 3
    expected.writeUInt8(0);                      // 4
    expected.writeUInt8(0);
    expected.writeString(L"");
    expected.writeDouble(0);
    expected.writeUInt8(0);
    expected.writeDouble(0);
    expected.writeUInt8(0);
    // The count and the loop must agree with the two regions that fillEverything sets up. Each
    // region takes eight items, so one region more or less would shift everything after it.
    expected.writeInt32(2);  // 5
    for (int i = 0; i < 2; ++i) {
        expected.writeDouble(0);
        expected.writeDouble(0);
        expected.writeUInt8(0);
        expected.writeString(L"");
        expected.writeDouble(0);
        expected.writeUInt8(0);
        expected.writeDouble(0);
        expected.writeUInt8(0);
    }
    expected.writeDouble(0);  // 6
    expected.writeUInt8(0);
    expected.writeDouble(0);
    expected.writeUInt8(0);
    expected.writeDouble(0);
    ZcGeDwgIO::outFields(&expected, grade.slopeTags());  // 7
    expected.writeUInt8(0);
    ZcGeDwgIO::outFields(&expected, grade.convexTypes());
    expected.writeUInt8(0);  // 8
    expected.writeDouble(0);
    expected.writeDouble(0);
    // Eight lists follow one another: cut before fill for daylights, projections and polygons,
    // then the reserved polylines and the boundaries. Projections are segments, the others
    // polylines.
    gradeExpectedPolylines(expected, grade.cutDaylights());  // 9
    gradeExpectedPolylines(expected, grade.fillDaylights());
    gradeExpectedSegments(expected, grade.cutProjections());
    gradeExpectedSegments(expected, grade.fillProjections());
    gradeExpectedPolylines(expected, grade.cutPolygons());
    gradeExpectedPolylines(expected, grade.fillPolygons());
    gradeExpectedPolylines(expected, grade.reservedPolylines());
    gradeExpectedPolylines(expected, grade.boundaries());
    // Two doubles for item 10 and four for item 11. Items 10 to 13 follow the same types as the
    // tail that writeGradeLegacy adds for versions 2 and 3.
    for (int i = 0; i < 2 + 4; ++i) expected.writeDouble(0);  // 10, 11
    for (int i = 0; i < 3; ++i) expected.writeInt32(0);       // 12
    expected.writeDouble(0);                                  // 13
    expected.writeSoftPointerId(ZcDbObjectId::kNull);         // 14
    grade.contour()->dwgOutFields(&expected);
    expected.writeString(L"");
    for (int i = 0; i < 3; ++i) expected.writeInt32(0);
    expected.writeSoftPointerId(ZcDbObjectId::kNull);  // 15
    expected.writeBool(false);
    expected.writeDouble(0);
    expected.writeDouble(0);
    // Three corner entries of three integers each, hence nine after the count.
    expected.writeInt32(3);  // 16
    for (int i = 0; i < 9; ++i) expected.writeInt32(0);
    grade.style().dwgOutFields(&expected);                     // 17
    gradeExpectedSurface(expected, grade.footprintSurface());  // 18
    gradeExpectedSurface(expected, grade.fillSurface());
    gradeExpectedSurface(expected, grade.cutSurface());

    ZcDbRecordingFiler filer;
    ASSERT_EQ(grade.dwgOutFields(&filer), Zcad::eOk);
    // The lengths must match before the loop, which indexes both sequences by the same i. One
    // missing item would otherwise turn up as a long run of mismatches or a read past the end.
    ASSERT_EQ(filer.items().size(), expected.items().size())
        << filer.itemNames().size() << " " << expected.itemNames().size();
    // The index is printed with each mismatch; the first one reported marks the place where the
    // orders part. String widths are left out because they depend on the text.
    for (std::size_t i = 0; i < expected.items().size(); ++i) {
        EXPECT_EQ(filer.items()[i].tag, expected.items()[i].tag) << i;
        if (expected.items()[i].tag != Tag::kString)
            EXPECT_EQ(filer.items()[i].width, expected.items()[i].width) << i;
    }
    // The version word is 6.
    ZcDbDwgFiler plain;
    grade.dwgOutFields(&plain);
    plain.rewind();
    // Skips the base class part, so the next item read is the version word. readUInt32 takes the
    // tag along with the value.
    plain.setPosition(gradeEntityBytes(grade));
    std::uint32_t version = 0;
    ASSERT_EQ(plain.readUInt32(&version), Zcad::eOk);
    EXPECT_EQ(version, 6u);
}

// The same record is read twice into one filled object with only the version word changed, which
// shows how far each refusal gets before it returns eMakeMeProxy.
TEST_F(GradeNewFiling, Version7IsRefusedUnreadAndVersion0AfterTheResultsAreCleared) {
    TqDbGradeNew source;
    ZcDbDwgFiler filer;
    source.dwgOutFields(&filer);
    patchGradeVersion(filer, source, 7);
    TqDbGradeNew target;
    gradenewtest::fillEverything(target);
    filer.rewind();
    EXPECT_EQ(target.dwgInFields(&filer), Zcad::eMakeMeProxy);
    // The refusal of a newer version comes before anything in the object is touched, so both the
    // results and the settings are still there.
    EXPECT_EQ(target.cutDaylights().length(), 1);
    EXPECT_EQ(target.name(), CString(L"Котлован"));

    patchGradeVersion(filer, source, 0);
    // The first read moved the position, so the filer goes back to the start before the patched
    // record is read again.
    filer.rewind();
    EXPECT_EQ(target.dwgInFields(&filer), Zcad::eMakeMeProxy);
    // For version 0 the calculated lists and surfaces are already gone when the read is refused,
    // while settings such as the name have not been replaced.
    EXPECT_TRUE(target.cutDaylights().isEmpty());
    EXPECT_TRUE(target.cutSurface().points.isEmpty());
    EXPECT_EQ(target.name(), CString(L"Котлован"));
}

TEST_F(GradeNewFiling, Versions4And5ReadTheStyleAsAWholeObject) {
    for (std::uint32_t version : {4u, 5u}) {
        TqDbGradeNew grade;
        gradenewtest::fillEverything(grade);
        ZcDbDwgFiler filer;
        grade.dwgOutFields(&filer);
        // Only the version word changes and the body stays as version 6 wrote it. Reading it
        // completely and getting an equal grading shows that versions 4 and 5 share that layout,
        // the style object included.
        patchGradeVersion(filer, grade, version);
        filer.rewind();
        TqDbGradeNew back;
        ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk) << version;
        EXPECT_EQ(filer.bytesLeft(), 0u);
        gradenewtest::expectSameGrading(grade, back);
    }
}

// A record of version 1 to 3 as those versions wrote it: a square footprint
// graded on the right, the legacy display block, one cut daylight line.
// Counts can be given damaged.
void writeGradeLegacy(ZcDbDwgFiler& filer, std::uint32_t version, std::int32_t regionCount = 1,
                      std::int32_t daylightCount = 1) {
    // A temporary grading supplies only the base class part; all that follows is written by hand,
    // since the current dwgOutFields writes version 6 alone.
    TqDbGradeNew entity;
    entity.ZcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeString(L"Старая");
    filer.writeString((L"v" + std::to_wstring(version)).c_str());
    filer.writeUInt8(1);
    filer.writeDouble(2.0);
    filer.writeDouble(0.5);
    // Counter-clockwise at elevation 5, with the grading on the right and so outside the square.
    // The corner checks in the test below depend on this order of the vertices.
    auto square = gradenewtest::makePolyline(
        {GFP(0, 0, 5), GFP(10, 0, 5), GFP(10, 10, 5), GFP(0, 10, 5)}, {}, true);
    square->dwgOutFields(&filer);
    filer.writeUInt8(0);
    filer.writeUInt8(2);
    filer.writeString(L"Рельеф");
    filer.writeDouble(3.0);
    filer.writeUInt8(1);
    filer.writeDouble(4.0);
    filer.writeUInt8(0);
    filer.writeInt32(regionCount);
    // The body of the region is written only for the valid count of 1. With a damaged count the
    // next fields follow at once, so the reader has to reject the number itself and cannot count
    // on data behind it.
    if (regionCount == 1) {
        filer.writeDouble(0);
        // The region runs from 0 to 4, the full parameter range of a closed footprint with four
        // vertices.
        filer.writeDouble(4);
        filer.writeUInt8(2);
        filer.writeString(L"Рельеф");
        filer.writeDouble(3.0);
        filer.writeUInt8(1);
        filer.writeDouble(4.0);
        filer.writeUInt8(0);
    }
    filer.writeDouble(1.0);
    filer.writeUInt8(0);
    filer.writeDouble(1.25);
    filer.writeUInt8(0);
    filer.writeDouble(1.75);
    ZcGePoint3dArray tags;
    // The y and z of the tag repeat the 1.25 and 1.75 written just above.
    tags.append(GFP(0, 1.25, 1.75));
    ZcGeDwgIO::outFields(&filer, tags);
    filer.writeUInt8(1);
    ZcGeIntArray convex;
    convex.append(1);
    ZcGeDwgIO::outFields(&filer, convex);
    filer.writeUInt8(0);
    filer.writeDouble(4.5);
    filer.writeDouble(0.75);
    // The display block.
    ZcCmColor colour;
    colour.setColorIndex(3);
    // The block has five entries of colour, id and flag, three of colour and flag, and three
    // single flags. A reader must consume each one even though nothing is kept, or the daylight
    // count after them is read from the wrong place.
    for (int i = 0; i < 5; ++i) {
        colour.dwgOut(&filer);
        filer.writeSoftPointerId(ZcDbObjectId::kNull);
        filer.writeBool(true);
    }
    for (int i = 0; i < 3; ++i) {
        colour.dwgOut(&filer);
        filer.writeBool(false);
    }
    for (int i = 0; i < 3; ++i) filer.writeBool(true);
    filer.writeInt32(daylightCount);
    // As with the regions, the line is written only when its count is valid.
    if (daylightCount == 1) {
        ZcGePoint3dArray points;
        points.append(GFP(-2, -2, 3));
        points.append(GFP(12, -2, 3));
        ZcGeDwgIO::outFields(&filer, ZcGePolyline3d(points));
    }
    // The other seven of the eight result lists, each filed as a count of zero.
    for (int i = 0; i < 7; ++i) filer.writeInt32(0);
    // Each version adds its fields at the end of the record, so version 3 writes both groups.
    // These two come back as the cut and fill delta elevations.
    if (version >= 2) {
        filer.writeDouble(2.5);
        filer.writeDouble(3.5);
    }
    if (version >= 3) {
        filer.writeDouble(4.0);
        filer.writeDouble(0.6);
        filer.writeDouble(1.0);
        filer.writeDouble(0.1);
        // These integers come back as the short flag (0, off), the long flag (1, on) and the
        // reserved value 8.
        filer.writeInt32(0);
        filer.writeInt32(1);
        filer.writeInt32(8);
        filer.writeDouble(0.5);
    }
}

// The same body is read at three versions. The conditional expectations give the filed value where
// the version has the field and the fallback where it does not.
TEST_F(GradeNewFiling, Versions1To3SkipTheDisplayBlockAndRebuildTheCorners) {
    for (std::uint32_t version : {1u, 2u, 3u}) {
        SCOPED_TRACE(version);
        ZcDbDwgFiler filer;
        writeGradeLegacy(filer, version);
        filer.rewind();
        TqDbGradeNew grade;
        ASSERT_EQ(grade.dwgInFields(&filer), Zcad::eOk);
        // The display block and the tail of each version must be consumed exactly; a tail read for
        // the wrong version would leave bytes over or run out of them.
        EXPECT_EQ(filer.bytesLeft(), 0u);
        EXPECT_EQ(grade.name(), CString(L"Старая"));
        EXPECT_EQ(grade.footprint()->numVerts(), 4u);
        EXPECT_EQ(grade.gradeTarget(), TqDbGradeNew::kTargetDistance);
        EXPECT_EQ(grade.targetRegions().length(), 1);
        EXPECT_EQ(grade.stepLine(), 4.5);
        EXPECT_EQ(grade.stepArc(), 0.75);
        ASSERT_EQ(grade.cutDaylights().length(), 1);
        EXPECT_EQ(grade.cutDaylights()[0]->fitPointAt(1), GFP(12, -2, 3));
        // Version 1 has no delta elevations and falls back to 1e-10; versions 2 and 3 bring back
        // the 2.5 and 3.5 from the record.
        EXPECT_EQ(grade.cutDeltaElevation(), version >= 2 ? 2.5 : 1e-10);
        EXPECT_EQ(grade.fillDeltaElevation(), version >= 2 ? 3.5 : 1e-10);
        EXPECT_EQ(grade.slopeLongLength(), version >= 3 ? 4.0 : 2.0);
        // The record of version 3 files 0 for this flag, so it reads as off; the earlier versions
        // do not file it and it reads as on. The long flag below is on in either case.
        EXPECT_EQ(grade.slopeShortLengthByPercent(), version < 3);
        EXPECT_TRUE(grade.slopeLongLengthByPercent());
        EXPECT_EQ(grade.reservedValue(), version >= 3 ? 8 : 5);
        EXPECT_EQ(grade.slopeShadingStep(), version >= 3 ? 0.5 : 1.0);
        // What these versions did not have stays as a new object has it.
        EXPECT_EQ(grade.contour()->numVerts(), 0u);
        EXPECT_TRUE(grade.contourId().isNull());
        EXPECT_TRUE(grade.footprintObjectId().isNull());
        EXPECT_TRUE(grade.updateFromObject());
        EXPECT_EQ(grade.footprintStartParam(), -1e20);
        EXPECT_TRUE(grade.footprintSurface().points.isEmpty());
        EXPECT_TRUE(grade.fillSurface().points.isEmpty());
        // A counter-clockwise square graded on the right: four outer corners
        // with the method of a new record.
        ASSERT_EQ(grade.cornerSlovingArray().length(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(grade.cornerSlovingArray()[i].cornerType, 2);
            EXPECT_EQ(grade.cornerSlovingArray()[i].solvingMethod, 1);
        }
    }
}

// Two kinds of damage are tried: counts that cannot be right and records that end too early. In
// both, the settings must survive a failed read, so they may be taken over only once the whole
// record has been read.
TEST_F(GradeNewFiling, DamagedCountsFailTheReadAndLeaveTheObjectAsItWas) {
    struct Case {
        std::int32_t regions, daylights;
    };
    // Each case spoils one count, once as a negative number and once as a huge one: 1 << 30 is
    // 1073741824 regions, 1 << 28 is 268435456 daylight lines. Such a count must end in an error
    // and not in an attempt to make room for it.
    for (const Case& c : {Case{-1, 1}, Case{1 << 30, 1}, Case{1, -5}, Case{1, 1 << 28}}) {
        SCOPED_TRACE(testing::Message() << c.regions << " " << c.daylights);
        ZcDbDwgFiler filer;
        writeGradeLegacy(filer, 3, c.regions, c.daylights);
        filer.rewind();
        TqDbGradeNew grade;
        gradenewtest::fillEverything(grade);
        // Remembered before the read, to be compared afterwards with what the object still holds.
        const int regions = grade.targetRegions().length();
        EXPECT_NE(grade.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(grade.name(), CString(L"Котлован"));
        EXPECT_EQ(grade.targetRegions().length(), regions);
        // The record carries a square of four vertices, so 3 shows that the object kept its own
        // footprint. The step of 2.5 checked below plays the same part against the 4.5 in the
        // record.
        EXPECT_EQ(grade.footprint()->numVerts(), 3u);
        // Calculated results are the exception: they are cleared before the record is read and do
        // not come back when the read fails.
        EXPECT_TRUE(grade.cutDaylights().isEmpty());
        EXPECT_EQ(grade.stepLine(), 2.5);
    }
    // A record cut short anywhere fails too and changes nothing.
    TqDbGradeNew whole;
    gradenewtest::fillEverything(whole);
    ZcDbDwgFiler filer;
    whole.dwgOutFields(&filer);
    filer.rewind();
    // After the rewind this is the length of the complete record, the limit that every shortened
    // copy stays below.
    const std::size_t size = filer.bytesLeft();
    std::vector<std::uint8_t> bytes(size);
    ASSERT_TRUE(filer.takeRaw(bytes.data(), size));
    // The first cut falls right behind the version word, which takes one byte of tag and four of
    // value after the base class part. From there a step of 97 bytes samples the rest of the
    // record, so that cuts fall inside lists and nested objects too.
    for (std::size_t cut = gradeEntityBytes(whole) + 5; cut < size; cut += 97) {
        ZcDbDwgFiler shortened;
        shortened.appendRaw(bytes.data(), cut);
        shortened.rewind();
        TqDbGradeNew grade;
        // The name marks the object: if a failed read had already stored the name from the record,
        // this text would be gone.
        grade.setName(L"прежнее");
        EXPECT_NE(grade.dwgInFields(&shortened), Zcad::eOk) << cut;
        EXPECT_EQ(grade.name(), CString(L"прежнее")) << cut;
        // A new grading has no vertices, so 0 shows that no part of the footprint was taken over
        // before the failure.
        EXPECT_EQ(grade.footprint()->numVerts(), 0u) << cut;
    }
}

TEST_F(GradeNewFiling, DxfCarriesTheVersionOnly) {
    TqDbGradeNew grade;
    gradenewtest::fillEverything(grade);
    ZcDbDxfFiler out;
    ASSERT_EQ(grade.dxfOutFields(&out), Zcad::eOk);
    std::vector<ZcDbDxfFiler::Item> items = out.items();
    // Needed before the indexing below, which looks at the last two items.
    ASSERT_GE(items.size(), 2u);
    // The record ends with the subclass marker, code 100, and the version, code 90. Whatever the
    // entity writes for its base class comes before them.
    EXPECT_EQ(items[items.size() - 2].code, 100);
    EXPECT_EQ(items[items.size() - 2].text, L"TqDbGradeNew");
    EXPECT_EQ(items.back().code, 90);
    EXPECT_EQ(items.back().integer, 6);

    // The record alone, and followed by another's item, which stays unread.
    ZcDbDxfFiler in;
    in.setItems(items);
    TqDbGradeNew back;
    EXPECT_EQ(back.dxfInFields(&in), Zcad::eOk) << in.errorMessage();
    std::vector<ZcDbDxfFiler::Item> followed = items;
    ZcDbDxfFiler::Item next;
    // Code 0 begins the next object in DXF. The reader meets it while looking for more of its own
    // data and must hand it back, or the following entity would lose its start.
    next.code = 0;
    next.text = L"LINE";
    followed.push_back(next);
    ZcDbDxfFiler withNext;
    withNext.setItems(followed);
    EXPECT_EQ(back.dxfInFields(&withNext), Zcad::eOk);
    ZcDbDxfFiler::Item left;
    ASSERT_EQ(withNext.readItem(left), Zcad::eOk);
    EXPECT_EQ(left.text, L"LINE");

    std::vector<ZcDbDxfFiler::Item> newer = items;
    // Only the version is raised above 6; the rest stays valid, so the refusal can come from
    // nothing else.
    newer.back().integer = 7;
    ZcDbDxfFiler future;
    future.setItems(newer);
    EXPECT_EQ(back.dxfInFields(&future), Zcad::eMakeMeProxy);

    std::vector<ZcDbDxfFiler::Item> wrong = items;
    // The version item now carries code 70 in place of 90. The read must report an error with its
    // message and leave the item in the filer, where the next readItem finds it.
    wrong.back().code = 70;
    ZcDbDxfFiler noVersion;
    noVersion.setItems(wrong);
    EXPECT_EQ(back.dxfInFields(&noVersion), static_cast<Zcad::ErrorStatus>(50));
    EXPECT_EQ(noVersion.errorMessage(), L"\nError: expected group code 90 (version #)");
    ZcDbDxfFiler::Item pushedBack;
    ASSERT_EQ(noVersion.readItem(pushedBack), Zcad::eOk);
    EXPECT_EQ(pushedBack.code, 70);
}

}  // namespace
