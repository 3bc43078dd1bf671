// Drawing: what an operation comes to in simple shapes (afx::primitives),
// the writing of those shapes into a memory bitmap, and the fills, edges,
// frames, shapes and lines of a device context.
#include "afx/cdc.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "internal/cdcgdi.h"

using afx::gdi::brushOf;
using afx::gdi::empty;
using afx::gdi::fromPixel;
using afx::gdi::splitLines;
using afx::gdi::toPixel;

namespace {

// Defines how recorded operations look and draws them. afx::primitives reduces an operation to
// fills, lines, polygons, ellipses, texts and pictures, using the helpers here, which append to
// one list in painting order so that later shapes cover earlier ones. Rasterizer::run walks that
// same list and plots it into pixels, so bitmap and replayer agree. The CDC methods at the end
// produce the operations: they check input, call record, fill in device coordinates and invoke
// TQ_RASTER once all fields are set.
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
    // Top and left stop one pixel short, leaving the top-right and bottom-left corners to the
    // other colour. For a 10 by 10 rectangle at the origin the top line covers x 0 to 8, while the
    // right line covers x 9 over the full height.
    if (sides & BF_TOP) fill({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    if (sides & BF_LEFT) fill({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    if (sides & BF_RIGHT) fill({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    if (sides & BF_BOTTOM) fill({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

// A rectangle narrower than twice the step comes out inverted; the fill loop in Rasterizer::draw
// then covers no pixels.
RECT shrink(RECT r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// Works from the outside in: an outer line, an inner line, then the middle, with r shrinking by
// one pixel after each line so that the parts never overlap.
void edgePrims(std::vector<afx::DcPrim>& out, RECT r, UINT edge, UINT flags) {
    const UINT sides = flags & BF_RECT;
    // A mono edge is a single line in the window frame colour, whichever edge was asked for.
    if (flags & BF_MONO) {
        edgeLines(out, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME), sides);
        return;
    }
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        // If both outer bits are set, raised wins; the inner line is decided the same way.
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
        // Shrinks for a flat edge too, although no inner line was drawn. That agrees with
        // DrawEdge, which counts the inner bits under BF_ADJUST without looking at BF_FLAT.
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

// Right and bottom are exclusive, so the corners lie one pixel inside: a rectangle from 0 to 10 is
// framed along 0 and 9. Empty rectangles are dropped, as their corners would cross over.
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
    // The low byte of the state picks the kind of button, while the flags such as checked, pushed
    // and inactive lie above it. Whatever is neither a push button nor a radio button is drawn as
    // a check box.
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
                // The dot is inset by three tenths of the width, but at least 3 pixels: a button
                // 13 wide gives an inset of 3 and a dot 7 wide, one 20 wide an inset of 6 and a
                // dot 8 wide.
                dot.rect = shrink(r, std::max<LONG>(3, (r.right - r.left) * 3 / 10));
                dot.color = ink;
                // The null pen keeps Rasterizer::draw from treating the dot's outer pixels as a
                // ring.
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
            // Start, low point and end of the tick, in proportion to the box: in a 13 by 13 box at
            // the origin they are (3, 6), (5, 9) and (10, 3).
            const POINT a{r.left + w / 4, r.top + h / 2},
                b{r.left + w * 5 / 12, r.bottom - h / 4 - 1}, c{r.right - w / 4, r.top + h / 4};
            const afx::DcPen tick{PS_SOLID, 2, ink};
            out.push_back(linePrim(a, b, tick));
            out.push_back(linePrim(b, c, tick));
        }
        return;
    }
    // Push buttons and the remaining control types share a face with an edge. Scroll and menu
    // controls get a glyph on top; captions and push buttons stay blank.
    out.push_back(fillPrim(r, GetSysColor(COLOR_3DFACE)));
    edgePrims(out, r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (op.type == DFC_SCROLL || op.type == DFC_MENU) {
        // The arrow (or the menu check mark) as a small triangle.
        const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        // The glyph's half size is a quarter of the shorter side, at least 2. In a 16 by 16 button
        // s is 4 and the centre (8, 8), so the down arrow has the corners (4, 6), (12, 6) and (8,
        // 10).
        const LONG s = std::max<LONG>(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
        afx::DcPrim p;
        p.kind = afx::DcPrim::kPolygon;
        // Up, left and right are tested by name; the final branch draws the down arrow for every
        // other value, the combo box button included.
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
        // The outline uses the fill's colour, because Rasterizer::draw traces a polygon's edge
        // with its pen after filling it.
        p.pen = {PS_SOLID, 1, c};
        out.push_back(std::move(p));
    }
}

// Colour of step i out of n, where step 0 is exactly a and step n - 1 exactly b. A channel going
// from 0 to 255 in 4 steps takes 0, 85, 170 and 255. The early return also avoids dividing by zero
// when there is one step.
COLORREF lerp(COLORREF a, COLORREF b, int i, int n) {
    if (n <= 1) return a;
    auto mix = [&](int ca, int cb) { return ca + (cb - ca) * i / (n - 1); };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

// The point is the top-left corner of the line, not its base line. The box is as wide as the
// measured text and serves as the opaque background in afx::primitives.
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

// Needs no device context: the operation carries its own state, so it can be translated long after
// it was recorded. System colours are the exception, as they are looked up at the time of
// translation.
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
            // The focus frame ignores the selected pen and takes a fixed black alternating one.
            framePrims(out, op.rect, {PS_ALTERNATE, 1, RGB(0, 0, 0)});
            break;
        case DcOpKind::kRectangle:
        case DcOpKind::kEllipse: {
            if (op.kind == DcOpKind::kRectangle) {
                // The fill comes first and covers the whole rectangle, then the frame is laid over
                // its border pixels.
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
            // An operation drawn with a null pen stays in the log but yields no shapes.
            if (st.pen.style == PS_NULL) break;
            for (std::size_t i = 1; i < op.points.size(); ++i)
                out.push_back(linePrim(op.points[i - 1], op.points[i], st.pen));
            // the last pixel of a line is not drawn: the segment ends one short
            if (!out.empty()) {
                // Just the last segment is shortened, since the end of each earlier one is the
                // start of the next. From (0, 0) to (10, 0) n is 10 and the end becomes (9, 0);
                // from (0, 0) to (4, 2) n is 4 and the end becomes (3, 1).
                POINT& a = out.back().points[0];
                POINT& b = out.back().points[1];
                const LONG dx = b.x - a.x, dy = b.y - a.y;
                const LONG n = std::max(std::abs(dx), std::abs(dy));
                // A segment of no length is left alone, as n is the divisor below.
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
            // Each line of text has its own point; the loop stops at the shorter of the two lists,
            // so a mismatch cannot read past either.
            for (std::size_t i = 0; i < lines.size() && i < op.points.size(); ++i) {
                DcPrim t = textPrim(op, op.points[i], lines[i], op.color);
                // The background must come before the text it lies under. In a memory bitmap this
                // box is all that a text leaves.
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
            // A blit without pixels is one of the source-free codes of StretchBlt and becomes a
            // fill in the colour stored there. An icon without pixels yields nothing.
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
            // One fill per pixel column or row, running from op.color to op.color2: a horizontal
            // gradient 40 wide gives 40 fills. An empty rectangle gives none.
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
        // Nothing to draw: the state in force is copied into the operations themselves, so a
        // replayer need not follow saves and restores.
        case DcOpKind::kRestoreDC:
            break;
    }
    return out;
}

}  // namespace afx

namespace afx::gdi {

void Rasterizer::run(const afx::DcOp& op) {
    for (const afx::DcPrim& p : afx::primitives(op)) draw(p);
}

void Rasterizer::draw(const afx::DcPrim& p) {
    switch (p.kind) {
        case afx::DcPrim::kFill:
            for (LONG y = p.rect.top; y < p.rect.bottom; ++y)
                for (LONG x = p.rect.left; x < p.rect.right; ++x) plot(x, y, p.color);
            break;
        case afx::DcPrim::kLine:
            line(p.points[0], p.points[1], p.pen);
            break;
        case afx::DcPrim::kPolygon: {
            // The bounding box below starts from the first point, so an empty list has to leave
            // early.
            if (p.points.empty()) break;
            if (p.filled) {
                LONG top = p.points[0].y, bottom = top, left = p.points[0].x, right = left;
                for (const POINT& q : p.points) {
                    top = std::min(top, q.y);
                    bottom = std::max(bottom, q.y);
                    left = std::min(left, q.x);
                    right = std::max(right, q.x);
                }
                // Tests each pixel of the bounding box at its centre, hence the 0.5. The cost
                // grows with the box's area times the number of points.
                for (LONG y = top; y <= bottom; ++y)
                    for (LONG x = left; x <= right; ++x)
                        if (inside(p.points, x + 0.5, y + 0.5)) plot(x, y, p.color);
            }
            // The modulo closes the shape: with three points the edges are 0 to 1, 1 to 2 and 2 to
            // 0. Drawn after the fill so that the outline stays on top.
            for (std::size_t i = 0; i < p.points.size(); ++i)
                line(p.points[i], p.points[(i + 1) % p.points.size()], p.pen);
            break;
        }
        case afx::DcPrim::kEllipse: {
            const double cx = (p.rect.left + p.rect.right) / 2.0;
            const double cy = (p.rect.top + p.rect.bottom) / 2.0;
            const double rx = (p.rect.right - p.rect.left) / 2.0;
            const double ry = (p.rect.bottom - p.rect.top) / 2.0;
            // Guards the divisions by the two radii.
            if (rx <= 0 || ry <= 0) break;
            for (LONG y = p.rect.top; y < p.rect.bottom; ++y)
                for (LONG x = p.rect.left; x < p.rect.right; ++x) {
                    // Scales the pixel's centre so that the ellipse becomes a unit circle; d is
                    // the squared distance from the middle, and above 1 the pixel lies outside.
                    const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
                    const double d = u * u + v * v;
                    if (d > 1.0) continue;
                    // Squared radius at which the outline begins, about one pixel inside the rim
                    // whatever the pen's width. For a circle 13 wide the radius is 6.5 and the
                    // limit (1 - 1 / 6.5) squared, about 0.72. With a null pen the rim pixels fall
                    // through to the fill.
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
            // Dereferenced without a check: afx::primitives emits a picture shape only when the
            // picture exists and has pixels.
            const afx::Picture& pic = *p.picture;
            const LONG w = p.rect.right - p.rect.left, h = p.rect.bottom - p.rect.top;
            if (pic.width <= 0 || pic.height <= 0) break;
            for (LONG y = 0; y < h; ++y)
                for (LONG x = 0; x < w; ++x) {
                    // Nearest-pixel scaling: a picture 32 wide in a box 16 wide takes source
                    // column 10 for x = 5. An empty box never reaches the division, since the
                    // loops do not run.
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

// Even-odd test: counts the edges crossed by a ray running right from the point, and an odd count
// means inside. In a square from 0 to 10, the point (4.5, 4.5) crosses just the edge at x = 10.
// Where outlines overlap twice the area counts as outside. j starts at the last point, so the
// closing edge is included.
bool Rasterizer::inside(const std::vector<POINT>& pts, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const double xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
        // The first condition skips horizontal edges, which keeps yj - yi from being zero in the
        // division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

}  // namespace afx::gdi

// --- drawing ----------------------------------------------------------------

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    afx::DcBrush brush;
    // A null brush paints nothing and so records nothing either.
    if (!lpRect || !pBrush || !brushOf(pBrush->m_hObject, brush) || brush.style == BS_NULL) return;
    afx::DcOp& op = record(afx::DcOpKind::kFillRect);
    op.rect = toDevice(*lpRect);
    op.color = brush.color;
    // Records the brush that was really used in place of the selected one; the context's own
    // selection is untouched.
    op.state.brush = brush;
    TQ_RASTER(op);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    if (!lpRect) return;
    // As the system does it: the fill leaves the background colour set to clr.
    m_state.bkColor = clr;
    // Called after the background colour has changed, so that the recorded state already shows the
    // new one.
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
    // Leaves the background colour as a series of solid fills ending with the bottom and right
    // sides would.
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
    // Adjusting comes last because it changes the caller's rectangle, which the operation had to
    // take at full size. With EDGE_RAISED on all sides, (0, 0, 20, 10) comes back as (2, 2, 18,
    // 8); sides not asked for keep their place.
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
    // Accepts the consecutive types from DFC_CAPTION to DFC_BUTTON; anything outside that range is
    // refused unrecorded.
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
    // The corners may come in any order: (10, 10, 2, 2) is recorded as (2, 2, 10, 10).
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
    // The frame has no operation kind of its own: the log shows four solid fills, each one pixel
    // thick and inside the rectangle.
    FillSolidRect(r.left, r.top, w, 1, brush.color);
    FillSolidRect(r.left, r.bottom - 1, w, 1, brush.color);
    FillSolidRect(r.left, r.top, 1, h, brush.color);
    FillSolidRect(r.right - 1, r.top, 1, h, brush.color);
}

// Records nothing; the position takes effect with the next LineTo. It is kept in logical
// coordinates, so changing the viewport origin in between moves the start of the line as well.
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
    // The old position has to be read before the next statement replaces it with the end of this
    // line, from which a following LineTo goes on.
    op.points = {toDevice(m_state.current), toDevice(POINT{x, y})};
    m_state.current = {x, y};
    TQ_RASTER(op);
    return TRUE;
}

BOOL CDC::LineTo(POINT point) {
    return LineTo(point.x, point.y);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) {
    // Fewer than two points make no segment. The pen position is neither used nor changed, unlike
    // in LineTo.
    if (!lpPoints || nCount < 2) return FALSE;
    afx::DcOp& op = record(afx::DcOpKind::kPolyline);
    for (int i = 0; i < nCount; ++i) op.points.push_back(toDevice(lpPoints[i]));
    TQ_RASTER(op);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    if (!lpPoints || nCount < 2) return FALSE;
    afx::DcOp& op = record(afx::DcOpKind::kPolygon);
    // The points are stored as given, without repeating the first; the closing edge is added when
    // the shape is drawn.
    for (int i = 0; i < nCount; ++i) op.points.push_back(toDevice(lpPoints[i]));
    TQ_RASTER(op);
    return TRUE;
}
