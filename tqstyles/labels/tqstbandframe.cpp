/*
 * Draws a data band's border and the title column beside it as flat geometry at z = 0. The title's
 * horizontal positions start from the band's lower left corner: two helpers give the box's sides,
 * and the box and the text location build on them. The draw functions work independently; each
 * asks its display style whether the view shows it and sets that style's traits before its
 * geometry goes out.
 */
#include "tqstyles/tqstbandframe.h"

#include <algorithm>

#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

void bandSegment(ZcGiWorldDraw* draw, const ZcGePoint2d& from, const ZcGePoint2d& to) {
    const ZcGePoint3d points[2] = {ZcGePoint3d(from.x, from.y, 0.0), ZcGePoint3d(to.x, to.y, 0.0)};
    draw->geometry().polyline(2, points);
}

// A missing style counts as not shown, so callers may pass null for a part.
bool drawn(TqRsDisplayStyle* component, ZcDbEntity* view) {
    return component && component->visibleForDraw(view);
}

}  // namespace

// With the default offset 5 and width 80, a band whose lower.x is 100 has its title box from x =
// 15 to x = 95.
double tqstBandTitleLeft(const TqStBandTitle& title, const ZcGePoint2d& lower) {
    return lower.x - title.offset - title.width;
}

double tqstBandTitleRight(const TqStBandTitle& title, const ZcGePoint2d& lower) {
    return lower.x - title.offset;
}

ZcGePoint2d tqstBandTitleTextLocation(const TqStBandTitle& title, const ZcGePoint2d& lower,
                                      const ZcGePoint2d& upper) {
    // The factors (column - 1) and (row - 1) turn the text offset inwards at the sides and cancel
    // it in the middle. With the default title, lower (100, 0) and upper.y 8, attachment 4 gives
    // (55, 4) and attachment 8 gives (94, 1).
    const int column = title.attachment % 3;
    const int row = title.attachment / 3;
    return ZcGePoint2d(
        tqstBandTitleLeft(title, lower) + column * title.width * 0.5 -
            (column - 1) * title.textOffset,
        std::max(lower.y, upper.y) - row * title.bandHeight * 0.5 + (row - 1) * title.textOffset);
}

void tqstDrawBandBorder(ZcGiWorldDraw* draw, ZcDbEntity* view, TqRsDisplayStyle* border,
                        const ZcGePoint2d& lower, const ZcGePoint2d& upper, int& marker,
                        ZcArray<ZcGePoint2d>& starts, ZcArray<ZcGePoint2d>& ends) {
    // Returning before the marker is touched leaves the numbering and both lists unchanged when
    // the border is not shown.
    if (!draw || !drawn(border, view)) return;
    border->setSubEntityTraits(&draw->subEntityTraits(), view);
    const ZcGePoint2d corners[5] = {ZcGePoint2d(lower.x, lower.y), ZcGePoint2d(lower.x, upper.y),
                                    ZcGePoint2d(upper.x, upper.y), ZcGePoint2d(upper.x, lower.y),
                                    ZcGePoint2d(lower.x, lower.y)};
    for (int edge = 0; edge < 4; ++edge) {
        // The view finds the segment of marker m at list index m - 1.
        draw->subEntityTraits().setSelectionMarker(marker++);
        // One start and one end per marker keep the lists in step; a missed append would shift the
        // lookup of later markers.
        starts.append(corners[edge]);
        ends.append(corners[edge + 1]);
        bandSegment(draw, corners[edge], corners[edge + 1]);
    }
}

void tqstDrawBandTitleBox(ZcGiWorldDraw* draw, ZcDbEntity* view, TqRsDisplayStyle* box,
                          const TqStBandTitle& title, const ZcGePoint2d& lower,
                          const ZcGePoint2d& upper) {
    if (!draw || !drawn(box, view)) return;
    const double left = tqstBandTitleLeft(title, lower);
    const double right = tqstBandTitleRight(title, lower);
    box->setSubEntityTraits(&draw->subEntityTraits(), view);
    const ZcGePoint2d corners[5] = {ZcGePoint2d(left, lower.y), ZcGePoint2d(left, upper.y),
                                    ZcGePoint2d(right, upper.y), ZcGePoint2d(right, lower.y),
                                    ZcGePoint2d(left, lower.y)};
    for (int edge = 0; edge < 4; ++edge) bandSegment(draw, corners[edge], corners[edge + 1]);
}

void tqstDrawBandTitleText(ZcGiWorldDraw* draw, ZcDbEntity* view, TqRsDisplayStyle* text,
                           const TqStBandTitle& title, const ZcGePoint2d& lower,
                           const ZcGePoint2d& upper, const CString& contents,
                           const TqStFeatureData* data) {
    if (!draw || !drawn(text, view)) return;
    ZcDbMText mtext;
    mtext.setTextStyle(title.textStyle);
    mtext.setTextHeight(title.textHeight);
    // Wraps the text at 76 for the default width of 80; the 4 units are fixed and do not follow
    // textOffset.
    mtext.setWidth(title.width - 4.0);
    // The host numbers its attachments from 1.
    mtext.setAttachment(static_cast<ZcDbMText::AttachmentPoint>(title.attachment + 1));
    const ZcGePoint2d at = tqstBandTitleTextLocation(title, lower, upper);
    mtext.setLocation(ZcGePoint3d(at.x, at.y, 0.0));
    text->setSubEntityTraits(&draw->subEntityTraits(), view);
    mtext.setContents(tqstContentToDisplay(contents, data).GetString());
    tqstDrawMText(draw, &mtext);
}
