// PROFILEELEVATIONS: the profile elevation statement as host tables and a
// workbook.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostProfileElevations : dozuvtest::HostSessionTest {};

TEST_F(HostProfileElevations, TheStatementListsTheDesignAgainstTheGround) {
    const std::wstring t =
        transcriptOf("LOAD TqProfileObjects23.zrx\nNEW\nPROFILEELEVATIONS e.xlsx\nCLOSE\n");
    const std::wstring shown = outputOf(t, L"PROFILEELEVATIONS e.xlsx");
    // At 0 the ground starts at 100.5 and the design at 102: a fill of 1.5;
    // the design's PVI at 120 and the 50 m stations are rows.
    for (const wchar_t* line :
         {L"  statement \"Ведомость отметок профиля\": 1 host table(s)",
          L"    [1 | 0+00.00 |  | 100.50 | 102.00 | 1.50 | 1.50 |", L"| 0+50.00 |", L"| 1+20.00 |",
          L"| 4+00.00 |", L"  workbook written"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    const std::string workbook = fileBytes(out / "e.xlsx");
    ASSERT_GE(workbook.size(), 4u);
    EXPECT_EQ(workbook.substr(0, 2), "PK");
}

// Run again in the same drawing, or after another profile demonstration made
// the drawing's profile alignment, the statement is built the same way.
TEST_F(HostProfileElevations, RunTwiceOrAfterTheViewsItMakesTheSameStatement) {
    const std::wstring t = transcriptOf(
        "LOAD TqProfileObjects23.zrx\nNEW\nPROFILEVIEWS\nPROFILEELEVATIONS a.xlsx\n"
        "PROFILEELEVATIONS b.xlsx\nPROFILESTATIONTABLE c.xlsx\nPROFILEELEMENTTABLE d.xlsx\n"
        "CLOSE\n");
    const std::wstring first = outputOf(t, L"PROFILEELEVATIONS a.xlsx");
    const std::wstring second = outputOf(t, L"PROFILEELEVATIONS b.xlsx");
    EXPECT_NE(first.find(L"    [1 | 0+00.00 |  | 100.50 | 102.00 | 1.50 | 1.50 |"),
              std::wstring::npos)
        << dozuv::toUtf8(first);
    // The same rows; only the file named differs.
    auto rows = [](const std::wstring& shown) {
        return shown.substr(0, shown.find(L"  workbook"));
    };
    EXPECT_EQ(rows(first), rows(second)) << dozuv::toUtf8(t);
    for (const char* file : {"a.xlsx", "b.xlsx", "c.xlsx", "d.xlsx"})
        EXPECT_EQ(fileBytes(out / file).substr(0, 2), "PK") << file;
}

}  // namespace
