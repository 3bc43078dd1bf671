// The demonstration commands come from the tables of the host's libraries:
// each is listed by HELP with its usage, each entry is exported by its
// library, and a command's arguments are checked before its module is.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/hostdemocommands.h"
#include "host/hostdemolibraries.h"
#include "host/hostdemolibrary.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

namespace fs = std::filesystem;

struct HostDemoTables : dozuvtest::HostSessionTest {};

// Whether the library is in the process now, asked without loading it.
bool inProcess(const char* file) {
    void* handle = dlopen(dozuv::DemoLibrary::pathOf(file).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// A command's library stays open for the commands after it, and is closed
// before its module unloads and when the session ends.
TEST_F(HostDemoTables, ALibraryStaysOpenUntilItsModuleUnloads) {
    constexpr const char* kLibrary = "libdozuvgeologydemo.so";
    ASSERT_FALSE(inProcess(kLibrary));
    {
        dozuv::HostSession session(out);
        for (const wchar_t* line :
             {L"LOAD TqGeologyObjects23.zrx", L"NEW", L"BOREHOLE С-1 0,0 100 Песок 2",
              L"BOREHOLE С-2 5,0 99 Песок 3"}) {
            ASSERT_TRUE(session.runLine(line)) << dozuv::toUtf8(session.transcript());
            EXPECT_EQ(inProcess(kLibrary), line[0] == L'B') << dozuv::toUtf8(line);
        }
        EXPECT_EQ(session.demoLibraries().openCount(), 1);
        ASSERT_TRUE(session.runLine(L"CLOSE"));
        ASSERT_TRUE(session.runLine(L"UNLOAD TqGeologyObjects23.zrx"));
        EXPECT_FALSE(inProcess(kLibrary));
        // Loaded again, its commands open the library again.
        for (const wchar_t* line :
             {L"LOAD TqGeologyObjects23.zrx", L"NEW", L"BOREHOLE С-3 0,0 100 Песок 2"})
            ASSERT_TRUE(session.runLine(line)) << dozuv::toUtf8(session.transcript());
        EXPECT_TRUE(inProcess(kLibrary));
        EXPECT_TRUE(session.finish());
        EXPECT_FALSE(inProcess(kLibrary));
    }
}

TEST_F(HostDemoTables, HelpListsEveryDemonstrationWithItsUsage) {
    const std::wstring help = transcriptOf("HELP\n");
    std::size_t commands = 0;
    std::set<std::wstring> names;
    for (const dozuv::DemoTable* table : dozuv::demoTables()) {
        for (const dozuv::DemoCommand& c : table->commands) {
            EXPECT_NE(help.find(L"\n  " + std::wstring(c.usage) + L"\n"), std::wstring::npos)
                << dozuv::toUtf8(c.name);
            EXPECT_EQ(std::wstring(c.usage).rfind(std::wstring(c.name) + L" ", 0), 0u)
                << dozuv::toUtf8(c.usage);
            names.insert(c.name);
            ++commands;
        }
    }
    // A name given twice would leave one of its commands unreachable.
    EXPECT_EQ(names.size(), commands);
    EXPECT_GT(commands, 0u);
}

// docs/COMMANDS.md lists the commands as HELP does, each name at the start
// of an entry indented by four: every command HELP lists is explained
// there, the host's own and those of the libraries alike, and the list
// names no command the host lacks.
TEST_F(HostDemoTables, TheCommandsDocumentListsEveryCommandHelpLists) {
    const char* data = std::getenv("TQ_TEST_DATA");  // <root>/tests/data
    ASSERT_NE(data, nullptr);
    std::ifstream file(fs::path(data).parent_path().parent_path() / "docs/COMMANDS.md",
                       std::ios::binary);
    ASSERT_TRUE(file);
    // The name that starts a line indented by `indent`, a capital first.
    auto nameAt = [](const std::string& line, std::size_t indent) {
        if (line.size() <= indent || line.find_first_not_of(' ') != indent ||
            !std::isupper(static_cast<unsigned char>(line[indent])))
            return std::string();
        return line.substr(indent, line.find(' ', indent) - indent);
    };
    std::set<std::string> documented, helped;
    bool inList = false;
    for (std::string line; std::getline(file, line);) {
        if (!inList) {
            inList = line.rfind("`HELP` lists them", 0) == 0;
            continue;
        }
        // The list ends at the first text of the page's own that follows it.
        if (!line.empty() && line.rfind("    ", 0) != 0) break;
        const std::string name = nameAt(line, 4);
        if (!name.empty()) documented.insert(name);
    }
    ASSERT_TRUE(inList) << "the list of commands";
    std::istringstream help(dozuv::toUtf8(transcriptOf("HELP\n")));
    for (std::string line; std::getline(help, line);) {
        const std::string name = nameAt(line, 2);
        if (!name.empty()) helped.insert(name);
    }
    EXPECT_GT(helped.size(), 100u);
    for (const std::string& name : helped)
        EXPECT_TRUE(documented.count(name)) << name << " is not in docs/COMMANDS.md";
    for (const std::string& name : documented)
        EXPECT_TRUE(helped.count(name)) << name << " of docs/COMMANDS.md is no command";
}

// docs/INVENTORY.md names the host's source files where it says where a
// command is: each source of PROFILESHEET (host/road/hostroadsheet*) is
// named there, and every host source it names, as a path from the
// checkout's root or as a bare name of host/road, is there.
TEST_F(HostDemoTables, TheInventoryNamesTheProfileSheetsFiles) {
    const char* data = std::getenv("TQ_TEST_DATA");  // <root>/tests/data
    ASSERT_NE(data, nullptr);
    const fs::path root = fs::path(data).parent_path().parent_path();
    std::ifstream file(root / "docs/INVENTORY.md", std::ios::binary);
    ASSERT_TRUE(file);
    std::set<std::string> named;
    for (std::string line; std::getline(file, line);)
        for (std::size_t at = line.find('`'); at != std::string::npos;) {
            const std::size_t end = line.find('`', at + 1);
            if (end == std::string::npos) break;
            const std::string name = line.substr(at + 1, end - at - 1);
            if (name.rfind("host", 0) == 0 && (name.ends_with(".cpp") || name.ends_with(".h")))
                named.insert(name);
            at = line.find('`', end + 1);
        }
    for (const std::string& name : named) {
        const fs::path path =
            name.find('/') == std::string::npos ? root / "host/road" / name : root / name;
        EXPECT_TRUE(fs::is_regular_file(path)) << name << " of docs/INVENTORY.md is no file";
    }
    std::size_t sheets = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "host/road")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("hostroadsheet", 0) != 0 || !name.ends_with(".cpp")) continue;
        ++sheets;
        EXPECT_TRUE(named.count(name) || named.count("host/road/" + name))
            << name << " is not in docs/INVENTORY.md";
    }
    EXPECT_GT(sheets, 0u) << "PROFILESHEET's sources in host/road";
}

TEST_F(HostDemoTables, EveryEntryIsExportedByItsLibrary) {
    // The libraries link the modules: those come in through LOAD first.
    transcriptOf("LOAD TqMathematics23.zrx\nLOAD TqStyles23.zrx\nLOAD TqAlignmentObjects23.zrx\n");
    for (const dozuv::DemoTable* table : dozuv::demoTables()) {
        dozuv::DemoLibrary library(table->file, table->stayLoaded);
        for (const dozuv::DemoCommand& c : table->commands)
            EXPECT_NE(library.entry(c.entry), nullptr)
                << c.entry << " in " << table->file << ": " << dozuv::toUtf8(library.error());
    }
}

TEST_F(HostDemoTables, AnEntryTheLibraryDoesNotExportIsNamed) {
    transcriptOf("LOAD TqStyles23.zrx\n");
    dozuv::DemoLibrary library("libdozuvvaluesdemo.so");
    EXPECT_EQ(library.entry("dozuvNoSuchDemo"), nullptr);
    EXPECT_EQ(library.error(), L"the demonstration library has no entry dozuvNoSuchDemo");
}

TEST_F(HostDemoTables, ArgumentsAreCheckedByKindBeforeTheModule) {
    struct Case {
        const char* line;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"MTEXT 0,0 0 40 text",
         L"Error: MTEXT takes a point x,y, a height above 0, a width of 0 or more and the "
         L"contents\n"},
        {"MTEXT 0,0 2.5 -1 text",
         L"Error: MTEXT takes a point x,y, a height above 0, a width of 0 or more and the "
         L"contents\n"},
        {"MTEXT 0;0 2.5 40 text",
         L"Error: MTEXT takes a point x,y, a height above 0, a width of 0 or more and the "
         L"contents\n"},
        {"MTEXT 0,0 2.5 0 text",
         L"Error: MTEXT needs the objects module: LOAD TqObjects23.zrx first\n"},
        {"BICLOTHOID 0,0 300 600,0 150",
         L"Error: BICLOTHOID takes three points x,y (start, corner, end) and a radius\n"},
        {"SURFACE points.txt one",
         L"Error: SURFACE takes a points file, a contour step and an "
         L"optional major step\n"},
        {"PROPGRID grid.png 2.5",
         L"Error: PROPGRID takes a picture file and an optional number of value columns\n"},
        {"PROPGRID grid.png 2",
         L"Error: PROPGRID needs the base module: LOAD TqBase23.zrx first\n"},
        {"PREVIEW p.png *Model_Space SIDEWAYS",
         L"Error: PREVIEW takes a picture file name, a block name and an optional ORBIT\n"},
        {"PREVIEW p.png *Model_Space orbit",
         L"Error: PREVIEW needs the base module: LOAD TqBase23.zrx first\n"},
        {"GRIPS now", L"Error: GRIPS takes no arguments\n"},
        {"STATIONS 0 1000 up -",
         L"Error: STATIONS takes a start station, a length, up or down, "
         L"the equations and at least one length\n"},
    };
    for (const Case& c : cases) {
        std::wstring t;
        EXPECT_EQ(run(std::string(c.line) + "\n", &t), 1) << c.line;
        EXPECT_NE(t.find(c.error), std::wstring::npos) << dozuv::toUtf8(t);
    }
}

TEST_F(HostDemoTables, AnOutputFileOutsideTheFolderIsRefusedBeforeTheDemonstrationRuns) {
    std::wstring t;
    EXPECT_EQ(run("LOAD TqBase23.zrx\nCONTROLS ../controls.png\n", &t), 1);
    EXPECT_NE(t.find(L"Error: output file must be a plain file name"), std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_EQ(t.find(L"Wrote"), std::wstring::npos) << dozuv::toUtf8(t);
}

}  // namespace
