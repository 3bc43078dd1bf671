/*
 * Keeps a list of pages next to the tab control and shows one at a time. Pages added before the
 * window exists only join the list; OnInitDialog attaches the tab control, builds them in order
 * and shows the first. Whether a switch starts in SetActiveTab or with a click, the page being
 * left is asked first and ShowPage then does the work. Pages are held by plain pointer and not
 * deleted here, so they must outlive the dialog's use of them.
 */
#include "zrx/ui/zcuitabmaindialog.h"

#include "afx/afxmessagebox.h"
#include <algorithm>
#include <string>

#include "afx/afxwinresource.h"
#include "zrx/ui/zcuitabchilddialog.h"

IMPLEMENT_DYNAMIC(CZcUiTabMainDialog, CZcUiDialog)

CZcUiTabMainDialog::CZcUiTabMainDialog(UINT nIDTemplate, CWnd* pParent, HINSTANCE hInstance)
    : CZcUiDialog(nIDTemplate, pParent, hInstance) {}

CZcUiTabChildDialog* CZcUiTabMainDialog::GetTabPage(int index) const {
    if (index < 0 || index >= GetTabCount()) return nullptr;
    return m_pages[static_cast<std::size_t>(index)].page;
}

BOOL CZcUiTabMainDialog::AddTab(int index, const wchar_t* name, UINT templateId,
                                CZcUiTabChildDialog* page) {
    if (!page) return FALSE;
    // With two pages, -1 becomes 0 and 9 becomes 2, which appends.
    index = std::clamp(index, 0, GetTabCount());
    m_pages.insert(m_pages.begin() + index, TabPage{page, templateId, CString(name ? name : L"")});
    page->m_pMain = this;
    if (!m_hWnd) return TRUE;
    if (!MakePage(m_pages[static_cast<std::size_t>(index)])) {
        m_pages.erase(m_pages.begin() + index);
        return FALSE;
    }
    // A dialog that started without pages has shown nothing yet, so its first page goes up now.
    if (m_active < 0) ShowPage(0);
    return TRUE;
}

BOOL CZcUiTabMainDialog::MakePage(TabPage& page) {
    AFX_DIALOG_TEMPLATE t;
    // A page may come from another module than the main dialog; its own resource instance is
    // preferred.
    HINSTANCE module =
        page.page->m_hResourceInstance ? page.page->m_hResourceInstance : m_hResourceInstance;
    if (!AfxFindDialogTemplate(module, page.templateId, t)) return FALSE;
    // A page is a child of the main dialog, without a frame of its own.
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE)) | WS_CHILD;
    page.page->m_nIDTemplate = page.templateId;
    if (!page.page->CreateIndirect(t, this)) return FALSE;
    if (m_tab.GetSafeHwnd()) {
        // The argument must be an element of m_pages itself, not a copy, because its tab index is
        // its distance from the first element.
        const int at = static_cast<int>(&page - m_pages.data());
        m_tab.InsertItem(at, page.name);
        CRect area;
        m_tab.GetWindowRect(&area);
        ScreenToClient(&area);
        // FALSE turns the control's outer rectangle into the display area that the tabs leave
        // free.
        m_tab.AdjustRect(FALSE, &area);
        page.page->MoveWindow(&area, FALSE);
    }
    page.page->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CZcUiTabMainDialog::OnInitDialog() {
    CZcUiDialog::OnInitDialog();
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        wchar_t className[64] = {};
        ::GetClassNameW(h, className, 64);
        if (std::wstring(className) == L"SysTabControl32") {
            m_tab.SubclassWindow(h);
            break;
        }
    }
    // The tab control must be attached before this loop, or MakePage would insert no tabs and
    // leave the pages unplaced.
    for (TabPage& page : m_pages) MakePage(page);
    if (!m_pages.empty()) ShowPage(0);
    return TRUE;
}

void CZcUiTabMainDialog::ShowPage(int index) {
    CZcUiTabChildDialog* leaving = GetActivePage();
    CZcUiTabChildDialog* coming = GetTabPage(index);
    // An index without a page, such as the -1 of a control with no selection, leaves the current
    // page up.
    if (!coming) return;
    if (leaving && leaving != coming) {
        leaving->ShowWindow(SW_HIDE);
        leaving->OnTabActivation(FALSE);
    }
    m_active = index;
    // After a click the control has already moved. SetCurSel sends no TCN_SELCHANGING, so the page
    // is not asked a second time.
    if (m_tab.GetSafeHwnd() && m_tab.GetCurSel() != index) m_tab.SetCurSel(index);
    // Above the tab control, which would paint over it otherwise.
    ::SetWindowPos(coming->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    coming->ShowWindow(SW_SHOW);
    coming->OnTabActivation(TRUE);
}

BOOL CZcUiTabMainDialog::AskToLeave() {
    CZcUiTabChildDialog* page = GetActivePage();
    return page ? page->OnTabChanging() : TRUE;
}

BOOL CZcUiTabMainDialog::SetActiveTab(int index) {
    if (!GetTabPage(index)) return FALSE;
    if (index == m_active) return TRUE;
    if (!AskToLeave()) return FALSE;
    ShowPage(index);
    return TRUE;
}

BOOL CZcUiTabMainDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && m_tab.GetSafeHwnd() && header->hwndFrom == m_tab.GetSafeHwnd()) {
        // The answer is inverted: OnTabChanging returns TRUE to allow leaving, while a TRUE result
        // here stops the change.
        if (header->code == TCN_SELCHANGING) {
            // A refusing page keeps its tab.
            if (pResult) *pResult = AskToLeave() ? FALSE : TRUE;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE) {
            ShowPage(m_tab.GetCurSel());
            if (pResult) *pResult = 0;
            return TRUE;
        }
    }
    return CZcUiDialog::OnNotify(wParam, lParam, pResult);
}

void CZcUiTabMainDialog::OnOK() {
    // Pages hear this before the base class ends the dialog, while their controls can still be
    // read.
    for (TabPage& page : m_pages)
        if (page.page->GetSafeHwnd()) page.page->OnMainDialogOK();
    CZcUiDialog::OnOK();
}

void CZcUiTabMainDialog::OnCancel() {
    for (TabPage& page : m_pages)
        if (page.page->GetSafeHwnd()) page.page->OnMainDialogCancel();
    CZcUiDialog::OnCancel();
}
