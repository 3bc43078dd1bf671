// The utility module's grade calculator, layer list and selection, driven
// without a person.
#include <map>

#include "afx/afxmodalscript.h"
#include "afx/cdc.h"
#include "internal/dozuvinputdemos.h"
#include "headless/dcpng.h"
#include "headless/windowinput.h"
#include "tqutilities/tqutdlggradecalculate.h"
#include "tqutilities/tqutdlgpicklayers.h"
#include "tqutilities/tqutnamelists.h"
#include "tqutilities/tqutselection.h"
#include "wincore/format.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace dozuv::inputdemo {

namespace {

// Each byte becomes one wide character with no decoding, so the result is right for plain ASCII
// messages; a multi-byte character would come out as several.
std::wstring fromAscii(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

}  // namespace

Result gradeCalculatorDemo() {
    Result r;
    std::string error;
    // The unit is static state that outlives a dialog, so it is set before the dialog opens;
    // otherwise the first line of the report, which says percent, could show a grade in some other
    // unit.
    TqUtDlgGradeCalculate::s_nLastUnit = TqUtDlgGradeCalculate::kPercent;
    // Hands over the script for the dialog that tqutGradeCalculator opens further down; the steps
    // run while that call is inside its modal loop. They write to r and error by reference, so
    // both must stay alive until the call returns.
    afx::scriptModal(RUNTIME_CLASS(TqUtDlgGradeCalculate), [&](afx::ModalRun& run) {
        auto& d = *static_cast<TqUtDlgGradeCalculate*>(run.dialog);
        r.report.push_back(
            wc::format(L"  opened in percent: grade %.2f %%", d.m_editGrade.GetValue()));
        auto choose = [&](int unit) {
            // SetCurSel does not notify the parent, so the CBN_SELCHANGE a person's choice would
            // cause is sent by hand, with 304 as the combo's control id. The unit constant doubles
            // as the list index, so the constants and the order of the list must agree.
            d.m_comboUnit.SetCurSel(unit);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(304, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(d.m_comboUnit.GetSafeHwnd()));
        };
        // As arithmetic, the tangent 0.05 passed in below is 5 %, 50 per mille, 1:20 and about
        // 2.86 degrees, which helps in checking these lines.
        choose(TqUtDlgGradeCalculate::kPerMille);
        r.report.push_back(wc::format(L"  in per mille: %.2f", d.m_editGrade.GetValue()));
        choose(TqUtDlgGradeCalculate::kRatio);
        r.report.push_back(wc::format(L"  as a ratio: 1:%.4f", d.m_editGrade.GetValue()));
        choose(TqUtDlgGradeCalculate::kDegrees);
        r.report.push_back(wc::format(L"  in degrees: %.2f", d.m_editGrade.GetValue()));
        choose(TqUtDlgGradeCalculate::kPercent);
        // The projection typed: the design elevation follows.
        d.m_editProjection.SetFocus();
        // Setting the text from code leaves the edit unmodified, so the modify flag is raised by
        // hand to make it look typed. Moving the focus to the grade then makes the projection edit
        // lose it, as it would when a person tabs on. With base 125.4 and grade 0.05, a projection
        // of 80 means a rise of 4: design 129.4, slope length about 80.1.
        d.m_editProjection.SetWindowText(L"80");
        d.m_editProjection.SetModify(TRUE);
        d.m_editGrade.SetFocus();
        r.report.push_back(wc::format(L"  projection 80: design elevation %.3f, slope length %.3f",
                                      d.m_editDesign.GetValue(), d.m_editSlope.GetValue()));
        // The picture comes before the click on OK, because that click ends the dialog and its
        // window.
        r.png = tqheadless::renderWindowPng(d.GetSafeHwnd(), error);
        tqheadless::click(d.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    double base = 125.4, projection = 50, grade = 0.05, design = 0;
    // Blocks until the script has pressed OK. The four variables carry the starting values in and
    // are read again afterwards for the report; grade is a tangent here, not a percentage.
    const bool ok = tqutGradeCalculator(0, &base, &projection, &grade, &design);
    r.report.push_back(
        wc::format(L"  returned %s: base %.3f, projection %.3f, grade %.4f (tangent), design %.3f",
                   ok ? L"true" : L"false", base, projection, grade, design));
    // A missing picture fails the demonstration even when the calculator returned true. An empty
    // error text means the renderer reported nothing, hence the general message.
    if (!ok || r.png.empty()) {
        r.error = error.empty() ? L"the dialog did not run" : fromAscii(error);
        return r;
    }
    r.ok = true;
    return r;
}

Result pickLayersDemo(ZcDbDatabase* db, const std::wstring& prefix) {
    Result r;
    if (!db) {
        r.error = L"no drawing";
        return r;
    }
    // The array chosen works both ways: it goes in holding the prefix and is read after DoModal as
    // the list of picked names. The dialog keeps pointers to both arrays, so they must outlive it.
    CStringArray all, chosen;
    tqedLayCopyAll(all);
    chosen.Add(prefix.c_str());
    TqUtDlgPickLayers dialog;
    dialog.m_strTitle = L"Список слоев";
    dialog.m_pAllNames = &all;
    dialog.m_pSelectedNames = &chosen;
    std::string error;
    afx::scriptModal(RUNTIME_CLASS(TqUtDlgPickLayers), [&](afx::ModalRun& run) {
        r.report.push_back(wc::format(L"  %d layer(s) listed, %d preselected by \"%s\"",
                                      dialog.m_list.GetCount(), dialog.m_list.GetSelCount(),
                                      prefix.c_str()));
        // Taken before Invert is pressed, so the picture shows the preselection, while the names
        // reported later are its complement: with 2 of 5 layers preselected, the other 3.
        r.png = tqheadless::renderWindowPng(dialog.GetSafeHwnd(), error);
        tqheadless::click(dialog.GetDlgItem(4002)->GetSafeHwnd());  // invert
        tqheadless::click(dialog.GetDlgItem(IDOK)->GetSafeHwnd());
    });
    const bool ok = dialog.DoModal() == IDOK;
    std::wstring names;
    for (INT_PTR i = 0; i < chosen.GetSize(); ++i) names += (i ? L", " : L"") + chosen[i].str();
    r.report.push_back(L"  after Invert and OK: " + names);
    if (!ok || r.png.empty()) {
        r.error = error.empty() ? L"the dialog did not run" : fromAscii(error);
        return r;
    }
    r.ok = true;
    return r;
}

Result selectDemo(ZcDbDatabase* db) {
    Result r;
    if (!db) {
        r.error = L"no drawing";
        return r;
    }
    ads_name ss = {0, 0};
    // An empty or refused selection is a legitimate outcome of the script: it is reported with
    // ERRNO and the demonstration still succeeds. Since rb starts zeroed, the number reads 0 if
    // the variable cannot be fetched.
    if (!tqdbSelectEntities(nullptr, ss)) {
        resbuf rb{};
        zcedGetVar(L"ERRNO", &rb);
        r.report.push_back(wc::format(L"  nothing selected (ERRNO %d)", rb.resval.rint));
        r.ok = true;
        return r;
    }
    ZcDbObjectIdArray ids;
    tqdbAdsNameToObjectId(ss, ids);
    // The ids have been copied out by now, so the selection set can be released before the
    // entities are opened.
    zcedSSFree(ss);
    std::map<std::wstring, int> perLayer;
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbEntity* e = nullptr;
        // An entity that does not open is left out of the layer counts but stays in the total
        // below, so the layer lines may add up to less than the total.
        if (zcdbOpenObject(e, ids[i], ZcDb::kForRead) != Zcad::eOk) continue;
        ++perLayer[e->layer()];
        e->close();
    }
    r.report.push_back(wc::format(L"  %d entit(ies) selected", ids.length()));
    for (const auto& [layer, n] : perLayer)
        r.report.push_back(wc::format(L"    %d on layer \"%s\"", n, layer.c_str()));
    r.ok = true;
    return r;
}

}  // namespace dozuv::inputdemo
