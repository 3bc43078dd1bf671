#pragma once
// Label texts that follow the labelled curve: each line's characters set one
// by one along a copy of the curve moved out to the line, running on
// straight past the curve's ends, and the text's frame and mask bent into a
// band along the curve. Where no such copy of the curve reaches the text,
// both draw as the straight text and frame do.
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDbCurve;
class ZcDbMText;
class ZcGiWorldDraw;

// What the curved drawing reads of the label text component being drawn,
// taken by the component from itself, its layout and its style's feature
// data at the time of drawing.
struct TqStCurvedTextFrame {
    // Where the feature data places the component's anchor ((0, 0) when the
    // style has no location function).
    ZcGePoint2d anchorLocation;
    // The component's text direction and insertion point in the drawing.
    ZcGeVector2d direction = ZcGeVector2d::kXAxis;
    ZcGePoint2d textPointLocation;
    // Counted from 0 (top left) to 8 (bottom right).
    int attachment = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    // The drawing's output scale when the layout scales its sizes, else 1.
    double scale = 1.0;
};

void tqstDrawCurvedMText(ZcGiWorldDraw* pDraw, ZcDbMText* pText, ZcDbCurve* pCurve,
                         const TqStCurvedTextFrame& frame);
// The border and mask arguments mean what they mean for the straight frame.
// Border type 0 gives square ends, any other type round ends.
void tqstDrawCurvedMTextBorder(ZcGiWorldDraw* pDraw, ZcDbMText* pText, ZcDbCurve* pCurve,
                               const TqStCurvedTextFrame& frame, int nBorderType, double dGap,
                               bool bBorderVisible, bool bMaskVisible, const ZcCmColor& borderColor,
                               const ZcDbObjectId& borderLinetype, int nBorderLineweight,
                               const bool& bMaskAsWipeout, const ZcCmColor& maskColor);
