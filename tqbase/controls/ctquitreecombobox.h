#pragma once
// A combo box whose drop-down is a tree: the closed control shows the chosen
// item (icon and text) as its one entry, and opening it shows the popup tree
// below the control.
#include "afx/ccombobox.h"
#include "tqbase/ctquitreecomboboxdrop.h"

class CTqUiTreeComboBox : public CComboBoxEx {
    DECLARE_DYNCREATE(CTqUiTreeComboBox)
public:
    static constexpr int kDefaultDroppedHeight = 300;

    CTqUiTreeComboBox() = default;

    // Creates the popup tree; a width or height below 1 takes the control's
    // client width or 300.
    void Init(int width, int height, UINT style);
    CTqUiTreeComboBoxDrop* GetTreeCtrl() { return &m_Tree; }
    HTREEITEM insertItem(const CString& text, int image, int selectedImage, HTREEITEM parent,
                         DWORD_PTR data);
    HTREEITEM insertItem(const CString& text, DWORD_PTR data = 0, HTREEITEM parent = TVI_ROOT);
    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* SetImageList(CImageList* list);
    CImageList* GetImageList(UINT kind) const;
    HTREEITEM getSelectedItem() const;
    DWORD_PTR getSelectedItemData() const;
    void setSelectedItem(HTREEITEM item);
    void displayTree();
    int getDroppedHeight() const { return m_nDroppedHeight; }
    void setDroppedHeight(int height) { m_nDroppedHeight = height; }
    int getDroppedWidth() const { return m_nDroppedWidth; }
    void setDroppedWidth(int width) { m_nDroppedWidth = width; }
    int isShowDrop() const { return m_bShowDrop; }
    void setIsShowDrop(int shown) { m_bShowDrop = shown; }
    int enableSelectFolder() const { return m_Tree.m_bSelectFolder; }
    void setEnableSelectFolder(int enable) { m_Tree.m_bSelectFolder = enable; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnLButtonDblClk(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    CTqUiTreeComboBoxDrop m_Tree;
    int m_nDroppedHeight = 50;
    int m_nDroppedWidth = 0;
    int m_bShowDrop = 0;

    DECLARE_MESSAGE_MAP()
};
