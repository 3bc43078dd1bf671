// A command that changes the drawing and then cannot write what it writes
// (a picture, a workbook: a folder of that name stands in the output folder)
// fails, and leaves the drawing as it was: its step is taken back, and the
// transcript says so. It leaves the output folder as it was too: the files
// it wrote before are removed, one it replaced is put back, each named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/sheetstesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

namespace fs = std::filesystem;

using HostFailedCommands = dozuvtest::HostSessionTest;

// Every object of the drawing that is not erased, as it files, by handle.
std::map<std::uint64_t, std::pair<std::wstring, std::vector<std::uint8_t>>> filed(
    ZcDbDatabase* db) {
    std::map<std::uint64_t, std::pair<std::wstring, std::vector<std::uint8_t>>> objects;
    for (std::uint32_t slot = 0; slot < db->slotCount(); ++slot) {
        ZcDbObject* obj = nullptr;
        if (!db->slotExists(slot) ||
            zcdbOpenObject(obj, ZcDbObjectId::fromParts(db->serial(), slot), ZcDb::kForRead) !=
                Zcad::eOk)
            continue;
        ZcDbDwgFiler filer(ZcDb::kFileFiler, db);
        obj->dwgOutFields(&filer);
        objects[obj->objectId().handle().value()] = {obj->isA()->name(), filer.takeBytes()};
        obj->close();
    }
    return objects;
}

// What the output folder holds: each entry's name and, for a file, its
// bytes (a folder as "<folder>"), hidden ones too.
std::map<std::string, std::string> folderHolds(const fs::path& folder) {
    std::map<std::string, std::string> holds;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        holds[e.path().filename().string()] =
            e.is_directory() ? "<folder>" : dozuvtest::HostSessionTest::fileBytes(e.path());
    return holds;
}

// The names of the files a command's lines say it wrote ("Wrote NAME").
std::vector<std::wstring> wroteNames(const std::wstring& said) {
    std::vector<std::wstring> names;
    std::wistringstream lines(said);
    for (std::wstring line; std::getline(lines, line);)
        if (line.rfind(L"Wrote ", 0) == 0) names.push_back(line.substr(6));
    return names;
}

TEST_F(HostFailedCommands, ACommandWhoseOutputCannotBeWrittenLeavesTheDrawingAsItWas) {
    using dozuvtest::sampleData;
    using dozuvtest::userRoad;
    struct Case {
        const char* command;
        std::string before, line;
        const char* blocked;
        // An output that stands in the folder before the command, which it
        // replaces before it fails ("" for none).
        const char* replaced;
    };
    const Case cases[] = {
        {"PROFILESHEET", userRoad(""), "PROFILESHEET Дорога 0,-600 deep.svg deep.png", "deep-2.png",
         "deep-2.svg"},
        {"SECTIONSHEET",
         userRoad("LOAD TqSectionObjects23.zrx\n") + "SECTIONSALONG Дорога 20 15 15\n",
         "SECTIONSHEET Дорога cut.svg cut.png 4", "cut.png", ""},
        {"NETWORKPOINTS", "LOAD TqNetworkObjects23.zrx\nNEW\n",
         "NETWORKPOINTS SEWER К1 " + sampleData("wells.txt") + " sewer.svg sewer.png", "sewer.png",
         "sewer.svg"},
        {"FENCE", "LOAD TqSitePlanObjects23.zrx\nNEW\n",
         "FENCE " + sampleData("fence.txt") + " f.svg f.png g.svg g.png", "g.png", "g.svg"},
        {"STREETS", "LOAD TqSitePlanObjects23.zrx\nNEW\n",
         "STREETS " + sampleData("streets.txt") + " s.svg s.png", "s.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        dozuv::HostSession session(out);
        std::istringstream before(c.before);
        ASSERT_EQ(session.runScript(before), 0) << dozuv::toUtf8(session.transcript());
        ZcDbDatabase* db = zcDocManager->curDocument()->database();
        const auto was = filed(db);
        const std::size_t steps = db->numUndoGroups();
        fs::create_directories(out / c.blocked);
        if (*c.replaced) file(c.replaced, "an older picture\n");
        const auto held = folderHolds(out);
        const std::size_t printed = session.transcript().size();
        EXPECT_FALSE(session.runLine(dozuv::fromUtf8(c.line)));
        const std::wstring said = session.transcript().substr(printed);
        EXPECT_TRUE(folderHolds(out) == held) << "the output folder differs";
        // Each file it wrote is named as taken back: put back when one stood
        // there before, removed otherwise.
        const std::vector<std::wstring> wrote = wroteNames(said);
        EXPECT_FALSE(wrote.empty()) << dozuv::toUtf8(said);
        const std::wstring command = dozuv::fromUtf8(c.command);
        for (const std::wstring& name : wrote)
            EXPECT_NE(said.find(held.count(dozuv::toUtf8(name))
                                    ? L"Put back " + name + L" as it was before " + command + L"\n"
                                    : L"Removed " + name + L", which " + command + L" wrote\n"),
                      std::wstring::npos)
                << dozuv::toUtf8(name) << "\n"
                << dozuv::toUtf8(said);
        if (*c.replaced)
            EXPECT_NE(std::find(wrote.begin(), wrote.end(), dozuv::fromUtf8(c.replaced)),
                      wrote.end())
                << "the command did not reach the file it should replace";
        EXPECT_NE(said.find(L"Error: "), std::wstring::npos) << dozuv::toUtf8(said);
        EXPECT_NE(said.find(L"What " + dozuv::fromUtf8(c.line.substr(0, c.line.find(' '))) +
                            L" changed is undone: the drawing is as it was before it\n"),
                  std::wstring::npos)
            << dozuv::toUtf8(said);
        EXPECT_TRUE(filed(db) == was) << "the drawing differs";
        EXPECT_EQ(db->numUndoGroups(), steps);
        session.finish();
        fs::remove_all(out / c.blocked);
        if (*c.replaced) fs::remove(out / c.replaced);
    }
}

}  // namespace
