/*
 * Builds a tabbed dialog at run time out of the templates of its pages. DoModal and Create first
 * run BuildTemplate, which measures the pages and registers a sheet template under a handle made
 * from a member's address; OnInitDialog then creates the pages as hidden children through MakePage
 * and shows the starting one. Page switches share m_active: SetActivePage and OnNotify ask the
 * pages, and ShowPage does the swap without asking. Pages are kept as plain pointers and not
 * deleted here, so they must outlive their use by the sheet.
 */
#include "afx/cpropertysheet.h"

#include <algorithm>

#include "afx/afxmessagebox.h"
#include "afx/afxwinresource.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {
// The sheet's own template id, under the sheet's own handle.
constexpr UINT kSheetTemplate = 1;
// Dialog units around the pages: the tabs above, the buttons below.
constexpr short kMargin = 4, kTabs = 14, kButtons = 22, kButtonWidth = 50, kButtonHeight = 14;
}  // namespace

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}

BOOL CPropertyPage::OnSetActive() {
    return TRUE;
}

// Moves the controls' values into the members; when that exchange fails, the FALSE it returns
// keeps the user on this page.
BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

// The empty body keeps CDialog's own handling away from a page. The sheet calls this for pages
// that have a window and ends the dialog itself.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

CPropertySheet::CPropertySheet(const wchar_t* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CDialog(0, pParentWnd),
      m_strCaption(pszCaption ? pszCaption : L""),
      m_nStartPage(iSelectPage) {}

CPropertySheet::~CPropertySheet() {
    if (m_hWnd) DestroyWindow();
    // The registration is keyed by the address of a member, so it must go before that address can
    // belong to another object.
    AfxUnregisterWindowResources(reinterpret_cast<HINSTANCE>(&m_templateToken));
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    if (!pPage) return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    // Without a window the page just waits in m_pages for OnInitDialog. In a live sheet it is
    // created at once, and a page is shown only if none is active yet.
    if (m_hWnd && MakePage(pPage) && m_active < 0) ShowPage(0);
}

// An index out of range gives null; m_active starts at -1, so GetActivePage relies on this to
// report that no page is active.
CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)]
                                                : nullptr;
}

bool CPropertySheet::BuildTemplate() {
    // The lower bounds, in dialog units, for a sheet with no pages or only small ones.
    short width = 100, height = 60;
    for (CPropertyPage* page : m_pages) {
        AFX_DIALOG_TEMPLATE t;
        if (!AfxFindDialogTemplate(page->m_hTemplateModule, page->m_nIDTemplate, t)) return false;
        width = std::max(width, t.cx);
        height = std::max(height, t.cy);
    }
    AFX_DIALOG_TEMPLATE sheet;
    sheet.id = kSheetTemplate;
    sheet.caption = m_strCaption.str();
    sheet.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    // For a largest page of 200 by 120 the sheet is 216 by 164. The tab control is 208 by 138 and
    // ends at 142, and the buttons start at 146.
    sheet.cx = static_cast<short>(width + 4 * kMargin);
    sheet.cy = static_cast<short>(height + kTabs + 2 * kMargin + kButtons);
    const DWORD tab = WS_VISIBLE | WS_TABSTOP;
    const short buttonsTop = static_cast<short>(sheet.cy - kMargin - kButtonHeight);
    sheet.items = {
        {L"SysTabControl32", L"", kTabControl, tab, 0, kMargin, kMargin,
         static_cast<short>(sheet.cx - 2 * kMargin), static_cast<short>(height + kTabs + kMargin)},
        {L"Button", L"OK", IDOK, tab | BS_DEFPUSHBUTTON, 0,
         static_cast<short>(sheet.cx - 2 * (kButtonWidth + kMargin)), buttonsTop, kButtonWidth,
         kButtonHeight},
        {L"Button", L"Отмена", IDCANCEL, tab, 0,
         static_cast<short>(sheet.cx - kButtonWidth - kMargin), buttonsTop, kButtonWidth,
         kButtonHeight},
    };
    // The address is unique among live sheets, so several of them can register the same template
    // id side by side.
    const auto module = reinterpret_cast<HINSTANCE>(&m_templateToken);
    if (!AfxRegisterDialogTemplate(module, sheet)) return false;
    m_nIDTemplate = kSheetTemplate;
    SetTemplateModule(module);
    return true;
}

INT_PTR CPropertySheet::DoModal() {
    if (!BuildTemplate()) return -1;
    return CDialog::DoModal();
}

BOOL CPropertySheet::Create(CWnd* pParentWnd) {
    if (!BuildTemplate()) return FALSE;
    return CDialog::Create(kSheetTemplate, pParentWnd);
}

bool CPropertySheet::MakePage(CPropertyPage* page) {
    AFX_DIALOG_TEMPLATE t;
    if (!AfxFindDialogTemplate(page->m_hTemplateModule, page->m_nIDTemplate, t)) return false;
    page->m_strTab = page->m_nIDCaption ? CString() : CString(t.caption.c_str());
    if (page->m_nIDCaption) page->m_strTab.LoadString(page->m_nIDCaption);
    // A page template may describe a window of its own. As a child it must lose the popup, caption
    // and frame styles, and without WS_VISIBLE it stays hidden until ShowPage.
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE)) | WS_CHILD;
    if (!page->CreateIndirect(t, this)) return false;
    if (m_tab.GetSafeHwnd()) {
        // The tab goes in at the page's position in m_pages, because the notification code uses
        // the tab index as the page index.
        const auto at = std::find(m_pages.begin(), m_pages.end(), page) - m_pages.begin();
        m_tab.InsertItem(static_cast<int>(at), page->m_strTab);
        // The page is a child of the sheet and not of the tab control, so the control's rectangle
        // is turned into sheet coordinates before AdjustRect cuts it down to the area under the
        // tabs.
        CRect area;
        m_tab.GetWindowRect(&area);
        ScreenToClient(&area);
        m_tab.AdjustRect(FALSE, &area);
        page->MoveWindow(&area, FALSE);
    }
    page->ShowWindow(SW_HIDE);
    return true;
}

BOOL CPropertySheet::OnInitDialog() {
    CDialog::OnInitDialog();
    // This has to come before the pages are made: MakePage adds a tab only when m_tab has a
    // window.
    if (CWnd* tab = GetDlgItem(kTabControl)) m_tab.SubclassWindow(tab->GetSafeHwnd());
    for (CPropertyPage* page : m_pages) MakePage(page);
    // A start page past the end falls back to the last one: 7 with three pages gives 2. With no
    // pages it gives 0, for which GetPage returns null.
    const int start =
        std::clamp(static_cast<int>(m_nStartPage), 0, std::max(0, GetPageCount() - 1));
    if (GetPage(start) && GetPage(start)->OnSetActive()) ShowPage(start);
    return TRUE;
}

void CPropertySheet::ShowPage(int index) {
    CPropertyPage* coming = GetPage(index);
    if (!coming) return;
    // The page being left must be looked up before m_active changes, since GetActivePage reads it.
    if (CPropertyPage* leaving = GetActivePage(); leaving && leaving != coming)
        leaving->ShowWindow(SW_HIDE);
    m_active = index;
    if (m_tab.GetSafeHwnd() && m_tab.GetCurSel() != index) m_tab.SetCurSel(index);
    // Above the tab control, which would paint over it otherwise.
    ::SetWindowPos(coming->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    coming->ShowWindow(SW_SHOW);
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    CPropertyPage* coming = GetPage(nPage);
    if (!coming) return FALSE;
    if (nPage == m_active) return TRUE;
    // The order matters: the new page hears OnSetActive only after the old one agreed to go, and a
    // refusal by either leaves m_active as it was.
    if (CPropertyPage* leaving = GetActivePage(); leaving && !leaving->OnKillActive()) return FALSE;
    if (!coming->OnSetActive()) return FALSE;
    ShowPage(nPage);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? FALSE : SetActivePage(static_cast<int>(it - m_pages.begin()));
}

// A click on a tab arrives as two notifications. TCN_SELCHANGING comes before the move, and TRUE
// in the result forbids it; TCN_SELCHANGE comes when the tab control has already moved, so a page
// that refuses there needs the old tab selected again.
BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && m_tab.GetSafeHwnd() && header->hwndFrom == m_tab.GetSafeHwnd()) {
        if (header->code == TCN_SELCHANGING) {
            CPropertyPage* leaving = GetActivePage();
            // A refusing page keeps its tab.
            if (pResult) *pResult = leaving && !leaving->OnKillActive() ? TRUE : FALSE;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE) {
            const int index = m_tab.GetCurSel();
            if (GetPage(index) && GetPage(index)->OnSetActive())
                ShowPage(index);
            else
                m_tab.SetCurSel(m_active);
            if (pResult) *pResult = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CPropertySheet::OnOK() {
    // Only the active page is asked; a page left earlier through SetActivePage or a tab click gave
    // its consent then.
    if (CPropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return;
    for (CPropertyPage* page : m_pages)
        if (page->GetSafeHwnd()) page->OnOK();
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    for (CPropertyPage* page : m_pages)
        if (page->GetSafeHwnd()) page->OnCancel();
    EndDialog(IDCANCEL);
}
