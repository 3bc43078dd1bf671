#pragma once
// What the plain list and the list view share: their per-column data, the
// painting of a row in the host's colours, the click that opens an editor or
// toggles a check box, and the cursor over editable cells.
#include <functional>

#include "afx/cdwordarray.h"
#include "afx/clistctrl.h"
#include "afx/cstringarray.h"
#include "wincore/cstring.h"

class CTqUiListCtrlEdit;
class CTqUiListCtrlCombo;

namespace tqbase::listcells {

struct Columns {
    const CDWordArray& types;
    const CDWordArray& editable;
    const CDWordArray& lower;
    int type(int column) const { return at(types, column); }
    int isEditable(int column) const { return at(editable, column); }
    int isLower(int column) const { return at(lower, column); }
    // Row 0 of a lower column is fixed.
    bool fixed(int row, int column) const { return row == 0 && isLower(column); }
    static int at(const CDWordArray& a, int i) {
        return i < 0 || i >= a.GetSize() ? 0 : static_cast<int>(a[i]);
    }
};

void store(CDWordArray& a, int column, int value);

// The view's variant places other columns' images from the icon rectangle
// and fills a selected fixed cell in its own colour too.
void drawRow(CListCtrl& list, const DRAWITEMSTRUCT& dis, const Columns& columns, bool view);

struct Editors {
    CTqUiListCtrlEdit*& edit;
    CTqUiListCtrlCombo*& combo;
    std::function<void(int, int, CStringArray&, int&)> listArray;
    std::function<void(const CString&, int, int)> processData;
};
// Opens the editor for the clicked cell or toggles a check box; true when the
// click hit an editable cell that may be edited.
bool click(CListCtrl& list, CPoint point, const Columns& columns, bool view, Editors editors);

// Commits the open editors (values only when changed) and deletes them.
void save(Editors editors);
void cancel(Editors editors);

// The cursor for editable cells, cursor 2017 of the base module; false elsewhere.
bool setEditCursor(CListCtrl& list, const Columns& columns);

}  // namespace tqbase::listcells
