#pragma once
// Painting without a screen. A device context records every operation with
// the pen, brush, font, colours, background mode and clip it was drawn with,
// so that tests assert on what a window painted and a replayer can show it.
// A memory context with a bitmap selected also writes the bitmap's pixels, so
// that code reading pixels back (votes, grey levels, pick bitmaps) sees them.
// Text is measured with the platform's one font at 96 dots per inch
// (afx::textWidth), as the pictures draw it.
#include <memory>
#include <string>
#include <vector>

#include "afx/cobject.h"
#include "afx/crect.h"
#include "afx/afxwinresource.h"
#include "afx/wingdi.h"
#include "afx/winredraw.h"
#include "wincore/cstring.h"
#include "wincore/sysmetrics.h"
#include "wincore/wingdidefs.h"

class CWnd;
class CDC;

namespace afx {

struct DcPen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};
struct DcBrush {
    UINT style = BS_SOLID;
    COLORREF color = 0xFFFFFF;
    int hatch = 0;
};

// What every operation is drawn with. Coordinates of the clip are those of
// the device (the origin applied).
struct DcState {
    DcPen pen;
    DcBrush brush;
    LOGFONTW font{};
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    bool clipped = false;
    std::vector<RECT> clip;  // union of rectangles when clipped; empty: nothing shows
    POINT origin{0, 0};      // the viewport origin
    POINT current{0, 0};     // the pen position, logical
};

enum class DcOpKind {
    kFillRect,
    kFillSolidRect,
    kDraw3dRect,
    kDrawEdge,
    kDrawFrameControl,
    kDrawFocusRect,
    kRectangle,
    kEllipse,
    kLine,
    kPolyline,
    kPolygon,
    kText,
    kIcon,
    kDrawState,
    kGradientFill,
    kSetPixel,
    kBitBlt,
    kSaveDC,
    kRestoreDC,
};

// One recorded operation, in device coordinates.
struct DcOp {
    DcOpKind kind = DcOpKind::kFillRect;
    RECT rect{0, 0, 0, 0};
    std::vector<POINT> points;
    std::wstring text;  // the text as shown (after an ellipsis cut)
    UINT flags = 0;     // DT_, BF_ or DFCS_/DSS_ flags
    UINT type = 0;      // edge (DrawEdge), DFC_ kind, gradient mode
    COLORREF color = 0;
    COLORREF color2 = 0;
    HICON icon = nullptr;
    std::shared_ptr<const Picture> picture;  // bitmaps and icons as they were drawn
    DcState state;
};

using DcLog = std::vector<DcOp>;

// The simple shapes an operation comes to: what both the pixels of a memory
// bitmap and a replayer draw.
struct DcPrim {
    enum Kind { kFill, kLine, kPolygon, kEllipse, kText, kPicture } kind = kFill;
    RECT rect{0, 0, 0, 0};      // fills, ellipses, pictures; text: its box
    std::vector<POINT> points;  // lines (both ends drawn), polygons; text: the origin
    COLORREF color = 0;         // fill or text colour
    bool filled = true;         // polygons and ellipses: the brush is not null
    DcPen pen;                  // lines and outlines
    std::wstring text;
    LOGFONTW font{};
    // Pixels whose top byte is 0xFF are transparent.
    std::shared_ptr<const Picture> picture;
};
std::vector<DcPrim> primitives(const DcOp& op);

// Text is measured and drawn with the platform's one font
// (wincore/textfont.h): a font's cell height (13 for the default font,
// |lfHeight| otherwise) holds the font's ascent and descent, which sets its em
// in pixels; bold fonts (weight 600 and more) use the bold face. textAdvance
// is the average character width the dialog base units are made of.
int textHeight(const LOGFONTW& font);
int textAdvance(const LOGFONTW& font);
double textEm(const LOGFONTW& font);
bool textBold(const LOGFONTW& font);
// Pixels from a line's top to its base line.
int textBaseline(const LOGFONTW& font);
// The width in pixels of one line (tabs stop every eight spaces), rounded up.
int textWidth(const LOGFONTW& font, const std::wstring& line);
// The default GUI font ("MS Shell Dlg", 8 points at 96 dots per inch).
LOGFONTW defaultFont();

// The log a window's last paint left (the newest paint replaces it; client
// DCs append to it); empty for a window that never painted.
DcLog windowPaintLog(HWND hWnd);
void clearPaintLogs();
// Paints a window and its visible children into one context: each child's
// WM_NCPAINT draws its frame with the origin at its window's corner, then each
// window's WM_ERASEBKGND and WM_PAINT draw with the origin at its client
// area's place relative to `root` and the clip set to that area.
void paintWindowTree(HWND root, CDC& dc);

// Windows waiting to be painted (InvalidateRect) and the painting of them:
// a window paints when UpdateWindow or RedrawWindow asks, or when a test
// paints every waiting window; nothing paints on its own.
bool isInvalid(HWND hWnd);
void paintInvalidWindows();

}  // namespace afx

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL UpdateWindow(HWND hWnd);
// A context on the window's client area, drawing into its paint log until
// ReleaseDC; null for a stale window.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();
    HGDIOBJ Detach();
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
    static CPen* FromHandle(HPEN hPen);
    afx::DcPen pen() const;
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateSysColorBrush(int nIndex);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
    static CBrush* FromHandle(HBRUSH hBrush);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;
    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont);
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
    static CFont* FromHandle(HFONT hFont);
    int GetLogFont(LOGFONTW* pLogFont) const;
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL Attach(HBITMAP hBitmap);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
    static CBitmap* FromHandle(HBITMAP hBitmap);
    int GetBitmap(BITMAP* pBitMap) const;
    CSize GetBitmapDimension() const;
    // The pixels as 32-bit words, rows from the top; the bytes copied.
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() = default;
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    // RGN_AND, RGN_OR, RGN_DIFF or RGN_COPY of two regions of rectangles.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    BOOL PtInRegion(POINT point) const;
    int GetRgnBox(LPRECT lpRect) const;
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }  // NOLINT
    std::vector<RECT> rects() const;
};

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    // A context that records into a log of its own.
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }  // NOLINT
    static CDC* FromHandle(HDC hDC);

    // A memory context: records like any other and writes the pixels of the
    // bitmap selected into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Objects: each answers the one it replaced (null when none was selected).
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    // NULL_BRUSH, NULL_PEN, WHITE_BRUSH, BLACK_PEN, DEFAULT_GUI_FONT ...
    CGdiObject* SelectStockObject(int nIndex);
    int SelectClipRgn(CRgn* pRgn);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    int GetClipBox(LPRECT lpRect) const;

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const;

    int SaveDC();
    // nSavedDC > 0 names a SaveDC answer; -1 the latest. FALSE when none.
    BOOL RestoreDC(int nSavedDC);

    // Fills and frames.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Ellipse(LPCRECT lpRect);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);

    // Lines with the selected pen.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point);
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point);
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);

    // Text. A line wider than the rectangle is cut with "..." when the
    // format asks: DT_END_ELLIPSIS at its end, DT_WORD_ELLIPSIS after its
    // last whole word that fits, DT_PATH_ELLIPSIS inside, keeping the end of
    // the name after the last backslash or slash.
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    BOOL TextOut(int x, int y, const CString& str);
    CSize GetTextExtent(const CString& str) const;
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    int GetDeviceCaps(int nIndex) const;

    // Pictures.
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT istepIfAniCur = 0,
                    HBRUSH hbrFlickerFreeDraw = nullptr, UINT diFlags = DI_NORMAL);
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr);
    BOOL DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE,
                   int nTextLen = 0, HBRUSH hBrush = nullptr);
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                      DWORD dwMode);

    // Pixels: a memory context answers the bitmap's; any other answers
    // CLR_INVALID from GetPixel.
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);

    // The record so far, and the state operations are drawn with now.
    const afx::DcLog& log() const { return *m_log; }
    void clearLog() { m_log->clear(); }
    const afx::DcState& state() const { return m_state; }
    // Draws into another context's log (paints of child windows).
    void shareLog(const CDC& other);
    HBITMAP selectedBitmap() const { return m_bitmap; }
    // Sets the clip in device coordinates (painting window trees).
    void setDeviceClip(bool clipped, std::vector<RECT> clip);

private:
    afx::DcOp& record(afx::DcOpKind kind);
    RECT toDevice(const RECT& r) const;
    POINT toDevice(POINT p) const;
    // Memory contexts: writes a pixel inside the bitmap and the clip.
    void plot(int dx, int dy, COLORREF color);
    void fillDevice(const RECT& r, COLORREF color);
    void lineDevice(POINT a, POINT b, const afx::DcPen& pen);
    void setClip(std::vector<RECT> rects);
    bool inClip(int dx, int dy) const;

    std::shared_ptr<afx::DcLog> m_log;
    afx::DcState m_state;
    std::vector<afx::DcState> m_saved;
    HBITMAP m_bitmap = nullptr;
    bool m_memory = false;
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    CBitmap* m_bitmapObject = nullptr;

protected:
    HWND m_hWndPaint = nullptr;
};

// The painting context of a window: inside WM_PAINT of a window that
// afx::paintWindowTree paints, it draws into that tree's log; otherwise its
// log becomes the window's paint log when it ends.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    explicit CPaintDC(HWND hWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

private:
    bool m_inTree = false;
    bool m_registered = false;
};

// A context on a window's client area; what it draws is added to the
// window's paint log.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
};

// A context on the whole window, its frame and caption included, with the
// origin at the window's top-left corner; what it draws is added to the
// window's frame log, which the default frame painting starts afresh. Inside
// WM_NCPAINT of a window that afx::paintWindowTree paints, it draws into the
// tree's log instead.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    explicit CWindowDC(HWND hWnd);
    ~CWindowDC() override;

private:
    bool m_inTree = false;
};

namespace afx {
// What the window's frame and caption last showed; empty when never painted.
DcLog windowFrameLog(HWND hWnd);
// The frame and caption as the window system draws them (WM_NCPAINT's
// default): a face-coloured frame and a caption bar, active or not, with
// the window's text; a control's thin border is a line of COLOR_WINDOWFRAME
// (WS_BORDER) and a sunken edge inside it (WS_EX_CLIENTEDGE).
void paintDefaultFrame(HWND hWnd);
}  // namespace afx

inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
