/*
 * Builds a small drawing with a block, a reference to it and an attribute, and checks how the
 * reference places, explodes, transforms, erases, files and inserts its contents. A derived
 * fixture adds a grid of copies to the same model space. The remaining tests cover paper
 * viewports, the layout manager, the automation interfaces, and the colours, layers and weights
 * that entities in a block take from their reference. New objects are handed to a table or block
 * and afterwards reached by id, so they are closed and not deleted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "com/safearray.h"
#include "support/drawingtesting.h"
#include "headless/recordedprimitive.h"
#include "headless/recordingworlddraw.h"
#include "zrx/ax.h"
#include "zrx/db.h"
#include "zrx/ed/zedviewports.h"

namespace {

// A block "B" holding a line from (0, 0) to (1, 0) and an attribute
// definition at (0, 1), and a reference to it with one attribute made from
// the definition.
struct BlockReference : ::testing::Test {
    // Each test gets a fixture object of its own, so changes to this drawing do not carry over to
    // the next test.
    ZcDbDatabase db;
    ZcDbObjectId blockId, refId, attId;

    void SetUp() override {
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db.getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* block = new ZcDbBlockTableRecord();
        block->setName(L"B");
        ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
        table->close();
        // Once added, the record belongs to the database: it is closed here so that the calls
        // below can open it again by id.
        block->close();
        tqtest::addToBlock(blockId, new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)));
        tqtest::addToBlock(blockId,
                           new ZcDbAttributeDefinition(ZcGePoint3d(0, 1, 0), L"v", L"T", L"T?"));

        auto* ref = new ZcDbBlockReference(ZcGePoint3d(10, 0, 0), blockId);
        // With this turn, the scale of 2 and the position (10, 0), a block point (x, y) lands at
        // (10 - 2y, 2x).
        ref->setRotation(M_PI / 2);
        ref->setScaleFactors(ZcGeScale3d(2.0));
        refId = tqtest::addToBlock(db.modelSpaceId(), ref);
        ZcDbObjectPointer<ZcDbBlockReference> r(refId, ZcDb::kForWrite);
        // Index 1 is the attribute definition because the line was added first. The temporary
        // pointer closes the block record again at the end of this statement.
        ZcDbObjectPointer<ZcDbAttributeDefinition> def(
            ZcDbObjectPointer<ZcDbBlockTableRecord>(blockId, ZcDb::kForRead)->entityIds()[1],
            ZcDb::kForRead);
        auto* att = new ZcDbAttribute();
        // The attribute is placed by the reference's transform at this moment, so rotation, scale
        // and position have to be set beforehand.
        ASSERT_EQ(att->setAttributeFromBlock(def.object(), r->blockTransform()), Zcad::eOk);
        ASSERT_EQ(r->appendAttribute(attId, att), Zcad::eOk);
        att->close();
    }
};

TEST_F(BlockReference, TheBlockTransformPlacesTheBlock) {
    ZcDbObjectPointer<ZcDbBlockReference> r(refId, ZcDb::kForRead);
    // (1, 0) turned by 90° and doubled lands 2 above the position.
    EXPECT_TRUE((r->blockTransform() * ZcGePoint3d(1, 0, 0)).isEqualTo(ZcGePoint3d(10, 2, 0)));
    // The definition's point (0, 1) is doubled to (0, 2), turned to (-2, 0) and moved by 10 to (8,
    // 0).
    ZcDbObjectPointer<ZcDbAttribute> a(attId, ZcDb::kForRead);
    EXPECT_TRUE(a->position().isEqualTo(ZcGePoint3d(8, 0, 0)));
    EXPECT_STREQ(a->tagConst(), L"T");
    EXPECT_EQ(a->ownerId(), refId);
}

TEST_F(BlockReference, ExplodeGivesThePlacedEntities) {
    ZcDbObjectPointer<ZcDbBlockReference> r(refId, ZcDb::kForRead);
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(r->explode(parts), Zcad::eOk);
    ASSERT_EQ(parts.length(), 2);
    // The parts are new objects handed over as untyped pointers, and the caller owns them. The
    // second is held just so that it is freed.
    std::unique_ptr<ZcDbEntity> first(static_cast<ZcDbEntity*>(parts[0]));
    std::unique_ptr<ZcDbEntity> second(static_cast<ZcDbEntity*>(parts[1]));
    auto* line = ZcDbLine::cast(first.get());
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->endPoint().isEqualTo(ZcGePoint3d(10, 2, 0)));
}

TEST_F(BlockReference, TransformingMovesTheAttributesAndAddsTheRotation) {
    {
        // The inner scope closes the reference, so the attribute is read after the change is
        // complete.
        ZcDbObjectPointer<ZcDbBlockReference> r(refId, ZcDb::kForWrite);
        ASSERT_EQ(r->transformBy(ZcGeMatrix3d::rotation(M_PI / 2, ZcGeVector3d::kZAxis)),
                  Zcad::eOk);
        // The quarter turn is about the world origin: it adds to the rotation, 90 + 90 = 180
        // degrees, and also carries the position from (10, 0) to (0, 10) and the attribute from
        // (8, 0) to (0, 8).
        EXPECT_NEAR(r->rotation(), M_PI, 1e-12);
        EXPECT_NEAR(r->scaleFactors().sx, 2.0, 1e-12);
        EXPECT_TRUE(r->position().isEqualTo(ZcGePoint3d(0, 10, 0)));
    }
    ZcDbObjectPointer<ZcDbAttribute> a(attId, ZcDb::kForRead);
    EXPECT_TRUE(a->position().isEqualTo(ZcGePoint3d(0, 8, 0)));
}

TEST_F(BlockReference, ErasingTakesTheAttributesAlong) {
    {
        // The attribute is never erased by itself here, so its erased state can come from the
        // reference alone.
        ZcDbObjectPointer<ZcDbBlockReference> r(refId, ZcDb::kForWrite);
        ASSERT_EQ(r->erase(), Zcad::eOk);
    }
    EXPECT_TRUE(attId.isErased());
}

TEST_F(BlockReference, TheDrawingFileKeepsReferenceAndAttributes) {
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(db.writeDrawing(bytes), Zcad::eOk);
    ZcDbDatabase back(false, true);
    ASSERT_EQ(back.readDrawing(bytes), Zcad::eOk);
    ZcDbObjectPointer<ZcDbBlockTableRecord> model(back.modelSpaceId(), ZcDb::kForRead);
    ASSERT_EQ(model->entityIds().size(), 1u);
    ZcDbObjectPointer<ZcDbBlockReference> r(model->entityIds()[0], ZcDb::kForRead);
    ASSERT_EQ(r.openStatus(), Zcad::eOk);
    // A tolerance of zero asks for the very same double after the round trip.
    EXPECT_NEAR(r->rotation(), M_PI / 2, 0);
    EXPECT_EQ(r->scaleFactors(), ZcGeScale3d(2.0));
    // The iterator is allocated for the caller, who has to free it.
    std::unique_ptr<ZcDbObjectIterator> it(r->attributeIterator());
    ASSERT_FALSE(it->done());
    ZcDbObjectPointer<ZcDbAttribute> a(it->objectId(), ZcDb::kForRead);
    EXPECT_STREQ(a->tagConst(), L"T");
    EXPECT_STREQ(a->textString(), L"v");
    it->step();
    EXPECT_TRUE(it->done());
}

TEST_F(BlockReference, ADrawingInsertedAsABlock) {
    ZcDbDatabase dest;
    ZcDbObjectId id;
    ASSERT_EQ(dest.insert(id, L"FromOther", &db), Zcad::eOk);
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(id, ZcDb::kForRead);
    // The source's model space held the reference, which comes with its block.
    ASSERT_EQ(block->entityIds().size(), 1u);
    EXPECT_EQ(block->entityIds()[0].objectClass(), ZcDbBlockReference::desc());
    // Closed by hand, because the pointer would otherwise keep the record open during the inserts
    // below.
    block.close();
    ZcDbObjectId again;
    EXPECT_EQ(dest.insert(again, L"FromOther", &db), Zcad::eDuplicateRecordName);
    EXPECT_EQ(dest.insert(again, L"", &db), Zcad::eInvalidInput);
    // Neither refusal, for the name in use or for the empty name, may write to the id.
    EXPECT_TRUE(again.isNull());
}

// Two rows of three copies of "B", 5 apart across and 3 apart up, the grid
// turned a quarter with the reference.
struct MInsertGrid : BlockReference {
    ZcDbObjectId gridId;
    void SetUp() override {
        // The base has to run first, since the grid needs its blockId. It also puts the plain
        // reference into model space, which makes the grid the second entity there.
        BlockReference::SetUp();
        auto* grid = new ZcDbMInsertBlock(ZcGePoint3d(0, 0, 0), blockId, 3, 2, 5.0, 3.0);
        grid->setRotation(M_PI / 2);
        gridId = tqtest::addToBlock(db.modelSpaceId(), grid);
    }
};

TEST_F(MInsertGrid, IsABlockReferenceOfItsOwnClass) {
    ZcDbObjectPointer<ZcDbBlockReference> r(gridId, ZcDb::kForRead);
    ASSERT_EQ(r.openStatus(), Zcad::eOk);
    // isA gives the exact class, while isKindOf also accepts a base class. The grid can therefore
    // be opened through a pointer to a block reference.
    EXPECT_EQ(r->isA(), ZcDbMInsertBlock::desc());
    EXPECT_NE(r->isA(), ZcDbBlockReference::desc());
    EXPECT_TRUE(r->isKindOf(ZcDbBlockReference::desc()));
    EXPECT_TRUE(r->position().isEqualTo(ZcGePoint3d(0, 0, 0)));
}

TEST_F(MInsertGrid, DrawsEveryCopyAlongTheTurnedAxes) {
    ZcDbObjectPointer<ZcDbMInsertBlock> grid(gridId, ZcDb::kForRead);
    // A column step along the turned x axis is up; a row step is to the left.
    EXPECT_TRUE(grid->cellOffset(0, 1).isEqualTo(ZcGeVector3d(0, 5, 0)));
    // The arguments are row, then column: without the turn this step would be (0, 3), and a
    // quarter turn makes it (-3, 0).
    EXPECT_TRUE(grid->cellOffset(1, 0).isEqualTo(ZcGeVector3d(-3, 0, 0)));
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(grid.object());
    const auto lines = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kPolyline);
    // Two rows of three columns give six lines. The last one is at row 1, column 2, an offset of
    // (-3, 0) plus twice (0, 5), which is (-3, 10).
    ASSERT_EQ(lines.size(), 6u);
    // The block's line from (0, 0) to (1, 0) turned up, in the last cell.
    EXPECT_TRUE(lines.back().points[0].isEqualTo(ZcGePoint3d(-3, 10, 0)));
    EXPECT_TRUE(lines.back().points[1].isEqualTo(ZcGePoint3d(-3, 11, 0)));
    ZcDbExtents extents;
    ASSERT_EQ(grid->getGeomExtents(extents), Zcad::eOk);
    EXPECT_NEAR(extents.minPoint().x, -3.0, 1e-9);
    // The last column starts at 10 and the turned line adds its length of 1.
    EXPECT_NEAR(extents.maxPoint().y, 11.0, 1e-9);
    ZcDbVoidPtrArray parts;
    // A grid cannot be exploded, and the refusal leaves the array empty.
    EXPECT_EQ(grid->explode(parts), Zcad::eNotApplicable);
    EXPECT_EQ(parts.length(), 0);
}

TEST_F(MInsertGrid, RefusesAnEmptyGridAndKeepsItsOwnOnFile) {
    {
        ZcDbObjectPointer<ZcDbMInsertBlock> grid(gridId, ZcDb::kForWrite);
        // A refused value leaves the grid as it was: it still has two rows afterwards.
        EXPECT_EQ(grid->setRows(0), Zcad::eInvalidInput);
        EXPECT_EQ(grid->setColumnSpacing(NAN), Zcad::eInvalidInput);
        EXPECT_EQ(grid->rows(), 2);
        ASSERT_EQ(grid->transformBy(ZcGeMatrix3d::scaling(2.0)), Zcad::eOk);
        // The spacings scale with the grid, from 5 to 10 across and from 3 to 6 up, and the file
        // has to keep these new values.
        EXPECT_DOUBLE_EQ(grid->columnSpacing(), 10.0);
        EXPECT_DOUBLE_EQ(grid->rowSpacing(), 6.0);
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(db.writeDrawing(bytes), Zcad::eOk);
    ZcDbDatabase back(false, true);
    ASSERT_EQ(back.readDrawing(bytes), Zcad::eOk);
    ZcDbObjectPointer<ZcDbBlockTableRecord> model(back.modelSpaceId(), ZcDb::kForRead);
    ASSERT_EQ(model->entityIds().size(), 2u);
    ZcDbObjectPointer<ZcDbMInsertBlock> grid(model->entityIds()[1], ZcDb::kForRead);
    ASSERT_EQ(grid.openStatus(), Zcad::eOk);
    EXPECT_EQ(grid->columns(), 3);
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_DOUBLE_EQ(grid->columnSpacing(), 10.0);
    EXPECT_DOUBLE_EQ(grid->rowSpacing(), 6.0);
    EXPECT_NEAR(grid->rotation(), M_PI / 2, 1e-12);
}

TEST(PaperViewport, ScaleHeightAndNumbers) {
    ZcDbDatabase db;
    auto* sheet = new ZcDbViewport();
    ZcDbObjectId sheetId = tqtest::addToBlock(db.paperSpaceId(), sheet);
    auto* vp = new ZcDbViewport();
    vp->setHeight(40.0);
    EXPECT_EQ(vp->setCustomScale(0.0), Zcad::eInvalidInput);
    ASSERT_EQ(vp->setCustomScale(4.0), Zcad::eOk);
    // The height in the model is the paper height divided by the scale, 40 / 4 = 10. The refused
    // scale of 0 would have no such quotient.
    EXPECT_EQ(vp->viewHeight(), 10.0);
    // A viewport outside a drawing has no number yet. In paper space the numbers follow the order
    // of adding, so the sheet is 1 and this one 2.
    EXPECT_EQ(vp->number(), -1);
    ZcDbObjectId vpId = tqtest::addToBlock(db.paperSpaceId(), vp);
    EXPECT_EQ(ZcDbObjectPointer<ZcDbViewport>(sheetId, ZcDb::kForRead)->number(), 1);
    EXPECT_EQ(ZcDbObjectPointer<ZcDbViewport>(vpId, ZcDb::kForRead)->number(), 2);
}

TEST(LayoutManager, RefusesWhatIsNoLayout) {
    ZcDbDatabase db;
    // The layer's id is valid but names an object of another class, which is a different answer
    // from a null id.
    EXPECT_EQ(zcdbLayoutManager()->setCurrentLayoutId(db.layerZero()), Zcad::eWrongObjectType);
    // The layout is found without regard to case, while its name below comes back as stored,
    // "Layout1".
    ZcDbObjectId paper = zcdbLayoutManager()->findLayoutNamed(L"layout1", &db);
    ASSERT_FALSE(paper.isNull());
    ASSERT_EQ(zcdbLayoutManager()->setCurrentLayoutId(paper), Zcad::eOk);
    std::wstring name;
    ASSERT_EQ(zcdbLayoutManager()->getActiveLayoutName(name, true, &db), Zcad::eOk);
    EXPECT_EQ(name, L"Layout1");
    // Making a paper layout current also turns the drawing's tile mode off.
    EXPECT_FALSE(db.tilemode());
}

TEST(Automation, ObjectsAnswerTheirInterfacesOnly) {
    // TRUE asks for a reference of our own, which the Release at the end gives back.
    LPDISPATCH disp = zcedGetZcadWinApp()->GetIDispatch(TRUE);
    ASSERT_NE(disp, nullptr);
    IZcadApplication* app = nullptr;
    ASSERT_EQ(disp->QueryInterface(IID_IZcadApplication, reinterpret_cast<void**>(&app)), S_OK);
    // A failed query hands out no reference, so there is nothing to release for this pointer.
    IZcadDocument* doc = nullptr;
    EXPECT_EQ(disp->QueryInterface(IID_IZcadDocument, reinterpret_cast<void**>(&doc)),
              E_NOINTERFACE);
    DISPID id = 0;
    LPOLESTR name = const_cast<LPOLESTR>(L"ZoomExtents");
    EXPECT_EQ(disp->GetIDsOfNames(IID_IUnknown, &name, 1, 0, &id), DISP_E_UNKNOWNNAME);
    // A point of one coordinate is no point.
    VARIANT bad;
    VariantInit(&bad);
    // The type has to match the array stored below, because VariantClear goes by it when it
    // destroys the array.
    bad.vt = VT_ARRAY | VT_R8;
    bad.parray = SafeArrayCreateVector(VT_R8, 0, 1);
    EXPECT_EQ(app->ZoomCenter(bad, 1.0), E_INVALIDARG);
    VariantClear(&bad);
    app->Release();
    disp->Release();
}

}  // namespace

TEST(BlockReferenceTraits, ByBlockAndLayerZeroTakeTheReferences) {
    ZcDbDatabase db;
    ZcDbObjectId marks, blockId;
    {
        ZcDbLayerTable* layers = nullptr;
        ASSERT_EQ(db.getLayerTable(layers, ZcDb::kForWrite), Zcad::eOk);
        auto* layer = new ZcDbLayerTableRecord();
        layer->setName(L"Пикеты");
        ZcCmColor blue;
        // The reference in the third case is by layer on this layer, so its by-block circle has to
        // come out in colour 5.
        blue.setColorIndex(5);
        layer->setColor(blue);
        ASSERT_EQ(layers->add(marks, layer), Zcad::eOk);
        layer->close();
        layers->close();
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db.getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* block = new ZcDbBlockTableRecord();
        block->setName(L"Пикет");
        ASSERT_EQ(table->add(blockId, block), Zcad::eOk);
        table->close();
        block->close();
    }
    // By block; by layer on the layer "0"; colour 3 with a by-block weight.
    auto* byBlock = new ZcDbCircle(ZcGePoint3d(), ZcGeVector3d::kZAxis, 1.0);
    // Index 0 means by block and 256 by layer.
    byBlock->setColorIndex(0);
    byBlock->setLineWeight(ZcDb::kLnWtByBlock);
    tqtest::addToBlock(blockId, byBlock);
    auto* onZero = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    onZero->setLayer(L"0");
    tqtest::addToBlock(blockId, onZero);
    auto* green = new ZcDbLine(ZcGePoint3d(0, 1, 0), ZcGePoint3d(1, 1, 0));
    green->setColorIndex(3);
    green->setLineWeight(ZcDb::kLnWtByBlock);
    tqtest::addToBlock(blockId, green);

    struct Case {
        const char* colour;  // the reference's
        std::uint16_t index;
        bool trueColor;
        std::uint32_t rgb;
        std::uint16_t circleIndex;  // the by-block circle's
    };
    // The by-block circle takes the reference's colour. Index 1 passes through, and a true colour
    // passes as RGB with the index at 256. By layer is resolved through the reference's layer, so
    // the circle reports 5 and not 256.
    const Case cases[] = {{"1", 1, false, 0, 1},
                          {"0,128,255", 256, true, 0x0080FF, 256},
                          {"by layer", 256, false, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        // This reference lives on the stack and is not added to the drawing, so each case starts
        // from a fresh one.
        ZcDbBlockReference ref(ZcGePoint3d(), blockId);
        ref.setLayer(marks);
        ref.setLineWeight(ZcDb::kLnWt050);
        ZcCmColor colour;
        if (c.trueColor)
            colour.setRGB(c.rgb);
        else
            colour.setColorIndex(static_cast<std::int16_t>(c.index));
        ref.setColor(colour);
        tqheadless::RecordingWorldDraw draw;
        ASSERT_TRUE(draw.drawEntity(&ref));
        const auto& prims = draw.primitives();
        // The primitives come in the order in which the entities were added to the block: circle,
        // line on "0", green line.
        ASSERT_EQ(prims.size(), 3u);
        EXPECT_EQ(prims[0].traits.colorIndex, c.circleIndex);
        EXPECT_EQ(prims[0].traits.hasTrueColor, c.trueColor);
        if (c.trueColor) EXPECT_EQ(prims[0].traits.trueColor, c.rgb);
        EXPECT_EQ(prims[0].traits.lineWeight, ZcDb::kLnWt050);
        EXPECT_EQ(prims[1].traits.layer, marks);  // the layer "0" is the reference's
        // The line stays by layer, but with the layer replaced it now means the colour of the
        // reference's layer.
        EXPECT_EQ(prims[1].traits.colorIndex, 256);
        // An explicit colour wins over the reference's, while the by-block weight beside it is
        // still taken from the reference.
        EXPECT_EQ(prims[2].traits.colorIndex, 3);
        EXPECT_EQ(prims[2].traits.lineWeight, ZcDb::kLnWt050);
    }
}
