// Topographic lines of a two-line rule with point signs, saved in a drawing
// here, opened by the host program's script and drawn as SVG and PNG
// pictures; saved again and reopened they draw the same. The pictures are
// copied beside the test program to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/drawingtesting.h"
#include "support/hostsessiontesting.h"
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqtptesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"

namespace {

using RuleLinePictures = dozuvtest::HostSessionTest;

// A rule of two lines 1 apart: the left one dashes with a round sign
// between, the right one solid; four lines by it, each with an arc.
void writeRuleLineDrawing(const std::filesystem::path& file) {
    ASSERT_TRUE(zcrxLoadModule(L"TqTopoPlanObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    ZcApDocument* doc = nullptr;
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    ZcDbDatabase* db = doc->database();
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    CTpDataTrait round;
    ASSERT_EQ(round.SetName(L"Круг"), 1);
    ASSERT_EQ(round.AddCommand(3, ZcGeDoubleArray{0.0, 0.0, 0.3}), 1);
    ASSERT_EQ(round.AddCommand(14, ZcGeDoubleArray{0.0, 0.0, 0.3}), 1);
    const ZcDbObjectId signId =
        tqtptest::addTo(db, TqTp::kSignDictionary, L"Круг", new TqDbTrait(round));
    CTpDataRule payload;
    ASSERT_EQ(payload.SetName(L"Ограда"), 1);
    auto* view = new CTpDataRuleView();
    view->SetLineCount(2);
    view->SetPlinegen(1);
    view->SetVertexBorder(0.3);
    CTpDataRuleLine* left = view->GetLine(0);
    left->SetOffset(0.5);
    left->SetWidth(0.1);
    CTpDataRuleSign* dash = new CTpDataRuleSign(1.5, CTpDataRuleSign::kDash);
    ASSERT_EQ(left->AddSubObject(dash), 1);
    CTpDataRuleSign* sign = new CTpDataRuleSign(L"Круг", 1.0, 0.0, 0.0, 0.0, 0);
    sign->SetID(signId);
    ASSERT_EQ(left->AddSubObject(sign), 1);
    view->GetLine(1)->SetOffset(-0.5);
    payload.SetView(1, view);
    const ZcDbObjectId ruleId =
        tqtptest::addTo(db, TqTp::kRuleDictionary, L"Ограда", new TqDbRule(payload));
    for (int i = 0; i < 4; ++i) {
        auto* line = new TqDb3dPolylineParam(ruleId);
        const double y = 8.0 * i;
        line->addVertexAt(0, ZcGePoint3d(0, y, 0));
        line->addVertexAt(1, ZcGePoint3d(12, y, 1), 0.3 * (i - 1.5));
        line->addVertexAt(2, ZcGePoint3d(24, y + 3, 2));
        line->addVertexAt(3, ZcGePoint3d(30, y, 3));
        ASSERT_EQ(line->setJustification(static_cast<TqTpJustify>(i)), Zcad::eOk);
        tqtest::addToModelSpace(db, line);
    }
    EXPECT_EQ(zcDocManager->saveDocument(doc, file.wstring().c_str()), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
}

TEST_F(RuleLinePictures, LinesDrawnByTheirRuleDrawTheSameBeforeAndAfterSaving) {
    std::filesystem::create_directories(out);
    writeRuleLineDrawing(out / "rulelines.tqdwg");
    const std::wstring t = transcriptOf(
        "LOAD TqTopoPlanObjects23.zrx\nOPEN rulelines.tqdwg\nSVG rulelines.svg\n"
        "PNG rulelines.png\nSAVE again.tqdwg\nCLOSE\nOPEN again.tqdwg\nSVG again.svg\n"
        "PNG again.png\nCLOSE\n");
    const std::string svg = fileBytes(out / "rulelines.svg");
    ASSERT_FALSE(svg.empty()) << std::string(t.begin(), t.end());
    // Every line draws its signs (circles) and its dashes.
    EXPECT_GE(countOf(svg, "<circle") + countOf(svg, "<path"), 4 * 8);
    EXPECT_GT(std::filesystem::file_size(out / "rulelines.png"), 1000u);
    auto untitled = [](std::string text) {
        const auto from = text.find("<title>"), to = text.find("</title>");
        if (from != std::string::npos && to != std::string::npos) text.erase(from, to - from);
        return text;
    };
    EXPECT_EQ(untitled(fileBytes(out / "again.svg")), untitled(svg));
    EXPECT_EQ(fileBytes(out / "again.png"), fileBytes(out / "rulelines.png"));
    std::error_code ignored;
    for (const char* name : {"rulelines.svg", "rulelines.png"})
        std::filesystem::copy_file(out / name, std::filesystem::current_path() / name,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
}

}  // namespace
