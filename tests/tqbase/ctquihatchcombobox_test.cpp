// The hatch combo box: the header names of a folder's "zwcadiso.pat".
#include "tqbase/ctquihatchcombobox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "wincore/codepage.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named after the random seed and the fixture's address, so that
// pattern files of different tests do not mix.
struct HatchCombo : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* parent = nullptr;
    CTqUiHatchComboBox combo;
    fs::path folder;
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("hatchcombo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(folder);
        parent = new CFrameWnd();
        ASSERT_TRUE(parent->Create(nullptr, L"P", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
        // CBS_DROPDOWN gives the box an edit field, so it can show a name that its list lacks.
        ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN, CRect(0, 0, 150, 150), parent, 5));
    }
    void TearDown() override {
        parent->DestroyWindow();
        fs::remove_all(folder);
    }
    void write(const std::wstring& text) {
        // Binary mode keeps the line ends exactly as written, and the stream closes on return, so
        // Init reads a complete file.
        std::ofstream out(folder / "zwcadiso.pat", std::ios::binary);
        out << wc::toCp1251(text);
    }
    // The trailing slash is needed because Init puts the file name directly after this text.
    std::wstring prefix() const { return wc::fromUtf8(folder.string()) + L"/"; }
    std::vector<std::wstring> names() {
        std::vector<std::wstring> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString s;
            combo.GetLBText(i, s);
            out.push_back(s.str());
        }
        return out;
    }
};

TEST_F(HatchCombo, HeaderNamesRunToTheFirstCommaOrBlank) {
    // Only a star in the first column starts a header, so the indented one is skipped. "*BRICK
    // кирпич" ends at the blank and gives "BRICK", while a lone star still adds an empty name. The
    // names keep the order of the file.
    write(
        L";; комментарий\r\n*SOLID, Сплошная заливка\r\n*ANSI31,Штриховка 45°\r\n"
        L"45, 0,0, 0,.125\r\n *NOTAHEADER, с пробелом\r\n*BRICK кирпич\r\n*\r\n*КИРПИЧ\r\n");
    combo.Init(L"ANSI31", prefix().c_str());
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"SOLID", L"ANSI31", L"BRICK", L"", L"КИРПИЧ"}));
    CString shown;
    combo.GetWindowText(shown);
    EXPECT_EQ(shown, L"ANSI31");
}

TEST_F(HatchCombo, AMissingFileGivesAnEmptyListAndAnInitEmptiesTheOldOne) {
    write(L"*A\n*B\n");
    combo.Init(L"A", prefix().c_str());
    EXPECT_EQ(names().size(), 2u);
    fs::remove(folder / "zwcadiso.pat");
    // The file is gone, yet Init still clears the two old names and shows the requested one as
    // text.
    combo.Init(L"SOLID", prefix().c_str());
    EXPECT_TRUE(names().empty());
    CString shown;
    combo.GetWindowText(shown);
    EXPECT_EQ(shown, L"SOLID");
}

TEST_F(HatchCombo, TheFolderIsAPrefixWithoutASeparator) {
    // The file does exist inside the folder, so an empty list proves that Init looked elsewhere.
    write(L"*A\n");
    // Without the trailing separator the file named "<folder>zwcadiso.pat" is meant.
    combo.Init(L"", wc::fromUtf8(folder.string()).c_str());
    EXPECT_TRUE(names().empty());
}

}  // namespace
