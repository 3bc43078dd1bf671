#pragma once
// The ends of a profile sheet. Its elevation bands write the profiles'
// values at the points the profiles have: where a longer road is cut into
// sheets a sheet's first and last station is none of them, and at a
// profile's own end the value stands across the band's border. The sheet
// writes the values of its first and last station itself, by a band over
// each elevation band that labels that station alone, inside the band clear
// of its border, and keeps the elevation band's own values clear of them.
// Its distances band is divided at the sheets' ends, so that a cell a
// sheet's end cuts is measured up to it on both sheets.
#include <string>
#include <utility>
#include <vector>

#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;
class TqDbProfileView;
class TqDbProfileViewBandStyleProfile;

namespace dozuv::road {

struct SheetEnds {
    // The styles of the sheet's elevation bands (the compact form's
    // elevations and working elevations) and of its distances band.
    std::vector<ZcDbObjectId> elevations;
    ZcDbObjectId distances;
    // A profile through the sheets' ends; null on a road of one sheet.
    ZcDbObjectId breaks;
    // For each elevation band (in the order of `elevations`): the profiles
    // its values are of (the design's and the ground's elevations, the
    // design less the ground), which the ends' values are written from; and
    // the profile at whose PVIs the band writes (the sheet's points), with
    // whether that is the band's second profile: a value of it beside an
    // end's value is moved clear of that, not left out.
    std::vector<std::pair<ZcDbObjectId, ZcDbObjectId>> values;
    std::vector<std::pair<ZcDbObjectId, bool>> points;
};

// An elevation band of the sheet writes no value at its profiles' own start
// and end: the sheet's ends band writes them.
void sheetEndsStyle(TqDbProfileViewBandStyleProfile& style);

// A profile of the sheet's own through the PVIs (station, elevation), which
// no view shows: filed in the drawing's dictionary of the sheets' aid
// profiles ("ЛИСТЫ ПРОФИЛЕЙ"), outside model space and apart from the
// alignment's profiles, and saved with the drawing; the one filed there
// before with the name and those PVIs (equal within the drawing's tolerance
// of points, a drawing saved and opened again too) when there is one, so
// that sheets drawn again share it rather than pile up copies. Null with
// fewer than
// two PVIs taken or when it does not calculate.
ZcDbObjectId sheetAidProfile(ZcDbDatabase* db, const wchar_t* name,
                             const std::vector<std::pair<double, double>>& pvis);

// The drawing's dictionary of the sheets' aid profiles; null when it has
// none.
ZcDbObjectId sheetAidProfiles(ZcDbDatabase* db);

// Whether a band style of that name is one that writes one value at a
// sheet's end or beside it: made for each row and offset a sheet needs, so
// that a changed road's sheets need others.
bool sheetEndStyle(const std::wstring& name);

// The sheet's aid profile with a PVI at each of the stations (plan lengths);
// null with fewer than three stations.
ZcDbObjectId sheetBreaksProfile(ZcDbDatabase* db, const std::vector<double>& stations);

// Gives each elevation band of the sheet's view the bands that write its
// first and last value and those of its values beside them, moved along the
// band clear of them, and its distances band the sheets' ends.
// The view is open for write, its place, scale and stations set.
void sheetEndsApply(ZcDbDatabase* db, TqDbProfileView& view, const SheetEnds& ends);

}  // namespace dozuv::road
