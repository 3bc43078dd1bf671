// PROFILELABELS: a design profile labelled in its profile view by the
// generators of its label set.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostProfileLabels : dozuvtest::HostSessionTest {};

TEST_F(HostProfileLabels, EachGeneratorLabelsItsFeatures) {
    const std::wstring t =
        transcriptOf("LOAD TqProfileObjects23.zrx\nNEW\nPROFILELABELS\nSVG labels.svg\nCLOSE\n");
    const std::wstring shown = outputOf(t, L"PROFILELABELS");
    for (const wchar_t* line : {
             // Four PVIs, the inner two with curves: the ends only, each
             // with the standard style's elevation and station texts.
             L"    Точки перелома профиля: 4 label(s)",
             // A grade between each pair of PVIs.
             L"    Прямые: 3 label(s)",
             L"    Выпуклые кривые: 1 label(s)",
             L"    Вогнутые кривые: 1 label(s)",
             // The design's 4 PVIs and the ground's 6.
             L"    Рабочие отметки: 10 label(s)",
             L"    Точки начала и конца профиля: 2 label(s)",
             // The three wells of its station data.
             L"    Пикетажные данные: 3 label(s)",
             L"  drawing context after: cleared\n",
         })
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    const std::string svg = fileBytes(out / "labels.svg");
    // The labels' texts are in the picture: the PVI labels' elevations and
    // stations and the curves' radii.
    EXPECT_GE(countOf(svg, "<text"), 21);
    EXPECT_EQ(t.find(L"Error"), std::wstring::npos) << dozuv::toUtf8(t);
}

}  // namespace
