#pragma once
// The create layer dialog (template 108, "Создание слоя"): a property grid
// made at run time (6004) with the new layer's name, colour, line type, line
// weight, switches and plot style; OK adds the layer to the drawing.
#include "tqbase/ctquidialog.h"
#include "tqbase/ctquipropmanager.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqBsDlgGetLayer : public CTqUiDialog {
    DECLARE_DYNAMIC(TqBsDlgGetLayer)
public:
    static constexpr UINT kTemplate = 108;
    static constexpr int kGrid = 6004;
    // The characters a layer name may not hold.
    static constexpr const wchar_t* kForbidden = L"<>/\\\":;?*|,=`";

    TqBsDlgGetLayer();

    CTqUiPropManager m_ctrlGrid;
    bool m_bFrozen = false;
    bool m_bLocked = false;
    bool m_bOff = false;
    bool m_bPlottable = true;
    ZcDbObjectId m_idCreated;
    CString m_strName = L"Слой";
    CString m_strPlotStyle;
    ZcCmColor m_color;
    int m_nLineWeight = -3;
    ZcDbDatabase* m_pDatabase = nullptr;
    ZcDbObjectId m_idLineType;
    int m_nGridStyle = 1;
    int m_nGridLook = 1;

    // Runs on the base module's resources.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
};
