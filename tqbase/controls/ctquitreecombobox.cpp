/*
 * Joins an extended combo box to a popup tree window that stands in for its list. Init has to run
 * first because it creates the tree window; until then the item methods return null or zero or do
 * nothing. The tree holds the data, while setSelectedItem rebuilds the combo's single entry from
 * the chosen tree item. Clicks and Alt+Down are caught before dispatch and toggle the tree through
 * m_bShowDrop, a flag the tree can also clear when it loses the focus.
 */
#include "tqbase/ctquitreecombobox.h"

#include <cstdlib>

#include "afx/afxmessagebox.h"
#include "afx/winuserapi.h"
#include "../internal/tqbsmessagebox.h"

IMPLEMENT_DYNCREATE(CTqUiTreeComboBox, CComboBoxEx)

BEGIN_MESSAGE_MAP(CTqUiTreeComboBox, CComboBoxEx)
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CTqUiTreeComboBox::Init(int width, int height, UINT style) {
    DWORD treeStyle = style;
    // A popup is placed in screen coordinates and is not clipped to the combo, as a child would
    // be. The two styles exclude each other, so WS_CHILD is removed when WS_POPUP is added.
    if (!(treeStyle & WS_POPUP)) treeStyle = (treeStyle & ~WS_CHILD) | WS_POPUP;
    if (!m_Tree.CreateEx(0, L"SysTreeView32", nullptr, treeStyle, 0, 0, 10, 10, m_hWnd, nullptr))
        tqbsMessageBox(L"Ошибка создания!", MB_ICONWARNING);
    m_Tree.Init(this);
    CRect client;
    GetClientRect(&client);
    // Init(0, 0, style) on a control with a 180 pixel client width gives a drop of 180 by 300.
    m_nDroppedWidth = width < 1 ? client.Width() : width;
    m_nDroppedHeight = height < 1 ? kDefaultDroppedHeight : height;
}

HTREEITEM CTqUiTreeComboBox::insertItem(const CString& text, int image, int selectedImage,
                                        HTREEITEM parent, DWORD_PTR data) {
    if (!m_Tree.m_hWnd) return nullptr;
    const HTREEITEM item = m_Tree.InsertItem(text, image, selectedImage, parent, TVI_LAST);
    if (item && data) m_Tree.SetItemData(item, data);
    return item;
}

HTREEITEM CTqUiTreeComboBox::insertItem(const CString& text, DWORD_PTR data, HTREEITEM parent) {
    return insertItem(text, -1, -1, parent, data);
}

CImageList* CTqUiTreeComboBox::SetImageList(CImageList* list, int kind) {
    // Both windows get the same list, because setSelectedItem copies image indexes from the tree
    // item into the combo entry.
    CComboBoxEx::SetImageList(list);
    if (m_Tree.m_hWnd) m_Tree.SetImageList(list, kind);
    return nullptr;
}

CImageList* CTqUiTreeComboBox::SetImageList(CImageList* list) {
    return SetImageList(list, TVSIL_NORMAL);
}

CImageList* CTqUiTreeComboBox::GetImageList(UINT kind) const {
    return m_Tree.m_hWnd ? m_Tree.GetImageList(static_cast<int>(kind)) : nullptr;
}

HTREEITEM CTqUiTreeComboBox::getSelectedItem() const {
    return m_Tree.m_hWnd ? m_Tree.GetSelectedItem() : nullptr;
}

DWORD_PTR CTqUiTreeComboBox::getSelectedItemData() const {
    const HTREEITEM item = getSelectedItem();
    return item ? m_Tree.GetItemData(item) : 0;
}

void CTqUiTreeComboBox::setSelectedItem(HTREEITEM item) {
    if (!m_Tree.m_hWnd) return;
    // The qualified call is needed: the drop class has its own SelectItem, which only records a
    // pending item.
    m_Tree.CTreeCtrl::SelectItem(item);
    m_Tree.EnsureVisible(item);
    // The old entry goes before the item is read, so an item that can't be read leaves the combo
    // empty.
    ResetContent();
    wchar_t text[256] = {};
    TVITEM tv{};
    tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 256;
    if (!m_Tree.GetItem(&tv)) return;
    COMBOBOXEXITEM entry{};
    entry.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    // -1 appends, which after ResetContent means index 0, the one SetCurSel selects.
    entry.iItem = -1;
    entry.pszText = text;
    entry.cchTextMax = 256;
    entry.iImage = tv.iImage;
    entry.iSelectedImage = tv.iSelectedImage;
    entry.lParam = -1;
    InsertItem(&entry);
    SetCurSel(0);
}

void CTqUiTreeComboBox::displayTree() {
    CRect r;
    GetWindowRect(&r);
    // Right and bottom carry the width and height, as Display expects, not the far edges.
    m_Tree.Display(CRect(r.left, r.bottom + 1, m_nDroppedWidth, m_nDroppedHeight));
}

BOOL CTqUiTreeComboBox::PreTranslateMessage(MSG* pMsg) {
    const bool mine = pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd);
    const bool toggle =
        mine && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK ||
                 (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_DOWN));
    if (toggle) {
        if (m_bShowDrop) {
            m_Tree.ShowWindow(SW_HIDE);
            m_bShowDrop = 0;
        } else {
            displayTree();
            m_bShowDrop = 1;
        }
        // TRUE ends the processing here, so the combo's built-in list doesn't open.
        return TRUE;
    }
    return CComboBoxEx::PreTranslateMessage(pMsg);
}

void CTqUiTreeComboBox::OnLButtonDblClk(UINT, CPoint) {
    Default();
}

BOOL CTqUiTreeComboBox::OnMouseWheel(UINT, short delta, CPoint) {
    // One step per full notch: 240 gives two steps, -120 one and 60 none. Running past the last
    // sibling gives null and leaves the pending item as it was.
    const int steps = std::abs(static_cast<int>(delta)) / WHEEL_DELTA;
    HTREEITEM item = getSelectedItem();
    for (int i = 0; i < steps && item; ++i)
        item = delta > 0 ? m_Tree.GetPrevSiblingItem(item) : m_Tree.GetNextSiblingItem(item);
    if (item) m_Tree.m_hPending = item;
    return static_cast<BOOL>(Default());
}
