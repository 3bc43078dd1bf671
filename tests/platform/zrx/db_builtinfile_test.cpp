#include <gtest/gtest.h>

#include "db_testobjects.h"
#include "support/drawingtesting.h"
#include "zrx/db.h"

namespace {

TEST(DbBuiltInFile, EveryBuiltInEntitySavesLoadsAndSavesAgainToIdenticalBytes) {
    ZcDbDatabase db;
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
    lw->addVertexAt(1, ZcGePoint2d(5, 0), 0.5);
    lw->addVertexAt(2, ZcGePoint2d(5, 5));
    tqtest::addToModelSpace(&db, lw);
    auto* p2 = new ZcDb2dPolyline();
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
    for (int i = 0; i < 4; ++i) face->setVertexAt(i, ZcGePoint3d(i, i % 2, 0));
    tqtest::addToModelSpace(&db, face);
    // Custom classes, a dictionary and an entity with extended data.
    auto* custom = new TqTestEntity();
    custom->setRadius(9.0);
    ZcDbObjectId customId = tqtest::addToModelSpace(&db, custom);
    {
        ZcDbObjectPointer<TqTestEntity> c(customId, ZcDb::kForWrite);
        resbuf* xd = zcutBuildList(1001, L"TQAPP", 1000, L"данные", 0);
        c->setXData(xd);
        zcutRelRb(xd);
        c->createExtensionDictionary();
    }
    {
        ZcDbObjectPointer<ZcDbDictionary> nod(db.namedObjectsDictionaryId(), ZcDb::kForWrite);
        auto* rec = new TqTestRecord();
        ZcDbObjectId recId;
        nod->setAt(L"VELMORA", rec, recId);
        rec->setLink(customId);
        rec->close();
    }

    std::vector<std::uint8_t> first, second;
    ASSERT_EQ(db.writeDrawing(first), Zcad::eOk);
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(first), Zcad::eOk) << loaded.lastFileError();
    ASSERT_EQ(loaded.writeDrawing(second), Zcad::eOk);
    EXPECT_EQ(first, second);

    // What came back is what went in, class by class.
    ZcDbObjectPointer<ZcDbBlockTableRecord> a(db.modelSpaceId(), ZcDb::kForRead);
    ZcDbObjectPointer<ZcDbBlockTableRecord> b(loaded.modelSpaceId(), ZcDb::kForRead);
    std::vector<ZcDbObjectId> before = a->entityIds(), after = b->entityIds();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].objectClass(), after[i].objectClass()) << i;
        EXPECT_EQ(before[i].handle(), after[i].handle()) << i;
    }
    ZcDbObjectId lineId;
    ASSERT_EQ(loaded.getZcDbObjectId(lineId, false, before[0].handle()), Zcad::eOk);
    ZcDbObjectPointer<ZcDbLine> line(lineId, ZcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Zcad::eOk);
    EXPECT_TRUE(line->endPoint().isEqualTo(ZcGePoint3d(10, 5, 0)));
}

}  // namespace
