// The undo check: a change made in a write open that the open's records
// cannot take back is reported, naming the class and the command; one that
// a pre-image, a partial record, an entity's append record (the block's
// entry) or the object's being new in the group takes back is not, nor
// anything while recording is off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db_testobjects.h"
#include "zrx/db.h"
#include "zrx/db/zdbundocheck.h"

namespace {

struct DbUndoCheck : ::testing::Test {
    ZcDbDatabase db;
    ZcDbObjectId recordId, listId;
    std::vector<std::wstring> findings;
    zdbi::UndoCheck was = zdbi::undoCheck();
    void SetUp() override {
        auto* rec = new TqTestRecord();
        ASSERT_EQ(db.addZcDbObject(recordId, rec), Zcad::eOk);
        rec->close();
        auto* list = new TqTestList();
        ASSERT_EQ(db.addZcDbObject(listId, list), Zcad::eOk);
        list->close();
        db.clearUndoHistory();
        zdbi::setUndoCheck(zdbi::UndoCheck::kReport);
        zdbi::setUndoCheckSink([this](const std::wstring& f) { findings.push_back(f); });
    }
    void TearDown() override {
        zdbi::setUndoCheckSink({});
        zdbi::setUndoCheck(was);
    }
    TqTestRecord* record(ZcDb::OpenMode mode) {
        TqTestRecord* rec = nullptr;
        EXPECT_EQ(zcdbOpenObject(rec, recordId, mode), Zcad::eOk);
        return rec;
    }
};

struct Case {
    const char* what;
    std::function<void(DbUndoCheck&)> run;
    const wchar_t* finding;  // a part of the one finding; null when none
};

const Case kCases[] = {
    {"a change without asserting write",
     [](DbUndoCheck& t) {
         TqTestRecord* rec = t.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         rec->close();
     },
     L"TqTestRecord (handle "},
    {"a change asserting write",
     [](DbUndoCheck& t) {
         TqTestRecord* rec = t.record(ZcDb::kForWrite);
         rec->setValue(5);
         rec->close();
     },
     nullptr},
    {"a change before asserting write",
     [](DbUndoCheck& t) {
         TqTestRecord* rec = t.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         rec->setText(L"after");
         rec->close();
     },
     L"changed before it asserted write"},
    {"a value set to what it was, unasserted",
     [](DbUndoCheck& t) {
         TqTestRecord* rec = t.record(ZcDb::kForWrite);
         rec->setValueUnasserted(0);
         rec->close();
     },
     nullptr},
    {"an append recorded as a partial record",
     [](DbUndoCheck& t) {
         TqTestList* list = nullptr;
         ASSERT_EQ(zcdbOpenObject(list, t.listId, ZcDb::kForWrite), Zcad::eOk);
         list->append(7);
         list->close();
     },
     nullptr},
    {"an object new in the group, changed without asserting write in a later open",
     [](DbUndoCheck& t) {
         auto* rec = new TqTestRecord();
         ZcDbObjectId id;
         ASSERT_EQ(t.db.addZcDbObject(id, rec), Zcad::eOk);
         rec->close();
         ASSERT_EQ(zcdbOpenObject(rec, id, ZcDb::kForWrite), Zcad::eOk);
         rec->setValueUnasserted(5);
         rec->close();
     },
     nullptr},
    {"an entity appended to model space, whose append record takes the entry back",
     [](DbUndoCheck& t) {
         ZcDbBlockTableRecord* space = nullptr;
         ASSERT_EQ(zcdbOpenObject(space, t.db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
         auto* entity = new TqTestEntity();
         ZcDbObjectId id;
         ASSERT_EQ(space->appendZcDbEntity(id, entity), Zcad::eOk);
         entity->close();
         space->close();
     },
     nullptr},
    {"a change without asserting write, recording off",
     [](DbUndoCheck& t) {
         t.db.disableUndoRecording(true);
         TqTestRecord* rec = t.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         rec->close();
         t.db.disableUndoRecording(false);
     },
     nullptr},
    {"a change without asserting write in an open upgraded to write",
     [](DbUndoCheck& t) {
         TqTestRecord* rec = t.record(ZcDb::kForRead);
         ASSERT_EQ(rec->upgradeOpen(), Zcad::eOk);
         rec->setValueUnasserted(5);
         rec->close();
     },
     L"changed in a write open that recorded nothing"},
    {"a change without asserting write, then the open downgraded to read",
     [](DbUndoCheck& t) {
         TqTestRecord* rec = t.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         ASSERT_EQ(rec->downgradeOpen(), Zcad::eOk);
         rec->close();
     },
     L"changed in a write open that recorded nothing"},
    {"a change without asserting write in an open upgraded from notify",
     [](DbUndoCheck& t) {
         TqTestRecord* rec = t.record(ZcDb::kForNotify);
         bool wasWritable = true;
         ASSERT_EQ(rec->upgradeFromNotify(wasWritable), Zcad::eOk);
         rec->setValueUnasserted(5);
         ASSERT_EQ(rec->downgradeToNotify(wasWritable), Zcad::eOk);
         rec->close();
     },
     L"changed in a write open that recorded nothing"},
    {"a change without asserting write, cancelled",
     [](DbUndoCheck& t) {
         TqTestRecord* rec = t.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         EXPECT_EQ(rec->cancel(), Zcad::eOk);
     },
     L"a cancelled write open left a change"},
    {"a change asserting write, cancelled",
     [](DbUndoCheck& t) {
         TqTestRecord* rec = t.record(ZcDb::kForWrite);
         rec->setValue(5);
         EXPECT_EQ(rec->cancel(), Zcad::eOk);
     },
     nullptr},
};

TEST_F(DbUndoCheck, ReportsAChangeOnlyWhereTheOpensRecordsCannotTakeItBack) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        findings.clear();
        db.startUndoGroup(L"EDIT");
        c.run(*this);
        db.endUndoGroup();
        if (!c.finding) {
            EXPECT_TRUE(findings.empty()) << wc::toUtf8(findings.front());
        } else {
            ASSERT_EQ(findings.size(), 1u);
            EXPECT_NE(findings[0].find(c.finding), std::wstring::npos) << wc::toUtf8(findings[0]);
            // It names the class, the object and the command.
            EXPECT_EQ(findings[0].rfind(L"an object of class TqTestRecord (handle ", 0), 0u)
                << wc::toUtf8(findings[0]);
            EXPECT_NE(findings[0].find(L", command EDIT: "), std::wstring::npos)
                << wc::toUtf8(findings[0]);
        }
        // Each case starts from the record as it was.
        zdbi::setUndoCheck(zdbi::UndoCheck::kOff);
        TqTestRecord* rec = record(ZcDb::kForWrite);
        rec->setValueUnasserted(0);
        rec->close();
        db.clearUndoHistory();
        zdbi::setUndoCheck(zdbi::UndoCheck::kReport);
    }
}

// Outside any command the finding says so; with the check off nothing is
// filed or reported.
TEST_F(DbUndoCheck, AFindingOutsideACommandSaysSoAndTheCheckOffFindsNothing) {
    TqTestRecord* rec = record(ZcDb::kForWrite);
    rec->setValueUnasserted(5);
    rec->close();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find(L"), changes outside any command: "), std::wstring::npos)
        << wc::toUtf8(findings[0]);
    zdbi::setUndoCheck(zdbi::UndoCheck::kOff);
    rec = record(ZcDb::kForWrite);
    const int writes = rec->undoWrites;
    rec->setValueUnasserted(6);
    const int written = rec->undoWrites;
    rec->close();
    EXPECT_EQ(findings.size(), 1u);
    EXPECT_EQ(written, writes) << "the check filed the object";
}

// As the host's tests run it, a finding ends the program, named on
// standard error: the test fails where the change was made.
TEST_F(DbUndoCheck, AFindingEndsTheProgramUnlessReporting) {
    zdbi::setUndoCheckSink({});
    zdbi::setUndoCheck(zdbi::UndoCheck::kAbort);
    EXPECT_DEATH(
        {
            TqTestRecord* rec = record(ZcDb::kForWrite);
            rec->setValueUnasserted(5);
            rec->close();
        },
        "undo check: an object of class TqTestRecord \\(handle [0-9A-F]+\\), changes outside "
        "any command: changed in a write open that recorded nothing");
}

}  // namespace
