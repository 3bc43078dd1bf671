#pragma once
// The rich edit control (class "RichEdit20W"): text with a character format
// per character and a paragraph format per paragraph, a default format,
// selection with EN_SELCHANGE, an event mask and a background colour.
// Streams carry 16-bit units (UTF-16LE), so the byte count of a stream is
// twice its count of units. Format 1 is plain text (paragraphs end in
// "\r\n"); format 2 is a rich-text subset: the header, the font table with
// character sets, the colour table, \f \fs \cf \b \i \ul \plain \par \pard
// \li \fi \ri \ql \qr \qc \lang \uc \u and the escapes \\ \{ \} and \'hh
// (code page 1251). Every other group of the form {\* ...} and the known
// non-text destinations are skipped, and every other control word is ignored.
//
// Lines wrap in the platform's one font (afx/cdc.h): a paragraph breaks
// after the last blank before the character that would pass the client
// width less the paragraph's indents (at that character when the line has
// no blank), each character advancing by the font's advance at its format's
// height (twips / 15 pixels) and weight. A control without width does not
// wrap.
#include <vector>

#include "afx/cwnd.h"

inline constexpr DWORD CFM_BOLD = 0x00000001;
inline constexpr DWORD CFM_ITALIC = 0x00000002;
inline constexpr DWORD CFM_UNDERLINE = 0x00000004;
inline constexpr DWORD CFM_STRIKEOUT = 0x00000008;
inline constexpr DWORD CFM_PROTECTED = 0x00000010;
inline constexpr DWORD CFM_LINK = 0x00000020;
inline constexpr DWORD CFM_SIZE = 0x80000000;
inline constexpr DWORD CFM_COLOR = 0x40000000;
inline constexpr DWORD CFM_FACE = 0x20000000;
inline constexpr DWORD CFM_OFFSET = 0x10000000;
inline constexpr DWORD CFM_CHARSET = 0x08000000;
inline constexpr DWORD CFE_BOLD = 0x0001;
inline constexpr DWORD CFE_ITALIC = 0x0002;
inline constexpr DWORD CFE_UNDERLINE = 0x0004;
inline constexpr DWORD CFE_STRIKEOUT = 0x0008;
inline constexpr DWORD CFE_PROTECTED = 0x0010;
inline constexpr DWORD CFE_LINK = 0x0020;
inline constexpr DWORD CFE_AUTOCOLOR = 0x40000000;

inline constexpr DWORD PFM_STARTINDENT = 0x00000001;
inline constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
inline constexpr DWORD PFM_OFFSET = 0x00000004;
inline constexpr DWORD PFM_ALIGNMENT = 0x00000008;
inline constexpr DWORD PFM_TABSTOPS = 0x00000010;
inline constexpr DWORD PFM_NUMBERING = 0x00000020;
inline constexpr DWORD PFM_OFFSETINDENT = 0x80000000;
inline constexpr WORD PFA_LEFT = 1;
inline constexpr WORD PFA_RIGHT = 2;
inline constexpr WORD PFA_CENTER = 3;

inline constexpr WPARAM SCF_DEFAULT = 0x0000;
inline constexpr WPARAM SCF_SELECTION = 0x0001;
inline constexpr WPARAM SCF_ALL = 0x0004;

inline constexpr int SF_TEXT = 0x0001;
inline constexpr int SF_RTF = 0x0002;
inline constexpr int SF_UNICODE = 0x0010;
inline constexpr int SFF_SELECTION = 0x8000;

inline constexpr DWORD ENM_CHANGE = 0x00000001;
inline constexpr DWORD ENM_SELCHANGE = 0x00080000;
inline constexpr UINT EN_SELCHANGE = 0x0702;
inline constexpr WORD SEL_EMPTY = 0x0000;
inline constexpr WORD SEL_TEXT = 0x0001;

inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_LINEINDEX = 0x00BB;
inline constexpr UINT EM_LINELENGTH = 0x00C1;
inline constexpr UINT EM_LINEFROMCHAR = 0x00C9;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_EXGETSEL = WM_USER + 52;
inline constexpr UINT EM_EXLINEFROMCHAR = WM_USER + 54;
inline constexpr UINT EM_EXSETSEL = WM_USER + 55;
inline constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
inline constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
inline constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
inline constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
inline constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
inline constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
inline constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
inline constexpr UINT EM_STREAMIN = WM_USER + 73;
inline constexpr UINT EM_STREAMOUT = WM_USER + 74;

struct CHARFORMATW {
    UINT cbSize = sizeof(CHARFORMATW);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;  // twips
    LONG yOffset = 0;
    COLORREF crTextColor = 0;
    BYTE bCharSet = 0;
    BYTE bPitchAndFamily = 0;
    WCHAR szFaceName[32] = {};
};
using CHARFORMAT = CHARFORMATW;

struct PARAFORMAT {
    UINT cbSize = sizeof(PARAFORMAT);
    DWORD dwMask = 0;
    WORD wNumbering = 0;
    WORD wEffects = 0;
    LONG dxStartIndent = 0;  // twips, the first line from the left edge
    LONG dxRightIndent = 0;
    LONG dxOffset = 0;  // the following lines, from the first line's indent
    WORD wAlignment = PFA_LEFT;
    SHORT cTabCount = 0;
    LONG rgxTabs[32] = {};
};

struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};

struct SELCHANGE {
    NMHDR nmhdr;
    CHARRANGE chrg;
    WORD seltyp;
};

// Answers 0 to go on; *pcb is the count of bytes taken or given (0: the end).
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb);
struct EDITSTREAM {
    DWORD_PTR dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    long StreamIn(int nFormat, EDITSTREAM& es);
    long StreamOut(int nFormat, EDITSTREAM& es);

    void GetSel(CHARRANGE& cr) const;
    void GetSel(long& nStartChar, long& nEndChar) const;
    void SetSel(CHARRANGE& cr);
    void SetSel(long nStartChar, long nEndChar);
    long GetTextLength() const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);

    DWORD GetDefaultCharFormat(CHARFORMATW& cf) const;
    BOOL SetDefaultCharFormat(CHARFORMATW& cf);
    // The mask tells which attributes the whole selection shares.
    DWORD GetSelectionCharFormat(CHARFORMATW& cf) const;
    BOOL SetSelectionCharFormat(CHARFORMATW& cf);
    DWORD GetParaFormat(PARAFORMAT& pf) const;
    BOOL SetParaFormat(PARAFORMAT& pf);

    DWORD GetEventMask() const;
    DWORD SetEventMask(DWORD dwEventMask);
    // Answers the colour it replaced.
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    int LineFromChar(int nIndex) const;
    void EmptyUndoBuffer();
};

namespace afx {
LRESULT richEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The background colour a rich edit paints with (tests).
COLORREF richEditBackground(HWND hWnd);
}  // namespace afx
