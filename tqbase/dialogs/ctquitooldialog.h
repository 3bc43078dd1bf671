#pragma once
// A small modeless tool window with its own caption icons: a pin that
// switches auto-hide (the window shrinks to a 300-pixel caption strip at its
// top-right corner when the mouse leaves it for the drawing, and comes back
// when the mouse returns) and, with a help topic, a help icon.
#include "afx/cimagelist.h"
#include "wincore/cstring.h"
#include "zrx/ui/zcuidialog.h"

class CTqUiToolDialog : public CZcUiDialog {
    DECLARE_DYNAMIC(CTqUiToolDialog)
public:
    // The width of the collapsed strip.
    static constexpr int kStripWidth = 300;

    explicit CTqUiToolDialog(CWnd* parent = nullptr);

    int IsAutoHide() const { return m_bAutoHide; }
    void SetAutoHide(int autoHide);
    int IsActive() const { return m_bActive; }
    CRect GetFullRect() const { return CRect(m_rcFull); }
    void SetHelpTheme(const CString& theme) { m_strHelpTheme = theme; }
    CString GetHelpTheme() const { return m_strHelpTheme; }
    CImageList& CaptionImages() { return m_ilCaption; }
    // The pin's and the help icon's rectangles on the screen.
    CRect PinRect() const;
    CRect HelpRect() const;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT flags, CPoint point);
    void OnNcMouseMove(UINT hitTest, CPoint point);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL active);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnHelp();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);

private:
    void PaintCaptionIcons();
    void ComeBack();
    // The caption's height: the window's height less its client height.
    int FrameHeight() const;
    int PinOffset() const;

    int m_bActive = 0;
    int m_bAutoHide = 0;
    RECT m_rcFull{0, 0, 0, 0};
    CString m_strHelpTheme;
    CImageList m_ilCaption;

    DECLARE_MESSAGE_MAP()
};

namespace tqbase {
// How often the window manager's library was looked up in this process.
int windowManagerLookups();
}  // namespace tqbase
