// Every command that changes the drawing is one undo group: HISTORY counts
// one more group after it and UNDO 1 takes back that command alone; a
// command that changes nothing leaves no group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "afx/afxmodalscript.h"
#include "afx/cdialog.h"
#include "headless/recordingworlddraw.h"
#include "headless/windowinput.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "wincore/textcase.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

namespace fs = std::filesystem;

// What a drawing holds: every object that is not erased, as the drawing file
// would hold it, by handle, and its header variables.
struct DrawingState {
    ZcDbDatabase* db = nullptr;
    std::size_t groups = 0;
    std::map<std::uint64_t, std::pair<std::wstring, std::vector<std::uint8_t>>> objects;
    std::map<std::wstring, std::wstring> header;
};

std::wstring headerText(const ZcDbHeaderValue& v) {
    std::ostringstream real;
    real.precision(17);
    real << v.real;
    return std::to_wstring(int(v.kind)) + L" " + std::to_wstring(v.integer) + L" " +
           dozuv::fromUtf8(real.str()) + L" " + v.text + L" " + v.id.handle().text() + L" " +
           std::to_wstring(v.color.colorIndex());
}

ZcDbDatabase* currentDrawing() {
    ZcApDocument* doc = zcDocManager->curDocument();
    return doc ? doc->database() : nullptr;
}

// Draws every entity of model space once. An entity may keep what its
// drawing computed (an approximation, say) and file it: drawn before a
// command, it files the same whether the command draws it or not.
void drawModelSpace(ZcDbDatabase* db) {
    if (!db) return;
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
    ASSERT_EQ(space.openStatus(), Zcad::eOk);
    for (const ZcDbObjectId& id : space->entityIds()) {
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        if (entity.openStatus() != Zcad::eOk) continue;
        tqheadless::RecordingWorldDraw draw;
        draw.recordingContext().setDatabase(db);
        draw.drawEntity(entity.object());
    }
}

// The checks run as commands: the group of the one running is open on the
// current drawing, and not counted.
DrawingState stateOf(ZcDbDatabase* db) {
    DrawingState state;
    state.db = db;
    if (!db) return state;
    state.groups = db->numUndoGroups() - (db == currentDrawing() ? 1 : 0);
    for (std::uint32_t slot = 0; slot < db->slotCount(); ++slot) {
        if (!db->slotExists(slot)) continue;
        ZcDbObject* obj = nullptr;
        if (zcdbOpenObject(obj, ZcDbObjectId::fromParts(db->serial(), slot), ZcDb::kForRead) !=
            Zcad::eOk)
            continue;
        ZcDbDwgFiler filer(ZcDb::kFileFiler, db);
        obj->dwgOutFields(&filer);
        state.objects[obj->objectId().handle().value()] = {obj->isA()->name(), filer.takeBytes()};
        obj->close();
    }
    for (const std::wstring& name : db->headerVarNames()) {
        ZcDbHeaderValue v;
        if (db->getHeaderVar(name.c_str(), v) == Zcad::eOk) state.header[name] = headerText(v);
    }
    return state;
}

// The objects by which two states of a drawing differ, named by class and
// handle, and the header variables. Empty when they are the same.
std::string differences(const DrawingState& a, const DrawingState& b) {
    std::wstring said;
    std::size_t count = 0;
    auto note = [&](const std::wstring& what) {
        if (count++ < 12) said += L"  " + what + L"\n";
    };
    for (const auto& [handle, object] : a.objects) {
        auto other = b.objects.find(handle);
        if (other == b.objects.end() || other->second.first != object.first)
            note(object.first + L" " + ZcDbHandle(handle).text() + L" only before");
        else if (other->second.second != object.second)
            note(object.first + L" " + ZcDbHandle(handle).text() + L" differs");
    }
    for (const auto& [handle, object] : b.objects)
        if (!a.objects.count(handle) || a.objects.at(handle).first != object.first)
            note(object.first + L" " + ZcDbHandle(handle).text() + L" only after");
    for (const auto& [name, value] : a.header)
        if (b.header.count(name) && b.header.at(name) != value)
            note(L"header " + name + L": " + value + L" / " + b.header.at(name));
    if (count > 12) said += L"  and " + std::to_wstring(count - 12) + L" more\n";
    return dozuv::toUtf8(said);
}

// How a command of docs/COMMANDS.md treats the drawing current as it starts.
enum class Kind {
    kChanges,    // changes it: one group more, and UNDO 1 brings it back
    kWrites,     // the same, though what it writes may be what was there
    kMayChange,  // changes it or not, by its arguments, the drawing or the modules
    kJoins,      // changes it or not, in the step before it: no group more
    kReads,      // leaves it as it was, with no group more
    kSwitches,   // makes another drawing current (or none), and leaves that one as it was
    kUndo,       // works on the history itself (its own tests below)
};

struct Listed {
    const wchar_t* command;
    Kind kind;
};

// Every command HELP lists.
constexpr Listed kCommands[] = {
    {L"ACADX", Kind::kChanges},
    {L"ALIGNMENT", Kind::kChanges},
    {L"ALIGNMENTCHECK", Kind::kChanges},
    {L"ALIGNMENTEDIT", Kind::kChanges},
    {L"ALIGNMENTLABELS", Kind::kChanges},
    {L"ALIGNMENTOFFSET", Kind::kChanges},
    {L"ALIGNMENTPI", Kind::kChanges},
    {L"ALIGNMENTPLAN", Kind::kChanges},
    {L"ALIGNMENTSTATIONS", Kind::kChanges},
    {L"ALIGNMENTTABLES", Kind::kChanges},
    {L"ASSEMBLY", Kind::kChanges},
    {L"BICLOTHOID", Kind::kChanges},
    {L"BOREHOLE", Kind::kChanges},
    {L"BOREHOLEERASE", Kind::kChanges},
    {L"BOREHOLES", Kind::kWrites},
    {L"BOREHOLES3D", Kind::kReads},
    {L"BUILDING", Kind::kChanges},
    {L"CIRCLE", Kind::kChanges},
    {L"CLASSES", Kind::kReads},
    {L"CLOSE", Kind::kSwitches},
    {L"COLORDIALOG", Kind::kReads},
    {L"COLUMNVIEW", Kind::kChanges},
    {L"CONTROLS", Kind::kReads},
    {L"CONVERT", Kind::kChanges},
    {L"CONVERTSECTIONS", Kind::kMayChange},
    {L"CORRIDOR", Kind::kChanges},
    {L"CORRIDORPLAN", Kind::kChanges},
    {L"CORRIDORSURFACE", Kind::kChanges},
    {L"CROSSSECTIONS", Kind::kChanges},
    {L"CURVEDTEXT", Kind::kChanges},
    {L"CURVESTATIONS", Kind::kChanges},
    {L"DATAPROPERTIES", Kind::kReads},
    {L"DESIGNSECTIONS", Kind::kChanges},
    {L"DRAWINGVERSION", Kind::kMayChange},
    {L"ECHO", Kind::kReads},
    {L"ELEMENTPOLYLINE", Kind::kChanges},
    {L"ELEVATIONAT", Kind::kReads},
    {L"EXPRESSION", Kind::kReads},
    {L"EXTENSIONLINES", Kind::kChanges},
    {L"FENCE", Kind::kChanges},
    {L"FILLET", Kind::kChanges},
    {L"FIRSTGRADING", Kind::kChanges},
    {L"GENERALLABELS", Kind::kChanges},
    {L"GENERALTABLES", Kind::kChanges},
    {L"GEOLOGYDATA", Kind::kChanges},
    {L"GEOLOGYLINES", Kind::kChanges},
    {L"GEOLOGYSECTION", Kind::kChanges},
    {L"GEOLOGYSETTINGS", Kind::kChanges},
    {L"GEOLOGYVIEW", Kind::kChanges},
    {L"GRADECALC", Kind::kReads},
    {L"GRADING", Kind::kChanges},
    {L"GRIPS", Kind::kChanges},
    {L"GROUNDPROFILE", Kind::kChanges},
    {L"HATCHES", Kind::kReads},
    {L"HELP", Kind::kReads},
    {L"HISTORY", Kind::kReads},
    {L"JIGPLINE", Kind::kChanges},
    {L"JIGPLINEEX", Kind::kChanges},
    {L"LABELCOMPONENTS", Kind::kChanges},
    {L"LABELLAYOUT", Kind::kChanges},
    {L"LABELPRIMITIVES", Kind::kChanges},
    {L"LABELS", Kind::kChanges},
    {L"LABELTEXTS", Kind::kChanges},
    {L"LAYER", Kind::kChanges},
    {L"LAYERDIALOG", Kind::kReads},
    {L"LAYERS", Kind::kReads},
    {L"LINE", Kind::kChanges},
    {L"LIST", Kind::kReads},
    {L"LISTCTRL", Kind::kReads},
    {L"LOAD", Kind::kReads},
    {L"MARKERSTYLES", Kind::kChanges},
    {L"MATERIALVOLUMES", Kind::kChanges},
    {L"MENUCONTROLS", Kind::kReads},
    {L"MODULES", Kind::kReads},
    {L"MTEXT", Kind::kChanges},
    {L"NAMED", Kind::kReads},
    {L"NETWORKCHANNELS", Kind::kChanges},
    {L"NETWORKFITTINGS", Kind::kChanges},
    {L"NETWORKLABELS", Kind::kChanges},
    {L"NETWORKNODES", Kind::kChanges},
    {L"NETWORKPOINTS", Kind::kChanges},
    {L"NETWORKS", Kind::kChanges},
    {L"NETWORKTABLES", Kind::kChanges},
    {L"NEW", Kind::kSwitches},
    {L"OLDSECTIONS", Kind::kChanges},
    {L"OPEN", Kind::kSwitches},
    {L"OUTLINES", Kind::kChanges},
    {L"PALETTE", Kind::kChanges},
    {L"PAVEMENTS", Kind::kChanges},
    {L"PICKERS", Kind::kReads},
    {L"PICKLAYERS", Kind::kReads},
    {L"PLACEMENTS", Kind::kChanges},
    {L"PLANGEOMETRY", Kind::kChanges},
    {L"PLANTINGS", Kind::kChanges},
    {L"PNG", Kind::kReads},
    {L"POINTAT", Kind::kReads},
    {L"PREVIEW", Kind::kReads},
    {L"PROFILE", Kind::kChanges},
    {L"PROFILEBANDS", Kind::kChanges},
    {L"PROFILECHECKBAND", Kind::kChanges},
    {L"PROFILEDATABAND", Kind::kChanges},
    {L"PROFILEEDIT", Kind::kChanges},
    {L"PROFILEELEMENTS", Kind::kChanges},
    {L"PROFILEELEMENTTABLE", Kind::kChanges},
    {L"PROFILEELEVATIONS", Kind::kChanges},
    {L"PROFILEHGBAND", Kind::kChanges},
    {L"PROFILELABELS", Kind::kChanges},
    {L"PROFILEPVI", Kind::kChanges},
    {L"PROFILEREACTOR", Kind::kChanges},
    {L"PROFILESETTINGS", Kind::kChanges},
    {L"PROFILESHEET", Kind::kChanges},
    {L"PROFILESTATIONDATA", Kind::kChanges},
    {L"PROFILESTATIONTABLE", Kind::kChanges},
    {L"PROFILEVGBAND", Kind::kChanges},
    {L"PROFILEVIEW", Kind::kChanges},
    {L"PROFILEVIEWS", Kind::kChanges},
    {L"PROGRESS", Kind::kReads},
    {L"PROPERTYSET", Kind::kChanges},
    {L"PROPGRID", Kind::kReads},
    {L"QUANTITY", Kind::kChanges},
    {L"RECORDER", Kind::kChanges},
    {L"REPORTTABLE", Kind::kChanges},
    {L"RICHTEXT", Kind::kReads},
    {L"ROADCORRIDOR", Kind::kChanges},
    {L"RULELINES", Kind::kChanges},
    {L"SAMPLELINES", Kind::kChanges},
    {L"SAVE", Kind::kJoins},
    {L"SECTIONBANDS", Kind::kChanges},
    {L"SECTIONLABELS", Kind::kChanges},
    {L"SECTIONMARKS", Kind::kChanges},
    {L"SECTIONPROJECTIONS", Kind::kChanges},
    {L"SECTIONSALONG", Kind::kChanges},
    {L"SECTIONSETTINGS", Kind::kChanges},
    {L"SECTIONSHEET", Kind::kWrites},
    {L"SECTIONVIEWLABELS", Kind::kChanges},
    {L"SELECTLAYERS", Kind::kReads},
    {L"SLOPES", Kind::kChanges},
    {L"SMALLFORMS", Kind::kChanges},
    {L"SMARTSORT", Kind::kReads},
    {L"SPLINECROSSINGS", Kind::kReads},
    {L"STAIRS", Kind::kChanges},
    {L"STATEMENT", Kind::kChanges},
    {L"STATIONOFFSET", Kind::kReads},
    {L"STATIONS", Kind::kReads},
    {L"STREETS", Kind::kChanges},
    {L"STYLEADD", Kind::kChanges},
    {L"STYLED", Kind::kChanges},
    {L"STYLESTREE", Kind::kReads},
    {L"SURFACE", Kind::kChanges},
    {L"SURFACELINES", Kind::kChanges},
    {L"SURVEY", Kind::kChanges},
    {L"SVG", Kind::kReads},
    {L"TABS", Kind::kReads},
    {L"TOOLDIALOG", Kind::kReads},
    {L"TOPOCONVERT", Kind::kChanges},
    {L"TOPOPLAN", Kind::kReads},
    {L"TOPORULES", Kind::kChanges},
    {L"TREELIST", Kind::kReads},
    {L"TRENCH", Kind::kChanges},
    {L"TRENCHSKETCH", Kind::kReads},
    {L"TRENCHTABLESTYLES", Kind::kReads},
    {L"UNDO", Kind::kUndo},
    {L"UNLOAD", Kind::kReads},
    {L"VALUE", Kind::kReads},
    {L"VALUEGROUPS", Kind::kReads},
    {L"VALUEREAD", Kind::kReads},
    {L"WORKBOOK", Kind::kReads},
    {L"XMLLAYERS", Kind::kReads},
};

const Listed* listed(const std::wstring& command) {
    for (const Listed& l : kCommands)
        if (command == l.command) return &l;
    return nullptr;
}

fs::path samplesFolder() {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    return data ? fs::path(data).parent_path().parent_path() / "host/samples" : fs::path();
}

struct HostUndo : dozuvtest::HostSessionTest {
    void TearDown() override {
        afx::clearModalScripts();
        HostSessionTest::TearDown();
    }
    // The first word of a line, in capitals ("" for a blank line or a comment).
    static std::wstring commandOf(const std::string& line) {
        std::vector<std::wstring> words = dozuv::splitCommandLine(dozuv::fromUtf8(line));
        if (words.empty() || words[0][0] == L';' || words[0][0] == L'#') return {};
        return wc::toUpper(words[0]);
    }
};

// The bundled sample runs nearly every command; the ones it does not run are
// run after it. Each command is run between two checks of the drawing; one
// that changes it is then undone, checked to have left the drawing as it
// was, and run again for the commands after it.
TEST_F(HostUndo, EveryCommandThatChangesTheDrawingIsOneGroupThatUndoTakesBack) {
    // HELP lists exactly the commands of the table.
    std::set<std::wstring> helped;
    {
        const std::wstring help = transcriptOf("HELP\n");
        std::wistringstream lines(help);
        for (std::wstring line; std::getline(lines, line);)
            if (line.size() > 2 && line[0] == L' ' && line[1] == L' ' && line[2] != L' ')
                helped.insert(line.substr(2, line.find(L' ', 2) - 2));
    }
    std::set<std::wstring> tabled;
    for (const Listed& l : kCommands) tabled.insert(l.command);
    ASSERT_EQ(helped, tabled);

    const fs::path samples = samplesFolder();
    std::ifstream in(samples / "sample.scr", std::ios::binary);
    ASSERT_TRUE(in) << "the sample script";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The commands the sample does not run, with what they need.
    for (const char* line :
         {"LOAD TqBase23.zrx", "LOAD TqUtilities23.zrx", "LOAD TqGeologyObjects23.zrx", "NEW",
          "HELP", "LAYER Дорога", "LINE 0,0 10,0", "CIRCLE 5,5 2", "BOREHOLE Э-1 0,0 150 Песок 2",
          "BOREHOLEERASE Э-1", "TQPICKALL", "SELECTLAYERS", "поСлою", "Диалог", ""})
        lines.push_back(line);

    dozuv::HostSession session(out);
    session.setScriptFolder(samples);
    DrawingState before;
    std::wstring running;
    std::size_t lineNo = 0;
    std::set<std::wstring> ran;
    session.addHostCommand(L"TQBEFORE", L"", [&](dozuv::HostSession&, const auto&) {
        drawModelSpace(currentDrawing());
        before = stateOf(currentDrawing());
        return true;
    });
    session.addHostCommand(L"TQAFTER", L"", [&](dozuv::HostSession&, const auto&) {
        SCOPED_TRACE("line " + std::to_string(lineNo) + ": " + dozuv::toUtf8(running));
        const Listed* l = listed(wc::toUpper(dozuv::splitCommandLine(running)[0]));
        ZcDbDatabase* db = currentDrawing();
        ran.insert(l->command);
        if (l->kind == Kind::kSwitches) {
            // The drawing current before, when still open, is as it was.
            if (before.db && zcDocManager->document(before.db)) {
                const DrawingState after = stateOf(before.db);
                EXPECT_EQ(after.groups, before.groups);
                EXPECT_EQ(differences(before, after), "");
            }
            return true;
        }
        EXPECT_EQ(db, before.db) << "the same drawing stays current";
        if (db != before.db) return true;
        const DrawingState after = stateOf(db);
        const std::string changes = differences(before, after);
        switch (l->kind) {
            case Kind::kChanges:
                EXPECT_NE(changes, "") << "the command changed nothing";
                [[fallthrough]];
            case Kind::kWrites:
                EXPECT_EQ(after.groups, before.groups + 1) << changes;
                break;
            case Kind::kMayChange:
                // A change is a group; a write that changed nothing may be one.
                EXPECT_GE(after.groups, before.groups + (changes.empty() ? 0 : 1)) << changes;
                EXPECT_LE(after.groups, before.groups + 1);
                break;
            case Kind::kJoins:
                EXPECT_EQ(after.groups, before.groups) << changes;
                break;
            default:
                EXPECT_EQ(after.groups, before.groups);
                EXPECT_EQ(changes, "");
        }
        return true;
    });
    session.addHostCommand(L"TQUNDONE", L"", [&](dozuv::HostSession&, const auto&) {
        SCOPED_TRACE("line " + std::to_string(lineNo) + ": " + dozuv::toUtf8(running));
        const DrawingState after = stateOf(currentDrawing());
        EXPECT_EQ(after.db, before.db);
        EXPECT_EQ(after.groups, before.groups);
        EXPECT_EQ(differences(before, after), "");
        return true;
    });
    session.addHostCommand(L"TQPICKALL", L"", [](dozuv::HostSession&, const auto&) {
        afx::scriptModal(std::wstring(L"TqUtDlgPickLayers"), [](afx::ModalRun& run) {
            tqheadless::click(run.dialog->GetDlgItem(4000)->GetSafeHwnd());  // select all
            tqheadless::click(run.dialog->GetDlgItem(IDOK)->GetSafeHwnd());
        });
        return true;
    });
    session.addHostCommand(L"TQLINE", L"", [&](dozuv::HostSession&, const auto& a) {
        lineNo = std::stoul(a[1]);
        running = a[2];
        return true;
    });

    // Each command with the answers after it, its checks around it.
    std::string script;
    for (std::size_t i = 0; i < lines.size();) {
        const std::wstring command = commandOf(lines[i]);
        const Listed* l = command.empty() ? nullptr : listed(command);
        if (!l || l->kind == Kind::kUndo) {
            script += lines[i++] + "\n";
            continue;
        }
        std::string run = lines[i++] + "\n";
        const std::size_t first = i;
        // A line that is no command is the answer to one.
        while (i < lines.size() && !commandOf(lines[i]).empty() && !listed(commandOf(lines[i])) &&
               commandOf(lines[i]) != L"TQPICKALL")
            run += lines[i++] + "\n";
        // A blank answer ends a selection.
        if (command == L"SELECTLAYERS" && i < lines.size() && lines[i].empty())
            run += lines[i++] + "\n";
        std::string quoted = lines[first - 1];
        std::replace(quoted.begin(), quoted.end(), '"', '\'');
        script += "TQLINE " + std::to_string(first) + " \"" + quoted + "\"\nTQBEFORE\n" + run +
                  "TQAFTER\n";
        if (l->kind == Kind::kChanges || l->kind == Kind::kWrites)
            script += "UNDO 1\nTQUNDONE\n" + run;
    }
    std::istringstream text(script);
    ASSERT_EQ(session.runScript(text), 0) << dozuv::toUtf8(session.transcript());
    session.finish();
    for (const Listed& l : kCommands)
        if (l.kind != Kind::kUndo) EXPECT_TRUE(ran.count(l.command)) << dozuv::toUtf8(l.command);
}

// UNDO n takes back the last n commands that changed the drawing, one each,
// and nothing a listing did; HISTORY counts them.
TEST_F(HostUndo, UndoNTakesBackTheLastNCommands) {
    const std::wstring t = transcriptOf(
        "NEW\nHISTORY\nLAYER A\nLINE 0,0 10,0\nLIST\nCIRCLE 5,5 2\nLAYERS\nLINE 0,5 10,5\n"
        "NAMED\nHISTORY\nUNDO 2\nHISTORY\nLIST\nUNDO 1\nHISTORY\nLIST\nLAYERS\nUNDO 1\n"
        "HISTORY\nLAYERS\nUNDO\n");
    std::vector<std::wstring> histories, lists, layers;
    for (std::size_t at = t.find(L"Command: "); at != std::wstring::npos;
         at = t.find(L"Command: ", at + 1)) {
        const std::wstring command = t.substr(at + 9, t.find(L'\n', at) - at - 9);
        const std::wstring said = outputOf(t, command, at);
        if (command == L"HISTORY") histories.push_back(said.substr(0, said.find(L'\n') + 1));
        if (command == L"LIST") lists.push_back(said);
        if (command == L"LAYERS") layers.push_back(said);
    }
    auto groups = [](std::size_t n) {
        return L"Undo groups: " + std::to_wstring(n) + L", recording on\n";
    };
    ASSERT_EQ(histories.size(), 5u) << dozuv::toUtf8(t);
    EXPECT_EQ(histories[0], groups(0));
    EXPECT_EQ(histories[1], groups(4));
    EXPECT_EQ(histories[2], groups(2));
    EXPECT_EQ(histories[3], groups(1));
    EXPECT_EQ(histories[4], groups(0));
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_NE(lists[0].find(L"Model space: 1 object(s)"), std::wstring::npos);
    // The second line and the circle are gone; the first line stays, then goes.
    EXPECT_NE(lists[1].find(L"Model space: 1 object(s)"), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_NE(lists[1].find(L"from (0.000, 0.000, 0.000) to (10.000, 0.000, 0.000)"),
              std::wstring::npos);
    EXPECT_NE(lists[2].find(L"Model space: 0 object(s)"), std::wstring::npos);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_NE(layers[1].find(L"  A\n"), std::wstring::npos) << dozuv::toUtf8(layers[1]);
    EXPECT_EQ(layers[2].find(L"  A\n"), std::wstring::npos) << dozuv::toUtf8(layers[2]);
    EXPECT_NE(outputOf(t, L"UNDO").find(L"Nothing to undo"), std::wstring::npos);
}

// A module command that draws a line and sends other commands to run after
// it.
struct HostUndoSent : HostUndo {
    static inline std::vector<std::wstring> sent;
    void SetUp() override {
        HostUndo::SetUp();
        ASSERT_EQ(zcedRegCmds->addCommand(
                      L"TQ_UNDO_SENT", L"TQDRAWSEND", L"TQDRAWSEND", 0,
                      +[] {
                          ZcDbDatabase* db = currentDrawing();
                          ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(),
                                                                        ZcDb::kForWrite);
                          ZcDbObjectId id;
                          auto* line = new ZcDbLine(ZcGePoint3d(0, 20, 0), ZcGePoint3d(10, 20, 0));
                          line->setDatabaseDefaults(db);
                          if (space->appendZcDbEntity(id, line) == Zcad::eOk)
                              line->close();
                          else
                              delete line;
                          for (const std::wstring& text : sent)
                              zcDocManager->sendStringToExecute(zcDocManager->curDocument(),
                                                                text.c_str());
                      }),
                  Zcad::eOk);
    }
    void TearDown() override {
        zcedRegCmds->removeGroup(L"TQ_UNDO_SENT");
        HostUndo::TearDown();
    }
    static std::size_t entities() {
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(currentDrawing()->modelSpaceId(),
                                                      ZcDb::kForRead);
        return space->entityIds().size();
    }
};

// What a command sends runs after it as a command of its own, in a group of
// its own; an UNDO it sends takes the command back, since its group has
// ended. Another drawing made current keeps its own history.
TEST_F(HostUndoSent, ASentCommandIsOneGroupAndAnotherDrawingKeepsItsHistory) {
    dozuv::HostSession session(out);
    ASSERT_TRUE(session.runLine(L"NEW"));
    ZcDbDatabase* first = currentDrawing();

    sent = {L"LINE 0,9 10,9", L"LINE 0,7 10,7"};
    ASSERT_TRUE(session.runLine(L"TQDRAWSEND")) << dozuv::toUtf8(session.transcript());
    EXPECT_EQ(entities(), 3u);
    EXPECT_EQ(first->numUndoGroups(), 3u);
    ASSERT_TRUE(session.runLine(L"UNDO 1"));
    EXPECT_EQ(entities(), 2u) << "the last sent line alone is taken back";
    EXPECT_EQ(first->numUndoGroups(), 2u);

    sent = {L"_UNDO 1"};
    ASSERT_TRUE(session.runLine(L"TQDRAWSEND")) << dozuv::toUtf8(session.transcript());
    EXPECT_EQ(entities(), 2u) << "the command's line is taken back by what it sent";
    EXPECT_EQ(first->numUndoGroups(), 2u);

    ASSERT_TRUE(session.runLine(L"NEW"));
    ASSERT_NE(currentDrawing(), first);
    ASSERT_TRUE(session.runLine(L"LINE 0,0 1,1"));
    EXPECT_EQ(currentDrawing()->numUndoGroups(), 1u);
    EXPECT_EQ(first->numUndoGroups(), 2u);
    ASSERT_TRUE(session.runLine(L"UNDO 5"));
    EXPECT_EQ(entities(), 0u);
    EXPECT_EQ(first->numUndoGroups(), 2u) << "UNDO works on the current drawing alone";
    session.finish();
}

}  // namespace
