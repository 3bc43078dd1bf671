// The text half of the drawing primitives: text widths, multiline texts
// and the frame and mask of a straight text.
#include <cmath>

#include "../internal/tqstdrawtraits.h"
#include "../internal/tqstmtextlayout.h"
#include "tqstyles/tqstdraw.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbtext.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// The style a text piece is drawn with: its text style record's font at the
// piece's height. False when the record cannot be read.
bool pieceStyle(const ZcDbText& piece, ZcGiTextStyle& style) {
    // A piece with a null text style is still drawable: the txt font set here at the piece's own
    // height, width factor and oblique angle is then the final answer.
    const ZcDbObjectId id = piece.textStyle();
    style = ZcGiTextStyle(L"txt", L"", piece.height(), piece.widthFactor(), piece.oblique());
    if (id.isNull()) return true;
    ZcDbObjectPointer<ZcDbTextStyleTableRecord> record(id, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return false;
    const ZCHAR* file = nullptr;
    const ZCHAR* name = nullptr;
    // Each name that can be read replaces its default separately, so a record that gives only one
    // of them still yields a usable style.
    if (record->fileName(file) == Zcad::eOk) style.setFileName(file);
    if (record->getName(name) == Zcad::eOk) style.setStyleName(name);
    style.setTextSize(piece.height());
    return true;
}

}  // namespace

// Measures by laying the text out as a temporary ZcDbMText at the origin. The result is the extent
// along world x even when the text runs up the y axis. Empty text or text without valid extents
// gives 0.
double tqstTextWidth(const CString& text, double dHeight, const ZcDbObjectId& textStyle,
                     bool bVertical) {
    if (text.IsEmpty()) return 0.0;
    ZcDbMText mtext;
    mtext.setTextStyle(textStyle);
    mtext.setTextHeight(dHeight);
    mtext.setLocation(ZcGePoint3d::kOrigin);
    mtext.setDirection(bVertical ? ZcGeVector3d::kYAxis : ZcGeVector3d::kXAxis);
    mtext.setAttachment(ZcDbMText::kBottomLeft);
    mtext.setContents(text);
    const ZcDbExtents extents = tqstyles::mtextExtents(mtext);
    if (!extents.isValid()) return 0.0;
    return std::fabs(extents.maxPoint().x - extents.minPoint().x);
}

void tqstDrawMText(ZcGiWorldDraw* pDraw, ZcDbMText* pText) {
    if (!pDraw || !pText) return;
    // A recording context receives the multiline text whole, as one entity; other contexts get it
    // split into single line pieces below.
    if (tqstyles::isRecordingContext(pDraw)) {
        pDraw->geometry().draw(pText);
        return;
    }
    const ZcGeVector3d direction = pText->direction();
    ZcDbVoidPtrArray pieces;
    tqstyles::mtextExplode(*pText, pieces);
    for (void* p : pieces) {
        auto* piece = ZcDbText::cast(static_cast<ZcDbEntity*>(p));
        ZcGiTextStyle style;
        // A piece whose style record cannot be opened is left out of the drawing, but it is still
        // deleted below.
        if (piece && pieceStyle(*piece, style))
            pDraw->geometry().text(piece->position(), piece->normal(), direction,
                                   piece->textString(), -1, false, style);
        // mtextExplode allocates the pieces and leaves them to its caller, so each must be freed
        // here, drawn or not.
        delete static_cast<ZcDbEntity*>(p);
    }
}

void tqstDrawMTextBorder(ZcGiWorldDraw* pDraw, ZcDbMText* pText, int nBorderType, double dGap,
                         bool bBorderVisible, bool bMaskVisible, const ZcCmColor& borderColor,
                         const ZcDbObjectId& borderLinetype, int nBorderLineweight,
                         const bool& bMaskAsWipeout, const ZcCmColor& maskColor) {
    if (!pDraw || !pText || (!bBorderVisible && !bMaskVisible)) return;
    const double g = std::fabs(dGap);
    const ZcGeVector3d dir = pText->direction();
    const ZcGeVector2d d = ZcGeVector2d(dir.x, dir.y).normal();
    const ZcGeVector2d p(-d.y, d.x);
    const double h = tqstyles::mtextActualHeight(*pText), w = tqstyles::mtextActualWidth(*pText);
    // The last line's descenders hang below its base line.
    const double hang = tqstyles::textDescent(pText->textHeight());
    const ZcGePoint3d location = pText->location();
    const ZcGePoint2d l(location.x, location.y);
    ZcGePoint2d p0(0.0, 0.0);
    const int attachment = pText->attachment();
    // Attachments 1 to 9 count in rows of three from the top left. With w 10, h 2.5, hang 0.5 and
    // g 1, attachment 5 is column 1, row 1, so p0 lies 6 back along the text and 2.75 below the
    // insertion point, and the frame measures 12 by 5.
    if (attachment >= 1 && attachment <= 9) {
        const int column = (attachment - 1) % 3;
        const int row = (attachment - 1) / 3;
        const double along = column == 0 ? g : column == 1 ? w / 2 + g : w + g;
        const double across = (row == 0 ? h : row == 1 ? h / 2 : 0.0) + hang + g;
        p0 = l - d * along - p * across;
    }
    const ZcGePoint2d p1 = p0 + d * (w + 2 * g);
    const ZcGePoint2d p2 = p1 + p * (h + hang + 2 * g);
    const ZcGePoint2d p3 = p2 - d * (w + 2 * g);
    ZcGePoint3dArray mask;
    ZcDbPolyline border;
    if (nBorderType == 0) {
        for (const ZcGePoint2d& q : {p0, p1, p2, p3})
            mask.append(ZcGePoint3d(q.x, q.y, location.z));
        unsigned i = 0;
        for (const ZcGePoint2d& q : {p0, p1, p2, p3}) border.addVertexAt(i++, q, 0.0, -1.0, -1.0);
    } else {
        // Half circles of radius t at both ends, sampled every 0.1 rad.
        const double t = (h + hang) / 2 + g;
        const ZcGePoint2d c0 = p0 + p * t, c1 = p1 + p * t;
        const double k = std::atan2(d.y, d.x);
        // Each run covers a quarter turn in 16 steps from 0 to 1.5 rad. The four runs pass from
        // the top over the left to the bottom around c0, then from the bottom over the right to
        // the top around c1, so the mask outline stays counterclockwise.
        auto run = [&](const ZcGePoint2d& centre, int turn) {
            for (int i = 0; i < 16; ++i) {
                const double a = 0.1 * i;
                const ZcGeVector2d s(t * std::cos(k + a), t * std::sin(k + a));
                const ZcGeVector2d v = turn == 0   ? ZcGeVector2d(-s.y, s.x)
                                       : turn == 1 ? -s
                                       : turn == 2 ? ZcGeVector2d(s.y, -s.x)
                                                   : s;
                const ZcGePoint2d q = centre + v;
                mask.append(ZcGePoint3d(q.x, q.y, 0.0));
            }
        };
        run(c0, 0);
        run(c0, 1);
        run(c1, 2);
        run(c1, 3);
        border.addVertexAt(0, p0, 0.0, -1.0, -1.0);
        // A bulge of 1 is a half circle, and on this counterclockwise outline it bows outward. The
        // bulge at vertex 3 needs the closing segment back to p0.
        border.addVertexAt(1, p1, 1.0, -1.0, -1.0);
        border.addVertexAt(2, p2, 0.0, -1.0, -1.0);
        border.addVertexAt(3, p3, 1.0, -1.0, -1.0);
    }
    border.setClosed(true);
    border.setElevation(location.z);
    // The mask goes out before the border; in the other order it would cover the border's line.
    if (bMaskVisible) tqstyles::drawMask(pDraw, mask, maskColor, bMaskAsWipeout);
    if (bBorderVisible)
        tqstyles::drawBorder(pDraw, border, borderColor, borderLinetype, nBorderLineweight);
}
