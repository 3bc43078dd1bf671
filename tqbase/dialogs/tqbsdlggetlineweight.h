#pragma once
// The line weight dialog (template 110, "Веса линий"): the host's line
// weights in a list with a sample line each (2042), the weight passed in and
// the one selected spelled out below (2047, 2048).
#include "afx/cdc.h"
#include "tqbase/ctquidialog.h"
#include "tqbase/tqbsctlweightlist.h"

// "Обычный" (−3), "ПоБлоку" (−2), "ПоСлою" (−1), else hundredths of a
// millimetre as "0.25 мм".
CString tqbsLineWeightToString(int weight);

class TqBsDlgGetLineWeight : public CTqUiDialog {
    DECLARE_DYNAMIC(TqBsDlgGetLineWeight)
public:
    static constexpr UINT kTemplate = 110;
    static constexpr int kListControl = 2042;
    static constexpr int kCurrentLabel = 2047;
    static constexpr int kNewLabel = 2048;

    explicit TqBsDlgGetLineWeight(CWnd* parent = nullptr);
    ~TqBsDlgGetLineWeight() override;

    CString m_strNew;
    CString m_strCurrent;
    // In: the current weight; out: the chosen one.
    int m_nWeight = -3;
    // 1: the list starts with by layer and by block.
    int m_nShowLogical = 1;
    TqBsCtlWeightList m_ctrlList;

    // Runs on the base module's resources.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSelChangeList();
    void OnDblClkList();

    DECLARE_MESSAGE_MAP()

private:
    CFont m_listFont;
};
