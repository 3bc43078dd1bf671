// PROFILECHECKBAND: a design-check band under a profile view.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

// Has one script make the check band and save its picture, then looks for the findings twice: as
// text the command prints, and as symbols in the SVG file.
struct HostProfileCheckBand : dozuvtest::HostSessionTest {};

TEST_F(HostProfileCheckBand, TheBandMarksTheBrokenRulesAndTheFlatZones) {
    const std::wstring t =
        transcriptOf("LOAD TqProfileObjects23.zrx\nNEW\nPROFILECHECKBAND\nSVG band.svg\nCLOSE\n");
    const std::wstring shown = outputOf(t, L"PROFILECHECKBAND");
    // Fragments stop where a finding's own figures begin, so only stations and wording are fixed.
    // Those starting with a semicolon follow another finding on the same line.
    for (const wchar_t* line :
         {L"  Д at 40.00: Длина меньше допустимой (прямая: ",
          L"  ? at 120.00: Уклон больше допустимого (входной: ",
          L"; Радиус меньше допустимого (выпуклая: ", L"; Радиус меньше допустимого (вогнутая: ",
          L"  zone 109.65 to 116.24: Уклон меньше допустимого (пикет начала: "})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    const std::string svg = fileBytes(out / "band.svg");
    ASSERT_NE(svg.find("<svg"), std::string::npos);
    // The seven findings' symbols drawn in the band.
    EXPECT_NE(svg.find(">?<"), std::string::npos);
    // The angle brackets make the symbol an element's whole text, so a longer word containing the
    // letter does not match.
    EXPECT_NE(svg.find(">Д<"), std::string::npos);
}

}  // namespace
