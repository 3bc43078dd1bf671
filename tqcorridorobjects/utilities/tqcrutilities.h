#pragma once
// Static corridor functions for the module's corridor surfaces and for the
// command modules that edit corridors: elevations and intersections of plane
// polylines given as (offset, elevation) points, layers, zooming and help
// topics, sample lines and their design sections in station order, the
// section coordinate system at a station and the densification of a 3D line
// along an alignment; and the services of design sections: parameters
// interpolated between two neighbours, their likeness and differences, and
// the section computed at a station where no sample line stands.
//
// Nothing is kept between calls. Every object opened here is opened for
// read and closed on every path; no function reports a message.
#include "afx/cmapstringtostring.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignment;
class TqDbProfile;
class TqDbRedSection;
class ZcDbDatabase;

class TqCrUtilities {
public:
    // What the polyline functions answer where the polyline has no point.
    static constexpr double kNoElevation = 1e20;

    TqCrUtilities() = default;
    ~TqCrUtilities() = default;

    // ---- Plane polylines: fit points (offset, elevation) by increasing
    // offset; the host's global tolerance throughout.
    // The elevation at x; +1e20 outside the polyline, on a vertical piece
    // or with fewer than two points.
    static double getPolyElevationAt(const ZcGePolyline2d& polyline, double x);
    // 1 and the meeting point nearest to the origin (a later one must be
    // strictly nearer); 0, the point untouched, when the ray misses.
    static int getIntersPointPolyRay(const ZcGePolyline2d& polyline, const ZcGePoint2d& origin,
                                     const ZcGeVector2d& direction, ZcGePoint2d& point);
    // The ray from point 1 through point 2; 1 when its nearest meeting
    // point lies between the two. The point holds the ray's hit either way.
    static int getIntersPointPolyLineSeg(const ZcGePolyline2d& polyline, const ZcGePoint2d& point1,
                                         const ZcGePoint2d& point2, ZcGePoint2d& point);
    // Every meeting point in segment order, repeats kept; 1 when any.
    static int getIntersPointsPolyRay(const ZcGePolyline2d& polyline, const ZcGePoint2d& origin,
                                      const ZcGeVector2d& direction, ZcGePoint2dArray& points);

    // ---- Drawing
    // The layer of the name; created with the host's defaults when missing
    // and asked to. The null id when missing and not created, when the
    // host refuses the new layer, or without a database.
    static ZcDbObjectId getLayerId(const CString& name, bool create, ZcDbDatabase* database);
    // The current view onto the entity's extents with a tenth of their
    // width and height to spare on each side; nothing for an entity without
    // extent or that does not open.
    static void zoomObject(const ZcDbObjectId& entityId);
    // The help topic file of a calculator class name (case-sensitive);
    // "el_konstr.htm" for a name the help does not cover.
    static CString getSubassemblyHelpTheme(const CString& className);

    // ---- Order by station. A sample line that does not open is left out;
    // one whose station equals earlier ones goes before them.
    static void sortSampleLines(ZcArray<ZcDbObjectId>& sampleLineIds);
    // The design sections of the sample lines that have one, by station.
    static void getSortedRedSections(const ZcArray<ZcDbObjectId>& sampleLineIds,
                                     ZcArray<ZcDbObjectId>& redSectionIds);
    // Sort comparators of doubles: -1 smaller, 0 equal, else 1 (also for a
    // NaN on either side).
    static int compareDbl(const void* first, const void* second);

    // ---- Alignments
    // From section coordinates (x across to the right, y up, z along the
    // alignment) to the drawing at the origin given; the axes are not
    // normalised. False when the alignment does not open or the station is
    // not a number.
    static bool getTransformMatrix(ZcGeMatrix3d& matrix, const ZcDbObjectId& alignmentId,
                                   double station, const ZcGePoint3d& origin);
    // The 3D line through the points (in station order along the alignment)
    // with points added at the stations given that fall strictly inside a
    // piece, at least 0.001 beyond the last point placed; offsets and z
    // vary linearly with the station. Points without a station on the
    // alignment are left out; empty when the alignment does not open.
    static ZcGePoint3dArray interpolate(const ZcDbObjectId& alignmentId,
                                        const ZcGePoint3dArray& points,
                                        const ZcArray<double>& stations);

    // ---- Design sections
    // Writes into the target (open for write) the double parameters that
    // differ between the two neighbours (open for read), weighted
    // (1 - fraction) first + fraction second; a side that did not change a
    // value gives its subassembly's own. Subassemblies are matched by name
    // and calculator class. Nothing is written when an assembly does not
    // open or the fraction is not finite.
    static void interpolateRedSectionParasms(TqDbRedSection* target, TqDbRedSection* first,
                                             TqDbRedSection* second, double fraction);
    // The same between the design sections of two sample lines, at the
    // fraction the station gives, only strictly between the two stations.
    static void interpolateRedSectionParasms(TqDbRedSection* target,
                                             const ZcDbObjectId& firstSampleLineId,
                                             const ZcDbObjectId& secondSampleLineId,
                                             double station);
    // 1 when the second has everything the first redefines and targets
    // equal to the first's (not symmetric); 1 as well when either was
    // never calculated.
    static int areRedSectionsSimilar(const TqDbRedSection* first, const TqDbRedSection* second);
    // The differences walking the first: subassembly name to "" for
    // redefined values, subassembly name to target key for targets (the
    // last differing one). Both maps are emptied first.
    static void compareRedSections(const TqDbRedSection* first, const TqDbRedSection* second,
                                   CMapStringToString& parameters, CMapStringToString& targets);
    // The section (open for write) at a station where no sample line
    // stands: widths interpolated (or extrapolated) between the two sample
    // lines, surface targets from the plan line, then the calculation at
    // the station. The second sample line may be null. 0 when the first
    // sample line, its alignment or the profile does not open, or for a
    // station that is not a number.
    static int calculateImaginaryRedSection(TqDbRedSection* section, const ZcDbObjectId& profileId,
                                            const ZcDbObjectId& firstSampleLineId,
                                            const ZcDbObjectId& secondSampleLineId, double station);
    // The surface polylines of the section's surface targets along the plan
    // line across the station, from the module's surface-section function;
    // each target takes the earliest surface of its own list that was found,
    // the others keep what they held. Nothing changes without the function
    // or without a design elevation at the station.
    static void calculateRedSectionTargets(TqDbRedSection* section, const TqDbAlignment* alignment,
                                           const TqDbProfile* profile, double station,
                                           double leftWidth, double rightWidth);
};

// The same comparator as TqCrUtilities::compareDbl.
int tqcrDblCmp(const void* first, const void* second);
