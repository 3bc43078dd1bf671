// The node drawing: the view dispatch, explosion, where a span crosses a
// node's outline, and the inscription's text, place, grip and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "internal/tqntnetaccess.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbconnector.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdblayout.h"
#include "zrx/db/zdblayoutmanager.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/db/zdbwipeout.h"
#include "zrx/ed/zeducs.h"

namespace {

using Prim = tqheadless::RecordedPrimitive;

struct NodeDrawing : nttest::NetworkDrawing {
    TqDbNet net;
    void SetUp() override {
        nttest::NetworkDrawing::SetUp();
        nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
        nttest::setRunElevations(net, 0, 100, 99);
        nttest::setRunElevations(net, 1, 98.5, 98);
        net.setLayer(db()->layerZero());
    }
    // The rotation switch is static and the UCS belongs to the session, so both outlive the
    // fixture. Left changed, they could alter what later tests draw.
    void TearDown() override {
        TqDbNet::m_bUseRotate = 0;
        zcedSetCurrentUCS(ZcGeMatrix3d());
        nttest::NetworkDrawing::TearDown();
    }
    // Numbers shown, kind 0 written "К1" and kind 14 "П".
    void showNumbers() {
        // The map gives a numbering kind its text template. A kind without an entry gets no
        // inscription even while numbers are visible.
        TqDbNet::PrefixMap prefixes;
        prefixes.SetAt(TqDbVertex::kNumberShaft, L"К1");
        prefixes.SetAt(TqDbVertex::kNumberConnection, L"П");
        net.setPrefixMap(prefixes);
        net.setNumberShaftVisible(1);
    }
    TqDbShaft* well(int index) {
        TqDbShaft* shaft = net.addShaft(index, TqDbVertex::kShaft);
        EXPECT_NE(shaft, nullptr);
        return shaft;
    }
    // A connector numbered as a connection point: it draws only its
    // inscription.
    TqDbVertex* numberedConnector(int index) {
        // The kind has to be stored explicitly: a connector answers the stored one, and without it
        // there is no text to draw.
        TqDbVertex* node = net.changeTypeVertex(index, TqDbVertex::kConnector);
        EXPECT_NE(node, nullptr);
        node->setTypeVertexNumber(TqDbVertex::kNumberConnection);
        return node;
    }
    // With plan 1 the node explodes into its flat drawing, with 0 into the 3D one. The entities
    // belong to the caller, who must hand them to release once they are checked.
    std::vector<ZcDbEntity*> exploded(TqDbVertex* node, int plan) {
        ZcArray<void*> entities;
        EXPECT_EQ(node->explode(entities, plan), Zcad::eOk);
        std::vector<ZcDbEntity*> out;
        for (void* p : entities) out.push_back(static_cast<ZcDbEntity*>(p));
        return out;
    }
    static void release(std::vector<ZcDbEntity*>& entities) {
        for (ZcDbEntity* e : entities) delete e;
        entities.clear();
    }
};

// The regeneration type and the UCS decide together. Standard display draws plan unless the UCS is
// tilted; exploding and proxy saving draw plan, hiding and rendering 3D. The plan outline is
// recorded as a polyline and the 3D one as a circle. An unknown type draws nothing yet still
// returns true.
TEST_F(NodeDrawing, TheViewChoosesPlanOr3d) {
    TqDbShaft* shaft = well(1);
    const struct {
        ZcGiRegenType regen;
        bool tiltedUcs;
        Prim::Kind kind;
        std::size_t count;
    } rows[] = {{kZcGiStandardDisplay, false, Prim::Kind::kPline, 1},
                {kZcGiForExplode, false, Prim::Kind::kPline, 1},
                {kZcGiSaveWorldDrawForProxy, false, Prim::Kind::kPline, 1},
                {kZcGiStandardDisplay, true, Prim::Kind::kCircle, 1},
                {kZcGiHideOrShadeCommand, false, Prim::Kind::kCircle, 1},
                {kZcGiRenderCommand, false, Prim::Kind::kCircle, 1},
                {static_cast<ZcGiRegenType>(7), false, Prim::Kind::kCircle, 0}};
    for (const auto& row : rows) {
        ZcGeMatrix3d ucs;
        if (row.tiltedUcs) ucs.setToRotation(0.3, ZcGeVector3d::kXAxis);
        ASSERT_EQ(zcedSetCurrentUCS(ucs), Zcad::eOk);
        tqheadless::RecordingWorldDraw wd;
        wd.setRegenType(row.regen);
        EXPECT_TRUE(shaft->worldDraw(&wd));
        EXPECT_EQ(wd.primitives().size(), row.count) << row.regen << " " << row.tiltedUcs;
        if (row.count) EXPECT_EQ(wd.primitives()[0].kind, row.kind) << row.regen;
    }
}

// Virtual mode hides the node from drawing and gripping, but a span must still find its outline.
// getIntersectPoint changes the mode and the scheme switch while it works, so both have to be
// restored before it returns.
TEST_F(NodeDrawing, AVirtualNodeDrawsNothingHasNoGripButStillCrosses) {
    showNumbers();
    TqDbShaft* shaft = well(1);
    shaft->setVirtualMode(1);
    tqheadless::RecordingWorldDraw wd;
    EXPECT_TRUE(shaft->worldDraw(&wd));
    EXPECT_TRUE(shaft->drawInscription(&wd));
    EXPECT_TRUE(wd.primitives().empty());
    ZcGePoint3dArray grips;
    EXPECT_EQ(shaft->getGripPoints(grips), 1);
    EXPECT_TRUE(grips.isEmpty());
    EXPECT_EQ(shaft->textInscription(), CString());

    ZcGePoint2dArray points;
    EXPECT_EQ(shaft->getIntersectPoint(ZcGePoint2d(0, 0), ZcGePoint2d(10, 0), 0.0, points), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(shaft->isVirtualMode()) << "the mode comes back";
    EXPECT_TRUE(net.isViewNodeScheme()) << "and so does the scheme switch";
}

// The outline is a circle of radius 0.5 around (10, 0). A span at y = 3 misses it, one ending at
// the centre crosses once at 9.5, and one from 20 to 0 crosses at 10.5 and 9.5. The return value
// is 1 for one crossing as well as for two; the array gives the number, ordered from the span's
// start. Plan and 3D must agree.
TEST_F(NodeDrawing, ASpanCrossesTheOutlineNoneOnceOrTwice) {
    TqDbShaft* shaft = well(1);
    for (bool plan : {true, false}) {
        TqNtNetAccess::setPlanMode(net, plan);
        ZcGePoint2dArray points;
        EXPECT_EQ(shaft->getIntersectPoint(ZcGePoint2d(0, 3), ZcGePoint2d(20, 3), 0.0, points), 0);
        points.removeAll();
        ASSERT_EQ(shaft->getIntersectPoint(ZcGePoint2d(0, 0), ZcGePoint2d(10, 0), 0.0, points), 1);
        ASSERT_EQ(points.length(), 1) << plan;
        EXPECT_NEAR(points[0].distanceTo(ZcGePoint2d(9.5, 0)), 0.0, 1e-9);
        points.removeAll();
        ASSERT_EQ(shaft->getIntersectPoint(ZcGePoint2d(20, 0), ZcGePoint2d(0, 0), 0.0, points), 1);
        ASSERT_EQ(points.length(), 2) << plan;
        EXPECT_NEAR(points[0].distanceTo(ZcGePoint2d(10.5, 0)), 0.0, 1e-9) << "nearest the start";
        EXPECT_NEAR(points[1].distanceTo(ZcGePoint2d(9.5, 0)), 0.0, 1e-9);
    }
    // An arc through the well: its crossings lie on the circle.
    TqNtNetAccess::setPlanMode(net, true);
    ZcGePoint2dArray points;
    ASSERT_EQ(shaft->getIntersectPoint(ZcGePoint2d(5, 0), ZcGePoint2d(15, 0), 0.05, points), 1);
    ASSERT_EQ(points.length(), 2);
    for (const ZcGePoint2d& p : points) EXPECT_NEAR(p.distanceTo(ZcGePoint2d(10, 0)), 0.5, 1e-9);
    EXPECT_LT(points[0].x, points[1].x);
}

TEST_F(NodeDrawing, TextsAndMasksNeverClip) {
    showNumbers();
    TqDbShaft* shaft = well(1);
    // The inscription stands 2 units right of the well: the span runs
    // through it and its mask, and misses the circle.
    std::vector<ZcDbEntity*> drawn = exploded(shaft, 1);
    // Counting first proves that a text and a mask really are drawn. Without them, finding no
    // crossing would say nothing.
    int texts = 0, wipeouts = 0;
    for (ZcDbEntity* e : drawn) {
        texts += ZcDbMText::cast(e) ? 1 : 0;
        wipeouts += ZcDbWipeout::cast(e) ? 1 : 0;
    }
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(wipeouts, 1);
    release(drawn);
    ZcGePoint2dArray points;
    EXPECT_EQ(shaft->getIntersectPoint(ZcGePoint2d(12, -5), ZcGePoint2d(12, 5), 0.0, points), 0);
    EXPECT_TRUE(points.isEmpty());
    TqDbVertex* connector = numberedConnector(2);
    EXPECT_EQ(connector->getIntersectPoint(ZcGePoint2d(22, -5), ZcGePoint2d(22, 5), 0.0, points),
              0);
}

// The radius follows the output scale, 0.5 x 2 = 1, so the outline runs between (10, -1) and (10,
// 1). A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle and two of
// them close the ring. The line width also takes the linetype scale, 2 x 1.5 x 0.3 = 0.9.
TEST_F(NodeDrawing, TheWellDrawsACircleOfTwoHalvesInPlan) {
    tqobSetOutputScale(2.0, db());
    net.setLinetypeScale(1.5);
    TqDbShaft* shaft = well(1);
    shaft->setColorIndex(5);
    tqheadless::RecordingWorldDraw wd;
    wd.traits().setLayer(db()->layerZero());
    ASSERT_TRUE(shaft->draw2d(&wd));
    ASSERT_EQ(wd.primitives().size(), 1u);
    const Prim& circle = wd.primitives()[0];
    EXPECT_EQ(circle.kind, Prim::Kind::kPline);
    ASSERT_EQ(circle.points.size(), 2u);
    EXPECT_EQ(circle.points[0], ZcGePoint3d(10, -1, 0));
    EXPECT_EQ(circle.points[1], ZcGePoint3d(10, 1, 0));
    EXPECT_EQ(circle.bulges, std::vector<double>({1.0, 1.0}));
    EXPECT_TRUE(circle.closed);
    EXPECT_DOUBLE_EQ(circle.plineWidth, 2.0 * 1.5 * 0.3);
    EXPECT_EQ(circle.traits.colorIndex, 5);

    // During a drag the polyline gives way to a plain circle of the same radius and colour.
    tqheadless::RecordingWorldDraw dragging;
    dragging.setDragging(true);
    ASSERT_TRUE(shaft->draw2d(&dragging));
    ASSERT_EQ(dragging.primitives().size(), 1u);
    EXPECT_EQ(dragging.primitives()[0].kind, Prim::Kind::kCircle);
    EXPECT_EQ(dragging.primitives()[0].radius, 1.0);
    EXPECT_EQ(dragging.primitives()[0].traits.colorIndex, 5);
}

// The solid is a circle extruded through the thickness trait. Its base is the lowest run at the
// node, 98.5, and it reaches up to the red top, 102 - 98.5 = 3.5. The trait has to go back to 0
// afterwards, or whatever is drawn next in the same context would be extruded too.
TEST_F(NodeDrawing, TheWellStandsFromItsBottomToItsTopIn3d) {
    TqDbShaft* shaft = well(1);
    shaft->setZRedTop(102.0);
    net.setColorIndex(3);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(shaft->draw3d(&wd));
    ASSERT_EQ(wd.primitives().size(), 1u);
    const Prim& cylinder = wd.primitives()[0];
    EXPECT_EQ(cylinder.kind, Prim::Kind::kCircle);
    EXPECT_EQ(cylinder.center, ZcGePoint3d(10, 0, 98.5));
    EXPECT_EQ(cylinder.radius, 0.5);
    EXPECT_DOUBLE_EQ(cylinder.traits.thickness, 102.0 - 98.5);
    EXPECT_EQ(cylinder.traits.colorIndex, 3);
    EXPECT_EQ(wd.traits().thickness(), 0.0) << "the thickness is reset";
}

// The inscription's place is the node plus its vector times the output scale: 10 + 2 x 500 = 1010.
// In 3D its z is the red top, in plan 0.
TEST_F(NodeDrawing, TheInscriptionFollowsTheOutputScale) {
    tqobSetOutputScale(500, db());
    TqDbShaft* shaft = well(1);
    shaft->setZRedTop(101.0);
    TqNtNetAccess::setPlanMode(net, false);
    EXPECT_EQ(shaft->pointInscription(), ZcGePoint3d(1010, 0, 101));
    TqNtNetAccess::setPlanMode(net, true);
    const ZcGePoint3d at = shaft->pointInscription();
    EXPECT_EQ(at, ZcGePoint3d(1010, 0, 0));
    EXPECT_DOUBLE_EQ(at.distanceTo(ZcGePoint3d(10, 0, 0)), 1000.0);
    shaft->setPointInscription(ZcGePoint3d(1010, 0, 101));
    EXPECT_EQ(shaft->vectorInscription(), ZcGeVector3d(1000, 0, 0)) << "not divided by the scale";

    // A shown scheme moves the base point; a hidden one does not.
    shaft->setVectorInscription(ZcGeVector3d(2, 0, 0));
    shaft->nodeScheme()->setScheme(L"Узел");
    shaft->nodeScheme()->setOffset(3, 4);
    EXPECT_EQ(shaft->pointInscription(), ZcGePoint3d(1013, 4, 0));
    net.setViewNodeScheme(0);
    EXPECT_EQ(shaft->pointInscription(), ZcGePoint3d(1010, 0, 0));

    // A node its network does not hold: at the origin, top 0.
    TqDbVertex stray(&net);
    EXPECT_EQ(stray.pointInscription(), ZcGePoint3d(1000, 0, 0));
}

// Moving the grip by 10 in the drawing changes the stored vector by 10 / 2 = 5, from 2 to 7. The
// index passed, 7, is not the id 0 reported for the grip and does not stop the move. getGripPoints
// returns 0 when it adds the grip and 1 when there is no text to hold it.
TEST_F(NodeDrawing, TheInscriptionGripMovesInOutputUnits) {
    showNumbers();
    tqobSetOutputScale(2.0, db());
    TqDbVertex* node = numberedConnector(1);
    ZcGePoint3dArray points;
    ZcArray<int> types, kinds, ids;
    ZcGeVector2dArray directions;
    ASSERT_EQ(node->getGripPoints(points, &types, &directions, &kinds, &ids), 0);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], node->pointInscription());
    EXPECT_EQ(types[0], 2);
    EXPECT_EQ(directions[0], ZcGeVector2d(1, 0));
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(node->moveGripPoint(ZcArray<int>({7}), ZcGeVector3d(10, 0, 0)), 0);
    EXPECT_EQ(node->vectorInscription(), ZcGeVector3d(7, 0, 0));

    net.setNumberShaftVisible(0);
    points.removeAll();
    EXPECT_EQ(node->getGripPoints(points), 1) << "no text, no grip";
    EXPECT_TRUE(points.isEmpty());
}

// Text needs three things: numbers visible on the network, the node's own flag on, and a kind with
// a template. The flag is switched back on before the kind is cleared, so that the later empty
// answers come from the kind alone.
TEST_F(NodeDrawing, TheInscriptionTextNeedsNumbersAKindAndTheFlag) {
    TqDbVertex* node = numberedConnector(1);
    EXPECT_EQ(node->textInscription(), CString()) << "numbers hidden";
    showNumbers();
    EXPECT_EQ(node->textInscription(), CString(L"П"));
    // tooltip turns the $ into Ø, leaves the other characters alone and does not add the node's
    // own text.
    EXPECT_EQ(node->tooltip(L"Ø$1"), CString(L"ØØ1"));
    node->setDrawVertexNumber(0);
    EXPECT_EQ(node->textInscription(), CString());
    node->setDrawVertexNumber(1);
    node->setTypeVertexNumber(TqDbVertex::kNumberNone);
    EXPECT_EQ(node->textInscription(), CString());
    node->setTypeVertexNumber(TqDbVertex::kNumberOutlet);
    EXPECT_EQ(node->textInscription(), CString()) << "a kind without a template";
    EXPECT_EQ(net.vertex(0)->textInscription(), CString()) << "a plain node has no kind";
}

// Text height, linetype scale and output scale multiply: 2 x 1.5 x 10 = 30. The colour is the one
// set for the inscription. The mask has to come first, because a later primitive covers an earlier
// one and the text would vanish under it.
TEST_F(NodeDrawing, TheInscriptionIsAMaskedCentredText) {
    showNumbers();
    net.setVertexNumberTextHeight(2.0);
    net.setLinetypeScale(1.5);
    tqobSetOutputScale(10, db());
    TqDbShaft* shaft = well(1);
    shaft->setInscriptionColorIndex(4);
    tqheadless::RecordingWorldDraw wd;
    wd.traits().setLayer(db()->layerZero());
    ASSERT_TRUE(shaft->drawInscription(&wd));
    const std::vector<Prim> texts = wd.ofKind(Prim::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"К1");
    EXPECT_DOUBLE_EQ(texts[0].height, 2.0 * 1.5 * 10);
    EXPECT_EQ(texts[0].traits.colorIndex, 4);
    EXPECT_NEAR((texts[0].direction - ZcGeVector3d::kXAxis).length(), 0.0, 1e-12);
    EXPECT_EQ(wd.count(Prim::Kind::kPolygon), 1u) << "the mask";
    EXPECT_EQ(wd.primitives().front().kind, Prim::Kind::kPolygon) << "under the text";

    // The multiline text itself, as the recording context keeps it.
    TqGiWorldDraw recorder;
    recorder.setInitialProps(&net);
    ASSERT_TRUE(shaft->drawInscription(&recorder));
    ZcDbVoidPtrArray drawn;
    recorder.entityArray(drawn);
    std::unique_ptr<ZcDbMText> text;
    // The test has to free the recorded entities: the text is kept for the checks below and
    // anything else, such as the mask, is deleted at once.
    for (void* p : drawn) {
        if (auto* mtext = ZcDbMText::cast(static_cast<ZcDbEntity*>(p)))
            text.reset(mtext);
        else
            delete static_cast<ZcDbEntity*>(p);
    }
    ASSERT_TRUE(text);
    EXPECT_EQ(text->attachment(), ZcDbMText::kMiddleCenter);
    EXPECT_EQ(text->location(), ZcGePoint3d(30, 0, 0));
    EXPECT_DOUBLE_EQ(text->textHeight(), 30.0);
    EXPECT_EQ(text->colorIndex(), 4);
    EXPECT_EQ(text->layerId(), db()->layerZero());
}

// The mask depends on the current layer opening as a layer. If that fails, the text must still be
// drawn and only the mask is left out.
TEST_F(NodeDrawing, WithoutItsLayerTheTextIsDrawnWithoutAMask) {
    showNumbers();
    TqDbShaft* shaft = well(1);
    tqheadless::RecordingWorldDraw wd;
    // An id that is not a layer record: it does not open as one.
    wd.traits().setLayer(db()->modelSpaceId());
    ASSERT_TRUE(shaft->drawInscription(&wd));
    EXPECT_EQ(wd.count(Prim::Kind::kText), 1u);
    EXPECT_EQ(wd.count(Prim::Kind::kPolygon), 0u);
}

// A layout plotted with a quarter turn turns the text direction from (1, 0) to (0, -1). That
// happens only when plotting and in paper space at once; either condition alone leaves the text
// along x. Tilemode on means model space, hence the negation below.
TEST_F(NodeDrawing, APlottedLayoutTurnsTheInscription) {
    showNumbers();
    TqDbShaft* shaft = well(1);
    ZcDbObjectId layoutId = zcdbLayoutManager()->findLayoutNamed(L"Layout1", db());
    ZcDbLayout* layout = nullptr;
    ASSERT_EQ(zcdbOpenObject(layout, layoutId, ZcDb::kForWrite), Zcad::eOk);
    ASSERT_EQ(layout->setPlotRotation(ZcDbLayout::k90degrees), Zcad::eOk);
    layout->close();
    const struct {
        bool plot;
        bool paper;
        ZcGeVector3d direction;
    } rows[] = {{false, true, ZcGeVector3d::kXAxis},
                {true, false, ZcGeVector3d::kXAxis},
                {true, true, ZcGeVector3d(0, -1, 0)}};
    for (const auto& row : rows) {
        ASSERT_EQ(db()->setTilemode(!row.paper), Zcad::eOk);
        tqheadless::RecordingWorldDraw wd;
        wd.recordingContext().setPlotGeneration(row.plot);
        wd.recordingContext().setDatabase(db());
        ASSERT_TRUE(shaft->drawInscription(&wd));
        const std::vector<Prim> texts = wd.ofKind(Prim::Kind::kText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR((texts[0].direction - row.direction).length(), 0.0, 1e-12)
            << row.plot << row.paper;
    }
}

TEST_F(NodeDrawing, AMissingTextStyleDrawsInStandard) {
    showNumbers();
    TqDbShaft* shaft = well(1);
    ZcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db()->getTextStyleTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* narrow = new ZcDbTextStyleTableRecord();
    narrow->setName(L"Узкий");
    ZcDbObjectId narrowId, standardId;
    ASSERT_EQ(table->add(narrowId, narrow), Zcad::eOk);
    narrow->close();
    ASSERT_EQ(table->getAt(L"Standard", standardId), Zcad::eOk);
    table->close();
    net.setTextStyle(L"Узкий");
    ASSERT_EQ(net.textStyle(), CString(L"Узкий"));

    // Draws afresh on each call, so the same check runs before and after the style is erased. The
    // recorded entities are deleted once the style id is read.
    auto styleDrawn = [&] {
        TqGiWorldDraw recorder;
        shaft->drawInscription(&recorder);
        ZcDbVoidPtrArray drawn;
        recorder.entityArray(drawn);
        ZcDbObjectId style;
        for (void* p : drawn) {
            if (auto* text = ZcDbMText::cast(static_cast<ZcDbEntity*>(p)))
                style = text->textStyle();
            delete static_cast<ZcDbEntity*>(p);
        }
        return style;
    };
    EXPECT_EQ(styleDrawn(), narrowId);
    // Only the style record is erased; the network's setting is not touched. The record no longer
    // opens, so the text must fall back to Standard instead of failing.
    ZcDbTextStyleTableRecord* record = nullptr;
    ASSERT_EQ(zcdbOpenObject(record, narrowId, ZcDb::kForWrite), Zcad::eOk);
    ASSERT_EQ(record->erase(), Zcad::eOk);
    record->close();
    EXPECT_EQ(styleDrawn(), standardId);
}

// Half a turn about x keeps the x axis and reverses y and z, so the UCS is seen from behind. The
// text direction still has to be (1, 0, 0), within a tolerance, since the sine of pi is not
// exactly 0 in floating point.
TEST_F(NodeDrawing, AnUpsideDownUcsOrAGivenNormalKeepsTheTextReadable) {
    showNumbers();
    TqDbShaft* shaft = well(1);
    ZcGeMatrix3d flipped;
    flipped.setToRotation(std::numbers::pi, ZcGeVector3d::kXAxis);
    ASSERT_EQ(zcedSetCurrentUCS(flipped), Zcad::eOk);
    tqheadless::RecordingWorldDraw wd;
    ASSERT_TRUE(shaft->drawInscription(&wd));
    const std::vector<Prim> texts = wd.ofKind(Prim::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR((texts[0].direction - ZcGeVector3d::kXAxis).length(), 0.0, 1e-9);
}

// Exploding yields the shapes that drawing shows, a polyline in plan and a circle in 3D. There is
// one entity each time because the numbers are hidden.
TEST_F(NodeDrawing, ExplodingGivesTheDrawnEntities) {
    TqDbShaft* shaft = well(1);
    std::vector<ZcDbEntity*> plan = exploded(shaft, 1);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_TRUE(ZcDbPolyline::cast(plan[0]));
    EXPECT_EQ(plan[0]->layerId(), db()->layerZero());
    release(plan);
    std::vector<ZcDbEntity*> solid = exploded(shaft, 0);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_TRUE(ZcDbCircle::cast(solid[0]));
    release(solid);
}

TEST_F(NodeDrawing, TheTextFrameSurroundsTheText) {
    struct FrameNode : TqDbVertex {
        using TqDbVertex::TqDbVertex;
        void frame(ZcDbMText* text, ZcGiWorldDraw* draw) const { drawTextBound(text, draw); }
    } node(&net);
    ZcDbMText text;
    text.setContents(L"К12");
    text.setTextHeight(2.0);
    text.setLocation(ZcGePoint3d(5, 5, 0));
    tqheadless::RecordingWorldDraw wd;
    node.frame(&text, &wd);
    ASSERT_EQ(wd.primitives().size(), 1u);
    const Prim& frame = wd.primitives()[0];
    EXPECT_EQ(frame.kind, Prim::Kind::kPline);
    EXPECT_TRUE(frame.closed);
    ZcDbExtents extents;
    ASSERT_EQ(text.getGeomExtents(extents), Zcad::eOk);
    // The polyline is closed by its flag, so four corners suffice. Corner 0 is the minimum and
    // corner 2 the maximum of the text's extents, both at z = 0. Framing must leave the text's
    // contents unchanged.
    ASSERT_EQ(frame.points.size(), 4u);
    EXPECT_EQ(frame.points[0], ZcGePoint3d(extents.minPoint().x, extents.minPoint().y, 0));
    EXPECT_EQ(frame.points[2], ZcGePoint3d(extents.maxPoint().x, extents.maxPoint().y, 0));
    EXPECT_EQ(CString(text.contents()), CString(L"К12"));
}

}  // namespace
