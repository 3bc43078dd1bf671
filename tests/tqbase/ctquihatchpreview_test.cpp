// The hatch preview: which file a path names, the pattern named like the
// file, statuses that keep the old picture, the host's hatch of the 5 × 5
// square from the temporary pattern file, and painting.
#include "tqbase/ctquihatchpreview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "afx/cdc.h"
#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

namespace fs = std::filesystem;

struct HatchPreview : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* parent = nullptr;
    CTqUiHatchPreview preview;
    fs::path folder;
    std::vector<std::wstring> savedFolders;
    std::wstring savedRoot;

    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("hatchpreview-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "support");
        fs::create_directories(folder / "root" / "Support");
        auto* services = zcdbHostApplicationServices();
        savedFolders = services->supportFolders();
        const ZCHAR* root = nullptr;
        services->getRoamableRootFolder(root);
        savedRoot = root;
        services->setSupportFolders({wide(folder / "support")});
        services->setRoamableRootFolder(wide(folder / "root") + L"/");
        parent = new CFrameWnd();
        ASSERT_TRUE(parent->Create(nullptr, L"P", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300)));
        ASSERT_TRUE(preview.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), parent, 7));
    }
    void TearDown() override {
        parent->DestroyWindow();
        zcdbHostApplicationServices()->setSupportFolders(savedFolders);
        zcdbHostApplicationServices()->setRoamableRootFolder(savedRoot);
        fs::remove_all(folder);
    }
    static std::wstring wide(const fs::path& p) { return wc::fromUtf8(p.string()); }
    void write(const fs::path& file, const std::wstring& text) {
        std::ofstream(file, std::ios::binary) << wc::toCp1251(text);
    }
    int lines() const {
        ZcGePoint2dArray s, e;
        if (!preview.GetHatch()) return -1;
        preview.GetHatch()->getHatchLineData(s, e);
        return s.length();
    }
    // What the temporary folder holds after the preview is done with it.
    std::vector<std::string> leftOver() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "root" / "Support"))
            names.push_back(entry.path().filename().string());
        return names;
    }
    afx::DcLog paint() {
        preview.Invalidate();
        preview.UpdateWindow();
        return afx::windowPaintLog(preview.GetSafeHwnd());
    }
};

TEST_F(HatchPreview, AFullPathReadsThatFileAndShowsThePatternNamedLikeIt) {
    write(folder / "rows.pat", L"*OTHER\r\n90,0,0,0,1\r\n*ROWS, строки\r\n0,0,0,0,1\r\n");
    ASSERT_EQ(preview.SetHatch(wide(folder / "rows.pat").c_str(), 0), Zcad::eOk);
    EXPECT_EQ(preview.GetHatchName(), L"rows");
    ASSERT_NE(preview.GetHatch(), nullptr);
    // Rows at heights 0 .. 4 of the square (the top edge is outside).
    EXPECT_EQ(lines(), 5);
    EXPECT_TRUE(leftOver().empty());
}

TEST_F(HatchPreview, AFolderAndANameReadTheFolderFileAndABareNameTheHostsFile) {
    write(folder / "zwcadiso.pat", L"*КИРПИЧ ,кладка\r\n0,0,0,0,1 ; строки\r\n");
    write(folder / "support" / "zwcadiso.pat", L"*КИРПИЧ\r\n0,0,0,0,1\r\n90,0,0,0,1\r\n");
    ASSERT_EQ(preview.SetHatch((wide(folder) + L"/кирпич").c_str(), 0), Zcad::eOk);
    EXPECT_EQ(preview.GetHatchName(), L"кирпич");
    EXPECT_EQ(lines(), 5);
    ASSERT_EQ(preview.SetHatch(L"КИРПИЧ", 0), Zcad::eOk);
    EXPECT_EQ(lines(), 10);  // rows and columns of the host's file
}

TEST_F(HatchPreview, FailedReadingKeepsWhatWasShown) {
    write(folder / "zwcadiso.pat", L"*GOOD\r\n0,0,0,0,1\r\n*FOUR\r\n0,0,0,1\r\n");
    const std::wstring prefix = wide(folder) + L"/";
    ASSERT_EQ(preview.SetHatch((prefix + L"GOOD").c_str(), 30), Zcad::eOk);
    const ZcDbHatch* shown = preview.GetHatch();
    struct Case {
        std::wstring path;
        int status;
    };
    const Case cases[] = {
        {prefix + L"FOUR", 3},
        {prefix + L"missing/GOOD", 76},
        {prefix + L"absent.pat", 76},
        {prefix + L"GOOD", 72},
    };
    for (const Case& c : cases) {
        if (c.status == 72) {
            // A pattern file that exists but cannot be read: a folder in its place.
            fs::rename(folder / "zwcadiso.pat", folder / "keep.pat");
            fs::create_directories(folder / "zwcadiso.pat");
        }
        EXPECT_EQ(static_cast<int>(preview.SetHatch(c.path.c_str(), 0)), c.status)
            << wc::toUtf8(c.path);
        EXPECT_EQ(preview.GetHatchName(), L"GOOD");
        EXPECT_DOUBLE_EQ(preview.GetHatchAngle(), 30.0 / 180.0 * 3.14159265358979323846);
        EXPECT_EQ(preview.GetHatch(), shown);
    }
    EXPECT_TRUE(leftOver().empty());
}

TEST_F(HatchPreview, LengthsAreRescaledByTheLargestAndZerosStay) {
    // Offset 6.35 becomes 1 (five rows); 3.175 becomes 0.5 (ten columns).
    write(folder / "zwcadiso.pat",
          L"*BIG\r\n0,0,0,0,6.35\r\n90,0,0,0,3.175\r\n*ZERO\r\n0,0,0,0,0\r\n");
    const std::wstring prefix = wide(folder) + L"/";
    ASSERT_EQ(preview.SetHatch((prefix + L"BIG").c_str(), 0), Zcad::eOk);
    EXPECT_EQ(lines(), 15);
    // A line of zeros is one line through the origin: the bottom edge.
    ASSERT_EQ(preview.SetHatch((prefix + L"ZERO").c_str(), 0), Zcad::eOk);
    EXPECT_EQ(lines(), 1);
}

TEST_F(HatchPreview, PreviewsNeverShareATemporaryFileAndLeaveNone) {
    write(folder / "zwcadiso.pat", L"*ROWS\r\n0,0,0,0,1\r\n");
    const std::wstring path = wide(folder) + L"/ROWS";
    // A file left by someone else under the next name is neither read nor
    // overwritten: the counter moves past it.
    const unsigned next = CTqUiHatchPreview::TemporaryCounter() + 1;
    const fs::path foreign = folder / "root" / "Support" / ("temp" + std::to_string(next) + ".pat");
    write(foreign, L"*temp" + std::to_wstring(next) + L"\r\n90,0,0,0,0.01\r\n");
    ASSERT_EQ(preview.SetHatch(path.c_str(), 0), Zcad::eOk);
    const unsigned first = CTqUiHatchPreview::TemporaryCounter();
    EXPECT_GT(first, next);
    EXPECT_EQ(lines(), 5);
    CTqUiHatchPreview other;
    ASSERT_EQ(other.SetHatch(path.c_str(), 0), Zcad::eOk);
    EXPECT_NE(CTqUiHatchPreview::TemporaryCounter(), first);
    EXPECT_EQ(leftOver(), std::vector<std::string>{foreign.filename().string()});
    fs::remove(foreign);
}

TEST_F(HatchPreview, WhenTheHostsStepsFailNothingIsShownAndNoFileRemains) {
    write(folder / "zwcadiso.pat", L"*ROWS\r\n0,0,0,0,1\r\n");
    // A support folder searched before the user's one holds a broken file
    // under the next temporary name: the host refuses it.
    const unsigned next = CTqUiHatchPreview::TemporaryCounter() + 1;
    write(folder / "support" / ("temp" + std::to_string(next) + ".pat"),
          L"*temp" + std::to_wstring(next) + L"\r\n0,0,0,1\r\n");
    EXPECT_NE(preview.SetHatch((wide(folder) + L"/ROWS").c_str(), 0), Zcad::eOk);
    EXPECT_EQ(preview.GetHatchName(), L"ROWS");
    EXPECT_EQ(lines(), 0);
    EXPECT_TRUE(leftOver().empty());
}

TEST_F(HatchPreview, SolidInAnyCasePaintsBlackOnceTheFileWasRead) {
    write(folder / "zwcadiso.pat", L"*ROWS\r\n0,0,0,0,1\r\n");
    const std::wstring prefix = wide(folder) + L"/";
    auto blackFill = [](const afx::DcLog& log) {
        for (const afx::DcOp& op : log)
            if (op.kind == afx::DcOpKind::kFillSolidRect && op.color == RGB(0, 0, 0) &&
                op.rect.right - op.rect.left == 100 && op.rect.bottom - op.rect.top == 100)
                return true;
        return false;
    };
    // The pattern file cannot be read: nothing changes.
    EXPECT_EQ(static_cast<int>(preview.SetHatch((prefix + L"none/sOlId").c_str(), 0)), 76);
    EXPECT_FALSE(blackFill(paint()));
    // Read, though the file does not define it: black.
    ASSERT_EQ(preview.SetHatch((prefix + L"sOlId").c_str(), 0), Zcad::eOk);
    EXPECT_TRUE(blackFill(paint()));
}

TEST_F(HatchPreview, LinesMapToPixelsOfTheControl) {
    write(folder / "zwcadiso.pat", L"*ROWS\r\n0,0,0,0,1\r\n*DOTS\r\n0,0,0,0,1,0,-1\r\n");
    const std::wstring prefix = wide(folder) + L"/";
    ASSERT_EQ(preview.SetHatch((prefix + L"ROWS").c_str(), 0), Zcad::eOk);
    const afx::DcLog log = paint();
    std::vector<int> rows;
    for (const afx::DcOp& op : log)
        if (op.kind == afx::DcOpKind::kLine && op.points.size() == 2 &&
            op.points[0].y == op.points[1].y && op.points[0].x == 0 && op.points[1].x == 100)
            rows.push_back(op.points[0].y);
    // y = 0, 1, 2, 3, 4 of the square at h − trunc(h·y/5 + 0.5) on 100 pixels;
    // the frame adds its top line at 0.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{0, 20, 40, 60, 80, 100}));
    ASSERT_EQ(preview.SetHatch((prefix + L"DOTS").c_str(), 0), Zcad::eOk);
    int pixels = 0;
    for (const afx::DcOp& op : paint()) pixels += op.kind == afx::DcOpKind::kSetPixel;
    EXPECT_EQ(pixels, 5 * 6);  // a dot every unit along five rows: x = 0 .. 5
}

}  // namespace
