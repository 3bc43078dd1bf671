#pragma once
// What the full and the project-graphics form of the profile-data band
// share: the band's geometry along the view, the stationing it counts by
// and the station numbers of marks.
#include "tqstyles/tqststationequations.h"
#include "zrx/ge/zcgetol.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignment;
class TqDbProfile;
class TqDbProfileView;
class CString;

namespace TqPfBand {

// The view and the band's station range.
struct Strip {
    TqDbProfileView* view;
    double start;
    double end;

    // The drawing X of a station (elevation 0, faults ignored).
    double x(double station) const;
    // Within the view's stations (ends within the host's tolerance).
    bool valid(double station) const;
    // Within the band's range.
    bool inRange(double station) const;
    // valid and inRange.
    bool shown(double station) const { return valid(station) && inRange(station); }
    // The drawing X of the two ends, the left one first.
    void ends(double from, double to, double& left, double& right) const;
};

// 10^-precision as a tolerance; a precision that would make it vanish or
// overflow is held to a sane range.
ZcGeTol tolerance(int precision, double& value);

// The stationing a view of the alignment takes: a plain one from 0 to the
// end station (the view's), or a copy of the alignment's work equations.
void buildEquations(TqStStationEquations& equations, double endStation, TqDbAlignment* alignment);

// Station marks (lengths) and, asked for, intermediate points (negated
// lengths) every `step`; a step of 0 is 5 m without points.
void stationList(TqDbAlignment* alignment, TqStStationEquation& equation, bool withPoints,
                 double step, ZcArray<double>& list);

// The station number of a mark, as the alignment counts (through its
// station index or the station alignment's), else by the equation; false
// when it has none. `convert` puts the length on the station alignment
// first when stationing is borrowed (the full form does).
bool stationNumber(TqDbAlignment* alignment, const TqStStationEquation& equation, double length,
                   bool convert, int& number);

// The stations of the visible station-data values of the named records of
// the profile, in order, ranges giving their start and end.
void stationDataStations(TqDbProfile* profile, const ZcArray<CString>* names,
                         ZcArray<double>& stations);

// The stations where the two profiles' lines cross.
void crossings(TqDbProfile* profile1, TqDbProfile* profile2, ZcArray<double>& stations,
               ZcArray<double>* elevations = nullptr);

// Removes the division points strictly inside each equation's gap (from
// its back station's first place to its ahead station's).
void dropInsideEquations(ZcArray<double>& points, const TqStStationEquation& equation);
// Some equation's gap runs exactly from `from` to `to`.
bool isEquationGap(const TqStStationEquation& equation, double from, double to);
// Some equation's gap holds the segment.
bool insideEquation(const TqStStationEquation& equation, double from, double to);

// The first index of an ascending list within the tolerance of the value,
// or -1: the whole-list search, in logarithmic time.
int findSorted(const ZcArray<double>& values, double value, const ZcGeTol& tol);

// Ascending, then entries equal (tolerance) to their predecessor removed.
void sortUnique(ZcArray<double>& values, const ZcGeTol& tol);

}  // namespace TqPfBand
