/*
 * Offers a fixed set of line weights and hands the chosen one back in m_nWeight. The number behind
 * each row is kept as its item data; the row text is empty, and tqbsLineWeightToString produces
 * the wording for the two labels. Moving the selection changes only the "new" label, and m_nWeight
 * is written when OK or a double click confirms, so a cancel leaves the caller's value alone.
 */
#include "tqbase/tqbsdlggetlineweight.h"

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/cdataexchange.h"
#include "../internal/tqbasemodule.h"

IMPLEMENT_DYNAMIC(TqBsDlgGetLineWeight, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqBsDlgGetLineWeight, CTqUiDialog)
ON_BN_CLICKED(IDOK, &TqBsDlgGetLineWeight::OnOK)
ON_LBN_SELCHANGE(TqBsDlgGetLineWeight::kListControl, &TqBsDlgGetLineWeight::OnSelChangeList)
ON_LBN_DBLCLK(TqBsDlgGetLineWeight::kListControl, &TqBsDlgGetLineWeight::OnDblClkList)
END_MESSAGE_MAP()

namespace {

// By layer comes first, then by block; the rows are added in the order of these arrays.
constexpr int kLogical[] = {-1, -2};
constexpr int kWeights[] = {-3, 0,  5,  9,  13, 15,  18,  20,  25,  30,  35,  40, 50,
                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

}  // namespace

CString tqbsLineWeightToString(int weight) {
    switch (weight) {
        case -3:
            return L"Обычный";
        case -2:
            return L"ПоБлоку";
        case -1:
            return L"ПоСлою";
        default:
            break;
    }
    // Pads to at least three digits and puts the point after the first: 5 becomes "005" and then
    // "0.05 мм", 211 becomes "2.11 мм". The sign is taken off beforehand so that it does not count
    // as a digit: -25 gives "-0.25 мм".
    std::wstring digits = std::to_wstring(weight);
    const bool negative = !digits.empty() && digits[0] == L'-';
    if (negative) digits.erase(0, 1);
    while (digits.size() < 3) digits.insert(0, 1, L'0');
    digits.insert(1, 1, L'.');
    return CString((negative ? L"-" : L"") + digits + L" мм");
}

TqBsDlgGetLineWeight::TqBsDlgGetLineWeight(CWnd* parent) : CTqUiDialog(kTemplate, parent, nullptr) {
    SetDialogName(L"TqBase-TqBsDlgGetLineWeight");
}

TqBsDlgGetLineWeight::~TqBsDlgGetLineWeight() = default;

INT_PTR TqBsDlgGetLineWeight::DoModal() {
    CAfxResourceScope resources(tqbase::moduleInstance());
    return CTqUiDialog::DoModal();
}

void TqBsDlgGetLineWeight::DoDataExchange(CDataExchange* pDX) {
    CTqUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kListControl, m_ctrlList);
}

BOOL TqBsDlgGetLineWeight::OnInitDialog() {
    CTqUiDialog::OnInitDialog();
    const auto dialogFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (CFont* font = dialogFont ? CFont::FromHandle(dialogFont) : nullptr) {
        LOGFONTW lf{};
        if (font->GetLogFont(&lf)) {
            // Only the height differs from the dialog's own font. The new font is a member because
            // WM_SETFONT does not copy it: the list goes on using the handle after this function
            // returns.
            lf.lfHeight = 13;
            if (m_listFont.CreateFontIndirect(&lf))
                m_ctrlList.SendMessage(WM_SETFONT,
                                       reinterpret_cast<WPARAM>(m_listFont.GetSafeHandle()), TRUE);
        }
    }
    m_strCurrent = m_strNew = tqbsLineWeightToString(m_nWeight);
    CString text;
    text.Format(L"Текущий:\t%s", static_cast<const wchar_t*>(m_strCurrent));
    SetDlgItemText(kCurrentLabel, text);
    text.Format(L"Новый:\t\t%s", static_cast<const wchar_t*>(m_strNew));
    SetDlgItemText(kNewLabel, text);
    // The index that AddString returns is used, so the data lands on the right row wherever the
    // list puts it. Negative weights survive the trip through DWORD_PTR, as the cast back to int
    // restores -1 and -2.
    if (m_nShowLogical)
        for (int w : kLogical) m_ctrlList.SetItemData(m_ctrlList.AddString(L""), DWORD_PTR(w));
    for (int w : kWeights)
        m_ctrlList.SetItemData(m_ctrlList.AddString(L""), static_cast<DWORD_PTR>(w));
    // A weight outside the arrays selects no row. Setting the selection from code sends no
    // LBN_SELCHANGE, which is why both labels were filled by hand above.
    for (int i = 0; i < m_ctrlList.GetCount(); ++i)
        if (static_cast<int>(m_ctrlList.GetItemData(i)) == m_nWeight) {
            m_ctrlList.SetCurSel(i);
            break;
        }
    return FALSE;
}

void TqBsDlgGetLineWeight::OnOK() {
    const int index = m_ctrlList.GetCurSel();
    // Without a selection the weight passed in is kept, and the dialog still ends with IDOK.
    if (index >= 0) m_nWeight = static_cast<int>(m_ctrlList.GetItemData(index));
    EndDialog(IDOK);
}

void TqBsDlgGetLineWeight::OnSelChangeList() {
    const int index = m_ctrlList.GetCurSel();
    if (index < 0) return;
    m_strNew = tqbsLineWeightToString(static_cast<int>(m_ctrlList.GetItemData(index)));
    CString text;
    text.Format(L"Новый:\t\t%s", static_cast<const wchar_t*>(m_strNew));
    SetDlgItemText(kNewLabel, text);
}

void TqBsDlgGetLineWeight::OnDblClkList() {
    OnOK();
}
