// The line weight dialog: the texts of weights, the entries with and without
// by layer and by block, selection and the labels, OK and double click, the
// sample lines and paging by four.
#include "tqbase/tqbsdlggetlineweight.h"

#include <gtest/gtest.h>

#include "afx/cframewnd.h"
#include "headless/windowinput.h"
#include "wincore/sysmetrics.h"

namespace {

// Weights are hundredths of a millimetre with two decimals: 5 must give 0.05, not 0.5, and 211
// gives 2.11. The three negative values are not widths and have names instead.
TEST(LineWeightText, WeightsSpellAsTheirMillimetres) {
    struct Case {
        int weight;
        const wchar_t* text;
    };
    for (const Case& c :
         {Case{25, L"0.25 мм"}, Case{5, L"0.05 мм"}, Case{211, L"2.11 мм"}, Case{0, L"0.00 мм"},
          Case{100, L"1.00 мм"}, Case{-3, L"Обычный"}, Case{-2, L"ПоБлоку"}, Case{-1, L"ПоСлою"}})
        EXPECT_EQ(tqbsLineWeightToString(c.weight), c.text) << c.weight;
}

// Gives each dialog a real parent frame and reads back what it shows.
struct LineWeightDialog : ::testing::Test {
    tqheadless::ScopedWindowSystem windows;
    CFrameWnd* parent = nullptr;
    void SetUp() override {
        parent = new CFrameWnd();
        ASSERT_TRUE(parent->Create(nullptr, L"Чертёж", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    }
    // The frame is made with new and not deleted here, because a CFrameWnd deletes itself once its
    // window is destroyed.
    void TearDown() override { parent->DestroyWindow(); }
    // Reads the weight stored with each entry, in list order, so the check does not depend on how
    // entries are drawn.
    static std::vector<int> values(TqBsDlgGetLineWeight& d) {
        std::vector<int> out;
        for (int i = 0; i < d.m_ctrlList.GetCount(); ++i)
            out.push_back(static_cast<int>(d.m_ctrlList.GetItemData(i)));
        return out;
    }
    static CString label(TqBsDlgGetLineWeight& d, int id) {
        CString text;
        d.GetDlgItemText(id, text);
        return text;
    }
};

TEST_F(LineWeightDialog, TwentySevenEntriesWithLogicalOnesAndTwentyFiveWithout) {
    for (int logical : {1, 0}) {
        TqBsDlgGetLineWeight d(parent);
        d.m_nShowLogical = logical;
        d.m_nWeight = 30;
        std::vector<int> got;
        // Neither an index nor the -1 of an empty selection, so the value shows whether the
        // handler ran.
        int selected = -2;
        tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight), [&](afx::ModalRun& run) {
            got = values(d);
            selected = d.m_ctrlList.GetCurSel();
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, L"Веса линий");
            run.end(IDCANCEL);
        });
        EXPECT_EQ(d.DoModal(), IDCANCEL);
        std::vector<int> expected{-3, 0,  5,  9,  13, 15,  18,  20,  25,  30,  35,  40, 50,
                                  53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
        // The two logical entries go in front and shift the rest: weight 30 is at index 9 without
        // them and at 11 with them.
        if (logical) expected.insert(expected.begin(), {-1, -2});
        EXPECT_EQ(got, expected);
        ASSERT_GE(selected, 0);
        EXPECT_EQ(expected[static_cast<std::size_t>(selected)], 30);
    }
}

TEST_F(LineWeightDialog, ByLayerWithoutLogicalSelectsNothingAndOkKeepsIt) {
    TqBsDlgGetLineWeight d(parent);
    d.m_nShowLogical = 0;
    // By layer is not among the entries when the logical ones are hidden, so nothing can be
    // selected. OK must then keep the weight as it was instead of reading one from a missing
    // selection.
    d.m_nWeight = -1;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight), [&](afx::ModalRun&) {
        EXPECT_EQ(d.m_ctrlList.GetCurSel(), -1);
        EXPECT_EQ(label(d, TqBsDlgGetLineWeight::kCurrentLabel), L"Текущий:\tПоСлою");
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_nWeight, -1);
}

TEST_F(LineWeightDialog, SelectingShowsTheNewTextAndADoubleClickCloses) {
    TqBsDlgGetLineWeight d(parent);
    d.m_nWeight = 25;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight), [&](afx::ModalRun&) {
        // The key press goes to the window with the focus, so the list needs it first.
        d.m_ctrlList.SetFocus();
        tqheadless::pressKey(VK_DOWN);  // 0.25 → 0.30
        EXPECT_EQ(label(d, TqBsDlgGetLineWeight::kNewLabel), L"Новый:\t\t0.30 мм");
        EXPECT_EQ(label(d, TqBsDlgGetLineWeight::kCurrentLabel), L"Текущий:\t0.25 мм");
        // Sends the dialog the notification a list box gives its parent on a double click. It must
        // end the dialog as OK does, taking the selected 30.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(TqBsDlgGetLineWeight::kListControl, LBN_DBLCLK),
                      reinterpret_cast<LPARAM>(d.m_ctrlList.GetSafeHwnd()));
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_nWeight, 30);
}

TEST_F(LineWeightDialog, SampleLinesFollowTheWeightAndPagingMovesFour) {
    struct Case {
        int weight, thickness;
    };
    // From 30 to 120 the thickness is a tenth of the weight, rounded down: 53 gives 5 and 106
    // gives 10. At the ends it differs: 25 and the default -3 give 1, and 211 gives 14, not 21.
    for (const Case& c : {Case{-3, 1}, Case{25, 1}, Case{30, 3}, Case{53, 5}, Case{106, 10},
                          Case{120, 12}, Case{211, 14}})
        EXPECT_EQ(TqBsCtlWeightList::SampleThickness(c.weight), c.thickness) << c.weight;
    TqBsDlgGetLineWeight d(parent);
    d.m_nWeight = 100;
    int before = -1, after = -1;
    bool whiteSelected = false, blackOther = false;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight), [&](afx::ModalRun& run) {
        // Starting from the top leaves room for a full page of four below.
        d.m_ctrlList.SetTopIndex(0);
        before = d.m_ctrlList.GetTopIndex();
        d.m_ctrlList.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        after = d.m_ctrlList.GetTopIndex();
        d.m_ctrlList.SetTopIndex(d.m_ctrlList.GetCurSel() - 1);  // the selection in view
        // Forces a paint at once, so that the log read next shows the list with the selection in
        // view.
        d.m_ctrlList.Invalidate();
        d.m_ctrlList.UpdateWindow();
        for (const afx::DcOp& op : afx::windowPaintLog(d.m_ctrlList.GetSafeHwnd())) {
            // Only solid fills whose left edge is at 1 are taken as sample lines; other drawing in
            // the log is passed over.
            if (op.kind != afx::DcOpKind::kFillSolidRect || op.rect.left != 1) continue;
            // Weight 100 is drawn 100 / 10 = 10 pixels thick, and white because it is selected.
            // The flags add up over the log, so the order of painting does not matter.
            whiteSelected = whiteSelected ||
                            (op.color == RGB(255, 255, 255) && op.rect.bottom - op.rect.top == 10);
            blackOther = blackOther || op.color == RGB(0, 0, 0);
        }
        run.end(IDCANCEL);
    });
    d.DoModal();
    EXPECT_EQ(after - before, 4);
    EXPECT_TRUE(whiteSelected) << "the selected 1.00 мм line is white and 10 pixels thick";
    EXPECT_TRUE(blackOther);
}

}  // namespace
