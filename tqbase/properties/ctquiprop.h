#pragma once
// One row of the property grid: a name, a value with its text, options or a
// numeric range, icons, the tree of sub-items and, for a row under a group,
// one value cell per value column of the grid. The grid owns the rows handed
// to it; the caller keeps the pointers it added, which are the first cells.
#include "afx/cdc.h"
#include "afx/clist.h"
#include "afx/cobject.h"
#include "afx/cstringlist.h"
#include "com/variantt.h"
#include "wincore/cstring.h"

class CTqUiPropManager;
class CWnd;

class CTqUiProp : public CObject {
    DECLARE_DYNAMIC(CTqUiProp)
    friend class CTqUiPropManager;
    friend class CTqUiPropPoint;

public:
    enum TqUiPropType {
        kPlain = 0,
        kBitmap = 1,
        kColor = 2,
        kFile = 3,
        kFont = 4,
        kLayer = 5,
        kLineType = 6,
        kLineWeight = 7,
        kPoint = 8,
        kCoordinate = 9,
        kTextStyle = 10,
        kGroup = 11,
    };
    // Where a point lies on a row (HitTest).
    enum ClickArea {
        ClickExpandBox = 0,
        ClickName = 1,
        ClickValue = 2,
        ClickIcon = 3,
        ClickPoint = 4,
    };

    static CString m_strFormatShort;
    static CString m_strFormatLong;
    static CString m_strFormatFloat;
    static CString m_strFormatDouble;

    // A value row; a VT_BOOL value is chosen from a list, never typed.
    CTqUiProp(const CString& name, const _variant_t& value, const wchar_t* description = nullptr,
              DWORD data = 0);
    // A group row of `grid`.
    CTqUiProp(const CString& name, CTqUiPropManager* grid, DWORD data = 0);
    ~CTqUiProp() override;
    CTqUiProp(const CTqUiProp&) = delete;
    CTqUiProp& operator=(const CTqUiProp&) = delete;

    // Drawing (the grid sets clips and colours).
    virtual void OnDrawName(CDC* pDC, CRect rect);
    virtual void OnDrawValue(CDC* pDC, CRect rect);
    virtual void OnDrawButton(CDC* pDC, CRect rect);
    virtual void OnDrawExpandBox(CDC* pDC, CRect rect);
    virtual void OnDrawExpandBoxCTqUi(CDC* pDC, CRect rect);
    virtual void OnDrawTrapecia(CDC* pDC, CRect rect, bool left);
    virtual void OnDrawIcon(CDC* pDC, CRect rect);

    virtual CString FormatProperty();
    // Editing.
    virtual BOOL OnUpdateValue();
    virtual BOOL OnEdit(POINT* point);
    virtual BOOL OnEndEdit();
    virtual void OnClickButton(CPoint point);
    virtual BOOL OnDblClick(CPoint point);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    virtual BOOL OnSetCursor() const;
    virtual BOOL PushChar(UINT nChar);
    virtual CString GetNameTooltip();
    virtual CString GetValueTooltip();
    virtual void OnClickName(CPoint point);
    virtual void OnClickPointEx();
    // Unlinks the row from its grid without deleting it.
    virtual void Remove();
    virtual BOOL HasButton() const;
    virtual TqUiPropType GetType() const;

protected:
    virtual void SetCopy(CTqUiProp* target);
    virtual CTqUiProp* GetCopy();
    virtual HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor);
    virtual void OnDestroyWindow();
    virtual BOOL OnKillFocus(CWnd* pNewWnd);
    virtual BOOL IsProcessFirstClick() const;

public:
    // Tree and columns.
    BOOL AddSubItem(CTqUiProp* row, BOOL relayout = TRUE);
    void AddSubValue(CTqUiProp* cell, BOOL relayout = TRUE);
    void SetSubValue(int index, CTqUiProp* cell, BOOL relayout = TRUE);
    CTqUiProp* GetSubValue(int index) const;
    CTqUiProp* GetSubProp(int index) const;
    int GetSubPropsCount() const { return static_cast<int>(m_lstSubProps.GetCount()); }
    int GetSubValuesCount() const { return static_cast<int>(m_lstValues.GetCount()); }
    CTqUiProp* GetFirstVal(int index) const;
    CTqUiProp* GetParent() const { return m_pParent; }
    int GetHierarchyLevel() const;
    BOOL IsParentExpanded() const;
    BOOL IsValue() const { return m_lstValues.IsEmpty(); }
    BOOL IsGroup() const { return m_bGroup; }
    BOOL IsPoint() const { return m_bPoint; }
    BOOL IsBitmap() const { return m_bBitmap; }
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsSelected() const;
    CTqUiPropManager* GetOwner() const { return m_pOwner; }

    // Values and text.
    _variant_t GetValue(int index = 0);
    void SetValue(const _variant_t& value, int index = 0);
    CString tquiDblToStrPrecision(double value, int precision);
    void SetPrecision(int precision) { m_nPrecision = precision; }
    int GetPrecision() const { return m_nPrecision; }
    void SetVaries(BOOL varies) { m_bVaries = varies ? 1 : 0; }
    BOOL IsVaries() const { return m_bVaries; }
    CString GetName() const;
    void SetName(const CString& name);
    CString GetDescription() const;
    void SetDescription(const CString& description);
    DWORD GetData() const { return m_dwData; }
    void SetData(DWORD data);
    CString GetStrKey() const { return m_strKey; }
    void SetStrKey(const CString& key);

    // Options and ranges.
    BOOL AddOption(const wchar_t* text);
    void RemoveAllOptions();
    int GetOptionsCount() const;
    int GetCurOption();
    void SetCurOption(int index);
    void SetRange(double minimum, double maximum, BOOL list = FALSE);
    void SetRangeMode(int mode);
    int GetRangeMode() const { return m_nRangeMode; }
    void ResetRange();

    // State.
    void Enable(BOOL enable = TRUE);
    void EnableButton();
    void AllowEdit(BOOL allow = TRUE);
    BOOL IsAllowEdit() const { return m_bAllowEdit; }
    BOOL IsEnabled() const { return m_bEnabled; }
    void SetVisible(bool visible, bool relayout = true);
    BOOL IsVisible() const;
    BOOL IsInPlaceEditing() const { return m_bInPlaceEditing; }
    CRect GetRect() const { return m_rcRow; }
    void Redraw();
    void Invalidate();

    // Icons: each answers TRUE when an image was obtained.
    BOOL SetIcon(UINT id, HINSTANCE module = nullptr, BOOL redraw = FALSE);
    BOOL SetIconBmp(UINT id, HINSTANCE module = nullptr, BOOL redraw = FALSE);
    BOOL SetButtonIcon(UINT id, HINSTANCE module = nullptr);
    BOOL SetButtonIconBmp(UINT id, HINSTANCE module = nullptr);

    // Lookups.
    CTqUiProp* FindSubItemByData(DWORD data);

    // Layout and hit-testing.
    CTqUiProp* HitTest(CPoint point, ClickArea* area = nullptr);
    void Expand(BOOL expand = TRUE);
    int GetExpandedSubItems() const;

    // The editors while editing, else null.
    CWnd* GetEditWnd() const { return m_pEdit; }
    CWnd* GetComboWnd() const { return m_pCombo; }
    // An editor window of this row is gone: the row forgets it.
    void EditorGone(CWnd* editor);
    BOOL IsNameTruncated() const { return m_bNameTruncated; }
    BOOL IsValueTruncated() const { return m_bValueTruncated; }

protected:
    void Init();
    void SetFlags();
    void SetOwnerList(CTqUiPropManager* grid);
    void Repos(int& y);
    void AddTerminalProp(CList<CTqUiProp*, CTqUiProp*>& list);
    BOOL IsSubItem(CTqUiProp* row) const;
    BOOL IsSubPoint() const;
    BOOL SetNumValues(int n);
    CTqUiProp* FindSubValByData(DWORD data);
    CTqUiProp* FindSubValByData(const CString& key);
    CTqUiProp* FindSubItemByData(const CString& key);
    // The window that messages of this row go to: the grid's owner, else its parent.
    void SendToOwner(UINT message, CTqUiProp* row) const;

    CList<CTqUiProp*, CTqUiProp*> m_lstSubProps;
    CList<CTqUiProp*, CTqUiProp*> m_lstValues;
    CTqUiProp* m_pPointRow = nullptr;
    int m_bBitmap = 0;
    int m_bLayerRow = 0;
    CFont m_fontEdit;
    CFont m_fontCombo;
    CString m_strName;
    _variant_t m_varValue;
    CTqUiPropManager* m_pOwner = nullptr;
    DWORD m_dwData = 0;
    CString m_strKey;
    CString m_strDescription;
    CString m_strText;
    CStringList m_lstOptions;
    int m_bInPlaceEditing = 0;
    CWnd* m_pEdit = nullptr;
    CWnd* m_pCombo = nullptr;
    CRect m_rcRow;
    CRect m_rcButton;
    int m_bButtonPressed = 0;
    int m_bGroup = 0;
    int m_bExpanded = 0;
    int m_bEnabled = 1;
    int m_bAllowEdit = 1;
    int m_nButtonKind = 0;
    int m_bPoint = 0;
    BYTE m_bCoordinate = 0;
    HBITMAP m_hIconBitmap = nullptr;
    HICON m_hIcon = nullptr;
    CBitmap m_bmpIcon;
    HBITMAP m_hButtonBitmap = nullptr;
    CBitmap m_bmpButton;
    HICON m_hButtonIcon = nullptr;
    int m_nPrecision = -1;
    int m_bAutomation = 0;
    int m_nRangeMode = 0;
    int m_bRightHalf = 0;
    double m_dRangeMax = -1.0;
    double m_dRangeMin = -1.0;
    int m_bVaries = 0;
    BYTE m_bVisible = 1;
    CTqUiProp* m_pParent = nullptr;
    int m_bNameTruncated = 0;
    int m_bValueTruncated = 0;

private:
    CWnd* CreateCombo(CWnd* grid, CRect rect);
    BOOL HasCells() const { return !m_lstValues.IsEmpty(); }
    CTqUiProp* FirstCell() const { return HasCells() ? m_lstValues.GetHead() : nullptr; }
    BOOL HasRange() const { return m_dRangeMin != m_dRangeMax; }
    void InvalidateRow(const CRect& rect) const;
};
