#pragma once
// The design's elements a sheet's side cuts. The profiles module draws a
// vertical curve's label, and a cell or curve of the grades band, only in a
// view that shows the whole of it: a road cut into sheets would lose, at
// each break, the grades band's element the break falls in and the label
// of a curve it falls in. The sheet's picture takes each such element from
// a view that shows it whole, laid over the part of it the sheet shows (its
// ends at that part's ends, its elevations where the sheet draws them):
// the element is drawn and labelled on each sheet it shows on, with its own
// values (the whole tangent's grade and length, the curve's radius), a
// curve's leader rising from where the sheet's side meets the curve. What
// the sheet's pictures show the drawing holds: those parts are lines and
// texts of model space, drawn into the pictures with the view.
#include <vector>

#include "headless/recordedprimitive.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

namespace dozuv::road {

// What the sheet's view leaves out of the elements its sides cut, drawn as
// described above, its texts clear of the texts `drawn` (what the sheet
// draws); nothing when its sides cut none.
std::vector<tqheadless::RecordedPrimitive> sheetCutElements(
    ZcDbDatabase* db, const ZcDbObjectId& viewId,
    const std::vector<tqheadless::RecordedPrimitive>& drawn);

// The same parts as lines and texts appended to model space, in the
// layers, colours and linetypes they are drawn in; their ids (the null id
// for none refused), nothing when the sheet's sides cut no element.
std::vector<ZcDbObjectId> sheetCutEntities(ZcDbDatabase* db, const ZcDbObjectId& viewId,
                                           const std::vector<tqheadless::RecordedPrimitive>& drawn);

}  // namespace dozuv::road
