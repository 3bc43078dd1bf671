// Pictures of drawings: survey coordinates keep their millimetres in SVG, and
// a text's ink spans the same pixels in the SVG (drawn by a viewer) and in the
// PNG (drawn by cairo) of one drawing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <iterator>
#include <utility>

#include "support/svgtesting.h"
#include "headless/png.h"
#include "headless/recordedprimitive.h"
#include "headless/svg.h"

namespace {

using PictureKind = tqheadless::RecordedPrimitive::Kind;

tqheadless::RecordedPrimitive pictureLine(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    tqheadless::RecordedPrimitive p;
    p.kind = PictureKind::kPolyline;
    p.points = {a, b};
    p.traits.colorIndex = 7;
    p.traits.lineWeight = ZcDb::kLnWt025;
    return p;
}

tqheadless::RecordedPrimitive pictureText(const std::wstring& text, const ZcGePoint3d& at,
                                          double height) {
    tqheadless::RecordedPrimitive p;
    p.kind = PictureKind::kText;
    p.text = p.shown = text;
    p.center = at;
    p.points = {at};
    p.height = height;
    p.traits.colorIndex = 7;
    return p;
}

// The box of a picture's dark pixels (ink), in pixels; empty when none.
struct PictureInk {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
};

PictureInk pictureInk(const std::string& png) {
    tqheadless::PngPixels pixels;
    std::string error;
    EXPECT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
    PictureInk ink;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t px = pixels.at(x, y);
            const unsigned g = (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3;
            if (g < 128) {
                ink.x0 = std::min(ink.x0, x), ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x), ink.y1 = std::max(ink.y1, y);
            }
        }
    return ink;
}

// How many dark pixels the first picture has, and how many of them are
// neither dark in the second nor next to a dark one there.
std::pair<int, int> pictureInkMissed(const std::string& first, const std::string& second) {
    tqheadless::PngPixels a, b;
    std::string error;
    EXPECT_TRUE(tqheadless::decodePng(first, a, error)) << error;
    EXPECT_TRUE(tqheadless::decodePng(second, b, error)) << error;
    auto dark = [](const tqheadless::PngPixels& p, int x, int y) {
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) return false;
        const std::uint32_t px = p.at(x, y);
        return (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3 < 128;
    };
    int inked = 0, missed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!dark(a, x, y)) continue;
            ++inked;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = dark(b, x + dx, y + dy);
            if (!near) ++missed;
        }
    return {inked, missed};
}

bool pictureHaveRsvg() {
    return std::system("command -v rsvg-convert >/dev/null 2>&1") == 0;
}

}  // namespace

TEST(PictureSvg, SurveyCoordinatesKeepTheirMillimetres) {
    // A 6.4 m line on a national grid.
    const ZcGePoint3d a(4512345.125, 6123456.875, 0.0), b(4512351.525, 6123456.875, 0.0);
    const std::string svg = tqheadless::renderSvg({pictureLine(a, b)}, {800, L""});
    std::smatch m;
    const std::string num = "(-?[0-9.]+(?:e[-+]?[0-9]+)?)";
    ASSERT_TRUE(std::regex_search(
        svg, m, std::regex("d=\"M" + num + " " + num + " L" + num + " " + num + "\"")))
        << svg;
    // The points are written in the picture's pixels, inside the picture:
    // no written number carries the site's millions, and a viewer's single
    // precision keeps a hundredth of a pixel.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_GT(std::stod(m[i]), 0.0) << m[i];
        EXPECT_LT(std::stod(m[i]), 800.0) << m[i];
    }
    // The line fills the width less a margin of 5 % each side and two pixels of stroke.
    EXPECT_NEAR(std::stod(m[3]) - std::stod(m[1]), (800.0 - 4.0) / 1.1, 0.01);
    EXPECT_DOUBLE_EQ(std::stod(m[2]), std::stod(m[4]));
    // The group's box and scale give the survey coordinates back.
    dozuvtest::SvgWorld world;
    ASSERT_TRUE(dozuvtest::svgWorld(svg, world)) << svg;
    EXPECT_NEAR(world.scale, (800.0 - 4.0) / 1.1 / 6.4, 1e-6);
    EXPECT_NEAR(world.x(std::stod(m[1])), a.x, 1e-3);
    EXPECT_NEAR(world.y(std::stod(m[2])), a.y, 1e-3);
    EXPECT_NEAR(world.x(std::stod(m[3])), b.x, 1e-3);
    EXPECT_NEAR(world.y(std::stod(m[4])), b.y, 1e-3);
}

TEST(PictureSvg, TextInkAgreesWithThePngToAPixel) {
    if (!pictureHaveRsvg())
        GTEST_SKIP() << "rsvg-convert is not installed: the SVG cannot be drawn";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tq-picture-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The italic face too, where the viewer has DejaVu's oblique face: it
    // leans its glyphs as far as the PNG does and about the same height (but
    // for "|" and "_", which it keeps upright). Without the face a viewer
    // slants the upright glyphs about their base line instead.
    const bool oblique =
        std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf");
    const struct {
        std::wstring text;
        bool italic;
    } texts[] = {{L"Ведомость углов", false}, {L"L=41.23 м", false},      {L"R = 57 м", false},
                 {L"Wj Ё,_|", false},         {L"Ведомость углов", true}, {L"Wj Ё,", true},
                 {L"L=41.23 м", true}};
    for (const auto& [text, italic] : texts) {
        if (italic && !oblique) continue;
        SCOPED_TRACE(testing::PrintToString(text) + (italic ? " italic" : ""));
        // One drawing unit to a pixel: a white line as wide as the picture
        // less its margins (5 % each side and two pixels of stroke) sets the scale.
        tqheadless::RecordedPrimitive paper =
            pictureLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d((600.0 - 4.0) / 1.1, 0, 0));
        paper.traits.hasTrueColor = true;
        paper.traits.trueColor = 0xFFFFFF;
        std::vector<tqheadless::RecordedPrimitive> prims = {
            paper, pictureText(text, ZcGePoint3d(20, 30, 0), 24.0)};
        prims.back().italic = italic;
        std::string error;
        const std::string png = tqheadless::renderPng(prims, 600, error);
        ASSERT_TRUE(error.empty()) << error;
        const std::string svg = tqheadless::renderSvg(prims, {600, L""});
        ASSERT_TRUE(tqheadless::writeSvg(dir / "t.svg", svg));
        const std::string command =
            "rsvg-convert " + (dir / "t.svg").string() + " -o " + (dir / "t.png").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(dir / "t.png", std::ios::binary);
        const std::string viewed((std::istreambuf_iterator<char>(in)), {});
        const PictureInk a = pictureInk(png), b = pictureInk(viewed);
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR(a.x0, b.x0, 1);
        EXPECT_NEAR(a.x1, b.x1, 1);
        EXPECT_NEAR(a.y0, b.y0, 1);
        EXPECT_NEAR(a.y1, b.y1, 1);
        // And pixel by pixel, the leaning strokes too.
        const auto [inked, missed] = pictureInkMissed(png, viewed);
        EXPECT_LE(missed, inked / 50);
    }
    std::filesystem::remove_all(dir);
}

// A viewer draws the SVG of a small drawing at survey coordinates where the
// PNG draws it: a 6.4 m drawing at (400000, 7400000), 1000 pixels wide and
// about 400 high, a 100 m one and the small one at the origin, each a frame
// with a text at its top, drawn by the system's SVG renderer.
TEST(PictureSvg, AViewerDrawsSurveyCoordinatesWhereThePngDoes) {
    if (!pictureHaveRsvg())
        GTEST_SKIP() << "rsvg-convert is not installed: the SVG cannot be drawn";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tq-picture-site-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Site {
        double x, y, size;
    };
    for (const Site& site :
         {Site{400000.0, 7400000.0, 6.4}, Site{400000.0, 7400000.0, 100.0}, Site{0.0, 0.0, 6.4}}) {
        SCOPED_TRACE(testing::Message() << site.x << "," << site.y << " size " << site.size);
        const double s = site.size;
        const ZcGePoint3d c(site.x, site.y, 0.0);
        std::vector<tqheadless::RecordedPrimitive> prims = {
            pictureLine(c, c + ZcGeVector3d(s, 0, 0)),
            pictureLine(c + ZcGeVector3d(s, 0, 0), c + ZcGeVector3d(s, 0.3 * s, 0)),
            pictureLine(c + ZcGeVector3d(s, 0.3 * s, 0), c + ZcGeVector3d(0, 0.3 * s, 0)),
            pictureLine(c + ZcGeVector3d(0, 0.3 * s, 0), c),
            pictureText(L"Верх рамки", c + ZcGeVector3d(0.1 * s, 0.32 * s, 0), 0.06 * s)};
        prims.back().width = 0.35 * s;
        std::string error;
        const std::string png = tqheadless::renderPng(prims, 1000, error);
        ASSERT_TRUE(error.empty()) << error;
        ASSERT_TRUE(tqheadless::writeSvg(dir / "s.svg", tqheadless::renderSvg(prims, {1000, L""})));
        const std::string command =
            "rsvg-convert " + (dir / "s.svg").string() + " -o " + (dir / "s.png").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(dir / "s.png", std::ios::binary);
        const std::string viewed((std::istreambuf_iterator<char>(in)), {});
        tqheadless::PngPixels a, b;
        ASSERT_TRUE(tqheadless::decodePng(png, a, error)) << error;
        ASSERT_TRUE(tqheadless::decodePng(viewed, b, error)) << error;
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        // The frame and the text's ink in the same pixels, to a pixel.
        const PictureInk inkA = pictureInk(png), inkB = pictureInk(viewed);
        ASSERT_FALSE(inkA.empty());
        ASSERT_FALSE(inkB.empty());
        EXPECT_NEAR(inkA.x0, inkB.x0, 1);
        EXPECT_NEAR(inkA.x1, inkB.x1, 1);
        EXPECT_NEAR(inkA.y0, inkB.y0, 1);
        EXPECT_NEAR(inkA.y1, inkB.y1, 1);
        // The text stands whole inside the picture, below its top edge.
        EXPECT_GT(inkB.y0, 0);
        // And pixel by pixel: almost every dark pixel of one is dark in the other
        // or next to a dark one.
        const auto [inked, missed] = pictureInkMissed(png, viewed);
        EXPECT_GT(inked, 100);
        EXPECT_LE(missed, inked / 50);
    }
    std::filesystem::remove_all(dir);
}
