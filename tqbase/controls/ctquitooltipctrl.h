#pragma once
// The window that shows the whole text of a cell too narrow for it: a popup
// over the cell, exactly as wide as the text plus 4 pixels, holding the
// mouse while shown and passing keys and clicks on to the windows below.
#include "afx/cwnd.h"
#include "wincore/cstring.h"

class CFont;

class CTqUiToolTipCtrl : public CWnd {
public:
    CTqUiToolTipCtrl();
    ~CTqUiToolTipCtrl() override;
    int Create(CWnd* owner);
    // 1 when the tooltip came up over the cell (client coordinates of the owner).
    int Show(CRect cell, const CString& text, CFont* font);
    void Hide();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CWnd* GetOwnerWnd() const { return m_pOwner; }
    CString GetShownText() const { return m_strText; }

protected:
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnPaint();
    // The window under a screen point; the tooltip itself stands for its owner.
    HWND TargetAt(POINT screen) const;

    CWnd* m_pOwner = nullptr;
    RECT m_rcText{0, 0, 0, 0};
    CString m_strText;

    DECLARE_MESSAGE_MAP()
};
