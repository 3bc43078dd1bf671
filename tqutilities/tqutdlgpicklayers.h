#pragma once
// The layer list: a multi-selection list of names with select-all, clear-all
// and invert buttons. The caller's two string arrays are borrowed: the names
// to show, and the names to preselect, which OK rewrites with the choice.
#include "afx/clistbox.h"
#include "afx/cstringarray.h"
#include "tqbase/ctquidialog.h"

class TqUtDlgPickLayers : public CTqUiDialog {
    DECLARE_DYNAMIC(TqUtDlgPickLayers)
public:
    explicit TqUtDlgPickLayers(CWnd* pParent = nullptr);
    ~TqUtDlgPickLayers() override;

    CString m_strTitle;
    CStringArray* m_pAllNames = nullptr;
    CStringArray* m_pSelectedNames = nullptr;
    CListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectAll();
    void OnClearAll();
    void OnInvert();
    void OnListDoubleClick();
    DECLARE_MESSAGE_MAP()
};
