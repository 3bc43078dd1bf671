#pragma once
// The plan band of a profile sheet, its labels kept inside the sheet. The
// band writes every element's label where its layout puts it, centred over
// the element's part in the view; on a sheet of a longer road, or at a
// road's end, a label near the sheet's side would cross it. The sheet
// moves such a label inside, along the band, or leaves it to the next
// sheet where that shows more of its element, or leaves it out where,
// moved, it would stand over another label's texts.
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

namespace dozuv::road {

// Draws the sheet's view aside and, where a label of its plan band (of the
// style given) crosses the view's side, lets the plan band stop before the
// elements at that side and draws them by bands over it of their own: one
// with the diagram alone, and one per element with its label moved. A view
// whose labels all stand inside is left as it is.
void sheetPlanLabelsInside(ZcDbDatabase* db, const ZcDbObjectId& viewId,
                           const ZcDbObjectId& planStyle);

}  // namespace dozuv::road
