/*
 * Exercises the module's free functions: converting custom entities to a block, erasing,
 * flattening onto a plane, previews, wipeouts, grip glyphs and multiline text. Cases on the
 * fixture work through an open drawing's layers, model space and header, while the plain ones
 * build their entities on the stack and need no drawing. The conversion cases share one path: a
 * custom entity goes into model space, its id is converted, the newest block reference is looked
 * up, and the definition behind it is read back. Drawing cases send their output to a recorder and
 * compare the recorded primitives.
 */
#include "tqobjects/tqobfunctions.h"

#include "internal/tqobflatten.h"

#include <cmath>
#include <limits>
#include <memory>

#include "headless/recordingworlddraw.h"
#include "tqobjects/tqdbentity.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjectstesting.h"
#include "tqutilities/tqutsymboltables.h"

namespace {

using tqobjectstest::addLayer;
using tqobjectstest::addToModelSpace;
using tqobjectstest::LoadedObjects;

// A custom entity that draws a 3D face at heights 1 to 4 and an arc whose
// normal is tilted.
class FaceEntity : public TqDbEntity {
protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override {
        const ZcGePoint3d pts[4] = {ZcGePoint3d(0, 0, 1), ZcGePoint3d(4, 0, 2),
                                    ZcGePoint3d(4, 3, 3), ZcGePoint3d(0, 3, 4)};
        mode->geometry().polygon(4, pts);
        // The start vector along Y is perpendicular to the normal (1, 0, 1), so it lies in the
        // arc's plane; a sweep of M_PI makes a half circle of radius 2.
        mode->geometry().circularArc(ZcGePoint3d(10, 0, 5), 2.0, ZcGeVector3d(1, 0, 1).normal(),
                                     ZcGeVector3d::kYAxis, M_PI);
        // True tells the host the drawing is complete, with no part left to draw per viewport.
        return true;
    }
};

using Functions = LoadedObjects;

// Goes from the reference to the definition it inserts and returns the ids by value, so they stay
// usable after both records close at the return.
std::vector<ZcDbObjectId> blockContents(ZcDbObjectId refId) {
    ZcDbObjectPointer<ZcDbBlockReference> ref(refId, ZcDb::kForRead);
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(ref->blockTableRecord(), ZcDb::kForRead);
    return block->entityIds();
}

// The reference the conversion appended last to model space.
ZcDbObjectId lastReference(ZcDbDatabase* db) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> model(db->modelSpaceId(), ZcDb::kForRead);
    ZcDbObjectId found;
    // There is no break, so of several references the one latest in model space wins. The class is
    // compared exactly, so a class derived from the block reference does not count, and without a
    // match the id stays null.
    for (ZcDbObjectId id : model->entityIds())
        if (id.objectClass() == ZcDbBlockReference::desc()) found = id;
    return found;
}

TEST_F(Functions, ScaleSizes) {
    // A zero scale is not caught: 10 / 0 comes out as floating-point infinity, and callers have to
    // expect that.
    EXPECT_EQ(tqobInputScaleSize(10, 0), std::numeric_limits<double>::infinity());
    // Output goes the other way and multiplies: 2.5 * 100 = 250.
    EXPECT_EQ(tqobOutputScaleSize(2.5, 100), 250.0);
    tqobSetOutputScale(500, db());
    EXPECT_EQ(tqobGetOutputScale(db()), 500.0);
    tqobSetPrecision(3, db());
    EXPECT_EQ(tqobGetPrecision(db()), 3);
}

TEST_F(Functions, ConvertingKeepsOnlyCustomEntities) {
    addLayer(db(), L"L");
    ZcDbObjectId line = addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(), ZcGePoint3d(1, 0, 0)));
    auto* custom = new FaceEntity();
    custom->setLayer(L"L");
    ZcDbObjectId customId = addToModelSpace(db(), custom);
    ZcArray<ZcDbObjectId> ids;
    // The plain line goes first, so the conversion has to drop an id ahead of the one it keeps.
    ids.append(line);
    ids.append(customId);
    // The array is both input and output: two ids go in, and only the custom entity's id is left
    // afterwards.
    ASSERT_EQ(tqobConvertTqEntityToBlock(ids, 2, nullptr, L"P_", nullptr, true, true, false),
              Zcad::eOk);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], customId);
    ZcDbObjectId ref = lastReference(db());
    ASSERT_FALSE(ref.isNull());
    ZcDbObjectId layer;
    // The layer name is the prefix joined to the entity's own layer, P_ + L = P_L. Only L was
    // added above, so finding P_L shows that the conversion created it.
    ASSERT_EQ(tqdbGetLayerIdFromString(L"P_L", layer), Zcad::eOk);
    {
        // The inner block closes these records before blockContents opens the reference and its
        // definition again.
        ZcDbObjectPointer<ZcDbLayerTableRecord> rec(layer, ZcDb::kForRead);
        EXPECT_EQ(rec->color().colorIndex(), 7);
        ZcDbObjectPointer<ZcDbBlockReference> r(ref, ZcDb::kForRead);
        EXPECT_EQ(r->layerId(), layer);
        EXPECT_EQ(r->ownerId(), db()->modelSpaceId());
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(r->blockTableRecord(), ZcDb::kForRead);
        EXPECT_TRUE(block->isAnonymous());
    }
    const std::vector<ZcDbObjectId> contents = blockContents(ref);
    // An empty block would let the loop below pass without checking a thing.
    ASSERT_FALSE(contents.empty());
    bool sawArc = false;
    for (ZcDbObjectId id : contents) {
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
        EXPECT_EQ(e->layerId(), layer);
        // The arc has to arrive as an arc entity, not broken up into segments.
        if (ZcDbArc::cast(e.object())) sawArc = true;
        // Flattened into the UCS plane.
        ZcDbExtents ext;
        // An entity that cannot report its extents is passed over; for the others both heights
        // must be exactly 0.
        if (e->getGeomExtents(ext) == Zcad::eOk) {
            EXPECT_EQ(ext.minPoint().z, 0.0);
            EXPECT_EQ(ext.maxPoint().z, 0.0);
        }
    }
    EXPECT_TRUE(sawArc);
}

TEST(Flattening, AnArcOutOfTheUcsPlaneIsLeftAsItIs) {
    const ZcGeVector3d tilted = ZcGeVector3d(1, 0, 1).normal();
    ZcDbArc arc(ZcGePoint3d(10, 0, 5), tilted, 2.0, 0.0, M_PI);
    // Seen along Z, a tilted circle becomes an ellipse, which an arc cannot represent, so the
    // whole entity stays put and its centre keeps height 5.
    tqobi::flattenToUcs(&arc, ZcGeVector3d::kZAxis);
    EXPECT_EQ(arc.center(), ZcGePoint3d(10, 0, 5));
    // Without a normal argument the arc lies parallel to the XY plane, so moving its centre from
    // height 5 to 0 is enough and its shape is unchanged.
    ZcDbArc flatArc(ZcGePoint3d(10, 0, 5), 2.0, 0.0, M_PI);
    tqobi::flattenToUcs(&flatArc, ZcGeVector3d::kZAxis);
    EXPECT_EQ(flatArc.center(), ZcGePoint3d(10, 0, 0));
    ZcDbFace face(ZcGePoint3d(0, 0, 1), ZcGePoint3d(4, 0, 2), ZcGePoint3d(4, 3, 3),
                  ZcGePoint3d(0, 3, 4));
    tqobi::flattenToUcs(&face, ZcGeVector3d::kZAxis);
    // Each corner keeps its x and y and loses only its height, so the corner at (4, 3, 3) ends at
    // (4, 3, 0).
    const double xy[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (int i = 0; i < 4; ++i) {
        ZcGePoint3d v;
        face.getVertexAt(i, v);
        EXPECT_EQ(v, ZcGePoint3d(xy[i][0], xy[i][1], 0.0));
    }
    // Both ends drop separately, from heights 3 and 6, so a sloping line becomes shorter instead
    // of being shifted as a whole.
    ZcDbLine line(ZcGePoint3d(1, 2, 3), ZcGePoint3d(4, 5, 6));
    tqobi::flattenToUcs(&line, ZcGeVector3d::kZAxis);
    EXPECT_EQ(line.startPoint(), ZcGePoint3d(1, 2, 0));
    EXPECT_EQ(line.endPoint(), ZcGePoint3d(4, 5, 0));
}

TEST(Flattening, MeshesByVertexOnlySimplePolygonMeshesAndWipeoutsInThePlane) {
    ZcDbPolyFaceMesh faces;
    for (const ZcGePoint3d& p : {ZcGePoint3d(0, 0, 1), ZcGePoint3d(4, 0, 2), ZcGePoint3d(4, 3, 3)})
        faces.appendVertex(p);
    // Face records count vertices from 1, whereas vertexAt below counts from 0.
    faces.appendFaceRecord(1, 2, 3);
    tqobi::flattenToUcs(&faces, ZcGeVector3d::kZAxis);
    EXPECT_EQ(faces.vertexAt(0), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(faces.vertexAt(1), ZcGePoint3d(4, 0, 0));
    EXPECT_EQ(faces.vertexAt(2), ZcGePoint3d(4, 3, 0));

    ZcGePoint3dArray grid;
    for (const ZcGePoint3d& p :
         {ZcGePoint3d(0, 0, 1), ZcGePoint3d(1, 0, 2), ZcGePoint3d(0, 1, 3), ZcGePoint3d(1, 1, 4)})
        grid.append(p);
    // The same grid feeds two meshes that differ only in type: the simple one is flattened vertex
    // by vertex, the quadratic surface mesh must come back untouched.
    ZcDbPolygonMesh simple(ZcDb::kSimpleMesh, 2, 2, grid);
    tqobi::flattenToUcs(&simple, ZcGeVector3d::kZAxis);
    ZcDbPolygonMesh fitted(ZcDb::kQuadSurfaceMesh, 2, 2, grid);
    tqobi::flattenToUcs(&fitted, ZcGeVector3d::kZAxis);
    // The running index splits into row i / 2 and column i % 2, so i = 2 is vertex (1, 0), which
    // the grid holds as (0, 1, 3).
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(simple.vertexAt(i / 2, i % 2), ZcGePoint3d(grid[i].x, grid[i].y, 0.0)) << i;
        EXPECT_EQ(fitted.vertexAt(i / 2, i % 2), grid[i]) << i;
    }

    ZcDbWipeout flat;
    // Both edge vectors are horizontal, so the wipeout is parallel to the plane and only its
    // origin has to drop, from height 5 to 0.
    flat.setOrientation(ZcGePoint3d(1, 2, 5), ZcGeVector3d(2, 0, 0), ZcGeVector3d(0, 2, 0));
    tqobi::flattenToUcs(&flat, ZcGeVector3d::kZAxis);
    ZcDbWipeout upright;
    // Here the second edge runs along Z. Projection would collapse the frame to a line, so the
    // wipeout keeps its place at height 5.
    upright.setOrientation(ZcGePoint3d(1, 2, 5), ZcGeVector3d(2, 0, 0), ZcGeVector3d(0, 0, 2));
    tqobi::flattenToUcs(&upright, ZcGeVector3d::kZAxis);
    ZcGePoint3d origin;
    ZcGeVector3d u, v;
    flat.getOrientation(origin, u, v);
    EXPECT_EQ(origin, ZcGePoint3d(1, 2, 0));
    EXPECT_EQ(u, ZcGeVector3d(2, 0, 0));
    EXPECT_EQ(v, ZcGeVector3d(0, 2, 0));
    upright.getOrientation(origin, u, v);
    EXPECT_EQ(origin, ZcGePoint3d(1, 2, 5));
}

TEST_F(Functions, WithoutPutOnLayerTheContentsKeepTheirLayers) {
    addLayer(db(), L"L");
    auto* custom = new FaceEntity();
    custom->setLayer(L"L");
    ZcArray<ZcDbObjectId> ids;
    ids.append(addToModelSpace(db(), custom));
    ASSERT_EQ(tqobConvertTqEntityToBlock(ids, 1, L"Target", nullptr, nullptr, false, false, false),
              Zcad::eOk);
    ZcDbObjectId target;
    // Only L was added, so the conversion creates the target layer even though the contents are
    // not moved to it.
    ASSERT_EQ(tqdbGetLayerIdFromString(L"Target", target), Zcad::eOk);
    for (ZcDbObjectId id : blockContents(lastReference(db()))) {
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
        EXPECT_STREQ(e->layer(), L"L");
    }
}

TEST_F(Functions, ErasingReportsWhatCouldNotGo) {
    addLayer(db(), L"Locked");
    ZcDbObjectId gone = addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(), ZcGePoint3d(1, 0, 0)));
    auto* held = new ZcDbLine(ZcGePoint3d(), ZcGePoint3d(1, 0, 0));
    // The layer is assigned while it is still unlocked; the lock comes only after the line is in
    // model space.
    held->setLayer(L"Locked");
    ZcDbObjectId heldId = addToModelSpace(db(), held);
    {
        // One line is erased beforehand and the other is held by its locked layer. Leaving the
        // block closes the entity and the layer record before the erasing call needs them.
        ZcDbObjectPointer<ZcDbEntity> e(gone, ZcDb::kForWrite);
        e->erase();
        ZcDbObjectId layer;
        tqdbGetLayerIdFromString(L"Locked", layer);
        ZcDbObjectPointer<ZcDbLayerTableRecord> rec(layer, ZcDb::kForWrite);
        rec->setIsLocked(true);
    }
    tqobSetEraseEnabled(1);
    ZcArray<ZcDbObjectId> ids, failed;
    ids.append(gone);
    ids.append(heldId);
    // A leftover entry shows that the list is cleared and not appended to: the expected length is
    // 1, where appending would give 2. It also shows that an entity already erased is not reported
    // as a failure.
    failed.append(gone);
    EXPECT_FALSE(tqobEraseEntitiesForConvertToBlock(ids, &failed));
    ASSERT_EQ(failed.length(), 1);
    EXPECT_EQ(failed[0], heldId);
    // The flag is back at 0 after the call, here with a failure and below with an empty list, so
    // it has to be set again for a further call.
    EXPECT_EQ(tqobIsEraseEnabled(), 0);
    tqobSetEraseEnabled(1);
    // Nothing to erase counts as success, and the list still holding heldId from the first call is
    // emptied.
    EXPECT_TRUE(tqobEraseEntitiesForConvertToBlock(ZcArray<ZcDbObjectId>(), &failed));
    EXPECT_EQ(failed.length(), 0);
    EXPECT_EQ(tqobIsEraseEnabled(), 0);
}

TEST_F(Functions, NoThumbnailWithoutTheHostsBlockApplication) {
    // No module folder holds the block application's file.
    const std::vector<std::string> folders = zcrxDynamicLinker()->moduleFolders();
    zcrxDynamicLinker()->setModuleFolders({});
    EXPECT_FALSE(tqobMakeDrawingThumbnail(db()));
    // The folders belong to the linker, which other tests share. They go back before the ASSERT
    // below, because a failing ASSERT leaves the test at once and would skip this line.
    zcrxDynamicLinker()->setModuleFolders(folders);
    ZcDbHeaderValue preview;
    ASSERT_EQ(db()->getHeaderVar(L"THUMBNAIL", preview), Zcad::eOk);
    EXPECT_TRUE(preview.text.empty());
}

TEST_F(Functions, TheHostsBlockApplicationKeepsAPreviewInTheHeader) {
    addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 50, 0)));
    ASSERT_TRUE(tqobMakeDrawingThumbnail(db())) << zcrxDynamicLinker()->lastError();
    // No step here loads the block application itself, so it must have come in through the
    // thumbnail call.
    EXPECT_TRUE(zcrxAppIsLoaded(L"acblock.arx"));
    ZcDbHeaderValue preview;
    ASSERT_EQ(db()->getHeaderVar(L"THUMBNAIL", preview), Zcad::eOk);
    // A PNG file's signature, in base64.
    EXPECT_EQ(preview.text.rfind(L"iVBORw0KGgo", 0), 0u);
    // A null drawing gives false, even with the block application loaded.
    EXPECT_FALSE(tqobMakeDrawingThumbnail(nullptr));
}

TEST(Wipeout, APolygonIsClosedOnceAndKeepsItsPlace) {
    // An open triangle gains a closing point, 3 + 1 = 4, while one that already repeats its first
    // point stays at 4. Two points give no wipeout, and neither do four that only run back and
    // forth between the same two places.
    struct Case {
        std::vector<ZcGePoint2d> points;
        int expected;  // boundary points; 0: no wipeout
    } cases[] = {
        {{ZcGePoint2d(1, 1), ZcGePoint2d(5, 1), ZcGePoint2d(5, 3)}, 4},
        {{ZcGePoint2d(1, 1), ZcGePoint2d(5, 1), ZcGePoint2d(5, 3), ZcGePoint2d(1, 1)}, 4},
        {{ZcGePoint2d(1, 1), ZcGePoint2d(5, 1)}, 0},
        {{ZcGePoint2d(1, 1), ZcGePoint2d(5, 1), ZcGePoint2d(1, 1), ZcGePoint2d(5, 1)}, 0},
    };
    for (const Case& c : cases) {
        ZcGePoint2dArray polygon;
        for (const ZcGePoint2d& p : c.points) polygon.append(p);
        // The caller owns the wipeout, and null is the answer for a polygon that encloses nothing.
        std::unique_ptr<ZcDbWipeout> w(tqobCreateWipeout(polygon));
        if (c.expected == 0) {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->clipBoundaryType(), ZcDbWipeout::kPoly);
        EXPECT_EQ(w->clipBoundary().length(), c.expected);
        // In the world the boundary is the polygon itself.
        const ZcGePoint3dArray world = w->worldBoundary();
        // The loop runs over the input points, so for the open triangle the added closing point is
        // not compared.
        for (int i = 0; i < static_cast<int>(c.points.size()); ++i)
            EXPECT_TRUE(world[i].isEqualTo(ZcGePoint3d(c.points[i].x, c.points[i].y, 0)));
    }
}

TEST(GripGlyphs, VerticesFollowTheTable) {
    const ZcGePoint3d P(10, 20, 5);
    // With s = 2 the enlarged sizes are e = 2.2 and g = 2.4.
    const double s = 2.0, e = 1.1 * s, g = 1.2 * s;
    // The second direction is also a unit vector, 0.36 + 0.64 = 1, so it turns the glyphs without
    // scaling them.
    for (ZcGeVector2d u : {ZcGeVector2d(1, 0), ZcGeVector2d(0.6, 0.8)}) {
        // N is U turned a quarter counterclockwise, so the two span the glyph's own axes at the
        // height of P.
        const ZcGeVector3d U(u.x, u.y, 0), N(-u.y, u.x, 0);
        struct Case {
            int glyph;
            std::vector<ZcGePoint3d> expected;
        };
        // The triangle of glyph 4 has its base half of e behind the grip: for u = (1, 0) that is x
        // = 10 - 1.1 = 8.9, and its tip is at 8.9 + 2.6 * 2.2 = 14.62.
        const ZcGePoint3d B = P - U * (0.5 * e);
        auto flat = [](const ZcGePoint3d& p) { return ZcGePoint3d(p.x, p.y, 0); };
        // Vertex order counts, since the comparison goes index by index. Glyphs 6 to 10 are
        // expected at height 0 and the rest at the grip's height of 5. Glyphs 3 and 7 to 10 are
        // written in fixed coordinates, so they must come out the same for both directions.
        const std::vector<Case> cases = {
            {0, {P + (U + N) * e, P + (N - U) * e, P - (U + N) * e, P + (U - N) * e}},
            {2, {P + U * 1.4 * s, P + N * 1.4 * s, P - U * 1.4 * s, P - N * 1.4 * s}},
            {3,
             {ZcGePoint3d(10 - 2.6, 20 - 2.6, 5), ZcGePoint3d(10, 22.6, 5),
              ZcGePoint3d(12.6, 17.4, 5)}},
            {4, {B + N * e, B + U * 2.6 * e, B - N * e}},
            {5, {P + N * s, P + U * 2.6 * s, P - N * s, P - U * 2.6 * s}},
            {6, {flat(P + N * 2 * s), flat(P + U * s), flat(P - N * 2 * s), flat(P - U * s)}},
            {7,
             {ZcGePoint3d(10 - g, 20 - g, 0), ZcGePoint3d(10 - g, 20 + g, 0),
              ZcGePoint3d(10 + g, 20 + g, 0)}},
            {8,
             {ZcGePoint3d(10 - g, 20 + g, 0), ZcGePoint3d(10 - g, 20 - g, 0),
              ZcGePoint3d(10 + g, 20 - g, 0)}},
            {9,
             {ZcGePoint3d(10 - g, 20 + g, 0), ZcGePoint3d(10 + g, 20 + g, 0),
              ZcGePoint3d(10 + g, 20 - g, 0)}},
            {10,
             {ZcGePoint3d(10 + g, 20 + g, 0), ZcGePoint3d(10 + g, 20 - g, 0),
              ZcGePoint3d(10 - g, 20 - g, 0)}},
            {11,
             {P - U * e + N * 0.5 * e, P - U * e - N * 0.5 * e, P + U * e - N * 0.5 * e,
              P + U * e + N * 0.5 * e}},
        };
        for (const Case& c : cases) {
            const std::vector<ZcGePoint3d> v = tqobGripGlyphVertices(c.glyph, P, s, u);
            // The sizes must agree before the loop indexes the expected vertices.
            ASSERT_EQ(v.size(), c.expected.size()) << c.glyph;
            for (std::size_t i = 0; i < v.size(); ++i)
                EXPECT_LE(v[i].distanceTo(c.expected[i]), 1e-12)
                    << "glyph " << c.glyph << " vertex " << i;
        }
    }
    // Glyph 3 does not turn with the direction.
    EXPECT_EQ(tqobGripGlyphVertices(3, P, s, ZcGeVector2d(1, 0)),
              tqobGripGlyphVertices(3, P, s, ZcGeVector2d(0, 1)));
}

TEST(GripGlyphs, Glyph12SetsTraitsOnly) {
    tqheadless::RecordingWorldDraw wd;
    ZcDbGripData grip;
    grip.setGripPoint(ZcGePoint3d(1, 2, 0));
    // Glyph 12 reports success without drawing, and the fill type it sets stays on the recorder.
    // The same recorder then serves glyph 2, whose counts are exact because nothing was recorded
    // before it.
    EXPECT_TRUE(tqobGripWorldDraw(12, &grip, &wd, ZcDbObjectId(), ZcDbGripOperations::kWarmGrip,
                                  nullptr, 1.0, ZcGeVector2d(1, 0)));
    EXPECT_TRUE(wd.primitives().empty());
    EXPECT_EQ(wd.traits().current().fillType, kZcGiFillAlways);
    EXPECT_TRUE(tqobGripWorldDraw(2, &grip, &wd, ZcDbObjectId(), ZcDbGripOperations::kHotGrip,
                                  nullptr, 1.0, ZcGeVector2d(1, 0)));
    // A filled shell and its four edges in colour 250.
    EXPECT_EQ(wd.count(tqheadless::RecordedPrimitive::Kind::kShell), 1u);
    const auto edges = wd.ofKind(tqheadless::RecordedPrimitive::Kind::kPolyline);
    ASSERT_EQ(edges.size(), 4u);
    // The fourth edge closes the outline, so its second point is the first vertex again: 1 + 1.4 *
    // 1.0 = 2.4 along the direction.
    EXPECT_EQ(edges[3].points[1], ZcGePoint3d(2.4, 2, 0));
}

TEST_F(Functions, MTextIsOneEntityInTheRecorderAndOneTextARunElsewhere) {
    ZcDbMText mtext;
    mtext.setDatabaseDefaults(db());
    mtext.setTextStyle(db()->textstyle());
    // The braces limit colour 1 to the first word, and each \P starts a new paragraph. The doubled
    // \P leaves an empty line, which must not produce a text of its own.
    mtext.setContents(L"{\\C1;Угол} 1\\P\\PКМ 2+40\\PR = 600");
    mtext.setTextHeight(2.0);
    mtext.setLocation(ZcGePoint3d(10, 20, 0));
    mtext.setDirection(ZcGeVector3d(0, 1, 0));

    TqGiWorldDraw recorder;
    tqobDrawMText(&recorder, &mtext);
    ZcDbVoidPtrArray captured;
    recorder.entityArray(captured);
    ASSERT_EQ(captured.length(), 1);
    // The captured entity is the caller's to delete. It has to be a copy, since mtext itself lives
    // on the stack.
    std::unique_ptr<ZcDbEntity> whole(static_cast<ZcDbEntity*>(captured[0]));
    auto* copy = ZcDbMText::cast(whole.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->contents(), mtext.contents());

    tqheadless::RecordingWorldDraw other;
    tqobDrawMText(&other, &mtext);
    const auto texts = other.ofKind(tqheadless::RecordedPrimitive::Kind::kText);
    // A text a run: the red word is one of its own, the rest of its line
    // another.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(other.primitives().size(), 4u);
    // The blank after the closing brace belongs to the second run, hence the leading space in "
    // 1".
    EXPECT_EQ(other.texts(), (std::vector<std::wstring>{L"Угол", L" 1", L"КМ 2+40", L"R = 600"}));
    EXPECT_EQ(texts[0].traits.colorIndex, 1);
    EXPECT_NE(texts[1].traits.colorIndex, 1);
    // Each run where the multiline text puts it, along its direction.
    ZcDbVoidPtrArray pieces;
    // Exploding the same text gives independent reference positions, in the same order as the
    // runs. The pieces are raw pointers, and each is taken over by a unique_ptr in the loop.
    ASSERT_EQ(mtext.explode(pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 4);
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<ZcDbText> t(static_cast<ZcDbText*>(pieces[i]));
        // A recorded text keeps its insertion point in the center field.
        EXPECT_TRUE(texts[i].center.isEqualTo(t->position()));
        EXPECT_TRUE(texts[i].direction.isEqualTo(ZcGeVector3d::kYAxis));
        EXPECT_DOUBLE_EQ(texts[i].height, 2.0);
    }
}

TEST_F(Functions, MTextWithoutLinesOrStyleDrawsNothingElsewhere) {
    tqheadless::RecordingWorldDraw other;
    // This text has a style but no contents, and the next one has contents but no style; either
    // lack is enough to draw nothing.
    ZcDbMText empty;
    empty.setTextStyle(db()->textstyle());
    tqobDrawMText(&other, &empty);
    // Without a style record there is no style to draw the lines in.
    ZcDbMText unstyled;
    unstyled.setContents(L"A\\PB");
    tqobDrawMText(&other, &unstyled);
    EXPECT_TRUE(other.primitives().empty());
    // Either argument may be null; these calls only have to return.
    tqobDrawMText(&other, nullptr);
    tqobDrawMText(nullptr, &unstyled);
}

}  // namespace
