// The grid window: creation, value columns, the row lists, layout of header,
// list, description pane and scroll bars, scrolling and border tracking.
#include "tqbase/ctquipropmanager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "afx/afxwinresource.h"
#include "../internal/tqbaseresources.h"
#include "wincore/sysmetrics.h"

IMPLEMENT_DYNCREATE(CTqUiPropManager, CWnd)

CTqUiPropManager::SysColors CTqUiPropManager::sm_colors;
// Shared by all grids; Init loads each cursor once, when the handle is still null.
HCURSOR CTqUiPropManager::sm_hcurSplitHorz = nullptr;
HCURSOR CTqUiPropManager::sm_hcurSplitVert = nullptr;
CString CTqUiPropManager::sm_strVariesItemText;

namespace {
constexpr UINT kHeaderId = 1;
constexpr UINT kVertBarId = 2;
constexpr UINT kHorzBarId = 6004;
constexpr int kColumnWidth = 70;
// Distance in pixels on both sides of a border that still counts as a hit: a border at x = 70
// reacts from 68 to 72.
constexpr int kBorderZone = 2;

// The title goes through a writable buffer because pszText is not const; a null title becomes an
// empty text.
void insertHeaderItem(CHeaderCtrl& header, int index, const wchar_t* title) {
    wchar_t buffer[100] = {};
    wc::copyToBuffer(buffer, title ? title : L"");
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.fmt = HDF_LEFT;
    item.pszText = buffer;
    item.cchTextMax = 100;
    header.InsertItem(index, &item);
}

void setHeaderWidth(CHeaderCtrl& header, int index, int width) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    header.SetItem(index, &item);
}
}  // namespace

// One brush for all grids. UpdateSysColors deletes its GDI object and creates it again with the
// current button colour.
CBrush& CTqUiPropManager::btnFaceSolidBrush() {
    static CBrush brush;
    return brush;
}

CTqUiPropManager::CTqUiPropManager()
    : m_strByBlock(L"ПоБлоку"), m_strTrue(L"Да"), m_strFalse(L"Нет") {
    // Entry 0 is the width of the name column. Init adds one entry for each value column, so the
    // array holds m_nRows + 1 widths.
    m_arrColumnWidths.Add(kColumnWidth);
    m_arrCreatedLayers.setGrowLength(8);
    m_arrLoadedLineTypes.setGrowLength(8);
}

CTqUiPropManager::~CTqUiPropManager() {
    // The window goes first (its handler deletes the rows); a grid that never
    // had one still owns its rows.
    if (m_hWnd) DestroyWindow();
    CleanMemory();
}

BOOL CTqUiPropManager::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id,
                              int valueColumns) {
    // m_nRows counts value columns, not property rows. It must be set before CreateEx, because
    // Init runs while the window is being created and builds widths and header items from it.
    m_nRows = valueColumns;
    // A single value column is not scrolled sideways: with mode 0 AdjustLayout stretches it over
    // the width that the name column leaves.
    if (valueColumns == 1) m_bScrollMode = 0;
    if (m_hWnd) return FALSE;
    return CWnd::CreateEx(WS_EX_NOPARENTNOTIFY, AfxRegisterWndClass(CS_DBLCLKS), L"", style, rect,
                          parent, id);
}

void CTqUiPropManager::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    if (!m_wndHeader.GetSafeHwnd()) Init();
}

int CTqUiPropManager::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    Init();
    return 0;
}

void CTqUiPropManager::InitHeader() {
    m_wndHeader.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kHeaderId);
}

void CTqUiPropManager::Init() {
    UpdateSysColors();
    // The column and pane borders show the sizing cursors of the system.
    if (!sm_hcurSplitHorz) sm_hcurSplitHorz = LoadCursorW(nullptr, IDC_SIZEWE);
    if (!sm_hcurSplitVert) sm_hcurSplitVert = LoadCursorW(nullptr, IDC_SIZENS);
    InitHeader();
    m_nHorzScrollOffset = 0;
    // For m_nRows = 2 this brings the array to three widths, matching the three header items
    // inserted below, with the name column first.
    for (int i = 0; i < m_nRows; ++i) m_arrColumnWidths.Add(kColumnWidth);
    m_bmpPick.DeleteObject();
    m_bmpPick.LoadBitmap(tqbase::res::kPickBitmap);
    for (int i = 0; i <= m_nRows; ++i) insertHeaderItem(m_wndHeader, i, L"Property");
    m_wndScrollVert.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kVertBarId);
    m_wndScrollHorz.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 0, 0), this, kHorzBarId);
    m_ToolTip.Create(this, TTS_ALWAYSTIP);
    m_ToolTip.Activate(TRUE);
    // The layout sizes the header and both scroll bars, so it comes after their creation.
    AdjustLayout();
    CreateBoldFont();
    UpdateColors();
}

// ---- rows ----------------------------------------------------------------

BOOL CTqUiPropManager::IsInTree(CTqUiProp* row) const {
    // Top rows are compared directly and the levels below through IsSubItem. AddProperty relies on
    // this, since a row linked twice would be deleted twice by CleanMemory.
    for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
        CTqUiProp* top = m_lstProps.GetNext(pos);
        if (top == row || top->IsSubItem(row)) return TRUE;
    }
    return FALSE;
}

// An open edit is ended before the list changes. On success the grid owns the row and the result
// is its index among the top rows; for null or a row that is already in the tree the result is -1
// and the caller keeps it.
int CTqUiPropManager::AddProperty(CTqUiProp* row, BOOL redraw) {
    EndEditItem(TRUE);
    if (!row || IsInTree(row)) return -1;
    row->SetOwnerList(this);
    m_lstProps.AddTail(row);
    for (int i = 0; i < m_nRows; ++i) {
        // The cells of a group row hold empty texts.
        auto* cell = new CTqUiProp(L"1", _variant_t(L""), nullptr, 0);
        // The parent link lets RowGone recognise that a selected cell belongs to a row that is
        // going away.
        cell->m_pOwner = this;
        cell->m_pParent = row;
        row->m_lstValues.AddTail(cell);
    }
    AdjustLayout();
    if (redraw && m_hWnd) row->Invalidate();
    return static_cast<int>(m_lstProps.GetCount()) - 1;
}

void CTqUiPropManager::RowGone(CTqUiProp* row) {
    // Climbs the parent chain, so a selection on a cell or sub-item below the row is dropped as
    // well. Without that, m_pSel or m_pGroupCell would point to deleted memory.
    auto within = [row](CTqUiProp* p) {
        for (; p; p = p->m_pParent)
            if (p == row) return true;
        return false;
    };
    if (within(m_pSel)) m_pSel = nullptr;
    if (within(m_pGroupCell)) m_pGroupCell = nullptr;
    if (POSITION pos = m_lstTerminal.Find(row)) m_lstTerminal.RemoveAt(pos);
}

void CTqUiPropManager::CleanMemory() {
    // Each row is unlinked before it is deleted, and the cells of a sub-item go before the
    // sub-item, so no list holds a deleted object. A second call finds the list empty and deletes
    // nothing.
    while (!m_lstProps.IsEmpty()) {
        CTqUiProp* row = m_lstProps.RemoveTail();
        while (!row->m_lstSubProps.IsEmpty()) {
            CTqUiProp* sub = row->m_lstSubProps.RemoveTail();
            while (!sub->m_lstValues.IsEmpty()) delete sub->m_lstValues.RemoveTail();
            delete sub;
        }
        delete row;
    }
    m_lstTerminal.RemoveAll();
    m_pSel = nullptr;
    m_pGroupCell = nullptr;
}

void CTqUiPropManager::RemoveAll() {
    CleanMemory();
    // The count doubles as the highest tool id, so counting down to 1 removes each registered tip.
    if (m_ToolTip.GetSafeHwnd())
        for (; m_nTooltipsCount > 0; --m_nTooltipsCount) m_ToolTip.DelTool(this, m_nTooltipsCount);
    m_nTooltipsCount = 0;
    m_pSel = nullptr;
    if (m_hWnd) Invalidate();
}

CTqUiProp* CTqUiPropManager::GetProperty(int index) const {
    if (index < 0 || index >= GetPropertyCount()) return nullptr;
    return m_lstProps.GetAt(m_lstProps.FindIndex(index));
}

// Goes depth first: a top row is tested, then its sub-items, then the next top row. If several
// rows carry the same data, the first in that order is returned, and null if none does.
CTqUiProp* CTqUiPropManager::FindItemByData(DWORD data) {
    for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
        CTqUiProp* top = m_lstProps.GetNext(pos);
        if (top->m_dwData == data) return top;
        if (CTqUiProp* found = top->FindSubItemByData(data)) return found;
    }
    return nullptr;
}

CTqUiProp* CTqUiPropManager::FindItemByData(const CString& key) {
    for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
        CTqUiProp* top = m_lstProps.GetNext(pos);
        if (top->m_strKey == key) return top;
        if (CTqUiProp* found = top->FindSubItemByData(key)) return found;
    }
    return nullptr;
}

// ---- columns -------------------------------------------------------------

void CTqUiPropManager::SetRows(int n) {
    // In mode 0 the number of columns is fixed and the call is ignored. Otherwise cells, header
    // items and widths are brought in line: n values in a row, n + 1 header items and n + 1
    // widths, the extra one being the name column.
    if (n == m_nRows || n < 0 || m_bScrollMode == 0) return;
    m_nRows = n;
    for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
        CTqUiProp* top = m_lstProps.GetNext(pos);
        top->SetNumValues(n);
        for (POSITION sub = top->m_lstSubProps.GetHeadPosition(); sub;)
            top->m_lstSubProps.GetNext(sub)->SetNumValues(n);
    }
    if (m_wndHeader.GetSafeHwnd()) {
        // Columns are added and removed at the right end, so the others keep title and width.
        // Going from 2 to 4 adds two columns of 70 pixels.
        while (m_wndHeader.GetItemCount() < n + 1)
            insertHeaderItem(m_wndHeader, m_wndHeader.GetItemCount(), L"Property");
        while (m_wndHeader.GetItemCount() > n + 1)
            m_wndHeader.DeleteItem(m_wndHeader.GetItemCount() - 1);
    }
    while (m_arrColumnWidths.GetSize() < n + 1) m_arrColumnWidths.Add(kColumnWidth);
    while (m_arrColumnWidths.GetSize() > n + 1)
        m_arrColumnWidths.RemoveAt(m_arrColumnWidths.GetSize() - 1);
    AdjustLayout();
}

void CTqUiPropManager::InsertRowAt(int index, int width, const wchar_t* title) {
    // An index of -3 becomes 0, and one past the end appends the column. Value column p is header
    // item and width p + 1, because the name column comes first.
    const int p = std::clamp(index, 0, m_nRows);
    auto insertCell = [this, p](CTqUiProp* master, const wchar_t* text) {
        auto* cell = new CTqUiProp(L"1", _variant_t(text), nullptr, 0);
        cell->m_pOwner = this;
        cell->m_pParent = master;
        if (POSITION at = master->m_lstValues.FindIndex(p))
            master->m_lstValues.InsertBefore(at, cell);
        else
            master->m_lstValues.AddTail(cell);
    };
    for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
        CTqUiProp* top = m_lstProps.GetNext(pos);
        insertCell(top, L"");
        for (POSITION sub = top->m_lstSubProps.GetHeadPosition(); sub;)
            insertCell(top->m_lstSubProps.GetNext(sub), L"New Row");
    }
    if (m_wndHeader.GetSafeHwnd()) insertHeaderItem(m_wndHeader, p + 1, title);
    m_arrColumnWidths.InsertAt(p + 1, static_cast<UINT>(width));
    // Raised before the layout, whose loops run up to m_nRows and must find the new width and
    // header item.
    ++m_nRows;
    AdjustLayout();
}

void CTqUiPropManager::DeleteRow(int index) {
    if (index < 0 || index >= m_nRows) return;
    // The grid owns the cells it unlinks: each is deleted here, once.
    auto dropCell = [this, index](CTqUiProp* master) {
        POSITION at = master->m_lstValues.FindIndex(index);
        if (!at) return;
        CTqUiProp* cell = master->m_lstValues.GetAt(at);
        master->m_lstValues.RemoveAt(at);
        // RowGone follows the parent links of the selected cell, so it must run while this cell
        // still exists.
        RowGone(cell);
        delete cell;
    };
    // The open editor may belong to a cell that is deleted below, so it is closed while its row is
    // intact.
    EndEditItem(FALSE);
    for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
        CTqUiProp* top = m_lstProps.GetNext(pos);
        dropCell(top);
        for (POSITION sub = top->m_lstSubProps.GetHeadPosition(); sub;)
            dropCell(top->m_lstSubProps.GetNext(sub));
    }
    --m_nRows;
    if (m_wndHeader.GetSafeHwnd()) m_wndHeader.DeleteItem(index + 1);
    if (index + 1 < m_arrColumnWidths.GetSize()) m_arrColumnWidths.RemoveAt(index + 1);
    AdjustLayout();
}

void CTqUiPropManager::SetRowName(int index, const wchar_t* title) {
    // Index 0 is the name column here, so m_nRows itself is still a valid index, unlike in
    // DeleteRow.
    if (index < 0 || index > m_nRows || !m_wndHeader.GetSafeHwnd() ||
        index >= m_wndHeader.GetItemCount())
        return;
    wchar_t buffer[100] = {};
    wc::copyToBuffer(buffer, title ? title : L"");
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 100;
    m_wndHeader.SetItem(index, &item);
    if (index < m_arrColumnWidths.GetSize())
        setHeaderWidth(m_wndHeader, index,
                       static_cast<int>(m_arrColumnWidths[index]) + (index == 0 ? 1 : 0));
    m_wndHeader.Invalidate();
}

void CTqUiPropManager::SetColumnWidth(int index, int width) {
    if (index < 0 || index > m_nRows || index >= m_arrColumnWidths.GetSize()) return;
    m_arrColumnWidths[index] = static_cast<UINT>(width);
    // OnSize computes column 0 from this ratio in mode 0, so a width that is not recorded here
    // would be lost at the next resize. A width of 120 in a client area of 400 pixels is stored as
    // 0.3.
    if (m_bScrollMode == 0 && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        if (client.Width() != 0)
            m_dNameRatio = static_cast<double>(m_arrColumnWidths[0]) / client.Width();
    }
    AdjustLayout();
}

int CTqUiPropManager::GetPropertyColumnWidth(int index) const {
    if (index < 0 || index > m_nRows || index >= m_arrColumnWidths.GetSize()) return -1;
    return static_cast<int>(m_arrColumnWidths[index]);
}

void CTqUiPropManager::EnableHeaderCtrl(BOOL show, const wchar_t* nameTitle,
                                        const wchar_t* valueTitle) {
    m_bHeaderCtrl = show;
    // The titles below belong to the name column and the first value column, so both widths must
    // exist.
    if (m_arrColumnWidths.GetSize() < 2) return;
    if (m_wndHeader.GetSafeHwnd()) {
        if (show)
            for (int i = 0; i < m_nRows && i < m_arrColumnWidths.GetSize(); ++i)
                setHeaderWidth(m_wndHeader, i, static_cast<int>(m_arrColumnWidths[i]));
        SetRowName(0, nameTitle);
        setHeaderWidth(m_wndHeader, 0, static_cast<int>(m_arrColumnWidths[0]) + 1);
        SetRowName(1, valueTitle);
        setHeaderWidth(m_wndHeader, 1, static_cast<int>(m_arrColumnWidths[1]));
    }
    AdjustLayout();
}

// ---- description pane, looks, precision -----------------------------------

void CTqUiPropManager::EnableDescriptionArea(BOOL show) {
    m_bDescriptionArea = show;
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        if (show) {
            // Height and ratio are set together, because OnSize derives the height from the ratio.
            // In a client area of 400 pixels the pane gets 100 by default; a stored height of 150
            // replaces that and gives the ratio 0.375.
            m_nDescrHeight = client.Height() / 4;
            m_dDescriptionRatio = 0.25;
            if (m_nStoredDescrHeight > 0 && m_nStoredDescrHeight < client.Height() &&
                client.Height() > 0) {
                m_nDescrHeight = m_nStoredDescrHeight;
                m_dDescriptionRatio = static_cast<double>(m_nDescrHeight) / client.Height();
            }
            m_nStoredDescrHeight = 0;
        } else {
            m_nDescrHeight = 0;
            m_dDescriptionRatio = 0.0;
        }
    }
    AdjustLayout();
}

void CTqUiPropManager::SetDescriptionHeight(int height) {
    if (height >= m_rectList.Height()) return;
    if (m_dDescriptionRatio <= 0.0 || m_nDescrHeight <= 0) {
        // The pane is hidden: the scaling below would divide by zero. The
        // height is kept, and showing the pane takes it.
        m_nStoredDescrHeight = std::max(height, 0);
        return;
    }
    // The client height is recovered from the current height and ratio. With 100 and 0.25 it is
    // 400; a request for 160 makes the ratio 0.4 and the height 160.
    const double clientHeight = m_nDescrHeight / m_dDescriptionRatio;
    m_dDescriptionRatio = m_dDescriptionRatio * height / m_nDescrHeight;
    m_nDescrHeight = static_cast<int>(std::lround(clientHeight * m_dDescriptionRatio));
    AdjustLayout();
}

void CTqUiPropManager::SetVSDotNetLook(BOOL on) {
    m_bVSDotNetLook = on;
    if (!on) {
        // The Acad style depends on this look: it is switched off along with it, and SetAcadStyle
        // switches the look on in turn.
        m_bAcadStyle = FALSE;
        AdjustLayout();
    }
    UpdateSysColors();
}

void CTqUiPropManager::SetAcadStyle(BOOL on) {
    m_bAcadStyle = on;
    if (on == 1) m_bVSDotNetLook = TRUE;
    // Must follow the new flag, since the background colour is chosen by it.
    UpdateSysColors();
    if (m_hWnd) AdjustLayout();
}

void CTqUiPropManager::SetAlphabeticMode(BOOL on) {
    if (on == m_bAlphabeticMode) return;
    m_bAlphabeticMode = on;
    // Offset and selection belong to the row list shown so far, so both are reset before the other
    // list takes over.
    m_nVertScrollOffset = 0;
    SetCurSel(nullptr, FALSE, FALSE);
    if (!m_hWnd) return;
    if (on) {
        // AdjustLayout takes the row count from m_lstTerminal in this mode, and only
        // ReposProperties fills that list. Without this call the scroll range would come from an
        // outdated list.
        ReposProperties();
    } else {
        m_bListStyle = FALSE;
    }
    AdjustLayout();
}

void CTqUiPropManager::SetListStyle(BOOL style) {
    if (style == m_bListStyle) return;
    m_bListStyle = style;
    m_nVertScrollOffset = 0;
    SetCurSel(nullptr, FALSE, FALSE);
    if (!m_hWnd) return;
    // Fills the flat list under the new style first, so that the layout counts the right rows.
    if (style == 1) ReposProperties();
    AdjustLayout();
}

void CTqUiPropManager::SetConstPrecision(bool constant, bool relayout) {
    m_bConstPrecision = constant;
    if (relayout) AdjustLayout();
}

void CTqUiPropManager::SetWndFont(CWnd* wnd, CFont& font) {
    font.DeleteObject();
    const LOGFONTW lf = afx::defaultFont();
    font.CreateFontIndirect(&lf);
    if (wnd && wnd->GetSafeHwnd())
        wnd->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), FALSE);
}

void CTqUiPropManager::UpdateSysColors() {
    // The colours are static, so an update by one grid is seen by all of them.
    SysColors& c = sm_colors;
    c.btnFace = GetSysColor(COLOR_BTNFACE);
    c.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    c.darkShadow = GetSysColor(COLOR_3DDKSHADOW);
    c.btnHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    c.btnText = GetSysColor(COLOR_BTNTEXT);
    c.grayText = GetSysColor(COLOR_GRAYTEXT);
    c.windowFrame = GetSysColor(COLOR_WINDOWFRAME);
    c.highlight = GetSysColor(COLOR_HIGHLIGHT);
    c.background = m_bAcadStyle ? c.btnFace : RGB(237, 236, 234);
    c.btnFaceBrush = GetSysColorBrush(COLOR_BTNFACE);
    c.highlightBrush = GetSysColorBrush(COLOR_HIGHLIGHT);
    CBrush& solid = btnFaceSolidBrush();
    solid.DeleteObject();
    solid.CreateSolidBrush(c.btnFace);
    CDC screen;
    c.bitsPerPixel = screen.GetDeviceCaps(BITSPIXEL);
}

void CTqUiPropManager::UpdateColors() {
    if (sm_colors.bitsPerPixel > 8) {
        const COLORREF b = sm_colors.background;
        // Takes 87 percent of a channel in whole numbers and adds 7. The background RGB(237, 236,
        // 234) gives RGB(213, 212, 210): 237 * 87 / 100 is 206, plus 7 is 213.
        auto channel = [](int v) { return std::min(255, v * 87 / 100 + 7); };
        m_clrLine = RGB(channel(GetRValue(b)), channel(GetGValue(b)), channel(GetBValue(b)));
    } else {
        m_clrLine = sm_colors.highlightText;
    }
}

void CTqUiPropManager::CreateNormalFont() {
    m_fontNormal.DeleteObject();
    const LOGFONTW lf = afx::defaultFont();
    m_fontNormal.CreateFontIndirect(&lf);
    m_hFont = m_fontNormal;
}

void CTqUiPropManager::CreateBoldFont() {
    m_fontBold.DeleteObject();
    LOGFONTW lf = afx::defaultFont();
    lf.lfWeight = 700;
    m_fontBold.CreateFontIndirect(&lf);
}

// ---- layout --------------------------------------------------------------

void CTqUiPropManager::AdjustLayout() {
    // Derives everything that depends on the client size, in a fixed order: row height, list
    // rectangle, scroll ranges, header, scroll bars, stretched column, and the rows last, because
    // they are placed inside the final rectangle. Without a window there is nothing to measure and
    // the call returns.
    if (!m_hWnd) return;
    CreateNormalFont();
    {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(&m_fontNormal);
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        // A text height of 13 makes rows of 17 pixels; this height is the unit for vertical
        // scrolling and most size limits.
        m_nRowHeight = tm.tmHeight + 4;
        // The font must leave the device context, because the next layout deletes m_fontNormal and
        // GDI does not delete a selected font.
        dc.SelectObject(old);
    }
    CRect client;
    GetClientRect(&client);
    m_nHeaderHeight = 0;
    m_rectList = client;
    if (m_bHeaderCtrl) m_rectList.top += m_nRowHeight + 2;
    m_rectList.bottom -= m_nDescrHeight;
    // Runs before the bars take their share of m_rectList, because its totals decide whether the
    // bars are shown at all.
    SetScrollSizes();
    if (m_bHeaderCtrl && m_wndHeader.GetSafeHwnd()) {
        m_nHeaderHeight = m_nRowHeight + 2;
        SetWndFont(&m_wndHeader, m_fontHeader);
        m_nHeaderTop = client.top + 1;
        for (int i = 0; i <= m_nRows && i < m_arrColumnWidths.GetSize(); ++i)
            setHeaderWidth(m_wndHeader, i, static_cast<int>(m_arrColumnWidths[i]));
        setHeaderWidth(m_wndHeader, 0, static_cast<int>(m_arrColumnWidths[0]) + 2);
        // The value item is made to end about 200 pixels beyond the right edge, so no end of the
        // header shows inside the window.
        if (m_bScrollMode == 0)
            setHeaderWidth(m_wndHeader, 1,
                           client.Width() - static_cast<int>(m_arrColumnWidths[0]) + 200);
        m_wndHeader.MoveWindow(1 - m_nHorzScrollOffset, client.top + 1,
                               client.Width() + m_nHorzScrollOffset - 1, m_nHeaderHeight - 2);
        m_wndHeader.ShowWindow(SW_SHOW);
    } else if (m_wndHeader.GetSafeHwnd()) {
        m_wndHeader.ShowWindow(SW_HIDE);
    }
    if (m_wndScrollVert.GetSafeHwnd()) {
        // A total of 0 means that all rows fit. The bar then shrinks to an empty rectangle and the
        // list keeps its full width.
        if (m_nVertScrollTotal > 0) {
            const int cx = GetSystemMetrics(SM_CXHSCROLL);
            m_rectList.right -= cx;
            m_wndScrollVert.MoveWindow(m_rectList.right, m_rectList.top - 1, cx,
                                       m_rectList.Height() + 1);
        } else {
            m_wndScrollVert.MoveWindow(0, 0, 0, 0);
        }
    }
    if (m_wndScrollHorz.GetSafeHwnd()) {
        if (m_nHorzScrollTotal > 0) {
            const int cy = GetSystemMetrics(SM_CYHSCROLL);
            m_rectList.bottom -= cy;
            m_wndScrollHorz.MoveWindow(m_rectList.left, m_rectList.bottom, m_rectList.Width(), cy);
        } else {
            m_wndScrollHorz.MoveWindow(0, 0, 0, 0);
        }
    }
    // Done after the vertical bar has narrowed the list. A list of 300 pixels with a name column
    // of 120 leaves 179, one pixel being kept back.
    if (m_bScrollMode == 0 && m_arrColumnWidths.GetSize() > 1)
        m_arrColumnWidths[1] = static_cast<UINT>(
            std::max(0, m_rectList.Width() - static_cast<int>(m_arrColumnWidths[0]) - 1));
    ReposProperties();
    // The button is placed from the row's rectangle, which ReposProperties has just set. In mode 0
    // the button of a row with cells sits in its first cell.
    if (m_pSel && m_pSel->HasButton()) {
        CTqUiProp* cell = m_pSel;
        if (m_bScrollMode == 0 && m_pSel->HasCells()) cell = m_pSel->FirstCell();
        cell->m_rcButton = SelButtonRect(cell);
    }
    Invalidate();
}

CRect CTqUiPropManager::SelButtonRect(CTqUiProp* cell) const {
    CRect button = cell->m_rcRow;
    if (button.IsRectEmpty()) return CRect();
    button.top += 1;
    // The button is a square at the right end. A row from y 50 to 70 ending at x 200 gives height
    // 19 and left edge 181; in range mode the left edge moves to 161, making room for two squares
    // and one pixel between them.
    button.left = button.right - button.Height();
    if (cell->m_nRangeMode) button.left = 2 * button.left - button.right - 1;
    return button;
}

const CTqUiPropManager::RowList& CTqUiPropManager::ShownRows() const {
    // The flat list only refers to rows that are owned by the tree, and its content is as old as
    // the last ReposProperties.
    return m_bAlphabeticMode ? m_lstTerminal : m_lstProps;
}

void CTqUiPropManager::ReposProperties() {
    // The flat list and the tool tips are dropped before rows are placed, so nothing from an
    // earlier layout survives.
    m_lstTerminal.RemoveAll();
    if (m_ToolTip.GetSafeHwnd())
        for (; m_nTooltipsCount > 0; --m_nTooltipsCount) m_ToolTip.DelTool(this, m_nTooltipsCount);
    m_nTooltipsCount = 0;
    // The offset counts rows, so the first row may start above the list. With list top 22, offset
    // 3 and row height 17, y starts at 22 - 51 - 1 = -30.
    int y = m_rectList.top - m_nVertScrollOffset * m_nRowHeight - 1;
    if (!m_bAlphabeticMode) {
        for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
            CTqUiProp* row = m_lstProps.GetNext(pos);
            if (row->m_bVisible) row->Repos(y);
        }
        return;
    }
    if (m_bListStyle) {
        for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
            CTqUiProp* top = m_lstProps.GetNext(pos);
            if (!top->m_bVisible) continue;
            // In list style the top rows themselves are not shown, so their rectangle is emptied;
            // their visible direct sub-items take their place.
            top->m_rcRow.SetRectEmpty();
            for (POSITION sub = top->m_lstSubProps.GetHeadPosition(); sub;) {
                CTqUiProp* row = top->m_lstSubProps.GetNext(sub);
                if (row->m_bVisible) m_lstTerminal.AddTail(row);
            }
        }
    } else {
        for (POSITION pos = m_lstProps.GetHeadPosition(); pos;)
            m_lstProps.GetNext(pos)->AddTerminalProp(m_lstTerminal);
    }
    for (POSITION pos = m_lstTerminal.GetHeadPosition(); pos;) {
        CTqUiProp* row = m_lstTerminal.GetNext(pos);
        // Each flat row places itself alone: its sub-items have rows of their own.
        const int saved = row->m_bExpanded;
        row->m_bExpanded = 0;
        row->Repos(y);
        row->m_bExpanded = saved;
    }
}

int CTqUiPropManager::GetTotalItems() const {
    // Counts what ReposProperties lists. In tree mode a visible top row counts 1, and an expanded
    // one adds its sub-items and whatever these have expanded: with three sub-items that have
    // nothing expanded it makes 4, collapsed it makes 1.
    if (m_bAlphabeticMode) return static_cast<int>(m_lstTerminal.GetCount());
    int total = 0;
    for (POSITION pos = m_lstProps.GetHeadPosition(); pos;) {
        const CTqUiProp* row = m_lstProps.GetNext(pos);
        if (!row->m_bVisible) continue;
        ++total;
        if (row->m_bExpanded)
            for (POSITION sub = row->m_lstSubProps.GetHeadPosition(); sub;)
                total += 1 + row->m_lstSubProps.GetNext(sub)->GetExpandedSubItems();
    }
    return total;
}

void CTqUiPropManager::SetScrollSizes() {
    if (!m_wndScrollVert.GetSafeHwnd() || !m_wndScrollHorz.GetSafeHwnd()) return;
    if (m_nRowHeight > 0) {
        const int gap = (m_bAcadStyle && !m_bAlphabeticMode)
                            ? static_cast<int>(m_lstProps.GetCount()) * m_nGroupInset
                            : 0;
        // The page is the number of whole rows that fit: 300 pixels at row height 17 give 17. The
        // Acad style first takes off the inset of each group.
        m_nVertScrollPage = (m_rectList.Height() - gap) / m_nRowHeight;
        m_nVertScrollTotal = GetTotalItems();
        // If all rows fit, page and total both become 0. That is the sign for no scroll bar, and
        // the next line then also pulls the offset back to 0.
        if (m_nVertScrollPage >= m_nVertScrollTotal) m_nVertScrollPage = m_nVertScrollTotal = 0;
        m_nVertScrollOffset = std::min(m_nVertScrollOffset, m_nVertScrollTotal);
    } else {
        m_nVertScrollOffset = m_nVertScrollTotal = m_nVertScrollPage = 0;
    }
    int widths = 0;
    for (int i = 0; i <= m_nRows && i < m_arrColumnWidths.GetSize(); ++i)
        widths += static_cast<int>(m_arrColumnWidths[i]);
    // Horizontal scrolling is measured in pixels: five columns of 70 in a list of 300 leave a
    // total of 50.
    m_nHorzScrollTotal = std::max(0, widths - m_rectList.Width());
    if (m_nHorzScrollTotal == 0) m_nHorzScrollOffset = 0;
    m_nHorzScrollOffset = std::min(m_nHorzScrollOffset, m_nHorzScrollTotal);
    // The list rectangle does not yet exclude the vertical bar here, so the width that the bar
    // will cover is added to the range.
    if (m_nHorzScrollTotal > 0 && m_nVertScrollTotal > 0)
        m_nHorzScrollTotal += GetSystemMetrics(SM_CXVSCROLL);

    SCROLLINFO horz{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    m_nHorzScrollTotal,
                    0,
                    m_nHorzScrollOffset,
                    0};
    m_wndScrollHorz.SetScrollInfo(&horz, TRUE);
    SCROLLINFO vert{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    m_nVertScrollTotal,
                    static_cast<UINT>(m_nVertScrollPage),
                    m_nVertScrollOffset,
                    0};
    m_wndScrollVert.SetScrollInfo(&vert, TRUE);
    m_wndScrollHorz.EnableScrollBar(m_nHorzScrollTotal > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
    m_wndScrollVert.EnableScrollBar(m_nVertScrollTotal > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

// ---- scrolling -----------------------------------------------------------

void CTqUiPropManager::SetVertOffset(int offset) {
    // The upper limit lets the list go one row past a full last page: 20 rows with a page of 8
    // allow offsets from 0 to 13. The inner max keeps the upper bound from falling below 0, which
    // std::clamp does not permit.
    const int clamped =
        std::clamp(offset, 0, std::max(0, m_nVertScrollTotal - m_nVertScrollPage + 1));
    if (clamped == m_nVertScrollOffset) return;
    // The edit is ended while its row is still at the old place.
    EndEditItem(TRUE);
    m_nVertScrollOffset = clamped;
    m_wndScrollVert.SetScrollPos(m_nVertScrollOffset);
    ReposProperties();
    // The list moves by whole rows: it is painted again.
    CRect list = m_rectList;
    if (m_bScrollMode == 0) list.top -= 1;
    InvalidateRect(&list, TRUE);
    if (m_pSel && !m_pSel->m_rcButton.IsRectEmpty()) InvalidateRect(&m_pSel->m_rcButton, TRUE);
}

void CTqUiPropManager::OnVScroll(UINT nSBCode, UINT nPos, CWnd*) {
    // Codes above SB_BOTTOM, such as SB_ENDSCROLL, carry no movement.
    if (nSBCode > SB_BOTTOM) return;
    int offset = m_nVertScrollOffset;
    switch (nSBCode) {
        case SB_LINEUP:
            --offset;
            break;
        case SB_LINEDOWN:
            ++offset;
            break;
        case SB_PAGEUP:
            offset -= m_nVertScrollPage;
            break;
        case SB_PAGEDOWN:
            offset += m_nVertScrollPage;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            offset = static_cast<int>(nPos);
            break;
        case SB_TOP:
            offset = 0;
            break;
        case SB_BOTTOM:
            offset = m_nVertScrollTotal;
            break;
        default:
            break;
    }
    // The offset may be out of range at this point, for instance -1 after a line up at the top;
    // SetVertOffset brings it back.
    SetVertOffset(offset);
}

BOOL CTqUiPropManager::OnMouseWheel(UINT, short zDelta, CPoint) {
    // One notch of the wheel is 120 and moves one row: a delta of -240 gives two steps down. The
    // division drops what is left of a notch.
    const int steps = zDelta / 120;
    for (int i = 0; i < std::abs(steps); ++i)
        OnVScroll(steps < 0 ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
    return TRUE;
}

void CTqUiPropManager::OnHScroll(UINT nSBCode, UINT nPos, CWnd*) {
    if (nSBCode > SB_RIGHT) return;
    int offset = m_nHorzScrollOffset;
    switch (nSBCode) {
        case SB_LINELEFT:
            offset -= 4;
            break;
        case SB_LINERIGHT:
            offset += 4;
            break;
        case SB_PAGELEFT:
            offset -= 10;
            break;
        case SB_PAGERIGHT:
            offset += 10;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            offset = static_cast<int>(nPos);
            break;
        case SB_LEFT:
            offset = 0;
            break;
        case SB_RIGHT:
            offset = m_nHorzScrollTotal;
            break;
        default:
            break;
    }
    // Offsets are pixels here, not rows, and the result is limited before it is compared, so a
    // step at either end changes nothing and causes no repaint.
    offset = std::clamp(offset, 0, m_nHorzScrollTotal);
    if (offset == m_nHorzScrollOffset) return;
    m_nHorzScrollOffset = offset;
    m_wndScrollHorz.SetScrollPos(offset);
    ReposProperties();
    // The header is a window of its own: it is moved left by the offset and widened by the same
    // amount, so its right end stays covered.
    if (m_wndHeader.GetSafeHwnd())
        m_wndHeader.MoveWindow(1 - offset, 1,
                               offset + GetSystemMetrics(SM_CXVSCROLL) + m_rectList.Width(),
                               m_nHeaderHeight - 1);
    InvalidateRect(&m_rectList, TRUE);
    if (m_wndHeader.GetSafeHwnd()) m_wndHeader.Invalidate();
}

void CTqUiPropManager::OnSize(UINT, int cx, int cy) {
    EndEditItem(TRUE);
    // The name column and the pane keep their share of the window. With a ratio of 0.3 a new width
    // of 500 gives a name column of 150; the value column follows in AdjustLayout.
    if (m_bScrollMode == 0 && m_arrColumnWidths.GetSize() > 0)
        m_arrColumnWidths[0] = static_cast<UINT>(static_cast<int>(cx * m_dNameRatio));
    m_nDescrHeight = static_cast<int>(cy * m_dDescriptionRatio);
    AdjustLayout();
}

// ---- border tracking -----------------------------------------------------

int CTqUiPropManager::ColumnsBefore(int column) const {
    // Sums the widths to the left of a column without the scroll offset, which the callers take
    // into account. Widths 70, 70, 90 and column 2 give 140.
    int x = 0;
    for (int i = 0; i < column && i < m_arrColumnWidths.GetSize(); ++i)
        x += static_cast<int>(m_arrColumnWidths[i]);
    return x;
}

int CTqUiPropManager::ColumnBorderAt(CPoint point) const {
    if (!m_rectList.PtInRect(point)) return -1;
    // In mode 0 only the border after the name column can be moved, because the value column
    // always fills the rest.
    const int last = m_bScrollMode == 0 ? 0 : m_nRows;
    for (int i = 0; i <= last && i < m_arrColumnWidths.GetSize(); ++i) {
        // Widths 70 and 70 with an offset of 10 put the borders at 60 and 130, measured from the
        // left edge of the list.
        const int x = m_rectList.left + ColumnsBefore(i + 1) - m_nHorzScrollOffset;
        if (std::abs(point.x - x) <= kBorderZone) return i;
    }
    return -1;
}

int CTqUiPropManager::PaneBorderY() const {
    // The horizontal bar was taken off the bottom of the list, so its height is added again to
    // reach the pane.
    const int bar = m_nHorzScrollTotal > 0 ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    return m_rectList.bottom + bar + 4;
}

BOOL CTqUiPropManager::IsOnPaneBorder(CPoint point) const {
    return m_bDescriptionArea && std::abs(point.y - PaneBorderY()) <= kBorderZone;
}

void CTqUiPropManager::TrackHeader(int x) {
    // The line is drawn straight on the window, so the old one is removed by repainting its strip.
    // INT_MIN only removes the line and ends the tracking.
    if (!m_rectTrackHeader.IsRectEmpty()) InvalidateRect(&m_rectTrackHeader, FALSE);
    if (x == INT_MIN) {
        m_rectTrackHeader.SetRectEmpty();
        return;
    }
    const int before = ColumnsBefore(m_nTrackColumn) - m_nHorzScrollOffset;
    // The line cannot go left of the column's own start, which would mean a negative width.
    const int at = m_rectList.left + std::max(x, before);
    m_rectTrackHeader = CRect(at, m_rectList.top, at + 1, m_rectList.bottom);
    CClientDC dc(this);
    dc.FillSolidRect(&m_rectTrackHeader, RGB(0, 0, 0));
}

void CTqUiPropManager::TrackDescr(int y) {
    if (!m_rectTrackDescr.IsRectEmpty()) InvalidateRect(&m_rectTrackDescr, FALSE);
    if (y == INT_MIN) {
        m_rectTrackDescr.SetRectEmpty();
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int top = client.top + m_nRowHeight + m_nHeaderHeight;
    // Leaves at least one row for the list and one for the pane. In a very low window the lower
    // limit also serves as the upper one, since std::clamp needs ordered bounds.
    y = std::clamp(y, top, std::max(top, static_cast<int>(client.bottom) - m_nRowHeight));
    m_rectTrackDescr = CRect(client.left, y, client.right, y + 2);
    CClientDC dc(this);
    dc.FillSolidRect(&m_rectTrackDescr, RGB(0, 0, 0));
}

void CTqUiPropManager::OnHeaderItemChanged(NMHDR*, LRESULT*) {}

void CTqUiPropManager::OnHeaderTrack(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMHEADERW*>(pNMHDR);
    if (pResult) *pResult = 0;
    if (!nm || !nm->pitem) return;
    int width = nm->pitem->cxy;
    // With row height 17 a column is at least 5 pixels wide in mode 1 and 34 in mode 0, and the
    // name column at least 22. In mode 0 a list of 300 also caps the width at 266.
    width = std::max(width, m_bScrollMode == 1 ? 5 : 2 * m_nRowHeight);
    if (nm->iItem == 0) width = std::max(width, m_nRowHeight + 5);
    if (m_bScrollMode == 0) width = std::min(width, m_rectList.Width() - 2 * m_nRowHeight);
    nm->pitem->cxy = width;
    m_nTrackColumn = nm->iItem;
    // A column that starts at 70, with offset 10 and width 50, puts the line at 113.
    int x = ColumnsBefore(nm->iItem) - m_nHorzScrollOffset + width + 3;
    if (nm->iItem == 0) x -= 2;
    TrackHeader(x);
}

void CTqUiPropManager::OnHeaderEndTrack(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* nm = reinterpret_cast<NMHEADERW*>(pNMHDR);
    if (pResult) *pResult = 0;
    TrackHeader(INT_MIN);
    if (!nm || !nm->pitem || nm->iItem < 0 || nm->iItem >= m_arrColumnWidths.GetSize()) return;
    // AdjustLayout makes the first header item 2 pixels wider than the column, so they are taken
    // off again here.
    int width = nm->pitem->cxy - (nm->iItem == 0 ? 2 : 0);
    m_arrColumnWidths[nm->iItem] = static_cast<UINT>(std::max(width, 0));
    if (m_bScrollMode == 1) {
        AdjustLayout();
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int listWidth = m_rectList.Width();
    int width0 = static_cast<int>(m_arrColumnWidths[0]);
    // Both columns keep at least two row heights: in a list of 300 with row height 17 the name
    // column stays between 34 and 266.
    width0 = std::clamp(width0, 2 * m_nRowHeight,
                        std::max(2 * m_nRowHeight, listWidth - 2 * m_nRowHeight));
    m_arrColumnWidths[0] = static_cast<UINT>(width0);
    if (m_arrColumnWidths.GetSize() > 1)
        m_arrColumnWidths[1] = static_cast<UINT>(std::max(0, listWidth - width0));
    // The ratio is stored with the width, or the next OnSize would bring back the old division.
    if (client.Width() > 0) m_dNameRatio = static_cast<double>(width0) / client.Width();
    AdjustLayout();
}

void CTqUiPropManager::OnMouseMove(UINT nFlags, CPoint point) {
    // During a drag only the tracking line moves; sizes change when the button is released.
    if (m_bTrackingColumn) {
        TrackHeader(point.x);
        return;
    }
    if (m_bTracking) {
        TrackDescr(point.y);
        return;
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CTqUiPropManager::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bTrackingColumn) {
        TrackHeader(INT_MIN);
        ReleaseCapture();
        m_bTrackingColumn = FALSE;
        // Converts the mouse position to a width: released at x 130 with offset 30, a column that
        // starts at 70 becomes 90 wide.
        int width = point.x + m_nHorzScrollOffset - ColumnsBefore(m_nTrackColumn);
        width = std::max(width, 5);
        if (m_nTrackColumn == 0) width = std::max(width, m_nRowHeight + 5);
        if (m_nTrackColumn < m_arrColumnWidths.GetSize())
            m_arrColumnWidths[m_nTrackColumn] = static_cast<UINT>(width);
        // In mode 0 the two columns share the list, so the same limits and ratio apply as after a
        // drag in the header.
        if (m_bScrollMode == 0) {
            CRect client;
            GetClientRect(&client);
            const int listWidth = m_rectList.Width();
            const int width0 = std::clamp(static_cast<int>(m_arrColumnWidths[0]), 2 * m_nRowHeight,
                                          std::max(2 * m_nRowHeight, listWidth - 2 * m_nRowHeight));
            m_arrColumnWidths[0] = static_cast<UINT>(width0);
            if (m_arrColumnWidths.GetSize() > 1)
                m_arrColumnWidths[1] = static_cast<UINT>(std::max(0, listWidth - width0));
            if (client.Width() > 0) m_dNameRatio = static_cast<double>(width0) / client.Width();
        }
        AdjustLayout();
        return;
    }
    if (m_bTracking) {
        TrackDescr(INT_MIN);
        ReleaseCapture();
        m_bTracking = FALSE;
        CRect client;
        GetClientRect(&client);
        const int y = std::max(static_cast<int>(point.y), m_nRowHeight + m_nHeaderHeight);
        // Everything below the mouse goes to the pane, but never less than one row. Releasing at y
        // 300 in a client area of 400 gives a height of 102 and a ratio of 0.255.
        m_nDescrHeight = std::max(static_cast<int>(client.Height()) - y + 2, m_nRowHeight);
        if (client.Height() > 0)
            m_dDescriptionRatio = static_cast<double>(m_nDescrHeight) / client.Height();
        AdjustLayout();
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

LRESULT CTqUiPropManager::OnCancelModeMsg(WPARAM, LPARAM) {
    // A drag that is broken off only loses its tracking lines. Widths and heights stay as they
    // were, because they are stored on release.
    if (m_bTrackingColumn || m_bTracking) {
        TrackHeader(INT_MIN);
        TrackDescr(INT_MIN);
        m_bTrackingColumn = m_bTracking = FALSE;
        // The capture may already belong to another window, so it is released only if this grid
        // still holds it.
        if (GetCapture() == this) ReleaseCapture();
    }
    EndEditItem(FALSE);
    return Default();
}

LRESULT CTqUiPropManager::OnSettingChangeMsg(WPARAM, LPARAM) {
    const LRESULT r = Default();
    // System metrics such as the scroll bar sizes may have changed, and the layout reads them
    // anew.
    AdjustLayout();
    return r;
}

LRESULT CTqUiPropManager::OnStyleChangedMsg(WPARAM, LPARAM) {
    const LRESULT r = Default();
    AdjustLayout();
    return r;
}

LRESULT CTqUiPropManager::OnSysColorChangeMsg(WPARAM, LPARAM) {
    const LRESULT r = Default();
    UpdateSysColors();
    CreateBoldFont();
    // Must follow UpdateSysColors, because the line colour is computed from the new background.
    UpdateColors();
    Invalidate();
    return r;
}

LRESULT CTqUiPropManager::OnSetFontMsg(WPARAM wParam, LPARAM) {
    m_hFont = reinterpret_cast<HFONT>(wParam);
    CreateBoldFont();
    AdjustLayout();
    return 0;
}

LRESULT CTqUiPropManager::OnGetFontMsg(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_hFont);
}

void CTqUiPropManager::OnDestroy() {
    // Text still in the open editor is handed to the row, but only if it differs from what the row
    // shows. This has to come before CleanMemory, which deletes the row.
    if (m_pSel && m_pSel->m_pEdit && m_pSel->m_pEdit->GetSafeHwnd()) {
        CString text;
        m_pSel->m_pEdit->GetWindowText(text);
        if (text != m_pSel->FormatProperty()) m_pSel->OnUpdateValue();
    }
    CleanMemory();
    m_pSel = nullptr;
    if (m_ToolTip.GetSafeHwnd()) m_ToolTip.DestroyWindow();
    m_nTooltipsCount = 0;
    CWnd::OnDestroy();
}
