// The bitmap button: its transparent-colour vote and grey images, the plain
// three-dimensional drawing and the places of image and text, hot tracking,
// auto-repeat on the settable clock, check boxes and radio groups from the
// keyboard, and the shared drawing data.
#include "tqbase/ctquibitmapbutton.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "afx/cframewnd.h"
#include "afx/wingdi.h"
#include "internal/tquibitmapbuttonglobals.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"
#include "wincore/sysmetrics.h"

namespace {

// Creates bitmap buttons in a shown frame, drives them with injected mouse, keys and clock, and
// checks them through their state, the commands the frame receives and the log of drawing
// operations. The fixture's make, paint and ops carry most tests: create a button, repaint it,
// then pick one kind of operation from the log in drawing order. Pixel constants here are 0xRRGGBB
// as a 32-bit bitmap stores them, whereas COLORREF has red in the low byte, so kRed corresponds to
// RGB(255, 0, 0) and the two forms must not be mixed.
constexpr DWORD kMagenta = 0xFF00FF, kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF,
                kGreen = 0x00FF00, kBlack = 0;

// A bitmap with the four corners given and the inside filled.
HBITMAP cornersBitmap(int w, int h, DWORD tl, DWORD tr, DWORD bl, DWORD br, DWORD inside) {
    // Pixels lie row by row, so (x, y) is at y * w + x. For 5 by 4 the corners are at 0, 4, 15 and
    // 19. Both sides must be at least 1, or the corner writes fall outside the vector.
    std::vector<DWORD> px(static_cast<std::size_t>(w * h), inside);
    px[0] = tl;
    px[static_cast<std::size_t>(w - 1)] = tr;
    px[static_cast<std::size_t>((h - 1) * w)] = bl;
    px[static_cast<std::size_t>(h * w - 1)] = br;
    return CreateBitmap(w, h, 1, 32, px.data());
}

// A 16 × 16 picture: magenta background, a red square in the middle.
HBITMAP iconBitmap() {
    // The square covers 4 to 11 in both directions. The tests rely on pixel (8, 8), index 136,
    // being red and on pixel 0 being magenta.
    std::vector<DWORD> px(256, kMagenta);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) px[static_cast<std::size_t>(y * 16 + x)] = kRed;
    return CreateBitmap(16, 16, 1, 32, px.data());
}

class Parent : public CFrameWnd {
public:
    std::vector<int> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // A control's notification carries its window in lParam, while menu and accelerator
        // commands have 0 there and are not recorded. The low word of wParam is the control id.
        if (lParam) commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

struct Buttons : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    Parent* parent = nullptr;
    void SetUp() override {
        parent = new Parent();
        ASSERT_TRUE(parent->Create(nullptr, L"P", WS_OVERLAPPEDWINDOW, CRect(0, 0, 560, 140)));
        parent->ShowWindow(SW_SHOW);
    }
    void TearDown() override { parent->DestroyWindow(); }
    void make(CTqUiBitmapButton& b, int id, DWORD style, CRect r = CRect(10, 10, 110, 40),
              const wchar_t* text = L"Text") {
        // The id given here is the one that comes back in the parent's commands list, so buttons
        // within a test need different ids.
        ASSERT_TRUE(b.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, r, parent,
                             static_cast<UINT>(id)));
    }
    static afx::DcLog paint(CWnd& w) {
        // RedrawWindow with its default flags paints before it returns, so the log read next
        // belongs to the button's present state. Without it the log could show an earlier state.
        w.RedrawWindow();
        return afx::windowPaintLog(w.GetSafeHwnd());
    }
    // Keeps the operations in the order they were drawn, which lets the tests treat the first
    // frame as the outer one.
    static std::vector<afx::DcOp> ops(const afx::DcLog& log, afx::DcOpKind kind) {
        std::vector<afx::DcOp> out;
        for (const auto& op : log)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
};

TEST_F(Buttons, TheTransparentColourIsTheCornersVote) {
    struct Case {
        DWORD tl, tr, bl, br;
        COLORREF expected;
    };
    // In the last row blue, red and white get 1, 1 and 2 votes, so white wins although it comes
    // last. In the third row white and blue have 2 each, and white wins because it is the top-left
    // corner.
    const Case cases[] = {
        {kMagenta, kMagenta, kWhite, kMagenta, RGB(255, 0, 255)},
        {kRed, kGreen, kBlue, kWhite, RGB(255, 0, 0)},       // all different: the top-left
        {kWhite, kBlue, kBlue, kWhite, RGB(255, 255, 255)},  // a tie: the earlier corner
        {kBlack, kGreen, kGreen, kGreen, RGB(0, 255, 0)},
        {kBlue, kRed, kWhite, kWhite, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // The 16 pixels that are not corners are black, so a vote over the whole bitmap would give
        // black in all the cases.
        const HBITMAP b = cornersBitmap(5, 4, c.tl, c.tr, c.bl, c.br, kBlack);
        EXPECT_EQ(CTqUiBitmapButton::GetTransColor(b), c.expected) << std::hex << c.tl;
        DeleteObject(b);
    }
}

TEST_F(Buttons, GreyIsTheWeightedLuminancePlusSeventeen) {
    struct Case {
        COLORREF colour, grey;
    };
    // Red shows the arithmetic: 255 * 30 = 7650, divided by 100 is 76, plus 17 is 93. From 238
    // upwards the sum reaches or passes 255 and stays there, so light colours turn white, while
    // black is lifted to 17.
    for (Case c :
         {Case{RGB(255, 255, 255), RGB(255, 255, 255)},
          Case{RGB(100, 100, 100), RGB(117, 117, 117)}, Case{RGB(0, 0, 0), RGB(17, 17, 17)},
          Case{RGB(255, 0, 0), RGB(93, 93, 93)},          // 7650 / 100 = 76
          Case{RGB(240, 240, 240), RGB(255, 255, 255)},   // above 238
          Case{RGB(238, 238, 238), RGB(255, 255, 255)}})  // 238 + 17 = 255
        EXPECT_EQ(CTqUiBitmapButton::GetGrayColor(c.colour, RGB(1, 2, 3)), c.grey) << c.colour;
    // A pixel equal to the second argument must come back untouched, or the image's background
    // would no longer match the transparent colour.
    EXPECT_EQ(CTqUiBitmapButton::GetGrayColor(RGB(1, 2, 3), RGB(1, 2, 3)), RGB(1, 2, 3))
        << "the transparent colour stays";
}

TEST_F(Buttons, ImagesFillTheirSlotsAndTheDisabledOneIsGrey) {
    CTqUiBitmapButton b;
    make(b, 101, BS_PUSHBUTTON);
    const HBITMAP normal = iconBitmap();
    // FALSE leaves the bitmap with the caller: the test reads it again below and deletes it
    // itself. The tests that pass TRUE keep no handle to delete.
    b.SetImage(normal, FALSE);
    EXPECT_EQ(b.ImageSize().cx, 16);
    EXPECT_NE(b.ImageSlot(0, 0).GetSafeHandle(), nullptr);
    EXPECT_EQ(b.ImageSlot(0, 1).GetSafeHandle(), nullptr) << "no hot image";
    // The second index of a slot picks the state: 0 is normal, 1 hot and 2 disabled. The disabled
    // image is made from the normal one, although the test supplied no such image.
    ASSERT_NE(b.ImageSlot(0, 2).GetSafeHandle(), nullptr);
    afx::Picture grey;
    ASSERT_TRUE(afx::imagePicture(b.ImageSlot(0, 2), 0, grey));
    // The mask drops the top byte, which in these pictures carries transparency. 0x5D is 93, the
    // grey that GetGrayColor gives for pure red.
    const DWORD middle = grey.pixels[8 * 16 + 8] & 0xFFFFFF;
    EXPECT_EQ(middle, 0x5D5D5Du) << "red greys to 93";
    EXPECT_EQ(grey.pixels[0] >> 24, 0xFFu) << "the magenta corner is transparent";
    afx::Picture original;
    ASSERT_TRUE(afx::bitmapPicture(normal, original));
    EXPECT_EQ(original.pixels[8 * 16 + 8], kRed) << "the bitmap passed in is unchanged";
    DeleteObject(normal);
    // The cast picks the overload that takes a string. A null string removes the image, after
    // which the size is 0 and the normal slot is empty.
    b.SetImage(static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(b.ImageSize().cx, 0);
    EXPECT_EQ(b.ImageSlot(0, 0).GetSafeHandle(), nullptr);
}

TEST_F(Buttons, TheImageStartsFivePixelsInAndLeftTextFiveMore) {
    CTqUiBitmapButton b;
    make(b, 102, BS_PUSHBUTTON, CRect(0, 0, 120, 30), L"Пикет");
    b.SetImage(iconBitmap(), TRUE);
    // A new button draws its image only.
    afx::DcLog log = paint(b);
    EXPECT_TRUE(ops(log, afx::DcOpKind::kText).empty());
    auto pictures = ops(log, afx::DcOpKind::kDrawState);
    ASSERT_EQ(pictures.size(), 1u);
    // (120 - 16) / 2 = 52; the margin of five pixels applies once text is drawn beside the image.
    EXPECT_EQ(pictures[0].rect.left, (120 - 16) / 2) << "alone, the image is centred";
    b.EnableImageOnly(false);
    struct Case {
        int align;
        LONG textLeft;
    };
    // For alignment 0 the text starts exactly at 5 + 16 + 5 = 26: margin, image, gap. For
    // alignment 2 the test checks just that the text does not run into the image, which ends at 5
    // + 16 = 21.
    for (Case c : {Case{2, 5 + 16}, Case{0, 5 + 16 + 5}}) {
        b.SetTextAlign(c.align);
        log = paint(b);
        pictures = ops(log, afx::DcOpKind::kDrawState);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].rect.left, 5);
        // The image is centred vertically, at (30 - 16) / 2 = 7.
        EXPECT_EQ(pictures[0].rect.top, (30 - 16) / 2);
        const auto texts = ops(log, afx::DcOpKind::kText);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, L"Пикет");
        EXPECT_GE(texts[0].rect.left, c.textLeft) << c.align;
        if (c.align == 0) {
            EXPECT_EQ(texts[0].rect.left, c.textLeft);
        }
    }
    // With neither image nor text only the background and the border.
    CTqUiBitmapButton empty;
    make(empty, 103, BS_PUSHBUTTON, CRect(0, 40, 50, 60), L"");
    log = paint(empty);
    EXPECT_TRUE(ops(log, afx::DcOpKind::kText).empty());
    EXPECT_TRUE(ops(log, afx::DcOpKind::kDrawState).empty());
    EXPECT_FALSE(ops(log, afx::DcOpKind::kDraw3dRect).empty());
}

TEST_F(Buttons, PlainFramesRaisedPressedAndFlat) {
    const BitmapButtonGlobals& g = bitmapButtonGlobals();
    CTqUiBitmapButton b;
    make(b, 104, BS_PUSHBUTTON);
    auto frames = ops(paint(b), afx::DcOpKind::kDraw3dRect);
    // A plain button draws two nested frames, the outer first. color is the top and left edge,
    // color2 the bottom and right.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].color, g.clrHighlight) << "raised: light top-left";
    EXPECT_EQ(frames[0].color2, g.clrDarkShadow);
    EXPECT_EQ(frames[1].color, g.clrLight);
    // Pushing swaps light and dark: the outer top-left edge goes from highlight to dark shadow and
    // the inner one from light to shadow, which makes the button look sunken.
    b.SetPush(1);
    frames = ops(paint(b), afx::DcOpKind::kDraw3dRect);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].color, g.clrDarkShadow) << "pressed: dark top-left";
    EXPECT_EQ(frames[1].color, g.clrShadow);
    CTqUiBitmapButton flat;
    make(flat, 105, BS_PUSHBUTTON, CRect(10, 50, 60, 80));
    flat.SetIsToolButton(1);
    EXPECT_TRUE(ops(paint(flat), afx::DcOpKind::kDraw3dRect).empty()) << "no frame until hot";
    tqheadless::moveMouseTo(flat.GetSafeHwnd());
    EXPECT_TRUE(flat.IsHighlighted());
    // While it has the capture the button also receives mouse moves outside its rectangle, and so
    // can notice that the mouse has left and drop the highlight.
    EXPECT_TRUE(flat.IsCaptured()) << "the hot button watches the mouse";
    frames = ops(paint(flat), afx::DcOpKind::kDraw3dRect);
    ASSERT_EQ(frames.size(), 1u) << "hot: one frame";
    // The middle of the frame lies well to the right of the button, which ends at x = 60.
    tqheadless::moveMouseTo(parent->GetSafeHwnd());
    EXPECT_FALSE(flat.IsHighlighted());
    EXPECT_FALSE(flat.IsCaptured());
}

TEST_F(Buttons, StatesAsAPicture) {
    CTqUiBitmapButton normal, hot, pressed, disabled;
    const wchar_t* names[] = {L"Обычная", L"Под мышью", L"Нажата", L"Недоступна"};
    CTqUiBitmapButton* all[] = {&normal, &hot, &pressed, &disabled};
    for (int i = 0; i < 4; ++i) {
        // Each button is 120 wide with a gap of 10, so the fourth spans 400 to 520 and still fits
        // the frame's width of 560.
        make(*all[i], 110 + i, BS_PUSHBUTTON, CRect(10 + i * 130, 10, 130 + i * 130, 42), names[i]);
        all[i]->SetImage(iconBitmap(), TRUE);
        all[i]->EnableImageOnly(false);
        all[i]->SetTextAlign(0);
    }
    hot.SetIsToolButton(1);
    // Just one button can be under the mouse, so the mouse must stay here until the picture is
    // written.
    tqheadless::moveMouseTo(hot.GetSafeHwnd());
    pressed.SetPush(1);
    disabled.EnableWindow(FALSE);
    // Pixel (8, 8) is the red middle of the icon, so 0x5D5D5D here shows that drawing picked the
    // disabled slot and not the normal one.
    auto pictures = ops(paint(disabled), afx::DcOpKind::kDrawState);
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_TRUE(pictures[0].picture);
    EXPECT_EQ(pictures[0].picture->pixels[8 * 16 + 8] & 0xFFFFFF, 0x5D5D5Du)
        << "a disabled button shows its grey image";
    std::string error;
    const auto file = std::filesystem::current_path() / "bitmap_button_states.png";
    // The picture goes to the current directory and stays there. The test checks that it could be
    // written and has more than 100 bytes, not what it shows.
    ASSERT_TRUE(tqheadless::writeWindowPng(parent->GetSafeHwnd(), file, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 100u);
}

TEST_F(Buttons, AutoRepeatSendsOneCommandPerIntervalWhileOverTheButton) {
    CTqUiBitmapButton b;
    make(b, 120, BS_PUSHBUTTON);
    b.SetAutorepeatMode(100);
    EXPECT_TRUE(b.IsAutorepeatCommandMode());
    const POINT inside = tqheadless::centreOf(b.GetSafeHwnd());
    POINT outside = inside;
    // The button is 30 high, so 200 pixels further down is outside it.
    outside.y += 200;
    afx::injectMouse(WM_LBUTTONDOWN, inside);
    // The press has to be delivered before the clock moves, since it is what starts the repeat.
    // The later moves and the release are pumped first for the same reason.
    tqheadless::pump();
    tqheadless::advanceClock(std::chrono::milliseconds(1000));
    // The clock is the test's own, so 1000 / 100 gives exactly 10 commands, whatever the speed of
    // the machine.
    EXPECT_EQ(parent->commands.size(), 10u) << "one per 100 ms";
    afx::injectMouse(WM_MOUSEMOVE, outside);
    tqheadless::pump();
    // Leaving the button with the mouse key still down lifts it without ending the repeat. The
    // commands pause, and they resume after the mouse returns: 300 / 100 adds 3 to the 10.
    EXPECT_FALSE(b.IsBPushed());
    tqheadless::advanceClock(std::chrono::milliseconds(500));
    EXPECT_EQ(parent->commands.size(), 10u) << "none while outside";
    afx::injectMouse(WM_MOUSEMOVE, inside);
    tqheadless::pump();
    tqheadless::advanceClock(std::chrono::milliseconds(300));
    EXPECT_EQ(parent->commands.size(), 13u);
    afx::injectMouse(WM_LBUTTONUP, inside);
    tqheadless::pump();
    // The release over the button sends the ordinary click command as well, hence 13 + 1.
    EXPECT_EQ(parent->commands.size(), 14u) << "and the click of the release";
    tqheadless::advanceClock(std::chrono::milliseconds(500));
    EXPECT_EQ(parent->commands.size(), 14u) << "the timer stops with the release";
    for (int id : parent->commands) EXPECT_EQ(id, 120);
}

TEST_F(Buttons, SpaceTogglesAnAutoCheckBoxAndEnterNotifies) {
    CTqUiBitmapButton box, plain;
    make(box, 130, BS_AUTOCHECKBOX | BS_LEFT);
    make(plain, 131, BS_CHECKBOX, CRect(10, 50, 110, 80));
    EXPECT_TRUE(box.IsCheckBox());
    EXPECT_TRUE(box.IsAutoCheck());
    // Creation replaces the button type in the window style by owner draw. IsCheckBox and
    // IsAutoCheck therefore have to answer from what the button remembers, not from the style.
    EXPECT_EQ(box.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    box.SetFocus();
    tqheadless::pressKey(VK_SPACE);
    EXPECT_EQ(box.GetCheck(), 1);
    EXPECT_EQ(parent->commands, std::vector<int>{130});
    tqheadless::pressKey(VK_SPACE);
    EXPECT_EQ(box.GetCheck(), 0);
    plain.SetFocus();
    parent->commands.clear();
    tqheadless::pressKey(VK_SPACE);
    EXPECT_EQ(plain.GetCheck(), 0) << "no toggling without the auto style";
    tqheadless::pressKey(VK_RETURN);
    EXPECT_EQ(parent->commands.back(), 131) << "Enter notifies the parent";
    // A click toggles the auto check box.
    tqheadless::click(box.GetSafeHwnd());
    // The two spaces above left the box unchecked, so a single click must give 1.
    EXPECT_EQ(box.GetCheck(), 1);
}

TEST_F(Buttons, ArrowsMoveTheRadioCheckAndSkipDisabledButtons) {
    CTqUiBitmapButton first, second, third;
    // WS_GROUP on the first button opens the radio group, and the following buttons without it
    // belong to the same group.
    make(first, 141, BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 10, 110, 30));
    make(second, 142, BS_AUTORADIOBUTTON, CRect(10, 40, 110, 60));
    make(third, 143, BS_AUTORADIOBUTTON, CRect(10, 70, 110, 90));
    EXPECT_EQ(first.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_RADIOBUTTON));
    first.SetCheck(1);
    second.EnableWindow(FALSE);
    first.SetFocus();
    // The button after the first is disabled, so the arrow passes over it to the third. Check and
    // focus move together, and the parent hears once, from the newly checked button.
    tqheadless::pressKey(VK_RIGHT);
    EXPECT_EQ(third.GetCheck(), 1);
    EXPECT_EQ(first.GetCheck(), 0) << "the group has one check";
    EXPECT_EQ(second.GetCheck(), 0);
    EXPECT_EQ(CWnd::GetFocus(), &third);
    EXPECT_EQ(parent->commands, std::vector<int>{143});
    // Going back from the third passes the disabled second again and ends at the first.
    tqheadless::pressKey(VK_UP);
    EXPECT_EQ(first.GetCheck(), 1);
    EXPECT_EQ(third.GetCheck(), 0);
}

TEST_F(Buttons, AutoLoadAndTooltip) {
    AFX_IMAGE_RESOURCE image;
    image.id = 2001;
    image.width = 8;
    image.height = 8;
    image.pixels.assign(64, kBlue);
    // The address of this variable serves as the module handle. It need not be a loaded module,
    // but registering, looking up and unregistering must use the same address.
    static char module;
    AfxRegisterBitmapResource(&module, image);
    // Images come from the current resource module.
    CAfxResourceScope resources(&module);
    CTqUiBitmapButton b;
    make(b, 150, BS_PUSHBUTTON, CRect(10, 10, 110, 40), L"#2001|Выбрать точку");
    // AutoLoad splits the caption at the bar: the number after # names the bitmap resource, and
    // the rest becomes both the caption and a tooltip. It needs the resource scope above to be in
    // force.
    b.AutoLoad();
    CString text;
    b.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Выбрать точку"));
    EXPECT_EQ(b.ImageSize().cx, 8);
    EXPECT_EQ(b.GetToolTipCtrl()->GetToolCount(), 1);
    AfxUnregisterWindowResources(&module);
}

TEST_F(Buttons, SharedDrawingDataIsBuiltWithTheModule) {
    const BitmapButtonGlobals& g = bitmapButtonGlobals();
    EXPECT_TRUE(g.built);
    EXPECT_EQ(g.clrFace, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(g.clrDarkShadow, GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(g.nScreenDepth, 32);
    EXPECT_EQ(g.hThemeLibrary, nullptr) << "no visual styles here";
    // Each channel is the mean of the two colours, rounded down: (200 + 255) / 2 = 227, (100 +
    // 255) / 2 = 177 and (0 + 255) / 2 = 127.
    EXPECT_EQ(lightBrushColor(RGB(200, 100, 0), RGB(255, 255, 255)), RGB(227, 177, 127));
    LOGBRUSH lb{};
    // The shared data is handed out as const while GetLogBrush is not a const method; the call
    // just reads the brush.
    ASSERT_TRUE(const_cast<CBrush&>(g.lightBrush).GetLogBrush(&lb));
    EXPECT_EQ(lb.lbColor, lightBrushColor(g.clrFace, g.clrHighlight));
    EXPECT_EQ(CTqUiBitmapButton::m_bWinXPTheme, 0);
    EXPECT_EQ(CTqUiBitmapButton::PixelAlpha(RGB(100, 0, 255), 1.5, 2.0, 0.5), RGB(150, 255, 128));
}

}  // namespace
