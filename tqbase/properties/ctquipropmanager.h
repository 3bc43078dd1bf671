/*
 * Declares the grid window class, the messages it sends to its owner and the drawing data that all
 * grids share. Input enters through the protected message handlers, while callers use the public
 * methods and rows reach the internals as friends. Rows sit in lists of plain pointers, and the
 * selection points at one of them, so a row that goes away has to be dropped from the grid's state
 * as well. Setters with a body here only store a value and cause neither layout nor repaint. The
 * virtual methods are the points where a derived grid can change drawing, editing or notification.
 */
#pragma once
// The property grid: a child window with a tree of named rows, a name column
// and one or more value columns under a header, an optional description pane
// below the list, and scroll bars of its own. The grid owns the rows handed
// to it.
#include "afx/carray.h"
#include "afx/cdc.h"
#include "afx/cheaderctrl.h"
#include "afx/clist.h"
#include "afx/cprogressctrl.h"
#include "afx/ctooltipctrl.h"
#include "afx/cuintarray.h"
#include "afx/cwnd.h"
#include "tqbase/ctquiprop.h"
#include "wincore/cstring.h"
#include "zrx/db.h"

// Messages to the grid's owner (wParam: the grid's control id; lParam: the row).
inline constexpr UINT TQUI_WM_PROPERTY_CHANGED = WM_USER + 105;
// WM_USER is 1024, so the four messages are 1129, 1130, 1132 and 1135. They arrive at the owner's
// window, so the owner must not use the same numbers for messages of its own.
inline constexpr UINT TQUI_WM_ICON_CLICKED = WM_USER + 106;
inline constexpr UINT TQUI_WM_BUTTON_ACTION = WM_USER + 108;
inline constexpr UINT TQUI_WM_SELECTION_CHANGED = WM_USER + 111;

class CTqUiPropManager : public CWnd {
    // Creation through the runtime class needs the constructor without arguments below, so that
    // one must stay.
    DECLARE_DYNCREATE(CTqUiPropManager)
    friend class CTqUiProp;

public:
    using RowList = CList<CTqUiProp*, CTqUiProp*>;

    // Class-wide drawing data shared by every grid and its rows.
    struct SysColors {
        COLORREF btnFace = 0;
        COLORREF highlightText = 0;
        COLORREF darkShadow = 0;
        COLORREF btnHighlight = 0;
        COLORREF btnText = 0;
        COLORREF grayText = 0;
        COLORREF windowFrame = 0;
        COLORREF highlight = 0;
        COLORREF background = 0;
        // Plain handles: the struct has no destructor, so nothing is released with it, and a copy
        // refers to the same brushes.
        HBRUSH btnFaceBrush = nullptr;
        HBRUSH highlightBrush = nullptr;
        int bitsPerPixel = 32;
    };
    // Returns the shared instance itself, so a kept reference shows later changes, while a copy
    // does not.
    static const SysColors& sysColors() { return sm_colors; }
    // The caller borrows this brush and must not delete its GDI object, since other drawing code
    // receives the same one.
    static CBrush& btnFaceSolidBrush();

    CTqUiPropManager();
    ~CTqUiPropManager() override;

    // Virtual, so a derived grid can supply another header control; code that touches m_wndHeader
    // directly bypasses such an override.
    virtual CHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }
    virtual BOOL EndEditItem(BOOL update = TRUE);
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, int valueColumns = 1);
    virtual void OnChangeSelection(CTqUiProp* newSel, CTqUiProp* oldSel);
    virtual BOOL EditItem(CTqUiProp* cell, POINT* point = nullptr);
    virtual void OnClickButton(CPoint point);
    virtual int OnDrawProperty(CDC* pDC, CTqUiProp* row) const;
    // Const, like OnDrawProperty, so an override cannot change the grid's ordinary members while
    // it reports or draws.
    virtual void OnPropertyChanged(CTqUiProp* row) const;
    virtual void InitHeader();
    virtual void Init();
    virtual void AdjustLayout();
    virtual void OnDrawBorder(CDC* pDC);
    virtual void OnDrawList(CDC* pDC);
    virtual void OnDrawDescription(CDC* pDC, CRect rect);

    // Rows.
    int AddProperty(CTqUiProp* row, BOOL redraw = TRUE);
    void RemoveAll();
    CTqUiProp* GetProperty(int index) const;
    int GetPropertyCount() const { return static_cast<int>(m_lstProps.GetCount()); }
    // A literal 0 picks this overload, because an integer conversion beats building a CString;
    // wide text picks the other. The key has 32 bits, so a pointer does not fit in it on a 64-bit
    // build.
    CTqUiProp* FindItemByData(DWORD data);
    CTqUiProp* FindItemByData(const CString& key);
    // This is the live list, not a copy: a POSITION held by the caller can become invalid when
    // rows are added or removed.
    const RowList& GetTerminalList() const { return m_lstTerminal; }

    // Columns.
    void SetRows(int n);
    // In SetRows, GetRows, InsertRowAt, DeleteRow and SetRowName, "row" means a column of the
    // grid. The property rows are handled by AddProperty and its neighbours.
    int GetRows() const { return m_nRows; }
    void InsertRowAt(int index, int width, const wchar_t* title);
    void DeleteRow(int index);
    void SetRowName(int index, const wchar_t* title);
    void SetColumnWidth(int index, int width);
    int GetPropertyColumnWidth(int index) const;
    int GetColumnCount() const { return static_cast<int>(m_arrColumnWidths.GetSize()); }
    // Takes an int although the field is a BOOL; BOOL is itself an int, so values other than 0 and
    // 1 survive and GetScrollMode returns them unchanged.
    void SetScrollMode(int mode) { m_bScrollMode = mode; }
    int GetScrollMode() const { return m_bScrollMode; }
    void EnableHeaderCtrl(BOOL show, const wchar_t* nameTitle, const wchar_t* valueTitle);
    BOOL IsHeaderCtrl() const { return m_bHeaderCtrl; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    CRect GetListRect() const { return m_rectList; }
    int GetRowHeight() const { return m_nRowHeight; }
    double GetNameRatio() const { return m_dNameRatio; }

    // Description pane, looks and precision.
    void EnableDescriptionArea(BOOL show = TRUE);
    void SetDescriptionHeight(int height);
    BOOL IsDescriptionArea() const { return m_bDescriptionArea; }
    // Reports the current field only; a height still waiting in m_nStoredDescrHeight does not show
    // up here.
    int GetDescriptionHeight() const { return m_nDescrHeight; }
    void SetVSDotNetLook(BOOL on = TRUE);
    void SetAcadStyle(BOOL on = TRUE);
    BOOL IsVSDotNetLook() const { return m_bVSDotNetLook; }
    BOOL IsAcadStyle() const { return m_bAcadStyle; }
    void SetAlphabeticMode(BOOL on = TRUE);
    void SetListStyle(BOOL style);
    BOOL IsAlphabeticMode() const { return m_bAlphabeticMode; }
    // Stores the number and nothing more, unlike SetConstPrecision, which takes a relayout flag.
    // Text already on screen stays as it is until something redraws it.
    void SetPrecision(int precision) { m_nPrecision = precision; }
    int GetPrecision() const { return m_nPrecision; }
    void SetConstPrecision(bool constant, bool relayout = true);
    bool IsConstPrecision() const { return m_bConstPrecision; }
    void SetWndFont(CWnd* wnd, CFont& font);
    void UpdateSysColors();
    COLORREF GetLineColor() const { return m_clrLine; }

    // Scrolling.
    int GetVertOffset() const { return m_nVertScrollOffset; }
    int GetVertTotal() const { return m_nVertScrollTotal; }
    int GetVertPage() const { return m_nVertScrollPage; }
    int GetHorzOffset() const { return m_nHorzScrollOffset; }
    int GetHorzTotal() const { return m_nHorzScrollTotal; }
    CScrollBar& GetVertScrollBar() { return m_wndScrollVert; }
    CScrollBar& GetHorzScrollBar() { return m_wndScrollHorz; }
    BOOL IsTrackingPane() const { return m_bTracking; }
    BOOL IsTrackingColumn() const { return m_bTrackingColumn; }

    // Selection, editing and the grid's services for the rows.
    void SetCurSel(CTqUiProp* row, BOOL redraw = TRUE, BOOL edit = FALSE);
    CTqUiProp* GetCurSel() const;
    // Returns the stored pointer directly, which is null while nothing is selected, so callers
    // must test it.
    CTqUiProp* GetSelection() const { return m_pSel; }
    CTqUiProp* GetGroupCell() const { return m_pGroupCell; }
    void EnsureVisible(CTqUiProp* row);
    // The area argument is an optional output; callers that need only the row leave it null.
    CTqUiProp* HitTest(CPoint point, CTqUiProp::ClickArea* area = nullptr);
    // A colour chosen outside the grid (an RGB value) for a selected colour
    // row; the owner hears of it when the row showed another colour. Any
    // other selection is left alone.
    void UpdateColor(DWORD colour);
    void SetBoolLabels(const wchar_t* trueText, const wchar_t* falseText);
    CString GetTrueLabel() const { return m_strTrue; }
    CString GetFalseLabel() const { return m_strFalse; }
    void SetByBlockLabel(const CString& text, bool apply);
    CString GetByBlockLabel() const { return m_strByBlock; }
    // The text is static: setting it through one grid changes it for all of them.
    static CString GetVariesItemText();
    static void SetVariesItemText(const CString& text);
    void AppendLayer(const ZcDbObjectId& id);
    void AppendLineType(ZcDbObjectId id);
    // Both getters return arrays by value, so the caller holds a snapshot that later additions do
    // not alter, and editing it leaves the grid's record untouched.
    ZcArray<ZcDbObjectId> GetCreatedLayers() const { return m_arrCreatedLayers; }
    ZcArray<ZcDbObjectId> GetLoadedLineTypes() const { return m_arrLoadedLineTypes; }
    void ResetCreated(bool layers, bool lineTypes, bool erase);
    BOOL EraseObject(ZcDbObjectId id);
    static BOOL IsLayerNameValid(const CString& name);
    CString GetContextText() const { return m_strContextText; }
    BOOL IsFocused() const { return m_bFocused; }
    CToolTipCtrl& GetToolTip() { return m_ToolTip; }
    int GetToolCount() const { return m_nTooltipsCount; }

    // Runs before the message is dispatched. Returning TRUE consumes it, so a focused child
    // control would not receive that key or click.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Runs both for a newly created window and for an existing one being attached. OnCreate does
    // not run in the second case, because WM_CREATE has already passed, so setup needed in both
    // cases cannot live in OnCreate alone.
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Returning -1 makes the window creation fail; 0 lets it continue.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    // Here pt is in screen coordinates, unlike the client coordinates of the other mouse handlers,
    // so it must be converted before any hit test. One wheel notch is 120 in zDelta, positive when
    // turned away from the user.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // The scroll bars are child controls, so pScrollBar points at the sender; it would be null for
    // a window's built-in bar.
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The margin removed from the rectangle here becomes the non-client area that OnNcPaint draws,
    // so the two must agree on its size.
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnNcPaint();
    // Inside a dialog, arrow keys, Tab and characters reach OnKeyDown and OnChar only if the code
    // returned here asks for them.
    UINT OnGetDlgCode();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnDestroy();
    // The point is (-1, -1) when the menu is called up from the keyboard, so it cannot then be
    // used as a position.
    void OnContextMenu(CWnd* pWnd, CPoint point);
    LRESULT OnCancelModeMsg(WPARAM, LPARAM);
    LRESULT OnSettingChangeMsg(WPARAM, LPARAM);
    LRESULT OnStyleChangedMsg(WPARAM, LPARAM);
    LRESULT OnSysColorChangeMsg(WPARAM, LPARAM);
    LRESULT OnSetFontMsg(WPARAM, LPARAM);
    LRESULT OnGetFontMsg(WPARAM, LPARAM);
    void OnMcopy();
    void OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHeaderTrack(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHeaderEndTrack(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelectCombo();
    void OnCloseCombo();
    // Any text pointer placed in the notification must stay valid after this handler returns, so
    // it cannot point into a local string.
    BOOL OnNeedTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    void ReposProperties();
    void SetScrollSizes();
    int GetTotalItems() const;
    void SetVertOffset(int offset);
    void TrackHeader(int x);
    void TrackDescr(int y);
    void CreateNormalFont();
    void CreateBoldFont();
    void UpdateColors();
    void CleanMemory();
    int ColumnsBefore(int column) const;
    int ColumnBorderAt(CPoint point) const;
    BOOL IsOnPaneBorder(CPoint point) const;
    int PaneBorderY() const;
    CRect SelButtonRect(CTqUiProp* row) const;
    // Rows shown at the top level: the flat rows in alphabetic mode.
    const RowList& ShownRows() const;
    void SendToOwner(UINT message, CTqUiProp* row) const;
    BOOL IsInTree(CTqUiProp* row) const;
    // A row leaves the grid (deleted or unlinked): the grid forgets it.
    void RowGone(CTqUiProp* row);

    CToolTipCtrl m_ToolTip;
    CString m_strByBlock;
    bool m_bSelectionLine = false;
    CFont m_fontHeader;
    ZcArray<ZcDbObjectId> m_arrCreatedLayers;
    ZcArray<ZcDbObjectId> m_arrLoadedLineTypes;
    CHeaderCtrl m_wndHeader;
    BOOL m_bHeaderCtrl = FALSE;
    BOOL m_bDescriptionArea = FALSE;
    int m_nDescrHeight = 0;
    // A height asked for while the pane was hidden; showing the pane takes it.
    int m_nStoredDescrHeight = 0;
    int m_nTooltipsCount = 0;
    BOOL m_bAlphabeticMode = FALSE;
    BOOL m_bVSDotNetLook = TRUE;
    CString m_strTrue;
    CString m_strFalse;
    CScrollBar m_wndScrollVert;
    CScrollBar m_wndScrollHorz;
    // A bare handle, which this member does not release; the CFont members delete their own fonts
    // when destroyed.
    HFONT m_hFont = nullptr;
    CFont m_fontBold;
    CFont m_fontNormal;
    int m_nHeaderHeight = 0;
    CRect m_rectList;
    int m_nRowHeight = 0;
    int m_nGroupInset = 5;
    int m_nGroupGap = 5;
    int m_nPrecision = 8;
    bool m_bConstPrecision = false;
    BOOL m_bAcadStyle = TRUE;
    BOOL m_bListStyle = TRUE;
    CBitmap m_bmpPick;
    double m_dDescriptionRatio = 0.0;
    double m_dNameRatio = 0.5;
    BOOL m_bScrollMode = TRUE;
    CString m_strContextText;
    // Elements are unsigned while the width methods use int. Convert before subtracting: 10 - 20
    // in unsigned arithmetic gives a huge width instead of -10.
    CUIntArray m_arrColumnWidths;
    // Set to 1 by the constructor, so that a grid attached to an existing
    // window (not made by Create) has one value column.
    int m_nRows = 1;
    // Zero is also a valid index, so this has meaning only while m_bTrackingColumn is set.
    int m_nTrackColumn = 0;
    int m_nHeaderTop = 0;
    int m_nVertScrollOffset = 0;
    int m_nVertScrollTotal = 0;
    int m_nVertScrollPage = 0;
    int m_nHorzScrollTotal = 0;
    int m_nHorzScrollOffset = 0;
    CRect m_rectTrackHeader;
    CRect m_rectTrackDescr;
    // Two separate drags: this flag is for a column border, m_bTracking for the pane border.
    BOOL m_bTrackingColumn = FALSE;
    BOOL m_bTracking = FALSE;
    // Removing an entry from either list does not delete the row. A row found in both must still
    // be deleted only once.
    RowList m_lstProps;
    RowList m_lstTerminal;
    // Borrowed pointers. They must be cleared when their row leaves, which is RowGone's task, or
    // later drawing and editing would use freed memory.
    CTqUiProp* m_pSel = nullptr;
    CTqUiProp* m_pGroupCell = nullptr;
    BOOL m_bFocused = FALSE;
    COLORREF m_clrLine = 0;

    static SysColors sm_colors;
    // Shared by all grids, so one grid's cleanup must not destroy a cursor while another may still
    // show it.
    static HCURSOR sm_hcurSplitHorz;
    static HCURSOR sm_hcurSplitVert;
    static CString sm_strVariesItemText;

    // A handler declared above is called only if the message map also has an entry for it, so
    // adding or removing one means changing both places.
    DECLARE_MESSAGE_MAP()
};
