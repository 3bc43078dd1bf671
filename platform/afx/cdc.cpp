#include "afx/cdc.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cstdlib>
#include <functional>
#include <utility>
#include <cstring>
#include <map>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "afx/afxmessagebox.h"
#include "afx/cwnd.h"
#include "wincore/textfont.h"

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

namespace {

enum class GdiKind { kPen, kBrush, kFont, kRegion };

struct GdiData {
    GdiKind kind = GdiKind::kPen;
    afx::DcPen pen;
    afx::DcBrush brush;
    LOGFONTW font{};
    std::vector<RECT> rects;
};

struct GdiTable {
    std::map<UINT_PTR, GdiData> objects;
    UINT_PTR next = 0x500000;
    std::map<HGDIOBJ, CGdiObject*> permanent;
    std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporary;
    std::map<HDC, CDC*> dcs;
    UINT_PTR nextDc = 0x600000;
    std::map<HWND, afx::DcLog> windowLogs;
    std::map<HWND, afx::DcLog> frameLogs;
    std::map<HWND, CDC*> paintTargets;
    // Paint contexts of windows painting on their own, while they last.
    std::map<HWND, CDC*> activePaints;
    std::vector<HWND> invalid;  // in the order they became invalid
    std::map<HDC, std::unique_ptr<CDC>> windowDcs;
};

GdiTable& table() {
    static GdiTable* t = new GdiTable;
    return *t;
}

HGDIOBJ newObject(const GdiData& data) {
    GdiTable& t = table();
    const UINT_PTR h = t.next;
    t.next += 8;
    t.objects.emplace(h, data);
    return reinterpret_cast<HGDIOBJ>(h);
}

GdiData* findObject(HGDIOBJ h) {
    auto& objects = table().objects;
    const auto it = objects.find(reinterpret_cast<UINT_PTR>(h));
    return it == objects.end() ? nullptr : &it->second;
}

int stockIndex(HGDIOBJ h) {
    if (!h) return -1;
    for (int i = 0; i < 20; ++i)
        if (GetStockObject(i) == h) return i;
    return -1;
}

// A colour from the pixel form (0x00RRGGBB) and back.
COLORREF fromPixel(DWORD p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
DWORD toPixel(COLORREF c) {
    return (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) |
           GetBValue(c);
}

bool brushOf(HGDIOBJ h, afx::DcBrush& out) {
    if (const GdiData* d = findObject(h); d && d->kind == GdiKind::kBrush) {
        out = d->brush;
        return true;
    }
    int index = 0;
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
    if (i == DEFAULT_GUI_FONT || i == SYSTEM_FONT) {
        out = afx::defaultFont();
        return true;
    }
    return false;
}

bool empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT intersect(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// a minus b as up to four rectangles.
void subtract(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    const RECT i = intersect(a, b);
    if (empty(i)) {
        out.push_back(a);
        return;
    }
    if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
}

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

// A region with nothing cut away yet: wide enough for any window.
constexpr RECT kEverywhere{-32768, -32768, 32767, 32767};

// Removes the mnemonic marks: "&&" shows one ampersand, a single one shows none.
std::wstring withoutPrefix(const std::wstring& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == L'&')
            continue;
        out += text[i];
    }
    return out;
}

std::vector<std::wstring> splitLines(const std::wstring& text) {
    std::vector<std::wstring> lines(1);
    for (const wchar_t ch : text) {
        if (ch == L'\r') continue;
        if (ch == L'\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    return lines;
}

// Word wrapping at spaces into lines no wider than `width` (a word longer than
// the width stands on a line of its own).
std::vector<std::wstring> wrap(const std::wstring& line, int width, const LOGFONTW& font) {
    std::vector<std::wstring> out;
    std::wstring current;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        std::size_t end = line.find(L' ', pos);
        if (end == std::wstring::npos) end = line.size();
        const std::wstring word = line.substr(pos, end - pos);
        if (current.empty())
            current = word;
        else if (afx::textWidth(font, current + L' ' + word) <= width)
            current += L' ' + word;
        else {
            out.push_back(current);
            current = word;
        }
        pos = end + 1;
    }
    out.push_back(current);
    return out;
}

// Cuts a line to the width with "..." at its end.
std::wstring endEllipsis(const std::wstring& line, int width, const LOGFONTW& font) {
    if (afx::textWidth(font, line) <= width) return line;
    std::wstring kept = line;
    while (!kept.empty() && afx::textWidth(font, kept + L"...") > width) kept.pop_back();
    return kept + L"...";
}

// Cuts a line to the width after its last whole word that fits, with "..."
// after it; a first word too wide for the width is cut as endEllipsis cuts.
std::wstring wordEllipsis(const std::wstring& line, int width, const LOGFONTW& font) {
    if (afx::textWidth(font, line) <= width) return line;
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    for (std::size_t end = line.size(); end > 0;) {
        std::size_t wordEnd = line.find_last_of(L" \t", end - 1);
        if (wordEnd == std::wstring::npos) break;
        while (wordEnd > 0 && blank(line[wordEnd - 1])) --wordEnd;
        const std::wstring kept = line.substr(0, wordEnd) + L"...";
        if (wordEnd > 0 && afx::textWidth(font, kept) <= width) return kept;
        end = wordEnd;
    }
    return endEllipsis(line, width, font);
}

// Cuts a path to the width in its middle: the folders before the last
// separator give way from their end first ("C:\Прое...\трасса.dwg"), then
// the start of the file name, so that the name's end stays.
std::wstring pathEllipsis(const std::wstring& line, int width, const LOGFONTW& font) {
    if (afx::textWidth(font, line) <= width) return line;
    const std::size_t slash = line.find_last_of(L"\\/");
    const std::size_t nameAt = slash == std::wstring::npos ? 0 : slash;
    std::wstring head = line.substr(0, nameAt), name = line.substr(nameAt);
    while (!head.empty() && afx::textWidth(font, head + L"..." + name) > width) head.pop_back();
    if (!head.empty()) return head + L"..." + name;
    while (!name.empty() && afx::textWidth(font, L"..." + name) > width) name.erase(0, 1);
    return L"..." + name;
}

void edgeLines(std::vector<afx::DcPrim>& out, const RECT& r, COLORREF topLeft, COLORREF bottomRight,
               UINT sides) {
    auto fill = [&](RECT f, COLORREF c) {
        if (empty(f)) return;
        afx::DcPrim p;
        p.kind = afx::DcPrim::kFill;
        p.rect = f;
        p.color = c;
        out.push_back(std::move(p));
    };
    if (sides & BF_TOP) fill({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    if (sides & BF_LEFT) fill({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    if (sides & BF_RIGHT) fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    if (sides & BF_BOTTOM) fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

RECT shrink(RECT r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void edgePrims(std::vector<afx::DcPrim>& out, RECT r, UINT edge, UINT flags) {
    const UINT sides = flags & BF_RECT;
    if (flags & BF_MONO) {
        edgeLines(out, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME), sides);
        return;
    }
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        if (edge & BDR_RAISEDOUTER)
            edgeLines(out, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW), sides);
        else
            edgeLines(out, r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT), sides);
        r = shrink(r, 1);
    }
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        if (flags & BF_FLAT) {
            // flat borders have one line only
        } else if (edge & BDR_RAISEDINNER) {
            edgeLines(out, r, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW), sides);
        } else {
            edgeLines(out, r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT), sides);
        }
        r = shrink(r, 1);
    }
    if (flags & BF_MIDDLE) {
        afx::DcPrim p;
        p.kind = afx::DcPrim::kFill;
        p.rect = r;
        p.color = GetSysColor(COLOR_3DFACE);
        out.push_back(std::move(p));
    }
}

afx::DcPrim fillPrim(const RECT& r, COLORREF c) {
    afx::DcPrim p;
    p.kind = afx::DcPrim::kFill;
    p.rect = r;
    p.color = c;
    return p;
}

afx::DcPrim linePrim(POINT a, POINT b, const afx::DcPen& pen) {
    afx::DcPrim p;
    p.kind = afx::DcPrim::kLine;
    p.points = {a, b};
    p.pen = pen;
    return p;
}

void framePrims(std::vector<afx::DcPrim>& out, const RECT& r, const afx::DcPen& pen) {
    if (pen.style == PS_NULL || empty(r)) return;
    const POINT tl{r.left, r.top}, tr{r.right - 1, r.top}, br{r.right - 1, r.bottom - 1},
        bl{r.left, r.bottom - 1};
    out.push_back(linePrim(tl, tr, pen));
    out.push_back(linePrim(tr, br, pen));
    out.push_back(linePrim(br, bl, pen));
    out.push_back(linePrim(bl, tl, pen));
}

void frameControlPrims(std::vector<afx::DcPrim>& out, const afx::DcOp& op) {
    const RECT r = op.rect;
    const UINT state = op.flags;
    if (op.type == DFC_BUTTON && (state & 0xFF) != DFCS_BUTTONPUSH) {
        const COLORREF ink =
            GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        if ((state & 0xFF) == DFCS_BUTTONRADIO) {
            // A radio button: a white circle in a shadow ring, a dot when chosen.
            afx::DcPrim ring;
            ring.kind = afx::DcPrim::kEllipse;
            ring.rect = r;
            ring.color = GetSysColor(COLOR_WINDOW);
            ring.pen = {PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW)};
            out.push_back(ring);
            if (state & DFCS_CHECKED) {
                afx::DcPrim dot;
                dot.kind = afx::DcPrim::kEllipse;
                dot.rect = shrink(r, std::max<LONG>(3, (r.right - r.left) * 3 / 10));
                dot.color = ink;
                dot.pen = {PS_NULL, 0, ink};
                out.push_back(dot);
            }
            return;
        }
        // A check box: a sunken white box, a tick when checked.
        out.push_back(fillPrim(r, GetSysColor(COLOR_WINDOW)));
        edgePrims(out, r, EDGE_SUNKEN, BF_RECT);
        if (state & DFCS_CHECKED) {
            const LONG w = r.right - r.left, h = r.bottom - r.top;
            const POINT a{r.left + w / 4, r.top + h / 2},
                b{r.left + w * 5 / 12, r.bottom - h / 4 - 1}, c{r.right - w / 4, r.top + h / 4};
            const afx::DcPen tick{PS_SOLID, 2, ink};
            out.push_back(linePrim(a, b, tick));
            out.push_back(linePrim(b, c, tick));
        }
        return;
    }
    out.push_back(fillPrim(r, GetSysColor(COLOR_3DFACE)));
    edgePrims(out, r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (op.type == DFC_SCROLL || op.type == DFC_MENU) {
        // The arrow (or the menu check mark) as a small triangle.
        const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        const LONG s = std::max<LONG>(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
        afx::DcPrim p;
        p.kind = afx::DcPrim::kPolygon;
        const UINT dir = state & 0xFF;
        if (op.type == DFC_MENU)
            p.points = {{cx - s, cy}, {cx, cy + s}, {cx + s, cy - s}};
        else if (dir == DFCS_SCROLLUP)
            p.points = {{cx - s, cy + s / 2}, {cx + s, cy + s / 2}, {cx, cy - s / 2}};
        else if (dir == DFCS_SCROLLLEFT)
            p.points = {{cx + s / 2, cy - s}, {cx + s / 2, cy + s}, {cx - s / 2, cy}};
        else if (dir == DFCS_SCROLLRIGHT)
            p.points = {{cx - s / 2, cy - s}, {cx - s / 2, cy + s}, {cx + s / 2, cy}};
        else
            p.points = {{cx - s, cy - s / 2}, {cx + s, cy - s / 2}, {cx, cy + s / 2}};
        const COLORREF c = GetSysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
        p.color = c;
        p.pen = {PS_SOLID, 1, c};
        out.push_back(std::move(p));
    }
}

COLORREF lerp(COLORREF a, COLORREF b, int i, int n) {
    if (n <= 1) return a;
    auto mix = [&](int ca, int cb) { return ca + (cb - ca) * i / (n - 1); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

afx::DcPrim textPrim(const afx::DcOp& op, POINT at, const std::wstring& line, COLORREF color) {
    afx::DcPrim p;
    p.kind = afx::DcPrim::kText;
    p.points = {at};
    p.text = line;
    p.color = color;
    p.font = op.state.font;
    const int h = afx::textHeight(op.state.font);
    p.rect = {at.x, at.y, at.x + afx::textWidth(op.state.font, line), at.y + h};
    return p;
}

}  // namespace

namespace afx {

int textHeight(const LOGFONTW& font) {
    return font.lfHeight == 0 ? wc::kDialogBaseUnitY : std::abs(font.lfHeight);
}

int textAdvance(const LOGFONTW& font) {
    // The advance grows with the height: 6 pixels at the default 13.
    return std::max(1, (textHeight(font) * wc::kDialogBaseUnitX + wc::kDialogBaseUnitY / 2) /
                           wc::kDialogBaseUnitY);
}

double textEm(const LOGFONTW& font) {
    const wc::TextFontMetrics m = wc::textFontMetrics(textBold(font));
    return textHeight(font) / (m.ascent + m.descent);
}

bool textBold(const LOGFONTW& font) {
    return font.lfWeight >= 600;
}  // semibold and heavier

int textBaseline(const LOGFONTW& font) {
    return static_cast<int>(std::lround(textEm(font) * wc::textFontMetrics(textBold(font)).ascent));
}

int textWidth(const LOGFONTW& font, const std::wstring& line) {
    const double w = wc::textLineAdvance(line, textBold(font)) * textEm(font);
    return static_cast<int>(std::ceil(w - 1e-6));
}

LOGFONTW defaultFont() {
    LOGFONTW f{};
    f.lfHeight = -wc::kDialogBaseUnitY;
    f.lfWeight = FW_NORMAL;
    wc::copyToBuffer(f.lfFaceName, L"MS Shell Dlg");
    return f;
}

std::vector<DcPrim> primitives(const DcOp& op) {
    std::vector<DcPrim> out;
    const DcState& st = op.state;
    switch (op.kind) {
        case DcOpKind::kFillRect:
        case DcOpKind::kFillSolidRect:
            out.push_back(fillPrim(op.rect, op.color));
            break;
        case DcOpKind::kDraw3dRect:
            edgeLines(out, op.rect, op.color, op.color2, BF_RECT);
            break;
        case DcOpKind::kDrawEdge:
            edgePrims(out, op.rect, op.type, op.flags);
            break;
        case DcOpKind::kDrawFrameControl:
            frameControlPrims(out, op);
            break;
        case DcOpKind::kDrawFocusRect:
            framePrims(out, op.rect, {PS_ALTERNATE, 1, RGB(0, 0, 0)});
            break;
        case DcOpKind::kRectangle:
        case DcOpKind::kEllipse: {
            if (op.kind == DcOpKind::kRectangle) {
                if (st.brush.style != BS_NULL) out.push_back(fillPrim(op.rect, st.brush.color));
                framePrims(out, op.rect, st.pen);
            } else {
                DcPrim p;
                p.kind = DcPrim::kEllipse;
                p.rect = op.rect;
                p.filled = st.brush.style != BS_NULL;
                p.color = st.brush.color;
                p.pen = st.pen;
                out.push_back(std::move(p));
            }
            break;
        }
        case DcOpKind::kLine:
        case DcOpKind::kPolyline:
            if (st.pen.style == PS_NULL) break;
            for (std::size_t i = 1; i < op.points.size(); ++i)
                out.push_back(linePrim(op.points[i - 1], op.points[i], st.pen));
            // the last pixel of a line is not drawn: the segment ends one short
            if (!out.empty()) {
                POINT& a = out.back().points[0];
                POINT& b = out.back().points[1];
                const LONG dx = b.x - a.x, dy = b.y - a.y;
                const LONG n = std::max(std::abs(dx), std::abs(dy));
                if (n > 0) {
                    b.x = a.x + dx * (n - 1) / n;
                    b.y = a.y + dy * (n - 1) / n;
                }
            }
            break;
        case DcOpKind::kPolygon: {
            DcPrim p;
            p.kind = DcPrim::kPolygon;
            p.points = op.points;
            p.filled = st.brush.style != BS_NULL;
            p.color = st.brush.color;
            p.pen = st.pen;
            out.push_back(std::move(p));
            break;
        }
        case DcOpKind::kText: {
            const std::vector<std::wstring> lines = splitLines(op.text);
            const int h = textHeight(st.font);
            for (std::size_t i = 0; i < lines.size() && i < op.points.size(); ++i) {
                DcPrim t = textPrim(op, op.points[i], lines[i], op.color);
                if (st.bkMode == OPAQUE) out.push_back(fillPrim(t.rect, st.bkColor));
                t.rect.bottom = t.rect.top + h;
                out.push_back(std::move(t));
            }
            break;
        }
        case DcOpKind::kIcon:
        case DcOpKind::kBitBlt: {
            DcPrim p;
            p.kind = DcPrim::kPicture;
            p.rect = op.rect;
            p.picture = op.picture;
            if (op.picture && !op.picture->pixels.empty())
                out.push_back(std::move(p));
            else if (op.kind == DcOpKind::kBitBlt)
                out.push_back(fillPrim(op.rect, op.color));
            break;
        }
        case DcOpKind::kDrawState: {
            const bool disabled = (op.flags & DSS_DISABLED) != 0;
            if (op.type == DST_TEXT) {
                const COLORREF c = disabled ? GetSysColor(COLOR_GRAYTEXT) : op.color;
                out.push_back(textPrim(op, {op.rect.left, op.rect.top}, op.text, c));
            } else if (op.picture && !op.picture->pixels.empty()) {
                DcPrim p;
                p.kind = DcPrim::kPicture;
                p.rect = op.rect;
                if (disabled) {
                    // Disabled pictures are drawn in grey where they are not white.
                    auto grey = std::make_shared<Picture>(*op.picture);
                    for (DWORD& px : grey->pixels)
                        if ((px >> 24) != 0xFF && (px & 0xFFFFFF) != 0xFFFFFF)
                            px = toPixel(GetSysColor(COLOR_3DSHADOW));
                    p.picture = grey;
                } else {
                    p.picture = op.picture;
                }
                out.push_back(std::move(p));
            }
            break;
        }
        case DcOpKind::kGradientFill: {
            const bool vertical = op.type == GRADIENT_FILL_RECT_V;
            const RECT r = op.rect;
            const int n = vertical ? r.bottom - r.top : r.right - r.left;
            for (int i = 0; i < n; ++i) {
                const RECT band = vertical ? RECT{r.left, r.top + i, r.right, r.top + i + 1}
                                           : RECT{r.left + i, r.top, r.left + i + 1, r.bottom};
                out.push_back(fillPrim(band, lerp(op.color, op.color2, i, n)));
            }
            break;
        }
        case DcOpKind::kSetPixel:
            out.push_back(fillPrim(op.rect, op.color));
            break;
        case DcOpKind::kSaveDC:
        case DcOpKind::kRestoreDC:
            break;
    }
    return out;
}

DcLog windowPaintLog(HWND hWnd) {
    auto& logs = table().windowLogs;
    const auto it = logs.find(hWnd);
    return it == logs.end() ? DcLog{} : it->second;
}

void clearPaintLogs() {
    table().windowLogs.clear();
    table().frameLogs.clear();
}

void paintDefaultFrame(HWND hWnd) {
    if (!IsWindow(hWnd)) return;
    const auto style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
    RECT window{}, client{};
    ::GetWindowRect(hWnd, &window);
    ::GetClientRect(hWnd, &client);
    POINT origin{0, 0};
    ::ClientToScreen(hWnd, &origin);
    const int w = window.right - window.left, h = window.bottom - window.top;
    const int left = origin.x - window.left, top = origin.y - window.top;
    table().frameLogs[hWnd].clear();
    if (w <= 0 || h <= 0 || (left <= 0 && top <= 0)) return;
    CWindowDC dc(hWnd);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    dc.FillSolidRect(0, 0, w, top, face);
    dc.FillSolidRect(0, top, left, h - top, face);
    dc.FillSolidRect(left + client.right, top, w - left - client.right, h - top, face);
    dc.FillSolidRect(0, top + client.bottom, w, h - top - client.bottom, face);
    dc.Draw3dRect(0, 0, w, h, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    if ((style & WS_CAPTION) != WS_CAPTION || top <= left + 1) return;
    const bool active = ::GetActiveWindow() == hWnd;
    RECT bar{left, left, w - left, top - 1};
    dc.FillSolidRect(&bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT label{bar.left + 4, bar.top, bar.right - 4, bar.bottom};
    dc.DrawText(text, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
}

DcLog windowFrameLog(HWND hWnd) {
    auto& logs = table().frameLogs;
    const auto it = logs.find(hWnd);
    return it == logs.end() ? DcLog{} : it->second;
}

}  // namespace afx

// --- GDI objects -------------------------------------------------------------

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    GdiTable& t = table();
    t.permanent.erase(m_hObject);
    const BOOL ok =
        t.objects.erase(reinterpret_cast<UINT_PTR>(m_hObject)) ? TRUE : ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return ok;
}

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
    if (const auto it = t.permanent.find(h); it != t.permanent.end())
        return dynamic_cast<T*>(it->second);
    auto& slot = t.temporary[h];
    if (!slot || !dynamic_cast<T*>(slot.get())) {
        // A wrapper must not delete the shared handle when it goes.
        struct Wrapper : T {
            ~Wrapper() override { this->m_hObject = nullptr; }
        };
        auto w = std::make_unique<Wrapper>();
        w->m_hObject = h;
        slot = std::move(w);
    }
    return static_cast<T*>(slot.get());
}

void adopt(CGdiObject* object, HGDIOBJ h) {
    object->DeleteObject();
    object->m_hObject = h;
    table().permanent[h] = object;
}

}  // namespace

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
    d.pen = {nPenStyle & PS_STYLE_MASK, std::max(1, nWidth), crColor};
    adopt(this, newObject(d));
    return TRUE;
}

CPen* CPen::FromHandle(HPEN hPen) {
    return wrapperFor<CPen>(hPen);
}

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
    d.font.lfFaceName[LF_FACESIZE - 1] = 0;
    adopt(this, newObject(d));
    return TRUE;
}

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

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount,
                           const void* lpBits) {
    HBITMAP h = ::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits);
    if (!h) return FALSE;
    adopt(this, h);
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
    return CreateBitmap(nWidth, nHeight, 1, 32, nullptr);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    HBITMAP h = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
    if (!h) return FALSE;
    adopt(this, h);
    return TRUE;
}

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
    const DWORD n = std::min<DWORD>(dwCount, static_cast<DWORD>(p->pixels.size() * 4));
    std::memcpy(lpBits, p->pixels.data(), n);
    return n;
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits) {
    afx::Picture* p = afx::bitmapPixels(static_cast<HBITMAP>(m_hObject));
    if (!p || !lpBits) return 0;
    const DWORD n = std::min<DWORD>(dwCount, static_cast<DWORD>(p->pixels.size() * 4));
    std::memcpy(p->pixels.data(), lpBits, n);
    return n;
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    GdiData d;
    d.kind = GdiKind::kRegion;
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
    if (!self || self->kind != GdiKind::kRegion || !pRgn1) return 0;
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

BOOL CRgn::PtInRegion(POINT point) const {
    for (const RECT& r : rects())
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom)
            return TRUE;
    return FALSE;
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
    const std::vector<RECT> rs = rects();
    if (lpRect) *lpRect = boundingBox(rs);
    return findObject(m_hObject) ? regionType(rs) : 0;
}

// --- device contexts ---------------------------------------------------------

CDC::CDC() : m_log(std::make_shared<afx::DcLog>()) {
    GdiTable& t = table();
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

BOOL CDC::CreateCompatibleDC(CDC*) {
    m_memory = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    m_bitmap = nullptr;
    m_bitmapObject = nullptr;
    m_memory = false;
    return TRUE;
}

void CDC::shareLog(const CDC& other) {
    m_log = other.m_log;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (!pPen) return nullptr;
    CPen* previous = m_pen;
    afx::DcPen pen;
    if (!penOf(pPen->m_hObject, pen)) return nullptr;
    m_state.pen = pen;
    m_pen = pPen;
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
    if (!fontOf(pFont->m_hObject, font)) return nullptr;
    m_state.font = font;
    m_font = pFont;
    return previous ? previous
                    : CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    if (!pBitmap || !m_memory || !afx::bitmapPixels(*pBitmap)) return nullptr;
    CBitmap* previous = m_bitmapObject;
    m_bitmap = *pBitmap;
    m_bitmapObject = pBitmap;
    return previous;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    if (afx::bitmapPixels(static_cast<HBITMAP>(hObject))) {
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
    return table().temporary.count(previous) ? table().temporary[previous].get() : nullptr;
}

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
    for (RECT& r : rects) r = toDevice(r);
    setClip(rects);
    return regionType(m_state.clip);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    const RECT r = toDevice(RECT{x1, y1, x2, y2});
    std::vector<RECT> out;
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
    if (lpRect)
        *lpRect = {box.left - m_state.origin.x, box.top - m_state.origin.y,
                   box.right - m_state.origin.x, box.bottom - m_state.origin.y};
    return type;
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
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
    if (nBkMode != OPAQUE && nBkMode != TRANSPARENT) return 0;
    return std::exchange(m_state.bkMode, nBkMode);
}
int CDC::GetBkMode() const {
    return m_state.bkMode;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const POINT previous = m_state.origin;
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
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC) {
    const int depth = static_cast<int>(m_saved.size());
    const int target = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;
    if (target < 1 || target > depth) return FALSE;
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
    op.state = m_state;
    m_log->push_back(std::move(op));
    return m_log->back();
}

bool CDC::inClip(int dx, int dy) const {
    if (!m_state.clipped) return true;
    for (const RECT& r : m_state.clip)
        if (dx >= r.left && dx < r.right && dy >= r.top && dy < r.bottom) return true;
    return false;
}

void CDC::plot(int dx, int dy, COLORREF color) {
    afx::Picture* p = m_memory ? afx::bitmapPixels(m_bitmap) : nullptr;
    if (!p || dx < 0 || dy < 0 || dx >= p->width || dy >= p->height || !inClip(dx, dy)) return;
    p->pixels[static_cast<std::size_t>(dy) * static_cast<std::size_t>(p->width) +
              static_cast<std::size_t>(dx)] = toPixel(color);
}

void CDC::fillDevice(const RECT& r, COLORREF color) {
    afx::Picture* p = m_memory ? afx::bitmapPixels(m_bitmap) : nullptr;
    if (!p) return;
    const RECT c = intersect(r, {0, 0, p->width, p->height});
    for (LONG y = c.top; y < c.bottom; ++y)
        for (LONG x = c.left; x < c.right; ++x) plot(x, y, color);
}

void CDC::lineDevice(POINT a, POINT b, const afx::DcPen& pen) {
    if (pen.style == PS_NULL) return;
    const LONG dx = b.x - a.x, dy = b.y - a.y;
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
                on = i % 30 < 18 || (i % 30 >= 24 && i % 30 < 27);
                break;
            default:
                break;
        }
        if (!on) continue;
        const LONG x = n ? a.x + (dx * i + (dx >= 0 ? n / 2 : -n / 2)) / n : a.x;
        const LONG y = n ? a.y + (dy * i + (dy >= 0 ? n / 2 : -n / 2)) / n : a.y;
        plot(x, y, pen.color);
    }
}

namespace {

// Writes an operation's shapes into the pixels of a memory bitmap.
struct Rasterizer {
    CDC* dc;
    std::function<void(int, int, COLORREF)> plot;
    std::function<void(POINT, POINT, const afx::DcPen&)> line;
    void run(const afx::DcOp& op) {
        for (const afx::DcPrim& p : afx::primitives(op)) draw(p);
    }
    void draw(const afx::DcPrim& p) {
        switch (p.kind) {
            case afx::DcPrim::kFill:
                for (LONG y = p.rect.top; y < p.rect.bottom; ++y)
                    for (LONG x = p.rect.left; x < p.rect.right; ++x) plot(x, y, p.color);
                break;
            case afx::DcPrim::kLine:
                line(p.points[0], p.points[1], p.pen);
                break;
            case afx::DcPrim::kPolygon: {
                if (p.points.empty()) break;
                if (p.filled) {
                    LONG top = p.points[0].y, bottom = top, left = p.points[0].x, right = left;
                    for (const POINT& q : p.points) {
                        top = std::min(top, q.y);
                        bottom = std::max(bottom, q.y);
                        left = std::min(left, q.x);
                        right = std::max(right, q.x);
                    }
                    for (LONG y = top; y <= bottom; ++y)
                        for (LONG x = left; x <= right; ++x)
                            if (inside(p.points, x + 0.5, y + 0.5)) plot(x, y, p.color);
                }
                for (std::size_t i = 0; i < p.points.size(); ++i)
                    line(p.points[i], p.points[(i + 1) % p.points.size()], p.pen);
                break;
            }
            case afx::DcPrim::kEllipse: {
                const double cx = (p.rect.left + p.rect.right) / 2.0;
                const double cy = (p.rect.top + p.rect.bottom) / 2.0;
                const double rx = (p.rect.right - p.rect.left) / 2.0;
                const double ry = (p.rect.bottom - p.rect.top) / 2.0;
                if (rx <= 0 || ry <= 0) break;
                for (LONG y = p.rect.top; y < p.rect.bottom; ++y)
                    for (LONG x = p.rect.left; x < p.rect.right; ++x) {
                        const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
                        const double d = u * u + v * v;
                        if (d > 1.0) continue;
                        const double inner =
                            (1.0 - 1.0 / std::min(rx, ry)) * (1.0 - 1.0 / std::min(rx, ry));
                        if (d >= inner && p.pen.style != PS_NULL)
                            plot(x, y, p.pen.color);
                        else if (p.filled)
                            plot(x, y, p.color);
                    }
                break;
            }
            case afx::DcPrim::kPicture: {
                const afx::Picture& pic = *p.picture;
                const LONG w = p.rect.right - p.rect.left, h = p.rect.bottom - p.rect.top;
                if (pic.width <= 0 || pic.height <= 0) break;
                for (LONG y = 0; y < h; ++y)
                    for (LONG x = 0; x < w; ++x) {
                        const std::size_t sx = static_cast<std::size_t>(x * pic.width / w);
                        const std::size_t sy = static_cast<std::size_t>(y * pic.height / h);
                        const DWORD px = pic.pixels[sy * static_cast<std::size_t>(pic.width) + sx];
                        if ((px >> 24) == 0xFF) continue;  // transparent
                        plot(p.rect.left + x, p.rect.top + y, fromPixel(px));
                    }
                break;
            }
            case afx::DcPrim::kText:
                // Glyphs are not drawn into pixels: only their opaque background.
                break;
        }
    }
    static bool inside(const std::vector<POINT>& pts, double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    }
};

}  // namespace

// --- drawing ----------------------------------------------------------------

#define TQ_RASTER(op)                                                                             \
    do {                                                                                          \
        if (m_memory && m_bitmap) {                                                               \
            Rasterizer r{this, [this](int x, int y, COLORREF c) { plot(x, y, c); },               \
                         [this](POINT a, POINT b, const afx::DcPen& p) { lineDevice(a, b, p); }}; \
            r.run(op);                                                                            \
        }                                                                                         \
    } while (0)

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    afx::DcBrush brush;
    if (!lpRect || !pBrush || !brushOf(pBrush->m_hObject, brush) || brush.style == BS_NULL) return;
    afx::DcOp& op = record(afx::DcOpKind::kFillRect);
    op.rect = toDevice(*lpRect);
    op.color = brush.color;
    op.state.brush = brush;
    TQ_RASTER(op);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    if (!lpRect) return;
    // As the system does it: the fill leaves the background colour set to clr.
    m_state.bkColor = clr;
    afx::DcOp& op = record(afx::DcOpKind::kFillSolidRect);
    op.rect = toDevice(*lpRect);
    op.color = clr;
    TQ_RASTER(op);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    if (!lpRect) return;
    m_state.bkColor = clrBottomRight;
    afx::DcOp& op = record(afx::DcOpKind::kDraw3dRect);
    op.rect = toDevice(*lpRect);
    op.color = clrTopLeft;
    op.color2 = clrBottomRight;
    TQ_RASTER(op);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    const RECT r{x, y, x + cx, y + cy};
    Draw3dRect(&r, clrTopLeft, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
    if (!lpRect) return FALSE;
    afx::DcOp& op = record(afx::DcOpKind::kDrawEdge);
    op.rect = toDevice(*lpRect);
    op.type = nEdge;
    op.flags = nFlags;
    TQ_RASTER(op);
    if (nFlags & BF_ADJUST) {
        const int width = ((nEdge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) ? 1 : 0) +
                          ((nEdge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) ? 1 : 0);
        if (nFlags & BF_LEFT) lpRect->left += width;
        if (nFlags & BF_TOP) lpRect->top += width;
        if (nFlags & BF_RIGHT) lpRect->right -= width;
        if (nFlags & BF_BOTTOM) lpRect->bottom -= width;
    }
    return TRUE;
}

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
    if (!lpRect || nType < DFC_CAPTION || nType > DFC_BUTTON) return FALSE;
    afx::DcOp& op = record(afx::DcOpKind::kDrawFrameControl);
    op.rect = toDevice(*lpRect);
    op.type = nType;
    op.flags = nState;
    TQ_RASTER(op);
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
    if (!lpRect) return;
    afx::DcOp& op = record(afx::DcOpKind::kDrawFocusRect);
    op.rect = toDevice(*lpRect);
    TQ_RASTER(op);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    afx::DcOp& op = record(afx::DcOpKind::kRectangle);
    op.rect =
        toDevice(RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    TQ_RASTER(op);
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect) {
    return lpRect ? Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::Ellipse(LPCRECT lpRect) {
    if (!lpRect) return FALSE;
    afx::DcOp& op = record(afx::DcOpKind::kEllipse);
    op.rect = toDevice(*lpRect);
    TQ_RASTER(op);
    return TRUE;
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    afx::DcBrush brush;
    if (!lpRect || !pBrush || !brushOf(pBrush->m_hObject, brush)) return;
    const RECT r = *lpRect;
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    FillSolidRect(r.left, r.top, w, 1, brush.color);
    FillSolidRect(r.left, r.bottom - 1, w, 1, brush.color);
    FillSolidRect(r.left, r.top, 1, h, brush.color);
    FillSolidRect(r.right - 1, r.top, 1, h, brush.color);
}

CPoint CDC::MoveTo(int x, int y) {
    const POINT previous = m_state.current;
    m_state.current = {x, y};
    return CPoint(previous);
}

CPoint CDC::MoveTo(POINT point) {
    return MoveTo(point.x, point.y);
}

BOOL CDC::LineTo(int x, int y) {
    afx::DcOp& op = record(afx::DcOpKind::kLine);
    op.points = {toDevice(m_state.current), toDevice(POINT{x, y})};
    m_state.current = {x, y};
    TQ_RASTER(op);
    return TRUE;
}

BOOL CDC::LineTo(POINT point) {
    return LineTo(point.x, point.y);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
    if (!lpPoints || nCount < 2) return FALSE;
    afx::DcOp& op = record(afx::DcOpKind::kPolyline);
    for (int i = 0; i < nCount; ++i) op.points.push_back(toDevice(lpPoints[i]));
    TQ_RASTER(op);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    if (!lpPoints || nCount < 2) return FALSE;
    afx::DcOp& op = record(afx::DcOpKind::kPolygon);
    for (int i = 0; i < nCount; ++i) op.points.push_back(toDevice(lpPoints[i]));
    TQ_RASTER(op);
    return TRUE;
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    if (!lpszString || !lpRect) return 0;
    std::wstring text = nCount < 0 ? std::wstring(lpszString)
                                   : std::wstring(lpszString, static_cast<std::size_t>(nCount));
    if (nCount < 0) text = lpszString;
    if (!(nFormat & DT_NOPREFIX)) text = withoutPrefix(text);
    const int h = afx::textHeight(m_state.font);
    const LONG width = lpRect->right - lpRect->left;
    std::vector<std::wstring> lines;
    if (nFormat & DT_SINGLELINE) {
        std::wstring one;
        for (const wchar_t ch : text)
            if (ch != L'\r' && ch != L'\n') one += ch;
        lines.push_back(one);
    } else {
        for (const std::wstring& l : splitLines(text)) {
            if (nFormat & DT_WORDBREAK)
                for (const std::wstring& w : wrap(l, static_cast<int>(width), m_state.font))
                    lines.push_back(w);
            else
                lines.push_back(l);
        }
    }
    if (nFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) {
        const auto cut = (nFormat & DT_PATH_ELLIPSIS)   ? pathEllipsis
                         : (nFormat & DT_WORD_ELLIPSIS) ? wordEllipsis
                                                        : endEllipsis;
        for (std::wstring& l : lines) l = cut(l, static_cast<int>(width), m_state.font);
    }
    LONG widest = 0;
    for (const std::wstring& l : lines)
        widest = std::max<LONG>(widest, afx::textWidth(m_state.font, l));
    const int height = h * static_cast<int>(lines.size());
    if (nFormat & DT_CALCRECT) {
        lpRect->right = lpRect->left + widest;
        lpRect->bottom = lpRect->top + height;
        return height;
    }
    LONG top = lpRect->top;
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER)
            top = lpRect->top + (lpRect->bottom - lpRect->top - h) / 2;
        else if (nFormat & DT_BOTTOM)
            top = lpRect->bottom - h;
    }
    afx::DcOp& op = record(afx::DcOpKind::kText);
    op.rect = toDevice(*lpRect);
    op.flags = nFormat;
    op.color = m_state.textColor;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LONG w = afx::textWidth(m_state.font, lines[i]);
        LONG x = lpRect->left;
        if (nFormat & DT_CENTER)
            x = lpRect->left + (width - w) / 2;
        else if (nFormat & DT_RIGHT)
            x = lpRect->right - w;
        op.points.push_back(toDevice(POINT{x, top + static_cast<LONG>(i) * h}));
        if (i) op.text += L'\n';
        op.text += lines[i];
    }
    if (!(nFormat & DT_NOCLIP)) {
        // The text is cut at the rectangle.
        std::vector<RECT> clip;
        const std::vector<RECT> current =
            op.state.clipped ? op.state.clip : std::vector<RECT>{kEverywhere};
        for (const RECT& c : current)
            if (const RECT i = intersect(c, op.rect); !empty(i)) clip.push_back(i);
        op.state.clipped = true;
        op.state.clip = clip;
    }
    TQ_RASTER(op);
    return height;
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    afx::DcOp& op = record(afx::DcOpKind::kText);
    op.text = str.GetString();
    op.color = m_state.textColor;
    op.flags = DT_NOCLIP | DT_SINGLELINE | DT_NOPREFIX;
    op.points = {toDevice(POINT{x, y})};
    const int h = afx::textHeight(m_state.font);
    op.rect = toDevice(RECT{x, y, x + afx::textWidth(m_state.font, str.GetString()), y + h});
    TQ_RASTER(op);
    return TRUE;
}

CSize CDC::GetTextExtent(const CString& str) const {
    return GetTextExtent(str.GetString(), str.GetLength());
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
    if (!lpszString || nCount < 0) return CSize(0, 0);
    // A count past the string's end measures up to its end.
    const std::wstring text(lpszString, wcsnlen(lpszString, static_cast<std::size_t>(nCount)));
    return CSize(afx::textWidth(m_state.font, text), afx::textHeight(m_state.font));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
    if (!lpMetrics) return FALSE;
    const LOGFONTW& f = m_state.font;
    const LONG h = afx::textHeight(f);
    TEXTMETRICW tm{};
    tm.tmHeight = h;
    tm.tmAscent = afx::textBaseline(f);
    tm.tmDescent = h - tm.tmAscent;
    tm.tmInternalLeading = h / 6;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = afx::textAdvance(f);
    tm.tmMaxCharWidth = tm.tmAveCharWidth;
    tm.tmWeight = f.lfWeight ? f.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = L' ';
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = L'?';
    tm.tmBreakChar = L' ';
    tm.tmItalic = f.lfItalic;
    tm.tmUnderlined = f.lfUnderline;
    tm.tmStruckOut = f.lfStrikeOut;
    tm.tmCharSet = f.lfCharSet;
    *lpMetrics = tm;
    return TRUE;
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

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return DrawIconEx(x, y, hIcon, 0, 0);
}

BOOL CDC::DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH, UINT) {
    afx::Picture picture;
    if (!afx::iconPicture(hIcon, picture)) return FALSE;
    if (cx <= 0) cx = picture.width > 0 ? picture.width : GetSystemMetrics(SM_CXICON);
    if (cy <= 0) cy = picture.height > 0 ? picture.height : GetSystemMetrics(SM_CYICON);
    afx::DcOp& op = record(afx::DcOpKind::kIcon);
    op.rect = toDevice(RECT{x, y, x + cx, y + cy});
    op.icon = hIcon;
    op.picture = std::make_shared<const afx::Picture>(std::move(picture));
    TQ_RASTER(op);
    return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH) {
    afx::Picture picture;
    if (!afx::iconPicture(hIcon, picture)) return FALSE;
    afx::DcOp& op = record(afx::DcOpKind::kDrawState);
    op.type = DST_ICON;
    op.flags = nFlags;
    op.icon = hIcon;
    op.rect = toDevice(RECT{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy});
    op.picture = std::make_shared<const afx::Picture>(std::move(picture));
    TQ_RASTER(op);
    return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH) {
    afx::Picture picture;
    if (!afx::bitmapPicture(hBitmap, picture)) return FALSE;
    if (size.cx <= 0) size.cx = picture.width;
    if (size.cy <= 0) size.cy = picture.height;
    afx::DcOp& op = record(afx::DcOpKind::kDrawState);
    op.type = DST_BITMAP;
    op.flags = nFlags;
    op.rect = toDevice(RECT{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy});
    op.picture = std::make_shared<const afx::Picture>(std::move(picture));
    TQ_RASTER(op);
    return TRUE;
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText,
                    int nTextLen, HBRUSH) {
    if (!lpszText) return FALSE;
    std::wstring text = nTextLen > 0 ? std::wstring(lpszText, static_cast<std::size_t>(nTextLen))
                                     : std::wstring(lpszText);
    if (bPrefixText) text = withoutPrefix(text);
    afx::DcOp& op = record(afx::DcOpKind::kDrawState);
    op.type = DST_TEXT;
    op.flags = nFlags;
    op.text = text;
    op.color = m_state.textColor;
    op.rect = toDevice(RECT{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy});
    TQ_RASTER(op);
    return TRUE;
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                       DWORD dwMode) {
    if (!pVertices || !pMesh || (dwMode != GRADIENT_FILL_RECT_H && dwMode != GRADIENT_FILL_RECT_V))
        return FALSE;
    const auto* mesh = static_cast<const GRADIENT_RECT*>(pMesh);
    for (ULONG i = 0; i < nMeshElements; ++i)
        if (mesh[i].UpperLeft >= nVertices || mesh[i].LowerRight >= nVertices) return FALSE;
    for (ULONG i = 0; i < nMeshElements; ++i) {
        const TRIVERTEX& a = pVertices[mesh[i].UpperLeft];
        const TRIVERTEX& b = pVertices[mesh[i].LowerRight];
        afx::DcOp& op = record(afx::DcOpKind::kGradientFill);
        op.rect = toDevice(
            RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        op.type = dwMode;
        op.color = RGB(a.Red >> 8, a.Green >> 8, a.Blue >> 8);
        op.color2 = RGB(b.Red >> 8, b.Green >> 8, b.Blue >> 8);
        TQ_RASTER(op);
    }
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    afx::DcOp& op = record(afx::DcOpKind::kSetPixel);
    op.rect = toDevice(RECT{x, y, x + 1, y + 1});
    op.color = crColor;
    TQ_RASTER(op);
    if (!m_memory) return crColor;
    return GetPixel(x, y);
}

COLORREF CDC::GetPixel(int x, int y) const {
    const afx::Picture* p = m_memory ? afx::bitmapPixels(m_bitmap) : nullptr;
    const POINT d = toDevice(POINT{x, y});
    if (!p || d.x < 0 || d.y < 0 || d.x >= p->width || d.y >= p->height) return CLR_INVALID;
    return fromPixel(p->pixels[static_cast<std::size_t>(d.y) * static_cast<std::size_t>(p->width) +
                               static_cast<std::size_t>(d.x)]);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop) {
    if (nWidth <= 0 || nHeight <= 0) return FALSE;
    const RECT target = toDevice(RECT{x, y, x + nWidth, y + nHeight});
    if (dwRop == BLACKNESS || dwRop == WHITENESS || dwRop == PATCOPY) {
        afx::DcOp& op = record(afx::DcOpKind::kBitBlt);
        op.rect = target;
        op.flags = dwRop;
        op.color = dwRop == BLACKNESS   ? RGB(0, 0, 0)
                   : dwRop == WHITENESS ? RGB(255, 255, 255)
                                        : m_state.brush.color;
        TQ_RASTER(op);
        return TRUE;
    }
    if (!pSrcDC || nSrcWidth <= 0 || nSrcHeight <= 0) return FALSE;
    const afx::Picture* src = pSrcDC->m_memory ? afx::bitmapPixels(pSrcDC->m_bitmap) : nullptr;
    if (!src) return FALSE;
    // The source part, scaled to the target size; outside the source is black.
    auto part = std::make_shared<afx::Picture>();
    part->width = nWidth;
    part->height = nHeight;
    part->pixels.assign(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight), 0);
    const POINT s0 = pSrcDC->toDevice(POINT{xSrc, ySrc});
    for (int j = 0; j < nHeight; ++j)
        for (int i = 0; i < nWidth; ++i) {
            const long sx = s0.x + static_cast<long>(i) * nSrcWidth / nWidth;
            const long sy = s0.y + static_cast<long>(j) * nSrcHeight / nHeight;
            if (sx < 0 || sy < 0 || sx >= src->width || sy >= src->height) continue;
            part->pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(nWidth) +
                         static_cast<std::size_t>(i)] =
                src->pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(src->width) +
                            static_cast<std::size_t>(sx)];
        }
    if (dwRop == SRCAND || dwRop == SRCPAINT) {
        // Combines with what the target holds (a memory target only).
        const afx::Picture* dst = m_memory ? afx::bitmapPixels(m_bitmap) : nullptr;
        for (int j = 0; dst && j < nHeight; ++j)
            for (int i = 0; i < nWidth; ++i) {
                const long tx = target.left + i, ty = target.top + j;
                if (tx < 0 || ty < 0 || tx >= dst->width || ty >= dst->height) continue;
                const DWORD d = dst->pixels[static_cast<std::size_t>(ty) *
                                                static_cast<std::size_t>(dst->width) +
                                            static_cast<std::size_t>(tx)];
                DWORD& p =
                    part->pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(nWidth) +
                                 static_cast<std::size_t>(i)];
                p = dwRop == SRCAND ? (p & d) : (p | d);
            }
    } else if (dwRop != SRCCOPY) {
        return FALSE;
    }
    afx::DcOp& op = record(afx::DcOpKind::kBitBlt);
    op.rect = target;
    op.flags = dwRop;
    op.picture = part;
    TQ_RASTER(op);
    // Glyphs are not in the pixels: a plain copy brings along the texts the
    // source recorded inside the copied part, moved with it and clipped to
    // the target, so that a double-buffered paint still shows its text.
    if (dwRop == SRCCOPY && nWidth == nSrcWidth && nHeight == nSrcHeight && pSrcDC != this) {
        const CRect source(s0.x, s0.y, s0.x + nWidth, s0.y + nHeight);
        const LONG dx = target.left - source.left, dy = target.top - source.top;
        const afx::DcLog texts = pSrcDC->log();
        for (const afx::DcOp& t : texts) {
            CRect inside;
            if (t.kind != afx::DcOpKind::kText || !inside.IntersectRect(t.rect, source)) continue;
            afx::DcOp moved = t;
            CRect moving(moved.rect);
            moving.OffsetRect(dx, dy);
            moved.rect = moving;
            for (POINT& pt : moved.points) {
                pt.x += dx;
                pt.y += dy;
            }
            std::vector<RECT> clips;
            const std::vector<RECT> from =
                t.state.clipped ? t.state.clip : std::vector<RECT>{source};
            for (const RECT& c : from) {
                CRect shifted(c);
                shifted.OffsetRect(dx, dy);
                CRect both;
                if (!both.IntersectRect(shifted, target)) continue;
                if (!m_state.clipped) {
                    clips.push_back(both);
                    continue;
                }
                for (const RECT& own : m_state.clip) {
                    CRect kept;
                    if (kept.IntersectRect(both, own)) clips.push_back(kept);
                }
            }
            moved.state.clip = std::move(clips);
            moved.state.clipped = true;
            moved.state.origin = m_state.origin;
            m_log->push_back(std::move(moved));
        }
    }
    return TRUE;
}

// --- window contexts ----------------------------------------------------------

namespace {

void initWindowDc(CDC& dc, HWND hWnd) {
    if (const HFONT font = reinterpret_cast<HFONT>(SendMessageW(hWnd, WM_GETFONT, 0, 0)))
        dc.SelectObject(font);
}

}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : CPaintDC(pWnd ? pWnd->m_hWnd : nullptr) {}

CPaintDC::CPaintDC(HWND hWnd) {
    m_hWndPaint = hWnd;
    auto& targets = table().paintTargets;
    if (const auto it = targets.find(hWnd); it != targets.end()) {
        // Painted as part of a window tree: into the tree's log, at the
        // window's place and inside its rectangle.
        const CDC& tree = *it->second;
        shareLog(tree);
        SetViewportOrg(tree.state().origin.x, tree.state().origin.y);
        setDeviceClip(tree.state().clipped, tree.state().clip);
        m_inTree = true;
    } else if (const auto active = table().activePaints.find(hWnd);
               active != table().activePaints.end()) {
        // A paint inside the window's own paint (a graphics device drawing
        // for the window) adds to that paint, as on a screen.
        shareLog(*active->second);
        m_inTree = true;
    } else if (hWnd) {
        table().activePaints[hWnd] = this;
        m_registered = true;
    }
    initWindowDc(*this, hWnd);
    m_ps.hdc = m_hDC;
    ::GetClientRect(hWnd, &m_ps.rcPaint);
}

CPaintDC::~CPaintDC() {
    if (m_registered) table().activePaints.erase(m_hWndPaint);
    // A paint on its own replaces what the window showed before.
    if (!m_inTree && IsWindow(m_hWndPaint)) table().windowLogs[m_hWndPaint] = log();
}

CWindowDC::CWindowDC(CWnd* pWnd) : CWindowDC(pWnd ? pWnd->m_hWnd : nullptr) {}

CWindowDC::CWindowDC(HWND hWnd) {
    m_hWndPaint = hWnd;
    initWindowDc(*this, m_hWndPaint);
}

CWindowDC::~CWindowDC() {
    if (!IsWindow(m_hWndPaint)) return;
    afx::DcLog& target = table().frameLogs[m_hWndPaint];
    target.insert(target.end(), log().begin(), log().end());
}

CClientDC::CClientDC(CWnd* pWnd) {
    m_hWndPaint = pWnd ? pWnd->m_hWnd : nullptr;
    initWindowDc(*this, m_hWndPaint);
}

CClientDC::~CClientDC() {
    if (!IsWindow(m_hWndPaint)) return;
    afx::DcLog& target = table().windowLogs[m_hWndPaint];
    target.insert(target.end(), log().begin(), log().end());
}

void CDC::setDeviceClip(bool clipped, std::vector<RECT> clip) {
    m_state.clipped = clipped;
    m_state.clip = std::move(clip);
}

namespace afx {

namespace {

void paintOne(HWND h, HWND root, CDC& dc, const std::vector<RECT>& parentClip, bool isRoot) {
    if (!isRoot && !IsWindowVisible(h)) return;
    POINT origin{0, 0};
    ::MapWindowPoints(h, root, &origin, 1);
    RECT client{};
    ::GetClientRect(h, &client);
    const RECT deviceRect{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    std::vector<RECT> clip;
    for (const RECT& c : parentClip)
        if (const RECT i = intersect(c, deviceRect); !empty(i)) clip.push_back(i);
    if (clip.empty()) return;
    const DcState saved = dc.state();
    dc.SetViewportOrg(origin.x, origin.y);
    dc.setDeviceClip(true, clip);
    if (!SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0)) {
        wchar_t cls[32]{};
        GetClassNameW(h, cls, 32);
        // Dialogs and the library's frames show the face colour.
        if (isRoot || std::wstring(cls) == L"#32770") {
            const RECT all{0, 0, client.right, client.bottom};
            dc.FillSolidRect(&all, GetSysColor(COLOR_3DFACE));
        }
    }
    table().paintTargets[h] = &dc;
    SendMessageW(h, WM_PAINT, 0, 0);
    table().paintTargets.erase(h);
    std::vector<HWND> children;
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    // The first child is on top: it is painted last.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (IsWindow(*it)) paintOne(*it, root, dc, clip, false);
    dc.SetViewportOrg(saved.origin.x, saved.origin.y);
    dc.setDeviceClip(saved.clipped, saved.clip);
}

}  // namespace

void paintWindowTree(HWND root, CDC& dc) {
    if (!IsWindow(root)) return;
    paintOne(root, root, dc, {kEverywhere}, true);
}

}  // namespace afx

namespace afx {

bool isInvalid(HWND hWnd) {
    const auto& invalid = table().invalid;
    return std::find(invalid.begin(), invalid.end(), hWnd) != invalid.end();
}

void paintInvalidWindows() {
    // A paint may invalidate again: each window paints once per call.
    std::vector<HWND> waiting;
    waiting.swap(table().invalid);
    for (const HWND h : waiting)
        if (IsWindow(h)) SendMessageW(h, WM_PAINT, 0, 0);
}

}  // namespace afx

BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
    if (!IsWindow(hWnd)) return FALSE;
    if (!afx::isInvalid(hWnd)) table().invalid.push_back(hWnd);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT*) {
    if (!IsWindow(hWnd)) return FALSE;
    auto& invalid = table().invalid;
    invalid.erase(std::remove(invalid.begin(), invalid.end(), hWnd), invalid.end());
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    if (!IsWindow(hWnd)) return FALSE;
    if (afx::isInvalid(hWnd)) {
        ValidateRect(hWnd, nullptr);
        SendMessageW(hWnd, WM_PAINT, 0, 0);
    }
    return TRUE;
}

HDC GetDC(HWND hWnd) {
    if (!IsWindow(hWnd)) return nullptr;
    auto dc = std::make_unique<CClientDC>(CWnd::FromHandle(hWnd));
    const HDC h = dc->m_hDC;
    table().windowDcs[h] = std::move(dc);
    return h;
}

int ReleaseDC(HWND, HDC hDC) {
    // The context's drawing joins the window's paint log as it goes.
    return table().windowDcs.erase(hDC) ? 1 : 0;
}
