// Bitmaps and icons on a device context: icons, DrawState with an icon or a
// bitmap, gradient fills, single pixels, BitBlt and StretchBlt.
#include "afx/cdc.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "internal/cdcgdi.h"

using afx::gdi::fromPixel;

// Puts icons, bitmaps, gradients, pixels and blits onto a context. The drawing calls check their
// input first, then take a fresh operation from record, fill it in device coordinates and pass it
// to TQ_RASTER last, so a refused call leaves nothing in the log. Pictures are stored in the
// operation itself, which keeps the log independent of later changes to the source bitmap.
// DrawIcon and BitBlt are special cases of DrawIconEx and StretchBlt, and GetPixel reads the
// selected bitmap directly without recording.
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return DrawIconEx(x, y, hIcon, 0, 0);
}

BOOL CDC::DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH, UINT) {
    afx::Picture picture;
    if (!afx::iconPicture(hIcon, picture)) return FALSE;
    // A size of zero or less means the picture's own size, then the system icon size if the
    // picture has none. DrawIcon relies on this by passing 0, 0. The sizes must be read here,
    // because the picture is moved into the operation further down.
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
    // Unlike the icon overload, a missing size is filled in from the bitmap before the rectangle
    // is built.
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

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements,
                       DWORD dwMode) {
    if (!pVertices || !pMesh || (dwMode != GRADIENT_FILL_RECT_H && dwMode != GRADIENT_FILL_RECT_V))
        return FALSE;
    // The indices of the whole mesh are checked before the first operation is recorded, so one bad
    // index refuses the call without leaving half a gradient behind.
    const auto* mesh = static_cast<const GRADIENT_RECT*>(pMesh);
    for (ULONG i = 0; i < nMeshElements; ++i)
        if (mesh[i].UpperLeft >= nVertices || mesh[i].LowerRight >= nVertices) return FALSE;
    for (ULONG i = 0; i < nMeshElements; ++i) {
        const TRIVERTEX& a = pVertices[mesh[i].UpperLeft];
        const TRIVERTEX& b = pVertices[mesh[i].LowerRight];
        afx::DcOp& op = record(afx::DcOpKind::kGradientFill);
        // The two vertices may be any pair of opposite corners; the rectangle is put in order
        // here.
        op.rect = toDevice(
            RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        op.type = dwMode;
        // Vertex channels are 16 bits wide and the high byte is the colour: 0x8000 becomes 128,
        // 0xFF00 becomes 255.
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
    // Reading back reports what the bitmap really holds now, so a point outside it answers
    // CLR_INVALID instead of crColor.
    return GetPixel(x, y);
}

// Works in three steps: find the pixels of a memory context, apply the viewport origin, then check
// bounds. Rows run from the top without padding, so device point (3, 2) in a bitmap 10 wide is
// word 23.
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
    // These three codes need no source, so they are handled before pSrcDC is checked and may come
    // with a null one. The operation has no picture; afx::primitives fills the target with
    // op.color instead.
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
    // Pixels can be copied from a memory context alone, since other contexts hold just a log.
    const afx::Picture* src = pSrcDC->m_memory ? afx::bitmapPixels(pSrcDC->m_bitmap) : nullptr;
    if (!src) return FALSE;
    // The source part, scaled to the target size; outside the source is black.
    auto part = std::make_shared<afx::Picture>();
    part->width = nWidth;
    part->height = nHeight;
    // Zero is opaque black: a top byte of 0xFF would mark the pixel transparent. Building the part
    // in its own buffer also means a context copying onto itself reads its pixels before any are
    // overwritten.
    part->pixels.assign(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight), 0);
    const POINT s0 = pSrcDC->toDevice(POINT{xSrc, ySrc});
    for (int j = 0; j < nHeight; ++j)
        for (int i = 0; i < nWidth; ++i) {
            // Nearest-pixel scaling, rounding down: stretching 4 source columns to 8, target
            // column 5 reads source column 5 * 4 / 8 = 2.
            const long sx = s0.x + static_cast<long>(i) * nSrcWidth / nWidth;
            const long sy = s0.y + static_cast<long>(j) * nSrcHeight / nHeight;
            if (sx < 0 || sy < 0 || sx >= src->width || sy >= src->height) continue;
            part->pixels[static_cast<std::size_t>(j) * static_cast<std::size_t>(nWidth) +
                         static_cast<std::size_t>(i)] =
                src->pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(src->width) +
                            static_cast<std::size_t>(sx)];
        }
    // The combining is done here, into the part, so that the recorded picture can be drawn as a
    // plain copy. With SRCAND a white source pixel (0xFFFFFF) keeps the target's colour and a
    // black one clears it; SRCPAINT works the other way round.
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
        // Other raster codes are refused before record is called, so the log stays as it was.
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
        // Iterates over a copy, because shareLog can make both contexts write to one log, and the
        // push_back below would then disturb the loop.
        const afx::DcLog texts = pSrcDC->log();
        for (const afx::DcOp& t : texts) {
            CRect inside;
            // Touching the copied part is enough; the clip built below cuts off whatever lies
            // outside it.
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
            // An unclipped text gets the source rectangle as its clip, otherwise the parts of it
            // outside the copy would show at the target.
            const std::vector<RECT> from =
                t.state.clipped ? t.state.clip : std::vector<RECT>{source};
            for (const RECT& c : from) {
                CRect shifted(c);
                shifted.OffsetRect(dx, dy);
                CRect both;
                // Each source clip rectangle is moved, cut to the target and then cut by each of
                // this context's own clip rectangles, giving a new union.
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
            // Set even when no rectangle survived: clipped with an empty list means nothing shows,
            // while unclipped would show the whole text.
            moved.state.clipped = true;
            moved.state.origin = m_state.origin;
            m_log->push_back(std::move(moved));
        }
    }
    return TRUE;
}
