#pragma once
// The line weight list of the line weight dialog: owner-drawn rows, each a
// sample line as thick as the weight beside the weight's text; paging moves
// four rows.
#include "afx/clistbox.h"

class TqBsCtlWeightList : public CListBox {
public:
    static constexpr int kPage = 4;

    TqBsCtlWeightList() = default;
    ~TqBsCtlWeightList() override = default;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // The row height stays the list's default.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    // The thickness in pixels of the sample line of a weight.
    static int SampleThickness(int weight);

protected:
    void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    DECLARE_MESSAGE_MAP()
};
