#pragma once
// A rich edit control in which dialogs edit the contents of a host multiline
// text with its character formats: it reads an MText entity, shows its
// contents as formatted rich text and gives the edited text back as MText
// contents. It also takes and gives plain text, the default and the
// selection format, the paragraph alignment, and fields: stretches between
// "<[" and "]>" that are selected whole and reported to the parent window
// with message 0x046E.
#include <string>
#include <vector>

#include "afx/afxmsgmap.h"
#include "afx/clist.h"
#include "afx/cricheditctrl.h"
#include "tqbase/ctquilockricheditevents.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbobjectid.h"

// The message with which the editor tells its parent that the selection lies
// in a field: WPARAM the control's identifier, LPARAM a CString* with the
// field's text, valid during the call only.
inline constexpr UINT kTqUiRichEditFieldMessage = WM_USER + 110;

// x with at most n decimals and neither trailing zeros nor a trailing point
// (1.5 with n = 4 gives "1.5", 2.0 gives "2"); with n = 0 the integer keeps
// its zeros (10 gives "10").
CString tquiDblToStrPrecision(double x, int n);

class CTqUiRichEditCtrl : public CRichEditCtrl {
    DECLARE_DYNAMIC(CTqUiRichEditCtrl)
public:
    enum TextJustification { kLeft = PFA_LEFT, kRight = PFA_RIGHT, kCenter = PFA_CENTER };

    // The format of the default text or of the selection. bold, italic and
    // underline: 0 off, 1 on, 2 mixed.
    struct TextFormat {
        CString fontName;
        double height = 0.0;  // MText drawing units
        ZcCmColor color;
        int bold = 0;
        int italic = 0;
        int underline = 0;
    };

    // What a rich-text character format cannot hold, one per character while
    // converting.
    struct MYDEF {
        ZcCmColor color;
        BYTE defColor = 0;
        BYTE defFormat = 0;
        BYTE paraStart = 0;
        double offsetIndent = 0.0;  // MText units
        double startIndent = 0.0;
    };

    CTqUiRichEditCtrl();
    ~CTqUiRichEditCtrl() override;

    // Creates the control on the drawing area's background colour (black
    // when the host has no colour settings).
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) override;
    // The text style's font as the default font at `height` twips; the colour
    // argument is not used.
    void Init(ZcDbObjectId textStyle, ZcCmColor colour, long height);
    void SetDefTextHeight(long height, bool unused);
    // 0 when the MText cannot be opened; the control keeps its text then.
    int ReadMText(ZcDbObjectId mtextId);
    CString GetContents();
    void SetContents(const CString& contents);

    // Plain text: shown with every brace and backslash as it is.
    void SetText(const CString& text);
    CString GetText();

    TextFormat GetDefaultFormat();
    TextFormat GetSelectionFormat();
    void SetSelectionFormat(const TextFormat& format);
    void SetDefaultFormat(const TextFormat& format);
    TextJustification GetTextJustification() const { return m_justification; }
    void SetTextJustification(TextJustification justification, bool apply);

    // Host colours and the control's RGB colours.
    COLORREF AcadToRGB(const ZcCmColor& color) const;
    COLORREF MakeRGB(const ZcCmColor& color);
    ZcCmColor ReadAcadClr(DWORD rgb) const;
    ZcCmColor RGBToAcad(DWORD rgb);
    COLORREF byLayerMarker() const { return m_byLayerMarker; }
    COLORREF byBlockMarker() const { return m_byBlockMarker; }

    // Streams text into the control as rich text, escaped and framed.
    void TextToRich(CString text);

    // MText contents into the control (1) or an internal error (0, text 1034
    // on the command line).
    int AnalizeContext(CString contents);
    void FindAndRead(const CString& contents, int letter, wchar_t code, int& next);
    // The control's text as MText contents; empty after an internal error
    // (text 1033 on the command line).
    CString MakeMContents();
    void MakeChars(CList<MYDEF>& list, MYDEF& before);
    CString GetDifference(const CHARFORMATW& previous, const MYDEF& previousDef,
                          const CHARFORMATW& next, const MYDEF& nextDef);

    // Sets the editor's current character state (used while reading MText).
    void SetCharFormat(CHARFORMATW& cf);
    void ResetCharFormat(const CHARFORMATW& cf);

protected:
    // The control streamed out in `format`, left in the collected text.
    void GetRichText(DWORD format);
    void ReadTextStyle();
    void GetLayerColors();
    bool IsBetween(int position, int& start, int& end);
    void OnEnSelchange(NMHDR* pNMHDR, LRESULT* pResult);
    // Called by AnalizeContext when the runs of the contents are read, before
    // they are checked and given to the characters; a derived editor may look
    // at them here.
    virtual void RunsRead() {}

    static DWORD EditLoad(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done);
    static DWORD MyFunctOut(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done);

    // The runs of the contents being read: where each starts in the text, its
    // character format and its MText state.
    std::vector<int> m_runStarts;
    std::vector<CHARFORMATW> m_runFormats;
    std::vector<MYDEF> m_runDefs;

    DECLARE_MESSAGE_MAP()

private:
    void printError(UINT id);
    static bool sameDefaultFormat(const CHARFORMATW& a, const CHARFORMATW& b);
    static bool cfeql(const CHARFORMATW& a, const CHARFORMATW& b);
    static bool txteql(const CHARFORMATW& a, const CHARFORMATW& b);
    static bool cpeql(const MYDEF& a, const MYDEF& b);
    long toTwips(double value) const;
    CHARFORMATW formatFor(const TextFormat& format, DWORD mask);
    void selectChar(int index);

    friend class CTqUiLockRichEditEvents;

    CString m_collected;
    std::string m_streamBytes;
    bool m_streamed = false;
    long m_defTextHeight = 300;
    CHARFORMATW m_curFormat;
    ZcDbObjectId m_textStyle;
    ZcDbObjectId m_mtext;
    TextJustification m_justification = kLeft;
    double m_heightScale = 1.0 / 120.0;
    ZcCmColor m_defColor;
    CHARFORMATW m_defFormat;
    double m_textHeight = 2.5;
    double m_leftIndent = 0.0;
    double m_firstIndent = 0.0;
    long m_firstIndentTw = 0;
    long m_leftIndentTw = 0;
    CList<long> m_paraFirstIndents;
    CList<long> m_paraLeftIndents;
    BYTE m_bold = 0;
    BYTE m_italic = 0;
    BYTE m_underline = 0;
    MYDEF m_curDef;
    COLORREF m_byLayerMarker = 0xFEFEFE;
    COLORREF m_byBlockMarker = 0xFEFEFF;
    CString m_fieldOpen = L"<[";
    CString m_fieldClose = L"]>";
};
