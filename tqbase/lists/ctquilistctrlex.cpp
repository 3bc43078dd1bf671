/*
 * Runs a report list with in-place editing: column types and edit flags, disabled cells, a cursor
 * cell, sorting and a stored column layout. The cursor cell is the control's focused row paired
 * with m_nCurrentColumn. News for the owner window goes through SendToOwner, which first points
 * the static kCurrentCtrl at this list; the descending comparer finds its list through the same
 * pointer. Sorting and bringing a column into view call SaveData(0) before they move anything.
 * Layouts are kept per dialog key and control id through TqBsSettingsRegistry.
 */
#include "tqbase/ctquilistctrlex.h"

#include <vector>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "afx/cdc.h"
#include "wincore/crt.h"
#include "../internal/tqbaseresources.h"
#include "tqbase/ctquidialog.h"
#include "tqbase/ctquilistctrleditex.h"
#include "tqbase/tqbssettingsregistry.h"
#include "wincore/modulehandle.h"
#include "zrx/cm/zcmentitycolor.h"

// Shared by all lists of this class: it names the one that last sent an owner message or began a
// sort.
CTqUiListCtrlEx* CTqUiListCtrlEx::kCurrentCtrl = nullptr;

BEGIN_MESSAGE_MAP(CTqUiListCtrlEx, CListCtrl)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CTqUiListCtrlEx::OnItemchanged)
ON_WM_ERASEBKGND()
ON_WM_MOUSEWHEEL()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTqUiListCtrlEx::CTqUiListCtrlEx() {
    const HINSTANCE base = AfxFindStringResourceHandle(tqbase::res::kVaries);
    // The literal is used when no module has the string or loading it fails, so the marker text is
    // set either way.
    if (!base || !AfxLoadStringFrom(base, tqbase::res::kVaries, m_strVaries))
        m_strVaries = L"*Различные*";
}

CTqUiListCtrlEx::~CTqUiListCtrlEx() {
    // The editors are not deleted here; they free themselves in PostNcDestroy when their windows
    // go.
    if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->PostMessage(WM_CLOSE);
    if (m_pCombo && m_pCombo->m_hWnd) m_pCombo->PostMessage(WM_CLOSE);
    m_pEdit = nullptr;
    m_pCombo = nullptr;
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
}

int CTqUiListCtrlEx::Init(int editMode, int showToolTip, int showSelection, int trimText) {
    // Needs an existing list window as the parent of the tool tip. On failure it returns before
    // any setting has changed. A repeated call keeps the tool tip and image list it already has.
    if (!m_toolTip.m_hWnd && !m_toolTip.Create(this)) return 0;
    m_bEditMode = editMode;
    m_bShowToolTip = showToolTip;
    m_bShowSelection = showSelection;
    m_bTrimText = trimText;
    if (!m_imageList.m_hImageList) m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    SetImageList(&m_imageList, LVSIL_SMALL);
    // Replaces the whole extended style, so other LVS_EX_ flags have to be set after Init.
    SetExtendedStyle(LVS_EX_HEADERDRAGDROP);
    return 1;
}

void CTqUiListCtrlEx::SetShowToolTip(int show) {
    m_bShowToolTip = show;
    if (!show) {
        if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
    } else if (!m_toolTip.m_hWnd) {
        m_toolTip.Create(this);
    }
}

void CTqUiListCtrlEx::SetColumnParams(int column, int dataType, int editable) {
    SetColumnDataType(column, dataType);
    SetColumnEditables(column, editable);
}

void CTqUiListCtrlEx::SetColumnDataType(int column, int dataType) {
    // Grows the array as needed, with zeros in the gap: setting column 3 first gives size 4, and
    // columns 0 to 2 read as type 0. The getter returns that same 0 past the end.
    if (column >= 0) m_aColumnDataType.SetAtGrow(column, static_cast<DWORD>(dataType));
}

void CTqUiListCtrlEx::SetColumnEditables(int column, int editable) {
    if (column >= 0) m_aColumnEditable.SetAtGrow(column, static_cast<DWORD>(editable));
}

int CTqUiListCtrlEx::GetColumnDataType(int column) const {
    if (column < 0 || column >= m_aColumnDataType.GetSize()) return 0;
    return static_cast<int>(m_aColumnDataType[column]);
}

int CTqUiListCtrlEx::IsColumnEditables(int column) const {
    if (column < 0 || column >= m_aColumnEditable.GetSize()) return 0;
    return static_cast<int>(m_aColumnEditable[column]);
}

int CTqUiListCtrlEx::GetColumnCount() const {
    CHeaderCtrl* header = GetHeaderCtrl();
    return header ? header->GetItemCount() : 0;
}

void CTqUiListCtrlEx::AppendDisabledItem(int item, int column) {
    // Keeps each cell in the list once, which lets RemoveDisabledItem stop at its first match.
    // Mind the argument order: IsItemDisabled takes the column first, this method the row.
    if (!IsItemDisabled(column, item)) m_aDisableItems.append(ListItem{column, item});
}

void CTqUiListCtrlEx::RemoveDisabledItem(int item, int column) {
    for (int i = 0; i < m_aDisableItems.length(); ++i)
        if (m_aDisableItems[i].column == column && m_aDisableItems[i].item == item) {
            m_aDisableItems.removeAt(i);
            return;
        }
}

int CTqUiListCtrlEx::IsItemDisabled(int column, int item) const {
    for (int i = 0; i < m_aDisableItems.length(); ++i)
        if (m_aDisableItems[i].column == column && m_aDisableItems[i].item == item) return 1;
    return 0;
}

BOOL CTqUiListCtrlEx::SetItemVaries(int item, int column) {
    return SetItemText(item, column, m_strVaries);
}

int CTqUiListCtrlEx::IsItemVaries(int item, int column) const {
    // The marker is the cell text itself, so a cell counts as varied for as long as its text
    // equals m_strVaries.
    return GetItemText(item, column) == m_strVaries ? 1 : 0;
}

// --- selection and the cursor cell ------------------------------------------

void CTqUiListCtrlEx::SendToOwner(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    CWnd* owner = GetOwner();
    if (!owner || !owner->m_hWnd) return;
    // The selection message carries no list, so the owner can tell the sender by this pointer. It
    // is set before the send because SendMessage runs the owner's handler at once.
    kCurrentCtrl = this;
    const LRESULT r = owner->SendMessage(message, wParam, lParam);
    if (result) *result = r;
}

void CTqUiListCtrlEx::Notify() {
    ShowSelected();
    SendToOwner(TQUI_LVM_SELECTION_CHANGED, 0, 0);
}

void CTqUiListCtrlEx::NotifyCommitted(int item, int column, const CString& text) {
    // The order is column, then row, the reverse of the parameters. Both the pair and the text
    // copy live on this stack frame, so the owner may use the pointers only while it handles the
    // message. Edits it makes to the copy are dropped.
    int cell[2] = {column, item};
    CString copy = text;
    SendToOwner(TQUI_LVM_DATA_CHANGED, reinterpret_cast<WPARAM>(cell),
                reinterpret_cast<LPARAM>(&copy));
}

void CTqUiListCtrlEx::SelectItem(int item) {
    // The control reads row -1 as every row, so -1 would select the whole list.
    SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
}

void CTqUiListCtrlEx::SelectAll() {
    for (int i = 0; i < GetItemCount(); ++i) SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    // Sent once after the loop, and also for an empty list.
    Notify();
}

void CTqUiListCtrlEx::ClearSelection(int notify) {
    // With nothing selected the method ends here: the focused row keeps its focus and no notice
    // goes out, even when notify is set.
    if (GetSelectedCount() == 0) return;
    int i = -1;
    while ((i = GetNextItem(i, LVNI_SELECTED)) != -1) SetItemState(i, 0, LVIS_SELECTED);
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused != -1) SetItemState(focused, 0, LVIS_FOCUSED);
    if (notify) Notify();
}

int CTqUiListCtrlEx::GetSelectedList(ZcArray<int>& rows) const {
    // Appends to rows without emptying it first. The focused row is added last if it is not
    // selected: with rows 1 and 3 selected and the focus on 2, an empty array becomes 1, 3, 2. The
    // result is 0 only if the array is still empty at the end.
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) rows.append(i);
    const int focused = GetCurrentItem();
    if (GetItemCount() > 0 && focused != -1 && !rows.contains(focused)) rows.append(focused);
    return rows.isEmpty() ? 0 : 1;
}

int CTqUiListCtrlEx::GetCurrentItem() const {
    return GetNextItem(-1, LVNI_FOCUSED);
}

CPoint CTqUiListCtrlEx::GetCursorPosition() const {
    // x holds the row and y the column, so row 3, column 1 comes back as (3, 1).
    return CPoint(GetCurrentItem(), m_nCurrentColumn);
}

void CTqUiListCtrlEx::SetCursorPosition(int item, int column) {
    const int previous = GetCurrentItem();
    if (previous != -1 && previous != item) SetItemState(previous, 0, LVIS_FOCUSED);
    SetItemState(item, LVIS_FOCUSED, LVIS_FOCUSED);
    m_nCurrentColumn = column;
    // Both rows are repainted because the cursor leaves one and enters the other. A previous row
    // of -1 is ignored by InvalidateItemRect.
    InvalidateItemRect(previous);
    InvalidateItemRect(item);
    Notify();
}

void CTqUiListCtrlEx::InvalidateItemRect(int item) {
    if (item == -1 || !m_hWnd) return;
    CRect r;
    if (!GetItemRect(item, &r, LVIR_BOUNDS)) return;
    InvalidateRect(&r, TRUE);
    // Paints at once instead of waiting for the next WM_PAINT.
    UpdateWindow();
}

int CTqUiListCtrlEx::IsKeyChar(int ch) {
    // Accepts only ASCII digits and Latin letters; Cyrillic letters, spaces and punctuation give
    // 0.
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

void CTqUiListCtrlEx::MoveFocusCell(DirectionType direction) {
    const int focused = GetCurrentItem();
    switch (direction) {
        case kUp:
            if (focused > 0) {
                SetCursorPosition(focused - 1, m_nCurrentColumn);
                EnsureVisible(focused - 1, FALSE);
            }
            return;
        case kDown:
            // With no focused row, focused is -1, so Down goes to row 0 if the list has rows,
            // while Up does nothing.
            if (focused < GetItemCount() - 1) {
                const int next = focused + 1;
                SetCursorPosition(next, m_nCurrentColumn);
                EnsureVisible(next, FALSE);
            }
            return;
        case kLeft:
        case kRight: {
            CHeaderCtrl* header = GetHeaderCtrl();
            if (!header) return;
            const int n = header->GetItemCount();
            // Left and Right follow the order on screen, which the user can change by dragging
            // headers. With the columns shown as 2, 0, 1 and the cursor in column 0, the position
            // is 1: Right leads to column 1, Left to column 2. At either end the cursor stays put.
            int position = -1;
            for (int p = 0; p < n; ++p)
                if (header->OrderToIndex(p) == m_nCurrentColumn) position = p;
            position += direction == kLeft ? -1 : 1;
            if (position < 0 || position >= n) return;
            const int column = header->OrderToIndex(position);
            if (column == m_nCurrentColumn) return;
            m_nCurrentColumn = column;
            if (EnsureColumnVisible(column, 0)) InvalidateItemRect(focused);
            return;
        }
    }
}

int CTqUiListCtrlEx::EnsureColumnVisible(int column, int partial) {
    // Runs first, before any check, so SaveData is called even when no scrolling turns out to be
    // needed.
    SaveData(0);
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header) return 0;
    CRect item, client;
    if (!header->GetItemRect(column, &item)) return 0;
    GetClientRect(&client);
    // The rows show the horizontal scroll: the left of the first row's bounds.
    int scroll = 0;
    CRect first;
    if (GetItemCount() > 0 && GetItemRect(GetTopIndex(), &first, LVIR_BOUNDS)) scroll = -first.left;
    // Header coordinates do not include the scroll offset. A column at 300 to 400 in a list
    // scrolled by 50 lies at 250 to 350 in the client area.
    item.left -= scroll;
    item.right -= scroll;
    // With partial set, a column that shows at least in part is good enough.
    if (partial && item.left < client.right && item.right > 0) return 1;
    if (item.left >= 0 && item.right <= client.Width()) return 1;
    // A column cut off on the left is aligned to the left edge, otherwise its right edge is
    // brought in: 250 to 350 in a client width of 320 scrolls by 30.
    const int by = item.left < 0 ? item.left : item.right - client.Width();
    return Scroll(CSize(by, 0)) ? 1 : 0;
}

// --- sorting ------------------------------------------------------------------

void CTqUiListCtrlEx::SetSortFuncCompare(CompareFunc compare) {
    m_pfnCompare = compare;
    // Shows the arrow for the stored column and direction without sorting. A null compare turns
    // Sort off and leaves the header as it is.
    if (compare) SetSortArrow(m_nSortColumn, m_bSortAscending != 0);
}

void CTqUiListCtrlEx::SetSortParam(int column, int ascending) {
    // Only records the state and draws the arrow. After SetSortParam(2, 1), Sort(-1) sorts column
    // 2 ascending, but Sort(2) counts as a second click and sorts it descending.
    m_nSortColumn = column;
    m_bSortAscending = ascending;
    SetSortArrow(column, ascending != 0);
}

int CTqUiListCtrlEx::compareProcDsc(LPARAM a, LPARAM b, LPARAM sortParam) {
    // The callback is static and gets no list pointer, so it relies on Sort having set
    // kCurrentCtrl. It swaps the sign of the ascending comparer's result.
    if (!kCurrentCtrl || !kCurrentCtrl->m_pfnCompare) return 0;
    return -kCurrentCtrl->m_pfnCompare(a, b, sortParam);
}

int CTqUiListCtrlEx::Sort(int column, bool byIndex) {
    if (!m_pfnCompare) return 0;
    kCurrentCtrl = this;
    SaveData(0);
    if (column != -1) {
        if (column == m_nSortColumn) {
            m_bSortAscending = !m_bSortAscending;
        } else {
            m_nSortColumn = column;
            m_bSortAscending = 1;
        }
    }
    const PFNLVCOMPARE compare = m_bSortAscending ? m_pfnCompare : &compareProcDsc;
    // The comparer gets row indexes from SortItemsEx but the rows' item data from SortItems, so
    // byIndex must match what m_pfnCompare expects.
    if (byIndex)
        SortItemsEx(compare, static_cast<DWORD_PTR>(m_nSortColumn));
    else
        SortItems(compare, static_cast<DWORD_PTR>(m_nSortColumn));
    ClearSelection(1);
    SetSortArrow(m_nSortColumn, m_bSortAscending != 0);
    return 1;
}

namespace {

// Visual styles count only when the theme library says so and the common
// controls are of version 6 or later.
bool themesInUse() {
    HMODULE theme = LoadLibraryW(L"UxTheme.dll");
    if (!theme) return false;
    using Flag = BOOL (*)();
    auto isAppThemed = reinterpret_cast<Flag>(GetProcAddress(theme, "IsAppThemed"));
    auto isThemeActive = reinterpret_cast<Flag>(GetProcAddress(theme, "IsThemeActive"));
    // Both functions are called before FreeLibrary, as the pointers are no use after it. A missing
    // export counts as no themes.
    const bool themed = isAppThemed && isThemeActive && isAppThemed() && isThemeActive();
    FreeLibrary(theme);
    if (!themed) return false;
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    if (!controls) return false;
    struct Version {
        DWORD size, major, minor, build, platform;
    } version{sizeof(Version), 0, 0, 0, 0};
    using GetVersion = HRESULT (*)(Version*);
    auto get = reinterpret_cast<GetVersion>(GetProcAddress(controls, "DllGetVersion"));
    const bool ok = get && get(&version) >= 0 && version.major > 5;
    FreeLibrary(controls);
    return ok;
}

}  // namespace

void CTqUiListCtrlEx::SetSortArrow(int column, bool ascending) {
    CHeaderCtrl* header = GetHeaderCtrl();
    if (!header) return;
    const int n = header->GetItemCount();
    if (themesInUse()) {
        for (int i = 0; i < n; ++i) {
            HDITEM item{};
            item.mask = HDI_FORMAT;
            if (!header->GetItem(i, &item)) continue;
            // Clears both flags on each column, so the old arrow goes when the sort column
            // changes. An index that matches no column leaves the header without an arrow.
            item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
            if (i == column) item.fmt |= ascending ? HDF_SORTDOWN : HDF_SORTUP;
            header->SetItem(i, &item);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        HDITEM item{};
        item.mask = HDI_FORMAT | HDI_BITMAP;
        if (!header->GetItem(i, &item)) continue;
        // Without themes the arrow is a bitmap on the right of the caption. The earlier one is
        // removed and its handle deleted before a new one is loaded; bitmaps without the
        // right-hand flag stay.
        if ((item.fmt & HDF_BITMAP) && (item.fmt & HDF_BITMAP_ON_RIGHT)) {
            if (item.hbm) DeleteObject(item.hbm);
            item.hbm = nullptr;
            item.fmt &= ~(HDF_BITMAP | HDF_BITMAP_ON_RIGHT);
            header->SetItem(i, &item);
        }
    }
    HDITEM item{};
    item.mask = HDI_FORMAT | HDI_BITMAP;
    if (!header->GetItem(column, &item)) return;
    const UINT id = ascending ? tqbase::res::kSortDownBitmap : tqbase::res::kSortUpBitmap;
    const HINSTANCE base = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_BITMAP);
    item.hbm = LoadBitmapW(base, MAKEINTRESOURCEW(id));
    item.fmt |= HDF_BITMAP | HDF_BITMAP_ON_RIGHT;
    header->SetItem(column, &item);
}

// --- the column order store ---------------------------------------------------

namespace {

CString columnKey(CZdUiBaseDialog* dialog, CListCtrl& list) {
    if (!dialog) return CString();
    const CString key = dialog->GetDialogKey();
    if (key.IsEmpty()) return key;
    CString path;
    // A key "Layers" and control id 1005 give "Layers\ListCtrlEx_1005", which keeps several lists
    // of one dialog apart. An empty path tells both callers to do nothing.
    path.Format(L"%s\\ListCtrlEx_%d", key.GetString(), list.GetDlgCtrlID());
    return path;
}

}  // namespace

void CTqUiListCtrlEx::SaveColumnOrder(CZdUiBaseDialog* dialog) {
    const CString path = columnKey(dialog, *this);
    CHeaderCtrl* header = GetHeaderCtrl();
    if (path.IsEmpty() || !header) return;
    const int n = header->GetItemCount();
    std::vector<int> order(static_cast<std::size_t>(n > 0 ? n : 1));
    if (n > 0) GetColumnOrderArray(order.data(), n);
    TqBsSettingsRegistry store;
    if (!store.SetSettingsKey(path, 0)) return;
    store.WriteSettingsInteger(L"ColumnCount", n);
    // The two values use i differently: ColumnOrder_i is the column shown at position i,
    // ColumnWidth_i the width of column i wherever it is shown.
    for (int i = 0; i < n; ++i) {
        CString name;
        name.Format(L"ColumnOrder_%d", i);
        store.WriteSettingsInteger(name, order[static_cast<std::size_t>(i)]);
        name.Format(L"ColumnWidth_%d", i);
        store.WriteSettingsInteger(name, GetColumnWidth(i));
    }
    store.CloseSettingsKey();
}

void CTqUiListCtrlEx::LoadColumnOrder(CZdUiBaseDialog* dialog) {
    const CString path = columnKey(dialog, *this);
    CHeaderCtrl* header = GetHeaderCtrl();
    if (path.IsEmpty() || !header) return;
    const int n = header->GetItemCount();
    TqBsSettingsRegistry store;
    if (!store.SetSettingsKey(path, 0)) return;
    CString countText;
    // A missing, unreadable or different count means that the layout belongs to another set of
    // columns, and it is ignored.
    if (!store.ReadSettingsString(L"ColumnCount", countText) || _wtoi(countText) != n || n <= 0)
        return;
    // A stored layout is taken whole or not at all: every order value present
    // and together a permutation of the columns, every width readable and positive.
    std::vector<int> order(static_cast<std::size_t>(n)), widths(static_cast<std::size_t>(n));
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
        CString name;
        name.Format(L"ColumnOrder_%d", i);
        int value = -1;
        // seen catches repeats: for three columns, the stored order 2, 0, 2 is refused at the
        // third value.
        if (!store.ReadSettingsInteger(name, value) || value < 0 || value >= n ||
            seen[static_cast<std::size_t>(value)])
            return;
        seen[static_cast<std::size_t>(value)] = true;
        order[static_cast<std::size_t>(i)] = value;
        name.Format(L"ColumnWidth_%d", i);
        int width = 0;
        if (!store.ReadSettingsInteger(name, width) || width <= 0) return;
        // Keeps the low 16 bits, so a stored 65636 becomes 100.
        widths[static_cast<std::size_t>(i)] = width & 0xFFFF;
    }
    for (int i = 0; i < n; ++i) SetColumnWidth(i, widths[static_cast<std::size_t>(i)]);
    SetColumnOrderArray(n, order.data());
    store.CloseSettingsKey();
}

void CTqUiListCtrlEx::SaveColumnOrder(const CString& dialogName) {
    // The temporary dialog only carries the name, from which columnKey gets its key.
    CTqUiDialog dialog(0);
    dialog.SetDialogName(dialogName);
    SaveColumnOrder(&dialog);
}

void CTqUiListCtrlEx::LoadColumnOrder(const CString& dialogName) {
    CTqUiDialog dialog(0);
    dialog.SetDialogName(dialogName);
    LoadColumnOrder(&dialog);
}

// --- hooks ---------------------------------------------------------------------

void CTqUiListCtrlEx::GetListArray(int, int, CStringArray&, int&) {}
// Empty by default. Notify calls this hook before it messages the owner, so an override runs
// first.
void CTqUiListCtrlEx::ShowSelected() {}
void CTqUiListCtrlEx::SelectedItemChanged(int, int, int) {}
void CTqUiListCtrlEx::ProcessData(CString, int, int) {}
void CTqUiListCtrlEx::OnCustomEdit(int, int) {}
