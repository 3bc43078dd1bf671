// A dialog of the standard controls driven by a modal script: a combo box, a
// report list with its header, a tree, a tooltip, a progress bar, an
// owner-drawn button and a context menu. The notifications arrive with their
// payloads, and the dialog is written to a PNG in the build folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "afx/afxwin.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"

namespace {

// Only the address matters: it serves as a module handle that no other module can share.
char gModule;
HINSTANCE module() {
    return &gModule;
}

constexpr UINT IDD_CONTROLS = 700;
constexpr int IDC_COMBO = 701;
constexpr int IDC_LIST = 702;
constexpr int IDC_TREE = 703;
constexpr int IDC_PROGRESS = 704;
constexpr int IDC_SWATCH = 705;
constexpr UINT ID_MENU_COPY = 710;
constexpr UINT ID_MENU_DRAWN = 711;

AFX_DIALOG_TEMPLATE controlsTemplate() {
    AFX_DIALOG_TEMPLATE t;
    t.id = IDD_CONTROLS;
    t.caption = L"Элементы";
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 300;
    t.cy = 190;
    // The progress bar goes without these flags, as it takes no keyboard focus.
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    // Each row ends with x, y, width and height in dialog units. The combo's height of 80 includes
    // its dropped list, so it may reach over the list view that starts at y = 26.
    t.items = {
        {L"ComboBox", L"", IDC_COMBO, tab | CBS_DROPDOWNLIST, 0, 7, 7, 120, 80},
        {L"SysListView32", L"", IDC_LIST, tab | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 7,
         26, 170, 90},
        {L"SysTreeView32", L"", IDC_TREE,
         tab | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 0, 185, 7, 108,
         109},
        {L"msctls_progress32", L"", IDC_PROGRESS, WS_VISIBLE, 0, 7, 124, 286, 10},
        {L"Button", L"Цвет", IDC_SWATCH, tab | BS_OWNERDRAW, 0, 7, 142, 60, 14},
        {L"Button", L"OK", IDOK, tab | BS_DEFPUSHBUTTON, 0, 243, 169, 50, 14},
    };
    return t;
}

// The owner-drawn button: a colour patch and its name.
class SwatchButton : public CButton {
public:
    // Reached through the dialog: CDialog::OnDrawItem passes the parent's draw message on to the
    // attached button object. The fill comes first because it would cover the frame and the text.
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, RGB(40, 120, 200));
        dc->Draw3dRect(&dis->rcItem, RGB(255, 255, 255), RGB(0, 0, 0));
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(255, 255, 255));
        // DrawText takes a rectangle it may change, so it gets a copy.
        RECT text = dis->rcItem;
        dc->DrawText(L"Синий", -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
};

// The handlers only record what arrives; the modal script in the test injects input and then reads
// these public records. The runtime class declared here is also what the script is registered
// under.
class CControlsDialog : public CDialog {
    DECLARE_DYNAMIC(CControlsDialog)
public:
    CControlsDialog() : CDialog(IDD_CONTROLS) {}
    CComboBox m_combo;
    CListCtrl m_list;
    CTreeCtrl m_tree;
    CProgressCtrl m_progress;
    SwatchButton m_swatch;
    CToolTipCtrl m_tip;
    HTREEITEM m_roads = nullptr;
    HTREEITEM m_road2 = nullptr;

    // What arrived.
    std::vector<int> selEndOk;  // the combo's selection at each CBN_SELENDOK
    // Stored by value, because a notification's structure is valid only while its handler runs.
    std::vector<NMLISTVIEW> itemChanged;
    std::vector<NMTREEVIEW> treeSelChanged;
    std::vector<NMHEADER> endTrack;
    std::vector<DWORD> treeStages;
    std::vector<UINT_PTR> needText;
    UINT menuAnswer = 0;
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> menuDrawn;

protected:
    // Ties the member objects to the windows made from the template. For m_swatch this is what
    // makes its own DrawItem run.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_COMBO, m_combo);
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_Control(pDX, IDC_TREE, m_tree);
        DDX_Control(pDX, IDC_PROGRESS, m_progress);
        DDX_Control(pDX, IDC_SWATCH, m_swatch);
    }
    BOOL OnInitDialog() override {
        // Goes first: the base call runs DoDataExchange, and until then the control members have
        // no windows to fill.
        CDialog::OnInitDialog();
        for (LPCWSTR s : {L"Ось", L"Профиль", L"Поперечник"}) m_combo.AddString(s);
        m_combo.SetCurSel(0);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        m_list.InsertColumn(0, L"Пикет", LVCFMT_LEFT, 80);
        m_list.InsertColumn(1, L"Отметка", LVCFMT_RIGHT, 80);
        m_list.InsertColumn(2, L"Примечание", LVCFMT_LEFT, 100);
        const wchar_t* stations[] = {L"ПК3+00", L"ПК1+00", L"ПК2+50"};
        const wchar_t* levels[] = {L"152.30", L"150.10", L"151.75"};
        for (int i = 0; i < 3; ++i) {
            m_list.InsertItem(i, stations[i]);
            m_list.SetItemText(i, 1, levels[i]);
            m_list.SetItemText(i, 2, L"съезд в карьер у деревни");
            // The data repeats the station as a number (300, 100, 250), so the rows start out of
            // order and the sort has something to do.
            m_list.SetItemData(i, static_cast<DWORD_PTR>(i == 0 ? 300 : i == 1 ? 100 : 250));
        }
        m_roads = m_tree.InsertItem(L"Дороги");
        m_tree.InsertItem(L"Дорога 1", m_roads);
        m_road2 = m_tree.InsertItem(L"Дорога 2", m_roads);
        m_tree.InsertItem(L"Рельеф");
        // Expanded after its children exist, as an item without children cannot open. The script
        // later clicks one of those children.
        m_tree.Expand(m_roads, TVE_EXPAND);
        m_progress.SetRange32(0, 200);
        // 150 out of 200 draws the bar three quarters full.
        m_progress.SetPos(150);
        m_tip.Create(this);
        m_tip.AddTool(&m_swatch);
        // In milliseconds. The script moves its clock by 400 to get past it.
        m_tip.SetDelayTime(300);
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        // The tooltip learns of mouse moves only through relayed messages. The check covers
        // messages that come before it is created.
        if (m_tip.m_hWnd) m_tip.RelayEvent(pMsg);
        return CDialog::PreTranslateMessage(pMsg);
    }
    // The new choice is expected to be in place already when this notification arrives.
    void OnSelEndOk() { selEndOk.push_back(m_combo.GetCurSel()); }
    void OnItemChanged(NMHDR* hdr, LRESULT*) {
        itemChanged.push_back(*reinterpret_cast<NMLISTVIEW*>(hdr));
    }
    void OnTreeSelChanged(NMHDR* hdr, LRESULT*) {
        treeSelChanged.push_back(*reinterpret_cast<NMTREEVIEW*>(hdr));
    }
    void OnEndTrack(NMHDR* hdr, LRESULT*) {
        NMHEADER copy = *reinterpret_cast<NMHEADER*>(hdr);
        // pitem points to data that is gone after the handler, so the item is copied and the
        // pointer redirected. The static item is shared by the records, so pitem describes the
        // latest track only.
        static HDITEM item;
        item = *copy.pitem;
        copy.pitem = &item;
        endTrack.push_back(copy);
    }
    void OnTreeCustomDraw(NMHDR* hdr, LRESULT* result) {
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
        treeStages.push_back(cd->nmcd.dwDrawStage);
        // Each answer asks for the next stage: without CDRF_NOTIFYITEMDRAW no item stages come,
        // and without CDRF_NOTIFYPOSTPAINT none comes after an item is drawn.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
            *result = CDRF_NOTIFYITEMDRAW;
        else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            *result = CDRF_NOTIFYPOSTPAINT;
        else if (cd->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT &&
                 reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec) == m_road2) {
            // Marks the item after it is drawn, as the tree-list helpers do.
            CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
            // A 6 by 6 square at the right end of the row, from right - 8 to right - 2 and from
            // top + 4 to top + 10.
            RECT mark{cd->nmcd.rc.right - 8, cd->nmcd.rc.top + 4, cd->nmcd.rc.right - 2,
                      cd->nmcd.rc.top + 10};
            dc->FillSolidRect(&mark, RGB(220, 0, 0));
        }
    }
    BOOL OnNeedText(UINT, NMHDR* hdr, LRESULT*) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(hdr);
        // The tool was added by its window, so this is the window handle and not a control ID; the
        // map entry therefore takes a whole range.
        needText.push_back(hdr->idFrom);
        wc::copyToBuffer(info->szText, L"Цвет оси на плане");
        return TRUE;
    }
    void OnContextMenu(CWnd*, CPoint pos) {
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, ID_MENU_COPY, L"Копировать");
        // An owner-drawn item has no text; the 42 in its place comes back as itemData when the
        // item is measured.
        menu.AppendMenu(MF_OWNERDRAW, ID_MENU_DRAWN,
                        reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(42)));
        // TPM_RETURNCMD makes the call return the chosen command instead of sending WM_COMMAND,
        // hence the cast from BOOL.
        menuAnswer = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, pos.x, pos.y, this));
    }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) {
        // Recorded before the size is filled in, so the copy shows the request and not the answer
        // of 100 by 20.
        measured.push_back(*mis);
        mis->itemWidth = 100;
        mis->itemHeight = 20;
    }
    void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
        // A menu item has no control object to draw it, so it is recorded here. Anything else goes
        // to the base class, which lets the swatch button draw itself.
        if (dis->CtlType == ODT_MENU)
            menuDrawn.push_back(*dis);
        else
            CDialog::OnDrawItem(id, dis);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(CControlsDialog, CDialog)

BEGIN_MESSAGE_MAP(CControlsDialog, CDialog)
ON_CBN_SELENDOK(IDC_COMBO, &CControlsDialog::OnSelEndOk)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &CControlsDialog::OnItemChanged)
ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CControlsDialog::OnTreeSelChanged)
ON_NOTIFY(HDN_ENDTRACK, 0, &CControlsDialog::OnEndTrack)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_TREE, &CControlsDialog::OnTreeCustomDraw)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CControlsDialog::OnNeedText)
ON_WM_CONTEXTMENU()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

int compareByData(LPARAM a, LPARAM b, LPARAM) {
    // The sign gives the order: 100 - 300 is negative, so 100 comes first. The item data is small
    // enough for the difference to fit an int.
    return static_cast<int>(a - b);
}

// Mouse input is injected in screen coordinates, while the tests reckon from a window's client
// corner.
POINT screenAt(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
}

void clickAt(POINT p) {
    afx::injectMouse(WM_LBUTTONDOWN, p);
    afx::injectMouse(WM_LBUTTONUP, p);
    // Delivers the injected messages, so the handlers have run by the time the caller checks the
    // records.
    tqheadless::pump();
}

class ControlsDialogTest : public ::testing::Test {
protected:
    // As a member it exists before SetUp and until after TearDown, so registering and
    // unregistering the template both happen inside its lifetime.
    tqheadless::ScopedWindowSystem windows;
    HINSTANCE previous = nullptr;
    void SetUp() override {
        AfxRegisterDialogTemplate(module(), controlsTemplate());
        previous = AfxGetResourceHandle();
        // The dialog looks up its template through the current resource handle, so the handle has
        // to be switched before DoModal.
        AfxSetResourceHandle(module());
    }
    void TearDown() override {
        // Popup scripts are not tied to a dialog object, so they are removed here before another
        // test opens a menu.
        afx::clearPopupMenuScripts();
        AfxSetResourceHandle(previous);
        AfxUnregisterWindowResources(module());
    }
};

TEST_F(ControlsDialogTest, ScriptedInputBringsTheNotificationsWithTheirPayloads) {
    CControlsDialog dlg;
    // If the script never ran, none of its checks would run either; this flag makes that a
    // failure.
    bool ran = false;
    // Registered ahead of DoModal, because the menu is answered from inside the dialog's own
    // handler.
    afx::scriptPopupMenu([](const afx::PopupMenuRun& run) {
        EXPECT_EQ(run.items[0], L"Копировать");
        return ID_MENU_COPY;
    });
    // Runs inside DoModal, with the dialog already set up. An ASSERT in here leaves only this
    // lambda, not the test.
    tqheadless::onModal(RUNTIME_CLASS(CControlsDialog), [&](afx::ModalRun& run) {
        ran = true;
        // Combo: drop the list and choose the third item.
        tqheadless::click(dlg.m_combo);
        const HWND drop = afx::comboDropList(dlg.m_combo);
        ASSERT_NE(drop, nullptr);
        // Two full rows down and 4 pixels into the third, which has index 2.
        clickAt(screenAt(drop, 10, 2 * afx::kListItemHeight + 4));
        ASSERT_EQ(dlg.selEndOk.size(), 1u);
        EXPECT_EQ(dlg.selEndOk[0], 2);

        // List: a click on the second row selects it.
        clickAt(screenAt(dlg.m_list, 30, afx::kHeaderHeight + afx::kListViewRowHeight + 5));
        ASSERT_FALSE(dlg.itemChanged.empty());
        // One click can bring several change notifications; the last should be the one that
        // selects the row. The states are masked because other bits, such as focus, may change
        // along with it.
        const NMLISTVIEW& changed = dlg.itemChanged.back();
        EXPECT_EQ(changed.iItem, 1);
        EXPECT_EQ(changed.uNewState & LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(changed.uOldState & LVIS_SELECTED, 0u);
        EXPECT_EQ(changed.lParam, 100);
        EXPECT_EQ(changed.hdr.hwndFrom, dlg.m_list.m_hWnd);

        // The sort callback orders the rows by their data.
        ASSERT_TRUE(dlg.m_list.SortItems(&compareByData, 0));
        // Sorted by data as 100, 250, 300, so the first station leads and the third comes last.
        EXPECT_EQ(dlg.m_list.GetItemText(0, 0), CString(L"ПК1+00"));
        EXPECT_EQ(dlg.m_list.GetItemText(2, 0), CString(L"ПК3+00"));

        // Header: track the first divider 20 pixels wider.
        CHeaderCtrl* header = dlg.m_list.GetHeaderCtrl();
        // The first column is 80 wide, so its right divider is at x = 80. Dragging that to 100
        // makes the column 100 wide.
        afx::injectMouse(WM_LBUTTONDOWN, screenAt(*header, 80, 5));
        afx::injectMouse(WM_MOUSEMOVE, screenAt(*header, 100, 5));
        afx::injectMouse(WM_LBUTTONUP, screenAt(*header, 100, 5));
        tqheadless::pump();
        ASSERT_EQ(dlg.endTrack.size(), 1u);
        EXPECT_EQ(dlg.endTrack[0].iItem, 0);
        EXPECT_EQ(dlg.endTrack[0].pitem->cxy, 100);
        EXPECT_EQ(dlg.endTrack[0].hdr.hwndFrom, header->m_hWnd);
        // Drag the third column to the front: the order array changes.
        afx::injectMouse(WM_LBUTTONDOWN, screenAt(*header, 230, 5));
        afx::injectMouse(WM_MOUSEMOVE, screenAt(*header, 10, 5));
        afx::injectMouse(WM_LBUTTONUP, screenAt(*header, 10, 5));
        tqheadless::pump();
        int order[3] = {0, 0, 0};
        ASSERT_TRUE(dlg.m_list.GetColumnOrderArray(order, 3));
        // The array is indexed by position on screen and holds column numbers: third, first,
        // second.
        EXPECT_EQ(order[0], 2);
        EXPECT_EQ(order[1], 0);
        EXPECT_EQ(order[2], 1);

        // Tree: click the label of "Дорога 2", then Up selects "Дорога 1".
        RECT label;
        // TRUE limits the rectangle to the label, so the offset of 5 hits the text and not the
        // indent or the button.
        ASSERT_TRUE(dlg.m_tree.GetItemRect(dlg.m_road2, &label, TRUE));
        clickAt(screenAt(dlg.m_tree, label.left + 5, label.top + 5));
        ASSERT_EQ(dlg.treeSelChanged.size(), 1u);
        EXPECT_EQ(dlg.treeSelChanged[0].itemNew.hItem, dlg.m_road2);
        // Nothing was selected before the click.
        EXPECT_EQ(dlg.treeSelChanged[0].itemOld.hItem, nullptr);
        EXPECT_EQ(dlg.treeSelChanged[0].action, TVC_BYMOUSE);
        // The click gave the tree the focus, so the key reaches it.
        tqheadless::pressKey(VK_UP);
        ASSERT_EQ(dlg.treeSelChanged.size(), 2u);
        EXPECT_EQ(dlg.treeSelChanged[1].itemOld.hItem, dlg.m_road2);
        EXPECT_EQ(dlg.treeSelChanged[1].action, TVC_BYKEYBOARD);
        UINT flags = 0;
        EXPECT_EQ(dlg.m_tree.HitTest(CPoint(label.left + 5, label.top + 5), &flags), dlg.m_road2);
        EXPECT_EQ(flags, TVHT_ONITEMLABEL);

        // Tooltip: the mouse rests on the owner-drawn button past the delay.
        tqheadless::moveMouseTo(dlg.m_swatch);
        // The mouse has only just arrived, so nothing may show until the delay has passed.
        EXPECT_TRUE(afx::toolTipShownText(dlg.m_tip).empty());
        // Moves the test clock without waiting: 400 ms is past the 300 ms set in OnInitDialog.
        tqheadless::advanceClock(std::chrono::milliseconds(400));
        ASSERT_EQ(dlg.needText.size(), 1u);
        EXPECT_EQ(dlg.needText[0], reinterpret_cast<UINT_PTR>(dlg.m_swatch.m_hWnd));
        EXPECT_EQ(afx::toolTipShownText(dlg.m_tip), L"Цвет оси на плане");

        // Context menu: the scripted command comes back; the owner-drawn
        // item was measured and drawn.
        SendMessageW(dlg, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dlg.m_list.m_hWnd),
                     MAKELPARAM(300, 300));
        EXPECT_EQ(dlg.menuAnswer, ID_MENU_COPY);
        ASSERT_EQ(dlg.measured.size(), 1u);
        EXPECT_EQ(dlg.measured[0].itemData, 42u);
        ASSERT_EQ(dlg.menuDrawn.size(), 1u);
        EXPECT_EQ(dlg.menuDrawn[0].itemID, ID_MENU_DRAWN);

        // The picture, with the custom-draw stages of the tree on the way.
        std::string error;
        const auto file = std::filesystem::current_path() / "controls_dialog.png";
        ASSERT_TRUE(tqheadless::writeWindowPng(dlg, file, error)) << error;
        // Only rules out a file with next to nothing in it; the picture itself is not compared.
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
        // A full pass has at least three stages: before the tree, before an item and after an
        // item. The tree's own pre-paint has to be the first.
        ASSERT_GE(dlg.treeStages.size(), 3u);
        EXPECT_EQ(dlg.treeStages.front(), CDDS_PREPAINT);
        EXPECT_NE(std::find(dlg.treeStages.begin(), dlg.treeStages.end(), CDDS_ITEMPOSTPAINT),
                  dlg.treeStages.end());
        // Goes last, as it closes the dialog; the code given here is what DoModal returns below.
        run.end(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ran);
}

}  // namespace
