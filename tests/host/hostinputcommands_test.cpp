/*
 * Feeds command scripts to a host session and checks the returned code and the printed text, for
 * commands that ask for input while they run. Answers come from the script lines after the command
 * or, for a modal dialog, from a handler registered before the run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "afx/afxmodalscript.h"
#include "afx/cdialog.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "headless/windowinput.h"
#include "zrx/ap.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

struct HostInput : dozuvtest::HostSessionTest {
    void TearDown() override {
        // Runs even after a failed ASSERT, so a handler that was not used cannot answer a dialog
        // in a later test.
        afx::clearModalScripts();
        HostSessionTest::TearDown();
    }
};

TEST_F(HostInput, LayersChosenInTheDialogAreSelected) {
    // Registered before run(), since the dialog opens and must be answered inside that call.
    afx::scriptModal(std::wstring(L"TqUtDlgPickLayers"), [](afx::ModalRun& run) {
        tqheadless::click(run.dialog->GetDlgItem(4000)->GetSafeHwnd());  // select all
        tqheadless::click(run.dialog->GetDlgItem(IDOK)->GetSafeHwnd());
    });
    std::wstring t;
    ASSERT_EQ(run("LOAD TqBase23.zrx\nLOAD TqUtilities23.zrx\nNEW\nLAYER Дорога\nLINE 0,0 10,0\n"
                  "LAYER Мост\nLINE 0,5 10,5\nLINE 0,9 10,9\nSELECTLAYERS\nпоСлою\nДиалог\n\n",
                  &t),
              0)
        << dozuv::toUtf8(t);
    // One line on the first layer and two on the second make the 3.
    EXPECT_NE(t.find(L"  3 entit(ies) selected\n"), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"    1 on layer \"Дорога\"\n"), std::wstring::npos);
    EXPECT_NE(t.find(L"    2 on layer \"Мост\"\n"), std::wstring::npos);
}

TEST_F(HostInput, ACancelledPolylineLeavesNothingAndAMissingAnswerFails) {
    std::wstring t;
    // CANCEL answers the prompt after one point; the command still counts as successful, so LIST
    // runs and the result is 0.
    ASSERT_EQ(
        run("LOAD TqBase23.zrx\nLOAD TqUtilities23.zrx\nNEW\nJIGPLINE\n5,5\nCANCEL\nLIST\n", &t), 0)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"  input ended: cancelled\n"), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"  no polyline was left in the drawing\n"), std::wstring::npos);
    EXPECT_NE(t.find(L"Model space: 0 object(s)"), std::wstring::npos);
    std::wstring u;
    // The same script without CANCEL ends while the command still waits for input, which makes the
    // result 1.
    EXPECT_EQ(run("LOAD TqBase23.zrx\nLOAD TqUtilities23.zrx\nNEW\nJIGPLINE\n5,5\n", &u), 1);
    EXPECT_NE(u.find(L"did not get the input it asked for"), std::wstring::npos)
        << dozuv::toUtf8(u);
}

TEST_F(HostInput, TheCommandsNeedTheModule) {
    std::wstring t;
    EXPECT_EQ(run("NEW\nJIGPLINE\n", &t), 1);
    EXPECT_NE(t.find(L"needs the utility module: LOAD TqUtilities23.zrx first"), std::wstring::npos)
        << dozuv::toUtf8(t);
}

}  // namespace
