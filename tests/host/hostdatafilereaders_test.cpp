// What the data-file commands make of the texts users write: a station at an
// alignment's end as the listing prints it, the start station as engineers
// write it, numbers a blank joins in one cell, and words, lines and bytes
// that no message should quote whole or raw.
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

// A straight road from station 12+40.50, 3225.097 long: it ends at
// 4465.597, which the listing prints as 44+65.60.
constexpr const char* kReadersRoadSetup = "LOAD TqProfileObjects23.zrx\nNEW\n";
constexpr const char* kReadersRoadPIs = "# start station 1240.5\n0 0\n3225.097 0\n";

struct HostDataFileReaders : dozuvtest::HostSessionTest {
    // The first error line of the transcript, without "Error: <COMMAND>: ".
    static std::wstring errorLine(const std::wstring& t) {
        const std::size_t at = t.find(L"Error: ");
        if (at == std::wstring::npos) return L"<none>";
        const std::size_t end = t.find(L'\n', at);
        return t.substr(at, end == std::wstring::npos ? end : end - at);
    }
    static bool has(const std::wstring& text, const std::wstring& part) {
        return text.find(part) != std::wstring::npos;
    }
    std::string road() const {
        return std::string(kReadersRoadSetup) + "ALIGNMENTPI Дорога " +
               file("road.txt", kReadersRoadPIs) + "\n";
    }
};

// The listing's end station, and stations within half its last digit of
// either end, are taken as that end by every command that reads stations;
// one further off is refused as before.
TEST_F(HostDataFileReaders, AStationAtAnEndAsTheListingPrintsItIsThatEnd) {
    const std::wstring listed = transcriptOf(road());
    ASSERT_TRUE(has(listed, L"stations 12+40.50 to 44+65.60")) << dozuv::toUtf8(listed);
    struct Case {
        const char* pvis;
        const wchar_t* shown;  // what the transcript holds
        int rc;
    };
    const Case cases[] = {
        {"1240.50 100\n4465.60 101\n", L"2 PVIs, stations 1240.500 to 4465.597", 0},
        {"1240.495 100\n4465.602 101\n", L"2 PVIs, stations 1240.500 to 4465.597", 0},
        {"1240.505 100\n4465.592 101\n", L"2 PVIs, stations 1240.500 to 4465.597", 0},
        {"1240.50 100\n4465.61 101\n",
         L"pvi.txt:2: station 4465.610 is off the alignment (stations 1240.500 to 4465.597)", 1},
        {"1240.49 100\n4465.60 101\n",
         L"pvi.txt:1: station 1240.490 is off the alignment (stations 1240.500 to 4465.597)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pvis);
        const std::wstring t = transcriptOf(
            road() + "PROFILEPVI Дорога Проект " + file("pvi.txt", c.pvis) + "\n", c.rc);
        EXPECT_TRUE(has(t, c.shown)) << dozuv::toUtf8(t);
    }
    // A point and an elevation at the printed end.
    const std::wstring t = transcriptOf(
        road() + "PROFILEPVI Дорога Проект " + file("pvi.txt", "1240.5 100\n4465.597 101\n") +
        "\nPOINTAT Дорога 4465.60\nPOINTAT Дорога 1240.495\nELEVATIONAT Дорога Проект 4465.60\n");
    EXPECT_TRUE(has(t, L"  3225.097,0.000 direction 0.0000")) << dozuv::toUtf8(t);
    EXPECT_TRUE(has(t, L"  0.000,0.000 direction 0.0000")) << dozuv::toUtf8(t);
    EXPECT_TRUE(has(t, L"  elevation 101.000 grade 0.00031")) << dozuv::toUtf8(t);
    EXPECT_FALSE(has(t, L"no value")) << dozuv::toUtf8(t);
    const std::wstring off = transcriptOf(road() + "POINTAT Дорога 4465.61\n", 1);
    EXPECT_TRUE(has(off, L"station 4465.610 is not on \"Дорога\" (stations 1240.500 to 4465.597)"))
        << dozuv::toUtf8(off);
}

// A corridor's interval to the printed end station is the interval to the
// end; one past it by more than half the last digit is refused.
TEST_F(HostDataFileReaders, ACorridorIntervalToThePrintedEndRunsToTheEnd) {
    const std::string setup =
        "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nNEW\nSURFACE " +
        file("flat.txt", "-50 -50 100\n-50 50 100\n250 -50 100\n250 50 100\n100 0 100\n") +
        " 1\nALIGNMENTPI Прямая " + file("road.txt", "0 0\n149.997 0\n") +
        "\nPROFILEPVI Прямая Проект " + file("design.txt", "0 102\n149.997 102\n") +
        "\nSECTIONSALONG Прямая 50 15 15\nASSEMBLY Дорога " +
        file("assembly.txt", "LEFT LANE 3.5 2 0.5\nRIGHT LANE 3.5 2 0.5\n") + "\n";
    const std::wstring listed = transcriptOf(setup);
    ASSERT_TRUE(has(listed, L"stations 0+00.00 to 1+50.00")) << dozuv::toUtf8(listed);
    const std::wstring t =
        transcriptOf(setup + "ROADCORRIDOR Прямая Проект " +
                     file("intervals.txt", "0 75 Дорога\n75 150.00 Дорога\n") + "\n");
    EXPECT_TRUE(has(t, L"0+75.00 to 1+50.00, assembly \"Дорога\"")) << dozuv::toUtf8(t);
    const std::wstring refused = transcriptOf(
        setup + "ROADCORRIDOR Прямая Проект " + file("intervals.txt", "0 150.01 Дорога\n") + "\n",
        1);
    EXPECT_TRUE(has(refused,
                    L"intervals.txt:1: the stations 0.000 to 150.010 are not all on the "
                    L"alignment, which runs from 0.000 to 149.997"))
        << dozuv::toUtf8(refused);
}

// The start station as the listing prints it and as a spreadsheet writes a
// label and its value in two cells (each quoted where it quotes text cells),
// a station text copied from a listing into a file of semicolons too; the
// message names a quoted value by its text; a number with a decimal point where the file
// takes a decimal comma is refused saying so.
TEST_F(HostDataFileReaders, TheStartStationIsReadAsEngineersWriteIt) {
    const char* const taken[] = {
        "# start station 12+40.50\n0 0\n190.5 0\n",
        "# Start Station 12+40.5\n0,0\n190.5,0\n",
        "# start station;1240,5\n0;0\n190,5;0\n",
        "\xEF\xBB\xBF\"# start station\";1240,5;;\r\n0;0;;\r\n190,5;0;;\r\n",
        "\"# X;Y\";;\r\n# start station;12+40,50;\r\n0;0\r\n190,5;0\r\n",
        "# start station 12+40,50\n0;0\n190,5;0\n",
        "# start station,1240.5\n0,0\n190.5,0\n",
        "# start station;12+40.50;;\n0;0\n190,5;0\n",
        "\"# X;Y\";;\n# start station 12+40.50\n0;0\n190,5;0\n",
        "# start station 12+40,50\n0 0\n190.5 0\n",
        // A spreadsheet that quotes its text cells: the label and the value.
        "\"# start station\";\"12+40,50\"\r\n0;0\r\n190,5;0\r\n",
        "\"# start station\";\"1240,5\";;\n0;0;;\n190,5;0;;\n",
        "# start station \"12+40.50\"\n0 0\n190.5 0\n",
    };
    for (const char* text : taken) {
        SCOPED_TRACE(text);
        const std::wstring t = transcriptOf(std::string(kReadersRoadSetup) + "ALIGNMENTPI Дорога " +
                                            file("pi.txt", text) + "\n");
        EXPECT_TRUE(has(t, L"stations 12+40.50 to 14+31.00")) << dozuv::toUtf8(t);
    }
    const struct {
        const char* text;
        const wchar_t* error;
    } refused[] = {
        {"# start station 1240.5\n0;0\n190,5;0\n",
         L"pi.txt:1: the start station \"1240.5\" is not a number with a decimal comma, as a line "
         L"separated by semicolons writes it"},
        {"\"# start station\";\"1240.5\"\n0;0\n190,5;0\n",
         L"pi.txt:1: the start station \"1240.5\" is not a number with a decimal comma, as a line "
         L"separated by semicolons writes it"},
        {"# start station;1,240.50;;\n0;0\n190,5;0\n",
         L"pi.txt:1: expected \"# start station <metres>\", found \"# start station;1,240.50;;\""},
        {"# start station twelve\n0 0\n190.5 0\n",
         L"pi.txt:1: expected \"# start station <metres>\", found \"# start station twelve\""},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        const std::wstring t = transcriptOf(
            std::string(kReadersRoadSetup) + "ALIGNMENTPI Дорога " + file("pi.txt", c.text) + "\n",
            1);
        EXPECT_TRUE(has(errorLine(t), c.error)) << dozuv::toUtf8(t);
    }
}

// Two numbers a blank joins in one cell of a line separated by semicolons:
// the message says the blank is what separates them.
TEST_F(HostDataFileReaders, ABlankInsideACellIsNamedAsWhatSeparatesItsNumbers) {
    const std::wstring why =
        L"is not a number: a blank separates it into two numbers, but a line separated by "
        L"semicolons separates its fields by semicolons alone (write \"190,5;70,5\")";
    const std::string road = std::string(kReadersRoadSetup) + "ALIGNMENTPI Дорога " +
                             file("road.txt", "0 0\n200 0\n") + "\n";
    const std::string networks = "LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n";
    const struct {
        std::string setup, command, text;
        std::wstring error;  // after the file's name
    } cases[] = {
        // A value of its own, and a line that is one field short for it.
        {kReadersRoadSetup, "ALIGNMENTPI Дорога", "0;0;;\n100;0;;\n190,5 70,5;600;;\n",
         L":3: \"190,5 70,5\" " + why},
        {kReadersRoadSetup, "ALIGNMENTPI Дорога", "0;0;;\n100;0;;\n190,5 70,5;;;\n",
         L":3: expected x y [radius [clothoid in [clothoid out]]]: field 1 " + why},
        {road, "PROFILEPVI Дорога Проект", "0;100\n190,5 70,5;100\n", L":2: \"190,5 70,5\" " + why},
        {road, "PROFILEPVI Дорога Проект", "0;100\n190,5 70,5;\n",
         L":2: expected station elevation [curve length | R<radius>]: field 1 " + why},
        {networks, "NETWORKPOINTS SEWER К1", "190,5 70,5;10;102,5;100,25\n",
         L":1: x " + why + L": \"190,5 70,5\""},
        {networks, "NETWORKPOINTS SEWER К1", "190,5 70,5;102,5;100,25\n",
         L":1: expected x y ground-elevation invert-elevation [well name]: field 1 " + why},
        {"LOAD TqMathematics23.zrx\nNEW\n", "SURFACE", "190,5 70,5;100;\n",
         L":1: expected three numbers x y z (a decimal comma, at most 1e8 in size), found "
         L"\"190,5 70,5;100;\": field 1 " +
             why},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + ": " + c.text);
        const std::wstring t = transcriptOf(c.setup + c.command + " " + file("data.txt", c.text) +
                                                (c.command == "SURFACE" ? " 1\n" : "\n"),
                                            1);
        EXPECT_TRUE(has(errorLine(t), L"data.txt" + c.error)) << dozuv::toUtf8(errorLine(t));
    }
}

// A number of a million digits, a line of a million fields and control
// bytes in the file: the message quotes them cut to a readable length with
// "…" and writes the control bytes out, in every command that reads a file.
TEST_F(HostDataFileReaders, AMessageQuotesNoHugeFieldOrControlByteWhole) {
    const std::string digits(1000000, '7');
    std::string fields;
    for (int i = 0; i < 1000000; ++i) fields += "0 ";
    const std::string nul("1\x00\x1b[2J", 6);
    const std::string road = std::string(kReadersRoadSetup) + "ALIGNMENTPI Дорога " +
                             file("road.txt", "0 0\n200 0\n") + "\n";
    const struct {
        std::string setup, command, after, text;
        std::wstring error;  // the start of the error, when exact
    } cases[] = {
        {kReadersRoadSetup, "ALIGNMENTPI Дорога", "", "0 0\n" + digits + " 5\n",
         L"data.txt:2: \"" + std::wstring(60, L'7') + L"…\" is beyond 1e8 in size"},
        {kReadersRoadSetup, "ALIGNMENTPI Дорога", "", "0 0\n" + digits + "x 5\n",
         L"data.txt:2: \"" + std::wstring(60, L'7') + L"…\" is not a number"},
        {kReadersRoadSetup, "ALIGNMENTPI Дорога", "", "0 0\n" + nul + " 5\n",
         L"data.txt:2: \"1\\x00\\x1B[2J\" is not a number with a decimal point"},
        {kReadersRoadSetup, "ALIGNMENTPI Дорога", "", fields + "\n",
         L"data.txt:1: expected x y [radius [clothoid in [clothoid out]]]"},
        {kReadersRoadSetup, "ALIGNMENTPI Дорога", "", "0,0\n1,2 3" + fields + "\n",
         L"data.txt:2: the line mixes commas and blanks between its fields, so \"" +
             dozuv::fromUtf8(("1,2 3" + fields).substr(0, 60)) + L"…\" could be read two ways"},
        {"LOAD TqMathematics23.zrx\nNEW\n", "SURFACE", " 1", "0 0 0\n" + fields + "\n",
         L"data.txt:2: expected three numbers x y z (a decimal point, at most 1e8 in size), found "
         L"\"0 0 0 0 0"},
        {"LOAD TqMathematics23.zrx\nNEW\n", "SURFACE", " 1", "0 0 " + nul + "\n",
         L"data.txt:1: expected three numbers x y z (a decimal point, at most 1e8 in size), found "
         L"\"0 0 1\\x00\\x1B[2J\""},
        {road, "PROFILEPVI Дорога Проект", "", "0 100\n50 " + digits + "\n", L"data.txt:2: \"777"},
        {road, "PROFILEPVI Дорога Проект", "", "0 100\n50 100 R" + nul + "\n",
         L"data.txt:2: \"R1\\x00\\x1B[2J\" is neither a curve length"},
        {"LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n", "NETWORKPOINTS SEWER К1", "",
         "0 0 " + digits + " 100\n",
         L"data.txt:1: the ground elevation is beyond 1e8 in size: \"777"},
        {"LOAD TqStyles23.zrx\nLOAD TqSitePlanObjects23.zrx\nNEW\n", "FENCE",
         " plan.svg plan.png view.svg view.png", "0 0\n" + nul + digits + " 0\n", L"data.txt:2: "},
        {"LOAD TqStyles23.zrx\nLOAD TqSitePlanObjects23.zrx\nNEW\n", "BUILDING",
         " plan.svg plan.png", "0 0\n10 0\n10 10\nW" + digits + nul + "\n", L"data.txt:4: "},
        // A word quoted whole and cut keeps the quote that closes it.
        {"LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nNEW\n", "ASSEMBLY Обход",
         " 300,0", "LEFT LANE 3.5 2\n" + digits + " LANE 3.5 2\n",
         L"data.txt:2: the side \"" + std::wstring(59, L'7') + L"…\" is neither LEFT nor RIGHT"},
        // A well's name is a label: the rest of a line of a million words,
        // or of a long word, is refused before it is made into one.
        {"LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n", "NETWORKPOINTS SEWER К1", "",
         "0 0 102.5 100.25 " + fields + "\n30 40 103.5 99.75\n",
         L"data.txt:1: the well's name \"" + dozuv::fromUtf8(fields.substr(0, 60)) +
             L"…\" is longer than 256 characters"},
        // A name of words is quoted as it would be made, its words joined.
        {"LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n", "NETWORKPOINTS SEWER К1", "",
         "0 0 102.5 100.25 КК 1\n30 40 103.5 99.75 ab " + std::string(300, 'c') + "\n",
         L"data.txt:2: the well's name \"ab " + std::wstring(57, L'c') +
             L"…\" is longer than 256 characters"},
        {"LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n", "NETWORKPOINTS SEWER К1", "",
         "0 0 102.5 100.25 КК-1\n30 40 103.5 99.75 " + digits + "\n",
         L"data.txt:2: the well's name \"" + std::wstring(60, L'7') +
             L"…\" is longer than 256 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + ": " + dozuv::toUtf8(c.error));
        std::wstring t;
        EXPECT_EQ(run(c.setup + c.command + " " + file("data.txt", c.text) + c.after + "\n", &t),
                  1);
        const std::wstring line = errorLine(t);
        EXPECT_TRUE(has(line, c.error)) << dozuv::toUtf8(line.substr(0, 400));
        EXPECT_LT(line.size(), 1000u) << dozuv::toUtf8(line.substr(0, 400));
        EXPECT_LT(t.size(), 20000u);
        for (wchar_t ch : t)
            if (ch != L'\n') ASSERT_FALSE(ch < 0x20 || ch == 0x7F) << static_cast<int>(ch);
    }
}

// A coefficient of a million digits is quoted cut, its closing quote kept.
TEST_F(HostDataFileReaders, ALongCoefficientIsQuotedCutWithItsClosingQuote) {
    const std::string setup =
        "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nLOAD TqVolumeObjects23.zrx\n"
        "NEW\nSURFACE " +
        file("flat.txt", "-50 -50 100\n-50 50 100\n250 -50 100\n250 50 100\n100 0 100\n") +
        " 1\nALIGNMENTPI Прямая " + file("road.txt", "0 0\n200 0\n") +
        "\nPROFILEPVI Прямая Проект " + file("design.txt", "0 102\n200 102\n") +
        "\nSECTIONSALONG Прямая 50 15 15\nDESIGNSECTIONS Прямая Проект Проект 5 2 1.5\n";
    const std::wstring t = transcriptOf(
        setup + "MATERIALVOLUMES Прямая " +
            file("data.txt", "Насыпь Земля Проект " + std::string(1000000, '1') + "\n") + "\n",
        1);
    EXPECT_TRUE(has(errorLine(t), L"data.txt:1: the coefficient \"" + std::wstring(60, L'1') +
                                      L"…\" is not a number above 0 and at most 100"))
        << dozuv::toUtf8(errorLine(t).substr(0, 400));
}

// Names read from the user's files that carry an escape sequence, a bell or
// a right-to-left override are printed written out, as messages write them,
// wherever the session prints them: in the rows it lists, the statements'
// rows and the wells' spans, on standard output and in the transcript, so
// that a file cannot clear, recolour or turn the terminal of whoever runs
// the script.
TEST_F(HostDataFileReaders, NamesWithControlCharactersArePrintedWrittenOut) {
    const std::string red = "\x1b[31mRED\x07 x";
    const std::string turned =
        "\xE2\x80\xAE"
        "abc";
    const std::string clear = "\x1b[2Jx";
    // A noncharacter, a zero-width space, a soft hyphen and a tag.
    const std::string unseen =
        "КК\xEF\xBF\xBE"
        "\xE2\x80\x8B"
        "-3\xC2\xAD"
        "\xF3\xA0\x81\xA1";
    const std::string script =
        "LOAD TqStyles23.zrx\nLOAD TqSitePlanObjects23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n"
        "SMALLFORMS " +
        file("forms.txt", "FORM 1\nNAME \"" + red + "\"\nMARK " + turned + "\nCOUNT 1\n") +
        "\nPLANTINGS " + file("plants.txt", "TREES 1\nNAME " + turned + "\nAGE 5\nCOUNT 2\n") +
        "\nNETWORKPOINTS SEWER К1 " +
        file("wells.txt", "0 0 102.5 100.25 КК-1\n30 40 103.5 99.75 " + clear +
                              "\n60 40 103.5 99.5 " + unseen + "\n") +
        " w.svg w.png\nSTATEMENT SMALLFORMS f.svg f.png\nSTATEMENT PLANTINGS l.svg l.png\n";
    std::ostringstream printed;
    std::streambuf* old = std::cout.rdbuf(printed.rdbuf());
    std::wstring t;
    const int rc = run(script, &t);
    std::cout.rdbuf(old);
    ASSERT_EQ(rc, 0) << dozuv::toUtf8(t);
    const std::wstring unseenShown = L"КК\\uFFFE\\u200B-3\\xAD\\U000E0061";
    for (const std::wstring& shown :
         {std::wstring(L"NAME \"\\x1B[31mRED\\x07 x\""), std::wstring(L"MARK \"\\u202Eabc\""),
          std::wstring(L"КК-1 - \\x1B[2Jx"), L"\\x1B[2Jx - " + unseenShown,
          std::wstring(L"| \\x1B[31mRED\\x07 x |"), std::wstring(L"| \\u202Eabc |")})
        EXPECT_TRUE(has(t, shown)) << dozuv::toUtf8(shown) << "\n" << dozuv::toUtf8(t);
    for (const std::string& text : {printed.str(), fileBytes(out / "transcript.txt")}) {
        EXPECT_EQ(text, dozuv::toUtf8(t));
        for (const char* hidden : {"\x1b", "\x07", "\xE2\x80\xAE", "\xEF\xBF\xBE", "\xE2\x80\x8B",
                                   "\xC2\xAD", "\xF3\xA0\x81\xA1"})
            EXPECT_EQ(text.find(hidden), std::string::npos) << text;
    }
    // The pictures are XML that parses, the wells' names written out in the
    // plan as in the transcript.
    for (const char* picture : {"w.svg", "f.svg", "l.svg"}) {
        const std::string svg = fileBytes(out / picture);
        xmlDocPtr doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), picture, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        EXPECT_NE(doc, nullptr) << picture;
        if (doc) xmlFreeDoc(doc);
    }
    EXPECT_NE(fileBytes(out / "w.svg").find(">" + dozuv::toUtf8(unseenShown) + "<"),
              std::string::npos);
}

}  // namespace
