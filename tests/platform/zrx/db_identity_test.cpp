#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db_testobjects.h"
#include "zrx/db.h"

namespace {

struct DbIdentity : ::testing::Test {
    ZcDbDatabase db;
    ZcDbObjectId add(int value) {
        auto* rec = new TqTestRecord();
        rec->setValue(value);
        ZcDbObjectId id;
        db.addZcDbObject(id, rec);
        rec->close();
        return id;
    }
};

TEST_F(DbIdentity, HandOverPutsTheNewObjectInTheOldOnesPlace) {
    ZcDbObjectId id = add(1);
    ZcDbHandle handle = id.handle();
    TqTestRecord* old = nullptr;
    ASSERT_EQ(zcdbOpenObject(old, id, ZcDb::kForWrite), Zcad::eOk);
    auto* fresh = new TqTestRecord();
    fresh->setValue(2);
    ASSERT_EQ(old->handOverTo(fresh), Zcad::eOk);
    std::unique_ptr<TqTestRecord> gone(old);  // the caller owns what was handed over
    EXPECT_EQ(gone->database(), nullptr);
    EXPECT_EQ(fresh->objectId(), id);
    fresh->close();
    ZcDbObjectPointer<TqTestRecord> p(id, ZcDb::kForRead);
    EXPECT_EQ(p->value(), 2);
    EXPECT_EQ(id.handle(), handle);
}

TEST_F(DbIdentity, ObjectClassesFollowWhatTheSlotsHold) {
    auto holds = [&](ZcRxClass* cls) {
        const std::vector<ZcRxClass*> classes = db.objectClasses();
        return std::count(classes.begin(), classes.end(), cls);
    };
    // A fresh drawing holds its tables and records, none of the test kinds.
    EXPECT_EQ(holds(ZcDbBlockTableRecord::desc()), 1);
    EXPECT_EQ(holds(TqTestRecord::desc()), 0);
    ZcDbObjectId id = add(1);
    EXPECT_EQ(holds(TqTestRecord::desc()), 1);
    add(2);
    EXPECT_EQ(holds(TqTestRecord::desc()), 1) << "each class once";
    // An erased object keeps its slot (undo may bring it back).
    {
        ZcDbObjectPointer<TqTestRecord> p(id, ZcDb::kForWrite);
        ASSERT_EQ(p->erase(), Zcad::eOk);
    }
    EXPECT_EQ(holds(TqTestRecord::desc()), 1);
    // Handing both records over to objects of another class leaves none.
    for (ZcDbObjectId each : db.objectIds(true)) {
        if (each.objectClass() != TqTestRecord::desc()) continue;
        TqTestRecord* old = nullptr;
        ASSERT_EQ(zcdbOpenObject(old, each, ZcDb::kForWrite, true), Zcad::eOk);
        auto* other = new TqTestFuture();
        ASSERT_EQ(old->handOverTo(other), Zcad::eOk);
        delete old;
        other->close();
    }
    EXPECT_EQ(holds(TqTestRecord::desc()), 0);
    EXPECT_EQ(holds(TqTestFuture::desc()), 1);
    // A drawing read back holds the classes written.
    std::vector<std::uint8_t> bytes;
    ZcDbDatabase withRecord;
    auto* rec = new TqTestRecord();
    ZcDbObjectId recId;
    ASSERT_EQ(withRecord.addZcDbObject(recId, rec), Zcad::eOk);
    rec->close();
    ASSERT_EQ(withRecord.writeDrawing(bytes), Zcad::eOk);
    ZcDbDatabase read(false);
    ASSERT_EQ(read.readDrawing(bytes), Zcad::eOk);
    const std::vector<ZcRxClass*> classes = read.objectClasses();
    EXPECT_EQ(std::count(classes.begin(), classes.end(), TqTestRecord::desc()), 1);
    EXPECT_EQ(std::count(classes.begin(), classes.end(), TqTestFuture::desc()), 0);
}

TEST_F(DbIdentity, SwapIdWithExchangesIdsAndHandles) {
    ZcDbObjectId a = add(1), b = add(2);
    ZcDbHandle ha = a.handle(), hb = b.handle();
    TqTestRecord *pa = nullptr, *pb = nullptr;
    ASSERT_EQ(zcdbOpenObject(pa, a, ZcDb::kForWrite), Zcad::eOk);
    ASSERT_EQ(zcdbOpenObject(pb, b, ZcDb::kForWrite), Zcad::eOk);
    ASSERT_EQ(pa->swapIdWith(b), Zcad::eOk);
    EXPECT_EQ(pa->objectId(), b);
    EXPECT_EQ(pb->objectId(), a);
    pa->close();
    pb->close();
    ZcDbObjectPointer<TqTestRecord> atA(a, ZcDb::kForRead);
    EXPECT_EQ(atA->value(), 2) << "the id that named the first object now names the second";
    EXPECT_EQ(a.handle(), ha);
    EXPECT_EQ(b.handle(), hb);
}

TEST_F(DbIdentity, HandlesAreSixtyFourBitsAndPrintInHex) {
    ZcDbHandle h(0x1234ABCD5678ULL);
    EXPECT_EQ(h.text(), L"1234ABCD5678");
    EXPECT_EQ(ZcDbHandle(L"1234abcd5678"), h);
    EXPECT_TRUE(ZcDbHandle(L"XYZ").isNull());
    EXPECT_TRUE(ZcDbHandle(L"12345678901234567").isNull()) << "more than 64 bits";
    EXPECT_EQ(h.high(), 0x1234u);
    ZcDbObjectId id = add(3);
    ZcDbObjectId back;
    EXPECT_EQ(db.getZcDbObjectId(back, false, id.handle()), Zcad::eOk);
    EXPECT_EQ(back, id);
    EXPECT_NE(db.getZcDbObjectId(back, false, ZcDbHandle(0xFFFFFFFFFFULL)), Zcad::eOk);
}

TEST_F(DbIdentity, EntityNamesRoundTrip) {
    ads_name name;
    ASSERT_EQ(zcdbGetZdsName(name, db.layerZero()), RTNORM);
    ZcDbObjectId back;
    ASSERT_EQ(zcdbGetObjectId(back, name), RTNORM);
    EXPECT_EQ(back, db.layerZero());
}

TEST(DbWorking, ADestroyedDatabaseIsNoLongerTheWorkingOne) {
    {
        ZcDbDatabase db;
        zcdbHostApplicationServices()->setWorkingDatabase(&db);
        EXPECT_EQ(zcdbCurDwg(), &db);
    }
    EXPECT_EQ(zcdbCurDwg(), nullptr);
}

// A database reactor that logs its goodbye and then does what it is given.
struct GoodbyeStep : ZcDbDatabaseReactor {
    GoodbyeStep(const char* name, std::vector<std::string>& heard) : name(name), heard(heard) {}
    void goodbye(const ZcDbDatabase* db) override {
        heard.push_back(name);
        if (then) then(db);
    }
    const char* name;
    std::vector<std::string>& heard;
    std::function<void(const ZcDbDatabase*)> then;
};

// A reactor that starts watching a database as it says goodbye (added by
// another's goodbye, or added again after it let the database go) is told
// goodbye in its turn; one removed before its turn is not told.
TEST(DbGoodbye, AReactorAddedAsTheDatabaseGoesIsToldInItsTurn) {
    std::vector<std::string> heard;
    GoodbyeStep watch("watch", heard), asking("asking", heard), removed("removed", heard),
        late("late", heard);
    watch.then = [&](const ZcDbDatabase* db) { db->removeReactor(&watch); };
    asking.then = [&](const ZcDbDatabase* db) {
        db->addReactor(&watch);
        db->addReactor(&late);
        db->removeReactor(&removed);
    };
    {
        ZcDbDatabase db(false, true);
        db.addReactor(&watch);
        db.addReactor(&asking);
        db.addReactor(&removed);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"watch", "asking", "watch", "late"}));
}

// Reactors that come back while the database says goodbye before they
// could let it go again, by their own goodbye or by another's before their
// turn, are told once each. Each comes back at most kRounds times, so that
// a database that told them again each round ends and fails here rather
// than running on for ever.
TEST(DbGoodbye, AReactorThatComesBackAsItHearsGoodbyeIsToldOnce) {
    constexpr int kRounds = 8;
    using Db = const ZcDbDatabase*;
    using R = ZcDbDatabaseReactor*;
    struct Case {
        const char* name;
        // What the goodbye of "a" and of "b" do with the two reactors.
        std::function<void(Db, R, R)> a, b;
    };
    const auto again = [](Db db, R r) {
        db->removeReactor(r);
        db->addReactor(r);
    };
    const Case cases[] = {
        {"each lets go and adds itself again", [&](Db db, R a, R) { again(db, a); },
         [&](Db db, R, R b) { again(db, b); }},
        {"each adds itself again", [](Db db, R a, R) { db->addReactor(a); },
         [](Db db, R, R b) { db->addReactor(b); }},
        {"the first lets both go and adds them again",
         [&](Db db, R a, R b) {
             again(db, a);
             again(db, b);
         },
         [](Db, R, R) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        GoodbyeStep a("a", heard), b("b", heard);
        int rounds = 0;
        a.then = [&](const ZcDbDatabase* db) {
            if (++rounds <= kRounds) c.a(db, &a, &b);
        };
        b.then = [&](const ZcDbDatabase* db) {
            if (++rounds <= kRounds) c.b(db, &a, &b);
        };
        {
            ZcDbDatabase db(false, true);
            db.addReactor(&a);
            db.addReactor(&b);
        }
        EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    }
}

// Reactors in a ring, each letting the database go as it hears goodbye and
// adding the next one, are told once each, whether all watched the database
// or only the first did. Each brings the next back at most kRounds times, so
// that a database that told them round after round fails here rather than
// running on for ever.
TEST(DbGoodbye, ReactorsThatBringEachOtherBackAreToldOnceEach) {
    constexpr int kRounds = 50;
    struct Case {
        const char* name;
        int ring;      // reactors in the ring
        int watching;  // the first of them that watch the database before it goes
    };
    const Case cases[] = {
        {"two, both watching", 2, 2},
        {"two, the first watching", 2, 1},
        {"three, all watching", 3, 3},
        {"three, the first watching", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        const std::vector<std::string> names{"a", "b", "c"};
        std::deque<GoodbyeStep> ring;
        for (int i = 0; i < c.ring; ++i) ring.emplace_back(names[i].c_str(), heard);
        int rounds = 0;
        for (int i = 0; i < c.ring; ++i) {
            GoodbyeStep* self = &ring[i];
            GoodbyeStep* next = &ring[(i + 1) % c.ring];
            self->then = [self, next, &rounds](const ZcDbDatabase* db) {
                if (++rounds > kRounds) return;
                db->removeReactor(self);
                db->addReactor(next);
            };
        }
        {
            ZcDbDatabase db(false, true);
            for (int i = 0; i < c.watching; ++i) db.addReactor(&ring[i]);
        }
        EXPECT_LE(rounds, kRounds) << "told round after round";
        EXPECT_EQ(heard, std::vector<std::string>(names.begin(), names.begin() + c.ring));
    }
}

class CopyWatcher : public ZcDbObjectReactor {
public:
    int copies = 0;
    void copied(const ZcDbObject*, const ZcDbObject*) override { ++copies; }
};

TEST_F(DbIdentity, DeepCloneTellsTheSourcesReactors) {
    ZcDbObjectId id = add(5);
    CopyWatcher w;
    {
        ZcDbObjectPointer<TqTestRecord> p(id, ZcDb::kForRead);
        p->addReactor(&w);
    }
    ZcDbIdMapping map;
    ZcDbObjectIdArray ids{id};
    ASSERT_EQ(db.deepCloneObjects(ids, db.namedObjectsDictionaryId(), map), Zcad::eOk);
    EXPECT_EQ(w.copies, 1);
    ZcDbObjectPointer<TqTestRecord> p(id, ZcDb::kForRead);
    p->removeReactor(&w);
}

}  // namespace
