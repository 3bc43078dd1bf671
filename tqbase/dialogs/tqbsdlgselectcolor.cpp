/*
 * Lets the user pick a colour index from swatches, from the buttons for the logical colours or by
 * typing a number. OnInitDialog builds the swatches at run time inside three group boxes and sets
 * the permitted range from the two allow flags, so these flags must be set before DoModal. Clicks
 * pass through Choose, which updates the number, the preview and the edit together; typing changes
 * only the preview until the data exchange reads the edit. The same exchange rejects a number
 * outside the range.
 */
#include "tqbase/tqbsdlgselectcolor.h"

#include <cwchar>

#include "afx/afxmessagebox.h"
#include "afx/afxresource.h"
#include "afx/cdataexchange.h"
#include "../internal/tqbasemodule.h"

IMPLEMENT_DYNAMIC(TqBsDlgSelectColor, CTqUiDialog)

BEGIN_MESSAGE_MAP(TqBsDlgSelectColor, CTqUiDialog)
ON_EN_CHANGE(TqBsDlgSelectColor::kEdit, &TqBsDlgSelectColor::OnChangeEdit)
ON_WM_SHOWWINDOW()
ON_EN_SETFOCUS(TqBsDlgSelectColor::kEdit, &TqBsDlgSelectColor::OnSetFocusEdit)
ON_BN_CLICKED(TqBsDlgSelectColor::kByLayer, &TqBsDlgSelectColor::OnByLayer)
ON_BN_CLICKED(TqBsDlgSelectColor::kByBlock, &TqBsDlgSelectColor::OnByBlock)
ON_BN_CLICKED(TqBsDlgSelectColor::kByEntity, &TqBsDlgSelectColor::OnByEntity)
ON_BN_DOUBLECLICKED(TqBsDlgSelectColor::kByLayer, &TqBsDlgSelectColor::OnByLayerDouble)
ON_BN_DOUBLECLICKED(TqBsDlgSelectColor::kByBlock, &TqBsDlgSelectColor::OnByBlockDouble)
ON_BN_DOUBLECLICKED(TqBsDlgSelectColor::kByEntity, &TqBsDlgSelectColor::OnByEntityDouble)
ON_CONTROL_RANGE(BN_CLICKED, TqBsDlgSelectColor::kSwatchBase, TqBsDlgSelectColor::kSwatchBase + 257,
                 &TqBsDlgSelectColor::OnSwatch)
ON_CONTROL_RANGE(BN_DOUBLECLICKED, TqBsDlgSelectColor::kSwatchBase,
                 TqBsDlgSelectColor::kSwatchBase + 257, &TqBsDlgSelectColor::OnSwatchDouble)
END_MESSAGE_MAP()

namespace {

// Pixel distances from the top left corner of a group box to its first swatch, then the two swatch
// sizes. The lower palette block starts 81 pixels down: five rows of 15 take 75, which leaves a
// gap of 6.
constexpr int kOffsetX = 7;
constexpr int kOffsetY = 17;
constexpr int kSmall = 15;
constexpr int kLarge = 22;
constexpr int kLowerBlock = 81;

}  // namespace

TqBsDlgSelectColor::TqBsDlgSelectColor(CWnd* parent) : CTqUiDialog(kTemplate, parent, nullptr) {
    SetDialogName(L"TqBase-TqBsDlgSelectColor");
    SetHelpTheme(L"new_relief0903.htm");
}

TqBsDlgSelectColor::~TqBsDlgSelectColor() = default;

INT_PTR TqBsDlgSelectColor::DoModal() {
    CAfxResourceScope resources(tqbase::moduleInstance());
    // Drops the buttons of an earlier run; otherwise the new ones would be added behind them with
    // the same control ids, and Swatch would find the old ones first.
    m_swatches.clear();
    return CTqUiDialog::DoModal();
}

void TqBsDlgSelectColor::DoDataExchange(CDataExchange* pDX) {
    CTqUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kEdit, m_ctrlEdit);
    DDX_Control(pDX, kPreview, m_ctrlPreview);
    DDX_Control(pDX, kGreyGroup, m_ctrlGreyGroup);
    DDX_Control(pDX, kStandardGroup, m_ctrlStandardGroup);
    DDX_Control(pDX, kFullGroup, m_ctrlFullGroup);
    DDX_Text(pDX, kEdit, m_nColor);
    // Checked only when reading from the controls, against the limits set in OnInitDialog. Fail
    // aborts the exchange by an exception, so nothing after it runs.
    if (pDX->m_bSaveAndValidate && (m_nColor < m_nLower || m_nColor > m_nUpper)) {
        CString text;
        text.Format(L"Введите целое число от %d до %d.", m_nLower, m_nUpper);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

// The control id carries the colour: OnSwatch gets the index back by subtracting kSwatchBase. A
// button that cannot be created is left out, and Swatch then returns null for its index.
void TqBsDlgSelectColor::AddSwatch(int index, int x, int y, int size) {
    auto swatch = std::make_unique<TqBsCtlColorButton>();
    if (!swatch->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(x, y, x + size, y + size),
                        this, static_cast<UINT>(kSwatchBase + index)))
        return;
    swatch->SetColor(index);
    m_swatches.push_back(std::move(swatch));
}

TqBsCtlColorButton* TqBsDlgSelectColor::Swatch(int index) const {
    for (const auto& s : m_swatches)
        if (s->GetDlgCtrlID() == kSwatchBase + index) return s.get();
    return nullptr;
}

BOOL TqBsDlgSelectColor::OnInitDialog() {
    CenterWindow();
    CTqUiDialog::OnInitDialog();
    SetDlgItemInt(kEdit, static_cast<UINT>(m_nColor), TRUE);
    m_ctrlPreview.SetColor(m_nColor);
    // The group rectangle comes in screen coordinates, but the swatches are children of the
    // dialog, so the corner is converted to client coordinates first.
    auto origin = [this](CWnd& group) {
        CRect r;
        group.GetWindowRect(&r);
        ScreenToClient(&r);
        return CPoint(r.left + kOffsetX, r.top + kOffsetY);
    };
    const CPoint full = origin(m_ctrlFullGroup);
    // Each column holds ten indexes: the even ones run downwards from 8 to 0 in the upper block,
    // the odd ones upwards from 1 to 9 in the lower. The first column starts with 18 and 11; the
    // last one (c = 23, r = 4) ends with 240 and 249, so 10 to 249 are covered once each.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 24; ++c) {
            AddSwatch(18 - 2 * r + 10 * c, full.x + kSmall * c, full.y + kSmall * r, kSmall);
            AddSwatch(11 + 2 * r + 10 * c, full.x + kSmall * c, full.y + kLowerBlock + kSmall * r,
                      kSmall);
        }
    const CPoint standard = origin(m_ctrlStandardGroup);
    for (int i = 0; i < 9; ++i) AddSwatch(1 + i, standard.x + kLarge * i, standard.y, kLarge);
    const CPoint grey = origin(m_ctrlGreyGroup);
    for (int i = 0; i < 6; ++i) AddSwatch(250 + i, grey.x + kLarge * i, grey.y, kLarge);
    // Index 0 is by block, 256 by layer and 257 by entity. With logical colours the range is 0 to
    // 257, or 0 to 256 without by entity; without them it is 1 to 255 and all three buttons are
    // disabled, whatever m_nAllowByEntity says.
    if (m_nAllowLogical) {
        m_nLower = 0;
        m_nUpper = m_nAllowByEntity ? 257 : 256;
        if (!m_nAllowByEntity)
            if (CWnd* w = GetDlgItem(kByEntity)) w->EnableWindow(FALSE);
    } else {
        m_nLower = 1;
        m_nUpper = 255;
        for (int id : {kByBlock, kByLayer, kByEntity})
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    }
    return TRUE;
}

void TqBsDlgSelectColor::OnChangeEdit() {
    CString text;
    m_ctrlEdit.GetWindowText(text);
    // The preview gets -1 for an empty edit or a logical colour that is not allowed. The
    // conversion stops at the first character that is no digit, so "12a" previews 12. m_nColor
    // stays as it was.
    int value = -1;
    if (!text.IsEmpty()) {
        value = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
        if (!m_nAllowLogical && (value == 0 || value == 256 || value == 257)) value = -1;
        if (m_nAllowLogical && !m_nAllowByEntity && value == 257) value = -1;
    }
    m_ctrlPreview.SetColor(value);
}

void TqBsDlgSelectColor::OnShowWindow(BOOL bShow, UINT) {
    Default();
    if (bShow) m_ctrlEdit.SetFocus();
}

void TqBsDlgSelectColor::OnSetFocusEdit() {
    m_ctrlEdit.SetSel(0, -1);
}

// The member must be set before UpdateData(FALSE), which writes it into the edit.
void TqBsDlgSelectColor::Choose(int color) {
    m_nColor = color;
    m_ctrlPreview.SetColor(color);
    UpdateData(FALSE);
}

void TqBsDlgSelectColor::OnByLayer() {
    Choose(256);
}
void TqBsDlgSelectColor::OnByBlock() {
    Choose(0);
}
void TqBsDlgSelectColor::OnByEntity() {
    Choose(257);
}
// The double-click handlers choose first and confirm second, so that the edit already holds the
// new number if confirming reads it back.
void TqBsDlgSelectColor::OnByLayerDouble() {
    Choose(256);
    OnOK();
}
void TqBsDlgSelectColor::OnByBlockDouble() {
    Choose(0);
    OnOK();
}
void TqBsDlgSelectColor::OnByEntityDouble() {
    Choose(257);
    OnOK();
}
void TqBsDlgSelectColor::OnSwatch(UINT id) {
    Choose(static_cast<int>(id) - kSwatchBase);
}
void TqBsDlgSelectColor::OnSwatchDouble(UINT id) {
    Choose(static_cast<int>(id) - kSwatchBase);
    OnOK();
}
