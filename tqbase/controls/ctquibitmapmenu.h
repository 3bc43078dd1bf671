#pragma once
// A menu turned owner-drawn whose items may carry a small image: a grey band
// on the left holds the image or a check mark, the text follows, separators
// are thin lines. An item text "<bitmap>|<caption>" shows that bitmap before
// the caption. Submenus are converted by menu objects of their own, owned by
// this one.
#include "afx/carray.h"
#include "afx/cimagelist.h"
#include "afx/cmenu.h"
#include "wincore/cstring.h"

struct BitmapMenuItem {
    CString m_strText;
    int m_nImage = -1;
    CString m_strImageName;
};

class CTqUiBitmapMenu : public CMenu {
public:
    // The band width; the check mark and the separator start one pixel right of it.
    static constexpr int kBandWidth = 22;
    static constexpr int kTextLeft = 45;
    static constexpr int kItemHeight = 22;
    static constexpr int kSeparatorHeight = 5;
    static constexpr int kWidthExtra = 47;
    static constexpr UINT kCheckIcon = 3009;

    CTqUiBitmapMenu();
    ~CTqUiBitmapMenu() override;

    // Converts every item; a non-zero argument leaves popup entries as they are.
    void ChangeToOwnerDraw(int keepPopups);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    void SetTextColor(COLORREF color) { m_clrText = color; }
    void SetBackColor(COLORREF color) { m_clrBack = color; }
    void SetHighlightColor(COLORREF color) { m_clrHighlight = color; }
    void SetHighlightTextColor(COLORREF color) { m_clrHighlightText = color; }
    void SetImageMask(COLORREF color) { m_clrMask = color; }

    void ClearCheck();
    void CheckItem(int id);
    CString GetMenuItemString(int id) const;
    CString GetMenuItemImage(int id) const;

    // Drops the records, the submenu objects and the attached menu, so the
    // object can be attached again.
    void Reset();

    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    const BitmapMenuItem* GetItem(int index) const { return m_items[index]; }
    int GetSubMenuCount() const { return static_cast<int>(m_subMenus.GetSize()); }
    CTqUiBitmapMenu* GetBitmapSubMenu(int index) const { return m_subMenus[index]; }
    CImageList& ImageList() { return m_imageList; }

private:
    const BitmapMenuItem* FindItem(int id) const;

    COLORREF m_clrBack;
    COLORREF m_clrText;
    COLORREF m_clrHighlight;
    COLORREF m_clrHighlightText;
    COLORREF m_clrBand;
    COLORREF m_clrGrayText;
    COLORREF m_clrSeparator;
    COLORREF m_clrMask;
    CImageList m_imageList;
    CArray<BitmapMenuItem*, BitmapMenuItem*> m_items;
    CArray<CTqUiBitmapMenu*, CTqUiBitmapMenu*> m_subMenus;
};
