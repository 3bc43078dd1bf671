#include <gtest/gtest.h>

#include "db_testobjects.h"
#include "zrx/db.h"

namespace {

struct DbOpen : ::testing::Test {
    ZcDbDatabase db;
    ZcDbObjectId recordId;
    void SetUp() override {
        zrx::clearAbortLog();
        auto* rec = new TqTestRecord();
        ASSERT_EQ(db.addZcDbObject(recordId, rec), Zcad::eOk);
        rec->setValue(5);
        ASSERT_EQ(rec->close(), Zcad::eOk);
    }
};

TEST_F(DbOpen, ManyReadersAtOnce) {
    ZcDbObject *a = nullptr, *b = nullptr;
    ASSERT_EQ(zcdbOpenObject(a, recordId, ZcDb::kForRead), Zcad::eOk);
    ASSERT_EQ(zcdbOpenObject(b, recordId, ZcDb::kForRead), Zcad::eOk);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->close(), Zcad::eOk);
    EXPECT_TRUE(b->isReadEnabled());
    EXPECT_EQ(b->close(), Zcad::eOk);
    EXPECT_FALSE(b->isReadEnabled());
}

// The open-mode table: what a second open answers while the object is open one way.
TEST_F(DbOpen, SecondOpenFollowsTheModeRules) {
    struct Case {
        ZcDb::OpenMode first, second;
        Zcad::ErrorStatus expected;
    } cases[] = {
        {ZcDb::kForRead, ZcDb::kForRead, Zcad::eOk},
        {ZcDb::kForRead, ZcDb::kForWrite, Zcad::eWasOpenForRead},
        {ZcDb::kForWrite, ZcDb::kForRead, Zcad::eWasOpenForWrite},
        {ZcDb::kForWrite, ZcDb::kForWrite, Zcad::eWasOpenForWrite},
        {ZcDb::kForWrite, ZcDb::kForNotify, Zcad::eOk},
        {ZcDb::kForNotify, ZcDb::kForRead, Zcad::eOk},
        {ZcDb::kForNotify, ZcDb::kForWrite, Zcad::eWasOpenForNotify},
        {ZcDb::kForNotify, ZcDb::kForNotify, Zcad::eWasOpenForNotify},
    };
    for (const Case& c : cases) {
        ZcDbObject *first = nullptr, *second = nullptr;
        ASSERT_EQ(zcdbOpenObject(first, recordId, c.first), Zcad::eOk);
        Zcad::ErrorStatus es = zcdbOpenObject(second, recordId, c.second);
        EXPECT_EQ(es, c.expected) << c.first << " then " << c.second;
        if (es == Zcad::eOk)
            second->close();
        else
            EXPECT_EQ(second, nullptr);
        first->close();
        EXPECT_FALSE(first->isReadEnabled()) << "every open closed again";
    }
    EXPECT_EQ(int(Zcad::eWasOpenForWrite), 83);
    EXPECT_EQ(int(Zcad::eWasOpenForNotify), 86);
}

TEST_F(DbOpen, ErasedObjectOpensOnlyWhenAsked) {
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    ASSERT_EQ(rec->erase(), Zcad::eOk);
    rec->close();
    EXPECT_TRUE(recordId.isErased());
    EXPECT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eWasErased);
    EXPECT_EQ(int(Zcad::eWasErased), 80);
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead, true), Zcad::eOk);
    EXPECT_TRUE(rec->isErased());
    rec->close();
}

TEST_F(DbOpen, IdsThatNameNothingFailWithAStatus) {
    ZcDbObject* obj = nullptr;
    EXPECT_EQ(zcdbOpenObject(obj, ZcDbObjectId(), ZcDb::kForRead), Zcad::eNullObjectId);
    ZcDbObjectId made;
    made.setFromOldId(0x7fff00001234);
    EXPECT_FALSE(made.isNull());
    EXPECT_FALSE(made.isValid());
    EXPECT_NE(zcdbOpenObject(obj, made, ZcDb::kForRead), Zcad::eOk);
    EXPECT_EQ(obj, nullptr);
    ZcDbObjectId stale;
    {
        ZcDbDatabase gone;
        stale = gone.modelSpaceId();
        EXPECT_TRUE(stale.isValid());
    }
    EXPECT_FALSE(stale.isValid());
    EXPECT_NE(zcdbOpenObject(obj, stale, ZcDb::kForRead), Zcad::eOk);
}

TEST_F(DbOpen, IdRoundTripsThroughItsRawValueAndOrders) {
    ZcDbObjectId copy;
    copy.setFromOldId(recordId.asOldId());
    EXPECT_EQ(copy, recordId);
    EXPECT_TRUE(copy.isValid());
    EXPECT_FALSE(recordId.handle().isNull());
    EXPECT_LT(db.blockTableId(), recordId);  // ids order by database, then slot
    ZcDbHardPointerId hard = recordId;
    ZcDbSoftOwnershipId soft = recordId;
    EXPECT_EQ(hard, soft);
}

TEST_F(DbOpen, UpgradeAndDowngrade) {
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eOk);
    EXPECT_FALSE(rec->isWriteEnabled());
    ASSERT_EQ(rec->upgradeOpen(), Zcad::eOk);
    EXPECT_TRUE(rec->isWriteEnabled());
    rec->setValue(9);
    ASSERT_EQ(rec->downgradeOpen(), Zcad::eOk);
    EXPECT_FALSE(rec->isWriteEnabled());
    EXPECT_EQ(rec->value(), 9);
    TqTestRecord* other = nullptr;
    ASSERT_EQ(zcdbOpenObject(other, recordId, ZcDb::kForRead), Zcad::eOk);
    EXPECT_EQ(rec->upgradeOpen(), Zcad::eHadMultipleReaders);
    other->close();
    rec->close();
}

// However an open comes to write (opened so, upgraded from read or from
// notify) the object hears it as an open for write, and its refusal keeps
// the open as it was.
TEST_F(DbOpen, AnOpenSwitchedToWriteIsHeardAsAnOpenForWrite) {
    const struct {
        const char* how;
        ZcDb::OpenMode first;
        Zcad::ErrorStatus (*toWrite)(TqTestRecord* rec);
    } ways[] = {
        {"opened for write", ZcDb::kForWrite, [](TqTestRecord*) { return Zcad::eOk; }},
        {"upgraded from read", ZcDb::kForRead,
         [](TqTestRecord* rec) { return rec->upgradeOpen(); }},
        {"upgraded from notify", ZcDb::kForNotify,
         [](TqTestRecord* rec) {
             bool wasWritable = true;
             const Zcad::ErrorStatus es = rec->upgradeFromNotify(wasWritable);
             EXPECT_FALSE(wasWritable);
             return es;
         }},
    };
    for (const auto& way : ways)
        for (const bool refused : {false, true}) {
            SCOPED_TRACE(testing::Message() << way.how << (refused ? ", refused" : ""));
            TqTestRecord* rec = nullptr;
            {
                ZcDbObject* plain = nullptr;
                ASSERT_EQ(zcdbOpenObject(plain, recordId, ZcDb::kForRead), Zcad::eOk);
                rec = TqTestRecord::cast(plain);
                ASSERT_NE(rec, nullptr);
                rec->opensHeard.clear();
                rec->writeOpenAnswer = refused ? Zcad::eInvalidInput : Zcad::eOk;
                rec->close();
            }
            TqTestRecord* opened = nullptr;
            const Zcad::ErrorStatus first = zcdbOpenObject(opened, recordId, way.first);
            if (refused && way.first == ZcDb::kForWrite) {
                EXPECT_EQ(first, Zcad::eInvalidInput);
                EXPECT_EQ(opened, nullptr);
            } else {
                ASSERT_EQ(first, Zcad::eOk);
                EXPECT_EQ(way.toWrite(opened), refused ? Zcad::eInvalidInput : Zcad::eOk);
                EXPECT_EQ(opened->isWriteEnabled(), !refused);
                EXPECT_EQ(opened->isNotifyEnabled() && !opened->isWriteEnabled(),
                          refused && way.first == ZcDb::kForNotify)
                    << "a refused upgrade keeps the notify open";
                opened->close();
            }
            const std::vector<ZcDb::OpenMode> heard =
                way.first == ZcDb::kForWrite
                    ? std::vector<ZcDb::OpenMode>{ZcDb::kForWrite}
                    : std::vector<ZcDb::OpenMode>{way.first, ZcDb::kForWrite};
            EXPECT_EQ(rec->opensHeard, heard);
            TqTestRecord* again = nullptr;
            rec->writeOpenAnswer = Zcad::eOk;
            ASSERT_EQ(zcdbOpenObject(again, recordId, ZcDb::kForWrite), Zcad::eOk)
                << "every open closed again";
            again->close();
        }
}

TEST_F(DbOpen, TypedOpenOfAnotherClassIsRefusedAndClosed) {
    ZcDbEntity* ent = nullptr;
    EXPECT_EQ(zcdbOpenZcDbEntity(ent, recordId, ZcDb::kForRead), Zcad::eNotAnEntity);
    ZcDbDictionary* dict = nullptr;
    EXPECT_EQ(zcdbOpenObject(dict, recordId, ZcDb::kForWrite), Zcad::eNotThatKindOfClass);
    TqTestRecord* rec = nullptr;
    EXPECT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk)
        << "the refused opens were closed";
    rec->close();
}

TEST_F(DbOpen, WriteAssertionOnAReadOpenAborts) {
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eOk);
    rec->setValue(3);
    ASSERT_FALSE(zrx::abortLog().empty());
    EXPECT_NE(zrx::abortLog().back().find(L"eNotOpenForWrite"), std::wstring::npos)
        << zrx::abortLog().back();
    rec->close();
}

TEST_F(DbOpen, ScopedPointerClosesOnEveryPath) {
    {
        ZcDbObjectPointer<TqTestRecord> p(recordId, ZcDb::kForWrite);
        ASSERT_EQ(p.openStatus(), Zcad::eOk);
        p->setValue(11);
        ZcDbObjectPointer<TqTestRecord> q(recordId, ZcDb::kForRead);
        EXPECT_EQ(q.openStatus(), Zcad::eWasOpenForWrite);
    }
    ZcDbObjectPointer<TqTestRecord> r(recordId, ZcDb::kForWrite);
    ASSERT_EQ(r.openStatus(), Zcad::eOk);
    EXPECT_EQ(r->value(), 11);
    ZcDbObjectPointer<ZcDbDictionary> wrong(recordId, ZcDb::kForRead);
    EXPECT_EQ(wrong.openStatus(), Zcad::eWasOpenForWrite);
}

}  // namespace
