// Pictures of drawings on the white page: lines and texts of palette colours
// too light for it are drawn darker in the same hue, in the SVG and the PNG
// alike; filled areas and true colours keep theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "headless/png.h"
#include "headless/recordedprimitive.h"
#include "headless/svg.h"
#include "zrx/cm/zcmentitycolor.h"

namespace {

using ColourKind = tqheadless::RecordedPrimitive::Kind;

double colourLuminance(std::uint32_t rgb) {
    auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) +
           0.0722 * linear(rgb & 0xFF);
}

double colourContrastOnWhite(std::uint32_t rgb) {
    return 1.05 / (colourLuminance(rgb) + 0.05);
}

std::uint32_t colourOf(const std::string& hex) {
    return static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16));
}

tqheadless::RecordedPrimitive colourLine(int index) {
    tqheadless::RecordedPrimitive p;
    p.kind = ColourKind::kPolyline;
    p.points = {ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0)};
    p.traits.colorIndex = static_cast<std::uint16_t>(index);
    p.traits.lineWeight = ZcDb::kLnWt200;
    return p;
}

}  // namespace

TEST(PictureColour, EveryPaletteColourStandsAtLeastThreeToOneOnWhite) {
    for (int index = 1; index <= 255; ++index) {
        SCOPED_TRACE(index);
        const std::uint32_t palette = ZcCmEntityColor::lookUpRGB(static_cast<std::uint8_t>(index));
        const std::uint32_t drawn = colourOf(tqheadless::svgColor(colourLine(index)));
        EXPECT_GE(colourContrastOnWhite(drawn), 3.0 - 0.05);
        if (index == 7) {
            EXPECT_EQ(drawn, 0u);  // the foreground: black on the page
        } else if (colourContrastOnWhite(palette) >= 3.0) {
            EXPECT_EQ(drawn, palette);  // dark enough already
        } else {
            // Darker, the same hue: each channel scaled down, none raised,
            // their order kept.
            const int pr = (palette >> 16) & 0xFF, pg = (palette >> 8) & 0xFF, pb = palette & 0xFF;
            const int dr = (drawn >> 16) & 0xFF, dg = (drawn >> 8) & 0xFF, db = drawn & 0xFF;
            EXPECT_LE(dr, pr);
            EXPECT_LE(dg, pg);
            EXPECT_LE(db, pb);
            EXPECT_EQ(pr >= pg, dr >= dg);
            EXPECT_EQ(pg >= pb, dg >= db);
            EXPECT_LT(colourContrastOnWhite(drawn), 3.3);  // no darker than needed
        }
    }
    // Yellow: both its channels darkened alike, blue stays 0.
    const std::uint32_t yellow = colourOf(tqheadless::svgColor(colourLine(2)));
    EXPECT_EQ((yellow >> 16) & 0xFF, (yellow >> 8) & 0xFF);
    EXPECT_EQ(yellow & 0xFF, 0u);
    EXPECT_LT((yellow >> 16) & 0xFF, 200u);
}

TEST(PictureColour, AreasAndTrueColoursKeepTheirs) {
    tqheadless::RecordedPrimitive line = colourLine(2);
    EXPECT_EQ(colourOf(tqheadless::svgColor(line, true)), 0xFFFF00u);
    line.traits.hasTrueColor = true;
    line.traits.trueColor = 0xFFFF80;
    EXPECT_EQ(colourOf(tqheadless::svgColor(line)), 0xFFFF80u);
}

TEST(PictureColour, ThePngAndTheSvgDrawAYellowLineAndAYellowAreaAlike) {
    tqheadless::RecordedPrimitive line = colourLine(2);
    tqheadless::RecordedPrimitive area;
    area.kind = ColourKind::kPolygon;
    area.points = {ZcGePoint3d(0, 20, 0), ZcGePoint3d(100, 20, 0), ZcGePoint3d(100, 60, 0),
                   ZcGePoint3d(0, 60, 0)};
    area.traits.colorIndex = 2;
    area.traits.fillType = kZcGiFillAlways;
    std::string error;
    const std::string png = tqheadless::renderPng({line, area}, 400, error);
    ASSERT_TRUE(error.empty()) << error;
    tqheadless::PngPixels pixels;
    ASSERT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t px : pixels.rgb) ++counts[px];
    const std::uint32_t drawn = colourOf(tqheadless::svgColor(line));
    // The line's core in the darker yellow, the area in the palette's.
    EXPECT_GT(counts[drawn], 400);
    EXPECT_GT(counts[0xFFFF00u], 10000);
    const std::string svg = tqheadless::renderSvg({line, area}, {400, L""});
    EXPECT_NE(svg.find("stroke=\"" + tqheadless::svgColor(line) + "\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#ffff00\""), std::string::npos);
}
