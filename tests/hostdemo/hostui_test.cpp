// The host's dialog demonstrations: the base module's controls opened
// without a person, with what they did in the transcript and a picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <filesystem>
#include <sstream>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

// Each test runs a script that opens one of the base module's dialogs, then searches the
// transcript for what the controls did and looks for the pictures in `out`. `run` stores the
// transcript in the fixture and `has` searches it, so `has` speaks of a script already run. The
// expected phrases are exact, including number formats and quotation marks.
struct HostUi : dozuvtest::HostSessionTest {
    std::wstring transcript;
    void SetUp() override {
        HostSessionTest::SetUp();
        fs::create_directories(out);
    }
    // Hides the base fixture's `run`, so that one has to be called by its qualified name.
    int run(const std::string& script) { return HostSessionTest::run(script, &transcript); }
    bool has(const std::wstring& text) const { return transcript.find(text) != std::wstring::npos; }
};

// The refused value gives way to the earlier 12.50, and the accepted 250.75 lies within the range
// of 0 to 1000.5 named in the message.
TEST_F(HostUi, ControlsRefusesARangeTakesEnterAndDrawsTheDialog) {
    ASSERT_EQ(run("LOAD TqBase23.zrx\nCONTROLS controls.png\n"), 0) << dozuv::toUtf8(transcript);
    EXPECT_TRUE(has(L"\"Длина\": refused, shows 12.50 again"));
    EXPECT_TRUE(has(L"Message: Значение для \"Длина\" должно быть в диапазоне от 0 до 1000.5."));
    EXPECT_TRUE(has(L"Enter in \"Длина\" moved the focus to OK"));
    EXPECT_TRUE(has(L"Closed with OK: length 250.75, count 4"));
    cairo_surface_t* png = cairo_image_surface_create_from_png((out / "controls.png").c_str());
    // Cairo returns an object even when reading fails, so the status tells whether the PNG was
    // decoded.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_GT(cairo_image_surface_get_width(png), 400);
    EXPECT_GT(cairo_image_surface_get_height(png), 200);
    cairo_surface_destroy(png);
}

// The range is 1 to 100: 250 keeps the dialog on tab 0, while 25 lets the click through to tab 1.
TEST_F(HostUi, TabsKeepTheTabForARefusedValue) {
    ASSERT_EQ(run("LOAD TqBase23.zrx\nTABS tabs.png\n"), 0) << dozuv::toUtf8(transcript);
    EXPECT_TRUE(has(L"\"Шаг пикетов\" 250, tab \"План\" clicked: the tab stays at 0"));
    EXPECT_TRUE(has(L"\"Шаг пикетов\" 25, tab \"План\" clicked: now at tab 1"));
    EXPECT_TRUE(has(L"Cancel with \"Масштаб\" 0: closed, no message"));
    EXPECT_TRUE(has(L"Message: Значение для \"Шаг пикетов\" должно быть в диапазоне от 1 до 100."));
    // The scale of 0 was followed by Cancel, which must close without checking it, so no message
    // about that field may appear.
    EXPECT_EQ(transcript.find(L"Message: Значение для \"Масштаб\""), std::wstring::npos);
    EXPECT_TRUE(has(L"Closed with Cancel: step 25.00"));
    EXPECT_TRUE(fs::exists(out / "tabs.png"));
}

TEST_F(HostUi, ToolDialogCollapsesToTheStripAndComesBack) {
    ASSERT_EQ(run("LOAD TqBase23.zrx\nTOOLDIALOG up.png down.png\n"), 0)
        << dozuv::toUtf8(transcript);
    EXPECT_TRUE(has(L"Pin clicked: auto-hide on"));
    EXPECT_TRUE(has(L"collapsed to 300 x 38"));
    for (const char* name : {"up.png", "down.png"}) {
        cairo_surface_t* png = cairo_image_surface_create_from_png((out / name).c_str());
        EXPECT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << name;
        cairo_surface_destroy(png);
    }
    // Both names are required; with one the command fails and says so.
    EXPECT_NE(run("LOAD TqBase23.zrx\nTOOLDIALOG up.png\n"), 0);
    EXPECT_TRUE(has(L"takes the names of the two PNG files"));
}

TEST_F(HostUi, ProgressMovesAtTheStepAndStopsAtPrervat) {
    ASSERT_EQ(run("LOAD TqBase23.zrx\nPROGRESS p.png\n"), 0) << dozuv::toUtf8(transcript);
    EXPECT_TRUE(has(L"Range 0..499999: step 1000, frame disabled"));
    // At a step of 1000 the positions 0 to 400000 number 400000 / 1000 + 1 = 401, as 0 counts as a
    // move.
    EXPECT_TRUE(has(L"The bar moved 401 times")) << "0, 1000, ... 400000";
    EXPECT_TRUE(has(L"stopped at 400000, frame enabled again"));
    EXPECT_TRUE(fs::exists(out / "p.png"));
}

TEST_F(HostUi, ControlsNeedTheBaseModuleAndAFileName) {
    // No LOAD comes first here, so the command has to refuse for want of the module and leave no
    // picture.
    EXPECT_NE(run("CONTROLS controls.png\n"), 0);
    EXPECT_TRUE(has(L"needs the base module"));
    EXPECT_FALSE(fs::exists(out / "controls.png"));
    EXPECT_NE(run("LOAD TqBase23.zrx\nCONTROLS\n"), 0);
    EXPECT_TRUE(has(L"takes the name of the PNG file"));
    // A name that leads out of the output folder is refused, and the parent folder is checked for
    // the file.
    EXPECT_NE(run("LOAD TqBase23.zrx\nCONTROLS ../outside.png\n"), 0);
    EXPECT_FALSE(fs::exists(out.parent_path() / "outside.png"));
}

}  // namespace
