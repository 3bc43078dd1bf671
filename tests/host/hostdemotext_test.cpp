// The demonstrations' report lines: as long as their values make them,
// whatever a user's name or number.
#include <gtest/gtest.h>

#include <string>

#include "host/demokit/dozuvdemotext.h"
#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

TEST(HostDemoText, ALineHoldsEveryCharacterItsValuesMake) {
    const std::wstring name(300, L'Б');
    EXPECT_EQ(dozuv::demoLine(L"borehole \"%ls\": %d layer(s)", name.c_str(), 2),
              L"borehole \"" + name + L"\": 2 layer(s)");
    EXPECT_EQ(dozuv::demoLine(L"%d+%02d", 5, 7), L"5+07");
    EXPECT_EQ(dozuv::demoLine(L"no values"), L"no values");
    // 1e300 has 301 digits before its point.
    const std::wstring depth = dozuv::demoLine(L"depth %.2f", 1e300);
    EXPECT_EQ(depth.size(), 6u + 301u + 3u);
    EXPECT_EQ(depth.substr(0, 7), L"depth 1");
    EXPECT_EQ(depth.substr(depth.size() - 3), L".00");
}

struct HostDemoTextScript : dozuvtest::HostSessionTest {};

TEST_F(HostDemoTextScript, ABoreholeOfALongNameReportsItWhole) {
    const std::string name(300, 'B');
    const std::wstring t =
        transcriptOf("LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE " + name + " 0,0 100 Loam 2.5\n");
    const std::wstring line = L"borehole \"" + std::wstring(name.begin(), name.end()) +
                              L"\": 1 layer(s), depth 2.50, bottom 97.50\n";
    EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(t);
}

// A borehole's name with the joiners and selectors its writing needs is
// reported as typed: a Persian word with a non-joiner, a Devanagari
// conjunct with a joiner, a sign in its emoji form, an emoji sequence. A
// joiner that joins nothing is written out, as before.
TEST_F(HostDemoTextScript, ABoreholeNameWithJoinersIsReportedAsTyped) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"\u0686\u0627\u0647\u200C\u0647\u0627", "\u0686\u0627\u0647\u200C\u0647\u0627"},
        {"\u0915\u094D\u200D\u0937-1", "\u0915\u094D\u200D\u0937-1"},
        {"\u26A0\uFE0F", "\u26A0\uFE0F"},
        {"\U0001F477\u200D\u2640\uFE0F", "\U0001F477\u200D\u2640\uFE0F"},
        {"ab\u200Dc", "ab\\u200Dc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::wstring t = transcriptOf("LOAD TqGeologyObjects23.zrx\nNEW\nBOREHOLE " + c.name +
                                            " 0,0 100 Loam 2.5\n");
        EXPECT_NE(t.find(L"borehole \"" + dozuv::fromUtf8(c.shown) + L"\": 1 layer(s)"),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
    }
}

}  // namespace
