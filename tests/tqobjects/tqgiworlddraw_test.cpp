/*
 * Exercises the recorder that turns draw calls into free-standing database entities, together with
 * its traits, its runtime class and the entity list it keeps. Entities enter the list through the
 * geometry calls or by hand, and entityArray hands them out as raw pointers. The traits take their
 * starting values when a recorder is built, from the drawing or from an open entity, so the tests
 * change settings first and construct afterwards.
 */
#include "tqobjects/tqgiworlddraw.h"

#include "tqobjects/tqgicontext.h"
#include "tqobjects/tqgisubentitytraits.h"
#include "tqobjectstesting.h"
#include "zrx/rx/zrxabort.h"

namespace {

using tqobjectstest::addLayer;
using tqobjectstest::addToModelSpace;
using tqobjectstest::LoadedObjects;

using Recorder = LoadedObjects;

TEST_F(Recorder, ANewRecorderIsEmptyAndAnswersTheFixedQueries) {
    TqGiWorldDraw draw;
    EXPECT_EQ(draw.entityCount(), 0);
    int marker = 0;
    // The array already holds a foreign pointer. A length of 1 afterwards shows that entityArray
    // keeps what is there and does not clear it.
    ZcDbVoidPtrArray mine{&marker};
    draw.entityArray(mine);
    ASSERT_EQ(mine.length(), 1);
    EXPECT_EQ(mine[0], &marker);
    EXPECT_EQ(draw.regenType(), kZcGiStandardDisplay);
    draw.setRegenType(kZcGiForExplode);
    EXPECT_EQ(draw.regenType(), kZcGiForExplode);
    EXPECT_FALSE(draw.regenAbort());
    EXPECT_FALSE(draw.isDragging());
    for (auto kind : {kZcGiMaxDevForCircle, kZcGiMaxDevForCurve, kZcGiMaxDevForBoundary})
        EXPECT_EQ(draw.deviation(kind, ZcGePoint3d(1e6, -5, 3)), 0.5);
    EXPECT_EQ(draw.rawGeometry(), &draw.geometry());
    ASSERT_NE(draw.context(), nullptr);
    EXPECT_FALSE(draw.context()->isPsOut());
    EXPECT_FALSE(draw.context()->isPlotGeneration());
    EXPECT_FALSE(draw.context()->isBoundaryClipping());
    EXPECT_EQ(draw.context()->database(), db());
    EXPECT_TRUE(draw.isKindOf(TqGiWorldDraw::desc()));
    EXPECT_EQ(TqGiWorldDraw::cast(&draw), &draw);
}

TEST_F(Recorder, TheTraitsStartFromTheDrawingsCurrentSettings) {
    const ZcDbObjectId layer = addLayer(db(), L"Оси");
    db()->setClayer(layer);
    // The two scales differ, 3 and 7, so the check of lineTypeScale can tell which of them was
    // read.
    db()->setLtscale(3.0);
    db()->setCeltscale(7.0);
    db()->setCelweight(ZcDb::kLnWt050);
    ZcCmColor red;
    red.setColorIndex(1);
    db()->setCecolor(red);
    TqGiWorldDraw draw;
    const ZcGiSubEntityTraits& t = draw.subEntityTraits();
    EXPECT_EQ(t.layerId(), layer);
    EXPECT_EQ(t.color(), 1);
    EXPECT_EQ(t.lineTypeScale(), 3.0);  // the drawing's scale, not the entity scale
    EXPECT_EQ(t.lineWeight(), ZcDb::kLnWt050);
    EXPECT_EQ(t.lineTypeId(), db()->celtype());
    EXPECT_EQ(t.fillType(), kZcGiFillNever);
}

TEST_F(Recorder, AClosedEntityKeepsTheDefaultsAndAnOpenOneGivesItsProperties) {
    const ZcDbObjectId layer = addLayer(db(), L"Оси");
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    line->setDatabaseDefaults(db());
    line->setLayer(layer);
    line->setColorIndex(5);
    line->setLinetypeScale(2.0);
    line->setLineWeight(ZcDb::kLnWt030);
    const ZcDbObjectId id = addToModelSpace(db(), line);

    TqGiWorldDraw closed(line);  // closed now: nothing is read
    EXPECT_EQ(closed.subEntityTraits().layerId(), db()->clayer());
    EXPECT_NE(closed.subEntityTraits().color(), 5);

    // The entity has to stay open while the recorder is constructed, as the closed one above gave
    // only the drawing's defaults.
    ZcDbObjectPointer<ZcDbLine> open(id, ZcDb::kForRead);
    TqGiWorldDraw draw(open.object());
    const ZcGiSubEntityTraits& t = draw.subEntityTraits();
    EXPECT_EQ(t.layerId(), layer);
    EXPECT_EQ(t.color(), 5);
    EXPECT_EQ(t.lineTypeScale(), 2.0);
    EXPECT_EQ(t.lineWeight(), ZcDb::kLnWt030);
}

TEST_F(Recorder, TheTraitsKeepWhatIsSetAndIgnoreTheMarker) {
    TqGiWorldDraw draw;
    ZcGiSubEntityTraits& t = draw.subEntityTraits();
    t.setColor(3);
    t.setFillType(kZcGiFillAlways);
    t.setThickness(2.5);
    t.setSelectionMarker(42);
    EXPECT_EQ(t.color(), 3);
    EXPECT_EQ(t.trueColor().colorIndex(), 3);
    EXPECT_EQ(t.fillType(), kZcGiFillAlways);
    EXPECT_EQ(t.thickness(), 2.5);
    EXPECT_TRUE(t.visualStyle().isNull());
}

TEST_F(Recorder, CapturesOutliveTheRecorder) {
    ZcDbVoidPtrArray taken;
    {
        TqGiWorldDraw draw;
        const ZcGePoint3d points[2] = {ZcGePoint3d(0, 0, 0), ZcGePoint3d(3, 4, 0)};
        draw.geometry().polyline(2, points);
        ASSERT_EQ(draw.entityCount(), 1);
        draw.entityArray(taken);
    }
    ASSERT_EQ(taken.length(), 1);
    // The array holds bare pointers and the entity belongs to no database, so the test must delete
    // it itself.
    std::unique_ptr<ZcDbPolyline> pl(ZcDbPolyline::cast(static_cast<ZcDbEntity*>(taken[0])));
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->database(), nullptr);
    ZcGePoint3d end;
    pl->getPointAt(1, end);
    EXPECT_TRUE(end.isEqualTo(ZcGePoint3d(3, 4, 0)));
}

TEST_F(Recorder, AppendingAndRemovingByHand) {
    // Stack objects work here because the recorder never deletes what is in its list.
    ZcDbLine a, b, c;
    TqGiWorldDraw draw;
    // A null given singly is stored, while nulls inside an array are dropped: 1 for this null, 2
    // from the four-element array and 1 for c make 4.
    draw.appendEntity(nullptr);
    EXPECT_EQ(draw.entityCount(), 1);
    ZcDbVoidPtrArray some{&a, nullptr, &b, nullptr};
    draw.appendEntities(some);
    draw.appendEntity(&c);
    ZcDbVoidPtrArray list;
    draw.entityArray(list);
    const ZcDbVoidPtrArray expected{nullptr, &a, &b, &c};
    EXPECT_EQ(list, expected);

    // Valid indices are 0 to 3. One below, the count itself and one far beyond must leave the list
    // unchanged.
    for (int index : {-1, draw.entityCount(), 100}) {
        draw.removeEntityAt(index);
        EXPECT_EQ(draw.entityCount(), 4) << index;
    }
    draw.removeEntityAt(0);
    // Without emptying the array first, entityArray would add the three remaining pointers behind
    // the four old ones, giving 7.
    list.setLogicalLength(0);
    draw.entityArray(list);
    const ZcDbVoidPtrArray shifted{&a, &b, &c};
    EXPECT_EQ(list, shifted);
}

TEST_F(Recorder, TheClassIsRegisteredOnceUnderTheHostsWorldDraw) {
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqGiWorldDraw");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(TqGiWorldDraw::desc(), cls);
    EXPECT_STREQ(cls->parentName(), L"AcGiWorldDraw");
    EXPECT_EQ(cls->proxyFlags(), 0);
    EXPECT_TRUE(cls->isDerivedFrom(ZcGiWorldDraw::desc()));
    // The count is taken before the repeated rxInit calls, so a second registration would show as
    // a changed count, a logged abort or another descriptor.
    const std::size_t classes = zcrxClassNames().size();
    zrx::clearAbortLog();
    TqGiWorldDraw::rxInit();
    TqGiWorldDraw::rxInit();
    EXPECT_TRUE(zrx::abortLog().empty());
    EXPECT_EQ(zcrxClassNames().size(), classes);
    EXPECT_EQ(zcrxFindZcRxClass(L"TqGiWorldDraw"), cls);
    EXPECT_FALSE(TqGiWorldDraw::g_transferInProgress);
}

}  // namespace
