/*
 * A two-state cell that draws one of two bitmaps instead of a text. SetImage fills the slots,
 * m_nState picks the slot that OnDrawValue paints, and OnEdit flips the state in place without
 * creating an editor window. While the row is marked as varying, the base class draws its text
 * instead.
 */
#include "tqbase/ctquipropbitmap.h"

#include <algorithm>
#include <string>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "wincore/crt.h"
#include "wincore/files.h"
#include "tqbase/ctquipropmanager.h"

IMPLEMENT_DYNAMIC(CTqUiPropBitmap, CTqUiProp)

CTqUiPropBitmap::CTqUiPropBitmap(const CString& name, const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(L"No Value"), description, data) {
    m_bBitmap = 1;
    m_nButtonKind = 0;
}

CTqUiProp* CTqUiPropBitmap::GetCopy() {
    auto* copy = new CTqUiPropBitmap(m_strName, m_strDescription, m_dwData);
    copy->m_nState = m_nState;
    SetCopy(copy);
    return copy;
}

BOOL CTqUiPropBitmap::SetImage(UINT id, HINSTANCE module, BOOL on) {
    if (!module) module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_BITMAP);
    auto* loaded = static_cast<HBITMAP>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                                   LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS));
    if (!loaded) return FALSE;
    CBitmap& target = on ? m_bmpOn : m_bmpOff;
    // The old bitmap goes only after the new one has loaded, and it must go before Attach, which
    // hands the new handle to the CBitmap to own.
    target.DeleteObject();
    target.Attach(loaded);
    m_hIcon = nullptr;
    m_bVaries = 0;
    return TRUE;
}

BOOL CTqUiPropBitmap::SetImage(const CString& file, BOOL on) {
    CString path = file;
    // A bare file name lies next to the host program.
    if (file.FindOneOf(L"\\/:") < 0) {
        wchar_t program[MAX_PATH] = {};
        const DWORD n = GetModuleFileNameW(nullptr, program, MAX_PATH);
        std::wstring folder(program, n);
        const std::size_t slash = folder.find_last_of(L"\\/");
        // The separator stays in the folder part: "C:\App\host.exe" and "on.bmp" give
        // "C:\App\on.bmp".
        folder = slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
        path = CString(folder.c_str()) + file;
    }
    auto* loaded = static_cast<HBITMAP>(
        LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0,
                   LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS | LR_DEFAULTSIZE));
    if (!loaded) return FALSE;
    CBitmap& target = on ? m_bmpOn : m_bmpOff;
    target.DeleteObject();
    target.Attach(loaded);
    m_bVaries = 0;
    return TRUE;
}

void CTqUiPropBitmap::OnDrawValue(CDC* pDC, CRect rect) {
    if (!m_pOwner || !m_pParent) return;
    if (m_bVaries) {
        CTqUiProp::OnDrawValue(pDC, rect);
        return;
    }
    // The plain cell's fill, frame and selection line, without a text.
    CTqUiProp::OnDrawValue(pDC, CRect(rect.left, rect.top, rect.left, rect.bottom));
    // The base call measured its text against a rectangle without width and so reports it as cut
    // off; clearing the flag keeps GetValueTooltip empty.
    m_bValueTruncated = 0;
    CBitmap& image = m_nState ? m_bmpOn : m_bmpOff;
    if (!image.GetSafeHandle()) return;
    BITMAP size{};
    // Both states use the size of the on image when there is one, so the picture does not move
    // when the state flips.
    if (!m_bmpOn.GetSafeHandle() || !m_bmpOn.GetBitmap(&size)) image.GetBitmap(&size);
    CRect cell = m_rcRow;
    cell.top += 1;
    const int width = std::min<int>(size.bmWidth, cell.Width());
    const int height = std::min<int>(size.bmHeight, cell.Height());
    const int x = std::max<int>(cell.left, cell.CenterPoint().x - width / 2);
    const int y = std::max<int>(cell.top, cell.CenterPoint().y - height / 2 + 1);
    pDC->DrawState(CPoint(x, y), CSize(width, height), static_cast<HBITMAP>(image),
                   DST_BITMAP | DSS_NORMAL);
}

// Any non-zero state selects the on image. Unlike OnEdit, this sends no message to the owner.
void CTqUiPropBitmap::SetState(int state) {
    m_nState = state;
    Invalidate();
}

BOOL CTqUiPropBitmap::OnEdit(POINT*) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return FALSE;
    // The state flips before the message goes out, so a receiver that calls GetState during it
    // reads the new state.
    m_nState = m_nState ? 0 : 1;
    m_rcButton = m_rcRow;
    SendToOwner(TQUI_WM_PROPERTY_CHANGED, this);
    Invalidate();
    return FALSE;
}
