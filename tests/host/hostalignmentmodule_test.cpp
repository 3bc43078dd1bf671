// The alignments module in the host: ALIGNMENT needs the module, draws an
// alignment by its style into the drawing and lists its elements, points of
// intersection, a node snap and its markers; ALIGNMENTOFFSET adds the
// alignments it makes of itself, ALIGNMENTSTATIONS the labels of its
// generators.
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/hostsession.h"
#include "headless/svg.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/rx.h"

namespace {

struct HostAlignmentModule : dozuvtest::HostSessionTest {};

TEST_F(HostAlignmentModule, TheDemonstrationNeedsTheModule) {
    const std::wstring t = transcriptOf("LOAD TqStyles23.zrx\nNEW\nALIGNMENT\n", 1);
    EXPECT_NE(t.find(L"Error: ALIGNMENT needs the alignments module: LOAD TqAlignmentObjects23.zrx "
                     L"first"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
}

TEST_F(HostAlignmentModule, AnAlignmentDrawnByItsStyleAndListed) {
    const std::wstring t =
        transcriptOf("LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENT\nSVG alignment.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"ALIGNMENT");
    for (const wchar_t* line :
         {L"  Трасса 1: 7 elements, length 542.000\n",
          L"  style \"Демонстрация\" of the drawing's alignment styles: Стандартный, "
          L"Демонстрация\n",
          L"  marker 2: clothoid from 100.000, length 50.000\n",
          L"  marker 6: curve from 370.000, length 72.000\n",
          L"  point of intersection 2 at (309.165, -200.935), kind 1, elements 6 to 6\n",
          L"  node snap near (306.165, -196.935): (309.165, -200.935)\n",
          L"  markers of the whole alignment: 1 2 3 4 5 6 7\n", L"  1 object(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    std::ifstream svg(out / "alignment.svg");
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    // Curves red, clothoids blue, arrows green (darker on the white page),
    // crosses magenta.
    for (const std::uint32_t colour : {0xFF0000u, 0x0000FFu, 0x00FF00u, 0xFF00FFu}) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06x", tqheadless::legibleOnWhite(colour));
        EXPECT_NE(text.find(hex), std::string::npos) << hex;
    }
}

// A drawing opened before the module was loaded has no style branch: the
// demonstration has it made, and a second run reuses its style.
TEST_F(HostAlignmentModule, ADrawingOpenedBeforeTheModuleGetsTheBranchFirst) {
    const std::wstring t = transcriptOf(
        "LOAD TqStyles23.zrx\nNEW\nLOAD TqAlignmentObjects23.zrx\nALIGNMENT\nALIGNMENT\n"
        "SAVE twice.tqdwg\nCLOSE\n");
    EXPECT_EQ(t.find(L"Error:"), std::wstring::npos) << dozuv::toUtf8(t);
    const std::wstring line =
        L"  style \"Демонстрация\" of the drawing's alignment styles: Стандартный, Демонстрация\n";
    const size_t first = t.find(line);
    ASSERT_NE(first, std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_NE(t.find(line, first + 1), std::wstring::npos) << dozuv::toUtf8(t);
}

// A drawing made before any module was loaded has no style tree: ALIGNMENT
// draws in it with a style of its own, as PROFILEVIEW and NETWORKS do.
TEST_F(HostAlignmentModule, ADrawingMadeBeforeAnyModuleTakesTheDemonstrationsAlike) {
    struct Case {
        const char* module;
        const char* command;
        const wchar_t* said;
    } cases[] = {
        {"TqAlignmentObjects23.zrx", "ALIGNMENT", L"  Трасса 1: 7 elements, length 542.000\n"},
        {"TqProfileObjects23.zrx", "PROFILEVIEW", L"object(s) added"},
        {"TqNetworkObjects23.zrx", "NETWORKS", L"object(s) added"},
    };
    for (const Case& c : cases) {
        const std::wstring t = transcriptOf(std::string("NEW\nLOAD ") + c.module + "\n" +
                                            c.command + "\n" + c.command + "\nSVG before.svg\n");
        EXPECT_NE(t.find(c.said), std::wstring::npos) << c.command << "\n" << dozuv::toUtf8(t);
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
    }
    // The alignment is drawn by the demonstration's style: curves red,
    // clothoids blue.
    const std::wstring t =
        transcriptOf("NEW\nLOAD TqAlignmentObjects23.zrx\nALIGNMENT\nSVG alignment.svg\nCLOSE\n");
    EXPECT_NE(t.find(L"of the drawing's alignment styles: none (the drawing has no style tree)"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    const std::string svg = fileBytes(out / "alignment.svg");
    for (const char* colour : {"#ff0000", "#0000ff"})
        EXPECT_NE(svg.find(colour), std::string::npos) << colour;
}

// The demonstrations whose label and check styles live in the style tree
// say why they cannot run in such a drawing.
TEST_F(HostAlignmentModule, TheLabelAndCheckDemonstrationsSayWhyADrawingWithoutStylesFails) {
    for (const char* command : {"ALIGNMENTCHECK", "ALIGNMENTSTATIONS", "ALIGNMENTLABELS"}) {
        const std::wstring t =
            transcriptOf(std::string("NEW\nLOAD TqAlignmentObjects23.zrx\n") + command + "\n", 1);
        EXPECT_NE(t.find(L"the drawing has no style tree for its label and check styles"),
                  std::wstring::npos)
            << command << "\n"
            << dozuv::toUtf8(t);
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
    }
}

TEST_F(HostAlignmentModule, AnAlignmentWithItsDesignCheckAndItsStatement) {
    const std::wstring t = transcriptOf(
        "LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENTCHECK\nSVG alignmentcheck.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"ALIGNMENTCHECK");
    // Both curves break the radius and length checks: one combined sign each.
    int combined = 0;
    for (std::size_t at = shown.find(L"(?)"); at != std::wstring::npos;
         at = shown.find(L"(?)", at + 1))
        ++combined;
    EXPECT_GE(combined, 2) << dozuv::toUtf8(shown);
    for (const wchar_t* part : {L"  sign 1 (", L"Радиус кривой меньше допустимого (радиус: ",
                                L"Длина прямой меньше допустимой (прямая: ",
                                L"  statement \"Ведомость объектов вдоль трассы\": ", L"    [1 | "})
        EXPECT_NE(shown.find(part), std::wstring::npos) << dozuv::toUtf8(part);
    std::ifstream svg(out / "alignmentcheck.svg");
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_NE(text.find("#ffff00"), std::string::npos) << "the yellow signs";
}

TEST_F(HostAlignmentModule, AnAlignmentsThreeStatementsAndAWorkbook) {
    const std::wstring t = transcriptOf(
        "LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENTTABLES tables.xlsx\nSVG tables.svg\n"
        "CLOSE\n");
    const std::wstring shown =
        dozuvtest::HostSessionTest::outputOf(t, L"ALIGNMENTTABLES tables.xlsx");
    for (const wchar_t* line :
         {L"  statement \"Разбивочная ведомость\": 1 host table(s)\n",
          L"    [2 | КП (НПК) | 0+60.00 | 60.00 | 0.00 |",
          L"  statement \"Ведомость углов поворота\": 1 host table(s)\n",
          L"    [2 | ВУ1 | 113.71 | 0.00 |  | 42°11' | 100.00 | 53.71 | 43.63 | 30.00 | 0+60.00 | "
          L"1+63.63 | ]\n",
          L"  statement \"Ведомость элементов плана\": 1 host table(s)\n",
          L"    [3 | Круговая кривая | 43.63 | 100.00 | 0+90.00 | 1+33.63]\n",
          L"  workbook written\n", L"  4 object(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(line) << "\n"
                                                        << dozuv::toUtf8(shown);
    EXPECT_GT(std::filesystem::file_size(out / "tables.xlsx"), 0u);
    // The texts are written glyph by glyph: the title's glyphs in a row.
    const std::string glyphs = drawnGlyphs(fileBytes(out / "tables.svg"));
    EXPECT_NE(glyphs.find("Разбивочнаяведомость"), std::string::npos);
    EXPECT_NE(glyphs.find("Ведомостьэлементовплана"), std::string::npos);

    const std::wstring refused =
        transcriptOf("LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENTTABLES\n", 1);
    EXPECT_NE(refused.find(L"Error: ALIGNMENTTABLES takes a workbook file"), std::wstring::npos)
        << dozuv::toUtf8(refused);
}

TEST_F(HostAlignmentModule, AnAlignmentWithItsParallelsAndItsPieces) {
    const std::wstring t = transcriptOf(
        "LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENTOFFSET\nSVG alignmentoffset.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"ALIGNMENTOFFSET");
    // The right-hand curve of 100 and the left-hand one of 80: the right
    // parallel is inside the first and outside the second.
    for (const wchar_t* part :
         {L"  Трасса 1: length ", L"curve radii 100.000 80.000",
          L"  offset +10.0 to the right: length ", L"curve radii 90.000 90.000",
          L"  offset -10.0 to the right: length ", L"curve radii 110.000 70.000",
          L"  piece 1: 3 elements from station 0.000", L"  piece 2: ", L"  piece 3: "})
        EXPECT_NE(shown.find(part), std::wstring::npos)
            << dozuv::toUtf8(part) << dozuv::toUtf8(shown);
    EXPECT_TRUE(std::filesystem::exists(out / "alignmentoffset.svg"));
}

TEST_F(HostAlignmentModule, AnAlignmentLabelledByItsGenerators) {
    const std::wstring t = transcriptOf(
        "LOAD TqAlignmentObjects23.zrx\nNEW\nALIGNMENTSTATIONS\nSVG alignmentstations.svg\n"
        "CLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"ALIGNMENTSTATIONS");
    for (const wchar_t* part :
         {L"  major stations at 0 100 200 300 400 500 542", L"  generator 1: Главные пикеты",
          L"  generator 2: Точки геометрии", L"  generator 3: Вершины углов",
          L"  minor stations every 20, kilometre ratio 2"})
        EXPECT_NE(shown.find(part), std::wstring::npos)
            << dozuv::toUtf8(part) << dozuv::toUtf8(shown);
    std::ifstream svg(out / "alignmentstations.svg");
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    // The labels' texts are drawn: the kilometre style's and the stations'.
    EXPECT_NE(text.find("<text"), std::string::npos);
}

}  // namespace

namespace {

// A plan corridor of two regions: each region's strings, strips and style
// set, and in the picture the edges' red vertex crosses, the grey hatch and
// the green slope strokes.
TEST_F(HostAlignmentModule, APlanCorridorOfTwoRegionsDrawnThroughItsStyleSets) {
    const std::wstring t =
        transcriptOf("LOAD TqAlignmentObjects23.zrx\nNEW\nCORRIDOR\nSVG corridor.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"CORRIDOR");
    for (const wchar_t* line :
         {L"  Коридор 1: 2 region(s)\n",
          L"  region 1 \"Участок 1\": plan of 2 elements, length 95.851; 7 string(s), 3 strip(s) "
          L"of 144 face(s)\n",
          L"  region 2 \"Участок 2\": plan of 3 elements, length 112.832; 7 string(s), 3 "
          L"strip(s) of 174 face(s)\n",
          L"    strings: EDGE Кромка, CROWN Ось, DAYLIGHT Подошва и бровка откоса; <БЕЗ КОДА> "
          L"Стандартный\n",
          L"    strips: PAVE Покрытие, SLOPE Откос\n",
          L"  drawn: 4 shell(s), 140 slope stroke(s), 220 cross stroke(s) at the edges' "
          L"vertices, 105 hatch primitive(s)\n",
          L"  1 object(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    std::ifstream svg(out / "corridor.svg");
    const std::string text((std::istreambuf_iterator<char>(svg)), {});
    // Edges red, crown yellow, slopes green, hatch grey; the yellow and the
    // green lines darkened as the white page draws them.
    for (const std::uint32_t colour : {0xFF0000u, 0xFFFF00u, 0x00FF00u, 0x808080u}) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06x", tqheadless::legibleOnWhite(colour));
        EXPECT_NE(text.find(hex), std::string::npos) << hex;
    }
    EXPECT_EQ(text.find("stroke=\"#ffff00\""), std::string::npos) << "no line in pale yellow";
}

}  // namespace
