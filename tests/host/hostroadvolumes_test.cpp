// DESIGNSECTIONS and MATERIALVOLUMES: design sections of the user's profile
// on the sample lines, and the volumes of the user's materials between the
// design and the ground, on a flat ground whose areas can be worked out by
// hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "wincore/codepage.h"

namespace {

struct HostRoadVolumes : dozuvtest::HostSessionTest {
    // A flat ground at 100 over x -50..250, y -50..50, a straight road
    // "Прямая" along x from 0 to 200, and a line every 50 m reaching 15 m to
    // either side, each with its ground section at 100. The profile's PVI
    // file is given.
    std::string road(const std::string& pvis, const std::string& more = "") {
        std::string points = "# flat\n";
        for (const char* x : {"-50", "100", "250"})
            for (const char* y : {"-50", "0", "50"}) points += std::string(x) + " " + y + " 100\n";
        const std::string surface = file("flat.txt", points);
        const std::string pis = file("road.txt", "0 0\n200 0\n");
        const std::string design = file("design.txt", pvis);
        return "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\n"
               "LOAD TqVolumeObjects23.zrx\nNEW\nSURFACE " +
               surface + " 1\nALIGNMENTPI Прямая " + pis + "\nPROFILEPVI Прямая Проект " + design +
               "\nSECTIONSALONG Прямая 50 15 15\n" + more;
    }
    // The line of the output that starts with the text after two blanks.
    static std::wstring lineOf(const std::wstring& shown, const std::wstring& start) {
        const std::size_t at = shown.find(L"\n  " + start);
        if (at == std::wstring::npos) return L"<missing " + start + L">";
        const std::size_t from = at + 3;
        return shown.substr(from, shown.find(L'\n', from) - from);
    }
    static std::wstring format(const char* pattern, double a, double b = 0, double c = 0) {
        char text[256];
        std::snprintf(text, sizeof text, pattern, a, b, c);
        return dozuv::fromUtf8(text);
    }
};

// The edges stand at the half width, the crossfall below the crown; a slope
// 1:m from an edge at height h above flat ground reaches it m·h further out,
// and one that would pass the line's end stops there.
TEST_F(HostRoadVolumes, DesignSectionsMeetTheFlatGroundWhereTheSlopesSayAtEachLine) {
    struct Case {
        const char* pvis;
        const char* args;  // half width, crossfall, m
        double crown, edge;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        // Fill 1.9 at the edges, 1:1.5: 2.85 beyond them.
        {"0 102\n200 102\n", "5 2 1.5", 102, 101.9, "left fill to -7.850 at 100.000",
         "right fill to 7.850 at 100.000"},
        // Cut 2.1 at the edges, 1:2: 4.2 beyond them.
        {"0 98\n200 98\n", "5 2 2", 98, 97.9, "left cut to -9.200 at 100.000",
         "right cut to 9.200 at 100.000"},
        // Fill 1.9, 1:10 would reach 19 beyond the edge: it stops at the
        // line's end, 10 beyond, one metre down.
        {"0 102\n200 102\n", "5 2 10", 102, 101.9,
         "left fill to -15.000 at 100.900 (the line's end, no ground met)",
         "right fill to 15.000 at 100.900 (the line's end, no ground met)"},
        // A vertical slope stands at the edge; a crossfall below 0 raises it.
        {"0 98\n200 98\n", "4 -5 0", 98, 98.2, "left cut to -4.000 at 100.000",
         "right cut to 4.000 at 100.000"},
        // The crown on the ground, the edges below it by the crossfall.
        {"0 100.1\n200 100.1\n", "5 2 1", 100.1, 100.0, "left meets the ground at the edge",
         "right meets the ground at the edge"},
    };
    for (const Case& c : cases) {
        const std::string command = std::string("DESIGNSECTIONS Прямая Проект Проект ") + c.args;
        const std::wstring t = transcriptOf(road(c.pvis, command + "\n"));
        const std::wstring shown = outputOf(t, dozuv::fromUtf8(command));
        EXPECT_NE(shown.find(L"  5 design section(s) on the sample lines"), std::wstring::npos)
            << c.args << dozuv::toUtf8(shown);
        for (const wchar_t* station : {L"0+00.00 (0.000 m along)", L"1+00.00 (100.000 m along)",
                                       L"2+00.00 (200.000 m along)"}) {
            const std::wstring line = lineOf(shown, station);
            const double half = std::atof(c.args);
            const std::wstring expected =
                format(": crown %.3f, edges at -%.3f and ", c.crown, half) +
                format("%.3f at %.3f; ", half, c.edge) + dozuv::fromUtf8(c.left) + L", " +
                dozuv::fromUtf8(c.right);
            EXPECT_NE(line.find(expected), std::wstring::npos) << c.args << "\n"
                                                               << dozuv::toUtf8(line) << "\n"
                                                               << dozuv::toUtf8(expected);
        }
    }
}

TEST_F(HostRoadVolumes, LinesWithoutAProfileElevationArePassedOverAndASecondRunReplaces) {
    // The design reaches from 0 to 100 only.
    const std::string shortDesign = file("short.txt", "0 102\n100 102\n");
    const std::string once =
        road("0 102\n200 102\n", "DESIGNSECTIONS Прямая Проект Проект 5 0 1\n");
    const std::string twice = once + "DESIGNSECTIONS Прямая Проект Проект 5 0 1\n";
    std::wstring t1, t2, t3, t0;
    int afterNone = 0, afterOnce = 0, afterTwice = 0, afterShort = 0;
    ASSERT_EQ(runCounting(road("0 102\n200 102\n"), t0, afterNone), 0);
    ASSERT_EQ(runCounting(once, t1, afterOnce), 0) << dozuv::toUtf8(t1);
    ASSERT_EQ(runCounting(twice, t2, afterTwice), 0) << dozuv::toUtf8(t2);
    // One manual source and a section on each of the five lines.
    EXPECT_EQ(afterOnce, afterNone + 6);
    // The second run redraws the five sections: nothing more in the drawing.
    EXPECT_EQ(afterTwice, afterOnce);
    const std::size_t second = t2.rfind(L"Command: DESIGNSECTIONS");
    const std::wstring shown = outputOf(t2, L"DESIGNSECTIONS Прямая Проект Проект 5 0 1", second);
    EXPECT_NE(shown.find(L"the sections of that name replaced"), std::wstring::npos)
        << dozuv::toUtf8(shown);
    EXPECT_NE(shown.find(L"5 section(s) of that name redrawn, 0 erased"), std::wstring::npos);

    // A design of the first 100 m: the lines at 150 and 200 are passed over,
    // and a run after a longer design erases their sections.
    const std::string shortScript = once + "PROFILEPVI Прямая Короткий " + shortDesign +
                                    "\nDESIGNSECTIONS Прямая Короткий Проект 5 0 1\n";
    ASSERT_EQ(runCounting(shortScript, t3, afterShort), 0) << dozuv::toUtf8(t3);
    const std::wstring last = outputOf(t3, L"DESIGNSECTIONS Прямая Короткий Проект 5 0 1");
    EXPECT_NE(last.find(L"  3 design section(s) on the sample lines"), std::wstring::npos)
        << dozuv::toUtf8(last);
    for (const wchar_t* station : {L"1+50.00 (150.000 m along)", L"2+00.00 (200.000 m along)"})
        EXPECT_EQ(lineOf(last, station),
                  std::wstring(station) +
                      L": the profile has no elevation here, passed over and its old section "
                      L"erased");
    EXPECT_NE(last.find(L"3 section(s) of that name redrawn, 2 erased"), std::wstring::npos);
    // The new profile, less the two sections.
    EXPECT_EQ(afterShort, afterOnce + 1 - 2);
}

TEST_F(HostRoadVolumes, DesignSectionsRefuseBadArgumentsAddingNothing) {
    struct Case {
        const char* command;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"DESIGNSECTIONS Дорога Проект Проект 5 2 1.5",
         L"Error: DESIGNSECTIONS: the drawing has no alignment \"Дорога\""},
        {"DESIGNSECTIONS Прямая Низ Проект 5 2 1.5",
         L"Error: DESIGNSECTIONS: \"Прямая\" has no profile named \"Низ\""},
        {"DESIGNSECTIONS Прямая Проект Проект 0 2 1.5",
         L"Error: DESIGNSECTIONS: the half width is not above 0"},
        {"DESIGNSECTIONS Прямая Проект Проект -3 2 1.5",
         L"Error: DESIGNSECTIONS: the half width is not above 0"},
        {"DESIGNSECTIONS Прямая Проект Проект 5 2 -1",
         L"Error: DESIGNSECTIONS: the side slope 1:m takes an m of 0 or more"},
        {"DESIGNSECTIONS Прямая Проект земля 5 2 1",
         L"Error: DESIGNSECTIONS: \"земля\" is the name of the ground sections"},
        {"DESIGNSECTIONS Прямая Проект Проект пять 2 1",
         L"Error: DESIGNSECTIONS takes an alignment's name"},
    };
    std::wstring t;
    int before = 0;
    ASSERT_EQ(runCounting(road("0 102\n200 102\n"), t, before), 0);
    for (const Case& c : cases) {
        int after = 0;
        EXPECT_EQ(runCounting(road("0 102\n200 102\n", std::string(c.command) + "\n"), t, after), 1)
            << c.command;
        EXPECT_NE(t.find(c.error), std::wstring::npos) << c.command << dozuv::toUtf8(t);
        EXPECT_EQ(after, before) << c.command;
    }
    // Without sample lines there is nothing to put a design on.
    const std::string pis = file("road2.txt", "0 0\n100 0\n");
    const std::string pvis = file("design2.txt", "0 100\n100 100\n");
    int after = 0;
    EXPECT_EQ(
        runCounting("LOAD TqSectionObjects23.zrx\nNEW\nALIGNMENTPI Другая " + pis +
                        "\nPROFILEPVI Другая П " + pvis + "\nDESIGNSECTIONS Другая П Д 5 2 1\n",
                    t, after),
        1);
    EXPECT_NE(t.find(L"Error: DESIGNSECTIONS: the alignment \"Другая\" has no sample lines"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    // Lines off the surface have no ground section to slope down to.
    const std::string away = file("away.txt", "1000 1000 100\n1100 1000 100\n1000 1100 100\n");
    EXPECT_EQ(runCounting("LOAD TqSectionObjects23.zrx\nNEW\nSURFACE " + away +
                              " 1\nALIGNMENTPI Другая " + pis + "\nPROFILEPVI Другая П " + pvis +
                              "\nSECTIONSALONG Другая 50 5 5\nDESIGNSECTIONS Другая П Д 5 2 1\n",
                          t, after),
              1);
    EXPECT_NE(t.find(L"Error: DESIGNSECTIONS: no sample line of the alignment \"Другая\" has a "
                     L"ground section \"Земля\""),
              std::wstring::npos)
        << dozuv::toUtf8(t);
}

// A design rising from 102 to 104 over 200 m with a level top 10 wide and
// slopes 1:1: at station s the fill is h = 2 + s/100 high, its area 10 h +
// h² (the top and two triangles h by h).
TEST_F(HostRoadVolumes, MaterialVolumesAreTheAreasBetweenTheSectionsAndTheirAverageEnds) {
    const std::string materials = file("materials.txt",
                                       "# name lower upper [coefficient]\n"
                                       "Выемка Проект Земля\n"
                                       "Насыпь Земля Проект 1.05   # fill swells\n");
    const std::string script =
        road("0 102\n200 104\n",
             "DESIGNSECTIONS Прямая Проект Проект 5 0 1\n"
             "MATERIALVOLUMES Прямая " +
                 materials + "\nMATERIALVOLUMES Прямая " + materials + " frustum\n");
    const std::wstring t = transcriptOf(script);
    const std::wstring average =
        outputOf(t, L"MATERIALVOLUMES Прямая " + dozuv::fromUtf8(materials));
    const std::wstring frustum =
        outputOf(t, L"MATERIALVOLUMES Прямая " + dozuv::fromUtf8(materials) + L" frustum");
    EXPECT_NE(average.find(L"  \"Прямая\": 2 material(s) over 5 sample line(s), volumes by "
                           L"average end areas\n"),
              std::wstring::npos)
        << dozuv::toUtf8(average);
    EXPECT_NE(frustum.find(L"volumes by the frustum formula; the computation made before "
                           L"replaced"),
              std::wstring::npos)
        << dozuv::toUtf8(frustum);
    const double stations[] = {0, 50, 100, 150, 200};
    const wchar_t* texts[] = {L"0+00.00", L"0+50.00", L"1+00.00", L"1+50.00", L"2+00.00"};
    for (const bool isFrustum : {false, true}) {
        const std::wstring& shown = isFrustum ? frustum : average;
        const std::size_t fill = shown.find(
            L"  Насыпь: where \"Земля\" lies below \"Проект\", "
            L"coefficient 1.050\n");
        const std::size_t cut = shown.find(
            L"  Выемка: where \"Проект\" lies below \"Земля\", "
            L"coefficient 1.000\n");
        ASSERT_NE(fill, std::wstring::npos) << dozuv::toUtf8(shown);
        ASSERT_NE(cut, std::wstring::npos);
        const std::wstring fillPart = shown.substr(fill), cutPart = shown.substr(cut, fill - cut);
        double total = 0, before = 0;
        for (int i = 0; i < 5; ++i) {
            const double h = 2 + stations[i] / 100;
            const double area = (10 * h + h * h) * 1.05;
            double volume = 0;
            if (i > 0)
                volume = isFrustum ? (before + area + std::sqrt(before * area)) / 3 * 50
                                   : (before + area) / 2 * 50;
            total += volume;
            before = area;
            const std::size_t row = fillPart.find(std::wstring(L"    ") + texts[i]);
            ASSERT_NE(row, std::wstring::npos) << dozuv::toUtf8(fillPart);
            const std::wstring line = fillPart.substr(row, fillPart.find(L'\n', row) - row);
            // Each figure is the exact one rounded to three places (an exact
            // half may go either way: the sections come from a surface).
            std::wistringstream figures(line.substr(4 + std::wcslen(texts[i])));
            double shownArea = -1;
            std::wstring shownVolume;
            figures >> shownArea >> shownVolume;
            EXPECT_NEAR(shownArea, area, 0.0005 + 1e-9) << isFrustum << " " << dozuv::toUtf8(line);
            if (i == 0)
                EXPECT_EQ(shownVolume, L"-") << dozuv::toUtf8(line);
            else
                EXPECT_NEAR(std::wcstod(shownVolume.c_str(), nullptr), volume, 0.0005 + 1e-9)
                    << isFrustum << " " << dozuv::toUtf8(line);
            // The design lies above the ground everywhere: no cut.
            const std::size_t cutRow = cutPart.find(std::wstring(L"    ") + texts[i]);
            ASSERT_NE(cutRow, std::wstring::npos);
            EXPECT_NE(cutPart.find(L"     0.000", cutRow), std::wstring::npos);
        }
        EXPECT_NE(fillPart.find(format("    total %.3f m3\n", total)), std::wstring::npos)
            << dozuv::toUtf8(fillPart) << total;
        EXPECT_NE(cutPart.find(L"    total 0.000 m3\n"), std::wstring::npos);
    }
    // By hand: average end areas 1381.25, 1756.25, 2156.25 and 2581.25 m³
    // before the coefficient, 7875 in all.
    EXPECT_NE(average.find(format("    total %.3f m3\n", 7875 * 1.05)), std::wstring::npos)
        << dozuv::toUtf8(average);
}

TEST_F(HostRoadVolumes, AFlatCutGivesWidthTimesDepthAndTheSheetDrawsTheMaterial) {
    // A level design 2 below the ground, slopes 1:1 up: 10 wide at the
    // bottom, 14 at the ground: 24 m² at every line, 1200 m³ each 50 m.
    const std::string materials = file("cut.txt", "Выемка Проект Земля\n");
    const std::wstring t =
        transcriptOf(road("0 98\n200 98\n",
                          "DESIGNSECTIONS Прямая Проект Проект 5 0 1\n"
                          "MATERIALVOLUMES Прямая " +
                              materials + "\nSECTIONSHEET Прямая sheet.svg sheet.png 3\n"));
    const std::wstring shown = outputOf(t, L"MATERIALVOLUMES Прямая " + dozuv::fromUtf8(materials));
    EXPECT_NE(shown.find(L"    0+00.00          24.000            -\n"), std::wstring::npos)
        << dozuv::toUtf8(shown);
    EXPECT_NE(shown.find(L"    2+00.00          24.000     1200.000\n"), std::wstring::npos);
    EXPECT_NE(shown.find(L"    total 4800.000 m3\n"), std::wstring::npos);
    // The first material draws red (colour 1) in each of the five views:
    // its outline and its hatch lines.
    const std::string svg = fileBytes(out / "sheet.svg");
    EXPECT_GT(countOf(svg, "stroke=\"#ff0000\""), 5 * 2) << svg.size();
}

// The material sections follow a design redrawn after them: a fill design
// moved 4 m down turns into cut, and the sheet draws the cut (red, colour
// 1) in every view and no fill (green, colour 3, darkened for the page).
TEST_F(HostRoadVolumes, MaterialSectionsFollowARedrawnDesign) {
    const std::string materials = file("both.txt", "Выемка Проект Земля\nНасыпь Земля Проект\n");
    const std::string low = file("low.txt", "0 98\n200 98\n");
    const std::string script =
        road("0 102\n200 102\n",
             "DESIGNSECTIONS Прямая Проект Проект 5 0 1\n"
             "MATERIALVOLUMES Прямая " +
                 materials + "\nSECTIONSHEET Прямая before.svg before.png 3\n" +
                 "PROFILEPVI Прямая Низ " + low +
                 "\nDESIGNSECTIONS Прямая Низ Проект 5 0 1\n"
                 "SECTIONSHEET Прямая after.svg after.png 3\n");
    transcriptOf(script);
    const std::string before = fileBytes(out / "before.svg");
    const std::string after = fileBytes(out / "after.svg");
    EXPECT_EQ(countOf(before, "stroke=\"#ff0000\""), 0);
    EXPECT_GT(countOf(before, "stroke=\"#00ad00\""), 5 * 2);
    EXPECT_GT(countOf(after, "stroke=\"#ff0000\""), 5 * 2);
    EXPECT_EQ(countOf(after, "stroke=\"#00ad00\""), 0);
}

// A design of the first 100 m: the lines at 150 and 200 have no design
// section, so no area, and the stretches next to them are left out.
TEST_F(HostRoadVolumes, LinesWithoutASectionAreLeftOutOfTheTotal) {
    const std::string materials = file("fill.txt", "Насыпь Земля Проект\n");
    const std::wstring t = transcriptOf(road("0 102\n100 102\n",
                                             "DESIGNSECTIONS Прямая Проект Проект 5 0 1\n"
                                             "MATERIALVOLUMES Прямая " +
                                                 materials + "\n"));
    const std::wstring shown = outputOf(t, L"MATERIALVOLUMES Прямая " + dozuv::fromUtf8(materials));
    // Fill 2 high, 10 wide on top, 1:1: 24 m².
    EXPECT_NE(shown.find(L"    1+00.00          24.000     1200.000\n"), std::wstring::npos)
        << dozuv::toUtf8(shown);
    for (const wchar_t* station : {L"1+50.00", L"2+00.00"})
        EXPECT_NE(
            shown.find(std::wstring(L"    ") + station + L"       no section \"Проект\" here\n"),
            std::wstring::npos)
            << dozuv::toUtf8(station);
    EXPECT_NE(shown.find(L"    total 2400.000 m3 (without the stretches next to lines that lack "
                         L"a section)\n"),
              std::wstring::npos);
}

TEST_F(HostRoadVolumes, MaterialsFileErrorsNameTheLineAndChangeNothing) {
    struct Case {
        const char* text;
        const char* error;  // after "<file>:"
    };
    const Case cases[] = {
        {"Выемка Проект\n", "1: a material is \"name lower-section upper-section [coefficient]\""},
        {"# cut\nВыемка Проект Земля 0\n",
         "2: the coefficient \"0\" is not a number above 0 and at most 100"},
        {"Выемка Проект Земля 1,5\n", "1: the line mixes commas and blanks"},
        {"Выемка Проект Земля x\n", "1: the coefficient \"x\" is not a number"},
        {"Выемка Проект Земля\nвыемка Земля Проект\n",
         "2: the material \"выемка\" is named before"},
        {"Выемка Проект проект\n", "1: the lower and the upper section are both \"Проект\""},
        {"Выемка Верх Земля\n", "1: the alignment has no sections named \"Верх\""},
        {"# nothing\n\n", " the materials file names no material"},
        {"Насыпь SURFACES Треугольники\n",
         "1: a material between surfaces is \"name SURFACES lower-surface upper-surface "
         "[coefficient]\""},
        {"Насыпь SURFACES Горизонтали Треугольники\n",
         "1: the drawing has no surface \"Горизонтали\" (no triangles on a layer of that name)"},
        {"Насыпь SURFACES Треугольники треугольники\n",
         "1: the lower and the upper surface are both \"Треугольники\""},
        {"Насыпь SURFACES Треугольники Земля 0\n",
         "1: the coefficient \"0\" is not a number above 0 and at most 100"},
    };
    const std::string good = file("good.txt", "Насыпь Земля Проект\n");
    const std::string start = road("0 102\n200 102\n",
                                   "DESIGNSECTIONS Прямая Проект Проект 5 0 1\n"
                                   "MATERIALVOLUMES Прямая " +
                                       good + "\n");
    std::wstring t;
    int before = 0;
    ASSERT_EQ(runCounting(start, t, before), 0) << dozuv::toUtf8(t);
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "bad" + std::to_string(++n) + ".txt";
        const std::string bad = file(name, c.text);
        int after = 0;
        EXPECT_EQ(runCounting(start + "MATERIALVOLUMES Прямая " + bad + "\n", t, after), 1)
            << c.text;
        EXPECT_NE(t.find(dozuv::fromUtf8("Error: MATERIALVOLUMES: " + bad + ":" + c.error)),
                  std::wstring::npos)
            << c.text << dozuv::toUtf8(t);
        // The computation made before and its sections stay.
        EXPECT_EQ(after, before) << c.text;
    }
    // A second run replaces the sections rather than adding to them.
    int again = 0;
    ASSERT_EQ(runCounting(start + "MATERIALVOLUMES Прямая " + good + "\n", t, again), 0);
    EXPECT_EQ(again, before);
    for (const std::string& script : {"MATERIALVOLUMES Дорога " + good + "\n"}) {
        EXPECT_EQ(runCounting(start + script, t, again), 1);
        EXPECT_NE(t.find(L"Error: MATERIALVOLUMES: the drawing has no alignment \"Дорога\""),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
    }
}

}  // namespace
