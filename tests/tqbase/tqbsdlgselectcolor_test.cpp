// The colour dialog: the swatches of the three palettes, the logical buttons
// and bounds, the preview of typed text, clicks and double clicks, and OK's
// refusals.
#include "tqbase/tqbsdlgselectcolor.h"

#include <gtest/gtest.h>

#include <map>

#include "afx/afxmessagebox.h"
#include "afx/cdc.h"
#include "afx/cframewnd.h"
#include "headless/windowinput.h"

namespace {

// Opens the colour dialog over a frame window and works it through its edit field, swatches and
// buttons. Each test owns the dialog object, so it sets m_nColor and the two permissions before
// DoModal, acts in a script while the dialog is open, and reads the result from the same object
// afterwards. The preview follows the edit field: it holds the colour number, or -1 for text that
// is not an allowed colour, and OK refuses such text with a message and stays open.
struct ColorDialog : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* parent = nullptr;
    void SetUp() override {
        afx::clearShownMessageBoxes();
        parent = new CFrameWnd();
        ASSERT_TRUE(parent->Create(nullptr, L"Чертёж", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700)));
    }
    void TearDown() override { parent->DestroyWindow(); }
    // Replaces the whole text. The tests read the preview straight afterwards, so it has to be
    // updated by the text change itself and not by a later message.
    static void type(TqBsDlgSelectColor& d, const wchar_t* text) {
        d.m_ctrlEdit.SetWindowText(text);
    }
    static CRect placeOf(TqBsDlgSelectColor& d, CWnd* w) {
        CRect r;
        w->GetWindowRect(&r);
        d.ScreenToClient(&r);
        return r;
    }
};

// Collects the rectangles while the dialog exists and checks them after it has closed. Each index
// from 1 to 255 must appear exactly once, with the size and place that its palette gives it.
TEST_F(ColorDialog, EveryIndexHasOneSwatchInItsPalette) {
    TqBsDlgSelectColor d(parent);
    EXPECT_EQ(d.GetDialogName(), L"TqBase-TqBsDlgSelectColor");
    EXPECT_EQ(d.GetHelpTheme(), L"new_relief0903.htm");
    std::map<int, CRect> swatches;
    CRect full, standard, grey;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectColor), [&](afx::ModalRun& run) {
        for (HWND h = ::GetWindow(d.GetSafeHwnd(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            const int id = ::GetDlgCtrlID(h);
            // A swatch's control id is 10000 plus its colour number. The range reaches up to 10257
            // so that a stray swatch for 0, 256 or 257 would be gathered too and spoil the count
            // of 255.
            if (id < 10000 || id > 10257) continue;
            EXPECT_EQ(swatches.count(id - 10000), 0u) << id;
            swatches[id - 10000] = placeOf(d, CWnd::FromHandle(h));
        }
        full = placeOf(d, &d.m_ctrlFullGroup);
        standard = placeOf(d, &d.m_ctrlStandardGroup);
        grey = placeOf(d, &d.m_ctrlGreyGroup);
        run.end(IDCANCEL);
    });
    d.DoModal();
    ASSERT_EQ(swatches.size(), 255u);
    for (int n = 1; n <= 255; ++n) {
        ASSERT_EQ(swatches.count(n), 1u) << n;
        const CRect& r = swatches[n];
        // Numbers 10 to 249 are the small squares of the full palette; 1 to 9 and 250 to 255 are
        // the larger ones.
        const int side = (n >= 10 && n <= 249) ? 15 : 22;
        EXPECT_EQ(r.Width(), side) << n;
        EXPECT_EQ(r.Height(), side) << n;
    }
    // The upper block's first row starts with 18, the lower block's with 11.
    EXPECT_EQ(swatches[18].TopLeft(), CPoint(full.left + 7, full.top + 17));
    // The tens choose the column, so 28 lies one square of 15 to the right of 18; 16 lies one row
    // below it.
    EXPECT_EQ(swatches[28].TopLeft(), CPoint(full.left + 22, full.top + 17));
    EXPECT_EQ(swatches[16].TopLeft(), CPoint(full.left + 7, full.top + 32));
    EXPECT_EQ(swatches[11].TopLeft(), CPoint(full.left + 7, full.top + 17 + 81));
    // Tens of 24 give column 23 counted from zero, and the last digit 9 is the fifth row of the
    // lower block, 4 * 15 = 60 down.
    EXPECT_EQ(swatches[249].TopLeft(), CPoint(full.left + 7 + 15 * 23, full.top + 17 + 81 + 60));
    EXPECT_EQ(swatches[1].TopLeft(), CPoint(standard.left + 7, standard.top + 17));
    EXPECT_EQ(swatches[9].TopLeft(), CPoint(standard.left + 7 + 22 * 8, standard.top + 17));
    // The grey row starts at 250, so 255 is five squares of 22 along.
    EXPECT_EQ(swatches[255].TopLeft(), CPoint(grey.left + 7 + 22 * 5, grey.top + 17));
}

// Turning the logical colours off disables all three buttons and narrows the accepted numbers to 1
// to 255, as the message says.
TEST_F(ColorDialog, WithoutLogicalColoursTheButtonsAreOffAnd256IsRefused) {
    TqBsDlgSelectColor d(parent);
    d.m_nAllowLogical = 0;
    d.m_nColor = 5;
    bool stillOpen = false;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectColor), [&](afx::ModalRun& run) {
        for (int id : {TqBsDlgSelectColor::kByBlock, TqBsDlgSelectColor::kByLayer,
                       TqBsDlgSelectColor::kByEntity})
            EXPECT_FALSE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
        type(d, L"256");
        EXPECT_EQ(d.m_ctrlPreview.GetColor(), -1) << "a cross";
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        // Noted inside the script, because the window is gone once DoModal returns.
        stillOpen = d.IsWindowVisible();
        run.end(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(afx::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(afx::shownMessageBoxes()[0].text, L"Введите целое число от 1 до 255.");
}

// Only the entity colour is switched off here, so 257 is refused while 256 and 0 remain valid.
TEST_F(ColorDialog, WithoutByEntity257IsRefusedWhile256And0Pass) {
    struct Case {
        const wchar_t* text;
        int preview;
        INT_PTR answer;
    };
    for (const Case& c :
         {Case{L"257", -1, IDCANCEL}, Case{L"256", 256, IDOK}, Case{L"0", 0, IDOK}}) {
        // Emptied for each case, since the number of boxes is checked per case: none on success,
        // one on refusal.
        afx::clearShownMessageBoxes();
        TqBsDlgSelectColor d(parent);
        d.m_nAllowByEntity = 0;
        tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectColor), [&](afx::ModalRun& run) {
            EXPECT_FALSE(d.GetDlgItem(TqBsDlgSelectColor::kByEntity)->IsWindowEnabled());
            EXPECT_TRUE(d.GetDlgItem(TqBsDlgSelectColor::kByLayer)->IsWindowEnabled());
            type(d, c.text);
            EXPECT_EQ(d.m_ctrlPreview.GetColor(), c.preview) << c.text;
            tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
            // An accepted number has already closed the dialog; only a refused one still needs the
            // cancel.
            if (d.IsWindowVisible()) run.end(IDCANCEL);
        });
        EXPECT_EQ(d.DoModal(), c.answer) << c.text;
        if (c.answer == IDOK) EXPECT_EQ(d.m_nColor, c.preview);
        EXPECT_EQ(afx::shownMessageBoxes().size(), c.answer == IDOK ? 0u : 1u) << c.text;
    }
}

// The script never ends the run itself: the double click on swatch 131 has to do so with IDOK. The
// starting colour 1 differs from everything clicked, so the result can only come from the clicks.
TEST_F(ColorDialog, AClickWritesTheNumberAndADoubleClickCloses) {
    TqBsDlgSelectColor d(parent);
    d.m_nColor = 1;
    CString afterClick;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectColor), [&](afx::ModalRun&) {
        tqheadless::click(d.Swatch(42)->GetSafeHwnd());
        d.m_ctrlEdit.GetWindowText(afterClick);
        EXPECT_EQ(d.m_ctrlPreview.GetColor(), 42);
        tqheadless::click(d.GetDlgItem(TqBsDlgSelectColor::kByLayer)->GetSafeHwnd());
        EXPECT_EQ(d.m_ctrlPreview.GetColor(), 256);
        tqheadless::doubleClick(d.Swatch(131)->GetSafeHwnd());
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(afterClick, L"42");
    EXPECT_EQ(d.m_nColor, 131);
}

// Empty text is not a number at all, so the message asks for an integer and names no range, unlike
// the one for 256. The colour 7 set beforehand survives the refusal.
TEST_F(ColorDialog, AnEmptyEditShowsACrossAndOkAsksForAnInteger) {
    TqBsDlgSelectColor d(parent);
    d.m_nColor = 7;
    afx::DcLog painted;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectColor), [&](afx::ModalRun& run) {
        type(d, L"");
        EXPECT_EQ(d.m_ctrlPreview.GetColor(), -1);
        // The paint log is taken while the preview window still exists, and its line operations
        // are counted later.
        painted = afx::windowPaintLog(d.m_ctrlPreview.GetSafeHwnd());
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
        if (d.IsWindowVisible()) run.end(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    ASSERT_EQ(afx::shownMessageBoxes().size(), 1u);
    EXPECT_EQ(afx::shownMessageBoxes()[0].text, L"Введите целое число.");
    EXPECT_EQ(d.m_nColor, 7);
    int lines = 0;
    for (const afx::DcOp& op : painted) lines += op.kind == afx::DcOpKind::kLine;
    EXPECT_EQ(lines, 2) << "the two diagonals of the cross";
}

}  // namespace
