#pragma once
// The report list with which dialogs show and edit tables: owner-drawn cell
// by cell, a data type per column (text, list, check box, colour, custom
// button, user data), a cursor cell the keyboard moves, disabled cells, the
// varies text, sorting through the owner's compare function with an arrow in
// the header, and the column order and widths remembered per dialog. Values
// are committed through ProcessData and message 1175 to the owner, which
// stores them and sets the cell text; the list never does.
#include "afx/cdwordarray.h"
#include "afx/cimagelist.h"
#include "afx/clistctrl.h"
#include "afx/cstringarray.h"
#include "tqbase/ctquitooltipctrl.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/rx/zcarray.h"

class CZdUiBaseDialog;
class CTqUiListCtrlEditEx;
class CTqUiListCtrlComboEx;

// Messages to the owner; wParam of 1175, 1177 and 1184 points to a cell
// (column, row) as two ints.
inline constexpr UINT TQUI_LVM_DATA_CHANGED = WM_USER + 151;       // lParam: CString*
inline constexpr UINT TQUI_LVM_SELECTION_CHANGED = WM_USER + 152;  // 0, 0
inline constexpr UINT TQUI_LVM_GET_LIST = WM_USER + 153;           // lParam: CStringArray*
inline constexpr UINT TQUI_LVM_DELETE_KEY = WM_USER + 154;         // 0, 0
inline constexpr UINT TQUI_LVM_CUSTOM_BUTTON = WM_USER + 160;      // lParam 0

class CTqUiListCtrlEx : public CListCtrl {
public:
    struct ListItem {
        int column;
        int item;
    };
    struct ColumnImage {
        int column;
        int image;
    };
    enum DirectionType { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
    using CompareFunc = int (*)(LPARAM, LPARAM, LPARAM);

    CTqUiListCtrlEx();
    ~CTqUiListCtrlEx() override;

    int Init(int editMode, int showToolTip, int showSelection, int trimText);
    void SetColumnParams(int column, int dataType, int editable);
    void SetColumnDataType(int column, int dataType);
    void SetColumnEditables(int column, int editable);
    int GetColumnDataType(int column) const;
    int IsColumnEditables(int column) const;
    void SetFirstColumnFormat(int format) { m_nFirstColumnFormat = format; }
    int GetColumnCount() const;
    const CImageList& GetImageCtrl() const { return m_imageList; }
    const CListCtrl& GetListCtrl() const { return *this; }

    int IsEditMode() const { return m_bEditMode; }
    void SetEditMode(int v) { m_bEditMode = v; }
    int IsShowSelection() const { return m_bShowSelection; }
    void SetShowSelection(int v) { m_bShowSelection = v; }
    int IsTrimText() const { return m_bTrimText; }
    void SetTrimText(int v) { m_bTrimText = v; }
    int IsDrawGrid() const { return m_bDrawGrid; }
    void SetDrawGrid(int v) { m_bDrawGrid = v; }
    int IsShowToolTip() const { return m_bShowToolTip; }
    void SetShowToolTip(int show);
    COLORREF GetGridColor() const { return m_crGrid; }
    void SetGridColor(COLORREF c) { m_crGrid = c; }
    COLORREF GetItemTextColor() const { return m_crItemText; }
    void SetItemTextColor(COLORREF c) { m_crItemText = c; }
    COLORREF GetBkColor() const { return m_crBk; }
    void SetBkColor(COLORREF c) { m_crBk = c; }
    COLORREF GetSelectedBkColor() const { return m_crSelectedBk; }
    void SetSelectedBkColor(COLORREF c) { m_crSelectedBk = c; }
    COLORREF GetEnabledBkColor() const { return m_crEnabledBk; }
    void SetEnabledBkColor(COLORREF c) { m_crEnabledBk = c; }
    COLORREF GetDisabledBkColor() const { return m_crDisabledBk; }
    void SetDisabledBkColor(COLORREF c) { m_crDisabledBk = c; }
    CString GetVariesItemText() const { return m_strVaries; }
    void SetVariesItemText(const CString& text) { m_strVaries = text; }

    // Note the argument orders: (item, column) here, (column, item) for the test.
    void AppendDisabledItem(int item, int column);
    void RemoveDisabledItem(int item, int column);
    void RemoveDisabledItemsAll() { m_aDisableItems.setLogicalLength(0); }
    int IsItemDisabled(int column, int item) const;
    ZcArray<ListItem>& GetDisableItems() { return m_aDisableItems; }
    BOOL SetItemVaries(int item, int column);
    int IsItemVaries(int item, int column) const;

    void SelectItem(int item);
    void SelectAll();
    void ClearSelection(int notify);
    int GetSelectedList(ZcArray<int>& rows) const;
    int GetCurrentItem() const;
    CPoint GetCursorPosition() const;
    void SetCursorPosition(int item, int column);
    void MoveFocusCell(DirectionType direction);
    int EnsureColumnVisible(int column, int partial);
    static CTqUiListCtrlEx* GetCurrentCtrl() { return kCurrentCtrl; }

    void SetSortFuncCompare(CompareFunc compare);
    void SetSortParam(int column, int ascending);
    int Sort(int column, bool byIndex);
    static int compareProcDsc(LPARAM a, LPARAM b, LPARAM sortParam);
    int GetSortColumn() const { return m_nSortColumn; }
    int IsSortAscending() const { return m_bSortAscending; }

    void SaveColumnOrder(CZdUiBaseDialog* dialog);
    void LoadColumnOrder(CZdUiBaseDialog* dialog);
    void SaveColumnOrder(const CString& dialogName);
    void LoadColumnOrder(const CString& dialogName);

    void CancelData();
    static ZcCmColor ConvertStringToColor(const CString& text);
    static CString ConvertColorToString(ZcCmColor color);

    // Hooks for derived classes; empty here.
    virtual void GetListArray(int item, int column, CStringArray& list, int& current);
    virtual void ShowSelected();
    virtual void SelectedItemChanged(int item, int column, int selected);
    virtual void ProcessData(CString value, int item, int column);
    virtual int OnColorEdit(ZcCmColor& color);
    virtual void OnCustomEdit(int item, int column);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Open editors, for those who drive them (null when none).
    CTqUiListCtrlEditEx* GetEditor() const { return m_pEdit; }
    CTqUiListCtrlComboEx* GetComboEditor() const { return m_pCombo; }
    int GetCurrentColumn() const { return m_nCurrentColumn; }
    CTqUiToolTipCtrl& GetToolTipCtrl() { return m_toolTip; }

    // Public so that derived classes and the code using the list may set them.
    int m_nCustomImage = -1;
    int m_nCheckOnImage = -1;
    int m_nCheckOffImage = -1;
    int m_nCheckVariesImage = -1;
    int m_bCustomButton = 1;
    ZcArray<ColumnImage> m_aCheckImages = ZcArray<ColumnImage>(0, 8);
    ZcArray<ColumnImage> m_aCustomImages = ZcArray<ColumnImage>(0, 8);
    ZcArray<ColumnImage> m_aUserImages = ZcArray<ColumnImage>(0, 8);

    // Editors and the tooltip talk back through these.
    void SaveData(int how);
    int StartEditItem();

protected:
    void InvalidateItemRect(int item);
    static int IsKeyChar(int ch);
    void SetSortArrow(int column, bool ascending);
    void Notify();  // ShowSelected, then 1176 to the owner
    void SendToOwner(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr);
    void NotifyCommitted(int item, int column, const CString& text);
    int ColumnAlignment(int column) const;  // 0 left, 1 right, 2 centred
    void MoveToNextRow(bool editEditor);
    void OpenEditEditor(int item, int column, const CRect& rect);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnItemchanged(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnKillFocus(CWnd* pNewWnd);

    int m_nFirstColumnFormat = 0;
    int m_nCurrentColumn = 0;
    int m_bShowToolTip = 0;
    int m_bEditMode = 0;
    int m_bShowSelection = 0;
    int m_bTrimText = 0;
    int m_bDrawGrid = 1;
    COLORREF m_crGrid = RGB(157, 157, 157);
    COLORREF m_crItemText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(255, 255, 255);
    COLORREF m_crSelectedBk = RGB(178, 180, 191);
    COLORREF m_crEnabledBk = RGB(255, 255, 255);
    COLORREF m_crDisabledBk = RGB(231, 231, 239);
    int m_nSortColumn = 0;
    int m_bSortAscending = 1;
    CompareFunc m_pfnCompare = nullptr;
    CDWordArray m_aColumnDataType;
    CDWordArray m_aColumnEditable;
    ZcArray<ListItem> m_aDisableItems = ZcArray<ListItem>(0, 8);
    CImageList m_imageList;
    CTqUiToolTipCtrl m_toolTip;
    CTqUiListCtrlEditEx* m_pEdit = nullptr;
    CTqUiListCtrlComboEx* m_pCombo = nullptr;
    CString m_strVaries;
    int m_bSaving = 0;

    static CTqUiListCtrlEx* kCurrentCtrl;

    DECLARE_MESSAGE_MAP()
};
