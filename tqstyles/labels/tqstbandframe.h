#pragma once
// The frame every data band of a view draws for itself, whatever it shows:
// the band's outline, whose four edges take the view's next selection
// markers so that the view can name them as sub-entities, and the title
// column to the left of the band, a box with a text placed by its
// attachment. The band styles of profile views and of section views draw it
// alike.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqRsDisplayStyle;
class TqStFeatureData;
class ZcDbEntity;
class ZcGiWorldDraw;

// What a band style says of its title column.
struct TqStBandTitle {
    double bandHeight = 8.0;
    double width = 80.0;
    // Between the box's right side and the band's left edge.
    double offset = 5.0;
    double textHeight = 2.0;
    // Between the text and the box's sides.
    double textOffset = 1.0;
    ZcDbObjectId textStyle;
    // 0 (top left) to 8 (bottom right), row by row.
    int attachment = 4;
};

// The title box's left and right x for a band whose lower left corner is
// at `lower`.
double tqstBandTitleLeft(const TqStBandTitle& title, const ZcGePoint2d& lower);
double tqstBandTitleRight(const TqStBandTitle& title, const ZcGePoint2d& lower);
// Where the title text stands: by column (attachment mod 3) at the box's
// left side plus the text offset, its centre or its right side less the
// offset; by row (attachment div 3) at the band's top less the offset, its
// middle or its bottom plus the offset (the band as high as the style says).
ZcGePoint2d tqstBandTitleTextLocation(const TqStBandTitle& title, const ZcGePoint2d& lower,
                                      const ZcGePoint2d& upper);

// The band's outline when `border` is drawn for the view: left, top, right
// and bottom edge, each taking the marker's value (which then grows by one)
// with its ends appended to `starts` and `ends`.
void tqstDrawBandBorder(ZcGiWorldDraw* draw, ZcDbEntity* view, TqRsDisplayStyle* border,
                        const ZcGePoint2d& lower, const ZcGePoint2d& upper, int& marker,
                        ZcArray<ZcGePoint2d>& starts, ZcArray<ZcGePoint2d>& ends);
// The title box, unmarked, when `box` is drawn for the view.
void tqstDrawBandTitleBox(ZcGiWorldDraw* draw, ZcDbEntity* view, TqRsDisplayStyle* box,
                          const TqStBandTitle& title, const ZcGePoint2d& lower,
                          const ZcGePoint2d& upper);
// The title text, its value fields answered by `data`, when `text` is drawn
// for the view.
void tqstDrawBandTitleText(ZcGiWorldDraw* draw, ZcDbEntity* view, TqRsDisplayStyle* text,
                           const TqStBandTitle& title, const ZcGePoint2d& lower,
                           const ZcGePoint2d& upper, const CString& contents,
                           const TqStFeatureData* data);
