// NETWORKPOINTS: a network of the user's wells, its spans measured by the
// networks module; bad lines refused with the file and line, the drawing
// left as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

struct HostRoadNetwork : dozuvtest::HostSessionTest {};

constexpr const char* kNetworkScriptStart =
    "LOAD TqStyles23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\n";

TEST_F(HostRoadNetwork, SpansHaveTheLengthsSlopesAndDepthsOfTheirWells) {
    // A byte-order mark, a comment, a blank line, commas and blanks: the
    // first span runs 3-4-5 (50 m) falling 0.25, the second 40 m north
    // falling 0.20; the third well has no name and goes by its number.
    const std::string wells = file("wells.txt",
                                   "\xEF\xBB\xBF# x y ground invert name\n"
                                   "0 0 102.5 100.0 КК-1\n\n"
                                   "30 40 103.0 99.75 КК 2\n"
                                   "30,80, 102.0, 99.55   # the outfall\n");
    std::wstring t;
    int entities = -1;
    EXPECT_EQ(
        runCounting(std::string(kNetworkScriptStart) + "NETWORKPOINTS sewer К1 " + wells + "\n", t,
                    entities),
        0);
    const std::wstring shown = outputOf(t, L"NETWORKPOINTS sewer К1 " + dozuv::fromUtf8(wells));
    for (const wchar_t* line :
         {L"  SEWER \"К1\" (Бытовая канализация): 3 wells, 2 spans, length 90.000\n",
          L"  span 1 КК-1 - КК 2: length 50.000, slope 0.00500 (5.0‰), depths 2.500 and 3.250\n",
          L"  span 2 КК 2 - 3: length 40.000, slope 0.00500 (5.0‰), depths 3.250 and 2.450\n",
          L"  3 well(s) in the network\n"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    EXPECT_EQ(entities, 1);
}

TEST_F(HostRoadNetwork, KindsGoByKeywordOrTypeNameAndNamesAreNotRepeated) {
    const std::string wells = file("w.txt", "0 0 10 8\n10 0 10 7.9\n");
    std::wstring t;
    int entities = -1;
    EXPECT_EQ(runCounting(std::string(kNetworkScriptStart) + "NETWORKPOINTS Водопровод В1 " +
                              wells + "\nNETWORKPOINTS GAS Г1 " + wells +
                              "\nNETWORKPOINTS water в1 " + wells + "\n",
                          t, entities),
              1);
    EXPECT_NE(t.find(L"  WATER \"В1\" (Водопровод): 2 wells"), std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"  GAS \"Г1\" (Газопровод): 2 wells"), std::wstring::npos);
    EXPECT_NE(t.find(L"Error: NETWORKPOINTS: the drawing has a network \"в1\" already"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_EQ(entities, 2);
}

TEST_F(HostRoadNetwork, BadFilesAreRefusedByLineAndAddNothing) {
    struct Case {
        const char* text;
        const wchar_t* error;
    };
    const Case cases[] = {
        {"0 0 102 100\n10 0 abc 99\n",
         L"bad.txt:2: the ground elevation is not a number with a decimal point"},
        {"# wells\n0 0 102 100\n10 0 101\n",
         L"bad.txt:3: expected x y ground-elevation invert-elevation [well name]"},
        {"0 0 102 103 КК-1\n10 0 102 100\n",
         L"bad.txt:1: the invert 103.000 lies above the ground "
         L"102.000"},
        {"0 0 102 100\n\n0.0004 0 102 99\n",
         L"bad.txt:3: the well stands where the one before it does (line 1)"},
        {"0 0 102 100\n10 0 102 99.5.1\n", L"bad.txt:2: the invert elevation is not a number"},
        {"0 0 102 100\n", L"bad.txt: a network needs at least two wells, the file has 1"},
        {"0 0 102 100\n1e400 0 102 99\n", L"bad.txt:2: x is beyond 1e8 in size: \"1e400\""},
    };
    for (const Case& c : cases) {
        const std::string bad = file("bad.txt", c.text);
        std::wstring t;
        int entities = -1;
        EXPECT_EQ(runCounting(std::string(kNetworkScriptStart) +
                                  "CIRCLE 0,0 1\nNETWORKPOINTS SEWER К1 " + bad + "\n",
                              t, entities),
                  1);
        // The file as the script named it, then the line.
        const std::size_t at =
            t.find(L"Error: NETWORKPOINTS: " + dozuv::fromUtf8(out.string()) + L"/");
        EXPECT_NE(at, std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_NE(t.find(c.error, at), std::wstring::npos) << c.text << "\n" << dozuv::toUtf8(t);
        // The circle alone.
        EXPECT_EQ(entities, 1) << c.text;
    }
    const std::wstring t =
        transcriptOf(std::string(kNetworkScriptStart) + "NETWORKPOINTS DRAIN Д1 " +
                         file("w.txt", "0 0 1 0\n1 0 1 0\n") + "\n",
                     1);
    EXPECT_NE(t.find(L"Error: NETWORKPOINTS: no network kind \"DRAIN\": SEWER, STORM, WATER, HEAT "
                     L"or GAS"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
}

}  // namespace
