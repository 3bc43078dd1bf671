// The picker dialogs of the base module: the line weight list with a weight
// chosen by the keyboard, and the line types of the host's "zwcadiso.lin".
#include "afx/afxmessagebox.h"
#include "internal/dozuvuidemos.h"
#include "testing/dcpng.h"
#include "testing/windowinput.h"
#include "tqbase/tqbsdlggetlinetype.h"
#include "tqbase/tqbsdlggetlineweight.h"
#include "tqbase/tqbsdlgselectcolor.h"

namespace dozuv::uidemo {

Result pickers() {
    Result r;
    std::string error;
    TqBsDlgGetLineWeight weights;
    weights.m_nWeight = 25;
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight), [&](afx::ModalRun& run) {
        weights.m_ctrlList.SetFocus();
        tqtesting::pressKey(VK_DOWN);
        tqtesting::pressKey(VK_DOWN);
        r.png = tqtesting::renderWindowPng(weights.GetSafeHwnd(), error);
        tqtesting::click(weights.GetDlgItem(IDOK)->GetSafeHwnd());
        if (weights.IsWindowVisible()) run.end(IDCANCEL);
    });
    if (weights.DoModal() != IDOK || r.png.empty()) {
        r.error = error.empty() ? L"the line weight dialog did not close with OK"
                                : std::wstring(error.begin(), error.end());
        return r;
    }
    r.report.push_back(L"Line weight 0.25 мм, two rows down, OK: " +
                       std::wstring(tqbsLineWeightToString(weights.m_nWeight)));

    TqBsDlgGetLineType types;
    types.m_nShowLogical = 1;
    int listed = 0;
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgGetLineType), [&](afx::ModalRun& run) {
        tqtesting::click(types.GetDlgItem(TqBsDlgGetLineType::kFromFile)->GetSafeHwnd());
        listed = types.m_ctrlList.GetItemCount();
        types.m_ctrlList.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        types.m_ctrlList.Invalidate();
        r.secondPng = tqtesting::renderWindowPng(types.GetSafeHwnd(), error);
        tqtesting::click(types.GetDlgItem(IDOK)->GetSafeHwnd());
        if (types.IsWindowVisible()) run.end(IDCANCEL);
    });
    if (types.DoModal() != IDOK || r.secondPng.empty()) {
        r.error = error.empty() ? L"the line type dialog did not close with OK"
                                : std::wstring(error.begin(), error.end());
        return r;
    }
    r.report.push_back(L"\"zwcadiso.lin\" lists " + std::to_wstring(listed) +
                       L" line type(s); chosen: " + std::wstring(types.m_strName));
    r.ok = true;
    return r;
}

Result colorDialog() {
    Result r;
    std::string error;
    afx::clearShownMessageBoxes();
    TqBsDlgSelectColor dialog;
    dialog.m_nAllowByEntity = 0;
    dialog.m_nColor = 1;
    tqtesting::onModal(RUNTIME_CLASS(TqBsDlgSelectColor), [&](afx::ModalRun& run) {
        // 257 is refused without by entity: the preview shows a cross and OK
        // keeps the dialog open.
        dialog.m_ctrlEdit.SetWindowText(L"257");
        tqtesting::click(dialog.GetDlgItem(IDOK)->GetSafeHwnd());
        r.report.push_back(std::wstring(L"257 without by entity: ") +
                           (dialog.IsWindowVisible() ? L"refused" : L"accepted"));
        if (TqBsCtlColorButton* swatch = dialog.Swatch(30)) tqtesting::click(swatch->GetSafeHwnd());
        r.png = tqtesting::renderWindowPng(dialog.GetSafeHwnd(), error);
        if (TqBsCtlColorButton* swatch = dialog.Swatch(30))
            tqtesting::doubleClick(swatch->GetSafeHwnd());
        if (dialog.IsWindowVisible()) run.end(IDCANCEL);
    });
    if (dialog.DoModal() != IDOK || r.png.empty()) {
        r.error = error.empty() ? L"the colour dialog did not close with OK"
                                : std::wstring(error.begin(), error.end());
        return r;
    }
    for (const afx::MessageBoxRecord& box : afx::shownMessageBoxes())
        r.report.push_back(L"Message: " + box.text);
    r.report.push_back(L"Swatch 30 double-clicked: colour " + std::to_wstring(dialog.m_nColor));
    r.ok = true;
    return r;
}

}  // namespace dozuv::uidemo
