#pragma once
// The hatch selection dialog (template 113, "Штриховка"): the pattern names
// of the pattern file of a folder in an editable list (2053) and the chosen
// one drawn in the preview (2054). On OK the pattern name is the one last
// taken from the list.
#include "tqbase/ctquidialog.h"
#include "tqbase/ctquihatchcombobox.h"
#include "tqbase/ctquihatchpreview.h"

class TqBsDlgSelectHatch : public CTqUiDialog {
    DECLARE_DYNAMIC(TqBsDlgSelectHatch)
public:
    static constexpr UINT kTemplate = 113;
    static constexpr int kListControl = 2053;
    static constexpr int kPreviewControl = 2054;

    explicit TqBsDlgSelectHatch(CWnd* parent = nullptr);

    CTqUiHatchPreview m_ctrlPreview;
    CTqUiHatchComboBox m_ctrlList;
    // In: the pattern shown first; out: the chosen one.
    CString m_strPattern = L"SOLID";
    // The folder of the pattern file, ending with a separator; empty: the
    // product folder.
    CString m_strFolder;
    // Carried for the caller (1, a predefined pattern).
    int m_nPatternType = 1;

    // Runs on the base module's resources.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    // How many times the preview was given a pattern.
    int PreviewCount() const { return m_nShown; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnKillFocusList();
    void OnSelChangeList();
    void ShowPattern();

    DECLARE_MESSAGE_MAP()

private:
    int m_nShown = 0;
};
