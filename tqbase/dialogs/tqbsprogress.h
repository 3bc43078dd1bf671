#pragma once
// Progress of a long operation that runs in its caller's loop: a modeless
// dialog with a bar and the button "Прервать", the parent disabled while it
// is up. Positions show only at multiples of the step (1000 below a range of
// 500000, 10000 from there), and only there are pending messages pumped;
// IsCanceled pumps as well and tells whether the user interrupted.
#include "afx/cwnd.h"
#include "tqbase/tqbsdlgprogress.h"
#include "wincore/cstring.h"

class TqBsProgress {
public:
    TqBsProgress();
    virtual ~TqBsProgress();
    TqBsProgress(const TqBsProgress&) = delete;
    TqBsProgress& operator=(const TqBsProgress&) = delete;

    // A step of 0 or less is taken as 1: every position is a multiple of it.
    virtual void SetStep(int step);
    virtual void Show(int showCommand);
    // Shows the dialog from the template (0: the module's own, 101); does
    // nothing while an operation is active.
    virtual void Init(UINT templateId, CWnd* parent, const CString& title, const CString& text);
    virtual void StartOperation(int lower, int upper);
    virtual void CancelOperation();
    virtual void CompleteOperation();
    virtual int IsCanceled();
    virtual void SetOperationText(const CString& text);
    virtual void SetOperationTitle(const CString& title);
    virtual void SetOperationProgress(int position);

    CWnd* GetWnd() { return &m_dialog; }
    CWnd* GetParent() const { return m_pParent; }
    // After a modal dialog shown during the operation re-enabled the parent.
    void AfterModalDialog();

    int GetStep() const { return m_nStep; }
    int IsActive() const { return m_bActive; }

private:
    void PumpMessages();
    void ReleaseParent();

    CWnd* m_pParent = nullptr;
    int m_bCanceled = 0;
    int m_bActive = 0;
    TqBsDlgProgress m_dialog;
    MSG m_msg{};
    int m_nStep = 1;
};
