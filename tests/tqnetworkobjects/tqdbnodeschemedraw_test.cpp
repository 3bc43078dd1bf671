// The node scheme's drawing: its block at the node, turned by the main way,
// scaled to a well's drawn diameter, its texts left out and its polylines
// at the network's pipe line width; explosion and the block scale's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnttesting.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbtext.h"

namespace {

using SchemePrim = tqheadless::RecordedPrimitive;

// Holds a network with vertices at x = 0, 10 and 20 on the X axis, so vertex indexes 0, 1 and 2
// turn straight into expected coordinates. Blocks are added by each test, since a scheme finds its
// block by name in the drawing.
struct SchemeDrawing : nttest::NetworkDrawing {
    TqDbNet net;
    void SetUp() override {
        nttest::NetworkDrawing::SetUp();
        nttest::buildNet(net, {{0, 0}, {10, 0}, {20, 0}});
    }
    // A block of the name: a polyline from (-2, 0) to (2, 0), a line
    // across it and a text above.
    void addBlock(const wchar_t* name, bool withWidth = true) {
        // A failed ASSERT in here leaves only this helper; the calling test goes on without the
        // block.
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* block = new ZcDbBlockTableRecord();
        block->setName(name);
        ZcDbObjectId id;
        ASSERT_EQ(table->add(id, block), Zcad::eOk);
        // Table and record are closed before anything is added by id, because an object still open
        // for write cannot be opened again.
        table->close();
        block->close();
        // Without the polyline the block is a single line at x = 0, which gives it height but no
        // width. That is the edge case for the block scale.
        if (withWidth) {
            auto* polyline = new ZcDbPolyline();
            polyline->addVertexAt(0, ZcGePoint2d(-2, 0));
            polyline->addVertexAt(1, ZcGePoint2d(2, 0));
            tqtest::addToBlock(id, polyline);
        }
        tqtest::addToBlock(id, new ZcDbLine(ZcGePoint3d(0, -1, 0), ZcGePoint3d(0, 1, 0)));
        if (withWidth) {
            auto* text = new ZcDbText(ZcGePoint3d(0, 0.5, 0), L"A", ZcDbObjectId::kNull, 0.2);
            tqtest::addToBlock(id, text);
        }
    }
    // The second argument is the answer expected from draw2d, which is true when something was
    // drawn.
    std::vector<SchemePrim> drawScheme(TqDbNodeScheme* scheme, bool drawn = true) {
        tqheadless::RecordingWorldDraw wd;
        EXPECT_EQ(scheme->draw2d(&wd), drawn);
        return wd.primitives();
    }
};

TEST_F(SchemeDrawing, AFreshSchemeIsUndefinedAndDrawsNothing) {
    TqDbNodeScheme* scheme = net.vertex(1)->nodeScheme();
    EXPECT_EQ(scheme->isDefined(), 0);
    EXPECT_EQ(scheme->vectorMainWay(), ZcGeVector2d(1, 0));
    EXPECT_EQ(scheme->offsetVector(), ZcGeVector2d(0, 0));
    EXPECT_EQ(scheme->versionTqDbNodeScheme(), 1);
    EXPECT_TRUE(drawScheme(scheme, false).empty());
    // Called with a null argument, so it has to answer false before using it.
    EXPECT_FALSE(scheme->draw3d(nullptr));
    EXPECT_EQ(scheme->blockScale(), 1.0);
}

TEST_F(SchemeDrawing, OnAWellTheBlockIsAsWideAsTheDrawnDiameter) {
    addBlock(L"СХЕМА");
    tqobSetOutputScale(2.0, db());
    TqDbShaft* well = net.addShaft(1, TqDbVertex::kShaft);
    ASSERT_NE(well, nullptr);
    well->setDrawShaftDiameter(1.5);
    TqDbNodeScheme* scheme = well->nodeScheme();
    scheme->setScheme(L"Колодец");
    scheme->setBlockName(L"СХЕМА");
    // Only the direction counts. The length of 3 enters neither the scale nor the points checked
    // below.
    scheme->setVectorMainWay(ZcGeVector2d(0, 3));
    // Output scale 2 times the drawn diameter 1.5, halved to a radius of 1.5, over the block's
    // half width of 2, gives 0.75. The block, 4 wide, is then drawn 3 wide.
    EXPECT_NEAR(scheme->blockScale(), 2.0 * 1.5 * 0.5 / 2.0, 1e-12);

    const std::vector<SchemePrim> drawn = drawScheme(scheme);
    std::vector<SchemePrim> plines, texts;
    for (const SchemePrim& p : drawn) {
        if (p.kind == SchemePrim::Kind::kPline) plines.push_back(p);
        if (p.kind == SchemePrim::Kind::kText) texts.push_back(p);
    }
    EXPECT_TRUE(texts.empty()) << "texts of the block are never drawn";
    ASSERT_EQ(plines.size(), 1u);
    // Turned a quarter by the main way and 3 wide (1.5 at output scale 2).
    ASSERT_EQ(plines[0].points.size(), 2u);
    // The block's (-2, 0) becomes (-1.5, 0) at scale 0.75, (0, -1.5) after the quarter turn and
    // (10, -1.5) once moved to vertex 1.
    EXPECT_TRUE(plines[0].points[0].isEqualTo(ZcGePoint3d(10, -1.5, 0), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(plines[0].points[1].isEqualTo(ZcGePoint3d(10, 1.5, 0), ZcGeTol(1e-9, 1e-9)));
    // The width follows the output scale of 2 but not the block scale of 0.75.
    EXPECT_NEAR(plines[0].plineWidth, 2.0 * net.pipeLineWidth(), 1e-12);
    EXPECT_EQ(drawn.size(), 2u) << "the polyline and the line";

    // The well draws it in plan while the network shows schemes.
    tqheadless::RecordingWorldDraw withWell;
    // The well adds one primitive of its own to the scheme's two, three in all. With schemes
    // switched off in the network only its own is left.
    well->draw2d(&withWell);
    EXPECT_EQ(withWell.primitives().size(), 1u + drawn.size());
    net.setViewNodeScheme(0);
    tqheadless::RecordingWorldDraw hidden;
    well->draw2d(&hidden);
    EXPECT_EQ(hidden.primitives().size(), 1u);
}

TEST_F(SchemeDrawing, OnAnotherNodeTheBlockKeepsItsSize) {
    addBlock(L"СХЕМА");
    tqobSetOutputScale(2.0, db());
    TqDbNodeScheme* scheme = net.vertex(2)->nodeScheme();
    scheme->setScheme(L"Угол");
    scheme->setBlockName(L"СХЕМА");
    // The output scale of 2 has no effect here: only on a well is the block fitted to a diameter.
    EXPECT_EQ(scheme->blockScale(), 1.0);
    std::vector<SchemePrim> plines;
    // Drawn through the vertex this time, not by calling the scheme directly, so the polyline is
    // picked out of everything the vertex draws.
    tqheadless::RecordingWorldDraw wd;
    net.vertex(2)->draw2d(&wd);
    for (const SchemePrim& p : wd.primitives())
        if (p.kind == SchemePrim::Kind::kPline) plines.push_back(p);
    ASSERT_EQ(plines.size(), 1u);
    // With scale 1 and the default main way (1, 0) the block is only moved: -2 and 2 become 18 and
    // 22 at vertex 2.
    EXPECT_TRUE(plines[0].points[0].isEqualTo(ZcGePoint3d(18, 0, 0), ZcGeTol(1e-9, 1e-9)));
    EXPECT_TRUE(plines[0].points[1].isEqualTo(ZcGePoint3d(22, 0, 0), ZcGeTol(1e-9, 1e-9)));
}

TEST_F(SchemeDrawing, ABlockWithoutWidthOrWithoutDefinitionScalesOne) {
    addBlock(L"ШТРИХ", false);
    TqDbShaft* well = net.addShaft(1, TqDbVertex::kShaft);
    TqDbNodeScheme* scheme = well->nodeScheme();
    scheme->setScheme(L"Колодец");
    scheme->setBlockName(L"ШТРИХ");
    // The scale is a quotient with the block's width below the line, so a width of zero needs an
    // answer of its own, which is 1.
    EXPECT_EQ(scheme->blockScale(), 1.0);
    EXPECT_EQ(drawScheme(scheme).size(), 1u) << "the line at its own size";
    // No block of this name exists in the drawing. The scale is again 1, but draw2d now answers
    // false and draws nothing.
    scheme->setBlockName(L"НЕТ");
    EXPECT_EQ(scheme->blockScale(), 1.0);
    EXPECT_TRUE(drawScheme(scheme, false).empty());
}

TEST_F(SchemeDrawing, ExplodingGivesTheBlocksEntitiesWithoutTexts) {
    addBlock(L"СХЕМА");
    TqDbNodeScheme* scheme = net.vertex(0)->nodeScheme();
    scheme->setScheme(L"Начало");
    scheme->setBlockName(L"СХЕМА");
    ZcArray<void*> entities;
    // The second argument chooses the drawing to explode: 1 the plan, 0 the 3D one. The block has
    // three entities, and two come out because the text is dropped.
    ASSERT_EQ(scheme->explode(entities, 1), Zcad::eOk);
    ASSERT_EQ(entities.length(), 2);
    // The array holds bare pointers to new entities that belong to the caller; the unique_ptrs
    // delete them even if a later check returns early.
    std::vector<std::unique_ptr<ZcDbEntity>> owned;
    for (void* e : entities) owned.emplace_back(static_cast<ZcDbEntity*>(e));
    const auto* polyline = ZcDbPolyline::cast(owned[0].get());
    ASSERT_NE(polyline, nullptr);
    double width = 0.0;
    ASSERT_EQ(polyline->getConstantWidth(width), Zcad::eOk);
    EXPECT_NEAR(width, net.pipeLineWidth(), 1e-12);
    EXPECT_NE(ZcDbLine::cast(owned[1].get()), nullptr);
    ZcArray<void*> solid;
    // Nothing to explode is not an error: the call succeeds and leaves the array empty.
    ASSERT_EQ(scheme->explode(solid, 0), Zcad::eOk);
    EXPECT_TRUE(solid.isEmpty()) << "a scheme has no 3D drawing";
}

}  // namespace
