/*
 * Drives a modeless progress dialog while a long operation runs in the caller's own loop. The
 * order is Init, StartOperation, repeated SetOperationProgress, then CompleteOperation or
 * CancelOperation; Init sets m_bActive, which the progress, text and title calls test first.
 * PumpMessages lets the dialog repaint and take clicks meanwhile, and IsCanceled reports the flag
 * that CancelOperation sets. The parent stays disabled from Init until ReleaseParent.
 */
#include "tqbase/tqbsprogress.h"

#include <cstdint>

#include "afx/afxresource.h"
#include "../internal/tqbasemodule.h"

namespace {
constexpr int kSmallStep = 1000;
constexpr int kLargeStep = 10000;
constexpr std::int64_t kLargeRange = 500000;
}  // namespace

TqBsProgress::TqBsProgress() = default;

TqBsProgress::~TqBsProgress() {
    if (!m_bActive) return;
    ReleaseParent();
    if (m_dialog.GetSafeHwnd() && m_dialog.IsWindowVisible()) m_dialog.DestroyWindow();
    m_bActive = 0;
}

void TqBsProgress::SetStep(int step) {
    m_nStep = step > 0 ? step : 1;
}

void TqBsProgress::Show(int showCommand) {
    if (m_dialog.GetSafeHwnd()) m_dialog.ShowWindow(showCommand);
}

void TqBsProgress::Init(UINT templateId, CWnd* parent, const CString& title, const CString& text) {
    if (m_bActive) return;
    m_pParent = parent;
    // Pumped messages could otherwise start another command in the parent in the middle of the
    // operation.
    if (m_pParent) m_pParent->EnableWindow(FALSE);
    m_dialog.m_strTitle = title;
    m_dialog.m_strText = text;
    BOOL created = FALSE;
    if (templateId != 0) {
        created = m_dialog.Create(templateId, parent);
    } else {
        CAfxResourceScope resources(tqbase::moduleInstance());
        created = m_dialog.Create(TqBsDlgProgress::kTemplate, parent);
    }
    if (created) {
        m_dialog.ShowWindow(SW_SHOWNORMAL);
        m_dialog.SetFocus();
    }
    m_dialog.m_pOwner = this;
    // Set even when the dialog could not be created: the parent is disabled by now, and
    // CompleteOperation must get past its test to enable it again.
    m_bActive = 1;
}

void TqBsProgress::StartOperation(int lower, int upper) {
    if (!m_bActive) return;
    if (lower != upper) {
        if (m_dialog.m_ctrlProgress.GetSafeHwnd()) m_dialog.m_ctrlProgress.SetRange32(lower, upper);
        // Widened before subtracting, as the difference of two ints can overflow: -2000000000 to
        // 2000000000 spans 4000000000. A range of 499999 gets step 1000, one of 500000 gets 10000,
        // replacing any earlier SetStep.
        const std::int64_t range = static_cast<std::int64_t>(upper) - lower;
        m_nStep = range >= kLargeRange ? kLargeStep : kSmallStep;
    }
    m_bCanceled = 0;
    if (m_dialog.GetSafeHwnd()) {
        m_dialog.SendMessage(WM_NULL);
        m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

void TqBsProgress::SetOperationProgress(int position) {
    // The step is at least 1, so the remainder is defined. With step 1000, position 2999 returns
    // here and 3000 moves the bar.
    if (!m_bActive || position % m_nStep != 0) return;
    if (m_dialog.m_ctrlProgress.GetSafeHwnd()) m_dialog.m_ctrlProgress.SetPos(position);
    if (m_dialog.GetSafeHwnd()) m_dialog.InvalidateRect(nullptr, FALSE);
    PumpMessages();
}

void TqBsProgress::SetOperationText(const CString& text) {
    if (!m_bActive) return;
    m_dialog.m_strText = text;
    if (m_dialog.GetSafeHwnd()) {
        m_dialog.SetDlgItemText(TqBsDlgProgress::kTextControl, text);
        m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    PumpMessages();
}

void TqBsProgress::SetOperationTitle(const CString& title) {
    if (!m_bActive) return;
    m_dialog.m_strTitle = title;
    if (m_dialog.GetSafeHwnd()) m_dialog.SetWindowText(title);
}

int TqBsProgress::IsCanceled() {
    PumpMessages();
    return m_bCanceled ? 1 : 0;
}

void TqBsProgress::CompleteOperation() {
    if (!m_bActive) return;
    if (m_dialog.m_ctrlProgress.GetSafeHwnd()) {
        int lower = 0, upper = 0;
        m_dialog.m_ctrlProgress.GetRange(lower, upper);
        // The last position shown may fall short of the end: with step 1000 and an upper bound of
        // 2500 the bar stood at 2000.
        m_dialog.m_ctrlProgress.SetPos(upper);
    }
    // Enabled before the dialog goes, since Windows could otherwise activate another application's
    // window instead of the disabled parent.
    ReleaseParent();
    if (m_dialog.GetSafeHwnd() && m_dialog.IsWindowVisible()) m_dialog.DestroyWindow();
    m_bActive = 0;
}

void TqBsProgress::CancelOperation() {
    // Stays set until the next StartOperation that finds the object active, so the caller's loop
    // can still ask for it after m_bActive is cleared.
    m_bCanceled = 1;
    ReleaseParent();
    m_bActive = 0;
}

void TqBsProgress::AfterModalDialog() {
    if (m_pParent) m_pParent->EnableWindow(FALSE);
    if (m_dialog.GetSafeHwnd()) m_dialog.EnableWindow(TRUE);
}

// Empties the queue of this thread without waiting. Handlers run inside the caller's loop and may
// change this object's state, which is why IsCanceled pumps before it reads the flag.
void TqBsProgress::PumpMessages() {
    while (PeekMessageW(&m_msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m_msg);
}

void TqBsProgress::ReleaseParent() {
    if (!m_pParent) return;
    m_pParent->EnableWindow(TRUE);
    m_pParent->SetFocus();
}
