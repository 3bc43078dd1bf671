#pragma once
// A tree view with columns: one window that owns a header with the column
// captions, a tree whose items are the rows and a horizontal scroll bar.
// Each row's tree text holds every cell text followed by a TAB. Cells carry
// a text, an optional image and image button and a disabled state; cells of
// editable columns are edited in place, and the owner hears of selections,
// clicks and new values through the TLM_ messages.
#include "afx/carray.h"
#include "afx/cheaderctrl.h"
#include "afx/cimagelist.h"
#include "afx/cprogressctrl.h"
#include "afx/cstatic.h"
#include "afx/ctooltipctrl.h"
#include "tqutilities/ctquitreechildctrl.h"

class CZdUiDialog;
class CTqUiTreeListCtrlEditEx;
class CTqUiTreeListCtrlComboEx;

// Column types: what activating a cell does.
enum : int { TLCT_TEXT = 0, TLCT_LIST = 1, TLCT_YESNO = 3, TLCT_ACTION = 6 };

// Messages to the owner (sent).
inline constexpr UINT TLM_VALUECHANGED = WM_USER + 151;
inline constexpr UINT TLM_GETCOMBOITEMS = WM_USER + 153;
inline constexpr UINT TLM_DELETEKEY = WM_USER + 154;
inline constexpr UINT TLM_SELCHANGED = WM_USER + 155;
inline constexpr UINT TLM_STATEICONCLICK = WM_USER + 156;
inline constexpr UINT TLM_IMAGEBUTTONCLICK = WM_USER + 157;

struct TQTREELISTHITTESTINFO {
    POINT pt{};
    UINT flags = 0;
    HTREEITEM hItem = nullptr;
    int iColumn = -1;
    int bImageButton = 0;
};

class CTqUiTreeListCtrl : public CStatic {
    DECLARE_DYNCREATE(CTqUiTreeListCtrl)
public:
    // One cell: the row and the column.
    struct ListItem {
        HTREEITEM hItem = nullptr;
        int iColumn = -1;
    };
    // A choice of a list cell: its text and image (-1 for none).
    struct ComboItem {
        CString text;
        int image = -1;
    };
    static constexpr int kMaxColumns = 16;

    CTqUiTreeListCtrl();
    ~CTqUiTreeListCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void Init();
    CTqUiTreeChildCtrl& GetTreeCtrl() { return m_tree; }
    CHeaderCtrl& GetHeaderCtrl() { return m_header; }
    CImageList& GetImageCtrl() { return m_images; }

    // Columns. An index outside 0..15 is refused: -1 or 0, nothing changes.
    int InsertColumn(int col, const wchar_t* caption, int format = HDF_LEFT, int width = -1);
    void DeleteAllColumns();
    int SetColumnWidth(int col, int width);
    int SetColumnType(int col, int type, int editable = 1);
    int SetColumnEditable(int col, int editable);
    int SetColumtDefaulImage(int col, int image);
    int SetColumtDefaulImageButon(int col, int image);
    int setTrueFalseImages(int trueImage, int falseImage, int col = -1);
    void setEgeType(int horizontal, int vertical);
    int GetColumnCount() const;
    int GetColumnWidth(int col) const;
    int GetColumnType(int col) const;
    CString GetColumnCaption(int col) const;
    int GetColumnTrueImage(int col) const;
    int GetColumnFalseImage(int col) const;

    // Rows and cells.
    BOOL SetItemText(HTREEITEM item, int col, const wchar_t* text);
    CString GetItemText(HTREEITEM item, int col) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    DWORD_PTR GetItemData(HTREEITEM item) const;
    UINT GetItemCount() const;
    BOOL DeleteAllItems();
    void treeExpandAll();
    void treeCollapseAll();
    void GetSelectedItem(ListItem& cell) const;

    void addImage(const ListItem& cell, int image);
    void addImage(HTREEITEM item, int col, int image);
    void removeImage(HTREEITEM item, int col);
    int image(HTREEITEM item, int col) const;
    void addImageButon(const ListItem& cell, int image);
    void addImageButon(HTREEITEM item, int col, int image);
    void removeImageButon(HTREEITEM item, int col);
    int imageButtonIndex(HTREEITEM item, int col) const;
    void addDisableItem(const ListItem& cell);
    void addDisableItem(HTREEITEM item, int col);
    void removeDisableItem(const ListItem& cell);
    void removeDisableItem(HTREEITEM item, int col);
    void removeAllDisableItems();
    int disabledCount() const { return static_cast<int>(m_arrDisabled.GetSize()); }
    void disableItem(HTREEITEM item, int recursive);
    void disableAllItems();
    void setEmptyItemsAsDisabled();
    void setEmptyItemsAsDisabled(HTREEITEM item);
    int isItemEditable(HTREEITEM item, int col) const;

    HTREEITEM HitTest(CPoint pt, UINT* flags = nullptr);
    HTREEITEM HitTest(TQTREELISTHITTESTINFO* info);

    // The column layout under the dialog's registry key.
    void SaveColumnOrder(CZdUiDialog* dialog, CString suffix);
    void LoadColumnOrder(CZdUiDialog* dialog, CString suffix);

    int GetScrollPosition() const { return m_nOffset; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    CScrollBar& GetScrollBarCtrl() { return m_scroll; }
    CTqUiTreeListCtrlEditEx* GetEditCtrl() const { return m_pEdit; }
    CTqUiTreeListCtrlComboEx* GetComboCtrl() const { return m_pCombo; }
    // Cell rectangle in the control's client coordinates.
    CRect GetItemRect(HTREEITEM item, int col);

    // Called by the tree and the editors.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void SaveData(int);
    void CancelData();
    // The window that hears the control's messages.
    CWnd* NotifyTarget() const;

protected:
    virtual void Initialize();
    virtual void OnDraw(CDC*) {}
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void UpdateColumns();
    void RepositionControls();
    int StartEditItem();
    void OnTreeCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    void DrawRow(NMTVCUSTOMDRAW* draw);
    void OnHeaderItemChanging(NMHDR* pNMHDR, LRESULT* pResult);
    void OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void setEmptySubitemsItemsAsDisabled(HTREEITEM item);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnEnable(BOOL bEnable);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    struct ColumnInfo {
        int width = 10;
        int format = HDF_CENTER;
        int type = TLCT_TEXT;
        CString caption;
        int editable = 1;
        int trueImage = -1;
        int falseImage = -1;
        int defaultImage = -1;
        int defaultImageButton = -1;
    };
    static bool validColumn(int col) { return col >= 0 && col < kMaxColumns; }
    int findCell(const CArray<ListItem, const ListItem&>& list, HTREEITEM item, int col) const;
    void closeEditors();
    int imageWidth() const;
    int scrollTotal() const;

    CToolTipCtrl* m_pToolTip = nullptr;
    CHeaderCtrl m_header;
    CTqUiTreeChildCtrl m_tree;
    CScrollBar m_scroll;
    CImageList m_images;
    int m_nColumn0MinWidth = 100;
    int m_nTotalWidth = 0;
    int m_nOffset = 0;
    int m_nHeaderHeight = 0;
    int m_nMargin = 0;
    UINT m_nHorzEdge = BDR_SUNKENINNER;
    UINT m_nVertEdge = BDR_RAISEDINNER;
    int m_bSaving = 0;
    ColumnInfo m_columns[kMaxColumns];
    CArray<ListItem, const ListItem&> m_arrDisabled;
    CArray<ListItem, const ListItem&> m_arrButtons;
    CArray<int, int> m_arrButtonImages;
    CArray<ListItem, const ListItem&> m_arrImages;
    CArray<int, int> m_arrImageIndexes;
    CTqUiTreeListCtrlEditEx* m_pEdit = nullptr;
    CTqUiTreeListCtrlComboEx* m_pCombo = nullptr;
    CString m_strTip;
};
