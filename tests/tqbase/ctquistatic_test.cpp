// The static control: gradient bands, backgrounds, flashing, links that
// notify or open only web and mail addresses, and chained setters.
#include "tqbase/ctquistatic.h"

#include <gtest/gtest.h>

#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "wincore/program.h"

namespace {

// Stands in for the owner of the static and records what it sends upwards. Both overrides return
// TRUE, which marks the message as handled, so no default processing follows. The lists keep
// arrival order, and a test can check both that something came and that nothing did.
class Parent : public CFrameWnd {
public:
    std::vector<NMHDR> notes;
    std::vector<UINT> commands;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
        // The header is copied because the pointer in lParam belongs to the sender and is only
        // good while the message is being handled; the tests read it later.
        notes.push_back(*reinterpret_cast<NMHDR*>(lParam));
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(HIWORD(wParam));
        return TRUE;
    }
};

// Each test gets a live static inside a visible frame, plus a list of the programs it tried to
// start. The window system is declared first on purpose: members are destroyed in reverse order,
// so it outlives the text control, which may still need it while being destroyed.
struct Statics : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    Parent* parent = nullptr;
    CTqUiStatic text;
    std::vector<wc::ProgramStart> starts;
    void SetUp() override {
        parent = new Parent();
        ASSERT_TRUE(
            parent->Create(nullptr, L"P", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 150)));
        // The rectangle makes the control 100 by 30 pixels, the same size that contents() draws
        // with. The ID 7 comes back as idFrom in the notification test.
        ASSERT_TRUE(
            text.Create(L"Текст", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), parent, 7));
        // Nothing is really launched: the request is stored and reported as successful. The lambda
        // holds the fixture's address, so it must not stay installed after the test.
        wc::setProgramStarter([this](const wc::ProgramStart& s) {
            starts.push_back(s);
            return true;
        });
    }
    void TearDown() override {
        // Removes the lambda before the fixture it points to goes away. The frame is not deleted
        // here because an MFC frame window deletes itself once its window is destroyed; parent
        // must not be used after this.
        wc::setProgramStarter({});
        parent->DestroyWindow();
    }
    // Filters a drawing log by kind and keeps the drawing order, on which indexes such as
    // bands[25] or texts[1] rely.
    static std::vector<afx::DcOp> ops(const afx::DcLog& log, afx::DcOpKind kind) {
        std::vector<afx::DcOp> out;
        for (const auto& op : log)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    // Draws into a new CDC on each call, so the log holds one drawing made with the settings of
    // that moment and nothing from earlier calls.
    afx::DcLog contents() {
        CDC dc;
        text.DrawContents(&dc, CRect(0, 0, 100, 30));
        return dc.log();
    }
};

TEST_F(Statics, AGradientOverFiftyPixelsUsesFiftyBands) {
    CDC dc;
    CRect r(0, 0, 50, 20);
    // 100 steps are asked for but only 50 pixels are there, so the count drops to 50 bands of one
    // pixel. The colours then grow by 4, 2 and 1 per band, whole numbers that leave no rounding:
    // band 25 has 25 * 4 = 100, 25 * 2 = 50 and 25 * 1 = 25.
    text.DrawGradientFill(&dc, &r, RGB(0, 0, 0), RGB(200, 100, 50), 100);
    const auto bands = ops(dc.log(), afx::DcOpKind::kRectangle);
    ASSERT_EQ(bands.size(), 50u);
    for (std::size_t i = 0; i < bands.size(); ++i)
        EXPECT_EQ(bands[i].rect.left, static_cast<LONG>(i));
    // Linear in 8.8 fixed point: band 25 is half-way.
    EXPECT_EQ(bands[25].state.brush.color, RGB(100, 50, 25));
    EXPECT_EQ(bands[0].state.brush.color, RGB(0, 0, 0));
}

TEST_F(Statics, FewerStepsThanPixelsWidenTheBandsAndTheLastReachesTheEdge) {
    CDC dc;
    CRect r(0, 0, 250, 20);
    text.DrawGradientFill(&dc, &r, RGB(0, 0, 0), RGB(255, 255, 255), 100);
    const auto bands = ops(dc.log(), afx::DcOpKind::kRectangle);
    ASSERT_EQ(bands.size(), 100u);
    // 250 pixels over 100 steps gives 2.5 pixels a band, so band 1 starts at 2 after truncation.
    // If the widths were cut to 2 as well, the last band would end at 200 and leave a bare strip;
    // hence the check on the right edge, which allows overshoot.
    EXPECT_EQ(bands[1].rect.left, 2);
    EXPECT_GE(bands.back().rect.right, 250);
}

TEST_F(Statics, GradientModeDrawsNoSolidBackground) {
    text.SetBkColor(RGB(255, 0, 0), RGB(0, 0, 255), CTqUiStatic::Gradient);
    auto log = contents();
    EXPECT_TRUE(ops(log, afx::DcOpKind::kFillRect).empty());
    EXPECT_TRUE(ops(log, afx::DcOpKind::kFillSolidRect).empty());
    // The drawing area is 100 pixels wide, which yields 100 bands. Both fill kinds are checked
    // above, since either could paint a solid background under them.
    EXPECT_EQ(ops(log, afx::DcOpKind::kRectangle).size(), 100u);
    // Giving one colour without a mode must also switch the gradient off, not just replace its
    // first colour.
    text.SetBkColor(RGB(255, 0, 0));
    log = contents();
    const auto fills = ops(log, afx::DcOpKind::kFillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].color, RGB(255, 0, 0));
    EXPECT_TRUE(ops(log, afx::DcOpKind::kRectangle).empty());
}

TEST_F(Statics, FlashingBlinksAndStoppingShowsTheText) {
    text.SetBkColor(RGB(0, 128, 0)).SetTextColor(RGB(255, 255, 0)).FlashText(TRUE);
    EXPECT_TRUE(text.IsTimerRunning());
    auto textColour = [this]() {
        // Asks for a fresh drawing at each call, so it sees the current blink phase. at(0) throws
        // if no text was drawn, where plain indexing would be undefined.
        return ops(contents(), afx::DcOpKind::kText).at(0).state.textColor;
    };
    EXPECT_EQ(textColour(), RGB(0, 128, 0)) << "hidden in the background colour";
    tqheadless::advanceClock(std::chrono::milliseconds(500));
    EXPECT_EQ(textColour(), RGB(255, 255, 0));
    tqheadless::advanceClock(std::chrono::milliseconds(500));
    EXPECT_EQ(textColour(), RGB(0, 128, 0));
    // Stopped on purpose in the hidden phase: at 0 ms the text is hidden, at 500 ms shown, at 1000
    // ms hidden again. Stopping must bring the text colour back rather than freeze the phase.
    text.FlashText(FALSE);
    EXPECT_FALSE(text.IsTimerRunning());
    EXPECT_EQ(textColour(), RGB(255, 255, 0));
    // An odd number of half-second phases. A timer still running would go hidden, shown, hidden
    // and be caught here, while 1000 ms would end on shown and hide the mistake.
    tqheadless::advanceClock(std::chrono::milliseconds(1500));
    EXPECT_EQ(textColour(), RGB(255, 255, 0));
}

TEST_F(Statics, ANotifyingLinkSendsTheCodeAndOpensNothing) {
    text.SetHyperlink(L"https://example.org");
    // The first flag makes the text a link, the second asks for a notification in place of opening
    // the address. SS_NOTIFY is needed in both cases, because a Windows static without it lets
    // mouse clicks pass through.
    text.SetLink(TRUE, TRUE);
    EXPECT_TRUE(text.GetStyle() & SS_NOTIFY);
    tqheadless::click(text.m_hWnd);
    ASSERT_EQ(parent->notes.size(), 1u);
    EXPECT_EQ(parent->notes[0].code, 0x8200u);
    EXPECT_EQ(parent->notes[0].idFrom, 7u);
    EXPECT_EQ(parent->notes[0].hwndFrom, text.m_hWnd);
    EXPECT_TRUE(starts.empty());
}

TEST_F(Statics, WithoutNotifyAndLinkNoClicksArrive) {
    // The address is set all the same, so the silence below comes from the two flags and not from
    // having nothing to open.
    text.SetHyperlink(L"https://example.org");
    text.SetLink(FALSE, FALSE);
    EXPECT_FALSE(text.GetStyle() & SS_NOTIFY);
    tqheadless::click(text.m_hWnd);
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(parent->notes.empty());
}

TEST_F(Statics, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const wchar_t* address;
        bool opened;
    };
    const Case cases[] = {{L"https://example.org", true},
                          {L"http://example.org/a b", true},
                          {L"mailto:a@example.org", true},
                          {L"C:\\x.exe", false},
                          {L"/bin/sh", false},
                          {L"file:///etc/passwd", false},
                          {L"javascript:alert(1)", false}};
    text.SetLink(TRUE, FALSE);
    for (const Case& c : cases) {
        // Emptied for each case, so that a start from an earlier address cannot count for this
        // one.
        starts.clear();
        // Apart enough not to make a double click.
        tqheadless::advanceClock(std::chrono::seconds(1));
        text.SetHyperlink(c.address);
        tqheadless::click(text.m_hWnd);
        if (c.opened) {
            ASSERT_EQ(starts.size(), 1u) << c.address;
            // The address with a space in it is the telling case: it must arrive whole as one
            // argument, not split into two.
            ASSERT_EQ(starts[0].arguments.size(), 1u) << "one argument, never a command line";
            EXPECT_EQ(starts[0].arguments[0], c.address);
        } else {
            EXPECT_TRUE(starts.empty()) << c.address;
            // A refusal is not silent: the control keeps the address it would not open, so the
            // caller can tell it from a click that never arrived.
            EXPECT_EQ(text.RefusedLink(), c.address);
        }
    }
}

TEST_F(Statics, FontSettersChainAndShapeTheFont) {
    CTqUiStatic& same = text.SetFontBold(TRUE)
                            .SetFontItalic(TRUE)
                            .SetFontUnderline(TRUE)
                            .SetFontName(L"A face name longer than thirty-one characters", 204)
                            .SetRotationAngle(90, TRUE);
    // Compares addresses, so a setter that returned a copy would fail here; later calls in the
    // chain would then change the copy and not the control.
    EXPECT_EQ(&same, &text);
    const LOGFONTW& lf = text.FontDescription();
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfCharSet, 204);
    // lfFaceName has room for 32 characters including the terminating zero, so a longer name is
    // cut to 31.
    EXPECT_EQ(std::wstring(lf.lfFaceName).size(), 31u);
    // LOGFONT counts angles in tenths of a degree: 90 * 10 = 900.
    EXPECT_EQ(lf.lfEscapement, 900);
    text.SetFontBold(FALSE);
    EXPECT_EQ(text.FontDescription().lfWeight, 400);
}

TEST_F(Statics, SunkenBorderAndTransparentStyles) {
    text.SetSunken(TRUE).SetBorder(TRUE).SetTransparent(TRUE);
    EXPECT_TRUE(text.GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_TRUE(text.GetStyle() & WS_BORDER);
    EXPECT_TRUE(text.GetExStyle() & WS_EX_TRANSPARENT);
    // A transparent static must let the parent show through, so even the plain background fill has
    // to be left out.
    EXPECT_TRUE(ops(contents(), afx::DcOpKind::kFillRect).empty()) << "no background";
    text.SetSunken(FALSE).SetBorder(FALSE).SetTransparent(FALSE);
    EXPECT_FALSE(text.GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_FALSE(text.GetStyle() & WS_BORDER);
}

TEST_F(Statics, RaisedTextDrawsTheHighlightCopyUpAndLeft) {
    text.SetFont3D(TRUE, CTqUiStatic::Raised).SetText3DHiliteColor(RGB(1, 2, 3));
    auto texts = ops(contents(), afx::DcOpKind::kText);
    // Two texts are drawn, the highlight copy second. Positions are compared with each other and
    // not with fixed numbers, so the test does not depend on how the text is aligned.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].state.textColor, RGB(1, 2, 3));
    EXPECT_EQ(texts[1].rect.left, texts[0].rect.left - 1);
    text.SetFont3D(TRUE, CTqUiStatic::Sunken);
    texts = ops(contents(), afx::DcOpKind::kText);
    EXPECT_EQ(texts[1].rect.left, texts[0].rect.left + 1);
}

}  // namespace
