/*
 * Checks how a corridor point style draws its marker, holds its settings and files them. The
 * drawing tests set up a style, call drawPoint on a recording context and compare the captured
 * primitives or entities with sizes worked out by hand. The copying and filing tests move a style
 * with non-default marker values through clone, copyFrom or a drawing filer and then look for the
 * same values. Output scale, current UCS and view size are shared state outside the style, so
 * tests that depend on them set or read them first.
 */
#include "tqcorridorobjects/tqdbcorridorpointstyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "crtesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqobjects/tqobobjectsapp.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Kind = RecordedPrimitive::Kind;

// Resets the current UCS after each test before the base class tears down, because one test turns
// it and styles rotated by the UCS would otherwise draw differently in the tests that follow.
struct CorridorPointStyles : tqcrtest::LoadedCorridor {
    void TearDown() override {
        zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
        LoadedCorridor::TearDown();
    }
    // A block holding one line from (0, 0) to (1, 0).
    ZcDbObjectId addLineBlock() {
        // The record gets its id from the table, and both are closed before the line is added
        // through that id, since an object still open for write cannot be opened again. The name
        // is fixed, so a test calls this only once.
        ZcDbBlockTable* table = nullptr;
        EXPECT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* block = new ZcDbBlockTableRecord();
        block->setName(L"Метка");
        ZcDbObjectId id;
        EXPECT_EQ(table->add(id, block), Zcad::eOk);
        table->close();
        block->close();
        tqtest::addToBlock(id, new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)));
        return id;
    }
};

// A style drawing in drawing units, of the size given.
std::unique_ptr<TqDbCorridorPointStyle> absoluteStyle(double size) {
    auto style = std::make_unique<TqDbCorridorPointStyle>();
    // A new style sizes itself by output scale. Switching to absolute size makes the expected
    // numbers independent of the drawing settings: size 1 gives half sizes w = h = 0.5.
    style->setMarkerSizeType(TqCr::kMarkerSizeAbsolute);
    EXPECT_TRUE(style->setMarkerSize(size));
    return style;
}

// Turns one drawing into text, so that two styles can be compared primitive by primitive with a
// single string comparison. A fresh recorder for each call keeps earlier drawings out of the
// result.
std::wstring drawn(TqDbCorridorPointStyle& style, const ZcGePoint3d& at = ZcGePoint3d(10, 20, 3)) {
    RecordingWorldDraw draw;
    style.drawPoint(&draw, at);
    return draw.dump();
}

TEST_F(CorridorPointStyles, ANewStyleIsADotInACircleOfTheOutputSize) {
    TqDbCorridorPointStyle style;
    EXPECT_EQ(style.markerType(), TqCr::kMarkerDot);
    EXPECT_EQ(style.additionalMarkerType(), 2);
    EXPECT_EQ(style.markerRotationType(), TqCr::kMarkerRotationWorld);
    EXPECT_EQ(style.markerRotation(), 0.0);
    EXPECT_FALSE(style.useIndividualMarkerRotation());
    EXPECT_EQ(style.markerSizeType(), TqCr::kMarkerSizeOutputScale);
    EXPECT_EQ(style.markerSize(), 0.02);
    EXPECT_EQ(style.markerScale().sx, 1.0);
    EXPECT_EQ(style.markerScale().sz, 1.0);
    EXPECT_EQ(style.markerForm(), TqCr::kMarkerFormSymbol);
    EXPECT_TRUE(style.markerBlock().isNull());
    ASSERT_EQ(style.displayStyle2dCount(), 1);
    ASSERT_EQ(style.displayStyle3dCount(), 1);
    EXPECT_EQ(style.display2dMarker()->name(), CString(L"Точка"));
    EXPECT_TRUE(style.display3dView3d()->visible());
    EXPECT_FALSE(style.display3dMarker()->isHidden());
    EXPECT_EQ(style.displayHatchStyle2dCount(), 0);

    // The style was never added to a database, yet its size follows the settings of db(), so the
    // scale has to be set before drawing.
    tqobSettingsDrawing(db())->setOutputScale(500.0);
    RecordingWorldDraw draw;
    style.drawPoint(&draw, ZcGePoint3d(10, 20, 3));
    ASSERT_EQ(draw.primitives().size(), 2u);
    EXPECT_EQ(draw.primitives()[0].points.size(), 2u);
    // The dot is a segment of no length: both of its points are the same.
    EXPECT_EQ(draw.primitives()[0].points[0], draw.primitives()[0].points[1]);
    ASSERT_EQ(draw.count(Kind::kCircle), 1u);
    // The circle is 0.02 output units across.
    EXPECT_NEAR(draw.ofKind(Kind::kCircle)[0].radius, 0.02 * 500 / 2, 1e-12);
}

TEST_F(CorridorPointStyles, SizeZeroDrawsNoFigureButABlockStill) {
    auto style = absoluteStyle(0.0);
    // Value 3 asks for both rectangle and circle, so the empty results below show that size zero
    // suppresses the frame as well as the symbol.
    style->setAdditionalMarkerType(3);
    for (TqCr::MarkerType type : {TqCr::kMarkerDot, TqCr::kMarkerPlus, TqCr::kMarkerTick}) {
        style->setMarkerType(type);
        EXPECT_EQ(drawn(*style), L"") << type;
    }
    // A negative size is refused and the stored one stays, here 0.
    EXPECT_FALSE(style->setMarkerSize(-0.5));
    EXPECT_EQ(style->markerSize(), 0.0);

    const ZcDbObjectId block = addLineBlock();
    // Neither a null id nor the id of a layer record is accepted as a block; the setter reports
    // this by returning false.
    EXPECT_FALSE(style->setMarkerBlock(ZcDbObjectId::kNull));
    EXPECT_FALSE(style->setMarkerBlock(db()->layerZero()));
    ASSERT_TRUE(style->setMarkerBlock(block));
    style->setMarkerForm(TqCr::kMarkerFormBlock);
    // The block's line runs from (0, 0) to (1, 0). A quarter turn takes its end to (0, 1), and
    // moving it to the position gives (10, 21). The marker size is still 0, so it plays no part in
    // the block's scale.
    style->setMarkerRotation(std::numbers::pi / 2);
    // Into the system's recording context the block comes exploded: its line
    // turned about the position at scale 1.
    TqGiWorldDraw recorder;
    style->drawPoint(&recorder, ZcGePoint3d(10, 20, 0));
    ZcDbVoidPtrArray parts;
    recorder.entityArray(parts);
    ASSERT_EQ(parts.length(), 1);
    auto* line = ZcDbLine::cast(static_cast<ZcDbEntity*>(parts[0]));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->startPoint().isEqualTo(ZcGePoint3d(10, 20, 0)));
    EXPECT_TRUE(line->endPoint().isEqualTo(ZcGePoint3d(10, 21, 0)));
    // The test frees the exploded entities itself. The array holds void pointers, so each is cast
    // back to ZcDbEntity for its destructor to run.
    for (void* part : parts) delete static_cast<ZcDbEntity*>(part);
    // Elsewhere it is drawn as a block; with size type 3 at the marker scale.
    style->setMarkerSizeType(TqCr::kMarkerSizeScaled);
    // The quarter turn set above still applies: the end (1, 0) becomes (3, 0) when scaled, then
    // (0, 3) when turned, and lands at y = 20 + 3 = 23.
    style->setMarkerScale(3, 3, 1);
    RecordingWorldDraw draw;
    style->drawPoint(&draw, ZcGePoint3d(10, 20, 0));
    ASSERT_EQ(draw.primitives().size(), 1u);
    ASSERT_EQ(draw.primitives()[0].points.size(), 2u);
    EXPECT_NEAR(draw.primitives()[0].points[1].y, 23.0, 1e-9);
}

TEST_F(CorridorPointStyles, TheDiagonalCrossIsTheUprightOneTurnedAQuarter) {
    auto cross = absoluteStyle(1.0);
    cross->setMarkerType(TqCr::kMarkerCross);
    cross->setAdditionalMarkerType(0);
    auto plus = absoluteStyle(1.0);
    plus->setMarkerType(TqCr::kMarkerPlus);
    plus->setAdditionalMarkerType(0);
    // The upright cross needs 45 degrees to match the diagonal one. The texts are compared
    // exactly, so the order of the arms and of their end points has to agree too.
    plus->setMarkerRotation(std::numbers::pi / 4);
    const std::wstring diagonal = drawn(*cross);
    EXPECT_EQ(diagonal, drawn(*plus));
    // Two arms, each 2 × the size long (±2w, ±2h with w = h = 0.5).
    RecordingWorldDraw draw;
    cross->drawPoint(&draw, ZcGePoint3d(0, 0, 0));
    ASSERT_EQ(draw.primitives().size(), 2u);
    const auto& arm = draw.primitives()[0].points;
    EXPECT_NEAR(arm[0].distanceTo(arm[1]), 2.0, 1e-12);
    // The first arm starts at (1, 0) before turning; 45 degrees take it to (√0.5, √0.5).
    EXPECT_NEAR(arm[0].x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(arm[0].y, std::sqrt(0.5), 1e-12);
}

TEST_F(CorridorPointStyles, TheFrameBitsChooseRectangleAndCircle) {
    const struct {
        unsigned char bits;
        std::size_t rectangles, circles;
    } rows[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
    // Bit 1 adds the rectangle and bit 2 the circle, independently of each other. Marker type 0
    // leaves the frame as the only thing to count.
    for (const auto& row : rows) {
        auto style = absoluteStyle(1.0);
        style->setMarkerType(TqCr::MarkerType(0));
        style->setAdditionalMarkerType(row.bits);
        RecordingWorldDraw draw;
        style->drawPoint(&draw, ZcGePoint3d(0, 0, 0));
        std::size_t rectangles = 0;
        // A rectangle is recorded as a closed polyline whose first corner is repeated at the end,
        // hence five points rather than four.
        for (const RecordedPrimitive& p : draw.ofKind(Kind::kPolyline))
            if (p.points.size() == 5) ++rectangles;
        EXPECT_EQ(rectangles, row.rectangles) << int(row.bits);
        EXPECT_EQ(draw.count(Kind::kCircle), row.circles) << int(row.bits);
    }
}

TEST_F(CorridorPointStyles, SizeTypesGiveTheirHalfSizes) {
    resbuf rb{};
    // The expected size for the percentage type depends on the current view height, so it is read
    // from the running program instead of being assumed. Size 2 means 2 % of that height, and half
    // of it is view * 2 / 400.
    ASSERT_EQ(zcedGetVar(L"VIEWSIZE", &rb), RTNORM);
    const double view = rb.resval.rreal;
    tqobSettingsDrawing(db())->setOutputScale(4.0);
    // The tick stands h high, the rectangle is 2w wide.
    const struct {
        TqCr::MarkerSizeType type;
        double height, width;
    } rows[] = {
        {TqCr::kMarkerSizeOutputScale, 2.0 * 4 / 2, 2.0 * 4 / 2},
        {TqCr::kMarkerSizeAbsolute, 1.0, 1.0},
        {TqCr::kMarkerSizeViewPercent, view * 2.0 / 400, view * 2.0 / 400},
        {TqCr::kMarkerSizeScaled, 0.5 * 2.0, 0.5 * 2.0 * 2},
    };
    for (const auto& row : rows) {
        auto style = absoluteStyle(2.0);
        style->setMarkerSizeType(row.type);
        // Unequal factors show which size types use the marker scale. Only the scaled type does:
        // its half width is 0.5 * 2 * 2 = 2 and its half height 0.5 * 2 * 1 = 1, while the
        // absolute type keeps 1 for both.
        style->setMarkerScale(2, 1, 1);
        style->setMarkerType(TqCr::kMarkerTick);
        style->setAdditionalMarkerType(1);
        RecordingWorldDraw draw;
        style->drawPoint(&draw, ZcGePoint3d(0, 0, 0));
        // The symbol is drawn before its frame, so index 0 is the tick and index 1 the rectangle.
        // Corners 0 and 2 of the rectangle are opposite, and their difference gives the full width
        // and height.
        ASSERT_EQ(draw.primitives().size(), 2u) << row.type;
        EXPECT_NEAR(draw.primitives()[0].points[1].y, row.height, 1e-12) << row.type;
        const auto& frame = draw.primitives()[1].points;
        ASSERT_EQ(frame.size(), 5u);
        EXPECT_NEAR(frame[2].x - frame[0].x, 2 * row.width, 1e-12) << row.type;
        EXPECT_NEAR(frame[2].y - frame[0].y, 2 * row.height, 1e-12) << row.type;
    }
    // A size type of no rule draws nothing at all.
    auto style = absoluteStyle(2.0);
    style->setMarkerSizeType(TqCr::MarkerSizeType(7));
    EXPECT_EQ(drawn(*style), L"");
}

TEST_F(CorridorPointStyles, ScaledSizeGivesARectangleTwoByOneAndACircleOfAHalf) {
    auto style = absoluteStyle(1.0);
    style->setMarkerSizeType(TqCr::kMarkerSizeScaled);
    style->setMarkerScale(2, 1, 1);
    style->setMarkerType(TqCr::MarkerType(0));
    style->setAdditionalMarkerType(3);
    RecordingWorldDraw draw;
    style->drawPoint(&draw, ZcGePoint3d(5, 5, 0));
    ASSERT_EQ(draw.count(Kind::kCircle), 1u);
    // With scale (2, 1) the half width is 1 and the half height 0.5; the circle takes the 0.5.
    EXPECT_NEAR(draw.ofKind(Kind::kCircle)[0].radius, 0.5, 1e-12);
    const auto frame = draw.ofKind(Kind::kPolyline);
    ASSERT_EQ(frame.size(), 1u);
    ASSERT_EQ(frame[0].points.size(), 5u);
    EXPECT_EQ(frame[0].points[0], frame[0].points[4]);
    EXPECT_NEAR(frame[0].points[0].distanceTo(frame[0].points[3]), 2.0, 1e-12);
    EXPECT_NEAR(frame[0].points[0].distanceTo(frame[0].points[1]), 1.0, 1e-12);
}

TEST_F(CorridorPointStyles, UcsRotationTurnsTheMarkerAndTheFiguresAreFilledUnlessDragging) {
    auto style = absoluteStyle(2.0);
    style->setMarkerType(TqCr::kMarkerTick);
    style->setAdditionalMarkerType(0);
    // The UCS is turned before either drawing. The first one, with the default world rotation,
    // must ignore it and keep the tick's end at (0, 1).
    ASSERT_EQ(zcedSetCurrentUCS(ZcGeMatrix3d::rotation(std::numbers::pi / 2, ZcGeVector3d::kZAxis)),
              Zcad::eOk);
    RecordingWorldDraw world;
    style->drawPoint(&world, ZcGePoint3d(0, 0, 0));
    ASSERT_EQ(world.primitives().size(), 1u);
    EXPECT_NEAR(world.primitives()[0].points[1].y, 1.0, 1e-12);
    EXPECT_EQ(world.primitives()[0].traits.fillType, kZcGiFillAlways);
    // Rotation type 1: "up" of the turned system is -x in the world.
    EXPECT_TRUE(style->setMarkerRotationType(TqCr::kMarkerRotationUcs));
    RecordingWorldDraw turned;
    turned.setDragging(true);
    style->drawPoint(&turned, ZcGePoint3d(0, 0, 0));
    ASSERT_EQ(turned.primitives().size(), 1u);
    EXPECT_NEAR(turned.primitives()[0].points[1].x, -1.0, 1e-12);
    EXPECT_NEAR(turned.primitives()[0].points[1].y, 0.0, 1e-12);
    EXPECT_EQ(turned.primitives()[0].traits.fillType, kZcGiFillNever);
    // The traits come back as they were.
    EXPECT_EQ(turned.subEntityTraits().fillType(), kZcGiFillNever);
    // Drawing while dragging uses kZcGiFillNever, so starting from kZcGiFillAlways shows that the
    // caller's value is really put back and not just left equal by chance.
    turned.subEntityTraits().setFillType(kZcGiFillAlways);
    style->drawPoint(&turned, ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(turned.subEntityTraits().fillType(), kZcGiFillAlways);
}

TEST_F(CorridorPointStyles, APointFormIsAHostPointAndAnUnknownFormNothing) {
    auto style = absoluteStyle(1.0);
    style->setMarkerForm(TqCr::kMarkerFormPoint);
    TqGiWorldDraw recorder;
    style->drawPoint(&recorder, ZcGePoint3d(1, 2, 3));
    EXPECT_EQ(recorder.entityCount(), 1);
    ZcDbVoidPtrArray parts;
    recorder.entityArray(parts);
    for (void* part : parts) delete static_cast<ZcDbEntity*>(part);
    style->setMarkerForm(TqCr::MarkerFormType(5));
    EXPECT_EQ(drawn(*style), L"");
    // No block was ever set on this style, so the block form has nothing to insert and draws
    // nothing.
    style->setMarkerForm(TqCr::kMarkerFormBlock);
    EXPECT_EQ(drawn(*style), L"");
}

// Every marker field away from its default.
void changeEveryMarkerField(TqDbCorridorPointStyle& style) {
    // These values are matched one for one in expectEveryMarkerField, so a change here needs the
    // same change there. The marker block is left to the caller because it needs a database
    // object.
    style.setMarkerType(TqCr::kMarkerTick);
    style.setAdditionalMarkerType(3);
    style.setMarkerRotationType(TqCr::kMarkerRotationUcs);
    style.setMarkerRotation(0.75);
    style.setUseIndividualMarkerRotation(true);
    style.setMarkerSizeType(TqCr::kMarkerSizeScaled);
    EXPECT_TRUE(style.setMarkerSize(4.5));
    style.setMarkerScale(2, 3, 4);
    style.setMarkerForm(TqCr::kMarkerFormPoint);
}

void expectEveryMarkerField(const TqDbCorridorPointStyle& style) {
    EXPECT_EQ(style.markerType(), TqCr::kMarkerTick);
    EXPECT_EQ(style.additionalMarkerType(), 3);
    EXPECT_EQ(style.markerRotationType(), TqCr::kMarkerRotationUcs);
    EXPECT_EQ(style.markerRotation(), 0.75);
    EXPECT_TRUE(style.useIndividualMarkerRotation());
    EXPECT_EQ(style.markerSizeType(), TqCr::kMarkerSizeScaled);
    EXPECT_EQ(style.markerSize(), 4.5);
    EXPECT_EQ(style.markerScale().sy, 3.0);
    EXPECT_EQ(style.markerScale().sz, 4.0);
    EXPECT_EQ(style.markerForm(), TqCr::kMarkerFormPoint);
}

TEST_F(CorridorPointStyles, CloneCopyFromAndFilingKeepEveryField) {
    TqDbCorridorPointStyle style;
    changeEveryMarkerField(style);
    const ZcDbObjectId block = addLineBlock();
    ASSERT_TRUE(style.setMarkerBlock(block));
    ZcCmColor red;
    red.setColorIndex(1);
    style.display2dMarker()->setColor(red);

    std::unique_ptr<TqDbCorridorPointStyle> clone(TqDbCorridorPointStyle::cast(style.clone()));
    ASSERT_NE(clone, nullptr);
    expectEveryMarkerField(*clone);
    EXPECT_EQ(clone->markerBlock(), block);
    EXPECT_EQ(clone->display2dMarker()->color().colorIndex(), 1);
    // The clone must have its own display component, owned by the clone; a shared pointer would
    // let edits to one style show up in the other.
    EXPECT_NE(clone->display2dMarker(), style.display2dMarker());
    EXPECT_EQ(clone->display2dMarker()->ownerDbObject(), clone.get());

    TqDbCorridorPointStyle copied;
    EXPECT_EQ(copied.copyFrom(nullptr), Zcad::eNullObjectPointer);
    // Copying from itself succeeds, while a source of another class is refused and leaves the
    // target at its defaults, as the symbol form below shows.
    EXPECT_EQ(copied.copyFrom(&copied), Zcad::eOk);
    TqDbCorridorLinkStyle link;
    EXPECT_EQ(static_cast<int>(copied.copyFrom(&link)), 46);
    EXPECT_EQ(copied.markerForm(), TqCr::kMarkerFormSymbol);
    EXPECT_EQ(copied.copyFrom(&style), Zcad::eOk);
    expectEveryMarkerField(copied);

    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    // Writing leaves the filer at the end of the data, so it must go back to the start before the
    // same filer is read.
    filer.rewind();
    TqDbCorridorPointStyle read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    expectEveryMarkerField(read);
    EXPECT_EQ(read.markerBlock(), block);
    EXPECT_EQ(read.display2dMarker()->color().colorIndex(), 1);
}

// The object style's part, a version word and then the given marker bytes.
void fileCorridorPointStyle(ZcDbDwgFiler& filer, std::uint32_t version, double size) {
    TqDbCorridorPointStyle base;
    // The qualified call bypasses virtual dispatch and writes only the base class part. The marker
    // part can then be written by hand with a chosen version and size, in exactly the order
    // dwgInFields reads it.
    base.TqDbObjectStyle::dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeUInt8(2);
    filer.writeUInt8(1);
    filer.writeUInt8(0);
    filer.writeDouble(0.5);
    filer.writeBool(false);
    filer.writeUInt8(1);
    filer.writeDouble(size);
    filer.writeScale3d(ZcGeScale3d(1, 1, 1));
    filer.writeUInt8(1);
    filer.writeHardPointerId(ZcDbHardPointerId());
    filer.rewind();
}

TEST_F(CorridorPointStyles, ANewerVersionOrADamagedMarkerLeavesTheStyle) {
    const struct {
        std::uint32_t version;
        double size;
        // A status of 0 or more must match exactly; -1 stands for any error. NaN has its own row
        // because a plain test for size < 0 would let it through.
        int status;
    } rows[] = {{0, 3.0, 0}, {1, 3.0, 301}, {0, -1.0, -1}, {0, std::nan(""), -1}};
    for (const auto& row : rows) {
        ZcDbDwgFiler filer;
        fileCorridorPointStyle(filer, row.version, row.size);
        TqDbCorridorPointStyle read;
        // Starting from non-default values makes a partial read visible: a failed read must leave
        // all of them as they were.
        changeEveryMarkerField(read);
        const Zcad::ErrorStatus es = read.dwgInFields(&filer);
        if (row.status >= 0) {
            EXPECT_EQ(static_cast<int>(es), row.status) << row.version;
        } else {
            EXPECT_NE(es, Zcad::eOk) << row.size;
        }
        if (es == Zcad::eOk) {
            EXPECT_EQ(read.markerType(), TqCr::kMarkerPlus);
            EXPECT_EQ(read.markerSize(), 3.0);
        } else {
            expectEveryMarkerField(read);
        }
    }
    // A record cut short.
    ZcDbDwgFiler shortFiler;
    TqDbCorridorPointStyle base;
    base.TqDbObjectStyle::dwgOutFields(&shortFiler);
    shortFiler.writeUInt32(0);
    // The data ends after the marker type. That byte can still be read, yet the style must keep
    // kMarkerTick, so values may be stored only once the whole record has been read.
    shortFiler.writeUInt8(2);
    shortFiler.rewind();
    TqDbCorridorPointStyle read;
    changeEveryMarkerField(read);
    EXPECT_NE(read.dwgInFields(&shortFiler), Zcad::eOk);
    expectEveryMarkerField(read);
}

}  // namespace
