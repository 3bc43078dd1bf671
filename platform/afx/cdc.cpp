// The GDI objects (pens, brushes, fonts, bitmaps, regions) and the state of a
// device context: selection, clipping, colours, origin, saving and the
// writing of pixels. Drawing is in cdcdraw.cpp, text in cdctext.cpp, bitmaps
// and icons in cdcbitmap.cpp, window contexts and painting in cdcwindow.cpp.
#include "afx/cdc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "internal/cdcgdi.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

using afx::gdi::brushOf;
using afx::gdi::empty;
using afx::gdi::GdiData;
using afx::gdi::GdiKind;
using afx::gdi::GdiTable;
using afx::gdi::intersect;
using afx::gdi::kEverywhere;
using afx::gdi::table;
using afx::gdi::toPixel;

namespace {

// Handles are numbers from a counter, not addresses. The counter only moves forward here, so a
// deleted handle does not come to name a later object.
HGDIOBJ newObject(const GdiData& data) {
    GdiTable& t = table();
    const UINT_PTR h = t.next;
    t.next += 8;
    t.objects.emplace(h, data);
    return reinterpret_cast<HGDIOBJ>(h);
}

// Finds only objects made by newObject. Stock objects and bitmaps are not in this table and give
// nullptr, so callers try those separately.
GdiData* findObject(HGDIOBJ h) {
    auto& objects = table().objects;
    const auto it = objects.find(reinterpret_cast<UINT_PTR>(h));
    return it == objects.end() ? nullptr : &it->second;
}

int stockIndex(HGDIOBJ h) {
    // A null handle would otherwise match any index for which GetStockObject has no object.
    if (!h) return -1;
    for (int i = 0; i < 20; ++i)
        if (GetStockObject(i) == h) return i;
    return -1;
}

// Looks in the object table first and among the stock pens second. When it answers false, out is
// left as the caller had it.
bool penOf(HGDIOBJ h, afx::DcPen& out) {
    if (const GdiData* d = findObject(h); d && d->kind == GdiKind::kPen) {
        out = d->pen;
        return true;
    }
    switch (stockIndex(h)) {
        case WHITE_PEN:
            out = {PS_SOLID, 1, RGB(255, 255, 255)};
            return true;
        case BLACK_PEN:
            out = {PS_SOLID, 1, RGB(0, 0, 0)};
            return true;
        case NULL_PEN:
            out = {PS_NULL, 1, 0};
            return true;
        default:
            return false;
    }
}

bool fontOf(HGDIOBJ h, LOGFONTW& out) {
    if (const GdiData* d = findObject(h); d && d->kind == GdiKind::kFont) {
        out = d->font;
        return true;
    }
    const int i = stockIndex(h);
    // Both of these stock fonts resolve to the same default font; other stock handles are not
    // taken as fonts.
    if (i == DEFAULT_GUI_FONT || i == SYSTEM_FONT) {
        out = afx::defaultFont();
        return true;
    }
    return false;
}

// a minus b as up to four rectangles.
void subtract(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    const RECT i = intersect(a, b);
    if (empty(i)) {
        out.push_back(a);
        return;
    }
    // The strips above and below take the full width and the side pieces only the height of the
    // overlap, so no two pieces overlap. Taking {2,2,8,8} from {0,0,10,10} gives {0,0,10,2},
    // {0,8,10,10}, {0,2,2,8} and {8,2,10,8}.
    if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
}

// The number of stored rectangles decides, not the shape they form: two rectangles side by side
// count as COMPLEXREGION. Empty rectangles must therefore be kept out of the list.
int regionType(const std::vector<RECT>& rects) {
    if (rects.empty()) return NULLREGION;
    return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT boundingBox(const std::vector<RECT>& rects) {
    if (rects.empty()) return {0, 0, 0, 0};
    RECT box = rects.front();
    for (const RECT& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

}  // namespace

namespace afx::gdi {

GdiTable& table() {
    // Never deleted, so that GDI objects with static storage can still reach the table from their
    // destructors at program exit.
    static GdiTable* t = new GdiTable;
    return *t;
}

bool brushOf(HGDIOBJ h, afx::DcBrush& out) {
    if (const GdiData* d = findObject(h); d && d->kind == GdiKind::kBrush) {
        out = d->brush;
        return true;
    }
    int index = 0;
    // A system colour brush has no colour of its own; it takes the system colour in force at the
    // time of this call.
    if (wc::sysColorOfBrush(static_cast<HBRUSH>(h), index)) {
        out = {BS_SOLID, GetSysColor(index), 0};
        return true;
    }
    switch (stockIndex(h)) {
        case WHITE_BRUSH:
            out = {BS_SOLID, RGB(255, 255, 255), 0};
            return true;
        case LTGRAY_BRUSH:
            out = {BS_SOLID, RGB(192, 192, 192), 0};
            return true;
        case GRAY_BRUSH:
            out = {BS_SOLID, RGB(128, 128, 128), 0};
            return true;
        case DKGRAY_BRUSH:
            out = {BS_SOLID, RGB(64, 64, 64), 0};
            return true;
        case BLACK_BRUSH:
            out = {BS_SOLID, RGB(0, 0, 0), 0};
            return true;
        case NULL_BRUSH:
            out = {BS_NULL, 0, 0};
            return true;
        default:
            return false;
    }
}

}  // namespace afx::gdi

// --- GDI objects -------------------------------------------------------------

CGdiObject::~CGdiObject() {
    DeleteObject();
}

// Returns FALSE without a handle, so a second call does no harm. The permanent entry goes first,
// so that a lookup by handle cannot reach an object that no longer owns it. Handles missing from
// the object table, such as bitmaps, are passed on to the system call.
BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    GdiTable& t = table();
    t.permanent.erase(m_hObject);
    const BOOL ok =
        t.objects.erase(reinterpret_cast<UINT_PTR>(m_hObject)) ? TRUE : ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return ok;
}

// The handle stays valid and its data stays in the table; whoever receives it must now see to its
// deletion.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h) table().permanent.erase(h);
    m_hObject = nullptr;
    return h;
}

namespace {

// Keeps a class object for a handle: the object that created it, else a
// wrapper kept for the rest of the run (it never deletes the handle).
template <class T>
T* wrapperFor(HGDIOBJ h) {
    if (!h) return nullptr;
    GdiTable& t = table();
    // The owning object wins over a wrapper. If it is of another class than T, the cast gives
    // nullptr and no wrapper is made.
    if (const auto it = t.permanent.find(h); it != t.permanent.end())
        return dynamic_cast<T*>(it->second);
    auto& slot = t.temporary[h];
    // One slot serves each handle, so asking for it as a different class replaces the wrapper and
    // destroys the earlier one.
    if (!slot || !dynamic_cast<T*>(slot.get())) {
        // A wrapper must not delete the shared handle when it goes.
        struct Wrapper : T {
            // Runs before the CGdiObject destructor, whose DeleteObject then finds no handle and
            // returns.
            ~Wrapper() override { this->m_hObject = nullptr; }
        };
        auto w = std::make_unique<Wrapper>();
        w->m_hObject = h;
        slot = std::move(w);
    }
    return static_cast<T*>(slot.get());
}

// Releases what the object held before and makes it the owner of h. Callers check their arguments
// and obtain the new handle first, so a failed creation leaves the old object in place.
void adopt(CGdiObject* object, HGDIOBJ h) {
    object->DeleteObject();
    object->m_hObject = h;
    table().permanent[h] = object;
}

}  // namespace

// A constructor cannot report a refusal: after a bad style or width the pen simply has no handle.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    if ((nPenStyle & PS_STYLE_MASK) > PS_ALTERNATE || nWidth < 0) return FALSE;
    // PS_ALTERNATE exists only for cosmetic pens; cosmetic pens are one pixel wide.
    const bool geometric = (nPenStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    if ((nPenStyle & PS_STYLE_MASK) == PS_ALTERNATE && geometric) return FALSE;
    GdiData d;
    d.kind = GdiKind::kPen;
    // Only the style bits are kept; the type bits have served their purpose above. A width of 0 is
    // stored as 1.
    d.pen = {nPenStyle & PS_STYLE_MASK, std::max(1, nWidth), crColor};
    adopt(this, newObject(d));
    return TRUE;
}

CPen* CPen::FromHandle(HPEN hPen) {
    return wrapperFor<CPen>(hPen);
}

// Without a valid pen handle the answer is a default DcPen, because penOf leaves its output alone.
afx::DcPen CPen::pen() const {
    afx::DcPen p;
    penOf(m_hObject, p);
    return p;
}

CBrush::CBrush(COLORREF crColor) {
    CreateSolidBrush(crColor);
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
    CreateHatchBrush(nIndex, crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    GdiData d;
    d.kind = GdiKind::kBrush;
    d.brush = {BS_SOLID, crColor, 0};
    adopt(this, newObject(d));
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) {
    if (nIndex < HS_HORIZONTAL || nIndex > HS_DIAGCROSS) return FALSE;
    GdiData d;
    d.kind = GdiKind::kBrush;
    d.brush = {BS_HATCHED, crColor, nIndex};
    adopt(this, newObject(d));
    return TRUE;
}

// The brush copies the colour as it is now and becomes an ordinary solid brush, so it does not
// follow a later change of the system colours.
BOOL CBrush::CreateSysColorBrush(int nIndex) {
    if (!GetSysColorBrush(nIndex)) return FALSE;
    return CreateSolidBrush(GetSysColor(nIndex));
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    return wrapperFor<CBrush>(hBrush);
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const {
    afx::DcBrush b;
    if (!pLogBrush || !brushOf(m_hObject, b)) return 0;
    *pLogBrush = {b.style, b.color, static_cast<ULONG_PTR>(b.hatch)};
    return sizeof(LOGBRUSH);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont) {
    if (!lpLogFont) return FALSE;
    GdiData d;
    d.kind = GdiKind::kFont;
    d.font = *lpLogFont;
    // The caller's face name may fill the whole array without a terminator, and later readers
    // treat it as a string.
    d.font.lfFaceName[LF_FACESIZE - 1] = 0;
    adopt(this, newObject(d));
    return TRUE;
}

// The 360 is half the divisor and rounds to the nearest pixel: 80 (8 points) gives 8040 / 720 =
// 11, stored as -11. A negative height asks for the character height and not the cell height. The
// device context has no influence, which agrees with the fixed 96 dots per inch of GetDeviceCaps.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC*) {
    LOGFONTW f{};
    // tenths of a point at 96 dots per inch
    f.lfHeight = -((nPointSize * 96 + 360) / 720);
    f.lfWeight = FW_NORMAL;
    wc::copyToBuffer(f.lfFaceName, lpszFaceName ? lpszFaceName : L"");
    return CreateFontIndirect(&f);
}

CFont* CFont::FromHandle(HFONT hFont) {
    return wrapperFor<CFont>(hFont);
}

int CFont::GetLogFont(LOGFONTW* pLogFont) const {
    if (!pLogFont || !fontOf(m_hObject, *pLogFont)) return 0;
    return sizeof(LOGFONTW);
}

// The system call makes the bitmap and keeps its pixels; this class holds only the handle. On
// failure the bitmap held before stays.
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits) {
    HBITMAP h = ::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits);
    if (!h) return FALSE;
    adopt(this, h);
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
    // The context is not consulted: the result has 32 bits per pixel, the same depth that
    // GetDeviceCaps reports.
    return CreateBitmap(nWidth, nHeight, 1, 32, nullptr);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    HBITMAP h = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    if (!h) return FALSE;
    adopt(this, h);
    return TRUE;
}

// Accepts only a handle that has pixels, and then owns it: the destructor deletes the bitmap
// unless Detach is called first.
BOOL CBitmap::Attach(HBITMAP hBitmap) {
    if (!afx::bitmapPixels(hBitmap)) return FALSE;
    adopt(this, hBitmap);
    return TRUE;
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    return wrapperFor<CBitmap>(hBitmap);
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    return ::GetObjectW(m_hObject, sizeof(BITMAP), pBitMap);
}

CSize CBitmap::GetBitmapDimension() const {
    const afx::Picture* p = afx::bitmapPixels(static_cast<HBITMAP>(m_hObject));
    return p ? CSize(p->width, p->height) : CSize(0, 0);
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const {
    const afx::Picture* p = afx::bitmapPixels(static_cast<HBITMAP>(m_hObject));
    if (!p || !lpBits) return 0;
    // Counts are in bytes and a pixel takes four, so a request for 1000 bytes from a 10 by 10
    // bitmap copies 400.
    const DWORD n = std::min<DWORD>(dwCount, static_cast<DWORD>(p->pixels.size() * 4));
    std::memcpy(lpBits, p->pixels.data(), n);
    return n;
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
    afx::Picture* p = afx::bitmapPixels(static_cast<HBITMAP>(m_hObject));
    if (!p || !lpBits) return 0;
    // A shorter buffer changes only the leading pixels; the rest keep their values.
    const DWORD n = std::min<DWORD>(dwCount, static_cast<DWORD>(p->pixels.size() * 4));
    std::memcpy(p->pixels.data(), lpBits, n);
    return n;
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    GdiData d;
    d.kind = GdiKind::kRegion;
    // The corners may come in any order. An empty rectangle still creates a region, one without
    // rectangles, which reports NULLREGION and not an error.
    const RECT r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (!empty(r)) d.rects.push_back(r);
    adopt(this, newObject(d));
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    return lpRect ? CreateRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

std::vector<RECT> CRgn::rects() const {
    const GdiData* d = findObject(m_hObject);
    return d && d->kind == GdiKind::kRegion ? d->rects : std::vector<RECT>{};
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    GdiData* self = findObject(m_hObject);
    // The target must already be a region, since this call replaces its rectangles and does not
    // create a handle.
    if (!self || self->kind != GdiKind::kRegion || !pRgn1) return 0;
    // The operands are read as copies, so this region may itself be one of them.
    const std::vector<RECT> a = pRgn1->rects();
    if (nCombineMode == RGN_COPY) {
        self->rects = a;
        return regionType(a);
    }
    if (!pRgn2) return 0;
    const std::vector<RECT> b = pRgn2->rects();
    std::vector<RECT> out;
    switch (nCombineMode) {
        case RGN_AND:
            for (const RECT& x : a)
                for (const RECT& y : b)
                    if (const RECT i = intersect(x, y); !empty(i)) out.push_back(i);
            break;
        case RGN_OR: {
            out = a;
            std::vector<RECT> extra = b;
            // Cuts away from b what a already covers, so the result has no overlaps. With a =
            // {0,0,10,10} and b = {5,0,15,10}, only {10,0,15,10} is added to a.
            for (const RECT& x : a) {
                std::vector<RECT> next;
                for (const RECT& y : extra) subtract(y, x, next);
                extra = std::move(next);
            }
            out.insert(out.end(), extra.begin(), extra.end());
            break;
        }
        case RGN_DIFF:
            out = a;
            // Each rectangle of b is taken from whatever the earlier ones left, so the pieces may
            // multiply from round to round.
            for (const RECT& y : b) {
                std::vector<RECT> next;
                for (const RECT& x : out) subtract(x, y, next);
                out = std::move(next);
            }
            break;
        default:
            return 0;
    }
    self->rects = out;
    return regionType(out);
}

// The right and bottom edges are outside, so a point on the border between two adjoining
// rectangles belongs to just one of them.
BOOL CRgn::PtInRegion(POINT point) const {
    for (const RECT& r : rects())
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return TRUE;
    return FALSE;
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
    const std::vector<RECT> rs = rects();
    if (lpRect) *lpRect = boundingBox(rs);
    // The box is all zeros both for an empty region and for a missing one; the return value tells
    // them apart, NULLREGION against 0.
    return findObject(m_hObject) ? regionType(rs) : 0;
}

// --- device contexts ---------------------------------------------------------

CDC::CDC() : m_log(std::make_shared<afx::DcLog>()) {
    GdiTable& t = table();
    // Context handles come from a counter of their own. The table keeps a plain pointer to this
    // object for FromHandle, and the destructor takes it out again.
    m_hDC = reinterpret_cast<HDC>(t.nextDc);
    t.nextDc += 8;
    t.dcs[m_hDC] = this;
    m_state.font = afx::defaultFont();
}

CDC::~CDC() {
    table().dcs.erase(m_hDC);
}

CDC* CDC::FromHandle(HDC hDC) {
    auto& dcs = table().dcs;
    const auto it = dcs.find(hDC);
    return it == dcs.end() ? nullptr : it->second;
}

// The constructor has already given the object its handle, so only the memory flag is needed. It
// is what allows a bitmap to be selected and pixels to be written.
BOOL CDC::CreateCompatibleDC(CDC*) {
    m_memory = true;
    return TRUE;
}

// Lets go of the bitmap without deleting it. The handle and the drawing state remain, but pixel
// writes have no target any more.
BOOL CDC::DeleteDC() {
    m_bitmap = nullptr;
    m_bitmapObject = nullptr;
    m_memory = false;
    return TRUE;
}

// From here on both contexts append to the same log, so their operations appear in the order in
// which they were made.
void CDC::shareLog(const CDC& other) {
    m_log = other.m_log;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (!pPen) return nullptr;
    CPen* previous = m_pen;
    afx::DcPen pen;
    if (!penOf(pPen->m_hObject, pen)) return nullptr;
    // The pen's values are copied, so drawing does not look at the pen object again. The pointer
    // is kept only to be returned by the next selection.
    m_state.pen = pen;
    m_pen = pPen;
    // The first selection returns the stock pen, so a caller can always put back what it was
    // given. nullptr means that nothing was selected.
    return previous ? previous : CPen::FromHandle(static_cast<HPEN>(GetStockObject(BLACK_PEN)));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (!pBrush) return nullptr;
    CBrush* previous = m_brush;
    afx::DcBrush brush;
    if (!brushOf(pBrush->m_hObject, brush)) return nullptr;
    m_state.brush = brush;
    m_brush = pBrush;
    return previous ? previous
                    : CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

CFont* CDC::SelectObject(CFont* pFont) {
    if (!pFont) return nullptr;
    CFont* previous = m_font;
    LOGFONTW font;
    // Resolved into a local first, so a handle that is not a font leaves the current selection as
    // it was.
    if (!fontOf(pFont->m_hObject, font)) return nullptr;
    m_state.font = font;
    m_font = pFont;
    return previous ? previous
                    : CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    // Bitmaps go only into memory contexts. Unlike pens, brushes and fonts there is no stock
    // bitmap to return, so the first successful selection also answers nullptr.
    if (!pBitmap || !m_memory || !afx::bitmapPixels(*pBitmap)) return nullptr;
    CBitmap* previous = m_bitmapObject;
    m_bitmap = *pBitmap;
    m_bitmapObject = pBitmap;
    return previous;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    // A raw handle does not tell its kind, so the kinds are tried in turn, and the matching typed
    // overload does the selecting.
    if (afx::bitmapPixels(static_cast<HBITMAP>(hObject))) {
        // Read now, because the selection below overwrites m_bitmap.
        HGDIOBJ previous = m_bitmap;
        CBitmap* b = CBitmap::FromHandle(static_cast<HBITMAP>(hObject));
        return SelectObject(b) || previous ? previous : nullptr;
    }
    afx::DcPen pen;
    if (penOf(hObject, pen)) {
        CPen* previous = SelectObject(CPen::FromHandle(static_cast<HPEN>(hObject)));
        return previous ? previous->m_hObject : nullptr;
    }
    afx::DcBrush brush;
    if (brushOf(hObject, brush)) {
        CBrush* previous = SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(hObject)));
        return previous ? previous->m_hObject : nullptr;
    }
    LOGFONTW font;
    if (fontOf(hObject, font)) {
        CFont* previous = SelectObject(CFont::FromHandle(static_cast<HFONT>(hObject)));
        return previous ? previous->m_hObject : nullptr;
    }
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ h = GetStockObject(nIndex);
    if (!h) return nullptr;
    HGDIOBJ previous = SelectObject(h);
    if (!previous) return nullptr;
    if (const auto it = table().permanent.find(previous); it != table().permanent.end())
        return it->second;
    // Checked with count first, since indexing a missing handle would add an empty slot to the
    // table.
    return table().temporary.count(previous) ? table().temporary[previous].get() : nullptr;
}

// The flag is separate from the list: clipped with no rectangles lets nothing through, while not
// clipped lets everything through.
void CDC::setClip(std::vector<RECT> rects) {
    m_state.clipped = true;
    m_state.clip = std::move(rects);
}

int CDC::SelectClipRgn(CRgn* pRgn) {
    if (!pRgn) {
        m_state.clipped = false;
        m_state.clip.clear();
        return SIMPLEREGION;
    }
    std::vector<RECT> rects = pRgn->rects();
    // The clip is stored in device coordinates, so moving the origin later does not move it. pRgn
    // itself is not changed, as rects() returns a copy.
    for (RECT& r : rects) r = toDevice(r);
    setClip(rects);
    return regionType(m_state.clip);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    const RECT r = toDevice(RECT{x1, y1, x2, y2});
    std::vector<RECT> out;
    // Without a clip the starting area is one huge rectangle, so the same loop serves both cases.
    const std::vector<RECT> current =
        m_state.clipped ? m_state.clip : std::vector<RECT>{kEverywhere};
    for (const RECT& c : current)
        if (const RECT i = intersect(c, r); !empty(i)) out.push_back(i);
    setClip(out);
    return regionType(out);
}

int CDC::IntersectClipRect(LPCRECT lpRect) {
    return lpRect ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : 0;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) {
    const RECT r = toDevice(RECT{x1, y1, x2, y2});
    std::vector<RECT> out;
    const std::vector<RECT> current =
        m_state.clipped ? m_state.clip : std::vector<RECT>{kEverywhere};
    // Every rectangle of the clip may break into as many as four, so repeated exclusions lengthen
    // the list that inClip searches for each pixel.
    for (const RECT& c : current) subtract(c, r, out);
    setClip(out);
    return regionType(out);
}

int CDC::ExcludeClipRect(LPCRECT lpRect) {
    return lpRect ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : 0;
}

int CDC::GetClipBox(LPRECT lpRect) const {
    RECT box = kEverywhere;
    int type = SIMPLEREGION;
    // An explicit clip comes first, then the bitmap of a memory context, then the client area of
    // the window; with none of them the box stays unlimited.
    if (m_state.clipped) {
        box = boundingBox(m_state.clip);
        type = regionType(m_state.clip);
    } else if (const afx::Picture* p = m_memory ? afx::bitmapPixels(m_bitmap) : nullptr) {
        box = {0, 0, p->width, p->height};
    } else if (m_hWndPaint) {
        ::GetClientRect(m_hWndPaint, &box);
        box.left += m_state.origin.x;
        box.right += m_state.origin.x;
        box.top += m_state.origin.y;
        box.bottom += m_state.origin.y;
    }
    // The caller gets logical coordinates: a clip from 10 to 50 with the origin at 10 is returned
    // as 0 to 40. The type is answered even without a rectangle to fill.
    if (lpRect)
        *lpRect = {box.left - m_state.origin.x, box.top - m_state.origin.y,
                   box.right - m_state.origin.x, box.bottom - m_state.origin.y};
    return type;
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    // The setters return the old value, so that a caller can restore it after drawing.
    return std::exchange(m_state.textColor, crColor);
}
COLORREF CDC::GetTextColor() const {
    return m_state.textColor;
}
COLORREF CDC::SetBkColor(COLORREF crColor) {
    return std::exchange(m_state.bkColor, crColor);
}
COLORREF CDC::GetBkColor() const {
    return m_state.bkColor;
}
int CDC::SetBkMode(int nBkMode) {
    // 0 is the failure answer, and the current mode is then kept.
    if (nBkMode != OPAQUE && nBkMode != TRANSPARENT) return 0;
    return std::exchange(m_state.bkMode, nBkMode);
}
int CDC::GetBkMode() const {
    return m_state.bkMode;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const POINT previous = m_state.origin;
    // Affects only coordinates converted from now on; the clip already set keeps its place on the
    // device.
    m_state.origin = {x, y};
    return CPoint(previous);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    return SetViewportOrg(m_state.origin.x + nWidth, m_state.origin.y + nHeight);
}

CPoint CDC::GetViewportOrg() const {
    return CPoint(m_state.origin);
}

int CDC::SaveDC() {
    m_saved.push_back(m_state);
    record(afx::DcOpKind::kSaveDC);
    // The depth after the push is the level to give to RestoreDC, counted from 1.
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC) {
    const int depth = static_cast<int>(m_saved.size());
    // Negative values count back from the newest level: with three saved, -1 means level 3 and -3
    // means level 1. Zero and levels out of range are refused.
    const int target = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;
    if (target < 1 || target > depth) return FALSE;
    // Must come before the resize, which discards this level together with those above it.
    // Restoring level 2 of 3 leaves only level 1.
    m_state = m_saved[static_cast<std::size_t>(target - 1)];
    m_saved.resize(static_cast<std::size_t>(target - 1));
    record(afx::DcOpKind::kRestoreDC);
    return TRUE;
}

RECT CDC::toDevice(const RECT& r) const {
    return {r.left + m_state.origin.x, r.top + m_state.origin.y, r.right + m_state.origin.x,
            r.bottom + m_state.origin.y};
}

POINT CDC::toDevice(POINT p) const {
    return {p.x + m_state.origin.x, p.y + m_state.origin.y};
}

afx::DcOp& CDC::record(afx::DcOpKind kind) {
    afx::DcOp op;
    op.kind = kind;
    // Each entry carries its own copy of the state, so later changes of colours, clip or origin do
    // not alter what was logged.
    op.state = m_state;
    m_log->push_back(std::move(op));
    return m_log->back();
}

// Takes device coordinates, like the stored clip; the origin must already have been added.
bool CDC::inClip(int dx, int dy) const {
    if (!m_state.clipped) return true;
    for (const RECT& r : m_state.clip)
        if (dx >= r.left && dx < r.right && dy >= r.top && dy < r.bottom) return true;
    return false;
}

void CDC::plot(int dx, int dy, COLORREF color) {
    afx::Picture* p = m_memory ? afx::bitmapPixels(m_bitmap) : nullptr;
    // The one place where bounds and clip are checked for a pixel. Without a memory context and a
    // bitmap nothing is written.
    if (!p || dx < 0 || dy < 0 || dx >= p->width || dy >= p->height || !inClip(dx, dy)) return;
    p->pixels[static_cast<std::size_t>(dy) * static_cast<std::size_t>(p->width) +
              static_cast<std::size_t>(dx)] = toPixel(color);
}

void CDC::fillDevice(const RECT& r, COLORREF color) {
    afx::Picture* p = m_memory ? afx::bitmapPixels(m_bitmap) : nullptr;
    if (!p) return;
    // Cutting to the bitmap first keeps the loops short even for a huge rectangle; plot still
    // applies the clip to each pixel.
    const RECT c = intersect(r, {0, 0, p->width, p->height});
    for (LONG y = c.top; y < c.bottom; ++y)
        for (LONG x = c.left; x < c.right; ++x) plot(x, y, color);
}

void CDC::lineDevice(POINT a, POINT b, const afx::DcPen& pen) {
    if (pen.style == PS_NULL) return;
    const LONG dx = b.x - a.x, dy = b.y - a.y;
    // Steps along the longer axis leave no gaps. Both end points are drawn, and equal points give
    // a single pixel.
    const LONG n = std::max(std::abs(dx), std::abs(dy));
    for (LONG i = 0; i <= n; ++i) {
        bool on = true;
        switch (pen.style) {
            case PS_ALTERNATE:
                on = i % 2 == 0;
                break;
            case PS_DOT:
                on = i % 6 < 3;
                break;
            case PS_DASH:
                on = i % 24 < 18;
                break;
            case PS_DASHDOT:
                // The pattern repeats every 30 steps: 18 on, 6 off, 3 on, 3 off.
                on = i % 30 < 18 || (i % 30 >= 24 && i % 30 < 27);
                break;
            default:
                break;
        }
        if (!on) continue;
        // Half of n is added in the direction of travel, so that the truncating division rounds to
        // nearest. From (0,0) to (4,2), y runs 0, 1, 1, 2, 2. The test of n avoids dividing by
        // zero for a single point.
        const LONG x = n ? a.x + (dx * i + (dx >= 0 ? n / 2 : -n / 2)) / n : a.x;
        const LONG y = n ? a.y + (dy * i + (dy >= 0 ? n / 2 : -n / 2)) / n : a.y;
        plot(x, y, pen.color);
    }
}

int CDC::GetDeviceCaps(int nIndex) const {
    switch (nIndex) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case HORZRES:
            return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES:
            return GetSystemMetrics(SM_CYSCREEN);
        case BITSPIXEL:
            return 32;
        default:
            return 0;
    }
}
