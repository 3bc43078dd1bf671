#pragma once
// Property sheets: pages (child dialogs of their own templates) under the
// tabs of a sheet with OK and Cancel. Before another page is shown the
// active one is asked (OnKillActive) and may refuse; the new one hears
// OnSetActive. OK asks the active page as well, then every page hears OnOK;
// Cancel tells every page OnCancel. A sheet runs modally (DoModal, with the
// modal scripts of afx/afxmodalscript.h) or modeless (Create).
#include <vector>

#include "afx/cdialog.h"
#include "afx/cprogressctrl.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);

    // The page is about to be shown; FALSE keeps the one before.
    virtual BOOL OnSetActive();
    // The page is about to be left (another page, or OK); FALSE keeps it.
    virtual BOOL OnKillActive();
    void OnOK() override;
    void OnCancel() override;

    CPropertySheet* GetSheet() const { return m_pSheet; }
    // The tab's text: the caption string, else the template's caption.
    CString GetTabText() const { return m_strTab; }

protected:
    UINT m_nIDCaption = 0;

private:
    CPropertySheet* m_pSheet = nullptr;
    CString m_strTab;
    friend class CPropertySheet;
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    static constexpr int kTabControl = 0x3020;

    explicit CPropertySheet(const wchar_t* pszCaption = L"", CWnd* pParentWnd = nullptr,
                            UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // As a click on the tab: FALSE when the active page or the new one refused.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    CTabCtrl* GetTabControl() { return m_tab.GetSafeHwnd() ? &m_tab : nullptr; }

    INT_PTR DoModal() override;
    BOOL Create(CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool BuildTemplate();
    bool MakePage(CPropertyPage* page);
    void ShowPage(int index);

    CString m_strCaption;
    std::vector<CPropertyPage*> m_pages;
    CTabCtrl m_tab;
    int m_active = -1;
    UINT m_nStartPage = 0;
    // The sheet's own template is kept under this handle.
    char m_templateToken = 0;
};
