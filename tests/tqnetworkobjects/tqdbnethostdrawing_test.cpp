// A drawing of networks written here and opened by the host program's
// script, saved, opened again and saved again: the two saved files are the
// same to the byte, so a network comes back from its record whole; the
// reopened drawing is drawn as an SVG picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "internal/tqntnetaccess.h"
#include "support/drawingtesting.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnttesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

using NetworkHostDrawing = dozuvtest::HostSessionTest;

std::string netHostFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two networks: one with wells, a name inscription, a break and a bundle of
// pipes, one with the end connected to the first by name.
void writeNetworkDrawing(const std::filesystem::path& file) {
    nttest::registerNetworkClasses();
    ZcApDocument* doc = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());

    auto* main = new TqDbNet();
    nttest::buildNet(*main, {{0, 0}, {40, 0}, {80, 10}, {120, 10}});
    main->setUniqueName(L"К1");
    main->setTypeNet(L"Бытовая");
    ASSERT_NE(main->addShaft(1, TqDbVertex::kShaft), nullptr);
    ASSERT_NE(main->addShaft(2, TqDbVertex::kShaft), nullptr);
    TqNtNetAccess::appendInscription(*main, 2.5);
    ASSERT_EQ(main->addBreakOfNet(0.3, 0.5), 1);
    main->setDrawMultiPipe(1);
    main->segmentInfo(2)->setPipeCount(3);
    main->setStationDrawingStatus(1);
    tqtest::addToModelSpace(doc->database(), main);

    auto* branch = new TqDbNet();
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(branch->addVertexAt(i, ZcGePoint2d(40.0 + 10 * i, -30.0 + 30 * i),
                                      TqDbVertex::kVertex, 100 + i),
                  nullptr);
    branch->setUniqueName(L"К1-1");
    ASSERT_EQ(branch->connect(1, CString(L"К1"), 1), 1);
    tqtest::addToModelSpace(doc->database(), branch);

    EXPECT_EQ(zcDocManager->saveDocument(doc, file.wstring().c_str()), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
}

TEST_F(NetworkHostDrawing, AScriptSavesAndReopensNetworksToTheSameBytes) {
    std::filesystem::create_directories(out);
    writeNetworkDrawing(out / "networks.tqdwg");
    const std::wstring t = transcriptOf(
        "OPEN networks.tqdwg\nLIST\nSAVE first.tqdwg\nCLOSE\n"
        "OPEN first.tqdwg\nLIST\nSAVE second.tqdwg\nSVG networks.svg\nCLOSE\n");
    // Both openings find both networks with their vertices.
    const std::wstring whole =
        L"TqDbNet handle 48 layer \"0\": from (0.000, 0.000, 0.000) to "
        L"(120.000, 10.000, 0.000)";
    const std::size_t once = t.find(whole);
    ASSERT_NE(once, std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_NE(t.find(whole, once + 1), std::wstring::npos);
    EXPECT_NE(t.find(L"to (50.000, 0.000, 0.000)"), std::wstring::npos);
    const std::string first = netHostFileBytes(out / "first.tqdwg");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(netHostFileBytes(out / "second.tqdwg"), first);
    // The plan drawing of the reopened drawing shows the name and the
    // pickets (the characters of a text stand in spans of their own).
    std::string shown;
    bool inTag = false;
    for (char c : netHostFileBytes(out / "networks.svg")) {
        if (c == '<') inTag = true;
        if (!inTag) shown += c;
        if (c == '>') inTag = false;
    }
    EXPECT_NE(shown.find("Бытовая"), std::string::npos);
    EXPECT_NE(shown.find("ПК0"), std::string::npos);
    EXPECT_NE(shown.find("ПК1"), std::string::npos);
}

}  // namespace
