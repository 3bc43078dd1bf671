// PROFILEREACTOR: the profiles module's reactor and legacy conversions at
// work in a drawing the module watches.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

// Runs the PROFILEREACTOR command through scripted host sessions and searches the transcript text
// for what it reports. The two tests differ in the order of LOAD and NEW: a drawing created after
// the module is loaded gets the full report, one created before it gets an error.
struct HostProfileReactor : dozuvtest::HostSessionTest {};

// The second conversion must report 0 and 0, so converting is expected to leave nothing legacy
// behind for another pass.
TEST_F(HostProfileReactor, ProfilesAndViewsAreLinkedNamedAndConverted) {
    const std::wstring t =
        transcriptOf("LOAD TqProfileObjects23.zrx\nNEW\nPROFILEREACTOR\nCLOSE\n");
    // Each expected line is searched for on its own, so their order in the output is not checked.
    const std::wstring shown = outputOf(t, L"PROFILEREACTOR");
    for (const wchar_t* line : {
             L"  profile numbered 1: linked to the alignment: yes\n",
             L"  profile without a number: linked to the alignment: no\n",
             L"  view \"Окно профиля\": linked to the alignment: yes\n",
             L"  view \"Окно профиля (1)\": linked to the alignment: yes\n",
             L"  view \"Продольный профиль\": linked to the alignment: yes\n",
             L"  the alignment lists 1 profile(s) and 3 view(s)\n",
             L"  the profile without a number current: yes; erased, a current profile is left: "
             L"no\n",
             L"  legacy objects: 1 curve element(s) replaced, 3 label(s) made; the view lists 3 "
             L"label(s), 1 element(s) and keeps 0 record(s)\n",
             L"  converted again: 0 and 0\n",
         })
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    // The superimposed profile follows the design's new elevation.
    EXPECT_NE(shown.find(L"the superimposed profile has 9 PVIs, 106 at 200"), std::wstring::npos)
        << dozuv::toUtf8(shown);
}

TEST_F(HostProfileReactor, ADrawingOpenedBeforeTheModuleIsNotWatched) {
    // NEW comes before LOAD here on purpose; swapping them would give the watched case above.
    const std::wstring t =
        transcriptOf("NEW\nLOAD TqProfileObjects23.zrx\nPROFILEREACTOR\nCLOSE\n", 1);
    // Searched in the whole transcript, not just the command's own output.
    EXPECT_NE(t.find(L"Error: PROFILEREACTOR: the profiles module does not watch this drawing"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
}

}  // namespace
