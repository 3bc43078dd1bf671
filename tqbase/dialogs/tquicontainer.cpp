/*
 * Matches child windows to the controls a container has registered and answers tooltip requests
 * for them. toolTipControlId yields the id that containerToolTip turns into text, and
 * deliverToolTip places a text in the notification. The arrays must hold window objects, because
 * their entries are cast to CWnd without a check.
 */
#include "../internal/tquicontainer.h"

#include <algorithm>

#include "tqbase/ctquibitmapbutton.h"
#include "tqbase/ctquinumericedit.h"

namespace tqbase {

// Goes from the id to a window handle and then searches the array for that handle, so an edit that
// is registered but not a child of this container is not found.
CTqUiNumericEdit* registeredNumericEdit(const CObArray& controls, const CWnd* container,
                                        UINT controlId) {
    if (!container || !container->GetSafeHwnd()) return nullptr;
    const HWND item = ::GetDlgItem(container->GetSafeHwnd(), static_cast<int>(controlId));
    if (!item) return nullptr;
    for (INT_PTR i = 0; i < controls.GetSize(); ++i) {
        auto* control = static_cast<CWnd*>(controls.GetAt(i));
        if (control && control->GetSafeHwnd() == item &&
            control->IsKindOf(RUNTIME_CLASS(CTqUiNumericEdit)))
            return static_cast<CTqUiNumericEdit*>(control);
    }
    return nullptr;
}

CTqUiNumericEdit* registeredNumericEdit(const CObArray& controls, const CWnd* control) {
    if (!control) return nullptr;
    for (INT_PTR i = 0; i < controls.GetSize(); ++i) {
        auto* registered = static_cast<CWnd*>(controls.GetAt(i));
        // The argument is not null here, so equality also rules out empty slots before IsKindOf is
        // called.
        if (registered == control && registered->IsKindOf(RUNTIME_CLASS(CTqUiNumericEdit)))
            return static_cast<CTqUiNumericEdit*>(registered);
    }
    return nullptr;
}

bool isWindowToolRequest(const NMHDR* header) {
    // The code is tested before the cast, because it tells that the header belongs to an
    // NMTTDISPINFOW. An id above 0xFFFF does not fit a 16-bit control id.
    return header && header->code == TTN_NEEDTEXTW && header->idFrom > 0xFFFF &&
           (reinterpret_cast<const NMTTDISPINFOW*>(header)->uFlags & TTF_IDISHWND);
}

UINT toolTipControlId(const NMHDR* header) {
    if (!header) return 0;
    const auto* info = reinterpret_cast<const NMTTDISPINFOW*>(header);
    // With this flag idFrom holds the tool's window handle, which has to be translated into a
    // control id.
    if (info->uFlags & TTF_IDISHWND)
        return static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    return static_cast<UINT>(header->idFrom);
}

CString containerToolTip(const CObArray& controls, const CWnd* container, UINT controlId) {
    if (controlId == 0 || !container || !container->GetSafeHwnd()) return CString();
    const HWND item = ::GetDlgItem(container->GetSafeHwnd(), static_cast<int>(controlId));
    if (!item) return CString();
    if (CTqUiNumericEdit* edit = registeredNumericEdit(controls, container, controlId))
        return edit->GetToolTip();
    // Finds only windows already attached to an object; a plain control gives null and ends with
    // an empty text.
    CWnd* child = CWnd::FromHandlePermanent(item);
    if (child && child->IsKindOf(RUNTIME_CLASS(CTqUiBitmapButton))) {
        CString caption;
        child->GetWindowText(caption);
        return caption;
    }
    return CString();
}

void deliverToolTip(NMHDR* header, const CString& text, std::wstring& keep) {
    if (!header) return;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    constexpr int kField = static_cast<int>(sizeof info->szText / sizeof info->szText[0]);
    // The strict comparison leaves room for the terminating null: the field has 80 characters, so
    // a text of 79 is copied and one of 80 goes through the kept string.
    if (text.GetLength() < kField) {
        std::copy_n(static_cast<const wchar_t*>(text), text.GetLength() + 1, info->szText);
        info->lpszText = info->szText;
        return;
    }
    // Too long for the field: the tooltip reads the container's own copy.
    keep = text.str();
    info->szText[0] = L'\0';
    // The string must outlive this call, and the next long text delivered through it replaces what
    // this pointer shows.
    info->lpszText = keep.data();
}

}  // namespace tqbase
