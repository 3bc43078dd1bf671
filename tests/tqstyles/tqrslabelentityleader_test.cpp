/*
 * Checks a label leader: an arrow at point A, a line to the dragged point B and a shelf at B on
 * which texts hang. The fixture appends one leader whose two points are location codes of the
 * object; the tests move those codes, the reference direction or the output scale and read the
 * shelf's ends, the flip answer and the recorded strokes. The shelf may take its length from the
 * texts hanging on it, and those texts ask the leader whether to flip, so the two are tested
 * together. Filing by version comes last.
 */
#include "tqstyles/tqrslabelentityleader.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "labelcomponenttesting.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbmtext.h"

namespace {

using labelcomponenttest::expectPointNear;
using labelcomponenttest::labelled;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
constexpr double kLeaderPi = std::numbers::pi;

// Opens the protected reading and assignment to the test, so that a single leader can be read from
// a stream written by hand.
class FiledLeader : public TqRsLabelEntityLeader {
public:
    using TqRsLabelEntityLeader::dwgInFields;
    using TqRsLabelEntityLeader::operator=;
    Zcad::ErrorStatus commonOut(ZcDbDwgFiler* filer) const {
        // Writes the base class's part alone, without the leader's version number or properties;
        // the test adds a version number of its own choice.
        return TqRsLabelEntity::dwgOutFields(filer);
    }
};

// The arrow point A at location 1 (100, 50); the dragged point B at
// location 2 (80, 60), left of A, or at location 4 (120, 60), right of it.
constexpr unsigned int kLeaderBackwards = 2;
constexpr unsigned int kLeaderForwards = 4;

// A new leader has both its points on location 0, so the fixture moves them apart: A to location
// 1, B to location 4. Tests of a backwards leader only have to move B to location 2.
struct LabelLeaders : labelcomponenttest::LabelComponents {
    TqRsLabelEntityLeader* leader = nullptr;
    void SetUp() override {
        LabelComponents::SetUp();
        labelled().locations[kLeaderForwards] = ZcGePoint2d(120, 60);
        leader = new TqRsLabelEntityLeader();
        ASSERT_TRUE(layout->append(leader));
        leader->insertionPointAnchorPoint() = 1u;
        leader->draggedPointAnchorPoint() = kLeaderForwards;
    }
    // Appends a text and hangs it on the named component, which may be the leader, a line or the
    // object. The checks are EXPECT and not ASSERT because an ASSERT can only be used in a
    // function that returns void.
    TqRsLabelEntityText* hangText(const wchar_t* contents, const CString& on) {
        auto* text = new TqRsLabelEntityText();
        text->contents() = CString(contents);
        EXPECT_TRUE(layout->append(text));
        EXPECT_EQ(text->setAnchorEntity(on), 1);
        return text;
    }
    // The distance between the computed ends, which holds whichever way the shelf is turned.
    double shelfLength() {
        return (leader->acadEndPointLocation() - leader->acadStartPointLocation()).length();
    }
};

// Uses a leader outside any layout for the defaults and the fixture's leader for the anchor calls.
// A leader refers to locations by number and to no component by name, so it has no anchor to
// report, and checkAnchor accepts even its own name.
TEST_F(LabelLeaders, NewLeaderDefaults) {
    TqRsLabelEntityLeader fresh;
    EXPECT_EQ(fresh.type(), TqSt::kLabelEntityLeader);
    EXPECT_EQ(static_cast<void*>(fresh.asLeader()), static_cast<void*>(&fresh));
    EXPECT_EQ(fresh.asBlock(), nullptr);
    EXPECT_EQ(fresh.insertionPointAnchorPoint().value(), 0u);
    EXPECT_EQ(fresh.draggedPointAnchorPoint().value(), 0u);
    EXPECT_EQ(fresh.arrowType().value(), 0u);
    EXPECT_DOUBLE_EQ(fresh.arrowSize().value(), 3.0);
    EXPECT_TRUE(fresh.flipReferenceText().value());
    EXPECT_TRUE(fresh.useTextWidth().value());
    EXPECT_DOUBLE_EQ(fresh.lengthShelf().value(), 10.0);
    EXPECT_DOUBLE_EQ(fresh.angle().value(), 0.0);
    EXPECT_TRUE(fresh.color().value().isByLayer());
    EXPECT_EQ(fresh.linetype().value(), working()->byBlockLinetype());
    EXPECT_EQ(static_cast<std::int32_t>(fresh.lineweight().value()), -1);
    // The leader hangs on nothing.
    EXPECT_EQ(leader->isAnchor(L"<ОБЪЕКТ>"), 0);
    EXPECT_EQ(leader->checkAnchor(leader->name()), 1);
    leader->removeAnchor(L"<ОБЪЕКТ>");
    // Removing an anchor it does not have must leave the point numbers as the fixture set them.
    EXPECT_EQ(leader->insertionPointAnchorPoint().value(), 1u);
}

// The length of 10 is multiplied by the output scale: at scale 2 the shelf runs from 120 to 140,
// with its middle at 130. The direction is the full vector from start to end and not a unit
// vector.
TEST_F(LabelLeaders, AFixedShelfGrowsWithTheOutputScale) {
    leader->useTextWidth() = false;
    leader->lengthShelf() = 10.0;
    expectPointNear(leader->acadStartPointLocation(), ZcGePoint2d(120, 60), "starts at B");
    expectPointNear(leader->acadEndPointLocation(), ZcGePoint2d(130, 60));
    useOutputScale(2.0);
    EXPECT_NEAR(shelfLength(), 20.0, 1e-9);
    expectPointNear(leader->acadMiddlePointLocation(), ZcGePoint2d(130, 60));
    EXPECT_EQ(leader->acadDirection(), ZcGeVector2d(20, 0));
}

// With useTextWidth left on, the shelf is as long as the widest text hanging on it, directly or
// through other components. With no text the length is 0 and both ends meet at B, so the direction
// falls back to the X axis.
TEST_F(LabelLeaders, AShelfAsLongAsTheWidestHangingText) {
    EXPECT_NEAR(shelfLength(), 0.0, 1e-12) << "no text hangs on it";
    expectPointNear(leader->acadStartPointLocation(), ZcGePoint2d(120, 60));
    EXPECT_EQ(leader->acadDirection(), ZcGeVector2d(1, 0)) << "no length: the X axis";

    TqRsLabelEntityText* narrow = hangText(L"ABC", leader->name());
    TqRsLabelEntityText* wide = hangText(L"ABCDEFGHIJ", leader->name());
    // A text on the object does not count, however wide.
    hangText(L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"<ОБЪЕКТ>");
    const double w1 = narrow->acadTextWidth();
    const double w2 = wide->acadTextWidth();
    // Guards the test itself: if both texts had the same width, the next check could not tell the
    // widest from the first.
    ASSERT_GT(w2, w1);
    EXPECT_NEAR(shelfLength(), w2, 1e-9);

    // At output scale 2 the texts are twice as high and wide; the shelf is
    // their width, not multiplied again.
    useOutputScale(2.0);
    const double scaled = wide->acadTextWidth();
    EXPECT_NEAR(scaled, 2 * w2, 1e-6);
    // The text's width already contains the output scale. Scaling the shelf once more would make
    // it 4 * w2 instead of 2 * w2.
    EXPECT_NEAR(shelfLength(), scaled, 1e-9);

    // A text hanging on a line that hangs on the leader counts too.
    layout->useScale() = false;
    auto* line = new TqRsLabelEntityLine();
    ASSERT_TRUE(layout->append(line));
    ASSERT_EQ(line->setStartPointAnchorEntity(leader->name()), 1);
    TqRsLabelEntityText* far = hangText(L"ABCDEFGHIJKLMNOPQRST", line->name());
    EXPECT_NEAR(shelfLength(), far->acadTextWidth(), 1e-9);
    // The text of twenty letters is wider than the ten letters hanging directly on the leader.
    // Were it not counted, the shelf would stay at w2.
    EXPECT_GT(far->acadTextWidth(), w2);
}

// A leader is backwards when B lies behind A along the reference direction. The shelf is then laid
// before B, from 80 - 10 = 70 to 80, so that it still runs in the reading direction. The flag
// flipReferenceText does not move the shelf; it only decides whether texts are told to flip.
TEST_F(LabelLeaders, ABackwardsLeaderPutsTheShelfBeforeBAndFlipsTexts) {
    leader->draggedPointAnchorPoint() = kLeaderBackwards;
    leader->useTextWidth() = false;
    for (bool flip : {true, false}) {
        leader->flipReferenceText() = flip;
        expectPointNear(leader->acadStartPointLocation(), ZcGePoint2d(70, 60), "B - L R");
        expectPointNear(leader->acadEndPointLocation(), ZcGePoint2d(80, 60), "ends at B");
        EXPECT_EQ(leader->needFlipText(), flip ? 1 : 0);
    }
    // Forwards nothing flips.
    leader->flipReferenceText() = true;
    leader->draggedPointAnchorPoint() = kLeaderForwards;
    EXPECT_EQ(leader->needFlipText(), 0);
    // The reference direction of location 0 decides, whatever the locations.
    labelled().directions[0] = ZcGeVector2d(-1, 0);
    EXPECT_EQ(leader->needFlipText(), 1);
    expectPointNear(leader->acadStartPointLocation(), ZcGePoint2d(130, 60));
    expectPointNear(leader->acadEndPointLocation(), ZcGePoint2d(120, 60));
}

// The angle turns the shelf about B and leaves B where it is: the end rises by 10 * sin(30
// degrees) = 5, to 65.
TEST_F(LabelLeaders, TheShelfAngleTurnsTheShelfOnly) {
    leader->useTextWidth() = false;
    leader->angle() = kLeaderPi / 6;
    const ZcGePoint2d start = leader->acadStartPointLocation();
    const ZcGePoint2d end = leader->acadEndPointLocation();
    expectPointNear(start, ZcGePoint2d(120, 60));
    expectPointNear(end, ZcGePoint2d(120 + 10 * std::cos(kLeaderPi / 6), 65));
    // Backwards is tested against the reference direction, not the turned
    // shelf: a shelf turned half round over a leader to the right is not.
    leader->angle() = kLeaderPi;
    // B at (130, 52) is to the right of A, so the leader runs forwards although its shelf, turned
    // by half, points left from 130 to 120.
    labelled().locations[5] = ZcGePoint2d(130, 52);
    leader->draggedPointAnchorPoint() = 5u;
    EXPECT_EQ(leader->needFlipText(), 0);
    expectPointNear(leader->acadStartPointLocation(), ZcGePoint2d(130, 52));
    expectPointNear(leader->acadEndPointLocation(), ZcGePoint2d(120, 52));
    labelled().locations[5] = ZcGePoint2d(70, 52);
    EXPECT_EQ(leader->needFlipText(), 1);
    // Now B is to the left and the shelf must end at it. The turned direction is (-1, 0), so the
    // start is 70 - 10 * (-1) = 80, to the right of B.
    expectPointNear(leader->acadStartPointLocation(), ZcGePoint2d(80, 52));
    expectPointNear(leader->acadEndPointLocation(), ZcGePoint2d(70, 52));
}

TEST_F(LabelLeaders, MissingLocationsLeaveNothingToPlace) {
    // Both points are present here; the location is undefined because the shelf has only the codes
    // 0, 1 and 2 for start, middle and end.
    EXPECT_TRUE(TqRsLabelEntity::isUndefined(leader->acadPointLocation(3)));
    // The first pass takes away A and the second B, by pointing at location 9, which does not
    // exist. One missing point is enough to leave every shelf point undefined and draw nothing,
    // not even the part that could still be placed.
    for (unsigned int missing : {0u, 1u}) {
        leader->insertionPointAnchorPoint() = missing == 0 ? 9u : 1u;
        leader->draggedPointAnchorPoint() = missing == 1 ? 9u : kLeaderForwards;
        for (unsigned char code = 0; code <= 2; ++code)
            EXPECT_TRUE(TqRsLabelEntity::isUndefined(leader->acadPointLocation(code)));
        EXPECT_EQ(leader->acadEntity(), nullptr);
        EXPECT_EQ(leader->needFlipText(), 0);
        EXPECT_EQ(leader->acadDirection(), ZcGeVector2d(1, 0));
        auto drawn = drawnEntity();
        RecordingWorldDraw draw;
        leader->drawEntity(&draw, drawn.get(), drawn.get(), false);
        EXPECT_TRUE(draw.primitives().empty());
    }
}

// Checks the strokes of a whole leader: one polygon for the arrow, one line from A to B and one
// for the shelf. The exact counts are what would reveal an additional mark.
TEST_F(LabelLeaders, DrawsArrowLeaderAndShelfWithoutAnyMarkAtTheArrow) {
    leader->useTextWidth() = false;
    leader->arrowType() = 1u;
    ZcCmColor green;
    green.setColorIndex(3);
    leader->color() = green;
    auto drawn = drawnEntity();
    RecordingWorldDraw draw;
    layout->drawLayout(&draw, drawn.get());
    const auto arrows = draw.ofKind(RecordedPrimitive::Kind::kPolygon);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(arrows[0].points[0].distanceTo(ZcGePoint3d(100, 50, 0)), 0.0, 1e-9)
        << "the arrow's tip at A";
    const auto lines = draw.ofKind(RecordedPrimitive::Kind::kPolyline);
    // This has to stop the test on failure, since the lines are read by index afterwards, the
    // leader line first and the shelf second.
    ASSERT_EQ(lines.size(), 2u) << "the leader line and the shelf, nothing more";
    EXPECT_EQ(lines[0].points[0], ZcGePoint3d(100, 50, 0));
    EXPECT_EQ(lines[0].points[1], ZcGePoint3d(120, 60, 0));
    EXPECT_EQ(lines[1].points[0], ZcGePoint3d(120, 60, 0));
    EXPECT_EQ(lines[1].points[1], ZcGePoint3d(130, 60, 0));
    for (const RecordedPrimitive& p : draw.primitives()) {
        EXPECT_NE(p.traits.colorIndex, 1) << "no red stroke";
        EXPECT_EQ(p.traits.colorIndex, 3);
    }

    // The arrow grows with the output scale.
    useOutputScale(2.0);
    draw.clear();
    leader->drawEntity(&draw, drawn.get(), drawn.get(), false);
    const auto bigger = draw.ofKind(RecordedPrimitive::Kind::kPolygon);
    ASSERT_EQ(bigger.size(), 1u);
    // The farthest point of the arrow from its tip at A measures the size without knowing the
    // arrow's shape. The polygons of the first draw are still held in arrows after the recording
    // was cleared, so the two sizes can be compared.
    double reach = 0.0;
    for (const ZcGePoint3d& p : bigger[0].points)
        reach = std::max(reach, p.distanceTo(ZcGePoint3d(100, 50, 0)));
    double small = 0.0;
    for (const ZcGePoint3d& p : arrows[0].points)
        small = std::max(small, p.distanceTo(ZcGePoint3d(100, 50, 0)));
    EXPECT_NEAR(reach, 2 * small, 1e-9);

    // The host line is the shelf alone.
    std::unique_ptr<ZcDbEntity> entity(leader->acadEntity());
    auto* shelf = ZcDbLine::cast(entity.get());
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->startPoint(), ZcGePoint3d(120, 60, 0));
    EXPECT_EQ(shelf->endPoint(), ZcGePoint3d(140, 60, 0));
    EXPECT_EQ(shelf->colorIndex(), 3);
}

TEST_F(LabelLeaders, AnUnreadableLayerFallsBackToTheDrawnEntitys) {
    leader->useTextWidth() = false;
    layout->layer() = addErasedLayer(L"Стёртый");
    auto drawn = drawnEntity();
    RecordingWorldDraw draw;
    leader->drawEntity(&draw, drawn.get(), drawn.get(), false);
    // The failed layer is reported through the status alone; the leader line and the shelf are
    // drawn nevertheless. The next draw on a readable layer sets the status back.
    EXPECT_NE(leader->lastLayerStatus(), Zcad::eOk);
    EXPECT_EQ(draw.count(RecordedPrimitive::Kind::kPolyline), 2u) << "drawn all the same";
    layout->layer() = working()->layerZero();
    leader->drawEntity(&draw, drawn.get(), drawn.get(), false);
    EXPECT_EQ(leader->lastLayerStatus(), Zcad::eOk);
}

// When the leader asks for a flip, a text hanging on it changes two things together: start and end
// of the shelf are exchanged, and its attachment is mirrored from left to right. Either change
// alone would push the text off the shelf.
TEST_F(LabelLeaders, ATextOnAFlippingLeaderSwapsEndsAndMirrors) {
    leader->useTextWidth() = false;
    TqRsLabelEntityText* text = hangText(L"Подпись", leader->name());
    EXPECT_EQ(text->anchorPoint().value(), 0u) << "anchoring to a leader keeps the point";
    text->attachment() = static_cast<std::uint32_t>(TqSt::kTextAttachmentBottomLeft);
    expectPointNear(text->acadTextPointLocation(), ZcGePoint2d(120, 60), "the shelf's start");
    std::unique_ptr<ZcDbMText> host(static_cast<ZcDbMText*>(text->acadEntity()));
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->attachment(), ZcDbMText::kBottomLeft);

    leader->draggedPointAnchorPoint() = kLeaderBackwards;
    // The backwards shelf runs from 70 to 80. Point 0 is taken as its end, so the text stays at B
    // as it did forwards, and the bottom right attachment makes it extend to the left over the
    // shelf.
    expectPointNear(text->acadTextPointLocation(), ZcGePoint2d(80, 60), "0 taken as 2: at B");
    // Each call of acadEntity makes a new entity, and reset deletes the one before.
    host.reset(static_cast<ZcDbMText*>(text->acadEntity()));
    EXPECT_EQ(host->attachment(), ZcDbMText::kBottomRight);
    text->anchorPoint() = 2u;
    expectPointNear(text->acadTextPointLocation(), ZcGePoint2d(70, 60), "2 taken as 0");
    text->anchorPoint() = 1u;
    expectPointNear(text->acadTextPointLocation(), ZcGePoint2d(75, 60), "the middle stays");

    leader->flipReferenceText() = false;
    text->anchorPoint() = 0u;
    // The leader is still backwards, but without the flag neither exchange takes place: point 0 is
    // the shelf's start at 70 again and the attachment stays at the bottom left.
    expectPointNear(text->acadTextPointLocation(), ZcGePoint2d(70, 60), "no flip asked");
    host.reset(static_cast<ZcDbMText*>(text->acadEntity()));
    EXPECT_EQ(host->attachment(), ZcDbMText::kBottomLeft);
}

// The round trip through a layout covers the properties, all set to something other than their
// defaults. The streams written by hand cover the versions at either side: 0, which has no leader
// properties, and 2, which is not accepted.
TEST_F(LabelLeaders, FilingVersions) {
    leader->arrowType() = 5u;
    leader->arrowSize() = 2.5;
    leader->flipReferenceText() = false;
    leader->useTextWidth() = false;
    leader->lengthShelf() = 14.0;
    leader->angle() = 0.5;
    ZcDbDwgFiler filer;
    ASSERT_EQ(layout->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsLabelLayout read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk) << "the leader is kind 4 of the table";
    ASSERT_EQ(read.count(), 1);
    TqRsLabelEntityLeader* back = read.at(0)->asLeader();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->insertionPointAnchorPoint().value(), 1u);
    EXPECT_EQ(back->draggedPointAnchorPoint().value(), kLeaderForwards);
    EXPECT_EQ(back->arrowType().value(), 5u);
    EXPECT_DOUBLE_EQ(back->arrowSize().value(), 2.5);
    EXPECT_FALSE(back->flipReferenceText().value());
    EXPECT_FALSE(back->useTextWidth().value());
    EXPECT_DOUBLE_EQ(back->lengthShelf().value(), 14.0);
    EXPECT_DOUBLE_EQ(back->angle().value(), 0.5);

    FiledLeader source;
    source = *leader;
    struct Case {
        std::uint32_t version;
        int status;
        double length;
    };
    // Both cases expect the default length of 10.0 and not the source's 14.0, as neither stream
    // carries a length. Version 0 is read with success all the same, while version 2 gives status
    // 301.
    const Case cases[] = {{0, 0, 10.0}, {2, 301, 10.0}};
    for (const Case& c : cases) {
        ZcDbDwgFiler f;
        source.commonOut(&f);
        f.writeUInt32(c.version);
        f.writeUInt32(0x5A5A);  // what follows must stay unread
        f.rewind();
        FiledLeader fresh;
        EXPECT_EQ(static_cast<int>(fresh.dwgInFields(&f)), c.status) << c.version;
        EXPECT_DOUBLE_EQ(fresh.lengthShelf().value(), c.length) << c.version;
        // After a refusal the position in the stream is not checked. For version 0 the marker must
        // come next, which shows that the reader took nothing beyond the version number.
        if (c.status != 0) continue;
        std::uint32_t tail = 0;
        f.readUInt32(&tail);
        EXPECT_EQ(tail, 0x5A5Au) << c.version;
    }
}

}  // namespace
