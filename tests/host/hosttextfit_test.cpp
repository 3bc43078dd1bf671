// The label pictures of the sample: every framed or masked text's ink, as the
// PNG shows it, lies inside its mask or frame. Ink and regions are measured
// from pixels: the text alone, and its frame or mask alone and filled, drawn
// at the scale of the whole picture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>

#include "host/hostsession.h"
#include "headless/png.h"
#include "headless/svg.h"
#include "zrx/ap.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;
using FitPrim = tqheadless::RecordedPrimitive;
using FitKind = tqheadless::RecordedPrimitive::Kind;

constexpr int kFitWidth = 1200;

struct FitPixels {
    int width = 0, height = 0;
    std::vector<unsigned char> dark;  // 0 paper, else the darkness 1..255
};

FitPixels fitPixels(const std::string& png) {
    tqheadless::PngPixels pixels;
    std::string error;
    EXPECT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
    FitPixels out;
    out.width = pixels.width;
    out.height = pixels.height;
    for (const std::uint32_t px : pixels.rgb) {
        const unsigned g = (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3;
        out.dark.push_back(static_cast<unsigned char>(255 - g));
    }
    return out;
}

// The primitives' box as the picture frames it.
void fitBox(const std::vector<FitPrim>& prims, double& x0, double& y0, double& x1, double& y1) {
    x0 = y0 = 1e300;
    x1 = y1 = -1e300;
    auto add = [&](const ZcGePoint3d& q) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x),
        y1 = std::max(y1, q.y);
    };
    for (const FitPrim& p : prims) {
        for (const ZcGePoint3d& q : p.points) add(q);
        for (const ZcGePoint3d& q : p.outline) add(q);
        if (p.kind == FitKind::kText) {
            add(p.center + p.direction * p.width);
            add(p.center + ZcGeVector3d(0, p.height, 0));
        }
    }
}

// A white line over the whole drawing, as thick as its thickest stroke: drawn
// under a part of the drawing, it gives that part the whole picture's frame.
FitPrim fitPaper(const std::vector<FitPrim>& all) {
    FitPrim paper;
    double widest = 0.0;
    for (const FitPrim& p : all)
        if (tqheadless::strokePixels(p) > widest) {
            widest = tqheadless::strokePixels(p);
            paper.traits = p.traits;
        }
    double x0, y0, x1, y1;
    fitBox(all, x0, y0, x1, y1);
    paper.kind = FitKind::kPolyline;
    paper.points = {ZcGePoint3d(x0, y0, 0), ZcGePoint3d(x1, y1, 0)};
    paper.traits.hasTrueColor = true;
    paper.traits.trueColor = 0xFFFFFF;
    paper.clip.clear();
    return paper;
}

FitPixels fitRender(const std::vector<FitPrim>& all, std::vector<FitPrim> part) {
    part.insert(part.begin(), fitPaper(all));
    const tqheadless::PictureFrame whole = tqheadless::pictureFrame(all, kFitWidth, true);
    const tqheadless::PictureFrame mine = tqheadless::pictureFrame(part, kFitWidth, true);
    EXPECT_NEAR(mine.scale, whole.scale, 1e-9 * whole.scale);
    EXPECT_NEAR(mine.x0, whole.x0, 1e-9 * std::max(1.0, std::abs(whole.x0)));
    EXPECT_NEAR(mine.y1, whole.y1, 1e-9 * std::max(1.0, std::abs(whole.y1)));
    std::string error;
    const std::string png = tqheadless::renderPng(part, kFitWidth, error);
    EXPECT_TRUE(error.empty()) << error;
    return fitPixels(png);
}

std::vector<ZcGePoint3d> fitOutline(const FitPrim& p) {
    switch (p.kind) {
        case FitKind::kPolygon:
            return p.points;
        case FitKind::kPline:
            return p.closed ? p.outline : std::vector<ZcGePoint3d>{};
        case FitKind::kCircle:
            return p.outline;
        case FitKind::kPolyline:
            // A polyline whose last point comes back to its first.
            return p.points.size() > 3 && p.points.front().isEqualTo(p.points.back())
                       ? p.points
                       : std::vector<ZcGePoint3d>{};
        case FitKind::kShell:
            return p.points;
        default:
            return {};
    }
}

bool fitInside(const std::vector<ZcGePoint3d>& ring, const ZcGePoint3d& q) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const ZcGePoint3d& a = ring[i];
        const ZcGePoint3d& b = ring[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

struct HostTextFit : ::testing::Test {
    fs::path out;
    void SetUp() override {
        out = fs::temp_directory_path() / ("dozuv-textfit-" + std::to_string(::getpid()));
        fs::remove_all(out);
    }
    void TearDown() override {
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        fs::remove_all(out);
    }
    std::vector<FitPrim> draw(const std::string& command) {
        dozuv::HostSession session(out);
        std::istringstream script("LOAD TqStyles23.zrx\nNEW\n" + command + "\n");
        EXPECT_EQ(session.runScript(script), 0) << dozuv::toUtf8(session.transcript());
        ZcApDocument* doc = zcDocManager->curDocument();
        if (!doc) return {};
        return tqheadless::finitePrimitives(tqheadless::recordModelSpace(doc->database()));
    }
};

// The closed outlines of the drawing around a text's base point, filled in
// black.
std::vector<FitPrim> fitFramesAround(const std::vector<FitPrim>& all, const FitPrim& text) {
    std::vector<FitPrim> frames;
    for (const FitPrim& p : all) {
        const std::vector<ZcGePoint3d> ring = fitOutline(p);
        if (ring.size() < 3 || !fitInside(ring, text.center)) continue;
        FitPrim filled = p;
        filled.kind = FitKind::kPolygon;
        filled.points = ring;
        filled.traits.fillType = kZcGiFillAlways;
        filled.traits.hasTrueColor = true;
        filled.traits.trueColor = 0;
        frames.push_back(filled);
    }
    return frames;
}

// How many of the text's ink pixels lie outside the frames (`inked` gets
// the number of its ink pixels).
int fitInkOutside(const std::vector<FitPrim>& all, const FitPrim& text,
                  const std::vector<FitPrim>& frames, int& inked) {
    FitPrim black = text;
    black.traits.hasTrueColor = true;
    black.traits.trueColor = 0;
    const FitPixels ink = fitRender(all, {black});
    const FitPixels region = fitRender(all, frames);
    inked = 0;
    if (ink.dark.size() != region.dark.size()) {
        ADD_FAILURE() << "pictures of different sizes";
        return -1;
    }
    int outside = 0;
    for (std::size_t i = 0; i < ink.dark.size(); ++i) {
        if (ink.dark[i] < 128) continue;  // the antialiasing fringe is not ink
        ++inked;
        if (region.dark[i] == 0) ++outside;
    }
    return outside;
}

// Every text standing inside a closed outline of the drawing is inked
// inside that outline (the outline filled, its stroke included); returns the
// number of texts checked.
int expectInkInsideFrames(const std::vector<FitPrim>& all) {
    int checked = 0;
    for (const FitPrim& text : all) {
        if (text.kind != FitKind::kText || text.shown.find_first_not_of(L' ') == std::wstring::npos)
            continue;
        const std::vector<FitPrim> frames = fitFramesAround(all, text);
        if (frames.empty()) continue;
        int inked = 0;
        const int outside = fitInkOutside(all, text, frames, inked);
        EXPECT_GT(inked, 0) << dozuv::toUtf8(text.shown);
        EXPECT_EQ(outside, 0) << "\"" << dozuv::toUtf8(text.shown) << "\": " << outside << " of "
                              << inked << " ink pixels outside its frame or mask";
        ++checked;
    }
    return checked;
}

}  // namespace

TEST_F(HostTextFit, LabelTextsStayInsideTheirFramesAndMasks) {
    const std::vector<FitPrim> all = draw("LABELTEXTS");
    ASSERT_FALSE(all.empty());
    EXPECT_GE(expectInkInsideFrames(all), 8);
    // The measure sees a fault: a framed text moved down by its height pokes
    // out of its frame.
    for (const FitPrim& text : all) {
        if (text.kind != FitKind::kText) continue;
        const std::vector<FitPrim> frames = fitFramesAround(all, text);
        if (frames.empty()) continue;
        FitPrim moved = text;
        moved.center.y -= text.height;
        moved.points = {moved.center};
        int inked = 0;
        EXPECT_GT(fitInkOutside(all, moved, frames, inked), 0) << dozuv::toUtf8(text.shown);
        break;
    }
}

TEST_F(HostTextFit, CurvedTextsStayInsideTheirBands) {
    const std::vector<FitPrim> all = draw("CURVEDTEXT");
    ASSERT_FALSE(all.empty());
    EXPECT_GE(expectInkInsideFrames(all), 20);
}

TEST_F(HostTextFit, LabelEntitiesStayInsideTheirFrames) {
    const std::vector<FitPrim> all = draw("LABELS");
    ASSERT_FALSE(all.empty());
    EXPECT_GE(expectInkInsideFrames(all), 1);
}

TEST_F(HostTextFit, PlanGeometryDimensionTextsDoNotOverlap) {
    const std::vector<FitPrim> all = draw("PLANGEOMETRY");
    ASSERT_FALSE(all.empty());
    std::vector<std::pair<std::wstring, std::vector<std::size_t>>> inks;
    for (const FitPrim& text : all) {
        if (text.kind != FitKind::kText) continue;
        FitPrim black = text;
        black.traits.hasTrueColor = true;
        black.traits.trueColor = 0;
        const FitPixels ink = fitRender(all, {black});
        std::vector<std::size_t> inked;
        for (std::size_t i = 0; i < ink.dark.size(); ++i)
            if (ink.dark[i] >= 128) inked.push_back(i);
        inks.emplace_back(text.shown, std::move(inked));
    }
    ASSERT_GE(inks.size(), 5u);  // the length, two radii and two angles at least
    for (std::size_t a = 0; a < inks.size(); ++a)
        for (std::size_t b = a + 1; b < inks.size(); ++b) {
            std::vector<std::size_t> shared;
            std::set_intersection(inks[a].second.begin(), inks[a].second.end(),
                                  inks[b].second.begin(), inks[b].second.end(),
                                  std::back_inserter(shared));
            EXPECT_TRUE(shared.empty())
                << dozuv::toUtf8(inks[a].first) << " and " << dozuv::toUtf8(inks[b].first)
                << " share " << shared.size() << " ink pixels";
        }
}
