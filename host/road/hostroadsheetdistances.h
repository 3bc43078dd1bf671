#pragma once
// The distances band of a profile sheet. A length is written flat only
// where it stands clear of its cell's lines by 0.35 of its height, as a
// value keeps off a band's border; the band's style takes one gap for a
// length written flat and for one turned upright, so that gap alone would
// also leave out the lengths of cells of about 2.4 to 3.4 m, which stand
// upright in them clear of their lines by the band's least gap. The sheet
// writes each such length by a band over that one cell, of the distances
// band's style but for its gap, the least: turned upright there as the
// band writes it.
#include <string>

#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;
class TqDbProfileView;

namespace dozuv::road {

// Gives the sheet's view (open for write, its place, scale, stations and
// bands set) a band over each cell of its distances band (of the style
// `distances`) that the band leaves without its length, too narrow for it,
// and whose length the distances band's style writes upright clear of the
// cell's lines by its least gap: the cells as the band itself lays them
// out, a whole hundred metres among those it leaves empty. The style of
// those bands ("Лист: расстояния стоя") is made in the drawing, or brought
// to the distances band's form, when a view first needs it.
void sheetDistancesUpright(ZcDbDatabase* db, TqDbProfileView& view, const ZcDbObjectId& distances);

// Whether a band style of that name is the one of those bands: made when a
// sheet first needs it, so that a changed road's sheets may need it no more.
bool sheetDistancesStyle(const std::wstring& name);

}  // namespace dozuv::road
