// A command that changes the drawing and then cannot write what it writes
// (a picture, a workbook: a folder of that name stands in the output folder)
// fails, and leaves the drawing as it was: its step is taken back, and the
// transcript says so.
#include <gtest/gtest.h>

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

TEST_F(HostFailedCommands, ACommandWhoseOutputCannotBeWrittenLeavesTheDrawingAsItWas) {
    using dozuvtest::sampleData;
    using dozuvtest::userRoad;
    struct Case {
        const char* command;
        std::string before, line;
        const char* blocked;
    };
    const Case cases[] = {
        {"PROFILESHEET", userRoad(""), "PROFILESHEET Дорога 0,-600 deep.svg deep.png",
         "deep-2.png"},
        {"SECTIONSHEET",
         userRoad("LOAD TqSectionObjects23.zrx\n") + "SECTIONSALONG Дорога 20 15 15\n",
         "SECTIONSHEET Дорога cut.svg cut.png 4", "cut.png"},
        {"NETWORKPOINTS", "LOAD TqNetworkObjects23.zrx\nNEW\n",
         "NETWORKPOINTS SEWER К1 " + sampleData("wells.txt") + " sewer.svg sewer.png", "sewer.png"},
        {"FENCE", "LOAD TqSitePlanObjects23.zrx\nNEW\n",
         "FENCE " + sampleData("fence.txt") + " f.svg f.png g.svg g.png", "g.png"},
        {"STREETS", "LOAD TqSitePlanObjects23.zrx\nNEW\n",
         "STREETS " + sampleData("streets.txt") + " s.svg s.png", "s.png"},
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
        const std::size_t printed = session.transcript().size();
        EXPECT_FALSE(session.runLine(dozuv::fromUtf8(c.line)));
        const std::wstring said = session.transcript().substr(printed);
        EXPECT_NE(said.find(L"Error: "), std::wstring::npos) << dozuv::toUtf8(said);
        EXPECT_NE(said.find(L"What " + dozuv::fromUtf8(c.line.substr(0, c.line.find(' '))) +
                            L" changed is undone: the drawing is as it was before it\n"),
                  std::wstring::npos)
            << dozuv::toUtf8(said);
        EXPECT_TRUE(filed(db) == was) << "the drawing differs";
        EXPECT_EQ(db->numUndoGroups(), steps);
        session.finish();
        fs::remove_all(out / c.blocked);
    }
}

}  // namespace
