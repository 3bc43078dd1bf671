/*
 * A property row with an on/off state and a bitmap for either one. Editing opens no editor: it
 * flips the state and reports the change.
 */
#include "tqbase/ctquipropbitmap.h"

#include "afx/afxresource.h"
#include "tqbase/ctquipropmanager.h"

IMPLEMENT_DYNAMIC(CTqUiPropBitmap, CTqUiProp)

CTqUiPropBitmap::CTqUiPropBitmap(const CString& name, const wchar_t* description, DWORD data)
    : CTqUiProp(name, _variant_t(L"No Value"), description, data) {
    m_bBitmap = 1;
    m_nButtonKind = 0;
}

CTqUiProp* CTqUiPropBitmap::GetCopy() {
    auto* copy = new CTqUiPropBitmap(m_strName, m_strDescription, m_dwData);
    // The constructor takes no state, so it is carried over separately.
    copy->m_nState = m_nState;
    SetCopy(copy);
    return copy;
}

BOOL CTqUiPropBitmap::SetImage(UINT id, HINSTANCE module, BOOL on) {
    CAfxResourceScope resources(module ? module : AfxGetResourceHandle());
    CBitmap& target = on ? m_bmpOn : m_bmpOff;
    CBitmap loaded;
    // Loading into a local first keeps the old picture when the resource is not found.
    if (!loaded.LoadBitmap(id)) return FALSE;
    target.DeleteObject();
    // Detach hands the handle over, so the local's destructor doesn't delete it.
    target.Attach(static_cast<HBITMAP>(loaded.Detach()));
    m_hIcon = nullptr;
    m_bVaries = 0;
    return TRUE;
}

void CTqUiPropBitmap::SetState(int state) {
    m_nState = state;
    Invalidate();
}

BOOL CTqUiPropBitmap::OnEdit(POINT*) {
    CTqUiPropManager* grid = m_pOwner;
    if (!grid) return FALSE;
    m_nState = m_nState ? 0 : 1;
    m_rcButton = m_rcRow;
    // The state is already flipped, so the receiver reads the new value.
    SendToOwner(TQUI_WM_PROPERTY_CHANGED, this);
    Invalidate();
    return FALSE;
}
