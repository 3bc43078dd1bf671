#pragma once
// The owner-drawn button of the control library: a push button, check box
// or radio button with an image and a text. Without the visual-style
// library it draws plain three-dimensional frames (a flat tool button shows
// its frame only while hot or pressed); it tracks the mouse for a hot look,
// greys its image when disabled, can repeat its command while held down,
// moves the check of its radio group with the arrow keys and carries its own
// tooltip. Every button of the class is owner-drawn, whatever type its
// template gave it; the type is read once as it is attached.
#include "afx/cbutton.h"
#include "afx/cimagelist.h"
#include "afx/csize.h"
#include "afx/ctooltipctrl.h"
#include "wincore/cstring.h"
#include "wincore/modulehandle.h"

class CTqUiBitmapButton : public CButton {
    DECLARE_DYNCREATE(CTqUiBitmapButton)
public:
    // The auto-repeat timer.
    static constexpr UINT_PTR kRepeatTimer = 1;
    // Space between the edge and the image, and between the image and text.
    static constexpr int kMargin = 5;

    CTqUiBitmapButton();
    ~CTqUiBitmapButton() override;

    // "<bitmap>|<text>" in the window text: the bitmap becomes the image and
    // the text the window text and the tooltip.
    void AutoLoad();
    void Reload(const wchar_t* name) { SetImage(name); }

    // Unchecked images: a bitmap resource by name (MAKEINTRESOURCE), icons,
    // bitmaps, or bitmap resources by id (a hot id of 0: no hot image).
    void SetImage(const wchar_t* name);
    void SetImage(HICON icon, int destroy = 1, HICON hot = nullptr);
    void SetImage(HBITMAP bitmap, int owned = 1, HBITMAP hot = nullptr, int unused = 0);
    void SetImage(UINT id, UINT hotId = 0);
    // The same three forms for the checked images.
    void SetCheckedImage(HICON icon, int destroy = 1, HICON hot = nullptr);
    void SetCheckedImage(HBITMAP bitmap, int owned = 1, HBITMAP hot = nullptr, int unused = 0);
    void SetCheckedImage(UINT id, UINT hotId = 0);

    // The corner colour most corners share (ties to the earlier of top-left,
    // top-right, bottom-left, bottom-right).
    static COLORREF GetTransColor(HBITMAP bitmap);
    static COLORREF GetTransColor(CBitmap* bitmap);

    void SetTooltip(const wchar_t* text);
    CToolTipCtrl* GetToolTipCtrl() { return &m_ToolTip; }
    void SetMouseCursor(HCURSOR cursor) { m_hMouseCursor = cursor; }

    BOOL IsPressed() const { return m_bPushed && m_bHighlighted; }
    BOOL IsPush() const { return IsPressed(); }
    BOOL IsBPushed() const { return m_bPushed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsCheckBox() const { return m_bCheckBox; }
    BOOL IsRadioButton() const { return m_bRadioButton; }
    BOOL IsAutoCheck() const { return m_bAutoCheck; }
    BOOL IsCaptured() const { return m_bCaptured; }
    void SetPush(int push);

    void SetTextColor(COLORREF color) { m_clrText = color; }
    void SetTextHotColor(COLORREF color) { m_clrTextHot = color; }
    void SetFaceColor(COLORREF color, int repaint = 1);
    void SetIsToolButton(int tool) { m_nToolButton = tool ? 1 : 0; }
    BOOL GetIsToolButton() const { return m_nToolButton == 1; }
    // 0: standard, 1: flat tool button, 2: semi-flat, 3: no border.
    void SetBorderStyle(int style) { m_nToolButton = style; }
    // 0 left, 1 right, 2 centre.
    void SetTextAlign(int align) { m_nTextAlign = align; }
    void SetImageRight(int right) { m_bImageRight = right; }
    void SetAutorepeatMode(int milliseconds) { m_nAutorepeat = milliseconds; }
    BOOL IsAutorepeatCommandMode() const { return m_nAutorepeat > 0; }
    void EnableImageOnly(bool imageOnly) { m_bImageOnly = imageOnly ? 1 : 0; }
    BOOL IsImageOnly() const { return m_bImageOnly; }
    void EnableMenuFont(int, int repaint = 1);
    void EnableFullTextTooltip(int enable);
    CSize ImageSize() const { return m_sizeImage; }

    static BOOL EnableWinXPTheme(int enable);
    static int m_bWinXPTheme;

    BOOL DrawParentBackground(CWnd* window, CDC* dc, RECT* clip = nullptr);
    BOOL DrawXPTheme(CDC* dc, CRect rect, CTqUiBitmapButton* button, UINT state);
    // Lightens (alpha -1: half-way to the highlight colour) or scales the
    // pixels of the rectangle that are not the transparent colour.
    BOOL HighlightRect(CDC* dc, CRect rect, int alpha, COLORREF transparent);
    static COLORREF PixelAlpha(COLORREF pixel, double f0, double f1, double f2);
    static int AdjustChannel(int value, double factor);
    // The grey of a disabled image for one colour.
    static COLORREF GetGrayColor(COLORREF color, COLORREF transparent);

    virtual void CleanUp();
    virtual CSize SizeToContent(int keepSize = 0);
    virtual void OnFillBackground(CDC* dc, const CRect& rect);
    virtual void OnDrawBorder(CDC* dc, CRect& rect, UINT state);
    virtual void OnDrawFocusRect(CDC* dc, const CRect& rect);
    virtual void OnDraw(CDC* dc, const CRect& rect, UINT state);
    virtual void OnDrawText(CDC* dc, const CRect& rect, const CString& text, UINT format,
                            UINT state);
    virtual void CreateMyDisable(HBITMAP bitmap, int checked);
    virtual HGDIOBJ SelectFont(CDC* dc);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The image list of a slot (checked or not; 0 normal, 1 hot, 2 disabled).
    CImageList& ImageSlot(int checked, int kind);

protected:
    // The drop-down button draws its arrow zone through a second button.
    friend class CTqUiDropDownButton;

    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void InitStyle(DWORD style);
    void ClearImages(int checked);
    void SetImageInternal(HBITMAP normal, int owned, HBITMAP hot, int unused, int checked);
    void SetImageInternal(HICON normal, int destroy, HICON hot, int checked);
    void SetImageInternal(UINT id, UINT hotId, int checked);
    void DrawBorder(CDC* dc, CRect& rect, UINT state);
    BOOL CheckNextPrevRadioButton(BOOL next);
    void UncheckRadioButtonsInGroup();
    void EnsureToolTip();
    void Repaint();
    void RepaintNow();
    void SendCommand(CWnd* target);

    UINT OnGetDlgCode();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnCancelMode(WPARAM, LPARAM);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnEnable(BOOL enable);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnMove(WPARAM, LPARAM);
    void OnKillFocus(CWnd* newWnd);
    void OnTimer(UINT_PTR id);
    LRESULT OnSetFont(WPARAM, LPARAM);
    LRESULT OnGetFont(WPARAM, LPARAM);
    LRESULT OnGetCheck(WPARAM, LPARAM);
    LRESULT OnSetCheck(WPARAM, LPARAM);

    int m_nToolButton = 0;
    int m_nTextAlign = 2;
    int m_bImageRight = 0;
    int m_bDrawParentBackground = 0;
    int m_bDrawFocus = 1;
    int m_bHighlightChecked = 1;
    int m_bEmbossDisabled = 1;
    int m_bCommandOnDown = 0;
    RECT m_rcThemeMargins{0, 0, 0, 0};
    int m_bPushed = 0;
    int m_bPressedHere = 0;
    int m_bHighlighted = 0;
    int m_bCaptured = 0;
    int m_bMouseOver = 0;
    int m_bChecked = 0;
    int m_bCheckBox = 0;
    int m_bRadioButton = 0;
    int m_bAutoCheck = 0;
    CSize m_sizeImage{0, 0};
    CImageList m_ilNormal, m_ilHot, m_ilDisabled;
    CImageList m_ilChecked, m_ilCheckedHot, m_ilCheckedDisabled;
    int m_bFullTextTooltip = 0;
    int m_bUpdateFullTextTooltip = 0;
    CToolTipCtrl m_ToolTip;
    HCURSOR m_hMouseCursor = nullptr;
    CPoint m_ptPressedOffset{0, 0};
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextHot = static_cast<COLORREF>(-1);
    COLORREF m_clrFace = static_cast<COLORREF>(-1);
    COLORREF m_clrTransparent = 0;
    HFONT m_hFont = nullptr;
    int m_nAutorepeat = 0;
    HMODULE m_hThemeLibrary = nullptr;
    BYTE m_bThemeDisabledState = 1;
    BYTE m_bTipSuppressed = 0;
    BYTE m_bPushLatched = 0;
    BYTE m_bImageOnly = 1;
    BYTE m_bFocused = 0;

    DECLARE_MESSAGE_MAP()
};
