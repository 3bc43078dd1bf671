/*
 * Builds a multi-column tree out of child windows and keeps them aligned. Column settings sit in a
 * fixed array indexed by column, while images, image buttons and disabled marks sit in lists
 * searched by row handle and column. A header change goes through OnNotify to UpdateColumns, which
 * takes over the widths and sums them, then to RepositionControls, which places the children;
 * scrolling changes m_nOffset and ends in the same step. HitTest and GetItemRect convert
 * coordinates with that offset and the header height. Initialize has to create the children before
 * layout has any effect, and both Create and PreSubclassWindow call it.
 */
#include "tqutilities/ctquitreelistctrl.h"

#include <algorithm>
#include <vector>

#include "tqbase/tqbssettingsregistry.h"
#include "tqutilities/ctquitreelistctrlcomboex.h"
#include "tqutilities/ctquitreelistctrleditex.h"
#include "wincore/sysmetrics.h"
#include "zrx/ui/zduidialog.h"

IMPLEMENT_DYNCREATE(CTqUiTreeListCtrl, CStatic)

BEGIN_MESSAGE_MAP(CTqUiTreeListCtrl, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_ENABLE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {

// OnNotify tells the children apart by these ids, since it compares idFrom with them.
constexpr UINT kHeaderId = 1, kTreeId = 2, kScrollId = 3;

// The pieces of a row text: every cell text ends with a TAB; a last piece
// without its TAB counts too.
std::vector<CString> pieces(const CString& text) {
    std::vector<CString> out;
    CString piece;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'\t') {
            out.push_back(piece);
            piece.Empty();
        } else {
            piece += text[i];
        }
    }
    // Only a non-empty rest is added: "a<TAB>b" gives two pieces, "a<TAB>" gives one and an empty
    // text gives none.
    if (!piece.IsEmpty()) out.push_back(piece);
    return out;
}

}  // namespace

CTqUiTreeListCtrl::CTqUiTreeListCtrl() = default;

// The tooltip is allocated with new in Initialize and belongs to this object. Without a call to
// Initialize the pointer is null and delete does nothing.
CTqUiTreeListCtrl::~CTqUiTreeListCtrl() {
    delete m_pToolTip;
}

BOOL CTqUiTreeListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CStatic::Create(L"", dwStyle, rect, pParentWnd, nID)) return 0;
    // If PreSubclassWindow has already set up the children during creation, this second call
    // returns at once.
    Initialize();
    return 1;
}

void CTqUiTreeListCtrl::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    Initialize();
}

// Starts an empty list of 16 by 16 images, so images added before are lost and have to be added
// again. The tree gets the list only if its window exists by now.
void CTqUiTreeListCtrl::Init() {
    m_images.DeleteImageList();
    m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 3);
    if (m_tree.GetSafeHwnd()) m_tree.SetImageList(&m_images, TVSIL_NORMAL);
}

void CTqUiTreeListCtrl::Initialize() {
    // Runs the setup once: an existing tree window means it is done, and without a window of its
    // own the control cannot have children yet.
    if (m_tree.GetSafeHwnd() || !GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    // Set before the tree window is created, so the tree can already reach its owner while
    // handling its creation messages.
    m_tree.m_pOwner = this;
    // The empty rectangle is only a start, as RepositionControls sizes the tree. The tree's own
    // horizontal scrolling is off because this control moves the whole tree window sideways
    // instead.
    m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_NOHSCROLL | TVS_NOTOOLTIPS, CRect(0, 0, 0, 0), this,
                  kTreeId);
    m_header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_FULLDRAG, client, this, kHeaderId);
    // Created without WS_VISIBLE; RepositionControls shows the bar when the columns do not fit.
    m_scroll.Create(WS_CHILD | SBS_HORZ, client, this, kScrollId);
    m_pToolTip = new CToolTipCtrl();
    m_pToolTip->Create(this, 0);
    m_header.SendMessage(WM_SETFONT, m_tree.SendMessage(WM_GETFONT), TRUE);
    // The header's own layout height.
    m_nHeaderHeight = afx::kHeaderHeight;
    m_nMargin = 2;
    m_nOffset = 0;
    // Comes last because the layout needs the child windows, the header height and the offset set
    // above.
    UpdateColumns();
}

// ---- columns ---------------------------------------------------------------

int CTqUiTreeListCtrl::InsertColumn(int col, const wchar_t* caption, int format, int width) {
    // Refuses an index outside the settings array and a seventeenth column, so every header item
    // keeps an entry in m_columns.
    if (!validColumn(col) || GetColumnCount() >= kMaxColumns) return -1;
    HDITEM hi{};
    hi.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    hi.cxy = width;
    // HDITEM wants a writable pointer, but the header only reads the text when it inserts an item.
    hi.pszText = const_cast<wchar_t*>(caption ? caption : L"");
    hi.fmt = format;
    const int index = m_header.InsertItem(col, &hi);
    if (index < 0) return index;
    ColumnInfo& c = m_columns[col];
    c.type = TLCT_TEXT;
    c.format = format;
    c.width = width;
    c.caption = caption ? caption : L"";
    // Reads the widths back from the header and lays the children out again with the new total.
    UpdateColumns();
    return index;
}

void CTqUiTreeListCtrl::DeleteAllColumns() {
    while (m_header.GetItemCount() > 0) m_header.DeleteItem(0);
    UpdateColumns();
}

// Stores the width, then replaces the header item by deleting it and inserting a new one built
// from the stored caption and format. A valid column that the header does not have yet only gets
// its stored width and still returns 1.
int CTqUiTreeListCtrl::SetColumnWidth(int col, int width) {
    if (!validColumn(col)) return 0;
    ColumnInfo& c = m_columns[col];
    c.width = width;
    if (col >= m_header.GetItemCount()) return 1;
    m_header.DeleteItem(col);
    HDITEM hi{};
    hi.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    hi.cxy = width;
    hi.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(c.caption));
    hi.fmt = c.format;
    m_header.InsertItem(col, &hi);
    return 1;
}

int CTqUiTreeListCtrl::SetColumnType(int col, int type, int editable) {
    if (!validColumn(col)) return 0;
    m_columns[col].type = type;
    m_columns[col].editable = editable;
    return 1;
}

int CTqUiTreeListCtrl::SetColumnEditable(int col, int editable) {
    if (!validColumn(col)) return 0;
    m_columns[col].editable = editable;
    return 1;
}

int CTqUiTreeListCtrl::SetColumtDefaulImage(int col, int image) {
    if (!validColumn(col)) return 0;
    m_columns[col].defaultImage = image;
    return 1;
}

int CTqUiTreeListCtrl::SetColumtDefaulImageButon(int col, int image) {
    if (!validColumn(col)) return 0;
    m_columns[col].defaultImageButton = image;
    return 1;
}

int CTqUiTreeListCtrl::setTrueFalseImages(int trueImage, int falseImage, int col) {
    // The value -1 means all sixteen entries, including columns not inserted yet.
    if (col == -1) {
        for (ColumnInfo& c : m_columns) {
            c.trueImage = trueImage;
            c.falseImage = falseImage;
        }
        return 1;
    }
    if (!validColumn(col)) return 0;
    m_columns[col].trueImage = trueImage;
    m_columns[col].falseImage = falseImage;
    return 1;
}

void CTqUiTreeListCtrl::setEgeType(int horizontal, int vertical) {
    m_nHorzEdge = static_cast<UINT>(horizontal);
    m_nVertEdge = static_cast<UINT>(vertical);
}

int CTqUiTreeListCtrl::GetColumnCount() const {
    return m_header.GetSafeHwnd() ? m_header.GetItemCount() : 0;
}

int CTqUiTreeListCtrl::GetColumnWidth(int col) const {
    return validColumn(col) ? m_columns[col].width : 0;
}

int CTqUiTreeListCtrl::GetColumnType(int col) const {
    return validColumn(col) ? m_columns[col].type : -1;
}

int CTqUiTreeListCtrl::GetColumnTrueImage(int col) const {
    return validColumn(col) ? m_columns[col].trueImage : -1;
}

int CTqUiTreeListCtrl::GetColumnFalseImage(int col) const {
    return validColumn(col) ? m_columns[col].falseImage : -1;
}

CString CTqUiTreeListCtrl::GetColumnCaption(int col) const {
    return validColumn(col) ? m_columns[col].caption : CString();
}

// ---- rows and cells ----------------------------------------------------------

BOOL CTqUiTreeListCtrl::SetItemText(HTREEITEM item, int col, const wchar_t* text) {
    if (!item) return FALSE;
    const std::vector<CString> old = pieces(m_tree.GetItemText(item));
    CString row;
    const int n = GetColumnCount();
    for (int i = 0; i < n; ++i) {
        if (i == col)
            row += text ? text : L"";
        else if (i < static_cast<int>(old.size()))
            row += old[static_cast<std::size_t>(i)];
        // Written for empty cells too, so that later cells keep their position.
        row += L'\t';
    }
    return m_tree.SetItemText(item, row);
}

// A null row, a negative column or a column beyond the stored pieces gives an empty string.
CString CTqUiTreeListCtrl::GetItemText(HTREEITEM item, int col) const {
    if (!item || col < 0) return CString();
    const std::vector<CString> p = pieces(m_tree.GetItemText(item));
    return col < static_cast<int>(p.size()) ? p[static_cast<std::size_t>(col)] : CString();
}

BOOL CTqUiTreeListCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    return m_tree.SetItemData(item, data);
}

DWORD_PTR CTqUiTreeListCtrl::GetItemData(HTREEITEM item) const {
    return m_tree.GetItemData(item);
}

UINT CTqUiTreeListCtrl::GetItemCount() const {
    return m_tree.GetSafeHwnd() ? m_tree.GetCount() : 0;
}

BOOL CTqUiTreeListCtrl::DeleteAllItems() {
    // The selected cell and the anchor are dropped before the rows go, so a notification sent
    // during the deletion does not find them pointing at a deleted row.
    m_tree.m_nSelectedColumn = -1;
    m_tree.m_hSelected = nullptr;
    m_tree.m_hAnchor = nullptr;
    const BOOL done = m_tree.DeleteAllItems();
    m_tree.m_arrSelected.setLogicalLength(0);
    // These lists are keyed by row handle. They have to be emptied along with the rows, because
    // the tree may give a new row the same handle, which would then inherit old images or disabled
    // marks.
    m_arrDisabled.RemoveAll();
    m_arrButtons.RemoveAll();
    m_arrButtonImages.RemoveAll();
    m_arrImages.RemoveAll();
    m_arrImageIndexes.RemoveAll();
    return done;
}

void CTqUiTreeListCtrl::treeExpandAll() {
    // Expanding a row makes its children the next visible rows, so the same walk goes on into the
    // deeper levels without recursion.
    for (HTREEITEM r = m_tree.GetFirstVisibleItem(); r; r = m_tree.GetNextVisibleItem(r))
        m_tree.Expand(r, TVE_EXPAND);
}

void CTqUiTreeListCtrl::treeCollapseAll() {
    // Only the root rows are collapsed, which hides everything below them; deeper rows keep their
    // own expanded state for the next time.
    for (HTREEITEM r = m_tree.GetRootItem(); r; r = m_tree.GetNextSiblingItem(r))
        m_tree.Expand(r, TVE_COLLAPSE);
}

void CTqUiTreeListCtrl::GetSelectedItem(ListItem& cell) const {
    cell.hItem = m_tree.GetSelectedItem();
    cell.iColumn = m_tree.GetSelectedColumn();
}

// Linear search for the exact pair of row and column. The returned position also indexes the
// parallel image array that belongs to the list; -1 means the cell has no entry.
int CTqUiTreeListCtrl::findCell(const CArray<ListItem, const ListItem&>& list, HTREEITEM item,
                                int col) const {
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i].hItem == item && list[i].iColumn == col) return static_cast<int>(i);
    return -1;
}

void CTqUiTreeListCtrl::addImage(const ListItem& cell, int image) {
    addImage(cell.hItem, cell.iColumn, image);
}

// m_arrImages and m_arrImageIndexes run in parallel: the same position means the same cell, so
// entries must be added and removed in both. A cell that already has an entry gets its image
// replaced in place.
void CTqUiTreeListCtrl::addImage(HTREEITEM item, int col, int image) {
    if (!validColumn(col)) return;
    const int at = findCell(m_arrImages, item, col);
    if (at >= 0) {
        m_arrImageIndexes[at] = image;
        return;
    }
    m_arrImages.Add(ListItem{item, col});
    m_arrImageIndexes.Add(image);
}

void CTqUiTreeListCtrl::removeImage(HTREEITEM item, int col) {
    const int at = findCell(m_arrImages, item, col);
    if (at < 0) return;
    m_arrImages.RemoveAt(at);
    m_arrImageIndexes.RemoveAt(at);
}

// An entry of the cell wins over the column default. With default 2 and addImage(item, 1, 5) the
// answer is 5, and after removeImage it is 2 again. An entry of -1 hides the default for that
// cell.
int CTqUiTreeListCtrl::image(HTREEITEM item, int col) const {
    if (!validColumn(col)) return -1;
    const int at = findCell(m_arrImages, item, col);
    return at >= 0 ? m_arrImageIndexes[at] : m_columns[col].defaultImage;
}

void CTqUiTreeListCtrl::addImageButon(const ListItem& cell, int image) {
    addImageButon(cell.hItem, cell.iColumn, image);
}

// Keeps m_arrButtons and m_arrButtonImages in step in the same way as the cell images.
void CTqUiTreeListCtrl::addImageButon(HTREEITEM item, int col, int image) {
    if (!validColumn(col)) return;
    const int at = findCell(m_arrButtons, item, col);
    if (at >= 0) {
        m_arrButtonImages[at] = image;
        return;
    }
    m_arrButtons.Add(ListItem{item, col});
    m_arrButtonImages.Add(image);
}

void CTqUiTreeListCtrl::removeImageButon(HTREEITEM item, int col) {
    const int at = findCell(m_arrButtons, item, col);
    if (at < 0) return;
    m_arrButtons.RemoveAt(at);
    m_arrButtonImages.RemoveAt(at);
}

// HitTest treats any value of 0 or more as a button in the cell, whether it comes from the cell's
// entry or from the column default.
int CTqUiTreeListCtrl::imageButtonIndex(HTREEITEM item, int col) const {
    if (!validColumn(col)) return -1;
    const int at = findCell(m_arrButtons, item, col);
    return at >= 0 ? m_arrButtonImages[at] : m_columns[col].defaultImageButton;
}

void CTqUiTreeListCtrl::addDisableItem(const ListItem& cell) {
    addDisableItem(cell.hItem, cell.iColumn);
}

void CTqUiTreeListCtrl::addDisableItem(HTREEITEM item, int col) {
    if (!validColumn(col)) return;
    const int at = findCell(m_arrDisabled, item, col);
    // An old entry is removed before the new one is added, so a cell is listed at most once.
    // Therefore one RemoveAt enables it again and disabledCount counts distinct cells.
    if (at >= 0) m_arrDisabled.RemoveAt(at);
    m_arrDisabled.Add(ListItem{item, col});
}

void CTqUiTreeListCtrl::removeDisableItem(const ListItem& cell) {
    removeDisableItem(cell.hItem, cell.iColumn);
}

void CTqUiTreeListCtrl::removeDisableItem(HTREEITEM item, int col) {
    const int at = findCell(m_arrDisabled, item, col);
    if (at >= 0) m_arrDisabled.RemoveAt(at);
}

void CTqUiTreeListCtrl::removeAllDisableItems() {
    m_arrDisabled.RemoveAll();
}

void CTqUiTreeListCtrl::disableItem(HTREEITEM item, int recursive) {
    const int n = GetColumnCount();
    // The walk covers the given row and the siblings after it. That is why the recursive call
    // needs only the first child to cover all children of a row.
    for (HTREEITEM row = item; row; row = m_tree.GetNextItem(row, TVGN_NEXT)) {
        for (int col = 0; col < n; ++col) addDisableItem(row, col);
        if (recursive) {
            if (HTREEITEM child = m_tree.GetChildItem(row)) disableItem(child, recursive);
        }
    }
}

void CTqUiTreeListCtrl::disableAllItems() {
    const int n = GetColumnCount();
    for (HTREEITEM row = m_tree.GetRootItem(); row; row = m_tree.GetNextItem(row, TVGN_NEXT)) {
        for (int col = 0; col < n; ++col) addDisableItem(row, col);
        disableItem(row, 1);
    }
}

// Tests the descendants of the row but not the row itself, which the caller handles.
void CTqUiTreeListCtrl::setEmptySubitemsItemsAsDisabled(HTREEITEM item) {
    const int n = GetColumnCount();
    for (HTREEITEM child = m_tree.GetChildItem(item); child;
         child = m_tree.GetNextSiblingItem(child)) {
        for (int col = 0; col < n; ++col)
            if (GetItemText(child, col).IsEmpty()) addDisableItem(child, col);
        setEmptySubitemsItemsAsDisabled(child);
    }
}

// Goes through the whole tree and tests column 0 as well. It only adds marks: a cell that gets a
// text later stays disabled until its mark is removed.
void CTqUiTreeListCtrl::setEmptyItemsAsDisabled() {
    const int n = GetColumnCount();
    for (HTREEITEM row = m_tree.GetRootItem(); row; row = m_tree.GetNextSiblingItem(row)) {
        for (int col = 0; col < n; ++col)
            if (GetItemText(row, col).IsEmpty()) addDisableItem(row, col);
        setEmptySubitemsItemsAsDisabled(row);
    }
}

void CTqUiTreeListCtrl::setEmptyItemsAsDisabled(HTREEITEM item) {
    const int n = GetColumnCount();
    // Starts at column 1, so the row's first cell is left alone here, and the children are not
    // visited.
    for (int col = 1; col < n; ++col)
        if (GetItemText(item, col).IsEmpty()) addDisableItem(item, col);
}

// Both conditions must hold: the column allows editing and the cell is not in the disabled list.
int CTqUiTreeListCtrl::isItemEditable(HTREEITEM item, int col) const {
    if (!validColumn(col)) return 0;
    if (m_columns[col].editable == 0 || findCell(m_arrDisabled, item, col) >= 0) return 0;
    return 1;
}

// ---- hit testing -------------------------------------------------------------

int CTqUiTreeListCtrl::imageWidth() const {
    int cx = 0, cy = 0;
    if (!m_images.GetSafeHandle() || !m_images.GetIconSize(cx, cy)) return 0;
    return cx;
}

HTREEITEM CTqUiTreeListCtrl::HitTest(CPoint pt, UINT* flags) {
    TQTREELISTHITTESTINFO info;
    info.pt = pt;
    HTREEITEM item = HitTest(&info);
    if (flags) *flags = info.flags;
    return item;
}

HTREEITEM CTqUiTreeListCtrl::HitTest(TQTREELISTHITTESTINFO* info) {
    if (!info) return nullptr;
    // Client coordinates become tree coordinates: with offset 30 and header height 20, the point
    // (50, 45) becomes (80, 25).
    const CPoint treePoint(info->pt.x + m_nOffset, info->pt.y - m_nHeaderHeight);
    UINT flags = 0;
    info->hItem = m_tree.GetSafeHwnd() ? m_tree.HitTest(treePoint, &flags) : nullptr;
    info->flags = flags;
    info->iColumn = -1;
    info->bImageButton = 0;
    // A hit on the indent, the expand button or the item icon returns the row with column -1; only
    // the label and the area to its right are matched to columns.
    if (!(flags & (TVHT_ONITEMLABEL | TVHT_ONITEMRIGHT))) return info->hItem;
    const int n = std::min(GetColumnCount(), static_cast<int>(kMaxColumns));
    int x0 = 0;
    for (int col = 0; col < n; ++col) {
        const int width = m_columns[col].width;
        // Both borders count, and the first match wins, so a shared border belongs to the left
        // column. With widths 100 and 50, x = 100 is column 0, x = 101 is column 1 and x = 151 is
        // past the last column.
        if (treePoint.x >= x0 && treePoint.x <= x0 + width) {
            info->iColumn = col;
            const int button = imageButtonIndex(info->hItem, col);
            if (button >= 0) {
                const int w = imageWidth();
                // The button takes up the right end of the cell, one image wide: with 16-pixel
                // images and a first column of 100, it starts at x = 84.
                if (treePoint.x >= x0 + width - w) info->bImageButton = 1;
            }
            return info->hItem;
        }
        x0 += width;
    }
    // Right of the last column the flags say that nothing was hit, although hItem still names the
    // row at that height.
    info->flags = TVHT_NOWHERE;
    return info->hItem;
}

// ---- layout persistence ------------------------------------------------------

namespace {

// Dialog key "Foo", suffix "Bar" and id 5 give "FooBar\TreeListCtrl_5", so several controls in one
// dialog keep separate layouts. The joined temporary string lives until Format returns, which
// keeps the pointer valid.
CString layoutKey(CZdUiDialog* dialog, const CString& suffix, int id) {
    CString key;
    key.Format(L"%s\\TreeListCtrl_%d", static_cast<const wchar_t*>(dialog->GetDialogKey() + suffix),
               id);
    return key;
}

}  // namespace

void CTqUiTreeListCtrl::SaveColumnOrder(CZdUiDialog* dialog, CString suffix) {
    if (!dialog || dialog->GetDialogKey().IsEmpty()) return;
    const int n = GetColumnCount();
    // At least one element, so data() is a usable pointer even without columns.
    std::vector<int> order(static_cast<std::size_t>(std::max(n, 1)));
    m_header.GetOrderArray(order.data(), n);
    TqBsSettingsRegistry registry;
    if (!registry.SetSettingsKey(layoutKey(dialog, suffix, GetDlgCtrlID()), 1)) return;
    registry.WriteSettingsInteger(L"ColumnCount", n);
    for (int i = 0; i < n; ++i) {
        CString name;
        name.Format(L"ColumnOrder_%d", i);
        // The two values use different indexes: ColumnOrder_i is the column shown at position i,
        // while ColumnWidth_i is the width of column i. Three columns shown as third, first,
        // second are saved as the order 2, 0, 1.
        registry.WriteSettingsInteger(name, order[static_cast<std::size_t>(i)]);
        name.Format(L"ColumnWidth_%d", i);
        registry.WriteSettingsInteger(name, validColumn(i) ? m_columns[i].width : 0);
    }
    registry.CloseSettingsKey();
}

void CTqUiTreeListCtrl::LoadColumnOrder(CZdUiDialog* dialog, CString suffix) {
    if (!dialog || dialog->GetDialogKey().IsEmpty()) return;
    TqBsSettingsRegistry registry;
    if (!registry.SetSettingsKey(layoutKey(dialog, suffix, GetDlgCtrlID()), 1)) return;
    const int n = GetColumnCount();
    int count = -1;
    // A layout saved with another number of columns is ignored, since its indexes would not fit
    // the present columns.
    if (!registry.ReadSettingsInteger(L"ColumnCount", count) || count != n || n <= 0) {
        registry.CloseSettingsKey();
        return;
    }
    // A layout is taken whole or not at all: every order value present and
    // together a permutation of the columns, every width readable and positive.
    std::vector<int> order(static_cast<std::size_t>(n)), widths(static_cast<std::size_t>(n));
    // Marks the columns already placed. With three columns the order 0, 2, 2 fails at the third
    // value; n different values from 0 to n - 1 are necessarily a permutation.
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    bool whole = true;
    for (int i = 0; i < n && whole; ++i) {
        CString name;
        name.Format(L"ColumnOrder_%d", i);
        int value = -1;
        if (!registry.ReadSettingsInteger(name, value) || value < 0 || value >= n ||
            seen[static_cast<std::size_t>(value)]) {
            whole = false;
            break;
        }
        seen[static_cast<std::size_t>(value)] = true;
        order[static_cast<std::size_t>(i)] = value;
        name.Format(L"ColumnWidth_%d", i);
        int width = 0;
        if (!registry.ReadSettingsInteger(name, width) || width <= 0) whole = false;
        widths[static_cast<std::size_t>(i)] = width;
    }
    registry.CloseSettingsKey();
    if (!whole) return;
    // The widths go in before the order, because SetColumnWidth deletes and reinserts header items
    // and would upset an order set earlier. UpdateColumns then works out the total from the
    // finished header.
    for (int i = 0; i < n; ++i) SetColumnWidth(i, widths[static_cast<std::size_t>(i)]);
    m_header.SetOrderArray(n, order.data());
    UpdateColumns();
}

// ---- layout ------------------------------------------------------------------

int CTqUiTreeListCtrl::scrollTotal() const {
    return m_nTotalWidth;
}

// The header is the source of the widths, as the user can drag its borders; if an item cannot be
// read, the stored width is used. The sum is the content width that scrolling works with.
void CTqUiTreeListCtrl::UpdateColumns() {
    m_nTotalWidth = 0;
    const int n = std::min(GetColumnCount(), static_cast<int>(kMaxColumns));
    for (int i = 0; i < n; ++i) {
        HDITEM hi{};
        hi.mask = HDI_WIDTH;
        if (m_header.GetItem(i, &hi)) m_columns[i].width = hi.cxy;
        m_nTotalWidth += m_columns[i].width;
    }
    RepositionControls();
}

namespace {

// Whether the tree has more rows than it shows: its vertical range is not empty.
bool treeScrollsVertically(const CTreeCtrl& tree) {
    UINT rows = 0;
    // Counts the rows under expanded parents, including those scrolled out of the window, and
    // compares them with the number that fits: 12 rows where 10 fit means there is a vertical bar.
    for (HTREEITEM r = tree.GetRootItem(); r; r = tree.GetNextVisibleItem(r)) ++rows;
    return rows > tree.GetVisibleCount();
}

}  // namespace

void CTqUiTreeListCtrl::RepositionControls() {
    // A size message can arrive before Initialize has created the children.
    if (!m_tree.GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    const int cyH = ::GetSystemMetrics(SM_CYHSCROLL), cxV = ::GetSystemMetrics(SM_CXVSCROLL);
    const int v = treeScrollsVertically(m_tree) ? cxV : 0;
    // The tree's vertical bar takes up width as well, so it is part of the range to scroll
    // through.
    const int T = m_nTotalWidth + v;
    // The upper limit has to come before the lower one. With T = 500 and W = 300 the offset ends
    // at 200 at most; with T = 250 the first line gives -50 and the second brings it back to 0.
    if (m_nOffset > T - W) m_nOffset = T - W;
    if (m_nOffset < 0) m_nOffset = 0;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = T;
    si.nPage = static_cast<UINT>(std::max(W, 0));
    si.nPos = m_nOffset;
    m_scroll.SetScrollInfo(&si, TRUE);
    int e = 0, w = W;
    if (W < T) {
        // Read back after SetScrollInfo, so the windows are moved by the position the bar has
        // accepted.
        e = m_scroll.GetScrollPos();
        // The children move left by e and grow by e, so their right edge stays at the control's
        // edge: with W = 300 and e = 50 they run from -50 to 300. This keeps the tree's vertical
        // bar in view while the columns scroll.
        w = W + e;
    }
    // The bar also needs room below the header; in a lower control it stays hidden and the tree
    // keeps that height.
    const bool showBar = W < T && H >= m_nHeaderHeight + cyH;
    m_scroll.ShowWindow(showBar ? SW_SHOW : SW_HIDE);
    m_header.MoveWindow(-e, 0, w - v, m_nHeaderHeight);
    m_tree.MoveWindow(-e, m_nHeaderHeight, w, H - (showBar ? cyH : 0) - m_nHeaderHeight);
    // Stops short of the vertical bar; OnPaint fills the corner left between the two bars.
    m_scroll.MoveWindow(0, H - cyH, W - v, cyH);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CTqUiTreeListCtrl::OnSize(UINT nType, int cx, int cy) {
    CStatic::OnSize(nType, cx, cy);
    RepositionControls();
}

// Column 0 starts at the left of the tree's label, after the indent; other columns start at the
// sum of the widths before them. With widths 100 and 50 and offset 30, column 1 runs from 70 to
// 120. For an invalid column the label rectangle is returned as it is, in tree coordinates.
CRect CTqUiTreeListCtrl::GetItemRect(HTREEITEM item, int col) {
    CRect r;
    m_tree.GetItemRect(item, &r, TRUE);
    if (!validColumn(col)) return r;
    int right = 0;
    for (int i = 0; i <= col; ++i) right += m_columns[i].width;
    r.left = col >= 1 ? right - m_columns[col].width : r.left;
    r.right = right;
    r.left -= m_nOffset;
    r.right -= m_nOffset;
    r.top += m_nHeaderHeight;
    r.bottom += m_nHeaderHeight;
    return r;
}

void CTqUiTreeListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) {
    CRect client;
    GetClientRect(&client);
    const int W = client.Width();
    const int v = treeScrollsVertically(m_tree) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int T = m_nTotalWidth + v;
    const int p = m_nOffset;
    int q = p;
    switch (nSBCode) {
        case SB_LINELEFT:
            q = p - 15;
            break;
        case SB_LINERIGHT:
            q = p + 15;
            break;
        case SB_PAGELEFT:
            q = p - W;
            break;
        case SB_PAGERIGHT:
            q = p + W;
            break;
        case SB_THUMBTRACK:
            q = static_cast<int>(nPos);
            break;
        case SB_LEFT:
            q = 0;
            break;
        case SB_RIGHT:
            q = T - W;
            break;
        default:
            break;
    }
    // Keeps the target within the scrollable range: with T = 500, W = 300 and position 195, a step
    // right gives 210 and is cut to 200.
    if (q < 0)
        q = 0;
    else if (q > T - W)
        q = T - W;
    // Codes that do not move the position end here, so an open list editor is not closed for them.
    if (q == p) return;
    // Must be set before the edit box is moved, because GetItemRect subtracts the offset.
    m_nOffset = q;
    if (m_pEdit)
        m_pEdit->MoveWindow(GetItemRect(m_tree.GetSelectedItem(), m_tree.GetSelectedColumn()));
    if (m_pCombo) {
        // The list editor goes without saving.
        CTqUiTreeListCtrlComboEx* combo = m_pCombo;
        // Cleared before the window is destroyed, so code that runs during the destruction no
        // longer finds an open list editor.
        m_pCombo = nullptr;
        combo->DestroyWindow();
    }
    CStatic::OnHScroll(nSBCode, nPos, pScrollBar);
    RepositionControls();
}

void CTqUiTreeListCtrl::OnEnable(BOOL bEnable) {
    CStatic::OnEnable(bEnable);
    m_header.EnableWindow(bEnable);
    m_tree.EnableWindow(bEnable);
    m_scroll.EnableWindow(bEnable);
    Invalidate();
    m_tree.Invalidate();
}

void CTqUiTreeListCtrl::OnPaint() {
    // Has to be constructed even if nothing is drawn, as it validates the area; otherwise Windows
    // would keep sending paint messages.
    CPaintDC dc(this);
    if (treeScrollsVertically(m_tree)) {
        CRect client;
        GetClientRect(&client);
        const int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
        dc.FillSolidRect(
            CRect(client.right - cxV, client.bottom - cyH, client.right, client.bottom),
            ::GetSysColor(COLOR_BTNFACE));
    }
    OnDraw(&dc);
}

// Reports the background as erased without painting it, which avoids a flash before each redraw.
BOOL CTqUiTreeListCtrl::OnEraseBkgnd(CDC*) {
    return 1;
}

// ---- notifications and tooltips ------------------------------------------------

CWnd* CTqUiTreeListCtrl::NotifyTarget() const {
    CWnd* owner = GetOwner();
    return owner ? owner : GetParent();
}

BOOL CTqUiTreeListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header) return CStatic::OnNotify(wParam, lParam, pResult);
    const UINT code = header->code;
    const UINT_PTR from = header->idFrom;
    LRESULT dummy = 0;
    // Gives the handlers a place to write their result even when the caller passed none.
    LRESULT* result = pResult ? pResult : &dummy;
    if (code == NM_CUSTOMDRAW && from == kTreeId) {
        OnTreeCustomDraw(header, result);
        return TRUE;
    }
    if (code == HDN_ITEMCHANGINGW && from == kHeaderId) {
        OnHeaderItemChanging(header, result);
        return TRUE;
    }
    if (code == HDN_ITEMCHANGEDW && from == kHeaderId) {
        OnHeaderItemChanged(header, result);
        return TRUE;
    }
    // Expanding or collapsing changes the number of rows, so the vertical bar may come or go and
    // change the usable width. The notification is still passed on below.
    if (code == TVN_ITEMEXPANDEDW && from == kTreeId) RepositionControls();
    // Everything else goes on to the parent as the control's own notification.
    CWnd* parent = GetParent();
    if (!parent) return FALSE;
    // The sender is rewritten in the caller's structure, so the parent sees this control rather
    // than the inner tree or header. The tests above use the id copied before this change.
    header->hwndFrom = GetSafeHwnd();
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    *result = parent->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}

void CTqUiTreeListCtrl::OnHeaderItemChanging(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMHEADERW*>(pNMHDR);
    *pResult = 0;
    if (!nm->pitem || !(nm->pitem->mask & HDI_WIDTH)) return;
    const int width = nm->pitem->cxy;
    // A result of 1 makes the header refuse the width. With the default minimum of 100 and a
    // margin of 2, column 0 accepts 101 and more, and the other columns 20 and more.
    if (nm->iItem == 0 ? width < m_nColumn0MinWidth + 1 : width <= m_nMargin + 17) *pResult = 1;
}

void CTqUiTreeListCtrl::OnHeaderItemChanged(NMHDR*, LRESULT* pResult) {
    UpdateColumns();
    // The cells follow the column widths, so the rows have to be painted again after a change.
    m_tree.Invalidate();
    *pResult = 0;
}

BOOL CTqUiTreeListCtrl::PreTranslateMessage(MSG* pMsg) {
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
        m_pToolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
    // Mouse moves over the header go to the header window, so they are passed on here. The point
    // stays in header coordinates, which is what the hit test in OnMouseMove expects.
    if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_header.GetSafeHwnd())
        SendMessage(WM_MOUSEMOVE, pMsg->wParam, pMsg->lParam);
    return CStatic::PreTranslateMessage(pMsg);
}

void CTqUiTreeListCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    CStatic::OnMouseMove(nFlags, point);
    if (!m_pToolTip || !m_header.GetSafeHwnd()) return;
    HDHITTESTINFO hit{};
    hit.pt = point;
    const int col = m_header.HitTest(&hit);
    if (col < 0 || !validColumn(col)) return;
    const CString caption = m_columns[col].caption;
    // The tool is registered again only when the caption differs from the last one; doing it on
    // every move would keep restarting the tooltip.
    if (caption == m_strTip) return;
    m_pToolTip->DelTool(&m_header);
    m_pToolTip->AddTool(&m_header, caption);
    m_strTip = caption;
}

void CTqUiTreeListCtrl::OnKillFocus(CWnd* pNewWnd) {
    CStatic::OnKillFocus(pNewWnd);
}
