// PROFILESTATIONDATA: station-data tables along a profile, their rows
// resolved on it, saved with the drawing and opened again.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostProfileStationData : dozuvtest::HostSessionTest {};

TEST_F(HostProfileStationData, RowsResolveOnTheProfileAndTheTableFilesWhole) {
    const std::wstring t = transcriptOf(
        "LOAD TqProfileObjects23.zrx\nNEW\nPROFILESTATIONDATA\nSAVE data.tqdwg\nCLOSE\n"
        "OPEN data.tqdwg\nCLOSE\n");
    const std::wstring shown = outputOf(t, L"PROFILESTATIONDATA");
    for (const wchar_t* line : {
             // The caption taken, the same caption and a place past the rows.
             L"(\"Глубина\" again refused, \"Номер\" renamed to itself refused, a row at place 9 "
             L"refused), 4 rows:\n",
             L"    row 1 at 60.000: station 60.000; ",
             L"    row 2 at PVI 1: station 150.000; ",
             // 0.005 before the end snaps to it.
             L"    row 3 at 399.995: station 400.000; ",
             L"    row 4 at the last PVI: station 400.000; ",
             L"  a PVI appended at 500: row 4 now at 500.000\n",
             // From the PVI at 300 back to 100: ordered.
             L"    row 1 from PVI 2 to 100.000: 100.000 to 300.000, middle 200.000; ",
             L"    row 2 from 180.000 to 320.000: 180.000 to 320.000, middle 250.000; ",
             L"    row 3 from 120.000 to PVI 9: none to none, middle none; ",
             L"layer 3's text \".\" none\n",
             L"filed at version 4 and read back: read, 4 columns, 4 rows, the same bytes\n",
         })
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    // The wells' default description and their numbers show in every row.
    EXPECT_NE(shown.find(L"; 1 | скважина | "), std::wstring::npos) << dozuv::toUtf8(shown);
    EXPECT_EQ(t.find(L"Error"), std::wstring::npos) << dozuv::toUtf8(t);
}

}  // namespace
