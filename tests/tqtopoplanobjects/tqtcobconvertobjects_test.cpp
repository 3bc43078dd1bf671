// The conversion of older topographic 2D lines into topographic 3D lines
// that keep their identity: shape, rule, view, width and justification taken
// over, the line type following the object switch, blocks and layouts both
// converted, and the status-bar progress meter only when there is work.
#include "tqtopoplanobjects/tqtcobconvertobjects.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/drawingtesting.h"
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqdbpolylineparam.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtprulelinetesting.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbregapptable.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedstatusbar.h"

namespace {

// Runs the converter over drawings built in memory and looks at what stands under the old object
// ids afterwards. The tests put 2D lines into a drawing, with ordinary host lines as a contrast,
// start the conversion directly or through the drawing load, and reopen the same ids. The rule's
// line type and the line's own dashed type differ, so a check can tell which of the two reached
// the new line.
struct Conversion : tqtptest::RuleLines {
    ZcDbObjectId ditch, ditchType, dashed;

    void SetUp() override {
        RuleLines::SetUp();
        ditch = addRule(L"Канава", {{.offset = 1.0}, {.offset = -1.0}}, L"Канава", 0, 0.0, 1);
        ditchType = linetype(L"Канава");
        dashed = linetype(L"Штрих");
        // The meter test counts events exactly, so whatever the setup sent to the status bar has
        // to be gone before a test starts.
        zcedClearStatusBarEvents();
    }
    void TearDown() override {
        // Switched off before the base teardown, so a test that turned it on does not pass the
        // setting on; the check covers a missing module object.
        if (app()) app()->setObjectEnable(0);
        RuleLines::TearDown();
    }

    // A line, a bend and an arc, raised to 2.5, on the ditch rule with its
    // own line type, width and justification.
    TqDbPolylineParam* planLine(double y = 0.0) {
        // The caller gets a raw pointer to a line outside the drawing and has to append it, after
        // which the drawing owns it.
        auto* line = new TqDbPolylineParam();
        line->addVertexAt(0, ZcGePoint2d(0, y));
        // The bulge belongs to the segment that starts here, so the arc runs from (10, y) to (20,
        // y + 5). A bulge is the tangent of a quarter of the arc's angle: 0.5 gives about 106
        // degrees.
        line->addVertexAt(1, ZcGePoint2d(10, y), 0.5);
        line->addVertexAt(2, ZcGePoint2d(20, y + 5));
        line->setElevation(2.5);
        ZcDbObjectId rule = ditch;
        line->setRuleId(rule);
        line->setGraphView(3);
        line->setUserWidth(1.5);
        EXPECT_EQ(line->setJustification(kTqTpJustifyRight), Zcad::eOk);
        // Has to come before the line type and the color, because it resets both to the drawing's
        // current values.
        line->setDatabaseDefaults(db());
        line->setLinetype(dashed);
        line->setColorIndex(3);
        return line;
    }
    ZcDbObjectId addToModelSpace(ZcDbEntity* entity) {
        return tqtest::addToModelSpace(db(), entity);
    }
};

TEST_F(Conversion, ALineTakesTheOldLinesPlaceAndFields) {
    const ZcDbObjectId id = addToModelSpace(planLine());
    ZcDbHandle handle = id.handle();
    {
        // The inner scope closes the line at its end; left open for write, it could not be opened
        // by the conversion.
        ZcDbObjectPointer<ZcDbEntity> old(id, ZcDb::kForWrite);
        ASSERT_EQ(old.openStatus(), Zcad::eOk);
        // Extended data is accepted only under a registered application name, so the name goes
        // into the table first.
        ZcDbRegAppTable* apps = nullptr;
        db()->getRegAppTable(apps, ZcDb::kForWrite);
        auto* app = new ZcDbRegAppTableRecord();
        app->setName(L"МЕТКА");
        apps->add(app);
        app->close();
        apps->close();
        resbuf* xdata = zcutBuildList(1001, L"МЕТКА", 1000, L"канава у дома", 0);
        old->setXData(xdata);
        // The entity keeps its own copy of the list, so this one is still ours to free.
        zcutRelRb(xdata);
    }
    EXPECT_EQ(TqTcObConvertObjects().convertObjects(), 0);
    // A typed open succeeds only if the object under the id has that class, so this status already
    // shows that the 3D line took over the old id.
    ZcDbObjectPointer<TqDb3dPolylineParam> line(id, ZcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Zcad::eOk);
    EXPECT_EQ(line->objectId().handle(), handle);
    EXPECT_EQ(line->numVerts(), 3u);
    ZcGeDoubleArray bulges;
    ZcGePoint3dArray points;
    ASSERT_EQ(line->GetData(points, bulges), Zcad::eOk);
    ASSERT_EQ(points.length(), 3);
    // The flat vertex (10, 0) gets its height from the old line's elevation: (10, 0, 2.5).
    EXPECT_TRUE(points[1].isEqualTo(ZcGePoint3d(10, 0, 2.5)));
    EXPECT_TRUE(points[2].isEqualTo(ZcGePoint3d(20, 5, 2.5)));
    EXPECT_DOUBLE_EQ(bulges[1], 0.5);
    EXPECT_EQ(line->getRuleId(), ditch);
    EXPECT_EQ(line->getGraphView(), 3);
    EXPECT_EQ(line->getUserWidth(), 1.5);
    EXPECT_EQ(line->getJustification(), kTqTpJustifyRight);
    EXPECT_EQ(line->colorIndex(), 3);
    // The switch is off: the line keeps the 2D line's line type.
    EXPECT_EQ(line->linetypeId(), dashed);
    // The returned list belongs to the caller. Its first node is the application name, so the text
    // is in the second.
    resbuf* kept = line->xData(L"МЕТКА");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->rbnext, nullptr);
    EXPECT_STREQ(kept->rbnext->resval.rstring, L"канава у дома");
    zcutRelRb(kept);
}

TEST_F(Conversion, WithTheSwitchOnTheRuleBringsItsLineType) {
    app()->setObjectEnable(1);
    const ZcDbObjectId id = addToModelSpace(planLine());
    TqTcObConvertObjects().convertObjects();
    ZcDbObjectPointer<TqDb3dPolylineParam> line(id, ZcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Zcad::eOk);
    EXPECT_EQ(line->linetypeId(), ditchType);
}

TEST_F(Conversion, ANegativeWidthReadFromAFileLeavesTheNewLinesWidthAtZero) {
    // A 2D line as an older drawing files it, width -2 and justification 7.
    TqDbPolylineParam shape;
    shape.addVertexAt(0, ZcGePoint2d(0, 0));
    shape.addVertexAt(1, ZcGePoint2d(10, 0));
    ZcDbDwgFiler filer(ZcDb::kFileFiler, db());
    // The qualified call files the plain polyline part alone. The line's own fields follow by
    // hand, in the order the reader takes them, which lets the test choose values for them freely.
    ASSERT_EQ(shape.ZcDbPolyline::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt16(TqDbPolylineParam::kCurrentVersionNumber);
    filer.writeHardPointerId(ZcDbObjectId::kNull);
    filer.writeUInt8(1);
    filer.writeInt32(1);
    filer.writeDouble(-2.0);
    filer.writeUInt8(7);
    filer.rewind();
    auto* read = new TqDbPolylineParam();
    ASSERT_EQ(read->dwgInFields(&filer), Zcad::eOk);
    // The reader lets the negative width through, so the zero further down comes from the
    // conversion.
    ASSERT_EQ(read->getUserWidth(), -2.0);
    const ZcDbObjectId id = addToModelSpace(read);
    TqTcObConvertObjects().convertObjects();
    ZcDbObjectPointer<TqDb3dPolylineParam> line(id, ZcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Zcad::eOk);
    EXPECT_EQ(line->getUserWidth(), 0.0);
    // Justification 7 is not taken over either: the new line has the value of a freshly made one.
    EXPECT_EQ(line->getJustification(), TqDb3dPolylineParam().getJustification());
}

TEST_F(Conversion, BlocksAndLayoutsAreConvertedUnderTheMeter) {
    const ZcDbObjectId first = addToModelSpace(planLine(0));
    const ZcDbObjectId second = addToModelSpace(planLine(20));
    const ZcDbObjectId other = addToModelSpace(new ZcDbLine({0, 0, 0}, {5, 5, 0}));
    ZcDbObjectId inBlock;
    {
        ZcDbObjectPointer<ZcDbBlockTable> blocks(db()->blockTableId(), ZcDb::kForWrite);
        auto* block = new ZcDbBlockTableRecord();
        block->setName(L"Колодец");
        ZcDbObjectId blockId;
        // The record joins the table before it gets an entity, so that the line appended next
        // receives an id in this drawing.
        ASSERT_EQ(blocks->add(blockId, block), Zcad::eOk);
        TqDbPolylineParam* line = planLine(40);
        ASSERT_EQ(block->appendZcDbEntity(inBlock, line), Zcad::eOk);
        line->close();
        block->close();
    }
    TqTcObConvertObjects().convertObjects();
    for (const ZcDbObjectId& id : {first, second, inBlock}) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        EXPECT_NE(TqDb3dPolylineParam::cast(entity.object()), nullptr);
    }
    ZcDbObjectPointer<ZcDbEntity> line(other, ZcDb::kForRead);
    EXPECT_NE(ZcDbLine::cast(line.object()), nullptr);
    // The meter counts the layouts' lines; the block's went before it.
    const std::vector<ZcEdStatusBarEvent>& events = zcedStatusBarEvents();
    // Two lines in model space give four events: the meter with range 0 to 2, positions 0 and 1,
    // and the restore. The host line and the block's line add nothing to the range.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, ZcEdStatusBarEvent::Kind::kMeter);
    EXPECT_EQ(events[0].text, L"Converting objects...");
    EXPECT_EQ(events[0].minPos, 0);
    EXPECT_EQ(events[0].maxPos, 2);
    EXPECT_EQ(events[1].pos, 0);
    EXPECT_EQ(events[2].pos, 1);
    EXPECT_EQ(events[3].kind, ZcEdStatusBarEvent::Kind::kRestore);
    // Nothing left to convert: no meter at all.
    zcedClearStatusBarEvents();
    TqTcObConvertObjects().convertObjects();
    EXPECT_TRUE(zcedStatusBarEvents().empty());
}

TEST_F(Conversion, OtherEntitiesAreNotTouched) {
    const ZcDbObjectId id = addToModelSpace(new ZcDbLine({0, 0, 0}, {5, 5, 0}));
    ZcDbEntity* entity = nullptr;
    ASSERT_EQ(zcdbOpenObject(entity, id, ZcDb::kForRead), Zcad::eOk);
    ZcDbEntity* was = entity;
    // The result 3 stands for an entity that is not a 2D line. The refusal comes before any
    // upgrade to write, so the caller's pointer and its read mode stay as they were.
    EXPECT_EQ(TqTcObConvertObjects().convertPolyline(entity), 3);
    EXPECT_EQ(entity, was);
    EXPECT_FALSE(entity->isWriteEnabled());
    entity->close();
}

TEST_F(Conversion, ALoadedDrawingIsConverted) {
    const ZcDbObjectId id = addToModelSpace(planLine());
    // The module's drawing load runs the conversion.
    app()->OnkLoadDwgMsg();
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
    EXPECT_NE(TqDb3dPolylineParam::cast(entity.object()), nullptr);
}

}  // namespace
