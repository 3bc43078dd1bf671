#pragma once
// The geometry of curved label text, apart from drawing it.
#include <vector>

#include "tqstyles/tqstdrawcurvedtext.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcDbText;

namespace tqstyles {

// The copy of the curve that carries the text's bottom edge (the caller's),
// and whether the host's offsets run opposite to the text's side; null when
// no copy of the curve reaches the anchor.
ZcDbCurve* curvedTextBaseCurve(const ZcDbMText& text, const ZcDbCurve& curve,
                               const TqStCurvedTextFrame& frame, bool& reversed);
// Replaces the curve by its offset (negated when reversed) when the
// distance is not negligible and the reference is below 0.
void offsetCurveInPlace(ZcDbCurve*& curve, double distance, double reference, bool reversed);
// The offsets at k·first and k·second, k being -1 when reversed, turned
// again when the reference is below 0; null where the host makes none.
void offsetCurvePair(const ZcDbCurve& curve, double first, double second, double reference,
                     bool reversed, ZcDbCurve*& firstCurve, ZcDbCurve*& secondCurve);
// The first curve of the host's offset at the distance (the caller's); null
// when there is none.
ZcDbCurve* offsetCurveCopy(const ZcDbCurve& curve, double distance);

// The characters of the text set along the curve, one single-line text each
// (the caller's); false, with nothing made, when the text is to be drawn
// straight.
bool curvedTextCharacters(const ZcDbMText& text, const ZcDbCurve& curve,
                          const TqStCurvedTextFrame& frame, std::vector<ZcDbText*>& characters);
// The band around the curved text: the closed outline (42 vertices for
// border type 0, 44 with four arcs for the others) and the outline the mask
// fills (the arcs sampled). False when the text is framed straight.
bool curvedTextBand(const ZcDbMText& text, const ZcDbCurve& curve, const TqStCurvedTextFrame& frame,
                    int borderType, double gap, ZcDbPolyline& outline, ZcGePoint3dArray& mask);

}  // namespace tqstyles
