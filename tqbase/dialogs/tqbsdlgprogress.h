#pragma once
// The progress dialog (template 101, "Прогресс"): a text line (2033), the bar
// (2034) and the button "Прервать", which cancels the operation of its owner.
// It keeps the focus when the host asks.
#include "afx/cprogressctrl.h"
#include "afx/cstatic.h"
#include "tqbase/ctquidialog.h"

class TqBsProgress;

class TqBsDlgProgress : public CTqUiDialog {
    DECLARE_DYNAMIC(TqBsDlgProgress)
public:
    static constexpr UINT kTemplate = 101;
    static constexpr int kTextControl = 2033;
    static constexpr int kProgressControl = 2034;

    explicit TqBsDlgProgress(CWnd* parent = nullptr);

    TqBsProgress* m_pOwner = nullptr;
    CString m_strTitle;
    CStatic m_ctrlText;
    CProgressCtrl m_ctrlProgress;
    CString m_strText;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnShowWindow(BOOL bShow, UINT nStatus);
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
