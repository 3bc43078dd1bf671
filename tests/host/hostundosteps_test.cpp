// UNDO as a user drives it: the commands between UNDO _BE and UNDO _E are
// one step, SAVE is no step of its own, UNDO says what it took back and
// when it has less to take back than asked (and why), HISTORY lists the
// last steps, a command that fails leaves the drawing as it was, and a
// history past its bound drops its oldest steps, saying so.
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

// The first line HISTORY printed each time: its count of steps and whether
// the drawing records.
std::vector<std::wstring> totalsOf(const std::wstring& t) {
    std::vector<std::wstring> totals = outputsOf(t, L"HISTORY");
    for (std::wstring& said : totals) said.erase(said.find(L'\n') + 1);
    return totals;
}

// What the last UNDO said.
std::wstring lastUndoSaid(const std::wstring& t) {
    const std::size_t last = t.rfind(L"Command: UNDO");
    if (last == std::wstring::npos) return L"<missing>";
    const std::size_t from = t.find(L'\n', last) + 1;
    return t.substr(from, t.find(L"Command: ", from) - from);
}

// n LINE commands, each a step of its own.
std::string lines(int n) {
    std::string script;
    for (int i = 1; i <= n; ++i) script += "LINE 0,0 " + std::to_string(i) + ",1\n";
    return script;
}

// The names UNDO says it took back, one a step, the last first.
std::wstring undone(const std::vector<std::wstring>& steps, std::size_t more = 0) {
    std::wstring said = L"Undone:";
    for (std::size_t i = 0; i < steps.size(); ++i) said += (i ? L", " : L" ") + steps[i];
    if (more) said += L" and " + std::to_wstring(more) + L" step(s) more";
    return said + L"\n";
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
        EXPECT_EQ(totalsOf(t), expected) << dozuv::toUtf8(t);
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
        EXPECT_EQ(totalsOf(t), (std::vector<std::wstring>{groups(2), groups(1)}))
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
        EXPECT_EQ(totalsOf(t), (std::vector<std::wstring>{groups(0), groups(1)}))
            << dozuv::toUtf8(t);
    }
}

// A SAVE that joined a step wrote only the modules' settings: UNDO and
// HISTORY name the step by the commands that changed the drawing.
TEST_F(HostUndoSteps, AStepIsNamedByTheCommandsThatChangedTheDrawing) {
    const std::string borehole =
        "LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE B-1 0,0 152.4 Суглинок 2.5 Песок 4\n";
    struct Case {
        const char* what;
        std::string script;
        std::wstring step;
    };
    const Case cases[] = {
        {"a command and the SAVEs after it",
         borehole + "SAVE a.tqdwg\nSAVE b.tqdwg\nSAVE c.tqdwg\n", L"BOREHOLE"},
        {"a group with SAVEs between its commands",
         borehole + "UNDO _BE\nBOREHOLE B-2 14,5 151.8 Песок 3\nSAVE a.tqdwg\n"
                    "BOREHOLE B-3 20,5 151.8 Песок 3\nSAVE b.tqdwg\nUNDO _E\n",
         L"(BOREHOLE \u00d72)"},
        {"a group of two commands, a SAVE after each",
         borehole + "UNDO _BE\nBOREHOLE B-2 14,5 151.8 Песок 3\nSAVE a.tqdwg\nLINE 0,0 1,1\n"
                    "SAVE b.tqdwg\nUNDO _E\n",
         L"(LINE, BOREHOLE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring t = transcriptOf(c.script + "HISTORY\nUNDO 1\n");
        const std::wstring history = outputOf(t, L"HISTORY");
        const std::wstring first = L"Last steps, the last first:\n  " + c.step + L": ";
        EXPECT_NE(history.find(first), std::wstring::npos) << dozuv::toUtf8(history);
        EXPECT_EQ(lastUndoSaid(t), undone({c.step})) << dozuv::toUtf8(t);
    }
}

// UNDO says what it took back, the last step first (the commands of a step
// of several, the last first), when it had nothing or less than asked to
// take back, and why: recording off.
TEST_F(HostUndoSteps, UndoSaysWhatItTookBack) {
    const std::wstring recordingOff =
        L"Undo recording is off: no command is recorded to be undone; UNDO _A starts it\n";
    const std::vector<std::wstring> twentyLines(20, L"LINE");
    struct Case {
        const char* what;
        std::string script;
        std::wstring said;  // by the last UNDO
    };
    const Case cases[] = {
        {"nothing, asked for one", "NEW\nUNDO 1\n", L"Nothing to undo\n"},
        {"nothing, asked without a count", "NEW\nUNDO\n", L"Nothing to undo\n"},
        {"nothing left", "NEW\nLINE 0,0 1,1\nUNDO 1\nUNDO 1\n", L"Nothing to undo\n"},
        {"one step", "NEW\nLINE 0,0 1,1\nUNDO\n", undone({L"LINE"})},
        {"two steps, the last first", "NEW\nLINE 0,0 1,1\nCIRCLE 0,0 3\nUNDO 2\n",
         undone({L"CIRCLE", L"LINE"})},
        {"fewer than asked", "NEW\nLINE 0,0 1,1\nLAYER A\nUNDO 9\n",
         undone({L"LAYER", L"LINE"}) +
             L"Everything has been undone: 2 step(s) of the 9 asked for\n"},
        {"a step of several commands",
         "NEW\nLINE 0,0 1,1\nUNDO _BE\nLINE 0,0 2,2\nCIRCLE 0,0 3\nLAYER A\nUNDO _E\n"
         "CIRCLE 0,0 5\nUNDO 3\n",
         undone({L"CIRCLE", L"(LAYER, CIRCLE, LINE)", L"LINE"})},
        {"a step of one command run three times", "NEW\nUNDO _BE\n" + lines(3) + "UNDO _E\nUNDO\n",
         undone({L"(LINE \u00d73)"})},
        {"a group ended to be undone", "NEW\nUNDO _BE\nCIRCLE 0,0 3\nLINE 0,0 2,2\nUNDO 1\n",
         L"The group begun by UNDO _BE is ended to be undone\n" + undone({L"(LINE, CIRCLE)"})},
        {"more steps than are named", "NEW\n" + lines(25) + "UNDO 30\n",
         undone(twentyLines, 5) + L"Everything has been undone: 25 step(s) of the 30 asked for\n"},
        {"recording off", "NEW\nLINE 0,0 1,1\nUNDO _C _N\nLINE 0,0 2,2\nUNDO 1\n",
         L"Nothing to undo\n" + recordingOff},
        {"recording off, then on again",
         "NEW\nUNDO _C _N\nLINE 0,0 1,1\nUNDO _A\nCIRCLE 0,0 3\nUNDO 2\n",
         undone({L"CIRCLE"}) + L"Everything has been undone: 1 step(s) of the 2 asked for\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring t = transcriptOf(c.script);
        EXPECT_EQ(lastUndoSaid(t), c.said) << dozuv::toUtf8(t);
    }
    // Taken back all the same: nothing is left to undo.
    const std::wstring t = transcriptOf("NEW\nLINE 0,0 1,1\nLINE 0,0 2,2\nUNDO 9\nHISTORY\nLIST\n");
    EXPECT_EQ(totalsOf(t), std::vector<std::wstring>{groups(0)});
    EXPECT_NE(outputOf(t, L"LIST").find(L"Model space: 0 object(s)"), std::wstring::npos);
}

// HISTORY lists the last steps, the last first, each with its commands and
// the bytes it holds (together no more than the history holds), at most 20
// of them and how many more there are.
TEST_F(HostUndoSteps, HistoryListsTheLastSteps) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::wstring> steps;
        std::size_t more;
    };
    const Case cases[] = {
        {"none", "NEW\n", {}, 0},
        {"two, the last first", "NEW\nLINE 0,0 1,1\nCIRCLE 0,0 3\n", {L"CIRCLE", L"LINE"}, 0},
        {"a step of several",
         "NEW\nLINE 0,0 1,1\nUNDO _BE\nLINE 0,0 2,2\nCIRCLE 0,0 3\nLAYER A\nUNDO _E\n",
         {L"(LAYER, CIRCLE, LINE)", L"LINE"},
         0},
        {"after an undo", "NEW\nLINE 0,0 1,1\nCIRCLE 0,0 3\nUNDO 1\n", {L"LINE"}, 0},
        {"more than twenty", "NEW\n" + lines(23), std::vector<std::wstring>(20, L"LINE"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring t = transcriptOf(c.script + "HISTORY\n");
        std::wistringstream said(outputOf(t, L"HISTORY"));
        std::wstring line;
        std::getline(said, line);
        EXPECT_EQ(line + L"\n", groups(c.steps.size() + c.more));
        std::getline(said, line);
        const std::wstring held = L"Held: ";
        ASSERT_EQ(line.rfind(held, 0), 0u) << dozuv::toUtf8(line);
        const std::size_t total = std::stoul(line.substr(held.size()));
        EXPECT_NE(line.find(L" bytes of its limit of 256 MB; older steps dropped by the limit: 0"),
                  std::wstring::npos)
            << dozuv::toUtf8(line);
        if (!c.steps.empty()) {
            std::getline(said, line);
            EXPECT_EQ(line, L"Last steps, the last first:");
        }
        std::vector<std::wstring> steps;
        std::wstring more;
        std::size_t bytes = 0;
        while (more.empty() && std::getline(said, line)) {
            if (line.rfind(L"  and ", 0) == 0) {
                more = line;
                continue;
            }
            const std::size_t colon = line.rfind(L": ");
            ASSERT_NE(colon, std::wstring::npos) << dozuv::toUtf8(line);
            steps.push_back(line.substr(2, colon - 2));
            const std::size_t stepBytes = std::stoul(line.substr(colon + 2));
            EXPECT_GT(stepBytes, 0u) << dozuv::toUtf8(line);
            EXPECT_EQ(line.substr(line.size() - 6), L" bytes");
            bytes += stepBytes;
        }
        EXPECT_EQ(steps, c.steps) << dozuv::toUtf8(t);
        EXPECT_LE(bytes, total);
        EXPECT_EQ(more, c.more ? L"  and " + std::to_wstring(c.more) + L" step(s) more" : L"");
        EXPECT_FALSE(std::getline(said, line)) << "nothing after the steps";
    }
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
         {Case{L"UNDO 2",
               L"Undone: LINE\nError: UNDO: step 2 of the 2 asked for cannot be undone: "},
          Case{L"UNDO",
               L"Command: UNDO\nError: UNDO: step 1 of the 1 asked for cannot be undone: "}}) {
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

// Past its bound UNDO takes back the steps kept and says that those were
// all the history held, not everything, and that the older ones were
// dropped by the bound, what they changed staying; HISTORY counts them. Once UNDO _C _N has cleared
// the history, they are no longer said.
TEST_F(HostUndoSteps, UndoSaysTheStepsTheBoundDropped) {
    const std::size_t before = ZcDbDatabase::defaultUndoHistoryLimit();
    constexpr std::size_t kLimit = 16 << 10;
    ZcDbDatabase::setDefaultUndoHistoryLimit(kLimit);
    dozuv::HostSession session(out);
    const bool made = session.runLine(L"NEW");
    ZcDbDatabase::setDefaultUndoHistoryLimit(before);
    ASSERT_TRUE(made);
    constexpr int kCommands = 300;
    std::istringstream script(lines(kCommands));
    for (std::string line; std::getline(script, line);)
        ASSERT_TRUE(session.runLine(dozuv::fromUtf8(line))) << line;
    const std::size_t kept = zcDocManager->curDocument()->database()->numUndoGroups();
    ASSERT_GT(kept, 20u);
    ASSERT_LT(kept, std::size_t(kCommands));
    const std::size_t dropped = kCommands - kept;
    const std::wstring droppedSaid =
        L"The " + std::to_wstring(dropped) +
        L" older step(s) were dropped by the undo history's limit of 16384 bytes: what they "
        L"changed stays\n";

    ASSERT_TRUE(session.runLine(L"HISTORY"));
    EXPECT_NE(outputOf(session.transcript(), L"HISTORY")
                  .find(L" bytes of its limit of 16384 bytes; older steps dropped by the limit: " +
                        std::to_wstring(dropped) + L"\n"),
              std::wstring::npos)
        << dozuv::toUtf8(outputOf(session.transcript(), L"HISTORY"));
    ASSERT_TRUE(session.runLine(L"UNDO 1000"));
    EXPECT_EQ(lastUndoSaid(session.transcript()),
              undone(std::vector<std::wstring>(20, L"LINE"), kept - 20) + L"Undone all " +
                  std::to_wstring(kept) +
                  L" step(s) the history holds of the 1000 asked for; it holds no older ones\n" +
                  droppedSaid);
    ASSERT_TRUE(session.runLine(L"LIST"));
    EXPECT_NE(outputOf(session.transcript(), L"LIST")
                  .find(L"Model space: " + std::to_wstring(dropped) + L" object(s)\n"),
              std::wstring::npos)
        << "what the dropped steps changed stays";
    ASSERT_TRUE(session.runLine(L"UNDO 1"));
    EXPECT_EQ(lastUndoSaid(session.transcript()), L"Nothing to undo\n" + droppedSaid);

    for (const wchar_t* line : {L"UNDO _C _N", L"UNDO _A", L"LINE 0,0 1,1", L"UNDO 2"})
        ASSERT_TRUE(session.runLine(line)) << dozuv::toUtf8(line);
    EXPECT_EQ(lastUndoSaid(session.transcript()),
              undone({L"LINE"}) + L"Everything has been undone: 1 step(s) of the 2 asked for\n");
    session.finish();
}

}  // namespace
