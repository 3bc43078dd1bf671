#pragma once
#include <utility>
#include <vector>
// What the road's profile commands share: the labels a design profile
// carries and the lines that report a profile.
#include "host/demokit/dozuvdemotable.h"
#include "zrx/db/zdbobjectid.h"

class TqDbProfile;
class ZcDbDatabase;

namespace dozuv::road {

// The design's labels by the drawing's standard profile label styles: its
// grades and its crest and sag curves; its PVIs by the flag style of the
// sheets ("Лист: вершина", made once), which hangs their texts from the
// view's top.
void labelDesign(TqDbProfile& profile, ZcDbDatabase* db);
// The design's labels in a sheet's view (one of the design's views): the
// design's own label set with its PVIs within a flag's width of a sheet's
// right side (the sheets given by their first and last plan lengths)
// flagged to the left of their leaders ("Лист: вершина слева", made once),
// so that no flag crosses the sheet's side, the others as labelDesign flags
// them; held by the view's display record of the design, so that the
// design's label set, and what its other views show, stay as they were.
// False when the design has no record for the view.
bool labelSheet(TqDbProfile& design, const ZcDbObjectId& viewId,
                const std::vector<std::pair<double, double>>& sheets, ZcDbDatabase* db);
// The profile style of the kind (a TqPf style kind) named so, case
// ignored; the null id when the drawing has none.
ZcDbObjectId profileStyleNamed(int kind, const wchar_t* name, ZcDbDatabase* db);
// A new style of the kind so named in the drawing's profile styles, made by
// the profiles module's style manager; the null id when the name is taken
// or the module is not loaded.
ZcDbObjectId newProfileStyle(int kind, const wchar_t* name, ZcDbDatabase* db);
// The profile's name and alignment, its PVIs, stations and elevations; a
// design's PVIs one a line with their curves.
void reportProfile(DemoRun& run, const ZcDbObjectId& id);
// The drawing's standard profile style for a design; for the ground a copy
// of it drawn green without PVI marks ("Земля"), made once in the drawing's
// profile styles. The null id when the drawing has no profile styles.
ZcDbObjectId designStyle(ZcDbDatabase* db);
ZcDbObjectId groundStyle(ZcDbDatabase* db);
// A ground profile is marked by the surface it was sampled from.
bool isGroundProfile(const TqDbProfile& profile);

}  // namespace dozuv::road
