// A text of an SVG picture reads as it was written: every character, blanks
// included, in one text element whose list of positions puts each glyph at
// the pen position of the font's advances, as the PNG draws it.
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "headless/recordedprimitive.h"
#include "headless/svg.h"
#include "wincore/codepage.h"
#include "wincore/textfont.h"
#include "wincore/visibletext.h"

namespace {

using SvgTextKind = tqheadless::RecordedPrimitive::Kind;

tqheadless::RecordedPrimitive svgTextPrimitive(const std::wstring& text, bool bold) {
    tqheadless::RecordedPrimitive p;
    p.kind = SvgTextKind::kText;
    p.text = p.shown = text;
    p.center = ZcGePoint3d(10, 20, 0);
    p.points = {p.center};
    p.height = 2.5;
    p.width = 2.5 * wc::textLineAdvance(text, bold);
    p.bold = bold;
    p.traits.colorIndex = 7;
    return p;
}

// What an XML reader makes of a text's content: its entities read.
std::string svgTextRead(const std::string& content) {
    std::string read;
    for (std::size_t k = 0; k < content.size();) {
        bool entity = false;
        for (const auto& [name, c] : {std::pair<const char*, char>{"&amp;", '&'},
                                      {"&lt;", '<'},
                                      {"&gt;", '>'},
                                      {"&quot;", '"'}})
            if (content.compare(k, std::char_traits<char>::length(name), name) == 0) {
                read += c;
                k += std::char_traits<char>::length(name);
                entity = true;
                break;
            }
        if (!entity) read += content[k++];
    }
    return read;
}

struct SvgTextCase {
    std::wstring written;
    std::wstring reads;  // a tab reads as a blank
    bool bold;
};

void PrintTo(const SvgTextCase& c, std::ostream* os) {
    *os << wc::toUtf8(c.written);
}

class PictureSvgText : public ::testing::TestWithParam<SvgTextCase> {};

TEST_P(PictureSvgText, ReadsAsWrittenWithEachCharacterAtItsPenPosition) {
    const SvgTextCase& c = GetParam();
    const std::string svg =
        tqheadless::renderSvg({svgTextPrimitive(c.written, c.bold)}, {600, L""});
    const std::regex element(R"re(<text ([^>]*)>([^<]*)</text>)re");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, element)) << svg;
    const std::string attributes = m[1], content = m[2];
    EXPECT_FALSE(std::regex_search(svg.substr(m.position(0) + m.length(0)), element))
        << "one text element";
    // The text's content, blanks included, and a reader told to keep them.
    EXPECT_EQ(svgTextRead(content), wc::toUtf8(c.reads)) << svg;
    EXPECT_NE(attributes.find("xml:space=\"preserve\""), std::string::npos) << attributes;
    EXPECT_NE(attributes.find("white-space:pre"), std::string::npos) << attributes;

    // One position a character: the advance of the characters before it at
    // the picture's font size.
    std::smatch size, listed;
    ASSERT_TRUE(std::regex_search(attributes, size, std::regex(R"re(font-size="([0-9.e+-]+)")re")));
    ASSERT_TRUE(std::regex_search(attributes, listed, std::regex(R"re( x="([^"]*)")re")));
    std::vector<double> xs;
    std::istringstream in(listed[1].str());
    for (double v; in >> v;) xs.push_back(v);
    const double pixels = std::stod(size[1]);
    ASSERT_EQ(xs.size(), c.reads.size()) << listed[1];
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], wc::textLineAdvance(c.written.substr(0, i), c.bold) * pixels, 0.01)
            << "character " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PictureSvgText,
    ::testing::Values(SvgTextCase{L"Профиль Дорога, лист 3 из 5", L"Профиль Дорога, лист 3 из 5",
                                  false},
                      SvgTextCase{L"ДК-8 (выпуск в ручей)", L"ДК-8 (выпуск в ручей)", true},
                      SvgTextCase{L"  два  пробела ", L"  два  пробела ", false},
                      SvgTextCase{L"a<b & \"c\"", L"a<b & \"c\"", false},
                      SvgTextCase{L"ПК\t12", L"ПК 12", false}));

// A name from a user's data may hold characters a viewer acts on rather
// than shows: a direction mark that turns the text, a line separator that
// breaks it, a control that would vanish. The picture shows each written
// out, as the terminal does, every character of it at its pen position.
TEST(PictureSvgHiddenText, ControlsAndMarksAreWrittenOutAtTheirPenPositions) {
    const struct {
        std::wstring text, reads;
    } cases[] = {
        {L"Ск\x1b[31mамья", L"Ск\\x1B[31mамья"},
        {L"\u202Eabc", L"\\u202Eabc"},
        {L"a\u2028b\u2029c", L"a\\u2028b\\u2029c"},
        {L"\u200E\u200F\u202A\u2066\u2069x", L"\\u200E\\u200F\\u202A\\u2066\\u2069x"},
        {L"del\x7F c1\x85\x9B", L"del\\x7F c1\\x85\\x9B"},
        {L"line\nend\rx", L"line\\nend\\rx"},
        {L"ПК\t12", L"ПК 12"},
        // Characters that show nothing, and noncharacters, which XML may
        // not hold at all: the picture would not open.
        {L"С\u200B-1\u00AD\u2060", L"С\\u200B-1\\xAD\\u2060"},
        {L"a\U000E0001\U000E0041b", L"a\\U000E0001\\U000E0041b"},
        {L"КК\uFFFE-1\uFFFF\uFDD0\U0010FFFE", L"КК\\uFFFE-1\\uFFFF\\uFDD0\\U0010FFFE"},
        // Invisible by Unicode's tables: a grapheme joiner, a Hangul filler,
        // variation selectors, an interlinear annotation mark.
        {L"С\u034F-1\u115F\uFE0F\U000E0100\uFFF9", L"С\\u034F-1\\u115F\\uFE0F\\U000E0100\\uFFF9"},
        // The joiners and selectors a name's writing needs stay as typed.
        {L"\u0915\u094D\u200D\u0937-1 \u26A0\uFE0F", L"\u0915\u094D\u200D\u0937-1 \u26A0\uFE0F"},
    };
    const std::regex element(R"re(<text ([^>]*)>([^<]*)</text>)re");
    for (const auto& c : cases) {
        SCOPED_TRACE(wc::toUtf8(c.text));
        const tqheadless::RecordedPrimitive p = svgTextPrimitive(c.text, false);
        const std::string svg = tqheadless::renderSvg({p}, {600, L""});
        // The picture is XML that parses, and its title too.
        for (const std::string& picture : {svg, tqheadless::renderSvg({p}, {600, c.text})}) {
            xmlDocPtr doc =
                xmlReadMemory(picture.data(), static_cast<int>(picture.size()), "picture.svg",
                              nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
            EXPECT_NE(doc, nullptr) << picture;
            if (doc) xmlFreeDoc(doc);
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, element)) << svg;
        EXPECT_EQ(svgTextRead(m[2]), wc::toUtf8(c.reads)) << svg;
        const std::wstring read = wc::fromUtf8(svg);
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_FALSE(read[i] != L'\n' && wc::isHiddenAt(read, i))
                << static_cast<unsigned>(read[i]);
        // Each character of the written-out text has its position.
        std::smatch listed;
        const std::string attributes = m[1];
        ASSERT_TRUE(std::regex_search(attributes, listed, std::regex(R"re( x="([^"]*)")re")));
        std::istringstream in(listed[1].str());
        std::size_t positions = 0;
        for (double v; in >> v;) ++positions;
        EXPECT_EQ(positions, c.reads.size());
        EXPECT_EQ(tqheadless::pictureText(p),
                  c.text.find(L'\t') == std::wstring::npos ? c.reads : c.text);
    }
}

}  // namespace
