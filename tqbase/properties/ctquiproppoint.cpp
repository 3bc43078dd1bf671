/*
 * Keeps three coordinates as a property row, in step with separate rows for each of them. The row
 * at the top holds value cells; those that are points themselves format and parse the text, and
 * find the top row through m_pParent. SetPoint pushes numbers out to the coordinate rows, and
 * FormatProperty pulls them back in. ShowRows moves the coordinate rows between this object and
 * the parent's list, and m_bShown with m_bThird tells the destructor which of them it has to
 * delete.
 */
#include "tqbase/ctquiproppoint.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "afx/cexception.h"
#include "tqbase/ctquipropmanager.h"
#include "wincore/sysmetrics.h"

IMPLEMENT_DYNAMIC(CTqUiPropPoint, CTqUiProp)

namespace {

CString windowText(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text;
}

// One coordinate in the "C" number form, whatever the process locale.
bool readCoordinate(const std::wstring& field, double& value) {
    std::string narrow;
    for (wchar_t c : field) {
        if (c > 0x7F) return false;
        narrow.push_back(static_cast<char>(c));
    }
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const char* begin = narrow.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    char* end = nullptr;
    // strtod_l sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const double v = strtod_l(begin, &end, c);
    if (end == begin || errno == ERANGE || !std::isfinite(v)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Text left after the number refuses the field, so "1.5 " reads and "1.5mm" does not.
    if (*end) return false;
    value = v;
    return true;
}

}  // namespace

CTqUiPropPoint::CTqUiPropPoint(double x, double y, double z, const CString& name,
                               const wchar_t* description, const CString& xName,
                               const CString& yName, const CString& zName, DWORD data,
                               const CString& xDescription, const CString& yDescription,
                               const CString& zDescription)
    : CTqUiProp(name, _variant_t(L""), description, data), m_x(x), m_y(y), m_z(z) {
    m_bPoint = 1;
    m_nButtonKind = 2;
    m_bEnabled = 0;
    m_bAutomation = 1;
    m_strNames[0] = xName;
    m_strNames[1] = yName;
    m_strNames[2] = zName;
    m_strDescriptions[0] = xDescription;
    m_strDescriptions[1] = yDescription;
    m_strDescriptions[2] = zDescription;
    m_strPointDescription = description ? description : L"";
    const double values[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        auto* row = new CTqUiProp(m_strNames[i], _variant_t(values[i]), m_strDescriptions[i], 0);
        row->m_bCoordinate = 1;
        row->m_nButtonKind = 2;
        row->m_pPointRow = this;
        row->m_pParent = this;
        m_pRows[i] = row;
    }
    auto* placeholder = new CTqUiProp(L"D_Point", _variant_t(250L), nullptr, 0);
    placeholder->m_pParent = this;
    m_lstValues.AddTail(placeholder);
}

// With the rows shown and Z off, X and Y are left to the parent and Z is deleted here.
CTqUiPropPoint::~CTqUiPropPoint() {
    // Shown rows go with the parent's sub-items; the hidden ones are ours.
    for (int i = 0; i < 3; ++i)
        if (!IsRowShown(i)) delete m_pRows[i];
}

CTqUiProp* CTqUiPropPoint::GetCopy() {
    auto* copy = new CTqUiPropPoint(m_x, m_y, m_z, m_strName, m_strPointDescription, m_strNames[0],
                                    m_strNames[1], m_strNames[2], m_dwData, m_strDescriptions[0],
                                    m_strDescriptions[1], m_strDescriptions[2]);
    copy->m_bThird = m_bThird;
    copy->m_bAutomation = m_bAutomation;
    // The copy's own placeholder gives way to the cells handed over.
    while (!copy->m_lstValues.IsEmpty()) delete copy->m_lstValues.RemoveHead();
    SetCopy(copy);
    copy->m_bEnabled = 0;
    // Its coordinate rows carry their first value cells from the start.
    const double values[3] = {m_x, m_y, m_z};
    for (int i = 0; i < 3; ++i) {
        // OnClickPointEx throws unless all three coordinate rows have cells, so the copy gets them
        // even when Z is off.
        auto* cell = new CTqUiProp(L"1", _variant_t(values[i]), nullptr, 0);
        cell->m_bCoordinate = 1;
        cell->m_nButtonKind = 2;
        cell->m_pPointRow = copy;
        copy->m_pRows[i]->AddSubValue(cell, FALSE);
    }
    return copy;
}

CTqUiPropPoint* CTqUiPropPoint::MasterPoint() const {
    return HasCells() ? const_cast<CTqUiPropPoint*>(this)
                      : dynamic_cast<CTqUiPropPoint*>(m_pParent);
}

// Changes this object and, with automation on, the master's coordinate rows. Called on a cell, it
// leaves the top row's own m_x, m_y and m_z as they were; GetPoint on that row reads its first
// cell instead.
void CTqUiPropPoint::SetPoint(double x, double y, double z) {
    m_x = x;
    m_y = y;
    m_z = z;
    m_bVaries = 0;
    if (m_bAutomation)
        if (CTqUiPropPoint* master = MasterPoint()) {
            const double values[3] = {x, y, z};
            for (int i = 0; i < 3; ++i)
                if (master->m_pRows[i]) master->m_pRows[i]->SetValue(_variant_t(values[i]), 0);
        }
    Invalidate();
}

void CTqUiPropPoint::GetPoint(double& x, double& y, double& z) {
    // Value cells that are points hold the live numbers. The plain placeholder from the
    // constructor fails the cast, and the row's own numbers are given.
    if (HasCells())
        if (auto* first = dynamic_cast<CTqUiPropPoint*>(FirstCell())) {
            first->GetPoint(x, y, z);
            return;
        }
    x = m_x;
    y = m_y;
    z = m_z;
}

CTqUiProp* CTqUiPropPoint::GetSubPoint(int i) {
    if (i < 0 || i > 2) return nullptr;
    if (HasCells()) return m_pRows[i];
    CTqUiPropPoint* master = dynamic_cast<CTqUiPropPoint*>(m_pParent);
    return master && master->m_pRows[i] ? master->m_pRows[i]->FirstCell() : nullptr;
}

// The rows go back under the old count and come out under the new one. Clearing m_bThird while
// they are shown would leave Z in the parent's list and have the destructor delete it too.
void CTqUiPropPoint::SetThird(BOOL third) {
    if (m_bShown) {
        ShowRows(false);
        m_bThird = third;
        ShowRows(true);
    } else {
        m_bThird = third;
    }
    if (m_pOwner) m_pOwner->AdjustLayout();
}

// Works for a value cell, whose parent is the point row; without such a parent it gives "error".
// With automation on it also writes: numbers of type VT_R8 in the coordinate rows' first cells
// replace this cell's own before formatting, so an edit in the X row shows here.
CString CTqUiPropPoint::FormatProperty() {
    CTqUiPropPoint* master = dynamic_cast<CTqUiPropPoint*>(m_pParent);
    if (!master || !master->m_bPoint || !master->m_pRows[0]) return L"error";
    if (m_bAutomation && master->m_pRows[0]->HasCells()) {
        double* targets[3] = {&m_x, &m_y, &m_z};
        for (int i = 0; i < 3; ++i)
            if (master->m_pRows[i] && master->m_pRows[i]->HasCells()) {
                const _variant_t v = master->m_pRows[i]->FirstCell()->GetValue();
                if (v.vt == VT_R8) *targets[i] = v.dblVal;
            }
    }
    const CString x = tquiDblToStrPrecision(m_x, -20), y = tquiDblToStrPrecision(m_y, -20);
    CString text;
    if (master->m_bThird)
        text.Format(L"%s, %s, %s", static_cast<const wchar_t*>(x), static_cast<const wchar_t*>(y),
                    static_cast<const wchar_t*>(tquiDblToStrPrecision(m_z, -20)));
    else
        text.Format(L"%s, %s", static_cast<const wchar_t*>(x), static_cast<const wchar_t*>(y));
    return text;
}

BOOL CTqUiPropPoint::OnUpdateValue() {
    const CString text = m_pEdit && m_pEdit->GetSafeHwnd() ? windowText(m_pEdit) : m_strText;
    CTqUiPropPoint* master = dynamic_cast<CTqUiPropPoint*>(m_pParent);
    const int wanted = (master ? master->m_bThird : m_bThird) ? 3 : 2;
    std::wstring rest = text.str();
    // Starts from the current numbers, so z is kept when two coordinates are wanted. With three
    // wanted, "1, 2" ends with count 2 and stores nothing; with two wanted, "1, 2, 3" fails at the
    // third field.
    double values[3] = {m_x, m_y, m_z};
    int count = 0;
    bool good = true;
    for (;;) {
        const std::size_t comma = rest.find(L',');
        const std::wstring field = rest.substr(0, comma);
        if (count >= wanted || !readCoordinate(field, values[count])) {
            good = false;
            break;
        }
        ++count;
        if (comma == std::wstring::npos) break;
        rest.erase(0, comma + 1);
    }
    if (good && count == wanted) {
        SetPoint(values[0], values[1], values[2]);
        if (m_pOwner) m_pOwner->OnPropertyChanged(this);
    }
    return TRUE;
}

void CTqUiPropPoint::OnClickButton(CPoint) {
    if (!m_pOwner) return;
    m_pOwner->Invalidate();
    SendToOwner(TQUI_WM_BUTTON_ACTION, this);
}

void CTqUiPropPoint::ShowRows(bool show) {
    CTqUiProp* parent = m_pParent;
    if (!parent) return;
    // A point not in its parent's list stays as it is, m_bShown included.
    POSITION at = parent->m_lstSubProps.Find(this);
    if (!at) return;
    if (show) {
        POSITION after = at;
        for (int i = 0; i < (m_bThird ? 3 : 2); ++i) {
            CTqUiProp* row = m_pRows[i];
            row->m_pParent = parent;
            row->m_pOwner = m_pOwner;
            if (row->HasCells()) row->FirstCell()->m_pOwner = m_pOwner;
            after = parent->m_lstSubProps.InsertAfter(after, row);
        }
    } else {
        // Each pass takes the row right after the point, since removal moves the next one up to
        // that place.
        for (int i = 0; i < (m_bThird ? 3 : 2); ++i) {
            POSITION next = at;
            parent->m_lstSubProps.GetNext(next);
            if (!next || !parent->m_lstSubProps.GetAt(next)->m_bCoordinate) break;
            CTqUiProp* row = parent->m_lstSubProps.GetAt(next);
            // The selection moves to the point before the row leaves the list, so that the grid
            // does not keep a hidden row selected.
            if (m_pOwner && (m_pOwner->GetCurSel() == row ||
                             (row->HasCells() && m_pOwner->GetCurSel() == row->FirstCell())))
                m_pOwner->SetCurSel(this, FALSE, FALSE);
            parent->m_lstSubProps.RemoveAt(next);
            row->m_pParent = this;
        }
    }
    m_bShown = show;
}

void CTqUiPropPoint::OnClickPointEx() {
    if (!HasCells()) AfxThrowInvalidArgException();
    for (int i = 0; i < 3; ++i)
        if (!m_pRows[i] || !m_pRows[i]->HasCells()) AfxThrowInvalidArgException();
    ShowRows(!m_bShown);
    if (m_pOwner) {
        m_pOwner->AdjustLayout();
        m_pOwner->SetCurSel(this, TRUE, FALSE);
    }
    Invalidate();
}

void CTqUiPropPoint::OnDrawName(CDC* pDC, CRect rect) {
    CRect name = rect;
    name.right -= 10;
    CTqUiProp::OnDrawName(pDC, name);
    CRect strip(name.right, rect.top + 1, rect.right, rect.bottom + 1);
    bool selected = IsSelected() != FALSE;
    // A selected cell lights the box as well as a selected row.
    for (POSITION pos = m_lstValues.GetHeadPosition(); pos && !selected;)
        selected = m_lstValues.GetNext(pos)->IsSelected() != FALSE;
    pDC->FillSolidRect(&strip, selected ? ::GetSysColor(COLOR_HIGHLIGHT) : pDC->GetBkColor());
    const COLORREF ink = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    const CRect box(strip.left, strip.top + 3, strip.left + 9, strip.top + 12);
    pDC->Draw3dRect(&box, ink, ink);
    // A bar alone means the rows are shown; the upright, added when they are hidden, makes it a
    // plus. With the strip starting at 90, the box covers 90 to 98 and the strokes cross at 94.
    const int cx = box.left + 4, cy = box.top + 4;
    pDC->FillSolidRect(cx - 2, cy, 5, 1, ink);
    if (!m_bShown) pDC->FillSolidRect(cx, cy - 2, 1, 5, ink);
}
