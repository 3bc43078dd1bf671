// 2D slopes of the four types, by step and by vertices, with background
// fill, saved in a drawing here, opened by the host program's script and
// drawn as SVG and PNG pictures; saved again and reopened they draw the same.
// The pictures are copied beside the test program to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/drawingtesting.h"
#include "support/hostsessiontesting.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/rx.h"

namespace {

using SlopePictures = dozuvtest::HostSessionTest;

// A wavy crest 8 below a straight toe, 40 long, at (x, y).
void addSlopeAt(ZcDbDatabase* db, double x, double y, TqDbSlope2d::SlopeType type,
                TqDbSlope2d::BuildMethod method) {
    auto crest = std::make_unique<ZcDbPolyline>();
    for (int i = 0; i <= 8; ++i)
        crest->addVertexAt(static_cast<unsigned>(i),
                           ZcGePoint2d(x + 5.0 * i, y + (i % 2 == 0 ? 0.0 : 1.5)));
    auto toe = std::make_unique<ZcDbPolyline>();
    toe->addVertexAt(0, ZcGePoint2d(x - 3.0, y + 10.0));
    toe->addVertexAt(1, ZcGePoint2d(x + 43.0, y + 10.0));
    auto* slope = new TqDbSlope2d();
    slope->SetPolyline(crest.get(), true);
    slope->SetPolyline(toe.get(), false);
    EXPECT_EQ(slope->setSlopeType(type), Zcad::eOk);
    EXPECT_EQ(slope->setBuildMethod(method), Zcad::eOk);
    EXPECT_EQ(slope->setStepShading(1.5), Zcad::eOk);
    slope->setLengthLong(6.0);
    slope->setBackgroundFill(1);
    EXPECT_EQ(slope->evaluateSlope(), 1) << type << " " << method;
    tqtest::addToModelSpace(db, slope);
}

void writeSlopeDrawing(const std::filesystem::path& file) {
    ASSERT_TRUE(zcrxLoadModule(L"TqTopoPlanObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    ZcApDocument* doc = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    for (int type = 0; type < 4; ++type)
        for (int method = 0; method < 2; ++method)
            addSlopeAt(doc->database(), 60.0 * method, 20.0 * type,
                       static_cast<TqDbSlope2d::SlopeType>(type),
                       static_cast<TqDbSlope2d::BuildMethod>(method));
    EXPECT_EQ(zcDocManager->saveDocument(doc, file.wstring().c_str()), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
}

TEST_F(SlopePictures, TheSampleDrawsSlopesOfEveryKindTheSameBeforeAndAfterSaving) {
    std::filesystem::create_directories(out);
    writeSlopeDrawing(out / "slopes.tqdwg");
    const std::wstring t = transcriptOf(
        "LOAD TqTopoPlanObjects23.zrx\nOPEN slopes.tqdwg\nSVG slopes.svg\nPNG slopes.png\n"
        "SAVE again.tqdwg\nCLOSE\nOPEN again.tqdwg\nSVG again.svg\nPNG again.png\nCLOSE\n");
    const std::string svg = fileBytes(out / "slopes.svg");
    ASSERT_FALSE(svg.empty()) << std::string(t.begin(), t.end());
    // Eight slopes of many strokes each.
    EXPECT_GT(countOf(svg, "<polyline") + countOf(svg, "<path") + countOf(svg, "<line"), 8 * 20);
    EXPECT_GT(std::filesystem::file_size(out / "slopes.png"), 1000u);
    // The same but for the title, which names the drawing file.
    auto untitled = [](std::string text) {
        const auto from = text.find("<title>"), to = text.find("</title>");
        if (from != std::string::npos && to != std::string::npos) text.erase(from, to - from);
        return text;
    };
    EXPECT_EQ(untitled(fileBytes(out / "again.svg")), untitled(svg));
    EXPECT_EQ(fileBytes(out / "again.png"), fileBytes(out / "slopes.png"));
    std::error_code ignored;
    for (const char* name : {"slopes.svg", "slopes.png"})
        std::filesystem::copy_file(out / name, std::filesystem::current_path() / name,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
}

}  // namespace
