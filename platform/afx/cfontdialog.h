#pragma once
// The font dialog. A script chooses a font by changing the dialog's m_lf (and
// m_cf.rgbColors) and ending the run with IDOK.
#include "afx/ccommondialog.h"
#include "wincore/wingdidefs.h"

inline constexpr DWORD CF_SCREENFONTS = 0x00000001;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr DWORD CF_EFFECTS = 0x00000100;

struct CHOOSEFONTW {
    DWORD lStructSize;
    HWND hwndOwner;
    void* hDC;
    LOGFONTW* lpLogFont;
    INT iPointSize;  // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
};

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(const LOGFONTW* lplfInitial = nullptr,
                         DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS, void* pdcPrinter = nullptr,
                         CWnd* pParentWnd = nullptr);

    CHOOSEFONTW m_cf{};
    LOGFONTW m_lf{};

    void GetCurrentFont(LPLOGFONTW lplf) const;
    CString GetFaceName() const;
    // Tenths of a point at the fixed 96 dots per inch.
    int GetSize() const;
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic ? TRUE : FALSE; }
    BOOL IsUnderline() const { return m_lf.lfUnderline ? TRUE : FALSE; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut ? TRUE : FALSE; }

protected:
    void DescribeRun(afx::ModalRun& run, afx::ShownDialog& shown) override;
    BOOL AcceptRun(const afx::ModalRun& run) override;
};
