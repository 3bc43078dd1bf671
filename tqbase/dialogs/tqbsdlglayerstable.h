#pragma once
// The layer choice dialog (template 111, "Выбор слоя"): the layers of one open
// drawing with their colour, line type, line weight, plot style and plotting
// flag (2035); the open drawings as sources (2049); "ПоБлоку" (2051) and
// "Создать..." (2050). Layers chosen in another drawing are copied into the
// caller's drawing.
#include "afx/ccombobox.h"
#include "tqbase/ctquidialog.h"
#include "tqbase/ctquilistctrlex.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class ZcApDocument;
class ZcDbDatabase;

class TqBsDlgLayersTable : public CTqUiDialog {
    DECLARE_DYNAMIC(TqBsDlgLayersTable)
public:
    static constexpr UINT kTemplate = 111;
    static constexpr int kList = 2035;
    static constexpr int kSource = 2049;
    static constexpr int kCreate = 2050;
    static constexpr int kByBlock = 2051;
    static constexpr int kLayersLabel = 10051;

    explicit TqBsDlgLayersTable(CWnd* parent = nullptr);
    ~TqBsDlgLayersTable() override;

    CTqUiListCtrlEx m_ctrlList;
    CComboBox m_ctrlSource;
    CString m_strLayerName = L"0";
    int m_nSource = 0;
    ZcDbDatabase* m_pDatabase = nullptr;
    // In: the layer to preselect; out: the chosen layer (the first of several).
    ZcDbObjectId m_idSelected;
    int m_bOfferByBlock = 0;
    int m_bAllowSourceChange = 1;
    int m_bAllowCreate = 1;
    // Out: "ПоБлоку" closed the dialog.
    int m_bByBlock = 0;
    // Not owned; when set, receive the layers created or copied and the line
    // types loaded while the dialog was open.
    ZcArray<ZcDbObjectId>* m_pCreatedLayers = nullptr;
    ZcArray<ZcDbObjectId>* m_pLoadedLineTypes = nullptr;
    // The drawing the caller works in; layers of other drawings are copied into it.
    ZcApDocument* m_pCallerDocument = nullptr;
    int m_nGridStyle = 1;
    int m_nGridLook = 1;
    int m_nSortColumn = 0;
    int m_bSingleSelection = 1;
    // Out: the chosen layers of the caller's drawing, in list order.
    ZcArray<ZcDbObjectId> m_arrChosen = ZcArray<ZcDbObjectId>(0, 8);

    // Runs on the base module's resources.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void FillList();
    // "Слой" and the smallest number no listed name begins with.
    CString ProposedLayerName() const;
    // The dialog open now (one at a time); the sort function reads it.
    static TqBsDlgLayersTable* Current() { return sm_pCurrent; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCreate();
    void OnByBlock();
    void OnSourceChanged();
    void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    static int CompareRows(LPARAM first, LPARAM second, LPARAM sortParam);
    // The open document at a position of the document manager's order.
    static ZcApDocument* DocumentAt(int index);
    // Copies the named layer of the listed drawing into the caller's: 1
    // copied, 0 refused by the user (the dialog stays), -1 failed.
    int CopyLayer(const CString& name, ZcDbObjectId& id);
    void EndCancelled();

    static TqBsDlgLayersTable* sm_pCurrent;

    DECLARE_MESSAGE_MAP()
};
