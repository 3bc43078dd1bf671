/*
 * Round-trips whole drawings through writeDrawing and readDrawing in memory and checks both the
 * bytes and the objects that come back. A source database is filled and written, a second database
 * built with false reads those bytes, and writing that one again has to give the same bytes. Equal
 * bytes alone would not show something that both writes leave out, so two of the tests also look
 * into the loaded objects, matching them to the originals by handle. The last test writes into a
 * vector that already holds data and compares it with a write into an empty one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db_testobjects.h"
#include "support/drawingtesting.h"
#include "zrx/db.h"

namespace {

TEST(DbBuiltInFile, EveryBuiltInEntitySavesLoadsAndSavesAgainToIdenticalBytes) {
    ZcDbDatabase db;
    // The name has to be registered before the entity further down takes extended data under it;
    // setXData refuses an unknown application.
    zcdbRegApp(&db, L"TQAPP");
    tqtest::addToModelSpace(&db, new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 5, 0)));
    tqtest::addToModelSpace(&db, new ZcDbArc(ZcGePoint3d(1, 2, 0), 3.0, 0.25, 2.5));
    tqtest::addToModelSpace(&db, new ZcDbCircle(ZcGePoint3d(4, 4, 0), ZcGeVector3d(0, 0, 1), 1.5));
    tqtest::addToModelSpace(&db, new ZcDbEllipse(ZcGePoint3d(0, 0, 0), ZcGeVector3d(0, 0, 1),
                                                 ZcGeVector3d(4, 0, 0), 0.5));
    ZcGePoint3dArray fit;
    fit.append(ZcGePoint3d(0, 0, 0));
    fit.append(ZcGePoint3d(2, 1, 0));
    fit.append(ZcGePoint3d(4, 0, 0));
    fit.append(ZcGePoint3d(6, 2, 0));
    tqtest::addToModelSpace(&db, new ZcDbSpline(fit));
    auto* lw = new ZcDbPolyline();
    lw->addVertexAt(0, ZcGePoint2d(0, 0));
    // The bulge of 0.5 makes the segment from (5, 0) to (5, 5) an arc of 4 * atan(0.5), about 106
    // degrees, so the file carries a curved segment beside a straight one.
    lw->addVertexAt(1, ZcGePoint2d(5, 0), 0.5);
    lw->addVertexAt(2, ZcGePoint2d(5, 5));
    tqtest::addToModelSpace(&db, lw);
    auto* p2 = new ZcDb2dPolyline();
    // This polyline enters the drawing empty and is opened again by id to get its vertices, so
    // each vertex is appended to a polyline that is already in the database and has to be closed
    // by itself.
    ZcDbObjectId p2Id = tqtest::addToModelSpace(&db, p2);
    {
        ZcDbObjectPointer<ZcDb2dPolyline> poly(p2Id, ZcDb::kForWrite);
        for (int i = 0; i < 3; ++i) {
            auto* v = new ZcDb2dVertex(ZcGePoint3d(i, i * i, 0));
            poly->appendVertex(v);
            v->close();
        }
    }
    ZcGePoint3dArray pts3;
    pts3.append(ZcGePoint3d(0, 0, 1));
    pts3.append(ZcGePoint3d(3, 0, 2));
    pts3.append(ZcGePoint3d(3, 3, 4));
    tqtest::addToModelSpace(&db, new ZcDb3dPolyline(ZcDb::k3dSimplePoly, pts3));
    tqtest::addToModelSpace(&db, new ZcDbPoint(ZcGePoint3d(7, 7, 7)));
    auto* xl = new ZcDbXline();
    xl->setBasePoint(ZcGePoint3d(1, 1, 0));
    xl->setUnitDir(ZcGeVector3d(1, 0, 0));
    tqtest::addToModelSpace(&db, xl);
    auto* ray = new ZcDbRay();
    ray->setBasePoint(ZcGePoint3d(2, 2, 0));
    ray->setUnitDir(ZcGeVector3d(0, 1, 0));
    tqtest::addToModelSpace(&db, ray);
    auto* face = new ZcDbFace();
    // i % 2 lifts every second corner: (0, 0), (1, 1), (2, 0), (3, 1). No two corners are alike.
    for (int i = 0; i < 4; ++i) face->setVertexAt(i, ZcGePoint3d(i, i % 2, 0));
    tqtest::addToModelSpace(&db, face);
    // Custom classes, a dictionary and an entity with extended data.
    auto* custom = new TqTestEntity();
    custom->setRadius(9.0);
    ZcDbObjectId customId = tqtest::addToModelSpace(&db, custom);
    {
        ZcDbObjectPointer<TqTestEntity> c(customId, ZcDb::kForWrite);
        // The list is made of pairs of type and value and ends at the 0: 1001 names the
        // application, 1000 is a string under it. The string is outside ASCII, so the text
        // encoding is put to use too.
        resbuf* xd = zcutBuildList(1001, L"TQAPP", 1000, L"данные", 0);
        c->setXData(xd);
        // The chain is still the caller's after setXData and is released here.
        zcutRelRb(xd);
        c->createExtensionDictionary();
    }
    {
        ZcDbObjectPointer<ZcDbDictionary> nod(db.namedObjectsDictionaryId(), ZcDb::kForWrite);
        auto* rec = new TqTestRecord();
        ZcDbObjectId recId;
        nod->setAt(L"VELMORA", rec, recId);
        // Gives the file a reference from a record under the named objects dictionary to an entity
        // in model space.
        rec->setLink(customId);
        rec->close();
    }

    std::vector<std::uint8_t> first, second;
    ASSERT_EQ(db.writeDrawing(first), Zcad::eOk);
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(first), Zcad::eOk) << loaded.lastFileError();
    // Writing what was loaded turns a value lost or altered on reading into a difference of bytes,
    // without a check for each field.
    ASSERT_EQ(loaded.writeDrawing(second), Zcad::eOk);
    EXPECT_EQ(first, second);

    // What came back is what went in, class by class.
    ZcDbObjectPointer<ZcDbBlockTableRecord> a(db.modelSpaceId(), ZcDb::kForRead);
    ZcDbObjectPointer<ZcDbBlockTableRecord> b(loaded.modelSpaceId(), ZcDb::kForRead);
    std::vector<ZcDbObjectId> before = a->entityIds(), after = b->entityIds();
    // The loop below indexes both lists with one counter, so unequal sizes have to stop the test
    // here.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].objectClass(), after[i].objectClass()) << i;
        // Handles are compared, not ids: the ids belong to two different databases, while the
        // handle is what the file keeps.
        EXPECT_EQ(before[i].handle(), after[i].handle()) << i;
    }
    ZcDbObjectId lineId;
    // before[0] is the line, the first entity added above. Its handle finds the counterpart in the
    // loaded database; false asks for no new id if there is none.
    ASSERT_EQ(loaded.getZcDbObjectId(lineId, false, before[0].handle()), Zcad::eOk);
    ZcDbObjectPointer<ZcDbLine> line(lineId, ZcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Zcad::eOk);
    EXPECT_TRUE(line->endPoint().isEqualTo(ZcGePoint3d(10, 5, 0)));
}

// What a 3D polyline's vertices read back as: position, type and colour.
struct FiledVertex {
    ZcGePoint3d position;
    ZcDb::Vertex3dType type;
    int color;
    // Lets whole vectors of vertices be compared at once, which checks their number and order as
    // well.
    bool operator==(const FiledVertex& o) const {
        return position == o.position && type == o.type && color == o.color;
    }
};

// Walks the polyline with its vertex iterator and copies out what the test compares. A failed open
// gives an empty list, which cannot equal an expected list, since those hold at least three
// vertices.
std::vector<FiledVertex> filedVertices(ZcDbDatabase& db, ZcDbObjectId id) {
    std::vector<FiledVertex> out;
    ZcDbObjectPointer<ZcDb3dPolyline> pl(id, ZcDb::kForRead);
    if (pl.openStatus() != Zcad::eOk) return out;
    // The caller owns the iterator. It is declared after pl and so is destroyed before the
    // polyline closes.
    std::unique_ptr<ZcDbObjectIterator> it(pl->vertexIterator());
    for (it->start(); !it->done(); it->step()) {
        auto* v = ZcDb3dPolylineVertex::cast(it->entity());
        if (v) out.push_back({v->position(), v->vertexType(), v->colorIndex()});
    }
    return out;
}

TEST(DbBuiltInFile, ThreeDPolylinesReadBackVertexByVertex) {
    // Many plain polylines (read by the short way once one plain vertex was
    // read), among them ones whose vertices are not all plain: a coloured
    // vertex, a control vertex, and a plain vertex after a coloured one.
    ZcDbDatabase db;
    std::vector<ZcDbObjectId> ids;
    std::vector<std::vector<FiledVertex>> expected;
    for (int k = 0; k < 40; ++k) {
        std::vector<FiledVertex> want;
        auto* pl = new ZcDb3dPolyline();
        // The count runs from 3 to 6 with k % 4, so vertices 1 and 2, which are altered below,
        // exist in every polyline.
        for (int i = 0; i < 3 + k % 4; ++i) {
            // The steps are halves, quarters and eighths, which a double holds exactly. For k = 7
            // and i = 2 the point is (8, -0.25, 107.25).
            const ZcGePoint3d p(k + 0.5 * i, k * 0.25 - i, 100.0 + k + i / 8.0);
            auto* v = new ZcDb3dPolylineVertex(p);
            ZcDb::Vertex3dType type = ZcDb::k3dSimpleVertex;
            int color = v->colorIndex();
            // Polylines 3, 13, 23 and 33 get a coloured second vertex. The assignment inside the
            // call keeps the expected value in step with the one set.
            if (k % 10 == 3 && i == 1) v->setColorIndex(color = 3);
            // Polylines 7, 17, 27 and 37 get a control vertex in third place, with plain vertices
            // before it.
            if (k % 10 == 7 && i == 2) v->setVertexType(type = ZcDb::k3dControlVertex);
            // The vertices are not closed here as those of the 2D polyline were: this polyline
            // joins the database only after the loop.
            pl->appendVertex(v);
            want.push_back({p, type, color});
        }
        ids.push_back(tqtest::addToModelSpace(&db, pl));
        expected.push_back(want);
    }
    std::vector<std::uint8_t> first, again;
    ASSERT_EQ(db.writeDrawing(first), Zcad::eOk);
    // Twice: the second reading finds what the first learnt of plain vertices.
    for (int round = 0; round < 2; ++round) {
        ZcDbDatabase loaded(false);
        ASSERT_EQ(loaded.readDrawing(first), Zcad::eOk) << loaded.lastFileError();
        for (std::size_t k = 0; k < ids.size(); ++k) {
            ZcDbObjectId id;
            ASSERT_EQ(loaded.getZcDbObjectId(id, false, ids[k].handle()), Zcad::eOk);
            EXPECT_EQ(filedVertices(loaded, id), expected[k]) << "polyline " << k;
        }
        ASSERT_EQ(loaded.writeDrawing(again), Zcad::eOk);
        EXPECT_EQ(again, first) << "round " << round;
    }
}

TEST(DbBuiltInFile, WritingAgainIntoTheSameBytesGivesTheSameDrawing) {
    // The writer reuses the memory of the copy it replaces: the result is the
    // same as into fresh memory, whatever the vector held before.
    ZcDbDatabase small, large;
    // The 20000 lines make the two drawings differ widely in size; the check against 1 MiB below
    // keeps this so.
    for (int i = 0; i < 20000; ++i)
        tqtest::addToModelSpace(&large, new ZcDbLine(ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0)));
    std::vector<std::uint8_t> freshSmall, freshLarge;
    ASSERT_EQ(small.writeDrawing(freshSmall), Zcad::eOk);
    ASSERT_EQ(large.writeDrawing(freshLarge), Zcad::eOk);
    ASSERT_GT(freshLarge.size(), std::size_t(1) << 20);
    // Starts as 3 MiB of a non-zero filler, so leftover bytes in the result would show as a
    // difference.
    std::vector<std::uint8_t> reused(3 << 20, 0xAB);
    // The order covers a write over filler, a small drawing over a large one, a large over a
    // small, the same one over itself, and a shrink once more.
    for (ZcDbDatabase* db : {&large, &small, &large, &large, &small}) {
        ASSERT_EQ(db->writeDrawing(reused), Zcad::eOk);
        EXPECT_EQ(reused, db == &large ? freshLarge : freshSmall);
        ZcDbDatabase loaded(false);
        EXPECT_EQ(loaded.readDrawing(reused), Zcad::eOk) << loaded.lastFileError();
    }
}

}  // namespace
