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
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbhostapplicationservices.h"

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

// A reactor of a drawing that asks for the drawing's data as the drawing
// says goodbye, by pointer or as the working drawing, and leaves a mark in
// what it is given.
struct AskingAtGoodbye : ZcDbDatabaseReactor {
    AskingAtGoodbye(TqBsDataManager<Kept>& manager, bool asWorking)
        : manager(manager), asWorking(asWorking) {}
    void goodbye(const ZcDbDatabase* db) override {
        if (asWorking) ASSERT_EQ(zcdbHostApplicationServices()->workingDatabase(), db);
        answered = manager.dataForDatabase(asWorking ? nullptr : const_cast<ZcDbDatabase*>(db));
        ASSERT_NE(answered, nullptr);
        EXPECT_EQ(answered->db, db);
        answered->scale = 3.0;
    }
    TqBsDataManager<Kept>& manager;
    bool asWorking;
    Kept* answered = nullptr;
};

// How a reactor comes to ask for a dying drawing's data: the drawing
// tracked, the reactor added after the manager's watch (so it hears the
// goodbye after the manager has let the drawing go), or the drawing never
// asked for before; by pointer or as the working drawing.
struct AskedAtGoodbye {
    const char* how;
    bool trackedBefore;
    bool asWorking;
};
constexpr AskedAtGoodbye kAskedAtGoodbye[] = {
    {"tracked, asked by pointer", true, false},
    {"tracked, asked as the working drawing", true, true},
    {"not tracked, asked by pointer", false, false},
    {"not tracked, asked as the working drawing", false, true},
};

// A side database asked for as it goes keeps no entry: the next database
// made at its address starts without data, not with the mark left in the
// dead one's.
TEST_F(DrawingData, ADatabaseAskedForAsItGoesLeavesNoDataBehind) {
    for (const AskedAtGoodbye& c : kAskedAtGoodbye) {
        SCOPED_TRACE(c.how);
        TqBsDataManager<Kept> manager;
        ZcDbDatabase* const working = zcdbHostApplicationServices()->workingDatabase();
        const int alive = Kept::alive;
        alignas(ZcDbDatabase) unsigned char room[sizeof(ZcDbDatabase)];
        auto* first = new (room) ZcDbDatabase(false, true);
        if (c.trackedBefore) ASSERT_NE(manager.dataForDatabase(first), nullptr);
        AskingAtGoodbye asking(manager, c.asWorking);
        first->addReactor(&asking);
        if (c.asWorking) zcdbHostApplicationServices()->setWorkingDatabase(first);
        first->~ZcDbDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(working);
        ASSERT_NE(asking.answered, nullptr) << "the reactor was given the drawing's data";
        EXPECT_EQ(manager.count(), 0);
        EXPECT_EQ(Kept::alive, alive) << "the dying drawing's data went with it";

        auto* second = new (room) ZcDbDatabase(false, true);
        ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
        EXPECT_EQ(manager.dbData(second), nullptr) << "the dead database's data is not found";
        Kept* fresh = manager.dataForDatabase(second);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->scale, 1.0) << "not the mark left in the dead one's data";
        second->~ZcDbDatabase();
        EXPECT_EQ(manager.count(), 0);
    }
}

// A document closed while a reactor of its drawing asks for the drawing's
// data (by pointer: the next document is the working one by then): no
// entry stays with the freed drawing, paired with the document that became
// current, for that document's close to reach.
TEST_F(DrawingData, ADocumentsDrawingAskedForAsItClosesLeavesNoEntry) {
    for (const AskedAtGoodbye& c : kAskedAtGoodbye) {
        if (c.asWorking) continue;
        SCOPED_TRACE(c.how);
        // Made before the manager, the document is tracked only when asked.
        ZcApDocument* closing = nullptr;
        ASSERT_EQ(zcDocManager->newDocument(closing), Zcad::eOk);
        ZcDbDatabase* const drawing = closing->database();
        ASSERT_NE(drawing, nullptr);
        TqBsDataManager<Kept> manager;
        ASSERT_NE(manager.docData(doc), nullptr);
        if (c.trackedBefore) ASSERT_NE(manager.docData(closing), nullptr);
        const int tracked = manager.count();
        ASSERT_EQ(tracked, c.trackedBefore ? 2 : 1);
        AskingAtGoodbye asking(manager, false);
        drawing->addReactor(&asking);
        ASSERT_EQ(zcDocManager->closeDocument(closing), Zcad::eOk);
        ASSERT_NE(asking.answered, nullptr) << "the reactor was given the drawing's data";
        ASSERT_EQ(manager.count(), 1) << "the first document's entry alone";
        EXPECT_EQ(manager.documentAt(0), doc);
        EXPECT_EQ(manager.databaseAt(0), doc->database());
        ASSERT_EQ(zcDocManager->curDocument(), doc);
    }
}

}  // namespace
