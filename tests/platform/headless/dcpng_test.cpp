// The replayer: a painted window as a PNG for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "afx/afxwin.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"

namespace {

// Reads four bytes, most significant first, as PNG stores its integers: 00 00 00 F0 gives 240. The
// cast keeps a byte of 0x80 or more from being sign-extended over the higher bits. The string must
// hold at least at + 4 bytes.
std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// For a WS_CHILD window the menu argument carries the control's id, hence the cast; x and y count
// from the parent's client area.
HWND control(HWND parent, LPCWSTR cls, LPCWSTR text, DWORD style, int x, int y, int w, int h,
             int id) {
    return CreateWindowExW(0, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

TEST(DcPngTest, DialogIsWrittenIntoTheBuildFolder) {
    tqheadless::ScopedWindowSystem windows;
    // A popup without border or caption: its client area is the full 240 by 140, the size expected
    // in the picture below.
    const HWND dlg = CreateWindowExW(0, L"#32770", L"Picture", WS_POPUP | WS_VISIBLE, 50, 50, 240,
                                     140, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dlg, nullptr);
    control(dlg, L"Static", L"Name:", SS_LEFT, 10, 12, 50, 16, 1);
    control(dlg, L"Edit", L"Alignment 1", 0, 64, 10, 160, 20, 2);
    control(dlg, L"Button", L"Keep the old profile name", BS_AUTOCHECKBOX, 10, 40, 150, 16, 3);
    control(dlg, L"Button", L"OK", BS_DEFPUSHBUTTON, 64, 100, 75, 23, IDOK);
    control(dlg, L"Button", L"Cancel", BS_PUSHBUTTON, 149, 100, 75, 23, IDCANCEL);
    std::string error;
    const std::filesystem::path file = std::filesystem::current_path() / "dialog_controls.png";
    ASSERT_TRUE(tqheadless::writeWindowPng(dlg, file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string png = bytes.str();
    // The 8 byte signature and the 25 byte IHDR chunk make 33; width and height stand at 16 and 20
    // within them.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(bigEndian(png, 16), 240u);  // the client area's size
    EXPECT_EQ(bigEndian(png, 20), 140u);
}

TEST(DcPngTest, ZeroSizeWindowIsAnEmptyPicture) {
    tqheadless::ScopedWindowSystem windows;
    const HWND w = CreateWindowExW(0, L"#32770", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   nullptr, nullptr);
    // Filled beforehand, so the check below proves that a successful call clears it.
    std::string error = "stale";
    EXPECT_TRUE(tqheadless::renderWindowPng(w, error).empty());
    EXPECT_TRUE(error.empty());
    // The handle is now invalid. The result is empty again, so only the error text tells a failure
    // from a picture of no size.
    DestroyWindow(w);
    EXPECT_TRUE(tqheadless::renderWindowPng(w, error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(DcPngTest, TooLargePictureIsRefused) {
    std::string error;
    // The width alone is out of bounds here: the picture would have just a million pixels and no
    // operations to draw.
    EXPECT_TRUE(tqheadless::renderDcPng({}, 100000, 10, error).empty());
    EXPECT_FALSE(error.empty());
}

}  // namespace
