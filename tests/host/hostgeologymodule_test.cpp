// The geology module in the host: LOAD lists its classes, and GEOLOGYVIEW
// shows a section view whose older label records became labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostGeologyModule : dozuvtest::HostSessionTest {};

TEST_F(HostGeologyModule, LoadingListsTheModulesClassesWithTheirParents) {
    const std::wstring t = transcriptOf("LOAD TqGeologyObjects23.zrx\nCLASSES\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"CLASSES");
    // Each with its parent; the texts are pinned by the module's own tests.
    for (const wchar_t* line :
         {L"TqDbGeologySite : TqDbStyleObject\n", L"TqDbGeologyClassGround : TqDbStyleObject\n",
          L"TqDbGeologyElement : TqDbStyleEntity\n", L"TqDbGeologyAquifer : TqDbStyleObject\n",
          L"TqDbGeologyBoreholeViewColumnStyleGraph : TqDbGeologyBoreholeViewColumnStyle\n",
          L"TqDbGeologySectionView : TqDbBaseView\n", L"TqDbGeologyViewLabel : TqDbLabel\n",
          L"TqDbSettingsGeology : TqDbSettings\n", L"TqDbGeologyExtendedData : TqDbStyleEntity\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(line);
}

TEST_F(HostGeologyModule, ASectionViewsOldLabelsBecomeLabelsPlacedByStationAndElevation) {
    const std::wstring t =
        transcriptOf("LOAD TqGeologyObjects23.zrx\nNEW\nGEOLOGYVIEW\nSVG geologyview.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"GEOLOGYVIEW");
    for (const wchar_t* line :
         {L"view: 2 label(s), 0 old record(s) left\n",
          L"label type 73 at station 40.00, elevation 100.00: drawn at (20.00, 50.00)\n",
          L"label type 73 at station 150.00, elevation 96.00: drawn at (75.00, 30.00)\n",
          L"soil class: main LINES45, inclusions SOLID\n",
          L"geological index: \\Q0;\\A1;a{\\H0.6x;\\SIV^2;}Q{\\H0.6x;\\S^;}{\\H0.6x;\\S^;}\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    std::ifstream svg(out / "geologyview.svg");
    ASSERT_TRUE(svg);
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_NE(text.find("<svg"), std::string::npos);
}

}  // namespace
