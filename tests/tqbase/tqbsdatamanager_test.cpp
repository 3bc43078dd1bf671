// The per-drawing data of a module: a side database that is deleted while
// its document stays must not hand its data to the next database made at
// its address (the host reuses freed memory).
#include <gtest/gtest.h>

#include <new>

#include "tqbase/tqbsdatamanager.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdatabase.h"

namespace {

struct Kept {
    explicit Kept(ZcDbDatabase* db) : db(db) {}
    ZcDbDatabase* db;
    double scale = 1.0;
};

struct DrawingData : ::testing::Test {
    ZcApDocument* doc = nullptr;
    void SetUp() override { ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk); }
    void TearDown() override { zcDocManager->closeAll(); }
};

TEST_F(DrawingData, ADatabaseMadeWhereADeletedOneWasStartsWithItsOwnData) {
    TqBsDataManager<Kept> manager;
    alignas(ZcDbDatabase) unsigned char room[sizeof(ZcDbDatabase)];
    auto* first = new (room) ZcDbDatabase(false, true);
    Kept* kept = manager.dataForDatabase(first);
    ASSERT_NE(kept, nullptr);
    kept->scale = 2.0;
    EXPECT_EQ(manager.dataForDatabase(first), kept) << "the same object while it lives";
    const int tracked = manager.count();
    first->~ZcDbDatabase();

    auto* second = new (room) ZcDbDatabase(false, true);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(manager.dbData(second), nullptr) << "the deleted database's data is not found";
    Kept* fresh = manager.dataForDatabase(second);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->scale, 1.0);
    EXPECT_EQ(fresh->db, second);
    EXPECT_EQ(manager.count(), tracked) << "the stale entry gave way to the new one";
    second->~ZcDbDatabase();
}

}  // namespace
