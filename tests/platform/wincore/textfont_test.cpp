#include <gtest/gtest.h>

#include <cmath>

#include "wincore/textfont.h"

namespace {

// DejaVu Sans 2.37 and its fallbacks have 2048 units to the em; the advances
// below are the fonts' own (their horizontal metrics tables).
constexpr double kTextFontUnits = 2048.0;

}  // namespace

TEST(TextFont, AdvancesAreTheFontsOwn) {
    ASSERT_TRUE(wc::textFontAvailable());
    struct Case {
        char32_t c;
        bool bold;
        int units;
    };
    const Case cases[] = {
        {U'A', false, 1401}, {U'i', false, 569},       {U'M', false, 1767}, {U'W', false, 2025},
        {U'1', false, 1303}, {U'.', false, 651},       {U' ', false, 651},  {U'Ш', false, 2190},
        {U'а', false, 1255}, {U'\u2300', false, 1233}, {U'°', false, 1024}, {U'±', false, 1716},
        {U'A', true, 1585},  {U' ', true, 713},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(wc::textAdvance(c.c, c.bold), c.units / kTextFontUnits)
            << static_cast<unsigned>(c.c) << (c.bold ? " bold" : "");
}

TEST(TextFont, MissingGlyphsFallBackToAFontThatHasThem) {
    ASSERT_TRUE(wc::textFontAvailable());
    struct Case {
        char32_t c;
        const char* file;
        int units;
    };
    const Case cases[] = {
        {U'Ж', "DejaVuSans.ttf", 2206},
        // Radical symbol bottom: in DejaVu Serif only.
        {U'\u23B7', "DejaVuSerif.ttf", 1305},
        // The arc sign: in DejaVu Sans Mono only.
        {U'\u2312', "DejaVuSansMono.ttf", 1233},
    };
    for (const Case& c : cases) {
        const wc::TextGlyph g = wc::textGlyph(c.c);
        ASSERT_GE(g.file, 0);
        const std::string& file = wc::textFontFiles().at(static_cast<std::size_t>(g.file));
        EXPECT_EQ(file.substr(file.rfind('/') + 1), c.file) << static_cast<unsigned>(c.c);
        EXPECT_NE(g.index, 0u);
        EXPECT_DOUBLE_EQ(g.advance, c.units / kTextFontUnits);
    }
    // A character no file has shows the first font's missing-glyph box.
    const wc::TextGlyph none = wc::textGlyph(U'\u4E00');
    EXPECT_EQ(none.file, 0);
    EXPECT_EQ(none.index, 0u);
    EXPECT_DOUBLE_EQ(none.advance, 1229 / kTextFontUnits);
}

TEST(TextFont, TabsMoveToStopsEveryEightAverageCharacters) {
    ASSERT_TRUE(wc::textFontAvailable());
    // The average character width of DejaVu Sans (its OS/2 table) is 1038 units.
    const double stop = 8 * 1038 / kTextFontUnits;
    EXPECT_DOUBLE_EQ(wc::textTabStop(), stop);
    EXPECT_DOUBLE_EQ(wc::textTabStop(true), 8 * 1173 / kTextFontUnits);
    double width = 0.0;
    const std::vector<wc::PlacedGlyph> placed = wc::layoutTextLine(L"A\tB", false, &width);
    ASSERT_EQ(placed.size(), 2u);  // the tab draws nothing
    EXPECT_EQ(placed[0].c, U'A');
    EXPECT_DOUBLE_EQ(placed[0].x, 0.0);
    EXPECT_EQ(placed[1].c, U'B');
    EXPECT_NEAR(placed[1].x, stop, 1e-12);
    EXPECT_NEAR(width, stop + 1405 / kTextFontUnits, 1e-12);
    // A pen past a stop moves to the one after; a pen standing on a stop
    // moves on to the next one.
    EXPECT_NEAR(wc::textLineAdvance(L"AAAAAA\t"), 2 * stop, 1e-12);  // 6 × 1401 units > stop
    EXPECT_NEAR(wc::textLineAdvance(L"\t\t"), 2 * stop, 1e-12);
    // Line breaks and other control characters take no room.
    EXPECT_NEAR(wc::textLineAdvance(L"A\r\nA"), 2 * 1401 / kTextFontUnits, 1e-12);
}

TEST(TextFont, VerticalMetricsAreTheFontsOwn) {
    ASSERT_TRUE(wc::textFontAvailable());
    const wc::TextFontMetrics m = wc::textFontMetrics();
    EXPECT_DOUBLE_EQ(m.ascent, 1901 / kTextFontUnits);
    EXPECT_DOUBLE_EQ(m.descent, 483 / kTextFontUnits);
    EXPECT_DOUBLE_EQ(m.capHeight, 1493 / kTextFontUnits);
}

TEST(TextFont, TheItalicFaceLeansAsDejaVusObliqueFacesDo) {
    ASSERT_TRUE(wc::textFontAvailable());
    // The capital "H" of DejaVu Sans and of DejaVu Sans Oblique (bold: of
    // their bold faces), 1493 units high: the oblique one's left edge at the
    // foot and right edge at the top, less the upright one's, in font units.
    const struct {
        bool bold;
        int foot, top;
    } cases[] = {{false, 55 - 201, 1485 - 1339}, {true, 43 - 188, 1671 - 1526}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bold ? "bold" : "regular");
        EXPECT_NEAR(wc::textFontMetrics(c.bold).capHeight, 1493 / kTextFontUnits, 1e-12);
        EXPECT_NEAR(wc::textItalicShift(0.0, c.bold) * kTextFontUnits, c.foot, 1.5);
        EXPECT_NEAR(wc::textItalicShift(1493 / kTextFontUnits, c.bold) * kTextFontUnits, c.top,
                    1.5);
    }
    // The oblique faces' own angle (their italicAngle).
    EXPECT_NEAR(std::atan(wc::kTextItalicSlant) * 180.0 / M_PI, 11.0, 1e-9);
}
