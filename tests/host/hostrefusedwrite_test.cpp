// A command that writes to an object open only for read, as the program
// runs (the host's abort returns): the command ends with an error, the
// object is as it was filed, and a module command's other changes are
// undone with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ed.h"
#include "zrx/rx/zrxabort.h"

namespace {

void moveTheFirstLineAndTheSecondOnlyRead(bool moveFirst);

// A module command that sends a line to run after it and moves the first
// line and the second only read.
struct RefusedWrite : dozuvtest::HostSessionTest {
    void SetUp() override {
        dozuvtest::HostSessionTest::SetUp();
        zrx::setAbortThrows(false);
        ASSERT_EQ(zcedRegCmds->addCommand(
                      L"TQ_REFUSED_GROUP", L"TQMOVEREAD", L"TQMOVEREAD", 0,
                      +[] {
                          zcDocManager->sendStringToExecute(zcDocManager->curDocument(),
                                                            L"ECHO sent-after\n");
                          moveTheFirstLineAndTheSecondOnlyRead(true);
                      }),
                  Zcad::eOk);
    }
    void TearDown() override {
        zcedRegCmds->removeGroup(L"TQ_REFUSED_GROUP");
        dozuvtest::HostSessionTest::TearDown();
    }
};

std::vector<ZcDbObjectId> modelSpaceIds() {
    ZcDbDatabase* db = zcDocManager->curDocument()->database();
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    return ms.openStatus() == Zcad::eOk ? ms->entityIds() : std::vector<ZcDbObjectId>{};
}

// What each entity of model space files, in order.
std::vector<std::vector<std::uint8_t>> filedModelSpace() {
    std::vector<std::vector<std::uint8_t>> all;
    for (const ZcDbObjectId& id : modelSpaceIds()) {
        ZcDbObjectPointer<ZcDbEntity> ent(id, ZcDb::kForRead);
        EXPECT_EQ(ent.openStatus(), Zcad::eOk);
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, id.database());
        if (ent.openStatus() == Zcad::eOk) ent->dwgOutFields(&filer);
        all.push_back(filer.takeBytes());
    }
    return all;
}

// The first line moved as a command may; the second moved through an open
// for read.
void moveTheFirstLineAndTheSecondOnlyRead(bool moveFirst) {
    const std::vector<ZcDbObjectId> ids = modelSpaceIds();
    if (ids.size() < 2) return;
    if (moveFirst) {
        ZcDbObjectPointer<ZcDbLine> first(ids[0], ZcDb::kForWrite);
        if (first.openStatus() == Zcad::eOk) first->setEndPoint(ZcGePoint3d(50, 50, 0));
    }
    ZcDbObjectPointer<ZcDbLine> second(ids[1], ZcDb::kForRead);
    if (second.openStatus() == Zcad::eOk) second->setStartPoint(ZcGePoint3d(-9, -9, 0));
}

TEST_F(RefusedWrite, TheCommandEndsWithAnErrorAndTheDrawingIsAsBefore) {
    dozuv::HostSession session(out);
    session.addHostCommand(L"TQHOSTMOVEREAD", L"", [](dozuv::HostSession&, const auto&) {
        moveTheFirstLineAndTheSecondOnlyRead(false);
        return true;
    });
    for (const char* line : {"NEW", "LINE 0,0 10,0", "LINE 0,5 10,5"})
        ASSERT_TRUE(session.runLine(dozuv::fromUtf8(line))) << line;
    ZcDbDatabase* db = zcDocManager->curDocument()->database();
    struct Case {
        const wchar_t* command;
        const wchar_t* outcome;
    };
    const Case cases[] = {
        {L"TQMOVEREAD", L"what the command changed is undone"},
        {L"TQHOSTMOVEREAD", L"the objects are as they were filed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dozuv::toUtf8(c.command));
        const auto before = filedModelSpace();
        ASSERT_EQ(before.size(), 2u);
        const std::size_t groups = db->numUndoGroups();
        const std::size_t printed = session.transcript().size();
        zrx::clearAbortLog();
        EXPECT_FALSE(session.runLine(c.command));
        const std::wstring said = session.transcript().substr(printed);
        EXPECT_NE(said.find(L"Error: command " + std::wstring(c.command) +
                            L" wrote 1 time(s) to an object open only for reading; " + c.outcome),
                  std::wstring::npos)
            << dozuv::toUtf8(said);
        EXPECT_EQ(said.find(L"sent-after"), std::wstring::npos) << dozuv::toUtf8(said);
        EXPECT_FALSE(zrx::abortLog().empty());
        EXPECT_EQ(filedModelSpace(), before);
        EXPECT_EQ(db->numUndoGroups(), groups);
    }
    session.finish();
}

// With the drawing's undo recording off nothing of the command can be
// undone: the refusal says so, the line it moved stays moved, and the line
// it wrote while only open for read is as it was filed.
TEST_F(RefusedWrite, WithUndoRecordingOffWhatTheCommandChangedStays) {
    dozuv::HostSession session(out);
    for (const char* line : {"NEW", "LINE 0,0 10,0", "LINE 0,5 10,5", "UNDO _C _N"})
        ASSERT_TRUE(session.runLine(dozuv::fromUtf8(line))) << line;
    const auto before = filedModelSpace();
    ASSERT_EQ(before.size(), 2u);
    const std::size_t printed = session.transcript().size();
    EXPECT_FALSE(session.runLine(L"TQMOVEREAD"));
    const std::wstring said = session.transcript().substr(printed);
    EXPECT_NE(said.find(L"Error: command TQMOVEREAD wrote 1 time(s) to an object open only for "
                        L"reading; undo recording is off: what it changed stays, but the "
                        L"objects so written are as they were filed\n"),
              std::wstring::npos)
        << dozuv::toUtf8(said);
    EXPECT_EQ(said.find(L"sent-after"), std::wstring::npos) << dozuv::toUtf8(said);
    const auto after = filedModelSpace();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    {
        ZcDbObjectPointer<ZcDbLine> first(modelSpaceIds()[0], ZcDb::kForRead);
        ASSERT_EQ(first.openStatus(), Zcad::eOk);
        EXPECT_EQ(first->endPoint(), ZcGePoint3d(50, 50, 0));
    }
    EXPECT_TRUE(session.runLine(L"HISTORY"));
    EXPECT_NE(session.transcript().find(L"Undo groups: 0, recording off\n", printed),
              std::wstring::npos);
    session.finish();
}

// A script stops at such a command, as at every failed one.
TEST_F(RefusedWrite, AScriptStopsAtTheCommand) {
    std::wstring t;
    EXPECT_EQ(run("NEW\nLINE 0,0 10,0\nLINE 0,5 10,5\nTQMOVEREAD\nECHO never\n", &t), 1);
    EXPECT_NE(t.find(L"The script stopped at line 4"), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_EQ(t.find(L"never"), std::wstring::npos);
}

}  // namespace
