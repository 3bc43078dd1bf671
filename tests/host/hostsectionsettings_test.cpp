// SECTIONSETTINGS: the drawing's section settings listed, a new source's
// defaults, the questions asked before erasing, numbers in the drawing's
// formats.
#include <gtest/gtest.h>

#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

// Runs one command twice in a single new drawing and searches the transcript for fixed pieces of
// text, first the listed values and then the line that shows the settings were found again.
struct HostSectionSettings : dozuvtest::HostSessionTest {};

TEST_F(HostSectionSettings, TheSettingsAreListedAndServeANewSource) {
    // Both runs must stay between the same NEW and CLOSE, because the last check needs the second
    // run to meet what the first one stored.
    const std::wstring t =
        transcriptOf("LOAD TqSectionObjects23.zrx\nNEW\nSECTIONSETTINGS\nSECTIONSETTINGS\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"SECTIONSETTINGS");
    // Each entry is searched for on its own, so order is not checked and one failure does not hide
    // the next. Entries ending in a newline also pin the end of their line, the others only a part
    // of it. Adjacent literals join, so a lost comma would merge two entries into one.
    for (const wchar_t* line :
         {L", saved layout 3\n", L"  style type 31: Стандартный\n",
          L"  brought up to date: sections on regeneration 0, section surfaces 1, views on "
          L"regeneration 0, projections 1, alignments 1; sections made with lines 0\n",
          L"  sample line name: ПК - <[Пикет линии сечения(", L"|W9|",
          L"  section view name: Окно сечения - <[Пикет линии сечения(",
          L"  sample group name: ГЛС - <[Следующий счетчик",
          L"  manual sources: Сечение on Т_СЕЧЕНИЕ, style set, tooltip 1\n",
          L"  relief sources: <[Название поверхности рельефа(Cp)]> on СЕЧЕНИЕ_ПО_РЕЛЬЕФУ, border "
          L"mode 2 at 0.00, cleanup by grade 0.10 and offset 0.50, precision 2\n",
          L"  red-section sources: Коридор on СЕЧЕНИЕ_ПО_КОРИДОРУ\n",
          L"  a new relief source: layer СЕЧЕНИЕ_ПО_РЕЛЬЕФУ, style Стандартный\n",
          L"  erase the line: Удалить  линию сечения <ПК 0+40> из чертежа ?\n",
          L"  erase the alignment: Удалить объект из чертежа ?\n",
          L"  volume-section switch: off when set off, on again\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    // The second run finds the settings the first one left in the drawing.
    EXPECT_NE(t.find(L"  settings found, saved layout 3\n"), std::wstring::npos)
        << dozuv::toUtf8(t);
}

}  // namespace
