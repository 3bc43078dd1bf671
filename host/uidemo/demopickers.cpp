// The picker dialogs of the base module: the line weight list with a weight
// chosen by the keyboard, and the line types of the host's "zwcadiso.lin".
#include "afx/afxmessagebox.h"
#include "internal/dozuvuidemos.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"
#include "tqbase/tqbsdlggetlinetype.h"
#include "tqbase/tqbsdlggetlineweight.h"
#include "tqbase/tqbsdlgselectcolor.h"

namespace dozuv::uidemo {

// Shows two dialogs in turn, each driven by a script that runs inside its DoModal. A failure in
// the first returns at once, with the reason in r.error, and the second is not shown.
Result pickers() {
    Result r;
    std::string error;
    TqBsDlgGetLineWeight weights;
    // Weights are in hundredths of a millimetre, so 25 is the 0.25 мм of the report. It is set
    // before DoModal, as the row from which the two Down keys start.
    weights.m_nWeight = 25;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineWeight), [&](afx::ModalRun& run) {
        // The arrow keys go to the window with the focus, so the list has to have it first.
        weights.m_ctrlList.SetFocus();
        tqheadless::pressKey(VK_DOWN);
        tqheadless::pressKey(VK_DOWN);
        r.png = tqheadless::renderWindowPng(weights.GetSafeHwnd(), error);
        tqheadless::click(weights.GetDlgItem(IDOK)->GetSafeHwnd());
        // A dialog that ignored OK is cancelled here, otherwise DoModal would wait for ever.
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
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgGetLineType), [&](afx::ModalRun& run) {
        tqheadless::click(types.GetDlgItem(TqBsDlgGetLineType::kFromFile)->GetSafeHwnd());
        // Counted after the click on the file button, so that the file's line types are counted,
        // and kept in an outer variable because the list's window is gone when DoModal returns.
        listed = types.m_ctrlList.GetItemCount();
        // Index 1 is the second row; OK below takes the line type selected here.
        types.m_ctrlList.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        types.m_ctrlList.Invalidate();
        r.secondPng = tqheadless::renderWindowPng(types.GetSafeHwnd(), error);
        tqheadless::click(types.GetDlgItem(IDOK)->GetSafeHwnd());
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
    // The record of message boxes is shared, so it is emptied first. The messages reported at the
    // end then come from this dialog alone.
    afx::clearShownMessageBoxes();
    TqBsDlgSelectColor dialog;
    dialog.m_nAllowByEntity = 0;
    dialog.m_nColor = 1;
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectColor), [&](afx::ModalRun& run) {
        // 257 is refused without by entity: the preview shows a cross and OK
        // keeps the dialog open.
        dialog.m_ctrlEdit.SetWindowText(L"257");
        tqheadless::click(dialog.GetDlgItem(IDOK)->GetSafeHwnd());
        // Whether the dialog is still visible after OK is the test: a refused value leaves it
        // open, and the rest of the script needs it open.
        r.report.push_back(std::wstring(L"257 without by entity: ") +
                           (dialog.IsWindowVisible() ? L"refused" : L"accepted"));
        // Swatch may give null, in which case the click is skipped and the colour stays unpicked.
        if (TqBsCtlColorButton* swatch = dialog.Swatch(30))
            tqheadless::click(swatch->GetSafeHwnd());
        r.png = tqheadless::renderWindowPng(dialog.GetSafeHwnd(), error);
        // The double click is meant to choose the colour and close the dialog in one go, so the
        // picture has to be taken before it.
        if (TqBsCtlColorButton* swatch = dialog.Swatch(30))
            tqheadless::doubleClick(swatch->GetSafeHwnd());
        if (dialog.IsWindowVisible()) run.end(IDCANCEL);
    });
    if (dialog.DoModal() != IDOK || r.png.empty()) {
        r.error = error.empty() ? L"the colour dialog did not close with OK"
                                : std::wstring(error.begin(), error.end());
        return r;
    }
    for (const afx::MessageBoxRecord& box : afx::shownMessageBoxes())
        r.report.push_back(L"Message: " + box.text);
    // Read after DoModal returned IDOK, so it is the dialog's accepted colour, not the 257 typed
    // first.
    r.report.push_back(L"Swatch 30 double-clicked: colour " + std::to_wstring(dialog.m_nColor));
    r.ok = true;
    return r;
}

}  // namespace dozuv::uidemo
