#pragma once
// The colour dialog (template 100, "Выберите цвет"): the full palette of
// indexes 10 to 249, the standard colours 1 to 9 and the greys 250 to 255 as
// swatches (ids 10000 + index), the logical colours as buttons, the number in
// an edit (2040) and a preview swatch (2032).
#include <memory>
#include <vector>

#include "afx/cbutton.h"
#include "afx/cedit.h"
#include "tqbase/ctquidialog.h"
#include "tqbase/tqbsctlcolorbutton.h"

class TqBsDlgSelectColor : public CTqUiDialog {
    DECLARE_DYNAMIC(TqBsDlgSelectColor)
public:
    static constexpr UINT kTemplate = 100;
    static constexpr int kFullGroup = 2029;
    static constexpr int kGreyGroup = 2030;
    static constexpr int kStandardGroup = 2031;
    static constexpr int kPreview = 2032;
    static constexpr int kByBlock = 2037;
    static constexpr int kByLayer = 2038;
    static constexpr int kByEntity = 2039;
    static constexpr int kEdit = 2040;
    static constexpr int kSwatchBase = 10000;

    explicit TqBsDlgSelectColor(CWnd* parent = nullptr);
    ~TqBsDlgSelectColor() override;

    int m_nAllowLogical = 1;
    int m_nAllowByEntity = 1;
    CEdit m_ctrlEdit;
    TqBsCtlColorButton m_ctrlPreview;
    CButton m_ctrlGreyGroup;
    CButton m_ctrlStandardGroup;
    CButton m_ctrlFullGroup;
    // In: the colour to show; out: the chosen one.
    int m_nColor = 0;
    int m_nLower = 0;
    int m_nUpper = 257;

    // Runs on the base module's resources.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    // The swatch of a colour index; null when there is none.
    TqBsCtlColorButton* Swatch(int index) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangeEdit();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnSetFocusEdit();
    void OnByLayer();
    void OnByBlock();
    void OnByEntity();
    void OnByLayerDouble();
    void OnByBlockDouble();
    void OnByEntityDouble();
    void OnSwatch(UINT id);
    void OnSwatchDouble(UINT id);
    void Choose(int color);

    DECLARE_MESSAGE_MAP()

private:
    void AddSwatch(int index, int x, int y, int size);
    std::vector<std::unique_ptr<TqBsCtlColorButton>> m_swatches;
};
