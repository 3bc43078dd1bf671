#pragma once
// The host's tabbed dialog: a tab control of its template (the first one
// among its children) shows one child page at a time. Before the tab
// changes, the page being left is asked (OnTabChanging) and may keep it; OK
// and Cancel are the main dialog's, and every page hears them.
#include <vector>

#include "afx/cprogressctrl.h"
#include "zrx/ui/zcuidialog.h"

class CZcUiTabChildDialog;

class CZcUiTabMainDialog : public CZcUiDialog {
    DECLARE_DYNAMIC(CZcUiTabMainDialog)
public:
    explicit CZcUiTabMainDialog(UINT nIDTemplate = 0, CWnd* pParent = nullptr,
                                HINSTANCE hInstance = nullptr);

    // A page from its template, shown under the tab of that name; pages
    // added before the dialog exists are made when it starts. FALSE for a
    // null page or a template that cannot be made.
    BOOL AddTab(int index, const wchar_t* name, UINT templateId, CZcUiTabChildDialog* page);
    int GetTabCount() const { return static_cast<int>(m_pages.size()); }
    CZcUiTabChildDialog* GetTabPage(int index) const;
    int GetActiveTab() const { return m_active; }
    CZcUiTabChildDialog* GetActivePage() const { return GetTabPage(m_active); }
    // As a click on the tab: the page being left may refuse.
    BOOL SetActiveTab(int index);
    CTabCtrl* GetTabControl() { return m_tab.GetSafeHwnd() ? &m_tab : nullptr; }

    BOOL OnInitDialog() override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnCancel() override;

private:
    struct TabPage {
        CZcUiTabChildDialog* page;
        UINT templateId;
        CString name;
    };
    BOOL MakePage(TabPage& page);
    void ShowPage(int index);
    BOOL AskToLeave();

    CTabCtrl m_tab;
    std::vector<TabPage> m_pages;
    int m_active = -1;
};
