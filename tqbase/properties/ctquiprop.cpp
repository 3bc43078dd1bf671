// The row's data: tree, value cells, values and their text, options, ranges,
// state and icons.
#include "tqbase/ctquiprop.h"

#include "afx/afxwinresource.h"
#include "afx/cwnd.h"
#include "tqbase/ctquipropmanager.h"

IMPLEMENT_DYNAMIC(CTqUiProp, CObject)

CString CTqUiProp::m_strFormatShort = L"%d";
CString CTqUiProp::m_strFormatLong = L"%ld";
CString CTqUiProp::m_strFormatFloat = L"%f";
CString CTqUiProp::m_strFormatDouble = L"%lf";

namespace {
// Stands in for a type that FormatProperty does not handle, and for a double or boolean in a row
// without a grid.
const wchar_t* const kErrorText = L"*** error ***";
}  // namespace

CTqUiProp::CTqUiProp(const CString& name, const _variant_t& value, const wchar_t* description,
                     DWORD data)
    : m_strName(name),
      m_varValue(value),
      m_dwData(data),
      m_strDescription(description ? description : L"") {
    // Init resets the flags to their defaults, so the button kind and the edit flag, which depend
    // on the value's type, have to be set after it.
    Init();
    SetFlags();
    if (m_varValue.vt == VT_BOOL) m_bAllowEdit = 0;
}

CTqUiProp::CTqUiProp(const CString& name, CTqUiPropManager* grid, DWORD data)
    : m_strName(name), m_dwData(data) {
    // Init clears the owner, so the grid is stored only afterwards.
    Init();
    m_bGroup = 1;
    m_pOwner = grid;
}

// The row owns its sub rows and its cells. Each one leaves its list before it is deleted, so the
// list holds no dead pointer while the child's own destructor reports to the grid.
CTqUiProp::~CTqUiProp() {
    while (!m_lstSubProps.IsEmpty()) delete m_lstSubProps.RemoveHead();
    while (!m_lstValues.IsEmpty()) delete m_lstValues.RemoveHead();
    OnDestroyWindow();
    if (m_pOwner) m_pOwner->RowGone(this);
}

void CTqUiProp::Init() {
    m_pOwner = nullptr;
    m_pParent = nullptr;
    m_pEdit = nullptr;
    m_pCombo = nullptr;
    m_pPointRow = nullptr;
    m_hIcon = nullptr;
    m_hIconBitmap = nullptr;
    m_hButtonBitmap = nullptr;
    m_hButtonIcon = nullptr;
    m_bExpanded = 0;
    m_bButtonPressed = 0;
    m_bInPlaceEditing = 0;
    m_bPoint = 0;
    m_bCoordinate = 0;
    m_bEnabled = 1;
    m_bAllowEdit = 1;
    m_nPrecision = -1;
    m_dRangeMin = -1.0;
    m_dRangeMax = -1.0;
    m_nRangeMode = 0;
    m_bVisible = 1;
    m_rcRow.SetRectEmpty();
    m_rcButton.SetRectEmpty();
}

void CTqUiProp::SetFlags() {
    m_nButtonKind = m_varValue.vt == VT_BOOL ? 1 : 0;
}

// ---- tree and columns ----------------------------------------------------

BOOL CTqUiProp::AddSubItem(CTqUiProp* row, BOOL relayout) {
    if (!m_bGroup || !row) return FALSE;
    CTqUiPropManager* grid = m_pOwner;
    if (grid && grid->m_bScrollMode == 1 && row->m_bPoint) return FALSE;
    if (row->m_bLayerRow && grid) row->m_strText = grid->m_strByBlock;
    if (row->m_pOwner && row->m_pOwner->IsInTree(row)) return FALSE;
    // Also refuse a row that is already a cell of a master.
    if (row->m_pParent) return FALSE;

    row->m_pOwner = grid;
    // GetCopy moves the row's existing cells into the master. They still name their former parent,
    // so the loop below links them to the master before the row itself goes in at the head.
    CTqUiProp* master = row->GetCopy();
    master->m_pOwner = grid;
    master->m_pParent = this;
    row->m_pParent = master;
    for (POSITION pos = master->m_lstValues.GetHeadPosition(); pos;) {
        CTqUiProp* cell = master->m_lstValues.GetNext(pos);
        cell->m_pParent = master;
        cell->m_pOwner = grid;
    }
    master->m_lstValues.AddHead(row);
    master->SetNumValues(grid ? grid->m_nRows : 1);
    m_lstSubProps.AddTail(master);
    if (relayout && grid) grid->AdjustLayout();
    return TRUE;
}

// Appends without checking the number of columns. The row takes the cell over and deletes it in
// its destructor.
void CTqUiProp::AddSubValue(CTqUiProp* cell, BOOL relayout) {
    if (!cell) return;
    cell->m_pParent = this;
    cell->m_pOwner = m_pOwner;
    m_lstValues.AddTail(cell);
    if (relayout && m_pOwner) m_pOwner->AdjustLayout();
}

void CTqUiProp::SetSubValue(int index, CTqUiProp* cell, BOOL relayout) {
    if (!cell || index < 0 || index >= GetSubValuesCount()) return;
    POSITION pos = m_lstValues.FindIndex(index);
    CTqUiProp* old = m_lstValues.GetAt(pos);
    // The old cell is the caller's again: it no longer names this row.
    if (old && old != cell) old->m_pParent = nullptr;
    cell->m_pParent = this;
    cell->m_pOwner = m_pOwner;
    m_lstValues.SetAt(pos, cell);
    if (relayout && m_pOwner) m_pOwner->AdjustLayout();
}

// An index out of range gives null instead of an error. GetValue and SetValue rely on this: with
// index -1 they reach no cell and work on the row's own value.
CTqUiProp* CTqUiProp::GetSubValue(int index) const {
    if (index < 0 || index >= GetSubValuesCount()) return nullptr;
    return m_lstValues.GetAt(m_lstValues.FindIndex(index));
}

CTqUiProp* CTqUiProp::GetSubProp(int index) const {
    if (index < 0 || index >= GetSubPropsCount()) return nullptr;
    return m_lstSubProps.GetAt(m_lstSubProps.FindIndex(index));
}

CTqUiProp* CTqUiProp::GetFirstVal(int index) const {
    if (!m_bGroup) return nullptr;
    CTqUiProp* sub = GetSubProp(index);
    return sub ? sub->FirstCell() : nullptr;
}

// Brings the row to exactly n cells, adding or deleting at the tail, and tells whether anything
// changed. A negative n changes nothing.
BOOL CTqUiProp::SetNumValues(int n) {
    BOOL changed = FALSE;
    while (GetSubValuesCount() < n) {
        auto* cell = new CTqUiProp(L"1", _variant_t(0.0), nullptr, 0);
        cell->m_pOwner = m_pOwner;
        cell->m_pParent = this;
        // New coordinate cells need the link to their point row, because SetValue repaints that
        // row through it.
        if (m_bCoordinate) {
            cell->m_bCoordinate = 1;
            cell->m_nButtonKind = 2;
            cell->m_pPointRow = m_pPointRow;
        }
        m_lstValues.AddTail(cell);
        changed = TRUE;
    }
    while (GetSubValuesCount() > n && n >= 0) {
        CTqUiProp* cell = m_lstValues.RemoveTail();
        // The selection must let go of the cell before the delete, or the grid would keep a
        // pointer to freed memory.
        if (m_pOwner && m_pOwner->m_pSel == cell) m_pOwner->m_pSel = nullptr;
        delete cell;
        changed = TRUE;
    }
    return changed;
}

// Counts the parents, and a master counts as a level too: a top group is at 0, a master below it
// at 1 and the master's cells at 2.
int CTqUiProp::GetHierarchyLevel() const {
    int level = 0;
    for (CTqUiProp* p = m_pParent; p; p = p->m_pParent) ++level;
    return level;
}

// Tests the whole chain of parents, since one collapsed ancestor is enough to hide the row. A row
// without a parent counts as expanded.
BOOL CTqUiProp::IsParentExpanded() const {
    for (CTqUiProp* p = m_pParent; p; p = p->m_pParent)
        if (!p->m_bExpanded) return FALSE;
    return TRUE;
}

// Searches the sub rows to any depth but not the value cells, so a cell is not found here while
// its master is.
BOOL CTqUiProp::IsSubItem(CTqUiProp* row) const {
    for (POSITION pos = m_lstSubProps.GetHeadPosition(); pos;) {
        CTqUiProp* sub = m_lstSubProps.GetNext(pos);
        if (sub == row || sub->IsSubItem(row)) return TRUE;
    }
    return FALSE;
}

BOOL CTqUiProp::IsSubPoint() const {
    return m_pParent && (m_pParent->m_bPoint || m_pParent->m_pPointRow != nullptr);
}

// Hands the grid down the whole tree: cells get it directly, sub rows through the recursion. A
// null grid is ignored, so this call cannot detach a tree.
void CTqUiProp::SetOwnerList(CTqUiPropManager* grid) {
    if (!grid) return;
    m_pOwner = grid;
    for (POSITION pos = m_lstValues.GetHeadPosition(); pos;)
        m_lstValues.GetNext(pos)->m_pOwner = grid;
    for (POSITION pos = m_lstSubProps.GetHeadPosition(); pos;)
        m_lstSubProps.GetNext(pos)->SetOwnerList(grid);
}

// Takes the row out of the tree without deleting it. For a cell the master is removed first,
// because only the master stands in a list of sub rows. The grid is held in a local variable, as
// it is still needed after that nested call.
void CTqUiProp::Remove() {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return;
    if (!HasCells() && m_pParent) m_pParent->Remove();
    if (m_bGroup) {
        if (POSITION pos = grid->m_lstProps.Find(this)) grid->m_lstProps.RemoveAt(pos);
    } else if (m_pParent) {
        if (POSITION pos = m_pParent->m_lstSubProps.Find(this))
            m_pParent->m_lstSubProps.RemoveAt(pos);
    }
    grid->RowGone(this);
    grid->AdjustLayout();
}

// A master also counts as selected when the grid's selection is one of its cells.
BOOL CTqUiProp::IsSelected() const {
    if (!m_pOwner || !m_pOwner->m_pSel) return FALSE;
    if (m_pOwner->m_pSel == this) return TRUE;
    return m_lstValues.Find(m_pOwner->m_pSel) != nullptr;
}

CTqUiProp::TqUiPropType CTqUiProp::GetType() const {
    if (m_bGroup) return kGroup;
    if (m_pParent) {
        // The point test comes before the group test, so a row whose parent is both a point and a
        // group is a coordinate.
        if (m_pParent->m_bPoint || m_pParent->IsSubPoint()) return kCoordinate;
        if (m_pParent->m_bGroup) return kGroup;
    }
    return kPlain;
}

// ---- values and text -----------------------------------------------------

_variant_t CTqUiProp::GetValue(int index) {
    if (m_pEdit && m_pEdit->GetSafeHwnd()) {
        CString text;
        m_pEdit->GetWindowText(text);
        if (text != FormatProperty()) OnUpdateValue();
    }
    if (CTqUiProp* cell = GetSubValue(index)) return cell->GetValue(0);
    return m_varValue;
}

// Sets the addressed cell first, then the row's own value. Once a row has a type it keeps it: a
// row holding VT_R8 ignores a VT_I4, while an empty row takes any type. The cell makes the same
// test for itself, so it may accept a value that this row refuses.
void CTqUiProp::SetValue(const _variant_t& value, int index) {
    if (CTqUiProp* cell = GetSubValue(index)) cell->SetValue(value, 0);
    if (m_varValue.vt != VT_EMPTY && m_varValue.vt != value.vt) return;
    const BOOL wasEditing = m_bInPlaceEditing;
    // The editor closes before the value changes and is opened again at the end, so that it starts
    // from the new value.
    if (wasEditing) OnEndEdit();
    m_varValue = value;
    // This has to come before the text is formatted, since FormatProperty returns the "varies"
    // text as long as the flag is set.
    m_bVaries = 0;
    const CTqUiProp* optionsRow = HasCells() ? FirstCell() : this;
    if (!optionsRow->m_lstOptions.IsEmpty()) m_strText = FormatProperty();
    if (m_pOwner) {
        InvalidateRow(m_rcRow);
        // The point row and its parent are repainted along with a changed coordinate.
        if (m_bCoordinate && m_pPointRow) {
            InvalidateRow(m_pPointRow->m_rcRow);
            if (m_pPointRow->m_pParent) InvalidateRow(m_pPointRow->m_pParent->m_rcRow);
        }
        if (wasEditing) m_pOwner->EditItem(this, nullptr);
    }
}

// Doubles take their precision and booleans their words from the grid, so without an owner both
// give the error text, even when the value varies.
CString CTqUiProp::FormatProperty() {
    if ((m_varValue.vt == VT_R8 || m_varValue.vt == VT_BOOL) && !m_pOwner) return kErrorText;
    if (m_bVaries) return CTqUiPropManager::GetVariesItemText();
    CString text;
    switch (m_varValue.vt) {
        case VT_I2:
            text.Format(m_strFormatShort, static_cast<int>(m_varValue.iVal));
            break;
        case VT_I4:
            text.Format(m_strFormatLong, static_cast<long>(m_varValue.lVal));
            break;
        case VT_R4:
            text.Format(m_strFormatFloat, static_cast<double>(m_varValue.fltVal));
            break;
        case VT_R8:
            // The -20 asks for the configured precision: the row's own if it is above 0, otherwise
            // the grid's.
            text = tquiDblToStrPrecision(m_varValue.dblVal, -20);
            break;
        case VT_BSTR:
            text = m_varValue.bstrVal ? CString(m_varValue.bstrVal) : CString();
            break;
        case VT_BOOL:
            text = m_varValue.boolVal ? m_pOwner->m_strTrue : m_pOwner->m_strFalse;
            break;
        default:
            text = kErrorText;
            break;
    }
    return text;
}

CString CTqUiProp::tquiDblToStrPrecision(double value, int precision) {
    // Outside a grid the grid's defaults stand: 8 decimals, trailing zeros cut.
    const int gridPrecision = m_pOwner ? m_pOwner->m_nPrecision : 8;
    const bool constant = m_pOwner && m_pOwner->m_bConstPrecision;
    if (precision == -20) precision = m_nPrecision > 0 ? m_nPrecision : gridPrecision;
    if (precision < 0) precision = 0;
    CString format;
    // The mark "_&" shows where the number ends, so that only trailing zeros are cut. With
    // precision 4, 2.5 gives "2.5000_&", then "2.5_&", then "2.5"; 3 loses its point as well and
    // becomes "3". With precision 0 no zeros are cut, so 100 stays "100".
    format.Format(L"%%.%ilf_&", precision);
    CString text;
    text.Format(format, value);
    if (constant) {
        text.Replace(L"_&", L"");
        return text;
    }
    if (precision > 0) {
        while (text.Find(L"0_&") >= 0) text.Replace(L"0_&", L"_&");
        if (text.Find(L"._&") >= 0)
            text.Replace(L"._&", L"");
        else
            text.Replace(L"_&", L"");
    } else {
        text.Replace(L"_&", L"");
    }
    return text;
}

// A cell answers with its master's name, so all cells of a row share one name whatever their own
// m_strName holds.
CString CTqUiProp::GetName() const {
    if (!HasCells() && m_pParent) return m_pParent->GetName();
    return m_strName;
}

void CTqUiProp::SetName(const CString& name) {
    m_strName = name;
    // The master needs the new name too, because GetName on a cell reads it from there.
    if (!HasCells() && m_pParent) m_pParent->m_strName = name;
}

CString CTqUiProp::GetDescription() const {
    if (!HasCells() && m_pParent) return m_pParent->GetDescription();
    return m_strDescription;
}

void CTqUiProp::SetDescription(const CString& description) {
    m_strDescription = description;
    if (!HasCells() && m_pParent) m_pParent->m_strDescription = description;
}

// Keeps the master and its first cell in step from either side: a master passes the data down, a
// cell passes it up. Other cells of the row keep their own data.
void CTqUiProp::SetData(DWORD data) {
    m_dwData = data;
    if (HasCells())
        FirstCell()->m_dwData = data;
    else if (m_pParent)
        m_pParent->m_dwData = data;
}

void CTqUiProp::SetStrKey(const CString& key) {
    m_strKey = key;
    if (HasCells())
        FirstCell()->m_strKey = key;
    else if (m_pParent)
        m_pParent->m_strKey = key;
}

// ---- options and ranges --------------------------------------------------

BOOL CTqUiProp::AddOption(const wchar_t* text) {
    // The first cell gets the option as well, because the master's option count and current option
    // are read from that cell. The result tells only whether this row's own list took the text; a
    // duplicate gives FALSE.
    if (HasCells()) FirstCell()->AddOption(text);
    const CString option(text ? text : L"");
    for (POSITION pos = m_lstOptions.GetHeadPosition(); pos;)
        if (m_lstOptions.GetNext(pos) == option) return FALSE;
    m_lstOptions.AddTail(option);
    m_nButtonKind = 1;
    m_strText = FormatProperty();
    return TRUE;
}

void CTqUiProp::RemoveAllOptions() {
    if (HasCells()) FirstCell()->RemoveAllOptions();
    m_lstOptions.RemoveAll();
    m_nButtonKind = 0;
}

int CTqUiProp::GetOptionsCount() const {
    if (HasCells()) return static_cast<int>(FirstCell()->m_lstOptions.GetCount());
    return static_cast<int>(m_lstOptions.GetCount());
}

// Finds the option by comparing the formatted text, not by a stored index. Fewer than two options,
// or a text that matches none, give -1.
int CTqUiProp::GetCurOption() {
    if (HasCells()) return FirstCell()->GetCurOption();
    if (m_lstOptions.GetCount() < 2) return -1;
    const CString text = FormatProperty();
    int found = -1, i = 0;
    for (POSITION pos = m_lstOptions.GetHeadPosition(); pos; ++i)
        if (m_lstOptions.GetNext(pos) == text) found = i;
    return found;
}

void CTqUiProp::SetCurOption(int index) {
    if (HasCells()) FirstCell()->SetCurOption(index);
    if (index < 0 || index >= static_cast<int>(m_lstOptions.GetCount())) return;
    const CString option = m_lstOptions.GetAt(m_lstOptions.FindIndex(index));
    // The option goes in as a string, so SetValue accepts it only if the row holds text or nothing
    // yet. The -1 keeps it from the cells; the first cell was served by the call above.
    SetValue(_variant_t(option.GetString()), -1);
    m_strText = FormatProperty();
}

void CTqUiProp::SetRange(double minimum, double maximum, BOOL list) {
    m_dRangeMin = minimum;
    m_dRangeMax = maximum;
    if (list) m_nButtonKind = 1;
}

void CTqUiProp::SetRangeMode(int mode) {
    // Leaving early on an unchanged mode saves a full layout of the grid.
    if (mode == m_nRangeMode) return;
    m_nRangeMode = mode;
    if (m_pOwner) {
        m_pOwner->AdjustLayout();
        InvalidateRow(m_rcRow);
    }
}

void CTqUiProp::ResetRange() {
    m_dRangeMin = -1.0;
    m_dRangeMax = -1.0;
    if (m_varValue.vt == VT_BSTR) return;
    // The value becomes its own text, so that nothing of it is lost.
    const bool formattable = m_varValue.vt == VT_I2 || m_varValue.vt == VT_I4 ||
                             m_varValue.vt == VT_R4 ||
                             ((m_varValue.vt == VT_R8 || m_varValue.vt == VT_BOOL) && m_pOwner);
    // FormatProperty would return the error text for a double or boolean without a grid, so such a
    // value becomes an empty string instead.
    const CString text = formattable ? FormatProperty() : CString();
    // From here on the row is of type VT_BSTR, and SetValue will refuse numbers.
    m_varValue = _variant_t(text.GetString());
}

// ---- state ---------------------------------------------------------------

void CTqUiProp::Enable(BOOL enable) {
    m_bEnabled = enable ? 1 : 0;
    if (HasCells())
        FirstCell()->m_bEnabled = m_bEnabled;
    else if (m_pParent)
        m_pParent->m_bEnabled = m_bEnabled;
    if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->Invalidate();
}

void CTqUiProp::EnableButton() {
    m_nButtonKind = 2;
    if (HasCells()) FirstCell()->m_nButtonKind = 2;
}

void CTqUiProp::AllowEdit(BOOL allow) {
    m_bAllowEdit = allow ? 1 : 0;
    if (HasCells())
        FirstCell()->m_bAllowEdit = m_bAllowEdit;
    else if (m_pParent)
        m_pParent->m_bAllowEdit = m_bAllowEdit;
}

BOOL CTqUiProp::HasButton() const {
    // Covers both button kinds, 1 as set for option lists and booleans and 2 as set by
    // EnableButton.
    return (m_nButtonKind & 3) != 0;
}

void CTqUiProp::SetVisible(bool visible, bool relayout) {
    m_bVisible = visible ? 1 : 0;
    // IsVisible on a cell reads the master's flag, so setting only the cell's own flag would have
    // no effect.
    if (!HasCells() && m_pParent) m_pParent->m_bVisible = m_bVisible;
    if (relayout && m_pOwner) m_pOwner->AdjustLayout();
}

// A row with cells, or one without a parent, answers for itself. Any other row climbs to the
// nearest ancestor with cells and takes its flag; if there is none, the topmost ancestor decides.
BOOL CTqUiProp::IsVisible() const {
    if (HasCells() || !m_pParent) return m_bVisible;
    const CTqUiProp* top = this;
    for (const CTqUiProp* p = m_pParent; p; p = p->m_pParent) {
        if (p->HasCells()) return p->m_bVisible;
        top = p;
    }
    return top->m_bVisible;
}

void CTqUiProp::InvalidateRow(const CRect& rect) const {
    // Init leaves the rectangle empty, so a row that has not been laid out yet asks for no
    // repaint.
    if (m_pOwner && m_pOwner->GetSafeHwnd() && !rect.IsRectEmpty())
        m_pOwner->InvalidateRect(&rect, TRUE);
}

void CTqUiProp::Redraw() {
    if (!m_pOwner || !m_pOwner->GetSafeHwnd()) return;
    // RDW_UPDATENOW paints before the call returns, while Invalidate only marks the area for the
    // next paint message.
    m_pOwner->RedrawWindow(&m_rcRow, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CTqUiProp::Invalidate() {
    InvalidateRow(m_rcRow);
}

// ---- icons ---------------------------------------------------------------

namespace {
HINSTANCE resourceModule(UINT id, HINSTANCE module, LPCWSTR type) {
    // Without a given module, MFC searches its loaded modules for one that has the resource.
    return module ? module : AfxFindResourceHandle(MAKEINTRESOURCEW(id), type);
}
}  // namespace

BOOL CTqUiProp::SetIcon(UINT id, HINSTANCE module, BOOL redraw) {
    if (!HasCells() && m_pParent) return m_pParent->SetIcon(id, module, redraw);
    HICON icon = LoadIconW(resourceModule(id, module, RT_ICON), MAKEINTRESOURCEW(id));
    // Nothing has been changed up to this point, so a failed load keeps the old picture. Icon and
    // bitmap exclude each other: setting one clears the other. LoadIconW returns a shared icon,
    // which must not be destroyed.
    if (!icon) return FALSE;
    m_hIcon = icon;
    m_bmpIcon.DeleteObject();
    m_hIconBitmap = nullptr;
    if (redraw) Invalidate();
    return TRUE;
}

BOOL CTqUiProp::SetIconBmp(UINT id, HINSTANCE module, BOOL) {
    if (!HasCells() && m_pParent) return m_pParent->SetIconBmp(id, module, FALSE);
    HBITMAP bitmap = LoadBitmapW(resourceModule(id, module, RT_BITMAP), MAKEINTRESOURCEW(id));
    if (!bitmap) return FALSE;
    // The old bitmap has to go before Attach, which expects an empty object. m_bmpIcon then owns
    // the new one, and m_hIconBitmap is only a second name for the same handle.
    m_bmpIcon.DeleteObject();
    m_bmpIcon.Attach(bitmap);
    m_hIconBitmap = bitmap;
    m_hIcon = nullptr;
    return TRUE;
}

BOOL CTqUiProp::SetButtonIcon(UINT id, HINSTANCE module) {
    // Button pictures go down to the first cell, whereas the row's own icon goes up to the master.
    if (HasCells()) return FirstCell()->SetButtonIcon(id, module);
    HICON icon = LoadIconW(resourceModule(id, module, RT_ICON), MAKEINTRESOURCEW(id));
    if (!icon) return FALSE;
    m_hButtonIcon = icon;
    m_bmpButton.DeleteObject();
    m_hButtonBitmap = nullptr;
    return TRUE;
}

BOOL CTqUiProp::SetButtonIconBmp(UINT id, HINSTANCE module) {
    if (HasCells()) return FirstCell()->SetButtonIconBmp(id, module);
    HBITMAP bitmap = LoadBitmapW(resourceModule(id, module, RT_BITMAP), MAKEINTRESOURCEW(id));
    if (!bitmap) return FALSE;
    m_bmpButton.DeleteObject();
    m_bmpButton.Attach(bitmap);
    m_hButtonBitmap = bitmap;
    m_hButtonIcon = nullptr;
    return TRUE;
}

// ---- lookups -------------------------------------------------------------

CTqUiProp* CTqUiProp::FindSubValByData(DWORD data) {
    for (POSITION pos = m_lstValues.GetHeadPosition(); pos;) {
        CTqUiProp* cell = m_lstValues.GetNext(pos);
        if (cell->m_dwData == data) return cell;
    }
    return nullptr;
}

CTqUiProp* CTqUiProp::FindSubValByData(const CString& key) {
    for (POSITION pos = m_lstValues.GetHeadPosition(); pos;) {
        CTqUiProp* cell = m_lstValues.GetNext(pos);
        if (cell->m_strKey == key) return cell;
    }
    return nullptr;
}

// Looks through the cells of each direct sub row. For a point, the data of its coordinate rows is
// compared first, and a match returns that coordinate's first cell, not the master. Deeper groups
// are not searched.
CTqUiProp* CTqUiProp::FindSubItemByData(DWORD data) {
    for (POSITION pos = m_lstSubProps.GetHeadPosition(); pos;) {
        CTqUiProp* sub = m_lstSubProps.GetNext(pos);
        if (sub->m_bPoint) {
            for (POSITION c = sub->m_lstSubProps.GetHeadPosition(); c;) {
                CTqUiProp* coordinate = sub->m_lstSubProps.GetNext(c);
                if (coordinate->m_dwData == data && coordinate->HasCells())
                    return coordinate->FirstCell();
            }
        }
        if (CTqUiProp* cell = sub->FindSubValByData(data)) return cell;
    }
    return nullptr;
}

// Same order of search as the overload above, but by string key.
CTqUiProp* CTqUiProp::FindSubItemByData(const CString& key) {
    for (POSITION pos = m_lstSubProps.GetHeadPosition(); pos;) {
        CTqUiProp* sub = m_lstSubProps.GetNext(pos);
        if (sub->m_bPoint) {
            for (POSITION c = sub->m_lstSubProps.GetHeadPosition(); c;) {
                CTqUiProp* coordinate = sub->m_lstSubProps.GetNext(c);
                if (coordinate->m_strKey == key && coordinate->HasCells())
                    return coordinate->FirstCell();
            }
        }
        if (CTqUiProp* cell = sub->FindSubValByData(key)) return cell;
    }
    return nullptr;
}

// ---- copying -------------------------------------------------------------

CTqUiProp* CTqUiProp::GetCopy() {
    auto* copy = new CTqUiProp(m_strName, m_varValue, m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}

void CTqUiProp::SetCopy(CTqUiProp* target) {
    if (!target) return;
    target->m_bAllowEdit = m_bAllowEdit;
    target->m_bEnabled = m_bEnabled;
    // Replaces the kind that the constructor derived from the value's type, so a button set later
    // is carried over.
    target->m_nButtonKind = m_nButtonKind;
    target->m_nRangeMode = m_nRangeMode;
    target->m_strKey = m_strKey;
    target->m_nPrecision = m_nPrecision;
    m_strText = FormatProperty();
    target->m_strText = m_strText;
    target->m_hIcon = m_hIcon;
    target->m_dRangeMin = m_dRangeMin;
    target->m_dRangeMax = m_dRangeMax;
    // The bitmap stays held by this row; the copy shows the same handle.
    target->m_hIconBitmap = m_hIconBitmap;
    while (!m_lstValues.IsEmpty()) target->m_lstValues.AddTail(m_lstValues.RemoveHead());
}

void CTqUiProp::SendToOwner(UINT message, CTqUiProp* row) const {
    if (m_pOwner) m_pOwner->SendToOwner(message, row);
}
