/*
 * Keeps the chosen font in m_lf, to which m_cf.lpLogFont points, so changes through either reach
 * the getters. The face name and point size are brought into order when the run is accepted.
 */
#include "afx/cfontdialog.h"

#include <cstdlib>

#include "wincore/sysmetrics.h"

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(const LOGFONTW* lplfInitial, DWORD dwFlags, void*, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
    if (lplfInitial) m_lf = *lplfInitial;
    // A face name that lost its terminator is cut to the field.
    m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
    m_cf.lStructSize = sizeof(CHOOSEFONTW);
    m_cf.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags | (lplfInitial ? CF_INITTOLOGFONTSTRUCT : 0);
}

void CFontDialog::DescribeRun(afx::ModalRun& run, afx::ShownDialog& shown) {
    shown.text = run.text = GetFaceName().str();
    shown.style = run.style = m_cf.Flags;
}

BOOL CFontDialog::AcceptRun(const afx::ModalRun&) {
    m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
    // Computed here because the height may have changed during the run.
    m_cf.iPointSize = GetSize();
    return TRUE;
}

void CFontDialog::GetCurrentFont(LPLOGFONTW lplf) const {
    if (lplf) *lplf = m_lf;
}

CString CFontDialog::GetFaceName() const {
    std::size_t n = 0;
    while (n < LF_FACESIZE && m_lf.lfFaceName[n]) ++n;
    return CString(std::wstring(m_lf.lfFaceName, n));
}

int CFontDialog::GetSize() const {
    // Height in pixels to tenths of a point: 72 points per inch.
    const long long tenths = std::llabs(static_cast<long long>(m_lf.lfHeight)) * 720;
    // Adding half the divisor rounds to the nearest tenth: height -13 gives 9360, and (9360 + 48)
    // / 96 is 98, or 9.8 points.
    return static_cast<int>((tenths + USER_DEFAULT_SCREEN_DPI / 2) / USER_DEFAULT_SCREEN_DPI);
}
