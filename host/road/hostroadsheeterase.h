#pragma once
// What PROFILESHEET erases of the sheets' own objects: whatever a sheet that
// fails made, and the helpers that no sheet uses any more. Each is taken out
// of the style tree node or the dictionary that lists it as it goes.
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

namespace dozuv::road {

// Erases what the command made in the drawing since the handle seed was
// the one given, the last made first, so that a sheet that fails leaves
// nothing of itself: its views and the parts they draw in model space, its
// aid profiles and the band styles it made. What another object owns (a
// view's band set) goes with its owner.
void sheetEraseMadeSince(ZcDbDatabase* db, const ZcDbHandle& seed);

// Erases the sheets' helpers that no band of a profile view of the drawing
// names: the aid profiles of the dictionary "ЛИСТЫ ПРОФИЛЕЙ", the copies of
// the plan band's style the bands over it take, the styles of the bands
// that write the values at a sheet's ends and the one of the bands that
// write a distance upright in its cell. A road changed since its sheets
// were drawn needs others, and those its erased sheets took would stay in
// the drawing for good; the styles the sheets share stay.
void sheetEraseUnused(ZcDbDatabase* db);

}  // namespace dozuv::road
