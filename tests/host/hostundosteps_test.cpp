// UNDO as a user drives it: the commands between UNDO _BE and UNDO _E are
// one step, SAVE is no step of its own, UNDO says when it has less to take
// back than asked, a command that fails leaves the drawing as it was, and
// a history past its bound drops its oldest steps, saying so once.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using HostUndoSteps = dozuvtest::HostSessionTest;

// What the named command printed, each time it ran, in order.
std::vector<std::wstring> outputsOf(const std::wstring& t, const std::wstring& command) {
    std::vector<std::wstring> said;
    for (std::size_t at = t.find(L"Command: " + command + L"\n"); at != std::wstring::npos;
         at = t.find(L"Command: " + command + L"\n", at + 1))
        said.push_back(dozuvtest::HostSessionTest::outputOf(t, command, at));
    return said;
}

std::wstring groups(std::size_t n) {
    return L"Undo groups: " + std::to_wstring(n) + L", recording on\n";
}

// Each case a script whose HISTORY and LIST say what the steps were.
TEST_F(HostUndoSteps, TheCommandsBetweenBeginAndEndAreOneStep) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::size_t> histories;
        std::vector<int> objects;  // what each LIST counts
        const wchar_t* said;       // a line the transcript holds
    };
    const Case cases[] = {
        {"a group of three undone whole",
         "NEW\nLINE 0,0 1,1\nUNDO _BE\nLINE 0,0 2,2\nCIRCLE 0,0 3\nLAYER A\nUNDO _E\nHISTORY\n"
         "LIST\nUNDO 1\nHISTORY\nLIST\nUNDO 1\nLIST\n",
         {2, 1},
         {3, 1, 0},
         L""},
        {"spelled BEGIN and END, in any letter case",
         "NEW\nundo begin\nLINE 0,0 2,2\nCIRCLE 0,0 3\nUndo End\nHISTORY\nUNDO 1\nLIST\n",
         {1},
         {0},
         L""},
        {"an end without a begin says so and goes on",
         "NEW\nLINE 0,0 1,1\nUNDO _E\nHISTORY\nLIST\n",
         {1},
         {1},
         L"No group begun by UNDO _BE to end\n"},
        {"a second begin ends the first group",
         "NEW\nUNDO _BE\nLINE 0,0 1,1\nLINE 0,0 2,2\nUNDO _BE\nCIRCLE 0,0 3\nCIRCLE 0,0 4\n"
         "UNDO _E\nHISTORY\nUNDO 1\nLIST\n",
         {2},
         {2},
         L"The group begun by UNDO _BE is ended and a new one begun\n"},
        {"UNDO inside a group ends it and takes it back whole",
         "NEW\nLINE 0,0 1,1\nUNDO _BE\nLINE 0,0 2,2\nCIRCLE 0,0 3\nUNDO 1\nHISTORY\nLIST\n",
         {1},
         {1},
         L"The group begun by UNDO _BE is ended to be undone\n"},
        {"a group that changed nothing is no step",
         "NEW\nLINE 0,0 1,1\nUNDO _BE\nLIST\nLAYERS\nUNDO _E\nHISTORY\nUNDO 1\nLIST\n",
         {1},
         {1, 0},
         L""},
        {"commands of a group undone one by one when UNDO came first",
         "NEW\nUNDO _BE\nLINE 0,0 1,1\nUNDO _E\nUNDO _BE\nLINE 0,0 2,2\nUNDO _E\nHISTORY\nUNDO 1\n"
         "LIST\n",
         {2},
         {1},
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring t = transcriptOf(c.script);
        std::vector<std::wstring> expected;
        for (std::size_t n : c.histories) expected.push_back(groups(n));
        EXPECT_EQ(outputsOf(t, L"HISTORY"), expected) << dozuv::toUtf8(t);
        const std::vector<std::wstring> lists = outputsOf(t, L"LIST");
        ASSERT_EQ(lists.size(), c.objects.size()) << dozuv::toUtf8(t);
        for (std::size_t i = 0; i < lists.size(); ++i)
            EXPECT_NE(
                lists[i].find(L"Model space: " + std::to_wstring(c.objects[i]) + L" object(s)"),
                std::wstring::npos)
                << dozuv::toUtf8(lists[i]);
        if (*c.said) EXPECT_NE(t.find(c.said), std::wstring::npos) << dozuv::toUtf8(t);
    }
}

// A script that ends inside a group ends the group with it, and says so.
TEST_F(HostUndoSteps, AScriptThatEndsInsideAGroupEndsTheGroup) {
    dozuv::HostSession session(out);
    std::istringstream script("NEW\nUNDO _BE\nLINE 0,0 1,1\nLINE 0,0 2,2\n");
    ASSERT_EQ(session.runScript(script), 0) << dozuv::toUtf8(session.transcript());
    const std::wstring title = zcDocManager->curDocument()->docTitle();
    EXPECT_NE(session.transcript().find(L"The group begun by UNDO _BE in \"" + title +
                                        L"\" is ended with the script\n"),
              std::wstring::npos)
        << dozuv::toUtf8(session.transcript());
    ZcDbDatabase* db = zcDocManager->curDocument()->database();
    EXPECT_FALSE(db->undoStepOpen());
    EXPECT_EQ(db->numUndoGroups(), 1u);
    session.finish();
}

// SAVE writes the modules' settings into the drawing, but takes no step of
// its own: UNDO 1 after it takes back the command before it.
TEST_F(HostUndoSteps, SaveIsNoStep) {
    const std::string boreholes =
        "LOAD TqGeologyObjects23.zrx\nNEW\n"
        "BOREHOLE B-1 0,0 152.4 Суглинок 2.5 Песок 4\n"
        "BOREHOLE B-2 14,5 151.8 Суглинок 1.5 Песок 5.5\n";
    {
        const std::wstring t = transcriptOf(boreholes + "SAVE a.tqdwg\nHISTORY\nUNDO 1\nHISTORY\n");
        EXPECT_EQ(outputsOf(t, L"HISTORY"), (std::vector<std::wstring>{groups(2), groups(1)}))
            << dozuv::toUtf8(t);
    }
    {
        // The borehole taken back is B-2: adding it again is no refusal.
        const std::wstring t = transcriptOf(boreholes +
                                            "SAVE a.tqdwg\nUNDO 1\n"
                                            "BOREHOLE B-2 14,5 151.8 Песок 3\n");
        EXPECT_NE(t.find(L"borehole \"B-2\": 1 layer(s)"), std::wstring::npos) << dozuv::toUtf8(t);
    }
    {
        // A first SAVE, with no step before it: still none after it.
        const std::wstring t = transcriptOf(
            "LOAD TqObjects23.zrx\nNEW\nSAVE a.tqdwg\nHISTORY\nLINE 0,0 1,1\nSAVE b.tqdwg\n"
            "HISTORY\n");
        EXPECT_EQ(outputsOf(t, L"HISTORY"), (std::vector<std::wstring>{groups(0), groups(1)}))
            << dozuv::toUtf8(t);
    }
}

// UNDO says when it has nothing, or less than asked, to take back.
TEST_F(HostUndoSteps, UndoSaysWhatItCouldTakeBack) {
    struct Case {
        const char* script;
        const wchar_t* said;
    };
    const Case cases[] = {
        {"NEW\nUNDO 1\n", L"Nothing to undo\n"},
        {"NEW\nUNDO\n", L"Nothing to undo\n"},
        {"NEW\nLINE 0,0 1,1\nLINE 0,0 2,2\nUNDO 9\n",
         L"Everything has been undone: 2 step(s) of the 9 asked for\n"},
        {"NEW\nLINE 0,0 1,1\nUNDO 1\nUNDO 1\n", L"Nothing to undo\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::wstring t = transcriptOf(c.script);
        // What the last UNDO said.
        const std::size_t last = t.rfind(L"Command: UNDO");
        ASSERT_NE(last, std::wstring::npos);
        const std::size_t from = t.find(L'\n', last) + 1;
        EXPECT_EQ(t.substr(from, t.find(L"Command: ", from) - from), c.said) << dozuv::toUtf8(t);
    }
    // Taken back all the same: nothing is left to undo.
    const std::wstring t = transcriptOf("NEW\nLINE 0,0 1,1\nLINE 0,0 2,2\nUNDO 9\nHISTORY\nLIST\n");
    EXPECT_EQ(outputsOf(t, L"HISTORY"), std::vector<std::wstring>{groups(0)});
    EXPECT_NE(outputOf(t, L"LIST").find(L"Model space: 0 object(s)"), std::wstring::npos);
}

// A step that cannot be taken back (an object it changed still open) fails
// UNDO, rather than being said to be nothing to undo; the steps after it
// are taken back, and it stays.
TEST_F(HostUndoSteps, UndoFailsAtAStepWhoseObjectIsOpen) {
    dozuv::HostSession session(out);
    for (const wchar_t* line : {L"NEW", L"LINE 0,0 1,1", L"LINE 0,0 2,2"})
        ASSERT_TRUE(session.runLine(line)) << dozuv::toUtf8(line);
    ZcDbDatabase* db = zcDocManager->curDocument()->database();
    const auto modelSpace = [db] {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
        return ms.openStatus() == Zcad::eOk ? ms->entityIds() : std::vector<ZcDbObjectId>{};
    };
    const std::vector<ZcDbObjectId> lines = modelSpace();
    ASSERT_EQ(lines.size(), 2u);
    struct Case {
        const wchar_t* undo;
        const wchar_t* said;
    };
    for (const Case& c :
         {Case{L"UNDO 2", L"Error: UNDO: step 2 of the 2 asked for cannot be undone: "},
          Case{L"UNDO", L"Error: UNDO: step 1 of the 1 asked for cannot be undone: "}}) {
        SCOPED_TRACE(dozuv::toUtf8(c.undo));
        const std::size_t printed = session.transcript().size();
        {
            ZcDbObjectPointer<ZcDbLine> first(lines[0], ZcDb::kForRead);
            ASSERT_EQ(first.openStatus(), Zcad::eOk);
            EXPECT_FALSE(session.runLine(c.undo));
        }
        const std::wstring said = session.transcript().substr(printed);
        EXPECT_NE(said.find(c.said), std::wstring::npos) << dozuv::toUtf8(said);
        EXPECT_NE(said.find(L"object " + lines[0].handle().text() + L" of class AcDbLine is open"),
                  std::wstring::npos)
            << dozuv::toUtf8(said);
        EXPECT_EQ(said.find(L"Nothing to undo"), std::wstring::npos) << dozuv::toUtf8(said);
        EXPECT_EQ(db->numUndoGroups(), 1u);
        EXPECT_EQ(modelSpace(), std::vector<ZcDbObjectId>{lines[0]});
    }
    EXPECT_TRUE(session.runLine(L"UNDO 1"));
    EXPECT_EQ(db->numUndoGroups(), 0u);
    EXPECT_TRUE(modelSpace().empty());
    session.finish();
}

// A command that fails after changing the drawing takes its changes back,
// saying so; inside a group the commands before it stay.
TEST_F(HostUndoSteps, ACommandThatFailsLeavesTheDrawingAsItWas) {
    dozuv::HostSession session(out);
    session.addHostCommand(L"TQDRAWTHENFAIL", L"", [](dozuv::HostSession& s, const auto&) {
        s.runLine(L"LINE 5,5 6,6");  // a command it runs counts as its own change
        ZcDbDatabase* db = zcDocManager->curDocument()->database();
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForWrite);
        auto* circle = new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 1.0);
        circle->setDatabaseDefaults(db);
        ZcDbObjectId id;
        if (space->appendZcDbEntity(id, circle) == Zcad::eOk)
            circle->close();
        else
            delete circle;
        s.print(L"Error: the command could not go on\n");
        return false;
    });
    auto entities = [] {
        ZcDbDatabase* db = zcDocManager->curDocument()->database();
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
        return space->entityIds().size();
    };
    for (const char* line : {"NEW", "LINE 0,0 1,1", "UNDO _BE", "LINE 0,0 2,2"})
        ASSERT_TRUE(session.runLine(dozuv::fromUtf8(line))) << line;
    const std::size_t printed = session.transcript().size();
    EXPECT_FALSE(session.runLine(L"TQDRAWTHENFAIL"));
    const std::wstring said = session.transcript().substr(printed);
    EXPECT_NE(said.find(L"What TQDRAWTHENFAIL changed is undone: the drawing is as it was "
                        L"before it\n"),
              std::wstring::npos)
        << dozuv::toUtf8(said);
    EXPECT_EQ(entities(), 2u);
    ASSERT_TRUE(session.runLine(L"UNDO _E"));
    ASSERT_TRUE(session.runLine(L"UNDO 1"));
    EXPECT_EQ(entities(), 1u) << "the group's line goes with the group";

    // With undo recording off nothing can be taken back, and it says so.
    ASSERT_TRUE(session.runLine(L"UNDO _C _N"));
    EXPECT_FALSE(session.runLine(L"TQDRAWTHENFAIL"));
    EXPECT_EQ(entities(), 3u);
    EXPECT_NE(session.transcript().find(L"Undo recording is off: what TQDRAWTHENFAIL changed "
                                        L"before it failed stays in the drawing\n"),
              std::wstring::npos);
    session.finish();
}

// Past the bound the oldest steps go; the transcript says so once; the
// steps kept undo exactly.
TEST_F(HostUndoSteps, PastItsBoundTheHistoryDropsItsOldestSteps) {
    const std::size_t before = ZcDbDatabase::defaultUndoHistoryLimit();
    ZcDbDatabase::setDefaultUndoHistoryLimit(std::size_t(1) << 20);
    dozuv::HostSession session(out);
    // Each command writes a record of 40 kB that shares nothing with the one
    // before it: no difference makes a step smaller.
    std::mt19937 random(5);
    auto written = [] {
        ZcDbDatabase* db = zcDocManager->curDocument()->database();
        ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
        ZcDbObjectId id;
        if (named->getAt(L"TQBIG", id) != Zcad::eOk) return std::wstring();
        ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForRead);
        resbuf* chain = nullptr;
        record->rbChain(&chain);
        std::wstring text = chain && chain->restype == 1 ? chain->resval.rstring : L"";
        zcutRelRb(chain);
        return text;
    };
    session.addHostCommand(L"TQBIG", L"", [&](dozuv::HostSession&, const auto&) {
        std::wstring text;
        for (int i = 0; i < 10000; ++i) text += static_cast<wchar_t>(0x4E00 + random() % 20000);
        ZcDbDatabase* db = zcDocManager->curDocument()->database();
        ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForWrite);
        ZcDbObjectId id;
        resbuf* chain = zcutBuildList(1, text.c_str(), 0);
        if (named->getAt(L"TQBIG", id) == Zcad::eOk) {
            ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForWrite);
            record->setFromRbChain(chain);
        } else {
            auto* record = new ZcDbXrecord();
            record->setFromRbChain(chain);
            named->setAt(L"TQBIG", record, id);
            record->close();
        }
        zcutRelRb(chain);
        return true;
    });
    ASSERT_TRUE(session.runLine(L"NEW"));
    constexpr int kCommands = 60;
    std::vector<std::wstring> texts;
    for (int i = 0; i < kCommands; ++i) {
        ASSERT_TRUE(session.runLine(L"TQBIG"));
        texts.push_back(written());
    }
    ZcDbDatabase::setDefaultUndoHistoryLimit(before);
    const std::wstring& t = session.transcript();
    const std::wstring bound =
        L"The undo history of this drawing passed its limit of 1 MB: its oldest steps are no "
        L"longer kept\n";
    const std::size_t first = t.find(bound);
    ASSERT_NE(first, std::wstring::npos);
    EXPECT_EQ(t.find(bound, first + 1), std::wstring::npos) << "said once";
    ZcDbDatabase* db = zcDocManager->curDocument()->database();
    const std::size_t kept = db->numUndoGroups();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, std::size_t(kCommands));
    EXPECT_LE(db->undoHistorySize(), std::size_t(1) << 20);
    for (std::size_t k = 1; k <= kept; ++k) {
        ASSERT_TRUE(session.runLine(L"UNDO 1"));
        ASSERT_EQ(written(), texts[kCommands - 1 - k]) << "step " << k;
    }
    const std::size_t printed = t.size();
    ASSERT_TRUE(session.runLine(L"UNDO 1"));
    EXPECT_NE(session.transcript().find(L"Nothing to undo", printed), std::wstring::npos);
    session.finish();
}

}  // namespace
