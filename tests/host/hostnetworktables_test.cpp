// NETWORKTABLES: the networks module's element and well tables as host
// tables and workbooks.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

// Runs scripted host sessions that load the networks module and searches each command's printed
// text for expected fragments rather than comparing the whole. One test takes the element and well
// statements through to the two workbooks they name, the other lists the table styles that a new
// drawing has. Both scripts load the styles module, then the network objects module, and make a
// drawing before the command under test.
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
          L"    [ |  |  |  |  | 40.00 | -10.00 | ПП]", L"| 4 | 4 | 5 | 35.78 | -11.09]",
          L"  statement \"Таблица колодцев\"", L"    [КК-1 | 0.12 | ПН10 | 1 | КС10.9 |",
          L"    [КК-3 |", L"  5 object(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    // Finding rows cannot show that one was left out, so this search must fail: "| 4 | 5 |" is
    // expected above, but "| 5 | 6 |" may stand nowhere in the output.
    EXPECT_EQ(shown.find(L"| 5 | 6 |"), std::wstring::npos) << dozuv::toUtf8(shown);
    for (const char* file : {"elements.xlsx", "wells.xlsx"}) {
        const std::string workbook = fileBytes(out / file);
        // A fatal check: if elements.xlsx is too short, the test ends and wells.xlsx is not looked
        // at.
        ASSERT_GE(workbook.size(), 4u) << file;
        // An .xlsx workbook is a ZIP package, hence the leading PK; its cells are not read here.
        EXPECT_EQ(workbook.substr(0, 2), "PK") << file;
    }
}

TEST_F(HostNetworkTables, TheTrenchTableStylesOfANewDrawing) {
    const std::wstring t = transcriptOf(
        "LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\nTRENCHTABLESTYLES\nCLOSE\n");
    const std::wstring shown = outputOf(t, L"TRENCHTABLESTYLES");
    // A fragment ending in a newline also fixes the end of its line: column 0 must carry no
    // "hidden" or "editable" mark, while column 10 must end in "hidden".
    for (const wchar_t* line :
         {L"  runs: \"Стандартный\" (Стиль таблицы траншеи - Участок), 29 column(s), separator "
          L"\"; \", row height 5.0, totals on, grouped by network type on, host table style "
          L"Standard",
          L"     0 Номер [value type 0]\n", L"    10 Средняя глубина [value type 3] hidden\n",
          L"    16 Толщина недобора [value type 3] editable\n",
          L"  pits: \"Стандартный\" (Стиль таблицы траншеи - Котлован), 26 column(s)",
          L"     1 Номер колодца [value type 0] hidden\n",
          L"  summary: \"Стандартный\" (Стиль таблицы траншеи - Сводная), 0 column(s)",
          L"  3 style(s) listed"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
}

}  // namespace
