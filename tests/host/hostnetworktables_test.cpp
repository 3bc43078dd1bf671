// NETWORKTABLES: the networks module's element and well tables as host
// tables and workbooks.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostNetworkTables : dozuvtest::HostSessionTest {};

TEST_F(HostNetworkTables, TheStatementsListTheNetworksAndTheWells) {
    const std::wstring t = transcriptOf(
        "LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n"
        "NETWORKTABLES elements.xlsx wells.xlsx\nCLOSE\n");
    const std::wstring shown = outputOf(t, L"NETWORKTABLES elements.xlsx wells.xlsx");
    // The cable line comes first (appended last), its spans without pipes;
    // the sewer's distances along it, its well and chamber kinds; the spans'
    // style drops the last vertices; the well rows in the row function's
    // order.
    for (const wchar_t* line :
         {L"    [1 | Л1 (Связь) | Кабельная | Вершина сети | 0.00 |  |  | ]",
          L"    [3 | Л1 (Связь) | Кабельная | Вершина сети | 140.21 |  |  | ]",
          L"    [5 | К1 (Канализация) | Самотечная | Колодец | 40.00 |  |  | ]",
          L"    [7 | К1 (Канализация) | Самотечная | Камера | 116.06 |  |  | ]",
          L"    [ |  |  |  |  | 40.00 | -10.00 | ПП]", L"| К1 | 108 | 4 | 4 | 5 | 35.78 | -11.09]",
          L"  statement \"Таблица колодцев\"", L"    [КК-1 | 0.12 | ПН10 | 1 | КС10.9 |",
          L"    [КК-3 |", L"  5 object(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    EXPECT_EQ(shown.find(L"| 5 | 6 |"), std::wstring::npos) << dozuv::toUtf8(shown);
    for (const char* file : {"elements.xlsx", "wells.xlsx"}) {
        const std::string workbook = fileBytes(out / file);
        ASSERT_GE(workbook.size(), 4u) << file;
        EXPECT_EQ(workbook.substr(0, 2), "PK") << file;
    }
}

}  // namespace
