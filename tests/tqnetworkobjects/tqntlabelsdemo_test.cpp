// The host program's scripts draw network labels of the five kinds with a
// kept and a violated crossing, and the sketches of a trench editor.
#include <filesystem>
#include <regex>
#include <string>

#include "support/hostsessiontesting.h"

namespace {

// The characters a picture shows, its tags taken out.
std::string shownText(const std::string& svg) {
    return std::regex_replace(svg, std::regex("<[^>]*>"), "");
}

using NetworkLabelsDemo = dozuvtest::HostSessionTest;

TEST_F(NetworkLabelsDemo, AScriptLabelsASewerAndChecksItsCrossings) {
    const std::wstring t =
        transcriptOf("LOAD TqNetworkObjects23.zrx\nNEW\nNETWORKLABELS plan.svg plan.png\nCLOSE\n");
    for (const wchar_t* line :
         {L"  Подпись сети - Вершина\n", L"  Подпись сети - Участок\n",
          L"  Подпись сети - Точка на сети\n", L"  Подпись сети - Футляр\n",
          L"  Подпись сети - Пересечка: clearance 0.48 m against 0.20 m, ОК\n",
          L"  Подпись сети - Пересечка: clearance 0.18 m against 0.50 m, НАРУШЕНИЕ!\n",
          L"  7 label(s) added\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << t;
    const std::string plan = shownText(fileBytes(out / "plan.svg"));
    // The labels' texts with their values and both verdicts are drawn, as
    // written.
    for (const char* text :
         {"НАРУШЕНИЕ!", "ОК", "Разность: 0.48", "Разность: 0.18", "Канализация", "Ø420x10"})
        EXPECT_NE(plan.find(text), std::string::npos) << text;
    EXPECT_GT(std::filesystem::file_size(out / "plan.png"), 1000u);
}

TEST_F(NetworkLabelsDemo, AScriptDrawsThePitSketchAndTheRunPreview) {
    const std::wstring t = transcriptOf(
        "LOAD TqNetworkObjects23.zrx\nNEW\n"
        "TRENCHSKETCH pit.svg pit.png run.svg run.png\nCLOSE\n");
    for (const wchar_t* line :
         {L"  pit sketch: 104 entities, 8 dimension labels\n",
          L"  run preview from the start, pipe 2 highlighted: 57 entities, 6 dimension labels\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << t;
    const std::string pit = shownText(fileBytes(out / "pit.svg"));
    for (const char* text : {"2.20м", "2.10м", "0.10м", "3.80м"})
        EXPECT_NE(pit.find(text), std::string::npos) << text;
    for (const char* file : {"pit.png", "run.png"})
        EXPECT_GT(std::filesystem::file_size(out / file), 1000u) << file;
}

}  // namespace
