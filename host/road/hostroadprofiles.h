#pragma once
// What the road's profile commands share: the labels a design profile
// carries and the lines that report a profile.
#include "host/demokit/dozuvdemotable.h"
#include "zrx/db/zdbobjectid.h"

class TqDbProfile;
class ZcDbDatabase;

namespace dozuv::road {

// The design's labels by the drawing's standard profile label styles: its
// PVIs, its grades and its crest and sag curves.
void labelDesign(TqDbProfile& profile, ZcDbDatabase* db);
// The profile's name and alignment, its PVIs, stations and elevations; a
// design's PVIs one a line with their curves.
void reportProfile(DemoRun& run, const ZcDbObjectId& id);
// A ground profile is marked by the surface it was sampled from.
bool isGroundProfile(const TqDbProfile& profile);

}  // namespace dozuv::road
