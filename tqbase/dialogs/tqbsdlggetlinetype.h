#pragma once
// The line type dialog (template 109, "Типы линий"): the line types of the
// working drawing (2043) or of a line type file (2044, "zwcadiso.lin" by
// default or one browsed with 2046), listed with their descriptions (2041).
#include "tqbase/ctquidialog.h"
#include "tqbase/tqbslayerslistctrl.h"
#include "zrx/db/zdbobjectid.h"

class TqBsDlgGetLineType : public CTqUiDialog {
    DECLARE_DYNAMIC(TqBsDlgGetLineType)
public:
    static constexpr UINT kTemplate = 109;
    static constexpr int kListControl = 2041;
    static constexpr int kFromDrawing = 2043;
    static constexpr int kFromFile = 2044;
    static constexpr int kFileEdit = 2045;
    static constexpr int kBrowse = 2046;
    // Lines of a file looked at, at most.
    static constexpr int kMaxFileLines = 20000;

    explicit TqBsDlgGetLineType(CWnd* parent = nullptr);

    TqBsLayersListCtrl m_ctrlList;
    // The line type file; empty on return when the choice came from the drawing.
    CString m_strFile;
    // In: the current line type's name (when the id is null); out: the chosen row.
    CString m_strName;
    ZcDbObjectId m_idCurrent;
    // 1: "ByLayer" and "ByBlock" are listed as "ПоСлою" and "ПоБлоку".
    int m_nShowLogical = 1;

    // Runs on the base module's resources.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void FillFromDrawing();
    void FillFromFile();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnFromDrawing();
    void OnFromFile();
    void OnBrowse();
    void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};
