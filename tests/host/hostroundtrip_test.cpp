// Drawings opened and saved again: with every module loaded the second save
// of a drawing holds the bytes of the first, and the corridor data every
// alignment gets when a drawing opens comes back from its file, also through
// a session that did not load the corridors module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

struct HostRoundTrip : dozuvtest::HostSessionTest {
    // Runs the script, expects it to succeed, and leaves no module loaded
    // behind it for the next one.
    std::wstring session(const std::string& script) {
        const std::wstring t = transcriptOf(script);
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        return t;
    }
    std::string bytesOf(const std::string& name) const { return fileBytes(out / name); }
    // Whether a drawing file holds the text (its class table lists the
    // classes in use by name), as the file keeps texts: UTF-16.
    static bool holds(const std::string& file, const std::u16string& text) {
        return file.find(std::string(reinterpret_cast<const char*>(text.data()),
                                     text.size() * 2)) != std::string::npos;
    }
};

constexpr const char* kSaveAfterOpen =
    "LOAD TqCorridorObjects23.zrx\n"
    "NEW\n"
    "ALIGNMENT\n"
    "SAVE a.tqdwg\n"
    "CLOSE\n"
    "OPEN a.tqdwg\n"
    "SAVE b.tqdwg\n"
    "CLOSE\n";

// Opening gives the alignment its corridor data; the drawing saved then
// opens again and saves to the same bytes.
TEST_F(HostRoundTrip, AnAlignmentDrawingSavedAfterItWasOpenedOpensAgain) {
    const std::wstring t =
        session(std::string(kSaveAfterOpen) + "OPEN b.tqdwg\nSAVE c.tqdwg\nCLOSE\n");
    EXPECT_NE(t.find(L"Opened b.tqdwg\n"), std::wstring::npos);
    const std::string b = bytesOf("b.tqdwg");
    EXPECT_FALSE(holds(bytesOf("a.tqdwg"), u"TqDbCorridorData"));
    EXPECT_TRUE(holds(b, u"TqDbCorridorData")) << "opening added the corridor data";
    EXPECT_TRUE(b == bytesOf("c.tqdwg")) << "the second save differs from the first";
}

// Saved with the corridors module, opened and saved without it (the corridor
// data a proxy), opened with it again: the corridor data reads, and every
// save holds the same bytes.
TEST_F(HostRoundTrip, CorridorDataComesBackThroughASessionWithoutTheModule) {
    session(kSaveAfterOpen);
    session("LOAD TqSectionObjects23.zrx\nOPEN b.tqdwg\nSAVE c.tqdwg\nCLOSE\n");
    const std::wstring t = session(
        "LOAD TqCorridorObjects23.zrx\nOPEN c.tqdwg\nSAVE d.tqdwg\nCLOSE\n"
        "OPEN d.tqdwg\nLIST\n");
    EXPECT_NE(HostSessionTest::outputOf(t, L"LIST").find(L"TqDbCorridorData"), std::wstring::npos)
        << dozuv::toUtf8(t);
    const std::string b = bytesOf("b.tqdwg");
    ASSERT_FALSE(b.empty());
    EXPECT_TRUE(b == bytesOf("c.tqdwg")) << "the proxy keeps the record as it was";
    EXPECT_TRUE(b == bytesOf("d.tqdwg")) << "the corridor data reads back as it was";
}

// Every drawing the bundled sample saves is opened and saved three times
// with every module the sample loads. The first save holds what opening
// added; the second holds the same bytes. A drawing saved before the style
// module was loaded gets its style root on the first open, and the root's
// "Styles" node is marked migrated on the load after that, once: that
// drawing holds its bytes from the third save.
TEST_F(HostRoundTrip, EveryDrawingOfTheSampleSavesTheSameOnItsSecondRound) {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    ASSERT_NE(data, nullptr);
    const fs::path samples = fs::path(data).parent_path().parent_path() / "host/samples";
    std::string modules;
    {
        std::ifstream in(samples / "sample.scr", std::ios::binary);
        ASSERT_TRUE(in) << "the sample script";
        std::ostringstream text;
        text << in.rdbuf();
        std::istringstream lines(text.str());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("LOAD ", 0) == 0) modules += line + "\n";
        in.clear();
        in.seekg(0);
        dozuv::HostSession sample(out);
        sample.setScriptFolder(samples);
        ASSERT_EQ(sample.runScript(in), 0) << dozuv::toUtf8(sample.transcript());
    }
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();

    std::vector<std::string> drawings;
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".tqdwg") drawings.push_back(entry.path().stem().string());
    std::sort(drawings.begin(), drawings.end());
    ASSERT_GE(drawings.size(), 10u) << "the sample saves a drawing of every module";
    std::string script = modules;
    for (const std::string& d : drawings) {
        std::string from = d;
        for (int round = 1; round <= 3; ++round) {
            const std::string to = "round" + std::to_string(round) + "-" + d;
            script += "OPEN " + from + ".tqdwg\nSAVE " + to + ".tqdwg\nCLOSE\n";
            from = to;
        }
    }
    session(script);

    for (const std::string& d : drawings) {
        SCOPED_TRACE(d);
        // The data version record the style module puts into the root.
        const bool hadStyleRoot = holds(bytesOf(d + ".tqdwg"), u"DRAWING_VERSION");
        const std::string first = bytesOf("round1-" + d + ".tqdwg");
        const std::string second = bytesOf("round2-" + d + ".tqdwg");
        const std::string third = bytesOf("round3-" + d + ".tqdwg");
        ASSERT_FALSE(first.empty());
        EXPECT_TRUE(third == second) << "the third save differs from the second";
        if (hadStyleRoot) EXPECT_TRUE(second == first) << "the second save differs from the first";
    }
}

}  // namespace
