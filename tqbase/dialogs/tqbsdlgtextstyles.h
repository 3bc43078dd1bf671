#pragma once
// The text style dialog (template 112, "Выберите стиль текста"): the text
// styles of the working drawing with their font files (10048), without the
// styles of attached references.
#include "tqbase/ctquidialog.h"
#include "tqbase/tqbslayerslistctrl.h"

class TqBsDlgTextStyles : public CTqUiDialog {
    DECLARE_DYNAMIC(TqBsDlgTextStyles)
public:
    static constexpr UINT kTemplate = 112;
    static constexpr int kListControl = 10048;

    TqBsDlgTextStyles();

    // In: the style to preselect (exact name); out: the chosen one.
    CString m_strStyle;
    TqBsLayersListCtrl m_ctrlList;

    // Runs on the base module's resources.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
    void FillList();

    DECLARE_MESSAGE_MAP()
};
