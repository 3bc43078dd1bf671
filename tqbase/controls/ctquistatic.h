#pragma once
// A static text that draws its window text itself: colour and its own font,
// a solid, gradient or no background, raised or sunken 3D text, rotated or
// flashing text, edge and border, and a link that opens a web or mail
// address or notifies the parent. Every setter returns the control, so calls
// chain.
#include "afx/cdc.h"
#include "afx/cstatic.h"
#include "wincore/cstring.h"

class CTqUiStatic : public CStatic {
public:
    enum Type3D { Raised = 0, Sunken = 1 };
    enum BackFillMode { Normal = 0, Gradient = 1 };
    // The code of the notification a click on a notifying link sends.
    static constexpr UINT kLinkNotify = 0x8200;
    static constexpr UINT_PTR kFlashTimer = 1;
    static constexpr UINT kFlashInterval = 500;
    static constexpr int kGradientSteps = 100;

    CTqUiStatic();
    ~CTqUiStatic() override;

    virtual CTqUiStatic& SetBkColor(COLORREF color, COLORREF gradientEnd = 0,
                                    BackFillMode mode = Normal);
    virtual CTqUiStatic& SetTextColor(COLORREF color);
    virtual CTqUiStatic& SetText(const CString& text);
    virtual CTqUiStatic& SetFontBold(BOOL bold);
    virtual CTqUiStatic& SetFontName(const CString& name, BYTE charSet = 1);
    virtual CTqUiStatic& SetFontUnderline(BOOL underline);
    virtual CTqUiStatic& SetFontItalic(BOOL italic);
    virtual CTqUiStatic& SetFontSize(int points);
    virtual CTqUiStatic& SetSunken(BOOL sunken);
    virtual CTqUiStatic& SetBorder(BOOL border);
    virtual CTqUiStatic& SetTransparent(BOOL transparent);
    virtual CTqUiStatic& FlashText(BOOL flash);
    virtual CTqUiStatic& FlashBackground(BOOL flash);
    virtual CTqUiStatic& SetLink(BOOL link, BOOL notifyParent);
    virtual CTqUiStatic& SetLinkCursor(HICON cursor);
    virtual CTqUiStatic& SetFont3D(BOOL on, Type3D type = Raised);
    virtual CTqUiStatic& SetRotationAngle(UINT angle, BOOL rotate);
    virtual CTqUiStatic& SetText3DHiliteColor(COLORREF color);
    void SetHyperlink(const CString& address) { m_strLink = address; }

    // Bands of the colour run from `from` at the left to `to` at the right.
    void DrawGradientFill(CDC* dc, CRect* rect, COLORREF from, COLORREF to, int steps);
    // Steps 2 to 7 of the painting on a device context (the window's or a memory one).
    void DrawContents(CDC* dc, const CRect& client);

    const LOGFONTW& FontDescription() const { return m_lf; }
    BOOL IsFlashShown() const { return m_bState; }
    int FlashKind() const { return m_nFlash; }
    BOOL IsTimerRunning() const { return m_bTimer; }
    // The address a click refused to open (anything but a web or mail address).
    const CString& RefusedLink() const { return m_strRefused; }

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void ReconstructFont();
    void UpdateSurface();

    void OnPaint();
    void OnTimer(UINT_PTR id);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    LRESULT OnSysColorChange(WPARAM, LPARAM);
    LRESULT OnSetFontMessage(WPARAM, LPARAM);

    COLORREF m_crText;
    COLORREF m_cr3DHiliteColor = RGB(255, 255, 255);
    CBrush m_hwndBrush;
    CBrush m_hBackBrush;
    LOGFONTW m_lf{};
    CFont m_font;
    BOOL m_bState = FALSE;
    BOOL m_bTimer = FALSE;
    BOOL m_bLink = TRUE;
    BOOL m_bTransparent = FALSE;
    BOOL m_bFont3d = FALSE;
    BOOL m_bNotifyParent = FALSE;
    BOOL m_bRotation = FALSE;
    int m_nFlash = 0;
    HICON m_hCursor = nullptr;
    Type3D m_3dType = Raised;
    BackFillMode m_fillmode = Normal;
    COLORREF m_crHiColor = 0;
    COLORREF m_crLoColor = 0;
    CString m_strLink;
    CString m_strRefused;

    DECLARE_MESSAGE_MAP()
};
