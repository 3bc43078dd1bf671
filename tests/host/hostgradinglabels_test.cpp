// GRADING: the crest's elevation labels are written to the drawing's
// precision, which the demonstration sets to centimetres.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"

namespace {

// The texts of an SVG picture, each text's glyph spans joined.
std::vector<std::string> svgTexts(const std::string& svg) {
    std::vector<std::string> texts;
    for (std::size_t at = svg.find("<text"); at != std::string::npos;
         at = svg.find("<text", at + 1)) {
        const std::size_t end = svg.find("</text>", at);
        if (end == std::string::npos) break;
        std::string text;
        bool inTag = false;
        for (std::size_t k = svg.find('>', at) + 1; k < end; ++k) {
            if (svg[k] == '<')
                inTag = true;
            else if (svg[k] == '>')
                inTag = false;
            else if (!inTag)
                text += svg[k];
        }
        texts.push_back(text);
    }
    return texts;
}

struct HostGradingLabels : dozuvtest::HostSessionTest {};

TEST_F(HostGradingLabels, ElevationsAreLabelledToTheDrawingsPrecision) {
    const std::wstring t =
        transcriptOf("LOAD TqSurfaceObjects23.zrx\nNEW\nGRADING\nSVG g.svg\nCLOSE\n");
    EXPECT_NE(t.find(L"elevations labelled to 2 decimals"), std::wstring::npos) << dozuv::toUtf8(t);
    std::set<std::string> numbers;
    const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    for (const std::string& text : svgTexts(fileBytes(out / "g.svg")))
        if (std::regex_match(text, number)) numbers.insert(text);
    // The crests lie at 100, 50 and 20; every label has two decimals.
    ASSERT_FALSE(numbers.empty());
    for (const char* crest : {"100.00", "50.00", "20.00"})
        EXPECT_EQ(numbers.count(crest), 1u) << crest;
    for (const std::string& n : numbers) {
        const std::size_t point = n.find('.');
        ASSERT_NE(point, std::string::npos) << n;
        EXPECT_EQ(n.size() - point - 1, 2u) << n;
    }
}

}  // namespace
