// Trees, tooltips, image lists, progress bars, scroll bars and tabs: their
// state, their notifications, and indexes or handles out of range that
// change nothing.
#include <gtest/gtest.h>

#include "fontpixels.h"

#include "windowtesting.h"

namespace {

// Drives common controls under one parent window and checks both their state and what they tell
// that parent. Host records notifications and scroll messages, can veto a selection change, and
// supplies tooltip text on request. ControlsTest creates the host before each test and sends
// clicks through the injected mouse queue, so a test acts on a control and then reads the control
// and the host's records. The later hit tests use plain windows of their own and ask which window
// lies under a screen point.
class Host : public CWnd {
public:
    std::vector<UINT> codes;
    // Copies of the structures, because lParam points at the sender's data for the length of the
    // call.
    std::vector<NMTREEVIEW> tree;
    std::vector<std::pair<UINT, UINT>> scrolls;  // (message, code)
    // Vetoes both tree and tab selection changes while TRUE.
    BOOL stopSelChanging = FALSE;
    std::wstring tipText = L"Подсказка";
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // Recorded before any early return, so vetoed changes and text requests are counted too.
        codes.push_back(hdr->code);
        // lParam points to a different structure for each kind of notification; these codes are
        // the ones that carry an NMTREEVIEW, so the cast must stay behind this check.
        if (hdr->code == TVN_SELCHANGINGW || hdr->code == TVN_SELCHANGEDW ||
            hdr->code == TVN_ITEMEXPANDEDW || hdr->code == TVN_ITEMEXPANDINGW)
            tree.push_back(*reinterpret_cast<NMTREEVIEW*>(lParam));
        // The TRUE in pResult refuses the change; the TRUE returned says the notification was
        // handled and that this result counts.
        if (hdr->code == TVN_SELCHANGINGW && stopSelChanging) {
            *pResult = TRUE;
            return TRUE;
        }
        if (hdr->code == TTN_NEEDTEXTW) {
            // The field holds 80 characters with its terminator, so a tipText of 100 characters
            // arrives as 79.
            wc::copyToBuffer(reinterpret_cast<NMTTDISPINFOW*>(lParam)->szText, tipText.c_str());
            return TRUE;
        }
        if (hdr->code == TCN_SELCHANGING && stopSelChanging) {
            *pResult = TRUE;
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
    // Keeps the message beside the code, because the SB_ values are shared: SB_LINEDOWN and
    // SB_LINERIGHT are the same number.
    void OnHScroll(UINT code, UINT, CWnd*) { scrolls.emplace_back(WM_HSCROLL, code); }
    void OnVScroll(UINT code, UINT, CWnd*) { scrolls.emplace_back(WM_VSCROLL, code); }
    std::size_t count(UINT code) const { return std::count(codes.begin(), codes.end(), code); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Host, CWnd)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

class ControlsTest : public afxtest::WindowTest {
protected:
    Host host;
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"h", WS_POPUP | WS_VISIBLE, 50, 50,
                                  400, 300, nullptr, nullptr));
    }
    void TearDown() override {
        host.DestroyWindow();
        WindowTest::TearDown();
    }
    // Takes client coordinates and converts them, since the injected mouse works in screen
    // coordinates. Pumping before the return means the control has handled the press and release,
    // and the host has its notifications, when the caller checks.
    void clickClient(HWND h, int x, int y) {
        POINT p{x, y};
        ClientToScreen(h, &p);
        afx::injectMouse(WM_LBUTTONDOWN, p);
        afx::injectMouse(WM_LBUTTONUP, p);
        afx::pumpMessages();
    }
};

TEST_F(ControlsTest, TreeInsertsExpandsSelectsAndHitTests) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT,
                            CRect(0, 0, 200, 180), &host, 30));
    const HTREEITEM a = tree.InsertItem(L"Участок А");
    const HTREEITEM b = tree.InsertItem(L"Участок Б");
    const HTREEITEM a2 = tree.InsertItem(L"Пикет 2", a);
    // TVI_FIRST puts this item ahead of a2, although a2 was inserted earlier; the sibling checks
    // below depend on that order.
    const HTREEITEM a1 = tree.InsertItem(L"Пикет 1", a, TVI_FIRST);
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetChildItem(a), a1);
    EXPECT_EQ(tree.GetNextSiblingItem(a1), a2);
    EXPECT_EQ(tree.GetParentItem(a2), a);
    EXPECT_EQ(tree.GetNextVisibleItem(a), b);  // collapsed: children hidden
    RECT r;
    // An item under a collapsed parent occupies no row and therefore has no rectangle.
    EXPECT_FALSE(tree.GetItemRect(a1, &r, FALSE));
    ASSERT_TRUE(tree.Expand(a, TVE_EXPAND));
    EXPECT_EQ(host.count(TVN_ITEMEXPANDINGW), 1u);
    EXPECT_EQ(host.count(TVN_ITEMEXPANDEDW), 1u);
    EXPECT_EQ(tree.GetNextVisibleItem(a), a1);
    // TRUE asks for the rectangle of the label alone, which is what the left edge and width below
    // measure.
    ASSERT_TRUE(tree.GetItemRect(a2, &r, TRUE));
    // Third row; one indent for the root lines and one for the level.
    EXPECT_EQ(r.top, 2 * afx::kTreeItemHeight);
    EXPECT_EQ(r.left, 2 * afx::kTreeIndent);
    // "Пикет 2" in the font (1540 + 1331 + 1237 + 1260 + 1193 + 651 + 1303
    // units) and a margin of 4.
    EXPECT_EQ(r.right - r.left, afxtest::fontPixels(8515) + 4);
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(CPoint(r.left + 3, r.top + 3), &flags), a2);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    // Five pixels past the label still finds the item by its row, but the flag tells the two
    // places apart.
    EXPECT_EQ(tree.HitTest(CPoint(r.right + 5, r.top + 3), &flags), a2);
    EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
    // The visible rows are a, a1, a2 and b, numbered 0 to 3, so row 4 lies below the last item.
    EXPECT_EQ(tree.HitTest(CPoint(5, 4 * afx::kTreeItemHeight + 3), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);
    // A click on the button collapses.
    clickClient(tree, afx::kTreeIndent / 2, 5);
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), 0u);
    // Selection: a vetoed change leaves the caret; an allowed one notifies both.
    host.tree.clear();
    host.stopSelChanging = TRUE;
    // Nothing was selected before, so after the veto the selection is still empty.
    EXPECT_FALSE(tree.SelectItem(b));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    host.stopSelChanging = FALSE;
    ASSERT_TRUE(tree.SelectItem(a2));  // opens its parent to show it
    EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), TVIS_EXPANDED);
    // The records are the vetoed TVN_SELCHANGING for b, then TVN_SELCHANGINGW and TVN_SELCHANGEDW
    // for a2. Opening the parent adds none, although Host would have recorded the expand codes.
    ASSERT_EQ(host.tree.size(), 3u);
    EXPECT_EQ(host.tree.back().itemNew.hItem, a2);
    EXPECT_EQ(tree.GetItemState(a2, TVIS_SELECTED), TVIS_SELECTED);
    // Collapsing the parent takes the caret up.
    tree.Expand(a, TVE_COLLAPSE);
    EXPECT_EQ(tree.GetSelectedItem(), a);
    // Stale handles.
    ASSERT_TRUE(tree.DeleteItem(a));
    // Deleting a takes a1 and a2 with it: 4 items less 3 leaves b.
    EXPECT_EQ(tree.GetCount(), 1u);
    // The handles of deleted items must be refused by each call, including a1 and a2, which went
    // with their parent.
    EXPECT_FALSE(tree.SetItemText(a2, L"x"));
    EXPECT_FALSE(tree.SelectItem(a1));
    EXPECT_EQ(tree.InsertItem(L"x", a), nullptr);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

TEST_F(ControlsTest, TreeStateImagesAndChecks) {
    CTreeCtrl tree;
    ASSERT_TRUE(
        tree.Create(WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, CRect(0, 0, 200, 100), &host, 31));
    const HTREEITEM item = tree.InsertItem(L"Слой");
    tree.SetCheck(item, TRUE);
    EXPECT_TRUE(tree.GetCheck(item));
    // The check box is a state image kept in the item's state bits: image 1 is unchecked and image
    // 2 is checked.
    EXPECT_EQ(tree.GetItemState(item, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    UINT flags = 0;
    // This tree has neither buttons nor root lines, so the check box starts at the left edge and x
    // = 5 falls on it.
    EXPECT_EQ(tree.HitTest(CPoint(5, 5), &flags), item);
    EXPECT_EQ(flags, TVHT_ONITEMSTATEICON);
    clickClient(tree, 5, 5);
    EXPECT_FALSE(tree.GetCheck(item));
}

TEST_F(ControlsTest, ImageListAddsDrawsAndCounts) {
    CImageList images;
    ASSERT_TRUE(images.Create(4, 4, ILC_COLOR32 | ILC_MASK, 0, 4));
    // Bitmap pixels are 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so 0x00FF0000 is the red that
    // GetPixel later reports as RGB(255, 0, 0).
    std::vector<DWORD> pixels(12 * 4, 0x00FF0000);  // three 4x4 images side by side, red
    // Column 4 of the 12-pixel strip is the first column of image 1, so in each row that image has
    // one masked pixel followed by three red ones.
    for (int y = 0; y < 4; ++y)
        pixels[static_cast<std::size_t>(y * 12 + 4)] = 0x00FF00FF;  // magenta
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(12, 4, 1, 32, pixels.data()));
    // The strip is 12 pixels wide and is cut into 12 / 4 = 3 images; the value returned is the
    // index of the first one added.
    EXPECT_EQ(images.Add(&strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 3);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(8, 4, 1, 32, nullptr);
    mem.SelectObject(&target);
    // A blue ground makes pixels that were left alone distinguishable from drawn ones.
    mem.FillSolidRect(0, 0, 8, 4, RGB(0, 0, 255));
    // Drawn at x = 2, the masked column of image 1 lands on pixel 2 and its first red column on
    // pixel 3.
    ASSERT_TRUE(images.Draw(&mem, 1, CPoint(2, 0), ILD_TRANSPARENT));
    EXPECT_EQ(mem.GetPixel(2, 0), RGB(0, 0, 255));  // the mask colour shows what was under it
    EXPECT_EQ(mem.GetPixel(3, 0), RGB(255, 0, 0));
    // With three images the valid indexes are 0 to 2, so 3 is just past the end.
    EXPECT_FALSE(images.Draw(&mem, 3, CPoint(0, 0), ILD_NORMAL));
    EXPECT_FALSE(images.Draw(&mem, -1, CPoint(0, 0), ILD_NORMAL));
    EXPECT_FALSE(images.Remove(5));
    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(images.GetImageCount(), 2);
    CBitmap narrow;
    narrow.CreateBitmap(2, 2, 1, 32, nullptr);
    // A bitmap 2 pixels wide holds no whole image of width 4, so Add returns -1 and the count
    // stays as it was.
    EXPECT_EQ(images.Add(&narrow, CLR_NONE), -1);
    EXPECT_EQ(images.GetImageCount(), 2);
}

TEST_F(ControlsTest, ToolTipAsksForTextAfterTheDelayAndTracks) {
    CStatic label;
    ASSERT_TRUE(label.Create(L"Метка", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &host, 40));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host));
    ASSERT_TRUE(tip.AddTool(&label));
    EXPECT_FALSE(tip.AddTool(&label));  // one tool per window
    EXPECT_EQ(tip.GetToolCount(), 1);
    MSG move{label.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {0, 0}};
    // The tip sees the mouse through relayed messages; this move over the label starts the delay
    // but must not ask for text yet.
    tip.RelayEvent(&move);
    afx::pumpMessages();
    EXPECT_EQ(host.count(TTN_NEEDTEXTW), 0u);
    // Moves the test clock instead of waiting, after which pumping lets the elapsed delay take
    // effect.
    wc::Clock::advance(std::chrono::milliseconds(afx::kToolTipInitialDelay));
    afx::pumpMessages();
    EXPECT_EQ(host.count(TTN_NEEDTEXTW), 1u);
    EXPECT_EQ(host.count(TTN_SHOW), 1u);
    EXPECT_EQ(afx::toolTipShownText(tip), L"Подсказка");
    EXPECT_TRUE(tip.IsWindowVisible());
    tip.Pop();
    EXPECT_EQ(host.count(TTN_POP), 1u);
    // A long text is cut to the 80-character field.
    host.tipText = std::wstring(100, L'x');
    // Popup shows the tip without the delay and asks for the text again, which picks up the
    // changed tipText.
    tip.Popup();
    EXPECT_EQ(afx::toolTipShownText(tip), std::wstring(79, L'x'));
    tip.Pop();
    // Tracking tools show at once at their position.
    TOOLINFO track{};
    track.cbSize = sizeof track;
    // TTF_TRACK leaves showing and placing to the caller, and TTF_ABSOLUTE keeps the tip at
    // exactly the position given.
    track.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    track.hwnd = host.m_hWnd;
    // Without TTF_IDISHWND this is a number chosen by the caller; together with hwnd it identifies
    // the tool.
    track.uId = 7;
    track.lpszText = const_cast<LPWSTR>(L"Станция 1+20");
    ASSERT_TRUE(tip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&track)));
    tip.TrackPosition(300, 200);
    tip.TrackActivate(&track, TRUE);
    EXPECT_EQ(afx::toolTipShownText(tip), L"Станция 1+20");
    RECT r;
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    // Moving a tracking tip that is already shown takes effect at once, without activating it
    // again.
    tip.TrackPosition(320, 210);
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.left, 320);
    tip.TrackActivate(&track, FALSE);
    EXPECT_TRUE(afx::toolTipShownText(tip).empty());
    // Deleting a tool leaves the others.
    tip.DelTool(&label);
    // The label and the tracking tool were both registered, so one remains.
    EXPECT_EQ(tip.GetToolCount(), 1);
}

TEST_F(ControlsTest, ProgressScrollBarAndTabs) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 10), &host, 50));
    progress.SetRange32(10, 50);
    // SetPos returns the previous position. It is 10 and not 0 because setting the range had
    // already raised the position to the new low end.
    EXPECT_EQ(progress.SetPos(70), 10);
    EXPECT_EQ(progress.GetPos(), 50);  // clamped
    progress.SetStep(15);
    progress.SetPos(45);
    // 45 + 15 = 60 passes the high end by 10, and that excess is counted from the low end: 10 + 10
    // = 20.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 20);  // wrapped past the high end
    int low = 0, high = 0;
    progress.GetRange(low, high);
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 50);
    progress.SetRange32(60, 40);  // refused
    progress.GetRange(low, high);
    EXPECT_EQ(high, 50);

    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(200, 0, 216, 100), &host, 51));
    // In order after the mask: minimum 0, maximum 99, page 10, position 95. The highest position
    // that still shows a full page is 99 - 10 + 1 = 90, so 95 is pulled back to it.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 0};
    bar.SetScrollInfo(&si);
    EXPECT_EQ(bar.GetScrollPos(), 90);  // the last page starts at 90
    EXPECT_EQ(bar.GetScrollLimit(), 90);
    clickClient(bar, 8, 95);  // the down arrow
    // One click gives two messages, the action on the press and SB_ENDSCROLL on the release.
    ASSERT_EQ(host.scrolls.size(), 2u);
    EXPECT_EQ(host.scrolls[0], std::make_pair(WM_VSCROLL, SB_LINEDOWN));
    EXPECT_EQ(host.scrolls[1].second, SB_ENDSCROLL);
    clickClient(bar, 8, 20);  // the track above the thumb
    EXPECT_EQ(host.scrolls[2].second, SB_PAGEUP);
    // Disabled arrows scroll nothing; the track still pages.
    EXPECT_EQ(afx::scrollBarDisabledArrows(bar), ESB_ENABLE_BOTH);
    EXPECT_TRUE(bar.EnableScrollBar(ESB_DISABLE_BOTH));
    EXPECT_EQ(afx::scrollBarDisabledArrows(bar), ESB_DISABLE_BOTH);
    // Marks where the records stood, so that the loop checks just the clicks on the disabled
    // arrows.
    const std::size_t before = host.scrolls.size();
    clickClient(bar, 8, 95);
    clickClient(bar, 8, 2);
    for (std::size_t i = before; i < host.scrolls.size(); ++i)
        EXPECT_EQ(host.scrolls[i].second, SB_ENDSCROLL) << i;
    // Disables the up arrow alone. The down arrow must work again, and its code is the last but
    // one because SB_ENDSCROLL follows it.
    bar.EnableScrollBar(ESB_DISABLE_LTUP);
    clickClient(bar, 8, 95);
    EXPECT_EQ(host.scrolls[host.scrolls.size() - 2].second, SB_LINEDOWN);
    bar.EnableScrollBar(ESB_ENABLE_BOTH);
    EXPECT_EQ(afx::scrollBarDisabledArrows(bar), ESB_ENABLE_BOTH);

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 120, 300, 250), &host, 52));
    EXPECT_EQ(tabs.InsertItem(0, L"План"), 0);
    EXPECT_EQ(tabs.InsertItem(1, L"Профиль"), 1);
    // The first tab inserted becomes the current one without a call to SetCurSel.
    EXPECT_EQ(tabs.GetCurSel(), 0);
    RECT second;
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    // After "План" (1540 + 1309 + 1255 + 1339 units) and its margin of 12.
    EXPECT_EQ(second.left, 2 + afxtest::fontPixels(5443) + 12);
    clickClient(tabs, second.left + 3, 10);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // The count of one belongs to the click, so inserting the tabs and the initial selection sent
    // no such notification.
    EXPECT_EQ(host.count(TCN_SELCHANGING), 1u);
    EXPECT_EQ(host.count(TCN_SELCHANGE), 1u);
    host.stopSelChanging = TRUE;
    // x = 5 lies on the first tab. The host refuses the change, so the second tab stays current.
    clickClient(tabs, 5, 10);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(tabs.SetCurSel(4), -1);
    EXPECT_FALSE(tabs.DeleteItem(2));
    RECT page{0, 0, 300, 130};
    // FALSE turns a window rectangle into the page area below the tabs, so the top moves down by
    // the tab height and a gap of 2.
    tabs.AdjustRect(FALSE, &page);
    EXPECT_EQ(page.top, afx::kTabHeight + 2);
}

}  // namespace

namespace {

using StaticHitTest = afxtest::WindowTest;

TEST_F(StaticHitTest, AStaticWithoutNotifyLetsTheMouseThrough) {
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CStatic plain, notifying;
    ASSERT_TRUE(plain.Create(L"a", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &host, 1));
    ASSERT_TRUE(notifying.Create(L"b", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(70, 10, 120, 30),
                                 &host, 2));
    // p lies inside the plain static and q inside the one with SS_NOTIFY.
    POINT p{20, 20}, q{80, 20};
    host.ClientToScreen(&p);
    host.ClientToScreen(&q);
    EXPECT_EQ(WindowFromPoint(p), host.m_hWnd);
    EXPECT_EQ(WindowFromPoint(q), notifying.m_hWnd);
    // A window inside a plain static takes the mouse; the static around it does not.
    CStatic frame;
    ASSERT_TRUE(frame.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 40, 190, 90), &host, 3));
    CWnd inner;
    // The position is relative to frame, which starts at (10, 40) in the host, so inner covers x
    // 20 to 70 and y 50 to 80 there. The point (30, 60) is inside it, and (150, 60) lies in the
    // frame alone.
    ASSERT_TRUE(inner.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 30, frame.m_hWnd,
                               nullptr));
    POINT in{30, 60}, beside{150, 60};
    host.ClientToScreen(&in);
    host.ClientToScreen(&beside);
    EXPECT_EQ(WindowFromPoint(in), inner.m_hWnd);
    EXPECT_EQ(WindowFromPoint(beside), host.m_hWnd);
    host.DestroyWindow();
}

TEST_F(StaticHitTest, AGroupBoxLetsTheMouseThroughToTheControlsInIt) {
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    // The frame comes first, so it lies above the button made after it.
    CButton group, inside;
    ASSERT_TRUE(group.Create(L"Рамка", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(5, 5, 150, 90),
                             &host, 1));
    ASSERT_TRUE(inside.Create(L"Да", WS_CHILD | WS_VISIBLE, CRect(20, 30, 80, 50), &host, 2));
    // (40, 40) is inside both the group box and the button. (120, 70) is inside the box but right
    // of and below the button, so the hit falls through to the host.
    POINT onButton{40, 40}, onFrame{120, 70};
    host.ClientToScreen(&onButton);
    host.ClientToScreen(&onFrame);
    EXPECT_EQ(WindowFromPoint(onButton), inside.m_hWnd);
    EXPECT_EQ(WindowFromPoint(onFrame), host.m_hWnd);
    host.DestroyWindow();
}

}  // namespace
