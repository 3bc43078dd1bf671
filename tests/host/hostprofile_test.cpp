// PROFILE and PROFILEEDIT: a design profile that draws itself in its view
// against a ground profile, with its grips, and the same design edited.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostProfile : dozuvtest::HostSessionTest {};

TEST_F(HostProfile, TheDesignDrawsItselfWithItsWorkElevationsAndGrips) {
    const std::wstring t = transcriptOf(
        "LOAD TqProfileObjects23.zrx\nNEW\nPROFILE\nSVG profile.svg\nCLOSE\nNEW\nPROFILEEDIT\n"
        "CLOSE\n");
    const std::wstring shown = outputOf(t, L"PROFILE");
    for (const wchar_t* line :
         {L"  the design drew 77 entities, 10 of them work texts\n", L"  НП at 0.00, 102.00\n",
          L"  ВУ1 at 120.00, 108.00, crest curve\n", L"  ВУ2 at 260.00, 98.00, sag curve\n",
          L"  КП at 400.00, 104.00\n", L"  13 grips of the design\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    const std::wstring edited = outputOf(t, L"PROFILEEDIT");
    for (const wchar_t* line :
         {L"  a PVI inserted at 330, 101: taken; 5 PVIs\n",
          L"  the PVI grip at 120 dragged 3 up: status 0, elevation 108.00 -> 108.60, grades "
          L"0.0550 and -0.0757; 3 PVIs to redraw while dragging\n",
          L"  elevations from 250 to 400 raised by 1: done\n", L"  ВУ3 at 330.00, 102.00\n",
          L"  КП at 400.00, 105.00\n"})
        EXPECT_NE(edited.find(line), std::wstring::npos) << dozuv::toUtf8(edited);
    const std::string svg = fileBytes(out / "profile.svg");
    ASSERT_NE(svg.find("<svg"), std::string::npos);
    // The view's own texts and the ten work elevations.
    EXPECT_GE(countOf(svg, "<text"), 10);
}

}  // namespace
