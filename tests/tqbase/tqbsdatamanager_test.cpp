// The per-drawing data of a module: a side database that is deleted while
// its document stays takes its data with it, and must not hand it to the
// next database made at its address (the host reuses freed memory).
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "tqbase/tqbsdatamanager.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdatabase.h"

namespace {

struct Kept {
    explicit Kept(ZcDbDatabase* db) : db(db) { ++alive; }
    ~Kept() { --alive; }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ZcDbDatabase* db;
    double scale = 1.0;
    static inline int alive = 0;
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

// Side databases deleted in turn, in and out of the order they were made
// in: each one's data goes with it, at once, and the rest stay as they were.
TEST_F(DrawingData, ADeletedSideDatabaseTakesItsDataWithIt) {
    TqBsDataManager<Kept> manager;
    Kept* own = manager.docData(doc);
    ASSERT_NE(own, nullptr);
    const int tracked = manager.count();
    const int alive = Kept::alive;
    std::vector<std::unique_ptr<ZcDbDatabase>> sides;
    for (int i = 0; i < 3; ++i) {
        sides.push_back(std::make_unique<ZcDbDatabase>(false, true));
        ASSERT_NE(manager.dataForDatabase(sides.back().get()), nullptr);
    }
    ASSERT_EQ(manager.count(), tracked + 3);
    for (const std::size_t gone : {1u, 2u, 0u}) {
        sides[gone].reset();
        int left = 0;
        for (const auto& side : sides) {
            if (!side) continue;
            ++left;
            ASSERT_NE(manager.dbData(side.get()), nullptr);
            EXPECT_EQ(manager.dbData(side.get())->db, side.get());
        }
        EXPECT_EQ(manager.count(), tracked + left);
        EXPECT_EQ(Kept::alive, alive + left) << "the deleted database's data is deleted";
        for (int i = 0; i < manager.count(); ++i) EXPECT_NE(manager.databaseAt(i), nullptr);
    }
    EXPECT_EQ(manager.docData(doc), own) << "the document's own data stays";
}

// A side database that outlives the manager is no longer watched by it.
TEST_F(DrawingData, ASideDatabaseOutlivesItsManager) {
    auto side = std::make_unique<ZcDbDatabase>(false, true);
    const int alive = Kept::alive;
    {
        TqBsDataManager<Kept> manager;
        ASSERT_NE(manager.dataForDatabase(side.get()), nullptr);
    }
    EXPECT_EQ(Kept::alive, alive);
    side.reset();
    EXPECT_EQ(Kept::alive, alive);
}

}  // namespace
