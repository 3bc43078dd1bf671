#pragma once
// The profile queries the profiles module lends the modules below it: the
// alignments module asks them for profile values at a station, the
// vertical-geometry and extremum stations and the PVI data of a profile,
// and the style layer for the drawing point of a label placed by station
// and elevation in a profile view. The module installs them when it starts
// and takes them back when it is unloaded. Values that do not exist are
// -1e20.
#include <cstdint>

#include "tqstyles/tqstplacement.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class ZcDbEntity;
class ZcDbObject;
class TqDbAlignmentErrorStyle;

// The elevation and grade of the profile at the station; 0 when no PVI
// covers it.
int tqpfProfileDataAtStation(ZcDbObject* profile, double station, double& elevation, double& grade);
// The element at the station: its projected length, and a tangent's grade
// or a curve's radius (the other -1e20); all -1e20 without an element.
// Always 1.
int tqpfProfileSegmentAtStation(ZcDbObject* profile, double station, double& length, double& grade,
                                double& radius);
// The stations of the vertical-geometry points (the curves' ends, or the
// PVIs without a curve) or of the curves' extremum points; 0 when none.
int tqpfProfileDataVGP(ZcDbObject* profile, ZcArray<double>& stations);
int tqpfProfileDataExtremum(ZcDbObject* profile, ZcArray<double>& stations);
// One value per PVI in each array: station, elevation, rounded grades in
// and out and their difference, lengths to the previous and the next PVI,
// the curve's elevation, radius and length, its arc measures (angle,
// degree, tangent, chord, middle ordinate, bisectrix), and when given the
// curve's start and end stations. The first sixteen arrays are emptied
// first. Always 1.
int tqpfProfileDataPVI(ZcDbObject* profile, ZcArray<double>* a1, ZcArray<double>* a2,
                       ZcArray<double>* a3, ZcArray<double>* a4, ZcArray<double>* a5,
                       ZcArray<double>* a6, ZcArray<double>* a7, ZcArray<double>* a8,
                       ZcArray<double>* a9, ZcArray<double>* a10, ZcArray<double>* a11,
                       ZcArray<double>* a12, ZcArray<double>* a13, ZcArray<double>* a14,
                       ZcArray<double>* a15, ZcArray<double>* a16, ZcArray<double>* a17,
                       ZcArray<double>* a18);
// The design errors of the profile by the alignment's error style (codes,
// values, texts, flat zones and their texts, one result per PVI) and the
// station range and text of every vertical curve; the arrays are emptied
// first. 1 when anything was found; 0 without an alignment.
int tqpfProfileErrorData(ZcDbObject* profile, TqDbAlignmentErrorStyle* errorStyle,
                         ZcArray<std::int32_t>& codes, ZcArray<double>& values,
                         ZcArray<CString>& texts, ZcArray<ZcGePoint2d>& curveRanges,
                         ZcArray<CString>& curveTexts, ZcArray<ZcGePoint2d>& points,
                         ZcArray<CString>& pointTexts);
// A label placement of type 6 or 9 in a profile view to its drawing point
// (toLocation not 0) or back, through the view's grid without its faults;
// false, and nothing changed, for another entity or type or a point
// outside the view.
bool tqpfProfileViewConvertLocation(ZcDbEntity* entity, TqStPlacement& placement,
                                    ZcGePoint2d& point, int toLocation);

// Installs the queries (at the module's start) or takes them back.
void tqpfInstallProfileQueries();
void tqpfRemoveProfileQueries();
