// The colour buttons: values and their names, the logical switches, the
// colour dialogs behind a click and the owner's notification.
#include "tqbase/ctquicolorbutton.h"

#include <gtest/gtest.h>

#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "tqbase/ctquitruecolorbutton.h"
#include "tqbase/tqbsdlgselectcolor.h"

namespace {

// Records the colour notifications it is sent.
class Owner : public CFrameWnd {
public:
    // Pairs of wParam and lParam in order of arrival. The tests count them to prove that a choice
    // without a change stays silent.
    std::vector<std::pair<WPARAM, LPARAM>> sent;

protected:
    LRESULT OnColor(WPARAM w, LPARAM l) {
        sent.emplace_back(w, l);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Both kinds of button report to their parent with WM_USER + 100. Without this entry the message
// would go unhandled and sent would stay empty.
BEGIN_MESSAGE_MAP(Owner, CFrameWnd)
ON_MESSAGE(WM_USER + 100, &Owner::OnColor)
END_MESSAGE_MAP()

struct ColorButtons : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    Owner* owner = nullptr;
    CTqUiColorButton button;
    CTqUiTrueColorButton trueButton;
    // The owner needs its window before the buttons are created, since they are its children and
    // send their notifications to it.
    void SetUp() override {
        owner = new Owner();
        ASSERT_TRUE(owner->Create(nullptr, L"Диалог", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        owner->ShowWindow(SW_SHOW);
        ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 160, 34),
                                  owner, 11));
        ASSERT_TRUE(trueButton.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                      CRect(10, 50, 160, 74), owner, 12));
    }
    void TearDown() override { owner->DestroyWindow(); }
    CString trueText() {
        CString text;
        trueButton.GetWindowText(text);
        return text;
    }
};

TEST_F(ColorButtons, ValuesOutsideTheRangeAreByLayerAndLogicalSwitchesMoveThem) {
    button.SetColor(300);
    // 300 is outside the accepted range and becomes 256, which is by layer. 257 is still valid and
    // stands for by entity.
    EXPECT_EQ(button.GetColor(), 256);
    EXPECT_EQ(button.ColorText(), L"ПоСлою");
    button.SetColor(0);
    // Switching a logical colour off also moves a value that is no longer allowed: 0 becomes 1
    // here, and 257 becomes 256 below.
    button.EnableLogical(0);
    EXPECT_EQ(button.GetColor(), 1);
    EXPECT_EQ(button.ColorText(), L"Цвет 1");
    button.EnableLogical(1);
    button.SetColor(257);
    EXPECT_EQ(button.ColorText(), L"ПоПрим");
    button.EnableByEntity(0);
    EXPECT_EQ(button.GetColor(), 256);
}

TEST_F(ColorButtons, AClickRunsTheColourDialogAndTellsTheOwner) {
    button.SetColor(5);
    button.EnableByEntity(1);
    // The handler has to be set before the click, because the click runs the dialog and returns
    // after it has closed.
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectColor), [&](afx::ModalRun&) {
        // The button creates the dialog itself, so the test has no pointer to it and searches the
        // top-level windows for one of that class.
        auto* d = static_cast<TqBsDlgSelectColor*>(CWnd::FromHandlePermanent([] {
            for (HWND h : afx::topLevelWindows())
                if (dynamic_cast<TqBsDlgSelectColor*>(CWnd::FromHandlePermanent(h))) return h;
            return HWND(nullptr);
        }()));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_nColor, 5);
        EXPECT_TRUE(d->GetDlgItem(TqBsDlgSelectColor::kByEntity)->IsWindowEnabled());
        // A double click on a swatch both chooses the colour and closes the dialog.
        tqheadless::doubleClick(d->Swatch(77)->GetSafeHwnd());
    });
    tqheadless::click(button.GetSafeHwnd());
    EXPECT_EQ(button.GetColor(), 77);
    ASSERT_EQ(owner->sent.size(), 1u);
    // The colour button sends the new colour number in wParam. The true colour button sends its
    // own address there instead.
    EXPECT_EQ(owner->sent[0].first, 77u);
    // Cancel changes nothing and sends nothing.
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectColor),
                        [](afx::ModalRun& run) { run.end(IDCANCEL); });
    tqheadless::click(button.GetSafeHwnd());
    EXPECT_EQ(button.GetColor(), 77);
    EXPECT_EQ(owner->sent.size(), 1u);
}

TEST_F(ColorButtons, TrueColourIndexesTextsAndTheVariesValue) {
    trueButton.SetColorIndex(257);
    EXPECT_TRUE(trueButton.GetTrueColor().isByBlock());
    trueButton.SetColorIndex(-5);
    EXPECT_TRUE(trueButton.GetTrueColor().isByLayer());
    const ZCHAR* names[9] = {};
    ASSERT_TRUE(zccmGetLocalizedColorNames(names));
    // Sets a different colour first; otherwise the by-layer result below could be left over from
    // the index -5.
    trueButton.SetColorIndex(3);
    trueButton.SetColorString(names[8]);
    EXPECT_TRUE(trueButton.GetTrueColor().isByLayer());
    // The text for differing values is recognised in any case and is given back in capitals.
    trueButton.SetColorString(L"*var*");
    EXPECT_EQ(trueButton.IsVarValue(), 1);
    EXPECT_EQ(trueText(), L"*VAR*");
    EXPECT_EQ(trueButton.GetColorString(), L"*VAR*");
    trueButton.SetVarValue(0);
    // The name must be registered before it is set, because a name that cannot be resolved falls
    // back to by layer.
    zccmRegisterColorBookColor(L"Палитра", L"Охра", 200, 150, 60);
    trueButton.SetColorString(L"Палитра|Охра");
    const ZcCmColor book = trueButton.GetTrueColor();
    EXPECT_EQ(trueButton.GetColorString(), L"Палитра|Охра");
    // Feeding the button its own text must give an equal colour, so the string can be stored and
    // read back.
    trueButton.SetColorString(trueButton.GetColorString());
    EXPECT_TRUE(trueButton.GetTrueColor() == book);
    trueButton.SetColorString(L"нет такого");
    EXPECT_TRUE(trueButton.GetTrueColor().isByLayer());
    trueButton.SetColorIndex(0);
    // Forbidding the logical colours replaces the index 0 already set by 1, as the plain button
    // does.
    trueButton.SetAllowMetaColor(0);
    EXPECT_EQ(trueButton.GetColorIndex(), 1);
}

TEST_F(ColorButtons, TheSameTrueColourChosenAgainSendsNothing) {
    trueButton.SetColorIndex(30);
    // The three answers are used in order, one for each click. 30 equals the present colour and
    // sends nothing, the first 12,34,56 is a change and sends once, and its repetition sends
    // nothing: one message in all.
    for (const wchar_t* answer : {L"30", L"12,34,56", L"12,34,56"})
        afx::scriptModal(std::wstring(L"TrueColorDialog"), [answer](afx::ModalRun& run) {
            run.path = answer;
            run.end(IDOK);
        });
    for (int i = 0; i < 3; ++i) tqheadless::click(trueButton.GetSafeHwnd());
    ASSERT_EQ(owner->sent.size(), 1u);
    EXPECT_EQ(owner->sent[0].first, reinterpret_cast<WPARAM>(&trueButton));
    EXPECT_EQ(trueButton.GetTrueColor().red(), 12);
    EXPECT_EQ(trueText(), L"12,34,56");
}

}  // namespace
