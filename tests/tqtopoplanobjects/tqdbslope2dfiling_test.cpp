// The 2D slope's record: version 10 item by item and byte for byte, the
// readers of versions 1 to 9 from hand-made records, the correction of what
// was read, and damaged records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/drawingtesting.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtopoplanobjects/tqdbslope2dstyle.h"
#include "tqtpslopetesting.h"
#include "zrx/db/zdbface.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgedwgio.h"
#include "support/recordtesting.h"

namespace {

using tqtptest::slope3dPolyline;
using tqtptest::slopePoints;
using tqtptest::slopePolyline;

// Tests how a slope is filed to and read back from a binary record in memory. Most tests write a
// record by hand, in the order its version lays the items down: head, crest and toe outlines,
// settings, then strokes, dots and regions. The items carry no names, so the order and width of
// the write calls are the format itself, and one call moved shifts all that follows. The filer is
// rewound before the slope reads it, and the getters then show what was kept, defaulted or
// corrected. The remaining tests let the slope write its own record and compare item names or
// bytes.
struct SlopeFiling : tqtptest::SlopeDrawing {};

// The head of a record: the host entity's fields and the version.
void writeSlopeHead(ZcDbDwgFiler& f, std::uint32_t version) {
    TqDbSlope2d plain;
    // The qualified call skips the slope's own override, so only the host entity's part is
    // written. The plain call would add a whole current record, with its own version, before the
    // version under test.
    plain.ZcDbEntity::dwgOutFields(&f);
    f.writeUInt32(version);
}

// Three vertices here against two in the toe, so a vertex count alone tells which outline came
// back. The middle one lies on the straight line and leaves the shape unchanged.
const TqDb3dPolyline& slopeTestCrest() {
    static const TqDb3dPolyline crest = slope3dPolyline({{0, 0}, {10, 0}, {20, 0}});
    return crest;
}
const TqDb3dPolyline& slopeTestToe() {
    static const TqDb3dPolyline toe = slope3dPolyline({{0, -5}, {20, -5}});
    return toe;
}

// Two points make one stroke, and the count filed is that of strokes: two points file 1, an empty
// list files 0 and nothing more. Pass an even number of points, since an odd one would leave a
// point that the count does not cover.
void writeSlopeStrokeList(ZcDbDwgFiler& f, std::initializer_list<ZcGePoint3d> points) {
    f.writeUInt32(static_cast<std::uint32_t>(points.size() / 2));
    for (const ZcGePoint3d& p : points) f.writePoint3d(p);
}

// Strokes, dots, the dropped point array and regions as versions 4 to 8 file them.
void writeSlopeOldTail(ZcDbDwgFiler& f) {
    writeSlopeStrokeList(f, {ZcGePoint3d(1, -5, 0), ZcGePoint3d(1, 0, 0)});
    writeSlopeStrokeList(f, {ZcGePoint3d(2, 0, 0), ZcGePoint3d(2, -1, 0)});
    ZcGePoint3dArray dots;
    dots.append(ZcGePoint3d(2, -1.5, 0));
    ZcGeDwgIO::outFields(&f, dots);
    // Versions 4 to 8 hold a second point array here. The reader has to consume it although it
    // keeps nothing of it; otherwise the region count after it would be taken from the wrong
    // bytes.
    ZcGeDwgIO::outFields(&f, dots);  // dropped
    f.writeUInt32(1);
    std::unique_ptr<ZcDbPolyline> region(slopePolyline({{0, 0}, {5, 0}, {10, 0}, {10, -5}}));
    region->dwgOutFields(&f);
}

// The settings block as version 10 files it, lengths and step given.
void writeSlopeBlock(ZcDbDwgFiler& f, double lengthLong, double lengthShort, double step,
                     double weed, int parts = 3) {
    // The values differ from the defaults on purpose. The test of the older blocks reads kDesign,
    // kPercentOfRegionMax and a dead method of 0 back from them, where a fresh slope has
    // kReinforced and 2.
    for (int v : {2, 1, 1, 0, 2, 1}) f.writeInt8(static_cast<std::int8_t>(v));
    f.writeDouble(lengthLong);
    f.writeDouble(lengthShort);
    f.writeDouble(step);
    // Crest, toe, long and short stroke weights in hundredths of a millimetre. All four differ, so
    // two of them swapped would show.
    for (int w : {50, 18, 35, 25}) f.writeInt32(w);
    f.writeHardPointerId(ZcDbObjectId());
    f.writeHardPointerId(ZcDbObjectId());
    // The block grew at its end: version 6 stops after the two linetype ids (parts 1), version 7
    // adds the background fill (2), version 8 the weed angle (3). The fill is written as 7 so that
    // its correction to 1 can be seen.
    if (parts >= 2) f.writeInt32(7);
    if (parts >= 3) f.writeDouble(weed);
}

// Rewinds first, since the filer stands at its end after writing. On success it also wants every
// byte consumed: a reader that stops early can still return the right values. The checks are
// EXPECT because the fatal ASSERT forms cannot be used in a function that returns a value.
std::unique_ptr<TqDbSlope2d> readSlope(ZcDbDwgFiler& f, Zcad::ErrorStatus expected = Zcad::eOk) {
    f.rewind();
    auto slope = std::make_unique<TqDbSlope2d>();
    EXPECT_EQ(slope->dwgInFields(&f), expected);
    if (expected == Zcad::eOk) EXPECT_TRUE(f.atEnd());
    return slope;
}

// The expected sequence is put together from what the host entity and the polylines file by
// themselves. A change in their layout therefore does not fail this test; only a change in the
// slope's own items or their order does.
TEST_F(SlopeFiling, VersionTenFilesItsItemsInOrderWithTheSettingsOnlyWithoutAStyle) {
    TqDbSlope2d slope;
    slope.SetPolyline(const_cast<TqDb3dPolyline*>(&slopeTestCrest()), true);
    slope.SetPolyline(const_cast<TqDb3dPolyline*>(&slopeTestToe()), false);
    auto itemsOf = [](const TqDbSlope2d& s) {
        ZcDbRecordingFiler filer;
        EXPECT_EQ(s.dwgOutFields(&filer), Zcad::eOk);
        return filer.itemNames();
    };
    auto head = [] {
        ZcDbRecordingFiler filer;
        TqDbSlope2d plain;
        plain.ZcDbEntity::dwgOutFields(&filer);
        return filer.itemNames();
    }();
    auto polyline = [](const TqDb3dPolyline& p) {
        ZcDbRecordingFiler filer;
        p.dwgOutFields(&filer);
        return filer.itemNames();
    };
    auto plan = [](const ZcDbPolyline& p) {
        ZcDbRecordingFiler filer;
        p.dwgOutFields(&filer);
        return filer.itemNames();
    };
    // Skips empty parts so that no double space arises: the parts "a", "" and "b" give "a b". The
    // result has to match the filer's own list character for character.
    auto join = [](std::initializer_list<std::wstring> parts) {
        std::wstring all;
        for (const std::wstring& part : parts) {
            if (part.empty()) continue;
            if (!all.empty()) all += L" ";
            all += part;
        }
        return all;
    };
    const std::wstring block =
        L"Int8 Int8 Int8 Int8 Int8 Int8 Double Double Double Int32 Int32 Int32 Int32 "
        L"HardPointerId HardPointerId Int32 Double";
    // With nothing computed, each of the four lists (long strokes, short strokes, dots, regions)
    // files its count alone, hence the four Int32 at the end. Before them stand two flags, the
    // first being the valid flag, and the crest line.
    const std::wstring shade =
        join({L"Int32 Int32", plan(ZcDbPolyline()), L"Int32 Int32 Int32 Int32"});
    EXPECT_EQ(itemsOf(slope), join({head, L"Int32 HardPointerId", polyline(slopeTestCrest()),
                                    polyline(slopeTestToe()), block, shade}));

    const ZcDbObjectId styleId = tqtest::addObject(db(), new TqDbSlope2dStyle());
    const ZcDbObjectId slopeId = tqtest::addToModelSpace(db(), new TqDbSlope2d());
    ZcDbObjectPointer<TqDbSlope2d> styled(slopeId, ZcDb::kForWrite);
    styled->setStyleId(styleId);
    // Once a style is set the settings block is gone and the shade follows the outlines directly.
    // The reader can tell the two layouts apart by the style id, which is filed before them.
    EXPECT_EQ(itemsOf(*styled), join({head, L"Int32 HardPointerId", polyline(TqDb3dPolyline()),
                                      polyline(TqDb3dPolyline()), shade}));
}

// Comparing bytes catches a field that the reader loses or alters, even one without a getter. A
// field the writer leaves out would be missing from both records alike, which is why some values
// are checked through getters as well. The settings chosen differ from the defaults, so a reset
// would show.
TEST_F(SlopeFiling, VersionTenRoundTripsByteForByte) {
    TqDbSlope2d slope;
    slope.SetPolyline(const_cast<TqDb3dPolyline*>(&slopeTestCrest()), true);
    slope.SetPolyline(const_cast<TqDb3dPolyline*>(&slopeTestToe()), false);
    EXPECT_EQ(slope.setSlopeType(TqDbSlope2d::kMiningBench), Zcad::eOk);
    EXPECT_EQ(slope.setShadeDirection(TqDbSlope2d::kShadeBackward), Zcad::eOk);
    slope.setLengthLong(-40.0);
    EXPECT_EQ(slope.setPercentMethodLong(TqDbSlope2d::kPercentOfRegionMax), Zcad::eOk);
    EXPECT_EQ(slope.setLineWeightShort(ZcDb::kLnWt030), Zcad::eOk);
    slope.setWeedAngle(0.25);
    slope.setBackgroundFill(1);
    // The shade is filled by hand through the probe, not computed. That gives each list one known
    // entry, so no list passes merely by being empty. The strokes and the region are handed over
    // to the shade, which owns them.
    TqDbSlope2d::ModelShade& shade = TqDbSlope2dProbe::shade(slope);
    shade.valid = 1;
    shade.crestLine.addVertexAt(0, ZcGePoint2d(0, 0));
    shade.crestLine.addVertexAt(1, ZcGePoint2d(20, 0));
    shade.longTouches.push_back(
        std::make_unique<ZcGeLineSeg3d>(ZcGePoint3d(1, 0, 0), ZcGePoint3d(1, -5, 0)));
    shade.shortTouches.push_back(
        std::make_unique<ZcGeLineSeg3d>(ZcGePoint3d(2, 0, 0), ZcGePoint3d(2, -1, 0)));
    shade.dots.append(ZcGePoint3d(2, -1.5, 0));
    shade.regions.push_back(
        std::unique_ptr<ZcDbPolyline>(slopePolyline({{0, 0}, {20, 0}, {20, -5}, {0, -5}, {0, 0}})));

    ZcDbDwgFiler first;
    ASSERT_EQ(slope.dwgOutFields(&first), Zcad::eOk);
    std::unique_ptr<TqDbSlope2d> back = readSlope(first);
    ZcDbDwgFiler second;
    ASSERT_EQ(back->dwgOutFields(&second), Zcad::eOk);
    EXPECT_SAME_RECORD(first.bytes(), second.bytes());
    EXPECT_EQ(back->slopeType(), TqDbSlope2d::kMiningBench);
    EXPECT_EQ(back->lengthLong(), -40.0);
    EXPECT_EQ(back->percentMethodLong(), TqDbSlope2d::kPercentOfRegionMax);
    EXPECT_EQ(back->modelShade().longTouches.size(), 1u);
    EXPECT_EQ(back->modelShade().regions.size(), 1u);
    EXPECT_EQ(back->GetPolyline(true).numVerts(), 3u);
}

// The type kUnreinforced and the length 9.0 set on the slope itself are not filed, because a
// styled slope leaves out its settings block. Reading thus yields the defaults, and the style's
// values arrive only with loadFromStyle: kDesign, and a short length of 4.0 in place of 1.5.
TEST_F(SlopeFiling, AStyledSlopeReadsTheDefaultsUntilTheStyleIsLoaded) {
    auto* style = new TqDbSlope2dStyle();
    EXPECT_EQ(style->setSlopeType(TqDbSlope2d::kDesign), Zcad::eOk);
    const ZcDbObjectId styleId = tqtest::addObject(db(), style);
    const ZcDbObjectId slopeId = tqtest::addToModelSpace(db(), new TqDbSlope2d());
    ZcDbDwgFiler filer;
    {
        // The pointer keeps the slope open for write until this scope ends, so the slope is closed
        // again before the record is read.
        ZcDbObjectPointer<TqDbSlope2d> slope(slopeId, ZcDb::kForWrite);
        slope->setStyleId(styleId);
        EXPECT_EQ(slope->setSlopeType(TqDbSlope2d::kUnreinforced), Zcad::eOk);
        slope->setLengthShort(9.0);
        ASSERT_EQ(slope->dwgOutFields(&filer), Zcad::eOk);
    }
    std::unique_ptr<TqDbSlope2d> back = readSlope(filer);
    EXPECT_EQ(back->styleId(), styleId);
    EXPECT_EQ(back->slopeType(), TqDbSlope2d::kReinforced);
    EXPECT_EQ(back->stepShading(), 2.0);
    EXPECT_EQ(back->lengthLong(), 1e10);
    EXPECT_EQ(back->lengthShort(), 1.5);
    EXPECT_EQ(back->shadeDeadMethod(), 2);
    EXPECT_EQ(back->lineWeightUp(), ZcDb::kLnWtByLayer);
    EXPECT_EQ(back->linetypeDown(), db()->continuousLinetype());
    EXPECT_EQ(back->backgroundFill(), 0);
    EXPECT_EQ(back->weedAngle(), 0.0);
    TqDbSlope2dProbe::loadFromStyle(*back);
    EXPECT_EQ(back->slopeType(), TqDbSlope2d::kDesign);
    EXPECT_EQ(back->lengthShort(), 4.0);
}

TEST_F(SlopeFiling, VersionsZeroAndAboveTenAreRefused) {
    for (std::uint32_t version : {0u, 11u, 1000u}) {
        SCOPED_TRACE(version);
        ZcDbDwgFiler filer;
        writeSlopeHead(filer, version);
        filer.rewind();
        TqDbSlope2d slope;
        // A marker: kDesign is not the default, so the type afterwards tells whether the reader
        // had already reset the slope when it refused the record.
        EXPECT_EQ(slope.setSlopeType(TqDbSlope2d::kDesign), Zcad::eOk);
        EXPECT_EQ(slope.dwgInFields(&filer), Zcad::eMakeMeProxy);
        // Pins the number too, since the check above would still pass if the enumerator were given
        // another value.
        EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
        // Above 10 nothing changes; 0 is refused after the reset.
        EXPECT_EQ(slope.slopeType(),
                  version == 0 ? TqDbSlope2d::kReinforced : TqDbSlope2d::kDesign);
    }
}

// Polyline a has two vertices and b three. Each version gets them in its own order, yet both
// blocks expect the toe with two and the crest with three, so a reader that mixed up the orders
// would fail.
TEST_F(SlopeFiling, VersionOneListsTheToeFirstAndVersionTwoTheCrest) {
    std::unique_ptr<ZcDbPolyline> a(slopePolyline({{0, 0}, {10, 0}}));
    std::unique_ptr<ZcDbPolyline> b(slopePolyline({{0, -5}, {5, -6}, {10, -5}}));
    {
        ZcDbDwgFiler f;
        writeSlopeHead(f, 1);
        a->dwgOutFields(&f);  // toe
        b->dwgOutFields(&f);  // crest
        f.writeDouble(3.0);   // step
        f.writeDouble(1.0);   // short length
        // The low byte 0x02 is the type, kDesign; the 1 in the high byte must not disturb it. The
        // 99 in the next item shows up in no checked value but has to be consumed, or the end
        // check in readSlope fails.
        f.writeInt16(0x0102);
        f.writeInt16(99);
        std::unique_ptr<TqDbSlope2d> slope = readSlope(f);
        EXPECT_EQ(slope->GetPolyline(false).numVerts(), 2u);
        EXPECT_EQ(slope->GetPolyline(true).numVerts(), 3u);
        EXPECT_EQ(slope->stepShading(), 3.0);
        EXPECT_EQ(slope->lengthShort(), 1.0);
        EXPECT_EQ(slope->slopeType(), TqDbSlope2d::kDesign);
        // Version 1 files no long length, so the default stays.
        EXPECT_EQ(slope->lengthLong(), 1e10);
    }
    {
        ZcDbDwgFiler f;
        writeSlopeHead(f, 2);
        b->dwgOutFields(&f);  // crest
        a->dwgOutFields(&f);  // toe
        f.writeInt32(3);
        f.writeInt32(0);
        f.writeDouble(1.25);                                          // short length
        f.writeDouble(2.5);                                           // step
        // Millimetres become hundredths, 0.25 giving 25. This order is peculiar to version 2:
        // version 3 files crest, toe, long, short.
        for (double mm : {0.25, 0.35, 0.5, 0.18}) f.writeDouble(mm);  // short, long, crest, toe
        std::unique_ptr<TqDbSlope2d> slope = readSlope(f);
        EXPECT_EQ(slope->GetPolyline(true).numVerts(), 3u);
        EXPECT_EQ(slope->GetPolyline(false).numVerts(), 2u);
        EXPECT_EQ(slope->slopeType(), TqDbSlope2d::kMiningBench);
        EXPECT_EQ(slope->lengthShort(), 1.25);
        EXPECT_EQ(slope->stepShading(), 2.5);
        EXPECT_EQ(slope->lineWeightUp(), 50);
        EXPECT_EQ(slope->lineWeightDown(), 18);
        EXPECT_EQ(slope->lineWeightLong(), 35);
        EXPECT_EQ(slope->lineWeightShort(), 25);
    }
}

TEST_F(SlopeFiling, AVersionThreeRecordReadsItsStrokesAndDotsFromHostEntities) {
    // Crest and toe cross: the recomputation of old records stops before it
    // clears anything, so the strokes read stay to be seen.
    ZcDbDwgFiler f;
    writeSlopeHead(f, 3);
    // The crest runs along y = 0 from x = 0 to 10 and the toe along x = 5 from y = -5 to 5, so
    // they meet at (5, 0). That is why crossing is expected to be 1 and valid 0.
    slope3dPolyline({{0, 0}, {10, 0}}).dwgOutFields(&f);
    slope3dPolyline({{5, -5}, {5, 5}}).dwgOutFields(&f);
    // 0.29 times 100 falls just short of 29 in floating point and is cut to 28. Of the
    // neighbouring weights 25 is 3 away and 30 is 2 away, so 30 wins.
    for (double mm : {0.5, 0.18, 0.35, 0.29}) f.writeDouble(mm);  // crest, toe, long, short
    f.writeDouble(1.0);                                           // short length
    f.writeDouble(4.0);                                           // step
    // The bits above the low byte are set on purpose. A 1 in the upper half means by vertices in
    // version 5, but here the build method is expected to stay kBuildByStep.
    f.writeUInt32(0x00010300);                                    // type 0 in the low byte
    f.writeBool(true);
    f.writeUInt32(2);
    ZcDbLine(ZcGePoint3d(1, -5, 0), ZcGePoint3d(1, 0, 0)).dwgOutFields(&f);
    ZcDbLine(ZcGePoint3d(5, -5, 0), ZcGePoint3d(5, 0, 0)).dwgOutFields(&f);
    // The count is of entities, not strokes: 4 stands for two pairs of line and point, and the
    // reader must split them into two strokes and two dots.
    f.writeUInt32(4);  // two short strokes, each with its dot
    ZcDbLine(ZcGePoint3d(3, 0, 0), ZcGePoint3d(3, -1, 0)).dwgOutFields(&f);
    ZcDbPoint(ZcGePoint3d(3, -1.5, 0)).dwgOutFields(&f);
    ZcDbLine(ZcGePoint3d(7, 0, 0), ZcGePoint3d(7, -1, 0)).dwgOutFields(&f);
    ZcDbPoint(ZcGePoint3d(7, -1.5, 0)).dwgOutFields(&f);
    // This line and the face after it appear in none of the values checked. They have to be read
    // past all the same, since the record must end exactly after them.
    f.writeUInt32(1);
    ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(20, 0, 0)).dwgOutFields(&f);
    f.writeUInt32(1);
    ZcDbFace(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0), ZcGePoint3d(1, 1, 0)).dwgOutFields(&f);

    f.rewind();
    TqDbSlope2d slope;
    ASSERT_EQ(slope.dwgInFields(&f), Zcad::eOk);
    EXPECT_TRUE(f.atEnd());
    EXPECT_EQ(slope.slopeType(), TqDbSlope2d::kUnreinforced);
    EXPECT_EQ(slope.buildMethod(), TqDbSlope2d::kBuildByStep);
    EXPECT_EQ(slope.lineWeightUp(), 50);
    EXPECT_EQ(slope.lineWeightDown(), 18);
    EXPECT_EQ(slope.lineWeightLong(), 35);
    EXPECT_EQ(slope.lineWeightShort(), 30);  // 0.29 mm is 28 hundredths: the nearest is 30
    EXPECT_EQ(slope.stepShading(), 4.0);
    EXPECT_EQ(slope.lengthShort(), 1.0);
    const TqDbSlope2d::ModelShade& shade = slope.modelShade();
    EXPECT_EQ(shade.crossing, 1);
    EXPECT_EQ(shade.valid, 0);
    ASSERT_EQ(shade.longTouches.size(), 2u);
    // Checks the second entry, so that a reader repeating the first would fail, and both ends, so
    // that a reversed stroke would too.
    EXPECT_EQ(shade.longTouches[1]->startPoint(), ZcGePoint3d(5, -5, 0));
    EXPECT_EQ(shade.longTouches[1]->endPoint(), ZcGePoint3d(5, 0, 0));
    ASSERT_EQ(shade.shortTouches.size(), 2u);
    EXPECT_EQ(shade.shortTouches[0]->startPoint(), ZcGePoint3d(3, 0, 0));
    ASSERT_EQ(shade.dots.length(), 2);
    EXPECT_EQ(shade.dots[1], ZcGePoint3d(7, -1.5, 0));
}

TEST_F(SlopeFiling, VersionFiveTakesTheDottedToeLinetypeWhenTheDrawingHasIt) {
    // Version 5 files the weights as integers and has no linetype ids, so the reader has to choose
    // the linetypes itself. The same bytes are read twice, and only the drawing's linetype table
    // differs between the reads.
    auto writeFive = [](ZcDbDwgFiler& f) {
        writeSlopeHead(f, 5);
        TqDb3dPolyline().dwgOutFields(&f);
        TqDb3dPolyline().dwgOutFields(&f);
        f.writeUInt32(0x00010002);  // design, by vertices
        f.writeDouble(1.0);
        f.writeDouble(3.0);
        for (int w : {50, 18, 35, 25}) f.writeInt32(w);
        writeSlopeOldTail(f);
    };
    {
        ZcDbDwgFiler f;
        writeFive(f);
        std::unique_ptr<TqDbSlope2d> slope = readSlope(f);
        EXPECT_EQ(slope->slopeType(), TqDbSlope2d::kDesign);
        EXPECT_EQ(slope->buildMethod(), TqDbSlope2d::kBuildByVertices);
        EXPECT_EQ(slope->lineWeightDown(), 18);
        EXPECT_EQ(slope->linetypeDown(), db()->continuousLinetype());
    }
    auto* dotted = new ZcDbLinetypeTableRecord();
    dotted->setName(L"slope2d_dot");
    ZcDbObjectId dottedId;
    {
        ZcDbLinetypeTable* table = nullptr;
        ASSERT_EQ(db()->getLinetypeTable(table, ZcDb::kForWrite), Zcad::eOk);
        ASSERT_EQ(table->add(dottedId, dotted), Zcad::eOk);
        // The record and its table are open for write here. Both must be closed before the next
        // read, which has to look the linetype up by name.
        dotted->close();
        table->close();
    }
    ZcDbDwgFiler f;
    writeFive(f);
    std::unique_ptr<TqDbSlope2d> slope = readSlope(f);
    EXPECT_EQ(slope->linetypeDown(), dottedId);
    EXPECT_EQ(slope->linetypeUp(), db()->continuousLinetype());
}

TEST_F(SlopeFiling, OlderBlocksEndEarlierAndTheCorrectionBringsValuesIntoRange) {
    struct Case {
        std::uint32_t version;
        double lengthLong, lengthShort, step, weed;
        double wantLong, wantShort, wantStep, wantWeed;
        int wantFill;
    };
    // Version 4 files no long length, so its 0 is never written and 1e10 is expected. Lengths
    // below -100 come back as -100, as with -150 and -300. Steps of 0, 1e-12 and 1e11 are out of
    // range and become 2, while 2.5 stays. A weed angle of 7.0 becomes 0, while 0.5 stays. The
    // fill is 1 from version 7 on, where the block carries it, and 0 before.
    const Case cases[] = {
        {4, 0, -150, 0, 0, 1e10, -100, 2, 0, 0},      {6, -20, -150, 0, 0, -20, -100, 2, 0, 0},
        {7, 30, 1.5, 1e11, 0, 30, 1.5, 2, 0, 1},      {8, 30, 1.5, 2.5, 7.0, 30, 1.5, 2.5, 0, 1},
        {9, -300, 2, 1e-12, 0.5, -100, 2, 2, 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ZcDbDwgFiler f;
        writeSlopeHead(f, c.version);
        slopeTestCrest().dwgOutFields(&f);
        slopeTestToe().dwgOutFields(&f);
        // Version 4 has no block yet: it files the weights in millimetres, then short length,
        // step, a settings word and a flag.
        if (c.version == 4) {
            for (double mm : {0.5, 0.18, 0.35, 0.25}) f.writeDouble(mm);
            f.writeDouble(c.lengthShort);
            f.writeDouble(c.step);
            f.writeUInt32(0x00000001);
            f.writeBool(false);
        } else {
            writeSlopeBlock(f, c.lengthLong, c.lengthShort, c.step, c.weed,
                            c.version == 6   ? 1
                            : c.version == 7 ? 2
                                             : 3);
        }
        // From version 9 on the shade has the layout of version 10: two flags, the crest line,
        // strokes, dots and regions, without the dropped point array. The versions differ before
        // that, where 10 files a style id ahead of the outlines.
        if (c.version == 9) {
            f.writeInt32(1);
            f.writeInt32(0);
            ZcDbPolyline().dwgOutFields(&f);
            writeSlopeStrokeList(f, {});
            writeSlopeStrokeList(f, {});
            ZcGeDwgIO::outFields(&f, ZcGePoint3dArray());
            f.writeUInt32(0);
        } else {
            writeSlopeOldTail(f);
        }
        std::unique_ptr<TqDbSlope2d> slope = readSlope(f);
        EXPECT_EQ(slope->lengthLong(), c.wantLong);
        EXPECT_EQ(slope->lengthShort(), c.wantShort);
        EXPECT_EQ(slope->stepShading(), c.wantStep);
        EXPECT_EQ(slope->weedAngle(), c.wantWeed);
        EXPECT_EQ(slope->backgroundFill(), c.wantFill);
        EXPECT_EQ(slope->linetypeUp(), db()->continuousLinetype());
        // These three come from the block's small integers, which version 4 does not have.
        if (c.version >= 6) {
            EXPECT_EQ(slope->slopeType(), TqDbSlope2d::kDesign);
            EXPECT_EQ(slope->percentMethodLong(), TqDbSlope2d::kPercentOfRegionMax);
            EXPECT_EQ(slope->shadeDeadMethod(), 0);
        }
    }
}

TEST_F(SlopeFiling, VersionNineKeepsItsStrokesAndCleansItsRegions) {
    ZcDbDwgFiler f;
    writeSlopeHead(f, 9);
    TqDb3dPolyline().dwgOutFields(&f);
    TqDb3dPolyline().dwgOutFields(&f);
    // Type 9, build method 5, dead method 9 and long percent method 9 are out of range, and each
    // is expected to fall back to its default. The 0 and the 1 are valid and stay.
    for (int v : {9, 5, 0, 9, 9, 1}) f.writeInt8(static_cast<std::int8_t>(v));
    f.writeDouble(-50.0);
    f.writeDouble(1.5);
    f.writeDouble(2.0);
    for (int w : {-1, -1, -1, -1}) f.writeInt32(w);
    f.writeHardPointerId(ZcDbObjectId());
    f.writeHardPointerId(ZcDbObjectId());
    f.writeInt32(0);
    f.writeDouble(0.0);
    f.writeInt32(1);
    f.writeInt32(0);
    ZcDbPolyline().dwgOutFields(&f);
    writeSlopeStrokeList(f, {ZcGePoint3d(1, -5, 0), ZcGePoint3d(1, 0, 0)});
    writeSlopeStrokeList(f, {});
    ZcGeDwgIO::outFields(&f, ZcGePoint3dArray());
    // Four regions are announced and written but three are kept. The one with a single vertex must
    // still be read in full, or the square after it would start at the wrong byte.
    f.writeUInt32(4);
    // On one straight line: every inner vertex goes, two stay.
    std::unique_ptr<ZcDbPolyline>(slopePolyline({{0, 0}, {1, 0}, {2, 0}, {5, 0}}))
        ->dwgOutFields(&f);
    // Fewer than 2 vertices: dropped while reading.
    std::unique_ptr<ZcDbPolyline>(slopePolyline({{3, 3}}))->dwgOutFields(&f);
    // A square with its seam in the middle of a side.
    std::unique_ptr<ZcDbPolyline>(
        slopePolyline({{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}}))
        ->dwgOutFields(&f);
    // Two vertices stay as they are.
    std::unique_ptr<ZcDbPolyline>(slopePolyline({{0, 0}, {0, 0}}))->dwgOutFields(&f);
    std::unique_ptr<TqDbSlope2d> slope = readSlope(f);
    EXPECT_EQ(slope->slopeType(), TqDbSlope2d::kReinforced);
    EXPECT_EQ(slope->buildMethod(), TqDbSlope2d::kBuildByStep);
    EXPECT_EQ(slope->shadeDirection(), TqDbSlope2d::kShadeForward);
    EXPECT_EQ(slope->shadeDeadMethod(), 2);
    EXPECT_EQ(slope->percentMethodLong(), TqDbSlope2d::kPercentOfStroke);
    EXPECT_EQ(slope->percentMethodShort(), TqDbSlope2d::kPercentOfPolygonMax);  // length positive
    const TqDbSlope2d::ModelShade& shade = slope->modelShade();
    EXPECT_EQ(shade.valid, 1);
    EXPECT_EQ(shade.longTouches.size(), 1u);
    ASSERT_EQ(shade.regions.size(), 3u);
    EXPECT_EQ(slopePoints(*shade.regions[0]), (std::vector<ZcGePoint2d>{{0, 0}, {5, 0}}));
    // The ring began and ended at (5, 0), halfway along the side from (0, 0) to (10, 0). That
    // vertex goes and the ring now starts and closes at the corner (10, 0), so six vertices become
    // five.
    EXPECT_EQ(slopePoints(*shade.regions[1]),
              (std::vector<ZcGePoint2d>{{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}));
    EXPECT_EQ(shade.regions[2]->numVerts(), 2u);
}

TEST_F(SlopeFiling, DamagedCountsFailTheReadWithoutLeaks) {
    struct Case {
        const char* name;
        std::function<void(ZcDbDwgFiler&)> tail;
    };
    const Case cases[] = {
        {"long strokes beyond the bytes left", [](ZcDbDwgFiler& f) { f.writeUInt32(1000000); }},
        {"negative short strokes",
         [](ZcDbDwgFiler& f) {
             // One good stroke comes first, so the read fails when part of the shade is already
             // filled.
             writeSlopeStrokeList(f, {ZcGePoint3d(1, -5, 0), ZcGePoint3d(1, 0, 0)});
             f.writeInt32(-3);
         }},
        {"regions beyond the bytes left",
         [](ZcDbDwgFiler& f) {
             writeSlopeStrokeList(f, {});
             writeSlopeStrokeList(f, {});
             ZcGeDwgIO::outFields(&f, ZcGePoint3dArray());
             // As a signed number this is -16, as an unsigned one more than four billion; it has
             // to be refused either way.
             f.writeUInt32(0xFFFFFFF0u);
         }},
        {"a region cut short",
         [](ZcDbDwgFiler& f) {
             writeSlopeStrokeList(f, {});
             writeSlopeStrokeList(f, {});
             ZcGeDwgIO::outFields(&f, ZcGePoint3dArray());
             // Two regions are announced and one is written, so the bytes run out after a region
             // has been read successfully.
             f.writeUInt32(2);
             std::unique_ptr<ZcDbPolyline>(slopePolyline({{0, 0}, {1, 0}}))->dwgOutFields(&f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZcDbDwgFiler f;
        writeSlopeHead(f, 10);
        // A null style id, so the reader expects the settings block next. Everything up to the
        // tail is well formed, which leaves the tail as the only cause of failure.
        f.writeHardPointerId(ZcDbObjectId());
        TqDb3dPolyline().dwgOutFields(&f);
        TqDb3dPolyline().dwgOutFields(&f);
        writeSlopeBlock(f, 1e10, 1.5, 2.0, 0.0);
        f.writeInt32(1);
        f.writeInt32(0);
        ZcDbPolyline().dwgOutFields(&f);
        c.tail(f);
        f.rewind();
        TqDbSlope2d slope;
        // Which error comes back is left open here; the version 3 case below asks for
        // eInvalidInput.
        EXPECT_NE(slope.dwgInFields(&f), Zcad::eOk);
    }
    // A version-3 entity list whose count the bytes cannot hold.
    ZcDbDwgFiler f;
    writeSlopeHead(f, 3);
    TqDb3dPolyline().dwgOutFields(&f);
    TqDb3dPolyline().dwgOutFields(&f);
    for (double mm : {0.5, 0.18, 0.35, 0.25}) f.writeDouble(mm);
    f.writeDouble(1.0);
    f.writeDouble(4.0);
    f.writeUInt32(1);
    f.writeBool(true);
    // Announces 5000 entities and ends there, so not even the first can be read.
    f.writeUInt32(5000);
    f.rewind();
    TqDbSlope2d slope;
    EXPECT_EQ(slope.dwgInFields(&f), Zcad::eInvalidInput);
}

}  // namespace
