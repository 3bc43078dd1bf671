/*
 * Converts an attached menu to owner drawing and paints its items. ChangeToOwnerDraw makes one
 * record per menu position, stores it in m_items and passes its address to Windows as item data,
 * which MeasureItem and DrawItem cast back, so the records have to live as long as the menu is in
 * use. Popups are converted recursively by child objects in m_subMenus. Checking and lookups by
 * command id start at this level and go down through those children.
 */
#include "tqbase/ctquibitmapmenu.h"

#include "afx/afxwinresource.h"
#include "afx/cdc.h"
#include "afx/wingdi.h"
#include "../internal/tqbasemodule.h"
#include "wincore/crt.h"
#include "wincore/sysmetrics.h"

namespace {

// A bitmap named by its number ("#5005" or "5005") is a resource id; other
// names are looked up as they stand.
HBITMAP loadNamedBitmap(const CString& name) {
    CString digits = name;
    // "#5005" becomes "5005" and loads by number. "#open" gives 0 from _wtoi, so it is looked up
    // by its full name, "#" included.
    digits.TrimLeft(L'#');
    const int id = _wtoi(digits);
    if (id > 0) return ::LoadBitmapW(nullptr, MAKEINTRESOURCEW(id));
    return ::LoadBitmapW(nullptr, name);
}

}  // namespace

CTqUiBitmapMenu::CTqUiBitmapMenu()
    : m_clrBack(GetSysColor(COLOR_MENU)),
      m_clrText(GetSysColor(COLOR_MENUTEXT)),
      m_clrHighlight(GetSysColor(COLOR_HIGHLIGHT)),
      m_clrHighlightText(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_clrBand(RGB(229, 228, 232)),
      m_clrGrayText(GetSysColor(COLOR_GRAYTEXT)),
      m_clrSeparator(RGB(182, 186, 189)),
      m_clrMask(RGB(255, 255, 255)) {
    m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
}

CTqUiBitmapMenu::~CTqUiBitmapMenu() {
    Reset();
    m_imageList.DeleteImageList();
}

// Child objects run their own Reset from their destructors, so their popups go before the menu
// that contains them.
void CTqUiBitmapMenu::Reset() {
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) delete m_items[i];
    m_items.RemoveAll();
    for (INT_PTR i = 0; i < m_subMenus.GetSize(); ++i) delete m_subMenus[i];
    m_subMenus.RemoveAll();
    if (m_hMenu) DestroyMenu();
}

// Separators and popups get a record too, which keeps m_items[pos] in step with menu position pos;
// FindItem relies on this. Records are appended, so converting the same menu again without Reset
// would break the match.
void CTqUiBitmapMenu::ChangeToOwnerDraw(int keepPopups) {
    const int count = static_cast<int>(GetMenuItemCount());
    for (int pos = 0; pos < count; ++pos) {
        wchar_t buffer[512] = {};
        GetMenuString(static_cast<UINT>(pos), buffer, 512, MF_BYPOSITION);
        CString text = buffer;
        auto* record = new BitmapMenuItem;
        // "#5005|Open" gives the image name "#5005" and the caption "Open". Without a bar the
        // whole text is the caption and m_nImage stays -1.
        const int bar = text.Find(L'|');
        if (bar >= 0) {
            record->m_strImageName = text.Left(bar);
            text = text.Mid(bar + 1);
            // An unloadable bitmap leaves the item without an image (and
            // without an image name) rather than showing the picture of the
            // item added last.
            if (const HBITMAP bitmap = loadNamedBitmap(record->m_strImageName)) {
                CBitmap image;
                image.Attach(bitmap);
                // The image list copies the picture, so the bitmap can be deleted straight after.
                // Pixels in the mask colour become transparent.
                record->m_nImage = m_imageList.Add(&image, m_clrMask);
                image.DeleteObject();
            } else {
                record->m_strImageName.Empty();
            }
        }
        record->m_strText = text;
        m_items.Add(record);
        const UINT state = GetMenuState(static_cast<UINT>(pos), MF_BYPOSITION);
        const HMENU popup = ::GetSubMenu(m_hMenu, pos);
        if (popup) {
            // When popup entries are kept, the entry itself is not modified, but its record is
            // still stored and the contents of the popup are still converted.
            if (!keepPopups)
                ModifyMenu(
                    static_cast<UINT>(pos),
                    MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW | (state & (MF_GRAYED | MF_DISABLED)),
                    reinterpret_cast<UINT_PTR>(popup), reinterpret_cast<LPCTSTR>(record));
            auto* sub = new CTqUiBitmapMenu;
            // The mask colour has to be set before the conversion below, because images are masked
            // as they are loaded.
            sub->m_clrMask = m_clrMask;
            m_subMenus.Add(sub);
            sub->Attach(popup);
            sub->ChangeToOwnerDraw(0);
        } else {
            // The old state bits are passed again, since ModifyMenu replaces them; otherwise grey,
            // checked and separator items would lose their state.
            ModifyMenu(static_cast<UINT>(pos), MF_BYPOSITION | (state & 0xFFFF) | MF_OWNERDRAW,
                       GetMenuItemID(pos), reinterpret_cast<LPCTSTR>(record));
        }
    }
}

void CTqUiBitmapMenu::MeasureItem(LPMEASUREITEMSTRUCT mis) {
    const auto* record = reinterpret_cast<const BitmapMenuItem*>(mis->itemData);
    CDC dc;
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    const int length = record ? record->m_strText.GetLength() : 0;
    mis->itemWidth = static_cast<UINT>(length * metrics.tmAveCharWidth + kWidthExtra);
    // An empty caption counts as a separator, here and in DrawItem.
    mis->itemHeight = length ? kItemHeight : kSeparatorHeight;
}

void CTqUiBitmapMenu::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc) return;
    const auto* record = reinterpret_cast<const BitmapMenuItem*>(dis->itemData);
    const CRect r(dis->rcItem);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const COLORREF back = selected ? m_clrHighlight : m_clrBack;
    COLORREF text = selected ? m_clrHighlightText : m_clrText;
    // Grey is applied last, so a disabled item stays grey even while selected.
    if (dis->itemState & ODS_GRAYED) text = m_clrGrayText;
    dc->FillSolidRect(&r, back);
    const COLORREF oldText = dc->SetTextColor(text);
    const COLORREF oldBack = dc->SetBkColor(back);
    dc->FillSolidRect(r.left, r.top, kBandWidth, r.Height(), m_clrBand);
    if (record && !record->m_strText.IsEmpty()) {
        if (record->m_nImage != -1)
            m_imageList.Draw(dc, record->m_nImage, CPoint(r.left + 2, r.top + 2), ILD_TRANSPARENT);
        if (dis->itemState & ODS_CHECKED) {
            if (const HICON check =
                    ::LoadIconW(tqbase::moduleHandle(), MAKEINTRESOURCEW(kCheckIcon))) {
                // The check icon is only borrowed by the image list. It is added at the end and
                // removed after drawing, so the image indexes held by the records do not shift.
                const int index = m_imageList.Add(check);
                if (index >= 0) {
                    m_imageList.Draw(dc, index, CPoint(r.left + kBandWidth + 1, r.top + 2),
                                     ILD_TRANSPARENT);
                    m_imageList.Remove(index);
                }
            }
        }
        CRect textRect(r.left + kTextLeft, r.top, r.right, r.bottom);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        dc->DrawText(record->m_strText, &textRect,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        dc->SetBkMode(oldMode);
    } else {
        CPen pen(PS_SOLID, 1, m_clrSeparator);
        CPen* oldPen = dc->SelectObject(&pen);
        const int y = (r.top + r.bottom) / 2;
        dc->MoveTo(r.left + kBandWidth + 1, y);
        dc->LineTo(r.right, y);
        dc->SelectObject(oldPen);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void CTqUiBitmapMenu::ClearCheck() {
    const int count = static_cast<int>(GetMenuItemCount());
    for (int pos = 0; pos < count; ++pos) {
        const UINT id = GetMenuItemID(pos);
        // GetMenuItemID returns 0 for separators and -1 for popups; neither is a command that can
        // be unchecked.
        if (id != 0 && id != static_cast<UINT>(-1)) CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
    }
    for (INT_PTR i = 0; i < m_subMenus.GetSize(); ++i) m_subMenus[i]->ClearCheck();
}

// Clearing the whole tree first makes the checks act as a single choice: after the call at most
// this id is checked.
void CTqUiBitmapMenu::CheckItem(int id) {
    ClearCheck();
    CheckMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | MF_CHECKED);
}

// Searches this level only. The second bound covers entries added to the menu after conversion,
// which have no record.
const BitmapMenuItem* CTqUiBitmapMenu::FindItem(int id) const {
    const int count = static_cast<int>(GetMenuItemCount());
    for (int pos = 0; pos < count && pos < m_items.GetSize(); ++pos) {
        if (::GetSubMenu(m_hMenu, pos)) continue;
        if (GetMenuItemID(pos) == static_cast<UINT>(id)) return m_items[pos];
    }
    return nullptr;
}

// A match at this level ends the search, even with an empty text. From a submenu an empty text
// means not found, and the next submenu is tried.
CString CTqUiBitmapMenu::GetMenuItemString(int id) const {
    if (const BitmapMenuItem* item = FindItem(id)) return item->m_strText;
    for (INT_PTR i = 0; i < m_subMenus.GetSize(); ++i) {
        CString text = m_subMenus[i]->GetMenuItemString(id);
        if (!text.IsEmpty()) return text;
    }
    return CString();
}

// Searches like GetMenuItemString, so an item without an image and an unknown id both give an
// empty string.
CString CTqUiBitmapMenu::GetMenuItemImage(int id) const {
    if (const BitmapMenuItem* item = FindItem(id)) return item->m_strImageName;
    for (INT_PTR i = 0; i < m_subMenus.GetSize(); ++i) {
        CString name = m_subMenus[i]->GetMenuItemImage(id);
        if (!name.IsEmpty()) return name;
    }
    return CString();
}
