#pragma once
// The report list of the picker dialogs: owner-drawn rows, every cell on one
// line with an ellipsis when it does not fit, and the full text of every cut
// cell as a tooltip over it. Clicking below the last row keeps the selection.
// Also the texts of colours.
#include <string>
#include <vector>

#include "afx/clistctrl.h"
#include "afx/ctooltipctrl.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"

class TqBsLayersListCtrl : public CListCtrl {
public:
    // Cut flags are kept for six columns per row.
    static constexpr int kColumnsPerRow = 6;

    TqBsLayersListCtrl() = default;
    ~TqBsLayersListCtrl() override = default;

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // One tool per cell: the full text of a cut cell, no tip for the others.
    void RebuildToolTips();

    // The tip of a cell as the last rebuild set it (empty: none).
    std::wstring CellTip(int row, int column) const;
    bool IsCellCut(int row, int column) const;
    CToolTipCtrl& ToolTip() { return m_ctrlToolTip; }

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void SetCut(int row, int column, bool cut);

    CToolTipCtrl m_ctrlToolTip;
    int m_nNextToolId = 0;
    std::vector<bool> m_cut;
    std::vector<std::wstring> m_tips;
};

// A colour from its text: the host's localized names, "257" (by block), an
// index or "R,G,B" name, "book|colour"; anything else by layer.
ZcCmColor tqbsStringToColor(const CString& text);
// "book|colour" for a book colour, else the host's display name.
CString tqbsColorToString(const ZcCmColor& color);
