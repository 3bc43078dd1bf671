/*
 * Checks the line component of a label layout: where its ends fall, which way it runs, what it
 * draws and how it is filed. The fixture puts one line in a layout whose labelled object answers
 * the location (100, 50) and the direction +X, and the tests set properties and then ask for the
 * computed points. An anchor can be assigned raw or named through a setter that may refuse it with
 * 0, and several tests rest on that difference. Direction, reversal, drag and rotation are held
 * outside the line, so changing them moves the points asked for next.
 */
#include "tqstyles/tqrslabelentityline.h"

#include <numbers>

#include "labelcomponenttesting.h"
#include "tqstyles/tqrslabelentityblock.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"

namespace {

using labelcomponenttest::expectPointNear;
using labelcomponenttest::labelled;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
constexpr double kLinePi = std::numbers::pi;

// The line with its filing in reach.
class FiledLine : public TqRsLabelEntityLine {
public:
    using TqRsLabelEntityLine::dwgInFields;
    using TqRsLabelEntityLine::dwgOutFields;
    using TqRsLabelEntityLine::operator=;
    // The qualified call passes over the line's own override and writes the common part alone, so
    // a test can follow it with a version number and fields of its choosing.
    Zcad::ErrorStatus commonOut(ZcDbDwgFiler* filer) const {
        return TqRsLabelEntity::dwgOutFields(filer);
    }
};

// The base SetUp has to run first, because the layout comes from it. The line is handed to the
// layout as a raw pointer and is not deleted here.
struct LabelLines : labelcomponenttest::LabelComponents {
    TqRsLabelEntityLine* line = nullptr;
    void SetUp() override {
        LabelComponents::SetUp();
        line = new TqRsLabelEntityLine();
        ASSERT_TRUE(layout->append(line));
    }
};

TEST_F(LabelLines, NewLineRunsOneUnitAlongTheReferenceDirection) {
    EXPECT_EQ(line->type(), TqSt::kLabelEntityLine);
    EXPECT_EQ(static_cast<void*>(line->asLine()), static_cast<void*>(line));
    EXPECT_EQ(line->asText(), nullptr);
    EXPECT_EQ(line->startPointAnchorEntity().value(), CString(L"<ОБЪЕКТ>"));
    EXPECT_EQ(line->endPointAnchorEntity().value(), CString(L"<ОБЪЕКТ>"));
    EXPECT_EQ(line->startPointAnchorPoint().value(), 0u);
    EXPECT_FALSE(line->useEndPointAnchor().value());
    EXPECT_DOUBLE_EQ(line->length().value(), 1.0);
    EXPECT_TRUE(line->color().value().isByLayer());
    EXPECT_EQ(line->linetype().value(), working()->byBlockLinetype());
    // The property holds an unsigned number, so -1 is stored as 0xFFFFFFFF and has to be cast back
    // to a signed type before it compares.
    EXPECT_EQ(static_cast<std::int32_t>(line->lineweight().value()), -1);
    EXPECT_FALSE(line->draggedVisibility().value());
    // Find returns the position of the match, so 0 means that the name begins with this word;
    // whatever follows it is left open.
    EXPECT_TRUE(line->name().Find(L"Отрезок") == 0) << "named by the layout";

    expectPointNear(line->acadStartPointLocation(), ZcGePoint2d(100, 50));
    expectPointNear(line->acadEndPointLocation(), ZcGePoint2d(101, 50));
    expectPointNear(line->acadMiddlePointLocation(), ZcGePoint2d(100.5, 50));
    EXPECT_EQ(line->acadDirection(), ZcGeVector2d(1, 0));

    // The reference direction of the location, and the output scale when
    // the layout uses it.
    labelled().directions[0] = ZcGeVector2d(0, 3);
    // The direction given is (0, 3), yet the end lies one unit away and not three: only the
    // heading of the reference direction counts, and the length property sets the distance.
    expectPointNear(line->acadEndPointLocation(), ZcGePoint2d(100, 51), "along the direction");
    labelled().directions.clear();
    useOutputScale(2.0);
    // With no direction supplied the line runs along X again, and the length 1 times the scale 2
    // puts the end at 102.
    expectPointNear(line->acadEndPointLocation(), ZcGePoint2d(102, 50), "times the scale");
}

TEST_F(LabelLines, AngleLengthOffsetsAndReversedGraph) {
    struct Case {
        double angle, length, xOffset, yOffset;
        bool reversed;
        ZcGePoint2d start, end;
        const char* what;
    };
    // Reversal negates the direction along the graph but not the one across it. In the fourth case
    // the start goes from 100 back by 2 to 98 and the end one further to 97, while in the last the
    // Y offset 3 still gives 53.
    const Case cases[] = {
        {kLinePi / 2, 1, 0, 0, false, {100, 50}, {100, 51}, "perpendicular to the left"},
        {0, 4, 0, 0, true, {100, 50}, {96, 50}, "a reversed graph runs the end back"},
        {0, 1, 2, 0, false, {102, 50}, {103, 50}, "X offset along"},
        {0, 1, 2, 0, true, {98, 50}, {97, 50}, "X offset back on a reversed graph"},
        {0, 1, 0, 3, false, {100, 53}, {101, 53}, "Y offset to the left"},
        {0, 1, 0, 3, true, {100, 53}, {99, 53}, "Y offset unchanged when reversed"},
    };
    // One line serves all the cases, so each pass writes all five inputs; a value left out would
    // carry over from the case before.
    for (const Case& c : cases) {
        line->angle() = c.angle;
        line->length() = c.length;
        line->startPointXOffset() = c.xOffset;
        line->startPointYOffset() = c.yOffset;
        labelled().reversed = c.reversed;
        expectPointNear(line->acadStartPointLocation(), c.start, c.what);
        expectPointNear(line->acadEndPointLocation(), c.end, c.what);
    }
}

TEST_F(LabelLines, DragMovesAndRotationTurnsOnlyAComposedLine) {
    // Drag and rotation are both in place before the composed state is switched, so the two pairs
    // of expectations differ by that switch alone.
    data->setDraggedParams(1, ZcGeVector2d(5, 5));
    data->setRotation(kLinePi / 2);
    setComposed(false);
    expectPointNear(line->acadStartPointLocation(), ZcGePoint2d(100, 50), "not composed");
    expectPointNear(line->acadEndPointLocation(), ZcGePoint2d(101, 50), "not composed");
    setComposed(true);
    // Composed, the start moves by the drag to (105, 55), and the unit length turned a quarter
    // runs up from there to (105, 56).
    expectPointNear(line->acadStartPointLocation(), ZcGePoint2d(105, 55), "composed");
    expectPointNear(line->acadEndPointLocation(), ZcGePoint2d(105, 56), "composed");

    // Not dragged: the rotation turns the line, the start stays.
    data->resetDraggedParams();
    expectPointNear(line->acadStartPointLocation(), ZcGePoint2d(100, 50), "rotated");
    expectPointNear(line->acadEndPointLocation(), ZcGePoint2d(100, 51), "rotated");
}

// With a length of 0 the difference of the ends is a zero vector and gives no heading, so a
// fallback direction has to be answered.
TEST_F(LabelLines, CoincidingEndsGiveTheXAxisTurnedByTheRotation) {
    line->length() = 0.0;
    EXPECT_EQ(line->acadDirection(), ZcGeVector2d(1, 0));
    data->setRotation(kLinePi / 2);
    const ZcGeVector2d turned = line->acadDirection();
    // A tolerance is needed here because the cosine of a rounded pi / 2 comes out near 6e-17 and
    // not exactly 0.
    EXPECT_NEAR(turned.x, 0.0, 1e-12);
    EXPECT_NEAR(turned.y, 1.0, 1e-12);
    // The direction of a line is not normalised.
    data->setRotation(TqStFeatureData::kNoRotation);
    // The rotation has been withdrawn above, so the exact (4, 0) shows the plain difference of the
    // ends, with its length kept.
    line->length() = 4.0;
    EXPECT_EQ(line->acadDirection(), ZcGeVector2d(4, 0));
}

// The object answers no location 7. The undefined start makes the end and the middle undefined
// too, and neither a host entity nor a primitive may come out of it.
TEST_F(LabelLines, AStartWithoutLocationDrawsNothing) {
    line->startPointAnchorPoint() = 7u;
    EXPECT_TRUE(TqRsLabelEntity::isUndefined(line->acadStartPointLocation()));
    EXPECT_TRUE(TqRsLabelEntity::isUndefined(line->acadEndPointLocation()));
    EXPECT_TRUE(TqRsLabelEntity::isUndefined(line->acadMiddlePointLocation()));
    EXPECT_EQ(line->acadEntity(), nullptr);
    auto drawn = drawnEntity();
    RecordingWorldDraw draw;
    line->drawEntity(&draw, drawn.get(), drawn.get(), false);
    EXPECT_TRUE(draw.primitives().empty());
    EXPECT_TRUE(TqRsLabelEntity::isUndefined(line->acadPointLocation(3)));
}

// A name that is not found differs from a location number that is not found: the points fall on
// the origin and are not undefined, so the line still has coordinates.
TEST_F(LabelLines, AnchoredToAMissingNameKeepsTheOrigin) {
    // The raw setting, as a file could hold it.
    line->startPointAnchorEntity() = CString(L"Нет такого");
    // The offsets (3, 2) are set so that an origin moved by them would show up as (3, 2) and fail.
    line->startPointXOffset() = 3.0;
    line->startPointYOffset() = 2.0;
    expectPointNear(line->acadStartPointLocation(), ZcGePoint2d(0, 0), "offsets have no effect");
    expectPointNear(line->acadEndPointLocation(), ZcGePoint2d(0, 0), "no direction to run");
    // Both ends lie on the origin, so this is the same X axis fallback as for a line of zero
    // length.
    EXPECT_EQ(line->acadDirection(), ZcGeVector2d(1, 0));
    EXPECT_EQ(line->setStartPointAnchorEntity(L"Нет такого"), 0) << "refused when set";
}

// The base runs from (100, 50) to (110, 50), which gives its middle at (105, 50) and its end at
// (110, 50) for the line to hang on.
TEST_F(LabelLines, EndsAnchoredToOtherComponents) {
    auto* base = new TqRsLabelEntityLine();
    ASSERT_TRUE(layout->append(base));
    ASSERT_EQ(base->setStartPointAnchorEntity(L"<ОБЪЕКТ>"), 1);
    base->length() = 10.0;
    ASSERT_EQ(line->setStartPointAnchorEntity(base->name()), 1);
    EXPECT_EQ(line->startPointAnchorPoint().value(), 0u) << "a line's start";
    line->startPointAnchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorMiddle);
    // The angle is counted from the direction of the component at the start, here the base's +X,
    // so a length of 2 runs straight up to (105, 52).
    line->angle() = kLinePi / 2;
    line->length() = 2.0;
    expectPointNear(line->acadStartPointLocation(), ZcGePoint2d(105, 50), "the base's middle");
    expectPointNear(line->acadEndPointLocation(), ZcGePoint2d(105, 52), "along the base, turned");

    // The end on the base's end, moved along and across the base.
    line->useEndPointAnchor() = true;
    // Once the end has its own anchor, length and angle no longer place it: the base's end (110,
    // 50) moved by (1, -1) gives (111, 49).
    ASSERT_EQ(line->setEndPointAnchorEntity(base->name()), 1);
    line->endPointAnchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorEnd);
    line->endPointXOffset() = 1.0;
    line->endPointYOffset() = -1.0;
    expectPointNear(line->acadEndPointLocation(), ZcGePoint2d(111, 49));

    // The base cannot hang on the line now, through either end.
    EXPECT_EQ(base->setStartPointAnchorEntity(line->name()), 0);
    line->useEndPointAnchor() = false;
    line->startPointAnchorEntity() = CString(L"<ОБЪЕКТ>");
    // Switching the end anchor off leaves the base's name stored in it. The name still counts as a
    // dependency, so that switching the end on again cannot close a cycle.
    EXPECT_EQ(line->isAnchor(base->name()), 1) << "the unused end still counts";
    EXPECT_EQ(line->checkAnchor(base->name()), 0);
    EXPECT_EQ(base->setStartPointAnchorEntity(line->name()), 0);
    EXPECT_EQ(base->isNameUsed(), 1);
    // Removing the base puts the end back on the object's first location.
    layout->removeAt(base->name());
    // The pointer to the base is not used after the removal. The line's stored name must not go on
    // naming a component that has left the layout.
    EXPECT_EQ(line->endPointAnchorEntity().value(), CString(L"<ОБЪЕКТ>"));
    EXPECT_EQ(line->endPointAnchorPoint().value(), 1u);
    EXPECT_EQ(line->isAnchor(L"<ОБЪЕКТ>"), 1);
}

// The three anchors form a ring: line to other, other to block, block to line. Each point asked
// for would follow the ring for ever if the walk had no end, so the test is as much about
// returning as about the values.
TEST_F(LabelLines, ComponentsAnchoredInALoopReadFromAFileEndAtTheObject) {
    auto* other = new TqRsLabelEntityLine();
    ASSERT_TRUE(layout->append(other));
    auto* block = new TqRsLabelEntityBlock();
    ASSERT_TRUE(layout->append(block));
    block->block() = addBlock(L"Петля", 0, 0, 1, 1);
    // The raw settings, as a damaged file could hold them.
    line->startPointAnchorEntity() = other->name();
    // Assigning the properties is what makes the ring possible, since the setters refuse a name
    // that would close one.
    other->startPointAnchorEntity() = block->name();
    block->anchorEntity() = line->name();
    line->startPointAnchorPoint() = 2u;
    other->startPointAnchorPoint() = 12u;
    block->anchorPoint() = 2u;
    EXPECT_FALSE(TqRsLabelEntity::isUndefined(line->acadEndPointLocation()));
    EXPECT_FALSE(TqRsLabelEntity::isUndefined(block->acadPointInsertion()));
    auto drawn = drawnEntity();
    RecordingWorldDraw draw;
    layout->drawLayout(&draw, drawn.get());
    // Each of the two lines gives one polyline and the block adds four, so no component drops out
    // because of the loop.
    EXPECT_EQ(draw.count(RecordedPrimitive::Kind::kPolyline), 2u + 4u);
}

TEST_F(LabelLines, TextsHangOnTheLinesPoints) {
    line->length() = 8.0;
    auto* text = new TqRsLabelEntityText();
    ASSERT_TRUE(layout->append(text));
    ASSERT_EQ(text->setAnchorEntity(line->name()), 1);
    EXPECT_EQ(text->anchorPoint().value(), 0u) << "a text on a line starts at its start";
    struct Case {
        unsigned int point;
        ZcGePoint2d at;
    };
    // Points 0, 1 and 2 are the line's start, middle and end; with a length of 8 they fall at x =
    // 100, 104 and 108.
    const Case cases[] = {{0, {100, 50}}, {1, {104, 50}}, {2, {108, 50}}};
    for (const Case& c : cases) {
        text->anchorPoint() = c.point;
        expectPointNear(text->acadTextPointLocation(), c.at);
    }
    // The text reads along the line.
    line->angle() = kLinePi / 2;
    const ZcGeVector2d d = text->acadDirection();
    EXPECT_NEAR(d.x, 0.0, 1e-12);
    EXPECT_NEAR(d.y, 1.0, 1e-12);
}

TEST_F(LabelLines, HostLineAndDrawing) {
    ZcCmColor red;
    red.setColorIndex(1);
    line->color() = red;
    line->lineweight() = static_cast<std::uint32_t>(ZcDb::kLnWt050);
    line->length() = 5.0;
    // The caller owns the entity that acadEntity returns, hence the unique_ptr. The cast gives
    // null for another class, which the assertion catches before the pointer is used.
    std::unique_ptr<ZcDbEntity> entity(line->acadEntity());
    auto* host = ZcDbLine::cast(entity.get());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->startPoint(), ZcGePoint3d(100, 50, 0));
    EXPECT_EQ(host->endPoint(), ZcGePoint3d(105, 50, 0));
    EXPECT_EQ(host->colorIndex(), 1);
    EXPECT_EQ(host->lineWeight(), ZcDb::kLnWt050);

    auto drawn = drawnEntity();
    RecordingWorldDraw draw;
    layout->drawLayout(&draw, drawn.get());
    const auto lines = draw.ofKind(RecordedPrimitive::Kind::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].points.size(), 2u);
    EXPECT_EQ(lines[0].points[0], ZcGePoint3d(100, 50, 0));
    EXPECT_EQ(lines[0].points[1], ZcGePoint3d(105, 50, 0));

    // Hidden, or left out of plots while plotting: nothing.
    struct Case {
        bool visible, onPlots, plotting;
        std::size_t drawn;
    };
    // The third case is the counterpart of the second: a line kept off plots is still drawn while
    // nothing is being plotted.
    const Case cases[] = {{false, true, false, 0}, {true, false, true, 0}, {true, false, false, 1}};
    for (const Case& c : cases) {
        line->visibility() = c.visible;
        line->isPlotGeneration() = c.onPlots;
        draw.recordingContext().setPlotGeneration(c.plotting);
        // The recorder gathers primitives across calls, so without clearing it the count would
        // include those of earlier drawings.
        draw.clear();
        layout->drawLayout(&draw, drawn.get());
        EXPECT_EQ(draw.primitives().size(), c.drawn);
    }
}

// The values set here differ from those of a new line, so a field lost in filing would come back
// as its default and be noticed.
TEST_F(LabelLines, FilingRoundTripAndVersions) {
    line->useEndPointAnchor() = true;
    line->length() = 7.5;
    line->angle() = 0.25;
    line->startPointXOffset() = 1.5;
    line->endPointYOffset() = -2.5;
    line->endPointAnchorPoint() = 2u;
    ZcCmColor green;
    green.setColorIndex(3);
    line->color() = green;
    line->lineweight() = 30u;
    line->setDescription(L"Подчёркивание");
    ZcDbDwgFiler filer;
    ASSERT_EQ(layout->dwgOutFields(&filer), Zcad::eOk);
    // Reading goes on from the current position, which is past the data just written, so the filer
    // has to be put back to its start.
    filer.rewind();
    TqRsLabelLayout read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk) << "the line is kind 1 of the table";
    ASSERT_EQ(read.count(), 1);
    TqRsLabelEntityLine* back = read.at(0)->asLine();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), line->name());
    EXPECT_EQ(back->description(), CString(L"Подчёркивание"));
    EXPECT_TRUE(back->useEndPointAnchor().value());
    EXPECT_DOUBLE_EQ(back->length().value(), 7.5);
    EXPECT_DOUBLE_EQ(back->angle().value(), 0.25);
    EXPECT_DOUBLE_EQ(back->startPointXOffset().value(), 1.5);
    EXPECT_DOUBLE_EQ(back->endPointYOffset().value(), -2.5);
    EXPECT_EQ(back->endPointAnchorPoint().value(), 2u);
    EXPECT_EQ(back->color().value().colorIndex(), 3);
    EXPECT_EQ(back->lineweight().value(), 30u);
    EXPECT_EQ(back->linetype().value(), line->linetype().value());

    // The line's part by version after a whole common part.
    struct Case {
        std::uint32_t version;
        int status;
        double length;
    };
    // Version 0 carries no line fields, so the length stays at its default of 1; version 1 brings
    // 7.5; version 2 is unknown and is refused with status 301, leaving the default in place.
    const Case cases[] = {{0, 0, 1.0}, {1, 0, 7.5}, {2, 301, 1.0}};
    FiledLine source;
    // The common part can only be written through FiledLine, so the fixture's line is copied into
    // one, name included.
    source = *line;
    for (const Case& c : cases) {
        ZcDbDwgFiler f;
        ASSERT_EQ(source.commonOut(&f), Zcad::eOk);
        f.writeUInt32(c.version);
        // These fourteen properties follow the order in which the line reads them. The values
        // carry no names in the stream, so a changed order would put one property's value into
        // another.
        if (c.version == 1)
            for (TqStProperty* p : std::initializer_list<TqStProperty*>{
                     &line->startPointAnchorEntity(), &line->startPointAnchorPoint(),
                     &line->useEndPointAnchor(), &line->endPointAnchorEntity(),
                     &line->endPointAnchorPoint(), &line->length(), &line->angle(),
                     &line->startPointXOffset(), &line->startPointYOffset(),
                     &line->endPointXOffset(), &line->endPointYOffset(), &line->color(),
                     &line->linetype(), &line->lineweight()})
                p->dwgOutFields(&f);
        f.writeUInt32(0x5A5A);  // what follows must stay unread
        f.rewind();
        FiledLine fresh;
        EXPECT_EQ(static_cast<int>(fresh.dwgInFields(&f)), c.status) << c.version;
        EXPECT_DOUBLE_EQ(fresh.length().value(), c.length) << c.version;
        if (c.status != 0) continue;
        EXPECT_EQ(fresh.name(), line->name()) << c.version;
        std::uint32_t tail = 0;
        f.readUInt32(&tail);
        // The marker comes back whole only if the reader consumed exactly its own fields; one
        // value too many or too few would shift the position.
        EXPECT_EQ(tail, 0x5A5Au) << c.version;
    }
}

TEST_F(LabelLines, CopiesKeepEveryProperty) {
    line->length() = 3.0;
    line->startPointYOffset() = 1.0;
    line->length().setLocked(true);
    // The copy belongs to the caller and is never appended, yet it keeps the owner layout, which
    // lets it still work out its points: start (100, 51), end 3 further along X.
    std::unique_ptr<TqRsLabelEntity> copy(line->clone());
    TqRsLabelEntityLine* same = copy->asLine();
    ASSERT_NE(same, nullptr);
    EXPECT_DOUBLE_EQ(same->length().value(), 3.0);
    EXPECT_TRUE(same->length().locked());
    EXPECT_EQ(same->ownerLayout(), layout);
    expectPointNear(same->acadEndPointLocation(), ZcGePoint2d(103, 51));
}

}  // namespace
