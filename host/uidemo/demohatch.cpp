// The hatch pattern controls: previews of patterns of the host's pattern
// file side by side, and the hatch selection dialog with a pattern chosen
// from its list by the keyboard.
#include <filesystem>

#include "afx/cframewnd.h"
#include "afx/cstatic.h"
#include "internal/dozuvuidemos.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"
#include "tqbase/ctquihatchpreview.h"
#include "tqbase/tqbsdlgselecthatch.h"
#include "wincore/winpath.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace dozuv::uidemo {

namespace {

// The name serves three times: as the label's text, as the last part of the path given to
// SetHatch, and in the report. The angle is in degrees.
struct Shown {
    const wchar_t* name;
    double angle;
};
constexpr Shown kShown[] = {{L"SOLID", 0}, {L"КИРПИЧ", 0}, {L"ГРУНТ", 0}, {L"ДИАГОНАЛЬ", 30}};

class PreviewWindow : public CFrameWnd {
public:
    CStatic labels[4];
    CTqUiHatchPreview previews[4];
};

}  // namespace

Result hatches() {
    Result r;
    std::wstring file;
    if (zcdbHostApplicationServices()->findFile(file, L"zwcadiso.pat") != Zcad::eOk) {
        r.error = L"the host's pattern file \"zwcadiso.pat\" is not in its support folders";
        return r;
    }
    // The trailing slash matters, because pattern names are appended directly: folder + L"SOLID"
    // must give a path inside the folder.
    const std::wstring folder = wc::pathText(wc::resolvePath(file).parent_path()) + L"/";
    std::string error;
    // On the heap because a CFrameWnd deletes itself once its window is destroyed; w must not be
    // touched after DestroyWindow below, and nothing deletes it here.
    auto* w = new PreviewWindow();
    if (!w->Create(nullptr, L"Образцы штриховок", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                   CRect(40, 40, 40 + 4 * 130 + 10, 40 + 180))) {
        r.error = L"the window could not be created";
        return r;
    }
    for (int i = 0; i < 4; ++i) {
        // Cells stand 130 apart and are 120 wide, so the last one runs from 400 to 520 in a frame
        // 4 * 130 + 10 = 530 wide.
        const int x = 10 + i * 130;
        w->labels[i].Create(kShown[i].name, WS_CHILD | WS_VISIBLE, CRect(x, 8, x + 120, 24), w,
                            100 + i);
        w->previews[i].Create(L"", WS_CHILD | WS_VISIBLE, CRect(x, 28, x + 120, 148), w, 200 + i);
        const Zcad::ErrorStatus es =
            w->previews[i].SetHatch((folder + kShown[i].name).c_str(), kShown[i].angle);
        ZcGePoint2dArray s, e;
        // Without a hatch both arrays stay empty, and the report gives 0 lines beside the status
        // instead of stopping the demonstration.
        if (w->previews[i].GetHatch()) w->previews[i].GetHatch()->getHatchLineData(s, e);
        r.report.push_back(L"Preview \"" + std::wstring(kShown[i].name) + L"\" at " +
                           std::to_wstring(static_cast<int>(kShown[i].angle)) + L"°: status " +
                           std::to_wstring(static_cast<int>(es)) + L", " +
                           std::to_wstring(s.length()) + L" hatch line(s)");
    }
    r.png = tqheadless::renderWindowPng(w->GetSafeHwnd(), error);
    // Destroyed before the picture is checked, so that the failure path leaves no window behind
    // either.
    w->DestroyWindow();
    if (r.png.empty()) {
        r.error = std::wstring(error.begin(), error.end());
        return r;
    }

    TqBsDlgSelectHatch dialog;
    dialog.m_strFolder = folder.c_str();
    // The script is set before DoModal, which does not return until the dialog ends. It captures
    // by reference, so dialog, r and error must outlive the modal loop.
    tqheadless::onModal(RUNTIME_CLASS(TqBsDlgSelectHatch), [&](afx::ModalRun& run) {
        r.report.push_back(L"The dialog lists " + std::to_wstring(dialog.m_ctrlList.GetCount()) +
                           L" pattern(s) and shows \"" +
                           std::wstring(dialog.m_ctrlPreview.GetHatchName()) + L"\"");
        dialog.m_ctrlList.SetFocus();
        for (int i = 0; i < 3; ++i) tqheadless::pressKey(VK_DOWN);
        r.secondPng = tqheadless::renderWindowPng(dialog.GetSafeHwnd(), error);
        tqheadless::click(dialog.GetDlgItem(IDOK)->GetSafeHwnd());
        // If OK left the dialog open, nobody else would close it and DoModal would not return.
        // Ending with IDCANCEL turns that into the error below.
        if (dialog.IsWindowVisible()) run.end(IDCANCEL);
    });
    const INT_PTR answer = dialog.DoModal();
    if (answer != IDOK || r.secondPng.empty()) {
        r.error = error.empty() ? L"the dialog did not close with OK"
                                : std::wstring(error.begin(), error.end());
        return r;
    }
    r.report.push_back(L"Closed with OK: pattern \"" + std::wstring(dialog.m_strPattern) + L"\"");
    r.ok = true;
    return r;
}

}  // namespace dozuv::uidemo
