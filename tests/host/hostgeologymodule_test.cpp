// The geology module in the host: LOAD lists its classes, and GEOLOGYVIEW
// shows a section view drawn through its style whose older label records
// became labels.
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
    // The view draws itself: its axis lines and ticks, each marked.
    const std::size_t drawn = shown.find(L"view drawn by its style: yes, ");
    ASSERT_NE(drawn, std::wstring::npos) << dozuv::toUtf8(shown);
    EXPECT_GT(std::stoi(shown.substr(drawn + 30)), 0) << dozuv::toUtf8(shown);
}

// A borehole's place, elevation and layers' powers, and the ground points of
// GEOLOGYDATA, are finite numbers: anything else is a clear error that adds
// nothing to the drawing.
TEST_F(HostGeologyModule, ValuesThatAreNotFiniteAreRefusedWithAnError) {
    const struct {
        const char* line;
        const wchar_t* error;
    } cases[] = {
        // The host may refuse the point before the command sees it: either
        // way an error.
        {"BOREHOLE B2 nan,0 100 Loam 1", L"Error: "},
        {"BOREHOLE B2 0,inf 100 Loam 1", L"Error: "},
        {"BOREHOLE B2 0,0 -inf Loam 1", L"Error: "},
        {"BOREHOLE B2 0,0 100 Loam inf", L"a layer's power is a finite number above 0: inf"},
        {"BOREHOLE B2 0,0 100 Loam nan", L"a layer's power is a finite number above 0: nan"},
        {"GEOLOGYDATA d.svg d.png 0,nan 20,151", L"two finite numbers: 0,nan"},
        {"GEOLOGYDATA d.svg d.png 0,150 inf,151", L"two finite numbers: inf,151"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::wstring t =
            transcriptOf(std::string("LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE B1 0,0 100 Loam "
                                     "2\n") +
                             c.line + "\n",
                         1);
        EXPECT_NE(t.find(c.error), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(t.find(L"borehole \"B2\""), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(t.find(L"ground nan"), std::wstring::npos) << dozuv::toUtf8(t);
    }
}

}  // namespace
