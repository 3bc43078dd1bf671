/*
 * Checks a label block component: where it stands, how it is scaled and turned, how many copies it
 * draws and how it is read back from each filing version. The fixture puts one block into a layout
 * and prepares a square sign for it to show. The tests then set properties and read computed
 * points, the host entity from acadEntity, or the strokes kept by a recording draw. Graph data
 * comes from the shared state behind labelled(), which the component consults when it computes, so
 * a loop over cases has to overwrite or clear that state in each pass.
 */
#include "tqstyles/tqrslabelentityblock.h"

#include <algorithm>
#include <numbers>

#include "labelcomponenttesting.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using labelcomponenttest::expectPointNear;
using labelcomponenttest::labelled;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
constexpr double kBlockPi = std::numbers::pi;

// The using declarations bring the block's reading and assignment into public reach, so that a
// test can read one component straight from a filer without a layout around it.
class FiledBlock : public TqRsLabelEntityBlock {
public:
    using TqRsLabelEntityBlock::dwgInFields;
    using TqRsLabelEntityBlock::operator=;
    // The qualified call runs the base class's filing alone and leaves out the block's own part.
    // The filing test writes that part by hand after it, with whatever version number it wants to
    // try.
    Zcad::ErrorStatus commonOut(ZcDbDwgFiler* filer) const {
        return TqRsLabelEntity::dwgOutFields(filer);
    }
};

// The centres of the copies drawn: each copy of the square sign is four
// sides, recorded one after another.
std::vector<ZcGePoint2d> blockCopyCentres(const RecordingWorldDraw& draw) {
    // Each group of four strokes gives one centre, the mean of all their points. For a square this
    // holds at any angle, since every corner is met equally often. The result relies on the sign
    // being drawn as exactly four primitives per copy; another picture would need another group
    // size.
    std::vector<ZcGePoint2d> centres;
    const auto& all = draw.primitives();
    // The bound i + 4 <= size drops an incomplete last group instead of reading past the end. It
    // also copes with an empty recording, where a bound of size - 4 would wrap round in unsigned
    // arithmetic.
    for (std::size_t i = 0; i + 4 <= all.size(); i += 4) {
        double x = 0, y = 0;
        int n = 0;
        for (std::size_t k = i; k < i + 4; ++k)
            for (const ZcGePoint3d& p : all[k].points) {
                x += p.x;
                y += p.y;
                ++n;
            }
        centres.emplace_back(x / n, y / n);
    }
    return centres;
}

// Every test starts with a block that is in the layout but has no picture yet; placeSign or the
// test itself assigns the sign. The raw pointer is passed to the layout in SetUp and is not
// deleted by the tests.
struct LabelBlocks : labelcomponenttest::LabelComponents {
    TqRsLabelEntityBlock* block = nullptr;
    ZcDbObjectId sign;  // 2 wide and 2 high, its base point at the bottom centre
    void SetUp() override {
        LabelComponents::SetUp();
        // The numbers are the corners (-1, 0) and (1, 2), so the box centre lies at (0, 1) from
        // the base point. The insertion points and scales expected in the tests follow from these
        // corners.
        sign = addBlock(L"Знак", -1, 0, 1, 2);
        block = new TqRsLabelEntityBlock();
        ASSERT_TRUE(layout->append(block));
    }
    // The sign at its own size, hung on location 1 at (100, 50).
    void placeSign() {
        // A return of 1 means that the anchor was accepted. A failed ASSERT here leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(block->setAnchorEntity(L"<ОБЪЕКТ>"), 1);
        block->block() = sign;
        // With explicit scales on, the height no longer counts. The default height of 3 would
        // otherwise enlarge the sign, which is 2 high, by 1.5 and shift the expected box points.
        block->useScale() = true;
    }
};

TEST_F(LabelBlocks, NewBlockHangsOnTheObjectWithoutABlock) {
    EXPECT_EQ(block->type(), TqSt::kLabelEntityBlock);
    EXPECT_EQ(static_cast<void*>(block->asBlock()), static_cast<void*>(block));
    EXPECT_EQ(block->asLine(), nullptr);
    EXPECT_EQ(block->anchorEntity().value(), CString(L"<ОБЪЕКТ>"));
    EXPECT_EQ(block->anchorPoint().value(), 0u);
    EXPECT_TRUE(block->block().value().isNull());
    EXPECT_DOUBLE_EQ(block->height().value(), 3.0);
    EXPECT_EQ(block->attachment().value(), 9u);
    EXPECT_FALSE(block->useScale().value());
    EXPECT_EQ(block->count().value(), 1);
    EXPECT_DOUBLE_EQ(block->step().value(), 5.0);
    EXPECT_TRUE(block->color().value().isByLayer());
    EXPECT_EQ(block->linetype().value(), working()->byBlockLinetype());
    EXPECT_EQ(static_cast<std::int32_t>(block->lineweight().value()), -1);
    EXPECT_FALSE(block->useScaleViewSD().value());
    EXPECT_TRUE(block->name().Find(L"Блок") == 0);

    // Without a block there is no box to attach by, so the insertion point is undefined and no
    // host entity is made. The location needs only the anchor and its point, and is therefore
    // still found.
    EXPECT_EQ(block->acadEntity(), nullptr);
    EXPECT_TRUE(TqRsLabelEntity::isUndefined(block->acadPointInsertion()));
    expectPointNear(block->acadPointLocation(), ZcGePoint2d(100, 50), "the location is there");
    // Drawing goes through the whole layout here, which shows that a component without a block is
    // passed over without leaving a stroke.
    auto drawn = drawnEntity();
    RecordingWorldDraw draw;
    layout->drawLayout(&draw, drawn.get());
    EXPECT_TRUE(draw.primitives().empty());
}

// The height is divided by the height of the block's box: 3.0 / 2 = 1.5. The same factor serves
// horizontally, so the picture keeps its proportions.
TEST_F(LabelBlocks, HeightGivesBothScales) {
    block->block() = sign;
    block->height() = 3.0;
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 1.5);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleVertical(), 1.5);
    // Without a location the block keeps its size.
    block->anchorPoint() = 7u;
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 1.0);
}

// Each scale is a product of the explicit value, the station data value if one is named, and the
// view scale if it is switched on. Only the horizontal scale has a data name here, so the vertical
// one must stay at 4.0 through all the cases.
TEST_F(LabelBlocks, ExplicitScalesTimesStationDataAndViewScale) {
    block->block() = sign;
    block->useScale() = true;
    block->scaleHorizontal() = 2.0;
    block->scaleVertical() = 4.0;
    block->scaleHorizontalSD() = CString(L"Масштаб");
    struct Case {
        const wchar_t* what;
        // Tells which of the two stores receives the value. The integer is what the component
        // falls back on when the request for a double finds nothing.
        bool asDouble;
        double value;
        double expected;
    };
    // A positive value multiplies the explicit scale of 2.0: 1.5 gives 3.0, and the integer 3
    // gives 6.0. Zero and negative values count as a factor of 1, so the scale stays 2.0 and the
    // block neither vanishes nor gets mirrored.
    const Case cases[] = {
        {L"a double 1.5", true, 1.5, 3.0},
        {L"a double 0", true, 0.0, 2.0},
        {L"a negative double", true, -2.0, 2.0},
        {L"an integer 3 when no double is given", false, 3.0, 6.0},
        {L"an integer 0", false, 0.0, 2.0},
    };
    for (const Case& c : cases) {
        // Both stores are emptied first. A double left from an earlier case would be found before
        // the integer and hide it.
        labelled().doubles.clear();
        labelled().integers.clear();
        if (c.asDouble)
            labelled().doubles[L"Масштаб"] = COleVariant(c.value);
        else
            labelled().integers[L"Масштаб"] = COleVariant(static_cast<int>(c.value));
        EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), c.expected) << c.what;
        EXPECT_DOUBLE_EQ(block->acadBlockScaleVertical(), 4.0) << c.what;
    }
    labelled().doubles.clear();
    labelled().integers.clear();
    // With both stores empty neither request succeeds, and the factor is 1 as it is for zero.
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 2.0) << "a failing request";
    layout->setViewScaleSD(0.5, 3.0);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 2.0) << "the view scale is off";
    block->useScaleViewSD() = true;
    // Once the switch is on the view scale joins the product, each axis with its own factor: 2.0 *
    // 0.5 = 1.0 and 4.0 * 3.0 = 12.0.
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 1.0);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleVertical(), 12.0);
}

// The attachment names the point of the block's box that must fall on the location, and the
// insertion point moves to bring it there. Each case is checked both ways: the insertion point by
// its numbers, and the matching box point by its return to (100, 50).
TEST_F(LabelBlocks, AttachmentsPutTheirPointOnTheLocation) {
    placeSign();
    const ZcGePoint2d location(100, 50);
    struct Case {
        // Codes 0 to 8 run through the box row by row from the top left, so 4 is the centre, 6 the
        // bottom left and 8 the bottom right; 9 is the insertion point itself.
        std::uint32_t attachment;
        unsigned char boxPoint;  // the anchor code of the same point of the box
        ZcGePoint2d insertion;
    };
    // The insertion point is the location minus the attached point's offset from the base. The top
    // left corner is at (-1, 2), so attachment 0 gives (100 + 1, 50 - 2) = (101, 48).
    const Case cases[] = {
        {9, TqRsLabelEntity::kAnchorInsertion, {100, 50}},
        {4, TqRsLabelEntity::kAnchorCenter, {100, 49}},
        {6, TqRsLabelEntity::kAnchorBottomLeft, {101, 50}},
        {0, TqRsLabelEntity::kAnchorTopLeft, {101, 48}},
        {8, TqRsLabelEntity::kAnchorBottomRight, {99, 50}},
    };
    for (const Case& c : cases) {
        block->attachment() = c.attachment;
        expectPointNear(block->acadPointInsertion(), c.insertion);
        expectPointNear(block->acadPointLocation(c.boxPoint), location);
    }
    // A turned block turns its box about the insertion point.
    block->attachment() = 9u;
    block->angle() = kBlockPi / 2;
    // A quarter turn takes an offset (x, y) to (-y, x). The top centre (0, 2) becomes (-2, 0) and
    // lands on (98, 50); the bottom left (-1, 0) becomes (0, -1) and lands on (100, 49).
    expectPointNear(block->acadPointLocation(TqRsLabelEntity::kAnchorTopCenter),
                    ZcGePoint2d(98, 50));
    expectPointNear(block->acadPointLocation(TqRsLabelEntity::kAnchorBottomLeft),
                    ZcGePoint2d(100, 49));
    // The caller owns the entity that acadEntity returns, hence the unique_ptr.
    std::unique_ptr<ZcDbEntity> entity(block->acadEntity());
    auto* reference = ZcDbBlockReference::cast(entity.get());
    ASSERT_NE(reference, nullptr);
    EXPECT_NEAR(reference->rotation(), kBlockPi / 2, 1e-12);
    EXPECT_EQ(reference->position(), ZcGePoint3d(100, 50, 0));
    EXPECT_EQ(reference->blockTableRecord(), sign);
}

// On a reversed graph the attachment changes to its mirror image, and the block's angle decides
// which way. At angle 0 left and right change places, 0 with 2 and 5 with 3. At a quarter turn
// either way the box's own top and bottom change instead, 0 with 6 and 2 with 8. At 0.3 radians
// nothing changes, and the insertion point 9 has no mirror image.
TEST_F(LabelBlocks, AReversedGraphMirrorsTheAttachmentByTheAngle) {
    placeSign();
    struct Case {
        double angle;
        std::uint32_t attachment, actsAs;
    };
    const Case cases[] = {
        {0.0, 0, 2},          {0.0, 5, 3},           {0.0, 4, 4}, {kBlockPi / 2, 0, 6},
        {kBlockPi / 2, 7, 1}, {-kBlockPi / 2, 2, 8}, {0.3, 0, 0}, {0.0, 9, 9},
    };
    // The expected point comes from the component itself, with the mirrored attachment on a graph
    // that is not reversed. The test thus proves that the two settings agree, not where the point
    // lies; the attachment test above holds the absolute numbers.
    for (const Case& c : cases) {
        block->angle() = c.angle;
        labelled().reversed = false;
        block->attachment() = c.actsAs;
        const ZcGePoint2d expected = block->acadPointInsertion();
        labelled().reversed = true;
        block->attachment() = c.attachment;
        expectPointNear(block->acadPointInsertion(), expected);
    }
}

// The x offset runs along the anchor's direction, so a reversed graph takes it the other way, from
// 101 to 99. The y offset keeps pointing up in both cases.
TEST_F(LabelBlocks, OffsetsFollowTheAnchorDirection) {
    placeSign();
    struct Case {
        double x, y;
        bool reversed;
        ZcGePoint2d location;
    };
    const Case cases[] = {{1, 0, false, {101, 50}},
                          {1, 0, true, {99, 50}},
                          {0, 1, false, {100, 51}},
                          {0, 1, true, {100, 51}}};
    for (const Case& c : cases) {
        block->offsetX() = c.x;
        block->offsetY() = c.y;
        labelled().reversed = c.reversed;
        expectPointNear(block->acadPointLocation(), c.location);
    }
    // The offsets grow with the output scale; the block's angle does not move it.
    labelled().reversed = false;
    block->offsetX() = 1.0;
    block->offsetY() = 0.0;
    block->angle() = 1.0;
    useOutputScale(3.0);
    // An offset of 1 at output scale 3 moves the location by 3, to 103. If the block's angle of 1
    // radian took part, the point would also leave the line y = 50.
    expectPointNear(block->acadPointLocation(), ZcGePoint2d(103, 50));
}

TEST_F(LabelBlocks, CopiesStandInAHorizontalRow) {
    placeSign();
    // Attached by its centre, the sign turns about the location, and the centres measured below do
    // not depend on the angle. With another attachment the turn itself would shift them.
    block->attachment() = 4u;  // the sign's centre on the location
    block->count() = 3;
    auto drawn = drawnEntity();
    for (double angle : {0.0, 0.7}) {
        block->angle() = angle;
        RecordingWorldDraw draw;
        block->drawEntity(&draw, drawn.get(), drawn.get(), false);
        const std::vector<ZcGePoint2d> centres = blockCopyCentres(draw);
        ASSERT_EQ(centres.size(), 3u) << angle;
        // The row is centred on the insertion centre: three copies at step 5 start at 100 - 5 * (3
        // - 1) / 2 = 95. At angle 0.7 each copy turns in its place while the row stays horizontal.
        for (int i = 0; i < 3; ++i) expectPointNear(centres[i], ZcGePoint2d(95.0 + 5.0 * i, 50));
    }
    block->angle() = 0.0;
    struct Case {
        int fromData;
        std::size_t copies;
    };
    // A count from the station data replaces the property only when it is positive. For 0 and -2
    // the property's 3 copies are drawn.
    const Case cases[] = {{0, 3}, {-2, 3}, {2, 2}, {1, 1}};
    block->countSD() = CString(L"Количество");
    for (const Case& c : cases) {
        labelled().integers[L"Количество"] = COleVariant(c.fromData);
        RecordingWorldDraw draw;
        block->drawEntity(&draw, drawn.get(), drawn.get(), false);
        EXPECT_EQ(blockCopyCentres(draw).size(), c.copies) << c.fromData;
    }
    // Two copies a step apart, centred on the insertion point.
    labelled().integers[L"Количество"] = COleVariant(2);
    block->step() = 8.0;
    RecordingWorldDraw draw;
    block->drawEntity(&draw, drawn.get(), drawn.get(), false);
    const std::vector<ZcGePoint2d> pair = blockCopyCentres(draw);
    ASSERT_EQ(pair.size(), 2u);
    // Half a step to either side: 100 - 8 / 2 = 96 and 100 + 8 / 2 = 104. With an even count no
    // copy stands on the point itself.
    expectPointNear(pair[0], ZcGePoint2d(96, 50));
    expectPointNear(pair[1], ZcGePoint2d(104, 50));
}

// A block without height would make the scale 3.0 / 0. The component keeps both scales at 1 in
// that case, and the host entity and the drawing have to agree with it.
TEST_F(LabelBlocks, AFlatBlockSizedByHeightKeepsScaleOne) {
    const ZcDbObjectId dash = addBlock(L"Черта", 0, 0, 4, 0);
    block->block() = dash;
    block->height() = 3.0;
    EXPECT_DOUBLE_EQ(block->acadBlockScaleHorizontal(), 1.0);
    EXPECT_DOUBLE_EQ(block->acadBlockScaleVertical(), 1.0);
    std::unique_ptr<ZcDbEntity> entity(block->acadEntity());
    auto* reference = ZcDbBlockReference::cast(entity.get());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->scaleFactors().sx, 1.0);
    auto drawn = drawnEntity();
    RecordingWorldDraw draw;
    block->drawEntity(&draw, drawn.get(), drawn.get(), false);
    // The starting bounds are far outside and crossed, so a drawing with no strokes gives a
    // negative width and fails the check instead of passing by chance.
    double minX = 1e9, maxX = -1e9;
    for (const RecordedPrimitive& p : draw.primitives())
        for (const ZcGePoint3d& q : p.points) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
        }
    EXPECT_NEAR(maxX - minX, 4.0, 1e-9) << "drawn at its own size";
}

// When the anchor's name is not found there is no direction to go by. The offset of 2 and the
// angle of 1 radian are then both ignored: the location is the origin, the direction has zero
// length and the host entity is not turned.
TEST_F(LabelBlocks, AMissingAnchorNameLeavesTheBlockAtTheOriginUnturned) {
    placeSign();
    block->anchorEntity() = CString(L"Нет такого");
    block->offsetX() = 2.0;
    block->angle() = 1.0;
    expectPointNear(block->acadPointLocation(), ZcGePoint2d(0, 0));
    EXPECT_TRUE(block->acadDirection().isZeroLength());
    std::unique_ptr<ZcDbEntity> entity(block->acadEntity());
    auto* reference = ZcDbBlockReference::cast(entity.get());
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->rotation(), 0.0);
    // The drag vector alone changes nothing; it is added to the origin only while the data is
    // composed, as the two checks that follow show.
    data->setDraggedParams(1, ZcGeVector2d(3, 4));
    setComposed(true);
    expectPointNear(block->acadPointLocation(), ZcGePoint2d(3, 4), "with the drag when composed");
    setComposed(false);
    expectPointNear(block->acadPointLocation(), ZcGePoint2d(0, 0), "not when not composed");
}

// Builds a chain: the line hangs on the object, the block on the line's end, and the text on the
// block. A component takes its location and its direction from the one it hangs on, so the line's
// upward direction reaches the text through the block.
TEST_F(LabelBlocks, HangsOnOtherComponentsAndCarriesTexts) {
    auto* line = new TqRsLabelEntityLine();
    ASSERT_TRUE(layout->append(line));
    ASSERT_EQ(line->setStartPointAnchorEntity(L"<ОБЪЕКТ>"), 1);
    // Up from (100, 50) to the object's location 3 at (100, 60), whatever the graph.
    labelled().locations[3] = ZcGePoint2d(100, 60);
    line->useEndPointAnchor() = true;
    ASSERT_EQ(line->setEndPointAnchorEntity(L"<ОБЪЕКТ>"), 1);
    line->endPointAnchorPoint() = 3u;
    block->block() = sign;
    block->useScale() = true;
    ASSERT_EQ(block->setAnchorEntity(line->name()), 1);
    EXPECT_EQ(block->anchorPoint().value(), 0u) << "a line's start";
    block->anchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorEnd);
    expectPointNear(block->acadPointLocation(), ZcGePoint2d(100, 60));
    const ZcGeVector2d up = block->acadDirection();
    EXPECT_NEAR(up.x, 0.0, 1e-12);
    EXPECT_NEAR(up.y, 1.0, 1e-12);
    // On a reversed graph the anchor component's direction is taken backwards.
    labelled().reversed = true;
    // The line itself still runs from (100, 50) up to (100, 60), as both its ends are fixed
    // locations. The sign change therefore comes from the block's reading of its anchor.
    EXPECT_NEAR(block->acadDirection().y, -1.0, 1e-12);
    labelled().reversed = false;
    // The block already hangs on the line, so the line may not hang on the block. The refusal
    // keeps the search for a location from going round for ever.
    EXPECT_EQ(line->setStartPointAnchorEntity(block->name()), 0) << "a cycle";

    auto* text = new TqRsLabelEntityText();
    ASSERT_TRUE(layout->append(text));
    ASSERT_EQ(text->setAnchorEntity(block->name()), 1);
    EXPECT_EQ(text->anchorPoint().value(), 12u) << "a block's insertion point";
    expectPointNear(text->acadTextPointLocation(), ZcGePoint2d(100, 60));
    text->anchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorTopCenter);
    // The block follows the line's direction and is turned a quarter. Its top centre (0, 2)
    // becomes (-2, 0), which from (100, 60) gives (98, 60).
    expectPointNear(text->acadTextPointLocation(), ZcGePoint2d(98, 60), "the turned box's top");
    // The text refers to the block by name, and this makes the name count as used.
    EXPECT_EQ(block->isNameUsed(), 1);
}

TEST_F(LabelBlocks, AnUnreadableLayerFallsBackToTheDrawnEntitys) {
    placeSign();
    const ZcDbObjectId erased = addErasedLayer(L"Стёртый");
    layout->layer() = erased;
    auto drawn = drawnEntity();
    RecordingWorldDraw draw;
    block->drawEntity(&draw, drawn.get(), drawn.get(), false);
    // A layer that cannot be opened does not stop the drawing. The strokes take the layer of the
    // drawn entity, and the failure can be seen only in lastLayerStatus.
    EXPECT_NE(block->lastLayerStatus(), Zcad::eOk) << "the status tells what failed";
    ASSERT_EQ(draw.primitives().size(), 4u) << "drawn all the same";
    EXPECT_EQ(draw.primitives()[0].traits.layer, drawn->layerId());
    layout->layer() = working()->layerZero();
    draw.clear();
    block->drawEntity(&draw, drawn.get(), drawn.get(), false);
    // The status belongs to the last draw, so a draw on a readable layer sets it back to eOk.
    EXPECT_EQ(block->lastLayerStatus(), Zcad::eOk);
}

// Filing is tested twice: first a round trip through a layout, then the block alone from streams
// written by hand for older versions and for one too new. The values set here differ from the
// defaults, so a property that was lost in between would show.
TEST_F(LabelBlocks, FilingVersions) {
    placeSign();
    block->height() = 4.5;
    block->count() = 4;
    block->step() = 2.5;
    block->scaleVertical() = 1.25;
    block->countSD() = CString(L"Количество");
    block->useScaleViewSD() = true;
    ZcDbDwgFiler filer;
    ASSERT_EQ(layout->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsLabelLayout read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk) << "the block is kind 3 of the table";
    ASSERT_EQ(read.count(), 1);
    TqRsLabelEntityBlock* back = read.at(0)->asBlock();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->block().value(), sign);
    EXPECT_DOUBLE_EQ(back->height().value(), 4.5);
    EXPECT_EQ(back->count().value(), 4);
    EXPECT_DOUBLE_EQ(back->step().value(), 2.5);
    EXPECT_DOUBLE_EQ(back->scaleVertical().value(), 1.25);
    EXPECT_EQ(back->countSD().value(), CString(L"Количество"));
    EXPECT_TRUE(back->useScaleViewSD().value());
    EXPECT_TRUE(back->useScale().value());

    // The block's part by version: 1 has the anchor to the offsets and the
    // colour to the lineweight, 2 everything but the view scale switch.
    FiledBlock source;
    source = *block;
    auto writeBlock = [&](ZcDbDwgFiler& f, std::uint32_t version) {
        source.commonOut(&f);
        f.writeUInt32(version);
        // The number of leading entries of the list that a version reaches: 16 ends with the
        // lineweight, 19 adds the three station data names, 20 the view scale switch.
        const int last = version == 1 ? 16 : (version == 2 ? 19 : 20);
        // The order here is the order in the stream and must match the reader's; a swapped pair
        // would put a value into the wrong property.
        TqStProperty* const all[20] = {&block->anchorEntity(),
                                       &block->anchorPoint(),
                                       &block->block(),
                                       &block->height(),
                                       &block->angle(),
                                       &block->attachment(),
                                       &block->offsetX(),
                                       &block->offsetY(),
                                       &block->useScale(),
                                       &block->scaleHorizontal(),
                                       &block->scaleVertical(),
                                       &block->count(),
                                       &block->step(),
                                       &block->color(),
                                       &block->linetype(),
                                       &block->lineweight(),
                                       &block->scaleHorizontalSD(),
                                       &block->scaleVerticalSD(),
                                       &block->countSD(),
                                       &block->useScaleViewSD()};
        for (int i = 0; i < last; ++i) {
            // Entries 8 to 12, from useScale to step, are left out of version 1, so it holds 16 -
            // 5 = 11 properties.
            if (version == 1 && i >= 8 && i <= 12) continue;
            all[i]->dwgOutFields(&f);
        }
    };
    struct Case {
        std::uint32_t version;
        int status;
        bool useScale, viewScale;
        int count;
        double height;
    };
    // What a version lacks must keep its default: version 1 gives a count of 1 though the source
    // has 4, and version 2 leaves the view scale off. Version 4 is refused with status 301 and
    // even the height stays at 3.0.
    const Case cases[] = {{1, 0, false, false, 1, 4.5},
                          {2, 0, true, false, 4, 4.5},
                          {3, 0, true, true, 4, 4.5},
                          {4, 301, false, false, 1, 3.0}};
    for (const Case& c : cases) {
        ZcDbDwgFiler f;
        if (c.version <= 3)
            writeBlock(f, c.version);
        else {
            source.commonOut(&f);
            f.writeUInt32(c.version);
        }
        f.writeUInt32(0x5A5A);  // what follows must stay unread
        f.rewind();
        FiledBlock fresh;
        EXPECT_EQ(static_cast<int>(fresh.dwgInFields(&f)), c.status) << c.version;
        EXPECT_EQ(fresh.useScale().value(), c.useScale) << c.version;
        EXPECT_EQ(fresh.useScaleViewSD().value(), c.viewScale) << c.version;
        EXPECT_EQ(fresh.count().value(), c.count) << c.version;
        EXPECT_DOUBLE_EQ(fresh.height().value(), c.height) << c.version;
        if (c.status != 0) continue;
        EXPECT_EQ(fresh.block().value(), sign) << c.version;
        // The marker is found next only if the reader took exactly the properties of that version.
        // One too many or too few would spoil whatever is filed after the block.
        std::uint32_t tail = 0;
        f.readUInt32(&tail);
        EXPECT_EQ(tail, 0x5A5Au) << c.version;
    }
}

}  // namespace
