// The station texts of the user's own road wherever the host shows them: a
// station a few thousandths short of a whole hundred shows as that hundred,
// never as the hundred before it with a plus of 100.00.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

struct HostRoadStations : dozuvtest::HostSessionTest {
    // A plane z = 100 + 0.01 x over the road's strip.
    std::string stationsSite() const {
        std::string text = "# a plane\n";
        char line[96];
        for (double x : {-20.0, 150.0, 320.0})
            for (double y : {-30.0, 0.0, 30.0}) {
                std::snprintf(line, sizeof line, "%.3f %.3f %.3f\n", x, y, 100 + 0.01 * x);
                text += line;
            }
        return file("site.txt", text);
    }
};

// A road from 12+00 of 299.997 m: its end is 14+99.997, which shows as
// 15+00.00; the point 99.996 m along it is 12+99.996, shown as 13+00.00.
TEST_F(HostRoadStations, AStationShortOfAWholeHundredShowsAsThatHundredEverywhere) {
    const std::string site = stationsSite();
    const std::string pis = file("road.txt", "# start station 1200\n0 0\n299.997 0\n");
    const std::string pvis = file("design.txt", "1200 100\n1350 101.5\n1499.997 100.5\n");
    const std::wstring t = transcriptOf(
        "LOAD TqSectionObjects23.zrx\nNEW\nSURFACE " + site + " 1\nALIGNMENTPI Дорога " + pis +
        "\nSTATIONOFFSET Дорога 99.996,-5\nSECTIONSALONG Дорога 100 5 5\n"
        "SECTIONSHEET Дорога sections.svg sections.png 4\nPROFILEPVI Дорога Проект " +
        pvis + "\nPROFILESHEET Дорога 0,-300 profile.svg profile.png\n");

    const std::wstring listed = outputOf(t, L"ALIGNMENTPI Дорога " + dozuv::fromUtf8(pis));
    EXPECT_NE(listed.find(L"stations 12+00.00 to 15+00.00\n"), std::wstring::npos)
        << dozuv::toUtf8(listed);
    const std::wstring offset = outputOf(t, L"STATIONOFFSET Дорога 99.996,-5");
    EXPECT_NE(offset.find(L"  station 13+00.00 (1299.996 m of stationing, 99.996 m along) "
                          L"offset 5.000\n"),
              std::wstring::npos)
        << dozuv::toUtf8(offset);
    const std::wstring along = outputOf(t, L"SECTIONSALONG Дорога 100 5 5");
    for (const wchar_t* line :
         {L"  12+00.00 (0.000 m along): ground of", L"  14+00.00 (200.000 m along): ground of",
          L"  15+00.00 (299.997 m along): ground of"})
        EXPECT_NE(along.find(line), std::wstring::npos) << dozuv::toUtf8(along);
    const std::wstring sheet = outputOf(t, L"SECTIONSHEET Дорога sections.svg sections.png 4");
    EXPECT_NE(sheet.find(L"  \"ПК 15+00.00\": row 1, column 4"), std::wstring::npos)
        << dozuv::toUtf8(sheet);
    EXPECT_NE(drawnGlyphs(fileBytes(out / "sections.svg")).find("ПК15+00.00"), std::string::npos);
    // The profile sheet's stations band ends on the road's last station.
    EXPECT_NE(drawnGlyphs(fileBytes(out / "profile.svg")).find("15+00.00"), std::string::npos);

    // No plus anywhere reads as a whole hundred.
    EXPECT_EQ(t.find(L"+100.00"), std::wstring::npos) << dozuv::toUtf8(t);
    for (const char* picture : {"sections.svg", "profile.svg"})
        EXPECT_EQ(drawnGlyphs(fileBytes(out / picture)).find("+100.00"), std::string::npos)
            << picture;
}

// The values demonstration: a coordinate split into groups of 100 m and
// stations along an alignment (through its equations, stationed downwards,
// below zero) are rounded before they are split, and read back.
TEST_F(HostRoadStations, SplitValuesAreRoundedBeforeTheSplitAndReadBack) {
    const std::wstring t = transcriptOf(
        "LOAD TqStyles23.zrx\n"
        "VALUE coordinate \"<[X(Fco_c)]>\" 1299.996\n"
        "VALUEREAD coordinate \"<[X(Fco_c)]>\" 12А+100.00 13А+00.00\n"
        "STATIONS 1200 300 up \"\" 99.996 299.997\n"
        "STATIONS 0 1000 up 5,500,6,620 499.996 619.996 609.996\n"
        "STATIONS 1500 300 down \"\" 200.004 0.004\n"
        "STATIONS -300 300 up \"\" 100.004 0.004\n");
    for (const wchar_t* line : {
             L"  \"1299.996\": 13А+00.00, prompt 13А+00.00м\n",
             L"  \"12А+100.00\": reads 1300.000000000\n",
             L"  \"13А+00.00\": reads 1300.000000000\n",
             L"  length 99.996: 13+00.00, prompt 13+00.00м, reads back 100.000000000\n",
             L"  length 299.997: 15+00.00, prompt 15+00.00м, reads back 300.000000000\n",
             // The marks of a long station 5 (500 to 620 m); its own plus may
             // pass 100.
             L"  length 499.996: 5+00.00, prompt 5+00.00м, reads back 500.000000000\n",
             L"  length 619.996: 6+00.00, prompt 6+00.00м, reads back 620.000000000\n",
             L"  length 609.996: 5+110.00, prompt 5+110.00м, reads back 610.000000000\n",
             L"  length 200.004: 13+00.00, prompt 13+00.00м, reads back 200.000000000\n",
             L"  length 0.004: 15+00.00, prompt 15+00.00м, reads back 0.000000000\n",
             L"  length 100.004: -2+00.00, prompt -2+00.00м, reads back 100.000000000\n",
             L"  length 0.004: -3+00.00, prompt -3+00.00м, reads back 0.000000000\n",
         })
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line) << dozuv::toUtf8(t);
    EXPECT_EQ(t.find(L"reads back nothing"), std::wstring::npos) << dozuv::toUtf8(t);
}

}  // namespace
